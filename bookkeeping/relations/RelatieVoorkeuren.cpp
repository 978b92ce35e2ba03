#include "bookkeeping/relations/RelatieVoorkeuren.h"

#include "records/BTW.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"

namespace tkr::relaties {

namespace {

constexpr const char* kVoorkeurRijen[RelatieVoorkeuren::kRijen] = {
    "Meest gebruikte BTW-Rekening",
    "Betaaltermijn in dagen",
    "Op overzicht Aanmaningen (J/N)",
    "Infotekst gebruiken (J/N)",
    "Afdruk Debiteurnr op factuur (J/N)",
    "Afleveradres toepassen (J/N)",
    "Factureren met BTW (J/N)",
    "Artikelprijzen incl. BTW (J/N)",
    "Standaardkorting in Perc(00.00)",
    "Kostplaats gebruiken (J/N)",
    "Gecombineerde boekingen (J/N)",
};

// The stored values of the rows, per column; nullptr where a row has no value of that kind.
std::array<std::array<std::string*, 3>, RelatieVoorkeuren::kRijen> opslag()
{
    auto& s = Staat().RelatieStandaarden;
    return { {
        { &s.DEBBTWrek, &s.CREBTWrek, &s.SUBBTWrek },
        { &s.DEB_DAGEN, &s.CRE_DAGEN, &s.SUB_DAGEN },
        { &s.DEB_AANMAA, &s.CRE_AANMAA, &s.SUB_AANMAA },
        { &s.DEB_MEMO, &s.CRE_MEMO, &s.SUB_MEMO },
        { &s.DEB_N_AFDR, nullptr, nullptr },
        { &s.DEB_PAK_PA, nullptr, nullptr },
        { &s.DEB_BTW, nullptr, nullptr },
        { &s.DEB_INCLUS, nullptr, nullptr },
        { &s.DEB_KORTIN, nullptr, nullptr },
        { &Staat().AdministratieKenmerken.Kostplaats, nullptr, nullptr },
        { &StandaardRekening, nullptr, nullptr },
    } };
}

std::string kolomNaam(int n)
{
    return "BTW_PERC" + std::to_string(n);
}

} // namespace

RelatieVoorkeuren::RelatieVoorkeuren(VoorkeurenOmgeving& omgeving)
    : omgeving_(omgeving)
{
}

const char* RelatieVoorkeuren::Omschrijving(int rij, bool eersteKeer)
{
    if (rij == 1 && eersteKeer)
        return "Meest gebruikte BTWRekening";
    return kVoorkeurRijen[idx(rij)];
}

bool RelatieVoorkeuren::Invoerbaar(int rij, int kolom)
{
    return rij >= 1 && rij <= kRijen && kolom >= 0 && kolom <= 2 && (rij <= 4 || kolom == 0);
}

int RelatieVoorkeuren::Lengte(int rij, int kolom)
{
    if (!Invoerbaar(rij, kolom))
        return 0;
    if (rij == 1 || rij == 9)
        return 5;
    return rij == 2 ? 2 : 1;
}

void RelatieVoorkeuren::Laad()
{
    rijGewijzigd_ = false;
    DebCreSubAdm d;
    d.GetDebCreSubAdm();
    Registry::Instance().RegGet("StandaardRekening");
    if (StandaardRekening.empty())
        StandaardRekening = "J";
    const auto o = opslag();
    for (int rij = 1; rij <= kRijen; ++rij)
        for (int k = 0; k < 3; ++k) {
            std::string* w = o[idx(rij)][static_cast<size_t>(k)];
            std::string t = w ? *w : std::string();
            if ((rij == 4 && k == 0) || (rij >= 7 && rij <= 9))
                t = data::Hoofdletters(t);
            waarden_[idx(rij)][static_cast<size_t>(k)] = t;
        }
    // The rate column in force on 1 January of the booking year.
    BTW btw;
    btw.GetBTW(0, {}, BtwLezingVoor(menuknop::VoorkeurenRelaties));
    kolomNr_ = btw.cpKolomNr;
}

bool RelatieVoorkeuren::Teken(int rij, int kolom, char teken)
{
    if (!Invoerbaar(rij, kolom))
        return false;
    std::string& w = waarden_[idx(rij)][static_cast<size_t>(kolom)];
    const bool cijfer = teken >= '0' && teken <= '9';
    if (!IsJN(rij)) {
        if (!cijfer && !(rij == 9 && (teken == '.' || teken == ',')))
            return false;
        if (static_cast<int>(w.size()) >= Lengte(rij, kolom))
            return false;
        w += teken;
        return true;
    }
    const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(teken)));
    if (h != 'J' && h != 'N')
        return false;
    // A J/N cell changes with every J or N typed in it.
    const std::string oud = data::Hoofdletters(w);
    w = oud == "J" ? "N" : oud == "N" ? "J" : std::string(1, h);
    return true;
}

void RelatieVoorkeuren::Wis(int rij, int kolom)
{
    if (Invoerbaar(rij, kolom) && !IsJN(rij)) {
        std::string& w = waarden_[idx(rij)][static_cast<size_t>(kolom)];
        if (!w.empty())
            w.pop_back();
    }
}

std::vector<std::string> RelatieVoorkeuren::Keuzelijst(int rij, int kolom) const
{
    if (!Invoerbaar(rij, kolom) || rij == 2 || rij == 9)
        return {};
    if (rij != 1)
        return { "J", "N" };
    std::vector<std::string> lijst { "0" };
    if (kolomNr_ < 1 || kolomNr_ > 12)
        return lijst;
    try {
        auto rs
            = db::DatabaseConnectie().query("SELECT REKEN FROM TABELR, TABELG, TABELW WHERE SOORT='P' AND "
                                            "REKEN_SOOR=SOORT AND GROEP_NUM=GROEP AND GROEP_NUM=91 AND "
                                            "BTW_REK=REKEN AND "
                + db::Connection::quoteIdentifier(kolomNaam(kolomNr_)) + ">0 ORDER BY REKEN");
        for (; !rs.eof(); rs.moveNext())
            if (rs[0].toInt() > 0)
                lijst.push_back(data::Tekst(rs[0]));
    } catch (const std::exception&) {
        omgeving_.Mededeling("De BTW-rekeningen konden niet worden gelezen.", true);
    }
    return lijst;
}

bool RelatieVoorkeuren::Enter(int rij, int kolom)
{
    if (rij == 1) {
        const auto rekening = data::LeesGeheel(waarden_[0][static_cast<size_t>(kolom)]);
        if (rekening && *rekening != 0 && kolomNr_ >= 1 && kolomNr_ <= 12) {
            if (!BTW::HeeftTarief(*rekening, kolomNr_)) {
                omgeving_.Mededeling(
                    "Deze BTW-Rekening komt niet voor in de BTW-tabel of heeft als percentage 0.");
                return false;
            }
        }
    }
    rijOpgeslagen_ = false;
    neemRij(rij, kolom);
    if (rijGewijzigd_ && schrijf()) {
        rijGewijzigd_ = false;
        rijOpgeslagen_ = true;
    }
    return true;
}

void RelatieVoorkeuren::neemRij(int rij, int kolom)
{
    const auto o = opslag();
    auto zet = [&](int k, std::string w) { *o[idx(rij)][static_cast<size_t>(k)] = std::move(w); };
    const auto& w = waarden_[idx(rij)];
    if (rij == 1 && kolom == 2) {
        for (int k = 0; k < 3; ++k)
            zet(k, w[static_cast<size_t>(k)]);
    } else if (rij >= 2 && rij <= 4 && kolom == 2) {
        for (int k = 0; k < 3; ++k)
            zet(k, data::Hoofdletters(w[static_cast<size_t>(k)]));
        rijGewijzigd_ = true;
    } else if ((rij == 5 || rij == 6) && kolom == 0) {
        zet(0, data::Knip(data::Hoofdletters(w[0]), 20));
        rijGewijzigd_ = true;
    } else if (rij >= 7 && rij <= 9 && kolom == 0) {
        zet(0, data::Trim(data::Hoofdletters(w[0])));
        rijGewijzigd_ = true;
    } else if (rij == 10 && kolom == 0) {
        zet(0, w[0]);
        rijGewijzigd_ = true;
    }
}

bool RelatieVoorkeuren::schrijf()
{
    try {
        DebCreSubAdm d;
        d.ReplaceDebCreSubAdm();
        return true;
    } catch (const std::exception&) {
        omgeving_.Mededeling("De voorkeuren konden niet worden opgeslagen.", true);
        return false;
    }
}

bool RelatieVoorkeuren::Opslaan()
{
    for (int rij = 1; rij <= 10; ++rij)
        neemRij(rij, rij <= 4 ? 2 : 0);
    if (!schrijf())
        return false;
    StandaardRekening = waarden_[10][0];
    Registry::Instance().RegSave("StandaardRekening", StandaardRekening);
    if (StandaardRekening.empty())
        StandaardRekening = "J";
    rijGewijzigd_ = false;
    return true;
}

} // namespace tkr::relaties
