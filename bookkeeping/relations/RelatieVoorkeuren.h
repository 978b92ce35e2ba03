#pragma once
// The default settings per relation kind without their window: eleven rows with a value
// for debtors, creditors and other relations (rows 5 to 11 for debtors only), kept in
// the settings row and, for combined bookings, in the settings store.
#include <array>
#include <string>
#include <vector>

namespace tkr::relaties {

class VoorkeurenOmgeving {
public:
    virtual ~VoorkeurenOmgeving() = default;
    virtual void Mededeling(const std::string& tekst, bool rood = false) = 0;
    virtual void VerwijderMededeling() = 0;
};

class RelatieVoorkeuren {
public:
    explicit RelatieVoorkeuren(VoorkeurenOmgeving& omgeving);

    static constexpr int kRijen = 11;
    // Rows count from 1, columns 0 (debtors) to 2 (other relations). The first row reads
    // a little differently until the cursor has stood in it.
    static const char* Omschrijving(int rij, bool eersteKeer = false);
    static bool Invoerbaar(int rij, int kolom);
    // The longest value of a cell of the row.
    static int Lengte(int rij, int kolom);
    static bool IsJN(int rij) { return (rij >= 3 && rij <= 8) || rij >= 10; }

    void Laad();
    const std::string& waarde(int rij, int kolom) const
    {
        return waarden_[idx(rij)][static_cast<size_t>(kolom)];
    }
    // The text a cell shows, taken over from the screen.
    void ZetWaarde(int rij, int kolom, const std::string& tekst)
    {
        waarden_[idx(rij)][static_cast<size_t>(kolom)] = tekst;
    }
    // A typed character: a digit goes into a number row, J or N toggles a J/N cell.
    // False when the character is refused.
    bool Teken(int rij, int kolom, char teken);
    void Wis(int rij, int kolom);
    // Enter in a cell: takes the row and stores it as the row's cell asks. False when
    // the value is refused and the cursor stays.
    bool Enter(int rij, int kolom);
    // The last Enter stored the settings.
    bool rijOpgeslagen() const { return rijOpgeslagen_; }
    // The button "&Wijzigen": every value stored; false, with a red banner, when they
    // could not be written.
    bool Opslaan();
    // The drop-down of a cell; empty for a cell without one.
    std::vector<std::string> Keuzelijst(int rij, int kolom) const;
    // The rate column of TABELW that the VAT accounts are checked against (0: none).
    int rateKolom() const { return kolomNr_; }

private:
    static size_t idx(int rij) { return static_cast<size_t>(rij - 1); }
    void neemRij(int rij, int kolom);
    bool schrijf();

    VoorkeurenOmgeving& omgeving_;
    std::array<std::array<std::string, 3>, kRijen> waarden_ {};
    int kolomNr_ = 0;
    bool rijGewijzigd_ = false;
    bool rijOpgeslagen_ = false;
};

} // namespace tkr::relaties
