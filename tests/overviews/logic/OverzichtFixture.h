#pragma once
// An administration with the booking year 2024 and its journals, booking lines written
// straight into it, and the overview's logic on a surrounding that keeps its banners and
// the screens it was asked to show.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/relations/RelatieLijst.h"
#include "overviews/MutatieOverzicht.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace tkrtest {

class StilleOmgeving : public tkr::overzichten::OverzichtOmgeving {
public:
    void Groen(const std::string& tekst) override { banners.push_back(tekst); }
    void WisBanner() override { banners.push_back(""); }
    bool SchermBestaat(const std::string& naam) override { return naam != "ontbreekt"; }
    void ToonScherm(const std::string& naam, bool fris) override
    {
        getoond.push_back(naam + (fris ? " fris" : ""));
    }
    void ToonRelatieLijst(tkr::schermnaam::Deur<tkr::schermnaam::RekeningKeuze> lijst, int64_t reken) override
    {
        getoond.push_back(std::string(lijst.naam) + " " + std::to_string(reken));
    }
    void ToonSchermMetTerug(
        const std::string& naam, const std::string& opdracht, const std::string& t) override
    {
        getoond.push_back(naam);
        voor = opdracht;
        terug = t;
    }
    void ToonBoekingen(
        const tkr::Boekingsdagboek& dagboek, const std::string& t, std::optional<int64_t> r) override
    {
        getoond.push_back("frmBalans1New");
        dagboeken.push_back(dagboek);
        regels.push_back(r);
        voor = "menuknop1";
        terug = t;
    }
    void ToonFactuurRegels(
        const tkr::facturen::FactuurContext& f, const std::string& opdracht, const std::string& t) override
    {
        getoond.push_back("frmFactuurenArtikelenNew");
        factuur = f;
        if (!opdracht.empty()) {
            voor = opdracht;
            terug = t;
        }
    }
    void Verberg() override { verborgen = true; }
    void Sluit() override { gesloten = true; }
    std::vector<std::string> banners, getoond;
    // The commands the last screen shown for one was opened with and returns to.
    std::string voor, terug;
    std::vector<tkr::Boekingsdagboek> dagboeken;
    // The lines the booking screen was opened on, and the invoice the lines screen last.
    std::vector<std::optional<int64_t>> regels;
    std::optional<tkr::facturen::FactuurContext> factuur;
    bool verborgen = false, gesloten = false;
};

// The overview of an account of the administration as it was made, with its own journals.
class OverzichtBasis : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        tkr::DecimaalTeken = ".";
        overzicht.ZetOpdracht("menuknop31");
    }

    // The overview of account `reken` loaded as the screen loads it; false for no lines.
    bool laad(int64_t reken)
    {
        overzicht.ZetRekening(reken, "");
        return overzicht.Laad(alleenOpenPosten);
    }
    // F5 on the screen: a relation's open items only, or all its lines (as the screen opens).
    bool alleenOpenPosten = false;
    // The rows as "line:amount".
    std::vector<std::string> rijen()
    {
        std::vector<std::string> uit;
        for (size_t r = 0; r < overzicht.aantal(); ++r)
            uit.push_back(overzicht.Cel(r, 1) + ":" + overzicht.Cel(r, 5));
        return uit;
    }

    StilleOmgeving omgeving;
    tkr::overzichten::MutatieOverzicht overzicht { omgeving };
};

// The same with journals of its own: KAS (N, 1000), INKOOP (I, 1600), VERKOO (V, 1300),
// FAKTUU (F, 1300) and BAL (B).
class OverzichtFixture : public OverzichtBasis {
protected:
    void SetUp() override
    {
        OverzichtBasis::SetUp();
        c().execute("DELETE FROM TABELC");
        c().execute(
            "INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN, DB_DOC_NR) VALUES ('KAS','N',1000,'N'), "
            "('INKOOP','I',1600,''), ('VERKOO','V',1300,''), ('FAKTUU','F',1300,''), ('BAL','B',0,'')");
    }
};

} // namespace tkrtest
