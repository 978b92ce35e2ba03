#pragma once
// The journal definition form: one journal's code, counter-account, kind, document
// numbering, bank format and bank account, chosen field by field with their checks,
// and saved as a new journal or as the change of the journal of the list's current row.
#include <QWidget>

#include <array>
#include <string>

class QComboBox;
class QObject;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::dagboeken {

class frmDagBoek : public QWidget {
    Q_OBJECT
public:
    explicit frmDagBoek(QWidget* parent = nullptr);

    std::array<QLineEdit*, 8> Text1 {};
    std::array<QComboBox*, 4> Combo1 {};
    std::array<QPushButton*, 2> Command1 {};
    std::array<QLabel*, 9> Label1 {};

    // Refills the counter-account list from the ledger accounts.
    void LeesTegenRekeningNummersIn();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Laad();
    void NaamEnter();
    void TegenRekeningEnter();
    void SoortEnter();
    void DocNrEnter();
    void BankFormaatEnter();
    void BankRekeningEnter();
    void Bewaar();
    // Insert on the counter-account list: the ledger accounts screen.
    void ToonGrootboek();
    // The keys of the boxes, lists and buttons beside Enter and Esc; true when taken.
    bool ExtraToets(QObject* object, int code, int shift);
    void Focus(QWidget* w);
    std::string huidigeCode() const;

    bool nieuw_ = true;
    bool geladen_ = false;
    std::string origineleCode_;
};

} // namespace tkr::dagboeken
