/*
 * Turns booking lines and account rows that are already in memory into the printable mutation
 * overview, its spreadsheet rows and the account list. `loop` does the calculation once for both
 * forms of the overview, so their amounts agree; the two functions after it only lay out its
 * result. Fixed-column lines are built in a KolomRegel, which counts characters, and `regel` ends
 * them with CR LF. The result of `loop` points into the caller's vectors, so these must stay alive
 * and unchanged until the output is built.
 */
#include "bookkeeping/accounts/Rekeningafdrukken.h"

#include "data/RecordFrame.h"

namespace tkr::grootboek {

namespace {

const std::string kCrLf = "\r\n";

// The UTF-8 characters of a text, one string each.
std::vector<std::string> tekensVan(const std::string& tekst)
{
    // The first byte of a character gives its length: "é" (C3 A9) starts at or above 0xC0 and
    // takes two bytes. A loose continuation byte stands as a character of its own.
    std::vector<std::string> uit;
    for (size_t i = 0; i < tekst.size();) {
        const unsigned char c = static_cast<unsigned char>(tekst[i]);
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A character broken off at the end of the text is shortened to the bytes that are left,
        // so the index never passes the end.
        n = std::min(n, tekst.size() - i);
        uit.push_back(tekst.substr(i, n));
        i += n;
    }
    return uit;
}

std::string F(Money m, char decimaal)
{
    return m.toDisplay(decimaal);
}

std::string regel(const KolomRegel& r)
{
    return r.tekst() + kCrLf;
}

// The amounts the lines mean for one account of the list.
struct RekeningMutaties {
    const LijstRekening* rekening = nullptr;
    // The amount is kept beside the line because the same line can mean another amount for another
    // account.
    std::vector<std::pair<const MutatieRegel*, Money>> regels;
    // Debit gathers the amounts above zero and credit those below, so credit is never positive and
    // the balance is their sum.
    Money debet, credit;
};

struct Overzicht {
    std::vector<RekeningMutaties> rekeningen;
    int64_t aantal = 0; // touching lines, those of amount 0 included
    Money debet, credit;
};

// A line touches the account as its account, its counter-account or its VAT account.
// The counter-account rule comes after the account rule and wins; the VAT amount adds.
Overzicht loop(
    const std::vector<LijstRekening>& rekeningen, const std::vector<MutatieRegel>& regels, const Voortgang& voortgang)
{
    Overzicht o;
    for (const LijstRekening& r : rekeningen) {
        // An account cell that does not read as a whole number leaves the account out, without a
        // progress call.
        const auto nummer = data::LeesGeheel(r.reken);
        if (!nummer)
            continue;
        RekeningMutaties m;
        m.rekening = &r;
        for (const MutatieRegel& l : regels) {
            if (l.reken != *nummer && l.tegenReken != *nummer && l.btwRek != *nummer)
                continue;
            ++o.aantal;
            // Example: amount 100.00, VAT 21.00, three different accounts. The account gets
            // 100.00, the counter-account -121.00 and the VAT account 21.00, together zero.
            Money bedrag;
            if (l.reken == *nummer)
                bedrag = l.bedrag;
            if (l.tegenReken == *nummer)
                bedrag = -l.bedrag - l.btwBedrag;
            // Added to what stands there: when the VAT account is also the line's account, 100.00
            // becomes 121.00; when it is the counter-account, -121.00 becomes -100.00.
            if (l.btwRek == *nummer)
                bedrag += l.btwBedrag;
            // The line is already counted above, so the number of lines reported can be higher
            // than the number of lines listed.
            if (bedrag.isZero())
                continue;
            m.regels.emplace_back(&l, bedrag);
            (bedrag >= Money() ? m.debet : m.credit) += bedrag;
        }
        o.debet += m.debet;
        o.credit += m.credit;
        // Accounts without lines go in too; the writers print nothing for them.
        o.rekeningen.push_back(std::move(m));
        // The callback may be empty, as it is by default, and calling an empty std::function
        // throws.
        if (voortgang)
            voortgang(o.aantal);
    }
    return o;
}

} // namespace

int64_t VoortgangsMaximum(const std::vector<MutatieRegel>& regels)
{
    // No account list is consulted here, so this can differ from what `loop` counts. A line with a
    // counter-account and a VAT account adds 3, a line with neither adds 1.
    int64_t maximum = 0;
    for (const MutatieRegel& l : regels)
        maximum += 1 + (l.tegenReken != 0 ? 1 : 0) + (l.btwRek > 0 ? 1 : 0);
    return std::max<int64_t>(maximum, 1);
}

KolomRegel& KolomRegel::zet(const std::string& tekst, int kolom)
{
    // Columns count from 1, positions from 0. Column 0 or lower is taken as 1, which on a line
    // that has text already means: one blank after that text.
    size_t van = static_cast<size_t>(std::max(kolom, 1) - 1);
    // Example: eight characters at column 20 fill the line up to column 27. A text asked for at
    // column 25 then starts at column 29, with 28 blank; one asked for at column 28 follows
    // directly, without a blank.
    if (!tekens_.empty() && tekens_.size() > van)
        van = tekens_.size() + 1;
    if (tekens_.size() < van)
        tekens_.resize(van, " ");
    for (std::string& t : tekensVan(tekst))
        tekens_.push_back(std::move(t));
    // `tekst` subtracts this size from kLengte without a sign, so the line may never be left
    // longer than that.
    if (tekens_.size() > kLengte)
        tekens_.resize(kLengte);
    return *this;
}

std::string KolomRegel::tekst() const
{
    std::string uit;
    for (const std::string& t : tekens_)
        uit += t;
    return uit + std::string(kLengte - tekens_.size(), ' ');
}

std::vector<MutatieRegel> LeesMutatieRegels(db::Recordset& rs)
{
    // The walk starts at the first record wherever the recordset stood. The selection has to
    // supply every column named below.
    std::vector<MutatieRegel> uit;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MutatieRegel r;
        r.regel = rs["REGEL"].toInt();
        r.s = data::Tekst(rs["S"]);
        r.datum = data::DatumTekst(data::Tekst(rs["DATUM"]));
        r.relat = rs["RELAT"].toInt();
        r.faktuur = rs["FAKTUUR"].toInt();
        r.bedrag = rs["BEDRAG"].toMoney();
        r.btwBedrag = rs["BTW_BEDRAG"].toMoney();
        r.reken = rs["REKEN"].toInt();
        r.tegenReken = rs["TEGEN_REKE"].toInt();
        r.btwRek = rs["BTW_REK"].toInt();
        r.omschrijving = data::Tekst(rs["OMSCHRIJV"]);
        uit.push_back(std::move(r));
    }
    return uit;
}

std::string MutatieOverzichtTekst(const std::vector<LijstRekening>& rekeningen,
    const std::vector<MutatieRegel>& regels, const MutatieKop& kop, char decimaal, const Voortgang& voortgang)
{
    const Overzicht o = loop(rekeningen, regels, voortgang);
    // A KolomRegel without text gives 400 blanks, so these empty lines have full width, unlike the
    // four bare line ends at the top.
    const std::string leeg = regel(KolomRegel());
    std::string t = kCrLf + kCrLf + kCrLf + kCrLf;
    t += regel(KolomRegel().zet("MUTATIE-OVERZICHT", 20).zet("Telkaro 2010 - Pag.", 86));
    t += regel(KolomRegel().zet("Bedrijfsnaam: " + kop.bedrijf.naam + "\t" + kop.bedrijf.adres + "\t"
            + kop.bedrijf.postcode + "\t" + kop.bedrijf.plaats,
        20));
    // Column 0 puts the time one blank after the date, whatever the length of the date.
    t += regel(KolomRegel().zet("Tijdstip afdrukken: " + kop.datum, 20).zet(kop.tijd, 0));
    t += leeg + leeg;
    t += regel(KolomRegel().zet("Aantal records in het mutatiebestand   " + kop.databaseNaam + " TABELB "
            + std::to_string(kop.mutaties),
        20));
    t += regel(KolomRegel().zet("Aantal records in het grootboekbestand " + kop.databaseNaam + " TABELR "
            + std::to_string(kop.rekeningen),
        20));
    t += regel(KolomRegel().zet(
        "Regel  Dagboek      Datum       Relatie   Boekst.  ---------Bedrag---------  Reken   Omschrijving", 20));
    t += leeg + leeg;
    // En dashes (character 150 of the Windows code page).
    std::string scheiding;
    // The three bytes are one character for KolomRegel, so the rule takes 101 columns and not 303.
    for (int i = 0; i < 101; ++i)
        scheiding += "\xE2\x80\x93";
    for (const RekeningMutaties& m : o.rekeningen) {
        const std::string reken = data::Trim(m.rekening->reken);
        for (const auto& [l, bedrag] : m.regels) {
            // The sign chooses the columns. A debit date of ten characters at column 48 ends in
            // column 57 and pushes the relation to column 59; after a credit date at column 40 the
            // relation starts at 57 itself.
            const bool credit = bedrag < Money();
            t += regel(KolomRegel()
                    .zet(std::to_string(l->regel), 20)
                    .zet(l->s, 32)
                    .zet(l->datum, credit ? 40 : 48)
                    .zet(std::to_string(l->relat), 57)
                    .zet(std::to_string(l->faktuur), 70)
                    .zet(F(bedrag, decimaal), 87)
                    .zet(reken, 95)
                    .zet(l->omschrijving, credit ? 110 : 105));
        }
        // Both are zero only when the account has no listed lines, because positive and negative
        // amounts never cancel within one of them.
        if (m.debet.isZero() && m.credit.isZero())
            continue;
        t += regel(KolomRegel().zet("---------", 62).zet("----------", 74));
        t += regel(KolomRegel().zet("Debet    ", 20).zet(F(m.debet, decimaal), 62));
        t += regel(KolomRegel().zet("Credit  ", 20).zet(F(m.credit, decimaal), 74));
        // Credit is negative, so adding gives the balance: debit 121.00 and credit -100.00 leave
        // 21.00.
        t += regel(KolomRegel().zet("Saldo  " + m.rekening->naam, 20).zet(F(m.debet + m.credit, decimaal), 74));
        t += regel(KolomRegel().zet(scheiding, 20));
    }
    const std::string streep = regel(KolomRegel().zet(std::string(100, '-'), 20));
    t += streep;
    t += regel(KolomRegel()
            .zet("Aantal regels: " + std::to_string(o.aantal), 38)
            .zet("Debet: " + F(o.debet, decimaal), 64)
            .zet("Credit:" + F(o.credit, decimaal), 92)
            .zet("saldo: " + F(o.debet + o.credit, decimaal), 105));
    t += streep + regel(KolomRegel().zet("Einde overzicht", 20)) + streep;
    // The page is filled up to its 87th line.
    for (int64_t i = 6 + o.aantal; i <= 87; ++i)
        t += leeg;
    return t;
}

std::vector<std::vector<std::string>> MutatieOverzichtRijen(const std::vector<LijstRekening>& rekeningen,
    const std::vector<MutatieRegel>& regels, char decimaal, const Voortgang& voortgang)
{
    const Overzicht o = loop(rekeningen, regels, voortgang);
    std::vector<std::vector<std::string>> rijen
        = { { "Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving" } };
    for (const RekeningMutaties& m : o.rekeningen) {
        const std::string reken = data::Trim(m.rekening->reken);
        for (const auto& [l, bedrag] : m.regels) {
            const bool credit = bedrag < Money();
            // The two columns headed "Bedrag" are debit and credit: a negative amount goes into
            // the second, and the other cell stays empty.
            rijen.push_back({ std::to_string(l->regel), l->s, l->datum, std::to_string(l->relat),
                std::to_string(l->faktuur), credit ? "" : F(bedrag, decimaal), credit ? F(bedrag, decimaal) : "",
                reken, l->omschrijving });
        }
        if (m.debet.isZero() && m.credit.isZero())
            continue;
        // The rows from here on have differing lengths; whoever writes them out cannot count on
        // nine cells.
        rijen.push_back({ "", "", "", "", "", "-------------", "--------------" });
        rijen.push_back({ "Debet  ", "", "", "", "", F(m.debet, decimaal) });
        rijen.push_back({ "Credit  ", "", "", "", "", "", F(m.credit, decimaal) });
        rijen.push_back({ "Saldo  ", m.rekening->naam, "", "", "", "", F(m.debet + m.credit, decimaal) });
    }
    rijen.push_back({ "" });
    rijen.push_back({ "Aantal regels: ", std::to_string(o.aantal), "", "Debet: ", F(o.debet, decimaal), "",
        "Credit: ", F(o.credit, decimaal), "", "saldo: " + F(o.debet + o.credit, decimaal) });
    rijen.push_back({ "Einde overzicht" });
    return rijen;
}

std::string GrootboekenTekst(const std::vector<std::vector<std::string>>& rijen, const Bedrijf& bedrijf,
    const std::string& datum, const std::string& tijd)
{
    std::string t = kCrLf + kCrLf;
    t += "\tGrootBoeken" + kCrLf;
    t += "\tBedrijfsnaam: " + bedrijf.naam + "\t" + bedrijf.adres + "\t" + bedrijf.plaats
        + "\tTijdstip afdrukken: " + datum + "\t" + tijd + kCrLf;
    // The positions go with the cells of a row by index. A name held to 35 characters ends at
    // column 54 at the latest, before the kind at column 60.
    static const int kolommen[7] = { 10, 20, 60, 70, 95, 110, 130 };
    static const char* const koppen[7] = { "RekenNr", "Omschrijving", "Soort", "Groep", "Totaal", "Voorheen", "CDS" };
    KolomRegel kop;
    for (int i = 0; i < 7; ++i)
        kop.zet(koppen[i], kolommen[i]);
    t += regel(kop);
    for (const auto& rij : rijen) {
        // Rows without an account number, such as a line still empty in the grid, are not printed.
        if (rij.empty() || data::Trim(rij[0]).empty())
            continue;
        // A shorter row leaves its last columns blank, and cells after the seventh are ignored.
        KolomRegel r;
        for (size_t i = 0; i < 7 && i < rij.size(); ++i)
            r.zet(i == 1 ? data::Knip(rij[i], 35) : rij[i], kolommen[i]);
        t += regel(r);
    }
    return t;
}

} // namespace tkr::grootboek
