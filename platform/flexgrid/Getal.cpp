/*
 * Reads a number from text in one pass: it trims blanks, takes an optional sign, then gathers
 * digits, and the first character that fits nowhere ends the attempt without a value.
 */
#include "platform/flexgrid/Getal.h"

#include "platform/locale/Locale.h"

#include <cctype>

namespace tkr {

std::optional<long double> leesGetal(std::string_view t)
{
    const char sep = locale::DecimaalTeken.empty() ? ',' : locale::DecimaalTeken[0];
    size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    size_t end = t.size();
    while (end > i && t[end - 1] == ' ')
        --end;
    bool neg = false;
    if (i < end && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    long double v = 0;
    long double scale = 1;
    bool digits = false, decimals = false;
    for (; i < end; ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            if (decimals) {
                // With a comma as separator, "12,5" has v = 12 here; scale becomes 0.1 and v
                // becomes 12 + 0.1 * 5 = 12.5.
                scale /= 10;
                v += scale * (c - '0');
            } else {
                v = v * 10 + (c - '0');
            }
        } else if (c == sep && !decimals) {
            decimals = true;
        } else {
            return std::nullopt;
        }
    }
    // Blank text, a lone sign or a lone separator has no value.
    if (!digits)
        return std::nullopt;
    return neg ? -v : v;
}

} // namespace tkr
