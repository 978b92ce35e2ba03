/*
 * Runs the entry of an invoice header: five fields laid over a grid that shows the invoice and its
 * relations. The decisions are made in FactuurKop; the screen sends it focus and keys through
 * eventFilter, and FactuurKop works the window back through KopScherm. The debtor list answers
 * through KopKeuzeDoel and the invoice browser through a callback, both ending in FactuurKop. The
 * constructor must build KopScherm first, then FactuurKop, and set the journal before Laad runs.
 */
#include "bookkeeping/invoicing/screens/frmFactuurKiezen.h"

#include "bookkeeping/invoicing/FactuurKop.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "bookkeeping/invoicing/screens/frmFactuurBekijkenNew.h"
#include "bookkeeping/relations/RelatieLijst.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Dagboeken.h"
#include "schermnamen/Facturering.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/TekstInpassen.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tkr::facturen {

namespace {

using ui::Soort;

constexpr ui::Besturing kKopBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 240, 0, 9625, 3855 },
    { Soort::Tekstvak, "Text1", 0, 2540, 0, 1200, 240 },
    { Soort::Tekstvak, "Text1", 1, 2540, 480, 1215, 285 },
    { Soort::Tekstvak, "Text1", 2, 2540, 1440, 1215, 285 },
    { Soort::Tekstvak, "Text1", 3, 2540, 2400, 1215, 285 },
    { Soort::Tekstvak, "Text1", 4, 2540, 3360, 3255, 285 },
};
constexpr ui::SchermOntwerp kKopOntwerp { schermnaam::FactuurKiezen, "Factuur Kiezen", 9850, 4800,
    kKopBesturingen,
    /*zonderVensterknoppen=*/true };

// In the order of Text1: invoice number, debtor, delivery debtor, date, subject. The 10 of the
// date equals the length of its mask, 99-99-9999, which in Qt determines the length once it is
// set.
constexpr int kKopLengtes[5] = { 6, 6, 6, 10, 30 };

// The panel: captions, the invoice's values, and those of both relations. The hints'
// column is wider than designed, so that its longest hint (" <Enter> = Bevestig
// systeemdatum") reads whole at our font beside a relation's full name.
constexpr lijsten::Kolom kKopKolommen[] = {
    { "", 2300, lijsten::Uitlijning::Standaard },
    { "", 1200, lijsten::Uitlijning::Standaard },
    { "", 2600, lijsten::Uitlijning::Links },
    { "", 3500, lijsten::Uitlijning::Standaard },
};

} // namespace

// The window as the header logic sees it.
class KopScherm : public KopOmgeving {
public:
    explicit KopScherm(frmFactuurKiezen& s)
        : s_(s)
    {
    }
    RasterStaat& Bewerkstaat() override { return s_.Bewerkstaat(); }
    std::string Veld(int veld) const override
    {
        return s_.Text1[static_cast<size_t>(veld)]->text().toStdString();
    }
    void ZetVeld(int veld, const std::string& tekst) override
    {
        s_.Text1[static_cast<size_t>(veld)]->setText(QString::fromStdString(tekst));
    }
    void Focus(int veld) override
    {
        QPointer<QLineEdit> vak = s_.Text1[static_cast<size_t>(veld)];
        // A disabled field cannot take the focus, so it is enabled first. The focus itself waits
        // for the event loop, after the key or click being handled now; the QPointer covers a
        // field that is gone by then.
        vak->setEnabled(true);
        QTimer::singleShot(0, vak, [vak] {
            if (vak) {
                vak->setFocus();
                vak->selectAll();
            }
        });
    }
    void ZetVeldAan(int veld, bool aan) override { s_.Text1[static_cast<size_t>(veld)]->setEnabled(aan); }
    void ZetCel(int rij, int kolom, const std::string& tekst) override
    {
        s_.MSHFlexGrid1->setTextMatrix(rij, kolom, tekst);
        // The hints of the last column read whole at our font, with what the relations'
        // column beside them does not need.
        if (kolom >= 2)
            lijsten::PasKolomAan(*s_.MSHFlexGrid1, 3, { 2 });
    }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    void ToonDebiteuren(int veld, int64_t debiteur) override;
    void ToonFacturen() override
    {
        // The browser shows the invoice typed here and hands the one picked back.
        QPointer<frmFactuurKiezen> kop = &s_;
        // The number and names are copied as they stand at this moment. The header may close while
        // the browser is open; the callback then does nothing.
        VanFactuurKop van { s_.Text1[0]->text().toStdString(), s_.kop().Context().FactuurRelatieNaam,
            s_.kop().Context().AfleverRelatieNaam, [kop](int64_t nummer) {
                if (kop)
                    kop->kop().FactuurGekozen(nummer);
            } };
        // It is this command that makes the browser hand the chosen invoice back instead of
        // opening its lines.
        menu::ToonScherm(
            schermnaam::FactuurBekijkenVanKop, menu::Opening { .opdracht = std::string(menuknop::Boeken) }, van);
    }
    void ToonRegels(const FactuurContext& factuur) override
    {
        menu::ToonScherm(
            schermnaam::FactuurenArtikelenVoor, menu::Opening { .opdracht = std::string(menuknop::Boeken) }, factuur);
    }
    void Sluit() override
    {
        // The close waits for the event loop, so that the FactuurKop method asking for it can
        // return first; a screen already gone by then is left alone.
        QPointer<QWidget> w = &s_;
        QTimer::singleShot(0, [w] {
            if (w)
                module1ext::SchermVenster(w)->close();
        });
    }
    void ZetRegelTelling(int64_t aantal) override
    {
        MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, aantal });
    }

private:
    frmFactuurKiezen& s_;
};

// The debtor list answers the header while it is open.
class KopKeuzeDoel : public relaties::RelatieKeuzeDoel {
public:
    explicit KopKeuzeDoel(frmFactuurKiezen& s)
        : s_(s)
    {
    }
    RasterStaat* Bewerkstaat() override { return &s_.Bewerkstaat(); }
    std::string DagboekSoort() const override { return s_.kop().Dagboek().soort; }
    std::string Rekening() const override { return {}; }
    // Answers about an account or a booking line are ignored here; the chosen debtor comes in
    // through ToonFactuurRelatie.
    void ZetRekening(const std::string&, const std::string&) override { }
    void ZetRelatie(int64_t, const RelatieRecord&) override { }
    std::string DebiteurTekst(int veld) const override
    {
        return s_.Text1[static_cast<size_t>(veld == 2 ? 2 : 1)]->text().toStdString();
    }
    bool FactuurBestaat() const override { return s_.kop().Context().FactuurBestaat; }
    int64_t FactuurDebiteur() const override { return s_.gevraagdeDebiteur_; }
    void ToonFactuurRelatie(int veld, int64_t nummer, const RelatieRecord& debiteur) override
    {
        // Mind the order: DebiteurGekozen takes the record before the number.
        s_.kop().DebiteurGekozen(veld, debiteur, nummer);
    }
    void GaVerderNaAntwoord() override { }
    void GaTerugNaarRelatie() override { }
    void HerstelRegel() override { }

private:
    frmFactuurKiezen& s_;
};

// Defined after KopKeuzeDoel because handing over keuzeDoel_ as its base needs the complete class.
// The debtor is stored before the list opens, so that FactuurDebiteur can give it to the list.
void KopScherm::ToonDebiteuren(int veld, int64_t debiteur)
{
    s_.gevraagdeDebiteur_ = debiteur;
    relaties::ToonRelatieKiezer(relaties::RelatieSoort::Debiteur, 0, s_.keuzeDoel_, veld);
}

frmFactuurKiezen::frmFactuurKiezen(
    const menu::Opening& opening, const Boekingsdagboek& dagboek, QWidget* parent)
    : LijstScherm(kKopOntwerp, 0, opening, parent)
{
    for (int i = 0; i < 5; ++i) {
        auto* vak = findChild<QLineEdit*>(QString("Text1_%1").arg(i));
        vak->setMaxLength(kKopLengtes[i]);
        vak->installEventFilter(this);
        Text1[static_cast<size_t>(i)] = vak;
    }
    // The date is typed in its mask.
    Text1[kDatum]->setInputMask("99-99-9999;_");
    lijsten::ZetToonRaster(*MSHFlexGrid1, kKopKolommen, { 15, 1, 1, 15 });
    // The entry fields lie over column 1 of their rows.
    const int rijen[5] = { 0, 2, 6, 10, 14 };
    // A row is 240 twips high, so rows 0, 2, 6, 10 and 14 put the fields 0, 480, 1440, 2400 and
    // 3360 twips below the top of the grid; 2300 is the width of the caption column, as in
    // kKopKolommen.
    for (int i = 0; i < 5; ++i)
        Text1[static_cast<size_t>(i)]->move(
            ui::TwipsNaarPixels(240 + 2300), MSHFlexGrid1->y() + ui::TwipsNaarPixels(240 * rijen[i]));
    // FactuurKop works through *scherm_, so scherm_ must exist first. The members are declared in
    // the same order, which destroys kop_ before the window it uses.
    scherm_ = std::make_unique<KopScherm>(*this);
    kop_ = std::make_unique<FactuurKop>(*scherm_);
    kop_->ZetDagboek(dagboek);
    keuzeDoel_ = std::make_shared<KopKeuzeDoel>(*this);
}

// Stands here, where the classes behind the unique_ptr members are complete; the header only
// declares them.
frmFactuurKiezen::~frmFactuurKiezen() = default;

void frmFactuurKiezen::Laad()
{
    // The booking period stands apart at the right of the caption: the design's 80
    // blanks, or as many as the title bar holds at our font, so the period reads whole.
    const QString links = "Factuur Kiezen ";
    const QString rechts
        = QString::fromStdString(" Boekingsperiode:  " + Staat().BoekjaarVan + " tot " + Staat().BoekjaarTot);
    setWindowTitle(links + QString(module1ext::BlanksInTitel(this, links + rechts, 80), ' ') + rechts);
    // The journal list that opened it goes; one that stays keeps the header from going on.
    if (!menu::ProbeerSchermTeSluiten(schermnaam::DagBoeken))
        return;
    kop_->Laad();
}

// Only the five fields are handled here; other objects go to the base class. For a field
// FactuurKop gets the key first, and what it uses up the field does not see.
bool frmFactuurKiezen::eventFilter(QObject* object, QEvent* event)
{
    int veld = -1;
    for (int i = 0; i < 5; ++i)
        if (object == Text1[static_cast<size_t>(i)])
            veld = i;
    if (veld < 0)
        return LijstScherm::eventFilter(object, event);
    if (event->type() == QEvent::FocusIn) {
        if (ui::KrijgtFocus(object, *event))
            kop_->KrijgtFocus(veld);
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int toets = vk::keyCode(*k);
        if (kop_->Toets(veld, toets))
            return true;
        // Numbers only in the number fields.
        const QString t = k->text();
        // Letters and signs are dropped, digits pass. Backspace and other control keys have no
        // printable text and pass as well, so the field stays editable.
        if (veld >= kNummer && veld <= kAflever && !t.isEmpty() && t[0].isPrint() && !t[0].isDigit())
            return true;
        // Tab reaches FactuurKop above but not Qt, which would otherwise move the focus by its own
        // tab order.
        if (toets == vk::Tab)
            return true;
    }
    return LijstScherm::eventFilter(object, event);
}

} // namespace tkr::facturen
