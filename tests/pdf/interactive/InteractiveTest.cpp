// The outline, destinations, links, page labels, transitions, annotations,
// form fields and attached files of a written document, as qpdf reads them.
#include "tests/pdf/support/PdfTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;

namespace {

// Has qpdf describe the written file as JSON, the form in which the tests below read it, so it
// needs a file that EndDoc has finished. A run that ends with anything but 0 is reported together
// with qpdf's output, and reading goes on. Going through QString replaces bytes that are not valid
// UTF-8, since the JSON parser would otherwise refuse the whole text. Text that still does not
// parse gives an empty object, so later lookups yield empty values.
QJsonObject qpdfJson(const std::filesystem::path& pdf)
{
    std::string out;
    EXPECT_EQ(tkrtest::runProgram({ "qpdf", "--json=2", pdf.string() }, &out), 0) << out;
    // A name written with a byte above 127 reaches the JSON as that byte.
    return QJsonDocument::fromJson(QString::fromUtf8(out).toUtf8()).object();
}

// Every object of the file by its reference ("12 0 R").
std::map<std::string, QJsonObject> objects(const QJsonObject& json)
{
    std::map<std::string, QJsonObject> out;
    // The "qpdf" array holds a header first and the map of objects second, hence index 1.
    const QJsonObject all = json["qpdf"].toArray()[1].toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        QString key = it.key();
        // "obj:12 0 R" becomes "12 0 R", the same text by which other objects refer to it, so a
        // reference serves directly as a key. The "trailer" entry is passed over. A stream has no
        // "value" in this JSON and therefore ends up as an empty object; its data is read with
        // pdftest::decodedStream.
        if (key.startsWith("obj:"))
            out[key.mid(4).toStdString()] = it.value().toObject()["value"].toObject();
    }
    return out;
}

// A value that is missing or not a string gives "", so a failed lookup shows up as a failed
// comparison. In qpdf's JSON a text string starts with "u:", a name with "/", and a reference
// reads "12 0 R".
std::string str(const QJsonValue& v)
{
    return v.toString().toStdString();
}

// Follows the trailer's /Root reference. The map is taken without const because operator[] adds an
// empty object for a reference it does not hold.
QJsonObject catalogOf(const QJsonObject& json, std::map<std::string, QJsonObject>& objs)
{
    const QJsonObject trailer
        = json["qpdf"].toArray()[1].toObject()["trailer"].toObject()["value"].toObject();
    return objs[str(trailer["/Root"])];
}

// Something other than an array gives an empty vector, and an element that is not a number counts
// as 0.
std::vector<double> numbers(const QJsonValue& v)
{
    std::vector<double> out;
    for (const auto& n : v.toArray())
        out.push_back(n.toDouble());
    return out;
}

// Each test gets a document already begun in its own directory; it draws, calls EndDoc and only
// then reads the file. The writer is declared after the directory and so is destroyed before it,
// and the probe, which is built on the writer, comes last.
class Interactive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip also leaves SetUp at once, so no document is begun, and the test body does not
        // run.
        if (!tkrtest::haveProgram("qpdf"))
            GTEST_SKIP() << "qpdf missing";
        w.BeginDoc(path().string());
    }
    std::filesystem::path path() const { return dir / "i.pdf"; }
    tkrtest::TempDir dir;
    PdfWriter w;
    PdfWriterProbe probe { w };
};

// Writes three pages with bookmarks and links, then checks three views of them: the outline tree,
// the dictionary of named destinations, and the link annotations that refer to those names.
TEST_F(Interactive, OutlineTreeAndNamedDestinations)
{
    w.SetDocProperty("Jaarrekening");
    w.BeginPage();
    EXPECT_EQ(w.AddBookmark("Balans", 1), "@2");
    // The returned "@3" is what the link "bookmark:@3" uses as its target below. The 150 is a zoom
    // in percent and comes back as 1.5 in the /XYZ destination.
    EXPECT_EQ(w.AddBookmark("Activa", 5, 4, 10, 20, 150), "@3"); // level 5 after 1 gives 2
    w.BeginPage();
    EXPECT_EQ(w.AddBookmark("Resultaat", 1, 0, 0, 0, 0, 0, {}, "Red", 1), "@4");
    // The http address becomes a /URI action. The https address on the next line keeps its outline
    // entry but gets neither an action nor a destination.
    EXPECT_EQ(w.AddBookmark("Website", 1, 5, 0, 0, 0, 0, "http://example.org/jaar"), "@5");
    EXPECT_EQ(w.AddBookmark("Beveiligd", 1, 5, 0, 0, 0, 0, "https://example.org"), "@6");
    w.DefineRef("Toelichting", 2, 0, 100);
    // The links that follow on this page take this rectangle as their active area.
    w.DrawRect(10, 10, 50, 20);
    w.LinkTo("ref:Toelichting");
    // The 2 is the border width, read back as /Border [0 0 2]. The 5 leaves out /H, whereas the
    // link before it, made with the defaults, has /H /N.
    w.LinkTo("bookmark:@3", 2, 5);
    w.LinkTo("page:1");
    w.BeginPage();
    w.LinkTo("page:#PREV");
    w.LinkTo("page:+5"); // past the end: the last page
    w.EndDoc();
    ASSERT_EQ(w.ErrNumber(), 0);
    // An empty string is the passing result; otherwise the failure shows the text that came back.
    EXPECT_EQ(pdftest::outsideCheck(path(), {}, false), "");
    const std::string raw = tkrtest::readFile(path());
    EXPECT_NE(raw.find("%PDF-1.4"), std::string::npos); // colour and style ask for 1.4

    const QJsonObject json = qpdfJson(path());
    const QJsonArray outlines = json["outlines"].toArray();
    ASSERT_EQ(outlines.size(), 1);
    const QJsonObject title = outlines[0].toObject();
    EXPECT_EQ(str(title["title"]), "Jaarrekening");
    const QJsonArray top = title["kids"].toArray();
    // The document title is the single root entry, and the four level-1 bookmarks hang below it.
    // "Activa" is not among them because it is a child of "Balans".
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(str(top[0].toObject()["title"]), "Balans");
    EXPECT_EQ(top[0].toObject()["destpageposfrom1"].toInt(), 1);
    ASSERT_EQ(top[0].toObject()["kids"].toArray().size(), 1);
    EXPECT_EQ(str(top[0].toObject()["kids"].toArray()[0].toObject()["title"]), "Activa");
    EXPECT_EQ(top[1].toObject()["destpageposfrom1"].toInt(), 2);

    auto objs = objects(json);
    // The outline summary gives only titles, pages and children, so colour, style and actions are
    // looked up in the entry's own dictionary.
    const QJsonObject resultaat = objs[str(top[1].toObject()["object"])];
    EXPECT_EQ(numbers(resultaat["/C"]), (std::vector<double> { 1, 0, 0 }));
    EXPECT_EQ(resultaat["/F"].toInt(), 2); // bold
    const QJsonObject web = objs[str(top[2].toObject()["object"])];
    EXPECT_EQ(str(objs[str(web["/A"])]["/URI"]), "u:http://example.org/jaar");
    const QJsonObject https = objs[str(top[3].toObject()["object"])];
    EXPECT_FALSE(https.contains("/A"));
    EXPECT_FALSE(https.contains("/Dest"));
    const QJsonObject activa = objs[str(top[0].toObject()["kids"].toArray()[0].toObject()["object"])];
    EXPECT_EQ(activa["/Dest"].toArray()[1], "/XYZ");
    // An /XYZ destination is page, /XYZ, left, top, zoom, so index 4 is the zoom: 150 / 100 = 1.5.
    EXPECT_EQ(activa["/Dest"].toArray()[4].toDouble(), 1.5);

    // The named destinations and the page of each.
    const QJsonArray pages = json["pages"].toArray();
    // Turns the page reference at the front of a destination into a page number counted from 1. An
    // empty destination or an unknown page gives 0, which matches none of the expected pages.
    auto pageOf = [&](const QJsonArray& dest) {
        for (int i = 0; i < pages.size() && !dest.isEmpty(); ++i) {
            if (pages[i].toObject()["object"] == dest[0])
                return i + 1;
        }
        return 0;
    };
    const QJsonObject catalog = catalogOf(json, objs);
    const QJsonObject dests = objs[str(catalog["/Dests"])];
    // The writer puts this tag before its destination names, so the expected names are built from
    // it and not written out.
    const std::string tag = probe.tag();
    std::map<std::string, QJsonArray> byName;
    for (auto it = dests.begin(); it != dests.end(); ++it)
        byName[it.key().toStdString()] = it.value().toArray();
    // One defined reference and four links with a number. The numbers start at LINK_2 because the
    // first link points at REF_Toelichting and needs no destination of its own.
    ASSERT_EQ(byName.size(), 5u);
    EXPECT_EQ(pageOf(byName["/" + tag + "REF_Toelichting"]), 2);
    EXPECT_EQ(byName["/" + tag + "REF_Toelichting"][1], "/FitH");
    // Heights are given from the top of the page but stored from the bottom: 842 - 100 = 742.
    EXPECT_EQ(byName["/" + tag + "REF_Toelichting"][2].toDouble(), 742);
    EXPECT_EQ(pageOf(byName["/" + tag + "LINK_2"]), 1); // the outline entry Activa
    EXPECT_EQ(byName["/" + tag + "LINK_2"][1], "/XYZ");
    EXPECT_EQ(pageOf(byName["/" + tag + "LINK_3"]), 1);
    EXPECT_EQ(pageOf(byName["/" + tag + "LINK_4"]), 2); // previous of page 3
    // "page:+5" from page 3 would be page 8, which is held to the last page, 3.
    EXPECT_EQ(pageOf(byName["/" + tag + "LINK_5"]), 3);

    // The link annotations: their rectangle is the rectangle drawn last.
    const QJsonArray annots = objs[str(pages[1].toObject()["object"])]["/Annots"].toArray();
    ASSERT_EQ(annots.size(), 3);
    const QJsonObject first = objs[str(annots[0])];
    // From DrawRect(10, 10, 50, 20): left 10, top 842 - 10 = 832, right 10 + 50 = 60, bottom 832 -
    // 20 = 812. The top is written before the bottom.
    EXPECT_EQ(numbers(first["/Rect"]), (std::vector<double> { 10, 832, 60, 812 }));
    EXPECT_EQ(str(first["/Dest"]), "/" + tag + "REF_Toelichting");
    EXPECT_EQ(first["/H"], "/N");
    const QJsonObject second = objs[str(annots[1])];
    EXPECT_EQ(numbers(second["/Border"]), (std::vector<double> { 0, 0, 2 }));
    EXPECT_FALSE(second.contains("/H"));
}

// Writes one link per kind of target and compares the action each one gets. The targets with an
// empty action must leave no annotation at all.
TEST_F(Interactive, LinkTargetsWrittenAsTheirActions)
{
    w.BeginPage();
    w.DrawRect(10, 10, 20, 20);
    struct Case {
        const char* target;
        const char* action; // "" for none
    };
    // The five targets that give an annotation must stay in front: the check below pairs
    // annotation i with case i. The prefix is matched with its case, so "HTTP:" is not taken for
    // "http:".
    const Case cases[] = {
        { "http://example.org/p?a=(1)", "/URI" },
        { "mailto:boekhouding@example.org", "/URI" },
        { "file:andere.pdf", "/GoToR" },
        { "script:app.alert('x');", "/JavaScript" },
        { "layer:ON(a, b) OFF(c) toggle(d)", "/JavaScript" },
        { "HTTP://example.org", "" },
        { "https://example.org", "" },
        { "bookmark:2", "" },
    };
    for (const auto& c : cases)
        w.LinkTo(c.target);
    // A page that is neither a number nor a known word and a layer list without its closing
    // bracket are refused with an exception. They add nothing to the page, as the count of five
    // annotations shows.
    EXPECT_THROW(w.LinkTo("page:drie"), tkr::PdfError);
    EXPECT_THROW(w.LinkTo("layer:ON(a"), tkr::PdfError);
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(path(), {}, false), "");
    const QJsonObject json = qpdfJson(path());
    auto objs = objects(json);
    const QJsonArray annots = objs[str(json["pages"].toArray()[0].toObject()["object"])]["/Annots"].toArray();
    ASSERT_EQ(annots.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // The action stands inside the annotation itself, unlike that of an outline entry, which
        // is reached through a reference.
        const QJsonObject a = objs[str(annots[i])]["/A"].toObject();
        EXPECT_EQ(str(a["/S"]), cases[i].action) << cases[i].target;
    }
    EXPECT_EQ(str(objs[str(annots[0])]["/A"].toObject()["/URI"]), "u:http://example.org/p?a=(1)");
    EXPECT_EQ(str(objs[str(annots[2])]["/A"].toObject()["/F"]), "u:andere.pdf");
    // The layer script: names in capitals, switched on and off; the command
    // in small letters is not seen.
    const int script = std::stoi(str(objs[str(annots[4])]["/A"].toObject()["/JS"]));
    // /JS refers to a stream. From a reference such as "12 0 R" std::stoi reads up to the blank
    // and gives 12, the object number that decodedStream wants.
    const std::string js = pdftest::decodedStream(path(), script);
    EXPECT_EQ(js,
        "var ocgArray = this.getOCGs();for (var i=0; i < ocgArray.length; i++) {\r"
        "if (ocgArray[i].name == 'A') { ocgArray[i].state = true; };\r"
        "if (ocgArray[i].name == 'B') { ocgArray[i].state = true; };\r"
        "if (ocgArray[i].name == 'C') { ocgArray[i].state = false; };\r}");
}

// Draws one field of each kind from 0 to 5, attaches scripts to them, and checks them first
// through qpdf's form summary and then in the field dictionaries.
TEST_F(Interactive, FormFieldsWithTheirScripts)
{
    w.SetFont("Arial", 10);
    w.BeginPage();
    // The argument after the value depends on the kind of field. Here "20" is the maximum length;
    // for "land" the "2" picks the second choice, BE, counted from 1; for the button it is the
    // script to run.
    w.DrawField("klant.naam", 0, 10, 10, 100, 12, "Jansen", "20", "Naam van de klant", 16);
    w.DrawField("klant.akkoord", 1, 10, 30, 12, 12, "True");
    w.DrawField("land", 3, 10, 50, 60, 12, "NL|BE|DE", "2");
    w.DrawField("soort", 2, 10, 70, 60, 40, "A|B");
    w.DrawField("betaling", 4, 10, 120, 12, 12, "false");
    w.DrawField("verstuur", 5, 10, 140, 60, 14, "Verstuur", "this.submitForm();", "", 1);
    // The maximum length of a text field must be a number. The refused field is not added, so six
    // fields remain.
    EXPECT_THROW(w.DrawField("fout", 0, 10, 160, 60, 12, "", "twintig"), tkr::PdfError);
    // "klant" is the common first part of two field names, so event 8 reaches both klant.naam and
    // klant.akkoord. The second call adds a script to the first and does not replace it.
    w.OnFieldEvent(8, "klant", "event.value = 1;");
    w.OnFieldEvent(8, "klant", "event.value = 2;");
    w.OnFieldEvent(6, "klant.naam", "AFNumber_Keystroke();");
    w.OnFieldEvent(0, "land", "app.alert('land');");
    w.OnFieldEvent(6, "klan", "never();"); // no field of that name
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(path(), {}, false), "");

    const QJsonObject json = qpdfJson(path());
    const QJsonArray fields = json["acroform"].toObject()["fields"].toArray();
    ASSERT_EQ(fields.size(), 6);
    std::map<std::string, QJsonObject> byName;
    for (const auto& f : fields)
        byName[str(f.toObject()["fullname"])] = f.toObject();
    EXPECT_TRUE(byName["klant.naam"]["istext"].toBool());
    EXPECT_EQ(str(byName["klant.naam"]["value"]), "u:Jansen");
    // 4096 is bit 13 of the field flags, set through the 16 passed to DrawField.
    EXPECT_EQ(byName["klant.naam"]["fieldflags"].toInt(), 4096); // multi-line
    EXPECT_EQ(str(byName["klant.naam"]["alternativename"]), "Naam van de klant");
    EXPECT_TRUE(byName["klant.akkoord"]["ischeckbox"].toBool());
    EXPECT_TRUE(byName["land"]["ischoice"].toBool());
    EXPECT_EQ(byName["land"]["choices"].toArray(), QJsonArray({ "NL", "BE", "DE" }));
    EXPECT_EQ(str(byName["land"]["value"]), "u:BE");
    // 131072 is bit 18, which makes the choice field a combo box.
    EXPECT_EQ(byName["land"]["fieldflags"].toInt(), 131072);
    EXPECT_TRUE(byName["soort"]["value"].isNull());
    EXPECT_TRUE(byName["betaling"]["isradiobutton"].toBool());
    // 65536 is bit 17, the push button.
    EXPECT_EQ(byName["verstuur"]["fieldflags"].toInt(), 65536);
    // 6 is 2 (hidden) + 4 (print), from the 1 passed as the last argument.
    EXPECT_EQ(byName["verstuur"]["annotation"].toObject()["annotationflags"].toInt(), 6); // hidden, printed

    auto objs = objects(json);
    const QJsonObject naam = objs[str(byName["klant.naam"]["object"])];
    EXPECT_EQ(naam["/MaxLen"].toInt(), 20);
    // Two calculate scripts on one field: one /C entry running both; the
    // calculation order lists the field once.
    const QJsonObject calculate = naam["/AA"].toObject()["/C"].toObject();
    // The scripts run in the order they were given: the first in /JS, the second in the action
    // under /Next.
    EXPECT_EQ(pdftest::decodedStream(path(), std::stoi(str(calculate["/JS"]))), "event.value = 1;");
    EXPECT_EQ(pdftest::decodedStream(path(), std::stoi(str(calculate["/Next"].toObject()["/JS"]))),
        "event.value = 2;");
    EXPECT_TRUE(naam["/AA"].toObject().contains("/K"));
    EXPECT_TRUE(objs[str(byName["klant.akkoord"]["object"])]["/AA"].toObject().contains("/C"));
    const QJsonObject catalog = catalogOf(json, objs);
    const QJsonObject form = catalog["/AcroForm"].toObject();
    // The two are klant.naam and klant.akkoord, the fields that "klant" stands for.
    EXPECT_EQ(form["/CO"].toArray().size(), 2);
    EXPECT_TRUE(form["/NeedAppearances"].toBool());
    EXPECT_EQ(str(objs[str(byName["land"]["object"])]["/A"].toObject()["/S"]), "/JavaScript");
    const QJsonObject button = objs[str(byName["verstuur"]["object"])];
    EXPECT_EQ(
        pdftest::decodedStream(path(), std::stoi(str(button["/A"].toObject()["/JS"]))), "this.submitForm();");
    EXPECT_EQ(str(button["/MK"].toObject()["/CA"]), "u:Verstuur");
    // The default appearance carries the tagged font name, the size 10 from SetFont and black as
    // the text colour.
    EXPECT_EQ(str(naam["/DA"]), "u:/" + probe.tag() + "Arial 10 Tf 0 0 0 rg ");
}

// Covers files attached to the document as a whole and annotations on a page, among them one that
// carries a file itself.
TEST_F(Interactive, NotesStampsAndAttachedFiles)
{
    tkrtest::writeFile(dir / "bijlage.csv", "rekening;bedrag\n8000;12,50\n");
    tkrtest::writeFile(dir / "leeg.txt", "");
    w.SetDocProperty("", "", "Boekhouder");
    w.SetFontSize(10);
    EXPECT_TRUE(w.AddAttach((dir / "bijlage.csv").string()));
    EXPECT_TRUE(w.AddAttach((dir / "leeg.txt").string(), "Leeg bestand.txt", "Niets"));
    // A missing file is reported by the return value and the error number, not by an exception,
    // and the document can still be completed.
    EXPECT_FALSE(w.AddAttach((dir / "ontbreekt.csv").string()));
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "Folvane.AddAttach");
    w.BeginPage();
    // The fill colour in force becomes the note's /C: yellow is 1 1 0.
    w.SetColorFill("Yellow");
    w.DrawNote("Controleren", 10, 10, 100, 30, 4, 1, 3, 2);
    w.DrawPlaceHolder("Goedgekeurd", 256, 10, 50, 80, 20);
    w.DrawPlaceHolder("Vraag", 2, 10, 80);
    w.DrawPlaceHolder("Zonder naam", 300, 10, 90);
    // The text before the bar is the file's path and the text after it becomes /Contents.
    w.DrawPlaceHolder((dir / "bijlage.csv").string() + "|De cijfers", 514, 10, 100);
    w.DrawPlaceHolder((dir / "weg.csv").string() + "|Ontbreekt", 512, 10, 110);
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(path(), {}, false), "");

    const QJsonObject json = qpdfJson(path());
    const QJsonObject attachments = json["attachments"].toObject();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_TRUE(attachments.contains("bijlage.csv"));
    EXPECT_EQ(str(attachments["Leeg bestand.txt"].toObject()["description"]), "Niets");
    std::string out;
    ASSERT_EQ(tkrtest::runProgram({ "qpdf", path().string(), "--show-attachment=bijlage.csv" }, &out), 0);
    EXPECT_EQ(out, "rekening;bedrag\n8000;12,50\n");

    auto objs = objects(json);
    const QJsonArray annots = objs[str(json["pages"].toArray()[0].toObject()["object"])]["/Annots"].toArray();
    // Six calls but five annotations: the placeholder for weg.csv, which does not exist, writes
    // none.
    ASSERT_EQ(annots.size(), 5);
    const QJsonObject note = objs[str(annots[0])];
    EXPECT_EQ(note["/Subtype"], "/FreeText");
    EXPECT_EQ(note["/Q"].toInt(), 1);
    EXPECT_EQ(numbers(note["/C"]), (std::vector<double> { 1, 1, 0 }));
    EXPECT_EQ(numbers(note["/BS"].toObject()["/D"]), (std::vector<double> { 3, 2 }));
    EXPECT_EQ(str(note["/T"]), "u:Boekhouder");
    EXPECT_EQ(str(note["/DA"]), "u:10 Tf 0 0 0 rg ");
    EXPECT_EQ(objs[str(annots[1])]["/Name"], "/Approved");
    EXPECT_EQ(objs[str(annots[2])]["/Name"], "/Help");
    // 300 stands for no known stamp, so the annotation is written without a /Name.
    EXPECT_FALSE(objs[str(annots[3])].contains("/Name"));
    const QJsonObject clip = objs[str(annots[4])];
    EXPECT_EQ(clip["/Subtype"], "/FileAttachment");
    EXPECT_EQ(str(clip["/Contents"]), "u:De cijfers");
    EXPECT_EQ(str(clip["/FS"].toObject()["/F"]), "u:bijlage.csv");
    EXPECT_EQ(tkrtest::readFile(path()).substr(0, 8), "%PDF-1.4");
}

TEST_F(Interactive, PageLabelsTransitionsAndDocumentScripts)
{
    // Called before the first page, a transition holds for the pages to come; called while a page
    // is open, it changes that page alone.
    w.SetPageTransition(13);
    w.SetLabel(2);
    w.SetLabel(0, "niets");
    w.BeginPage();
    w.BeginPage();
    w.SetPageTransition(0); // this page only
    w.BeginPage();
    w.SetLabel(1, "A-", 1);
    w.BeginPage();
    w.SetPageTransition(99); // no transition for a value outside the table
    w.OnDocEvent(8, "function hulp() {}");
    // Scripts for the same document event are joined as they stand, so two halves of a statement
    // make one script in /OpenAction.
    w.OnDocEvent(2, "this.zoom = ");
    w.OnDocEvent(2, "100;");
    tkrtest::writeFile(dir / "grootboek.txt", "8000 Omzet");
    EXPECT_TRUE(w.AddAttach((dir / "grootboek.txt").string()));
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(path(), {}, false), "");
    const QJsonObject json = qpdfJson(path());
    const QJsonArray labels = json["pagelabels"].toArray();
    // The label set before the first page has index 0 and the one set on the third page has index
    // 2, as indexes count from 0. SetLabel(0, "niets") gives no entry of its own.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].toObject()["index"].toInt(), 0);
    EXPECT_EQ(labels[0].toObject()["label"].toObject()["/S"], "/R");
    EXPECT_EQ(labels[1].toObject()["index"].toInt(), 2);
    EXPECT_EQ(str(labels[1].toObject()["label"].toObject()["/P"]), "u:A-");
    EXPECT_EQ(labels[1].toObject()["label"].toObject()["/St"].toInt(), 1);

    auto objs = objects(json);
    const QJsonArray pages = json["pages"].toArray();
    std::vector<bool> dissolve;
    for (const auto& p : pages)
        dissolve.push_back(objs[str(p.toObject()["object"])]["/Trans"].toObject()["/S"] == "/Dissolve");
    // Page 2 switched its transition off, page 3 is back to the one set at the start, and page 4
    // has none because of the 99.
    EXPECT_EQ(dissolve, (std::vector<bool> { true, false, true, false }));

    const QJsonObject catalog = catalogOf(json, objs);
    const QJsonObject names = objs[str(catalog["/Names"])];
    EXPECT_TRUE(names.contains("/JavaScript"));
    EXPECT_TRUE(names.contains("/EmbeddedFiles"));
    EXPECT_EQ(json["attachments"].toObject().size(), 1);
    EXPECT_EQ(pdftest::decodedStream(path(), std::stoi(str(catalog["/OpenAction"].toObject()["/JS"]))),
        "this.zoom = 100;");
}

} // namespace
