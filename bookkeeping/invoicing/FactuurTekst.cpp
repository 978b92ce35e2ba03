/*
 * Builds the printed invoice and the packing slip as one string of fixed-width columns. Both start
 * with the block from kopBlok, let Regelopmaak choose the column heading, and print a line by
 * filling a PrintRegel and joining its fields at set widths. The invoice also gathers a VAT base
 * per code while it prints the lines, so VAT, totals and footer can only follow after the last
 * one. Line amounts come in with the opposite sign to the printed one and are negated on the way.
 * Nothing is kept between calls: the input is all in TekstInvoer.
 */
#include "bookkeeping/invoicing/FactuurTekst.h"

#include "common/routines/Tekst.h"
#include "data/RecordFrame.h"

namespace tkr::facturen {

namespace {

const char* const kEinde = "\r\n";

// A zero or negative count gives no blanks. kopBlok relies on this: a subject longer than its
// width gives a negative count, which cast to size_t would ask for a huge string.
std::string spaties(int n)
{
    return std::string(static_cast<size_t>(n > 0 ? n : 0), ' ');
}

// Left-justified in a field: cut to the width or filled with blanks on the right.
std::string veld(const std::string& tekst, int breedte)
{
    std::string t = data::Knip(tekst, static_cast<size_t>(breedte));
    return t + spaties(breedte - static_cast<int>(tkr::tekst::Len(t)));
}

// Right-aligned in n columns: cut to n, trimmed, blanks in front.
std::string rechts(const std::string& tekst, int n)
{
    std::string t = data::Trim(data::Knip(tekst, static_cast<size_t>(n)));
    return spaties(n - static_cast<int>(tkr::tekst::Len(t))) + t;
}

std::string bedrag(Money m, char d)
{
    return m.toDisplay(d);
}

// On a finished line this gives n empty lines; on a line still open the first ending closes it, so
// n - 1 empty lines follow.
std::string regels(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += kEinde;
    return s;
}

// The letters match the VAT rows under the lines: H for "BTW Hoog", L for "BTW Laag". Code 0 and
// codes not listed print a blank.
char btwTeken(int code)
{
    switch (code) {
    case 1:
        return 'H';
    case 2:
        return 'L';
    case 5:
        return '5';
    case 6:
        return '6';
    default:
        return ' ';
    }
}

bool vrijeTekst(const opslag::FactuurRegelRij& r)
{
    return r.artikel == -1;
}

// A value in units of its last decimal, including VAT for a debtor billed so, rounded
// half away from zero to the same unit.
int64_t metBtwInEenheden(int64_t waarde, int code, const TekstInvoer& t)
{
    // A code outside 0 to 20 would index past the 21 percentages, so its value passes unchanged,
    // as it does for a debtor billed without VAT.
    if (t.artikelprijsInclBTW != "J" || code < 0 || code > 20)
        return waarde;
    // The rate is in basis points: at 2100, 50 cents gives 50 * 12100 = 605000, and with 5000
    // added and divided by 10000 that is 61. The sign comes off first because integer division
    // cuts towards zero; -50 thus gives -61. The product of two 64-bit values fits in 128 bits.
    const __int128 n
        = static_cast<__int128>(waarde) * (10000 + t.btwPercentages[static_cast<size_t>(code)]);
    const __int128 a = n < 0 ? -n : n;
    const int64_t c = static_cast<int64_t>((a + 5000) / 10000);
    return n < 0 ? -c : c;
}

// A line amount as printed: including VAT for a debtor billed so, to the cent.
Money metBtw(Money m, int code, const TekstInvoer& t)
{
    return Money::fromCents(metBtwInEenheden(m.cents(), code, t));
}

// With `decimalen` 2 the value is in cents already; with another number it is taken as
// thousandths, so 1235 gives 124 cents and -1235 gives -124.
Money vast(int64_t waarde, int decimalen)
{
    // thousandths or hundredths to cents, half away from zero
    if (decimalen == 2)
        return Money::fromCents(waarde);
    const int64_t a = waarde < 0 ? -waarde : waarde;
    const int64_t c = (a + 5) / 10;
    return Money::fromCents(waarde < 0 ? -c : c);
}

// A line's price as printed, including VAT for a debtor billed so. A price of whole
// cents prints to the cent; one with a third decimal keeps its thousandths.
std::string gedruktePrijs(int64_t duizendsten, int code, const TekstInvoer& t)
{
    // Rounding happens in the unit that is printed. At 21 percent, 12340 thousandths goes through
    // 1234 cents to 1493 cents, while 12345 stays in thousandths and becomes 14937.
    if (duizendsten % 10 == 0)
        return bedrag(metBtw(vast(duizendsten, 3), code, t), t.decimaal);
    return RegelPrijsTekst(metBtwInEenheden(duizendsten, code, t), t.decimaal);
}

// The printed fields of one line: quantity 12, description 30, price 12, unit 7,
// discount 9, amount 13, VAT marker 1.
struct PrintRegel {
    std::string aantal, omschrijving, prijs, eenheid, korting, bedrag, btw;
};

// For layout 3, which has no quantity column: the first 12 characters go into the quantity field
// and the other 18 into the description field. The two print side by side, so the text reads on
// unbroken from the left margin.
void verschuifOmschrijving(PrintRegel& p)
{
    const std::string o = veld(p.omschrijving, 30);
    p.aantal = data::Knip(o, 12);
    p.omschrijving = tkr::tekst::Mid(o, 13);
}

std::string kopBlok(const TekstInvoer& t, int betreftBreedte, bool pakbon)
{
    std::string s = t.kopTekst;
    const std::string p = spaties(t.adresPositie);
    s += kEinde;
    s += p + t.adresNaam + kEinde;
    if (!t.adresNaam2.empty() && t.adresNaam2 != t.adresNaam)
        s += p + t.adresNaam2 + kEinde;
    s += p + t.adresStraat + kEinde;
    s += p + t.adresPostcode + "   " + t.adresPlaats + kEinde;
    // The delivery block prints when it is asked for or when the second relation name differs from
    // the first. The documents part on an empty second name: next to a filled first name it counts
    // as different on the packing slip, but not on the invoice.
    const bool aflever = t.afleveradresToepassen == "J"
        || (pakbon ? t.factuurRelatieNaam[1] != t.factuurRelatieNaam[0]
                   : !t.factuurRelatieNaam[1].empty() && t.factuurRelatieNaam[1] != t.factuurRelatieNaam[0]);
    if (aflever) {
        s += regels(pakbon ? 4 : 3);
        s += std::string("Afleveradres:") + kEinde;
        if (!t.afleverRelatieNaam[0].empty())
            s += t.afleverRelatieNaam[0] + kEinde;
        if (!t.afleverRelatieNaam[1].empty())
            s += t.afleverRelatieNaam[1] + kEinde;
        // With both delivery names empty, the addressee's names stand above the delivery address
        // instead.
        if (t.afleverRelatieNaam[0].empty() && t.afleverRelatieNaam[1].empty()) {
            s += t.adresNaam + kEinde;
            if (!t.adresNaam2.empty() && t.adresNaam2 != t.adresNaam)
                s += t.adresNaam2 + kEinde;
        }
        s += t.afleverAdres + kEinde;
        s += t.afleverPostcode + " " + t.afleverPlaats + (pakbon && t.naInvoer ? regels(2) : "") + regels(2);
    } else {
        s += regels(5);
    }
    if (pakbon) {
        s += regels(2);
        if (t.afdrukDebNr == "J")
            s += "Deb.nr.: " + std::to_string(t.debiteurNummer) + kEinde;
        s += "Factuur: " + t.factuurNummer + kEinde;
    } else {
        // The VAT number as it is kept, letters and all (a Dutch one always holds a B).
        if (const std::string btwNummer = data::Trim(t.relatieBTWNummer); !btwNummer.empty())
            s += std::string(kEinde) + "Uw BTW.: " + btwNummer + kEinde;
        else
            s += regels(2);
        if (t.afdrukDebNr == "J")
            s += std::string(kEinde) + "Deb.nr.: " + std::to_string(t.debiteurNummer);
        s += std::string(kEinde) + "Factuur: " + t.factuurNummer + kEinde;
    }
    s += "Betreft: " + t.betreft + spaties(betreftBreedte - static_cast<int>(tkr::tekst::Len(t.betreft)))
        + " Datum:     " + t.datum + kEinde;
    return s;
}

} // namespace

// An article line with a discount settles the layout at once, whatever came before it. Without
// one, an article line gives 2, and free text gives 3 only as long as no article line has set 2:
// free text, article, free text goes 3, 2, 2.
int Regelopmaak(const std::vector<opslag::FactuurRegelRij>& rijen)
{
    int opmaak = 0;
    for (const auto& r : rijen) {
        if (vrijeTekst(r)) {
            if (opmaak != 1 && opmaak != 2)
                opmaak = 3;
            continue;
        }
        const RecordVelden v = LeesRecord(r.omschrijving);
        if (v.korting != 0) {
            // A discounted line counts only when the first 12 characters of its record hold
            // something; when they are blank the layout stays as it was.
            if (!data::Trim(r.omschrijving.substr(0, std::min<size_t>(12, r.omschrijving.size()))).empty())
                return 1;
        } else {
            opmaak = 2;
        }
    }
    return opmaak;
}

std::string FactuurTekst(const TekstInvoer& t)
{
    const char d = t.decimaal;
    std::string s = kopBlok(t, 50, false);
    s += std::string(81, '=') + kEinde;
    // From here on a heading row begins with a line ending instead of closing with one, and the
    // rule below closes the last row in the same way.
    if (t.artikelprijsInclBTW == "J")
        s += "                                             Incl.BTW                    Incl.BTW";
    const int opmaak = Regelopmaak(t.regels);
    if (opmaak == 1)
        s += std::string(kEinde)
            + "Aantal      Omschrijving                       Prijs  Eenheid  Kort.       Bedrag";
    else if (opmaak == 2)
        s += std::string(kEinde)
            + "Aantal      Omschrijving                       Prijs                       Bedrag";
    else if (opmaak == 3)
        s += std::string(kEinde)
            + "Omschrijving                                                               Bedrag";
    s += std::string(kEinde) + std::string(81, '=') + regels(2);

    // Seven slots let the VAT code itself be the index; 3 and 4 stay zero. The test on the code in
    // the loop also keeps other codes from indexing outside the array.
    std::array<Money, 7> grondslag {};
    for (const auto& r : t.regels) {
        const RecordVelden v = LeesRecord(r.omschrijving);
        if (v.btwCode == 0 || v.btwCode == 1 || v.btwCode == 2 || v.btwCode == 5 || v.btwCode == 6)
            grondslag[static_cast<size_t>(v.btwCode)] -= r.bedrag;
        PrintRegel p;
        if (vrijeTekst(r)) {
            p.omschrijving = v.tekst;
            if (!r.bedrag.isZero())
                p.bedrag = rechts(bedrag(-r.bedrag, d), 11);
        } else {
            // Quantities are kept in thousandths but print in hundredths: 1500 becomes 150, shown
            // as 1.50.
            p.aantal = rechts(bedrag(vast(v.aantal, 3), d), 8);
            p.omschrijving = r.artikelNaam.value_or("");
            p.prijs = rechts(gedruktePrijs(v.prijs, v.btwCode, t), 10);
            p.eenheid = data::Trim(r.eenheid);
            p.korting = rechts(bedrag(vast(v.korting, 2), d), 9);
            // Right-aligned in 11, the amount ends in column 81 (12 + 30 + 12 + 7 + 9 + 11), where
            // the amounts of the totals end too.
            p.bedrag = rechts(bedrag(metBtw(-r.bedrag, v.btwCode, t), d), 11);
            p.btw = std::string(1, btwTeken(v.btwCode));
            if (r.groep == 0)
                p = PrintRegel { {}, p.omschrijving, {}, {}, {}, {}, {} };
            // The heading of layout 2 has no unit or discount, so these fields stay blank.
            if (opmaak == 2)
                p.eenheid = p.korting = {};
        }
        if (opmaak == 3)
            verschuifOmschrijving(p);
        s += veld(p.aantal, 12) + veld(p.omschrijving, 30) + veld(p.prijs, 12) + veld(p.eenheid, 7)
            + veld(p.korting, 9) + veld(p.bedrag, 13) + veld(p.btw, 1) + kEinde;
    }

    std::array<Money, 7> btw {};
    Money exclusief, metBtwTotaal;
    bool heeftBtw = false;
    // VAT is taken once per code over the summed base, not added up from the rounded line amounts.
    // Code 0 counts in both totals but carries no VAT.
    for (int code : { 0, 1, 2, 5, 6 }) {
        const auto i = static_cast<size_t>(code);
        exclusief += grondslag[i];
        if (code != 0)
            btw[i] = BtwOver(grondslag[i], t.btwPercentages[i]);
        heeftBtw = heeftBtw || !btw[i].isZero();
        metBtwTotaal += grondslag[i] + btw[i];
    }
    // Billed including VAT, the total without VAT prints only when there is VAT to take off. The
    // other branch leaves its row open; the line ending after the branches closes it.
    if (t.artikelprijsInclBTW == "J") {
        if (heeftBtw)
            s += spaties(67) + "--------------" + kEinde + "Totaal" + spaties(14) + spaties(41)
                + rechts(bedrag(exclusief, d), 20) + kEinde;
    } else {
        s += spaties(68) + "-------------" + kEinde + "Totaal exclusief BTW" + spaties(41)
            + rechts(bedrag(exclusief, d), 20);
    }
    s += kEinde;
    const std::pair<const char*, int> labels[]
        = { { "BTW Hoog", 1 }, { "BTW Laag", 2 }, { "BTW - 5 ", 5 }, { "BTW - 6 ", 6 } };
    for (const auto& [label, code] : labels) {
        const auto i = static_cast<size_t>(code);
        if (btw[i].isZero())
            continue;
        // Basis points read as cents show the percentage with two decimals: 2100 prints as 21.00.
        // The widths 8 + 6 + 14 + 7 + 26 + 20 make 81.
        s += std::string(label) + spaties(6) + rechts(bedrag(Money::fromCents(t.btwPercentages[i]), d), 14)
            + " % over" + rechts(bedrag(grondslag[i], d), 26) + rechts(bedrag(btw[i], d), 20) + kEinde;
    }
    s += spaties(68) + "-------------" + kEinde;
    s += "Factuurbedrag" + spaties(6) + rechts(bedrag(metBtwTotaal, d), 62) + kEinde;
    s += spaties(68) + "=============" + kEinde;
    s += t.voetTekst;
    return s;
}

// The layout comes from the same Regelopmaak as the invoice's, but 1 and 2 share a heading because
// discount and amount stay blank here. No totals or footer follow the lines.
std::string PakbonTekst(const TekstInvoer& t)
{
    const char d = t.decimaal;
    std::string s = kopBlok(t, 48, true);
    s += std::string(79, '=') + kEinde;
    const int opmaak = Regelopmaak(t.regels);
    if (opmaak == 3)
        s += std::string(kEinde) + veld("Omschrijving", 43) + kEinde;
    else if (opmaak == 1 || opmaak == 2)
        s += std::string(kEinde) + "Aantal      Omschrijving                       Prijs  Eenheid" + kEinde;
    s += std::string(79, '=') + regels(2);
    for (const auto& r : t.regels) {
        const RecordVelden v = LeesRecord(r.omschrijving);
        if (vrijeTekst(r)) {
            s += veld("", 12) + veld(v.tekst, 30) + veld("", 12) + veld("", 7) + veld("", 9) + spaties(3)
                + veld("", 13) + veld("", 1) + kEinde;
            continue;
        }
        PrintRegel p;
        p.aantal = rechts(bedrag(vast(v.aantal, 3), d), 8);
        p.omschrijving = " " + r.artikelNaam.value_or("") + " ";
        p.prijs = rechts(RegelPrijsTekst(v.prijs, d), 10);
        p.eenheid = data::Trim(r.eenheid);
        if (r.groep == 0)
            p = PrintRegel { {}, p.omschrijving, {}, {}, {}, {}, {} };
        if (opmaak == 3)
            verschuifOmschrijving(p);
        s += veld(p.aantal, 12) + veld(p.omschrijving, 30) + veld(p.prijs, 12) + veld(p.eenheid, 7)
            + veld("", 9) + veld("", 13) + kEinde;
    }
    return s;
}

} // namespace tkr::facturen
