/*
 * Keeps the state behind the screen where a user picks an administration, makes a new one and
 * copies data into it. List rows come from folders on disk, filtered by the typed text. Enter on a
 * row whose database exists checks, upgrades and opens it, while an unknown name can lead to
 * creation. After creation the two buttons become yes and no for a chain of copy questions, and
 * the text of the standing question is itself the step. Several methods also read the banner back
 * to decide what to do, so message texts and the order in which they are set steer the flow.
 */
#include "admin/chooser/AdministratieKiezer.h"

#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"

#include "admin/copy/Overnemen.h"
#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/AanpassenMetVoortgang.h"
#include "records/AdminKenmerken.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tkr::admin {

namespace fs = std::filesystem;

namespace {

// A text shorter than the prefix gives a shorter piece and so compares unequal; nothing is read
// past its end. The dialogue steps are recognised with this, so the opening words of the messages
// must stay in line with the literals tested.
bool beginMet(std::string_view tekst, std::string_view begin)
{
    return tekst.substr(0, begin.size()) == begin;
}

std::string zonderEindeRegel(std::string s)
{
    // The files are read in binary mode and getline takes off just the "\n", so a file with "\r\n"
    // endings would otherwise leave a "\r" on each value.
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

// Runs the work with the main window refusing input, and gives the window back on
// every way out.
class BezigBlok {
public:
    explicit BezigBlok(KiezerOmgeving& o)
        : o_(o)
    {
        o_.Bezig(true);
    }
    ~BezigBlok() { o_.Bezig(false); }
    // A copy would call Bezig(false) at its own end and release the window while the work of the
    // first block still runs.
    BezigBlok(const BezigBlok&) = delete;
    BezigBlok& operator=(const BezigBlok&) = delete;

private:
    KiezerOmgeving& o_;
};

std::string vandaag()
{
    return DagEerst(Vandaag());
}

} // namespace

// Nothing is returned just when the file cannot be opened. An empty file gives five empty values,
// which VulAdministratieLijst accepts without going to the database.
std::optional<std::array<std::string, 5>> LeesOverzicht(const fs::path& bestand)
{
    std::ifstream in(bestand, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> regels;
    for (std::string r; std::getline(in, r);)
        regels.push_back(zonderEindeRegel(r));
    std::array<std::string, 5> g;
    // Two lines or more means one value per line: missing lines leave their values empty and lines
    // after the fifth are ignored.
    if (regels.size() >= 2) {
        for (size_t i = 0; i < 5 && i < regels.size(); ++i)
            g[i] = regels[i];
    } else if (!regels.empty()) {
        // One line is split at its commas: "2009,Bakker,Dorpsstraat 1" fills the first three
        // values and leaves the last two empty. Anything after a fifth comma-separated field is
        // dropped.
        std::stringstream ss(regels[0]);
        std::string veld;
        for (size_t i = 0; i < 5 && std::getline(ss, veld, ','); ++i)
            g[i] = veld;
    }
    return g;
}

void SchrijfOverzicht(const fs::path& bestand, const std::array<std::string, 5>& gegevens)
{
    std::ofstream uit(bestand, std::ios::binary | std::ios::trunc);
    for (const auto& g : gegevens) {
        std::string waarde = g;
        // A line break inside a value would push the values after it one place down when
        // LeesOverzicht reads the file back.
        std::replace(waarde.begin(), waarde.end(), '\n', ' ');
        std::replace(waarde.begin(), waarde.end(), '\r', ' ');
        // Empty values get their line too, so a written file has five lines and is never taken for
        // the comma form.
        uit << waarde << "\r\n";
    }
}

int SetUsersPermission(const fs::path& map)
{
    std::error_code ec;
    if (!fs::is_directory(map, ec))
        return 1;
    // Replaces the mode instead of adding to it, so rights of others that were set before are
    // taken away. Failure comes back through ec and no exception is thrown.
    fs::permissions(map, fs::perms::owner_all | fs::perms::group_all, fs::perm_options::replace, ec);
    return ec ? 1 : 0;
}

bool IsGeldigeAdministratieNaam(std::string_view naam)
{
    // The two dot names would pass the character test below, but as a folder they mean the
    // database folder itself and its parent.
    if (naam.empty() || naam == "." || naam == "..")
        return false;
    // Without "/" among the allowed characters a name stays one path component. The parameter is
    // unsigned char because isalnum is undefined for negative values, which plain char can give
    // for accented letters.
    return std::all_of(naam.begin(), naam.end(),
        [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

std::vector<AdministratieRij> VulAdministratieLijst(const fs::path& databaseDir, std::string_view zoekTekst)
{
    std::vector<AdministratieRij> rijen;
    // A path ending in a slash has an empty filename, so for "/data/Database/" the last part is
    // taken from the parent path, giving "Database".
    if (tekst::UCase(databaseDir.filename().empty() ? databaseDir.parent_path().filename().string()
                                                    : databaseDir.filename().string())
        != "DATABASE")
        return rijen;
    std::vector<fs::path> mappen;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty range and so an empty list.
    // Each entry has its own error code, so one unreadable entry is passed over without stopping
    // the rest.
    for (const auto& e : fs::directory_iterator(databaseDir, ec)) {
        std::error_code fout;
        if (e.is_directory(fout))
            mappen.push_back(e.path());
    }
    // A directory iterator gives no particular order; sorting first makes the rows and their
    // numbers come out the same each time.
    std::sort(mappen.begin(), mappen.end());
    const std::string zoek = tekst::UCase(std::string(zoekTekst));
    for (const auto& map : mappen) {
        const std::string naam = map.filename().string();
        // Both sides are in capitals for the search: "DE" finds a folder "demo", and an empty
        // search text matches every name.
        if (naam == "ZEPT" || naam == "ZEPTOVERIG"
            || tekst::UCase(std::string(naam)).substr(0, zoek.size()) != zoek)
            continue;
        AdministratieRij rij;
        rij.naam = tekst::UCase(std::string(naam));
        // Counts the rows kept so far, not the folders seen, so a filtered list is numbered from 1
        // without gaps.
        rij.id = std::to_string(rijen.size() + 1);
        const fs::path overzicht = map / (naam + ".txt");
        // A summary file that can be opened wins over the database, which is then not opened at
        // all. Details changed in the database show here once the summary has been rewritten or
        // removed.
        if (const auto g = LeesOverzicht(overzicht)) {
            rij.gegevens = *g;
        } else {
            try {
                db::Connection c;
                c.open(map / (naam + db::kDatabaseExtension), db::Connection::Mode::ReadOnly);
                const auto rs = c.query("SELECT boekjaar, bedrijf, adres, postcode, woonplaats FROM TABELA");
                if (!rs.empty())
                    for (size_t i = 0; i < 5; ++i)
                        rij.gegevens[i] = rs[i].toText();
                SchrijfOverzicht(overzicht, rij.gegevens);
            } catch (const std::exception&) {
                // Listed with empty details; the next list reads the database again.
            }
        }
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

AdministratieKiezer::AdministratieKiezer(
    KiezerOmgeving& omgeving, fs::path databaseDir, std::string huidigeNaam)
    : omgeving_(omgeving)
    , databaseDir_(std::move(databaseDir))
    , naam_(std::move(huidigeNaam))
{
}

fs::path AdministratieKiezer::bestandVan(const std::string& naam) const
{
    return AdministratieBestand(databaseDir_, naam);
}

std::string AdministratieKiezer::rijNaam() const
{
    // An empty result stands for no rows as well as for the nameless placeholder row of bouwLijst;
    // callers take both as "nothing chosen". rij_ must stay below the number of rows, which
    // bouwLijst and kiesRij see to.
    return rijen_.empty() ? std::string() : rijen_[rij_].naam;
}

void AdministratieKiezer::bouwLijst()
{
    // Filters on label_, so a caller that wants the full list empties label_ first. The cursor
    // goes back to the first row, whatever row it was on.
    rijen_ = VulAdministratieLijst(databaseDir_, label_);
    rij_ = 0;
    if (rijen_.empty()) {
        // The nameless row keeps rijen_[rij_] valid, and the caption "Kiezen" makes the button
        // create the typed name instead of repairing the current administration.
        rijen_.push_back({});
        knop_ = "Kiezen";
    }
}

AdministratieKiezer::Focus AdministratieKiezer::focus() const
{
    // The question text counts only after a new administration was made; before that the keys go
    // to the list, whatever vraag_ still holds.
    if (!nieuwGemaakt_)
        return Focus::Lijst;
    if (datumZichtbaar_ && beginMet(vraag_, "Voer nu eerst"))
        return Focus::Datum;
    if (beginMet(vraag_, "Alle gegevens"))
        return Focus::Afsluiten;
    // "Uit welke administratie" is not among these on purpose of the flow: it falls through to the
    // list, where the source is picked.
    if (beginMet(vraag_, "Wilt u") || beginMet(vraag_, "De gegevens uit"))
        return Focus::Kiezen;
    return Focus::Lijst;
}

void AdministratieKiezer::vraag(const std::string& tekst)
{
    // Kept apart from the banner because other messages overwrite that one; antwoord and focus go
    // by vraag_. A text shown with Mededeling alone does not move the dialogue.
    vraag_ = tekst;
    omgeving_.Mededeling(tekst, false);
}

void AdministratieKiezer::weiger(const std::string& reden)
{
    // Outlives the banner, which a key press may clear, so Sluit still knows that the choice was
    // refused and why.
    weigering_ = reden;
    omgeving_.Mededeling(reden, true);
}

namespace {

// Why a database file that would not open or be read cannot be used, naming it.
std::string nietTeGebruiken(const fs::path& bestand, const std::exception& e)
{
    return "De database " + bestand.filename().string()
        + " kan niet worden gebruikt: " + module1ext::DatabaseFoutTekst(e) + ".";
}

} // namespace

void AdministratieKiezer::Laad()
{
    nieuwGemaakt_ = false;
    kopieerModus_ = false;
    datumZichtbaar_ = false;
    bewaardeMelding_.clear();
    label_.clear();
    bouwLijst();
    for (size_t i = 0; i < rijen_.size(); ++i)
        if (rijen_[i].naam == tekst::UCase(naam_))
            rij_ = i;
    // Set after the list was built, so the current name is shown without filtering on it. With
    // eersteToetsWist_ the first letter typed replaces it: "DEMO" becomes "B", not "DEMOB".
    label_ = tekst::UCase(naam_);
    eersteToetsWist_ = true;
    omgeving_.Mededeling(
        "Type de naam van de administratie en druk op Enter om daarmee te gaan werken.", false);
    std::error_code ec;
    if (!naam_.empty() && !fs::exists(bestandVan(naam_), ec)) {
        omgeving_.Mededeling(
            "De administratie " + naam_ + " bestaat niet. Druk op Enter om die nu aan te maken.", false);
        knop_ = "Kiezen";
    }
}

void AdministratieKiezer::Activeer()
{
    nieuwGemaakt_ = false;
    omgeving_.Mededeling("Telkaro 2010 werkt met: " + naam_, false);
}

bool AdministratieKiezer::ToetsInLijst(int toets)
{
    // Taken before the code below clears or replaces the message, so the later tests see what the
    // user was looking at when the key came.
    const std::string banner = omgeving_.Banner();
    // After the copying was broken off, the first Enter in the list closes the screen.
    if (beginMet(bewaardeMelding_, "U heeft het copieren afgebroken") && toets == vk::Enter) {
        bewaardeMelding_.clear();
        return true;
    }
    // Puts the source question back if something else was shown, because kiesAdministratie
    // recognises the choice of a source by the banner.
    if (bewaardeMelding_ == kVraagBron && toets == vk::Enter)
        omgeving_.Mededeling(bewaardeMelding_, false);
    if (toets != vk::Enter) {
        omgeving_.VerwijderMededeling();
        if (!nieuweAdministratie_.empty())
            omgeving_.Mededeling(kVraagBron, false);
    }
    const bool letter = (toets >= 'A' && toets <= 'Z') || (toets >= '0' && toets <= '9');
    if (toets == vk::Backspace && !label_.empty())
        label_.pop_back();
    // Ten characters is the limit that maakAdministratie also cuts to; a further letter is
    // ignored.
    if (letter && eersteToetsWist_)
        label_ = static_cast<char>(toets);
    else if (letter && label_.size() < 10)
        label_ += static_cast<char>(toets);
    if (letter || toets == vk::Backspace)
        eersteToetsWist_ = false;

    // Read before the list is rebuilt, so Enter acts on the row the cursor is on now.
    const std::string r = rijNaam();
    if (toets == vk::Enter) {
        if (!nieuweAdministratie_.empty() && !r.empty()
            && (label_ == nieuweAdministratie_ || r == nieuweAdministratie_))
            return false; // the new administration cannot be its own source
        if (r != label_ && beginMet(omgeving_.Banner(), "Uit welke administratie") && r.empty())
            return false;
        std::error_code ec;
        // The row goes before the typed text: with "B" typed and the cursor on "BAKKER", it is the
        // database of BAKKER that is looked for.
        if (!fs::exists(bestandVan(r.empty() ? label_ : r), ec)) {
            if (r != label_ && beginMet(banner, "De administraties staan in")) {
                omgeving_.Mededeling(
                    "De administratie " + label_ + " bestaat niet, druk op Enter om deze nu aan te maken.",
                    false);
                // The typed name gets a row of its own, empty but for the name; the row of
                // another administration under the cursor stays as it is.
                if (rijen_.empty() || !r.empty()) {
                    rijen_.push_back({});
                    rij_ = rijen_.size() - 1;
                }
                rijen_[rij_].naam = label_;
                knop_ = "Kiezen";
                return false;
            }
            // Reached by Enter on a name without a database; as long as no new administration was
            // made, DrukKiezen goes on to create it.
            if (knop_ == "Kiezen")
                return DrukKiezen();
            return false;
        }
    }
    // An empty search text lists every administration, as the list does when it opens.
    if (toets == vk::Backspace || letter)
        bouwLijst();
    switch (toets) {
    case vk::Escape:
        kopieerModus_ = false;
        return true;
    case vk::Enter:
        kiesAdministratie();
        return false;
    case vk::Up:
    case vk::Down:
        // Only the search text follows the row here; the row itself is set through kiesRij. The
        // list is not rebuilt, otherwise moving the cursor would filter it down to one name.
        label_ = rijNaam();
        return false;
    case vk::Insert:
        if (beginMet(banner, "Type de naam van de admi") || beginMet(banner, "De administraties staan")) {
            naamVak_.clear();
            knop_ = "Kiezen";
        }
        return false;
    default:
        return false;
    }
}

void AdministratieKiezer::herstellen()
{
    BezigBlok bezig(omgeving_);
    // No outcome is returned; kiesAdministratie learns of a failed upgrade by comparing the banner
    // with kMeldingAanpassenMislukt.
    PasAanMetVoortgang(bestandVan(naam_), naam_, omgeving_.DagboekSaldo());
}

void AdministratieKiezer::kiesAdministratie()
{
    const std::string r = rijNaam();
    // The same method serves an ordinary choice and the choice of a copy source. For a source it
    // records both names here; antwoord has already recorded them when it calls, since it has
    // replaced this banner by then.
    if (beginMet(omgeving_.Banner(), "Uit welke administratie")) {
        oudeAdministratie_ = r;
        nieuweAdministratie_ = naamVak_;
        kopieerModus_ = true;
    }
    if (!nieuweAdministratie_.empty() && nieuweAdministratie_ == oudeAdministratie_) {
        omgeving_.Mededeling(kVraagBron, false);
        return;
    }
    if (r.empty())
        return;
    weigering_.clear();
    // During a take-over this makes the source the current name, in the settings too. openNieuwe
    // in antwoord sets both back to the new administration.
    naam_ = r;
    omgeving_.BewaarDatabaseNaam(naam_);
    auto& c = omgeving_.DatabaseConnectie();
    omgeving_.SluitDatabase();
    const fs::path bestand = bestandVan(r);
    std::error_code ec;
    if (!fs::is_regular_file(bestand, ec))
        return;

    // Kept because the upgrade below writes its own messages, while the end of this method still
    // has to know whether this was an ordinary choice or a source.
    const std::string banner = omgeving_.Banner();
    db::Value versie;
    bool bruikbaar = false;
    // An administration that cannot be opened (its lock held or unusable, its file damaged)
    // is refused with the reason, never opened past its lock.
    std::string reden;
    try {
        omgeving_.OpenDatabase(bestand);
        if (!c.isOpen()) {
            reden = omgeving_.WaaromNietGeopend();
            if (reden.empty())
                reden = "De database " + bestand.filename().string() + " is niet geopend.";
        } else if (c.tableExists("TABELA")) {
            // A TABELA without a stored version counts as unusable, just as a database without
            // that table, and ends in kErnstigeFouten.
            const auto opgeslagen = AdminKenmerken::OpgeslagenVersie(c);
            bruikbaar = opgeslagen.has_value();
            if (bruikbaar)
                versie = *opgeslagen;
        }
    } catch (const std::exception& e) {
        reden = nietTeGebruiken(bestand, e);
    }
    // The opening above served to read the version. The shared connection is closed again before
    // the upgrade and the repair, which are given the path of the file.
    omgeving_.SluitDatabase();
    if (!reden.empty()) {
        weiger(reden);
        return;
    }
    if (!bruikbaar) {
        omgeving_.Mededeling(kErnstigeFouten, true);
        return;
    }
    {
        // The upgrade and the column repair write into the file: under its lock, as every
        // opening of it, so never while another program holds it alone to replace it.
        db::AdministrationLock slot;
        // The slot lives until the end of this block, so it covers both the upgrade and the column
        // repair and is gone before OpenDatabase is called below.
        if (!slot.acquire(bestand)) {
            weiger("De database " + bestand.filename().string() + " is niet bijgewerkt: "
                + (slot.inUse() ? std::string("een ander programma zet deze nu terug of vervangt deze. Kies de "
                                              "administratie opnieuw zodra dat klaar is.")
                                : slot.reason() + "."));
            return;
        }
        if (IsOuderDanHuidigeVersie(versie)) {
            herstellen();
            if (omgeving_.Banner() == kMeldingAanpassenMislukt)
                return;
        }
        try {
            BezigBlok bezig(omgeving_);
            HerstelAlleTabellen(bestand);
        } catch (const std::exception&) {
            omgeving_.Mededeling(kErnstigeFouten, true);
            return;
        }
    }
    // An ordinary choice ends with the administration open. A source stays closed here, and the
    // user is asked first whether to copy from it.
    if (!beginMet(banner, "De gegevens uit") && !beginMet(banner, "Uit welke administratie")) {
        omgeving_.OpenDatabase(bestand);
        omgeving_.Mededeling("Telkaro 2010 gaat nu met " + r + " werken.", false);
        omgeving_.AdministratieGewijzigd();
        return;
    }
    if (tekst::UCase(nieuweAdministratie_) != tekst::UCase(r)) {
        vraag("De gegevens uit " + r + " overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");
    } else {
        omgeving_.Mededeling("U kunt niet uit deze administratie kiezen.", false);
    }
}

bool AdministratieKiezer::maakAdministratie()
{
    const std::string gekozen = rijNaam().empty() ? label_ : rijNaam();
    if (gekozen.empty())
        return false;
    // Cut first, then put in capitals: "bakkerij-noord" becomes "BAKKERIJ-N". The validity test
    // therefore judges the name as it will be used.
    const std::string naam = tekst::UCase(gekozen.substr(0, 10));
    if (!IsGeldigeAdministratieNaam(naam)) {
        omgeving_.Mededeling("De naam " + naam + " kan niet de naam van een administratie zijn.", true);
        return false;
    }
    naam_ = naam;
    weigering_.clear();
    omgeving_.Mededeling("Even geduld alstublieft..., de administratie wordt nu aangemaakt.", false);
    const fs::path bestand = bestandVan(naam_);
    std::error_code ec;
    // An administration of that name exists already: it is opened, never filled.
    if (fs::exists(bestand, ec)) {
        omgeving_.BewaarDatabaseNaam(naam_);
        // True closes the screen, after which the existing administration is the one to open. A
        // newly made one returns false instead, because the copy questions follow.
        return true;
    }
    try {
        BezigBlok bezig(omgeving_);
        // The database lies in a folder of its own, which has to exist before the file can be
        // made.
        fs::create_directories(bestand.parent_path());
        MaakAdministratieBestand(bestand, omgeving_.DatabaseConnectie());
        omgeving_.SluitDatabase();
        omgeving_.OpenDatabase(bestand);
    } catch (const std::exception&) {
        omgeving_.Mededeling("De administratie " + naam_ + " kon niet worden aangemaakt.", true);
        return false;
    }
    // Only an administration that is there is named in the settings.
    omgeving_.BewaarDatabaseNaam(naam_);
    omgeving_.AdministratieGewijzigd();
    // From here DrukKiezen and DrukAfsluiten answer the dialogue, and teOpenen gives naamVak_
    // instead of naam_, so the two must be set together.
    nieuwGemaakt_ = true;
    naamVak_ = naam_;
    mapTekst_ = "De administratie staat in de map: " + (databaseDir_ / naam_).string();
    if (!rijen_.empty())
        rijen_[rij_].naam = naam_;
    bewaardeMelding_.clear();
    vraag(kVraagOvernemen);
    return false;
}

bool AdministratieKiezer::DrukKiezen()
{
    if (!nieuwGemaakt_) {
        if (knop_ == "Kiezen")
            return maakAdministratie();
        herstellen();
        return false;
    }
    return antwoord(true);
}

bool AdministratieKiezer::DrukAfsluiten()
{
    if (!nieuwGemaakt_) {
        kopieerModus_ = false;
        return true;
    }
    return antwoord(false);
}

template <typename F> bool AdministratieKiezer::kopieer(F&& stap)
{
    try {
        // Declared inside the try, so on an exception the window is released before the failure is
        // shown.
        BezigBlok bezig(omgeving_);
        stap();
        return true;
    } catch (const std::exception&) {
        omgeving_.Mededeling(kMeldingOvernemenMislukt, true);
        return false;
    }
}

// Each branch handles one question and sets the next with vraag, so a question's opening words
// must match both the test here and those in focus. A changed text that no longer matches leaves
// the buttons without effect.
bool AdministratieKiezer::antwoord(bool ja)
{
    // The question that stands; after a failed copy step the banner shows the failure
    // and the question stays.
    const std::string v = vraag_;
    // This is the program's one shared connection, so it writes to whatever is open; openNieuwe
    // has to run before the first copy step.
    auto& doel = omgeving_.DatabaseConnectie();
    const fs::path bron = bestandVan(oudeAdministratie_);
    auto openNieuwe = [&] {
        naam_ = naamVak_;
        omgeving_.BewaarDatabaseNaam(naam_);
        omgeving_.SluitDatabase();
        omgeving_.OpenDatabase(bestandVan(naamVak_));
        omgeving_.AdministratieGewijzigd();
    };
    // No goes straight to the next question; Yes goes there only after the copy succeeded. After a
    // failure the question stands, so Kiezen tries the same step again.
    auto stap = [&](auto&& kopie, const char* volgende) {
        if (!ja || kopieer(kopie))
            vraag(volgende);
        return false;
    };

    if (beginMet(v, "Wilt u gegevens overnemen")) {
        if (ja) {
            vraag(kVraagBron);
            bewaardeMelding_ = kVraagBron;
            // Emptied so that bouwLijst does not filter on the name of the administration just
            // made.
            label_.clear();
            nieuweAdministratie_ = naamVak_;
            // The list offers every administration as the source.
            bouwLijst();
            rij_ = 0;
        } else {
            vraag(kAfgebroken);
            // Remembered for ToetsInLijst, where the next Enter then closes the screen.
            bewaardeMelding_ = kAfgebroken;
        }
        return false;
    }
    if (beginMet(v, "Uit welke administratie")) {
        // Kiezen counts only while the question itself is on the banner; with another message
        // showing it does nothing.
        if (ja && omgeving_.Banner() == kVraagBron) {
            bewaardeMelding_.clear();
            const std::string r = rijNaam();
            omgeving_.Mededeling(
                "De gegevens uit " + r + " worden overgenomen als u op Kiezen drukt.", false);
            omgeving_.BewaarDatabaseNaam(r);
            oudeAdministratie_ = r;
            kiesAdministratie();
        } else if (!ja) {
            vraag(kGeenBron);
            bewaardeMelding_.clear();
        }
        return false;
    }
    if (beginMet(v, "De gegevens uit")) {
        if (ja) {
            // The new administration is opened within the step, so a failure to open it is
            // reported like a failed copy and the question stays.
            if (kopieer([&] {
                    openNieuwe();
                    KopieerKopHoofdenVoetRegels(doel, bron);
                }))
                vraag("Wilt u de bedrijfskenmerken overnemen in de administratie "
                      "('Kiezen'=Ja,'Afsluiten'=Nee)");
        } else {
            vraag(kAfgebroken);
            bewaardeMelding_.clear();
            // Even when nothing is copied, the new administration has to be opened again, because
            // choosing the source closed it and put the source's name in the settings.
            kopieer(openNieuwe);
        }
        return false;
    }
    if (beginMet(v, "U heeft geen administratie") || beginMet(v, "U heeft het copieren"))
        return !ja;
    if (beginMet(v, "Wilt u de bedrijfskenmerken")) {
        // Both answers lead to the next question once their work succeeds; No merely opens the new
        // administration again.
        if (ja ? kopieer([&] {
                KopieerBedrijfsKenmerken(doel, bron);
                omgeving_.AdministratieGewijzigd();
            })
               : kopieer(openNieuwe))
            vraag("Wilt u de relaties overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
        return false;
    }
    if (beginMet(v, "Wilt u de relaties"))
        return stap([&] { KopieerRelaties(doel, bron); },
            "Wilt u de dagboeken overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
    // The two follow-up texts differ only after their opening words, so both arrive at the same
    // BTW branch.
    if (beginMet(v, "Wilt u de dagboeken"))
        return stap([&] { KopieerDagboeken(doel, bron); },
            ja ? "Wilt u de BTW-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)"
               : "Wilt u de BTW-gegevens overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
    if (beginMet(v, "Wilt u de BTW-gegevens"))
        return stap([&] { KopieerBTWGegevens(doel, bron); },
            "Wilt u de Artikel(groep)-en overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
    if (beginMet(v, "Wilt u de Artikel(gr"))
        return stap([&] { KopieerArtikelen(doel, bron); },
            "Wilt u de Grootboek-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
    if (beginMet(v, "Wilt u de Grootboek"))
        return stap(
            [&] {
                // These two make one step: if the second fails, the question stays and Kiezen runs
                // both again.
                KopieerGrootboek(doel, bron);
                KopieerKostenPlaatsen(doel, bron);
            },
            "Wilt u de Saldigegevens overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
    if (beginMet(v, "Wilt u de Saldigegevens"))
        return stap([&] { KopieerSaldiGegevens(doel, bron); },
            "Wilt u beginbalansgegevens uit deze administratie aanmaken ('Kiezen'=Ja,'Afsluiten'=Nee)");
    if (beginMet(v, "Wilt u beginbalansgegevens")) {
        if (ja) {
            vraag(kVraagDatum);
            datumZichtbaar_ = true;
            datumTekst_ = vandaag();
            datumWist_ = true;
            return false;
        }
        vraag(kMeldingAllesOvergenomen);
        kopieerModus_ = false;
        return true;
    }
    // The answer plays no part here: Kiezen and Afsluiten both process the date in the box.
    if (beginMet(v, "Voer nu eerst de beginbalansdatum"))
        return verwerkDatum(datumTekst_);
    if (beginMet(v, "Alle gegevens zijn"))
        return !ja;
    return false;
}

bool AdministratieKiezer::verwerkDatum(const std::string& tekst)
{
    const auto datum = LeesDatum(tekst);
    if (!datum) {
        // A month above 12 empties the box; any other text that is no date stays.
        const std::string maand = tekst.size() >= 5 ? tekst.substr(3, 2) : std::string();
        // Positions 3 and 4 hold the month in day-month-year text: "28-13-2008" gives 13 and
        // empties the box, while "28-1" is too short to give a month and stays.
        if (maand.size() == 2 && std::isdigit(static_cast<unsigned char>(maand[0]))
            && std::isdigit(static_cast<unsigned char>(maand[1])) && std::stoi(maand) > 12)
            datumTekst_ = "__-__-____";
        return false;
    }
    // Rewritten in the fixed day-first form, so the box shows the date as it was understood.
    datumTekst_ = DagEerst(*datum);
    // The range test below includes both end dates. When VolgendBoekjaar gives no year, the date
    // is taken without that test.
    const fs::path bron = bestandVan(oudeAdministratie_);
    // The opening balance belongs to the booking year after the other administration's.
    if (const auto jaar = VolgendBoekjaar(bron); jaar && (*datum < jaar->van || *datum > jaar->tot)) {
        omgeving_.Mededeling("De beginbalansdatum moet in het nieuwe boekjaar liggen, van "
                + DagEerst(jaar->van) + " tot en met " + DagEerst(jaar->tot) + ".",
            true);
        datumWist_ = true;
        return false;
    }
    BeginBalansUitkomst uitkomst {};
    auto& doel = omgeving_.DatabaseConnectie();
    if (!kopieer([&] {
            omgeving_.Mededeling(kMeldingRekenVariabel, false);
            uitkomst = VerwerkBeginBalansDatum(doel, bron, *datum);
        }))
        return false;
    omgeving_.AdministratieGewijzigd();
    // Ends the choice of a source: keys in the list no longer bring kVraagBron back, and the tests
    // against choosing the new administration as its own source no longer apply.
    nieuweAdministratie_.clear();
    if (uitkomst == BeginBalansUitkomst::GeenDagboek) {
        // Set directly and not through vraag, so the dialogue counts as finished while the red
        // message stays on the banner.
        vraag_ = kMeldingAllesOvergenomen;
        omgeving_.Mededeling(kMeldingGeenBeginBalansDagboek, true);
    } else {
        vraag(kMeldingAllesOvergenomen);
    }
    return false;
}

bool AdministratieKiezer::DatumEnter(const std::string& tekst)
{
    datumTekst_ = tekst;
    // Once the copying is finished, a second Enter in the date box closes the screen instead of
    // processing the date again.
    if (beginMet(vraag_, "Alle gegevens zijn overgenomen"))
        return true;
    return verwerkDatum(tekst);
}

bool AdministratieKiezer::DatumToets(int toets)
{
    const int code = vk::ZonderNumeriekBlok(toets);
    // Other keys leave datumWist_ standing, so moving through the box first does not stop the
    // first digit from replacing the date. Digits of the numeric keypad count as well.
    if (code < '0' || code > '9' || !datumWist_)
        return false;
    datumWist_ = false;
    datumTekst_.clear();
    return true;
}

void AdministratieKiezer::ZetDatabaseMap(const fs::path& map)
{
    std::string pad = map.lexically_normal().string();
    // Stops at one character so that the root "/" does not become an empty path.
    while (pad.size() > 1 && pad.back() == '/')
        pad.pop_back();
    // The added slash also finds a path that ends in the folder itself. The 9 below is the length
    // of "/database": in "/srv/Database/DEMO" it is found at 4, and the first 13 characters give
    // "/srv/Database".
    const auto onder = tekst::LCase(pad + "/").find("/database/");
    if (onder != std::string::npos)
        pad = pad.substr(0, onder + 9);
    databaseDir_ = pad;
    omgeving_.BewaarDatabaseDir(pad);
    mapTekst_ = "De administratie staat in de map: " + pad;
    if (tekst::LCase(pad).find("database") != std::string::npos)
        omgeving_.VerwijderMededeling();
    label_.clear();
    bouwLijst();
}

std::optional<AdministratieKiezer::Afsluiting> AdministratieKiezer::Sluit()
{
    // Closed on a refusal that still stands (Esc has cleared the banner by now): DEMO is
    // opened instead, and the banner says so behind the reason.
    const std::string banner = omgeving_.Banner();
    if (banner == kErnstigeFouten || !weigering_.empty()) {
        // The stored reason goes before the banner, which may show something else by now. It is
        // cleared afterwards, so it works for one close.
        const std::string melding = (weigering_.empty() ? banner : weigering_) + kNuDemo;
        omgeving_.BewaarDatabaseNaam("DEMO");
        omgeving_.Mededeling(melding, true);
        weigering_.clear();
        return Afsluiting { "DEMO", false, melding };
    }
    // A copy, since teOpenen returns a reference to a member and depends on nieuwGemaakt_, which
    // is reset below.
    const std::string naam = teOpenen();
    if (naam.empty())
        return Afsluiting {};
    if (WeigertSluiten())
        return std::nullopt;
    nieuweAdministratie_.clear();
    omgeving_.VerwijderMededeling();
    omgeving_.BewaarDatabaseNaam(naam);
    // Filled before nieuwGemaakt_ is reset, otherwise the caller would not hear that the
    // administration is new.
    Afsluiting a { naam, nieuwGemaakt_ };
    if (nieuwGemaakt_)
        omgeving_.Mededeling(kVulBedrijfsgegevens, false);
    nieuwGemaakt_ = false;
    naam_ = naam;
    return a;
}

bool AdministratieKiezer::WeigertSluiten()
{
    // Refused once, the next close opens DEMO instead.
    if (omgeving_.Banner() == kErnstigeFouten || !weigering_.empty())
        return false;
    const std::string naam = teOpenen();
    if (naam.empty())
        return false;
    {
        const fs::path bestand = bestandVan(naam);
        // A connection of its own, read-only, so the check leaves the shared connection and
        // whatever is open on it alone.
        db::Connection c;
        bool compleet = false;
        std::string reden;
        try {
            c.open(bestand, db::Connection::Mode::ReadOnly);
            compleet = true;
            // All six tables must be there; one missing table is enough to refuse.
            for (const char* t : { "TABELF", "TABELE", "TABELD", "TABELC", "TABELB", "TABELA" })
                compleet = compleet && c.tableExists(t);
        } catch (const std::exception& e) {
            compleet = false;
            // A file that is there but cannot be read says why; a missing one has no tables.
            std::error_code ec;
            if (fs::is_regular_file(bestand, ec))
                reden = nietTeGebruiken(bestand, e);
        }
        if (!reden.empty()) {
            weiger(reden);
            return true;
        }
        if (!compleet) {
            // Leaves weigering_ empty: the next close recognises this refusal by the banner text
            // alone.
            omgeving_.Mededeling(kErnstigeFouten, true);
            return true;
        }
    }
    const std::string map
        = tekst::UCase(databaseDir_.filename().empty() ? databaseDir_.parent_path().filename().string()
                                                       : databaseDir_.filename().string());
    // Unlike the refusals above, this one does not lead to DEMO at the next close; it comes back
    // until another folder is set.
    if (map != "DATABASE") {
        omgeving_.Mededeling("Dit is geen database-directory. Selecteer een andere map.", false);
        return true;
    }
    return false;
}

} // namespace tkr::admin
