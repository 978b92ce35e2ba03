/*
 * Builds the master-data grid from the OVERIGE rows and completes the set of ten on the way: what
 * is missing is inserted, so asking for the list can write to the database.
 */
#include "service/home/Bedrijfsgegevens.h"

#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/records/ServiceStamgegevens.h"

namespace tkr::service {

namespace {

struct BedrijfsRij {
    const char* label; // as the master-data grid shows it
    const char* aangemaakt; // Omschrijving of a row made here
    const char* getoond; // the label shown right after it was made
};

const BedrijfsRij kBedrijfsRijen[10] = {
    { "Bedrijfsnaam", "bedrijfsnaam", "bedrijfsnaami" },
    { "Straat en huisnummer", "straat en huisnummer", "straat en huisnummer" },
    { "Postcode en plaats", "postcode en plaats", "postcode en plaats" },
    { "Telefoon/Telefax", "telefoon/Telefax", "telefoon/telefax" },
    { "Emailadres 1", "email-adres 1", "email-adres 1" },
    { "Emailadres 2", "email-adres 2", "email-adres 2" },
    { "Website", "website", "website" },
    { "Extralocatie", "extralocatie", "extralocatie" },
    { "Extraadres", "extraadres", "extraadres" },
    { "Extratelefoon", "extratelefoon", "extratelefoon" },
};

} // namespace

std::vector<std::array<std::string, 3>> BedrijfsGegevensRegels()
{
    std::vector<std::array<std::string, 3>> regels;
    Overige overige;
    RecordRef rs = overige.Getoverige();
    db::Recordset& r = *rs;
    int teller = 1;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        std::array<std::string, 3> regel { r["ID"].toText(), {}, {} };
        // The first ten rows get their number and label by reading order. A later row keeps its
        // own ID, without a label, and has an empty value when Waarde is NULL.
        if (teller <= 10)
            regel = { std::to_string(teller), kBedrijfsRijen[teller - 1].label, "." };
        if (!r["Waarde"].isNull())
            regel[2] = r["Waarde"].toText();
        regels.push_back(regel);
        ++teller;
    }
    // teller is one past the rows read: after 7 rows it is 8, so rows 8, 9 and 10 are made with
    // that number as ID. After ten or more nothing is inserted.
    for (int n = teller; n <= 10; ++n) {
        db::DatabaseConnectie().execute(
            "INSERT INTO OVERIGE (ID, Omschrijving) VALUES (?, ?)", { n, kBedrijfsRijen[n - 1].aangemaakt });
        regels.push_back({ std::to_string(n), kBedrijfsRijen[n - 1].getoond, {} });
    }
    return regels;
}

} // namespace tkr::service
