#pragma once
// The agenda overview: every agenda message, newest first. A message chosen with the
// mouse, "Servicerapport" or "Serviceinvoer" is armed and its customer shown on the home
// screen, so that the service screens offer to remove it once the work is done; Enter
// shows the customer without arming the message. "Verwijder regel" deletes a message with
// two presses on the same row.
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/screens/LijstScherm.h"

#include <string>

namespace tkr::service {

class frmAgendaNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmAgendaNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent = nullptr);
    ~frmAgendaNew() override;

    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;
    void MSHFlexGrid1_GotFocus() override { }
    bool VoorToets(int toets) override;

protected:
    bool sluitScherm() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The message of the current row armed, its customer on the home screen at the first
    // machine; false when the overview lists no message.
    bool KiesHuidigBericht();
    void OpenServiceRapport();
    void OpenServiceInvoer();
    void VerwijderAgendaRegel();
    void Afsluiten();

    int aantal_ = 0; // messages listed
    bool gesloten_ = false;
    // The home screen under the overview.
    NaarThuis thuis_;
};

// Registers the agenda screens with the menu table.
void RegistreerAgendaSchermen();

} // namespace tkr::service
