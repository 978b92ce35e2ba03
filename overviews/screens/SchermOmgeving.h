#pragma once
// The overviews in the running program: the main window's banner and the menu table's
// screens. A close asked for inside a key of the grid waits until the key is done, and so
// does a screen shown after it.
#include "overviews/MutatieOverzicht.h"

#include <functional>

class QWidget;

namespace tkr::overzichten {

class SchermOmgeving : public OverzichtOmgeving {
public:
    // `opdracht`: the overview's own command, which the screens it opens work for.
    SchermOmgeving(QWidget& scherm, std::string opdracht);
    void Groen(const std::string& tekst) override;
    void WisBanner() override;
    bool SchermBestaat(const std::string& naam) override;
    void ToonScherm(const std::string& naam, bool fris) override;
    void ToonRelatieLijst(schermnaam::Deur<schermnaam::RekeningKeuze> lijst, int64_t reken) override;
    void ToonSchermMetTerug(
        const std::string& naam, const std::string& opdracht, const std::string& terug) override;
    void ToonBoekingen(
        const Boekingsdagboek& dagboek, const std::string& terug, std::optional<int64_t> regel) override;
    void ToonFactuurRegels(const facturen::FactuurContext& factuur, const std::string& opdracht,
        const std::string& terug) override;
    void Verberg() override;
    void Sluit() override;

private:
    // Shows a screen now, or after the key in hand while the overview closes.
    void toon(const std::function<void()>& toonScherm);
    QWidget& s_;
    std::string opdracht_;
    bool sluitend_ = false;
};

} // namespace tkr::overzichten
