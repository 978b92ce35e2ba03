#pragma once
// The common module of the program: the database connection of the running product and
// its existence checks, the date and text routines that screens and reports share, and
// the timed banner. Routines that change the caller's variable take it by reference.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tkr::module1ext {

// ---- database connection and existence checks ---------------------------------------

// Opens the database of the running product (by the main window's product switch) on the
// one connection db::DatabaseConnectie(). A missing administration shows the chooser; a
// database that cannot be opened throws db::DbError, its reason in Dutch. One that another
// program is replacing, whose lock file cannot be used, or that the database engine finds
// damaged (DatabaseBeschadigd), stays closed and the banner says why. An administration that is opened
// while a take-over asks for its source leaves that question on status panel 2.
enum class PaneelTwee { Bijwerken, Laten };
void OpenDatabase(PaneelTwee paneel = PaneelTwee::Bijwerken);
// Opens that administration file on the one connection, under its lock as OpenDatabase
// does: refused for its lock or found damaged, it stays closed and WaaromNietGeopend() says
// why; another failure throws db::DbError.
void OpenBestand(const std::filesystem::path& bestand);
// Opens it again after a tool or a close let go of it; a database that cannot be opened
// is told on the banner in red. True when it opened.
bool HeropenDatabase();
// Closes the connection; never fails.
void SluitDatabase();
// Why the last opening left the database closed (another program replaces it, its lock
// file cannot be used, naming the file, or it is damaged); empty when it opened or was
// never refused.
const std::string& WaaromNietGeopend();

// The database engine reports the file damaged, or no database at all: a repair may save it.
bool IsBeschadigd(const std::exception& e);
// Why a database opening or statement failed, in Dutch for a banner ("het bestand is
// beschadigd"); a failure of the program's own kind keeps its own text.
std::string DatabaseFoutTekst(const std::exception& e);
// The database of the running product was found damaged: by its last opening, or since by a
// statement (MeldBeschadigd). It is closed, and stays so until a repair or another opening.
bool DatabaseBeschadigd();
// A statement found the open database damaged: the connection is closed, and the reason
// becomes WaaromNietGeopend(), which the menus refuse with until it is repaired.
void MeldBeschadigd(const std::exception& e);
// The repair of the running product's database, as the shell provides it.
void ZetHerstel(std::function<void()> herstel);
// What the callers of the repair run when they find the database unusable: the repair, with
// its question and banners, when the database was found damaged (true); else nothing.
bool HerstelAlsBeschadigd();
// What runs for an administration's database file just before the administration is
// opened (the restore removes the work copy a restore stopped half-way left beside it).
void ZetVoorOpenen(std::function<void(const std::filesystem::path& database)> voorOpenen);
// Checks and mends the administrations folder (DatabaseDir).
void ControleerDatabaseMap();
// True when the file of the open database exists; else false with a banner.
bool BestaatDatabase();
// Whether database `naam` has a table `tabel` (names compared in any case).
bool BestaatTabel(const std::string& naam, const std::string& tabel);
std::string GeefComputerNaam();

// The folder of the hosted mode's user folders, and the service product's database folder.
std::string HostedDatabaseMap();
std::string ServiceDatabaseMap();

// ---- dates ---------------------------------------------------------------------------

// The order of a date's parts that OmkeerDatum writes.
enum class DatumVolgorde {
    JaarEerst, // "yyyy-mm-dd"
    DagEerst, // "dd-mm-yyyy"
};
// The date in the order `volgorde`, with two-digit day and month. Not a date: empty text.
// Dates after 01-01-2100 and before 1993 are brought to those bounds; the caller's text
// receives the bounded text with "-".
std::string OmkeerDatum(std::string& datum, DatumVolgorde volgorde);
// With a name text: month abbreviations in it become numbers ("15-mrt-2019" gives
// "15-03-2019"). With an empty name text: month numbers in the number text become Dutch
// abbreviations ("15-03-2019" gives "15-mrt-2019"). The converted variable is returned.
std::string ZetMaandNaamOm(std::string& naam, std::string& nummer);
// The date as "dd-mm-yyyy" into resultaat and datum.
void ZetDatumInMaandNotatie(std::string& datum, std::string& resultaat);

// ---- fixed-position formatters -------------------------------------------------------

std::string FormatteerCode212(const std::string& tekst);
std::string FormatteerNummerMetPunten24233(const std::string& tekst);
std::string FormatteerNummerMetPunten44442(const std::string& tekst);
std::string FormatteerDatumTijd(const std::string& tekst);
std::string FormatteerKorteDatumTijd(const std::string& tekst);

// ---- fixed-width columns -------------------------------------------------------------

// Right-aligned in exactly `breedte` characters: a longer text is cut first (the caller's
// text receives the cut text), then trimmed and padded with blanks in front.
std::string LijnUitLinks(int breedte, std::string& tekst);
// Left-aligned in exactly `breedte` characters, not trimmed; a longer text is cut (the
// caller's text receives the cut text).
std::string LijnUitRechts(int breedte, std::string& tekst);
// The text in pieces of `breedte` characters, each followed by CR LF.
std::string BreekTekstAf(const std::string& tekst, int breedte);

// ---- banner --------------------------------------------------------------------------

// Shows `tekst` as a green banner for `seconden` (unless `getoond` is already non-zero;
// it becomes -1), letting window messages run meanwhile, then puts the resting text back.
void ToonTijdelijkeMededeling(float seconden, const std::string& tekst, int& getoond);

} // namespace tkr::module1ext

// Existence tests of files and folders.
namespace tkr::mCommon {

bool BestandBestaat(const std::string& pad);
bool MapBestaat(const std::string& pad);
// Appends "/" when the path does not end with one; the empty path stays empty.
void VoegBackslashToe(std::string& pad);
void VerwijderBestand(const std::string& pad);

} // namespace tkr::mCommon

namespace tkr {

// A line of 400 characters in which report texts are placed at given columns; each
// print keeps its own.
class AlternatieveTab {
public:
    static constexpr size_t RegelLengte = 400;

    // Makes the line 400 blanks; the width callers pass does not change that.
    void MaakRegelLeeg(int breedte);
    // Writes the text over the line from `kolom` (1..400) on, never past its end; returns it.
    std::string ZetTekstOpKolom(const std::string& tekst, int kolom);
    // The whole line; the line becomes 400 blanks again.
    std::string GeefRegel();

private:
    std::vector<std::string> regel_; // one entry per character; empty until MaakRegelLeeg
};

} // namespace tkr
