#pragma once
// Date texts as the program reads them: day, month and year in Dutch order ("31-12-2019",
// "5-1-19", "31/12/2019") or year first with a four-digit year ("2019-12-31", "2019-1-5").
// "-" or "/" separate the parts; two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999.
#include <optional>
#include <string>

namespace tkr {

struct Datum {
    int jaar = 0;
    int maand = 0;
    int dag = 0;
    auto operator<=>(const Datum&) const = default;
};

// The calendar date of the text (blanks around it allowed), or nothing when it is none.
std::optional<Datum> LeesDatum(const std::string& tekst);
bool IsDatum(const std::string& tekst);

// Today's date on this computer's clock.
Datum Vandaag();

// "dd-mm-yyyy" and "yyyy-mm-dd".
std::string DagEerst(const Datum& d);
std::string JaarEerst(const Datum& d);

} // namespace tkr
