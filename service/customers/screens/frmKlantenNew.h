#pragma once
// The customer overview of service planning: every customer in a grid driven by the grid
// editor, six search boxes under the columns (F3), and the chosen customer handed to the
// service home screen: a click shows it and keeps the list open, Enter shows it and
// closes the list. What it does lives in KlantenLijst; this is its window.
#include "service/customers/KlantenOverzicht.h"
#include "shell/screens/LijstScherm.h"

#include <array>
#include <memory>

class QLineEdit;

namespace tkr::service {

struct Thuis;

class frmKlantenNew : public lijsten::LijstScherm, private KlantenLijstOmgeving {
    Q_OBJECT
public:
    frmKlantenNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent = nullptr);
    ~frmKlantenNew() override;
    using LijstScherm::Sluit;

    std::array<QLineEdit*, 6> Text1Vak {};

    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // KlantenLijstOmgeving
    void Fout(const std::string& tekst) override;
    void WisBanner() override { lijsten::WisBanner(); }
    void Help() override { ToonSchermHelp(); }
    bool RasterGebonden() const override;
    void SorteerOpNaam() override;
    void EscNaarEditor() override;
    void ToonZoekVakken() override;
    void Zoek() override;
    void ZetRasterAan(bool aan) override;
    void RasterFocus() override;
    void ZoekVakFocus(int vak) override;
    bool sluitKlantKaart() override;
    bool sluitScherm() override { return LijstScherm::sluitScherm(); }

    std::unique_ptr<KlantenLijst> logica_;
};

// Registers the customer screens with the menu table.
void RegistreerKlantenSchermen();

} // namespace tkr::service
