#include "output/preview/Paginering.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tkr::Preview {
namespace {

constexpr double kTabAfstand = 720; // the rich-text box's default tab stops

// The report's lines: CR LF, a lone CR or a lone LF ends a line; a line end at the
// very end of the text opens no further line.
std::vector<QString> SplitsRegels(const QString& tekst)
{
    std::vector<QString> regels;
    QString huidig;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        QChar c = tekst[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < tekst.size() && tekst[i + 1] == u'\n')
                ++i;
            regels.push_back(huidig);
            huidig.clear();
        } else {
            huidig += c;
        }
    }
    if (!huidig.isEmpty() || regels.empty())
        regels.push_back(huidig);
    return regels;
}

// Tabs become blanks up to the next tab stop.
QString VervangTabs(const QString& regel, double tekenbreedte)
{
    if (!regel.contains(u'\t'))
        return regel;
    QString uit;
    for (QChar c : regel) {
        if (c != u'\t') {
            uit += c;
            continue;
        }
        double x = uit.size() * tekenbreedte;
        double stop = (std::floor(x / kTabAfstand) + 1) * kTabAfstand;
        qsizetype kolom = static_cast<qsizetype>(std::ceil(stop / tekenbreedte - 1e-9));
        uit += QString(std::max<qsizetype>(1, kolom - uit.size()), u' ');
    }
    return uit;
}

} // namespace

QFont RapportLettertype(double puntgrootte)
{
    QFont font(kRapportLettertype);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(puntgrootte * 20))));
    return font;
}

LetterMaat MeetLettertype(double puntgrootte)
{
    QFontMetricsF m(RapportLettertype(puntgrootte));
    LetterMaat maat;
    maat.tekenbreedte = m.horizontalAdvance(u'M');
    maat.stijging = m.ascent();
    maat.regelhoogte = m.ascent() + m.descent();
    return maat;
}

QSizeF LogoMaat(const QImage& logo, double maxBreedte, double maxHoogte)
{
    if (logo.isNull())
        return {};
    auto twipsPerPunt
        = [](int puntenPerMeter) { return puntenPerMeter > 0 ? 1440.0 / (puntenPerMeter * 0.0254) : 15.0; };
    QSizeF maat(logo.width() * twipsPerPunt(logo.dotsPerMeterX()),
        logo.height() * twipsPerPunt(logo.dotsPerMeterY()));
    double schaal = std::min({ 1.0, maxBreedte / maat.width(), maxHoogte / maat.height() });
    return maat * std::max(schaal, 0.0);
}

std::vector<QString> BreekRegel(const QString& regel, int tekensPerRegel)
{
    tekensPerRegel = std::max(1, tekensPerRegel);
    std::vector<QString> uit;
    QString rest = regel;
    while (rest.size() > tekensPerRegel) {
        // Blanks after the last fitting character may hang over the edge.
        qsizetype eind = tekensPerRegel;
        while (eind < rest.size() && rest[eind] == u' ')
            ++eind;
        if (eind == rest.size())
            break;
        qsizetype breuk = -1;
        for (qsizetype i = eind; i > 0; --i) {
            if (rest[i - 1] == u' ' && rest[i] != u' ') {
                breuk = i;
                break;
            }
        }
        if (breuk <= 0 || rest.left(breuk).trimmed().isEmpty())
            breuk = tekensPerRegel; // one word longer than the line
        uit.push_back(rest.left(breuk));
        rest = rest.mid(breuk);
    }
    uit.push_back(rest);
    return uit;
}

double RegelBreedte(const PaginaMaat& pagina)
{
    return pagina.breedte - 1000.0 - kRechterRand;
}

std::vector<PaginaIndeling> DeelInPaginas(
    const RapportInhoud& inhoud, const PaginaMaat& pagina, const Marges& marges)
{
    const LetterMaat maat = MeetLettertype(inhoud.puntgrootte);
    const double regelBreedte = RegelBreedte(pagina);
    const int tekensPerRegel = static_cast<int>(std::floor(regelBreedte / maat.tekenbreedte + 1e-9));
    const double vlakHoogte = (pagina.hoogte - marges.onder) - marges.boven;

    std::vector<PaginaIndeling> paginas(1);
    double gebruikt = 0;
    if (!inhoud.logo.isNull()) {
        paginas.back().metLogo = true;
        gebruikt = LogoMaat(inhoud.logo, pagina.breedte - marges.rechts - marges.links, vlakHoogte).height();
    }
    for (const QString& regel : SplitsRegels(QString::fromStdString(inhoud.tekst))) {
        for (QString& deel : BreekRegel(VervangTabs(regel, maat.tekenbreedte), tekensPerRegel)) {
            // A line goes to the next page when its foot would pass the drawing
            // rectangle; a page takes at least one line.
            if (gebruikt + maat.regelhoogte > vlakHoogte + 1e-6
                && (!paginas.back().regels.empty() || paginas.back().metLogo)) {
                paginas.emplace_back();
                gebruikt = 0;
            }
            paginas.back().regels.push_back(std::move(deel));
            gebruikt += maat.regelhoogte;
        }
    }
    return paginas;
}

QImage TekenPagina(
    const PaginaIndeling& pagina, const RapportInhoud& inhoud, const PaginaMaat& maat, const Marges& marges)
{
    // Grey dots for text pages (a quarter of the memory of colour); colour for the logo.
    QImage beeld(std::max(1, maat.breedte / kTwipsPerPunt), std::max(1, maat.hoogte / kTwipsPerPunt),
        pagina.metLogo ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    const int puntenPerMeter = static_cast<int>(std::lround(1440.0 / kTwipsPerPunt / 0.0254));
    beeld.setDotsPerMeterX(puntenPerMeter);
    beeld.setDotsPerMeterY(puntenPerMeter);
    beeld.fill(Qt::white);

    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(1.0 / kTwipsPerPunt, 1.0 / kTwipsPerPunt); // draw in twips
    const double vlakHoogte = (maat.hoogte - marges.onder) - marges.boven;
    double y = marges.boven;
    if (pagina.metLogo) {
        QSizeF logo = LogoMaat(inhoud.logo, maat.breedte - marges.rechts - marges.links, vlakHoogte);
        p.drawImage(QRectF(QPointF(marges.links, y), logo), inhoud.logo);
        y += logo.height();
    }
    const LetterMaat letter = MeetLettertype(inhoud.puntgrootte);
    p.setFont(RapportLettertype(inhoud.puntgrootte));
    p.setPen(Qt::black);
    for (const QString& regel : pagina.regels) {
        // One character per fixed-width cell, so columns stay straight whatever the
        // glyph positioning of the font engine.
        for (qsizetype k = 0; k < regel.size(); ++k) {
            if (regel[k] != u' ')
                p.drawText(
                    QPointF(marges.links + k * letter.tekenbreedte, y + letter.stijging), QString(regel[k]));
        }
        y += letter.regelhoogte;
    }
    p.end();
    return beeld;
}

double PassendeGrootte(const RapportInhoud& inhoud, const PaginaMaat& pagina)
{
    const double regelBreedte = RegelBreedte(pagina);
    const double tekenbreedte = MeetLettertype(inhoud.puntgrootte).tekenbreedte;
    // Blanks at the end of a line may hang over the edge, as when a line breaks.
    qsizetype langste = 0;
    for (const QString& regel : SplitsRegels(QString::fromStdString(inhoud.tekst))) {
        const QString r = VervangTabs(regel, tekenbreedte);
        qsizetype lengte = r.size();
        while (lengte > 0 && r[lengte - 1] == u' ')
            --lengte;
        langste = std::max(langste, lengte);
    }
    auto past = [&](double grootte) {
        return langste * MeetLettertype(grootte).tekenbreedte <= regelBreedte + 1e-6;
    };
    double grootte = inhoud.puntgrootte;
    if (langste == 0 || grootte <= kKleinsteGrootte || past(grootte))
        return grootte;
    // The font's sizes go by twentieths of a point (one twip of pixel size).
    grootte = std::floor(grootte * regelBreedte / (langste * tekenbreedte) * 20) / 20;
    while (grootte > kKleinsteGrootte && !past(grootte))
        grootte -= 0.05;
    return std::max(grootte, kKleinsteGrootte);
}

std::vector<QImage> MaakPaginaBeelden(
    const RapportInhoud& inhoud, const PaginaMaat& pagina, const Marges& marges)
{
    RapportInhoud passend = inhoud;
    passend.puntgrootte = PassendeGrootte(inhoud, pagina);
    std::vector<QImage> beelden;
    for (const PaginaIndeling& indeling : DeelInPaginas(passend, pagina, marges))
        beelden.push_back(TekenPagina(indeling, passend, pagina, marges));
    return beelden;
}

} // namespace tkr::Preview
