/*
 * Runs the dictionary generator from three buttons while keeping the screen responsive. Loop
 * starts a run on the interface thread, and the generator reports back through Scherm, which shows
 * progress and lets waiting events through when asked whether to stop. That is how a click on
 * cmdAfsluiten can set stop_ in the middle of a run. Meanwhile bezig_ blocks a second run and the
 * closing of the screen.
 */
#include "maintenance/screens/frmWoordenBoek.h"

#include "schermnamen/Onderhoud.h"
#include "common/state/MainWindowPort.h"
#include "maintenance/woordenboek/WoordenBoek.h"
#include "platform/app/App.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/WachtendeInvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tkr::onderhoud {

namespace {

using ui::Soort;

constexpr ui::Besturing kWoordenBoekBesturingen[] = {
    { Soort::Knop, "Command1", -1, 120, 240, 1215, 495, "Individueel" },
    { Soort::Knop, "Command2", -1, 120, 840, 1215, 495, "Per Letter" },
    { Soort::Knop, "Command3", -1, 120, 1440, 1215, 495, "Herindexen" },
    { Soort::Knop, "cmdAfsluiten", -1, 3240, 1440, 1215, 495, "Afsluiten" },
    { Soort::Label, "Label1", -1, 2880, 360, 1215, 375 },
};

constexpr ui::SchermOntwerp kWoordenBoekOntwerp { schermnaam::WoordenBoek, "Woordenboek", 4680, 2055,
    kWoordenBoekBesturingen, true };

} // namespace

// What the runs show: the progress bar of long runs over status panel 3, the banner,
// the caption of "Afsluiten" and the start time.
class frmWoordenBoek::Scherm : public woordenboek::Omgeving {
public:
    // Made before the buttons and label exist, so it only keeps the reference; the controls are
    // reached later, during a run.
    explicit Scherm(frmWoordenBoek& s)
        : s_(s)
    {
    }
    void ToonVoortgang(int64_t waarde, int64_t maximum) override
    {
        QProgressBar* balk = Hoofdvenster().Voortgangsbalk();
        if (!balk)
            return;
        // The bar belongs to the main window, so it is placed and shown only when it is not yet
        // visible; later calls just move it.
        if (!balk->isVisible()) {
            Hoofdvenster().ZetVoortgangOpPanel3(*balk);
            balk->show();
        }
        // Qt shows a bar with range 0 to 0 as endlessly busy, so the maximum is at least 1. With
        // maximum 0 the bar runs to 1 and stands at 0; a value of 12 out of 10 is shown as 10.
        balk->setMaximum(static_cast<int>(std::max<int64_t>(maximum, 1)));
        balk->setValue(static_cast<int>(std::min(waarde, maximum)));
    }
    void VerbergVoortgang() override
    {
        if (QProgressBar* balk = Hoofdvenster().Voortgangsbalk())
            balk->hide();
    }
    void KnopTekst(const std::string& tekst) override
    {
        s_.cmdAfsluiten->setText(QString::fromStdString(tekst));
    }
    void StartTijd(const std::string& tekst) override { s_.Label1->setText(QString::fromStdString(tekst)); }
    void Mededeling(const std::string& tekst) override { Hoofdvenster().Mededeling(tekst, 65280, 0, 0); }
    // The flag is read after the events have run, so a click handled in this very call already
    // counts.
    bool MoetStoppen() override
    {
        s_.setFocus();
        s_.repaint();
        // The user works beside the run: the click on "Afsluiten" that stops it comes here.
        ui::LaatGebeurtenissenLopenNaast();
        return s_.stop_ == -1;
    }

private:
    frmWoordenBoek& s_;
};

frmWoordenBoek::frmWoordenBoek(QWidget* parent)
    : QWidget(parent)
    , omgeving_(std::make_unique<Scherm>(*this))
{
    const ui::Besturingen b = ui::BouwScherm(this, kWoordenBoekOntwerp);
    Command1 = b.Neem<QPushButton>("Command1");
    Command2 = b.Neem<QPushButton>("Command2");
    Command3 = b.Neem<QPushButton>("Command3");
    cmdAfsluiten = b.Neem<QPushButton>("cmdAfsluiten");
    Label1 = b.Neem<QLabel>("Label1");
    setWindowTitle("Produceer de html-files");
    setFocusPolicy(Qt::StrongFocus);
    // The generator is given the Scherm object, so omgeving_ must exist first. The header declares
    // it before generator_, which also makes it the later of the two to be destroyed.
    generator_
        = std::make_unique<woordenboek::Generator>(woordenboek::StandaardMappen(App::Path()), *omgeving_);

    connect(Command1, &QPushButton::clicked, this, [this] { Loop(&woordenboek::Generator::WoordPaginas); });
    connect(Command2, &QPushButton::clicked, this, [this] { Loop(&woordenboek::Generator::LetterPaginas); });
    connect(Command3, &QPushButton::clicked, this, [this] { Loop(&woordenboek::Generator::Herindexeren); });
    connect(cmdAfsluiten, &QPushButton::clicked, this, [this] { cmdAfsluiten_Click(); });
    for (QPushButton* k : { Command1, Command2, Command3, cmdAfsluiten })
        k->installEventFilter(this);
}

// Defined here because the unique pointers need the full types of Scherm and Generator to delete
// them, and the header only declares these.
frmWoordenBoek::~frmWoordenBoek() = default;

// Takes the generator method to run, so the three buttons share the same guard and clean-up. It
// returns only when the run has ended.
void frmWoordenBoek::Loop(void (woordenboek::Generator::*run)())
{
    if (bezig_)
        return; // one run at a time: a press beside a run does nothing
    bezig_ = true;
    // The destructor does the clean-up, also when the run throws. The flag is cleared before
    // MeldKlaar, so that MagNuSluiten already answers true by then.
    struct Klaar {
        frmWoordenBoek& s;
        ~Klaar()
        {
            s.bezig_ = false;
            s.MeldKlaar();
        }
    } klaar { *this };
    ((*generator_).*run)();
}

void frmWoordenBoek::closeEvent(QCloseEvent* event)
{
    // What the run works on goes with the screen: it stays until the run is done.
    if (bezig_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A press that finds stop_ at 0 only raises the flag that MoetStoppen returns; one that finds it
// at -1 asks the surrounding window to close.
void frmWoordenBoek::cmdAfsluiten_Click()
{
    if (stop_ == 0) {
        stop_ = -1;
        setFocus();
        return;
    }
    if (QWidget* v = module1ext::SchermVenster(this))
        v->close();
}

bool frmWoordenBoek::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The cast gives null for an object that is not a push button, hence the test of knop
        // before the click.
        auto* knop = qobject_cast<QPushButton*>(object);
        const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
        // Esc on "Individueel" closes the screen; Enter presses the button.
        if (toets == vk::Escape && knop == Command1) {
            if (QWidget* v = module1ext::SchermVenster(this))
                v->close();
            return true;
        }
        if (knop && toets == vk::Enter) {
            knop->click();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::onderhoud
