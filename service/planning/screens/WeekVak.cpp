/*
 * Swaps two boxes that share one place: the plain one shows a week, the masked one replaces it
 * from the first digit until the typed text is handed back. No flag records which is in use;
 * whether the masked box is hidden tells it.
 */
#include "service/planning/screens/WeekVak.h"

#include "data/RecordFrame.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/VirtualKeys.h"

#include <QLineEdit>

namespace tkr::service {

namespace {

constexpr const char* kWeekMasker = "##-##";

} // namespace

WeekVak::WeekVak(QLineEdit* gewoon, ui::MaskEdit* masker)
    : Text1(gewoon)
    , MaskEdBox1(masker)
{
    Text1->setMaxLength(5);
    MaskEdBox1->zetMasker(kWeekMasker);
    MaskEdBox1->setGeometry(Text1->x(), Text1->y(), Text1->width(), MaskEdBox1->height());
    MaskEdBox1->hide();
}

void WeekVak::ToonWeek(const std::string& week)
{
    Text1->setText(QString::fromStdString(week));
    MaskEdBox1->hide();
    Text1->show();
}

void WeekVak::BeginTypen(char cijfer)
{
    MaskEdBox1->show();
    MaskEdBox1->raise();
    Text1->hide();
    MaskEdBox1->zetMasker(kWeekMasker);
    // A '3' gives "3_-__": the first place is filled, the others stay open.
    MaskEdBox1->zetWaarde(std::string(1, cijfer) + "_-__");
    MaskEdBox1->setFocus();
    KrijgtFocus();
}

void WeekVak::KrijgtFocus()
{
    // The second week digit selected, with the caret before it.
    MaskEdBox1->setSelection(2, -1);
}

void WeekVak::TerugNaarGewoon(bool zonderPrompt)
{
    QString tekst = MaskerTekst();
    // "12-3_" becomes "12-3"; an untouched "__-__" leaves just "-".
    if (zonderPrompt)
        tekst.remove('_');
    Text1->setText(tekst);
    Text1->show();
    MaskEdBox1->hide();
}

void WeekVak::Leeg()
{
    MaskEdBox1->zetMasker(kWeekMasker);
}

bool WeekVak::Typend() const
{
    // isHidden looks at the box's own state, so the answer does not depend on the screen being on
    // view.
    return !MaskEdBox1->isHidden();
}

int WeekVak::Caret() const
{
    return MaskEdBox1->cursorPosition();
}

QString WeekVak::MaskerTekst() const
{
    return MaskEdBox1->text();
}

bool WeekVak::Vol() const
{
    return !MaskerTekst().contains('_');
}

std::string WeekVak::Week() const
{
    // Reads the plain box, so during typing it is only as current as the screen keeps that box.
    return data::Trim(Text1->text().toStdString());
}

bool IsCijferToets(int toets)
{
    const int t = vk::ZonderNumeriekBlok(toets);
    return t >= '0' && t <= '9';
}

} // namespace tkr::service
