// The mail form in the real program, sending through a real SMTP server on 127.0.0.1;
// what arrives is read back with Python's email package.
#include "output/mail/screens/frmSendMail.h"
#include "output/mail/AfdrukKopieMap.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "common/routines/Module1ext.h"
#include "maintenance/backup/BackupActie.h"
#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/core/BestandSlot.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "service/records/Sessie.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Uitvoer.h"
#include "service/report/ServiceMailContext.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "tests/output/mail/MailPeers.h"
#include "tests/output/mail/screens/TijdensVerzenden.h"
#include "tests/output/mail/SmtpSink.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace tkr;
using mail::frmSendMail;
namespace fs = std::filesystem;

namespace {

db::Connection& con()
{
    return db::DatabaseConnectie();
}

std::string emailVan(int64_t debiteur)
{
    auto rs = con().query("SELECT E_MAIL FROM TABELD WHERE NUM=?", { debiteur });
    return rs.eof() ? "<geen>" : rs[0].toText();
}

// Bytes of every value, so a file that arrives changed shows.
std::string bijlageInhoud(const std::string& kop)
{
    std::string b = kop;
    for (int i = 0; i < 3000; ++i)
        b += static_cast<char>((i * 37 + i / 251) & 0xFF);
    return b;
}

// The temporary folder is `map` for as long as this lives.
class TijdelijkeMap {
public:
    explicit TijdelijkeMap(const fs::path& map)
        : was_(qgetenv("TMPDIR"))
        , gezet_(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QByteArray::fromStdString(map.string()));
    }
    ~TijdelijkeMap()
    {
        if (gezet_)
            qputenv("TMPDIR", was_);
        else
            qunsetenv("TMPDIR");
    }
    TijdelijkeMap(const TijdelijkeMap&) = delete;
    TijdelijkeMap& operator=(const TijdelijkeMap&) = delete;

private:
    QByteArray was_;
    bool gezet_;
};

// The start of a running process as the kernel keeps it: the 22nd field of its stat line,
// counted after the program's name in brackets.
std::string startVan(qint64 pid)
{
    const std::string regel = tkrtest::readFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream velden(regel.substr(regel.rfind(')') + 1));
    std::string veld;
    for (int i = 3; i <= 22; ++i)
        velden >> veld;
    return veld;
}

// A second program that holds a copy folder as a mail form does, with a copy of a print in
// it, until it is killed. Where the system allows it, it runs in process and mount
// namespaces of its own with a process list of its own, as in a container that shares the
// temporary folder: the number and start its folder is named for are those it sees there.
// Elsewhere its folder is given the name of a process that does not run here.
class KopieMapElders {
public:
    KopieMapElders()
    {
        int pijp[2];
        if (pipe(pijp) != 0)
            return;
        tussen_ = fork();
        if (tussen_ == 0) {
            close(pijp[0]);
            Tussen(pijp[1]);
        }
        close(pijp[1]);
        // Two lines, in either order: the holder's number here and its folder.
        std::string gelezen;
        char buf[512];
        for (ssize_t n; std::count(gelezen.begin(), gelezen.end(), '\n') < 2
             && (n = read(pijp[0], buf, sizeof buf)) > 0;)
            gelezen.append(buf, static_cast<size_t>(n));
        close(pijp[0]);
        std::istringstream regels(gelezen);
        for (std::string regel; std::getline(regels, regel);)
            if (regel.starts_with('/'))
                map_ = regel;
            else if (!regel.empty())
                houder_ = std::stoi(regel);
    }
    ~KopieMapElders() { Sterf(); }
    KopieMapElders(const KopieMapElders&) = delete;
    KopieMapElders& operator=(const KopieMapElders&) = delete;

    // The folder it holds; empty when it could not make one.
    const fs::path& map() const { return map_; }

    void Sterf()
    {
        // The one between reaps the holder and ends: then its lock has been let go.
        if (houder_ > 0 || tussen_ > 0)
            kill(houder_ > 0 ? houder_ : tussen_, SIGKILL);
        houder_ = 0;
        if (tussen_ > 0)
            waitpid(tussen_, nullptr, 0);
        tussen_ = 0;
    }

private:
    static void Schrijf(int fd, const std::string& s)
    {
        [[maybe_unused]] const auto n = write(fd, s.data(), s.size());
    }

    static bool SchrijfBestand(const char* pad, const std::string& s)
    {
        const int fd = open(pad, O_WRONLY);
        if (fd < 0)
            return false;
        const bool goed = write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size());
        close(fd);
        return goed;
    }

    // The holder: makes its folder, says where it is and waits to be killed.
    [[noreturn]] static void Houder(int pijp, bool eigenLijst)
    {
        if (eigenLijst)
            eigenLijst = mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                && mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
        auto map = mail::AfdrukKopieMap::Maak();
        fs::path pad = map ? map->pad() : fs::path();
        if (map && !eigenLijst) {
            const std::string naam = pad.filename().string();
            const fs::path ander = pad.parent_path() / ("tkr-mail-99999999-4711-" + naam.substr(naam.size() - 6));
            if (rename((pad.string() + ".lock").c_str(), (ander.string() + ".lock").c_str()) != 0
                || rename(pad.c_str(), ander.c_str()) != 0)
                _exit(1);
            pad = ander;
        }
        if (map)
            tkrtest::writeFile(pad / "Afdruk.rtf", "factuur elders");
        Schrijf(pijp, (map ? pad.string() : std::string("-")) + "\n");
        for (;;)
            pause();
    }

    // Between: in namespaces of its own where it can, it starts the holder (the first
    // process there) and tells its number here; else it is the holder itself.
    [[noreturn]] static void Tussen(int pijp)
    {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) == 0
            && SchrijfBestand("/proc/self/setgroups", "deny")
            && SchrijfBestand("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1")
            && SchrijfBestand("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            const pid_t houder = fork();
            if (houder == 0)
                Houder(pijp, true);
            if (houder > 0) {
                Schrijf(pijp, std::to_string(houder) + "\n");
                waitpid(houder, nullptr, 0);
            }
            _exit(0);
        }
        Schrijf(pijp, std::to_string(getpid()) + "\n");
        Houder(pijp, false);
    }

    pid_t tussen_ = 0;
    pid_t houder_ = 0;
    fs::path map_;
};

} // namespace

class MailFormulier : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sink_ = new mailtest::SmtpSink; }
    static void TearDownTestSuite()
    {
        delete sink_;
        sink_ = nullptr;
    }

    void SetUp() override
    {
        if (sink_->port() <= 0)
            GTEST_SKIP() << "no aiosmtpd for /usr/bin/python3";
        p_ = std::make_unique<tkrtest::Programma>();
        // What an earlier send left in the client's store: the server, its port, the sender
        // and the log-in; the password is never stored and is typed every time.
        mailtest::storeMailServer(sink_->port(), "boekhouding@telkaro.nl");
        for (const auto& [naam, waarde] : std::vector<std::pair<std::string, std::string>> {
                 { "FromDisplayName", "Administratie Telkaro" }, { "Username", "boekhouding" },
                 { "UseAuthentication", "-1" } })
            settings::SaveSetting("Zendrix", "Settings", naam, waarde);
        con().execute("DELETE FROM TABELD");
        con().execute("INSERT INTO TABELD (NUM, NAAM, E_MAIL) VALUES (1001, 'Café De Gouden Leeuw', "
                      "'leeuw@voorbeeld.nl'), (1002, 'Bakkerij Smit', NULL)");
        Staat().HuidigeAdministratieMap = "DEMO";
        rtf_ = p_->ProgrammaMap() / "Afdruk.rtf";
        tkrtest::writeFile(rtf_, bijlageInhoud("{\\rtf1 "));
    }

    // The form opened afresh, as the preview opens it: handed the kind of document, its
    // addressee (and what else `gegeven` holds) when there is one.
    frmSendMail* open(const std::string& menuknop, const std::string& soort = {},
        std::optional<mail::MailContext> gegeven = std::nullopt)
    {
        // A form that keeps its typing (no box answered Ja) is taken as it is.
        (void)menu::ProbeerSchermTeSluiten(schermnaam::SendMail);
        const menu::Opening opening { .opdracht = menuknop };
        mail::MailContext context;
        if (!soort.empty() || gegeven) {
            context = gegeven.value_or(mail::MailContext {});
            context.afdrukSoort = soort;
            context.relatieNaam = "Café De Gouden Leeuw";
            context.debiteurNummer = 1001;
            context.debiteurEmail = "leeuw@voorbeeld.nl";
        }
        auto* f = dynamic_cast<frmSendMail*>(menu::ToonScherm(schermnaam::SendMailMet, opening, context));
        tkrtest::Programma::Wacht();
        return f;
    }

    // The form as the preview's "Mailen" opens it, with `document` shown in the preview
    // under the invoice command; null when the preview or the form did not open.
    frmSendMail* uitPreview(AfdrukDocument document)
    {
        if (!Preview::MaakAfdrukVoorbeeld("menuknop61", std::move(document)))
            return nullptr;
        tkrtest::Programma::Wacht();
        auto* preview = dynamic_cast<frmPreview*>(p_->Scherm("frmPreview"));
        if (!preview)
            return nullptr;
        QTest::mouseClick(preview->cmdMailen, Qt::LeftButton);
        tkrtest::Programma::Wacht();
        return dynamic_cast<frmSendMail*>(p_->Scherm("frmSendMail"));
    }

    // The restore list over backups of DEMO under those names; null when it did not open.
    onderhoud::frmBackupenRestoreNew* restoreMet(std::initializer_list<const char*> namen)
    {
        const fs::path map = p_->AdministratieMap() / "DEMO";
        module1ext::SluitDatabase();
        for (const char* naam : namen)
            backup::MaakBackup(map / "DEMO.db", map, naam);
        module1ext::OpenDatabase();
        if (!p_->KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"))
            return nullptr;
        return dynamic_cast<onderhoud::frmBackupenRestoreNew*>(p_->Scherm("frmBackupenRestoreNew"));
    }

    // The form filled in by hand and pointed at a server on `poort` that it waits for a
    // second at most.
    static void vulInVoor(frmSendMail* f, int poort)
    {
        f->txtTo->setText("kantoor@voorbeeld.nl");
        f->txtSubject->setText("Backup van maart");
        f->txtMsg->setPlainText("De backup van maart.");
        f->txtPassword->setText("geheim w8woord");
        f->Client().SMTPPort(poort);
        f->Client().ConnectTimeout(1);
    }

    // Sends with the password typed; the stored message, parsed, or nothing.
    std::optional<mailtest::ParsedMessage> verstuur(frmSendMail* f)
    {
        f->txtPassword->setText("geheim w8woord");
        const int voor = sink_->stored();
        p_->BeantwoordBox(ui::vbOK);
        QTest::mouseClick(f->cmdSend, Qt::LeftButton);
        if (sink_->stored() != voor + 1)
            return std::nullopt;
        envelop_ = tkrtest::readFile(sink_->message(voor).string() + ".env");
        return mailtest::ParseMessage(sink_->message(voor));
    }

    static std::string tekst(const QLineEdit* v) { return v->text().toStdString(); }

    static inline mailtest::SmtpSink* sink_ = nullptr;
    std::unique_ptr<tkrtest::Programma> p_;
    fs::path rtf_;
    std::string envelop_;
};

// Every bookkeeping row of the prefill: the boxes it fills, then the message as it
// arrives with that subject, addressee and attachment.
TEST_F(MailFormulier, EachBookkeepingContextIsPrefilledAndArrivesAsPrefilled)
{
    const fs::path archief = p_->AdministratieMap() / "DEMO" / "DEMO_2024_03_05_09_07.zip";
    tkrtest::writeFile(archief, bijlageInhoud("PK\x03\x04"));
    mail::MailContext backupContext;
    backupContext.backupBestand = archief.string();

    struct Rij {
        const char* menuknop;
        const char* soort;
        const char* onderwerp; // prefilled; empty: the user types "Periodecijfers"
        bool adres; // addressee from the document
        bool backup; // the archive is the attachment
        const char* bericht; // prefilled message
    };
    const std::string herstel
        = "Deze backup van de admninistratie moet u plaatsen in de submap database\\DEMO.";
    const std::vector<Rij> rijen = {
        { "menuknop61", "Factuur", "Toezending factuur", true, false, "" },
        { "menuknop61", "Pakbon", "Toezending pakbon", true, false, "" },
        { "MENUKNOP62", "brief", "Toezending brief", true, false, "" },
        { "menuknop62", "Overzicht", "Toezending overzicht", true, false, "" },
        { "menuknop62", "Hoofdregels Aanmanen", "", true, false, "" },
        { "menuknop45", "Factuur", "", true, false, "" },
        { "menuknop1241", "", "", false, true, "" },
        { "menuknop1242", "", "", false, true, herstel.c_str() },
        { "menuknop33", "Factuur", "", false, false, "" },
    };
    for (const auto& r : rijen) {
        SCOPED_TRACE(std::string(r.menuknop) + " " + r.soort);
        frmSendMail* f = open(r.menuknop, r.soort, backupContext);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(tekst(f->txtSubject), r.onderwerp);
        EXPECT_EQ(tekst(f->txtToName), r.adres ? "Café De Gouden Leeuw" : "");
        EXPECT_EQ(tekst(f->txtTo), r.adres ? "leeuw@voorbeeld.nl" : "");
        EXPECT_EQ(tekst(f->txtCc), "");
        EXPECT_EQ(f->txtMsg->toPlainText().toStdString(), r.bericht);
        const std::string bijlage = r.backup ? archief.string() : r.adres ? rtf_.string() : "";
        EXPECT_EQ(tekst(f->txtAttach), bijlage);
        // Server, sender and log-in come from the client's store.
        EXPECT_EQ(tekst(f->txtServer), "127.0.0.1");
        EXPECT_EQ(tekst(f->txtFrom), "boekhouding@telkaro.nl");
        EXPECT_EQ(tekst(f->txtUserName), "boekhouding");
        EXPECT_TRUE(f->ckLogin->isChecked());

        if (!r.adres) {
            f->txtTo->setText("kantoor@voorbeeld.nl");
            f->txtToName->setText("Kantoor");
        }
        if (*r.onderwerp == '\0')
            f->txtSubject->setText("Periodecijfers");
        if (*r.bericht == '\0')
            f->txtMsg->setPlainText("Geachte relatie,\nZie de bijlage.");
        auto m = verstuur(f);
        ASSERT_TRUE(m) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
        EXPECT_EQ(p_->Boxen().back(), "Send Successful!");
        EXPECT_EQ(m->defects, 0) << m->output;
        EXPECT_EQ(m->headers["Subject"], *r.onderwerp ? r.onderwerp : "Periodecijfers");
        EXPECT_EQ(m->headers["To"],
            r.adres ? "Café De Gouden Leeuw <leeuw@voorbeeld.nl>" : "Kantoor <kantoor@voorbeeld.nl>");
        EXPECT_EQ(m->headers["From"], "Administratie Telkaro <boekhouding@telkaro.nl>");
        EXPECT_NE(envelop_.find("login boekhouding\n"), std::string::npos) << envelop_;
        if (bijlage.empty()) {
            EXPECT_EQ(m->parts.size(), 1u) << m->output;
        } else {
            ASSERT_EQ(m->parts.size(), 2u) << m->output;
            EXPECT_EQ(m->parts[1][2], fs::path(bijlage).filename().string());
            EXPECT_EQ(m->partBytes(1), tkrtest::readFile(bijlage));
        }
        // The form stays open after the send, its button usable again.
        EXPECT_EQ(p_->Scherm("frmSendMail"), f);
        EXPECT_TRUE(f->cmdSend->isEnabled());
        EXPECT_GT(f->lstStatus->count(), 0);
    }
}

// What a screen hands the form through its door is what the form shows, whether the form
// was open already or not: a second archive handed to the open form replaces the first,
// and the form opened by its name alone starts without one.
TEST_F(MailFormulier, AHandedContextReachesTheFormWhetherItWasOpenOrNot)
{
    auto archief = [this](const char* naam) {
        mail::MailContext c;
        c.backupBestand = (p_->AdministratieMap() / "DEMO" / naam).string();
        return c;
    };
    const mail::MailContext eerste = archief("DEMO_2024_03_05_09_07.zip");
    const mail::MailContext tweede = archief("DEMO_2024_03_05_09_12.zip");
    const menu::Opening backup { .opdracht = "menuknop1241" };
    auto* f = dynamic_cast<frmSendMail*>(menu::ToonScherm(schermnaam::SendMailMet, backup, eerste));
    tkrtest::Programma::Wacht();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tekst(f->txtAttach), eerste.backupBestand);
    f = dynamic_cast<frmSendMail*>(menu::ToonScherm(schermnaam::SendMailMet, backup, tweede));
    tkrtest::Programma::Wacht();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(p_->Scherm("frmSendMail"), f);
    EXPECT_EQ(tekst(f->txtAttach), tweede.backupBestand);
    f = dynamic_cast<frmSendMail*>(menu::ToonScherm("frmSendMail", menu::Opening { .opdracht = "menuknop1241" }, true));
    tkrtest::Programma::Wacht();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tekst(f->txtAttach), "");
}

// The typed address becomes the debtor's only for an invoice or a reminder, and only once
// the client accepted it; then exactly as typed.
TEST_F(MailFormulier, TypedAddressIsStoredOnlyForInvoicesAndRemindersThatPassTheCheck)
{
    struct Geval {
        const char* menuknop;
        const char* adres;
        bool bewaard;
        bool verstuurd;
    };
    const std::vector<Geval> gevallen = {
        { "menuknop61", "o'brien@gouden-leeuw.amsterdam", true, true },
        { "menuknop62", "  leeuw@voorbeeld.nl;boekhouding@gouden-leeuw.nl", true, true },
        { "menuknop62", "geen adres", false, false },
        { "menuknop61", "leeuw@voorbeeld", false, false },
        { "menuknop45", "rapport@voorbeeld.nl", false, true },
        { "menuknop1241", "backup@voorbeeld.nl", false, true },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.menuknop) + " " + g.adres);
        con().execute("UPDATE TABELD SET E_MAIL='leeuw@voorbeeld.nl' WHERE NUM=1001");
        frmSendMail* f = open(g.menuknop, "Factuur");
        ASSERT_NE(f, nullptr);
        f->txtTo->setText(g.adres);
        f->txtSubject->setText("Uw factuur");
        f->txtMsg->setPlainText("Zie bijlage.");
        const auto m = verstuur(f);
        EXPECT_EQ(m.has_value(), g.verstuurd);
        EXPECT_EQ(emailVan(1001), g.bewaard ? g.adres : "leeuw@voorbeeld.nl");
        EXPECT_EQ(emailVan(1002), "");
        if (!g.verstuurd) {
            EXPECT_EQ(
                p_->Boxen().back().rfind("Your attempt to send mail failed for the following reason(s): \r\n"
                                         "Missing or Invalid Recipient E-mail Address",
                    0),
                0u)
                << p_->Boxen().back();
        }
    }
}

// Without a subject or a message the green banner says which, and nothing is sent or
// stored; a subject of one blank counts as given.
TEST_F(MailFormulier, EmptySubjectOrMessageGivesTheGreenBannerAndSendsNothing)
{
    struct Geval {
        const char* onderwerp;
        const char* bericht;
        const char* banner;
    };
    const std::vector<Geval> gevallen = {
        { "", "", "U heeft nog geen onderwerp ingevoerd." },
        { "", "Tekst", "U heeft nog geen onderwerp ingevoerd." },
        { "Factuur", "", "U heeft nog geen bericht ingevoerd." },
        { " ", "", "U heeft nog geen bericht ingevoerd." },
    };
    frmSendMail* f = open("menuknop61", "Factuur");
    ASSERT_NE(f, nullptr);
    f->txtTo->setText("nieuw@voorbeeld.nl");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("[") + g.onderwerp + "][" + g.bericht + "]");
        f->txtSubject->setText(g.onderwerp);
        f->txtMsg->setPlainText(g.bericht);
        const int voor = sink_->stored();
        const size_t boxen = p_->Boxen().size();
        QTest::mouseClick(f->cmdSend, Qt::LeftButton);
        EXPECT_EQ(p_->Banner(), g.banner);
        EXPECT_EQ(p_->BannerKleur(), QColor(0, 255, 0));
        EXPECT_EQ(sink_->stored(), voor);
        EXPECT_EQ(p_->Boxen().size(), boxen);
        EXPECT_EQ(emailVan(1001), "leeuw@voorbeeld.nl");
        EXPECT_EQ(tekst(f->txtTo), "nieuw@voorbeeld.nl");
    }
}

// A user's session by keys: the form from the preview's "Mailen", the password typed,
// sent with Enter on the button, closed with Esc; reset empties the log-in too.
TEST_F(MailFormulier, PreviewOpensTheFormByNameAndKeysDriveIt)
{
    frmSendMail* f = uitPreview({ "Pakbon 2024-001\r\nCafé De Gouden Leeuw\r\n", "Pakbon",
        { "Café De Gouden Leeuw", 1001, "leeuw@voorbeeld.nl" } });
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tekst(f->txtSubject), "Toezending pakbon");
    // The report file of the preview is the attachment.
    EXPECT_EQ(tekst(f->txtAttach), rtf_.string());

    f->txtMsg->setFocus();
    p_->Typ("Bijgaand de pakbon.");
    f->txtPassword->setFocus();
    p_->Typ("geheim w8woord");
    f->cmdSend->setFocus();
    const int voor = sink_->stored();
    p_->BeantwoordBox(ui::vbOK);
    p_->Toets(Qt::Key_Return);
    ASSERT_EQ(sink_->stored(), voor + 1);
    auto m = mailtest::ParseMessage(sink_->message(voor));
    EXPECT_EQ(m.headers["Subject"], "Toezending pakbon");
    EXPECT_EQ(m.partText(0), "Bijgaand de pakbon.\n");
    EXPECT_EQ(m.partBytes(1), tkrtest::readFile(rtf_));

    f->txtTo->setFocus();
    p_->Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p_->Scherm("frmSendMail"), nullptr);
    EXPECT_TRUE(p_->Vooraan("frmPreview"));

    // The next opening shows the stored settings again, but never the password; reset
    // empties every box and brings the stored ones back.
    f = open("menuknop61", "Factuur");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tekst(f->txtPassword), "");
    f->txtPassword->setText("geheim w8woord");
    f->txtServer->setText("elders.voorbeeld.nl");
    QTest::mouseClick(f->cmdReset, Qt::LeftButton);
    EXPECT_EQ(tekst(f->txtServer), "127.0.0.1");
    EXPECT_EQ(tekst(f->txtUserName), "boekhouding");
    EXPECT_EQ(tekst(f->txtPassword), "");
    EXPECT_EQ(tekst(f->txtSubject), "");
    EXPECT_EQ(tekst(f->txtAttach), "");
}

// Each document in the preview carries its own addressee: the form opened from it offers
// that debtor's name and address and stores the typed one with that debtor, never with the
// debtor of a document shown before. An address typed for one document and not sent, still
// in the open form, is replaced by the next document's only when the user says so; an
// address that was sent gives way to the next document's unasked.
TEST_F(MailFormulier, TheFormFromThePreviewAddressesTheDebtorOfTheDocumentShown)
{
    const AfdrukRelatie leeuw { "Café De Gouden Leeuw", 1001, "leeuw@voorbeeld.nl" };
    const AfdrukRelatie smit { "Bakkerij Smit", 1002, "" };
    struct Document {
        AfdrukRelatie debiteur;
        int antwoord; // to the question whether the typed address goes; 0: none asked
        const char* getypt; // typed over the offered address; null: left as it is
        bool verstuurd; // sent, else left in the form for the next document
    };
    const std::vector<Document> documenten = {
        { leeuw, 0, "nieuw@gouden-leeuw.nl", true },
        { smit, 0, "bakker@smit.nl", false },
        { { leeuw.naam, 1001, "nieuw@gouden-leeuw.nl" }, ui::vbNo, nullptr, true },
        { smit, 0, "bakker@smit.nl", true },
        { { leeuw.naam, 1001, "nieuw@gouden-leeuw.nl" }, 0, "kantoor@gouden-leeuw.nl", false },
        { { smit.naam, 1002, "bakker@smit.nl" }, ui::vbYes, nullptr, true },
    };
    std::string vorigAdres, vorigeNaam;
    for (size_t i = 0; i < documenten.size(); ++i) {
        const Document& d = documenten[i];
        SCOPED_TRACE(i);
        const size_t boxen = p_->Boxen().size();
        if (d.antwoord)
            p_->BeantwoordBox(d.antwoord);
        frmSendMail* f = uitPreview({ "Factuur\r\n", "Factuur", d.debiteur });
        ASSERT_NE(f, nullptr);
        if (d.antwoord) {
            ASSERT_EQ(p_->Boxen().size(), boxen + 1);
            EXPECT_EQ(p_->Boxen().back(),
                "Het adres dat u hebt getypt (" + vorigAdres
                    + ") hoort bij het vorige bericht. Wilt u het vervangen door het adres van dit bericht?");
        } else {
            EXPECT_EQ(p_->Boxen().size(), boxen);
        }
        const bool blijft = d.antwoord == ui::vbNo;
        EXPECT_EQ(tekst(f->txtToName), blijft ? vorigeNaam : d.debiteur.naam);
        EXPECT_EQ(tekst(f->txtTo), blijft ? vorigAdres : d.debiteur.email);
        if (d.getypt)
            f->txtTo->setText(d.getypt);
        vorigAdres = tekst(f->txtTo);
        vorigeNaam = tekst(f->txtToName);
        if (!d.verstuurd)
            continue;
        const std::string opgeslagen = emailVan(d.debiteur.nummer);
        f->txtMsg->setPlainText("Zie bijlage.");
        ASSERT_TRUE(verstuur(f));
        EXPECT_EQ(emailVan(d.debiteur.nummer), d.getypt ? d.getypt : opgeslagen);
    }
    EXPECT_EQ(emailVan(1001), "nieuw@gouden-leeuw.nl");
    EXPECT_EQ(emailVan(1002), "bakker@smit.nl");
}

// What a send delivered is no longer typed: the next document from the preview fills the
// form as a new form would, without a question, with an empty status list and no copy to
// the last one's Cc name or Bcc, and the form holds nothing typed until the user types
// again. A failed send keeps all that was typed.
TEST_F(MailFormulier, WhatWasSentGivesWayToTheNextDocument)
{
    struct Geval {
        const char* wat;
        bool gelukt; // else the server refuses the connection
        const char* daarna; // the message typed after the send; null: none
        const char* onderwerp; // the subject the next document leaves
        const char* bericht; // and the message
    };
    const Geval gevallen[] = {
        { "sent", true, nullptr, "Toezending factuur", "" },
        { "typed after the send", true, "Nog een regel.", "Toezending factuur", "Nog een regel." },
        { "the send failed", false, nullptr, "Factuur 2024-001", "Zie bijlage." },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The form of the case before goes, its typed text with the user's Ja.
        if (auto* geladen = dynamic_cast<frmSendMail*>(menu::GeladenScherm(schermnaam::SendMail))) {
            if (geladen->NietOpgeslagen())
                p_->BeantwoordBox(ui::vbYes);
            ASSERT_TRUE(menu::ProbeerSchermTeSluiten(geladen));
        }
        frmSendMail* f
            = uitPreview({ "Factuur 2024-001\r\n", "Factuur", { "Café De Gouden Leeuw", 1001, "leeuw@voorbeeld.nl" } });
        ASSERT_NE(f, nullptr);
        f->txtSubject->setText("Factuur 2024-001");
        f->txtMsg->setPlainText("Zie bijlage.");
        f->txtCcName->setText("Boekhouder");
        f->txtBcc->setText("archief@telkaro.nl");
        EXPECT_TRUE(f->NietOpgeslagen());
        if (!g.gelukt)
            f->Client().SMTPPort(mailtest::freePort(false));
        EXPECT_EQ(verstuur(f).has_value(), g.gelukt);
        EXPECT_EQ(p_->Boxen().back().rfind(g.gelukt ? "Send Successful!" : "Your attempt to send mail failed", 0), 0u)
            << p_->Boxen().back();
        f->Client().SMTPPort(sink_->port());
        if (g.daarna)
            f->txtMsg->setPlainText(g.daarna);
        EXPECT_EQ(f->NietOpgeslagen(), !g.gelukt || g.daarna);
        EXPECT_GT(f->lstStatus->count(), 0);

        // The next invoice, to another debtor.
        const size_t boxen = p_->Boxen().size();
        EXPECT_EQ(uitPreview({ "Factuur 2024-002\r\n", "Factuur", { "Bakkerij Smit", 1002, "" } }), f);
        EXPECT_EQ(p_->Boxen().size(), boxen);
        EXPECT_EQ(tekst(f->txtToName), "Bakkerij Smit");
        EXPECT_EQ(tekst(f->txtTo), "");
        EXPECT_EQ(tekst(f->txtSubject), g.onderwerp);
        EXPECT_EQ(f->txtMsg->toPlainText().toStdString(), g.bericht);
        EXPECT_EQ(tekst(f->txtCcName), g.gelukt ? "" : "Boekhouder");
        EXPECT_EQ(tekst(f->txtBcc), g.gelukt ? "" : "archief@telkaro.nl");
        if (g.gelukt) {
            EXPECT_EQ(f->lstStatus->count(), 0);
        }
    }
}

// The preview's close asks about its mail form's typed text, however the preview is closed;
// Nee keeps the preview and its form. The kept form sends the invoice it was opened for,
// though another invoice is printed into the same print file since; Ja closes both.
TEST_F(MailFormulier, AFormKeptOverThePreviewsCloseSendsItsOwnDocument)
{
    const std::string vraag = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?";
    frmSendMail* f
        = uitPreview({ "Factuur 2024-001\r\n", "Factuur", { "Café De Gouden Leeuw", 1001, "leeuw@voorbeeld.nl" } });
    ASSERT_NE(f, nullptr);
    const QPointer<frmPreview> preview = dynamic_cast<frmPreview*>(p_->Scherm("frmPreview"));
    ASSERT_NE(preview, nullptr);
    const std::string eerste = tkrtest::readFile(rtf_);
    ASSERT_NE(eerste.find("Factuur 2024-001"), std::string::npos);
    f->txtMsg->setPlainText("Zie bijlage.");

    const struct {
        const char* hoe;
        std::function<void()> sluit;
    } sluitingen[] = {
        { "Afsluiten", [&] { QTest::mouseClick(preview->CmdClose, Qt::LeftButton); } },
        { "Esc",
            [&] {
                preview->btnWord->setFocus();
                p_->Toets(Qt::Key_Escape);
            } },
        { "a digit for the home screen",
            [&] {
                preview->btnWord->setFocus();
                p_->Toets(Qt::Key_4);
            } },
        { "its window closed", [&] { module1ext::SchermVenster(preview)->close(); } },
    };
    for (const auto& s : sluitingen) {
        SCOPED_TRACE(s.hoe);
        const size_t boxen = p_->Boxen().size();
        p_->BeantwoordBox(ui::vbNo);
        s.sluit();
        tkrtest::Programma::Wacht(20);
        ASSERT_EQ(p_->Boxen().size(), boxen + 1);
        EXPECT_EQ(p_->Boxen().back(), vraag);
        ASSERT_TRUE(preview);
        EXPECT_EQ(p_->Scherm("frmPreview"), preview);
        EXPECT_FALSE(preview->Ontladen());
        ASSERT_EQ(p_->Scherm("frmSendMail"), f);
        EXPECT_TRUE(p_->Vooraan("frmSendMail"));
    }

    // Another invoice printed into the same file while the form stays.
    ASSERT_TRUE(Preview::MaakAfdrukVoorbeeld(
        "menuknop61", { "Factuur 2024-002\r\n", "Factuur", { "Bakkerij Smit", 1002, "" } }));
    tkrtest::Programma::Wacht();
    ASSERT_NE(tkrtest::readFile(rtf_), eerste);
    const auto m = verstuur(f);
    ASSERT_TRUE(m) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
    ASSERT_EQ(m->parts.size(), 2u) << m->output;
    EXPECT_EQ(m->parts[1][2], "Afdruk.rtf");
    EXPECT_EQ(m->partBytes(1), eerste);

    f->txtMsg->setPlainText("Nog een vraag.");
    p_->BeantwoordBox(ui::vbYes);
    QTest::mouseClick(preview->CmdClose, Qt::LeftButton);
    tkrtest::Programma::Wacht(20);
    EXPECT_EQ(p_->Boxen().back(), vraag);
    EXPECT_EQ(p_->Scherm("frmSendMail"), nullptr);
    EXPECT_EQ(p_->Scherm("frmPreview"), nullptr);
}

// A form that cannot keep its own copy of the print it was opened for (the temporary folder
// full or not writable; a file stands in for it here) says so and sends nothing, by a click
// or by Enter on Verstuur, neither the copy it held before nor a later print once the
// folder is usable again; the same for a print file that is not there. Mailen from the
// preview again sends the print shown, and a backup, which needs no copy, goes whatever the
// temporary folder.
TEST_F(MailFormulier, APrintTheFormCouldNotKeepIsNeverSent)
{
    const std::string geenKopie = "De afdruk kan niet worden meegestuurd: er kon geen kopie van worden gemaakt "
                                  "in de tijdelijke map. Er wordt niets verstuurd.";
    const std::string geenAfdruk
        = "De afdruk kan niet worden meegestuurd: er is geen afdruk gemaakt. Er wordt niets verstuurd.";
    const tkrtest::TempDir temp;
    const fs::path vol = temp / "vol";
    tkrtest::writeFile(vol, "");
    const AfdrukRelatie leeuw { "Café De Gouden Leeuw", 1001, "leeuw@voorbeeld.nl" };
    struct Geval {
        const char* wat;
        bool eerder; // the open form holds another invoice of its own
        bool afdruk; // the print file is there
        const std::string& melding;
    };
    const Geval gevallen[] = {
        { "opened by Mailen", false, true, geenKopie },
        { "taken by the open form", true, true, geenKopie },
        { "no print file", false, false, geenAfdruk },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        if (QWidget* geladen = menu::GeladenScherm(schermnaam::SendMail)) {
            p_->BeantwoordBox(ui::vbYes);
            ASSERT_TRUE(menu::ProbeerSchermTeSluiten(geladen));
        }
        if (g.eerder) {
            ASSERT_NE(uitPreview({ "Factuur 2024-000\r\n", "Factuur", leeuw }), nullptr);
        }
        frmSendMail* f = nullptr;
        {
            const TijdelijkeMap geenMap(vol);
            if (g.afdruk) {
                f = uitPreview({ "Factuur 2024-001\r\n", "Factuur", leeuw });
            } else {
                fs::remove(rtf_);
                f = open("menuknop61", "Factuur");
            }
        }
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(p_->Banner(), g.melding);
        EXPECT_EQ(tekst(f->txtAttach), rtf_.string());
        f->txtMsg->setPlainText("Zie bijlage.");
        f->txtPassword->setText("geheim w8woord");
        const int voor = sink_->stored();
        const size_t boxen = p_->Boxen().size();
        const struct {
            const char* hoe;
            std::function<void()> verstuur;
        } pogingen[] = {
            { "a click", [&] { QTest::mouseClick(f->cmdSend, Qt::LeftButton); } },
            { "Enter on the button",
                [&] {
                    f->cmdSend->setFocus();
                    p_->Toets(Qt::Key_Return);
                } },
            { "a click after another print",
                [&] {
                    ASSERT_TRUE(Preview::MaakAfdrukVoorbeeld(
                        "menuknop61", { "Factuur 2024-002\r\n", "Factuur", leeuw }));
                    tkrtest::Programma::Wacht();
                    Hoofdvenster().VerwijderMededeling();
                    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
                } },
        };
        for (const auto& p : pogingen) {
            SCOPED_TRACE(p.hoe);
            p.verstuur();
            tkrtest::Programma::Wacht();
            EXPECT_EQ(sink_->stored(), voor);
            EXPECT_EQ(p_->Boxen().size(), boxen);
            EXPECT_EQ(p_->Banner(), g.melding);
            EXPECT_EQ(p_->Scherm("frmSendMail"), f);
        }

        // Mailen again, the temporary folder usable: the print shown goes.
        ASSERT_TRUE(Preview::MaakAfdrukVoorbeeld("menuknop61", { "Factuur 2024-003\r\n", "Factuur", leeuw }));
        tkrtest::Programma::Wacht();
        const std::string getoond = tkrtest::readFile(rtf_);
        ASSERT_EQ(uitPreview({ "Factuur 2024-003\r\n", "Factuur", leeuw }), f);
        EXPECT_NE(p_->Banner(), g.melding);
        const auto m = verstuur(f);
        ASSERT_TRUE(m) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
        ASSERT_EQ(m->parts.size(), 2u) << m->output;
        EXPECT_EQ(m->partBytes(1), getoond);
    }

    const fs::path archief = p_->AdministratieMap() / "DEMO" / "DEMO_2024_03_05_09_07.zip";
    tkrtest::writeFile(archief, bijlageInhoud("PK\x03\x04"));
    mail::MailContext backup;
    backup.backupBestand = archief.string();
    const TijdelijkeMap geenMap(vol);
    frmSendMail* f = open("menuknop1241", "", backup);
    ASSERT_NE(f, nullptr);
    vulInVoor(f, sink_->port());
    const auto m = verstuur(f);
    ASSERT_TRUE(m) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
    ASSERT_EQ(m->parts.size(), 2u) << m->output;
    EXPECT_EQ(m->partBytes(1), tkrtest::readFile(archief));
}

// At its start the program removes the folders with the mail forms' copies of a print that
// programs which have ended left in the temporary folder, with their lock files. A folder
// whose program still runs stays until that program ends: this one's, one made before the
// folders had a lock, and one held by a program in a process namespace of its own that
// shares the temporary folder (its process number means nothing here). So does everything
// else in the temporary folder, and what a link leads to.
TEST_F(MailFormulier, CopiesLeftByProgramsThatEndedGoAtTheNextStart)
{
    const tkrtest::TempDir temp;
    const TijdelijkeMap tijdelijk(temp.path());
    const QPointer<frmSendMail> f
        = uitPreview({ "Factuur 2024-001\r\n", "Factuur", { "Café De Gouden Leeuw", 1001, "" } });
    ASSERT_NE(f, nullptr);
    std::vector<fs::path> eigen;
    for (const auto& e : fs::directory_iterator(temp.path()))
        if (e.is_directory())
            eigen.push_back(e.path());
    ASSERT_EQ(eigen.size(), 1u);
    EXPECT_TRUE(BestandSlot::IsVast(eigen[0].string() + ".lock")) << "the form holds its folder";

    QProcess ander; // a second program beside this one, from before the folders had a lock
    ander.start("sleep", { "60" });
    ASSERT_TRUE(ander.waitForStarted());
    KopieMapElders elders; // and one from elsewhere
    ASSERT_FALSE(elders.map().empty());
    const std::string anderNummer = std::to_string(ander.processId());
    const std::string dit = std::to_string(::getpid());

    enum Soort { Map, Bestand, Koppeling };
    struct Item {
        std::string naam;
        Soort soort;
        bool blijft; // stays while the other programs run
        bool blijftDaarna; // and after they ended
    };
    const Item items[] = {
        { eigen[0].filename().string(), Map, true, true },
        { eigen[0].filename().string() + ".lock", Bestand, true, true },
        { elders.map().filename().string(), Map, true, false },
        { elders.map().filename().string() + ".lock", Bestand, true, false },
        { "tkr-mail-" + anderNummer + "-" + startVan(ander.processId()) + "-Ab12Cd", Map, true, false },
        { "tkr-mail-99999999-4711-Xy34Zw", Map, false, false }, // a number no process gets
        { "tkr-mail-" + dit + "-1-Xy34Zw", Map, false, false }, // this number, an earlier program
        { "tkr-mail-" + dit + "-1-Lk12Mn", Map, false, false }, // a lock its holder let go
        { "tkr-mail-" + dit + "-1-Lk12Mn.lock", Bestand, false, false },
        { "tkr-mail-99999999-4711-Lo56Qr.lock", Bestand, false, false }, // no folder with it
        { "tkr-mail-99999999-4711-Kp90Rs", Map, true, true }, // a link where its lock would be
        { "tkr-mail-99999999-4711-Kp90Rs.lock", Koppeling, true, true },
        { "tkr-mail-Ab12Cd", Map, true, true },
        { "tkr-mail-99999999-4711-Xy34Zwq", Map, true, true },
        { "tkr-mail-99999999-4711-Qr56St", Bestand, true, true },
        { "tkr-mail-99999999-4711-Uv78Wx", Koppeling, true, true },
        { "tkr-mail-99999999-4711-Uv78Wx.lock", Bestand, false, false },
        { "tkr-mail-99999999-4711-Qr56St.lck", Bestand, true, true },
        { "tkr-bench-omzet-1.sql", Bestand, true, true },
        { "Afdruk.rtf", Bestand, true, true },
    };
    const fs::path buiten = temp / "elders";
    fs::create_directory(buiten);
    tkrtest::writeFile(buiten / "Afdruk.rtf", "bewaard");
    for (const auto& i : items) {
        const fs::path pad = temp / i.naam;
        if (fs::exists(pad))
            continue;
        if (i.soort == Map) {
            fs::create_directory(pad);
            tkrtest::writeFile(pad / "Afdruk.rtf", "factuur");
        }
        else if (i.soort == Bestand)
            tkrtest::writeFile(pad, "factuur");
        else
            fs::create_directory_symlink(buiten, pad);
    }

    mail::RuimVerlatenAfdrukKopieenOp();
    for (const auto& i : items)
        EXPECT_EQ(fs::exists(fs::symlink_status(temp / i.naam)), i.blijft) << i.naam;
    EXPECT_EQ(tkrtest::readFile(elders.map() / "Afdruk.rtf"), "factuur elders");
    ander.kill();
    ASSERT_TRUE(ander.waitForFinished());
    elders.Sterf();
    mail::RuimVerlatenAfdrukKopieenOp();
    for (const auto& i : items)
        EXPECT_EQ(fs::exists(fs::symlink_status(temp / i.naam)), i.blijftDaarna) << i.naam;
    EXPECT_EQ(tkrtest::readFile(buiten / "Afdruk.rtf"), "bewaard");
    EXPECT_EQ(tkrtest::readFile(eigen[0] / "Afdruk.rtf"), tkrtest::readFile(rtf_));

    // The form's folder and its lock go with the form.
    ASSERT_TRUE(menu::ProbeerSchermTeSluiten(f.data()));
    tkrtest::Programma::Wacht();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f, nullptr);
    EXPECT_FALSE(fs::exists(eigen[0]));
    EXPECT_FALSE(fs::exists(eigen[0].string() + ".lock"));
}

// The preview closed while its form sends to a server that never answers: the form cannot
// go yet, so nothing is asked; the preview closes and the form sends on, and stays.
TEST_F(MailFormulier, APreviewClosedWhileItsFormSendsLeavesTheFormSending)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    frmSendMail* f
        = uitPreview({ "Factuur 2024-001\r\n", "Factuur", { "Café De Gouden Leeuw", 1001, "leeuw@voorbeeld.nl" } });
    ASSERT_NE(f, nullptr);
    const QPointer<frmPreview> preview = dynamic_cast<frmPreview*>(p_->Scherm("frmPreview"));
    ASSERT_NE(preview, nullptr);
    vulInVoor(f, stil.port());
    struct {
        bool verstuurt = false;
        size_t boxen = 0;
        bool previewOpen = true;
    } tijdens;
    mailtest::TijdensVerzenden(f, [&] {
        tijdens.verstuurt = f->Verstuurt();
        tijdens.boxen = p_->Boxen().size();
        QTest::mouseClick(preview->CmdClose, Qt::LeftButton);
        tkrtest::Programma::Wacht(20);
        tijdens.boxen = p_->Boxen().size() - tijdens.boxen;
        tijdens.previewOpen = p_->Scherm("frmPreview") != nullptr;
    });
    p_->BeantwoordBox(ui::vbOK); // the time-out
    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
    tkrtest::Programma::Wacht();
    EXPECT_TRUE(tijdens.verstuurt);
    EXPECT_EQ(tijdens.boxen, 0u);
    EXPECT_FALSE(tijdens.previewOpen);
    EXPECT_EQ(p_->Boxen().back().rfind("Your attempt to send mail failed", 0), 0u) << p_->Boxen().back();
    EXPECT_EQ(p_->Scherm("frmSendMail"), f);
    EXPECT_EQ(tekst(f->txtSubject), "Backup van maart");
}

// Mailen on another archive while the form still sends to a server that never answers:
// the form says it takes the new choice once it is done, the busy banner of the program's
// close goes when the send ends, and from then on the form holds, and the next Verstuur
// sends, the archive chosen last, with the typed receiver, subject and text.
TEST_F(MailFormulier, AnArchiveChosenWhileSendingIsTakenWhenTheSendEnds)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    const fs::path map = p_->AdministratieMap() / "DEMO";
    const std::string eerste = (map / "DEMO_2024_03_05_09_07.zip").string();
    const std::string tweede = (map / "DEMO_2024_03_05_09_12.zip").string();
    auto* scherm = restoreMet({ "DEMO_2024_03_05_09_07", "DEMO_2024_03_05_09_12" });
    ASSERT_NE(scherm, nullptr);
    const auto mailen = [&](const std::string& archief) {
        for (size_t i = 0; i < scherm->regels().size(); ++i)
            if (scherm->regels()[i].archief == archief)
                scherm->MSHFlexGrid1->setRow(static_cast<int>(i) + 1);
        QTest::mouseClick(scherm->Command1()[2], Qt::LeftButton);
    };
    mailen(eerste);
    tkrtest::Programma::Wacht();
    auto* f = dynamic_cast<frmSendMail*>(p_->Scherm("frmSendMail"));
    ASSERT_NE(f, nullptr);
    vulInVoor(f, stil.port());

    struct {
        bool verstuurt = false;
        std::string bijlage, banner, bezig;
    } tijdens;
    mailtest::TijdensVerzenden(f, [&] {
        tijdens.verstuurt = f->Verstuurt();
        mailen(tweede);
        tkrtest::Programma::Wacht();
        tijdens.bijlage = tekst(f->txtAttach);
        tijdens.banner = p_->Banner();
        shell::HuidigeOmgeving().venster->close();
        tijdens.bezig = p_->Banner();
    });
    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
    tkrtest::Programma::Wacht();
    EXPECT_TRUE(tijdens.verstuurt);
    EXPECT_EQ(tijdens.bijlage, eerste);
    EXPECT_EQ(tijdens.banner,
        "Het e-mailformulier verstuurt nog een bericht. Als het klaar is, neemt het uw nieuwe keuze over.");
    const std::string bezig = "Dit scherm is nog bezig. Het programma kan pas worden afgesloten als het klaar is.";
    EXPECT_EQ(tijdens.bezig, bezig);
    ASSERT_EQ(p_->Scherm("frmSendMail"), f);
    EXPECT_EQ(p_->Beeindigd(), 0);
    EXPECT_NE(p_->Banner(), bezig);
    EXPECT_NE(p_->Banner(), tijdens.banner);
    EXPECT_EQ(tekst(f->txtAttach), tweede);
    EXPECT_EQ(tekst(f->txtTo), "kantoor@voorbeeld.nl");
    EXPECT_EQ(tekst(f->txtSubject), "Backup van maart");
    EXPECT_EQ(f->txtMsg->toPlainText(), "De backup van maart.");

    f->Client().SMTPPort(sink_->port());
    const auto m = verstuur(f);
    ASSERT_TRUE(m) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
    ASSERT_EQ(m->parts.size(), 2u) << m->output;
    EXPECT_EQ(m->parts[1][2], "DEMO_2024_03_05_09_12.zip");
    EXPECT_EQ(m->partBytes(1), tkrtest::readFile(tweede));
}

// A click on the home screen's background while the form sends to a server that never
// answers: the working screens close, and the form, which cannot close yet, stays in front
// of the home screen rather than behind it.
TEST_F(MailFormulier, AClickOnTheHomeScreenWhileSendingLeavesTheFormInFront)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    auto* scherm = restoreMet({ "DEMO_2024_03_05_09_07" });
    ASSERT_NE(scherm, nullptr);
    scherm->MSHFlexGrid1->setRow(1);
    QTest::mouseClick(scherm->Command1()[2], Qt::LeftButton);
    tkrtest::Programma::Wacht();
    auto* f = dynamic_cast<frmSendMail*>(p_->Scherm("frmSendMail"));
    ASSERT_NE(f, nullptr);
    vulInVoor(f, stil.port());
    QWidget* thuis = p_->Scherm(schermnaam::Boekhouding);
    ASSERT_NE(thuis, nullptr);

    struct {
        bool verstuurt = false;
        bool herstelOpen = true;
        testing::AssertionResult vooraan = testing::AssertionFailure();
    } tijdens;
    mailtest::TijdensVerzenden(f, [&] {
        tijdens.verstuurt = f->Verstuurt();
        QTest::mouseClick(thuis, Qt::LeftButton, {}, QPoint(10, thuis->height() / 2));
        tkrtest::Programma::Wacht();
        tijdens.herstelOpen = p_->Scherm("frmBackupenRestoreNew") != nullptr;
        tijdens.vooraan = p_->Vooraan("frmSendMail");
    });
    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
    tkrtest::Programma::Wacht();
    EXPECT_TRUE(tijdens.verstuurt);
    EXPECT_FALSE(tijdens.herstelOpen);
    EXPECT_TRUE(tijdens.vooraan);
    EXPECT_EQ(p_->Scherm("frmSendMail"), f);
}

// Verstuur pressed by Enter, to a server that never answers. An Enter typed behind the press
// presses nothing: no second send, and "Annuleren" does not empty the boxes. The user who
// clicks in the message meanwhile and types on stays there when the send ends, so the next
// space is a space in the message and not a second press of Verstuur; the user who stayed
// put is still with the form itself, where the next Enter presses nothing either.
TEST_F(MailFormulier, TheEndOfASendLeavesTheFocusWhereTheUserIs)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    const std::string mislukt = "Your attempt to send mail failed";
    for (const bool verderTypen : { true, false }) {
        SCOPED_TRACE(verderTypen ? "typing on in the message" : "staying put");
        frmSendMail* f = open("menuknop61", "Factuur");
        ASSERT_NE(f, nullptr);
        vulInVoor(f, stil.port());
        f->txtMsg->setPlainText("Een");
        f->cmdSend->setFocus();
        tkrtest::Programma::Wacht();
        struct {
            bool verstuurt = false;
            std::string onderwerp;
        } tijdens;
        mailtest::TijdensVerzenden(f, [&] {
            tijdens.verstuurt = f->Verstuurt();
            p_->Toets(Qt::Key_Return);
            tijdens.onderwerp = tekst(f->txtSubject);
            if (verderTypen) {
                QTest::mouseClick(f->txtMsg->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                tkrtest::Programma::Wacht();
                f->txtMsg->moveCursor(QTextCursor::End);
                p_->Typ(" twee");
            }
        });
        const size_t boxen = p_->Boxen().size();
        p_->BeantwoordBox(ui::vbOK); // the time-out
        p_->Toets(Qt::Key_Return);
        tkrtest::Programma::Wacht(20);
        EXPECT_TRUE(tijdens.verstuurt);
        EXPECT_EQ(tijdens.onderwerp, "Backup van maart");
        ASSERT_EQ(p_->Boxen().size(), boxen + 1);
        EXPECT_EQ(p_->Boxen().back().rfind(mislukt, 0), 0u) << p_->Boxen().back();
        EXPECT_FALSE(f->Verstuurt());
        EXPECT_EQ(tekst(f->txtSubject), "Backup van maart");
        if (verderTypen) {
            EXPECT_EQ(p_->Focus(), f->txtMsg);
            p_->Typ(" drie");
            tkrtest::Programma::Wacht(20);
            EXPECT_FALSE(f->Verstuurt());
            EXPECT_EQ(p_->Boxen().size(), boxen + 1) << p_->Boxen().back();
            EXPECT_EQ(f->txtMsg->toPlainText(), "Een twee drie");
        } else {
            EXPECT_EQ(p_->Focus(), f);
            p_->Toets(Qt::Key_Return);
            tkrtest::Programma::Wacht(20);
            EXPECT_FALSE(f->Verstuurt());
            EXPECT_EQ(p_->Boxen().size(), boxen + 1) << p_->Boxen().back();
            EXPECT_EQ(tekst(f->txtSubject), "Backup van maart");
        }
        p_->BeantwoordBox(ui::vbYes);
        ASSERT_TRUE(menu::ProbeerSchermTeSluiten(f));
    }
}

// The form's own Esc: with nothing typed it closes unasked; over a text typed it asks, Nee
// keeps the form with the text and the keys in the message, Ja lets it go. Its Afsluiten
// closes it unasked whatever was typed. An Esc in the priority list that is open closes the
// list alone.
TEST_F(MailFormulier, EscAsksBeforeATypedMailGoes)
{
    const std::string vraag = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?";
    struct Geval {
        const char* wat;
        bool typen;
        int antwoord; // to the question; 0: none asked
        bool afsluiten; // Afsluiten clicked, else Esc in the message
    };
    const Geval gevallen[] = {
        { "Esc, nothing typed", false, 0, false },
        { "Esc over a typed text, Nee", true, ui::vbNo, false },
        { "Esc over a typed text, Ja", true, ui::vbYes, false },
        { "Afsluiten over a typed text", true, 0, true },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        frmSendMail* f = open("menuknop61", "Factuur");
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->NietOpgeslagen());
        QTest::mouseClick(f->txtMsg->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        tkrtest::Programma::Wacht();
        ASSERT_EQ(p_->Focus(), f->txtMsg);
        if (g.typen)
            p_->Typ("Tot morgen.");
        const size_t boxen = p_->Boxen().size();
        if (g.antwoord)
            p_->BeantwoordBox(g.antwoord);
        if (g.afsluiten)
            QTest::mouseClick(f->cmdExit, Qt::LeftButton);
        else
            p_->Toets(Qt::Key_Escape);
        tkrtest::Programma::Wacht(50);
        ASSERT_EQ(p_->Boxen().size(), boxen + (g.antwoord ? 1 : 0));
        if (g.antwoord) {
            EXPECT_EQ(p_->Boxen().back(), vraag);
        }
        if (g.antwoord == ui::vbNo) {
            ASSERT_EQ(p_->Scherm("frmSendMail"), f);
            EXPECT_TRUE(p_->Vooraan("frmSendMail"));
            p_->Typ(" Groet");
            EXPECT_EQ(f->txtMsg->toPlainText().toStdString(), "Tot morgen. Groet");
            p_->BeantwoordBox(ui::vbYes);
            ASSERT_TRUE(menu::ProbeerSchermTeSluiten(f));
        } else {
            EXPECT_EQ(p_->Scherm("frmSendMail"), nullptr);
        }
    }

    frmSendMail* f = open("menuknop61", "Factuur");
    ASSERT_NE(f, nullptr);
    f->txtMsg->setPlainText("Tot morgen.");
    f->cboPriority->setFocus();
    f->cboPriority->showPopup();
    tkrtest::Programma::Wacht(20);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    const size_t boxen = p_->Boxen().size();
    p_->Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht(50);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(p_->Boxen().size(), boxen);
    ASSERT_EQ(p_->Scherm("frmSendMail"), f);
    EXPECT_EQ(f->txtMsg->toPlainText(), "Tot morgen.");
}

// UUEncode takes HTML, receipt and log-in away; MIME gives them back unchecked.
TEST_F(MailFormulier, UUEncodeDisablesTheMimeOptions)
{
    frmSendMail* f = open("menuknop61", "Factuur");
    ASSERT_NE(f, nullptr);
    f->ckHtml->setChecked(true);
    const int laag = f->fraOptions->height();
    EXPECT_TRUE(f->ckLogin->isChecked()); // stored, so the log-in boxes show
    f->optEncodeType[1]->setChecked(true);
    for (QWidget* w : std::vector<QWidget*> { f->ckHtml, f->ckReceipt, f->ckLogin, f->cboPriority })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->ckHtml->isChecked() || f->ckLogin->isChecked());
    EXPECT_LT(f->fraOptions->height(), laag);
    EXPECT_EQ(f->Invoer().encoding, 1);
    EXPECT_FALSE(f->Invoer().html || f->Invoer().login);
    f->optEncodeType[0]->setChecked(true);
    EXPECT_TRUE(f->ckLogin->isEnabled() && f->cboPriority->isEnabled());
    EXPECT_FALSE(f->ckLogin->isChecked());
}

TEST(MailBijlagen, ChosenFilesAreAppendedWithSemicolons)
{
    EXPECT_EQ(
        mail::VoegBijlagenToe("x.rtf", { "/docs/a.pdf", "/docs/b.pdf" }), "x.rtf;/docs/a.pdf;/docs/b.pdf");
    EXPECT_EQ(mail::VoegBijlagenToe("", { "/docs/a.pdf" }), "/docs/a.pdf");
}

// The backup screen shows the form over itself; Esc in a box, or Enter on "Afsluiten",
// closes the form alone and the backup screen is in front again.
TEST_F(MailFormulier, BackupScreenOpensTheFormAndClosingItLeavesTheBackupScreenInFront)
{
    ASSERT_TRUE(p_->KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreBackup"));
    auto* backupScherm = dynamic_cast<onderhoud::frmBackupenRestoreNew*>(p_->Scherm("frmBackupenRestoreNew"));
    ASSERT_NE(backupScherm, nullptr);
    auto* mailen = backupScherm->findChild<QPushButton*>("Command1_2");
    ASSERT_NE(mailen, nullptr);
    mailen->setEnabled(true);
    const struct {
        const char* hoe;
        QWidget* (*focus)(frmSendMail&);
        Qt::Key toets;
    } sluitingen[] = {
        { "Esc in the subject", [](frmSendMail& f) -> QWidget* { return f.txtSubject; }, Qt::Key_Escape },
        { "Enter on Afsluiten", [](frmSendMail& f) -> QWidget* { return f.cmdExit; }, Qt::Key_Return },
    };
    for (const auto& s : sluitingen) {
        SCOPED_TRACE(s.hoe);
        QTest::mouseClick(mailen, Qt::LeftButton);
        tkrtest::Programma::Wacht();
        auto* f = dynamic_cast<frmSendMail*>(p_->Scherm("frmSendMail"));
        ASSERT_NE(f, nullptr);
        // What the backup screen handed: the archive its action made.
        EXPECT_EQ(tekst(f->txtAttach), backupScherm->actie().laatsteArchief().string());
        s.focus(*f)->setFocus();
        p_->Toets(s.toets);
        tkrtest::Programma::Wacht(50);
        EXPECT_EQ(p_->Scherm("frmSendMail"), nullptr);
        EXPECT_TRUE(p_->Vooraan("frmBackupenRestoreNew"));
    }
}

// Service planning: the form addresses the customer on the home screen, copies the firm,
// and confirms the appointment while a service report is being made; the home screen's
// customer-mail button opens it without the confirmation. The text arrives line by line.
TEST(MailFormulierService, HomeScreenCustomerAndTheAppointmentConfirmation)
{
    mailtest::SmtpSink sink("planning", "w8");
    if (sink.port() <= 0)
        GTEST_SKIP() << "no aiosmtpd for /usr/bin/python3";
    tkrtest::Programma p(tkrtest::Programma::Zept());
    con().execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field11, Field15) VALUES "
                  "('10.001', 'Bakkerij Smit', 'Dorpsstraat 1', '1234 AB', 'Ede', 'Jan de Vries', "
                  "'info@smit.nl')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    mailtest::storeMailServer(sink.port(), "planning@velmora.nl");
    p.Toets(Qt::Key_Z);
    tkrtest::Programma::Wacht(20);

    using namespace service;
    con().execute(
        "INSERT INTO OVERIGE (ID, Omschrijving, Waarde) VALUES (1, 'bedrijfsnaam', 'Velmora Service "
        "BV'), (2, 'straat', NULL), (3, 'postcode', NULL), (4, 'telefoon', NULL), (5, 'email-adres 1', "
        "NULL), (6, 'email-adres 2', ' planning@velmora.nl '), (7, 'website', 'www.velmora.nl')");
    // The report being made hands its appointment to the form it opens.
    RapportWaarden rapport;
    rapport.monteur = "Piet Boer";
    rapport.monteurTelefoon = "06-12345678";
    rapport.datum = "05-03-2024";
    rapport.reden = "Servicebeurt";
    rapport.route.SB = "1";
    mail::MailContext afspraak;
    afspraak.afspraak = AfspraakVoor(rapport);
    auto* f = dynamic_cast<frmSendMail*>(menu::ToonScherm(schermnaam::SendMailMet, menu::Opening {}, afspraak));
    tkrtest::Programma::Wacht();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtToName->text(), "Jan de Vries");
    EXPECT_EQ(f->txtTo->text(), "info@smit.nl");
    EXPECT_EQ(f->txtCc->text(), "planning@velmora.nl");
    EXPECT_EQ(f->txtSubject->text(), "Servicebericht van Velmora Service BV ");
    EXPECT_EQ(f->txtAttach->text(), "");
    const std::string bericht = f->txtMsg->toPlainText().toStdString();
    EXPECT_EQ(
        bericht.rfind("Geachte heer / mevrouw Jan de Vries,\n\n\nBetreft: Afspraak bevestiging\n", 0), 0u)
        << bericht;
    EXPECT_NE(bericht.find("\nService Monteur:  Piet Boer   06-12345678\n"), std::string::npos);
    EXPECT_NE(bericht.find("\nde volgende werkzaamheden/leveringen staan d.d. 05-03-2024 gepland:\n"),
        std::string::npos);

    // Sent as it stands: each line of the box is a line of the message.
    p.BeantwoordBox(ui::vbOK);
    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
    ASSERT_EQ(sink.stored(), 1) << (p.Boxen().empty() ? "" : p.Boxen().back());
    EXPECT_EQ(tkrtest::readFile(sink.message(0).string() + ".env"),
        "from planning@velmora.nl\nrcpt info@smit.nl\nrcpt planning@velmora.nl\nlogin -\n");
    const auto m = mailtest::ParseMessage(sink.message(0));
    EXPECT_EQ(m.partText(0), bericht + "\n");
    f->txtTo->setFocus();
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht(20);

    // "Klant Mailen" on the home screen: the same customer, no confirmation.
    QWidget* thuis = p.Scherm("frmServicePlanning");
    ASSERT_NE(thuis, nullptr);
    auto* klantMailen = thuis->findChild<QPushButton*>("Command2_1");
    ASSERT_NE(klantMailen, nullptr);
    QTest::mouseClick(klantMailen, Qt::LeftButton);
    tkrtest::Programma::Wacht();
    f = dynamic_cast<frmSendMail*>(p.Scherm("frmSendMail"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtTo->text(), "info@smit.nl");
    EXPECT_EQ(f->txtMsg->toPlainText(), "");
}

// The report's appointment handed to the form while it holds a text the user typed: the
// form asks before the appointment takes the typed text's place, at once when it is free
// and once the send has ended when it is sending (to a server that never answers). Ja takes
// the appointment whole, receiver included; Nee keeps what was typed. A context that
// brings no text of its own (the customer alone) keeps the typed text without a question.
TEST(MailFormulierService, AnAppointmentOverTypedTextIsTakenWhenTheUserSaysSo)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    tkrtest::Programma p(tkrtest::Programma::Zept());
    con().execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field11, Field15) VALUES "
                  "('10.001', 'Bakkerij Smit', 'Dorpsstraat 1', '1234 AB', 'Ede', 'Jan de Vries', "
                  "'info@smit.nl')");
    con().execute(
        "INSERT INTO OVERIGE (ID, Omschrijving, Waarde) VALUES (1, 'bedrijfsnaam', 'Velmora'), "
        "(2, 'straat', NULL), (3, 'postcode', NULL), (4, 'telefoon', NULL), (5, 'email-adres 1', NULL), "
        "(6, 'email-adres 2', NULL), (7, 'website', NULL)");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    mailtest::storeMailServer(stil.port(), "planning@velmora.nl", 1);
    p.Toets(Qt::Key_Z);
    tkrtest::Programma::Wacht(20);

    service::RapportWaarden rapport;
    rapport.monteur = "Piet Boer";
    rapport.datum = "05-03-2024";
    mail::MailContext afspraak;
    afspraak.afspraak = service::AfspraakVoor(rapport);
    const std::string vraag
        = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch opnieuw openen?";
    const std::string mislukt = "Your attempt to send mail failed";
    const std::string getypt = "Eerste mail, wacht op server.";

    struct Geval {
        const char* wat;
        bool verstuurt; // handed while the form sends
        bool metAfspraak; // the appointment, else the customer alone
        int antwoord; // to the question; 0: none asked
    };
    const Geval gevallen[] = {
        { "free, Ja", false, true, ui::vbYes },
        { "free, Nee", false, true, ui::vbNo },
        { "sending, Ja", true, true, ui::vbYes },
        { "sending, Nee", true, true, ui::vbNo },
        { "free, the customer alone", false, false, 0 },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The form of the case before goes, its typed text with the user's Ja.
        if (auto* geladen = dynamic_cast<frmSendMail*>(menu::GeladenScherm(schermnaam::SendMail))) {
            if (geladen->NietOpgeslagen())
                p.BeantwoordBox(ui::vbYes);
            ASSERT_TRUE(menu::ProbeerSchermTeSluiten(geladen));
        }
        auto* f = dynamic_cast<frmSendMail*>(
            menu::ToonScherm(schermnaam::SendMailMet, menu::Opening {}, mail::MailContext {}));
        tkrtest::Programma::Wacht();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->txtMsg->toPlainText(), "");
        f->txtToName->setText("Jan");
        f->txtMsg->setPlainText(QString::fromStdString(getypt));
        const auto geef = [&] {
            menu::ToonScherm(
                schermnaam::SendMailMet, menu::Opening {}, g.metAfspraak ? afspraak : mail::MailContext {});
            tkrtest::Programma::Wacht();
        };
        const size_t boxen = p.Boxen().size();
        if (g.verstuurt) {
            struct {
                bool verstuurt = false;
                size_t boxen = 0;
                std::string bericht;
            } tijdens;
            mailtest::TijdensVerzenden(f, [&] {
                tijdens.verstuurt = f->Verstuurt();
                geef();
                tijdens.boxen = p.Boxen().size();
                tijdens.bericht = f->txtMsg->toPlainText().toStdString();
            });
            p.BeantwoordBox(ui::vbOK); // the time-out
            p.BeantwoordBox(g.antwoord);
            QTest::mouseClick(f->cmdSend, Qt::LeftButton);
            tkrtest::Programma::Wacht();
            EXPECT_TRUE(tijdens.verstuurt);
            EXPECT_EQ(tijdens.boxen, boxen) << "asked while sending";
            EXPECT_EQ(tijdens.bericht, getypt);
            ASSERT_EQ(p.Boxen().size(), boxen + 2);
            EXPECT_EQ(p.Boxen()[boxen].rfind(mislukt, 0), 0u) << p.Boxen()[boxen];
        } else {
            if (g.antwoord)
                p.BeantwoordBox(g.antwoord);
            geef();
            ASSERT_EQ(p.Boxen().size(), boxen + (g.antwoord ? 1 : 0));
        }
        if (g.antwoord) {
            EXPECT_EQ(p.Boxen().back(), vraag);
        }
        ASSERT_EQ(p.Scherm("frmSendMail"), f);
        EXPECT_FALSE(f->Verstuurt());
        const bool neemt = g.antwoord == ui::vbYes;
        const std::string bericht = f->txtMsg->toPlainText().toStdString();
        if (neemt) {
            EXPECT_EQ(bericht.rfind("Geachte heer / mevrouw Jan de Vries,\n", 0), 0u) << bericht;
        } else {
            EXPECT_EQ(bericht, getypt);
        }
        EXPECT_EQ(f->txtToName->text(), neemt ? "Jan de Vries" : "Jan");
        EXPECT_EQ(f->txtTo->text(), "info@smit.nl");
        EXPECT_EQ(f->txtSubject->text(), "Servicebericht van Velmora ");
    }
}

namespace {

// A key typed on the ZEPT2010 home screen's customer grid.
void opThuisToets(tkrtest::Programma& p, Qt::Key toets)
{
    QWidget* thuis = p.Scherm("frmServicePlanning");
    if (QWidget* grid = thuis ? thuis->findChild<QWidget*>("MSHFlexGrid1") : nullptr)
        QTest::keyClick(grid, toets);
}

// The ZEPT2010 home screen with a customer and its machine shown, every button enabled, and
// the mail form opened by Klant Mailen with a subject and a text typed, to send to `poort`.
struct MailVanuitThuis {
    MailVanuitThuis(tkrtest::Programma& p, int poort)
    {
        con().execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
        con().execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field11, Field15, Field32) "
                      "VALUES ('10.003', 'Bakkerij Smit', 'Dorpsstraat 1', '1234 AB', 'Ede', 'Jan de Vries', "
                      "'info@smit.nl', '1')");
        con().execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field9, Field10, Field12) VALUES "
                      "('001.0000', '10.003', '1', 'SN1', '01-05-2010', '01-06-2010', 'J')");
        Registry::Instance().RegSave("BedrijfsNrZEPT", "10.003");
        mailtest::storeMailServer(poort, "planning@velmora.nl", 1);
        p.Toets(Qt::Key_Z);
        tkrtest::Programma::Wacht(20);
        thuis = p.Scherm("frmServicePlanning");
        for (const char* naam : { "Command2_1", "Command2_2", "Command2_3", "Command2_4", "Command1_2" }) {
            if (!knop(naam) || !knop(naam)->isEnabled()) {
                ADD_FAILURE() << naam << " is not there to press";
                return;
            }
        }
        QTest::mouseClick(knop("Command2_1"), Qt::LeftButton);
        tkrtest::Programma::Wacht();
        f = dynamic_cast<frmSendMail*>(p.Scherm("frmSendMail"));
        if (!f)
            return;
        f->txtSubject->setText("Onderhoud");
        f->txtMsg->setPlainText("Een");
    }

    QPushButton* knop(const char* naam) const { return thuis ? thuis->findChild<QPushButton*>(naam) : nullptr; }

    QPointer<QWidget> thuis;
    frmSendMail* f = nullptr;
};

// A quick click as the window system hands it: the press and the release come together, and
// the release waits its turn behind the press while the mouse button already counts as up.
void snelleKlik(QWidget* knop)
{
    using Venstersysteem = QWindowSystemInterface;
    QWindow* venster = knop->window()->windowHandle();
    const QPoint midden = knop->rect().center();
    const QPointF binnen = knop->mapTo(knop->window(), midden);
    const QPointF scherm = knop->mapToGlobal(midden);
    Venstersysteem::handleMouseEvent<Venstersysteem::AsynchronousDelivery>(
        venster, binnen, scherm, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    Venstersysteem::handleMouseEvent<Venstersysteem::AsynchronousDelivery>(
        venster, binnen, scherm, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace

// While the form sends to a server that never answers, the home screen's doors do what the
// bar's entries do: nothing closes or opens beside the form, and the banner says it is busy.
// Its buttons and its keys, with a customer shown; the bar's Agenda as it was.
TEST(MailFormulierService, TheHomeScreensDoorsSayTheFormIsBusyWhileItSends)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    tkrtest::Programma p(tkrtest::Programma::Zept());
    MailVanuitThuis m(p, stil.port());
    ASSERT_TRUE(m.f);
    frmSendMail* f = m.f;
    const auto knop = [&m](const char* naam) { return m.knop(naam); };

    const std::string bezig = "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.";
    const struct {
        const char* deur;
        std::function<void()> open;
    } deuren[] = {
        { "Service Invoeren", [&] { QTest::mouseClick(knop("Command2_3"), Qt::LeftButton); } },
        { "Agenda Invoeren", [&] { QTest::mouseClick(knop("Command2_4"), Qt::LeftButton); } },
        { "Klant Mailen", [&] { QTest::mouseClick(knop("Command2_1"), Qt::LeftButton); } },
        { "Rapport Opmaken", [&] { QTest::mouseClick(knop("Command2_2"), Qt::LeftButton); } },
        { "Voer In Machine", [&] { QTest::mouseClick(knop("Command1_2"), Qt::LeftButton); } },
        { "the key S", [&] { opThuisToets(p, Qt::Key_S); } },
        { "the key A", [&] { opThuisToets(p, Qt::Key_A); } },
        { "the bar's Agenda", [&] { p.KiesMenu("mnuAgenda"); } },
    };
    std::vector<std::string> gezegd, geopend;
    bool verstuurt = false;
    mailtest::TijdensVerzenden(f, [&] {
        verstuurt = f->Verstuurt();
        for (const auto& d : deuren) {
            Hoofdvenster().VerwijderMededeling();
            d.open();
            tkrtest::Programma::Wacht(50);
            gezegd.push_back(d.deur + (": " + p.Banner()));
            std::string schermen = d.deur;
            for (const char* naam : { "frmServiceIVW", "frmAgendaInvoer", "frmAgendaNew", "frmPreServiceRapport",
                     "frmMachineIVW", "frmStamGegevensNew" })
                if (p.Scherm(naam))
                    schermen += std::string(" ") + naam;
            geopend.push_back(schermen);
            EXPECT_EQ(p.Scherm("frmSendMail"), f);
        }
    });
    p.BeantwoordBox(ui::vbOK); // the time-out
    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
    tkrtest::Programma::Wacht();
    EXPECT_TRUE(verstuurt);
    ASSERT_EQ(gezegd.size(), std::size(deuren));
    for (size_t i = 0; i < gezegd.size(); ++i) {
        EXPECT_EQ(gezegd[i], deuren[i].deur + (": " + bezig));
        EXPECT_EQ(geopend[i], deuren[i].deur);
    }
    EXPECT_EQ(p.Scherm("frmSendMail"), f);
    EXPECT_EQ(f->txtMsg->toPlainText(), "Een");
}

// A quick click on a home-screen button while the form sends, as the window system hands one:
// the press and the release come together, and the release waits its turn behind the press
// while the mouse button already counts as up. The press brings the home screen forward, and
// the busy form goes back in front only once the click is done: the button is pressed, the
// banner says the form is busy and nothing opens.
TEST(MailFormulierService, AQuickClickOnAHomeButtonWhileTheFormSendsSaysItIsBusy)
{
    const std::string bezig = "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.";
    for (const char* naam : { "Command2_1", "Command2_3" }) {
        SCOPED_TRACE(naam);
        mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
        ASSERT_TRUE(stil.listening());
        tkrtest::Programma p(tkrtest::Programma::Zept());
        MailVanuitThuis m(p, stil.port());
        ASSERT_TRUE(m.f);
        frmSendMail* f = m.f;
        // The form beside the home screen's buttons, as on the user's desktop.
        QWidget* formVenster = module1ext::SchermVenster(f);
        QPushButton* laatste = m.knop("Command2_4");
        const QPoint rechts = laatste->mapTo(formVenster->parentWidget(), QPoint(laatste->width() + 20, 0));
        formVenster->move(rechts.x(), formVenster->y());
        struct {
            bool verstuurt = false, geklikt = false, geopend = true, vooraan = false;
            std::string banner;
        } tijdens;
        QObject::connect(m.knop(naam), &QPushButton::clicked, f, [&] { tijdens.geklikt = true; });
        mailtest::TijdensVerzenden(f, [&] {
            tijdens.verstuurt = f->Verstuurt();
            Hoofdvenster().VerwijderMededeling();
            // Handed to the send's own loop, as the window system hands it.
            snelleKlik(m.knop(naam));
            QTimer::singleShot(300, f, [&] {
                // What the click left for the loop done as well, however busy the machine.
                tkrtest::Programma::Wacht(20);
                tijdens.banner = p.Banner();
                tijdens.geopend = p.Scherm("frmServiceIVW") != nullptr;
                tijdens.vooraan = p.Vooraan("frmSendMail");
            });
        });
        p.BeantwoordBox(ui::vbOK); // the time-out
        QTest::mouseClick(f->cmdSend, Qt::LeftButton);
        tkrtest::Programma::Wacht();
        EXPECT_TRUE(tijdens.verstuurt);
        EXPECT_TRUE(tijdens.geklikt);
        EXPECT_EQ(tijdens.banner, bezig);
        EXPECT_FALSE(tijdens.geopend);
        EXPECT_TRUE(tijdens.vooraan);
        EXPECT_EQ(p.Scherm("frmSendMail"), f);
    }
}

namespace {

// A way of closing every screen that the user stops with Nee to the question about the
// text he typed.
struct SluitAlles {
    const char* naam;
    std::function<void(tkrtest::Programma&)> doe;
    int jaVooraf = 0; // questions answered Ja before the one about the typed text
};

// The mail form as the user finds it once Nee kept it: in front, the text typed on where it
// was, and the server box as it was. `open` opens the form; the typing starts in a click on
// the message box.
void typtDoorNaNee(tkrtest::Programma& p, const std::function<frmSendMail*()>& open, const SluitAlles& s)
{
    SCOPED_TRACE(s.naam);
    frmSendMail* f = open();
    ASSERT_NE(f, nullptr);
    const QString server = f->txtServer->text();
    QTest::mouseClick(f->txtMsg->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    tkrtest::Programma::Wacht();
    p.Typ("Eerste regel");
    // The question's box holds the focus while it is asked.
    p.BoxNeemtFocus();
    for (int i = 0; i < s.jaVooraf; ++i)
        p.BeantwoordBox(ui::vbYes);
    p.BeantwoordBox(ui::vbNo);
    s.doe(p);
    tkrtest::Programma::Wacht(20);
    ASSERT_EQ(p.Scherm("frmSendMail"), f);
    EXPECT_EQ(p.Boxen().back(), "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?");
    EXPECT_TRUE(f->window()->isVisible());
    p.Typ(" en verder");
    EXPECT_EQ(f->txtMsg->toPlainText().toStdString(), "Eerste regel en verder");
    EXPECT_EQ(f->txtServer->text(), server);
    EXPECT_TRUE(p.Vooraan("frmSendMail"));
}

void opThuis(tkrtest::Programma& p, const char* thuis, Qt::Key toets)
{
    p.Scherm(thuis)->setFocus();
    tkrtest::Programma::Wacht();
    QTest::keyClick(QApplication::focusWidget(), toets);
}

} // namespace

// Whatever closes every screen, a Nee to the question about the typed text keeps the mail
// form with the keys where they were: the typing goes on in the message, not in the first
// box of the form. In ZEPT2010 from the mail book, in TKR2010 from a preview.
TEST(MailFormulierNaNee, TheTypingGoesOnWhereItWas)
{
    const SluitAlles zept[] = {
        { "the window's close", [](tkrtest::Programma& p) { p.Scherm("frmSendMail")->window()->close(); } },
        { "Afsluiten", [](tkrtest::Programma& p) { p.KiesMenu("mnuAfsluiten"); } },
        { "F4", [](tkrtest::Programma& p) { opThuis(p, "frmServicePlanning", Qt::Key_F4); }, 1 },
        { "a menu entry", [](tkrtest::Programma& p) { p.KiesMenu("mnuAgenda"); } },
        { "a key of the home screen", [](tkrtest::Programma& p) { opThuis(p, "frmServicePlanning", Qt::Key_M); } },
    };
    for (const SluitAlles& s : zept) {
        tkrtest::Programma p(tkrtest::Programma::Zept());
        typtDoorNaNee(p, [&p]() -> frmSendMail* {
            if (!p.KiesMenu("mnuMailBoek") || !p.Scherm("frmMailBoekNew"))
                return nullptr;
            tkrtest::Programma::Wacht();
            QTest::mouseClick(p.Scherm("frmMailBoekNew")->findChild<QPushButton*>("Command1_2"), Qt::LeftButton);
            tkrtest::Programma::Wacht();
            return dynamic_cast<frmSendMail*>(p.Scherm("frmSendMail"));
        }, s);
    }
    const SluitAlles tkr[] = {
        { "the window's close", [](tkrtest::Programma& p) { p.Scherm("frmSendMail")->window()->close(); } },
        { "Kies Administratie", [](tkrtest::Programma& p) { p.KiesMenu("mnuInstellingenKiesAdministratie"); } },
        { "a menu entry", [](tkrtest::Programma& p) { p.KiesMenu("mnuDagBoeken"); } },
        { "a key of the home screen", [](tkrtest::Programma& p) { opThuis(p, "frmBoekhouding", Qt::Key_B); } },
    };
    for (const SluitAlles& s : tkr) {
        tkrtest::Programma p;
        typtDoorNaNee(p, [&p]() -> frmSendMail* {
            if (!Preview::MaakAfdrukVoorbeeld("menuknop44", AfdrukDocument { "Balans 2024\r\n", "Balans" }))
                return nullptr;
            tkrtest::Programma::Wacht();
            auto* preview = dynamic_cast<frmPreview*>(p.Scherm("frmPreview"));
            if (!preview)
                return nullptr;
            QTest::mouseClick(preview->cmdMailen, Qt::LeftButton);
            tkrtest::Programma::Wacht();
            return dynamic_cast<frmSendMail*>(p.Scherm("frmSendMail"));
        }, s);
    }
}
