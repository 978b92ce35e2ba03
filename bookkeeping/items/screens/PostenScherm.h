#pragma once
// The item screens: the ledger card of one relation, the items of one relation, the
// items of all relations of a kind and the items of a kind per invoice. One grid shows
// the level the drill-down stands on; Enter goes a level down, Esc one up and on the
// first level closes the screen; F5 switches between open and all items. A second grid
// shows the relation of the list.
#include "schermnamen/Keuzes.h"
#include "shell/screens/LijstScherm.h"

#include <memory>
#include <string>

class QLabel;

namespace tkr::posten {
class PostenLijst;
enum class Scherm;
} // namespace tkr::posten

namespace tkr::ui {
struct SchermOntwerp;
}

namespace tkr::posten {

// The ledger card and the items of one relation open on the relation chosen in the
// relation list (schermnaam::RelatieGrootboekKaartVan, RelatiePostenVan); the lists of all
// relations on none.
class PostenScherm : public lijsten::LijstScherm {
    Q_OBJECT
public:
    PostenScherm(posten::Scherm scherm, const ui::SchermOntwerp& ontwerp, const menu::Opening& opening,
        const schermnaam::RelatieKeuze& relatie = {}, QWidget* parent = nullptr);
    ~PostenScherm() override;

    FlexGrid* MSHFlexGrid2 = nullptr; // the relation's data
    QLabel* Label1_0 = nullptr; // the F5 hint
    QLabel* Text3 = nullptr; // why the list is empty

    void Laad() override;
    bool VoorToets(int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void HaalRelatieGegevensOp() override;
    void Form_KeyPress(int& teken) override;
    std::string HelpSleutel() const override;
    // The list of the first level through the print preview.
    void DrukPostenAf();
    const PostenLijst& lijst() const { return *logica_; }

protected:
    bool sluitScherm() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Toon();
    void ToonKnoppen();
    void ToonRelatie();

    posten::Scherm scherm_;
    std::unique_ptr<PostenLijst> logica_;
    bool sluitend_ = false;
    const int64_t relatie_; // the relation the screen opened on
    bool alleenAfdrukken_ = false; // opened only to print its list: it leads back to no list
    bool relatieRasterOpgezet_ = false; // the relation grid's rows and columns are laid out
};

// Registers the item screens, the dunning screen and the direct print of all relations'
// items with the menu table.
void RegistreerPostenSchermen();

} // namespace tkr::posten
