#pragma once
// A program folder and a settings folder of their own for each test, the headless
// main window's banner, the printer printing to a PDF file, and the outside programs
// (LibreOffice, qpdf, poppler) the report files and PDFs are checked with.
#include "output/preview/Afdrukvoorbeeld.h"
#include "shell/menu/Menus.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tkrtest {

class PreviewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path thuis() const { return home_.path(); }
    std::string banner() const;
    long bannerKleur() const;

    // The xdg-open and lp of our own (see NepBureaublad), ending with `status`.
    void NepXdgOpen(int status = 0) { bureaublad_.Zet(status); }
    std::filesystem::path aanroepen() const { return bureaublad_.Log(); }
    std::vector<std::string> Aanroepen() const { return bureaublad_.Aanroepen(); }

    TempDir home_;
    TempDir config_;
    NepBureaublad bureaublad_;
};

// A report of `regels` numbered lines ("Regel 1" ...), CR LF after each.
std::string Rapport(int regels, const std::string& voor = "Regel ");

// Ink (non-white dots) of a picture: the bounding box and the number of dots.
struct Inkt {
    QRect vak;
    long punten = 0;
};
Inkt MeetInkt(const QImage& beeld, const QRect& binnen = {});

// LibreOffice converts `bestand` to `doel` ("txt", "csv:..."); the converted text.
std::string LibreOffice(
    const std::filesystem::path& bestand, const std::string& doel, const std::string& invoerFilter = {});

} // namespace tkrtest
