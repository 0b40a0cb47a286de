/*
 * Thin wrappers over the platform: enabling several controls in one call, reading the mouse
 * position relative to a control, and loading a bitmap resource only after checking that it
 * exists.
 */
#include "chart/core/teecontrolutils.h"

#include "platform/forms/control.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/resources.h"
#include "platform/ui/input.h"

void SetControlsEnabled(bool Enabled, std::initializer_list<TControl*> Controls)
{
    for (TControl* Control : Controls)
        if (Control != nullptr)
            Control->SetEnabled(Enabled);
}

TPoint GetCursorClientPos(const TControl* Control)
{
    return Control->ScreenToClient(GetCursorPos());
}

bool LoadBitmapResourceIfPresent(const std::string& Name, TBitmap* Bitmap)
{
    if (!FindResource(RT_BITMAP, Name))
        return false;
    Bitmap->LoadFromResourceName(Name);
    return true;
}
