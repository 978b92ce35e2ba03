/*
 * Shows one status bar panel, either as plain text or as a stored picture. Painting a banner
 * renders it into an image and keeps its inputs, so a resize can render it again. From then on the
 * image is drawn instead of the text, and a text set later is stored but does not show.
 */
#include "shell/ui/StatusPanel.h"

#include "platform/ui/MsgBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace tkr {

StatusPanel::StatusPanel(int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("Panel%1").arg(index));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void StatusPanel::SetText(const std::string& text)
{
    text_ = text;
    update();
}

void StatusPanel::Paint(
    const std::string& text, const QColor& background, const QColor& foreground, int align)
{
    // A QImage of zero size is null and cannot be painted on, so a collapsed panel still gets an
    // image of 1 by 1.
    QImage image(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    image.fill(background);
    const QString t = ui::Q(text);

    // Positions are measured in the status bar's font; the text is drawn in Arial 9.8.
    QFontMetrics measure(font());
    const int textWidth = measure.horizontalAdvance(t);
    const int y = (image.height() - measure.height()) / 3;
    int x = 0;
    // In a panel 200 wide, a text measuring 80 starts at 118 when right-aligned and at 60 when
    // centred.
    if (align == 1)
        x = image.width() - textWidth - 2;
    else if (align == 2)
        x = (image.width() - textWidth) / 2;

    QPainter p(&image);
    QFont drawFont(QStringLiteral("Arial"));
    drawFont.setPointSizeF(9.8);
    p.setFont(drawFont);
    p.setPen(foreground);
    p.drawText(QRect(x, y, image.width() - x, image.height() - y), Qt::AlignLeft | Qt::AlignTop, t);
    p.end();

    picture_ = image;
    paintedText_ = text;
    background_ = background;
    foreground_ = foreground;
    align_ = align;
    text_ = text;
    update();
}

void StatusPanel::resizeEvent(QResizeEvent*)
{
    if (picture_.isNull() || picture_.size() == size())
        return;
    // Paint overwrites text_ with the banner's text, so a text set after the banner is put back
    // here.
    std::string text = text_;
    Paint(paintedText_, background_, foreground_, align_);
    text_ = text;
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!picture_.isNull()) {
        p.drawImage(0, 0, picture_);
        return;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ui::Q(text_));
}

void StatusPanel::mousePressEvent(QMouseEvent*)
{
    if (onClick)
        onClick(index_);
}

} // namespace tkr
