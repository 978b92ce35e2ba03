#include "service/machines/screens/frmMachineIVW.h"

#include "common/routines/Module1ext.h"
#include "common/schermnamen/Service.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "service/home/ServicePlanning.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/home/Weergave.h"
#include "service/machines/MachineKaart.h"
#include "service/machines/MachineOpslag.h"
#include "service/machines/screens/MachineControleLijst.h"
#include "service/records/ServiceGedeeld.h"
#include "service/records/Stamgegevens.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "common/state/Bewerking.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

#include <exception>
#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr int kMachineKaartBreedte = 5055;
constexpr int kMachineKaartFrameHoogte = 5475;
constexpr const char* kKiesMachine = "Kies hier een machine";

constexpr const char* kMachineKaartKoppen[20] = { "Soort Machine", "Merk Machine", "Type Machine",
    "Serienummer", "Locatie", "Leverancier", "Verkoper", "Aankoopbedrag", "Datum aankoop", "Datum levering",
    "Service/Garantie", "Garantie Tot", "Type Water", "Z.A.D.A.systeem", "Hardheid in (Dh)",
    "Hardheid uit (Dh)", "Spoel/vultijd", "Aantal spoelingen", "Laatste Bezoek", "Planweek Machine" };
constexpr int kMachineKaartLengte[20]
    = { 20, 20, 20, 16, 16, 16, 16, 10, 10, 10, 1, 10, 4, 1, 2, 2, 4, 4, 10, 21 };

// The frame, the twenty rows, the masked box, the type list and the two buttons.
const std::vector<ui::Besturing>& MachineKaartBesturingen()
{
    static const std::vector<ui::Besturing> besturingen = [] {
        std::vector<ui::Besturing> b;
        b.push_back({ Soort::Eigen, "Frame1", -1, 0, 0, kMachineKaartBreedte, kMachineKaartFrameHoogte });
        for (int i = 0; i < 20; ++i) {
            b.push_back({ Soort::Label, "Label1", i, 0, 120 + 240 * i, 2655, 255, kMachineKaartKoppen[i] });
            b.push_back({ Soort::Tekstvak, "Text1", i, 2640, 120 + 240 * i, 2175, 225 });
        }
        b.push_back({ Soort::Eigen, "MaskEdBox1", 0, 2640, 2040, 2175, 225, "", false });
        b.push_back({ Soort::Keuzelijst, "Combo1", -1, 2640, 520, 2175, 315, "", false });
        b.push_back({ Soort::Knop, "Command1", 0, 120, 5040, 2535, 375, "Machine" });
        b.push_back({ Soort::Knop, "Command1", 1, 2640, 5040, 2175, 375, "Afsluiten" });
        return b;
    }();
    return besturingen;
}

std::string bevestigTekst()
{
    return "Druk nogmaals op de knop " + BewerkModus + " om het " + BewerkModus + " te bevestigen.";
}

bool isGetal(const std::string& s)
{
    std::string t = data::Trim(s);
    for (char& c : t)
        if (c == ',')
            c = '.';
    if (t.empty())
        return false;
    try {
        size_t n = 0;
        std::stod(t, &n);
        return n == t.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Rows reached by Enter, Up and Down (-1: the key moves nothing). Rows 11 and 18 cannot
// take the focus and are stepped over.
int rijNaEnter(int rij)
{
    if ((rij >= 3 && rij <= 6) || (rij >= 12 && rij <= 16))
        return rij + 1;
    return rij == 10 ? 12 : rij == 17 ? 19 : -1;
}

int rijNaOmhoog(int rij)
{
    if (rij < 4)
        return -1;
    return rij == 12 ? 10 : rij == 19 ? 17 : rij - 1;
}

int rijNaOmlaag(int rij)
{
    if (rij > 17)
        return -1;
    return rij == 10 ? 12 : rij == 17 ? 19 : rij + 1;
}

ui::SchermOntwerp machineKaartOntwerp()
{
    return { schermnaam::MachineKaart, "Machine", kMachineKaartBreedte, kMachineKaartFrameHoogte + 375,
        MachineKaartBesturingen(), /*zonderVensterknoppen=*/true };
}

} // namespace

frmMachineIVW::frmMachineIVW(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b
        = ui::BouwScherm(this, machineKaartOntwerp(), [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              if (std::string(r.naam) == "Frame1") {
                  auto* frame = new QWidget(ouder);
                  frame->setAutoFillBackground(true);
                  QPalette kleur = frame->palette();
                  kleur.setColor(QPalette::Window, kleur.color(QPalette::Button));
                  frame->setPalette(kleur);
                  return frame;
              }
              return new ui::MaskEdit(ouder);
          });
    b("Frame1")->lower();
    for (int i = 0; i < 20; ++i) {
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
        Label1[static_cast<size_t>(i)]->setAutoFillBackground(true);
        QLineEdit* t = b.Neem<QLineEdit>("Text1", i);
        t->setFrame(false);
        t->installEventFilter(this);
        Text1[static_cast<size_t>(i)] = t;
    }
    Text1[11]->setEnabled(false);
    Text1[18]->setEnabled(false);
    MaskEdBox1 = b.Neem<ui::MaskEdit>("MaskEdBox1", 0);
    MaskEdBox1->setFrame(false);
    MaskEdBox1->installEventFilter(this);
    Combo1 = b.Neem<QComboBox>("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    QObject::connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // A choice in the open list acts as Enter.
        if (Combo1->isVisible())
            NeemType(ui::S(Combo1->currentText()));
    });
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    Command1 = { knoppen[0], knoppen[1] };
}

void frmMachineIVW::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
    Form_Activate();
}

void frmMachineIVW::Form_Load()
{
    Combo1->hide();
    ServiceThuisOmgeving* thuis = ServiceThuis();
    for (int i = 0; i < 20; ++i)
        Text1[static_cast<size_t>(i)]->setText(thuis ? ui::Q(thuis->MachineWaarde(i)) : QString());
    MaskEdBox1->hide();
    Text1MaxLength();
    if (lijsten::HuidigeBewerking() == lijsten::Bewerking::Invoeren) {
        HuidigeSessie().MachineNummer() = HuidigeSessie().Klant().AantalMachines();
        for (QLineEdit* t : Text1)
            t->clear();
    } else if (lijsten::HuidigeBewerking() == lijsten::Bewerking::Verwijderen) {
        for (QLineEdit* t : Text1)
            t->setEnabled(false);
    }
    for (int i : { 8, 9 })
        Text1[static_cast<size_t>(i)]->setText(
            ui::Q(module1ext::FormatteerDatumTijd(ui::S(Text1[static_cast<size_t>(i)]->text()))));
    Text1[19]->setText(ui::Q(module1ext::FormatteerKorteDatumTijd(ui::S(Text1[19]->text()))));
    Command1[0]->setText(ui::Q("Machine " + BewerkModus));
    setWindowTitle(ui::Q("Machine " + BewerkModus));
    if (QWidget* venster = module1ext::SchermVenster(this))
        venster->setWindowTitle(windowTitle());
    VulMachineSoorten();
}

void frmMachineIVW::Form_Activate()
{
    if (lijsten::HuidigeBewerking() == lijsten::Bewerking::Invoeren) {
        Command1[0]->setEnabled(false);
        FocusRij(2);
    } else if (lijsten::HuidigeBewerking() == lijsten::Bewerking::Wijzigen) {
        FocusRij(3);
    } else {
        Command1[1]->setFocus();
    }
}

void frmMachineIVW::Text1MaxLength()
{
    for (int i = 0; i < 20; ++i) {
        QLineEdit* t = Text1[static_cast<size_t>(i)];
        const QString tekst = t->text();
        t->setMaxLength(kMachineKaartLengte[i]);
        t->setText(tekst.left(std::max(kMachineKaartLengte[i], static_cast<int>(tekst.size()))));
    }
}

void frmMachineIVW::VulMachineSoorten()
{
    Articles artikelen;
    std::string leeg;
    RecordRef rs = artikelen.GetArticles(leeg);
    if (!rs.IsOpen())
        return;
    for (db::Recordset& r = *rs; !r.eof(); r.moveNext())
        Combo1->addItem(ui::Q(data::Trim(r["ArticleType"].toText())));
}

void frmMachineIVW::FocusRij(int rij)
{
    if (rij == 2) {
        OpenTypeKeuze(true);
        return;
    }
    QLineEdit* t = Text1[static_cast<size_t>(rij)];
    if (!t->isEnabled()) {
        Command1[1]->setFocus();
        return;
    }
    t->setFocus();
    Text1_GotFocus(rij);
}

void frmMachineIVW::Text1_GotFocus(int rij)
{
    for (int i = 0; i < 20; ++i) {
        QPalette kleur = Label1[static_cast<size_t>(i)]->palette();
        kleur.setColor(QPalette::WindowText, i == rij ? QColor(0, 128, 0) : QColor(Qt::black));
        Label1[static_cast<size_t>(i)]->setPalette(kleur);
    }
    HuidigeRij = rij;
    if (rij == 12 && data::Hoofdletters(data::Trim(ui::S(Text1[10]->text()))) == "J") {
        const std::string levering = data::Trim(ui::S(Text1[9]->text()));
        // Ten years from delivery by the calendar: 29-02 ends on 28-02.
        const GarantieUitkomst g = BepaalGarantie(levering, levering, "J", data::VandaagIso());
        if (!g.garantieTot.empty())
            Text1[11]->setText(ui::Q(g.garantieTot));
    }
    if (rij == 8 || rij == 9 || rij == 19) {
        QLineEdit* t = Text1[static_cast<size_t>(rij)];
        MaskEdBox1->zetMasker(rij == 19 ? "##-## ##-##" : "##-##-####");
        MaskEdBox1->setGeometry(t->geometry());
        MaskEdBox1->zetWaarde(ui::S(t->text()));
        MaskEdBox1->show();
        MaskEdBox1->raise();
        MaskEdBox1->setCursorPosition(0);
        MaskEdBox1->setFocus();
    } else {
        MaskEdBox1->hide();
    }
}

bool frmMachineIVW::Text1_KeyDown(int rij, int toets)
{
    if (toets == vk::F1) {
        Help();
        return true;
    }
    if (toets == vk::Enter) {
        if (rij == 7) {
            const std::string bedrag = ui::S(Text1[7]->text());
            if (!data::Trim(bedrag).empty() && !isGetal(bedrag)) {
                ui::MsgBox("Het ingevoerde bedrag in veld 7 is onjuist.");
                return true;
            }
            FocusRij(8);
            return true;
        }
        if (rij == 2) {
            NeemType(ui::S(Combo1->currentText()));
            return true;
        }
        if (const int naar = rijNaEnter(rij); naar >= 0)
            FocusRij(naar);
        return true;
    }
    if (toets == vk::Up) {
        if (rij == 3)
            OpenTypeKeuze(false);
        else if (const int naar = rijNaOmhoog(rij); naar >= 0)
            FocusRij(naar);
        return true;
    }
    if (toets == vk::Down) {
        if (rij == 2)
            OpenTypeKeuze(false);
        else if (const int naar = rijNaOmlaag(rij); naar >= 0)
            FocusRij(naar);
        return true;
    }
    return false;
}

void frmMachineIVW::Text1_KeyUp(int rij, int toets)
{
    if (rij == 17)
        Command1[0]->setEnabled(true);
    if (rij == 2 && toets != vk::Enter) {
        // Typing in the type row looks up the types equal to it.
        Combo1->clear();
        std::string type = data::Trim(ui::S(Text1[2]->text()));
        Articles artikelen;
        RecordRef rs = artikelen.GetArticles(type);
        if (rs.IsOpen())
            for (db::Recordset& r = *rs; !r.eof(); r.moveNext())
                Combo1->addItem(ui::Q(data::Trim(r["ArticleType"].toText())));
        Combo1->setEditText(Combo1->count() ? Combo1->itemText(0) : QString());
        Combo1->show();
        Combo1->raise();
        Combo1->setFocus();
    }
}

void frmMachineIVW::OpenTypeKeuze(bool leeg)
{
    HuidigeRij = 2;
    MaskEdBox1->hide();
    Combo1->setEnabled(true);
    Combo1->setGeometry(Text1[2]->x(), Text1[2]->y(), Text1[2]->width(), Combo1->height());
    Combo1->show();
    Combo1->raise();
    if (Combo1->count() <= 1)
        VulMachineSoorten();
    if (leeg)
        Combo1->setEditText(Combo1->count() ? Combo1->itemText(0) : QString());
    else
        Combo1->setEditText(Text1[2]->text());
    Combo1->setFocus();
    Combo1->lineEdit()->selectAll();
}

void frmMachineIVW::NeemType(const std::string& gekozen)
{
    if (gekozen == kKiesMachine) {
        Hoofdvenster().Mededeling("Kies hier een machine.", Groen, Zwart, 0);
        return;
    }
    Command1[0]->setEnabled(true);
    std::string type = data::Trim(gekozen);
    Articles artikelen;
    try {
        artikelen.GetArticles(type);
    } catch (const std::exception&) {
        return;
    }
    Combo1->hide();
    Text1[0]->setText(ui::Q(HuidigeSessie().Artikel().ArticleOmschrijving));
    Text1[1]->setText(ui::Q(HuidigeSessie().Artikel().ArticleMerk));
    Text1[2]->setText(ui::Q(HuidigeSessie().Artikel().ArticleType));
    for (int i : { 1, 2, 3 })
        Text1[static_cast<size_t>(i)]->setEnabled(true);
    FocusRij(3);
}

bool frmMachineIVW::Combo1_KeyDown(int toets)
{
    if (toets == vk::Escape) {
        Combo1->hide();
        Command1[1]->setFocus();
        return true;
    }
    if (toets == vk::F1) {
        Help();
        return true;
    }
    if (toets == vk::Down && !Combo1->view()->isVisible()) {
        Combo1->showPopup();
        return true;
    }
    if (toets == vk::Enter && !Combo1->view()->isVisible()) {
        NeemType(ui::S(Combo1->currentText()));
        return true;
    }
    return false;
}

bool frmMachineIVW::MaskEdBox1_KeyDown(int toets)
{
    const int rij = HuidigeRij;
    QLineEdit* t = Text1[static_cast<size_t>(rij)];
    if (toets == vk::F1) {
        Help();
        return true;
    }
    if (toets == vk::Enter) {
        t->setText(MaskEdBox1->text());
        MaskEdBox1->hide();
        FocusRij(rij == 8 ? 9 : rij == 9 ? 10 : 19);
        return true;
    }
    if (toets == vk::Up || toets == vk::Down) {
        t->setText(MaskEdBox1->text());
        const int naar = toets == vk::Up ? (rij == 19 ? 17 : rij - 1) : (rij < 19 ? rij + 1 : -1);
        if (naar >= 0) {
            MaskEdBox1->hide();
            FocusRij(naar);
        }
        return true;
    }
    return toets == vk::Escape;
}

void frmMachineIVW::MaskEdBox1_KeyUp(int toets)
{
    toets = vk::ZonderNumeriekBlok(toets);
    const bool cijfer = toets >= '0' && toets <= '9';
    if (!(cijfer || (toets >= 'A' && toets <= 'Z') || toets == vk::Backspace))
        return;
    const std::string tekst = MaskEdBox1->text().toStdString();
    const int caret = MaskEdBox1->cursorPosition();
    auto getal = [&](size_t vanaf) -> int {
        if (tekst.size() < vanaf + 2 || !std::isdigit(static_cast<unsigned char>(tekst[vanaf]))
            || !std::isdigit(static_cast<unsigned char>(tekst[vanaf + 1])))
            return -1;
        return (tekst[vanaf] - '0') * 10 + (tekst[vanaf + 1] - '0');
    };
    if (HuidigeRij == 19) {
        if (caret == 3 && getal(0) > 52) {
            MaskEdBox1->zetWaarde("");
            MaskEdBox1->setCursorPosition(0);
        }
    } else if (caret == 3 && getal(0) > 31) {
        MaskEdBox1->zetWaarde("");
        MaskEdBox1->setCursorPosition(0);
    } else if (caret == 6 && getal(3) > 12) {
        MaskEdBox1->zetWaarde(tekst.substr(0, 3));
        MaskEdBox1->setCursorPosition(3);
    }
    Text1[static_cast<size_t>(HuidigeRij)]->setText(MaskEdBox1->text());
}

void frmMachineIVW::Command1_KeyDown(int index, int toets)
{
    if (toets == vk::F1) {
        Help();
        return;
    }
    if (toets == vk::Escape || (index == 1 && toets == vk::Enter)) {
        Sluit();
        return;
    }
    if (index != 0 || toets != vk::Enter)
        return;
    if (Combo1->currentText() == kKiesMachine && Combo1->isVisible()) {
        Command1[0]->setEnabled(false);
        Combo1->setFocus();
        Hoofdvenster().VerwijderMededeling();
        return;
    }
    const std::string bevestig = bevestigTekst();
    if (Hoofdvenster().PanelText(3) != bevestig) {
        // Deleting asks for no plan-week check: a wrong week must not keep a machine.
        if (lijsten::HuidigeBewerking() != lijsten::Bewerking::Verwijderen
            && !PlanWeekJuist(ui::S(Text1[19]->text()))) {
            ui::MsgBox("U heeft de planweek niet juist ingevoerd.");
            return;
        }
        Hoofdvenster().Mededeling(bevestig, Groen, Zwart, 0);
        Command1[0]->setFocus();
        return;
    }
    VoerUit();
}

void frmMachineIVW::VoerUit()
{
    Hoofdvenster().Mededeling("De machine wordt nu ingevoerd. Even geduld aub...", Groen, Zwart, 0);
    MachineRijen rijen;
    for (int i = 0; i < 20; ++i)
        rijen[static_cast<size_t>(i)] = ui::S(Text1[static_cast<size_t>(i)]->text());
    const lijsten::Bewerking modus = lijsten::HuidigeBewerking();
    try {
        if (modus == lijsten::Bewerking::Wijzigen)
            Hoofdvenster().Mededeling("De machine wordt nu gewijzigd. Even geduld aub...", Groen, Zwart, 0);
        VoerMachineKaartUit(modus, rijen);
        if (modus == lijsten::Bewerking::Wijzigen)
            Text1[2]->setText(ui::Q(rijen[2]));
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(std::string("De machine is niet opgeslagen: ") + e.what(), Rood, Wit, 1);
        return;
    }
    Command1[1]->setFocus();
    Sluit();
}

void frmMachineIVW::Help()
{
    shell::ToonSchermHelp(this, BewerkModus);
}

void frmMachineIVW::Sluit()
{
    QMetaObject::invokeMethod(
        this, [this] { menu::OntlaadScherm(this); }, Qt::QueuedConnection);
}

void frmMachineIVW::closeEvent(QCloseEvent* event)
{
    if (!gesloten_) {
        gesloten_ = true;
        BewerkModus.clear();
        Hoofdvenster().VerwijderMededeling();
    }
    QWidget::closeEvent(event);
}

bool frmMachineIVW::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::FocusIn) {
        for (int i = 0; i < 20; ++i)
            if (object == Text1[static_cast<size_t>(i)] && HuidigeRij != i
                && !(i == 2 && Combo1->isVisible()))
                QMetaObject::invokeMethod(
                    this,
                    [this, i] {
                        if (HuidigeRij != i)
                            Text1_GotFocus(i);
                    },
                    Qt::QueuedConnection);
        return QWidget::eventFilter(object, event);
    }
    if (type == QEvent::MouseButtonRelease && object == Text1[2] && Text1[2]->isEnabled()) {
        OpenTypeKeuze(true);
        return QWidget::eventFilter(object, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(object, event);
    const auto* toets = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*toets);
    const bool neer = type == QEvent::KeyPress;
    if (object == MaskEdBox1)
        return neer ? MaskEdBox1_KeyDown(code) : (MaskEdBox1_KeyUp(code), false);
    if (object == Combo1 || object == Combo1->lineEdit())
        return neer && Combo1_KeyDown(code);
    for (int i = 0; i < 20; ++i)
        if (object == Text1[static_cast<size_t>(i)]) {
            if (!neer) {
                Text1_KeyUp(i, vk::ZonderNumeriekBlok(code));
                return false;
            }
            if (code == vk::Escape) {
                Command1[1]->setFocus();
                return true;
            }
            if (i == 7 && !toets->text().isEmpty() && code != vk::Backspace && code != vk::Enter) {
                const QChar c = toets->text().front();
                if (!c.isDigit() && c != ',' && c != '.')
                    return true;
            }
            return Text1_KeyDown(i, code);
        }
    for (int i = 0; i < 2; ++i)
        if (object == Command1[static_cast<size_t>(i)] && neer
            && (code == vk::Enter || code == vk::Escape || code == vk::F1)) {
            Command1_KeyDown(i, code);
            return true;
        }
    return QWidget::eventFilter(object, event);
}

void RegistreerMachineSchermen()
{
    menu::RegistreerScherm("frmMachineIVW", [] { return new frmMachineIVW; });
    menu::RegistreerScherm(
        "frmControlePlanweekNew", [] { return new MachineControleLijst(MachineControle::Planweek); });
    menu::RegistreerScherm(
        "frmControleMachineNrs1New", [] { return new MachineControleLijst(MachineControle::Nummers1); });
    menu::RegistreerScherm(
        "frmControleMachineNaamNew", [] { return new MachineControleLijst(MachineControle::Naam); });
    menu::RegistreerScherm(
        "frmControleMachineNrs2New", [] { return new MachineControleLijst(MachineControle::Nummers2); });
}

} // namespace tkr::service
