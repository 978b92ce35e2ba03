#pragma once
// The phone book: every entry by name, and the button that calls the chosen entry on the
// modem of the service home screen (or hangs up the call that is up, wherever it began).
// Esc in the list closes the screen and leaves a call up.
#include "service/phonebook/TelefoonboekLijst.h"
#include "shell/screens/LijstScherm.h"

#include <memory>
#include <string>

namespace tkr::service {

struct Thuis;

class frmTelefoonboekNew : public lijsten::LijstScherm, private TelefoonboekOmgeving {
    Q_OBJECT
public:
    frmTelefoonboekNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent = nullptr);
    ~frmTelefoonboekNew() override;

    void Laad() override;
    void Command1_Click(int index) override { Command1_KeyDown(index, 13); }
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override { }
    bool VoorToets(int toets) override;

protected:
    bool sluitScherm() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // TelefoonboekOmgeving
    std::string GekozenNummer() const override;
    std::string BelKnop() const override;
    void ZetBelKnop(const std::string& tekst) override;
    void ZetAfsluitenAan(bool aan) override;

    // Beside the home screen, level with its top, once the program has placed the window.
    void PlaatsNaastThuis();

    std::unique_ptr<TelefoonboekLijst> logica_;
};

// Registers the phone book with the menu table.
void RegistreerTelefoonboekScherm();

} // namespace tkr::service
