// platform/stdctrls/richeditprint.cpp: TCustomRichEdit's printing: the text laid out on the
// printer's page (or PageRect) and drawn a page at a time.
#include "platform/gfx/canvas.h"
#include "platform/gfx/device.h"
#include "platform/richtext/formatrangescope.h"
#include "platform/richtext/richedit.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/queue.h"

namespace {

int ToTwips(int Pixels, int Dpi)
{
    return static_cast<int>(static_cast<long long>(Pixels) * 1440 / (Dpi > 0 ? Dpi : 1));
}

} // namespace

void TCustomRichEdit::Print(const std::string& Caption)
{
    TPrinter* P = Printer();
    const HWND Wnd = Handle();
    P->SetTitle(Caption);
    P->BeginDoc();
    const HDC DC = P->Handle();
    const int LogX = GetDeviceCaps(DC, LOGPIXELSX);
    const int LogY = GetDeviceCaps(DC, LOGPIXELSY);
    FORMATRANGE Range;
    Range.hdc = DC;
    Range.hdcTarget = DC;
    if (IsRectEmpty(FPageRect)) {
        Range.rc = TRect{0, 0, ToTwips(P->PageWidth(), LogX), ToTwips(P->PageHeight(), LogY)};
    } else {
        Range.rc = TRect{ToTwips(FPageRect.Left, LogX), ToTwips(FPageRect.Top, LogY),
                         ToTwips(FPageRect.Right, LogX), ToTwips(FPageRect.Bottom, LogY)};
    }
    Range.rcPage = Range.rc;
    const TRect Saved = Range.rc;
    Range.chrg.cpMax = -1;
    const TFormatRangeScope Scope(Wnd, DC);
    // Positions count each paragraph end once; the window's text length counts it twice, so
    // the end is where a page places nothing more.
    LONG Last = 0;
    for (;;) {
        Range.rc = Saved;
        Range.chrg.cpMin = Last;
        const auto Next = static_cast<LONG>(
            SendMessage(Wnd, EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range)));
        if (Next == -1 || Next <= Last)
            break;
        Last = Next;
        // More to come when a page asked from here would place something.
        FORMATRANGE Probe = Range;
        Probe.rc = Saved;
        Probe.chrg.cpMin = Last;
        const auto After = static_cast<LONG>(
            SendMessage(Wnd, EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&Probe)));
        if (After == -1 || After <= Last)
            break;
        P->NewPage();
    }
    P->EndDoc();
}
