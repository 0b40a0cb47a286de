/*
 * Small Win32 helpers for the library's controls: a window style change, a check of child
 * placement, the desktop work area, and synthetic key and mouse messages.
 */
#include "dataaware/base/wwcommon_input.h"

#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <array>

namespace wwcommon {

void RemoveClipChildren(TWinControl* Control)
{
    const HWND Wnd = Control->Handle();
    // Reads the current style and clears only that bit, leaving every other style flag as it was.
    SetWindowLong(Wnd, GWL_STYLE, GetWindowLong(Wnd, GWL_STYLE) & ~LONG_PTR{WS_CLIPCHILDREN});
}

bool HasChildOutsideClient(const TWinControl* Control)
{
    if (Control == nullptr)
        return false;
    const TRect Client = Control->ClientRect();
    // Only direct windowed children that have a handle and a visible window are checked, and one
    // whose top-left point lies outside the client rectangle is enough.
    for (int I = 0; I < Control->ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Control->Controls(I));
        if (Child == nullptr || !Child->HandleAllocated() || !IsWindowVisible(Child->Handle()))
            continue;
        if (!PtInRect(Client, TPoint{Child->Left(), Child->Top()}))
            return true;
    }
    return false;
}

void GetDesktopWorkArea(TRect& Rect)
{
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Rect, 0);
}

void PostKeyWithModifier(HWND Wnd, int Key, int Modifier)
{
    // Saved holds the thread's whole keyboard state so that it can be put back after the two
    // posts.
    std::array<Byte, 256> Saved{};
    GetKeyboardState(Saved.data());
    std::array<Byte, 256> Pressed = Saved;
    // A high bit marks the entry as down in the keyboard state array, and only the low byte of
    // each code is used as the index.
    Pressed[static_cast<std::size_t>(Key & 0xFF)] = 0x81;
    Pressed[static_cast<std::size_t>(Modifier & 0xFF)] = 0x81;
    SetKeyboardState(Pressed.data());
    PostMessage(Wnd, WM_KEYDOWN, static_cast<WPARAM>(Key), 1);
    PostMessage(Wnd, WM_KEYUP, static_cast<WPARAM>(Key), 1);
    SetKeyboardState(Saved.data());
}

void PostLButtonUpToActiveControl()
{
    TCustomForm* Form = Screen != nullptr ? Screen->ActiveForm() : nullptr;
    if (Form == nullptr)
        return;
    TWinControl* Target = nullptr;
    // The form itself is checked first; otherwise the loop stops at the first direct windowed
    // child that has the button down.
    if (Form->ControlState().Contains(csLButtonDown)) {
        Target = Form;
    } else {
        for (int I = 0; I < Form->ControlCount() && Target == nullptr; ++I) {
            auto* Child = dynamic_cast<TWinControl*>(Form->Controls(I));
            if (Child != nullptr && Child->ControlState().Contains(csLButtonDown))
                Target = Child;
        }
    }
    if (Target != nullptr)
        PostMessage(Target->Handle(), WM_LBUTTONUP, 0, 0);
}

bool IsTextEditingKey(int Key)
{
    return Key == 8 || Key == 32 || Key == 46 || (Key >= 48 && Key <= 111) || Key > 145;
}

} // namespace wwcommon
