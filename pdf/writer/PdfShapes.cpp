// Paths, lines and shapes, dash patterns and line styles.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <cmath>

namespace tkr {

using pdftext::kDegree;

// y goes out as given, measured downwards; only the box calculations in the drawing methods turn
// it round with pageHeight_.
std::string PdfWriter::pointText(float x, float y) const
{
    return FormatScaled(x) + " " + FormatScaled(y);
}

// Bit 1 suppresses the stroke, 2 closes, 4 fills and 128 clips. The starred operators fill by the
// even-odd rule, so overlapping parts of a path leave holes. Style 6 gives "b*" and style 5 gives
// "f*"; the close bit is dropped when only filling, because a fill closes open subpaths by itself.
void PdfWriter::PaintPath(std::int32_t style)
{
    const bool fill = style & 4, close = style & 2, noStroke = style & 1;
    std::string op;
    if (fill && noStroke)
        op = "f*";
    else if (fill && close)
        op = "b*";
    else if (fill)
        op = "B*";
    else if (close && !noStroke)
        op = "h S";
    else if (close)
        op = "h";
    else if (!noStroke)
        op = "S";
    // PDF wants W before the operator that ends the path; the clip then applies to what is drawn
    // afterwards.
    if (style & 128)
        op = "W " + op;
    WriteContent(op);
}

// x_ and y_ hold the position already multiplied by scale_, here and in the other drawing methods,
// so they must not be scaled a second time.
void PdfWriter::MoveTo(float x, float y)
{
    WriteContent(pointText(x, y) + " m");
    x_ = x * scale_;
    y_ = y * scale_;
}

void PdfWriter::DrawLine(float X1, float Y1, float X2, float Y2, std::int32_t Options)
{
    WriteContent(pointText(X1, Y1) + " m " + pointText(X2, Y2) + " l");
    PaintPath(Options);
    x_ = X2 * scale_;
    y_ = Y2 * scale_;
    SetLastBox(X1 * scale_, pageHeight_ - Y1 * scale_, X2 * scale_, pageHeight_ - Y2 * scale_);
}

// Adds to a path that is already open, so a MoveTo or another unpainted segment has to come first.
// With Options 1 nothing is painted and the path stays open: MoveTo, DrawLineTo with 1 and
// DrawLineTo with 0 stroke both segments together.
void PdfWriter::DrawLineTo(float x, float y, std::int32_t Options)
{
    WriteContent(pointText(x, y) + " l");
    PaintPath(Options);
    x_ = x * scale_;
    y_ = y * scale_;
}

// The curve starts at the current point of the open path. Type 1 takes two control points and an
// end point; type 2 uses the current point as first control point, type 3 the end point as second,
// and both ignore X3 and Y3. Another type adds no curve, yet the path is still painted.
void PdfWriter::DrawCurve(
    std::int16_t CurveType, float X1, float Y1, float X2, float Y2, float X3, float Y3, std::int32_t Options)
{
    switch (CurveType) {
    case 1:
        WriteContent(pointText(X1, Y1) + " " + pointText(X2, Y2) + " " + pointText(X3, Y3) + " c");
        x_ = X3 * scale_;
        y_ = Y3 * scale_;
        break;
    case 2:
        WriteContent(pointText(X1, Y1) + " " + pointText(X2, Y2) + " v");
        x_ = X2 * scale_;
        y_ = Y2 * scale_;
        break;
    case 3:
        WriteContent(pointText(X1, Y1) + " " + pointText(X2, Y2) + " y");
        x_ = X2 * scale_;
        y_ = Y2 * scale_;
        break;
    default:
        break;
    }
    PaintPath(Options);
}

// Border bits 1, 2, 4 and 8 select the sides at x, x + xDim, y and y + YDim. Bits 16, 32, 64 and
// 128 round the corners, going round from (x, y) by way of (x + xDim, y). A full border without a
// radius needs only the "re" operator.
void PdfWriter::DrawRect(
    float x, float y, float xDim, float YDim, std::int32_t Options, std::int32_t Border, float Ray)
{
    const bool allSides = (Border & 15) == 15;
    if (!(Ray > 0) && allSides) {
        WriteContent(FormatScaled(x) + " " + FormatScaled(y) + " " + FormatScaled(xDim) + " "
            + FormatScaled(YDim) + " re");
        PaintPath(Options);
    } else {
        // The radius is held to half the shorter side so that two arcs on one side cannot overlap:
        // a 10 by 4 rectangle with Ray 3 gets r = 2.
        float r = Ray;
        if (xDim / 2 < r)
            r = xDim / 2;
        if (YDim / 2 < r)
            r = YDim / 2;
        // Distance of the control points from the arc ends, close to the 0.5523 that makes a
        // Bézier curve follow a quarter circle.
        const float f = r * 0.55f;
        // These act as factors of 0 or 1: a side stops r short of a rounded corner but runs right
        // up to a square one.
        const float tl = (Border & 16) ? 1.0f : 0.0f;
        const float tr = (Border & 32) ? 1.0f : 0.0f;
        const float br = (Border & 64) ? 1.0f : 0.0f;
        const float bl = (Border & 128) ? 1.0f : 0.0f;
        // Each operator ends in a carriage return so that several fit in one string; the stroke
        // helper below counts on that last character.
        auto m = [&](float px, float py) { return pointText(px, py) + " m\r"; };
        auto l = [&](float px, float py) { return pointText(px, py) + " l\r"; };
        auto c = [&](float x1, float y1, float x2, float y2, float x3, float y3) {
            return pointText(x1, y1) + " " + pointText(x2, y2) + " " + pointText(x3, y3) + " c\r";
        };
        // The whole outline is needed for a full border or for painting by Options. With neither,
        // the single sides below are enough.
        if (Options != 0 || allSides) {
            std::string path = m(x + tl * r, y);
            path += l(x + xDim - tr * r, y);
            if (tr)
                path += c(x + xDim - r + f, y, x + xDim, y + r - f, x + xDim, y + r);
            path += l(x + xDim, y + YDim - br * r);
            if (br)
                path += c(x + xDim, y + YDim - r + f, x + xDim - r + f, y + YDim, x + xDim - r, y + YDim);
            path += l(x + bl * r, y + YDim);
            if (bl)
                path += c(x + r - f, y + YDim, x, y + YDim - r + f, x, y + YDim - r);
            path += l(x, y + tl * r);
            if (tl)
                path += c(x, y + r - f, x + r - f, y, x + r, y);
            WriteContent(path);
        }
        if (allSides) {
            PaintPath(Options);
        } else {
            // Bit 1 keeps the outline from being stroked, since only the chosen sides may show a
            // line. Options 4 becomes 5 and fills only.
            if (Options != 0)
                PaintPath(Options | 1);
            // Replaces the closing carriage return by " S". As S ends the path, each side and
            // corner below starts with its own m.
            auto stroke = [](const std::string& s) { return s.substr(0, s.size() - 1) + " S\r"; };
            std::string path;
            if (Border & 4)
                path += m(x + tl * r, y) + stroke(l(x + xDim - tr * r, y));
            if (Border & 32)
                path += m(x + xDim - r, y)
                    + stroke(c(x + xDim - r + f, y, x + xDim, y + r - f, x + xDim, y + r));
            if (Border & 2)
                path += m(x + xDim, y + tr * r) + stroke(l(x + xDim, y + YDim - br * r));
            if (Border & 64)
                path += m(x + xDim, y + YDim - r)
                    + stroke(
                        c(x + xDim, y + YDim - r + f, x + xDim - r + f, y + YDim, x + xDim - r, y + YDim));
            if (Border & 8)
                path += m(x + xDim - br * r, y + YDim) + stroke(l(x + bl * r, y + YDim));
            if (Border & 128)
                path += m(x + r, y + YDim)
                    + stroke(c(x + r - f, y + YDim, x, y + YDim - r + f, x, y + YDim - r));
            if (Border & 1)
                path += m(x, y + YDim - bl * r) + stroke(l(x, y + tl * r));
            if (Border & 16)
                path += m(x, y + r) + stroke(c(x, y + r - f, x + r - f, y, x + r, y));
            WriteContent(path);
        }
    }
    x_ = x * scale_;
    y_ = y * scale_;
    SetLastBox(x * scale_, pageHeight_ - y * scale_, (x + xDim) * scale_, pageHeight_ - (y + YDim) * scale_);
}

// The arc is a chain of straight chords, one every Quality degrees; a negative Quality runs from a
// higher start angle down to a lower end. From 0 to 90 with Quality 30 the points lie at 0, 30, 60
// and 90 degrees. Ratio stretches the vertical radius only.
void PdfWriter::DrawArc(float x, float y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie,
    std::int16_t Quality, std::int32_t Options)
{
    // A step of 0 would never reach the end angle: it counts as 1.
    if (Quality == 0)
        Quality = 1;
    WriteContent(pointText(x, y) + " m");
    // A filled arc is always drawn as a sector, with its point at the centre.
    if (Options & 4)
        Pie = true;
    for (float a = StartAngle; Quality > 0 ? a <= EndAngle : a >= EndAngle; a += Quality) {
        float t = static_cast<float>(a * kDegree);
        float px = x + static_cast<float>(Ray * std::cos(t));
        float py = y + static_cast<float>(Ray * Ratio * std::sin(t));
        // Without Pie this second m drops the centre as starting point; with Pie the first l draws
        // the radius from the centre to the arc.
        if (a == StartAngle && !Pie)
            WriteContent(pointText(px, py) + " m");
        WriteContent(pointText(px, py) + " l");
    }
    if (Pie)
        WriteContent(pointText(x, y) + " l");
    PaintPath(Options);
    SetLastBox((x - Ray) * scale_, pageHeight_ - (y - Ray) * scale_, (x + Ray) * scale_,
        pageHeight_ - (y + Ray) * scale_);
    x_ = x * scale_;
    y_ = y * scale_;
}

// Four Bézier quarters start at the right and pass through y - YRay first. The factor is about
// 0.5523, so XRay 10 puts the control points 5.52 from the axis. The last quarter ends on the
// starting point, so the outline meets even without the close bit.
void PdfWriter::DrawEllipse(float x, float y, float XRay, float YRay, std::int32_t Options)
{
    const float kx = static_cast<float>((std::sqrt(2.0) - 1) * 4 / 3 * XRay);
    const float ky = static_cast<float>((std::sqrt(2.0) - 1) * 4 / 3 * YRay);
    auto c = [&](float x1, float y1, float x2, float y2, float x3, float y3) {
        return pointText(x1, y1) + " " + pointText(x2, y2) + " " + pointText(x3, y3) + " c";
    };
    std::string path = pointText(x + XRay, y) + " m\r";
    path += c(x + XRay, y - ky, x + kx, y - YRay, x, y - YRay) + "\r";
    path += c(x - kx, y - YRay, x - XRay, y - ky, x - XRay, y) + "\r";
    path += c(x - XRay, y + ky, x - kx, y + YRay, x, y + YRay) + "\r";
    path += c(x + kx, y + YRay, x + XRay, y + ky, x + XRay, y);
    WriteContent(path);
    PaintPath(Options);
    x_ = x * scale_;
    y_ = y * scale_;
    SetLastBox((x - XRay) * scale_, pageHeight_ - (y - YRay) * scale_, (x + XRay) * scale_,
        pageHeight_ - (y + YRay) * scale_);
}

void PdfWriter::DrawCircle(float x, float y, float Ray, std::int32_t Options)
{
    DrawEllipse(x, y, Ray, Ray, Options);
}

// The corners lie on a circle of radius |Ray|. A negative Sides mirrors the figure: 3 puts the
// first corner at x + R, -3 at x - R.
void PdfWriter::DrawPolygon(float x, float y, float Ray, std::int16_t Sides, std::int32_t Options)
{
    // Fewer than three sides make no polygon (and 0 would divide by zero).
    if (std::abs(static_cast<int>(Sides)) < 3) {
        RecordError("DrawPolygon", "", pdferr::InvalidCall, pdferr::description(pdferr::InvalidCall));
        return;
    }
    const float R = std::fabs(Ray);
    const float s = 360.0f / Sides;
    const float sigma = s < 0 ? -1.0f : 1.0f;
    std::string path = pointText(x + sigma * R, y) + " m";
    // Stops before the full turn, as the close bit passed to PaintPath draws the last side. Six
    // sides give lines to 60, 120, 180, 240 and 300 degrees.
    for (float e = s; std::fabs(e) < 360.0f; e += s) {
        float t = static_cast<float>(e * kDegree);
        path.append("\r").append(pointText(x + sigma * R * std::cos(t), y + R * std::sin(t))).append(" l");
    }
    WriteContent(path);
    PaintPath(Options | 2);
    SetLastBox(
        (x - R) * scale_, pageHeight_ - (y - R) * scale_, (x + R) * scale_, pageHeight_ - (y + R) * scale_);
    x_ = x * scale_;
    y_ = y * scale_;
}

void PdfWriter::DrawPolyline(const std::vector<std::string>& Points, std::int32_t Options)
{
    std::vector<float> values;
    values.reserve(Points.size());
    for (const auto& p : Points)
        values.push_back(static_cast<float>(pdftext::lenientNumber(p)));
    DrawPolyline(values, Options);
}

// Points holds x and y in turn, so an empty list or an odd count throws before anything is
// written.
void PdfWriter::DrawPolyline(const std::vector<float>& Points, std::int32_t Options)
{
    if (Points.empty() || Points.size() % 2 != 0)
        throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
    std::string path;
    // The box is gathered over all points, with y turned round first. On a page 800 high, scaled y
    // values of 100 and 300 become 700 and 500, so 500 is the lower edge.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < Points.size(); i += 2) {
        float X = scale_ * Points[i];
        float Y = scale_ * Points[i + 1];
        path += FormatReal(X) + " " + FormatReal(Y) + (i == 0 ? " m" : " l") + "\r";
        float pY = pageHeight_ - Y;
        if (i == 0) {
            minX = maxX = X;
            minY = maxY = pY;
        } else {
            minX = std::min(minX, X);
            maxX = std::max(maxX, X);
            minY = std::min(minY, pY);
            maxY = std::max(maxY, pY);
        }
    }
    lastBox_[0] = minX;
    lastBox_[1] = minY;
    lastBox_[2] = maxX;
    lastBox_[3] = maxY;
    WriteContent(path);
    PaintPath(Options);
    // A closed line ends where it began, so the position returns to the first point; otherwise it
    // is the last one.
    std::size_t at = (Options & 2) ? 0 : Points.size() - 2;
    x_ = Points[at] * scale_;
    y_ = Points[at + 1] * scale_;
}

// Takes a pattern name or a list of lengths split by semicolons, such as "3;1". The lengths, named
// ones included, are in document units and get scaled. A solid line is an empty array, for which
// the phase is set to 0.
void PdfWriter::SetDash(const std::string& Pattern, float Phase)
{
    const std::string name = pdftext::upperTrim(Pattern);
    std::vector<float> dashes;
    bool named = true;
    if (name.empty() || name == "SOLID")
        Phase = 0;
    else if (name == "DASH")
        dashes = { 0.1f };
    else if (name == "DOT")
        dashes = { 0.05f };
    else if (name == "DASHDOT")
        dashes = { 0.1f, 0.05f, 0.05f, 0.05f };
    else if (name == "DASHDOTDOT")
        dashes = { 0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f };
    else {
        named = false;
        for (const auto& part : SplitText(name, ";"))
            dashes.push_back(static_cast<float>(pdftext::lenientNumber(part)));
    }
    std::string array;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        if (!named || i > 0)
            array += " ";
        array += FormatScaled(dashes[i]);
    }
    WriteContent("[" + array + " ] " + FormatScaled(Phase) + " d");
}

// Cap bits 16, 32 and 64 become 0, 1 and 2, join bits 1, 2 and 4 likewise. This rests on nearbyint
// rounding halves to even in the default mode: 16 / 32.0 is 0.5 and gives 0, where std::round
// would give 1. Both values are written on each call, so Style 0 resets them.
void PdfWriter::SetLineStyle(std::int32_t Style, float MiterLimit)
{
    // Several cap or join bits together give no defined style: the highest
    // defined value is used.
    int cap = std::min(2, static_cast<int>(std::nearbyint((Style & 112) / 32.0)));
    int join = std::min(2, static_cast<int>(std::nearbyint((Style & 7) / 2.0)));
    WriteContent(std::to_string(cap) + " J");
    WriteContent(std::to_string(join) + " j");
    // PDF allows no miter limit below 1, so a smaller value leaves the current one in force.
    if (MiterLimit >= 1)
        WriteContent(FormatReal(MiterLimit) + " M");
}

void PdfWriter::SetLineWidth(float Width)
{
    // Written as a negation so that NaN is turned away along with negative widths. Zero passes and
    // means the thinnest line the device can draw.
    if (!(Width >= 0))
        return;
    lineWidth_ = Width * scale_;
    WriteContent(FormatReal(lineWidth_) + " w");
}

} // namespace tkr
