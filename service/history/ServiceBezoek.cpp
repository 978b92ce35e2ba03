/*
 * Runs the entry of one service visit: Laad() fills the fields for the mode, the key, click and
 * focus handlers change them, and Opslaan() stores in two presses. The handlers leave their result
 * in the visibility and open flags, which the screen reads back. The date, the mechanic and the
 * visit in hand live in the session, so NeemVeldenOver() has to copy the fields there before a new
 * or changed visit is stored. Changes and deletes run here in one transaction and are announced
 * after its commit; a new visit goes on to the plan weeks or the store, which get invoer_ to reach
 * this entry.
 */
#include "service/history/ServiceBezoek.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"
#include "shell/menu/Menus.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace tkr::service {

namespace {

// In the order of the fields kVeldServicebeurt to kVeldGarantie; Wissel() uses the distance from
// the first one as the index.
const char* const kMarkeringen[] = { "SB", "ST", "LV", "AS", "GAR" };
const char* const kFouteInvoer = "Controleer de invoer, want er zit een fout in.";
const char* const kFouteDatum = "De ingevoerde servicedatum is onjuist. Het formaat moet bv zijn 14-12-2010";

// Both spellings count as a service; Wissel() itself writes "SB".
bool isServicebeurt(const std::string& mark)
{
    return mark == "S.B." || mark == "SB";
}

// A complete day-first date of the calendar.
bool isDatum(const std::string& tekst)
{
    // The length is tested first, so that the positions 2 and 5 exist. The empty box "__-__-____"
    // has the right length and dashes but falls on its underscores; 31-02-2010 has the right form
    // but falls on the calendar.
    return tekst.size() == 10 && tekst.find('_') == std::string::npos && tekst[2] == '-' && tekst[5] == '-'
        && data::IsoDatum(tekst).has_value();
}

// Blank text gives an empty result and does not reach OmkeerDatum().
std::string omgekeerd(const std::string& datum, module1ext::DatumVolgorde volgorde)
{
    std::string d = data::Trim(datum);
    return d.empty() ? std::string() : module1ext::OmkeerDatum(d, volgorde);
}

// The latest service date among the rows, day first; empty without rows.
std::string laatsteDatum(const std::string& klant, int16_t machine)
{
    ServHis historie;
    RecordRef rs = historie.GetServHis(klant, machine);
    std::string laatste;
    if (rs.IsOpen())
        for (db::Recordset& r = *rs; !r.eof(); r.moveNext()) {
            // Turned year first, the dates compare as text in calendar order. Day first,
            // "28-12-2010" would come out later than "05-03-2011".
            const std::string datum = omgekeerd(r["Field4"].toText(), module1ext::DatumVolgorde::JaarEerst);
            // An empty date is not greater than the empty start value, so rows without a date do
            // not count.
            if (datum > laatste)
                laatste = datum;
        }
    return omgekeerd(laatste, module1ext::DatumVolgorde::DagEerst);
}

} // namespace

// Has to run after the history row is gone, or that row's date still counts. Without rows it
// writes an empty date to the machine.
std::string HerberekenLaatsteBezoekMachine(const std::string& klant, int16_t machine)
{
    const std::string laatste = laatsteDatum(klant, machine);
    Con().execute("UPDATE Machine SET Field18 = ? WHERE Field2 = ? AND Field3 = ?",
        { laatste, klant, std::to_string(machine) });
    return laatste;
}

void HerberekenLaatsteBezoekKlant(const std::string& klant, std::string& laatsteBezoek)
{
    // Machine -1 asks for the rows of all the customer's machines. The caller's text is set before
    // the update, so it has changed even if the update throws.
    laatsteBezoek = laatsteDatum(klant, -1);
    Con().execute("UPDATE Klanten SET Field28 = ? WHERE Field1 = ?", { laatsteBezoek, klant });
}

ServiceBezoek::ServiceBezoek(ServiceBezoekOmgeving& o, NaarThuis thuis)
    : o_(o)
    , thuis_(std::move(thuis))
{
    // The array starts out all false; Laad() then closes just the fields that its mode keeps shut.
    aan_.fill(true);
}

ServiceBezoek::~ServiceBezoek()
{
    // Whoever still holds a copy of invoer_ then finds null in it and not a destroyed entry. This
    // may use o_, so o_ has to outlive the entry.
    Ontlaad();
}

std::string ServiceBezoek::Titel() const
{
    return "Service " + std::string(lijsten::Tekst(modus_));
}

void ServiceBezoek::Laad(lijsten::Bewerking modus)
{
    modus_ = modus;
    geladen_ = true;
    // The visit is for the session's current machine, the one the home screen shows.
    *invoer_ = this;
    eerste_ = kMonteurlijst;
    if (modus_ == lijsten::Bewerking::Invoeren) {
        VulDatumEnMonteurVoor();
        // With both remembered from an earlier visit there is nothing left to choose, so the focus
        // starts at the first mark.
        if (!HuidigeSessie().BezoekMonteur().Kort.empty() && !HuidigeSessie().BezoekDatum().empty())
            eerste_ = kVeldServicebeurt;
    } else {
        const ServiceRecord& bezoek = HuidigeSessie().Bezoek();
        // Field 0 is column 4 and field 11 is column 15; NeemVeldenOver() writes back with the
        // same offset.
        for (int i = 0; i < kServiceVelden; ++i)
            tekst_[static_cast<size_t>(i)] = bezoek.Tekst(4 + i);
        id_ = bezoek.ID;
        datumvakZichtbaar_ = false;
        aan_[kVeldDatum] = false; // the date of a recorded visit stays
        lijstZichtbaar_ = true;
        // Nothing can be edited in a delete; the focus starts on the store button to confirm it.
        if (modus_ == lijsten::Bewerking::Verwijderen) {
            aan_.fill(false);
            lijstAan_ = false;
            eerste_ = kOpslaan;
        }
    }
    Monteur monteurs;
    std::string alle;
    RecordRef rs = monteurs.GetMonteur(alle);
    namen_.clear();
    if (rs.IsOpen())
        for (db::Recordset& r = *rs; !r.eof(); r.moveNext())
            namen_.push_back(Veld(r, "MonteurNaam"));
    std::sort(namen_.begin(), namen_.end());
    // For a recorded visit the list shows the short code from the field, not a name. A remembered
    // mechanic's full name, set by VulDatumEnMonteurVoor(), is left alone.
    if (modus_ != lijsten::Bewerking::Invoeren || HuidigeSessie().BezoekMonteur().Kort.empty())
        monteur_ = tekst_[kVeldMonteur];
}

// Without a remembered date, today is filled in and remembered, and the date field stays open.
// With one, the date field is shut, and the mechanic field too if a mechanic is remembered, so
// that several visits can be entered in a row for the same day and mechanic.
void ServiceBezoek::VulDatumEnMonteurVoor()
{
    datumvakZichtbaar_ = false;
    std::string datum = HuidigeSessie().BezoekDatum();
    if (datum.empty()) {
        datum = data::VandaagTekst();
        HuidigeSessie().ZetBezoekDatum(datum);
        tekst_[kVeldDatum] = datum;
        lijstZichtbaar_ = HuidigeSessie().BezoekMonteur().Kort.empty();
        return;
    }
    aan_[kVeldDatum] = false;
    tekst_[kVeldDatum] = datum;
    if (const MonteurRecord& vorige = HuidigeSessie().BezoekMonteur(); !vorige.Kort.empty()) {
        tekst_[kVeldMonteur] = vorige.Kort;
        monteur_ = vorige.Naam;
        lijstZichtbaar_ = false;
        aan_[kVeldMonteur] = false;
    } else {
        tekst_[kVeldMonteur].clear();
        lijstZichtbaar_ = true;
    }
}

void ServiceBezoek::Ontlaad()
{
    // Makes a second call harmless, as when the destructor follows an explicit unload.
    if (!geladen_)
        return;
    geladen_ = false;
    *invoer_ = nullptr;
    o_.VerwijderMededeling();
}

// ---- The fields

void ServiceBezoek::VeldFocus(int veld)
{
    if (veld == kVeldServicebeurt)
        o_.VerwijderMededeling();
}

bool ServiceBezoek::VeldToets(int veld, int toets)
{
    if (toets == vk::Tab)
        return false; // the focus moves on
    if (toets == vk::F1) {
        o_.Help();
        return true;
    }
    // Set only by a press in a field. Enter in the mechanic list moves the focus to the first mark
    // while the key is still down; its release there must not move on once more.
    enter_ = toets == vk::Enter;
    if (toets == vk::Escape) {
        Afsluiten();
        return true;
    }
    if (veld == kVeldDatum) {
        // The date is typed in the date box.
        datumvakZichtbaar_ = true;
        o_.Focus(kDatumvak);
        return true;
    }
    // Enter sets or clears the mark on the press, and the release moves on through
    // VeldLosgelaten(). Other keys are refused here, so that they reach the field as typing.
    switch (toets) {
    case vk::Enter:
        Wissel(veld);
        return true;
    case vk::Up:
        // Above the first mark lies the mechanic list, which is shown again only while it is open;
        // otherwise the key is taken and nothing moves.
        if (veld == kVeldServicebeurt && lijstAan_) {
            lijstZichtbaar_ = true;
            o_.Focus(kMonteurlijst);
        } else if (veld > kVeldServicebeurt) {
            o_.Focus(veld - 1);
        }
        return true;
    case vk::Down:
        if (veld >= kVeldServicebeurt && veld < kVeldNota)
            o_.Focus(veld + 1);
        return true;
    default:
        return false;
    }
}

void ServiceBezoek::VeldLosgelaten(int veld, int toets)
{
    if (toets == vk::Enter && enter_) {
        enter_ = false;
        VeldEnter(veld);
    }
}

void ServiceBezoek::VeldKlik(int veld)
{
    if (veld == kVeldDatum) {
        // A click starts the date over with an empty box; a key in the date field shows the box
        // with what it held.
        datumvak_ = kLeegDatumvak;
        datumvakZichtbaar_ = true;
        o_.Focus(kDatumvak);
        return;
    }
    if (veld == kVeldMonteur) {
        if (lijstAan_) {
            lijstZichtbaar_ = true;
            o_.Focus(kMonteurlijst);
        }
        return;
    }
    // A mark or text field waits for a date: without a valid one in either the box or the field,
    // the click leads to the date box.
    if (!isDatum(datumvak_) && !isDatum(tekst_[kVeldDatum])) {
        datumvakZichtbaar_ = true;
        o_.Focus(kDatumvak);
        return;
    }
    // A list still showing means no choice was confirmed with Enter, so its text is looked up now,
    // before the mark changes.
    if (lijstZichtbaar_)
        ZoekMonteur(monteur_);
    Wissel(veld);
}

void ServiceBezoek::Wissel(int veld)
{
    if (veld < kVeldServicebeurt || veld > kVeldGarantie || !aan(veld))
        return;
    std::string& mark = tekst_[static_cast<size_t>(veld)];
    // Field 4 gives index 2, "LV", when empty. Any text present is cleared, also one that differs
    // from the code, such as "S.B.".
    mark = mark.empty() ? kMarkeringen[veld - kVeldServicebeurt] : "";
}

void ServiceBezoek::VeldEnter(int veld)
{
    if (veld == kVeldDatum) {
        if (!isDatum(tekst_[kVeldDatum]))
            o_.Melding("U moet de datum als volgt invoeren: 28-11-2003 voor 28 november 2003.");
        lijstZichtbaar_ = true;
    } else if (veld >= kVeldServicebeurt && veld < kVeldNota) {
        o_.Focus(veld + 1);
    } else if (veld == kVeldNota) {
        o_.Focus(kOpslaan);
    }
}

// ---- The date box

void ServiceBezoek::DatumvakFocus()
{
    // Shut while the date is being typed; DatumvakGewijzigd() or DatumvakEnter() opens it again on
    // a valid date.
    lijstAan_ = false;
}

bool ServiceBezoek::DatumvakToets(int toets)
{
    switch (toets) {
    case vk::F1:
        o_.Help();
        return true;
    case vk::Enter:
        DatumvakEnter();
        return true;
    case vk::Escape:
        o_.Focus(kAfsluiten);
        return true;
    default:
        return false;
    }
}

void ServiceBezoek::DatumvakEnter()
{
    const std::string& t = datumvak_;
    // The month stands at positions 3 and 4 of dd-mm-yyyy.
    const auto maand = t.size() >= 5 ? data::LeesGeheel(t.substr(3, 2)) : std::nullopt;
    if (!maand)
        return; // a month that is no number yet: nothing to judge
    // 14-13-2010 empties the box without a message, while 31-02-2010 passes here and gets the
    // message below with its text kept.
    if (*maand > 12) {
        datumvak_ = kLeegDatumvak;
        return;
    }
    if (!isDatum(t)) {
        o_.Mededeling(kFouteDatum);
        o_.Focus(kDatumvak);
        return;
    }
    tekst_[kVeldDatum] = t;
    lijstZichtbaar_ = true;
    lijstAan_ = true;
    datumvakZichtbaar_ = false;
    HuidigeSessie().ZetBezoekDatum(t);
    // Forgets an Enter pressed earlier in a field, so that releasing this one does not move the
    // focus on from where it lands.
    enter_ = false;
    // A customer without machines skips the mechanic and the marks and goes straight to the
    // remarks.
    o_.Focus(HuidigeSessie().Klant().AantalMachines() > 0 ? kMonteurlijst : kVeldOpmerkingen);
}

void ServiceBezoek::DatumvakGewijzigd()
{
    if (datumvak_.find('_') != std::string::npos)
        return;
    // Only the field is filled here; the session remembers the date once DatumvakEnter() accepts
    // it.
    tekst_[kVeldDatum] = datumvak_;
    lijstAan_ = isDatum(datumvak_);
}

// ---- The mechanic list

void ServiceBezoek::MonteurFocus()
{
    laatsteMonteurToets_ = 0;
}

bool ServiceBezoek::MonteurToets(int toets)
{
    // Kept before the key is handled, because the handling moves the focus and MonteurVerlaten()
    // judges by this key.
    laatsteMonteurToets_ = toets;
    switch (toets) {
    case vk::Enter:
        MonteurEnter();
        return true;
    case vk::Escape:
        MonteurEsc();
        return true;
    case vk::Up:
        datumvakZichtbaar_ = true;
        o_.Focus(kDatumvak);
        return true;
    case vk::F1:
        o_.Help();
        return true;
    default:
        return false;
    }
}

void ServiceBezoek::ZoekMonteur(const std::string& tekst)
{
    if (data::Trim(tekst).empty()) {
        // Only the field is emptied; the session keeps its mechanic.
        tekst_[kVeldMonteur].clear();
        return;
    }
    std::string sleutel = tekst;
    // While a visit is changed its mechanic shows as a short code, which may be typed
    // again; a longer text is a name.
    const MonteurSleutel op = modus_ == lijsten::Bewerking::Wijzigen && data::Trim(sleutel).size() <= 3
        ? MonteurSleutel::Kort
        : MonteurSleutel::Naam;
    // An unknown mechanic becomes an empty record, which clears both the session's mechanic and
    // the field. MonteurEnter() recognises a failed search by that empty field.
    const MonteurRecord monteur = Monteur().Zoek(sleutel, op).value_or(MonteurRecord {});
    HuidigeSessie().ZetBezoekMonteur(monteur);
    tekst_[kVeldMonteur] = monteur.Kort;
}

void ServiceBezoek::MonteurEnter()
{
    if (!lijstAan_ || data::Trim(monteur_).empty())
        return;
    ZoekMonteur(monteur_);
    if (tekst_[kVeldMonteur].empty()) {
        o_.Focus(kVeldMonteur);
        return;
    }
    // Hidden before the focus moves: MonteurVerlaten() would otherwise see a showing list with a
    // name longer than three characters and pull the focus back.
    lijstZichtbaar_ = false;
    o_.Focus(kVeldServicebeurt);
}

void ServiceBezoek::MonteurEsc()
{
    // Esc drops the remembered choice and, except in a delete, opens the date and mechanic fields
    // again so that others can be chosen.
    HuidigeSessie().ZetBezoekDatum({});
    HuidigeSessie().ZetBezoekMonteur({});
    if (modus_ != lijsten::Bewerking::Verwijderen) {
        aan_[kVeldDatum] = true;
        aan_[kVeldMonteur] = true;
    }
    o_.Focus(kAfsluiten);
}

void ServiceBezoek::MonteurVerlaten()
{
    // No key since the list got the focus, or Esc: nothing to check. Chosen, the list is
    // gone and the entry went on; or the date box took the focus and the list waits for
    // the date.
    const int laatste = laatsteMonteurToets_;
    laatsteMonteurToets_ = 0;
    if (laatste == 0 || laatste == vk::Escape || !lijstZichtbaar_ || !lijstAan_)
        return;
    const std::string t = data::Trim(monteur_);
    // Up to three characters pass as a short code. Longer text is a name that was not confirmed
    // with Enter, so the focus goes back to the list.
    if (t.empty() || t.size() > 3) {
        o_.Focus(kMonteurlijst);
        o_.Mededeling("Selecteer een monteur om verder te kunnen gaan.");
    }
}

// ---- The buttons

void ServiceBezoek::Knop(int knop, int toets)
{
    if (toets == vk::F1) {
        o_.Help();
        return;
    }
    if (toets == vk::Escape) {
        // Esc closes but keeps the remembered date and mechanic for the next visit; "Afsluiten"
        // forgets them.
        SluitInvoer();
        return;
    }
    if (toets != vk::Enter && toets != vk::Space)
        return;
    if (knop == 1)
        Afsluiten();
    else
        Opslaan();
}

bool ServiceBezoek::ControleerInvoer()
{
    // The date and the mechanic do not count as contents; one filled field from the first mark to
    // the invoice number is enough.
    for (int i = kVeldServicebeurt; i < kServiceVelden; ++i)
        if (!tekst_[static_cast<size_t>(i)].empty())
            return true;
    o_.Mededeling("U heeft nog niets geselecteerd, bv. een servicebeurt of storing, of ingevoerd.");
    return false;
}

bool ServiceBezoek::ControleerMonteur(const std::string& kort)
{
    if (!kort.empty())
        return true;
    o_.Mededeling("U heeft de monteur nog niet geselecteerd.");
    return false;
}

void ServiceBezoek::Opslaan()
{
    if (gesloten_)
        return;
    // The date box hands the date field what it holds once it is full, a date or not: a
    // new visit is stored on a date of the calendar only, checked at either press.
    if (modus_ == lijsten::Bewerking::Invoeren && !isDatum(tekst_[kVeldDatum])) {
        o_.Mededeling(kFouteDatum);
        datumvakZichtbaar_ = true;
        o_.Focus(kDatumvak);
        return;
    }
    const std::string bevestiging = lijsten::BevestigVraag(modus_);
    // The banner itself records the first press: only while it still shows the question does a
    // press store. Once another message replaces it, or the first mark gets the focus and clears
    // it, the next press asks again.
    if (o_.BannerTekst() == bevestiging) {
        Bevestig();
        return;
    }
    // These checks are for a new visit only; a change may leave all marks empty.
    if (modus_ == lijsten::Bewerking::Invoeren
        && (!ControleerInvoer() || !ControleerMonteur(tekst_[kVeldMonteur])))
        return;
    o_.Mededeling(bevestiging);
    o_.Focus(kOpslaan);
}

void ServiceBezoek::Afsluiten()
{
    HuidigeSessie().ZetBezoekDatum({});
    HuidigeSessie().ZetBezoekMonteur({});
    modus_ = lijsten::Bewerking::Geen;
    SluitInvoer();
}

void ServiceBezoek::SluitInvoer()
{
    if (gesloten_)
        return;
    // Set before Sluit(), so that a close or store asked for while the card is closing returns at
    // once.
    gesloten_ = true;
    // Refused, the card stands as it was and may close again.
    if (!o_.Sluit())
        gesloten_ = false;
}

void ServiceBezoek::ZetSchermenAan()
{
    o_.ZetAan(true);
    Meld(thuis_, ThuisTerug::Vrij);
}

// ---- The store

void ServiceBezoek::NeemVeldenOver()
{
    // Starts from a copy of the session's visit, so what the twelve fields and the ID do not cover
    // keeps its value.
    ServiceRecord s = HuidigeSessie().Bezoek();
    // The fields follow the columns, the date first.
    for (int i = 0; i < kServiceVelden; ++i)
        s.Tekst(4 + i) = tekst_[static_cast<size_t>(i)];
    // 0 unless Laad() took it from a recorded visit.
    s.ID = id_;
    HuidigeSessie().ZetBezoek(std::move(s));
}

void ServiceBezoek::Bevestig()
{
    if (modus_ == lijsten::Bewerking::Verwijderen) {
        Verwijder();
        return;
    }
    // The steps below work from the session's visit, so the fields have to be there first; a
    // delete needs only id_ and skips this.
    NeemVeldenOver();
    if (modus_ == lijsten::Bewerking::Wijzigen) {
        Wijzig();
        return;
    }
    const std::string& mark = tekst_[kVeldServicebeurt];
    const bool opslaan = modus_ == lijsten::Bewerking::Invoeren || HuidigeSessie().Herkomst().agenda == -1;
    if (isServicebeurt(mark)) {
        // The next plan weeks first; their OK stores the visit.
        if (opslaan)
            Hoofdvenster().OpenSchermMet(schermnaam::PlanWeekInvoer,
                [this] { menu::ToonScherm(schermnaam::PlanWeekVoorInvoer, menu::Opening {}, invoer_); });
    } else if (mark.empty()) {
        if (opslaan)
            ServiceInvoerenofAanpassen("", invoer_);
        else
            SluitInvoer();
    }
}

void ServiceBezoek::Wijzig()
{
    const std::string mark = tekst_[kVeldServicebeurt];
    try {
        // The history row and the customer's service mark change together; an exception from
        // either skips the commit.
        db::Transaction tx(Con());
        ServHis().ReplaceServHis(id_);
        // "S.B." and "SB" both put "SB" with the customer, and an emptied mark clears it there.
        if (isServicebeurt(mark))
            Klanten().UpdateSBinKlanten(HuidigeSessie().Klant().Nummer(), "SB", "");
        else if (mark.empty())
            Klanten().UpdateSBinKlanten(HuidigeSessie().Klant().Nummer(), "", "");
        tx.commit();
    } catch (const std::exception&) {
        o_.Mededeling(kFouteInvoer, true);
        return;
    }
    // Announced only after the commit, so that nobody is told of a change that failed.
    HuidigeSessie().MeldBezoek();
    HuidigeSessie().MeldBezoekOpgeslagen();
    if (isServicebeurt(mark) || mark.empty())
        SluitInvoer();
}

void ServiceBezoek::Verwijder()
{
    const std::string klant = HuidigeSessie().Klant().Nummer();
    std::string laatsteMachine;
    std::string laatsteKlant;
    bool eigenMelding = false;
    try {
        db::Transaction tx(Con());
        if (isServicebeurt(tekst_[kVeldServicebeurt]))
            Klanten().UpdateSBinKlanten(klant, "", "");
        // Throwing on a failed delete leaves the block without a commit, so the service mark
        // cleared above is not kept either.
        if (!ServHis().DeleteServHis(id_)) {
            eigenMelding = true;
            throw std::runtime_error("ServHis");
        }
        // Both dates are worked out after the delete and inside the same transaction, so the
        // deleted visit no longer counts and the stored dates agree with the rows left.
        laatsteMachine = HerberekenLaatsteBezoekMachine(klant, HuidigeSessie().MachineNummer());
        HerberekenLaatsteBezoekKlant(klant, laatsteKlant);
        tx.commit();
    } catch (const std::exception&) {
        // The delete statement's own message has been shown.
        if (!eigenMelding)
            o_.Mededeling(kFouteInvoer, true);
        return;
    }
    // The session follows only now, so a failed delete leaves it as it was. The local texts
    // carried the new dates past the commit.
    HuidigeSessie().ZetLaatsteKlantBezoek(laatsteKlant);
    MachineRecord machine = HuidigeSessie().Machine();
    machine.LaatsteBezoek() = laatsteMachine;
    HuidigeSessie().ZetMachineGegevens(std::move(machine));
    // The deleted visit must not stay in hand. The session is brought fully up to date before the
    // notices go out, so that those who react read the new values.
    HuidigeSessie().ZetBezoek({});
    HuidigeSessie().MeldBezoek();
    HuidigeSessie().MeldBezoekOpgeslagen();
    HuidigeSessie().MeldMachine();
    SluitInvoer();
}

} // namespace tkr::service
