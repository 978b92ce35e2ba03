#include "bookkeeping/ledger/Beginbalans.h"

#include "admin/copy/Overnemen.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Boekingsperiode.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "bookkeeping/ledger/Melding.h"
#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "records/OpRekening.h"
#include "common/routines/Module1ext.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/packer/Packer.h"
#include "platform/settings/Registry.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace tkr::boekhouding {

namespace fs = std::filesystem;

std::string EersteDagVanJaar(const std::string& jaar)
{
    return "01-01-" + jaar;
}

std::string LaatsteDagVorigJaar(const std::string& jaar)
{
    return "31-12-" + std::to_string(data::LeesGeheel(jaar).value_or(0) - 1);
}

namespace {

constexpr const char* kBeginbalansMislukt
    = "De beginbalans kon niet worden berekend. De administratie is niet gewijzigd.";

std::string dagIso(const std::string& dagTekst)
{
    return data::IsoDatum(dagTekst).value_or(dagTekst);
}

// An opening item of a relation kind whose invoice has no line outside the opening balance.
std::optional<int64_t> alleenInBeginbalans(db::Connection& c, const char* soort)
{
    auto v
        = c.scalar("SELECT b.FAKTUUR FROM TABELB b WHERE b.DB_SOORT='B' AND b.SUBADMIN=? AND b.RELAT<>0 AND "
                   "b.FAKTUUR<>0 AND NOT EXISTS (SELECT 1 FROM TABELB o WHERE o.DB_SOORT<>'B' AND "
                   "o.SUBADMIN=b.SUBADMIN AND o.RELAT=b.RELAT AND o.FAKTUUR=b.FAKTUUR) "
                   "ORDER BY b.RELAT, b.rowid LIMIT 1",
            { soort });
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

struct Bereik {
    std::string van, tot; // "yyyy-mm-dd"
};

// Carried balances of the asset and liability accounts without relations.
void draagSaldiOver(
    db::Connection& c, const std::string& code, const std::string& jaar, const Bereik& vroeger)
{
    // Previous-year figures where they are 0, from the opening lines of an earlier year (the
    // lines of an earlier run for this year already hold the movements added below): a
    // control account takes the sum of its opening lines, any other account its first
    // opening line with an amount. The items of an earlier run for this year keep the dates
    // of their last lines, so a control account's figure is taken only before the first
    // run for this year, whose own lines stand on the year's first day.
    const std::string beginJaar = dagIso(EersteDagVanJaar(jaar));
    c.execute(
        "UPDATE TABELR SET BEDRAGV=(SELECT SUM(b.BEDRAG)/100.0 FROM TABELB b WHERE b.DB_SOORT='B' AND "
        "b.REKEN=TABELR.REKEN AND b.DATUM<?1) WHERE COALESCE(BEDRAGV,0)=0 AND SUBADMIN IN ('D','C','S') AND "
        "EXISTS (SELECT 1 FROM TABELB b WHERE b.DB_SOORT='B' AND b.REKEN=TABELR.REKEN AND b.DATUM<?1) AND "
        "NOT EXISTS (SELECT 1 FROM TABELB b WHERE b.DB_SOORT='B' AND b.DATUM=?1)",
        { beginJaar });
    c.execute(
        "UPDATE TABELR SET BEDRAGV=(SELECT b.BEDRAG/100.0 FROM TABELB b WHERE b.DB_SOORT='B' AND "
        "b.REKEN=TABELR.REKEN AND b.BEDRAG<>0 AND b.DATUM<?1 ORDER BY b.rowid LIMIT 1) WHERE "
        "COALESCE(BEDRAGV,0)=0 AND COALESCE(SUBADMIN,'') NOT IN ('D','C','S') AND EXISTS (SELECT 1 FROM "
        "TABELB b WHERE b.DB_SOORT='B' AND b.REKEN=TABELR.REKEN AND b.BEDRAG<>0 AND b.DATUM<?1)",
        { beginJaar });
    mutatieboeken::VerwijderBeginregelsZonderRelatie(c, false);
    mutatieboeken::VoegBeginregelsVanBalansrekeningenIn(c, code, beginJaar);
    HerNummeringRegels();
    // Movements of earlier years on the account itself.
    mutatieboeken::TelBewegingenBijBeginregels(c, vroeger.van, vroeger.tot);
    // Less what the financial journals booked of earlier years against it as their account:
    // a line's amount with its VAT, as the ledger books it on the journal's account.
    mutatieboeken::TrekFinancieleTegenboekingenAf(c, vroeger.van, vroeger.tot);
    HerNummeringRegels();
}

// One pass over the open items of a relation kind. Every line counts as it stands on the
// kind's control account, as the ledger books it, whatever its relation mark: a line on the
// control account with its own amount, a line booked on another account against the
// control account with the opposite amount (a financial line with its VAT), any other line
// not at all. So an item's open amount is its balance on the control account, and the
// items together carry that account's balance. The items of other relations stay on the
// account of their last line and count every line with its own amount.
struct Pass {
    const char* soort; // "D", "C", "S"
    const char* soorten; // the journal kinds whose lines count
    const char* factuurSoorten; // kinds counted as invoice lines; payments are kind N
    bool opControleRekening = true; // the items stand on the kind's control account
};

void schrijfOpenPosten(db::Connection& c, const Pass& p, const std::string& code, const std::string& tot,
    const std::string& jaar)
{
    const int64_t controle
        = c.scalar("SELECT REKEN FROM TABELR WHERE SUBADMIN=? ORDER BY rowid LIMIT 1", { p.soort }).toInt();
    const std::string sql = std::string("SELECT RELAT, FAKTUUR, "
                                        "SUM(CASE WHEN instr(?1, DB_SOORT)>0 THEN t.opRekening ELSE 0 END), "
                                        "SUM(CASE WHEN DB_SOORT='N' THEN t.opRekening ELSE 0 END), "
                                        "MAX(instr(?1, DB_SOORT)>0), MAX(rowid) FROM (SELECT rowid, *, ")
        + (p.opControleRekening ? data::BedragOpRekening("?3") : "COALESCE(BEDRAG,0)")
        + " AS opRekening FROM TABELB) AS t WHERE DB_SOORT IN " + p.soorten
        + " AND "
        // A debtor's or creditor's line is one that books on the control account; what
        // carries no relation opens with the account's rest.
        + (p.opControleRekening ? "RELAT<>0 AND " + data::BoektOpRekening("?3")
                                : "SUBADMIN='" + std::string(p.soort) + "'")
        + " AND DATUM BETWEEN '1900-01-01' AND ?2 GROUP BY RELAT, FAKTUUR ORDER BY RELAT, FAKTUUR";
    db::Params waarden { p.factuurSoorten, tot };
    if (p.opControleRekening)
        waarden.push_back(controle);
    auto groepen = c.query(sql, waarden);
    for (; !groepen.eof(); groepen.moveNext()) {
        const int64_t relat = groepen[0].toInt();
        const int64_t factuur = groepen[1].toInt();
        const Money facturen = Money::fromCents(groepen[2].toInt());
        const Money betalingen = Money::fromCents(groepen[3].toInt());
        const bool heeftFactuur = groepen[4].toBool();
        const Money open = facturen + betalingen;
        auto laatste
            = c.query("SELECT PERIODE, REGEL, REKEN, DATUM, OMSCHRIJV, ART_NUMMER, KOSTPLAATS FROM TABELB "
                      "WHERE rowid=?",
                { groepen[5].toInt() });
        const int64_t periode = (!open.isZero() && (heeftFactuur || std::string(p.soort) == "S"))
            ? 0
            : laatste["PERIODE"].toInt();
        const bool bestaat
            = !c.query("SELECT 1 FROM TABELB WHERE DB_SOORT='B' AND SUBADMIN=? AND RELAT=? AND "
                       "FAKTUUR=? LIMIT 1",
                    { p.soort, relat, factuur })
                   .eof();
        auto voegToe = [&](int64_t reken, int64_t regel) {
            mutatieboeken::VoegBeginregelIn(c,
                { periode, code, regel, reken, p.soort, relat, factuur, laatste["DATUM"], open,
                    laatste["OMSCHRIJV"], laatste["ART_NUMMER"].toInt(), laatste["KOSTPLAATS"].toInt() });
        };
        if (std::string(p.soort) == "S") {
            if (!open.isZero() && (betalingen.isZero() || !facturen.isZero()) && !bestaat)
                voegToe(laatste["REKEN"].toInt(), c.scalar("SELECT COUNT(*) FROM TABELB").toInt() + 1);
            continue;
        }
        if (bestaat)
            mutatieboeken::ZetBeginregelVanPost(c, p.soort, relat, factuur, open);
        else if (!open.isZero())
            voegToe(controle, laatste["REGEL"].toInt());
    }
    if (std::string(p.soort) != "S")
        mutatieboeken::VerwijderBeginregelsVanaf(c, p.soort, dagIso(EersteDagVanJaar(jaar)));
    HerNummeringRegels();
}

// What no relation item carries of a control account's balance at the end of the previous
// year (a bank line booked on the creditors' account without a relation) opens as one line
// of the account without relation. That balance is found as for the other accounts: the
// previous-year figure and the movements of the earlier years, as the ledger books them.
void draagRestOver(db::Connection& c, const std::string& code, const std::string& jaar, const Bereik& vroeger)
{
    const auto geboekt = GrootboekSaldi(c, vroeger.van, vroeger.tot);
    auto rekeningen
        = c.query("SELECT REKEN, CAST(ROUND(COALESCE(BEDRAGV,0)*100) AS INTEGER), NAAMREKENI FROM "
                  "TABELR WHERE SOORT IN ('A','P') AND SUBADMIN IN ('D','C','S') ORDER BY REKEN");
    for (; !rekeningen.eof(); rekeningen.moveNext()) {
        const int64_t reken = rekeningen[0].toInt();
        const auto g = geboekt.find(reken);
        // The ledger's figure holds the opening lines of that range too; they are in the
        // previous-year figure already.
        const int64_t bewogen = (g == geboekt.end() ? 0 : g->second)
            - c.scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE DB_SOORT='B' AND REKEN=? AND "
                       "DATUM BETWEEN ? AND ? AND DICHT IS NOT TRUE",
                   { reken, vroeger.van, vroeger.tot })
                  .toInt();
        const int64_t posten
            = c.scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE DB_SOORT='B' AND REKEN=?", { reken })
                  .toInt();
        const int64_t rest = rekeningen[1].toInt() + bewogen - posten;
        if (rest == 0)
            continue;
        mutatieboeken::Beginregel r;
        r.s = code;
        r.reken = reken;
        r.datum = dagIso(EersteDagVanJaar(jaar));
        r.bedrag = rest;
        r.omschrijving = rekeningen[2];
        mutatieboeken::VoegBeginregelIn(c, r);
    }
    HerNummeringRegels();
}

void btwRegels(
    db::Connection& c, const std::string& code, const std::string& startDatum, const Bereik& vroeger)
{
    auto groep
        = c.scalar("SELECT GROEP_NUM FROM TABELG WHERE GROEP_NAAM LIKE '%BTW%' ORDER BY rowid LIMIT 1");
    if (!groep.isNull()) {
        const int64_t g = groep.toInt();
        mutatieboeken::VerwijderBtwBeginregels(c, g);
        mutatieboeken::VoegBtwBeginregelsIn(c, code, startDatum, g);
    }
    BepalenCenDSubAdminRekening();
    // The VAT balance of earlier years.
    mutatieboeken::TelBtwBijBeginregels(
        c, vroeger.van, vroeger.tot, Staat().CenDSubAdminRekening[1], Staat().CenDSubAdminRekening[0]);
}

// The equity at the start of the year, so that the opening balance adds up to zero.
// False when the booking file holds no amount at all.
bool vermogensRegel(db::Connection& c, const std::string& code, const std::string& jaar)
{
    auto q = c.scalar("SELECT REKEN FROM TABELR WHERE SOORT='Q' ORDER BY rowid LIMIT 1");
    const int64_t vermogen = q.isNull() ? 1999 : q.toInt();
    Hoofdvenster().Mededeling("Reken (is nu 1999) nog variabel maken", Wit, 16711680, 0);
    if (c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'Q'").isNull())
        return false;
    const Money e = -Money::fromCents(
        c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND REKEN<>? AND S=?", { vermogen, code })
            .toInt());
    if (q.isNull())
        c.execute("INSERT INTO TABELR (BEDRAG, BEDRAGV, REKEN, NAAMREKENI, SOORT, GROEP) "
                  "VALUES (?, 0, ?, 'Vermogen begin boekjaar', 'Q', 19)",
            { e.toDouble(), vermogen });
    else
        c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { e.toDouble(), vermogen });
    if (c.query("SELECT 1 FROM TABELB WHERE DB_SOORT='B' AND REKEN=? LIMIT 1", { vermogen }).eof()) {
        mutatieboeken::Beginregel r;
        r.s = code;
        r.reken = vermogen;
        r.datum = dagIso(EersteDagVanJaar(jaar));
        r.bedrag = e;
        r.omschrijving = "Vermogen begin boekjaar";
        mutatieboeken::VoegBeginregelIn(c, r);
    } else
        mutatieboeken::ZetBeginregelVanRekening(c, vermogen, e);
    return true;
}

} // namespace

BeginbalansUitkomst BerekenBeginbalans(const std::string& boekjaarVeld)
{
    auto& c = db::DatabaseConnectie();
    const std::string jaar = data::Trim(Staat().AdministratieKenmerken.BOEKJAAR);
    const auto jaarGetal = data::LeesGeheel(jaar);
    if (!jaarGetal)
        return BeginbalansUitkomst::NietsTeDoen;
    try {
        for (const char* soort : { "D", "C" }) {
            if (auto factuur = alleenInBeginbalans(c, soort)) {
                GroeneMelding("Zorg dat factuurnr " + std::to_string(*factuur)
                    + " niet alleen voorkomt in de beginbalans.");
                if (std::string(soort) == "D")
                    if (auto veld = data::LeesGeheel(boekjaarVeld))
                        c.execute("UPDATE TABELA SET Boekjaar=?", { std::to_string(*veld - 1) });
                return BeginbalansUitkomst::Geweigerd;
            }
        }
        // With no booking lines there is nothing to carry over: the run ends quietly.
        if (c.scalar("SELECT COUNT(*) FROM TABELB").toInt() == 0)
            return BeginbalansUitkomst::NietsTeDoen;
        GroeneMelding("Even geduld alstublieft. De beginbalans wordt opnieuw aangemaakt.");
        auto boek = c.scalar("SELECT BOEK FROM TABELC WHERE DB_SOORT='B' ORDER BY rowid LIMIT 1");
        // Without an opening-balance journal the wait banner must not stay standing.
        if (boek.isNull()) {
            RodeMelding(admin::kMeldingGeenBeginBalansDagboek);
            return BeginbalansUitkomst::NietsTeDoen;
        }
        const std::string code = data::Trim(boek.toText());
        const std::string startDatum = dagIso(data::Tekst(c.scalar("SELECT BOEKJA_VAN FROM TABELA")));
        const Bereik vroeger { "1900-01-01", dagIso(LaatsteDagVorigJaar(jaar)) };
        const std::string totEindJaar = std::to_string(*jaarGetal) + "-12-31";
        const std::string totBeginJaar = dagIso(EersteDagVanJaar(jaar));

        db::Transaction tx(c);
        draagSaldiOver(c, code, jaar, vroeger);
        const Pass debiteuren { "D", "('N','F','V')", "FV" };
        const Pass crediteuren { "C", "('N','I')", "I" };
        const Pass overige { "S", "('N','F','I')", "F", false };
        schrijfOpenPosten(c, debiteuren, code, totEindJaar, jaar);
        schrijfOpenPosten(c, crediteuren, code, totEindJaar, jaar);
        schrijfOpenPosten(c, overige, code, totBeginJaar, jaar);
        draagRestOver(c, code, jaar, vroeger);
        btwRegels(c, code, startDatum, vroeger);
        c.execute("UPDATE TABELA SET VroegsteDatum='01-01-1900'");
        HerNummeringRegels();
        if (!vermogensRegel(c, code, jaar)) {
            tx.commit();
            return BeginbalansUitkomst::NietsTeDoen;
        }
        HerNummeringRegels();
        mutatieboeken::VerwijderBeginregelsZonderRelatie(c, true);
        HerNummeringRegels();
        // Every other line follows the opening balance, in its former order.
        mutatieboeken::NummerNaBeginregels(c);
        c.execute("UPDATE TABELA SET bbalansberekend=1");
        AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
        tx.commit();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kBeginbalansMislukt, Rood, Wit, 0);
        return BeginbalansUitkomst::Mislukt;
    }
    GroeneMelding("De beginbalans is berekend en oude boekingen zijn gesloten.");
    return BeginbalansUitkomst::Berekend;
}

bool PakInZip(const fs::path& archief, const std::vector<fs::path>& bestanden)
{
    try {
        packer::Packer::pack(archief, bestanden);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string BackupNaam(const std::string& map, const std::tm& t)
{
    char tijd[64];
    std::snprintf(tijd, sizeof tijd, "_%04d_%02d_%02d_%02d_%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
        t.tm_hour, t.tm_min);
    std::string naam = map + tijd;
    for (size_t p; (p = naam.find("__")) != std::string::npos;)
        naam = naam.substr(0, p + 1);
    if (!naam.empty() && naam.back() == '_')
        naam.pop_back();
    return naam;
}

fs::path BackupMap(const std::string& databaseDir)
{
    std::string map = databaseDir;
    while (map.size() > 1 && map.back() == '/')
        map.pop_back();
    std::string klein = map;
    for (auto& ch : klein)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (klein.find("database") == std::string::npos)
        map += "/Database";
    return map;
}

bool MaakBackupAdministratie(const Inpakker& inpakker)
{
    auto& c = db::DatabaseConnectie();
    const std::string map = data::Trim(Staat().HuidigeAdministratieMap);
    const fs::path bron = fs::path(data::Trim(HuidigeDatabaseDir)) / map;
    const fs::path database = bron / (data::Trim(HuidigeDatabaseNaam) + db::kDatabaseExtension);
    bool gemaakt = false;
    try {
        c.execute("UPDATE TABELA SET MVorig=0");
        GroeneMelding("Even geduld alstublieft... De backup wordt nu gemaakt...");
        module1ext::SluitDatabase();
        std::time_t nu = std::time(nullptr);
        std::tm lokaal {};
        localtime_r(&nu, &lokaal);
        Registry::Instance().RegGet("DatabaseDir");
        const fs::path doel = BackupMap(HuidigeDatabaseDir) / map;
        fs::create_directories(doel);
        std::vector<fs::path> bestanden { database };
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(bron, ec))
            if (e.is_regular_file() && e.path().extension() == ".txt")
                bestanden.push_back(e.path());
        const fs::path archief = doel / (BackupNaam(map, lokaal) + ".zip");
        gemaakt = inpakker && inpakker(archief, bestanden);
    } catch (const std::exception&) {
        gemaakt = false;
    }
    module1ext::OpenDatabase();
    if (!gemaakt) {
        Hoofdvenster().Mededeling("De backup is niet gemaakt.", Rood, Wit, 0);
        return false;
    }
    Hoofdvenster().VerwijderMededeling();
    return true;
}

} // namespace tkr::boekhouding
