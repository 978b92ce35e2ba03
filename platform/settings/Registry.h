#pragma once
// The per-user settings store of the program: values under the program's title (with the
// login name appended in the hosted mode), section "Instelling". Reading or saving a known
// value also sets its mirror below, with the default filled in.
#include <cstdint>
#include <string>

namespace tkr {

// Mirrors of the settings values.
extern std::string HuidigeDatabaseNaam; // DatabaseNaam, "DEMO" when empty
extern std::string HuidigeDatabaseDir; // DatabaseDir, program folder + "/Database" when empty
extern std::string DatabaseNaamF10; // DatabaseNaamF10, "DEMO" when empty
extern int64_t DatabaseX; // DatabaseX, 1 when no number
extern float SchermGrootte; // SchermGrootte, 9 when no number
extern float FontGrootte; // the six Font... values, 9 when no number
extern std::string StandaardRekening; // StandaardRekening, "J" when empty
extern std::string HuidigWachtwoord; // Wachtwoord: its salted hash, or empty
extern int64_t RelatieMenu; // RelatieMenu, 0 when empty
extern int64_t KolomIndex; // KolomIndex, 0 when no number: the planning overview's column
extern int64_t RegelNummer; // RegelNummer, 0 when empty: the planning overview's row
extern std::string ComputerNaam; // ComputerNaam
extern std::string BedrijfsNrZEPT; // BedrijfsNrZEPT

// The user name of the hosted-mode login; empty on a workstation.
extern std::string LoginNaam;

class Registry {
public:
    // The one store of the program, made on first use.
    static Registry& Instance();

    const std::string& AppName() const { return appName_; }
    void AppName(std::string v) { appName_ = std::move(v); }
    const std::string& section() const { return section_; }
    void section(std::string v) { section_ = std::move(v); }
    const std::string& Key() const { return key_; }
    void Key(std::string v) { key_ = std::move(v); }
    const std::string& setting() const { return setting_; }
    void setting(std::string v) { setting_ = std::move(v); }

    // Reads the value into setting() and applies its read rule (mirror and default).
    void RegGet(const std::string& strkey);
    // Stores the value and applies its save rule. A program password is stored as its
    // salted hash. Throws settings::SettingsError when the value cannot be stored.
    void RegSave(const std::string& strkey, const std::string& value);
    // Deletes the value.
    void RegDel(const std::string& key);

    Registry();

private:
    std::string storeName() const { return appName_ + LoginNaam; }
    void applyRule(bool reading);

    std::string appName_;
    std::string section_;
    std::string key_;
    std::string setting_;
};

} // namespace tkr
