#include "maintenance/backup/BackupEnRestore.h"

#include "admin/upgrade/AanpassenMetVoortgang.h"
#include "common/state/MainWindowPort.h"
#include "platform/core/BestandSlot.h"
#include "platform/packer/Packer.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tkr::backup {

using packer::Packer;

namespace {

std::string kleineLetters(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool eindigtOp(const std::string& naam, const std::string& einde)
{
    return naam.size() >= einde.size() && kleineLetters(naam.substr(naam.size() - einde.size())) == einde;
}

std::string tweeCijfers(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

void vervang(std::string& s, char van, char naar)
{
    std::replace(s.begin(), s.end(), van, naar);
}

void eisGewoneNaam(const std::string& naam)
{
    if (!Packer::isPlainName(naam))
        throw BackupFout("De naam " + naam + " is geen geldige naam voor een administratie.");
}

// The sign that a run is using a work folder: the lock of the file "<folder>.lock" beside it,
// held for the whole run, in this program or another. Only the holder makes, uses or
// removes the folder.
fs::path SlotBestandVan(const fs::path& map)
{
    return map.string() + ".lock";
}

// A folder of its own beside the files it serves, held with its lock for as long as it
// exists and removed again when it goes.
class WerkFolder {
public:
    explicit WerkFolder(fs::path pad)
        : pad_(std::move(pad))
    {
        switch (slot_.Neem(SlotBestandVan(pad_))) {
        case BestandSlot::Uitkomst::Genomen:
            break;
        case BestandSlot::Uitkomst::InGebruik:
            throw BackupFout("De map " + pad_.string() + " is in gebruik door een andere backup of restore.");
        case BestandSlot::Uitkomst::Fout:
            throw BackupFout("De map " + pad_.string() + " kan niet worden aangemaakt: het slotbestand "
                + SlotBestandVan(pad_).string() + " kan niet worden gebruikt: " + slot_.Reden() + ".");
        }
        std::error_code ec;
        fs::remove_all(pad_, ec); // left behind by an interrupted run
        fs::create_directories(pad_, ec);
        struct stat st { };
        if (ec || ::lstat(pad_.c_str(), &st) != 0)
            throw BackupFout(
                "De map " + pad_.string() + " kan niet worden aangemaakt: " + SysteemFoutTekst(ec));
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
    ~WerkFolder()
    {
        // Only the folder this run made: what another put in its place after it was
        // removed stays.
        std::error_code ec;
        if (!Verdwenen())
            fs::remove_all(pad_, ec);
    }
    WerkFolder(const WerkFolder&) = delete;
    WerkFolder& operator=(const WerkFolder&) = delete;
    const fs::path& pad() const { return pad_; }

    // The folder this run made is no longer there (something removed it or put another
    // in its place).
    bool Verdwenen() const
    {
        struct stat st { };
        return ::lstat(pad_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_;
    }

    // Removes a folder an interrupted run left at `pad`, unless a run (of this program or
    // another) uses it now: only that name, and through a link only the link; with it the
    // lock file the run left. True when a folder was removed.
    static bool RuimOp(const fs::path& pad)
    {
        std::error_code ec;
        const bool map = fs::exists(fs::symlink_status(pad, ec));
        if (!map && !fs::exists(fs::symlink_status(SlotBestandVan(pad), ec)))
            return false;
        BestandSlot slot;
        if (slot.Neem(SlotBestandVan(pad)) != BestandSlot::Uitkomst::Genomen || !map)
            return false;
        return fs::remove_all(pad, ec) > 0 && !ec;
    }

private:
    fs::path pad_;
    BestandSlot slot_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

void flushMap(const fs::path& map)
{
    const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A consistent copy of the database, made through SQLite's backup so that it is
// whole even when another program writes to the file meanwhile.
void KopieerDatabase(const fs::path& van, const fs::path& naar)
{
    db::Connection bron;
    bron.open(van, db::Connection::Mode::ReadOnly);
    db::Connection doel;
    doel.open(naar, db::Connection::Mode::Create);
    sqlite3_backup* b = sqlite3_backup_init(doel.handle(), "main", bron.handle(), "main");
    if (!b)
        throw BackupFout(
            "De database kan niet worden gekopieerd: " + std::string(sqlite3_errmsg(doel.handle())));
    int rc;
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw BackupFout("De database kan niet worden gekopieerd: " + std::string(sqlite3_errstr(rc)));
}

std::vector<fs::path> TekstBestanden(const fs::path& map)
{
    std::vector<fs::path> teksten;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(map, ec))
        if (e.is_regular_file() && eindigtOp(e.path().filename().string(), ".txt"))
            teksten.push_back(e.path());
    std::sort(teksten.begin(), teksten.end());
    return teksten;
}

// How far the unpacking and checking of a restore is, for the bar. Each part has its
// share of the bar after the time it takes, planned from the unpacked size of the
// archive before it starts: unpacking costs about a second per 250 MB, the database's
// integrity check about 40 seconds per GB (its indexes are looked up line by line).
// Within the check the bar follows the engine's statement steps against the steps
// expected from the rows of each table and its indexes; the listener hears at most once
// per interval.
class Herstelteller {
public:
    enum Deel : size_t { Uitpakken, Controleren, Aantal };

    explicit Herstelteller(const admin::AanpasVoortgang* v)
        : balk_(v, Aantal)
    {
    }
    bool luistert() const { return balk_.luistert(); }

    // The parts' shares after the unpacked size of the archive.
    void plan(uint64_t bytes)
    {
        const double mb = static_cast<double>(bytes) / 1e6;
        balk_.verdeel({ 0.1 + mb / 250, 0.2 + mb * 0.04 }, 0);
    }
    void begin(Deel d) { balk_.begin(d, true); }
    // `gedaan` of `totaal` of the part that runs. The bytes are known; the check's steps
    // are estimated: past nine tenths of them the bar slows towards the end of the part
    // instead of standing there.
    void binnen(double gedaan, double totaal)
    {
        if (totaal > 0)
            balk_.binnen(gedaan / totaal, balk_.deel() == Controleren ? 0.9 : 1.0, 0.1);
    }
    void klaar() { balk_.klaar(); }

private:
    admin::DelenBalk balk_;
};

// The statement steps SQLite's integrity check takes over the database: for every row of
// every table some five, and eight for each of its index entries.
double VerwachteControleStappen(db::Connection& c)
{
    double stappen = 0;
    const auto tabellen = c.query("SELECT m.name, (SELECT count(*) FROM sqlite_master i WHERE i.type='index' "
                                  "AND i.tbl_name=m.name) FROM sqlite_master m WHERE m.type='table'");
    for (const auto& rij : tabellen.rows()) {
        const double rijen = static_cast<double>(
            c.scalar("SELECT count(*) FROM " + db::Connection::quoteIdentifier(rij[0].toText())).toInt());
        stappen += rijen * (5.0 + 8.0 * static_cast<double>(rij[1].toInt()));
    }
    return stappen;
}

// The unpacked database passes SQLite's full integrity check and is an administration.
// The check reads every page and looks up every index entry of every row, so the file is
// read through memory mapped for it, as far as the engine maps (up to 2 GB), without a
// page cache of the program's own. Returns whether the administration is of an older
// layout.
bool ControleerDatabase(const fs::path& bestand, Herstelteller& teller)
{
    try {
        db::Connection c;
        c.open(bestand, db::Connection::Mode::ReadOnly);
        std::error_code ec;
        const auto grootte = fs::file_size(bestand, ec);
        c.executeScript("PRAGMA mmap_size=" + std::to_string(ec ? 0 : grootte));
        struct Handler {
            db::Connection& c;
            Herstelteller& teller;
            double verwacht = 0;
            double stappen = 0;
            static int stap(void* zelf)
            {
                auto& h = *static_cast<Handler*>(zelf);
                h.stappen += 1000;
                h.teller.binnen(h.stappen, h.verwacht);
                return 0; // never interrupts the check
            }
            ~Handler()
            {
                sqlite3_progress_handler(c.handle(), 0, nullptr, nullptr);
                try {
                    c.executeScript("PRAGMA mmap_size=0");
                } catch (const db::DbError&) {
                }
            }
        } handler { c, teller };
        if (teller.luistert()) {
            handler.verwacht = VerwachteControleStappen(c);
            sqlite3_progress_handler(c.handle(), 1000, &Handler::stap, &handler);
        }
        const std::string uitslag = c.scalar("PRAGMA integrity_check").toText();
        if (uitslag != "ok")
            throw BackupFout("De database in de backup is beschadigd: " + uitslag);
        if (!c.tableExists("TABELA"))
            throw BackupFout("De backup bevat geen administratie.");
        return admin::IsOuderDanHuidigeVersie(c.scalar("SELECT versienum FROM TABELA"));
    } catch (const db::DbError& e) {
        throw BackupFout("De database in de backup kan niet worden gelezen: " + std::string(e.what()));
    }
}

// Flushes a file that was written without waiting for the disk, before it takes the
// place of a live one.
void flushBestand(const fs::path& bestand)
{
    const int fd = ::open(bestand.c_str(), O_RDONLY | O_CLOEXEC);
    const bool goed = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!goed)
        throw BackupFout("Het bestand " + bestand.string() + " kan niet worden weggeschreven.");
}

// Puts `nieuw` in the place of `doel` in one step. The old file stays as a dated
// copy until the new one is in place.
void VervangBestand(const fs::path& nieuw, const fs::path& doel, const std::string& stempel)
{
    std::error_code ec;
    const fs::path oud = doel.string() + ".voor-terugzetten-" + stempel;
    bool bewaard = false;
    if (fs::exists(doel)) {
        // The restored file is shared as the one it replaces was.
        fs::permissions(nieuw, fs::status(doel).permissions(), ec);
        fs::remove(oud, ec);
        fs::create_hard_link(doel, oud, ec);
        bewaard = !ec;
    }
    fs::rename(nieuw, doel, ec);
    if (ec)
        throw BackupFout(
            "Het bestand " + doel.string() + " kan niet worden vervangen: " + SysteemFoutTekst(ec));
    flushMap(doel.parent_path());
    if (bewaard)
        fs::remove(oud, ec);
}

std::string Stempel()
{
    const std::time_t nu = std::time(nullptr);
    std::tm t {};
    localtime_r(&nu, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &t);
    return buf;
}

} // namespace

std::string ArchiefBasisNaam(const std::string& administratie, const std::tm& m)
{
    std::string naam = administratie;
    vervang(naam, ' ', '~');
    naam += "_" + std::to_string(m.tm_year + 1900) + "_" + tweeCijfers(m.tm_mon + 1) + "_"
        + tweeCijfers(m.tm_mday) + "_" + tweeCijfers(m.tm_hour) + "_" + tweeCijfers(m.tm_min);
    if (const auto p = naam.find("__"); p != std::string::npos)
        naam.erase(p);
    if (!naam.empty() && naam.back() == '_')
        naam.pop_back();
    return naam;
}

std::array<std::string, 6> ArchiefNaamDelen(const std::string& bestandsnaam)
{
    std::string r = bestandsnaam;
    vervang(r, '~', ' ');
    std::array<std::string, 6> cellen;
    std::array<size_t, 5> p {};
    size_t vanaf = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = r.find('_', vanaf);
        if (p[i] == std::string::npos)
            break;
        vanaf = p[i] + 1;
    }
    if (p[0] == std::string::npos) {
        cellen[0] = r.size() >= 4 ? r.substr(0, r.size() - 4) : r;
        return cellen;
    }
    cellen[0] = r.substr(0, p[0]);
    for (size_t i = 1; i < 5; ++i) {
        if (p[i] == std::string::npos)
            return cellen;
        cellen[i] = r.substr(p[i - 1] + 1, p[i] - p[i - 1] - 1);
    }
    const size_t punt = r.find('.', p[4] + 1);
    if (punt != std::string::npos)
        cellen[5] = r.substr(p[4] + 1, punt - p[4] - 1);
    return cellen;
}

std::vector<ArchiefRegel> ZoekArchieven(const fs::path& map)
{
    std::vector<fs::path> gevonden;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(map, ec))
        if (e.is_regular_file() && eindigtOp(e.path().filename().string(), ".zip"))
            gevonden.push_back(e.path());
    std::sort(gevonden.begin(), gevonden.end());

    std::vector<ArchiefRegel> regels;
    for (fs::path archief : gevonden) {
        const std::string naam = archief.filename().string();
        ArchiefRegel regel { ArchiefNaamDelen(naam), archief };
        // A final "_" after the minute goes, as a backup names its archive.
        if (eindigtOp(naam, "_.zip") && regel.cellen[5].find('_') != std::string::npos) {
            const fs::path korter = map / (naam.substr(0, naam.size() - 5) + ".zip");
            if (!fs::exists(korter)) {
                fs::rename(archief, korter, ec);
                if (!ec)
                    regel.archief = korter;
            }
        }
        regels.push_back(std::move(regel));
    }
    return regels;
}

fs::path TerugzetWerkMap(const fs::path& administratieMap)
{
    return administratieMap / ".terugzetten";
}

bool RuimOnderbrokenTerugzettenOp(const fs::path& database)
{
    return WerkFolder::RuimOp(TerugzetWerkMap(database.parent_path()));
}

fs::path DatabaseBestand(const fs::path& databaseMap, const std::string& naam)
{
    return databaseMap / naam / (naam + db::kDatabaseExtension);
}

std::optional<std::array<std::string, 6>> ZoekAdministratie(
    const fs::path& databaseMap, const std::string& naam)
{
    if (!Packer::isPlainName(naam))
        return std::nullopt;
    const fs::path bestand = DatabaseBestand(databaseMap, naam);
    if (!fs::is_regular_file(bestand))
        return std::nullopt;
    try {
        db::Connection c;
        c.open(bestand, db::Connection::Mode::ReadOnly);
        const auto rs = c.query("SELECT boekjaar, bedrijf, adres, postcode, woonplaats FROM TABELA");
        std::array<std::string, 6> rij { naam };
        if (!rs.empty())
            for (size_t i = 0; i < 5; ++i)
                rij[i + 1] = rs.at(0, i).toText();
        return rij;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

fs::path WerkMap(const std::string& pad)
{
    std::string map = pad;
    while (map.size() > 1 && map.back() == '/')
        map.pop_back();
    if (kleineLetters(map).find("database") == std::string::npos)
        map += "/Database";
    return map;
}

fs::path MaakBackup(
    const fs::path& database, const fs::path& archiefMap, const std::string& basisNaam, bool metTeksten)
{
    eisGewoneNaam(basisNaam + ".zip");
    if (!fs::is_regular_file(database))
        throw BackupFout("De database " + database.string() + " is niet aanwezig.");
    std::error_code ec;
    fs::create_directories(archiefMap, ec);
    if (ec)
        throw BackupFout(
            "De map " + archiefMap.string() + " kan niet worden aangemaakt: " + SysteemFoutTekst(ec));

    try {
        db::Connection c;
        c.open(database);
        if (c.columnExists("TABELA", "MVorig"))
            c.execute("UPDATE TABELA SET MVorig=0");
    } catch (const db::DbError& e) {
        throw BackupFout("De database kan niet worden bijgewerkt: " + std::string(e.what()));
    }

    WerkFolder werk(archiefMap / ".backup-in-aanmaak");
    const fs::path kopie = werk.pad() / database.filename();
    try {
        KopieerDatabase(database, kopie);
    } catch (const db::DbError& e) {
        throw BackupFout("De database kan niet worden gekopieerd: " + std::string(e.what()));
    }
    std::vector<fs::path> bestanden { kopie };
    if (metTeksten)
        for (const auto& t : TekstBestanden(database.parent_path()))
            bestanden.push_back(t);
    const fs::path archief = archiefMap / (basisNaam + ".zip");
    Packer::pack(archief, bestanden);
    return archief;
}

namespace {

// Holds the administration alone in `slot`: refused when a program (this one included) has
// it open, or when its lock file cannot be used.
void NeemAlleen(db::AdministrationLock& slot, const HerstelResultaat& res)
{
    if (slot.acquireAlone(res.database))
        return;
    if (slot.inUse())
        throw AdministratieGeopend(
            "De administratie " + res.administratie + " is geopend in een ander programma.");
    throw SlotbestandOnbruikbaar(
        "De administratie " + res.administratie + " kan niet worden teruggezet: " + slot.reason() + ".",
        slot.reason());
}

// What a restore unpacked and checked, in its work folder beside the administration.
struct Uitgepakt {
    HerstelResultaat res;
    std::string databaseIngang;
    std::vector<std::string> teksten;
    std::optional<WerkFolder> werk;
};

// Unpacks the archive's database and texts into a work folder (each entry's checksum
// checked as it is read) and checks the database there; tells `teller` how far it is.
void PakUitEnControleer(
    const fs::path& archief, const fs::path& databaseMap, Uitgepakt& u, Herstelteller& teller)
{
    if (!fs::is_regular_file(archief))
        throw BackupFout("De backup " + archief.string() + " is niet aanwezig.");
    uint64_t bytes = 0;
    for (const auto& i : Packer::list(archief)) {
        if (!Packer::isPlainName(i.name))
            continue; // only plain names are ever unpacked
        if (eindigtOp(i.name, db::kDatabaseExtension)) {
            if (!u.databaseIngang.empty())
                throw BackupFout("De backup bevat meer dan een database.");
            u.databaseIngang = i.name;
        } else if (eindigtOp(i.name, ".txt")) {
            u.teksten.push_back(i.name);
        } else {
            continue;
        }
        bytes += i.size;
    }
    if (u.databaseIngang.empty())
        throw BackupFout("De backup bevat geen database.");
    teller.plan(bytes);

    HerstelResultaat& res = u.res;
    res.administratie
        = u.databaseIngang.substr(0, u.databaseIngang.size() - std::string(db::kDatabaseExtension).size());
    eisGewoneNaam(res.administratie);
    const fs::path map = databaseMap / res.administratie;
    res.database = map / u.databaseIngang;
    std::error_code ec;
    fs::create_directories(map, ec);
    if (ec)
        throw BackupFout("De map " + map.string() + " kan niet worden aangemaakt: " + SysteemFoutTekst(ec));
    {
        db::AdministrationLock vrij;
        NeemAlleen(vrij, res);
    }

    // Unpacked once, into the folder of the administration it replaces, and flushed to
    // disk only once it is final, just before the swap.
    u.werk.emplace(TerugzetWerkMap(map));
    std::vector<std::string> namen { u.databaseIngang };
    namen.insert(namen.end(), u.teksten.begin(), u.teksten.end());
    teller.begin(Herstelteller::Uitpakken);
    Packer::extract(
        archief, namen, u.werk->pad(),
        [&](uint64_t gedaan, uint64_t totaal) {
            teller.binnen(static_cast<double>(gedaan), static_cast<double>(totaal));
        },
        Packer::Flush::ByCaller);

    teller.begin(Herstelteller::Controleren);
    res.aangepast = ControleerDatabase(u.werk->pad() / u.databaseIngang, teller);
    teller.klaar();
}

// The restore of ZetBackupTerug, with what it unpacked in `u`.
HerstelResultaat ZetTerug(
    const fs::path& archief, const fs::path& databaseMap, bool metVoortgang, Uitgepakt& u)
{
    if (metVoortgang) {
        struct Weg {
            ~Weg() { Hoofdvenster().VerbergVoortgang(); }
        } weg;
        admin::MetVoortgangsbalk([&](const admin::AanpasVoortgang& v) {
            Herstelteller teller(&v);
            PakUitEnControleer(archief, databaseMap, u, teller);
        });
        Hoofdvenster().ToonVoortgang(1000);
    } else {
        Herstelteller teller(nullptr);
        PakUitEnControleer(archief, databaseMap, u, teller);
    }
    HerstelResultaat& res = u.res;
    const fs::path map = res.database.parent_path();
    const fs::path nieuw = u.werk->pad() / u.databaseIngang;
    const auto& teksten = u.teksten;
    if (res.aangepast) {
        // The unpacked copy is not in use and takes no place until the restore succeeds,
        // so it is adapted as a fresh copy; a failure throws it away with the work folder.
        const auto uitkomst = admin::PasAanMetVoortgang(nieuw, res.administratie, Money(),
            std::chrono::milliseconds(100), admin::Schrijfwijze::NieuweKopie);
        if (uitkomst.uitkomst != admin::AanpasUitkomst::Aangepast)
            throw BackupFout("De database van de backup kan niet worden aangepast: " + uitkomst.fout);
    }

    // A program that opened the administration while the archive was unpacked keeps it: its
    // database is not replaced under it. From here to the swap the restore holds the
    // administration alone: a program that opens it meanwhile is refused, and so never
    // writes into the file that is replaced.
    db::AdministrationLock alleen;
    NeemAlleen(alleen, res);

    // A journal left beside the current database by a crash belongs to that file:
    // it is played back into it now, before the restored file takes its place.
    for (const char* bijlage : { "-journal", "-wal" })
        if (fs::exists(res.database.string() + bijlage)) {
            db::Connection herstel;
            herstel.open(res.database);
            herstel.close();
        }

    // On disk before any of them takes its place; the texts first, the database last:
    // its rename is the moment the restore counts.
    for (const auto& t : teksten)
        flushBestand(u.werk->pad() / t);
    flushBestand(nieuw);
    const std::string stempel = Stempel();
    for (const auto& t : teksten)
        VervangBestand(u.werk->pad() / t, map / t, stempel);
    VervangBestand(nieuw, res.database, stempel);
    return res;
}

} // namespace

HerstelResultaat ZetBackupTerug(const fs::path& archief, const fs::path& databaseMap, bool metVoortgang)
{
    Uitgepakt u;
    try {
        return ZetTerug(archief, databaseMap, metVoortgang, u);
    } catch (const std::exception&) {
        // Whatever broke the restore off, a work folder that went meanwhile is the cause.
        if (u.werk && u.werk->Verdwenen())
            throw WerkMapVerdwenen("De map " + u.werk->pad().string()
                + ", waarin de backup werd uitgepakt, is tijdens het terugzetten verwijderd.");
        throw;
    }
}

ThuisschermRegels LeesThuisschermRegels(db::Connection& c)
{
    ThuisschermRegels r;
    const auto rs = c.query("SELECT Bedrijf, Adres, PostCode, Woonplaats FROM TABELA");
    if (!rs.empty()) {
        if (!rs.at(0, 0).isNull())
            r.bedrijf = rs.at(0, 0).toText();
        if (!rs.at(0, 1).isNull())
            r.adres = rs.at(0, 1).toText();
        if (!rs.at(0, 3).isNull())
            r.postcodePlaats = rs.at(0, 2).toText() + " " + rs.at(0, 3).toText();
    }
    r.boekingsregels = std::to_string(c.scalar("SELECT COUNT(*) FROM TABELB").toInt()) + " boekingsregels";
    return r;
}

} // namespace tkr::backup
