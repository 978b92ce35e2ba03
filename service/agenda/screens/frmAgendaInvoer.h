#pragma once
// The agenda entry: one new message about the current customer. The limit date is typed
// in the mask box MaskEdBox1 over its field, the staff member chosen in the list Combo1
// over the next; the message has a box of several lines of its own over field 7.
#include "service/agenda/AgendaInvoerKaart.h"
#include "shell/screens/KaartScherm.h"

#include <memory>

class QPlainTextEdit;

namespace tkr::service {

class frmAgendaInvoer : public lijsten::KaartScherm {
    Q_OBJECT
public:
    explicit frmAgendaInvoer(QWidget* parent = nullptr);
    ~frmAgendaInvoer() override;

    AgendaInvoerKaart& kaart() { return *kaart_; }
    QPlainTextEdit* Bericht = nullptr; // the message, over field 7

protected:
    void Laad() override;
    // What lies over the limit date and the staff member, as the logic says.
    void ToonOverige() override;
    bool ZetEigenFocus(int doel) override;
    bool VeldKrijgtFocus(int veld) override;
    void VeldVerliestFocus(int veld) override;
    bool VeldToets(int veld, QKeyEvent& event) override;
    void VeldLosgelaten(int veld, int toets) override;
    void OverlayFocus(bool krijgt) override;
    bool OverlayToets(QKeyEvent& event) override;
    void OverlayLosgelaten(int toets) override;
    bool KeuzeFocus(bool krijgt, QEvent& event) override;
    bool KeuzeToets(QKeyEvent& event) override;
    void KnopToets(int knop, int toets) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;

    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<AgendaInvoerKaart> kaart_;
    // The open list was closed by Enter (not by a click): its choice is the list's Enter.
    bool enterInLijst_ = false;
};

} // namespace tkr::service
