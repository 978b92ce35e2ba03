/*
 * Shows the ledger accounts in a single grid screen whose menu command decides its role: upkeep,
 * settings, picker for the booking screen, overview of entries, or printing. Keys, focus and
 * closing are passed to a GrootboekLijst, which acts back on the screen through the nested
 * Omgeving, so decisions sit in the one and widgets in the other. ZetRol must come before Laad,
 * because the layout, the grid columns and the rows read depend on the role. The cursor column is
 * kept both in the grid and in the shared Bewerkstaat(), and the two are set together. The prints
 * work from the rows in the grid plus the booking lines read from the database.
 */
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/GrootboekLijst.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/Rekeningafdrukken.h"
#include "bookkeeping/accounts/Rollen.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/accounts/screens/StamSchermen.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "schermnamen/Grootboek.h"
#include "shell/checks/Boekjaar.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/ZoekVak.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <climits>
#include <string_view>

namespace tkr::grootboek {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The order is a contract: VulRekeningen pushes its cells in this sequence, and VulCombo1,
// NeemGroepOver and RekeningSoort address the columns by index (2 kind, 3 group, 6 "Rel"). Moving
// a column means changing those too.
constexpr lijsten::Kolom kGrootboekKolommen[8]
    = { { "Reken", 670, Uitlijning::Rechts, 5 }, { "Omschrijving", 3250, Uitlijning::Links, 30 },
          { "Soort", 750, Uitlijning::Links, 1 }, { "Groep", 800, Uitlijning::Rechts, 2 },
          { "Totaal", 1500, Uitlijning::Rechts, 12 }, { "Vorig jaar", 1500, Uitlijning::Rechts, 12 },
          { "Rel", 600, Uitlijning::Links, 1 }, { "ID", 1, Uitlijning::Links, 0 } };

// The account settings: previous-year figure, VAT account and sign.
constexpr lijsten::Kolom kInstellingKolommen[8]
    = { { "Reken", 670, Uitlijning::Rechts, 5 }, { "Omschrijving", 3250, Uitlijning::Links, 30 },
          { "Totaal", 1525, Uitlijning::Rechts, 12 }, { "Vorig jaar", 1525, Uitlijning::Rechts, 12 },
          { "BTWRek", 1250, Uitlijning::Rechts, 4 }, { "+/-", 840, Uitlijning::Links, 1 },
          { "Rel", 3, Uitlijning::Links, 1 }, { "ID", 1, Uitlijning::Links, 0 } };

// The grid and the button row; the role places the buttons under the grid.
constexpr int kRasterHoogte = 2195;
// The same places as in kGrootboekBesturingen below, kept as arrays because PasSchermAanMenuknop
// lays the buttons out again for each role. The last button is narrower so that the row ends flush
// with the grid: 8040 + 1335 = 9375.
constexpr int kKnopLinks[4] = { 3720, 5160, 6600, 8040 };
constexpr int kKnopBreedte[4] = { 1455, 1455, 1455, 1335 };

// The constructor finds "Label3" and "Text3" by these names, so renaming one here leaves its
// pointer null there.
constexpr ui::Besturing kGrootboekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9375, kRasterHoogte },
    { Soort::Knop, "Command1", 0, 3720, kRasterHoogte, 1455, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 5160, kRasterHoogte, 1455, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 6600, kRasterHoogte, 1455, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 8040, kRasterHoogte, 1335, 255, "&Wijzigen" },
    { Soort::Label, "Label3", -1, 0, kRasterHoogte, 3600, 255, "<F3>=Zoek naar" },
    { Soort::Tekstvak, "Text3", -1, 1700, kRasterHoogte, 1800, 285, "", false },
};

// This height, 2195 + 360 = 2555, holds for buttons directly under the grid; PasSchermAanMenuknop
// sets the size again once the role is known.
constexpr ui::SchermOntwerp kGrootboekOntwerp { schermnaam::Grootboeken, "Grootboekrekeningen", 9530,
    kRasterHoogte + 360, kGrootboekBesturingen, true };

const char* const kOnvolledig = "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";

// Only the first character of the setting counts, and an empty setting gives a comma, so amounts
// can be formatted whatever it holds.
char decimaalTeken()
{
    return DecimaalTeken.empty() ? ',' : DecimaalTeken[0];
}

std::string bedragTekst(Money m)
{
    return m.toDisplay(decimaalTeken());
}

void fout(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

// The call fills the shared administration record, from which the four fields are then copied, so
// it has to come first. A db::DbError is not caught here; the callers choose whether to go on
// without the company data.
Bedrijf leesBedrijf()
{
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    return { Staat().AdministratieKenmerken.BEDRIJF, Staat().AdministratieKenmerken.ADRES,
        Staat().AdministratieKenmerken.POSTCODE, Staat().AdministratieKenmerken.WOONPLAATS };
}

std::string nuTijd()
{
    return QTime::currentTime().toString("HH:mm:ss").toStdString();
}

using lijsten::Bewerking;

} // namespace

// The ledger list's banner, buttons and screens in the running program.
class frmGrootboekenNew::Omgeving : public GrootboekOmgeving {
public:
    // Keeps a reference to the screen, which owns this object through omgeving_ and so outlives
    // it.
    explicit Omgeving(frmGrootboekenNew& s)
        : s_(s)
    {
    }
    void Groen(const std::string& tekst, int beep) override { lijsten::Groen(tekst, beep); }
    void WisBanner() override { lijsten::WisBanner(); }
    void Fout(const std::string& tekst) override { fout(tekst); }
    lijsten::Verwijdering VerwijderTweeStaps(const std::string& sleutel,
        const std::optional<std::string>& waarom, const std::string& vraag,
        const std::function<void()>& verwijder) override
    {
        return s_.VerwijderTweeStaps(sleutel, waarom, vraag, verwijder);
    }
    void TrekVerwijderingIn() override { s_.TrekVerwijderingIn(); }
    // Takes the same route as Enter on the button itself, so a press from the logic and one from
    // the user are handled alike.
    void DrukKnop(int knop) override { s_.Command1_KeyDown(knop, vk::Enter); }
    std::string KnopTekst(int knop) const override { return s_.Knop(knop)->text().toStdString(); }
    void ZetKnopAan(int knop, bool aan) override { s_.Knop(knop)->setEnabled(aan); }
    // The base class is named on purpose: the screen's own sluitScherm goes to logica_->Sluit(),
    // so a plain virtual call from here would lead straight back into the logic.
    bool sluit() override { return s_.LijstScherm::sluitScherm(); }
    void Ontlaad() override { s_.Unload(); }
    void ToonOverzicht(schermnaam::Deur<schermnaam::RekeningKeuze> scherm,
        const schermnaam::RekeningKeuze& rekening) override
    {
        // Tested before the list is hidden; otherwise a missing overview screen would leave the
        // user with neither window.
        if (!menu::DeurBestaat(scherm))
            return;
        // Hidden, not closed: the list keeps its rows, and showEvent puts the cursor back on the
        // account when it comes into sight again.
        module1ext::SchermVenster(&s_)->hide();
        menu::ToonScherm(scherm, menu::Opening { .opdracht = s_.Opdracht() }, rekening);
    }
    void DrukSchemaAf() override { s_.DrukRekeningSchemaAf(); }
    void MutatiesAlsTekst() override { s_.MaakMutatieOverzichtTekst(); }
    void MutatiesAlsSpreadsheet() override { s_.MaakMutatieOverzichtCsv(); }

private:
    frmGrootboekenNew& s_;
};

// The order of construction matters. The logic takes a reference to the Omgeving, so that is made
// first, and ZetRol comes after both the logic and the search box widgets because it uses them.
// The rows are not read here but in Laad.
frmGrootboekenNew::frmGrootboekenNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kGrootboekOntwerp, 4, opening, parent)
{
    ZetRegels({ .kopieBewaard = 1,
        .getallen = SchermRegels::Getallen::KommaOp10,
        .keuzeLijstBreedte = { 167, 167, 167, 167, 0, 0, 40 },
        .typenZoektInKolom1 = true,
        .kopKlikZonderSorteren = true,
        .keuzeLijstKolomBreed = true,
        .laatsteRegelNietAfbreken = true });
    label3_ = findChild<QLabel*>("Label3");
    text3_ = findChild<QLineEdit*>("Text3");
    // The search box calls back into the screen: `zoek` refills the grid with the matches, and
    // `terug` returns the focus to the grid.
    zoekVak_ = new lijsten::ZoekVak(*label3_, *text3_,
        { .zoek = [this](const std::string& tekst) { ZoekNaar(tekst); },
            .terug =
                [this](bool) {
                    // Back in the grid on the number of the account found.
                    MSHFlexGrid1->setCol(0);
                    Bewerkstaat().HuidigeKolom = 0;
                    GridFocus();
                } });
    omgeving_ = std::make_unique<Omgeving>(*this);
    logica_ = std::make_unique<GrootboekLijst>(LijstRaster(), *omgeving_);
    // The role is passed as a function, not as a value, so the button table follows a later ZetRol
    // when the screen is reopened for another role.
    ZetKnopTabel<GrootboekRol>(logica_->KnopTabel(), [this] { return logica_->Rol(); });
    ZetRol(Opdracht());
    // The settings entry opens them with the cursor held in the previous-year column.
    if (opening.ook.rapportSoort)
        Bewerkstaat().FocusKolom = GrootboekLijst::KolomVanSoort(opening.ook.rapportSoort);
}

// Also called on a screen that has already been used, from showEvent. The layout comes last
// because it asks for the role that the two calls before it set.
void frmGrootboekenNew::ZetRol(const std::string& menuknop)
{
    ZetOpdracht(menuknop);
    logica_->ZetRol(menuknop);
    PasSchermAanMenuknop();
}

frmGrootboekenNew::~frmGrootboekenNew() = default;

// Lays out buttons, search label, title and size for the role. Since one screen can change role,
// it first puts the buttons back to visible, enabled and their standard captions, and each branch
// then changes only what differs. Without that reset a caption such as "&BTWReken" would stay
// behind after the settings role.
void frmGrootboekenNew::PasSchermAanMenuknop()
{
    int knopTop = kRasterHoogte;
    bool zoekvak = true;
    for (int i = 0; i < 4; ++i) {
        Knop(i)->setVisible(true);
        Knop(i)->setEnabled(true);
    }
    static const char* const captions[4] = { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" };
    for (int i = 0; i < 4; ++i)
        Knop(i)->setText(captions[i]);
    int links[4] = { kKnopLinks[0], kKnopLinks[1], kKnopLinks[2], kKnopLinks[3] };
    if (isOverzicht()) {
        // Only "Afsluiten", at the place of the last button; the screen is centred.
        knopTop = kRasterHoogte + 100;
        for (int i = 1; i < 4; ++i)
            Knop(i)->setVisible(false);
        // "Afsluiten" moves to 8040, and the loop below also gives it the last button's width of
        // 1335, so it still ends at the grid's right edge.
        links[0] = kKnopLinks[3];
    } else if (isInstellingen()) {
        knopTop = kRasterHoogte + 100;
        Knop(1)->setText("&VorigJaar");
        Knop(2)->setText("&BTWReken");
        Knop(3)->setText("&PlusofMin");
        zoekvak = false;
    } else if (Rol() == GrootboekRol::Dagboek) {
        for (int i = 0; i < 4; ++i)
            Knop(i)->setVisible(false);
        zoekvak = false;
    } else if (Rol() == GrootboekRol::Afdrukken) {
        // "Afsluiten" takes the place of "Invoeren", which stays in sight but disabled.
        Knop(2)->setText("&Excel");
        Knop(3)->setText("&Word");
        Knop(1)->setEnabled(false);
        // A plain swap will do because both buttons are 1455 wide: "Afsluiten" goes to 5160 and
        // "Invoeren" to 3720.
        std::swap(links[0], links[1]);
    } else if (isKiezer()) {
        Bewerkstaat().HuidigeKolom = 0;
    }
    for (int i = 0; i < 4; ++i)
        Knop(i)->setGeometry(
            ui::Twips(links[i], knopTop, kKnopBreedte[i == 0 && isOverzicht() ? 3 : i], 255));
    label3_->setGeometry(ui::Twips(0, knopTop, 3600, 255));
    label3_->setText("<F3>=Zoek naar");
    label3_->setVisible(zoekvak);
    text3_->setGeometry(ui::Twips(1700, knopTop, 1800, 285));
    text3_->hide();
    const char* titel = Modus() == menuknop::MutatiesOpRegel ? "MutatieOverzicht op Regelnummer-Volgorde"
        : Modus() == menuknop::MutatiesOpDatum               ? "MutatieOverzicht op Datum-Volgorde"
        : isKiezer()                                         ? ""
                                                             : "Grootboekrekeningen";
    setWindowTitle(titel);
    // The height follows the button row: 2195 + 360 = 2555 normally, 2295 + 360 = 2655 in the
    // overview and settings roles, where the buttons sit 100 lower.
    ui::ZetOntwerpGrootte(this, 9530, knopTop + 360);
}

// Prepares the editing state, brings the figures up to date, then reads and shows the accounts. It
// also runs again when the screen is reopened for another role, so nothing here may count on a
// fresh screen. A database error gives a banner and loading goes on, so the screen opens even with
// an empty grid.
void frmGrootboekenNew::Laad()
{
    // Tells showEvent that a later show is a return to a loaded screen and not the first one.
    geladen_ = true;
    logica_->Laad();
    if (isKiezer()) {
        // The placing that follows is delayed until the event loop runs again; with the screen as
        // the timer's context, it is dropped if the screen has been destroyed by then.
        GeefFocusTerugBijSluiten();
        // Against the booking screen, once the main window has placed the list.
        QTimer::singleShot(0, this, [this] { PlaatsBijBoeking(this); });
    }
    module1ext::InitialiseerScherm(this,
        { .keuzeKolom = isInstellingen() ? 4 : 2,
            .zoekenAan = true,
            .bewerking = isInstellingen() ? lijsten::Bewerking::Wijzigen : lijsten::Bewerking::Geen,
            .kolomWisselen = Rol() != GrootboekRol::Afdrukken,
            .eersteKolom = isInstellingen() ? 3 : 0,
            .enterNaarScherm = isKiezer() || isOverzicht() });
    TrekVerwijderingIn();
    Bewerkstaat().HuidigeKolom = 0;
    // The totals of the booking year; when they cannot be computed (its red banner), the
    // list shows the totals as stored.
    if (Rol() == GrootboekRol::Onderhoud)
        boekhouding::BerekenPeriodeCijfers(Modus());
    // Done before the accounts are read, so that the removed ones do not turn up in the list. It
    // happens in each role, not just in upkeep, and a failure here does not stop the reading.
    try {
        VerwijderOnvolledigeRekeningen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        fout("De onvolledige grootboekrekeningen konden niet worden verwijderd.");
    }
    // The columns are picked by the same isInstellingen() test that VulRekeningen uses for its
    // cells; the two must agree, or values land under the wrong heading.
    RichtRasterIn(isInstellingen() ? std::span<const lijsten::Kolom>(kInstellingKolommen)
                                   : std::span<const lijsten::Kolom>(kGrootboekKolommen));
    try {
        VulRekeningen(LeesRekeningen(db::DatabaseConnectie(), logica_->AlleenOmzetRekeningen()));
    } catch (const db::DbError&) {
        lijsten::Groen("De grootboekrekeningen konden niet worden gelezen.");
    }
    if (isInstellingen()) {
        Bewerkstaat().ZoekenAan = 0;
        // FocusKolom may hold the column asked for when the settings were opened. Only the VAT
        // account and the sign column are accepted; any other value falls back to the
        // previous-year column, so the cursor can't start on a column that isn't a setting.
        const int64_t vast = Bewerkstaat().FocusKolom;
        const int kolom = vast == GrootboekLijst::kKolomBtwRekening || vast == GrootboekLijst::kKolomPlusOfMin
            ? static_cast<int>(vast)
            : GrootboekLijst::kKolomVorigJaar;
        MSHFlexGrid1->setCol(kolom);
        Bewerkstaat().HuidigeKolom = kolom;
    }
    GridFocus();
}

// Turns accounts into grid rows in the column order of the role. The last cell is a running number
// within this fill, starting at 1, and not a database key: the third row gets "3" whatever its
// account number, and after a search the numbering starts over. In the settings a VAT account of 0
// means none and is shown as an empty cell.
void frmGrootboekenNew::VulRekeningen(const std::vector<Rekening>& rekeningen)
{
    std::vector<std::vector<std::string>> rijen;
    int n = 0;
    for (const Rekening& r : rekeningen) {
        if (isInstellingen())
            rijen.push_back({ std::to_string(r.reken), r.naam, bedragTekst(r.bedrag), bedragTekst(r.bedragv),
                r.btwReken != 0 ? std::to_string(r.btwReken) : "", r.plusofMin, r.subadmin,
                std::to_string(++n) });
        else
            rijen.push_back({ std::to_string(r.reken), r.naam, r.soort, std::to_string(r.groep),
                bedragTekst(r.bedrag), bedragTekst(r.bedragv), r.subadmin, std::to_string(++n) });
    }
    VulRijen(rijen);
}

// Takes the booking line's question out of vraag_ so that it is answered once; a later show finds
// an empty question. Nothing happens unless the question asks for a start. Only the booking picker
// runs the search, but the focus can be taken in other modes too.
void frmGrootboekenNew::Getoond()
{
    const RegelVraag vraag = std::exchange(vraag_, {});
    if (!vraag.starten)
        return;
    if (Modus() == menuknop::Boeken) {
        // The start lets the events in hand run; the list may have closed meanwhile.
        QPointer<frmGrootboekenNew> zelf(this);
        Activeer(vraag.toets, vraag.zoekRekening);
        if (!zelf)
            return;
    }
    if (vraag.focusNaToets)
        NeemFocusNaOpener(vraag.doel);
}

// Starts the picker from what the booking line already holds. An account number wins over a typed
// character, but is not looked up when the list shows turnover accounts only; the character is
// then tried instead. With no number and no key, or with Enter, the list just takes the focus.
// Editing state left by the opener is cleared first, so the first key isn't taken as cell input.
void frmGrootboekenNew::Activeer(int toets, int64_t zoekRekening)
{
    if (!clsmshflexgrid)
        return;
    Bewerkstaat().Modus = Bewerking::Geen;
    Bewerkstaat().CelBewerken = 0;
    if (zoekRekening != 0 && !logica_->AlleenOmzetRekeningen()) {
        Bewerkstaat().ZoekTekst = std::to_string(zoekRekening);
        MSHFlexGrid1->setCol(0);
        clsmshflexgrid->MSHZoekFunctie(0, 0);
    } else if (toets != 0 && toets != vk::Enter) {
        // As if the character were typed in the list: it seeks on the name.
        Bewerkstaat().ZoekTekst.clear();
        MSHFlexGrid1->setCol(0);
        // The key handler wants key codes, and letter keys have the code of their capital: 'a' is
        // 97, less 32 gives 65, 'A'. Other characters pass unchanged.
        int k = toets >= 'a' && toets <= 'z' ? toets - 32 : toets;
        // The search lets the events in hand run; the list may have closed meanwhile.
        QPointer<frmGrootboekenNew> zelf(this);
        clsmshflexgrid->Tb_KeyDown(k, 0);
        if (!zelf)
            return;
    }
    GridFocus();
}

// Tells three cases apart: the first show, where nothing more is done here; a return for another
// role, which sets up and loads again; and a return to the overview, which only restores the
// cursor.
void frmGrootboekenNew::showEvent(QShowEvent* event)
{
    // Read before the base class handles the event, so that loading done during that call isn't
    // mistaken for an earlier one.
    const bool eerder = geladen_;
    LijstScherm::showEvent(event);
    if (!eerder)
        return;
    static constexpr std::string_view rollen[]
        = { menuknop::Boeken, menuknop::MutatiesOpRegel, menuknop::MutatiesOpDatum, menuknop::Grootboeken,
              menuknop::MutatiesAfdrukken, menuknop::InstellingGrootboeken };
    // Shown again, the screen is opened anew: by the menu or an opener, perhaps for
    // another role.
    const std::string opdracht = std::exchange(heropend_, {});
    // A command that isn't one of this screen's roles leaves the role alone, so a screen merely
    // shown again keeps its rows and layout.
    const bool andereRol = opdracht != Modus()
        && std::find(std::begin(rollen), std::end(rollen), opdracht) != std::end(rollen);
    if (andereRol) {
        // A screen kept out of sight is opened for another role: it starts afresh.
        ZetRol(opdracht);
        // The new role may have another height, so the fixed size and the surrounding window are
        // adjusted before the rows are loaded.
        ui::ZetVasteGrootte(this);
        if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
            venster->adjustSize();
        Laad();
        return;
    }
    if (isOverzicht()) {
        // Back from the overview or the relation list: on the account it came from.
        MSHFlexGrid1->setCol(0);
        Bewerkstaat().HuidigeKolom = 0;
        const int regel = logica_->NeemTerugkeerRegel();
        // Row 0 is the heading, and the remembered row may lie beyond the end of the present list;
        // in both cases the cursor's row stays as it is.
        if (regel > 0 && regel < MSHFlexGrid1->Rows()) {
            MSHFlexGrid1->setRow(regel);
            MSHFlexGrid1->setTopRow(regel);
        }
        GridFocus();
    }
}

// Searches the rows now in the grid, not the database, so an account that a search has filtered
// out gives nullopt, just like one that doesn't exist.
std::optional<std::string> frmGrootboekenNew::RekeningSoort(long long reken)
{
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (Cel(r, 0) == std::to_string(reken))
            return Cel(r, isInstellingen() ? 0 : 2);
    return std::nullopt;
}

// Fills the drop-down for the current column. The role is tested first because the same index
// means different things: column 4 is the VAT account in the settings but the total in the other
// lists. If the database can't be read, the drop-down stays empty and a red banner says why.
void frmGrootboekenNew::VulCombo1(QComboBox& combo)
{
    const int c = Kol();
    combo.clear();
    if (isInstellingen()) {
        if (c == 4) {
            try {
                for (const std::string& s : BTWRekeningKeuzes(db::DatabaseConnectie()))
                    combo.addItem(QString::fromStdString(s));
            } catch (const db::DbError&) {
                fout("De BTW-rekeningen konden niet worden gelezen.");
            }
        } else if (c == 5) {
            combo.addItems({ "+", "-" });
        }
        return;
    }
    if (c == 2) {
        for (const std::string& s : SoortKeuzes())
            combo.addItem(QString::fromStdString(s));
    } else if (c == 3) {
        try {
            // The choices depend on the kind already in column 2 of the same line, so the kind has
            // to be filled in before the group.
            for (const std::string& s : GroepKeuzes(db::DatabaseConnectie(), Cel(Rij(), 2)))
                combo.addItem(QString::fromStdString(s));
        } catch (const db::DbError&) {
            fout("De rekeninggroepen konden niet worden gelezen.");
        }
    } else if (c == 6) {
        for (const char* s : { "C", "D", "S" })
            combo.addItem(s);
    }
    // The first choice is preselected; -1 covers a drop-down that got no items, for instance after
    // a failed read.
    if (c == 2 || c == 3)
        combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

// Acts on the group column only. Insert opens the groups screen as a picker; F1 shows the help for
// this drop-down in the upkeep role.
void frmGrootboekenNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    if (Kol() != 3 || isInstellingen())
        return;
    if (keyCode == vk::Insert) {
        // The groups of the line's kind, to pick one from or to add one to.
        lijsten::WisBanner();
        const QPointer<frmGrootboekenNew> zelf(this);
        // The picker gets the kind as one capital: " a" is trimmed and raised to "A". Its answer
        // comes later through the two callbacks, which hold a QPointer because this list may be
        // gone by then; the choice is then dropped.
        menu::ToonScherm(schermnaam::GrootboekGroepenKiezer, menu::Opening { .opdracht = Opdracht() },
            GroepKeuze { .soort = data::Hoofdletters(data::Trim(Cel(Rij(), 2))).substr(0, 1),
                .gekozen =
                    [zelf](int64_t groep) {
                        if (zelf)
                            zelf->NeemGroepOver(groep);
                    },
                .zonderKeuze =
                    [zelf] {
                        if (zelf)
                            zelf->GridFocus();
                    } });
        Bewerkstaat().Herkomst.clear();
    } else if (keyCode == vk::F1 && Rol() == GrootboekRol::Onderhoud) {
        ToonSchermHelp("Combo1");
    }
}

// Writes the group into the line that is current when the choice arrives. Row 0 is the heading, so
// without a real line nothing is written. The drop-down is hidden and the cursor set on the group
// column, in the grid and in Bewerkstaat() alike, so that editing goes on from there.
void frmGrootboekenNew::NeemGroepOver(int64_t groep)
{
    const int rij = Rij();
    if (rij < 1)
        return;
    ZetCel(rij, 3, std::to_string(groep));
    if (QComboBox* keuze = clsmshflexgrid ? clsmshflexgrid->DropDown() : nullptr)
        keuze->hide();
    MSHFlexGrid1->setCol(3);
    Bewerkstaat().HuidigeKolom = 3;
    GridFocus();
}

std::string frmGrootboekenNew::HelpSleutel() const
{
    return std::string(Modus());
}

void frmGrootboekenNew::MSHFlexGrid1_GotFocus()
{
    logica_->KrijgtFocus();
}

bool frmGrootboekenNew::VoorToets(int toets)
{
    return logica_->VoorToets(toets);
}

void frmGrootboekenNew::Form_KeyPress(int& teken)
{
    logica_->Teken(teken);
}

void frmGrootboekenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    logica_->Toets(keyCode);
}

// Closing is decided by the logic, which can still reach the ordinary closing of the base class
// through Omgeving::sluit.
bool frmGrootboekenNew::sluitScherm()
{
    return logica_->Sluit();
}

// The logic is told first, while the screen and its grid are still there to work with.
void frmGrootboekenNew::closeEvent(QCloseEvent* event)
{
    logica_->Gesloten();
    LijstScherm::closeEvent(event);
}

// Replaces the list with the matches instead of moving the cursor. Because the prints take their
// accounts from the grid, a print after a search covers only the accounts found. A failed read
// gives an empty list without a banner.
void frmGrootboekenNew::ZoekNaar(const std::string& tekst)
{
    Bewerkstaat().Herkomst = "ZoekenNaar";
    try {
        VulRekeningen(ZoekRekeningen(db::DatabaseConnectie(), tekst));
    } catch (const db::DbError&) {
        VulRekeningen({});
    }
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(0);
    Bewerkstaat().HuidigeKolom = 0;
    if (clsmshflexgrid)
        clsmshflexgrid->fg_EnterCell();
}

// The base class goes first, and a key it consumes is not looked at again. For the letters A to Z
// the code is passed by reference to MSHFlexGrid1_KeyDown: if it comes back as 0 the key has been
// handled and is stopped here, otherwise the grid gets it as usual.
bool frmGrootboekenNew::eventFilter(QObject* object, QEvent* event)
{
    if (LijstScherm::eventFilter(object, event))
        return true;
    if (object == MSHFlexGrid1 && event->type() == QEvent::KeyPress) {
        // A letter pressed on the grid itself is first the screen's key; one that the
        // screen clears never reaches the grid.
        auto* toets = static_cast<QKeyEvent*>(event);
        int code = vk::keyCode(*toets);
        if (code >= 'A' && code <= 'Z') {
            MSHFlexGrid1_KeyDown(code, vk::shiftState(*toets));
            return code == 0;
        }
    }
    return false;
}

// Copies the leftmost `kolommen` cells of each line as text, leaving out heading row 0. With 7 the
// running number in the last column falls away; with 2 only account number and name remain.
std::vector<std::vector<std::string>> frmGrootboekenNew::Rijen(int kolommen) const
{
    std::vector<std::vector<std::string>> rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        std::vector<std::string> rij;
        for (int k = 0; k < kolommen; ++k)
            rij.push_back(MSHFlexGrid1->TextMatrix(r, k));
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

// Prints the chart from the rows on the screen. When the company data can't be read, the print
// goes on with those fields empty.
void frmGrootboekenNew::DrukRekeningSchemaAf()
{
    Bewerkstaat().Modus = Bewerking::Afdrukken;
    Bedrijf bedrijf;
    try {
        bedrijf = leesBedrijf();
    } catch (const db::DbError&) {
        fout("De bedrijfsgegevens konden niet worden gelezen.");
    }
    const std::string tekst = GrootboekenTekst(Rijen(7), bedrijf, data::VandaagTekst(), nuTijd());
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    // Both files must be written before the preview opens. If the text file fails, the RTF file
    // isn't tried, and the message that printing is done doesn't appear.
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::SchrijfAfdrukRtf(tekst, 5))
        return;
    lijsten::WisBanner();
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    Preview::OpenAfdrukRtf();
    MSHFlexGrid1->setCol(0);
    GridFocus();
}

namespace {

// The listed accounts, their number and name as the grid shows them.
std::vector<LijstRekening> lijstRekeningen(const std::vector<std::vector<std::string>>& rijen)
{
    // Each row needs at least two cells, which is why the callers pass Rijen(2).
    std::vector<LijstRekening> uit;
    for (const auto& r : rijen)
        uit.push_back({ r[0], data::Trim(r[1]) });
    return uit;
}

// Reads the booking lines for both exports. A record set that isn't open gives an empty list,
// which the callers treat as nothing to print; a db::DbError is left to them to catch.
std::vector<MutatieRegel> leesMutaties()
{
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    mutatieboeken m;
    // Set before the query, since it governs how the records are opened.
    m.Vooruit = true; // the print reads each line once
    RecordRef r = m.GetAlleMutatieBoeken("0", "0");
    return r.IsOpen() ? LeesMutatieRegels(*r) : std::vector<MutatieRegel>();
}

const char* const kNietsTePrinten
    = "Er wordt niets geprint, omdat de rekeningnummers niet voorkomen in het mutatiebestand.";
const char* const kNuGeprint = "De rekeningnrs 0 tot en met 0 worden nu geprint. Even geduld alstublieft.";

// The progress bar of long runs (the home screen's) over status panel 3 while the
// accounts are walked: shown at 0, advanced after every account, and hidden again when
// the walk is over. It stays a child of the status bar.
class VoortgangsBalk {
public:
    explicit VoortgangsBalk(int64_t maximum)
    {
        balk_ = Hoofdvenster().Voortgangsbalk();
        if (!balk_)
            return;
        // QProgressBar counts in int, so a larger maximum is capped: 3,000,000,000 becomes
        // 2,147,483,647.
        balk_->setMaximum(static_cast<int>(std::min<int64_t>(maximum, INT_MAX)));
        Hoofdvenster().ZetVoortgangOpPanel3(*balk_);
        balk_->setValue(0);
        balk_->show();
        Hoofdvenster().DoEvents();
    }
    // Hiding in the destructor also covers a walk that ends in an exception. The QPointer is null
    // if the bar itself has been destroyed meanwhile.
    ~VoortgangsBalk()
    {
        if (balk_)
            balk_->hide();
    }
    // A copy would hide the bar when it went out of scope, while the walk was still running.
    VoortgangsBalk(const VoortgangsBalk&) = delete;
    VoortgangsBalk& operator=(const VoortgangsBalk&) = delete;

    // What the walk calls after every account.
    Voortgang Stap()
    {
        // The function holds `this`, so it may not be used after the VoortgangsBalk has gone; the
        // callers keep both within one block.
        return [this](int64_t aantal) {
            if (!balk_)
                return;
            // The value is set only below the maximum: with a maximum of 10, step 9 moves the bar
            // and step 10 leaves it at 9. Counts above the int range therefore never reach the
            // cast.
            if (balk_->maximum() > aantal)
                balk_->setValue(static_cast<int>(aantal));
            Hoofdvenster().DoEvents();
        };
    }

private:
    QPointer<QProgressBar> balk_;
};

} // namespace

// Writes the booking lines per listed account as text and opens the preview. Reading comes first
// and ends the run on an error or when there are no lines, so no file is written in those cases.
void frmGrootboekenNew::MaakMutatieOverzichtTekst()
{
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    if (data::Trim(Knop(3)->text().toStdString()) != "&Word") {
        lijsten::Groen("Sluit eerst het nog openstaande word-bestand af.");
        return;
    }
    Bewerkstaat().Modus = Bewerking::Afdrukken;
    std::vector<MutatieRegel> regels;
    MutatieKop kop;
    try {
        regels = leesMutaties();
        if (regels.empty()) {
            lijsten::Groen(kNietsTePrinten);
            return;
        }
        db::Connection& c = db::DatabaseConnectie();
        kop.bedrijf = leesBedrijf();
        kop.mutaties = AantalBoekingsregels(c);
        kop.rekeningen = AantalRekeningen(c);
    } catch (const db::DbError&) {
        fout("De boekingen konden niet worden gelezen.");
        return;
    }
    kop.databaseNaam = HuidigeDatabaseNaam;
    kop.datum = data::VandaagTekst();
    kop.tijd = nuTijd();
    lijsten::Groen(kNuGeprint);
    std::string tekst;
    {
        // The block ends the progress bar's life as soon as the text is made, so it is hidden
        // before the files are written and the preview opens.
        VoortgangsBalk balk(VoortgangsMaximum(regels));
        tekst = MutatieOverzichtTekst(lijstRekeningen(Rijen(2)), regels, kop, decimaalTeken(), balk.Stap());
    }
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::SchrijfAfdrukRtf(tekst, 5))
        return;
    lijsten::WisBanner();
    Knop(3)->setEnabled(true);
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    Preview::OpenAfdrukRtf();
    MSHFlexGrid1->setCol(0);
    GridFocus();
}

// The spreadsheet counterpart of MaakMutatieOverzichtTekst, with the same reading and walk over
// the accounts, but without a company heading or counts.
void frmGrootboekenNew::MaakMutatieOverzichtCsv()
{
    if (data::Trim(Knop(2)->text().toStdString()) != "&Excel") {
        lijsten::Groen("Sluit eerst het nog openstaande excel-bestand af.");
        return;
    }
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    std::vector<MutatieRegel> regels;
    try {
        regels = leesMutaties();
    } catch (const db::DbError&) {
        fout("De boekingen konden niet worden gelezen.");
        return;
    }
    lijsten::Groen(kNuGeprint);
    if (regels.empty()) {
        // The file keeps its header only and is not opened.
        if (Preview::SchrijfAfdrukCsv({ MutatieOverzichtRijen({}, {}, decimaalTeken()).front() }))
            lijsten::Groen(kNietsTePrinten);
        return;
    }
    std::vector<std::vector<std::string>> rijen;
    {
        VoortgangsBalk balk(VoortgangsMaximum(regels));
        rijen = MutatieOverzichtRijen(lijstRekeningen(Rijen(2)), regels, decimaalTeken(), balk.Stap());
    }
    // When the file can't be written, nothing is opened, so the user isn't shown an older export
    // as if it were the new one.
    if (!Preview::SchrijfAfdrukCsv(rijen))
        return;
    Preview::OpenAfdrukCsv();
    GridFocus();
}

} // namespace tkr::grootboek
