/*
 * Prints a rich edit's whole text page by page. PrinterPage reads the sheet size, printable offset
 * and resolution from the printer DC, and TwwPrintPage converts between pixels and twips with each
 * axis's own resolution. RichPrintArea turns margins into a body in twips; RichHeaderRect and
 * RichFooterRect place the bands in printer pixels around the body, where DrawRichHeader and
 * DrawRichFooter write three texts and a separator. PrintRichEdit first measures where the text
 * ends without drawing, then draws header, footer and one body page per pass, starting a new page
 * only while text remains.
 */
#include "dataaware/base/wwrichprint.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichprintsettings.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device.h"
#include "platform/gfx/printerdevice.h"
#include "platform/richtext/formatrangescope.h"
#include "platform/richtext/richedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/queue.h"

#include <algorithm>
#include <cmath>

namespace {

// The product is computed in 64 bits, and the divisor is at least 1, so a zero resolution cannot
// divide by zero. Example: Scale(300, 1440, 600) = 720, truncated toward zero.
int Scale(long long Value, int Multiplier, int Divisor)
{
    return static_cast<int>(Value * Multiplier / std::max(1, Divisor));
}

// The separator is 6 twips wide and lies 28 twips from the texts.
constexpr int SeparatorTwips = 6;
constexpr int SeparatorGapTwips = 28;
// The footer's band reaches half an inch above its bottom.
constexpr int FooterBandTwips = 720;

void DrawSeparator(TCanvas* Canvas, const TwwPrintPage& Page, const TRect& Rect, int Y)
{
    // At 600 dpi, 6 twips give 6 * 600 / 1440 = 2 pixels; the pen is never thinner than 1.
    Canvas->Pen()->SetWidth(std::max(1, Page.PixelsX(SeparatorTwips)));
    Canvas->MoveTo(Rect.Left, Y);
    Canvas->LineTo(Rect.Right, Y);
}

void DrawThree(TCanvas* Canvas, const TRect& Rect, int Y, const std::string& LeftText,
               const std::string& CenterText, const std::string& RightText)
{
    Canvas->TextOut(Rect.Left, Y, LeftText);
    // The right text ends at Rect.Right. Example: a rect 1000 wide and a centre text 200 wide put
    // the centre text at Left + 400.
    Canvas->TextOut(Rect.Right - Canvas->TextWidth(RightText), Y, RightText);
    Canvas->TextOut(Rect.Left + (Rect.Right - Rect.Left - Canvas->TextWidth(CenterText)) / 2, Y,
                    CenterText);
}

// With Draw false the text is only measured. The result is the index of the first character that
// did not fit.
LONG FormatRange(HWND Wnd, bool Draw, FORMATRANGE* Range)
{
    return static_cast<LONG>(
        SendMessage(Wnd, EM_FORMATRANGE, Draw ? 1 : 0, reinterpret_cast<LPARAM>(Range)));
}

} // namespace

int TwwPrintPage::TwipsX(int Pixels) const
{
    // Example at 600 dpi: 600 pixels become 1440 twips, one inch.
    return Scale(Pixels, 1440, DpiX);
}

int TwwPrintPage::TwipsY(int Pixels) const
{
    return Scale(Pixels, 1440, DpiY);
}

int TwwPrintPage::PixelsX(int Twips) const
{
    return Scale(Twips, DpiX, 1440);
}

int TwwPrintPage::PixelsY(int Twips) const
{
    return Scale(Twips, DpiY, 1440);
}

TwwPrintPage PrinterPage(HDC DC)
{
    TwwPrintPage Page;
    TPoint Size;
    TPoint Offset;
    // Size and offset come back in device pixels.
    Escape(DC, GETPHYSPAGESIZE, 0, nullptr, &Size);
    Escape(DC, GETPRINTINGOFFSET, 0, nullptr, &Offset);
    Page.Width = Size.X;
    Page.Height = Size.Y;
    Page.OffsetX = Offset.X;
    Page.OffsetY = Offset.Y;
    // Each resolution is kept at 1 or more, for the conversions' sake.
    Page.DpiX = std::max(1, GetDeviceCaps(DC, LOGPIXELSX));
    Page.DpiY = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
    return Page;
}

int MarginTwips(double Value, TwwMeasurementUnits Units)
{
    double Twips = Value * 1440;
    if (Units == muCentimeters)
        Twips /= RichCentimetresPerInch;
    // Clamping to plus or minus 1e9 keeps the int cast in range; the fraction is dropped toward
    // zero.
    return static_cast<int>(std::trunc(std::clamp(Twips, -1e9, 1e9)));
}

TRect RichPrintArea(const TwwPrintPage& Page, const TwwPrintMargins& Margins,
                    TwwMeasurementUnits Units)
{
    const int Width = Page.TwipsX(Page.Width);
    const int Height = Page.TwipsY(Page.Height);
    const int OffsetX = Page.TwipsX(Page.OffsetX);
    const int OffsetY = Page.TwipsY(Page.OffsetY);
    TRect Area;
    // Example at 600 dpi: a 5100-pixel sheet is 12240 twips, and a 150-pixel offset is 360 twips.
    // One-inch margins give Left 1440 - 360 = 1080, and Right 12240 - 1440 - 360 = 10440, under
    // the cap 12240 - 720 = 11520.
    Area.Left = std::max(0, MarginTwips(Margins.Left(), Units) - OffsetX);
    Area.Left = std::min(Area.Left, Width - 2 * OffsetX);
    Area.Right = Width - MarginTwips(Margins.Right(), Units) - OffsetX;
    // Right is never left of Left, so an oversized margin gives an empty body, not an inverted
    // one.
    Area.Right = std::min(std::max(Area.Right, Area.Left), Width - 2 * OffsetX);
    Area.Top = std::max(0, MarginTwips(Margins.Top(), Units) - OffsetY);
    Area.Top = std::min(Area.Top, Height - OffsetY);
    Area.Bottom = Height - MarginTwips(Margins.Bottom(), Units) - OffsetY;
    Area.Bottom = std::min(std::max(Area.Bottom, Area.Top), Height - 2 * OffsetY);
    return Area;
}

TRect RichHeaderRect(const TwwPrintPage& Page, const TRect& BodyPixels, double VertMargin)
{
    TRect Rect;
    Rect.Left = BodyPixels.Left;
    Rect.Right = BodyPixels.Right;
    Rect.Bottom = BodyPixels.Top;
    // Example: VertMargin 0.5 at 600 dpi with a 100-pixel offset puts the top at 300 - 100 = 200.
    Rect.Top = static_cast<int>(std::trunc(VertMargin * Page.DpiY)) - Page.OffsetY;
    return Rect;
}

TRect RichFooterRect(const TwwPrintPage& Page, const TRect& BodyPixels, double VertMargin)
{
    TRect Rect;
    Rect.Left = BodyPixels.Left;
    Rect.Right = BodyPixels.Right;
    // Example: Height 6600 and VertMargin 0.5 at 600 dpi give Edge 6300; Bottom is 6300 less the
    // offset, and Top is 6300 - 300 = 6000.
    const double Edge = Page.Height - VertMargin * Page.DpiY;
    Rect.Bottom = static_cast<int>(std::trunc(Edge - Page.OffsetY));
    Rect.Top = static_cast<int>(std::trunc(Edge - Page.PixelsY(FooterBandTwips)));
    return Rect;
}

void DrawRichHeader(TCanvas* Canvas, const TwwPrintPage& Page, const TRect& Rect,
                    const std::string& LeftText, const std::string& CenterText,
                    const std::string& RightText, bool LineSeparator)
{
    // The separator lies one "H" height plus 28 twips below the top of the texts.
    DrawThree(Canvas, Rect, Rect.Top, LeftText, CenterText, RightText);
    if (LineSeparator)
        DrawSeparator(Canvas, Page, Rect,
                      Rect.Top + Canvas->TextHeight("H") + Page.PixelsY(SeparatorGapTwips));
}

void DrawRichFooter(TCanvas* Canvas, const TwwPrintPage& Page, const TRect& Rect,
                    const std::string& LeftText, const std::string& CenterText,
                    const std::string& RightText, bool LineSeparator)
{
    const int H = Canvas->TextHeight("H");
    // The texts' bottom lines rest on Rect.Bottom; the separator lies 28 twips above their top.
    DrawThree(Canvas, Rect, Rect.Bottom - H, LeftText, CenterText, RightText);
    if (LineSeparator)
        DrawSeparator(Canvas, Page, Rect, Rect.Bottom - H - Page.PixelsY(SeparatorGapTwips));
}

void PrintRichEdit(TwwCustomRichEdit* Rich, const std::string& Caption)
{
    // The printer's page size is applied to the control before anything is measured.
    if (Rich->UsesPrinterWidth())
        Rich->ApplyPrintPageSize();
    TPrinter* P = Printer();
    const HWND Wnd = Rich->Handle();
    P->SetTitle(Caption);
    // The DC exists only after BeginDoc, so the page is read from it afterwards.
    P->BeginDoc();
    const HDC DC = P->Handle();
    const TwwPrintPage Page = PrinterPage(DC);
    TCanvas* Canvas = P->Canvas();

    FORMATRANGE Range;
    Range.hdc = DC;
    Range.hdcTarget = DC;
    const TRect& PageRect = Rich->PageRect();
    // An empty PageRect falls back to GetPrintArea in twips; otherwise PageRect is read as printer
    // pixels and turned into twips.
    const TRect Body = IsRectEmpty(PageRect)
                           ? Rich->GetPrintArea()
                           : TRect{Page.TwipsX(PageRect.Left), Page.TwipsY(PageRect.Top),
                                   Page.TwipsX(PageRect.Right), Page.TwipsY(PageRect.Bottom)};
    // The body in printer pixels is what places the header and footer.
    const TRect BodyPixels{Page.PixelsX(Body.Left), Page.PixelsY(Body.Top),
                           Page.PixelsX(Body.Right), Page.PixelsY(Body.Bottom)};
    Range.rc = Body;
    Range.rcPage = Body;

    const TFormatRangeScope Scope(Wnd, DC);

    // Where the text ends, as the pages will place it.
    LONG End = 0;
    // Each pass lays out one page from End without drawing. The loop stops on -1 or when a pass
    // gains nothing, so a page on which nothing fits cannot loop forever.
    for (;;) {
        Range.rc = Body;
        Range.chrg = {End, -1};
        const LONG Next = FormatRange(Wnd, false, &Range);
        if (Next == -1 || Next <= End)
            break;
        End = Next;
    }
    // EM_FORMATRANGE with a null LPARAM frees the control's cached formatting data.
    SendMessage(Wnd, EM_FORMATRANGE, 0, 0);

    LONG Pos = 0;
    while (Pos < End) {
        TRect Header = RichHeaderRect(Page, BodyPixels, Rich->PrintHeader()->VertMargin());
        Canvas->SetFont(Rich->PrintHeader()->Font());
        // The handler may change the texts or the rect, or clear DoDefault and draw the header
        // itself.
        bool DoDefault = true;
        std::string Left = Rich->PrintHeader()->LeftText();
        std::string Center = Rich->PrintHeader()->CenterText();
        std::string Right = Rich->PrintHeader()->RightText();
        Rich->DoPrintHeader(Header, P->PageNumber(), Left, Center, Right, DoDefault);
        if (DoDefault)
            DrawRichHeader(Canvas, Page, Header, Left, Center, Right,
                           Rich->PrintHeader()->LineSeparator());

        TRect Footer = RichFooterRect(Page, BodyPixels, Rich->PrintFooter()->VertMargin());
        Canvas->SetFont(Rich->PrintFooter()->Font());
        DoDefault = true;
        Left = Rich->PrintFooter()->LeftText();
        Center = Rich->PrintFooter()->CenterText();
        Right = Rich->PrintFooter()->RightText();
        Rich->DoPrintFooter(Footer, P->PageNumber(), Left, Center, Right, DoDefault);
        if (DoDefault)
            DrawRichFooter(Canvas, Page, Footer, Left, Center, Right,
                           Rich->PrintFooter()->LineSeparator());

        // The rectangles and the range are set again for each page, so every page starts from the
        // full body.
        Range.rc = Body;
        Range.rcPage = Body;
        Range.chrg = {Pos, -1};
        const LONG Next = FormatRange(Wnd, true, &Range);
        // Stops on -1 or when nothing was placed on the page.
        if (Next == -1 || Next <= Pos)
            break;
        Pos = Next;
        // A new sheet starts only while text remains, so no blank page follows the last one.
        if (Pos < End)
            P->NewPage();
    }
    P->EndDoc();
}
