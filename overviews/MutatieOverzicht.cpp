/*
 * Lists the bookings of an account or relation, or those matching a search text, and opens the
 * booking or invoice behind a row. The command decides the mode, and with it the selection, the
 * order and what some columns show. Laad and Zoek both run lines through a loader and store rows
 * and totals with zetRijen, after which Cel and Enter fetch full lines through paginas_.
 * relatieSoort_ is shared state: it steers the caption, the selection and the list Esc returns to,
 * and Zoek and naarFactuur change it.
 */
#include "overviews/MutatieOverzicht.h"

#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/relations/RelatieLijst.h"
#include "bookkeeping/relations/RelatieSoorten.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/Relaties.h"

#include <span>
#include <utility>

namespace tkr::overzichten {

Modus ModusVan(const std::string& menuknop)
{
    if (menuknop == menuknop::MutatiesOpDatum)
        return Modus::Datum;
    if (menuknop == menuknop::MutatiesZoeken)
        return Modus::Zoeken;
    if (menuknop == menuknop::KostenPlaatsen)
        return Modus::Kostenplaats;
    // Every other command, an empty one included, gets the order by line number.
    return Modus::RegelNummer;
}

MutatieOverzicht::MutatieOverzicht(OverzichtOmgeving& omgeving, std::string opdracht)
    : o_(omgeving)
    , opdracht_(std::move(opdracht))
{
}

Modus MutatieOverzicht::modus() const
{
    return ModusVan(opdracht_);
}

std::optional<std::string> MutatieOverzicht::Titel()
{
    if (modus() == Modus::Zoeken)
        return "MutatieOverZicht";
    const std::string& soort = relatieSoort_;
    const std::string rekening = std::to_string(rekening_);
    // Stays without a value for a kind other than D, C or S, so the caller must handle a missing
    // caption.
    std::optional<std::string> titel;
    if (soort.empty()) {
        titel = "MutatieOverZicht Rekening: " + data::Hoofdletters(vorigeRekening_) + "  "
            + data::Hoofdletters(rekeningNaam_);
    } else if (soort == "D" || soort == "C" || soort == "S") {
        // The relations of a kind are booked on its control account.
        using relaties::RelatieSoort;
        const RelatieSoort kind = soort == "D" ? RelatieSoort::Debiteur
            : soort == "C"                     ? RelatieSoort::Crediteur
                                               : RelatieSoort::SubAdministratie;
        // The result can be absent; the caption then has an empty account name.
        const auto controle = relaties::ZoekControleRekening(kind);
        // The relation's name as its list shows it (none for a relation no longer there).
        const std::string naam = relatieNummer_ != 0
            ? relaties::LeesRelatieRijen(kind, std::span<const int64_t>(&relatieNummer_, 1)).front().cel[2]
            : std::string();
        titel = "MutatieOverZicht Rekening: " + rekening + "  "
            + data::Hoofdletters(controle ? controle->naam : std::string()) + "  (" + naam + ")";
    }
    // The account text of the caption is kept from here on.
    if (vorigeRekening_.empty())
        vorigeRekening_ = rekening;
    return titel;
}

void MutatieOverzicht::zetRijen(std::vector<Rij> rijen, const Totalen& t)
{
    rijen_ = std::move(rijen);
    totalen_ = t;
    // Rows and pages are replaced together, because a page kept from the old list would show its
    // lines under the new row numbers. The function looks in rijen_ at the moment of the call, so
    // that list must not change outside this method.
    paginas_.Zet(rijen_.size(), [this](size_t r) { return rijen_[r].regel; });
}

bool MutatieOverzicht::Laad(bool alleenOpenPosten)
{
    const Modus m = modus();
    if (m == Modus::Zoeken) {
        // The search mode starts with an empty list and zero totals; Zoek fills it later. This
        // counts as a successful load.
        zetRijen({}, {});
        return true;
    }
    db::Connection& c = db::DatabaseConnectie();
    const int64_t reken = rekening_;
    const std::string& soort = relatieSoort_;
    MutatieLader::Rekening r;
    r.reken = reken;
    // A kind other than D, C or S is passed on as empty, so the loader treats the selection as a
    // plain ledger account.
    r.relatieSoort = soort == "D" || soort == "C" || soort == "S" ? soort : std::string();
    r.openPosten = alleenOpenPosten;
    r.controleRekeningen = Staat().CenDSubAdminRekening;
    if (r.relatieSoort.empty() && m != Modus::Kostenplaats) {
        // The lookup depends on the account alone: asked once per load.
        r.btwRekening = IsBtwRekening(c, reken);
    }
    MutatieLader lader(r);
    // A cost centre has no selection of its own: the overview then finds no lines.
    if (m != Modus::Kostenplaats)
        LeesRekeningLijnen(c, reken, relatieNummer_,
            m == Modus::Datum ? Volgorde::Datum : Volgorde::RegelNummer, Boekjaar(),
            [&](const Lijn& l) { lader.Lees(l); });
    if (lader.leeg()) {
        // Returning here leaves the earlier rows and totals as they were, so the caller has to
        // look at the result before showing the list.
        o_.Groen(relatieSoort_.empty() ? "Er zijn geen mutatiegegevens van deze grootboekrekening bekend."
                                       : "Er zijn geen mutatiegegevens van deze relatie bekend.");
        return false;
    }
    o_.WisBanner();
    std::vector<Rij> rijen = lader.Rijen();
    zetRijen(std::move(rijen), lader.totalen());
    return true;
}

bool MutatieOverzicht::Zoek(const std::string& tekst)
{
    // A kind left by naarFactuur for an earlier hit must not carry over into a new search.
    relatieSoort_.clear();
    // Without text nothing is read and the result is false. A search that finds nothing still
    // gives true, with an empty list.
    if (tekst.empty()) {
        totalen_ = {};
        return false;
    }
    ZoekLader lader;
    // Only the first character of the decimal sign is used, with a point when none is set.
    LeesZoekLijnen(db::DatabaseConnectie(), tekst, DecimaalTeken.empty() ? '.' : DecimaalTeken[0], Boekjaar(),
        [&](const Lijn& l) { lader.Lees(l); });
    std::vector<Rij> rijen = lader.Rijen();
    zetRijen(std::move(rijen), lader.totalen());
    return true;
}

std::string MutatieOverzicht::Cel(size_t rij, int kolom)
{
    if (rij >= rijen_.size())
        return {};
    // Amount and row number are answered from the row in memory; the remaining columns may cause a
    // page to be read.
    if (kolom == kBedragKolom)
        return BedragTekst(rijen_[rij].bedrag, rijen_[rij].vorm);
    if (kolom == 8)
        return std::to_string(rij + 1);
    const Lijn* l = paginas_.LijnVan(rij);
    if (!l)
        return {};
    const auto getal = [](const std::optional<int64_t>& v) { return v ? std::to_string(*v) : std::string(); };
    switch (kolom) {
    case 0:
        return l->S;
    case 1:
        return std::to_string(l->REGEL);
    case 2:
        // Search hits can come from different accounts, so this column then shows the account; in
        // the other modes it shows the relation.
        return getal(modus() == Modus::Zoeken ? l->REKEN : l->RELAT);
    case 3:
        return getal(l->FAKTUUR);
    case 4:
        return l->DATUM;
    case 6:
        return l->OMSCHRIJV;
    case 7:
        return l->DB_SOORT;
    default:
        return {};
    }
}

void MutatieOverzicht::Enter(int rij)
{
    // Grid row 1 is list row 0, and row 0 or lower opens nothing. A line whose record was not
    // found comes back blank, and its empty S stops it here.
    const Lijn* l = rij >= 1 ? paginas_.LijnVan(static_cast<size_t>(rij - 1)) : nullptr;
    if (!l || l->S.empty())
        return;
    if (l->DB_SOORT != "F")
        naarBoeking(*l, rij);
    else
        naarFactuur(*l, rij);
}

void MutatieOverzicht::naarBoeking(const Lijn& l, int rij)
{
    // Checked before Verberg, so the overview is not hidden when there is no screen to take its
    // place.
    if (!o_.SchermBestaat(schermnaam::Balans1))
        return;
    const Lijn lijn = l; // the pages may go while the screens change
    const DagboekVanLijn d = LeesDagboekVanLijn(db::DatabaseConnectie(), lijn.S);
    // The account starts as "0" and is replaced by the journal's contra account just for the kinds
    // listed below; another kind keeps "0".
    Boekingsdagboek dagboek { lijn.S, lijn.DB_SOORT, "", "0" };
    const std::string& s = lijn.DB_SOORT;
    if (s == "B" || s == "F" || s == "I" || s == "V" || s == "N")
        dagboek.rekening = d.tegenrekening;
    terugRij_ = rij;
    o_.Verberg();
    // The booking screen books the line and returns to the overview's own command.
    o_.ToonBoekingen(dagboek, opdracht_, lijn.REGEL);
}

void MutatieOverzicht::naarFactuur(const Lijn& l, int rij)
{
    const Lijn lijn = l;
    // Outside the search the line is taken as a debtor's. In the search the kind is looked up by
    // line number, and a kind other than D or F opens nothing. The value set here remains in
    // relatieSoort_ afterwards, where Titel, Laad and Esc read it.
    relatieSoort_ = "D";
    db::Connection& c = db::DatabaseConnectie();
    if (modus() == Modus::Zoeken)
        relatieSoort_ = RelatieSoortVanLijn(c, lijn.REGEL);
    if ((relatieSoort_ != "D" && relatieSoort_ != "F") || !o_.SchermBestaat(schermnaam::FactuurenArtikelen))
        return;
    terugRij_ = rij;
    // Set together with terugRij_ before the screens change, so both are in place when the
    // overview is shown again.
    terugUitFactuur_ = true;
    o_.Verberg();
    o_.ToonFactuurRegels(FactuurVanLijn(lijn), opdracht_, opdracht_);
}

void MutatieOverzicht::Esc()
{
    o_.WisBanner();
    const Modus m = modus();
    // Mode and kind are taken before Sluit, and the choice of list below rests on these copies. o_
    // and rekening_ are still read after Sluit, so closing must not destroy this object.
    const std::string soort = relatieSoort_;
    // Cleared so that the next Titel stores the account text anew.
    vorigeRekening_.clear();
    o_.Sluit();
    // A search or cost centre overview just closes, without opening a list.
    if (m != Modus::RegelNummer && m != Modus::Datum)
        return;
    // Back to the list the overview was opened from: the ledger list waits out of sight,
    // a relation list is made anew.
    if (soort.empty()) {
        if (o_.SchermBestaat(schermnaam::Grootboeken))
            o_.ToonScherm(schermnaam::Grootboeken, false);
        return;
    }
    std::optional<schermnaam::Deur<schermnaam::RekeningKeuze>> lijst;
    if (soort == "D")
        lijst = schermnaam::DebiteurenOp;
    else if (soort == "C")
        lijst = schermnaam::CrediteurenOp;
    else if (soort == "S")
        lijst = schermnaam::SubAdministratiesOp;
    // A kind other than D, C or S leaves `lijst` empty and no list opens. The account goes along
    // to the relation list.
    if (lijst && o_.SchermBestaat(lijst->naam))
        o_.ToonRelatieLijst(*lijst, rekening_);
}

} // namespace tkr::overzichten
