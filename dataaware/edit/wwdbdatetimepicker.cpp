// dataaware/edit/wwdbdatetimepicker.cpp: the picker's making and unmaking, its window and its
// message map; each handler is one line into the part of the picker that does the job.
#include "dataaware/edit/wwdbdatetimepicker.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/edit/wwcombogeometry.h"
#include "platform/db/datasource.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/forms/controlcanvas.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>

// Builds a date-time picker from a custom edit and helper objects that share the picker: a binding
// to the data field and focus, a key handler, a drop-down that owns the calendar, a frame painter
// and an interval. The constructor creates a button host with a date button inside it, and
// LayoutButton places them whenever the window or its size changes. Windows messages reach the
// handlers below through the sorted message map, and most handlers forward straight to one helper.
// Focus, transparency and the frame interact: CreateParams, FocusChanged and the mouse-leave path
// all check the same frame and focus state.
const TMessageMap& TwwDBCustomDateTimePicker::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomDateTimePicker::WMPaint>(WM_PAINT),
        OnMessage<&TwwDBCustomDateTimePicker::WMPaste>(WM_PASTE),
        OnMessage<&TwwDBCustomDateTimePicker::WMCut>(WM_CUT),
        OnMessage<&TwwDBCustomDateTimePicker::WMSize>(WM_SIZE),
        OnMessage<&TwwDBCustomDateTimePicker::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwDBCustomDateTimePicker::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TwwDBCustomDateTimePicker::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwDBCustomDateTimePicker::WMLButtonDblClk>(WM_LBUTTONDBLCLK),
        OnMessage<&TwwDBCustomDateTimePicker::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TwwDBCustomDateTimePicker::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwDBCustomDateTimePicker::CMEnter>(CM_ENTER),
        OnMessage<&TwwDBCustomDateTimePicker::CMExit>(CM_EXIT),
        OnMessage<&TwwDBCustomDateTimePicker::CMCancelMode>(CM_CANCELMODE),
        OnMessage<&TwwDBCustomDateTimePicker::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TwwDBCustomDateTimePicker::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwDBCustomDateTimePicker::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TwwDBCustomDateTimePicker::CMGetDataLink>(CM_GETDATALINK),
        OnMessage<&TwwDBCustomDateTimePicker::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TwwDBCustomDateTimePicker::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TwwDBCustomDateTimePicker::CNKeyDown>(CN_KEYDOWN),
    });
    // Messages not in this table fall through to TCustomEdit's map.
    static constexpr TMessageMap Map{Handlers, &TCustomEdit::ClassMessageMap};
    return Map;
}

TwwDBCustomDateTimePicker::TwwDBCustomDateTimePicker(TComponent* AOwner)
    : TCustomEdit(AOwner), FCalendarAttributes(std::make_unique<TwwCalendarOptions>(this)),
      FBinding(std::make_unique<TwwDTBinding>(*this)), FKeys(std::make_unique<TwwDTKeys>(*this)),
      FDropDown(std::make_unique<TwwDTDropDown>(*this)),
      FFrame(std::make_unique<TwwEditFrame>(this)), FInterval(std::make_unique<TwwDTInterval>())
{
    // Calling DestroyCalendarMessage here fetches the message number that WndProc later compares
    // against; the value is not used in this line.
    PublishDBDateTimePicker();
    DestroyCalendarMessage();
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});

    FBtnParent = new TwwDTButtonHost(this);
    FBtnParent->SetPicker(this);
    FBtnParent->SetControlStyle(FBtnParent->ControlStyle() + TControlStyle{csReplicatable});
    // The host starts at height 17; LayoutButton resizes and places it to fit the picker.
    FBtnParent->SetBounds(0, 0, DefaultComboContainerWidth(), 17);
    FBtnParent->SetVisible(true);
    FBtnParent->SetParent(this);
    FBtnParent->SetParentColor(true);

    FButton = new TwwDateComboButton(this);
    FButton->SetControlStyle(FButton->ControlStyle() + TControlStyle{csReplicatable});
    FButton->SetWidth(DefaultComboButtonWidth());
    FButton->SetParent(FBtnParent);
    // The button's click goes to the drop-down, which decides whether to open or close the
    // calendar.
    FButton->OnClick = [this](TObject*) { FDropDown->ButtonClick(); };
    FButton->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {};
    FButton->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) {};
    FButtonEffects = std::make_unique<TwwDTComboButtonEffects>(this, FButton);
    // The epoch keeps its initial value when there is no default Intl object.
    if (const TwwIntl* Intl = DefaultIntl())
        FEpoch = Intl->DefaultEpochYear();
    SetParentCtl3D(false);
    SetCtl3D(true);
    LayoutButton();
}

void TwwDBCustomDateTimePicker::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // The button host is made by the constructor, so it is left out of the streamed children;
    // otherwise a loaded form would get a second host.
    TCustomEdit::GetChildren(
        [this, &Proc](TComponent* Child) {
            if (Child != FBtnParent)
                Proc(Child);
        },
        Root);
}

TwwDBCustomDateTimePicker::~TwwDBCustomDateTimePicker()
{
    // The shared mouse hook is removed before the picker goes away, so it is not left pointing at
    // a destroyed control.
    TwwDTDropDown::RemoveSharedMouseHook();
    if (FController != nullptr)
        LinkToController(FController, nullptr, this);
}

void TwwDBCustomDateTimePicker::Loaded()
{
    TCustomEdit::Loaded();
    // A stored button width of 0 means the default width, which is applied again once loading
    // ends.
    if (FButtonWidth == 0)
        FButton->SetWidth(DefaultComboButtonWidth());
    if (Parent() != nullptr || Owner() != nullptr)
        LayoutButton();
}

void TwwDBCustomDateTimePicker::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::Notification(AComponent, Operation);
    // Only removal matters: every reference the picker keeps to the removed component is dropped,
    // including any the drop-down holds.
    if (Operation != opRemove)
        return;
    if (AComponent == DataSource())
        SetDataSource(nullptr);
    if (AComponent == FController)
        FController = nullptr;
    FDropDown->Forget(AComponent);
}

void TwwDBCustomDateTimePicker::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    // Return and auto-scroll are removed, keeping the edit to one line; WS_CLIPCHILDREN keeps the
    // edit's painting off the button host.
    Params.Style &= ~static_cast<DWORD>(ES_WANTRETURN | ES_AUTOVSCROLL);
    Params.Style |= WS_CLIPCHILDREN;
    if (BorderStyle() == bsNone)
        Params.Style |= ES_MULTILINE;
    // Transparency is requested only when the picker is unfocused; FocusChanged relies on this
    // when it recreates the window on exit.
    if (FFrame->Transparent() && FFrame->IsEditFrameInEffect() && !FBinding->Focused())
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TwwDBCustomDateTimePicker::CreateWnd()
{
    TCustomEdit::CreateWnd();
    AdjustFrameHeight();
    LayoutButton();
    // the parent must paint under a transparent picker
    if (FFrame->Transparent() && Parent() != nullptr)
        wwcommon::RemoveClipChildren(Parent());
}

void TwwDBCustomDateTimePicker::AdjustFrameHeight()
{
    // Only a borderless, auto-sized picker outside a grid takes its height from the frame.
    if (BorderStyle() == bsNone && AutoSize() && !wwcommon::ParentIsGrid(this))
        FFrame->AdjustControlHeight();
}

void TwwDBCustomDateTimePicker::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // the edit sized itself to the font; a borderless frame wants its own height
    if (HandleAllocated())
        AdjustFrameHeight();
    // With the frame enabled the edit's left and right margins are set to 0, leaving text
    // placement to SetEditRect.
    if (FFrame->Enabled() && HandleAllocated())
        SendMessage(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    // During loading the edit rectangle is skipped; the font may change again before the window is
    // final.
    if (!ComponentState().Contains(csLoading) && HandleAllocated())
        SetEditRect();
}

void TwwDBCustomDateTimePicker::WndProc(TMessage& Message)
{
    // The calendar is freed only while the picker lacks focus, so a picker that got focus back
    // keeps its calendar.
    if (Message.Msg == DestroyCalendarMessage()) {
        if (!Focused())
            FDropDown->FreeCalendar();
        return;
    }
    // This message is swallowed after the binding reports why leaving was refused; the edit never
    // sees it.
    if (Message.Msg == ExitRefusedMessage()) {
        FBinding->SayWhyExitRefused();
        return;
    }
    TCustomEdit::WndProc(Message);
}

void TwwDBCustomDateTimePicker::WMSize(TMessage& Message)
{
    Inherited(Message);
    LayoutButton();
}

void TwwDBCustomDateTimePicker::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    FButton->SetEnabled(Enabled());
}

void TwwDBCustomDateTimePicker::CMGetDataLink(TMessage& Message)
{
    // The data link's address is returned in Result for whoever asks for it.
    Message.Result = reinterpret_cast<LRESULT>(FBinding->DataLink());
}

// ---- what the parts do

void TwwDBCustomDateTimePicker::SetReadOnly(bool Value)
{
    // Read-only is set on both the data link and the edit, so neither edits the field alone.
    FBinding->DataLink()->SetReadOnly(Value);
    TCustomEdit::SetReadOnly(Value);
}

bool TwwDBCustomDateTimePicker::CanEdit()
{
    return FBinding->CanEdit();
}

bool TwwDBCustomDateTimePicker::CanAcceptCalendarValue()
{
    return FBinding->CanAcceptCalendarValue();
}

bool TwwDBCustomDateTimePicker::StartFieldEdit()
{
    return FBinding->StartFieldEdit();
}

bool TwwDBCustomDateTimePicker::IsDroppedDown() const
{
    return FDropDown->IsDroppedDown();
}

void TwwDBCustomDateTimePicker::DropDown()
{
    FDropDown->DropDown();
}

void TwwDBCustomDateTimePicker::CloseUp(bool Accept)
{
    FDropDown->CloseUp(Accept);
}

void TwwDBCustomDateTimePicker::CalendarDateChanged(TDateTime Value)
{
    FDropDown->CalendarDateChanged(Value);
}

void TwwDBCustomDateTimePicker::CalendarDayPicked()
{
    CloseUp(true);
}

void TwwDBCustomDateTimePicker::SetController(TwwController* Value)
{
    // The old controller is kept because LinkToController updates FController; the frame is copied
    // and the window rebuilt only for a new, non-null controller, so the copied frame's window
    // styles take effect.
    TwwController* Old = FController;
    LinkToController(FController, Value, this);
    FControllerRef = FController;
    if (FController != nullptr && FController != Old) {
        FFrame->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

void TwwDBCustomDateTimePicker::FirstAndLastDayOfWeek(int& First, int& Last) const
{
    // Monday 2 ... Saturday 7, Sunday 1
    const TwwCalDayOfWeek Day = FCalendarAttributes->FirstDayOfWeek();
    // Worked through: a value of 0 gives (0+1)%7+1 = 2 and a value of 6 gives 7%7+1 = 1; Last is
    // the day before First, so First 2 gives Last 1 and First 1 wraps to Last 7.
    if (Day == wwdowLocaleDefault)
        First = (FormatSettings.FirstDayOfWeek + 1) % 7 + 1;
    else
        First = (static_cast<int>(Day) + 1) % 7 + 1;
    Last = First == 1 ? 7 : First - 1;
}

std::vector<std::string> GridOptionsOf(const TControl* Control)
{
    std::vector<std::string> Names;
    TWinControl* Grid = Control->Parent();
    // Outside a grid whose class inherits by name from TwwDBGrid, the list is empty.
    if (Grid == nullptr || !wwcommon::InheritsFromClassName(Grid, "TwwDBGrid"))
        return Names;
    std::string Text = GetSetProp(Grid, "Options");
    // The set is read as text such as "[dgRowLines, dgTabs]"; the brackets are stripped and each
    // comma-separated name trimmed, giving {"dgRowLines", "dgTabs"}; "[]" gives no names.
    if (!Text.empty() && Text.front() == '[')
        Text = Text.substr(1, Text.size() - 2);
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find(',', Start);
        if (End == std::string::npos)
            End = Text.size();
        Names.push_back(Trim(Text.substr(Start, End - Start)));
        Start = End + 1;
    }
    return Names;
}

bool GridIndentsText(const TControl* Control)
{
    const std::vector<std::string> Options = GridOptionsOf(Control);
    auto Has = [&](const char* Name) {
        return std::find(Options.begin(), Options.end(), Name) != Options.end();
    };
    // An empty option list, as outside a grid, also answers true, since dgRowLinesDisableFixed is
    // then absent.
    return Has("dgRowLines") || !Has("dgRowLinesDisableFixed");
}

// ---- focus

void TwwDBCustomDateTimePicker::CMEnter(TMessage& Message)
{
    // The binding handles entering before the edit's own enter handling runs.
    FBinding->Enter();
    Inherited(Message);
}

void TwwDBCustomDateTimePicker::CMExit(TMessage& Message)
{
    (void)Message;
    // Exit is handled only by the binding; the edit's own handling is not called.
    FBinding->Exit();
}

void TwwDBCustomDateTimePicker::FocusChanged()
{
    const bool Entered = FBinding->Focused();
    // A flat button is repainted so it reflects the new focus state.
    if (FButtonEffects->Flat())
        RepaintButton();
    if (FFrame->Transparent() && FFrame->IsEditFrameInEffect() && HandleAllocated()) {
        // transparent only while it has no focus: the edit paints itself when focused
        if (Entered) {
            // On entering, the transparent style is cleared on the live window; on leaving, the
            // window is rebuilt so CreateParams adds it back, and the edit rectangle is set again
            // on the new window.
            SetWindowLong(Handle(), GWL_EXSTYLE,
                          GetWindowLong(Handle(), GWL_EXSTYLE) &
                              ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT));
            Invalidate();
        } else {
            RecreateWnd();
            SetEditRect();
        }
    }
    if (!FFrame->IsEditFrameInEffect())
        return;
    Invalidate();
    // Only after focus is lost are the controls behind the picker repainted, since it has become
    // transparent again.
    if (!Entered)
        InvalidateTransparentControl(this, true);
}

void TwwDBCustomDateTimePicker::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // The caret is hidden when the picker is outside a grid, holds a date and text, and no typed
    // input is pending.
    if (!wwcommon::ParentIsGrid(this) && FDateTime != 0 && !Text().empty() &&
        !FKeys->TypingPending())
        HideCaret(Handle());
}

void TwwDBCustomDateTimePicker::WMKillFocus(TMessage& Message)
{
    // The calendar is closed, accepting its date, before the edit handles losing focus.
    CloseUp(true);
    Inherited(Message);
}

void TwwDBCustomDateTimePicker::CMCancelMode(TMessage& Message)
{
    // The message's LParam is handed to the drop-down as an untyped pointer.
    FDropDown->CancelMode(reinterpret_cast<const void*>(Message.LParam));
}

// ---- keys

void TwwDBCustomDateTimePicker::KeyDown(Word& Key, TShiftState Shift)
{
    // Alt is added from the live key state, since it may be missing from Shift.
    if (GetKeyState(VK_MENU) < 0)
        Shift = Shift + TShiftState{ssAlt};
    // The order sets priority: combo keys first, then grid keys, then the edit, which may zero
    // Key; then the calendar when it is open, and last the key handler.
    if (FDropDown->HandleComboKeys(Key, Shift))
        return;
    if (wwcommon::ParentIsGrid(this) && FKeys->HandleGridKeys(Key, Shift))
        return;
    TCustomEdit::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (IsDroppedDown()) {
        // the calendar takes the keys while it shows
        FDropDown->PassKeyToCalendar(Key);
        Key = 0;
        return;
    }
    FKeys->KeyDown(Key, Shift);
}

void TwwDBCustomDateTimePicker::CNKeyDown(TMessage& Message)
{
    if (!FKeys->WindowKeyDown(Message))
        Inherited(Message);
}

void TwwDBCustomDateTimePicker::KeyPress(char& Key)
{
    // A false from BeforeKeyPress ends handling; Before lets AfterKeyPress see how the edit
    // changed the key.
    if (!FKeys->BeforeKeyPress(Key))
        return;
    const char Before = Key;
    TCustomEdit::KeyPress(Key);
    FKeys->AfterKeyPress(Key, Before);
}

void TwwDBCustomDateTimePicker::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    DoMouseEnter();
}

void TwwDBCustomDateTimePicker::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // onto the button, which lies inside: the mouse has not left
    if (HandleAllocated() && PtInRect(ClientRect(), ScreenToClient(GetCursorPos())))
        return;
    DoMouseLeave();
}

bool TwwDBCustomDateTimePicker::DrawsFrameUnderMouse() const
{
    // The frame follows the mouse only when hover counts as focus and the picker is unfocused with
    // a window.
    return FFrame->IsEditFrameInEffect() && FFrame->MouseEnterSameAsFocus() && !Focused() &&
           HandleAllocated();
}

void TwwDBCustomDateTimePicker::DoMouseEnter()
{
    try {
        // If the handler throws, the frame is not drawn.
        if (OnMouseEnter)
            OnMouseEnter(this);
    } catch (...) {
        // the handler's failure is not the picker's, but it ends the drawing
        return;
    }
    if (DrawsFrameUnderMouse())
        FFrame->DrawWindowFrame(true, false);
}

void TwwDBCustomDateTimePicker::DoMouseLeave()
{
    try {
        if (OnMouseLeave)
            OnMouseLeave(this);
    } catch (...) {
        // the handler's failure is not the picker's
    }
    // The frame is redrawn unhovered even after a failing handler, and a transparent picker
    // rebuilds its window to repaint.
    if (!DrawsFrameUnderMouse())
        return;
    FFrame->DrawWindowFrame(false, false);
    if (FFrame->Transparent())
        RecreateWnd();
}

TwwDBDateTimePicker::TwwDBDateTimePicker(TComponent* AOwner) : TwwDBCustomDateTimePicker(AOwner) {}
