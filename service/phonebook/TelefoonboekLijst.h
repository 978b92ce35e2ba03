#pragma once
// The phone book of the service desk: its entries by name, and the call of the chosen
// entry's number on the modem line of the service home screen. The phone book has no
// line of its own: a call begun on the home screen is the call here, and the other way
// round; an open line is the sign that a call is up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::service {

class ServiceActieOmgeving;

// The call button's caption while no call is up.
inline constexpr const char* kNummerBellen = "Nummer Bellen";
// The command of the menu entry that opens the phone book.
inline constexpr std::string_view kTelefoonboekOpdracht = "telefoonboek";

// One entry as the list shows it; a column without a value is an empty text.
struct TelefoonboekRegel {
    std::string naam, nummer, omschrijving;
};
// Every entry, by name. None when the table cannot be read.
std::vector<TelefoonboekRegel> LeesTelefoonboek();

// What the phone book needs of its own screen.
class TelefoonboekOmgeving {
public:
    virtual ~TelefoonboekOmgeving() = default;
    // The number of the grid's current row, as shown.
    virtual std::string GekozenNummer() const = 0;
    // The call button (Command1(1)) and whether "Afsluiten" (Command1(0)) takes presses.
    virtual std::string BelKnop() const = 0;
    virtual void ZetBelKnop(const std::string& tekst) = 0;
    virtual void ZetAfsluitenAan(bool aan) = 0;
};

class TelefoonboekLijst {
public:
    // `thuis` gives the home screen's call side (its line, call button and call label)
    // while the home screen is there; without it there is nothing to call with, and the
    // buttons do nothing. `opdracht`: the command the screen was opened with; only the
    // phone book's own entry gets its buttons back after a hang-up.
    TelefoonboekLijst(
        TelefoonboekOmgeving& o, std::function<ServiceActieOmgeving*()> thuis, std::string_view opdracht);

    // The call button's caption at opening: "Afbreken" while the line is open.
    std::string KnopBijOpenen() const;
    // The call button: dials the current row's number while idle, hangs up on "Afbreken".
    void BelKnop();
    // "Afsluiten": an open line is closed, without hanging the modem up. The screen
    // closes afterwards.
    void Afsluiten();

private:
    void Kiezen();
    void Ophangen();
    // The call side now; nullptr once the home screen has gone.
    ServiceActieOmgeving* thuis() const;

    TelefoonboekOmgeving& o_;
    std::function<ServiceActieOmgeving*()> thuis_;
    bool eigenIngang_;
    // Gone with the screen: the hang-up's wait lets other keys run, which may close it.
    std::shared_ptr<int> leeft_ = std::make_shared<int>(0);
};

} // namespace tkr::service
