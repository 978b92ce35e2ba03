#pragma once
// While long work runs, the program's window takes no input and shows the busy cursor;
// afterwards it takes input again and the focus is back on the control that had it.
// Ending happens at the latest when the object goes, so every way out ends it.
#include <QPointer>
#include <QWidget>

namespace tkr::ui {

class BezigVenster {
public:
    BezigVenster() = default;
    explicit BezigVenster(QWidget* venster) { Zet(venster, true); }
    ~BezigVenster() { Zet(nullptr, false); }
    BezigVenster(const BezigVenster&) = delete;
    BezigVenster& operator=(const BezigVenster&) = delete;

    // Starts (bezig) or ends the busy state of `venster`; a second start or end does nothing.
    void Zet(QWidget* venster, bool bezig);

private:
    bool bezig_ = false;
    QPointer<QWidget> venster_;
    QPointer<QWidget> focus_;
};

} // namespace tkr::ui
