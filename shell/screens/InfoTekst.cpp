/*
 * Shows one relation's text file for editing and writes it back. The command code gives a kind
 * letter, which together with the number gives the path; the constructor then loads that file.
 * Without a valid path the window still opens, but empty, and Opslaan does nothing. opgeslagen_
 * holds the text as last read or written, and the question before closing rests on comparing the
 * editor with it. Lines end in a bare newline in the editor and in CR LF on disk, so loading and
 * storing must stay each other's mirror.
 */
#include "shell/screens/InfoTekst.h"
#include "common/state/Menuknoppen.h"
#include "platform/ui/Ontwerp.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "schermnamen/Gereedschap.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

namespace tkr {

namespace fs = std::filesystem;

// The three series are recognised by the first ten characters of the code, booking only by the
// whole code, where the card's letter decides. A code shorter than ten characters is fine for
// substr. The empty result makes InfoTekstBestand return nothing.
std::string InfoTekstSoort(std::string_view code, const std::string& boekRelatieSoort)
{
    const std::string_view begin = code.substr(0, 10);
    if (begin == menuknop::ReeksDebiteuren || (code == menuknop::Boeken && boekRelatieSoort == "D"))
        return "D";
    if (begin == menuknop::ReeksCrediteuren || (code == menuknop::Boeken && boekRelatieSoort == "C"))
        return "C";
    if (begin == menuknop::ReeksSubAdministraties || (code == menuknop::Boeken && boekRelatieSoort == "S"))
        return "S";
    return {};
}

std::optional<fs::path> InfoTekstBestand(const std::string& soort, const std::string& nummer)
{
    if (soort.empty())
        return std::nullopt;
    // Only blanks are taken off the ends; a tab stays and makes the number invalid.
    size_t begin = nummer.find_first_not_of(' ');
    size_t eind = nummer.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const std::string_view cijfers = std::string_view(nummer).substr(begin, eind - begin + 1);
    int64_t getal = 0;
    auto [p, ec] = std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), getal);
    // The whole text must be a number: "12a" stops before the end and is refused, as are an
    // overflow, zero and a negative number.
    if (ec != std::errc() || p != cijfers.data() + cijfers.size() || getal <= 0)
        return std::nullopt;
    const fs::path map = fs::weakly_canonical(fs::path(HuidigeDatabaseDir) / Staat().HuidigeAdministratieMap);
    // The name is built from the parsed number and not from the typed text, so with kind "D" both
    // "42" and "0042" give D42.txt.
    fs::path pad = map / (soort + std::to_string(getal) + ".txt");
    // A separator in the kind would move the file: "x/D" gives the parent map/x, which differs
    // from map and is refused. The comparison relies on map having been made canonical above.
    if (pad.parent_path() != map)
        return std::nullopt;
    return pad;
}

// The opener is settled in the initialiser list, before this window can take the focus itself.
// Without a widget in the opening, the one that has the focus now is used.
frmInfoTekstScherm::frmInfoTekstScherm(
    const menu::Opening& opening, const InfoTekstRelatie& relatie, QWidget* parent)
    : QWidget(parent)
    , opener_(opening.terugFocus ? opening.terugFocus : QApplication::focusWidget())
    , opdracht_(opening.opdracht)
{
    setObjectName(schermnaam::InfoTekstScherm);
    setWindowTitle("InfoTekstScherm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* kolom = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setStyleSheet("background-color: #FFFFE0");
    Text1->installEventFilter(this);
    kolom->addWidget(Text1);
    const char* teksten[] = { "&Opslaan", "&Afsluiten" };
    auto* rij = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(teksten[i], this);
        Command1[i]->setObjectName(QString("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->installEventFilter(this);
        rij->addWidget(Command1[i]);
    }
    kolom->addLayout(rij);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { module1ext::SchermVenster(this)->close(); });
    ui::ZetOntwerpGrootte(this, 14940, 8565);

    // Load.
    module1ext::ZetTabStopsUit(this);
    // The relation of the card that opened the text.
    bestand_ = InfoTekstBestand(InfoTekstSoort(opdracht_, relatie.soort), relatie.nummer);
    if (bestand_) {
        // Read as binary, so that the CR is seen on every platform and is taken off by hand below.
        std::ifstream in(*bestand_, std::ios::binary);
        std::string regel, tekst;
        bool eerste = true;
        while (std::getline(in, regel)) {
            if (!regel.empty() && regel.back() == '\r')
                regel.pop_back();
            // The newline goes before each line but the first, so the file's last line end adds no
            // empty line: "a" CR LF "b" CR LF becomes "a", newline, "b".
            tekst += (eerste ? "" : "\n") + regel;
            eerste = false;
        }
        Text1->setPlainText(QString::fromStdString(tekst));
    }
    // Taken back from the editor and not from the string read, so that whatever the editor changed
    // in the text does not count as typing.
    opgeslagen_ = Text1->toPlainText();
    // The file, for the key fuzz's check that it stays while the text is open.
    if (bestand_)
        setProperty("infoTekstBestand", QString::fromStdString(bestand_->string()));
    enterOpent_ = relatie.doorKlik;
    // The tie is optional. Its QPointer becomes null by itself when this window is destroyed; the
    // path in it stays.
    if (relatie.band) {
        relatie.band->scherm = this;
        relatie.band->bestand = bestand_;
    }
    // Mouse presses in a QPlainTextEdit arrive at its viewport, keys at the edit itself, hence a
    // second filter.
    Text1->viewport()->installEventFilter(this);
    Text1->setFocusPolicy(Qt::StrongFocus);
    module1ext::PasSchermGrootteAan(this);
}

void frmInfoTekstScherm::Opslaan()
{
    if (!bestand_)
        return;
    std::string tekst = Text1->toPlainText().toStdString();
    std::string uit;
    for (char c : tekst)
        uit += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream f(*bestand_, std::ios::binary | std::ios::trunc);
    // The closing CR LF is the one that loading drops. An empty text is stored as a single CR LF
    // and reads back as empty.
    f << uit << "\r\n";
    // Closed before the test, because buffered text may only be written now and a full disk would
    // show only here.
    f.close();
    if (!f) {
        shell::Mededeling(
            "Het bestand " + bestand_->filename().string() + " kon niet worden aangemaakt.", Rood, Wit);
        return;
    }
    // Reached only after a good write; after a failure the old value stays, and the text still
    // counts as not stored.
    opgeslagen_ = QString::fromStdString(tekst);
}

void frmInfoTekstScherm::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // The card it was opened from comes back in front with the focus, not the home screen.
    // It is made the active window before this one goes, so that the work area does not
    // hand the activation to the home screen, which would come up over the card's list.
    if (opener_ && opener_->isVisible())
        module1ext::ZetVenstervoor(opener_);
    menu::GeefFocusTerugNaSluiten(opener_);
}

// Compares the contents, so a letter typed and deleted again leaves nothing to ask about.
bool frmInfoTekstScherm::NietOpgeslagen() const
{
    return Text1->toPlainText() != opgeslagen_;
}

void frmInfoTekstScherm::Help(bool vanKnop)
{
    // By the relation kind of the command code; from a button the other-relation kind
    // has an anchor of its own.
    const std::string begin = opdracht_.substr(0, 10);
    shell::ToonSchermHelp(
        this, begin == menuknop::ReeksSubAdministraties && vanKnop ? begin + " knop" : begin);
}

bool frmInfoTekstScherm::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && doel == Text1->viewport())
        enterOpent_ = false;
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(doel, e);
    const int toets = static_cast<QKeyEvent*>(e)->key();
    if (doel == Text1) {
        // The exchange comes first, so any first key uses up the flag, not just Enter. The keypad
        // modifier is masked out because Enter on the number pad carries it; Enter with Shift or
        // Ctrl is not swallowed.
        if (std::exchange(enterOpent_, false) && (toets == Qt::Key_Return || toets == Qt::Key_Enter)
            && !(static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier))
            return true;
        // Esc closes as every other close does: a text typed and not stored goes only after
        // the question. Afsluiten closes without one.
        if (toets == Qt::Key_Escape) {
            (void)menu::ProbeerSchermTeSluiten(this);
            return true;
        }
        if (toets == Qt::Key_F1) {
            Help(false);
            return true;
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (doel != Command1[i])
            continue;
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            Command1[i]->click();
            return true;
        }
        // From a button Escape only goes back to the text; a second Escape there asks to close.
        if (toets == Qt::Key_Escape) {
            Text1->setFocus();
            return true;
        }
        if (toets == Qt::Key_F1) {
            Help(true);
            return true;
        }
    }
    return false;
}

} // namespace tkr
