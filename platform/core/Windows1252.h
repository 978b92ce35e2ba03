#pragma once
// Text for file formats that want the Windows code page (PDF strings, the JPEG
// comment): UTF-8 in, Windows-1252 out; characters without a code and broken
// UTF-8 bytes become '?'.
#include <string>
#include <string_view>

namespace tkr {

std::string utf8ToWindows1252(std::string_view utf8);
// The way back: Windows-1252 in, UTF-8 out; the five unused codes become '?'.
std::string windows1252ToUtf8(std::string_view text);

} // namespace tkr
