#include "common/state/MainWindowPort.h"

#include "common/state/SharedState.h"
#include "platform/db/Database.h"

namespace tkr {

namespace {
MainWindowPort* installed = nullptr;
}

void HeadlessMainWindow::Mededeling(const std::string& tekst, long bg, long fg, int beep)
{
    panels[2] = tekst;
    achtergrond = bg;
    voorgrond = fg;
    if (beep == 1)
        ++beeps;
}

std::optional<Rusttekst> BepaalRusttekst(Product product, const std::string& panel3)
{
    if (product == Product::Boekhouding) {
        // Only the opening words are compared, so the resting text counts as shown whatever folder
        // follows.
        if (panel3.rfind("De administraties staan in:", 0) == 0)
            return std::nullopt;
        return Rusttekst { "De administraties staan in: " + HuidigeDatabaseDir, {} };
    }
    if (product == Product::Service) {
        if (panel3.rfind("De database staat in:", 0) == 0)
            return std::nullopt;
        return Rusttekst { "De database staat in: " + HuidigeDatabaseDir,
            "Het programma gebruikt: " + std::string(kServiceDatabaseBestand) + db::kDatabaseExtension };
    }
    return std::nullopt;
}

void HeadlessMainWindow::VerwijderMededeling()
{
    if (auto rust = BepaalRusttekst(product, panels[2])) {
        panels[2] = rust->panel3;
        if (!rust->panel2.empty())
            panels[1] = rust->panel2;
        achtergrond = voorgrond = -1;
    }
}

std::string HeadlessMainWindow::PanelText(int index) const
{
    // Panels count from 1, the array from 0; other numbers give an empty text.
    return index >= 1 && index <= 3 ? panels[static_cast<size_t>(index - 1)] : std::string();
}

void HeadlessMainWindow::SetPanelText(int index, const std::string& text)
{
    if (index >= 1 && index <= 3)
        panels[static_cast<size_t>(index - 1)] = text;
}

HeadlessMainWindow& HeadlessHoofdvenster()
{
    static HeadlessMainWindow headless;
    return headless;
}

MainWindowPort& Hoofdvenster()
{
    return installed ? *installed : HeadlessHoofdvenster();
}

void InstalleerHoofdvenster(MainWindowPort* window)
{
    installed = window;
}

} // namespace tkr
