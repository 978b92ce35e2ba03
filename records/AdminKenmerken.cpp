/*
 * Copies the settings row of TABELA into the shared record Staat().AdministratieKenmerken and
 * writes that record back, and reads or sets single columns of the row. No statement has a WHERE
 * clause, so the code counts on TABELA holding at most one row. Screens work on the shared record
 * between reading and writing, while the static functions use the connection they are handed and
 * leave the record alone. VERSIENUM, POSTBUS, BTW and Kostplaats are read here but are not part of
 * what ReplaceAdminKenmerken writes.
 */
#include "records/AdminKenmerken.h"

#include "common/routines/Datum.h"

#include "data/Gedeeld.h"

#include <cstdio>
#include <ctime>

namespace tkr {

namespace {

std::string zonderPunten(std::string s)
{
    std::string r;
    for (char c : s)
        if (c != '.')
            r += c;
    return r;
}

std::string ditJaar()
{
    return std::to_string(Vandaag().jaar);
}

} // namespace

RecordRef AdminKenmerken::GetAdministratieKenmerken()
{
    auto rs = db::DatabaseConnectie().query("SELECT * FROM TABELA");
    auto& a = Staat().AdministratieKenmerken;
    // Tested once, before a column is touched. Each field below is assigned even without a row, so
    // nothing of an administration read earlier stays in it.
    const bool geenRij = rs.eof();
    // Column text trimmed; `nullWaarde` for a NULL column, `geenRijWaarde` without a row.
    auto veld = [&](const char* kolom, const std::string& nullWaarde, const std::string& geenRijWaarde) {
        if (geenRij)
            return geenRijWaarde;
        const auto& v = rs[kolom];
        if (v.isNull())
            return nullWaarde;
        return data::Trim(v.toText());
    };
    const std::string vandaag = data::VandaagTekst();
    a.VERSIENUM = veld("VERSIENUM", "1990-01-01", "01-01-1990");
    a.BOEKJAAR = veld("BOEKJAAR", "", "");
    a.BoekjaarVan = veld("Boekja_van", "", "");
    a.BoekjaarTot = veld("Boekja_tot", "", "");
    a.BEDRIJF = veld("BEDRIJF", "", "");
    a.ADRES = veld("ADRES", "", "");
    a.POSTCODE = veld("POSTCODE", "", "");
    a.WOONPLAATS = veld("WOONPLAATS", "", "");
    a.POSTBUS = veld("POSTBUS", "", "");
    a.PB_ADRES = veld("PB_ADRES", "", "");
    a.PB_POSTCO = veld("PB_POSTCO", "", "");
    a.PB_PLAATS = veld("PB_PLAATS", "", "");
    a.TELEFOON = veld("TELEFOON", "", "");
    a.TELEFAX = veld("TELEFAX", "", "");
    a.BANKREK = veld("BANKREK", "", "");
    a.POSTBANK = veld("POSTBANK", "", "");
    // A missing row and a NULL both count as false; the row is tested first so that no column is
    // read without one.
    a.BTW = !geenRij && !rs["BTW"].isNull() && rs["BTW"].toBool();
    a.BTW_NUMMER = veld("BTW_NUMMER", "", "");
    a.NUM_KVK = veld("NUM_KVK", "", "");
    a.NummersopFactuur = veld("NummersopFactuur", "", "");
    a.DEB_G_REKR = veld("DEB_G_REKR", "", "");
    a.DEB_G_PERC = veld("DEB_G_PERC", "", "");
    a.VanDatum = veld("VanDatum", vandaag, "");
    a.TotDatum = veld("TotDatum", vandaag, "");
    a.Kostplaats = veld("Kostplaats", "J", "J");
    // The recordset is moved away here, so every column has to be read above this line.
    CurrentRecord = RecordRef::Open(std::move(rs));
    return CurrentRecord;
}

void AdminKenmerken::ReplaceAdminKenmerken()
{
    auto& a = Staat().AdministratieKenmerken;
    // The percentage is checked before anything is written.
    double percentage = 0;
    if (a.DEB_G_PERC.empty()) {
        a.DEB_G_PERC = "0.00";
    } else {
        // Underscores count as zeros, so "5_" is read as 50. The change is made on a copy: the
        // record and the error message keep the text as typed.
        std::string t = a.DEB_G_PERC;
        for (auto& c : t)
            if (c == '_')
                c = '0';
        auto p = data::LeesGetal(t);
        if (!p)
            throw db::DbError(0, "Geen geldig percentage: '" + a.DEB_G_PERC + "'");
        percentage = Money::fromDouble(*p).toDouble();
    }
    // The default year goes into the shared record itself, so the screens see it too, just as the
    // "0.00" above.
    if (a.BOEKJAAR.empty())
        a.BOEKJAAR = ditJaar();

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    const std::string jaar = data::Knip(a.BOEKJAAR, 4);
    // The row has to exist before the large UPDATE below, which would otherwise change nothing and
    // raise no error.
    if (c.query("SELECT Boekjaar FROM TABELA").eof())
        c.execute("INSERT INTO TABELA (Boekjaar) VALUES (?)", { jaar });
    else
        c.execute("UPDATE TABELA SET Boekjaar=?", { jaar });
    c.execute("UPDATE TABELA SET Boekja_van=?, Boekja_tot=?, Bedrijf=?, Adres=?, PostCode=?, Woonplaats=?, "
              "PB_Adres=?, PB_Postco=?, PB_Plaats=?, Telefoon=?, Telefax=?, BankRek=?, Postbank=?, "
              "BTW_Nummer=?, NUM_KVK=?, NummersopFactuur=?, Deb_G_Rekr=?, Deb_G_Perc=?, VanDatum=?, "
              "TotDatum=?",
        { a.BoekjaarVan, a.BoekjaarTot, data::Knip(a.BEDRIJF, 40), data::Knip(a.ADRES, 40),
            data::Knip(a.POSTCODE, 7), data::Knip(a.WOONPLAATS, 40), data::Knip(a.PB_ADRES, 40),
            data::Knip(a.PB_POSTCO, 7), data::Knip(a.PB_PLAATS, 40), data::Knip(a.TELEFOON, 15),
            data::Knip(a.TELEFAX, 15), zonderPunten(a.BANKREK), zonderPunten(a.POSTBANK),
            data::Knip(a.BTW_NUMMER, 15), data::Knip(a.NUM_KVK, 20), data::Knip(a.NummersopFactuur, 1),
            zonderPunten(a.DEB_G_REKR), percentage, a.VanDatum, a.TotDatum });
    tx.commit();
}

bool AdminKenmerken::HeeftRij(db::Connection& c)
{
    return c.scalar("SELECT COUNT(*) FROM TABELA").toInt() != 0;
}

// Calling this can write to the database. The value is read again after the update, so the caller
// gets it as the column holds it.
std::string AdminKenmerken::VersieNummer(db::Connection& c)
{
    if (c.scalar("SELECT VERSIENUM FROM TABELA").isNull())
        c.execute("UPDATE TABELA SET VERSIENUM=1");
    return c.scalar("SELECT VERSIENUM FROM TABELA").toText();
}

// No row gives nullopt, while a row without a version gives a Value that is NULL; callers can tell
// the two apart.
std::optional<db::Value> AdminKenmerken::OpgeslagenVersie(db::Connection& c)
{
    const auto rs = c.query("SELECT versienum FROM TABELA");
    if (rs.empty())
        return std::nullopt;
    return rs[0];
}

bool AdminKenmerken::PeriodeCijfersBijgewerkt(db::Connection& c)
{
    return c.scalar("SELECT UpdateDel FROM TABELA").toBool();
}

void AdminKenmerken::ZetPeriodeCijfersBijgewerkt(db::Connection& c)
{
    c.execute("UPDATE TABELA SET UpdateDel=1");
}

// Runs on the caller's connection so that it can join an open transaction, as BTW::ReplaceBTW does
// to store a rate and this mark together.
void AdminKenmerken::ZetPeriodeCijfersVerouderd(db::Connection& c)
{
    c.execute("UPDATE TABELA SET UpdateDel=0");
}

void AdminKenmerken::ZetMVorig(db::Connection& c, bool aan)
{
    c.execute("Update TABELA set MVorig=?", { db::Value(aan) });
}

} // namespace tkr
