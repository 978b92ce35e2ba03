#!/usr/bin/python3
"""Writes the width tables of the PDF writer's standard fonts and the
code-page Unicode tables into pdf/fonts/ as C++ sources.

Run once by hand when the tables must be made anew; the sources it writes
are committed. Needs the Debian packages fonts-liberation (1.07.4: the
advance widths of Arial and Times New Roman) and fonts-urw-base35 (the AFM
metrics of Symbol and ZapfDingbats); the code pages come from Python's own
codecs.

    tools/make-font-tables.py [output folder, default pdf/fonts]
"""
import os
import struct
import sys

LIBERATION = "/usr/share/fonts/truetype/liberation"
URW = "/usr/share/fonts/type1/urw-base35"
STYLES = ["Regular", "Bold", "Italic", "BoldItalic"]

# charset group: (name, Windows code page)
GROUPS = [
    ("Western", "cp1252"),
    ("Baltic", "cp1257"),
    ("Cyrillic", "cp1251"),
    ("CentralEuropean", "cp1250"),
    ("Greek", "cp1253"),
    ("Turkish", "cp1254"),
]


def code_page(cp):
    """Unicode value of codes 128-255, None where the code page has none."""
    out = []
    for b in range(128, 256):
        try:
            out.append(ord(bytes([b]).decode(cp)))
        except UnicodeDecodeError:
            out.append(None)
    return out


class TrueType:
    """Just enough of a TrueType file: units per em, the Unicode cmap and
    the advance widths."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        count = struct.unpack(">H", d[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", d[12 + 16 * i: 28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack(">H", d[head + 18: head + 20])[0]
        hhea = self.tables["hhea"][0]
        metrics = struct.unpack(">H", d[hhea + 34: hhea + 36])[0]
        hmtx = self.tables["hmtx"][0]
        self.advances = [struct.unpack(">H", d[hmtx + 4 * i: hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.cmap = self._cmap()

    def _cmap(self):
        d = self.data
        base = self.tables["cmap"][0]
        n = struct.unpack(">H", d[base + 2: base + 4])[0]
        for i in range(n):
            platform, encoding, offset = struct.unpack(">HHI", d[base + 4 + 8 * i: base + 12 + 8 * i])
            if platform == 3 and encoding == 1:
                sub = base + offset
                if struct.unpack(">H", d[sub: sub + 2])[0] == 4:
                    return self._format4(sub)
        raise SystemExit("no Unicode cmap of format 4")

    def _format4(self, sub):
        d = self.data
        segs = struct.unpack(">H", d[sub + 6: sub + 8])[0] // 2
        ends = sub + 14
        starts = ends + 2 * segs + 2
        deltas = starts + 2 * segs
        ranges = deltas + 2 * segs
        result = {}
        for s in range(segs):
            end = struct.unpack(">H", d[ends + 2 * s: ends + 2 * s + 2])[0]
            start = struct.unpack(">H", d[starts + 2 * s: starts + 2 * s + 2])[0]
            delta = struct.unpack(">h", d[deltas + 2 * s: deltas + 2 * s + 2])[0]
            rng = struct.unpack(">H", d[ranges + 2 * s: ranges + 2 * s + 2])[0]
            for c in range(start, end + 1):
                if c == 0xFFFF:
                    continue
                if rng == 0:
                    g = (c + delta) & 0xFFFF
                else:
                    at = ranges + 2 * s + rng + 2 * (c - start)
                    g = struct.unpack(">H", d[at: at + 2])[0]
                    if g:
                        g = (g + delta) & 0xFFFF
                if g:
                    result[c] = g
        return result

    def width(self, codepoint):
        """Advance width of the character in font units."""
        g = self.cmap.get(codepoint)
        if g is None:
            raise SystemExit("U+%04X has no glyph" % codepoint)
        return self.advances[min(g, len(self.advances) - 1)]


def scaled(units, per_em, rounding):
    if rounding:
        return (units * 1000 * 2 + per_em) // (2 * per_em)  # half up
    return units * 1000 // per_em


# Where the Liberation face's advance differs from the face it stands in for:
# (face, group, style index, code) -> width.
CORRECTIONS = {
    ("LiberationSans", "Cyrillic", 2, 239): 550,  # italic small pe
}


def text_table(face_prefix, group, cp, low, undefined, rounding):
    """Four style tables of a text face for one code page."""
    page = code_page(cp)
    tables = []
    for style, low_value in zip(STYLES, low):
        font = TrueType(os.path.join(LIBERATION, "%s-%s.ttf" % (face_prefix, style)))
        t = [low_value] * 32
        for code in range(32, 256):
            if code == 127:
                t.append(undefined)
                continue
            u = code if code < 128 else page[code - 128]
            t.append(undefined if u is None else scaled(font.width(u), font.units, rounding))
        for (face, grp, index, code), width in CORRECTIONS.items():
            if face == face_prefix and grp == group and STYLES[index] == style:
                t[code] = width
        tables.append(t)
    return tables


def afm_widths(name):
    widths = {}
    with open(os.path.join(URW, name + ".afm"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(p.strip().split(" ", 1) for p in line.split(";") if p.strip())
            code = int(fields["C"])
            if 0 <= code <= 255:
                widths[code] = int(fields["WX"])
    return widths


def symbol_table():
    afm = afm_widths("StandardSymbolsPS")
    t = []
    for code in range(256):
        if code < 30:
            t.append(332)
        elif 32 <= code <= 126 or 161 <= code <= 239 or 241 <= code <= 254:
            t.append(afm[code])
        else:
            t.append(600)
    return t


def zapf_table():
    afm = afm_widths("D050000L")
    t = []
    for code in range(256):
        if code < 32:
            t.append(600)
        elif 32 <= code <= 126 or 128 <= code <= 141 or 161 <= code <= 239 or 241 <= code <= 254:
            t.append(afm[code])
        else:
            t.append(0)
    return t


HEADER = "// Made by tools/make-font-tables.py from %s; do not edit by hand.\n"


def rows(values, indent="        "):
    lines = []
    for i in range(0, len(values), 16):
        lines.append(indent + ", ".join(str(v) for v in values[i: i + 16]) + ",")
    return "\n".join(lines)


def write(folder, name, source, body):
    with open(os.path.join(folder, name), "w") as f:
        f.write(HEADER % source)
        f.write('#include "pdf/fonts/PdfFontTables.h"\n\nnamespace tkr::pdffonts {\n\n')
        f.write(body)
        f.write("\n} // namespace tkr::pdffonts\n")


def style_body(symbol, tables):
    parts = ["extern const StyleTables %s = { {\n" % symbol]
    for style, t in zip(STYLES, tables):
        parts.append("    // %s\n    { {\n%s\n    } },\n" % (style, rows(t)))
    parts.append("} };\n")
    return "".join(parts)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "pdf", "fonts")
    for group, cp in GROUPS:
        western = group == "Western"
        arial = text_table("LiberationSans", group, cp, [272, 311, 259, 311], 750, western)
        write(folder, "ArialWidths%s.cpp" % group, "Liberation Sans and Python's %s" % cp,
              style_body("arial%s" % group, arial))
        times = text_table("LiberationSerif", group, cp, [333] * 4, 778 if western else 777, western)
        write(folder, "TimesWidths%s.cpp" % group, "Liberation Serif and Python's %s" % cp,
              style_body("times%s" % group, times))
    write(folder, "SymbolWidths.cpp", "the StandardSymbolsPS metrics of URW base 35",
          "extern const WidthTable symbolWidths = { {\n%s\n} };\n" % rows(symbol_table(), "    "))
    write(folder, "ZapfDingbatsWidths.cpp", "the D050000L metrics of URW base 35",
          "extern const WidthTable zapfDingbatsWidths = { {\n%s\n} };\n" % rows(zapf_table(), "    "))
    body = []
    for group, cp in GROUPS:
        page = [-1 if u is None else u for u in code_page(cp)]
        body.append("extern const UpperHalf unicode%s = { {\n%s\n} };\n" % (group, rows(page, "    ")))
    write(folder, "CharsetUnicode.cpp", "Python's code-page codecs", "\n".join(body))


if __name__ == "__main__":
    main()
