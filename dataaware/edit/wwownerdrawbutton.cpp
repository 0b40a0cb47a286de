// dataaware/edit/wwownerdrawbutton.cpp: the owner-drawn buttons' shared window and paint steps.
#include "dataaware/edit/wwownerdrawbutton.h"

#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/edit/wwparentbackground.h"
#include "platform/forms/wincontrol.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowstyles.h"

// Only references are kept, so the button and frame must outlive this object.
TwwOwnerDrawButton::TwwOwnerDrawButton(TWinControl& Button, TwwEditFrame& Frame)
    : FButton(Button), FFrame(Frame)
{
}

TwwOwnerDrawButton::~TwwOwnerDrawButton() = default;

bool TwwOwnerDrawButton::TransparentInEffect() const
{
    return FFrame.Transparent() && FFrame.IsEditFrameInEffect();
}

TControlCanvas* TwwOwnerDrawButton::Canvas()
{
    // The canvas is made on first use and bound to the button.
    if (!FCanvas) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(&FButton);
    }
    return FCanvas.get();
}

void TwwOwnerDrawButton::AdjustParams(TCreateParams& Params) const
{
    if (TransparentInEffect())
        Params.ExStyle |= WS_EX_TRANSPARENT;
    // The button-type bits are replaced by the owner-draw style, so the window sends draw
    // requests. Clearing the class's redraw styles stops a full repaint on every resize.
    Params.Style = (Params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TwwOwnerDrawButton::WindowCreated() const
{
    // The parent stops clipping its children, so it paints under the transparent button.
    if (TransparentInEffect() && FButton.Parent() != nullptr)
        wwcommon::RemoveClipChildren(FButton.Parent());
}

void TwwOwnerDrawButton::PaintOn(HDC DC, const std::function<void()>& Paint, bool WithFrame,
                                 bool AlwaysTransparent)
{
    {
        // The scope binds the canvas to DC only while Paint runs. The frame is then drawn straight
        // onto DC after the scope closes.
        TControlCanvas::TPaintScope Scope(Canvas(), DC);
        Paint();
    }
    if (WithFrame && FFrame.Enabled())
        FFrame.DrawWindowFrame(FButton.Focused(), AlwaysTransparent, DC);
}

void TwwOwnerDrawButton::DrawItem(const TDrawItemStruct& Item, const std::function<void()>& Paint,
                                  bool AlwaysTransparent)
{
    PaintOn(Item.hDC, Paint, true, AlwaysTransparent);
}

bool TwwOwnerDrawButton::PaintCopy(TMessage& Message, const std::function<void()>& Paint,
                                   bool WithFrame, bool AlwaysTransparent)
{
    // This applies only to a copy being painted, with its device context in WParam. Result 0 marks
    // the paint as handled.
    if (!FButton.ControlState().Contains(csPaintCopy) || Message.WParam == 0)
        return false;
    PaintOn(reinterpret_cast<HDC>(Message.WParam), Paint, WithFrame, AlwaysTransparent);
    Message.Result = 0;
    return true;
}

bool TwwOwnerDrawButton::LeaveUnerased(TMessage& Message, bool PaintedAsCopy,
                                       bool ShowsParent) const
{
    // At design time, or when neither a copy nor the parent shows, the background is erased as
    // usual.
    if (FButton.ComponentState().Contains(csDesigning) || !(PaintedAsCopy || ShowsParent))
        return false;
    // A copy gets no parent painted under it. Result 1 reports the background as erased.
    if (ShowsParent && !PaintedAsCopy)
        PaintParentUnder(&FButton, reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
    return true;
}
