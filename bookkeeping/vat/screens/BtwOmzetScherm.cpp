/*
 * Runs two kinds of list screen: a VAT overview for a typed period, and a list of intra-community
 * supplies. For the overview, Laad puts the stored period in two date boxes, eventFilter sends
 * their keys to DatumToets, and Enter in the end box stores the period and moves on to the
 * calculate button. Berekenen stores the period again, has overzicht_ compute the figures,
 * refreshes the grid, writes the report file and opens the preview. The supplies screen gets its
 * rows once, in Laad, and its own key handler knows only closing and help.
 */
#include "records/AdminKenmerken.h"
#include "bookkeeping/vat/BtwGetallen.h"
#include "bookkeeping/vat/BtwOpslag.h"
#include "bookkeeping/vat/screens/BtwSchermen.h"
#include "common/routines/Datum.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/core/Windows1252.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/BezigVenster.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Btw.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

namespace tkr::btw {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// ---------------------------------------------------------------- the VAT overviews

constexpr lijsten::Kolom kOmzetKolommen[7] = { { "Code", 700, Uitlijning::Links, 6 },
    { "Leveringen", 3000, Uitlijning::Links, 12 }, { "Omzet", 1250, Uitlijning::Rechts, 32 },
    { "Percent.", 1000, Uitlijning::Rechts, 32 }, { "Berekend", 1350, Uitlijning::Rechts, 8 },
    { "Geboekt", 1350, Uitlijning::Rechts, 25 }, { "ID", 1, Uitlijning::Links, 0 } };

// The grid is made 2 percent wider than what TotaleBreedte gives for its columns; the cast drops
// the fraction.
constexpr int kOmzetRaster = static_cast<int>(lijsten::TotaleBreedte(kOmzetKolommen) * 1.02);

// The controls of both overviews, written once; only the left edge of the end date box differs.
// The number after a name is the index the code goes by: MaskEdBox1 0 is the begin date and 1 the
// end date, Command1 0 calculates and 1 closes.
#define TKR_OMZET_BESTURINGEN(eindLinks)                                                                     \
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kOmzetRaster, 4095 },                                          \
        { Soort::Label, "Label1", 0, 0, 4080, 615, 255, "Van: " },                                           \
        { Soort::Tekstvak, "MaskEdBox1", 0, 720, 4080, 1095, 255 },                                          \
        { Soort::Label, "Label1", 1, 2400, 4080, 1215, 255, "Tot en met:" },                                 \
        { Soort::Tekstvak, "MaskEdBox1", 1, eindLinks, 4080, 1095, 255 },                                    \
        { Soort::Knop, "Command1", 1, 6360, 4080, 1215, 255, "&Afsluiten   " },                              \
        { Soort::Knop, "Command1", 0, 7560, 4080, 1215, 255, "&Berekenen" },

constexpr ui::Besturing kOmzet1Besturingen[] = { TKR_OMZET_BESTURINGEN(3960) };
constexpr ui::Besturing kOmzet2Besturingen[] = { TKR_OMZET_BESTURINGEN(3840) };
#undef TKR_OMZET_BESTURINGEN

constexpr ui::SchermOntwerp kOmzet1Ontwerp { schermnaam::BTWOmzet1,
    "BTW-Omzet obv Grootboekrekeningen-indeling", kOmzetRaster + 200, 4380 + 300, kOmzet1Besturingen, true };
constexpr ui::SchermOntwerp kOmzet2Ontwerp { schermnaam::BTWOmzet2, "BTW-Omzet obv gefactureerde omzet",
    kOmzetRaster + 200, 4380 + 300, kOmzet2Besturingen, true };

// The empty date box: ten characters, with an underscore for each digit still to be typed and the
// dashes at index 2 and 5. DatumToets restores it when the text in a box has another length.
const QString kLeeg = "__-__-____";

// ---------------------------------------------------------------- the intra-community supplies

constexpr lijsten::Kolom kIcAfnemerKolommen[6]
    = { { "Rel.Nr", 700, Uitlijning::Rechts, 6 }, { "Naam Relatie", 2500, Uitlijning::Links, 12 },
          { "BTW_Landcode", 1700, Uitlijning::Links, 32 }, { "BTW_Identiteit", 1600, Uitlijning::Links, 32 },
          { "Totaal", 1000, Uitlijning::Rechts, 8 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr lijsten::Kolom kIcFactuurKolommen[8]
    = { { "Rel.Nr", 700, Uitlijning::Rechts, 6 }, { "Naam Relatie", 2500, Uitlijning::Links, 12 },
          { "Factuur", 800, Uitlijning::Links, 32 }, { "Datum", 1100, Uitlijning::Links, 32 },
          { "BTW_Landcode", 1600, Uitlijning::Links, 8 }, { "BTW_Identiteit", 1600, Uitlijning::Links, 8 },
          { "Bedrag", 1000, Uitlijning::Rechts, 8 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr int kIcHoogte = 3225;
constexpr int kIcAfnemerRaster = static_cast<int>(lijsten::TotaleBreedte(kIcAfnemerKolommen) * 1.03);
constexpr int kIcFactuurRaster = static_cast<int>(lijsten::TotaleBreedte(kIcFactuurKolommen) * 1.03);

// The button is placed from the right edge of the form, which is the grid width plus 200, so it
// moves along when a column gets another width. The layout per invoice does the same.
constexpr ui::Besturing kIcAfnemerBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kIcAfnemerRaster, kIcHoogte - 700 },
    { Soort::Knop, "Command1", 0, kIcAfnemerRaster + 200 - 1580, kIcHoogte - 700, 1215, 255, "&Afsluiten" },
};
constexpr ui::Besturing kIcFactuurBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kIcFactuurRaster, kIcHoogte - 700 },
    { Soort::Knop, "Command1", 0, kIcFactuurRaster + 200 - 1580, kIcHoogte - 700, 1215, 255, "&Afsluiten" },
};
// Both layouts carry the same screen name, so one entry in the menu table serves them and the
// constructor picks the layout by the menu command.
constexpr ui::SchermOntwerp kIcAfnemerOntwerp { schermnaam::ICLeveringen, "IC-Leveringen per Afnemer",
    kIcAfnemerRaster + 200, kIcHoogte, kIcAfnemerBesturingen, true };
constexpr ui::SchermOntwerp kIcFactuurOntwerp { schermnaam::ICLeveringen,
    "IC-Leveringen per Afnemer per Factuur", kIcFactuurRaster + 200, kIcHoogte, kIcFactuurBesturingen, true };

} // namespace

// ---------------------------------------------------------------- the VAT overviews

BtwOmzetScherm::BtwOmzetScherm(Bron bron, const menu::Opening& opening, QWidget* parent)
    : LijstScherm(bron == Bron::Grootboek ? kOmzet1Ontwerp : kOmzet2Ontwerp, 2, opening, parent)
    , overzicht_(bron)
{
    // The boxes are found by object name, the design's name and index joined by an underscore.
    // These must match the design, as the pointers are used at once. The event filter lets this
    // screen see the keys before the line edit does.
    for (int i = 0; i < 2; ++i) {
        MaskEdBox1[static_cast<size_t>(i)] = findChild<QLineEdit*>(QStringLiteral("MaskEdBox1_%1").arg(i));
        Label1[static_cast<size_t>(i)] = findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
        MaskEdBox1[static_cast<size_t>(i)]->installEventFilter(this);
        MaskEdBox1[static_cast<size_t>(i)]->setMaxLength(10);
        // The ten characters of a date fill the designed width of the box.
        MaskEdBox1[static_cast<size_t>(i)]->setTextMargins(0, 0, 0, 0);
    }
    ZetKnopTabel({
        { {}, 0, {}, [this] { Berekenen(); } },
        { {}, 1, {}, [this] { (void)Sluit(); } },
    });
}

void BtwOmzetScherm::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = overzicht_.Soort() != Bron::Grootboek });
    // Cleared first, so that a failed read does not put the dates of an earlier read in the boxes.
    Staat().AdministratieKenmerken.VanDatum.clear();
    Staat().AdministratieKenmerken.TotDatum.clear();
    try {
        AdminKenmerken().GetAdministratieKenmerken();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(
            "De instellingen van de administratie konden niet worden gelezen.", Rood, Wit, 0);
    }
    const std::string datums[2]
        = { Staat().AdministratieKenmerken.VanDatum, Staat().AdministratieKenmerken.TotDatum };
    for (size_t i = 0; i < 2; ++i) {
        // A stored value that IsoDatum cannot read goes into the box unchanged instead of being
        // dropped.
        const auto iso = data::IsoDatum(datums[i]);
        MaskEdBox1[i]->setText(QString::fromStdString(iso ? data::DatumTekst(*iso) : datums[i]));
    }
    RichtRasterIn(kOmzetKolommen);
    ToonCellen();
    // Comes after ToonCellen, which sets the row count: PasRijenIn skips rows the grid does not
    // have.
    PasRijenIn(*MSHFlexGrid1, BtwOverzicht::kRijen - 1);
    clsmshflexgrid->fg_EnterCell();
    // Tab passes the grid by. A click still reaches it, and MSHFlexGrid1_GotFocus then sends the
    // focus on.
    MSHFlexGrid1->setFocusPolicy(Qt::ClickFocus);
    MaskEdBox1[0]->setFocus();
}

void BtwOmzetScherm::ToonCellen()
{
    const auto& cellen = overzicht_.Cellen();
    MSHFlexGrid1->setRows(BtwOverzicht::kRijen);
    for (int rij = 1; rij < BtwOverzicht::kRijen; ++rij) {
        const auto& regel = cellen[static_cast<size_t>(rij)];
        // Stays true only for a row with a description in column 1 and nothing in columns 2 to 6.
        // Such a row gets a span of 6; one figure beside the description is enough to bring it
        // back to 1.
        bool alleenTekst = !regel[1].empty();
        for (int kolom = 0; kolom < BtwOverzicht::kKolommen; ++kolom) {
            MSHFlexGrid1->setTextMatrix(rij, kolom, regel[static_cast<size_t>(kolom)]);
            alleenTekst = alleenTekst && (kolom < 2 || regel[static_cast<size_t>(kolom)].empty());
        }
        // A note (the description with nothing beside it) reads on over the empty cells
        // to its right, as it is longer than its column at our font.
        // The view counts its rows from the first data row.
        const int breedte = alleenTekst ? BtwOverzicht::kKolommen - 1 : 1;
        const int viewRij = rij - MSHFlexGrid1->FixedRows();
        // A span left by an earlier filling is corrected here too, so a row that was a note and
        // now has figures shows its separate cells again.
        if (MSHFlexGrid1->columnSpan(viewRij, 1) != breedte)
            MSHFlexGrid1->setSpan(viewRij, 1, 1, breedte);
    }
}

void BtwOmzetScherm::MSHFlexGrid1_GotFocus()
{
    // The grid only shows: the focus goes on to the begin date.
    Bewerkstaat().CelBewerken = -1;
    MaskEdBox1[0]->setFocus();
}

void BtwOmzetScherm::MSHFlexGrid1_KeyDown(int&, int)
{
    ToonSchermHelp();
}

// Enter walks forward from the begin date to the end date to the calculate button; Esc walks back
// and closes the screen from the begin date. The other cases edit the text in place, so that it
// keeps its ten characters. Keys without a printable character, such as Tab or the left arrow,
// return false and keep the line edit's own handling.
bool BtwOmzetScherm::DatumToets(int index, int toets, const QString& tekst)
{
    QLineEdit* vak = MaskEdBox1[static_cast<size_t>(index)];
    const bool geldig = IsDatum(vak->text().toStdString());
    switch (toets) {
    case vk::Enter:
        if (!geldig) {
            vak->setText(kLeeg);
            vak->setCursorPosition(0);
        } else if (index == 0) {
            MaskEdBox1[1]->setFocus();
            // Set after setFocus, because the focus handler of the ledger overview puts it at 0.
            // With -1 the first digit typed at the start of the end box empties the box first.
            Bewerkstaat().CelBewerken = -1;
        } else if (!IsDatum(MaskEdBox1[0]->text().toStdString())) {
            // The begin box, left by Tab or a click, can hold what is no date: the period
            // is stored as two dates or not at all.
            lijsten::Groen("De begindatum is geen geldige datum. Pas dit nu aan.");
            MaskEdBox1[0]->setFocus();
            Bewerkstaat().CelBewerken = -1;
        } else {
            try {
                // When storing fails the focus stays in the end box, where Enter can be pressed
                // again.
                BewaarPeriode(MaskEdBox1[0]->text().toStdString(), MaskEdBox1[1]->text().toStdString());
            } catch (const std::exception&) {
                Hoofdvenster().Mededeling("De periode kon niet worden opgeslagen.", Rood, Wit, 0);
                return true;
            }
            Knop(0)->setEnabled(true);
            Knop(0)->setFocus();
        }
        return true;
    case vk::Escape:
        if (index == 0)
            (void)Sluit();
        else
            MaskEdBox1[0]->setFocus();
        return true;
    case vk::Up:
    case vk::Down:
        // The grid's current row moves, after which the handler is called directly to put the
        // cursor in the begin date, also when the key came from the end box.
        clsmshflexgrid->MoveToCell(toets == vk::Up ? GridEditor::RijOmhoog : GridEditor::RijOmlaag);
        MSHFlexGrid1_GotFocus();
        return true;
    case vk::Backspace: {
        int pos = vak->cursorPosition();
        // A box that gets the focus has its cursor at 0, so Backspace on a complete date works
        // from the end. Dashes are stepped over and a digit becomes an underscore: with the cursor
        // at 6, the dash at index 5 is passed, index 4 is wiped and the cursor ends at 4.
        if (pos == 0 && geldig)
            pos = static_cast<int>(vak->text().size());
        QString t = vak->text();
        while (pos > 0 && t[pos - 1] == '-')
            --pos;
        if (pos > 0) {
            t[pos - 1] = '_';
            --pos;
        }
        vak->setText(t);
        vak->setCursorPosition(pos);
        return true;
    }
    default:
        break;
    }
    if (tekst.size() != 1 || !tekst[0].isPrint())
        return false;
    if (!tekst[0].isDigit())
        return true; // the mask takes digits only
    // The first digit in a box just entered replaces the whole date. Setting CelBewerken to 0 ends
    // that state, so later digits overwrite one position each.
    if (vak->cursorPosition() == 0 && Bewerkstaat().CelBewerken == -1) {
        vak->setText(kLeeg);
        vak->setCursorPosition(0);
        Bewerkstaat().CelBewerken = 0;
    }
    // A digit overwrites the character at the cursor; the dashes stay.
    QString t = vak->text();
    // The length can differ when the line edit handled a key itself, such as Delete, or when Laad
    // showed a text that is no date. Typing then starts over from the empty mask.
    if (t.size() != kLeeg.size())
        t = kLeeg;
    int pos = vak->cursorPosition();
    // Typing 3, 1, 1 in an empty box gives 31-1_-____: the third digit finds the dash at index 2
    // and lands on 3. Behind the tenth character a digit is taken but changes nothing.
    while (pos < t.size() && t[pos] == '-')
        ++pos;
    if (pos >= t.size())
        return true;
    t[pos] = tekst[0];
    vak->setText(t);
    vak->setCursorPosition(pos + 1);
    return true;
}

bool BtwOmzetScherm::eventFilter(QObject* object, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (object != MaskEdBox1[static_cast<size_t>(i)])
            continue;
        // The cursor goes to the start, where DatumToets expects it for a first digit or for
        // Backspace over a whole date. The focus event is not taken and still reaches the base
        // class.
        if (event->type() == QEvent::FocusIn && ui::KrijgtFocus(object, *event)) {
            MaskEdBox1[static_cast<size_t>(i)]->setCursorPosition(0);
            // In the ledger overview a box that gets the focus keeps its date and is overwritten
            // digit by digit, unless DatumToets sets -1 again afterwards.
            if (overzicht_.Soort() == Bron::Grootboek)
                Bewerkstaat().CelBewerken = 0;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const int code = vk::keyCode(*k);
            if (code == vk::F1) {
                ToonSchermHelp();
                return true;
            }
            // A key press in a date box ends here, so neither HelpOpKnop nor the base filter sees
            // it.
            return DatumToets(i, vk::ZonderNumeriekBlok(code), k->text());
        }
    }
    if (HelpOpKnop(*this, object, event))
        return true;
    return LijstScherm::eventFilter(object, event);
}

void BtwOmzetScherm::Berekenen()
{
    const std::string van = MaskEdBox1[0]->text().toStdString();
    const std::string tot = MaskEdBox1[1]->text().toStdString();
    // The texts are compared as typed, so two boxes that both hold the empty mask also get this
    // message.
    if (van == tot) {
        lijsten::Groen("De begindatum is gelijk aan de einddatum. Pas dit nu aan.");
        return;
    }
    // A wait text still in the panel means a computation is not finished; a second start does
    // nothing.
    if (Hoofdvenster().PanelText(3).rfind("Even geduld", 0) == 0)
        return;
    const auto vanIso = data::IsoDatum(van);
    const auto totIso = data::IsoDatum(tot);
    if (!vanIso || !totIso)
        return;
    // The ledger overview stays open under its preview, while the invoice overview closes first.
    const bool grootboek = overzicht_.Soort() == Bron::Grootboek;
    // Declared outside the block, because the preview takes it after the busy window is gone.
    AfdrukDocument rapport;
    {
        // The program takes no input while the figures and the report file are made; every
        // way out gives it back, to the control that had the focus, so the preview is
        // shown after that and keeps the focus.
        ui::BezigVenster bezig(window());
        try {
            // Must come before Bereken, which recomputes the ledger totals for the stored period
            // and not for the one it is passed.
            BewaarPeriode(van, tot);
        } catch (const std::exception&) {
            Hoofdvenster().Mededeling("De periode kon niet worden opgeslagen.", Rood, Wit, 0);
            return;
        }
        // Bereken has then shown its own banner, so no message is added; the grid and the report
        // file of the last run stay.
        if (overzicht_.Bereken({ *vanIso, *totIso }) != BtwOverzicht::Afloop::Klaar)
            return;
        ToonCellen();
        clsmshflexgrid->fg_EnterCell();
        const std::string tekst = overzicht_.Rapport(data::DatumTekst(*vanIso), data::DatumTekst(*totIso),
            QTime::currentTime().toString("HH:mm:ss").toStdString());
        const auto pad = Preview::AfdrukPad("Afdruk.csv");
        // The file gets the text in Windows-1252, the preview the UTF-8 text itself.
        if (!Preview::SchrijfBestand(pad, utf8ToWindows1252(tekst))) {
            Hoofdvenster().Mededeling(
                "Het bestand " + pad.string() + " kon niet worden aangemaakt.", Rood, Wit, 0);
            return;
        }
        rapport.tekst = tekst;
    }
    // A screen that stays (a refused close) shows no preview over it.
    if (grootboek || Sluit())
        Preview::MaakAfdrukVoorbeeld(Opdracht(), std::move(rapport));
    // A wait text left standing would make the check at the top refuse the next computation.
    if (Hoofdvenster().PanelText(3).rfind("Even geduld", 0) == 0)
        Hoofdvenster().VerwijderMededeling();
}

void BtwOmzetScherm::closeEvent(QCloseEvent* event)
{
    // Wiped before the base class handles the close, so the banner is gone even when the close is
    // refused.
    lijsten::WisBanner();
    LijstScherm::closeEvent(event);
}

// ---------------------------------------------------------------- the intra-community supplies

frmICLeveringenNew::frmICLeveringenNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(
        opening.opdracht == menuknop::IcLeveringenPerFactuur ? kIcFactuurOntwerp : kIcAfnemerOntwerp, 1,
        opening, parent)
    , indeling_(opening.opdracht == menuknop::IcLeveringenPerFactuur ? IcIndeling::PerFactuur
                                                                     : IcIndeling::PerAfnemer)
{
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

std::string frmICLeveringenNew::HelpSleutel() const
{
    // The two lists share a screen name, so the menu command tells their help topics apart.
    return std::string(indeling_ == IcIndeling::PerFactuur ? menuknop::IcLeveringenPerFactuur
                                                           : menuknop::IcLeveringenPerAfnemer);
}

void frmICLeveringenNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true });
    const bool perFactuur = indeling_ == IcIndeling::PerFactuur;
    if (perFactuur)
        RichtRasterIn(kIcFactuurKolommen);
    else
        RichtRasterIn(kIcAfnemerKolommen);
    // A remembered column beyond the last one, 7 per invoice or 5 per customer, lies outside this
    // grid and goes back to 0.
    if (Bewerkstaat().HuidigeKolom > (perFactuur ? 7 : 5))
        Bewerkstaat().HuidigeKolom = 0;
    try {
        // IcRijen finishes before VulRijen starts, so a failed read cannot leave a partly filled
        // grid.
        VulRijen(IcRijen(indeling_));
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De IC-leveringen konden niet worden gelezen.", Rood, Wit, 0);
    }
    // The invoice number's head and the invoice date read whole at our font, with room the
    // amount and the name do not need.
    if (perFactuur) {
        lijsten::PasKolomAan(*MSHFlexGrid1, 2, { 1 });
        lijsten::PasKolomAan(*MSHFlexGrid1, 3, { 6, 1 });
    }
    GridFocus();
}

void frmICLeveringenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::Escape)
        (void)Sluit();
    else if (keyCode == vk::F1)
        ToonSchermHelp();
}

} // namespace tkr::btw
