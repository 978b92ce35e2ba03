#pragma once
// The dunning of debtors: the debtors with overdue lines, the overdue items of the one
// on the current row underneath, and for the marked debtors (Shift with the arrow keys,
// or a click) the item overview or the reminder letter through the preview; a batch of
// letters is collected in "AfdrukTotaal.rtf" and handed to the word processor. The
// buttons open the editor of the letter's header, body and footer lines.
#include "schermnamen/Facturering.h"
#include "shell/screens/LijstScherm.h"

#include <cstdint>
#include <set>
#include <string>

namespace tkr::posten {

class frmAanmanenRelatiesNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmAanmanenRelatiesNew(const menu::Opening& opening, QWidget* parent = nullptr);

    FlexGrid* MSHFlexGrid3_ = nullptr; // the overdue items

    FlexGrid* MSHFlexGrid3() override { return MSHFlexGrid3_; }
    void Laad() override;
    bool VoorToets(int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void HaalDebiteurGegevensOp(std::optional<int> keyCode) override;
    void Form_KeyPress(int& teken) override;
    // The overview ("Overzicht") or the letter ("Brief") of every marked debtor.
    void DrukBriefofOverzichtAf(const std::string& soort);
    // Marks the debtor of the row for printing, or takes the mark off (a click does).
    void Markeer(int rij, bool aan);

protected:
    bool sluitScherm() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ToonPosten();
    void Wissel();
    void Regels(schermnaam::TekstRegelGroep groep);
    bool IsGemarkeerd(int rij) const;

    // Takes the rows the grid editor has just marked into the marked debtors.
    void NeemMarkeringenOver();

    std::set<int64_t> gemarkeerd_; // the marked debtors, by number
    std::string vandaag_; // "yyyy-mm-dd"
    int positie_ = 30;
};

} // namespace tkr::posten
