/*
 * Builds the list screens for article groups, articles and turnover figures out of constexpr
 * column tables and control layouts. The first two screens hold little logic: grid, key, combo and
 * close events go on to a logica_ object, which gets callbacks for setting up, laying out and
 * placing the screen when it loads. The turnover screen does its own work: it picks one of nine
 * lists from the command code, reads it and prints what the grid holds. The articles screen opens
 * the groups screen over itself and is called back when that closes. Screens reached by name are
 * tied to their constructors in the registration function at the end.
 */
#include "bookkeeping/articles/screens/ArtikelSchermen.h"

#include "bookkeeping/articles/ArtikelKeuzeDoel.h"
#include "bookkeeping/articles/Artikelen.h"
#include "records/BTW.h"
#include "records/MutatieBoeken.h"
#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Artikelen.h"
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
#include <QPointer>
#include <QPushButton>

#include <array>
#include <cmath>
#include <utility>

namespace tkr::artikelen {

namespace {

using lijsten::Bewerking;
using lijsten::Uitlijning;
using ui::Soort;

void rood(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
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
// The second value of a control is its index within its name, -1 for one that stands alone. The
// button table the logic supplies must use the same indexes 0 to 3, and the grid width comes from
// the columns: they add up to 8501 twips, and 8501 * 104 / 100 is 8841.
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
    { "Prijs", 1000, Uitlijning::Rechts, 9 },
    { "BTW", 750, Uitlijning::Rechts, 1 },
    { "ID", 1, Uitlijning::Rechts, 0 },
};
// Multiplying before dividing keeps the integer arithmetic exact to the twip: the columns add up
// to 10861, so the grid is 11078 wide and the screen below 11278.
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

// ---- turnover figures ----

// Each list's screen is sized from its columns (twips): the grid 1.03 times their width,
// the screen 1.02 times the grid, 0.55 times as high as wide, the buttons three button
// heights above its bottom.
struct OmzetOntwerp {
    // ontwerp is built from the besturingen of the same entry, so these are filled first.
    std::array<ui::Besturing, 3> besturingen;
    ui::SchermOntwerp ontwerp;
};

// Returns a reference into a static array, so a caller such as the base class constructor may hold
// on to the design for the whole run.
const ui::SchermOntwerp& omzetOntwerp(OmzetSoort soort)
{
    // Cache of the designs of the nine lists, worked out from their columns at the first
    // use; kept for the run, as the columns never change.
    static std::array<OmzetOntwerp, 9> ontwerpCache;
    // Initialising this static runs the lambda exactly once, at the first call, after the cache
    // itself exists. Later calls go straight to the lookup.
    static const bool klaar = [] {
        for (size_t i = 0; i < ontwerpCache.size(); ++i) {
            int som = 0;
            // The lists have the consecutive codes 80 to 88, so place 0 of the cache belongs to
            // code 80 and place 8 to code 88.
            for (const OmzetKolom& k : Opmaak(static_cast<OmzetSoort>(80 + static_cast<int>(i))).kolommen)
                som += k.breedte;
            // With columns of 10000 twips in all, the grid becomes 10300 wide, the screen 10506
            // wide and 5778 high, and the buttons stand at 5013. The first button starts at 7878
            // and is 1095 wide, so the second follows directly at 8973.
            const int raster = static_cast<int>(std::lround(som * 1.03));
            const int breedte = static_cast<int>(std::lround(raster * 1.02));
            const int hoogte = static_cast<int>(std::lround(breedte * 0.55));
            const int knopBoven = hoogte - 3 * 255;
            OmzetOntwerp& o = ontwerpCache[i];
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
    // The index is not checked here: soort has to lie within 80 to 88, or the lookup falls outside
    // the array.
    return ontwerpCache[static_cast<size_t>(static_cast<int>(soort) - 80)].ontwerp;
}

// A command code that stands for no turnover list opens the list per customer. The constructor
// calls this twice, because the base class needs the design before soort_ has its value.
OmzetSoort omzetSoortVan(const menu::Opening& opening)
{
    return OmzetSoortVan(opening.opdracht).value_or(OmzetSoort::PerKlant);
}

// The print of a list into "Afdruk.txt" and "Afdruk.rtf", opened in the word processor.
bool schrijfAfdruk(const std::string& tekst)
{
    // The tests run from left to right and stop at the first failure: nothing is written while the
    // RTF file is in use, and the RTF is written only after the text file succeeded. Each failure
    // ends in the same notice to the user, which is why both callers can drop the result.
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

// ================================================================ article groups

frmArtikelGroepenNew::frmArtikelGroepenNew(const menu::Opening& opening, OverArtikelen over, QWidget* parent)
    : LijstScherm(kGroepenOntwerp, 4, opening, parent)
    , logica_(poort_, Opdracht())
    , over_(std::move(over))
{
    ZetRegels(
        { .enterInKeuzeLijstNaarScherm = true, .geenCtrlWissel = true, .laatsteRegelNietAfbreken = true });
    ZetKnopTabel(logica_.KnopTabel());
}

frmArtikelGroepenNew::~frmArtikelGroepenNew() = default;

void frmArtikelGroepenNew::Laad()
{
    // The logic learns whether the screen was opened over the articles by whether there is a way
    // back. It gets the setup steps as functions and runs them itself; plaats stays empty because
    // this screen has no placement of its own.
    logica_.Laad(static_cast<bool>(over_.terug),
        { .initialiseer =
                [this] {
                    module1ext::InitialiseerScherm(this,
                        { .keuzeKolom = 2,
                            .zoekenAan = true,
                            .kolomWisselen = logica_.Menuknop() == menuknop::ArtikelGroepen });
                },
            .richtRasterIn = [this] { RichtRasterIn(kGroepenKolommen); },
            .plaats = {} });
}

void frmArtikelGroepenNew::MSHFlexGrid1_GotFocus()
{
    logica_.KrijgtFocus();
}

void frmArtikelGroepenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    logica_.Toets(keyCode);
}

void frmArtikelGroepenNew::VulCombo1(QComboBox& combo)
{
    combo.clear();
    for (const std::string& s : logica_.Keuzes())
        combo.addItem(QString::fromStdString(s));
    // Columns 2 to 6 are BT0 to BT6, only 800 twips wide, so their drop-down list gets a minimum
    // width of its own. The two tests overlap: column 3 gets both the width and the first choice,
    // column 6 only the width, column 0 only the first choice.
    const int k = Kol();
    if (k >= 2 && k <= 6)
        combo.view()->setMinimumWidth(ui::TwipsNaarPixels(2500));
    if (k <= 4)
        combo.setCurrentIndex(0);
}

void frmArtikelGroepenNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    logica_.KeuzeToets(keyCode);
}

void frmArtikelGroepenNew::closeEvent(QCloseEvent* event)
{
    // Gesloten is called on every close, also without a way back. The exchange empties terug
    // before running it, so a second close event cannot let the articles screen go on twice.
    if (logica_.Gesloten() && over_.terug)
        std::exchange(over_.terug, nullptr)();
    LijstScherm::closeEvent(event);
}

// ================================================================ articles

class frmArtikelenNew::Omgeving : public ArtikelOmgeving {
public:
    // Keeps only a reference, as the screen owns this object. It is made before the screen has
    // looked up label3_ and text3_, so the logic must not call ZetSleutelTekst or Zoekt from its
    // constructor.
    explicit Omgeving(frmArtikelenNew& s)
        : s_(s)
    {
    }
    void ToonGroepen() override
    {
        // The groups screen may outlive the articles screen. The QPointer turns null when the
        // latter is destroyed, and closing the groups then does nothing here.
        menu::ToonScherm(schermnaam::ArtikelGroepenOverArtikelen, menu::Opening { .opdracht = s_.Opdracht() },
            OverArtikelen { [a = QPointer<frmArtikelenNew>(&s_)] {
                if (a)
                    a->logica_->TerugVanGroepen();
            } });
    }
    void ZetSleutelTekst(const std::string& tekst) override
    {
        s_.label3_->setText(QString::fromStdString(tekst));
    }
    // Without a title the screen keeps the one it has, but that is still copied to the window
    // around it, so the two stay equal.
    void ZetTitel(const std::optional<std::string>& titel) override
    {
        if (titel)
            s_.setWindowTitle(QString::fromStdString(*titel));
        if (QWidget* w = module1ext::SchermVenster(&s_); w != &s_)
            w->setWindowTitle(s_.windowTitle());
    }
    // The visibility of the search box is the search state itself; no separate flag is kept. Qt
    // also reports it as not visible while the screen around it is hidden.
    bool Zoekt() const override { return s_.text3_->isVisible(); }
    std::string Tijd() const override { return tijdNu(); }
    void Afdruk(const std::string& tekst) override { schrijfAfdruk(tekst); }

private:
    frmArtikelenNew& s_;
};

frmArtikelenNew::frmArtikelenNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kArtikelOntwerp, 4, opening, parent)
    , omgeving_(std::make_unique<Omgeving>(*this))
    , logica_(std::make_unique<ArtikelenLijst>(poort_, *omgeving_, Opdracht()))
{
    ZetRegels({ .kopieBewaard = 1,
        .getallen = SchermRegels::Getallen::DrieDecimalen,
        .typenZoektInKolom2 = true,
        .kolomWisselSorteert = true,
        .keuzeLijstBreedte = { 0, 233, 0, 0, 0, 0, 13 },
        .f9Door = true,
        .laatsteRegelNietAfbreken = true });
    // The names must match those in kArtikelBesturingen: findChild returns null for an unknown
    // name, and both pointers are dereferenced further on in this constructor.
    label3_ = findChild<QLabel*>("Label3");
    text3_ = findChild<QLineEdit*>("Text3");
    label3_->setFrameShape(QFrame::Box);
    // The role is passed as a function rather than a value, because the picker gets its invoice
    // line through AntwoordAan only after construction.
    ZetKnopTabel<ArtikelRol>(logica_->KnopTabel(), [this] { return logica_->Rol(); });
    zoekVak_ = new lijsten::ZoekVak(*label3_, *text3_,
        { .zoek = [this](const std::string& tekst) { logica_->Zoek(tekst); },
            .terug =
                [this](bool esc) {
                    // 4250 twips is the width the label has in the design. Only Esc restores it;
                    // the focus returns to the grid however the search ends.
                    if (esc)
                        label3_->setFixedWidth(ui::TwipsNaarPixels(4250));
                    GridFocus();
                } });
}

// Defined here because Omgeving is a complete type only in this file, which its unique_ptr needs
// for deletion. Members go in reverse order of declaration, so logica_ is gone before the
// omgeving_ it refers to.
frmArtikelenNew::~frmArtikelenNew() = default;

void frmArtikelenNew::Laad()
{
    // The role is asked when the logic runs this step, not when the function is made; switching
    // columns is allowed only in maintenance.
    auto initialiseer = [this] {
        module1ext::InitialiseerScherm(
            this, { .keuzeKolom = 1, .zoekenAan = true, .kolomWisselen = Rol() == ArtikelRol::Onderhoud });
    };
    logica_->Laad({ .initialiseer = initialiseer,
        .richtRasterIn = [this] { RichtRasterIn(kArtikelKolommen); },
        .plaats = [this] { PlaatsOverRegels(); } });
}

// Replaces the heights of the design by lower ones. For the picker hoogte is 3000 twips, which
// gives a screen of 2950, a grid of 2260 and buttons at 2250; otherwise these are 3450, 2760 and
// 2750. The area of the invoice lines is already in pixels, so only the fixed sizes are converted.
void frmArtikelenNew::PlaatsOverRegels()
{
    const bool kiezer = logica_->isKiezer();
    const int hoogte = kiezer ? 3000 : 3500;
    const auto doel = logica_->keuzeDoel();
    const auto vlak = doel ? doel->Vlak() : std::nullopt;
    // Without an invoice line, or when it gives no area, the design width applies and the window
    // is not moved.
    const int breedte = vlak ? vlak->breedte : ui::TwipsNaarPixels(kArtikelOntwerp.breedte);
    const int pxHoogte = ui::TwipsNaarPixels(hoogte - 50);
    MSHFlexGrid1->setGeometry(0, 0, breedte - ui::TwipsNaarPixels(230), ui::TwipsNaarPixels(hoogte - 740));
    for (int i = 0; i < 4; ++i)
        Knop(i)->move(Knop(i)->x(), ui::TwipsNaarPixels(hoogte - 750));
    label3_->move(0, ui::TwipsNaarPixels(hoogte - 750));
    text3_->move(text3_->x(), ui::TwipsNaarPixels(hoogte - 750));
    setFixedSize(breedte, pxHoogte);
    // Lines up the bottom edges: an area from 300 with a height of 400 and a window 200 high put
    // the window at 500. When only viewing it stands 100 twips further to the right.
    if (vlak)
        if (QWidget* w = module1ext::SchermVenster(this); w != this)
            w->move(vlak->links + (Rol() == ArtikelRol::Bekijken ? ui::TwipsNaarPixels(100) : 0),
                vlak->boven + vlak->hoogte - w->height());
}

void frmArtikelenNew::MSHFlexGrid1_GotFocus()
{
    logica_->KrijgtFocus();
}

void frmArtikelenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    logica_->Toets(keyCode);
}

void frmArtikelenNew::VulCombo1(QComboBox& combo)
{
    combo.clear();
    for (const std::string& s : logica_->Keuzes())
        combo.addItem(QString::fromStdString(s));
    if (combo.count() > 0)
        combo.setCurrentIndex(0);
}

void frmArtikelenNew::Combo1_KeyDown(int keyCode, int, QComboBox& combo)
{
    logica_->KeuzeToets(keyCode, combo.currentText().isEmpty());
}

void frmArtikelenNew::closeEvent(QCloseEvent* event)
{
    // The callbacks of the search box call into logica_, so the search ends before the logic is
    // told of the closing.
    zoekVak_->Stop();
    logica_->Gesloten();
    LijstScherm::closeEvent(event);
}

// ================================================================ turnover figures

frmOmzetCijfersNew::frmOmzetCijfersNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(omzetOntwerp(omzetSoortVan(opening)), 2, opening, parent)
    , soort_(omzetSoortVan(opening))
    , paginas_(std::make_unique<OmzetPaginas>())
{
    // The numbers 0 and 1 are the indexes of the Command1 buttons in omzetOntwerp. After printing,
    // the focus goes back to the grid so that its keys, such as Esc, work again.
    ZetKnopTabel({
        { {}, 0, {}, [this] { (void)Sluit(); } },
        { {}, 1, {},
            [this] {
                DrukAf();
                GridFocus();
            } },
    });
}

// Defined here because the header only declares OmzetPaginas, while deleting it through the
// unique_ptr needs the complete type.
frmOmzetCijfersNew::~frmOmzetCijfersNew() = default;

// Lays out the columns and then fills the grid in one of two ways. Lists per booking line read
// only an index now and fetch cells as the grid asks for them; the others are read and grouped in
// full. A read error leaves an empty list with a red message, and the screen still opens.
void frmOmzetCijfersNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .kolomWisselen = true });
    Bewerkstaat().CelWijzigbaar = 0;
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
            // The record lives only within this if, so it is grouped into rijen before it goes out
            // of scope. A query that gives no open record leaves rijen empty.
            if (RecordRef r = m.OmzetPerKlant(static_cast<int>(soort_)); r.IsOpen())
                rijen = GroepeerOmzet(soort_, *r);
        }
    } catch (const db::DbError&) {
        rood("De omzetcijfers konden niet worden gelezen.");
    }
    // Runs for the paged lists too, with no rows, so the grid is set up before a row source takes
    // over. It is also what the user sees when nothing was found.
    VulRijen(rijen);
    if (gepagineerd && paginas_->Aantal() > 0) {
        // A row per booking line: the grid asks for the rows it shows.
        MSHFlexGrid1->setRowSource(1, static_cast<int>(paginas_->Aantal()),
            { [this](int r, int k) {
                 // Runs whenever the grid wants a cell, long after Laad and its catch block have
                 // ended. A database error therefore becomes an empty cell here instead of an
                 // exception passing through the grid.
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

// Prints what the grid holds, not a new read of the bookings. Row 0 is left out, so a grid of 3
// rows yields the rows 1 and 2, each with all its columns.
void frmOmzetCijfersNew::DrukAf()
{
    lijsten::Groen("De omzetcijfers worden nu geprint. Even geduld alstublieft.");
    Bewerkstaat().Modus = Bewerking::Printen;
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    Rijen rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        std::vector<std::string> rij;
        for (int k = 0; k < MSHFlexGrid1->Cols(); ++k)
            rij.push_back(Cel(r, k));
        rijen.push_back(std::move(rij));
    }
    // The waiting notice goes before schrijfAfdruk puts up its own message on the outcome;
    // clearing it afterwards could take that message away.
    lijsten::WisBanner();
    schrijfAfdruk(OmzetAfdruk(soort_, rijen, data::VandaagTekst(), tijdNu()));
    MSHFlexGrid1->setCol(0);
}

// Has to run before one of these screens is opened by name. The extra argument of each function is
// what the opener passes along, such as the OverArtikelen from ToonGroepen.
void RegistreerArtikelSchermen()
{
    menu::RegistreerScherm(schermnaam::ArtikelGroepenOverArtikelen, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const OverArtikelen& over) { return new frmArtikelGroepenNew(o, over); });
    // Opened by its name alone, it answers no invoice line.
    menu::RegistreerScherm(
        schermnaam::ArtikelenKiezer, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const std::weak_ptr<ArtikelKeuzeDoel>& doel) {
            // The invoice line is handed over before the screen is returned, so it is known by the
            // time the screen loads. The weak pointer does not keep that line alive.
            auto* lijst = new frmArtikelenNew(o);
            lijst->AntwoordAan(doel);
            return lijst;
        });
    menu::RegistreerScherm(
        schermnaam::OmzetCijfers, [](const menu::Opening& o) { return new frmOmzetCijfersNew(o); });
}

} // namespace tkr::artikelen
