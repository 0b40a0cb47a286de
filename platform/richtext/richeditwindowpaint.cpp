/*
 * Draws and scrolls the edit window. TextRect gives the area the text fills: either the client
 * area inset by one pixel, or a rectangle set through EMSetRect. The layout is wrapped to that
 * width. ScrollX and ScrollY are layout offsets. Scroll-bar messages, the wheel, EMLineScroll and
 * caret-following all move them through ScrollTo, which clamps them and then refreshes the bars,
 * the picture and the caret. ToClient and ToLayout convert between layout and client points with
 * the same offsets. EMFormatRange draws pages on another device using a separately cached layout,
 * which a null range discards.
 */
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace richedit {

namespace {

// Twips to pixels of a device.
int TwipsToPixels(int Twips, int Dpi)
{
    // Widened to long long so Twips * Dpi cannot overflow before the division by 1440 twips an
    // inch; for example, 2880 twips at 96 dpi gives 192 pixels.
    return static_cast<int>(static_cast<long long>(Twips) * Dpi / 1440);
}

int LineHeightOf(TRichLayout& Layout)
{
    // The first line's height, at least 1, is the step for line scrolling and the wheel; with no
    // lines the step is 16 pixels.
    return Layout.LineCount() > 0 ? std::max(1, Layout.Line(0).Height) : 16;
}

} // namespace

TRect TRichEditWindow::TextRect() const
{
    // A rectangle set by EMSetRect is returned as given, without insetting or clamping.
    if (OwnRect)
        return FormatRect;
    TRect Client;
    GetClientRect(Wnd, Client);
    // A small gap on the left and top, as the system's edits keep.
    return TRect{Client.Left + 1, Client.Top + 1, std::max(Client.Left + 1, Client.Right - 1),
                 std::max(Client.Top + 1, Client.Bottom - 1)};
}

void TRichEditWindow::Relayout()
{
    const TRect R = TextRect();
    // ES_AUTOHSCROLL turns wrapping off, so lines run as wide as they are and are scrolled
    // sideways instead.
    const bool Wrap = !Has(ES_AUTOHSCROLL);
    Editor.SetPageHeight(R.Height());
    Layout().SetWordWrap(Wrap);
    Layout().SetRightToLeft(GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_RTLREADING);
    // At least 1 pixel, so an empty or inverted rectangle never gives the layout a zero width.
    Layout().SetWidth(std::max(1, R.Width()));
    // Re-clamps the old scroll position to the new content size. ScrollTo does nothing when the
    // position is unchanged, so the bars, the repaint and the caret are refreshed here as well.
    ScrollTo(ScrollX, ScrollY);
    UpdateScrollBars();
    Invalidate();
    ShowCaret();
}

void TRichEditWindow::UpdateScrollBars()
{
    // A static local, so the count is shared by every window. Calls enter while it is 0, 1 or 2,
    // so at most three nest.
    static int Depth = 0;
    if (Depth > 2)
        return; // a bar shown or hidden changes the client area, which comes back here
    ++Depth;
    const TRect R = TextRect();
    // With ES_DISABLENOSCROLL the bars are disabled rather than hidden when everything fits.
    const UINT Keep = Has(ES_DISABLENOSCROLL) ? UINT(SIF_DISABLENOSCROLL) : 0u;
    if (Has(WS_VSCROLL)) {
        TScrollInfo Info;
        Info.fMask = SIF_ALL | Keep;
        // nMax is the last pixel row and nPage is the visible height. For content 500 high in a
        // view of 200, the position runs from 0 to 300, matching the clamp in ScrollTo.
        Info.nMax = std::max(0, Layout().Height() - 1);
        Info.nPage = static_cast<UINT>(std::max(0, R.Height()));
        Info.nPos = ScrollY;
        SetScrollInfo(Wnd, SB_VERT, Info, true);
    }
    if (Has(WS_HSCROLL)) {
        TScrollInfo Info;
        Info.fMask = SIF_ALL | Keep;
        Info.nMax = std::max(0, Layout().ContentWidth() - 1);
        Info.nPage = static_cast<UINT>(std::max(0, R.Width()));
        Info.nPos = ScrollX;
        SetScrollInfo(Wnd, SB_HORZ, Info, true);
    }
    --Depth;
}

void TRichEditWindow::ScrollTo(int X, int Y)
{
    const TRect R = TextRect();
    // The furthest scroll is content size minus view size, floored at 0. Content 300 wide in a
    // view 400 wide keeps X at 0.
    X = std::clamp(X, 0, std::max(0, Layout().ContentWidth() - R.Width()));
    Y = std::clamp(Y, 0, std::max(0, Layout().Height() - R.Height()));
    // Callers that need a repaint even when nothing moved must ask for it themselves.
    if (X == ScrollX && Y == ScrollY)
        return;
    ScrollX = X;
    ScrollY = Y;
    UpdateScrollBars();
    Invalidate();
    ShowCaret();
}

void TRichEditWindow::ScrollCaretIntoView()
{
    const TRect R = TextRect();
    const TRect C = Editor.CaretRect();
    const TPoint P{C.Left, C.Top};
    const int H = C.Height();
    int X = ScrollX, Y = ScrollY;
    // A caret above the view is aligned to the top; one below it is aligned to the bottom so its
    // whole height shows. With Y 0, view height 100 and a caret at 95 that is 16 high, Y becomes
    // 11.
    if (P.Y < Y)
        Y = P.Y;
    else if (P.Y + H > Y + R.Height())
        Y = P.Y + H - R.Height();
    // Horizontally the caret counts as one pixel wide.
    if (P.X < X)
        X = P.X;
    else if (P.X + 1 > X + R.Width())
        X = P.X + 1 - R.Width();
    ScrollTo(X, Y);
}

void TRichEditWindow::Invalidate()
{
    // Passing false skips erasing, because Paint fills the background itself.
    InvalidateRect(Wnd, nullptr, false);
}

void TRichEditWindow::ShowCaret()
{
    // The caret exists only while focused. It is recreated each time so its height follows the
    // current line; its width is 1.
    if (!Focused)
        return;
    const TRect C = Editor.CaretRect();
    const TPoint P = ToClient(TPoint{C.Left, C.Top});
    CreateCaret(Wnd, nullptr, 1, std::max(1, C.Height()));
    SetCaretPos(P.X, P.Y);
    ::ShowCaret(Wnd);
}

TPoint TRichEditWindow::ToClient(TPoint P) const
{
    const TRect R = TextRect();
    return TPoint{P.X + R.Left - ScrollX, P.Y + R.Top - ScrollY};
}

TPoint TRichEditWindow::ToLayout(TPoint P) const
{
    const TRect R = TextRect();
    return TPoint{P.X - R.Left + ScrollX, P.Y - R.Top + ScrollY};
}

void TRichEditWindow::Paint(HDC DC)
{
    TRect Client;
    GetClientRect(Wnd, Client);
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(Back);
    DC->FillRect(Client);
    const TRect R = TextRect();
    // Saving the DC lets the clip to the text rectangle be undone after drawing.
    const int Saved = DC->SaveDC();
    DC->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
    TRichPaintOptions Options;
    // When unfocused with HideSel set, the range 0 to 0 draws no selection.
    const bool ShowSel = Focused || !HideSel;
    Options.SelStart = ShowSel ? Editor.SelStart() : 0;
    Options.SelEnd = ShowSel ? Editor.SelEnd() : 0;
    Options.WindowColor = Back;
    Options.FillBackground = false;
    // The origin puts layout point (ScrollX, ScrollY) at the text rectangle's top-left corner;
    // FillBackground is off because the client area was filled above.
    Layout().Draw(DC, TPoint{R.Left - ScrollX, R.Top - ScrollY}, R, Options);
    DC->RestoreDC(Saved);
}

LRESULT TRichEditWindow::WMPaint(WPARAM Given)
{
    // A non-zero WPARAM is a DC supplied by the sender, drawn on directly without BeginPaint.
    if (Given != 0) {
        Paint(reinterpret_cast<HDC>(Given));
        return 0;
    }
    TPaintStruct PS;
    if (HDC DC = BeginPaint(Wnd, PS)) {
        Paint(DC);
        EndPaint(Wnd, PS);
    }
    return 0;
}

LRESULT TRichEditWindow::WMSize()
{
    Relayout();
    return 0;
}

LRESULT TRichEditWindow::WMFocus(bool Gained)
{
    // Focused is set before ShowCaret, which checks it. The repaint shows or hides the selection
    // as HideSel says.
    Focused = Gained;
    if (Gained) {
        ShowCaret();
    } else {
        DestroyCaret();
    }
    Invalidate();
    // The parent gets WM_COMMAND with the control id in the low word and EN_SETFOCUS or
    // EN_KILLFOCUS in the high word.
    const auto Id = static_cast<unsigned>(GetWindowLong(Wnd, GWL_ID));
    SendMessage(GetParent(Wnd), WM_COMMAND, MakeWParam(Id, Gained ? EN_SETFOCUS : EN_KILLFOCUS),
                static_cast<LPARAM>(Wnd));
    return 0;
}

LRESULT TRichEditWindow::WMVScroll(WPARAM Request)
{
    const TRect R = TextRect();
    const int Line = LineHeightOf(Layout());
    switch (LoWord(Request)) {
    case SB_LINEUP:
        ScrollTo(ScrollX, ScrollY - Line);
        break;
    case SB_LINEDOWN:
        ScrollTo(ScrollX, ScrollY + Line);
        break;
    case SB_PAGEUP:
        // A page keeps one line of overlap and is never less than a line; height 200 with 16-pixel
        // lines moves 184.
        ScrollTo(ScrollX, ScrollY - std::max(Line, R.Height() - Line));
        break;
    case SB_PAGEDOWN:
        ScrollTo(ScrollX, ScrollY + std::max(Line, R.Height() - Line));
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        TScrollInfo Info;
        Info.fMask = SIF_TRACKPOS;
        // The target position is read from the bar's track position, not from Request.
        GetScrollInfo(Wnd, SB_VERT, Info);
        ScrollTo(ScrollX, Info.nTrackPos);
        break;
    }
    case SB_TOP:
        ScrollTo(ScrollX, 0);
        break;
    case SB_BOTTOM:
        // Asking for the full height lets ScrollTo clamp to the last page.
        ScrollTo(ScrollX, Layout().Height());
        break;
    default:
        break;
    }
    return 0;
}

LRESULT TRichEditWindow::WMHScroll(WPARAM Request)
{
    const TRect R = TextRect();
    const int Step = 8;
    switch (LoWord(Request)) {
    case SB_LINELEFT:
        ScrollTo(ScrollX - Step, ScrollY);
        break;
    case SB_LINERIGHT:
        ScrollTo(ScrollX + Step, ScrollY);
        break;
    case SB_PAGELEFT:
        // A horizontal page is the full text width, with no overlap.
        ScrollTo(ScrollX - R.Width(), ScrollY);
        break;
    case SB_PAGERIGHT:
        ScrollTo(ScrollX + R.Width(), ScrollY);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        TScrollInfo Info;
        Info.fMask = SIF_TRACKPOS;
        GetScrollInfo(Wnd, SB_HORZ, Info);
        ScrollTo(Info.nTrackPos, ScrollY);
        break;
    }
    default:
        break;
    }
    return 0;
}

LRESULT TRichEditWindow::WMMouseWheel(WPARAM WParam)
{
    // The signed high word is positive when turned away from the user, which scrolls up. One notch
    // of 120 with 16-pixel lines moves 48 pixels.
    const auto Delta = static_cast<std::int16_t>(HiWord(WParam));
    // Three lines a notch.
    ScrollTo(ScrollX, ScrollY - Delta * 3 * LineHeightOf(Layout()) / WHEEL_DELTA);
    return 0;
}

LRESULT TRichEditWindow::EMGetRect(LPARAM Rect)
{
    if (auto* R = reinterpret_cast<TRect*>(Rect))
        *R = TextRect();
    return 0;
}

LRESULT TRichEditWindow::EMSetRect(LPARAM Rect)
{
    const auto* R = reinterpret_cast<const TRect*>(Rect);
    // A null rectangle returns to the one derived from the client area.
    OwnRect = R != nullptr;
    if (R != nullptr)
        FormatRect = *R;
    Relayout();
    return 0;
}

LRESULT TRichEditWindow::EMLineScroll(LPARAM Lines)
{
    const int First = Layout().LineFromY(ScrollY);
    // Moves the first visible line by Lines, kept within the existing lines, then scrolls to that
    // line's top; near the end ScrollTo may stop short of it.
    const int Target =
        std::clamp(First + static_cast<int>(Lines), 0, std::max(0, Layout().LineCount() - 1));
    ScrollTo(ScrollX, Layout().LineTop(Target));
    return 1;
}

LRESULT TRichEditWindow::EMGetFirstVisibleLine()
{
    return Layout().LineFromY(ScrollY);
}

LRESULT TRichEditWindow::EMSetBkgndColor(WPARAM System, LPARAM Color)
{
    const TColor Old = Back;
    // A non-zero System picks clWindow; otherwise the low 24 bits of Color are used. The previous
    // colour is returned.
    Back = System != 0 ? clWindow : static_cast<TColor>(Color & 0x00FFFFFF);
    Invalidate();
    return Old;
}

LRESULT TRichEditWindow::EMHideSelection(WPARAM Hide)
{
    HideSel = Hide != 0;
    Invalidate();
    return 0;
}

LRESULT TRichEditWindow::EMScrollCaret()
{
    ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::EMSetTypographyOptions(WPARAM Options, LPARAM Mask)
{
    // Only the TO_ADVANCEDTYPOGRAPHY bit named in Mask is applied; the result is 1 either way.
    if (Mask & TO_ADVANCEDTYPOGRAPHY)
        AdvancedTypography = (Options & TO_ADVANCEDTYPOGRAPHY) != 0;
    return 1;
}

LRESULT TRichEditWindow::EMFormatRange(WPARAM Draw, LPARAM Range)
{
    auto* FR = reinterpret_cast<FORMATRANGE*>(Range);
    if (FR == nullptr) {
        PageLayout.reset(); // the cache goes
        PageDC = nullptr;
        return 0;
    }
    // Layout is measured on hdcTarget when given, otherwise on hdc.
    HDC Target = FR->hdcTarget != nullptr ? FR->hdcTarget : FR->hdc;
    if (Target == nullptr)
        return 0;
    // Floored at 1 so the rounding below never divides by zero.
    const int DpiX = std::max(1, GetDeviceCaps(Target, LOGPIXELSX));
    const int DpiY = std::max(1, GetDeviceCaps(Target, LOGPIXELSY));
    const int Width = std::max(1, TwipsToPixels(FR->rc.Width(), DpiX));
    // The cached layout is reused while the target DC and the width stay the same.
    if (!PageLayout || PageDC != Target || PageWidth != Width) {
        PageLayout = std::make_unique<TRichLayout>(Document());
        PageLayout->SetCanvas(Target);
        PageLayout->SetWidth(Width);
        PageDC = Target;
        PageWidth = Width;
    }
    const CHARRANGE R = this->Range(FR->chrg);
    // A start at or past the end of non-empty text returns Length without laying anything out.
    if (R.cpMin >= Length() && Length() > 0)
        return Length();
    const int Height = std::max(1, TwipsToPixels(FR->rc.Height(), DpiY));
    const TPoint Origin{TwipsToPixels(FR->rc.Left, DpiX), TwipsToPixels(FR->rc.Top, DpiY)};
    TRichPaintOptions Options;
    Options.FillBackground = false;
    int Used = 0;
    // Draw 0 passes no DC, so the page is only measured. Used pixels become whole twips rounded
    // up: 100 pixels at 96 dpi give 1500.
    const int Next = PageLayout->DrawPage(Draw != 0 ? FR->hdc : nullptr, Origin, R.cpMin, Height,
                                          &Used, Options);
    // The rectangle comes back as high as the lines placed in it, rounded up to whole twips.
    FR->rc.Bottom =
        FR->rc.Top + static_cast<int>((static_cast<long long>(Used) * 1440 + DpiY - 1) / DpiY);
    return std::min(Next, Length());
}

} // namespace richedit
