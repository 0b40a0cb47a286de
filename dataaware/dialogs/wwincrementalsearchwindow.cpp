// dataaware/dialogs/wwincrementalsearchwindow.cpp: the search box's window: the library's edit
// frame (margins, edges, the unfocused text painted by the control), transparency, and Enter
// and Escape handed on to a dialog's buttons.
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "platform/forms/controlcanvas.h"
#include "platform/forms/messagemap.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"
#include "platform/ui/windowstyles.h"

namespace {

// A frame color equal to this value or to clNone counts as unset, and the control's own color is
// used instead.
constexpr TColor UnsetFrameColor = 0x1FFFFFFF;

bool IsColorSet(TColor Color)
{
    return Color != clNone && Color != UnsetFrameColor;
}

} // namespace

const TMessageMap& TwwIncrementalSearch::ClassMessageMap()
{
    // Handlers are sorted for lookup; any message not listed goes on to TCustomEdit's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwIncrementalSearch::CMEnter>(CM_ENTER),
        OnMessage<&TwwIncrementalSearch::CMExit>(CM_EXIT),
        OnMessage<&TwwIncrementalSearch::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TwwIncrementalSearch::WMPaint>(WM_PAINT),
        OnMessage<&TwwIncrementalSearch::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwIncrementalSearch::WMSetFont>(WM_SETFONT),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomEdit::ClassMessageMap};
    return Map;
}

bool TwwIncrementalSearch::TransparentInEffect() const
{
    // Transparency never applies at design time or when the frame is off.
    return FFrame->Transparent() && FFrame->Enabled() && !ComponentState().Contains(csDesigning);
}

void TwwIncrementalSearch::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    if (BorderStyle() == bsNone) {
        // A multi-line window takes the formatting rectangle.
        Params.Style |= ES_MULTILINE;
        Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL | ES_WANTRETURN);
    }
    // An enabled frame draws its own edges, so the window's border and client edge are removed.
    if (FFrame->Enabled()) {
        Params.Style &= ~static_cast<DWORD>(WS_BORDER);
        Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    }
    // WS_EX_TRANSPARENT is set only when the frame asks for it at creation; CMExit sets that
    // request before recreating the window.
    if (TransparentInEffect() && FFrame->CreateTransparent())
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TwwIncrementalSearch::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // Height and edit rectangle are set after the window exists, because UpdateEditRect needs a
    // handle.
    if (BorderStyle() == bsNone && AutoSize())
        FFrame->AdjustControlHeight();
    UpdateEditRect();
    if (TransparentInEffect())
        wwcommon::RemoveClipChildren(this);
}

void TwwIncrementalSearch::UpdateEditRect()
{
    if (!HandleAllocated() || !FFrame->Enabled())
        return;
    int Left = 0, Top = 0, Right = 0;
    FFrame->GetEditMargins(Left, Top, Right);
    // From the frame's left and top margins and the client size: margins 2 and 1 in a 100 by 20
    // client give {2, 1, 99, 21}.
    const TRect R{Left, Top, ClientWidth() - 1, ClientHeight() + 1};
    SendToEdit(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TwwIncrementalSearch::CMEnter(TMessage& Message)
{
    UpdateEditRect();
    FFocused = true;
    // A left-button click into the box does not select everything, so the click can place the
    // caret.
    if (AutoSelect() && !KeyboardStateToShiftState().Contains(ssLeft))
        SelectAll();
    Inherited(Message);
    if (TransparentInEffect() && HandleAllocated()) {
        // The transparent style is taken off the live window while it has focus; CMExit brings it
        // back by recreating the window.
        SetWindowLong(Handle(), GWL_EXSTYLE,
                      GetWindowLong(Handle(), GWL_EXSTYLE) &
                          ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT));
        Invalidate();
    }
    if (FFrame->Enabled())
        Invalidate();
}

void TwwIncrementalSearch::CMExit(TMessage& Message)
{
    Inherited(Message);
    FFocused = false;
    if (TransparentInEffect()) {
        FFrame->SetCreateTransparent(true);
        RecreateWnd();
    }
    if (FFrame->Enabled()) {
        Invalidate();
        // The invalidations let the unfocused painting in WMPaint replace the edit's own drawing.
        InvalidateTransparentControl(this, false);
    }
}

void TwwIncrementalSearch::CNKeyDown(TMessage& Message)
{
    // A multi-line window keeps Enter and Escape: the dialog's buttons hear them too.
    if (!ComponentState().Contains(csDesigning) &&
        (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && HandleAllocated() &&
        (GetWindowLong(Handle(), GWL_STYLE) & ES_MULTILINE) != 0 && Parent() != nullptr &&
        Parent()->HandleAllocated())
        PostMessage(Parent()->Handle(), WM_KEYDOWN, Message.WParam, Message.LParam);
    Inherited(Message);
}

void TwwIncrementalSearch::WMPaint(TMessage& Message)
{
    // The canvas is created on the first paint and kept for later ones.
    if (FCanvas == nullptr) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(this);
    }
    // A focused box, or one without the frame, lets the edit paint itself and then draws the
    // frame's edges on the window DC; an unfocused framed box is painted wholly by PaintUnfocused.
    if (FFocused || !FFrame->Enabled()) {
        Inherited(Message);
        if (FFrame->Enabled() && HandleAllocated()) {
            const HDC DC = GetDC(Handle());
            {
                // The scope ties the DC to the canvas only for this block, so the canvas lets go
                // of it before ReleaseDC.
                TControlCanvas::TPaintScope Scope(FCanvas.get(), DC);
                DrawFrameEdges(this, FFrame.get(), FCanvas.get(), FFocused);
            }
            ReleaseDC(Handle(), DC);
        }
        return;
    }
    TPaintStruct PS;
    const HDC DC = BeginPaint(Handle(), PS);
    {
        TControlCanvas::TPaintScope Scope(FCanvas.get(), DC);
        PaintUnfocused(FCanvas.get());
    }
    EndPaint(Handle(), PS);
    Message.Result = 0;
}

void TwwIncrementalSearch::PaintUnfocused(TCanvas* Canvas)
{
    Canvas->Font()->Assign(Font());
    // Disabled text uses clInactiveCaption, except when the background already has that color.
    if (!Enabled() && Color() != clInactiveCaption)
        Canvas->Font()->SetColor(clInactiveCaption);
    const TRect Client = ClientRect();
    // A transparent frame leaves the background unfilled, so what lies behind shows through.
    if (!FFrame->Transparent()) {
        Canvas->Brush()->SetColor(IsColorSet(FFrame->NonFocusColor()) ? FFrame->NonFocusColor()
                                                                      : Color());
        Canvas->FillRect(Client);
    }
    int Left = 0, Top = 0, Right = 0;
    FFrame->GetEditMargins(Left, Top, Right);
    // The font color comes from the transparent non-focus color first, then the non-focus font
    // color, else the control's font.
    if (FFrame->Transparent() && IsColorSet(FFrame->NonFocusTransparentFontColor()))
        Canvas->Font()->SetColor(FFrame->NonFocusTransparentFontColor());
    else if (IsColorSet(FFrame->NonFocusFontColor()))
        Canvas->Font()->SetColor(FFrame->NonFocusFontColor());
    const TRect Inner{Client.Left + 1, Client.Top + 1, Client.Right - 1, Client.Bottom - 1};
    // A password character hides each character, so "abc" with '*' shows "***".
    const std::string Shown =
        PasswordChar() != 0 ? std::string(Text().size(), PasswordChar()) : Text();
    // Text is drawn inside a one-pixel inset, with the offsets reduced by one to match.
    DrawControlText(Canvas, Inner, Left - 1, Top - 1, Shown, 0, dctNoFill);
    DrawFrameEdges(this, FFrame.get(), Canvas, false);
}

void TwwIncrementalSearch::WMEraseBkgnd(TMessage& Message)
{
    // A nonzero result reports the background as erased, so an unfocused transparent box keeps
    // what lies behind it.
    if (TransparentInEffect() && !FFocused) {
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TwwIncrementalSearch::WMSetFont(TMessage& Message)
{
    Inherited(Message);
    // EM_SETMARGINS with EC_LEFTMARGIN and EC_RIGHTMARGIN and a zero width clears both margins
    // after the font change, leaving the spacing to the frame's edit rectangle.
    if (FFrame->Enabled() && HandleAllocated())
        SendToEdit(EM_SETMARGINS, 3, 0);
}
