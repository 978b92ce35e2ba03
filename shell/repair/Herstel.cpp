#include "shell/repair/Herstel.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/core/BestandSlot.h"
#include "platform/db/Database.h"
#include "platform/ui/BezigVenster.h"
#include "shell/layout/Werkvlak.h"

#include <QApplication>
#include <QMainWindow>
#include <system_error>

namespace tkr::module1ext {

namespace fs = std::filesystem;

namespace {

std::string integriteit(db::Connection& c)
{
    auto rij = c.query("PRAGMA integrity_check");
    std::string uit;
    for (const auto& r : rij.rows())
        uit += (uit.empty() ? "" : "; ") + r.at(0).toText();
    return uit;
}

void heropen()
{
    try {
        OpenDatabase();
    } catch (const std::exception&) {
        // The banner of the repair tells what happened; the chooser stays reachable.
    }
}

// A clean copy of the whole file; VACUUM copies the index trees as they are.
void kopieerSchoon(const fs::path& bestand, const fs::path& werkbestand)
{
    db::Connection bron;
    bron.open(bestand, db::Connection::Mode::ReadOnly);
    bron.execute("VACUUM INTO ?", { db::Value(werkbestand.string()) });
}

// Builds the file anew from the rows of its tables: damaged indexes are made again
// from the rows instead of being copied. A table whose rows cannot be read fails.
void herbouw(const fs::path& bestand, const fs::path& werkbestand)
{
    db::Connection nieuw;
    nieuw.open(werkbestand, db::Connection::Mode::Create);
    nieuw.attach(bestand, "bron");
    auto schema
        = nieuw.query("select type, name, sql from bron.sqlite_master where sql is not null "
                      "and name not like 'sqlite\\_%' escape '\\' order by type = 'table' desc, rowid");
    db::Transaction t(nieuw);
    for (const auto& rij : schema.rows()) {
        nieuw.executeScript(rij.at(2).toText());
        if (rij.at(0).toText() == "table") {
            const std::string naam = db::Connection::quoteIdentifier(rij.at(1).toText());
            // The condition keeps SQLite from copying the stored tree page by page.
            nieuw.execute("insert into main." + naam + " select * from bron." + naam + " where 1");
        }
    }
    // The counters of AUTOINCREMENT keys, so no number is handed out twice.
    if (nieuw.tableExists("sqlite_sequence", "bron") && nieuw.tableExists("sqlite_sequence")) {
        nieuw.execute("delete from main.sqlite_sequence");
        nieuw.execute("insert into main.sqlite_sequence select * from bron.sqlite_sequence");
    }
    t.commit();
    nieuw.detach("bron");
}

} // namespace

fs::path BewaarNaam(const fs::path& bestand)
{
    fs::path naam = bestand;
    naam += ".oud";
    for (int i = 2; fs::exists(naam); ++i) {
        naam = bestand;
        naam += ".oud" + std::to_string(i);
    }
    return naam;
}

HerstelUitslag HerstelBestand(const fs::path& bestand, const fs::path& werkbestand)
{
    HerstelUitslag uit;
    std::error_code ec;
    fs::remove(werkbestand, ec);
    try {
        try {
            kopieerSchoon(bestand, werkbestand);
        } catch (const db::DbError&) {
            fs::remove(werkbestand, ec);
            herbouw(bestand, werkbestand);
        }
        db::Connection kopie;
        kopie.open(werkbestand, db::Connection::Mode::ReadOnly);
        const std::string staat = integriteit(kopie);
        if (staat != "ok")
            throw std::runtime_error("ook de herstelde kopie is niet in orde");
        kopie.close();
    } catch (const std::exception& e) {
        uit.fout = DatabaseFoutTekst(e);
        return uit;
    }
    // The old file keeps its bytes under a second name; the rename of the copy over the
    // database file is one step, so there is never a moment without a database file.
    uit.bewaard = BewaarNaam(bestand);
    fs::create_hard_link(bestand, uit.bewaard, ec);
    if (ec)
        fs::copy_file(bestand, uit.bewaard, ec);
    if (ec) {
        uit.fout = "het oude bestand kon niet worden bewaard naast " + bestand.string() + ", "
            + SysteemFoutTekst(ec);
        uit.bewaard.clear();
        return uit;
    }
    fs::rename(werkbestand, bestand, ec);
    if (ec) {
        uit.fout = "de herstelde kopie " + werkbestand.string() + " kon niet op zijn plaats worden gezet, "
            + SysteemFoutTekst(ec);
        return uit;
    }
    uit.gelukt = true;
    return uit;
}

void HerstelDatabase()
{
    const std::string naam = HuidigeDatabaseNaam;
    auto& omgeving = shell::HuidigeOmgeving();
    shell::Melding("De database of het netwerk functioneert niet goed. Controleer het netwerk\r\n"
                   "Het programma probeert de database nu te herstellen.\r\n"
                   "Zorg ervoor dat u als enige aan ZEPT werkt en sluit andere programmas af.",
        naam);
    Hoofdvenster().Mededeling(
        "De database " + naam + " wordt nu gerepareerd. Even geduld alstublieft.", Groen, Zwart, 0);
    ui::BezigVenster blokkade(shell::HuidigeOmgeving().venster);
    SluitDatabase();
    const bool bestaat = BestaatDatabase();
    const bool service = Hoofdvenster().HuidigProduct() == Product::Service;
    const fs::path map = HuidigeDatabaseDir;
    const fs::path bestand = service
        ? map / (std::string("Zept") + db::kDatabaseExtension)
        : map / Staat().HuidigeAdministratieMap / (naam + db::kDatabaseExtension);
    if (!service && !bestaat) {
        // Nothing exists to repair: a new, empty administration of the same name is made,
        // and the banner says so.
        if (omgeving.maakDatabase && omgeving.maakDatabase(bestand.string()))
            Hoofdvenster().Mededeling("De database " + naam
                    + " bestond niet meer. Er is een nieuwe, lege administratie " + naam + " aangemaakt.",
                Groen, Zwart, 0);
        else
            Hoofdvenster().Mededeling("De database " + naam + " kon niet worden hersteld.", Rood, Wit, 0);
        return;
    }
    // Another program that has the file open would go on writing into the replaced file.
    // From here to the swap the repair holds the administration alone: a program that opens
    // it meanwhile is refused, and so never writes into the file that is replaced.
    db::AdministrationLock alleen;
    if (!alleen.acquireAlone(bestand)) {
        heropen();
        Hoofdvenster().Mededeling(alleen.inUse()
                ? "De database " + naam
                    + " kan niet worden hersteld zolang een ander programma deze open heeft. Sluit dat "
                      "programma."
                : "De database " + naam + " kan niet worden hersteld: " + alleen.reason() + ".",
            Rood, Wit, 0);
        return;
    }
    const fs::path werk
        = map / ((service ? std::string("Zeptnew") : std::string("newdatabase")) + db::kDatabaseExtension);
    HerstelUitslag uitslag = HerstelBestand(bestand, werk);
    alleen.release();
    heropen();
    if (uitslag.gelukt)
        Hoofdvenster().Mededeling(
            "De database " + naam + " is hersteld. Druk op een toets.", Groen, Zwart, 0);
    else
        Hoofdvenster().Mededeling("De database " + naam + " kon niet worden hersteld: " + uitslag.fout
                + ". Het oude bestand is ongewijzigd.",
            Rood, Wit, 0);
}

} // namespace tkr::module1ext
