/*
 * Builds and runs the editor for the settings row: eighteen value fields, their read-only labels,
 * a checkbox and three buttons. Loading goes from the stored row through the shared settings
 * values into the fields, and typed text goes back by way of neemVelden. The event filter leads
 * field keys to veldToets and button keys to knopToets, where clicks arrive as well. modus_
 * records whether anything was touched and so decides whether a close checks the period. Since
 * neemVelden writes unsaved text into the shared values, both close paths read the stored values
 * again after it.
 */
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"

#include "bookkeeping/ledger/Beginbalans.h"
#include "records/AdminKenmerken.h"
#include "common/routines/Datum.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Boekhouding.h"
#include "shell/menu/Menus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

namespace tkr::boekhouding {

namespace {

using ui::Soort;

// Rows of label cells and value fields (twips), as the form holds them.
constexpr ui::Besturing kKenmerkenBesturingen[] = {
    { Soort::Tekstvak, "Text2", 0, 120, 240, 3500, 235 },
    { Soort::Tekstvak, "Text1", 0, 3720, 240, 3100, 235 },
    { Soort::Tekstvak, "Text2", 1, 120, 480, 3500, 235 },
    { Soort::Tekstvak, "Text1", 1, 3720, 480, 1545, 235 },
    { Soort::Tekstvak, "Text2", 2, 2040, 480, 1580, 235, "", false },
    { Soort::Tekstvak, "Text1", 2, 5280, 480, 1545, 235 },
    { Soort::Tekstvak, "Text2", 3, 120, 720, 3500, 235 },
    { Soort::Tekstvak, "Text1", 3, 3720, 720, 3100, 235 },
    { Soort::Tekstvak, "Text2", 4, 120, 960, 3500, 235 },
    { Soort::Tekstvak, "Text1", 4, 3720, 960, 3100, 235 },
    { Soort::Tekstvak, "Text2", 5, 120, 1200, 3500, 235 },
    { Soort::Tekstvak, "Text1", 5, 3720, 1200, 825, 235 },
    { Soort::Tekstvak, "Text2", 6, 1920, 1200, 1700, 235, "", false },
    { Soort::Tekstvak, "Text1", 6, 4560, 1200, 2265, 235 },
    { Soort::Tekstvak, "Text2", 7, 120, 1440, 3500, 235 },
    { Soort::Tekstvak, "Text1", 7, 3720, 1440, 3100, 235 },
    { Soort::Tekstvak, "Text2", 8, 120, 1680, 3500, 235 },
    { Soort::Tekstvak, "Text1", 8, 3720, 1680, 825, 235 },
    { Soort::Tekstvak, "Text2", 9, 1800, 1680, 1820, 235, "", false },
    { Soort::Tekstvak, "Text1", 9, 4560, 1680, 2265, 235 },
    { Soort::Tekstvak, "Text2", 10, 120, 1920, 3500, 235 },
    { Soort::Tekstvak, "Text1", 10, 3720, 1920, 3100, 235 },
    { Soort::Tekstvak, "Text2", 11, 120, 2160, 3500, 235 },
    { Soort::Tekstvak, "Text1", 11, 3720, 2160, 3100, 235 },
    { Soort::Tekstvak, "Text2", 12, 120, 2400, 3500, 235 },
    { Soort::Tekstvak, "Text1", 12, 3720, 2400, 3100, 235 },
    { Soort::Tekstvak, "Text2", 13, 120, 2640, 3500, 235 },
    { Soort::Tekstvak, "Text1", 13, 3720, 2640, 3100, 235 },
    { Soort::Tekstvak, "Text2", 14, 120, 2880, 3500, 235 },
    { Soort::Tekstvak, "Text1", 14, 3720, 2880, 3100, 235 },
    { Soort::Tekstvak, "Text2", 15, 120, 3120, 3500, 235 },
    { Soort::Tekstvak, "Text1", 15, 3720, 3120, 3100, 235 },
    { Soort::Tekstvak, "Text2", 16, 120, 3360, 3500, 235 },
    { Soort::Tekstvak, "Text1", 16, 3720, 3360, 3100, 235 },
    { Soort::Tekstvak, "Text2", 17, 120, 3600, 3500, 235 },
    { Soort::Tekstvak, "Text1", 17, 3720, 3600, 3100, 235 },
    { Soort::Eigen, "Check1", -1, 120, 3900, 6700, 255, "BTW-percentage afhankelijk van tabel" },
    { Soort::Knop, "Command1", 2, 120, 4200, 1575, 255, "&Beginbalans" },
    { Soort::Knop, "Command1", 0, 3720, 4200, 1575, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 5280, 4200, 1575, 255, "&Wijzigen" },
};

constexpr ui::SchermOntwerp kKenmerkenOntwerp { schermnaam::AdministratieKenmerken,
    "Kenmerken van deze Administratie", 6945, 4560, kKenmerkenBesturingen, /*zonderVensterknoppen=*/true };

// Colours are held as blue-green-red numbers, with red in the lowest byte: 14680063 is hex DFFFFF
// and becomes #ffffdf.
constexpr long kRust = 14680063;
constexpr long kBewerkt = 49344;
constexpr long kLabelBewerkt = 8454143;

// Takes the bytes from low to high, so 49344 (hex 00C0C0) gives #c0c000. Each byte is padded to
// two digits; without the padding a zero byte would shorten the colour code.
QString achtergrond(long bgr)
{
    return QStringLiteral("background-color: #%1%2%3; border: none;")
        .arg(bgr & 0xff, 2, 16, QChar('0'))
        .arg((bgr >> 8) & 0xff, 2, 16, QChar('0'))
        .arg((bgr >> 16) & 0xff, 2, 16, QChar('0'));
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The paired fields of one row take the edit colour together.
std::vector<int> gekoppeld(int veld)
{
    if (veld == 1 || veld == 2)
        return { 1, 2 };
    if (veld == 5 || veld == 6)
        return { 5, 6 };
    if (veld == 8 || veld == 9)
        return { 8, 9 };
    return { veld };
}

} // namespace

frmAdministratieKenmerken::frmAdministratieKenmerken(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b
        = ui::BouwScherm(this, kKenmerkenOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              // Reached for the one row of kind Eigen, Check1; the other rows are text boxes and
              // buttons.
              auto* vak = new QCheckBox(QString::fromUtf8(r.opschrift), ouder);
              return vak;
          });
    Check1 = b.Neem<QCheckBox>("Check1");
    for (int i = 0; i < kAantalVelden; ++i) {
        Text1[i] = b.Neem<QLineEdit>("Text1", i);
        Text2[i] = b.Neem<QLineEdit>("Text2", i);
        Text2[i]->setReadOnly(true);
        Text2[i]->setText(q(VeldLabel(i)));
        // A label takes focus by click alone, and the event filter then hands that focus to the
        // value field beside it.
        Text2[i]->setFocusPolicy(Qt::ClickFocus);
        Text1[i]->installEventFilter(this);
        Text2[i]->installEventFilter(this);
        // Tab reaches just the first value field; Enter and the arrow keys move through the rest,
        // so the checks on Enter are met in field order.
        Text1[i]->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
    }
    for (int i = 0; i < 3; ++i) {
        Command1[i] = b.Neem<QPushButton>("Command1", i);
        Command1[i]->installEventFilter(this);
        // A click takes the same path as Enter without Ctrl, so both have one handling.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { knopToets(i, vk::Enter, 0); });
    }

    // The load.
    AdminKenmerken().GetAdministratieKenmerken();
    modus_ = lijsten::Bewerking::Geen;
    const auto teksten = ToonVelden();
    for (int i = 0; i < kAantalVelden; ++i) {
        // The limit is set before the text, so a stored value longer than the limit is cut in the
        // editor, while beginTeksten_ keeps it whole for Escape.
        Text1[i]->setMaxLength(VeldLengte(i));
        Text1[i]->setText(q(teksten[i]));
        Text1[i]->setCursorPosition(0);
        kleur(i, false);
        beginTeksten_[i] = teksten[i];
    }
    Check1->setChecked(Staat().AdministratieKenmerken.BTW);
    // Connected after setChecked, otherwise loading a ticked box would already mark the screen as
    // edited.
    connect(Check1, &QCheckBox::toggled, this, [this](bool aan) {
        Staat().AdministratieKenmerken.BTW = aan;
        modus_ = lijsten::Bewerking::Wijzigen;
    });
    Hoofdvenster().Mededeling("De beginbalans is nog niet (opnieuw) berekend.", Groen, Zwart, 0);
    geladen_ = true;
}

void frmAdministratieKenmerken::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Focus is set once the show event has been handled, when the window can take it.
    QTimer::singleShot(0, this, [this] { Text1[0]->setFocus(); });
}

// Works on the whole row: kleur(5, true) colours fields 5 and 6 with their labels.
void frmAdministratieKenmerken::kleur(int veld, bool bewerkt)
{
    for (int i : gekoppeld(veld)) {
        Text1[i]->setStyleSheet(achtergrond(bewerkt ? kBewerkt : kRust));
        Text2[i]->setStyleSheet(achtergrond(bewerkt ? kLabelBewerkt : kRust));
    }
}

std::array<std::string, kAantalVelden> frmAdministratieKenmerken::velden() const
{
    std::array<std::string, kAantalVelden> v;
    for (int i = 0; i < kAantalVelden; ++i)
        v[i] = Text1[i]->text().toStdString();
    return v;
}

// Puts the typed text into the shared settings values and shows the normalised form. Just the
// fields that changed are rewritten, because setText moves the cursor to the end and drops the
// undo history.
void frmAdministratieKenmerken::neemVelden()
{
    auto v = velden();
    NeemVeldenOver(v);
    for (int i = 0; i < kAantalVelden; ++i)
        if (v[i] != Text1[i]->text().toStdString())
            Text1[i]->setText(q(v[i]));
}

void frmAdministratieKenmerken::veldKrijgtFocus(int veld)
{
    eersteToets_ = true;
    // The year is checked when the first period field is entered, also by mouse. On refusal the
    // focus returns to the year before any colour or mask is touched.
    if (veld == 1 && !IsBoekjaarHoogGenoeg(Text1[0]->text().toStdString())) {
        Text1[0]->setFocus();
        return;
    }
    // All rows go back to rest first, so one row at a time shows the edit colours.
    for (int i = 0; i < kAantalVelden; ++i)
        kleur(i, false);
    huidigVeld_ = veld;
    // The field's mask edits the value in place.
    const std::string masker = VeldMasker(veld);
    // The mask is put on at the first visit and stays. The text is set again afterwards so that it
    // falls into the mask's positions; the part after the semicolon makes the underscore the blank
    // character.
    if (!masker.empty() && Text1[veld]->inputMask().isEmpty()) {
        const QString tekst = Text1[veld]->text();
        Text1[veld]->setInputMask(q(masker) + ";_");
        Text1[veld]->setText(tekst);
    }
    // Typing starts at the field's start; a masked field is typed over.
    Text1[veld]->setCursorPosition(0);
    kleur(veld, true);
}

// Returning true consumes a key; false lets the line edit process it. Focus events are passed on
// in either case, since the widgets need them for their own cursor.
bool frmAdministratieKenmerken::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < kAantalVelden; ++i) {
        if (o == Text1[i]) {
            if (e->type() == QEvent::FocusIn) {
                if (ui::KrijgtFocus(o, *e))
                    veldKrijgtFocus(i);
            } else if (e->type() == QEvent::FocusOut) {
                ui::VerliestFocus(o, *e, [this, i](QEvent&) { kleur(i, false); });
            }
            else if (e->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(e);
                return veldToets(i, vk::keyCode(*k), vk::shiftState(*k));
            }
            return false;
        }
        if (o == Text2[i]) {
            // The move to the value field waits until the current focus change is finished;
            // setting focus inside it would nest two changes.
            if (e->type() == QEvent::FocusIn && ui::KrijgtFocus(o, *e))
                QTimer::singleShot(0, this, [this, i] { Text1[i]->setFocus(); });
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (o == Command1[i] && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const int code = vk::keyCode(*k);
            // Enter, Escape and Ctrl combinations are taken here. Other keys, such as Space, stay
            // with the button and come back through its clicked signal.
            if (code == vk::Enter || code == vk::Escape || (k->modifiers() & Qt::ControlModifier)) {
                knopToets(i, code, vk::shiftState(*k));
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

// A key in value field n; true when the key is taken here.
bool frmAdministratieKenmerken::veldToets(int n, int code, int shift)
{
    // Arrow keys count as an edit too; Escape in field 0 is the one key that takes the mark back.
    modus_ = lijsten::Bewerking::Wijzigen;
    code = vk::ZonderNumeriekBlok(code);
    if (code == vk::Up || code == vk::Down) {
        const int naar = code == vk::Up ? n - 1 : n + 1;
        // Up in field 0 and Down in field 17 stay where they are, but the key is still consumed
        // and the banner cleared.
        if (naar >= 0 && naar < kAantalVelden)
            Text1[naar]->setFocus();
        Hoofdvenster().VerwijderMededeling();
        return true;
    }
    // Escape puts back the text from the load and steps one field up. In field 0 it leaves the
    // screen, and modus_ must be reset before close() because closeEvent would otherwise check the
    // period.
    if (code == vk::Escape) {
        Text1[n]->setText(q(beginTeksten_[n]));
        if (n == 0) {
            modus_ = lijsten::Bewerking::Geen;
            close();
        } else {
            Text1[n - 1]->setFocus();
        }
        return true;
    }
    // A key in an empty period field fills in the default date.
    if ((n == 1 || n == 2) && Text1[n]->text().remove('-').remove('_').trimmed().isEmpty())
        Text1[n]->setText(q(StandaardPeriodeDatum(n, Staat().AdministratieKenmerken.BOEKJAAR)));
    // Comes after the default date is filled in, so Enter in an empty period field tests that
    // default. Its year is the one in the settings values, which Enter in field 0 brings up to
    // date.
    if (code == vk::Enter) {
        if (n == 0) {
            const std::string jaar = Text1[0]->text().trimmed().toStdString();
            if (!data::LeesGeheel(jaar) || !IsBoekjaarHoogGenoeg(jaar))
                return true;
            // Done before neemVelden so that the moved end date is taken along: with year 2025, an
            // end of 31-12-2024 becomes 31-12-2025.
            Text1[2]->setText(q(EinddatumVolgt(jaar, Text1[2]->text().toStdString())));
        }
        if ((n == 1 || n == 2) && !BoekingsdatumBereik(n, Text1[n]->text().toStdString()))
            return true;
        neemVelden();
        if (n == kAantalVelden - 1)
            Command1[1]->setFocus();
        else
            Text1[n + 1]->setFocus();
        return true;
    }
    // Bit 2 of shift is Ctrl. The shortcuts only move the focus to a button; Enter there carries
    // out the action.
    if ((shift & 2) && code == 'A') {
        Command1[0]->setFocus();
        return true;
    }
    // In the year field a plain W works as well, as a year contains no letters.
    if (((shift & 2) && code == 'W') || (n == 0 && code == 'W')) {
        Command1[1]->setFocus();
        return true;
    }
    if ((shift & 2) && code == 'B') {
        Command1[2]->setFocus();
        return true;
    }
    // F2 ends the type-over state, so the next key edits the existing text instead of clearing it.
    if (code == vk::F2) {
        eersteToets_ = false;
        return true;
    }
    // The first letter, digit or Delete in an untouched field starts its text anew. Shift,
    // Ctrl and Alt alone are no first key: the capital they bring still is.
    const bool wijziger = code == 0 || code == vk::Shift || code == vk::Control || code == vk::Menu;
    const bool wisbaar = n == 0 || (n >= 3 && n <= 11) || n == 14;
    // The key is not consumed after the clear, so the editor still inserts it: typing 7 over 123
    // leaves 7.
    if (wisbaar && eersteToets_
        && ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == vk::Delete))
        Text1[n]->clear();
    if (!wijziger)
        eersteToets_ = false;
    // In dd-mm-yyyy position 9 is the last digit. The check waits until the editor has inserted
    // that digit; if the result is no date, the cursor goes back to position 8, the third digit of
    // the year.
    if ((n == 1 || n == 2) && Text1[n]->cursorPosition() >= 9 && code >= '0' && code <= '9')
        QTimer::singleShot(0, this, [this, n] {
            if (!DatumCompleet(Text1[n]->text().toStdString()))
                Text1[n]->setCursorPosition(8);
        });
    return false;
}

void frmAdministratieKenmerken::knopToets(int knop, int code, int shift)
{
    if (shift & 2) {
        if (code == 'A')
            Command1[0]->setFocus();
        if (code == 'W')
            Command1[1]->setFocus();
        if (code == 'B')
            Command1[2]->setFocus();
        return;
    }
    if (code == vk::Escape) {
        close();
        return;
    }
    if (code != vk::Enter)
        return;
    if (knop == 0) {
        // Leaving by this button skips the period check; closeEvent then restores the stored
        // values.
        modus_ = lijsten::Bewerking::Geen;
        close();
    } else if (knop == 1) {
        bewaar();
    } else {
        berekenBeginbalans();
    }
}

void frmAdministratieKenmerken::bewaar()
{
    // BewaarKenmerken takes no arguments and works from the settings values, so the fields must be
    // taken over first.
    neemVelden();
    const auto uitkomst = BewaarKenmerken();
    // Even after a successful save the screen counts as edited, so a later close still checks the
    // period.
    if (uitkomst.gecontroleerd)
        modus_ = lijsten::Bewerking::Wijzigen;
    if (!uitkomst.bewaard)
        return;
    MeldWijziging({ Wijziging::Kenmerken, {} });
}

void frmAdministratieKenmerken::berekenBeginbalans()
{
    neemVelden();
    // Uses the year as typed, whether or not it has been saved; the booking lines and ledger
    // totals are then reported as changed.
    BerekenBeginbalans(Text1[0]->text().trimmed().toStdString());
    MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, {} });
}

// A failed read ends in a red banner, so no standard exception escapes into the close handling.
void frmAdministratieKenmerken::leesOpgeslagen()
{
    try {
        AdminKenmerken().GetAdministratieKenmerken();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De kenmerken van de administratie konden niet worden gelezen.", Rood, Wit, 0);
    }
}

// Has a side effect: when the screen is edited, the typed text lands in the shared settings
// values. A caller must run leesOpgeslagen afterwards, whatever the answer.
bool frmAdministratieKenmerken::periodeWeigert()
{
    if (modus_ == lijsten::Bewerking::Geen)
        return false;
    neemVelden();
    return !SluitControle();
}

bool frmAdministratieKenmerken::WeigertSluiten()
{
    if (modus_ == lijsten::Bewerking::Geen)
        return false;
    const bool weigert = periodeWeigert();
    // Asked beforehand, the editor keeps what was typed and the program the values as stored.
    leesOpgeslagen();
    return weigert;
}

void frmAdministratieKenmerken::closeEvent(QCloseEvent* e)
{
    // What was typed and not stored does not stay in the settings values: also when the
    // screen stays open with its typing (a period in the wrong format), the program goes
    // on with the values as stored.
    if (periodeWeigert()) {
        leesOpgeslagen();
        e->ignore();
        return;
    }
    leesOpgeslagen();
    // The error code overload keeps a missing or locked file from throwing during the close.
    std::error_code ec;
    const auto samenvatting = std::filesystem::path(HuidigeDatabaseDir) / Staat().HuidigeAdministratieMap
        / (Staat().HuidigeAdministratieMap + ".txt");
    // With an empty folder name the path would point at a file named .txt in the database folder
    // itself.
    if (!Staat().HuidigeAdministratieMap.empty())
        std::filesystem::remove(samenvatting, ec);
    // These are the stored dates, just read again, not the typed ones. The flag is cleared only
    // when both are dates.
    if (IsDatum(Staat().AdministratieKenmerken.VanDatum) && IsDatum(Staat().AdministratieKenmerken.TotDatum))
        Staat().BoekjaarOngeldig = 0;
    modus_ = lijsten::Bewerking::Geen;
    e->accept();
}

void RegistreerKenmerkenSchermen()
{
    // Each call makes a new editor, so an opened screen starts from freshly read values.
    menu::RegistreerScherm(schermnaam::AdministratieKenmerken, [] { return new frmAdministratieKenmerken; });
}

} // namespace tkr::boekhouding
