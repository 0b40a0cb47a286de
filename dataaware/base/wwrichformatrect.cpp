/*
 * Computes the rectangle a library rich edit lays its text out in. With printer width, the page's
 * width in inches less the margins becomes screen pixels, shifted right by the gutter and narrowed
 * by any vertical thumb. Otherwise the control's size is trimmed by the gutter and by edges that
 * depend on the host, the frame or the plain border.
 */
#include "dataaware/base/wwrichformatrect.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwriched.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/printers.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <cmath>

TRect PrinterWidthFormatRect(const TwwPrintPage& Page, double MarginInches, int ScreenDpi,
                             int GutterWidth, int ThumbWidth)
{
    TRect Rect;
    Rect.Left = GutterWidth + 10;
    Rect.Top = 0;
    // Example: a page 4800 dots wide at 600 dpi is 8 inches; less 1.5 inches of margins that
    // leaves 6.5, which is 624 pixels at 96 dpi, and Right becomes 648 with a gutter of 20.
    const double Inches = static_cast<double>(Page.Width) / Page.DpiX - MarginInches;
    Rect.Right = static_cast<int>(std::trunc(Inches * ScreenDpi)) + GutterWidth + 4;
    if (ThumbWidth > 0)
        Rect.Right -= ThumbWidth + 5;
    // The page height goes from printer dots to screen pixels, so 6600 dots at 600 dpi become 1056
    // pixels at 96; the 64-bit product keeps Height times ScreenDpi from overflowing an int.
    Rect.Bottom = static_cast<int>(static_cast<long long>(Page.Height) * ScreenDpi / Page.DpiY);
    return Rect;
}

TRect RichFormatRect(TwwCustomRichEdit* Rich, int ScreenDpi)
{
    if (Rich->UsesPrinterWidth()) {
        const TwwPrintPage Page = PrinterPage(Printer()->Handle());
        const TwwPrintMargins& Margins = *Rich->PrintMargins();
        // Both margins are summed and turned into twips in the control's units; 1440 twips make an
        // inch.
        const double MarginInches =
            MarginTwips(Margins.Left() + Margins.Right(), Rich->MeasurementUnits()) / 1440.0;
        int Thumb = 0;
        if (Rich->ScrollBars() == ssVertical || Rich->ScrollBars() == ssBoth) {
            int Min = 0;
            int Max = 0;
            // The thumb counts only when the vertical range is not empty.
            if (GetScrollRange(Rich->Handle(), SB_VERT, Min, Max) && Max > Min)
                Thumb = GetSystemMetrics(SM_CXHTHUMB);
        }
        return PrinterWidthFormatRect(Page, MarginInches, ScreenDpi, Rich->GutterWidth(), Thumb);
    }
    TRect Rect;
    Rect.Bottom = Rich->Height();
    Rect.Right = Rich->ClientWidth() - 2;
    const int Gutter = Rich->GutterWidth();
    const TWinControl* Host = Rich->Parent();
    // A borderless edit inside a data inspector starts at the top, 2 pixels left of the gutter;
    // inside a grid it starts one pixel lower and one pixel nearer.
    if (Rich->BorderStyle() == bsNone && Host != nullptr &&
        wwcommon::InheritsFromClassName(Host, "TwwDataInspector")) {
        Rect.Top = 0;
        Rect.Left = Gutter - 2;
    } else if (Rich->BorderStyle() == bsNone && dynamic_cast<const TCustomGrid*>(Host) != nullptr) {
        Rect.Top = 1;
        Rect.Left = Gutter - 1;
    } else if (Rich->Frame()->Enabled()) {
        int Left = 0;
        int Top = 0;
        // The margins move the right edge in from where it stands.
        int Right = Rect.Right;
        Rich->Frame()->GetEditMargins(Left, Top, Right);
        Rect.Left = Left + Gutter - 2;
        Rect.Top = Top;
        Rect.Right = Right;
        // A transparent window moves the text up by one pixel.
        if ((GetWindowLong(Rich->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0)
            Rect.Top -= 1;
        Rect.Bottom -= 2;
    } else {
        Rect.Top = 2;
        Rect.Left = Gutter - 2;
        Rect.Bottom -= 2;
    }
    return Rect;
}
