/*
 * Shows a report as page pictures that can be zoomed, printed, exported, mailed and redrawn in
 * another font. The document, zoom and pictures live in voorbeeld_; the widgets mirror them, and
 * voorbeeld_ calls back to hide, show and redraw the window. Preview::MaakAfdrukVoorbeeld finds or
 * makes the window, hands it the command code and document, and then has the pages made. Keys pass
 * the event filter before the focused control sees them. Closing runs the follow-ups registered
 * for the command code, unless the mail form refuses to close.
 */
#include "output/preview/screens/frmPreview.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "output/mail/MailContext.h"
#include "output/preview/NaVoorbeeld.h"
#include "platform/printer/Printer.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/WachtendeInvoer.h"
#include "schermnamen/Uitvoer.h"
#include "shell/layout/Muiswiel.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <utility>

namespace tkr {
namespace {

int Px(double twips)
{
    return ui::TwipsNaarPixels(twips);
}

// The reverse of Px in whole numbers: at 96 pixels to the inch, 200 pixels give 200 * 1440 / 96 =
// 3000 twips. The 15 covers an inch that comes out at 0 pixels and avoids a division by zero.
int Tw(int pixels)
{
    return Px(1440) > 0 ? pixels * 1440 / Px(1440) : pixels * 15;
}

using ui::Soort;

// The form's controls; those inside the viewport and the hidden frame are made inside
// them. The toolbar buttons keep their designed places; the viewport, the tab strip
// and the toolbar's width follow the window.
constexpr ui::Besturing kPreviewBesturingen[] = {
    // kind, name, index, left, top, width, height, caption, visible
    { Soort::Eigen, "picToolbar", -1, 120, 0, 10095, 495 },
    { Soort::Knop, "btnWord", -1, 120, 60, 795, 315, "&Word" },
    { Soort::Knop, "btnExcel", -1, 900, 60, 795, 315, "&Excel" },
    { Soort::Knop, "btnPDF", -1, 1680, 60, 795, 315, "PD&F" },
    { Soort::Knop, "btnPreview", 0, 2460, 60, 795, 315, "&Print" },
    { Soort::Knop, "btnPreview", 1, 3240, 60, 855, 315, "Zoom &In" },
    { Soort::Knop, "btnPreview", 2, 4080, 60, 1095, 315, "Zoom &Out" },
    { Soort::Keuzelijst, "cboPercent", -1, 5160, 60, 855, 315 },
    { Soort::Knop, "cmdMailen", -1, 6000, 60, 855, 315, "&Mailen" },
    { Soort::Knop, "cmdBron", 0, 6840, 60, 1095, 315, "Font &Klein" },
    { Soort::Knop, "cmdBron", 1, 7920, 60, 1095, 315, "Font &Groot" },
    { Soort::Knop, "CmdClose", -1, 9000, 60, 975, 315, "&Afsluiten" },
    { Soort::Eigen, "Frame1", -1, 4320, 480, 4695, 2895, "", false },
    { Soort::Eigen, "RichTextBox1", -1, 120, 120, 4455, 2295 },
    { Soort::Eigen, "Label1", -1, 120, 2520, 1935, 255 },
    { Soort::Eigen, "TabPreview", -1, 120, 3720, 4215, 375 },
    { Soort::Eigen, "picParent", -1, 120, 600, 4095, 2835 },
    { Soort::Eigen, "picChild", -1, 720, 360, 2655, 1875 },
    { Soort::Eigen, "hscPreview", -1, 300, 2280, 2895, 195 },
    { Soort::Eigen, "vscPreview", -1, 3720, 120, 195, 2475 },
    { Soort::Eigen, "imgCorner", -1, 3360, 2340, 240, 240, "", false },
};
constexpr ui::SchermOntwerp kPreviewOntwerp { schermnaam::Preview, "Printvoorbeeld", 10275, 5610,
    kPreviewBesturingen,
    /*zonderVensterknoppen=*/true };

// The QPointer turns null when the window is deleted, so PreviewVenster never picks up a dangling
// window from here.
QPointer<frmPreview>& geladen()
{
    static QPointer<frmPreview> venster;
    return venster;
}

// The one the menu made last: the preview screen shown by its name is that one.
QPointer<frmPreview>& gemaakt()
{
    static QPointer<frmPreview> venster;
    return venster;
}

} // namespace

frmPreview::frmPreview(QWidget* parent)
    : QWidget(parent)
{
    // Set when the builder makes Frame1 and picParent, and used as parents right after. The table
    // therefore has to name these two before the controls inside them.
    QWidget* frame = nullptr;
    QWidget* viewport = nullptr;
    const ui::Besturingen b
        = ui::BouwScherm(this, kPreviewOntwerp, [&](const ui::Besturing& r, QWidget* scherm) -> QWidget* {
              const std::string naam = r.naam;
              if (naam == "picToolbar")
                  return new QWidget(scherm);
              if (naam == "Frame1")
                  return frame = new QFrame(scherm);
              if (naam == "RichTextBox1") {
                  auto* box = new QTextEdit(frame);
                  box->setReadOnly(true);
                  return box;
              }
              if (naam == "Label1")
                  return new QLabel(frame);
              if (naam == "TabPreview")
                  return new QTabBar(scherm);
              if (naam == "picParent")
                  return viewport = new QFrame(scherm);
              if (naam == "picChild")
                  return new QLabel(viewport);
              if (naam == "hscPreview")
                  return new QScrollBar(Qt::Horizontal, viewport);
              if (naam == "vscPreview")
                  return new QScrollBar(Qt::Vertical, viewport);
              if (naam == "imgCorner")
                  return new QWidget(viewport);
              // Only the push buttons and the combo box of the table get here. A new Eigen row
              // needs a branch of its own above.
              return nullptr;
          });
    picToolbar = b.Neem<QWidget>("picToolbar");
    btnWord = b.Neem<QPushButton>("btnWord");
    btnExcel = b.Neem<QPushButton>("btnExcel");
    btnPDF = b.Neem<QPushButton>("btnPDF");
    for (int i = 0; i < 3; ++i)
        btnPreview[static_cast<std::size_t>(i)] = b.Neem<QPushButton>("btnPreview", i);
    cboPercent = b.Neem<QComboBox>("cboPercent");
    cmdMailen = b.Neem<QPushButton>("cmdMailen");
    cmdBron[0] = b.Neem<QPushButton>("cmdBron", 0);
    cmdBron[1] = b.Neem<QPushButton>("cmdBron", 1);
    CmdClose = b.Neem<QPushButton>("CmdClose");
    Frame1 = b.Neem<QFrame>("Frame1");
    RichTextBox1 = b.Neem<QTextEdit>("RichTextBox1");
    Label1 = b.Neem<QLabel>("Label1");
    TabPreview = b.Neem<QTabBar>("TabPreview");
    picParent = b.Neem<QFrame>("picParent");
    picChild = b.Neem<QLabel>("picChild");
    hscPreview = b.Neem<QScrollBar>("hscPreview");
    vscPreview = b.Neem<QScrollBar>("vscPreview");
    imgCorner = b.Neem<QWidget>("imgCorner");

    picToolbar->lower(); // the buttons lie on it
    for (QPushButton* k : { btnWord, btnExcel, btnPDF, btnPreview[0], btnPreview[1], btnPreview[2], cmdMailen,
             cmdBron[0], cmdBron[1], CmdClose })
        k->setAutoDefault(true); // Enter presses the focused button
    TabPreview->setExpanding(false);
    TabPreview->addTab("Page 1");
    picParent->setFrameShape(QFrame::StyledPanel);
    picParent->setFrameShadow(QFrame::Sunken);
    picParent->setAutoFillBackground(true);
    picParent->setBackgroundRole(QPalette::Dark);
    picChild->setScaledContents(true);
    // The scroll bars share this parent and lie over the picture's edges, so the picture has to
    // stay beneath them.
    picChild->lower();
    for (QScrollBar* balk : { hscPreview, vscPreview }) {
        // Scroll values are in twips, not pixels; they are converted only when the picture is
        // moved.
        balk->setSingleStep(500);
        balk->setPageStep(2000);
        balk->setFocusPolicy(Qt::NoFocus);
    }
    imgCorner->setAutoFillBackground(true);

    connect(btnPreview[0], &QPushButton::clicked, this, [this] { btnPreview_Click(0); });
    connect(btnPreview[1], &QPushButton::clicked, this, [this] { btnPreview_Click(1); });
    connect(btnPreview[2], &QPushButton::clicked, this, [this] { btnPreview_Click(2); });
    connect(btnWord, &QPushButton::clicked, this, [this] { btnWord_Click(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { btnExcel_Click(); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { btnPDF_Click(); });
    connect(cmdMailen, &QPushButton::clicked, this, [this] { cmdMailen_Click(); });
    connect(cmdBron[0], &QPushButton::clicked, this, [this] { cmdBron_Click(0); });
    connect(cmdBron[1], &QPushButton::clicked, this, [this] { cmdBron_Click(1); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    // activated comes only from a choice by the user, so setting the index from code does not
    // choose a zoom again.
    connect(cboPercent, &QComboBox::activated, this, [this](int i) { voorbeeld_.KiesZoom(i); });
    // The tab bar also reports a change while ZetTabs adds, removes or selects tabs; the flag
    // keeps those from counting as clicks.
    connect(TabPreview, &QTabBar::currentChanged, this, [this](int i) {
        if (!tabsZetten_)
            TabPreview_Click(i);
    });
    // Scrolling moves the picture the opposite way inside the viewport: a vertical value of 720
    // puts its top half an inch above the viewport's top.
    auto schuif = [this] { picChild->move(-Px(hscPreview->value()), -Px(vscPreview->value())); };
    connect(hscPreview, &QScrollBar::valueChanged, this, schuif);
    connect(vscPreview, &QScrollBar::valueChanged, this, schuif);

    // The window sees every key before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    picParent->installEventFilter(this);

    voorbeeld_.PictureShow = [this] { PictureShow(); };
    Form_Load();
}

// Leaves the wheel alone when another screen has been coupled since; otherwise the coupling would
// outlive this window and its scroll bar.
frmPreview::~frmPreview()
{
    if (MousewheelExt::GekoppeldScherm() == this)
        MousewheelExt::OntkoppelMuiswiel();
}

void frmPreview::Form_Load()
{
    // The flag is up while the zoom list and percentage are set together, and down again before
    // normal use. cmdBron_Click keeps the same order.
    voorbeeld_.ZoomLijstVullen = true;
    VulZoomBox();
    voorbeeld_.ZoomPercentage = 100;
    voorbeeld_.ZoomLijstVullen = false;
    voorbeeld_.cpAantalPages = 1;
    MousewheelExt::KoppelMuiswiel(this, MousewheelExt::Wiel::Voorbeeld, vscPreview);
}

QWidget* frmPreview::Venster()
{
    return module1ext::SchermVenster(this);
}

void frmPreview::VulZoomBox()
{
    voorbeeld_.VulZoomLijst();
    // Clearing and refilling changes the current index several times; the blocker keeps the combo
    // box silent until the final index is set.
    QSignalBlocker stil(cboPercent);
    cboPercent->clear();
    for (const std::string& item : voorbeeld_.cboPercent)
        cboPercent->addItem(QString::fromStdString(item));
    cboPercent->setCurrentIndex(voorbeeld_.cboListIndex);
}

// Sets the callbacks first, because voorbeeld_ hides and shows the window through them while it
// makes the pages. Texts, tabs and picture are then copied to the widgets, whether or not the
// result is true.
bool frmPreview::MaakAfdrukVoorbeeld()
{
    // Venster() is asked at the moment of the call, so the callback acts on the window that holds
    // the form by then.
    voorbeeld_.Verberg = [this] { Venster()->hide(); };
    voorbeeld_.Toon = [this] {
        QWidget* venster = Venster();
        show();
        venster->show();
        // Only a window inside the main window's area is stretched; one that stands on its own
        // keeps its geometry.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(venster); sub && sub->mdiArea()) {
            // Over the whole inner area of the main window.
            sub->mdiArea()->setActiveSubWindow(sub);
            sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->contentsRect().size()));
        }
        Form_Activate();
        cmdBron[1]->setFocus();
    };
    bool getoond = voorbeeld_.MaakAfdrukVoorbeeld();
    Label1->setText(QString::fromStdString(voorbeeld_.Label1));
    RichTextBox1->setPlainText(QString::fromStdString(voorbeeld_.RichTextBox1));
    ZetTabs();
    PictureShow();
    return getoond;
}

// Adjusts only the number of tabs; tabs that remain keep their text. Going from 1 tab to 3,
// count() is 1 and then 2, which is also the index of the next caption to add. TabPreview_Click
// stays out of it, as it would redraw and move the focus halfway.
void frmPreview::ZetTabs()
{
    tabsZetten_ = true;
    const auto captions = voorbeeld_.TabCaptions();
    while (TabPreview->count() > static_cast<int>(captions.size()))
        TabPreview->removeTab(TabPreview->count() - 1);
    while (TabPreview->count() < static_cast<int>(captions.size()))
        TabPreview->addTab(QString::fromStdString(captions[static_cast<std::size_t>(TabPreview->count())]));
    TabPreview->setCurrentIndex(voorbeeld_.TabIndex);
    tabsZetten_ = false;
}

// Besides window activation, this runs when the preview is shown and at the start of a font
// change. Activeer decides whether the Excel button can be used.
void frmPreview::Form_Activate()
{
    btnExcel->setEnabled(voorbeeld_.Activeer());
    PictureShow();
}

void frmPreview::PictureShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto& paginas = voorbeeld_.picPreview;
    const double factor = voorbeeld_.ZoomPercentage / 100.0;
    // The label gets its size first, because the page is then scaled to exactly that size. At 50
    // percent a page 11906 twips wide becomes 5953 twips, about 397 pixels at 96 to the inch.
    picChild->resize(Px(voorbeeld_.Pagina.breedte * factor), Px(voorbeeld_.Pagina.hoogte * factor));
    // Without pages the picture already there stays, but the label size and the scroll bars still
    // follow the zoom.
    if (!paginas.empty()) {
        // A new layout can have fewer pages than the one before: index 5 with 3 pages shows index
        // 2, the last.
        const auto pagina = static_cast<std::size_t>(
            std::clamp<int>(voorbeeld_.GetoondePagina, 0, static_cast<int>(paginas.size()) - 1));
        picChild->setPixmap(QPixmap::fromImage(
            paginas[pagina].scaled(picChild->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    PasScrollbarsAan();
    QApplication::restoreOverrideCursor();
}

void frmPreview::PasScrollbarsAan()
{
    // The inner rectangle leaves out the frame's border; both sizes go to the calculation, in
    // twips. The free function of the same name does the arithmetic, and this method only applies
    // its answer to the widgets.
    const QRect binnen = picParent->contentsRect();
    Schuifbalken s = tkr::PasScrollbarsAan(Tw(picChild->width()), Tw(picChild->height()),
        Tw(picParent->width()), Tw(picParent->height()), Tw(binnen.width()), Tw(binnen.height()));
    vscPreview->setVisible(s.verticaal);
    if (s.verticaal) {
        vscPreview->setMaximum(s.vMax);
        vscPreview->setPageStep(s.vLargeChange);
    } else {
        // A hidden bar goes back to 0, otherwise a page that now fits would stay shifted with no
        // bar to bring it back.
        vscPreview->setValue(0);
    }
    hscPreview->setVisible(s.horizontaal);
    if (s.horizontaal) {
        hscPreview->setMaximum(s.hMax);
        hscPreview->setPageStep(s.hLargeChange);
    } else {
        hscPreview->setValue(0);
    }
    imgCorner->setVisible(s.hoek);
    // The bars report only a changed value, so the picture is also placed here for the case that
    // both values stayed the same.
    picChild->move(-Px(hscPreview->value()), -Px(vscPreview->value()));
}

void frmPreview::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimized window keeps its last layout, as its size then says nothing about the room for
    // the controls.
    if (isMinimized())
        return;
    picToolbar->setGeometry(0, 0, width(), picToolbar->height());
    TabPreview->setGeometry(Px(100), height() - TabPreview->sizeHint().height() - Px(100), width() - Px(200),
        TabPreview->sizeHint().height());
    // The viewport takes what is left between the toolbar and the tab strip. Its own resize event
    // then reaches eventFilter, which has picParent_Resize place the scroll bars.
    picParent->setGeometry(Px(100), picToolbar->height() + Px(100), width() - Px(200),
        height() - TabPreview->sizeHint().height() - picToolbar->height() - Px(200));
}

void frmPreview::picParent_Resize()
{
    const QRect b = picParent->contentsRect();
    const int balk = vscPreview->sizeHint().width();
    const int balkH = hscPreview->sizeHint().height();
    // QRect::right() is the last pixel inside, hence the + 1: with left 1, width 400 and a bar of
    // 17, the bar starts at 384 and covers up to 400. Each bar stops short of the other, which
    // leaves the corner for imgCorner.
    vscPreview->setGeometry(b.right() + 1 - balk, b.top(), balk, b.height() - balkH);
    hscPreview->setGeometry(b.left(), b.bottom() + 1 - balkH, b.width() - balk, balkH);
    imgCorner->setGeometry(vscPreview->x(), hscPreview->y(), balk, balkH);
    PasScrollbarsAan();
}

bool frmPreview::event(QEvent* e)
{
    // A window that is still hidden is not drawn on activation; the Toon callback calls
    // Form_Activate itself.
    if (e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    return QWidget::event(e);
}

void frmPreview::TabPreview_Click(int index)
{
    // The tab bar reports -1 when it has no current tab.
    if (index < 0)
        return;
    voorbeeld_.TabIndex = index;
    voorbeeld_.GetoondePagina = index;
    PictureShow();
    cmdBron[1]->setFocus();
}

// ------------------------------------------------------------------ commands

void frmPreview::btnPreview_Click(int index)
{
    if (index == 0)
        voorbeeld_.DrukPaginasAf(Printer::Huidig());
    else if (index == 1)
        voorbeeld_.VergrootZoom();
    else if (index == 2)
        voorbeeld_.VerkleinZoom();
    // The zoom buttons change the index in voorbeeld_, and the list has to show the same
    // percentage.
    cboPercent->setCurrentIndex(voorbeeld_.cboListIndex);
}

void frmPreview::btnWord_Click()
{
    // When the command has no word-processor document, OpenAfdrukRtf is not called and only the
    // message is removed.
    if (Preview::WordOpent(voorbeeld_.Opdracht) && !Preview::OpenAfdrukRtf())
        return; // the banner says the word processor could not be started
    Hoofdvenster().VerwijderMededeling();
}

void frmPreview::btnExcel_Click()
{
    // The message is removed only after success, so one that tells of a failure stays readable.
    if (Preview::OpenAfdrukCsv())
        Hoofdvenster().VerwijderMededeling();
}

void frmPreview::btnPDF_Click()
{
    voorbeeld_.MaakPdfVanPaginas();
}

void frmPreview::cmdMailen_Click()
{
    Hoofdvenster().VerwijderMededeling();
    if (!menu::SchermBestaat(schermnaam::SendMail))
        return;
    mail::MailContext context;
    const AfdrukDocument& document = voorbeeld_.Document;
    context.afdrukSoort = document.soort;
    context.relatieNaam = document.relatie.naam;
    context.debiteurNummer = document.relatie.nummer;
    context.debiteurEmail = document.relatie.email;
    // The mail form works for the command the preview was made for.
    menu::ToonScherm(schermnaam::SendMailMet, menu::Opening { .opdracht = voorbeeld_.Opdracht }, context);
}

// At the font limit the follow-ups are skipped, but WijzigFont still runs and its answer decides
// whether anything is drawn again.
void frmPreview::cmdBron_Click(int index)
{
    // The screen the report came from may stay out of sight while it is drawn again.
    if (!Afdrukvoorbeeld::AanFontGrens(index)) {
        for (const Preview::NaVoorbeeld* na : Preview::NaVoorbeeldVoor(voorbeeld_.Opdracht))
            if (na->bijHertekenen)
                na->bijHertekenen();
    }
    if (!voorbeeld_.WijzigFont(index))
        return;
    // Render again into this window, at 100 percent and showing page 1.
    if (auto* hoofd = shell::HuidigeOmgeving().venster)
        hoofd->setFocus();
    Form_Activate();
    // The zoom goes back to 100 before the pages are made, because PictureShow reads it for the
    // size of the new picture.
    voorbeeld_.ZoomLijstVullen = true;
    VulZoomBox();
    voorbeeld_.ZoomPercentage = 100;
    voorbeeld_.ZoomLijstVullen = false;
    MaakAfdrukVoorbeeld();
    repaint();
}

void frmPreview::CmdClose_Click()
{
    Ontlaad();
}

void frmPreview::geefFocusTerug()
{
    // A control that is not visible, or none at all, leaves the focus where it is.
    if (terugFocus_ && terugFocus_->isVisible())
        terugFocus_->setFocus();
}

// True when the window is closed, also when it already was, so a second call does not run the
// follow-ups again. False means closeEvent refused and the preview is still in use.
bool frmPreview::Ontlaad()
{
    return ontladen_ || Venster()->close();
}

void frmPreview::closeEvent(QCloseEvent* e)
{
    // Its mail form goes with it. Typed text in the form goes only when the user says so;
    // on Nee the preview stays too, with its form. A form that is sending cannot go yet and
    // stays on its own, as it says.
    if (!menu::IsBezig(schermnaam::SendMail) && !menu::ProbeerSchermTeSluiten(schermnaam::SendMail)) {
        e->ignore();
        return;
    }
    // Set before the follow-ups run: if one of them asks for a preview, PreviewVenster must not
    // hand back this closing window.
    ontladen_ = true;
    // Runs in order of registration, with the focus step of each directly after its own
    // bijSluiten, since showing a screen can take the focus away.
    for (const Preview::NaVoorbeeld* na : Preview::NaVoorbeeldVoor(voorbeeld_.Opdracht)) {
        if (na->bijSluiten)
            na->bijSluiten();
        if (na->focusTerugBijSluiten)
            geefFocusTerug();
    }
    // Done here too and not only in the destructor, as a closed window can exist for some time
    // before it is deleted.
    if (MousewheelExt::GekoppeldScherm() == this)
        MousewheelExt::OntkoppelMuiswiel();
    QWidget::closeEvent(e);
}

// ------------------------------------------------------------------ keys

void frmPreview::Schuiven(int stap)
{
    // A hidden bar means the page fits in height, so there is nothing to scroll.
    if (vscPreview->isVisible())
        vscPreview->setValue(Schuif(vscPreview->value(), stap, vscPreview->minimum(), vscPreview->maximum()));
}

bool frmPreview::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == picParent && e->type() == QEvent::Resize) {
        picParent_Resize();
        // False lets the viewport handle its own resize as well.
        return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    int toets = vk::keyCode(*k);
    // Up and Down scroll the page while the window has the focus, on key-down and on
    // key-up alike.
    if (toets == vk::Up || toets == vk::Down) {
        // One tap on Down moves 1000 twips, 500 on the press and 500 on the release. While the key
        // is held, the repeated presses count but the repeated releases do not.
        if (e->type() == QEvent::KeyPress || !k->isAutoRepeat())
            Schuiven(toets == vk::Down ? 500 : -500);
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* besturing = qobject_cast<QWidget*>(doel);
    // Form_KeyDown can close the window, and a window of its own may be deleted with it. The guard
    // is tested before a member is touched again.
    QPointer<frmPreview> zelf(this);
    Form_KeyDown(toets);
    if (!zelf || ontladen_)
        return true;
    // BesturingToets can set the key to 0 to mark it as used, so the original is kept for the test
    // below. Letters pressed with a modifier pass through, which leaves the Alt shortcuts of the
    // buttons working.
    const int voor = toets;
    BesturingToets(besturing, toets);
    // Keys the window or the control took go no further.
    return toets == 0 || voor == vk::PageDown || voor == vk::PageUp || voor == vk::End || voor == vk::Home
        || (voor >= 'A' && voor <= 'Z' && k->modifiers() == Qt::NoModifier);
}

void frmPreview::Form_KeyDown(int toets)
{
    // The letters only move the focus; Enter then presses the button. Digits 0 and 3 have no case
    // here and do nothing.
    switch (toets) {
    case 'A':
        CmdClose->setFocus();
        ui::LaatGebeurtenissenLopen();
        break;
    case 'K':
        cmdBron[0]->setFocus();
        break;
    case 'G':
        cmdBron[1]->setFocus();
        break;
    case 'I':
        btnPreview[1]->setFocus();
        break;
    case 'M':
        cmdMailen->setFocus();
        break;
    case 'E':
        btnExcel->setFocus();
        break;
    case 'O':
        btnPreview[2]->setFocus();
        break;
    case 'P':
        btnPreview[0]->setFocus();
        break;
    case 'F':
        btnPDF->setFocus();
        break;
    case 'W':
        btnWord->setFocus();
        break;
    case '1':
    case '2':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
        // The home screen handles the digit once the preview is gone.
        if (!Ontlaad())
            break;
        // The key is posted instead of sent, so it arrives after this key event has been dealt
        // with. '4' becomes Qt::Key_0 + 4, which is Qt::Key_4. A refused close skips this, and the
        // digit then has no effect.
        if (QWidget* thuis = shell::Hoofdscherm())
            QApplication::postEvent(thuis,
                new QKeyEvent(
                    QEvent::KeyPress, Qt::Key_0 + (toets - '0'), Qt::NoModifier, QString(QChar(toets))));
        break;
    }
    case vk::Escape:
        Ontlaad();
        break;
    case vk::F1:
        shell::ToonSchermHelp(this);
        break;
    default:
        break;
    }
}

void frmPreview::VerwerkBladerToets(int toets)
{
    // End and Home move by 2000 twips and do not jump to the end or the top of the page.
    if (toets == vk::End) {
        Schuiven(2000);
    } else if (toets == vk::Home) {
        Schuiven(-2000);
    } else if (toets == vk::PageDown || toets == vk::PageUp) {
        // Paging moves the focus, here to the tabs and after a page change on to the Font Groot
        // button. Callers that want to keep the focus set it again afterwards.
        TabPreview->setFocus();
        // Tabs counted from 1 as on the form.
        int paginaNummer = TabPreview->currentIndex() + 1 + (toets == vk::PageDown ? 1 : -1);
        // On the first of 3 tabs PageDown gives 0 + 1 + 1 = 2, which selects index 1. PageUp there
        // gives 0 and is ignored, so paging does not wrap round.
        if (paginaNummer >= 1 && paginaNummer <= TabPreview->count())
            TabPreview->setCurrentIndex(paginaNummer - 1);
    }
}

// Runs after Form_KeyDown, with the control that had the focus when the key came in, even if the
// focus has moved since.
void frmPreview::BesturingToets(QWidget* besturing, int& toets)
{
    const bool blader = toets == vk::PageDown || toets == vk::PageUp;
    if (besturing == btnExcel || besturing == btnPDF || besturing == btnPreview[0]
        || besturing == btnPreview[1] || besturing == btnPreview[2] || besturing == btnWord) {
        VerwerkBladerToets(toets);
    } else if (besturing == cmdMailen || besturing == CmdClose) {
        VerwerkBladerToets(toets);
        if (toets == 'M' || blader) {
            VerwerkBladerToets(toets);
            besturing->setFocus();
        }
    } else if (besturing == cmdBron[0] || besturing == cmdBron[1]) {
        VerwerkBladerToets(toets);
        if (toets == 'G' || blader) {
            VerwerkBladerToets(toets);
            cmdBron[1]->setFocus();
        }
        if (toets == 'K' || blader) {
            VerwerkBladerToets(toets);
            cmdBron[0]->setFocus();
        }
    } else if (besturing == cboPercent) {
        // Left and Right go to the neighbouring buttons on the toolbar. The 0 makes the filter
        // stop the key, otherwise the combo box would also change its selection.
        if (toets == vk::Left) {
            toets = 0;
            btnPreview[2]->setFocus();
        } else if (toets == vk::Right) {
            toets = 0;
            cmdMailen->setFocus();
        }
        if (toets == 'P' || blader) {
            VerwerkBladerToets(toets);
            cboPercent->setFocus();
        }
    }
}

// ------------------------------------------------------------------ the one window

namespace Preview {

// Looks first for the window in use, then asks the menu for one, and makes its own as a last
// resort. A window that has closed but is not yet deleted counts as gone.
frmPreview& PreviewVenster()
{
    frmPreview* venster = geladen();
    if (venster && venster->Ontladen())
        venster = nullptr;
    if (!venster && menu::SchermBestaat(schermnaam::Preview)) {
        QWidget* getoond = menu::ToonScherm(schermnaam::Preview);
        // ToonScherm returns a plain QWidget; only when it is the window the registered factory
        // made last is it used as a frmPreview.
        venster = getoond && getoond == gemaakt() ? gemaakt().data() : nullptr;
        if (venster) {
            // Not its designed size: the hand-over lays it over the main window's area.
            venster->setMinimumSize(0, 0);
            venster->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
    if (!venster)
        venster = new frmPreview;
    if (!qobject_cast<QMdiSubWindow*>(module1ext::SchermVenster(venster)))
        venster->setAttribute(Qt::WA_DeleteOnClose); // a window of its own goes when closed
    // A window that is used again stays visible here; only a newly found one is hidden and
    // remembered.
    if (venster != geladen()) {
        geladen() = venster;
        module1ext::SchermVenster(venster)->hide(); // hidden until its pages are drawn
    }
    return *venster;
}

bool MaakAfdrukVoorbeeld(std::string_view opdracht, AfdrukDocument document, QWidget* terugFocus)
{
    // The command code and document have to be in place before the pages are made. The code also
    // stays behind for closing, the font change and the mail form, which all look it up later.
    frmPreview& venster = PreviewVenster();
    venster.ZetTerugFocus(terugFocus);
    venster.Voorbeeld().Opdracht = opdracht;
    venster.Voorbeeld().Document = std::move(document);
    return venster.MaakAfdrukVoorbeeld();
}

// The key joins the kind of action and the screen, as in "toon X" beside "ontlaad X" and "focus
// X". One screen can so have one of each kind, while a second "toon X" replaces the first,
// including its command codes.
NaVoorbeeld ToonWeerNaVoorbeeld(
    const std::string& scherm, std::vector<std::string> menuknoppen, bool rasterFocus)
{
    NaVoorbeeld na;
    na.sleutel = "toon " + scherm;
    na.menuknoppen = std::move(menuknoppen);
    // The name is captured by value, because the action runs long after this function has
    // returned.
    na.bijSluiten = [scherm] {
        if (menu::GeladenScherm(scherm) || menu::SchermBestaat(scherm))
            menu::ToonScherm(scherm);
    };
    na.focusTerugBijSluiten = rasterFocus;
    return na;
}

NaVoorbeeld OntlaadNaVoorbeeld(const std::string& scherm, std::vector<std::string> menuknoppen)
{
    NaVoorbeeld na;
    na.sleutel = "ontlaad " + scherm;
    na.menuknoppen = std::move(menuknoppen);
    // The preview closes whatever the answer: a screen that stays stands in front as it was.
    na.bijSluiten = [scherm] { (void)menu::ProbeerSchermTeSluiten(scherm); };
    return na;
}

// Leaves the command codes empty, so the condition alone decides; without a condition it holds for
// every preview. There is no closing action, only the return of the focus.
NaVoorbeeld RasterFocusNaVoorbeeld(
    const std::string& scherm, std::function<bool(const std::string& menuknop)> voorwaarde)
{
    NaVoorbeeld na;
    na.sleutel = "focus " + scherm;
    na.voorwaarde = std::move(voorwaarde);
    na.focusTerugBijSluiten = true;
    return na;
}

void RegistreerPreview()
{
    // The factory remembers the window it made, which is how PreviewVenster recognises it. Without
    // this registration PreviewVenster makes a window itself.
    menu::RegistreerScherm(schermnaam::Preview, [] {
        auto* venster = new frmPreview;
        gemaakt() = venster;
        return venster;
    });
}

} // namespace Preview
} // namespace tkr
