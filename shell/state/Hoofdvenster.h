#pragma once
// What the shell's screens and routines need of the main window and of the settings
// store. The main window fills this in when it is made; a value left empty takes the
// behaviour described beside it.
#include <functional>
#include <string>

class QMainWindow;
class QMdiArea;
class QWidget;

namespace tkr::shell {

struct Hoofdvenster {
    QMainWindow* venster = nullptr;
    QMdiArea* werkvlak = nullptr;
    // The product switch: "frmBoekhouding", "frmServicePlanning" or empty.
    std::function<std::string()> schakelaar;
    // The home screen of the running product (default: the screen of that name).
    std::function<QWidget*()> hoofdscherm;
    // The banner in status panel 3 (text, background, text colour, beep) and its removal.
    std::function<void(const std::string&, int, int, bool)> mededeling;
    std::function<void()> verwijderMededeling;
    // A green banner shown for the given seconds (default: shown, waited for, removed).
    std::function<void(const std::string&, double)> tijdelijkeMededeling;
    // A message box with an OK button (text, title); default: none.
    std::function<void(const std::string&, const std::string&)> melding;
    // The home screen's check that the administration is usable (default: usable).
    std::function<bool()> databaseIsGoed;
    // Opens and closes the administration (defaults: nothing opened; DatabaseConnectie closed).
    std::function<void()> openDatabase;
    std::function<void()> sluitDatabase;
    // Creates an administration database at the path (the administration chooser's maker).
    std::function<bool(const std::string&)> maakDatabase;
    // The home screen's first-activation checks after a login.
    std::function<void()> startFormActivate;
    // The service home screen holds a customer (default: none).
    std::function<bool()> klantGekozen;
    // The group "Boekhouding" is enabled (default: yes; the service home screen disables it).
    std::function<bool()> boekhoudingMenuAan;
    // The help topic of the running product's help file.
    std::function<void(const std::string&)> toonHelp;
};

Hoofdvenster& HuidigHoofdvenster();

// The settings store: a value by name (empty when none) and its saving.
struct Instellingen {
    std::function<std::string(const std::string&)> lees;
    std::function<void(const std::string&, const std::string&)> bewaar;
};
Instellingen& HuidigeInstellingen();
std::string LeesInstelling(const std::string& naam);
void BewaarInstelling(const std::string& naam, const std::string& waarde);

// Shorthands for the main window's banner; they do nothing without a main window.
void Mededeling(const std::string& tekst, int achter, int voor, bool piep = false);
void VerwijderMededeling();

// Banner colours.
inline constexpr int kGroen = 65280;
inline constexpr int kRood = 255;
inline constexpr int kWit = 16777215;
inline constexpr int kZwart = 0;

} // namespace tkr::shell
