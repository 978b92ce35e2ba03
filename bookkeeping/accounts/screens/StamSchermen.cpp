/*
 * Holds the smaller list screens around the ledger accounts: cost centres, account groups, the
 * chart-of-accounts report and two read-only lists. Each screen sets up its grid in `Laad`, fills
 * it from the database and gets its keys and buttons through LijstScherm. The first two also serve
 * as pickers: `onderliggend_` stays true while the opener still waits for an answer, a choice
 * clears it before the screen closes, and `closeEvent` reports back when it is still set. The edit
 * mode in `Bewerkstaat()` decides what a key does, so it is set before the grid gets the focus.
 */
#include "bookkeeping/accounts/screens/StamSchermen.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/Rollen.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "records/BoekhoudStamgegevens.h"
#include "common/state/MainWindowPort.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Grootboek.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tkr::grootboek {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The code reaches cells by position in this table: 0 the code, 1 the description, 2 the row's
// sequence number in a column too narrow to read. Moving a column means changing those numbers
// too.
constexpr lijsten::Kolom kKostenPlaatsKolommen[3] = { { "Code", 800, Uitlijning::Rechts, 2 },
    { "KostenPlaatsOmschrijving", 4125, Uitlijning::Links, 30 }, { "ID", 1, Uitlijning::Links, 0 } };

// The number after "Command1" is the one the button table in the constructor ties an action to.
constexpr ui::Besturing kKostenPlaatsBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 5175, 2055 },
    { Soort::Knop, "Command1", 0, 480, 2160, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 1680, 2160, 1215, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 2880, 2160, 1215, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 4080, 2160, 1095, 255, "&Wijzigen" },
};

constexpr ui::SchermOntwerp kKostenPlaatsOntwerp { schermnaam::KostenPlaatsen, "Kostenplaats", 5175, 2475,
    kKostenPlaatsBesturingen, true };

// The last column is the sequence number and the one before it the name, on which Enter saves
// (`Cols() - 2`). A column added at the end would move that point.
constexpr lijsten::Kolom kGroepKolommen[4]
    = { { "Rekensoort", 1400, Uitlijning::Links, 1 }, { "GroepsNr", 1200, Uitlijning::Rechts, 2 },
          { "Groepsnaam", 3300, Uitlijning::Links, 30 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr ui::Besturing kGroepBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 6255, 2535 },
    { Soort::Knop, "Command1", 0, 1080, 2640, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 2340, 2640, 1215, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 3600, 2640, 1335, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 4980, 2640, 1215, 255, "&Wijzigen" },
};

constexpr ui::SchermOntwerp kGroepOntwerp { schermnaam::GrootboekGroepen, "GrootboekGroepen", 6300, 2925,
    kGroepBesturingen, true };

// `Laad` fills the rows in this order; the Subadmin cell is left empty there.
constexpr lijsten::Kolom kSchemaKolommen[6]
    = { { "Soort", 800, Uitlijning::Links, 1 }, { "Groep", 800, Uitlijning::Rechts, 2 },
          { "Rekeninng", 1100, Uitlijning::Rechts, 5 }, { "Naamrekening", 4200, Uitlijning::Links, 30 },
          { "Subadmin", 1, Uitlijning::Rechts, 1 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr ui::Besturing kSchemaBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 7095, 3975 },
    { Soort::Knop, "Command1", 0, 4560, 4080, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 5880, 4080, 1215, 255, "Af&drukken" },
};

constexpr ui::SchermOntwerp kSchemaOntwerp { schermnaam::RekeningenSchema, "frmRekeningenSchema", 7155, 4440,
    kSchemaBesturingen, true };

// The order matches the record columns that MaakGroepsOmschrijvingLijst asks for, with the
// sequence number last.
constexpr lijsten::Kolom kOmschrijvingKolommen[6]
    = { { "Soort", 800, Uitlijning::Links, 1 }, { "Groep", 800, Uitlijning::Links, 2 },
          { "Reken", 800, Uitlijning::Links, 5 }, { "Grootboekrekeningen", 3200, Uitlijning::Links, 30 },
          { "Groepsnaam", 2800, Uitlijning::Links, 20 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr ui::Besturing kOmschrijvingBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 8700, 2400 },
    { Soort::Knop, "Command1", 0, 7320, 2480, 1215, 255, "&Afsluiten" },
};

constexpr ui::SchermOntwerp kOmschrijvingOntwerp { schermnaam::GrootboekenOmschrijving,
    "Omschrijving van de Groepen", 8800, 2900, kOmschrijvingBesturingen, true };

// The order matches the record columns in MaakSubadministratieLijst; the ID cell stays empty.
constexpr lijsten::Kolom kSubadminKolommen[6]
    = { { "Reken", 800, Uitlijning::Rechts, 5 }, { "Naam Rekeningen", 1900, Uitlijning::Links, 20 },
          { "Soort", 900, Uitlijning::Links, 1 }, { "Groep", 900, Uitlijning::Links, 2 },
          { "Subadmin", 1200, Uitlijning::Links, 1 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr ui::Besturing kSubadminBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 5850, 1455 },
    { Soort::Knop, "Command1", 0, 4380, 1560, 1215, 255, "&Afsluiten" },
};

constexpr ui::SchermOntwerp kSubadminOntwerp { schermnaam::GrootboekenMetSubadmin,
    "Grootboeken met Subadministraties", 5900, 2000, kSubadminBesturingen, true };

// The cells of a record by column name; a missing value gives an empty cell.
std::vector<std::vector<std::string>> leesCellen(
    db::Recordset& rs, std::initializer_list<const char*> kolommen, bool nummeren)
{
    std::vector<std::vector<std::string>> rijen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        std::vector<std::string> rij;
        for (const char* k : kolommen) {
            // Numbers go through a whole number first, so an account stored as the real 1300.0
            // shows as "1300".
            const db::Value& v = rs[k];
            rij.push_back(v.isNull() ? std::string()
                    : v.type() == db::Value::Type::Real || v.type() == db::Value::Type::Integer
                    ? std::to_string(v.toInt())
                    : data::Trim(v.toText()));
        }
        // The row is not in the list yet, hence the plus one: the first row gets 1. Without
        // numbering an empty cell still fills the last column.
        rij.push_back(nummeren ? std::to_string(rijen.size() + 1) : std::string());
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

using lijsten::Bewerking;

// Insert, change and the two-press delete are the same on both screens.
void startInvoer(lijsten::LijstScherm& s)
{
    // The mode comes before the focus because the screens' GotFocus reads it to decide what may be
    // edited. In these flags -1 is on and 0 is off.
    s.Bewerkstaat().Modus = Bewerking::Invoeren;
    s.Bewerkstaat().CelBewerken = -1;
    s.Bewerkstaat().ZoekenAan = 0;
    s.GridFocus();
    // The grid editor gets the Insert key as if it had been typed, so button and key follow one
    // path.
    int k = vk::Insert;
    s.clsmshflexgrid->Tb_KeyDown(k, 0);
}

void startWijzigen(lijsten::LijstScherm& s)
{
    s.Bewerkstaat().Modus = Bewerking::Wijzigen;
    s.Bewerkstaat().CelBewerken = -1;
    s.Bewerkstaat().ZoekenAan = 0;
    lijsten::WisBanner();
    s.GridFocus();
}

void fout()
{
    Hoofdvenster().Mededeling("De gegevens konden niet worden bewaard.", Rood, Wit, 0);
}

// A read that failed: the banner names what could not be read.
void leesFout(const std::string& melding)
{
    Hoofdvenster().Mededeling(melding, Rood, Wit, 0);
}

// The booking line the cost-centre picker answers goes on in its cost-centre cell.
void lijnNaarKostenPlaats(const std::weak_ptr<BoekingsRegelDoel>& lijn)
{
    // Does nothing when the booking line is gone or has no grid.
    if (const auto doel = lijn.lock(); doel && doel->Bewerkstaat())
        doel->Bewerkstaat()->HuidigeKolom = 5;
}

} // namespace

// ---- cost centres ----

frmKostenPlaatsNew::frmKostenPlaatsNew(const menu::Opening& opening, const RegelVraag& vraag, QWidget* parent)
    : LijstScherm(kKostenPlaatsOntwerp, 4, opening, parent)
    , doel_(vraag.doel)
    , vraag_(vraag)
{
    // `doel_` is kept for the whole life of the screen, to answer the line; `vraag_` is used up
    // when the screen is first shown.
    ZetRegels({ .laatsteRegelNietAfbreken = true, .kopKlikGeeftFocus = true });
    menuknop_ = Opdracht();
    using enum KostenPlaatsRol;
    ZetKnopTabel<KostenPlaatsRol>(
        {
            { {}, 0, {},
                [this] {
                    lijnNaarKostenPlaats(doel_);
                    (void)Sluit();
                } },
            { {}, 1, {},
                [this] {
                    // The banner is cleared after the start, so that a message from starting the
                    // insert does not stay up.
                    startInvoer(*this);
                    lijsten::WisBanner();
                } },
            { {}, 2, {}, [this] { Verwijder(); } },
            { { Onderhoud, Kiezer }, 3, {}, [this] { Wijzig(); } },
        },
        [this] { return rol(); });
}

KostenPlaatsRol frmKostenPlaatsNew::rol() const
{
    // Any other command code gives Anders, for which `Laad` leaves searching and column switching
    // off.
    return menuknop_ == menuknop::Boeken        ? KostenPlaatsRol::Kiezer
        : menuknop_ == menuknop::KostenPlaatsen ? KostenPlaatsRol::Onderhoud
                                                : KostenPlaatsRol::Anders;
}

frmKostenPlaatsNew::~frmKostenPlaatsNew() = default;

void frmKostenPlaatsNew::Getoond()
{
    // The question is taken out of the member, so showing the screen a second time does not take
    // the focus again.
    const RegelVraag vraag = std::exchange(vraag_, {});
    if (vraag.starten && vraag.focusNaToets)
        NeemFocusNaOpener(vraag.doel);
}

void frmKostenPlaatsNew::Laad()
{
    gekozen_ = false;
    if (isKiezer()) {
        // From here the booking line waits for an answer, until `Kies` or `closeEvent` gives one.
        onderliggend_ = true;
        GeefFocusTerugBijSluiten();
        // Placed only after the events in hand, when loading is finished. With `this` as context
        // the call lapses if the screen is destroyed first.
        QTimer::singleShot(0, this, [this] { PlaatsBijBoeking(this); });
    }
    const bool lijst = rol() != KostenPlaatsRol::Anders;
    module1ext::InitialiseerScherm(
        this, { .zoekenAan = lijst, .kolomWisselen = lijst, .enterNaarScherm = isKiezer() });
    Bewerkstaat().HuidigeKolom = 0;
    TrekVerwijderingIn();
    RichtRasterIn(kKostenPlaatsKolommen);
    LeesIn();
    GridFocus();
}

void frmKostenPlaatsNew::LeesIn()
{
    std::vector<std::vector<std::string>> rijen;
    try {
        int n = 0;
        for (const KostenPlaatsRegel& k : LeesKostenPlaatsen(db::DatabaseConnectie()))
            rijen.push_back({ std::to_string(k.code), k.tekst, std::to_string(++n) });
    } catch (const db::DbError&) {
        leesFout("De kostenplaatsen konden niet worden gelezen.");
    }
    // Also runs after a failed read: the grid is then filled with no rows, under the red banner.
    VulRijen(rijen);
}

void frmKostenPlaatsNew::MSHFlexGrid1_GotFocus()
{
    // The drop-down and the change follow the booking lines on the cost centre; the
    // delete checks them again when it runs.
    const auto code = data::LeesGeheel(data::Trim(Cel(Rij(), 0)));
    if (!code)
        return;
    // While a row is being added or changed the bookings are not consulted. Otherwise the cell is
    // free only when no booking uses the code, and a failed read leaves it locked.
    bool vrij = Bewerkstaat().Modus != Bewerking::Geen && Bewerkstaat().Modus != Bewerking::Verwijderen;
    if (!vrij) {
        try {
            vrij = !KostenPlaatsGeboekt(db::DatabaseConnectie(), *code);
        } catch (const db::DbError&) {
            leesFout("De boekingen op de kostenplaats konden niet worden gelezen.");
        }
    }
    Bewerkstaat().WijzigenToegestaan = vrij ? -1 : 0;
}

void frmKostenPlaatsNew::Kies(const std::string& code)
{
    // Both flags are set before closing; with the old values `closeEvent` would tell the line that
    // nothing was chosen.
    onderliggend_ = false;
    gekozen_ = true;
    lijnNaarKostenPlaats(doel_);
    if (const auto doel = doel_.lock())
        doel->NeemKostenPlaatsOver(code);
    (void)Sluit();
}

void frmKostenPlaatsNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    // The parameter is a reference, so the caller also goes on with the translated key.
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    const int rij = Rij();
    const std::string code = data::Trim(Cel(rij, 0));
    // An empty list answers the booking line at once: the picker keeps the line's edit
    // mode, so a key here is never the empty-row close of the maintenance list.
    const bool legeLijst = code.empty() && MSHFlexGrid1->Rows() == 2 && keyCode != vk::F1;
    // Enter, or another key, on an empty row closes the list while browsing. The picker with an
    // empty list is excepted, because it must first reach the block below and give the line its
    // "0".
    if (code.empty() && Bewerkstaat().Modus == Bewerking::Geen && !(isKiezer() && legeLijst)) {
        Unload();
        return;
    }
    // Two rows are the heading and one line; with an empty code in that line there is nothing to
    // choose from.
    if (Bewerkstaat().Modus != Bewerking::Invoeren && legeLijst) {
        // An empty list: the line goes on without a cost centre.
        ZetCel(rij, 0, "0");
        lijnNaarKostenPlaats(doel_);
        if (isKiezer()) {
            if (const auto doel = doel_.lock(); doel && doel->Bewerkstaat())
                doel->Bewerkstaat()->InvoerStap = 5;
            Kies("0");
        } else if (!Sluit()) {
            return; // the refusal's reason stays in the banner
        }
        // Shown after the close, because `closeEvent` wipes the banner.
        lijsten::Groen("U heeft nog geen kostenplaatsen ingevoerd.");
        return;
    }
    if (keyCode == vk::Escape) {
        lijsten::WisBanner();
        // Escape closes the list only from the first column with no row being added or changed;
        // elsewhere it just clears the banner.
        if (Kol() == 0
            && (Bewerkstaat().Modus == Bewerking::Geen || Bewerkstaat().Modus == Bewerking::Verwijderen)) {
            lijnNaarKostenPlaats(doel_);
            Unload();
        }
        return;
    }
    if (keyCode != vk::Enter)
        return;
    // The description has not been typed at this point, so "-" takes its place in the check and
    // only the code is judged.
    if (Kol() == 0 && Bewerkstaat().Modus == Bewerking::Invoeren) {
        // The grid drops leading zeros: an empty code was typed as 0.
        if (auto f = ControleerKostenPlaats(code.empty() ? "0" : code, "-")) {
            lijsten::Groen(*f);
            ZetCel(rij, 0, "");
            Bewerkstaat().CelWaardeGoed = 0;
        }
        return;
    }
    // Without a readable code the row can be neither chosen nor saved, so the cursor goes back to
    // the code.
    if (!data::LeesGeheel(code)) {
        MSHFlexGrid1->setCol(0);
        Bewerkstaat().HuidigeKolom = 0;
        GridFocus();
        return;
    }
    // Enter is a choice only while browsing; in a row being changed it must not close the picker.
    if (isKiezer() && Kol() == 0 && Bewerkstaat().Modus == Bewerking::Geen) {
        Kies(code);
        return;
    }
    // Enter on the description, the last cell to fill in, is what saves the row.
    if (Kol() == 1 && lijsten::Bewerkt(Bewerkstaat().Modus))
        Bewaar();
}

void frmKostenPlaatsNew::Bewaar()
{
    const int rij = Rij();
    if (auto f = ControleerKostenPlaats(Cel(rij, 0), Cel(rij, 1))) {
        lijsten::Groen(*f);
        Bewerkstaat().CelWaardeGoed = 0;
        return;
    }
    try {
        // The key handler calls this only for a code that reads as a whole number; the dereference
        // relies on that.
        const int64_t code = *data::LeesGeheel(Cel(rij, 0));
        db::Connection& c = db::DatabaseConnectie();
        // Whether the record is new is asked of the table and not derived from the edit mode. That
        // way a change to a record deleted in the meantime is noticed and does not create it
        // again.
        const bool nieuw = !KostenPlaatsBestaat(c, code);
        if (nieuw && Bewerkstaat().Modus != Bewerking::Invoeren) {
            // The cost centre of the line being changed is gone.
            Hoofdvenster().Mededeling("Deze kostenplaats bestaat niet meer.", Rood, Wit, 0);
            return;
        }
        BewaarKostenPlaats(c, code, Cel(rij, 1), nieuw);
        ZetCel(rij, 2, std::to_string(MSHFlexGrid1->Rows() - 1));
        lijsten::Groen("De kostenplaats " + data::Trim(Cel(rij, 1)) + " is aangemaakt/aangepast.");
    } catch (const db::DbError&) {
        fout();
    }
}

void frmKostenPlaatsNew::Verwijder()
{
    Bewerkstaat().Modus = Bewerking::Verwijderen;
    const auto code = data::LeesGeheel(Cel(Rij(), 0));
    if (!code)
        return;
    try {
        db::Connection& c = db::DatabaseConnectie();
        // The bookings are read again at each press, so an amount booked between the first and the
        // second press still stops the delete.
        const std::optional<std::string> waarom = KostenPlaatsGeboekt(c, *code)
            ? std::optional<std::string>(
                "Deze kostenplaats kan niet verwijderd worden omdat er bedragen op zijn geboekt.")
            : std::nullopt;
        // The function passed last holds references to locals of this method and is valid only
        // during this call.
        VerwijderTweeStaps(std::to_string(*code), waarom,
            "De kostenplaats wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
            [&] { VerwijderKostenPlaats(c, *code); });
    } catch (const db::DbError&) {
        fout();
    }
}

void frmKostenPlaatsNew::Wijzig()
{
    Bewerkstaat().Modus = Bewerking::Wijzigen;
    lijsten::WisBanner();
    // A row without a description is not opened for change.
    if (!data::Trim(Cel(Rij(), 1)).empty())
        startWijzigen(*this);
}

void frmKostenPlaatsNew::closeEvent(QCloseEvent* event)
{
    TrekVerwijderingIn();
    lijsten::WisBanner();
    // Only a close without a choice comes in here; after `Kies` the line has its answer already.
    if (onderliggend_ && !gekozen_) {
        // The booking line goes on in its cost-centre cell.
        lijnNaarKostenPlaats(doel_);
        if (const auto doel = doel_.lock())
            doel->KeuzeGesloten(5);
    }
    onderliggend_ = false;
    // The picker leaves the mode alone, since it is the booking line's and the line goes on in it.
    if (!isKiezer())
        Bewerkstaat().Modus = Bewerking::Geen;
    LijstScherm::closeEvent(event);
}

// ---- account groups ----

frmGrootboekGroepenNew::frmGrootboekGroepenNew(const menu::Opening& opening, GroepKeuze keuze, QWidget* parent)
    : LijstScherm(kGroepOntwerp, 4, opening, parent)
    , keuze_(std::move(keuze))
{
    // Opened from the ledger accounts screen (its own command code), it is that screen's
    // groups picker for the kind of the line.
    kiezer_ = keuze_.gekozen && (Opdracht() == menuknop::Grootboeken || Opdracht() == menuknop::Boeken);
    // Kinds come from a fixed list and group numbers are digits, hence the refusal of letters in a
    // number column.
    ZetRegels({ .enterInKeuzeLijstNaarScherm = true,
        .geenCtrlWissel = true,
        .letterInGetalKolomWeigeren = true,
        .laatsteRegelNietAfbreken = true,
        .geenZoeken = true });
    ZetKnopTabel({
        { {}, 0, {}, [this] { (void)Sluit(); } },
        { {}, 1, {}, [this] { Invoeren(); } },
        { {}, 2, {}, [this] { Verwijder(); } },
        { {}, 3, {}, [this] { Wijzig(); } },
    });
}

frmGrootboekGroepenNew::~frmGrootboekGroepenNew() = default;

void frmGrootboekGroepenNew::Laad()
{
    // The kind is taken over from the ledger line and limits both the list and a group added here.
    if (kiezer_) {
        onderliggend_ = true;
        soort_ = keuze_.soort;
    }
    module1ext::InitialiseerScherm(
        this, { .keuzeKolom = 0, .zoekenAan = true, .kolomWisselen = true, .enterNaarScherm = kiezer_ });
    Bewerkstaat().HuidigeKolom = 0;
    TrekVerwijderingIn();
    RichtRasterIn(kGroepKolommen);
    LeesIn();
    GridFocus();
}

void frmGrootboekGroepenNew::LeesIn()
{
    std::vector<std::vector<std::string>> rijen;
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Half-entered groups are removed before reading, so they never show up in the list or as
        // a choice.
        VerwijderOnvolledigeGroepen(c);
        int n = 0;
        // A picker whose line has no kind yet shows an empty list. Passing that empty kind on
        // would ask for the full list, as maintenance does.
        if (!kiezer_ || !soort_.empty())
            for (const Groep& g : LeesGroepen(c, kiezer_ ? soort_ : std::string()))
                rijen.push_back({ g.soort, std::to_string(g.nummer), g.naam, std::to_string(++n) });
    } catch (const db::DbError&) {
        leesFout("De rekeninggroepen konden niet worden gelezen.");
    }
    VulRijen(rijen);
}

bool frmGrootboekGroepenNew::GroepGebruikt()
{
    try {
        // Asks about the group as it was when the change began, not about the cells, which may
        // hold something else by now. A failed read counts as in use, which keeps kind and number
        // locked.
        return GroepInGebruik(db::DatabaseConnectie(), oudeSoort_, oudNummer_);
    } catch (const db::DbError&) {
        return true;
    }
}

void frmGrootboekGroepenNew::MSHFlexGrid1_GotFocus()
{
    const int c = Kol();
    RasterStaat& g = Bewerkstaat();
    g.CelMetOpmaak = 0;
    // Each cell starts as not yet approved, so an approval from the previous cell does not carry
    // over.
    if (c <= 2)
        g.CelWaardeGoed = 0;
    if (Bewerkstaat().Modus == Bewerking::Invoeren) {
        // KeuzeKolom is a column number: 0 gives the kind its drop-down, -1 means no column has
        // one.
        Bewerkstaat().KeuzeKolom = c == 0 ? 0 : -1;
        g.CelWijzigbaar = -1;
        g.WijzigenToegestaan = -1;
    } else if (Bewerkstaat().Modus == Bewerking::Wijzigen) {
        // Kind and number change only while no account uses the group.
        const bool vrij = !GroepGebruikt();
        Bewerkstaat().KeuzeKolom = c == 0 && vrij ? 0 : -1;
        // Example for a group in use: columns 0 and 1 get 0 and are locked, column 2 gets -1, so
        // the name can still be changed.
        g.CelWijzigbaar = c < 2 && !vrij ? 0 : -1;
        g.WijzigenToegestaan = vrij ? -1 : 0;
    } else {
        Bewerkstaat().KeuzeKolom = -1;
    }
}

void frmGrootboekGroepenNew::VulCombo1(QComboBox& combo)
{
    // Emptied first, so that in other columns no kinds from an earlier visit remain.
    combo.clear();
    if (Kol() != 0)
        return;
    for (const std::string& s : SoortKeuzes())
        combo.addItem(QString::fromStdString(s));
    combo.setCurrentIndex(0);
}

bool frmGrootboekGroepenNew::VoorToets(int toets)
{
    // In the picker Enter on a group while browsing is the pick, before the grid editor
    // asks for "Wijzigen".
    if (kiezer_ && toets == vk::Enter && Bewerkstaat().Modus == Bewerking::Geen && Kol() == 0) {
        // The key handler takes its key by reference and needs a variable. True tells the caller
        // the key is dealt with.
        int k = vk::Enter;
        MSHFlexGrid1_KeyDown(k, 0);
        return true;
    }
    return false;
}

void frmGrootboekGroepenNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    if (Kol() == 0 && (keyCode == vk::Insert || keyCode == vk::F1))
        lijsten::Groen("U kunt hier een grootboeksoort selecteren, niet een nieuwe invoeren.");
}

void frmGrootboekGroepenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    const int rij = Rij();
    // Only the first letter counts, as a capital: "a" and "Activa" both become "A".
    const std::string soort = data::Hoofdletters(data::Trim(Cel(rij, 0))).substr(0, 1);
    // A new row cannot go on without a kind; only the down arrow, which opens the choices, and
    // Escape get through.
    if (soort.empty() && Kol() == 0 && Bewerkstaat().Modus == Bewerking::Invoeren && keyCode != vk::Down
        && keyCode != vk::Escape) {
        lijsten::Groen("U kunt hier allleen met pijl-neer een Letter kiezen.");
        return;
    }
    if (keyCode == vk::Escape) {
        // During an edit the screen stays open on Escape; only while browsing does it close.
        if (Bewerkstaat().Modus == Bewerking::Geen)
            Unload();
        return;
    }
    if (keyCode != vk::Enter || soort.empty())
        return;
    // Switched on again at each Enter, because a refused number further down switches it off.
    Bewerkstaat().KolomWisselen = -1;
    if (data::Trim(Cel(rij, Kol())).empty()) {
        Bewerkstaat().CelWaardeGoed = 0;
        return;
    }
    if (kiezer_ && Kol() == 0 && Bewerkstaat().Modus == Bewerking::Geen) {
        // The pick: the group's number into the ledger line, which goes on there.
        const auto nummer = data::LeesGeheel(Cel(rij, 1));
        if (!nummer)
            return;
        // Cleared before the answer and the close; otherwise `closeEvent` would also report that
        // nothing was chosen.
        onderliggend_ = false;
        keuze_.gekozen(*nummer);
        (void)Sluit();
        return;
    }
    if (!lijsten::Bewerkt(Bewerkstaat().Modus))
        return;
    if (Kol() == 0) {
        // `soort` is exactly one character here. An empty text, which `find` would accept at
        // position 0, was turned away above.
        if (std::string("AKOPQV").find(soort) == std::string::npos) {
            ZetCel(rij, 0, "");
            lijsten::Groen("Deze letter mag hier niet ingevoerd worden, alleen de letters A,K,O,P,Q of V");
            Bewerkstaat().CelWaardeGoed = 0;
        } else {
            ZetCel(rij, 0, soort);
            lijsten::WisBanner();
        }
        return;
    }
    if (Kol() == 1 && Bewerkstaat().Modus == Bewerking::Wijzigen) {
        // A number that another group of the kind has already is refused.
        const auto nummer = data::LeesGeheel(Cel(rij, 1));
        if (!nummer) {
            Bewerkstaat().CelWaardeGoed = 0;
            return;
        }
        try {
            // An unchanged kind and number are not looked up, since the group would find itself.
            // Changing A 10 to A 12 is looked up; leaving A 10 is not.
            if ((soort != oudeSoort_ || *nummer != oudNummer_)
                && GroepBestaat(db::DatabaseConnectie(), soort, *nummer)) {
                lijsten::Groen("Het rekeningnummer " + std::to_string(oudNummer_)
                    + " kan niet gewijzigd worden want komt al voor in de boekingen.");
                ZetCelEnVak(rij, 1, std::to_string(oudNummer_));
                // The cursor stays in the number.
                Bewerkstaat().KolomWisselen = 0;
            }
        } catch (const db::DbError&) {
            leesFout("De rekeninggroepen konden niet worden gelezen.");
        }
        return;
    }
    // With four columns this is column 2, the name: Enter there saves the group.
    if (Kol() == MSHFlexGrid1->Cols() - 2)
        Bewaar();
}

void frmGrootboekGroepenNew::Bewaar()
{
    const int rij = Rij();
    const std::string soort = data::Hoofdletters(data::Trim(Cel(rij, 0))).substr(0, 1);
    // A number that cannot be read becomes 0 and is left to the checks below to judge.
    Groep g { soort, data::LeesGeheel(Cel(rij, 1)).value_or(0), data::Trim(Cel(rij, 2)) };
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (Bewerkstaat().Modus == Bewerking::Invoeren) {
            if (auto f = ControleerGroep(c, g, true)) {
                lijsten::Groen(*f);
                Bewerkstaat().CelWaardeGoed = 0;
                return;
            }
            BewaarGroep(c, g);
            // The heading row is not counted: with 8 rows in the grid the new group gets number 7.
            ZetCel(rij, 3, std::to_string(MSHFlexGrid1->Rows() - 1));
            lijsten::Groen("Er is een nieuwe grootboekgroep aangemaakt.");
            return;
        }
        // Asked before the change is written, because afterwards the table may no longer hold the
        // old kind and number.
        const bool gebruikt = GroepGebruikt();
        if (auto f = WijzigGroep(c, oudeSoort_, oudNummer_, g)) {
            lijsten::Groen(*f);
            Bewerkstaat().CelWaardeGoed = 0;
            return;
        }
        if (gebruikt) {
            // Accounts keep pointing to the group: only its name changed.
            ZetCel(rij, 0, oudeSoort_);
            ZetCel(rij, 1, std::to_string(oudNummer_));
        } else {
            // The new values become the old ones, so a second change in the same session compares
            // with what is stored now.
            oudeSoort_ = g.soort;
            oudNummer_ = g.nummer;
        }
        lijsten::WisBanner();
    } catch (const db::DbError&) {
        fout();
    }
}

void frmGrootboekGroepenNew::Verwijder()
{
    Bewerkstaat().Modus = Bewerking::Verwijderen;
    const int rij = Rij();
    const std::string soort = data::Trim(Cel(rij, 0));
    const auto nummer = data::LeesGeheel(Cel(rij, 1));
    // An incomplete row is only taken out of the grid; a half-entered record in the table goes at
    // the next read or on closing.
    if (soort.empty() || !nummer || data::Trim(Cel(rij, 2)).empty()) {
        VerwijderRij(rij);
        GridFocus();
        return;
    }
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Kind and number together identify the group, such as "A 10", because the same number can
        // occur under another kind.
        VerwijderTweeStaps(soort + " " + std::to_string(*nummer),
            WaaromGroepNietVerwijderen(c, soort, *nummer),
            "De grootboekgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
            [&] { VerwijderGroep(c, soort, *nummer); });
    } catch (const db::DbError&) {
        fout();
    }
}

void frmGrootboekGroepenNew::Invoeren()
{
    startInvoer(*this);
    // In the picker the new group is of the ledger line's kind.
    if (kiezer_ && !soort_.empty() && Rij() > 0) {
        // Written after the insert has started, when the cursor is on the new row. Entering the
        // cell again lets the editor pick up the letter.
        ZetCel(Rij(), 0, soort_);
        clsmshflexgrid->fg_EnterCell();
    }
    lijsten::Groen("Druk nu op Pijl-neer om een letter uit de lijst te selecteren.", 1);
    Bewerkstaat().WijzigenToegestaan = -1;
}

void frmGrootboekGroepenNew::Wijzig()
{
    const int rij = Rij();
    // The test is on the number alone, so it holds for group 91 of whatever kind.
    if (data::Trim(Cel(rij, 1)) == "91") {
        lijsten::Groen("Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.");
        return;
    }
    const auto nummer = data::LeesGeheel(Cel(rij, 1));
    if (!nummer || data::Trim(Cel(rij, 0)).empty())
        return;
    // Remembered before the change starts: the focus it sets leads to GotFocus, which asks
    // GroepGebruikt about these two values.
    oudeSoort_ = data::Trim(Cel(rij, 0));
    oudNummer_ = *nummer;
    startWijzigen(*this);
    if (GroepGebruikt()) {
        lijsten::Groen("De RekeningSoort-en groep kan niet gewijzigd, omdat die voorkomt in de "
                       "grootboekrekeningen.");
        // Has to come after startWijzigen, which switches cell editing on.
        Bewerkstaat().CelBewerken = 0;
    }
}

void frmGrootboekGroepenNew::closeEvent(QCloseEvent* event)
{
    TrekVerwijderingIn();
    try {
        VerwijderOnvolledigeGroepen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        leesFout("De onvolledige rekeninggroepen konden niet worden verwijderd.");
    }
    lijsten::WisBanner();
    // Still set only when no group was picked. It is reset before the callback, so a second close
    // does not report again.
    if (onderliggend_) {
        // The ledger line goes on as it was.
        onderliggend_ = false;
        if (keuze_.zonderKeuze)
            keuze_.zonderKeuze();
    } else if (!kiezer_) {
        Bewerkstaat().Modus = Bewerking::Geen;
    }
    LijstScherm::closeEvent(event);
}

// ---- chart-of-accounts print ----

frmRekeningenSchemaNew::frmRekeningenSchemaNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kSchemaOntwerp, 2, opening, parent)
{
    ZetKnopTabel({
        { {}, 0, {}, [this] { (void)Sluit(); } },
        { {}, 1, {}, [this] { MaakRekeningSchema(Opdracht()); } },
    });
}

void frmRekeningenSchemaNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .celBewerken = true });
    RichtRasterIn(kSchemaKolommen);
    std::vector<std::vector<std::string>> rijen;
    try {
        int n = 0;
        for (const SchemaRegel& r : LeesSchemaRegels(db::DatabaseConnectie()))
            rijen.push_back({ r.soort, r.groep, r.reken, r.naam, "", std::to_string(++n) });
    } catch (const db::DbError&) {
        leesFout("Het rekeningschema kon niet worden gelezen.");
    }
    VulRijen(rijen);
    // Without lines there is nothing to print by hand.
    Knop(1)->setEnabled(!rijen.empty());
    // Reads the lines from the database itself and takes nothing from the grid, so it also runs
    // when the read above failed.
    MaakRekeningSchema(Opdracht());
    GridFocus();
    // The screen only makes the report: once it is up it hides and goes, and the
    // preview it handed the report to is what stays on screen.
    QTimer::singleShot(0, this, [this] {
        hide();
        Unload();
    });
}

void frmRekeningenSchemaNew::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    LijstScherm::closeEvent(event);
}

void frmRekeningenSchemaNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    // Enter does not print at once but moves to the print button, where a further key press
    // confirms it.
    if (keyCode == vk::Enter)
        Knop(1)->setFocus();
    else if (keyCode == vk::Escape)
        Unload();
}

// ---- read-only account lists ----

LeesLijst::LeesLijst(const ui::SchermOntwerp& ontwerp, std::span<const lijsten::Kolom> kolommen, Lezer lees,
    bool zonderHoofdletterA, const menu::Opening& opening, QWidget* parent)
    : LijstScherm(ontwerp, 1, opening, parent)
    , kolommen_(kolommen)
    , lees_(std::move(lees))
    , zonderHoofdletterA_(zonderHoofdletterA)
{
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

void LeesLijst::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .kolomWisselen = true });
    // The column tables handed in are constants at namespace level and outlive every screen that
    // refers to them.
    RichtRasterIn(kolommen_);
    try {
        // The reader runs inside the try, so an error while opening or walking the records ends in
        // the banner, with the grid not filled.
        VulRijen(lees_());
    } catch (const db::DbError&) {
        leesFout("De lijst kon niet worden gelezen.");
    }
    GridFocus();
}

std::string LeesLijst::HelpSleutel() const
{
    // The help topic follows the command the list was opened with, as this one class serves
    // several lists.
    return Opdracht();
}

void LeesLijst::Form_KeyPress(int& teken)
{
    // Setting the character to 0 swallows the key. Only the capital is stopped; a small "a" still
    // reaches the search.
    if (teken == 'A' && zonderHoofdletterA_)
        teken = 0;
}

void LeesLijst::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::Escape)
        Unload();
}

QWidget* MaakGroepsOmschrijvingLijst(const menu::Opening& opening)
{
    return new LeesLijst(
        kOmschrijvingOntwerp, kOmschrijvingKolommen,
        [] {
            GrootBoeken g;
            RecordRef r = g.GetGrootBoekenOmschrijving();
            // The rows are built completely here, so nothing in the grid depends on the recordset
            // after this function ends.
            return leesCellen(*r, { "SOORT", "GROEP", "REKEN", "NAAMREKENI", "GROEP_NAAM" }, true);
        },
        false, opening);
}

QWidget* MaakSubadministratieLijst(const menu::Opening& opening)
{
    return new LeesLijst(
        kSubadminOntwerp, kSubadminKolommen,
        [] {
            GrootBoeken g;
            RecordRef r = g.GetGrootBoekenmetSubAdministratie();
            return leesCellen(*r, { "REKEN", "NAAMREKENI", "SOORT", "GROEP", "SUBADMIN" }, false);
        },
        /*zonderHoofdletterA=*/true, opening);
}

} // namespace tkr::grootboek
