/*
 * Runs the entry card for one service visit: focus, keys and clicks go to the ServiceBezoek in
 * logica_, and the card is redrawn from what that holds. Typed dates and mechanics reach logica_
 * through signals, while ToonOverige writes back with those signals blocked, so a redraw does not
 * count as typing. The logic can close the entry while it handles an event, so key presses and
 * list choices ask gesloten() before they redraw. Laad comes after the constructor and fills
 * title, button caption, fields and first focus from the loaded visit.
 */
#include "service/history/screens/frmServiceIVW.h"

#include "common/state/Bewerking.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

// The position here is the field index: it pairs the caption with kServiceVeldLengte, kVeldDatum
// and kVeldMonteur, so a new order must be made in all of them.
constexpr const char* kServiceInvoerOpschriften[kServiceVelden] = { "Datum", "Monteur", "Servicebeurt",
    "Storing", "Levering", "Aftersale", "Garantie", "Voor-en of Nafilter", "Desinfectie", "Kg Zout",
    "OpMerkingen", "Nummer Nota" };

// Row i at top 120 + 240 i, the date box and the mechanic list first in the tab order.
std::vector<lijsten::KaartVeld> serviceInvoerVelden()
{
    constexpr lijsten::KaartKolom kolom { .links = 2640,
        .boven = 120,
        .breedte = 2175,
        .opschriftLinks = 120,
        .opschriftBreedte = 2535,
        .eersteTab = 2 };
    std::vector<lijsten::KaartVeld> velden;
    for (int i = 0; i < kServiceVelden; ++i) {
        lijsten::KaartVeld v = lijsten::KolomVeld(kolom, i, kServiceInvoerOpschriften[i], kServiceVeldLengte[i]);
        v.soort = i == kVeldDatum ? lijsten::VeldSoort::Masker
                                  : (i == kVeldMonteur ? lijsten::VeldSoort::Keuze : lijsten::VeldSoort::Vak);
        v.masker = i == kVeldDatum ? "##-##-####" : "";
        velden.push_back(std::move(v));
    }
    return velden;
}

// The date box and the mechanic list lie over the first two rows: 120 + 240 x 0 = 120 and 120 +
// 240 x 1 = 360, so a shift of the column must move them too. The buttons follow the fields in the
// tab order, with twelve fields at 14 and 15.
const lijsten::KaartBesturing kServiceInvoerOverige[] = {
    { { Soort::Eigen, "MaskEdBox1", 0, 2640, 120, 2175, 225, "", false }, 0 },
    { { Soort::Keuzelijst, "Combo1", -1, 2640, 360, 2175, 315 }, 1 },
    { { Soort::Knop, "Command1", 0, 120, 3120, 2415, 375, "InVoeren" }, 2 + kServiceVelden },
    { { Soort::Knop, "Command1", 1, 2520, 3120, 2415, 375, "Afsluiten" }, 3 + kServiceVelden },
};

lijsten::KaartOntwerp serviceInvoerOntwerp(const std::vector<lijsten::KaartVeld>& velden)
{
    return { schermnaam::ServiceInvoer, "Service ", 5055, 3615 + 300, velden, kServiceInvoerOverige };
}

// Keys with Ctrl or Alt are the controls' own.
int toetsVan(const QKeyEvent& event)
{
    // The mask 6 covers the Ctrl and Alt bits and lets Shift through. A 0 makes the callers return
    // false, so the key stays with the control.
    return vk::shiftState(event) & 6 ? 0 : vk::ZonderNumeriekBlok(vk::keyCode(event));
}

} // namespace

class frmServiceIVW::Omgeving : public lijsten::SchermKaartMelder<ServiceBezoekOmgeving> {
public:
    using SchermKaartMelder::SchermKaartMelder;
    bool VraagJaNee(const std::string& vraag) override { return ui::MsgBox(vraag, ui::vbYesNo) == ui::vbYes; }
    void Help() override { shell::ToonSchermHelp(schermnaam::ServiceInvoer); }
    void ZetAan(bool aan) override
    {
        // Switching off touches this screen alone. Switching on also enables its window, since in
        // Qt a widget inside a disabled window takes no input.
        scherm_.setEnabled(aan);
        if (aan)
            module1ext::SchermVenster(&scherm_)->setEnabled(true);
    }
};

// The order matters: the base builds the widgets, omgeving_ is made before logica_, which is
// handed a reference to it, and the signals are connected last because their lambdas use logica_.
// The header declares the two in the same order, so the logic is destroyed first.
frmServiceIVW::frmServiceIVW(const Thuis& thuis, lijsten::Bewerking modus, QWidget* parent)
    : KaartScherm(serviceInvoerOntwerp(serviceInvoerVelden()), parent)
    , openModus_(modus)
{
    for (QLineEdit* vak : Text1)
        vak->setFrame(false);
    MaskEdBox1->zetMasker("##-##-####", '_');
    MaskEdBox1->setMaxLength(10);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    ZetMarkeerKleur(QColor(0, 128, 0));
    omgeving_ = std::make_unique<Omgeving>(*this);
    logica_ = std::make_unique<ServiceBezoek>(*omgeving_, thuis.terug);
    ZetKaart(*logica_);
    // What is typed in the date box and the mechanic list is the entry's at once.
    connect(MaskEdBox1, &QLineEdit::textChanged, this,
        [this](const QString& t) { logica_->ZetDatumvak(t.toStdString()); });
    connect(Combo1, &QComboBox::currentTextChanged, this,
        [this](const QString& t) { logica_->ZetMonteurtekst(t.toStdString()); });
    // A choice in the drop-down is Enter in the list.
    connect(Combo1, &QComboBox::activated, this, [this] {
        if (!Combo1->hasFocus())
            return;
        logica_->MonteurEnter();
        if (!logica_->gesloten())
            ToonVelden();
    });
}

// Defined here because Omgeving is a complete type in this source alone, and the unique_ptr needs
// that to delete it.
frmServiceIVW::~frmServiceIVW() = default;

void frmServiceIVW::Laad()
{
    logica_->Laad(openModus_);
    ZetTitel(logica_->Titel());
    Command1[0]->setText(QString::fromStdString(lijsten::ModusKnopTekst(logica_->Modus())));
    MaskEdBox1->move(MaskEdBox1->x(), Text1[kVeldDatum]->y());
    for (int i = 0; i < kServiceVelden; ++i)
        Markeer(i, false);
    ToonVelden();
    // The focus comes after the redraw, since ZetEigenFocus gives it only to a control that is
    // visible and enabled.
    ZetFocus(logica_->EersteFocus());
}

void frmServiceIVW::ToonOverige()
{
    const ServiceBezoek& l = *logica_;
    // Writing only a differing text keeps the cursor where the user is typing; an unconditional
    // write would send it to the start on each redraw.
    if (MaskEdBox1->text().toStdString() != l.Datumvak()) {
        const QSignalBlocker stil(MaskEdBox1);
        MaskEdBox1->zetWaarde(l.Datumvak());
        MaskEdBox1->setCursorPosition(0);
    }
    MaskEdBox1->setVisible(l.DatumvakZichtbaar());
    if (l.DatumvakZichtbaar())
        MaskEdBox1->raise();

    const auto& namen = l.Monteurnamen();
    bool zelfdeNamen = Combo1->count() == static_cast<int>(namen.size());
    for (int i = 0; zelfdeNamen && i < Combo1->count(); ++i)
        zelfdeNamen = Combo1->itemText(i).toStdString() == namen[static_cast<size_t>(i)];
    if (!zelfdeNamen || Combo1->currentText().toStdString() != l.Monteurtekst()) {
        const QSignalBlocker stil(Combo1);
        // Refilling changes the current text, since the first item added to an empty combo box
        // becomes current. The mechanic's text is therefore set after the list, and the blocker
        // keeps the texts in between from reaching logica_.
        if (!zelfdeNamen) {
            Combo1->clear();
            for (const auto& naam : namen)
                Combo1->addItem(QString::fromStdString(naam));
        }
        Combo1->setEditText(QString::fromStdString(l.Monteurtekst()));
    }
    Combo1->setEnabled(l.MonteurlijstAan());
    Combo1->setVisible(l.MonteurlijstZichtbaar());
    if (l.MonteurlijstZichtbaar())
        Combo1->raise();
}

bool frmServiceIVW::ZetEigenFocus(int doel)
{
    // The answer is true for the two overlay controls even when nothing could take the focus, and
    // false for another target, which is not handled here.
    QWidget* w = doel == kDatumvak ? static_cast<QWidget*>(MaskEdBox1)
                                   : (doel == kMonteurlijst ? static_cast<QWidget*>(Combo1) : nullptr);
    if (!w)
        return false;
    if (w->isVisible() && w->isEnabled()) {
        w->setFocus();
        return true;
    }
    // A place that cannot take the focus hands it to the next one in the tab order.
    for (QWidget* volgende = w->nextInFocusChain(); volgende && volgende != w;
         volgende = volgende->nextInFocusChain())
        if (volgende->isVisible() && volgende->isEnabled() && (volgende->focusPolicy() & Qt::TabFocus)
            && isAncestorOf(volgende)) {
            // isAncestorOf keeps the search inside this card, and the walk ends when the chain is
            // back at w.
            volgende->setFocus();
            break;
        }
    return true;
}

// ---- The events, to the entry

bool frmServiceIVW::VeldKrijgtFocus(int veld)
{
    Markeer(veld, true);
    logica_->VeldFocus(veld);
    return false;
}

void frmServiceIVW::VeldVerliestFocus(int veld)
{
    Markeer(veld, false);
}

bool frmServiceIVW::VeldToets(int veld, QKeyEvent& event)
{
    const int toets = toetsVan(event);
    if (toets == 0)
        return false;
    const bool genomen = logica_->VeldToets(veld, toets);
    if (!logica_->gesloten())
        ToonVelden();
    return genomen;
}

void frmServiceIVW::VeldLosgelaten(int veld, int toets)
{
    logica_->VeldLosgelaten(veld, vk::ZonderNumeriekBlok(toets));
    ToonVelden();
}

void frmServiceIVW::VeldKlik(int veld)
{
    logica_->VeldKlik(veld);
    ToonVelden();
}

void frmServiceIVW::OverlayFocus(bool krijgt)
{
    Markeer(kVeldDatum, krijgt);
    if (!krijgt)
        return;
    logica_->DatumvakFocus();
    ToonOverige();
    // ToonOverige moves the cursor only when the text differs, so it is put at the start here for
    // an unchanged date too.
    MaskEdBox1->setCursorPosition(0);
}

bool frmServiceIVW::OverlayToets(QKeyEvent& event)
{
    const int toets = toetsVan(event);
    if (toets == 0)
        return false;
    const bool genomen = logica_->DatumvakToets(toets);
    if (!logica_->gesloten())
        ToonVelden();
    return genomen;
}

void frmServiceIVW::OverlayLosgelaten(int /*toets*/)
{
    logica_->DatumvakGewijzigd();
    ToonVelden();
}

bool frmServiceIVW::KeuzeFocus(bool krijgt, QEvent& event)
{
    // Opening the drop-down also takes the focus from the list, with the popup reason, and that is
    // not leaving it. For a real leave the queued call has this screen as its context, so Qt drops
    // the call if the screen is destroyed first.
    Markeer(kVeldMonteur, krijgt);
    if (krijgt) {
        logica_->MonteurFocus();
    } else if (static_cast<QFocusEvent&>(event).reason() != Qt::PopupFocusReason) {
        // Checked once the focus has landed: the date box that took it closes the list first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (logica_->gesloten())
                    return;
                logica_->MonteurVerlaten();
                ToonVelden();
            },
            Qt::QueuedConnection);
    }
    return false;
}

bool frmServiceIVW::KeuzeToets(QKeyEvent& event)
{
    const int toets = toetsVan(event);
    if (toets == 0)
        return false;
    const bool genomen = logica_->MonteurToets(toets);
    // Down opens the list whatever MonteurToets answered, and counts as taken so that the combo
    // box does not also step to the next name.
    if (toets == vk::Down) {
        Combo1->showPopup();
        return true;
    }
    if (!logica_->gesloten())
        ToonVelden();
    return genomen;
}

void frmServiceIVW::KnopToets(int knop, int toets)
{
    logica_->Knop(knop, toets);
}

void RegistreerServiceHistorieSchermen()
{
    RegistreerOverThuis(
        schermnaam::ServiceInvoerIn, menu::Geladen::NieuwNaVraag, [](const menu::Opening&, const Thuis& t, lijsten::Bewerking modus) {
            return new frmServiceIVW(t, modus);
        });
}

} // namespace tkr::service
