/*
 * Formats a numeric text to a fixed number of decimals on its characters alone: the sign comes
 * off, the text is split at the separator, the fraction is cut or padded, rounding is carried
 * through the digits, and the parts are joined again.
 */
#include "grid/Opmaak.h"

#include "platform/flexgrid/Getal.h"
#include "platform/locale/Locale.h"

namespace tkr {

std::string FormatGetal(std::string_view tekst, int decimalen)
{
    if (!isGetal(tekst))
        return std::string(tekst);
    const char sep = locale::DecimaalTeken.empty() ? ',' : locale::DecimaalTeken[0];
    std::string t;
    for (char c : tekst) {
        if (c != ' ')
            t += c;
    }
    bool neg = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        neg = t[0] == '-';
        t.erase(0, 1);
    }
    const size_t p = t.find(sep);
    std::string heel = p == std::string::npos ? t : t.substr(0, p);
    std::string frac = p == std::string::npos ? std::string() : t.substr(p + 1);
    // One digit more than asked is kept; it decides the rounding and is then dropped.
    frac.resize(static_cast<size_t>(decimalen) + 1, '0');
    const bool omhoog = frac.back() >= '5';
    frac.pop_back();
    std::string cijfers = heel + frac;
    if (omhoog) {
        int i = static_cast<int>(cijfers.size()) - 1;
        for (; i >= 0; --i) {
            if (cijfers[i] == '9') {
                cijfers[i] = '0';
            } else {
                ++cijfers[i];
                break;
            }
        }
        // The carry ran past the first digit: 9,996 at two decimals becomes 999, then 000, then
        // 1000, giving 10,00.
        if (i < 0)
            cijfers.insert(cijfers.begin(), '1');
    }
    std::string h = cijfers.substr(0, cijfers.size() - decimalen);
    const std::string f = cijfers.substr(cijfers.size() - decimalen);
    while (h.size() > 1 && h[0] == '0')
        h.erase(0, 1);
    if (h.empty())
        h.assign(1, '0');
    // A value that rounds to zero loses its minus: -0,004 gives 0,00.
    const bool nul = h == "0" && f.find_first_not_of('0') == std::string::npos;
    std::string uit = h;
    if (neg && !nul)
        uit.insert(uit.begin(), '-');
    if (decimalen > 0)
        uit += sep + f;
    return uit;
}

} // namespace tkr
