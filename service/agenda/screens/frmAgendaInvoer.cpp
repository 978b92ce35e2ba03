#include "service/agenda/screens/frmAgendaInvoer.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/agenda/AgendaLijst.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceGedeeld.h"
#include "service/records/ServiceStamgegevens.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr int kInvoerLabelLinks = 120;
constexpr int kInvoerVakLinks = 2640;
constexpr int kInvoerVakBreedte = 2295;
constexpr int kInvoerVakHoogte = 240;
constexpr int kInvoerBerichtMax = 200;
constexpr const char* kInvoerBerichtLeeg = "Er is nog geen bericht ingevoerd. Typ eerst het bericht.";
constexpr const char* kInvoerLimietFout
    = "De ingevoerde limietdatum is onjuist. Het formaat moet bv zijn 14-12-2010";

constexpr int top(int rij)
{
    return 120 + rij * 240;
}

constexpr ui::Besturing kAgendaInvoerBesturingen[] = {
    { Soort::Label, "Label1", 0, kInvoerLabelLinks, top(0), 2400, kInvoerVakHoogte, "InvoerDatum" },
    { Soort::Label, "Label1", 1, kInvoerLabelLinks, top(1), 2400, kInvoerVakHoogte, "LimietDatum" },
    { Soort::Label, "Label1", 2, kInvoerLabelLinks, top(2), 2400, kInvoerVakHoogte, "MedeWerker" },
    { Soort::Label, "Label1", 3, kInvoerLabelLinks, top(3), 2400, kInvoerVakHoogte, "KlantNr" },
    { Soort::Label, "Label1", 4, kInvoerLabelLinks, top(4), 2400, kInvoerVakHoogte, "KlantNaam" },
    { Soort::Label, "Label1", 5, kInvoerLabelLinks, top(5), 2400, kInvoerVakHoogte, "KlantAdres" },
    { Soort::Label, "Label1", 6, kInvoerLabelLinks, top(6), 2400, kInvoerVakHoogte, "KlantPlaats" },
    { Soort::Label, "Label1", 7, kInvoerLabelLinks, top(7), 2400, kInvoerVakHoogte, "Bericht" },
    { Soort::Tekstvak, "Text1", 0, kInvoerVakLinks, top(0), kInvoerVakBreedte, kInvoerVakHoogte },
    { Soort::Eigen, "MaskEdBox1", -1, kInvoerVakLinks, top(1), kInvoerVakBreedte, kInvoerVakHoogte },
    { Soort::Tekstvak, "Text1", 1, kInvoerVakLinks, top(1), kInvoerVakBreedte, kInvoerVakHoogte, "", false },
    { Soort::Keuzelijst, "Combo1", -1, kInvoerVakLinks, top(2), kInvoerVakBreedte, 315 },
    { Soort::Tekstvak, "Text1", 2, kInvoerVakLinks, top(2), kInvoerVakBreedte, kInvoerVakHoogte, "", false },
    { Soort::Tekstvak, "Text1", 3, kInvoerVakLinks, top(3), kInvoerVakBreedte, kInvoerVakHoogte },
    { Soort::Tekstvak, "Text1", 4, kInvoerVakLinks, top(4), kInvoerVakBreedte, kInvoerVakHoogte },
    { Soort::Tekstvak, "Text1", 5, kInvoerVakLinks, top(5), kInvoerVakBreedte, kInvoerVakHoogte },
    { Soort::Tekstvak, "Text1", 6, kInvoerVakLinks, top(6), kInvoerVakBreedte, kInvoerVakHoogte },
    { Soort::Eigen, "Text1", 7, kInvoerVakLinks, top(7), kInvoerVakBreedte, 1245 },
    { Soort::Knop, "Command1", 0, 120, 3000, 2295, 375, "InVoeren" },
    { Soort::Knop, "Command1", 1, 2400, 3000, 2535, 375, "Afsluiten" },
};
constexpr ui::SchermOntwerp kAgendaInvoerOntwerp { schermnaam::AgendaInvoer, "Agenda Invoeren", 5175, 3495,
    kAgendaInvoerBesturingen, /*zonderVensterknoppen=*/true };

int Toets(QEvent* event)
{
    return vk::keyCode(*static_cast<QKeyEvent*>(event));
}

} // namespace

frmAgendaInvoer::frmAgendaInvoer(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b
        = ui::BouwScherm(this, kAgendaInvoerOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              if (std::string(r.naam) == "MaskEdBox1")
                  return new ui::MaskEdit(ouder);
              return new QPlainTextEdit(ouder);
          });
    for (int i = 0; i < 8; ++i)
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
    for (int i = 0; i < 7; ++i) {
        QLineEdit* vak = b.Neem<QLineEdit>("Text1", i);
        Text1[static_cast<size_t>(i)] = vak;
        vak->setFrame(false);
        vak->setEnabled(i == 1);
        vak->installEventFilter(this);
    }
    Text1[1]->setReadOnly(true);
    Text1[2]->setMaxLength(6);
    Bericht = b.Neem<QPlainTextEdit>("Text1", 7);
    Bericht->setFrameShape(QFrame::NoFrame);
    Bericht->setTabChangesFocus(true);
    Bericht->installEventFilter(this);
    connect(Bericht, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Bericht->toPlainText();
        if (t.size() > kInvoerBerichtMax) {
            Bericht->setPlainText(t.left(kInvoerBerichtMax));
            Bericht->moveCursor(QTextCursor::End);
        }
    });
    MaskEdBox1 = b.Neem<ui::MaskEdit>("MaskEdBox1");
    MaskEdBox1->zetMasker("##-##-####", '_');
    MaskEdBox1->setFrame(false);
    MaskEdBox1->installEventFilter(this);
    Combo1 = b.Neem<QComboBox>("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    connect(Combo1, &QComboBox::activated, this, [this] {
        if (klikKiest_)
            KiesMedewerker();
    });
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    std::copy(knoppen.begin(), knoppen.end(), Command1.begin());
    Command1[0]->setEnabled(false);
    setTabOrder(MaskEdBox1, Text1[1]);
    setTabOrder(Text1[1], Combo1);
    setTabOrder(Combo1, Bericht);
    setTabOrder(Bericht, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
}

frmAgendaInvoer::~frmAgendaInvoer() = default;

void frmAgendaInvoer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
}

void frmAgendaInvoer::Form_Load()
{
    BevestigInvoeren = 0;
    Text1[0]->setText(QString::fromStdString(data::VandaagTekst()));
    Text1[1]->clear();
    Text1[1]->hide();
    Combo1->show();
    Combo1->setEnabled(false);
    Text1[2]->clear();
    Text1[2]->hide();
    MaskEdBox1->zetWaarde("");
    MaskEdBox1->show();

    std::vector<QString> namen;
    try {
        KantoorMW staf;
        std::string alle;
        RecordRef rs = staf.GetKantoorMW(alle);
        if (rs.IsOpen())
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                if (!(*rs)["KMNaam"].isNull())
                    namen.push_back(QString::fromStdString(data::Trim((*rs)["KMNaam"].toText())));
    } catch (const std::exception&) {
        // Without the staff list the name is typed.
    }
    std::sort(namen.begin(), namen.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    for (const QString& n : namen)
        Combo1->addItem(n);
    Combo1->setEditText("Kies hier een medewerker");

    Text1[3]->setText(QString::fromStdString(HuidigeSessie().Klant().Nummer()));
    try {
        Klanten klanten;
        klanten.GetKlanten(HuidigeSessie().Klant().Nummer(), 0);
    } catch (const std::exception&) {
        // The customer's values stay as the home screen left them.
    }
    Text1[4]->setText(QString::fromStdString(data::Trim(HuidigeSessie().Klant().Naam())));
    Text1[5]->setText(QString::fromStdString(data::Trim(HuidigeSessie().Klant().Adres())));
    Text1[6]->setText(QString::fromStdString(data::Trim(HuidigeSessie().Klant().Plaats())));
    MaskEdBox1->setFocus();
}

void frmAgendaInvoer::KleurLabel(int index, bool focus)
{
    QLabel* l = Label1[static_cast<size_t>(index)];
    l->setAutoFillBackground(focus);
    l->setStyleSheet(focus ? "background-color: rgb(0, 128, 0);" : "");
}

void frmAgendaInvoer::LimietDatumEnter()
{
    const std::string tekst = MaskEdBox1->text().toStdString();
    switch (service::LimietDatumEnter(tekst)) {
    case LimietEnter::Wissen:
        MaskEdBox1->zetWaarde("");
        break;
    case LimietEnter::Aanvaard:
        Text1[1]->setText(MaskEdBox1->text().toLower());
        Text1[1]->show();
        MaskEdBox1->hide();
        Text1[2]->hide();
        Combo1->setEnabled(true);
        Combo1->setFocus();
        break;
    case LimietEnter::Niets:
        break;
    }
}

void frmAgendaInvoer::Combo1_GotFocus()
{
    klikKiest_ = true;
    Text1[2]->hide();
    if (IsLimietDatum(Text1[1]->text().toStdString()) || IsLimietDatum(MaskEdBox1->text().toStdString())) {
        Text1[1]->setText(MaskEdBox1->text().toLower());
        MaskEdBox1->hide();
        Text1[1]->show();
        Hoofdvenster().VerwijderMededeling();
    } else {
        Hoofdvenster().Mededeling(kInvoerLimietFout, Groen, Zwart, 0);
        MaskEdBox1->show();
        MaskEdBox1->setFocus();
    }
    Command1[0]->setEnabled(false);
}

void frmAgendaInvoer::KiesMedewerker()
{
    std::string naam = Combo1->currentText().toStdString();
    try {
        KantoorMW staf;
        staf.GetKantoorMW(naam);
    } catch (const std::exception&) {
        Staat().NietGevonden = 1;
    }
    // A name that is no office staff member chooses nobody.
    if (Staat().NietGevonden == 1)
        return;
    Text1[2]->setText(QString::fromStdString(HuidigeKMKort));
    Text1[2]->show();
    Text1[2]->raise();
    Command1[0]->setEnabled(true);
    Command1[0]->setFocus();
}

void frmAgendaInvoer::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index == 0)
        InVoeren();
    else if (index == 1)
        menu::OntlaadScherm(this);
}

void frmAgendaInvoer::InVoeren()
{
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        HuidigeSessie().Klant().Nummer() = thuis->KlantWaarde(0);
    if (Bericht->toPlainText().trimmed().isEmpty()) {
        // An entry without its message is worth nothing: the message is typed first.
        BevestigInvoeren = 0;
        Hoofdvenster().Mededeling(kInvoerBerichtLeeg, Rood, Wit, 0);
        Bericht->setFocus();
        return;
    }
    if (BevestigInvoeren == 0) {
        Hoofdvenster().Mededeling(
            "Druk nogmaals op invoeren om het invoeren te bevestigen.", Groen, Zwart, 0);
        BevestigInvoeren = -1;
        return;
    }
    BevestigInvoeren = 0;
    try {
        SlaAgendaBerichtOp({ Text1[0]->text().toStdString(), Text1[1]->text().toStdString(),
            Text1[2]->text().toStdString(), HuidigeSessie().Klant().Nummer(), HuidigeSessie().Klant().Naam(),
            HuidigeSessie().Klant().Plaats(), Bericht->toPlainText().toStdString() });
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(std::string("Het bericht is niet opgeslagen: ") + e.what(), Rood, Wit, 0);
        return;
    }
    menu::OntlaadScherm(this);
    menu::ToonScherm(schermnaam::AgendaOverzicht);
}

bool frmAgendaInvoer::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool in = type == QEvent::FocusIn;
        if (object == MaskEdBox1)
            KleurLabel(1, in);
        for (int i = 0; i < 7; ++i)
            if (object == Text1[static_cast<size_t>(i)])
                KleurLabel(i, in);
        if (object == Bericht)
            KleurLabel(7, in);
        if (object == Combo1 && in)
            Combo1_GotFocus();
        return QWidget::eventFilter(object, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(object, event);
    const int code = Toets(event);
    if (type == QEvent::KeyPress) {
        // The screen sees every key first.
        if (code == vk::F1) {
            shell::ToonSchermHelp(this);
            return true;
        }
        if (code == vk::Escape) {
            if (object == Command1[1])
                menu::OntlaadScherm(this);
            else
                Command1[1]->setFocus();
            return true;
        }
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)] && code == vk::Enter) {
                Command1_KeyDown(i, code);
                return true;
            }
        if (object == Command1[0] && Bericht->toPlainText().trimmed().isEmpty()) {
            // Text typed on "InVoeren" while the message is still empty is the message.
            const QString teken = static_cast<QKeyEvent*>(event)->text();
            if (teken.size() == 1 && teken[0].isPrint() && !teken[0].isSpace()
                && !(static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                Bericht->setFocus();
                Bericht->insertPlainText(teken);
                return true;
            }
        }
        if (object == MaskEdBox1 && code == vk::Enter) {
            LimietDatumEnter();
            return true;
        }
        if (object == MaskEdBox1 && code == vk::Space) {
            MaskEdBox1->zetWaarde("");
            return true;
        }
        if (object == Combo1 || object == Combo1->lineEdit()) {
            if (code != vk::PageDown)
                klikKiest_ = false;
            if (code == vk::Down) {
                Combo1->showPopup();
                return true;
            }
            if (code == vk::Enter) {
                KiesMedewerker();
                return true;
            }
        }
        return QWidget::eventFilter(object, event);
    }
    // Key releases.
    if (object == MaskEdBox1 && IsLimietDatum(MaskEdBox1->text().toStdString()))
        Combo1->setEnabled(true);
    if (object == Text1[1] && code == vk::Space) {
        Text1[1]->clear();
        Text1[1]->hide();
        MaskEdBox1->zetWaarde("");
        MaskEdBox1->show();
        MaskEdBox1->setFocus();
    }
    return QWidget::eventFilter(object, event);
}

void frmAgendaInvoer::closeEvent(QCloseEvent* event)
{
    if (!gesloten_) {
        gesloten_ = true;
        BevestigInvoeren = 0;
        Hoofdvenster().VerwijderMededeling();
    }
    QWidget::closeEvent(event);
}

} // namespace tkr::service
