#pragma once
// The search box under a list's grid: the label "<F3>=Zoek naar" and a box that the
// grid editor shows on F3. Every key released in the box searches for its text, at once
// or after a pause that a newer key starts anew (so only the last text is searched).
// Enter (with text) goes back to the grid; Esc hides the box and goes back.
#include <QObject>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QTimer;

namespace tkr::lijsten {

class ZoekVak : public QObject {
public:
    struct Gedrag {
        // The search for the box's text.
        std::function<void(const std::string&)> zoek;
        // Back to the grid; `esc` after Esc, once the box is hidden.
        std::function<void(bool esc)> terug;
        // The pause before the search in milliseconds; 0 searches at once.
        int pauze = 0;
        // When a search waits for its pause.
        std::function<void()> wacht = {};
    };
    ZoekVak(QLabel& label, QLineEdit& vak, Gedrag gedrag);
    // Drops a search that waits for its pause.
    void Stop();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void ZoekNu();

    QLabel& label_;
    QLineEdit& vak_;
    Gedrag gedrag_;
    QTimer* klok_ = nullptr;
};

} // namespace tkr::lijsten
