/*
 * Keeps the state of the customer card by row index: tekst_ holds the texts, aan_ the rows that
 * may get the focus, and modus_ decides what the mode button does. Laad must run first, since it
 * sets the mode and fills or locks the rows that the later events work on. Events from the plain
 * boxes, the masked editor and the invoicing list then change that state, and everything visible
 * goes out through o_. Knop leads to bewaar or verwijder, which write to the database, update the
 * session and its listeners, and end in sluit.
 */
#include "service/customers/KlantKaart.h"

#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/HelpOnderwerpen.h"
#include "schermnamen/Service.h"
#include "service/customers/KlantenOverzicht.h"
#include "service/home/Weergave.h"
#include "service/machines/KlantVerwijderen.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>

namespace tkr::service {

namespace {

// The position in this table is the row number used throughout, for example 9 for invoicing and 25
// for the machine count. Inserting or moving a row means changing the fixed numbers in the methods
// below as well. Rows 0, 19, 20 and 23 carry a mask and so go through the masked editor.
constexpr lijsten::KaartRij kKaartRijTabel[kKaartRijen] = {
    { "Relatie nummer", 6, "##.###" },
    { "Naam", 30, "" },
    { "Bezoekadres", 24, "" },
    { "PostCode", 7, "" },
    { "Woonplaats", 20, "" },
    { "Provincie", 20, "" },
    { "Land", 20, "" },
    { "Telefoonnummer 1", 17, "" },
    { "Telefoonnummer 2", 17, "" },
    { "Facturatie", 15, "" },
    { "ContactPersoon", 20, "" },
    { "Afdeling", 20, "" },
    { "Mobiele Telefoon 1", 20, "" },
    { "Mobiele Telefoon 2", 20, "" },
    { "Email", 40, "" },
    { "InternetAdres", 30, "" },
    { "FactuurAdres", 24, "" },
    { "PC FactuurAdres", 7, "" },
    { "Plaats FactuurAdres", 20, "" },
    { "BankNummer", 22, "AAAA.AAAA.####.####.##" },
    { "GiroNummer", 22, "AAAA.AAAA.####.####.##" },
    { "KvKNummer", 20, "" },
    { "BetalingsWijze", 20, "" },
    { "BTW-nummer", 18, "AA.####.##.###.A##" },
    { "Branche", 10, "" },
    { "Aantal Machines", 2, "" },
    { "OpMerkingen", 200, "" },
};

// Takes the points of a mask out of a typed value, so "AA.####.##.###.A##" shrinks from 18
// positions to 14.
std::string zonderPunten(std::string s)
{
    std::erase(s, '.');
    return s;
}

// The row below and above, passing the machine count.
int rijOnder(int rij)
{
    return rij == 24 ? 26 : rij + 1;
}

// Mirrors rijOnder: 26 goes to 24. Neither checks the ends of the card, so callers must keep row 0
// from going up and row 26 from going down.
int rijBoven(int rij)
{
    return rij == 26 ? 24 : rij - 1;
}

} // namespace

std::span<const lijsten::KaartRij> KlantKaartRijen()
{
    return kKaartRijTabel;
}

KlantKaart::KlantKaart(KlantKaartOmgeving& omgeving)
    : KaartStaat(lijsten::Bewerking::Invoeren)
    , o_(omgeving)
{
    aan_[kMachineAantalRij] = false;
}

// The range test comes first because the row indexes the table directly.
bool KlantKaart::isEditorRij(int rij)
{
    return rij >= 0 && rij < kKaartRijen && *kKaartRijTabel[rij].masker != '\0';
}

// Gives the first row that can be typed in: the number for a new customer, the name for a changed
// one, whose number is locked. When deleting, or with no customer to show, only the close button
// is left.
int KlantKaart::eersteFocus() const
{
    if (ontbreekt_)
        return kKaartSluitKnop;
    switch (modus_) {
    case lijsten::Bewerking::Invoeren:
        return 0;
    case lijsten::Bewerking::Wijzigen:
        return 1;
    default:
        return kKaartSluitKnop;
    }
}

void KlantKaart::Laad(std::string_view opdracht)
{
    try {
        laadKlant(opdracht);
    } catch (const std::exception& e) {
        // Without a customer table there is nothing to show or store.
        ontbreekt_ = true;
        modusKnopAan_ = false;
        aan_.fill(false);
        o_.Mededeling(e.what(), true);
    }
}

void KlantKaart::laadKlant(std::string_view opdracht)
{
    // Any command other than change or delete opens the card for a new customer.
    if (opdracht == menuknop::KlantWijzigen)
        modus_ = lijsten::Bewerking::Wijzigen;
    else if (opdracht == menuknop::KlantVerwijderen)
        modus_ = lijsten::Bewerking::Verwijderen;
    else
        modus_ = lijsten::Bewerking::Invoeren;
    Klanten klanten;
    if (modus_ == lijsten::Bewerking::Invoeren) {
        // The result is not used; the proposal is worked out from the session's highest number,
        // which is then replaced by that proposal.
        klanten.GetKlanten("0", 0);
        // A highest number with no number after it ("99.999") leaves the choice to the user.
        HuidigeSessie().ZetHoogsteKlantNummer(
            VolgendKlantNummer(HuidigeSessie().HoogsteKlantNummer()).value_or(""));
        // Only proposed: the customer shown stays the current one until the new one is stored.
        tekst_[0] = data::Trim(HuidigeSessie().HoogsteKlantNummer());
        return;
    }
    const std::string nummer = data::Trim(HuidigeSessie().Klant().Nummer());
    // The empty test must come first: an empty number asks GetKlanten for the whole list, as
    // LeesKlantenLijst does, and could pass for a customer found.
    if (nummer.empty() || !klanten.GetKlanten(nummer, 0, modus_ == lijsten::Bewerking::Invoeren).HeeftRij()) {
        // A customer that is gone is not shown from the home screen's old values.
        ontbreekt_ = true;
        modusKnopAan_ = false;
        aan_.fill(false);
        o_.Mededeling("Deze klant bestaat niet meer.", true);
        return;
    }
    const auto rijen = module1ext::KlantRijTeksten(HuidigeSessie().Klant());
    std::copy(rijen.begin(), rijen.end(), tekst_.begin());
    // The number stays locked in a change because bewaar uses it as the key of the row to update.
    // A deletion locks every row.
    if (modus_ == lijsten::Bewerking::Wijzigen)
        aan_[0] = false;
    else
        aan_.fill(false);
}

// For a new customer, entering the name row checks the number once more, which catches a number
// left without the check in the editor. A number in use sends the focus back to row 0.
bool KlantKaart::KrijgtFocus(int rij)
{
    huidigeRij_ = rij;
    if (modus_ == lijsten::Bewerking::Invoeren && rij == 1 && BestaatKlantNummer(tekst_[0])) {
        naar(0);
        return false;
    }
    return isEditorRij(rij);
}

// Leaving street, postcode or place copies it to the invoicing address 14 rows further on, so row
// 2 fills row 16 and row 4 fills row 18. This overwrites what stood there, just as leaving the
// province overwrites the country.
void KlantKaart::VerliestFocus(int rij)
{
    switch (rij) {
    case 2:
    case 3:
    case 4:
        tekst_[static_cast<size_t>(rij + 14)] = tekst_[static_cast<size_t>(rij)];
        break;
    case 5:
        tekst_[6] = "NEDERLAND";
        break;
    default:
        break;
    }
}

// A move to a disabled row is dropped and the focus stays where it is. Targets outside the rows,
// such as the buttons, are passed on unchecked.
void KlantKaart::naar(int doel)
{
    if (doel >= 0 && doel < kKaartRijen && !aan_[static_cast<size_t>(doel)])
        return;
    o_.Focus(doel);
}

void KlantKaart::help()
{
    o_.Help(helponderwerp::Pagina(schermnaam::KlantKaart, modusWoord()));
}

void KlantKaart::Toets(int rij, int toets)
{
    switch (toets) {
    case vk::Up:
        if (rij >= 2) {
            // Row 9 lies under the invoicing list, so the list takes the focus after the move.
            // Going up from row 10 and going down from row 8 both end there.
            naar(rijBoven(rij));
            if (rij == 10)
                o_.Focus(kKaartFactuurLijst);
        }
        break;
    case vk::Down:
        if (rij <= 25) {
            naar(rijOnder(rij));
            if (rij == 8)
                o_.Focus(kKaartFactuurLijst);
        }
        break;
    case vk::Enter:
        if (rij >= 1 && rij <= 25) {
            const int volgende = rijOnder(rij);
            // Enter opens the next row before moving, because naar would otherwise refuse a
            // disabled one.
            if (volgende != kMachineAantalRij)
                aan_[static_cast<size_t>(volgende)] = true;
            naar(volgende);
            if (rij == 8)
                o_.Focus(kKaartFactuurLijst);
        }
        break;
    case vk::Escape:
        sluit();
        break;
    case vk::F1:
        help();
        break;
    default:
        break;
    }
}

void KlantKaart::Losgelaten(int rij)
{
    if (rij == 17)
        modusKnopAan_ = true;
}

bool KlantKaart::EditorToets(int toets, const std::string& waarde, int caret)
{
    const int rij = huidigeRij_;
    switch (toets) {
    case vk::Enter:
        // Stored before the number check, so that KrijgtFocus sees the typed number when the focus
        // moves on to row 1.
        tekst_[static_cast<size_t>(rij)] = waarde;
        // A caret at 6 means that all of "##.###" was passed. With a shorter number the check is
        // left to KrijgtFocus.
        if (rij == 0 && caret == 6 && BestaatKlantNummer(waarde))
            return true;
        naar(rij == 0 ? 1 : rij == 23 ? 24 : rij + 1);
        return true;
    case vk::Escape:
        sluit();
        return true;
    case vk::Up:
        if (rij > 0)
            naar(rijBoven(rij));
        return true;
    case vk::Down:
        if (rij < kKaartRijen - 1)
            naar(rijOnder(rij));
        return true;
    case vk::F1:
        help();
        return true;
    default:
        return false;
    }
}

// Copies the editor's value into the row on each letter, digit or Backspace released, so leaving
// with an arrow key keeps what was typed. Row 0 is only checked here, not stored.
void KlantKaart::EditorLosgelaten(int toets, const std::string& waarde, int caret)
{
    const int rij = huidigeRij_;
    if (rij == 0) {
        // The sixth position was just typed.
        if (caret == 6 && data::Trim(waarde).size() == 6 && BestaatKlantNummer(waarde))
            naar(0);
        return;
    }
    const bool teken
        = (toets >= 'A' && toets <= 'Z') || (toets >= '0' && toets <= '9') || toets == vk::Backspace;
    if (isEditorRij(rij) && teken)
        tekst_[static_cast<size_t>(rij)] = waarde;
}

// Besides answering, this locks rows 1 to 26 when the number exists and opens them when it is
// free. The mode button goes off first, so it also stays off when the lookup throws.
bool KlantKaart::BestaatKlantNummer(const std::string& nummer)
{
    modusKnopAan_ = false;
    Klanten klanten;
    RecordRef rs = klanten.GetKlanten(data::Trim(nummer), 0, modus_ == lijsten::Bewerking::Invoeren);
    const bool bestaat = rs.IsOpen() && !rs->eof();
    for (int rij = 1; rij < kKaartRijen; ++rij)
        aan_[static_cast<size_t>(rij)] = !bestaat;
    if (bestaat) {
        o_.Mededeling("Het Klantnummer " + nummer + " bestaat al.");
        return true;
    }
    modusKnopAan_ = true;
    return false;
}

std::vector<std::string> KlantKaart::FactuurKeuzes(bool alle)
{
    std::vector<std::string> keuzes;
    factuurGevonden_ = true;
    try {
        Factuur factuur;
        // An empty key asks for every code; otherwise the text of row 9 is looked up.
        std::string sleutel = alle ? std::string() : tekst_[9];
        RecordRef rs = factuur.GetFactuur(sleutel);
        // A text looked up that is no code gives nothing; the list of all is always open.
        if (!rs.IsOpen()) {
            factuurGevonden_ = false;
            return keuzes;
        }
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            keuzes.push_back(Veld(*rs, "FactuurOmschrijving"));
    } catch (const std::exception&) {
        // The list stays as far as it was filled.
    }
    return keuzes;
}

bool KlantKaart::FactuurGekozen(const std::string& tekst)
{
    modusKnopAan_ = true;
    if (!factuurGevonden_)
        return false;
    tekst_[9] = tekst;
    // Row 10 must be enabled before naar, which skips disabled rows.
    aan_[10] = true;
    naar(10);
    return true;
}

void KlantKaart::Knop(int index)
{
    // Closing is tested before the guards below, so it also works when the customer is missing or
    // the mode button is off.
    if (index == 1) {
        sluit();
        return;
    }
    if (!modusKnopAan_ || ontbreekt_)
        return;
    // The banner itself remembers the first press. Only when it still shows the confirmation text
    // does a second press act; any other message in between makes the user confirm again.
    if (o_.BannerTekst() != BevestigTekst()) {
        o_.Mededeling(BevestigTekst());
        o_.Focus(kKaartModusKnop);
        return;
    }
    if (modus_ == lijsten::Bewerking::Verwijderen)
        verwijder();
    else
        bewaar();
}

void KlantKaart::sluit()
{
    // Lets a second close request through only after a refused one has reset gesloten_.
    if (!SluitEenmaal())
        return;
    o_.VerwijderMededeling();
    // Refused, the card stands as it was and may close again.
    if (!o_.Sluit())
        gesloten_ = false;
}

KlantRecord KlantKaart::kaartKlant() const
{
    // A new customer starts empty; a changed one keeps what the card does not show.
    KlantRecord klant = modus_ == lijsten::Bewerking::Invoeren ? KlantRecord {} : HuidigeSessie().Klant();
    // Values are bound, so they go over as typed; the masked numbers without their points.
    auto teksten = KlantTeksten(klant);
    // The field list has no entry for the machine count, so rows 0 to 24 keep their index and row
    // 26 lands on 25. The count itself is set in bewaar.
    for (int rij = 0; rij < kKaartRijen; ++rij) {
        if (rij == kMachineAantalRij)
            continue;
        std::string w = data::Trim(tekst_[static_cast<size_t>(rij)]);
        // The customer number is not among these rows and keeps its point. The second trim removes
        // blanks that the points had separated from the ends.
        if (rij == 19 || rij == 20 || rij == 23)
            w = data::Trim(zonderPunten(w));
        *teksten[rij == 26 ? 25 : rij] = w;
    }
    return klant;
}

void KlantKaart::bewaar()
{
    KlantRecord klant = kaartKlant();
    // A copy, because klant is moved into the session below while the number is still needed.
    const std::string nummer = klant.Nummer();
    if (modus_ == lijsten::Bewerking::Invoeren) {
        klant.AantalMachines() = 0;
        tekst_[kMachineAantalRij] = "0";
        klant.PlanWeken().clear();
        if (data::Trim(tekst_[0]) == kVrijKlantNummer) {
            // A customer shown for one report, never stored.
            HuidigeSessie().ZetKlant(std::move(klant));
            HuidigeSessie().MeldKlantOpgeslagen();
            sluit();
            return;
        }
    } else {
        // A count that does not read as a number is stored as 0.
        klant.AantalMachines()
            = static_cast<int16_t>(data::LeesGeheel(tekst_[kMachineAantalRij]).value_or(0));
    }
    // A new customer is inserted and then changed within one transaction, and the commit comes
    // after both. On failure the session is untouched and the card stays open with its texts.
    try {
        db::Transaction tx(Con());
        Klanten klanten;
        if (modus_ == lijsten::Bewerking::Invoeren)
            klanten.InSertKlanten(nummer, klant);
        klanten.ChangeKlanten(nummer, klant);
        tx.commit();
    } catch (const std::exception& e) {
        o_.Mededeling(std::string("De klantgegevens zijn niet opgeslagen: ") + e.what(), true);
        return;
    }
    // Stored: the customer on the card becomes the current one.
    HuidigeSessie().ZetKlant(std::move(klant));
    // A new customer has no machine yet.
    if (modus_ == lijsten::Bewerking::Invoeren)
        HuidigeSessie().ZetMachine(0);
    // The notices go out after the session holds the new customer, so listeners read the stored
    // values.
    HuidigeSessie().MeldKlantOpgeslagen();
    if (modus_ == lijsten::Bewerking::Invoeren)
        HuidigeSessie().MeldMachine();
    sluit();
    // Runs after the close and therefore works only with the local number, not with the card's
    // fields.
    verwijderDubbeleKlant(nummer);
}

// Removes one surplus row per store, the second by ID: with IDs 10, 25 and 31, row 25 goes and 31
// waits for the next store. The log line is written and its file closed before the delete.
void KlantKaart::verwijderDubbeleKlant(const std::string& nummer)
{
    try {
        db::Recordset rs
            = Con().query("SELECT ID, Field1 FROM Klanten WHERE Field1 = ? ORDER BY ID", { nummer });
        if (rs.recordCount() < 2)
            return;
        rs.moveFirst();
        rs.moveNext();
        const int64_t id = rs["ID"].toInt();
        {
            std::ofstream log(
                std::filesystem::path(HuidigeDatabaseDir) / "DubbeleRecords.txt", std::ios::app);
            log << data::VandaagTekst() << ' ' << nummer << '\n';
        }
        Con().execute("DELETE FROM Klanten WHERE ID = ?", { id });
    } catch (const std::exception&) {
        // The doubled row stays until the next store; the customer itself is stored.
    }
}

void KlantKaart::verwijder()
{
    const std::string nummer = data::Trim(HuidigeSessie().Klant().Nummer());
    o_.Mededeling("Even geduld alstublieft, de klantgegevens worden nu verwijderd.");
    // The card deletes the session's customer, the one the home screen shows (it is loaded
    // for as long as the program runs).
    const bool opThuisScherm = !nummer.empty();
    try {
        // The customer goes with its history and machines, or stays whole; the notes file after.
        VerwijderKlantGeheel(nummer, opThuisScherm, o_.NotitieBestand(nummer));
    } catch (const std::exception& e) {
        o_.Mededeling(std::string("De klantgegevens zijn niet verwijderd: ") + e.what(), true);
        return;
    }
    // Reached only after a successful delete; a failure returns above with the card still open and
    // the home screen unchanged.
    if (opThuisScherm)
        o_.MaakThuisSchermLeeg();
    sluit();
}

} // namespace tkr::service
