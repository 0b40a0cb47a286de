// dataaware/edit/wwgroupbutton.cpp: TGroupButton, a radio group's button: it paints with the
// group's look, clicks only when the group may change, and hands its keys to the group.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <algorithm>

// The handlers are sorted at compile time; messages not listed here go on to TwwRadioButton's map.
const TMessageMap& TGroupButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TGroupButton::CNCommand>(CN_COMMAND),
        OnMessage<&TGroupButton::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TGroupButton::WMSetFocus>(WM_SETFOCUS),
    });
    static constexpr TMessageMap Map{Handlers, &TwwRadioButton::ClassMessageMap};
    return Map;
}

// The button starts hidden, with the group's enabled state, and its click is routed to the group;
// it joins FButtons before being parented, so IndexOfButton knows it from the start.
TGroupButton::TGroupButton(TwwCustomRadioGroup* AGroup) : TwwRadioButton(AGroup), FGroup(AGroup)
{
    SetVisible(false);
    SetEnabled(AGroup->Enabled());
    SetParentShowHint(false);
    OnClick = [this](TObject*) { FGroup->ButtonClick(this); };
    FGroup->FButtons.push_back(this);
    SetParent(AGroup);
}

// Every occurrence of this button is removed, so IndexOfButton and ButtonCount stop counting it.
TGroupButton::~TGroupButton()
{
    auto& List = FGroup->FButtons;
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

bool TGroupButton::ShowText()
{
    return FGroup->ShowText();
}

TColor TGroupButton::TextColorOverride()
{
    return FGroup->GridTextColor();
}

TColor TGroupButton::BackgroundColorOverride()
{
    return FGroup->GridFillColor();
}

int TGroupButton::GlyphIndex()
{
    return FGroup->IndexOfButton(this);
}

// A grid's copy shows the group's choice, whatever the button last heard.
bool TGroupButton::IsCheckedForPaint()
{
    if (ControlState().Contains(csPaintCopy))
        return FGroup->ItemIndex() == FGroup->IndexOfButton(this);
    return Checked();
}

void TGroupButton::KeyPress(char& Key)
{
    TwwRadioButton::KeyPress(Key);
    FGroup->KeyPress(Key);
    // Backspace (8) and space would change the choice, so they are swallowed when the group cannot
    // be modified.
    if ((Key == 8 || Key == ' ') && !FGroup->CanModify())
        Key = 0;
}

void TGroupButton::KeyDown(Word& Key, TShiftState Shift)
{
    TwwRadioButton::KeyDown(Key, Shift);
    FGroup->KeyDown(Key, Shift);
}

void TGroupButton::CNCommand(TMessage& Message)
{
    const unsigned Code = HiWord(Message.WParam);
    // FInCommand drops a click notification that arrives while another is still being handled.
    if ((Code != BN_CLICKED && Code != BN_DOUBLECLICKED) || FInCommand)
        return;
    FInCommand = true;
    try {
        if (FGroup->CanModify())
            Inherited(Message);
    } catch (const std::exception&) {
        FInCommand = false;
        if (Application == nullptr)
            throw;
        Application->HandleException(this);
        return;
    }
    FInCommand = false;
}

// Tab leaves through the group; arrows stop at the ends of the group instead of wrapping.
void TGroupButton::CNKeyDown(TMessage& Message)
{
    const auto Key = static_cast<Word>(Message.WParam);
    if (Key == VK_TAB) {
        // FTabbingIn is raised only for the group's SetFocus call, then the tab goes on to default
        // handling.
        FGroup->FTabbingIn = true;
        FGroup->SetFocus();
        FGroup->FTabbingIn = false;
        Inherited(Message);
        return;
    }
    const bool Back = Key == VK_LEFT || Key == VK_UP;
    const bool Forward = Key == VK_RIGHT || Key == VK_DOWN;
    if (!Back && !Forward) {
        Inherited(Message);
        return;
    }
    const int Index = FGroup->IndexOfButton(this);
    // Left or Up on the first button, or Right or Down on the last, moves focus to a hosting
    // TwwDBGrid and re-posts the key to it; Result 1 marks the key handled even when no grid hosts
    // the group.
    if (Focused() && ((Back && Index == 0) || (Forward && Index == FGroup->ButtonCount() - 1))) {
        TWinControl* Host = FGroup->Parent();
        if (wwcommon::InheritsFromClassName(Host, "TwwDBGrid")) {
            Host->SetFocus();
            PostMessage(Host->Handle(), WM_KEYDOWN, Key, 0);
        }
        Message.Result = 1;
        return;
    }
    // FArrowKey marks focus changes caused by arrow movement, and it is reset even when default
    // handling throws.
    FGroup->FArrowKey = true;
    try {
        Inherited(Message);
    } catch (...) {
        FGroup->FArrowKey = false;
        throw;
    }
    FGroup->FArrowKey = false;
}

void TGroupButton::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // The newly focused button is checked only when the group reports arrow movement, arrows may
    // change the selection, and the field may be modified.
    if (FGroup->ArrowKeyMoving() && FGroup->ArrowsModifySelection() && !Checked() &&
        FGroup->CanModify())
        SetChecked(true);
}
