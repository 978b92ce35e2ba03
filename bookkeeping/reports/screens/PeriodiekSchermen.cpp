/*
 * Shows the dialog for the report period and the four report screens. The dialog passes keys and
 * focus changes to a PeriodeDialoog and then redraws its boxes, buttons and focus from that
 * object's answers. A report screen does its work in Laad: it fills the grid, has the spreadsheet
 * file written, hands the text to the preview and then unloads itself, or stays open when
 * something failed. Tables of controls and columns, chosen by the Scherm value, give the screens
 * their layout, and the registration function ties form names and menu commands to them.
 */
#include "bookkeeping/reports/screens/PeriodiekSchermen.h"

#include "bookkeeping/reports/RapportMaken.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Rapporten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tkr::periodieken {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// ---- the period dialog ----

constexpr ui::Besturing kPeriodeBesturingen[] = {
    { Soort::Label, "Label1", 0, 120, 150, 1800, 285, "Begindatum Periode" },
    { Soort::Tekstvak, "MaskEdBox1", 0, 2040, 120, 1335, 315 },
    { Soort::Label, "Label1", 1, 120, 570, 1800, 285, "Einddatum Periode" },
    { Soort::Tekstvak, "MaskEdBox1", 1, 2040, 540, 1335, 315 },
    { Soort::Knop, "Command1", 1, 120, 1080, 1455, 315, "&Afsluiten" },
    { Soort::Knop, "Command1", 0, 1920, 1080, 1455, 315, "&Opslaan" },
};
// The window is as high as the top of the buttons plus 700 twips.
constexpr ui::SchermOntwerp kPeriodeOntwerp { schermnaam::PeriodeCijfers, "Tijdvak periodecijfers", 3600,
    1080 + 700, kPeriodeBesturingen, true };

// ---- the report screens ----

constexpr lijsten::Kolom kSaldiKolommen[]
    = { { "Reken", 775, Uitlijning::Rechts, 6 }, { "Naamrekening", 3000, Uitlijning::Links, 12 },
          { "Vorig Jaar", 1350, Uitlijning::Links, 32 }, { "Beginbalans", 1350, Uitlijning::Links, 32 },
          { "Jaar-Debet", 1350, Uitlijning::Links, 8 }, { "Jaar-Credit", 1350, Uitlijning::Links, 25 },
          { "Saldo-Debet", 1350, Uitlijning::Links }, { "Saldo-Credit", 1350, Uitlijning::Links },
          { "Saldo", 1350, Uitlijning::Links }, { "ID", 1, Uitlijning::Links } };

// The columns stand in the order of TweezijdigRaster, with a blank title where that one has the
// booking year, which is not known at compile time.
constexpr lijsten::Kolom kBalansKolommen[]
    = { { "Nummer", 10, Uitlijning::Rechts }, { "Activa", 3400, Uitlijning::Links },
          { "KP", 800, Uitlijning::Rechts }, { "", 1200, Uitlijning::Rechts },
          { "Vorig Jaar", 1200, Uitlijning::Rechts }, { "  ", 300, Uitlijning::Links },
          { "Nummer", 10, Uitlijning::Rechts }, { "Passiva", 3400, Uitlijning::Links },
          { "KP", 800, Uitlijning::Rechts }, { "", 1200, Uitlijning::Rechts },
          { "Vorig Jaar", 1200, Uitlijning::Rechts }, { "ID", 10, Uitlijning::Rechts } };

constexpr lijsten::Kolom kExploitatieKolommen[]
    = { { "Nummer", 10, Uitlijning::Rechts }, { "Kosten", 3400, Uitlijning::Links },
          { "KP", 800, Uitlijning::Rechts }, { "", 1200, Uitlijning::Rechts },
          { "Vorig Jaar", 1200, Uitlijning::Rechts }, { "  ", 300, Uitlijning::Links },
          { "Nummer", 10, Uitlijning::Rechts }, { "Opbrengsten", 3400, Uitlijning::Links },
          { "KP", 800, Uitlijning::Rechts }, { "", 1200, Uitlijning::Rechts },
          { "Vorig Jaar", 1200, Uitlijning::Rechts }, { "ID", 10, Uitlijning::Rechts } };

constexpr lijsten::Kolom kVermogenKolommen[]
    = { { "Nummer", 10, Uitlijning::Rechts }, { "Omschrijving", 5400, Uitlijning::Links },
          { "Bedrag", 1400, Uitlijning::Rechts }, { "Subtotaal", 1400, Uitlijning::Rechts },
          { "Totaal", 1400, Uitlijning::Rechts }, { "ID", 10, Uitlijning::Rechts } };

// On the report screens Command1 index 0 closes and index 1 prints. In the period dialog it is
// index 1 that closes, so handlers cannot be copied from one to the other by index.
constexpr ui::Besturing kSaldiBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 13215, 4695 },
    { Soort::Knop, "Command1", 0, 8760, 4920, 1455, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 10200, 4920, 1455, 255, "Af&drukken" },
};
constexpr ui::Besturing kBalansBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 13335, 5895 },
    { Soort::Knop, "Command1", 0, 10440, 6000, 1455, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 11880, 6000, 1455, 255, "A&fdrukken" },
};
constexpr ui::Besturing kExploitatieBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 13335, 5775 },
    { Soort::Knop, "Command1", 0, 10200, 6000, 1575, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 11760, 6000, 1575, 255, "Af&drukken" },
};
constexpr ui::Besturing kVermogenBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9855, 6015 },
    { Soort::Knop, "Command1", 0, 6600, 6120, 1575, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 8160, 6120, 1575, 255, "Af&drukken" },
};

constexpr ui::SchermOntwerp kSaldiOntwerp { schermnaam::SaldivandeRekeningen, "Saldi van de Rekeningen",
    13275, 5325, kSaldiBesturingen, true };
constexpr ui::SchermOntwerp kBalansOntwerp { schermnaam::PeriodeBalans, "Periode Balans", 13410, 6405,
    kBalansBesturingen, true };
constexpr ui::SchermOntwerp kExploitatieOntwerp { schermnaam::PeriodeExplrekening,
    "Periode ExploitatieRekening", 13440, 6480, kExploitatieBesturingen, true };
constexpr ui::SchermOntwerp kVermogenOntwerp { schermnaam::PeriodeVermogen, "Periode Vermogen", 9900, 6480,
    kVermogenBesturingen, true };

// Vermogen leaves the switch and gets the final return, which also covers a value outside the
// enum. The reference is to a constant that lives as long as the program.
const ui::SchermOntwerp& ontwerpVan(RapportScherm::Scherm s)
{
    using enum RapportScherm::Scherm;
    switch (s) {
    case Saldi:
        return kSaldiOntwerp;
    case Balans:
        return kBalansOntwerp;
    case Exploitatie:
        return kExploitatieOntwerp;
    case Vermogen:
        break;
    }
    return kVermogenOntwerp;
}

std::span<const lijsten::Kolom> kolommenVan(RapportScherm::Scherm s)
{
    using enum RapportScherm::Scherm;
    switch (s) {
    case Saldi:
        return kSaldiKolommen;
    case Balans:
        return kBalansKolommen;
    case Exploitatie:
        return kExploitatieKolommen;
    case Vermogen:
        break;
    }
    return kVermogenKolommen;
}

} // namespace

// ---- frmPeriodeCijfers ----

frmPeriodeCijfers::frmPeriodeCijfers(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(this, kPeriodeOntwerp);
    for (int i = 0; i < 2; ++i) {
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
        MaskEdBox1[static_cast<size_t>(i)] = b.Neem<QLineEdit>("MaskEdBox1", i);
        Command1[static_cast<size_t>(i)] = b.Neem<QPushButton>("Command1", i);
        MaskEdBox1[static_cast<size_t>(i)]->setMaxLength(10);
        // The filter sees the keys before the box or button does, which lets eventFilter keep them
        // from the widget.
        MaskEdBox1[static_cast<size_t>(i)]->installEventFilter(this);
        Command1[static_cast<size_t>(i)]->installEventFilter(this);
    }
    setTabOrder(MaskEdBox1[0], MaskEdBox1[1]);
    setTabOrder(MaskEdBox1[1], Command1[1]);
    setTabOrder(Command1[1], Command1[0]);
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        dialoog_.Opslaan();
        Toon();
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Sluit(); });
}

void frmPeriodeCijfers::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window appears. The flag limits loading to the first, so
    // a dialog that was hidden and shown again keeps what was entered.
    if (geladen_)
        return;
    geladen_ = true;
    dialoog_.Laad();
    Toon();
}

void frmPeriodeCijfers::closeEvent(QCloseEvent* event)
{
    // A message about the dialog's dates would otherwise remain in the main window after the
    // dialog has gone.
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

void frmPeriodeCijfers::Sluit()
{
    // The dialog's own close, the last thing what asked for it does: refused, it stands in
    // front as it was, with its reason.
    (void)menu::ProbeerSchermTeSluiten(this);
}

// The boxes, the enabled state and the focus as the dialog's logic leaves them.
void frmPeriodeCijfers::Toon()
{
    for (int i = 0; i < 2; ++i) {
        auto* vak = MaskEdBox1[static_cast<size_t>(i)];
        vak->setText(QString::fromStdString(dialoog_.Vak(i)));
        // setText puts the cursor at the end of the text, so the box being typed in gets its
        // position back from the dialog's logic.
        if (vak->hasFocus())
            vak->setCursorPosition(dialoog_.CursorPositie());
    }
    // The enabled states are set before the focus is chosen, because the test on isEnabled below
    // must see the new state: a box that was just switched on can then receive the focus at once.
    MaskEdBox1[1]->setEnabled(dialoog_.EindAan());
    Command1[0]->setEnabled(dialoog_.OpslaanAan());
    using Plek = PeriodeDialoog::Plek;
    QWidget* doel = nullptr;
    switch (dialoog_.Focus()) {
    case Plek::Begin:
        doel = MaskEdBox1[0];
        break;
    case Plek::Eind:
        doel = MaskEdBox1[1];
        break;
    case Plek::Opslaan:
        doel = Command1[0];
        break;
    case Plek::Afsluiten:
        doel = Command1[1];
        break;
    }
    // Giving a box the focus sends it a FocusIn, which returns through eventFilter to
    // VakKrijgtFocus. A target that is disabled or already has the focus is left alone.
    if (doel && doel->isEnabled() && !doel->hasFocus())
        doel->setFocus();
}

bool frmPeriodeCijfers::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i)
            if (object == MaskEdBox1[static_cast<size_t>(i)] && ui::KrijgtFocus(object, *event)) {
                dialoog_.VakKrijgtFocus(i);
                // The line edit places its own cursor while it handles the focus, so the position
                // is set once that is done. It is read when the timer fires, not when it is
                // queued, and the timer lapses if the dialog is destroyed first.
                QTimer::singleShot(0, this, [this, i] {
                    MaskEdBox1[static_cast<size_t>(i)]->setCursorPosition(dialoog_.CursorPositie());
                });
            }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(object, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*k);
    // Tab keys go through to Qt, which moves along the tab order set in the constructor. Qt
    // reports Shift+Tab as a key of its own, hence the second test.
    if (toets == vk::Tab || k->key() == Qt::Key_Backtab)
        return false;
    for (int i = 0; i < 2; ++i)
        if (object == MaskEdBox1[static_cast<size_t>(i)]) {
            // The box takes no character of its own: the dialog writes every digit.
            switch (dialoog_.Toets(i, toets)) {
            case PeriodeDialoog::Gevolg::Sluit:
                // Returns without Toon, as there is nothing to redraw for a dialog that has
                // closed.
                Sluit();
                return true;
            case PeriodeDialoog::Gevolg::Help:
                shell::ToonSchermHelp(this);
                break;
            case PeriodeDialoog::Gevolg::Niets:
                break;
            }
            // Handling a key may change both boxes, the buttons and the focus, so everything is
            // redrawn, not just box i.
            Toon();
            return true;
        }
    if (object == Command1[0] || object == Command1[1]) {
        if (toets == vk::Escape || (toets == vk::Enter && object == Command1[1])) {
            Sluit();
            return true;
        }
        if (toets == vk::Enter || toets == vk::Space) {
            dialoog_.Opslaan();
            Toon();
            return true;
        }
        // Digits are swallowed on the buttons; the remaining keys go on to the button itself.
        return toets >= '0' && toets <= '9';
    }
    return QWidget::eventFilter(object, event);
}

// ---- the report screens ----

RapportScherm::RapportScherm(Scherm scherm, const menu::Opening& opening, QWidget* parent)
    : LijstScherm(ontwerpVan(scherm), 2, opening, parent)
    , scherm_(scherm)
{
    if (scherm == Scherm::Saldi)
        ZetRegels({ .geenSorteren = true, .kopKlikGeeftFocus = true });
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

void RapportScherm::Laad()
{
    // Kept in a member because the key handler and HelpSleutel still need the command after
    // loading.
    menuknop_ = Opdracht();
    module1ext::InitialiseerScherm(this, { .zoekenAan = scherm_ == Scherm::Saldi, .celBewerken = true });
    RichtRasterIn(kolommenVan(scherm_));
    Fout fout = Fout::Geen;
    const auto rapport = MaakRapport(menuknop_, fout);
    // Only Mislukt counts as broken off here. Ontbreekt has its own return further down, after the
    // grid has received the focus.
    bool afgebroken = fout == Fout::Mislukt;
    if (rapport) {
        if (scherm_ != Scherm::Saldi)
            setWindowTitle(QString::fromStdString(VensterTitel(rapport->vorm)));
        const Raster& r = rapport->raster;
        // The rows are made before they are filled. Copying starts at row 0, so what the raster
        // holds there, such as the booking year, goes over the titles from the column table.
        MSHFlexGrid1->setRows(r.Rijen());
        for (int rij = 0; rij < r.Rijen(); ++rij)
            for (int k = 0; k < r.Kolommen(); ++k)
                MSHFlexGrid1->setTextMatrix(rij, k, r.Cel(rij, k));
        // The spreadsheet file first: a report whose file cannot be written is not shown.
        Knop(1)->setText("&Excel");
        // When writing fails the caption stays on Excel and the preview is skipped; afgebroken
        // then leads to the same ending as a report that could not be made.
        afgebroken = !Preview::SchrijfAfdrukCsv(rapport->afdruk.csv);
        if (!afgebroken) {
            Knop(1)->setText("Sch&erm");
            // A report is addressed to nobody.
            Preview::MaakAfdrukVoorbeeld(menuknop_, { rapport->afdruk.tekst });
        }
    }
    GridFocus();
    if (afgebroken) {
        // Nothing is shown of a report that could not be made or written: the screen stays
        // with the banner that says so, until the user closes it.
        Preview::AfdrukkenAfgebroken();
        return;
    }
    if (fout == Fout::Ontbreekt)
        return; // the banner names the account that is missing
    // The screen only makes the report: once it is up it hides and goes, and the
    // preview it handed the report to is what stays on screen.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop after Laad has returned, so the screen is not unloaded
        // while its own loading is still under way. With the screen as the timer's context, the
        // call lapses if the screen has already been destroyed.
        hide();
        Unload();
    });
}

void RapportScherm::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    // On the Saldi screen whatever key is pressed in the grid moves the focus to the second
    // button, provided the screen was opened by its print command. The other three react to Escape
    // alone.
    if (scherm_ == Scherm::Saldi) {
        if (menuknop_ == menuknop::SaldiAfdrukken)
            Knop(1)->setFocus();
    } else if (keyCode == vk::Escape) {
        Unload();
    }
}

// The help follows the menu command and not the form, since one screen serves two commands, such
// as Balans and BalansKort. The key is empty until Laad has run.
std::string RapportScherm::HelpSleutel() const
{
    return menuknop_;
}

void RapportScherm::Form_KeyPress(int& teken)
{
    // teken is a reference, so the caller sees the 0 that replaces a refused character. Saldi lets
    // through only the lower-case e, a and d, the access letters in the captions Excel, Afsluiten
    // and Afdrukken. The others refuse just Enter and the capitals D and A.
    if (scherm_ == Scherm::Saldi) {
        if (teken != 'e' && teken != 'a' && teken != 'd')
            teken = 0;
    } else if (teken == vk::Enter || teken == 'D' || teken == 'A') {
        teken = 0;
    }
}

void RegistreerPeriodiekSchermen()
{
    using enum RapportScherm::Scherm;
    // The factories create a new object for each call and keep no pointer to it, so whoever asks
    // for the screen takes it over.
    menu::RegistreerScherm(schermnaam::PeriodeCijfers, [] { return new frmPeriodeCijfers; });
    menu::RegistreerScherm(
        schermnaam::SaldivandeRekeningen, [](const menu::Opening& o) { return new RapportScherm(Saldi, o); });
    menu::RegistreerScherm(
        schermnaam::PeriodeBalans, [](const menu::Opening& o) { return new RapportScherm(Balans, o); });
    menu::RegistreerScherm(schermnaam::PeriodeExplrekening,
        [](const menu::Opening& o) { return new RapportScherm(Exploitatie, o); });
    menu::RegistreerScherm(
        schermnaam::PeriodeVermogen, [](const menu::Opening& o) { return new RapportScherm(Vermogen, o); });
    // A report screen goes when its preview closes.
    Preview::RegistreerNaVoorbeeld(Preview::OntlaadNaVoorbeeld(
        schermnaam::SaldivandeRekeningen, { std::string(menuknop::SaldiAfdrukken) }));
    // Both the full and the short command are listed, because either one opens this screen. A
    // command added for a screen must be added to its list here as well.
    Preview::RegistreerNaVoorbeeld(Preview::OntlaadNaVoorbeeld(schermnaam::PeriodeExplrekening,
        { std::string(menuknop::Exploitatie), std::string(menuknop::ExploitatieKort) }));
    Preview::RegistreerNaVoorbeeld(Preview::OntlaadNaVoorbeeld(
        schermnaam::PeriodeBalans, { std::string(menuknop::Balans), std::string(menuknop::BalansKort) }));
    Preview::RegistreerNaVoorbeeld(Preview::OntlaadNaVoorbeeld(schermnaam::PeriodeVermogen,
        { std::string(menuknop::Vermogen), std::string(menuknop::VermogenKort) }));
}

} // namespace tkr::periodieken
