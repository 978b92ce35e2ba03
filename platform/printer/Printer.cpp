/*
 * Prints documents through one QPrinter, with all positions in twips, to the system printer or to
 * a PDF file. The QPainter exists only while a document is open, so painter_ is also the
 * open-document flag: BeginDoc sets it and EndDoc clears it. PaintPicture and PrintRegel start a
 * document themselves when none is open. Text lines flow down the page through y_, which pictures
 * leave unchanged.
 */
#include "platform/printer/Printer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace tkr {
namespace {

// A point is 20 twips, so a page 595 points wide gives 11900. The result is rounded to the nearest
// twip, not cut off.
int Twips(double punten)
{
    return static_cast<int>(std::lround(punten * 20));
}

} // namespace

Printer& Printer::Huidig()
{
    // Never destroyed: Qt's print plugin is gone by the time static objects are.
    static Printer* printer = new Printer;
    return *printer;
}

Printer::Printer()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The default printer's paper; A4 when there is no printer.
    if (QPrinterInfo::defaultPrinter().isNull())
        printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
}

Printer::~Printer() = default;

void Printer::PdfUitvoer(const std::string& pad)
{
    pdfPad_ = pad;
    if (pad.empty()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setOutputFileName({});
    } else {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(pad));
    }
}

bool Printer::Beschikbaar() const
{
    return !pdfPad_.empty() || !QPrinterInfo::availablePrinters().isEmpty();
}

int Printer::Orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Printer::Orientation(int stand)
{
    printer_->setPageOrientation(stand == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Printer::PageWidth() const
{
    return Twips(printer_->pageLayout().fullRect(QPageLayout::Point).width());
}

int Printer::PageHeight() const
{
    return Twips(printer_->pageLayout().fullRect(QPageLayout::Point).height());
}

int Printer::ScaleWidth() const
{
    return Twips(printer_->pageLayout().paintRect(QPageLayout::Point).width());
}

int Printer::ScaleHeight() const
{
    return Twips(printer_->pageLayout().paintRect(QPageLayout::Point).height());
}

// A document already open is left as it is, which lets the drawing methods call this before every
// item. painter_ is set only after begin() has succeeded, so a failed start leaves InDocument()
// false.
bool Printer::BeginDoc()
{
    if (painter_)
        return true;
    if (!Beschikbaar())
        return false;
    // Full-page mode puts the origin at the sheet's corner instead of the margin's, so coordinates
    // agree with PageWidth and PageHeight.
    printer_->setFullPage(true);
    printer_->setCopyCount(1);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get()))
        return false;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Draw in twips from the page's top-left corner.
    const double dpi = printer_->resolution();
    painter->scale(dpi / 1440.0, dpi / 1440.0);
    painter_ = std::move(painter);
    y_ = 0;
    return true;
}

void Printer::PaintPicture(const QImage& beeld, int x, int y, int breedte, int hoogte)
{
    if (BeginDoc())
        painter_->drawImage(QRectF(x, y, breedte, hoogte), beeld);
}

void Printer::NewPage()
{
    if (painter_)
        printer_->newPage();
    y_ = 0;
}

void Printer::Font(const std::string& naam, double punten)
{
    // The Windows fonts by the fonts with their metrics.
    fontNaam_ = naam == "Arial" ? "Liberation Sans" : naam == "Courier New" ? "Liberation Mono" : naam;
    fontPunten_ = punten;
}

void Printer::PrintRegel(const std::vector<std::pair<int, std::string>>& stukken)
{
    if (!BeginDoc())
        return;
    QFont font(QString::fromStdString(fontNaam_));
    // The size is set in pixels because the painter is already scaled to twips: 10 points become
    // 200 units.
    font.setPixelSize(static_cast<int>(std::lround(fontPunten_ * 20))); // twips
    painter_->setFont(font);
    QFontMetricsF maat(font); // the font's pixels are twips here
    const double hoogte = maat.height();
    // A print column is the average width of the letters a to z.
    const double kolom = maat.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) / 26;
    // The y_ > 0 test stops a line taller than the page from leaving an empty page before it.
    if (y_ > 0 && y_ + hoogte > PageHeight()) {
        printer_->newPage();
        y_ = 0;
    }
    double x = 0;
    for (const auto& [tab, tekst] : stukken) {
        const QString t = QString::fromStdString(tekst);
        // Tabs count from 1 and never move back over text: with columns of 100 twips, tab 11
        // starts at 1000, or at 1300 when the piece before ends there.
        if (tab > 0)
            x = std::max(x, (tab - 1) * kolom);
        painter_->drawText(QPointF(x, y_ + maat.ascent()), t);
        x += maat.horizontalAdvance(t);
    }
    y_ += hoogte;
}

bool Printer::EndDoc()
{
    // Ending without an open document counts as success. The painter is dropped even when end()
    // fails, so the next BeginDoc starts afresh.
    if (!painter_)
        return true;
    bool goed = painter_->end();
    painter_.reset();
    return goed;
}

} // namespace tkr
