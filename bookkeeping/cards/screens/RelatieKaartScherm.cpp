#include "bookkeeping/cards/screens/RelatieKaartScherm.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/Tekstvak.h"
#include "schermnamen/Gereedschap.h"
#include "schermnamen/Kaarten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/InfoTekst.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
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

// The field table of one card: the left column holds fields 0 to 21, the right
// column 22 to 44. The tab order takes the fields in index order with the VAT number
// after the buttons and the overlay.
std::vector<lijsten::KaartVeld> kaartVelden(RelatieSoort soort)
{
    const char decimaal = DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
    const bool debiteur = soort == RelatieSoort::Debiteur;
    std::vector<lijsten::KaartVeld> velden;
    for (int i = 0; i < kAantalVelden; ++i) {
        lijsten::KaartVeld v;
        const bool rechts = i >= 22;
        v.links = rechts ? 7080 : 2040;
        v.breedte = (i <= 3 || i == 21) ? 2835 : 2850;
        if (i == 33)
            v.breedte = 405;
        if (i == 34) {
            v.links = 7440;
            v.breedte = 2490;
        }
        v.boven = kaartTop(i);
        v.opschriftLinks = rechts ? 5040 : 0;
        v.opschriftBreedte = i == 34 ? 0 : 1995;
        v.opschrift = Veld(i).opschrift;
        v.lengte = Veld(i).lengte;
        v.masker = VeldMasker(soort, i, decimaal);
        v.soort = i == 35 ? lijsten::VeldSoort::Keuze
                          : (v.masker.empty() ? lijsten::VeldSoort::Vak : lijsten::VeldSoort::Masker);
        v.tab = i == 34 ? 47 : (i == 44 ? 48 : i);
        if (!debiteur && i >= 26 && i <= 32) {
            v.opschrift.clear();
            v.lengte = 0;
        }
        velden.push_back(std::move(v));
    }
    if (!debiteur) {
        const bool crediteur = soort == RelatieSoort::Crediteur;
        velden[40].opschrift = crediteur ? "ING Bankrekening" : "ING-Bankrekening";
        velden[41].opschrift = crediteur ? "ING-BIC" : "ING-Bank BIC";
    }
    if (soort == RelatieSoort::SubAdministratie) {
        velden[8].opschrift = "PostCode";
        velden[33].opschrift = "BTW-nummer";
    }
    return velden;
}

// The buttons, the VAT-account box and the overlay, made in this order.
std::vector<lijsten::KaartBesturing> kaartOverige(RelatieSoort soort)
{
    const KaartVorm v = vorm(soort);
    return {
        { { Soort::Knop, "Command1", 0, v.sluitLinks, v.knopTop, 1215, 255, "&Afsluiten" }, 44 },
        { { Soort::Knop, "Command1", 1, v.sluitLinks + 1200, v.knopTop, 1215, 255, "&Opslaan" }, 45 },
        { { Soort::Keuzelijst, "Combo1", -1, 7080, 2880, v.comboBreedte, 315, "", false }, 49 },
        { { Soort::Eigen, "MaskEdBox1", 0, 7080, 2400, 2895, 255 }, 46 },
    };
}

struct KaartTabellen {
    std::vector<lijsten::KaartVeld> velden;
    std::vector<lijsten::KaartBesturing> overige;
};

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
    void Focus(int doel) override { scherm_.VraagFocus(doel); }
    bool sluit() override { return menu::ProbeerSchermTeSluiten(&scherm_); }
    void ToonLijst(RelatieSoort soort, bool focusOpGrid) override
    {
        // The list that opened the card shows itself again as the card asks.
        if (soort == scherm_.soort_ && scherm_.vraag_.terugNaarLijst)
            scherm_.vraag_.terugNaarLijst(focusOpGrid);
        else
            menu::ToonSchermVoor(relaties::Gegevens(soort).lijst, scherm_.kaart_->Opdracht());
    }
    std::optional<std::filesystem::path> InfoTekstPad(RelatieSoort soort, const std::string& nummer) override
    {
        return InfoTekstBestand(relaties::Gegevens(soort).letter, nummer);
    }
    void ToonInfoTekstScherm(bool doorKlik) override
    {
        // After the focus moves the key asked for on the card, so the text comes in front.
        QMetaObject::invokeMethod(
            &scherm_,
            [this, opdracht = scherm_.kaart_->Opdracht(),
                relatie = InfoTekstRelatie { relaties::Gegevens(scherm_.soort_).letter,
                    scherm_.Text1[0]->text().toStdString(), doorKlik,
                    std::make_shared<InfoTekstBand>() }]() mutable {
                if (scherm_.kaart_->gesloten())
                    return;
                // The open text that holds typing asks before it makes way: the key that
                // answers is spent there, and the next Enter in the new text is typing.
                if (menu::HoudtGetypteInvoer(schermnaam::InfoTekstScherm))
                    relatie.doorKlik = false;
                // The text goes back to the card where the user was, also when the question
                // and the old text's close moved the focus away before the new one is made.
                QWidget* terug = QApplication::focusWidget();
                if (!terug || !scherm_.isAncestorOf(terug))
                    terug = scherm_.Text1[42];
                menu::ToonScherm(schermnaam::InfoTekstVan,
                    menu::Opening { .opdracht = opdracht, .terugFocus = terug }, relatie);
                // An opening the user refused leaves the card tied to the text that stays.
                if (relatie.band->scherm)
                    band_ = relatie.band;
            },
            Qt::QueuedConnection);
    }
    bool SluitInfoTekstScherm() override { return menu::ProbeerSchermTeSluiten(schermnaam::InfoTekstScherm); }
    bool SluitInfoTekstSchermVan(const std::vector<std::filesystem::path>& bestanden) override
    {
        if (!band_ || !band_->scherm || !band_->bestand
            || std::find(bestanden.begin(), bestanden.end(), *band_->bestand) == bestanden.end())
            return true;
        return menu::ProbeerSchermTeSluiten(band_->scherm);
    }
    void Help(const std::string& onderwerp) override { shell::ToonHelp("VUDAZOZ.chm", onderwerp); }
    void NieuweKaart() override
    {
        VerwijderMededeling();
        scherm_.laad({ lijsten::Bewerking::Invoeren, 0 });
    }

private:
    RelatieKaartScherm& scherm_;
    // The tie of the text this card opened last.
    std::shared_ptr<InfoTekstBand> band_;
};

namespace {

lijsten::KaartOntwerp kaartOntwerp(RelatieSoort soort, const KaartTabellen& t)
{
    const KaartVorm v = vorm(soort);
    return { relaties::Gegevens(soort).kaart, kaartTitel(soort), v.breedte, v.knopTop + 700, t.velden,
        t.overige };
}

} // namespace

RelatieKaartScherm::RelatieKaartScherm(
    RelatieSoort soort, const menu::Opening& opening, const relaties::KaartVraag& vraag, QWidget* parent)
    : KaartScherm(kaartOntwerp(soort, KaartTabellen { kaartVelden(soort), kaartOverige(soort) }), parent)
    , soort_(soort)
    , vraag_(vraag)
{
    if (soort != RelatieSoort::Debiteur) {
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
    QPalette p = MaskEdBox1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Highlight));
    p.setColor(QPalette::Text, p.color(QPalette::HighlightedText));
    MaskEdBox1->setPalette(p);
    MaskEdBox1->setFixedHeight(ui::Twips(0, 0, 10, 255).height());
    ZetModusKnop(1);
    ZetBannerBijSluiten(soort != RelatieSoort::SubAdministratie);
    omgeving_ = std::make_unique<Omgeving>(*this);
    kaart_ = std::make_unique<RelatieKaart>(soort, *omgeving_, opening.opdracht);
    ZetKaart(*kaart_);
}

RelatieKaartScherm::~RelatieKaartScherm() = default;

void RelatieKaartScherm::Laad()
{
    // The card opens on what its list asked for; a card shown without its list (no
    // screen does so) browses no relation.
    laad(vraag_);
}

void RelatieKaartScherm::laad(const relaties::KaartVraag& vraag)
{
    kaart_->Laad(vraag);
    Command1[1]->setText(QString::fromStdString(kaart_->modusKnopTekst()));
    Combo1->clear();
    for (const std::string& rekening : RelatieKaart::BTWRekeningen())
        Combo1->addItem(QString::fromStdString(rekening));
    Combo1->hide();
    MaskEdBox1->hide();
    if (kaart_->modus() == lijsten::Bewerking::Verwijderen) {
        for (auto* vak : Text1)
            vak->setFocusPolicy(Qt::ClickFocus);
        MaskEdBox1->setFocusPolicy(Qt::ClickFocus);
    }
    ToonVelden();
    ZetFocus(kaart_->eersteVeld());
}

void RelatieKaartScherm::plaatsOverlay(int veld)
{
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    // Every field gives the overlay its column; only a masked field takes it onto its row.
    MaskEdBox1->setGeometry(vak->x(), MaskEdBox1->y(), vak->width(), MaskEdBox1->height());
    if (Veld(veld).soort == lijsten::VeldSoort::Keuze) {
        Combo1->setGeometry(vak->x(), vak->y(), Combo1->width(), Combo1->height());
        Combo1->setEditText(vak->text());
        Combo1->show();
        Combo1->raise();
        Combo1->setFocus();
        MaskEdBox1->hide();
        return;
    }
    if (kaart_->isOverlayVeld(veld)) {
        std::string tekst = kaart_->tekst(veld);
        if (veld == 32)
            tekst = KortingTekst(tekst, DecimaalTeken.empty() ? '.' : DecimaalTeken[0]);
        PlaatsOverlay(veld, tekst);
        return;
    }
    if (veld != 42)
        MaskEdBox1->lower();
}

bool RelatieKaartScherm::VeldKrijgtFocus(int veld)
{
    Markeer(veld, true);
    huidigVeld_ = veld;
    kaart_->KrijgtFocus(veld);
    if (kaart_->modus() != lijsten::Bewerking::Verwijderen || kaart_->isOverlayVeld(veld))
        plaatsOverlay(veld);
    // A box that handed the focus on at once (to the overlay or the VAT-account box)
    // skips its own focus handling, which would draw its caret and select its text
    // although it no longer has the focus.
    return !Text1[static_cast<size_t>(veld)]->hasFocus();
}

void RelatieKaartScherm::VeldVerliestFocus(int veld)
{
    const bool terug = kaart_->VerliestFocus(veld);
    ToonVelden();
    Markeer(veld, false);
    if (terug)
        VraagFocus(veld);
}

bool RelatieKaartScherm::VeldToets(int veld, QKeyEvent& event)
{
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    const int code = vk::keyCode(event);
    if (code == vk::F2) {
        vak->deselect();
        vak->setCursorPosition(static_cast<int>(vak->text().size()));
        return true;
    }
    const bool eigen = code == vk::Enter || code == vk::Escape || code == vk::Up || code == vk::Down
        || code == vk::F1 || code == vk::Insert
        || (code == vk::Delete && kaart_->modus() == lijsten::Bewerking::Verwijderen);
    kaart_->Toets(veld, code);
    if (kaart_->gesloten())
        return true;
    ToonVelden();
    if (eigen)
        return true;
    const int teken = vk::asciiCode(event);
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

void RelatieKaartScherm::VeldLosgelaten(int veld, int)
{
    kaart_->Losgelaten(veld);
    ToonVelden();
}

void RelatieKaartScherm::VeldKlik(int veld)
{
    if (kaart_->Klik(veld))
        for (int i = 0; i < kAantalVelden; ++i)
            if (!(soort_ == RelatieSoort::SubAdministratie && veld == 33))
                Markeer(i, i == veld, false);
}

void RelatieKaartScherm::OverlayFocus(bool krijgt)
{
    if (kaart_->isOverlayVeld(huidigVeld_))
        Markeer(huidigVeld_, krijgt, false);
}

bool RelatieKaartScherm::OverlayToets(QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    const int i = huidigVeld_;
    const bool overlayVeld = kaart_->isOverlayVeld(i);
    switch (code) {
    case vk::Enter:
        if (overlayVeld) {
            kaart_->zetTekst(i, MaskEdBox1->waarde());
            // Let go of the focus first: hiding the focused overlay would hand it to the
            // next box in the tab order, which would place the overlay there again.
            MaskEdBox1->clearFocus();
            VraagFocus(i + 1);
        }
        MaskEdBox1->hide();
        ToonVelden();
        return true;
    case vk::Escape:
        kaart_->Toets(i, vk::Escape);
        ToonVelden();
        return true;
    case vk::Up:
        if (soort_ == RelatieSoort::Debiteur)
            VraagFocus(i - 1);
        else if ((i >= 1 && i <= 24) || i >= 34)
            VraagFocus(i - 1);
        else if (i == 33)
            VraagFocus(25);
        return true;
    case vk::Down:
        if (i < kAantalVelden - 1)
            VraagFocus(i + 1);
        return true;
    default:
        return false;
    }
}

void RelatieKaartScherm::OverlayLosgelaten(int)
{
    // The field and its value follow the overlay key by key.
    if (kaart_->isOverlayVeld(huidigVeld_)) {
        kaart_->OverlayTekst(huidigVeld_, MaskEdBox1->waarde());
        ToonVelden();
    }
}

bool RelatieKaartScherm::KeuzeFocus(bool krijgt, QEvent& event)
{
    // The box's own list takes the keys while it is open: the box stays for the pick.
    const bool naarLijst = static_cast<QFocusEvent&>(event).reason() == Qt::PopupFocusReason
        || (Combo1->view() && Combo1->view()->isVisible());
    if (!krijgt && !naarLijst)
        Combo1->hide();
    return false;
}

bool RelatieKaartScherm::KeuzeToets(QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    if (code == vk::Enter) {
        kaart_->zetTekst(35, Combo1->currentText().toStdString());
        MaskEdBox1->hide();
        VraagFocus(36);
        Combo1->hide();
        ToonVelden();
        return true;
    }
    if (code == vk::Escape) {
        kaart_->Toets(35, vk::Escape);
        MaskEdBox1->hide();
        VraagFocus(34);
        Combo1->hide();
        ToonVelden();
        return true;
    }
    return false;
}

void RelatieKaartScherm::KnopToets(int knop, int toets)
{
    kaart_->Knop(knop, toets);
}

void RelatieKaartScherm::closeEvent(QCloseEvent* event)
{
    // However the card closes, a new relation it did not store takes its texts with it; the
    // card stays when the user keeps the typing of its open text.
    if (!kaart_->LaatInfoTekstenGaan()) {
        event->ignore();
        return;
    }
    KaartScherm::closeEvent(event);
}

void RegistreerKaartSchermen()
{
    using relaties::KaartVraag;
    menu::RegistreerScherm(schermnaam::DebiteurOp, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const KaartVraag& v) { return new frmDebiteur(o, v); });
    menu::RegistreerScherm(schermnaam::CrediteurOp, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const KaartVraag& v) { return new frmCrediteur(o, v); });
    menu::RegistreerScherm(schermnaam::SubAdministratieOp, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const KaartVraag& v) { return new frmSubAdministratie(o, v); });
}

} // namespace tkr::kaarten
