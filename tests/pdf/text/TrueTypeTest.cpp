// TrueType fonts embedded from a file.
#include "pdf/fonts/PdfFontTables.h"
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;

namespace {

const std::string kLiberation = "/usr/share/fonts/truetype/liberation/";

}
