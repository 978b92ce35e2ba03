#pragma once
// The entry column of the service report: the date, the mechanic, the warranty status,
// the visit reason, the invoicing form, the quantities and the remarks, each written into
// the report page as it is accepted; its buttons print the report, save it as PDF for
// the mail book, fetch the last day entry back and close both screens.
#include "schermnamen/Service.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "service/report/ServiceRapport.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;

namespace tkr::service {

class frmServiceRapport;

class frmPreServiceRapport : public QWidget, public RapportVragen {
    Q_OBJECT
public:
    // Opened from the agenda, it carries the agenda message into the report as its remarks.
    frmPreServiceRapport(const Thuis& thuis, const schermnaam::AgendaBericht& bericht, QWidget* parent = nullptr);
    ~frmPreServiceRapport() override;

    // The buttons: 1 print, 2 fetch the day entry, 3 save as PDF, 4 close.
    void Command1_Click(int index);

    QLineEdit* MaskEdBox1 = nullptr;
    std::array<QComboBox*, 4> Combo1 {};
    std::array<QWidget*, 14> Text1 {}; // 0 .. 12 line boxes, 13 the remarks
    std::array<QLabel*, 13> Label1 {};
    std::array<QPushButton*, 5> Command1 {}; // 1 .. 4
    QScrollBar* VScroll1 = nullptr;

    // RapportVragen
    bool VraagJaNee(const std::string& vraag) override;
    int VraagAntwoord(const std::string& vraag) override;
    void ToonMailScherm(const RapportWaarden& waarden) override;
    // The values of the report being made; nothing before the screen loaded.
    const RapportWaarden* Waarden() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Form_Load();
    // The page the entry works on while it is there, or nullptr; as a screen only to place
    // and close it.
    RapportBlad* Blad() const { return koppeling_->blad; }
    QWidget* BladScherm() const;
    std::string Tekst(int box) const;
    void ZetTekst(int box, const std::string& tekst);
    bool DatumToets(int toets);
    bool LijstToets(int lijst, int toets);
    void LijstGekozen(int lijst);
    void LijstFocus(int lijst);
    bool BoxToets(int box, int toets);
    void BoxEnter(int box);
    void DagInvoerOphalen();
    // The form closes with its page and text view; false when one stays.
    [[nodiscard]] bool SluitRapport();
    void Afsluiten();
    bool geladen_ = false;
    bool klikKiest_ = false; // one mouse click chooses in a list
    std::unique_ptr<RapportInvoer> invoer_;
    // What ties the page to this entry: the page puts itself in it.
    std::shared_ptr<RapportKoppeling> koppeling_;
    // The home screen under the report.
    NaarThuis thuis_;
    std::string agendaBericht_;
};

// Registers the report page and its entry column.
void RegistreerRapportSchermen();

} // namespace tkr::service
