#pragma once
// The screens of the periodic reports: the period dialog, and the four report screens,
// which make their report when they load, hand it to the spreadsheet file and the
// preview, and go, so that the preview is what stays on screen.
#include "bookkeeping/reports/PeriodeDialoog.h"
#include "shell/screens/LijstScherm.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::periodieken {

struct Vorm;

void RegistreerPeriodiekSchermen();

class frmPeriodeCijfers : public QWidget {
    Q_OBJECT
public:
    explicit frmPeriodeCijfers(QWidget* parent = nullptr);
    std::array<QLabel*, 2> Label1 {};
    std::array<QLineEdit*, 2> MaskEdBox1 {};
    std::array<QPushButton*, 2> Command1 {};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Toon();
    void Sluit();
    PeriodeDialoog dialoog_;
    bool geladen_ = false;
};

// One of the four report screens; which one is the screen's form name.
class RapportScherm : public lijsten::LijstScherm {
    Q_OBJECT
public:
    enum class Scherm { Saldi, Balans, Exploitatie, Vermogen };
    explicit RapportScherm(Scherm scherm, const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    std::string HelpSleutel() const override;
    void Form_KeyPress(int& teken) override;

private:
    Scherm scherm_;
    std::string menuknop_;
};

} // namespace tkr::periodieken
