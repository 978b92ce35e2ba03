#pragma once
// The article groups, the articles (also the invoice lines' article picker) and the
// turnover lists. The groups and articles screens show their grids and pass the events
// to their logic classes (ArtikelLijsten.h).
#include "bookkeeping/articles/ArtikelKeuzeDoel.h"
#include "bookkeeping/articles/ArtikelLijsten.h"
#include "shell/screens/LijstScherm.h"

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;

namespace tkr::lijsten {
class ZoekVak;
}

namespace tkr::artikelen {

enum class OmzetSoort : int;
class OmzetPaginas;

// What the articles screen hands the groups screen it opens over itself
// (schermnaam::ArtikelGroepenOverArtikelen): how its group column goes on when the groups
// close. Empty, the groups are opened on their own (from the menu).
struct OverArtikelen {
    std::function<void()> terug;
};

class frmArtikelGroepenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmArtikelGroepenNew(const menu::Opening& opening, OverArtikelen over, QWidget* parent = nullptr);
    ~frmArtikelGroepenNew() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::string HelpSleutel() const override { return logica_.HelpSleutel(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    lijsten::LijstSchermPoort poort_ { *this };
    ArtikelGroepenLijst logica_;
    OverArtikelen over_;
};

class frmArtikelenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmArtikelenNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmArtikelenNew() override;
    // The invoice line the picker answers, handed over by its opener before the load.
    void AntwoordAan(std::weak_ptr<ArtikelKeuzeDoel> doel) { logica_->AntwoordAan(std::move(doel)); }
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    bool VoorToets(int toets) override { return logica_->VoorToets(toets); }
    void Form_KeyPress(int& teken) override { logica_->Teken(teken); }
    std::string Tag() override { return "F3 Is actief"; }
    QLineEdit* Text3() override { return text3_; }
    QLabel* Label3() override { return label3_; }

    ArtikelRol Rol() const { return logica_->Rol(); }
    bool Inclusief() const { return logica_->Inclusief(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    // Over the invoice lines: as wide as they are, bottom edges together.
    void PlaatsOverRegels();

    QLabel* label3_ = nullptr;
    QLineEdit* text3_ = nullptr;
    lijsten::ZoekVak* zoekVak_ = nullptr;
    lijsten::LijstSchermPoort poort_ { *this };
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<ArtikelenLijst> logica_;
};

// The turnover lists of the booking year, one of nine by the command code
// (menuknop::OmzetVerkoopboek .. OmzetPerFactuur); read only, and printable.
class frmOmzetCijfersNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmOmzetCijfersNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmOmzetCijfersNew() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;

private:
    void DrukAf();
    OmzetSoort soort_;
    std::unique_ptr<OmzetPaginas> paginas_;
};

void RegistreerArtikelSchermen();

} // namespace tkr::artikelen
