/*
 * Fills the grid of the VAT return from the ledger or from the invoices and prints it as a text
 * report. Bereken hands a copy of the grid to one of two computations, which fill in the turnover;
 * sluitOmzetAf then adds the total and the rates, and zetAangifte closes with 5a, 5b and 5g. Sums
 * run mostly in cents, while the cells hold whole euros as text, and some cells are read back by
 * later steps. The ledger computation also keeps exact figures per code, which Rapport prints in
 * place of the merged high and low rows.
 */
#include "bookkeeping/vat/BtwOverzicht.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "records/BTW.h"
#include "bookkeeping/vat/BtwGetallen.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/settings/Registry.h"

#include <exception>
#include <optional>

namespace tkr::btw {

namespace {

const std::string kStreep(15, '-');

// The VAT overviews read the rates in force on 1 January of the booking year.
constexpr BtwLezing kOverzichtLezing = BtwLezingVoor(menuknop::BtwOmzetGrootboek);

// The accounts and rates of the codes that one computation uses throughout: as read on
// 1 January of the booking year, or none offered when no rate column holds then.
class Codes {
public:
    // gelezen_ must stay declared before t_: members are initialised in the order of declaration,
    // and t_ is filled from gelezen_. The fallback table lets the accessors work without a
    // reading, and Gelezen() tells the two cases apart.
    Codes()
        : gelezen_(BTW().Tarieven({}, kOverzichtLezing))
        , t_(gelezen_.value_or(BtwTarieven {}))
    {
    }
    // A rate column holds on 1 January of the booking year.
    bool Gelezen() const { return gelezen_.has_value(); }
    int64_t rekening(int code) const { return t_[static_cast<size_t>(code)].rekening; }
    int64_t basisPunten(int code) const { return t_[static_cast<size_t>(code)].basisPunten; }
    // Both computations ask this before they sum the input VAT of a code; the ledger computation
    // also asks it for output VAT.
    bool telt(int code) const { return rekening(code) > 0 && basisPunten(code) > 0; }

private:
    std::optional<BtwTarieven> gelezen_;
    BtwTarieven t_;
};

// Right-aligned in n characters; an amount longer than that keeps every digit.
std::string rechts(size_t n, const std::string& tekst)
{
    // Trimmed before it is measured, so "1235" in 10 characters gets six spaces in front, whatever
    // blanks it came with.
    const std::string t = data::Trim(tekst);
    return t.size() >= n ? t : std::string(n - t.size(), ' ') + t;
}

std::string links(int n, const std::string& tekst)
{
    std::string t = tekst;
    return module1ext::LijnUitRechts(n, t);
}

// The first input-VAT code whose account carries bookings but has no rate is named.
void MeldOntbrekendPercentage(const Codes& c)
{
    // A warning and not a stop: the computation goes on, and telt() keeps such a code out of 5b. A
    // code without bookings on its account is passed over silently.
    for (int code : { 3, 4, 7, 8 })
        if (c.rekening(code) > 0 && c.basisPunten(code) == 0 && RekeningGeboekt(c.rekening(code))) {
            Hoofdvenster().Mededeling(
                "Er is nog geen BTW-Percentage ingevoerd in 'BTW_rekeningen' bij BTW-Code="
                    + std::to_string(code),
                Rood, Wit, 0);
            return;
        }
}

// Whole euros as the cells show them: "0" for zero too.
std::string heel(int64_t eenheden)
{
    return HeelTekst(eenheden);
}

} // namespace

// Lays out the grid with its labels and zero cells, so that it is complete before a computation
// has run. The cells follow the order of the heading row. The source decides the rubric of BTW-5
// and BTW-6 and the wording of the note.
BtwOverzicht::BtwOverzicht(Bron bron)
    : soort_(bron)
{
    const bool factuur = bron == Bron::Factuur;
    const std::string nul = "0";
    const std::string nulNul = PercentageTweeDecimalen(0);
    auto& r = raster_;
    r[0] = { "Code", "Leveringen", "Omzet", "Percent.", "Berekend", "Geboekt", "ID" };
    r[HoogTarief] = { "1a", "Hoog Tarief", nul, nulNul, nul, nul, "" };
    r[LaagTarief] = { "1b", "Laag Tarief", nul, nulNul, nul, nul, "" };
    r[Btw5] = { factuur ? "1a" : "", "BTW-5", nul, nulNul, nul, nul, "" };
    r[Btw6] = { factuur ? "1b" : "", "BTW-6", nul, nulNul, nul, nul, "" };
    r[NulTarief] = { "1e", "0-tarief", nul, nulNul, nul, nul, "" };
    r[Buitenland] = { "3", "Buitenland", nul, "", "", "", "" };
    r[7] = { "", kStreep, "", "", "", "", "" };
    r[Totaal] = { "", "Totaal", nul, "", kStreep, kStreep, "" };
    r[Verschuldigd] = { "5a", "Verschuldigde omzetbelasting", "", "", nul, nul, "" };
    r[Voorbelasting] = { "5b", "Voorbelasting", "", "*", nul, nul, "" };
    r[11] = { "", kStreep, "", "", kStreep, kStreep, "" };
    r[TeBetalen] = { "5g", "Totaal te betalen/terug", "", "*", nul, nul, "" };
    r[Noot] = { "",
        factuur ? "(*) = theoretisch en geschat bedrag"
                : "Het berekende bedrag is een geschat en theoretisch bedrag",
        "", "", "", "", "" };
}

BtwOverzicht::Afloop BtwOverzicht::Bereken(const Periode& periode)
{
    // The copy starts from the current grid, so cells that a computation does not write keep their
    // text, and half-filled rows never reach raster_.
    Raster r = raster_;
    Afloop a = Afloop::Mislukt;
    // A std::exception from the queries or the arithmetic ends here as a message and Mislukt.
    // Gestopt comes from the computation itself, and raster_ then stays as it was.
    try {
        a = soort_ == Bron::Grootboek ? berekenGrootboek(periode, r) : berekenFactuur(periode, r);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("Het BTW-overzicht kon niet worden gemaakt.", Rood, Wit, 0);
        return Afloop::Mislukt;
    }
    if (a == Afloop::Klaar)
        raster_ = r;
    return a;
}

namespace {

// The end of both computations once the turnover is known: the rate column of
// 1 January must exist, then the rates of the output codes are shown.
bool zetPercentages(BtwOverzicht::Raster& r, const Codes& c)
{
    // Without a rate column Codes holds its fallback table, which must not pass for real rates, so
    // the run is refused here.
    if (!c.Gelezen()) {
        Hoofdvenster().Mededeling("Het BTW-overzicht kon niet worden gemaakt: er geldt geen BTW-percentage "
                                  "op 1 januari van het boekjaar.",
            Rood, Wit, 0);
        return false;
    }
    // The pairs are written out because the output codes 1, 2, 5 and 6 do not run on: 3 and 4
    // between them are input codes.
    const std::pair<int, int> rijen[] = { { 1, HoogTarief }, { 2, LaagTarief }, { 5, Btw5 }, { 6, Btw6 } };
    for (const auto& [code, rij] : rijen)
        r[rij][Percent] = PercentageTweeDecimalen(c.basisPunten(code));
    r[NulTarief][Percent] = PercentageTweeDecimalen(0);
    return true;
}

// Once the turnover rows are known: their exact total, the rates, and the column
// "Berekend" of the turnover rows and 5a at zero. False when no rate column applies.
bool sluitOmzetAf(BtwOverzicht::Raster& r, const Codes& c)
{
    // Adds the cells as shown, not the cents behind them, so the total fits the rounded rows of
    // the grid. The turnover cells must be filled before this; one that holds no number counts as
    // 0.
    int64_t totaal = 0;
    for (int rij = HoogTarief; rij <= Buitenland; ++rij)
        totaal += data::LeesGeheel(r[rij][Omzet]).value_or(0);
    r[Totaal][Omzet] = heel(totaal);
    if (!zetPercentages(r, c))
        return false;
    for (int rij = HoogTarief; rij <= NulTarief; ++rij)
        r[rij][Berekend] = "0";
    r[Verschuldigd][Berekend] = "0";
    r[NulTarief][Geboekt] = "0";
    return true;
}

// 5b from the input VAT in cents, and 5g = 5a - 5b, in whole euros.
void zetAangifte(BtwOverzicht::Raster& r, int64_t verschuldigd, int64_t voorbelasting)
{
    // The VAT due arrives in whole euros, the input VAT in cents. 5g subtracts the rounded 5b, so
    // the three cells agree: 1235 due and 20050 cents of input VAT give 1235, 201 and 1034.
    r[Verschuldigd][Geboekt] = heel(verschuldigd);
    r[Voorbelasting][Geboekt] = heel(Heel(voorbelasting));
    r[TeBetalen][Geboekt] = heel(verschuldigd - Heel(voorbelasting));
    r[Voorbelasting][Berekend] = "0";
    r[TeBetalen][Berekend] = "0";
}

} // namespace

// Works backwards from the VAT in the ledger: the VAT booked per output code, divided by its rate,
// gives the turnover of the high and low rows. Booked VAT is gathered in two running totals, high
// and low, and split over the codes on the way. The rows of BTW-5 and BTW-6 get their turnover
// from article, memorial and sales lines instead.
BtwOverzicht::Afloop BtwOverzicht::berekenGrootboek(const Periode& p, Raster& r)
{
    const Codes c;
    const int64_t debiteuren = ControleRekening("D");
    const int64_t crediteuren = ControleRekening("C");
    Hoofdvenster().Mededeling(
        "Even geduld alstublieft, het BTW_overzicht wordt nu gemaakt...", Groen, Zwart, 0);
    if (!boekhouding::BerekenPeriodeCijfers(menuknop::BtwOmzetGrootboek))
        return Afloop::Gestopt;

    // Booked output VAT in cents: codes 1 and 5 on the high rate, 2 and 6 on the low rate.
    int64_t hoog = 0;
    int64_t laag = 0;
    // The invoices made in the program book their VAT on the fixed accounts 1701 and 1702.
    if (ArtikelOmzet('1', p))
        if (const auto s = FactuurRekeningSom(1701, p))
            hoog = -Heel(*s) * 100;
    // The test is on a sum being present, so 1702 counts as soon as article lines of code 2 occur
    // in the period, even if they add up to 0. The VAT is rounded to euros before it returns to
    // cents: -12345 gives 12300.
    if (ArtikelOmzet('2', p))
        if (const auto s = FactuurRekeningSom(1702, p))
            laag = -Heel(*s) * 100;
    // Whole euros, indexed by VAT code; the slots of the input codes stay 0.
    std::array<int64_t, 9> g {};
    for (int code : { 1, 2, 5, 6 }) {
        // A reference, so codes 1 and 5 add to one running total and codes 2 and 6 to the other.
        int64_t& cel = (code == 1 || code == 5) ? hoog : laag;
        if (c.telt(code)) {
            const int64_t a = c.rekening(code);
            // Output VAT is booked as a negative amount, so subtracting it makes the total
            // positive; viaTegen is added because those lines carry their VAT negated. A sum of
            // -2100 on the VAT account raises the total by 2100.
            const JournaalBtw v = VerkoopInkoopBtw('V', a, debiteuren, p);
            cel -= v.opRekening.value_or(0);
            cel -= v.viaControle.value_or(0);
            cel += v.viaTegen.value_or(0);
            cel -= MemoriaalOpRekening(a, p).value_or(0);
            cel -= MemoriaalBtw(a, p).value_or(0);
        }
        // Code 1 must come before 5, and 2 before 6: the later code gets what the running total
        // holds beyond the euros already given to the first. With hoog at 12345 after code 1, g[1]
        // is 123; if code 5 brings it to 20070, g[5] is Heel(7770), so 78. The 45 cents left over
        // from code 1 thus move to code 5.
        switch (code) {
        case 1:
            g[1] = Heel(hoog);
            break;
        case 2:
            g[2] = Heel(laag);
            break;
        case 5:
            g[5] = Heel(hoog - g[1] * 100);
            break;
        default:
            g[6] = Heel(laag - g[2] * 100);
            break;
        }
    }

    // Turnover of codes 5 and 6 in whole euros: invoices or memorial lines, corrected by
    // the sales lines; the two codes take the first two sums in opposite order.
    auto omzetVan = [&](int code) {
        const char teken = static_cast<char>('0' + code);
        int64_t omzet = 0;
        const auto factuur = ArtikelOmzet(teken, p);
        const auto memoriaal = MemoriaalOmzetCode(code, p);
        // The later assignment replaces the earlier one; nothing is added up here. With 300 euros
        // from invoices and 200 from memorial lines, code 5 gives 200 and code 6 gives 300.
        if (code == 5) {
            omzet = factuur ? Heel(*factuur) : 0;
            if (memoriaal)
                omzet = Heel(*memoriaal);
        } else {
            if (memoriaal)
                omzet = Heel(*memoriaal);
            if (factuur)
                omzet = Heel(*factuur);
        }
        const int64_t a = c.rekening(code);
        // These sums hold amount plus VAT: lines on the control account raise the turnover, lines
        // on other accounts lower it, and a missing sum changes nothing.
        if (const auto s = VerkoopOmzetControle(a, debiteuren, p))
            omzet += Heel(*s);
        if (const auto s = VerkoopOmzetOverig(a, debiteuren, p))
            omzet -= Heel(*s);
        return omzet;
    };
    const int64_t omzet5 = omzetVan(5);
    const int64_t omzet6 = omzetVan(6);
    r[Btw5][Omzet] = heel(omzet5);
    // This is the VAT reckoned from the row's own turnover, not the booked g[5]: 2100 basis points
    // on 1000 euros give 2100 * 1000 / 10000 = 210. The rate is widened before the multiplication,
    // so the product is formed in 128 bits.
    r[Btw5][Geboekt] = heel(DeelHeel(static_cast<__int128>(c.basisPunten(5)) * omzet5, 10000));
    r[Btw6][Omzet] = heel(omzet6);
    r[Btw6][Geboekt] = heel(DeelHeel(static_cast<__int128>(c.basisPunten(6)) * omzet6, 10000));

    const int64_t buitenland = Heel(BuitenlandOmzet(true, p).value_or(0));
    r[Buitenland][Omzet] = heel(buitenland);
    const auto s0 = NulTariefOmzet(p);
    // Article lines hold a sale as a negative amount, hence the minus; foreign turnover has its
    // own row and is taken out here. With a sum of -150000 cents and 500 euros abroad, 150000 -
    // 50000 leaves 1000 euros. Without zero-rate lines the cell is 0 and nothing is deducted.
    r[NulTarief][Omzet] = heel(s0 ? Heel(-*s0 - buitenland * 100) : 0);

    // Turnover derived from the booked VAT: G(k) / R(k).
    std::array<Afgeleid, 9> o {};
    for (int code : { 1, 2, 5, 6 }) {
        // Turnover is VAT divided by rate, kept as a fraction: 210 euros at 2100 basis points is
        // 2100000 / 2100, so 1000 euros. A rate of 0 would become the denominator, so such a code
        // takes the default Afgeleid.
        const int64_t bp = c.basisPunten(code);
        o[static_cast<size_t>(code)]
            = bp == 0 ? Afgeleid {} : Afgeleid { static_cast<__int128>(g[code]) * 10000, bp };
    }
    // Adds two fractions over the product of their denominators, so codes 1 and 5 are rounded
    // once, together, when the cell is written.
    auto optel = [](const Afgeleid& x, const Afgeleid& y) {
        return Afgeleid { x.teller * y.noemer + y.teller * x.noemer, x.noemer * y.noemer };
    };
    const Afgeleid hoogOmzet = optel(o[1], o[5]);
    const Afgeleid laagOmzet = optel(o[2], o[6]);
    r[HoogTarief][Omzet] = heel(DeelHeel(hoogOmzet.teller, hoogOmzet.noemer));
    r[LaagTarief][Omzet] = heel(DeelHeel(laagOmzet.teller, laagOmzet.noemer));
    // Has to follow the last turnover cell, because the total is read back from the cells.
    if (!sluitOmzetAf(r, c))
        return Afloop::Gestopt;

    // The return rubrics 5a, 5b and 5g.
    const int64_t verschuldigd = g[1] + g[2] + g[5] + g[6];
    MeldOntbrekendPercentage(c);
    int64_t voor = 0;
    for (int code : { 3, 4, 7, 8 }) {
        if (!c.telt(code))
            continue;
        const int64_t a = c.rekening(code);
        // The mirror of the output side: the purchase journal with the creditors' control account,
        // and each sign reversed so that 5b comes out positive.
        const JournaalBtw v = VerkoopInkoopBtw('I', a, crediteuren, p);
        voor += v.opRekening.value_or(0);
        voor += v.viaControle.value_or(0);
        voor -= v.viaTegen.value_or(0);
        voor += MemoriaalOpRekening(a, p).value_or(0);
        voor += MemoriaalBtw(a, p).value_or(0);
    }
    r[Voorbelasting][Omzet] = "0";
    // hoog holds codes 1 and 5 together, so this cell shows the booked VAT of both: the 20070
    // cents of the example above give 201.
    r[HoogTarief][Geboekt] = heel(Heel(hoog));
    r[LaagTarief][Geboekt] = heel(Heel(laag));
    zetAangifte(r, verschuldigd, voor);
    // Set after the last query, so a stop or an exception before this point leaves the figures per
    // code matching the grid that stays in raster_.
    omzetPerCode_ = o;
    geboektPerCode_ = g;
    return Afloop::Klaar;
}

// Takes the turnover straight from the article lines and the output VAT from the invoice lines on
// each code's account, so nothing is derived from a rate. The figures per code are left alone,
// which is why Rapport prints the grid cells for this source.
BtwOverzicht::Afloop BtwOverzicht::berekenFactuur(const Periode& p, Raster& r)
{
    const Codes c;
    Hoofdvenster().Mededeling(
        "Even geduld alstublieft, het BTW-Overzicht wordt nu gemaakt...", Groen, Zwart, 0);
    if (!boekhouding::BerekenPeriodeCijfers(menuknop::BtwOmzetFactuur))
        return Afloop::Gestopt;

    // Turnover of the invoice article lines per code, with the sign of a sale.
    const std::pair<int, int> rijen[] = { { 1, HoogTarief }, { 2, LaagTarief }, { 5, Btw5 }, { 6, Btw6 } };
    for (const auto& [code, rij] : rijen) {
        // The code becomes the character '1', '2', '5' or '6' that ArtikelOmzet looks for. A sum
        // of -123450 cents is shown as 1235.
        const auto s = ArtikelOmzet(static_cast<char>('0' + code), p);
        r[rij][Omzet] = heel(s ? -Heel(*s) : 0);
    }
    // The argument false leaves out the sales journal, so foreign turnover counts invoice lines
    // alone, like the other rows.
    const int64_t buitenland = Heel(BuitenlandOmzet(false, p).value_or(0));
    r[Buitenland][Omzet] = heel(buitenland);
    const auto s0 = ArtikelOmzet('0', p);
    r[NulTarief][Omzet] = heel(s0 ? Heel(-*s0 - buitenland * 100) : 0);
    if (!sluitOmzetAf(r, c))
        return Afloop::Gestopt;

    // The VAT the invoices booked on each output code's account, cut to whole euros.
    int64_t verschuldigd = 0;
    for (const auto& [code, rij] : rijen) {
        const int64_t a = c.rekening(code);
        const bool geboekt = FactuurBoektOp(a, p);
        int64_t bedrag = 0;
        // Integer division drops the cents instead of rounding: -12399 gives -123 and so 123,
        // where Heel would lead to 124. 5a adds these cut amounts and so equals the sum of the
        // rows.
        if (a > 0 && geboekt)
            bedrag = -(FactuurRekeningSom(a, p).value_or(0) / 100);
        r[rij][Geboekt] = heel(bedrag);
        verschuldigd += bedrag;
    }
    MeldOntbrekendPercentage(c);
    // Input VAT from every journal, counted once the administration holds invoices.
    int64_t voor = 0;
    // The test looks at invoice lines of whatever date; without one, 5b stays 0 even when
    // purchases are booked in the period.
    if (HeeftFactuurRegels()) {
        const int64_t debiteuren = ControleRekening("D");
        const int64_t crediteuren = ControleRekening("C");
        for (int code : { 3, 4, 7, 8 }) {
            if (!c.telt(code))
                continue;
            // Both parts are simply added, since BtwRekeningSom has already turned the sign of the
            // relation lines; the ledger computation does this itself by subtracting viaTegen.
            voor += RekeningSom(c.rekening(code), p).value_or(0);
            voor += BtwRekeningSom(c.rekening(code), debiteuren, crediteuren, p).value_or(0);
        }
    }
    zetAangifte(r, verschuldigd, voor);
    return Afloop::Klaar;
}

// Builds the text from what the last complete Bereken left behind and sums nothing from the
// booking lines again. The dates are printed as given, so the caller must pass the period that was
// computed.
std::string BtwOverzicht::Rapport(
    const std::string& van, const std::string& tot, const std::string& tijd) const
{
    const bool grootboek = soort_ == Bron::Grootboek;
    const auto& r = raster_;
    const auto& a = Staat().AdministratieKenmerken;
    const std::string blanco(224, ' ');
    const size_t geboektBreedte = grootboek ? 11 : 10;
    std::string t = "\r\n";
    auto regel = [&t](const std::string& s) { t += s + "\r\n"; };
    auto rubriek = [&](const char* label, int rij, const std::string& omzet, const std::string& geboekt) {
        regel(label + rechts(10, omzet) + "\t" + rechts(12, r[rij][Percent]) + "\t"
            + rechts(9, r[rij][Berekend]) + "\t" + rechts(geboektBreedte, geboekt));
    };
    auto omzetVan = [this](int code) {
        const Afgeleid& o = omzetPerCode_[static_cast<size_t>(code)];
        return heel(DeelHeel(o.teller, o.noemer));
    };
    // In the ledger report 1a shows code 1 by itself, although the high row of the grid merges
    // codes 1 and 5, because BTW-5 gets its own line below. Printing the grid cell here would show
    // code 5 twice.
    auto vanCode = [&](const char* label, int rij, int code) {
        if (grootboek)
            rubriek(label, rij, omzetVan(code), heel(geboektPerCode_[static_cast<size_t>(code)]));
        else
            rubriek(label, rij, r[rij][Omzet], r[rij][Geboekt]);
    };
    regel(std::string(70, '-'));
    regel(links(80,
        (grootboek ? "BTW-Overzicht obv grootboekindeling voor administratie "
                   : "BTW-Overzicht obv Gefactureerde omzet voor administratie ")
            + HuidigeDatabaseNaam));
    regel(links(80, "van " + a.BEDRIJF + "||" + a.ADRES + "||" + a.POSTCODE + "||" + a.WOONPLAATS));
    regel(std::string(70, '-'));
    regel("Periode: " + van + " tot en met " + tot + " (boekjaar: " + data::Trim(a.BOEKJAAR) + ")");
    regel("Opgesteld: " + data::VandaagTekst() + "\t" + tijd);
    regel("\n");
    regel("\n");
    regel(std::string(45, ' ') + "---------- BTW ----------");
    regel("Leveringen:            Omzet:          %:       Berekend:     Geboekt:  ");
    regel("---------------  ------------     --------   ------------  ------------");
    vanCode("1a Hoog Tarief:    ", HoogTarief, 1);
    vanCode("1b Laag Tarief:    ", LaagTarief, 2);
    if (grootboek) {
        vanCode("   BTW-5      :    ", Btw5, 5);
        vanCode("   BTW-6      :    ", Btw6, 6);
    }
    regel(blanco);
    rubriek("1e 0-Tarief   :    ", NulTarief, r[NulTarief][Omzet], r[NulTarief][Geboekt]);
    regel(blanco);
    regel("3  buitenland:     " + rechts(10, r[Buitenland][Omzet]));
    regel(blanco);
    regel(std::string(20, ' ') + "---------");
    std::string totaal = r[Totaal][Omzet];
    if (grootboek) {
        // Starts from the two cells that are whole euros already, over denominator 1, and adds the
        // exact turnover per code. Rounding comes once, at the end: 100.4 and 200.4 euros print as
        // 100 and 200 but add 300.8 to the total, which alone would give 301.
        Afgeleid som { static_cast<__int128>(data::LeesGeheel(r[NulTarief][Omzet]).value_or(0)
                           + data::LeesGeheel(r[Buitenland][Omzet]).value_or(0)),
            1 };
        for (int code : { 1, 2, 5, 6 }) {
            const Afgeleid& o = omzetPerCode_[static_cast<size_t>(code)];
            // The braces build the new value completely before it is assigned, so both products
            // still use the former numerator and denominator.
            som = { som.teller * o.noemer + o.teller * som.noemer, som.noemer * o.noemer };
        }
        totaal = heel(DeelHeel(som.teller, som.noemer));
    }
    regel("Totaal        :    " + rechts(10, totaal));
    regel(blanco);
    regel(std::string(45, ' ') + "------------  ------------");
    // 5a, 5b and 5g have no turnover or rate to print, so fixed blanks fill that space and the two
    // VAT columns follow.
    auto slot = [&](const char* label, int rij) {
        regel(label + std::string(15, ' ') + rechts(9, r[rij][Berekend]) + "\t"
            + rechts(geboektBreedte, r[rij][Geboekt]));
    };
    slot("5a Verschuldigde Omzetbelasting  ", Verschuldigd);
    slot("5b Voorbelasting                 ", Voorbelasting);
    regel(std::string(48, ' '));
    regel(std::string(45, ' ') + "-------------  ------------");
    slot("5g  Totaal te betalen/terug      ", TeBetalen);
    regel(std::string(45, ' ') + "=============  ============");
    regel(blanco);
    regel(grootboek ? "Het berekende bedrag is een geschat en theoretisch bedrag"
                    : "Het berekende bedrag is een geschat en theoretisch bedrag.");
    t += "\r\n";
    return t;
}

} // namespace tkr::btw
