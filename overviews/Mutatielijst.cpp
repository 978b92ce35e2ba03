#include "overviews/Mutatielijst.h"

#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"

#include <string>
#include <utility>

namespace tkr::overzichten {

namespace {

char decimaalTeken()
{
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

bool gelijk(const std::optional<int64_t>& veld, int64_t reken)
{
    return veld && *veld == reken;
}

std::string tekst(const std::optional<int64_t>& v)
{
    return v ? std::to_string(*v) : std::string();
}

} // namespace

Money OpTegenrekening(const Lijn& l)
{
    return Money::fromCents(
        boekhouding::OpTegenrekening(l.DB_SOORT, l.REKEN.value_or(0), l.TEGEN_REKE.value_or(0),
            l.BEDRAG.value_or(Money()).cents(), l.BTW_BEDRAG.value_or(Money()).cents()));
}

std::string VastTekst(Money m)
{
    return m.toDisplay(decimaalTeken());
}

std::string AlgemeenTekst(Money m)
{
    std::string t = VastTekst(m);
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == decimaalTeken())
        t.pop_back();
    return t == "-0" ? "0" : t;
}

std::string BedragTekst(Money m, Vorm vorm)
{
    switch (vorm) {
    case Vorm::Leeg:
        return {};
    case Vorm::Vast:
        return VastTekst(m);
    case Vorm::Algemeen:
        return AlgemeenTekst(m);
    }
    return {};
}

std::string SaldoTekst(Money saldo)
{
    const std::string s = VastTekst(saldo);
    return "Per saldo:" + std::string(14 + s.size(), ' ') + s;
}

MutatieLader::MutatieLader(Rekening rekening)
    : r_(std::move(rekening))
{
}

void MutatieLader::telMee(Money v, bool aftrekken)
{
    // By the sign of the amount shown; a memorial VAT line is taken off instead of added.
    const Money d = aftrekken ? -v : v;
    if (v > Money()) {
        totaal_.debet += d;
        groep_.debet += d;
    } else if (v < Money()) {
        totaal_.credit += d;
        groep_.credit += d;
    }
}

void MutatieLader::Lees(const Lijn& l)
{
    if (gelezen_++ == 0)
        groepFactuur_ = l.FAKTUUR;
    // A new invoice group; a line without invoice number stays in the group it follows.
    if (l.FAKTUUR && l.FAKTUUR != groepFactuur_) {
        beginBalans_ = false;
        if (r_.openPosten) {
            if (-groep_.credit == groep_.debet) {
                size_t weg = 0;
                while (weg < factuurRegels_ && !rijen_.empty() && rijen_.back().faktuur
                    && rijen_.back().faktuur == groepFactuur_) {
                    rijen_.pop_back();
                    ++weg;
                }
            }
            groep_ = {};
        }
        factuurRegels_ = 0;
    }
    ++factuurRegels_;
    Rij rij { l.REGEL, l.FAKTUUR, l.BEDRAG.value_or(Money()), l.BEDRAG ? Vorm::Vast : Vorm::Leeg };
    const int64_t reken = r_.reken;
    // A line that has the account as its counter-account shows what it books there, as the
    // ledger books it; no other rule turns that amount.
    const bool tegen = !gelijk(l.REKEN, reken) && gelijk(l.TEGEN_REKE, reken);
    if (tegen && rij.vorm != Vorm::Leeg)
        rij.bedrag = OpTegenrekening(l);
    if (!r_.relatieSoort.empty()) {
        // The lines of a relation, counted where the account is the line's own or (debtors
        // and creditors) its counter-account.
        const bool telt = gelijk(l.REKEN, reken) || (r_.relatieSoort != "S" && tegen);
        if (telt && rij.vorm != Vorm::Leeg)
            telMee(rij.bedrag, false);
    } else {
        bool memoriaal = false;
        if (!tegen) {
            if (!gelijk(l.REKEN, reken) && gelijk(l.BTW_REK, reken)) {
                rij.bedrag = -l.BTW_BEDRAG.value_or(Money());
                rij.vorm = l.BTW_BEDRAG ? Vorm::Vast : Vorm::Leeg;
                memoriaal = l.DB_SOORT == "N";
            }
            // A purchase or sales line on an account that is no VAT account shows its gross amount.
            if (!r_.btwRekening && (l.DB_SOORT == "I" || l.DB_SOORT == "V")) {
                rij.bedrag = l.BTW_BEDRAG.value_or(Money()) + (rij.vorm == Vorm::Leeg ? Money() : rij.bedrag);
                rij.vorm = Vorm::Vast;
            }
            // The control accounts see purchases and sales with the other sign.
            if ((l.DB_SOORT == "I" && gelijk(l.REKEN, r_.controleRekeningen[0]))
                || (l.DB_SOORT == "V" && gelijk(l.REKEN, r_.controleRekeningen[1]))) {
                rij.bedrag = -rij.bedrag;
                rij.vorm = Vorm::Algemeen;
            }
        }
        if (rij.vorm != Vorm::Leeg)
            telMee(rij.bedrag, memoriaal);
    }
    rijen_.push_back(rij);
    if (l.FAKTUUR)
        groepFactuur_ = l.FAKTUUR;
    if (l.DB_SOORT == "B")
        beginBalans_ = true;
    // An invoice that was carried over as an opening-balance line: the row above the
    // invoice's own line (the carried-over one) goes, and its amount with it.
    if ((l.DB_SOORT == "F" || l.DB_SOORT == "V") && beginBalans_ && factuurRegels_ >= 2) {
        const Rij boven = rijen_[rijen_.size() - 2];
        if (boven.vorm != Vorm::Leeg) {
            if (boven.bedrag > Money()) {
                totaal_.debet -= boven.bedrag;
                groep_.debet -= boven.bedrag;
            } else if (boven.bedrag < Money()) {
                totaal_.credit -= boven.bedrag;
                groep_.credit -= boven.bedrag;
            }
        }
        rijen_.erase(rijen_.end() - 2);
        --factuurRegels_;
    }
}

std::vector<Rij> MutatieLader::Rijen()
{
    if (r_.openPosten) {
        // The last two lines of one invoice that cancel each other; a list of only
        // those two keeps the second.
        const size_t n = rijen_.size();
        if (n >= 2 && rijen_[n - 1].faktuur && rijen_[n - 1].faktuur == rijen_[n - 2].faktuur
            && rijen_[n - 1].vorm != Vorm::Leeg && rijen_[n - 2].vorm != Vorm::Leeg
            && rijen_[n - 1].bedrag == -rijen_[n - 2].bedrag) {
            rijen_.erase(rijen_.end() - 2);
            if (rijen_.size() > 1)
                rijen_.pop_back();
        }
        // A last group that holds nothing counted.
        if (groep_.debet - groep_.credit == Money() && rijen_.size() > 1)
            rijen_.pop_back();
    }
    return std::move(rijen_);
}

void ZoekLader::Lees(const Lijn& l)
{
    // What the line books on its own account: its amount as stored.
    Rij rij { l.REGEL, l.FAKTUUR, l.BEDRAG.value_or(Money()), l.BEDRAG ? Vorm::Vast : Vorm::Leeg };
    if (rij.vorm != Vorm::Leeg) {
        if (rij.bedrag > Money())
            totaal_.debet += rij.bedrag;
        else if (rij.bedrag < Money())
            totaal_.credit += rij.bedrag;
    }
    // A VAT line on its own account and an invoice's article line count but are not shown.
    if (tekst(l.REKEN) == tekst(l.BTW_REK) || (l.DB_SOORT == "F" && data::Trim(l.SUBADMIN) == "F"))
        return;
    rijen_.push_back(rij);
}

} // namespace tkr::overzichten
