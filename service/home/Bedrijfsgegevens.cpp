#include "service/home/Bedrijfsgegevens.h"

#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/records/ServiceGedeeld.h"
#include "service/records/ServiceStamgegevens.h"

namespace tkr::service {

namespace {

struct BedrijfsRij {
    const char* label; // as the master-data grid shows it
    const char* aangemaakt; // Omschrijving of a row made here
    const char* getoond; // the label shown right after it was made
    std::string* waarde;
};

const BedrijfsRij kBedrijfsRijen[10] = {
    { "Bedrijfsnaam", "bedrijfsnaam", "bedrijfsnaami", &EigenBedrijfsNaam },
    { "Straat en huisnummer", "straat en huisnummer", "straat en huisnummer", &EigenBedrijfsAdres },
    { "Postcode en plaats", "postcode en plaats", "postcode en plaats", &EigenBedrijfsPostcode },
    { "Telefoon/Telefax", "telefoon/Telefax", "telefoon/telefax", &EigenBedrijfsTelefoon },
    { "Emailadres 1", "email-adres 1", "email-adres 1", &EigenBedrijfsEmail1 },
    { "Emailadres 2", "email-adres 2", "email-adres 2", &EigenBedrijfsEmail2 },
    { "Website", "website", "website", &EigenBedrijfsWebsite },
    { "Extralocatie", "extralocatie", "extralocatie", &EigenBedrijfsExtraLocatie },
    { "Extraadres", "extraadres", "extraadres", &EigenBedrijfsExtraAdres },
    { "Extratelefoon", "extratelefoon", "extratelefoon", &EigenBedrijfsExtraTelefoon },
};

} // namespace

void LeesBedrijfsGegevens()
{
    Overige overige;
    RecordRef rs = overige.Getoverige();
    db::Recordset& r = *rs;
    int plaats = 0;
    for (r.moveFirst(); !r.eof() && plaats < 10; r.moveNext()) {
        ++plaats;
        const db::Value& v = r["Waarde"];
        if (plaats == 3) {
            const std::string w = v.toText();
            EigenBedrijfsPostcode = data::Knip(w, 7);
            EigenBedrijfsPlaats
                = w.size() > 7 ? data::Knip(std::string_view(w).substr(7), 23) : std::string();
        } else if (plaats <= 2) {
            *kBedrijfsRijen[plaats - 1].waarde = v.toText();
        } else if (!v.isNull()) {
            *kBedrijfsRijen[plaats - 1].waarde = v.toText();
        }
    }
}

std::vector<std::array<std::string, 3>> BedrijfsGegevensRegels()
{
    std::vector<std::array<std::string, 3>> regels;
    Overige overige;
    RecordRef rs = overige.Getoverige();
    db::Recordset& r = *rs;
    int teller = 1;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        std::array<std::string, 3> regel { r["ID"].toText(), {}, {} };
        if (teller <= 10)
            regel = { std::to_string(teller), kBedrijfsRijen[teller - 1].label, "." };
        if (!r["Waarde"].isNull())
            regel[2] = r["Waarde"].toText();
        regels.push_back(regel);
        ++teller;
    }
    for (int n = teller; n <= 10; ++n) {
        db::DatabaseConnectie().execute(
            "INSERT INTO OVERIGE (ID, Omschrijving) VALUES (?, ?)", { n, kBedrijfsRijen[n - 1].aangemaakt });
        regels.push_back({ std::to_string(n), kBedrijfsRijen[n - 1].getoond, {} });
    }
    return regels;
}

} // namespace tkr::service
