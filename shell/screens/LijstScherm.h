#pragma once
// The base of the program's list screens: a grid bound to the grid editor with its
// columns from a table, a row of buttons that take Enter, Esc and their accelerator
// letters and act by a table, the two-press delete, and the banner.
#include "common/state/Bewerking.h"
#include "grid/GridHost.h"
#include "shell/menu/Opening.h"
#include "shell/screens/FlexRaster.h"
#include "shell/screens/KnopTabel.h"
#include "shell/screens/Kolommen.h"
#include "shell/screens/LijstPoort.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;

namespace tkr {
class GridEditor;
class FlexGrid;
} // namespace tkr

namespace tkr::ui {
struct Besturing;
struct SchermOntwerp;
} // namespace tkr::ui

namespace tkr::lijsten {

void Groen(const std::string& tekst, int beep = 0);
void WisBanner();

class LijstScherm : public QWidget, public GridHost {
    Q_OBJECT
public:
    // Builds the controls of the design; the grid is its row named "MSHFlexGrid1", and
    // `maak` makes its other rows of kind Eigen. The screen works for the command it is
    // opened with.
    LijstScherm(const ui::SchermOntwerp& ontwerp, int knoppen, const menu::Opening& opening,
        QWidget* parent = nullptr, const std::function<QWidget*(const ui::Besturing&, QWidget*)>& maak = {});
    ~LijstScherm() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::unique_ptr<GridEditor> clsmshflexgrid;
    // The grid as a logic class reaches it: one data row is kept, the focus as GridFocus.
    FlexRaster& LijstRaster() { return *raster_; }

    QWidget* Scherm() override { return this; }
    SchermRegels Regels() override
    {
        SchermRegels r = regels_;
        r.werk = werk_;
        return r;
    }
    // The command the screen was opened with; the work its grid does follows it.
    const std::string& Opdracht() const { return opdracht_; }
    // A screen that takes up other work while it shows.
    void ZetOpdracht(std::string_view opdracht);
    std::vector<QPushButton*> Command1() override { return knoppen_; }
    QPushButton* Knop(int i) const { return knoppen_.at(static_cast<size_t>(i)); }
    void Unload() override;
    // Closes the screen and its sub-window; true only when it is gone. Refused, the screen
    // stands in front as it was, with its reason, and what asked goes no further.
    [[nodiscard]] bool Sluit() { return sluitScherm(); }

    // Enter (or a click) on a button runs its row of the button table (Esc on a button
    // runs EscOpKnop). Every button but the delete button withdraws a pending two-press
    // delete.
    void Command1_KeyDown(int index, int toets);
    // Esc on a button: the screen closes, unless it says otherwise. The close is the last
    // thing the key does.
    virtual void EscOpKnop() { (void)Sluit(); }
    static constexpr int kVerwijderKnop = 2;
    // The screen's button table, by the role `rol` gives at the press.
    template <typename Rol> void ZetKnopTabel(std::vector<KnopActie<Rol>> tabel, std::function<Rol()> rol)
    {
        knopTabel_ = [tabel = std::move(tabel), rol = std::move(rol)](int knop, std::string_view opschrift) {
            return VoerKnopUit<Rol>(tabel, rol(), knop, opschrift);
        };
    }
    // A screen with one role.
    void ZetKnopTabel(std::vector<KnopActie<int>> tabel)
    {
        ZetKnopTabel<int>(std::move(tabel), [] { return 0; });
    }
    // Any other key on a button withdraws a pending two-press delete.
    virtual void AndereToetsOpKnop() { teVerwijderen_.reset(); }

    // The two-press delete of the current row, whose key is `sleutel`: a refusal from
    // `waarom` is shown; else the first press asks with `vraag`, and a second press on
    // the same key runs `verwijder` and removes the row. Tells which of the three it was.
    using Verwijdering = lijsten::Verwijdering;
    Verwijdering VerwijderTweeStaps(const std::string& sleutel, const std::optional<std::string>& waarom,
        const std::string& vraag, const std::function<void()>& verwijder);
    void TrekVerwijderingIn() { teVerwijderen_.reset(); }
    // A key pressed in the grid or its edit box before the editor sees it; true takes it.
    virtual bool VoorToets(int /*toets*/) { return false; }
    // A character typed in the grid editor's edit box before the editor sees it (the
    // screen previews its keys); set to 0 it is not typed.
    virtual void Form_KeyPress(int& /*teken*/) { }
    // The key of the screen's help topic in the table of help topics (the command code,
    // mode or column it depends on); the screen's own topic when empty.
    virtual std::string HelpSleutel() const { return {}; }
    // Opens the screen's help topic (F1 in the grid or on a button); false when the
    // screen has none.
    bool ToonSchermHelp() const { return ToonSchermHelp(HelpSleutel()); }
    bool ToonSchermHelp(const std::string& sleutel) const;
    // The screen's first load, when it is first shown.
    virtual void Laad() = 0;

    // Binds the editor and lays out the columns: a header row and one empty row.
    void RichtRasterIn(std::span<const Kolom> kolommen);
    // Rows of cells below the header; keeps one empty row when there are none.
    void VulRijen(const std::vector<std::vector<std::string>>& rijen);
    std::string Cel(int rij, int kolom) const;
    void ZetCel(int rij, int kolom, const std::string& tekst);
    // The cell, and the grid editor's edit box when it stands on that cell.
    void ZetCelEnVak(int rij, int kolom, const std::string& tekst);
    int Rij() const;
    int Kol() const;
    // Removes the row, keeping one (empty) data row.
    void VerwijderRij(int rij);
    void GridFocus();
    // While nothing is edited, Insert and Delete in the grid move the focus to the button
    // of that accelerator (Insert counts as "I", Delete as "V"). Alt with a letter does so
    // on every list screen; a letter without Alt is text and never reaches a button.
    void ZetKnopSneltoetsen(bool aan) { sneltoetsen_ = aan; }

protected:
    // The close behind Sluit(), which holds its answer: a screen with a way of closing of
    // its own gives it here.
    virtual bool sluitScherm();
    // The control the screen gives the focus back to when it closes (its opener's).
    QWidget* Opener() const { return opener_; }
    // Tab and Shift+Tab (without Ctrl or Alt) on `waar` go round the grid and the enabled
    // buttons `knoppen`, in that order; true when `toets` was such a step and is taken.
    bool TabRondRasterEnKnoppen(const QObject* waar, const QKeyEvent& toets, std::initializer_list<int> knoppen);
    // Moves the focus to the enabled, visible button whose accelerator is `letter`; true
    // when there is one. A screen whose next keys must land in what the button opens
    // presses it at once instead.
    virtual bool KiesKnopMetSneltoets(int letter);
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A pick list gives the focus back to the screen it was opened from when it closes.
    void GeefFocusTerugBijSluiten() { terugNaarOpener_ = true; }
    // A pick list opened by a key in its opener's grid, which takes the focus back after
    // that key: once the events in hand have run, the list (while `opener` lives) comes in
    // front with the focus, browsing. The grid's focus has put the line's edit state back
    // (a cell being changed), which the list would take over on its own focus and edit its
    // cell with the keys meant for moving over it.
    void NeemFocusNaOpener(std::weak_ptr<const void> opener);
    // The grid editor's rules for this screen, set before the grid is bound.
    void ZetRegels(const SchermRegels& regels) { regels_ = regels; }

private:
    std::unique_ptr<FlexRaster> raster_;
    SchermRegels regels_;
    std::string opdracht_;
    SchermRegels::Werk werk_;
    std::vector<QPushButton*> knoppen_;
    std::function<bool(int, std::string_view)> knopTabel_;
    bool geladen_ = false;
    bool sneltoetsen_ = false;
    std::optional<std::string> teVerwijderen_;
    std::set<int> ingedrukt_; // keys pressed in the grid and not yet released
    QPointer<QWidget> opener_; // the control its opening names, else what had the focus when it was made
    QPointer<QWidget> voorvertoond_; // the edit box whose characters Form_KeyPress sees
    bool terugNaarOpener_ = false;
    QPointer<QObject> altFilter_; // Alt with a letter in the screen's other controls
    // Alt with a button's letter: the override is taken and the press moves the focus to
    // that button; true when it did.
    bool NaarKnopMetAlt(QEvent* e);
    QPushButton* KnopMetSneltoets(int letter) const;
};

// The list screen as its logic class reaches it.
class LijstSchermPoort : public LijstPoort {
public:
    explicit LijstSchermPoort(LijstScherm& scherm)
        : s_(scherm)
    {
    }
    std::string Cel(int rij, int kolom) const override { return s_.Cel(rij, kolom); }
    void ZetCel(int rij, int kolom, const std::string& tekst) override { s_.ZetCel(rij, kolom, tekst); }
    void ZetCelEnVak(int rij, int kolom, const std::string& tekst) override
    {
        s_.ZetCelEnVak(rij, kolom, tekst);
    }
    int Rij() const override { return s_.Rij(); }
    int Kol() const override { return s_.Kol(); }
    void ZetRij(int rij) override;
    void ZetKol(int kolom) override;
    int Rijen() const override;
    int Kolommen() const override;
    void VulRijen(const std::vector<std::vector<std::string>>& rijen) override { s_.VulRijen(rijen); }
    void VerwijderRij(int rij) override { s_.VerwijderRij(rij); }
    void GridFocus() override { s_.GridFocus(); }
    void EnterCell() override;
    void NieuweRegel() override;
    void SelecteerAlles() override;
    void Groen(const std::string& tekst, int beep) override { lijsten::Groen(tekst, beep); }
    void WisBanner() override { lijsten::WisBanner(); }
    void Fout(const std::string& tekst) override;
    Verwijdering VerwijderTweeStaps(const std::string& sleutel, const std::optional<std::string>& waarom,
        const std::string& vraag, const std::function<void()>& verwijder) override
    {
        return s_.VerwijderTweeStaps(sleutel, waarom, vraag, verwijder);
    }
    void TrekVerwijderingIn() override { s_.TrekVerwijderingIn(); }
    void FocusOpKnop(int knop) override;
    void ZetKnopAan(int knop, bool aan) override;
    void Ontlaad() override { s_.Unload(); }
    RasterStaat& Bewerkstaat() override { return s_.Bewerkstaat(); }

protected:
    bool sluitScherm() override { return s_.Sluit(); }

private:
    LijstScherm& s_;
};

} // namespace tkr::lijsten
