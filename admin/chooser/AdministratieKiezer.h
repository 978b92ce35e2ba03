#pragma once
// The administration chooser without its window: the list of the administrations of
// the folder, typing and choosing a name, making a new administration and the
// take-over dialogue, whose step is the question shown in the banner. The screen
// passes its keys and button presses here and shows what this leaves in its state.
#include "admin/upgrade/DatabaseAanpassen.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::admin {

// One row of the list: name, booking year, company, street, postcode, place, row number.
struct AdministratieRij {
    std::string naam;
    std::array<std::string, 5> gegevens;
    std::string id;
};

// The summary file beside an administration's database: five values, one per line.
// A file of one line holds them separated by commas (the older form).
std::optional<std::array<std::string, 5>> LeesOverzicht(const std::filesystem::path& bestand);
void SchrijfOverzicht(const std::filesystem::path& bestand, const std::array<std::string, 5>& gegevens);

// The administrations of `databaseDir` whose names begin with `zoekTekst` (any
// case), from their summary files, or from their settings row, after which the
// summary file is written. A folder whose database cannot be read is listed with
// empty details and gets no summary file. Only a folder named "Database" (any case)
// holds administrations; the service product's folders are left out.
std::vector<AdministratieRij> VulAdministratieLijst(
    const std::filesystem::path& databaseDir, std::string_view zoekTekst);

// Opens a folder of administrations to the owner's group (the hosted mode's users):
// owner and group may read, write and enter it, others nothing. 0 when that worked.
int SetUsersPermission(const std::filesystem::path& map);

// A name that can be an administration's folder: letters and digits, ".", "-", "_".
bool IsGeldigeAdministratieNaam(std::string_view naam);

// What the chooser needs of the program around it.
class KiezerOmgeving {
public:
    virtual ~KiezerOmgeving() = default;
    // The main window's banner.
    virtual void Mededeling(const std::string& tekst, bool rood) = 0;
    virtual void VerwijderMededeling() = 0;
    virtual std::string Banner() const = 0;
    // The settings values DatabaseNaam and DatabaseDir.
    virtual void BewaarDatabaseNaam(const std::string& naam) = 0;
    virtual void BewaarDatabaseDir(const std::string&) { }
    // The one connection to the open administration, and its opening and closing.
    virtual db::Connection& DatabaseConnectie() = 0;
    virtual void OpenDatabase(const std::filesystem::path& bestand) { DatabaseConnectie().open(bestand); }
    virtual void SluitDatabase() { DatabaseConnectie().close(); }
    // Why the last OpenDatabase left the connection closed (its lock held by another
    // program or unusable, the file damaged), naming the file; empty when it opened.
    virtual std::string WaaromNietGeopend() const { return {}; }
    // The main window refuses input while a copy step or an upgrade runs.
    virtual void Bezig(bool bezig) = 0;
    virtual Money DagboekSaldo() const { return Money(); }
    // Another administration is open now, or its settings changed: the home screen's
    // company lines show it.
    virtual void AdministratieGewijzigd() { }
};

class AdministratieKiezer {
public:
    AdministratieKiezer(KiezerOmgeving& omgeving, std::filesystem::path databaseDir, std::string huidigeNaam);

    // The screen's load and activation: the list, the prompt, "Kiezen" when the
    // current administration has no database.
    void Laad();
    void Activeer();
    // A key in the list (a code of platform/ui/VirtualKeys.h). True when the screen is to close.
    bool ToetsInLijst(int toets);
    // The buttons "Herstellen"/"Kiezen" and "Afsluiten". True when the screen is to close.
    bool DrukKiezen();
    bool DrukAfsluiten();
    // The date box of the opening balance: its text, then Enter. True when the screen is to close.
    bool DatumEnter(const std::string& tekst);
    // A key in the date box, before the box takes it: true when the box is to be emptied
    // first (the first digit typed replaces the proposed date).
    bool DatumToets(int toets);
    // The text of the date box, which "Kiezen" and "Afsluiten" on the date question read.
    void ZetDatumTekst(const std::string& tekst) { datumTekst_ = tekst; }
    // Enter in the folder list: the folder becomes the administrations folder (a path
    // below a folder named Database is cut back to that folder), is stored, and the
    // list is rebuilt.
    void ZetDatabaseMap(const std::filesystem::path& map);
    const std::filesystem::path& databaseDir() const { return databaseDir_; }
    const std::string& mapTekst() const { return mapTekst_; } // Label2
    // The screen closes: the administration to open afterwards, and whether it was
    // made just now (its settings are then to be filled in). Nothing when the close
    // is refused.
    struct Afsluiting {
        std::string naam;
        bool nieuw = false;
        // Said in red once the home screen stands again: why DEMO was opened instead.
        std::string melding;
    };
    std::optional<Afsluiting> Sluit();
    // Whether the close would be refused now (the administration to open is damaged, or
    // the folder is no database folder), with the banner that says why; nothing else
    // changes. Once the administration chosen was refused with a reason, the close opens
    // DEMO instead and the banner says so behind the reason, until another is chosen.
    bool WeigertSluiten();

    const std::vector<AdministratieRij>& rijen() const { return rijen_; }
    size_t huidigeRij() const { return rij_; }
    void kiesRij(size_t rij) { rij_ = rij < rijen_.size() ? rij : rij_; }
    const std::string& zoekTekst() const { return label_; } // Label1(1)
    const std::string& knopTekst() const { return knop_; } // caption of Command1(2)
    bool datumZichtbaar() const { return datumZichtbaar_; }
    // Where the keys go now: the list, the button "Kiezen" (a question of the take-over
    // dialogue that Kiezen and Afsluiten answer), "Afsluiten" (the dialogue is done) or
    // the date box.
    enum class Focus { Lijst, Kiezen, Afsluiten, Datum };
    Focus focus() const;
    const std::string& voorgesteldeDatum() const { return datumTekst_; }
    const std::string& huidigeNaam() const { return naam_; }
    bool nieuweAdministratieGemaakt() const { return nieuwGemaakt_; }

    static constexpr const char* kVraagOvernemen
        = "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?";
    static constexpr const char* kVraagBron
        = "Uit welke administratie wilt u gegevens overnemen (kies een administratie en druk op Enter)?";
    static constexpr const char* kAfgebroken
        = "U heeft het copieren afgebroken. De nieuwe administratie is nu leeg.";
    static constexpr const char* kGeenBron
        = "U heeft geen administratie gekozen waaruit u wilde copieren. De nieuwe administratie is nu leeg.";
    static constexpr const char* kVulBedrijfsgegevens
        = "Vul nu alvast de bedrijfsgegevens van deze administratie in .";
    static constexpr const char* kVraagDatum
        = "Voer nu eerst de beginbalansdatum in in het datumveld hieronder (bv '28-03-2008'";
    static constexpr const char* kErnstigeFouten
        = "Er komen ernstige fouten voor in de administratie. Neem meteen contact op met Morvane.";
    // Said after a refusal, when the close opens DEMO instead.
    static constexpr const char* kNuDemo = " Telkaro 2010 gaat nu met DEMO werken.";

private:
    std::filesystem::path bestandVan(const std::string& naam) const;
    // The administration the close opens: the one made just now, else the one chosen.
    const std::string& teOpenen() const { return nieuwGemaakt_ ? naamVak_ : naam_; }
    std::string rijNaam() const;
    void bouwLijst();
    void kiesAdministratie();
    void herstellen();
    bool maakAdministratie();
    bool antwoord(bool ja);
    // Runs one copy step with the window busy; a failure is reported in red and
    // leaves the dialogue at its question.
    template <typename F> bool kopieer(F&& stap);
    void vraag(const std::string& tekst);
    // The chosen administration cannot be used: the banner says why in red.
    void weiger(const std::string& reden);
    bool verwerkDatum(const std::string& tekst);

    KiezerOmgeving& omgeving_;
    std::filesystem::path databaseDir_;
    std::string naam_; // HuidigeDatabaseNaam
    std::vector<AdministratieRij> rijen_;
    size_t rij_ = 0;
    std::string label_;
    std::string knop_ = "Herstellen";
    std::string bewaardeMelding_;
    std::string weigering_; // why the last administration chosen or closed on was refused
    std::string vraag_; // the question of the dialogue that stands
    std::string nieuweAdministratie_; // NieuweAdministratieNaam
    std::string oudeAdministratie_; // OudeAdministratieNaam
    std::string naamVak_; // Combo1: the administration made
    bool nieuwGemaakt_ = false; // NieuweAdministratieGemaakt
    bool kopieerModus_ = false;
    bool datumZichtbaar_ = false;
    std::string datumTekst_;
    std::string mapTekst_;
    bool eersteToetsWist_ = false; // the next letter starts a new search text
    bool datumWist_ = false; // the next digit in the date box replaces its date
};

// The chooser in the running program: the main window's banner, the settings store,
// the common module's connection and the journal balance of the open screens.
class ProgrammaKiezerOmgeving : public KiezerOmgeving {
public:
    void Mededeling(const std::string& tekst, bool rood) override;
    void VerwijderMededeling() override;
    std::string Banner() const override;
    void BewaarDatabaseNaam(const std::string& naam) override;
    void BewaarDatabaseDir(const std::string& map) override;
    db::Connection& DatabaseConnectie() override;
    void OpenDatabase(const std::filesystem::path& bestand) override;
    void SluitDatabase() override;
    std::string WaaromNietGeopend() const override;
    void Bezig(bool bezig) override;
    Money DagboekSaldo() const override;
    void AdministratieGewijzigd() override;
    // The screen that refuses input while the work runs (the main window).
    std::function<void(bool)> bezigMelder;
    // The difference of the journal an open screen books on (none: zero).
    std::function<Money()> dagboekSaldo;
};

// Another administration is open, or the open one was replaced: the shared settings
// values and the booking year are read from it again and the screens that show it are told
// (Wijziging::Administratie). Nothing when its settings cannot be read.
void MeldAndereAdministratie();

// The upgrade of the open administration, as the main window's hidden menu entry
// "Aanpassen" runs it for its callers (PasAanMetVoortgang on its file). `dagboekSaldo`
// is the difference of the journal an open screen books on, which must be 0.00. An
// administration found damaged is repaired instead (module1ext::HerstelAlsBeschadigd).
AanpasResultaat PasHuidigeDatabaseAan(const Money& dagboekSaldo);

} // namespace tkr::admin
