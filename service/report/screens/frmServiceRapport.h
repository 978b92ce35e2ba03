#pragma once
// The service report page: one portrait page with the firm's title and address, the
// customer, the report choices, seven of the customer's machines, the check list, the
// supplies, the signatures and a one-off direct-debit mandate. The entry column beside it
// (frmPreServiceRapport) writes into its cells; it is printed and saved as drawn.
#include "service/records/ServiceStamgegevens.h"
#include "service/report/ServiceRapport.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace tkr {
class FlexGrid;
} // namespace tkr

namespace tkr::service {

class frmServiceRapport : public QWidget, public RapportBlad {
    Q_OBJECT
public:
    // Opened by its entry, it works for the entry through `koppeling`; opened by its name
    // alone it shows an empty report.
    explicit frmServiceRapport(std::shared_ptr<RapportKoppeling> koppeling, QWidget* parent = nullptr);
    ~frmServiceRapport() override;

    void NextPage_Click();
    void PreviousPage_Click();
    // The page as a picture of the stated size, rendered from the page itself.
    QImage Pagina() const;

    // RapportBlad
    void ZetKeuze(int kolom, const std::string& tekst) override;
    int KeuzeBreedte(int kolom) const override;
    void ZetLevering(int rij, int kolom, const std::string& tekst) override;
    int OpmerkingBreedte() const override;
    void ZetAkkoord(const std::string& tekst) override;
    void ZetTitel(const std::string& tekst) override;
    void ZetDatumLabel(const std::string& tekst) override;
    void ZetMachineOpRapport(int pagina) override;
    void ToonPaginaKnoppen(bool zichtbaar) override;
    bool PrintPaginas(int paginas) override;
    bool BewaarPagina(const std::filesystem::path& bitmap) override;
    std::string BedrijfsNaam() const override { return bedrijf_.Naam; }

    // The firm's own data as the page read it when it loaded.
    const EigenBedrijf& Bedrijf() const { return bedrijf_; }
    // The page of machines shown (1: the first seven).
    int HuidigePagina() const { return pagina_; }

    // The grids by their number 1 .. 9.
    std::array<FlexGrid*, 10> MSHFlexGrid {};
    std::array<QLabel*, 11> Label1 {};
    QPushButton* NextPage = nullptr;
    QPushButton* PreviousPage = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void RichtRapportRastersIn();
    void ZetLetters();
    void VoegSamen(FlexGrid* grid, int kolom);
    // The values of the report being made, as its entry column holds them (empty while
    // that is not loaded).
    const RapportWaarden& Waarden() const;
    std::shared_ptr<RapportKoppeling> koppeling_;
    bool geladen_ = false;
    EigenBedrijf bedrijf_;
    int pagina_ = 1;
};

} // namespace tkr::service
