#pragma once
// The notes file of a service customer: a rich-text document in the program folder's
// "Files" folder, named after the customer number. The program writes it once, with a
// short header of the customer, and from then on it is the user's.
#include <string>

namespace tkr::service {

// Program folder + "/Files/file" + number + ".rtf"; empty when the number would not make
// one plain file name in that folder.
std::string NotitiePad(const std::string& programmaMap, const std::string& klantNummer);
// Text as RTF writes it: "\", "{" and "}" escaped, every character beyond ASCII as an
// escape (its code in the document's code page, Windows-1252, or else its Unicode), so
// the file is plain ASCII whatever the customer is called.
std::string RtfTekst(const std::string& utf8);
// The document of a new notes file: the customer's number, name, street, postcode and
// place under each other in a fixed-pitch font, then a rule.
std::string NotitieInhoud(const std::string& nummer, const std::string& naam, const std::string& adres,
    const std::string& postcode, const std::string& plaats);

// What a click on the notes box needs of the screen and the program.
class NotitieOmgeving {
public:
    virtual ~NotitieOmgeving() = default;
    virtual std::string ProgrammaMap() const = 0;
    // The notes box: blue and in front (a notes file exists), and its typed text.
    virtual void NotitieVakBlauw() = 0;
    virtual std::string NotitieVakTekst() const = 0;
    // Opens a file with the desktop's program; false when it could not.
    virtual bool OpenBestand(const std::string& pad) = 0;
};

// A click on the notes box of the current customer: writes the notes file when there is
// none yet (and the box holds no text), marks the customer as having one and opens it.
// A file that cannot be written gets a red banner and is not opened.
void NotitiesKlik(NotitieOmgeving& o);

} // namespace tkr::service
