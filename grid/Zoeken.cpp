// Type-ahead search, the search over the loaded records, and sorting by a column.
#include "grid/GridEditor.h"

#include "grid/GridEditorHulp.h"
#include "platform/flexgrid/Getal.h"
#include "platform/ui/VirtualKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdint>

namespace tkr {

using namespace gridhulp;

// ---------------------------------------------------------------- key release and search

void GridEditor::ZetCelOpmaak()
{
    // Alignment 7 switches the flag on (-1), another alignment switches it off (0). The pick
    // column and column 0 leave it as the last cell set it.
    if (fg && fg->Col() != staat().KeuzeKolom && fg->Col() != 0)
        staat().CelMetOpmaak = fg->ColAlignment(fg->Col()) == 7 ? -1 : 0;
}

// Narrows the released key step by step and then, for a typed character, sorts the current column
// when a new search begins and searches in it. The grid pointer is tested again after calls during
// which the grid may be let go.
void GridEditor::Tb_KeyUp(int& KeyCode, int Shift)
{
    if (KeyCode == 27 || !gebonden() || !tb)
        return;
    auto& g = staat();
    // F5 released on the pick column during cell editing is played as a press of F4 (115); nothing
    // is sorted or searched for it.
    if (fg->Col() == staat().KeuzeKolom && KeyCode == 116 && staat().CelBewerken == -1) {
        int f4 = 115;
        Tb_KeyDown(f4, 0);
        laatGebeurtenissenLopen();
        return;
    }
    // Text in the background colour cannot be seen, so column 0 hides what the edit box holds;
    // other columns get black.
    auto kleur = [&] { tb->SetForeColor(fg->Col() != 0 ? 0 : tb->BackColor()); };
    if (R().sleutelTekstVerbergenNaToets)
        kleur();
    if (boekhouding() && (KeyCode == 37 || KeyCode == 39) && staat().ZoekenAan == -1)
        SorteerNaKolomWissel(KeyCode);
    if (!fg)
        return;
    KeyCode = vk::ZonderNumeriekBlok(KeyCode);
    // A key listed here was already searched for when it was pressed. This release uses up the
    // entry and skips both sort and search, so one key stroke does not add its character twice.
    const auto gezocht = std::find(gezochteToetsen_.begin(), gezochteToetsen_.end(), KeyCode);
    const bool alGezocht = gezocht != gezochteToetsen_.end();
    if (alGezocht)
        gezochteToetsen_.erase(gezocht);
    if (KeyCode == 115 || (KeyCode > 116 && KeyCode != 120 && KeyCode != 190))
        KeyCode = 0;
    ZetCelOpmaak();
    if (KeyCode == 13
        && MDI().PaneelTekst()
            == "Uit welke administratie wilt u gegevens overnemen (kies een administratie en druk op "
               "Enter)?") {
        if (QWidget* s = host_->Scherm())
            s->setFocus();
    }
    // With this tag F3 opens the search field of the screen, set level with the first button and
    // given its height.
    if (host_->Tag() == "F3 Is actief" && KeyCode == 114) {
        QLineEdit* t3 = host_->Text3();
        QLabel* l3 = host_->Label3();
        if (R().f3AlleenInSleutelKolom) {
            if (fg->Col() == 0) {
                if (l3) {
                    l3->setText("Zoek naar: ");
                    l3->show();
                }
            } else {
                KeyCode = 0;
                return;
            }
        }
        auto k = knoppen();
        if (t3) {
            t3->show();
            t3->setFocus();
            if (!k.empty())
                t3->setGeometry(t3->x(), k[0]->y(), t3->width(), k[0]->height());
        }
        if (l3 && !k.empty())
            l3->setGeometry(l3->x(), k[0]->y(), l3->width(), k[0]->height());
    } else if (KeyCode == 114 && fg->Col() != 0) {
        KeyCode = 0;
    }
    if (R().werk.sleutelTekstVerbergenVoorToets)
        kleur();
    // Letters, Insert and Delete may be button shortcuts in the first column. A true result ends
    // the handling, so a shortcut is not searched for as well.
    if (fg->Col() == staat().EersteKolom
        && ((KeyCode >= 65 && KeyCode <= 90) || KeyCode == 45 || KeyCode == 46)) {
        if (SpringNaarKnop(KeyCode, Shift))
            return;
    }
    // The decimal key of the numeric block counts as a full stop, which makes it a typed character
    // below.
    if (KeyCode == 110)
        KeyCode = 190;
    if (KeyCode >= 37 && KeyCode <= 40)
        staat().ZoekTekst.clear();
    // Shift let go is no typing: it neither sorts nor searches anew.
    const bool typen = (KeyCode >= 65 && KeyCode <= 90) || (KeyCode >= 48 && KeyCode <= 57) || KeyCode == 8
        || KeyCode == 32 || KeyCode == 190;
    if (typen && fg) {
        g.SorteerAflopend = false;
        const bool bladeren = staat().ZoekenAan == -1 && staat().CelBewerken == 0 && !R().typenZoektNiet
            && staat().Modus == lijsten::Bewerking::Geen;
        // Sorting happens just for the first character: the search takes the first row at or past
        // the text and so needs an ascending column. SortCol also empties the search text, so
        // sorting again at each character would lose the ones typed before.
        if (Q(staat().ZoekTekst).trimmed().isEmpty() && bladeren && !alGezocht)
            SortCol(fg->Col(), g.SorteerAflopend);
        if (fg && staat().Modus == lijsten::Bewerking::Geen && bladeren && !alGezocht)
            MSHZoekFunctie(KeyCode, g.HuidigeKolom);
        if (!fg)
            return;
        // While editing with the search on, the edit box follows the cell; with the search off,
        // the cell follows the box, unless the key was found to exist already.
        if (staat().Modus != lijsten::Bewerking::Geen && staat().ZoekenAan == -1)
            zetTb(Q(fg->Text()));
        if (staat().Modus != lijsten::Bewerking::Geen && staat().ZoekenAan == 0 && !blnSleutelBestaat)
            fg->setText(S(tbText()));
        if (fg->Rows() == 2)
            tb->move(tb->x(), fg->y() + fg->CellTop());
    }
    if (fg && tb) {
        if (fg->Rows() > 1)
            tb->raise();
        else
            tb->lower();
    }
}

// Extends the search text with the key, looks in column Index for the first row at or past it and
// moves the cursor there. With APPEL, BEER and BOOM in rows 1 to 3, "BO" lands on row 3.
void GridEditor::MSHZoekFunctie(int KeyCode, int Index)
{
    if (!gebonden())
        return;
    auto& g = staat();
    if (R().geenZoeken)
        return;
    if (R().backspaceZonderZoekTekstNegeren && staat().ZoekTekst.empty() && KeyCode == 8 && fg->Rows() > 2)
        return;
    QString zoek = Q(staat().ZoekTekst);
    // These codes are not appended as they stand; comma, hyphen, full stop and space get their own
    // character further down, and Backspace removes one.
    static const int geenTeken[] = { 0, 8, 13, 16, 32, 37, 39, 188, 189, 190 };
    if (std::find(std::begin(geenTeken), std::end(geenTeken), KeyCode) == std::end(geenTeken))
        zoek += QChar(static_cast<char16_t>(KeyCode));
    if (R().zoekTekstTotTien && zoek.size() > 10)
        zoek = zoek.left(10);
    if (KeyCode == 8 && !zoek.isEmpty() && staat().Modus == lijsten::Bewerking::Geen)
        zoek.chop(1);
    if (KeyCode == 188)
        zoek += ',';
    else if (KeyCode == 189)
        zoek += '-';
    else if (KeyCode == 190)
        zoek += '.';
    else if (KeyCode == 32)
        zoek += ' ';
    // Customer numbers are written as two digits, a full stop and three digits.
    if (R().klantNummerPunt && zoek.size() == 3 && g.HuidigeKolom == 0 && KeyCode != 8)
        zoek.insert(2, '.');
    staat().ZoekTekst = S(zoek);
    if (R().zoekToetsNaarScherm) {
        int k = KeyCode;
        host_->MSHFlexGrid1_KeyUp(k, 0);
        if (!fg)
            return;
    }
    // The column now counts as ascending, so the next SortCol on it with this flag turns it to
    // descending.
    g.SorteerAflopend = true;
    g.HuidigeKolom = Index;
    fg_leavecell();
    fg->setRedraw(false);
    const int soort = fg->ColAlignment(fg->Col());
    if (soort == 1) {
        const QString gezocht = Q(staat().ZoekTekst).toUpper();
        const int L = static_cast<int>(gezocht.size());
        // The last row is the answer when no cell reaches the search text.
        g.HuidigeRegel = fg->Rows() - 1;
        for (int i = 1; i < fg->Rows(); ++i) {
            const QString cel = Q(fg->TextMatrix(i, Index));
            // A leading backquote or apostrophe is passed over, so the comparison starts at the
            // first real character.
            const int s = cel.startsWith('`') || cel.startsWith('\'') ? 1 : 0;
            if (cel.mid(s, L).toUpper() >= gezocht) {
                g.HuidigeRegel = i;
                break;
            }
        }
    } else if (soort == 7 && fg->Rows() > fg->FixedRows()) {
        if (staat().ZoekTekst == "0")
            staat().ZoekTekst.clear();
        if (staat().ZoekTekst.empty()) {
            g.HuidigeRegel = 1;
        } else if (!isGetal(staat().ZoekTekst)) {
            // A character that spoils the number is taken off again and the row found earlier
            // stays: "12-" goes back to "12".
            staat().ZoekTekst.pop_back();
        } else {
            const float gezocht = static_cast<float>(*leesGetal(staat().ZoekTekst));
            g.HuidigeRegel = fg->Rows() - 1;
            // Cells without a number are passed over. With 5, 10 and 20 in rows 1 to 3, typing 7
            // stops at row 2.
            for (int i = 1; i < fg->Rows(); ++i) {
                const auto cel = leesGetal(fg->TextMatrix(i, Index));
                if (cel && gezocht <= *cel) {
                    g.HuidigeRegel = i;
                    break;
                }
            }
        }
    }
    // Keeps the row inside the grid; a grid without rows gives 0.
    g.HuidigeRegel = std::clamp<int64_t>(g.HuidigeRegel, 0, std::max(fg->Rows() - 1, 0));
    MoveToCell(GezochteRij);
    if (!fg)
        return;
    if (tb)
        tb->move(tb->x(), fg->y() + fg->CellTop());
    fg->setRedraw(true);
    switch (R().naZoeken) {
    case SchermRegels::NaZoeken::Debiteur:
        host_->HaalDebiteurGegevensOp(std::nullopt);
        break;
    case SchermRegels::NaZoeken::DebiteurMetToets:
        host_->HaalDebiteurGegevensOp(116);
        break;
    case SchermRegels::NaZoeken::Relatie:
        host_->HaalRelatieGegevensOp();
        break;
    case SchermRegels::NaZoeken::Niets:
        break;
    }
}

// Finds a row back after a sort by the key in its last column. SortCol and SorteerNaKolomWissel
// put that key in ZoekTekst beforehand; without a match the cursor stays where it is.
void GridEditor::SpringNaarPlek()
{
    if (!fg)
        return;
    // SortCol updates LaatsteSorteerKolom after this call, so a newly chosen column still differs
    // here and gets this sort too.
    if (fg->Col() != staat().LaatsteSorteerKolom)
        fg->setSort(1);
    for (int i = 1; i < fg->Rows(); ++i) {
        if (fg->TextMatrix(i, fg->Cols() - 1) == staat().ZoekTekst) {
            fg->setRow(i);
            fg->setTopRow(i);
            if (tb)
                tb->raise();
            laatGebeurtenissenLopen();
            return;
        }
    }
}

void GridEditor::LaadGevondenGegevens(const Records& records)
{
    if (!fg)
        return;
    // One record of nulls stands in until records arrive. ZoekStringAdvanced rejects nulls, so it
    // cannot turn up as a result; an empty set leaves the rows of the grid alone.
    varGevonden.assign(1, std::vector<std::optional<std::string>>(fg->Cols()));
    if (records.empty())
        return;
    fg->setRows(fg->FixedRows() + static_cast<int>(records.size()));
    for (size_t r = 0; r < records.size(); ++r) {
        for (size_t a = 0; a < records[r].size() && static_cast<int>(a) < fg->Cols(); ++a)
            fg->setTextMatrix(
                fg->FixedRows() + static_cast<int>(r), static_cast<int>(a), records[r][a].value_or(""));
    }
    varGevonden = records;
}

// Filters the loaded records on six texts, one for each of the first six columns, ignoring case.
// The grid is rebuilt from varGevonden, so LaadGevondenGegevens has to run first.
void GridEditor::ZoekStringAdvanced(const std::string& zoeken0, const std::string& zoeken1,
    const std::string& zoeken2, const std::string& zoeken3, const std::string& zoeken4,
    const std::string& zoeken5)
{
    if (!gebonden())
        return;
    auto& g = staat();
    MDI().Mededeling("Even geduld alstublieft...", Groen, 0, 0);
    fg_leavecell();
    fg->setRedraw(false);
    fg->setRows(2);
    const std::string* zoeken[] = { &zoeken0, &zoeken1, &zoeken2, &zoeken3, &zoeken4, &zoeken5 };
    int n = 0;
    for (int r = 0; r < g.AantalKlanten; ++r) {
        if (r >= static_cast<int>(varGevonden.size()))
            continue;
        const auto& rec = varGevonden[r];
        bool past = true;
        for (size_t k = 0; k < 6 && past; ++k) {
            // A missing or null value rejects the record even when its search text is empty; an
            // empty text does accept any value that is present.
            if (k >= rec.size() || !rec[k]) {
                past = false;
                break;
            }
            past = Q(*rec[k]).contains(Q(*zoeken[k]), Qt::CaseInsensitive);
        }
        if (!past)
            continue;
        ++n;
        // The grid starts with one blank row and gains one for each hit, so a blank row stays
        // behind the results until the clean-up after the sort.
        fg->AddItem("");
        for (int a = 0; a < fg->Cols() && a < static_cast<int>(rec.size()); ++a)
            fg->setTextMatrix(n, a, rec[a].value_or(""));
        if (fg->TextMatrix(n, 0).empty())
            fg->RemoveItem(n);
    }
    fg->setSort(7);
    if (fg->Rows() > 2 && Q(fg->TextMatrix(fg->Row(), 1)).trimmed().isEmpty())
        fg->RemoveItem(fg->Row());
    SpringNaarPlek();
    if (n == 0) {
        for (int a = 0; a < fg->Cols(); ++a)
            fg->setTextMatrix(1, a, "");
    } else if (tb) {
        tb->move(tb->x(), fg->CellTop());
    }
    fg_EnterCell();
    fg->setRedraw(true);
    MDI().VerwijderMededeling();
}

// ---------------------------------------------------------------- sorting, mouse and marking

void GridEditor::SortCol(int lngColumn, bool& blnDescending)
{
    if (!gebonden() || R().geenSorteren)
        return;
    auto& g = staat();
    // The key of the current row is kept so that SpringNaarPlek can return to that row once the
    // order has changed.
    staat().ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    fg->setBackColor(Plain);
    fg_leavecell();
    // Another column than last time starts ascending, whatever direction the caller asked for.
    if (lngColumn != g.LaatsteSorteerKolom && lngColumn >= 0 && lngColumn < fg->Cols()) {
        fg->setCol(lngColumn);
        if (fg->ColAlignment(fg->Col()) == 7)
            fg->setSort(3);
        else if (fg->ColAlignment(fg->Col()) == 1)
            fg->setSort(7);
        blnDescending = false;
    }
    const int soort = fg->ColAlignment(fg->Col());
    // The flag is turned over after each sort: false sorts ascending and leaves true, so the next
    // call on the same column sorts descending.
    if (blnDescending) {
        if (soort == 7 || soort == 1)
            fg->setSort(soort == 7 ? 4 : 8);
        blnDescending = false;
    } else {
        if (soort == 7 || soort == 1)
            fg->setSort(soort == 7 ? 3 : 7);
        blnDescending = true;
    }
    g.HuidigeKolom = fg->Col();
    if (g.HuidigeKolom == 0)
        fg->setSort(1);
    SpringNaarPlek();
    // The text served as a row key here; emptied, it lets the next typed character start a new
    // search.
    staat().ZoekTekst.clear();
    g.LaatsteSorteerKolom = lngColumn;
    laatGebeurtenissenLopen();
}

// Sorts the column reached with Left or Right in ascending order and keeps the cursor on its row.
// Unlike SortCol it leaves the direction flag and LaatsteSorteerKolom as they are.
void GridEditor::SorteerNaKolomWissel(int KeyCode)
{
    if (!(R().KolomWisselSorteert() && (KeyCode == 39 || KeyCode == 37)))
        return;
    staat().ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    fg_leavecell();
    if (fg->ColAlignment(fg->Col()) == 1)
        fg->setSort(7);
    else if (fg->ColAlignment(fg->Col()) == 7)
        fg->setSort(3);
    staat().HuidigeKolom = fg->Col();
    SpringNaarPlek();
    fg_EnterCell();
}

} // namespace tkr
