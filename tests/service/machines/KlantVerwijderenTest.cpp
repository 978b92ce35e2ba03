// Deleting a customer whole: its history, its machines and its notes file go with it,
// and a program killed in the middle leaves the customer whole or gone.
#include "service/machines/KlantVerwijderen.h"
#include "tests/service/ServiceFixture.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tkr;
using namespace tkr::service;

namespace {

// Deletes customers through VerwijderKlantGeheel and counts what is left of them in Klanten,
// Machine and ServHis. The small counters run on the fixture's shared connection, so they read
// whatever database c() has open at that moment. Two tests call the delete in this process, one of
// them with a trigger that makes it fail. The last one runs it in a forked child that is killed,
// so there the connection must be closed before the fork and opened again once the child is gone.
class KlantVerwijderen : public tkrtest::ServiceDatabase {
protected:
    static int64_t tel(const std::string& sql, const std::string& klant)
    {
        return c().scalar(sql, { klant }).toInt();
    }
    static int64_t aantalKlanten(const std::string& k)
    {
        return tel("SELECT COUNT(*) FROM Klanten WHERE Field1 = ?", k);
    }
    static int64_t aantalMachines(const std::string& k)
    {
        return tel("SELECT COUNT(*) FROM Machine WHERE Field2 = ?", k);
    }
    static int64_t aantalHistorie(const std::string& k)
    {
        return tel("SELECT COUNT(*) FROM ServHis WHERE Field2 = ?", k);
    }
};

TEST_F(KlantVerwijderen, RemovesHistoryMachinesAndNotesButNoOtherCustomer)
{
    klant("10.001", "Bakker", "12-19", 2);
    klant("10.002", "Aalders", "", 1);
    machine("10.001", 1);
    machine("10.001", 2);
    machine("10.002", 1);
    historie("10.001", 1, "2019-03-05");
    historie("10.001", 2, "2019-04-05");
    historie("10.002", 1, "2019-05-05");
    const auto notities = map_.path() / "file10.001.rtf";
    std::ofstream(notities) << "{\\rtf1 bellen}";

    VerwijderKlantGeheel("10.001", false, notities);
    EXPECT_EQ(aantalKlanten("10.001") + aantalMachines("10.001") + aantalHistorie("10.001"), 0);
    EXPECT_FALSE(std::filesystem::exists(notities));
    EXPECT_EQ(aantalKlanten("10.002") + aantalMachines("10.002") + aantalHistorie("10.002"), 3);

    // The home screen showed the customer: a placeholder keeps the number taken.
    VerwijderKlantGeheel("10.002", true, map_.path() / "file10.002.rtf");
    // No notes file was made for this customer, so the delete must also cope with a path where
    // nothing stands.
    EXPECT_EQ(aantalMachines("10.002") + aantalHistorie("10.002"), 0);
    EXPECT_EQ(tekst("SELECT Field2 FROM Klanten WHERE Field1 = '10.002'"), "Vrije Nummer");
    EXPECT_EQ(aantalKlanten("10.002"), 1);
}

TEST_F(KlantVerwijderen, AFailureHalfWayChangesNothing)
{
    klant("10.001", "Bakker", "", 1);
    machine("10.001", 1);
    historie("10.001", 1, "2019-03-05");
    const auto notities = map_.path() / "file10.001.rtf";
    std::ofstream(notities) << "x";
    // The machines cannot be deleted: the customer and its history must come back.
    c().execute(
        "CREATE TRIGGER geenMachineWeg BEFORE DELETE ON Machine BEGIN SELECT RAISE(ABORT, 'vast'); END");
    EXPECT_THROW(VerwijderKlantGeheel("10.001", true, notities), std::exception);
    EXPECT_EQ(aantalKlanten("10.001"), 1);
    // With the placeholder asked for, the row would still be there after a half-done delete, so
    // the count alone proves nothing; the old name does.
    EXPECT_EQ(tekst("SELECT Field2 FROM Klanten WHERE Field1 = '10.001'"), "Bakker");
    EXPECT_EQ(aantalHistorie("10.001"), 1);
    EXPECT_EQ(aantalMachines("10.001"), 1);
    // A rollback brings rows back but not a file, so the notes may go only once the database work
    // has succeeded.
    EXPECT_TRUE(std::filesystem::exists(notities));
}

// A customer with 99 machines and 100,000 history rows, deleted by a program that is
// killed after a few milliseconds, later, and once it is done.
TEST_F(KlantVerwijderen, AKilledDeleteLeavesTheCustomerWholeOrGone)
{
    c().execute("PRAGMA synchronous=FULL");
    klant("10.001", "Bakker", "12-19", 99);
    klant("10.002", "Aalders", "", 1);
    c().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<99) "
                "INSERT INTO Machine (Field1, Field2, Field3, Field4) SELECT '001.0000', '10.001', i, 'SN' "
                "|| i FROM n");
    // i runs from 0 to 99999, spread over machines 1 to 99. For i = 99 the row belongs to machine
    // 1 and is dated 1999-04-16.
    c().execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<99999) "
        "INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field14) "
        "SELECT '001.0000', '10.001', 1 + i % 99, printf('%04d-%02d-%02d', 1990 + i % 30, 1 + i % 12, "
        "1 + i % 28), 'JB', 'onderhoud en controle van de installatie' FROM n");
    machine("10.002", 1);
    historie("10.002", 1, "2019-05-05");
    ASSERT_EQ(aantalHistorie("10.001"), 100000);
    const auto origineel = map_.path() / "origineel.db";
    // An SQLite connection must not be carried across a fork, and the file can be copied as a
    // whole only while no connection is writing to it.
    c().close();
    std::filesystem::copy_file(bestand_, origineel);

    const auto teken = map_.path() / "begonnen";
    const auto klaar = map_.path() / "klaar";
    std::string uitkomsten;
    // -1: killed once the delete has returned.
    for (const int wacht : { 0, 5, 20, 60, -1 }) {
        SCOPED_TRACE(wacht);
        std::filesystem::copy_file(origineel, bestand_, std::filesystem::copy_options::overwrite_existing);
        // A journal left by the killed child would be taken for that of the fresh copy and rolled
        // back into it.
        std::filesystem::remove(std::filesystem::path(bestand_.string() + "-journal"));
        std::filesystem::remove(teken);
        std::filesystem::remove(klaar);
        const pid_t kind = fork();
        if (kind == 0) {
            c().open(bestand_);
            // The synchronous setting belongs to the connection and not to the file, so the child
            // sets it again.
            c().execute("PRAGMA synchronous=FULL");
            std::ofstream(teken) << "x";
            VerwijderKlantGeheel("10.001", false);
            std::ofstream(klaar) << "x";
            // The child must not get back into the test runner; it waits here for the kill.
            for (;;)
                pause();
        }
        ASSERT_GT(kind, 0);
        for (int i = 0; i < 2000 && !std::filesystem::exists(teken); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; wacht < 0 && i < 60000 && !std::filesystem::exists(klaar); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(wacht, 0)));
        kill(kind, SIGKILL);
        int status = 0;
        // The child has to be gone, and its file locks with it, before the database is opened
        // again. The check after it fails if the child ended by itself, for example through an
        // exception.
        waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));

        // The first read after opening rolls back a journal left behind, so the counts below see
        // the recovered database.
        c().open(bestand_);
        EXPECT_EQ(c().scalar("PRAGMA integrity_check").toText(), "ok");
        const int64_t k = aantalKlanten("10.001"), m = aantalMachines("10.001"), h = aantalHistorie("10.001");
        const bool heel = k == 1 && m == 99 && h == 100000;
        const bool weg = k == 0 && m == 0 && h == 0;
        EXPECT_TRUE(heel || weg) << k << " " << m << " " << h;
        // The text may read "heel heel weg weg weg ". How the rounds in between end depends on the
        // speed of the computer, so only the first and the last are fixed below.
        uitkomsten += heel ? "heel " : weg ? "weg " : "half ";
        EXPECT_EQ(aantalKlanten("10.002") + aantalMachines("10.002") + aantalHistorie("10.002"), 3);
        c().close();
    }
    // The first kill came in the middle of the delete, the last one after it.
    EXPECT_TRUE(uitkomsten.starts_with("heel ")) << uitkomsten;
    EXPECT_TRUE(uitkomsten.ends_with("weg ")) << uitkomsten;
    c().open(bestand_);
}

} // namespace
