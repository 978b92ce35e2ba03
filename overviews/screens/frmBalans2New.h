#pragma once
// The journal overview: the lines of one journal with the journal's balance after each,
// and the invoice check, which lists the invoices whose lines do not add up; Enter on a
// listed invoice opens it in the invoice-lines screen.
#include "records/MutatieBoeken.h"
#include "shell/screens/LijstScherm.h"

#include <memory>
#include <string>

class QLineEdit;

namespace tkr::overzichten {

class Dagboekoverzicht;
class SchermOmgeving;

// Opened on the journal the journal list chose (schermnaam::Balans2Op): it lists its lines.
class frmBalans2New : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmBalans2New(
        const menu::Opening& opening, const Boekingsdagboek& dagboek = {}, QWidget* parent = nullptr);
    ~frmBalans2New() override;

    QLineEdit* Text3_0 = nullptr; // "Het laatste dagboeksaldo is:"
    QLineEdit* Text3_1 = nullptr; // the balance

    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    bool VoorToets(int toets) override;
    void Form_KeyPress(int& teken) override;
    // Any key on the close button closes the screen.
    void AndereToetsOpKnop() override { (void)Sluit(); }

protected:
    bool sluitScherm() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<SchermOmgeving> omgeving_;
    std::unique_ptr<Dagboekoverzicht> logica_;
};

} // namespace tkr::overzichten
