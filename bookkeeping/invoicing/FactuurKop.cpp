/*
 * Turns keys and picker choices in the header's fields into one invoice in f_, and posts it when
 * the subject is confirmed. Laad starts on a free number; enterNummer and toonFactuur then find
 * out whether the number stands in the booking file, and FactuurBestaat carries that answer to
 * enterBetreft, which creates or rewrites. Herkomst turns Gekozen when the browser hands over an
 * invoice and Getypt again when a number or relation is confirmed with Enter; it selects the
 * checks on relations and date. Field texts stay behind KopOmgeving and are read again at
 * confirmation.
 */
#include "bookkeeping/invoicing/FactuurKop.h"

#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/ledger/Boekingsperiode.h"
#include "records/Relaties.h"
#include "bookkeeping/relations/RelatieSoorten.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/ui/VirtualKeys.h"

namespace tkr::facturen {

namespace {

const char* const kNieuw = "Nieuwe Factuur";

std::string adresRegel(const std::string& pc, const std::string& plaats)
{
    return pc + "  " + plaats;
}

// Nothing for text that does not read as a whole number; callers keep that apart from a typed 0.
std::optional<int64_t> getal(const std::string& s)
{
    return data::LeesGeheel(data::Trim(s));
}

} // namespace

// Only a reference to the window is kept, so the window must outlive this header.
FactuurKop::FactuurKop(KopOmgeving& o)
    : o_(o)
{
}

void FactuurKop::Laad()
{
    // Starts from an empty context, so that totals, addresses and print settings of an earlier
    // invoice do not carry over.
    f_ = {};
    f_.Herkomst = KopHerkomst::Getypt;
    // The invoice journal chosen in the journal list, else the first one.
    if (dagboek_.soort == "F") {
        f_.Dagboek = data::Trim(dagboek_.code);
        // A counter-account that cannot be read becomes 0, which below means: take the debtors
        // account from the ledger.
        f_.Tegenrekening = data::LeesGeheel(data::Trim(dagboek_.rekening)).value_or(0);
    } else if (const auto dagboek = opslag::FactuurDagboek()) {
        f_.Dagboek = dagboek->code;
        f_.Tegenrekening = dagboek->tegenrekening;
    }
    // The debtors account: the journal's counter-account, else the ledger's.
    f_.DebiteurenRekening
        = f_.Tegenrekening != 0 ? f_.Tegenrekening : opslag::DebiteurenRekening().value_or(0);
    static const std::array<std::pair<int, const char*>, 5> labels = { { { 0, "FactuurNummer:" },
        { 2, "Relatie:" }, { 6, "Afleveradres:" }, { 10, "FactuurDatum:" }, { 14, "Betreft:" } } };
    for (const auto& [rij, tekst] : labels)
        o_.ZetCel(rij, 0, tekst);
    o_.ZetCel(0, 2, kNieuw);
    // Without a next number the field stays empty, and KrijgtFocus then holds the user at the
    // number.
    f_.FactuurNummer = opslag::VolgendFactuurNummer().value_or("");
    o_.ZetVeld(kNummer, f_.FactuurNummer);
    o_.Focus(kNummer);
}

void FactuurKop::KrijgtFocus(int veld)
{
    // Panel row per field, indexed by KopVeld. The hints in these rows are cleared first, so that
    // one field's hint shows at a time.
    static const int hintRij[5] = { 0, 2, 6, 10, 14 };
    for (int v = 0; v < 5; ++v)
        o_.ZetCel(hintRij[v], 3, "");
    switch (veld) {
    case kNummer:
        o_.ZetCel(0, 3, "<Pijl Neer> = Keuze Facturen");
        break;
    case kRelatie:
        o_.ZetCel(2, 3, "<Pijl Neer> = Keuze Relaties");
        // The relation is closed until the number field holds a whole number; the later fields are
        // emptied and the focus goes back.
        if (!getal(o_.Veld(kNummer))) {
            for (int v = kRelatie; v <= kBetreft; ++v)
                o_.ZetVeld(v, "");
            o_.Focus(kNummer);
            return;
        }
        break;
    case kAflever:
        o_.ZetCel(6, 3, "<Pijl Neer> = Keuze Relaties");
        break;
    case kDatum:
        o_.ZetCel(
            10, 3, datumTekst().empty() ? " <Enter> = Bevestig systeemdatum" : " <Enter> = Bevestig datum");
        break;
    case kBetreft:
        o_.ZetCel(14, 3, " <Enter> = Bevestig Invoer");
        break;
    default:
        break;
    }
    // A field whose predecessor is empty sends the focus back to it.
    if (veld >= kAflever && veld <= kBetreft && data::Trim(o_.Veld(veld - 1)).empty()
        && !(veld == kBetreft && !datumTekst().empty()))
        o_.Focus(veld - 1);
    o_.Bewerkstaat().CelBewerken = -1;
}

bool FactuurKop::Toets(int veld, int toets)
{
    switch (toets) {
    case vk::Enter:
        if (veld == kNummer)
            enterNummer();
        else if (veld == kRelatie || veld == kAflever)
            enterRelatie(veld);
        else if (veld == kDatum)
            enterDatum();
        else
            enterBetreft();
        return true;
    case vk::Down:
        // Down confirms the date just as Enter does, because this field has no list to open.
        if (veld == kDatum) {
            enterDatum();
            return true;
        }
        omlaag(veld);
        return true;
    case vk::Up:
        // There is no field above the number, so Up opens the invoice list here; this also keeps
        // veld - 1 from going below 0.
        if (veld == kNummer) {
            omlaag(veld);
            return true;
        }
        o_.Focus(veld - 1);
        return true;
    case vk::Escape:
        o_.VerwijderMededeling();
        // Escape goes back one field at a time and closes the screen from the number field alone.
        if (veld == kNummer)
            o_.Sluit();
        else
            o_.Focus(veld - 1);
        return true;
    case vk::PageUp:
    case vk::PageDown:
        if (veld != kNummer)
            return false;
        o_.Bewerkstaat().CelBewerken = -1;
        // Paging steps by one and does not skip gaps: 12 goes to 13 even when 13 is no invoice,
        // and toonFactuur then shows an empty screen. PageUp stops at 1. Without a readable number
        // nothing moves, yet the key counts as handled.
        if (const auto n = getal(o_.Veld(kNummer))) {
            if (toets == vk::PageDown)
                f_.FactuurNummer = std::to_string(*n + 1);
            else if (*n > 1)
                f_.FactuurNummer = std::to_string(*n - 1);
            else
                f_.FactuurNummer = std::to_string(*n);
            toonFactuur();
        }
        return true;
    default:
        return false;
    }
}

// Empties the screen and leaves f_ as it is. With metNummer false the number field keeps its text.
void FactuurKop::leegScherm(bool metNummer)
{
    for (int v = metNummer ? kNummer : kRelatie; v <= kBetreft; ++v)
        o_.ZetVeld(v, "");
    for (int r = 0; r <= 11; ++r)
        o_.ZetCel(r, 2, "");
    // Row 0 is left out, so the hint beside the number stays.
    for (int r = 1; r <= 4; ++r)
        o_.ZetCel(r, 3, "");
}

void FactuurKop::enterNummer()
{
    const std::string tekst = data::Trim(o_.Veld(kNummer));
    if (tekst.empty())
        return;
    const auto n = getal(tekst);
    f_.Herkomst = KopHerkomst::Getypt;
    if (n && opslag::FactuurBestaat(*n)) {
        opslag::VerwijderLegeDebiteurRegels(*n);
        f_.FactuurNummer = std::to_string(*n);
        toonFactuur();
        o_.Focus(kRelatie);
        return;
    }
    // Text that is no whole number comes here too; once the relation gets the focus, KrijgtFocus
    // sends the user back to the number.
    f_.FactuurNummer = tekst;
    f_.FactuurBestaat = false;
    leegScherm(false);
    o_.ZetCel(0, 2, kNieuw);
    o_.Focus(kRelatie);
}

// The invoice numbered FactuurNummer, or an empty screen with that number.
void FactuurKop::toonFactuur()
{
    const auto n = getal(f_.FactuurNummer);
    const auto kop = n ? opslag::LeesKopregel(*n) : std::nullopt;
    if (!kop) {
        leegScherm(true);
        f_.FactuurBestaat = false;
        // The "1" for an empty number goes into the field and not into f_; enterBetreft reads the
        // number from the field again.
        o_.ZetVeld(kNummer, f_.FactuurNummer.empty() ? "1" : f_.FactuurNummer);
        o_.ZetCel(0, 2, kNieuw);
        o_.ZetCel(0, 3, "<Pijl Neer> = Facturenoverzicht");
        return;
    }
    f_.FactuurBestaat = true;
    f_.DebiteurRegel = kop->regel;
    // Replaces the account Laad chose: an existing invoice brings the account of its own debtor
    // line.
    f_.DebiteurenRekening = kop->reken;
    // HuidigePeriode is not filled here; enterDatum and enterBetreft derive it from the date.
    f_.FactuurDatum = kop->datum;
    f_.FactuurOmschrijving = kop->omschrijving;
    f_.FactuurRelatie = kop->relatie;
    f_.FactuurAfleveradres = kop->aflever;
    o_.ZetVeld(kNummer, f_.FactuurNummer);
    o_.ZetVeld(kRelatie, std::to_string(kop->relatie));
    o_.ZetVeld(kAflever, std::to_string(kop->aflever));
    o_.ZetVeld(kDatum, kop->datum);
    o_.ZetVeld(kBetreft, kop->omschrijving);
    o_.ZetCel(
        0, 2, "Factuurbedrag: " + kop->bedrag.toDisplay(DecimaalTeken.empty() ? '.' : DecimaalTeken[0]));
    // The relation goes first, so that a missing delivery debtor also clears the relation block
    // just drawn.
    for (int veld : { kRelatie, kAflever })
        if (const auto debiteur = relaties::LeesRelatie(
                relaties::RelatieSoort::Debiteur, veld == kRelatie ? kop->relatie : kop->aflever))
            toonRelatie(veld, *debiteur, veld == kRelatie ? kop->relatie : kop->aflever);
        else if (veld == kAflever) {
            // A delivery debtor that is gone empties the invoice on screen but its number.
            leegScherm(false);
            // Row 0 is included here, unlike in leegScherm, so the hint beside the number goes as
            // well.
            for (int r = 0; r <= 4; ++r)
                o_.ZetCel(r, 3, "");
        }
}

// Name, initials, address and postcode with place of a debtor in rows 2-5 (relation) or
// 6-9 (delivery), and the address values the print takes.
void FactuurKop::toonRelatie(int veld, const RelatieRecord& d, int64_t nummer)
{
    std::string naam = data::Trim(d.NAAM), init = data::Trim(d.INIT);
    // A debtor with initials but no name shows the initials as the name: NAAM "" with INIT "A.B."
    // gives name "A.B." and empty initials.
    if (naam.empty() && !init.empty()) {
        naam = init;
        init.clear();
    }
    const size_t i = veld == kRelatie ? 0 : 1;
    const int rij = veld == kRelatie ? 2 : 6;
    // DEB_PAK_PA switches the delivery block to the PA fields; the relation block keeps ADRES, PC
    // and PLAATS whatever the setting.
    const bool pakAfleveradres = veld == kAflever && data::Hoofdletters(data::Trim(d.DEB_PAK_PA)) == "J";
    const std::string adres = data::Trim(pakAfleveradres ? d.PA : d.ADRES);
    const std::string pc = data::Trim(pakAfleveradres ? d.PA_PC : d.PC);
    const std::string plaats = data::Trim(pakAfleveradres ? d.PA_PLAATS : d.PLAATS);
    o_.ZetCel(rij, 2, naam);
    o_.ZetCel(rij + 1, 2, init);
    o_.ZetCel(rij + 2, 2, adres);
    o_.ZetCel(rij + 3, 2, adresRegel(pc, plaats));
    (i == 0 ? f_.FactuurRelatieNaam : f_.AfleverRelatieNaam) = { naam, init };
    f_.FactuurAdres[i] = adres;
    f_.FactuurPostcode[i] = pc;
    f_.FactuurPlaats[i] = plaats;
    // The print settings and VAT number follow the relation; choosing another delivery debtor
    // leaves them alone. A setting other than "J" counts as "N".
    if (i == 0) {
        f_.FactuurRelatie = nummer;
        f_.AfdrukDebNr = data::Hoofdletters(data::Trim(d.DEB_N_AFDR)) == "J" ? "J" : "N";
        f_.AfleveradresToepassen = data::Hoofdletters(data::Trim(d.DEB_PAK_PA)) == "J" ? "J" : "N";
        f_.ArtikelprijsInclBTW = data::Hoofdletters(data::Trim(d.DEB_INCLUS)) == "J" ? "J" : "N";
        f_.RelatieBTWNummer = data::Trim(d.BTW_IDENTI);
        f_.RelatieGelezen = true;
    } else {
        f_.FactuurAfleveradres = nummer;
    }
}

// Shared end of both ways to a debtor: the list calls it, and so does enterRelatie for a typed
// number that exists.
void FactuurKop::DebiteurGekozen(int veld, const RelatieRecord& debiteur, int64_t nummer)
{
    o_.ZetVeld(veld, std::to_string(nummer));
    toonRelatie(veld, debiteur, nummer);
    if (veld == kRelatie) {
        // The relation is also the delivery relation until another is chosen.
        if (data::Trim(o_.Veld(kAflever)).empty()) {
            o_.ZetVeld(kAflever, std::to_string(nummer));
            toonRelatie(kAflever, debiteur, nummer);
        }
        o_.ZetVeldAan(kAflever, true);
        o_.Focus(kAflever);
    } else {
        // A date already in the field stays, so going through the relations of an existing invoice
        // does not move it to today.
        if (data::Trim(o_.Veld(kDatum)).empty())
            o_.ZetVeld(kDatum, data::VandaagTekst());
        o_.Focus(kDatum);
    }
}

void FactuurKop::FactuurGekozen(int64_t nummer)
{
    f_.FactuurNummer = std::to_string(nummer);
    toonFactuur();
    f_.Herkomst = KopHerkomst::Gekozen;
    // Puts the ledger's debtors account over the one toonFactuur read from the debtor line, which
    // remains only when the ledger has none.
    f_.DebiteurenRekening = opslag::DebiteurenRekening().value_or(f_.DebiteurenRekening);
    o_.Focus(kRelatie);
}

void FactuurKop::enterRelatie(int veld)
{
    // Confirming a relation ends Gekozen, so the date that follows goes through the checks for
    // typed invoices.
    f_.Herkomst = KopHerkomst::Getypt;
    const std::string tekst = data::Trim(o_.Veld(veld));
    const auto n = getal(tekst);
    if (!tekst.empty() && !n)
        return;
    if (const auto debiteur
        = n ? relaties::LeesRelatie(relaties::RelatieSoort::Debiteur, *n) : std::nullopt) {
        DebiteurGekozen(veld, *debiteur, *n);
        return;
    }
    // A 0 that matches no debtor is treated like an empty field and opens the list.
    if (n && *n != 0) {
        // A number that is no debtor is refused and stays: the list would open on another
        // debtor, which the next Enter (one typed ahead among them) takes in its place.
        // Down opens the list on purpose.
        o_.Mededeling("Relatie " + std::to_string(*n)
            + " bestaat niet. Typ een ander nummer, of kies met pijl omlaag uit de lijst.");
        o_.Focus(veld);
        return;
    }
    // An empty field: the debtor list.
    o_.ToonDebiteuren(veld, 0);
}

void FactuurKop::omlaag(int veld)
{
    if (veld == kNummer) {
        // With no invoices on file a notice takes the place of an empty browser.
        if (!opslag::HeeftFacturen()) {
            o_.Mededeling("Er zijn nog geen facturen aangemaakt. Druk op Enter om door te gaan.");
            return;
        }
        o_.Bewerkstaat().CelBewerken = -1;
        o_.ToonFacturen();
        return;
    }
    if (veld == kRelatie || veld == kAflever) {
        const std::string tekst = data::Trim(o_.Veld(veld));
        const auto n = getal(tekst);
        // The list opens on the number in the field. An empty delivery field borrows the relation:
        // relation 1200 and no delivery opens on 1200. Other text does nothing.
        if (n || tekst.empty())
            o_.ToonDebiteuren(
                veld, n && *n != 0 ? *n : (veld == kAflever ? getal(o_.Veld(kRelatie)).value_or(0) : 0));
    }
}

// Reads both fields again, since their text can have changed after Enter confirmed them.
bool FactuurKop::relatiesBestaan() const
{
    const auto r = getal(o_.Veld(kRelatie));
    const auto a = getal(o_.Veld(kAflever));
    return r && a && opslag::DebiteurBestaat(*r) && opslag::DebiteurBestaat(*a);
}

// The date as typed, without the mask's place holders.
std::string FactuurKop::datumTekst() const
{
    std::string t = data::Trim(o_.Veld(kDatum));
    // A mask without a single digit counts as no date.
    if (t.find_first_of("0123456789") == std::string::npos)
        return {};
    return t;
}

void FactuurKop::enterDatum()
{
    // Typed invoices need two existing debtors before the date is taken; a chosen invoice skips
    // this test.
    if (f_.Herkomst == KopHerkomst::Getypt && !relatiesBestaan())
        return;
    std::string datum = datumTekst();
    if (datum.empty()) {
        datum = data::VandaagTekst();
        o_.ZetVeld(kDatum, datum);
    }
    const auto iso = data::IsoDatum(datum);
    if (!iso) {
        o_.ZetVeld(kDatum, "");
        return;
    }
    // Writes the date back in one fixed notation, so the field and f_ hold the same text.
    datum = data::DatumTekst(*iso);
    o_.ZetVeld(kDatum, datum);
    if (f_.Herkomst == KopHerkomst::Gekozen) {
        // Both ends of the open period count as open. Outside it the subject is disabled and f_
        // keeps its earlier date.
        if (!opslag::InOpenPeriode(datum)) {
            o_.Mededeling("U wilt boeken in een periode die afgesloten is.");
            o_.ZetVeldAan(kBetreft, false);
            return;
        }
        f_.FactuurDatum = datum;
        // The month sits at positions 5 and 6 of the ISO date: "2024-03-15" gives "03", so period
        // 3.
        f_.HuidigePeriode = std::stoi(iso->substr(5, 2));
        o_.ZetVeldAan(kBetreft, true);
        o_.VerwijderMededeling();
        o_.Focus(kBetreft);
        return;
    }
    // A typed invoice must pass both the year check and the booking period check before its date
    // reaches f_.
    if (!boekhouding::IsBoekJaarGelijkAanFactuurJaar(o_.Bewerkstaat(), datum))
        return;
    int kolom = 0;
    if (!boekhouding::ValtDatuminBoekingsperiode(o_.Bewerkstaat(), kolom, datum, waarschuwingen_))
        return;
    f_.FactuurDatum = datum;
    f_.HuidigePeriode = std::stoi(iso->substr(5, 2));
    o_.ZetVeldAan(kBetreft, true);
    o_.Focus(kBetreft);
}

void FactuurKop::enterBetreft()
{
    if (f_.Herkomst == KopHerkomst::Getypt && !relatiesBestaan())
        return;
    // A readable date already in f_ is used as it stands; the field is consulted only when there
    // is none.
    if (!data::IsoDatum(f_.FactuurDatum)) {
        f_.FactuurDatum = datumTekst();
        if (!data::IsoDatum(f_.FactuurDatum))
            return;
    }
    // Needed for an existing invoice whose date came from toonFactuur, which sets no period.
    if (const auto iso = data::IsoDatum(f_.FactuurDatum))
        f_.HuidigePeriode = std::stoi(iso->substr(5, 2));
    f_.FactuurOmschrijving = data::Trim(o_.Veld(kBetreft));
    f_.FactuurNummer = data::Trim(o_.Veld(kNummer));
    // Posting needs a numeric invoice number, so other text stops here.
    if (!getal(f_.FactuurNummer))
        return;
    f_.FactuurRelatie = getal(o_.Veld(kRelatie)).value_or(f_.FactuurRelatie);
    // An empty delivery field falls back on the relation set just above, so these two lines must
    // keep their order.
    f_.FactuurAfleveradres = getal(o_.Veld(kAflever)).value_or(f_.FactuurRelatie);
    if (f_.Herkomst == KopHerkomst::Gekozen)
        f_.DebiteurenRekening = opslag::DebiteurenRekening().value_or(f_.DebiteurenRekening);
    if (!f_.FactuurBestaat)
        opslag::MaakFactuur(f_, f_.Herkomst == KopHerkomst::Getypt);
    else
        opslag::WijzigKop(f_);
    if (!f_.FactuurBestaat)
        return; // the posting failed and said so
    // Runs for existing invoices too, once their relation was confirmed by Enter.
    if (f_.Herkomst == KopHerkomst::Getypt) {
        opslag::ZetLaatsteDebiteur(f_.FactuurRelatie);
        o_.ZetRegelTelling(opslag::AantalBoekingsregels());
    }
    // The lines screen gets a reference to this header's own f_, so it is opened before the header
    // closes.
    o_.ToonRegels(f_);
    o_.Sluit();
}

} // namespace tkr::facturen
