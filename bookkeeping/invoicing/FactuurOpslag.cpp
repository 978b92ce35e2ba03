#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "common/routines/Module1ext.h"

#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "records/BTW.h"
#include "records/KopHoofdenVoetRegels.h"
#include "records/MutatieBoeken.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace tkr::facturen::opslag {

namespace {

db::Connection& con()
{
    return db::DatabaseConnectie();
}

int64_t nummerVan(const FactuurContext& f)
{
    return data::GeheelOfWeiger(f.FactuurNummer, "factuurnummer");
}

std::string iso(const std::string& datum)
{
    return data::IsoDatumOfWeiger(datum, "factuurdatum");
}

int maandVan(const std::string& datum)
{
    const auto d = data::IsoDatum(datum);
    return d ? std::stoi(d->substr(5, 2)) : 0;
}

// The head of the invoice as the booking file takes it.
Factuurkop kopVan(const FactuurContext& f)
{
    return { f.Dagboek, f.FactuurNummer, f.FactuurRelatie, f.FactuurAfleveradres, f.FactuurDatum,
        f.FactuurOmschrijving };
}

// A line of the invoice at line number `n`: the columns every line takes from the invoice.
BoekingsregelRecord regelVan(const FactuurContext& f, int64_t n)
{
    BoekingsregelRecord b;
    b.REGEL = std::to_string(n);
    b.FAKTUUR = f.FactuurNummer;
    b.DATUM = f.FactuurDatum;
    b.PERIODE = f.HuidigePeriode;
    b.KOSTPLAATS = f.HuidigeKostenplaats;
    b.RELAT = f.FactuurRelatie;
    return b;
}

// The lines as the ledger totals see them.
std::vector<boekhouding::GeboekteRegel> beelden(const std::vector<int64_t>& nummers)
{
    std::vector<boekhouding::GeboekteRegel> regels;
    for (int64_t n : nummers)
        if (auto g = boekhouding::LeesGeboekteRegel(n))
            regels.push_back(*g);
    return regels;
}

// All lines of the invoice as the ledger totals see them.
std::vector<boekhouding::GeboekteRegel> grootboekRegels(int64_t nummer)
{
    std::vector<int64_t> nummers;
    for (auto rs = con().query("SELECT REGEL FROM TABELB WHERE DB_SOORT='F' AND FAKTUUR=?", { nummer });
         !rs.eof(); rs.moveNext())
        nummers.push_back(rs[0].toInt());
    return beelden(nummers);
}

void vergeetStand();

using Beelden = std::function<std::vector<boekhouding::GeboekteRegel>()>;

// One posting step in one transaction: the step itself, then the ledger totals move by
// what the lines put on them before and after: the lines `voor` and `na` name, or
// all lines of the invoice. A step that returns false, or throws, leaves the file as it
// was and the sums in hand forgotten.
// A step that failed: the sums in hand are forgotten; a damaged file is closed and named,
// which the repair's callers find, and any other failure shows the step's own notice.
void mislukt(const std::exception& e, const char* melding)
{
    vergeetStand();
    if (module1ext::IsBeschadigd(e))
        module1ext::MeldBeschadigd(e);
    else
        Hoofdvenster().Mededeling(melding, Rood, Wit, 0);
}

bool alsStap(int64_t nummer, const std::function<bool(db::Connection&)>& stap, const char* melding,
    const Beelden& voor = {}, const Beelden& na = {})
{
    auto& c = con();
    if (!voor)
        vergeetStand();
    try {
        db::Transaction tx(c);
        const auto oud = voor ? voor() : grootboekRegels(nummer);
        if (!stap(c)) {
            vergeetStand();
            return false;
        }
        const auto nieuw = na ? na() : grootboekRegels(nummer);
        std::array<std::string, 13> geen {};
        for (const auto& g : oud)
            if (!boekhouding::PasGrootBoekRekeningenaan(geen, g, std::nullopt))
                throw db::DbError(0, "grootboektotalen");
        for (const auto& g : nieuw)
            if (!boekhouding::PasGrootBoekRekeningenaan(geen, std::nullopt, g))
                throw db::DbError(0, "grootboektotalen");
        tx.commit();
    } catch (const std::exception& e) {
        mislukt(e, melding);
        return false;
    }
    return true;
}

struct Sommen {
    std::array<Money, 7> grondslag {};
    std::array<Money, 7> btw {};
    Money exclusief, totaal;
};

constexpr int kBtwCodes[] = { 1, 2, 5, 6 };

// The net total, the VAT and the total from the turnover per code.
void sluitAf(Sommen& s, const std::array<Tarief, 21>& tarieven)
{
    s.exclusief = Money();
    for (int code : { 0, 1, 2, 5, 6 })
        s.exclusief += s.grondslag[static_cast<size_t>(code)];
    s.totaal = s.exclusief;
    for (int code : kBtwCodes) {
        const auto i = static_cast<size_t>(code);
        s.btw[i] = BtwOver(s.grondslag[i], tarieven[i].basisPunten);
        s.totaal += s.btw[i];
    }
}

// The VAT code under which an article or free-text line counts in the turnover, from
// its record; nothing for a VAT line or a code outside 0, 1, 2, 5, 6.
std::optional<int> telCode(int64_t reken, int64_t btwRek, const std::string& record)
{
    if (reken == btwRek)
        return std::nullopt;
    const int code = LeesRecord(record).btwCode;
    if (code == 0 || code == 1 || code == 2 || code == 5 || code == 6)
        return code;
    return std::nullopt;
}

Sommen telOp(int64_t nummer, const std::array<Tarief, 21>& tarieven)
{
    Sommen s;
    auto rs = con().query("SELECT REKEN, BTW_REK, OMSCHRIJV, BEDRAG FROM TABELB "
                          "WHERE DB_SOORT='F' AND SUBADMIN='F' AND FAKTUUR=?",
        { nummer });
    for (; !rs.eof(); rs.moveNext()) {
        if (const auto code = telCode(rs[0].toInt(), rs[1].toInt(), data::Tekst(rs[2])))
            s.grondslag[static_cast<size_t>(*code)] -= rs[3].isNull() ? Money() : rs[3].toMoney();
    }
    sluitAf(s, tarieven);
    return s;
}

void neemOver(FactuurContext& f, const Sommen& s, const std::array<Tarief, 21>& tarieven)
{
    f.GrondslagBTW = s.grondslag;
    f.BedragBTW = s.btw;
    f.TotaalExclusief = s.exclusief;
    f.FactuurTotaal = s.totaal;
    for (size_t i = 0; i < tarieven.size(); ++i)
        f.BTWPercentages[i] = tarieven[i].basisPunten;
}

// The debtor line and the VAT lines follow the article lines; a balanced invoice gets
// its month in every line.
void schrijfTotalen(db::Connection& c, FactuurContext& f)
{
    const int64_t nummer = nummerVan(f);
    const auto tarieven = Tarieven(f.FactuurDatum);
    const Sommen s = telOp(nummer, tarieven);
    neemOver(f, s, tarieven);
    mutatieboeken::ZetDebiteurregel(c, nummer, s.totaal, f.HuidigePeriode);
    for (int code : kBtwCodes) {
        const int64_t rekening = tarieven[static_cast<size_t>(code)].rekening;
        if (rekening > 0)
            mutatieboeken::ZetBtwregel(c, nummer, rekening, -s.btw[static_cast<size_t>(code)]);
    }
    const Money som
        = c.scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE DB_SOORT='F' AND FAKTUUR=?", { nummer })
              .toMoney();
    if (som.isZero())
        mutatieboeken::ZetFactuurPeriode(c, nummer, maandVan(f.FactuurDatum));
}

// The sums of the invoice in hand and where its debtor and VAT lines stand, as the last
// step left them, so that a line step moves them by that line's difference and reads no
// other line of the invoice. They are trusted for the invoice and date they were read for,
// while the debtor and VAT lines still hold the amounts they give; otherwise the step
// reads the whole invoice and the sums are read again after it.
struct Stand {
    int64_t nummer = 0; // 0: none in hand
    std::string datum;
    Sommen s;
    Money som; // of all lines of the invoice: 0 when it balances
    std::vector<int64_t> debiteur; // line numbers of the debtor lines
    std::array<std::vector<int64_t>, 7> btw {}; // line numbers of the VAT lines per code
    bool periodeGelijk = false; // every line holds the invoice month

    // The lines from `vanaf` on moved by `stap`.
    void verschuif(int64_t vanaf, int64_t stap)
    {
        auto schuif = [&](std::vector<int64_t>& v) {
            for (auto& r : v)
                if (r >= vanaf)
                    r += stap;
        };
        schuif(debiteur);
        for (auto& v : btw)
            schuif(v);
    }
    bool houdt(int64_t regel) const
    {
        auto in
            = [&](const std::vector<int64_t>& v) { return std::find(v.begin(), v.end(), regel) != v.end(); };
        return in(debiteur) || std::any_of(btw.begin(), btw.end(), in);
    }
    // The debtor and VAT lines, each once.
    std::vector<int64_t> vasteRegels() const
    {
        std::vector<int64_t> uit = debiteur;
        for (const auto& v : btw)
            for (int64_t r : v)
                if (std::find(uit.begin(), uit.end(), r) == uit.end())
                    uit.push_back(r);
        return uit;
    }
};

// Cache of the sums of the invoice in hand, for the next line step; dropped (vergeetStand)
// when a step finds they no longer hold, reads the whole invoice or fails.
Stand& standCache()
{
    static Stand s;
    return s;
}

void vergeetStand()
{
    standCache() = {};
}

// The sums of the invoice in hand and its debtor and VAT lines, read whole.
void leesStand(const FactuurContext& f, const Sommen& s, const std::array<Tarief, 21>& tarieven)
{
    Stand st;
    st.nummer = nummerVan(f);
    st.datum = f.FactuurDatum;
    st.s = s;
    st.periodeGelijk = true;
    const int maand = maandVan(f.FactuurDatum);
    for (auto rs = con().query("SELECT REGEL, SUBADMIN, REKEN, BEDRAG, PERIODE FROM TABELB "
                               "WHERE DB_SOORT='F' AND FAKTUUR=?",
             { st.nummer });
         !rs.eof(); rs.moveNext()) {
        st.som += rs[3].isNull() ? Money() : rs[3].toMoney();
        st.periodeGelijk = st.periodeGelijk && !rs[4].isNull() && rs[4].toInt() == maand;
        const std::string sub = data::Trim(data::Tekst(rs[1]));
        if (sub == "D")
            st.debiteur.push_back(rs[0].toInt());
        else if (sub.empty())
            for (int code : kBtwCodes)
                if (tarieven[static_cast<size_t>(code)].rekening > 0
                    && rs[2].toInt() == tarieven[static_cast<size_t>(code)].rekening)
                    st.btw[static_cast<size_t>(code)].push_back(rs[0].toInt());
    }
    standCache() = std::move(st);
}

// The sums in hand hold for the invoice: its debtor lines carry the total and its VAT
// lines the VAT they give, at the line numbers they name.
bool standKlopt(const FactuurContext& f, const std::array<Tarief, 21>& tarieven)
{
    const Stand& st = standCache();
    if (st.nummer == 0 || st.nummer != nummerVan(f) || st.datum != f.FactuurDatum || st.debiteur.empty())
        return false;
    auto klopt = [&](int64_t regel, const char* sub, std::optional<int64_t> reken, Money bedrag) {
        auto rs = con().query(
            "SELECT FAKTUUR, DB_SOORT, SUBADMIN, REKEN, BEDRAG FROM TABELB WHERE REGEL=?", { regel });
        return !rs.eof() && rs[0].toInt() == st.nummer && data::Tekst(rs[1]) == "F"
            && data::Trim(data::Tekst(rs[2])) == sub && (!reken || rs[3].toInt() == *reken) && !rs[4].isNull()
            && rs[4].toMoney() == bedrag;
    };
    for (int64_t r : st.debiteur)
        if (!klopt(r, "D", std::nullopt, st.s.totaal))
            return false;
    for (int code : kBtwCodes) {
        const auto i = static_cast<size_t>(code);
        for (int64_t r : st.btw[i])
            if (!klopt(r, "", tarieven[i].rekening, -st.s.btw[i]))
                return false;
    }
    return true;
}

// A line's part in the sums: its amount, and the code it counts under.
struct Aandeel {
    Money bedrag;
    std::optional<int> code;
};

std::optional<Aandeel> aandeelVan(int64_t regel)
{
    auto rs = con().query(
        "SELECT REKEN, BTW_REK, OMSCHRIJV, BEDRAG, SUBADMIN FROM TABELB WHERE REGEL=?", { regel });
    if (rs.eof())
        return std::nullopt;
    Aandeel a;
    a.bedrag = rs[3].isNull() ? Money() : rs[3].toMoney();
    if (data::Trim(data::Tekst(rs[4])) == "F")
        a.code = telCode(rs[0].toInt(), rs[1].toInt(), data::Tekst(rs[2]));
    return a;
}

// The sums in hand less the line's old part and with its new part.
void neemAandeel(Stand& st, const std::optional<Aandeel>& oud, const std::optional<Aandeel>& nieuw)
{
    if (oud) {
        st.som -= oud->bedrag;
        if (oud->code)
            st.s.grondslag[static_cast<size_t>(*oud->code)] += oud->bedrag;
    }
    if (nieuw) {
        st.som += nieuw->bedrag;
        if (nieuw->code)
            st.s.grondslag[static_cast<size_t>(*nieuw->code)] -= nieuw->bedrag;
    }
}

// As schrijfTotalen, on the sums in hand: the debtor and VAT lines written by their line
// numbers; the month goes into every line only when a line of this step lacks it.
void schrijfTotalenSnel(db::Connection& c, FactuurContext& f, const std::array<Tarief, 21>& tarieven)
{
    Stand& st = standCache();
    sluitAf(st.s, tarieven);
    neemOver(f, st.s, tarieven);
    auto zet = [&](int64_t regel, Money bedrag, std::optional<int> periode) {
        const auto oud = c.scalar("SELECT BEDRAG FROM TABELB WHERE REGEL=?", { regel });
        st.som += bedrag - (oud.isNull() ? Money() : oud.toMoney());
        mutatieboeken::ZetBedrag(c, regel, bedrag, periode);
    };
    for (int64_t r : st.debiteur)
        zet(r, st.s.totaal, f.HuidigePeriode);
    for (int code : kBtwCodes) {
        const auto i = static_cast<size_t>(code);
        if (tarieven[i].rekening > 0)
            for (int64_t r : st.btw[i])
                zet(r, -st.s.btw[i], std::nullopt);
    }
    const int maand = maandVan(f.FactuurDatum);
    if (f.HuidigePeriode != maand)
        st.periodeGelijk = false;
    if (st.som.isZero() && !st.periodeGelijk) {
        mutatieboeken::ZetFactuurPeriode(c, st.nummer, maand);
        st.periodeGelijk = true;
    }
}

} // namespace

// ---------------------------------------------------------------- journal, accounts

std::optional<Dagboek> FactuurDagboek()
{
    auto rs = con().query("SELECT BOEK, TEGENREKEN FROM TABELC WHERE DB_SOORT='F' LIMIT 1");
    if (rs.eof())
        return std::nullopt;
    return Dagboek { data::Trim(data::Tekst(rs[0])), rs[1].isNull() ? 0 : rs[1].toInt() };
}

std::optional<int64_t> DebiteurenRekening()
{
    auto rs = con().query("SELECT REKEN FROM TABELR WHERE SUBADMIN='D' ORDER BY REKEN LIMIT 1");
    if (rs.eof())
        return std::nullopt;
    return rs[0].toInt();
}

bool DebiteurBestaat(int64_t nummer)
{
    return !con().query("SELECT NUM FROM TABELD WHERE NUM=? LIMIT 1", { nummer }).eof();
}

int64_t AantalBoekingsregels()
{
    return con().scalar("SELECT COUNT(*) FROM TABELB").toInt();
}

bool InOpenPeriode(const std::string& datum)
{
    const auto d = data::IsoDatum(datum);
    auto rs = con().query("SELECT VanDatum, TotDatum FROM TABELA LIMIT 1");
    if (!d || rs.eof())
        return false;
    const auto van = data::IsoDatum(data::Tekst(rs[0]));
    const auto tot = data::IsoDatum(data::Tekst(rs[1]));
    return van && tot && *van <= *d && *d <= *tot;
}

void ZetLaatsteDebiteur(int64_t nummer)
{
    con().execute("UPDATE TABELA SET LAST_DEBNR=?", { nummer });
}

std::array<Tarief, 21> Tarieven(const std::string& datum)
{
    std::array<Tarief, 21> t {};
    const int kolom = BTW::KolomOpDatum(datum);
    if (kolom == 0)
        return t;
    auto rs = con().query("SELECT BTW_ID, BTW_REK, "
        + db::Connection::quoteIdentifier("BTW_PERC" + std::to_string(kolom)) + " FROM TABELW");
    for (; !rs.eof(); rs.moveNext()) {
        const int64_t code = rs[0].toInt();
        if (code < 1 || code > 20 || rs[1].isNull() || rs[1].toInt() == 0)
            continue;
        t[static_cast<size_t>(code)] = { rs[1].toInt(),
            rs[2].isNull() ? 0 : static_cast<int64_t>(std::llround(rs[2].toDouble() * 100)) };
    }
    return t;
}

// ---------------------------------------------------------------- articles

std::optional<Artikel> LeesArtikel(int64_t nummer)
{
    auto rs = con().query("SELECT ART_NUMMER, ART_NAAMLA, ART_VRKEEN, ART_VRKPRY, ART_GROEP FROM TABELF "
                          "WHERE ART_NUMMER=? LIMIT 1",
        { nummer });
    if (rs.eof())
        return std::nullopt;
    return Artikel { rs[0].toInt(), data::Trim(data::Tekst(rs[1])), data::Trim(data::Tekst(rs[2])),
        rs[3].isNull() ? 0 : static_cast<int64_t>(std::llround(rs[3].toDouble() * 1000)),
        rs[4].isNull() ? 0 : rs[4].toInt() };
}

std::optional<int64_t> OmzetRekening(int64_t artikel, int btwCode)
{
    if (btwCode != 0 && btwCode != 1 && btwCode != 2 && btwCode != 5 && btwCode != 6)
        return std::nullopt;
    const std::string kolom = db::Connection::quoteIdentifier("ART_GR_BT" + std::to_string(btwCode));
    auto rs = con().query("SELECT E." + kolom
            + " FROM TABELE E JOIN TABELF F ON E.ART_GROEP=F.ART_GROEP WHERE F.ART_NUMMER=? LIMIT 1",
        { artikel });
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toInt();
}

std::vector<int> BtwKeuzes(std::optional<int64_t> artikel, const std::array<Tarief, 21>& tarieven)
{
    std::vector<int> codes { 0 };
    for (int code : kBtwCodes) {
        const Tarief& t = tarieven[static_cast<size_t>(code)];
        if (t.rekening <= 0 || t.basisPunten <= 0)
            continue;
        if (!artikel || OmzetRekening(*artikel, code))
            codes.push_back(code);
    }
    return codes;
}

std::vector<Rekening> OmzetRekeningen()
{
    std::vector<Rekening> uit;
    auto rs = con().query("SELECT REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV, SUBADMIN FROM TABELR "
                          "WHERE SOORT='O' ORDER BY REKEN, SOORT, GROEP");
    for (; !rs.eof(); rs.moveNext())
        uit.push_back({ rs[0].toInt(), data::Trim(data::Tekst(rs[1])), data::Trim(data::Tekst(rs[2])),
            data::Trim(data::Tekst(rs[6])), rs[3].isNull() ? 0 : rs[3].toInt(),
            rs[4].isNull() ? Money() : Money::fromDouble(rs[4].toDouble()),
            rs[5].isNull() ? Money() : Money::fromDouble(rs[5].toDouble()) });
    return uit;
}

std::optional<int64_t> RekeningVanRegel(int64_t regel)
{
    auto rs = con().query("SELECT REKEN FROM TABELB WHERE REGEL=? LIMIT 1", { regel });
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toInt();
}

// ---------------------------------------------------------------- an invoice

std::optional<Kopregel> LeesKopregel(int64_t nummer)
{
    auto rs = con().query("SELECT REGEL, REKEN, RELAT, ART_NUMMER, DATUM, OMSCHRIJV, BEDRAG FROM TABELB "
                          "WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=? ORDER BY REGEL LIMIT 1",
        { nummer });
    if (rs.eof())
        return std::nullopt;
    return Kopregel { rs[0].toInt(), rs[1].toInt(), rs[2].toInt(), rs[3].toInt(),
        data::DatumTekst(data::Trim(data::Tekst(rs[4]))), data::Trim(data::Tekst(rs[5])),
        rs[6].isNull() ? Money() : rs[6].toMoney() };
}

void LeesFactuur(FactuurContext& f, int64_t nummer)
{
    f = {};
    f.FactuurNummer = std::to_string(nummer);
    if (const auto kop = LeesKopregel(nummer)) {
        f.FactuurBestaat = true;
        f.DebiteurRegel = kop->regel;
        f.FactuurDatum = kop->datum;
        if (const auto iso = data::IsoDatum(kop->datum))
            f.HuidigePeriode = std::stoi(iso->substr(5, 2));
        f.FactuurRelatie = kop->relatie;
        f.FactuurAfleveradres = kop->aflever;
        f.FactuurOmschrijving = kop->omschrijving;
        f.DebiteurenRekening = kop->reken;
        if (const auto d = LeesDebiteurAdres(kop->relatie))
            f.FactuurRelatieNaam[0] = d->naam;
        // New lines go into the journal the invoice stands in.
        auto rs = con().query("SELECT B.S, C.TEGENREKEN FROM TABELB B JOIN TABELC C ON C.BOEK=B.S "
                              "WHERE B.REGEL=?",
            { kop->regel });
        if (!rs.eof()) {
            f.Dagboek = data::Trim(data::Tekst(rs[0]));
            f.Tegenrekening = rs[1].isNull() ? 0 : rs[1].toInt();
            return;
        }
    }
    if (const auto dagboek = FactuurDagboek()) {
        f.Dagboek = dagboek->code;
        f.Tegenrekening = dagboek->tegenrekening;
    }
}

void VerwijderLegeDebiteurRegels(int64_t nummer)
{
    auto& c = con();
    const int64_t n
        = c.scalar(
               "SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=?", { nummer })
              .toInt();
    if (n < 2)
        return;
    vergeetStand();
    // The lines after each removed line close up, so that the numbering stays whole.
    db::Transaction tx(c);
    std::vector<int64_t> weg;
    for (auto rs = c.query("SELECT REGEL FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=? "
                           "AND BEDRAG=0 ORDER BY REGEL DESC",
             { nummer });
         !rs.eof(); rs.moveNext())
        weg.push_back(rs[0].toInt());
    if (static_cast<int64_t>(weg.size()) == n)
        weg.pop_back(); // one debtor line stays
    for (int64_t r : weg)
        mutatieboeken().VerwijderBoekingsRegel(r);
    tx.commit();
}

std::optional<std::string> VolgendFactuurNummer()
{
    return mutatieboeken().BepaalHoogsteFactuurNr();
}

bool FactuurBestaat(int64_t nummer)
{
    return LeesKopregel(nummer).has_value();
}

bool HeeftFacturen()
{
    return !con().query("SELECT 1 FROM TABELB WHERE DB_SOORT='F' LIMIT 1").eof();
}

std::vector<FactuurRegelRij> LeesRegels(int64_t nummer)
{
    std::vector<FactuurRegelRij> uit;
    auto rs
        = con().query("SELECT B.REGEL, B.REKEN, B.BTW_REK, B.ART_NUMMER, B.OMSCHRIJV, B.BEDRAG, "
                      "F.ART_NAAMLA, F.ART_VRKEEN, F.ART_GROEP, F.ART_NUMMER IS NOT NULL "
                      "FROM TABELB B LEFT JOIN TABELF F ON F.ART_NUMMER=B.ART_NUMMER AND B.ART_NUMMER<>-1 "
                      "WHERE B.DB_SOORT='F' AND B.SUBADMIN='F' AND B.FAKTUUR=? ORDER BY B.REGEL",
            { nummer });
    for (; !rs.eof(); rs.moveNext()) {
        if (rs[1].toInt() == rs[2].toInt())
            continue;
        FactuurRegelRij r;
        r.regel = rs[0].toInt();
        r.reken = rs[1].toInt();
        r.artikel = rs[3].isNull() ? 0 : rs[3].toInt();
        r.omschrijving = data::Tekst(rs[4]);
        r.bedrag = rs[5].isNull() ? Money() : rs[5].toMoney();
        if (rs[9].toInt() != 0) {
            r.artikelNaam = data::Trim(data::Tekst(rs[6]));
            r.eenheid = data::Trim(data::Tekst(rs[7]));
            r.groep = rs[8].isNull() ? 0 : rs[8].toInt();
        }
        uit.push_back(std::move(r));
    }
    return uit;
}

// ---------------------------------------------------------------- posting

void MaakFactuur(FactuurContext& f, bool metBtwRegels)
{
    const int64_t nummer = nummerVan(f);
    alsStap(
        nummer,
        [&](db::Connection& c) {
            const int64_t n = c.scalar("SELECT COALESCE(MAX(REGEL),0) FROM TABELB").toInt() + 1;
            BoekingsregelRecord debiteur = regelVan(f, n);
            debiteur.REKEN = std::to_string(f.DebiteurenRekening);
            debiteur.OMSCHRIJV = f.FactuurOmschrijving;
            const Factuurkop kop = kopVan(f);
            mutatieboeken mb;
            mb.InsertFactuurinMutatieBoeken1(debiteur, kop);
            if (metBtwRegels)
                mb.InsertFactuurinMutatieBoeken3(mb.InsertFactuurinMutatieBoeken2(debiteur, kop), kop);
            f.DebiteurRegel = n;
            f.FactuurBestaat = true;
            return true;
        },
        "De factuur kon niet worden aangemaakt.");
}

void WijzigKop(FactuurContext& f)
{
    const int64_t nummer = nummerVan(f);
    alsStap(
        nummer,
        [&](db::Connection& c) {
            mutatieboeken::WijzigFactuurkop(c, nummer, f.FactuurOmschrijving, iso(f.FactuurDatum),
                f.FactuurRelatie, f.FactuurAfleveradres);
            return true;
        },
        "De factuur kon niet worden gewijzigd.");
}

namespace {

// The account, amount and record of a line; a refusal says why.
struct Voorbereid {
    int64_t rekening = 0;
    Money netto;
    std::string record;
    std::string melding;
};

Voorbereid bereidVoor(const RegelInvoer& r, bool herschrijven, std::optional<int64_t> huidigeRekening)
{
    Voorbereid v;
    const int code = r.getallen.btwCode;
    if (r.artikel == -1) {
        v.rekening = r.rekening;
        v.netto = r.bedrag;
        v.record = VrijeTekstRecord(r.tekst, code);
    } else {
        v.netto = NettoBedrag(r.getallen);
        v.record = ArtikelRecord(r.getallen, herschrijven);
        // A credit line (negative quantity) keeps the account it was booked on.
        if (herschrijven && r.getallen.aantal < 0 && huidigeRekening)
            v.rekening = *huidigeRekening;
        else if (const auto rekening = OmzetRekening(r.artikel, code))
            v.rekening = *rekening;
        else
            v.melding = herschrijven
                ? "Deze combinatie btwcode en artikelgroep is nog niet ingevoerd in de tabel Artikelgroepen."
                : "Deze combinatie artikel en btw is niet ingevoerd in de artikelgroeptabel.";
    }
    if (v.melding.empty() && BedragTeGroot(v.netto))
        v.melding = "Het bedrag is te groot. Pas het aantal artikelen of de prijs aan.";
    return v;
}

// The invoice's VAT line of the code's account, right after line `na`, when it has none.
void voegBtwRegelToe(const FactuurContext& f, int code, int64_t na, const Money& netto)
{
    const auto tarieven = Tarieven(f.FactuurDatum);
    const Tarief& t = tarieven[static_cast<size_t>(code)];
    if (code <= 0 || t.rekening <= 0)
        return;
    BoekingsregelRecord regel = regelVan(f, na);
    regel.BTW_CODE = code;
    regel.BEDRAG = netto;
    mutatieboeken().InsertFactuurBTWinMutatieBoeken(regel, kopVan(f), t.basisPunten);
}

} // namespace

namespace {

// The line numbers the booking file holds up to now; a VAT line inserted after a line
// shows as one more.
int64_t hoogsteRegel(db::Connection& c)
{
    return c.scalar("SELECT COALESCE(MAX(REGEL),0) FROM TABELB").toInt();
}

// One line step of the invoice in one transaction. On the sums in hand (when they hold)
// the ledger moves by the step's line and the debtor and VAT lines alone; otherwise by all
// lines of the invoice, whose sums are then read again. `stap` writes the step and answers
// the number of the line it wrote (0 for a delete); `weg` is the line it replaces or
// deletes.
bool regelStap(FactuurContext& f, std::optional<int64_t> weg,
    const std::function<int64_t(db::Connection&, bool snel)>& stap, const char* melding)
{
    const int64_t nummer = nummerVan(f);
    std::array<Tarief, 21> tarieven;
    bool snel = false;
    // The reads that choose the way of the step fail as the step itself would.
    try {
        tarieven = Tarieven(f.FactuurDatum);
        snel = standKlopt(f, tarieven) && !(weg && standCache().houdt(*weg));
    } catch (const std::exception& e) {
        mislukt(e, melding);
        return false;
    }
    if (!snel)
        vergeetStand();
    int64_t geschreven = 0;
    std::optional<Aandeel> oud;
    const bool goed = alsStap(
        nummer,
        [&](db::Connection& c) {
            if (snel && weg)
                oud = aandeelVan(*weg);
            geschreven = stap(c, snel);
            if (!snel) {
                schrijfTotalen(c, f);
                return true;
            }
            neemAandeel(standCache(), oud, geschreven ? aandeelVan(geschreven) : std::nullopt);
            schrijfTotalenSnel(c, f, tarieven);
            return true;
        },
        melding,
        snel ? Beelden([&] {
            auto regels = standCache().vasteRegels();
            if (weg)
                regels.push_back(*weg);
            return beelden(regels);
        })
             : Beelden(),
        snel ? Beelden([&] {
            auto regels = standCache().vasteRegels();
            if (geschreven)
                regels.push_back(geschreven);
            return beelden(regels);
        })
             : Beelden());
    if (goed && !snel) {
        try {
            leesStand(f, telOp(nummer, tarieven), tarieven);
        } catch (const std::exception& e) {
            // The step stands; only the sums in hand are not read, and a damaged file is
            // closed and named all the same.
            vergeetStand();
            if (module1ext::IsBeschadigd(e))
                module1ext::MeldBeschadigd(e);
        }
    }
    return goed;
}

// One line of the invoice in one step: refused with the reason, or stored by `schrijf` at
// the line number `plaats` gives, with its VAT line when the invoice lacks it and the
// invoice's totals written back. `plaats` answers the number and the first line number
// that moved one up to make room (0: none).
Boeking boekStap(FactuurContext& f, const RegelInvoer& r, std::optional<int64_t> bestaand,
    const std::function<std::pair<int64_t, int64_t>(db::Connection&)>& plaats,
    const std::function<void(db::Connection&, const BoekingsregelRecord&)>& schrijf)
{
    Boeking b;
    const Voorbereid v
        = bereidVoor(r, bestaand.has_value(), bestaand ? RekeningVanRegel(*bestaand) : std::nullopt);
    if (!v.melding.empty()) {
        b.melding = v.melding;
        return b;
    }
    const int code = r.getallen.btwCode;
    b.geboekt = regelStap(
        f, bestaand,
        [&](db::Connection& c, bool snel) {
            const auto [n, geschoven] = plaats(c);
            if (snel && geschoven)
                standCache().verschuif(geschoven, 1);
            if (geschoven)
                b.verschoven.push_back({ geschoven, 1 });
            const auto tarieven = Tarieven(f.FactuurDatum);
            BoekingsregelRecord regel = regelVan(f, n);
            regel.REKEN = std::to_string(v.rekening);
            regel.BTW_CODE = code;
            regel.BTW_REK = tarieven[static_cast<size_t>(std::clamp(code, 0, 20))].rekening;
            regel.OMSCHRIJV = v.record;
            regel.ART_NUMMER = r.artikel;
            regel.BEDRAG = v.netto;
            schrijf(c, regel);
            // The VAT line the invoice lacks comes right after the line; the sums in hand
            // know the invoice has it already.
            const bool heeftBtw
                = snel && code >= 0 && code < 7 && !standCache().btw[static_cast<size_t>(code)].empty();
            if (!heeftBtw) {
                const int64_t hoogste = hoogsteRegel(c);
                voegBtwRegelToe(f, code, n, v.netto);
                if (hoogsteRegel(c) > hoogste) {
                    b.verschoven.push_back({ n + 1, 1 });
                    if (snel) {
                        standCache().verschuif(n + 1, 1);
                        const int64_t rekening = tarieven[static_cast<size_t>(code)].rekening;
                        for (int k : kBtwCodes)
                            if (tarieven[static_cast<size_t>(k)].rekening == rekening)
                                standCache().btw[static_cast<size_t>(k)].push_back(n + 1);
                        neemAandeel(standCache(), std::nullopt, aandeelVan(n + 1));
                    }
                }
            }
            b.regel = n;
            return n;
        },
        "De factuurregel kon niet worden opgeslagen.");
    if (!b.geboekt)
        b.verschoven.clear();
    b.netto = v.netto;
    return b;
}

} // namespace

Boeking BoekNieuweRegel(FactuurContext& f, const RegelInvoer& r, std::optional<int64_t> opRegel)
{
    return boekStap(
        f, r, std::nullopt,
        [&](db::Connection& c) -> std::pair<int64_t, int64_t> {
            if (!opRegel)
                return { hoogsteRegel(c) + 1, 0 };
            mutatieboeken::SchuifOp(c, *opRegel);
            return { *opRegel, *opRegel };
        },
        [&f](db::Connection&, const BoekingsregelRecord& regel) {
            mutatieboeken().InsertFactuurinMutatieBoeken4(regel, kopVan(f));
        });
}

Boeking WijzigRegel(FactuurContext& f, int64_t regel, const RegelInvoer& r)
{
    return boekStap(
        f, r, regel,
        [regel](db::Connection&) {
            return std::pair<int64_t, int64_t> { regel, 0 };
        },
        [&f](db::Connection& c, const BoekingsregelRecord& regel) {
            mutatieboeken().ReplaceFacturenVanuitBoeken(regel, kopVan(f));
            mutatieboeken::ZetFactuurregelPeriode(c, std::stoll(regel.REGEL), f.HuidigePeriode);
        });
}

bool VerwijderRegel(FactuurContext& f, int64_t regel)
{
    return regelStap(
        f, regel,
        [&](db::Connection&, bool snel) -> int64_t {
            mutatieboeken().VerwijderBoekingsRegel(regel);
            if (snel)
                standCache().verschuif(regel + 1, -1);
            return 0;
        },
        "De factuurregel kon niet worden verwijderd.");
}

bool VerwijderFactuur(FactuurContext& f)
{
    const int64_t nummer = nummerVan(f);
    return alsStap(
        nummer,
        [&](db::Connection& c) {
            std::vector<int64_t> regels;
            for (auto rs
                 = c.query("SELECT REGEL FROM TABELB WHERE DB_SOORT='F' AND FAKTUUR=? ORDER BY REGEL DESC",
                     { nummer });
                 !rs.eof(); rs.moveNext())
                regels.push_back(rs[0].toInt());
            mutatieboeken().DeleteMutatieBoekenobvFactuurNr(f.FactuurNummer);
            for (int64_t r : regels)
                mutatieboeken::SluitGat(c, r);
            return true;
        },
        "De factuur kon niet worden verwijderd.");
}

void BerekenTotalen(FactuurContext& f)
{
    const auto tarieven = Tarieven(f.FactuurDatum);
    neemOver(f, telOp(nummerVan(f), tarieven), tarieven);
}

bool SchrijfTotalen(FactuurContext& f)
{
    return alsStap(
        nummerVan(f),
        [&](db::Connection& c) {
            schrijfTotalen(c, f);
            return true;
        },
        "De factuurtotalen konden niet worden opgeslagen.");
}

// ---------------------------------------------------------------- the browser

std::vector<FactuurLijstRij> LeesFactuurLijst()
{
    std::vector<FactuurLijstRij> uit;
    auto rs = con().query("SELECT B.FAKTUUR, B.DATUM, B.BEDRAG, B.OMSCHRIJV, B.RELAT, D.NAAM FROM TABELB B "
                          "LEFT JOIN TABELD D ON D.NUM=B.RELAT WHERE B.DB_SOORT='F' AND B.SUBADMIN='D' "
                          "ORDER BY B.FAKTUUR");
    for (; !rs.eof(); rs.moveNext())
        uit.push_back({ rs[0].toInt(), data::DatumTekst(data::Trim(data::Tekst(rs[1]))),
            rs[2].isNull() ? Money() : rs[2].toMoney(), data::Trim(data::Tekst(rs[3])), rs[4].toInt(),
            data::Trim(data::Tekst(rs[5])) });
    return uit;
}

std::optional<DebiteurAdres> LeesDebiteurAdres(int64_t nummer)
{
    auto rs
        = con().query("SELECT NAAM, INIT, ADRES, PC, PLAATS, PA, PA_PC, PA_PLAATS, DEB_N_AFDR, DEB_PAK_PA, "
                      "DEB_INCLUS, BTW_IDENTI FROM TABELD WHERE NUM=? LIMIT 1",
            { nummer });
    if (rs.eof())
        return std::nullopt;
    auto t = [&](int i) { return data::Trim(data::Tekst(rs[i])); };
    auto jn = [&](int i) { return data::Hoofdletters(t(i)) == "J" ? std::string("J") : std::string("N"); };
    return DebiteurAdres { t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), jn(8), jn(9), jn(10), t(11) };
}

// ---------------------------------------------------------------- print settings

int LeesAdresPositie()
{
    auto rs = con().query("SELECT POSITIE FROM TABELA LIMIT 1");
    if (rs.eof())
        return 30;
    if (rs[0].isNull()) {
        con().execute("UPDATE TABELA SET POSITIE=30");
        return 30;
    }
    return static_cast<int>(rs[0].toInt());
}

void ZetAdresPositie(int positie)
{
    con().execute("UPDATE TABELA SET POSITIE=?", { positie });
}

std::vector<TekstRegelRij> LeesTekstRegels(int van, int tot)
{
    auto& c = con();
    std::vector<TekstRegelRij> uit;
    for (int n = van; n <= tot; ++n) {
        auto rs = c.query("SELECT REGELTEKST, LINKSOFRECHTS FROM TABELH WHERE REGELNUMMER=? LIMIT 1", { n });
        if (rs.eof()) {
            c.execute(
                "INSERT INTO TABELH (REGELNUMMER, REGELTEKST, LINKSOFRECHTS) VALUES (?, '', '')", { n });
            uit.push_back({});
            continue;
        }
        uit.push_back({ data::Tekst(rs[0]), data::Tekst(rs[1]) });
    }
    return uit;
}

void SchrijfTekstRegels(int van, const std::vector<TekstRegelRij>& regels)
{
    auto& c = con();
    db::Transaction tx(c);
    KopHoofdenVoetRegels khv;
    for (size_t i = 0; i < regels.size(); ++i) {
        const size_t n = static_cast<size_t>(van) + i;
        if (n > KopHoofdenVoetRegels::kLaatsteRegel)
            break;
        khv.ReplaceKopHoofdenVoetRegels(static_cast<int64_t>(n), { regels[i].tekst, regels[i].links });
    }
    tx.commit();
}

} // namespace tkr::facturen::opslag
