#pragma once
// The header, body and footer text lines of invoices and reminders: one group of fifteen
// lines (text and left/right mark) edited in place, stored with "&Wijzigen".
#include "schermnamen/Facturering.h"
#include "shell/screens/LijstScherm.h"

#include <string>
#include <utility>
#include <vector>

namespace tkr::facturen {

// It opens on the group of lines (the invoice's Kopregels, the reminders' Hoofdregels, ...)
// that its opener hands it through its door, schermnaam::KHVRegelsVoor. Lines changed and
// not yet stored are its typed input: another group's editor asks before it takes its place.
class frmKHVRegelsNew : public lijsten::LijstScherm, public menu::HeeftOngeslagenInvoer {
    Q_OBJECT
public:
    frmKHVRegelsNew(const menu::Opening& opening, schermnaam::TekstRegelGroep groep, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::string HelpSleutel() const override;
    bool NietOpgeslagen() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SluitZelf();
    void Bewaar();
    std::vector<std::pair<std::string, std::string>> regels() const;
    int eerste_ = 1;
    int laatste_ = 15;
    std::string groep_; // the caption of the group of lines it edits, as its opener handed it
    std::vector<std::pair<std::string, std::string>> opgeslagen_; // the lines as read or stored
};

} // namespace tkr::facturen
