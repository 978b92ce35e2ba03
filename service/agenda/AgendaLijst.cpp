/*
 * Reads the agenda table into rows of text, hands a chosen message or customer to the session, and
 * deletes, checks and stores messages. Reading fails softly, with a short or empty list, whereas
 * the delete and the store let an exception through to the caller. Both ways of choosing a
 * customer set the session first, read the customer next and tell of it last.
 */
#include "service/agenda/AgendaLijst.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "service/home/Weergave.h"
#include "service/records/Agenda.h"
#include "service/records/Sessie.h"

#include <exception>

namespace tkr::service {

namespace {

// A stored date turned year first; what is no date stays as it was read.
std::string JaarEerst(const db::Value& v)
{
    std::string datum = data::Tekst(v);
    if (datum.empty())
        return datum;
    // The call works on a copy, so the text as read is still there to fall back on when the
    // turning gives nothing.
    std::string kopie = datum;
    std::string omgekeerd = module1ext::OmkeerDatum(kopie, module1ext::DatumVolgorde::JaarEerst);
    return omgekeerd.empty() ? datum : omgekeerd;
}

} // namespace

std::vector<AgendaRegel> LeesAgendaRegels()
{
    std::vector<AgendaRegel> regels;
    Agenda agenda;
    RecordRef rs = agenda.GetAgenda("");
    if (!rs.IsOpen())
        return regels;
    try {
        // The order is that of the grid columns after the two dates: name k goes to cell k + 2, so
        // "Agendakleur" lands in cell 7 and "ID" in cell 8. Seven names and two dates fill the
        // nine cells exactly; another name needs a larger kAgendaKolommen.
        static const char* const kolommen[]
            = { "Medewerker", "Bedrijfsnr", "Bedrijfsnaam", "Plaats", "Bericht", "Agendakleur", "ID" };
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            // The row joins the list before its cells are read, so a failure halfway leaves it
            // there with its remaining cells empty.
            AgendaRegel& regel = regels.emplace_back();
            regel.cellen[0] = JaarEerst(r["DatumInvoer"]);
            regel.cellen[1] = JaarEerst(r["DatumLimiet"]);
            for (size_t k = 0; k < std::size(kolommen); ++k)
                regel.cellen[k + 2] = data::Tekst(r[kolommen[k]]);
            regel.rood = data::Trim(regel.cellen[7]) == "1";
        }
    } catch (const std::exception&) {
        // A row that cannot be read ends the list; what was read is shown.
    }
    return regels;
}

std::optional<int64_t> AgendaId(const std::string& cel)
{
    return data::LeesGeheel(cel);
}

void KiesAgendaBericht(const std::string& klantNummer, int64_t id)
{
    // The customer first: the marks are its own.
    HuidigeSessie().ZetKlantNummer(klantNummer);
    module1ext::ZetZoekMethode(2);
    HuidigeSessie().ZetAgendaID(id);
    module1ext::LeesKlant();
    HuidigeSessie().ZetMachine(0);
    // Told last, so that the customer has been read and the machine is 0 by then.
    HuidigeSessie().MeldKlant();
}

void ToonAgendaKlant(const std::string& klantNummer)
{
    HuidigeSessie().KiesKlant(klantNummer);
    module1ext::ZetZoekMethode(4);
    module1ext::LeesKlant();
    HuidigeSessie().ZetMachine(0);
    HuidigeSessie().MeldKlant();
}

void VerwijderAgendaBericht(int64_t id)
{
    Agenda agenda;
    agenda.DeleteAgenda(id);
}

bool IsLimietDatum(const std::string& tekst)
{
    const std::string t = data::Trim(tekst);
    // The length is tested first; it keeps every index used here and below inside the text.
    if (t.size() != 10 || t[2] != '-' || t[5] != '-')
        return false;
    // All positions but the two dashes must be digits, so the empty mask "__-__-____" fails here.
    // "31-02-2024" passes, and is left to the calendar check below.
    for (size_t i : { 0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u })
        if (t[i] < '0' || t[i] > '9')
            return false;
    return data::IsoDatum(t).has_value();
}

LimietEnter LimietDatumEnter(const std::string& tekst)
{
    // The month is judged before the rest is typed: "15-13-____" gives 13 and clears the box,
    // although it is no complete date yet.
    const auto maand = tekst.size() >= 5 ? data::LeesGeheel(tekst.substr(3, 2)) : std::nullopt;
    if (maand && *maand > 12)
        return LimietEnter::Wissen;
    return IsLimietDatum(tekst) ? LimietEnter::Aanvaard : LimietEnter::Niets;
}

void SlaAgendaBerichtOp(const NieuwAgendaBericht& b)
{
    // The values stand in the field order of NieuwAgendaBericht. The code is cut before it is
    // capitalised: "jansen" becomes "JA".
    const NieuwAgendaBericht opgeslagen { tekst::LCase(b.invoerDatum), tekst::LCase(b.limietDatum),
        tekst::UCase(tekst::Left(b.medewerker, 2)), b.klantNummer, data::Trim(b.klantNaam),
        data::Trim(b.klantPlaats), tekst::LCase(b.bericht) };
    Agenda().InSertAgenda(opgeslagen);
}

} // namespace tkr::service
