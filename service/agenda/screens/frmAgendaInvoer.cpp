#include "service/agenda/screens/frmAgendaInvoer.h"

#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>
#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr int kInvoerVakLinks = 2640;
// The boxes are as wide as the staff list's prompt ("Kies hier een medewerker") needs at
// our font; the message, "Afsluiten" and the screen grow with them.
constexpr int kInvoerVakBreedte = 2900;
constexpr int kInvoerExtra = kInvoerVakBreedte - 2295;

constexpr int invoerBoven(int rij)
{
    return 120 + rij * 240;
}

std::vector<lijsten::KaartVeld> agendaInvoerVelden()
{
    static const char* const kKoppen[kAgendaVelden] = { "InvoerDatum", "LimietDatum", "MedeWerker", "KlantNr",
        "KlantNaam", "KlantAdres", "KlantPlaats", "Bericht" };
    constexpr lijsten::KaartKolom kolom { .links = kInvoerVakLinks, .boven = invoerBoven(0), .stap = 240,
        .breedte = kInvoerVakBreedte, .hoogte = 240, .opschriftLinks = 120, .opschriftBreedte = 2400 };
    std::vector<lijsten::KaartVeld> velden;
    for (int i = 0; i < kAgendaVelden; ++i) {
        lijsten::KaartVeld v = lijsten::KolomVeld(kolom, i, kKoppen[i], i == kAgendaMedewerkerVeld ? 6 : 0);
        v.soort = i == kAgendaLimietVeld ? lijsten::VeldSoort::Masker
                                         : (i == kAgendaMedewerkerVeld ? lijsten::VeldSoort::Keuze
                                                                       : lijsten::VeldSoort::Vak);
        v.masker = i == kAgendaLimietVeld ? "##-##-####" : "";
        if (i == kAgendaBerichtVeld)
            v.hoogte = 1245;
        velden.push_back(std::move(v));
    }
    return velden;
}

// The mask box before the limit date's field, the staff list before its short code;
// the two buttons under the message.
const lijsten::KaartBesturing kAgendaInvoerOverige[] = {
    { { Soort::Eigen, "MaskEdBox1", -1, kInvoerVakLinks, invoerBoven(1), kInvoerVakBreedte, 240 }, 10 },
    { { Soort::Keuzelijst, "Combo1", -1, kInvoerVakLinks, invoerBoven(2), kInvoerVakBreedte, 315 }, 20 },
    { { Soort::Knop, "Command1", 0, 120, 3000, 2295, 375, "InVoeren" }, 100 },
    { { Soort::Knop, "Command1", 1, 2400, 3000, 2535 + kInvoerExtra, 375, "Afsluiten" }, 101 },
};

lijsten::KaartOntwerp agendaInvoerOntwerp(const std::vector<lijsten::KaartVeld>& velden)
{
    return { schermnaam::AgendaInvoer, "Agenda Invoeren", 5175 + kInvoerExtra, 3495, velden,
        kAgendaInvoerOverige };
}

} // namespace

class frmAgendaInvoer::Omgeving : public lijsten::SchermKaartMelder<AgendaInvoerOmgeving> {
public:
    explicit Omgeving(frmAgendaInvoer& scherm)
        : SchermKaartMelder(scherm)
    {
    }
    void Help() override { shell::ToonSchermHelp(&scherm_); }
    void ToonOverzicht() override { menu::ToonScherm(schermnaam::AgendaOverzicht); }
};

frmAgendaInvoer::frmAgendaInvoer(QWidget* parent)
    : KaartScherm(agendaInvoerOntwerp(agendaInvoerVelden()), parent)
{
    for (QLineEdit* vak : Text1)
        vak->setFrame(false);
    Text1[kAgendaLimietVeld]->setReadOnly(true);
    // The message has more lines than a field's box: its own box lies over field 7.
    QLineEdit* veld7 = Text1[kAgendaBerichtVeld];
    veld7->hide();
    veld7->setFocusPolicy(Qt::NoFocus);
    Bericht = new QPlainTextEdit(this);
    Bericht->setObjectName("Text1_7");
    Bericht->setGeometry(veld7->geometry());
    Bericht->setFrameShape(QFrame::NoFrame);
    Bericht->setTabChangesFocus(true);
    Bericht->installEventFilter(this);
    connect(Bericht, &QPlainTextEdit::textChanged, this, [this] {
        QString t = Bericht->toPlainText();
        if (t.size() > kAgendaBerichtMax) {
            t = t.left(kAgendaBerichtMax);
            Bericht->setPlainText(t);
            Bericht->moveCursor(QTextCursor::End);
        }
        kaart_->zetTekst(kAgendaBerichtVeld, t.toStdString());
    });
    MaskEdBox1->setFrame(false);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The list is taller than a field: the customer's number lies over its lower edge.
    Combo1->stackUnder(Text1[3]);
    // Enter in the open list is Enter in the list: it chooses and moves on at once. A click
    // chooses only while no key was pressed in the list since it got the focus.
    Combo1->view()->installEventFilter(this);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (std::exchange(enterInLijst_, false)) {
            if (kaart_->LijstToets(vk::Enter, Combo1->currentText().toStdString()))
                ToonVelden();
        } else if (kaart_->KlikKiest()) {
            kaart_->KiesMedewerker(Combo1->currentText().toStdString());
            ToonVelden();
        }
    });
    // The flow: limit date, staff member, message, then the buttons.
    setTabOrder(MaskEdBox1, Text1[kAgendaLimietVeld]);
    setTabOrder(Text1[kAgendaLimietVeld], Combo1);
    setTabOrder(Combo1, Bericht);
    setTabOrder(Bericht, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    ZetMarkeerKleur(QColor(0, 128, 0));
    ZetModusKnop(0);
    omgeving_ = std::make_unique<Omgeving>(*this);
    kaart_ = std::make_unique<AgendaInvoerKaart>(*omgeving_);
    ZetKaart(*kaart_);
}

frmAgendaInvoer::~frmAgendaInvoer() = default;

void frmAgendaInvoer::Laad()
{
    kaart_->Laad();
    Combo1->clear();
    for (const std::string& naam : kaart_->Medewerkers())
        Combo1->addItem(QString::fromStdString(naam));
    Combo1->setEditText("Kies hier een medewerker");
    Combo1->lineEdit()->setCursorPosition(0);
    Bericht->clear();
    MaskEdBox1->zetMasker(Veld(kAgendaLimietVeld).masker);
    MaskEdBox1->zetWaarde("");
    ToonVelden();
    ZetFocus(kAgendaLimietMasker);
}

void frmAgendaInvoer::ToonOverige()
{
    QLineEdit* limiet = Text1[kAgendaLimietVeld];
    limiet->setVisible(kaart_->limietAanvaard());
    if (kaart_->limietAanvaard() && MaskEdBox1->isVisible()) {
        // Let go of the focus first: hiding the focused box would hand it on by itself.
        if (MaskEdBox1->hasFocus())
            MaskEdBox1->clearFocus();
        MaskEdBox1->hide();
    }
    Combo1->setEnabled(kaart_->lijstAan());
    QLineEdit* code = Text1[kAgendaMedewerkerVeld];
    code->setVisible(kaart_->medewerkerGekozen());
    if (kaart_->medewerkerGekozen())
        code->raise();
}

bool frmAgendaInvoer::ZetEigenFocus(int doel)
{
    if (doel == kAgendaLimietMasker) {
        if (MaskEdBox1->isVisible())
            MaskEdBox1->setFocus();
        else
            PlaatsOverlay(kAgendaLimietVeld, {});
        return true;
    }
    if (doel == kAgendaMedewerkerLijst) {
        // What is typed replaces the prompt or the name standing there.
        Combo1->setFocus();
        Combo1->lineEdit()->selectAll();
        return true;
    }
    if (doel == kAgendaBerichtVeld) {
        Bericht->setFocus();
        return true;
    }
    return false;
}

bool frmAgendaInvoer::VeldKrijgtFocus(int veld)
{
    Markeer(veld, true);
    return false;
}

void frmAgendaInvoer::VeldVerliestFocus(int veld)
{
    Markeer(veld, false);
}

bool frmAgendaInvoer::VeldToets(int /*veld*/, QKeyEvent& event)
{
    return kaart_->Toets(vk::keyCode(event));
}

void frmAgendaInvoer::VeldLosgelaten(int veld, int toets)
{
    kaart_->VeldLosgelaten(veld, toets);
}

void frmAgendaInvoer::OverlayFocus(bool krijgt)
{
    Markeer(kAgendaLimietVeld, krijgt);
}

bool frmAgendaInvoer::OverlayToets(QKeyEvent& event)
{
    const MaskerUitkomst uit = kaart_->MaskerToets(vk::keyCode(event), MaskEdBox1->text().toStdString());
    if (uit == MaskerUitkomst::Gewist)
        MaskEdBox1->zetWaarde("");
    if (uit != MaskerUitkomst::Niet) {
        ToonVelden();
    }
    return uit != MaskerUitkomst::Niet;
}

void frmAgendaInvoer::OverlayLosgelaten(int /*toets*/)
{
    kaart_->MaskerLosgelaten(MaskEdBox1->text().toStdString());
    ToonOverige();
}

bool frmAgendaInvoer::KeuzeFocus(bool krijgt, QEvent& event)
{
    // Back from its own drop-down part the list keeps its state: a key pressed before the
    // list dropped down still keeps a click in it from choosing.
    if (krijgt && static_cast<QFocusEvent&>(event).reason() != Qt::PopupFocusReason) {
        kaart_->LijstKrijgtFocus(MaskEdBox1->text().toStdString());
        ToonVelden();
    }
    return false;
}

bool frmAgendaInvoer::KeuzeToets(QKeyEvent& event)
{
    const int toets = vk::keyCode(event);
    if (toets == vk::Down && !Combo1->view()->isVisible()) {
        kaart_->LijstToets(toets, {});
        Combo1->showPopup();
        return true;
    }
    const bool genomen = kaart_->LijstToets(toets, Combo1->currentText().toStdString());
    if (genomen) {
        ToonVelden();
    }
    return genomen;
}

void frmAgendaInvoer::KnopToets(int knop, int toets)
{
    kaart_->Knop(knop, toets);
}

bool frmAgendaInvoer::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (object == Combo1->view()) {
        // The list closes on Enter at the key's shortcut check, which comes before the press.
        if (type == QEvent::Show)
            enterInLijst_ = false;
        else if (type == QEvent::ShortcutOverride)
            enterInLijst_ = vk::keyCode(*static_cast<QKeyEvent*>(event)) == vk::Enter;
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress)
            kaart_->ToetsInOpenLijst();
        return false;
    }
    if (object == Bericht) {
        if (type == QEvent::FocusIn && ui::KrijgtFocus(object, *event))
            Markeer(kAgendaBerichtVeld, true);
        else if (type == QEvent::FocusOut)
            ui::VerliestFocus(object, *event, [this](QEvent&) { Markeer(kAgendaBerichtVeld, false); });
        else if (type == QEvent::KeyPress && kaart_->Toets(vk::keyCode(*static_cast<QKeyEvent*>(event))))
            return true;
        return KaartScherm::eventFilter(object, event);
    }
    if (type == QEvent::KeyPress && object == Command1[0] && kaart_->TekenNaarBericht()) {
        // Text typed on "InVoeren" while the message is still empty is the message.
        auto* toets = static_cast<QKeyEvent*>(event);
        const QString teken = toets->text();
        if (teken.size() == 1 && teken[0].isPrint() && !teken[0].isSpace()
            && !(toets->modifiers() & Qt::ControlModifier)) {
            Bericht->setFocus();
            Bericht->insertPlainText(teken);
            return true;
        }
    }
    return KaartScherm::eventFilter(object, event);
}

void frmAgendaInvoer::closeEvent(QCloseEvent* event)
{
    kaart_->Ontlaad();
    KaartScherm::closeEvent(event);
}

} // namespace tkr::service
