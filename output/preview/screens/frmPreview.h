#pragma once
// The print preview window "Printvoorbeeld": the toolbar with its commands and the zoom
// box, the shown page inside its viewport with the scroll bars, and the tab strip with
// one tab per page. What it shows and does lives in Afdrukvoorbeeld; the window places
// the controls, forwards keys and clicks, and shows the page at the chosen zoom.
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/NaVoorbeeld.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <string_view>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTextEdit;

namespace tkr {

class frmPreview : public QWidget {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    Afdrukvoorbeeld& Voorbeeld() { return voorbeeld_; }
    // True once the window is closing or closed.
    bool Ontladen() const { return ontladen_; }
    // The control of the screen the report came from that takes the focus back where that
    // screen asks for it (NaVoorbeeld::focusTerug...); none when the screen named none.
    void ZetTerugFocus(QWidget* terugFocus) { terugFocus_ = terugFocus; }

    // The hand-over into this window: hidden while the pages are rendered, then shown
    // with the focus; false when the report file was in use (the window stays hidden).
    bool MaakAfdrukVoorbeeld();

    // The window's activation (page 1 shown, the Excel button, a reminder run's letters).
    void Form_Activate();
    void PictureShow();
    void PasScrollbarsAan();

    // Commands.
    void btnPreview_Click(int index);
    void btnWord_Click();
    void btnExcel_Click();
    void btnPDF_Click();
    void cmdMailen_Click();
    void cmdBron_Click(int index);
    void CmdClose_Click();

    // Controls, named as on the form.
    QWidget* picToolbar = nullptr;
    QPushButton* btnWord = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnPDF = nullptr;
    std::array<QPushButton*, 3> btnPreview {};
    QComboBox* cboPercent = nullptr;
    QPushButton* cmdMailen = nullptr;
    std::array<QPushButton*, 2> cmdBron {};
    QPushButton* CmdClose = nullptr;
    QFrame* Frame1 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QTabBar* TabPreview = nullptr;
    QFrame* picParent = nullptr;
    QLabel* picChild = nullptr;
    QScrollBar* hscPreview = nullptr;
    QScrollBar* vscPreview = nullptr;
    QWidget* imgCorner = nullptr;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Form_KeyDown(int toets);
    void BesturingToets(QWidget* besturing, int& toets);
    void VerwerkBladerToets(int toets);
    void TabPreview_Click(int index);
    void picParent_Resize();
    void VulZoomBox();
    void ZetTabs();
    void Schuiven(int stap);
    // Closes the window; false when it stays (the user kept its mail form).
    bool Ontlaad();
    QWidget* Venster();

    Afdrukvoorbeeld voorbeeld_;
    QPointer<QWidget> terugFocus_;
    void geefFocusTerug();
    bool tabsZetten_ = false;
    bool ontladen_ = false;
};

namespace Preview {

// The preview window of the program: loaded (hidden) when it is not, inside the main
// window when there is one.
frmPreview& PreviewVenster();
// The hand-over of the report screens: the document made for the screen's command into
// the preview window, which is then shown. The mail form opened from it takes the
// document's kind and addressee. `terugFocus`: the screen's control that takes the focus
// back where its registration asks for it.
bool MaakAfdrukVoorbeeld(std::string_view opdracht, AfdrukDocument document, QWidget* terugFocus = nullptr);
// Registers the window with the main window's screens.
void RegistreerPreview();

// What the screens a preview comes from register for it (output/preview/NaVoorbeeld.h),
// for the command codes given. The screen is shown again when the preview closes, and
// with `rasterFocus` the control it handed with its document (its grid) gets the focus
// back, however the preview closed:
NaVoorbeeld ToonWeerNaVoorbeeld(
    const std::string& scherm, std::vector<std::string> menuknoppen, bool rasterFocus = false);
// the screen is unloaded when the preview closes:
NaVoorbeeld OntlaadNaVoorbeeld(const std::string& scherm, std::vector<std::string> menuknoppen);
// the control the screen handed with its document (its grid) gets the focus when the
// preview closes, where `voorwaarde` holds:
NaVoorbeeld RasterFocusNaVoorbeeld(
    const std::string& scherm, std::function<bool(const std::string& menuknop)> voorwaarde);

} // namespace Preview
} // namespace tkr
