#pragma once
// The customer card of service planning: one customer in 27 rows (caption Label1, box
// Text1), entered, changed or deleted after the mode the menu opened it with. The
// customer number, the bank and giro numbers and the VAT number are typed in the masked
// editor MaskEdBox1, which lies over the row being typed; the invoicing code is chosen
// in Combo1 over row 9.
#include "service/customers/KlantKaart.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::ui {
class MaskEdit;
}

namespace tkr::service {

class frmKlantIVW : public QWidget {
public:
    explicit frmKlantIVW(QWidget* parent = nullptr);
    ~frmKlantIVW() override;

    std::array<QLineEdit*, kKaartRijen> Text1 {};
    std::array<QLabel*, kKaartRijen> Label1 {};
    std::array<QPushButton*, 2> Command1 {};
    QComboBox* Combo1 = nullptr;
    ui::MaskEdit* MaskEdBox1 = nullptr;

    KlantKaart& kaart() { return *kaart_; }
    // The maximum lengths of the 27 boxes.
    void Text1MaxLength();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    void toonRijen();
    void vraagFocus(int doel);
    void zetFocus(int doel);
    void plaatsEditor(int rij);
    void kleur(int rij, bool gemarkeerd);
    // The invoicing codes for row 9's text; false when there are none.
    bool vulFactuurLijst();
    void openFactuurLijst();
    bool rijToets(int rij, QKeyEvent* event);
    bool editorToets(QKeyEvent* event);
    bool lijstToets(QKeyEvent* event);
    void knopToets(int index, QKeyEvent* event);
    int rijVan(const QObject* object) const;

    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<KlantKaart> kaart_;
    bool geladen_ = false;
    bool lijstKlikIsEnter_ = false;
};

// Registers the customer card with the menu table.
void RegistreerKlantKaart();

} // namespace tkr::service
