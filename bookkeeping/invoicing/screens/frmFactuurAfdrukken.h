#pragma once
// The print screen of the invoice just entered: its addressee, date, number, subject,
// goods per VAT group, VAT and total, and the buttons that show the packing slip or the
// invoice in the print preview, or close. Esc on an invoice of amount 0 offers to delete it.
#include "shell/screens/LijstScherm.h"

#include <memory>

namespace tkr::facturen {

class FactuurAfdrukDialoog;

class frmFactuurAfdrukken : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmFactuurAfdrukken(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmFactuurAfdrukken() override;
    void Laad() override;
    // Esc on a button: the close that offers to delete an invoice of amount 0.
    void Sluit() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<FactuurAfdrukDialoog> dialoog_;
    // The screen closes to the invoice header: it was opened for a booking, or it printed.
    bool naarFactuurKiezen_;
};

} // namespace tkr::facturen
