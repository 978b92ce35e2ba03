#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/Rekeningafdrukken.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/MainWindowPort.h"
#include "data/AdminKenmerken.h"
#include "data/RecordFrame.h"
#include "data/mutatieboeken.h"
#include "grid/GridStatus.h"
#include "grid/clsFlexgridTest.h"
#include "output/preview/AfdrukBestanden.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/checks/Boekjaar.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <climits>
#include <string_view>

namespace tkr::grootboek {

namespace {

using ui::Soort;

constexpr lijsten::Kolom kGrootboekKolommen[8] = { { "Reken", 670, 5, 7 }, { "Omschrijving", 3250, 30, 1 },
    { "Soort", 750, 1, 1 }, { "Groep", 800, 2, 7 }, { "Totaal", 1500, 12, 7 }, { "Vorig jaar", 1500, 12, 7 },
    { "Rel", 600, 1, 1 }, { "ID", 1, 0, 1 } };

// The account settings: previous-year figure, VAT account and sign.
constexpr lijsten::Kolom kInstellingKolommen[8] = { { "Reken", 670, 5, 7 }, { "Omschrijving", 3250, 30, 1 },
    { "Totaal", 1525, 12, 7 }, { "Vorig jaar", 1525, 12, 7 }, { "BTWRek", 1250, 4, 7 }, { "+/-", 840, 1, 1 },
    { "Rel", 3, 1, 1 }, { "ID", 1, 0, 1 } };

// The grid and the button row; the role places the buttons under the grid.
constexpr int kRasterHoogte = 2195;
constexpr int kKnopLinks[4] = { 3720, 5160, 6600, 8040 };
constexpr int kKnopBreedte[4] = { 1455, 1455, 1455, 1335 };

constexpr ui::Besturing kGrootboekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9375, kRasterHoogte },
    { Soort::Knop, "Command1", 0, 3720, kRasterHoogte, 1455, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 5160, kRasterHoogte, 1455, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 6600, kRasterHoogte, 1455, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 8040, kRasterHoogte, 1335, 255, "&Wijzigen" },
    { Soort::Label, "Label3", -1, 0, kRasterHoogte, 3600, 255, "<F3>=Zoek naar" },
    { Soort::Tekstvak, "Text3", -1, 1700, kRasterHoogte, 1800, 285, "", false },
};

constexpr ui::SchermOntwerp kGrootboekOntwerp { "frmGrootboekenNew", "Grootboekrekeningen", 9530,
    kRasterHoogte + 360, kGrootboekBesturingen, true };

const char* const kOnvolledig = "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";

char decimaalTeken()
{
    return DecimaalTeken.empty() ? ',' : DecimaalTeken[0];
}

std::string bedragTekst(Money m)
{
    return m.toDisplay(decimaalTeken());
}

void fout(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

Bedrijf leesBedrijf()
{
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    return { AdministratieKenmerken.BEDRIJF, AdministratieKenmerken.ADRES, AdministratieKenmerken.POSTCODE,
        AdministratieKenmerken.WOONPLAATS };
}

std::string nuTijd()
{
    return QTime::currentTime().toString("HH:mm:ss").toStdString();
}

} // namespace

frmGrootboekenNew::frmGrootboekenNew(QWidget* parent)
    : LijstScherm(kGrootboekOntwerp, 4, parent)
{
    label3_ = findChild<QLabel*>("Label3");
    label3_->setFrameShape(QFrame::Box);
    text3_ = findChild<QLineEdit*>("Text3");
    text3_->installEventFilter(this);
    menuknop_ = HuidigeMenuknop;
    PasSchermAanMenuknop();
}

frmGrootboekenNew::~frmGrootboekenNew()
{
    // A picker has given the booking screen its state back.
    if (!isKiezer())
        BewerkModus.clear();
}

void frmGrootboekenNew::PasSchermAanMenuknop()
{
    int knopTop = kRasterHoogte;
    bool zoekvak = true;
    for (int i = 0; i < 4; ++i) {
        Knop(i)->setVisible(true);
        Knop(i)->setEnabled(true);
    }
    static const char* const captions[4] = { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" };
    for (int i = 0; i < 4; ++i)
        Knop(i)->setText(captions[i]);
    int links[4] = { kKnopLinks[0], kKnopLinks[1], kKnopLinks[2], kKnopLinks[3] };
    if (isOverzicht()) {
        // Only "Afsluiten", at the place of the last button; the screen is centred.
        knopTop = kRasterHoogte + 100;
        HuidigDagboek[1].clear();
        AlleenOmzetRekeningen = 0;
        for (int i = 1; i < 4; ++i)
            Knop(i)->setVisible(false);
        links[0] = kKnopLinks[3];
    } else if (isInstellingen()) {
        knopTop = kRasterHoogte + 100;
        Knop(1)->setText("&VorigJaar");
        Knop(2)->setText("&BTWReken");
        Knop(3)->setText("&PlusofMin");
        zoekvak = false;
    } else if (menuknop_ == "menuknop18" || menuknop_ == "menuknop19") {
        for (int i = 0; i < 4; ++i)
            Knop(i)->setVisible(false);
        zoekvak = false;
    } else if (menuknop_ == "menuknop105") {
        // "Afsluiten" takes the place of "Invoeren", which stays in sight but disabled.
        Knop(2)->setText("&Excel");
        Knop(3)->setText("&Word");
        Knop(1)->setEnabled(false);
        std::swap(links[0], links[1]);
    } else if (menuknop_ == "menuknop71") {
        AlleenOmzetRekeningen = 0;
    } else if (menuknop_ == "menuknop1") {
        KolomIndex = 0;
    }
    for (int i = 0; i < 4; ++i)
        Knop(i)->setGeometry(ui::Twips(links[i], knopTop, kKnopBreedte[i == 0 && isOverzicht() ? 3 : i], 255));
    label3_->setGeometry(ui::Twips(0, knopTop, 3600, 255));
    label3_->setText("<F3>=Zoek naar");
    label3_->setVisible(zoekvak);
    text3_->setGeometry(ui::Twips(1700, knopTop, 1800, 285));
    text3_->hide();
    const char* titel = menuknop_ == "menuknop31" ? "MutatieOverzicht op Regelnummer-Volgorde"
        : menuknop_ == "menuknop32"               ? "MutatieOverzicht op Datum-Volgorde"
        : menuknop_ == "menuknop1"                ? ""
                                                  : "Grootboekrekeningen";
    setWindowTitle(titel);
    ui::ZetOntwerpGrootte(this, 9530, knopTop + 360);
}

void frmGrootboekenNew::Laad()
{
    geladen_ = true;
    sluitpogingen_ = 0;
    gekozen_ = false;
    if (isKiezer()) {
        // The booking screen's state comes back when the list closes.
        onderliggend_ = lijsten::SchermStaat::Bewaar();
        bewaardeRekening_ = GeregistreerdDoel() ? GeregistreerdDoel()->Rekening() : std::string();
        GeefFocusTerugBijSluiten();
        // Against the booking screen, once the main window has placed the list.
        QTimer::singleShot(0, this, [this] { PlaatsBijBoeking(this); });
    }
    module1ext::InitialiseerScherm(this, isInstellingen() ? 4 : 2, -1, 0, isInstellingen() ? "Wijzigen" : "",
        menuknop_ == "menuknop105" ? 0 : -1, "", isInstellingen() ? 3 : 0, (isKiezer() || isOverzicht()) ? -1 : 0,
        0);
    TrekVerwijderingIn();
    KolomIndex = 0;
    // The totals of the booking year; when they cannot be computed (its red banner), the
    // list shows the totals as stored.
    if (menuknop_ == "menuknop71")
        boekhouding::BerekenPeriodeCijfers();
    try {
        VerwijderOnvolledigeRekeningen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
    }
    RichtRasterIn(isInstellingen() ? std::span<const lijsten::Kolom>(kInstellingKolommen)
                                   : std::span<const lijsten::Kolom>(kGrootboekKolommen));
    try {
        VulRekeningen(LeesRekeningen(db::DatabaseConnectie(), AlleenOmzetRekeningen == -1));
    } catch (const db::DbError&) {
        lijsten::Groen("De grootboekrekeningen konden niet worden gelezen.");
    }
    if (isInstellingen()) {
        ZoekenAan = 0;
        const int kolom = RapportSoort == "BTWRekeningen" ? 4 : RapportSoort == "PlusofMin" ? 5 : 3;
        MSHFlexGrid1->setCol(kolom);
        KolomIndex = kolom;
    }
    GridFocus();
}

void frmGrootboekenNew::VulRekeningen(const std::vector<Rekening>& rekeningen)
{
    std::vector<std::vector<std::string>> rijen;
    int n = 0;
    for (const Rekening& r : rekeningen) {
        if (isInstellingen())
            rijen.push_back({ std::to_string(r.reken), r.naam, bedragTekst(r.bedrag), bedragTekst(r.bedragv),
                r.btwReken != 0 ? std::to_string(r.btwReken) : "", r.plusofMin, r.subadmin, std::to_string(++n) });
        else
            rijen.push_back({ std::to_string(r.reken), r.naam, r.soort, std::to_string(r.groep),
                bedragTekst(r.bedrag), bedragTekst(r.bedragv), r.subadmin, std::to_string(++n) });
    }
    VulRijen(rijen);
}

void frmGrootboekenNew::Activeer(int toets, int64_t zoekRekening)
{
    if (!clsmshflexgrid)
        return;
    BewerkModus.clear();
    CelBewerken = 0;
    if (zoekRekening != 0 && AlleenOmzetRekeningen == 0) {
        ZoekTekst = std::to_string(zoekRekening);
        MSHFlexGrid1->setCol(0);
        clsmshflexgrid->MSHZoekFunctie(0, 0);
    } else if (toets != 0 && toets != vk::Enter) {
        // As if the character were typed in the list: it seeks on the name.
        ZoekTekst.clear();
        MSHFlexGrid1->setCol(0);
        int k = toets >= 'a' && toets <= 'z' ? toets - 32 : toets;
        clsmshflexgrid->Tb_KeyDown(k, 0);
    }
    GridFocus();
}

void frmGrootboekenNew::showEvent(QShowEvent* event)
{
    const bool eerder = geladen_;
    LijstScherm::showEvent(event);
    if (!eerder)
        return;
    static const char* const rollen[]
        = { "menuknop1", "menuknop31", "menuknop32", "menuknop71", "menuknop105", "menuknop123" };
    const bool andereRol = HuidigeMenuknop != menuknop_
        && std::find(std::begin(rollen), std::end(rollen), HuidigeMenuknop) != std::end(rollen);
    if (andereRol) {
        // A screen kept out of sight is opened for another role: it starts afresh.
        menuknop_ = HuidigeMenuknop;
        PasSchermAanMenuknop();
        ui::ZetVasteGrootte(this);
        if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
            venster->adjustSize();
        Laad();
        return;
    }
    if (isOverzicht()) {
        // Back from the overview or the relation list: on the account it came from.
        MSHFlexGrid1->setCol(0);
        KolomIndex = 0;
        if (terugkeerRegel_ > 0 && terugkeerRegel_ < MSHFlexGrid1->Rows()) {
            MSHFlexGrid1->setRow(terugkeerRegel_);
            MSHFlexGrid1->setTopRow(terugkeerRegel_);
        }
        terugkeerRegel_ = 0;
        GridFocus();
    }
}

std::optional<std::string> frmGrootboekenNew::RekeningSoort(long long reken)
{
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (Cel(r, 0) == std::to_string(reken))
            return Cel(r, isInstellingen() ? 0 : 2);
    return std::nullopt;
}

void frmGrootboekenNew::MSHFlexGrid1_GotFocus()
{
    const int c = Kol();
    GridStatus& g = Gedeeld();
    if (menuknop_ == "menuknop71" || isKiezer()) {
        g.CelWaardeGoed = c >= 4 ? -1 : 0;
        g.CelWijzigbaar = (c == 4 || c == 5) ? 0 : -1;
        g.CelMetOpmaak = (c == 4 || c == 5) ? -1 : 0;
        KeuzeKolom = (c == 2 || c == 3 || c == 6) ? c : -1;
    } else if (isInstellingen()) {
        BewerkModus = "Wijzigen";
        CelBewerken = -1;
        g.CelWijzigbaar = (c >= 3 && c <= 5) ? -1 : 0;
        g.CelMetOpmaak = -1;
        KeuzeKolom = (c == 4 || c == 5) ? c : -1;
        if (g.RegelKopie.size() <= static_cast<size_t>(c))
            g.RegelKopie.resize(static_cast<size_t>(c) + 1);
        g.RegelKopie[static_cast<size_t>(c)] = Cel(Rij(), c);
    } else if (isOverzicht()) {
        g.CelWijzigbaar = 0;
        RegelVanuitOverzicht = -1;
    }
    // The drop-downs open while the account may change: no booking lines on it, or a
    // line being typed or changed.
    if (const auto reken = data::LeesGeheel(data::Trim(Cel(Rij(), 0)))) {
        bool vrij = BewerkModus == "Invoeren" || BewerkModus == "Wijzigen";
        if (!vrij) {
            try {
                vrij = db::DatabaseConnectie().query("SELECT 1 FROM TABELB WHERE REKEN=? LIMIT 1", { *reken }).empty();
            } catch (const db::DbError&) {
            }
        }
        g.WijzigenToegestaan = vrij ? -1 : 0;
    }
    if (AlleenOmzetRekeningen == 0)
        KolomIndex = c;
    if (BewerkModus == "Invoeren" || BewerkModus == "Wijzigen")
        CelBewerken = -1;
}

void frmGrootboekenNew::VulCombo1(QComboBox& combo)
{
    const int c = Kol();
    combo.clear();
    if (isInstellingen()) {
        if (c == 4) {
            try {
                for (const std::string& s : BTWRekeningKeuzes(db::DatabaseConnectie()))
                    combo.addItem(QString::fromStdString(s));
            } catch (const db::DbError&) {
            }
        } else if (c == 5) {
            combo.addItems({ "+", "-" });
        }
        return;
    }
    if (c == 2) {
        for (const std::string& s : SoortKeuzes())
            combo.addItem(QString::fromStdString(s));
    } else if (c == 3) {
        try {
            for (const std::string& s : GroepKeuzes(db::DatabaseConnectie(), Cel(Rij(), 2)))
                combo.addItem(QString::fromStdString(s));
        } catch (const db::DbError&) {
        }
    } else if (c == 6) {
        for (const char* s : { "C", "D", "S" })
            combo.addItem(s);
    }
    if (c == 2 || c == 3)
        combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

void frmGrootboekenNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    if (Kol() != 3 || isInstellingen())
        return;
    if (keyCode == vk::Insert) {
        // The groups of the line's kind, to pick one from or to add one to.
        lijsten::WisBanner();
        menu::ToonScherm("frmGrootboekGroepenNew");
        Gedeeld().Herkomst.clear();
    } else if (keyCode == vk::F1 && menuknop_ == "menuknop71") {
        shell::ToonHelp("VUDAZOZ.chm", "Grootboeken.htm");
    }
}

void frmGrootboekenNew::NeemGroepOver(int64_t groep)
{
    const int rij = Rij();
    if (rij < 1)
        return;
    ZetCel(rij, 3, std::to_string(groep));
    if (QComboBox* keuze = clsmshflexgrid ? clsmshflexgrid->DropDown() : nullptr)
        keuze->hide();
    MSHFlexGrid1->setCol(3);
    KolomIndex = 3;
    GridFocus();
}

std::string frmGrootboekenNew::HelpOnderwerp() const
{
    static const std::pair<const char*, const char*> paginas[]
        = { { "menuknop1", "Grootboeken.htm" }, { "menuknop31", "MutatieOverzichtopRegelNr.htm" },
              { "menuknop32", "MutatieOverzichtopDatum.htm" }, { "menuknop71", "Grootboeken.htm" },
              { "menuknop123", "Grootboekrekeningeninstellingen.htm" } };
    for (const auto& [code, pagina] : paginas)
        if (menuknop_ == code)
            return pagina;
    return {};
}

bool frmGrootboekenNew::VoorToets(int toets)
{
    // Esc on the first line of the settings closes them as "Afsluiten" does.
    if (isInstellingen() && toets == vk::Escape && Rij() == 1) {
        Command1_KeyDown(0, vk::Enter);
        return true;
    }
    return false;
}

void frmGrootboekenNew::Form_KeyPress(int& teken)
{
    if (teken == vk::Tab || teken == vk::Escape || teken == vk::Enter)
        teken = 0;
    // While browsing, digits and capitals are keys, not text.
    const bool bewerken = BewerkModus == "Invoeren" || BewerkModus == "Wijzigen";
    if (!bewerken && ((teken >= '0' && teken <= '9') || (teken >= 'A' && teken <= 'Z')))
        teken = 0;
}

void frmGrootboekenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    const int rij = Rij();
    // In the number column only the letters of the buttons and the drop-downs go on.
    if (Kol() == 0 && keyCode >= 'B' && keyCode <= 'Z'
        && std::string_view("DEITVW").find(static_cast<char>(keyCode)) == std::string_view::npos)
        keyCode = 0;
    if (Kol() == 0 && (keyCode == 'W' || keyCode == 'I'))
        lijsten::WisBanner();
    if (keyCode >= 96 && keyCode <= 105)
        keyCode -= 48;
    if (keyCode == vk::Escape) {
        if (data::Trim(Cel(rij, MSHFlexGrid1->Cols() - 1)).empty() && BewerkModus == "Wijzigen") {
            ZetCel(rij, 0, "");
            return;
        }
        KolomIndex = 1;
        if (isInstellingen())
            Command1_KeyDown(0, vk::Enter);
        else
            Unload();
        return;
    }
    if (keyCode != vk::Enter || rij < 1)
        return;
    if (!isInstellingen()) {
        // A drop-down leaves its whole entry in the cell: keep the letter, the number.
        for (int c : { 2, 3 }) {
            const std::string t = data::Trim(Cel(rij, c));
            const size_t spatie = t.find(' ');
            if (spatie != std::string::npos)
                ZetCel(rij, c, t.substr(0, spatie));
        }
    }
    // A stored account: its number and name are the current account.
    const std::string reken = data::Trim(Cel(rij, 0));
    if (BewerkModus != "Invoeren" && data::LeesGeheel(reken)) {
        RekeningNaam = data::Trim(Cel(rij, 1));
        if (isKiezer() && reken == "1999") {
            int16_t goed = -1;
            const module1ext::Rekening1999Invoer in { "frmGrootboekenNew", HuidigDagboek[1], reken,
                { reken }, bewaardeRekening_ };
            if (module1ext::ControleerRekening1999(in, goed) != 0) {
                KolomIndex = 0;
                MSHFlexGrid1->setCol(0);
                clsmshflexgrid->fg_EnterCell();
                return;
            }
        }
        cpMutatieZoekReken = *data::LeesGeheel(reken);
        ZetCel(rij, 0, reken);
        terugkeerRegel_ = rij;
    }
    if (isKiezer() && Kol() < 7 && BewerkModus.empty()) {
        KiesVoorBoeking();
        return;
    }
    const int c = Kol();
    if (BewerkModus == "Wijzigen" && c == 0 && !isInstellingen()) {
        // The totals are not typed: a change keeps them as they were.
        const GridStatus& g = Gedeeld();
        for (int k : { 4, 5 })
            if (g.RegelKopie.size() > static_cast<size_t>(k) && !g.RegelKopie[static_cast<size_t>(k)].empty())
                ZetCel(rij, k, g.RegelKopie[static_cast<size_t>(k)]);
    }
    if (BewerkModus == "Invoeren" && c == 0) {
        const auto nummer = LeesRekenNummer(Cel(rij, 0));
        if (!nummer) {
            lijsten::Groen("Het rekeningnummer moet een getal van 1 tot en met " + std::to_string(kHoogsteRekening)
                + " zijn.");
            ZetCel(rij, 0, "");
            Gedeeld().CelWaardeGoed = 0;
            return;
        }
        try {
            if (RekeningBestaat(db::DatabaseConnectie(), *nummer)) {
                lijsten::Groen("De grootboekrekening " + std::to_string(*nummer) + " bestaat al.");
                ZetCel(rij, 0, "");
                Gedeeld().CelWaardeGoed = 0;
                return;
            }
        } catch (const db::DbError&) {
        }
        lijsten::WisBanner();
    }
    if (isOverzicht()) {
        KiesVoorOverzicht();
        return;
    }
    if (isInstellingen()) {
        if (c >= 3 && c <= 5)
            BewaarInstelling(c);
        return;
    }
    if (c == 4 || c == 5) {
        if (!Money::parse(Cel(rij, c)))
            ZetCel(rij, c, bedragTekst(Money()));
        // The totals are not typed; the relation kind after them is.
        if (c == 5) {
            Gedeeld().CelWijzigbaar = -1;
            Gedeeld().CelMetOpmaak = 0;
        }
    }
    if (c == MSHFlexGrid1->Cols() - 2 && !BewerkModus.empty())
        BewaarRegel();
}

void frmGrootboekenNew::KiesVoorBoeking()
{
    const int rij = Rij();
    const auto reken = data::LeesGeheel(data::Trim(Cel(rij, 0)));
    if (!reken || !data::LeesGeheel(data::Trim(Cel(rij, MSHFlexGrid1->Cols() - 1))))
        return;
    BoekingsRegelDoel* doel = GeregistreerdDoel();
    try {
        if (IsTegenRekeningVanDagboek(db::DatabaseConnectie(), HuidigDagboek[1], *reken)) {
            // Its counter-lines are booked by themselves: the line gets its account back
            // and the list stays for another choice.
            lijsten::Groen("Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.", 1);
            if (AlleenOmzetRekeningen == 0 && doel)
                doel->HerstelRekening(bewaardeRekening_);
            MSHFlexGrid1->setCol(0);
            KolomIndex = 0;
            BewerkModus.clear();
            GridFocus();
            return;
        }
    } catch (const db::DbError&) {
        fout("De grootboekrekening kon niet worden gekozen.");
        return;
    }
    HuidigeRelatieSoort = data::Trim(Cel(rij, 6));
    // The booking screen takes the account with its own state.
    const lijsten::SchermStaat eigen = lijsten::SchermStaat::Bewaar();
    if (onderliggend_)
        onderliggend_->Herstel();
    if (doel && !doel->NeemRekeningOver(std::to_string(*reken), data::Trim(Cel(rij, 1)))) {
        eigen.Herstel();
        GridFocus();
        return;
    }
    gekozen_ = true;
    LijstScherm::Sluit();
}

void frmGrootboekenNew::KiesVoorOverzicht()
{
    if (Kol() == 1) {
        MSHFlexGrid1->setCol(0);
        KolomIndex = 0;
    }
    const auto reken = data::LeesGeheel(data::Trim(Cel(Rij(), 0)));
    if (Kol() != 0 || !reken)
        return;
    HuidigRelatieNummer = 0;
    try {
        HuidigeRelatieSoort = SubadminVan(db::DatabaseConnectie(), *reken);
    } catch (const db::DbError&) {
        HuidigeRelatieSoort.clear();
    }
    const std::string& s = HuidigeRelatieSoort;
    const char* scherm = s == "D" ? "frmDebiteurenNew"
        : s == "C"                ? "frmCrediteurenNew"
        : s == "S"                ? "frmSubAdministratiesNew"
                                  : "frmMutatieOverZichtNew";
    if (!menu::SchermBestaat(scherm))
        return;
    // The list stays loaded out of sight; the relation list or the overview shows it again.
    module1ext::SchermVenster(this)->hide();
    menu::ToonScherm(scherm);
}

void frmGrootboekenNew::BewaarInstelling(int kolom)
{
    const int rij = Rij();
    const auto reken = data::LeesGeheel(data::Trim(Cel(rij, 0)));
    if (!reken)
        return;
    const std::string t = data::Trim(Cel(rij, kolom));
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (kolom == 3) {
            const auto bedrag = Money::parse(t);
            if (!bedrag)
                return;
            BewaarVorigJaar(c, *reken, *bedrag);
            ZetCelEnVak(rij, kolom, bedragTekst(*bedrag));
        } else if (kolom == 4) {
            const auto btw = data::LeesGeheel(t.empty() ? "0" : t);
            if (!btw || *btw < 0) {
                ZetCel(rij, kolom, Gedeeld().OudeTekst(kolom));
                return;
            }
            BewaarBTWReken(c, *reken, *btw);
            ZetCelEnVak(rij, kolom, *btw != 0 ? std::to_string(*btw) : "");
        } else {
            const std::string teken = t.substr(0, 1);
            if (!teken.empty() && teken != "+" && teken != "-") {
                ZetCel(rij, kolom, Gedeeld().OudeTekst(kolom));
                return;
            }
            BewaarPlusofMin(c, *reken, teken);
            ZetCel(rij, kolom, teken);
        }
        CelBewerken = -1;
    } catch (const db::DbError&) {
        fout("De instelling van de grootboekrekening kon niet worden bewaard.");
    }
}

void frmGrootboekenNew::BewaarRegel()
{
    const int rij = Rij();
    RegelTekst regel { Cel(rij, 0), Cel(rij, 1), Cel(rij, 2), Cel(rij, 3), Cel(rij, 4), Cel(rij, 5), Cel(rij, 6) };
    for (std::string* t : { &regel.totaal, &regel.vorigJaar })
        if (t->empty())
            *t = "0";
    try {
        db::Connection& c = db::DatabaseConnectie();
        const Controle controle = ControleerRegel(c, regel);
        if (!controle.rekening) {
            lijsten::Groen(controle.melding);
            if (controle.melding.rfind("Er kan maar een", 0) == 0)
                ZetCel(rij, 6, Gedeeld().OudeTekst(6));
            Gedeeld().CelWaardeGoed = 0;
            return;
        }
        BewaarRekening(c, *controle.rekening);
        const Rekening& r = *controle.rekening;
        ZetCel(rij, 0, std::to_string(r.reken));
        ZetCel(rij, 2, r.soort);
        ZetCel(rij, 4, bedragTekst(r.bedrag));
        ZetCel(rij, 5, bedragTekst(r.bedragv));
        ZetCel(rij, 6, r.subadmin);
        ZetCel(rij, MSHFlexGrid1->Cols() - 1, std::to_string(MSHFlexGrid1->Rows() - 1));
        if (BewerkModus == "Wijzigen" || BewerkModus == "Invoeren")
            lijsten::Groen(
                "De grootboekrekening " + std::to_string(r.reken) + " " + r.naam + " is aangemaakt/aangepast.");
    } catch (const db::DbError&) {
        fout("De grootboekrekening kon niet worden bewaard.");
    }
}

void frmGrootboekenNew::Verwijder()
{
    BewerkModus = "Verwijderen";
    const int rij = Rij();
    const std::string n = data::Trim(Cel(rij, 0));
    if (n.empty()) {
        VerwijderRij(rij);
        GridFocus();
        return;
    }
    const auto reken = data::LeesGeheel(n);
    if (!reken)
        return;
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (VerwijderTweeStaps(n, WaaromNietVerwijderen(c, *reken),
                "De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
                [&] { VerwijderRekening(c, *reken); })
            == Verwijdering::Geweigerd)
            BewerkModus.clear();
    } catch (const db::DbError&) {
        fout("De grootboekrekening kon niet worden verwijderd.");
    }
    MSHFlexGrid1->setCol(0);
}

void frmGrootboekenNew::ZetStartKolom(int kolom, const char* soort)
{
    BewerkModus = "Wijzigen";
    RapportSoort = soort;
    EersteKolom = kolom;
    Gedeeld().CelMetOpmaak = -1;
    MSHFlexGrid1->setCol(kolom);
    KolomIndex = kolom;
    GridFocus();
}

void frmGrootboekenNew::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index != 2)
        TrekVerwijderingIn();
    switch (index) {
    case 0:
        if (!isInstellingen() || sluitpogingen_ > 0)
            BewerkModus.clear();
        Sluit();
        break;
    case 1:
        if (isInstellingen()) {
            ZetStartKolom(3, "CijfersVorigJaar");
        } else if (menuknop_ != "menuknop105" && !isOverzicht()) {
            BewerkModus = "Invoeren";
            CelBewerken = -1;
            ZoekenAan = 0;
            GridFocus();
            int k = vk::Insert;
            clsmshflexgrid->Tb_KeyDown(k, 0);
        }
        break;
    case 2:
        if (menuknop_ == "menuknop105")
            MaakMutatieOverzichtCsv();
        else if (isInstellingen())
            ZetStartKolom(4, "BTWRekeningen");
        else if (!isOverzicht())
            Verwijder();
        break;
    case 3:
        if (menuknop_ == "menuknop105") {
            MaakMutatieOverzichtTekst();
        } else if (isInstellingen()) {
            ZetStartKolom(5, "PlusofMin");
        } else if (menuknop_ == "menuknop71" || isKiezer()) {
            BewerkModus = "Wijzigen";
            Knop(3)->setEnabled(false);
            if (Knop(3)->text() == "&Wijzigen") {
                CelBewerken = -1;
                ZoekenAan = 0;
                GridFocus();
            } else {
                DrukRekeningSchemaAf();
            }
        }
        break;
    default:
        break;
    }
}

void frmGrootboekenNew::Sluit()
{
    if (isInstellingen() && ++sluitpogingen_ == 1) {
        // The settings survive their first close: the previous-year column must sum to 0.
        try {
            if (const auto melding = ControleVorigJaar(db::DatabaseConnectie(), decimaalTeken()))
                lijsten::Groen(*melding, 1);
            else
                lijsten::WisBanner();
        } catch (const db::DbError&) {
        }
        RapportSoort.clear();
        TrekVerwijderingIn();
        GridFocus();
        return;
    }
    if (isInstellingen())
        lijsten::WisBanner();
    LijstScherm::Sluit();
}

void frmGrootboekenNew::closeEvent(QCloseEvent* event)
{
    RapportSoort.clear();
    TrekVerwijderingIn();
    if (onderliggend_) {
        // The booking screen goes on with its own state.
        if (!gekozen_) {
            onderliggend_->Herstel();
            lijsten::WisBanner();
            if (BoekingsRegelDoel* doel = GeregistreerdDoel())
                doel->KeuzeGesloten(1);
        }
        onderliggend_.reset();
    }
    LijstScherm::closeEvent(event);
}

void frmGrootboekenNew::ZoekNaar(const std::string& tekst)
{
    Gedeeld().Herkomst = "ZoekenNaar";
    try {
        VulRekeningen(ZoekRekeningen(db::DatabaseConnectie(), tekst));
    } catch (const db::DbError&) {
        VulRekeningen({});
    }
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(0);
    KolomIndex = 0;
    if (clsmshflexgrid)
        clsmshflexgrid->fg_EnterCell();
}

bool frmGrootboekenNew::eventFilter(QObject* object, QEvent* event)
{
    if (object == text3_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease) {
            if (code != vk::Enter && code != vk::Escape)
                ZoekNaar(text3_->text().toStdString());
            return false;
        }
        if ((code == vk::Enter && !text3_->text().isEmpty()) || code == vk::Escape) {
            if (code == vk::Escape) {
                text3_->hide();
                label3_->setText("<F3>=Zoek naar");
            }
            // Back in the grid on the number of the account found.
            MSHFlexGrid1->setCol(0);
            KolomIndex = 0;
            GridFocus();
            return true;
        }
        return false;
    }
    if (LijstScherm::eventFilter(object, event))
        return true;
    if (object == MSHFlexGrid1 && event->type() == QEvent::KeyPress) {
        // A letter pressed on the grid itself is first the screen's key; one that the
        // screen clears never reaches the grid.
        auto* toets = static_cast<QKeyEvent*>(event);
        int code = vk::keyCode(*toets);
        if (code >= 'A' && code <= 'Z') {
            MSHFlexGrid1_KeyDown(code, vk::shiftState(*toets));
            return code == 0;
        }
    }
    return false;
}

std::vector<std::vector<std::string>> frmGrootboekenNew::Rijen(int kolommen) const
{
    std::vector<std::vector<std::string>> rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        std::vector<std::string> rij;
        for (int k = 0; k < kolommen; ++k)
            rij.push_back(MSHFlexGrid1->TextMatrix(r, k));
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

void frmGrootboekenNew::DrukRekeningSchemaAf()
{
    BewerkModus = "Afdrukken";
    Bedrijf bedrijf;
    try {
        bedrijf = leesBedrijf();
    } catch (const db::DbError&) {
    }
    const std::string tekst = GrootboekenTekst(Rijen(7), bedrijf, data::VandaagTekst(), nuTijd());
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::SchrijfAfdrukRtf(tekst, 5))
        return;
    lijsten::WisBanner();
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    if (OpenAfdrukRtf())
        OpenAfdrukRtf()();
    MSHFlexGrid1->setCol(0);
    GridFocus();
}

namespace {

// The listed accounts, their number and name as the grid shows them.
std::vector<LijstRekening> lijstRekeningen(const std::vector<std::vector<std::string>>& rijen)
{
    std::vector<LijstRekening> uit;
    for (const auto& r : rijen)
        uit.push_back({ r[0], data::Trim(r[1]) });
    return uit;
}

std::vector<MutatieRegel> leesMutaties()
{
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    mutatieboeken m;
    m.Vooruit = true; // the print reads each line once
    RecordRef r = m.GetAlleMutatieBoeken("0", "0");
    return r.IsOpen() ? LeesMutatieRegels(*r) : std::vector<MutatieRegel>();
}

const char* const kNietsTePrinten
    = "Er wordt niets geprint, omdat de rekeningnummers niet voorkomen in het mutatiebestand.";
const char* const kNuGeprint = "De rekeningnrs 0 tot en met 0 worden nu geprint. Even geduld alstublieft.";

// The progress bar of long runs (the home screen's) over status panel 3 while the
// accounts are walked: shown at 0, advanced after every account, and hidden again when
// the walk is over. It stays a child of the status bar.
class VoortgangsBalk {
public:
    explicit VoortgangsBalk(int64_t maximum)
    {
        balk_ = Hoofdvenster().Voortgangsbalk();
        if (!balk_)
            return;
        balk_->setMaximum(static_cast<int>(std::min<int64_t>(maximum, INT_MAX)));
        Hoofdvenster().ZetVoortgangOpPanel3(*balk_);
        balk_->setValue(0);
        balk_->show();
        Hoofdvenster().DoEvents();
    }
    ~VoortgangsBalk()
    {
        if (balk_)
            balk_->hide();
    }
    VoortgangsBalk(const VoortgangsBalk&) = delete;
    VoortgangsBalk& operator=(const VoortgangsBalk&) = delete;

    // What the walk calls after every account.
    Voortgang Stap()
    {
        return [this](int64_t aantal) {
            if (!balk_)
                return;
            if (balk_->maximum() > aantal)
                balk_->setValue(static_cast<int>(aantal));
            Hoofdvenster().DoEvents();
        };
    }

private:
    QPointer<QProgressBar> balk_;
};

} // namespace

void frmGrootboekenNew::MaakMutatieOverzichtTekst()
{
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    if (data::Trim(Knop(3)->text().toStdString()) != "&Word") {
        lijsten::Groen("Sluit eerst het nog openstaande word-bestand af.");
        return;
    }
    BewerkModus = "Afdrukken";
    std::vector<MutatieRegel> regels;
    MutatieKop kop;
    try {
        regels = leesMutaties();
        if (regels.empty()) {
            lijsten::Groen(kNietsTePrinten);
            return;
        }
        db::Connection& c = db::DatabaseConnectie();
        kop.bedrijf = leesBedrijf();
        kop.mutaties = c.scalar("SELECT COUNT(REGEL) FROM TABELB").toInt();
        kop.rekeningen = c.scalar("SELECT COUNT(REKEN) FROM TABELR").toInt();
    } catch (const db::DbError&) {
        fout("De boekingen konden niet worden gelezen.");
        return;
    }
    kop.databaseNaam = HuidigeDatabaseNaam;
    kop.datum = data::VandaagTekst();
    kop.tijd = nuTijd();
    lijsten::Groen(kNuGeprint);
    std::string tekst;
    {
        VoortgangsBalk balk(VoortgangsMaximum(regels));
        tekst = MutatieOverzichtTekst(lijstRekeningen(Rijen(2)), regels, kop, decimaalTeken(), balk.Stap());
    }
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::SchrijfAfdrukRtf(tekst, 5))
        return;
    lijsten::WisBanner();
    Knop(3)->setEnabled(true);
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    if (OpenAfdrukRtf())
        OpenAfdrukRtf()();
    MSHFlexGrid1->setCol(0);
    GridFocus();
}

void frmGrootboekenNew::MaakMutatieOverzichtCsv()
{
    if (data::Trim(Knop(2)->text().toStdString()) != "&Excel") {
        lijsten::Groen("Sluit eerst het nog openstaande excel-bestand af.");
        return;
    }
    clsmshflexgrid->SelecteerAlles(*MSHFlexGrid1);
    std::vector<MutatieRegel> regels;
    try {
        regels = leesMutaties();
    } catch (const db::DbError&) {
        fout("De boekingen konden niet worden gelezen.");
        return;
    }
    lijsten::Groen(kNuGeprint);
    if (regels.empty()) {
        // The file keeps its header only and is not opened.
        if (Preview::SchrijfAfdrukCsv({ MutatieOverzichtRijen({}, {}, decimaalTeken()).front() }))
            lijsten::Groen(kNietsTePrinten);
        return;
    }
    std::vector<std::vector<std::string>> rijen;
    {
        VoortgangsBalk balk(VoortgangsMaximum(regels));
        rijen = MutatieOverzichtRijen(lijstRekeningen(Rijen(2)), regels, decimaalTeken(), balk.Stap());
    }
    if (!Preview::SchrijfAfdrukCsv(rijen))
        return;
    if (OpenAfdrukCsv())
        OpenAfdrukCsv()(Preview::AfdrukPad("Afdruk.csv").string());
    GridFocus();
}

} // namespace tkr::grootboek
