/*
 * Reads a label table, and makes it first when the database lacks it. The four getters differ only
 * in the constant they hand to lees, which does the work for all of them on the connection from
 * DatabaseConnectie. The rows it opens are both kept in the getter's CurrentRecord and returned.
 */
#include "service/layout/LabelTabellen.h"

#include "service/layout/ServiceLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tkr::service {

namespace {

struct LabelTabel {
    const char* naam;
    const char* idType; // "number" or "integer"
    const char* omschrijving; // the label column's width
    const char* invoer; // the value column's width
    std::vector<std::string> labels; // ID 1, 2, ... in order; the blanks belong to the label
};

// "Controle 1   " .. "Controle 20  ": 13 characters each.
std::vector<std::string> controles()
{
    std::vector<std::string> l;
    for (int i = 1; i <= 20; ++i) {
        std::string s = "Controle " + std::to_string(i);
        // Pads to 13 characters: "Controle 1" has 10 and gets 3 blanks, "Controle 20" has 11 and
        // gets 2. The subtraction is unsigned, so the text before it must not grow past 13.
        l.push_back(s + std::string(13 - s.size(), ' '));
    }
    return l;
}

const LabelTabel kNAW { "NAWData", "number", "char(20)", "char(42)",
    { "Bedrijfsnaam    ", "Adres           ", "Postcode        ", "Plaats          ", "Vaste telefoon   ",
        "Mobiele telefoon", "Website         " } };
const LabelTabel kControle { "ControleData", "integer", "char(23)", "char(32)", controles() };
const LabelTabel kMachine { "MachineData", "number", "char(20)", "char(32)",
    { "Kenmerk 1       ", "Kenmerk 2       ", "Kenmerk 3       ", "Kenmerk 4       ", "Kenmerk 5       ",
        "Kenmerk 6      " } };
const LabelTabel kLevering { "LeveringsData", "number", "char(20)", "char(32)",
    { "Levering 1      ", "Levering 2      ", "Levering 3      " } };

// Makes the table with its labels when the database lacks it, then reads every row.
RecordRef lees(RecordRef& huidig, const LabelTabel& t)
{
    db::Connection& c = db::DatabaseConnectie();
    const std::string naam = t.naam;
    if (!c.tableExists(naam)) {
        const ServiceTabel tabel { t.naam,
            { { "ID", t.idType }, { "omschrijving", t.omschrijving }, { "invoer", t.invoer } } };
        // Table and labels are committed together. A table left with part of its labels would pass
        // the tableExists test at the next call and never be filled up.
        db::Transaction tx(c);
        c.execute(ServiceCreateStatement(tabel));
        // The ID is no counter in these tables, so the number is given here; raised before use, it
        // is 1 for the first label.
        int64_t id = 0;
        for (const std::string& label : t.labels)
            c.execute("INSERT INTO " + db::Connection::quoteIdentifier(naam)
                    + " (ID, omschrijving, invoer) VALUES (?, ?, '')",
                { ++id, label });
        tx.commit();
    }
    // Queries anew on each call and replaces what CurrentRecord held.
    huidig
        = RecordRef::Open(c.query("SELECT * FROM " + db::Connection::quoteIdentifier(naam) + " ORDER BY ID"));
    return huidig;
}

} // namespace

RecordRef NAWData::GetNAWData()
{
    return lees(CurrentRecord, kNAW);
}

RecordRef ControleData::GetControleData()
{
    return lees(CurrentRecord, kControle);
}

RecordRef MachineData::GetMachineData()
{
    return lees(CurrentRecord, kMachine);
}

RecordRef LeveringsData::GetLeveringsData()
{
    return lees(CurrentRecord, kLevering);
}

} // namespace tkr::service
