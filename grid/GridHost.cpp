#include "grid/GridHost.h"

#include <QString>

namespace tkr {

namespace {

class StilVenster : public GridHoofdvenster {
public:
    void Mededeling(const std::string&, long, long, int) override { }
    void VerwijderMededeling() override { }
    std::string PaneelTekst() const override { return {}; }
    Product HuidigProduct() const override { return Product::Boekhouding; }
    std::string Caption() const override { return {}; }
    void SetFocus() override { }
    void MsgBox(const std::string&) override { }
};

StilVenster stil;
GridHoofdvenster* venster = nullptr;

} // namespace

void ZetGridHoofdvenster(GridHoofdvenster* v)
{
    // Not owned: pass null before the window is destroyed, and GridVenster falls back to stil.
    venster = v;
}
GridHoofdvenster& GridVenster()
{
    return venster ? *venster : stil;
}

std::string GridHost::Naam()
{
    QWidget* w = Scherm();
    // A host without a widget gives an empty name.
    return w ? w->objectName().toStdString() : std::string();
}

} // namespace tkr
