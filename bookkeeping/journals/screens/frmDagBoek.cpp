/*
 * Edits one journal as a chain of fields: name, contra account, kind, use of document numbers and,
 * for kind N, bank format and account number. The Enter method of a field checks its value, puts
 * it in a Text1 box where needed and enables the next field, up to the save button. The Text1
 * boxes are therefore the store that Bewaar reads, even where a list covers them. eventFilter
 * receives the keys and focus changes of the inputs and calls these methods. After saving, the
 * form reports the change and asks to be closed, and closeEvent hands control back to the opener.
 */
#include "bookkeeping/journals/screens/frmDagBoek.h"

#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Dagboeken.h"
#include "schermnamen/Grootboek.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace tkr::dagboeken {

namespace {

using ui::Soort;

// Labels in the left column, fields in the right one, one row per field.
constexpr ui::Besturing kDagboekFormBesturingen[] = {
    { Soort::Label, "Label1", 0, 120, 120, 2200, 255, "Naam DagBoek" },
    { Soort::Label, "Label1", 1, 120, 420, 2200, 255, "Laatste Datum" },
    { Soort::Label, "Label1", 2, 120, 720, 2200, 255, "TotaalSaldo Dagboek" },
    { Soort::Label, "Label1", 3, 120, 1020, 2200, 255, "TegenRekening" },
    { Soort::Label, "Label1", 4, 120, 1320, 2200, 255, "Soort Dagboek" },
    { Soort::Label, "Label1", 5, 120, 1620, 2200, 255, "Gebruik doc.nr. (J/N)" },
    { Soort::Label, "Label1", 8, 120, 1920, 2200, 255, "Bank-Formaat" },
    { Soort::Label, "Label1", 6, 120, 2220, 2200, 255, "BankRekeningNummer", false },
    { Soort::Label, "Label1", 7, 120, 2580, 2600, 255, "Druk op F4 voor de keuzelijst", false },
    { Soort::Tekstvak, "Text1", 0, 2400, 90, 3100, 285 },
    { Soort::Tekstvak, "Text1", 1, 2400, 390, 3100, 285 },
    { Soort::Tekstvak, "Text1", 2, 2400, 690, 3100, 285 },
    { Soort::Tekstvak, "Text1", 3, 2400, 990, 3100, 285, "", false },
    { Soort::Tekstvak, "Text1", 4, 2400, 1290, 3100, 285, "", false },
    { Soort::Tekstvak, "Text1", 5, 2400, 1590, 3100, 285, "", false },
    { Soort::Tekstvak, "Text1", 6, 2400, 1890, 3100, 285, "", false },
    { Soort::Tekstvak, "Text1", 7, 2400, 2190, 3100, 285 },
    { Soort::Tekstvak, "MaskEdBox1", 0, 2400, 2190, 3100, 285, BankSjabloon::kMasker },
    { Soort::Keuzelijst, "Combo1", 0, 2400, 990, 3100, 315 },
    { Soort::Keuzelijst, "Combo1", 1, 2400, 1290, 3100, 315 },
    { Soort::Keuzelijst, "Combo1", 2, 2400, 1590, 3100, 315 },
    { Soort::Keuzelijst, "Combo1", 3, 2400, 1890, 3100, 315 },
    { Soort::Knop, "Command1", 0, 2880, 2580, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 4200, 2580, 1215, 255, "&Wijzigen" },
};

// Some controls share one place: lists 0 to 3 of Combo1 lie on boxes 3 to 6 of Text1, and
// MaskEdBox1 lies on box 7. The boxes under the lists start hidden and hold the values to be
// stored, so list i belongs to box i + 3.
constexpr ui::SchermOntwerp kDagboekFormOntwerp { schermnaam::DagBoek, "Dagboek", 5715, 3000,
    kDagboekFormBesturingen, true };

std::string tekst(const QLineEdit* e)
{
    return data::Trim(e->text().toStdString());
}

// Does not trim, unlike the version for text boxes; TegenRekeningEnter, whose list can be typed
// in, trims the result itself.
std::string tekst(const QComboBox* c)
{
    return c->currentText().toStdString();
}

} // namespace

// Only builds and connects the controls. The journal is read by Laad at the first showing.
frmDagBoek::frmDagBoek(const menu::Opening& opening, DagboekOpening dagboek, QWidget* parent)
    : QWidget(parent)
    , opdracht_(opening.opdracht)
    , dagboek_(std::move(dagboek))
    , opener_(opening.terugFocus)
{
    const ui::Besturingen b = ui::BouwScherm(this, kDagboekFormOntwerp, {});
    for (int i = 0; i < 9; ++i)
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
    // The lengths go by box: 8 for the name, 5 for the contra account, 1 for the letter of the
    // kind, 25 for the bank format and 22 for the account number. Qt applies them to texts set by
    // the code too and cuts what is longer.
    static const int lengtes[8] = { 8, 10, 10, 5, 1, 5, 25, 22 };
    for (int i = 0; i < 8; ++i) {
        QLineEdit* e = b.Neem<QLineEdit>("Text1", i);
        e->setMaxLength(lengtes[i]);
        e->installEventFilter(this);
        Text1[static_cast<size_t>(i)] = e;
    }
    MaskEdBox1 = b.Neem<QLineEdit>("MaskEdBox1", 0);
    MaskEdBox1->setMaxLength(BankSjabloon::kLengte);
    MaskEdBox1->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = b.Neem<QComboBox>("Combo1", i);
        c->installEventFilter(this);
        // The open list takes the keys itself: a key pressed there is a key in the list too.
        c->view()->installEventFilter(this);
        // A mouse choice right after the list got the focus confirms it at once.
        connect(c, &QComboBox::activated, this, [this, c, i] {
            // activated follows a choice by the user and not setCurrentIndex, so filling the lists
            // in Laad starts no checks. klikAlsEnter_ is false once a key was pressed in the list;
            // the choice then waits for Enter.
            if (c->isEnabled() && klikAlsEnter_)
                LijstEnter(static_cast<size_t>(i));
        });
        Combo1[static_cast<size_t>(i)] = c;
    }
    // An entry begins with the letter of the kind, which SoortEnter takes as the value to store.
    for (const std::string& s : kSoorten)
        Combo1[1]->addItem(QString::fromStdString(s));
    Combo1[2]->addItems({ "J", "N" });
    for (const std::string& s : kBankFormaatKeuzes)
        Combo1[3]->addItem(QString::fromStdString(s));
    for (int i = 0; i < 2; ++i) {
        QPushButton* k = b.Neem<QPushButton>("Command1", i);
        k->installEventFilter(this);
        connect(k, &QPushButton::clicked, this,
            [this, i] { i == 0 ? Afsluiten() : Bewaar(); });
        Command1[static_cast<size_t>(i)] = k;
    }
}

// A window can be shown more than once. geladen_ keeps a later showing from reading the journal
// again over what was entered.
void frmDagBoek::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!geladen_) {
        geladen_ = true;
        Laad();
    }
}

// The code under which the journal is stored, for the checks on contra account and kind. A new
// journal is not stored yet and gives an empty text.
std::string frmDagBoek::huidigeCode() const
{
    return nieuw_ ? std::string() : origineleCode_;
}

// Closes all fields and then opens the first one of the chain: the name for a new journal, the
// contra account for a change. In a change the name box stays disabled, so the journal keeps its
// code.
void frmDagBoek::Laad()
{
    lijsten::WisBanner();
    // Any command but the change command counts as new here; Bewaar is stricter and stores only
    // under the two commands it knows.
    nieuw_ = opdracht_ != menuknop::DagboekWijzigen;
    Command1[1]->setEnabled(false);
    for (QLineEdit* e : Text1)
        e->setEnabled(false);
    for (QComboBox* c : Combo1)
        c->setEnabled(false);
    LeesTegenRekeningNummersIn();
    if (!nieuw_) {
        const std::string code = dagboek_.code;
        std::optional<std::array<std::string, 8>> velden;
        try {
            velden = LeesDefinitieVelden(db::DatabaseConnectie(), code);
        } catch (const db::DbError&) {
            Hoofdvenster().Mededeling("Het dagboek kon niet worden gelezen.", Rood, Wit, 0);
        }
        // After a failed reading or an unknown code the boxes, the lists and the save button stay
        // disabled, and the form can only be closed.
        if (!velden)
            return;
        for (size_t i = 0; i < velden->size(); ++i)
            Text1[i]->setText(QString::fromStdString((*velden)[i]));
        origineleCode_ = tekst(Text1[0]);
        // Each list shows the journal's stored value: the kind by its entry ("N = Normaal"),
        // the numbering and a known bank format as themselves. A kind that is no entry
        // shows nothing, so that Enter cannot store the first entry in its place.
        for (size_t i = 1; i < 4; ++i) {
            // List 1, the kind, reads box 4. A stored "n" equals no entry, but in capitals with "
            // = " behind it it is "N = ", the start of "N = Normaal", so that entry is chosen.
            const QString bewaard = Text1[i + 3]->text().trimmed();
            int keuze = -1;
            for (int k = 0; k < Combo1[i]->count() && keuze < 0 && !bewaard.isEmpty(); ++k) {
                const QString item = Combo1[i]->itemText(k);
                if (item == bewaard || (i == 1 && item.startsWith(bewaard.toUpper() + " = ")))
                    keuze = k;
            }
            // Only the bank format falls back on the first entry; for the kind and the numbering
            // -1 leaves the list empty. The stored format itself stays in box 6 for now.
            Combo1[i]->setCurrentIndex(i == 3 && keuze < 0 ? 0 : keuze);
        }
        // The list is made editable so that it can show the stored number even if no entry is
        // equal to it. TegenRekeningEnter accepts a bare number as well as an entry.
        Combo1[0]->setEditable(true);
        Combo1[0]->setEditText(Text1[3]->text());
        const bool bank = tekst(Text1[4]) == "N";
        Label1[6]->setVisible(bank);
        Combo1[0]->setEnabled(true);
        setWindowTitle("Dagboek Wijzigen");
        MaskEdBox1->hide();
        Focus(Combo1[0]);
    } else {
        for (int i = 0; i < 6; ++i)
            Text1[static_cast<size_t>(i)]->clear();
        Text1[0]->setEnabled(true);
        setWindowTitle("Dagboek Invoeren");
        Focus(Text1[0]);
    }
}

// The focus moves only after the current key or click has been handled, so that handling cannot
// take it back. Whether the field is enabled is tested at once, so a caller has to enable it
// before this call.
void frmDagBoek::Focus(QWidget* w)
{
    if (w->isEnabled())
        QMetaObject::invokeMethod(
            this, [w] { w->setFocus(); }, Qt::QueuedConnection);
}

// Runs at load and again after the ledger accounts screen has gone. Clearing the list also removes
// the choice it shows, but box 3 keeps the number that was already accepted.
void frmDagBoek::LeesTegenRekeningNummersIn()
{
    Combo1[0]->clear();
    try {
        for (const std::string& s : TegenRekeningKeuzes(db::DatabaseConnectie()))
            Combo1[0]->addItem(QString::fromStdString(s));
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("De grootboekrekeningen konden niet worden gelezen.", Rood, Wit, 0);
    }
}

// A refused name shows its reason and leaves the contra account closed, so the chain cannot go on
// with it. An empty name does nothing.
void frmDagBoek::NaamEnter()
{
    const std::string naam = tekst(Text1[0]);
    if (naam.empty())
        return;
    if (auto fout = ControleerNaam(db::DatabaseConnectie(), naam)) {
        lijsten::Groen(*fout);
        return;
    }
    lijsten::WisBanner();
    // The date and the balance are only shown: Bewaar does not read boxes 1 and 2.
    Text1[1]->setText(QString::fromStdString(data::VandaagTekst()));
    Text1[2]->setText("0");
    Combo1[0]->setEnabled(true);
    Focus(Combo1[0]);
}

void frmDagBoek::TegenRekeningEnter()
{
    const std::string t = data::Trim(tekst(Combo1[0]));
    if (t.empty())
        return;
    Text1[1]->setText(QString::fromStdString(data::VandaagTekst()));
    Text1[2]->setText("0");
    // Only the part before the first space counts. "1100 Kas" gives 1100, and so does "1100",
    // because without a space substr takes the whole text. A text that is no number ends here
    // without a message.
    const auto n = data::LeesGeheel(t.substr(0, t.find(' ')));
    if (!n)
        return;
    // Later steps read the account from this box and not from the list: SoortEnter for its check
    // and Bewaar for the stored value.
    Text1[3]->setText(QString::number(*n));
    if (auto fout = ControleerTegenrekening(db::DatabaseConnectie(), *n, huidigeCode())) {
        lijsten::Groen(*fout);
        return;
    }
    lijsten::WisBanner();
    Combo1[1]->setEnabled(true);
    Focus(Combo1[1]);
}

// The kind is checked together with the contra account, so nothing happens while box 3 is empty.
void frmDagBoek::SoortEnter()
{
    const std::string t = tekst(Combo1[1]);
    if (t.empty() || Text1[3]->text().isEmpty())
        return;
    // "N = Normaal" gives "N"; the rest of the entry is for the reader.
    const std::string soort = t.substr(0, 1);
    Text1[4]->setText(QString::fromStdString(soort));
    const int64_t tegen = data::LeesGeheel(tekst(Text1[3])).value_or(0);
    if (auto fout = ControleerSoort(db::DatabaseConnectie(), soort, tegen, huidigeCode())) {
        lijsten::Groen(*fout);
        return;
    }
    lijsten::WisBanner();
    Label1[6]->setVisible(soort == "N");
    Combo1[2]->setEnabled(true);
    Focus(Combo1[2]);
}

// The chain splits here. Kind N goes on to the bank format and the account number; for another
// kind the entry is complete and the save button opens.
void frmDagBoek::DocNrEnter()
{
    const std::string t = tekst(Combo1[2]);
    if (t != "J" && t != "N")
        return;
    Text1[5]->setText(QString::fromStdString(t));
    if (tekst(Text1[4]) == "N") {
        Combo1[3]->setEnabled(true);
        Focus(Combo1[3]);
    } else {
        Command1[1]->setEnabled(true);
        Focus(Command1[1]);
    }
}

void frmDagBoek::BankFormaatEnter()
{
    Text1[6]->setText(Combo1[3]->currentText());
    Text1[7]->setEnabled(true);
    // A lone "0" stands for no account number, as it does in Bewaar, and without a bank format an
    // earlier number is dropped.
    if (Text1[7]->text() == "0" || tekst(Combo1[3]) == "GEEN FORMAAT")
        Text1[7]->clear();
    // The account box takes the focus; the template box opens on the first letter or
    // digit typed there.
    MaskEdBox1->hide();
    Text1[7]->show();
    Text1[7]->setSelection(0, 1);
    Label1[6]->setVisible(true);
    Focus(Text1[7]);
}

// Works on a copy and leaves the box as it is; Bewaar makes the same replacement for the value it
// stores. A number that is not valid keeps the focus where it is and does not open the save
// button.
void frmDagBoek::BankRekeningEnter()
{
    std::string t = tekst(Text1[7]);
    // The template's empty places are the prompt "#"; filled places of a number count.
    if (t.find_first_not_of(".#") == std::string::npos)
        t.clear();
    // "12.#4" becomes "12.04", while a text of only points and prompts, such as "##.##", was
    // already made empty above.
    for (char& ch : t)
        if (ch == '#')
            ch = '0';
    if (!BankRekeningGeldig(t))
        return;
    Command1[1]->setEnabled(true);
    Focus(Command1[1]);
}

void frmDagBoek::OpenSjabloon(char c)
{
    // Set before setFocus, because the focus branch of eventFilter can run inside that call and
    // would load the stored number over the new template.
    sjabloonGeopend_ = true;
    MaskEdBox1->setEnabled(true);
    MaskEdBox1->show();
    MaskEdBox1->raise();
    MaskEdBox1->setFocus();
    // Hidden only after the template has the focus: Qt moves the focus to another control when the
    // one that holds it is hidden.
    Text1[7]->hide();
    const BankSjabloon s = BankSjabloon::Begin(c);
    MaskEdBox1->setText(QString::fromStdString(s.tekst));
    MaskEdBox1->setCursorPosition(s.cursor);
    // Box 7 follows the template at every change, since Bewaar reads that box and not the
    // template.
    Text1[7]->setText(MaskEdBox1->text());
}

// Gives true when the key is dealt with here and false when eventFilter has to go on with it. An
// edit is made on a BankSjabloon filled with the text and cursor of the box and is then written
// back, so the box's own editing, which could shift the fixed places, is passed by.
bool frmDagBoek::SjabloonToets(QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    const int shift = vk::shiftState(*event);
    if (code == vk::Enter) {
        SjabloonEnter();
        return true;
    }
    if (code == vk::Up && shift == 0) {
        Combo1[3]->setEnabled(true);
        Focus(Combo1[3]);
        return true;
    }
    // These keys move the cursor, leave the box or ask for help, and change no place in the
    // template. A shift value of 2 means Ctrl.
    if (code == vk::Escape || code == vk::Tab || code == vk::Left || code == vk::Right || code == vk::Home
        || code == vk::End || code == vk::F1 || (shift == 2 && (code == 'A' || code == 'W')))
        return false;
    BankSjabloon s;
    // A text of another length is no complete template; the edit then starts from a default
    // BankSjabloon.
    if (MaskEdBox1->text().size() == BankSjabloon::kLengte)
        s.tekst = MaskEdBox1->text().toStdString();
    s.cursor = MaskEdBox1->cursorPosition();
    // Ctrl combinations and keys that give no single character, such as a function key, are used
    // up without changing the template.
    const QString t = event->text();
    if (code == vk::Backspace)
        s.Terug();
    else if (code == vk::Delete)
        s.Wis();
    else if (shift == 2 || t.size() != 1 || !s.Typ(t[0].toLatin1()))
        return true; // a place refuses what it cannot take
    MaskEdBox1->setText(QString::fromStdString(s.tekst));
    MaskEdBox1->setCursorPosition(s.cursor);
    Text1[7]->setText(MaskEdBox1->text());
    // A typed character that leaves no place open leads straight to the save button. After
    // Backspace or Delete the cursor stays, so that the number can be corrected.
    if (code != vk::Backspace && code != vk::Delete && s.Vol()) {
        Command1[1]->setEnabled(true);
        Command1[1]->setFocus();
    }
    return true;
}

// Box 7 is filled and shown before BankRekeningEnter runs, because that method reads it. Open
// places become zeros, so "12#4" turns into "1204".
void frmDagBoek::SjabloonEnter()
{
    const std::string t = MaskEdBox1->text().toStdString();
    std::string rekening = t;
    std::replace(rekening.begin(), rekening.end(), '#', '0');
    Text1[7]->setText(QString::fromStdString(rekening));
    MaskEdBox1->hide();
    Text1[7]->show();
    Text1[7]->setEnabled(true);
    Text1[7]->setFocus();
    BankRekeningEnter();
}

// Takes its values from the Text1 boxes, so a choice in a list counts only once it has been put
// there. Nothing is stored under another command, or while grootboek_ still refers to the ledger
// accounts screen.
void frmDagBoek::Bewaar()
{
    if ((opdracht_ != menuknop::DagboekNieuw && opdracht_ != menuknop::DagboekWijzigen) || grootboek_)
        return;
    Definitie d;
    d.boek = tekst(Text1[0]);
    d.tegenreken = data::LeesGeheel(tekst(Text1[3])).value_or(0);
    d.soort = tekst(Text1[4]);
    // Without a choice the journal is stored as not using document numbers.
    d.docNr = tekst(Text1[5]).empty() ? "N" : tekst(Text1[5]);
    d.bankFormaat = tekst(Text1[6]);
    std::string bank = tekst(Text1[7]);
    // An empty template such as "##.##" and a lone "0" mean no account number. The test has to
    // come before the prompts are replaced, or an empty template would be stored as "00.00".
    if (bank.find_first_not_of(".#") == std::string::npos || bank == "0")
        bank.clear();
    for (char& ch : bank)
        if (ch == '#')
            ch = '0';
    d.bankReken = bank;
    std::optional<std::string> fout;
    try {
        db::Connection& c = db::DatabaseConnectie();
        fout = nieuw_ ? BewaarNieuw(c, d, data::VandaagTekst())
                      : BewaarWijziging(c, d, origineleCode_, App::Path());
        // The row is stored before the change is reported, because the list answers that report by
        // reading the journals and the stored row again. For a new journal the stored row is left
        // alone.
        if (!fout && !nieuw_) {
            if (dagboek_.rij)
                BewaarGekozenRij(c, *dagboek_.rij);
        }
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("Het dagboek kon niet worden bewaard.", Rood, Wit, 0);
        return;
    }
    // A refusal leaves the form open with everything that was entered.
    if (fout) {
        lijsten::Groen(*fout);
        return;
    }
    // Stored: the lists hear of it, also when the editor stays.
    MeldWijziging({ Wijziging::Dagboeken, {} });
    Afsluiten();
}

void frmDagBoek::Afsluiten()
{
    // The editor's own close is the last thing what asked for it does: refused, the editor
    // stands in front as it was, with its reason, and nothing waits on the answer.
    (void)menu::ProbeerSchermTeSluiten(this);
}

// Handles the keys that depend on the control they are pressed in. eventFilter calls it before its
// own Escape and Enter, so a key that gives true here does not reach those.
bool frmDagBoek::ExtraToets(QObject* object, int code, int shift)
{
    const bool ctrl = shift == 2;
    if (ctrl && code == 'A') {
        Focus(Command1[0]);
        return true;
    }
    if (ctrl && code == 'W') {
        Focus(Command1[1]);
        return true;
    }
    const auto lijst = std::find(Combo1.begin(), Combo1.end(), object);
    if (lijst != Combo1.end()) {
        const size_t i = static_cast<size_t>(lijst - Combo1.begin());
        const bool leeg = (*lijst)->currentText().trimmed().isEmpty();
        if (code == vk::F1) {
            shell::ToonSchermHelp(this, "Combo1_" + std::to_string(i));
            return true;
        }
        // The box is written here too, since setting the list from code does not start
        // BankFormaatEnter.
        if (code == vk::Backspace && i == 3) {
            Combo1[3]->setCurrentIndex(0);
            Text1[6]->setText("GEEN FORMAAT");
            return true;
        }
        // Ctrl with Up or Down walks the lists without their checks.
        if (ctrl && code == vk::Up) {
            // An empty list does not let the walk pass, in either direction, and the key is used
            // up all the same.
            if (!leeg && i > 0) {
                Combo1[i - 1]->setEnabled(true);
                Focus(Combo1[i - 1]);
            }
            return true;
        }
        if (ctrl && code == vk::Down) {
            if (!leeg && i < 3) {
                Combo1[i + 1]->setEnabled(true);
                Combo1[i + 1]->show();
                Focus(Combo1[i + 1]);
            } else if (!leeg) {
                // After the last list the walk goes to the account number, and the save button
                // opens with it.
                Command1[1]->setEnabled(true);
                Text1[7]->setEnabled(true);
                Focus(Text1[7]);
            }
            return true;
        }
        // The result false lets the list use Up for moving through its entries; only the old
        // message is cleared.
        if (code == vk::Up && shift == 0)
            lijsten::WisBanner();
        return false;
    }
    const auto vak = std::find(Text1.begin(), Text1.end(), object);
    if (vak != Text1.end()) {
        const size_t i = static_cast<size_t>(vak - Text1.begin());
        // Delete empties the whole box instead of removing one character.
        if (code == vk::Delete) {
            (*vak)->clear();
            return true;
        }
        if (ctrl && code == vk::Down && i == 0 && !tekst(Text1[0]).empty()) {
            NaamEnter();
            return true;
        }
        if (ctrl && code == vk::Up && i == 7) {
            Combo1[3]->setEnabled(true);
            Focus(Combo1[3]);
            return true;
        }
        if (code == vk::F1 && i == 3) {
            shell::ToonSchermHelp(this);
            return true;
        }
        return false;
    }
    // Up on either button goes back to the document number list; as long as that list is disabled,
    // Focus does nothing.
    if ((object == Command1[0] || object == Command1[1]) && code == vk::Up) {
        Focus(Combo1[2]);
        return true;
    }
    return false;
}

void frmDagBoek::ToonGrootboek()
{
    // The ledger accounts screen, to add or change the accounts the list offers; when it
    // closes the form reads the accounts again.
    QWidget* grootboek = menu::ToonSchermVoor(schermnaam::Grootboeken, menuknop::Grootboeken);
    if (!grootboek)
        return;
    grootboek_ = grootboek;
    // The signal comes when the accounts screen is deleted, not when it is merely hidden. With
    // this form as the context the connection ends if the form goes first, so the function cannot
    // run on a form that no longer exists.
    connect(grootboek, &QObject::destroyed, this, [this] {
        LeesTegenRekeningNummersIn();
        Combo1[0]->setEnabled(true);
        Focus(Combo1[0]);
    });
}

void frmDagBoek::closeEvent(QCloseEvent* event)
{
    // The function is taken out of the member before it is called, so a second close event does
    // not call it again.
    if (dagboek_.gesloten)
        std::exchange(dagboek_.gesloten, nullptr)();
    lijsten::WisBanner();
    QWidget::closeEvent(event);
    // Comes after gesloten has switched the list on again, because a disabled grid cannot take the
    // focus.
    menu::GeefFocusTerugNaSluiten(opener_);
}

// Used both by Enter in eventFilter and by a mouse choice, so the two ways run the same checks.
void frmDagBoek::LijstEnter(size_t i)
{
    if (i == 0)
        TegenRekeningEnter();
    else if (i == 1)
        SoortEnter();
    else if (i == 2)
        DocNrEnter();
    else if (i == 3)
        BankFormaatEnter();
}

// The order of the branches matters: open lists first, then focus changes, then keys. A key passes
// the template, the account number, Insert, ExtraToets, Escape and Enter in that order, and the
// first that uses it gives true, which keeps it from the control itself.
bool frmDagBoek::eventFilter(QObject* object, QEvent* event)
{
    const auto lijst = std::find(Combo1.begin(), Combo1.end(), object);
    // A key in an open list, however the list was opened (its arrow clicked included), makes
    // the pick wait for the Enter that confirms it. The list closes on Enter at the key's
    // shortcut check, before the press comes.
    if (std::any_of(Combo1.begin(), Combo1.end(), [object](QComboBox* c) { return c && object == c->view(); })) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            klikAlsEnter_ = false;
        return QWidget::eventFilter(object, event);
    }
    // The list's own drop-down, a menu or a question taking and giving back the focus is no
    // focus change: the hint stays, and a key pressed in the list still counts.
    if (lijst != Combo1.end() && event->type() == QEvent::FocusIn) {
        // Only a real arrival in the list makes a mouse choice count at once and shows the hint
        // for the key that opens the list.
        if (ui::KrijgtFocus(object, *event)) {
            klikAlsEnter_ = true;
            Label1[7]->setVisible(true);
        }
        return QWidget::eventFilter(object, event);
    }
    if (lijst != Combo1.end() && event->type() == QEvent::FocusOut) {
        ui::VerliestFocus(object, *event, [this](QEvent&) { Label1[7]->setVisible(false); });
        return QWidget::eventFilter(object, event);
    }
    // Stops the branches below from reloading the template or resetting the format when the focus
    // merely comes back from a menu or a question.
    if (event->type() == QEvent::FocusIn && !ui::KrijgtFocus(object, *event))
        return QWidget::eventFilter(object, event);
    // The list shows the stored format in its holder until another entry is chosen.
    if (object == Text1[7] && event->type() == QEvent::FocusIn && !IsBekendBankFormaat(tekst(Text1[6]))) {
        // List and box are set together, so that the format that is stored is the one the list
        // shows.
        Combo1[3]->setCurrentIndex(0);
        Text1[6]->setText("GEEN FORMAAT");
    }
    if (object == MaskEdBox1 && event->type() == QEvent::FocusIn) {
        // Entered otherwise than by typing: the stored number, the cursor at the start.
        if (!sjabloonGeopend_) {
            const BankSjabloon s = BankSjabloon::Laad(Text1[7]->text().toStdString());
            MaskEdBox1->setText(QString::fromStdString(s.tekst));
            MaskEdBox1->setCursorPosition(0);
        }
        // The flag covers just the one arrival that OpenSjabloon caused; the next one loads the
        // stored number again.
        sjabloonGeopend_ = false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(object, event);
    auto* toets = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*toets);
    // A key in the closed list has the same effect as one in the open list: the next choice waits
    // for Enter.
    if (lijst != Combo1.end())
        klikAlsEnter_ = false;
    if (object == MaskEdBox1 && SjabloonToets(toets))
        return true;
    // The mask drops Shift from the state: Shift alone is 1 and gives 0, while Ctrl is 2 and stays
    // 2. Letters with or without Shift therefore open the template, and Ctrl combinations go on to
    // ExtraToets.
    if (object == Text1[7] && (vk::shiftState(*toets) & ~1) == 0
        && ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))) {
        OpenSjabloon(static_cast<char>(code));
        return true;
    }
    if (code == vk::Insert && object == Combo1[0]) {
        ToonGrootboek();
        return true;
    }
    if (ExtraToets(object, code, vk::shiftState(*toets)))
        return true;
    if (code == vk::Escape) {
        // Escape takes two steps from a field: the first goes to the close button, the second
        // closes the form.
        if (object == Command1[0] || object == Command1[1])
            Afsluiten();
        else
            Command1[0]->setFocus();
        return true;
    }
    // Space counts as Enter on the two buttons only; in a field it stays an ordinary character.
    // Because the press is used up here, the button does not also send its own click.
    if (code != vk::Enter && !(code == vk::Space && (object == Command1[0] || object == Command1[1])))
        return QWidget::eventFilter(object, event);
    if (object == Command1[0])
        Afsluiten();
    else if (object == Command1[1])
        Bewaar();
    else if (object == Text1[0])
        NaamEnter();
    else if (lijst != Combo1.end())
        LijstEnter(static_cast<size_t>(lijst - Combo1.begin()));
    else if (object == Text1[7])
        BankRekeningEnter();
    else
        return QWidget::eventFilter(object, event);
    return true;
}

} // namespace tkr::dagboeken
