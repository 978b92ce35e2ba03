// Document properties, viewer settings, PDF/A, the document end with its
// cross-reference table, and the document scripts.
#include "pdf/writer/PdfWriter.h"

#include "pdf/writer/IccProfile.h"
#include "platform/core/Windows1252.h"

#include <algorithm>
#include <cctype>

namespace tkr {

namespace {

// Finishes a document: the properties, scripts and viewer settings stored by the setters are
// written behind the pages, together with the structures that tie the file together. The setters
// mostly just keep values, so they have to be called before EndDoc, which does the writing. EndDoc
// puts out the parts first and notes their object numbers, then the catalog that names them, and
// last the table built from the offsets in xref_. The version in the file header is settled at the
// very end, because parts written on the way can still raise it through RequireVersion.
std::string upper(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A text of the document (kept in Windows-1252 for the PDF strings) as the XMP
// packet holds it: UTF-8 with the markup characters escaped.
std::string xmlEscape(const std::string& ansi)
{
    std::string out;
    // The loop runs over UTF-8 bytes. The three markup characters lie below 128 and so never occur
    // inside a multibyte character. Quotes are left alone, so the result fits element text but not
    // an attribute value.
    for (char c : windows1252ToUtf8(ansi)) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

// Title, subject and keywords are replaced even by empty texts, whereas an empty author, creator
// or producer keeps the earlier value. Bookmark 0 carries the title and has to follow it.
void PdfWriter::SetDocProperty(const std::string& DocTitle, const std::string& DocSubject,
    const std::string& DocAuthor, const std::string& DocCreator, const std::string& DocProducer,
    const std::string& DocKeywords)
{
    title_ = ansiFromUtf8(DocTitle);
    if (!bookmarks_.empty())
        bookmarks_[0].caption = title_;
    subject_ = ansiFromUtf8(DocSubject);
    keywords_ = ansiFromUtf8(DocKeywords);
    if (!DocAuthor.empty())
        author_ = ansiFromUtf8(DocAuthor);
    if (!DocCreator.empty())
        creator_ = ansiFromUtf8(DocCreator);
    if (!DocProducer.empty())
        producer_ = ansiFromUtf8(DocProducer);
}

// EndDoc decodes these bits when it writes the catalog. PDF/A is considered only at the moment of
// this call: a later SetPDFa does not revisit the stored value.
void PdfWriter::SetViewerPreferences(std::int32_t Mode)
{
    if (pdfa_)
        viewerPrefs_ = (Mode & 512) | -3609;
    else
        viewerPrefs_ = Mode;
}

void PdfWriter::SetPDFa(bool Value)
{
    pdfa_ = Value;
    // PDF/A-1 is based on PDF 1.4, one step above the 1.3 that BeginDoc writes.
    if (Value)
        RequireVersion(1);
}

std::string PdfWriter::BuildXmpPacket() const
{
    const std::string& d = creationDate_;
    // Cuts "D:" plus 14 digits plus the offset by position: the year starts at 2, the seconds at
    // 14, the signed hours of the offset at 16 and its minutes at 20, past the apostrophe.
    // "+02'00'" becomes "+02:00". A string shorter than 20 characters would make substr throw.
    std::string date = d.substr(2, 4) + "-" + d.substr(6, 2) + "-" + d.substr(8, 2) + "T" + d.substr(10, 2)
        + ":" + d.substr(12, 2) + ":" + d.substr(14, 2) + d.substr(16, 3) + ":" + d.substr(20, 2);
    const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
    const std::string ix = "http://ns.adobe.com/iX/1.0/";
    const std::string dc = "http://purl.org/dc/elements/1.1/";
    const std::string pdf = "http://ns.adobe.com/pdf/1.3/";
    const std::string xap = "http://ns.adobe.com/xap/1.0/";
    const std::string pdfaid = "http://www.aiim.org/pdfa/ns/id/";
    std::vector<std::string> lines = {
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>",
        "<rdf:RDF xmlns:rdf='" + rdf + "' xmlns:iX='" + ix + "'>",
        "  <rdf:Description about='' xmlns='" + dc + "' xmlns:dc='" + dc + "'>",
        "     <dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + xmlEscape(title_)
            + "</rdf:li></rdf:Alt></dc:title>",
        "     <dc:description><rdf:Alt><rdf:li xml:lang='x-default'>" + xmlEscape(subject_)
            + "</rdf:li></rdf:Alt></dc:description>",
        "     <dc:creator><rdf:Seq><rdf:li>" + xmlEscape(author_) + "</rdf:li></rdf:Seq></dc:creator>",
        "  </rdf:Description>",
        "  <rdf:Description about='' xmlns='" + pdf + "' xmlns:pdf='" + pdf + "'>",
        "     <pdf:Producer>" + xmlEscape(producer_) + "</pdf:Producer>",
        "     <pdf:Keywords>" + xmlEscape(keywords_) + "</pdf:Keywords>",
        "  </rdf:Description>",
        "  <rdf:Description about='' xmlns='" + xap + "' xmlns:xap='" + xap + "'>",
        "    <xap:MetadataDate>" + date + "</xap:MetadataDate>",
        "    <xap:CreateDate>" + date + "</xap:CreateDate>",
        "    <xap:CreatorTool>" + xmlEscape(creator_) + "</xap:CreatorTool>",
        "  </rdf:Description>",
    };
    if (pdfa_) {
        lines.push_back("  <rdf:Description rdf:about='' xmlns:pdfaid='" + pdfaid + "'>");
        lines.push_back("    <pdfaid:part>1</pdfaid:part>");
        lines.push_back("    <pdfaid:conformance>B</pdfaid:conformance>");
        lines.push_back("  </rdf:Description>");
    }
    lines.push_back("</rdf:RDF>");
    lines.push_back("<?xpacket end='r'?>");
    std::string packet;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            packet += '\r';
        packet += lines[i];
    }
    return packet;
}

// Events 2 to 8 are document open, will close, will print, will save, did print, did save and the
// global script; the table puts them into the order EndDoc reads. Event 4, for example, lands in
// slot 4 and is written under /WP. With PDF/A on, or with a number outside 0 to 8, the call is
// ignored without an error.
void PdfWriter::OnDocEvent(std::int32_t EventType, const std::string& Script, bool ResetScript)
{
    if (pdfa_)
        return;
    // Event numbers to the order in which the texts are kept.
    static const int slot[9] = { 6, 7, 0, 1, 4, 2, 5, 3, 8 };
    if (EventType < 0 || EventType > 8)
        return;
    // Events 3 to 7 are the ones EndDoc writes into the catalog's /AA dictionary, which needs PDF
    // 1.4.
    if (EventType >= 3 && EventType <= 7)
        RequireVersion(1);
    std::string& text = scripts_[slot[EventType]];
    std::string bytes = ansiFromUtf8(Script);
    // Appended text follows the earlier text directly, so a caller adding statements has to supply
    // the separator.
    if (ResetScript)
        text = bytes;
    else
        text += bytes;
}

std::int32_t PdfWriter::WriteJavaScript(const std::string& text)
{
    std::int32_t n = 0;
    StartObj(n);
    // The dictionary is only opened here; WriteStream has to complete it before the object ends.
    // The returned number is what the /JS entries refer to.
    WriteLine("<<");
    WriteStream(PdfBytes(text.begin(), text.end()), 0, "", 0, StreamKind::Text);
    EndObj();
    return n;
}

// Needs the file opened by BeginDoc and leaves file_ null, so a second call throws. Unlike
// BeginDoc it passes errors on to the caller instead of recording them.
void PdfWriter::EndDoc()
{
    requireFile();
    // A PDF needs at least one page, so an empty document gets one. It is open after this call and
    // is closed by the next step like any other.
    if (pageCount_ < 1)
        BeginPage(0);
    if (pageOpen_)
        EndPage();

    std::int32_t outlines = 0;
    if (bookmarks_.size() > 1)
        outlines = WriteOutlines();

    std::int32_t dests = 0;
    if (!destinations_.empty()) {
        StartObj(dests);
        WriteLine("<<");
        for (auto& d : destinations_) {
            std::int32_t pos = d.page;
            const std::string& ref = d.pageRef;
            if (!ref.empty() && (ref[0] == '+' || ref[0] == '-')) {
                std::int32_t rec = pos >= 1 && pos <= pageCount_ ? pageMap_[pos] : pos;
                pos = rec + std::atoi(ref.c_str());
            } else if (!ref.empty() && ref[0] == '#') {
                // The keyword is matched whatever its case, and an unknown one leaves the page as
                // it was given.
                std::string what = upper(ref.substr(1));
                if (what == "LAST")
                    pos = pageCount_;
                else if (what == "NEXT")
                    pos = pos + 1;
                else if (what == "PREV")
                    pos = pos - 1;
                else if (what == "FIRST")
                    pos = 1;
            }
            // Brings the result into 1 to pageCount_ before it is used as an index, with -1
            // standing for the last page. In a document of 10 pages, 12 and -1 give page 10, while
            // 0 and -3 give page 1.
            if (pos >= pageCount_ || pos == -1)
                pos = pageCount_;
            else if (pos < 1)
                pos = 1; // a destination before the first page names the first page
            d.page = pos;
            WriteLine(
                d.name + " [" + std::to_string(pages_[pageMap_[pos]].pageObject) + " 0 R " + d.fit + "] ");
        }
        WriteLine(">>");
        EndObj();
    }

    std::int32_t encrypt = 0;
    if (protection_) {
        StartObj(encrypt);
        std::string dict = "<< /Filter /Standard \r/O (" + EscapeString(ownerValue_) + ")\r/U ("
            + EscapeString(userValue_) + ")\r/P " + std::to_string(permission_) + "\r";
        // Ten bytes are the 5 of a 40-bit key plus 5 for object and generation number, which calls
        // for the older algorithm. The other lengths are declared as 128-bit.
        dict += objectKeyLength_ == 10 ? "/V 1 /R 2 >>" : "/V 2 /R 3 /Length 128 >>";
        WriteLine(dict);
        EndObj();
    }

    // document open, will close, will save, did save, will print, did print
    std::int32_t docScripts[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (!scripts_[i].empty())
            docScripts[i] = WriteJavaScript(scripts_[i]);
    }
    std::int32_t namesObject = 0;
    // The name tree gets an object of its own only when there is a global script. Without one, the
    // catalog further down writes the embedded files inline, so /Names appears once in either
    // case.
    if (!scripts_[8].empty()) {
        std::int32_t s = WriteJavaScript(scripts_[8]);
        StartObj(namesObject);
        std::string line = "<< /JavaScript << /Names [ (globalscript) << /S /JavaScript /JS "
            + std::to_string(s) + " 0 R >> ] >>";
        // The embedded files share the one names dictionary.
        if (!embeddedFiles_.empty())
            line += " /EmbeddedFiles << /Names [ " + embeddedFiles_ + " ] >>";
        WriteLine(line + " >>");
        EndObj();
    }

    std::string properties, allLayers, orderList, onList, offList;
    std::int32_t screenLayer = 0, printerLayer = 0;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        std::int32_t l = 0;
        StartObj(l);
        WriteLine("<</Type /OCG /Name " + EncodeTextString(layer.name));
        // Two exact names have a fixed meaning: SCREEN shows on the display and not in print,
        // PRINTER the reverse. Their start state is overwritten to match the display, whatever the
        // caller chose.
        if (layer.name == "SCREEN") {
            WriteLine("/Usage <</Print <</PrintState /OFF>> /View <</ViewState /ON>> >>");
            layer.startState = true;
            screenLayer = l;
        } else if (layer.name == "PRINTER") {
            WriteLine("/Usage <</Print <</PrintState /ON>> /View <</ViewState /OFF>> >>");
            layer.startState = false;
            printerLayer = l;
        }
        WriteLine(">>");
        EndObj();
        std::string ref = std::to_string(l) + " 0 R ";
        // The resource name counts from 1, so the first layer is the tag followed by "LAY_1". Page
        // content has to use the same name to reach the layer.
        properties += "/" + tag_ + "LAY_" + std::to_string(i + 1) + " " + ref;
        allLayers += ref;
        if (layer.showInList)
            orderList += ref;
        (layer.startState ? onList : offList) += ref;
    }
    if (!layers_.empty())
        RequireVersion(2);

    std::int32_t metadata = 0;
    StartObj(metadata);
    WriteLine("<< /Type /Metadata /Subtype /XML");
    std::string packet = BuildXmpPacket();
    WriteStream(PdfBytes(packet.begin(), packet.end()), 0, "none", 0, StreamKind::Text);
    EndObj();

    std::string p = "<< ";
    if (!fontEntries_.empty())
        p += "/Font <<\r" + fontEntries_ + ">>\r";
    p += "/ProcSet [/PDF /Text";
    if (imageCount_ > 0)
        p += " /ImageB /ImageC /ImageI";
    p += "]\r";
    if (!layers_.empty())
        p += "/Properties <<" + properties + ">>\r";
    if (!xobjectEntries_.empty())
        p += "/XObject <<\r" + xobjectEntries_ + ">>\r";
    if (!extGStateEntries_.empty())
        p += "/ExtGState << " + extGStateEntries_ + " >>\r";
    // The resource text is written twice. Object 3 gets it without patterns; p is then extended by
    // the pattern colour spaces and patterns and goes out as object 2. Swapping the two would put
    // the patterns into both.
    StartObj(3);
    WriteLine(p + ">>");
    EndObj();
    StartObj(2);
    if (!patternEntries_.empty())
        p += "/ColorSpace << /CS-RGB [ /Pattern /DeviceRGB ] /CS-CMYK [ /Pattern /DeviceCMYK ] /CS-GRAY [ "
             "/Pattern "
             "/DeviceGray ] >> \r/Pattern <<\r"
            + patternEntries_ + ">>\r";
    WriteLine(p + ">>");
    EndObj();

    std::string kids;
    for (std::int32_t pos = 1; pos <= pageCount_; ++pos) {
        // pageMap_ leads from a page's position to its record, so the loop follows the reading
        // order and not the order of creation. The contents stream is expected under the number
        // directly after the page object.
        PageRecord& r = pages_[pageMap_[pos]];
        std::int32_t obj = r.pageObject;
        StartObj(obj);
        if (r.extraContents.empty())
            WriteLine("<< /Type /Page /Contents " + std::to_string(obj + 1) + " 0 R");
        else
            WriteLine(
                "<< /Type /Page /Contents [" + std::to_string(obj + 1) + " 0 R " + r.extraContents + "] ");
        // Placeholders of reusable objects that were never defined name no
        // annotation: they are left out.
        std::string annots = r.annots;
        // Works on a copy, so the page record keeps its placeholders. "12 0 R ##btn## 14 0 R "
        // becomes "12 0 R 14 0 R ": the text between two markers goes with them and with one blank
        // behind. A marker without a partner removes everything to the end.
        for (std::size_t at = annots.find("##"); at != std::string::npos; at = annots.find("##")) {
            std::size_t close = annots.find("##", at + 2);
            std::size_t end = close == std::string::npos ? annots.size() : close + 2;
            if (end < annots.size() && annots[end] == ' ')
                ++end;
            annots.erase(at, end - at);
        }
        if (annots.find_first_not_of(' ') != std::string::npos)
            WriteLine("/Annots [ " + annots + " ] ");
        // The tail has to supply the remaining page entries and close the dictionary opened above.
        WriteLine(r.tail);
        EndObj();
        kids += std::to_string(obj) + " 0 R ";
    }
    StartObj(1);
    WriteLine("<<\r/Type /Pages /Count " + std::to_string(pageCount_) + "\r/Kids [" + kids + "] \r>>");
    EndObj();

    std::int32_t intent = 0;
    if (pdfa_) {
        StartObj(intent);
        WriteLine(
            "<<\r/Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (Custom) /Info (AdobeRGB1998) "
            "/DestOutputProfile "
            + std::to_string(intent + 1) + " 0 R\r>>");
        EndObj();
        // The intent already refers to intent + 1, so the profile has to take exactly that number,
        // with no other object started in between. /N 3 states the three colour components of an
        // RGB profile.
        StartObj(intent + 1);
        WriteLine("<</N 3 ");
        WriteStream(pdffilters::hexToBytes(kAdobeRgbProfileHex), 0, "", 0, StreamKind::Text);
        EndObj();
    }

    std::int32_t catalog = 0;
    StartObj(catalog);
    WriteLine("<< /Type /Catalog\r/Pages 1 0 R");
    if (pdfa_)
        WriteLine("/OutputIntents [" + std::to_string(intent) + " 0 R]");
    if (outlines)
        WriteLine("/Outlines " + std::to_string(outlines) + " 0 R");
    if (dests)
        WriteLine("/Dests " + std::to_string(dests) + " 0 R");
    if (!labelRanges_.empty())
        WriteLine("/PageLabels << /Nums [ " + PageLabelsText() + " ] >>");
    WriteLine("/Metadata " + std::to_string(metadata) + " 0 R");
    if (!embeddedFiles_.empty() && !namesObject)
        WriteLine("/Names <</EmbeddedFiles << /Names [ " + embeddedFiles_ + " ] >> >>");
    // Form fields look up their fonts in /DR and not in the page resources, so the font entries
    // are repeated here.
    if (!fieldRefs_.empty())
        WriteLine("/AcroForm <</NeedAppearances true /Fields [" + fieldRefs_ + "] /CO [" + calcOrderRefs_
            + "] /DR << /Font <<\r" + fontEntries_ + ">> >> >>");
    if (namesObject)
        WriteLine("/Names " + std::to_string(namesObject) + " 0 R");
    if (docScripts[0])
        WriteLine("/OpenAction << /S /JavaScript /JS " + std::to_string(docScripts[0]) + " 0 R >> ");
    // The open script is left out because the catalog runs it through /OpenAction. The indexes
    // match the slots filled by OnDocEvent.
    if (docScripts[1] || docScripts[2] || docScripts[3] || docScripts[4] || docScripts[5]) {
        // will close, will save, did save, will print, did print
        static const char* keys[6] = { "", " /WC ", " /WS ", " /DS ", " /WP ", " /DP " };
        std::string aa = "\n/AA <<";
        for (int i = 1; i < 6; ++i) {
            if (docScripts[i])
                aa += std::string(keys[i]) + "<< /Type /Action /S /JavaScript /JS "
                    + std::to_string(docScripts[i]) + " 0 R >>\r";
        }
        WriteLine(aa + ">> ");
    }
    if (!layers_.empty()) {
        std::string usage;
        if (printerLayer)
            usage += std::to_string(printerLayer) + " 0 R ";
        if (screenLayer)
            usage += std::to_string(screenLayer) + " 0 R ";
        // Both events list both layers, since each of the two has a print state and a view state.
        // The title serves as the heading above the layers in the viewer's list.
        std::string oc = "/OCProperties <</OCGs [" + allLayers + "] /D <</AS [ ";
        if (printerLayer)
            oc += "<</Event /Print /OCGs [" + usage + "] /Category [/Print]>> ";
        if (screenLayer)
            oc += "<</Event /View /OCGs [" + usage + "] /Category [/View]>> ";
        oc += "]\n/ON [" + onList + "] \n/OFF [" + offList + "] \n/Order [" + EncodeTextString(title_) + " "
            + orderList + "]>>  >>";
        WriteLine(oc);
    }
    {
        const std::int32_t v = viewerPrefs_;
        // Clears the lower 13 bits, which hold the page mode and the window options, and leaves
        // the layout. 16384 + 2 gives 16384 here and 2 in the switch below.
        const std::int32_t layout = v & -8192;
        if (layout == 16384)
            WriteLine("/PageLayout /OneColumn");
        else if (layout == -32768)
            WriteLine("/PageLayout /TwoColumnLeft");
        else if (layout == 65536)
            WriteLine("/PageLayout /TwoColumnRight");
        // The page mode is one value and not a set of flags: 1 and 2 together make 3, which
        // matches no case. Each window option below has a bit of its own and can be combined.
        switch (v & 31) {
        case 1:
            WriteLine("/PageMode /FullScreen");
            break;
        case 2:
            // Without bookmarks beyond the title no outline exists, so the panel is not asked for.
            if (bookmarks_.size() > 1)
                WriteLine("/PageMode /UseOutlines");
            break;
        case 4:
            WriteLine("/PageMode /UseThumbs");
            break;
        case 8:
            WriteLine("/PageMode /UseOC");
            RequireVersion(2);
            break;
        case 16:
            WriteLine("/PageMode /UseAttachments");
            RequireVersion(3);
            break;
        default:
            break;
        }
        std::string prefs = "/ViewerPreferences << ";
        if (v & 32)
            prefs += "/HideMenubar true ";
        if (v & 64)
            prefs += "/HideToolbar true ";
        if (v & 128)
            prefs += "/HideWindowUI true ";
        if (v & 256) {
            prefs += "/DisplayDocTitle true ";
            RequireVersion(1);
        }
        if (v & 512)
            prefs += "/CenterWindow true ";
        if (v & 4096)
            prefs += "/FitWindow true ";
        WriteLine(prefs + " >>");
    }
    WriteLine(">>");
    EndObj();

    std::int32_t info = 0;
    StartObj(info);
    WriteLine("<<\r/Title " + EncodeTextString(title_) + "\r/Author " + EncodeTextString(author_)
        + "\r/Creator " + EncodeTextString(creator_) + "\r/Producer " + EncodeTextString(producer_)
        + "\r/CreationDate " + EncodeTextString(creationDate_) + "\r/Subject " + EncodeTextString(subject_)
        + "\r/Keywords " + EncodeTextString(keywords_) + "\r>>");
    EndObj();

    // Has to be taken before the keyword is written, since startxref must point at the "x" of
    // "xref".
    const std::int64_t xrefAt = position_;
    WriteLine("xref\n0 " + std::to_string(highestObject_ + 1) + "\n0000000000 65535 f\r");
    std::string table;
    table.reserve(static_cast<std::size_t>(highestObject_) * 20);
    for (std::int32_t i = 1; i <= highestObject_; ++i) {
        // The info object was started last under a new number, so StartObj has grown xref_ up to
        // highestObject_ and each index here exists.
        const std::string& e = xref_[i];
        // An object number that was reserved and never written is a free entry.
        table += e.empty() ? std::string("0000000000 65535 f\r") : e;
        table += '\n';
    }
    WriteBytes(table.data(), table.size());
    WriteLine("trailer\n<< /Size " + std::to_string(highestObject_ + 1) + " /Info " + std::to_string(info)
        + " 0 R /Root " + std::to_string(catalog) + " 0 R");
    auto idHex = pdffilters::encodeAsciiHex(PdfBytes(fileId_.begin(), fileId_.end()));
    std::string id(idHex.begin(), idHex.end());
    // The identifier is written twice, once as the permanent and once as the changing part; in a
    // newly created file the two are equal.
    WriteLine("/ID [<" + id + "><" + id + ">] ");
    if (protection_)
        WriteLine("/Encrypt " + std::to_string(encrypt) + " 0 R ");
    WriteLine(">>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF");

    // An increment of 2 turns the header into "%PDF-1.5". The text is as long as the one it
    // replaces, so no offset moves. It is written past WriteBytes because these bytes are already
    // counted in position_.
    if (versionIncrement_ > 0) {
        std::fflush(file_);
        std::fseek(file_, 0, SEEK_SET);
        std::string first = "%PDF-1." + std::to_string(3 + versionIncrement_);
        std::fwrite(first.data(), 1, first.size(), file_);
        std::fseek(file_, 0, SEEK_END);
    }
    fileSize_ = position_;
    // Data still in the buffer is written here, so a full disk may show up only now. file_ is
    // cleared before the throw, or the destructor would close the same file again.
    bool failed = std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed)
        throw PdfError(pdferr::PathFileAccess, pdferr::description(pdferr::PathFileAccess));
}

} // namespace tkr
