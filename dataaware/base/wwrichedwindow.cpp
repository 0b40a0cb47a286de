// dataaware/base/wwrichedwindow.cpp: TwwCustomRichEdit's window: the library it is made from, what
// is set up on each new window, and the messages the control answers itself.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichfocus.h"
#include "dataaware/base/wwrichframestrip.h"
#include "dataaware/base/wwrichgridkeys.h"
#include "dataaware/base/wwrichlinks.h"
#include "dataaware/base/wwrichmemorystream.h"
#include "dataaware/base/wwricholelink.h"
#include "dataaware/base/wwrichpopup.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/form.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysinfo.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

// Handlers are sorted at compile time. A message not found here goes on to TCustomRichEdit's map,
// named as the second member of Map.
const TMessageMap& TwwCustomRichEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomRichEdit::CNNotify>(CN_NOTIFY),
        OnMessage<&TwwCustomRichEdit::WMNCDestroy>(WM_NCDESTROY),
        OnMessage<&TwwCustomRichEdit::WMSize>(WM_SIZE),
        OnMessage<&TwwCustomRichEdit::WMRButtonUp>(WM_RBUTTONUP),
        OnMessage<&TwwCustomRichEdit::EMFindText>(EM_FINDTEXT),
        OnMessage<&TwwCustomRichEdit::CMEnter>(CM_ENTER),
        OnMessage<&TwwCustomRichEdit::CMExit>(CM_EXIT),
        OnMessage<&TwwCustomRichEdit::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwCustomRichEdit::WMVScroll>(WM_VSCROLL),
        OnMessage<&TwwCustomRichEdit::CMShowingChanged>(CM_SHOWINGCHANGED),
        OnMessage<&TwwCustomRichEdit::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwCustomRichEdit::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TwwCustomRichEdit::WMChar>(WM_CHAR),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomRichEdit::ClassMessageMap};
    return Map;
}

namespace {

// A library by name without the system's boxes for a missing file; 0 when it does not load.
HMODULE LoadQuietly(const char* Name)
{
    // The error mode is restored right after the load, so only this one call is quiet.
    const UINT Old = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    HMODULE Module = LoadLibrary(Name);
    SetErrorMode(Old);
    // Handles below HINSTANCE_ERROR are the old failure codes and count as not loaded.
    if (Module < HINSTANCE_ERROR)
        Module = 0;
    return Module;
}

} // namespace

// Frees any library held from an earlier window before loading again, so the control holds one
// reference at a time. With FMSVersion 4 or more, RichEdit41LibraryName is tried first;
// RichEdit20LibraryName is the fallback and the only choice below 4.
void TwwCustomRichEdit::LoadLibraryForWindow()
{
    EnsureRichEditLibraries();
    if (FLibrary != 0)
        FreeLibrary(FLibrary);
    FLibrary = 0;
    if (FMSVersion >= 4)
        FLibrary = LoadQuietly(RichEdit41LibraryName);
    if (FLibrary == 0)
        FLibrary = LoadQuietly(RichEdit20LibraryName);
}

void TwwCustomRichEdit::CreateParams(TCreateParams& Params)
{
    // Below version 2 the base class's parameters are used and no library is loaded.
    if (FRichEditVersion < 2) {
        TCustomRichEdit::CreateParams(Params);
        return;
    }
    // The library must be loaded before CreateSubClass names the window class; when none loaded,
    // RichEdit10ClassName is used instead.
    LoadLibraryForWindow();
    TCustomRichEdit::CreateParams(Params);
    CreateSubClass(Params, FLibrary != 0 ? RichEditClassName : RichEdit10ClassName);
    if (!HideScrollBars())
        Params.Style |= ES_DISABLENOSCROLL;
    if (!HideSelection())
        Params.Style |= ES_NOHIDESEL;
    Params.WindowClass.Style &= ~UINT(CS_HREDRAW | CS_VREDRAW);
    if (IsTransparentFrameActive())
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TwwCustomRichEdit::CreateWnd()
{
    // FLoading stays true while the base window is made, and is reset on exceptions too.
    FLoading = true;
    try {
        TCustomRichEdit::CreateWnd();
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    const HWND Wnd = WindowHandle();
    if (FRichEditVersion > 1)
        SendMessage(Wnd, EM_SETTYPOGRAPHYOPTIONS, TO_ADVANCEDTYPOGRAPHY, TO_ADVANCEDTYPOGRAPHY);
    // The OLE link attaches unless reoDisableOLE is set; WMNCDestroy detaches it.
    if (!FOleOptions.Contains(reoDisableOLE))
        FOleLink->Attach(Wnd);
    if (FPending) {
        // What a form gave before the control had a window.
        std::unique_ptr<TwwRichMemoryStream> Pending = std::move(FPending);
        Pending->SetPosition(0);
        FLoading = true;
        const bool Plain = PlainText();
        SetPlainText(false);
        try {
            FLines->LoadFromStream(Pending.get());
        } catch (...) {
            SetPlainText(Plain);
            FLoading = false;
            throw;
        }
        SetPlainText(Plain);
        FLoading = false;
    }
    if (FAutoURLDetect) {
        SendMessage(Wnd, EM_AUTOURLDETECT, 1, 0);
        // ENM_LINK is added to the existing event mask so EN_LINK notifications reach CNNotify.
        const auto Mask = static_cast<DWORD>(SendMessage(Wnd, EM_GETEVENTMASK, 0, 0));
        SendMessage(Wnd, EM_SETEVENTMASK, 0, Mask | ENM_LINK);
    }
    if (IsTransparentFrameActive() && Parent() != nullptr)
        wwcommon::RemoveClipChildren(Parent());
    // The format rectangle and focus colour are set up last, once the window is complete.
    UpdateFormatRect();
    FFocusColor->WindowCreated();
}

void TwwCustomRichEdit::CMEnter(TMessage& Message)
{
    Inherited(Message);
    FFocusColor->Enter();
    // As the class library's own edit: one key must not replace a document of many lines.
    if (AutoSelect() && HandleAllocated() &&
        (GetWindowLong(WindowHandle(), GWL_STYLE) & ES_MULTILINE) == 0)
        SelectAll();
}

void TwwCustomRichEdit::CMExit(TMessage& Message)
{
    Inherited(Message);
    FFocusColor->Exit();
}

void TwwCustomRichEdit::WMNCDestroy(TMessage& Message)
{
    // Detaches OLE before the window goes. The library is freed after the base handling, balancing
    // LoadLibraryForWindow.
    FOleLink->Detach();
    Inherited(Message);
    if (FLibrary != 0)
        FreeLibrary(FLibrary);
    FLibrary = 0;
}

void TwwCustomRichEdit::WMSize(TMessage& Message)
{
    Inherited(Message);
    // Only the window-width mode follows resizes; rewPrinterSize keeps its format rectangle.
    if (FEditWidth == rewWindowSize && HandleAllocated())
        UpdateFormatRect();
}

void TwwCustomRichEdit::WMRButtonUp(TMessage& Message)
{
    // Before system major version 5 the mouse-down flag is cleared here.
    if (Win32MajorVersion < 5)
        FMouseDown = false;
    FPopup->AroundRightButtonUp([&] { Inherited(Message); });
}

// The control's own searches say their direction; others go forwards.
void TwwCustomRichEdit::EMFindText(TMessage& Message)
{
    if (!FOwnSearch)
        Message.WParam |= FR_DOWN;
    Inherited(Message);
}

void TwwCustomRichEdit::CNNotify(TMessage& Message)
{
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    // EN_LINK is handled here and skips the base handler; every other notification, and a null
    // header, passes on.
    if (Header != nullptr && Header->code == EN_LINK) {
        HandleLinkNotify(*reinterpret_cast<const ENLINK*>(Header));
        return;
    }
    Inherited(Message);
}

// The data-aware grid records the time of its own click on the control: a press soon after
// it is the second click of a double click.
void TwwCustomRichEdit::WMLButtonDown(TMessage& Message)
{
    if (Parent() != nullptr && wwcommon::InheritsFromClassName(Parent(), "TwwDBGrid")) {
        // The gap since the grid's click is compared with the system double-click time, and the
        // stored time is cleared either way, so a third press counts as single. A grid click at
        // 1000 ms, a press at 1300 ms and a limit of 500 ms make a double click.
        const bool Double = GetMessageTime() - FGridClickTime < GetDoubleClickTime();
        FGridClickTime = 0;
        if (Double) {
            // Through the whole chain, as the window would have sent it.
            Message.Msg = WM_LBUTTONDBLCLK;
            // Dispatch runs the whole message map again with the new message, not just the
            // parent's handler.
            Dispatch(Message);
            return;
        }
    }
    Inherited(Message);
}

void TwwCustomRichEdit::DblClick()
{
    TCustomRichEdit::DblClick();
    // Inside a data-aware grid, a double click also opens the modal editor.
    if (Parent() != nullptr && wwcommon::InheritsFromClassName(Parent(), "TwwDBGrid"))
        ExecuteEditor();
}

// Tab (with the grid's goTabs) and Return (unless wanted) move inside a grid, not the text.
void TwwCustomRichEdit::CNKeyDown(TMessage& Message)
{
    // A parent that is not a grid gives null here, and the key takes the base handling.
    auto* Grid = dynamic_cast<TCustomGrid*>(Parent());
    const auto Key = static_cast<Word>(Message.WParam);
    const TShiftState Shift = KeyDataToShiftState(Message.LParam);
    // Return stays in the text only with WantReturns and without Ctrl, so Ctrl+Return goes to the
    // grid.
    const bool WantedReturn = WantReturns() && Key == VK_RETURN && !Shift.Contains(ssCtrl);
    if (Grid != nullptr && !wwcommon::IsInDesigner(this) && !WantedReturn &&
        (Key == VK_RETURN || (Key == VK_TAB && Grid->Options().Contains(goTabs)))) {
        wwrichgridkeys::HandToGrid(Grid, Key, Shift);
        // Result 1 marks the key as handled.
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TwwCustomRichEdit::WMChar(TMessage& Message)
{
    // Under any grid parent the tab character is dropped, whether or not goTabs handed the key to
    // the grid.
    if (Message.WParam == '\t' && dynamic_cast<TCustomGrid*>(Parent()) != nullptr)
        return;
    Inherited(Message);
}

void TwwCustomRichEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomRichEdit::MouseDown(Button, Shift, X, Y);
    FMouseDown = true;
}

void TwwCustomRichEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The right button's popup gets a click callback that ignores links. Base MouseUp follows, and
    // links are disarmed after every button.
    if (Button == mbRight)
        FPopup->RightButtonUp(X, Y, [this](int AtX, int AtY) { ClickWithoutLinks(AtX, AtY); });
    TCustomRichEdit::MouseUp(Button, Shift, X, Y);
    FLinks->Disarm();
}

void TwwCustomRichEdit::Loaded()
{
    TCustomRichEdit::Loaded();
    // Nothing more happens without a parent form or in the designer.
    if (GetParentForm(this) == nullptr || wwcommon::IsInDesigner(this))
        return;
    // An invisible control that already has a window has it hidden explicitly.
    if (!Visible() && HandleAllocated())
        ShowWindow(Handle(), SW_HIDE);
    FPopup->SetCaptions();
}

void TwwCustomRichEdit::SelectionChange()
{
    TCustomRichEdit::SelectionChange();
    FFrameStrip->SelectionChanged();
}

bool TwwCustomRichEdit::KeepsBackground() const
{
    // The background is kept when copying the paint of a transparent control, when painting a copy
    // inside a grid, or during the control's own painting.
    return (wwcommon::IsPaintCopyState(ControlState()) && IsTransparentFrameActive()) ||
           wwcommon::IsPaintCopyInGrid(this) || FPainting;
}

void TwwCustomRichEdit::WMEraseBkgnd(TMessage& Message)
{
    if (KeepsBackground()) {
        // Result 1 reports the background as erased, so nothing is painted over it.
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

// A transparent control scrolled by its bar takes the focus, which makes it opaque.
void TwwCustomRichEdit::WMVScroll(TMessage& Message)
{
    // Focus is taken before the base handling scrolls.
    if (IsTransparentFrameActive() && CanFocus())
        SetFocus();
    Inherited(Message);
}

void TwwCustomRichEdit::CMShowingChanged(TMessage& Message)
{
    Inherited(Message);
    RealignInEmptyParent();
}

void TwwCustomRichEdit::RealignInEmptyParent()
{
    const TWinControl* Owner = Parent();
    // Asks for alignment only while showing, under an aligned parent that has zero width or
    // height.
    if (Showing() && Owner != nullptr && Owner->Align() != alNone &&
        (Owner->Width() == 0 || Owner->Height() == 0))
        RequestAlign();
}
