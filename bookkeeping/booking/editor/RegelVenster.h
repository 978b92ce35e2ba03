#pragma once
// The journal's lines as the booking grid shows them. Only their line numbers are read
// up front; the rows of a block of lines are read, by line number, when the grid asks for
// a cell in it, and the last blocks read are kept.
#include "records/MutatieBoeken.h"
#include "platform/db/Database.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tkr::boeking {

class RegelVenster {
public:
    RegelVenster(mutatieboeken selectie, std::deque<int64_t> regels, bool bedragMetBtw);

    // The text of column k (a `Kolom`) of line i, counted from 0.
    std::string cel(int i, int k);
    // A zero document number, cost centre, VAT code or VAT amount is not shown: 1 for
    // such a cell, 0 for a shown one, -1 for a column where this does not apply.
    int verborgen(int i, int k);

    // A line was stored with number `regel`: it and every later line went one up.
    void Ingevoegd(int64_t regel);
    // Line `regel` was deleted: every later line went one down.
    void Verwijderd(int64_t regel);

    // The column names the selection reads, in the order of `Veld`.
    static std::vector<std::string> Kolommen() { return { kVelden.begin(), kVelden.end() }; }

private:
    enum Veld : size_t {
        REGEL,
        REKEN,
        NAAM,
        RELAT,
        FAKTUUR,
        KOSTPLAATS,
        DATUM,
        BEDRAG,
        BTW_BEDRAG,
        BTW_CODE,
        BTW_REK,
        OMSCHRIJV,
        kAantalVelden
    };
    static constexpr std::array<const char*, kAantalVelden> kVelden
        = { "REGEL", "REKEN", "NAAMREKENI", "RELAT", "FAKTUUR", "KOSTPLAATS", "DATUM", "BEDRAG", "BTW_BEDRAG",
              "BTW_CODE", "BTW_REK", "OMSCHRIJV" };
    static constexpr int kBlok = 64;
    static constexpr size_t kBewaardeBlokken = 8;
    static constexpr size_t kGeen = static_cast<size_t>(-1);

    using Rij = const db::Value*;
    struct Blok {
        int begin = 0;
        uint64_t gebruikt = 0;
        std::vector<db::Value> waarden; // kAantalVelden a line; NULL for a line not read
    };

    // The values of line i, read with its block when the block is not at hand.
    Rij rij(int i);
    // The lines begin .. begin + kBlok - 1 from the file.
    Blok leesBlok(int begin);
    // The VAT of a line whose VAT account is its own account (the VAT line itself) is
    // not shown.
    static bool btwTonen(Rij r);

    bool weg(size_t i) const { return i < weg_.size() && weg_[i]; }

    mutatieboeken selectie_;
    // The line numbers; a deleted line keeps a place, marked in weg_, whose number moves
    // with the others and is never read. Held in blocks, so that a long journal's numbers
    // are read into place without being copied each time the list grows.
    std::deque<int64_t> regels_;
    std::vector<bool> weg_;
    // The numbers rise (a selection by line number): a line stored or deleted moves only
    // the numbers from its own on, found by halving.
    bool oplopend_;
    bool metBtw_;
    std::vector<Blok> blokken_;
    uint64_t klok_ = 0;
};

} // namespace tkr::boeking
