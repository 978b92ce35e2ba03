#include "bookkeeping/articles/screens/ArtikelSchermen.h"

#include "bookkeeping/articles/ArtikelKeuzeDoel.h"
#include "bookkeeping/articles/Artikelen.h"
#include "common/routines/Module1ext.h"
#include "common/schermnamen/Artikelen.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/BTW.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "data/mutatieboeken.h"
#include "grid/GridStatus.h"
#include "grid/clsFlexgridTest.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/ZoekVak.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <array>
#include <cmath>

namespace tkr::artikelen {

namespace {

using lijsten::Bewerking;
using lijsten::HuidigeBewerking;
using lijsten::Uitlijning;
using lijsten::ZetBewerking;
using ui::Soort;

void rood(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

void bewaarFout()
{
    rood("De gegevens konden niet worden bewaard.");
}

std::string cel(const lijsten::LijstScherm& s, int rij, int kolom)
{
    return data::Trim(s.Cel(rij, kolom));
}

void startInvoer(lijsten::LijstScherm& s)
{
    ZetBewerking(Bewerking::Invoeren);
    s.GridFocus();
    int k = vk::Insert;
    s.clsmshflexgrid->Tb_KeyDown(k, 0);
}

// ---- article groups ----

constexpr lijsten::Kolom kGroepenKolommen[8] = {
    { "Nr", 800, Uitlijning::Rechts, 2 },
    { "Omschrijving", 3700, Uitlijning::Links, 30 },
    { "BT0", 800, Uitlijning::Rechts, 5 },
    { "BT1", 800, Uitlijning::Rechts, 5 },
    { "BT2", 800, Uitlijning::Rechts, 5 },
    { "BT5", 800, Uitlijning::Rechts, 5 },
    { "BT6", 800, Uitlijning::Rechts, 5 },
    { "ID", 1, Uitlijning::Rechts, 0 },
};
// The grid is 1.04 times its columns wide, the screen 200 twips wider; the buttons stand
// 800 twips above the 3400 of the screen's first height, which then ends 700 below them.
constexpr int kGroepenRaster = lijsten::TotaleBreedte(kGroepenKolommen) * 104 / 100;
constexpr ui::Besturing kGroepenBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kGroepenRaster, 3400 - 770 },
    { Soort::Knop, "Command1", 0, 2760, 2600, 1455, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 4200, 2600, 1455, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 5640, 2600, 1455, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 7080, 2600, 1455, 255, "&Wijzigen" },
};
constexpr ui::SchermOntwerp kGroepenOntwerp { schermnaam::ArtikelGroepen, "Artikelgroepen",
    kGroepenRaster + 200, 2600 + 700, kGroepenBesturingen, true };

// ---- articles ----

constexpr lijsten::Kolom kArtikelKolommen[8] = {
    { "Art.Nr", 800, Uitlijning::Rechts, 4 },
    { "GrNr", 760, Uitlijning::Rechts, 2 },
    { "ArtikelCode", 2000, Uitlijning::Links, 12 },
    { "ArtikelOmschrijving", 4400, Uitlijning::Links, 30 },
    { "Eenheid", 1150, Uitlijning::Links, 6 },
    { "Prijs", 1000, Uitlijning::Rechts, 8 },
    { "BTW", 750, Uitlijning::Rechts, 1 },
    { "ID", 1, Uitlijning::Rechts, 0 },
};
constexpr int kArtikelRaster = lijsten::TotaleBreedte(kArtikelKolommen) * 102 / 100;
// The maintenance layout: 5400 high, the buttons, the key prompt and the search box 700
// above the bottom.
constexpr ui::Besturing kArtikelBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kArtikelRaster, 4695 },
    { Soort::Knop, "Command1", 0, 5160, 4700, 1575, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 6720, 4700, 1455, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 8160, 4700, 1455, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 9600, 4700, 1455, 255, "&Wijzigen" },
    { Soort::Label, "Label3", -1, 0, 4700, 4250, 255, "" },
    { Soort::Tekstvak, "Text3", -1, 1560, 4700, 975, 255, "", false },
};
constexpr ui::SchermOntwerp kArtikelOntwerp { schermnaam::Artikelen, "Artikelen", kArtikelRaster + 200, 5400,
    kArtikelBesturingen, true };

constexpr const char* kExclusief = "Overzicht Artikelen (prijzen exclusief BTW)";
constexpr const char* kInclusief = "Overzicht Artikelen (prijzen inclusief BTW)";
constexpr const char* kSleutelsInclusief = "<F3>=Zoek naar    <F9>= Prijzen inclusief BTW";
constexpr const char* kSleutelsExclusief = "<F3>=Zoek naar    <F9>= Prijzen exclusief BTW";
constexpr const char* kBtwNietToegestaan
    = "U heeft een BTWCode ingevoerd, die hier niet mag worden gebruikt.";

// ---- turnover figures ----

// Each list's screen is sized from its columns (twips): the grid 1.03 times their width,
// the screen 1.02 times the grid, 0.55 times as high as wide, the buttons three button
// heights above its bottom.
struct OmzetOntwerp {
    std::array<ui::Besturing, 3> besturingen;
    ui::SchermOntwerp ontwerp;
};

const ui::SchermOntwerp& omzetOntwerp(OmzetSoort soort)
{
    static std::array<OmzetOntwerp, 9> ontwerpen;
    static const bool klaar = [] {
        for (size_t i = 0; i < ontwerpen.size(); ++i) {
            int som = 0;
            for (const OmzetKolom& k : Opmaak(static_cast<OmzetSoort>(80 + static_cast<int>(i))).kolommen)
                som += k.breedte;
            const int raster = static_cast<int>(std::lround(som * 1.03));
            const int breedte = static_cast<int>(std::lround(raster * 1.02));
            const int hoogte = static_cast<int>(std::lround(breedte * 0.55));
            const int knopBoven = hoogte - 3 * 255;
            OmzetOntwerp& o = ontwerpen[i];
            o.besturingen = {
                ui::Besturing { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, raster, hoogte - 1000 },
                ui::Besturing {
                    Soort::Knop, "Command1", 0, breedte - 2628, knopBoven, 1095, 255, "&Afsluiten" },
                ui::Besturing {
                    Soort::Knop, "Command1", 1, breedte - 1533, knopBoven, 1095, 255, "Af&drukken" },
            };
            o.ontwerp = ui::SchermOntwerp { schermnaam::OmzetCijfers, "Omzetcijffers", breedte, hoogte,
                o.besturingen, true };
        }
        return true;
    }();
    (void)klaar;
    return ontwerpen[static_cast<size_t>(static_cast<int>(soort) - 80)].ontwerp;
}

OmzetSoort omzetSoortNu()
{
    return OmzetSoortVan(HuidigeMenuknop).value_or(OmzetSoort::PerKlant);
}

// The print of a list into "Afdruk.txt" and "Afdruk.rtf", opened in the word processor.
bool schrijfAfdruk(const std::string& tekst)
{
    if (Preview::IsBestandInGebruik(Preview::AfdrukPad("Afdruk.rtf").string())
        || !Preview::SchrijfAfdrukTxt(tekst) || !Preview::SchrijfAfdrukRtf(tekst, 5)) {
        Preview::AfdrukkenAfgebroken();
        return false;
    }
    Hoofdvenster().Mededeling(
        "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.", Groen, Zwart, 0);
    Preview::OpenAfdrukRtf();
    return true;
}

std::string tijdNu()
{
    return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat).toStdString();
}

} // namespace

ArtikelRol ArtikelRolVan(std::string_view code)
{
    if (code == menuknop::Artikelen)
        return ArtikelRol::Onderhoud;
    if (code == menuknop::Boeken || code.starts_with("menuknop3"))
        return ArtikelRol::Kiezer;
    if (code == menuknop::Bekijken)
        return ArtikelRol::Bekijken;
    return ArtikelRol::Anders;
}

// ================================================================ article groups

frmArtikelGroepenNew::frmArtikelGroepenNew(QWidget* parent)
    : LijstScherm(kGroepenOntwerp, 4, parent)
{
    menuknop_ = HuidigeMenuknop;
    ZetKnopTabel({
        { {}, 0, {}, [this] { Sluit(); } },
        { {}, 1, {}, [this] { Invoeren(); } },
        { {}, 2, {}, [this] { Verwijder(); } },
        { {}, 3, {}, [this] { Wijzig(); } },
    });
}

frmArtikelGroepenNew::~frmArtikelGroepenNew() = default;

bool frmArtikelGroepenNew::overArtikelen() const
{
    return menu::GeladenScherm(schermnaam::Artikelen)
        && (menuknop_ == menuknop::Artikelen || menuknop_ == menuknop::Boeken);
}

std::string frmArtikelGroepenNew::HelpSleutel() const
{
    return Kol() > 1 ? "Rekening" : "";
}

void frmArtikelGroepenNew::Laad()
{
    if (overArtikelen())
        onderliggend_ = lijsten::SchermStaat::Bewaar();
    module1ext::InitialiseerScherm(this, 2, -1, 0, "", menuknop_ == menuknop::Groepen ? -1 : 0, "", 0, 0, 0);
    Gedeeld().ComboVernieuwen = 0;
    TrekVerwijderingIn();
    if (menuknop_ == menuknop::Artikelen || menuknop_ == menuknop::Boeken || menuknop_ == menuknop::Groepen) {
        KolomIndex = 0;
        ZetBewerking(Bewerking::Geen);
    }
    RichtRasterIn(kGroepenKolommen);
    Rijen rijen;
    try {
        rijen = GroepRijen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        rood("De artikelgroepen konden niet worden gelezen.");
    }
    VulRijen(rijen);
    GridFocus();
}

void frmArtikelGroepenNew::MSHFlexGrid1_GotFocus()
{
    const int k = Kol();
    GridStatus& g = Gedeeld();
    g.CelWaardeGoed = k <= 4 ? 0 : -1;
    if (k == 0)
        KolomWisselen = -1;
    if (k >= 2 && k <= 6)
        KeuzeKolom = k;
    if (const auto nummer = data::LeesGeheel(Cel(Rij(), 0))) {
        try {
            g.WijzigenToegestaan = GroepInGebruik(db::DatabaseConnectie(), *nummer) ? 0 : -1;
        } catch (const db::DbError&) {
            g.WijzigenToegestaan = 0;
        }
        const Bewerking b = HuidigeBewerking();
        if (b != Bewerking::Geen && b != Bewerking::Verwijderen)
            g.WijzigenToegestaan = -1;
    }
    if (lijsten::Bewerkt())
        CelBewerken = -1;
    g.CelWijzigbaar = Rij() == 0 ? 0 : -1;
}

void frmArtikelGroepenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    const int rij = Rij();
    const Bewerking b = HuidigeBewerking();
    if (keyCode == vk::Escape) {
        // A group whose key is stored but whose row is not: the number goes, the screen stays.
        if (cel(*this, rij, 7).empty() && b == Bewerking::Wijzigen)
            ZetCelEnVak(rij, 0, "");
        else
            Unload();
        return;
    }
    if (keyCode != vk::Enter)
        return;
    const auto nummer = data::LeesGeheel(Cel(rij, 0));
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (Kol() == 1 && nummer && b == Bewerking::Invoeren) {
            if (GroepBestaat(c, *nummer)) {
                lijsten::Groen("Dit artikelgroepsnummer bestaat al.");
                ZetCel(rij, 0, "");
                GridFocus();
                return;
            }
            VoegGroepToe(c, *nummer);
            if (*nummer != 0)
                lijsten::WisBanner();
            ZetBewerking(Bewerking::Wijzigen);
            return;
        }
        if (Kol() == 1 && nummer && b == Bewerking::Wijzigen) {
            if (*nummer == 0) {
                lijsten::Groen(
                    "Artikelgroep 0 kunt u alleen gebruiken voor commentaarregels in een factuur.");
                GridFocus();
            } else if (!GroepInGebruik(c, *nummer)) {
                Gedeeld().CelWaardeGoed = cel(*this, rij, 1).empty() ? 0 : -1;
                GridFocus();
            } else if (cel(*this, rij, 0) != data::Trim(Gedeeld().OudeTekst(0))) {
                lijsten::Groen(
                    "U kunt deze artikelgroep niet wijzigen, want die wordt in de artikelentabel gebruikt.");
                ZetCelEnVak(rij, 0, Gedeeld().OudeTekst(0));
                GridFocus();
            }
            return;
        }
    } catch (const db::DbError&) {
        bewaarFout();
        return;
    }
    if (Kol() == MSHFlexGrid1->Cols() - 2 && lijsten::Bewerkt())
        Bewaar();
}

void frmArtikelGroepenNew::Bewaar()
{
    const int rij = Rij();
    const auto nummer = data::LeesGeheel(Cel(rij, 0));
    if (!nummer)
        return;
    lijsten::Groen(*nummer != 0
            ? "Nu wordt het dagboek - en grootboek berekend.... Heeft u de periode goed ingesteld?"
            : "De regel met artikelgroep 0 is opgeslagen");
    if (*nummer != 0)
        for (int k = 2; k <= 4; ++k)
            if (!data::LeesGeheel(Cel(rij, k))) {
                lijsten::Groen("U moet in ieder geval een grootboekrekening selecten voor BT0, BT1 en BT2");
                return;
            }
    GroepWijziging w;
    w.groep = *nummer;
    // A description made of digits only is not written.
    const std::string naam = cel(*this, rij, 1);
    if (!data::LeesGetal(naam))
        w.naam = naam;
    GridStatus& g = Gedeeld();
    for (size_t i = 0; i < 5; ++i) {
        w.rekening[i] = cel(*this, rij, static_cast<int>(i) + 2);
        w.oudeRekening[i] = data::Trim(g.OudeTekst(static_cast<int>(i) + 2));
    }
    try {
        if (BewaarGroep(db::DatabaseConnectie(), w) > 0)
            MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, {} });
    } catch (const db::DbError&) {
        bewaarFout();
        return;
    }
    // The row's accounts as stored are where its next change starts from.
    for (int k = 2; k <= 6; ++k)
        if (static_cast<size_t>(k) < g.RegelKopie.size())
            g.RegelKopie[static_cast<size_t>(k)] = Cel(rij, k);
    if (menuknop_ == menuknop::Artikelen || menuknop_ == menuknop::Boeken)
        g.ComboVernieuwen = -1;
    ZetCel(rij, 7, std::to_string(MSHFlexGrid1->Rows() - 1));
    if (rij > 1 && lijsten::Bewerkt() && menuknop_ == menuknop::Boeken) {
        MSHFlexGrid1->setRow(rij - 1);
        clsmshflexgrid->fg_EnterCell();
    }
    lijsten::WisBanner();
}

void frmArtikelGroepenNew::VulCombo1(QComboBox& combo)
{
    combo.clear();
    combo.addItem("");
    const int k = Kol();
    if (k >= 2 && k <= 6) {
        try {
            for (const std::string& s : OmzetRekeningKeuzes(db::DatabaseConnectie()))
                combo.addItem(QString::fromStdString(s));
        } catch (const db::DbError&) {
        }
        combo.view()->setMinimumWidth(ui::TwipsNaarPixels(2500));
    }
    if (k <= 4)
        combo.setCurrentIndex(0);
}

void frmArtikelGroepenNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    const int k = Kol();
    if (keyCode == vk::Enter && k == KeuzeKolom && HuidigeBewerking() == Bewerking::Wijzigen) {
        const std::string oud = data::Trim(Gedeeld().OudeTekst(k));
        if (!oud.empty() && cel(*this, Rij(), k) != oud) {
            const int code = kGroepBtwCodes[static_cast<size_t>(std::clamp(k - 2, 0, 4))];
            try {
                if (ArtikelRegelsMetBtwCode(db::DatabaseConnectie(), code)) {
                    lijsten::Groen("Aanpassing van de grootboekrekening leidt tot andere resultaten en "
                                   "saldi-overzicht.");
                    Gedeeld().CelWaardeGoed = 0;
                    KolomIndex = k;
                }
            } catch (const db::DbError&) {
            }
        }
    } else if (keyCode == vk::F1 || keyCode == vk::Insert) {
        lijsten::Groen("U kunt hier een grootboekrekening selecteren, niet invoeren.");
    }
}

void frmArtikelGroepenNew::Invoeren()
{
    startInvoer(*this);
}

void frmArtikelGroepenNew::Verwijder()
{
    ZetBewerking(Bewerking::Verwijderen);
    const int rij = Rij();
    const std::string tekst = cel(*this, rij, 0);
    if (tekst.empty()) {
        VerwijderRij(rij);
        GridFocus();
        return;
    }
    const auto nummer = data::LeesGeheel(tekst);
    if (!nummer)
        return;
    if (*nummer == 0) {
        lijsten::Groen("U kunt deze artikelgroep niet verwijderen, want wordt gebruikt voor commentaar.");
        return;
    }
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Whether an article has the group is asked at the press itself.
        std::optional<std::string> waarom;
        if (GroepInGebruik(c, *nummer))
            waarom
                = "Dit artikelnummer kan niet verwijderd worden, omdat het in de tabel artikelen voorkomt.";
        const auto uitkomst = VerwijderTweeStaps(tekst, waarom,
            "De artikelgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
            [&] { VerwijderGroep(c, *nummer); });
        if (uitkomst == lijsten::Verwijdering::Gevraagd)
            Knop(2)->setFocus();
    } catch (const db::DbError&) {
        bewaarFout();
    }
    ZetBewerking(Bewerking::Geen);
}

void frmArtikelGroepenNew::Wijzig()
{
    if (cel(*this, Rij(), 0) == "0") {
        lijsten::Groen("U kunt deze artikelgroep niet wijzigen, want wordt gebruikt voor commentaar.");
        return;
    }
    ZetBewerking(Bewerking::Wijzigen);
    Knop(3)->setEnabled(false);
    GridFocus();
}

void frmArtikelGroepenNew::closeEvent(QCloseEvent* event)
{
    try {
        VerwijderOnvolledigeGroepen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
    }
    TrekVerwijderingIn();
    lijsten::WisBanner();
    if (onderliggend_) {
        // The articles screen goes on in its group column with its edit mode and row copy.
        onderliggend_->Herstel();
        onderliggend_.reset();
        GridStatus& g = Gedeeld();
        KolomIndex = 1;
        g.CelWijzigbaar = -1;
        CelBewerken = -1;
        g.ComboVernieuwen = -1;
        if (auto it = g.RegelKopieBewaard.find(1); it != g.RegelKopieBewaard.end())
            g.RegelKopie = it->second;
        if (auto* a = qobject_cast<frmArtikelenNew*>(menu::GeladenScherm(schermnaam::Artikelen)))
            a->TerugVanGroepen();
    } else {
        ZetBewerking(Bewerking::Geen);
    }
    LijstScherm::closeEvent(event);
}

// ================================================================ articles

frmArtikelenNew::frmArtikelenNew(QWidget* parent)
    : LijstScherm(kArtikelOntwerp, 4, parent)
{
    menuknop_ = HuidigeMenuknop;
    rol_ = ArtikelRolVan(menuknop_);
    label3_ = findChild<QLabel*>("Label3");
    text3_ = findChild<QLineEdit*>("Text3");
    label3_->setFrameShape(QFrame::Box);
    using enum ArtikelRol;
    ZetKnopTabel<ArtikelRol>(
        {
            { {}, 0, {}, [this] { Sluit(); } },
            { {}, 1, {},
                [this] {
                    if (inclusief_)
                        WisselPrijzen();
                    startInvoer(*this);
                } },
            { {}, 2, {}, [this] { Verwijder(); } },
            { { Onderhoud, Kiezer }, 3, "Af&drukken", [this] { DrukAf(); } },
            { { Onderhoud, Kiezer }, 3, {}, [this] { Wijzig(); } },
        },
        [this] { return rol_; });
    zoekVak_ = new lijsten::ZoekVak(*label3_, *text3_,
        { .zoek = [this](const std::string& tekst) { Zoek(tekst); },
            .terug =
                [this](bool esc) {
                    if (esc)
                        label3_->setFixedWidth(ui::TwipsNaarPixels(4250));
                    GridFocus();
                } });
}

frmArtikelenNew::~frmArtikelenNew() = default;

void frmArtikelenNew::ZetTitel()
{
    if (rol_ == ArtikelRol::Kiezer || rol_ == ArtikelRol::Onderhoud)
        setWindowTitle(inclusief_ ? kInclusief : kExclusief);
    else if (rol_ == ArtikelRol::Bekijken)
        setWindowTitle("");
    if (QWidget* w = module1ext::SchermVenster(this); w != this)
        w->setWindowTitle(windowTitle());
}

void frmArtikelenNew::Laad()
{
    TrekVerwijderingIn();
    Gedeeld().ComboVernieuwen = 0;
    const int64_t keuzeKolomOnder = KeuzeKolom;
    module1ext::InitialiseerScherm(this, 1, -1, 0, "", rol_ == ArtikelRol::Onderhoud ? -1 : 0, "", 0, 0, 0);
    ZetBewerking(Bewerking::Geen);
    if (isKiezer()) {
        KolomIndex = 0;
        KolomWisselen = 0;
        CelBewerken = -1;
        ZoekenAan = -1;
    }
    label3_->setText(isKiezer() ? "<F3>=Zoek naar       " : kSleutelsInclusief);
    // The invoice grid's drop-down column, given back when the picker closes.
    keuzeKolomTerug_ = menuknop_ == menuknop::Boeken ? 7 : keuzeKolomOnder;
    if (menuknop_ == menuknop::Boeken)
        EnterNaarScherm = -1;
    try {
        VerwijderOnvolledigeArtikelen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
    }
    RichtRasterIn(kArtikelKolommen);
    ZetTitel();
    if (isKiezer() || rol_ == ArtikelRol::Bekijken) {
        // Over the invoice lines: as wide as they are, bottom edges together.
        const int hoogte = isKiezer() ? 3000 : 3500;
        const auto* doel = GeregistreerdArtikelDoel();
        const auto vlak = doel ? doel->Vlak() : std::nullopt;
        const int breedte = vlak ? vlak->breedte : ui::TwipsNaarPixels(kArtikelOntwerp.breedte);
        const int pxHoogte = ui::TwipsNaarPixels(hoogte - 50);
        MSHFlexGrid1->setGeometry(
            0, 0, breedte - ui::TwipsNaarPixels(230), ui::TwipsNaarPixels(hoogte - 740));
        for (int i = 0; i < 4; ++i)
            Knop(i)->move(Knop(i)->x(), ui::TwipsNaarPixels(hoogte - 750));
        label3_->move(0, ui::TwipsNaarPixels(hoogte - 750));
        text3_->move(text3_->x(), ui::TwipsNaarPixels(hoogte - 750));
        setFixedSize(breedte, pxHoogte);
        if (vlak)
            if (QWidget* w = module1ext::SchermVenster(this); w != this)
                w->move(vlak->links + (rol_ == ArtikelRol::Bekijken ? ui::TwipsNaarPixels(100) : 0),
                    vlak->boven + vlak->hoogte - w->height());
        MSHFlexGrid1->setCol(0);
    }
    LeesIn();
    if (rol_ == ArtikelRol::Onderhoud)
        DatabaseX = 1;
    if (isKiezer()) {
        // The picker starts on the article of the invoice line.
        const auto* doel = GeregistreerdArtikelDoel();
        if (const auto nummer = data::LeesGeheel(doel ? doel->ArtikelNummer() : std::string())) {
            int rij = MSHFlexGrid1->Rows() - 1;
            for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
                if (data::LeesGeheel(Cel(r, 0)).value_or(INT64_MIN) >= *nummer) {
                    rij = r;
                    break;
                }
            MSHFlexGrid1->setRow(rij);
            RegelNummer = rij;
            KolomIndex = 0;
        }
    }
    GridFocus();
}

void frmArtikelenNew::LeesIn()
{
    Rijen rijen;
    try {
        rijen = ArtikelRijen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        rood("De artikelen konden niet worden gelezen.");
    }
    VulRijen(rijen);
    inclusief_ = false;
    opgeslagen_.clear();
}

void frmArtikelenNew::Zoek(const std::string& tekst)
{
    Gedeeld().Herkomst = "ZoekenNaar";
    if (inclusief_)
        WisselPrijzen();
    Rijen rijen;
    try {
        rijen = ZoekArtikelRijen(db::DatabaseConnectie(), tekst);
    } catch (const db::DbError&) {
        rood("De artikelen konden niet worden gelezen.");
    }
    VulRijen(rijen);
    MSHFlexGrid1->setRow(1);
    clsmshflexgrid->fg_EnterCell();
}

void frmArtikelenNew::MSHFlexGrid1_GotFocus()
{
    const int k = Kol();
    GridStatus& g = Gedeeld();
    g.CelWaardeGoed = (k == 3 || k == 4 || k == 7) ? -1 : 0;
    if (k == 6 || k == 1)
        KeuzeKolom = k;
    g.CelMetOpmaak = k == 5 ? -1 : 0;
    if (const auto nummer = data::LeesGeheel(Cel(Rij(), 0))) {
        try {
            g.WijzigenToegestaan = ArtikelInGebruik(db::DatabaseConnectie(), *nummer) ? 0 : -1;
        } catch (const db::DbError&) {
            g.WijzigenToegestaan = 0;
        }
        const Bewerking b = HuidigeBewerking();
        if (b != Bewerking::Geen && b != Bewerking::Verwijderen)
            g.WijzigenToegestaan = -1;
    }
    g.CelWijzigbaar = -1;
    if (lijsten::Bewerkt())
        CelBewerken = -1;
}

bool frmArtikelenNew::VoorToets(int toets)
{
    // In the picker, Enter on an article while browsing is the pick, before the grid
    // editor asks for a change.
    if (isKiezer() && toets == vk::Enter && HuidigeBewerking() == Bewerking::Geen) {
        Kies();
        return true;
    }
    return false;
}

void frmArtikelenNew::Form_KeyPress(int& teken)
{
    if (teken == '\t' || teken == 27 || teken == '\r') {
        teken = 0;
        return;
    }
    if (text3_->isVisible())
        return;
    if (!lijsten::Bewerkt() && ((teken >= 'A' && teken <= 'Z') || (teken >= '0' && teken <= '9')))
        teken = 0;
}

void frmArtikelenNew::Kies()
{
    const int rij = Rij();
    if (MSHFlexGrid1->Rows() < 2) {
        lijsten::Groen("Er zijn geen artikelen aanwezig in de administratie.");
        return;
    }
    // A row without an article number (an empty list, a search without hits) picks nothing.
    const auto nummer = data::LeesGeheel(Cel(rij, 0));
    if (!nummer)
        return;
    // The stored price and VAT code, also while prices including VAT are shown.
    std::string prijs = Cel(rij, 5);
    std::string btw = cel(*this, rij, 6);
    if (auto it = opgeslagen_.find(Cel(rij, 0)); inclusief_ && it != opgeslagen_.end())
        std::tie(prijs, btw) = it->second;
    GekozenArtikel a;
    a.nummer = *nummer;
    a.omschrijving = Cel(rij, 3);
    a.prijs = prijs;
    a.btwCode = static_cast<int>(data::LeesGeheel(btw).value_or(0));
    HuidigArtikelNummer = a.nummer;
    ArtikelNaam = a.omschrijving;
    ArtikelBTWCode = a.btwCode;
    // The picker closes first: its unload leaves the grid editor as the invoice lines
    // want it, and the line then places its cursor on the quantity.
    ArtikelKeuzeDoel* doel = GeregistreerdArtikelDoel();
    Sluit();
    if (doel)
        doel->NeemArtikelOver(a);
}

void frmArtikelenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    GridStatus& g = Gedeeld();
    if (g.Herkomst == "ZoekenNaar" && keyCode == vk::Enter)
        g.Herkomst.clear();
    if (isKiezer() && HuidigeBewerking() == Bewerking::Geen && keyCode == vk::Enter) {
        Kies();
        return;
    }
    const int rij = Rij();
    const int k = Kol();
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (k == 1 && keyCode == vk::Enter && lijsten::Bewerkt() && !cel(*this, rij, 1).empty()) {
            // The group must exist: its accounts are where the article's invoice lines go.
            const auto groep = data::LeesGeheel(Cel(rij, 1));
            if (!groep || !GroepBestaat(c, *groep)) {
                lijsten::Groen("Dit artikelgroepsnummer bestaat niet. Kies een ander nummer.");
                MSHFlexGrid1->setCol(1);
                CelBewerken = -1;
                g.VerplaatsingWeigeren = 1;
                return;
            }
            lijsten::WisBanner();
        }
        if (k == 1 && keyCode == vk::Enter
            && (rol_ == ArtikelRol::Onderhoud || menuknop_ == menuknop::Boeken)) {
            if (!lijsten::Bewerkt())
                return;
            const std::string tekst = cel(*this, rij, 0);
            const auto nummer = data::LeesGeheel(tekst);
            if (HuidigeBewerking() == Bewerking::Invoeren) {
                if (tekst.empty())
                    return;
                if (nummer && ArtikelVoltooid(c, *nummer)) {
                    lijsten::Groen("Dit artikelnummer bestaat al. Kies een ander artikelnummer.");
                    return;
                }
            }
            if (!nummer)
                return;
            // An unfinished entry with this number is taken over.
            if (HuidigeBewerking() == Bewerking::Invoeren && !ArtikelBestaat(c, *nummer))
                VoegArtikelToe(c, *nummer);
            lijsten::WisBanner();
            GridFocus();
        }
        if (k == MSHFlexGrid1->Cols() - 2 && keyCode == vk::Enter && !ControleerBtw())
            return;
        if (k == MSHFlexGrid1->Cols() - 2 && lijsten::Bewerkt()) {
            Bewaar();
            return;
        }
    } catch (const db::DbError&) {
        bewaarFout();
        return;
    }
    if (keyCode == vk::F9) {
        WisselPrijzen();
        return;
    }
    if (keyCode == vk::Escape) {
        if (cel(*this, rij, 7).empty() && HuidigeBewerking() == Bewerking::Wijzigen) {
            ZetCelEnVak(rij, 0, "");
            return;
        }
        if (ArtikelKeuzeDoel* doel = isKiezer() && k == 0 ? GeregistreerdArtikelDoel() : nullptr) {
            // Closed before the line takes the keys again, as after a pick.
            Sluit();
            doel->KeuzeGesloten();
            return;
        }
        Unload();
    }
}

bool frmArtikelenNew::ControleerBtw()
{
    const int rij = Rij();
    const std::string tekst = cel(*this, rij, 6);
    const auto code = data::LeesGeheel(tekst);
    if (!code || *code == 0) {
        ZetCelEnVak(rij, 6, "0");
        lijsten::WisBanner();
        return true;
    }
    if (*code != 1 && *code != 2 && *code != 5 && *code != 6) {
        Gedeeld().VerplaatsingWeigeren = 1;
        lijsten::Groen(kBtwNietToegestaan);
        return false;
    }
    BTW().GetBTW(*code);
    if (HuidigBTWRekening == 0) {
        lijsten::Groen(kBtwNietToegestaan);
        return false;
    }
    if (HuidigBTWPercentage == 0) {
        lijsten::Groen("U heeft een BTWCode ingevoerd waarbij het percentage 0 is.");
        return false;
    }
    lijsten::WisBanner();
    return true;
}

void frmArtikelenNew::Bewaar()
{
    const int rij = Rij();
    const auto nummer = data::LeesGeheel(Cel(rij, 0));
    const auto groep = data::LeesGeheel(Cel(rij, 1));
    const auto prijs = LeesPrijs(Cel(rij, 5));
    if (!nummer || !groep || !prijs) {
        lijsten::Groen("Vul een artikelnummer, een artikelgroep en een prijs in.");
        return;
    }
    Artikel a;
    a.nummer = *nummer;
    a.groep = *groep;
    a.code = Cel(rij, 2);
    a.omschrijving = Cel(rij, 3);
    a.eenheid = Cel(rij, 4);
    a.prijs = *prijs;
    a.btw = static_cast<int>(data::LeesGeheel(Cel(rij, 6)).value_or(0));
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (!ArtikelBestaat(c, a.nummer))
            VoegArtikelToe(c, a.nummer);
        BewaarArtikel(c, a);
    } catch (const db::DbError&) {
        bewaarFout();
        return;
    }
    ZetCel(rij, 5, PrijsTekst(a.prijs));
    ZetCel(rij, 7, std::to_string(MSHFlexGrid1->Rows() - 1));
    if (menuknop_ == menuknop::Boeken && rij > 1 && lijsten::Bewerkt()) {
        MSHFlexGrid1->setRow(rij - 1);
        clsmshflexgrid->fg_EnterCell();
    }
}

void frmArtikelenNew::WisselPrijzen()
{
    if (rol_ != ArtikelRol::Onderhoud && rol_ != ArtikelRol::Kiezer)
        return;
    if (!inclusief_) {
        // The rates in force today (1 January of the booking year in maintenance).
        Boekingsregel.DATUM = data::VandaagIso();
        std::array<int64_t, 9> tarief {};
        for (int code = 1; code <= 8; ++code) {
            try {
                BTW().GetBTW(code);
                tarief[static_cast<size_t>(code)] = HuidigBTWPercentage;
            } catch (const db::DbError&) {
            }
        }
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
            const auto prijs = LeesPrijs(Cel(r, 5));
            if (!prijs)
                continue;
            const auto code = data::LeesGeheel(cel(*this, r, 6));
            opgeslagen_[Cel(r, 0)] = { Cel(r, 5), Cel(r, 6) };
            const int64_t bp = code && *code >= 1 && *code <= 8 ? tarief[static_cast<size_t>(*code)] : 0;
            ZetCel(r, 5, PrijsTekst(PrijsInclusief(*prijs, bp)));
            ZetCel(r, 6, "0");
        }
        inclusief_ = true;
        label3_->setText(kSleutelsExclusief);
    } else {
        // Back to the stored values, exactly.
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
            if (auto it = opgeslagen_.find(Cel(r, 0)); it != opgeslagen_.end()) {
                ZetCel(r, 5, it->second.first);
                ZetCel(r, 6, it->second.second);
            }
        opgeslagen_.clear();
        inclusief_ = false;
        label3_->setText(kSleutelsInclusief);
    }
    ZetTitel();
    clsmshflexgrid->fg_EnterCell();
}

void frmArtikelenNew::VulCombo1(QComboBox& combo)
{
    combo.clear();
    const int k = Kol();
    if (k == 1) {
        try {
            for (const auto& g : GroepRijen(db::DatabaseConnectie()))
                combo.addItem(QString::fromStdString(g[0] + " " + g[1]));
        } catch (const db::DbError&) {
        }
    } else if (k == 6) {
        combo.addItem("0");
        // The codes an article may have, with a rate in force on 1 January of the booking year.
        const std::string menuknop = HuidigeMenuknop;
        HuidigeMenuknop = std::string(menuknop::Artikelen);
        for (int code : { 1, 2, 5, 6 }) {
            try {
                BTW().GetBTW(code);
                if (HuidigBTWRekening != 0 && HuidigBTWPercentage != 0)
                    combo.addItem(QString::number(code));
            } catch (const db::DbError&) {
            }
        }
        HuidigeMenuknop = menuknop;
    }
    if (combo.count() > 0)
        combo.setCurrentIndex(0);
}

void frmArtikelenNew::Combo1_KeyDown(int keyCode, int, QComboBox& combo)
{
    if (!combo.currentText().isEmpty() && keyCode == vk::Enter)
        return;
    if (Kol() != 1)
        return;
    if (keyCode == vk::Insert) {
        lijsten::WisBanner();
        menu::ToonScherm(schermnaam::ArtikelGroepen);
    }
}

void frmArtikelenNew::TerugVanGroepen()
{
    MSHFlexGrid1->setCol(1);
    GridFocus();
}

void frmArtikelenNew::Verwijder()
{
    ZetBewerking(Bewerking::Verwijderen);
    const int rij = Rij();
    const std::string tekst = cel(*this, rij, 0);
    if (tekst.empty()) {
        if (MSHFlexGrid1->Rows() > 2)
            VerwijderRij(rij);
        GridFocus();
        return;
    }
    const auto nummer = data::LeesGeheel(tekst);
    if (!nummer) {
        ZetBewerking(Bewerking::Geen);
        return;
    }
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Whether a booking line uses the article is asked at the press itself.
        std::optional<std::string> waarom;
        if (ArtikelInGebruik(c, *nummer))
            waarom = "Dit artikelnummer kan niet verwijderd worden, omdat het in een factuur wordt gebruikt.";
        if (VerwijderTweeStaps(tekst, waarom,
                "Het artikel wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
                [&] { VerwijderArtikel(c, *nummer); })
            == lijsten::Verwijdering::Verwijderd)
            lijsten::Groen("Het artikelnummer is verwijderd.");
    } catch (const db::DbError&) {
        bewaarFout();
    }
    if (HuidigeBewerking() == Bewerking::Verwijderen)
        ZetBewerking(Bewerking::Geen);
}

void frmArtikelenNew::Wijzig()
{
    if (inclusief_)
        WisselPrijzen();
    ZetBewerking(Bewerking::Wijzigen);
    Knop(3)->setEnabled(false);
    GridFocus();
}

void frmArtikelenNew::DrukAf()
{
    ZetBewerking(Bewerking::Afdrukken);
    namespace T = AlternatieveTab;
    const std::string eind = "\r\n";
    std::string s = eind + eind + "\tArtikelen" + eind + "\tBedrijfsnaam: " + AdministratieKenmerken.BEDRIJF
        + "\t" + AdministratieKenmerken.ADRES + "\t" + AdministratieKenmerken.WOONPLAATS
        + "\tTijdstip afdrukken: " + data::VandaagTekst() + "\t" + tijdNu() + eind;
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    T::MaakRegelLeeg(400);
    for (const auto& [label, positie] : { std::pair { "Art.Nr", 10 }, { "Gr", 20 }, { "Art.Code", 30 },
             { "Art.Omschrijving", 50 }, { "Eenheid", 95 }, { "prijs", 110 }, { "BTW", 120 } })
        T::ZetTekstOpKolom(label, positie);
    s += T::GeefRegel() + eind;
    constexpr int posities[7] = { 10, 20, 30, 50, 95, 110, 120 };
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        for (int k = 0; k < 7; ++k)
            T::ZetTekstOpKolom(k == 1 ? data::Knip(Cel(r, k), 20) : Cel(r, k), posities[k]);
        s += T::GeefRegel() + eind;
    }
    lijsten::WisBanner();
    schrijfAfdruk(s);
    MSHFlexGrid1->setCol(0);
    GridFocus();
}

void frmArtikelenNew::closeEvent(QCloseEvent* event)
{
    TrekVerwijderingIn();
    zoekVak_->Stop();
    lijsten::WisBanner();
    if (isKiezer()) {
        KeuzeKolom = keuzeKolomTerug_;
        ZetBewerking(menuknop_ == menuknop::Boeken ? Bewerking::Wijzigen : Bewerking::Geen);
        ZoekenAan = 0;
        CelBewerken = -1;
        Gedeeld().WijzigenToegestaan = -1;
        Gedeeld().CelWaardeGoed = 0;
        KolomIndex = 1;
    }
    LijstScherm::closeEvent(event);
}

// ================================================================ turnover figures

frmOmzetCijfersNew::frmOmzetCijfersNew(QWidget* parent)
    : LijstScherm(omzetOntwerp(omzetSoortNu()), 2, parent)
    , soort_(omzetSoortNu())
    , paginas_(std::make_unique<OmzetPaginas>())
{
    ZetKnopTabel({
        { {}, 0, {}, [this] { Sluit(); } },
        { {}, 1, {},
            [this] {
                DrukAf();
                GridFocus();
            } },
    });
}

frmOmzetCijfersNew::~frmOmzetCijfersNew() = default;

void frmOmzetCijfersNew::Laad()
{
    module1ext::InitialiseerScherm(this, -1, -1, 0, "", -1, "", 0, 0, 0);
    Gedeeld().CelWijzigbaar = 0;
    const OmzetOpmaak& o = Opmaak(soort_);
    setWindowTitle(o.titel);
    if (QWidget* w = module1ext::SchermVenster(this); w != this)
        w->setWindowTitle(o.titel);
    std::vector<lijsten::Kolom> kolommen;
    for (const OmzetKolom& k : o.kolommen)
        kolommen.push_back({ k.kop, k.breedte, k.rechts ? Uitlijning::Rechts : Uitlijning::Links, 0 });
    RichtRasterIn(kolommen);
    Rijen rijen;
    const bool gepagineerd = PerBoekingsregel(soort_);
    try {
        if (gepagineerd && !FactuurDagboekAanwezig(db::DatabaseConnectie())) {
            lijsten::Groen("Er zijn geen gegevens van het soort 'F' aanwezig.");
        } else if (gepagineerd) {
            auto rs = LeesOmzetIndex(db::DatabaseConnectie(), soort_);
            paginas_->Laad(soort_, rs);
        } else {
            mutatieboeken m;
            m.Vooruit = true;
            if (RecordRef r = m.OmzetPerKlant(); r.IsOpen())
                rijen = GroepeerOmzet(soort_, *r);
        }
    } catch (const db::DbError&) {
        rood("De omzetcijfers konden niet worden gelezen.");
    }
    VulRijen(rijen);
    if (gepagineerd && paginas_->Aantal() > 0) {
        // A row per booking line: the grid asks for the rows it shows.
        MSHFlexGrid1->setRowSource(1, static_cast<int>(paginas_->Aantal()),
            { [this](int r, int k) {
                 try {
                     return paginas_->Cel(db::DatabaseConnectie(), static_cast<size_t>(r), k);
                 } catch (const db::DbError&) {
                     return std::string();
                 }
             },
                nullptr });
        clsmshflexgrid->fg_EnterCell();
    }
    GridFocus();
}

void frmOmzetCijfersNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::Escape)
        Unload();
}

void frmOmzetCijfersNew::DrukAf()
{
    lijsten::Groen("De omzetcijfers worden nu geprint. Even geduld alstublieft.");
    ZetBewerking(Bewerking::Printen);
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    Rijen rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        std::vector<std::string> rij;
        for (int k = 0; k < MSHFlexGrid1->Cols(); ++k)
            rij.push_back(Cel(r, k));
        rijen.push_back(std::move(rij));
    }
    lijsten::WisBanner();
    schrijfAfdruk(OmzetAfdruk(soort_, rijen, data::VandaagTekst(), tijdNu()));
    MSHFlexGrid1->setCol(0);
}

void RegistreerArtikelSchermen()
{
    menu::RegistreerScherm(schermnaam::ArtikelGroepen, [] { return new frmArtikelGroepenNew; });
    menu::RegistreerScherm(schermnaam::Artikelen, [] { return new frmArtikelenNew; });
    menu::RegistreerScherm(schermnaam::OmzetCijfers, [] { return new frmOmzetCijfersNew; });
}

} // namespace tkr::artikelen
