#pragma once
// The mutation overview: the booking lines of one account or relation, or those the
// search box finds, with the debit and credit totals and the balance underneath. Enter
// opens a line in the booking screen or an invoice in the invoice-lines screen; both
// show the overview again when they close.
#include "schermnamen/Keuzes.h"
#include "shell/screens/LijstScherm.h"

#include <memory>
#include <string>

class QLineEdit;

namespace tkr {
class FlexGrid;
}

namespace tkr::overzichten {

class MutatieOverzicht;
class SchermOmgeving;

// Opens on the relation or the plain account chosen in the relation or the ledger list
// (schermnaam::MutatieOverZichtOp), and keeps them until it closes.
class frmMutatieOverZichtNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmMutatieOverZichtNew(const menu::Opening& opening,
        const schermnaam::RekeningKeuze& rekening = {}, QWidget* parent = nullptr);
    ~frmMutatieOverZichtNew() override;

    FlexGrid* MSHFlexGrid2 = nullptr; // the totals
    QLineEdit* Text1_0 = nullptr; // the search box

    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    bool VoorToets(int toets) override;
    void Form_KeyPress(int& teken) override;
    QWidget* Text1(int index) override;
    // The rows and the totals read again for the mode (every activation, and F5).
    void VulMutatieRaster();

protected:
    // Esc and the close button: the screen closes and returns to the list it came from.
    bool sluitScherm() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Activeer();
    void MaakMutatieRasterKlaar();
    void MaakTotaalRasterKlaar();
    void ToonRijen();
    void ToonTotalen();
    // The search for the box's text; `altijd` also when the text did not change.
    void Zoek(bool altijd);

    std::unique_ptr<SchermOmgeving> omgeving_;
    std::unique_ptr<MutatieOverzicht> logica_;
    std::string gezocht_; // the text of the last search
};

} // namespace tkr::overzichten
