// The booking screen and the ledger-accounts screen opened in the real program
// (offscreen) on an administration of 1,000,000 booking lines, all in one booking
// year: the cash journal holds 200,000 of them. Printed: the time to open each screen
// until it has been painted (the booking screen twice), the peak memory the booking screen added, the time to
// go to its last row, and beside it the sqlite3 shell stepping the booking screen's selection on the same
// file.
//
//   bench_boekingsscherm [--lines N] [--file F]
//
//   --file F   the administration is made once and kept in F (made anew when missing),
//              as the program leaves it after opening it, and again after a run in
//              which the program added to its layout (what it keeps for a next run)
//
// With TKR_BENCH_PROFIEL set, the time per statement of opening each screen is printed
// instead of the shell's time.
#include "admin/layout/AdministratieLayout.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Boeking.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

using namespace tkr;

namespace {

template <class F> double tijd(F&& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The file's layout: its tables, indexes and triggers by name.
std::string schema(db::Connection& c)
{
    return c.scalar("SELECT group_concat(type || ' ' || name, ',') FROM (SELECT type, name FROM sqlite_master "
                    "ORDER BY 1, 2)")
        .toText();
}

} // namespace

int main(int argc, char** argv)
{
    int regels = 1'000'000;
    std::filesystem::path bewaard;
    if (!tkrbench::LeesOpties(argc, argv, { { "--lines", &regels }, { "--file", &bewaard } },
            "bench_boekingsscherm [--lines N] [--file F]"))
        return 2;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    tkrtest::Programma p({ .demo = true, .starten = false });
    const auto bestand = p.AdministratieMap() / "DEMO" / "DEMO.db";
    // The layout version of a kept file, to see whether the program brings it up to date.
    std::string versie;
    std::string schemaBewaard; // the layout of the kept file
    const bool gemaakt = bewaard.empty() || !std::filesystem::exists(bewaard);
    if (!gemaakt) {
        std::filesystem::copy_file(bewaard, bestand, std::filesystem::copy_options::overwrite_existing);
        db::Connection k;
        k.open(bestand, db::Connection::Mode::ReadOnly);
        versie = k.scalar("SELECT versienum FROM TABELA").toText();
        schemaBewaard = schema(k);
    } else {
        std::printf("adding %d booking lines to %s ...\n", regels, bestand.c_str());
        auto& c = db::DatabaseConnectie();
        c.open(bestand);
        tkrbench::VulBenchAdministratie(regels, "2024-01-01", 366);
        c.execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
        admin::MaakBoekingsIndexen(c);
        c.close();
    }
    const double starten = tijd([&] { p.Start(); });
    std::printf("program started in %.1f s\n", starten);
    // The file is kept as the program leaves it after opening it, so that the next run
    // need not make it or bring it up to date again.
    if (!bewaard.empty()
        && (gemaakt || db::DatabaseConnectie().scalar("SELECT versienum FROM TABELA").toText() != versie)) {
        std::filesystem::remove(bewaard);
        db::DatabaseConnectie().execute("VACUUM INTO ?", { bewaard.string() });
        schemaBewaard = schema(db::DatabaseConnectie());
    }
    std::unique_ptr<tkrbench::SqlProfiel> profiel;
    std::unique_ptr<tkrbench::SqlOpname> opname;
    if (std::getenv("TKR_BENCH_PROFIEL"))
        profiel = std::make_unique<tkrbench::SqlProfiel>(db::DatabaseConnectie().handle());
    else
        opname = std::make_unique<tkrbench::SqlOpname>(db::DatabaseConnectie().handle());

    // The booking screen on the cash journal.
    const Boekingsdagboek kas { "KAS", "N", "1000", "0" };
    const double voor = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    if (opname)
        opname->statements.clear();
    QWidget* scherm = nullptr;
    const double openen = tijd([&] {
        menu::ToonScherm(
            schermnaam::Balans1OpRegel, menu::Opening { .opdracht = "menuknop1" }, { .dagboek = kas });
        scherm = p.WachtOpScherm("frmBalans1New", 500);
    });
    const double piek = tkrbench::procStatusMB("VmHWM") - voor;
    if (profiel) {
        profiel->print();
        profiel.reset();
    }
    auto* grid = scherm ? scherm->findChild<FlexGrid*>("MSHFlexGrid1") : nullptr;
    if (!grid) {
        std::fprintf(stderr, "the booking screen did not open\n");
        return 1;
    }
    // The booking screen's selection: the first statement that reads the journal's line
    // numbers and nothing else (the rows shown are read after it).
    std::string selectie;
    for (const auto& s : opname ? opname->statements : std::vector<std::string>()) {
        const size_t van = s.find(" FROM TABELB");
        if (selectie.empty() && s.rfind("SELECT ", 0) == 0 && van != std::string::npos && s.find(',') > van
            && QString::fromStdString(s.substr(0, van)).contains("REGEL", Qt::CaseInsensitive))
            selectie = s;
    }
    const int rijen = grid->Rows() - 2;
    const double naarEinde = tijd([&] {
        p.Toets(Qt::Key_Home);
        p.Toets(Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    });
    const std::string laatste = grid->TextMatrix(grid->Rows() - 2, 0);
    scherm->close();
    tkrtest::Programma::Wacht(20);
    // Opened again with nothing written in between.
    const double weer = tijd([&] {
        menu::ToonScherm(
            schermnaam::Balans1OpRegel, menu::Opening { .opdracht = "menuknop1" }, { .dagboek = kas });
        scherm = p.WachtOpScherm("frmBalans1New", 500);
    });
    if (scherm)
        scherm->close();
    tkrtest::Programma::Wacht(20);

    if (std::getenv("TKR_BENCH_PROFIEL"))
        profiel = std::make_unique<tkrbench::SqlProfiel>(db::DatabaseConnectie().handle());
    const double grootboek = tijd([&] {
        p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen");
        p.WachtOpScherm("frmGrootboekenNew", 500);
    });
    if (profiel) {
        profiel->print();
        profiel.reset();
    }

    std::vector<tkrbench::Line> uit;
    std::string peer = "not installed";
    double ratio = 0;
    if (tkrbench::have("sqlite3") && !selectie.empty()) {
        const auto sql = std::filesystem::temp_directory_path()
            / ("tkr-bench-scherm-" + std::to_string(getpid()) + ".sql");
        std::ofstream(sql) << selectie << ";\n";
        const double t
            = tkrbench::bestProgram(3, { "sqlite3", "-batch", "-readonly", bestand.string() }, sql.string());
        std::filesystem::remove(sql);
        peer = tkrbench::fixed(t, 3) + " s (shell, the line-number selection)";
        ratio = t / openen;
    }
    uit.push_back({ "booking screen opened, " + std::to_string(rijen) + " lines",
        tkrbench::fixed(openen, 3) + " s", peer, ratio, "under 0.5 s" });
    uit.push_back({ "its peak memory over the program before it", tkrbench::fixed(piek, 1) + " MB", "-", 0,
        "process under 150 MB" });
    uit.push_back({ "booking screen opened again, nothing written in between",
        tkrbench::fixed(weer, 3) + " s", "-", 0, "under 0.5 s" });
    uit.push_back({ "Home, Ctrl+End to the last line (" + laatste + ")", tkrbench::fixed(naarEinde, 3) + " s",
        "-", 0, "" });
    uit.push_back(
        { "ledger-accounts screen opened", tkrbench::fixed(grootboek, 3) + " s", "-", 0, "under 0.3 s" });
    tkrbench::printTable("Screens on " + std::to_string(regels)
            + " booking lines (program before the booking "
              "screen: "
            + tkrbench::fixed(voor, 1) + " MB)",
        "the shell's time / ours", uit);
    std::printf(
        "process peak (VmHWM since the booking screen opened): %.1f MB\n", tkrbench::procStatusMB("VmHWM"));
    // What the program keeps in the file for its next run (the journal balance, the
    // groups of the ledger totals) goes into the kept file, so that the next run opens
    // the screens as a program that has opened them before.
    if (!bewaard.empty() && schema(db::DatabaseConnectie()) != schemaBewaard) {
        std::filesystem::remove(bewaard);
        db::DatabaseConnectie().execute("VACUUM INTO ?", { bewaard.string() });
        std::printf("the file is kept again with what this run added to its layout\n");
    }
    return 0;
}
