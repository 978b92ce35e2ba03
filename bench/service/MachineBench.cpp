// The machine check lists, the customer overview and the overview lists "Machines",
// "PostCode" and "Verkoper" over a service database of 50,000 customers and 150,000
// machines: each scan walked as its list walks it, the overview's list read and a search
// in it, each overview list loaded into its grid, each beside the sqlite3 shell running
// the same statements on the same file.
//
//   bench_machines [--runs N]
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridHost.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "service/customers/KlantenOverzicht.h"
#include "service/layout/ServiceLayout.h"
#include "service/machines/MachineControles.h"
#include "service/overviews/ServiceOverzichten.h"
#include "shell/screens/Kolommen.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tkr;

namespace {

constexpr int kKlanten = 50'000;
// The 50 repeated machines that MaakBestand adds at the end come on top of the 50,000 * 3 that the
// table's heading names.
constexpr int kMachinesPerKlant = 3;

// Customers 10.000 onward with three machines each, sold by 25 sellers; every 1000th
// customer carries other plan weeks than its machines, every 997th has its machine 3
// numbered 4, every 991st a repeated machine 2, and every 1009th machine is of a kind that
// is no article.
void MaakBestand(const std::filesystem::path& bestand)
{
    // Creates the file, then opens the shared connection on it and leaves it open: main measures
    // over this same connection and closes it at the end.
    service::MaakServiceBestand(bestand);
    db::Connection& c = db::DatabaseConnectie();
    c.open(bestand);
    db::Transaction tx(c);
    // Article numbers run from 001.0000 to 040.0000, the same range the machines draw their kind
    // from.
    c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40) "
              "INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) "
              "SELECT printf('%03d.0000', i), 'Ontharder', 'Aqua', 'AQ-' || i FROM n");
    // The recursion stops at the bound value itself, so i runs from 0 to 49,999. Customer i =
    // 12345 becomes number 22.345 with plan week 22-15, as 12345 % 52 is 21. Where i % 1000 is 7
    // the customer gets two weeks, while its machines keep a single one.
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<?) "
        "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field27, Field32, Field33) "
        "SELECT printf('%02d.%03d', 10 + i / 1000, i % 1000), 'Bakker ' || i, 'Dorpsstraat ' || (i % 300), "
        "printf('%04d AB', 1000 + i % 9000), 'Plaats ' || (i % 700), "
        "CASE WHEN i % 1000 = 7 THEN '12-15 40-15' ELSE printf('%02d-15 __-__', 1 + i % 52) END, '3', '3' "
        "FROM n",
        { kKlanten - 1 });
    // i / 3 is the customer and i % 3 the place among its machines, so the week formula gives the
    // same week as the customer's own. For i = 11 the customer is 10.003 and the place the last
    // one; 3 % 997 = 3 then makes the number 4, leaving 1, 2 and 4. Kind 099.0000, first given at
    // i = 5, has no row in Articles.
    c.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<?) "
              "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field7, Field19) "
              "SELECT CASE WHEN i % 1009 = 5 THEN '099.0000' ELSE printf('%03d.0000', 1 + i % 40) END, "
              "printf('%02d.%03d', 10 + (i / 3) / 1000, (i / 3) % 1000), "
              "CASE WHEN i % 3 = 2 AND (i / 3) % 997 = 3 THEN 4 ELSE 1 + i % 3 END, 'SN' || i, "
              "'Verkoper ' || (i % 25), printf('%02d-15', 1 + (i / 3) % 52) FROM n",
        { kKlanten * kMachinesPerKlant - 1 });
    // Removing the point turns the customer number into an integer: 10.902 becomes 10902 = 11 *
    // 991 + 1, the first customer to match. The copy keeps customer and machine number, but its
    // serial number gets a B.
    c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) "
              "SELECT Field1, Field2, Field3, Field4 || 'B', Field19 FROM Machine "
              "WHERE Field3 = '2' AND CAST(substr(Field2, 1, 2) || substr(Field2, 4) AS INTEGER) % 991 = 1");
    tx.commit();
}

// The overview screen as far as the grid editor asks for it.
class OverzichtHost : public QWidget, public GridHost {
public:
    QWidget* Scherm() override { return this; }
    std::vector<QPushButton*> Command1() override { return {}; }
    SchermRegels Regels() override { return regels; }
    // Handed out by Regels(), so main fills it in before the host's grid is put to use.
    SchermRegels regels;
};

// One row of the result table. run does the work once and returns the number of findings or rows
// to print.
struct Meting {
    const char* naam;
    std::function<size_t()> run;
    std::vector<std::string> shellSql; // empty: the statements ours ran
};

} // namespace

// Builds the database, prepares one grid for searching and one for the overview lists, then times
// each entry of metingen and runs its SQL through the shell. Both grids and the connection are
// shared by the entries, so an entry starts from what the previous one left.
int main(int argc, char** argv)
{
    int runs = 3;
    if (!tkrbench::LeesOpties(argc, argv, { { "--runs", &runs } }, "bench_machines [--runs N]"))
        return 2;
    // The last argument 0 keeps a platform already set in the environment. It has to happen before
    // QApplication is constructed, which reads the variable.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The process id keeps two benchmarks running at once from using each other's file.
    const auto bestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-machines-" + std::to_string(getpid()) + std::string(db::kDatabaseExtension));
    MaakBestand(bestand);
    db::Connection& c = db::DatabaseConnectie();
    // Made after MaakBestand, so the statements that fill the database are not among those
    // recorded.
    tkrbench::SqlOpname opname(c.handle());

    // The overview's grid with the list loaded, as the screen holds it.
    static constexpr lijsten::Kolom kolommen[] = {
        { "Nummer", 700, lijsten::Uitlijning::Rechts, 6 },
        { "Planweek", 1000, lijsten::Uitlijning::Links, 11 },
        { "Naam", 3500, lijsten::Uitlijning::Links, 40 },
        { "Straat", 3500, lijsten::Uitlijning::Links, 40 },
        { "Postcode", 1000, lijsten::Uitlijning::Links, 8 },
        { "Plaats", 3500, lijsten::Uitlijning::Links, 30 },
        { "ID", 1, lijsten::Uitlijning::Links, 0 },
    };
    OverzichtHost host;
    host.setObjectName("frmKlantenNew");
    host.regels = { .klantNummerPunt = true, .muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels };
    auto& grid = *new FlexGrid(&host);
    GridEditor editor;
    editor.FlexGridControl(&grid);
    lijsten::ZetKolommen(grid, kolommen);
    host.Bewerkstaat().AantalKlanten = service::TelKlanten(0);
    // Loaded once, outside any measurement; the two searches below work with this editor and grid.
    editor.LaadGevondenGegevens(service::LeesKlantenLijst());

    // An overview list as its screen loads it: the rows read, the grid given them as its
    // row source, and the cells of the first screenful asked for as the grid draws them.
    OverzichtHost lijstHost;
    lijstHost.setObjectName("frmOverZichtenNew");
    lijstHost.regels = { .klantNummerPunt = true,
        .muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels,
        .regelsMarkeren = true,
        .geenWijzigKnopMelding = true };
    auto& lijstGrid = *new FlexGrid(&lijstHost);
    // Declared outside the lambdas because the grid's row source refers to it and reads cells from
    // it after the load has returned.
    service::OverzichtRijen lijstRijen;
    size_t getekend = 0; // the characters the grid drew, so that the reads are not left out
    // Returns the function to be timed. kind is copied, since the parameter is gone by the time
    // that function runs; the rest is captured by reference and lives in main.
    auto overzicht = [&](service::OverzichtKind kind) {
        return [&, kind] {
            lijstRijen = service::LeesOverzicht(kind);
            lijsten::ZetKolommen(lijstGrid, service::OpmaakVan(kind).kolommen);
            const int aantal = static_cast<int>(lijstRijen.aantal());
            // Row 0 lies outside the row source, which starts at row 1. An empty list still gets
            // one row below it: 0 records give 2 rows, 500 give 501.
            lijstGrid.setRows(1 + std::max(1, aantal));
            lijstGrid.setRowSource(1, aantal,
                { [&](int r, int k) {
                     // A column the grid has beyond those of the rows shows as empty instead of
                     // being looked up.
                     return k < lijstRijen.kolommen ? lijstRijen.cel(r, k) : std::string();
                 },
                    nullptr });
            // A list of 12 records draws rows 1 to 12, a longer one stops at row 40.
            for (int r = 1; r <= std::min(aantal, 40); ++r)
                for (int k = 0; k < lijstGrid.Cols(); ++k)
                    getekend += lijstGrid.TextMatrix(r, k).size();
            return static_cast<size_t>(aantal);
        };
    };
    // soort is captured by value for the same reason as kind above.
    auto scan = [](service::MachineControle soort) {
        return [soort] { return static_cast<size_t>(service::VoerControleUit(soort, {})); };
    };
    // The columns stand in the order of the overview's grid: number, plan week, name, street,
    // postcode, place and ID.
    const std::string lijst = "SELECT Field1, Field27, Field2, Field3, Field4, Field5, ID FROM Klanten";
    const std::vector<Meting> metingen = {
        { "check list plan weeks", scan(service::MachineControle::Planweek), {} },
        { "check list machine numbers 1", scan(service::MachineControle::Nummers1), {} },
        { "check list machine kinds", scan(service::MachineControle::Naam), {} },
        { "check list machine numbers 2", scan(service::MachineControle::Nummers2), {} },
        { "customer overview: the list read", [] { return service::LeesKlantenLijst().size(); }, {} },

        { "customer overview: search name 'bakker 4711'",
            [&] {
                // In the shell's LIKE, which ignores the case of ASCII letters, this text matches
                // Bakker 4711 and Bakker 47110 to 47119, 11 customers. The count returned leaves
                // out the grid's row 0.
                editor.ZoekStringAdvanced("", "", "bakker 4711", "", "", "");
                return static_cast<size_t>(grid.Rows() - 1);
            },
            { lijst + " WHERE Field2 LIKE '%bakker 4711%' ORDER BY Field1" } },
        { "customer overview: search place 'plaats 12' and postcode '10'",
            [&] {
                // The shell's pattern finds 10 anywhere in the postcode, and its place pattern
                // takes in Plaats 12 and Plaats 120 to 129.
                editor.ZoekStringAdvanced("", "", "", "", "10", "plaats 12");
                return static_cast<size_t>(grid.Rows() - 1);
            },
            { lijst + " WHERE Field4 LIKE '%10%' AND Field5 LIKE '%plaats 12%' ORDER BY Field1" } },
        { "overview list Machines", overzicht(service::OverzichtKind::Machines), {} },
        { "overview list PostCode", overzicht(service::OverzichtKind::PostCode), {} },
        { "overview list Verkoper", overzicht(service::OverzichtKind::Verkoper), {} },
    };

    const bool shell = tkrbench::have("sqlite3");
    const auto sqlBestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-machines-" + std::to_string(getpid()) + ".sql");
    std::printf(
        "\nMachine check lists, customer overview and overview lists over %d customers and %d machines,\n"
        "best of %d\n"
        "runs (ours: the scan as its list walks it, without the screen, and an overview list read and\n"
        "given to its grid; shell: the same statements\n"
        "in the sqlite3 shell; ratio: ours / shell)\n\n"
        "| what | findings / rows | statements | ours | sqlite3 shell | ratio |\n|---|---|---|---|---|---|\n",
        kKlanten, kKlanten * kMachinesPerKlant, runs);
    for (const Meting& m : metingen) {
        size_t rijen = 0;
        size_t statements = 0;
        // Clearing at the start of each run means that afterwards the recording holds the
        // statements of the last run only, not those of all runs together; the shell's script
        // below is written from it.
        const double tijd = tkrbench::best(runs, [&] {
            opname.statements.clear();
            rijen = m.run();
            statements = opname.statements.size();
        });
        std::string peer = "not installed";
        // Stays 0 when sqlite3 is missing, so the row then prints 0.00 beside "not installed".
        double ratio = 0;
        if (shell) {
            std::ofstream uit(sqlBestand);
            for (const std::string& s : m.shellSql.empty() ? opname.statements : m.shellSql)
                uit << s << ";\n";
            // The shell is started while uit is still in scope; without the close, the end of the
            // script could still be in the stream's buffer.
            uit.close();
            // Opened read-only, as the benchmark's own connection is still open on the same file
            // and later entries measure the same data.
            const double t = tkrbench::bestProgram(
                runs, { "sqlite3", "-batch", "-readonly", bestand.string() }, sqlBestand.string());
            peer = tkrbench::fixed(t, 3) + " s";
            ratio = tijd / t;
        }
        std::printf("| %s | %zu | %zu | %s s | %s | %.2f |\n", m.naam, rijen, statements,
            tkrbench::fixed(tijd, 3).c_str(), peer.c_str(), ratio);
        // Shows each row as soon as it is measured, also when the output goes to a pipe or file.
        std::fflush(stdout);
    }
    // The total adds up every run of the three overview lists, so it grows with --runs.
    std::printf("\n(%zu characters drawn from the overview lists' first rows)\n", getekend);
    // The connection is closed before the file under it is removed.
    c.close();
    std::filesystem::remove(sqlBestand);
    std::filesystem::remove(bestand);
    return 0;
}
