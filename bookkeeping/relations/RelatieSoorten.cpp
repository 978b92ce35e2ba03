#include "bookkeeping/relations/RelatieSoorten.h"

#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "schermnamen/HelpOnderwerpen.h"
#include "schermnamen/Kaarten.h"
#include "schermnamen/Relaties.h"

namespace tkr::relaties {

namespace {

const std::array<SoortGegevens, 3> kSoorten = { {
    { RelatieSoort::Debiteur, "D", "TABELD", schermnaam::Debiteuren, schermnaam::Debiteur,
        menuknop::ReeksDebiteuren, 0, "Debiteuren", "Debiteuren Vaste Gegevens", "Debiteuren Grootboekkaart",
        "Debiteuren Relatie Posten",
        "Er is geen grootboekrekening gedefinieerd als debiteur in het rekeningschema.",
        { "U heeft geen grootboekrekening aangemerkt als debiteuren- rekening.",
            "Plaats een 'D' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het "
            "scherm'grootboekrekeningen' om dit alsnog te doen.",
            "Wanneer u meerdere grootboekrekeningen aangemerkt hebt als debiteuren- rekening, dan vraagt het "
            "programma naar de te gebruiken rekening." },
        "Deze debiteur kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.",
        "Er is geen Grootboekkaart voor deze klant aanwezig.",
        "Er zijn geen Relatie Posten voor deze klant aanwezig.",
        { helponderwerp::Pagina(schermnaam::Debiteuren),
            helponderwerp::Pagina(schermnaam::Debiteuren, "Grootboekkaart"),
            helponderwerp::Pagina(schermnaam::Debiteuren, "RelatiePosten") },
        "Bekijken/Aanpassen Debiteurgegevens", "voer hier uw tekst in",
        "U heeft nog geen debiteurnummer ingevoerd.",
        "Het debiteurnummer kan niet 0 zijn; het moet 1 of hoger zijn.", "Het debiteurnummer ",
        "Er is een nieuwe debiteur ingevoerd in de administratie.",
        "De debiteur is gewijzigd opgeslagen in de administratie.",
        "De debiteur is verwijderd uit de administratie." },
    { RelatieSoort::Crediteur, "C", "TABELI", schermnaam::Crediteuren, schermnaam::Crediteur,
        menuknop::ReeksCrediteuren, 1, "Crediteuren", "Crediteuren Vaste gegevens",
        "Crediteuren Grootboekkaart", "Crediteuren Relatie Posten",
        "Er is geen grootboekrekening gedefinieerd als crediteur in het rekeningschema.",
        { "U heeft geen grootboekrekening aangemerkt als crediteuren- rekening.",
            "Plaats een 'C' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het "
            "scherm "
            "'grootboekrekeningen' om dit alsnog te doen.",
            "Wanneer u meerdere grootboekrekeningen aangemerkt hebt als crediteuren- rekening, dan vraagt "
            "het "
            "programma naar de te gebruiken rekening." },
        "Deze crediteur kan niet verwijderd worden, omdat er nog boekingen van deze crediteur bestaan.",
        "Er is geen Grootboekkaart voor deze crediteur aanwezig.",
        "Er zijn geen Relatie Posten voor deze crediteur aanwezig.",
        { helponderwerp::Pagina(schermnaam::Crediteuren),
            helponderwerp::Pagina(schermnaam::Crediteuren, "Grootboekkaart"),
            helponderwerp::Pagina(schermnaam::Crediteuren, "RelatiePosten") },
        "Bekijken/Aanpassen Crediteurgegevens", "Voer hier uw tekst in.",
        "U heeft nog geen crediteurnummer ingevoerd.",
        "Het crediteurnummer kan niet 0 zijn; het moet 1 of hoger zijn.", "Het crediteurnummer ",
        "Er is een nieuwe crediteur ingevoerd in de administratie.",
        "De crediteur is gewijzigd opgeslagen in de administratie.",
        "De crediteur is verwijderd uit de administratie." },
    { RelatieSoort::SubAdministratie, "S", "TABELS", schermnaam::SubAdministraties,
        schermnaam::SubAdministratie, menuknop::ReeksSubAdministraties, 1, "Subadministraties",
        "Subadministraties Vaste gegevens", "Subadministraties Grootboekkaart",
        "Subadministraties Relatie Posten",
        "Er is geen grootboekrekening gedefinieerd als Subadministratie in het rekeningschema.",
        { "U heeft geen grootboekrekening aangemerkt als Subadministratie- rekening.",
            "Plaats een 'S' in de kolom Rel van de grootboekrekening in het scherm 'grootboekrekeningen' om "
            "dit "
            "alsnog te doen.",
            "Wanneer u meerdere grootboekrekeningen aangemerkt hebt als Subadministratie- rekening, dan "
            "vraagt het "
            "programma naar de te gebruiken rekening." },
        "Deze relatie kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.",
        "Er is geen Grootboekkaart voor deze Subadministratie aanwezig.",
        "Er zijn geen Relatie Posten voor deze Subadministratie aanwezig.",
        { helponderwerp::Pagina(schermnaam::SubAdministraties),
            helponderwerp::Pagina(schermnaam::SubAdministraties, "Grootboekkaart"),
            helponderwerp::Pagina(schermnaam::SubAdministraties, "RelatiePosten") },
        "Gegevens van de Subadministratie", "Voer hier uw tekst in.",
        "U heeft nog geen subadministratie-nummer ingevoerd.",
        "Het subadministratienummer kan niet 0 zijn; het moet 1 of hoger zijn.",
        "Het subadministratie-nummer ", "Er is een nieuwe subadministratie ingevoerd in de administratie.",
        "De subadministratie is gewijzigd opgeslagen in de administratie.",
        "De subadministratie is verwijderd uit de administratie." },
} };

} // namespace

const SoortGegevens& Gegevens(RelatieSoort soort)
{
    return kSoorten[static_cast<size_t>(soort)];
}

const SoortGegevens* GegevensVanScherm(const std::string& naam)
{
    for (const auto& g : kSoorten)
        if (naam == g.lijst || naam == g.kaart)
            return &g;
    return nullptr;
}

std::optional<ControleRekening> ZoekControleRekening(RelatieSoort soort)
{
    auto rs = db::DatabaseConnectie().query(
        "SELECT REKEN, NaamRekeni FROM TABELR WHERE SUBADMIN=? ORDER BY REKEN LIMIT 1",
        { Gegevens(soort).letter });
    if (rs.eof())
        return std::nullopt;
    return ControleRekening { data::Tekst(rs[0]), data::Tekst(rs[1]) };
}

std::optional<std::string> DagboekTegenRekening(RelatieSoort soort)
{
    auto rs = db::DatabaseConnectie().query("SELECT TegenReken FROM TABELC WHERE upper(DB_Soort)=? LIMIT 1",
        { soort == RelatieSoort::Debiteur ? "V" : "I" });
    if (rs.eof())
        return std::nullopt;
    return data::Tekst(rs[0]);
}

std::optional<RelatieRecord> LeesRelatie(RelatieSoort soort, int64_t nummer)
{
    if (nummer <= 0)
        return std::nullopt;
    RelatieRecord r;
    if (!data::HaalRelatie(soort, nummer, &r).HeeftRij())
        return std::nullopt;
    return r;
}

} // namespace tkr::relaties
