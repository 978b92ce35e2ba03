/*
 * Holds the one Hoofdvenster and the one Instellingen that the shell shares, each made on first
 * use and handed out by reference so that its callbacks can be filled in later. The helpers test a
 * callback before the call, because calling an empty std::function throws.
 */
#include "shell/state/Hoofdvenster.h"

#include <map>

namespace tkr::shell {

Hoofdvenster& HuidigHoofdvenster()
{
    static Hoofdvenster h;
    return h;
}

Instellingen& HuidigeInstellingen()
{
    static Instellingen i;
    return i;
}

std::string LeesInstelling(const std::string& naam)
{
    auto& i = HuidigeInstellingen();
    return i.lees ? i.lees(naam) : std::string();
}

void BewaarInstelling(const std::string& naam, const std::string& waarde)
{
    auto& i = HuidigeInstellingen();
    if (i.bewaar)
        i.bewaar(naam, waarde);
}

void Mededeling(const std::string& tekst, int achter, int voor, bool piep)
{
    auto& h = HuidigHoofdvenster();
    if (h.mededeling)
        h.mededeling(tekst, achter, voor, piep);
}

void VerwijderMededeling()
{
    auto& h = HuidigHoofdvenster();
    if (h.verwijderMededeling)
        h.verwijderMededeling();
}

} // namespace tkr::shell
