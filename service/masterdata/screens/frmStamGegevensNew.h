#pragma once
// The master-data editor of service planning: a list of ten categories on top and below
// it a grid with the rows of the chosen category's table, edited in place by the grid
// editor. "Invoeren" opens a new row and "Wijzigen" changes the current one; Enter in
// the last column before "RegelNr" stores the row. "Verwijderen" (or Delete in the grid)
// asks in the message line and deletes on a second press on the same row.
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/screens/LijstScherm.h"

#include <optional>
#include <string>

class QLabel;

namespace tkr::service {

class frmStamGegevensNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmStamGegevensNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent = nullptr);
    ~frmStamGegevensNew() override;

    // The category list (the grid of the base is the detail grid).
    FlexGrid* Categorieen = nullptr;
    QLabel* Label1 = nullptr;
    int GekozenCategorie = 0;

    void Laad() override;
    SchermRegels Regels() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override { }
    bool VoorToets(int toets) override;
    std::string HelpSleutel() const override;
    // Writes the current row of the detail grid into the category's table.
    void SaveStamGegevens();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool KiesKnopMetSneltoets(int letter) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void VulCategorieLijst();
    // Loads the category of the list's current row.
    void LaadCategorie();
    void MaakDetailRasterKlaar();
    void PasKolommenAan();
    // Invoeren and Wijzigen: the question and the notices go, typing starts the cell anew.
    void BeginBewerking(lijsten::Bewerking bewerking);
    void Invoeren();
    void Verwijderen();
    void Wijzigen();
    void Afsluiten();
    // A pending delete question is withdrawn.
    void TrekVraagIn();
    // A store refused with `reden`: the row stays in hand, the cursor in its key cell
    // (emptied when `sleutelWeg`), and the Enter goes no further.
    void WeigerOpslag(int rij, const std::string& reden, bool sleutelWeg);
    // The row not stored yet that Wijzigen would leave unstored: a row typed after
    // Invoeren, or the current row when it is not stored. -1 when there is none.
    int NietOpgeslagenRij();
    // Verwijderen and Wijzigen by the category and the current row.
    void ZetKnoppen();
    // The service home screen's notices go, except the one of a call being dialled.
    void VerbergThuisMeldingen();

    std::optional<std::string> teVerwijderen_; // the key the delete question named
    // The home screen under the editor.
    NaarThuis thuis_;
};

// Registers the master-data editor with the menu table.
void RegistreerStamGegevensSchermen();

} // namespace tkr::service
