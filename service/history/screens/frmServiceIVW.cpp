#include "service/history/screens/frmServiceIVW.h"

#include "schermnamen/Service.h"
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "service/home/ServicePlanning.h"
#include "service/records/ServiceGedeeld.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace tkr::service {

namespace {

using ui::Soort;

// Every control lies on the frame but the date box, the mechanic list and the first
// button; the date box stands in the place of the date field.
constexpr ui::Besturing kServiceInvoerBesturingen[] = {
    { Soort::Label, "Frame1", -1, 0, 0, 5055, 3615 },
    { Soort::Label, "Label1", 0, 120, 120, 2535, 225, "Datum" },
    { Soort::Tekstvak, "Text1", 0, 2640, 120, 2175, 225 },
    { Soort::Label, "Label1", 1, 120, 360, 2535, 225, "Monteur" },
    { Soort::Tekstvak, "Text1", 1, 2640, 360, 2175, 225 },
    { Soort::Label, "Label1", 2, 120, 600, 2535, 225, "Servicebeurt" },
    { Soort::Tekstvak, "Text1", 2, 2640, 600, 2175, 225 },
    { Soort::Label, "Label1", 3, 120, 840, 2535, 225, "Storing" },
    { Soort::Tekstvak, "Text1", 3, 2640, 840, 2175, 225 },
    { Soort::Label, "Label1", 4, 120, 1080, 2535, 225, "Levering" },
    { Soort::Tekstvak, "Text1", 4, 2640, 1080, 2175, 225 },
    { Soort::Label, "Label1", 5, 120, 1320, 2535, 225, "Aftersale" },
    { Soort::Tekstvak, "Text1", 5, 2640, 1320, 2175, 225 },
    { Soort::Label, "Label1", 6, 120, 1560, 2535, 225, "Garantie" },
    { Soort::Tekstvak, "Text1", 6, 2640, 1560, 2175, 225 },
    { Soort::Label, "Label1", 7, 120, 1800, 2535, 225, "Voor-en of Nafilter" },
    { Soort::Tekstvak, "Text1", 7, 2640, 1800, 2175, 225 },
    { Soort::Label, "Label1", 8, 120, 2040, 2535, 225, "Desinfectie" },
    { Soort::Tekstvak, "Text1", 8, 2640, 2040, 2175, 225 },
    { Soort::Label, "Label1", 9, 120, 2280, 2535, 225, "Kg Zout" },
    { Soort::Tekstvak, "Text1", 9, 2640, 2280, 2175, 225 },
    { Soort::Label, "Label1", 10, 120, 2520, 2535, 225, "OpMerkingen" },
    { Soort::Tekstvak, "Text1", 10, 2640, 2520, 2175, 225 },
    { Soort::Label, "Label1", 11, 120, 2760, 2535, 225, "Nummer Nota" },
    { Soort::Tekstvak, "Text1", 11, 2640, 2760, 2175, 225 },
    { Soort::Eigen, "MaskEdBox1", 0, 2640, 120, 2175, 225 },
    { Soort::Keuzelijst, "Combo1", -1, 2640, 360, 2175, 315 },
    { Soort::Knop, "Command1", 0, 120, 3120, 2415, 375, "InVoeren" },
    { Soort::Knop, "Command1", 1, 2520, 3120, 2415, 375, "Afsluiten" },
};

constexpr ui::SchermOntwerp kServiceInvoerOntwerp { "frmServiceIVW", "Service ", 5055, 3615 + 300,
    kServiceInvoerBesturingen, /*zonderVensterknoppen=*/true };

void toonHelp()
{
    shell::ToonSchermHelp(schermnaam::ServiceInvoer);
}

// The label of the control with the focus is green; the others have the button face.
void kleurLabel(QLabel* label, bool focus)
{
    if (label)
        label->setStyleSheet(focus ? "background-color: rgb(0, 128, 0); color: white;" : "");
}

void zetAan(QWidget* scherm)
{
    if (!scherm)
        return;
    scherm->setEnabled(true);
    module1ext::SchermVenster(scherm)->setEnabled(true);
}

} // namespace

frmServiceIVW::frmServiceIVW(QWidget* parent)
    : QWidget(parent)
    , logica_(std::make_unique<ServiceBezoek>(*this))
{
    const ui::Besturingen b = ui::BouwScherm(this, kServiceInvoerOntwerp,
        [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    for (int i = 0; i < kServiceVelden; ++i) {
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
        Label1[static_cast<size_t>(i)]->setAutoFillBackground(true);
        QLineEdit* veld = b.Neem<QLineEdit>("Text1", i);
        veld->setFrame(false);
        Text1[static_cast<size_t>(i)] = veld;
    }
    b.Neem<QLabel>("Frame1")->lower();
    MaskEdBox1 = b.Neem<ui::MaskEdit>("MaskEdBox1", 0);
    MaskEdBox1->zetMasker("##-##-####", '_');
    MaskEdBox1->setMaxLength(10);
    Combo1 = b.Neem<QComboBox>("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    std::copy(knoppen.begin(), knoppen.end(), Command1.begin());
    // A choice in the drop-down is Enter in the list.
    connect(Combo1, &QComboBox::activated, this, [this] {
        if (Combo1->hasFocus())
            logica_->MonteurEnter();
    });
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The tab order: the mechanic list, the fields, the two buttons.
    QWidget* vorige = Combo1;
    for (QLineEdit* veld : Text1) {
        setTabOrder(vorige, veld);
        vorige = veld;
    }
    setTabOrder(vorige, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    ZetServiceInvoer(this);
}

frmServiceIVW::~frmServiceIVW()
{
    if (ServiceInvoer() == this)
        ZetServiceInvoer(nullptr);
    if (geladen_)
        logica_->Ontlaad();
}

void frmServiceIVW::Text1MaxLength()
{
    for (int i = 0; i < kServiceVelden; ++i)
        Text1[static_cast<size_t>(i)]->setMaxLength(kServiceVeldLengte[i]);
}

void frmServiceIVW::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    Text1MaxLength();
    const int eerste = logica_->Laad();
    MaskEdBox1->move(MaskEdBox1->x(), Text1[kVeldDatum]->y());
    ZetFocus(eerste);
}

// ---- the controls for the logic

QWidget* frmServiceIVW::Plek(int plek) const
{
    switch (plek) {
    case kDatumvak:
        return MaskEdBox1;
    case kMonteurlijst:
        return Combo1;
    case kOpslaan:
        return Command1[0];
    case kAfsluiten:
        return Command1[1];
    default:
        return plek >= 0 && plek < kServiceVelden ? Text1[static_cast<size_t>(plek)] : nullptr;
    }
}

std::string frmServiceIVW::Veld(int veld) const
{
    return Text1[static_cast<size_t>(veld)]->text().toStdString();
}

void frmServiceIVW::ZetVeld(int veld, const std::string& tekst)
{
    Text1[static_cast<size_t>(veld)]->setText(QString::fromStdString(tekst));
}

void frmServiceIVW::ZetAan(int plek, bool aan)
{
    if (QWidget* w = Plek(plek))
        w->setEnabled(aan);
}

void frmServiceIVW::Toon(int plek, bool zichtbaar)
{
    if (QWidget* w = Plek(plek)) {
        w->setVisible(zichtbaar);
        if (zichtbaar)
            w->raise();
    }
}

bool frmServiceIVW::Zichtbaar(int plek) const
{
    QWidget* w = Plek(plek);
    return w && !w->isHidden();
}

bool frmServiceIVW::Aan(int plek) const
{
    QWidget* w = Plek(plek);
    return w && w->isEnabled();
}

std::string frmServiceIVW::Datumvak() const
{
    return MaskEdBox1->text().toStdString();
}

void frmServiceIVW::ZetDatumvak(const std::string& tekst)
{
    MaskEdBox1->zetWaarde(tekst);
    MaskEdBox1->setCursorPosition(0);
}

std::string frmServiceIVW::Monteurtekst() const
{
    return Combo1->currentText().toStdString();
}

void frmServiceIVW::ZetMonteurtekst(const std::string& tekst)
{
    Combo1->setEditText(QString::fromStdString(tekst));
}

void frmServiceIVW::ZetMonteurnamen(const std::vector<std::string>& namen)
{
    std::vector<std::string> gesorteerd = namen;
    std::sort(gesorteerd.begin(), gesorteerd.end());
    const QString tekst = Combo1->currentText();
    Combo1->clear();
    for (const auto& naam : gesorteerd)
        Combo1->addItem(QString::fromStdString(naam));
    Combo1->setEditText(tekst);
}

void frmServiceIVW::ZetFocus(int plek)
{
    QWidget* w = Plek(plek);
    if (!w)
        return;
    if (plek == kDatumvak)
        w->raise();
    // A place that cannot take the focus hands it to the next one in the tab order.
    if (!w->isVisible() || !w->isEnabled()) {
        for (QWidget* volgende = w->nextInFocusChain(); volgende && volgende != w;
             volgende = volgende->nextInFocusChain())
            if (volgende->isVisible() && volgende->isEnabled() && (volgende->focusPolicy() & Qt::TabFocus)
                && isAncestorOf(volgende)) {
                volgende->setFocus();
                return;
            }
        return;
    }
    w->setFocus();
}

void frmServiceIVW::ZetOpschriften(const std::string& titel, const std::string& knop)
{
    setWindowTitle(QString::fromStdString(titel));
    module1ext::SchermVenster(this)->setWindowTitle(QString::fromStdString(titel));
    Command1[0]->setText(QString::fromStdString(knop));
}

void frmServiceIVW::Melding(const std::string& tekst)
{
    ui::MsgBox(tekst, ui::vbOKOnly);
}

void frmServiceIVW::WijzigHistorieRegel(int index, const HistorieRegel& regel)
{
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->VervangHistorieRegel(index, regel);
}

void frmServiceIVW::VerwijderHistorieRegel(int index)
{
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->VerwijderHistorieRegel(index);
}

void frmServiceIVW::VoegHistorieRegelToe(const HistorieRegel& regel)
{
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->VoegHistorieRegelToe(regel);
}

bool frmServiceIVW::VraagJaNee(const std::string& vraag)
{
    return ui::MsgBox(vraag, ui::vbYesNo) == ui::vbYes;
}

void frmServiceIVW::SluitInvoer()
{
    menu::OntlaadScherm(this);
}

void frmServiceIVW::ZetSchermenAan()
{
    zetAan(this);
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->ZetBruikbaar(true);
}

// ---- keys, clicks and the focus

QLabel* frmServiceIVW::LabelVan(QObject* besturing) const
{
    if (besturing == MaskEdBox1)
        return Label1[kVeldDatum];
    if (besturing == Combo1 || besturing == Combo1->lineEdit())
        return Label1[kVeldMonteur];
    const int veld = VeldVan(besturing);
    return veld >= 0 ? Label1[static_cast<size_t>(veld)] : nullptr;
}

int frmServiceIVW::VeldVan(QObject* besturing) const
{
    for (int i = 0; i < kServiceVelden; ++i)
        if (besturing == Text1[static_cast<size_t>(i)])
            return i;
    return -1;
}

void frmServiceIVW::Command1_KeyDown(int index, int toets)
{
    if (toets == vk::Escape) {
        SluitInvoer();
        return;
    }
    if (toets != vk::Enter)
        return;
    if (index == 1)
        logica_->Afsluiten();
    else
        logica_->Opslaan();
}

// A key in a field: true when the field does not take it itself.
bool frmServiceIVW::VeldToets(int veld, int toets, bool los)
{
    if (toets == vk::Tab)
        return false; // the focus moves on
    if (los) {
        if (toets == vk::Enter && enter_) {
            enter_ = false;
            logica_->VeldEnter(veld);
        }
        return toets == vk::Enter;
    }
    if (toets == vk::F1) {
        toonHelp();
        return true;
    }
    enter_ = toets == vk::Enter;
    if (toets == vk::Escape) {
        logica_->Afsluiten();
        return true;
    }
    if (veld == kVeldDatum) {
        // The date is typed in the date box.
        Toon(kDatumvak, true);
        ZetFocus(kDatumvak);
        return true;
    }
    if (toets == vk::Enter) {
        logica_->Wissel(veld);
        return true;
    }
    if (toets == vk::Up) {
        if (veld == kVeldServicebeurt) {
            if (Combo1->isEnabled()) {
                Toon(kMonteurlijst, true);
                ZetFocus(kMonteurlijst);
            }
        } else if (veld > kVeldServicebeurt) {
            ZetFocus(veld - 1);
        }
        return true;
    }
    if (toets == vk::Down) {
        if (veld >= kVeldServicebeurt && veld < kVeldNota)
            ZetFocus(veld + 1);
        return true;
    }
    return false;
}

bool frmServiceIVW::MonteurToets(int toets)
{
    if (toets != vk::PageDown)
        muisKeuze_ = false;
    laatsteMonteurToets_ = toets;
    switch (toets) {
    case vk::Enter:
        logica_->MonteurEnter();
        return true;
    case vk::Escape:
        logica_->MonteurEsc();
        return true;
    case vk::Up:
        MaskEdBox1->setEnabled(true);
        Toon(kDatumvak, true);
        ZetFocus(kDatumvak);
        return true;
    case vk::Down:
        Combo1->showPopup();
        return true;
    case vk::F1:
        toonHelp();
        return true;
    default:
        return false;
    }
}

bool frmServiceIVW::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int toets = vk::ZonderNumeriekBlok(vk::keyCode(*e));
        const bool los = type == QEvent::KeyRelease;
        if (toets == 0 || (vk::shiftState(*e) & 6))
            return QWidget::eventFilter(object, event);
        if (const int veld = VeldVan(object); veld >= 0)
            return VeldToets(veld, toets, los);
        if ((object == Combo1 || object == Combo1->lineEdit()) && !los)
            return MonteurToets(toets);
        if (object == MaskEdBox1) {
            if (los) {
                logica_->DatumvakGewijzigd();
                return false;
            }
            if (toets == vk::F1) {
                toonHelp();
                return true;
            }
            if (toets == vk::Enter) {
                logica_->DatumvakEnter();
                return true;
            }
            if (toets == vk::Escape) {
                ZetFocus(kAfsluiten);
                return true;
            }
            return false;
        }
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)] && !los) {
                if (toets == vk::Enter || toets == vk::Space || toets == vk::Escape) {
                    Command1_KeyDown(i, toets == vk::Escape ? vk::Escape : vk::Enter);
                    return true;
                }
                if (toets == vk::F1) {
                    toonHelp();
                    return true;
                }
            }
    } else if (type == QEvent::FocusIn) {
        kleurLabel(LabelVan(object), true);
        if (object == Text1[kVeldServicebeurt])
            Hoofdvenster().VerwijderMededeling();
        else if (object == MaskEdBox1) {
            Combo1->setEnabled(false);
            MaskEdBox1->setCursorPosition(0);
        } else if (object == Combo1 || object == Combo1->lineEdit()) {
            muisKeuze_ = true;
            laatsteMonteurToets_ = 0;
        }
    } else if (type == QEvent::FocusOut) {
        kleurLabel(LabelVan(object), false);
        const auto reden = static_cast<QFocusEvent*>(event)->reason();
        if (object == Combo1 && reden != Qt::PopupFocusReason && laatsteMonteurToets_ != 0
            && laatsteMonteurToets_ != vk::Escape)
            QTimer::singleShot(0, this, [this] { logica_->MonteurVerlaten(); });
    } else if (type == QEvent::MouseButtonPress) {
        const int veld = VeldVan(object);
        if (veld >= 0 && (veld != kVeldMonteur || Combo1->isEnabled()))
            logica_->VeldKlik(veld);
    }
    return QWidget::eventFilter(object, event);
}

void RegistreerServiceHistorieSchermen()
{
    menu::RegistreerScherm(schermnaam::ServiceInvoer, [] { return new frmServiceIVW; });
    // The pop-up over the home screen's history list: its selected line, changed or deleted.
    auto opRegel = [](lijsten::Bewerking modus) {
        return [modus](const menu::MenuIngang&) {
            module1ext::SluitOpenSchermen();
            ServiceThuisOmgeving* thuis = ServiceThuis();
            if (!thuis || thuis->GekozenHistorie() < 0)
                return;
            lijsten::ZetBewerking(modus);
            menu::ToonScherm(schermnaam::ServiceInvoer, true);
        };
    };
    menu::RegistreerActie("ServHisWijzigen", opRegel(lijsten::Bewerking::Wijzigen));
    menu::RegistreerActie("ServHisVerwijderen", opRegel(lijsten::Bewerking::Verwijderen));
}

} // namespace tkr::service
