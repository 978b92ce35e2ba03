#pragma once
// The VAT screens: the VAT codes, the VAT code per revenue account, the two VAT
// overviews and the intra-community supplies.
#include "bookkeeping/vat/BtwCodes.h"
#include "shell/screens/LijstScherm.h"

namespace tkr::btw {

// Registers the VAT screens with the menu table.
void RegistreerBtwSchermen();

// "BTW-Rekeningen": the eight VAT codes; codes 5 to 8 take another account and rate.
class frmBTWNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmBTWNew(QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void VulCombo1(QComboBox& combo) override;
    bool BestaatRekening(long long reken) override;
    void MaakBTWRekening(long long reken, const std::string& naam) override;
    std::string HelpOnderwerp() const override { return "BTW-Rekeningen.htm"; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Wijzig();
    void ControleerEnBewaarBTWRegel(int kolom, int rij);
    BtwCodes codes_;
};

// "Instelling BTW per grootboekrekening": the VAT code of each revenue account.
class frmBTWIndelingNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmBTWIndelingNew(QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::optional<std::pair<int, int>> BTWCodeBereik() override;
    std::string HelpOnderwerp() const override { return "BTW-Instelling per grootboekrekening.htm"; }

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tkr::btw
