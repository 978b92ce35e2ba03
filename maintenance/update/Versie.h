#pragma once
// The version check of the update screen: the product's files and addresses, the
// version file on the maker's web server and its comparison with the running
// program, and the dates the screen keeps in "Haalwerk.ini".
#include "platform/core/Product.h"

#include <string>

namespace tkr::onderhoud {

// Which product runs, from the main window's caption ("Telkaro" first, then "Zeptaris",
// without regard to case); nothing when the caption names neither.
bool ProductVanTitel(const std::string& titel, Product& product);

// The values of one product. The program files lie in `programmaMap` (the folder of the
// running program file); the addresses start with the maker's web server.
struct ProductWaarden {
    std::string schermTitel;
    std::string programmaBestand; // the running program file
    std::string downloadDoel; // program folder + "/tmp/" + the file's name
    std::string backupBestand;
    std::string downloadUrl;
    std::string versieUrl;
    std::string gebruiktTekst; // "U gebruikt TKR2010 met Versienummer: "
    std::string gevondenTekst; // "TKR2010 met Versienummer "
    std::string helpTekst;
};
ProductWaarden WaardenVan(Product product, const std::string& programmaMap, const std::string& server);

// The running program's version, as its top line shows it.
struct Versie {
    int major = 0;
    int minor = 0;
    int revisie = 0;
};

enum class UpdateSoort { Geen, Revisie, Minor, Major };

// The version file "M.m.rr": characters 1, 3 and 5-6, each read as the leading decimal
// number of its characters (blanks skipped, none gives 0).
struct VersieBestand {
    double major = 0, minor = 0, revisie = 0;
    std::string tekst; // character 1 + "." + character 3 + "." + characters 5-6
};
VersieBestand LeesVersieBestand(const std::string& inhoud);

// Revision first (same major and minor, higher revision), then minor (major not lower,
// minor higher), then major (major higher).
UpdateSoort Vergelijk(const VersieBestand& gevonden, const Versie& lopend);

// The leading decimal number of a text, blanks skipped; 0 when there is none.
double LeesGetal(const std::string& tekst);

// "Haalwerk.ini" in the program folder, through the program's INI class.
class HaalwerkIni {
public:
    explicit HaalwerkIni(std::string pad)
        : pad_(std::move(pad))
    {
    }
    const std::string& Pad() const { return pad_; }
    // "Dates": "LastChecked" and "Minor", today's date when missing.
    std::string LastChecked(const std::string& vandaag) const;
    std::string LastUpdated(const std::string& vandaag) const;
    void SaveLastChecked(const std::string& datum) const;
    void SaveLastUpdated(const std::string& datum) const;
    // "StartSettings": "FirstLoad" = "False".
    void SaveFirstLoad() const;

private:
    std::string pad_;
};

// Today's date as the screen stores it.
std::string VandaagTekst();

// What one answer of the version file shows, and the dates it keeps. The found flags
// belong to the screen object: they outlive a closing of the screen within one run.
struct Bevinding {
    UpdateSoort soort = UpdateSoort::Geen;
    std::string gevonden; // found-version text + the version file's characters
    bool geenUpdateTekst = false; // "U heeft de laatste versie, er is geen update beschikbaar."
};

class VersieControle {
public:
    bool majorGevonden = false;
    bool minorGevonden = false;
    bool revisieGevonden = false;

    // Compares the version file's text with the running version. A major result and a
    // result without an update store today's date as the last check; a minor or
    // revision result does not (a minor one does so when the screen is closed).
    Bevinding Verwerk(const std::string& inhoud, const Versie& lopend, const ProductWaarden& w,
        const HaalwerkIni& ini, const std::string& vandaag);
    // "Afsluiten" while no download runs.
    void BijAfsluiten(const HaalwerkIni& ini, const std::string& vandaag) const;
};

} // namespace tkr::onderhoud
