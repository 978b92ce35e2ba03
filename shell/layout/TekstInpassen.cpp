#include "shell/layout/TekstInpassen.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tkr::module1ext {

namespace {

// The font the screen gave a control, the font the fit gave it last, and what that fit
// was made for (text, box and font), so that drawing it again costs nothing.
constexpr const char* kSchermLetter = "tkrSchermLetter";
constexpr const char* kGepasteLetter = "tkrGepasteLetter";
constexpr const char* kGepastVoor = "tkrGepastVoor";

constexpr int kKleinstePixels = 8;

// What a control shows and the room it has for it.
struct Opschrift {
    QString tekst;
    QSize ruimte;
    int vlaggen = 0;
};

QStyleOptionButton knopOptie(const QAbstractButton* knop)
{
    QStyleOptionButton optie;
    optie.initFrom(knop);
    optie.text = knop->text();
    optie.icon = knop->icon();
    optie.iconSize = knop->iconSize();
    if (const auto* p = qobject_cast<const QPushButton*>(knop)) {
        if (p->isFlat())
            optie.features |= QStyleOptionButton::Flat;
        if (p->autoDefault())
            optie.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault())
            optie.features |= QStyleOptionButton::DefaultButton;
    }
    return optie;
}

// A framed label without an indent of its own draws its text half an "x" in from the
// side it is aligned to.
int inspringing(const QLabel& label)
{
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
    return indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)) ? indent : 0;
}

std::optional<Opschrift> opschrift(QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return std::nullopt;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString tekst = label->text();
        if (tekst.isEmpty() || label->textFormat() == Qt::RichText || label->textFormat() == Qt::MarkdownText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(tekst)))
            return std::nullopt;
        const int m = label->margin();
        QRect vak = label->contentsRect().adjusted(m, m, -m, -m);
        vak.setWidth(vak.width() - inspringing(*label));
        int vlaggen = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        if (label->buddy())
            vlaggen |= Qt::TextShowMnemonic;
        return Opschrift { tekst, vak.size(), vlaggen };
    }
    if (auto* knop = qobject_cast<QAbstractButton*>(w)) {
        if (knop->text().isEmpty())
            return std::nullopt;
        const QStyleOptionButton optie = knopOptie(knop);
        QRect vak;
        if (qobject_cast<QCheckBox*>(knop))
            vak = knop->style()->subElementRect(QStyle::SE_CheckBoxContents, &optie, knop);
        else if (qobject_cast<QRadioButton*>(knop))
            vak = knop->style()->subElementRect(QStyle::SE_RadioButtonContents, &optie, knop);
        else if (qobject_cast<QPushButton*>(knop))
            vak = knop->style()->subElementRect(QStyle::SE_PushButtonContents, &optie, knop).adjusted(2, 0, -2, 0);
        else
            vak = knop->contentsRect().adjusted(2, 0, -2, 0);
        // A button's one line stands in its middle: only its width counts.
        return Opschrift { knop->text(), QSize(vak.width(), QWIDGETSIZE_MAX), int(Qt::TextShowMnemonic) };
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        // A date box shows its date in its text box, beside its buttons; it is fitted as a
        // whole, its text box taking its font.
        auto* vak = spin->findChild<QLineEdit*>();
        if (!vak || spin->text().isEmpty())
            return std::nullopt;
        QRect ruimte = vak->contentsRect();
        const QMargins marges = vak->textMargins();
        ruimte.adjust(marges.left() + 2, 0, -marges.right() - 3, 0);
        // A date box is fitted to the widest text it shows on any day of the week, so that
        // its font (which the home screen's date box gives every other screen) does not
        // change with the name of the day.
        QString tekst = spin->text();
        if (auto* datum = qobject_cast<QDateTimeEdit*>(spin)) {
            const QFontMetrics maat(datum->font());
            for (int dag = 1; dag < 7; ++dag) {
                const QString ander = datum->locale().toString(datum->date().addDays(dag), datum->displayFormat());
                if (maat.horizontalAdvance(ander) > maat.horizontalAdvance(tekst))
                    tekst = ander;
            }
        }
        return Opschrift { tekst, QSize(ruimte.width(), QWIDGETSIZE_MAX), 0 };
    }
    if (auto* vak = qobject_cast<QLineEdit*>(w)) {
        // A read-only text box is a caption (a tab head, a line of information); the
        // text boxes of spin boxes and combo boxes are parts of those. Its one line stands
        // in its middle: only its width counts.
        QWidget* ouder = vak->parentWidget();
        if (!vak->isReadOnly() || vak->displayText().isEmpty() || qobject_cast<QAbstractSpinBox*>(ouder)
            || qobject_cast<QComboBox*>(ouder))
            return std::nullopt;
        QStyleOptionFrame optie;
        optie.initFrom(vak);
        optie.rect = vak->contentsRect();
        optie.lineWidth = vak->hasFrame() ? vak->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &optie, vak) : 0;
        optie.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        const QMargins marges = vak->textMargins();
        QRect ruimte = vak->style()->subElementRect(QStyle::SE_LineEditContents, &optie, vak);
        // The text box keeps two pixels free on each side, and one for its cursor.
        ruimte.adjust(marges.left() + 2, 0, -marges.right() - 3, 0);
        return Opschrift { vak->displayText(), QSize(ruimte.width(), QWIDGETSIZE_MAX), 0 };
    }
    return std::nullopt;
}

// A font that a control's style sheet sets wins over any font given to the control: the
// fitted size goes into the sheet, after what the screen put there (kept apart).
constexpr const char* kEigenBlad = "tkrEigenBlad";
constexpr const char* kGepastBlad = "tkrGepastBlad";

void zetLetter(QWidget* w, const QFont& letter, const QFont& scherm)
{
    const QString blad = w->styleSheet();
    const bool gepast = w->property(kGepastBlad).isValid() && w->property(kGepastBlad).toString() == blad;
    const QString eigen = gepast ? w->property(kEigenBlad).toString() : blad;
    if (!eigen.contains(QLatin1String("font"))) {
        w->setFont(letter);
        return;
    }
    QString nieuw = eigen;
    if (!(letter == scherm))
        nieuw += letter.pointSizeF() > 0 ? QStringLiteral(" font-size: %1pt;").arg(letter.pointSizeF())
                                         : QStringLiteral(" font-size: %1px;").arg(letter.pixelSize());
    w->setProperty(kEigenBlad, eigen);
    w->setProperty(kGepastBlad, nieuw);
    if (nieuw != blad)
        w->setStyleSheet(nieuw);
}

bool past(const QFont& letter, const QString& tekst, const QSize& ruimte, int vlaggen)
{
    const QRect nodig
        = QFontMetrics(letter).boundingRect(QRect(0, 0, ruimte.width(), QWIDGETSIZE_MAX), vlaggen, tekst);
    return nodig.width() <= ruimte.width() && nodig.height() <= ruimte.height();
}

// Draws the fitted controls again only after a change: their text, their box or the
// font the screen gave them.
class Inpasser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType())
            PasTekstIn(static_cast<QWidget*>(object));
        return false;
    }
};

QObject* inpasser()
{
    static QPointer<Inpasser> filter;
    if (!filter)
        filter = new Inpasser(QCoreApplication::instance());
    return filter;
}

} // namespace

QFont PassendeLetter(const QFont& letter, const QString& tekst, const QSize& ruimte, int vlaggen)
{
    if (past(letter, tekst, ruimte, vlaggen))
        return letter;
    // Sizes as whole steps: quarter points, or pixels for a font set in pixels.
    const bool inPixels = letter.pointSizeF() <= 0;
    const double stap = inPixels ? 1 : 0.25;
    const double huidig = inPixels ? letter.pixelSize() : letter.pointSizeF();
    const int kleinste = inPixels ? kKleinstePixels : static_cast<int>(std::lround(kKleinsteLetter / stap));
    auto opMaat = [&](int n) {
        QFont f = letter;
        if (inPixels)
            f.setPixelSize(n);
        else
            f.setPointSizeF(n * stap);
        return f;
    };
    // The largest step below the current size that fits: `laag` fits (or is the
    // smallest allowed), `hoog` does not.
    int hoog = static_cast<int>(std::ceil(huidig / stap - 1e-9));
    int laag = kleinste;
    if (hoog <= laag)
        return huidig <= laag ? letter : opMaat(laag);
    while (hoog - laag > 1) {
        const int midden = (laag + hoog) / 2;
        if (past(opMaat(midden), tekst, ruimte, vlaggen))
            laag = midden;
        else
            hoog = midden;
    }
    return opMaat(laag);
}

void PasTekstIn(QWidget* besturing)
{
    if (!besturing)
        return;
    const QFont nu = besturing->font();
    // A font given since the last fit (by the screen or its set-up) is the screen's font now.
    const QVariant gepast = besturing->property(kGepasteLetter);
    const bool eigen = gepast.isValid() && gepast.value<QFont>() == nu;
    const QFont scherm = eigen ? besturing->property(kSchermLetter).value<QFont>() : nu;
    const std::optional<Opschrift> o = opschrift(besturing);
    const QString voor = o ? QStringLiteral("%1\n%2x%3\n%4\n%5")
                                 .arg(o->tekst)
                                 .arg(o->ruimte.width())
                                 .arg(o->ruimte.height())
                                 .arg(o->vlaggen)
                                 .arg(scherm.toString())
                           : QString();
    if (eigen && besturing->property(kGepastVoor).toString() == voor)
        return;
    std::optional<Opschrift> pas = o;
    // A label that wraps its words but whose box holds one line at the screen's font would
    // show only its first words: its text stands on that one line.
    if (pas && (pas->vlaggen & Qt::TextWordWrap)
        && QFontMetrics(scherm).lineSpacing() * 2 > pas->ruimte.height())
        pas->vlaggen &= ~int(Qt::TextWordWrap);
    const QFont passend = pas ? PassendeLetter(scherm, pas->tekst, pas->ruimte, pas->vlaggen) : scherm;
    if (!(passend == nu))
        zetLetter(besturing, passend, scherm);
    besturing->setProperty(kSchermLetter, scherm);
    besturing->setProperty(kGepasteLetter, besturing->font());
    besturing->setProperty(kGepastVoor, voor);
}

void PasTekstenIn(QWidget* scherm)
{
    if (!scherm)
        return;
    for (QWidget* w : scherm->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w)
            && !qobject_cast<QAbstractSpinBox*>(w))
            continue;
        w->installEventFilter(inpasser());
        PasTekstIn(w);
    }
}

int BlanksInTitel(const QWidget* scherm, const QString& tekst, int ontwerp)
{
    const QFontMetrics titel(QApplication::font("QMdiSubWindowTitleBar"));
    const int ruimte
        = ui::OntwerpGrootte(scherm).width() - ui::TwipsNaarPixels(600) - titel.horizontalAdvance(tekst);
    return std::clamp(ruimte / std::max(1, titel.horizontalAdvance(' ')), 1, ontwerp);
}

} // namespace tkr::module1ext
