/*
 * Turns ledger lines into open items per invoice or per relation, and those into grid rows,
 * printable lists and reminder letters. PostTeller gathers consecutive lines with the same key
 * into one Post and hands it to a callback when the key changes; classificeer decides what a line
 * adds, given the kind of relation and the list asked for. The callers leave out settled items
 * unless all are wanted, keep the sums and add closing rows. Lines must arrive grouped by key, and
 * Sluit must follow the last one, or the last item is lost. The ledger card, the booking list, the
 * overdue items and the list over all relations do their own grouping in the line callback.
 */
#include "bookkeeping/items/OpenPosten.h"

#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace tkr::posten {

namespace {

// Only the first character of the shared setting counts; without a setting a point is used.
char decimaalTeken()
{
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

Money metTeken(int teken, Money m)
{
    return teken < 0 ? -m : m;
}

bool is(const std::string& s, std::initializer_list<const char*> waarden)
{
    return std::any_of(waarden.begin(), waarden.end(), [&](const char* w) { return s == w; });
}

// What one line does to its item.
struct Effect {
    // While this is false the line is passed over entirely: it adds no amount, date or description
    // to the item.
    bool telt = false;
    bool betaling = false;
    int teken = 1;
    bool beginBalans = false; // an opening-balance line
    bool terug = false; // an invoice line of an invoice carried in by an opening balance: counts 0
    bool omschrijving = false;
    // Whether the line's date and daybook become those of the item's invoice side.
    bool datum = true;
};

// The last argument tells whether an opening-balance line of the same invoice came before this
// line; the line itself is not yet counted in it.
Effect classificeer(Regels regels, Soort soort, const Lijn& l, bool beginBalans)
{
    const std::string& d = l.dbSoort;
    const bool eigen = regels == Regels::Relatie;
    // On the list of all relations and per invoice, creditors and other relations count with
    // the other sign, so that every kind shows what it owes as a positive amount.
    const int teken
        = soort != Soort::Debiteur && (regels == Regels::AlleRelaties || regels == Regels::PerFactuur) ? -1
                                                                                                       : 1;
    Effect e;
    // Shared by the kinds for lines on the invoice side. Without openingsRegel a "B" line is an
    // ordinary amount: it neither marks an opening balance nor makes a later invoice line count 0.
    const auto factuur = [&](bool terug, bool omschrijving, bool openingsRegel = true) {
        e.telt = true;
        e.teken = teken;
        e.beginBalans = openingsRegel && d == "B";
        e.terug = openingsRegel && terug && beginBalans;
        e.omschrijving = omschrijving;
    };
    // A payment line is treated alike for every kind of relation, so it is settled before the
    // kinds part ways.
    if (d == "N") {
        e.telt = true;
        e.betaling = true;
        e.teken = teken;
        return e;
    }
    switch (soort) {
    case Soort::Debiteur:
        if (is(d, { "B", "F", "V" })) {
            factuur(d != "B", eigen && d == "F");
            // In the list of all relations the invoice date comes from an opening-balance line, or
            // from an "F" line that has none before it. A "V" line leaves the date as it was.
            if (regels == Regels::AlleRelaties)
                e.datum = d == "B" || (d == "F" && !beginBalans);
        }
        break;
    case Soort::Crediteur:
        if (is(d, { "B", "I" }))
            factuur(d == "I", eigen && d == "I");
        break;
    // For this kind the line kinds that count differ per list: "F" counts only in the lists
    // VanRelatie and AlleRelaties, and "V" does not count in VanRelatie.
    case Soort::Sub: {
        const bool telt = regels == Regels::Relatie ? is(d, { "B", "I", "V" })
            : regels == Regels::VanRelatie          ? is(d, { "B", "F", "I" })
            : regels == Regels::AlleRelaties        ? is(d, { "B", "F", "I", "V" })
                                                    : is(d, { "B", "I", "V" });
        // No opening-balance rule applies here, so a "B" line of 100.00 and an "I" line of 100.00
        // add up to 200.00.
        if (telt)
            factuur(false, eigen && d == "I", false);
        break;
    }
    }
    return e;
}

// Characters of UTF-8 text (not bytes).
size_t tekens(const std::string& t)
{
    size_t k = 0;
    // In UTF-8 the second and later bytes of a character start with the bits 10. Leaving those out
    // counts an é of two bytes as one.
    for (unsigned char ch : t)
        k += (ch & 0xC0) != 0x80;
    return k;
}

std::string nr(int64_t n)
{
    return std::to_string(n);
}

// A separator row and a totals row under item rows whose amounts stand in the columns
// `kolommen` (their sums, as shown, go into the totals row).
void sluitAf(Rijen& rijen, size_t breedte, const std::vector<size_t>& kolommen,
    const std::vector<Money>& sommen, const std::string& streep, const std::string& totaal,
    std::optional<size_t> idKolom)
{
    Rij s(breedte), t(breedte);
    s[0] = streep;
    t[0] = totaal;
    // Columns and sums run in step: the first sum belongs under the first column named, so there
    // must be a sum for each column.
    for (size_t i = 0; i < kolommen.size(); ++i) {
        s[kolommen[i]] = streep;
        t[kolommen[i]] = Bedrag(sommen[i]);
    }
    if (idKolom) {
        // Both closing rows get the same number, the one after the last item: under three items
        // both carry 4. It has to be worked out before the rows are added.
        s[*idKolom] = nr(static_cast<int64_t>(rijen.size()) + 1);
        t[*idKolom] = s[*idKolom];
    }
    rijen.push_back(std::move(s));
    rijen.push_back(std::move(t));
}

Relatie leegOfRelatie(db::Connection& c, Soort soort, int64_t num)
{
    // A relation that is not found gives blank fields, so a heading can still be printed.
    return LeesRelatie(c, soort, num).value_or(Relatie {});
}

std::string bedrijfsRegel(const char* tussen1, const char* tussen2, const char* tussen3)
{
    const auto& a = Staat().AdministratieKenmerken;
    return a.BEDRIJF + tussen1 + a.ADRES + tussen2 + a.POSTCODE + tussen3 + a.WOONPLAATS;
}

std::string rekeningDeel(db::Connection& c, Soort soort)
{
    const auto r = ControleRekening(c, soort);
    return "      Rek: " + (r ? nr(r->reken) + "   " + r->naam : std::string());
}

std::string getalTekst(const std::string& tekst)
{
    if (tekst.empty())
        return {};
    const auto g = data::LeesGetal(tekst);
    // Text that does not read as a number is shown as it stands; a number gets the notation of an
    // amount.
    return g ? Bedrag(Money::fromDouble(*g)) : tekst;
}

} // namespace

PostTeller::PostTeller(Regels regels, Soort soort, std::function<void(const Post&)> klaar)
    : regels_(regels)
    , soort_(soort)
    , klaar_(std::move(klaar))
{
}

// Lines with an equal key form one item: all lines of a relation, an invoice within a relation, or
// an invoice alone. The 0 only fills the second place where one number is enough.
std::pair<int64_t, int64_t> PostTeller::sleutel(const Lijn& l) const
{
    switch (regels_) {
    case Regels::AlleRelaties:
        return { l.relat, 0 };
    case Regels::PerFactuur:
        return { l.faktuur, l.relat };
    default:
        return { l.faktuur, 0 };
    }
}

void PostTeller::Lees(const Lijn& l)
{
    const auto k = sleutel(l);
    // Only the running item is remembered. A key that comes back after another one starts a second
    // item, which is why the reading order matters.
    if (bezig_ && k != sleutel_) {
        klaar_(post_);
        bezig_ = false;
    }
    if (!bezig_) {
        post_ = Post {};
        post_.factuur = l.faktuur;
        post_.relat = l.relat;
        sleutel_ = k;
        bezig_ = true;
        beginBalans_ = false;
        factuur_ = l.faktuur;
    }
    // An opening balance holds for the invoice it belongs to.
    if (l.faktuur != factuur_)
        beginBalans_ = false;
    factuur_ = l.faktuur;
    const Effect e = classificeer(regels_, soort_, l, beginBalans_);
    // The item was already begun above, so an item made up solely of lines that do not count still
    // reaches the callback, with zero amounts.
    if (!e.telt)
        return;
    post_.relat = l.relat;
    const Money b = metTeken(e.teken, l.bedrag.value_or(Money()));
    if (e.betaling) {
        post_.betaald += b;
        post_.betaling = true;
        // Each payment overwrites the date and daybook, so the item shows those of the last
        // payment read, next to the sum of them all.
        post_.betDatum = l.datum;
        post_.betDagboek = l.S;
        return;
    }
    // Set only after the line was classified, so it affects the lines that follow and not the
    // opening balance itself.
    if (e.beginBalans)
        beginBalans_ = true;
    // An opening balance of 100.00 followed by its own invoice line of 100.00 leaves the item at
    // 100.00 and not 200.00. The invoice line can still supply date, kind and description.
    if (!e.terug)
        post_.bedrag += b;
    if (e.datum) {
        post_.factDatum = l.datum;
        post_.factDagboek = l.S;
    }
    post_.factSoort = l.dbSoort;
    if (e.omschrijving)
        post_.omschrijving = l.omschrijv;
}

// Hands over the item that no further key change will close. A second call does nothing.
void PostTeller::Sluit()
{
    if (bezig_)
        klaar_(post_);
    bezig_ = false;
}

std::string Bedrag(Money m)
{
    return m.toDisplay(decimaalTeken());
}

std::string Getal(Money m)
{
    std::string t = Bedrag(m);
    // Takes off the closing zeros and then a bare decimal sign: 12.50 becomes 12.5 and 10.00
    // becomes 10. The decimal sign is what stops the loop before the zero of the 10.
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == decimaalTeken())
        t.pop_back();
    return t == "-0" ? "0" : t;
}

// One row per invoice of a relation. Settled invoices are skipped before the sums are raised, so
// the totals match the rows shown.
Rijen RelatiePosten(db::Connection& c, Soort soort, int64_t relatie, bool alle)
{
    Rijen rijen;
    Money bedragen, betalingen;
    PostTeller teller(Regels::Relatie, soort, [&](const Post& p) {
        if (!alle && p.saldo().isZero())
            return;
        std::string omschrijving = p.omschrijving;
        // Only "F" and "I" lines supply a description here, so an item without one gets it looked
        // up by invoice number.
        if (data::Trim(omschrijving).empty())
            omschrijving = OmschrijvingVanFactuur(c, p.factuur);
        bedragen += p.bedrag;
        // Payments are subtracted so that they show with the opposite sign. An invoice of 121.00
        // with -100.00 paid shows 121.00 and 100.00, and the total row gives 121.00 - 100.00 =
        // 21.00.
        betalingen -= p.betaald;
        rijen.push_back({ nr(p.factuur), omschrijving, p.factDatum, p.factDagboek, Bedrag(p.bedrag),
            p.betaling ? p.betDatum : std::string(), p.betaald.isZero() ? std::string() : p.betDagboek,
            Bedrag(-p.betaald), Bedrag(p.saldo()), nr(static_cast<int64_t>(rijen.size()) + 1) });
    });
    LeesRelatieLijnen(c, soort, relatie, TotDatum(), [&](const Lijn& l) { teller.Lees(l); });
    // The last invoice enters the rows only here, so the test for an empty list has to come after
    // it.
    teller.Sluit();
    if (rijen.empty())
        return rijen;
    Rij s(10), t(10);
    for (size_t k : { 0, 4, 7, 8 })
        s[k] = "-------------";
    t[0] = "totaal";
    t[4] = Bedrag(bedragen);
    t[7] = Bedrag(betalingen);
    t[8] = Bedrag(bedragen - betalingen);
    rijen.push_back(std::move(s));
    rijen.push_back(std::move(t));
    return rijen;
}

Rijen AlleRelaties(db::Connection& c, Soort soort, bool alle)
{
    Rijen rijen;
    Money bedragen, betalingen, saldi;
    bool gelezen = false;
    PostTeller teller(Regels::AlleRelaties, soort, [&](const Post& p) {
        if (!alle && p.saldo().isZero())
            return;
        bedragen += p.bedrag;
        betalingen -= p.betaald;
        saldi += p.saldo();
        rijen.push_back({ nr(p.relat), Bedrag(p.bedrag), p.factDatum, Bedrag(-p.betaald),
            p.betaald.isZero() ? std::string() : p.betDatum, Bedrag(p.saldo()),
            nr(static_cast<int64_t>(rijen.size()) + 1) });
    });
    LeesAlleLijnen(c, soort, TotDatum(), [&](const Lijn& l) {
        gelezen = true;
        teller.Lees(l);
    });
    teller.Sluit();
    // The totals depend on lines having been read and not on rows shown: when all items are
    // settled and left out, the two closing rows still appear, with zero sums.
    if (gelezen)
        sluitAf(rijen, 7, { 1, 3, 5 }, { bedragen, betalingen, saldi }, "---------", "Totaal", 6);
    return rijen;
}

Rijen PostenVanRelatie(db::Connection& c, Soort soort, int64_t relatie, bool alle, bool* geenRegels)
{
    Rijen rijen;
    Money bedragen, betalingen, saldi;
    bool gelezen = false;
    PostTeller teller(Regels::VanRelatie, soort, [&](const Post& p) {
        if (!alle && p.saldo().isZero())
            return;
        bedragen += p.bedrag;
        // In this list payments keep the sign they were counted with, both in the sum and in the
        // rows, unlike in the other item lists.
        betalingen += p.betaald;
        saldi += p.saldo();
        rijen.push_back({ nr(p.factuur), Bedrag(p.bedrag), p.factDatum, Bedrag(p.betaald),
            p.betaald.isZero() ? std::string() : p.betDatum, Bedrag(p.saldo()),
            nr(static_cast<int64_t>(rijen.size()) + 1) });
    });
    LeesFactuurLijnenVanRelatie(c, soort, relatie, TotDatum(), [&](const Lijn& l) {
        gelezen = true;
        teller.Lees(l);
    });
    teller.Sluit();
    // Lets the caller tell a relation without any lines from one whose items are all settled; the
    // rows alone show only the closing rows in both cases. The pointer may be null.
    if (geenRegels)
        *geenRegels = !gelezen;
    sluitAf(rijen, 7, { 1, 3, 5 }, { bedragen, betalingen, saldi }, "---------", "Totaal", 6);
    return rijen;
}

Rijen PostenPerFactuur(db::Connection& c, Soort soort, bool alle)
{
    Rijen rijen;
    Money bedragen, betalingen, saldi;
    PostTeller teller(Regels::PerFactuur, soort, [&](const Post& p) {
        if (!alle && p.saldo().isZero())
            return;
        bedragen += p.bedrag;
        betalingen -= p.betaald;
        saldi += p.saldo();
        rijen.push_back({ nr(p.factuur), Bedrag(p.bedrag), p.factDatum, Bedrag(-p.betaald),
            p.betaald.isZero() ? std::string() : p.betDatum, Bedrag(p.saldo()), nr(p.relat) });
    });
    LeesLijnenPerFactuur(c, soort, TotDatum(), [&](const Lijn& l) { teller.Lees(l); });
    teller.Sluit();
    // The last column holds the relation's number here and no row number, so the closing rows
    // leave it blank.
    sluitAf(rijen, 7, { 1, 3, 5 }, { bedragen, betalingen, saldi }, "---------", "Totaal", std::nullopt);
    return rijen;
}

// One row per ledger line with a running balance per invoice. The rows wait in groep until the
// invoice is complete, because only then is it known whether its balance is zero and the rows are
// to be dropped.
Rijen GrootboekKaart(db::Connection& c, Soort soort, int64_t relatie, bool alle)
{
    Rijen rijen;
    Rijen groep; // the rows of the invoice being read
    Money lopend, totaal, facturen, betalingen;
    int64_t factuur = 0;
    bool eerste = true, beginBalans = false;
    std::optional<size_t> beginRij; // the opening-balance row of the invoice
    const auto sluitGroep = [&] {
        if (alle || !lopend.isZero())
            for (auto& r : groep)
                rijen.push_back(std::move(r));
        groep.clear();
    };
    LeesRelatieLijnen(c, soort, relatie, TotDatum(), [&](const Lijn& l) {
        // The separate flag for the first line is needed because the number starts at 0, which a
        // first line with invoice 0 would match.
        if (eerste || l.faktuur != factuur) {
            if (!eerste)
                sluitGroep();
            eerste = false;
            factuur = l.faktuur;
            lopend = {};
            beginBalans = false;
            beginRij.reset();
        }
        const Money b = l.bedrag.value_or(Money());
        // An opening-balance line of 0.00 has no row of its own.
        if (l.dbSoort == "B" && b.isZero())
            return;
        // An opening balance of zero has already returned without setting beginBalans, so the
        // invoice line after it counts in full.
        lopend += b;
        // This sum and the two below run over all lines, including those of settled invoices whose
        // rows are left out. The closing rows can therefore hold more than the visible rows add up
        // to.
        totaal += b;
        if (is(l.dbSoort, { "I", "F", "B", "V" }))
            facturen += b;
        else if (l.dbSoort == "N")
            betalingen += b;
        // An invoice carried into the year by an opening-balance line counts with that
        // line only: the invoice's own line takes the opening balance's row.
        if (is(l.dbSoort, { "V", "F", "I" }) && beginBalans) {
            // The amount just added is taken off again: after an opening balance of 100.00 the
            // invoice line brings the balance to 200.00 and back to 100.00. Clearing the flag
            // limits this to the first invoice line after the opening balance.
            beginBalans = false;
            lopend -= b;
            totaal -= b;
            facturen -= b;
            if (beginRij) {
                // Rows are only added behind the opening balance, so its remembered place is still
                // right.
                groep.erase(groep.begin() + static_cast<std::ptrdiff_t>(*beginRij));
                beginRij.reset();
            }
        }
        if (l.dbSoort == "B") {
            beginBalans = true;
            // The size before adding is the place the row gets a few lines further on.
            beginRij = groep.size();
        }
        groep.push_back({ l.S, nr(l.regel), nr(l.relat), nr(l.faktuur), l.datum, Bedrag(b),
            data::Trim(l.omschrijv), Bedrag(lopend), {} });
    });
    if (!eerste)
        sluitGroep();
    // Numbered only now, since rows may have been erased and whole invoices dropped while reading.
    for (size_t i = 0; i < rijen.size(); ++i)
        rijen[i][8] = nr(static_cast<int64_t>(i) + 1);
    const auto sluitRij = [&](const std::string& kop, const std::string& waarde) {
        Rij r(9);
        r[0] = kop;
        r[7] = waarde;
        r[8] = nr(static_cast<int64_t>(rijen.size()) + 1);
        rijen.push_back(std::move(r));
    };
    const std::string streep = "-------------";
    // Invoices of a debtor stand under debit and payments under credit; for a creditor it is the
    // other way round. The third kind leaves both amounts blank.
    const bool deb = soort == Soort::Debiteur, cre = soort == Soort::Crediteur;
    sluitRij(streep, streep);
    sluitRij("DEBET", deb ? Bedrag(facturen) : cre ? Bedrag(betalingen) : std::string());
    sluitRij("CREDIT", deb ? Bedrag(betalingen) : cre ? Bedrag(facturen) : std::string());
    sluitRij(streep, streep);
    sluitRij("totaal", Bedrag(totaal));
    return rijen;
}

Rijen FactuurBoekingen(
    db::Connection& c, Soort soort, int64_t factuur, std::optional<int64_t> relatie, bool subMetLegeSoort)
{
    Rijen rijen;
    std::optional<size_t> beginRij;
    LeesLijnenVanFactuur(c, soort, factuur, relatie, subMetLegeSoort, TotDatum(), [&](const Lijn& l) {
        // An invoice line after the opening-balance line of its invoice takes the
        // opening balance's row.
        if (is(l.dbSoort, { "F", "I", "V" }) && beginRij) {
            // The row is removed and its place forgotten, so a second invoice line for the same
            // opening balance erases nothing. The numbers are given after reading, which leaves no
            // gap.
            rijen.erase(rijen.begin() + static_cast<std::ptrdiff_t>(*beginRij));
            beginRij.reset();
        }
        if (l.dbSoort == "B")
            beginRij = rijen.size();
        rijen.push_back({ l.S, nr(l.regel), nr(l.relat), nr(l.faktuur), l.datum,
            Bedrag(l.bedrag.value_or(Money())), data::Trim(l.omschrijv), {} });
    });
    for (size_t i = 0; i < rijen.size(); ++i)
        rijen[i][7] = nr(static_cast<int64_t>(i) + 1);
    return rijen;
}

Rijen ArtikelRijen(db::Connection& c, int64_t factuur)
{
    Rijen rijen;
    for (const ArtikelRegel& a : LeesArtikelRegels(c, factuur)) {
        const std::string id = nr(static_cast<int64_t>(rijen.size()) + 1);
        // A free-text line has no number, quantity, price or discount, so those cells stay blank,
        // while amount and VAT code are shown for both kinds.
        if (a.artikel)
            rijen.push_back(
                { a.naam, nr(a.nummer), getalTekst(a.aantal), a.prijs ? Bedrag(*a.prijs) : std::string(),
                    getalTekst(a.korting), Getal(a.bedrag), nr(a.btwCode), id });
        else
            rijen.push_back({ a.naam, {}, {}, {}, {}, Getal(a.bedrag), nr(a.btwCode), id });
    }
    return rijen;
}

Rijen RelatieGegevens(const Relatie& r, const std::string& factuurOmschrijving, int spatiesVoorPlaats)
{
    const auto cel = [](const std::string& t) { return Links(40, t); };
    return {
        { cel(r.naam.empty() ? r.init : r.naam), cel(r.pa),
            cel(r.paPc + std::string(static_cast<size_t>(spatiesVoorPlaats), ' ') + r.paPlaats) },
        { cel(r.telefoon), cel(r.telefax), cel(r.email) },
        { cel(r.internet), cel(r.kontPers), cel(factuurOmschrijving) },
    };
}

std::string Rechts(size_t n, const std::string& tekst)
{
    // The text is cut first, then trimmed and filled up on the left, so the result is counted in
    // characters: "Rel." in 6 places gets two spaces before it.
    const std::string t = data::Trim(data::Knip(tekst, n));
    const size_t k = tekens(t);
    return std::string(n > k ? n - k : 0, ' ') + t;
}

std::string Links(size_t n, const std::string& tekst)
{
    // Spaces at the front are kept, unlike in Rechts. The reminder table relies on that when it
    // puts a right-aligned date inside a wider left-aligned column.
    const std::string t = data::Knip(tekst, n);
    const size_t k = tekens(t);
    return t + std::string(n > k ? n - k : 0, ' ');
}

std::string BedragRechts(size_t n, const std::string& bedrag)
{
    const std::string t = data::Trim(bedrag);
    // An amount is not cut: one that is too wide pushes the rest of the line to the right instead
    // of losing digits.
    return std::string(n > t.size() ? n - t.size() : 0, ' ') + t;
}

std::string RelatiePostenTekst(db::Connection& c, Soort soort, int64_t relatie, const Rijen& rijen)
{
    std::string t = "\r\n" + bedrijfsRegel("    ", "   ", "    ") + "\r\n";
    t += "RELATIE-Posten MET SALDO PER FACTUUR" + rekeningDeel(c, soort) + "\r\n";
    if (soort != Soort::Sub) {
        const Relatie r = leegOfRelatie(c, soort, relatie);
        t += nr(relatie) + "\t" + r.naam + "\t" + r.pa + "\t" + r.paPc + "\t" + r.paPlaats + "\r\n";
    }
    t += "\r\nFactuur   Omschrijving                  --------Oorspronkelijk--------  -------Laatste "
         "betaling-------     "
         "Saldo";
    // Expects rows as RelatiePosten makes them, closing rows included. The row number in the tenth
    // cell is not printed.
    for (const Rij& r : rijen)
        t += "\r\n" + Rechts(8, r[0]) + "  " + Links(30, r[1]) + Rechts(10, r[2]) + Rechts(10, r[3])
            + BedragRechts(10, r[4]) + Rechts(12, r[5]) + Rechts(10, r[6]) + BedragRechts(10, r[7])
            + BedragRechts(10, r[8]);
    return t;
}

std::string GrootboekKaartTekst(db::Connection& c, Soort soort, int64_t relatie, const Rijen& rijen)
{
    std::string t = "\r\n" + bedrijfsRegel("    ", "   ", "    ") + "\r\n";
    t += "RELATIE-KAART MET SALDO PER FACTUUR" + rekeningDeel(c, soort) + "\r\n";
    const Relatie r = leegOfRelatie(c, soort, relatie);
    t += " " + nr(relatie) + "  " + r.naam + " " + r.pa + " " + r.paPc + " " + r.paPlaats + "\r\n\r\n";
    t += Rechts(6, "Regel") + " " + Links(8, "Dagb.") + Links(12, "Datum") + Rechts(6, "Rel.")
        + Rechts(6, "Boekst") + Rechts(13, "Bedrag") + " " + Links(30, "Omschrijving") + " "
        + Rechts(13, "Saldo") + "\r\n";
    // Expects rows as GrootboekKaart makes them. The line number is printed before the daybook, so
    // the labels of the closing rows, which share the daybook's cell, appear in the second column
    // and are cut to 8 places.
    for (const Rij& rij : rijen)
        t += "\r\n" + Rechts(6, rij[1]) + " " + Links(8, rij[0]) + Links(12, rij[4]) + Rechts(6, rij[2])
            + Rechts(6, rij[3]) + BedragRechts(13, rij[5]) + " " + Links(30, rij[6]) + " "
            + BedragRechts(13, rij[7]);
    return t;
}

// Counts the lines itself with the signs they are stored with, so amounts of creditors are not
// turned round here. Relations with number 0 or not found are passed over.
std::string AlleRelatiesPostenTekst(db::Connection& c, Soort soort, const std::vector<int64_t>& relaties)
{
    const auto rekening = ControleRekening(c, soort);
    std::string t = "\r\n" + bedrijfsRegel("\t", "\t", "\t");
    t += "\r\nOpenstaande Posten rek " + (rekening ? nr(rekening->reken) : std::string()) + ": "
        + (rekening ? rekening->naam : std::string());
    t += "\r\nFact.   Omschrijving                 Oorspronkelijk                             Laatste "
         "Betaling      "
         "                     Saldo\r\n";
    const std::string tot = TotDatum();
    int64_t aantal = 0;
    Money totaalBedrag, totaalBetaald;
    const auto lijnTekst = [](const Lijn& l, Money bedrag) {
        return l.datum + " " + Links(10, l.S) + " " + BedragRechts(10, Bedrag(bedrag));
    };
    for (int64_t relatie : relaties) {
        if (relatie == 0)
            continue;
        const auto r = LeesRelatie(c, soort, relatie);
        if (!r)
            continue;
        // The relation's heading is held back until its first open invoice, so a relation with
        // everything settled leaves no trace in the text.
        bool kopNodig = true;
        Money relBedrag, relBetaald;
        struct Open {
            int64_t factuur = 0;
            Money bedrag, betaald;
            std::string factuurTekst, betaalTekst, omschrijving;
            bool beginBalans = false;
        } f;
        const auto sluitFactuur = [&] {
            const Money saldo = f.bedrag + f.betaald;
            // Also covers the blank start value: the first change of invoice closes an item with
            // nothing in it, which prints nothing.
            if (saldo.isZero())
                return;
            if (kopNodig) {
                t += "\r\n\r\n" + Links(8, nr(relatie)) + r->naam + "\t" + r->adres + "\t" + r->pc + "\t"
                    + r->plaats;
                kopNodig = false;
            }
            ++aantal;
            // The widths 8 + 30 + 35 + 40 + 20 make 133 places; the subtotals, 70 + 43 + 20, end
            // at the same edge.
            t += "\r\n" + Links(8, nr(f.factuur)) + Links(30, f.omschrijving) + Links(35, f.factuurTekst)
                + Rechts(40, f.betaalTekst) + BedragRechts(20, Bedrag(saldo));
            relBedrag += f.bedrag;
            relBetaald += f.betaald;
            // Raised only for invoices that are printed, so the closing totals and the number of
            // items cover the same set.
            totaalBedrag += f.bedrag;
            totaalBetaald += f.betaald;
        };
        LeesRelatieLijnen(c, soort, relatie, tot, [&](const Lijn& l) {
            if (l.faktuur != f.factuur) {
                sluitFactuur();
                f = Open {};
                f.factuur = l.faktuur;
            }
            // A line without an amount adds nothing, but it can still supply a date and a
            // description.
            if (l.bedrag) {
                if (l.dbSoort == "N")
                    f.betaald += *l.bedrag;
                else
                    f.bedrag += *l.bedrag;
            }
            if (!l.datum.empty() && l.dbSoort != "N")
                f.factuurTekst = lijnTekst(l, l.bedrag.value_or(Money()));
            if (!l.datum.empty() && l.dbSoort == "N")
                f.betaalTekst = lijnTekst(l, l.bedrag.value_or(Money()));
            if (!data::Trim(l.omschrijv).empty())
                f.omschrijving = l.omschrijv;
            // Here the mark lasts for the rest of the invoice: every later invoice line that was
            // added above is taken off again. An opening balance of 100.00 with an "F" line of
            // 100.00 stays at 100.00.
            if (l.dbSoort == "B")
                f.beginBalans = true;
            else if (f.beginBalans && is(l.dbSoort, { "V", "F", "I" }) && l.bedrag)
                f.bedrag -= *l.bedrag;
        });
        // No following line closes the relation's last invoice, and it must be in before the
        // subtotal is judged.
        sluitFactuur();
        // When the open invoices of a relation cancel out, such as 50.00 and -50.00, their lines
        // are printed without a subtotal.
        if (!(relBedrag + relBetaald).isZero()) {
            t += "\r\n" + Rechts(70, std::string(13, '_')) + Rechts(43, std::string(14, '_'))
                + Rechts(20, std::string(14, '_'));
            t += "\r\n" + BedragRechts(70, Bedrag(relBedrag)) + BedragRechts(43, Bedrag(relBetaald))
                + BedragRechts(20, Bedrag(relBedrag + relBetaald));
        }
    }
    // The word TOTAAL takes up 6 places itself: 6 + 65 + 42 + 20 again ends at 133.
    t += "\r\nTOTAAL" + Rechts(65, std::string(13, '_')) + Rechts(42, std::string(14, '_'))
        + Rechts(20, std::string(14, '_'));
    t += "\r\nAantal posten: " + nr(aantal) + BedragRechts(54, Bedrag(totaalBedrag))
        + BedragRechts(42, Bedrag(totaalBetaald)) + BedragRechts(20, Bedrag(totaalBedrag + totaalBetaald));
    return t;
}

Rijen AanmaanDebiteuren(db::Connection& c, const std::string& vandaag)
{
    Rijen rijen;
    for (const AanmaanDebiteur& d : LeesAanmaanDebiteuren(c, vandaag))
        rijen.push_back({ nr(d.num), d.sleutel, d.naam, d.adres, d.pc, d.plaats, d.aanmanen,
            nr(static_cast<int64_t>(rijen.size()) + 1) });
    return rijen;
}

Rijen AanmaanPosten(db::Connection& c, int64_t relatie, const std::string& vandaag, bool alle)
{
    Rijen rijen;
    bool bezig = false;
    int64_t factuur = 0;
    Money bedrag, betaald;
    std::string datum, omschrijving;
    // Writes the item gathered so far and resets its amounts. It uses the number, date and
    // description of the last line read, so it must run before those are replaced by the next
    // line's.
    const auto schrijf = [&] {
        const Money saldo = bedrag + betaald;
        if (alle || !saldo.isZero())
            rijen.push_back({ nr(factuur), datum, data::Trim(omschrijving), Bedrag(bedrag), Bedrag(betaald),
                Bedrag(saldo), {} });
        bedrag = betaald = {};
    };
    LeesAchterstalligeLijnen(c, relatie, vandaag, [&](const Lijn& l) {
        // Lines of one invoice have to follow each other. The flag keeps the first line from
        // writing an item that does not exist yet.
        if (bezig && l.faktuur != factuur)
            schrijf();
        bezig = true;
        if (l.dbSoort == "N")
            betaald += l.bedrag.value_or(Money());
        else
            bedrag += l.bedrag.value_or(Money());
        factuur = l.faktuur;
        datum = l.datum;
        omschrijving = l.omschrijv;
    });
    if (bezig)
        schrijf();
    return rijen;
}

namespace {

// The invoice table of a reminder, its heading and its closing lines.
std::string factuurTabel(db::Connection& c, const Relatie& r, bool alle, bool brief, size_t regelBreedte)
{
    // The columns below add up to 8 + 26 + 21 + 10 + 6 + 9 = 80 places, and the total line does
    // too: a word of 13 and an amount in 67.
    const std::string regel(regelBreedte, '=');
    std::string t = "\r\n" + regel + "\r\n";
    t += Rechts(8, "Factuur:") + Links(26, Rechts(16, "Datum:")) + Links(21, Rechts(12, "Bedrag:"))
        + Rechts(10, "Betaald:") + std::string(6, ' ') + Rechts(9, "Saldo:");
    t += "\r\n" + regel + "\r\n";
    Money totaal;
    // The debtor's invoices as its items count them. An invoice made in the program is open
    // while the debtor owes on it; any other while its balance is not 0.00.
    PostTeller teller(Regels::Relatie, Soort::Debiteur, [&](const Post& p) {
        const Money saldo = p.saldo();
        // An overpaid "F" invoice with a balance of -10.00 is therefore left out, while an item
        // from an opening balance with -10.00 is listed.
        const bool open = p.factSoort == "F" ? saldo > Money() : !saldo.isZero();
        if (!alle && !open)
            return;
        // Adds up only the invoices listed, so the closing amount matches the rows above it.
        totaal += saldo;
        const std::string factuur = brief ? Links(8, nr(p.factuur)) : Rechts(8, nr(p.factuur));
        t += factuur + Links(26, Rechts(20, p.factDatum)) + Links(21, BedragRechts(12, Bedrag(p.bedrag)))
            + BedragRechts(10, Bedrag(p.betaald)) + std::string(6, ' ') + BedragRechts(9, Bedrag(saldo))
            + "\r\n";
    });
    LeesRelatieLijnen(c, Soort::Debiteur, r.num, TotDatum(), [&](const Lijn& l) { teller.Lees(l); });
    teller.Sluit();
    t += std::string(69, ' ') + std::string(11, '-') + "\r\n";
    t += std::string(brief ? "Factuurbedrag" : "FactuurBedrag") + BedragRechts(67, Bedrag(totaal)) + "\r\n";
    t += std::string(69, ' ') + std::string(11, '=') + "\r\n";
    return t;
}

} // namespace

void VoegOverzichtToe(
    std::string& tekst, db::Connection& c, const Relatie& r, bool alle, const std::string& vandaag)
{
    // The heading is written only into an empty text, so calling this for one debtor after another
    // with the same string gives a single list.
    if (tekst.empty())
        tekst = "\r\n\r\n\r\n"
            + std::string(alle ? "Overzicht alle posten    " : "Overzicht openstaande posten    ")
            + data::DatumTekst(vandaag) + "\r\n\r\n";
    tekst += "\r\n\r\n\r\n" + r.naam + "    ";
    if (!r.init.empty() && r.init != r.naam)
        tekst += r.init + "    ";
    tekst += r.adres + "    " + r.pc + "   " + r.plaats + "    ";
    tekst += factuurTabel(c, r, alle, false, 81);
}

std::string BriefTekst(db::Connection& c, const Relatie& r, bool alle, int positie, const std::string& kop,
    const std::string& hoofd, const std::string& voet)
{
    // A negative position counts as 0. With 12, each line of the address block starts after twelve
    // spaces.
    const std::string p(static_cast<size_t>(std::max(positie, 0)), ' ');
    std::string t = "\r\n" + p + r.naam + "\r\n";
    if (!r.init.empty() && r.init != r.naam)
        t += p + r.init + "\r\n";
    t += p + r.adres + "\r\n" + p + r.pc + "   " + r.plaats + "\r\n\r\n\r\n\r\n\r\n";
    if (r.pakPa == "J") {
        // Each missing part of the delivery address is filled from the ordinary address on its
        // own, so a street alone is combined with the ordinary postcode and town.
        t += "Afleveradres:\r\n" + r.naam + "\r\n" + (r.pa.empty() ? r.adres : r.pa) + "\r\n"
            + (r.paPc.empty() ? r.pc : r.paPc) + " " + (r.paPlaats.empty() ? r.plaats : r.paPlaats)
            + "\r\n\r\n";
    }
    t += hoofd;
    // The rule closes the body's last line.
    t += factuurTabel(c, r, alle, true, 80);
    // The header goes on top only at the end, so the letter runs: header, address, body, invoice
    // table, footer.
    return "\r\n\r\n" + kop + t + voet;
}

} // namespace tkr::posten
