// The VAT code of a booking line: the check of the code against the journal and the
// account, the VAT split written beside it, the codes the drop-down offers; the row read
// into the booking-line buffer; and the check that every invoice of a purchase or sales
// journal balances.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/BoekingsOpslag.h"
#include "bookkeeping/booking/editor/EditorHulp.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Controlerekeningen.h"

#include "records/BTW.h"
#include "common/state/MainWindowPort.h"

#include <cmath>

namespace tkr::boeking {

using namespace hulp;

namespace {

// Output VAT (owed on sales) and input VAT (deductible on purchases): in each group of
// four codes the first two are output codes.
bool verkoopCode(int64_t code)
{
    return code >= 1 && code <= 20 && (code - 1) % 4 < 2;
}
bool inkoopCode(int64_t code)
{
    return code >= 1 && code <= 20 && (code - 1) % 4 >= 2;
}

// The rate as the message writes it: 21, or 8,5 with the user's decimal sign.
std::string tariefTekst(int64_t basisPunten)
{
    std::string t = std::to_string(basisPunten / 100);
    if (basisPunten % 100 != 0) {
        std::string dec = std::to_string(100 + std::llabs(basisPunten % 100)).substr(1);
        if (dec.back() == '0')
            dec.pop_back();
        t += (DecimaalTeken.empty() ? "." : DecimaalTeken) + dec;
    }
    return t;
}

} // namespace

// The rate of a code on the line's date; the line keeps the date the lookup looked at.
Tarief BoekingsEditor::tarief(int64_t code)
{
    Tarief t = tariefVan(code, regel_.DATUM, btwLezing());
    regel_.DATUM = t.peildatum;
    return t;
}

// Checks the code for the journal and the account, writes the VAT contained in the
// amount beside it and says the rate or that the code does not suit; never refuses.
void BoekingsEditor::ControleerBTWCode(int64_t code)
{
    Tarief t = tarief(code);
    regel_.BTW_REK = t.rekening;
    if (code == 0) {
        zetCel(kBtwCode, "0");
        zetCel(kBtwBedrag, bedragTekst(Money()));
    }
    const std::string& sub = relatieSoort_;
    const Money bedrag = regel_.BEDRAG;
    const std::string j = soort();
    if (j == "I" || j == "V") {
        if (!sub.empty() && sub != (j == "I" ? "C" : "D"))
            return;
        const bool eigen = j == "I" ? inkoopCode(code) : verkoopCode(code);
        const bool ander = j == "I" ? verkoopCode(code) : inkoopCode(code);
        if (code == 0 || eigen) {
            if (geheel(cel(kBtwCode)).value_or(0) == 0)
                t.basisPunten = 0;
            zetCel(kBtwBedrag, bedragTekst(-btwIn(bedrag, t.basisPunten)));
            omgeving_.Mededeling(
                "Het BTW-percentage is " + tariefTekst(t.basisPunten) + ".", Groen, Zwart, false);
        } else if (ander) {
            if (t.basisPunten == 0)
                zetCel(kBtwCode, "0");
            zetCel(kBtwBedrag, bedragTekst(-btwIn(bedrag, t.basisPunten)));
            omgeving_.Mededeling(j == "I" ? "Let op: deze BTW-Code is doorgaans ongeldig voor Crediteuren"
                                          : "Let op: deze BTW-Code is doorgaans ongeldig voor Debiteuren",
                Groen, Zwart, false);
        }
        return;
    }
    if (j != "N" || sub == "D" || sub == "C")
        return;
    // Financial and memorial journals: the family the account's kind expects.
    const std::string& k = rekeningSoort_;
    bool (*verwacht)(int64_t) = k == "O" || k == "V" ? verkoopCode
        : k == "K" || k == "A" || k == "P"           ? inkoopCode
                                                     : nullptr;
    if (!verwacht)
        return;
    if (code == 0) {
        zetCel(kBtwCode, "0");
        zetCel(kBtwBedrag, bedragTekst(Money()));
        omgeving_.VerwijderMededeling();
        return;
    }
    const bool verdacht = t.rekening == 0 || !verwacht(code);
    if (t.basisPunten == 0)
        zetCel(kBtwCode, "0");
    zetCel(kBtwBedrag, bedragTekst(btwIn(bedrag, t.basisPunten)));
    if (verdacht) {
        if (k == "O")
            omgeving_.GeefRasterFocus();
        omgeving_.Mededeling("Let op de BTW-Code.", Groen, Zwart, false);
    } else {
        omgeving_.Mededeling(
            "Het BTW-percentage is " + tariefTekst(t.basisPunten) + ".", Groen, Zwart, false);
    }
}

// The codes 1 to 8 that suit the line, each only with a VAT account and a rate: by the
// relation kind in purchase and sales journals, by the account's kind elsewhere.
std::optional<std::vector<std::string>> BoekingsEditor::BtwCodeKeuzes()
{
    if (raster_.Kolom() != kBtwCode)
        return std::nullopt;
    std::vector<std::string> codes;
    const std::string& sub = relatieSoort_;
    const std::string j = soort();
    if (j != "V" && j != "I") {
        if (!sub.empty())
            return codes;
        codes.push_back("0");
        const std::string& k = rekeningSoort_;
        if (k != "K" && k != "A" && k != "P" && k != "O" && k != "V")
            return codes;
        for (int64_t c = 1; c <= 8; ++c) {
            const Tarief t = tarief(c);
            if (t.rekening >= 1 && t.basisPunten > 0)
                codes.push_back(std::to_string(c));
        }
        return codes;
    }
    codes.push_back("0");
    bool (*familie)(int64_t) = nullptr;
    if (sub == "D")
        familie = verkoopCode;
    else if (sub == "C")
        familie = inkoopCode;
    else if (sub.empty() && geheel(cel(kRelatie)).value_or(0) != 0)
        familie = j == "I" ? inkoopCode : verkoopCode;
    if (!familie)
        return codes;
    for (int64_t c = 1; c <= 8; ++c) {
        if (!familie(c))
            continue;
        const Tarief t = tarief(c);
        if (t.rekening <= 0)
            continue;
        // A rate that rounds below 1 percent (halves to even) is not offered.
        if (std::nearbyint(static_cast<double>(t.basisPunten) / 100.0) >= 1)
            codes.push_back(std::to_string(c));
    }
    return codes;
}

// -------------------------------------------------- the row as a booking line

BoekingsregelRecord BoekingsEditor::LeesRegelUitGrid(int rij, int64_t regel, int64_t periode)
{
    auto c = [&](int k) { return data::Trim(cel(rij, k)); };
    BoekingsregelRecord b;
    b.REGEL = std::to_string(regel);
    b.PERIODE = periode;
    b.REKEN = isGetal(c(kReken)) ? c(kReken) : "0";
    b.RELAT = geheel(c(kRelatie)).value_or(0);
    b.FAKTUUR = geheel(c(kDocument)) ? c(kDocument) : "0";
    b.KOSTPLAATS = geheel(c(kKostplaats)).value_or(0);
    b.DATUM = data::IsoDatum(c(kDatum)) ? c(kDatum) : "";
    b.BEDRAG = bedragOfNul(c(kBedrag));
    const std::string code = c(kBtwCode);
    if (code == "0" || code.empty() || !geheel(code)) {
        b.BTW_CODE = 0;
        b.BTW_REK = 0;
        raster_.ZetCel(rij, kBtwCode, "0");
        raster_.ZetCel(rij, kBtwBedrag, bedragTekst(Money()));
    } else {
        b.BTW_CODE = *geheel(code);
        b.BTW_REK = opslag::BtwRekeningVanCode(b.BTW_CODE);
    }
    b.BTW_BEDRAG = bedragOfNul(cel(rij, kBtwBedrag));
    b.OMSCHRIJV = cel(rij, kOmschrijving);
    b.SUBADMIN = relatieSoort_;
    b.ART_NUMMER = regel_.ART_NUMMER;
    raster_.ZetCel(rij, kId, std::to_string(rij));
    return b;
}

void BoekingsEditor::VerbergNulBedragen(int rij)
{
    // No relation is an empty cell, as on the lines read from the file.
    if (geheel(cel(rij, kRelatie)).value_or(0) == 0)
        raster_.ZetCel(rij, kRelatie, "");
    for (int k : { kDocument, kKostplaats, kBtwCode, kBtwBedrag }) {
        const auto v = leesBedrag(cel(rij, k));
        if (v)
            raster_.ZetVoorkleur(rij, k, TekstKleur(v->isZero()));
    }
}

// -------------------------------------------------- F5: do the invoices balance?

void BoekingsEditor::ControleerFacturenEvenwicht()
{
    boekhouding::BepalenCenDSubAdminRekening();
    const std::string k = soort();
    if (k != "V" && k != "I") {
        omgeving_.Mededeling("Deze functie werkt alleen in het Inkoop- en Verkoopboek.", Groen, Zwart, false);
        return;
    }
    const int64_t crediteuren = Staat().CenDSubAdminRekening[0];
    const int64_t debiteuren = Staat().CenDSubAdminRekening[1];
    auto rs = opslag::FactuurControleRegels(k, dagboekRekening());
    Money som;
    int64_t vorige = 0;
    for (const auto& r : rs.rows()) {
        if (r[0].isNull() || r[3].isNull() || r[7].isNull())
            continue;
        const int64_t reken = r[0].toInt(), relat = r[2].toInt(), factuur = r[3].toInt(),
                      tegen = r[7].toInt();
        const std::string sub = data::Trim(r[1].toText());
        const std::string s = r[6].toText();
        if (s == "V" && tegen == debiteuren && reken != debiteuren)
            continue;
        if (s == "I" && tegen == crediteuren && reken != crediteuren && factuur != 0 && relat != 0
            && sub.empty())
            continue;
        if (!som.isZero() && factuur != vorige)
            break;
        if (factuur != vorige)
            som = Money();
        som += r[4].toMoney() + r[5].toMoney();
        vorige = factuur;
    }
    if (!som.isZero())
        omgeving_.Mededeling(
            "Factuur " + std::to_string(vorige) + " is niet in evenwicht.", Rood, Wit, false);
    else
        omgeving_.TijdelijkeMededeling("Alle facturen in dit dagboek zijn in evenwicht.");
}

} // namespace tkr::boeking
