#pragma once
// The dictionary page generator: from a word register (an HTML file with one line per
// word: a link to the word's page, the word and a short description) and a template
// page it writes one page per word, one page per initial letter, and renumbers the
// register's links. The files lie in fixed folders under the program folder.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tkr::woordenboek {

struct Mappen {
    std::filesystem::path invoer; // register.htm, registercopy.htm, 88181810.htm, testje.htm
    std::filesystem::path uitvoer; // the word pages and the letter pages
    std::string webAdres; // the site's base address, before "Woordenboek/"
};

// The folders under the program folder: "document/websites/woordenboekinput" and
// ".../woordenboekoutput".
Mappen StandaardMappen(const std::string& programmaMap);

// What a run shows on its screen and in the program.
class Omgeving {
public:
    virtual ~Omgeving() = default;
    virtual void ToonVoortgang(int64_t waarde, int64_t maximum) = 0;
    virtual void VerbergVoortgang() = 0;
    virtual void KnopTekst(const std::string& tekst) = 0; // the caption of "Afsluiten"
    virtual void StartTijd(const std::string& tekst) = 0; // Label1
    virtual void Mededeling(const std::string& tekst) = 0; // green banner, black text
    // Lets the screen take its events once; true when the run is to stop.
    virtual bool MoetStoppen() = 0;
};

// "#00000000": at least eight digits.
std::string Nummer(int64_t n);

class Generator {
public:
    Generator(Mappen mappen, Omgeving& omgeving);

    // "Individueel": one page per word, from the template.
    void WoordPaginas();
    // "Per Letter": the register lines of each initial letter on a page of their own.
    void LetterPaginas();
    // "Herindexen": the numbers of the register's links made equal to the word count.
    void Herindexeren();

    // The count of carriage returns in the register: every run's progress maximum.
    int64_t TelRegels() const;
    // Line n (from 0) of a file: the part from the current word start up to "</a>" when
    // the line has "</a>" beyond it, else the whole line; empty past the last line.
    std::string HaalRegisterRegel(const std::filesystem::path& bestand, int64_t n) const;

private:
    Mappen m_;
    Omgeving& o_;
    int64_t codePositie_ = 0; // 1-based position of the word's number, 0 for none
    std::string onthoudenLetter_;
};

} // namespace tkr::woordenboek
