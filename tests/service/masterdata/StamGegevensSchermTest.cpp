// The master-data editor in ZEPT2010's real main window, opened from its menu entry and
// worked by keys: the ten categories, a row typed, changed and deleted in each.
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "service/masterdata/StamgegevensEditor.h"
#include "service/masterdata/screens/frmStamGegevensNew.h"
#include "service/records/ServiceStamgegevens.h"
#include "tests/support/ServiceProgramma.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace tkr;

namespace {

class StamGegevensScherm : public ::testing::Test {
protected:
    service::frmStamGegevensNew* scherm() const
    {
        return dynamic_cast<service::frmStamGegevensNew*>(p.Scherm("frmStamGegevensNew"));
    }
    FlexGrid& raster() const { return *scherm()->MSHFlexGrid1; }
    std::string cel(int r, int k) const { return p.Cel("frmStamGegevensNew", r, k, "MSHFlexGrid3"); }
    void knop(int i)
    {
        scherm()->Knop(i)->setFocus();
        p.Toets(Qt::Key_Return);
    }
    // Types the fields of a row, each closed with Enter.
    void typ(std::initializer_list<const char*> velden)
    {
        for (const char* v : velden) {
            if (*v)
                p.Typ(v);
            p.Toets(Qt::Key_Return);
        }
    }
    static std::string tekst(const std::string& sql, const db::Params& pr = {})
    {
        return db::DatabaseConnectie().scalar(sql, pr).toText();
    }
    std::string rijen() const
    {
        std::string s;
        for (int r = 1; r < raster().Rows(); ++r) {
            for (int k = 0; k < raster().Cols(); ++k)
                s += raster().TextMatrix(r, k) + (k + 1 < raster().Cols() ? "|" : "");
            s += "\n";
        }
        return s;
    }

    // Opens the editor from its menu entry and walks the category list down to `categorie`.
    void open(int categorie)
    {
        ASSERT_TRUE(p.KiesMenu("mnuStamgegevens"));
        ASSERT_NE(scherm(), nullptr);
        ASSERT_EQ(p.Focus(), scherm()->Categorieen);
        for (int i = 0; i < categorie; ++i)
            p.Toets(Qt::Key_Down);
        ASSERT_EQ(scherm()->GekozenCategorie, categorie);
    }
    // Moves the detail grid's cursor to the row whose key is `sleutel`.
    void gaNaar(const std::string& sleutel)
    {
        raster().setFocus();
        tkrtest::Programma::Wacht();
        for (int i = 0; i < 20 && raster().Row() > 1; ++i)
            p.Toets(Qt::Key_Up);
        for (int i = 0; i < 20 && cel(raster().Row(), 0) != sleutel; ++i)
            p.Toets(Qt::Key_Down);
        ASSERT_EQ(cel(raster().Row(), 0), sleutel);
    }
    std::string label1() const { return scherm()->Label1->text().toStdString(); }

    tkrtest::ServiceProgramma p;
};

} // namespace

TEST_F(StamGegevensScherm, EachCategoryTakesANewRowAChangeAndATwoPressDelete)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Kees', 'KV')");
    // The company rows show their own labels, whatever the table holds.
    for (int id = 1; id <= 10; ++id)
        c.execute("INSERT INTO OVERIGE (ID, Omschrijving) VALUES (?, 'oud')", { id });
    struct Geval {
        int categorie;
        const char* titel;
        std::initializer_list<const char*> nieuw; // typed after Invoeren; none: Invoeren is off
        const char* sleutel; // the row changed and deleted
        std::initializer_list<const char*> wijziging; // typed after Wijzigen ("" keeps a cell)
        const char* opgeslagen; // the stored row, read back
        const char* gewijzigd;
        bool verwijderbaar;
    } gevallen[] = {
        { 0, "Facturatie", { "7", "Op rekening" }, "7", { "", "Contant" },
            "SELECT FactuurOmschrijving FROM Factuur WHERE ID = 7", "Contant", true },
        { 1, "Redenen voor bezoek", { "2", "Storing" }, "2", { "", "Lekkage" },
            "SELECT RedenOmschrijving FROM Reden WHERE ID = 2", "Lekkage", true },
        { 2, "Status Garantie", { "3", "Garantie" }, "3", { "", "Buiten garantie" },
            "SELECT StatusOmschrijving FROM Status WHERE ID = 3", "Buiten garantie", true },
        { 3, "Telefoon-Instellingen", {}, "1", { "", "0" },
            "SELECT PoortNummer || '/' || VoorCijfer FROM Telefoon", "1/0", false },
        { 4, "Kantoormedewerkers", { "4", "Piet Smit", "PS" }, "4", { "", "", "PT" },
            "SELECT KMNaam || '/' || KMKort FROM KantoorMW WHERE ID = 4", "Piet Smit/PT", true },
        { 5, "Medewerkers", { "5", "Jan Bos", "JB", "06-1234" }, "5", { "", "", "", "06-9999" },
            "SELECT MonteurNaam || '/' || MonteurKort || '/' || MonteurTelefoon FROM Monteur WHERE ID = 5",
            "Jan Bos/JB/06-9999", true },
        { 6, "Telefoonnummers", { "6", "Aalders", "010-12-34", "klant" }, "6", { "", "", "", "leverancier" },
            "SELECT Naam || '/' || TelefoonNummer || '/' || Omschrijving FROM Telefoonboek WHERE ID = 6",
            "Aalders/010-12-34/leverancier", true },
        { 7, "Machines", { "001.0000", "Ontharder", "Aqua", "AQ-200" }, "001.0000", { "", "", "", "AQ-300" },
            "SELECT ArticleOmschrijving || '/' || ArticleMerk || '/' || ArticleType FROM Articles",
            "Ontharder/Aqua/AQ-300", true },
        { 8, "Mailadressen", { "8", "Kantoor", "info@bakker.nl", "algemeen" }, "8",
            { "", "", "", "'t kantoor" },
            "SELECT Naam || '/' || mailAdres || '/' || Omschrijving FROM mailadres WHERE ID = 8",
            "Kantoor/info@bakker.nl/'t kantoor", true },
        { 9, "ServiceRapportGegevens", {}, "1", { "", "", "Bakker BV" },
            "SELECT Omschrijving || '/' || Waarde FROM OVERIGE WHERE ID = 1", "Bedrijfsnaam/Bakker BV",
            false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.titel);
        ASSERT_NO_FATAL_FAILURE(open(g.categorie));
        EXPECT_EQ(scherm()->Categorieen->TextMatrix(g.categorie, 0), g.titel);
        // Every shown column's head reads whole at our font; the row number stays hidden.
        for (int k = 0; k < raster().Cols(); ++k)
            if (raster().ColWidth(k) > 5)
                EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(raster(), k), "") << raster().TextMatrix(0, k);
        EXPECT_LE(raster().ColWidth(raster().Cols() - 1), 5);
        if (g.nieuw.size() > 0) {
            ASSERT_TRUE(scherm()->Knop(1)->isEnabled());
            knop(1);
            typ(g.nieuw);
            EXPECT_EQ(tekst("SELECT count(*) FROM (" + std::string(g.opgeslagen) + ")"), "1") << rijen();
            EXPECT_NE(p.BannerKleur(), QColor(255, 0, 0)) << p.Banner();
        } else if (g.categorie == 3) {
            EXPECT_FALSE(scherm()->Knop(1)->isEnabled()) << "the one modem row is there";
        }

        ASSERT_NO_FATAL_FAILURE(gaNaar(g.sleutel));
        knop(3);
        typ(g.wijziging);
        EXPECT_EQ(tekst(g.opgeslagen), g.gewijzigd) << rijen();

        ASSERT_NO_FATAL_FAILURE(gaNaar(g.sleutel));
        const std::string voor = rijen();
        if (g.categorie == 3) {
            EXPECT_FALSE(scherm()->Knop(2)->isEnabled());
            p.Toets(Qt::Key_Delete);
        } else {
            knop(2);
        }
        if (!g.verwijderbaar) {
            EXPECT_EQ(p.Banner(), "Deze regel kan niet verwijderd worden.");
            EXPECT_EQ(rijen(), voor);
            EXPECT_EQ(tekst(g.opgeslagen), g.gewijzigd);
        } else {
            EXPECT_EQ(label1(),
                (g.categorie == 7 ? "MachineNr  " : "ID ") + std::string(g.sleutel) + " verwijderen?");
            EXPECT_EQ(tekst("SELECT count(*) FROM (" + std::string(g.opgeslagen) + ")"), "1") << "asked only";
            knop(2);
            EXPECT_EQ(label1(), "");
            EXPECT_EQ(tekst("SELECT count(*) FROM (" + std::string(g.opgeslagen) + ")"), "0");
            EXPECT_EQ(rijen().find(std::string(g.sleutel) + "|"), std::string::npos) << rijen();
        }
        knop(0);
        ASSERT_EQ(scherm(), nullptr);
    }
    EXPECT_EQ(tekst("SELECT group_concat(ID) FROM Monteur"), "1") << "other rows untouched";
}

TEST_F(StamGegevensScherm, ASecondDeletePressActsOnlyOnTheRowTheFirstNamed)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Factuur (ID, FactuurOmschrijving) VALUES (1, 'Contant'), (2, 'Rekening'), "
              "(3, 'Pin')");
    auto ids = [] { return tekst("SELECT group_concat(ID) FROM (SELECT ID FROM Factuur ORDER BY ID)"); };
    ASSERT_NO_FATAL_FAILURE(open(0));

    // Delete in the category list touches no row.
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(ids(), "1,2,3");
    EXPECT_EQ(label1(), "");

    ASSERT_NO_FATAL_FAILURE(gaNaar("1"));
    knop(2);
    EXPECT_EQ(label1(), "ID 1 verwijderen?");
    ASSERT_NO_FATAL_FAILURE(gaNaar("2"));
    EXPECT_EQ(label1(), "") << "moving on withdraws the question";
    knop(2);
    EXPECT_EQ(label1(), "ID 2 verwijderen?") << "a press on another row asks again";
    EXPECT_EQ(ids(), "1,2,3");
    knop(2);
    EXPECT_EQ(ids(), "1,3");

    // Delete in the grid asks as the button does.
    ASSERT_NO_FATAL_FAILURE(gaNaar("3"));
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(label1(), "ID 3 verwijderen?");
    EXPECT_EQ(ids(), "1,3");
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(ids(), "1");
    EXPECT_EQ(rijen(), "1|Contant|1\n");

    // Esc leads back to the categories.
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Focus(), scherm()->Categorieen);
}

TEST_F(StamGegevensScherm, TheModemRowIsTypedOnceAndTheServiceVisitStaysAsItIs)
{
    db::DatabaseConnectie().execute("DELETE FROM Telefoon");
    ASSERT_NO_FATAL_FAILURE(open(3));
    ASSERT_TRUE(scherm()->Knop(1)->isEnabled()) << "no modem row yet";
    EXPECT_FALSE(scherm()->Knop(2)->isEnabled());
    knop(1);
    typ({ "2", "0" });
    EXPECT_EQ(tekst("SELECT group_concat(PoortNummer || '/' || VoorCijfer) FROM Telefoon"), "2/0");
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Down);
    EXPECT_FALSE(scherm()->Knop(1)->isEnabled()) << "the one row is there";

    // The first visit reason can be neither changed nor deleted; the others can.
    db::DatabaseConnectie().execute("INSERT INTO Reden (ID, RedenOmschrijving) VALUES (2, 'Storing')");
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(scherm()->GekozenCategorie, 1);
    ASSERT_NO_FATAL_FAILURE(gaNaar("1"));
    EXPECT_FALSE(scherm()->Knop(2)->isEnabled());
    EXPECT_FALSE(scherm()->Knop(3)->isEnabled());
    ASSERT_NO_FATAL_FAILURE(gaNaar("2"));
    EXPECT_TRUE(scherm()->Knop(2)->isEnabled());
    EXPECT_TRUE(scherm()->Knop(3)->isEnabled());

    // The storage refuses it too, whatever the buttons allow: a change or a delete of
    // reason 1 leaves it as it is, reason 2 takes both.
    const auto dienst = [] { return tekst("SELECT RedenOmschrijving FROM Reden WHERE ID = 1"); };
    const std::string was = dienst();
    ASSERT_FALSE(was.empty());
    using lijsten::Bewerking;
    EXPECT_EQ(service::SlaStamRegelOp(1, Bewerking::Wijzigen, { "1", "Storing" }, { "1", "Storing" }),
        service::StamOpslag::NietOpgeslagen);
    EXPECT_FALSE(service::VerwijderStamRegel(1, "1"));
    EXPECT_TRUE(service::Reden().DeleteReden(1).IsNiets());
    EXPECT_EQ(dienst(), was);
    EXPECT_EQ(service::SlaStamRegelOp(1, Bewerking::Wijzigen, { "2", "Lekkage" }, { "2", "Lekkage" }),
        service::StamOpslag::Opgeslagen);
    EXPECT_EQ(tekst("SELECT RedenOmschrijving FROM Reden WHERE ID = 2"), "Lekkage");
    EXPECT_TRUE(service::VerwijderStamRegel(1, "2"));
    EXPECT_EQ(tekst("SELECT count(*) FROM Reden"), "1");
}

TEST_F(StamGegevensScherm, MachineKindsAreFoundByTheirWholeNumber)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) VALUES "
              "(?, 'Ontharder', 'Aqua', 'AQ-1'), ('002.0000', 'Filter', 'Aqua', 'AQ-2'), "
              "('003.0000', 'Oud', 'Aqua', '')",
        { "'or''='" });
    c.execute("INSERT INTO Machine (Field1, Field2, Field3) VALUES ('002.0000', '10.001', '1')");
    auto soorten = [] {
        return tekst(
            "SELECT group_concat(ArticleNummer || '/' || ArticleOmschrijving || '/' || ArticleType, ' ') "
            "FROM (SELECT * FROM Articles ORDER BY ArticleNummer)");
    };
    ASSERT_NO_FATAL_FAILURE(open(7));
    EXPECT_EQ(rijen(), "'or''='|Ontharder|Aqua|AQ-1|1\n002.0000|Filter|Aqua|AQ-2|2\n")
        << "a kind without a type is not listed";

    // A change of the kind whose number reads as SQL changes that one row.
    ASSERT_NO_FATAL_FAILURE(gaNaar("'or''='"));
    knop(3);
    typ({ "", "Zachter", "", "" });
    EXPECT_EQ(soorten(), "'or''='/Zachter/AQ-1 002.0000/Filter/AQ-2 003.0000/Oud/");

    // A number the table holds already, or none: nothing is stored and the row stays new.
    struct Geval {
        std::initializer_list<const char*> velden;
    } gevallen[] = { { { "003.0000", "Nieuw", "Merk", "T-1" } }, { { "", "Nieuw", "Merk", "T-1" } } };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(*g.velden.begin());
        knop(1);
        typ(g.velden);
        EXPECT_EQ(p.Banner(), "De regel is niet opgeslagen, omdat de sleutel ontbreekt of al bestaat.");
        EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
        EXPECT_EQ(soorten(), "'or''='/Zachter/AQ-1 002.0000/Filter/AQ-2 003.0000/Oud/");
        EXPECT_NE(rijen().find("|Nieuw|Merk|T-1|\n"), std::string::npos) << "not marked as stored\n"
                                                                         << rijen();
        knop(0);
        ASSERT_NO_FATAL_FAILURE(open(7));
    }

    // A kind that machines use is not deleted.
    ASSERT_NO_FATAL_FAILURE(gaNaar("002.0000"));
    knop(2);
    EXPECT_EQ(label1(), "Deze machine kan niet verwijderd, want is in gebruik.");
    knop(2);
    EXPECT_EQ(label1(), "Deze machine kan niet verwijderd, want is in gebruik.");
    EXPECT_EQ(tekst("SELECT count(*) FROM Articles"), "3");
}

// Text typed fast into the detail grid while no mode is chosen presses no button: the
// buttons' letters and blanks leave every row, the screen and the focus where they are.
// With Alt a letter reaches its button, and Delete while a row is changed edits the cell.
TEST_F(StamGegevensScherm, TypedLettersAndBlanksPressNoButton)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute(
        "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Kees', 'KV'), (2, 'Jan', 'JB')");
    auto monteurs = [] { return tekst("SELECT group_concat(ID) FROM (SELECT ID FROM Monteur ORDER BY ID)"); };
    ASSERT_NO_FATAL_FAILURE(open(5));
    p.Toets(Qt::Key_Tab);
    ASSERT_TRUE(scherm()->isAncestorOf(p.Focus()));
    ASSERT_NE(p.Focus(), scherm()->Categorieen);
    QWidget* vak = p.Focus();

    for (const char* getypt : { "v  ", "a", "i", "w", "Verwijder  Afsluiten  Invoeren  Wijzigen  " }) {
        SCOPED_TRACE(getypt);
        p.TypVooruit(getypt);
        p.Wacht(20);
        ASSERT_NE(scherm(), nullptr) << "the screen stays open";
        EXPECT_EQ(p.Focus(), vak);
        EXPECT_EQ(label1(), "");
        EXPECT_EQ(scherm()->Bewerkstaat().Modus, lijsten::Bewerking::Geen);
        EXPECT_EQ(monteurs(), "1,2");
    }

    // Alt with the letter moves to the button, which a blank then presses.
    ASSERT_NO_FATAL_FAILURE(gaNaar("2"));
    p.Toets(Qt::Key_V, Qt::AltModifier);
    p.Wacht(200);
    EXPECT_EQ(p.Focus(), scherm()->Knop(2));
    EXPECT_EQ(label1(), "");
    p.Toets(Qt::Key_Space);
    EXPECT_EQ(label1(), "ID 2 verwijderen?");
    EXPECT_EQ(monteurs(), "1,2");

    // While a row is changed, Delete is an editing key of the cell.
    ASSERT_NO_FATAL_FAILURE(gaNaar("1"));
    knop(3);
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(label1(), "");
    EXPECT_EQ(monteurs(), "1,2");
}

// Rows typed one after another by keys, as a user fills a new category: Alt+I opens each
// row wherever the focus stands and the keys typed at once land in it, and every row is
// stored. Esc gives up a row being typed and leads back to the categories, where Down
// loads the next one; Shift+Tab in the rows goes round the screen's controls backwards.
TEST_F(StamGegevensScherm, RowsTypedOneAfterAnotherAreAllStored)
{
    ASSERT_NO_FATAL_FAILURE(open(5));
    const struct {
        const char *id, *naam, *kort, *telefoon;
    } mensen[] = {
        { "1", "Jan Bakker", "JB", "0612345678" },
        { "2", "Piet de Vries", "PV", "0623456789" },
        { "3", "Kees Smit", "KS", "0634567890" },
        { "4", "Anna Mulder", "AM", "0645678901" },
        { "5", "Els Visser", "EV", "0656789012" },
    };
    for (const auto& m : mensen) {
        SCOPED_TRACE(m.naam);
        p.Toets(Qt::Key_I, Qt::AltModifier);
        typ({ m.id, m.naam, m.kort, m.telefoon });
        EXPECT_EQ(tekst("SELECT MonteurNaam || '/' || MonteurKort || '/' || MonteurTelefoon FROM Monteur "
                        "WHERE ID = ?",
                      { m.id }),
            std::string(m.naam) + "/" + m.kort + "/" + m.telefoon)
            << rijen() << p.Banner();
    }
    EXPECT_EQ(tekst("SELECT count(*) FROM Monteur"), "5");
    // Each shows in the grid as a stored row.
    for (const auto& m : mensen) {
        const std::string regel = std::string(m.id) + "|" + m.naam + "|" + m.kort + "|" + m.telefoon + "|";
        const size_t plek = rijen().find(regel);
        ASSERT_NE(plek, std::string::npos) << regel << "\n" << rijen();
        EXPECT_NE(rijen().at(plek + regel.size()), '\n') << "marked as stored: " << regel;
    }

    // Shift+Tab from the rows: Afsluiten, the last control in the screen's order.
    ASSERT_NO_FATAL_FAILURE(gaNaar("3"));
    p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(p.Focus(), scherm()->Knop(0)) << p.Focus()->objectName().toStdString();
    // Tab from the rows goes on to the categories.
    ASSERT_NO_FATAL_FAILURE(gaNaar("3"));
    p.Toets(Qt::Key_Tab);
    EXPECT_EQ(p.Focus(), scherm()->Categorieen);
    EXPECT_EQ(scherm()->GekozenCategorie, 5);

    // A row opened and given up by Esc: back in the categories, the row gone.
    p.Toets(Qt::Key_I, Qt::AltModifier);
    p.Typ("6");
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Focus(), scherm()->Categorieen);
    EXPECT_EQ(scherm()->Bewerkstaat().Modus, lijsten::Bewerking::Geen);
    EXPECT_EQ(rijen().find("6|"), std::string::npos) << rijen();
    EXPECT_EQ(tekst("SELECT count(*) FROM Monteur"), "5");
    p.Toets(Qt::Key_Down);
    EXPECT_EQ(scherm()->GekozenCategorie, 6);
    EXPECT_EQ(scherm()->Categorieen->Row(), 6);
}

// A row the grid marks as stored is in the table, and a row the table did not take is not
// shown as stored: the keys, with Wijzigen pressed by its Alt letter and by a click
// while a new row is typed. Wijzigen is refused with the reason, the typing goes on in the
// row and the Enter in its last column stores it. A store the table refuses keeps the row in
// hand at its key; Wijzigen on a row never stored is refused too.
TEST_F(StamGegevensScherm, ARowShownAsStoredIsInTheTable)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute(
        "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Kees', 'KV'), (2, 'Jan', 'JB')");
    const char* nieuwEerst = "De nieuwe regel is nog niet opgeslagen. Sluit hem eerst af met Enter in de "
                             "laatste kolom; daarna kunt u hem wijzigen.";
    const char* rij
        = "SELECT MonteurNaam || '/' || ifnull(MonteurKort, '') || '/' || ifnull(MonteurTelefoon, '') "
          "FROM Monteur WHERE ID = ?";
    // The rows whose hidden row number marks them as stored, each unlike its table row.
    auto ongelijk = [&] {
        std::string s;
        for (int r = 1; r < raster().Rows(); ++r) {
            if (cel(r, raster().Cols() - 1).empty())
                continue;
            const std::string getoond = cel(r, 1) + "/" + cel(r, 2) + "/" + cel(r, 3);
            if (tekst(rij, { cel(r, 0) }) != getoond)
                s += cel(r, 0) + " " + getoond + "\n";
        }
        return s;
    };
    const struct {
        const char* naam;
        const char* id;
        std::function<void()> wijzigen;
    } gevallen[] = {
        { "Alt+W and Enter", "3",
            [&] {
                p.Toets(Qt::Key_W, Qt::AltModifier);
                p.Toets(Qt::Key_Return);
            } },
        { "Wijzigen clicked", "4",
            [&] {
                QTest::mouseClick(scherm()->Knop(3), Qt::LeftButton);
                tkrtest::Programma::Wacht();
            } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_NO_FATAL_FAILURE(open(5));
        p.Toets(Qt::Key_I, Qt::AltModifier);
        typ({ g.id });
        p.Typ("Klaas Nieuw");
        g.wijzigen();
        EXPECT_EQ(p.Banner(), nieuwEerst);
        EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
        EXPECT_EQ(scherm()->Bewerkstaat().Modus, lijsten::Bewerking::Invoeren);
        typ({ "", "KN", "0611" });
        EXPECT_EQ(tekst(rij, { g.id }), "Klaas Nieuw/KN/0611") << rijen() << p.Banner();
        EXPECT_EQ(ongelijk(), "") << rijen();
        knop(0);
        ASSERT_NO_FATAL_FAILURE(open(5));
        EXPECT_NE(rijen().find(std::string(g.id) + "|Klaas Nieuw|KN|0611|"), std::string::npos) << rijen();
        knop(0);
    }

    // Another program stored key 9 since the screen read its rows: the row stays in hand at its
    // emptied key, shown as not stored, and takes another key.
    ASSERT_NO_FATAL_FAILURE(open(5));
    p.Toets(Qt::Key_I, Qt::AltModifier);
    c.execute("INSERT INTO Monteur (ID, MonteurNaam) VALUES (9, 'Elders')");
    typ({ "9", "Piet", "PP", "0622" });
    EXPECT_EQ(p.Banner(), "De regel is niet opgeslagen, omdat de sleutel ontbreekt of al bestaat.");
    EXPECT_EQ(tekst(rij, { "9" }), "Elders//");
    EXPECT_EQ(scherm()->Bewerkstaat().Modus, lijsten::Bewerking::Invoeren);
    EXPECT_EQ(raster().Col(), 0);
    EXPECT_EQ(cel(raster().Row(), 0), "");
    EXPECT_EQ(cel(raster().Row(), 1), "Piet");
    EXPECT_EQ(ongelijk(), "") << rijen();
    typ({ "8", "", "", "" });
    EXPECT_EQ(tekst(rij, { "8" }), "Piet/PP/0622") << rijen() << p.Banner();
    EXPECT_EQ(ongelijk(), "") << rijen();
    knop(0);

    // An empty table: the one row is there to be typed after Invoeren, not changed.
    ASSERT_NO_FATAL_FAILURE(open(0));
    knop(3);
    EXPECT_EQ(p.Banner(), "Deze regel is nog niet opgeslagen. Voer hem eerst in met Invoeren.");
    EXPECT_EQ(scherm()->Bewerkstaat().Modus, lijsten::Bewerking::Geen);
    EXPECT_EQ(tekst("SELECT count(*) FROM Factuur"), "0");
}
