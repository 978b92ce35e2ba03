/*
 * Keeps the settings mirrors and the store that fills them. RegGet and RegSave put the key and
 * value in key_ and setting_ and then call applyRule, which converts the text or fills in a
 * default and sets the matching global. A key without a rule goes through the store only. RegDel
 * leaves both setting_ and the mirrors as they were, so a deleted value stays visible there until
 * its key is read or saved again.
 */
#include "platform/settings/Registry.h"

#include "platform/app/App.h"
#include "platform/locale/Locale.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/PasswordHash.h"

#include <cmath>
#include <optional>

namespace tkr {

// These start empty or 0; the defaults arrive only when the key is first read or saved.
std::string HuidigeDatabaseNaam;
std::string HuidigeDatabaseDir;
std::string DatabaseNaamF10;
int64_t DatabaseX = 0;
float SchermGrootte = 0;
float FontGrootte = 0;
std::string StandaardRekening;
std::string HuidigWachtwoord;
int64_t RelatieMenu = 0;
int64_t KolomIndex = 0;
int64_t RegelNummer = 0;
std::string ComputerNaam;
std::string BedrijfsNrZEPT;
std::string LoginNaam;

namespace {

// A number as the user writes it: digits with the locale's decimal sign, an optional sign.
std::optional<double> number(const std::string& text)
{
    std::string t = text;
    while (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    // Only the first character of the locale's sign counts, and a comma is used when none is set.
    const char dec = locale::DecimaalTeken.empty() ? ',' : locale::DecimaalTeken[0];
    double value = 0;
    // 0 while reading whole digits, afterwards the weight of the next decimal: "12,5" builds 12,
    // sets this to 0.1 and adds 0.5. A second decimal sign finds it no longer 0 and makes the text
    // invalid, as does a thousands separator.
    double scale = 0;
    bool digits = false;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == dec && scale == 0) {
            scale = 0.1;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or decimal sign is not a number.
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

// The nearest whole number, halves to the even neighbour.
int64_t whole(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(v));
}

// Changes a to z only; accented letters stay as they are.
std::string upper(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

bool sameName(const std::string& a, const char* b)
{
    std::string bb = b;
    return a.size() == bb.size() && upper(a) == upper(bb);
}

} // namespace

Registry& Registry::Instance()
{
    static Registry instance;
    return instance;
}

Registry::Registry()
    : appName_(App::Title)
    , section_("Instelling")
{
}

// storeName() adds LoginNaam at every call, so the login name must be set before the first read,
// or the value comes from another store.
void Registry::RegGet(const std::string& strkey)
{
    key_ = strkey;
    setting_ = settings::GetSetting(storeName(), section_, strkey);
    // A password found in the clear (written before passwords were hashed) is replaced
    // by its hash at once.
    if (sameName(strkey, "Wachtwoord") && !setting_.empty() && !IsWachtwoordHash(setting_)) {
        setting_ = MaakWachtwoordHash(setting_);
        settings::SaveSetting(storeName(), section_, strkey, setting_);
    }
    applyRule(true);
}

void Registry::RegSave(const std::string& strkey, const std::string& value)
{
    key_ = strkey;
    setting_ = value;
    // A value that is already a hash is stored unchanged; hashing it again would make the real
    // password fail the check.
    if (sameName(strkey, "Wachtwoord") && !value.empty() && !IsWachtwoordHash(value))
        setting_ = MaakWachtwoordHash(value);
    settings::SaveSetting(storeName(), section_, strkey, setting_);
    applyRule(false);
}

void Registry::RegDel(const std::string& key)
{
    key_ = key;
    settings::DeleteSetting(storeName(), section_, key);
}

// Keys are compared here in their exact case. `reading` separates the few rules that differ
// between reading and saving.
void Registry::applyRule(bool reading)
{
    const std::string& k = key_;
    const std::string& s = setting_;
    auto orText = [&](const char* def) { return s.empty() ? std::string(def) : s; };

    if (k == "DatabaseNaam") {
        HuidigeDatabaseNaam = orText("DEMO");
    } else if (k == "DatabaseDir") {
        HuidigeDatabaseDir = s.empty() ? App::Path() + "/Database" : s;
    } else if (k == "DatabaseNaamF10") {
        DatabaseNaamF10 = orText("DEMO");
    } else if (k == "DatabaseX") {
        // llround takes halves away from zero, so 2.5 becomes 3 here, while the menu, column and
        // row values round through whole().
        DatabaseX = static_cast<int64_t>(std::llround(number(s).value_or(1)));
    } else if (k == "SchermGrootte") {
        SchermGrootte = static_cast<float>(number(s).value_or(9));
    } else if (k == "FontFactuur" || k == "FontRelaties" || k == "FontAanmaningen" || k == "FontPeriodieken"
        || k == "FontReken" || k == "FontSaldi") {
        // Six keys share this one mirror, so it holds the size of whichever was read or saved
        // last.
        FontGrootte = static_cast<float>(number(s).value_or(9));
    } else if (k == "StandaardRekening") {
        StandaardRekening = orText("J");
    } else if (k == "Wachtwoord") {
        HuidigWachtwoord = s;
    } else if (k == "RelatieMenu") {
        // Only numbers are ever written here; anything else reads as 0.
        RelatieMenu = whole(number(s).value_or(0));
    } else if (k == "FormLeft" || k == "FormTop" || k == "FormHeight" || k == "FormWidth") {
        // Reading a window position or size gives "0" whatever was stored; saving leaves the text
        // alone.
        if (reading)
            setting_.assign(1, '0');
    } else if (k == "KolomIndex") {
        KolomIndex = whole(number(s).value_or(0));
    } else if (k == "RegelNummer") {
        RegelNummer = whole(number(s).value_or(0));
    } else if (k == "ComputerNaam") {
        // An empty value falls back on the machine's own name. Reading puts the mirror in
        // capitals, while setting_ keeps the text as stored.
        if (s.empty())
            ComputerNaam = App::ComputerName();
        else
            ComputerNaam = reading ? upper(s) : s;
    } else if (k == "BedrijfsNrZEPT") {
        BedrijfsNrZEPT = s;
    }
}

} // namespace tkr
