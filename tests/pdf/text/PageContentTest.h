#pragma once
// A writer with an open document and page, and the page content it has
// written since the last look.
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>

class PageContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.BeginDoc((dir / "page.pdf").string());
        w.BeginPage();
    }
    std::string written()
    {
        const std::string& all = probe.pageContent();
        std::string fresh = all.substr(seen);
        seen = all.size();
        return fresh;
    }
    tkrtest::TempDir dir;
    tkr::PdfWriter w;
    tkr::PdfWriterProbe probe { w };
    std::size_t seen = 0;
};
