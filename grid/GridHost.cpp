#include "grid/GridHost.h"

#include <QString>

namespace tkr {

namespace {

class StilVenster : public GridHoofdvenster {
public:
    void Mededeling(const std::string&, long, long, int) override { }
    void VerwijderMededeling() override { }
    std::string PaneelTekst() const override { return {}; }
    Product HuidigProduct() const override { return Product::Boekhouding; }
    std::string Caption() const override { return {}; }
    void SetFocus() override { }
    void MsgBox(const std::string&) override { }
};

StilVenster stil;
GridHoofdvenster* venster = nullptr;

bool begintMet(const std::string& s, const char* p)
{
    return s.rfind(p, 0) == 0;
}

} // namespace

void ZetGridHoofdvenster(GridHoofdvenster* v)
{
    venster = v;
}
GridHoofdvenster& GridVenster()
{
    return venster ? *venster : stil;
}

std::string GridHost::Naam()
{
    QWidget* w = Scherm();
    return w ? w->objectName().toStdString() : std::string();
}

SchermRegels GridHost::Regels()
{
    QWidget* w = Scherm();
    return StandaardRegels(Naam(), w ? w->windowTitle().toStdString() : std::string());
}

SchermRegels StandaardRegels(const std::string& n, const std::string& caption)
{
    using D = Doorsturen;
    SchermRegels r;
    auto is = [&](std::initializer_list<const char*> namen) {
        for (const char* x : namen) {
            if (n == x)
                return true;
        }
        return false;
    };
    const bool balans = n == "frmBalans1New";
    const bool factuur = n == "frmFactuurenArtikelenNew";
    r.boekingsScherm = balans;
    r.factuurRegels = factuur;
    r.regelInvoer = balans || factuur;
    r.btwIndeling = n == "frmBTWIndelingNew";
    r.btwCodes = n == "frmBTWNew";
    r.relatieVoorkeuren = n == "frmDebCreSubAdmNew";
    r.mutatieOverzicht = n == "frmMutatieOverZichtNew";
    r.administratieKeuze = n == "frmAdministratieKiezenNew";
    r.stamGegevens = n == "frmStamGegevensNew";
    r.editVakAchter = n == "frmMailBoekNew";
    r.artikelScherm = n == "frmArtikelenNew";
    r.grootboekScherm = n == "frmGrootboekenNew";
    r.kopieBewaard = r.regelInvoer ? 2 : (r.artikelScherm || r.grootboekScherm) ? 1 : 0;
    r.dubbelklikIsEnter = is({ "frmDagBoekenNew", "frmAdministratieKiezenNew" });
    r.groepenScherm = n.find("Groepen") != std::string::npos;
    const QString cap = QString::fromStdString(caption).toLower();
    r.geenCtrlWissel = begintMet(n, "frmKHV") || begintMet(n, "frmAlle") || cap.endsWith("groepen");
    r.comboKolomBreedte = r.btwIndeling;
    const bool posten = is(
        { "frmAanmanenRelatiesNew", "frmFactuurBekijkenNew", "frmPostenNew", "frmAlleRelatiesPostenNew" });
    r.pagina = balans ? D::DoorEnStop : (factuur || posten) ? D::Door : D::Nee;
    r.omhoog = balans                                                        ? D::DoorEnStop
        : (factuur || posten || r.relatieVoorkeuren || r.administratieKeuze) ? D::Door
                                                                             : D::Nee;
    r.omlaag = r.regelInvoer                                      ? D::DoorEnStop
        : (posten || r.relatieVoorkeuren || r.administratieKeuze) ? D::Door
                                                                  : D::Nee;
    r.linksRechtsDoor = n == "frmPlanWeekOverzichtNew";
    r.backspaceDoor = r.mutatieOverzicht;
    r.f9Door = balans || r.artikelScherm;
    r.letterInGetalKolomWeigeren = n == "frmGrootboekGroepenNew";
    r.enterDoor = n == "frmControleRekeningenNew";
    r.laatsteRegelNietAfbreken = r.regelInvoer
        || is({ "frmArtikelenNew", "frmArtikelGroepenNew", "frmGrootboekenNew", "frmGrootboekGroepenNew",
            "frmKostenPlaatsNew" });
    r.klantNummerPunt = is({ "frmKlantenNew", "frmPlanWeekOverzichtNew", "frmOverZichtenNew" });
    r.geenZoeken = n == "frmGrootboekGroepenNew";
    if (n == "frmFactuurBekijkenNew")
        r.naZoeken = SchermRegels::NaZoeken::Debiteur;
    else if (n == "frmAanmanenRelatiesNew")
        r.naZoeken = SchermRegels::NaZoeken::DebiteurMetToets;
    else if (is({ "frmAlleRelatiesPostenNew", "frmPostenNew" }))
        r.naZoeken = SchermRegels::NaZoeken::Relatie;
    r.geenSorteren = is({ "frmAlleRelatiesPostenNew", "frmPostenNew", "frmSaldivandeRekeningenNew" })
        || begintMet(n, "frmRelatie");
    r.kopKlikGeeftFocus = is({ "frmRelatiePostenNew", "frmRelatieGrootboekKaartNew",
        "frmFactuurenArtikelenNew", "frmBalans1New", "frmKostenPlaatsNew", "frmBTWIndelingNew",
        "frmPostenNew", "frmAlleRelatiesPostenNew", "frmFactuurBekijkenNew", "frmAanmanenRelatiesNew",
        "frmSaldivandeRekeningenNew", "frmRoutelijstNew" });
    r.regelsScherm = QString::fromStdString(n).contains("regels", Qt::CaseInsensitive);
    if (is({ "frmPlanWeekOverzichtNew", "frmRoutelijstNew" }))
        r.muisNaarScherm = SchermRegels::MuisNaarScherm::Altijd;
    else if (is({ "frmKlantenNew", "frmAgendaNew", "frmOverZichtenNew" }))
        r.muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels;
    r.regelsMarkeren = is({ "frmMailBoekNew", "frmAanmanenRelatiesNew", "frmOverZichtenNew" });
    r.legeCelMagVerder = r.regelInvoer || r.btwIndeling || r.administratieKeuze;
    r.geenWijzigKnopMelding = is({ "frmAgendaNew", "frmOverZichtenNew", "frmDagBoekenNew",
        "frmBackupenRestoreNew", "frmAdministratieKiezenNew" });
    r.zijSprongVanScherm = r.regelInvoer || r.relatieVoorkeuren;
    return r;
}

} // namespace tkr
