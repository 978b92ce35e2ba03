#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "data/RecordFrame.h"
#include "grid/GridStatus.h"
#include "grid/clsFlexgridTest.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tkr::grootboek {

namespace {

using ui::Soort;

constexpr lijsten::Kolom kGrootboekKolommen[8] = { { "Reken", 670, 5, 7 }, { "Omschrijving", 3250, 30, 1 },
    { "Soort", 750, 1, 1 }, { "Groep", 800, 2, 7 }, { "Totaal", 1500, 12, 7 }, { "Vorig jaar", 1500, 12, 7 },
    { "Rel", 600, 1, 1 }, { "ID", 1, 0, 1 } };

constexpr ui::Besturing kGrootboekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9375, 1935 },
    { Soort::Knop, "Command1", 0, 3720, 2040, 1455, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 5160, 2040, 1455, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 6600, 2040, 1455, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 8040, 2040, 1335, 255, "&Wijzigen" },
    { Soort::Label, "Label3", -1, 0, 2040, 3600, 255, "<F3>=Zoek naar" },
    { Soort::Tekstvak, "Text3", -1, 1440, 2040, 975, 285, "", false },
};

constexpr ui::SchermOntwerp kGrootboekOntwerp { "frmGrootboekenNew", "Grootboekrekeningen", 9530, 2400,
    kGrootboekBesturingen, true };

std::string bedragTekst(Money m)
{
    return m.toDisplay(DecimaalTeken.empty() ? ',' : DecimaalTeken[0]);
}

} // namespace

frmGrootboekenNew::frmGrootboekenNew(QWidget* parent)
    : LijstScherm(kGrootboekOntwerp, 4, parent)
{
    label3_ = findChild<QLabel*>("Label3");
    label3_->setFrameShape(QFrame::Box);
    text3_ = findChild<QLineEdit*>("Text3");
}

frmGrootboekenNew::~frmGrootboekenNew()
{
    BewerkModus.clear();
}

void frmGrootboekenNew::Laad()
{
    menuknop_ = HuidigeMenuknop;
    module1ext::InitialiseerScherm(this, 2, -1, 0, "", -1, "", 0, 0, 0);
    if (menuknop_ == "menuknop31")
        setWindowTitle("MutatieOverzicht op Regelnummer-Volgorde");
    else if (menuknop_ == "menuknop32")
        setWindowTitle("MutatieOverzicht op Datum-Volgorde");
    else if (menuknop_ == "menuknop1")
        setWindowTitle("");
    try {
        VerwijderOnvolledigeRekeningen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
    }
    RichtRasterIn(kGrootboekKolommen);
    LeesRekeningenIn();
    if (menuknop_ != "menuknop71" && menuknop_ != "menuknop1")
        for (int i = 1; i < 4; ++i)
            Knop(i)->setVisible(false);
    GridFocus();
}

void frmGrootboekenNew::LeesRekeningenIn()
{
    std::vector<std::vector<std::string>> rijen;
    try {
        int n = 0;
        for (const Rekening& r : LeesRekeningen(db::DatabaseConnectie())) {
            rijen.push_back({ std::to_string(r.reken), r.naam, r.soort, std::to_string(r.groep),
                bedragTekst(r.bedrag), bedragTekst(r.bedragv), r.subadmin, std::to_string(++n) });
        }
    } catch (const db::DbError&) {
        lijsten::Groen("De grootboekrekeningen konden niet worden gelezen.");
    }
    VulRijen(rijen);
}

std::optional<std::string> frmGrootboekenNew::RekeningSoort(long long reken)
{
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (Cel(r, 0) == std::to_string(reken))
            return Cel(r, 2);
    return std::nullopt;
}

void frmGrootboekenNew::MSHFlexGrid1_GotFocus()
{
    const int c = Kol();
    GridStatus& g = Gedeeld();
    g.CelWijzigbaar = (c == 4 || c == 5) ? 0 : -1;
    g.CelMetOpmaak = (c == 4 || c == 5) ? -1 : 0;
    KeuzeKolom = (c == 2 || c == 3 || c == 6) ? c : -1;
    if (BewerkModus == "Invoeren" || BewerkModus == "Wijzigen")
        CelBewerken = -1;
}

void frmGrootboekenNew::VulCombo1(QComboBox& combo)
{
    const int c = Kol();
    combo.clear();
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

void frmGrootboekenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    if (keyCode >= 96 && keyCode <= 105)
        keyCode -= 48;
    const int rij = Rij();
    if (keyCode == vk::Escape && BewerkModus.empty()) {
        Unload();
        return;
    }
    if (keyCode != vk::Enter || rij < 1)
        return;
    // A drop-down leaves its whole entry in the cell: keep the letter, the number.
    for (int c : { 2, 3 }) {
        const std::string t = data::Trim(Cel(rij, c));
        const size_t spatie = t.find(' ');
        if (spatie != std::string::npos)
            ZetCel(rij, c, t.substr(0, spatie));
    }
    const int c = Kol();
    if (BewerkModus == "Invoeren" && c == 0) {
        const auto reken = LeesRekenNummer(Cel(rij, 0));
        if (!reken) {
            lijsten::Groen("Het rekeningnummer moet een getal van 1 tot en met "
                + std::to_string(kHoogsteRekening) + " zijn.");
            ZetCel(rij, 0, "");
            Gedeeld().CelWaardeGoed = 0;
            return;
        }
        if (RekeningBestaat(db::DatabaseConnectie(), *reken)) {
            lijsten::Groen("De grootboekrekening " + std::to_string(*reken) + " bestaat al.");
            ZetCel(rij, 0, "");
            Gedeeld().CelWaardeGoed = 0;
            return;
        }
        lijsten::WisBanner();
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

void frmGrootboekenNew::BewaarRegel()
{
    const int rij = Rij();
    RegelTekst regel { Cel(rij, 0), Cel(rij, 1), Cel(rij, 2), Cel(rij, 3), Cel(rij, 4), Cel(rij, 5),
        Cel(rij, 6) };
    // Totals shown with the locale's separator are read back as amounts.
    for (std::string* t : { &regel.totaal, &regel.vorigJaar })
        if (t->empty())
            *t = "0";
    try {
        db::Connection& c = db::DatabaseConnectie();
        const Controle controle = ControleerRegel(c, regel);
        if (!controle.rekening) {
            lijsten::Groen(controle.melding);
            if (controle.melding.rfind("Er kan maar een", 0) == 0)
                ZetCel(rij, 6, Gedeeld().RegelKopie[6]);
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
        const std::string gedaan = BewerkModus;
        if (gedaan == "Wijzigen" || gedaan == "Invoeren")
            lijsten::Groen("De grootboekrekening " + std::to_string(r.reken) + " " + r.naam
                + " is aangemaakt/aangepast.");
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("De grootboekrekening kon niet worden bewaard.", Rood, Wit, 0);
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
        Hoofdvenster().Mededeling("De grootboekrekening kon niet worden verwijderd.", Rood, Wit, 0);
    }
}

void frmGrootboekenNew::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index != 2)
        TrekVerwijderingIn();
    switch (index) {
    case 0:
        BewerkModus.clear();
        Sluit();
        break;
    case 1: {
        BewerkModus = "Invoeren";
        CelBewerken = -1;
        ZoekenAan = 0;
        GridFocus();
        int k = vk::Insert;
        clsmshflexgrid->Tb_KeyDown(k, 0);
        break;
    }
    case 2:
        Verwijder();
        break;
    case 3:
        BewerkModus = "Wijzigen";
        CelBewerken = -1;
        ZoekenAan = 0;
        GridFocus();
        break;
    default:
        break;
    }
}

} // namespace tkr::grootboek
