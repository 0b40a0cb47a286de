/*
 * Repaints what shows through controls whose parent windows carry WS_EX_TRANSPARENT, and draws the
 * pieces the edit-like controls paint themselves: aligned text, a highlight focus rectangle, and
 * ellipsis and combo button faces. The repaint walks up from the control's parent, invalidating
 * the control's screen rectangle in each windowed ancestor while the ancestors stay transparent.
 * DrawControlText turns its alignment and option bits into DrawText flags. The focus-rectangle
 * helper restores the brush style, pen colour and text colour it changes.
 */
#include "dataaware/base/wwframedraw.h"

#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwframe.h"
#include "platform/forms/wincontrol.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device.h"
#include "platform/gfx/rop.h"
#include "platform/gfx/textlayout.h"
#include "platform/ui/paint.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>

namespace {

// A control without a window handle counts as not transparent, so the walk up the parents stops
// there.
bool IsTransparentWindow(TWinControl* Control)
{
    return Control != nullptr && Control->HandleAllocated() &&
           (GetWindowLong(Control->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

} // namespace

bool ParentHasTransparentStyle(TControl* Control)
{
    return Control != nullptr && IsTransparentWindow(Control->Parent());
}

void InvalidateUnderTransparentParents(TControl* Control, bool Erase)
{
    if (Control == nullptr || Control->Parent() == nullptr)
        return;
    // The control's rectangle on the screen; a negative left or top is cut away.
    TWinControl* Parent = Control->Parent();
    // Example: Left -5 and Width 20 give an origin x of 0 and a width of 15, so only the visible
    // part is invalidated.
    const TPoint Origin =
        Parent->ClientToScreen(TPoint{std::max(Control->Left(), 0), std::max(Control->Top(), 0)});
    const int Width = Control->Width() + std::min(Control->Left(), 0);
    const int Height = Control->Height() + std::min(Control->Top(), 0);
    // The first ancestor that is not transparent is still invalidated before the loop breaks,
    // because that window paints the background the transparent windows show.
    for (TWinControl* At = Parent; At != nullptr; At = At->Parent()) {
        if (At->HandleAllocated()) {
            const TPoint TopLeft = At->ScreenToClient(Origin);
            const TRect R{TopLeft.X, TopLeft.Y, TopLeft.X + Width, TopLeft.Y + Height};
            InvalidateRect(At->Handle(), &R, Erase);
        }
        if (!IsTransparentWindow(At))
            break;
    }
}

void InvalidateTransparentControl(TControl* Control, bool /*Erase*/)
{
    // Whether to erase comes only from the frame; a control without a frame property never erases.
    const TwwEditFrame* Frame = Control != nullptr ? wwcommon::ReadFrameProperty(Control) : nullptr;
    InvalidateUnderTransparentParents(Control,
                                      Frame != nullptr && Frame->TransparentClearsBackground());
}

bool TextLineFillsRect(TCanvas* DC, const TRect& Rect, unsigned TextFormat)
{
    TRect Line{0, 0, Rect.Right - Rect.Left, 0};
    DC->DrawText(" ", Line, TextFormat | DT_CALCRECT);
    return Line.Bottom - Line.Top + 2 * GetSystemMetrics(SM_CYBORDER) + 3 >= Rect.Bottom - Rect.Top;
}

void DrawControlText(TCanvas* Canvas, const TRect& Rect, int LeftOffset, int TopOffset,
                     const std::string& Text, int Alignment, int Options)
{
    const int Width = Rect.Right - Rect.Left;
    const int Height = Rect.Bottom - Rect.Top;
    // R is built relative to Rect's top-left corner and moved onto it afterwards; its bottom stays
    // one pixel short of the height.
    TRect R;
    unsigned Format = DT_NOPREFIX | DT_EXPANDTABS;
    switch (Alignment) {
    case 1:
        R = TRect{LeftOffset, TopOffset, Width - 2, Height - 1};
        Format |= DT_RIGHT;
        break;
    case 2:
        // Centred text ignores the offset, keeping only a 2-pixel indent when the offset is over
        // 3.
        R = TRect{LeftOffset > 3 ? 2 : 0, TopOffset, Width, Height - 1};
        Format |= DT_CENTER;
        break;
    default:
        R = TRect{LeftOffset, TopOffset, Width, Height - 1};
        break;
    }
    OffsetRect(R, Rect.Left, Rect.Top);

    Canvas->Brush()->SetStyle(bsSolid);
    if ((Options & dctNoFill) == 0)
        Canvas->FillRect(Rect);
    // The fill uses the solid brush, then a transparent background mode keeps DrawText from
    // painting its own background over it.
    Canvas->SetBkMode(TRANSPARENT);

    if ((Options & dctAllowPrefix) != 0)
        Format &= ~DT_NOPREFIX;
    if ((Options & dctWordBreak) != 0)
        Format |= DT_WORDBREAK;
    if ((Options & dctSingleLineCentred) != 0)
        Format |= DT_SINGLELINE | DT_VCENTER;
    // A rectangle that holds one line only, or an ellipsis, draws one line.
    if ((Format & DT_WORDBREAK) != 0 &&
        ((Options & dctEndEllipsis) != 0 || TextLineFillsRect(Canvas, R, Format)))
        Format &= ~DT_WORDBREAK;
    if ((Options & dctEndEllipsis) != 0)
        Format |= DT_END_ELLIPSIS;
    Canvas->DrawText(Text, R, Format);
}

void DrawHighlightFocusRect(TCanvas* Canvas, const TRect& Rect)
{
    const TBrushStyle BrushStyle = Canvas->Brush()->Style();
    const TColor PenColor = Canvas->Pen()->Color();
    const TColor TextColor = Canvas->TextColor();
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(clHighlight);
    // The outline is drawn with a clear brush in clHighlight, and the text colour is clHighlight
    // only around DrawFocusRect.
    Canvas->Rectangle(Rect);
    Canvas->SetTextColor(clHighlight);
    Canvas->Brush()->SetStyle(BrushStyle);
    Canvas->Pen()->SetColor(PenColor);
    Canvas->DrawFocusRect(Rect);
    Canvas->SetTextColor(TextColor);
}

void DrawEllipsisButtonFace(TCanvas* Canvas, const TRect& Rect, bool ButtonDown, bool PaintCopy,
                            bool Transparent, bool NoEdge, bool /*Enabled*/)
{
    unsigned Flags = BF_RECT;
    if (ButtonDown && !PaintCopy)
        Flags |= BF_FLAT;
    if (!Transparent)
        Flags |= BF_MIDDLE;
    if (!NoEdge) {
        TRect Edge = Rect;
        Canvas->DrawEdge(Edge, EDGE_RAISED, Flags);
    }
    const int Width = Rect.Right - Rect.Left;
    const int Height = Rect.Bottom - Rect.Top;
    // Example: a button 16 wide gives Side 17 / 8 = 2 and a centre at Left + 8, moved to Left + 7
    // when up, so the dots start at Left + 3, Left + 7 and Left + 11.
    const int Side = std::max(1, (Width + 1) / 8);
    int X = Rect.Left + Width / 2;
    int Y = Rect.Top + (Height + 1) / 2;
    // An unpressed button's dots sit one pixel up and left, so pressing appears to push them
    // down-right.
    if (!ButtonDown) {
        --X;
        --Y;
    }
    for (int Left : {X - 2 * Side, X, X + 2 * Side})
        Canvas->PatBlt(Left, Y, Side, Side, BLACKNESS);
}

void DrawComboButtonFace(TCanvas* Canvas, const TRect& Rect, bool ButtonDown, bool PaintCopy,
                         bool Enabled)
{
    unsigned State = DFCS_SCROLLCOMBOBOX;
    // A disabled button never looks pushed, and a control painted as a copy always looks up.
    if (!Enabled)
        State |= DFCS_INACTIVE;
    else if (ButtonDown && !PaintCopy)
        State |= DFCS_PUSHED | DFCS_FLAT;
    Canvas->DrawFrameControl(Rect, DFC_SCROLL, State);
}
