#pragma once
// How far from the left the address block of printed invoices stands: one box of two
// digits, stored at every digit typed.
#include "shell/menu/Opening.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tkr::facturen {

class frmPositieAdres : public QWidget {
    Q_OBJECT
public:
    // It gives the focus back to the control its opening names when it closes.
    explicit frmPositieAdres(const menu::Opening& opening, QWidget* parent = nullptr);
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;

    // A key in the box; true when the box took it.
    bool Text1_KeyDown(int toets);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Bewaar();
    bool eersteToets_ = true;
    bool geladen_ = false;
    QPointer<QWidget> opener_;
};

} // namespace tkr::facturen
