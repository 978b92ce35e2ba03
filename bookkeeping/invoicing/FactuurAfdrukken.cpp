/*
 * Turns the entered invoice into the figures of the print dialog and into the text input of the
 * print preview, and handles the dialog's close. Printing and closing work on the one invoice
 * context the dialog holds, so it must have been handed over first. A print takes names, addresses
 * and rates from that context, but reads the invoice lines from storage by invoice number.
 */
#include "bookkeeping/invoicing/FactuurAfdrukken.h"

#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/FactuurRegel.h"
#include "common/state/AdministratieGewijzigd.h"
#include "data/Gedeeld.h"

namespace tkr::facturen {

AfdrukRijen FactuurGegevens(const FactuurContext& f, char d)
{
    const auto bedrag = [&](Money m) { return m.toDisplay(d); };
    const auto tarief = [&](int code) { return f.BTWPercentages[static_cast<size_t>(code)]; };
    const auto& gr = f.GrondslagBTW;
    // The subtotal adds the five groups listed above it, so the column adds up: 100.00 in group 1
    // and 50.00 in group 2, the rest zero, give 150.00.
    const Money goederen = gr[0] + gr[1] + gr[2] + gr[5] + gr[6];
    return { {
        { "", "", "Goederen geen BTW", bedrag(gr[0]) },
        { "", "", "Goederen laag BTW", bedrag(gr[2]) },
        { "Naam1", f.FactuurRelatieNaam[0], "Goederen hoog BTW", bedrag(gr[1]) },
        { "Naam2", f.FactuurRelatieNaam[1], "Goederen BTW-5", bedrag(gr[5]) },
        { "Adres", f.FactuurAdres[0], "Goederen BTW-6", bedrag(gr[6]) },
        { "Postcode", f.FactuurPostcode[0], "", "---------" },
        { "Plaats", f.FactuurPlaats[0], "", bedrag(goederen) },
        { "Deb.Nr.", std::to_string(f.FactuurRelatie), "", "" },
        { "Fact.Dt", f.FactuurDatum, "BTW " + VastTekst(tarief(2) * 10, 3, d) + " %",
            bedrag(f.BedragBTW[2]) },
        { "Fact", f.FactuurNummer, "BTW " + VastTekst(tarief(1) * 10, 3, d) + " %", bedrag(f.BedragBTW[1]) },
        { "Betreft", f.FactuurOmschrijving, "BTW-5", bedrag(f.BedragBTW[5]) },
        { "", f.FactuurAdres[1], "BTW-6", bedrag(f.BedragBTW[6]) },
        { "", f.FactuurPostcode[1], "", "---------" },
        { "", f.FactuurPlaats[1], "Factuurbedrag", bedrag(f.FactuurTotaal) },
    } };
}

std::optional<TekstInvoer> AfdrukInvoer(FactuurContext& f, bool pakbon)
{
    // The lines are looked up by a whole number, so a number text that cannot be read as one
    // yields nothing, and Druk then returns without opening the preview.
    const auto nummer = data::LeesGeheel(f.FactuurNummer);
    if (!nummer)
        return std::nullopt;
    // Read again for each print and also stored in the context, which is why the context is not
    // const here.
    f.AdresPositie = opslag::LeesAdresPositie();
    TekstInvoer t;
    t.pakbon = pakbon;
    t.naInvoer = true;
    t.adresPositie = f.AdresPositie;
    t.adresNaam = f.FactuurRelatieNaam[0];
    t.adresNaam2 = f.FactuurRelatieNaam[1];
    t.adresStraat = f.FactuurAdres[0];
    t.adresPostcode = f.FactuurPostcode[0];
    t.adresPlaats = f.FactuurPlaats[0];
    // Without a delivery street the invoice street stands in.
    t.afleverAdres = f.FactuurAdres[1].empty() ? f.FactuurAdres[0] : f.FactuurAdres[1];
    t.afleverPostcode = f.FactuurPostcode[1];
    t.afleverPlaats = f.FactuurPlaats[1];
    t.factuurRelatieNaam = f.FactuurRelatieNaam;
    t.afleverRelatieNaam = f.AfleverRelatieNaam;
    t.afdrukDebNr = f.AfdrukDebNr;
    t.afleveradresToepassen = f.AfleveradresToepassen;
    t.artikelprijsInclBTW = f.ArtikelprijsInclBTW;
    t.relatieBTWNummer = f.RelatieBTWNummer;
    t.debiteurNummer = f.FactuurRelatie;
    t.factuurNummer = f.FactuurNummer;
    t.betreft = f.FactuurOmschrijving;
    t.datum = f.FactuurDatum;
    t.regels = opslag::LeesRegels(*nummer);
    t.btwPercentages = f.BTWPercentages;
    return t;
}

void FactuurAfdrukDialoog::Druk(bool pakbon)
{
    const auto t = AfdrukInvoer(f_, pakbon);
    if (!t)
        return;
    o_.ToonInPreview(*t);
}

void FactuurAfdrukDialoog::Sluit(bool vraagVerwijderen)
{
    // The order matters: the question appears only after Esc and only for a total of zero.
    if (vraagVerwijderen && f_.FactuurTotaal.isZero() && o_.VraagVerwijderen()) {
        // Listeners are told only after a successful deletion, with the line count taken
        // afterwards, so the home grid can show it without counting again.
        if (opslag::VerwijderFactuur(f_))
            MeldWijziging(
                { Wijziging::Boekingsregels | Wijziging::Grootboektotalen, opslag::AantalBoekingsregels() });
    }
    // A refused close of the entry screens keeps this dialog open; Afsluiten skips this step.
    if (vraagVerwijderen && !o_.SluitInvoerSchermen())
        return;
    o_.Sluit();
}

} // namespace tkr::facturen
