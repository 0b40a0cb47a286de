/*
 * Turns canvas drawing into a PDF file: each page is drawn into a TRasterDevice at 300 pixels per
 * inch, while TextOut also collects its characters as PDF text runs, and when a page ends its rows
 * go to TPdfWriter as one image with those runs over it. BeginDoc opens an atomic file stream and
 * a writer and starts page 1; NewPage writes the page and starts the next; EndDoc writes the last
 * page, finishes the PDF and commits the file. Abort and any failure in EndDoc go through Close,
 * which drops everything without committing. TPrintJob wraps one device and one canvas, and Escape
 * answers three printer escapes from the device's caps.
 */
#include "platform/gfx/printerdevice.h"

#include "platform/gfx/fontengine.h"
#include "platform/gfx/pdffonts.h"
#include "platform/gfx/pdfwriter.h"
#include "platform/gfx/textruns.h"
#include "platform/rtl/atomicfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Countries whose paper is Letter.
const char* const LetterCountries[] = {"US", "CA", "MX", "PR", "PH", "CL", "CO", "VE",
                                       "CR", "GT", "NI", "PA", "SV", "DO", "BZ", "HN"};

} // namespace

// The codeset and modifier are cut off first: "fr_CA.UTF-8" becomes "fr_CA", country "CA", Letter;
// "de_DE" gives A4.
TPrinterPaper PaperForLocale(const std::string& LocaleName)
{
    // language[_COUNTRY][.codeset][@modifier]
    const std::string Name = LocaleName.substr(0, LocaleName.find_first_of(".@"));
    if (Name.empty() || Name == "C" || Name == "POSIX")
        return ppLetter;
    const std::size_t Underscore = Name.find('_');
    // A language with no country, such as "en", counts as A4.
    if (Underscore == std::string::npos)
        return ppA4;
    const std::string Country = Name.substr(Underscore + 1);
    for (const char* Letter : LetterCountries)
        if (Country == Letter)
            return ppLetter;
    return ppA4;
}

TPrinterPaper DefaultPaper()
{
    // The first non-empty variable wins, so LC_ALL overrides LC_PAPER, which overrides LANG.
    for (const char* Variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* Value = std::getenv(Variable);
        if (Value && *Value)
            return PaperForLocale(Value);
    }
    // With none of them set, the empty name gives Letter.
    return PaperForLocale("");
}

TSize PaperPixels(TPrinterPaper Paper, TPrinterOrientation Orientation)
{
    // The paper at 300 per inch: Letter is 8.5 x 11 inches, so 2550 x 3300.
    const TSize Portrait = Paper == ppA4 ? TSize{2480, 3508} : TSize{2550, 3300};
    return Orientation == poLandscape ? TSize{Portrait.cy, Portrait.cx} : Portrait;
}

TSize PaperPoints(TPrinterPaper Paper, TPrinterOrientation Orientation)
{
    const TSize Portrait = Paper == ppA4 ? TSize{595, 842} : TSize{612, 792};
    return Orientation == poLandscape ? TSize{Portrait.cy, Portrait.cx} : Portrait;
}

// TPrinterDevice ----------------------------------------------------------------------------

TPrinterDevice::TPrinterDevice() : FPaper(DefaultPaper()) {}

TPrinterDevice::~TPrinterDevice() = default;

// Throws when the printing state is not the expected one; the message names the state that was
// found.
void TPrinterDevice::CheckPrinting(bool Printing) const
{
    if (FPrinting != Printing)
        throw EPrinter(Printing ? "Printer is not currently printing" : "Printing in progress");
}

void TPrinterDevice::SetPaper(TPrinterPaper Value)
{
    // Refused during a document, so every page that StartPage sizes from FPaper matches the
    // measures Width and Height gave at BeginDoc.
    CheckPrinting(false);
    FPaper = Value;
}

void TPrinterDevice::SetOrientation(TPrinterOrientation Value)
{
    CheckPrinting(false);
    FOrientation = Value;
}

// Derived from the paper even outside a document, so a canvas can lay out before BeginDoc.
int TPrinterDevice::Width() const
{
    return PaperPixels(FPaper, FOrientation).cx;
}

int TPrinterDevice::Height() const
{
    return PaperPixels(FPaper, FOrientation).cy;
}

int TPrinterDevice::DeviceCaps(int Index) const
{
    switch (Index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case BITSPIXEL:
        return 24;
    case PHYSICALWIDTH:
        return Width();
    case PHYSICALHEIGHT:
        return Height();
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return 0;
    default:
        return TCanvasDevice::DeviceCaps(Index);
    }
}

void TPrinterDevice::TextOut(const TDeviceState& State, const TDeviceText& Text)
{
    // The pixels are drawn first; the text layer is kept only while a page exists.
    TForwardingDevice::TextOut(State, Text);
    if (!FPage || Text.Text.empty())
        return;
    const auto Font = TFontInstance::Get(State.Font);
    const std::u32string Codes = Font->Decode(Text.Text, nullptr, Text.Coding);
    if (Codes.empty())
        return;
    std::vector<int> Advances = Text.Advances;
    // Advances that do not match the decoded characters one for one are rebuilt from the font,
    // each with CharExtra added.
    if (Advances.size() != Codes.size()) {
        Advances.clear();
        for (char32_t Code : Codes)
            Advances.push_back(Font->CharAdvance(Code) + Text.CharExtra);
    }
    // The run's box, turned with its base line, against the page and the clip.
    const TTextMetric& M = Font->Metrics();
    int Width = 0;
    for (int A : Advances)
        Width += A;
    // The box starts at the origin and takes in the four turned corners of the cell; the +1 makes
    // its right and bottom exclusive.
    TRect Box{Text.Origin.X, Text.Origin.Y, Text.Origin.X, Text.Origin.Y};
    for (const TPoint Corner : {Font->Turn(0, -M.tmAscent), Font->Turn(Width, -M.tmAscent),
                                Font->Turn(Width, M.tmDescent), Font->Turn(0, M.tmDescent)}) {
        Box.Left = std::min(Box.Left, Text.Origin.X + Corner.X);
        Box.Top = std::min(Box.Top, Text.Origin.Y + Corner.Y);
        Box.Right = std::max(Box.Right, Text.Origin.X + Corner.X + 1);
        Box.Bottom = std::max(Box.Bottom, Text.Origin.Y + Corner.Y + 1);
    }
    TRect Seen;
    // A run wholly off the page, outside the clip's bounds, or outside its ETO_CLIPPED rectangle
    // adds nothing to the text layer.
    if (!IntersectRect(Seen, Box, TRect{0, 0, FPage->Width(), FPage->Height()}) ||
        (State.Clip && !IntersectRect(Seen, Seen, State.Clip->Bounds())) ||
        ((Text.Options & ETO_CLIPPED) && !IntersectRect(Seen, Seen, Text.Rect)))
        return;

    // 72 / 300 = 0.24 points per pixel.
    constexpr double PointsPerPixel = 72.0 / PrinterPixelsPerInch;
    // The character height is used as the PDF font size: tmHeight 50 with leading 8 gives 42
    // pixels, 10.08 points. With no positive difference, tmHeight serves.
    const int Em =
        M.tmHeight - M.tmInternalLeading > 0 ? M.tmHeight - M.tmInternalLeading : M.tmHeight;
    if (Em <= 0)
        return;
    // The characters go in as they are drawn, left to right (viewers read right-to-left text
    // back into its order), in pieces: those the standard fonts' encoding has in the standard
    // font of the family, the others in the document's Unicode font.
    const double Radians = State.Font.Escapement / 10.0 * 3.14159265358979323846 / 180;
    const auto Encoded = [](char32_t Code) {
        // WinAnsiByte gives '?' for what it lacks, so '?' itself and control codes are counted as
        // encoded explicitly.
        return IsControlCode(Code) || Code == '?' || WinAnsiByte(Code) != '?';
    };
    TPdfTextRun Run;
    // Only a run holding characters is kept; Run is then reset for the next piece.
    const auto Flush = [&] {
        if (!Run.Advances.empty())
            FPageText.push_back(std::move(Run));
        Run = TPdfTextRun();
    };
    for (const TCharPlace& P : Font->DrawnChars(Codes, Advances, &Text.Context)) {
        const char32_t Code = Codes[P.Char];
        // A blank stays in the piece it is in, so that viewers see it between its words.
        const bool Standard =
            Code == ' ' && !Run.Advances.empty() ? Run.Unicode.empty() : Encoded(Code);
        // An empty Unicode string marks a standard piece, so a change of kind ends the run:
        // standard, standard, Unicode gives two runs.
        if (!Run.Advances.empty() && Run.Unicode.empty() != Standard)
            Flush();
        if (Run.Advances.empty()) {
            Run.Font = PdfStandardFontFor(State.Font);
            Run.Size = Em * PointsPerPixel;
            // A run is placed at its first character, P.X along the turned base line. PDF y counts
            // up from the bottom, hence the page height minus the origin, and the sine is added.
            Run.X = (Text.Origin.X + P.X * std::cos(Radians)) * PointsPerPixel;
            Run.Y = (FPage->Height() - Text.Origin.Y + P.X * std::sin(Radians)) * PointsPerPixel;
            Run.Angle = State.Font.Escapement / 10.0;
        }
        if (Standard)
            Run.Bytes += static_cast<char>(WinAnsiByte(Code));
        else
            Run.Unicode += Code;
        // A step of 30 pixels becomes 7.2 points.
        Run.Advances.push_back(P.Step * PointsPerPixel);
    }
    Flush();
}

void TPrinterDevice::BeginDoc(const std::string& FileName, const std::string& Title, mode_t MaxMode)
{
    CheckPrinting(false);
    if (FileName.empty())
        throw EPrinter("The print job has no file name");
    // The stream and writer are built before any member changes, so a throw here leaves the device
    // not printing.
    auto File = std::make_unique<TAtomicFileStream>(FileName, MaxMode);
    auto Writer = std::make_unique<TPdfWriter>(File.get());
    Writer->SetTitle(Title);
    FFile = std::move(File);
    FWriter = std::move(Writer);
    FPrinting = true;
    // StartPage raises this to 1.
    FPageNumber = 0;
    StartPage();
}

void TPrinterDevice::StartPage()
{
    FPage.reset(); // one page in memory at a time
    FPageText.clear();
    const TSize Size = PaperPixels(FPaper, FOrientation);
    // A white page sized from the current paper: A4 portrait is 2480 x 3508 pixels.
    FPage = std::make_unique<TRasterDevice>(Size.cx, Size.cy, clWhite);
    // Fonts on this page are sized at the printer's resolution.
    FPage->SetPixelsPerInch(PrinterPixelsPerInch, PrinterPixelsPerInch);
    ++FPageNumber;
}

void TPrinterDevice::WritePage()
{
    const TRasterDevice& Page = *FPage;
    // The hook sees the page before it is written and freed.
    if (FPageHook)
        FPageHook(FPageNumber, Page);
    // The page is the raster at exactly 300 per inch (A4 595.2 x 841.92 points, within a third
    // of a point of the paper), so that a viewer at that resolution shows its pixels unscaled.
    FWriter->AddImagePage(
        Page.Width(), Page.Height(), Page.Width() * 72.0 / PrinterPixelsPerInch,
        Page.Height() * 72.0 / PrinterPixelsPerInch,
        [&Page](int Y, std::uint8_t* Row) {
            // Three bytes a pixel, taken from bits 16-23, 8-15 and 0-7 of each stored word; the
            // top byte is dropped.
            const std::uint32_t* Pixel = Page.ScanLine(Y);
            for (int X = 0; X < Page.Width(); ++X, ++Pixel) {
                *Row++ = static_cast<std::uint8_t>(*Pixel >> 16);
                *Row++ = static_cast<std::uint8_t>(*Pixel >> 8);
                *Row++ = static_cast<std::uint8_t>(*Pixel);
            }
        },
        FPageText);
    FPage.reset();
    FPageText.clear();
}

void TPrinterDevice::NewPage()
{
    CheckPrinting(true);
    WritePage();
    StartPage();
}

void TPrinterDevice::EndDoc()
{
    CheckPrinting(true);
    // Any throw from writing, finishing or committing still closes the device before rethrowing,
    // so Printing is false and BeginDoc can start again.
    try {
        WritePage();
        FWriter->Finish();
        FFile->Commit();
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void TPrinterDevice::Abort()
{
    // No printing check: outside a document Close only resets what is already empty.
    Close();
}

void TPrinterDevice::Close()
{
    FPage.reset();
    FPageText.clear();
    FWriter.reset();
    FFile.reset(); // without Commit the temporary file goes and an old file stays
    FPrinting = false;
    FPageNumber = 0;
}

// TPrintJob ---------------------------------------------------------------------------------

TPrintJob::TPrintJob()
    : FDevice(std::make_unique<TPrinterDevice>()), FCanvas(std::make_unique<TCanvas>(FDevice.get()))
{
}

TPrintJob::~TPrintJob() = default;

void TPrintJob::BeginDoc()
{
    // When the device throws, FAborted and the canvas stay as they were.
    FDevice->BeginDoc(FFileName, FTitle, FFileMode);
    FAborted = false;
    FCanvas->SetDevice(FDevice.get());
}

void TPrintJob::NewPage()
{
    FDevice->NewPage();
}

void TPrintJob::EndDoc()
{
    FDevice->EndDoc();
}

void TPrintJob::Abort()
{
    // Aborted is set only when a document was actually open.
    if (!FDevice->Printing())
        return;
    FDevice->Abort();
    FAborted = true;
}

int Escape(HDC DC, int Code, int InputSize, const void* InData, void* OutData)
{
    // A missing DC or device, or a device whose TECHNOLOGY is not DT_RASPRINTER, answers 0.
    if (!DC || !DC->Device() || DC->Device()->DeviceCaps(TECHNOLOGY) != DT_RASPRINTER)
        return 0;
    const TCanvasDevice& Device = *DC->Device();
    switch (Code) {
    case QUERYESCSUPPORT: {
        // InData must hold a whole int; it is copied out, so it need not be aligned.
        if (!InData || InputSize < static_cast<int>(sizeof(int)))
            return 0;
        int Asked;
        std::memcpy(&Asked, InData, sizeof Asked);
        return Asked == QUERYESCSUPPORT || Asked == GETPHYSPAGESIZE || Asked == GETPRINTINGOFFSET;
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!OutData)
            return 0;
        const bool Size = Code == GETPHYSPAGESIZE;
        // GETPHYSPAGESIZE on A4 portrait gives (2480, 3508); GETPRINTINGOFFSET gives (0, 0), since
        // the device reports no offset.
        const TPoint Answer{Device.DeviceCaps(Size ? PHYSICALWIDTH : PHYSICALOFFSETX),
                            Device.DeviceCaps(Size ? PHYSICALHEIGHT : PHYSICALOFFSETY)};
        std::memcpy(OutData, &Answer, sizeof Answer);
        return 1;
    }
    default:
        return 0;
    }
}
