/*
 * Trims, changes case and reads numbers for the writer, without keeping state. upperTrim joins two
 * of the routines into the form used for pattern names. Case is changed byte by byte, so
 * characters of several bytes are not treated as one.
 */
#include "pdf/writer/PdfText.h"

#include <cctype>
#include <cmath>

namespace tkr::pdftext {

// Removes blanks at the ends; tabs stay.
std::string trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

std::string upper(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upperTrim(const std::string& s)
{
    return upper(trim(s));
}

double lenientNumber(const std::string& s)
{
    std::string t;
    // Blanks and tabs go before parsing, so "1 234.5" reads as 1234.5.
    for (char c : s) {
        if (c != ' ' && c != '\t')
            t += c;
    }
    std::size_t i = 0;
    double sign = 1;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        sign = t[i] == '-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    bool any = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
        value = value * 10 + (t[i] - '0');
        ++i;
        any = true;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        double f = 0.1;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            value += (t[i] - '0') * f;
            f /= 10;
            ++i;
            any = true;
        }
    }
    // An exponent counts only after a digit: "e5" reads as 0.
    if (any && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        int esign = 1;
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) {
            esign = t[j] == '-' ? -1 : 1;
            ++j;
        }
        int e = 0;
        bool digits = false;
        // The limit stops e after at most a few digits, long before it could overflow.
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])) && e < 400) {
            e = e * 10 + (t[j] - '0');
            ++j;
            digits = true;
        }
        if (digits)
            value *= std::pow(10.0, esign * e);
    }
    return any ? sign * value : 0;
}

} // namespace tkr::pdftext
