#pragma once
// The ledger accounts screen: the chart of accounts in a grid bound to the grid editor,
// with the buttons to close, insert, delete and change an account.
#include "bookkeeping/accounts/screens/LijstScherm.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace tkr::grootboek {

class frmGrootboekenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmGrootboekenNew(QWidget* parent = nullptr);
    ~frmGrootboekenNew() override;

    QLabel* Label3() override { return label3_; }
    QLineEdit* Text3() override { return text3_; }
    std::string Tag() override { return menuknop_ == "menuknop123" ? std::string() : "F3 Is actief"; }

    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    std::optional<std::string> RekeningSoort(long long reken) override;

private:
    void LeesRekeningenIn();
    void Verwijder();
    void BewaarRegel();

    std::string menuknop_;
    QLabel* label3_ = nullptr;
    QLineEdit* text3_ = nullptr;
};

} // namespace tkr::grootboek
