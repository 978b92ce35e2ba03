#pragma once
// The bookkeeping home screen: the first and permanent child window of the main window.
// It shows the open administration's company data in a small grid, runs the start-up
// checks on its first activation and turns letters, digits and function keys into the
// program's screens.
#include "bookkeeping/home/ThuisScherm.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/Sluiten.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QDateEdit;
class QProgressBar;
class QTextEdit;

namespace tkr {
class FlexGrid;
class MDIForm1;
} // namespace tkr

namespace tkr::boekhouding {

class frmBoekhouding : public QWidget, public ThuisOmgeving, public SluitWeigering {
    Q_OBJECT
public:
    explicit frmBoekhouding(QWidget* parent = nullptr);
    ~frmBoekhouding() override;

    // The loaded home screen, or nullptr.
    static frmBoekhouding* Instantie();

    // The key handler; the print preview hands its digit keys on to it.
    void Form_KeyDown(int toetsCode, int shift = 0);
    // The checks again after a login.
    void StartFormActivate();
    // Lays out the home grid.
    void AdministratieGegevens();
    ThuisScherm& Logica() { return *logica_; }

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::array<QLabel*, 2> Label6 {}; // the title bar
    std::array<QLabel*, 2> Label5 {}; // the bar at the bottom
    QDateEdit* DTPicker1 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // ThuisOmgeving
    bool KiesMenu(const std::string& naam) override;
    bool MenuWerkt(const std::string& naam) override;
    void ToonPopup(const std::string& groep, int xTwips) override;
    void ToonScherm(const std::string& naam) override;
    void ToonSchermVoor(const std::string& naam, const std::string& opdracht) override;
    bool IngangGelopen() override;
    void PasDatabaseAan() override;
    void ZetMenuZichtbaar(const std::string& naam, bool zichtbaar) override;
    void MaakOnderhoudZichtbaar() override;
    void VulRaster(const std::array<std::string, 5>& regels) override;
    std::optional<menu::OpenDagboek> OpenDagboek() const override { return menu::OpenDagboekstand(); }
    bool SluitWerkSchermen() override;
    // The program does not end while a journal is out of balance or the folder holds no
    // administrations.
    bool WeigertSluiten() override { return logica_->WeigertSluiten(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Activate();
    void focusAlsActief();
    // The grid follows the changes other screens make to the administration.
    void Bijwerken(const AdministratieWijziging& wijziging);
    std::unique_ptr<ThuisScherm> logica_;
    WijzigingLuisteraar luisteraar_ { [this](const AdministratieWijziging& w) { Bijwerken(w); } };
};

// Registers the home screen with the menu table, and the packer of the administration
// backup.
void RegistreerBoekhoudingSchermen();

} // namespace tkr::boekhouding
