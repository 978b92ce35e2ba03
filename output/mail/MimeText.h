#pragma once
// The text codecs of the mail client: base64 and uuencode, the body and
// header preparation, the conversion to the bytes that go on the wire, and
// the date texts of a message.
#include <cstdint>
#include <ctime>
#include <string>

namespace tkr::mail {

// Text is UTF-8 inside the program. On the wire a message is ISO-8859-1, as
// its headers say; a text with a character outside that set goes as UTF-8
// and is labelled so (WireCharset), instead of losing the character.
bool FitsLatin1(const std::string& text);
std::string WireText(const std::string& text);
std::string WireCharset(const std::string& text); // "iso-8859-1" or "utf-8"
// True when a wire byte of the text is above 126.
bool HasEightBit(const std::string& text);

// Base64 in lines of 76 characters; the result always ends with CR LF.
std::string Base64EncodeBytes(const std::string& bytes);
// Base64 of the wire bytes of a text; empty for an empty text.
std::string Base64EncodeText(const std::string& text);
// Empty when the text holds a character outside the base64 alphabet.
std::string DecodeBase64String(const std::string& str2Decode);
// One uuencoded line (without line end) of at most 63 bytes; empty beyond.
std::string UUEncodeLine(const std::string& bytes);

// The body as it is sent: CR LF, CR and LF all end lines; lines are joined
// with CR LF, dot-stuffed, and cut so that no line holds more than 998 bytes on
// the wire, between characters.
std::string PrepareBodyText(const std::string& text);
// Encoded words of at most 75 characters for text with characters above 126,
// else the text (quoted when asked). CR and LF never reach a header: they
// become blanks.
std::string EncodeHeaderText(const std::string& text, bool quote);
// CR and LF of a header value replaced by blanks.
std::string HeaderSafe(const std::string& text);
// A MIME header parameter: name="value" for printable ASCII (quotes and backslashes
// escaped), else name*=utf-8''value with every byte outside the plain token
// characters as %XX (RFC 2231), so a file name never puts 8-bit bytes in a header.
std::string MimeParameter(const std::string& name, const std::string& value);
// The value in printable ASCII, for readers that know no RFC 2231: an accented Latin
// letter becomes its plain letter, any other character outside ASCII "_". CR and LF
// become blanks.
std::string AsciiFallback(const std::string& value);

// "+0100" from a bias in minutes (minutes to add to local time to get UTC).
std::string TimeZoneText(int biasMinutes);
// The bias of the local time zone now.
int LocalBiasMinutes();
// "Tue, 5 Mar 2024 09:07:03 +0100" for a local broken-down time.
std::string RfcDate(const std::tm& local, const std::string& timeZoneText);
// "----_=_NextPart_000_" + day serial + "." + fraction of the day, in hex.
std::string MimeBoundary(const std::tm& local);

std::string ToUpperAscii(std::string s);
std::string Trim(const std::string& s);
bool ContainsNoCase(const std::string& haystack, const std::string& needle);
// Position of needle in haystack from `from`, without regard to letter case.
std::size_t FindNoCase(const std::string& haystack, const std::string& needle, std::size_t from = 0);

} // namespace tkr::mail
