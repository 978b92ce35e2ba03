#pragma once
// The bank statement import screen: the journal's bank and format, the statement folder
// and file, the from-date, "Importeren" and "Verwijder".
#include "records/MutatieBoeken.h"
#include "shell/screens/LijstScherm.h"

#include <array>
#include <filesystem>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tkr::ui {
class MapLijsten;
class MaskEdit;
} // namespace tkr::ui

namespace tkr::bankimport {

// Opened on the bank journal the journal list chose (schermnaam::TeleBankingOp): the
// statements are booked on it.
class frmTeleBanking : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmTeleBanking(
        const menu::Opening& opening, const Boekingsdagboek& dagboek = {}, QWidget* parent = nullptr);
    ~frmTeleBanking() override;
    void Laad() override;

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QLineEdit* Text1 = nullptr;
    ui::MaskEdit* MaskEdBox1 = nullptr;
    std::array<QLabel*, 2> Label2 {};

    // The folder shown (the statement folder).
    std::filesystem::path Map() const;
    void ZetMap(const std::filesystem::path& map);

    void Importeer();
    void Verwijder();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void VulBestanden();
    std::string GekozenBestand() const;
    void KiesBestand();
    void sluit();
    std::string Bank() const;
    std::string Formaat() const;

    const Boekingsdagboek dagboek_;
    std::string laatsteImport_; // "dd-mm-yyyy": where the next import starts
    ui::MapLijsten* mappen_ = nullptr;
    bool vervangBijEersteToets_ = false;
};

} // namespace tkr::bankimport
