/*
 * Takes a booking line through its fields in the grid and stores it. Toets receives the keys;
 * Enter goes by column to a method for that field, which checks the cell, copies it to regel_ and
 * calls BepaalVolgendVeld, until the description field stores the line. begin must run first,
 * because it keeps the cells in bewaard_, from which terug restores them on Up or Escape. Storing
 * and deleting change the file, the ledger totals and the journal balance in one transaction.
 * dagboekSaldo_ and verschil_ follow that balance, and the leave checks at the end read them.
 */
#include "bookkeeping/booking/editor/BoekingsEditor.h"

#include "bookkeeping/booking/editor/BoekingsOpslag.h"
#include "bookkeeping/booking/editor/EditorHulp.h"
#include "bookkeeping/booking/editor/RegelVenster.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Boekingsperiode.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"

#include "records/BTW.h"
#include "records/MutatieBoeken.h"
#include "common/routines/Datum.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/HelpOnderwerpen.h"
#include "schermnamen/Relaties.h"
#include "shell/checks/Boekjaar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tkr::boeking {

using namespace hulp;

namespace {

constexpr const char* kSaldoNietNul
    = "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.";

} // namespace

const char* KiezerScherm(Kiezer kiezer)
{
    switch (kiezer) {
    case Kiezer::Grootboek:
        return schermnaam::Grootboeken;
    case Kiezer::Debiteuren:
        return schermnaam::Debiteuren;
    case Kiezer::Crediteuren:
        return schermnaam::Crediteuren;
    case Kiezer::SubAdministraties:
        return schermnaam::SubAdministraties;
    case Kiezer::KostenPlaatsen:
        return schermnaam::KostenPlaatsen;
    }
    return "";
}

// No value means a kind without a relation list of its own. The callers treat that differently:
// the Down key opens nothing, while veldRelatie falls back to the list of the other relations.
std::optional<Kiezer> RelatieKiezer(const std::string& soort)
{
    if (soort == "D")
        return Kiezer::Debiteuren;
    if (soort == "C")
        return Kiezer::Crediteuren;
    if (soort == "S")
        return Kiezer::SubAdministraties;
    return std::nullopt;
}

// Works on whole cents, so that the tiny remainder of a double does not count as a difference:
// 0.004 gives 0.4 and rounds to 0, 0.006 gives 0.6 and rounds to 1.
bool IsNulInCenten(double verschil)
{
    return std::llround(std::fabs(verschil) * 100) == 0;
}

// -------------------------------------------------- the editor

BoekingsEditor::BoekingsEditor(
    RasterPoort& raster, BoekOmgeving& omgeving, std::string opdracht, std::string terugOpdracht)
    : raster_(raster)
    , omgeving_(omgeving)
    , opdracht_(std::move(opdracht))
    , terugOpdracht_(std::move(terugOpdracht))
{
}

std::string BoekingsEditor::cel(int kolom) const
{
    return raster_.Cel(raster_.Rij(), kolom);
}

// A row outside the grid reads as empty, so callers may ask for the row above or below without
// testing the range. The column is not tested.
std::string BoekingsEditor::cel(int rij, int kolom) const
{
    return rij >= 0 && rij < raster_.Rijen() ? raster_.Cel(rij, kolom) : std::string();
}

void BoekingsEditor::zetCel(int kolom, const std::string& tekst)
{
    raster_.ZetCel(raster_.Rij(), kolom, tekst);
}

Money BoekingsEditor::DagboekSaldo() const
{
    return dagboekSaldo_;
}

bool BoekingsEditor::isBtwRekening(const std::string& reken) const
{
    const auto r = geheel(reken);
    return r && opslag::IsBtwRekening(*r);
}

// The name of a relation of kind "D", "C" or "S", cut to the 30 characters of a
// description; empty when there is none.
std::string BoekingsEditor::relatieNaam(const std::string& sub, int64_t relatie) const
{
    if (relatie == 0)
        return {};
    const auto naam = opslag::RelatieNaam(sub, relatie);
    return naam ? data::Knip(*naam, 30) : std::string();
}

// The journal balance by the home routine, which also gives the difference the leave
// checks read and a financial journal's account total.
void BoekingsEditor::berekenSaldo()
{
    neemSaldoOver(boekhouding::BerekenDagboeksaldo(dagboek(), boekjaar()));
}

boekhouding::Dagboek BoekingsEditor::dagboek() const
{
    return boekhouding::DagboekVan(dagboek_);
}

std::string BoekingsEditor::code() const
{
    return data::Trim(dagboek_.code);
}

// 0 stands for a journal without an account of its own, also when the stored text is no number;
// the callers test for it.
int64_t BoekingsEditor::dagboekRekening() const
{
    return data::LeesGeheel(dagboek_.rekening).value_or(0);
}

boekhouding::Boekjaar BoekingsEditor::boekjaar()
{
    return { Staat().BoekjaarVan, Staat().BoekjaarTot };
}

// The balance as the label, the field order and the leave checks read it.
void BoekingsEditor::neemSaldoOver(const boekhouding::Dagboekbalans& b)
{
    // A balance that was not computed leaves both values as they were, and a result without a
    // difference leaves verschil_ alone, so the last known difference goes on counting in the
    // leave checks.
    if (!b.berekend)
        return;
    dagboekSaldo_ = b.saldo;
    if (b.verschil)
        verschil_ = *b.verschil;
}

void BoekingsEditor::toonSaldoLabel()
{
    omgeving_.ZetLabel(3, "Saldo  " + code() + "  " + bedragTekst(dagboekSaldo_));
}

// The empty line number is what marks the entry row: GaNaarRegel, begin and verwijderToets go by
// it.
void BoekingsEditor::voegLegeRegelToe()
{
    raster_.ZetRijen(raster_.Rijen() + 1);
    for (int k = 0; k < kAantalKolommen; ++k)
        raster_.ZetCel(raster_.Rijen() - 1, k, "");
}

std::string BoekingsEditor::Opschrift(int blanks) const
{
    std::string kop = code();
    // Pads the code to eight characters without cutting a longer one: a code of three letters gets
    // five blanks.
    kop.resize(std::max<size_t>(kop.size(), 8), ' ');
    const opslag::Periode p = opslag::LeesPeriode().value_or(opslag::Periode {});
    return "BoekingenOverzichtScherm Dagboek " + kop
        + std::string(static_cast<size_t>(std::max(0, blanks)), ' ') + " Boekingsperiode:  " + p.van
        + " tot en met " + p.tot + std::string(10, ' ') + "Boekjaar: " + p.boekjaar;
}

std::optional<std::string> BoekingsEditor::SoortVanRekening(int64_t reken)
{
    return opslag::RekeningSoort(reken);
}

// -------------------------------------------------- the grid

void BoekingsEditor::ToonDagboekRegels()
{
    // The booking screen's selection is that of the booking command; without any command
    // code (the editor on its own) it is taken as well.
    const bool boeken = opdracht_.empty() || opdracht_ == menuknop::Boeken;
    // Only the line numbers are read now; the grid asks for the rows it shows.
    mutatieboeken mb;
    mb.Opdracht = boeken ? std::string(menuknop::Boeken) : opdracht_;
    mb.Kolommen = { "REGEL" };
    mb.Vooruit = true;
    RecordRef r
        = mb.GetMutatieBoeken(dagboek_.code, dagboek_.soort, dagboek_.rekening, dagboek_.bankRekening, "");
    // The grid goes back to its heading row before the outcome of the query is tested, so that no
    // lines of the previous selection remain on screen when it does not open.
    raster_.ZetRijen(1);
    venster_.reset();
    if (!r.IsOpen())
        return;
    std::deque<int64_t> regels;
    for (db::Recordset& rs = *r; !rs.eof(); rs.moveNext())
        regels.push_back(rs[0].toInt());
    r = RecordRef();
    const int rij = static_cast<int>(regels.size());
    mb.Vooruit = false;
    mb.Kolommen = RegelVenster::Kolommen();
    venster_ = std::make_shared<RegelVenster>(std::move(mb), std::move(regels), soort() == "N");
    // The lines and the entry row come in one go: each time the grid grows it copies all
    // its rows. They are new and hold nothing yet, so the source takes the lines whole.
    raster_.ZetRijen(rij + 2);
    // Three lines make five rows: the heading, rows 1 to 3 from the source and row 4 for entry.
    // Both functions hold their own share of the window, so it lives as long as the grid keeps
    // them, also after venster_ is reset. The colour function passes a negative answer on as -1
    // and chooses a text colour only otherwise.
    raster_.ZetRijBron(
        1, rij, [venster = venster_](int i, int k) { return venster->cel(i, k); },
        [venster = venster_](int i, int k) -> long {
            const int v = venster->verborgen(i, k);
            return v < 0 ? -1 : TekstKleur(v == 1);
        });
    for (int k = 0; k < kAantalKolommen; ++k)
        raster_.ZetCel(rij + 1, k, "");
    if (boeken) {
        berekenSaldo();
        toonSaldoLabel();
    }
    raster_.ZetRij(rij + 1);
}

bool BoekingsEditor::GaNaarBoekingRegel(int64_t regel)
{
    // The ledger list has to close first; when it refuses, nothing moves and the caller gets
    // false. The edit state is cleared before the row changes, and the cell is entered last, when
    // row and column are final.
    if (!omgeving_.SluitScherm(schermnaam::Grootboeken))
        return false;
    raster_.Bewerkstaat().CelBewerken = 0;
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    raster_.Bewerkstaat().KolomWisselen = 0;
    huidigeKolom() = 0;
    GaNaarRegel(regel);
    zijSprong_ = 1;
    raster_.BetreedCel();
    return true;
}

// Makes the row of the first line whose number is not below `regel` current; past the
// last line, the last line (the row above the entry row). Without any line the current
// row stays.
void BoekingsEditor::GaNaarRegel(int64_t regel)
{
    int doel = raster_.Rij();
    for (int r = 1; r < raster_.Rijen(); ++r) {
        if (data::Trim(cel(r, kRegel)).empty()) {
            if (r > 1) {
                doel = r - 1;
                break;
            }
            continue;
        }
        const auto n = geheel(cel(r, kRegel));
        if (n && *n >= regel) {
            doel = r;
            break;
        }
    }
    raster_.ZetRij(std::max(doel, 1));
    raster_.ZetKolom(0);
    // The line gone to is the current line, also for the label the grid's focus shows.
    const std::string nummer = data::Trim(cel(raster_.Rij(), kRegel));
    if (!nummer.empty())
        regel_.REGEL = nummer;
    omgeving_.ZetLabel(1, "Regelnummer: " + nummer);
}

// -------------------------------------------------- keys

void BoekingsEditor::Toets(int& toets)
{
    // The common start of every key.
    toets = vk::ZonderNumeriekBlok(toets);
    // The step is the column the key was pressed in; backing out and advancing may change it
    // later. The count for a second Enter survives only an Enter outside the relation column, so
    // another key starts the confirmation over.
    invoerStap() = raster_.Kolom();
    if (toets != vk::Enter || raster_.Kolom() == kRelatie)
        tweedeEnter_ = 0;
    if (toets == vk::Enter) {
        raster_.Bewerkstaat().CelBewerken = -1;
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
        if (omgeving_.ZoekvakOpen()) {
            GaNaarGevondenRegel(geheel(cel(kRegel)).value_or(0));
            return;
        }
        // A refused field keeps the cursor where it is.
        const bool start = raster_.Kolom() == kRegel;
        if (!enter() && !start)
            raster_.Bewerkstaat().KolomWisselen = 0;
        return;
    }
    // terug answers false when it has dealt with the whole key, such as leaving the search result.
    // The step is read after it because backing out may have changed it.
    if (((toets == vk::Up && invoerStap() > 0) || toets == vk::Escape) && !terug(toets))
        return;
    const int veld = static_cast<int>(invoerStap());
    const int kol = raster_.Kolom();
    if (veld == 0
        && (toets == vk::PageUp || toets == vk::PageDown || toets == vk::End || toets == vk::Home
            || toets == vk::Up || toets == vk::Down))
        navigatie(toets);
    if (toets == vk::PageUp && veld >= 1) {
        paginaOmhoog();
        return;
    }
    if (toets == vk::PageDown && veld >= 1 && !paginaOmlaag())
        return;
    if (toets == vk::End && kol == 0)
        raster_.ZetRij(raster_.Rijen() - 1);
    if (toets == vk::Right && kol == 0)
        raster_.Bewerkstaat().KolomWisselen = 0;
    if (toets == vk::Down)
        neerToets(veld);
    if (toets == vk::Insert && veld == 0) {
        const int rij = raster_.Rij();
        regel_.REGEL = rij < 2 ? "1" : std::to_string(geheel(cel(rij - 1, kRegel)).value_or(0) + 1);
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Invoeren;
        raster_.Bewerkstaat().CelBewerken = -1;
    } else if (toets == vk::Insert && veld == kKostplaats) {
        omgeving_.ToonKeuzeLijst(Kiezer::KostenPlaatsen);
    }
    // The two-press delete belongs to the line the first press named; any other key
    // clears it.
    if (toets == vk::Delete && veld == 0)
        verwijderToets();
    else
        tweedeVerwijder_.reset();
    if (toets == vk::F1)
        help(veld);
    if (toets == vk::F2)
        raster_.Bewerkstaat().CelBewerken = 0;
    if (veld == 0 && (toets == vk::F10 || toets == vk::F3 || toets == '0')) {
        if (toets == vk::F10 && omgeving_.ZoekvakOpen()) {
            omgeving_.Mededeling("De F10-functie werkt hier niet.", Groen, Zwart, false);
            omgeving_.GeefRasterFocus();
            return;
        }
        omgeving_.OpenZoekvak(toets == vk::F3 ? "Zoek naar: " : "Naar regel: ",
            toets == '0' ? data::Trim(cel(kRegel)) : std::string());
        toets = 66;
    } else if (veld == kReken && (toets == vk::F9 || toets == vk::F10)) {
        lijstAanvrager_ = LijstAanvrager::Boeking;
        ToonListview3(toets, veld);
    }
}

void BoekingsEditor::help(int veld)
{
    if (veld >= 0 && veld <= kOmschrijving)
        omgeving_.Help(helponderwerp::Pagina(schermnaam::Balans1, std::to_string(veld)));
}

// Keys that move the cursor over the lines while no line is in progress.
void BoekingsEditor::navigatie(int toets)
{
    // A message that starts with these words stays while the cursor moves; others are cleared.
    // When the cursor is on the last row and that row already has a number, an entry row is added
    // below it, so that there is one to move to.
    if (omgeving_.Banner().rfind("De administraties", 0) != 0)
        omgeving_.VerwijderMededeling();
    const int rij = raster_.Rij();
    const std::string nummer = data::Trim(cel(kRegel));
    regel_.REGEL = nummer;
    if (raster_.Rijen() == rij + 1 && !nummer.empty())
        voegLegeRegelToe();
    omgeving_.ZetLabel(omgeving_.ZoekvakOpen() ? 2 : 1, "Regelnummer: " + nummer);
    if (data::Trim(cel(kBtwBedrag)) == "0")
        zetCel(kBtwBedrag, bedragTekst(Money()));
    (void)toets;
}

// Down opens the pick list of the field, or copies the date of the line above.
void BoekingsEditor::neerToets(int veld)
{
    const int rij = raster_.Rij();
    switch (veld) {
    case kReken:
        raster_.Bewerkstaat().CelBewerken = -1;
        if (omgeving_.ZoekvakOpen())
            break;
        if (isGetal(cel(kReken))) {
            std::string reken = data::Trim(cel(kReken));
            reken.erase(std::remove(reken.begin(), reken.end(), '#'), reken.end());
            lijstRekening_ = static_cast<int64_t>(data::LeesGetal(reken).value_or(0));
        }
        raster_.VerlaatCel();
        omgeving_.ToonKeuzeLijst(Kiezer::Grootboek);
        break;
    case kRelatie: {
        const auto rel = geheel(cel(kRelatie));
        if (!rel)
            return;
        relatie_ = *rel;
        // The order of the tests decides: an account of kind C, or a purchase journal, gives
        // creditors whatever else holds; then a sales journal gives debtors; only after that does
        // the account's own kind choose. In a sales journal an account of kind S therefore opens
        // the debtors.
        const std::string sub = opslag::RekeningSubAdmin(geheel(cel(kReken)).value_or(0));
        const auto lijst = sub == "C" || soort() == "I" ? std::optional(Kiezer::Crediteuren)
            : soort() == "V"                            ? std::optional(Kiezer::Debiteuren)
                                                        : RelatieKiezer(sub);
        if (lijst) {
            raster_.VerlaatCel();
            omgeving_.ToonKeuzeLijst(*lijst);
        }
        break;
    }
    case kDocument: {
        const auto rel = geheel(cel(kRelatie));
        if (data::Trim(cel(kRelatie)).empty())
            return;
        relatie_ = rel.value_or(0);
        raster_.ZetKolom(kDocument);
        allePosten_ = true;
        ToonOpenstaandePosten();
        break;
    }
    case kKostplaats:
        omgeving_.ToonKeuzeLijst(Kiezer::KostenPlaatsen);
        break;
    case kDatum:
        if (rij > 1) {
            zetCel(kDatum, cel(rij - 1, kDatum));
            raster_.BetreedCel();
        }
        break;
    default:
        break;
    }
}

// -------------------------------------------------- Enter in each field

bool BoekingsEditor::enter()
{
    // True means the field was accepted; on false Toets clears KolomWisselen and the cursor stays.
    // veldDocument gives no answer itself, so its outcome is read from KolomWisselen.
    switch (raster_.Kolom()) {
    case kRegel:
        begin();
        return true;
    case kReken:
        return veldRekening();
    case kNaam:
        BepaalVolgendVeld(vk::Enter);
        return true;
    case kRelatie:
        return veldRelatie();
    case kDocument:
        veldDocument();
        return raster_.Bewerkstaat().KolomWisselen != 0;
    case kKostplaats:
        return veldKostplaats();
    case kDatum:
        return veldDatum();
    case kBedrag:
        return veldBedrag();
    case kBtwCode:
        return veldBtwCode();
    case kBtwBedrag:
        veldBtwBedrag();
        return true;
    case kOmschrijving:
        return slaRegelOp();
    default:
        return false;
    }
}

// Enter in the line-number column opens the line.
void BoekingsEditor::begin()
{
    raster_.Bewerkstaat().KolomWisselen = 0;
    huidigeKolom() = 1;
    // The cells are copied before VulNieuweRegelIn gets to them, so that terug can put the old
    // texts back and slaRegelOp can hand them to the totals update. An empty line number makes the
    // mode Invoeren for the steps below; after them the line counts as being changed.
    for (int k = 0; k < kAantalKolommen; ++k)
        bewaard_[static_cast<size_t>(k)] = cel(k);
    raster_.Bewerkstaat().Modus = data::Trim(cel(kRegel)).empty() ? lijsten::Bewerking::Invoeren : lijsten::Bewerking::Wijzigen;
    regel_.BTW_CODE = 0; // a line starts without the VAT code of the line before
    gekozenPostBedrag_ = Money();
    VulNieuweRegelIn();
    ToonDagboekSaldo(vk::Enter);
    BepaalVolgendVeld(vk::Enter);
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
}

bool BoekingsEditor::veldRekening()
{
    // The steps depend on their order. The account must fit the journal before anything is taken
    // over, and a VAT account then leaves by its own short way. The cell is read again after
    // NeemRekeningOver, and the tests on the counter-account and the name go by that text. A text
    // that is no number is emptied and refused; an empty cell opens the ledger list.
    std::string reken = data::Trim(cel(kReken));
    if (!reken.empty() && isGetal(reken)) {
        if (!PastdezeRekeninginditDagboek(geheel(reken).value_or(0), tweedeEnter_)) {
            huidigeKolom() = 0;
            raster_.Bewerkstaat().KolomWisselen = 0;
            return false;
        }
        huidigeKolom() = 1;
        raster_.Bewerkstaat().KolomWisselen = -1;
    } else if (!reken.empty()) {
        zetCel(kReken, "");
        return false;
    }
    regel_.REKEN = reken;
    if (IsheteenBTWRekening()) {
        BepaalVolgendVeld(vk::Enter);
        return true;
    }
    NeemRekeningOver();
    reken = data::Trim(cel(kReken));
    regel_.REKEN = reken;
    if (reken.empty()) {
        raster_.Bewerkstaat().KolomWisselen = 0;
        omgeving_.ToonKeuzeLijst(Kiezer::Grootboek);
        return false;
    }
    if (IsTegenRekeningVanDagboek())
        return false;
    if (!ZetRekeningNaam())
        return false;
    BepaalBoekingSubAdmin();
    BepaalTegenRekening();
    BepaalVolgendVeld(vk::Enter);
    if (reken == "1999") {
        // One account 1999, and only in the opening balance.
        module1ext::Rekening1999Invoer in { module1ext::Rekening1999Vanuit::Boekingsregel, soort(), reken,
            std::vector<std::string>(bewaard_.begin(), bewaard_.end()), reken };
        int16_t goed = -1;
        if (module1ext::ControleerRekening1999(in, goed, raster_.Bewerkstaat()) != 0)
            return false;
    }
    if (!omgeving_.LijstZichtbaar(kLijstSaldo))
        ToonRekeningSaldo(geheel(reken).value_or(0));
    allePosten_ = false;
    return true;
}

bool BoekingsEditor::veldRelatie()
{
    // The kind in relatieSoort_ steers this field: C, D and S demand a relation that exists, and
    // an empty kind falls back on the kind of the journal. False leaves the cursor here, either
    // because a list was opened to choose from or because the number is unknown.
    HaalLaatsteRelatieNummer();
    BepaalTegenRekening();
    allePosten_ = true;
    const std::string sub = relatieSoort_;
    const std::string k = soort();
    const int64_t reken = geheel(regel_.REKEN).value_or(0);
    const int64_t tegen = dagboekRekening();
    // Any kind but a debtor's or a creditor's picks from the other relations.
    auto lijstVoor
        = [](const std::string& s) { return RelatieKiezer(s).value_or(Kiezer::SubAdministraties); };
    // No relation on the control account that is the counter-account of the sales or
    // purchase journal: its relation list.
    if (relatie_ == 0) {
        const int64_t verkoop = opslag::TegenrekeningVanDagboekSoort("V");
        const int64_t inkoop = opslag::TegenrekeningVanDagboekSoort("I");
        if (reken != 0 && (reken == verkoop || reken == inkoop) && (sub == "C" || sub == "D")) {
            huidigeKolom() = 3;
            raster_.Bewerkstaat().KolomWisselen = 0;
            omgeving_.ToonKeuzeLijst(lijstVoor(sub));
            raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
            return false;
        }
    }
    // The typed number is read before the advance and judged after it, so that the tests below
    // work on what the user entered, whatever the advance does to the cursor.
    const std::string tekst = data::Trim(cel(kRelatie));
    const auto nummer = geheel(tekst);
    if (!BepaalVolgendVeld(vk::Enter)) {
        raster_.Bewerkstaat().KolomWisselen = 0; // the advance opened a relation list
        return false;
    }
    // In a purchase journal without standard account (N), with a balance of 0 and a line on
    // another account than the journal's own, an empty kind counts as creditor and the creditors
    // list opens. Once the balance is no longer 0, the same line passes without a relation.
    if (!nummer || *nummer == 0) {
        // No relation on a control account, or on a first line of a sales or purchase
        // journal without standard account: the relation list.
        const bool crediteur = sub == "C"
            || (StandaardRekening == "N" && sub.empty() && k == "I" && tegen != 0 && reken != tegen
                && dagboekSaldo_.isZero());
        const bool debiteur = sub == "D"
            || (StandaardRekening == "N" && sub.empty() && k == "V" && tegen != 0 && reken != tegen
                && dagboekSaldo_.isZero());
        if (crediteur || debiteur || sub == "S") {
            raster_.Bewerkstaat().CelBewerken = 0;
            raster_.Bewerkstaat().KolomWisselen = 0;
            omgeving_.ToonKeuzeLijst(lijstVoor(crediteur ? "C" : debiteur ? "D" : "S"));
            return false;
        }
        ToonRelatieGegevens(0);
        return true;
    }
    const bool crediteur = sub == "C"
        || (StandaardRekening == "J" && sub.empty() && k == "I" && tegen != 0 && reken != tegen
            && dagboekSaldo_.isZero());
    const bool debiteur = sub == "D"
        || (StandaardRekening == "J" && sub.empty() && k == "V" && tegen != 0 && reken != tegen
            && dagboekSaldo_.isZero());
    const char* relatieSoort = crediteur ? "C" : debiteur ? "D" : sub == "S" ? "S" : nullptr;
    if (relatieSoort) {
        // The sign is left out of the lookup: -125 is checked as relation 125, while relatie_
        // keeps -125.
        if (!opslag::RelatieBestaat(relatieSoort, std::llabs(*nummer))) {
            zijSprong_ = 0;
            WeigerOnbekendNummer("Relatie", std::llabs(*nummer), kRelatie);
            return false;
        }
        relatie_ = *nummer;
        zijSprong_ = 1;
        raster_.Bewerkstaat().KolomWisselen = -1;
    }
    ToonRelatieGegevens(relatie_);
    return true;
}

void BoekingsEditor::veldDocument()
{
    ControleerFactuurNummerRelatie();
    if (!geheel(cel(kDocument)))
        zetCel(kDocument, "0");
    // KolomWisselen tells at this point whether the cursor may go on. BepaalVolgendVeld works with
    // the same edit state, so the answer is kept over that call and put back for enter to read.
    const int16_t magVerder = raster_.Bewerkstaat().KolomWisselen;
    BepaalVolgendVeld(vk::Enter);
    raster_.Bewerkstaat().KolomWisselen = magVerder;
    ToonFactuurSaldo();
    raster_.Bewerkstaat().KeuzeKolom = kBtwCode;
    regel_.FAKTUUR = data::Trim(cel(kDocument));
}

bool BoekingsEditor::veldKostplaats()
{
    // Empty means 0, no cost centre, and passes without a lookup. A text or a negative number is
    // refused without a message; an unknown number is refused with one.
    const std::string tekst = data::Trim(cel(kKostplaats));
    const auto code = geheel(tekst.empty() ? "0" : tekst);
    if (!code || *code < 0)
        return false;
    if (*code != 0 && !opslag::KostenPlaatsBestaat(*code)) {
        WeigerOnbekendNummer("Kostenplaats", *code, kKostplaats);
        return false;
    }
    regel_.KOSTPLAATS = *code;
    BepaalVolgendVeld(vk::Enter);
    omgeving_.VerwijderMededeling();
    return true;
}

bool BoekingsEditor::veldDatum()
{
    // VulDatumAan works on the cell first and the date is read afterwards, so the period test and
    // regel_ see the same text. PERIODE is set only for an accepted date, and slaRegelOp later
    // hands it on with the line.
    VulDatumAan();
    const std::string datum = data::Trim(cel(kDatum));
    regel_.DATUM = datum;
    int kolom = kDatum;
    if (!boekhouding::ValtDatuminBoekingsperiode(raster_.Bewerkstaat(), kolom, datum, tweedeEnter_)) {
        // The cursor back on the date.
        raster_.ZetKolom(kDatum);
        huidigeKolom() = 5;
        raster_.Bewerkstaat().KolomWisselen = 0;
        return false;
    }
    regel_.PERIODE = boekhouding::PeriodeInBoekjaar(datum, soort());
    raster_.Bewerkstaat().KolomWisselen = -1;
    BepaalVolgendVeld(vk::Enter);
    return true;
}

bool BoekingsEditor::IsBedragTeGroot()
{
    // The limit itself passes on both sides: 10,000,000,000.00 is accepted and one cent more is
    // refused. A text that is no amount counts as 0 here.
    const Money bedrag = bedragOfNul(cel(kBedrag));
    const Money grens = Money::fromCents(1'000'000'000'000); // 10,000,000,000.00
    if (bedrag < -grens || grens < bedrag) {
        omgeving_.Mededeling(
            "Het bedrag dat u heeft ingevoerd is te groot voor het grootboek. ", Groen, Zwart, false);
        raster_.Bewerkstaat().CelBewerken = -1;
        return true;
    }
    omgeving_.VerwijderMededeling();
    return false;
}

bool BoekingsEditor::veldBedrag()
{
    // A text that is no amount becomes 0 instead of being refused. An amount of 0 sets the VAT
    // code in the grid to 0 as well. regel_ loses its code at the end of this field and gets it
    // again in veldBtwCode.
    if (!leesBedrag(cel(kBedrag)))
        zetCel(kBedrag, bedragTekst(Money()));
    if (IsBedragTeGroot()) {
        raster_.Bewerkstaat().KolomWisselen = 0;
        return false;
    }
    const Money bedrag = bedragOfNul(cel(kBedrag));
    regel_.BEDRAG = bedrag;
    zetCel(kBedrag, bedragTekst(bedrag));
    if (bedrag.isZero())
        zetCel(kBtwCode, "0");
    ToonDagboekSaldo(vk::Enter);
    raster_.Bewerkstaat().KolomWisselen = -1;
    BepaalVolgendVeld(vk::Enter);
    regel_.BTW_CODE = 0;
    return true;
}

bool BoekingsEditor::veldBtwCode()
{
    std::string tekst = data::Trim(cel(kBtwCode));
    if (!tekst.empty() && !geheel(tekst))
        return false;
    if (tekst.empty()) {
        tekst = "0";
        zetCel(kBtwCode, tekst);
    }
    if (data::Trim(bewaard_[kBtwCode]).empty())
        bewaard_[kBtwCode] = "0";
    const int64_t code = *geheel(tekst);
    regel_.BTW_CODE = code;
    ControleerBTWCode(code);
    raster_.ZetVoorkleur(raster_.Rij(), kBtwCode, TekstKleur(code == 0));
    raster_.Bewerkstaat().KolomWisselen = -1;
    BepaalVolgendVeld(vk::Enter);
    return true;
}

void BoekingsEditor::veldBtwBedrag()
{
    if (!leesBedrag(cel(kBtwBedrag)))
        zetCel(kBtwBedrag, bedragTekst(Money()));
    if (regel_.BTW_CODE != 0)
        regel_.BTW_CODE = geheel(cel(kBtwCode)).value_or(0);
    regel_.BTW_BEDRAG = bedragOfNul(cel(kBtwBedrag));
    const std::string sub = relatieSoort_;
    // The name fills an empty description only; text that is already there stays. The second
    // attempt, after the advance, is for lines without an account kind, where the journal tells
    // whether the number is a creditor or a debtor.
    if (data::Trim(cel(kOmschrijving)).empty() && relatie_ != 0)
        if (const std::string naam = relatieNaam(sub, relatie_); !naam.empty())
            zetCel(kOmschrijving, naam);
    raster_.ZetVoorkleur(raster_.Rij(), kBtwCode, TekstKleur(data::Trim(cel(kBtwCode)) == "0"));
    raster_.Bewerkstaat().KolomWisselen = -1;
    BepaalVolgendVeld(vk::Enter);
    // An ordinary line of a purchase or sales journal takes the relation's name.
    if (inkoopOfVerkoop() && sub.empty() && data::Trim(cel(kOmschrijving)).empty())
        if (const auto rel = geheel(cel(kRelatie)))
            if (const std::string naam = relatieNaam(soort() == "I" ? "C" : "D", *rel); !naam.empty())
                zetCel(kOmschrijving, naam);
}

// -------------------------------------------------- storing

bool BoekingsEditor::slaRegelOp()
{
    omgeving_.VerwijderMededeling();
    const int rij = raster_.Rij();
    const auto regelNr = geheel(cel(kRegel));
    if (regelNr) {
        // A line of a closed period stays as it is.
        int celGoed = -1;
        // Only a line that is already in the file is tested; a new line has no number yet and goes
        // straight on to storing.
        if (boekhouding::IsBoekingEchtDicht(raster_.Bewerkstaat(), std::to_string(*regelNr), regel_.FAKTUUR,
                data::IsoDatum(cel(kDatum)).value_or(""), celGoed, soort())) {
            raster_.Bewerkstaat().KolomWisselen = 0;
            return false;
        }
    }
    const int laatste = raster_.Rijen() - 1;
    int64_t label = 0;
    for (int lijst : { kLijstPosten, kLijstRekeningBoekingen, kLijstRelatie, kLijstGekozenPost, kLijstSaldo })
        omgeving_.VerbergLijst(lijst);
    gekozenPostBedrag_ = Money();
    boekhouding::Boekstand stand;
    try {
        // The state before the change is taken ahead of the transaction. BerekenDagboeksaldoNa and
        // AantalBoekingsregelsNa derive the new figures from it, the balance together with the old
        // and new state of the line.
        stand = boekhouding::NeemBoekstand();
        db::Transaction tx(con());
        // The line as stored before and after: the ledger totals and the journal balance
        // move by the difference.
        std::optional<boekhouding::GeboekteRegel> oud;
        int64_t opgeslagen = 0;
        if (regelNr) {
            // Must be read before slaOp writes, or the old amounts are gone and the totals cannot
            // be moved by the difference.
            oud = boekhouding::LeesGeboekteRegel(*regelNr);
            // In a journal of kind F an existing line is not written here, only read from the grid
            // into regel_. The stored line is then the same before and after, so the totals get no
            // difference from it.
            if (soort() != "F")
                slaOp(rij, *regelNr, false);
            else {
                regel_ = LeesRegelUitGrid(rij, *regelNr, regel_.PERIODE);
                relatie_ = regel_.RELAT;
            }
            label = *regelNr;
            opgeslagen = *regelNr;
        } else {
            // The number of the new line: one after the row above inside the grid, else
            // after the highest line of the booking file.
            int64_t n = 0;
            if (rij > 1 && rij <= raster_.Rijen() - 2)
                n = geheel(cel(rij - 1, kRegel)).value_or(0) + 1;
            else if (rij == 1 && raster_.Rijen() > 3) {
                // Above the journal's first line: that line's number when the line before
                // it exists in some journal, else 1.
                const int64_t x = geheel(cel(2, kRegel)).value_or(1) - 1;
                n = opslag::RegelBestaat(x) ? x + 1 : 1;
            } else
                n = opslag::HoogsteRegel() + 1;
            slaOp(rij, n, true);
            label = n + 1;
            opgeslagen = n;
            zetCel(kRegel, std::to_string(n));
            // The rows below show their raised numbers.
            for (int r = rij + 1; r < laatste; ++r)
                if (const auto m = geheel(cel(r, kRegel)))
                    raster_.ZetCel(r, kRegel, std::to_string(*m + 1));
        }
        // The totals of the accounts the line touches, and the journal balance.
        const auto nieuw = boekhouding::LeesGeboekteRegel(opgeslagen);
        // A refusal by the totals is turned into the same exception a database error gives, so
        // that tx is left without a commit and the line does not stand without its totals.
        if (!boekhouding::PasGrootBoekRekeningenaan(bewaard_, oud, nieuw))
            throw db::DbError(0, "grootboektotalen");
        neemSaldoOver(boekhouding::BerekenDagboeksaldoNa(stand, dagboek(), boekjaar(), oud, nieuw));
        // Nothing is confirmed before the commit: BevestigDagboeksaldo and the renumbering in
        // venster_ are skipped when an earlier step throws. The balance taken over just above is
        // then computed afresh in the catch.
        tx.commit();
        boekhouding::BevestigDagboeksaldo();
        // The rows the grid has not read yet follow from the file with their new numbers.
        if (!regelNr && venster_)
            venster_->Ingevoegd(opgeslagen);
    } catch (const db::DbError&) {
        // Nothing of the line stands: the grid shows it as it was typed.
        if (!regelNr) {
            zetCel(kRegel, "");
            for (int r = rij + 1; r < laatste; ++r)
                if (const auto m = geheel(cel(r, kRegel)))
                    raster_.ZetCel(r, kRegel, std::to_string(*m - 1));
        }
        berekenSaldo();
        omgeving_.Mededeling("De boekingsregel kon niet worden opgeslagen.", Rood, Wit, false);
        raster_.Bewerkstaat().KolomWisselen = 0;
        return false;
    }
    toonSaldoLabel();
    VerbergNulBedragen(rij);
    omgeving_.ZetRegelTelling(boekhouding::AantalBoekingsregelsNa(stand, regelNr ? 0 : 1));
    omgeving_.ZetLabel(1, "Regelnummer: " + std::to_string(label));
    // The line is finished: step 0 lets the movement keys work over the lines again, and the
    // relation's kind must not carry over to the next line.
    invoerStap() = 0;
    zijSprong_ = 1;
    relatieSoort_.clear();
    if (!regelNr)
        regel_.BTW_CODE = 0;
    if (!data::Trim(cel(raster_.Rijen() - 1, kRegel)).empty())
        voegLegeRegelToe();
    return true;
}

// The line of the grid row as a value to the booking file; what the file made of it is
// the line in hand afterwards.
OpgeslagenRegel BoekingsEditor::slaOp(int rij, int64_t regel, bool nieuw)
{
    const BoekingsregelRecord b = LeesRegelUitGrid(rij, regel, regel_.PERIODE);
    Boekingsdagboek dagboek = dagboek_;
    dagboek.standaardRekening = StandaardRekening == "J";
    mutatieboeken mb;
    const OpgeslagenRegel uit = nieuw ? mb.InSertMutatieBoeken(b, dagboek)
                                      : mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur(b, dagboek);
    regel_ = uit.regel;
    tegenRekening_ = uit.tegenRekening;
    relatie_ = uit.regel.RELAT;
    return uit;
}

// -------------------------------------------------- backing out

bool BoekingsEditor::terug(int toets)
{
    if (toets == vk::Up && raster_.Kolom() == kReken)
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    if (omgeving_.ZoekvakOpen()) {
        // Back from the search result to the journal, on the line the cursor is on.
        const auto n = geheel(cel(kRegel));
        // The number is read before the grid is rebuilt, because ToonDagboekRegels puts the cursor
        // on the entry row; GaNaarRegel then brings it back to that line. Without a number there
        // is no line to return to, and the search box gets the focus.
        if (!n) {
            omgeving_.GeefZoekvakFocus();
            return false;
        }
        if (omgeving_.Banner() == "De F10-functie werkt hier niet.")
            omgeving_.VerwijderMededeling();
        omgeving_.SluitZoekvak();
        omgeving_.ZoekLayout(false);
        ToonDagboekRegels();
        GaNaarRegel(*n);
        omgeving_.ZetLabel(2, "");
        omgeving_.VerbergLijst(kLijstSaldo);
        raster_.ZetBovensteRij(raster_.Rij());
        omgeving_.GeefRasterFocus();
        return false;
    }
    const int veld = static_cast<int>(invoerStap());
    auto herstel = [&](std::initializer_list<int> kolommen) {
        for (int k : kolommen)
            zetCel(k, bewaard_[static_cast<size_t>(k)]);
    };
    const bool nieuw = data::Trim(cel(kRegel)).empty();
    // Account, relation and document number put their cells back before BepaalVolgendVeld runs.
    // The fields after them step back first and restore afterwards, because the VAT amount still
    // corrects the step that was chosen. In each case the answer is true, and Toets goes on with
    // the key.
    switch (veld) {
    case kReken:
        toonSaldoLabel();
        omgeving_.ZetLabel(2, "");
        omgeving_.VerbergLijst(kLijstSaldo);
        herstel({ kReken, kNaam });
        if (nieuw) {
            zetCel(kRelatie, "");
            zetCel(kBedrag, "");
        }
        BepaalVolgendVeld(toets);
        return true;
    case kNaam:
        invoerStap() = 1;
        zijSprong_ = 1;
        return true;
    case kRelatie:
        herstel({ kDocument, kRelatie, kNaam });
        omgeving_.VerbergLijst(kLijstRelatie);
        omgeving_.VerbergLijst(kLijstPosten);
        gekozenPostBedrag_ = Money();
        BepaalVolgendVeld(toets);
        return true;
    case kDocument:
        herstel({ kDocument });
        if (data::Trim(cel(kRelatie)).empty())
            zetCel(kRelatie, "0");
        // With a relation filled in, only its lists go away. Relation 0 means that field was
        // passed without a choice, so the relation and the name are put back too, and on a new
        // line the relation cell is emptied.
        if (data::Trim(cel(kRelatie)) != "0") {
            omgeving_.VerbergLijst(kLijstGekozenPost);
            omgeving_.VerbergLijst(kLijstPosten);
        } else {
            herstel({ kDocument, kRelatie, kNaam });
            if (nieuw) {
                bewaard_[kDocument].clear();
                bewaard_[kNaam].clear();
                zetCel(kRelatie, "");
            }
        }
        allePosten_ = false;
        BepaalVolgendVeld(toets);
        return true;
    default:
        break;
    }
    // The fields after the document number take the back step first.
    BepaalVolgendVeld(toets);
    switch (veld) {
    case kKostplaats:
        herstel({ kKostplaats });
        omgeving_.VerwijderMededeling();
        break;
    case kDatum:
        herstel({ kDatum });
        break;
    case kBedrag:
        herstel({ kBedrag });
        ToonDagboekSaldo(vk::Escape);
        break;
    case kBtwCode:
        herstel({ kBtwCode, kBtwBedrag });
        if (data::Trim(cel(kBtwCode)).empty() || data::Trim(cel(kBtwCode)) == "0")
            zetCel(kBtwCode, "0");
        ToonDagboekSaldo(vk::Escape);
        omgeving_.VerwijderMededeling();
        break;
    case kBtwBedrag:
        herstel({ kBtwBedrag, kBtwCode });
        if (data::Trim(cel(kBtwBedrag)).empty()) {
            invoerStap() = kBtwCode;
        } else if (isBtwRekening(cel(kReken))) {
            // Back from the VAT amount of a VAT account: the amount is the VAT amount.
            zetCel(kBtwBedrag, cel(kBedrag));
            const auto btwCode = opslag::BtwCodeVanRekening(geheel(cel(kReken)).value_or(0));
            zetCel(kBtwCode, btwCode ? std::to_string(*btwCode) : std::string());
            invoerStap() = kBedrag;
        } else {
            invoerStap() = kBtwCode;
        }
        break;
    case kOmschrijving:
        if ((invoerStap() == kBedrag || invoerStap() == kBtwBedrag) && nieuw)
            bewaard_[10] = bewaard_[9] = bewaard_[8] = "";
        ToonDagboekSaldo(vk::Escape);
        break;
    default:
        break;
    }
    return true;
}

// -------------------------------------------------- deleting and closing

bool BoekingsEditor::VerwijderBoekingsRegel()
{
    const int rij = raster_.Rij();
    const auto regel = geheel(cel(kRegel));
    if (!regel)
        return false;
    boekhouding::Boekstand stand;
    try {
        stand = boekhouding::NeemBoekstand();
        // The line has to be read before it goes, since the totals must give up its amounts. When
        // it is no longer in the file, the method stops with false and nothing is changed.
        db::Transaction tx(con());
        // The ledger totals and the journal balance lose what the deleted line put on them.
        const auto oud = boekhouding::LeesGeboekteRegel(*regel);
        if (!oud)
            return false;
        // The cells are copied while the row is still there; the totals update gets them beside
        // the stored line, with no new line after it.
        std::array<std::string, 13> regel13 {};
        for (int k = 0; k < kAantalKolommen; ++k)
            regel13[static_cast<size_t>(k)] = cel(k);
        mutatieboeken().VerwijderBoekingsRegel(*regel);
        if (!boekhouding::PasGrootBoekRekeningenaan(regel13, oud, std::nullopt))
            throw db::DbError(0, "grootboektotalen");
        neemSaldoOver(boekhouding::BerekenDagboeksaldoNa(stand, dagboek(), boekjaar(), oud, std::nullopt));
        tx.commit();
        boekhouding::BevestigDagboeksaldo();
    } catch (const db::DbError&) {
        berekenSaldo();
        omgeving_.Mededeling("De boekingsregel kon niet worden verwijderd.", Rood, Wit, false);
        return false;
    }
    raster_.VerwijderRij(rij);
    const int laatste = raster_.Rijen() - 1;
    for (int r = rij; r < laatste; ++r)
        if (const auto m = geheel(cel(r, kRegel)))
            raster_.ZetCel(r, kRegel, std::to_string(*m - 1));
    // The rows the grid has not read yet follow from the file with their new numbers.
    if (venster_)
        venster_->Verwijderd(*regel);
    omgeving_.ZetRegelTelling(boekhouding::AantalBoekingsregelsNa(stand, -1));
    regel_.REGEL.clear();
    toonSaldoLabel();
    raster_.BetreedCel();
    return true;
}

void BoekingsEditor::verwijderToets()
{
    // The first press checks the line and remembers its number; the second deletes it only when it
    // is still the same line. Every way out that does not ask for that second press clears the
    // number.
    const int rij = raster_.Rij();
    const std::string nummer = data::Trim(cel(kRegel));
    if (nummer.empty()) {
        tweedeVerwijder_.reset();
        // An empty row below the first goes from the grid.
        if (rij > 1) {
            raster_.VerwijderRij(rij);
            raster_.ZetRij(std::min(rij, raster_.Rijen() - 1));
        }
        raster_.BetreedCel();
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
        return;
    }
    regel_.REGEL = nummer;
    const auto regel = data::LeesGeheel(nummer);
    if (data::Trim(cel(kBtwBedrag)).empty())
        zetCel(kBtwBedrag, "0");
    const auto artikel = regel ? opslag::ArtikelNummerVanRegel(*regel) : std::nullopt;
    if (!artikel) {
        tweedeVerwijder_.reset();
        return;
    }
    if (tweedeVerwijder_ == *regel) {
        tweedeVerwijder_.reset();
        VerwijderBoekingsRegel();
        return;
    }
    // Only a line whose amount was made 0 first may go: its amount plus its VAT amount to
    // the whole unit (halves to even); an imported bank line by its amount alone.
    const bool bank = *artikel == -2;
    // An amount of 12.10 with VAT of -11.80 leaves 0.30, which rounds to 0 and passes; a sum of
    // 0.60 rounds to 1 and is refused. For an imported bank line an amount of 0.01 is already
    // refused.
    const Money bedrag = bedragOfNul(cel(kBedrag));
    const Money btw = bedragOfNul(cel(kBtwBedrag));
    const bool nul = bank ? bedrag.isZero() : std::nearbyint((bedrag + btw).toDouble()) == 0;
    if (!nul) {
        tweedeVerwijder_.reset();
        omgeving_.Mededeling(
            "Wanneer u een boekingsregel wilt verwijderen, dan moet u eerst het bedrag 0 maken.", Groen,
            Zwart, false);
        return;
    }
    tweedeVerwijder_ = *regel;
    omgeving_.Mededeling(bank ? "Druk nogmaals om deze geimporteerde bankboeking definitief te verwijderen."
                              : "Druk nogmaals om deze boeking definitief te verwijderen.",
        Groen, Zwart, false);
}

bool BoekingsEditor::ProbeerAfsluiten()
{
    // Closing is allowed with a balance of 0 in cents, or in a journal of kind N with its own
    // account when that account's total equals the balance. Then the pick lists must close one by
    // one; the first that refuses stops the closing, and MagOntladen has the last word.
    berekenSaldo();
    toonSaldoLabel();
    // The first close of the opening balance gives the ordinary accounts their amounts
    // of last year: the sum of each account's relation-less opening lines.
    if (soort() == "B")
        opslag::ZetVorigJaarUitBeginbalans();
    const int64_t tegen = dagboekRekening();
    Money totaal;
    if (tegen != 0)
        totaal = opslag::RekeningTotaal(tegen);
    if (IsNulInCenten(dagboekSaldo_.toDouble())
        || (soort() == "N" && tegen != 0 && totaal == dagboekSaldo_)) {
        // A pick list that stays keeps the booking screen too.
        for (const char* lijst : { schermnaam::Debiteuren, schermnaam::Crediteuren,
                 schermnaam::SubAdministraties, schermnaam::Grootboeken })
            if (!omgeving_.SluitScherm(lijst))
                return false;
        return MagOntladen();
    }
    omgeving_.Mededeling(kSaldoNietNul, Rood, Wit, false);
    raster_.ZetKolom(0);
    return false;
}

bool BoekingsEditor::WeigertOntladen()
{
    // The banner itself serves as memory: as long as the refusal is on screen, leaving is refused
    // again without a new test. The comparison needs the exact text, so both places use the same
    // constant.
    if (omgeving_.Banner() == kSaldoNietNul)
        return true;
    // An open difference blocks only a journal without its own account and a purchase or sales
    // journal; the others may be left with it.
    const bool open = !IsNulInCenten(verschil_.toDouble());
    if (open && (dagboekRekening() == 0 || inkoopOfVerkoop())) {
        omgeving_.Mededeling(kSaldoNietNul, Rood, Wit, false);
        return true;
    }
    return false;
}

bool BoekingsEditor::MagOntladen()
{
    if (WeigertOntladen())
        return false;
    // Cleared once leaving is allowed, so that a following check does not refuse over a difference
    // that was already judged.
    verschil_ = Money();
    invoerStap() = 0;
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    return true;
}

} // namespace tkr::boeking
