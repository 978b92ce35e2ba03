#include "bookkeeping/booking/editor/BoekingsEditor.h"

#include "bookkeeping/home/BoekhoudingStatus.h"
#include "bookkeeping/home/Boekingsperiode.h"
#include "bookkeeping/home/Dagboekcontrole.h"
#include "bookkeeping/home/Grootboektotalen.h"

#include "common/routines/Datum.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/BTW.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "data/mutatieboeken.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/checks/Boekjaar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace tkr::boeking {

namespace {

constexpr const char* kSaldoNietNul
    = "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.";

db::Connection& con()
{
    return db::DatabaseConnectie();
}

std::string soort()
{
    return HuidigDagboek[1];
}

int64_t dagboekRekening()
{
    return data::LeesGeheel(HuidigDagboek[2]).value_or(0);
}

bool isGetal(const std::string& s)
{
    return data::LeesGetal(data::Trim(s)).has_value();
}

std::optional<Money> leesBedrag(std::string s)
{
    s = data::Trim(s);
    std::replace(s.begin(), s.end(), ',', '.');
    if (s.empty())
        return std::nullopt;
    return Money::parse(s);
}

Money centen(const db::Value& v)
{
    return v.isNull() ? Money() : v.toMoney();
}

} // namespace

int64_t BoekRaster::KolomIndexWaarde()
{
    return KolomIndex;
}

bool IsNulInCenten(double verschil)
{
    return std::llround(std::fabs(verschil) * 100) == 0;
}

std::vector<OpenPost> OpenPosten(const std::string& soort, int64_t relatie, bool alle)
{
    // An item is one invoice of one relation: the invoice lines of the sales (purchase)
    // journal book it against the control account, the lines on the control account
    // itself pay it.
    const int64_t controle = con()
                                 .scalar("SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT=?",
                                     { std::string(soort == "C" ? "I" : "V") })
                                 .toInt();
    auto rs = con().query(
        "SELECT FAKTUUR, RELAT, SUM(CASE WHEN SUBADMIN=?1 THEN 0 ELSE -BEDRAG END), "
        "SUM(CASE WHEN SUBADMIN=?1 THEN -BEDRAG ELSE 0 END) FROM TABELB "
        "WHERE FAKTUUR<>0 AND RELAT<>0 AND (?2=0 OR RELAT=?2) "
        "AND (SUBADMIN=?1 OR (TEGEN_REKE=?3 AND ?3<>0 AND REKEN<>?3 AND DB_SOORT IN ('I','V'))) "
        "GROUP BY FAKTUUR, RELAT ORDER BY FAKTUUR, RELAT",
        { soort, relatie, controle });
    std::vector<OpenPost> posten;
    for (const auto& r : rs.rows()) {
        OpenPost p { r[0].toInt(), r[1].toInt(), centen(r[2]), centen(r[3]), centen(r[2]) - centen(r[3]) };
        if (alle || !p.saldo.isZero())
            posten.push_back(p);
    }
    return posten;
}

// -------------------------------------------------- the editor

BoekingsEditor::BoekingsEditor(BoekRaster& raster, BoekOmgeving& omgeving)
    : raster_(raster)
    , omgeving_(omgeving)
{
}

std::string BoekingsEditor::cel(int kolom) const
{
    return raster_.Cel(raster_.Rij(), kolom);
}

void BoekingsEditor::zetCel(int kolom, const std::string& tekst)
{
    raster_.ZetCel(raster_.Rij(), kolom, tekst);
}

std::string BoekingsEditor::bedragTekst(Money m) const
{
    return m.toDisplay(DecimaalTeken.empty() ? '.' : DecimaalTeken[0]);
}

bool BoekingsEditor::isInkoopOfVerkoop() const
{
    return soort() == "I" || soort() == "V";
}

bool BoekingsEditor::isBtwRekening(const std::string& reken) const
{
    const auto r = data::LeesGeheel(data::Trim(reken));
    return r && !con().query("SELECT BTW_REK FROM TABELW WHERE BTW_REK=? LIMIT 1", { *r }).eof();
}

std::string BoekingsEditor::relatieNaam(int64_t relatie) const
{
    const std::string& s = HuidigeRelatieSoort;
    const char* tabel = s == "D" ? "TABELD" : s == "C" ? "TABELI" : s == "S" ? "TABELS" : nullptr;
    if (!tabel && isInkoopOfVerkoop())
        tabel = soort() == "I" ? "TABELI" : "TABELD";
    if (!tabel || relatie == 0)
        return {};
    return data::Knip(data::Trim(data::Tekst(con().scalar(
                          std::string("SELECT NAAM FROM ") + tabel + " WHERE NUM=?", { relatie }))),
        30);
}

void BoekingsEditor::toonSaldo()
{
    omgeving_.ZetLabel(3, "Saldo  " + data::Trim(HuidigDagboek[0]) + "  " + bedragTekst(saldo_));
}

// The journal balance by the home routine, which also sets the difference the leave
// checks read (HuidigDagboekSaldo) and a financial journal's account total.
void BoekingsEditor::berekenSaldo()
{
    boekhouding::BerekenDagboeksaldo("frmBalans1New");
    saldo_ = Dagboeksaldo;
}

void BoekingsEditor::verbergNullen(int rij)
{
    for (int k : { kDocument, kKostplaats, kBtwCode, kBtwBedrag }) {
        const auto v = leesBedrag(raster_.Cel(rij, k));
        raster_.VerbergCel(rij, k, v && v->isZero());
    }
}

void BoekingsEditor::VulRaster()
{
    const std::string code = data::Trim(HuidigDagboek[0]);
    std::string sql
        = "SELECT B.REGEL, B.REKEN, R.NAAMREKENI, B.RELAT, B.FAKTUUR, B.KOSTPLAATS, B.DATUM, B.BEDRAG, "
          "B.BTW_CODE, B.BTW_BEDRAG, B.OMSCHRIJV FROM TABELB B LEFT JOIN TABELR R ON R.REKEN=B.REKEN "
          "WHERE B.S=? AND B.DB_SOORT=?";
    db::Params p { code, soort() };
    if (soort() == "B") {
        sql += " AND B.TEGEN_REKE=?";
        p.push_back(dagboekRekening());
    }
    sql += " ORDER BY B.REGEL";
    const auto rs = con().query(sql, p);
    const int n = static_cast<int>(rs.recordCount());
    raster_.ZetRijen(n + 2);
    for (int i = 0; i < n; ++i) {
        const auto& r = rs.rows()[static_cast<size_t>(i)];
        const int rij = i + 1;
        auto geheel = [](const db::Value& v) { return v.isNull() || v.toInt() == 0 ? "" : v.toText(); };
        raster_.ZetCel(rij, kRegel, std::to_string(r[0].toInt()));
        raster_.ZetCel(rij, kReken, std::to_string(r[1].toInt()));
        raster_.ZetCel(rij, kNaam, data::Trim(data::Tekst(r[2])));
        raster_.ZetCel(rij, kRelatie, geheel(r[3]));
        raster_.ZetCel(rij, kDocument, geheel(r[4]));
        raster_.ZetCel(rij, kKostplaats, geheel(r[5]));
        raster_.ZetCel(rij, kDatum, data::DatumTekst(data::Tekst(r[6])));
        const Money bedrag = soort() == "N" ? centen(r[7]) + centen(r[9]) : centen(r[7]);
        raster_.ZetCel(rij, kBedrag, bedragTekst(bedrag));
        raster_.ZetCel(rij, kBtwCode, std::to_string(r[8].toInt()));
        raster_.ZetCel(rij, kBtwBedrag, bedragTekst(centen(r[9])));
        const std::string oms = data::Tekst(r[10]);
        raster_.ZetCel(rij, kOmschrijving, oms.find("    ") != std::string::npos ? oms : data::Trim(oms));
        raster_.ZetCel(rij, kId, std::to_string(rij));
        verbergNullen(rij);
    }
    for (int k = 0; k < kAantalKolommen; ++k)
        raster_.ZetCel(n + 1, k, "");
    berekenSaldo();
    toonSaldo();
    raster_.ZetRij(n + 1);
}

// -------------------------------------------------- keys

void BoekingsEditor::Toets(int& toets)
{
    if (toets >= vk::Numpad0 && toets <= vk::Numpad0 + 9)
        toets -= 48;
    if (const auto n = data::LeesGeheel(data::Trim(cel(kRegel))))
        DatabaseX = static_cast<float>(*n);
    InvoerStap = raster_.Kolom();
    if (toets != vk::Enter || raster_.Kolom() == kRelatie)
        tweedeEnter_ = 0;
    if (toets == vk::Enter && omgeving_.ZoekvakOpen()) {
        // Enter on a found line: the journal's lines again, with the cursor on it.
        const auto n = data::LeesGeheel(data::Trim(cel(kRegel)));
        omgeving_.SluitZoekvak();
        omgeving_.ZoekLayout(false);
        VulRaster();
        if (n)
            GaNaarRegel(*n);
        return;
    }
    if (toets == vk::Enter) {
        CelBewerken = -1;
        BewerkModus = "Wijzigen";
        // A field that is accepted lets the grid editor move on; a refused one keeps it.
        const bool start = raster_.Kolom() == kRegel;
        if (!start)
            KolomWisselen = -1;
        if (!enter() && !start)
            KolomWisselen = 0;
        return;
    }
    if ((toets == vk::Up && InvoerStap > 0) || toets == vk::Escape)
        terug(toets);
    const int veld = static_cast<int>(InvoerStap);
    const int kol = raster_.Kolom();
    if (veld == 0
        && (toets == vk::PageUp || toets == vk::PageDown || toets == vk::End || toets == vk::Home
            || toets == vk::Up || toets == vk::Down))
        navigatie(toets);
    if (toets == vk::End && kol == 0)
        raster_.ZetRij(raster_.Rijen() - 1);
    if (toets == vk::Right && kol == 0)
        KolomWisselen = 0;
    if (toets == vk::Down)
        neerToets(veld);
    if (toets == vk::Insert && veld == 0) {
        const int rij = raster_.Rij();
        Boekingsregel.REGEL = rij < 2
            ? "1"
            : std::to_string(data::LeesGeheel(data::Trim(raster_.Cel(rij - 1, kRegel))).value_or(0) + 1);
        BewerkModus = "Invoeren";
        CelBewerken = -1;
    } else if (toets == vk::Insert && veld == kKostplaats) {
        omgeving_.ToonKeuzeLijst("frmKostenPlaatsNew");
    }
    // The two-press delete belongs to the line the first press named; any other key
    // clears it.
    if (toets == vk::Delete && veld == 0)
        verwijderToets();
    else
        tweedeVerwijder_.reset();
    if (toets == vk::F2)
        CelBewerken = 0;
    if (toets == vk::F5 && kol == 0)
        ControleerFacturenEvenwicht();
    if (veld == 0 && (toets == vk::F10 || toets == vk::F3 || toets == '0')) {
        if (toets == vk::F10 && omgeving_.ZoekvakOpen()) {
            omgeving_.Mededeling("De F10-functie werkt hier niet.", Groen, Zwart, false);
            return;
        }
        omgeving_.OpenZoekvak(toets == vk::F3 ? "Zoek naar: " : "Naar regel: ",
            toets == '0' ? data::Trim(cel(kRegel)) : std::string());
        toets = 66;
    } else if (veld == kReken && (toets == vk::F9 || toets == vk::F10)) {
        toonRekeningBoekingen(toets);
        toets = 66;
    }
}

// Keys that move the cursor over the lines while no line is in progress.
void BoekingsEditor::navigatie(int toets)
{
    if (omgeving_.Banner().rfind("De administraties", 0) != 0)
        omgeving_.VerwijderMededeling();
    const int rij = raster_.Rij();
    const std::string nummer = data::Trim(cel(kRegel));
    Boekingsregel.REGEL = nummer;
    if (raster_.Rijen() == rij + 1 && !nummer.empty() && toets != vk::Up) {
        raster_.ZetRijen(raster_.Rijen() + 1);
        for (int k = 0; k < kAantalKolommen; ++k)
            raster_.ZetCel(raster_.Rijen() - 1, k, "");
    }
    omgeving_.ZetLabel(omgeving_.ZoekvakOpen() ? 2 : 1, "Regelnummer: " + nummer);
    if (data::Trim(cel(kBtwBedrag)) == "0")
        zetCel(kBtwBedrag, bedragTekst(Money()));
}

// Down opens the pick list of the field, or copies the date of the line above.
void BoekingsEditor::neerToets(int veld)
{
    const int rij = raster_.Rij();
    switch (veld) {
    case kReken:
        CelBewerken = -1;
        if (!omgeving_.ZoekvakOpen())
            omgeving_.ToonKeuzeLijst("frmGrootboekenNew");
        break;
    case kRelatie: {
        const auto rel = data::LeesGeheel(data::Trim(cel(kRelatie)));
        if (!rel)
            return;
        HuidigRelatieNummer = *rel;
        const std::string sub
            = data::Trim(data::Tekst(con().scalar("SELECT SUBADMIN FROM TABELR WHERE REKEN=?",
                { data::LeesGeheel(data::Trim(cel(kReken))).value_or(0) })));
        const std::string k = soort();
        if (sub == "C" || k == "I")
            omgeving_.ToonKeuzeLijst("frmCrediteurenNew");
        else if (sub == "D" || k == "V")
            omgeving_.ToonKeuzeLijst("frmDebiteurenNew");
        else if (sub == "S")
            omgeving_.ToonKeuzeLijst("frmSubAdministratiesNew");
        break;
    }
    case kDocument: {
        const auto rel = data::LeesGeheel(data::Trim(cel(kRelatie)));
        if (!rel)
            return;
        HuidigRelatieNummer = *rel;
        ToonAllePosten = -1;
        toonPosten(*rel);
        break;
    }
    case kKostplaats:
        omgeving_.ToonKeuzeLijst("frmKostenPlaatsNew");
        break;
    case kDatum:
        if (rij > 1) {
            zetCel(kDatum, raster_.Cel(rij - 1, kDatum));
            raster_.BetreedCel();
        }
        break;
    default:
        break;
    }
}

// The items of the relation in the list under the grid: invoice, amount, paid, balance.
void BoekingsEditor::toonPosten(int64_t relatie)
{
    std::string sub = HuidigeRelatieSoort;
    if (soort() == "I")
        sub = "C";
    else if (soort() == "V")
        sub = "D";
    if (sub.empty())
        sub = data::Trim(data::Tekst(con().scalar("SELECT SUBADMIN FROM TABELR WHERE REKEN=?",
            { data::LeesGeheel(data::Trim(cel(kReken))).value_or(0) })));
    std::vector<std::vector<std::string>> rijen;
    for (const OpenPost& p : OpenPosten(sub, relatie, ToonAllePosten != 0))
        rijen.push_back({ std::to_string(p.factuur), std::to_string(p.relatie), bedragTekst(p.bedrag),
            bedragTekst(p.betaald), bedragTekst(p.saldo) });
    if (rijen.empty())
        omgeving_.Mededeling(
            "Er zijn geen openstaande posten. Druk op F5 om alle posten te zien.", Groen, Zwart, false);
    omgeving_.ToonLijst(2, rijen);
}

// F9 (by line) and F10 (by date) in the account field: every line of the account.
void BoekingsEditor::toonRekeningBoekingen(int toets)
{
    std::string reken = data::Trim(cel(kReken));
    reken.erase(std::remove(reken.begin(), reken.end(), '#'), reken.end());
    const auto r = data::LeesGeheel(reken);
    if (!r)
        return;
    auto rs = con().query(std::string("SELECT S, REGEL, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV FROM TABELB "
                                      "WHERE REKEN=? ORDER BY ")
            + (toets == vk::F9 ? "REGEL" : "DATUM, REGEL"),
        { *r });
    std::vector<std::vector<std::string>> rijen;
    for (const auto& x : rs.rows())
        rijen.push_back({ data::Trim(x[0].toText()), x[1].toText(), x[2].toText(), x[3].toText(),
            data::DatumTekst(x[4].toText()), bedragTekst(centen(x[5])), data::Trim(x[6].toText()) });
    omgeving_.ToonLijst(3, rijen);
}

void BoekingsEditor::Zoek(const std::string& tekst)
{
    if (data::Trim(tekst).empty())
        return;
    HuidigeMenuknop = "ZoekenNaar";
    Zoekterm = HuidigDagboek;
    mutatieboeken mb;
    mb.ZoekMutatieRegels(data::Trim(tekst));
    const auto& rs = mb.CurrentRecord;
    std::vector<std::vector<std::string>> rijen;
    if (rs.IsOpen()) {
        const db::Recordset& f = *rs;
        for (const auto& r : f.rows()) {
            auto v = [&](const char* naam) {
                for (size_t i = 0; i < f.fieldCount(); ++i)
                    if (data::Hoofdletters(f.fieldName(i)) == naam)
                        return r[i];
                return db::Value();
            };
            const Money bedrag
                = soort() == "N" ? centen(v("BEDRAG")) + centen(v("BTW_BEDRAG")) : centen(v("BEDRAG"));
            rijen.push_back({ v("REGEL").toText(), data::Trim(v("S").toText()), v("REKEN").toText(),
                data::Trim(v("NAAMREKENI").toText()), v("FAKTUUR").toInt() ? v("FAKTUUR").toText() : "",
                v("KOSTPLAATS").toInt() ? v("KOSTPLAATS").toText() : "",
                data::DatumTekst(v("DATUM").toText()), bedragTekst(bedrag), v("BTW_CODE").toText(),
                bedragTekst(centen(v("BTW_BEDRAG"))), data::Trim(v("OMSCHRIJV").toText()), "" });
        }
    }
    std::sort(rijen.begin(), rijen.end(), [](const auto& a, const auto& b) {
        return data::LeesGeheel(a[0]).value_or(0) < data::LeesGeheel(b[0]).value_or(0);
    });
    if (rijen.empty()) {
        omgeving_.Mededeling("Geen gegevens gevonden.", Groen, Zwart, false);
        return;
    }
    omgeving_.ZoekLayout(true);
    raster_.ZetRijen(static_cast<int>(rijen.size()) + 1);
    for (size_t i = 0; i < rijen.size(); ++i) {
        rijen[i][kId] = std::to_string(i + 1);
        for (int k = 0; k < kAantalKolommen; ++k)
            raster_.ZetCel(static_cast<int>(i) + 1, k, rijen[i][static_cast<size_t>(k)]);
    }
    raster_.ZetRij(1);
    raster_.ZetKolom(0);
}

void BoekingsEditor::ControleerFacturenEvenwicht()
{
    const std::string k = soort();
    if (k != "V" && k != "I") {
        omgeving_.Mededeling("Deze functie werkt alleen in het Inkoop- en Verkoopboek.", Groen, Zwart, false);
        return;
    }
    // The control accounts: the counter-accounts of the purchase (0) and sales (1) journals.
    const int64_t crediteuren = con().scalar("SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT='I'").toInt();
    const int64_t debiteuren = con().scalar("SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT='V'").toInt();
    auto rs
        = con().query("SELECT REKEN, COALESCE(SUBADMIN,''), RELAT, FAKTUUR, BEDRAG, COALESCE(BTW_BEDRAG,0), "
                      "DB_SOORT, TEGEN_REKE FROM TABELB WHERE DB_SOORT=? AND (TEGEN_REKE=? OR TEGEN_REKE=0) "
                      "ORDER BY FAKTUUR, REGEL",
            { k, dagboekRekening() });
    Money som;
    int64_t vorige = 0;
    for (const auto& r : rs.rows()) {
        const int64_t reken = r[0].toInt(), relat = r[2].toInt(), factuur = r[3].toInt(),
                      tegen = r[7].toInt();
        const std::string sub = data::Trim(r[1].toText());
        const std::string s = r[6].toText();
        if (r[0].isNull() || r[3].isNull() || r[7].isNull())
            continue;
        if (s == "V" && tegen == debiteuren && reken != debiteuren)
            continue;
        if (s == "I" && tegen == crediteuren && reken != crediteuren && factuur != 0 && relat != 0
            && sub.empty())
            continue;
        if (!som.isZero() && factuur != vorige)
            break;
        if (factuur != vorige)
            som = Money();
        som += r[4].toMoney() + r[5].toMoney();
        vorige = factuur;
    }
    if (!som.isZero())
        omgeving_.Mededeling(
            "Factuur " + std::to_string(vorige) + " is niet in evenwicht.", Rood, Wit, false);
    else
        omgeving_.Mededeling("Alle facturen in dit dagboek zijn in evenwicht.", Groen, Zwart, false);
}

void BoekingsEditor::GaNaarRegel(int64_t regel)
{
    const int laatste = raster_.Rijen() - 1;
    int doel = 0;
    for (int r = 1; r < raster_.Rijen(); ++r) {
        const auto n = data::LeesGeheel(data::Trim(raster_.Cel(r, kRegel)));
        if (!n)
            continue;
        doel = r;
        if (*n >= regel)
            break;
    }
    if (doel == 0)
        doel = laatste;
    raster_.ZetRij(doel);
    raster_.ZetKolom(0);
    omgeving_.ZetLabel(1, "Regelnummer: " + data::Trim(raster_.Cel(doel, kRegel)));
}

void BoekingsEditor::verwijderToets()
{
    const int rij = raster_.Rij();
    const std::string nummer = data::Trim(cel(kRegel));
    if (nummer.empty()) {
        tweedeVerwijder_.reset();
        // An empty row below the first goes from the grid.
        if (rij > 1) {
            raster_.VerwijderRij(rij);
            raster_.ZetRij(std::min(rij, raster_.Rijen() - 1));
        }
        raster_.BetreedCel();
        BewerkModus.clear();
        return;
    }
    const auto regel = data::LeesGeheel(nummer);
    if (data::Trim(cel(kBtwBedrag)).empty())
        zetCel(kBtwBedrag, "0");
    auto rs
        = regel ? con().query("SELECT ART_NUMMER FROM TABELB WHERE REGEL=?", { *regel }) : db::Recordset();
    if (rs.eof() || rs[0].isNull()) {
        tweedeVerwijder_.reset();
        return;
    }
    if (tweedeVerwijder_ == *regel) {
        tweedeVerwijder_.reset();
        VerwijderRegel();
        return;
    }
    // Only a line whose amount was made 0 first may go: its amount plus its VAT amount to
    // the whole unit (halves to even); an imported bank line by its amount alone.
    const bool bank = rs[0].toInt() == -2;
    const Money bedrag = leesBedrag(cel(kBedrag)).value_or(Money());
    const Money btw = leesBedrag(cel(kBtwBedrag)).value_or(Money());
    const bool nul = bank ? bedrag.isZero() : std::nearbyint((bedrag + btw).toDouble()) == 0;
    if (!nul) {
        tweedeVerwijder_.reset();
        omgeving_.Mededeling(
            "Wanneer u een boekingsregel wilt verwijderen, dan moet u eerst het bedrag 0 maken.", Groen,
            Zwart, false);
        return;
    }
    tweedeVerwijder_ = *regel;
    omgeving_.Mededeling(bank ? "Druk nogmaals om deze geimporteerde bankboeking definitief te verwijderen."
                              : "Druk nogmaals om deze boeking definitief te verwijderen.",
        Groen, Zwart, false);
}

bool BoekingsEditor::enter()
{
    switch (raster_.Kolom()) {
    case kRegel:
        KolomWisselen = 0;
        KolomIndex = 1;
        for (int k = 0; k < kAantalKolommen; ++k)
            bewaard_[static_cast<size_t>(k)] = cel(k);
        BewerkModus = data::Trim(cel(kRegel)).empty() ? "Invoeren" : "Wijzigen";
        Boekingsregel.BTW_CODE = 0; // a line starts without the VAT code of the line before
        vulNieuweRegelIn();
        bepaalVolgendVeld(vk::Enter);
        BewerkModus = "Wijzigen";
        return true;
    case kReken:
        return veldRekening();
    case kNaam:
        KolomWisselen = -1;
        bepaalVolgendVeld(vk::Enter);
        return true;
    case kRelatie:
        return veldRelatie();
    case kDocument:
        veldDocument();
        return true;
    case kKostplaats:
        return veldKostplaats();
    case kDatum:
        return veldDatum();
    case kBedrag:
        return veldBedrag();
    case kBtwCode:
        return veldBtwCode();
    case kBtwBedrag:
        veldBtwBedrag();
        return true;
    case kOmschrijving:
        return slaRegelOp();
    default:
        return false;
    }
}

void BoekingsEditor::vulNieuweRegelIn()
{
    HuidigeRelatieSoort.clear();
    const int rij = raster_.Rij();
    if (!data::Trim(cel(kRegel)).empty() || rij <= 1)
        return;
    if (cel(kDocument).empty() && data::Trim(raster_.Cel(rij - 1, kDocument)).empty())
        zetCel(kDocument, "0");
    // With a standard account the account of the line above comes back in a purchase
    // or sales journal.
    if (StandaardRekening == "J" && dagboekRekening() != 0 && data::Trim(cel(kReken)).empty()
        && isInkoopOfVerkoop()) {
        zetCel(kReken, raster_.Cel(rij - 1, kReken));
        zetCel(kNaam, raster_.Cel(rij - 1, kNaam));
    }
}

// The field after (Enter) or before (Up, Esc) the current one: InvoerStap and the
// number of columns the grid editor moves.
void BoekingsEditor::bepaalVolgendVeld(int toets)
{
    const int kol = raster_.Kolom();
    const std::string k = soort();
    const bool controle = !HuidigeRelatieSoort.empty();
    auto naar = [&](int veld, int sprong) {
        InvoerStap = veld;
        zijSprong_ = sprong;
    };
    if (toets == vk::Enter) {
        switch (kol) {
        case kRegel:
            naar(kReken, 1);
            break;
        case kReken:
            if (data::Trim(cel(kRelatie)).empty())
                zetCel(kRelatie, "0");
            if (data::Trim(cel(kBedrag)).empty())
                zetCel(kBedrag, "0");
            if (!k.empty() && controle && Boekingsregel.BTW_CODE == 0)
                naar(kRelatie, 2);
            else if (!k.empty() && !controle && btwRekening_)
                naar(kDocument, 3);
            else if (!k.empty() && !isInkoopOfVerkoop()) {
                if (!controle)
                    zetCel(kRelatie, "0");
                naar(kDocument, 3);
            } else if (isInkoopOfVerkoop() && !controle)
                naar(kRelatie, 2);
            else if (isInkoopOfVerkoop()
                && (RegelTegenRekening != 0
                    || (leesBedrag(cel(kBedrag)).value_or(Money()) + saldo_).isZero()))
                naar(kRelatie, 2);
            break;
        case kNaam:
            naar(kRelatie, 1);
            break;
        case kRelatie: {
            // An unknown relation on an ordinary line of a sales or purchase journal opens its list.
            const auto rel = data::LeesGeheel(data::Trim(cel(kRelatie))).value_or(0);
            if (rel != 0 && !controle && isInkoopOfVerkoop()) {
                const char* tabel
                    = k == "V" ? "SELECT NUM FROM TABELD WHERE NUM=?" : "SELECT NUM FROM TABELI WHERE NUM=?";
                if (con().query(tabel, { std::llabs(rel) }).eof()) {
                    omgeving_.ToonKeuzeLijst(k == "V" ? "frmDebiteurenNew" : "frmCrediteurenNew");
                    break;
                }
            }
            naar(kDocument, 1);
            break;
        }
        case kDocument:
        case kKostplaats:
        case kDatum:
            naar(kol + 1, 1);
            break;
        case kBedrag: {
            const Money bedrag = leesBedrag(cel(kBedrag)).value_or(Money());
            const auto rel = data::LeesGeheel(data::Trim(cel(kRelatie))).value_or(0);
            auto zonderBtw = [&] {
                zetCel(kBtwCode, "0");
                zetCel(kBtwBedrag, bedragTekst(Money()));
                naar(kOmschrijving, 3);
            };
            if ((k == "I" && HuidigeRelatieSoort == "C") || (k == "V" && HuidigeRelatieSoort == "D")) {
                if (bedrag.isZero())
                    zonderBtw();
                else
                    naar(kBtwCode, 1);
            } else if (isInkoopOfVerkoop() && !controle) {
                const int rij = raster_.Rij();
                if (rij > 1 && !saldo_.isZero() && data::Trim(cel(kOmschrijving)).empty())
                    zetCel(kOmschrijving, raster_.Cel(rij - 1, kOmschrijving));
                if (isBtwRekening(cel(kReken)) || rel == 0)
                    zonderBtw();
                else
                    naar(kBtwCode, 1);
            } else if (k == "N" && !controle) {
                if (bedrag.isZero() || isBtwRekening(cel(kReken)))
                    zonderBtw();
                else
                    naar(kBtwCode, 1);
            } else {
                if (rel != 0 && data::Trim(cel(kOmschrijving)).empty())
                    zetCel(kOmschrijving, relatieNaam(rel));
                zonderBtw();
            }
            break;
        }
        case kBtwCode:
            naar(kBtwBedrag, 1);
            break;
        case kBtwBedrag:
            naar(kOmschrijving, 1);
            break;
        default:
            break;
        }
        raster_.BetreedCel();
        return;
    }
    // Back: the previous field.
    switch (kol) {
    case kOmschrijving: {
        const bool nul
            = leesBedrag(cel(kBedrag)).value_or(Money()).isZero() || data::Trim(cel(kBtwCode)) == "0";
        naar(nul ? kBedrag : kBtwBedrag, nul ? 3 : 1);
        break;
    }
    case kBtwBedrag:
    case kBtwCode:
    case kKostplaats:
    case kDatum:
        naar(kol - 1, 1);
        break;
    case kBedrag:
        if (const auto b = leesBedrag(cel(kBedrag)); b && b->isZero()) {
            zetCel(kBtwCode, "");
            zetCel(kBtwBedrag, "");
        }
        naar(kDatum, 1);
        break;
    case kDocument: {
        const std::string rel = data::Trim(cel(kRelatie));
        if (controle || (rel != "0" && !rel.empty()))
            naar(kRelatie, 1);
        else
            naar(kReken, 3);
        break;
    }
    case kRelatie:
        naar(kReken, 2);
        break;
    case kReken:
        naar(kRegel, 1);
        BewerkModus.clear();
        break;
    default:
        break;
    }
    KolomIndex = InvoerStap;
}

bool BoekingsEditor::veldRekening()
{
    std::string reken = data::Trim(cel(kReken));
    if (!reken.empty() && isGetal(reken)) {
        // A control account of the other side of the trade passes on the second Enter.
        const std::string sub = data::Trim(data::Tekst(con().scalar(
            "SELECT SUBADMIN FROM TABELR WHERE REKEN=?", { data::LeesGeheel(reken).value_or(0) })));
        const bool pastNiet = (soort() == "I" && sub == "D") || (soort() == "V" && sub == "C");
        if (pastNiet && tweedeEnter_ == 0) {
            omgeving_.Mededeling(soort() == "I"
                    ? "Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan."
                    : "Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan",
                Groen, Zwart, true);
            ++tweedeEnter_;
            KolomIndex = 0;
            KolomWisselen = 0;
            return false;
        }
        if (pastNiet)
            omgeving_.VerwijderMededeling();
        tweedeEnter_ = 0;
        KolomIndex = 1;
        KolomWisselen = -1;
    } else if (!reken.empty()) {
        zetCel(kReken, "");
        return false;
    }
    Boekingsregel.REKEN = reken;
    btwRekening_ = isInkoopOfVerkoop() && isBtwRekening(reken);
    if (btwRekening_) {
        zetCel(kNaam,
            data::Trim(data::Tekst(con().scalar(
                "SELECT NAAMREKENI FROM TABELR WHERE REKEN=?", { data::LeesGeheel(reken).value_or(0) }))));
        bepaalVolgendVeld(vk::Enter);
        return true;
    }
    // An empty account takes the account of the line above.
    if (reken.empty() && raster_.Rij() > 1) {
        reken = data::Trim(raster_.Cel(raster_.Rij() - 1, kReken));
        zetCel(kReken, reken);
        Boekingsregel.REKEN = reken;
    }
    if (reken.empty()) {
        KolomWisselen = 0;
        omgeving_.ToonKeuzeLijst("frmGrootboekenNew");
        return false;
    }
    const int64_t r = data::LeesGeheel(reken).value_or(0);
    auto rs = con().query("SELECT SOORT, NAAMREKENI, SUBADMIN FROM TABELR WHERE REKEN=?", { r });
    if (rs.eof()) {
        KolomWisselen = 0;
        omgeving_.ToonKeuzeLijst("frmGrootboekenNew");
        return false;
    }
    if (soort() != "B"
        && !con()
                .query("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=? LIMIT 1", { r })
                .eof()) {
        omgeving_.Mededeling(
            "Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.", Groen, Zwart, true);
        KolomIndex = 0;
        KolomWisselen = 0;
        return false;
    }
    zetCel(kNaam, data::Trim(data::Tekst(rs[1])));
    HuidigeRelatieSoort = data::Trim(data::Tekst(rs[2]));
    // The counter-account of a stored line stays; a new line takes the journal's.
    if (data::Trim(cel(kRelatie)).empty())
        zetCel(kRelatie, "0");
    if (const auto regel = data::LeesGeheel(data::Trim(cel(kRegel)))) {
        auto t = con().query("SELECT TEGEN_REKE FROM TABELB WHERE REGEL=?", { *regel });
        if (t.eof())
            RegelTegenRekening = data::Trim(cel(kRelatie)) == "0" ? 0 : dagboekRekening();
        else
            RegelTegenRekening = t[0].toInt();
    }
    KolomWisselen = -1;
    bepaalVolgendVeld(vk::Enter);
    if (reken == "1999") {
        // One account 1999, and only in the opening balance.
        module1ext::Rekening1999Invoer in { "frmBalans1New", soort(), reken,
            std::vector<std::string>(bewaard_.begin(), bewaard_.end()), reken };
        int16_t goed = -1;
        if (module1ext::ControleerRekening1999(in, goed) != 0)
            return false;
    }
    // The account's totals of this year and last year beside the grid.
    auto totaal = con().query("SELECT BEDRAG, BEDRAGV FROM TABELR WHERE REKEN=?", { r });
    omgeving_.ToonLijst(6,
        { { "Rekening: " + cel(kNaam), "" }, { "Saldo huidig jaar: ", bedragTekst(centen(totaal[0])) },
            { "Saldo vorig jaar : ", bedragTekst(centen(totaal[1])) } });
    ToonAllePosten = 0;
    return true;
}

bool BoekingsEditor::veldRelatie()
{
    const std::string tekst = data::Trim(cel(kRelatie));
    const auto nummer = data::LeesGeheel(tekst);
    HuidigRelatieNummer = nummer.value_or(0);
    ToonAllePosten = -1;
    const std::string sub = HuidigeRelatieSoort;
    const std::string k = soort();
    const int64_t reken = data::LeesGeheel(Boekingsregel.REKEN).value_or(0);
    const int64_t tegen = dagboekRekening();
    auto lijstVoor = [&](const std::string& s) {
        return s == "C" ? "frmCrediteurenNew" : s == "D" ? "frmDebiteurenNew" : "frmSubAdministratiesNew";
    };
    if (!nummer || *nummer == 0) {
        // No relation on a control account, or on a first line of a sales or purchase
        // journal without standard account: the relation list.
        const bool crediteur = sub == "C"
            || (StandaardRekening == "N" && sub.empty() && k == "I" && tegen != 0 && reken != tegen
                && saldo_.isZero());
        const bool debiteur = sub == "D"
            || (StandaardRekening == "N" && sub.empty() && k == "V" && tegen != 0 && reken != tegen
                && saldo_.isZero());
        if (crediteur || debiteur || sub == "S") {
            CelBewerken = 0;
            KolomIndex = 3;
            KolomWisselen = 0;
            omgeving_.ToonKeuzeLijst(lijstVoor(crediteur ? "C" : debiteur ? "D" : "S"));
            return false;
        }
        bepaalVolgendVeld(vk::Enter);
        return true;
    }
    const bool crediteur
        = sub == "C" || (StandaardRekening == "J" && sub.empty() && k == "I" && tegen != 0 && reken != tegen);
    const bool debiteur
        = sub == "D" || (StandaardRekening == "J" && sub.empty() && k == "V" && tegen != 0 && reken != tegen);
    const char* tabel = crediteur ? "TABELI" : debiteur ? "TABELD" : sub == "S" ? "TABELS" : nullptr;
    if (tabel
        && con()
               .query(std::string("SELECT NUM FROM ") + tabel + " WHERE NUM=?", { std::llabs(*nummer) })
               .eof()) {
        zijSprong_ = 0;
        KolomWisselen = 0;
        omgeving_.ToonKeuzeLijst(lijstVoor(crediteur ? "C" : debiteur ? "D" : "S"));
        return false;
    }
    KolomWisselen = -1;
    bepaalVolgendVeld(vk::Enter);
    return true;
}

void BoekingsEditor::veldDocument()
{
    const std::string k = soort();
    const auto nummer = data::LeesGeheel(data::Trim(cel(kDocument)));
    if (!nummer)
        zetCel(kDocument, "0");
    // An invoice number of another relation in a sales or purchase journal warns.
    if (nummer && *nummer != 0 && isInkoopOfVerkoop() && HuidigRelatieNummer != 0) {
        const bool ander
            = !con()
                   .query("SELECT 1 FROM TABELB WHERE DB_SOORT IN ('B', ?) AND RELAT<>0 AND RELAT<>? "
                          "AND FAKTUUR=? AND SUBADMIN=? LIMIT 1",
                       { k == "V" ? "V" : "I", HuidigRelatieNummer, *nummer, k == "V" ? "D" : "C" })
                   .eof();
        if (ander)
            omgeving_.Mededeling(
                "Dit FaktuurNr komt al voor bij een andere relatie. Druk een toets om verder te gaan.", Groen,
                Zwart, false);
    }
    bepaalVolgendVeld(vk::Enter);
    KeuzeKolom = kBtwCode;
    Boekingsregel.FAKTUUR = data::Trim(cel(kDocument));
}

bool BoekingsEditor::veldKostplaats()
{
    const auto code
        = data::LeesGeheel(data::Trim(cel(kKostplaats)).empty() ? "0" : data::Trim(cel(kKostplaats)));
    if (!code || *code < 0)
        return false;
    if (*code != 0 && con().query("SELECT KPCODE FROM TABELJ WHERE KPCODE=?", { *code }).eof()) {
        bepaalVolgendVeld(vk::Enter);
        CelBewerken = -1;
        omgeving_.ToonKeuzeLijst("frmKostenPlaatsNew");
        return false;
    }
    Boekingsregel.KOSTPLAATS = *code;
    bepaalVolgendVeld(vk::Enter);
    omgeving_.VerwijderMededeling();
    return true;
}

bool BoekingsEditor::veldDatum()
{
    // Short forms take the missing parts from the date of the row above.
    const std::string getypt = data::Trim(cel(kDatum));
    std::string datum = getypt;
    const int rij = raster_.Rij();
    const auto boven = LeesDatum(rij > 1 ? raster_.Cel(rij - 1, kDatum) : std::string());
    if (auto d = LeesDatum(getypt)) {
        datum = DagEerst(*d);
    } else if (!getypt.empty() && getypt.find_first_not_of("0123456789-") == std::string::npos) {
        int dag = 0, maand = 0;
        const auto streep = getypt.find('-');
        const auto basis = boven ? *boven : LeesDatum(BoekjaarVan).value_or(Datum { 2000, 1, 1 });
        if (streep == std::string::npos) {
            dag = std::stoi(getypt.substr(0, 9));
            maand = basis.maand;
        } else {
            dag = std::stoi("0" + getypt.substr(0, streep));
            maand = std::stoi("0" + getypt.substr(streep + 1, 9));
        }
        if (dag > 31 || maand > 12)
            datum = "##-##-####";
        else if (auto d
            = LeesDatum(std::to_string(dag) + "-" + std::to_string(maand) + "-" + std::to_string(basis.jaar)))
            datum = DagEerst(*d);
    }
    zetCel(kDatum, datum);
    Boekingsregel.DATUM = datum;
    auto weiger = [&] {
        KolomIndex = 5;
        KolomWisselen = 0;
        return false;
    };
    int kolom = kDatum;
    if (!boekhouding::ValtDatuminBoekingsperiode(kolom, datum, tweedeEnter_))
        return weiger();
    Boekingsregel.PERIODE = HuidigePeriode;
    KolomWisselen = -1;
    bepaalVolgendVeld(vk::Enter);
    return true;
}

bool BoekingsEditor::veldBedrag()
{
    auto bedrag = leesBedrag(cel(kBedrag));
    if (!bedrag)
        bedrag = Money();
    const Money grens = Money::fromCents(1'000'000'000'000); // 10,000,000,000.00
    if (*bedrag < -grens || grens < *bedrag) {
        omgeving_.Mededeling(
            "Het bedrag dat u heeft ingevoerd is te groot voor het grootboek. ", Groen, Zwart, false);
        CelBewerken = -1;
        KolomWisselen = 0;
        return false;
    }
    Boekingsregel.BEDRAG = *bedrag;
    zetCel(kBedrag, bedragTekst(*bedrag));
    if (bedrag->isZero())
        zetCel(kBtwCode, "0");
    omgeving_.ZetLabel(2, "Correctie:                " + bedragTekst(-(saldo_ + *bedrag)));
    KolomWisselen = -1;
    bepaalVolgendVeld(vk::Enter);
    Boekingsregel.BTW_CODE = 0;
    return true;
}

bool BoekingsEditor::veldBtwCode()
{
    std::string tekst = data::Trim(cel(kBtwCode));
    if (!tekst.empty() && !data::LeesGeheel(tekst))
        return false;
    if (tekst.empty()) {
        tekst = "0";
        zetCel(kBtwCode, tekst);
    }
    const int64_t code = *data::LeesGeheel(tekst);
    Boekingsregel.BTW_CODE = code;
    Money btw;
    if (code > 0) {
        // The VAT inside the amount: amount x rate / (100 + rate), to the cent (half away
        // from zero); in purchase and sales journals with the other sign.
        BTW().GetBTW(code);
        const int64_t bp = HuidigBTWPercentage; // basis points
        const int64_t n = leesBedrag(cel(kBedrag)).value_or(Money()).cents() * bp;
        const int64_t d = 10000 + bp;
        btw = Money::fromCents(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
        if (isInkoopOfVerkoop())
            btw = -btw;
        std::string pctTekst = std::to_string(bp / 100);
        if (bp % 100 != 0) {
            std::string dec = std::to_string(100 + bp % 100).substr(1);
            if (dec.back() == '0')
                dec.pop_back();
            pctTekst += (DecimaalTeken.empty() ? "." : DecimaalTeken) + dec;
        }
        const std::string& sub = HuidigeRelatieSoort;
        if ((sub == "D" && (code == 3 || code == 4)) || (soort() == "V" && (code == 3 || code == 4)))
            omgeving_.Mededeling(
                "Let op: deze BTW-Code is doorgaans ongeldig voor Debiteuren", Groen, Zwart, false);
        else if ((sub == "C" && (code == 1 || code == 2)) || (soort() == "I" && (code == 1 || code == 2)))
            omgeving_.Mededeling(
                "Let op: deze BTW-Code is doorgaans ongeldig voor Crediteuren", Groen, Zwart, false);
        else
            omgeving_.Mededeling("Het BTW-percentage is " + pctTekst, Groen, Zwart, false);
    }
    zetCel(kBtwBedrag, bedragTekst(btw));
    raster_.VerbergCel(raster_.Rij(), kBtwCode, code == 0);
    KolomWisselen = -1;
    bepaalVolgendVeld(vk::Enter);
    return true;
}

void BoekingsEditor::veldBtwBedrag()
{
    if (!leesBedrag(cel(kBtwBedrag)))
        zetCel(kBtwBedrag, bedragTekst(Money()));
    if (data::Trim(cel(kOmschrijving)).empty() && HuidigRelatieNummer != 0)
        zetCel(kOmschrijving, relatieNaam(HuidigRelatieNummer));
    raster_.VerbergCel(raster_.Rij(), kBtwCode, data::Trim(cel(kBtwCode)) == "0");
    KolomWisselen = -1;
    bepaalVolgendVeld(vk::Enter);
}

// -------------------------------------------------- storing

void BoekingsEditor::lees(int rij)
{
    auto c = [&](int k) { return data::Trim(raster_.Cel(rij, k)); };
    auto& b = Boekingsregel;
    b.REKEN = isGetal(c(kReken)) ? c(kReken) : "0";
    HuidigRelatieNummer = data::LeesGeheel(c(kRelatie)).value_or(0);
    b.FAKTUUR = data::LeesGeheel(c(kDocument)) ? c(kDocument) : "0";
    b.KOSTPLAATS = data::LeesGeheel(c(kKostplaats)).value_or(0);
    b.DATUM = IsDatum(c(kDatum)) ? c(kDatum) : "";
    b.BEDRAG = leesBedrag(c(kBedrag)).value_or(Money());
    const auto code = data::LeesGeheel(c(kBtwCode)).value_or(0);
    if (code == 0) {
        b.BTW_CODE = 0;
        b.BTW_REK = 0;
        raster_.ZetCel(rij, kBtwCode, "0");
        raster_.ZetCel(rij, kBtwBedrag, bedragTekst(Money()));
    } else {
        b.BTW_CODE = code;
        b.BTW_REK = con().scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?", { code }).toInt();
    }
    b.BTW_BEDRAG = leesBedrag(raster_.Cel(rij, kBtwBedrag)).value_or(Money());
    b.OMSCHRIJV = raster_.Cel(rij, kOmschrijving);
    b.SUBADMIN = HuidigeRelatieSoort;
    raster_.ZetCel(rij, kId, std::to_string(rij));
}

bool BoekingsEditor::slaRegelOp()
{
    omgeving_.VerwijderMededeling();
    const int rij = raster_.Rij();
    const auto regelNr = data::LeesGeheel(data::Trim(cel(kRegel)));
    int celGoed = -1;
    if (regelNr
        && boekhouding::IsBoekingEchtDicht(
            std::to_string(*regelNr), data::IsoDatum(cel(kDatum)).value_or(""), celGoed)) {
        KolomWisselen = 0;
        return false;
    }
    const int64_t vorige = data::LeesGeheel(data::Trim(bewaard_[kReken])).value_or(0);
    const int laatste = raster_.Rijen() - 1;
    int64_t label = 0;
    for (int lijst = 2; lijst <= 6; ++lijst)
        omgeving_.ToonLijst(lijst, {});
    mutatieboeken mb;
    Zoekterm = HuidigDagboek;
    const int64_t periode = Boekingsregel.PERIODE;
    try {
        db::Transaction tx(con());
        lees(rij);
        Boekingsregel.PERIODE = periode;
        if (regelNr) {
            Boekingsregel.REGEL = std::to_string(*regelNr);
            mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur();
            label = *regelNr;
        } else {
            // The number of the new line: one after the row above inside the grid, else
            // after the highest line of the booking file.
            int64_t n = 0;
            const bool binnen = rij > 1 && rij < laatste;
            if (binnen)
                n = data::LeesGeheel(data::Trim(raster_.Cel(rij - 1, kRegel))).value_or(0) + 1;
            else if (rij == 1 && laatste > 2) {
                // Above the journal's first line: that line's number when the line before
                // it exists in some journal, else 1.
                const int64_t x = data::LeesGeheel(data::Trim(raster_.Cel(2, kRegel))).value_or(1) - 1;
                n = con().query("SELECT REGEL FROM TABELB WHERE REGEL=?", { x }).eof() ? 1 : x + 1;
            } else
                n = con().scalar("SELECT COALESCE(MAX(REGEL),0) FROM TABELB").toInt() + 1;
            Boekingsregel.REGEL = std::to_string(n);
            mb.InSertMutatieBoeken();
            label = n + 1;
            zetCel(kRegel, std::to_string(n));
            // The rows below show their raised numbers.
            for (int r = rij + 1; r < laatste; ++r)
                if (const auto m = data::LeesGeheel(data::Trim(raster_.Cel(r, kRegel))))
                    raster_.ZetCel(r, kRegel, std::to_string(*m + 1));
        }
        // The totals of the accounts the line touches, and the journal balance.
        VorigeRekening = vorige != 0 ? std::to_string(vorige) : "0";
        if (!boekhouding::PasGrootBoekRekeningenaan(bewaard_))
            throw db::DbError(0, "grootboektotalen");
        berekenSaldo();
        tx.commit();
    } catch (const db::DbError&) {
        omgeving_.Mededeling("De boekingsregel kon niet worden opgeslagen.", Rood, Wit, false);
        KolomWisselen = 0;
        return false;
    }
    toonSaldo();
    verbergNullen(rij);
    omgeving_.ZetRegelTelling(con().scalar("SELECT COUNT(*) FROM TABELB").toInt());
    omgeving_.ZetLabel(1, "Regelnummer: " + std::to_string(label));
    InvoerStap = 0;
    zijSprong_ = 1;
    HuidigeRelatieSoort.clear();
    if (!data::Trim(raster_.Cel(raster_.Rijen() - 1, kRegel)).empty()) {
        raster_.ZetRijen(raster_.Rijen() + 1);
        for (int k = 0; k < kAantalKolommen; ++k)
            raster_.ZetCel(raster_.Rijen() - 1, k, "");
    }
    return true;
}

// -------------------------------------------------- backing out

void BoekingsEditor::terug(int toets)
{
    const int veld = raster_.Kolom();
    auto herstel = [&](std::initializer_list<int> kolommen) {
        for (int k : kolommen)
            zetCel(k, bewaard_[static_cast<size_t>(k)]);
    };
    const bool nieuw = data::Trim(cel(kRegel)).empty();
    if (toets == vk::Up && veld == kReken)
        BewerkModus.clear();
    switch (veld) {
    case kRegel:
        return;
    case kReken:
        toonSaldo();
        omgeving_.ZetLabel(2, "");
        herstel({ kReken, kNaam });
        if (nieuw) {
            zetCel(kRelatie, "");
            zetCel(kBedrag, "");
        }
        break;
    case kNaam:
        InvoerStap = 1;
        zijSprong_ = 1;
        return;
    case kRelatie:
        herstel({ kDocument, kRelatie, kNaam });
        break;
    case kDocument:
        herstel({ kDocument });
        if (data::Trim(cel(kRelatie)).empty())
            zetCel(kRelatie, "0");
        ToonAllePosten = 0;
        break;
    case kKostplaats:
        herstel({ kKostplaats });
        omgeving_.VerwijderMededeling();
        break;
    case kDatum:
        herstel({ kDatum });
        break;
    case kBedrag:
        herstel({ kBedrag });
        toonSaldo();
        break;
    case kBtwCode:
        herstel({ kBtwCode, kBtwBedrag });
        if (data::Trim(cel(kBtwCode)).empty() || data::Trim(cel(kBtwCode)) == "0")
            zetCel(kBtwCode, "0");
        omgeving_.VerwijderMededeling();
        break;
    case kBtwBedrag:
        herstel({ kBtwBedrag, kBtwCode });
        break;
    case kOmschrijving:
        toonSaldo();
        break;
    default:
        return;
    }
    bepaalVolgendVeld(toets);
    if (veld == kOmschrijving && (InvoerStap == kBedrag || InvoerStap == kBtwBedrag) && nieuw)
        bewaard_[10] = bewaard_[9] = bewaard_[8] = "";
    // The cursor goes to the previous field; the grid editor does not move it further.
    KolomIndex = InvoerStap;
    raster_.BetreedCel();
    KolomWisselen = 0;
    if (InvoerStap == 0)
        BewerkModus.clear();
}

// -------------------------------------------------- deleting and closing

bool BoekingsEditor::VerwijderRegel()
{
    const int rij = raster_.Rij();
    const auto regel = data::LeesGeheel(data::Trim(cel(kRegel)));
    if (!regel)
        return false;
    try {
        db::Transaction tx(con());
        // The totals of the deleted line's accounts are set anew as after a store.
        auto oud = con().query(
            "SELECT REKEN, RELAT, FAKTUUR, COALESCE(SUBADMIN,'') FROM TABELB WHERE REGEL=?", { *regel });
        if (oud.eof())
            return false;
        Boekingsregel.REKEN = std::to_string(oud[0].toInt());
        HuidigRelatieNummer = oud[1].toInt();
        Boekingsregel.FAKTUUR = std::to_string(oud[2].toInt());
        Boekingsregel.SUBADMIN = oud[3].toText();
        VorigeRekening = "0";
        std::array<std::string, 13> regel13 {};
        for (int k = 0; k < kAantalKolommen; ++k)
            regel13[static_cast<size_t>(k)] = cel(k);
        mutatieboeken().VerwijderBoekingsRegel(*regel);
        if (!boekhouding::PasGrootBoekRekeningenaan(regel13))
            throw db::DbError(0, "grootboektotalen");
        berekenSaldo();
        tx.commit();
    } catch (const db::DbError&) {
        omgeving_.Mededeling("De boekingsregel kon niet worden verwijderd.", Rood, Wit, false);
        return false;
    }
    raster_.VerwijderRij(rij);
    const int laatste = raster_.Rijen() - 1;
    for (int r = rij; r < laatste; ++r) {
        if (const auto m = data::LeesGeheel(data::Trim(raster_.Cel(r, kRegel))))
            raster_.ZetCel(r, kRegel, std::to_string(*m - 1));
        raster_.ZetCel(r, kId, std::to_string(r));
    }
    omgeving_.ZetRegelTelling(con().scalar("SELECT COUNT(*) FROM TABELB").toInt());
    toonSaldo();
    return true;
}

bool BoekingsEditor::ProbeerAfsluiten()
{
    berekenSaldo();
    toonSaldo();
    // The first close of the opening balance gives the ordinary accounts their amounts
    // of last year: the sum of each account's relation-less opening lines.
    if (soort() == "B") {
        const auto vorigJaar = con().scalar("SELECT SUM(BEDRAGV) FROM TABELR WHERE COALESCE(SUBADMIN,'')=''");
        const auto begin
            = con().scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND COALESCE(SUBADMIN,'')=''");
        if (!vorigJaar.isNull() && vorigJaar.toDouble() == 0 && !begin.isNull() && begin.toInt() != 0)
            con().execute(
                "UPDATE TABELR SET BEDRAGV=(SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND "
                "COALESCE(SUBADMIN,'')='' AND TABELB.REKEN=TABELR.REKEN)/100.0 WHERE REKEN IN (SELECT "
                "REKEN FROM TABELB WHERE DB_SOORT='B' AND COALESCE(SUBADMIN,'')='')");
    }
    const int64_t tegen = dagboekRekening();
    Money totaal;
    if (tegen != 0)
        totaal = centen(con().scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { tegen }));
    if (IsNulInCenten(saldo_.toDouble()) || (soort() == "N" && tegen != 0 && totaal == saldo_))
        return MagOntladen();
    omgeving_.Mededeling(kSaldoNietNul, Rood, Wit, false);
    raster_.ZetKolom(0);
    return false;
}

bool BoekingsEditor::MagOntladen()
{
    if (omgeving_.Banner() == kSaldoNietNul)
        return false;
    const bool open = !IsNulInCenten(HuidigDagboekSaldo.toDouble());
    if (open && (dagboekRekening() == 0 || isInkoopOfVerkoop())) {
        omgeving_.Mededeling(kSaldoNietNul, Rood, Wit, false);
        return false;
    }
    HuidigDagboekSaldo = Money();
    InvoerStap = 0;
    BewerkModus.clear();
    return true;
}

} // namespace tkr::boeking
