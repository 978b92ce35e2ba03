// The gradient painter: a linear colour gradient at a chosen angle, painted
// as a row of parallel one-pixel lines, each in one colour.
#include "downloader/lib/Library.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <stdexcept>

namespace tkr::downloader {

namespace {

// Paints a two-colour gradient on a paint device and lets callers reach it by name and id through
// CallMember. Draw checks the device, holds back window updates and hands over to
// DrawGradientLines. That method places a first line from the angle, shifts it pixel by pixel
// across the surface, takes one colour a line from BlendColors and has DrawLine set the pixels.
// The two colours and the angle are the state kept between calls, so they must be set before Draw.
// Colours are whole numbers with red in the low byte, then green, then blue.
struct PointF {
    float x = 0;
    float y = 0;
};
struct PointL {
    int32_t x = 0;
    int32_t y = 0;
};

// Rounding to the nearest whole number, halves to the even neighbour.
int32_t roundEven(double v)
{
    return static_cast<int32_t>(std::nearbyint(v));
}

double SafeDivide(double numerator, double divisor)
{
    return divisor == 0 ? 0 : numerator / divisor;
}

// Turns p counter-clockwise about c, as seen on the screen (y points down).
void RotatePoint(const PointF& c, PointF& p, float degrees)
{
    const float rad = static_cast<float>(degrees * 0.017453292519943278);
    // Both distances are taken before p changes, since the new y still needs the old x. With c at
    // (0, 0), p at (10, 0) and 90 degrees, p becomes (0, -10), above c on the screen.
    const float dx = p.x - c.x, dy = p.y - c.y;
    const double cosine = std::cos(double(rad)), sine = std::sin(double(rad));
    p.x = static_cast<float>(c.x + dx * cosine + dy * sine);
    p.y = static_cast<float>(c.y - (dx * sine - dy * cosine));
}

// The system colour of a Windows colour index, from the client's palette.
int32_t systemColour(int32_t index)
{
    // The index is used unchecked and must lie between 0 and 24; colourValue sees to that.
    static const QPalette::ColorRole roles[25] = { QPalette::Window, QPalette::Dark, QPalette::Highlight,
        QPalette::Window, QPalette::Window, QPalette::Base, QPalette::Shadow, QPalette::WindowText,
        QPalette::Text, QPalette::HighlightedText, QPalette::Window, QPalette::Window, QPalette::Dark,
        QPalette::Highlight, QPalette::HighlightedText, QPalette::Button, QPalette::Dark,
        QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText, QPalette::Light,
        QPalette::Shadow, QPalette::Midlight, QPalette::ToolTipText, QPalette::ToolTipBase };
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    const QColor c = palette.color(roles[index]);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

int32_t colourValue(int32_t value)
{
    // A system colour has the top bit set, which makes the number negative, and its index in the
    // other bits: 0x8000000F is index 15 and gives the Button role. A negative number with an
    // index above 24 is passed on as it stands.
    if (value < 0 && (value & 0x7FFFFFFF) <= 24)
        return systemColour(value & 0x7FFFFFFF);
    return value;
}

class clsGradient final : public DispatchObject<_clsGradient> {
public:
    // The ids paired with the names here must match the cases in CallMember, or a call by name
    // reaches the wrong member or none.
    clsGradient()
        : DispatchObject(IID__clsGradient,
            { { "Draw", 0x60030003 }, { "BlendColors", 0x60030004 }, { "Color1", 0x68030002 },
                { "Color2", 0x68030001 }, { "Angle", 0x68030000 } })
    {
    }

    HRESULT Draw(QPaintDevice** picObj, VARIANT_BOOL* pResult) override
    {
        if (!pResult)
            return E_POINTER;
        *pResult = VARIANT_FALSE;
        QPaintDevice* device = picObj ? *picObj : nullptr;
        if (!device) {
            ShowMessage("Object required", "Downloader", BoxIcon::Exclamation);
            return S_OK;
        }
        // For a device that is no widget, such as an image, the cast gives null and the update
        // steps are skipped. The old setting is kept so that a window whose updates were already
        // off stays that way.
        QWidget* window = dynamic_cast<QWidget*>(device);
        const bool wasEnabled = window && window->updatesEnabled();
        if (window)
            window->setUpdatesEnabled(false);
        const int32_t width = device->width(), height = device->height();
        if (width > 1 && height > 1)
            *pResult = DrawGradientLines(device, width, height) > 0 ? VARIANT_TRUE : VARIANT_FALSE;
        if (window)
            window->setUpdatesEnabled(wasEnabled);
        return S_OK;
    }

    HRESULT BlendColors(int32_t lColor1, int32_t lColor2, int32_t lSteps, std::vector<int32_t>* laRetColors,
        int32_t* pResult) override
    {
        if (!laRetColors || !pResult)
            return E_POINTER;
        // Two entries are the least that hold both end colours, and this keeps the divisor below
        // positive. The caller learns the raised count through pResult.
        if (lSteps < 2)
            lSteps = 2;
        const int32_t r1 = lColor1 & 0xFF, g1 = (lColor1 >> 8) & 0xFF, b1 = (lColor1 >> 16) & 0xFF;
        const int32_t r2 = lColor2 & 0xFF, g2 = (lColor2 >> 8) & 0xFF, b2 = (lColor2 >> 16) & 0xFF;
        // The distance is divided by the number of colours, and the last entry is lColor2 itself.
        // From red 0 to red 100 in 4 steps, the step is 25 and the reds are 0, 25, 50 and 100.
        const float rs = static_cast<float>(SafeDivide(r2 - r1, lSteps));
        const float gs = static_cast<float>(SafeDivide(g2 - g1, lSteps));
        const float bs = static_cast<float>(SafeDivide(b2 - b1, lSteps));
        try {
            laRetColors->assign(static_cast<size_t>(lSteps), 0);
        } catch (const std::exception&) {
            return E_OUTOFMEMORY;
        }
        (*laRetColors)[0] = lColor1;
        (*laRetColors)[lSteps - 1] = lColor2;
        // Each colour is reckoned from the start colour and not from its neighbour, so rounding
        // does not add up along the row.
        for (int32_t i = 1; i <= lSteps - 2; ++i) {
            const int32_t r = roundEven(r1 + double(i * rs));
            const int32_t g = roundEven(g1 + double(i * gs));
            const int32_t b = roundEven(b1 + double(i * bs));
            (*laRetColors)[i] = r + 256 * g + 65536 * b;
        }
        *pResult = lSteps;
        return S_OK;
    }

    HRESULT put_Color1(int32_t lData) override
    {
        // A system colour is resolved when it is set, so a later change of palette does not alter
        // the stored colour.
        color1_ = colourValue(lData);
        return S_OK;
    }
    HRESULT get_Color1(int32_t* pResult) override { return get(color1_, pResult); }
    HRESULT put_Color2(int32_t lData) override
    {
        color2_ = colourValue(lData);
        return S_OK;
    }
    HRESULT get_Color2(int32_t* pResult) override { return get(color2_, pResult); }
    HRESULT put_Angle(float fData) override
    {
        // Folds the angle into one turn, as DrawGradientLines picks its case by quarter: -90
        // becomes 270 and 450 becomes 90.
        angle_ = static_cast<float>(fData - 360.0 * std::floor(double(fData) / 360.0));
        return S_OK;
    }
    HRESULT get_Angle(float* pResult) override { return get(angle_, pResult); }

protected:
    HRESULT CallMember(int32_t dispId, Call& call) override
    {
        switch (dispId) {
        case 0x60030003:
            if (call.is(DISPATCH_METHOD, 1)) {
                QPaintDevice* device = call.ref<QPaintDevice*>(0);
                VARIANT_BOOL drawn = VARIANT_FALSE;
                const HRESULT hr = Draw(&device, &drawn);
                call.result = drawn != VARIANT_FALSE;
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x60030004:
            if (call.is(DISPATCH_METHOD, 4)) {
                int32_t count = 0;
                const HRESULT hr = BlendColors(call.integer(0), call.integer(1), call.integer(2),
                    call.ref<std::vector<int32_t>*>(3), &count);
                call.result = count;
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x68030002:
            return property(call, color1_, &clsGradient::put_Color1);
        case 0x68030001:
            return property(call, color2_, &clsGradient::put_Color2);
        case 0x68030000:
            if (call.is(DISPATCH_PROPERTYGET, 0))
                return call.result = angle_, S_OK;
            if (call.is(DISPATCH_PROPERTYPUT, 1))
                return put_Angle(static_cast<float>(call.number(0)));
            return DISP_E_BADPARAMCOUNT;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    HRESULT property(Call& call, int32_t value, HRESULT (clsGradient::*put)(int32_t))
    {
        if (call.is(DISPATCH_PROPERTYGET, 0))
            return call.result = value, S_OK;
        if (call.is(DISPATCH_PROPERTYPUT, 1))
            return (this->*put)(call.integer(0));
        return DISP_E_BADPARAMCOUNT;
    }

    template <typename T> static HRESULT get(T value, T* out)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    // A one-pixel line from `from` up to, not including, `to`.
    static void DrawLine(QImage& layer, PointL from, PointL to, int32_t colour)
    {
        const QRgb rgb = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        // Bresenham's method, with dy kept negative so that err weighs both distances in one
        // number. From (0, 0) to (2, 1) it sets (0, 0) and (1, 1), then stops. Equal ends set
        // nothing.
        const int32_t dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
        const int32_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
        int32_t err = dx + dy;
        int32_t x = from.x, y = from.y;
        while (x != to.x || y != to.y) {
            if (x >= 0 && y >= 0 && x < layer.width() && y < layer.height())
                reinterpret_cast<QRgb*>(layer.scanLine(y))[x] = rgb;
            const int32_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    int32_t DrawGradientLines(QPaintDevice* device, int32_t W, int32_t H)
    {
        try {
            QPainter painter;
            if (!painter.begin(device))
                throw std::runtime_error("The device cannot be painted on");
            const PointF c { float(std::floor(W / 2.0)), float(std::floor(H / 2.0)) };
            const double m = W > H ? W : H;
            // Half the diagonal of a square on the longer side, plus one pixel. For 100 by 50 that
            // is (141.42 + 2) / 2 = 71.71, so a line at 45 degrees still reaches 50.7 pixels
            // either way, past the edge.
            const float r = static_cast<float>((std::sqrt(m * m + m * m) + 2) / 2);
            PointF p0 { c.x - r, c.y }, p1 { c.x + r, c.y };
            // The lines run square to the gradient's direction, hence the extra quarter turn.
            const double turn = double(angle_) + 90;
            const float a = static_cast<float>(turn - 360 * std::floor(turn / 360));
            RotatePoint(c, p0, a);
            RotatePoint(c, p1, a);
            const bool steep = std::fabs(float(p0.y - p1.y)) >= std::fabs(float(p0.x - p1.x));

            float ox = 0, oy = 0;
            int32_t sx = 0, sy = 0;
            const float A = angle_;
            // Puts the first line at the side where color1_ belongs and sets the way it moves:
            // from the left at 0 degrees, the bottom at 90, the right at 180 and the top at 270.
            // An angle shared by two ranges takes the earlier one.
            if (A >= 0 && A <= 90) {
                if (steep)
                    ox = -std::max(p0.x, p1.x), sx = 1;
                else
                    oy = float(H) - std::min(p0.y, p1.y), sy = -1;
            } else if (A >= 90 && A <= 180) {
                if (steep)
                    ox = float(W) - std::min(p0.x, p1.x), sx = -1;
                else
                    oy = float(H) - std::min(p0.y, p1.y), sy = -1;
            } else if (A >= 180 && A <= 270) {
                if (steep)
                    ox = float(W) - std::min(p0.x, p1.x), sx = -1;
                else
                    oy = -std::max(p0.y, p1.y), sy = 1;
            } else {
                if (steep)
                    ox = -std::max(p0.x, p1.x), sx = 1;
                else
                    oy = -std::max(p0.y, p1.y), sy = 1;
            }

            std::vector<PointL> points;
            points.reserve(1000);
            points.push_back({ roundEven(float(ox + p0.x)), roundEven(float(oy + p0.y)) });
            points.push_back({ roundEven(float(ox + p1.x)), roundEven(float(oy + p1.y)) });
            for (;;) {
                // Points lie in pairs, so the second last is the same end of the line before. The
                // new point is worked out before push_back may move the storage; prev must not be
                // used after that.
                const PointL& prev = points[points.size() - 2];
                points.push_back({ prev.x + sx, prev.y + sy });
                const PointL& a1 = points[points.size() - 1];
                const PointL& a2 = points[points.size() - 2];
                // Stops when both ends are past the far edge. At angle 0 and width 100 the lines
                // run from x 0 to x 101, which makes 204 points.
                const bool complete = sx == 1 ? (a1.x > W && a2.x > W)
                    : sx == -1                ? (a1.x < 0 && a2.x < 0)
                    : sy == 1                 ? (a1.y > H && a2.y > H)
                                              : (a1.y < 0 && a2.y < 0);
                if (complete)
                    break;
            }
            const int32_t n = static_cast<int32_t>(points.size());
            std::vector<int32_t> colours;
            int32_t count = 0;
            // An odd count leaves the last point without a partner: 207 points make 103 lines, and
            // 103.5 rounds to 104 colours, so there is still one for each line.
            BlendColors(color1_, color2_, roundEven(n / 2.0), &colours, &count);
            // The lines are drawn into a transparent layer that is then laid
            // over the device: every line keeps the same pixel steps
            // wherever it is cut by the edge, so neighbouring lines leave no gaps.
            QImage layer(W, H, QImage::Format_ARGB32);
            layer.fill(Qt::transparent);
            int32_t j = 0;
            for (; j <= n - 2; j += 2)
                DrawLine(layer, points[j], points[j + 1], colours[j / 2]);
            painter.drawImage(0, 0, layer);
            return j;
        } catch (const std::exception& e) {
            ShowMessage(e.what(), "GradientRect", BoxIcon::Exclamation);
            return 0;
        }
    }

    int32_t color1_ = 16777168;
    int32_t color2_ = 4194304;
    // At 272 the lines lie almost flat and run from color1_ at the top to color2_ at the bottom.
    float angle_ = 272;
};

} // namespace

IUnknown* CreateGradient()
{
    return static_cast<_clsGradient*>(new clsGradient());
}

} // namespace tkr::downloader
