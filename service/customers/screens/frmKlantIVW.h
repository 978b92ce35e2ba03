#pragma once
// The customer card of service planning: one customer in 27 rows (caption Label1, box
// Text1), entered, changed or deleted after the mode the menu opened it with. The
// customer number, the bank and giro numbers and the VAT number are typed in the masked
// editor MaskEdBox1, which lies over the row being typed; the invoicing code is chosen
// in Combo1 over row 9.
#include "service/customers/KlantKaart.h"
#include "shell/menu/Opening.h"
#include "shell/screens/KaartScherm.h"

#include <memory>
#include <string>

namespace tkr::service {

class frmKlantIVW : public lijsten::KaartScherm {
public:
    explicit frmKlantIVW(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmKlantIVW() override;

    KlantKaart& kaart() { return *kaart_; }

protected:
    void Laad() override;
    bool ZetEigenFocus(int doel) override;
    bool VeldKrijgtFocus(int rij) override;
    void VeldVerliestFocus(int rij) override;
    bool VeldToets(int rij, QKeyEvent& event) override;
    void VeldLosgelaten(int rij, int toets) override;
    void VeldKlik(int rij) override;
    void OverlayFocus(bool krijgt) override;
    bool OverlayToets(QKeyEvent& event) override;
    void OverlayLosgelaten(int toets) override;
    bool KeuzeFocus(bool krijgt, QEvent& event) override;
    bool KeuzeToets(QKeyEvent& event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void KnopToets(int knop, int toets) override;

private:
    class Omgeving;
    // The command the card was opened with.
    std::string opdracht_;
    void plaatsEditor(int rij);
    // The invoicing codes for row 9's text; false when there are none.
    bool vulFactuurLijst();

    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<KlantKaart> kaart_;
    bool lijstKlikIsEnter_ = false;
};

// Registers the customer card with the menu table.
void RegistreerKlantKaart();

} // namespace tkr::service
