#include "shell/checks/Boekjaar.h"

#include "platform/db/Database.h"
#include "shell/state/Hoofdvenster.h"
#include "shell/state/ShellStatus.h"

#include <charconv>

namespace tkr {
namespace checks {

namespace {
bool getal(std::string_view t, int minLen, int maxLen, int& uit)
{
    if (static_cast<int>(t.size()) < minLen || static_cast<int>(t.size()) > maxLen)
        return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), uit);
    return ec == std::errc() && p == t.data() + t.size();
}

// Cuts to the first `n` characters of UTF-8 text.
std::string eersteTekens(const std::string& s, size_t n)
{
    size_t i = 0, tekens = 0;
    while (i < s.size() && tekens < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++tekens;
    }
    return s.substr(0, std::min(i, s.size()));
}

std::string leesDatum(db::Connection& c, const char* sql)
{
    try {
        auto v = c.scalar(sql);
        return v.isNull() ? std::string() : v.toText();
    } catch (const std::exception&) {
        return {};
    }
}

void mededeling(const std::string& tekst, int achter, int voor)
{
    shell::Mededeling(tekst, achter, voor);
}

void naarDemo()
{
    shell::BewaarInstelling("DatabaseNaam", "DEMO");
}
} // namespace

bool IsGeldigeDatum(std::string_view tekst)
{
    size_t a = tekst.find_first_of("-/");
    if (a == std::string_view::npos)
        return false;
    size_t b = tekst.find(tekst[a], a + 1);
    if (b == std::string_view::npos)
        return false;
    int d = 0, m = 0, j = 0;
    if (!getal(tekst.substr(0, a), 1, 2, d) || !getal(tekst.substr(a + 1, b - a - 1), 1, 2, m)
        || !getal(tekst.substr(b + 1), 4, 4, j))
        return false;
    if (m < 1 || m > 12 || d < 1 || j < 100)
        return false;
    static const int dagen[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool schrikkel = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
    return d <= dagen[m - 1] + (m == 2 && schrikkel ? 1 : 0);
}

BoekjaarDiensten& Diensten()
{
    static BoekjaarDiensten d;
    return d;
}

void ControleerBoekjaar(int16_t Controleren)
{
    db::Connection& c = db::DatabaseConnectie();
    if (!c.isOpen())
        return;
    if (Diensten().databaseNaam)
        *Diensten().databaseNaam = eersteTekens(*Diensten().databaseNaam, 10);
    if (!c.tableExists("TABELA")) {
        naarDemo();
        if (shell::HuidigHoofdvenster().openDatabase)
            shell::HuidigHoofdvenster().openDatabase();
        return;
    }
    BoekjaarVan = leesDatum(c, "Select Boekja_van from TABELA");
    BoekjaarTot = leesDatum(c, "Select Boekja_tot from TABELA");
    if (!IsGeldigeDatum(BoekjaarVan) || !IsGeldigeDatum(BoekjaarTot)) {
        BoekjaarOngeldig = -1;
        return;
    }
    BoekjaarOngeldig = 0;
    if (!c.tableExists("TABELA")) {
        mededeling("Er komen ernstige fouten voor in de administratie. Neem meteen contact op met Morvane.",
            255, 16777215);
        naarDemo();
        return;
    }
    if (Controleren == -1) {
        auto rij = c.query("Select MVorig from TABELA");
        if (rij.empty())
            return;
        if (rij[0].toBool() && Diensten().controleerRekeningen)
            Diensten().controleerRekeningen(0);
    }
    c.execute("Update TABELA set MVorig=?", { db::Value(Controleren != 0) });
}

int16_t ControleerRekening1999(const Rekening1999Invoer& in, int16_t& celWaardeGoed)
{
    auto oud = [&](size_t i) { return i < in.oudeRijWaarden.size() ? in.oudeRijWaarden[i] : std::string(); };
    auto aantal = [] {
        return db::DatabaseConnectie().scalar("Select count(*) from TabelB where Reken=1999").toInt();
    };
    auto weiger = [&](const char* tekst) -> int16_t {
        celWaardeGoed = 0;
        KolomWisselen = 0;
        mededeling(tekst, 65280, 0);
        return -1;
    };
    auto accepteer = [&]() -> int16_t {
        celWaardeGoed = -1;
        KolomWisselen = -1;
        return 0;
    };
    if (in.dagboekSoort != "B" && in.rekening == "1999" && oud(1) != "1999" && aantal() > 0)
        return weiger("U kunt de 1999-rkening alleen in de beginbalans gebruiken.");
    if (in.scherm == "frmBalans1New") {
        if (in.rekening == "1999" && oud(1) != "1999" && aantal() > 0)
            return weiger("U kunt maar 1 1999-rekening in uw administratie opnemen.");
        return accepteer();
    }
    if (in.scherm == "frmGrootboekenNew") {
        if (in.boekingsRekening == "1999" && oud(0) == "1999" && aantal() > 0)
            return weiger("U kunt maar 1 1999-rekening in uw administratie opnemen.");
        InvoerStap = 1;
        KolomIndex = 1;
        return accepteer();
    }
    return 0;
}

} // namespace checks
} // namespace tkr
