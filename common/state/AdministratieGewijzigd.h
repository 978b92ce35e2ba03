#pragma once
// The notice that the open administration changed. The screen that changed it tells what
// changed; the screens that show it (the home screen, open lists) listen and bring
// themselves up to date, so no screen writes into another one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr {

// What changed; one notice may name several.
enum class Wijziging : unsigned {
    Boekingsregels = 1,
    Grootboektotalen = 2,
    Relaties = 4,
    Kenmerken = 8, // the administration's settings
    Administratie = 16, // another administration is open, or the open one was replaced
    Dagboeken = 32, // the journals' definitions
    // The service product: which customer, machine, service visit or plan week is current.
    Klant = 64,
    Machine = 128,
    Bezoek = 256,
    PlanWeek = 512,
    // The current customer's own data were stored on its card: shown anew, the machine stays.
    KlantOpgeslagen = 1024,
    // A visit of the current machine was stored, changed or deleted: its history is read anew.
    BezoekOpgeslagen = 2048,
    // The current customer was deleted with its machines and history.
    KlantVerwijderd = 4096,
    // The current customer's plan weeks were stored or moved on: the machine line shows them.
    KlantPlanWeken = 8192,
};

constexpr Wijziging operator|(Wijziging a, Wijziging b)
{
    return static_cast<Wijziging>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// A relation the sender stored or removed: its kind's letter ("D", "C", "S") and number.
struct GewijzigdeRelatie {
    enum class Hoe { Nieuw, Gewijzigd, Verwijderd };
    std::string soort;
    int64_t nummer = 0;
    Hoe hoe = Hoe::Gewijzigd;
};

struct AdministratieWijziging {
    Wijziging wat;
    // The number of booking lines, when the sender has just counted them.
    std::optional<int64_t> boekingsregels;
    // With Relaties: the one relation, when the sender names it.
    std::optional<GewijzigdeRelatie> relatie = std::nullopt;

    bool Betreft(Wijziging w) const { return (static_cast<unsigned>(wat) & static_cast<unsigned>(w)) != 0; }
};

// Listens while it lives. A listener may end (its screen close) while a notice is being
// passed round; it is not called after that.
class WijzigingLuisteraar {
public:
    using Functie = std::function<void(const AdministratieWijziging&)>;
    explicit WijzigingLuisteraar(Functie functie);
    ~WijzigingLuisteraar();
    WijzigingLuisteraar(const WijzigingLuisteraar&) = delete;
    WijzigingLuisteraar& operator=(const WijzigingLuisteraar&) = delete;

private:
    friend void MeldWijziging(const AdministratieWijziging& wijziging);
    Functie functie_;
};

// Passes the notice to every listener, in the order they started listening. What a
// listener throws reaches the sender.
void MeldWijziging(const AdministratieWijziging& wijziging);

} // namespace tkr
