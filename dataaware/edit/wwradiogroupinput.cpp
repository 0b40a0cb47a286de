// dataaware/edit/wwradiogroupinput.cpp: the radio group's focus and keys: the focus goes on to
// the checked button, Enter hands it back to the parent, and the frame follows the focus.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

void TwwCustomRadioGroup::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // The focus passes to a button unless FTabbingIn is set or there are no buttons. The checked
    // button is preferred, and the first button is used otherwise.
    if (FTabbingIn || FButtons.empty())
        return;
    TGroupButton* Target = FItemIndex >= 0 && FItemIndex < ButtonCount()
                               ? FButtons[static_cast<std::size_t>(FItemIndex)]
                               : FButtons.front();
    if (Target->CanFocus())
        Target->SetFocus();
}

void TwwCustomRadioGroup::CMEnter(TMessage& Message)
{
    FFocused = true;
    // Once focused, IsTransparent no longer holds for a transparent frame, so the live window
    // drops WS_EX_TRANSPARENT.
    if (FFrame->Enabled() && FFrame->Transparent() && !Transparent() && HandleAllocated())
        SetWindowLong(Handle(), GWL_EXSTYLE,
                      GetWindowLong(Handle(), GWL_EXSTYLE) & ~LONG_PTR{WS_EX_TRANSPARENT});
    if (FFrame->Enabled())
        Invalidate();
    Inherited(Message);
}

void TwwCustomRadioGroup::CMExit(TMessage& Message)
{
    FFocused = false;
    if (FFrame->Enabled() && FFrame->Transparent() && !Transparent())
        RecreateWnd();
    Invalidate();
    Inherited(Message);
}

void TwwCustomRadioGroup::KeyDown(Word& Key, TShiftState Shift)
{
    TwwCustomTransparentGroupBox::KeyDown(Key, Shift);
    // Enter always hands the focus to the parent. F2 does so only when the parent inherits from
    // TwwDBGrid.
    const bool InLibraryGrid = wwcommon::InheritsFromClassName(Parent(), "TwwDBGrid");
    if ((Key == VK_RETURN || (Key == VK_F2 && InLibraryGrid)) && Parent() != nullptr &&
        Parent()->CanFocus())
        Parent()->SetFocus();
}

void TwwCustomRadioGroup::KeyPress(char& Key)
{
    TwwCustomTransparentGroupBox::KeyPress(Key);
}
