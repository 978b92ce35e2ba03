/*
 * Turns the stream of invoice lines from storage into text rows in one pass, adding up a group
 * until its key changes and then writing its row. Lines of one group must arrive next to each
 * other; a group that came back later would get a second row. The grand total runs alongside and
 * closes the list under a separator row.
 */
#include "bookkeeping/vat/IcLeveringen.h"

#include "bookkeeping/vat/BtwGetallen.h"
#include "bookkeeping/vat/BtwOpslag.h"
#include "data/RecordFrame.h"

#include <optional>

namespace tkr::btw {

std::vector<std::vector<std::string>> IcRijen(IcIndeling indeling)
{
    const bool perFactuur = indeling == IcIndeling::PerFactuur;
    std::vector<std::vector<std::string>> rijen;
    // A group is a customer, or an invoice of a customer; the row shows the group's last line.
    std::optional<IcRegel> laatste;
    int64_t groep = 0;
    int64_t totaal = 0;
    auto schrijf = [&] {
        const IcRegel& l = *laatste;
        const std::string nr = std::to_string(rijen.size() + 1);
        const std::string btwNummer = data::Trim(l.btwNummer);
        if (perFactuur)
            rijen.push_back({ std::to_string(l.relatie), l.naam, std::to_string(l.factuur),
                data::DatumTekst(l.datum), l.landcode, btwNummer, BedragTekst(groep), nr });
        else
            rijen.push_back(
                { std::to_string(l.relatie), l.naam, l.landcode, btwNummer, BedragTekst(groep), nr });
    };
    IcLeveringen([&](const IcRegel& r) {
        const bool zelfde
            = laatste && r.relatie == laatste->relatie && (!perFactuur || r.factuur == laatste->factuur);
        // A changed key closes the previous group before the new line is added: 100 and 50 for
        // customer 7, then 30 for customer 8, give rows of 150 and 30.
        if (laatste && !zelfde) {
            schrijf();
            groep = 0;
        }
        groep += r.bedrag;
        totaal += r.bedrag;
        laatste = r;
    });
    if (!laatste)
        return rijen;
    // No key change follows the last line, so its group is written here.
    schrijf();
    const size_t kolommen = perFactuur ? 8 : 6;
    // The amount stands just before the row number: index 6 of 8, or 4 of 6.
    const size_t bedrag = kolommen - 2;
    std::vector<std::string> streep(kolommen), som(kolommen);
    streep[0] = streep[bedrag] = "---------";
    som[0] = "Totaal";
    som[bedrag] = BedragTekst(totaal);
    rijen.push_back(streep);
    rijen.push_back(som);
    return rijen;
}

} // namespace tkr::btw
