// The open items of a relation under the grid, the relation of the line, the item taken
// into the line and the invoice's state, with the keys of those lists and the answers
// of the relation pickers.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/BoekingsOpslag.h"
#include "bookkeeping/booking/editor/EditorHulp.h"

#include "records/Relaties.h"
#include "common/state/MainWindowPort.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/HelpOnderwerpen.h"

namespace tkr::boeking {

using namespace hulp;

namespace {

// The journal kinds whose lines make the items of a relation kind.
std::vector<std::string> postSoorten(const std::string& dagboekSoort, const std::string& relatieSoort)
{
    if (dagboekSoort == "I" || dagboekSoort == "V")
        return { "B", dagboekSoort, "F", "N" };
    if (relatieSoort == "C")
        return { "B", "I", "N" };
    if (relatieSoort == "D")
        return { "B", "F", "N", "V" };
    return {};
}

// The columns of a row of the open items: line, invoice, description, amount, date, paid,
// date paid, balance, relation.
enum PostKolom { pRegel, pFactuur, pOmschrijving, pBedrag, pDatum, pBetaald, pBetaalDatum, pSaldo, pRelatie };

} // namespace

std::vector<OpenPost> OpenPosten(
    const std::string& dagboekSoort, const std::string& relatieSoort, int64_t relatie, bool alle)
{
    const std::vector<std::string> soorten = postSoorten(dagboekSoort, relatieSoort);
    if (soorten.empty())
        return {};
    // The lines on or against the kind's control account, one item per invoice and
    // relation, each with what it books there; an item shows what settles it.
    auto rs = opslag::PostRegels(soorten, relatieSoort, relatie);
    std::vector<OpenPost> posten;
    OpenPost post;
    std::string merken; // the kinds B, F, I, V the item has met
    bool bezig = false;
    auto sluit = [&] {
        if (!bezig)
            return;
        post.saldo = post.bedrag - post.betaald;
        if (alle || !post.saldo.isZero())
            posten.push_back(post);
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int64_t factuur = rs[1].toInt();
        const int64_t rel = rs[2].toInt();
        if (!bezig || factuur != post.factuur || rel != post.relatie) {
            sluit();
            post = OpenPost { 0, factuur, rel, {}, {}, {}, {}, {}, {} };
            merken.clear();
            bezig = true;
        }
        if (rs[0].isNull())
            continue;
        const std::string s = data::Trim(rs[3].toText());
        const Money bedrag = centen(rs[5]);
        const std::string datum = data::DatumTekst(data::Trim(data::Tekst(rs[6])));
        post.regel = rs[0].toInt();
        post.omschrijving = data::Tekst(rs[7]);
        if (s == "N") {
            post.betaalDatum = datum;
            post.betaald += bedrag;
            continue;
        }
        if (merken.find(s) == std::string::npos)
            merken += s;
        post.datum = datum;
        post.bedrag -= bedrag;
        // An invoice that is also in the opening balance counts the opening balance only.
        if (s != "B" && merken.find('B') != std::string::npos)
            post.bedrag += bedrag;
    }
    sluit();
    return posten;
}

// -------------------------------------------------- the open items

void BoekingsEditor::ToonOpenstaandePosten()
{
    if (relatieSoort_.empty() && tegenRekening_ == 0)
        return;
    omgeving_.VerbergLijst(kLijstRekeningBoekingen);
    omgeving_.VerbergLijst(kLijstGekozenPost);
    if (raster_.Kolom() == kRelatie)
        relatie_ = 0;
    if (soort() == "I")
        relatieSoort_ = "C";
    else if (soort() == "V")
        relatieSoort_ = "D";
    const std::string sub = relatieSoort_;
    if (postSoorten(soort(), sub).empty())
        return;
    const bool alle = allePosten_;
    const auto allePosten = OpenPosten(soort(), sub, relatie_, true);
    if (allePosten.empty()) {
        omgeving_.VerbergLijst(kLijstPosten);
        if (relatie_ == 0)
            omgeving_.GeefRasterFocus();
        else
            raster_.ZetKolom(kDocument);
        return;
    }
    // A creditor's amounts are shown as the creditor sees them.
    const bool omkeren = sub == "C";
    posten_.clear();
    for (const OpenPost& p : allePosten) {
        if (!alle && p.saldo.isZero())
            continue;
        auto toon = [&](Money m) { return bedragTekst(omkeren ? -m : m); };
        posten_.push_back(
            { std::to_string(p.regel), std::to_string(p.factuur), data::Trim(p.omschrijving), toon(p.bedrag),
                p.datum, toon(p.betaald), p.betaalDatum, toon(p.saldo), std::to_string(p.relatie) });
    }
    if (!posten_.empty())
        ToonRelatieGegevens(geheel(posten_.front()[pRelatie]).value_or(0));
    else
        omgeving_.Mededeling(
            "Er zijn geen openstaande posten. Druk op F5 om alle posten te zien.", Groen, Zwart, false);
    omgeving_.ToonLijst(kLijstPosten, posten_);
    // The item of the line's document number is selected.
    int rij = posten_.empty() ? -1 : 0;
    const std::string doc = data::Trim(cel(kDocument));
    for (size_t i = 0; i < posten_.size(); ++i)
        if (posten_[i][pFactuur] == doc) {
            rij = static_cast<int>(i);
            break;
        }
    omgeving_.GeefLijstFocus(kLijstPosten, rij);
}

void BoekingsEditor::PostenToets(int toets, int rij)
{
    const bool gekozen = rij >= 0 && static_cast<size_t>(rij) < posten_.size();
    const int kol = raster_.Kolom();
    if (toets == vk::Enter) {
        // The item into the line: relation, invoice, and what is still open on it.
        if (gekozen) {
            const auto& p = posten_[static_cast<size_t>(rij)];
            zetCel(kRelatie, p[pRelatie]);
            zetCel(kDocument, p[pFactuur]);
            regel_.FAKTUUR = p[pFactuur];
            const Money saldo = bedragOfNul(p[pSaldo]);
            gekozenPostBedrag_ = soort() == "N" && relatieSoort_ == "C" ? -saldo : saldo;
            gekozenPostOmschrijving_ = p[pOmschrijving];
            omgeving_.ToonLijst(kLijstGekozenPost,
                { { "Factuur " + p[pFactuur], p[pOmschrijving], "Bedrag:" + p[pBedrag], p[pDatum],
                    "Betaald " + p[pBetaald], p[pBetaalDatum], "Saldo: " + p[pSaldo] } });
        }
        posten_.clear();
        omgeving_.VerbergLijst(kLijstPosten);
        raster_.Bewerkstaat().CelBewerken = -1;
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
        if (kol == kRelatie)
            invoerStap() = kDocument;
        else if (kol == kDocument)
            invoerStap() = kKostplaats;
        huidigeKolom() = invoerStap();
        BepaalVolgendVeld(vk::Enter);
        omgeving_.GeefRasterFocus();
        omgeving_.VerwijderMededeling();
    } else if (toets == vk::Escape) {
        if (kol == kRelatie || kol == kDocument)
            invoerStap() = kol;
        omgeving_.VerbergLijst(kLijstPosten);
        omgeving_.VerwijderMededeling();
        omgeving_.GeefRasterFocus();
    } else if (toets == vk::F1) {
        omgeving_.Help(helponderwerp::Pagina(schermnaam::Balans1, "Posten"));
    } else if (toets == vk::F5) {
        omgeving_.VerwijderMededeling();
        allePosten_ = !allePosten_;
        ToonOpenstaandePosten();
    }
}

// The relation line follows the cursor in the open items.
void BoekingsEditor::PostenToetsLos(int toets, int rij)
{
    if (rij < 0 || static_cast<size_t>(rij) >= posten_.size())
        return;
    if (toets == vk::PageUp || toets == vk::PageDown || toets == vk::End || toets == vk::Home
        || toets == vk::Up || toets == vk::Down)
        ToonRelatieGegevens(geheel(posten_[static_cast<size_t>(rij)][pRelatie]).value_or(0));
}

// -------------------------------------------------- the relation line

void BoekingsEditor::ListViewColumnHeaders4()
{
    omgeving_.ToonLijst(kLijstRelatie, {});
}

// The relation of the line, of its kind; relation 0 shows the lowest-numbered one.
void BoekingsEditor::ToonRelatieGegevens(int64_t relatie)
{
    const std::string& sub = relatieSoort_;
    if (sub != "D" && sub != "C" && sub != "S") {
        omgeving_.VerbergLijst(kLijstRelatie);
        return;
    }
    ListViewColumnHeaders4();
    // The debtor or creditor read stays the line's (its VAT account proposes the code).
    RecordRef r;
    if (sub == "D") {
        Debiteuren d;
        d.Relatie = debiteur_;
        r = d.GetDebiteuren(relatie);
        debiteur_ = d.Relatie;
    } else if (sub == "C") {
        Crediteuren c;
        c.Relatie = crediteur_;
        r = c.GetCrediteuren(relatie);
        crediteur_ = c.Relatie;
    } else {
        r = SubAdministraties().GetSubAdministraties(relatie);
    }
    if (!r.HeeftRij()) {
        omgeving_.GeefRasterFocus();
        return;
    }
    db::Recordset& rs = *r;
    rs.moveFirst();
    auto veld = [&](const char* naam) {
        return rs.hasField(naam) ? data::Trim(data::Tekst(rs[naam])) : std::string();
    };
    const std::string pc = veld("PC");
    omgeving_.ToonLijst(kLijstRelatie,
        { { veld("NUM"), veld("SLEUTEL_1"), veld("NAAM"), veld("ADRES"),
            pc.empty() ? "" : pc + "    " + veld("PLAATS") } });
}

void BoekingsEditor::RelatieRegelToets(int toets)
{
    if (toets != vk::Enter)
        return;
    omgeving_.VerbergLijst(kLijstRelatie);
    omgeving_.GeefRasterFocus();
}

// -------------------------------------------------- the invoice's state

// The amount, the payments and the balance of the line's invoice on its control account,
// each as the lines that settle it would book it; an invoice in the opening balance shows
// the opening balance.
void BoekingsEditor::ToonFactuurSaldo()
{
    const std::string& sub = relatieSoort_;
    const auto rel = geheel(cel(kRelatie));
    const auto doc = geheel(cel(kDocument));
    regel_.FAKTUUR = data::Trim(cel(kDocument)).empty() ? "0" : data::Trim(cel(kDocument));
    if (sub.empty() || !rel || !doc)
        return;
    const int64_t reken = geheel(cel(kReken)).value_or(0);
    // A debtor's or creditor's invoice shows what its lines book on the control account,
    // whichever journal the line is typed in, as its open item does.
    const std::vector<std::string> soorten = postSoorten({}, sub);
    for (const bool beginbalans : { false, true }) {
        const auto stand = opslag::LeesFactuurStand(beginbalans, soorten, sub, reken, *rel, *doc);
        if (!stand)
            continue;
        const std::string& betreft = stand->omschrijving;
        const Money bedrag = stand->bedrag;
        const std::string betaalDatum = data::DatumTekst(stand->betaalDatum);
        const Money betaald = stand->betaald;
        const std::string laatste = data::DatumTekst(stand->laatsteDatum);
        // An invoice of which only payments stand on this account shows no balance.
        const Money getoond = bedrag.isZero() ? betaald : bedrag;
        gekozenPostBedrag_ = getoond - betaald;
        omgeving_.ToonLijst(kLijstGekozenPost,
            { { "Factuur " + data::Trim(cel(kDocument)), betreft, "Bedrag: " + bedragTekst(getoond),
                betaalDatum, "Betaald:" + bedragTekst(betaald), laatste,
                "Saldo: " + bedragTekst(getoond - betaald) } });
    }
}

// -------------------------------------------------- the pickers' answers

std::string BoekingsEditor::Rekening() const
{
    return cel(kReken);
}

void BoekingsEditor::ZetRekening(const std::string& reken, const std::string& naam)
{
    zetCel(kReken, reken);
    zetCel(kNaam, data::Trim(naam));
}

void BoekingsEditor::RelatieGekozen(int64_t nummer, const RelatieRecord& relatie)
{
    zetCel(kRelatie, std::to_string(nummer));
    relatie_ = nummer;
    if (relatieSoort_ == "D")
        debiteur_ = relatie;
    else if (relatieSoort_ == "C")
        crediteur_ = relatie;
    const std::string pc = data::Trim(relatie.PC);
    omgeving_.ToonLijst(kLijstRelatie,
        { { std::to_string(nummer), data::Trim(relatie.SLEUTEL_1), data::Trim(relatie.NAAM),
            data::Trim(relatie.ADRES), pc.empty() ? "" : pc + "    " + data::Trim(relatie.PLAATS) } });
    GaVerderIn(kDocument);
}

void BoekingsEditor::TerugNaarRelatie()
{
    GaVerderIn(kRelatie);
}

void BoekingsEditor::GaVerderIn(int kolom)
{
    invoerStap() = kolom;
    huidigeKolom() = kolom;
    raster_.ZetKolom(kolom);
    raster_.BetreedCel();
}

bool BoekingsEditor::RekeningGekozen(const std::string& reken, const std::string& naam)
{
    const std::string vorigeReken = cel(kReken), vorigeNaam = cel(kNaam);
    raster_.ZetKolom(kReken);
    invoerStap() = kReken;
    zetCel(kReken, data::Trim(reken));
    zetCel(kNaam, data::Trim(naam));
    raster_.Bewerkstaat().KolomWisselen = -1;
    if (!veldRekening()) {
        zetCel(kReken, vorigeReken);
        zetCel(kNaam, vorigeNaam);
        GaVerderIn(kReken);
        return false;
    }
    // The totals of the chosen account, also when another account's totals show.
    ToonRekeningSaldo(geheel(cel(kReken)).value_or(0));
    // Where Enter would have moved the cursor.
    GaVerderIn(kReken + zijSprong_);
    return true;
}

// The list's answer stays in the cost-centre column: the next Enter checks the code as
// one typed there.
void BoekingsEditor::KostenPlaatsGekozen(const std::string& code)
{
    zetCel(kKostplaats, data::Trim(code));
    raster_.Bewerkstaat().KolomWisselen = -1;
    GaVerderIn(kKostplaats);
}

void BoekingsEditor::HerstelRekening(const std::string& reken)
{
    zetCel(kReken, reken);
}

} // namespace tkr::boeking
