/*
 * Builds the printable service report page and fills it in. The constructor makes the controls
 * from a table of places in twips. The first show runs Form_Load, which shapes the nine grids
 * before it writes the customer, the firm, the choices and the machines into them. The entry
 * column reaches the page through the shared RapportKoppeling: the page puts itself there as
 * `blad` and reads the report's values back through `waarden`. Later changes arrive through the
 * Zet... methods, some of which merge cells again after writing. Printing and saving draw the same
 * widget the user sees.
 */
#include "service/report/screens/frmServiceRapport.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/ServiceUitvoer.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceStamgegevens.h"
#include "shell/layout/Muiswiel.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/ui/Thuisvenster.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace tkr::service {

namespace {

using ui::Soort;

// Places in twips on the page; the labels, pictures and buttons stand on the frame at
// (120, 120) and are given here at the frame's place plus their own.
constexpr ui::Besturing kRapportBladBesturingen[] = {
    { Soort::Label, "Frame1", -1, 120, 120, 10695, 16529 },
    { Soort::Label, "Picture2", -1, 7200, 120, 3495, 1095 },
    { Soort::Label, "Picture1", -1, 7200, 240, 3495, 1095 },
    { Soort::Label, "Label1", 3, 240, 240, 5415, 495, "Velmora Service Rapport" },
    { Soort::Knop, "NextPage", -1, 3120, 120, 1815, 375, "Vlg Pagina" },
    { Soort::Knop, "PreviousPage", -1, 4920, 120, 1815, 375, "Vrg Pagina" },
    { Soort::Eigen, "MSHFlexGrid5", -1, 240, 1080, 4935, 2895 },
    { Soort::Eigen, "MSHFlexGrid8", -1, 7320, 1680, 3495, 1215 },
    { Soort::Eigen, "MSHFlexGrid7", -1, 5280, 3120, 5535, 855 },
    { Soort::Eigen, "MSHFlexGrid1", -1, 240, 4080, 10575, 1935 },
    { Soort::Label, "Label1", 8, 240, 6000, 2175, 255, "Controle Werkzaamheden:" },
    { Soort::Eigen, "MSHFlexGrid2", -1, 240, 6240, 10575, 1455 },
    { Soort::Label, "Label1", 9, 240, 7920, 2175, 255, "Leveringen /Diensten:" },
    { Soort::Eigen, "MSHFlexGrid3", -1, 240, 8160, 10575, 1455 },
    { Soort::Label, "Label1", 10, 240, 9720, 2775, 255, "Aantekeningen / Opmerkingen:" },
    { Soort::Eigen, "MSHFlexGrid4", -1, 240, 9960, 10575, 1935 },
    { Soort::Label, "Label1", 2, 240, 12360, 5655, 375,
        "Ondergetekende verklaard zich akkoord met de regeling zoals vermeld." },
    { Soort::Label, "Picture3", -1, 6000, 12240, 4695, 855 },
    { Soort::Eigen, "MSHFlexGrid6", -1, 240, 13080, 5775, 1740 },
    { Soort::Eigen, "MSHFlexGrid9", -1, 6360, 13320, 4335, 1125 },
    { Soort::Label, "Label1", 5, 6240, 14760, 1215, 495, "Handtekening Klant:" },
    { Soort::Label, "Label1", 1, 7680, 14760, 3015, 975 },
    { Soort::Label, "Label1", 7, 240, 15360, 2415, 255, "Datum:  " },
    { Soort::Label, "Label1", 4, 3720, 15360, 975, 255, "NotaNr." },
    { Soort::Label, "Label1", 0, 4680, 15360, 1095, 285 },
    { Soort::Label, "Label1", 6, 480, 15720, 9975, 615, "WIJ MAKEN ONS HARD VOOR ZACHT WATER !" },
};

constexpr ui::SchermOntwerp kRapportBladOntwerp { schermnaam::ServiceRapport, "SERVICERAPPORT", 11175, 16600,
    kRapportBladBesturingen, true };

// The page's picture in the mail folder: 20 x 566.9423 by 330000 x 0.05008699 twips.
constexpr int kBeeldBreedte = 756;
// At 15 twips to the pixel, 330000 x 0.05008699 = 16528.7 twips gives 1101.9, so 1102 pixels; the
// width, 11338.8 twips, gives 755.9 and so 756.
constexpr int kBeeldHoogte = 1102;

int pxBlad(int twips)
{
    return ui::TwipsNaarPixels(twips);
}

// The shape of one grid, as RichtRapportRastersIn applies it.
struct RasterOpzet {
    // The index in MSHFlexGrid, 1 to 9.
    int nummer;
    // `rijen` counts the fixed row too: grid 1 has 8 rows, one heading and seven machines.
    int rijen, kolommen;
    bool vasteRij;
    int rijHoogte; // twips
    // Only the first `kolommen` widths are read; a grid with fewer than eight columns leaves the
    // rest at zero.
    std::array<int, 8> breedtes; // twips
};
// Keep the rows in the order of the grid numbers: KeuzeBreedte and OpmerkingBreedte take a grid's
// widths by position, which is the number less one.
constexpr RasterOpzet kRapportRasters[] = {
    { 1, 8, 6, true, 245, { 2210, 1660, 1660, 1660, 1660, 1660 } },
    { 2, 6, 8, false, 245, { 1950, 710, 1950, 710, 1950, 700, 1950, 700 } },
    { 3, 6, 4, false, 245, { 4275, 1000, 1000, 4275 } },
    { 4, 8, 3, false, 245, { 5000, 1700, 4000 } },
    { 5, 15, 2, false, 200, { 2350, 2700 } },
    { 6, 9, 2, false, 200, { 3100, 2700 } },
    { 7, 2, 4, true, 300, { 1455, 1095, 1575, 1455 } },
    { 8, 6, 1, false, 200, { 3600 } },
    { 9, 5, 1, false, 220, { 4400 } },
};

const char* const kMachineKoppen[]
    = { "Type machine", "Merk Machine", "Soort Machine", "Locatie", "Serviceplanning", "Laatste Bezoek" };
// The first index is a pair of columns in grid 2, the second the row. The names fill the even
// columns, and the odd column beside each stays free for its result.
const char* const kControles[4][6] = {
    { "Hardheid in", "Hardheid uit", "Ingestelde hardheid", "Dagelijks gem verbruik", "Aantal spoelingen",
        "Fill tijden" },
    { "Controle Venturi", "Controle Pakkingen", "Controle o-ringen", "Controle Bypass", "Afstellen Bypass",
        "Controle Vlottersysteem" },
    { "Controle Programma", "Controle Werking", "Zoutbak reinigen", "Zoutbak afvullen",
        "Desinfectie installatie", "" },
    { "Motor/Switch/Kabeltest", "Testen watersensor/kabel", "Controle Lekkages", "Zoutplaat verwijderen",
        "Voorfilter vervangen", "Z.A.D.A. inlezen" },
};
// Row for row the same length as kEenheden, since one loop writes both into grid 3; the last row
// is left blank in each.
const char* const kLeveringen[] = { "Servicebeurt", "Voorfilter 25 micron", "Nafilter koolstof",
    "Desinfectie middel", "Velmora regeneratiezout", "" };
const char* const kEenheden[] = { "Maal", "Maal", "Maal", "Liter", "Kg", "" };
// The order must match the `klant` array in Form_Load, which fills the second column of the same
// fifteen rows.
const char* const kKlantKoppen[] = { "RelatieNummer", "Naam", "BezoekAdres", "PostCode", "WoonPlaats",
    "Provincie", "TelefoonNummer", "TelefoonNummer", "EmailAdres", "ContactPersooon", "Afdeling/Functie",
    "Mobiele Telefoon 1", "Mobiele Telefoon 2", "BetalingsWijze", "Branche" };
// The order must match the `incasso` array in Form_Load, nine rows in each.
const char* const kIncassoKoppen[] = { "BetalingsWijze", "Incasso-ID", "Banknummer", "Gironummer",
    "Relatienummer/Machtigingskenmerk", "Naam", "Contactpersoon", "Bezoekadres", "PC Woonplaats" };
const char* const kMachtiging[] = { "Ondergetekende verleent hierbij eenmalige machtiging",
    "aan Velmora Service en Techniek om van zijn/haar", "naast genoemde rekening bedragen af te schrijven",
    "wegens Levering/Diensten. Betaler heeft 56 dagen",
    "na afschrijving recht van terugboeking, betreffende:" };

// The firm's direct-debit creditor identifier.
const char* const kIncassoId = "NL22ZZZ302849270000";

// A cell whose text stands at the top left, as the choices and the remarks do.
void Bovenaan(FlexGrid* g, int rij, int kolom)
{
    g->setCellAlignmentAt(rij, kolom, 0);
}

} // namespace

// Only the controls are made here; no customer or firm data is read until the page is first shown.
// Without a koppeling the page still works, on empty report values.
frmServiceRapport::frmServiceRapport(std::shared_ptr<RapportKoppeling> koppeling, QWidget* parent)
    : QWidget(parent)
    , koppeling_(std::move(koppeling))
{
    // From here on the entry column can find the page, although its grids have no rows or texts
    // until Form_Load has run.
    if (koppeling_)
        koppeling_->blad = this;
    // The factory makes a FlexGrid without looking at what is asked, which holds as long as each
    // Eigen entry in the table is a grid.
    const ui::Besturingen b = ui::BouwScherm(this, kRapportBladOntwerp,
        [](const ui::Besturing&, QWidget* ouder) -> QWidget* { return new FlexGrid(ouder); });
    // The arrays go by the grids' own numbers, so element 0 of MSHFlexGrid stays null and loops
    // must start at 1.
    for (int n = 1; n <= 9; ++n)
        MSHFlexGrid[n] = b.Neem<FlexGrid>("MSHFlexGrid" + std::to_string(n));
    for (int i = 0; i <= 10; ++i)
        Label1[i] = b.Neem<QLabel>("Label1", i);
    NextPage = b.Neem<QPushButton>("NextPage");
    PreviousPage = b.Neem<QPushButton>("PreviousPage");
    // The frame covers the whole page area, so it has to lie beneath its siblings or it would hide
    // them.
    b.Neem<QLabel>("Frame1")->lower();
    auto* logo = b.Neem<QLabel>("Picture1");
    logo->setAlignment(Qt::AlignCenter);
    logo->setText("Zeptaris");
    for (const char* wit : { "Picture1", "Picture2", "Picture3" }) {
        auto* l = b.Neem<QLabel>(wit);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    // The two white labels overlap: same left edge and width, with Picture1 only 120 twips lower.
    // Picture2 goes below so that it does not cover the logo's text.
    b.Neem<QLabel>("Picture2")->stackUnder(logo);
    for (int i : { 0, 1 })
        Label1[i]->setFrameShape(QFrame::Box);
    for (int i : { 8, 9, 10 }) {
        Label1[i]->setAutoFillBackground(true);
        QPalette p = Label1[i]->palette();
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, Qt::white);
        Label1[i]->setPalette(p);
    }
    Label1[6]->setAlignment(Qt::AlignCenter);
    Label1[5]->setWordWrap(true);
    connect(NextPage, &QPushButton::clicked, this, [this] { NextPage_Click(); });
    connect(PreviousPage, &QPushButton::clicked, this, [this] { PreviousPage_Click(); });
    // The grids serve as printed tables: no typing, no scroll bars that would be drawn along, and
    // no dots in place of a text that is too long.
    for (int n = 1; n <= 9; ++n) {
        MSHFlexGrid[n]->setInputEnabled(false);
        MSHFlexGrid[n]->setScrollBars(0);
        MSHFlexGrid[n]->setTextElideMode(Qt::ElideNone);
    }
    // Passing the mouse over the page keeps the keys on the entry column.
    setMouseTracking(true);
    // The frame label lies under the pointer on most of the page, so it has to track the mouse as
    // well; its moves come in through eventFilter.
    b.Neem<QLabel>("Frame1")->setMouseTracking(true);
    b.Neem<QLabel>("Frame1")->installEventFilter(this);
    ZetLetters();
}

// The page clears the link and the mouse wheel only where they still point to itself, so another
// page that has registered in the meantime keeps both.
frmServiceRapport::~frmServiceRapport()
{
    if (koppeling_ && koppeling_->blad == this)
        koppeling_->blad = nullptr;
    if (MousewheelExt::GekoppeldScherm() == this)
        MousewheelExt::OntkoppelMuiswiel();
    Hoofdvenster().VerwijderMededeling();
}

// Sets each font by style sheet. setStyleSheet replaces what a widget had, so a later sheet for
// the same label must repeat or extend the earlier one.
void frmServiceRapport::ZetLetters()
{
    // The design's fonts, as style sheets: the program's screen font does not reach them.
    auto letter = [](QWidget* w, const char* css) { w->setStyleSheet(css); };
    letter(Label1[3], "font: bold italic 18pt 'Century Gothic', 'URW Gothic', 'Liberation Sans';");
    for (int i : { 8, 9, 10, 7 })
        letter(Label1[i], "font: bold 8pt 'Century Gothic', 'URW Gothic', 'Liberation Sans';");
    for (int i : { 0, 1, 4, 5 })
        letter(Label1[i], "font: bold 8pt 'MS Sans Serif', 'Liberation Sans';");
    letter(Label1[2], "font: 8pt 'Arial', 'Liberation Sans'; text-decoration: underline;");
    letter(Label1[6], "font: 900 18pt 'Arial Black', 'Liberation Sans';");
    for (int n = 1; n <= 9; ++n)
        letter(MSHFlexGrid[n], "font: 7pt 'MS Sans Serif', 'Liberation Sans';");
    // Added to the font set above instead of replacing it; the colours are repeated here so that
    // the sheet carries them too.
    for (int i : { 8, 9, 10 })
        Label1[i]->setStyleSheet(Label1[i]->styleSheet() + " background: black; color: white;");
}

// A window can be shown many times, but the data is loaded and the activation signal connected
// only at the first show.
void frmServiceRapport::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (geladen_)
        return;
    // Set before the load, so that a show event arriving while Form_Load runs does not start it a
    // second time.
    geladen_ = true;
    Form_Load();
    // Connected after the load, so Form_Activate finds its grid shaped. With `this` as the
    // context, Qt drops the connection when the page is destroyed.
    if (QMdiArea* werkblad = thuis::Werkblad())
        connect(werkblad, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            // Qt sends a null window when the last active one loses its activation, hence the test
            // before the pointer is used.
            if (sub && sub->widget() == this)
                Form_Activate();
        });
}

// Sizes come first and texts second, as the cells must exist before they are written; merging
// comes last because it compares the finished texts.
void frmServiceRapport::RichtRapportRastersIn()
{
    for (const RasterOpzet& o : kRapportRasters) {
        FlexGrid* g = MSHFlexGrid[o.nummer];
        g->setFixedRows(o.vasteRij ? 1 : 0);
        g->setRows(o.rijen);
        g->setCols(o.kolommen);
        for (int r = 0; r < o.rijen; ++r)
            g->setRowHeight(r, pxBlad(o.rijHoogte));
        for (int c = 0; c < o.kolommen; ++c)
            g->setColWidth(c, pxBlad(o.breedtes[c]));
    }
    // The choices' row is far higher than the 300 twips of its heading, and with the word wrap set
    // below a long choice can run over several lines.
    MSHFlexGrid[7]->setRowHeight(1, pxBlad(2000));
    MSHFlexGrid[3]->setWordWrap(true);
    MSHFlexGrid[7]->setWordWrap(true);
    for (int n : { 5, 6, 9 })
        MSHFlexGrid[n]->setBorderStyle(0);
    // The heading row of the machines becomes black, which is why its text is set to white in the
    // header's own palette.
    MSHFlexGrid[1]->setBackColorFixed(0);
    QPalette kop = MSHFlexGrid[1]->horizontalHeader()->palette();
    kop.setColor(QPalette::ButtonText, Qt::white);
    MSHFlexGrid[1]->horizontalHeader()->setPalette(kop);
    MSHFlexGrid[7]->setBackColorFixed(0xFFFFFF);

    for (int c = 0; c < 6; ++c)
        MSHFlexGrid[1]->setTextMatrix(0, c, kMachineKoppen[c]);
    // For example kControles[1][2], "Controle o-ringen", goes to row 2, column 2, and its result
    // belongs in column 3.
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 6; ++r)
            MSHFlexGrid[2]->setTextMatrix(r, 2 * k, kControles[k][r]);
    for (int r = 0; r < 6; ++r) {
        MSHFlexGrid[3]->setTextMatrix(r, 0, kLeveringen[r]);
        MSHFlexGrid[3]->setTextMatrix(r, 2, kEenheden[r]);
        // Rows 1 to 5 get the same two blanks on purpose: equal neighbours merge, so they become
        // one open cell for the remarks.
        MSHFlexGrid[3]->setTextMatrix(r, 3, r == 0 ? "Opmerkingen: " : "  ");
    }
    FlexGrid* g4 = MSHFlexGrid[4];
    // The number of blanks matters here, because VoegSamen joins neighbours with exactly the same
    // text. In column 1, rows 1 to 3 join between "Aankomst" and "Vertrek" and rows 5 to 7 below
    // it; column 0 becomes one cell of eight rows.
    for (int r = 0; r < 8; ++r) {
        g4->setTextMatrix(r, 0, "  ");
        g4->setTextMatrix(r, 1,
            r == 0       ? "Aankomst:" + std::string(26, ' ')
                : r == 4 ? "Vertrek:"
                : r < 4  ? " "
                         : "   ");
        g4->setTextMatrix(r, 2, r == 0 ? "Paraaf Velmora Medewerker: " : r < 3 ? " " : r == 3 ? "" : "  ");
    }
    // Takes the place of the empty text of row 3, which keeps the space for the mechanic's
    // initials apart from the space for the customer's signature.
    g4->setTextMatrix(3, 2, "Akkoord Klant:     (Datum: " + Waarden().route.datum + ")");
    for (int r = 0; r < 15; ++r)
        MSHFlexGrid[5]->setTextMatrix(r, 0, kKlantKoppen[r]);
    for (int r = 0; r < 9; ++r)
        MSHFlexGrid[6]->setTextMatrix(r, 0, kIncassoKoppen[r]);
    static const char* const kKeuzeKoppen[] = { "MedeWerker", "Status", "BezoekReden", "Facturatie" };
    for (int c = 0; c < 4; ++c)
        MSHFlexGrid[7]->setTextMatrix(0, c, kKeuzeKoppen[c]);
    VoegSamen(MSHFlexGrid[3], 3);
    for (int c = 0; c < 3; ++c)
        VoegSamen(g4, c);
}

// Can be called again after any change of text. With grid 3 as first filled, row 0 stands alone
// and rows 1 to 5 are alike, so r = 1 runs to eind = 6 and gives one span of five rows. Empty
// cells count as equal too.
void frmServiceRapport::VoegSamen(FlexGrid* g, int kolom)
{
    // Neighbouring cells of a merged column that hold the same text show as one cell.
    const int vast = g->FixedRows();
    // Old spans are undone first; otherwise a cell whose text now differs would stay hidden under
    // its neighbour. Spans are counted from the first row below the fixed ones, hence `r - vast`.
    for (int r = vast; r < g->Rows(); ++r)
        if (g->rowSpan(r - vast, kolom) > 1)
            g->setSpan(r - vast, kolom, 1, 1);
    for (int r = vast; r < g->Rows();) {
        int eind = r + 1;
        while (eind < g->Rows() && g->TextMatrix(eind, kolom) == g->TextMatrix(r, kolom))
            ++eind;
        if (eind - r > 1)
            g->setSpan(r - vast, kolom, eind - r, 1);
        r = eind;
    }
}

// The order matters: the grids are shaped, then the session's customer is brought up to date, then
// the texts are written from it. A failed read shows a message and the page opens with what it
// has.
void frmServiceRapport::Form_Load()
{
    RichtRapportRastersIn();
    // At the home screen's place, once the program has placed the new window.
    QTimer::singleShot(0, this, [this] {
        if (QWidget* venster = module1ext::SchermVenster(this); venster && shell::Hoofdscherm())
            venster->move(module1ext::SchermVenster(shell::Hoofdscherm())->pos());
    });
    // The reserved number kLosseKlant marks a customer without a stored record, so nothing is
    // looked up for it.
    const bool losseKlant = HuidigeSessie().Klant().Nummer() == kLosseKlant;
    std::string bank, giro;
    if (losseKlant) {
        // A customer typed on the card and never stored: the session holds what the card
        // gave it, without bank and giro accounts.
        KlantRecord klant = HuidigeSessie().Klant();
        // The accounts are cleared in a copy that then goes back into the session, so the change
        // holds for the rest of the program and not just for this page.
        klant.BankNummer().clear();
        klant.GiroNummer().clear();
        HuidigeSessie().ZetKlant(std::move(klant));
    } else if (db::DatabaseConnectie().isOpen()) {
        // Reads the customer again by number, and the accounts below come from the session after
        // that. If it fails, the page goes on with the customer the session holds.
        try {
            Klanten().GetKlanten(HuidigeSessie().Klant().Nummer(), 0);
        } catch (const std::exception& e) {
            Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
        }
        bank = HuidigeSessie().Klant().BankNummer();
        giro = HuidigeSessie().Klant().GiroNummer();
    }
    try {
        // On failure bedrijf_ keeps its initial content, and the title and address block are made
        // from that.
        bedrijf_ = LeesEigenBedrijf();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De bedrijfsgegevens konden niet worden gelezen.", Rood, Wit, 0);
    }
    Label1[3]->setText(QString::fromStdString(PaginaTitel(losseKlant, bedrijf_.Naam, Waarden().titel)));

    // Taken only now, as both branches above can change the session's customer.
    const KlantRecord& k = HuidigeSessie().Klant();
    // A contact of nothing but blanks gives way to the customer's name. This holds for the
    // customer block; the mandate below shows the contact as stored.
    const std::string contact = data::Trim(k.ContactPersoon()).empty() ? k.Naam() : k.ContactPersoon();
    // Fifteen values in the order of kKlantKoppen; adding one means changing that list, the loops
    // and the row count of grid 5 together.
    const std::string klant[] = { k.Nummer(), k.Naam(), k.Adres(), k.Postcode(), k.Plaats(), k.Provincie(),
        k.Telefoon1(), k.Telefoon2(), k.Email(), contact, k.Afdeling(), k.Mobiel1(), k.Mobiel2(),
        k.BetalingsWijze(), k.Branche() };
    for (int r = 0; r < 15; ++r)
        MSHFlexGrid[5]->setTextMatrix(r, 1, klant[r]);
    const RapportWaarden& waarden = Waarden();
    const std::string keuzes[] = { waarden.monteur, waarden.status, waarden.reden, waarden.facturatie };
    for (int c = 0; c < 4; ++c)
        ZetKeuze(c, keuzes[c]);
    Label1[7]->setText(QString::fromStdString("Datum: " + waarden.route.datum));
    Label1[7]->move(Label1[7]->x(), Label1[4]->y());
    for (int r = 0; r < 5; ++r)
        MSHFlexGrid[9]->setTextMatrix(r, 0, kMachtiging[r]);
    // Bank and giro are empty here for an unstored customer, and also when the database is not
    // open.
    const std::string incasso[] = { k.BetalingsWijze(), kIncassoId, bank, giro, k.Nummer(), k.Naam(),
        k.ContactPersoon(), k.Adres(), k.Postcode() + "  " + k.Plaats() };
    for (int r = 0; r < 9; ++r)
        MSHFlexGrid[6]->setTextMatrix(r, 1, incasso[r]);
    ZetMachineOpRapport(pagina_);
    // For an unstored customer the entry column moves to the right side of its parent, 200 twips
    // from the edge and level with the top of the page. It waits for the event loop, so both
    // windows have been created by then.
    if (losseKlant)
        QTimer::singleShot(0, this, [this] {
            if (QWidget* invoer = menu::GeladenScherm(schermnaam::PreServiceRapport))
                if (QWidget* venster = module1ext::SchermVenster(invoer); venster && venster->parentWidget())
                    venster->move(venster->parentWidget()->width() - venster->width() - pxBlad(200),
                        module1ext::SchermVenster(this)->y());
        });
    const std::string bedrijf[] = { bedrijf_.Naam, bedrijf_.Adres, bedrijf_.Postcode + "  " + bedrijf_.Plaats,
        bedrijf_.Telefoon, bedrijf_.Website, bedrijf_.Email1 };
    for (int r = 0; r < 6; ++r)
        MSHFlexGrid[8]->setTextMatrix(r, 0, bedrijf[r]);
    // Pairs with the release in the destructor.
    MousewheelExt::KoppelMuiswiel(this, MousewheelExt::Wiel::Niets);
}

// Writes the date afresh each time the page's window becomes active, so a date changed in the
// entry column since then is picked up.
void frmServiceRapport::Form_Activate()
{
    MSHFlexGrid[4]->setTextMatrix(3, 2, "Akkoord Klant       (Datum: " + Waarden().route.datum + ")");
}

// Falls back to one static empty set when there is no link, no function in it, or no values yet.
// Callers can therefore use the result without a test, and the reference stays valid in the empty
// case.
const RapportWaarden& frmServiceRapport::Waarden() const
{
    static const RapportWaarden kLeeg;
    const RapportWaarden* waarden = koppeling_ && koppeling_->waarden ? koppeling_->waarden() : nullptr;
    return waarden ? *waarden : kLeeg;
}

// Shows one page of machines and remembers its number. The number is not checked here, so callers
// keep it at 1 or higher. When there are machines this ends with both buttons hidden; a caller
// that wants them on screen calls ToonPaginaKnoppen afterwards.
void frmServiceRapport::ZetMachineOpRapport(int pagina)
{
    pagina_ = pagina;
    const int machines = HuidigeSessie().Klant().AantalMachines();
    const PaginaKnoppen knoppen = KnoppenVoor(pagina_, machines);
    NextPage->setVisible(knoppen.zichtbaar);
    PreviousPage->setVisible(knoppen.zichtbaar);
    NextPage->setEnabled(knoppen.volgende);
    PreviousPage->setEnabled(knoppen.vorige);
    // All seven rows are emptied first, because the last page may hold fewer machines than the one
    // shown before it.
    for (int r = 1; r <= 7; ++r)
        for (int c = 0; c < 6; ++c)
            MSHFlexGrid[1]->setTextMatrix(r, c, "");
    std::vector<std::array<std::string, 6>> regels;
    // If the machines cannot be read, the rows stay blank under the message.
    try {
        regels = MachineRegels(pagina_);
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    // Row 0 is the heading, so the first machine goes to row 1; the grid has room for seven.
    for (std::size_t i = 0; i < regels.size(); ++i)
        for (int c = 0; c < 6; ++c)
            MSHFlexGrid[1]->setTextMatrix(static_cast<int>(i) + 1, c, regels[i][static_cast<std::size_t>(c)]);
    // The buttons never show on a printed or saved page.
    if (machines > 0 || !regels.empty()) {
        NextPage->setVisible(false);
        PreviousPage->setVisible(false);
    }
}

// Moves on only if machines remain after this page. With seven to a page and 15 machines, page 1
// (7 < 15) and page 2 (14 < 15) move on, while page 3 (21) stays. The page is redrawn either way,
// and KnoppenVoor then decides which buttons are enabled.
void frmServiceRapport::NextPage_Click()
{
    const int machines = HuidigeSessie().Klant().AantalMachines();
    int pagina = pagina_;
    if (pagina * kMachinesPerPagina < machines && machines > 0)
        ++pagina;
    else
        NextPage->setEnabled(false);
    ZetMachineOpRapport(pagina);
}

// Page 1 is the lowest; from there the same page is drawn again.
void frmServiceRapport::PreviousPage_Click()
{
    int pagina = pagina_;
    if (pagina < 2)
        PreviousPage->setEnabled(false);
    else
        --pagina;
    ZetMachineOpRapport(pagina);
}

void frmServiceRapport::ToonPaginaKnoppen(bool zichtbaar)
{
    NextPage->setVisible(zichtbaar);
    PreviousPage->setVisible(zichtbaar);
}

// `kolom` runs from 0, the mechanic, to 3, the invoicing; row 1 is the only row below the heading.
void frmServiceRapport::ZetKeuze(int kolom, const std::string& tekst)
{
    MSHFlexGrid[7]->setTextMatrix(1, kolom, tekst);
    Bovenaan(MSHFlexGrid[7], 1, kolom);
}

// Entry 6 is grid 7. The width is in twips: column 2, the visit reason, gives 1575.
int frmServiceRapport::KeuzeBreedte(int kolom) const
{
    return kRapportRasters[6].breedtes[static_cast<std::size_t>(kolom)];
}

// Grid 3 has no heading, so `rij` counts from 0. A remark can break up or create a run of equal
// cells, so column 3 is merged again after each write; two neighbouring rows with the same remark
// show as one.
void frmServiceRapport::ZetLevering(int rij, int kolom, const std::string& tekst)
{
    MSHFlexGrid[3]->setTextMatrix(rij, kolom, tekst);
    if (kolom == 3) {
        Bovenaan(MSHFlexGrid[3], rij, 3);
        VoegSamen(MSHFlexGrid[3], 3);
    }
}

// Entry 2 is grid 3 and column 3 its remarks, which makes 4275 twips.
int frmServiceRapport::OpmerkingBreedte() const
{
    return kRapportRasters[2].breedtes[3];
}

// Merges the column again, since the new text may differ from or equal its neighbours where the
// old one did not.
void frmServiceRapport::ZetAkkoord(const std::string& tekst)
{
    MSHFlexGrid[4]->setTextMatrix(3, 2, tekst);
    VoegSamen(MSHFlexGrid[4], 2);
}

void frmServiceRapport::ZetTitel(const std::string& tekst)
{
    Label1[3]->setText(QString::fromStdString(tekst));
}

void frmServiceRapport::ZetDatumLabel(const std::string& tekst)
{
    Label1[7]->setText(QString::fromStdString(tekst));
}

bool frmServiceRapport::PrintPaginas(int paginas)
{
    return Preview::PrintFormulierPaginas(
        this, paginas,
        [this](int pagina) {
            // The order counts: ZetMachineOpRapport can leave the buttons visible for a customer
            // without machines, so they are hidden after it.
            ZetMachineOpRapport(pagina);
            ToonPaginaKnoppen(false);
        },
        true);
}

// Draws at the fixed size whatever the window shows; what lies beyond 756 by 1102 pixels is cut
// off.
QImage frmServiceRapport::Pagina() const
{
    QImage beeld(kBeeldBreedte, kBeeldHoogte, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before drawing.
    beeld.fill(Qt::white);
    QPainter schilder(&beeld);
    // render() is not const in Qt, while drawing the page does not change the report; hence the
    // cast.
    const_cast<frmServiceRapport*>(this)->render(
        &schilder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return beeld;
}

bool frmServiceRapport::BewaarPagina(const std::filesystem::path& bitmap)
{
    return Preview::SchrijfPaginaBitmap(Pagina(), bitmap);
}

// Each move over the page brings the entry column's window forward; without a loaded entry it does
// nothing special.
void frmServiceRapport::mouseMoveEvent(QMouseEvent* e)
{
    if (QWidget* invoer = menu::GeladenScherm(schermnaam::PreServiceRapport))
        module1ext::ZetVenstervoor(invoer);
    QWidget::mouseMoveEvent(e);
}

// Turns mouse moves on the frame label into moves on the page. The copy carries no position or
// buttons, as mouseMoveEvent uses only the fact of the move, and the original event still goes on
// to the label.
bool frmServiceRapport::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        QMouseEvent kopie(
            QEvent::MouseMove, QPointF(), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        mouseMoveEvent(&kopie);
    }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::service
