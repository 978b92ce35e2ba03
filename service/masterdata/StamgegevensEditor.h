#pragma once
// What the master-data editor does besides its controls: its ten categories with the
// layout of each one's grid, the rows it lists, the store of one typed or changed row and
// the delete of one row. Every value goes into its statement bound; the keys of the
// numbered tables are read as whole numbers first.
#include "common/state/Bewerking.h"
#include "shell/screens/Kolommen.h"

#include <span>
#include <string>
#include <vector>

namespace tkr::service {

// The categories, in the order of the list on the screen.
enum StamCategorie : int {
    Facturatie = 0,
    Redenen = 1,
    StatusGarantie = 2,
    TelefoonInstellingen = 3,
    Kantoormedewerkers = 4,
    Medewerkers = 5,
    Telefoonnummers = 6,
    Machines = 7,
    Mailadressen = 8,
    ServiceRapportGegevens = 9,
};
inline constexpr int kAantalStamCategorieen = 10;

// A category: its caption in the list, its help topic and its grid's columns, the last
// one "RegelNr", the row's number (empty for a row not yet stored).
struct StamOpmaak {
    const char* titel;
    std::span<const lijsten::Kolom> kolommen;
};
const StamOpmaak& Opmaak(int categorie);

// The rows of the category's table, one cell per column before "RegelNr": by ID (the
// machine kinds by number, only those with a type), the modem row alone, the ten
// company rows with their fixed labels (missing ones are made).
std::vector<std::vector<std::string>> LeesStamRegels(int categorie);

// Why a row was not stored.
enum class StamOpslag { Opgeslagen, GeenSleutel, NietOpgeslagen };
// Stores the row `rij` (the grid's current row) in the category's table: with Invoeren
// as a new row when its key is not in the table yet; with Wijzigen the row `bewerkt`
// (the row where changing began) over the stored row of its key, when the key of `rij`
// is in the table. A key that is empty or, for a numbered table, no whole number gives
// GeenSleutel; any other case where nothing is written NietOpgeslagen, so also a change
// of visit reason 1, the service visit. A failing statement throws.
StamOpslag SlaStamRegelOp(int categorie, lijsten::Bewerking modus, const std::vector<std::string>& rij,
    const std::vector<std::string>& bewerkt);

// The modem settings and the company rows are never deleted.
bool StamRegelVerwijderbaar(int categorie);
// Deletes the row of that key; false when the key is empty or no whole number, or when
// the row may not go (visit reason 1, the service visit). A failing statement throws.
bool VerwijderStamRegel(int categorie, const std::string& sleutel);
// Machines of that kind exist.
bool MachineSoortInGebruik(const std::string& nummer);

} // namespace tkr::service
