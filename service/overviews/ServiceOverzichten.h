#pragma once
// The seven overview lists of service planning: customers by number, by plan week, by
// branch, by postcode (with machine and visit totals), by seller (one row per machine),
// the customers with an e-mail address, and the machine park. What each kind shows and
// reads, the customer of a picked row handed to the home screen, and the outputs of a
// list: fixed-width text for the word processor, the spreadsheet file and the e-mail
// addresses of the marked customers.
#include "shell/screens/Kolommen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::service {

enum class OverzichtKind { RelatieNummer, Planning, Branche, PostCode, Verkoper, Email, Machines, Onbekend };

// The kind of that name (compared exactly), as the menu entries name it.
OverzichtKind OverzichtKindVan(const std::string& soort);

// A column whose values show whole (phone numbers and mail addresses), with the columns
// that give up the room it needs, in turn.
struct HeleKolom {
    int kolom;
    std::vector<int> gevers;
};
// The grid of a kind: its columns (the last one the hidden row number or ID), its width
// and the columns shown whole.
struct OverzichtOpmaak {
    std::span<const lijsten::Kolom> kolommen;
    int rasterBreedte = 0; // twips
    std::span<const HeleKolom> heel;
};
OverzichtOpmaak OpmaakVan(OverzichtKind kind);

// The window caption: "Relatie-Overzicht obv. " + the kind as stored, or the machine park's.
std::string OverzichtTitel(const std::string& soort);

// The kind's name as the menu entries give it; empty for an unknown kind.
std::string OverzichtNaam(OverzichtKind kind);

// The rows of a list, cell by cell (`kolommen` cells a row, hidden column included). The
// cells are kept end to end in one text, so that a list of many rows stays small.
struct OverzichtRijen {
    int kolommen = 0;
    // The "PostCode" kind: the sums of "Mach." and "S.B." over the listed customers.
    bool totalen = false;
    int64_t machines = 0;
    int64_t bezoeken = 0;

    int64_t aantal() const { return kolommen ? static_cast<int64_t>(einden_.size()) / kolommen : 0; }
    std::string cel(int64_t rij, int kolom) const
    {
        const size_t i = static_cast<size_t>(rij * kolommen + kolom);
        const size_t begin = i == 0 ? 0 : einden_[i - 1];
        return tekst_.substr(begin, einden_[i] - begin);
    }
    // The next cell, filling the rows from the left.
    void Voeg(std::string_view cel)
    {
        tekst_ += cel;
        einden_.push_back(tekst_.size());
    }

private:
    std::string tekst_;
    std::vector<size_t> einden_;
};

// Reads the rows of a kind, each query once front to back. The number column and the
// hidden column count rows from 1. An unknown kind lists nothing. Throws db::DbError when
// the database cannot be read.
OverzichtRijen LeesOverzicht(OverzichtKind kind);

// A row picked in the list: the customer of number `nummer` becomes the current one on the
// home screen (picked from the overviews, without machine). Nothing more for the machine
// park or an empty number; true when a customer was handed over (and told as the new one).
bool KiesKlantUitOverzicht(OverzichtKind kind, const std::string& nummer);

// The grid as the outputs read it: rows counted with the title row (row 0).
struct OverzichtRaster {
    int rijen = 0;
    std::function<std::string(int rij, int kolom)> cel;
    std::function<bool(int rij)> gemarkeerd;
};

// The fixed-width text of the word-processor output (all rows, marks untouched), for the
// company name; `stap` runs once for each row visited.
std::string OverzichtTekst(OverzichtKind kind, const OverzichtRaster& raster, const std::string& bedrijf,
    const std::function<void()>& stap = {});

// The lines of the spreadsheet file: the dash lines, the titles and one line per data row,
// the columns the kind outputs.
std::vector<std::vector<std::string>> OverzichtCsvRijen(
    OverzichtKind kind, const OverzichtRaster& raster, const std::function<void()>& stap = {});

// The e-mail addresses of the marked customer rows, to be appended to the recipient box:
// each followed by ";" unless its row is the grid's last; an address equal to that of the
// marked row just before is taken once. `adres` looks a customer's address up (none: the
// row adds nothing); `naarRij` shows each row as it is visited.
std::string VerzamelAdressen(const OverzichtRaster& raster,
    const std::function<std::optional<std::string>(const std::string& nummer)>& adres,
    const std::function<void(int rij)>& naarRij = {});

// The stored e-mail address of a customer; none when there is no such customer or the
// address is null.
std::optional<std::string> KlantEmailAdres(const std::string& nummer);

} // namespace tkr::service
