#pragma once
// What code without a screen needs of the main window: the banner in status panel 3,
// the texts of the status panels, the product switch, and the screens it may open.
// The main window installs itself at start; without one (tests, tools) a plain stand-in
// keeps the texts so they can be read back.
#include "platform/core/Product.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QProgressBar;

namespace tkr {

// Banner colours (red in the lowest byte).
inline constexpr long Groen = 65280;
inline constexpr long Rood = 255;
inline constexpr long Zwart = 0;
inline constexpr long Wit = 16777215;

class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // The banner: text on a background colour, with a text colour; beep when intbeep is 1.
    virtual void Mededeling(
        const std::string& lcltekst, long lclachtergrondkleur, long lclvoorgrondkleur, int intbeep)
        = 0;
    // Puts the resting text of the running product back into panel 3.
    virtual void VerwijderMededeling() = 0;
    // The program that runs, as its home screen set it.
    virtual Product HuidigProduct() const = 0;
    // Text of status panel 1..3; setting it writes the text without painting a banner.
    virtual std::string PanelText(int index) const = 0;
    virtual void SetPanelText(int index, const std::string& text) = 0;
    // Shows the administration chooser (modeless).
    virtual void ToonAdministratieKiezer() = 0;
    // Shows the bookkeeping home screen again.
    virtual void ToonBoekhouding() = 0;
    // Shows the screen registered under that name (schermnamen), when it is there.
    virtual void OpenScherm(const std::string& naam) = 0;
    // The same for a screen that opens on what the caller found: `toon` shows it through
    // its door (menu::ToonScherm with the door and the value), when the screen is there.
    virtual void OpenSchermMet(const std::string& naam, const std::function<void()>& /*toon*/)
    {
        OpenScherm(naam);
    }
    // Lets pending window messages run once.
    virtual void DoEvents() = 0;
    // Puts a progress bar of a long run over status panel 3: the status bar becomes its
    // parent, at panel 3's left, 50 twips from the top, 30 twips narrower than the panel
    // and 65 twips lower than the status bar. It stays there; showing and hiding it is
    // the caller's.
    virtual void ZetVoortgangOpPanel3(QProgressBar& balk) = 0;
    // The progress bar of long runs, which the home screen brings along; the runs show it
    // over panel 3. nullptr while no home screen has given one.
    virtual void ZetVoortgangsbalk(QProgressBar* balk) = 0;
    virtual QProgressBar* Voortgangsbalk() const = 0;
    // A long run that holds the program (the layout upgrade): the progress bar over
    // panel 3 at `promille` thousandths, and the window with its banner, painted now
    // without running any other event. The first call shows the bar; VerbergVoortgang
    // takes it away.
    virtual void ToonVoortgang(int promille) = 0;
    virtual void VerbergVoortgang() = 0;
};

// The stand-in used while no main window is installed: it keeps what it is told.
class HeadlessMainWindow : public MainWindowPort {
public:
    void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, int beep) override;
    void VerwijderMededeling() override;
    Product HuidigProduct() const override { return product; }
    std::string PanelText(int index) const override;
    void SetPanelText(int index, const std::string& text) override;
    void ToonAdministratieKiezer() override { ++kiezerGetoond; }
    void ToonBoekhouding() override { ++boekhoudingGetoond; }
    void OpenScherm(const std::string& naam) override { geopend.push_back(naam); }
    void DoEvents() override { }
    void ZetVoortgangOpPanel3(QProgressBar& balk) override { voortgang = &balk; }
    void ZetVoortgangsbalk(QProgressBar* balk) override { voortgangsbalk = balk; }
    QProgressBar* Voortgangsbalk() const override { return voortgangsbalk; }
    void ToonVoortgang(int promille) override { voortgangen.push_back({ promille, panels[2] }); }
    void VerbergVoortgang() override { voortgangen.push_back({ -1, panels[2] }); }

    Product product = Product::Geen;
    std::array<std::string, 3> panels;
    long achtergrond = 0;
    long voorgrond = 0;
    int beeps = 0;
    int kiezerGetoond = 0;
    int boekhoudingGetoond = 0;
    std::vector<std::string> geopend; // the screens asked for, in order
    QProgressBar* voortgang = nullptr; // the bar last put over panel 3
    QProgressBar* voortgangsbalk = nullptr;
    // Each ToonVoortgang (its thousandths) and VerbergVoortgang (-1), with the banner
    // that stood at that moment.
    struct Voortgangsstand {
        int promille;
        std::string banner;
    };
    std::vector<Voortgangsstand> voortgangen;
};

// The resting text of the running product, as VerwijderMededeling puts it back; nothing
// when panel 3 already shows it (or no product runs). panel2 is empty when panel 2 stays.
struct Rusttekst {
    std::string panel3;
    std::string panel2;
};
std::optional<Rusttekst> BepaalRusttekst(Product product, const std::string& panel3);

// The main window in use (the headless stand-in until one is installed).
MainWindowPort& Hoofdvenster();
// Installs a main window; nullptr goes back to the stand-in.
void InstalleerHoofdvenster(MainWindowPort* window);
// The stand-in itself (tests read what it was told).
HeadlessMainWindow& HeadlessHoofdvenster();

} // namespace tkr
