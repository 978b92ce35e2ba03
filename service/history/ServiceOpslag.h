#pragma once
// Storing a service visit: the history row, the machine's and the customer's last visit,
// the plan-week state of a service visit ("SB"), told to the home screen by the notice. The
// entry screen stores through here, and so does the plan-week entry when its OK
// completes a new service visit. The visit in hand is the session's Bezoek (the entry's twelve
// texts, the date day first as typed), for the session's Klant.Nummer and
// the session's MachineNummer.
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"

#include <memory>
#include <string>

namespace tkr::service {

// What the store asks of the loaded entry screen and the home screen beside it.
class ServiceInvoerOmgeving {
public:
    virtual ~ServiceInvoerOmgeving() = default;
    // A Yes/No question; true for Yes.
    virtual bool VraagJaNee(const std::string& vraag) = 0;
    // The entry screen closes.
    virtual void SluitInvoer() = 0;
    // The entry screen and the home screen take input again (the plan-week entry keeps
    // them disabled while it is open).
    virtual void ZetSchermenAan() = 0;
    // The entry screen alone takes input, or not (the plan-week entry over it).
    virtual void ZetInvoerAan(bool aan) = 0;
    // The mode the entry works in: a new visit, a change or a delete.
    virtual lijsten::Bewerking Modus() const = 0;
};

// The entry as the entry hands it to the store and to the plan-week entry it opens: the
// entry while it is loaded, nothing once it unloaded (or nothing handed at all).
using InvoerVerwijzing = std::shared_ptr<ServiceInvoerOmgeving* const>;
inline ServiceInvoerOmgeving* InvoerVan(const InvoerVerwijzing& invoer)
{
    return invoer ? *invoer : nullptr;
}
// The mode of that entry; none without one.
lijsten::Bewerking BezoekModus(const InvoerVerwijzing& invoer);

// Stores the visit in hand as a new visit, for the entry `invoer` while it is loaded. Kind
// "SB": the customer's plan week chosen in the planning overview becomes 'klaar' and moves
// one year on. Kind "SB" or empty, in the entry's mode "Invoeren" or for a customer chosen
// from the agenda: the history row and the last visits in one transaction, then the
// notices on which the home screen shows the new line in its history list and the
// machine's "Laatste Bezoek"; an agenda customer is asked about his message. Then the
// entry screen closes. When the store fails, or no customer is current, nothing of it
// stays: a red banner, the entry screen stays open. Both screens take input again on
// every way out. False only when nothing was stored.
bool ServiceInvoerenofAanpassen(const std::string& soort, const InvoerVerwijzing& invoer);

} // namespace tkr::service
