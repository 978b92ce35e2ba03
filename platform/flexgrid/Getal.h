#pragma once
// Reading cell text as a number the way the user's locale writes it: an optional
// sign, digits, and at most one decimal separator (tkr::locale::DecimaalTeken),
// blanks around it allowed. Used for numeric sorting and searching in grids only;
// amounts themselves are handled in whole cents elsewhere.
#include <optional>
#include <string_view>

namespace tkr {

std::optional<long double> leesGetal(std::string_view text);
inline bool isGetal(std::string_view text)
{
    return leesGetal(text).has_value();
}

} // namespace tkr
