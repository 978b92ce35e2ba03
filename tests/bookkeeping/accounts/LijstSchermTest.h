#pragma once
// What the tests of the list screens share: the fixture's grid read as text, moving to
// a row, typing a line field by field, the booking line the pickers answer.
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "common/state/SharedState.h"
#include "grid/GridStatus.h"
#include "grid/RasterStaat.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace tkr::lijsttest {

inline std::string rij(tkrtest::Programma& p, const char* scherm, int r, int kolommen)
{
    std::string uit;
    for (int c = 0; c < kolommen; ++c)
        uit += (c ? "|" : "") + p.Cel(scherm, r, c);
    return uit;
}

inline int zoekRij(tkrtest::Programma& p, const char* scherm, const std::string& sleutel)
{
    auto* grid = p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == sleutel)
            return r;
    return -1;
}

// Moves down the list (from its first row) to the row whose first cell is `sleutel`.
inline void gaNaar(tkrtest::Programma& p, const char* scherm, const std::string& sleutel)
{
    auto* grid = p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int i = 0; i < 200 && grid->Row() > 1; ++i)
        p.Toets(Qt::Key_Up);
    for (int i = 0; i < 200 && grid->TextMatrix(grid->Row(), 0) != sleutel && grid->Row() < grid->Rows() - 1;
         ++i)
        p.Toets(Qt::Key_Down);
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 0), sleutel);
}

// The first data row that the screen shows otherwise than the grid drawn afresh, or -1.
// The current row is left out (the editor's edit row and box cover it), and so is the
// room below the last row, where the screen's buttons may reach into the grid.
inline int anderGetoondeRij(FlexGrid& g)
{
    QTest::qWait(20); // the layout's timer and the repaint it asks for
    QWidget* venster = g.window();
    const QRect vak(g.viewport()->mapTo(venster, QPoint(0, 0)), g.viewport()->size());
    const QImage getoond = venster->screen()
                               ->grabWindow(venster->winId())
                               .toImage()
                               .copy(vak)
                               .convertToFormat(QImage::Format_RGB32);
    const QImage vers = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (getoond.size() != vers.size())
        return -2;
    for (int y = 0; y < vers.height(); ++y) {
        const int r = g.rowAt(y) + g.FixedRows();
        if (r == g.Row() || r < g.FixedRows())
            continue;
        for (int x = 0; x < vers.width(); ++x)
            if (getoond.pixel(x, y) != vers.pixel(x, y))
                return r;
    }
    return -1;
}

// Esc until the line being typed is abandoned.
inline void verlaatRegel(tkrtest::Programma& p)
{
    for (int i = 0; i < 3 && p.Modus() != lijsten::Bewerking::Geen; ++i)
        p.Toets(Qt::Key_Escape);
    ASSERT_EQ(p.Modus(), lijsten::Bewerking::Geen);
}

inline std::string rekening(int64_t reken)
{
    db::Recordset rs = db::DatabaseConnectie().query(
        "SELECT NAAMREKENI, SOORT, GROEP, SUBADMIN FROM TABELR WHERE REKEN=?", { reken });
    if (rs.empty())
        return "(geen)";
    return rs[0].toText() + "|" + rs[1].toText() + "|" + std::to_string(rs[2].toInt()) + "|" + rs[3].toText();
}

inline void boekRegel(const char* dagboek, const char* soort, int64_t reken, const std::string& datum)
{
    db::DatabaseConnectie().execute(
        "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG) VALUES (?,?,1,?,?,1000)",
        { dagboek, soort, reken, datum });
}

constexpr const char* kGrootboek = "frmGrootboekenNew";

// The editing state of the booking screen's grid, which the pickers leave alone.
inline RasterStaat boekingsRaster;

// The booking line the pickers answer, as the booking screen would be.
class ProefLijn : public grootboek::BoekingsRegelDoel {
public:
    std::string reken = "4300";
    std::string naam;
    std::string kostplaats;
    int hersteld = 0;
    int weigeringen = 0; // the next so many accounts are refused, as a misfit warns once
    std::vector<int> gesloten;
    std::string dagboekSoort; // the journal the line is booked in
    std::string Rekening() const override { return reken; }
    std::string DagboekSoort() const override { return dagboekSoort; }
    bool NeemRekeningOver(const std::string& r, const std::string& n) override
    {
        // The booking screen's own state is back when it takes the account.
        staat = std::string(lijsten::Tekst(boekingsRaster.Modus)) + "/" + std::to_string(boekingsRaster.KeuzeKolom);
        if (weigeringen > 0) {
            --weigeringen;
            return false;
        }
        reken = r;
        naam = n;
        return true;
    }
    void HerstelRekening(const std::string& r) override
    {
        reken = r;
        ++hersteld;
    }
    void NeemKostenPlaatsOver(const std::string& code) override
    {
        staat = std::string(lijsten::Tekst(boekingsRaster.Modus)) + "/" + std::to_string(boekingsRaster.KeuzeKolom);
        kostplaats = code;
    }
    void KeuzeGesloten(int kolom) override { gesloten.push_back(kolom); }
    RasterStaat* Bewerkstaat() override { return raster; }
    std::string staat;
    RasterStaat* raster = nullptr; // the line's grid, when a test gives it one
};

// The command the pickers are opened with from the booking screen.
inline constexpr const char* kVoorBoeken = "menuknop1";

// The booking screen's state while a line is typed, which the pickers keep.
inline void boekingsStaat()
{
    boekingsRaster.Modus = lijsten::Bewerking::Invoeren;
    boekingsRaster.KeuzeKolom = 8;
}

inline int huidigeRij(tkrtest::Programma& p, const char* scherm)
{
    return p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1")->Row();
}

// Types the fields of a line, each followed by Enter (an empty field: Enter only).
inline void typVelden(tkrtest::Programma& p, std::initializer_list<QString> velden)
{
    for (const QString& veld : velden) {
        if (!veld.isEmpty())
            p.Typ(veld);
        p.Toets(Qt::Key_Return);
    }
}

// A report file as the desktop gets it to open.
inline std::string afdrukPad(tkrtest::Programma& p, const char* naam)
{
    return std::filesystem::absolute(p.ProgrammaMap() / naam).string();
}
inline std::string rtfPad(tkrtest::Programma& p)
{
    return afdrukPad(p, "Afdruk.rtf");
}
inline std::string csvPad(tkrtest::Programma& p)
{
    return afdrukPad(p, "Afdruk.csv");
}

} // namespace tkr::lijsttest
