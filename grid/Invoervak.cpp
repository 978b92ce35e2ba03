// The edit box over the current cell: entering and leaving a cell, placing the edit
// box and the overlay row, and the filter of typed characters.
#include "common/state/Bewerking.h"
#include "grid/GridEditor.h"

#include "grid/GridEditorHulp.h"

#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace tkr {

using namespace gridhulp;

// The two mask values are reset even when no grid is bound; the rest needs one. The grid pointer
// is tested again after hostGotFocus, because the binding is not taken for granted once that call
// returns.
void GridEditor::Tb_GotFocus()
{
    intWisPositie = 0;
    blnMaskerVol = false;
    if (!gebonden())
        return;
    // rfind with position 0 matches only at the start of the panel text, and index 2 needs at
    // least three buttons.
    if (R().vraagGeeftKnop3Focus && MDI().PaneelTekst().rfind("Wilt", 0) == 0) {
        auto k = knoppen();
        if (k.size() > 2)
            k[2]->setFocus();
    }
    hostGotFocus();
    if (fg)
        zetTb(Q(fg->Text()));
}

// ---------------------------------------------------------------- cell entry and placement

void GridEditor::KleurRegel(long rijKleur, bool kolomKleur)
{
    for (int i = 0; i < fg->Cols(); ++i) {
        fg->setCol(i);
        if (kolomKleur)
            fg->setCellBackColor(i == staat().HuidigeKolom ? CelKleur : rijKleur);
        else if (fg->FixedCols() > 0 && i == fg->FixedCols() - 1)
            fg->setCellBackColor(fg->BackColorFixed());
        else
            fg->setCellBackColor(rijKleur);
    }
}

// Records the row in the state, then paints it and places the box and the overlay. While a row is
// being edited HuidigeRegel stays at BewerkRegel, the row where editing began, whatever row the
// grid stands on.
void GridEditor::fg_EnterCell()
{
    if (!gebonden() || !tb || !fgEdit)
        return;
    auto& g = staat();
    // A new cell starts with a fresh mask: a full mask in the cell left does not refuse digits here.
    blnMaskerVol = false;
    fgEdit->hide();
    // A vertical move leaves the row unpainted here. HerstelRijKleur tests the same three codes,
    // so the two have to change together.
    const bool verticaal = intKeyCode == 0 || intKeyCode == 38 || intKeyCode == 40;
    if (!bewerkt()) {
        g.BewerkRegel = fg->Row();
        if (!verticaal)
            KleurRegel(RijKleur, true);
        g.HuidigeRegel = fg->Row();
    } else {
        if (!verticaal)
            KleurRegel(RijKleur, true);
        g.HuidigeRegel = g.BewerkRegel;
    }
    // KleurRegel may have left the grid on its last column, while PlaatsEditBox works from the
    // current cell.
    fg->setCol(g.HuidigeKolom);
    tb->lower();
    PlaatsEditBox(0);
    if (fgEdit)
        fgEdit->show();
}

// After a vertical move a cell that is already Plain means there is nothing to undo. If it does
// paint, the current column ends on the last one.
void GridEditor::HerstelRijKleur()
{
    if (fg->CellBackColor() != Plain || !(intKeyCode == 0 || intKeyCode == 38 || intKeyCode == 40))
        KleurRegel(Plain, false);
}

// Puts the column back to HuidigeKolom, not to where the grid stood, so code that moves the column
// has to update HuidigeKolom before the next leave. The box stays on top only while editing.
void GridEditor::fg_leavecell()
{
    if (!fg)
        return;
    HerstelRijKleur();
    if (!bewerkt()) {
        if (tb)
            tb->lower();
    } else if (tb) {
        tb->raise();
    }
    fg->setCol(staat().HuidigeKolom);
}

// Takes row and column from the grid, so both have to be set before the call. Besides laying the
// box over the cell it rebuilds the one-row overlay from the current row.
void GridEditor::PlaatsEditBox(int KeyCode)
{
    if (!gebonden() || !tb || !fgEdit)
        return;
    const int col = fg->Col();
    // A code outside 0 to 32 leaves the alignment as it was; the length limit is set again at the
    // end regardless.
    if (KeyCode >= 0 && KeyCode <= 32) {
        tb->setAlignment(fg->ColAlignment(col) == 7 ? Qt::AlignRight : Qt::AlignLeft);
        tb->SetMaxLength(fg->ColData(col));
    }
    const int x = fg->CellLeft();
    const int y = fg->CellTop();
    tb->setGeometry(fg->x() + x, fg->y() + y, fg->CellWidth(), fg->CellHeight());
    zetTb(Q(fg->Text()));
    tb->SetBackColor(CelKleur);
    if (fg->Row() < 2)
        tb->lower();
    else
        tb->raise();
    fgEdit->move(fgEdit->x(), tb->y());
    if (col == staat().KeuzeKolom && cbo)
        cbo->move(tb->x(), cbo->y());
    fgEdit->setCols(fg->Cols());
    fgEdit->setRow(0);
    int breedte = 0;
    for (int i = 0; i < fg->Cols(); ++i) {
        fgEdit->setColWidth(i, fg->ColWidth(i));
        fgEdit->setTextMatrix(0, i, fg->TextMatrix(fg->Row(), i));
        fgEdit->setColAlignment(i, fg->ColAlignment(i));
        // A text the screen hides by painting it in the colour of the cells stays hidden
        // on the overlay, whose colour is another.
        const long voor = fg->CellForeColorAt(fg->Row(), i);
        fgEdit->setCol(i);
        fgEdit->setCellForeColor(voor == Plain ? RijKleur : voor);
        // The last column does not count towards the overlay's width: columns of 50, 80 and 60
        // give 130.
        if (i < fg->Cols() - 1)
            breedte += fg->ColWidth(i);
    }
    // Has to follow the loop, since on lists with markable rows it replaces the text colours just
    // set.
    ToonMarkeringOnderCursor();
    fgEdit->setGeometry(fg->x() + fg->viewport()->x() - fg->horizontalScrollBar()->value(), tb->y(), breedte,
        fg->RowHeight(std::max(fg->Row(), 0)));
    fgEdit->setRowHeight(0, fgEdit->height());
    if (lngTabKeyBehaviour != 0) {
        HerstelTabStops();
        BewaarTabStops();
    }
    tb->SetMaxLength(fg->ColData(col));
}

// Lets the cursor follow the scrolling to the top visible row. During editing the row must not
// change, so only the box is lowered.
void GridEditor::fg_Scroll()
{
    if (!gebonden())
        return;
    if (intKeyCode == 37 || intKeyCode == 39 || blnKeyCode)
        return;
    if (bewerkt()) {
        if (tb)
            tb->lower();
        return;
    }
    fg_leavecell();
    fg->setRow(fg->TopRow());
    if (tb && tb->isVisible()) {
        const QRect zicht = fg->viewport()->geometry();
        // The viewport position counts rows without the fixed ones: with one fixed row, grid row 5
        // is asked for as 4.
        const int top = fg->viewport()->y() + fg->rowViewportPosition(fg->Row() - fg->FixedRows());
        if (top >= zicht.top() && top < zicht.bottom()) {
            tb->move(fg->x() + fg->viewport()->x() + fg->columnViewportPosition(fg->Col()), fg->y() + top);
            fg->setRow(fg->TopRow());
            if (intKeyCode == 27 && R().regelInvoer)
                fg->setRow(fg->Rows() - 1);
        }
    }
    // Comes last because it aligns the overlay with the box's new height on the screen and copies
    // the row chosen above.
    Muis(*fg);
}

// ---------------------------------------------------------------- typed-character filter

void GridEditor::Tb_KeyPress(int& KeyAscii)
{
    if (!gebonden() || !tb)
        return;
    auto& g = staat();
    const int col = fg->Col();
    const int uitlijning = fg->ColAlignment(col);
    auto caretEinde = [&] { tb->setCursorPosition(tb->text().size()); };
    // Lets the key through to the box only while editing with CelBewerken at -1; otherwise it is
    // swallowed.
    auto slotRegel = [&] {
        if (!(bewerkt() && staat().CelBewerken == -1))
            KeyAscii = 0;
    };
    auto maakOp = [&] {
        QString tekst = tbText().trimmed();
        int komma = 3;
        MaakInvoerOp(tekst, fg->ColData(col), komma, KeyAscii);
    };
    if (KeyAscii == 8) {
        if (staat().Modus != lijsten::Bewerking::Geen)
            staat().CelBewerken = -1;
        if (g.CelWijzigbaar == 0) {
            KeyAscii = 0;
            return;
        }
        // At position 0 a backspace would remove nothing, so it is made to work from the end of
        // the text.
        if (tb->cursorPosition() == 0)
            caretEinde();
        if (g.CelMetOpmaak == 0 && staat().Modus != lijsten::Bewerking::Geen && !tbText().isEmpty()
            && g.CelWijzigbaar == -1)
            caretEinde();
        if (g.CelMetOpmaak == -1)
            maakOp();
        if (col == 0 && staat().Modus == lijsten::Bewerking::Wijzigen) {
            KeyAscii = 0;
            melding("Het sleutelveld kan niet gewijzigd worden.");
        }
        slotRegel();
        return;
    }
    if (KeyAscii == 9 || KeyAscii == 13 || KeyAscii == 27) {
        KeyAscii = 0;
        if (col == staat().KeuzeKolom)
            g.CelWijzigbaar = -1;
        slotRegel();
        return;
    }
    if ((KeyAscii == '.' || KeyAscii == ',') && col == 0 && !R().puntInSleutelKolom)
        KeyAscii = 0;
    if (R().kolom1Vast && col == 1) {
        melding("U kunt de omschrijving niet wijzigen.");
        KeyAscii = 0;
    }
    if (R().regelInvoer && col == 0)
        KeyAscii = 0;
    // For column 6 a caret at 10 jumps to 0 and one at 9 stays. From 0, a first key in an
    // unformatted cell replaces the whole text below.
    if (R().getallen == SchermRegels::Getallen::Boekingsregel
        && ((col == 7 && tb->cursorPosition() != 0) || (col == 6 && tb->cursorPosition() == 10)))
        tb->setCursorPosition(0);
    if (R().toetsVervangtCelTekst)
        tb->setText(QString(QChar(static_cast<char16_t>(KeyAscii))));
    if (g.CelWijzigbaar == 0
        && (col == staat().KeuzeKolom || uitlijning == 7 || uitlijning == 1 || g.CelMetOpmaak == -1)) {
        KeyAscii = 0;
        return;
    }
    // A right-aligned column takes digits and the five listed codes; another key leaves the text
    // untouched.
    if (uitlijning == 7 && !numeriekeToets(KeyAscii) && KeyAscii != 44 && KeyAscii != 45 && KeyAscii != 46
        && KeyAscii != 188 && KeyAscii != 190) {
        KeyAscii = 0;
        return;
    }
    // Letters in the choice column become capitals: 97 ('a') minus 32 is 65 ('A').
    if (KeyAscii >= 97 && KeyAscii <= 122 && col == staat().KeuzeKolom)
        KeyAscii -= 32;
    if (R().werk.kolom5TypenWijzigt && col == 5)
        staat().Modus = lijsten::Bewerking::Wijzigen;
    // Keys that are not numeric go to the screen, which may release the grid, hence the test on
    // fg. Numeric ones are kept only in rows 1, 2 and 9.
    if (R().werk.lettersNaarScherm) {
        if (!numeriekeToets(KeyAscii)) {
            host_->MSHFlexGrid1_KeyPress(KeyAscii);
            if (fg)
                zetTb(Q(fg->Text()));
            return;
        }
        if (fg->Row() != 1 && fg->Row() != 2 && fg->Row() != 9)
            KeyAscii = 0;
    }
    if (col == 0 && staat().Modus == lijsten::Bewerking::Wijzigen) {
        KeyAscii = 0;
        melding("Het sleutelveld kan niet gewijzigd worden.");
    }
    if (g.CelMetOpmaak == -1) {
        maakOp();
    } else if (bewerkt()) {
        const QString teken = KeyAscii > 0 ? QString(QChar(static_cast<char16_t>(KeyAscii))) : QString();
        QString t = tbText();
        // The first key cuts the text at the caret: "1234" with the caret at 2 and a 9 gives
        // "129". A single character is replaced, so "0" and 5 give "5", and a minus replaces
        // everything.
        if (staat().CelBewerken == -1) {
            staat().CelBewerken = 0;
            int caret = tb->cursorPosition();
            if (t.size() == 1 && KeyAscii != 0) {
                t.clear();
                caret = 0;
            }
            if (KeyAscii != 32 && KeyAscii != 0 && KeyAscii != '-')
                t = t.left(caret) + teken;
            else if (KeyAscii == '-')
                t = "-";
        } else {
            // Later keys are added at the end. A minus goes behind the text at alignment 1 and in
            // front at alignment 7, where "12" becomes "-12".
            if (KeyAscii == 32)
                t += ' ';
            else if (KeyAscii != 0 && KeyAscii != '-')
                t += teken;
            else if (KeyAscii == '-') {
                if (uitlijning == 1)
                    t += '-';
                else if (uitlijning == 7)
                    t = '-' + t;
            }
        }
        tb->setText(t);
        caretEinde();
        // Column 0 is not written through; its text stays in the box until the cell is stored.
        if (col >= 1)
            fg->setText(S(t));
    }
    // After the text was built above, CelBewerken is 0, so the key is swallowed and the box does
    // not insert the character a second time.
    slotRegel();
}

} // namespace tkr
