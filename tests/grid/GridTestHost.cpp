/*
 * Builds the host screens on which the grid editor tests run. The constructor creates the widgets,
 * binds the grid to the editor and then fills in columns and rows. Button presses go to
 * knopGedrukt, which writes the wanted mode into the Bewerkstaat that screen and editor share. The
 * two factories return a screen that is not yet shown; open() has to follow before a test can send
 * keys to it.
 */
#include "GridTestHost.h"

#include "grid/GridStatus.h"

#include <QTest>
#include <utility>

namespace gridtest {

namespace {

// The grid rules of the program's screens that the test screens stand in for, by the
// screen's name; any other name gets the editor's plain behaviour.
tkr::SchermRegels regelsVan(const std::string& naam)
{
    // Fields left out of an initialiser keep their SchermRegels defaults, so a branch lists only
    // what it sets. The fields must stay in declaration order, or the designated initialisers no
    // longer compile.
    if (naam == "frmBalans1New")
        return { .kopieBewaard = 2,
            .getallen = tkr::SchermRegels::Getallen::Boekingsregel,
            .bedragTekenVoorstellen = true,
            .sleutelTekstVerbergenNaToets = true,
            .f3AlleenInSleutelKolom = true,
            .typenZoektNiet = true,
            .regelInvoer = true,
            .pagina = tkr::Doorsturen::DoorEnStop,
            .omhoog = tkr::Doorsturen::DoorEnStop,
            .omlaag = tkr::Doorsturen::DoorEnStop,
            .f9Door = true,
            .laatsteRegelNietAfbreken = true,
            .kopKlikGeeftFocus = true,
            .legeCelMagVerder = true,
            .zijSprongVanScherm = true };
    if (naam == "frmBTWNew")
        return { .getallen = tkr::SchermRegels::Getallen::Geheel,
            .escZetVierdeKnopAan = true,
            .btwRekeningMaken = true,
            .kolom1Vast = true };
    if (naam == "frmGrootboekenNew")
        return { .kopieBewaard = 1,
            .getallen = tkr::SchermRegels::Getallen::KommaOp10,
            .keuzeLijstBreedte = { 167, 167, 167, 167, 0, 0, 40 },
            .typenZoektInKolom1 = true,
            .kopKlikZonderSorteren = true,
            .keuzeLijstKolomBreed = true,
            .laatsteRegelNietAfbreken = true };
    if (naam == "frmKlantenNew")
        return { .klantNummerPunt = true, .muisNaarScherm = tkr::SchermRegels::MuisNaarScherm::MetRegels };
    if (naam == "frmDagBoekenNew")
        return { .dubbelklikIsEnter = true, .geenWijzigKnopMelding = true };
    if (naam == "frmMailBoekNew")
        return { .editVakAchter = true, .regelsMarkeren = true };
    return {};
}

} // namespace

// The parameter hides the member of the same name: inside this body `opdracht` is the moved-from
// string, while Regels() later reads the member.
TestScherm::TestScherm(const std::string& naam, const std::vector<Kolom>& kolommen,
    const std::vector<std::string>& rijen, const std::vector<QString>& knopTeksten, std::string opdracht)
    : opdracht(std::move(opdracht))
{
    setObjectName(QString::fromStdString(naam));
    regels = regelsVan(naam);
    // What a relation list hands over when it loads.
    Bewerkstaat().ZoekenAan = -1;
    Bewerkstaat().KolomWisselen = -1;
    resize(720, 420);
    grid = new tkr::FlexGrid(this);
    grid->setObjectName("MSHFlexGrid1");
    grid->setGeometry(10, 10, 680, 300);
    int x = 10;
    for (size_t i = 0; i < knopTeksten.size(); ++i) {
        auto* k = new QPushButton(knopTeksten[i], this);
        k->setGeometry(x, 330, 100, 26);
        // Buttons are 100 wide with a gap of 10, so four of them start at 10, 120, 230 and 340.
        x += 110;
        knoppen.push_back(k);
        // The index is captured by value because the loop variable is gone when the click comes.
        // The order of knopTeksten thus decides which case of knopGedrukt a button reaches.
        QObject::connect(k, &QPushButton::clicked, this, [this, i] { knopGedrukt(static_cast<int>(i)); });
    }
    text3 = new QLineEdit(this);
    text3->setGeometry(500, 370, 120, 20);
    text3->hide();
    label3 = new QLabel(this);
    label3->setGeometry(420, 370, 80, 20);
    label3->hide();
    // The screen's own F3 search: the typed text is looked for in the name column.
    QObject::connect(text3, &QLineEdit::returnPressed, this, [this] {
        Bewerkstaat().ZoekTekst = text3->text().toStdString();
        // Column 1 is Naam in the relation list, but Rekening in the booking grid.
        grid->setCol(1);
        clsmshflexgrid.MSHZoekFunctie(0, 1);
        text3->hide();
        grid->setFocus();
    });

    clsmshflexgrid.FlexGridControl(grid);
    // Row 0 is the heading; open() and kolom() count on the data starting at row 1.
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setCols(static_cast<int>(kolommen.size()));
    for (size_t c = 0; c < kolommen.size(); ++c) {
        const int i = static_cast<int>(c);
        grid->setTextMatrix(0, i, kolommen[c].kop);
        grid->setColWidth(i, kolommen[c].breedte);
        grid->setColAlignment(i, kolommen[c].uitlijning);
        grid->setColData(i, kolommen[c].typbreedte);
    }
    // Only the heading is left, so the first AddItem becomes row 1.
    grid->setRows(1);
    for (const auto& r : rijen)
        grid->AddItem(r);
}

// Members are destroyed before the QWidget base, so the editor goes while its grid still exists;
// the base then deletes the child widgets.
TestScherm::~TestScherm() = default;

// Only the position counts, not the caption: "&Opslaan" on the booking screen is index 1 and takes
// the same path as "&Invoeren".
void TestScherm::knopGedrukt(int index)
{
    switch (index) {
    case 0:
        // The press is only counted, in the same counter as Unload(); the screen stays open.
        ++gesloten;
        break;
    case 1: {
        // The mode is set before the focus moves, because MSHFlexGrid1_GotFocus reads it to decide
        // whether to arm the cell.
        Bewerkstaat().Modus = tkr::lijsten::Bewerking::Invoeren;
        Bewerkstaat().CelBewerken = -1;
        Bewerkstaat().ZoekenAan = 0;
        grid->setFocus();
        int k = 45;
        clsmshflexgrid.Tb_KeyDown(k, 0);
        break;
    }
    case 2:
        // Counted before the answer is looked at, so a refused deletion still shows up here while
        // the mode stays unchanged.
        ++gevraagd;
        if (!verwijderenBevestigd)
            break;
        Bewerkstaat().Modus = tkr::lijsten::Bewerking::Verwijderen;
        grid->setFocus();
        clsmshflexgrid.MoveToCell(10);
        break;
    case 3:
        Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
        Bewerkstaat().CelBewerken = -1;
        Bewerkstaat().ZoekenAan = 0;
        grid->setFocus();
        break;
    default:
        break;
    }
}

void TestScherm::open()
{
    show();
    activateWindow();
    // Without an active window QApplication::focusWidget() is null and keys have no target. A
    // timeout only warns; the test then goes on.
    if (!QTest::qWaitForWindowActive(this))
        qWarning("test screen did not become active");
    grid->setRow(1);
    grid->setCol(0);
    grid->setFocus();
}

// Gives the cells from top to bottom without the heading; a grid with no data rows gives an empty
// vector.
std::vector<std::string> TestScherm::kolom(int c) const
{
    std::vector<std::string> uit;
    for (int r = 1; r < grid->Rows(); ++r)
        uit.push_back(grid->TextMatrix(r, c));
    return uit;
}

std::unique_ptr<TestScherm> relatieLijst(const std::string& opdracht)
{
    // This name has no branch in regelsVan, so the list gets the default rules. The numbers 101,
    // 205, 33, 4 ascend as text but not as numbers, which tells the two sort orders apart.
    return std::make_unique<TestScherm>("frmDebiteurenNew",
        std::vector<Kolom> { { "Nummer", 7, 5, 70 }, { "Naam", 1, 20, 160 }, { "Plaats", 1, 15, 130 },
            { "Saldo", 7, 5, 90 }, { "", 1, 0, 0 } },
        std::vector<std::string> { "101\tJansen\tDelft\t10,00\td101", "205\tBakker\tZwolle\t7,50\td205",
            "33\tSmit\tEde\t120,25\td33", "4\tde Vries\tAssen\t0,50\td4" },
        std::vector<QString> { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" }, opdracht);
}

std::unique_ptr<TestScherm> boekingsScherm(const std::string& opdracht)
{
    // The last row, "3", has no tabs: only its Regel cell is filled, which leaves a booking line
    // still to be entered.
    auto s = std::make_unique<TestScherm>("frmBalans1New",
        std::vector<Kolom> { { "Regel", 7, 6, 50 }, { "Rekening", 7, 5, 60 }, { "Omschrijving", 1, 20, 120 },
            { "Relatie", 7, 5, 50 }, { "Factuur", 7, 6, 50 }, { "", 1, 0, 10 }, { "Datum", 1, 10, 80 },
            { "Bedrag", 7, 11, 90 }, { "", 1, 0, 10 }, { "", 1, 0, 0 } },
        std::vector<std::string> { "1\t8000\tVerkoop\t\t\t\t01-02-2024\t100,00\t\tr1",
            "2\t1300\tBetaling\t\t\t\t02-02-2024\t-100,00\t\tr2", "3" },
        std::vector<QString> { "&Afsluiten", "&Opslaan" }, opdracht);
    return s;
}

} // namespace gridtest
