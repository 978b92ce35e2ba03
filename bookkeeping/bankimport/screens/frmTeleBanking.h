#pragma once
// The bank statement import screen: the journal's bank and format, the statement folder
// and file, the from-date, "Importeren" and "Verwijder".
#include "shell/screens/DagboekOverdracht.h"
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

class frmTeleBanking : public lijsten::LijstScherm, public lijsten::OpentOpDagboek {
    Q_OBJECT
public:
    explicit frmTeleBanking(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmTeleBanking() override;
    void Laad() override;
    // The bank journal the journal list chose: the statements are booked on it.
    void NeemDagboekOver(const Boekingsdagboek& dagboek) override { dagboek_ = dagboek; }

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

    Boekingsdagboek dagboek_;
    std::string laatsteImport_; // "dd-mm-yyyy": where the next import starts
    ui::MapLijsten* mappen_ = nullptr;
    bool vervangBijEersteToets_ = false;
};

} // namespace tkr::bankimport
