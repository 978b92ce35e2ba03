#pragma once
// A week typed in a pair of controls: a plain box that shows the week and a masked box
// "##-##" laid over it while the week is typed. A digit typed in the plain box starts the
// masked box with that digit; Enter in the masked box shows the week in the plain box
// again. The two week screens add their own checks around it.
#include <QString>

#include <string>

class QLineEdit;

namespace tkr::ui {
class MaskEdit;
}

namespace tkr::service {

class WeekVak {
public:
    WeekVak() = default;
    WeekVak(QLineEdit* gewoon, ui::MaskEdit* masker);

    QLineEdit* Text1 = nullptr;
    ui::MaskEdit* MaskEdBox1 = nullptr;

    // The plain box's week, and that box alone on view.
    void ToonWeek(const std::string& week);
    // A digit in the plain box: the masked box takes its place with that digit and the caret
    // on the second week digit.
    void BeginTypen(char cijfer);
    // The masked box gets the focus: the caret on the second week digit.
    void KrijgtFocus();
    // Enter in the masked box: the plain box shows what was typed (without the prompt
    // characters when asked) and the masked box goes.
    void TerugNaarGewoon(bool zonderPrompt);
    // The masked box empty again ("__-__").
    void Leeg();
    bool Typend() const;
    int Caret() const;
    QString MaskerTekst() const;
    // The masked box has no open places.
    bool Vol() const;
    std::string Week() const;
};

// The key code as a digit of the main keyboard: the keypad digits count as those.
bool IsCijferToets(int toets);

} // namespace tkr::service
