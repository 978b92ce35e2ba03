#pragma once
// A program folder and a settings folder of their own for each test, the headless
// main window's banner, the printer printing to a PDF file, and the outside programs
// (LibreOffice, qpdf, poppler) the report files and PDFs are checked with.
#include "output/preview/Afdrukvoorbeeld.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tkrtest {

class PreviewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path thuis() const { return home_.path(); }
    std::string banner() const;
    long bannerKleur() const;

    // An xdg-open and an lp of our own on PATH that write their arguments to
    // `aanroepen` ("lp:" before those of lp) and end with `status`.
    void NepXdgOpen(int status = 0);
    std::filesystem::path aanroepen() const { return home_.path() / "xdg-open.log"; }

    TempDir home_;
    TempDir config_;
    TempDir bin_;
    std::string oudPath_;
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
