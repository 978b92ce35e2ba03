#pragma once
// The relation cards frmDebiteur, frmCrediteur and frmSubAdministratie: one screen in
// three kinds, each registered under its own name. The fields are the boxes Text1(0) to Text1(44) with their captions
// Label1; the masked fields are typed in the overlay MaskEdBox1, which lies over the
// field being typed; the VAT account is chosen in Combo1.
#include "bookkeeping/cards/RelatieKaart.h"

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

namespace tkr::kaarten {

class RelatieKaartScherm : public QWidget {
public:
    explicit RelatieKaartScherm(RelatieSoort soort, QWidget* parent = nullptr);
    ~RelatieKaartScherm() override;

    std::array<QLineEdit*, kAantalVelden> Text1 {};
    std::array<QLabel*, kAantalVelden> Label1 {};
    std::array<QPushButton*, 2> Command1 {};
    QComboBox* Combo1 = nullptr;
    ui::MaskEdit* MaskEdBox1 = nullptr;

    RelatieKaart& kaart() { return *kaart_; }
    int HuidigeVeldIndex() const { return huidigVeld_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    friend class Omgeving;
    void toonVelden();
    void vraagFocus(int doel);
    void zetFocus(int doel);
    void plaatsOverlay(int veld);
    // The highlight of a field's caption, and of its box unless only the caption is meant.
    void kleur(int veld, bool gemarkeerd, bool metVak = true);
    bool veldToets(int veld, QKeyEvent* event);
    bool overlayToets(QKeyEvent* event);
    bool comboToets(QKeyEvent* event);
    int veldVan(QObject* object) const;

    RelatieSoort soort_;
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatieKaart> kaart_;
    int huidigVeld_ = 0;
    bool geladen_ = false;
};

class frmDebiteur : public RelatieKaartScherm {
public:
    frmDebiteur()
        : RelatieKaartScherm(RelatieSoort::Debiteur)
    {
    }
};

class frmCrediteur : public RelatieKaartScherm {
public:
    frmCrediteur()
        : RelatieKaartScherm(RelatieSoort::Crediteur)
    {
    }
};

class frmSubAdministratie : public RelatieKaartScherm {
public:
    frmSubAdministratie()
        : RelatieKaartScherm(RelatieSoort::SubAdministratie)
    {
    }
};

void RegistreerKaartSchermen();

} // namespace tkr::kaarten
