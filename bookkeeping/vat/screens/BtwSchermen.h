#pragma once
// The VAT screens: the VAT codes, the VAT code per revenue account, the two VAT
// overviews and the intra-community supplies.
#include "bookkeeping/vat/BtwCodes.h"
#include "bookkeeping/vat/BtwOverzicht.h"
#include "bookkeeping/vat/IcLeveringen.h"
#include "shell/screens/LijstScherm.h"

#include <array>

class QLabel;
class QLineEdit;

namespace tkr::btw {

// Registers the VAT screens with the menu table.
void RegistreerBtwSchermen();

// Lowers the row height where needed so that `rijen` rows under the titles fit the
// grid's designed height without a scroll bar.
void PasRijenIn(FlexGrid& grid, int rijen);

// F1 pressed on one of the screen's buttons opens the screen's help topic; true when it did.
bool HelpOpKnop(lijsten::LijstScherm& scherm, QObject* object, QEvent* event);

// "BTW-Rekeningen": the eight VAT codes; codes 5 to 8 take another account and rate.
class frmBTWNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmBTWNew(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void VulCombo1(QComboBox& combo) override;
    bool BestaatRekening(long long reken) override;
    void MaakBTWRekening(long long reken, const std::string& naam) override;
    void Form_KeyPress(int& teken) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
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
    explicit frmBTWIndelingNew(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::optional<std::pair<int, int>> BTWCodeBereik() override;
    void Form_KeyPress(int& teken) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// The two VAT overviews, "BTW-Omzet obv Grootboekrekeningen-indeling" (from the ledger)
// and "BTW-Omzet obv gefactureerde omzet" (from the invoices): a period typed in two date
// boxes, the rubric grid, and "&Berekenen", which fills the grid and hands the report to
// the preview.
class BtwOmzetScherm : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit BtwOmzetScherm(Bron bron, const menu::Opening& opening, QWidget* parent = nullptr);
    std::array<QLineEdit*, 2> MaskEdBox1 {};
    std::array<QLabel*, 2> Label1 {};
    void Laad() override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    // "&Berekenen": the period's figures, the report file and the preview.
    void Berekenen();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A key in date box `index`; true when the box does not get it.
    bool DatumToets(int index, int toets, const QString& tekst);
    void ToonCellen();
    BtwOverzicht overzicht_;
};

// "IC-Leveringen per Afnemer" and "IC-Leveringen per Afnemer per Factuur".
class frmICLeveringenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmICLeveringenNew(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    std::string HelpSleutel() const override;

private:
    IcIndeling indeling_;
};

} // namespace tkr::btw
