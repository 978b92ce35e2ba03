#include "service/history/ServiceBezoek.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "schermnamen/Service.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceGedeeld.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"

#include <exception>
#include <stdexcept>

namespace tkr::service {

namespace {

const char* const kMarkeringen[] = { "SB", "ST", "LV", "AS", "GAR" };
const char* const kLeegDatumvak = "__-__-____";
const char* const kFouteInvoer = "Controleer de invoer, want er zit een fout in.";

bool isServicebeurt(const std::string& mark)
{
    return mark == "S.B." || mark == "SB";
}

// A complete day-first date of the calendar.
bool isDatum(const std::string& tekst)
{
    return tekst.size() == 10 && tekst.find('_') == std::string::npos && tekst[2] == '-' && tekst[5] == '-'
        && data::IsoDatum(tekst).has_value();
}

std::string jaarEerst(const std::string& datum, int16_t volgorde)
{
    const int16_t was = Staat().OmkeerVolgorde;
    Staat().OmkeerVolgorde = volgorde;
    std::string d = data::Trim(datum);
    const std::string uit = d.empty() ? std::string() : module1ext::OmkeerDatum(d);
    Staat().OmkeerVolgorde = was;
    return uit;
}

// The latest service date among the rows, day first; empty without rows.
std::string laatsteDatum(const std::string& klant, int16_t machine)
{
    ServHis historie;
    RecordRef rs = historie.GetServHis(klant, machine);
    std::string laatste;
    if (rs.IsOpen())
        for (db::Recordset& r = *rs; !r.eof(); r.moveNext()) {
            const std::string datum = jaarEerst(r["Field4"].toText(), 0);
            if (datum > laatste)
                laatste = datum;
        }
    return jaarEerst(laatste, -1);
}

} // namespace

std::string HerberekenLaatsteBezoekMachine(const std::string& klant, int16_t machine)
{
    const std::string laatste = laatsteDatum(klant, machine);
    Con().execute("UPDATE Machine SET Field18 = ? WHERE Field2 = ? AND Field3 = ?",
        { laatste, klant, std::to_string(machine) });
    return laatste;
}

void HerberekenLaatsteBezoekKlant(const std::string& klant, std::string& laatsteBezoek)
{
    laatsteBezoek = laatsteDatum(klant, -1);
    Con().execute("UPDATE Klanten SET Field28 = ? WHERE Field1 = ?", { laatsteBezoek, klant });
}

ServiceBezoek::ServiceBezoek(ServiceBezoekOmgeving& o)
    : o_(o)
{
}

std::string ServiceBezoek::Bevestigingstekst() const
{
    const std::string woord(lijsten::Tekst(modus_));
    return "Druk nogmaals op de knop " + woord + " om het " + woord + " te bevestigen.";
}

int ServiceBezoek::Laad()
{
    modus_ = lijsten::HuidigeBewerking();
    const bool nieuw = modus_ == lijsten::Bewerking::Invoeren;
    ServiceThuisOmgeving* thuis = ServiceThuis();
    HuidigeSessie().MachineNummer() = thuis
        ? static_cast<int16_t>(data::LeesGeheel(data::Trim(thuis->MachineRegel()[0])).value_or(0))
        : int16_t { 0 };
    ServiceInvoerOpen = -1;
    int eerste = kMonteurlijst;
    if (nieuw) {
        VulDatumEnMonteurVoor();
        if (!HuidigeMonteurKort.empty() && !HuidigeSessie().BezoekDatum().empty())
            eerste = kVeldServicebeurt;
    } else {
        const HistorieRegel regel = Regel();
        o_.Toon(kDatumvak, false);
        for (int i = 0; i < kServiceVelden; ++i)
            o_.ZetVeld(i, data::Trim(regel[i]));
        id_ = data::LeesGeheel(data::Trim(regel[12])).value_or(0);
        HuidigeSessie().Bezoek().ID = id_;
        o_.ZetAan(kVeldDatum, false);
        o_.Toon(kMonteurlijst, true);
        if (modus_ == lijsten::Bewerking::Verwijderen) {
            for (int i = 0; i < kServiceVelden; ++i)
                o_.ZetAan(i, false);
            o_.ZetAan(kMonteurlijst, false);
            eerste = kOpslaan;
        }
    }
    const std::string woord(lijsten::Tekst(modus_));
    o_.ZetOpschriften("Service " + woord, woord);
    Monteur monteurs;
    std::string alle;
    RecordRef rs = monteurs.GetMonteur(alle);
    std::vector<std::string> namen;
    if (rs.IsOpen())
        for (db::Recordset& r = *rs; !r.eof(); r.moveNext())
            namen.push_back(Veld(r, "MonteurNaam"));
    o_.ZetMonteurnamen(namen);
    o_.ZetMonteurtekst(o_.Veld(kVeldMonteur));
    return eerste;
}

void ServiceBezoek::VulDatumEnMonteurVoor()
{
    o_.Toon(kDatumvak, false);
    if (HuidigeSessie().BezoekDatum().empty()) {
        HuidigeSessie().BezoekDatum() = data::VandaagTekst();
        o_.ZetVeld(kVeldDatum, HuidigeSessie().BezoekDatum());
        o_.Toon(kMonteurlijst, HuidigeMonteurKort.empty());
        o_.ZetAan(kVeldDatum, true);
        return;
    }
    o_.ZetAan(kVeldDatum, false);
    o_.ZetVeld(kVeldDatum, HuidigeSessie().BezoekDatum());
    if (!HuidigeMonteurKort.empty()) {
        o_.ZetVeld(kVeldMonteur, HuidigeMonteurKort);
        o_.ZetMonteurtekst(HuidigeMonteurNaam);
        o_.Toon(kMonteurlijst, false);
        o_.ZetAan(kVeldMonteur, false);
    } else {
        o_.ZetVeld(kVeldMonteur, {});
        o_.Toon(kMonteurlijst, true);
    }
}

void ServiceBezoek::Ontlaad()
{
    Hoofdvenster().VerwijderMededeling();
    ServiceInvoerOpen = 0;
}

void ServiceBezoek::DatumvakEnter()
{
    const std::string t = o_.Datumvak();
    const auto maand = t.size() >= 5 ? data::LeesGeheel(t.substr(3, 2)) : std::nullopt;
    if (!maand)
        return; // a month that is no number yet: nothing to judge
    if (*maand > 12) {
        o_.ZetDatumvak(kLeegDatumvak);
        return;
    }
    if (!isDatum(t)) {
        Hoofdvenster().Mededeling(
            "De ingevoerde servicedatum is onjuist. Het formaat moet bv zijn 14-12-2010", Groen, Zwart, 0);
        o_.ZetFocus(kDatumvak);
        return;
    }
    o_.ZetVeld(kVeldDatum, t);
    o_.Toon(kMonteurlijst, true);
    o_.ZetAan(kMonteurlijst, true);
    o_.Toon(kVeldDatum, true);
    o_.Toon(kDatumvak, false);
    HuidigeSessie().BezoekDatum() = t;
    o_.ZetFocus(HuidigeSessie().Klant().AantalMachines() > 0 ? kMonteurlijst : kVeldOpmerkingen);
}

void ServiceBezoek::DatumvakGewijzigd()
{
    const std::string t = o_.Datumvak();
    if (t.find('_') != std::string::npos)
        return;
    o_.ZetVeld(kVeldDatum, t);
    o_.ZetAan(kMonteurlijst, isDatum(t));
}

void ServiceBezoek::DatumveldEnter()
{
    if (!isDatum(o_.Veld(kVeldDatum)))
        o_.Melding("U moet de datum als volgt invoeren: 28-11-2003 voor 28 november 2003.");
    o_.Toon(kMonteurlijst, true);
}

void ServiceBezoek::ZoekMonteur(std::string tekst)
{
    if (data::Trim(tekst).empty()) {
        o_.ZetVeld(kVeldMonteur, {});
        return;
    }
    Monteur monteurs;
    monteurs.GetMonteur(tekst);
    o_.ZetVeld(kVeldMonteur, Staat().NietGevonden == 1 ? std::string() : HuidigeMonteurKort);
}

void ServiceBezoek::MonteurEnter()
{
    if (data::Trim(o_.Monteurtekst()).empty())
        return;
    ZoekMonteur(o_.Monteurtekst());
    if (o_.Veld(kVeldMonteur).empty()) {
        o_.ZetFocus(kVeldMonteur);
        return;
    }
    o_.Toon(kMonteurlijst, false);
    o_.ZetFocus(kVeldServicebeurt);
}

void ServiceBezoek::MonteurEsc()
{
    HuidigeSessie().BezoekDatum().clear();
    HuidigeMonteurKort.clear();
    o_.ZetAan(kVeldDatum, true);
    o_.ZetAan(kVeldMonteur, true);
    o_.ZetFocus(kAfsluiten);
}

void ServiceBezoek::MonteurVerlaten()
{
    // Chosen, the list is gone and the entry went on; or the date box took the focus and
    // the list waits for the date.
    if (!o_.Zichtbaar(kMonteurlijst) || !o_.Aan(kMonteurlijst))
        return;
    const std::string t = data::Trim(o_.Monteurtekst());
    if (t.empty() || t.size() > 3) {
        o_.ZetFocus(kMonteurlijst);
        Hoofdvenster().Mededeling("Selecteer een monteur om verder te kunnen gaan.", Groen, Zwart, 0);
    }
}

void ServiceBezoek::VeldKlik(int veld)
{
    if (veld == kVeldDatum) {
        o_.ZetDatumvak(kLeegDatumvak);
        o_.Toon(kDatumvak, true);
        o_.ZetFocus(kDatumvak);
        return;
    }
    if (veld == kVeldMonteur) {
        o_.Toon(kMonteurlijst, true);
        o_.ZetFocus(kMonteurlijst);
        return;
    }
    if (!isDatum(o_.Datumvak()) && !isDatum(o_.Veld(kVeldDatum))) {
        o_.Toon(kDatumvak, true);
        o_.ZetFocus(kDatumvak);
        return;
    }
    if (o_.Zichtbaar(kMonteurlijst))
        ZoekMonteur(o_.Monteurtekst());
    Wissel(veld);
}

void ServiceBezoek::Wissel(int veld)
{
    if (veld < kVeldServicebeurt || veld > kVeldGarantie)
        return;
    o_.ZetVeld(veld, o_.Veld(veld).empty() ? kMarkeringen[veld - kVeldServicebeurt] : "");
}

void ServiceBezoek::VeldEnter(int veld)
{
    if (veld == kVeldDatum)
        DatumveldEnter();
    else if (veld >= kVeldServicebeurt && veld < kVeldNota)
        o_.ZetFocus(veld + 1);
    else if (veld == kVeldNota)
        o_.ZetFocus(kOpslaan);
}

bool ServiceBezoek::ControleerInvoer()
{
    for (int i = kVeldServicebeurt; i < kServiceVelden; ++i)
        if (!o_.Veld(i).empty())
            return true;
    Hoofdvenster().Mededeling(
        "U heeft nog niets geselecteerd, bv. een servicebeurt of storing, of ingevoerd.", Groen, Zwart, 0);
    return false;
}

bool ServiceBezoek::ControleerMonteur(const std::string& kort)
{
    if (!kort.empty())
        return true;
    Hoofdvenster().Mededeling("U heeft de monteur nog niet geselecteerd.", Groen, Zwart, 0);
    return false;
}

void ServiceBezoek::Opslaan()
{
    const std::string bevestiging = Bevestigingstekst();
    if (Hoofdvenster().PanelText(3) == bevestiging) {
        Bevestig();
        return;
    }
    if (modus_ == lijsten::Bewerking::Invoeren
        && (!ControleerInvoer() || !ControleerMonteur(o_.Veld(kVeldMonteur))))
        return;
    Hoofdvenster().Mededeling(bevestiging, Groen, Zwart, 0);
    o_.ZetFocus(kOpslaan);
}

void ServiceBezoek::Afsluiten()
{
    HuidigeSessie().BezoekDatum().clear();
    HuidigeMonteurKort.clear();
    Staat().BewerkModus.clear();
    o_.SluitInvoer();
}

void ServiceBezoek::NeemVeldenOver()
{
    ServiceRecord& s = HuidigeSessie().Bezoek();
    // The boxes follow the columns, the date first.
    for (int i = 0; i < kServiceVelden; ++i)
        s.Tekst(4 + i) = o_.Veld(i);
    s.ID = id_;
}

HistorieRegel ServiceBezoek::Regel() const
{
    ServiceThuisOmgeving* thuis = ServiceThuis();
    const int index = thuis ? thuis->GekozenHistorie() : -1;
    return index >= 0 ? thuis->HistorieRegelVan(index) : HistorieRegel {};
}

int ServiceBezoek::HistorieIndex() const
{
    ServiceThuisOmgeving* thuis = ServiceThuis();
    const int index = thuis ? thuis->GekozenHistorie() : -1;
    if (index < 0 || data::LeesGeheel(data::Trim(thuis->HistorieRegelVan(index)[12])) != id_)
        return -1;
    return index;
}

void ServiceBezoek::Bevestig()
{
    if (modus_ == lijsten::Bewerking::Verwijderen) {
        Verwijder();
        return;
    }
    NeemVeldenOver();
    if (modus_ == lijsten::Bewerking::Wijzigen) {
        Wijzig();
        return;
    }
    const std::string mark = o_.Veld(kVeldServicebeurt);
    const bool opslaan = modus_ == lijsten::Bewerking::Invoeren || HuidigeSessie().Herkomst().agenda == -1;
    if (isServicebeurt(mark)) {
        // The next plan weeks first; their OK stores the visit.
        if (opslaan)
            Hoofdvenster().OpenScherm(schermnaam::PlanWeekInvoer);
    } else if (mark.empty()) {
        if (opslaan)
            ServiceInvoerenofAanpassen("");
        else
            o_.SluitInvoer();
    }
}

void ServiceBezoek::Wijzig()
{
    const std::string mark = o_.Veld(kVeldServicebeurt);
    try {
        db::Transaction tx(Con());
        ServHis().ReplaceServHis(id_);
        if (isServicebeurt(mark))
            Klanten().UpdateSBinKlanten(HuidigeSessie().Klant().Nummer(), "SB", "");
        else if (mark.empty())
            Klanten().UpdateSBinKlanten(HuidigeSessie().Klant().Nummer(), "", "");
        tx.commit();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kFouteInvoer, Rood, Wit, 0);
        return;
    }
    HistorieRegel regel = Regel();
    const int index = HistorieIndex();
    if (index >= 0) {
        for (int i = 1; i < kServiceVelden; ++i)
            regel[i] = o_.Veld(i);
        o_.WijzigHistorieRegel(index, regel);
    } else {
        module1ext::ToonServiceHistorie();
    }
    if (isServicebeurt(mark) || mark.empty())
        o_.SluitInvoer();
}

void ServiceBezoek::Verwijder()
{
    std::string laatsteMachine;
    std::string laatsteKlant;
    try {
        db::Transaction tx(Con());
        if (isServicebeurt(o_.Veld(kVeldServicebeurt)))
            Klanten().UpdateSBinKlanten(HuidigeSessie().Klant().Nummer(), "", "");
        ServHis().DeleteServHis(id_);
        if (Staat().NietGevonden == 1)
            throw std::runtime_error("ServHis");
        laatsteMachine = HerberekenLaatsteBezoekMachine(
            HuidigeSessie().Klant().Nummer(), HuidigeSessie().MachineNummer());
        HerberekenLaatsteBezoekKlant(HuidigeSessie().Klant().Nummer(), laatsteKlant);
        tx.commit();
    } catch (const std::exception&) {
        if (Staat().NietGevonden != 1)
            Hoofdvenster().Mededeling(kFouteInvoer, Rood, Wit, 0);
        return;
    }
    HuidigeSessie().Klant().LaatsteBezoek() = laatsteKlant;
    HuidigeSessie().Machine().LaatsteBezoek() = laatsteMachine;
    const int index = HistorieIndex();
    if (index >= 0)
        o_.VerwijderHistorieRegel(index);
    else
        module1ext::ToonServiceHistorie();
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->ZetMachineWaarde(18, laatsteMachine);
    o_.SluitInvoer();
}

} // namespace tkr::service
