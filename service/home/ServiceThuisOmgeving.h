#pragma once
// What the display routines and the home screen's logic need of the service home
// screen's controls: the customer grid (column 1 by row), the machine line, the history
// list, the ten buttons, the warranty notice. The home screen fills it in while it is
// loaded; a test gives its own. The other service screens never reach it: they tell what
// they changed with the change notice (AdministratieGewijzigd.h), and what a list over the
// home screen did with what the home screen handed it (ThuisTerug.h); the home screen draws
// itself anew from the file and the session.
#include <array>
#include <string>
#include <vector>

namespace tkr::service {

// Rows of the customer grid and of the machine grid.
inline constexpr int kKlantRijen = 27;
inline constexpr int kMachineRijen = 20;
inline constexpr int kOpmerkingRij = 26;
// The customer grid's cell with the customer's number of machines.
inline constexpr int kAantalMachinesCel = 25;
// Columns of a history line: the date, Field5 .. Field15 and the row's ID.
using HistorieRegel = std::array<std::string, 13>;

class ServiceThuisOmgeving {
public:
    virtual ~ServiceThuisOmgeving() = default;

    // Column 1 of the customer grid. The machine grid draws itself from the file when the
    // current machine changes (Wijziging::Machine, PlanWeek).
    virtual std::string KlantWaarde(int rij) const = 0;
    virtual void ZetKlantWaarde(int rij, const std::string& waarde) = 0;
    // The remarks cell: a red bar while the customer has remarks, else white.
    virtual void KleurOpmerking(bool metOpmerking) = 0;
    // Command1 (machine buttons) and Command2 (action buttons), index 0 .. 4.
    virtual bool MachineKnopAan(int index) const = 0;
    virtual bool ActieKnopAan(int index) const = 0;
    virtual void ZetMachineKnop(int index, bool aan) = 0;
    virtual void ZetActieKnop(int index, bool aan) = 0;
    // The warranty notice Label3(2); an empty text hides it.
    virtual void ToonGarantieMelding(const std::string& tekst) = 0;
    // The machine line: number, type, the customer's plan weeks, warranty end.
    virtual void ZetMachineRegel(const std::array<std::string, 4>& regel) = 0;
    virtual std::array<std::string, 4> MachineRegel() const = 0;
    // The history list, newest first; the selected line (-1: none).
    virtual void ZetHistorie(const std::vector<HistorieRegel>& regels) = 0;
    // Both lists without lines.
    virtual void MaakLijstenLeeg() = 0;
    virtual int GekozenHistorie() const = 0;
    // The line `index` becomes the chosen one.
    virtual void KiesHistorie(int index) = 0;
    virtual HistorieRegel HistorieRegelVan(int index) const = 0;
    // The main window's banner cleared.
    virtual void VerwijderMededeling() = 0;
    // The customer grid's current row (0 after clearing).
    virtual void ZetKlantRij(int rij) = 0;
};

// The loaded home screen's controls, or nullptr while it is not loaded.
ServiceThuisOmgeving* ServiceThuis();
void ZetServiceThuis(ServiceThuisOmgeving* omgeving);

} // namespace tkr::service
