#include "bookkeeping/cards/screens/RelatieKaartScherm.h"

#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "common/schermnamen/Gereedschap.h"
#include "common/schermnamen/Kaarten.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/Tekstvak.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/InfoTekst.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace tkr::kaarten {

namespace {

using ui::Soort;

constexpr int kKaartRij = 240;

// Top of a field's row: the left column holds fields 0 to 21, the right column 22 to
// 44, with 33 and 34 side by side.
constexpr int kaartTop(int veld)
{
    if (veld <= 21)
        return veld * kKaartRij;
    if (veld <= 33)
        return (veld - 22) * kKaartRij;
    return (veld - 23) * kKaartRij;
}

struct KaartVorm {
    int breedte;
    int knopTop;
    int sluitLinks;
    int comboBreedte;
};

KaartVorm vorm(RelatieSoort soort)
{
    switch (soort) {
    case RelatieSoort::Debiteur:
        return { 10020, 5520, 7560, 1455 };
    case RelatieSoort::Crediteur:
        return { 10005, 5400, 7440, 1215 };
    default:
        return { 10005, 5400, 7560, 1215 };
    }
}

// The controls of one card: boxes and captions from the field table, the buttons, the
// VAT-account box and the overlay.
std::vector<ui::Besturing> kaartBesturingen(RelatieSoort soort)
{
    const KaartVorm v = vorm(soort);
    std::vector<ui::Besturing> b;
    for (int i = 0; i < kAantalVelden; ++i) {
        const bool rechts = i >= 22;
        int links = rechts ? 7080 : 2040;
        int breedte = (i <= 3 || i == 21) ? 2835 : 2850;
        if (i == 33)
            breedte = 405;
        if (i == 34) {
            links = 7440;
            breedte = 2490;
        }
        b.push_back({ Soort::Tekstvak, "Text1", i, links, kaartTop(i), breedte, 285 });
        b.push_back({ Soort::Label, "Label1", i, rechts ? 5040 : 0, kaartTop(i), i == 34 ? 0 : 1995, 255,
            Veld(i).opschrift });
    }
    b.push_back({ Soort::Knop, "Command1", 0, v.sluitLinks, v.knopTop, 1215, 255, "&Afsluiten" });
    b.push_back({ Soort::Knop, "Command1", 1, v.sluitLinks + 1200, v.knopTop, 1215, 255, "&Opslaan" });
    b.push_back({ Soort::Keuzelijst, "Combo1", -1, 7080, 2880, v.comboBreedte, 315, "", false });
    b.push_back({ Soort::Eigen, "MaskEdBox1", 0, 7080, 2400, 2895, 255 });
    return b;
}

const char* kaartTitel(RelatieSoort soort)
{
    return relaties::Gegevens(soort).kaartTitel;
}

} // namespace

class RelatieKaartScherm::Omgeving : public KaartOmgeving {
public:
    explicit Omgeving(RelatieKaartScherm& scherm)
        : scherm_(scherm)
    {
    }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    void Focus(int doel) override { scherm_.vraagFocus(doel); }
    void Sluit() override { menu::OntlaadScherm(&scherm_); }
    void ToonLijst(RelatieSoort soort, bool focusOpGrid) override
    {
        QWidget* w = menu::ToonScherm(relaties::Gegevens(soort).lijst);
        if (auto* lijst = dynamic_cast<relaties::RelatieLijstScherm*>(w); lijst && focusOpGrid)
            lijst->MSHFlexGrid1->setFocus();
    }
    std::optional<std::filesystem::path> InfoTekstPad(RelatieSoort soort, const std::string& nummer) override
    {
        return InfoTekstBestand(relaties::Gegevens(soort).letter, nummer);
    }
    void ToonInfoTekstScherm() override { menu::ToonScherm(schermnaam::InfoTekstScherm); }
    void SluitInfoTekstScherm() override
    {
        if (QWidget* s = menu::GeladenScherm(schermnaam::InfoTekstScherm))
            menu::OntlaadScherm(s);
    }
    void Help(const std::string& onderwerp) override { shell::ToonHelp("VUDAZOZ.chm", onderwerp); }

private:
    RelatieKaartScherm& scherm_;
};

RelatieKaartScherm::RelatieKaartScherm(RelatieSoort soort, QWidget* parent)
    : QWidget(parent)
    , soort_(soort)
{
    const auto besturingen = kaartBesturingen(soort);
    const KaartVorm v = vorm(soort);
    const ui::SchermOntwerp ontwerp { relaties::Gegevens(soort).kaart, kaartTitel(soort), v.breedte,
        v.knopTop + 700, besturingen, true };
    const ui::Besturingen b = ui::BouwScherm(
        this, ontwerp, [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    for (int i = 0; i < kAantalVelden; ++i) {
        auto* vak = b.Neem<QLineEdit>("Text1", i);
        vak->setMaxLength(Veld(i).lengte);
        vak->installEventFilter(this);
        connect(vak, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { kaart_->zetTekst(i, t.toStdString()); });
        Text1[static_cast<size_t>(i)] = vak;
        auto* label = b.Neem<QLabel>("Label1", i);
        label->setAutoFillBackground(true);
        Label1[static_cast<size_t>(i)] = label;
    }
    if (soort != RelatieSoort::Debiteur) {
        for (int i = 26; i <= 32; ++i) {
            Label1[static_cast<size_t>(i)]->setText({});
            Text1[static_cast<size_t>(i)]->setMaxLength(32767);
        }
        Label1[40]->setText(soort == RelatieSoort::Crediteur ? "ING Bankrekening" : "ING-Bankrekening");
        Label1[41]->setText(soort == RelatieSoort::Crediteur ? "ING-BIC" : "ING-Bank BIC");
        // The debtor fields and the second bank account stand back in the menu colour.
        const QColor menu = palette().color(QPalette::Button);
        auto achtergrond = [&](QWidget* w, QPalette::ColorRole rol) {
            QPalette p = w->palette();
            p.setColor(rol, menu);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        };
        for (int i = 26; i <= 32; ++i)
            achtergrond(Text1[static_cast<size_t>(i)], QPalette::Base);
        for (int i : { 26, 27, 28, 29, 30, 31, 40, 41 })
            achtergrond(Label1[static_cast<size_t>(i)], QPalette::Window);
    }
    if (soort == RelatieSoort::SubAdministratie) {
        Label1[8]->setText("PostCode");
        Label1[33]->setText("BTW-nummer");
    }
    for (int i = 0; i < 2; ++i) {
        auto* knop = b.Neem<QPushButton>("Command1", i);
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] {
            kaart_->Knop(i, vk::Enter);
            toonVelden();
        });
        Command1[static_cast<size_t>(i)] = knop;
    }
    Combo1 = b.Neem<QComboBox>("Combo1");
    Combo1->setEditable(true);
    Combo1->installEventFilter(this);
    MaskEdBox1 = b.Neem<ui::MaskEdit>("MaskEdBox1", 0);
    MaskEdBox1->setObjectName("MaskEdBox1_0");
    MaskEdBox1->installEventFilter(this);
    QPalette p = MaskEdBox1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Highlight));
    p.setColor(QPalette::Text, p.color(QPalette::HighlightedText));
    MaskEdBox1->setPalette(p);
    MaskEdBox1->setFixedHeight(ui::Twips(0, 0, 10, 255).height());
    // The overlay appears over a masked field once that field gets the focus.
    MaskEdBox1->hide();
    // Tab order: the fields in index order with the VAT number after the buttons.
    QWidget* vorige = nullptr;
    auto volgende = [&](QWidget* w) {
        if (vorige)
            setTabOrder(vorige, w);
        vorige = w;
    };
    for (int i = 0; i < kAantalVelden - 1; ++i)
        if (i != 34)
            volgende(Text1[static_cast<size_t>(i)]);
    volgende(Command1[0]);
    volgende(Command1[1]);
    volgende(MaskEdBox1);
    volgende(Text1[34]);
    volgende(Text1[44]);
    volgende(Combo1);
    omgeving_ = std::make_unique<Omgeving>(*this);
    kaart_ = std::make_unique<RelatieKaart>(soort, *omgeving_);
}

RelatieKaartScherm::~RelatieKaartScherm() = default;

void RelatieKaartScherm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    kaart_->Laad();
    Command1[1]->setText(QString::fromStdString(kaart_->modusKnopTekst()));
    for (const std::string& rekening : RelatieKaart::BTWRekeningen())
        Combo1->addItem(QString::fromStdString(rekening));
    Combo1->hide();
    if (kaart_->modus() == "Verwijderen") {
        for (auto* vak : Text1)
            vak->setFocusPolicy(Qt::ClickFocus);
        MaskEdBox1->setFocusPolicy(Qt::ClickFocus);
    }
    toonVelden();
    zetFocus(kaart_->eersteVeld());
}

void RelatieKaartScherm::toonVelden()
{
    for (int i = 0; i < kAantalVelden; ++i) {
        QLineEdit* vak = Text1[static_cast<size_t>(i)];
        ui::ToonTekst(*vak, kaart_->tekst(i));
        vak->setEnabled(kaart_->aan(i));
    }
    Command1[1]->setEnabled(kaart_->modusKnopAan());
}

void RelatieKaartScherm::vraagFocus(int doel)
{
    // The focus moves once the handler that asked for it has finished.
    QMetaObject::invokeMethod(
        this, [this, doel] { zetFocus(doel); }, Qt::QueuedConnection);
}

void RelatieKaartScherm::zetFocus(int doel)
{
    if (!menu::GeladenScherm(objectName().toStdString()))
        return;
    toonVelden();
    if (doel == kSluitKnop)
        Command1[0]->setFocus();
    else if (doel == kModusKnop)
        Command1[1]->setFocus();
    else if (doel >= 0 && doel < kAantalVelden && Text1[static_cast<size_t>(doel)]->isEnabled())
        Text1[static_cast<size_t>(doel)]->setFocus();
}

void RelatieKaartScherm::kleur(int veld, bool gemarkeerd, bool metVak)
{
    QLabel* label = Label1[static_cast<size_t>(veld)];
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    const QPalette standaard = palette();
    QPalette l = label->palette();
    QPalette v = vak->palette();
    l.setColor(QPalette::Window,
        gemarkeerd ? standaard.color(QPalette::Highlight) : standaard.color(QPalette::Button));
    l.setColor(QPalette::WindowText,
        gemarkeerd ? standaard.color(QPalette::HighlightedText) : standaard.color(QPalette::WindowText));
    v.setColor(
        QPalette::Base, gemarkeerd ? standaard.color(QPalette::Highlight) : standaard.color(QPalette::Base));
    v.setColor(QPalette::Text,
        gemarkeerd ? standaard.color(QPalette::HighlightedText) : standaard.color(QPalette::Text));
    label->setPalette(l);
    if (metVak)
        vak->setPalette(v);
}

void RelatieKaartScherm::plaatsOverlay(int veld)
{
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    // Every field gives the overlay its column; only a masked field takes it onto its row.
    MaskEdBox1->setGeometry(vak->x(), MaskEdBox1->y(), vak->width(), MaskEdBox1->height());
    if (veld == 35) {
        Combo1->setGeometry(vak->x(), vak->y(), Combo1->width(), Combo1->height());
        Combo1->setEditText(vak->text());
        Combo1->show();
        Combo1->raise();
        Combo1->setFocus();
        MaskEdBox1->hide();
        return;
    }
    if (kaart_->isOverlayVeld(veld)) {
        MaskEdBox1->move(vak->x(), vak->y());
        MaskEdBox1->raise();
        const char decimaal = DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
        MaskEdBox1->zetMasker(VeldMasker(soort_, veld, decimaal));
        std::string tekst = kaart_->tekst(veld);
        if (veld == 32)
            tekst = KortingTekst(tekst, decimaal);
        MaskEdBox1->show();
        MaskEdBox1->zetWaarde(tekst);
        MaskEdBox1->setFocus();
        return;
    }
    if (veld != 42)
        MaskEdBox1->lower();
}

int RelatieKaartScherm::veldVan(QObject* object) const
{
    for (int i = 0; i < kAantalVelden; ++i)
        if (Text1[static_cast<size_t>(i)] == object)
            return i;
    return -1;
}

bool RelatieKaartScherm::veldToets(int veld, QKeyEvent* event)
{
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    const int code = vk::keyCode(*event);
    kaart_->zetTekst(veld, vak->text().toStdString());
    if (code == vk::F2) {
        vak->deselect();
        vak->setCursorPosition(static_cast<int>(vak->text().size()));
        return true;
    }
    const bool eigen = code == vk::Enter || code == vk::Escape || code == vk::Up || code == vk::Down
        || code == vk::F1 || code == vk::Insert || (code == vk::Delete && kaart_->modus() == "Verwijderen");
    kaart_->Toets(veld, code);
    if (!menu::GeladenScherm(objectName().toStdString()))
        return true;
    toonVelden();
    if (eigen)
        return true;
    const int teken = vk::asciiCode(*event);
    if (teken >= ' ') {
        if (soort_ == RelatieSoort::Debiteur && kaart_->isOverlayVeld(veld)) {
            plaatsOverlay(veld);
            return true;
        }
        if (!kaart_->Teken(veld, teken, vak->cursorPosition()))
            return true;
        if (kaart_->tekst(veld) != vak->text().toStdString())
            return true;
        // Typing overwrites the character at the caret.
        if (vak->cursorPosition() < vak->text().size() && !vak->hasSelectedText())
            vak->setSelection(vak->cursorPosition(), 1);
    }
    return false;
}

bool RelatieKaartScherm::overlayToets(QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    const int i = huidigVeld_;
    const bool overlayVeld = kaart_->isOverlayVeld(i);
    switch (code) {
    case vk::Enter:
        if (overlayVeld) {
            kaart_->zetTekst(i, MaskEdBox1->waarde());
            // Let go of the focus first: hiding the focused overlay would hand it to the
            // next box in the tab order, which would place the overlay there again.
            MaskEdBox1->clearFocus();
            vraagFocus(i + 1);
        }
        MaskEdBox1->hide();
        toonVelden();
        return true;
    case vk::Escape:
        kaart_->Toets(i, vk::Escape);
        toonVelden();
        return true;
    case vk::Up:
        if (soort_ == RelatieSoort::Debiteur)
            vraagFocus(i - 1);
        else if ((i >= 1 && i <= 24) || i >= 34)
            vraagFocus(i - 1);
        else if (i == 33)
            vraagFocus(25);
        return true;
    case vk::Down:
        if (i < kAantalVelden - 1)
            vraagFocus(i + 1);
        return true;
    default:
        return false;
    }
}

bool RelatieKaartScherm::comboToets(QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    if (code == vk::Enter) {
        kaart_->zetTekst(35, Combo1->currentText().toStdString());
        MaskEdBox1->hide();
        vraagFocus(36);
        Combo1->hide();
        toonVelden();
        return true;
    }
    if (code == vk::Escape) {
        kaart_->Toets(35, vk::Escape);
        MaskEdBox1->hide();
        vraagFocus(34);
        Combo1->hide();
        toonVelden();
        return true;
    }
    return false;
}

bool RelatieKaartScherm::eventFilter(QObject* object, QEvent* event)
{
    const int veld = veldVan(object);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (veld >= 0) {
            kleur(veld, true);
            huidigVeld_ = veld;
            kaart_->KrijgtFocus(veld);
            if (kaart_->modus() != "Verwijderen" || kaart_->isOverlayVeld(veld))
                plaatsOverlay(veld);
            // A box that handed the focus on at once (to the overlay or the VAT-account
            // box) skips its own focus handling, which would draw its caret and select
            // its text although it no longer has the focus.
            if (!Text1[static_cast<size_t>(veld)]->hasFocus())
                return true;
        } else if (object == MaskEdBox1 && kaart_->isOverlayVeld(huidigVeld_)) {
            kleur(huidigVeld_, true, false);
        }
        break;
    case QEvent::FocusOut:
        if (veld >= 0) {
            kaart_->zetTekst(veld, Text1[static_cast<size_t>(veld)]->text().toStdString());
            const bool terug = kaart_->VerliestFocus(veld);
            toonVelden();
            kleur(veld, false);
            if (terug)
                vraagFocus(veld);
        } else if (object == MaskEdBox1 && kaart_->isOverlayVeld(huidigVeld_)) {
            kleur(huidigVeld_, false, false);
        } else if (object == Combo1) {
            Combo1->hide();
        }
        break;
    case QEvent::KeyPress: {
        auto* toets = static_cast<QKeyEvent*>(event);
        if (veld >= 0)
            return veldToets(veld, toets);
        if (object == MaskEdBox1)
            return overlayToets(toets);
        if (object == Combo1)
            return comboToets(toets);
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)]) {
                const int code = vk::keyCode(*toets);
                if (code == vk::Tab || code == 0)
                    break;
                kaart_->Knop(i, code);
                if (menu::GeladenScherm(objectName().toStdString()))
                    toonVelden();
                return true;
            }
        break;
    }
    case QEvent::KeyRelease:
        if (veld >= 0) {
            kaart_->zetTekst(veld, Text1[static_cast<size_t>(veld)]->text().toStdString());
            kaart_->Losgelaten(veld);
            toonVelden();
        } else if (object == MaskEdBox1 && kaart_->isOverlayVeld(huidigVeld_)) {
            // The field and its value follow the overlay key by key.
            kaart_->OverlayTekst(huidigVeld_, MaskEdBox1->waarde());
            toonVelden();
        }
        break;
    case QEvent::MouseButtonPress:
        if (veld >= 0) {
            if (kaart_->Klik(veld))
                for (int i = 0; i < kAantalVelden; ++i)
                    if (!(soort_ == RelatieSoort::SubAdministratie && veld == 33))
                        kleur(i, i == veld, false);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(object, event);
}

void RelatieKaartScherm::closeEvent(QCloseEvent* event)
{
    BewerkModus.clear();
    if (soort_ != RelatieSoort::SubAdministratie)
        Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

void RegistreerKaartSchermen()
{
    menu::RegistreerScherm("frmDebiteur", [] { return new frmDebiteur; });
    menu::RegistreerScherm("frmCrediteur", [] { return new frmCrediteur; });
    menu::RegistreerScherm("frmSubAdministratie", [] { return new frmSubAdministratie; });
}

} // namespace tkr::kaarten
