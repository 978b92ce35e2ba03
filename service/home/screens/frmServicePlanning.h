#pragma once
// The service home screen: the first and permanent child window of ZEPT2010. It shows
// one customer in the customer grid, one of its machines in the machine grid with the
// machine line, and that machine's service history; its keys reach every service screen.
#include "common/state/AdministratieGewijzigd.h"
#include "platform/serial/SerialPort.h"
#include "service/desk/NotitieBestand.h"
#include "service/desk/ServiceActies.h"
#include "service/home/ServicePlanning.h"
#include "service/home/ThuisTerug.h"

#include <QWidget>
#include <array>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace tkr {
class FlexGrid;
} // namespace tkr

namespace tkr::service {

class frmServicePlanning : public QWidget,
                           public ServicePlanningOmgeving,
                           public ServiceActieOmgeving,
                           public NotitieOmgeving {
    Q_OBJECT
public:
    explicit frmServicePlanning(QWidget* parent = nullptr);
    ~frmServicePlanning() override;

    // The loaded home screen, or nullptr.
    static frmServicePlanning* Instantie();

    void Form_KeyDown(int toets);
    // What a list or dialogue over this screen hands back (the Thuis it was made with).
    void Terug(ThuisTerug wat);
    void MaakSchermLeeg() { logica_->MaakSchermLeeg(); }
    // The focus back after a list screen closed: the history's first line, or the grid.
    void SetFocusNaSluitenOverzichten();
    // The company rows read for this screen and the report page (the master-data editor
    // lists them itself).
    void HaalBedrijfsGegevensOP();
    // A text message through the GSM modem; the banner tells whether it went.
    void SendSMS(const std::string& MobileNumber, const std::string& Message);
    ServiceActies& Acties() { return *acties_; }

    FlexGrid* MSHFlexGrid1 = nullptr; // customer
    FlexGrid* MSHFlexGrid2 = nullptr; // machine
    QTreeWidget* ListView1 = nullptr; // service history
    QTreeWidget* ListView2 = nullptr; // machine line
    std::array<QPushButton*, 5> Command1 {}; // machine buttons
    std::array<QPushButton*, 5> Command2 {}; // action buttons
    std::array<QLabel*, 3> Label3 {};
    std::array<QLabel*, 2> Image1 {};
    std::array<QWidget*, 2> Frame {};
    QTextEdit* Text1_0 = nullptr; // the remarks box
    QLineEdit* Text1_1 = nullptr; // the notes indicator
    QDateEdit* DTPicker1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;

    // ServiceThuisOmgeving
    std::string KlantWaarde(int rij) const override;
    void ZetKlantWaarde(int rij, const std::string& waarde) override;
    void KleurOpmerking(bool metOpmerking) override;
    bool MachineKnopAan(int index) const override;
    bool ActieKnopAan(int index) const override;
    void ZetMachineKnop(int index, bool aan) override;
    void ZetActieKnop(int index, bool aan) override;
    void ToonGarantieMelding(const std::string& tekst) override;
    void ZetMachineRegel(const std::array<std::string, 4>& regel) override;
    std::array<std::string, 4> MachineRegel() const override;
    void ZetHistorie(const std::vector<HistorieRegel>& regels) override;
    void MaakLijstenLeeg() override;
    int GekozenHistorie() const override;
    void KiesHistorie(int index) override;
    HistorieRegel HistorieRegelVan(int index) const override;
    void VerwijderMededeling() override;
    ServicePlanning* Logica() { return logica_.get(); }
    // ServicePlanningOmgeving
    void ToonPopup(const std::string& groep, int xTwips) override;
    bool KiesMenu(const std::string& naam) override;
    void VoerActieUit(int index) override;
    void ToonScherm(const std::string& naam) override;
    void ToonKaart(schermnaam::Deur<lijsten::Bewerking> kaart, lijsten::Bewerking modus) override;
    bool SluitOpenSchermen() override;
    bool VraagJaNee(const std::string& vraag, const std::string& titel) override;
    void SluitProgramma() override;
    std::string OpmerkingTekst() const override;
    void MaakMachineRasterLeeg() override { ToonMachineRaster({}); }
    void BeeindigGesprek(const std::string& klant) override { acties_->BeeindigGesprek(klant, true); }
    void ZetKlantRij(int rij) override;
    void PrintKlantenkaart() override;
    bool OpenBestand(const std::string& pad) override;
    void ZetKlembord(const std::string& tekst) override;
    std::string LaatsteKlant() override;
    std::string ProgrammaMap() const override;
    // ServiceActieOmgeving
    std::string BelKnopTekst() const override { return belKnop_; }
    void ZetBelKnopTekst(const std::string& tekst) override;
    void ToonMelding(int label, const std::string& tekst, int twipsPerTeken) override;
    void VerbergMelding(int label) override;
    void KlantKolomNul() override;
    void OpmerkingEenRegel() override;
    int MarkeerBelRegel() override;
    int GekozenRegel() const override { return gekozenRegel_; }
    void ZetGekozenRegel(int rij) override { gekozenRegel_ = rij; }
    ModemInstelling LeesModemInstelling() override;
    std::string ModemApparaat() override;
    SerialPort& MSComm1() override { return mscomm1_; }
    SerialPort& MSComm2() override { return mscomm2_; }
    // NotitieOmgeving
    void NotitieVakBlauw() override;
    std::string NotitieVakTekst() const override;

protected:
    bool probeerSchermTeSluiten(const std::string& naam) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // In or out of use while a dialogue works over it; the focus on the customer grid's
    // first cell; the two call notices hidden, the second one unless it tells a number.
    void ZetBruikbaar(bool aan);
    void FocusOpKlantRaster();
    void VerbergKlantMeldingen();
    void Form_Load();
    void Form_Activate();
    void ListViewColumnHeaders();
    // The history columns as wide as designed, or as their texts need.
    void PasHistorieKolommenAan();
    void ZetKlantRasterOp();
    void ZetMachineRasterOp();
    void PlaatsOpmerkingVakken();
    void MarkeerRij(FlexGrid* grid, int rij);
    void KlantRasterKlik(int rij, int kolom);
    void HistorieKlik();
    void Text1_Click(int index);
    void MSHFlexGrid2_LostFocus();
    // Column 1 of the machine grid.
    void ToonMachineRaster(const std::array<std::string, kMachineRijen>& rijen);
    // The row of the customer grid left last among the telephone rows (0: none).
    int gekozenRegel_ = 0;
    // The call button's caption as the call knows it (the button breaks it in two lines).
    std::string belKnop_;
    SerialPort mscomm1_;
    SerialPort mscomm2_;
    // The modem settings as last read: a value the file cannot give keeps the former one.
    ModemInstelling modem_;
    int vorigeKlantRij_ = 0;
    int vorigeMachineRij_ = 0;
    std::unique_ptr<ServicePlanning> logica_;
    std::unique_ptr<ServiceActies> acties_;
    // The other service screens tell what they did; the screen follows (Bijwerken).
    void Bijwerken(const AdministratieWijziging& w);
    WijzigingLuisteraar luisteraar_ { [this](const AdministratieWijziging& w) { Bijwerken(w); } };
};

// Registers the home screen and the main window's actions on the shown customer.
void RegistreerServiceSchermen();

} // namespace tkr::service
