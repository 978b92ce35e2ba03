/*
 * Checks a name and password against the user database and then switches the program to that
 * user's own folder. The screen only collects the two texts; LogIn does the work in a fixed order:
 * password, folder name, settings, first database, then the hooks of the home screen in Omgeving.
 * Nothing of the login state changes before the password and the folder have both been accepted.
 */
#include "shell/login/LogIn.h"
#include "platform/ui/Ontwerp.h"
#include "shell/login/Gebruikers.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/PasswordHash.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Gereedschap.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

namespace tkr {

namespace fs = std::filesystem;

namespace {

const char* kOngeldigeLogin = "Invalid Login, try again!";
const char* kOngeldigWachtwoord = "Invalid Password, try again!";

// Shows the message and hands the outcome back, so that a caller can report and return in one
// statement. Every outcome other than OngeldigeLogin gets the password text, so GeenVerbinding
// must not be passed.
InlogUitslag meld(InlogUitslag uitslag)
{
    shell::Melding(uitslag == InlogUitslag::OngeldigeLogin ? kOngeldigeLogin : kOngeldigWachtwoord, "Login");
    return uitslag;
}

// The user's folder, only when it lies directly inside the hosted mode's folder.
bool gebruikersMap(const std::string& naam, fs::path& map)
{
    // Both paths are resolved before they are compared, including links and "..", and parts that
    // do not exist yet are allowed. For "abc" the parent is the root itself; for ".." or a link
    // that leads elsewhere it is another folder, and the name is refused.
    const fs::path wortel = fs::weakly_canonical(module1ext::HostedDatabaseMap());
    map = fs::weakly_canonical(wortel / naam);
    return map.parent_path() == wortel;
}

} // namespace

std::string GebruikersDatabasePad()
{
    Registry& reg = Registry::Instance();
    // RegGet leaves its result in setting(), so the value has to be taken before another key is
    // read.
    reg.RegGet("GebruikersDatabase");
    if (!reg.setting().empty())
        return reg.setting();
    return module1ext::HostedDatabaseMap() + "/Users" + db::kDatabaseExtension;
}

bool IsGeldigeLoginNaam(const std::string& naam)
{
    if (naam.empty() || naam == "." || naam == "..")
        return false;
    // Works on bytes: an accented letter in UTF-8 consists of bytes outside these ranges and is
    // refused. A name such as "a..b" passes, as only the whole names "." and ".." are excluded.
    for (char c : naam) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

InlogUitslag LogIn(const std::string& naam, const std::string& wachtwoord)
{
    std::optional<std::string> opgeslagen;
    try {
        opgeslagen = OpgeslagenWachtwoord(GebruikersDatabasePad(), naam);
    } catch (const std::exception&) {
        return InlogUitslag::GeenVerbinding;
    }
    if (!opgeslagen)
        return meld(InlogUitslag::OngeldigeLogin);
    // A password kept in the clear is no password the program accepts.
    if (!IsWachtwoordHash(*opgeslagen) || !WachtwoordKlopt(wachtwoord, *opgeslagen))
        return meld(InlogUitslag::OngeldigWachtwoord);
    fs::path map;
    // The name becomes a folder name below, so a user who is in the database can still be refused
    // here.
    if (!IsGeldigeLoginNaam(naam) || !gebruikersMap(naam, map))
        return meld(InlogUitslag::OngeldigeLogin);

    LoginNaam = naam;
    locale::WerkstationModus = -1;
    Registry& reg = Registry::Instance();
    const fs::path databaseMap = map / "Database";
    reg.RegSave("DatabaseDir", databaseMap.string());
    // Only a user without a DEMO folder gets one; at later logins the chosen administration stays
    // as it was saved. Without the maakDatabase hook the folder is made but holds no database file
    // yet.
    if (!mCommon::MapBestaat((databaseMap / "DEMO").string())) {
        fs::create_directories(databaseMap / "DEMO");
        reg.RegSave("DatabaseNaam", "DEMO");
        Staat().HuidigeAdministratieMap = HuidigeDatabaseNaam;
        auto& omgeving = shell::HuidigeOmgeving();
        if (omgeving.maakDatabase)
            omgeving.maakDatabase(
                (databaseMap / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension)).string());
    }
    // The checks are reset before the database is opened and run after it, so they see this user's
    // administration.
    if (shell::HuidigeOmgeving().controleerOpnieuw)
        shell::HuidigeOmgeving().controleerOpnieuw();
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception&) {
        // The home screen's checks report an administration that cannot be opened.
    }
    if (shell::HuidigeOmgeving().startFormActivate)
        shell::HuidigeOmgeving().startFormActivate();
    // Comes after the checks, whose own banners would otherwise cover it.
    Hoofdvenster().Mededeling("U bent als " + LoginNaam + " ingelogd.", Groen, Zwart, 0);
    return InlogUitslag::Ingelogd;
}

frmLogIn::frmLogIn(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(schermnaam::LogIn);
    setWindowTitle("Inlogscherm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* rooster = new QGridLayout(this);
    const char* labels[] = { "Gebruikersnaam", "Wachtwoord" };
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QString("Text1(%1)").arg(i));
        rooster->addWidget(new QLabel(labels[i], this), i, 0);
        rooster->addWidget(Text1[i], i, 1);
    }
    Text1[1]->setEchoMode(QLineEdit::Password);
    Text1[1]->setStyleSheet("lineedit-password-character: 35");
    const char* knoppen[] = { "OK", "Afsluiten" };
    for (int i = 0; i < 2; ++i) {
        CmdOKCancel[i] = new QPushButton(knoppen[i], this);
        CmdOKCancel[i]->setObjectName(QString("CmdOKCancel(%1)").arg(i));
        CmdOKCancel[i]->setAutoDefault(false);
        CmdOKCancel[i]->installEventFilter(this);
        rooster->addWidget(CmdOKCancel[i], 2, i);
        connect(CmdOKCancel[i], &QPushButton::clicked, this, [this, i] { CmdOKCancel_Click(i); });
    }
    ui::ZetOntwerpGrootte(this, 2595, 1050);
    ui::ZetZonderVensterknoppen(this);
}

// The outcome of LogIn is not used here, and a login attempt does not itself close the screen.
void frmLogIn::CmdOKCancel_Click(int index)
{
    if (index == 0)
        LogIn(Text1[0]->text().toStdString(), Text1[1]->text().toStdString());
    else
        module1ext::SchermVenster(this)->close();
}

// Enter logs in from either button, also when "Afsluiten" has the focus, and Escape closes. Other
// keys return false, so the space bar still clicks the button that has the focus.
bool frmLogIn::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (doel == CmdOKCancel[0] || doel == CmdOKCancel[1])) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            CmdOKCancel_Click(0);
            return true;
        }
        if (toets == Qt::Key_Escape) {
            CmdOKCancel_Click(1);
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(doel, e);
}

} // namespace tkr
