/*
 * Builds a screen from a table of control rows and keeps the design facts that are read back
 * later. BouwScherm first sets the screen's name, title, size and font, then makes, names, places
 * and registers a widget per row, and returns the lookup by name and index. The designed size and
 * the mark for a window without buttons live as dynamic properties on the screen widget itself, so
 * a plain QWidget pointer is enough to read them.
 */
#include "platform/ui/Ontwerp.h"

#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVariant>

namespace tkr::ui {

namespace {

const char* kOntwerpGrootte = "tkrOntwerpGrootte";
const char* kZonderKnoppen = "tkrZonderVensterknoppen";

QWidget* maakBesturing(const Besturing& b, QWidget* ouder, const MaakEigen& maak)
{
    const QString opschrift = QString::fromUtf8(b.opschrift);
    switch (b.soort) {
    case Soort::Knop:
        return new QPushButton(opschrift, ouder);
    case Soort::Label: {
        auto* l = new QLabel(opschrift, ouder);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
    case Soort::Tekstvak: {
        auto* t = new QLineEdit(ouder);
        t->setText(opschrift);
        return t;
    }
    case Soort::Lijst:
        return new QListWidget(ouder);
    case Soort::Keuzelijst:
        return new QComboBox(ouder);
    case Soort::Voortgang:
        return new QProgressBar(ouder);
    case Soort::Eigen:
        return maak ? maak(b, ouder) : nullptr;
    }
    return nullptr;
}

// A label designed one line high whose text is wider than its place at our font (the
// designed font was narrower) would wrap and show only its first words: its font is
// made smaller until the text stands on the line whole.
void PasOpEenRegel(QLabel& label)
{
    const QString tekst = label.text();
    if (tekst.isEmpty() || tekst.contains('\n'))
        return;
    QFont schrift = label.font();
    // True when two lines do not fit in the label's height, measured with its starting font; a
    // taller label may wrap and keeps its font.
    const auto tweeRegels = [&] { return QFontMetrics(schrift).lineSpacing() * 2 > label.height(); };
    if (!tweeRegels())
        return;
    const int ruimte = label.width() - 2 * label.margin() - 1;
    // Goes down by half a point, from 8 to 7.5, 7, 6.5 and at the lowest 6; a text still too wide
    // there stays so.
    while (QFontMetrics(schrift).horizontalAdvance(tekst) > ruimte && schrift.pointSizeF() > 6)
        schrift.setPointSizeF(schrift.pointSizeF() - 0.5);
    if (schrift != label.font())
        label.setFont(schrift);
}

} // namespace

QRect Twips(int links, int boven, int breedte, int hoogte)
{
    // Each number is rounded by itself, so edges can differ by a pixel: at 96 dpi, left 20 and
    // width 20 give 1 + 1 = 2, while 40 twips give 3.
    return QRect(
        TwipsNaarPixels(links), TwipsNaarPixels(boven), TwipsNaarPixels(breedte), TwipsNaarPixels(hoogte));
}

QWidget* Besturingen::operator()(const std::string& naam, int index) const
{
    auto it = lijst_.find({ naam, index });
    return it == lijst_.end() ? nullptr : it->second;
}

std::vector<QPushButton*> Besturingen::Knoppen(
    QObject* filter, int n, const std::function<void(int)>& klik, const std::string& naam) const
{
    std::vector<QPushButton*> knoppen;
    for (int i = 0; i < n; ++i) {
        auto* knop = Neem<QPushButton>(naam, i);
        if (filter)
            knop->installEventFilter(filter);
        // The button is the connection's context, so the connection ends with it; klik is copied
        // because the caller's function may be gone by the first click.
        QObject::connect(knop, &QPushButton::clicked, knop, [klik, i] { klik(i); });
        knoppen.push_back(knop);
    }
    return knoppen;
}

Besturingen BouwScherm(QWidget* scherm, const SchermOntwerp& ontwerp, const MaakEigen& maak)
{
    scherm->setObjectName(QString::fromUtf8(ontwerp.naam));
    scherm->setWindowTitle(QString::fromUtf8(ontwerp.titel));
    ZetOntwerpGrootte(scherm, ontwerp.breedte, ontwerp.hoogte);
    if (ontwerp.zonderVensterknoppen)
        ZetZonderVensterknoppen(scherm);
    QFont schrift = scherm->font();
    schrift.setPointSizeF(ontwerp.punten);
    scherm->setFont(schrift);
    Besturingen uit;
    for (const Besturing& b : ontwerp.besturingen) {
        QWidget* w = maakBesturing(b, scherm, maak);
        // An own control without a maker, or one its maker declines, is left out; looking it up
        // later gives null.
        if (!w)
            continue;
        const QString naam = QString::fromUtf8(b.naam);
        w->setObjectName(b.index < 0 ? naam : QStringLiteral("%1_%2").arg(naam).arg(b.index));
        w->setGeometry(Twips(b.links, b.boven, b.breedte, b.hoogte));
        // Only after setGeometry, since the fit is measured against the label's final width and
        // height.
        if (b.soort == Soort::Label)
            PasOpEenRegel(*static_cast<QLabel*>(w));
        w->setVisible(b.zichtbaar);
        uit.Zet(b.naam, b.index, w);
    }
    return uit;
}

void ZetOntwerpGrootte(QWidget* scherm, int breedte, int hoogte)
{
    const QSize grootte(TwipsNaarPixels(breedte), TwipsNaarPixels(hoogte));
    scherm->setProperty(kOntwerpGrootte, grootte);
    scherm->resize(grootte);
}

QSize OntwerpGrootte(const QWidget* scherm)
{
    const QVariant v = scherm->property(kOntwerpGrootte);
    return v.isValid() ? v.toSize() : QSize();
}

QSize ZetVasteGrootte(QWidget* scherm)
{
    const QSize ontwerp = OntwerpGrootte(scherm);
    if (!ontwerp.isValid())
        return {};
    // The larger of each dimension counts: a design of 400 x 300 with a hint of 420 x 250 becomes
    // 420 x 300.
    const QSize grootte = ontwerp.expandedTo(scherm->minimumSizeHint());
    scherm->setFixedSize(grootte);
    return grootte;
}

void ZetZonderVensterknoppen(QWidget* scherm)
{
    scherm->setProperty(kZonderKnoppen, true);
}

bool ZonderVensterknoppen(const QWidget* scherm)
{
    return scherm->property(kZonderKnoppen).toBool();
}

} // namespace tkr::ui
