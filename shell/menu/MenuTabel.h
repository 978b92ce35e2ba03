#pragma once
// Every entry of the main window's menu tree and the relation entry points, with the
// command code each sets, the other values it hands on and the screen it opens.

#include <cstdint>
#include <span>
#include <string_view>

namespace tkr::menu {

enum class Soort : uint8_t {
    Groep, // a menu group; a group with an action of its own acts when clicked
    Item, // an entry inside a group
    Streep, // separator line
    Ingang, // public entry point of the main window, run by the side menu and home keys
};

// Which product's menu bar carries the entry; Popup groups are never on the bar.
enum class Product : uint8_t { Boekhouding, ServicePlanning, Popup, Geen };

// How the entry is designed: hidden and disabled entries cannot be chosen.
enum class Ontwerp : uint8_t { Zichtbaar, Verborgen, Uitgeschakeld, VerborgenUitgeschakeld };

// What runs before the entry's own steps.
enum class Voorloop : uint8_t {
    ControleEnReset, // leave check, then the screen reset
    Reset, // only the screen reset
    Geen, // neither
    KiesAdministratie, // the administration choice's own steps
};

// Value that an entry leaves unchanged.
inline constexpr int16_t kOngewijzigd = 1;

// Other values an entry hands the screen it opens besides the command code (in its
// menu::Opening, when the screen is made).
struct Ook {
    int16_t allePostenVanuitPreview = kOngewijzigd; // -1: the screen is opened to print its list alone
    bool vorigeMenuknop = false; // the screen returns its opener to the entry's code
    const char* overzichtSoort = nullptr;
    const char* rapportSoort = nullptr;
};

// Extra steps of a few entries.
enum Vlag : uint8_t {
    EerstOntladen = 1, // unload the target screen when loaded, then show it afresh
    FoutenGenegeerd = 2, // errors after the leave check are ignored
    FocusHoofdvenster = 4, // the main window takes the focus after the screen is shown
    AlsKlantGekozen = 8, // show only when the service home screen holds a customer
    BannerRekeningKiezen = 16, // green banner asking for an account after the screen
    BerichtenEerst = 32, // let pending window messages run before the code is set
};

struct MenuIngang {
    const char* naam; // menu object name
    const char* groep; // parent group's name; empty for a top-level group or entry point
    const char* tekst; // caption, with "&" before the accelerator letter
    Soort soort;
    Product product;
    Ontwerp ontwerp;
    Voorloop voorloop;
    const char* code; // command code set; nullptr: the code is not set
    const char* scherm; // screen shown; nullptr: none
    const char* actie; // action run instead of (or besides) a screen; nullptr: none
    const char* argument; // the action's argument (help topic)
    Ook ook = {};
    uint8_t vlaggen = 0;
};

// The whole table, in menu order.
std::span<const MenuIngang> MenuIngangen();
// The entry of that name, or nullptr.
const MenuIngang* ZoekIngang(std::string_view naam);

// Actions that entries name (registered by the subsystem that carries them).
inline constexpr const char* kActieAfsluiten = "Afsluiten";
inline constexpr const char* kActieHelp = "Help";
inline constexpr const char* kActieKlantenkaart = "AfdrukkenKlantenkaart";
inline constexpr const char* kActieNAWKlembord = "NAWNaarKlembord";
inline constexpr const char* kActieDatabaseAanpassen = "DatabaseAanpassen";
inline constexpr const char* kActiePrintAllePosten = "PrintAlleRelatiesPosten";
inline constexpr const char* kActieKlantInvoerLeeg = "MaakSchermLeeg";
inline constexpr const char* kActieSMSTest = "SMSTest";

} // namespace tkr::menu
