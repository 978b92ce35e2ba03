#pragma once
// The mail book: the service reports and route lists waiting in "mail-map" and the
// mail addresses, in three lists. Marked reports or route lists go to the mail form as
// attachments of one mail, or are deleted from the folder.
//
// Every row of the two upper lists keeps the name of the file it was read from (by the
// running number in its hidden column 4): deleting and attaching use that name, never
// one put together again from the cells shown.
#include "grid/RasterPoort.h"
#include "output/mail/MailContext.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tkr::service {

namespace mailboek {
// The three lists, top to bottom.
inline constexpr int Rapporten = 0;
inline constexpr int RouteLijsten = 1;
inline constexpr int Adressen = 2;
// The hidden column of the running number.
inline constexpr int NummerKolom = 4;
// The colour of a marked row's text.
inline constexpr long Gemarkeerd = 0xFF0000;
} // namespace mailboek

// One file of the mail folder as the mail book reads its name.
struct MailBestand {
    enum class Soort { Rapport, RouteLijst };
    Soort soort = Soort::Rapport;
    // A report: plan weeks, customer number, name, place; a route list: date and the
    // mechanic's abbreviation. Commas are left out.
    std::array<std::string, 4> velden;
    std::string bestand; // the file name itself
};

// What a file name is: nothing for a name holding neither "pdf" nor "jpg" (in any
// letter case) or with fewer "_" than its kind has fields. A name of 18 characters is
// a route list ("2011-04-03_JA_.pdf", "03-04-2011_JA_.pdf"), any other a report.
std::optional<MailBestand> LeesBestandsNaam(const std::string& naam);
// The files directly in the folder, by name; a missing folder has none.
std::vector<MailBestand> LeesMailMap(const std::filesystem::path& map);

// What the mail book needs of its screen besides its lists: the banner, a question, the
// mail form.
class MailBoekOmgeving {
public:
    virtual ~MailBoekOmgeving() = default;
    virtual void Groen(const std::string& tekst) = 0;
    virtual bool VraagJaNee(const std::string& vraag) = 0;
    // Closes the mail form when it is open and opens it anew with the mail book's choice in
    // `context`.
    virtual void ToonMailScherm(mail::MailContext context) = 0;
};

class MailBoek {
public:
    // The three lists, top to bottom; a list that removes its only row empties it.
    MailBoek(const std::array<RasterPoort*, 3>& lijsten, MailBoekOmgeving& omgeving, std::filesystem::path map);

    // The two upper lists from the folder, the lower from the table of mail addresses.
    void Vul();
    // The button "Verwijder": the marked reports, else the marked route lists.
    void Verwijder();
    // The marked reports, resp. route lists, deleted after a Yes; false after a No.
    bool VerwijderRapporten();
    bool VerwijderRouteLijsten();
    // The button "Relatie Mailen".
    void RelatieMailen();
    // Marks the current row of a list (the row stays marked when it was).
    void SelecteerRegel(int lijst);

    // The files of the marked rows of both upper lists, reports first, as full paths.
    std::vector<std::string> GemarkeerdeBestanden() const;
    // The file of a row of the two upper lists, none for an empty row.
    std::optional<std::filesystem::path> Bestand(int lijst, int rij) const;

private:
    bool VerwijderGemarkeerde(int lijst, const std::string& vraag);
    RasterPoort& raster(int lijst) const { return *lijsten_[static_cast<size_t>(lijst)]; }
    bool Gemarkeerd(int lijst, int rij) const;
    void VulLijst(int lijst, const std::vector<std::array<std::string, 5>>& rijen);

    std::array<RasterPoort*, 3> lijsten_;
    MailBoekOmgeving& o_;
    std::filesystem::path map_;
    // The file of each row, by its running number minus 1.
    std::array<std::vector<std::string>, 2> bestanden_;
};

} // namespace tkr::service
