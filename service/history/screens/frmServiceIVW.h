#pragma once
// The service entry: one visit to the current machine of the customer on the home
// screen entered, or a visit of the home screen's history list changed or deleted. A
// small child window over the home screen; the mode comes from BewerkModus.
#include "service/history/ServiceBezoek.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::ui {
class MaskEdit;
} // namespace tkr::ui

namespace tkr::service {

class frmServiceIVW : public QWidget, public ServiceBezoekOmgeving {
    Q_OBJECT
public:
    explicit frmServiceIVW(QWidget* parent = nullptr);
    ~frmServiceIVW() override;

    // The longest text of each field.
    void Text1MaxLength();
    ServiceBezoek& Logica() { return *logica_; }

    std::array<QLabel*, kServiceVelden> Label1 {};
    std::array<QLineEdit*, kServiceVelden> Text1 {};
    ui::MaskEdit* MaskEdBox1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command1 {};

    // ServiceBezoekOmgeving
    std::string Veld(int veld) const override;
    void ZetVeld(int veld, const std::string& tekst) override;
    void ZetAan(int plek, bool aan) override;
    void Toon(int plek, bool zichtbaar) override;
    bool Zichtbaar(int plek) const override;
    bool Aan(int plek) const override;
    std::string Datumvak() const override;
    void ZetDatumvak(const std::string& tekst) override;
    std::string Monteurtekst() const override;
    void ZetMonteurtekst(const std::string& tekst) override;
    void ZetMonteurnamen(const std::vector<std::string>& namen) override;
    void ZetFocus(int plek) override;
    void ZetOpschriften(const std::string& titel, const std::string& knop) override;
    void Melding(const std::string& tekst) override;
    void WijzigHistorieRegel(int index, const HistorieRegel& regel) override;
    void VerwijderHistorieRegel(int index) override;
    void VoegHistorieRegelToe(const HistorieRegel& regel) override;
    bool VraagJaNee(const std::string& vraag) override;
    void SluitInvoer() override;
    void ZetSchermenAan() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* Plek(int plek) const;
    QLabel* LabelVan(QObject* besturing) const;
    int VeldVan(QObject* besturing) const;
    bool VeldToets(int veld, int toets, bool los);
    bool MonteurToets(int toets);
    void Command1_KeyDown(int index, int toets);

    std::unique_ptr<ServiceBezoek> logica_;
    bool geladen_ = false;
    bool enter_ = false; // Enter went down in a field: its release moves on
    bool muisKeuze_ = false; // a click in the mechanic list's drop-down chooses
    int laatsteMonteurToets_ = 0; // 0: no key since the list got the focus
};

// The entry screen under its name, and the history pop-up's "Wijzigen" and
// "VerWijderen", which open it on the selected line of the home screen's history.
void RegistreerServiceHistorieSchermen();

} // namespace tkr::service
