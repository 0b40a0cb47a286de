/*
 * Keeps a windowless push button's down state and its face. SetDown and OtherWentDown handle the
 * group rules, and Press, Drag and Release follow one mouse press through FDragging. Each call
 * only reports what changed, and the button itself paints and tells its group.
 */
#include "platform/stdctrls/buttonlatch.h"

#include "platform/forms/wincontrol.h"

bool TButtonLatch::SetDown(bool Value)
{
    // A button outside any group (index 0) never stays down.
    if (FGroupIndex == 0)
        Value = false;
    // For example, a down button without AllowAllUp refuses SetDown(false). It stays down until
    // OtherWentDown releases it.
    if (Value == FDown || (FDown && !FAllowAllUp))
        return false;
    FDown = Value;
    FState = Value ? bsExclusive : bsUp;
    return true;
}

bool TButtonLatch::OtherWentDown(bool OtherDown)
{
    if (!OtherDown || !FDown)
        return false;
    FDown = false;
    FState = bsUp;
    return true;
}

bool TButtonLatch::Press()
{
    FDragging = true;
    if (FDown)
        return false;
    FState = bsDown;
    return true;
}

bool TButtonLatch::Drag(bool Inside)
{
    if (!FDragging)
        return false;
    // A down button keeps the exclusive face while it is dragged.
    const TButtonState New = FDown ? bsExclusive : Inside ? bsDown : bsUp;
    if (New == FState)
        return false;
    FState = New;
    return true;
}

TButtonLatch::TRelease TButtonLatch::Release(bool Inside)
{
    TRelease Out;
    if (!FDragging)
        return Out;
    FDragging = false;
    Out.Pressed = true;
    Out.Clicked = Inside;
    // An ungrouped button springs back up; a grouped one toggles only when released inside.
    if (FGroupIndex == 0)
        FState = bsUp;
    else if (Inside)
        Out.DownChanged = SetDown(!FDown);
    // If Down did not change, the face is set to match it, undoing the bsDown face that Press
    // gave.
    if (!Out.DownChanged && FGroupIndex != 0)
        FState = FDown ? bsExclusive : bsUp;
    return Out;
}

void TButtonLatch::Normalise(bool Enabled)
{
    if (!Enabled)
        FState = bsDisabled;
    else if (FState == bsDisabled)
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
}

bool InsideButton(int X, int Y, int Width, int Height)
{
    return X >= 0 && X < Width && Y >= 0 && Y <= Height;
}

void TellGroupDown(TControl* Button, unsigned Message, int GroupIndex)
{
    TWinControl* Parent = Button->Parent();
    if (GroupIndex == 0 || Parent == nullptr)
        return;
    TMessage Told{Message, static_cast<WPARAM>(GroupIndex), reinterpret_cast<LPARAM>(Button), 0};
    // Every control of the parent, Button included, gets the message through its WindowProc.
    for (int I = 0; I < Parent->ControlCount(); ++I)
        Parent->Controls(I)->WindowProc(Told);
}
