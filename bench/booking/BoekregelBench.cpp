// Booking lines typed into the real booking screen of the running program (offscreen), key
// by key as a bookkeeper types them, at the end of the cash journal, each stored with its
// ledger totals and journal balance and the screen repainted; against the sqlite3 shell
// running the renumbering, the insert and the three total updates of such a line, one
// transaction a line, on a copy of the same file. The administration holds five journals
// of the same length, all in the booking year. Afterwards the ledger totals must be what
// a full recompute gives; the journal balance after a line is timed on its own, by the
// line's difference and read anew.
//
//   bench_boekregel [--journal N] [--lines N] [--file F] [--profile] [--collect WHAT]
//
//   --journal N  lines of the cash journal (default 30,000; the administration: five times)
//   --lines N    lines typed and stored, one at a time (default 200); the table gives the
//                median
//   --file F     the administration is made once and kept (made anew when missing)
//   --profile    prints the time per statement of the typed lines
//   --collect W  under callgrind started with --collect-atstart=no: counts only the Enter
//                that stores each line (W = store) or every key of the typed lines (W = line)
#include "admin/layout/AdministratieLayout.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridHost.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Boeking.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QComboBox>
#include <QPaintEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

using namespace tkr;

namespace {

// The pixels repainted: of every widget, and of the booking grid's rows.
class VerfTeller : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            int64_t n = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                n += static_cast<int64_t>(r.width()) * r.height();
            pixels += n;
            if (o == rijen)
                rijPixels += n;
        }
        return false;
    }
    QObject* rijen = nullptr;
    int64_t pixels = 0, rijPixels = 0;
};

double mediaan(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t.empty() ? 0 : t[t.size() / 2];
}

// The CPU time of this thread, in seconds.
double cpu()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double sinds(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

std::map<int64_t, int64_t> totalen(db::Connection& c)
{
    std::map<int64_t, int64_t> t;
    for (auto rs = c.query("SELECT REKEN, BEDRAG FROM TABELR"); !rs.eof(); rs.moveNext())
        t[rs[0].toInt()] = std::llround(rs[1].toDouble() * 100);
    return t;
}

// The accounts whose stored total differs from a full recompute of the booking year
// (which is rolled back).
int verschillenMetHerberekening(db::Connection& c)
{
    const auto opgeslagen = totalen(c);
    db::Transaction tx(c);
    if (!boekhouding::BerekenPeriodeCijfers("menuknop1"))
        return -1;
    int verschillen = 0;
    for (const auto& [reken, centen] : totalen(c))
        if (opgeslagen.at(reken) != centen) {
            std::printf("  account %lld: stored %lld, recomputed %lld\n", static_cast<long long>(reken),
                static_cast<long long>(opgeslagen.at(reken)), static_cast<long long>(centen));
            ++verschillen;
        }
    tx.rollback();
    return verschillen;
}

} // namespace

int main(int argc, char** argv)
{
    int journaal = 30'000;
    int regels = 200;
    std::filesystem::path bewaard;
    bool profiel = false;
    std::string verzamel;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--journal", &journaal }, { "--lines", &regels }, { "--file", &bewaard },
                { "--profile", &profiel }, { "--collect", &verzamel } },
            "bench_boekregel [--journal N] [--lines N] [--file F] [--profile] [--collect store|line]"))
        return 2;
    const bool verzamelOpslaan = verzamel == "store", verzamelRegel = verzamel == "line";
    if (!verzamel.empty() && !verzamelOpslaan && !verzamelRegel) {
        std::fprintf(stderr, "--collect takes store or line\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    tkrtest::Programma p({ .demo = true, .starten = false });
    const auto bestand = p.AdministratieMap() / "DEMO" / "DEMO.db";
    const bool maken = bewaard.empty() || !std::filesystem::exists(bewaard);
    auto& c = db::DatabaseConnectie();
    if (maken) {
        std::printf("adding %d booking lines to %s ...\n", journaal * 5, bestand.c_str());
        std::fflush(stdout);
        c.open(bestand);
        tkrbench::VulBenchAdministratie(journaal * 5, "2024-01-01", 366);
        c.execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
        admin::MaakBoekingsIndexen(c);
        // The totals start as a recompute leaves them.
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
        HeadlessMainWindow venster;
        InstalleerHoofdvenster(&venster);
        const bool berekend = boekhouding::BerekenPeriodeCijfers("menuknop1");
        InstalleerHoofdvenster(nullptr);
        if (!berekend) {
            std::fprintf(stderr, "the ledger totals could not be computed\n");
            return 1;
        }
        c.close();
    } else {
        std::filesystem::copy_file(bewaard, bestand, std::filesystem::copy_options::overwrite_existing);
    }
    const auto versie = [&] {
        db::Connection k;
        k.open(bestand, db::Connection::Mode::ReadOnly);
        return k.scalar("SELECT versienum FROM TABELA").toText();
    };
    const std::string versieVoor = versie();
    const auto kopie = std::filesystem::temp_directory_path()
        / ("tkr-bench-boekregel-shell-" + std::to_string(getpid()) + ".db");
    std::filesystem::copy_file(bestand, kopie, std::filesystem::copy_options::overwrite_existing);

    p.Start();
    // The file is kept as the program leaves it after opening it, so that the next run
    // need not make it or bring it up to date again.
    if (!bewaard.empty() && (maken || c.scalar("SELECT versienum FROM TABELA").toText() != versieVoor)) {
        std::filesystem::remove(bewaard);
        c.execute("VACUUM INTO ?", { bewaard.string() });
    }
    const Boekingsdagboek kas { "KAS", "N", "1000", "0" };
    menu::ToonScherm(
        schermnaam::Balans1OpRegel, menu::Opening { .opdracht = "menuknop1" }, { .dagboek = kas });
    QWidget* scherm = p.WachtOpScherm("frmBalans1New", 2000);
    auto* grid = scherm ? scherm->findChild<FlexGrid*>("MSHFlexGrid1") : nullptr;
    if (!grid) {
        std::fprintf(stderr, "the booking screen did not open\n");
        return 1;
    }
    const int getoond = grid->Rows() - 2;
    // To the empty row after the journal's last line.
    p.Toets(Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 3 && grid->Row() < grid->Rows() - 1; ++i)
        p.Toets(Qt::Key_Down);

    std::unique_ptr<tkrbench::SqlProfiel> profielen;
    if (profiel)
        profielen = std::make_unique<tkrbench::SqlProfiel>(c.handle());
    // A cash line on 4300 of 121.00 with VAT code 3: 100.00 on 4300, 21.00 on 1703, and
    // -121.00 on the cash account 1000.
    const std::map<int, QString> velden = { { boeking::kReken, "4300" }, { boeking::kDocument, "17" },
        { boeking::kDatum, "15032024" }, { boeking::kBedrag, "121.00" }, { boeking::kBtwCode, "3" },
        { boeking::kOmschrijving, "Kantoorartikelen" } };
    const int64_t voor = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    std::vector<double> opslaan, opslaanCpu, heleRegel;
    int stappenEersteRegel = 0;
    VerfTeller verf;
    verf.rijen = grid->viewport();
    app.installEventFilter(&verf);
    for (int n = 0; n < regels; ++n) {
        // Enter in column 0, then each field as the cursor comes to it; the Enter that
        // stores the line is timed with the repaint it causes, and the whole line.
        const int rij = grid->Row();
        if (grid->Col() != 0) {
            std::fprintf(stderr, "line %d does not start in column 0\n", n);
            return 1;
        }
        if (verzamelRegel)
            CALLGRIND_TOGGLE_COLLECT;
        const auto regelBegin = std::chrono::steady_clock::now();
        p.Toets(Qt::Key_Return);
        double t = 0, tCpu = 0;
        for (int stap = 0;
             stap < 14 && grid->Row() == rij && dynamic_cast<GridHost*>(scherm)->RegelHalfIngevoerd();
             ++stap) {
            const int k = grid->Col();
            const auto veld = velden.find(k);
            if (auto* combo = qobject_cast<QComboBox*>(p.Focus())) {
                combo->setCurrentIndex(
                    std::max(0, combo->findText(veld == velden.end() ? "0" : veld->second)));
                p.Toets(Qt::Key_Return);
            } else if (veld != velden.end()) {
                p.Typ(veld->second);
            }
            // Every line takes the same steps: from the second line on, the step that stored
            // the first one is the storing Enter.
            const bool opslagStap = verzamelOpslaan && n > 0 && stap == stappenEersteRegel - 1;
            if (opslagStap)
                CALLGRIND_TOGGLE_COLLECT;
            verf.pixels = verf.rijPixels = 0;
            const auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = cpu();
            p.Toets(Qt::Key_Return);
            t = sinds(begin);
            tCpu = cpu() - cpuBegin;
            if (opslagStap)
                CALLGRIND_TOGGLE_COLLECT;
            if (n == 0)
                stappenEersteRegel = stap + 1;
            if (grid->Row() == rij && grid->Col() == k) {
                std::fprintf(stderr, "field %d refused: %s\n", k, p.Banner().c_str());
                return 1;
            }
        }
        heleRegel.push_back(sinds(regelBegin));
        if (verzamelRegel)
            CALLGRIND_TOGGLE_COLLECT;
        opslaan.push_back(t);
        opslaanCpu.push_back(tCpu);
    }
    app.removeEventFilter(&verf);
    std::printf("the storing Enter of the last line repainted %lld pixels, %lld of them the grid's rows (%d x %d "
                "in view)\n",
        static_cast<long long>(verf.pixels), static_cast<long long>(verf.rijPixels), grid->viewport()->width(),
        grid->viewport()->height());
    if (profielen) {
        profielen->print();
        profielen.reset();
    }
    const int64_t na = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    if (na != voor + regels) {
        std::fprintf(stderr, "the booking file holds %lld lines, not %lld\n", static_cast<long long>(na),
            static_cast<long long>(voor + regels));
        return 1;
    }
    std::printf("\nledger totals after the lines against a full recompute:\n");
    const int verschillen = verschillenMetHerberekening(c);
    std::printf("  %s\n", verschillen == 0 ? "equal, every account to the cent" : "DIFFERENT");

    // The journal balance after a line, on its own: moved by the line's difference as the
    // store path does, and read anew from the journal's lines.
    std::vector<double> naRegel, opnieuw;
    const auto dagboek = boekhouding::DagboekVan(kas);
    const boekhouding::Boekjaar jaar { Staat().BoekjaarVan, Staat().BoekjaarTot };
    for (int n = 0; n < 50; ++n) {
        const auto stand = boekhouding::NeemBoekstand();
        auto begin = std::chrono::steady_clock::now();
        boekhouding::BerekenDagboeksaldoNa(stand, dagboek, jaar, std::nullopt, std::nullopt);
        naRegel.push_back(sinds(begin));
        begin = std::chrono::steady_clock::now();
        boekhouding::BerekenDagboeksaldo(dagboek, jaar, boekhouding::Saldobron::Regels);
        opnieuw.push_back(sinds(begin));
    }
    std::printf("\njournal balance of KAS after a line: %.3f ms by the line's difference; read anew from the "
                "journal's lines %.3f ms (medians of 50)\n",
        mediaan(naRegel) * 1e3, mediaan(opnieuw) * 1e3);
    scherm->close();
    tkrtest::Programma::Wacht(20);

    // The shell: a line's renumbering, insert and three total updates, one transaction a line.
    const bool shell = tkrbench::have("sqlite3");
    double peer = 0;
    if (shell) {
        const auto script = std::filesystem::temp_directory_path()
            / ("tkr-bench-boekregel-" + std::to_string(getpid()) + ".sql");
        {
            std::ofstream sql(script);
            sql << "PRAGMA synchronous=FULL;\n";
            for (int n = 0; n < regels; ++n) {
                const int64_t regel = voor + n + 1;
                sql << "BEGIN IMMEDIATE;\nSELECT MAX(REGEL) FROM TABELB;\nUPDATE TABELB SET REGEL=REGEL+1 "
                       "WHERE REGEL>="
                    << regel
                    << ";\nINSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, "
                       "RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, "
                       "KOSTPLAATS) VALUES (3,'KAS','N',"
                    << regel
                    << ",4300,1000,'',0,17,'2024-03-15',10000,'Kantoorartikelen',0,3,1703,2100,0);\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)+10000)/100.0 WHERE REKEN=4300;\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)-12100)/100.0 WHERE REKEN=1000;\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)+2100)/100.0 WHERE REKEN=1703;\nCOMMIT;\n";
            }
        }
        peer = tkrbench::runProgram({ "sqlite3", "-batch", kopie.string() }, script.string()) / regels;
        std::filesystem::remove(script);
    }
    std::filesystem::remove(kopie);

    const double ons = mediaan(opslaan);
    std::printf("\nOne booking line typed into the booking screen and stored at the end of a cash journal "
                "of %d lines\n(%d lines shown; %d lines typed, one transaction each; ratio: ours / the "
                "shell's; goal: at most 2)\n\n"
                "| what | ours per line (median) | sqlite3 shell per line (mean) | ratio |\n"
                "|---|---|---|---|\n",
        journaal, getoond, regels);
    const auto regel = [&](const char* wat, double t) {
        std::printf("| %s | %.3f ms | %s | %s |\n", wat, t * 1e3,
            shell ? (tkrbench::fixed(peer * 1e3, 3) + " ms").c_str() : "not installed",
            shell ? tkrbench::fixed(t / peer, 2).c_str() : "-");
    };
    regel("the Enter that stores the line, with the repaint", ons);
    std::printf("| the same Enter, CPU time of the program (the shell: wall) | %.3f ms | | |\n",
        mediaan(opslaanCpu) * 1e3);
    regel("the whole line, every key", mediaan(heleRegel));
    return verschillen == 0 ? 0 : 1;
}
