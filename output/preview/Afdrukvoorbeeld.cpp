/*
 * Runs the print preview: it takes a document, writes it as a report file, renders it into page
 * pictures, and prints or exports those pictures. MaakAfdrukVoorbeeld comes first, because it
 * fills the text box, the page size, the logo and the pictures that printing, PDF and zoom work
 * from. The font size passes from the settings through the shared FontGrootte to Label1 and from
 * there to BoxFontGrootte, which the rendering uses. The command code in Opdracht selects the font
 * setting, the logo flag and the buttons that act. WijzigFont only changes the size, so the caller
 * has to render again when it returns true.
 */
#include "output/preview/Afdrukvoorbeeld.h"

#include "records/BoekhoudStamgegevens.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "output/preview/AfdrukBestanden.h"
#include "pdf/writer/PdfWriter.h"
#include "platform/locale/Locale.h"
#include "platform/printer/Printer.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/Registry.h"
#include "platform/shell/ShellExecute.h"
#include "platform/ui/MsgBox.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tkr {
namespace {

// Looks at position 0 only, so this is a prefix test and not a search. An empty prefix matches
// every string.
bool Begint(const std::string& s, std::string_view begin)
{
    return s.rfind(begin, 0) == 0;
}

const char* const kPrinterFout = "Make sure that you have a printer installed.  If a "
                                 "printer is installed, go into your printer properties "
                                 "look under the Setup tab, and make sure the ICM checkbox "
                                 "is checked and try printing again.";

// Another program holds the file: the word processor's lock file beside it, or a
// lock on the file itself.
bool OpenElders(const std::filesystem::path& pad)
{
    std::error_code ec;
    if (!std::filesystem::exists(pad, ec))
        return false;
    // For Afdruk.rtf this looks for .~lock.Afdruk.rtf# in the same folder.
    if (std::filesystem::exists(pad.parent_path() / (".~lock." + pad.filename().string() + "#"), ec))
        return true;
    int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
    // A file we may not open counts as held; other errors, such as the file vanishing since the
    // check above, count as free.
    if (fd < 0)
        return errno == EACCES || errno == EPERM;
    // Zero-initialised, so start and length are 0, which means the whole file.
    struct flock slot { };
    // Asking about a write lock finds shared and exclusive locks alike, since both conflict with
    // it. F_GETLK places no lock; it sets the type to F_UNLCK when nothing is in the way. Locks of
    // this process itself are not reported.
    slot.l_type = F_WRLCK;
    slot.l_whence = SEEK_SET;
    bool vast = ::fcntl(fd, F_GETLK, &slot) == 0 && slot.l_type != F_UNLCK;
    ::close(fd);
    return vast;
}

// Errors are swallowed on purpose of the error code overload; a file that does not exist is no
// error either.
void VerwijderStil(const std::filesystem::path& pad)
{
    std::error_code ec;
    std::filesystem::remove(pad, ec);
}

// The company logo for the command code when its flag is on and the file is there.
QImage LaadLogo(const std::string& menuknop)
{
    // A negative index means the command has no logo, and has to be caught before it is used as an
    // index into LogoAan.
    int vlag = Preview::LogoVlag(menuknop);
    if (vlag < 0)
        return {};
    try {
        BedrijfsLogo().getlogo(); // flags 0 to 6 from the administration
    } catch (const std::exception&) {
        // No administration open: the flags in memory hold.
    }
    if (Staat().LogoAan[static_cast<std::size_t>(vlag)] == 0)
        return {};
    // If loading fails the image stays null, which callers treat just like a logo that is switched
    // off.
    QImage logo;
    logo.load(QString::fromStdString(Preview::AfdrukPad("bedrijfslogo.jpg").string()));
    return logo;
}

// The JPEG bytes go into the RTF as they are on disk; the decoded image serves only to work out
// the size. The height limit leaves 2000 twips free, as much as the top and bottom margins in
// MaakRtf together. With a null logo the caller does not use the result.
Preview::RtfLogo RtfLogoVan(const QImage& logo, const Preview::PaginaMaat& pagina)
{
    Preview::RtfLogo r;
    QFile bestand(QString::fromStdString(Preview::AfdrukPad("bedrijfslogo.jpg").string()));
    if (bestand.open(QIODevice::ReadOnly)) {
        QByteArray b = bestand.readAll();
        r.jpeg.assign(b.begin(), b.end());
    }
    QSizeF maat = Preview::LogoMaat(logo, pagina.breedte - 1001, pagina.hoogte - 2000);
    r.breedte = static_cast<int>(std::lround(maat.width()));
    r.hoogte = static_cast<int>(std::lround(maat.height()));
    return r;
}

} // namespace

// ------------------------------------------------------------------ tables

namespace Preview {

// Commands that return the same name share one stored size, so changing the font in one of them
// changes it in the others. An empty name means nothing is read or saved.
std::string FontInstelling(const std::string& m)
{
    if (m == menuknop::FacturenBekijken || m == menuknop::Boeken || m == menuknop::ServiceOverzichten
        || Begint(m, menuknop::ReeksBtw))
        return "FontFactuur";
    if (m == menuknop::Aanmanen)
        return "FontAanmaningen";
    if (Begint(m, menuknop::ReeksPeriodiek))
        return "FontPeriodieken";
    if (m == menuknop::RekeningenSchema)
        return "FontReken";
    if (m == menuknop::SaldiAfdrukken)
        return "FontSaldi";
    if (Begint(m, menuknop::ReeksRelaties))
        return "FontRelaties";
    return {};
}

int LogoVlag(const std::string& m)
{
    if (Begint(m, menuknop::ReeksBtw))
        return 7;
    if (Begint(m, menuknop::ReeksPeriodiek) || m == menuknop::SaldiAfdrukken)
        return 0;
    if (m == menuknop::FacturenBekijken || m == menuknop::Boeken)
        return 1;
    if (m == menuknop::DebiteurenAllePosten)
        return 6;
    if (m == menuknop::Aanmanen)
        return 2;
    return -1;
}

bool ExcelUit(const std::string& m)
{
    return m == menuknop::Boeken || Begint(m, menuknop::ReeksFacturen) || m == menuknop::BtwOmzetGrootboek
        || m == menuknop::BtwOmzetFactuur;
}

bool FontKnoppenWerken(const std::string& m)
{
    return Begint(m, menuknop::ReeksBtw) || Begint(m, menuknop::ReeksRelaties)
        || Begint(m, menuknop::ReeksPeriodiek) || Begint(m, menuknop::ReeksFacturen)
        || m == menuknop::RekeningenSchema || m == menuknop::SaldiAfdrukken
        || m == menuknop::ServiceOverzichten || m == menuknop::Boeken;
}

bool WordOpent(const std::string& m)
{
    return Begint(m, menuknop::ReeksBoeken) || Begint(m, menuknop::ReeksPeriodiek)
        || Begint(m, menuknop::ReeksRelaties) || m == menuknop::FacturenBekijken || m == menuknop::Aanmanen;
}

// Two decimals, stripped of trailing zeros: 9.5 goes from "9.50" to "9.5" and, with a decimal
// comma, to "9,5".
std::string FontTekst(double grootte)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%.2f", grootte);
    std::string s = tekst;
    // Stops at the decimal point at the latest, so "10.00" becomes "10." and then "10" without
    // losing the zero of the ten.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    auto punt = s.find('.');
    if (punt != std::string::npos)
        s.replace(punt, 1, locale::DecimaalTeken.empty() ? "," : locale::DecimaalTeken);
    return s;
}

double FontWaarde(const std::string& tekst)
{
    std::string s = tekst;
    if (!locale::DecimaalTeken.empty() && locale::DecimaalTeken != ".") {
        auto p = s.find(locale::DecimaalTeken);
        if (p != std::string::npos)
            s.replace(p, locale::DecimaalTeken.size(), ".");
    }
    char* eind = nullptr;
    double v = std::strtod(s.c_str(), &eind);
    // The whole text has to be a finite number: "9,5x", an empty label and "inf" all give 9.
    if (s.empty() || eind == s.c_str() || *eind != '\0' || !std::isfinite(v))
        return 9;
    return v;
}

// ------------------------------------------------------------------ outputs

namespace {
bool Openen(const std::string& naam)
{
    if (Shell::Open(AfdrukPad(naam).string()))
        return true;
    Hoofdvenster().Mededeling("Het bestand kon niet worden geopend.", Rood, Wit, 0);
    return false;
}
} // namespace

bool OpenAfdrukRtf()
{
    return Openen("Afdruk.rtf");
}

bool OpenAfdrukCsv()
{
    // Shown before opening, so that the message about a failed opening comes last.
    Hoofdvenster().Mededeling("De spreadsheet is aangemaakt", Groen, Zwart, 0);
    return Openen("Afdruk.csv");
}

// Does nothing, and shows nothing, for products other than Service.
void PrintAfdrukTxt()
{
    if (Hoofdvenster().HuidigProduct() != Product::Service)
        return;
    if (!Shell::Print(AfdrukPad("Afdruk.txt").string()))
        Hoofdvenster().Mededeling("Het bestand kon niet worden geopend.", Rood, Wit, 0);
}

void AfdrukkenAfgebroken()
{
    Hoofdvenster().Mededeling(
        "Het afdrukken is afgebroken, bv. omdat het output-bestand nog open staat.", Groen, Zwart, 0);
    Printer::Huidig().EndDoc();
}

// A file that does not exist yet counts as free. In that case any banner on screen is removed as
// well, so messages meant to stay must be shown after this call.
bool IsBestandInGebruik(const std::string& pad)
{
    if (OpenElders(pad)) {
        Hoofdvenster().Mededeling(
            "Deze file is al in gebruik. Er wordt nu geen nieuwe file gemaakt.", Rood, Wit, 0);
        return true;
    }
    Hoofdvenster().VerwijderMededeling();
    return false;
}

bool SchrijfBeeldPdf(const std::string& pad, const std::vector<std::string>& bitmaps, bool openen)
{
    const std::string naam = std::filesystem::path(pad).filename().string();
    if (IsBestandInGebruik(pad))
        return false;
    PdfWriter pdf;
    if (pdf.ErrNumber() != 0) {
        Hoofdvenster().Mededeling(
            "Het bestand bestaat al. Sluit eerst het PDF-bestand voordat u nogmaals probeert.", Groen, Zwart,
            0);
        return false;
    }
    Hoofdvenster().VerwijderMededeling();
    try {
        pdf.BeginDoc(pad);
        pdf.SetScale(3, 1.0f);
        pdf.SetCompression(4, 4, 4);
        // Page numbers start at 1 and the list at 0, hence n - 1. The loop ends at the first page
        // that sets an error number.
        for (std::size_t n = 1; n <= bitmaps.size() && pdf.ErrNumber() == 0; ++n) {
            pdf.BeginPage(static_cast<std::int32_t>(n));
            pdf.DrawImage(bitmaps[n - 1], 1, 1, 19, 0, 1, "");
            pdf.EndPage();
        }
        pdf.OnDocEvent(2, "this.zoom = 100;", false);
        pdf.EndDoc();
    } catch (const PdfError&) {
        pdf.Abort();
    }
    // The existence test also catches a run that left no error number but no file either.
    if (pdf.ErrNumber() != 0 || !std::filesystem::exists(pad)) {
        // A page that could not be drawn or a file that could not be written: no
        // document that looks whole but is not.
        VerwijderStil(pad);
        Hoofdvenster().Mededeling("Het bestand " + naam + " kon niet worden aangemaakt.", Rood, Wit, 0);
        return false;
    }
    // A viewer that does not start is reported, but the result stays true because the PDF itself
    // has been written.
    if (openen && !pdf.OpenDoc())
        Hoofdvenster().Mededeling("Het bestand kon niet worden geopend.", Rood, Wit, 0);
    return true;
}

// The bitmaps must already be on disk, numbered from 1 without gaps. For the Service product the
// viewer is not opened, whatever the caller asks.
bool MaakPdf(const std::string& pad, int paginas, bool openen)
{
    std::vector<std::string> bitmaps;
    for (int n = 1; n <= paginas; ++n)
        bitmaps.push_back(PaginaBitmapPad(n).string());
    return SchrijfBeeldPdf(pad, bitmaps, openen && Hoofdvenster().HuidigProduct() != Product::Service);
}

} // namespace Preview

// ------------------------------------------------------------------ the preview

std::vector<std::string> Afdrukvoorbeeld::TabCaptions() const
{
    std::vector<std::string> c;
    // At least one caption, so "Page 1" is there even before any page has been rendered.
    for (std::size_t i = 1; i <= std::max<std::size_t>(1, picPreview.size()); ++i)
        c.push_back("Page " + std::to_string(i));
    return c;
}

void Afdrukvoorbeeld::VulZoomLijst()
{
    cboPercent.clear();
    // Runs from 200% down to 30%, 18 entries, which puts 100% at index 10. The descending order is
    // what VergrootZoom and VerkleinZoom rely on: a lower index is a larger zoom.
    for (int n = 200; n >= 30; n -= 10)
        cboPercent.push_back(std::to_string(n) + "%");
    for (std::size_t i = 0; i < cboPercent.size(); ++i) {
        if (Begint(cboPercent[i], "100%")) {
            KiesZoom(static_cast<int>(i));
            break;
        }
    }
}

void Afdrukvoorbeeld::KiesZoom(int index)
{
    // An index outside the list leaves the current choice and percentage as they were.
    if (index < 0 || index >= static_cast<int>(cboPercent.size()))
        return;
    cboListIndex = index;
    // While the list is being filled only the index moves; the percentage stays and no redraw is
    // asked for.
    if (ZoomLijstVullen)
        return;
    const std::string& item = cboPercent[static_cast<std::size_t>(index)];
    // Drops the percent sign: "120%" gives 120.
    ZoomPercentage = static_cast<int16_t>(std::stoi(item.substr(0, item.size() - 1)));
    if (PictureShow)
        PictureShow();
}

void Afdrukvoorbeeld::VergrootZoom()
{
    if (cboListIndex - 1 >= 0) {
        ZoomPercentage = static_cast<int16_t>(ZoomPercentage + 10);
        KiesZoom(cboListIndex - 1);
    }
}

void Afdrukvoorbeeld::VerkleinZoom()
{
    if (cboListIndex + 1 < static_cast<int>(cboPercent.size())) {
        ZoomPercentage = static_cast<int16_t>(ZoomPercentage - 10);
        KiesZoom(cboListIndex + 1);
    }
}

// Returns nothing: callers read the shared FontGrootte directly after it.
void Afdrukvoorbeeld::GetFontGrootte()
{
    std::string naam = Preview::FontInstelling(Opdracht);
    if (!naam.empty())
        Registry::Instance().RegGet(naam);
}

// Stores the text of Label1, not FontGrootte, so Label1 must hold the new size before this is
// called.
void Afdrukvoorbeeld::SaveFontGrootte()
{
    std::string naam = Preview::FontInstelling(Opdracht);
    if (naam.empty())
        return;
    try {
        Registry::Instance().RegSave(naam, Label1);
    } catch (const settings::SettingsError&) {
        Hoofdvenster().Mededeling("De instelling " + naam + " kon niet worden opgeslagen.", Rood, Wit, 0);
    }
}

bool Afdrukvoorbeeld::MaakAfdrukVoorbeeld()
{
    if (Verberg)
        Verberg();
    GetFontGrootte();
    // Size 0 stands for no usable size and becomes 9. It is remembered here because FontGrootte is
    // overwritten at once, while saving has to wait until Label1 is filled.
    const bool nul = FontGrootte == 0;
    if (nul)
        FontGrootte = 9;
    Label1 = Preview::FontTekst(FontGrootte);
    if (nul)
        SaveFontGrootte();

    Printer& printer = Printer::Huidig();
    // Set before the size is read, so that Pagina is measured in this orientation.
    printer.Orientation(1);
    Pagina = { printer.PageWidth(), printer.PageHeight() };

    // The box holds the document's text; a reminder overview starts two lines down.
    const bool overzicht = Document.soort == "Overzicht" && Opdracht == menuknop::Aanmanen;
    RichTextBox1 = (overzicht ? "\r\n\r\n" : "") + Document.tekst;
    // A factor of 0 or less counts as 1, which avoids dividing by zero. With label 9 and factor
    // 1.25 the box gets 7.2 points.
    BoxFontGrootte = Preview::FontWaarde(Label1) / (Staat().SchermFactor > 0 ? Staat().SchermFactor : 1);

    // The report file first: the word processor may hold it open.
    const auto rtf = Preview::AfdrukPad("Afdruk.rtf");
    Logo = LaadLogo(Opdracht);
    Preview::RtfLogo rtfLogo = RtfLogoVan(Logo, Pagina);
    // When another program holds the file, no write is tried at all. Either way the function
    // returns before rendering, so the previous page pictures stay and Toon is not called.
    if (OpenElders(rtf)
        || !Preview::SchrijfBestand(
            rtf, Preview::MaakRtf(RichTextBox1, BoxFontGrootte, Logo.isNull() ? nullptr : &rtfLogo))) {
        Hoofdvenster().Mededeling(
            "Het printen wordt nu afgebroken, omdat het bestand Afdruk.rtf al is geopend.", Groen, Zwart, 0);
        return false;
    }
    MaakPaginas();
    // A letter joins the run's file before the window is shown: showing it takes that
    // file over as the report file, so the letter must be in it by then.
    if (Document.soort == "Brief" && Opdracht == menuknop::Aanmanen) {
        Preview::VoegToeAanAfdrukTotaal(RichTextBox1);
        // The separate report file is no longer needed; Activeer makes Afdruk.rtf again from the
        // collected letters, unless the letter belongs to a run of several.
        VerwijderStil(rtf);
    }
    if (Toon)
        Toon();
    return true;
}

void Afdrukvoorbeeld::MaakPaginas(const Preview::Marges& marges)
{
    Preview::RapportInhoud inhoud { RichTextBox1, BoxFontGrootte, Logo };
    picPreview = Preview::MaakPaginaBeelden(inhoud, Pagina, marges);
    cpAantalPages = static_cast<int16_t>(picPreview.size());
    // A new rendering can have fewer pages. Going from 5 pages to 3, tab index 4 becomes 2; an
    // index that still exists is kept.
    TabIndex = std::min(TabIndex, static_cast<int>(picPreview.size()) - 1);
    GetoondePagina = std::min(GetoondePagina, static_cast<int>(picPreview.size()) - 1);
}

bool Afdrukvoorbeeld::Activeer()
{
    GetoondePagina = 0;
    if (Preview::ExcelUit(Opdracht))
        ExcelIngeschakeld = false;
    const auto totaal = Preview::AfdrukPad("AfdrukTotaal.rtf");
    std::error_code ec;
    if (!Document.inBriefReeks && std::filesystem::exists(totaal, ec)) {
        const auto rtf = Preview::AfdrukPad("Afdruk.rtf");
        // The collected letters are deleted only after a successful copy. If Afdruk.rtf is held or
        // the copy fails, they stay for the next activation; after a success a further activation
        // finds nothing to take over.
        if (!OpenElders(rtf)
            && std::filesystem::copy_file(totaal, rtf, std::filesystem::copy_options::overwrite_existing, ec))
            VerwijderStil(totaal);
        else
            Hoofdvenster().Mededeling("Het bestand Afdruk.rtf kon niet worden aangemaakt.", Rood, Wit, 0);
    }
    return ExcelIngeschakeld;
}

bool Afdrukvoorbeeld::DrukPaginasAf(Printer& printer)
{
    // Each copy is a print job of its own. A failure ends the whole run, so copies already sent
    // stay printed and the rest are not started.
    for (int kopie = 0; kopie < printer.Copies(); ++kopie) {
        if (!printer.BeginDoc()) {
            ui::MsgBox(kPrinterFout, ui::vbOKOnly, "Printer Error");
            return false;
        }
        for (std::size_t k = 0; k < picPreview.size(); ++k) {
            // Each picture is stretched over the page size measured in MaakAfdrukVoorbeeld, not
            // over that of the printer passed in.
            printer.PaintPicture(picPreview[k], 0, 0, Pagina.breedte, Pagina.hoogte);
            // Only between pages, so that no blank sheet follows the last one.
            if (k + 1 < picPreview.size())
                printer.NewPage();
        }
        if (!printer.EndDoc()) {
            ui::MsgBox(kPrinterFout, ui::vbOKOnly, "Printer Error");
            return false;
        }
    }
    return true;
}

void Afdrukvoorbeeld::MaakPdfVanPaginas()
{
    const int paginas = static_cast<int>(picPreview.size());
    // Counts the bitmaps written in full. If page 3 fails it stays at 2, the PDF is skipped and
    // just those two are deleted below.
    int geschreven = 0;
    for (; geschreven < paginas; ++geschreven) {
        auto pad = Preview::PaginaBitmapPad(geschreven + 1);
        if (!Preview::SchrijfPaginaBitmap(picPreview[static_cast<std::size_t>(geschreven)], pad)) {
            Hoofdvenster().Mededeling(
                "Het bestand " + pad.filename().string() + " kon niet worden aangemaakt.", Rood, Wit, 0);
            break;
        }
    }
    const auto pdf = Preview::AfdrukPad("Afdruk.pdf");
    if (geschreven == paginas) {
        // A PDF that is held stays in place, and SchrijfBeeldPdf then reports it as in use.
        if (!OpenElders(pdf))
            VerwijderStil(pdf);
        Preview::MaakPdf(pdf.string(), paginas);
    }
    // Only after MaakPdf has returned, because it reads the bitmaps from disk.
    for (int n = 1; n <= geschreven; ++n)
        VerwijderStil(Preview::PaginaBitmapPad(n));
}

bool Afdrukvoorbeeld::AanFontGrens(int index)
{
    // Exact comparison works here because 5.5 and 10.5, like all half points in this range, are
    // represented exactly in a float.
    return (index == 0 && FontGrootte == 5.5f) || (index == 1 && FontGrootte == 10.5f);
}

bool Afdrukvoorbeeld::WijzigFont(int index)
{
    if (AanFontGrens(index))
        return false;
    if (!Preview::FontKnoppenWerken(Opdracht))
        return false;
    // Read again so that the step starts from the stored size. With 9 stored and index 1, Label1
    // goes from 9 to 9.5 in the user's notation, and that text is saved.
    GetFontGrootte();
    Label1 = Preview::FontTekst(FontGrootte);
    double v = Preview::FontWaarde(Label1);
    if (index == 0 && v > 5.5)
        v -= 0.5;
    else if (index == 1 && v < 10.5)
        v += 0.5;
    Label1 = Preview::FontTekst(v);
    BoxFontGrootte = v;
    SaveFontGrootte();
    return true;
}

// A bar appears only when the page is larger than the outer size; an exact fit gives none and
// leaves the defaults. A page 16838 high with an outer height of 10000 and an inner one of 9700
// gets vMax 7138 and vLargeChange 6838.
Schuifbalken PasScrollbarsAan(int paginaBreedte, int paginaHoogte, int buitenBreedte, int buitenHoogte,
    int binnenBreedte, int binnenHoogte)
{
    Schuifbalken s;
    if (paginaHoogte > buitenHoogte) {
        s.verticaal = true;
        s.vMax = paginaHoogte - binnenHoogte;
        s.vLargeChange = paginaHoogte - buitenHoogte;
    }
    if (paginaBreedte > buitenBreedte) {
        s.horizontaal = true;
        s.hMax = paginaBreedte - binnenBreedte;
        s.hLargeChange = paginaBreedte - binnenBreedte;
    }
    s.hoek = s.horizontaal;
    return s;
}

// Limits the value only in the direction of the step: 1800 plus 500 with maximum 2000 gives 2000.
// A step of 0 returns the value unchanged, even outside the range.
int Schuif(int waarde, int stap, int minimum, int maximum)
{
    // Added as long, so that where long is wider than int a large step cannot overflow before the
    // limits are applied.
    long nieuw = static_cast<long>(waarde) + stap;
    if (stap > 0 && nieuw >= maximum)
        return maximum;
    if (stap < 0 && nieuw <= minimum)
        return minimum;
    return static_cast<int>(nieuw);
}

} // namespace tkr
