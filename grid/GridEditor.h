#pragma once
// The grid editor: turns the read-only grid of a list screen into an in-place
// editor. It lays an edit box over the current cell and a one-row overlay grid over
// the current row, handles the keys, moves between cells, checks and formats typed
// values, adds, removes and abandons rows, searches, sorts and marks rows, jumps to
// the screen's buttons, and calls the screen back (GridHost).
//
// Nested events: moving the focus inside a handler raises the focus events of the
// grid and the edit box before the call returns (the grid's GotFocus gives the edit
// box the focus, so the grid's LostFocus and the edit box's GotFocus run inside it,
// before the screen's MSHFlexGrid1_GotFocus). Setting the grid's current cell from
// code raises no cell events: the editor calls fg_leavecell / fg_EnterCell itself,
// exactly once per move.
#include "grid/GridHost.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tkr {

class GridEditor {
public:
    GridEditor();
    ~GridEditor();
    GridEditor(const GridEditor&) = delete;
    GridEditor& operator=(const GridEditor&) = delete;

    // Binds a grid (its screen is the first GridHost up from it); releases the previous binding.
    void FlexGridControl(FlexGrid* grid);
    FlexGrid* FlexGridControl() const { return fg; }
    void EditBoxBorderStyle(long stijl);
    void EnterKeyBehaviour(long gedrag) { lngEnterKeyBehaviour = gedrag; }
    void TabKeyBehaviour(long gedrag);

    int intinitiatie = 0;
    bool blnKeyCode = false;
    double dblRegelTop = 0;

    void Tb_KeyDown(int& KeyCode, int Shift);
    void Tb_KeyDown(int KeyCode) { Tb_KeyDown(KeyCode, 0); }
    void fg_leavecell();
    void fg_EnterCell();
    // Whether the current cell's typing goes through its mask (a right-aligned column other
    // than the choice column and the first) or straight into the box, in the editing state
    // of the screen whose grid is bound.
    void ZetCelOpmaak();
    // The moves of MoveToCell.
    enum Verplaatsing : int {
        NaarGrid = 0, // the grid takes the focus
        VolgendeKolom = 1,
        VorigeKolom = 2,
        RijOmlaag = 3,
        RijOmhoog = 4,
        PaginaOmlaag = 5,
        PaginaOmhoog = 6,
        LaatsteRij = 7,
        EersteRij = 8,
        RijInvoegen = 9,
        RijVerwijderen = 10,
        CelVastleggen = 11, // Enter
        CelTerug = 12, // Esc
        RijInBeeld = 13,
        GezochteRij = 14, // the grid's current row and column (HuidigeRegel, HuidigeKolom)
    };
    void MoveToCell(int& varMoveBehaviour, int& Shift);
    void MoveToCell(int code)
    {
        int shift = 0;
        MoveToCell(code, shift);
    }
    void MSHZoekFunctie(int KeyCode, int Index);
    void SpringNaarPlek();
    // Sorts on the column and lets the waiting events run.
    void SortCol(int lngColumn, bool& blnDescending);
    void Muis(FlexGrid& grid);
    bool IsIetsGeselecteerd(FlexGrid& grid);
    void DeselectGeselecteerd(FlexGrid& grid);
    void SelecteerAlles(FlexGrid& grid);
    void SelecteerRegelsVoorAfdrukken(FlexGrid& grid);
    // Keeps the records (fields by record, in order) and shows them in the grid.
    using Records = std::vector<std::vector<std::optional<std::string>>>;
    void LaadGevondenGegevens(const Records& records);
    void ZoekStringAdvanced(const std::string& zoeken0, const std::string& zoeken1,
        const std::string& zoeken2, const std::string& zoeken3, const std::string& zoeken4,
        const std::string& zoeken5);

    // The controls the editor added to the screen.
    KeyTextBox* EditBox() const { return tb; }
    FlexGrid* OverlayGrid() const { return fgEdit; }
    KeyComboBox* DropDown() const { return cbo; }

private:
    // events of the grid, the edit box and the drop-down
    void fg_GotFocus();
    void fg_LostFocus();
    void fg_Click();
    void fg_DblClick();
    void fg_KeyDown(int& KeyCode, int Shift);
    void fg_MouseDown(int Button, int Shift, double x, double y);
    void fg_MouseUp(int Button, int Shift, double x, double y);
    void fg_Scroll();
    void Tb_GotFocus();
    void Tb_KeyPress(int& KeyAscii);
    void Tb_KeyUp(int& KeyCode, int Shift);
    void Tb_MouseUp(int Button, int Shift, double x, double y);
    void Cbo_GotFocus();
    void Cbo_KeyDown(int& KeyCode, int Shift);
    void Cbo_KeyPress(int& KeyAscii);
    void Cbo_KeyUp(int& KeyCode, int Shift);
    void Cbo_LostFocus();

    // Takes the edit controls off the grid; `celVerlaten` first leaves the cell as a move
    // would (its row gets its plain colours back).
    void VerwijderEditControls(bool celVerlaten = true);
    void Ontkoppel(FlexGrid* grid);
    void BewaarTabStops();
    void HerstelTabStops();
    void PlaatsEditBox(int KeyCode);
    void ToonMarkeringOnderCursor();
    void KleurRegel(long rijKleur, bool kolomKleur);
    // Gives the current row its plain colours back when it carries the current-row marking.
    void HerstelRijKleur();

    // key procedures of Tb_KeyDown
    void ToetsPagina(int& KeyCode);
    void ToetsLinks();
    void ToetsRechts();
    void ToetsOmhoog(int Shift);
    void ToetsOmlaag(int Shift);
    void ToetsInvoegen(int& KeyCode);
    void ToetsVerwijderen(int& KeyCode);
    void ToetsF5();
    void ToetsFunctie(int& KeyCode);
    void ToetsTypen(int& KeyCode);
    void ToetsEsc();
    void ToetsEnter();
    void EindStap();

    // the moves of MoveToCell, one per kind
    void GridKrijgtFocus();
    void NaarVolgendeKolom();
    void NaarVorigeKolom();
    void NaZijwaartseStap();
    void NaarAndereRij(int code, int Shift);
    void NaarEersteOfLaatsteRij(int code);
    void MoveInsert();
    void MoveDelete();
    void LegCelVast();
    void GaCelTerug();
    void BrengRijInBeeld();
    void NaarGezochteRij();
    void HerlaadEnPlaats();
    void VerwijderLegeRegel();
    bool ControleerDubbeleSleutel();
    void BreekBewerkingAf();

    void SorteerNaKolomWissel(int KeyCode);
    // Insert and Delete in the start column move to their button while nothing is edited;
    // a letter only with Alt held, since a plain letter is typed text and must never reach
    // a button.
    bool SpringNaarKnop(int& KeyCode, int Shift);

    void MaakInvoerOp(QString& Tekst, int Lengte, int& KommaPositie, int& KeyAscii);
    bool IsWaardeInLijst();
    bool MagVerderGaan();
    void VerwijderVoorloopNullen();
    void MeldBTWCodeBereik();

    int BepaalZijSprong();
    bool MeldWijzigKnop();
    bool StuurEnterDoor();
    bool ToonKeuzeLijst();

    // helpers
    bool gebonden() const { return fg && host_; }
    // The host's rules, asked anew each time: a screen may take up other work while its
    // grid stays bound (a search of its lines).
    const SchermRegels& R()
    {
        if (host_)
            regels_ = host_->Regels();
        return regels_;
    }
    // The editing state of the screen whose grid is bound; the editor's own while unbound.
    RasterStaat& staat() { return host_ ? host_->Bewerkstaat() : eigen_; }
    // A line is being typed or changed in the bound screen.
    bool bewerkt() { return lijsten::Bewerkt(staat().Modus); }
    std::vector<QPushButton*> knoppen();
    void stuurDoor(int keyCode);
    void melding(const std::string& tekst);
    void hostGotFocus();
    QString tbText() const;
    void zetTb(const QString& t);
    // Lets the events in hand run; keys and clicks wait until the key in hand is done.
    void laatGebeurtenissenLopen();

    QPointer<FlexGrid> fg;
    QPointer<KeyTextBox> tb;
    QPointer<KeyComboBox> cbo;
    // The cell's text and the list's entry when a key in the cell opened the list: Esc gives
    // them back, whatever the arrows in the open list put in the cell since.
    std::optional<std::string> celVoorLijst_;
    int keuzeVoorLijst_ = -1;
    QPointer<FlexGrid> fgEdit;
    QPointer<FlexGrid> laatsteGrid_;
    GridHost* host_ = nullptr;
    SchermRegels regels_;
    RasterStaat eigen_;

    long lngBorderStyle = 0;
    long lngEnterKeyBehaviour = 0;
    long lngTabKeyBehaviour = 0;
    std::string strTbNaam;
    std::string strFgNaam;

    int intKeyCode = 0;
    bool blnSleutelBestaat = false;
    // Keys whose type-ahead search already ran when they went down (type-to-sort); their
    // release must not add the letter to the search text a second time.
    std::vector<int> gezochteToetsen_;
    bool blnRegelToegevoegd = false;
    int intDecimalen = 0;
    int intWisPositie = 0;
    bool blnWisModus = false;
    bool blnMaskerVol = false;
    int intTeller = 0;
    double sngCelTop = 0;
    Records varGevonden;
    struct TabStop {
        QPointer<QWidget> control;
        Qt::FocusPolicy policy;
    };
    std::vector<TabStop> arrTabStops;
};

} // namespace tkr
