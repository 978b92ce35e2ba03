#pragma once
// The cost centres, the account groups and the chart-of-accounts print screen.
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/Rollen.h"
#include "shell/screens/LijstScherm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tkr::grootboek {

class BoekingsRegelDoel;

// The roles of the cost centres' list: maintenance, the booking line's picker, and a
// list to look at.
enum class KostenPlaatsRol { Onderhoud, Kiezer, Anders };

// The cost centres: maintenance from the menu (menuknop::KostenPlaatsen), and the cost-centre
// picker of the booking line (menuknop::Boeken), where Enter on a cost centre hands its
// code to the line.
class frmKostenPlaatsNew : public lijsten::LijstScherm,
                           public menu::NeemtOpnieuw<RegelVraag> {
    Q_OBJECT
public:
    // As the picker, the list answers the booking line of `vraag`.
    frmKostenPlaatsNew(const menu::Opening& opening, const RegelVraag& vraag, QWidget* parent = nullptr);
    ~frmKostenPlaatsNew() override;
    // Loaded, the list answers the line that asks for it now.
    void NeemOpnieuw(const menu::Opening& /*opening*/, const RegelVraag& vraag) override
    {
        doel_ = vraag.doel;
        vraag_ = vraag;
    }
    // Shown for a line's key, the list takes the focus once the line's grid has had it back.
    void Getoond() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    std::string HelpSleutel() const override
    {
        return rol() == KostenPlaatsRol::Onderhoud ? "Onderhoud"
            : rol() == KostenPlaatsRol::Kiezer     ? "Kiezer"
                                                   : "";
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    KostenPlaatsRol rol() const;
    bool isKiezer() const { return rol() == KostenPlaatsRol::Kiezer; }
    void LeesIn();
    void Verwijder();
    void Wijzig();
    void Bewaar();
    void Kies(const std::string& code);

    std::string menuknop_;
    std::weak_ptr<BoekingsRegelDoel> doel_;
    RegelVraag vraag_; // what the line that opened it asks, until the list is shown
    bool onderliggend_ = false; // opened as a picker over another screen
    bool gekozen_ = false;
};

// What the ledger accounts screen hands the groups picker it opens on its group column:
// the kind of its line ("A", "K", ...), where the chosen group's number goes, and how its
// line goes on when the picker closes without a choice. Empty (opened from the menu), the
// groups screen is no picker.
struct GroepKeuze {
    std::string soort;
    std::function<void(int64_t groep)> gekozen;
    std::function<void()> zonderKeuze;
};

// The account groups: maintenance from the menu (menuknop::GrootboekGroepen), and the groups picker
// of the ledger accounts screen (its drop-down on the group column, through the door
// schermnaam::GrootboekGroepenKiezer), which shows the groups of the line's kind and hands
// the chosen group's number to the line.
class frmGrootboekGroepenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmGrootboekGroepenNew(const menu::Opening& opening, GroepKeuze keuze, QWidget* parent = nullptr);
    ~frmGrootboekGroepenNew() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    bool VoorToets(int toets) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LeesIn();
    void Invoeren();
    void Verwijder();
    void Wijzig();
    void Bewaar();
    bool GroepGebruikt();

    GroepKeuze keuze_; // as the opener handed it
    bool kiezer_ = false;
    std::string soort_; // the kind of the ledger line, in the picker
    bool onderliggend_ = false; // opened as a picker over another screen
    // The kind and number of the group being changed, as stored.
    std::string oudeSoort_;
    int64_t oudNummer_ = 0;
};

// The chart-of-accounts print: the accounts by number in a grid; its load writes the
// print and hands it to the preview, "Afdrukken" does so again.
class frmRekeningenSchemaNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmRekeningenSchemaNew(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;

protected:
    // Its unload clears the banner.
    void closeEvent(QCloseEvent* event) override;
};

// A read-only list: its rows are read once when it loads; Esc and "Afsluiten" close it.
class LeesLijst : public lijsten::LijstScherm {
public:
    using Lezer = std::function<std::vector<std::vector<std::string>>()>;
    // `zonderHoofdletterA`: the list takes no typed capital "A" (the control accounts).
    LeesLijst(const ui::SchermOntwerp& ontwerp, std::span<const lijsten::Kolom> kolommen, Lezer lees,
        bool zonderHoofdletterA, const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    std::string HelpSleutel() const override;
    void Form_KeyPress(int& teken) override;

private:
    std::span<const lijsten::Kolom> kolommen_;
    Lezer lees_;
    bool zonderHoofdletterA_;
};

// Every account with the name of its group, by kind, group and account.
QWidget* MaakGroepsOmschrijvingLijst(const menu::Opening& opening);
// The control accounts of the sub-administrations, by account.
QWidget* MaakSubadministratieLijst(const menu::Opening& opening);

} // namespace tkr::grootboek
