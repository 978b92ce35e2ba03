// What the booking screen fills in for the user: the proposals when the grid gets the
// focus in a field, the date completed from its mask, the fill-in keys PageUp and
// PageDown, and the keys the screen sees before its controls.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/BoekingsOpslag.h"
#include "bookkeeping/booking/editor/EditorHulp.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Controlerekeningen.h"

#include "records/BTW.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/Relaties.h"

#include <cmath>

namespace tkr::boeking {

using namespace hulp;

namespace {

constexpr int kToetsF6 = 117;

// "dd-mm-yyyy" of today.
std::string vandaag()
{
    return data::VandaagTekst();
}

bool cijfers(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

// -------------------------------------------------- the form's key preview

void BoekingsEditor::FormToetsNeer(int toets)
{
    raster_.Bewerkstaat().KolomWisselen = toets == vk::Left || toets == vk::Right ? 0 : -1;
    if (toets == kToetsF6 && inkoopOfVerkoop())
        StandaardRekening = StandaardRekening == "J" ? "N" : "J";
    if (toets == vk::F5 && raster_.Kolom() == 0)
        ControleerFacturenEvenwicht();
}

void BoekingsEditor::FormToetsAan(int& teken)
{
    if (teken == 9 || teken == 27 || teken == 13) {
        teken = 0;
        return;
    }
    const int kol = raster_.Kolom();
    if (kol == kDocument)
        tweedeEnter_ = 0;
    if (kol == kBtwCode && isCijfer(teken)) {
        zetCel(kBtwCode, std::string(1, static_cast<char>(teken)));
        if (const int pct = BerekenBTWPercentage(teken - '0'); pct != 0)
            omgeving_.Mededeling("Het BTW-percentage is: " + std::to_string(pct), Groen, Zwart, false);
    }
    const bool letter = teken != 0 && teken != 8 && !isCijfer(teken);
    if (kol == kReken && letter)
        omgeving_.ToonKeuzeLijst(Kiezer::Grootboek, teken);
    if (kol == kRelatie && letter) {
        if (const auto lijst = RelatieKiezer(relatieSoort_))
            omgeving_.ToonKeuzeLijst(*lijst, teken);
    }
}

void BoekingsEditor::Combo1Toets(int toets)
{
    if (raster_.Kolom() == kBtwCode && (toets == vk::F1 || toets == vk::Insert))
        omgeving_.Mededeling("U kunt hier een BTW-rekening selecteren, niet invoeren.", Groen, Zwart, false);
}

// -------------------------------------------------- the mouse and the focus

void BoekingsEditor::Klik()
{
    const int rij = raster_.Rij();
    invoerStap() = 0;
    for (int lijst : { kLijstRelatie, kLijstGekozenPost, kLijstSaldo })
        omgeving_.VerbergLijst(lijst);
    omgeving_.ZetLabel(0, "");
    omgeving_.ZetLabel(1, "Regelnummer: " + cel(rij, kRegel));
    omgeving_.ZetLabel(2, "");
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    raster_.Bewerkstaat().CelBewerken = 0;
    omgeving_.VerwijderMededeling();
}

// The grid got the focus: the row is prepared, and an empty cell of the field the cursor
// came to gets its proposal.
void BoekingsEditor::GridKrijgtFocus(bool startFormulier)
{
    const int kol = raster_.Kolom();
    const int rij = raster_.Rij();
    auto leeg = [&] { return data::Trim(cel(kol)).empty(); };
    const std::string voor = cel(kol);
    if (kol == 0) {
        omgeving_.ZetLabel(
            1, isGetal(cel(kReken)) ? "Regelnummer: " + regel_.REGEL : std::string());
        for (int k = 1; k < kAantalKolommen; ++k)
            bewaard_[static_cast<size_t>(k)] = cel(k);
        omgeving_.VerwijderMededeling();
        if (startFormulier)
            ToonPeriodeTekst();
        if (terugOpdracht_.starts_with(menuknop::ReeksMutaties) || opdracht_ == menuknop::Boeken)
            raster_.Bewerkstaat().KeuzeKolom = kBtwCode;
    } else {
        raster_.Bewerkstaat().CelBewerken = -1;
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    }
    switch (kol) {
    case kRelatie:
    case kKostplaats:
        if (leeg())
            zetCel(kol, "0");
        break;
    case kDocument:
        raster_.Bewerkstaat().CelBewerken = -1;
        if (leeg() && data::Trim(cel(kRegel)).empty())
            VulFactuurNummerIn();
        break;
    case kDatum:
        if (leeg())
            zetCel(kDatum, rij <= 1 ? vandaag() : cel(rij - 1, kDatum));
        break;
    case kBedrag: {
        if (leeg())
            zetCel(kBedrag, "0");
        const auto bedrag = leesBedrag(cel(kBedrag));
        if (!bedrag)
            break;
        // On the entry row of a purchase or sales journal that is out of balance: the
        // balance; on a VAT account: the total of the document.
        if (rij == raster_.Rijen() - 1 && inkoopOfVerkoop() && dagboekSaldo_.toWholeText() != "0"
            && bedrag->isZero())
            zetCel(kBedrag, bedragTekst(dagboekSaldo_));
        if (inkoopOfVerkoop() && bedragOfNul(cel(kBedrag)).isZero() && isBtwRekening(cel(kReken))) {
            zetCel(kBedrag, bedragTekst(opslag::DocumentTotaal(soort(), geheel(cel(kDocument)).value_or(0))));
        }
        break;
    }
    case kBtwCode: {
        raster_.Bewerkstaat().KeuzeKolom = kBtwCode;
        regel_.DATUM = data::Trim(cel(kDatum));
        // The VAT code of the relation's VAT account on the control-account line.
        const std::string& sub = relatieSoort_;
        const std::string* btwRekening = soort() == "I" && sub == "C" ? &crediteur_.BTW_REKEN
            : soort() == "V" && sub == "D"                            ? &debiteur_.BTW_REKEN
                                                                      : nullptr;
        if (btwRekening)
            if (const auto r = geheel(*btwRekening); r && *r > 0) {
                if (const auto btwCode = opslag::BtwCodeVanRekening(*r))
                    zetCel(kBtwCode, std::to_string(*btwCode));
            }
        break;
    }
    default:
        break;
    }
    raster_.Bewerkstaat().ZoekenAan = 0;
    // The edit box shows the proposal.
    if (kol > 0 && cel(kol) != voor)
        raster_.BetreedCel();
}

// -------------------------------------------------- dates

// Completes the date typed in its mask "##-##-####" from the date of the row above (of
// today on the first row) and checks day and month; a day or month that cannot be is
// masked again and the cursor goes back to the date.
void BoekingsEditor::VulDatumAan()
{
    std::string t = data::Trim(cel(kDatum));
    // A day or a day and month typed without the mask read as the mask's forms.
    if (cijfers(t) && t.size() <= 2) {
        t = (t.size() == 1 ? "0" : "") + t + "-##-####";
    } else if (const auto streep = t.find('-'); streep != std::string::npos
               && t.find('#') == std::string::npos && t.find('-', streep + 1) == std::string::npos
               && cijfers(t.substr(0, streep)) && cijfers(t.substr(streep + 1)) && streep <= 2
               && t.size() - streep - 1 <= 2) {
        const std::string d = t.substr(0, streep), m = t.substr(streep + 1);
        t = std::string(2 - d.size(), '0') + d + "-" + std::string(2 - m.size(), '0') + m + "-####";
    }
    zetCel(kDatum, t);
    if (const auto iso = data::IsoDatum(t); iso && t.find('#') == std::string::npos) {
        zetCel(kDatum, data::DatumTekst(*iso));
        return;
    }
    const int rij = raster_.Rij();
    const std::string bron = rij > 1 ? cel(rij - 1, kDatum) : vandaag();
    const std::string dag = t.size() >= 2 ? t.substr(0, 2) : std::string();
    const std::string maand = t.size() >= 5 ? t.substr(3, 2) : std::string();
    if (t == "##-##-####") {
        t = bron;
    } else if (t.size() == 10 && maand == "##" && cijfers(dag)) {
        t = dag + bron.substr(std::min<size_t>(2, bron.size()));
    } else if (t.size() == 10 && t.substr(6, 4) == "####" && cijfers(maand) && cijfers(dag)) {
        if (rij > 1)
            t = t.substr(0, 6) + (bron.size() >= 10 ? bron.substr(6, 4) : std::string());
        else if (std::stoi(maand) <= 12)
            t = t.substr(0, 6) + bron.substr(6, 4);
        else
            t = t.substr(0, t.find('-') + 1) + bron.substr(3, 7);
    }
    // Day and month: a day above 31 masks the whole date, a month the day lacks masks
    // month and year.
    const std::string d2 = t.size() >= 2 ? t.substr(0, 2) : std::string();
    const std::string m2 = t.size() >= 5 ? t.substr(3, 2) : std::string();
    if (cijfers(d2) && std::stoi(d2) > 31) {
        t = "##-##-####";
        huidigeKolom() = 5;
    } else if (cijfers(d2) && cijfers(m2)) {
        const int d = std::stoi(d2), m = std::stoi(m2);
        const bool kort = m == 4 || m == 6 || m == 9 || m == 11;
        if (m > 12 || (m == 2 && d > 29) || (kort && d > 30)) {
            t = t.substr(0, 3) + "##-####";
            huidigeKolom() = 5;
        }
    }
    zetCel(kDatum, t);
    raster_.BetreedCel();
}

// The part of the booking year that the booking period covers, in the banner.
void BoekingsEditor::ToonPeriodeTekst()
{
    const auto periode = opslag::LeesPeriode();
    if (!periode)
        return;
    auto acht = [](const std::string& d) {
        return d.size() >= 10 ? d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2) : std::string();
    };
    const std::string& van = periode->van;
    const std::string& tot = periode->tot;
    const std::string s = acht(van), e = acht(tot), y = periode->boekjaar;
    struct Deel {
        const char* eind;
        const char* begin;
        const char* tekst;
    };
    static const Deel delen[] = {
        { "0401", "0101", "Dit betreft boekingen in het eerste kwartaal." },
        { "0630", "0401", "Dit betreft boekingen in het tweede kwartaal." },
        { "0930", "0701", "Dit betreft boekingen in het derde kwartaal." },
        { "1231", "1001", "Dit betreft boekingen in het vierde kwartaal." },
        { "0630", "0101", "Dit betreft boekingen in het eerste half jaar." },
        { "0930", "0101", "Dit betreft boekingen over de eerste 9 maanden." },
        { "1231", "0101", "Dit betreft boekingen over het hele jaar." },
    };
    std::string tekst = "Dit betreft boekingen van " + van + " tot en met " + tot + ".";
    for (const Deel& d : delen) {
        if (e <= y + d.eind && s >= y + d.begin) {
            tekst = d.tekst;
            break;
        }
    }
    omgeving_.Mededeling(tekst, Groen, Zwart, false);
}

// -------------------------------------------------- the fill-in keys

// PageUp: the value of the row above; in the relation field the relation last booked on
// the account in this journal.
void BoekingsEditor::paginaOmhoog()
{
    const int rij = raster_.Rij();
    const int kol = static_cast<int>(invoerStap());
    if (rij <= 1 || kol <= 0)
        return;
    if (kol == kRelatie) {
        const auto reken = geheel(cel(kReken));
        const std::string o = data::Trim(cel(kRegel));
        const auto grens = o.empty() ? geheel(cel(rij - 1, kRegel)) : geheel(o);
        if (!reken || o == "0" || !grens)
            return;
        if (const auto relatie = opslag::LaatsteRelatieOpRekening(code(), *reken, *grens))
            zetCel(kRelatie, std::to_string(*relatie));
    } else {
        zetCel(kol, cel(rij - 1, kol));
        if (kol == kDocument) {
            // The next number once the copied document balances.
            const auto doc = geheel(cel(kDocument));
            if (doc) {
                const auto som = opslag::DocumentTotaalInDagboek(code(), *doc);
                if (som && som->isZero())
                    zetCel(kDocument, std::to_string(*doc + 1));
            }
        }
    }
    raster_.BetreedCel();
}

// PageDown: the value the field had when the line was opened, the open items of the
// relation, or a proposal. False when the key ends here.
bool BoekingsEditor::paginaOmlaag()
{
    switch (invoerStap()) {
    case kReken: {
        zetCel(kReken, bewaard_[kReken]);
        raster_.BetreedCel();
        int neer = vk::Down;
        Toets(neer);
        return false;
    }
    case kRelatie:
        raster_.ZetKolom(kRelatie);
        allePosten_ = false;
        if (cel(kRelatie) != bewaard_[kRelatie]) {
            zetCel(kRelatie, bewaard_[kRelatie]);
            raster_.BetreedCel();
            return false;
        }
        ToonOpenstaandePosten();
        return false;
    case kDocument:
        raster_.ZetKolom(kDocument);
        if (data::Trim(cel(kRelatie)).empty()) {
            zetCel(kRelatie, "0");
            raster_.BetreedCel();
        }
        if (data::Trim(cel(kDocument)).empty()) {
            zetCel(kDocument, "0");
            raster_.BetreedCel();
        }
        relatie_ = geheel(cel(kRelatie)).value_or(0);
        allePosten_ = false;
        ToonOpenstaandePosten();
        return false;
    case kBedrag:
        bedragVoorstel();
        return false;
    case kOmschrijving:
        if (omgeving_.LijstZichtbaar(kLijstGekozenPost)) {
            zetCel(kOmschrijving, data::Trim(gekozenPostOmschrijving_));
            raster_.BetreedCel();
        }
        return false;
    default:
        return true;
    }
}

// The amount PageDown proposes: the chosen item, the balance of the document or of the
// journal, or the VAT of the document; each rule that applies replaces the one before.
void BoekingsEditor::bedragVoorstel()
{
    const std::string reken = data::Trim(cel(kReken));
    const int64_t r = geheel(reken).value_or(0);
    const std::string j = soort();
    regel_.BTW_CODE = opslag::BtwCodeVanRekening(r).value_or(0);
    const int64_t basisPunten = tarief(regel_.BTW_CODE).basisPunten;
    const bool btwCode = regel_.BTW_CODE != 0;
    const std::string& sub = relatieSoort_;
    const bool gekozen = omgeving_.LijstZichtbaar(kLijstGekozenPost);
    auto zet = [&](Money m) { zetCel(kBedrag, bedragTekst(m)); };
    if (j == "N") {
        if ((sub == "C" || sub == "D") && gekozen)
            zet(!gekozenPostBedrag_.isZero() ? gekozenPostBedrag_ : bedragOfNul(bewaard_[kBedrag]));
        if (sub.empty() && btwCode)
            zet(-opslag::RekeningTotaalInDagboek(code(), r));
        raster_.BetreedCel();
        return;
    }
    if (j != "I" && j != "B" && j != "V")
        return;
    const std::string tekst = data::Trim(cel(kBedrag));
    if (!tekst.empty() && !leesBedrag(tekst))
        return;
    if ((sub == "C" || sub == "D") && gekozen)
        zet(!gekozenPostBedrag_.isZero() ? -gekozenPostBedrag_ : bedragOfNul(bewaard_[kBedrag]));
    if (IsGewoneFactuurRegel()) {
        raster_.BetreedCel();
        return;
    }
    const int64_t doc = geheel(cel(kDocument)).value_or(0);
    const Money bedrag = bedragOfNul(cel(kBedrag));
    if (sub.empty() && !btwCode && !data::Trim(cel(kBedrag)).empty() && !bedrag.isZero())
        zet(bedrag - opslag::DocumentTotaalInDagboek(code(), doc).value_or(Money()));
    if (sub.empty() && !btwCode && bedragOfNul(cel(kBedrag)).isZero())
        zet(dagboekSaldo_);
    const int64_t reg = geheel(regel_.REKEN).value_or(0);
    if ((reg == Staat().CenDSubAdminRekening[0] || reg == Staat().CenDSubAdminRekening[1]) && sub.empty()
        && btwCode)
        zet(-opslag::RekeningTotaalInDagboek(code(), r));
    const int rij = raster_.Rij();
    if (rij > 1 && sub.empty() && btwCode)
        zet(opslag::MinDagboekTotaalTotRegel(code(), geheel(cel(rij - 1, kRegel)).value_or(0)));
    if ((j == "V" || j == "I") && sub.empty() && btwCode)
        zet(btwIn(-opslag::DocumentTotaal(j, doc), basisPunten));
    if ((j == "I" || j == "V") && sub.empty() && btwCode && isBtwRekening(reken)) {
        const int64_t controle = Staat().CenDSubAdminRekening[j == "I" ? 0 : 1];
        zet(btwIn(-opslag::DocumentTotaalOpRekening(j, controle, doc), basisPunten));
    }
    raster_.BetreedCel();
}

} // namespace tkr::boeking
