#pragma once
// The relation cards frmDebiteur, frmCrediteur and frmSubAdministratie: one screen in
// three kinds, each registered under its own name, on the card base. The fields are the
// boxes Text1(0) to Text1(44) with their captions Label1; the masked fields are typed in
// the overlay MaskEdBox1, which lies over the field being typed; the VAT account is
// chosen in Combo1.
#include "bookkeeping/cards/RelatieKaart.h"
#include "shell/menu/Opening.h"
#include "shell/screens/KaartScherm.h"

#include <memory>

namespace tkr::kaarten {

// A card opens on what its list asks, handed through its door (schermnaam::DebiteurOp, ...).
class RelatieKaartScherm : public lijsten::KaartScherm {
public:
    RelatieKaartScherm(RelatieSoort soort, const menu::Opening& opening, const relaties::KaartVraag& vraag,
        QWidget* parent = nullptr);
    ~RelatieKaartScherm() override;

    RelatieKaart& kaart() { return *kaart_; }
    int HuidigeVeldIndex() const { return huidigVeld_; }

protected:
    void Laad() override;
    bool VeldKrijgtFocus(int veld) override;
    void VeldVerliestFocus(int veld) override;
    bool VeldToets(int veld, QKeyEvent& event) override;
    void VeldLosgelaten(int veld, int toets) override;
    void VeldKlik(int veld) override;
    void OverlayFocus(bool krijgt) override;
    bool OverlayToets(QKeyEvent& event) override;
    void OverlayLosgelaten(int toets) override;
    bool KeuzeFocus(bool krijgt, QEvent& event) override;
    bool KeuzeToets(QKeyEvent& event) override;
    void KnopToets(int knop, int toets) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    void laad(const relaties::KaartVraag& vraag);
    void plaatsOverlay(int veld);

    RelatieSoort soort_;
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatieKaart> kaart_;
    int huidigVeld_ = 0;
    // What the list that opened the card asked for, and how the card returns to it.
    relaties::KaartVraag vraag_;
};

class frmDebiteur : public RelatieKaartScherm {
public:
    frmDebiteur(const menu::Opening& opening, const relaties::KaartVraag& vraag)
        : RelatieKaartScherm(RelatieSoort::Debiteur, opening, vraag)
    {
    }
};

class frmCrediteur : public RelatieKaartScherm {
public:
    frmCrediteur(const menu::Opening& opening, const relaties::KaartVraag& vraag)
        : RelatieKaartScherm(RelatieSoort::Crediteur, opening, vraag)
    {
    }
};

class frmSubAdministratie : public RelatieKaartScherm {
public:
    frmSubAdministratie(const menu::Opening& opening, const relaties::KaartVraag& vraag)
        : RelatieKaartScherm(RelatieSoort::SubAdministratie, opening, vraag)
    {
    }
};

void RegistreerKaartSchermen();

} // namespace tkr::kaarten
