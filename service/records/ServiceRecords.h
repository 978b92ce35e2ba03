#pragma once
// The records of service planning in hand: a customer, a machine, its machine kind and a
// service visit, one value per column of their tables, each by its name. The columns
// keep their numbers in the tables (Field1 ..); Tekst(n) gives the text of column n for
// the code that walks them in order.
#include <array>
#include <cstdint>
#include <string>

namespace tkr::service {

// A customer (table Klanten). The texts are columns 1 .. 31; the machine count, the
// yearly visits and the notes flag are columns 32, 33 and 34.
class KlantRecord {
public:
    static constexpr int kTeksten = 31;
    std::string& Tekst(int kolom) { return tekst_.at(static_cast<size_t>(kolom - 1)); }
    const std::string& Tekst(int kolom) const { return tekst_.at(static_cast<size_t>(kolom - 1)); }
    // "10.000": two digits, a point and three digits
    std::string& Nummer() { return tekst_[0]; }
    const std::string& Nummer() const { return tekst_[0]; }
    std::string& Naam() { return tekst_[1]; }
    const std::string& Naam() const { return tekst_[1]; }
    std::string& Adres() { return tekst_[2]; }
    const std::string& Adres() const { return tekst_[2]; }
    std::string& Postcode() { return tekst_[3]; }
    const std::string& Postcode() const { return tekst_[3]; }
    std::string& Plaats() { return tekst_[4]; }
    const std::string& Plaats() const { return tekst_[4]; }
    std::string& Provincie() { return tekst_[5]; }
    const std::string& Provincie() const { return tekst_[5]; }
    std::string& Land() { return tekst_[6]; }
    const std::string& Land() const { return tekst_[6]; }
    std::string& Telefoon1() { return tekst_[7]; }
    const std::string& Telefoon1() const { return tekst_[7]; }
    std::string& Telefoon2() { return tekst_[8]; }
    const std::string& Telefoon2() const { return tekst_[8]; }
    // the description of an invoicing code
    std::string& Facturatie() { return tekst_[9]; }
    const std::string& Facturatie() const { return tekst_[9]; }
    std::string& ContactPersoon() { return tekst_[10]; }
    const std::string& ContactPersoon() const { return tekst_[10]; }
    std::string& Afdeling() { return tekst_[11]; }
    const std::string& Afdeling() const { return tekst_[11]; }
    std::string& Mobiel1() { return tekst_[12]; }
    const std::string& Mobiel1() const { return tekst_[12]; }
    std::string& Mobiel2() { return tekst_[13]; }
    const std::string& Mobiel2() const { return tekst_[13]; }
    std::string& Email() { return tekst_[14]; }
    const std::string& Email() const { return tekst_[14]; }
    std::string& InternetAdres() { return tekst_[15]; }
    const std::string& InternetAdres() const { return tekst_[15]; }
    std::string& FactuurAdres() { return tekst_[16]; }
    const std::string& FactuurAdres() const { return tekst_[16]; }
    std::string& FactuurPostcode() { return tekst_[17]; }
    const std::string& FactuurPostcode() const { return tekst_[17]; }
    std::string& FactuurPlaats() { return tekst_[18]; }
    const std::string& FactuurPlaats() const { return tekst_[18]; }
    // without the points of the card's mask
    std::string& BankNummer() { return tekst_[19]; }
    const std::string& BankNummer() const { return tekst_[19]; }
    // without the points of the card's mask
    std::string& GiroNummer() { return tekst_[20]; }
    const std::string& GiroNummer() const { return tekst_[20]; }
    std::string& KvKNummer() { return tekst_[21]; }
    const std::string& KvKNummer() const { return tekst_[21]; }
    std::string& BetalingsWijze() { return tekst_[22]; }
    const std::string& BetalingsWijze() const { return tekst_[22]; }
    // without the points of the card's mask
    std::string& BtwNummer() { return tekst_[23]; }
    const std::string& BtwNummer() const { return tekst_[23]; }
    std::string& Branche() { return tekst_[24]; }
    const std::string& Branche() const { return tekst_[24]; }
    std::string& Opmerkingen() { return tekst_[25]; }
    const std::string& Opmerkingen() const { return tekst_[25]; }
    // one or two plan weeks "ww-jj", a blank between
    std::string& PlanWeken() { return tekst_[26]; }
    const std::string& PlanWeken() const { return tekst_[26]; }
    // "dd-mm-yyyy"
    std::string& LaatsteBezoek() { return tekst_[27]; }
    const std::string& LaatsteBezoek() const { return tekst_[27]; }
    // not used
    std::string& Reserve() { return tekst_[28]; }
    const std::string& Reserve() const { return tekst_[28]; }
    // null, "wacht", "pland" or "klaar"
    std::string& StaatWeek1() { return tekst_[29]; }
    const std::string& StaatWeek1() const { return tekst_[29]; }
    std::string& StaatWeek2() { return tekst_[30]; }
    const std::string& StaatWeek2() const { return tekst_[30]; }
    int16_t& AantalMachines() { return aantalMachines_; }
    int16_t AantalMachines() const { return aantalMachines_; }
    // Planned visits a year over all machines: one per plan week of a machine.
    int16_t& BezoekenPerJaar() { return bezoekenPerJaar_; }
    int16_t BezoekenPerJaar() const { return bezoekenPerJaar_; }
    bool& HeeftNotities() { return heeftNotities_; }
    bool HeeftNotities() const { return heeftNotities_; }

private:
    std::array<std::string, kTeksten> tekst_ {};
    int16_t aantalMachines_ = 0;
    int16_t bezoekenPerJaar_ = 0;
    bool heeftNotities_ = false;
};

// A machine (table Machine): its kind (column 1, the article number) and columns 4 .. 19;
// columns 2 and 3 (customer and machine number) are the keys it is read by.
class MachineRecord {
public:
    std::string& Tekst(int kolom) { return tekst_.at(static_cast<size_t>(kolom - 1)); }
    const std::string& Tekst(int kolom) const { return tekst_.at(static_cast<size_t>(kolom - 1)); }
    // the article number of the machine kind
    std::string& Soort() { return tekst_[0]; }
    const std::string& Soort() const { return tekst_[0]; }
    std::string& SerieNummer() { return tekst_[3]; }
    const std::string& SerieNummer() const { return tekst_[3]; }
    std::string& Locatie() { return tekst_[4]; }
    const std::string& Locatie() const { return tekst_[4]; }
    std::string& Leverancier() { return tekst_[5]; }
    const std::string& Leverancier() const { return tekst_[5]; }
    std::string& Verkoper() { return tekst_[6]; }
    const std::string& Verkoper() const { return tekst_[6]; }
    std::string& AankoopBedrag() { return tekst_[7]; }
    const std::string& AankoopBedrag() const { return tekst_[7]; }
    // "dd-mm-yyyy"
    std::string& AankoopDatum() { return tekst_[8]; }
    const std::string& AankoopDatum() const { return tekst_[8]; }
    // "dd-mm-yyyy"
    std::string& LeverDatum() { return tekst_[9]; }
    const std::string& LeverDatum() const { return tekst_[9]; }
    std::string& WaterType() { return tekst_[10]; }
    const std::string& WaterType() const { return tekst_[10]; }
    // "J": under a service/warranty plan
    std::string& ServiceGarantie() { return tekst_[11]; }
    const std::string& ServiceGarantie() const { return tekst_[11]; }
    std::string& ZadaSysteem() { return tekst_[12]; }
    const std::string& ZadaSysteem() const { return tekst_[12]; }
    std::string& HardheidIn() { return tekst_[13]; }
    const std::string& HardheidIn() const { return tekst_[13]; }
    std::string& HardheidUit() { return tekst_[14]; }
    const std::string& HardheidUit() const { return tekst_[14]; }
    std::string& SpoelTijd() { return tekst_[15]; }
    const std::string& SpoelTijd() const { return tekst_[15]; }
    std::string& AantalSpoelingen() { return tekst_[16]; }
    const std::string& AantalSpoelingen() const { return tekst_[16]; }
    std::string& LaatsteBezoek() { return tekst_[17]; }
    const std::string& LaatsteBezoek() const { return tekst_[17]; }
    // one or two plan weeks "ww-jj", a blank between
    std::string& PlanWeek() { return tekst_[18]; }
    const std::string& PlanWeek() const { return tekst_[18]; }

private:
    std::array<std::string, 19> tekst_ {};
};

// A machine kind (table Articles). A value of its own: looking a kind up changes no
// machine; the code that gives a machine a kind sets the machine's Soort() itself.
struct ArtikelRecord {
    std::string ArticleNummer;
    std::string ArticleOmschrijving;
    std::string ArticleMerk;
    std::string ArticleType;
};

// A mechanic (table Monteur).
struct MonteurRecord {
    std::string Kort, Naam, Telefoon;
};

// A service visit (table ServHis): columns 4 .. 15 as typed, the date day first, and the
// ID of the history row to change or delete.
class ServiceRecord {
public:
    std::string& Tekst(int kolom) { return tekst_.at(static_cast<size_t>(kolom - 4)); }
    const std::string& Tekst(int kolom) const { return tekst_.at(static_cast<size_t>(kolom - 4)); }
    // "dd-mm-yyyy" as typed; stored year first
    std::string& Datum() { return tekst_[0]; }
    const std::string& Datum() const { return tekst_[0]; }
    std::string& Monteur() { return tekst_[1]; }
    const std::string& Monteur() const { return tekst_[1]; }
    // "SB" (older rows "S.B.") for a service visit
    std::string& Servicebeurt() { return tekst_[2]; }
    const std::string& Servicebeurt() const { return tekst_[2]; }
    std::string& Storing() { return tekst_[3]; }
    const std::string& Storing() const { return tekst_[3]; }
    std::string& Levering() { return tekst_[4]; }
    const std::string& Levering() const { return tekst_[4]; }
    std::string& Aftersale() { return tekst_[5]; }
    const std::string& Aftersale() const { return tekst_[5]; }
    std::string& Garantie() { return tekst_[6]; }
    const std::string& Garantie() const { return tekst_[6]; }
    std::string& Filter() { return tekst_[7]; }
    const std::string& Filter() const { return tekst_[7]; }
    std::string& Desinfectie() { return tekst_[8]; }
    const std::string& Desinfectie() const { return tekst_[8]; }
    std::string& KgZout() { return tekst_[9]; }
    const std::string& KgZout() const { return tekst_[9]; }
    std::string& Opmerkingen() { return tekst_[10]; }
    const std::string& Opmerkingen() const { return tekst_[10]; }
    std::string& NotaNummer() { return tekst_[11]; }
    const std::string& NotaNummer() const { return tekst_[11]; }
    int64_t ID = 0;

private:
    std::array<std::string, 12> tekst_ {};
};

} // namespace tkr::service
