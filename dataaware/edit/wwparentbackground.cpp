/*
 * Shows a control's parent under the control. The device context's origin is shifted back by the
 * control's position, so the parent's erase and paint messages land where the control sits. The
 * saved context state is restored afterwards, even when painting throws.
 */
#include "dataaware/edit/wwparentbackground.h"

#include "platform/forms/wincontrol.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/messages.h"

void PaintParentUnder(TWinControl* Control, TCanvas* DC)
{
    TWinControl* Parent = Control->Parent();
    if (Parent == nullptr || DC == nullptr)
        return;
    const int Level = DC->SaveDC();
    try {
        DC->OffsetViewportOrgEx(-Control->Left(), -Control->Top());
        Parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
        Parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    } catch (...) {
        DC->RestoreDC(Level);
        throw;
    }
    DC->RestoreDC(Level);
}
