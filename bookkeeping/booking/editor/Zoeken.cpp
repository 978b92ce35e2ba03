// Searching the journal's lines and taking a found line over, and the two lists of one
// account: its booking lines in every journal and its totals of this year and last year.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/BoekingsOpslag.h"
#include "bookkeeping/booking/editor/EditorHulp.h"
#include "common/state/Menuknoppen.h"

#include "records/MutatieBoeken.h"
#include "common/state/MainWindowPort.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Grootboek.h"

#include <array>
#include <vector>

namespace tkr::boeking {

using namespace hulp;

// The lines of the open journal that hold the text, in the search layout: line, journal,
// account, name, document, cost centre, date, amount, VAT account, VAT amount,
// description and the row's number.
bool BoekingsEditor::Zoek(const std::string& tekst)
{
    omgeving_.ZoekLayout(true);
    raster_.ZetRijen(2);
    for (int k = 0; k < kAantalKolommen; ++k)
        raster_.ZetCel(1, k, "");
    // The found lines are read once, forward, and go into the grid as its rows.
    mutatieboeken mb;
    mb.Zoekterm = { dagboek_.code, dagboek_.soort, dagboek_.rekening, dagboek_.bankRekening, "" };
    mb.Kolommen = mutatieboeken::ZoekKolommen();
    mb.Vooruit = true;
    mb.Opdracht = menuknop::ZoekenNaar;
    const RecordRef r = mb.ZoekMutatieRegels(data::Trim(tekst));
    opdracht_ = menuknop::Boeken;
    if (!r.IsOpen() || r->eof()) {
        omgeving_.Mededeling("Geen gegevens gevonden.", Groen, Zwart, false);
        raster_.ZetRij(1);
        raster_.BetreedCel();
        return false;
    }
    omgeving_.VerwijderMededeling();
    auto tekstOfLeeg = [](const db::Value& v) { return v.isNull() || v.toInt() == 0 ? "" : v.toText(); };
    std::vector<std::array<std::string, kAantalKolommen>> rijen;
    for (db::Recordset& rs = *r; !rs.eof(); rs.moveNext())
        rijen.push_back({ std::to_string(rs["REGEL"].toInt()), data::Trim(data::Tekst(rs["S"])),
            std::to_string(rs["REKEN"].toInt()), data::Trim(data::Tekst(rs["NAAMREKENI"])),
            tekstOfLeeg(rs["FAKTUUR"]), tekstOfLeeg(rs["KOSTPLAATS"]),
            data::DatumTekst(data::Trim(data::Tekst(rs["DATUM"]))), bedragTekst(centen(rs["BEDRAG"])),
            data::Trim(data::Tekst(rs["BTW_REK"])), bedragTekst(centen(rs["BTW_BEDRAG"])),
            data::Trim(data::Tekst(rs["OMSCHRIJV"])), std::to_string(rijen.size() + 1) });
    raster_.ZetRijen(static_cast<int>(rijen.size()) + 1);
    for (size_t i = 0; i < rijen.size(); ++i)
        for (int k = 0; k < kAantalKolommen; ++k)
            raster_.ZetCel(static_cast<int>(i) + 1, k, rijen[i][static_cast<size_t>(k)]);
    raster_.ZetRij(1);
    raster_.ZetKolom(0);
    raster_.BetreedCel();
    return true;
}

// A found line taken over: the journal's lines again with the cursor on it; a line of
// another journal stays where it is.
void BoekingsEditor::GaNaarGevondenRegel(int64_t regel)
{
    if (!omgeving_.ZoekvakOpen())
        return;
    omgeving_.SluitZoekvak();
    if (data::Trim(cel(1)) != code()) {
        omgeving_.Mededeling(
            "Dit dagboek is momenteel niet in het eerste scherm zichtbaar.", Groen, Zwart, false);
        return;
    }
    omgeving_.VerwijderMededeling();
    omgeving_.ZoekLayout(false);
    ToonDagboekRegels();
    huidigeKolom() = 0;
    GaNaarRegel(regel);
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    regel_.REGEL = std::to_string(regel);
    omgeving_.ZetLabel(1, "Regelnummer: " + regel_.REGEL);
    omgeving_.GeefRasterFocus();
}

// -------------------------------------------------- one account

void BoekingsEditor::ToonListview3(int& toets, int kolom)
{
    std::string reken = data::Trim(cel(kReken));
    if (reken.empty() || (toets != vk::F9 && toets != vk::F10) || kolom != kReken)
        return;
    // A ledger list that stays (a refused close) is in front with its reason; the account's
    // bookings do not show beside it.
    if (!omgeving_.SluitScherm(schermnaam::Grootboeken))
        return;
    omgeving_.VerbergLijst(kLijstPosten);
    reken.erase(std::remove(reken.begin(), reken.end(), '#'), reken.end());
    std::vector<std::vector<std::string>> rijen;
    if (const auto r = data::LeesGeheel(reken)) {
        auto rs = opslag::RekeningBoekingen(*r, toets != vk::F9);
        for (const auto& x : rs.rows())
            rijen.push_back({ data::Trim(data::Tekst(x[0])), data::Tekst(x[1]), data::Tekst(x[2]),
                data::Tekst(x[3]), data::DatumTekst(data::Trim(data::Tekst(x[4]))),
                x[5].isNull() ? "" : bedragTekst(centen(x[5])), data::Tekst(x[6]) });
    }
    omgeving_.ToonLijst(kLijstRekeningBoekingen, rijen, data::Trim(cel(kNaam)));
    omgeving_.GeefLijstFocus(kLijstRekeningBoekingen, rijen.empty() ? -1 : 0);
    toets = 66;
}

// Enter or Esc close the list and give the focus back to the grid.
void BoekingsEditor::RekeningBoekingenToets(int toets)
{
    if ((toets != vk::Enter && toets != vk::Escape) || lijstAanvrager_ == LijstAanvrager::Geen)
        return;
    omgeving_.GeefRasterFocus();
    omgeving_.VerbergLijst(kLijstRekeningBoekingen);
    lijstAanvrager_ = LijstAanvrager::Geen;
}

// The account's totals of this year and last year in the small list beside the grid.
void BoekingsEditor::ToonRekeningSaldo(int64_t rekening)
{
    const auto totalen = opslag::LeesRekeningTotalen(rekening);
    if (!totalen)
        return;
    omgeving_.ToonLijst(kLijstSaldo,
        { { "Rekening: " + data::Trim(cel(kNaam)), "" },
            { "Saldo huidig jaar: ", bedragTekst(totalen->ditJaar) },
            { "Saldo vorig jaar : ", bedragTekst(totalen->vorigJaar) } });
}

} // namespace tkr::boeking
