#pragma once
// The base of the two small week screens (the planning period and the plan-week entry):
// two labels, two weeks each typed in a pair of boxes, and the buttons "OK" and
// "Afsluiten" beside them. It builds the controls and hands the keys of the boxes and
// the buttons to the screen.
#include "platform/ui/Ontwerp.h"
#include "service/planning/screens/WeekVak.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace tkr::service {

// The controls of a week screen: the labels `labelBreedte` wide, the week boxes at
// `vakLinks`, the buttons at `knopLinks` (twips).
constexpr std::array<ui::Besturing, 8> WeekBesturingen(
    const char* label0, const char* label1, int labelBreedte, int vakLinks, int knopLinks)
{
    using ui::Soort;
    return { {
        { Soort::Label, "Label1", 0, 0, 0, labelBreedte, 255, label0 },
        { Soort::Label, "Label1", 1, 0, 240, labelBreedte, 255, label1 },
        { Soort::Tekstvak, "Text1", 0, vakLinks, 0, 615, 285 },
        { Soort::Tekstvak, "Text1", 1, vakLinks, 240, 615, 285 },
        { Soort::Eigen, "MaskEdBox1", 0, vakLinks, 0, 615, 255 },
        { Soort::Eigen, "MaskEdBox1", 1, vakLinks, 240, 615, 255 },
        { Soort::Knop, "Command1", 0, knopLinks, 0, 1095, 255, "OK" },
        { Soort::Knop, "Command1", 1, knopLinks, 240, 1095, 255, "Afsluiten" },
    } };
}

class WeekScherm : public QWidget {
public:
    WeekScherm(const ui::SchermOntwerp& ontwerp, QWidget* parent);

    std::array<QLabel*, 2> Label1 {};
    std::array<WeekVak, 2> Week {};
    std::array<QPushButton*, 2> Command1 {};

    // Enter on a button, or a click: 0 OK, 1 Afsluiten.
    virtual void Command1_Click(int index) = 0;

protected:
    // The screen's load, when it is first shown.
    virtual void Form_Load() = 0;
    // A key pressed or released in a plain box or a masked box; true takes it.
    virtual bool Text1_Toets(int index, QEvent* event) = 0;
    virtual bool MaskEdBox1_Toets(int index, QEvent* event) = 0;
    // A click on a plain box.
    virtual void Text1_Click(int /*index*/) { }
    // Enter in a week: from the first week on to the second, from the second to "OK",
    // which takes the press.
    void NaarVolgende(int index);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool geladen_ = false;
};

} // namespace tkr::service
