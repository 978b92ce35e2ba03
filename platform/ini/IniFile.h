#pragma once
// Reading and writing INI files: "[section]" lines, each followed by "key=value" lines.
//
// Two classes share one reader and writer of the file format:
// - cInifile: the full class of the support library (values, key and section lists,
//   saving and restoring a window's position);
// - CIniFile: the program's own, smaller copy (values only; removing a value writes "0").
//
// Every text handed in is either unset (std::nullopt) or a text, possibly empty. An unset
// section lists all sections, an unset key lists the keys of the section (or, when writing,
// removes the section), an unset text removes the key, an unset default reads as empty.
// The file is opened for every call; nothing is cached between calls.
//
// Self-contained: only the standard library is used.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr {

using IniText = std::optional<std::string>;

// The profile-file primitives both classes are built on.
namespace profile {

// Reads into `result` (at most bufferSize - 1 characters) and returns the number of
// characters given back. With a section and a key: the value, or the default when the
// file, section or key is missing; a longer value is cut to bufferSize - 1 characters.
// With no key: the key names of the section, each followed by one NUL. With no section:
// the section names, each followed by one NUL. A list that does not fit is cut to
// bufferSize - 2 characters.
uint32_t GetPrivateProfileString(const IniText& section, const IniText& key, const IniText& defaultText,
    std::string& result, uint32_t bufferSize, const IniText& path);

// Writes `text` under section and key, creating file, section and key as needed; no text
// removes the key, no key removes the section. Returns non-zero on success, 0 on failure,
// also for a name that would read back as something else (a line break, "]" in a
// section, "=" in a key or ";" or "[" at its start). Section and key names are taken
// without blanks at either end, here and on reading.
int32_t WritePrivateProfileString(
    const IniText& section, const IniText& key, const IniText& text, const IniText& path);

} // namespace profile

// A window whose position and size the form-position operations save and restore.
// Positions and sizes are in twips (1/1440 inch); WindowState 0 normal, 1 minimised,
// 2 maximised. Any member may throw; the operations then stop quietly.
class IniWindow {
public:
    virtual ~IniWindow() = default;
    virtual int WindowState() const = 0;
    virtual void WindowState(int state) = 0;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void Move(double left, double top, double width, double height) = 0;
    // The screen the window is on: size in twips and twips per pixel.
    virtual double ScreenWidth() const = 0;
    virtual double ScreenHeight() const = 0;
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
};

class cInifile {
public:
    int32_t LastReturnCode() const { return lastReturnCode_; }
    bool success() const { return lastReturnCode_ != 0; }

    const IniText& Default() const { return default_; }
    void Default(IniText sDefault) { default_ = std::move(sDefault); }
    const IniText& Path() const { return path_; }
    void Path(IniText sPath) { path_ = std::move(sPath); }
    const IniText& Key() const { return key_; }
    void Key(IniText sKey) { key_ = std::move(sKey); }
    const IniText& Section() const { return section_; }
    void Section(IniText sSection) { section_ = std::move(sSection); }

    // The value of the current key in the current section (at most 254 characters).
    std::string Value() const;
    // NUL characters are removed before the value is written.
    void Value(const IniText& sValue);

    void DeleteKey();
    void DeleteSection();

    // Key names of the current section, each followed by a NUL. Assigning removes the
    // whole section; the assigned text is not stored.
    std::string INISection() const;
    void INISection(const IniText& sValue);
    // Section names of the file, each followed by a NUL.
    std::string Sections() const;

    // The names as a list; sKey[i - 1] holds name i, iCount the number of names.
    void EnumerateCurrentSection(std::vector<std::string>& sKey, int32_t& iCount) const;
    // The same over the sections; empty names are skipped.
    void EnumerateAllSections(std::vector<std::string>& sSections, int32_t& iCount) const;

    void SaveFormPosition(IniWindow& frmThis);
    void LoadFormPosition(IniWindow& frmThis, double lMinWidth = 3000, double lMinHeight = 3000);

    // The text as a whole number (halves to the even neighbour), or lDefault when it is
    // no number or does not fit 32 bits. Either "." or "," may separate the decimals.
    static int32_t CLngDefault(const std::string& sString, int32_t lDefault = 0);

private:
    IniText path_;
    IniText section_;
    IniText key_;
    IniText default_;
    int32_t lastReturnCode_ = 0;
};

// The program's own copy, as the update check uses it.
class CIniFile {
public:
    int32_t LastReturnCode() const { return lastReturnCode_; }

    const IniText& Default() const { return default_; }
    void Default(IniText sDefault) { default_ = std::move(sDefault); }
    const IniText& Path() const { return path_; }
    void Path(IniText sPath) { path_ = std::move(sPath); }
    const IniText& Key() const { return key_; }
    void Key(IniText sKey) { key_ = std::move(sKey); }
    const IniText& section() const { return section_; }
    void section(IniText sSection) { section_ = std::move(sSection); }

    std::string Value() const;
    void Value(const IniText& sValue);

    // Keeps the key and sets its value to "0".
    void DeleteValue();
    void DeleteSection();

    // Key names of the current section as far as they fit in 255 characters.
    std::string INISection() const;
    void INISection(const IniText& sValue);

private:
    IniText path_;
    IniText section_;
    IniText key_;
    IniText default_;
    int32_t lastReturnCode_ = 0;
};

} // namespace tkr
