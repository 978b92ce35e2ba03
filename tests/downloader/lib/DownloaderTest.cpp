/*
 * Drives a component library through its exported C functions, its interfaces and calls by member
 * name. The fixture points the component registry and the temporary folder at directories of its
 * own, loads the library and registers it, after which the tests create objects by class id or
 * program name. Objects come back as raw interface pointers, which a small owner releases at the
 * end of its scope; the count of live objects is shared by the whole process, so a reference left
 * behind shows up in later checks. Calls that open a modal message box need the watcher to exist
 * beforehand, since it answers the box from inside the blocked call.
 */
#include "downloader/lib/Downloader.h"
#include "downloader/lib/ComponentRegistry.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <functional>

using namespace tkr::downloader;
namespace fs = std::filesystem;

namespace {

// The library's four exports, reached as a client reaches them.
struct Exports {
    HRESULT (*canUnloadNow)() = nullptr;
    HRESULT (*getClassObject)(const GUID*, const GUID*, void**) = nullptr;
    HRESULT (*registerServer)() = nullptr;
    HRESULT (*unregisterServer)() = nullptr;
};

// Loading the same library again in one process yields the copy already loaded, so its object and
// lock counts carry over from test to test. The handle is not closed, which keeps the returned
// function pointers valid.
Exports libraryExports()
{
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so its functions have to be
    // fetched through the handle.
    void* handle = ::dlopen(DOWNLOADER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << ::dlerror();
    Exports e;
    // With no handle all four pointers stay null, and the assertion on registerServer in SetUp
    // stops the test before anything is called.
    if (!handle)
        return e;
    // dlsym returns an untyped address; the cast must repeat the signature of the field exactly,
    // as the compiler cannot check it against the library.
    e.canUnloadNow = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllCanUnloadNow"));
    e.getClassObject = reinterpret_cast<HRESULT (*)(const GUID*, const GUID*, void**)>(
        ::dlsym(handle, "DllGetClassObject"));
    e.registerServer = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllRegisterServer"));
    e.unregisterServer = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllUnregisterServer"));
    return e;
}

// Answers the next message box and keeps its caption and text.
struct MessageBoxWatcher {
    QString caption, text;
    QStringList knoppen;
    bool seen = false;
    QTimer timer;
    // A modal box runs its own event loop inside the call that opened it. The timer fires in that
    // loop, so the box can be answered while the test itself is blocked. Start the watcher before
    // the call, or the call never returns.
    MessageBoxWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // The cast gives null both when no modal window is open and when it is another kind of
            // window; the tick then does nothing and the next one looks again.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                // The ampersand that marks a shortcut letter is dropped, so "&OK" is kept as "OK".
                // The list is appended to, so a second box would add its buttons behind those of
                // the first.
                for (QAbstractButton* knop : box->buttons())
                    knoppen << knop->text().remove('&');
                seen = true;
                // Accepting ends the box's event loop and lets the blocked call go on, so
                // everything the test wants to know is read before this.
                box->accept();
            }
        });
        timer.start(5);
    }
};

// Owns one reference to an interface and gives it back at the end of the scope. Do not copy it:
// both copies would release the same reference.
template <typename T> struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
    // Gives the address in the untyped form that QueryInterface and CreateObject fill in. A
    // pointer already held would be overwritten without being released, so pass it while p is
    // still null.
    void** out() { return reinterpret_cast<void**>(&p); }
};

class DownloaderTest : public ::testing::Test {
protected:
    // The variables are set before registerServer runs, because registration writes to the
    // registry file they name. Registering here is what lets the tests create objects by name.
    void SetUp() override
    {
        ::setenv("TKR_COMPONENT_REGISTRY", (dir / "components.ini").c_str(), 1);
        ::setenv("TMPDIR", temp.path().c_str(), 1);
        lib = libraryExports();
        ASSERT_NE(lib.registerServer, nullptr);
        ASSERT_EQ(lib.registerServer(), S_OK);
    }
    // Environment variables belong to the process, so without this a later test would inherit the
    // paths of this one.
    void TearDown() override
    {
        ::unsetenv("TKR_COMPONENT_REGISTRY");
        ::unsetenv("TMPDIR");
    }
    // Lists the folder itself without descending, in no particular order; callers therefore look
    // at the number of files, or at the single one left.
    std::vector<fs::path> tempFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(temp.path()))
            files.push_back(e.path());
        return files;
    }
    // Two folders: this one takes the registry and the files a test names itself, the other is the
    // temporary folder, so whatever tempFiles finds there was left by a call under test.
    tkrtest::TempDir dir;
    tkrtest::TempDir temp;
    Exports lib;
};

// The slot of a virtual member: its place in the interface's table.
template <typename M> ptrdiff_t slotOf(M member)
{
    // In the Itanium C++ ABI as used on x86-64, the first word of a pointer to a virtual member is
    // 1 plus the byte offset in the table. Slot 7 is stored as 57, and (57 - 1) / 8 gives 7 again.
    // ABIs that keep the virtual mark elsewhere need another formula.
    ptrdiff_t raw = 0;
    std::memcpy(&raw, &member, sizeof raw);
    return (raw - 1) / static_cast<ptrdiff_t>(sizeof(void*));
}

} // namespace

// Clients call by table position, so inserting or reordering virtual members breaks them even when
// the code still compiles. IUnknown takes slots 0 to 2 and IDispatch 3 to 6, which makes 7 the
// first place for a member of the interface itself.
TEST_F(DownloaderTest, MembersSitInTheirSlots)
{
    const std::pair<ptrdiff_t, ptrdiff_t> places[] = {
        { slotOf(&_Class1::LoadPictureResource), 7 },
        { slotOf(&_Class1::SaveResItemToDisk), 8 },
        { slotOf(&_Class1::GetTempFile), 9 },
        { slotOf(&_Class1::StripTerminator), 10 },
        { slotOf(&_Class1::ErrHandler), 11 },
        { slotOf(&_clsGradient::Draw), 7 },
        { slotOf(&_clsGradient::BlendColors), 8 },
        { slotOf(&_clsGradient::put_Color1), 9 },
        { slotOf(&_clsGradient::get_Angle), 14 },
        { slotOf(&_cInifile::get_LastReturnCode), 7 },
        { slotOf(&_cInifile::put_Section), 15 },
        { slotOf(&_cInifile::get_Value), 17 },
        { slotOf(&_cInifile::put_Value), 18 },
        { slotOf(&_cInifile::get_Sections), 23 },
        { slotOf(&_cInifile::CLngDefault), 28 },
    };
    for (size_t i = 0; i < std::size(places); ++i)
        EXPECT_EQ(places[i].first, places[i].second) << "entry " << i;
}

TEST_F(DownloaderTest, RegistrationMakesTheClassesCreatable)
{
    // Overwrites what SetUp registered with the section of a foreign component, so the next
    // registration has to add its entries to an existing file.
    tkrtest::writeFile(
        dir / "components.ini", "[CLSID {00000000-0000-0000-0000-000000000001}]\nName=Other\n\n");
    ASSERT_EQ(lib.registerServer(), S_OK);
    const std::string registry = tkrtest::readFile(dir / "components.ini");
    // The library's path is registered in resolved form, so the expected path is resolved in the
    // same way before comparing.
    EXPECT_NE(registry.find("InprocServer=" + fs::weakly_canonical(DOWNLOADER_LIBRARY).string()),
        std::string::npos);
    EXPECT_NE(registry.find("[TypeLib {3C29FF6E-12CE-4ACA-9FD8-35015C8BAE39}]"), std::string::npos);

    struct Case {
        const char* progId;
        GUID clsid, iid;
    } cases[] = {
        { "Downloader.clsGradient", CLSID_clsGradient, IID__clsGradient },
        { "Downloader.cInifile", CLSID_cInifile, IID__cInifile },
        { "Downloader.Class1", CLSID_Class1, IID__Class1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        // Both the class id text and the program name must lead to the class.
        for (const std::string& name : { GuidText(c.clsid), std::string(c.progId) }) {
            Released<IUnknown> object;
            ASSERT_EQ(tkr::components::CreateObject(name, c.iid, object.out()), S_OK);
            EXPECT_NE(object.p, nullptr);
        }
        // The factory is also asked for directly, without going through the registry file.
        void* factory = nullptr;
        EXPECT_EQ(lib.getClassObject(&c.clsid, &IID_IClassFactory, &factory), S_OK);
        if (factory)
            static_cast<IClassFactory*>(factory)->Release();
    }
    void* none = nullptr;
    const GUID unknownClass { 1, 2, 3, { 4 } };
    EXPECT_EQ(lib.getClassObject(&unknownClass, &IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    Released<IUnknown> wrong;
    // The class is found here but does not offer the interface asked for, which must be told apart
    // from an unknown class.
    EXPECT_EQ(
        tkr::components::CreateObject("Downloader.Class1", IID__clsGradient, wrong.out()), E_NOINTERFACE);

    // Unregistering has to remove both ways of finding a class: the class id and the program name.
    ASSERT_EQ(lib.unregisterServer(), S_OK);
    for (const Case& c : cases) {
        Released<IUnknown> object;
        EXPECT_EQ(tkr::components::CreateObject(GuidText(c.clsid), c.iid, object.out()), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(tkr::components::CreateObject(c.progId, c.iid, object.out()), REGDB_E_CLASSNOTREG);
    }
    // Other components' entries stay.
    EXPECT_NE(tkrtest::readFile(dir / "components.ini").find("Name=Other"), std::string::npos);
}

// DllCanUnloadNow answers S_OK when nothing holds the library and S_FALSE while an object or a
// lock does. The inner scope matters: its end releases both the object and its IDispatch reference
// before the next check.
TEST_F(DownloaderTest, LibraryKnowsWhenItIsInUse)
{
    {
        Released<_Class1> object;
        ASSERT_EQ(tkr::components::CreateObject("Downloader.Class1", IID__Class1, object.out()), S_OK);
        EXPECT_EQ(lib.canUnloadNow(), S_FALSE);
        Released<IDispatch> dispatch;
        ASSERT_EQ(object->QueryInterface(IID_IDispatch, dispatch.out()), S_OK);
        // Written in lower case on purpose: names are looked up without regard to case.
        const char* names[] = { "errhandler" };
        int32_t id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_IUnknown, names, 1, 0, &id), S_OK);
        EXPECT_EQ(id, 0x60030005);
        const char* unknown[] = { "Nothing" };
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_IUnknown, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    }
    EXPECT_EQ(lib.canUnloadNow(), S_OK);
    void* factory = nullptr;
    ASSERT_EQ(lib.getClassObject(&CLSID_Class1, &IID_IClassFactory, &factory), S_OK);
    auto* f = static_cast<IClassFactory*>(factory);
    // The lock has to outlive the factory that set it, so the factory is released before the
    // library is asked again.
    f->LockServer(1);
    f->Release();
    EXPECT_EQ(lib.canUnloadNow(), S_FALSE);
    ASSERT_EQ(lib.getClassObject(&CLSID_Class1, &IID_IClassFactory, &factory), S_OK);
    // A second factory takes the lock off, which shows that the lock is counted for the library
    // and not for one factory object.
    static_cast<IClassFactory*>(factory)->LockServer(0);
    static_cast<IClassFactory*>(factory)->Release();
    EXPECT_EQ(lib.canUnloadNow(), S_OK);
}

TEST_F(DownloaderTest, GradientCorners)
{
    Released<_clsGradient> g;
    ASSERT_EQ(tkr::components::CreateObject(GuidText(CLSID_clsGradient), IID__clsGradient, g.out()), S_OK);
    const QColor start(208, 255, 255), end(0, 0, 64);
    // Allows 24 per channel, as a corner need not hit the end colour exactly. Start and end differ
    // by 208, 255 and 191, so the two cannot be confused.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24
            && std::abs(a.blue() - b.blue()) <= 24;
    };
    // Which corners show the start colour: top-left, top-right, bottom-left, bottom-right.
    struct Case {
        float angle;
        bool startAt[4];
    } cases[] = {
        { 272, { true, true, false, false } }, // the default: top to bottom
        { 0, { true, false, true, false } },
        { 90, { false, false, true, true } },
        { 180, { false, true, false, true } },
        { 270, { true, true, false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // The first case leaves the angle untouched and so tests the value a new object starts
        // with. It must stay first, because the later cases change the same object.
        if (c.angle != 272) {
            ASSERT_EQ(g->put_Angle(c.angle), S_OK);
        }
        QImage image(120, 80, QImage::Format_RGB32);
        // Magenta marks what was not painted: its red is 255, while the red of the gradient runs
        // from 208 down to 0, so no blended colour equals it.
        image.fill(Qt::magenta);
        QPaintDevice* device = &image;
        VARIANT_BOOL drawn = VARIANT_FALSE;
        ASSERT_EQ(g->Draw(&device, &drawn), S_OK);
        EXPECT_EQ(drawn, VARIANT_TRUE);
        const QPoint corners[4] = { { 0, 0 }, { 119, 0 }, { 0, 79 }, { 119, 79 } };
        for (int k = 0; k < 4; ++k) {
            const QColor got = image.pixelColor(corners[k]);
            EXPECT_TRUE(near(got, c.startAt[k] ? start : end))
                << "corner " << k << ": " << got.red() << "," << got.green() << "," << got.blue();
        }
        // Every pixel is painted.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_NE(image.pixelColor(x, y), QColor(Qt::magenta)) << x << "," << y;
    }
    // The smallest sizes: an image one pixel wide is not drawn, one of 2 by 2 is. The refusal is
    // reported through the result and the call itself still returns S_OK; drawn starts as true so
    // that the false must come from the call.
    QImage small(1, 100, QImage::Format_RGB32);
    QPaintDevice* device = &small;
    VARIANT_BOOL drawn = VARIANT_TRUE;
    EXPECT_EQ(g->Draw(&device, &drawn), S_OK);
    EXPECT_EQ(drawn, VARIANT_FALSE);
    QImage tiny(2, 2, QImage::Format_RGB32);
    device = &tiny;
    EXPECT_EQ(g->Draw(&device, &drawn), S_OK);
    EXPECT_EQ(drawn, VARIANT_TRUE);

    // No object: the error is shown and nothing is drawn.
    MessageBoxWatcher watcher;
    device = nullptr;
    EXPECT_EQ(g->Draw(&device, &drawn), S_OK);
    EXPECT_EQ(drawn, VARIANT_FALSE);
    EXPECT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.text, "Object required");
    EXPECT_EQ(watcher.knoppen, QStringList { "OK" }); // the same in Dutch
}

TEST_F(DownloaderTest, GradientValues)
{
    Released<_clsGradient> g;
    ASSERT_EQ(tkr::components::CreateObject("Downloader.clsGradient", IID__clsGradient, g.out()), S_OK);
    // The expected colours move by the range divided by steps, rounded, and the last entry is the
    // end colour itself. For 0 to 255 in 4 steps that is 0, 63.75 to 64, 127.5 to 128, and then
    // 255 instead of 191. One step still gives two colours. Channels blend separately, with red in
    // the low byte: a third of the way from 0x0000FF to 0xFF0000 is 0x5500AA.
    struct Blend {
        int32_t from, to, steps, count;
        std::vector<int32_t> colours;
    } blends[] = {
        { 0, 255, 3, 3, { 0, 85, 255 } },
        { 0, 255, 1, 2, { 0, 255 } },
        { 0, 255, 4, 4, { 0, 64, 128, 255 } },
        { 0x0000FF, 0xFF0000, 3, 3, { 0x0000FF, 0x5500AA, 0xFF0000 } },
    };
    for (const Blend& b : blends) {
        // Starts with a stray entry, because the call must replace the contents and not append to
        // them.
        std::vector<int32_t> colours { 99 };
        int32_t count = 0;
        ASSERT_EQ(g->BlendColors(b.from, b.to, b.steps, &colours, &count), S_OK);
        EXPECT_EQ(count, b.count);
        EXPECT_EQ(colours, b.colours);
    }
    // Angles are brought into the range from 0 up to but not including 360: -90 becomes 270, 450
    // becomes 90, 360 becomes 0. Fractions are kept.
    const std::pair<float, float> angles[]
        = { { -90, 270 }, { 720, 0 }, { 450, 90 }, { 360, 0 }, { 45.5f, 45.5f } };
    for (const auto& [set, stored] : angles) {
        float got = -1;
        g->put_Angle(set);
        g->get_Angle(&got);
        EXPECT_FLOAT_EQ(got, stored) << set;
    }
    // The defaults are the colours GradientCorners expects, with red in the low byte: 16777168 is
    // 0xFFFFD0, or 208, 255, 255, and 4194304 is 0x400000, or 0, 0, 64.
    int32_t colour = 0;
    g->get_Color1(&colour);
    EXPECT_EQ(colour, 16777168);
    g->get_Color2(&colour);
    EXPECT_EQ(colour, 4194304);
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The two colours treat a system colour differently: Color1 reads back as the actual button
    // colour of the palette, Color2 as the system value that was put in.
    g->put_Color1(static_cast<int32_t>(0x8000000F));
    g->get_Color1(&colour);
    EXPECT_EQ(colour, face.red() | (face.green() << 8) | (face.blue() << 16));
    g->put_Color2(static_cast<int32_t>(0x80000019));
    g->get_Color2(&colour);
    EXPECT_EQ(colour, static_cast<int32_t>(0x80000019));
}

TEST_F(DownloaderTest, PictureResource)
{
    Released<_Class1> c;
    ASSERT_EQ(tkr::components::CreateObject(GuidText(CLSID_Class1), IID__Class1, c.out()), S_OK);
    {
        Released<IPicture> picture;
        ASSERT_EQ(c->LoadPictureResource(101, "Custom", nullptr, reinterpret_cast<IPicture**>(picture.out())),
            S_OK);
        ASSERT_NE(picture.p, nullptr);
        int32_t w = 0, h = 0;
        picture->get_Width(&w);
        picture->get_Height(&h);
        EXPECT_EQ(w, 360);
        EXPECT_EQ(h, 96);
        // Loading without a path leaves nothing behind in the temporary folder.
        EXPECT_TRUE(tempFiles().empty());
    }
    {
        const std::string own = (dir / "own.jpg").string();
        Released<IPicture> picture;
        ASSERT_EQ(
            c->LoadPictureResource(101, "CUSTOM", &own, reinterpret_cast<IPicture**>(picture.out())), S_OK);
        EXPECT_NE(picture.p, nullptr);
        // With a path of the caller's own, no file remains there after loading either.
        EXPECT_FALSE(fs::exists(own));
    }
    {
        Released<IPicture> picture;
        // A number without a resource is no failed call: it returns S_OK with a null picture, and
        // an empty temporary file stays behind.
        ASSERT_EQ(
            c->LoadPictureResource(55, "Custom", nullptr, reinterpret_cast<IPicture**>(picture.out())), S_OK);
        EXPECT_EQ(picture.p, nullptr);
        const auto left = tempFiles();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].filename().string().rfind("~rs", 0), 0u);
        EXPECT_EQ(fs::file_size(left[0]), 0u);
    }
    IPicture* none = nullptr;
    // 40000 does not fit a signed 16-bit number, which ends at 32767, and gives error 6 instead of
    // a null picture.
    EXPECT_EQ(c->LoadPictureResource(40000, "Custom", nullptr, &none), ErrorResult(6));
}

TEST_F(DownloaderTest, ResourceWrittenToDiskAndReadBack)
{
    Released<_Class1> c;
    ASSERT_EQ(tkr::components::CreateObject("Downloader.Class1", IID__Class1, c.out()), S_OK);
    const fs::path file = dir / "banner.jpg";
    // A longer file in the way is replaced as a whole.
    tkrtest::writeFile(file, std::string(100000, 'x'));
    // Starts at -1 so that the 0 for success must have been written by the call.
    int32_t result = -1;
    ASSERT_EQ(c->SaveResItemToDisk(101, "custom", file.string(), &result), S_OK);
    EXPECT_EQ(result, 0);
    const std::string bytes = tkrtest::readFile(file);
    ASSERT_GT(bytes.size(), 4u);
    // A JPEG begins with FF D8 and ends with FF D9. Finding the end mark in the last two bytes
    // proves that nothing of the longer old file is left after it.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(file.string())));
    EXPECT_EQ(image.size(), QSize(360, 96));
    // The top-left corner is light, the bottom-right dark.
    EXPECT_GT(image.pixelColor(0, 0).green(), 200);
    EXPECT_LT(image.pixelColor(359, 95).green(), 60);

    ASSERT_EQ(c->SaveResItemToDisk(1, "_IID_CLASS1", (dir / "iid.bin").string(), &result), S_OK);
    EXPECT_EQ(result, 0);
    const std::string iid = tkrtest::readFile(dir / "iid.bin");
    ASSERT_EQ(iid.size(), 20u);
    // The length is given because the expected bytes contain zeros, at which a plain literal would
    // be cut off.
    EXPECT_EQ(iid.substr(0, 8), std::string("\x10\0\0\0\x09\x7B\xC4\x30", 8));

    // Three refusals: an unknown number, a type that does not hold this number, and a target
    // folder that does not exist. The call returns S_OK each time, the failure shows in the
    // result, and no file may be left.
    struct Refused {
        int16_t number;
        const char* type;
        fs::path target;
    } refused[] = {
        { 102, "CUSTOM", dir / "missing.jpg" },
        { 101, "BITMAP", dir / "wrongtype.jpg" },
        { 101, "CUSTOM", dir / "no" / "folder.jpg" },
    };
    for (const Refused& r : refused) {
        result = 0;
        ASSERT_EQ(c->SaveResItemToDisk(r.number, r.type, r.target.string(), &result), S_OK);
        EXPECT_NE(result, 0) << r.target;
        EXPECT_FALSE(fs::exists(r.target));
    }
}

TEST_F(DownloaderTest, TempFilesAndTerminators)
{
    Released<_Class1> c;
    ASSERT_EQ(tkr::components::CreateObject("Downloader.Class1", IID__Class1, c.out()), S_OK);
    std::string name;
    VARIANT_BOOL made = VARIANT_FALSE;
    // An empty folder means the temporary folder, the prefix is cut to three characters ("~rsx"
    // becomes "~rs"), and the number 0 asks for a new file that is really created.
    ASSERT_EQ(c->GetTempFile("", "~rsx", 0, &name, &made), S_OK);
    EXPECT_EQ(made, VARIANT_TRUE);
    const fs::path made1 = name;
    EXPECT_EQ(made1.parent_path(), temp.path());
    EXPECT_EQ(made1.filename().string().substr(0, 3), "~rs");
    EXPECT_EQ(made1.extension(), ".TMP");
    EXPECT_TRUE(fs::exists(made1));
    EXPECT_EQ(fs::file_size(made1), 0u);
    std::string second;
    ASSERT_EQ(c->GetTempFile("", "~rs", 0, &second, &made), S_OK);
    EXPECT_NE(second, name);

    ASSERT_EQ(c->GetTempFile(dir.path().string(), "abc", 0x1A2B, &name, &made), S_OK);
    // The caller's number appears in the name in hexadecimal, so 0x1A2B gives abc1A2B.TMP.
    EXPECT_EQ(name, (dir / "abc1A2B.TMP").string());
    EXPECT_FALSE(fs::exists(name)); // a number of the caller's own only forms the name

    // The lengths are passed so that the zero inside the text survives. The text is cut at the
    // first zero, and a zero in front leaves an empty string.
    const std::pair<std::string, std::string> strips[] = {
        { std::string("abc\0def", 7), "abc" },
        { "abc", "abc" },
        { std::string("\0abc", 4), "" },
    };
    for (const auto& [in, out] : strips) {
        std::string got;
        ASSERT_EQ(c->StripTerminator(in, &got), S_OK);
        EXPECT_EQ(got, out);
    }
    std::string got;
    // Here the terminator stands behind 40000 characters, past what a signed 16-bit position can
    // hold, hence error 6.
    EXPECT_EQ(c->StripTerminator(std::string(40000, 'a') + '\0', &got), ErrorResult(6));
}

TEST_F(DownloaderTest, ErrorBox)
{
    Released<_Class1> c;
    ASSERT_EQ(tkr::components::CreateObject("Downloader.Class1", IID__Class1, c.out()), S_OK);
    std::string loc = "Sub DownloadProgress ", num = "13", dscr = "Type mismatch";
    MessageBoxWatcher watcher;
    ASSERT_EQ(c->ErrHandler(&loc, &num, &dscr), S_OK);
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.caption, "Warning - Error");
    // The location's own trailing space is kept, which is why one stands before the line break.
    EXPECT_EQ(watcher.text.toStdString(),
        "There was an Error\r\n\r\nError Location  Sub DownloadProgress \r\nError Number    13\r\n"
        "Description     Type mismatch\r\n");
    EXPECT_EQ(loc, "Sub DownloadProgress ");
}

TEST_F(DownloaderTest, IniFileClassThroughTheFactory)
{
    Released<_cInifile> ini;
    ASSERT_EQ(tkr::components::CreateObject("Downloader.cInifile", IID__cInifile, ini.out()), S_OK);
    const IniText path = (dir / "settings.ini").string(), section = std::string("Instelling"),
                  key = std::string("FontSaldi"), value = std::string("9");
    // Path, section and key together say which entry is meant, so they are set before the value is
    // written or read.
    ini->put_Path(&path);
    ini->put_Section(&section);
    ini->put_Key(&key);
    ASSERT_EQ(ini->put_Value(&value), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ini->get_success(&ok);
    EXPECT_EQ(ok, VARIANT_TRUE);
    std::string read;
    ASSERT_EQ(ini->get_Value(&read), S_OK);
    EXPECT_EQ(read, "9");
    std::vector<std::string> sections;
    int32_t count = 0;
    ASSERT_EQ(ini->EnumerateAllSections(&sections, &count), S_OK);
    EXPECT_EQ(count, 1);
    int32_t number = 0;
    const int32_t fallback = 7;
    // "x" is not a number, so the fallback comes back.
    ASSERT_EQ(ini->CLngDefault("x", &fallback, &number), S_OK);
    EXPECT_EQ(number, 7);

    // The same value by name.
    const char* name = "Value";
    int32_t id = 0;
    ASSERT_EQ(ini->GetIDsOfNames(IID_IUnknown, &name, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 0x68030002);
    DISPPARAMS none;
    VARIANT result;
    ASSERT_EQ(ini->Invoke(id, IID_IUnknown, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    // Reading the wrong type out of the variant would throw, so this also checks that the value
    // arrives as text.
    EXPECT_EQ(std::get<std::string>(result), "9");
}

TEST_F(DownloaderTest, CallsByNameReachTheSameMembers)
{
    Released<_Class1> c;
    Released<_clsGradient> g;
    ASSERT_EQ(tkr::components::CreateObject("Downloader.Class1", IID__Class1, c.out()), S_OK);
    ASSERT_EQ(tkr::components::CreateObject("Downloader.clsGradient", IID__clsGradient, g.out()), S_OK);
    // Looks up the member's id, then invokes it, and returns the code from Invoke so that a caller
    // can expect a refusal as well as success.
    auto call = [](IDispatch* object, const char* name, uint16_t flags, std::vector<VARIANT> args,
                    VARIANT* result = nullptr) {
        int32_t id = 0;
        EXPECT_EQ(object->GetIDsOfNames(IID_IUnknown, &name, 1, 0, &id), S_OK) << name;
        // Arguments are passed in the order in which the member declares them.
        DISPPARAMS params { std::move(args) };
        return object->Invoke(id, IID_IUnknown, 0, flags, &params, result, nullptr, nullptr);
    };

    VARIANT result;
    ASSERT_EQ(call(c.p, "StripTerminator", DISPATCH_METHOD, { std::string("abc\0def", 7) }, &result), S_OK);
    EXPECT_EQ(std::get<std::string>(result), "abc");

    const fs::path byName = dir / "by-name.jpg", bySlot = dir / "by-slot.jpg";
    ASSERT_EQ(call(c.p, "SaveResItemToDisk", DISPATCH_METHOD, { 101, std::string("custom"), byName.string() },
                  &result),
        S_OK);
    EXPECT_EQ(std::get<int32_t>(result), 0);
    int32_t written = -1;
    c->SaveResItemToDisk(101, "CUSTOM", bySlot.string(), &written);
    EXPECT_EQ(tkrtest::readFile(byName), tkrtest::readFile(bySlot));

    // The path is optional by name too: two arguments are enough.
    ASSERT_EQ(
        call(c.p, "LoadPictureResource", DISPATCH_METHOD, { 101, std::string("Custom") }, &result), S_OK);
    auto* unknown = std::get<IUnknown*>(result);
    ASSERT_NE(unknown, nullptr);
    Released<IPicture> picture;
    ASSERT_EQ(unknown->QueryInterface(IID_IPicture, picture.out()), S_OK);
    // The result holds a reference of its own; once the picture interface has been obtained, that
    // reference must be given back or the object would stay alive.
    unknown->Release();
    int32_t width = 0;
    picture->get_Width(&width);
    EXPECT_EQ(width, 360);

    ASSERT_EQ(call(g.p, "Angle", DISPATCH_PROPERTYPUT, { -90.0f }), S_OK);
    float angle = 0;
    g->get_Angle(&angle);
    EXPECT_FLOAT_EQ(angle, 270);
    g->put_Color2(0x123456);
    ASSERT_EQ(call(g.p, "color2", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(std::get<int32_t>(result), 0x123456);
    std::vector<int32_t> colours;
    // The text "3" is converted to a number, and the colours are written into the caller's own
    // vector.
    ASSERT_EQ(
        call(g.p, "BlendColors", DISPATCH_METHOD, { 0, 255, std::string("3"), &colours }, &result), S_OK);
    EXPECT_EQ(std::get<int32_t>(result), 3);
    EXPECT_EQ(colours, (std::vector<int32_t> { 0, 85, 255 }));

    // Calls that do not fit the member.
    DISPPARAMS none;
    EXPECT_EQ(g->Invoke(0x12345, IID_IUnknown, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
        DISP_E_MEMBERNOTFOUND);
    // Too few arguments, an argument of the wrong kind and a number out of range each have their
    // own code. "red" cannot be converted as "3" was, so it is a type mismatch, while 70000 is a
    // number but too large for 16 bits and gives error 6.
    EXPECT_EQ(call(c.p, "StripTerminator", DISPATCH_METHOD, {}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(call(g.p, "Draw", DISPATCH_METHOD, { std::string("no window") }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(call(g.p, "Color1", DISPATCH_PROPERTYPUT, { std::string("red") }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(
        call(c.p, "SaveResItemToDisk", DISPATCH_METHOD, { 70000, std::string("custom"), byName.string() }),
        ErrorResult(6));
}
