#include "service/report/screens/frmPreServiceRapport.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "schermnamen/Uitvoer.h"
#include "service/home/ServicePlanning.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"
#include "service/report/ServiceMailContext.h"
#include "service/report/screens/frmServiceRapport.h"
#include "shell/layout/Muiswiel.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace tkr::service {

namespace {

using ui::Soort;

// The agenda's text view, which stands under this screen when the agenda opened the report.
constexpr const char* kAgendaGegevens = schermnaam::AgendaGegevens;

// The boxes and lists are as wide as their prompts ("Kies hier Reden van Bezoek") and the
// longest standard choice ("Servicebeurt/Levering producten") need at our font; the
// remarks, the buttons and the screen grow with them.
constexpr int kPreRapportVakBreedte = 3300;
constexpr int kPreRapportExtra = kPreRapportVakBreedte - 2415;

constexpr ui::Besturing kPreRapportBesturingen[] = {
    { Soort::Label, "Label1", 0, 120, 120, 1575, 255, "Datum" },
    { Soort::Tekstvak, "Text1", 0, 1680, 120, kPreRapportVakBreedte, 285 },
    { Soort::Tekstvak, "MaskEdBox1", -1, 1680, 120, kPreRapportVakBreedte, 255 },
    { Soort::Label, "Label1", 1, 120, 360, 1575, 255, "Medewerker" },
    { Soort::Tekstvak, "Text1", 1, 1680, 360, kPreRapportVakBreedte, 285 },
    { Soort::Keuzelijst, "Combo1", 0, 1680, 360, kPreRapportVakBreedte, 315 },
    { Soort::Label, "Label1", 2, 120, 600, 1575, 255, "Status" },
    { Soort::Tekstvak, "Text1", 2, 1680, 600, kPreRapportVakBreedte, 285 },
    { Soort::Keuzelijst, "Combo1", 1, 1680, 600, kPreRapportVakBreedte, 315 },
    { Soort::Label, "Label1", 3, 120, 840, 1575, 255, "Reden van Bezoek" },
    { Soort::Tekstvak, "Text1", 3, 1680, 840, kPreRapportVakBreedte, 285 },
    { Soort::Keuzelijst, "Combo1", 2, 1680, 840, kPreRapportVakBreedte, 315 },
    { Soort::Label, "Label1", 4, 120, 1080, 1575, 255, "Facturatie" },
    { Soort::Tekstvak, "Text1", 4, 1680, 1080, kPreRapportVakBreedte, 285 },
    { Soort::Keuzelijst, "Combo1", 3, 1680, 1080, kPreRapportVakBreedte, 315 },
    { Soort::Label, "Label1", 5, 120, 1320, 1575, 255, "ServiceBeurt" },
    { Soort::Tekstvak, "Text1", 5, 1680, 1320, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 6, 120, 1560, 1575, 255, "VoorFilter" },
    { Soort::Tekstvak, "Text1", 6, 1680, 1560, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 7, 120, 1800, 1575, 255, "NaFilter" },
    { Soort::Tekstvak, "Text1", 7, 1680, 1800, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 8, 120, 2040, 1575, 255, "DesInfectieMiddel" },
    { Soort::Tekstvak, "Text1", 8, 1680, 2040, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 9, 120, 2280, 1575, 255, "KG Zout" },
    { Soort::Tekstvak, "Text1", 9, 1680, 2280, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 10, 120, 2520, 1575, 255, "Vrij  Product" },
    { Soort::Tekstvak, "Text1", 10, 1680, 2520, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 11, 120, 2760, 1575, 255, "Hoeveelheid" },
    { Soort::Tekstvak, "Text1", 11, 1680, 2760, kPreRapportVakBreedte, 285 },
    { Soort::Label, "Label1", 12, 120, 3000, 1575, 255, "Eenheid" },
    { Soort::Tekstvak, "Text1", 12, 1680, 3000, kPreRapportVakBreedte, 285 },
    { Soort::Eigen, "Text1", 13, 120, 3360, 3735 + kPreRapportExtra, 1605 },
    { Soort::Eigen, "VScroll1", -1, 3840 + kPreRapportExtra, 3360, 255, 1575 },
    { Soort::Knop, "Command1", 1, 120, 5040, 4000 + kPreRapportExtra, 375, "Printen  servicerapport   " },
    { Soort::Knop, "Command1", 2, 120, 5400, 4000 + kPreRapportExtra, 375, "DagInvoer Ophalen        " },
    { Soort::Knop, "Command1", 3, 120, 5760, 4000 + kPreRapportExtra, 375, "Scannen servicerapport  " },
    { Soort::Knop, "Command1", 4, 120, 6120, 4000 + kPreRapportExtra, 375,
        "Afsluiten                          " },
};

constexpr ui::SchermOntwerp kPreRapportOntwerp { schermnaam::PreServiceRapport,
    "Gegevens voor ServiceRapport", 4200 + kPreRapportExtra, 6690, kPreRapportBesturingen, true };

const char* const kLijstTekst[] = { "Kies hier een Medewerker", "Kies hier een Status",
    "Kies hier Reden van Bezoek", "Kies hier FacturatieVorm" };
const char* const kLeegDatum = "__-__-____";

int pxInvoer(int twips)
{
    return ui::TwipsNaarPixels(twips);
}

} // namespace

frmPreServiceRapport::frmPreServiceRapport(
    const Thuis& thuis, const schermnaam::AgendaBericht& bericht, QWidget* parent)
    : QWidget(parent)
    , thuis_(thuis.terug)
    , agendaBericht_(bericht.tekst)
{
    const ui::Besturingen b
        = ui::BouwScherm(this, kPreRapportOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              if (std::string(r.naam) == "VScroll1")
                  return new QScrollBar(Qt::Vertical, ouder);
              return new QTextEdit(ouder);
          });
    MaskEdBox1 = b.Neem<QLineEdit>("MaskEdBox1");
    MaskEdBox1->setInputMask("99-99-9999;_");
    for (int i = 0; i < 4; ++i) {
        Combo1[i] = b.Neem<QComboBox>("Combo1", i);
        Combo1[i]->setEditable(true);
        Combo1[i]->setInsertPolicy(QComboBox::NoInsert);
        Combo1[i]->setEditText(kLijstTekst[i]);
        Combo1[i]->setEnabled(false);
    }
    for (int i = 0; i <= 13; ++i)
        Text1[i] = b("Text1", i);
    for (int i = 0; i <= 12; ++i) {
        Label1[i] = b.Neem<QLabel>("Label1", i);
        Label1[i]->setFrameShape(QFrame::Box);
    }
    for (int i = 1; i <= 4; ++i)
        Command1[i] = b.Neem<QPushButton>("Command1", i);
    VScroll1 = b.Neem<QScrollBar>("VScroll1");
    VScroll1->setRange(0, 7000);
    VScroll1->setSingleStep(100);
    VScroll1->setPageStep(1000);
    Text1[13]->setEnabled(false);
    static_cast<QTextEdit*>(Text1[13])->setTabChangesFocus(true);
    Text1[12]->setEnabled(false);
    Command1[1]->setEnabled(false);
    Command1[3]->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int waarde) {
        // The page scrolls behind this screen.
        if (QWidget* blad = BladScherm())
            if (QWidget* venster = module1ext::SchermVenster(blad))
                venster->move(venster->x(), -pxInvoer(waarde));
    });
    for (QComboBox* c : Combo1)
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c](int) {
            const int lijst = static_cast<int>(std::find(Combo1.begin(), Combo1.end(), c) - Combo1.begin());
            if (klikKiest_)
                LijstGekozen(lijst);
        });
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // An open list takes the keys itself: a key pressed there is a key in the list too.
    for (QComboBox* c : Combo1)
        c->view()->installEventFilter(this);
    Label1[4]->installEventFilter(this);
    // The page this entry works on, before the entry shows, so that the entry stands in
    // front of it. The page reads what is entered here through the tie, while this screen
    // lives; a page loaded by itself is made anew for this entry.
    koppeling_ = std::make_shared<RapportKoppeling>();
    koppeling_->waarden = [invoer = QPointer<frmPreServiceRapport>(this)] {
        return invoer ? invoer->Waarden() : nullptr;
    };
    menu::ToonScherm(schermnaam::ServiceRapportVoor, menu::Opening {}, koppeling_);
}

frmPreServiceRapport::~frmPreServiceRapport()
{
    if (MousewheelExt::GekoppeldScherm() == this)
        MousewheelExt::OntkoppelMuiswiel();
}

QWidget* frmPreServiceRapport::BladScherm() const
{
    return Blad() ? menu::GeladenScherm(schermnaam::ServiceRapport) : nullptr;
}

void frmPreServiceRapport::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
}

void frmPreServiceRapport::Form_Load()
{
    RapportBlad* blad = Blad();
    invoer_ = std::make_unique<RapportInvoer>(koppeling_, blad ? blad->BedrijfsNaam() : std::string());
    invoer_->Laad();
    // The agenda message opens the remarks, a blank after it, so that what is typed there
    // reads on after it as words of its own (the store trims a blank left at the end).
    if (const std::string bericht = data::Trim(agendaBericht_); !bericht.empty())
        ZetTekst(13, bericht + " ");
    // Beside the page, level with the home screen, once the program has placed the window.
    QTimer::singleShot(0, this, [this] {
        if (HuidigeSessie().Klant().Nummer() == kLosseKlant)
            return; // the page places this screen
        QWidget* blad = BladScherm();
        if (QWidget* venster = module1ext::SchermVenster(this)) {
            const int boven = shell::Hoofdscherm() ? module1ext::SchermVenster(shell::Hoofdscherm())->y() : 0;
            const int breedte = blad ? blad->width() : pxInvoer(11175);
            venster->move(breedte - pxInvoer(400), boven);
        }
    });
    if (db::DatabaseConnectie().isOpen()) {
        auto lijst = [](RecordRef rs, const char* kolom) {
            std::vector<QString> items;
            if (rs.IsOpen())
                for (std::size_t i = 0; i < rs->recordCount(); ++i) {
                    rs->move(i);
                    items.push_back(QString::fromStdString(data::Trim((*rs)[kolom].toText())));
                }
            return items;
        };
        try {
            std::string leeg;
            std::vector<std::vector<QString>> items;
            items.push_back(lijst(Monteur().GetMonteur(leeg), "MonteurNaam"));
            items.push_back(lijst(Status().GetStatus(leeg), "StatusOmschrijving"));
            items.push_back(lijst(Reden().GetReden(leeg), "RedenOmschrijving"));
            auto vormen = lijst(Factuur().GetFactuur(leeg), "FactuurOmschrijving");
            for (std::size_t i = 0; i < vormen.size(); ++i)
                vormen[i] = QString("%1 ").arg(i + 1, 2, 10, QChar('0')) + vormen[i];
            items.push_back(vormen);
            for (int i = 0; i < 4; ++i) {
                if (i != 2)
                    std::sort(items[i].begin(), items[i].end());
                for (const QString& t : items[i])
                    Combo1[i]->addItem(t);
                Combo1[i]->setEditText(kLijstTekst[i]);
            }
        } catch (const std::exception& e) {
            Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
        }
    }
    for (int i = 7; i <= 12; ++i)
        Text1[i]->setEnabled(false);
    MousewheelExt::KoppelMuiswiel(this, MousewheelExt::Wiel::Rapport, VScroll1);
    MaskEdBox1->setFocus();
}

std::string frmPreServiceRapport::Tekst(int box) const
{
    if (auto* r = qobject_cast<QLineEdit*>(Text1[box]))
        return r->text().toStdString();
    return static_cast<QTextEdit*>(Text1[box])->toPlainText().toStdString();
}

void frmPreServiceRapport::ZetTekst(int box, const std::string& tekst)
{
    if (auto* r = qobject_cast<QLineEdit*>(Text1[box])) {
        r->setText(QString::fromStdString(tekst));
        return;
    }
    // What is typed in the remarks goes after the text they were given (the agenda message).
    auto* opmerkingen = static_cast<QTextEdit*>(Text1[box]);
    opmerkingen->setPlainText(QString::fromStdString(tekst));
    opmerkingen->moveCursor(QTextCursor::End);
}

// ---- keys

bool frmPreServiceRapport::eventFilter(QObject* object, QEvent* event)
{
    // A key in an open list, however it was opened (its arrow clicked included), makes the
    // pick wait for the Enter that confirms it. The list closes on Enter at the key's
    // shortcut check, before the press comes.
    if (std::any_of(Combo1.begin(), Combo1.end(), [object](QComboBox* c) { return object == c->view(); })) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            klikKiest_ = false;
        return QWidget::eventFilter(object, event);
    }
    auto* w = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::MouseButtonPress) {
        if (object == Label1[4] && Combo1[3]->isEnabled()) {
            const std::string code = invoer_->NeemEigenFacturatie();
            ZetTekst(4, code);
            Combo1[3]->setEditText(QString::fromStdString(code));
        } else if (object == Text1[0]) {
            MaskEdBox1->setVisible(true);
            MaskEdBox1->setText("");
            MaskEdBox1->setFocus();
        }
        for (int i = 6; i <= 13; ++i)
            if (object == Text1[i] && Text1[i]->isEnabled())
                BoxEnter(i - 1);
    }
    // The box's own list giving the keys back is no new focus: a key pressed before it
    // opened still counts.
    if (event->type() == QEvent::FocusIn && ui::KrijgtFocus(object, *event)
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        for (int i = 0; i < 4; ++i)
            if (object == Combo1[i] || (Combo1[i]->lineEdit() && object == Combo1[i]->lineEdit()))
                LijstFocus(i);
    }
    if (event->type() == QEvent::KeyPress && w) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int toets = vk::keyCode(*e);
        if (object == MaskEdBox1)
            return DatumToets(toets) || (e->text() == "d" || e->text() == "D");
        for (int i = 0; i < 4; ++i)
            if (object == Combo1[i] || object == Combo1[i]->lineEdit())
                return LijstToets(i, toets);
        for (int i = 5; i <= 13; ++i)
            if (object == Text1[i]) {
                // Lower-case letters are no quantities.
                const QString t = e->text();
                if (((i >= 5 && i <= 9) || i == 11) && t.size() == 1 && t[0] >= 'a' && t[0] <= 'z')
                    return true;
                return BoxToets(i, toets);
            }
        for (int i = 1; i <= 4; ++i)
            if (object == Command1[i]) {
                if (toets == vk::Enter) {
                    Command1_Click(i);
                    return true;
                }
                if (toets == vk::Escape) {
                    (void)SluitRapport(); // refused, the form stands as it was
                    return true;
                }
            }
    }
    if (event->type() == QEvent::KeyRelease && object == MaskEdBox1) {
        // A complete date: the mechanic list opens only for a month of 1 to 12.
        const std::string tekst = MaskEdBox1->displayText().toStdString();
        if (MaskEdBox1->cursorPosition() >= 10 && tekst.find('_') == std::string::npos) {
            const int maand = std::atoi(tekst.substr(3, 2).c_str());
            Combo1[0]->setEnabled(maand >= 1 && maand <= 12);
        }
    }
    return QWidget::eventFilter(object, event);
}

bool frmPreServiceRapport::DatumToets(int toets)
{
    if (toets == vk::Enter) {
        std::string datum;
        switch (invoer_->DatumEnter(MaskEdBox1->displayText().toStdString(), datum)) {
        case RapportInvoer::Datum::Leeg:
            MaskEdBox1->setText("");
            break;
        case RapportInvoer::Datum::Goed:
            ZetTekst(0, datum);
            MaskEdBox1->setVisible(false);
            Combo1[0]->setEnabled(true);
            Combo1[0]->setFocus();
            break;
        case RapportInvoer::Datum::Fout:
            break;
        }
        return true;
    }
    if (toets == vk::Escape) {
        (void)SluitRapport(); // refused, the form stands as it was
        return true;
    }
    if (toets == vk::Down) {
        DagInvoerOphalen();
        return true;
    }
    return false;
}

void frmPreServiceRapport::LijstFocus(int lijst)
{
    klikKiest_ = true;
    std::string datum;
    if (!invoer_->DatumOvernemen(MaskEdBox1->displayText().toStdString(), Tekst(0), datum))
        return;
    if (lijst == 0 && MaskEdBox1->isVisible()) {
        ZetTekst(0, MaskEdBox1->displayText().toStdString());
        MaskEdBox1->setVisible(false);
    }
    if (lijst == 3) {
        const std::string eigen = RapportInvoer::EigenFacturatie(false);
        if (!eigen.empty())
            Combo1[3]->setEditText(QString::fromStdString(eigen));
    }
    // Typing replaces the list's text, as in any list box that gets the focus.
    if (QLineEdit* regel = Combo1[lijst]->lineEdit()) {
        regel->selectAll();
        QMetaObject::invokeMethod(
            regel, [regel] { regel->selectAll(); }, Qt::QueuedConnection);
    }
    Hoofdvenster().VerwijderMededeling();
}

bool frmPreServiceRapport::LijstToets(int lijst, int toets)
{
    if (toets != vk::PageDown)
        klikKiest_ = false;
    const QString tekst = Combo1[lijst]->currentText();
    if (tekst.startsWith(' '))
        return toets == vk::Enter || toets == vk::Escape || toets == vk::Down;
    if (toets == vk::Enter) {
        LijstGekozen(lijst);
        return true;
    }
    if (toets == vk::Escape) {
        (void)SluitRapport(); // refused, the form stands as it was
        return true;
    }
    if (toets == vk::Down) {
        Combo1[lijst]->showPopup();
        return true;
    }
    return false;
}

void frmPreServiceRapport::LijstGekozen(int lijst)
{
    std::string tekst = Combo1[lijst]->currentText().toStdString();
    if (!invoer_->KiesUitLijst(lijst, tekst, Tekst(5)))
        return;
    ZetTekst(lijst + 1, data::Trim(tekst));
    Combo1[lijst]->setEditText(QString::fromStdString(tekst));
    if (lijst < 3) {
        QComboBox* volgende = Combo1[lijst + 1];
        volgende->setVisible(true);
        volgende->setEnabled(true);
        volgende->setFocus();
    } else {
        Text1[5]->setEnabled(true);
        Text1[5]->setFocus();
    }
}

bool frmPreServiceRapport::BoxToets(int box, int toets)
{
    if (toets == vk::Enter) {
        if (box == 13)
            return false; // a new line in the remarks
        BoxEnter(box);
        return true;
    }
    if (toets == vk::Up && box >= 6) {
        Text1[box - 1]->setEnabled(true);
        Text1[box - 1]->setFocus();
        return true;
    }
    if (toets == vk::Down) {
        if (box == 13) {
            Command1_Click(1);
            return true;
        }
        if (data::LeesGetal(data::Trim(Tekst(box)))) {
            Text1[box + 1]->setEnabled(true);
            Text1[box + 1]->setFocus();
        }
        return true;
    }
    return false;
}

void frmPreServiceRapport::BoxEnter(int box)
{
    if (box < 5 || box > 12)
        return;
    if (box <= 11)
        Text1[box + 2]->setEnabled(true);
    std::string tekst = Tekst(box);
    invoer_->LeveringEnter(box, tekst);
    if (tekst != Tekst(box))
        ZetTekst(box, tekst);
    if (box == 12) {
        Command1[1]->setEnabled(true);
        Command1[3]->setEnabled(true);
    }
    Text1[box + 1]->setEnabled(true);
    Text1[box + 1]->setFocus();
}

void frmPreServiceRapport::DagInvoerOphalen()
{
    ZetTekst(0, invoer_->Waarden().route.datum);
    const std::optional<RapportKeuzes> vorige = invoer_->DagInvoerOphalen();
    if (!vorige)
        return;
    ZetTekst(0, vorige->datum);
    ZetTekst(1, vorige->monteur);
    ZetTekst(2, vorige->status);
    ZetTekst(3, vorige->reden);
    ZetTekst(4, vorige->facturatie);
    MaskEdBox1->setVisible(false);
    for (int i : { 0, 1, 3 })
        Combo1[i]->setVisible(false);
    Text1[3]->setVisible(false);
    Combo1[2]->setVisible(true);
    for (int i = 0; i <= 12; ++i)
        Text1[i]->setEnabled(false);
    Text1[5]->setEnabled(true);
    Text1[6]->setEnabled(true);
    Command1[1]->setEnabled(false);
    Combo1[2]->setEnabled(true);
    Combo1[2]->setFocus();
}

// ---- buttons

void frmPreServiceRapport::Command1_Click(int index)
{
    RapportBlad* blad = Blad();
    switch (index) {
    case 1:
        if (blad && Command1[1]->isEnabled())
            RapportUitvoer(*blad, *this, invoer_->Waarden()).Printen(Tekst(13));
        break;
    case 2:
        DagInvoerOphalen();
        break;
    case 3:
        if (blad && Command1[3]->isEnabled()) {
            // Beside the page, so that the page stands free on the screen.
            if (QWidget* venster = module1ext::SchermVenster(this))
                if (QWidget* bladVenster = module1ext::SchermVenster(BladScherm()))
                    venster->move(bladVenster->x() + bladVenster->width(), venster->y());
            RapportUitvoer(*blad, *this, invoer_->Waarden()).Scannen(Tekst(13));
            Command1[3]->setFocus();
        }
        break;
    case 4:
        Afsluiten();
        break;
    default:
        break;
    }
}

bool frmPreServiceRapport::SluitRapport()
{
    // The message's text view and the report page go first; one that stays keeps this form.
    return menu::ProbeerSchermTeSluiten(kAgendaGegevens) && menu::ProbeerSchermTeSluiten(BladScherm())
        && menu::ProbeerSchermTeSluiten(this);
}

void frmPreServiceRapport::Afsluiten()
{
    const NaarThuis thuis = thuis_;
    if (SluitRapport())
        Meld(thuis, ThuisTerug::RapportGesloten);
}

// ---- what the outputs ask

bool frmPreServiceRapport::VraagJaNee(const std::string& vraag)
{
    return ui::MsgBox(vraag, ui::vbYesNo) == ui::vbYes;
}

int frmPreServiceRapport::VraagAntwoord(const std::string& vraag)
{
    return ui::MsgBox(vraag, ui::vbYesNo);
}

void frmPreServiceRapport::ToonMailScherm(const RapportWaarden& waarden)
{
    // The form confirms the appointment of this report. It is asked for from a message box,
    // so the focus it gives back when it closes is named: the entry's print button, which
    // had it before the questions.
    mail::MailContext context;
    context.afspraak = AfspraakVoor(waarden);
    menu::ToonScherm(schermnaam::SendMailMet, menu::Opening { .terugFocus = Command1[1] }, context);
}

const RapportWaarden* frmPreServiceRapport::Waarden() const
{
    return invoer_ ? &invoer_->Waarden() : nullptr;
}

void RegistreerRapportSchermen()
{
    menu::RegistreerScherm(schermnaam::ServiceRapportVoor, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening&, const std::shared_ptr<RapportKoppeling>& koppeling) {
            return new frmServiceRapport(koppeling);
        });
    RegistreerOverThuis(schermnaam::PreServiceRapportMet, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening&, const Thuis& t, const schermnaam::AgendaBericht& b) {
            return new frmPreServiceRapport(t, b);
        });
    // Every mail the service product opens is addressed to the home screen's customer.
    mail::ZetMailContextAanvulling(VulServiceMailContext);
}

} // namespace tkr::service
