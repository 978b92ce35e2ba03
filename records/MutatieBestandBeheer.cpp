/*
 * Runs the bulk changes to the booking table TABELB and to the settings that go with it. Emptying
 * and cleaning first demand a backup and stop before any database change when it fails; their
 * statements then share one transaction, and a banner reports the outcome. Reopening periods asks
 * for no backup, but converts both booking-year dates before its transaction starts.
 */
#include "records/MutatieBestandBeheer.h"

#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"

namespace tkr::MutatieBestandBeheer {

namespace {

bool backupGelukt(const BackupStap& backup, const char* melding)
{
    std::time_t nu = std::time(nullptr);
    std::tm lokaal {};
    localtime_r(&nu, &lokaal);
    ToonMededeling("TKR2010 maakt nu eerst een backup.", Groen, Zwart);
    bool gelukt = false;
    try {
        // An empty function object and a thrown std::exception both count as a failed backup, so
        // callers have a single result to test.
        gelukt = backup && backup(BackupNaam(HuidigeDatabaseNaam, lokaal));
    } catch (const std::exception&) {
        gelukt = false;
    }
    if (!gelukt)
        ToonMededeling(melding, Rood, Wit);
    return gelukt;
}

} // namespace

std::string BackupNaam(const std::string& databaseNaam, const std::tm& m)
{
    // tm_year counts from 1900 and tm_mon from 0, so 119 and 2 become 2019 and 3.
    std::string naam = databaseNaam + "_" + std::to_string(m.tm_year + 1900) + "_"
        + std::to_string(m.tm_mon + 1) + "_" + std::to_string(m.tm_mday) + "_" + std::to_string(m.tm_hour)
        + "_" + std::to_string(m.tm_min);
    for (auto p = naam.find("__"); p != std::string::npos; p = naam.find("__"))
        naam = naam.substr(0, p + 1);
    if (!naam.empty() && naam.back() == '_')
        naam.pop_back();
    return naam;
}

bool LeegMaken(
    bool verplaatsen, const BackupStap& backup, const HerberekenTotalen& herbereken, int64_t* aantalRegels)
{
    if (verplaatsen && !herbereken)
        throw db::DbError(0, "De totalen van het boekjaar kunnen niet worden berekend.");
    if (!backupGelukt(backup, "De backup is niet gemaakt. Het mutatiebestand is niet leeggemaakt."))
        return false;
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // Has to come before the deletion below, which takes away the booking lines.
    if (verplaatsen)
        herbereken(c); // the totals of the booking year, not those of the last report period
    mutatieboeken::VerwijderDagboekregels(c);
    AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
    if (verplaatsen) {
        // Clears the previous-year column first: the next statement skips an account whose BEDRAG
        // is 0, and that account would otherwise keep its old figure, say 500.
        c.execute("UPDATE TABELR SET BEDRAGV=0, BEG_BAL=0 WHERE REKEN>0");
        c.execute("UPDATE TABELR SET BEDRAGV=BEDRAG, BEDRAG=0 WHERE BEDRAG<>0");
    } else {
        c.execute("UPDATE TABELR SET BEDRAG=0, BEDRAGV=0");
    }
    const int64_t over = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    tx.commit();
    if (aantalRegels)
        *aantalRegels = over;
    ToonMededeling(verplaatsen
            ? "De totaalbedragen in het grootboek zijn verplaatst naar de kolom 'Vorig Jaar'."
            : "De totaalbedragen en het mutatiebestand zijn definitief verwijderd.",
        Groen, Zwart);
    return true;
}

int64_t Saneren(const BackupStap& backup)
{
    if (!backupGelukt(backup, "De backup is niet gemaakt. Het mutatiebestand is niet gesaneerd."))
        return -1;
// Shared by the count and the deletion, so that both pick the same lines. A line with NULL in
// BEDRAG, DB_SOORT or ART_NUMMER never makes the condition true and therefore stays.
#define NUL_REGELS " FROM TABELB WHERE BEDRAG=0 AND NOT ((DB_SOORT='F') OR (ART_NUMMER=-2 OR ART_NUMMER=-3))"
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    const int64_t aantal = c.scalar("SELECT COUNT(*)" NUL_REGELS).toInt();
    if (aantal > 0)
        c.execute("DELETE" NUL_REGELS);
    tx.commit();
    ToonMededeling("Er zijn " + std::to_string(aantal) + " records met bedrag 0 (muv. facturen) verwijderd.",
        Groen, Zwart);
    return aantal;
}

std::string PeriodesAanOfUit()
{
    auto& c = db::DatabaseConnectie();
    const auto v = c.scalar("SELECT ToonAlleBoekingen FROM TABELA");
    // NULL counts as on here, so the first press on an unset value writes 0.
    if (!v.isNull() && !v.toBool()) {
        c.execute("UPDATE TABELA SET ToonAlleBoekingen=1");
        return "&Aanzetten";
    }
    c.execute("UPDATE TABELA SET ToonAlleBoekingen=0");
    return "&Uitzetten";
}

void PeriodesOpenen()
{
    const std::string van
        = data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.BoekjaarVan, "begindatum van het boekjaar");
    const std::string tot
        = data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.BoekjaarTot, "einddatum van het boekjaar");
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    mutatieboeken::OpenPeriodes(c, van, tot);
    c.execute("UPDATE TABELA SET VroegsteDatum='01-01-1900'");
    AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
    tx.commit();
}

} // namespace tkr::MutatieBestandBeheer
