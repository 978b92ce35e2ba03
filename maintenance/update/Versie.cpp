/*
 * Decides from the text of a version file whether an update exists, and keeps the dates of that
 * check in the INI file. LeesVersieBestand cuts the text into numbers, Vergelijk weighs them
 * against the running version, and VersieControle::Verwerk ties both to the product's texts and
 * the stored dates. Its found flags stay set between calls, so an earlier find still counts when a
 * later answer shows no update.
 */
#include "maintenance/update/Versie.h"

#include "common/routines/Datum.h"
#include "platform/ini/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tkr::onderhoud {
namespace {

// Compares lower-case copies of both texts. The unsigned char parameter matters: tolower is
// undefined for the negative values that bytes above 127 can have as plain char.
bool Bevat(const std::string& tekst, const std::string& deel)
{
    auto klein = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    return klein(tekst).find(klein(deel)) != std::string::npos;
}

// substr throws when it starts past the end, so a version file that is too short gives empty parts
// here instead of an exception.
std::string Deel(const std::string& s, size_t vanaf, size_t n)
{
    return vanaf < s.size() ? s.substr(vanaf, n) : std::string();
}

} // namespace

// On false `product` is left untouched, so the result must be tested before it is used.
bool ProductVanTitel(const std::string& titel, Product& product)
{
    if (Bevat(titel, "Telkaro")) {
        product = Product::Boekhouding;
        return true;
    }
    if (Bevat(titel, "Zeptaris")) {
        product = Product::Service;
        return true;
    }
    return false;
}

ProductWaarden WaardenVan(Product product, const std::string& programmaMap, const std::string& server)
{
    // The paths and texts below derive from `naam`; `kort` serves the version address alone, which
    // for Boekhouding ends in "/BHVersieTKR.txt".
    const std::string naam = product == Product::Boekhouding ? "TKR2010" : "ZEPT2010";
    const std::string kort = product == Product::Boekhouding ? "TKR" : "ZEPT";
    ProductWaarden w;
    w.schermTitel = naam + " Versie Checker";
    w.programmaBestand = programmaMap + "/" + naam;
    w.downloadDoel = programmaMap + "/tmp/" + naam;
    w.backupBestand = programmaMap + "/" + naam + ".backup";
    w.downloadUrl = server + "/" + naam;
    w.versieUrl = server + "/BHVersie" + kort + ".txt";
    w.gebruiktTekst = "U gebruikt " + naam + " met Versienummer: ";
    w.gevondenTekst = naam + " met Versienummer ";
    w.helpTekst = "Hier kunt u checken of er een update van " + naam
        + " op de website aanwezig is. U kunt hier die update ook downloaden.";
    return w;
}

double LeesGetal(const std::string& tekst)
{
    // Blanks are dropped throughout, not just in front: "1 2" reads as 12.
    std::string s;
    for (char c : tekst)
        if (c != ' ' && c != '\t')
            s += c;
    size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
    }
    // Cutting the text here keeps strtod from reading signs or exponents: "1e5" gives 1 and "-3"
    // gives 0.
    s.resize(i);
    if (s.empty() || s == ".")
        return 0;
    return std::strtod(s.c_str(), nullptr);
}

VersieBestand LeesVersieBestand(const std::string& inhoud)
{
    VersieBestand v;
    // Positions are fixed and the separators are not looked at: "7.2.15" gives 7, 2 and 15. Major
    // and minor therefore have one digit each.
    const std::string m = Deel(inhoud, 0, 1), n = Deel(inhoud, 2, 1), r = Deel(inhoud, 4, 2);
    v.major = LeesGetal(m);
    v.minor = LeesGetal(n);
    v.revisie = LeesGetal(r);
    v.tekst = m + "." + n + "." + r;
    return v;
}

// The order of the tests decides. Against 7.5.10, version 8.6.00 gives Minor because that test
// comes first, while 8.0.00 has no higher minor and reaches the Major test.
UpdateSoort Vergelijk(const VersieBestand& g, const Versie& lopend)
{
    if (g.major == lopend.major && g.minor == lopend.minor && g.revisie > lopend.revisie)
        return UpdateSoort::Revisie;
    if (g.major >= lopend.major && g.minor > lopend.minor)
        return UpdateSoort::Minor;
    if (g.major > lopend.major)
        return UpdateSoort::Major;
    return UpdateSoort::Geen;
}

namespace {

std::string Lees(const std::string& pad, const char* sleutel, const std::string& standaard)
{
    CIniFile ini;
    ini.Path(pad);
    ini.section("Dates");
    ini.Key(sleutel);
    ini.Default(standaard);
    return ini.Value();
}

void Schrijf(const std::string& pad, const char* sectie, const char* sleutel, const char* standaard,
    const std::string& waarde)
{
    CIniFile ini;
    ini.Path(pad);
    ini.section(sectie);
    ini.Key(sleutel);
    ini.Default(standaard);
    ini.Value(waarde);
}

} // namespace

std::string HaalwerkIni::LastChecked(const std::string& vandaag) const
{
    return Lees(pad_, "LastChecked", vandaag);
}

std::string HaalwerkIni::LastUpdated(const std::string& vandaag) const
{
    // The update date lives under the key "Minor", which SaveLastUpdated writes; the two must keep
    // the same key.
    return Lees(pad_, "Minor", vandaag);
}

void HaalwerkIni::SaveLastChecked(const std::string& datum) const
{
    Schrijf(pad_, "Dates", "LastChecked", "0", datum);
}

void HaalwerkIni::SaveLastUpdated(const std::string& datum) const
{
    Schrijf(pad_, "Dates", "Minor", "0", datum);
}

void HaalwerkIni::SaveFirstLoad() const
{
    Schrijf(pad_, "StartSettings", "FirstLoad", "True", "False");
}

Bevinding VersieControle::Verwerk(const std::string& inhoud, const Versie& lopend, const ProductWaarden& w,
    const HaalwerkIni& ini, const std::string& vandaag)
{
    const VersieBestand v = LeesVersieBestand(inhoud);
    Bevinding b;
    b.soort = Vergelijk(v, lopend);
    b.gevonden = w.gevondenTekst + v.tekst;
    switch (b.soort) {
    case UpdateSoort::Revisie:
        // Returning here skips SaveLastChecked below, as it does for Minor.
        revisieGevonden = true;
        return b;
    case UpdateSoort::Minor:
        minorGevonden = true;
        return b;
    case UpdateSoort::Major:
        majorGevonden = true;
        break;
    case UpdateSoort::Geen:
        break;
    }
    // The flags count, not just this answer: after a minor find, a later Geen still leaves this
    // false.
    b.geenUpdateTekst = !majorGevonden && !minorGevonden && !revisieGevonden;
    ini.SaveLastChecked(vandaag);
    return b;
}

void VersieControle::BijAfsluiten(const HaalwerkIni& ini, const std::string& vandaag) const
{
    // Tests the kept flag, so a minor find from an earlier opening of the screen in this run also
    // stores the date.
    if (minorGevonden)
        ini.SaveLastChecked(vandaag);
}

std::string VandaagTekst()
{
    return DagEerst(Vandaag());
}

} // namespace tkr::onderhoud
