/*
 * Loads the book year's start and end dates from TABELA into the shared state and guards the use
 * of account 1999 in entries. The year check stops at the first step that fails, so the MVorig
 * mark is written only after the table was found and both dates were valid. The account check
 * reports its verdict through its return value, celWaardeGoed and the grid's KolomWisselen
 * together.
 */
#include "shell/checks/Boekjaar.h"

#include "records/AdminKenmerken.h"
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"

namespace tkr::module1ext {
namespace {

// A NULL field and a failed query both give an empty string, so the caller judges only the text.
std::string leesDatum(db::Connection& c, const char* sql)
{
    try {
        auto v = c.scalar(sql);
        return v.isNull() ? std::string() : v.toText();
    } catch (const std::exception&) {
        return {};
    }
}

bool heeftTabelA()
{
    try {
        return BestaatTabel(HuidigeDatabaseNaam, "TABELA");
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Returns a reference to one function-local object, so a handler assigned through it is the one
// ControleerBoekjaar calls; it is empty until then.
std::function<void(int16_t)>& ControleerRekeningenHandler()
{
    static std::function<void(int16_t)> h;
    return h;
}

void ControleerBoekjaar(int16_t Controleren)
{
    db::Connection& c = db::DatabaseConnectie();
    if (!c.isOpen())
        return;
    HuidigeDatabaseNaam = tekst::Left(HuidigeDatabaseNaam, 10);
    if (!heeftTabelA()) {
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        OpenDatabase();
        return;
    }
    Staat().BoekjaarVan = leesDatum(c, "Select Boekja_van from TABELA");
    Staat().BoekjaarTot = leesDatum(c, "Select Boekja_tot from TABELA");
    // The dates stay stored even when invalid; BoekjaarOngeldig (-1 invalid, 0 valid) tells the
    // difference.
    if (!IsDatum(Staat().BoekjaarVan) || !IsDatum(Staat().BoekjaarTot)) {
        Staat().BoekjaarOngeldig = -1;
        return;
    }
    Staat().BoekjaarOngeldig = 0;
    if (!heeftTabelA()) {
        Hoofdvenster().Mededeling(
            "Er komen ernstige fouten voor in de administratie. Neem meteen contact op met Morvane.", Rood,
            Wit, 0);
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        return;
    }
    if (!c.isOpen())
        return;
    if (Controleren == -1) {
        auto rij = c.query("Select MVorig from TABELA");
        if (rij.empty())
            return;
        // The handler is tested first because calling an empty std::function throws.
        if (rij[0].toBool() && ControleerRekeningenHandler())
            ControleerRekeningenHandler()(0);
    }
    AdminKenmerken::ZetMVorig(c, Controleren != 0);
}

int16_t ControleerRekening1999(
    const Rekening1999Invoer& in, int16_t& celWaardeGoed, RasterStaat& raster, RasterStaat* regel)
{
    // An index past the end reads as empty, so a row without old values counts as not yet holding
    // 1999.
    auto oud = [&](size_t i) { return i < in.oudeRijWaarden.size() ? in.oudeRijWaarden[i] : std::string(); };
    auto aantal = [] {
        return db::DatabaseConnectie().scalar("Select count(*) from TabelB where Reken=1999").toInt();
    };
    // The signs are opposite: a refusal returns -1 with celWaardeGoed 0, an acceptance returns 0
    // with celWaardeGoed -1.
    auto weiger = [&](const char* tekst) -> int16_t {
        celWaardeGoed = 0;
        raster.KolomWisselen = 0;
        Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
        return -1;
    };
    auto accepteer = [&]() -> int16_t {
        celWaardeGoed = -1;
        raster.KolomWisselen = -1;
        return 0;
    };
    // Changing 1300 to 1999 outside dagboekSoort "B" is refused once TabelB has a 1999 row;
    // leaving an old 1999 unchanged passes. The count stands last, so the query runs only when the
    // other tests hold.
    if (in.dagboekSoort != "B" && in.rekening == "1999" && oud(1) != "1999" && aantal() > 0)
        return weiger("U kunt de 1999-rkening alleen in de beginbalans gebruiken.");
    if (in.vanuit == Rekening1999Vanuit::Boekingsregel) {
        if (in.rekening == "1999" && oud(1) != "1999" && aantal() > 0)
            return weiger("U kunt maar 1 1999-rekening in uw administratie opnemen.");
        return accepteer();
    }
    if (in.vanuit == Rekening1999Vanuit::Rekeningkiezer) {
        if (in.boekingsRekening == "1999" && oud(0) == "1999" && aantal() > 0)
            return weiger("U kunt maar 1 1999-rekening in uw administratie opnemen.");
        if (regel) {
            regel->InvoerStap = 1;
            regel->HuidigeKolom = 1;
        }
        return accepteer();
    }
    // Any other origin leaves celWaardeGoed and the grid state untouched.
    return 0;
}

} // namespace tkr::module1ext
