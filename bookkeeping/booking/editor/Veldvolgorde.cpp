// The order of the fields of a booking line and what goes with it: the next field after
// Enter and the previous one after Up or Esc, the defaults of a new line, the checks of
// the account and the relation, the document number's proposal and clash check, and the
// balance labels.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/BoekingsOpslag.h"
#include "bookkeeping/booking/editor/EditorHulp.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"

#include "records/BTW.h"
#include "records/BoekhoudStamgegevens.h"
#include "common/state/MainWindowPort.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/Relaties.h"

#include <cmath>

namespace tkr::boeking {

using namespace hulp;

void BoekingsEditor::naar(int veld, int sprong)
{
    invoerStap() = veld;
    zijSprong_ = sprong;
}

// The field after Enter, or before Up and Esc, and the columns the grid editor moves;
// the cells the skipped fields leave get their defaults. False when a relation list was
// opened instead (the line stays in the relation field).
bool BoekingsEditor::BepaalVolgendVeld(int toets)
{
    const int kol = raster_.Kolom();
    const Money bedrag = bedragOfNul(cel(kBedrag));
    if (toets == vk::Enter) {
        switch (kol) {
        case kRegel:
            naar(kReken, 1);
            break;
        case kReken:
            naRekening(bedrag);
            break;
        case kNaam:
            naar(kRelatie, 1);
            break;
        case kRelatie:
            if (!naRelatie())
                return false;
            break;
        case kDocument:
        case kKostplaats:
        case kDatum:
            naar(kol + 1, 1);
            break;
        case kBedrag:
            naBedrag(bedrag);
            break;
        case kBtwCode:
            naar(kBtwBedrag, 1);
            break;
        default:
            break;
        }
        raster_.BetreedCel();
        return true;
    }
    if (toets != vk::Up && toets != vk::Escape)
        return true;
    if (toets == vk::Up)
        raster_.VerlaatCel();
    switch (kol) {
    case kOmschrijving:
        voorOmschrijving(bedrag);
        break;
    case kBtwBedrag:
        naar(kBtwCode, 1);
        break;
    case kBtwCode:
        naar(kBedrag, 1);
        break;
    case kBedrag:
        if (const auto b = leesBedrag(cel(kBedrag)); b && b->isZero()) {
            zetCel(kBtwCode, "");
            zetCel(kBtwBedrag, "");
        }
        naar(kDatum, 1);
        break;
    case kDatum:
        naar(kKostplaats, 1);
        break;
    case kKostplaats:
        naar(kDocument, 1);
        break;
    case kDocument:
        voorDocument();
        break;
    case kRelatie:
        naar(kReken, 2);
        break;
    case kReken:
        naar(kRegel, 1);
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
        break;
    default:
        break;
    }
    if (toets == vk::Up) {
        huidigeKolom() = invoerStap();
        raster_.BetreedCel();
    }
    return true;
}

// A line without VAT: code 0, VAT amount 0.
void BoekingsEditor::zonderBtw(int veld, int sprong)
{
    zetCel(kBtwCode, "0");
    zetCel(kBtwBedrag, bedragTekst(Money()));
    naar(veld, sprong);
}

// Enter in the account: the relation where the line can have one, else the document.
void BoekingsEditor::naRekening(Money bedrag)
{
    const std::string j = soort();
    const std::string& sub = relatieSoort_;
    const bool sluit = (bedrag + dagboekSaldo_).isZero(); // the line closes the journal
    const bool iv = j == "I" || j == "V";
    if (data::Trim(cel(kRelatie)).empty())
        zetCel(kRelatie, "0");
    if (data::Trim(cel(kBedrag)).empty())
        zetCel(kBedrag, "0");
    const bool getal = isGetal(cel(kReken));
    if (!j.empty() && !sub.empty() && regel_.BTW_CODE == 0) {
        naar(kRelatie, 2);
    } else if (IsheteenBTWRekening(); !j.empty() && sub.empty() && btwRekening_) {
        naar(kDocument, 3);
    } else if (!j.empty() && !iv && !sub.empty()) {
        naar(kDocument, 3);
    } else if (!j.empty() && !iv) {
        zetCel(kRelatie, "0");
        naar(kDocument, 3);
    } else if (iv && sub.empty() && !getal) {
        if (tegenRekening_ != 0 || sluit)
            naar(kRelatie, 2);
        else
            naar(kDocument, 3);
    } else if (iv && !sub.empty() && getal && (tegenRekening_ != 0 || sluit)) {
        naar(kRelatie, 2);
    } else if (iv && sub.empty() && getal && !btwRekening_) {
        naar(kRelatie, 2);
    }
}

// Enter in the relation: the document. An unknown relation on an ordinary line of a
// sales or purchase journal is refused instead (false).
bool BoekingsEditor::naRelatie()
{
    const std::string j = soort();
    const bool iv = j == "I" || j == "V";
    if (iv && relatieSoort_.empty() && relatie_ != 0) {
        if (!opslag::RelatieBestaat(j == "V" ? "D" : "C", relatie_)) {
            WeigerOnbekendNummer("Relatie", relatie_, kRelatie);
            return false;
        }
    }
    naar(kDocument, 1);
    return true;
}

// Enter in the amount: the VAT code, or straight to the description on a line that
// has no VAT.
void BoekingsEditor::naBedrag(Money bedrag)
{
    const std::string j = soort();
    const std::string& sub = relatieSoort_;
    const bool iv = j == "I" || j == "V";
    if ((j == "I" && sub == "C") || (j == "V" && sub == "D")) {
        if (j == "I" && data::Trim(cel(kBedrag)).empty())
            zetCel(kBedrag, "0");
        if (!bedrag.isZero())
            naar(kBtwCode, 1);
        else
            zonderBtw(kOmschrijving, 3);
        if (!geheel(cel(kRegel)))
            zetCel(kBtwCode, "0");
    } else if (iv && sub.empty()) {
        const int rij = raster_.Rij();
        if (rij > 1 && !dagboekSaldo_.isZero() && data::Trim(cel(kOmschrijving)).empty())
            zetCel(kOmschrijving, cel(rij - 1, kOmschrijving));
        const std::string rel = data::Trim(cel(kRelatie));
        if (rel == "0" || rel.empty())
            naar(kOmschrijving, 3);
        else
            naar(kBtwCode, 1);
        if (isBtwRekening(cel(kReken)))
            zonderBtw(kOmschrijving, 3);
    } else if (j == "N" && sub.empty()) {
        if (!bedrag.isZero())
            naar(kBtwCode, 1);
        else
            zonderBtw(kOmschrijving, 3);
        if (isBtwRekening(cel(kReken)))
            zonderBtw(kOmschrijving, 3);
        else if (!isGetal(cel(kBtwCode)))
            zetCel(kBtwCode, "0");
    } else {
        zetCel(kBtwCode, "0");
        zetCel(kBtwBedrag, bedragTekst(Money()));
        if (relatie_ != 0 && data::Trim(cel(kOmschrijving)).empty())
            if (const std::string naam = relatieNaam(sub, relatie_); !naam.empty())
                zetCel(kOmschrijving, naam);
        naar(kOmschrijving, 3);
    }
}

// Up or Esc in the description: back to the VAT amount, or to the amount on a line
// without VAT; a VAT account's line gets its VAT cells back.
void BoekingsEditor::voorOmschrijving(Money bedrag)
{
    const std::string j = soort();
    const std::string& sub = relatieSoort_;
    const std::string btw = data::Trim(cel(kBtwCode));
    if ((j == "I" && (sub == "C" || sub.empty())) || (j == "V" && (sub == "D" || sub.empty()))) {
        const bool nul = j == "I" ? data::Trim(cel(kBedrag)) == "0" : bedrag.isZero();
        naar(nul ? kBedrag : kBtwBedrag, nul ? 3 : 1);
        if (btw == "0")
            naar(kBedrag, 3);
    } else if (j == "N" && sub.empty()) {
        if (invoerStap() == kBtwBedrag)
            naar(kBtwCode, 2);
        if (invoerStap() == kOmschrijving) {
            if (data::Trim(cel(kBedrag)) == "0") {
                naar(kBedrag, 3);
            } else if (isBtwRekening(cel(kReken))) {
                naar(kBtwCode, 3);
                omgeving_.GeefRasterFocus();
            } else {
                naar(kBtwBedrag, 1);
            }
        }
    } else {
        naar(kBedrag, 3);
    }
    if (isBtwRekening(cel(kReken))) {
        zetCel(kBtwCode, bewaard_[kBtwCode]);
        zetCel(kBtwBedrag, bewaard_[kBtwBedrag]);
    }
}

// Up or Esc in the document: back to the relation when the line has one, else to the
// account.
void BoekingsEditor::voorDocument()
{
    const std::string j = soort();
    const std::string rel = data::Trim(cel(kRelatie));
    if (!j.empty() && !relatieSoort_.empty())
        naar(kRelatie, 1);
    else if (!j.empty())
        naar(rel != "0" && !rel.empty() ? kRelatie : kReken, rel != "0" && !rel.empty() ? 1 : 3);
}

// The defaults of a new line when Enter opens it: a document number under a line
// without one, and an account by the standard-account setting.
void BoekingsEditor::VulNieuweRegelIn()
{
    relatieSoort_.clear();
    const int rij = raster_.Rij();
    const bool nieuw = data::Trim(cel(kRegel)).empty();
    if (rij > 1 && nieuw && data::Trim(cel(rij - 1, kDocument)).empty())
        zetCel(kDocument, "0");
    const std::string j = soort();
    if (StandaardRekening != "N") {
        // The account of the line above comes back in a purchase or sales journal.
        if (dagboekRekening() == 0 || !data::Trim(cel(kReken)).empty() || rij <= 1 || (j != "V" && j != "I")
            || raster_.Bewerkstaat().CelBewerken != -1)
            return;
        zetCel(kReken, cel(rij - 1, kReken));
        zetCel(kNaam, cel(rij - 1, kNaam));
        huidigeKolom() = 1;
        BepaalVolgendVeld(vk::Enter);
        return;
    }
    // Each invoice as a control-account line and lines that bring the journal back to 0:
    // the control account while the journal is in balance, else the first cost or
    // revenue account.
    const bool boven = rij > 1 && geheel(cel(rij - 1, kDocument)).has_value();
    const char* relatieSoort = nullptr;
    const char* rekeningSoort = nullptr;
    if (j == "I" && boven) {
        relatieSoort = "C";
        rekeningSoort = "K";
    } else if (j == "V" && boven) {
        relatieSoort = "D";
        rekeningSoort = "O";
    }
    if (relatieSoort) {
        const bool inEvenwicht = dagboekSaldo_.isZero();
        const auto rekening = inEvenwicht ? opslag::EersteControleRekening(relatieSoort)
                                          : opslag::EersteRekeningVanSoort(rekeningSoort);
        for (int k : { kReken, kNaam }) {
            if (!data::Trim(cel(k)).empty() || !rekening)
                continue;
            zetCel(k, k == kReken ? std::to_string(rekening->reken) : rekening->naam);
            if (inEvenwicht) {
                huidigeKolom() = 3;
                relatieSoort_ = relatieSoort;
            } else {
                huidigeKolom() = 1;
                relatieSoort_.clear();
                raster_.Bewerkstaat().KolomWisselen = -1;
                zetCel(kRelatie, "0");
            }
        }
    }
    raster_.BetreedCel();
}

// The document number of a new line in a purchase or sales journal: a new number once
// the journal is in balance, the number of the line above while an invoice is open.
void BoekingsEditor::VulFactuurNummerIn()
{
    if (!data::Trim(cel(kDocument)).empty() || !data::Trim(cel(kRegel)).empty() || !inkoopOfVerkoop())
        return;
    const int rij = raster_.Rij();
    if (raster_.Rijen() < 2)
        return;
    const auto boven = geheel(cel(rij - 1, kDocument));
    const auto hoogste = opslag::HoogsteFactuur(soort(), code());
    if (dagboekSaldo_.isZero())
        zetCel(kDocument, boven ? std::to_string(hoogste.value_or(0) + 1) : "1");
    else if (hoogste && boven)
        zetCel(kDocument, data::Trim(cel(rij - 1, kDocument)));
    raster_.BetreedCel();
}

// True when the line's account is a VAT account in a purchase or sales journal; its
// name then stands beside it.
bool BoekingsEditor::IsheteenBTWRekening()
{
    btwRekening_ = false;
    const auto reken = geheel(cel(kReken));
    if (inkoopOfVerkoop() && reken) {
        const auto naam = opslag::RekeningNaam(*reken);
        if (naam && isBtwRekening(cel(kReken))) {
            btwRekening_ = true;
            zetCel(kNaam, *naam);
        }
    }
    return btwRekening_;
}

// The rate of a VAT code on the line's date as a whole number (halves to even).
int BoekingsEditor::BerekenBTWPercentage(int64_t btwcode)
{
    BTW btw;
    const RecordRef r = btw.GetBTW(btwcode, regel_.DATUM, btwLezing());
    regel_.DATUM = btw.Peildatum;
    if (btwcode <= 0 || !r.IsOpen() || r->eof())
        return 0;
    return static_cast<int>(std::nearbyint((*r)["BTW_PERC"].toDouble()));
}

// The balance labels: the journal balance, and the correction the line makes.
void BoekingsEditor::ToonDagboekSaldo(int toets)
{
    if (data::Trim(cel(kRegel)) == "0")
        return;
    const bool tijdelijk = isGetal(cel(kReken)) && data::Trim(cel(kBedrag)).empty();
    if (tijdelijk)
        zetCel(kBedrag, "0");
    const auto bedrag = leesBedrag(cel(kBedrag));
    if (raster_.Kolom() == kOmschrijving && toets == vk::Enter)
        verschil_ = dagboekSaldo_ + bedrag.value_or(Money());
    if ((toets == vk::Escape || toets == vk::Enter) && bedrag && geheel(cel(kRegel)))
        toonSaldoLabel();
    const std::string correctie = "Correctie:                ";
    if (toets == vk::Enter && invoerStap() == kBedrag)
        omgeving_.ZetLabel(2, correctie + bedragTekst(Money()));
    if (toets == vk::Enter && invoerStap() == 0 && isGetal(cel(kReken)))
        omgeving_.ZetLabel(2, correctie + bedragTekst(bedrag.value_or(Money()) + dagboekSaldo_));
    if (toets == vk::Escape && invoerStap() == kBedrag)
        omgeving_.ZetLabel(2, correctie + bedragTekst(bedrag.value_or(Money())));
    if (data::Trim(cel(kBedrag)) == "0")
        zetCel(kBedrag, "");
}

// -------------------------------------------------- account and relation checks

// A control account of the other side of the trade warns; the second Enter passes.
bool BoekingsEditor::PastdezeRekeninginditDagboek(int64_t rekening, int& tweedeEnter)
{
    const auto rekeningKenmerk = opslag::LeesRekeningKenmerk(rekening);
    if (!rekeningKenmerk)
        return true;
    if (tweedeEnter >= 1) {
        tweedeEnter = 0;
        omgeving_.VerwijderMededeling();
        return true;
    }
    if (!rekeningKenmerk->subAdmin)
        return true;
    const std::string sub = *rekeningKenmerk->subAdmin;
    bool goed = true;
    if ((soort() == "I" && sub == "D") || (soort() == "V" && sub == "C")) {
        omgeving_.Mededeling(soort() == "I"
                ? "Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan."
                : "Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan",
            Groen, Zwart, true);
        zetCel(kNaam, rekeningKenmerk->naam);
        relatieSoort_ = sub;
        invoerStap() = 0;
        goed = false;
    }
    raster_.Bewerkstaat().KolomWisselen = -1;
    zijSprong_ = relatieSoort_.empty() ? 3 : 2;
    ++tweedeEnter;
    return goed;
}

// A typed number of an account, relation or cost centre that does not exist is refused,
// and the cursor stays on it: the pick list would open on the nearest entry, which the
// next Enter (one typed ahead among them) takes in its place. Down opens the list on
// purpose.
void BoekingsEditor::WeigerOnbekendNummer(const char* wat, int64_t nummer, int kolom)
{
    omgeving_.Mededeling(std::string(wat) + " " + std::to_string(nummer)
            + " bestaat niet. Typ een ander nummer, of kies met pijl omlaag uit de lijst.",
        Groen, Zwart, true);
    huidigeKolom() = kolom;
    raster_.Bewerkstaat().KolomWisselen = 0;
    raster_.Bewerkstaat().CelBewerken = -1;
}

// True when the account may not be used here: it does not exist, or it is the
// counter-account of a financial journal, which that journal books by itself.
bool BoekingsEditor::IsTegenRekeningVanDagboek()
{
    const int64_t reken = geheel(cel(kReken)).value_or(0);
    const auto rekeningSoort = opslag::RekeningSoort(reken);
    if (!rekeningSoort) {
        lijstRekening_ = reken;
        WeigerOnbekendNummer("Rekening", reken, kReken);
        return true;
    }
    rekeningSoort_ = *rekeningSoort;
    regel_.REKEN = data::Trim(cel(kReken));
    if (soort() == "B" || !opslag::DagboekSoortBestaat(soort()))
        return false;
    if (!opslag::IsTegenrekeningVanBankboek(reken))
        return false;
    omgeving_.Mededeling(
        "Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.", Groen, Zwart, true);
    huidigeKolom() = 0;
    raster_.ZetKolom(0);
    invoerStap() = 0;
    BepaalVolgendVeld(vk::Enter);
    // The line goes on from its start: the cursor back in the account column.
    huidigeKolom() = kReken;
    raster_.BetreedCel();
    raster_.Bewerkstaat().KolomWisselen = 0;
    return true;
}

// The account's name beside it; an account without a name opens the account list.
bool BoekingsEditor::ZetRekeningNaam()
{
    if (data::Trim(cel(kReken)).empty())
        return true;
    const std::string naam
        = data::Trim(GrootBoeken()
                         .RelatieRekenNaamReken(data::LeesGetal(data::Trim(cel(kReken))).value_or(0))
                         .value_or(""));
    if (naam.empty()) {
        raster_.Bewerkstaat().KolomWisselen = 0;
        omgeving_.ToonKeuzeLijst(Kiezer::Grootboek);
        return false;
    }
    zetCel(kNaam, naam);
    return true;
}

void BoekingsEditor::BepaalBoekingSubAdmin()
{
    relatieSoort_ = opslag::RekeningSubAdmin(geheel(regel_.REKEN).value_or(0));
}

// An empty account takes the account of the line above; the account's totals appear.
void BoekingsEditor::NeemRekeningOver()
{
    const int rij = raster_.Rij();
    if (!data::Trim(cel(kRegel)).empty()) {
        if (data::Trim(cel(kReken)).empty() && rij > 1) {
            zetCel(kReken, cel(rij - 1, kReken));
            lijstRekening_ = static_cast<int64_t>(data::LeesGetal(data::Trim(cel(kReken))).value_or(0));
        }
        if (!omgeving_.LijstZichtbaar(kLijstSaldo) && geheel(cel(kReken)))
            ToonRekeningSaldo(*geheel(cel(kReken)));
        return;
    }
    if (!isGetal(cel(kReken))) {
        if (rij < 2) {
            lijstRekening_ = 0;
        } else {
            lijstRekening_
                = static_cast<int64_t>(data::LeesGetal(data::Trim(cel(rij - 1, kReken))).value_or(0));
            zetCel(kReken, data::Trim(cel(rij - 1, kReken)));
        }
    }
    if (const auto r = data::LeesGetal(data::Trim(cel(kReken))))
        lijstRekening_ = static_cast<int64_t>(*r);
}

// The relation the line goes on with: the typed one, else the one of the kind that was
// picked last.
void BoekingsEditor::HaalLaatsteRelatieNummer()
{
    if (const auto n = geheel(cel(kRelatie))) {
        relatie_ = *n;
        return;
    }
    relatie_ = opslag::LaatsteRelatieNummer(relatieSoort_).value_or(0);
}

// The counter-account of the line: a stored line's own, a new line's from its relation.
void BoekingsEditor::BepaalTegenRekening()
{
    if (data::Trim(cel(kRelatie)).empty())
        zetCel(kRelatie, "0");
    // The row's own line, not the line number last left behind by a cursor move.
    const auto regel = geheel(cel(kRegel));
    if (!regel)
        return;
    if (const auto tegen = opslag::TegenrekeningVanRegel(*regel))
        tegenRekening_ = *tegen;
    else
        tegenRekening_ = data::Trim(cel(kRelatie)) == "0" ? 0 : dagboekRekening();
}

// A document number that another relation's invoice carries already warns, in purchase
// and sales journals; a number that only this relation carries clears the warning.
void BoekingsEditor::ControleerFactuurNummerRelatie()
{
    const auto f = geheel(cel(kDocument));
    const std::string r = data::Trim(cel(kRelatie));
    const auto rel = geheel(r);
    if (!f || !inkoopOfVerkoop())
        return;
    const bool inkoop = soort() == "I";
    if (opslag::FactuurSubAdmin(inkoop, *f) != (inkoop ? "C" : "D"))
        return;
    if (r == "0" || !rel)
        return;
    if (opslag::FactuurBijAndereRelatie(inkoop, *rel, *f)) {
        raster_.Bewerkstaat().KolomWisselen = 0;
        tweedeEnter_ = 0;
        omgeving_.Mededeling(
            "Dit FaktuurNr komt al voor bij een andere relatie. Druk een toets om verder te gaan.", Groen,
            Zwart, true);
        return;
    }
    // Purchase journals: lines of this relation; sales journals: lines without a relation.
    if (opslag::FactuurVanRelatie(inkoop, *rel, *f)) {
        raster_.Bewerkstaat().KolomWisselen = -1;
        tweedeEnter_ = 0;
        omgeving_.VerwijderMededeling();
    }
}

// An invoice line of a relation: invoice and relation, an ordinary account (neither
// control account), and no VAT account.
bool BoekingsEditor::IsGewoneFactuurRegel()
{
    const auto f = geheel(regel_.FAKTUUR);
    const int64_t reken = geheel(regel_.REKEN).value_or(0);
    return f && *f != 0 && relatie_ != 0 && reken != Staat().CenDSubAdminRekening[0]
        && reken != Staat().CenDSubAdminRekening[1] && !isBtwRekening(cel(kReken));
}

bool BoekingsEditor::IsBeginWaardeBedragNegatief()
{
    return opslag::PlusOfMin(geheel(cel(kReken)).value_or(0)) == "-";
}

} // namespace tkr::boeking
