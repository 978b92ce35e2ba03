#pragma once
// The service report of the current customer: the rules of its entry column (the date,
// the four choices, the quantities and the title), and its two outputs, the printed
// sheets with their follow-up questions and the PDF in "mail-map" for the mail book.
// The page itself is a screen; the logic reaches it through RapportBlad.
#include "service/records/Planning.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tkr::service {

struct VrijProductRecord {
    std::string Naam, Hoeveelheid, Eenheid;
};

// The values of the report being made: what its entry column took and what its outputs
// print, store and mail. The entry column holds them for the life of the report.
struct RapportWaarden {
    // The visit date as the date box took it (the remembered choice and the mail).
    std::string datum;
    // The route-list row: the date on the page (route.datum), the mechanic's short code,
    // the counts and the remark.
    RouteRegel route;
    // The four choices as taken, the mechanic's telephone and the reason's ID.
    std::string monteur, status, reden, facturatie;
    std::string monteurTelefoon;
    int64_t redenID = 0;
    // The title the reason and the service visits give, the remarks as printed, the
    // filter counts and the free product.
    std::string titel, opmerkingen;
    std::string voorFilters, naFilters;
    VrijProductRecord vrijProduct;
    // The choices as the next report may take them over.
    RapportKeuzes Keuzes() const { return { datum, monteur, status, reden, facturatie }; }
};

// The reserved number of a customer shown without a row in Klanten.
inline constexpr const char* kLosseKlant = "99.999";
inline constexpr int kMachinesPerPagina = 7;

// What the entry column and the outputs need of the report page.
class RapportBlad {
public:
    virtual ~RapportBlad() = default;
    // The choices grid, row 1 (mechanic, status, reason, invoicing form), and the width
    // of its columns in twips.
    virtual void ZetKeuze(int kolom, const std::string& tekst) = 0;
    virtual int KeuzeBreedte(int kolom) const = 0;
    // The supplies grid: quantities in column 1, the free product in row 5, the remarks
    // in column 3 of rows 1 to 5 (that column's width in twips).
    virtual void ZetLevering(int rij, int kolom, const std::string& tekst) = 0;
    virtual int OpmerkingBreedte() const = 0;
    // The agreement cell, the title and the date label.
    virtual void ZetAkkoord(const std::string& tekst) = 0;
    virtual void ZetTitel(const std::string& tekst) = 0;
    virtual void ZetDatumLabel(const std::string& tekst) = 0;
    // Draws the machines of page `pagina`, which becomes the page shown, and sets the page
    // buttons.
    virtual void ZetMachineOpRapport(int pagina) = 0;
    // The page buttons shown or hidden (drawing a page hides them).
    virtual void ToonPaginaKnoppen(bool zichtbaar) = 0;
    // Prints pages 1 .. paginas as the sheets of one print job; false when the printer
    // could not print.
    virtual bool PrintPaginas(int paginas) = 0;
    // The page as it is drawn now, rendered (never read from the screen) into a bitmap.
    virtual bool BewaarPagina(const std::filesystem::path& bitmap) = 0;
    // The firm's name as the page read it when it loaded.
    virtual std::string BedrijfsNaam() const = 0;
};

// What ties the report page to the entry that works on it. The entry makes it and opens
// the page with it; the page puts itself in it for as long as it lives, and reads the
// values of the report being made through it. A page without it (or whose values give
// nullptr) shows an empty report.
struct RapportKoppeling {
    RapportBlad* blad = nullptr;
    std::function<const RapportWaarden*()> waarden;
};

// What the outputs ask of the entry screen and the program.
class RapportVragen {
public:
    virtual ~RapportVragen() = default;
    virtual bool VraagJaNee(const std::string& vraag) = 0;
    // Asks Yes/No and returns the answer code (6 Yes, 7 No).
    virtual int VraagAntwoord(const std::string& vraag) = 0;
    // The mail form, confirming the appointment of the report being made.
    virtual void ToonMailScherm(const RapportWaarden& waarden) = 0;
    // The home screen's customer grid: the number (row 0) and the e-mail address (row 14).
};

// ---- pages and files

// Pages of seven machines; a customer without machines still gets one page.
int RapportPaginas(int machines);
// The page buttons for page `pagina` of a customer with `machines` machines.
struct PaginaKnoppen {
    bool zichtbaar = false;
    bool volgende = false;
    bool vorige = false;
};
PaginaKnoppen KnoppenVoor(int pagina, int machines);
// The name of a page bitmap: plan weeks, number, name and place, each followed by "_",
// the page number when the report has more than one page, and ".bmp". The name and place
// lose their double quotes, commas and slashes first, in the current customer as well.
std::string RapportBitmapNaam(int paginas, int pagina);
// The file `naam` directly inside `map`; nothing when the name is not one plain file name
// or the path would leave the folder.
std::optional<std::filesystem::path> BestandInMap(const std::filesystem::path& map, const std::string& naam);

// The machine lines of page `pagina` (seven a page) of the current customer: type, brand,
// kind, location, plan week and last visit (day first). The current machine and its kind
// are left as they were.
std::vector<std::array<std::string, 6>> MachineRegels(int pagina);

// ---- the entry column

// A text cut into lines for a column of the choices grid, each line ended by CR LF: at
// most the column's width in twips divided by 100 characters a line (rounded half to
// even, at least 1), broken after a blank or a "/" so that no word is cut; only a word
// longer than a line is. Blanks at a break are left out.
std::string KnipVoorKolom(const std::string& tekst, int breedteTwips);
// The title of the report: the company name up to its first blank, and " Service Rapport"
// or " Bezoek Rapport".
std::string TitelVoor(const std::string& bedrijfsNaam, bool serviceBeurt);
// The page's title when it loads: the entry's title, else the company name's first nine
// characters, trimmed; the whole company name for the customer without a row.
std::string PaginaTitel(bool losseKlant, const std::string& bedrijfsNaam, const std::string& titel);

class RapportInvoer {
public:
    // `bedrijfsNaam`: the firm's own name, which heads the title.
    // The sheet is the one the coupling holds now: a sheet closed meanwhile is not written.
    RapportInvoer(std::shared_ptr<RapportKoppeling> koppeling, std::string bedrijfsNaam)
        : koppeling_(std::move(koppeling))
        , bedrijfsNaam_(std::move(bedrijfsNaam))
    {
    }
    // The screen loads: the running values and the page's entry cells emptied.
    void Laad();
    RapportWaarden& Waarden() { return waarden_; }
    const RapportWaarden& Waarden() const { return waarden_; }

    enum class Datum { Fout, Leeg, Goed };
    // Enter in the date box: Fout after the green banner, Leeg when the month part is
    // above 12 (the box is emptied), Goed when the date was taken (into `datum`).
    Datum DatumEnter(const std::string& tekst, std::string& datum);
    // The date taken over when the mechanic list gets the focus; false after the banner.
    bool DatumOvernemen(const std::string& tekst, const std::string& getoond, std::string& datum);
    // A text converted as the date box's Enter does (month names to numbers, trimmed).
    static std::string ZetDatumOm(const std::string& tekst);

    // Enter in choice list 0 .. 3 with its text; false when the text names no row (the
    // focus stays in the list). The list's text as taken is left in `tekst`. The reason
    // sets the title by the ServiceBeurt box's text.
    bool KiesUitLijst(int lijst, std::string& tekst, const std::string& serviceBeurt = {});
    // The customer's own invoicing code (the customer's Facturatie), unless empty or "FaxNr".
    static std::string EigenFacturatie(bool ookFaxNr);
    // A click on the label "Facturatie": the customer's own code as the invoicing form.
    std::string NeemEigenFacturatie();

    // Enter in quantity box 5 .. 12 with its text; the box's text may change.
    void LeveringEnter(int box, std::string& tekst);

    // "DagInvoer Ophalen": the remembered choices back; nothing when the remembered
    // mechanic is gone (after the message box).
    std::optional<RapportKeuzes> DagInvoerOphalen();

private:
    void Titel(const std::string& box);
    RapportBlad* blad() const { return koppeling_ ? koppeling_->blad : nullptr; }
    std::shared_ptr<RapportKoppeling> koppeling_;
    std::string bedrijfsNaam_;
    RapportWaarden waarden_;
};

// ---- the outputs

class RapportUitvoer {
public:
    RapportUitvoer(RapportBlad& blad, RapportVragen& vragen, RapportWaarden& waarden)
        : blad_(blad)
        , vragen_(vragen)
        , w_(waarden)
    {
    }
    // "Printen": the sheets, then the route list, the plan week, the mail and the agenda
    // message. A printer that fails ends the action with a red banner and nothing else
    // changes. False when nothing was printed.
    bool Printen(const std::string& opmerkingen);
    // "Scannen": one PDF of all pages in "mail-map" under the program folder; no page
    // bitmap stays behind. The PDF's path, or nothing after a banner.
    std::optional<std::filesystem::path> Scannen(const std::string& opmerkingen);

private:
    void Opmerkingen(const std::string& opmerkingen);
    RapportBlad& blad_;
    RapportVragen& vragen_;
    RapportWaarden& w_;
};

} // namespace tkr::service
