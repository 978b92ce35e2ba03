/*
 * Runs the list of debtors, creditors or sub-administrations, both as a menu screen and as the
 * picker that answers a booking line or an invoice. Laad turns the command code into a role, and
 * the role decides what Enter, Escape and closing do. The list itself holds only relation numbers;
 * RelatieRijen reads the rows behind them in blocks when they are asked for. Screens and messages
 * go through LijstOmgeving, and the answer goes to the target that keuzeDoel gives, which can be
 * absent.
 */
#include "bookkeeping/relations/RelatieLijst.h"

#include "records/MutatieBoeken.h"
#include "records/Relaties.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/Kaarten.h"
#include "schermnamen/Posten.h"
#include "schermnamen/Relaties.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <unordered_map>

namespace tkr::relaties {

// The debtor's card also serves as the result after the switch, so a value outside the three kinds
// still gets a card.
schermnaam::Deur<KaartVraag> KaartDeur(RelatieSoort soort)
{
    switch (soort) {
    case RelatieSoort::Crediteur:
        return schermnaam::CrediteurOp;
    case RelatieSoort::SubAdministratie:
        return schermnaam::SubAdministratieOp;
    case RelatieSoort::Debiteur:
        break;
    }
    return schermnaam::DebiteurOp;
}

using lijsten::Bewerking;

namespace {

// A text shorter than n comes back whole, so short or empty command codes can be compared with a
// series without a length check.
std::string begin(const std::string& s, size_t n)
{
    return s.substr(0, n);
}

RelatieRij rijVan(const db::Recordset& rs)
{
    RelatieRij r;
    // The cells follow the column order of kRelatieKolommen, from NUM in cell 0 to PA_PLAATS in
    // cell 8.
    for (size_t k = 0; k < 9; ++k)
        r.cel[k] = data::Trim(data::Tekst(rs[k]));
    r.cel[9] = r.cel[0];
    return r;
}

// Text placed at fixed columns: a field at column n goes on the next line when the
// line already reaches past it.
class Kolommen {
public:
    // Columns count from 1. With "12" placed at column 10 the line is 11 long, so a field at
    // column 18 gets 6 blanks before it. A line of 18 or longer would send that field to the next
    // line.
    void zet(size_t kolom, const std::string& tekst)
    {
        if (lengte_ >= kolom) {
            tekst_ += "\r\n";
            lengte_ = 0;
        }
        tekst_.append(kolom - 1 - lengte_, ' ');
        lengte_ = kolom - 1;
        tekst_ += tekst;
        lengte_ += tekenLengte(tekst);
    }
    void regel(const std::string& tekst = {})
    {
        tekst_ += tekst + "\r\n";
        lengte_ = 0;
    }
    void regelOp(size_t kolom, const std::string& tekst)
    {
        zet(kolom, tekst);
        regel();
    }
    const std::string& tekst() const { return tekst_; }

private:
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes. An accented letter
    // takes two bytes but one column, and counting bytes would pull the fields after it to the
    // left.
    static size_t tekenLengte(const std::string& s)
    {
        size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    }
    std::string tekst_;
    size_t lengte_ = 0;
};

} // namespace

namespace {

// rijVan reads these columns by position and the printed list takes its cells from there, so a
// change of order has to be made in all three.
constexpr const char* kRelatieKolommen
    = "SELECT NUM, SLEUTEL_1, NAAM, ADRES, PC, PLAATS, PA, PA_PC, PA_PLAATS FROM ";

// Reads the recordset to its end; the first column has to be the relation number.
std::vector<int64_t> nummersVan(db::Recordset rs)
{
    std::vector<int64_t> nummers;
    for (; !rs.eof(); rs.moveNext())
        nummers.push_back(rs[0].toInt());
    return nummers;
}

} // namespace

// The ascending order is needed by zoekNummer, which searches the numbers by halving.
std::vector<int64_t> LeesRelatieNummers(RelatieSoort soort)
{
    return nummersVan(db::DatabaseConnectie().query(
        "SELECT NUM FROM " + db::Connection::quoteIdentifier(Gegevens(soort).tabel) + " ORDER BY NUM"));
}

// Wildcards in the typed text are escaped and so match only themselves: "50%" finds the text
// "50%". One bound value serves all four columns through ?1.
std::vector<int64_t> ZoekRelatieNummers(RelatieSoort soort, const std::string& tekst)
{
    const std::string patroon = "%" + db::Connection::likeLiteral(tekst) + "%";
    return nummersVan(db::DatabaseConnectie().query("SELECT NUM FROM "
            + db::Connection::quoteIdentifier(Gegevens(soort).tabel)
            + " WHERE SLEUTEL_1 LIKE ?1 ESCAPE '\\' OR NAAM LIKE ?1 ESCAPE '\\' OR ADRES LIKE ?1 ESCAPE '\\' "
              "OR PLAATS LIKE ?1 ESCAPE '\\' ORDER BY NUM",
        { patroon }));
}

// Gives one row for each number asked, in the order asked. A number without a row in the table
// keeps an empty RelatieRij, which NeemRelatieOver uses to see that a relation is not there.
std::vector<RelatieRij> LeesRelatieRijen(RelatieSoort soort, std::span<const int64_t> nummers)
{
    std::vector<RelatieRij> rijen(nummers.size());
    // Without numbers the condition would become "IN ()", so no query is made.
    if (nummers.empty())
        return rijen;
    std::string sql
        = kRelatieKolommen + db::Connection::quoteIdentifier(Gegevens(soort).tabel) + " WHERE NUM IN (";
    std::vector<db::Value> waarden;
    for (int64_t n : nummers) {
        // The first number adds "?" and each next one ",?", so three numbers give "?,?,?" with
        // three values.
        sql += waarden.empty() ? "?" : ",?";
        waarden.emplace_back(n);
    }
    sql += ")";
    // The query has no order of its own, so the rows are gathered by number and put in their
    // places afterwards.
    std::unordered_map<int64_t, RelatieRij> perNummer;
    for (auto rs = db::DatabaseConnectie().query(sql, waarden); !rs.eof(); rs.moveNext())
        perNummer.emplace(rs[0].toInt(), rijVan(rs));
    for (size_t i = 0; i < nummers.size(); ++i)
        if (auto r = perNummer.find(nummers[i]); r != perNummer.end())
            rijen[i] = r->second;
    return rijen;
}

// The blocks read so far belong to positions in the old list and have to go with it.
void RelatieRijen::Zet(std::vector<int64_t> nummers)
{
    nummers_ = std::move(nummers);
    Vergeet();
}

// The new number goes to the end, whatever its value; the order by number returns when the list is
// read again.
void RelatieRijen::VoegToe(int64_t nummer)
{
    nummers_.push_back(nummer);
    Vergeet();
}

// Drops the rows that were read but keeps the numbers, so the next access fetches the current
// contents. Map and queue are emptied together, since each block in the one has its entry in the
// other.
void RelatieRijen::Vergeet()
{
    blokken_.clear();
    volgorde_.clear();
}

// Reads the block of the row when it is not held yet. With blocks of 100, row 250 is place 50 of
// block 2. The row must exist. The reference lasts only until its block is dropped, so it should
// not be kept while other rows are read.
const RelatieRij& RelatieRijen::operator[](size_t rij)
{
    const size_t b = rij / kBlok;
    auto it = blokken_.find(b);
    if (it == blokken_.end()) {
        const size_t begin = b * kBlok;
        // The last block is shorter: 250 numbers in blocks of 100 leave 50 for it.
        const size_t aantal = std::min(kBlok, nummers_.size() - begin);
        // The block that was read first gives way, even when it was used a moment ago; this limits
        // how many rows are held at once.
        if (volgorde_.size() >= kBlokken) {
            blokken_.erase(volgorde_.front());
            volgorde_.pop_front();
        }
        volgorde_.push_back(b);
        it = blokken_
                 .emplace(
                     b, LeesRelatieRijen(soort_, std::span<const int64_t>(nummers_).subspan(begin, aantal)))
                 .first;
    }
    return it->second[rij - b * kBlok];
}

RelatieLijst::RelatieLijst(RelatieSoort soort, LijstOmgeving& omgeving)
    : soort_(soort)
    , omgeving_(omgeving)
    , rijen_(soort)
{
}

// The kind's own code with 1, 2 or 3 behind it gives the three menu roles. Booking gives a picker,
// which is the invoice picker only for debtors in a journal of kind F; a creditor list there is
// still a booking picker.
RelatieLijst::Rol RelatieLijst::RolVan(
    RelatieSoort soort, const std::string& code, const std::string& dagboekSoort)
{
    const std::string eigen(Gegevens(soort).codeBegin);
    if (code == eigen + "1")
        return Rol::VasteGegevens;
    if (code == eigen + "2")
        return Rol::Grootboekkaart;
    if (code == eigen + "3")
        return Rol::Posten;
    if (code == menuknop::Boeken)
        return soort == RelatieSoort::Debiteur && dagboekSoort == "F" ? Rol::FactuurKiezer
                                                                      : Rol::BoekingKiezer;
    if (code == menuknop::MutatiesOpRegel || code == menuknop::MutatiesOpDatum)
        return Rol::MutatieKiezer;
    return Rol::Anders;
}

bool RelatieLijst::isKiezer() const
{
    return rol_ == Rol::BoekingKiezer || rol_ == Rol::FactuurKiezer;
}

void RelatieLijst::Laad(const std::string& code)
{
    const SoortGegevens& g = gegevens();
    code_ = code;
    // The target is needed before the role is known, because the kind of its journal helps to
    // decide the role.
    const auto kiezerDoel = keuzeDoel();
    rol_ = RolVan(soort_, code_, kiezerDoel ? kiezerDoel->DagboekSoort() : std::string());
    if (const auto doel = keuzeDoel(); doel && rol_ == Rol::BoekingKiezer)
        doel->ZetRelatieSoort(g.letter);
    titel_ = rol_ == Rol::VasteGegevens ? g.titelVasteGegevens
        : rol_ == Rol::Grootboekkaart   ? g.titelGrootboekkaart
        : rol_ == Rol::Posten           ? g.titelPosten
                                        : g.titel;
    afdrukken_ = false;
    uitleg_.clear();
    // The relations' fixed data can be kept without a control account; the other roles check for
    // one.
    if (rol_ != Rol::VasteGegevens)
        controleerRekening();
    rijen_.Zet(LeesRelatieNummers(soort_));
    rij_ = 0;
    if (rol_ == Rol::BoekingKiezer) {
        const auto doel = keuzeDoel();
        // Without a target 0 is searched for, which ends on the first row.
        zoekNummer(doel ? doel->Relatie() : 0);
    } else if (rol_ == Rol::FactuurKiezer) {
        // The debtor typed in the invoice choice, or that of the invoice already there.
        const auto doel = keuzeDoel();
        const bool bestaat = doel && doel->FactuurBestaat();
        const int64_t debiteur = doel ? doel->FactuurDebiteur() : 0;
        // A new invoice gives the text typed in the debtor field that asked, an existing one its
        // stored debtor. When the text is no number the list stays on its first row.
        const std::string tekst = !bestaat ? (doel ? doel->DebiteurTekst(debiteurVeld_) : std::string())
            : debiteur > 0                 ? std::to_string(debiteur)
                                           : std::string();
        if (const auto nummer = data::LeesGeheel(tekst))
            zoekNummer(*nummer);
    } else if (begin(code_, 9) == menuknop::ReeksMutaties || begin(code_, 9) == menuknop::ReeksRelaties) {
        // When nothing is remembered the starting number of the kind is tried. A number that is
        // not in the list leaves the first row current.
        const int64_t laatste = data::LaatsteRelatie(soort_).value_or(g.startZonderLaatste);
        // The list reopens on the last relation used, remembered whole.
        for (size_t i = 0; i < rijen_.size(); ++i)
            if (rijen_.nummer(i) == laatste) {
                rij_ = i;
                onthoudenNummer_ = laatste;
            }
    }
    if (soort_ == RelatieSoort::SubAdministratie && rijen_.empty())
        omgeving_.Mededeling("Er zijn geen subadministraties.");
}

// A missing control account gives a message but does not stop the list from loading. The longer
// explanation is added only when there are no relations of this kind at all.
void RelatieLijst::controleerRekening()
{
    const SoortGegevens& g = gegevens();
    if (const auto rekening = ZoekControleRekening(soort_)) {
        // The booking line that the list answers is on the control account of the kind.
        if (const auto doel = keuzeDoel(); doel && rol_ == Rol::BoekingKiezer)
            doel->ZetRegelRekening(rekening->reken);
        return;
    }
    omgeving_.Mededeling(g.geenControleRekening);
    if (data::AantalRelaties(soort_) == 0) {
        uitleg_ = "Er zijn geen boekingsregels gevonden voor deze keuze.";
        for (const char* regel : g.uitleg)
            uitleg_ += std::string("\n") + regel;
    }
}

// Goes to the first number that is equal or higher: with 10, 20 and 30, searching 15 ends on 20.
// Searching 40 leaves the current row as it is. The numbers must be in ascending order.
void RelatieLijst::zoekNummer(int64_t nummer)
{
    const auto& nummers = rijen_.nummers();
    if (const auto n = std::lower_bound(nummers.begin(), nummers.end(), nummer); n != nummers.end())
        rij_ = static_cast<size_t>(n - nummers.begin());
}

// A row outside the list, such as one clicked below the last, leaves the current row unchanged.
void RelatieLijst::kiesRij(size_t rij)
{
    if (rij < rijen_.size())
        rij_ = rij;
}

// Gives 0 when there is no current row; the callers take 0 or less as nothing chosen.
int64_t RelatieLijst::huidigNummer() const
{
    if (rij_ >= rijen_.size())
        return 0;
    return rijen_.nummer(rij_);
}

// Prepares the list after it was opened from a booking line or invoice; in other roles it does
// nothing. The state fields use -1 for on and 0 for off.
void RelatieLijst::Activeer(int toets)
{
    if (rol_ != Rol::BoekingKiezer && rol_ != Rol::FactuurKiezer)
        return;
    omgeving_.Bewerkstaat().CelBewerken = omgeving_.Bewerkstaat().Modus == lijsten::Bewerking::Geen ? 0 : -1;
    omgeving_.Bewerkstaat().KolomWisselen = -1;
    omgeving_.Bewerkstaat().ZoekenAan = -1;
    if (toets == 0 || toets == vk::Enter) {
        omgeving_.Bewerkstaat().HuidigeKolom = 0;
        return;
    }
    // The character typed in the booking grid starts the search.
    std::string teken;
    // Letter keys arrive as capitals and start the search in lower case: key 'A' searches for "a".
    // Digits and other printable ASCII characters are taken as they are.
    if (toets >= 'A' && toets <= 'Z')
        teken = static_cast<char>(toets - 'A' + 'a');
    else if (toets >= ' ' && toets < 0x7F)
        teken = static_cast<char>(toets);
    if (teken.empty())
        return;
    zoekVak_ = true;
    Zoek(zoekTekst_ + teken);
}

// In the pickers and the mutation series Enter and a click choose a row. In the kind's own menu
// roles both are switched off here.
void RelatieLijst::GridKrijgtFocus()
{
    if (rol_ == Rol::BoekingKiezer || rol_ == Rol::FactuurKiezer
        || begin(code_, 9) == menuknop::ReeksMutaties) {
        omgeving_.Bewerkstaat().EnterNaarScherm = -1;
        omgeving_.Bewerkstaat().KlikKiestRij = -1;
        omgeving_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
        omgeving_.Bewerkstaat().ZoekenAan = -1;
        // The list only browses, so cell editing goes off; choosing a row switches it on again.
        omgeving_.Bewerkstaat().CelBewerken = 0;
    } else if (begin(code_, 10) == gegevens().codeBegin) {
        // The comparison leaves out the last digit of the code, so it covers all three menu roles
        // of the kind.
        omgeving_.Bewerkstaat().KlikKiestRij = 0;
        omgeving_.Bewerkstaat().EnterNaarScherm = 0;
    }
}

void RelatieLijst::NieuweKaart()
{
    // Number 0 stands for a relation that does not exist yet.
    toonKaart(Bewerking::Invoeren, 0);
}

// The request is stored before the card is shown, so that mode and number are there when the card
// opens.
void RelatieLijst::toonKaart(Bewerking modus, int64_t nummer)
{
    // The card works in the mode asked; the list browses meanwhile.
    kaartVraag_ = { modus, nummer };
    omgeving_.Bewerkstaat().Modus = Bewerking::Geen;
    omgeving_.ToonKaart(soort_);
}

void RelatieLijst::schrijfLaatste(int64_t nummer)
{
    data::ZetLaatsteRelatie(soort_, nummer);
}

void RelatieLijst::Toets(int toets)
{
    if (gesloten_)
        return;
    // Keys of the numeric keypad are first turned into their ordinary ones, so that both Enter
    // keys reach the same case.
    toets = vk::ZonderNumeriekBlok(toets);
    switch (toets) {
    case vk::Enter:
        // An empty list has no row to open, and the pickers then do nothing on Enter.
        if (rij_ < rijen_.size())
            drillDown();
        else if (rol_ == Rol::Anders)
            omgeving_.Bewerkstaat().CelBewerken = -1;
        break;
    case vk::Escape:
        escape();
        break;
    case vk::F1: {
        const SoortGegevens& g = gegevens();
        if (rol_ == Rol::BoekingKiezer || rol_ == Rol::FactuurKiezer || rol_ == Rol::VasteGegevens)
            omgeving_.Help(g.help[0]);
        else if (rol_ == Rol::Grootboekkaart)
            omgeving_.Help(g.help[1]);
        else if (rol_ == Rol::Posten)
            omgeving_.Help(g.help[2]);
        break;
    }
    default:
        break;
    }
}

// Carries out what Enter means for the current role. The caller has checked that the current row
// exists.
void RelatieLijst::drillDown()
{
    const SoortGegevens& g = gegevens();
    const int64_t nummer = rijen_.nummer(rij_);
    switch (rol_) {
    case Rol::VasteGegevens:
        // The choice is remembered before the card opens, so the list can reopen on this relation.
        schrijfLaatste(nummer);
        omgeving_.Verberg();
        toonKaart(Bewerking::Wijzigen, nummer);
        break;
    case Rol::Grootboekkaart:
    case Rol::Posten: {
        schrijfLaatste(nummer);
        const std::string n = std::to_string(nummer);
        // A debtor's ledger card passes the number as the fifth argument of the query; the other
        // cases pass it as the fourth.
        const bool vijfde = rol_ == Rol::Grootboekkaart && soort_ == RelatieSoort::Debiteur;
        mutatieboeken boeken;
        boeken.Vooruit = true; // only whether there is a first line
        boeken.Opdracht = code_;
        boeken.Relatie = nummer;
        RecordRef regels = boeken.GetMutatieBoeken("", "", "", vijfde ? "" : n, vijfde ? n : "");
        // The list closes only when there is something to show. Without lines a message appears
        // and the list stays for another choice.
        if (regels.IsOpen() && !regels->eof()) {
            // Closing can be refused; the next screen is then not opened over a list that is still
            // there.
            if (!omgeving_.Sluit())
                break;
            omgeving_.ToonVoorRelatie(rol_ == Rol::Grootboekkaart ? schermnaam::RelatieGrootboekKaartVan
                                                                  : schermnaam::RelatiePostenVan,
                { g.letter, nummer });
        } else {
            omgeving_.Mededeling(rol_ == Rol::Grootboekkaart ? g.geenGrootboekkaart : g.geenPosten);
        }
        break;
    }
    case Rol::MutatieKiezer:
        schrijfLaatste(nummer);
        omgeving_.Verberg();
        if (code_ == menuknop::MutatiesOpRegel && soort_ != RelatieSoort::SubAdministratie)
            omgeving_.VerbergScherm(schermnaam::Grootboeken);
        omgeving_.ToonOverzicht(overzichtRekening_, g.letter, nummer);
        break;
    case Rol::BoekingKiezer:
    case Rol::FactuurKiezer:
        kiesAntwoord();
        omgeving_.Bewerkstaat().CelBewerken = -1;
        laatDoelCelBewerken();
        break;
    case Rol::Anders:
        omgeving_.Bewerkstaat().CelBewerken = -1;
        break;
    }
}

// Passes the chosen relation to the line or invoice that asked, then closes the list. Without a
// current row nothing is passed and the list stays.
void RelatieLijst::kiesAntwoord()
{
    const int64_t nummer = huidigNummer();
    if (nummer <= 0)
        return;
    schrijfLaatste(nummer);
    const RelatieRecord relatie = LeesRelatie(soort_, nummer).value_or(RelatieRecord {});
    const auto doel = keuzeDoel();
    if (rol_ == Rol::BoekingKiezer && doel) {
        // For a sub-administration the line always moves to the control account. For a debtor or
        // creditor this happens only when the line is on that account already, so a line on 8000
        // keeps its account.
        if (const auto rekening = ZoekControleRekening(soort_))
            if (soort_ == RelatieSoort::SubAdministratie || data::Trim(doel->Rekening()) == rekening->reken)
                doel->ZetRekening(rekening->reken, rekening->naam);
        doel->ZetRelatie(nummer, relatie);
        // The line goes on with the document number.
        if (RasterStaat* regel = doel->Bewerkstaat()) {
            regel->InvoerStap = 4;
            regel->HuidigeKolom = 4;
        }
        // The booking goes on only when the list has really closed. The return after it keeps the
        // list from being closed a second time below.
        if (omgeving_.Sluit())
            doel->GaVerderNaAntwoord();
        return;
    }
    // The invoice choice's debtor or delivery debtor, as the field that asked shows it.
    if (rol_ == Rol::FactuurKiezer && doel && (debiteurVeld_ == 1 || debiteurVeld_ == 2))
        doel->ToonFactuurRelatie(debiteurVeld_, nummer, relatie);
    (void)omgeving_.Sluit(); // the last thing the answer does; refused, the list stays
}

// Works in two steps: the first Escape during a search brings the whole list back, the next one
// closes the list.
void RelatieLijst::escape()
{
    omgeving_.VerwijderMededeling();
    if (!zoekTekst_.empty() || zoekVak_) {
        // The search result on screen gives way to the whole list; the list stays open.
        zoekTekst_.clear();
        zoekVak_ = false;
        rijen_.Zet(LeesRelatieNummers(soort_));
        rij_ = 0;
        return;
    }
    // Code, role and target are taken before closing, because they decide afterwards which screen
    // comes next.
    const std::string code = code_;
    const Rol rol = rol_;
    const auto doel = keuzeDoel();
    // The line that asked goes back to its relation cell.
    if (RasterStaat* regel = doel ? doel->Bewerkstaat() : nullptr)
        regel->HuidigeKolom = 3;
    if (!omgeving_.Sluit())
        return;
    // A booking picker gives control back to the line that asked; a list opened from a menu shows
    // that menu again.
    if (rol == Rol::BoekingKiezer && doel)
        doel->GaTerugNaarRelatie();
    else if (begin(code, 9) == menuknop::ReeksRelaties)
        omgeving_.ToonScherm(schermnaam::RelatiesMenu);
    else if (begin(code, 9) == menuknop::ReeksMutaties)
        omgeving_.ToonScherm(schermnaam::Grootboeken);
}

// Button 0 closes the list, 1 makes a new card, 2 deletes and 3 changes the relation or prints the
// list. After closing the buttons do nothing.
void RelatieLijst::Knop(int index)
{
    if (gesloten_)
        return;
    // The click is used up by this: the button's own work needs a second click.
    if (zoekVak_) {
        // A button ends a running search first.
        escape();
        return;
    }
    const SoortGegevens& g = gegevens();
    switch (index) {
    case 0: {
        const std::string code = code_;
        if (!omgeving_.Sluit())
            break;
        if (begin(code, 9) == menuknop::ReeksMutaties)
            omgeving_.ToonScherm(schermnaam::Grootboeken);
        else if (begin(code, 9) == menuknop::ReeksRelaties)
            omgeving_.ToonScherm(schermnaam::RelatiesMenu);
        break;
    }
    case 1:
        NieuweKaart();
        break;
    case 2: {
        omgeving_.VerwijderMededeling();
        omgeving_.Bewerkstaat().Modus = lijsten::Bewerking::Verwijderen;
        const int64_t nummer = huidigNummer();
        if (nummer <= 0)
            return;
        // Booking lines are looked for now, for the relation the delete is meant for.
        if (data::HeeftBoekingen(soort_, nummer)) {
            omgeving_.Mededeling(g.verwijderWeigering);
            return;
        }
        toonKaart(Bewerking::Verwijderen, nummer);
        break;
    }
    case 3: {
        if (huidigNummer() <= 0)
            return;
        // In print mode this button prints the list instead of opening the card. Laad switches
        // that mode off.
        if (afdrukken_) {
            omgeving_.Bewerkstaat().Modus = lijsten::Bewerking::Afdrukken;
            DrukNAWGegevensAf();
            return;
        }
        toonKaart(Bewerking::Wijzigen, huidigNummer());
        break;
    }
    default:
        break;
    }
}

// Replaces the numbers in the list by those found and starts at the first. The search box is
// marked as open even for an empty text, so Escape still treats it as a search.
void RelatieLijst::Zoek(const std::string& tekst)
{
    zoekVak_ = true;
    zoekTekst_ = tekst;
    rijen_.Zet(ZoekRelatieNummers(soort_, tekst));
    rij_ = 0;
}

// Closes only the box. Search text and found rows stay, so the next Escape still brings back the
// whole list.
void RelatieLijst::ZoekVakEsc()
{
    zoekVak_ = false;
}

// Prints the rows the list holds at this moment, so after a search only the relations found.
std::string RelatieLijst::NAWTekst(const std::string& tijdstip)
{
    const auto& a = Staat().AdministratieKenmerken;
    Kolommen k;
    for (int i = 0; i < 4; ++i)
        k.regel();
    k.regelOp(10, gegevens().titel);
    k.regel();
    k.regel();
    k.regelOp(10, "Bedrijfsnaam: " + a.BEDRIJF + "\t" + a.ADRES + "\t" + a.POSTCODE + "\t" + a.WOONPLAATS);
    // The part before the first blank is the date and the rest the time; without a blank the whole
    // text is the date and the time is empty.
    const std::string datum = tijdstip.substr(0, tijdstip.find(' '));
    const std::string tijd
        = tijdstip.find(' ') == std::string::npos ? "" : tijdstip.substr(tijdstip.find(' ') + 1);
    k.zet(10, "Tijdstip afdrukken: " + datum);
    k.regelOp(43, tijd);
    k.regel();
    k.regel();
    k.zet(10, "Nr");
    k.zet(18, "Afkort.");
    k.zet(45, "Naam");
    k.zet(75, "Adres");
    k.zet(105, "PC");
    k.zet(115, "Plaats");
    for (size_t i = 0; i < rijen_.size(); ++i) {
        const RelatieRij& r = rijen_[i];
        // No line end is needed between relations: after the town at column 115 the line is past
        // column 10, so this field starts a new line by itself.
        k.zet(10, r.cel[0]);
        // The cuts keep each field clear of the next: 25 characters from column 18 end at 42,
        // before the name at 45, and 27 from there end at 71, before the address at 75.
        k.zet(18, data::Knip(r.cel[1], 25));
        k.zet(45, data::Knip(r.cel[2], 27));
        k.zet(75, data::Knip(r.cel[3], 25));
        k.zet(105, r.cel[4]);
        k.zet(115, data::Knip(r.cel[5], 25));
    }
    return k.tekst();
}

bool RelatieLijst::DrukNAWGegevensAf()
{
    const std::time_t nu = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm t {};
    localtime_r(&nu, &t);
    char tijdstip[32];
    std::strftime(tijdstip, sizeof tijdstip, "%d-%m-%Y %H:%M:%S", &t);
    // When the printout cannot be written, no success message is shown and nothing is opened.
    if (!omgeving_.SchrijfAfdruk(NAWTekst(tijdstip)))
        return false;
    omgeving_.VerwijderMededeling();
    omgeving_.Mededeling("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    omgeving_.OpenAfdruk();
    return true;
}

// Brings the list up to date after a card was stored. A new relation is added at the end; for a
// changed one the rows held are dropped, so its new values are read. `nieuw` is meant for a number
// not yet in the list, since no check for duplicates follows.
void RelatieLijst::NeemRelatieOver(int64_t nummer, bool nieuw)
{
    // An empty number cell means that the table has no such relation, and the list then stays as
    // it was.
    if (LeesRelatieRijen(soort_, std::span(&nummer, 1)).front().nummer().empty())
        return;
    if (nieuw)
        rijen_.VoegToe(nummer);
    else
        rijen_.Vergeet();
}

// The line the list answers goes on editing its cell once the list is gone.
void RelatieLijst::laatDoelCelBewerken()
{
    if (const auto doel = keuzeDoel())
        if (RasterStaat* onder = doel->Bewerkstaat())
            onder->CelBewerken = -1;
}

// Settles the state when the list goes away, however it was closed. A second call does nothing.
void RelatieLijst::Ontlaad()
{
    if (gesloten_)
        return;
    // Set before anything else, so that a key, button or second close arriving during the work
    // below is ignored.
    gesloten_ = true;
    omgeving_.VerwijderMededeling();
    if (rol_ == Rol::BoekingKiezer || rol_ == Rol::FactuurKiezer) {
        // The line that showed the list goes on changing its cell.
        if (const auto doel = keuzeDoel())
            if (RasterStaat* onder = doel->Bewerkstaat())
                onder->Modus = Bewerking::Wijzigen;
        laatDoelCelBewerken();
        const auto doel = keuzeDoel();
        if (rol_ == Rol::BoekingKiezer && doel) {
            // The line is restored before its relation kind is judged.
            doel->HerstelRegel();
            if (soort_ == RelatieSoort::SubAdministratie) {
                doel->ZetRelatieSoort({});
            } else {
                // The relation kind stays only on a line of the journal's own counter-account.
                const auto tegen = DagboekTegenRekening(soort_);
                // With counter-account 1300 a line on 1300 keeps its kind and a line on 8000 loses
                // it. A journal without a counter-account clears the kind in any case.
                if (!tegen || data::Trim(doel->Rekening()) != *tegen)
                    doel->ZetRelatieSoort({});
            }
        }
    } else {
        // A list that was no picker has no line to return to and only puts its own state back to
        // browsing.
        omgeving_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    }
}

} // namespace tkr::relaties
