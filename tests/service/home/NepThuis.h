/*
 * Lets the planning logic run without a window: values the logic sets land in public fields,
 * requests to the program are written to one log in call order, and the answers it gets back are
 * fields that a test fills in beforehand. The machine grid has no setter here; a listener reads it
 * from the file when a notice says that machines or plan weeks changed. The history is read again
 * in the same way when a visit is saved, but the logic can also set it directly. A test therefore
 * acts through the logic or the session first and looks at the fields and the log afterwards.
 */
#pragma once
// The home screen's controls as plain values, and a log of what the logic asked of
// the screen and the program. Its machine grid and its history are drawn from the file
// on the notices, as the home screen's are.
#include "common/state/AdministratieGewijzigd.h"
#include "service/home/ServicePlanning.h"
#include "service/home/Weergave.h"

#include <string>
#include <vector>

namespace tkrtest {

class NepThuis : public tkr::service::ServicePlanningOmgeving {
public:
    std::array<std::string, tkr::service::kKlantRijen> klant;
    std::array<std::string, tkr::service::kMachineRijen> machine;
    // ThuisSchermTest reads these by position: next, back, "Voer In", change, delete. They start
    // disabled.
    std::array<bool, 5> machineKnop {};
    std::array<bool, 5> actieKnop {};
    bool opmerkingRood = false;
    std::string garantie;
    std::array<std::string, 4> regel;
    std::vector<tkr::service::HistorieRegel> historie;
    int gekozen = -1;
    std::vector<std::string> log;
    // For whom each end of the shown customer asked the call to end.
    std::vector<std::string> gesprekEinde;
    tkr::lijsten::Bewerking modus = tkr::lijsten::Bewerking::Geen; // of the last card shown
    std::string klembord;
    std::string laatsteKlant;
    std::string map;
    bool jaOpVraag = false;
    bool opent = true; // the desktop opens a file

    std::string KlantWaarde(int rij) const override { return klant[rij]; }
    void ZetKlantWaarde(int rij, const std::string& w) override { klant[rij] = w; }
    void KleurOpmerking(bool rood) override { opmerkingRood = rood; }
    bool MachineKnopAan(int i) const override { return machineKnop[i]; }
    bool ActieKnopAan(int i) const override { return actieKnop[i]; }
    void ZetMachineKnop(int i, bool aan) override { machineKnop[i] = aan; }
    void ZetActieKnop(int i, bool aan) override { actieKnop[i] = aan; }
    void ToonGarantieMelding(const std::string& t) override { garantie = t; }
    void ZetMachineRegel(const std::array<std::string, 4>& r) override { regel = r; }
    std::array<std::string, 4> MachineRegel() const override { return regel; }
    void ZetHistorie(const std::vector<tkr::service::HistorieRegel>& r) override { historie = r; }
    // Empties the history and the machine line only; the machine grid has its own call,
    // MaakMachineRasterLeeg.
    void MaakLijstenLeeg() override
    {
        historie.clear();
        regel = {};
        log.push_back("lijsten leeg");
    }
    int GekozenHistorie() const override { return gekozen; }
    void KiesHistorie(int i) override { gekozen = i; }
    // With no line selected gekozen is -1, and at() throws for that index instead of reading
    // outside the history.
    tkr::service::HistorieRegel HistorieRegelVan(int i) const override { return historie.at(i); }
    void VerwijderMededeling() override { }
    void ToonPopup(const std::string& groep, int x) override
    {
        log.push_back("popup " + groep + " " + std::to_string(x));
    }
    bool KiesMenu(const std::string& naam) override
    {
        log.push_back("menu " + naam);
        return true;
    }
    void VoerActieUit(int i) override { log.push_back("actie " + std::to_string(i)); }
    void ToonScherm(const std::string& naam) override { log.push_back("scherm " + naam); }
    // The log gets only the card's name. The mode is kept apart in modus, where the next card
    // overwrites it, so a test must read it before another card is shown.
    void ToonKaart(tkr::schermnaam::Deur<tkr::lijsten::Bewerking> kaart, tkr::lijsten::Bewerking m) override
    {
        log.push_back("scherm " + std::string(kaart.naam));
        modus = m;
    }
    bool SluitOpenSchermen() override { return true; }
    bool VraagJaNee(const std::string& vraag, const std::string&) override
    {
        log.push_back("vraag " + vraag);
        return jaOpVraag;
    }
    void SluitProgramma() override { log.push_back("einde"); }
    std::string OpmerkingTekst() const override { return {}; }
    void MaakMachineRasterLeeg() override { machine = {}; }
    void BeeindigGesprek(const std::string& klant) override { gesprekEinde.push_back(klant); }
    void ZetKlantRij(int) override { }
    void PrintKlantenkaart() override { log.push_back("print"); }
    // The path is logged before the answer is given, so an attempt that fails is in the log as
    // well.
    bool OpenBestand(const std::string& pad) override
    {
        log.push_back("open " + pad);
        return opent;
    }
    void ZetKlembord(const std::string& t) override { klembord = t; }
    std::string LaatsteKlant() override { return laatsteKlant; }
    std::string ProgrammaMap() const override { return map; }

private:
    // The listener writes into this object through the captured pointer. As the last member it is
    // built after the fields it fills and destroyed before them, so no notice can reach a field
    // that is already gone.
    tkr::WijzigingLuisteraar luisteraar_ { [this](const tkr::AdministratieWijziging& w) {
        if (w.Betreft(tkr::Wijziging::Machine) || w.Betreft(tkr::Wijziging::PlanWeek))
            machine = tkr::module1ext::MachineRasterUitBestand();
        if (w.Betreft(tkr::Wijziging::BezoekOpgeslagen))
            historie = tkr::module1ext::HistorieUitBestand();
    } };
};

} // namespace tkrtest
