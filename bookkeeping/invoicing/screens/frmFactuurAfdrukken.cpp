#include "bookkeeping/invoicing/screens/frmFactuurAfdrukken.h"

#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "common/schermnamen/Artikelen.h"
#include "common/schermnamen/Facturering.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tkr::facturen {

namespace {

using ui::Soort;

constexpr ui::Besturing kAfdrukBesturingen[] = {
    { Soort::Label, "Label3", -1, 120, 120, 1980, 255, "Factuurgegevens:" },
    { Soort::Eigen, "MSHFlexGrid1", -1, 120, 360, 8775, 3495 },
    { Soort::Knop, "Command1", 0, 7080, 3900, 1815, 255, "&Pakbon Afdrukken" },
    { Soort::Knop, "Command1", 1, 7080, 4140, 1815, 255, "&Factuur Afdrukken " },
    { Soort::Knop, "Command1", 2, 7080, 4380, 1815, 255, "&Afsluiten                 " },
};
constexpr ui::SchermOntwerp kAfdrukOntwerp { schermnaam::FactuurAfdrukken, "Actuele Factuur Afdrukken", 9135,
    4710, kAfdrukBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

frmFactuurAfdrukken::frmFactuurAfdrukken(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(
        this, kAfdrukOntwerp, [](const ui::Besturing&, QWidget* ouder) { return new FlexGrid(ouder); });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    const auto knoppen = b.Knoppen(this, 3, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    std::copy(knoppen.begin(), knoppen.end(), Command1.begin());
}

void frmFactuurAfdrukken::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    if (QWidget* kop = menu::GeladenScherm(schermnaam::FactuurKiezen))
        menu::OntlaadScherm(kop);
    VulFactuurGegevensRaster();
    Command1[1]->setFocus();
}

void frmFactuurAfdrukken::VulFactuurGegevensRaster()
{
    FlexGrid& g = *MSHFlexGrid1;
    const FactuurContext& f = Factuur();
    const char d = DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
    g.setRows(14);
    g.setCols(5);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setGridLines(0);
    g.setScrollBars(0);
    g.setEnabled(false);
    const int breedtes[5] = { 1125, 2750, 1150, 2425, 1350 };
    for (int k = 0; k < 5; ++k)
        g.setColWidth(k, ui::TwipsNaarPixels(breedtes[k]));
    for (int k = 0; k < 4; ++k)
        g.setColAlignment(k, 1);
    g.setColAlignment(4, 7);
    for (int r = 0; r < 13; ++r)
        g.setRowHeight(r, ui::TwipsNaarPixels(240));
    const auto bedrag = [&](Money m) { return m.toDisplay(d); };
    const auto tarief = [&](int code) { return f.BTWPercentages[static_cast<size_t>(code)]; };
    const auto& gr = f.GrondslagBTW;
    const Money goederen = gr[0] + gr[1] + gr[2] + gr[5] + gr[6];
    const std::string rijen[14][4] = {
        { "", "", "Goederen geen BTW", bedrag(gr[0]) },
        { "", "", "Goederen laag BTW", bedrag(gr[2]) },
        { "Naam1", f.FactuurRelatieNaam[0], "Goederen hoog BTW", bedrag(gr[1]) },
        { "Naam2", f.FactuurRelatieNaam[1], "Goederen BTW-5", bedrag(gr[5]) },
        { "Adres", f.FactuurAdres[0], "Goederen BTW-6", bedrag(gr[6]) },
        { "Postcode", f.FactuurPostcode[0], "", "---------" },
        { "Plaats", f.FactuurPlaats[0], "", bedrag(goederen) },
        { "Deb.Nr.", std::to_string(f.FactuurRelatie), "", "" },
        { "Fact.Dt", f.FactuurDatum, "BTW " + VastTekst(tarief(2) * 10, 3, d) + " %",
            bedrag(f.BedragBTW[2]) },
        { "Fact", f.FactuurNummer, "BTW " + VastTekst(tarief(1) * 10, 3, d) + " %", bedrag(f.BedragBTW[1]) },
        { "Betreft", f.FactuurOmschrijving, "BTW-5", bedrag(f.BedragBTW[5]) },
        { "", f.FactuurAdres[1], "BTW-6", bedrag(f.BedragBTW[6]) },
        { "", f.FactuurPostcode[1], "", "---------" },
        { "", f.FactuurPlaats[1], "Factuurbedrag", bedrag(f.FactuurTotaal) },
    };
    for (int r = 0; r < 14; ++r) {
        g.setTextMatrix(r, 0, rijen[r][0]);
        g.setTextMatrix(r, 1, rijen[r][1]);
        g.setTextMatrix(r, 3, rijen[r][2]);
        g.setTextMatrix(r, 4, rijen[r][3]);
    }
}

bool frmFactuurAfdrukken::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (int i = 0; i < 3; ++i)
            if (object == Command1[static_cast<size_t>(i)]) {
                const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
                if (toets == vk::Enter || toets == vk::Escape || toets == 'A' || toets == 'F'
                    || toets == 'P') {
                    Command1_KeyDown(i, toets);
                    return true;
                }
            }
    return QWidget::eventFilter(object, event);
}

void frmFactuurAfdrukken::Command1_KeyDown(int index, int toets)
{
    switch (toets) {
    case vk::Enter:
        if (index == 2)
            Sluit(false);
        else
            Druk(index == 0);
        break;
    case vk::Escape:
        Sluit(true);
        break;
    case 'A':
        Command1[2]->setFocus();
        break;
    case 'F':
        Command1[1]->setFocus();
        break;
    case 'P':
        Command1[0]->setFocus();
        break;
    default:
        break;
    }
}

void frmFactuurAfdrukken::Druk(bool pakbon)
{
    FactuurContext& f = Factuur();
    const auto nummer = data::LeesGeheel(f.FactuurNummer);
    if (!nummer)
        return;
    f.AdresPositie = opslag::LeesAdresPositie();
    RapportSoort = pakbon ? "Pakbon" : "Factuur";
    TekstInvoer t;
    t.pakbon = pakbon;
    t.naInvoer = true;
    t.adresPositie = f.AdresPositie;
    t.adresNaam = f.FactuurRelatieNaam[0];
    t.adresNaam2 = f.FactuurRelatieNaam[1];
    t.adresStraat = f.FactuurAdres[0];
    t.adresPostcode = f.FactuurPostcode[0];
    t.adresPlaats = f.FactuurPlaats[0];
    t.afleverAdres = f.FactuurAdres[1].empty() ? f.FactuurAdres[0] : f.FactuurAdres[1];
    t.afleverPostcode = f.FactuurPostcode[1];
    t.afleverPlaats = f.FactuurPlaats[1];
    t.factuurRelatieNaam = f.FactuurRelatieNaam;
    t.afleverRelatieNaam = f.AfleverRelatieNaam;
    t.afdrukDebNr = f.AfdrukDebNr;
    t.afleveradresToepassen = f.AfleveradresToepassen;
    t.artikelprijsInclBTW = f.ArtikelprijsInclBTW;
    t.relatieBTWNummer = f.RelatieBTWNummer;
    t.debiteurNummer = f.FactuurRelatie;
    t.factuurNummer = f.FactuurNummer;
    t.betreft = f.FactuurOmschrijving;
    t.datum = f.FactuurDatum;
    t.regels = opslag::LeesRegels(*nummer);
    t.btwPercentages = f.BTWPercentages;
    HuidigeMenuknop = "menuknop1";
    ToonInPreview(t);
}

void frmFactuurAfdrukken::Sluit(bool vraagVerwijderen)
{
    FactuurContext& f = Factuur();
    if (vraagVerwijderen && f.FactuurTotaal.isZero()
        && ui::MsgBox("Het factuurbedrag is 0. Wilt u de factuur verwijderen?",
               ui::vbYesNo | ui::vbDefaultButton2, HuidigeDatabaseNaam)
            == ui::vbYes) {
        if (opslag::VerwijderFactuur(f))
            MeldWijziging(
                { Wijziging::Boekingsregels | Wijziging::Grootboektotalen, opslag::AantalBoekingsregels() });
    }
    if (vraagVerwijderen)
        for (const char* naam : { schermnaam::FactuurenArtikelen, schermnaam::Artikelen })
            if (QWidget* w = menu::GeladenScherm(naam))
                menu::OntlaadScherm(w);
    SluitLater(this);
}

void frmFactuurAfdrukken::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    if (HuidigeMenuknop == "menuknop1" && menu::SchermBestaat(schermnaam::FactuurKiezen))
        menu::ToonScherm(schermnaam::FactuurKiezen);
    QWidget::closeEvent(event);
}

} // namespace tkr::facturen
