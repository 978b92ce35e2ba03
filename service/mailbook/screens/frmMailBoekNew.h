#pragma once
// The mail book: the service reports (upper list) and route lists (middle list)
// waiting in "mail-map", and the mail addresses (lower list). Enter or a click marks a
// report or route list; "Relatie Mailen" opens the mail form to the address picked in
// the lower list with the marked files attached, "Verwijder" deletes the marked files.
#include "shell/screens/LijstScherm.h"

#include <array>
#include <memory>

namespace tkr::service {

class MailBoek;
class MailBoekSchermOmgeving;

class frmMailBoekNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmMailBoekNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmMailBoekNew() override;

    FlexGrid* MSHFlexGrid2 = nullptr;
    FlexGrid* MSHFlexGrid3 = nullptr;
    FlexGrid* Lijst(int lijst) const { return lijsten_.at(static_cast<size_t>(lijst)); }
    MailBoek& Logica() { return *logica_; }
    // The list (0 upper, 1 middle, 2 lower) that last had the focus.
    int LaatsteLijst() const { return laatsteLijst_; }

    void Laad() override;
    // In front again, on the list that last had the focus (after the mail form closed).
    void KomTerug();
    bool VoorToets(int toets) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MailBoekSchermOmgeving;
    // The left button released on a list: the grid editor goes over to that list.
    void MuisOp(int lijst);
    // Enter on a list, or a click on a row of the two upper lists: the row's mark toggles.
    void Markeer(int lijst);
    int LijstVan(QObject* object) const;
    // Tab and Shift+Tab on a list or a button.
    void VolgendeBesturing(QObject* van, bool vooruit);

    std::array<FlexGrid*, 3> lijsten_ {};
    std::array<std::unique_ptr<lijsten::FlexRaster>, 3> rasters_;
    std::unique_ptr<MailBoekSchermOmgeving> omgeving_;
    std::unique_ptr<MailBoek> logica_;
    int laatsteLijst_ = 0;
    bool gesloten_ = false;
};

// Registers the mail book and the two deletes of its marked rows with the menu table.
void RegistreerMailBoekSchermen();

} // namespace tkr::service
