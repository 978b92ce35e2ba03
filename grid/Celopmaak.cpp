// The formats and checks of typed values: the input mask of number and date cells,
// the drop-down's values, empty cells and leading zeros.
#include "grid/GridEditor.h"

#include "grid/GridEditorHulp.h"
#include "grid/Opmaak.h"
#include "platform/flexgrid/Getal.h"

#include <algorithm>

namespace tkr {

using namespace gridhulp;

// ---------------------------------------------------------------- cell formats and checks

void GridEditor::MaakInvoerOp(QString& Tekst, int Lengte, int& KommaPositie, int& KeyAscii)
{
    // Handles one key typed in the edit box by rebuilding its whole text from the mask, where '#'
    // marks a place still to fill. KeyAscii set to 0 means the key is used up and the box must not
    // insert it itself. Tekst is written on the last line, so the early returns leave it as it
    // was.
    const QString sep = decimaal();
    const int col = fg->Col();
    QString E = tbText();
    // Backspace lifts the full mark first, or the check below would swallow it.
    if (KeyAscii == 8)
        blnMaskerVol = false;
    if (blnMaskerVol && KeyAscii != 45) {
        KeyAscii = 0;
        tb->setCursorPosition(tb->text().size());
        return;
    }
    // Mask and separator position by screen and cell.
    const int L = Lengte;
    QString M(std::max(L, 0), '#');
    int K = KommaPositie;
    using Getallen = SchermRegels::Getallen;
    // K is the separator's position counted from 1, and 0 means no separator. In "########.##" it
    // is 9, which with a length of 11 gives two decimals below.
    switch (R().getallen) {
    case Getallen::Boekingsregel:
        if (col == 6) {
            M = "##-##-####";
            K = 0;
        } else if (col == 7 || col == 9) {
            M = "########.##";
            K = 9;
        } else {
            K = 0;
        }
        break;
    case Getallen::Factuurregel:
        if (col >= 3 && col <= 5)
            K = L - 3;
        else if (col == 6) {
            M = "########.##";
            K = L - 2;
        } else {
            K = L - 2;
        }
        break;
    case Getallen::Geheel:
        K = 0;
        break;
    case Getallen::DrieDecimalen:
        K = L - 3; // an article's price has the three decimals of an invoice line's price
        break;
    case Getallen::KommaOp10:
        K = 10;
        break;
    case Getallen::DrieDecimalenInRij9:
        K = fg->Row() == 9 ? 3 : 0;
        break;
    case Getallen::Celopmaak:
        break;
    }
    KommaPositie = K;
    intDecimalen = K >= 1 ? L - K : 0;
    // A zero in the cell is no value yet: a digit or a sign starts the value anew, and a
    // minus typed first is kept (formatting "-,00" would give "0,00" and lose it). The
    // booking screen's amount then also gets its sign from the line on the first digit.
    if (numeriekeToets(KeyAscii) || KeyAscii == 43 || KeyAscii == 45) {
        const auto waarde = leesGetal(S(E));
        if (waarde && *waarde == 0)
            E = E.trimmed().startsWith('-') ? "-" : "";
    }
    if (intDecimalen == 2 || intDecimalen == 3)
        E = Q(FormatGetal(S(E), intDecimalen));
    // A column with 0 in ColData takes no typing: its cell is emptied and the key dropped.
    if (fg->ColData(col) == 0) {
        fg->setTextMatrix(fg->Row(), col, "");
        KeyAscii = 0;
        zetTb(E);
        fg_EnterCell();
        return;
    }
    if (!numeriekeToets(KeyAscii) && KeyAscii != 43 && KeyAscii != 44 && KeyAscii != 45 && KeyAscii != 46
        && KeyAscii != 8) {
        KeyAscii = 0;
        zetTb(E);
        return;
    }
    // K can exceed the mask, as one case sets it to 10 whatever the length, so it is checked
    // before the mask is written to.
    if (K >= 1 && K <= M.size())
        M[K - 1] = sep[0];
    if (KeyAscii != 8)
        intWisPositie = 0;
    else
        blnWisModus = true;
    E = E.trimmed();
    int caret = 0;
    // Proposes a minus for an amount still empty. With "I" and "C" the text becomes "-", and a 5
    // typed then gives "-5######,##" in an eleven-place mask with a comma.
    if (R().bedragTekenVoorstellen && col == 7 && E.isEmpty() && KeyAscii != 45) {
        const std::string soort = host_->BoekDagboekSoort();
        const std::string rel = host_->BoekRelatieSoort();
        const bool gevuld = !fg->TextMatrix(fg->Row(), 3).empty() && !fg->TextMatrix(fg->Row(), 4).empty();
        if (soort == "I" && rel == "C" && !E.startsWith('-'))
            E = "-" + E;
        if (gevuld && soort == "I" && rel.empty() && E.startsWith('-'))
            E = E.mid(1);
        if (gevuld && soort == "V" && rel.empty() && !E.startsWith('-'))
            E = "-" + E;
        bool ok = false;
        const long long reken = Q(fg->TextMatrix(fg->Row(), 1)).trimmed().toLongLong(&ok);
        if (ok && soort == "N" && rel.empty()
            && host_->RekeningSoort(reken) == std::optional<std::string>("O") && !E.trimmed().startsWith('-'))
            E = "-";
    }
    if (KeyAscii == ',' || KeyAscii == '.') {
        KeyAscii = 0;
        // Fills the open places before the separator with zeros in front and moves the caret
        // behind it: "12######,##" becomes "00000012,##". VerwijderVoorloopNullen can strip such
        // zeros.
        const int n = static_cast<int>(E.left(K).count('#'));
        if (n > 0) {
            E = QString(n, '0') + E.left(K - n - 1) + sep + "##";
            caret = K;
        }
    } else if (KeyAscii == '-') {
        // Minus switches the sign. A leading zero gives up its place to it, so "05" becomes "-5"
        // at the same length.
        if (E.size() <= fg->ColData(col)) {
            if (E.startsWith('-'))
                E = E.mid(1);
            else if (E.startsWith('0'))
                E = "-" + E.mid(1);
            else
                E = "-" + E;
            KeyAscii = 0;
        }
        fg->setText(S(E));
    } else if (KeyAscii == 8) {
        // Finds the last filled place and puts the mask back from there: "12######,##" becomes
        // "1#######,##". A separator is stepped over together with the digit before it, so
        // "00000012,##" becomes "0000001#,##".
        int pos = 1;
        while (pos < E.size() && E[pos] != '#')
            ++pos;
        intWisPositie = pos;
        if (E.size() >= pos && pos >= 1 && E[pos - 1] != '#') {
            for (const QChar c : { QChar(','), QChar('.'), QChar('-') }) {
                if (E[pos - 1] == c && pos > 1)
                    --pos;
            }
            intWisPositie = pos;
            E = E.left(pos - 1) + M.right(E.size() - pos + 1);
        } else if (M.size() >= pos) {
            E = M.left(M.size() - E.trimmed().size()) + E;
            KeyAscii = 0;
        }
    } else {
        const QChar c(static_cast<char16_t>(KeyAscii));
        // The character goes to the first '#'. When there is none, j is 0 and the value starts
        // anew. After a backspace the text behind it is kept instead of being refilled from the
        // mask.
        const int j = static_cast<int>(E.indexOf('#')) + 1;
        if (j <= L) {
            const QString rest = blnWisModus ? E.mid(j) : M.mid(j);
            if (!E.startsWith('-'))
                E = j == 0 ? c + M.mid(1) : E.left(j - 1) + c + rest;
            else
                E = j == 0 ? QString("-") + c + M.mid(2) : "-" + E.mid(1, j - 2) + c + rest;
            KeyAscii = 0;
            if (!E.endsWith('#'))
                blnMaskerVol = true;
        }
        if (K >= 1 && E.size() >= K)
            E[K - 1] = sep[0];
        if (E.size() > L)
            E = E.left(L);
        const int eerste = static_cast<int>(E.indexOf('#')) + 1;
        caret = eerste >= 2 ? eerste - 1 : static_cast<int>(E.size());
        // A finished day above 31 or month above 12 is opened again while the rest stays:
        // "12-13-####" becomes "12-##-####".
        if (R().getallen == SchermRegels::Getallen::Boekingsregel && col == 6) {
            if (caret == 3 && E.left(2).toInt() > 31) {
                E = "##-" + E.mid(3, 7);
                caret = 1;
            } else if (caret == 6 && E.mid(3, 2).toInt() > 12) {
                E = E.left(2) + "-##-" + E.mid(6, 4);
                caret = 4;
            }
        }
    }
    zetTb(E);
    // Must follow zetTb, which puts the caret at the start.
    tb->setCursorPosition(caret);
    Tekst = E;
}

bool GridEditor::IsWaardeInLijst()
{
    auto& g = staat();
    fg->setText(S(tbText()));
    QString cel = Q(fg->Text());
    cel.remove('#');
    bool gevonden = false;
    // An item with a space matches on the part before it, so "21" finds "21 text"; an item without
    // one is compared whole, ignoring case.
    for (int i = 0; cbo && i < cbo->count() && !gevonden; ++i) {
        const QString item = cbo->itemText(i);
        const int spatie = item.indexOf(' ');
        if (spatie >= 0)
            gevonden = item.left(spatie) == cel;
        else
            gevonden = item.compare(cel, Qt::CaseInsensitive) == 0;
    }
    if (!gevonden && !cel.isEmpty())
        g.CelWaardeGoed = 0;
    if (gevonden && !cel.isEmpty()) {
        g.CelWaardeGoed = -1;
        MDI().VerwijderMededeling();
    }
    // An empty cell leaves CelWaardeGoed alone, so the answer then rests on the previous check.
    const bool antwoord = gevonden || g.CelWaardeGoed == -1;
    if (R().werk.btwNummerInKolom4 && g.CelWaardeGoed == 0 && g.HuidigeKolom == 4)
        melding("Voer een geldig BTW-Nummer in om verder te gaan.");
    if (tb)
        tb->setCursorPosition(0);
    staat().CelBewerken = -1;
    return antwoord;
}

bool GridEditor::MagVerderGaan()
{
    if (R().legeCelMagVerder)
        return true;
    // An empty box holds the user back in a column with alignment 7, or when the last value was
    // found wrong.
    return !(
        tbText().trimmed().isEmpty() && (fg->ColAlignment(fg->Col()) == 7 || staat().CelWaardeGoed == 0));
}

void GridEditor::VerwijderVoorloopNullen()
{
    QString E = tbText();
    // Keeps a zero that stands alone or right before the separator: "007" becomes "7", and "00,50"
    // becomes "0,50".
    while (E.startsWith('0') && E.size() > 1 && E.indexOf(',') != 1 && E.indexOf('.') != 1) {
        E = E.mid(1);
        fg->setText(S(E));
    }
    zetTb(E);
    fg->setText(S(E));
}

void GridEditor::MeldBTWCodeBereik()
{
    if (const auto bereik = host_->BTWCodeBereik()) {
        melding("Deze waarde is niet mogelijk. De laagste waarde is " + std::to_string(bereik->first)
            + " en de hoogste is " + std::to_string(bereik->second) + ".");
    }
}

} // namespace tkr
