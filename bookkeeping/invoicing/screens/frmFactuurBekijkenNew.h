#pragma once
// The invoice browser: every invoice by its debtor line with the debtor's details above
// the list; it shows an invoice or its packing slip in the print preview, opens its
// lines, hands it to the invoice header, and opens the header and footer lines and the
// address position.
#include "schermnamen/Facturering.h"
#include "shell/screens/LijstScherm.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr::facturen {

// What the invoice header hands the browser it opens: the invoice number typed there, the
// names its invoice shows, and where the invoice picked in the browser goes.
struct VanFactuurKop {
    std::string getypt;
    std::array<std::string, 2> factuurRelatieNaam, afleverRelatieNaam;
    std::function<void(int64_t)> gekozen;
};

// Opened from the header through its door, schermnaam::FactuurBekijkenVanKop, it takes what
// the header hands; from the menu it opens on none.
class frmFactuurBekijkenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmFactuurBekijkenNew(const menu::Opening& opening, const VanFactuurKop& kop, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void HaalDebiteurGegevensOp(std::optional<int> keyCode) override;
    void EscOpKnop() override;

    FlexGrid* MSHFlexGrid2 = nullptr;

private:
    [[nodiscard]] bool SluitZijschermen();
    void Kies();
    void Toon(bool pakbon);
    void OpenTekstRegels(schermnaam::TekstRegelGroep groep);
    std::string menuknop_;
    // Opened from the invoice header: what the header handed.
    std::optional<VanFactuurKop> kop_;
    // The command the text lines and the address position open under: the browser's own
    // until it has shown an invoice (its lines or its print), then that of viewing invoices.
    std::string onderOpdracht_;
};

} // namespace tkr::facturen
