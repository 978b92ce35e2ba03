#pragma once
// The print screen of the invoice just entered: its addressee, date, number, subject,
// goods per VAT group, VAT and total, and the buttons that show the packing slip or the
// invoice in the print preview, or close. Esc on an invoice of amount 0 offers to delete it.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "shell/screens/LijstScherm.h"

#include <memory>
#include <optional>

namespace tkr::facturen {

class FactuurAfdrukDialoog;

// It opens on the invoice just entered, which the lines screen hands through its door,
// schermnaam::FactuurAfdrukkenVoor.
class frmFactuurAfdrukken : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmFactuurAfdrukken(const menu::Opening& opening, FactuurContext factuur, QWidget* parent = nullptr);
    ~frmFactuurAfdrukken() override;
    void Laad() override;

protected:
    // Esc on a button: the close that offers to delete an invoice of amount 0.
    bool sluitScherm() override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<FactuurAfdrukDialoog> dialoog_;
    std::optional<FactuurContext> gegeven_; // taken by the load
    // The screen closes to the invoice header: it was opened for a booking, or it printed.
    bool naarFactuurKiezen_;
};

} // namespace tkr::facturen
