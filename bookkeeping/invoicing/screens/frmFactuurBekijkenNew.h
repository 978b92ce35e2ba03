#pragma once
// The invoice browser: every invoice by its debtor line with the debtor's details above
// the list; it shows an invoice or its packing slip in the print preview, opens its
// lines, hands it to the invoice header, and opens the header and footer lines and the
// address position.
#include "shell/screens/LijstScherm.h"

namespace tkr::facturen {

class frmFactuurBekijkenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmFactuurBekijkenNew(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void HaalDebiteurGegevensOp(std::optional<int> keyCode) override;

    FlexGrid* MSHFlexGrid2 = nullptr;

private:
    void Kies();
    void Toon(bool pakbon);
    void OpenTekstRegels(const char* modus);
    std::string menuknop_;
    // The command the text lines and the address position open under: the browser's own
    // until it has shown an invoice (its lines or its print), then that of viewing invoices.
    std::string onderOpdracht_;
};

} // namespace tkr::facturen
