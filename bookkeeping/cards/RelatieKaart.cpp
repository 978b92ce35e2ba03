/*
 * Runs the card on which one debtor, creditor or sub-administration relation is entered, changed
 * or deleted. Laad fills tekst_, the texts of the 45 fields, from the stored record or from the
 * defaults of the kind; the key and focus handlers then change those texts and move the focus
 * through omgeving_. Enter on the mode button leads by way of Knop to opslaan, which checks the
 * number, copies the texts back into relatie_ and writes or deletes. modus_, ingevoerd_,
 * modusKnopAan_ and gesloten_ decide what a key still does, so Laad has to run before the
 * handlers.
 */
#include "bookkeeping/cards/RelatieKaart.h"

#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"
#include "records/BTW.h"
#include "records/Relaties.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace tkr::kaarten {

namespace {

using lijsten::Bewerking;
using relaties::Gegevens;

// The place in this table is the field number used by tekstKolom, the masks, the flags and the
// focus order. A row put in between shifts each literal below it, such as 26 to 32 for the debtor
// fields and 42 for the information text flag.
const std::array<VeldGegevens, kAantalVelden> kVelden = { {
    { "Nummer", 6 },
    { "Naam1", 32 },
    { "Naam2", 32 },
    { "Zoekargument", 12 },
    { "Postadres", 32 },
    { "Postcode", 8 },
    { "Plaats", 25 },
    { "Adres", 32 },
    { "Postcode", 8 },
    { "Plaats", 25 },
    { "Contact1", 32 },
    { "Telefoon  Contact1", 15 },
    { "Telefax Contact1", 15 },
    { "Mobiel Contact1", 15 },
    { "Contact2", 32 },
    { "Telefoon Contact2", 15 },
    { "Telefax Contact2", 15 },
    { "Mobiel Contact2", 15 },
    { "Antwoordnr", 25 },
    { "Antwoordnr Postcode", 8 },
    { "Antwoordnr Plaats", 25 },
    { "Opmerking", 68 },
    { "Internet", 32 },
    { "KvK", 32 },
    { "Email", 32 },
    { "Betaaltermijn (dagen)", 2 },
    { "Aanmanen", 1 },
    { "Afdruk Deb. nr..", 1 },
    { "Afleveradres toepassen", 1 },
    { "Factureren met BTW", 1 },
    { "Artikelprijs incl. BTW", 1 },
    { "Debiteurenrekening", 5 },
    { "Kortingspercentage", 5 },
    { "BTW-Nummer", 2 },
    { "BTW-Nummer", 18 },
    { "BTW-Rekening", 5 },
    { "Bankier", 25 },
    { "Adres Bankier", 25 },
    { "Bankrekening", 22 },
    { "Bankrekening-BIC", 8 },
    { "ING-bankrekening", 22 },
    { "ING-BIC", 8 },
    { "Info Tekst", 1 },
    { "Aangemaakt op:", 10 },
    { "Laatst Gewijzigd op:", 10 },
} };

// The text columns of the current-relation record by field, as loaded and saved.
std::string RelatieRecord::*tekstKolom(int veld)
{
    using R = RelatieRecord;
    // Same order as kVelden. Fields 0 and 25 have no text column: the number lives in nummer_ and
    // the payment term in the integer BET_TERMIJ. Applying their null pointer to a record is
    // undefined behaviour, so callers deal with both fields before they come here.
    static const std::array<std::string R::*, kAantalVelden> kolommen
        = { nullptr, &R::NAAM, &R::INIT, &R::SLEUTEL_1, &R::ADRES, &R::PC, &R::PLAATS, &R::PA, &R::PA_PC,
              &R::PA_PLAATS, &R::KONT_PERS1, &R::TELEFOON, &R::TELEFAX, &R::AUTO_TEL, &R::KONT_PERS2,
              &R::PA_TELEFOON, &R::PA_TELEFAX, &R::PA_AUTOTEL, &R::ANTWOORDNR, &R::ANTWOORDPC, &R::ANTWOORDPL,
              &R::OPMERKING, &R::INTERNET, &R::KAMERVKOOP, &R::E_MAIL, nullptr, &R::C_AANMANEN,
              &R::DEB_N_AFDR, &R::DEB_PAK_PA, &R::DEB_BTW, &R::DEB_INCLUS, &R::DEB_REKEN, &R::DEB_KORTIN,
              &R::BTW_LANDCO, &R::BTW_IDENTI, &R::BTW_REKEN, &R::BANK_NAAM, &R::BANK_PLAAT, &R::IBAN_1,
              &R::IBAN_1_BIC, &R::IBAN_2, &R::IBAN_2_BIC, &R::DEB_MEMO, &R::DAT_EERSTE, &R::DAT_WIJZIG };
    return kolommen[static_cast<size_t>(veld)];
}

std::string zonder(std::string s, char weg)
{
    std::erase(s, weg);
    return s;
}

std::string rechtsGetrimd(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

// Gives a discount two decimals and at least five places, then swaps the point for the wanted
// decimal sign: 2.5 with a comma becomes " 2,50", with a leading blank. Text that is no number
// gives an empty string.
std::string KortingTekst(const std::string& tekst, char decimaalTeken)
{
    const auto getal = data::LeesGetal(tekst);
    if (!getal)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5.2f", *getal);
    std::string s = buf;
    for (char& c : s)
        if (c == '.')
            c = decimaalTeken;
    return s;
}

namespace {

// Blanks around the letter and its case don't count, so " j" passes; an empty text doesn't, and
// callers that accept an empty flag test for that themselves.
bool isJN(const std::string& s)
{
    const std::string h = data::Hoofdletters(data::Trim(s));
    return h == "J" || h == "N";
}

} // namespace

const VeldGegevens& Veld(int index)
{
    return kVelden[static_cast<size_t>(index)];
}

// An empty mask means the field is an ordinary one, which is how isOverlayVeld uses it. The
// discount has a mask for debtors alone, "##,##" with a comma as decimal sign.
std::string VeldMasker(RelatieSoort soort, int index, char decimaalTeken)
{
    switch (index) {
    case 32:
        return soort == RelatieSoort::Debiteur ? std::string("##") + decimaalTeken + "##" : std::string();
    case 34:
        // A VAT number holds letters as well as digits (the B of a Dutch number, the
        // letters of a foreign one), in any of its places: it is kept as typed.
        return "AA.AAAA.AA.AAA.AAA";
    case 38:
    case 40:
        return "AAAA.AAAA.####.####.##";
    case 39:
    case 41:
        return "AAAAAAAA";
    default:
        return {};
    }
}

RelatieKaart::RelatieKaart(RelatieSoort soort, KaartOmgeving& omgeving, std::string opdracht)
    : soort_(soort)
    , omgeving_(omgeving)
    , opdracht_(std::move(opdracht))
{
    aan_.fill(true);
}

bool RelatieKaart::isOverlayVeld(int veld) const
{
    // Just the presence of a mask matters here, so any decimal sign will do.
    return !VeldMasker(soort_, veld, '.').empty();
}

bool RelatieKaart::isVlag(int veld) const
{
    // The information text flag exists for each kind of relation; 26 to 30 are flags for debtors
    // alone, since the other kinds have those fields switched off.
    return veld == 42 || (soort_ == RelatieSoort::Debiteur && veld >= 26 && veld <= 30);
}

// Fields in which Teken refuses a to z; capitals, digits and signs still pass. Field 33 is not
// among them: it takes small letters, and Losgelaten turns them into capitals.
bool RelatieKaart::zonderKleineLetters(int veld) const
{
    switch (veld) {
    case 0:
    case 11:
    case 12:
    case 15:
    case 16:
    case 25:
    case 31:
    case 32:
    case 34:
    case 39:
    case 40:
        return true;
    case 38:
        return soort_ == RelatieSoort::Debiteur;
    case 41:
        return soort_ == RelatieSoort::SubAdministratie;
    default:
        return false;
    }
}

void RelatieKaart::Laad(const relaties::KaartVraag& vraag)
{
    modus_ = vraag.modus;
    ingevoerd_ = false;
    // Numbers remembered for an earlier relation must not reach verhuisInfoTeksten, which would
    // move or remove their texts for this one.
    infoNummers_.clear();
    modusKnopAan_ = true;
    aan_.fill(true);
    // The two dates are filled by the program, so naar refuses to put the focus on them.
    aan_[43] = aan_[44] = false;
    if (soort_ != RelatieSoort::Debiteur)
        for (int i = 26; i <= 32; ++i)
            aan_[static_cast<size_t>(i)] = false;
    if (modus_ == Bewerking::Invoeren)
        laadNieuwe();
    else
        laadBestaande(vraag.nummer);
}

void RelatieKaart::laadBestaande(int64_t nummer)
{
    // An existing relation keeps its number: naar no longer goes to field 0.
    aan_[0] = false;
    ontbreekt_ = false;
    RelatieRecord& r = relatie_;
    nummer_ = nummer;
    if (auto gelezen = relaties::LeesRelatie(soort_, nummer)) {
        r = std::move(*gelezen);
    } else {
        // The relation is gone: nothing of the relation read before is shown or stored.
        r = RelatieRecord {};
        // Makes opslaan stop before it writes or deletes anything, as relatie_ is now an empty
        // record.
        ontbreekt_ = true;
        tekst_.fill({});
        tekst_[0] = std::to_string(nummer);
        omgeving_.Mededeling("Deze relatie bestaat niet meer.", true);
        return;
    }
    const bool debiteur = soort_ == RelatieSoort::Debiteur;
    for (int i = 0; i < kAantalVelden; ++i) {
        std::string& t = tekst_[static_cast<size_t>(i)];
        if (i >= 26 && i <= 32 && !debiteur) {
            t.clear();
            continue;
        }
        switch (i) {
        case 0:
            t = std::to_string(nummer);
            break;
        case 25:
            t = std::to_string(r.BET_TERMIJ);
            break;
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
            // A flag that was never filled counts as no, so the card shows "N" and a later save
            // stores it.
            t = data::Hoofdletters(r.*tekstKolom(i));
            if (t.empty())
                t = "N";
            break;
        case 32:
            t = module1ext::FormatteerCode212(r.DEB_KORTIN);
            break;
        case 34:
            t = module1ext::FormatteerNummerMetPunten24233(r.BTW_IDENTI);
            break;
        case 35:
            t = data::Trim(r.BTW_REKEN);
            break;
        case 38:
        case 40:
            t = module1ext::FormatteerNummerMetPunten44442(r.*tekstKolom(i));
            break;
        case 42:
            t = data::Hoofdletters(r.DEB_MEMO);
            break;
        case 43:
            // A record without a creation date takes over the date of its last change, in the
            // record as well as on the card.
            if (r.DAT_EERSTE.empty())
                r.DAT_EERSTE = r.DAT_WIJZIG;
            t = r.DAT_EERSTE;
            break;
        default:
            t = r.*tekstKolom(i);
            break;
        }
    }
    // Toets puts a field back from this copy on Escape.
    for (int i = 0; i < 44; ++i)
        bewaard_[static_cast<size_t>(i)] = tekst_[static_cast<size_t>(i)];
}

void RelatieKaart::laadNieuwe()
{
    // A new relation starts from empty values and the defaults of its kind.
    RelatieRecord& r = relatie_;
    r = RelatieRecord {};
    tekst_.fill({});
    try {
        DebCreSubAdm standaarden;
        standaarden.GetDebCreSubAdm();
    } catch (const std::exception&) {
        omgeving_.Mededeling("De standaardwaarden van de relaties konden niet worden gelezen.", true);
    }
    // The load goes on when reading the defaults failed: after the message the fields take
    // whatever Staat() holds at this point.
    const auto& s = Staat().RelatieStandaarden;
    int64_t voorstel = 1;
    try {
        // Proposes the number after the highest in use, 1205 after 1204. Without relations, or
        // when the highest can't be read, the proposal stays 1. It's only a proposal:
        // ControleerRelatieNummer tests what finally stands in the field.
        if (const auto hoogste = data::HoogsteRelatieNummer(soort_))
            voorstel = *hoogste + 1;
    } catch (const std::exception&) {
        omgeving_.Mededeling("Het hoogste relatienummer kon niet worden gelezen.", true);
    }
    // A highest number below zero would otherwise give a proposal that ControleerRelatieNummer
    // refuses.
    if (voorstel < 1)
        voorstel = 1;
    tekst_[0] = std::to_string(voorstel);
    switch (soort_) {
    case RelatieSoort::Debiteur: {
        tekst_[25] = s.DEB_DAGEN;
        tekst_[26] = s.DEB_AANMAA;
        tekst_[27] = s.DEB_N_AFDR;
        tekst_[28] = s.DEB_PAK_PA;
        tekst_[29] = s.DEB_BTW;
        tekst_[30] = s.DEB_INCLUS;
        try {
            if (const auto rekening = relaties::ZoekControleRekening(soort_))
                tekst_[31] = rekening->reken;
        } catch (const std::exception&) {
            omgeving_.Mededeling("De debiteurenrekening kon niet worden gelezen.", true);
        }
        tekst_[32] = s.DEB_KORTIN;
        tekst_[35] = s.DEBBTWrek;
        break;
    }
    case RelatieSoort::Crediteur:
        tekst_[25] = s.CRE_DAGEN;
        tekst_[35] = s.CREBTWrek;
        break;
    case RelatieSoort::SubAdministratie:
        tekst_[25] = s.SUB_DAGEN;
        tekst_[35] = s.SUBBTWrek;
        break;
    }
    // The three kinds share the column DEB_MEMO for the information text flag; only the default
    // differs by kind.
    r.DEB_MEMO = soort_ == RelatieSoort::Debiteur ? s.DEB_MEMO
        : soort_ == RelatieSoort::Crediteur       ? s.CRE_MEMO
                                                  : s.SUB_MEMO;
    tekst_[42] = data::Hoofdletters(r.DEB_MEMO);
    tekst_[43] = tekst_[44] = data::VandaagTekst();
}

// A field that is switched off is not skipped: the focus simply stays where it is. Numbers outside
// the field range are passed on untested.
void RelatieKaart::naar(int veld)
{
    if (veld >= 0 && veld < kAantalVelden && !aan_[static_cast<size_t>(veld)])
        return;
    omgeving_.Focus(veld);
}

// While deleting, no field can be entered: the focus goes straight to the mode button, where Enter
// confirms.
void RelatieKaart::KrijgtFocus(int)
{
    if (modus_ == Bewerking::Verwijderen) {
        omgeving_.Mededeling("Druk nogmaals op de knop verwijderen om het verwijderen te bevestigen.");
        omgeving_.Focus(kModusKnop);
    }
}

// Gives the accounts in the order of the query, doubles included. When reading fails halfway,
// those already read are still returned.
std::vector<std::string> RelatieKaart::BTWRekeningen()
{
    std::vector<std::string> rekeningen;
    try {
        for (auto rs = db::DatabaseConnectie().query("SELECT BTW_REK FROM TABELW WHERE BTW_REK>0"); !rs.eof();
             rs.moveNext())
            rekeningen.push_back(data::Tekst(rs[0]));
    } catch (const std::exception&) {
        // No VAT codes to offer: the account is typed.
    }
    return rekeningen;
}

// Keeps the text and the record column equal for a masked field. The test at the top also keeps
// out fields 0 and 25, for which tekstKolom has no column.
void RelatieKaart::OverlayTekst(int veld, const std::string& tekst)
{
    if (!isOverlayVeld(veld))
        return;
    tekst_[static_cast<size_t>(veld)] = tekst;
    relatie_.*tekstKolom(veld) = tekst;
}

// True means refused, with the reason already shown; outside entering a new relation there is
// nothing to test and the answer is false. The text must be a whole number, then at least 1, then
// not in use. An accepted number clears the message on screen, so a call has an effect even when
// its answer is ignored.
bool RelatieKaart::ControleerRelatieNummer()
{
    if (modus_ != Bewerking::Invoeren)
        return false;
    const relaties::SoortGegevens& g = Gegevens(soort_);
    const auto nummer = data::LeesGeheel(tekst_[0]);
    if (!nummer) {
        omgeving_.Mededeling(g.geenNummer);
        return true;
    }
    if (*nummer < 1) {
        omgeving_.Mededeling(g.nulNummer);
        return true;
    }
    if (data::RelatieBestaat(soort_, *nummer)) {
        omgeving_.Focus(0);
        omgeving_.Mededeling(g.nummerBestaat + data::Trim(tekst_[0]) + " bestaat al.");
        return true;
    }
    omgeving_.VerwijderMededeling();
    return false;
}

void RelatieKaart::Toets(int veld, int toets)
{
    const bool anders = soort_ != RelatieSoort::Debiteur;
    std::string& t = tekst_[static_cast<size_t>(veld)];
    // Escape undoes the typing in this field first, and then moves back one field like Up.
    if (toets == vk::Escape && veld >= 1)
        t = bewaard_[static_cast<size_t>(veld)];
    if ((toets == vk::Escape || toets == vk::Up) && veld >= 1) {
        bool verder = true;
        if (toets == vk::Up && anders && ControleerRelatieNummer() && veld == 0)
            verder = false;
        // For creditors and sub-administrations 26 to 32 are switched off and naar would not move,
        // so going back from 33 jumps to 25; Enter and Down jump from 25 to 33 in the same way.
        if (verder)
            naar(anders && veld == 33 ? 25 : veld - 1);
    }
    const int laatste = anders ? 44 : 43;
    bool geweigerd = false;
    if ((toets == vk::Enter || toets == vk::Down) && veld <= laatste) {
        geweigerd = ControleerRelatieNummer();
        // A refused number holds the user only on the number field itself; from other fields the
        // move goes on, with the refusal remembered for the information text below.
        if (geweigerd && veld == 0)
            return;
        if (!isVlag(veld)) {
            naar(anders && veld == 25 ? 33 : veld + 1);
        } else if (!t.empty() && !isJN(t)) {
            // A flag with another letter is emptied and keeps the focus. An empty one becomes "N"
            // on the next Enter or Down, and "j" becomes "J" and moves on.
            t.clear();
        } else {
            t = t.empty() ? "N" : data::Hoofdletters(data::Trim(t));
            // The fields after 42 are the dates, which are switched off, so the mode button comes
            // next.
            if (veld == 42)
                omgeving_.Focus(kModusKnop);
            else
                naar(veld + 1);
        }
    }
    // A refused number names no information text.
    if (toets == vk::Enter && veld == 42 && data::Hoofdletters(t) == "J" && !geweigerd)
        ToonInfoTekst();
    if ((toets == vk::Delete && modus_ == Bewerking::Verwijderen)
        || (toets == vk::Insert && knopModus() == Bewerking::Invoeren))
        omgeving_.Focus(kModusKnop);
    if (toets == vk::Escape && (veld == 0 || veld == 1)) {
        if (!sluit())
            return;
        // Characters nine and ten of the command tell which list the card was opened from: with
        // "51" there the debtor list returns. A shorter command closes the card without showing a
        // list.
        const std::string code = opdracht_.size() >= 10 ? opdracht_.substr(8, 2) : std::string();
        if (code == "51")
            omgeving_.ToonLijst(RelatieSoort::Debiteur, true);
        else if (code == "52")
            omgeving_.ToonLijst(RelatieSoort::Crediteur, true);
        else if (code == "53")
            omgeving_.ToonLijst(RelatieSoort::SubAdministratie, true);
        return;
    }
    if (toets == vk::F1)
        omgeving_.Help(Gegevens(soort_).help[0]);
    if (!anders && isVlag(veld) && (toets == 'J' || toets == 'N'))
        t = std::string(1, static_cast<char>(toets));
}

bool RelatieKaart::Teken(int veld, int teken, int caret)
{
    if (zonderKleineLetters(veld) && teken >= 'a' && teken <= 'z')
        return false;
    // Toets has already set these flags from the key itself; letting the character through would
    // enter it a second time.
    if (soort_ == RelatieSoort::Debiteur && veld >= 26 && veld <= 30
        && (teken == 'j' || teken == 'J' || teken == 'n' || teken == 'N'))
        return false;
    if (veld == 33) {
        // The country code holds two characters, so with the caret behind the second one the user
        // is told how to go on. The character itself is not refused here.
        if (caret >= 2)
            omgeving_.Mededeling("Druk op Enter om verder te gaan.");
        else
            omgeving_.VerwijderMededeling();
    }
    return true;
}

void RelatieKaart::Losgelaten(int veld)
{
    if (veld == 33)
        tekst_[33] = data::Hoofdletters(tekst_[33]);
}

// Answers true when the flag held something other than J or N and has been emptied. During closing
// it does nothing, so a card on its way out changes no text.
bool RelatieKaart::VerliestFocus(int veld)
{
    if (gesloten_ || !isVlag(veld))
        return false;
    std::string& t = tekst_[static_cast<size_t>(veld)];
    if (!data::Trim(t).empty() && !isJN(t)) {
        t.clear();
        return true;
    }
    t = data::Hoofdletters(t);
    return false;
}

// A refused number answers false and opens no information text, since that text is named after the
// number.
bool RelatieKaart::Klik(int veld)
{
    if (ControleerRelatieNummer())
        return false;
    if (veld == 42 && data::Hoofdletters(tekst_[42]) == "J")
        ToonInfoTekst();
    return true;
}

// Opens the information text when its file exists. Otherwise it creates the file with its first
// line, provided the flag is on J.
void RelatieKaart::ToonInfoTekst()
{
    // The file is named from the number only once the number is a valid relation number.
    const auto pad = omgeving_.InfoTekstPad(soort_, tekst_[0]);
    if (!pad)
        return;
    // The text of a new relation goes with the number the relation is stored under.
    auto onthoud = [this] {
        if (modus_ != Bewerking::Invoeren || ingevoerd_)
            return;
        if (const auto nummer = data::LeesGeheel(tekst_[0])) {
            // Removing the number before adding it keeps each number once and the latest used at
            // the end: 7, 8 and 7 again leaves 8, 7. verhuisInfoTeksten relies on that order.
            std::erase(infoNummers_, *nummer);
            infoNummers_.push_back(*nummer);
        }
    };
    std::error_code ec;
    if (std::filesystem::exists(*pad, ec)) {
        onthoud();
        omgeving_.VerwijderMededeling();
        omgeving_.ToonInfoTekstScherm();
        return;
    }
    if (data::Hoofdletters(tekst_[42]) != "J")
        return;
    std::ofstream uit(*pad, std::ios::binary | std::ios::trunc);
    uit << Gegevens(soort_).eersteInfoRegel << "\r\n";
    // Closing before the test matters: buffered text is written at the close, so a full disk may
    // show up only then.
    uit.close();
    if (!uit) {
        omgeving_.Mededeling(
            "Het bestand " + pad->filename().string() + " kon niet worden aangemaakt.", true);
        return;
    }
    onthoud();
}

// Returns an empty string, or the name of the target file when the move failed. With 7 and 8
// remembered, the relation stored under 9, and neither 7 nor 8 in use, the text of 8 becomes that
// of 9 and the text of 7 is removed.
std::string RelatieKaart::verhuisInfoTeksten()
{
    // The texts made or opened for this relation under another number than the one it is
    // stored under: the last one follows to the stored number when that has no text yet;
    // the others go, so no later relation of those numbers finds them as its own.
    const std::vector<int64_t> nummers = std::exchange(infoNummers_, {});
    const auto doel = omgeving_.InfoTekstPad(soort_, std::to_string(nummer_));
    std::error_code ec;
    // Without a path for the stored number this starts as true, so the rename below never uses an
    // empty doel.
    bool doelHeeftTekst = !doel || std::filesystem::exists(*doel, ec);
    for (auto i = nummers.rbegin(); i != nummers.rend(); ++i) {
        bool relatie = true;
        try {
            relatie = data::RelatieBestaat(soort_, *i);
        } catch (const std::exception&) {
            // Not known to be free: its text stays where it is.
        }
        const auto pad = omgeving_.InfoTekstPad(soort_, std::to_string(*i));
        if (*i == nummer_ || relatie || !pad || !std::filesystem::exists(*pad, ec))
            continue;
        if (doelHeeftTekst) {
            std::filesystem::remove(*pad, ec);
            continue;
        }
        std::filesystem::rename(*pad, *doel, ec);
        if (ec)
            return doel->filename().string();
        doelHeeftTekst = true;
    }
    return {};
}

bool RelatieKaart::sluit()
{
    // Set before the screen closes, because closing can move the focus and VerliestFocus and Knop
    // must then do nothing. When the close is refused the card becomes usable again.
    gesloten_ = true;
    if (!omgeving_.Sluit())
        gesloten_ = false;
    return gesloten_;
}

// Button 0 closes; Enter on the other one stores, or opens an empty card once a new relation has
// been stored. After a delete modusKnopAan_ is false and that Enter does nothing.
void RelatieKaart::Knop(int index, int toets)
{
    if (gesloten_)
        return;
    if (toets == vk::Enter) {
        if (index == 0) {
            if (sluit())
                omgeving_.ToonLijst(soort_, true);
        } else if (ingevoerd_) {
            // The next new relation gets an empty card; the stored one is never typed over.
            omgeving_.NieuweKaart();
        } else if (modusKnopAan_) {
            opslaan();
        }
        return;
    }
    if (toets == vk::Escape) {
        if (sluit())
            omgeving_.ToonLijst(soort_, false);
        return;
    }
    if (lijsten::IsModusToets(knopModus(), toets))
        omgeving_.Focus(kModusKnop);
    else if (toets == 'A')
        omgeving_.Focus(kSluitKnop);
}

void RelatieKaart::kopieerNaarRecord()
{
    RelatieRecord& r = relatie_;
    // Text that is no whole number leaves the number as it was; the payment term below follows the
    // same rule.
    nummer_ = data::LeesGeheel(tekst_[0]).value_or(nummer_);
    for (int i = 1; i < kAantalVelden; ++i) {
        // The load leaves these debtor texts empty for a creditor; copying them would wipe the
        // columns that were read.
        if (soort_ == RelatieSoort::Crediteur && i >= 26 && i <= 32)
            continue;
        const std::string& t = tekst_[static_cast<size_t>(i)];
        switch (i) {
        case 25:
            if (auto n = data::LeesGeheel(t))
                r.BET_TERMIJ = *n;
            break;
        case 34:
        case 35:
        case 38:
        case 40:
            // The points belong to the display, not to the stored value. They go before the
            // trimming, so that blanks standing between points disappear too: "12.34.  .  " is
            // stored as "1234".
            r.*tekstKolom(i) = rechtsGetrimd(zonder(t, '.'));
            break;
        case 32:
        case 39:
        case 41:
            // Only trailing blanks go here: a point in the discount can be its decimal sign.
            r.*tekstKolom(i) = rechtsGetrimd(t);
            break;
        case 42:
            r.DEB_MEMO = data::Hoofdletters(t);
            break;
        default:
            r.*tekstKolom(i) = t;
            break;
        }
    }
}

void RelatieKaart::opslaan()
{
    if (ControleerRelatieNummer())
        return;
    if (ontbreekt_)
        return;
    if (modus_ != Bewerking::Invoeren && modus_ != Bewerking::Wijzigen && modus_ != Bewerking::Verwijderen)
        return;
    // The information text closes first: typed text not stored is dropped only after the
    // user's Ja, and a Nee leaves the relation and its text as they are.
    if (!omgeving_.SluitInfoTekstScherm())
        return;
    kopieerNaarRecord();
    const relaties::SoortGegevens& g = Gegevens(soort_);
    RelatieRecord& r = relatie_;
    const int64_t nummer = nummer_;
    // The lists that show the relation keep in step with the notice.
    auto meld = [&](GewijzigdeRelatie::Hoe hoe) {
        MeldWijziging({ Wijziging::Relaties, {}, GewijzigdeRelatie { g.letter, nummer, hoe } });
    };
    try {
        if (modus_ == Bewerking::Invoeren || modus_ == Bewerking::Wijzigen) {
            const bool nieuw = modus_ == Bewerking::Invoeren;
            // Has to follow kopieerNaarRecord, which has just put the old date from the card into
            // this column.
            r.DAT_WIJZIG = data::VandaagTekst();
            tekst_[44] = r.DAT_WIJZIG;
            if (nieuw)
                r.DAT_EERSTE = tekst_[43];
            // The write comes before the move of the texts and the notice: when it throws, no file
            // has been touched and no list has been told of a change.
            data::SchrijfRelatie(soort_, nummer, r, nieuw);
            const std::string nietVerhuisd = nieuw ? verhuisInfoTeksten() : std::string();
            meld(nieuw ? GewijzigdeRelatie::Hoe::Nieuw : GewijzigdeRelatie::Hoe::Gewijzigd);
            lijsten::BeeindigBewerking(modus_);
            // From here on Enter on the mode button asks for a new card, and ToonInfoTekst stops
            // remembering numbers.
            ingevoerd_ = nieuw;
            if (nietVerhuisd.empty())
                omgeving_.Mededeling(nieuw ? g.ingevoerd : g.gewijzigd);
            else
                omgeving_.Mededeling("Het bestand " + nietVerhuisd + " kon niet worden aangemaakt.", true);
            omgeving_.Focus(kSluitKnop);
        } else if (modus_ == Bewerking::Verwijderen) {
            // Booking lines are looked for at the moment of the delete.
            if (!data::VerwijderRelatie(soort_, nummer)) {
                // A refused delete leaves the relation, its information text and the mode as they
                // were.
                omgeving_.Mededeling(Gegevens(soort_).verwijderWeigering);
                return;
            }
            // The text goes only after the relation has been deleted, so that a later relation
            // with this number doesn't find it. A failure to remove the file is ignored.
            if (auto pad = omgeving_.InfoTekstPad(soort_, std::to_string(nummer))) {
                std::error_code ec;
                std::filesystem::remove(*pad, ec);
            }
            meld(GewijzigdeRelatie::Hoe::Verwijderd);
            lijsten::BeeindigBewerking(modus_);
            omgeving_.Mededeling(g.verwijderd);
            modusKnopAan_ = false;
            omgeving_.Focus(kSluitKnop);
        }
    } catch (const std::exception& e) {
        // When the write itself threw, the mode has not been ended, so the texts stay on the card
        // and Enter on the mode button tries again.
        omgeving_.Mededeling(std::string("De gegevens zijn niet opgeslagen: ") + e.what(), true);
    }
}

} // namespace tkr::kaarten
