/*
 * Builds the combo's drop-down list as a hidden popup window with a border and the tool-window
 * style, whose class saves the screen beneath it. After its window is created it is sent
 * WM_SETFOCUS, so its selection draws as focused. The combo fills it through SetLines and reads it
 * back through Lines. Typed keys and LBN_SELCHANGE notifications go out through OnListKeyPress and
 * OnSelectionChange. Mouse messages never activate it: a press selects the item under the cursor
 * and captures the mouse, and moves made while the capture lasts keep selecting, so a drag tracks
 * the pointer.
 */
#include "dataaware/edit/wwpopuplistbox.h"

#include "platform/rtl/stringlist.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/windowstyles.h"

TwwPopupListbox::TwwPopupListbox(TComponent* AOwner) : TCustomListBox(AOwner)
{
    SetVisible(false);
    SetShowHint(false);
}

void TwwPopupListbox::CreateParams(TCreateParams& Params)
{
    TCustomListBox::CreateParams(Params);
    // Clearing WS_CHILD and adding WS_POPUP makes the list a top-level window rather than a child
    // clipped by a parent.
    Params.Style = (Params.Style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW;
    // With CS_SAVEBITS the system keeps the pixels the list covers and puts them back when it goes
    // away, instead of having the windows below repaint.
    Params.WindowClass.Style |= CS_SAVEBITS;
}

void TwwPopupListbox::CreateWnd()
{
    TCustomListBox::CreateWnd();
    // Drawn as focused although the combo keeps the focus.
    SendMessage(Handle(), WM_SETFOCUS, 0, 0);
}

void TwwPopupListbox::SetLines(const std::vector<std::string>& Lines, bool Sorted, int MRUCount)
{
    FMRUCount = MRUCount;
    SetSorted(Sorted);
    AssignLines(Items(), Lines);
}

std::vector<std::string> TwwPopupListbox::Lines() const
{
    std::vector<std::string> Result;
    const TStrings* List = Items();
    Result.reserve(static_cast<size_t>(List->Count()));
    for (int I = 0; I < List->Count(); ++I)
        Result.push_back(List->Get(I));
    return Result;
}

void TwwPopupListbox::KeyPress(char& Key)
{
    TCustomListBox::KeyPress(Key);
    // Key is tested after the inherited handler, which may have consumed it by setting it to 0; a
    // consumed key is not passed on.
    if (Key != 0 && OnListKeyPress)
        OnListKeyPress(Key);
}

void TwwPopupListbox::CNCommand(TMessage& Message)
{
    Inherited(Message);
    // The notification code sits in the high word of WParam, and only selection changes are passed
    // on.
    if (HiWord(Message.WParam) == LBN_SELCHANGE && OnSelectionChange)
        OnSelectionChange();
}

void TwwPopupListbox::WMMouseActivate(TMessage& Message)
{
    Message.Result = MA_NOACTIVATE;
}

void TwwPopupListbox::SelectAt(LPARAM Position)
{
    // Passing true makes ItemAtPos return -1 for a point below the last item, so a press on empty
    // space changes nothing. Pressing the item that is already selected is skipped as well.
    const int Index = ItemAtPos(TPoint{GetXLParam(Position), GetYLParam(Position)}, true);
    if (Index >= 0 && Index != ItemIndex())
        SetItemIndex(Index);
}

void TwwPopupListbox::WMLButtonDown(TMessage& Message)
{
    SelectAt(Message.LParam);
    SetCapture(Handle());
    // The inherited handler is not called, so the list box's own press handling never runs, and
    // the same applies to double-clicks, which are routed here too.
    Message.Result = 0;
}

void TwwPopupListbox::WMMouseMove(TMessage& Message)
{
    // The selection follows the mouse only while this list holds the capture taken on the press.
    if (GetCapture() == Handle())
        SelectAt(Message.LParam);
    Inherited(Message);
}

const TMessageMap& TwwPopupListbox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwPopupListbox::CNCommand>(CN_COMMAND),
        OnMessage<&TwwPopupListbox::WMMouseActivate>(WM_MOUSEACTIVATE),
        OnMessage<&TwwPopupListbox::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwPopupListbox::WMLButtonDown>(WM_LBUTTONDBLCLK),
        OnMessage<&TwwPopupListbox::WMMouseMove>(WM_MOUSEMOVE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomListBox::ClassMessageMap};
    return Map;
}
