/*
 * Implements TCustomComboBox over the "COMBOBOX" window class. CreateParams turns FStyle, Sorted
 * and FCharCase into window styles, and CreateWnd pushes the drop-down count, text limit and item
 * height into the new window, then restores what DestroyWnd saved. Property setters either send
 * CB_ messages to the window or keep the value until a handle exists. Items reaches the window
 * through TComboBoxStrings and the ComboBoxItemMessages table. CN_COMMAND notifications become the
 * DblClick, Change, DropDown, CloseUp, Click and Select events. SetBounds pins the height for
 * every style but csSimple.
 */
#include "platform/stdctrls/combobox.h"

#include "platform/stdctrls/comboboxwindow.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/itemstrings.h"
#include "platform/ui/queue.h"

#include <algorithm>
#include <utility>

namespace {

// Maps each list operation of TItemStrings onto its CB_ message, so the shared item code can drive
// the combo box window.
constexpr TItemMessages ComboBoxItemMessages{
    .GetCount = CB_GETCOUNT,
    .GetTextLen = CB_GETLBTEXTLEN,
    .GetText = CB_GETLBTEXT,
    .GetItemData = CB_GETITEMDATA,
    .SetItemData = CB_SETITEMDATA,
    .AddString = CB_ADDSTRING,
    .InsertString = CB_INSERTSTRING,
    .DeleteString = CB_DELETESTRING,
    .ResetContent = CB_RESETCONTENT,
    .FindStringExact = CB_FINDSTRINGEXACT,
    .GetCurSel = CB_GETCURSEL,
    .SetCurSel = CB_SETCURSEL,
    .AddFailed = "The combo box could not take the item",
};

} // namespace

// The items of a combo box: every call goes to its window.
class TComboBoxStrings : public TItemStrings {
public:
    explicit TComboBoxStrings(TControl* ACombo) : TItemStrings(ACombo, ComboBoxItemMessages) {}

    void Clear() override
    {
        // The text is read before the reset and written back after it, so clearing Items leaves
        // the edit field as it was.
        const std::string Text = Control->Text();
        TItemStrings::Clear();
        Control->SetText(Text); // the edit field keeps its text, as the class library's does
    }
};

namespace {

// Binds the window procedure, the item messages, the Items factory and the colour and font setters
// for TOwnerDrawItemControl; GetItemHeight names the message that reads the item height.
constexpr TItemWindowClass ComboBoxWindowClass{
    .ClassProc = ComboBoxWndProc,
    .Items = &ComboBoxItemMessages,
    .MakeItems = [](TControl* Control) -> std::unique_ptr<TStrings> {
        return std::make_unique<TComboBoxStrings>(Control);
    },
    .SetColors = SetComboBoxColors,
    .SetFont = SetComboBoxFont,
    .GetItemHeight = CB_GETITEMHEIGHT,
};

} // namespace

const TMessageMap& TCustomComboBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomComboBox::CNCommand>(CN_COMMAND),
        OnMessage<&TCustomComboBox::CMCancelMode>(CM_CANCELMODE),
        OnMessage<&TCustomComboBox::CMFontChanged>(CM_FONTCHANGED),
    });
    // Messages not in Handlers go on to TOwnerDrawItemControl's map.
    static constexpr TMessageMap Map{Handlers, &TOwnerDrawItemControl::ClassMessageMap};
    return Map;
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TOwnerDrawItemControl(AOwner, ComboBoxWindowClass)
{
    // Clicks come from CBN_SELCHANGE; the list takes the mouse while it is dropped down.
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight, csOpaque});
    // Width 145; the height 0 does not survive, because the default csDropDown style makes
    // SetBounds use FixedHeight instead.
    SetBounds(Left(), Top(), 145, 0);
}

TCustomComboBox::~TCustomComboBox()
{
    Destroying();
    DestroyHandle();
}

void TCustomComboBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterComboBoxClass();
    // Indexed by FStyle, so the table must follow TComboBoxStyle's order; the two owner-drawn
    // styles are drop-down lists with the owner-draw bit added.
    static const DWORD Styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                   CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                   CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
    // WS_VSCROLL is meant for the list: ComboBoxWndProc strips it from the box itself at
    // WM_NCCREATE.
    Params.Style |= DWORD(WS_VSCROLL) | CBS_HASSTRINGS | CBS_AUTOHSCROLL | Styles[FStyle];
    if (Sorted())
        Params.Style |= CBS_SORT;
    // The window reads these case styles at WM_CREATE, so SetCharCase has to recreate the window
    // to change them.
    if (FCharCase == ecUpperCase)
        Params.Style |= CBS_UPPERCASE;
    else if (FCharCase == ecLowerCase)
        Params.Style |= CBS_LOWERCASE;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    Params.WindowClass.Style = CS_DBLCLKS;
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    ApplyLook();
    SetComboBoxDropDownCount(WindowHandle(), FDropDownCount);
    Perform(CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    if (ItemDrawing() != TItemDrawing::Text)
        PassItemHeight();
    // Items saved by DestroyWnd come back first. A saved choice of 0 or more is restored by index;
    // with no choice (-1), the typed text is put back instead.
    if (const std::unique_ptr<TSaved> Saved = TakeSavedItems<TSaved>()) {
        AddSavedItems(*Saved);
        if (Saved->ItemIndex >= 0)
            SetItemIndex(Saved->ItemIndex);
        else
            SetText(Saved->Text);
    }
    // An index set while there was no window is applied only after the items are back, so it can
    // find its item.
    if (const int Index = TakeWaitingItemIndex(); Index >= 0)
        SetItemIndex(Index);
    // The height rule runs again now that the window knows its font and item height.
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::DestroyWnd()
{
    if (KeepsItems()) {
        auto Saved = std::make_unique<TSaved>();
        Saved->ItemIndex = ItemIndex();
        Saved->Text = Text();
        SaveItems(std::move(Saved));
    }
    TWinControl::DestroyWnd();
}

std::string TCustomComboBox::GetText() const
{
    if (WindowHandle() == 0)
        return TWinControl::GetText();
    // One byte more than the length is allocated for the terminator WM_GETTEXT writes, then
    // trimmed. For "abc" the buffer is 4 bytes and is resized to 3; a negative length counts as 0.
    const auto Length = SendMessage(WindowHandle(), WM_GETTEXTLENGTH, 0, 0);
    std::string Text(static_cast<std::size_t>(std::max<LRESULT>(0, Length)) + 1, '\0');
    SendMessage(WindowHandle(), WM_GETTEXT, Text.size(), reinterpret_cast<LPARAM>(Text.data()));
    Text.resize(static_cast<std::size_t>(std::max<LRESULT>(0, Length)));
    return Text;
}

// The height of the box for the styles with a drop-down list: the edit field and its frame.
int TCustomComboBox::FixedHeight()
{
    // Owner-drawn styles take the item height, the others the font's line height; a line height of
    // 15 gives 23.
    return (ItemDrawing() != TItemDrawing::Text ? ItemHeight() : LineHeight(Font())) + 8;
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Only csSimple keeps the asked height, since its list lies inside the box and is placed on
    // WM_SIZE.
    if (FStyle != csSimple)
        AHeight = FixedHeight();
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// ---- properties

int TCustomComboBox::ItemIndex()
{
    // While IndexWaitsForWindow holds, the index is kept aside and CreateWnd applies it later.
    if (IndexWaitsForWindow())
        return WaitingItemIndex();
    return static_cast<int>(Perform(CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int Value)
{
    if (IndexWaitsForWindow()) {
        SetWaitingItemIndex(Value);
        return;
    }
    if (ItemIndex() != Value)
        Perform(CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // The style is a creation-time window style, so the window is rebuilt; SetBounds then applies
    // the new style's height rule.
    RecreateWnd();
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::SetDropDownCount(int Value)
{
    // Values below 1 become 1, both here and in the window.
    FDropDownCount = std::max(1, Value);
    if (HandleAllocated())
        SetComboBoxDropDownCount(WindowHandle(), FDropDownCount);
}

bool TCustomComboBox::DroppedDown()
{
    return HandleAllocated() && Perform(CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    Perform(CB_SHOWDROPDOWN, Value ? 1 : 0, 0);
}

void TCustomComboBox::SetMaxLength(int Value)
{
    // Negative values become 0.
    FMaxLength = std::max(0, Value);
    if (HandleAllocated())
        Perform(CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomComboBox::SetCharCase(TEditCharCase Value)
{
    if (FCharCase == Value)
        return;
    FCharCase = Value;
    RecreateWnd();
}

TOwnerDrawItemControl::TItemDrawing TCustomComboBox::ItemDrawing() const
{
    // By TComboBoxStyle: the three text styles, then the two owner-drawn ones.
    using D = TItemDrawing;
    // Indexed by FStyle in the same order as Styles in CreateParams.
    static constexpr D Drawing[] = {D::Text, D::Text, D::Text, D::OwnerDrawFixed,
                                    D::OwnerDrawVariable};
    return Drawing[FStyle];
}

// The owner-drawn styles give the window the height of the items and of the edit field.
void TCustomComboBox::PassItemHeight()
{
    Perform(CB_SETITEMHEIGHT, 0, ItemHeight());
    Perform(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ItemHeight());
}

void TCustomComboBox::ItemHeightChanged()
{
    if (HandleAllocated() && ItemDrawing() != TItemDrawing::Text)
        PassItemHeight();
    // The fixed height of owner-drawn styles comes from ItemHeight, so the bounds are applied
    // again.
    SetBounds(Left(), Top(), Width(), Height());
}

int TCustomComboBox::SelStart()
{
    DWORD Start = 0;
    // Only the start pointer is passed; an LParam of 0 leaves the end unread.
    Perform(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), 0);
    return static_cast<int>(Start);
}

void TCustomComboBox::SetSelStart(int Value)
{
    // Start equal to end collapses the selection to a caret at Value.
    Perform(CB_SETEDITSEL, 0, MakeLParam(Value, Value));
}

int TCustomComboBox::SelLength()
{
    DWORD Start = 0;
    DWORD End = 0;
    Perform(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    // A selection from 2 to 5 gives 3.
    return static_cast<int>(End - Start);
}

void TCustomComboBox::SetSelLength(int Value)
{
    const int Start = SelStart();
    // Negative lengths become 0; with a start of 4 and a Value of 3, the range is 4 to 7.
    Perform(CB_SETEDITSEL, 0, MakeLParam(Start, Start + std::max(0, Value)));
}

std::string TCustomComboBox::SelText()
{
    return Text().substr(static_cast<std::size_t>(SelStart()),
                         static_cast<std::size_t>(SelLength()));
}

void TCustomComboBox::SetSelText(const std::string& Value)
{
    const int Start = SelStart();
    std::string NewText = Text();
    // For "hello" with 1..3 selected ("el"), a Value of "EE" gives "hEElo" and puts the caret at
    // 3.
    NewText.replace(static_cast<std::size_t>(Start), static_cast<std::size_t>(SelLength()), Value);
    SetText(NewText);
    const int Caret = Start + static_cast<int>(Value.size());
    Perform(CB_SETEDITSEL, 0, MakeLParam(Caret, Caret));
}

void TCustomComboBox::SelectAll()
{
    Perform(CB_SETEDITSEL, 0, MakeLParam(0, -1));
}

void TCustomComboBox::Clear()
{
    // TComboBoxStrings::Clear saves and restores the text, so the text is emptied first for the
    // box to end up empty.
    SetText("");
    Items()->Clear();
}

// ---- events

void TCustomComboBox::Change()
{
    // Changed runs before the handler, whether or not OnChange is set.
    Changed();
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    // With an OnSelect handler, a selection change does not also fire OnChange.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

// ---- messages

void TCustomComboBox::CNCommand(TMessage& Message)
{
    // The notification code is in the high word of WParam.
    switch (HiWord(Message.WParam)) {
    case CBN_DBLCLK:
        DblClick();
        break;
    case CBN_EDITCHANGE:
        Change();
        break;
    case CBN_DROPDOWN:
        DropDown();
        break;
    case CBN_CLOSEUP:
        CloseUp();
        break;
    case CBN_SELCHANGE:
        // Click comes first, then Select with OnSelect or, without it, Change.
        Click();
        Select();
        break;
    default:
        break;
    }
}

void TCustomComboBox::CMCancelMode(TMessage& Message)
{
    // LParam names the control that caused the cancel; the list closes unless that control is this
    // combo box.
    if (reinterpret_cast<TControl*>(Message.LParam) != this && DroppedDown())
        SetDroppedDown(false);
}

// The box's height follows the font.
void TCustomComboBox::CMFontChanged(TMessage& Message)
{
    // Inherited runs first, so the new font is in place before FixedHeight measures it.
    Inherited(Message);
    SetBounds(Left(), Top(), Width(), Height());
}
