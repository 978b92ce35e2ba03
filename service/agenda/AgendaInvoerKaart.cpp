/*
 * Turns the key, focus and button events of the agenda entry into field texts, flags and focus
 * moves, and stores the finished message. Laad fills in the date, the staff names and the
 * customer. The limit date is accepted from the mask box, by Enter or when the staff list takes
 * the focus, and choosing a staff member then enables the entry button through modusKnopAan_.
 * voerIn needs two presses, remembered in bevestig_, before it stores the message, closes the card
 * and asks for the overview.
 */
#include "service/agenda/AgendaInvoerKaart.h"

#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/ui/VirtualKeys.h"
#include "service/agenda/AgendaLijst.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <strings.h>

namespace tkr::service {

namespace {

bool alleenWit(const std::string& s)
{
    // An empty text counts as blank too, since all_of is true on an empty range. The unsigned char
    // matters: isspace is undefined for negative values, which accented letters can give as plain
    // char.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

AgendaInvoerKaart::AgendaInvoerKaart(AgendaInvoerOmgeving& omgeving)
    : o_(omgeving)
{
}

void AgendaInvoerKaart::Ontlaad()
{
    bevestig_ = false;
}

void AgendaInvoerKaart::Laad()
{
    bevestig_ = false;
    tekst_.fill({});
    tekst_[0] = data::VandaagTekst();
    medewerkers_.clear();
    try {
        KantoorMW staf;
        std::string alle;
        RecordRef rs = staf.GetKantoorMW(alle);
        if (rs.IsOpen())
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                if (!(*rs)["KMNaam"].isNull())
                    medewerkers_.push_back(data::Trim((*rs)["KMNaam"].toText()));
    } catch (const std::exception&) {
        // Without the staff list the name is typed.
    }
    // Sorts regardless of case, so "abc" comes before "Xyz", where a plain byte comparison would
    // put it after. Standing outside the try, it also orders the names read before a failure.
    std::sort(medewerkers_.begin(), medewerkers_.end(),
        [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });

    const KlantRecord& klant = HuidigeSessie().Klant();
    tekst_[3] = klant.Nummer();
    try {
        Klanten().GetKlanten(klant.Nummer(), 0);
    } catch (const std::exception&) {
        // The customer's values stay as the session holds them.
    }
    tekst_[4] = data::Trim(klant.Naam());
    tekst_[5] = data::Trim(klant.Adres());
    tekst_[6] = data::Trim(klant.Plaats());
    o_.Focus(kAgendaLimietMasker);
}

void AgendaInvoerKaart::zetTekst(int veld, const std::string& tekst)
{
    // at() throws std::out_of_range for a field outside 0 to 7; a negative number becomes a huge
    // size_t and throws as well.
    tekst_.at(static_cast<size_t>(veld)) = tekst;
}

bool AgendaInvoerKaart::Toets(int toets)
{
    if (toets == vk::F1) {
        o_.Help();
        return true;
    }
    if (toets == vk::Escape) {
        o_.Focus(kAgendaSluitKnop);
        return true;
    }
    return false;
}

MaskerUitkomst AgendaInvoerKaart::MaskerToets(int toets, const std::string& tekst)
{
    // The screen-wide keys go first, so F1 and Esc work from the mask box and never reach its
    // text.
    if (Toets(toets))
        return MaskerUitkomst::Genomen;
    if (toets == vk::Space)
        return MaskerUitkomst::Gewist;
    if (toets != vk::Enter)
        return MaskerUitkomst::Niet;
    switch (LimietDatumEnter(tekst)) {
    case LimietEnter::Wissen:
        return MaskerUitkomst::Gewist;
    case LimietEnter::Aanvaard:
        tekst_[kAgendaLimietVeld] = tekst::LCase(tekst);
        limietAanvaard_ = true;
        lijstAan_ = true;
        medewerkerGekozen_ = false;
        o_.Focus(kAgendaMedewerkerLijst);
        break;
    case LimietEnter::Niets:
        break;
    }
    return MaskerUitkomst::Genomen;
}

void AgendaInvoerKaart::MaskerLosgelaten(const std::string& tekst)
{
    // A complete date only opens the list here; accepting it is left to Enter or to the list
    // taking the focus.
    if (IsLimietDatum(tekst))
        lijstAan_ = true;
}

void AgendaInvoerKaart::VeldLosgelaten(int veld, int toets)
{
    if (veld != kAgendaLimietVeld || toets != vk::Space || !limietAanvaard_)
        return;
    tekst_[kAgendaLimietVeld].clear();
    // With the flag down the mask box lies over the field again, ready for the focus it gets next.
    limietAanvaard_ = false;
    o_.Focus(kAgendaLimietMasker);
}

void AgendaInvoerKaart::LijstKrijgtFocus(const std::string& masker)
{
    klikKiest_ = true;
    medewerkerGekozen_ = false;
    // Entering the list drops the earlier choice, so the entry button stays off until
    // KiesMedewerker finds a member again.
    modusKnopAan_ = false;
    if (IsLimietDatum(tekst_[kAgendaLimietVeld]) || IsLimietDatum(tekst::LCase(masker))) {
        tekst_[kAgendaLimietVeld] = tekst::LCase(masker);
        limietAanvaard_ = true;
        o_.VerwijderMededeling();
    } else {
        limietAanvaard_ = false;
        o_.Mededeling(kAgendaLimietFout);
        o_.Focus(kAgendaLimietMasker);
    }
}

bool AgendaInvoerKaart::LijstToets(int toets, const std::string& naam)
{
    // Done before Toets, so that F1 and Esc also end choosing by click.
    if (toets != vk::PageDown)
        klikKiest_ = false;
    if (Toets(toets))
        return true;
    if (toets == vk::Enter) {
        KiesMedewerker(naam);
        return true;
    }
    return false;
}

void AgendaInvoerKaart::KiesMedewerker(const std::string& naam)
{
    std::string sleutel = naam;
    KantoorMW staf;
    std::optional<std::string> kort;
    try {
        kort = staf.ZoekKort(sleutel);
    } catch (const std::exception&) {
        // A table that cannot be read finds nobody.
    }
    // A name that is no office staff member chooses nobody.
    if (!kort)
        return;
    // Keeps at most six characters: "ABCDEFGH" becomes "ABCDEF", and a shorter code stays whole.
    tekst_[kAgendaMedewerkerVeld] = kort->substr(0, 6);
    medewerkerGekozen_ = true;
    modusKnopAan_ = true;
    o_.Focus(kAgendaInvoerKnop);
}

bool AgendaInvoerKaart::TekenNaarBericht() const
{
    return alleenWit(tekst_[kAgendaBerichtVeld]);
}

void AgendaInvoerKaart::Knop(int knop, int toets)
{
    if (toets == vk::F1) {
        o_.Help();
        return;
    }
    if (toets == vk::Escape) {
        // Esc on the entry button only moves to the close button; a second Esc there closes the
        // card.
        if (knop == 1)
            sluit();
        else
            o_.Focus(kAgendaSluitKnop);
        return;
    }
    // Space presses a button as Enter does.
    if (toets != vk::Enter && toets != vk::Space)
        return;
    if (knop == 1)
        sluit();
    else if (knop == 0 && modusKnopAan_)
        voerIn();
}

void AgendaInvoerKaart::voerIn()
{
    if (alleenWit(tekst_[kAgendaBerichtVeld])) {
        // An entry without its message is worth nothing: the message is typed first.
        bevestig_ = false;
        o_.Mededeling(kAgendaBerichtLeeg, true);
        o_.Focus(kAgendaBerichtVeld);
        return;
    }
    if (!bevestig_) {
        o_.Mededeling(kAgendaBevestig);
        bevestig_ = true;
        return;
    }
    // Cleared before storing, so after a failed save it again takes two presses to retry.
    bevestig_ = false;
    // The message is about the session's current customer at the confirming press.
    const KlantRecord& klant = HuidigeSessie().Klant();
    try {
        SlaAgendaBerichtOp({ tekst_[0], tekst_[kAgendaLimietVeld], tekst_[kAgendaMedewerkerVeld], klant.Nummer(),
            klant.Naam(), klant.Plaats(), tekst_[kAgendaBerichtVeld] });
    } catch (const std::exception& e) {
        o_.Mededeling(std::string("Het bericht is niet opgeslagen: ") + e.what(), true);
        return;
    }
    // A card that stays (a refused close) shows no overview over it.
    if (sluit())
        o_.ToonOverzicht();
}

bool AgendaInvoerKaart::sluit()
{
    if (gesloten_)
        return false;
    // Set before the call, so a sluit that comes in while o_.Sluit() is still running returns
    // false at once instead of closing twice.
    gesloten_ = true;
    // Refused, the card stands as it was and may close again.
    if (!o_.Sluit())
        gesloten_ = false;
    return gesloten_;
}

} // namespace tkr::service
