#include "service/customers/screens/frmKlantIVW.h"

#include "common/schermnamen/Service.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/Tekstvak.h"
#include "platform/ui/VirtualKeys.h"
#include "service/desk/NotitieBestand.h"
#include "service/home/ServicePlanning.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr int kKaartBreedte = 5415;
constexpr int kKaartKnopTop = 6720;
constexpr int kKaartKnopHoogte = 375;
constexpr int kKaartHoogte = 7215 + kKaartKnopHoogte;
constexpr int kKaartVakLinks = 2880;
constexpr int kKaartVakBreedte = 2295;

constexpr int rijTop(int rij)
{
    return 240 + 240 * rij;
}

std::vector<ui::Besturing> klantKaartBesturingen()
{
    std::vector<ui::Besturing> b;
    for (int i = 0; i < kKaartRijen; ++i) {
        b.push_back({ Soort::Tekstvak, "Text1", i, kKaartVakLinks, rijTop(i), kKaartVakBreedte, 225 });
        b.push_back({ Soort::Label, "Label1", i, 240, rijTop(i), 2640, 255, KaartRijVan(i).opschrift });
    }
    b.push_back({ Soort::Knop, "Command1", 0, 120, kKaartKnopTop, 2535, kKaartKnopHoogte, "" });
    b.push_back({ Soort::Knop, "Command1", 1, 2640, kKaartKnopTop, 2535, kKaartKnopHoogte, "Afsluiten" });
    b.push_back({ Soort::Keuzelijst, "Combo1", -1, kKaartVakLinks, 2400, kKaartVakBreedte, 315, "", false });
    b.push_back({ Soort::Eigen, "MaskEdBox1", 0, kKaartVakLinks, rijTop(0), kKaartVakBreedte, 255 });
    return b;
}

const QColor kDonkerGroen(0, 128, 0);

} // namespace

class frmKlantIVW::Omgeving : public KlantKaartOmgeving {
public:
    explicit Omgeving(frmKlantIVW& scherm)
        : scherm_(scherm)
    {
    }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    std::string BannerTekst() const override { return Hoofdvenster().PanelText(3); }
    void Focus(int doel) override { scherm_.vraagFocus(doel); }
    void Sluit() override { menu::OntlaadScherm(&scherm_); }
    void Help(const std::string& onderwerp) override { shell::ToonHelp("RAZADEVO.chm", onderwerp); }
    void MaakThuisSchermLeeg() override
    {
        if (ServiceThuisOmgeving* thuis = ServiceThuis(); thuis && thuis->Logica())
            thuis->Logica()->MaakSchermLeeg();
    }
    std::filesystem::path NotitieBestand(const std::string& klantNummer) const override
    {
        return NotitiePad(App::Path(), klantNummer);
    }

private:
    frmKlantIVW& scherm_;
};

frmKlantIVW::frmKlantIVW(QWidget* parent)
    : QWidget(parent)
{
    const auto besturingen = klantKaartBesturingen();
    const ui::SchermOntwerp ontwerp { schermnaam::KlantKaart, "Klant", kKaartBreedte, kKaartHoogte,
        besturingen,
        /*zonderVensterknoppen=*/true };
    const ui::Besturingen b = ui::BouwScherm(
        this, ontwerp, [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    for (int i = 0; i < kKaartRijen; ++i) {
        auto* vak = b.Neem<QLineEdit>("Text1", i);
        vak->setFrame(false);
        // A box without border paints its own ground, so that the editor sent behind it stays hidden.
        QPalette grond = vak->palette();
        grond.setColor(QPalette::Window, grond.color(QPalette::Base));
        vak->setPalette(grond);
        vak->setAutoFillBackground(true);
        vak->installEventFilter(this);
        connect(vak, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { kaart_->zetTekst(i, t.toStdString()); });
        Text1[static_cast<size_t>(i)] = vak;
        auto* label = b.Neem<QLabel>("Label1", i);
        label->setAutoFillBackground(true);
        Label1[static_cast<size_t>(i)] = label;
    }
    for (int i = 0; i < 2; ++i) {
        auto* knop = b.Neem<QPushButton>("Command1", i);
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] {
            kaart_->Knop(i);
            if (!kaart_->gesloten())
                toonRijen();
        });
        Command1[static_cast<size_t>(i)] = knop;
    }
    Combo1 = b.Neem<QComboBox>("Combo1");
    Combo1->setEditable(true);
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    connect(Combo1, &QComboBox::activated, this, [this](int) {
        // A pick with the mouse while no key was pressed in the list counts as Enter.
        if (lijstKlikIsEnter_ && kaart_->FactuurGekozen(Combo1->currentText().toStdString())) {
            Combo1->hide();
            toonRijen();
        }
    });
    MaskEdBox1 = b.Neem<ui::MaskEdit>("MaskEdBox1", 0);
    MaskEdBox1->setObjectName("MaskEdBox1_0");
    MaskEdBox1->installEventFilter(this);
    MaskEdBox1->hide();
    Text1MaxLength();
    QWidget* vorige = nullptr;
    auto volgende = [&](QWidget* w) {
        if (vorige)
            setTabOrder(vorige, w);
        vorige = w;
    };
    for (QLineEdit* vak : Text1)
        volgende(vak);
    volgende(Command1[0]);
    volgende(Command1[1]);
    volgende(Combo1);
    volgende(MaskEdBox1);
    omgeving_ = std::make_unique<Omgeving>(*this);
    kaart_ = std::make_unique<KlantKaart>(*omgeving_);
}

frmKlantIVW::~frmKlantIVW() = default;

void frmKlantIVW::Text1MaxLength()
{
    for (int i = 0; i < kKaartRijen; ++i)
        Text1[static_cast<size_t>(i)]->setMaxLength(KaartRijVan(i).lengte);
}

void frmKlantIVW::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    kaart_->Laad();
    const QString woord = QString::fromStdString(kaart_->modusWoord());
    Command1[0]->setText(woord);
    setWindowTitle("Klant " + woord);
    if (kaart_->modus() == KlantKaartModus::Verwijderen)
        setTabOrder(Command1[1], Command1[0]);
    for (int i = 0; i < kKaartRijen; ++i)
        kleur(i, false);
    toonRijen();
    zetFocus(kaart_->eersteFocus());
}

void frmKlantIVW::toonRijen()
{
    for (int i = 0; i < kKaartRijen; ++i) {
        QLineEdit* vak = Text1[static_cast<size_t>(i)];
        ui::ToonTekst(*vak, kaart_->tekst(i));
        vak->setEnabled(kaart_->aan(i));
    }
    Command1[0]->setEnabled(kaart_->modusKnopAan());
}

void frmKlantIVW::vraagFocus(int doel)
{
    // The focus moves once the handler that asked for it has finished.
    QMetaObject::invokeMethod(
        this, [this, doel] { zetFocus(doel); }, Qt::QueuedConnection);
}

void frmKlantIVW::zetFocus(int doel)
{
    if (kaart_->gesloten())
        return;
    toonRijen();
    if (doel == kKaartModusKnop)
        Command1[0]->setFocus();
    else if (doel == kKaartSluitKnop)
        Command1[1]->setFocus();
    else if (doel == kKaartFactuurLijst)
        openFactuurLijst();
    else if (doel >= 0 && doel < kKaartRijen && Text1[static_cast<size_t>(doel)]->isEnabled())
        Text1[static_cast<size_t>(doel)]->setFocus();
}

void frmKlantIVW::kleur(int rij, bool gemarkeerd)
{
    QLabel* label = Label1[static_cast<size_t>(rij)];
    QPalette p = label->palette();
    p.setColor(QPalette::Window, gemarkeerd ? kDonkerGroen : palette().color(QPalette::Button));
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

void frmKlantIVW::plaatsEditor(int rij)
{
    QLineEdit* vak = Text1[static_cast<size_t>(rij)];
    MaskEdBox1->raise();
    MaskEdBox1->move(vak->x(), vak->y());
    MaskEdBox1->zetMasker(KaartRijVan(rij).masker);
    MaskEdBox1->show();
    MaskEdBox1->zetWaarde(kaart_->tekst(rij));
    MaskEdBox1->setCursorPosition(0);
    setTabOrder(vak, MaskEdBox1);
    MaskEdBox1->setFocus();
}

bool frmKlantIVW::vulFactuurLijst()
{
    Combo1->show();
    Combo1->raise();
    Combo1->clear();
    const auto keuzes = kaart_->FactuurKeuzes(false);
    for (const std::string& k : keuzes)
        Combo1->addItem(QString::fromStdString(k));
    Combo1->setEditText(QString::fromStdString(kaart_->tekst(9)));
    return !keuzes.empty();
}

void frmKlantIVW::openFactuurLijst()
{
    vulFactuurLijst();
    Combo1->setFocus();
}

int frmKlantIVW::rijVan(const QObject* object) const
{
    for (int i = 0; i < kKaartRijen; ++i)
        if (Text1[static_cast<size_t>(i)] == object)
            return i;
    return -1;
}

bool frmKlantIVW::rijToets(int rij, QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    kaart_->zetTekst(rij, Text1[static_cast<size_t>(rij)]->text().toStdString());
    if (code == vk::Enter || code == vk::Up || code == vk::Down || code == vk::Escape || code == vk::F1) {
        kaart_->Toets(rij, code);
        if (!kaart_->gesloten())
            toonRijen();
        return true;
    }
    const QString t = event->text();
    if (KlantKaart::isEditorRij(rij) && t.size() == 1 && t[0].isPrint()) {
        // A character typed in a masked row brings the editor up; small letters stay out.
        plaatsEditor(rij);
        if (!t[0].isLower()) {
            QKeyEvent kopie(QEvent::KeyPress, event->key(), event->modifiers(), t);
            QCoreApplication::sendEvent(MaskEdBox1, &kopie);
        }
        return true;
    }
    return false;
}

bool frmKlantIVW::editorToets(QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    const int rij = kaart_->HuidigeRij();
    if (!kaart_->EditorToets(code, MaskEdBox1->waarde(), MaskEdBox1->caret()))
        return false;
    if (kaart_->gesloten())
        return true;
    if (code == vk::Enter && kaart_->aan(1) && !(rij == 0 && !kaart_->modusKnopAan())) {
        // Let go of the focus first: hiding the focused editor would hand it on by itself.
        MaskEdBox1->clearFocus();
        MaskEdBox1->hide();
    }
    toonRijen();
    return true;
}

bool frmKlantIVW::lijstToets(QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    if (code != vk::PageDown)
        lijstKlikIsEnter_ = false;
    switch (code) {
    case vk::Up:
    case vk::Down:
        if (Combo1->count() <= 1)
            for (const std::string& k : kaart_->FactuurKeuzes(true))
                Combo1->addItem(QString::fromStdString(k));
        Combo1->showPopup();
        return true;
    case vk::Enter:
        if (kaart_->FactuurGekozen(Combo1->currentText().toStdString()))
            Combo1->hide();
        toonRijen();
        return true;
    case vk::Backspace: {
        std::string t = kaart_->tekst(9);
        if (!t.empty())
            t.pop_back();
        kaart_->zetTekst(9, t);
        Combo1->setEditText(QString::fromStdString(t));
        toonRijen();
        return true;
    }
    case vk::Escape:
        vraagFocus(kKaartSluitKnop);
        return true;
    case vk::F1:
        kaart_->Toets(9, vk::F1);
        return true;
    default:
        // Typed characters never reach the list's text.
        return !event->text().isEmpty() && event->text()[0].isPrint();
    }
}

void frmKlantIVW::knopToets(int index, QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    if (code == vk::Escape)
        kaart_->Toets(0, vk::Escape);
    else if (code == vk::Enter)
        kaart_->Knop(index);
    else if (code == vk::F1)
        kaart_->Toets(0, vk::F1);
    if (!kaart_->gesloten())
        toonRijen();
}

bool frmKlantIVW::eventFilter(QObject* object, QEvent* event)
{
    if (!kaart_)
        return QWidget::eventFilter(object, event);
    const int rij = rijVan(object);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (rij >= 0) {
            kleur(rij, true);
            QLineEdit* vak = Text1[static_cast<size_t>(rij)];
            vak->deselect();
            vak->setCursorPosition(0);
            if (rij == 10)
                Combo1->hide();
            else if (rij != 9)
                Combo1->hide();
            if (kaart_->KrijgtFocus(rij)) {
                plaatsEditor(rij);
                return true;
            }
            if (rij != 10)
                MaskEdBox1->lower();
            toonRijen();
            return true;
        }
        if (object == MaskEdBox1)
            kleur(kaart_->HuidigeRij(), true);
        else if ((object == Combo1 || object == Combo1->lineEdit())
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Back from its own drop-down part the list keeps its state.
            lijstKlikIsEnter_ = true;
            Combo1->setEditText(QString::fromStdString(kaart_->tekst(9)));
            Combo1->lineEdit()->end(false);
        }
        break;
    case QEvent::FocusOut:
        if (rij >= 0) {
            kaart_->zetTekst(rij, Text1[static_cast<size_t>(rij)]->text().toStdString());
            kaart_->VerliestFocus(rij);
            kleur(rij, false);
            toonRijen();
        } else if (object == MaskEdBox1) {
            kleur(kaart_->HuidigeRij(), false);
        }
        break;
    case QEvent::KeyPress: {
        auto* toets = static_cast<QKeyEvent*>(event);
        if (rij >= 0)
            return rijToets(rij, toets);
        if (object == MaskEdBox1)
            return editorToets(toets);
        if (object == Combo1 || object == Combo1->lineEdit())
            return lijstToets(toets);
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)]) {
                const int code = vk::keyCode(*toets);
                if (code == vk::Tab || code == 0)
                    break;
                knopToets(i, toets);
                return true;
            }
        break;
    }
    case QEvent::KeyRelease: {
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (rij >= 0) {
            kaart_->zetTekst(rij, Text1[static_cast<size_t>(rij)]->text().toStdString());
            kaart_->Losgelaten(rij);
            toonRijen();
            // Typing in the invoicing row looks its text up among the codes.
            if (rij == 9 && code != vk::Enter && vulFactuurLijst())
                Combo1->setFocus();
        } else if (object == MaskEdBox1 && MaskEdBox1->isVisible()) {
            kaart_->EditorLosgelaten(code, MaskEdBox1->waarde(), MaskEdBox1->caret());
            toonRijen();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (rij == 9)
            vraagFocus(kKaartFactuurLijst);
        else if (rij >= 0)
            Combo1->hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(object, event);
}

void frmKlantIVW::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    // The card's mode and code end with it, so that the next lookup of a customer copies it again.
    BewerkModus.clear();
    if (HuidigeMenuknop == menuknop::KlantInvoeren || HuidigeMenuknop == menuknop::KlantWijzigen
        || HuidigeMenuknop == menuknop::KlantVerwijderen)
        HuidigeMenuknop.clear();
    QWidget::closeEvent(event);
}

void RegistreerKlantKaart()
{
    menu::RegistreerScherm("frmKlantIVW", [] { return new frmKlantIVW; });
}

} // namespace tkr::service
