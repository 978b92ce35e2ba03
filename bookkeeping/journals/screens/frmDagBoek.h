#pragma once
// The journal definition form: one journal's code, counter-account, kind, document
// numbering, bank format and bank account, chosen field by field with their checks,
// and saved as a new journal or as the change of the journal of the list's current row.
#include "shell/menu/Opening.h"
#include <QPointer>

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QKeyEvent;
class QObject;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::dagboeken {

// What the journal list hands the form it opens (schermnaam::DagBoekVoor): the journal of
// its current row, which a change is of, and that row; and what the list does again when
// the form closes. Empty, the form belongs to no list.
struct DagboekOpening {
    std::string code;
    std::optional<int> rij;
    std::function<void()> gesloten;
};

class frmDagBoek : public QWidget {
    Q_OBJECT
public:
    // The focus goes back to the control the opening names when the form closes.
    frmDagBoek(const menu::Opening& opening, DagboekOpening dagboek, QWidget* parent = nullptr);

    std::array<QLineEdit*, 8> Text1 {};
    std::array<QComboBox*, 4> Combo1 {};
    std::array<QPushButton*, 2> Command1 {};
    std::array<QLabel*, 9> Label1 {};
    // The bank-account template box over the account row.
    QLineEdit* MaskEdBox1 = nullptr;

    // Refills the counter-account list from the ledger accounts.
    void LeesTegenRekeningNummersIn();
    // The form's own command: a new journal or a journal changed.
    const std::string& Opdracht() const { return opdracht_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::string opdracht_;
    DagboekOpening dagboek_;
    QPointer<QWidget> opener_;
    // The ledger accounts screen opened over the form; nothing is stored while it is open.
    QPointer<QWidget> grootboek_;

    void Laad();
    void NaamEnter();
    void TegenRekeningEnter();
    void SoortEnter();
    void DocNrEnter();
    void BankFormaatEnter();
    void BankRekeningEnter();
    // Enter on list i (the counter-account, kind, numbering and bank-format lists).
    void LijstEnter(size_t i);
    // A letter or digit typed in the account box opens the template box with it.
    void OpenSjabloon(char c);
    // The keys of the template box; true when taken.
    bool SjabloonToets(QKeyEvent* event);
    void SjabloonEnter();
    void Bewaar();
    // The editor's own close (Afsluiten, Esc on a button, after a store).
    void Afsluiten();
    // Insert on the counter-account list: the ledger accounts screen.
    void ToonGrootboek();
    // The keys of the boxes, lists and buttons beside Enter and Esc; true when taken.
    bool ExtraToets(QObject* object, int code, int shift);
    void Focus(QWidget* w);
    std::string huidigeCode() const;

    bool nieuw_ = true;
    bool geladen_ = false;
    std::string origineleCode_;
    // The next mouse choice in a list confirms it, until a key is pressed in the list.
    bool klikAlsEnter_ = false;
    // The template box was opened by a typed character and keeps what it shows.
    bool sjabloonGeopend_ = false;
};

} // namespace tkr::dagboeken
