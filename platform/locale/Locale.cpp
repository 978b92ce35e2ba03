#include "platform/locale/Locale.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace tkr::locale {

std::string DecimaalTeken = ",";
std::string LijstScheidingsteken = ";";
int16_t WerkstationModus = 0;
int16_t ServerModus = 0;

} // namespace tkr::locale

namespace tkr::GetLocalInfo {

namespace {

// The locale name that governs numbers, as the C library would choose it.
std::string numericLocaleName()
{
    for (const char* var : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return {};
}

bool isPlainC(const std::string& name)
{
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// The decimal separator of the user's locale, or "" when there is no usable locale.
std::string localeDecimal()
{
    std::string name = numericLocaleName();
    if (isPlainC(name))
        return {};
    locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return {};
    std::string d = nl_langinfo_l(RADIXCHAR, loc);
    freelocale(loc);
    return d;
}

std::string lastChar(const std::string& s)
{
    return s.empty() ? std::string() : s.substr(s.size() - 1);
}

} // namespace

std::string GetLocaleText(LocaleItem item)
{
    std::string d = localeDecimal();
    if (d.empty())
        d = ",";
    if (item == LocaleItem::DecimalSeparator)
        return d;
    // The C library keeps no list separator: it is the one that goes with the decimal sign.
    return lastChar(d) == "." ? "," : ";";
}

void KiesScheidingstekens(const std::string& dText, const std::string& lText)
{
    const std::string d = lastChar(dText);
    const std::string l = lastChar(lText);
    if (d == ".") {
        locale::DecimaalTeken = ".";
        locale::LijstScheidingsteken = l == "," ? "," : ";";
        return;
    }
    locale::DecimaalTeken = ",";
    // With a decimal comma the list separator is always ";": a comma would split every
    // amount in the spreadsheet file in two.
    if (d == "," || locale::LijstScheidingsteken == locale::DecimaalTeken)
        locale::LijstScheidingsteken = ";";
}

void ReadSeparators()
{
    KiesScheidingstekens(
        GetLocaleText(LocaleItem::DecimalSeparator), GetLocaleText(LocaleItem::ListSeparator));
}

} // namespace tkr::GetLocalInfo

namespace tkr::WinVersion {

void GetWindowsVersion()
{
    VersionRecord record;
    const char* hosted = std::getenv("TKR_HOSTED");
    record.ProductType = (hosted && std::string(hosted) == "1") ? 3 : 1;
    SetEditionFlags(record);
}

int16_t SetEditionFlags(const VersionRecord& record)
{
    if (record.ProductType == 1) {
        locale::WerkstationModus = -1;
        locale::ServerModus = 0;
    } else {
        locale::WerkstationModus = 0;
        locale::ServerModus = -1;
    }
    return locale::ServerModus;
}

} // namespace tkr::WinVersion
