/*
 * Fills a grid with journal lines and a running balance, or with the lines of invoices that do not
 * balance, depending on the command. Laad reads the lines once and keeps per row just the line
 * number and the balance. Cel then fetches the full lines through paginas_ as cells are asked for.
 * Laad also settles the layout that Koppen and Cel share, so it has to run before them, and again
 * after a change of journal or command.
 */
#include "overviews/Dagboekoverzicht.h"

#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "overviews/MutatieOverzicht.h"
#include "overviews/Mutatielijst.h"
#include "platform/db/Database.h"
#include "schermnamen/Facturering.h"

#include <utility>

namespace tkr::overzichten {

namespace {

std::string getal(const std::optional<int64_t>& v)
{
    return v ? std::to_string(*v) : std::string();
}

std::string bedrag(const std::optional<Money>& m)
{
    return m ? VastTekst(*m) : std::string();
}

// The first `n` characters of a number, as the narrow columns show it.
std::string kort(const std::optional<int64_t>& v, size_t n)
{
    // Cuts digits, not value: with n = 5, 1234567 becomes 12345. An absent number stays empty
    // text.
    return data::Trim(getal(v).substr(0, n));
}

} // namespace

Dagboekoverzicht::Dagboekoverzicht(OverzichtOmgeving& omgeving, std::string opdracht)
    : o_(omgeving)
    , opdracht_(std::move(opdracht))
{
}

bool Dagboekoverzicht::factuurControle() const
{
    return opdracht_ == menuknop::ControleFacturen;
}

std::string Dagboekoverzicht::Titel() const
{
    return factuurControle() ? "Overzicht Facturen met boekingsverschillen"
                             : "Overzicht Boekingen " + dagboek_.code;
}

std::vector<std::string> Dagboekoverzicht::Koppen() const
{
    // Both layouts have 12 titles, as kKolommen says, and their order must match the column
    // numbers in Cel.
    if (factuurIndeling_)
        return { "FacNr", "Klant", "Datum", "RegelNr", "Bedrag", "BTW", "BTWBed", "Reken", "Artikel",
            "Omschrijving", "Saldo", "ID" };
    return { "RegelNr", "Datum", "Bedrag", "BTW", "BTWBed", "Reken", "Factuur", "KP", "Omschrijving",
        dagboek_.code, "Saldo", "ID" };
}

void Dagboekoverzicht::Laad()
{
    const std::string dagboek = data::Trim(dagboek_.code);
    std::vector<Rij> rijen;
    Money saldo;
    bool factuur = false;
    // A line without account is not listed and adds nothing to the balance.
    const auto lees = [&](const Lijn& l) {
        if (l.REKEN.value_or(0) == 0)
            return;
        // With BEDRAG 100.00 and BTW_BEDRAG 21.00, an invoice or a "B" line raises the balance by
        // 121.00 and another line lowers it by 121.00. An absent amount counts as zero. `factuur`
        // is captured by reference, so it must be set before reading starts.
        const Money b = l.BEDRAG.value_or(Money()) + l.BTW_BEDRAG.value_or(Money());
        saldo += factuur || l.DB_SOORT == "B" ? b : -b;
        rijen.push_back({ l.REGEL, saldo });
    };
    if (factuurControle()) {
        factuur = true;
        LeesOngelijkeFacturen(db::DatabaseConnectie(), dagboek, Boekjaar(), lees);
    } else {
        factuur = dagboek_.soort == "F";
        LeesDagboekLijnen(dagboek, dagboek_.soort, dagboek_.rekening, opdracht_, lees);
    }
    factuurIndeling_ = factuur;
    rijen_ = std::move(rijen);
    // Zet also drops the pages of the previous list. The function reads rijen_ through `this`, so
    // this object must stay where it is.
    paginas_.Zet(rijen_.size(), [this](size_t r) { return rijen_[r].regel; });
}

void Dagboekoverzicht::Activeer()
{
    if (factuurControle() && rijen_.empty())
        o_.Groen("Alle facturen zijn in evenwicht.");
}

std::string Dagboekoverzicht::Cel(size_t rij, int kolom)
{
    if (rij >= rijen_.size())
        return {};
    // Balance and row number come from rijen_ and the row itself, so these columns need no page
    // read.
    if (kolom == 10)
        return VastTekst(rijen_[rij].saldo);
    if (kolom == 11)
        return std::to_string(rij + 1);
    const Lijn* l = paginas_.LijnVan(rij);
    if (!l)
        return {};
    if (factuurIndeling_) {
        switch (kolom) {
        case 0:
            return kort(l->FAKTUUR, 6);
        case 1:
            return getal(l->RELAT);
        case 2:
            return l->DATUM;
        case 3:
            return std::to_string(l->REGEL);
        case 4:
            return bedrag(l->BEDRAG);
        case 5:
            // The code is shown as an amount: 21 becomes 2100 cents, thus 21.00.
            return l->BTW_CODE ? VastTekst(Money::fromCents(*l->BTW_CODE * 100)) : std::string();
        case 6:
            return bedrag(l->BTW_BEDRAG);
        case 7:
            return getal(l->REKEN);
        case 8:
            return data::Trim(l->SUBADMIN) == "D" ? std::string() : getal(l->ART_NUMMER);
        case 9:
            return data::Trim(l->OMSCHRIJV);
        default:
            return {};
        }
    }
    switch (kolom) {
    case 0:
        return std::to_string(l->REGEL);
    case 1:
        return l->DATUM;
    case 2:
        return bedrag(l->BEDRAG);
    case 3:
        return getal(l->BTW_CODE);
    case 4:
        return bedrag(l->BTW_BEDRAG);
    case 5:
        return kort(l->REKEN, 5);
    case 6:
        return kort(l->FAKTUUR, 5);
    case 7:
        return kort(l->KOSTPLAATS, 5);
    case 8:
        return data::Trim(l->OMSCHRIJV);
    case 9:
        return l->S;
    default:
        return {};
    }
}

void Dagboekoverzicht::Enter(int rij)
{
    if (!factuurControle() || rij < 1)
        return;
    const Lijn* l = paginas_.LijnVan(static_cast<size_t>(rij - 1));
    if (!l || !l->FAKTUUR)
        return;
    // Copied because `l` points into the page cache, which another LijnVan or Zet can drop.
    const Lijn lijn = *l;
    if (!o_.SchermBestaat(schermnaam::FactuurenArtikelen))
        return;
    o_.Verberg();
    o_.ToonFactuurRegels(FactuurVanLijn(lijn), {}, {});
    o_.Sluit();
}

} // namespace tkr::overzichten
