/*
 * Reads, saves and deletes master data by category number, with a row passed as cell texts in grid
 * order and the key in cell 0. Reading goes through the record classes; saving and deleting mostly
 * run through SQL put together from a small table description per category, while telephone
 * settings, machines and visit reasons have paths of their own. A save gets the row both as it was
 * (rij) and as edited (bewerkt). It inserts only when the key is absent and updates only when it
 * is present; another combination of mode and key is reported as not saved.
 */
#include "service/masterdata/StamgegevensEditor.h"

#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/home/Bedrijfsgegevens.h"
#include "service/records/Machine.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace tkr::service {

namespace {

using lijsten::Bewerking;
using lijsten::Kolom;
constexpr auto L = lijsten::Uitlijning::Links;
constexpr auto R = lijsten::Uitlijning::Rechts;

// In each of these layouts "RegelNr" comes last and is neither read by LeesStamRegels nor written
// by a save. A row read from the database is therefore one cell shorter than its layout: two cells
// for the three columns here.
constexpr Kolom kStamFactuur[] = { { "ID", 500, R, 2 }, { "Factuur", 3500, L, 24 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamReden[] = { { "ID", 500, R, 2 }, { "Reden", 3300, L, 35 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamStatus[]
    = { { "ID", 500, R, 2 }, { "OmSchrijving", 3300, L, 30 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamTelefoon[]
    = { { "PoortNr", 1000, R, 1 }, { "VoorCijfer", 2000, L, 1 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamKantoor[]
    = { { "ID", 500, R, 2 }, { "MedeWerker", 2900, L, 30 }, { "Afkor", 800, L, 2 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamMonteur[] = { { "ID", 500, R, 2 }, { "MedeWerker", 2700, L, 30 },
    { "AfKorting", 675, L, 3 }, { "Telefoon/FaxNummer", 2300, L, 20 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamBoek[] = { { "ID", 450, R, 2 }, { "Naam", 2250, L, 25 },
    { "TelefoonNummer", 2000, L, 16 }, { "Omschrijving", 2000, L, 25 }, { "RegelNr", 10, R, 2 } };
constexpr Kolom kStamMachine[] = { { "MachineNr", 1100, L, 8 }, { "OmSchrijving", 2500, L, 16 },
    { "MerkNaam", 2000, L, 16 }, { "TypeNaam", 3000, L, 20 }, { "RegelNr", 10, R, 4 } };
constexpr Kolom kStamMail[] = { { "ID", 450, R, 2 }, { "Naam", 2250, L, 25 }, { "Mailadres", 3500, L, 40 },
    { "Omschrijving", 2500, L, 25 }, { "RegelNr", 10, R, 3 } };
constexpr Kolom kStamBedrijf[] = { { "ID", 450, R, 2 }, { "Omschrijving", 2950, L, 30 },
    { "Waarde", 2950, L, 30 }, { "RegelNr", 10, R, 3 } };

// The position in this array is the category number. An entry put in another place would give a
// category the title and columns of its neighbour.
const StamOpmaak kStamOpmaak[kAantalStamCategorieen] = {
    { "Facturatie", kStamFactuur },
    { "Redenen voor bezoek", kStamReden },
    { "Status Garantie", kStamStatus },
    { "Telefoon-Instellingen", kStamTelefoon },
    { "Kantoormedewerkers", kStamKantoor },
    { "Medewerkers", kStamMonteur },
    { "Telefoonnummers", kStamBoek },
    { "Machines", kStamMachine },
    { "Mailadressen", kStamMail },
    { "ServiceRapportGegevens", kStamBedrijf },
};

// The table of each numbered category, its key column "ID", and its other columns in
// the order of the grid.
struct StamTabel {
    const char* naam;
    std::vector<const char*> kolommen;
};
// The descriptions are static, so the pointer stays valid after the call. Machines and the
// telephone settings have none and give nullptr, as does an unknown number; callers must test for
// it.
const StamTabel* tabelVan(int categorie)
{
    static const StamTabel factuur { "Factuur", { "FactuurOmschrijving" } };
    static const StamTabel reden { "Reden", { "RedenOmschrijving" } };
    static const StamTabel status { "Status", { "StatusOmschrijving" } };
    static const StamTabel kantoor { "KantoorMW", { "KMNaam", "KMKort" } };
    static const StamTabel monteur { "Monteur", { "MonteurNaam", "MonteurKort", "MonteurTelefoon" } };
    static const StamTabel boek { "Telefoonboek", { "Naam", "TelefoonNummer", "Omschrijving" } };
    static const StamTabel mail { "mailadres", { "Naam", "mailAdres", "Omschrijving" } };
    static const StamTabel overige { "OVERIGE", { "Omschrijving", "Waarde" } };
    switch (categorie) {
    case Facturatie:
        return &factuur;
    case Redenen:
        return &reden;
    case StatusGarantie:
        return &status;
    case Kantoormedewerkers:
        return &kantoor;
    case Medewerkers:
        return &monteur;
    case Telefoonnummers:
        return &boek;
    case Mailadressen:
        return &mail;
    case ServiceRapportGegevens:
        return &overige;
    default:
        return nullptr;
    }
}

db::Connection& c()
{
    return db::DatabaseConnectie();
}

// A row may be shorter than its layout: a missing cell reads as empty instead of running past the
// end.
std::string cel(const std::vector<std::string>& rij, size_t k)
{
    return k < rij.size() ? rij[k] : std::string();
}

// The cell text of a column; a number without its decimals.
std::string tekstVan(const db::Value& v)
{
    // Null becomes an empty cell, so the grid cannot tell it from an empty text.
    if (v.isNull())
        return {};
    if (v.type() == db::Value::Type::Integer || v.type() == db::Value::Type::Real)
        return std::to_string(v.toInt());
    return data::Trim(v.toText());
}

// Walks the record set to its end. The order of the names given becomes the order of the cells,
// and the save functions count on it: key in cell 0, the other fields after it. A set that is not
// open gives no rows.
std::vector<std::vector<std::string>> rijenVan(RecordRef rs, std::initializer_list<const char*> kolommen)
{
    std::vector<std::vector<std::string>> rijen;
    if (!rs.IsOpen())
        return rijen;
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<std::string> rij;
        for (const char* k : kolommen)
            rij.push_back(tekstVan((*rs)[k]));
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

// Digits only, so "12" passes while "-1", "1 2" and an empty text do not; a caller that allows
// empty has to test for that first.
bool isCijfers(const std::string& s)
{
    if (s.empty())
        return false;
    // Read as unsigned char because isdigit is undefined for negative values, which accented
    // letters can have in a plain char.
    for (unsigned char ch : s)
        if (!std::isdigit(ch))
            return false;
    return true;
}

// Saves the telephone settings, which are treated as one single row: whether the table holds a row
// at all decides between insert and update, not the port number.
StamOpslag modem(
    Bewerking modus, const std::vector<std::string>& rij, const std::vector<std::string>& bewerkt)
{
    const bool bestaat = !c().query("SELECT PoortNummer FROM Telefoon").eof();
    // With a row present the edited cells count, otherwise the cells of the new row.
    const std::vector<std::string>& bron = bestaat ? bewerkt : rij;
    const auto poort = data::LeesGeheel(cel(bron, 0));
    const std::string voorCijfer = data::Trim(cel(bron, 1));
    // The port must be a whole number; the prefix may be empty but otherwise holds digits only.
    // Port "3" with prefix "" or "0" passes, with prefix "0-" it is refused before anything is
    // written.
    if (!poort || (!voorCijfer.empty() && !isCijfers(voorCijfer)))
        return StamOpslag::GeenSleutel;
    if (!bestaat && modus == Bewerking::Invoeren) {
        c().execute("INSERT INTO Telefoon (PoortNummer, VoorCijfer) VALUES (?, ?)", { *poort, voorCijfer });
        return StamOpslag::Opgeslagen;
    }
    if (bestaat && modus == Bewerking::Wijzigen) {
        // No WHERE is needed with a single row, so the port number itself can be changed too.
        c().execute("UPDATE Telefoon SET PoortNummer = ?, VoorCijfer = ?", { *poort, voorCijfer });
        return StamOpslag::Opgeslagen;
    }
    return StamOpslag::NietOpgeslagen;
}

// A machine's number is a text key and is bound as it stands. Letters in it are therefore fine,
// where genummerd would refuse a key that does not read as a number.
StamOpslag machineSoort(
    Bewerking modus, const std::vector<std::string>& rij, const std::vector<std::string>& bewerkt)
{
    const std::string nummer = cel(rij, 0);
    const bool bestaat
        = !c().query("SELECT ArticleNummer FROM Articles WHERE ArticleNummer = ?", { nummer }).eof();
    if (!bestaat && modus == Bewerking::Invoeren) {
        c().execute("INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) "
                    "VALUES (?, ?, ?, ?)",
            { nummer, cel(rij, 1), cel(rij, 2), cel(rij, 3) });
        return StamOpslag::Opgeslagen;
    }
    if (bestaat && modus == Bewerking::Wijzigen) {
        c().execute("UPDATE Articles SET ArticleNummer = ?, ArticleOmschrijving = ?, ArticleMerk = ?, "
                    "ArticleType = ? WHERE ArticleNummer = ?",
            { cel(bewerkt, 0), cel(bewerkt, 1), cel(bewerkt, 2), cel(bewerkt, 3), cel(bewerkt, 0) });
        return StamOpslag::Opgeslagen;
    }
    return StamOpslag::NietOpgeslagen;
}

// Serves the categories described by tabelVan. Table and column names come from those fixed
// descriptions and are quoted; cell texts go in as bound parameters only. For Kantoormedewerkers
// an insert names ID, KMNaam, KMKort with three question marks.
StamOpslag genummerd(const StamTabel& t, Bewerking modus, const std::vector<std::string>& rij,
    const std::vector<std::string>& bewerkt)
{
    const auto id = data::LeesGeheel(cel(rij, 0));
    if (!id)
        return StamOpslag::GeenSleutel;
    const std::string tabel = db::Connection::quoteIdentifier(t.naam);
    const bool bestaat = !c().query("SELECT ID FROM " + tabel + " WHERE ID = ?", { *id }).eof();
    if (!bestaat && modus == Bewerking::Invoeren) {
        std::string kolommen = "ID";
        std::string vragen = "?";
        db::Params p { *id };
        for (size_t k = 0; k < t.kolommen.size(); ++k) {
            kolommen += ", " + db::Connection::quoteIdentifier(t.kolommen[k]);
            vragen += ", ?";
            // Cell 0 is the ID, already the first parameter, so column k takes its text from cell
            // k + 1: KMNaam (k = 0) from cell 1, KMKort from cell 2.
            p.push_back(cel(rij, k + 1));
        }
        c().execute("INSERT INTO " + tabel + " (" + kolommen + ") VALUES (" + vragen + ")", p);
        return StamOpslag::Opgeslagen;
    }
    if (bestaat && modus == Bewerking::Wijzigen) {
        const auto bewerktId = data::LeesGeheel(cel(bewerkt, 0));
        if (!bewerktId)
            return StamOpslag::GeenSleutel;
        std::string zet;
        db::Params p;
        for (size_t k = 0; k < t.kolommen.size(); ++k) {
            // The comma goes before every column but the first. ID is not among the columns set,
            // so an update leaves it as it is.
            zet += std::string(k ? ", " : "") + db::Connection::quoteIdentifier(t.kolommen[k]) + " = ?";
            p.push_back(cel(bewerkt, k + 1));
        }
        // Parameters are matched by position: the ID belongs to the WHERE at the end and must be
        // added after the column texts.
        p.push_back(*bewerktId);
        c().execute("UPDATE " + tabel + " SET " + zet + " WHERE ID = ?", p);
        return StamOpslag::Opgeslagen;
    }
    return StamOpslag::NietOpgeslagen;
}

} // namespace

const StamOpmaak& Opmaak(int categorie)
{
    // A number out of range gets the layout of category 0, so the reference returned is valid for
    // any input.
    return kStamOpmaak[categorie >= 0 && categorie < kAantalStamCategorieen ? categorie : 0];
}

// The columns named per category must keep the order of the layouts above and of tabelVan, since a
// row read here comes back through SlaStamRegelOp and is written by position. An unknown category
// has no rows.
std::vector<std::vector<std::string>> LeesStamRegels(int categorie)
{
    std::string leeg;
    switch (categorie) {
    case Facturatie:
        return rijenVan(Factuur().GetFactuur(leeg), { "ID", "FactuurOmschrijving" });
    case Redenen:
        return rijenVan(Reden().GetReden(leeg), { "ID", "RedenOmschrijving" });
    case StatusGarantie:
        return rijenVan(Status().GetStatus(leeg), { "ID", "StatusOmschrijving" });
    case TelefoonInstellingen: {
        auto rijen = rijenVan(Telefoon().GetTelefoon(leeg), { "PoortNummer", "VoorCijfer" });
        // Only the first row is shown, in line with modem, which saves the settings as one row.
        if (rijen.size() > 1)
            rijen.resize(1);
        // A prefix that is no number is not shown.
        for (auto& r : rijen)
            if (!isCijfers(r[1]))
                r[1].clear();
        return rijen;
    }
    case Kantoormedewerkers:
        return rijenVan(KantoorMW().GetKantoorMW(leeg), { "ID", "KMNaam", "KMKort" });
    case Medewerkers:
        return rijenVan(
            Monteur().GetMonteur(leeg), { "ID", "MonteurNaam", "MonteurKort", "MonteurTelefoon" });
    case Telefoonnummers:
        return rijenVan(TelefoonBoek().GetTelefoonboek(0, Lijster::Stamgegevens),
            { "ID", "Naam", "TelefoonNummer", "Omschrijving" });
    case Machines:
        return rijenVan(Articles().GetArticles(leeg, false, Lijster::Stamgegevens),
            { "ArticleNummer", "ArticleOmschrijving", "ArticleMerk", "ArticleType" });
    case Mailadressen:
        return rijenVan(MailAdres().Getmailadres(0, Lijster::Stamgegevens),
            { "ID", "Naam", "mailAdres", "Omschrijving" });
    case ServiceRapportGegevens: {
        std::vector<std::vector<std::string>> rijen;
        for (const auto& r : BedrijfsGegevensRegels())
            rijen.push_back({ r[0], r[1], r[2] });
        return rijen;
    }
    default:
        return {};
    }
}

// An insert takes its values from rij, a change from bewerkt. A blank key is refused before any
// table is touched; after that come the categories with their own rules, and what is left goes to
// genummerd.
StamOpslag SlaStamRegelOp(int categorie, Bewerking modus, const std::vector<std::string>& rij,
    const std::vector<std::string>& bewerkt)
{
    if (data::Trim(cel(rij, 0)).empty())
        return StamOpslag::GeenSleutel;
    if (categorie == TelefoonInstellingen)
        return modem(modus, rij, bewerkt);
    if (categorie == Machines)
        return machineSoort(modus, rij, bewerkt);
    // Only changing a reason is special; a new one passes this block and is inserted by genummerd.
    if (categorie == Redenen && modus == Bewerking::Wijzigen) {
        // The service visit keeps its description: its record class writes its own.
        const auto id = data::LeesGeheel(cel(rij, 0));
        const auto bewerktId = data::LeesGeheel(cel(bewerkt, 0));
        if (!id || !bewerktId)
            return StamOpslag::GeenSleutel;
        if (*bewerktId == Reden::kServiceBezoek)
            return StamOpslag::NietOpgeslagen;
        // ReplaceReden is reached only for a reason that is in the table, the same rule the other
        // categories follow for a change.
        if (c().query("SELECT ID FROM Reden WHERE ID = ?", { *id }).eof())
            return StamOpslag::NietOpgeslagen;
        Reden().ReplaceReden(*bewerktId, cel(bewerkt, 1));
        return StamOpslag::Opgeslagen;
    }
    if (const StamTabel* t = tabelVan(categorie))
        return genummerd(*t, modus, rij, bewerkt);
    return StamOpslag::NietOpgeslagen;
}

// Bars deletion only: rows of both categories can still be changed through SlaStamRegelOp.
bool StamRegelVerwijderbaar(int categorie)
{
    return categorie != TelefoonInstellingen && categorie != ServiceRapportGegevens;
}

// For machines and the plain tables true means that the delete was carried out, not that a row had
// this key. False means nothing was attempted, except for reasons, where it can also be the
// outcome of DeleteReden.
bool VerwijderStamRegel(int categorie, const std::string& sleutel)
{
    if (!StamRegelVerwijderbaar(categorie) || sleutel.empty())
        return false;
    // Handled before the key is read as a number, because a machine number may hold letters.
    if (categorie == Machines) {
        c().execute("DELETE FROM Articles WHERE ArticleNummer = ?", { sleutel });
        return true;
    }
    const StamTabel* t = tabelVan(categorie);
    const auto id = data::LeesGeheel(sleutel);
    if (!t || !id)
        return false;
    if (categorie == Redenen) {
        // Reasons are deleted by their record class; an IsNiets result counts as not deleted.
        return !Reden().DeleteReden(*id).IsNiets();
    }
    c().execute(std::string("DELETE FROM ") + t->naam + " WHERE ID = ?", { *id });
    return true;
}

// A record set that did not open counts as not in use, and eof is asked only of an open one.
// VerwijderStamRegel does not make this check, so a caller that wants to keep machine types in use
// has to ask here first.
bool MachineSoortInGebruik(const std::string& nummer)
{
    RecordRef rs = Machine().ControleerMachine(nummer);
    return rs.IsOpen() && !rs->eof();
}

} // namespace tkr::service
