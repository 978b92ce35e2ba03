#pragma once
// What every record class shares: the recordset it hands out and keeps as
// `CurrentRecord`, and the conversions of the values it moves between the shared
// records and the database.
#include "platform/db/Database.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tkr {

// The result of a record-class operation: nothing at all, a recordset that was
// never opened (an operation that ran no statement), or the rows of a SELECT.
// Copies share one recordset and its position, so the value a screen got back and
// the class's `CurrentRecord` move together.
class RecordRef {
public:
    RecordRef() = default; // nothing
    static RecordRef Ongeopend();
    static RecordRef Open(db::Recordset rs);

    bool IsNiets() const { return toestand_ == Toestand::Niets; }
    bool IsOpen() const { return toestand_ == Toestand::Open; }
    // A lookup found something: the rows are open and stand on a row. This is how a
    // caller tells a found record from "not found", which leaves no trace elsewhere.
    bool HeeftRij() const { return IsOpen() && !rs_->eof(); }
    // The rows; reading from nothing or from an unopened recordset is an error (DbError).
    db::Recordset& operator*() const;
    db::Recordset* operator->() const { return &**this; }

private:
    enum class Toestand { Niets, Ongeopend, Open };
    Toestand toestand_ = Toestand::Niets;
    std::shared_ptr<db::Recordset> rs_;
};

namespace data {

// Removes blanks (spaces and tabs) at both ends.
std::string Trim(std::string_view s);
std::string Hoofdletters(std::string_view s);
// The first n characters (not bytes) of UTF-8 text.
std::string Knip(std::string_view s, size_t n);
// A whole number written as text ("  0042 " gives 42); nullopt for anything else.
std::optional<int64_t> LeesGeheel(std::string_view s);
// The whole number of a key typed as text; refuses (DbError) what is no number.
int64_t GeheelOfWeiger(std::string_view s, const char* wat);
// A decimal number ("12.5", "12,5"); nullopt for anything else.
std::optional<double> LeesGetal(std::string_view s);

// A date text as the program reads it ("dd-mm-yyyy", "d-m-yy", "yyyy-mm-dd", ...) as
// "yyyy-mm-dd"; nullopt when it is no date of the calendar.
std::optional<std::string> IsoDatum(std::string_view tekst);
// The same, refusing (DbError) what is no date.
std::string IsoDatumOfWeiger(std::string_view tekst, const char* wat);
// "yyyy-mm-dd" as "dd-mm-yyyy"; other text comes back trimmed.
std::string DatumTekst(std::string_view iso);
// Today as "yyyy-mm-dd" and as "dd-mm-yyyy".
std::string VandaagIso();
std::string VandaagTekst();

// A column read as text: NULL gives `leeg`.
std::string Tekst(const db::Value& v, const std::string& leeg = {});

} // namespace data
} // namespace tkr
