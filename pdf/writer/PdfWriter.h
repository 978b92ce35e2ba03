#pragma once
// PdfWriter: the program's own PDF writer. One instance writes one document
// to one file, front to back: BeginDoc, pages with their drawing, EndDoc.
//
// Texts given by callers are UTF-8; they become Windows-1252 bytes where they
// reach the file. Members that read caller-named files or open the output file
// record their errors in ErrNumber/ErrSource/ErrDescription and carry on; all
// other members throw PdfError to their caller.
#include "pdf/filters/Filters.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tkr::pdfreader {
class PdfSourceReader;
}

namespace tkr {

using PdfBytes = std::vector<std::uint8_t>;

// A run-time error of the writer: the number and the standard description.
class PdfError : public std::runtime_error {
public:
    PdfError(std::int32_t number, const std::string& description);
    std::int32_t number() const { return number_; }

private:
    std::int32_t number_;
};

namespace pdferr {
constexpr std::int32_t InvalidCall = 5;
constexpr std::int32_t Overflow = 6;
constexpr std::int32_t SubscriptOutOfRange = 9;
constexpr std::int32_t DivisionByZero = 11;
constexpr std::int32_t TypeMismatch = 13;
constexpr std::int32_t BadFileNumber = 52;
constexpr std::int32_t FileNotFound = 53;
constexpr std::int32_t PathFileAccess = 75;
constexpr std::int32_t PathNotFound = 76;
constexpr std::int32_t InvalidFormat = 321;
std::string description(std::int32_t number);
} // namespace pdferr

// The kind of a stream decides which filter setting applies to it.
enum class StreamKind : std::uint8_t { Text = 0, Image = 1, EmbeddedFile = 2 };

struct FilterSetting {
    std::uint8_t bits = 0; // 1 RunLength, 2 Flate, 4 LZW, 8 ASCII85, 16 ASCIIHex
    std::uint8_t level = 0;
};

// Growable text for page, reusable-object and tiling-pattern content.
class ContentBuffer {
public:
    void append(const std::string& text) { text_ += text; }
    // A carriage return, then the line.
    void appendLine(const std::string& line)
    {
        text_ += '\r';
        text_ += line;
    }
    void clear()
    {
        // The room stays for the next page.
        text_.clear();
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

struct PageRecord {
    std::int32_t pageObject = 0;
    std::string tail;
    std::int32_t placeholder = 0;
    std::string extraContents;
    std::string annots;
};

// A form field of the open page, filled by the field members of the
// interactive features and written as a widget when the page ends.
struct FieldRecord {
    std::string name;
    std::string widget; // begins "<< /Type /Annot /Subtype /Widget "
    std::string buttonAction;
    std::string actions;
    std::int32_t calculate = 0;
    std::string caption;
    std::string appearance; // default appearance: font, size " Tf " and colour
    std::string characteristics; // /BG, /BC, /R entries
    std::string tooltip;
    std::string value; // list and combo boxes: the options joined by "|"
    std::int16_t selected = 0; // 1-based, 0 none
    std::int16_t type = 0; // 0 text, 1 check box, 2 list, 3 combo, 4 radio, 5 push button
    // the scripts of each trigger key of `actions`, in the order given
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> triggers;
};

// One font of the document's font table: a standard font with built-in
// metrics or a TrueType font added from a file.
struct PdfFont {
    std::string Key; // upper-case lookup key
    bool IsTrueType = false;
    std::string Name; // the /BaseFont name
    std::array<std::int16_t, 256> Widths {}; // thousandths of an em by one-byte code
    std::int16_t Height = 0;
    std::int32_t Descent = 0;
    std::int32_t Charset = 0;
    std::string Differences;
};

// One tag of the rich-text markup.
struct PdfTextTag {
    std::string TagName;
    std::string FontFamily;
    std::int32_t FontStyle = -1;
    float FontSize = 0;
    std::int32_t Encoding = 0;
    std::string FontColor;
    std::string BackColor;
};

// One page of an existing PDF file; its object number is negated once the
// page has been imported, and its size and rotation are known from then on.
struct PdfSourcePage {
    std::int32_t ObjectNumber = 0;
    float Width = 0;
    float Height = 0;
    std::int16_t Rotate = 0;
};

// One existing PDF file read by GetInfo.
struct PdfSource {
    std::int32_t Version = 0;
    std::string FileKey; // upper-cased name: the key it is found by
    std::string Path; // the name as given: the file it is read from
    std::vector<PdfSourcePage> Pages;
    std::vector<std::int64_t> Offsets; // by object number
    std::vector<std::int32_t> ObjectMap; // output object of each copied source object
    std::string Title, Author, Creator, Producer, Subject;
    bool Encrypted = false;
    bool PdfA = false;
};

struct ImageRecord {
    std::string Name;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int16_t FrameNumber = 0;
    std::uint8_t SourceKind = 0;
    std::int32_t Object = 0; // the image object written for the slot; 0 = none
};

class PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Document
    std::string BeginDoc(const std::string& strFileName = {});
    void EndDoc();
    void Abort();
    // Opens the finished file in the desktop's viewer (xdg-open, no shell) and returns
    // without waiting for it; false when the viewer could not be started.
    bool OpenDoc();
    std::int32_t FileSize() const;
    std::string Version() const { return "2016.1"; }
    void SetMemoryUsage(std::int16_t Value);
    std::int32_t ErrNumber() const { return errNumber_; }
    const std::string& ErrSource() const { return errSource_; }
    const std::string& ErrDescription() const { return errDescription_; }

    // Pages, units and numbers
    std::int32_t BeginPage(std::int32_t PageNumber = 0);
    void EndPage();
    void SetPaperSize(std::int32_t PaperSize, float UserWidth = 0, float UserHeight = 0);
    void SetMargins(float Left = 0, float Right = 0, float Top = 0, float Bottom = 0, bool ClipPage = true);
    void SetScale(std::int32_t ScaleMode, float UserFactor = 1.0f);
    void SetPrecision(std::int32_t w);
    void SetPageView(std::int32_t ViewMode);
    void SetXY(float x, float y);
    float GetX() const;
    float GetY() const;
    std::int32_t GetPage() const { return currentPage_; }
    std::int32_t GetPages() const { return pageCount_; }
    float GetPageWidth(bool KeepMargins = false) const;
    float GetPageHeight(bool KeepMargins = false) const;
    void SwapPages(std::int32_t FirstPage, std::int32_t SecondPage);

    // Properties, viewer settings, PDF/A
    void SetDocProperty(const std::string& DocTitle = {}, const std::string& DocSubject = {},
        const std::string& DocAuthor = {}, const std::string& DocCreator = {},
        const std::string& DocProducer = {}, const std::string& DocKeywords = {});
    void SetViewerPreferences(std::int32_t Mode);
    void SetPDFa(bool Value);

    // Streams and protection
    void SetCompression(
        std::int32_t ForText = 0, std::int32_t ForImage = 0, std::int32_t ForEmbeddedFile = 0);
    void SetProtection(std::int32_t Mode, const std::string& OwnerPwd = {}, const std::string& UserPwd = {});

    // Colours
    void SetColorFill(const std::string& Color = {});
    void SetColorLine(const std::string& Color = {});
    void SetColorText(const std::string& Color = {});

    // Paths and shapes
    void MoveTo(float x, float y);
    void DrawLine(float X1, float Y1, float X2, float Y2, std::int32_t Options = 0);
    void DrawLineTo(float x, float y, std::int32_t Options = 0);
    void DrawCurve(std::int16_t CurveType, float X1, float Y1, float X2, float Y2, float X3 = 0, float Y3 = 0,
        std::int32_t Options = 0);
    void DrawRect(float x, float y, float xDim, float YDim, std::int32_t Options = 0,
        std::int32_t Border = 255, float Ray = 0);
    void DrawArc(float x, float y, float Ray, float StartAngle = 0, float EndAngle = 360, float Ratio = 1,
        bool Pie = false, std::int16_t Quality = 1, std::int32_t Options = 0);
    void DrawEllipse(float x, float y, float XRay, float YRay, std::int32_t Options = 0);
    void DrawCircle(float x, float y, float Ray, std::int32_t Options = 0);
    void DrawPolygon(float x, float y, float Ray, std::int16_t Sides, std::int32_t Options = 0);
    void DrawPolyline(const std::vector<std::string>& Points, std::int32_t Options = 0);
    void DrawPolyline(const std::vector<float>& Points, std::int32_t Options = 0);
    void SetDash(const std::string& Pattern = {}, float Phase = 0);
    void SetLineStyle(std::int32_t Style, float MiterLimit = 0);
    void SetLineWidth(float Width);

    // Transparency and gradients
    void SetAlpha(std::int16_t Value);
    void SetAlphaFill(std::int16_t Value);
    void SetAlphaLine(std::int16_t Value);
    void SetBlend(std::int32_t Mode);
    void AddGradient(const std::string& Alias, std::int32_t Style, const std::string& StartColor,
        const std::string& EndColor, float XStart, float YStart, float XEnd, float YEnd, float RStart = 0,
        float REnd = 0, bool ExtendBefore = false, bool ExtendAfter = false);

    // Reusable objects, layers, tiling patterns, local spaces
    void BeginObject(const std::string& Alias, std::int32_t Options = 0);
    void EndObject();
    void DrawObject(const std::string& Name);
    void BeginOnPage(std::int32_t PageNumber);
    void EndOnPage();
    void BeginLayer(const std::string& Layer, bool StartState = true, bool ShowInList = true);
    void EndLayer();
    void BeginTiling(const std::string& Alias, float XMin, float YMin, float XMax, float YMax, float XStep,
        float YStep, std::int32_t Style = 0);
    void EndTiling();
    void BeginSpace(float NewX = 0, float NewY = 0, float ScaleX = 1, float ScaleY = 1, float Angle = 0);
    void EndSpace();
    void AxisRotation(float Angle);
    void AxisScaling(float ScaleX, float ScaleY);
    void AxisSkewing(float AngleX, float AngleY);
    void AxisTranslation(float TranslateX, float TranslateY);

    // Images and picture import
    void DrawImage(const std::string& FileName, float DestX, float DestY, float ImgWidth = 0,
        float ImgHeight = 0, std::int16_t FrameNumber = 1, const std::string& ColorMask = {});
    std::string AddImage(const std::string& Alias, const PdfBytes& ImgSample, std::int16_t FrameNumber = 1,
        const std::string& ColorMask = {});
    std::string AddImagePattern(const std::string& Alias, std::int32_t ImgWidth, std::int32_t ImgHeight,
        const PdfBytes& ImgSample, const PdfBytes& ImgPalette, const std::string& ColorMask = {});
    std::int32_t ImageCount() const { return imageCount_; }

    // Fonts and text
    void SetFont(
        const std::string& FontFamily, float Size = 0, std::int32_t Style = 0, std::int32_t Encoding = 0);
    void SetFontSize(float Points) { fontSize_ = Points; }
    std::string AddFont(const std::string& TTFFile, const std::string& FontAlias = {}, bool Embedded = true,
        std::int32_t Encoding = 0);
    void DrawText(float x, float y, const std::string& Text, std::int32_t Align = 1);
    void WriteText(const std::string& Text, std::int32_t TextStyle = 0, float PercenteSize = 66);
    void WriteTextLn(const std::string& Text);
    void DrawTextCircular(
        float x, float y, float Ray, const std::string& Text, float StartAngle = 0, std::int32_t Align = 1);
    float GetTextWidth(const std::string& Phrase);
    float GetTextHeight() const;
    void SetCharSpacing(float w);
    void SetWordSpacing(float w);
    void SetTextHorizontalScaling(float Percent);
    void SetTextMode(std::int32_t Mode);
    void SetTextTag(const std::string& TagName = {}, const std::string& FontFamily = {}, float FontSize = 0,
        std::int32_t FontStyle = -1, std::int32_t Encoding = 0, const std::string& FontColor = {},
        const std::string& BackColor = {});
    void SetBoxStyle(float LineSpacing = 1, float Indentation = 0, float PaddingLeft = 0,
        float PaddingTop = 0, float PaddingRight = 0, float PaddingBottom = 0, std::int32_t BoxBorder = 15,
        float Ray = 0);

    // Text boxes, tables and rich text
    std::string DrawTextBox(float x, float y, float Width, float Height, const std::string& Text,
        std::int32_t Align = 9, std::int32_t Options = 1);
    void BeginTable(float x, float y, float RowsHeight, const std::vector<float>& ColsWidth);
    std::array<float, 4> TableCell(std::int32_t Row, std::int32_t Col, std::int32_t RowSpan = 1,
        std::int32_t ColSpan = 1, std::int32_t Options = 1, std::int32_t BoxBorder = 15, float Ray = 0);
    void TableRowHeight(float Value);
    void EndTable();
    void DrawTextRich(float x, float y, float Width, float Height, const std::string& Text,
        std::int32_t Align = 9, std::int32_t Options = 1);

    // Barcodes: 0 EAN-13, 1 Code 39, 2 Interleaved 2 of 5, 3 POSTNET, 4 Code 128,
    // 5 EAN-8; the result is the symbol's width with its quiet zones.
    float DrawBarCode(std::int32_t BarCodeType, const std::string& code, float x, float y,
        bool ShowCode = true, float ZoomFactor = 1.0f, float Height = 0, bool AddCheck = false);

    // Document scripts, outline, destinations, links, labels and transitions
    void OnDocEvent(std::int32_t EventType, const std::string& Script, bool ResetScript = false);
    std::string AddBookmark(const std::string& Caption, std::int32_t Level = 0,
        std::int32_t TypeOfBookmark = 0, float Param1 = 0, float Param2 = 0, float Param3 = 0,
        float Param4 = 0, const std::string& LinkParam = {}, const std::string& Color = {},
        std::int32_t FontStyle = 0);
    void DefineRef(const std::string& RefName, std::int32_t TypeOfBookmark = 0, float x = 0, float y = 0,
        float Width = 0, float Height = 0, float Zoom = 0);
    void LinkTo(const std::string& Destination, std::int16_t BorderWidth = 0, std::int32_t OnMouseDown = 0,
        std::int32_t TypeOfLink = 0, float x = 0, float y = 0, float Width = 0, float Height = 0,
        float Zoom = 0);
    void SetLabel(std::int32_t PageLabel, const std::string& LabelPrefix = {}, std::int16_t FirstValue = -1);
    void SetPageTransition(std::int32_t Transition, float ShowTime = 1.0f, float TransTime = 1.0f);

    // Existing PDF files: their information, and their pages placed as forms
    std::int32_t GetInfo(const std::string& FileName, std::string* PDFTitle = nullptr,
        std::string* PDFSubject = nullptr, std::string* PDFAuthor = nullptr, bool* PDFEncrypted = nullptr,
        bool* PDFa = nullptr);
    bool GetInfoPage(const std::string& FileName, std::int32_t PageNumber, float* Width = nullptr,
        float* Height = nullptr, std::int16_t* Rotate = nullptr);
    void ImportPage(const std::string& FileName, std::int32_t PageNumber, float DestX, float DestY,
        float xDim = 0, float YDim = 0);

    // Annotations, form fields and attached files
    void DrawNote(const std::string& Text, float x, float y, float Width, float Height,
        std::int32_t TextAlign = 1, std::int32_t Border = 0, float DashOn = 1.0f, float DashOff = 1.0f,
        std::int32_t flag = 0);
    void DrawPlaceHolder(const std::string& Content, std::int32_t PlaceHolder, float x = 0, float y = 0,
        float Width = 0, float Height = 0, std::int32_t flag = 4);
    void DrawField(const std::string& FieldName, std::int32_t FieldType, float x, float y, float xDim,
        float YDim, const std::string& Value, const std::string& Param = "0", const std::string& Tooltip = {},
        std::int32_t Options = 0);
    void OnFieldEvent(std::int32_t OnEvent, const std::string& FieldName, const std::string& Action);
    bool AddAttach(
        const std::string& FilePath, const std::string& FileName = {}, const std::string& Description = {});

private:
    friend class PdfWriterProbe; // tests look at a few private results

    // --- document and objects
    void WriteLine(const std::string& text);
    void WriteBytes(const char* data, std::size_t size);
    std::int32_t StartObj(std::int32_t& number);
    std::int32_t StartObj(std::int32_t&& number) { return StartObj(number); }
    void EndObj();
    void RecordError(const std::string& memberName, const std::string& context, std::int32_t number,
        const std::string& description);
    std::string randomTag();
    void requireFile() const;

    // --- pages
    void WriteContent(const std::string& line);
    std::string FormatReal(float value) const;
    std::string FormatScaled(float value) const;
    float SnapToPrecision(float value) const;
    void PlaceRepeatedObjects(bool atEnd);
    void RequireVersion(std::int32_t v);
    void SetLastBox(float x1, float y1, float x2, float y2);
    static std::vector<std::string> SplitText(const std::string& text, const std::string& separator);
    static std::string ReplaceText(const std::string& text, const std::string& find,
        const std::string& replacement, std::size_t start, std::int32_t count);
    static std::string BoolText(bool flag) { return flag ? "true" : "false"; }
    void growTable(std::size_t needed, std::size_t& upperBound) const;

    // --- properties
    std::string BuildXmpPacket() const;

    // --- streams
    void WriteStream(PdfBytes data, std::int32_t objectNumber, const std::string& filterText,
        std::int32_t length1, StreamKind kind);
    std::int32_t WriteJavaScript(const std::string& text);
    std::int32_t WriteOutlines();

    // --- protection
    std::string MakeObjectKey(std::int32_t& objectNumber);
    std::string EncodeTextString(const std::string& text);
    static std::string EscapeString(const std::string& text);

    // --- colours
    void ParseColor(std::string& color, std::string& baseColor) const;
    std::string HexToRgbText(const std::string& text) const;
    void WriteFillColor(const std::string& color, const std::string& baseColor);
    void WriteLineColor(const std::string& color, const std::string& baseColor);
    void writeColor(const std::string& color, const std::string& baseColor, bool stroke);
    void setColor(const std::string& given, bool stroke);
    void maskBytes(const std::string& colorMask, int rgb[3]) const;

    // --- paths
    void PaintPath(std::int32_t style);
    std::string pointText(float x, float y) const;

    // --- transparency
    void selectState(
        std::vector<std::int16_t>& table, const std::string& prefix, int v, const std::string& object);

    // --- local spaces
    void SaveState();
    void RestoreState();

    // --- images
    std::int32_t WriteImageXObject(std::uint8_t sourceKind, const PdfBytes& samples, const PdfBytes& palette,
        std::int32_t width, std::int32_t height, std::uint8_t bitsPerPixel, const std::string& name,
        const std::string& colorSpace, const std::string& presetFilter, const std::string& maskText);
    static std::int32_t ReadLittleEndian(const PdfBytes& data, std::int64_t offset, std::uint8_t size);
    bool readImageBytes(const ImageRecord& record, const std::string& path, PdfBytes& data);
    void newImageSlot();
    void finishImage(ImageRecord& record, std::int32_t object);
    void ReadBmp(ImageRecord& record, const std::string& path, std::string colorMask, PdfBytes& data);
    void ReadJpeg(ImageRecord& record, const std::string& path, PdfBytes& data);
    void ReadTga(ImageRecord& record, const std::string& path, PdfBytes& data);
    void ReadGif(ImageRecord& record, const std::string& path, PdfBytes& data, std::int16_t frameNumber);
    void ImportWmf(const std::string& fileName, float destX, float destY, float imgWidth, float imgHeight);
    void ImportEps(const std::string& fileName, float destX, float destY, float imgWidth, float imgHeight);
    std::string imageName() const;

    // --- fonts
    PdfFont& newFontRecord();
    std::int32_t WriteFontObjects(const std::string& fontName, const PdfBytes& fontFile,
        std::int32_t fontFileLength, const std::string& descriptorText);
    void LoadArialMetrics(std::int32_t style);
    void LoadTimesMetrics(std::int32_t style);
    void LoadCourierNewMetrics(std::int32_t style);
    void LoadSymbolMetrics();
    void LoadZapfDingbatsMetrics();
    // A caller's UTF-8 text as one-byte codes of the current font's code page.
    std::string fontBytes(const std::string& utf8) const;

    // --- interactive features
    void WriteAnnotation(std::string& text, const std::string& contents, const std::string& title,
        const std::string& appearance, const std::string& target, bool embed);
    std::string colourComponents(const std::string& colour, bool off) const;
    std::string viewText(std::int32_t kind, float x, float top, float width, float height, float zoom) const;
    std::string PageLabelsText();

    // --- barcodes
    float DrawCode128(const std::string& code, float x, float y, bool showCode, float zoom, float height);
    float DrawCode39(
        const std::string& code, float x, float y, bool showCode, float zoom, float height, bool addCheck);
    float DrawEan13(const std::string& code, float x, float y, bool showCode, float zoom, float height);
    float DrawEan8(const std::string& code, float x, float y, bool showCode, float zoom, float height);
    float DrawInterleaved2of5(
        const std::string& code, float x, float y, bool showCode, float zoom, float height, bool addCheck);
    float DrawPostnet(const std::string& code, float x, float y, bool showCode, float zoom);
    void barRect(float x, float y, float width, float height);
    void eanDigits(float x0, float y, float m, float h, const std::vector<const char*>& leftPatterns,
        const std::string& right, int rightStart);

    // --- existing PDF files
    void CopyReferencedObjects(
        std::string& text, pdfreader::PdfSourceReader& reader, PdfSource& source, int depth);

    // --- text output
    void ShowText(
        float x, float y, float width, std::string& text, float indent, std::int32_t flags, bool newLine);
    float MeasureText(const std::string& text, std::int32_t fontIndex, float size) const;

    // ------------------------------------------------------------ state
    // output file
    std::FILE* file_ = nullptr;
    std::string outputPath_;
    std::int64_t fileSize_ = 0;
    std::int64_t position_ = 0;

    // objects
    std::int32_t highestObject_ = 0;
    std::int32_t currentObject_ = 0;
    std::vector<std::string> xref_;
    std::int32_t versionIncrement_ = 0;

    // pages
    std::vector<PageRecord> pages_;
    std::vector<std::int32_t> pageMap_;
    std::size_t pageTableBound_ = 0;
    std::int32_t currentPage_ = 0;
    std::int32_t pageCount_ = 0;
    bool pageOpen_ = false;
    ContentBuffer pageBuffer_, objectBuffer_, tilingBuffer_;
    std::string pageAnnots_;
    std::string transitionNew_, transitionPage_;
    float displayTimeNew_ = 0, displayTimePage_ = 0;
    std::vector<FieldRecord> fields_;
    float x_ = 0, y_ = 0;
    float lastBox_[4] = { 0, 0, 0, 0 };

    // geometry and numbers
    float pageWidth_ = 596, pageHeight_ = 842;
    float scale_ = 1.0f;
    float marginLeft_ = 0, marginRight_ = 0, marginTop_ = 0, marginBottom_ = 0;
    bool clip_ = false;
    std::int32_t rotationNew_ = 0, rotationPage_ = 0;
    std::int32_t precision_ = 3;

    // document information
    std::string title_, subject_, keywords_, author_, creator_, producer_, creationDate_, fileId_, tag_;

    // modes
    bool protection_ = false;
    bool pdfa_ = false;
    std::int32_t viewerPrefs_ = 8192;
    std::uint8_t memoryFactor_ = 1;
    FilterSetting forText_, forImage_, forEmbedded_;

    // resources and document collections
    std::string fontEntries_, xobjectEntries_, extGStateEntries_, patternEntries_;
    std::int32_t imageCount_ = 0;
    std::vector<ImageRecord> images_;
    struct Layer {
        std::string name;
        bool startState = true;
        bool showInList = true;
    };
    std::vector<Layer> layers_;
    std::string embeddedFiles_, fieldRefs_, calcOrderRefs_, pageLabels_;
    // document open, will close, will save, did save, will print, did print,
    // page open, page close, document-level
    std::string scripts_[9];
    struct Destination {
        std::int32_t page = 0;
        std::string fit, name, pageRef;
    };
    std::vector<Destination> destinations_;
    struct Bookmark {
        std::string caption;
        std::int32_t level = 0;
        std::int32_t page = 0;
        std::int32_t kind = 0; // 0-4 a view, 5 an action
        std::string color, destination; // destination: the view, or for kind 5 the action entry
        std::int16_t style = 0;
    };
    struct LabelRange {
        std::int32_t index = 0;
        std::string style, prefix;
        std::int32_t first = -1;
    };
    std::vector<LabelRange> labelRanges_;
    struct PdfTable {
        float OriginX = 0, OriginY = 0;
        std::int32_t ColumnCount = 0, RowCount = 0;
        float RowHeight = 0;
        std::vector<float> ColumnEdges, RowEdges;
        std::int32_t CurrentRow = 0, CurrentColumn = 0, CurrentRowSpan = 0, CurrentColumnSpan = 0;
    };
    std::vector<PdfTable> tables_; // the open tables, innermost last
    std::vector<PdfSource> sources_; // 1-based through currentSource_
    std::int32_t currentSource_ = 0;
    std::vector<std::pair<std::string, std::string>> attachedNames_; // name, its name-tree entry
    std::vector<Bookmark> bookmarks_;

    // errors
    std::int32_t errNumber_ = 0;
    std::string errSource_, errDescription_;

    // protection
    std::string documentKey_, ownerValue_, userValue_;
    std::int32_t permission_ = 0;
    std::uint8_t objectKeyLength_ = 0;
    pdffilters::Rc4 rc4_;
    pdffilters::FlateEncoder flate_; // keeps its working memory from one stream to the next

    // colours
    std::string fill_ = "#1 1 1", fillBase_, line_ = "#0 0 0", lineBase_, text_ = "#0 0 0", textBase_;
    bool noFill_ = false, noLine_ = false, noText_ = false;
    bool uncolouredPattern_ = false;
    float lineWidth_ = 0;

    // text state (owned by the text members; reset here)
    std::string fontFamily_;
    std::int32_t fontStyle_ = 0, fontEncoding_ = 0;
    float fontSize_ = 0, charSpacing_ = 0, wordSpacing_ = 0, hScaling_ = 100, leading_ = 1.0f;
    std::int32_t textBoxBorder_ = 15;
    float boxIndentation_ = 0, boxPadding_[4] = { 0, 0, 0, 0 }, boxRay_ = 0; // left, top, right, bottom
    std::vector<PdfTextTag> textTags_; // 1 to 255 used
    std::int32_t textTagCount_ = 0;

    // font table, index 0 unused
    std::vector<PdfFont> fonts_;
    std::int32_t fontCount_ = 0;
    std::size_t fontTableBound_ = 0;
    std::string currentFontName_;
    std::int32_t currentFontIndex_ = 0;

    // transparency
    std::vector<std::int16_t> alphaMarks_, alphaFillMarks_, alphaLineMarks_, blendMarks_;

    // reusable objects, tiling, stack
    struct Reusable {
        std::string alias;
        std::string annots;
        std::int32_t options = 0;
    };
    std::vector<Reusable> reusables_;
    bool objectOpen_ = false;
    bool tilingOpen_ = false;
    std::string tilingName_, tilingDict_;
    std::int32_t onPageNumber_ = 0;
    bool onPage_ = false;
    struct SavedState {
        float scale, x, y;
        std::string fill, fillBase, line, lineBase, text, textBase;
        bool noFill, noLine, noText;
        std::string fontFamily;
        std::int32_t fontStyle;
        float fontSize;
        std::int32_t fontEncoding;
        float lineWidth;
    };
    std::vector<SavedState> stack_;

    std::mt19937 random_;
};

// Windows-1252 bytes of a UTF-8 text; characters outside the code page become "?".
std::string ansiFromUtf8(const std::string& utf8);

} // namespace tkr
