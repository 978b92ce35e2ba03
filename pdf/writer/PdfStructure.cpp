// Transparency and gradients; reusable objects, added page content, layers,
// tiling patterns and local spaces.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <cmath>

namespace tkr {

using pdftext::kDegree;

namespace {

// The index is the Mode of SetBlend, so the order is part of the interface.
const char* const kBlendNames[16]
    = { "Normal", "Multiply", "Screen", "Overlay", "Darken", "Lighten", "ColorDodge", "ColorBurn",
          "HardLight", "SoftLight", "Difference", "Exclusion", "Hue", "Saturation", "Color", "Luminosity" };

} // namespace

// Writes the state object for a value on its first use and afterwards just selects it by name. The
// table remembers which values exist, so v must be a valid index; callers clamp it first. The
// prefix keeps equal numbers of different kinds apart, such as GS_50 and GSF_50.
void PdfWriter::selectState(
    std::vector<std::int16_t>& table, const std::string& prefix, int v, const std::string& object)
{
    const std::string name = prefix + std::to_string(v);
    if (table[v] == 0) {
        table[v] = -1;
        // Goes in as 0 and comes back from StartObj as the new object's number.
        std::int32_t n = 0;
        StartObj(n);
        WriteLine(object);
        EndObj();
        extGStateEntries_ += "/" + tag_ + name + " " + std::to_string(n) + " 0 R ";
    }
    WriteContent("/" + tag_ + name + " gs");
    RequireVersion(1);
}

// Takes a percentage for fills and lines together: 50 writes 0.5 for both. The state also sets the
// blend mode back to Normal, so a SetBlend meant to go with it has to come afterwards.
void PdfWriter::SetAlpha(std::int16_t Value)
{
    if (pdfa_)
        return;
    int v = std::clamp<int>(Value, 0, 100);
    std::string a = FormatReal(v / 100.0f);
    selectState(alphaMarks_, "GS_", v, "<</Type /ExtGState /ca " + a + " /CA " + a + " /BM /Normal >>");
}

// Sets /ca alone, which leaves the opacity of lines as it was; the blend mode still returns to
// Normal.
void PdfWriter::SetAlphaFill(std::int16_t Value)
{
    if (pdfa_)
        return;
    int v = std::clamp<int>(Value, 0, 100);
    selectState(
        alphaFillMarks_, "GSF_", v, "<</Type /ExtGState /ca " + FormatReal(v / 100.0f) + " /BM /Normal >>");
}

// The counterpart for strokes: /CA is set and the fill opacity stays.
void PdfWriter::SetAlphaLine(std::int16_t Value)
{
    if (pdfa_)
        return;
    int v = std::clamp<int>(Value, 0, 100);
    selectState(
        alphaLineMarks_, "GSL_", v, "<</Type /ExtGState /CA " + FormatReal(v / 100.0f) + " /BM /Normal >>");
}

// Changes nothing but the blend mode, so an opacity chosen earlier stays in force. Modes outside 0
// to 15 are clamped to the nearest end.
void PdfWriter::SetBlend(std::int32_t Mode)
{
    if (pdfa_)
        return;
    int v = std::clamp<std::int32_t>(Mode, 0, 15);
    selectState(blendMarks_, "GSB_", v, std::string("<</Type /ExtGState /BM /") + kBlendNames[v] + " >>");
}

void PdfWriter::AddGradient(const std::string& Alias, std::int32_t Style, const std::string& StartColor,
    const std::string& EndColor, float XStart, float YStart, float XEnd, float YEnd, float RStart, float REnd,
    bool ExtendBefore, bool ExtendAfter)
{
    // Writes a shading pattern and enters it under the upper-cased alias. After ParseColor the
    // first character of a colour tells its space and the rest holds the components.
    std::string c0 = ansiFromUtf8(StartColor), c1 = ansiFromUtf8(EndColor), base;
    ParseColor(c0, base);
    ParseColor(c1, base);
    // An empty colour counts as a blank, which the test below refuses.
    auto kind = [](const std::string& c) { return c.empty() ? ' ' : c[0]; };
    // Both ends need one colour space; any other pair cannot be shaded.
    if (kind(c0) != kind(c1) || (kind(c0) != '#' && kind(c0) != '@' && kind(c0) != '%'))
        throw PdfError(pdferr::InvalidCall, pdferr::description(pdferr::InvalidCall));
    const std::string space = kind(c0) == '#' ? "/DeviceRGB"
        : kind(c0) == '@'                     ? "/DeviceCMYK"
                                              : "/DeviceGray";
    // Inside a reusable object the y values are turned about the page height first, to offset the
    // flip in the pattern matrix. With a height of 297, a y of 10 becomes 287.
    if (objectOpen_) {
        float g = GetPageHeight(true);
        YStart = g - YStart;
        YEnd = g - YEnd;
    }
    // The matrix puts the origin at the top of the page with y running downwards.
    std::string text = "<</Type /Pattern /PatternType 2 /Matrix [ 1 0 0 -1 0 " + FormatReal(pageHeight_)
        + "] /Shading <<\r\n/ColorSpace " + space + "\r";
    // Style 1 is radial and uses both radii; other styles are linear and ignore them.
    if (Style == 1)
        text += "/ShadingType 3 /Coords [" + FormatScaled(XStart) + " " + FormatScaled(YStart) + " "
            + FormatScaled(RStart) + " " + FormatScaled(XEnd) + " " + FormatScaled(YEnd) + " "
            + FormatScaled(REnd) + "]\r";
    else
        text += "/ShadingType 2 /Coords [" + FormatScaled(XStart) + " " + FormatScaled(YStart) + " "
            + FormatScaled(XEnd) + " " + FormatScaled(YEnd) + "]\r";
    text += "/Extend [" + BoolText(ExtendBefore) + " " + BoolText(ExtendAfter) + "] \r";
    // A stitching function with a single part and no bounds: a straight blend from C0 at 0 to C1
    // at 1.
    text += "/Function \r<< /FunctionType 3 /Domain [0.000 1.000] /Bounds [] /Encode [0 1 ] \r/Functions [\r";
    text += "<< /FunctionType 2 /Domain [0.000 1.000] /C0 [" + c0.substr(1) + "] /C1 [" + c1.substr(1)
        + "] /N 1 >>]\r>>\r>>\r>>";
    std::int32_t n = 0;
    StartObj(n);
    WriteLine(text);
    EndObj();
    // Tiling patterns enter the same list with the same upper-casing, so a gradient and a tiling
    // must not share an alias.
    patternEntries_
        += "/" + tag_ + pdftext::upperTrim(ansiFromUtf8(Alias)) + " " + std::to_string(n) + " 0 R \r";
}

// Starts recording a reusable object. Definitions do not nest: a call while one is open does
// nothing. The record is added at once, so while objectOpen_ holds, the last entry of reusables_
// is the open object.
void PdfWriter::BeginObject(const std::string& Alias, std::int32_t Options)
{
    if (objectOpen_)
        return;
    objectOpen_ = true;
    reusables_.push_back({ ansiFromUtf8(Alias), {}, Options });
    objectBuffer_.clear();
}

// Writes the recorded content as a form object, then fills in the annotations on finished pages
// that drew the object before it was complete.
void PdfWriter::EndObject()
{
    if (!objectOpen_)
        return;
    const std::string content = objectBuffer_.text();
    objectBuffer_.clear();
    Reusable& r = reusables_.back();
    std::int32_t n = 0;
    StartObj(n);
    // The box reaches two page sizes from the origin in both directions, so content placed off the
    // page area is not clipped: a page width of 595 gives -1190 to 1190.
    std::string w2 = FormatReal(2 * pageWidth_), h2 = FormatReal(2 * pageHeight_);
    WriteLine("<< /Type /XObject /Subtype /Form /FormType 1 /Name /" + tag_ + r.alias + "\r/BBox [-" + w2
        + " -" + h2 + " " + w2 + " " + h2 + "]\r/Matrix [1 0 0 1 0 0]");
    WriteStream(PdfBytes(content.begin(), content.end()), n, "", 0, StreamKind::Text);
    EndObj();
    xobjectEntries_ += "/" + tag_ + r.alias + " " + std::to_string(n) + " 0 R \r";
    objectOpen_ = false;
    // Must match the text DrawObject leaves behind, including the trailing blank.
    const std::string placeholder = "##" + r.alias + "## ";
    for (std::int32_t i = 1; i <= pageCount_ && i < static_cast<std::int32_t>(pages_.size()); ++i) {
        PageRecord& page = pages_[i];
        if (page.placeholder)
            page.annots = ReplaceText(page.annots, placeholder, r.annots, 1, 1);
    }
}

// An object may be drawn before it is defined. The drawing operator needs nothing but the name,
// while the annotations have to be copied to the page, so a marker holds their place until
// EndObject.
void PdfWriter::DrawObject(const std::string& Name)
{
    const std::string name = ansiFromUtf8(Name);
    // An object cannot be drawn inside its own definition.
    if (objectOpen_ && reusables_.back().alias == name)
        return;
    std::string add = "##" + name + "## ";
    for (const auto& r : reusables_) {
        if (r.alias == name) {
            add = r.annots;
            break;
        }
    }
    WriteContent("q /" + tag_ + name + " Do Q");
    pageAnnots_ += add;
}

// Reopens a finished page: what follows is gathered in pageBuffer_ until EndOnPage adds it as a
// further content stream. A page still open is ended first, even when the number is then refused.
void PdfWriter::BeginOnPage(std::int32_t PageNumber)
{
    if (pageOpen_)
        EndPage();
    // Only a finished page can take added content.
    if (PageNumber < 1 || PageNumber > pageCount_ || pageMap_[PageNumber] == 0)
        throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
    currentPage_ = PageNumber;
    onPageNumber_ = PageNumber;
    pageBuffer_.clear();
    pageOpen_ = true;
    onPage_ = true;
    // The added content starts with black and default text spacing, so nothing carries over from
    // the page written last.
    SetColorFill("Black");
    SetColorLine("Black");
    SetColorText("Black");
    x_ = y_ = 0;
    charSpacing_ = wordSpacing_ = 0;
    hScaling_ = 100;
    leading_ = 1.0f;
    pageAnnots_.clear();
}

// Writes the gathered content as an object of its own and appends its reference to the page's
// extra contents, so repeated additions keep their order.
void PdfWriter::EndOnPage()
{
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    onPage_ = false;
    const std::string content = pageBuffer_.text();
    pageBuffer_.clear();
    std::int32_t n = 0;
    StartObj(n);
    WriteLine("<<");
    // The 0 makes encryption use the number of the object just opened.
    WriteStream(PdfBytes(content.begin(), content.end()), 0, "", 0, StreamKind::Text);
    EndObj();
    PageRecord& record = pages_[pageMap_[onPageNumber_]];
    record.annots += pageAnnots_;
    // A marker still present means an object was drawn before its definition, so the page is
    // flagged for EndObject to search.
    if (pageAnnots_.find("##") != std::string::npos)
        record.placeholder = -1;
    record.extraContents += std::to_string(n) + " 0 R ";
}

// Opens marked content for a layer, found by name without regard to case. The first call with a
// name fixes its start state and listing; later calls reuse the entry and ignore those arguments.
void PdfWriter::BeginLayer(const std::string& Layer, bool StartState, bool ShowInList)
{
    if (pdfa_)
        return;
    const std::string name = ansiFromUtf8(Layer);
    const std::string key = pdftext::upper(name);
    std::size_t i = 0;
    for (; i < layers_.size(); ++i) {
        if (pdftext::upper(layers_[i].name) == key)
            break;
    }
    // The search leaves i at the end when nothing matched, which is the index of the new entry.
    // Names count from 1, so the first layer is LAY_1.
    if (i == layers_.size())
        layers_.push_back({ name, StartState, ShowInList });
    WriteContent("/OC /" + tag_ + "LAY_" + std::to_string(i + 1) + " BDC");
}

// Nesting is not counted, so calls must pair with BeginLayer; the check merely avoids an EMC in a
// document that has no layers.
void PdfWriter::EndLayer()
{
    if (pdfa_ || layers_.empty())
        return;
    WriteContent("EMC");
}

void PdfWriter::BeginTiling(const std::string& Alias, float XMin, float YMin, float XMax, float YMax,
    float XStep, float YStep, std::int32_t Style)
{
    // The dictionary text is prepared here and kept until EndTiling, when the cell's content is
    // known. A second call while a cell is open changes nothing but uncolouredPattern_.
    if (!tilingOpen_) {
        tilingOpen_ = true;
        tilingName_ = pdftext::upperTrim(ansiFromUtf8(Alias));
        tilingDict_ = "<< /Type /Pattern /PatternType 1 /PaintType " + std::string(Style == 0 ? "1" : "2")
            + "\r/TilingType 1\r/BBox [" + FormatScaled(XMin) + " " + FormatScaled(YMin) + " "
            + FormatScaled(XMax) + " " + FormatScaled(YMax) + "]\r/Resources 3 0 R\r/XStep "
            + FormatScaled(XStep) + " /YStep " + FormatScaled(YStep) + "\r/Matrix [1 0 0 1 0 0]";
        tilingBuffer_.clear();
        // Turns the cell so that y runs downwards from its top: in a cell 50 high, y 0 lands at
        // 50.
        tilingBuffer_.append("1 0 0 -1 0 " + FormatScaled(YMax - YMin) + " cm");
    }
    uncolouredPattern_ = Style == 1;
}

// tilingDict_ has no closing ">>"; WriteStream adds it after the filter and length.
void PdfWriter::EndTiling()
{
    if (!tilingOpen_)
        return;
    const std::string content = tilingBuffer_.text();
    tilingBuffer_.clear();
    tilingOpen_ = false;
    uncolouredPattern_ = false;
    std::int32_t n = 0;
    StartObj(n);
    WriteLine(tilingDict_);
    WriteStream(PdfBytes(content.begin(), content.end()), n, "", 0, StreamKind::Text);
    EndObj();
    patternEntries_ += "/" + tag_ + tilingName_ + " " + std::to_string(n) + " 0 R \r";
}

// The values follow the order of the fields in SavedState; a change in one place needs the same
// change in the other.
void PdfWriter::SaveState()
{
    stack_.push_back({ scale_, x_, y_, fill_, fillBase_, line_, lineBase_, text_, textBase_, noFill_, noLine_,
        noText_, fontFamily_, fontStyle_, fontSize_, fontEncoding_, lineWidth_ });
}

// Takes back the last saved state and writes line colour, fill colour and line width to the
// content again. With nothing saved it does nothing.
void PdfWriter::RestoreState()
{
    if (stack_.empty())
        return;
    const SavedState s = stack_.back();
    x_ = s.x;
    y_ = s.y;
    scale_ = s.scale;
    line_ = s.line;
    lineBase_ = s.lineBase;
    noLine_ = s.noLine;
    WriteLineColor(line_, lineBase_);
    // Set again so that whatever the colour call does to the flag does not last.
    noLine_ = s.noLine;
    fill_ = s.fill;
    fillBase_ = s.fillBase;
    noFill_ = s.noFill;
    WriteFillColor(fill_, fillBase_);
    noFill_ = s.noFill;
    // The text colour is just remembered; no operator is written for it here.
    text_ = s.text;
    textBase_ = s.textBase;
    noText_ = s.noText;
    // The saved width is in points and SetLineWidth takes user units, so the scale must be
    // restored before this line. A width of 6 at scale 3 is passed as 2.
    SetLineWidth(s.lineWidth / scale_);
    stack_.pop_back();
    if (currentFontIndex_ != 0) {
        // The font current before the matching save becomes current again.
        SetFont(s.fontFamily, s.fontSize, s.fontStyle, s.fontEncoding);
    } else {
        fontFamily_ = s.fontFamily;
        fontStyle_ = s.fontStyle;
        fontSize_ = s.fontSize;
        fontEncoding_ = s.fontEncoding;
    }
}

// Opens a local coordinate system, to be closed by EndSpace. The shift and scale are written
// before the rotation, so the turn is about the new origin.
void PdfWriter::BeginSpace(float NewX, float NewY, float ScaleX, float ScaleY, float Angle)
{
    SaveState();
    WriteContent("q");
    if (ScaleX != 1 || ScaleY != 1 || NewX != 0 || NewY != 0)
        WriteContent(FormatReal(ScaleX) + " 0 0 " + FormatReal(ScaleY) + " " + FormatScaled(NewX) + " "
            + FormatScaled(NewY) + " cm");
    if (Angle != 0)
        AxisRotation(Angle);
    x_ = y_ = 0;
}

// Q comes first: the colours and width that RestoreState writes would otherwise be undone by it.
void PdfWriter::EndSpace()
{
    WriteContent("Q");
    RestoreState();
}

// At 90 degrees the point (1, 0) goes to (0, -1). An angle that rounds to a multiple of 360 writes
// nothing, so 359.8 counts as no rotation.
void PdfWriter::AxisRotation(float Angle)
{
    double whole = std::nearbyint(static_cast<double>(Angle));
    if (std::fmod(whole, 360.0) == 0)
        return;
    double t = Angle * kDegree;
    float c = static_cast<float>(std::cos(t)), s = static_cast<float>(std::sin(t));
    WriteContent(
        FormatReal(c) + " " + FormatReal(-s) + " " + FormatReal(s) + " " + FormatReal(c) + " 0 0 cm");
}

void PdfWriter::AxisScaling(float ScaleX, float ScaleY)
{
    WriteContent(FormatReal(ScaleX) + " 0 0 " + FormatReal(ScaleY) + " 0 0 cm");
}

// AngleX tilts the x axis and AngleY the y axis: an AngleX of 45 moves (1, 0) to (1, 1).
void PdfWriter::AxisSkewing(float AngleX, float AngleY)
{
    WriteContent("1 " + FormatReal(static_cast<float>(std::tan(AngleX * kDegree))) + " "
        + FormatReal(static_cast<float>(std::tan(AngleY * kDegree))) + " 1 0 0 cm");
}

// Moves the origin and the current position with it. No state is saved, so the shift lasts until
// an enclosing space ends.
void PdfWriter::AxisTranslation(float TranslateX, float TranslateY)
{
    WriteContent("1 0 0 1 " + FormatScaled(TranslateX) + " " + FormatScaled(TranslateY) + " cm");
    x_ = y_ = 0;
}

} // namespace tkr
