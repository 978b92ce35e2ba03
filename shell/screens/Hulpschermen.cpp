/*
 * Builds a few small shell windows in code and registers factories, so that the menus can open
 * each screen by its name. The splash and the computer-name dialog keep what the user chose
 * through the Registry singleton, and store it before they close. Closing goes through the window
 * that SchermVenster gives for a widget. Event filters on the child controls see a key or click
 * before the control does and decide whether it still gets it. Work that touches the
 * administrations' files runs with the database closed.
 */
#include "shell/screens/Hulpschermen.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Gereedschap.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/login/LogIn.h"
#include "shell/login/Wachtwoord.h"
#include "shell/menu/Menus.h"
#include "shell/screens/InfoTekst.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

namespace tkr {

namespace fs = std::filesystem;

namespace {

// The size is in points and may be a fraction, such as the 15.75 of the version label;
// setPointSizeF keeps it.
QFont vet(double grootte)
{
    QFont f("Liberation Sans");
    f.setBold(true);
    f.setPointSizeF(grootte);
    return f;
}

// Closes the database around the tool's work and opens it again on every way out.
struct DatabaseDicht {
    DatabaseDicht() { module1ext::SluitDatabase(); }
    ~DatabaseDicht() { module1ext::HeropenDatabase(); }
};

// The cast is unchecked, so a caller must first have seen that the event is a key event. Qt gives
// the main key as Key_Return and the one on the number pad as Key_Enter.
bool isEnter(QEvent* e)
{
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// ---- splash screens ----------------------------------------------------------------------

SplashScherm::SplashScherm(bool service, QWidget* parent)
    : QWidget(parent)
    , service_(service)
{
    setObjectName(service ? schermnaam::SplashZEPT : schermnaam::SplashTKR);
    ui::ZetOntwerpGrootte(this, 7305, 4260);
    ui::ZetZonderVensterknoppen(this);
    auto* buiten = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    // The filter sees a press on the frame itself and also one on a plain label, which leaves the
    // mouse press to its parent.
    Frame1->installEventFilter(this);
    buiten->addWidget(Frame1);
    auto* rooster = new QGridLayout(Frame1);
    auto* presenteert = new QLabel("Morvane presenteert", Frame1);
    presenteert->setFont(vet(18));
    lblProductName = new QLabel(Frame1);
    lblProductName->setObjectName("lblProductName");
    lblPlatform = new QLabel(Frame1);
    lblPlatform->setObjectName("lblPlatform");
    lblPlatform->setFont(vet(15.75));
    lblPlatform->setAlignment(Qt::AlignRight);
    lblWarning[0]
        = new QLabel("Druk op F1 of H om het helpmenu te starten en snel aan de slag te kunnen.", Frame1);
    lblWarning[1] = new QLabel("Vink dit vakje aan om het scherm niet meer te  tonen.", Frame1);
    Check1 = new QCheckBox(Frame1);
    Check1->setObjectName("Check1");
    Command1 = new QPushButton("Afsluiten", Frame1);
    Command1->setObjectName("Command1");
    Command1->setAutoDefault(false);
    Command1->installEventFilter(this);
    rooster->addWidget(presenteert, 0, 0, 1, 2);
    rooster->addWidget(lblProductName, 1, 0, 1, 2);
    rooster->addWidget(lblPlatform, 2, 0, 1, 2);
    rooster->addWidget(lblWarning[0], 3, 0, 1, 2);
    rooster->addWidget(Check1, 4, 0);
    rooster->addWidget(lblWarning[1], 4, 1);
    rooster->addWidget(Command1, 5, 1);
    connect(Command1, &QPushButton::clicked, this, [this] { Afsluiten(); });

    // Load.
    lblProductName->setFont(vet(service ? 20 : 34));
    lblProductName->setText(service ? "ZEPT2010" : "TKR2010");
    module1ext::ZetTabStopsUit(this);
    // The version is shown as it is kept, in every locale.
    const std::string versie = Staat().ProgrammaVersie.empty()
        ? std::to_string(App::Major) + "." + std::to_string(App::Minor)
        : Staat().ProgrammaVersie;
    lblPlatform->setText(QString::fromStdString("Versie " + versie));
    for (QLabel* l : lblWarning) {
        // 80 twips are reckoned per character: on the service splash the 53 characters of the
        // second text give 80 x 53 = 4240 twips. The other splash multiplies this by the screen
        // factor.
        double breedte = 80.0 * l->text().size() * (service ? 1.0 : Staat().SchermFactor);
        l->setMinimumWidth(ui::TwipsNaarPixels(breedte));
    }
    // A plain QWidget takes no focus by default; without this policy keyPressEvent would get no
    // keys of its own.
    setFocusPolicy(Qt::StrongFocus);
}

// The only way out that stores the check box, under a setting name for each product. An unticked
// box is written too, as "0", so it replaces an earlier "1".
void SplashScherm::Afsluiten()
{
    Registry::Instance().RegSave(
        service_ ? "SplashSchermZEPT" : "SplashSchermTKR", Check1->isChecked() ? "1" : "0");
    module1ext::SchermVenster(this)->close();
}

// Gets the keys that no focused child has kept. With the focus on Command1 the event filter
// decides first.
void SplashScherm::keyPressEvent(QKeyEvent* e)
{
    // Any character key (Esc and Enter too) closes the splash without keeping the check box.
    if (vk::asciiCode(*e) != 0)
        module1ext::SchermVenster(this)->close();
    else
        QWidget::keyPressEvent(e);
}

bool SplashScherm::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == Frame1 && e->type() == QEvent::MouseButtonPress) {
        module1ext::SchermVenster(this)->close();
        return true;
    }
    if (doel == Command1 && e->type() == QEvent::KeyPress) {
        // Enter must be tested before the character test below: it has a character code as well,
        // and would otherwise close the splash without storing the check box.
        if (isEnter(e)) {
            Afsluiten();
            return true;
        }
        if (vk::asciiCode(*static_cast<QKeyEvent*>(e)) != 0) {
            module1ext::SchermVenster(this)->close();
            return true;
        }
    }
    return QWidget::eventFilter(doel, e);
}

// ---- computer name -----------------------------------------------------------------------

frmComputerNaam::frmComputerNaam(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(schermnaam::ComputerNaam);
    setWindowTitle("ComputerNaam");
    // CustomizeWindowHint switches off the default window decorations, so that only the hints
    // named here count: a title without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* rij = new QHBoxLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->installEventFilter(this);
    Command1 = new QPushButton("&Afsluiten", this);
    Command1->setObjectName("Command1(0)");
    Command1->setAutoDefault(false);
    rij->addWidget(Text1);
    rij->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Afsluiten(); });
    ui::ZetOntwerpGrootte(this, 2700, 945);
    ui::ZetZonderVensterknoppen(this);
    // The result of this call is not used; the box is filled from the shared ComputerNaam, which
    // is read after it.
    Registry::Instance().RegGet("ComputerNaam");
    Text1->setText(QString::fromStdString(ComputerNaam));
}

namespace {

// The computer name is one line: what a paste brought along of tabs and line breaks becomes
// a blank, so that the settings file can store it.
void bewaarComputerNaam(const QString& getypt)
{
    std::string naam = getypt.toStdString();
    // The text is UTF-8 here. Where char is signed, a byte from 0x80 up is negative and would pass
    // as a control character without the cast, which would spoil accented letters.
    for (char& c : naam)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    // Trimmed after the replacement, so that a line break at the end, by then a blank, goes too:
    // "balie" with a line break is stored as "BALIE".
    Registry::Instance().RegSave("ComputerNaam", tekst::UCase(tekst::Trim(naam)));
}

} // namespace

// The name is stored before the database is opened again. The old banner is removed before that
// opening as well, so that a banner the opening puts up stays in view.
void frmComputerNaam::Afsluiten()
{
    bewaarComputerNaam(Text1->text());
    module1ext::SchermVenster(this)->close();
    shell::VerwijderMededeling();
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception&) {
        // The database's own banner tells what is wrong.
    }
}

bool frmComputerNaam::eventFilter(QObject* doel, QEvent* e)
{
    // A press of any mouse button empties the box, and false lets the line edit still place its
    // cursor. The stored name changes only at Enter or Afsluiten.
    if (doel == Text1 && e->type() == QEvent::MouseButtonPress) {
        Text1->clear();
        return false;
    }
    if (doel == Text1 && e->type() == QEvent::KeyPress) {
        // Enter stores the name but leaves the dialog open; opening the database waits for the
        // button, which gets the focus.
        if (isEnter(e)) {
            bewaarComputerNaam(Text1->text());
            Command1->setFocus();
            return true;
        }
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            shell::ToonSchermHelp(this);
            return true;
        }
    }
    return QWidget::eventFilter(doel, e);
}

int16_t ControleerComputerNaam(const std::string& naam)
{
    // Drops the last character, "BALIE1" becoming "BALIE". The test for 0 is needed because n is
    // unsigned: 0 - 1 would wrap round to a huge length.
    auto zonderLaatste = [](const std::string& s) {
        const size_t n = tekst::Len(s);
        return tekst::Left(s, n == 0 ? 0 : n - 1);
    };
    // "BALIE1" and "BALIE2" count as the same computer, since both leave "BALIE"; upper and lower
    // case do differ. A blank name is refused apart, as it could otherwise equal a computer name
    // of one character, which leaves nothing either.
    if (!tekst::Trim(naam).empty() && zonderLaatste(naam) == zonderLaatste(module1ext::GeefComputerNaam()))
        return -1;
    shell::Mededeling("Geef aan op welke computer de database staat (zie instellingen).", Groen, Zwart);
    return 0;
}

// ---- test administrations ----------------------------------------------------------------

frmTestDirectories::frmTestDirectories(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(schermnaam::TestDirectories);
    setWindowTitle("TestDirectories");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* kolom = new QVBoxLayout(this);
    const char* teksten[] = { "Maak TestDirectories aan", "Verwijder TestDirectories", "Afsluiten" };
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(teksten[i], this);
        Command1[i]->setObjectName(QString("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->installEventFilter(this);
        kolom->addWidget(Command1[i]);
    }
    // The result is dropped here, as the method has already shown its banner on failure.
    connect(Command1[0], &QPushButton::clicked, this, [this] { MaakTestDirectories(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { VerwijderTestDirectories(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { module1ext::SchermVenster(this)->close(); });
    ui::ZetOntwerpGrootte(this, 3120, 1515);
    ui::ZetZonderVensterknoppen(this);
}

bool frmTestDirectories::MaakTestDirectories()
{
    // Declared before the file work, so that its destructor runs after it, at the early return
    // too. The failure banner is thus shown while the database is still closed.
    DatabaseDicht dicht;
    const fs::path map = HuidigeDatabaseDir;
    const std::string ext = db::kDatabaseExtension;
    std::error_code ec;
    // Each step runs only while ec is clear, and the first failure ends the loop. The copies made
    // until then stay: a failure at 7 leaves demo1 to demo6 in place.
    for (int n = 1; n <= 2000 && !ec; ++n) {
        const std::string naam = "demo" + std::to_string(n);
        const fs::path doel = map / naam;
        // An earlier copy goes with all its contents, so that nothing old is left among the new
        // files. A folder that does not exist is no error for remove_all.
        fs::remove_all(doel, ec);
        if (!ec)
            fs::create_directory(doel, ec);
        if (!ec)
            fs::copy_file(
                map / "DEMO" / ("DEMO" + ext), doel / (naam + ext), fs::copy_options::overwrite_existing, ec);
        if (!ec)
            fs::copy_file(
                map / "DEMO" / "DEMO.txt", doel / (naam + ".txt"), fs::copy_options::overwrite_existing, ec);
        // By default permissions() replaces the whole set, so the text file ends with read and
        // write for owner and group (0660), whatever the copy brought along.
        if (!ec)
            fs::permissions(doel / (naam + ".txt"),
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                    | fs::perms::group_write,
                ec);
    }
    if (ec) {
        shell::Mededeling("De TestDirectories konden niet worden aangemaakt.", Rood, Wit);
        return false;
    }
    return true;
}

void frmTestDirectories::VerwijderTestDirectories()
{
    DatabaseDicht dicht;
    std::error_code ec;
    // Unlike in the making of the copies, ec is not tested: it keeps remove_all from throwing, and
    // a folder that cannot be removed does not hold up the rest.
    for (int n = 1; n <= 2000; ++n)
        fs::remove_all(fs::path(HuidigeDatabaseDir) / ("demo" + std::to_string(n)), ec);
}

// Installed on the three buttons, so Escape closes the tool whichever of them has the focus.
bool frmTestDirectories::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        module1ext::SchermVenster(this)->close();
        return true;
    }
    return QWidget::eventFilter(doel, e);
}

// ---- registration --------------------------------------------------------------------------

void RegistreerShellSchermen()
{
    menu::RegistreerScherm(schermnaam::LogIn, [] { return new frmLogIn; });
    // A factory takes the menu::Opening only where the screen needs to know how it was opened.
    // None of them passes a parent widget.
    menu::RegistreerScherm(
        schermnaam::Wachtwoord, [](const menu::Opening& o) { return new frmWachtwoord(o); });
    menu::RegistreerScherm(schermnaam::SplashTKR, [] { return new frmSplashTKR; });
    menu::RegistreerScherm(schermnaam::SplashZEPT, [] { return new frmSplashZEPT; });
    menu::RegistreerScherm(schermnaam::ComputerNaam, [] { return new frmComputerNaam; });
    menu::RegistreerScherm(schermnaam::TestDirectories, [] { return new frmTestDirectories; });
    // Besides the opening this factory needs the relation, which the card hands over as an
    // InfoTekstRelatie.
    menu::RegistreerScherm(schermnaam::InfoTekstVan, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const InfoTekstRelatie& r) { return new frmInfoTekstScherm(o, r); });
}

} // namespace tkr
