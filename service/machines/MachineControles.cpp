/*
 * Walks customer or machine rows for one check at a time and tells the caller about them through
 * callbacks. VoerControleUit picks the check and gives it a Scan, which passes the calls on and
 * keeps the count. A check first reports its number of rows, then for each row reports a mismatch
 * before it calls stap, whose false ends the walk. A stopped scan therefore still returns the
 * findings made up to and including that row.
 */
#include "service/machines/MachineControles.h"

#include "common/routines/Tekst.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/records/Machine.h"

#include <unordered_set>

namespace tkr::service {

namespace {

// Each callback may be left empty; findings are counted even when nobody listens for them. The
// reference means a Scan must not outlive the ControleVoortgang it was made from.
struct Scan {
    const ControleVoortgang& v;
    int vondsten = 0;
    void begin(int aantal) const
    {
        if (v.begin)
            v.begin(aantal);
    }
    bool stap(int gedaan) const { return !v.stap || v.stap(gedaan); }
    void vondst(const ControleVondst& r)
    {
        ++vondsten;
        if (v.vondst)
            v.vondst(r);
    }
};

void planweken(Scan& s)
{
    db::Connection& c = db::DatabaseConnectie();
    db::Recordset klanten = c.query("SELECT Field1, Field27 FROM Klanten ORDER BY Field1");
    s.begin(static_cast<int>(klanten.recordCount()));
    for (int n = 1; !klanten.eof(); klanten.moveNext(), ++n) {
        const db::Value nummer = klanten["Field1"];
        const db::Value klantWeken = klanten["Field27"];
        if (!klantWeken.isNull()) {
            db::Recordset machine
                = c.query("SELECT Field19 FROM Machine WHERE Field2 = ? LIMIT 1", { nummer });
            // A customer with plan weeks but without any machine row is no finding.
            if (!machine.eof()) {
                // A machine without plan weeks differs from a customer with them.
                const std::string machineWeken = machine["Field19"].toText();
                if (VergelijkbarePlanweek(klantWeken.toText()) != VergelijkbarePlanweek(machineWeken))
                    s.vondst({ nummer.toText(), klantWeken.toText(), machineWeken, {} });
            }
        }
        if (!s.stap(n))
            return;
    }
}

void nummers1(Scan& s)
{
    db::Recordset rs = Machine::MachinesVanKlanten();
    s.begin(static_cast<int>(rs.recordCount()));
    std::string vorige;
    int64_t verwacht = 0;
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        const std::string klant = rs["Klant"].toText();
        // The expected number counts rows and does not follow the number found: 1, 2, 4, 5 reports
        // both 4 (expected 3) and 5 (expected 4). This needs the rows of a customer to come
        // together.
        verwacht = n == 1 || klant != vorige ? 1 : verwacht + 1;
        vorige = klant;
        const int64_t nummer = rs["Nummer"].toInt();
        if (nummer != verwacht)
            s.vondst({ klant, rs["Soort"].toText(), std::to_string(nummer), {} });
        if (!s.stap(n))
            return;
    }
}

void naam(Scan& s)
{
    db::Connection& c = db::DatabaseConnectie();
    db::Recordset machines = c.query("SELECT Field1, Field2, Field3 FROM Machine");
    s.begin(static_cast<int>(machines.recordCount()));
    // Exact: an article number that differs in case or blanks is no match.
    std::unordered_set<std::string> artikelen;
    // Read into a set once, so that each machine costs a lookup and not a query.
    for (db::Recordset a = c.query("SELECT ArticleNummer FROM Articles"); !a.eof(); a.moveNext())
        if (!a["ArticleNummer"].isNull())
            artikelen.insert(a["ArticleNummer"].toText());
    for (int n = 1; !machines.eof(); machines.moveNext(), ++n) {
        const db::Value soort = machines["Field1"];
        if (soort.isNull() || !artikelen.contains(soort.toText()))
            s.vondst({ machines["Field2"].toText(), soort.toText(), machines["Field3"].toText(), {} });
        if (!s.stap(n))
            return;
    }
}

void nummers2(Scan& s)
{
    db::Recordset rs = db::DatabaseConnectie().query(
        "SELECT Field1, Field2, Field3, Field4 FROM Machine ORDER BY Field2, Field3");
    s.begin(static_cast<int>(rs.recordCount()));
    std::string vorigeKlant, vorigNummer;
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        const std::string klant = rs["Field2"].toText();
        const std::string nummer = rs["Field3"].toText();
        // The sort puts equal pairs next to each other, so comparing with one row back is enough;
        // three equal rows give two findings. The test on n keeps a first row with empty fields
        // from matching the empty start values.
        if (n > 1 && klant == vorigeKlant && nummer == vorigNummer)
            s.vondst({ klant, rs["Field1"].toText(), nummer, rs["Field4"].toText() });
        vorigeKlant = klant;
        vorigNummer = nummer;
        if (!s.stap(n))
            return;
    }
}

} // namespace

std::string VergelijkbarePlanweek(const std::string& weken)
{
    // The empty week must go before the dashes: once its dash was removed, "__-__" would no longer
    // be found and its underscores would stay in the result.
    return tekst::Trim(tekst::Replace(tekst::Replace(weken, "__-__", ""), "-", ""));
}

int VoerControleUit(MachineControle soort, const ControleVoortgang& voortgang)
{
    Scan s { voortgang };
    switch (soort) {
    case MachineControle::Planweek:
        planweken(s);
        break;
    case MachineControle::Nummers1:
        nummers1(s);
        break;
    case MachineControle::Naam:
        naam(s);
        break;
    case MachineControle::Nummers2:
        nummers2(s);
        break;
    }
    return s.vondsten;
}

} // namespace tkr::service
