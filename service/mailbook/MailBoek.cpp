/*
 * Fills three lists, the service reports and route lists from the file names in one folder and the
 * addresses from a table, and lets the user mark rows, delete the marked files or hand them to the
 * mail screen. Vul keeps the file names in bestanden_ and gives each row the number of its file;
 * Bestand goes from that number back to the path, so Vul has to run first. A mark is not kept in
 * this class: it is the text colour of the row in the grid, which the delete and mail actions read
 * back.
 */
#include "service/mailbook/MailBoek.h"

#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "output/mail/MailContext.h"
#include "platform/db/Database.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cctype>

namespace tkr::service {

namespace {

constexpr const char* kVraagRapporten = "Wilt u dit servicerapport echt verwijderen uit de bovenste lijst?";
constexpr const char* kVraagRouteLijsten = "Wilt u deze routelijst echt verwijderen uit de middelste lijst?.";

// Only tekst is put in lower case, so deel has to be given in lower case. The unsigned char is
// needed because tolower is undefined for negative values.
bool bevat(std::string tekst, const char* deel)
{
    std::transform(
        tekst.begin(), tekst.end(), tekst.begin(), [](unsigned char c) { return std::tolower(c); });
    return tekst.find(deel) != std::string::npos;
}

std::string zonderKomma(std::string tekst)
{
    std::erase(tekst, ',');
    return tekst;
}

} // namespace

// Cuts the name at its underscores. A name of 18 characters is a route list with two fields, any
// other a report with four, and each field must end in an underscore. So "a_b_c_d_1.pdf" gives the
// report fields a, b, c and d and ignores the rest, while "a_b_c_d.pdf" gives nothing because the
// fourth field has no underscore after it.
std::optional<MailBestand> LeesBestandsNaam(const std::string& naam)
{
    if (!bevat(naam, "pdf") && !bevat(naam, "jpg"))
        return std::nullopt;
    MailBestand b;
    b.bestand = naam;
    b.soort = tekst::Len(naam) == 18 ? MailBestand::Soort::RouteLijst : MailBestand::Soort::Rapport;
    const size_t velden = b.soort == MailBestand::Soort::RouteLijst ? 2 : 4;
    size_t begin = 0;
    for (size_t i = 0; i < velden; ++i) {
        const size_t streep = naam.find('_', begin);
        if (streep == std::string::npos)
            return std::nullopt;
        std::string veld = naam.substr(begin, streep - begin);
        if (i > 0)
            veld = tekst::Trim(veld);
        b.velden[i] = zonderKomma(veld);
        begin = streep + 1;
    }
    return b;
}

std::vector<MailBestand> LeesMailMap(const std::filesystem::path& map)
{
    std::vector<std::string> namen;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty list and no exception.
    for (std::filesystem::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec))
        if (it->is_regular_file(ec))
            namen.push_back(it->path().filename().string());
    // A directory is read in no fixed order; sorting gives the rows and their numbers the same
    // order each time.
    std::sort(namen.begin(), namen.end());
    std::vector<MailBestand> bestanden;
    for (const std::string& n : namen)
        if (auto b = LeesBestandsNaam(n))
            bestanden.push_back(std::move(*b));
    return bestanden;
}

MailBoek::MailBoek(
    const std::array<RasterPoort*, 3>& lijsten, MailBoekOmgeving& omgeving, std::filesystem::path map)
    : lijsten_(lijsten)
    , o_(omgeving)
    , map_(std::move(map))
{
}

void MailBoek::VulLijst(int l, const std::vector<std::array<std::string, 5>>& rijen)
{
    std::vector<std::vector<std::string>> cellen;
    cellen.reserve(rijen.size());
    for (const auto& rij : rijen)
        cellen.emplace_back(rij.begin(), rij.end());
    RasterPoort& r = raster(l);
    r.VulRijen(cellen);
    r.ZetRij(1);
    r.ZetKolom(0);
}

bool MailBoek::Gemarkeerd(int l, int rij) const
{
    // Column 0 stands for the whole row, as SelecteerRegel colours all its cells.
    return raster(l).Voorkleur(rij, 0) == mailboek::Gemarkeerd;
}

void MailBoek::Vul()
{
    using Rij = std::array<std::string, 5>;
    std::vector<Rij> rapporten, routes;
    // Emptied together with the lists, because the row numbers start again at 1.
    bestanden_ = {};
    try {
        for (const MailBestand& b : LeesMailMap(map_)) {
            if (b.soort == MailBestand::Soort::Rapport) {
                // The name and the row are added together and the number is the size before adding
                // plus one, so the third report has number 3 and its name stands at index 2.
                bestanden_[mailboek::Rapporten].push_back(b.bestand);
                rapporten.push_back({ b.velden[0], b.velden[1], b.velden[2], b.velden[3],
                    std::to_string(rapporten.size() + 1) });
                continue;
            }
            // An empty abbreviation names no mechanic (an empty key would list them all).
            // The file name carries the mechanic's short code.
            std::string kort = b.velden[1];
            const std::optional<MonteurRecord> monteur
                = kort.empty() ? std::nullopt : Monteur().Zoek(kort, MonteurSleutel::Kort);
            // The file is passed over before its name is kept, so it takes no number and the names
            // and rows stay in step.
            if (!monteur) {
                o_.Groen("U ziet niet alle regels omdat de afkorting " + tekst::Mid(b.bestand, 12, 2)
                    + " niet voorkomt in de tabel medewerker. ");
                continue;
            }
            bestanden_[mailboek::RouteLijsten].push_back(b.bestand);
            routes.push_back(
                { b.velden[0], zonderKomma(monteur->Kort), zonderKomma(monteur->Naam),
                    zonderKomma(monteur->Telefoon), std::to_string(routes.size() + 1) });
        }
    } catch (const std::exception&) {
        // A folder or a table that cannot be read leaves what was read so far.
    }
    VulLijst(mailboek::Rapporten, rapporten);
    VulLijst(mailboek::RouteLijsten, routes);

    std::vector<Rij> adressen;
    try {
        MailAdres m;
        RecordRef r = m.Getmailadres(0, Lijster::EigenBoek);
        if (r.IsOpen())
            for (db::Recordset& rs = *r; !rs.eof(); rs.moveNext())
                adressen.push_back(
                    { data::Tekst(rs["ID"]), data::Tekst(rs["Naam"]), data::Tekst(rs["mailadres"]),
                        data::Tekst(rs["Omschrijving"]), std::to_string(adressen.size() + 1) });
    } catch (const std::exception&) {
        // Unlike the two file lists, the addresses are shown completely or not at all.
        adressen.clear();
    }
    VulLijst(mailboek::Adressen, adressen);
}

std::optional<std::filesystem::path> MailBoek::Bestand(int lijst, int rij) const
{
    if (lijst != mailboek::Rapporten && lijst != mailboek::RouteLijsten)
        return std::nullopt;
    // The file is found by the number in the row and not by the row's position. When row 2 is
    // deleted, the file with number 3 moves up to row 2 but still leads to index 2 of the names.
    // An empty or unreadable number, or one outside the names, gives no path.
    const auto nummer = data::LeesGeheel(raster(lijst).Cel(rij, mailboek::NummerKolom));
    const auto& namen = bestanden_[static_cast<size_t>(lijst)];
    if (!nummer || *nummer < 1 || *nummer > static_cast<int64_t>(namen.size()))
        return std::nullopt;
    return map_ / namen[static_cast<size_t>(*nummer - 1)];
}

bool MailBoek::VerwijderGemarkeerde(int lijst, const std::string& vraag)
{
    // False means only that the question was answered with no; after a yes the result is true even
    // when no file could be removed.
    if (!o_.VraagJaNee(vraag))
        return false;
    // The rows are visited bottom up, so a removal leaves the rows still to visit in place.
    const int sleutelKolom = lijst == mailboek::Rapporten ? 1 : 0;
    for (int rij = raster(lijst).Rijen() - 1; rij >= 1; --rij) {
        if (raster(lijst).Cel(rij, sleutelKolom).empty() || !Gemarkeerd(lijst, rij))
            continue;
        const auto pad = Bestand(lijst, rij);
        std::error_code ec;
        // The row goes only when its file has really been deleted. A file that is missing or
        // cannot be removed keeps its row, and the loop goes on with the next.
        if (!pad || !std::filesystem::is_regular_file(*pad, ec) || !std::filesystem::remove(*pad, ec))
            continue;
        // Read before the row is removed, since that changes the count: two rows are the headings
        // and the last file.
        const bool laatste = raster(lijst).Rijen() <= 2;
        raster(lijst).VerwijderRij(rij);
        if (laatste)
            break;
    }
    return true;
}

bool MailBoek::VerwijderRapporten()
{
    return VerwijderGemarkeerde(mailboek::Rapporten, kVraagRapporten);
}

bool MailBoek::VerwijderRouteLijsten()
{
    return VerwijderGemarkeerde(mailboek::RouteLijsten, kVraagRouteLijsten);
}

void MailBoek::Verwijder()
{
    // A selection alone is not enough: the current row must also have text in one of its first two
    // columns, which rules out an empty row.
    auto heeftMarkering = [this](int lijst) {
        if (!raster(lijst).IsIetsGeselecteerd())
            return false;
        const int rij = raster(lijst).Rij();
        return !raster(lijst).Cel(rij, 0).empty() || !raster(lijst).Cel(rij, 1).empty();
    };
    const struct {
        int lijst;
        int volgende;
    } stappen[]
        = { { mailboek::Rapporten, mailboek::RouteLijsten }, { mailboek::RouteLijsten, mailboek::Adressen } };
    // At most one list is handled per call, the reports before the route lists. Its return follows
    // even when the user answers no, so a second question never comes up. When the list has no
    // more than two rows left, the focus moves to the next list.
    for (const auto& s : stappen) {
        if (!heeftMarkering(s.lijst))
            continue;
        if (s.lijst == mailboek::Rapporten)
            VerwijderRapporten();
        else
            VerwijderRouteLijsten();
        raster(s.lijst).BetreedCel();
        if (raster(s.lijst).Rijen() <= 2) {
            raster(s.volgende).Focus();
            raster(s.volgende).BetreedCel();
        }
        return;
    }
}

std::vector<std::string> MailBoek::GemarkeerdeBestanden() const
{
    std::vector<std::string> paden;
    // The paths come in a fixed order, reports before route lists and each from top to bottom.
    // Whether a file still exists is not tested here.
    for (int lijst : { mailboek::Rapporten, mailboek::RouteLijsten })
        for (int rij = 1; rij < raster(lijst).Rijen(); ++rij) {
            if (!Gemarkeerd(lijst, rij))
                continue;
            if (lijst == mailboek::Rapporten && raster(lijst).Cel(rij, 0).empty()
                && raster(lijst).Cel(rij, 2).empty())
                continue;
            if (auto pad = Bestand(lijst, rij))
                paden.push_back(pad->string());
        }
    return paden;
}

void MailBoek::SelecteerRegel(int lijst)
{
    RasterPoort& r = raster(lijst);
    const int rij = r.Rij();
    // Row 0 holds the headings and cannot be marked.
    if (rij < 1 || rij >= r.Rijen())
        return;
    // Every cell of the row takes the marking colour; the cursor goes to its first column.
    for (int k = 0; k < r.Kolommen(); ++k)
        r.ZetVoorkleur(rij, k, mailboek::Gemarkeerd);
    r.ZetRij(rij);
    r.ZetKolom(0);
}

void MailBoek::RelatieMailen()
{
    // With a selection in both lists nothing is sent: both selections are cleared and the user has
    // to choose again.
    if (raster(mailboek::Rapporten).IsIetsGeselecteerd()
        && raster(mailboek::RouteLijsten).IsIetsGeselecteerd()) {
        raster(mailboek::Rapporten).Deselecteer();
        raster(mailboek::RouteLijsten).Deselecteer();
        raster(mailboek::Rapporten).BetreedCel();
        o_.Groen("U kunt niet een servicerapport én een routelijst versturen.");
        return;
    }
    // The address comes from the row with the cursor, without a mark; columns 1 and 2 are the name
    // and mail address that Vul put there. When no file is marked the mail screen still opens,
    // with an empty list of files.
    const int rij = raster(mailboek::Adressen).Rij();
    mail::MailContext context;
    context.mailBoek = { raster(mailboek::Adressen).Cel(rij, 1), raster(mailboek::Adressen).Cel(rij, 2),
        GemarkeerdeBestanden() };
    o_.ToonMailScherm(std::move(context));
}

} // namespace tkr::service
