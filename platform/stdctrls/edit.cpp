// platform/stdctrls/edit.cpp: TCustomEdit over the "EDIT" window.
#include "platform/stdctrls/edit.h"

#include "platform/forms/menus.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Built once. The handlers are sorted when compiled, and any message not listed here is looked up
// next in TWrappedControl's table, given as the parent map.
const TMessageMap& TCustomEdit::ClassMessageMap()
{
    // Both colour messages, CN_CTLCOLOREDIT and CN_CTLCOLORSTATIC, go to CNCtlColor, so they paint
    // with the same Color() and font colour.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomEdit::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessages<&TCustomEdit::WMMouse>(WM_MOUSEMOVE, WM_MBUTTONDBLCLK),
        OnMessage<&TCustomEdit::WMContextMenu>(WM_CONTEXTMENU),
        OnMessage<&TCustomEdit::CNCommand>(CN_COMMAND),
        OnMessage<&TCustomEdit::CNCtlColor>(CN_CTLCOLOREDIT),
        OnMessage<&TCustomEdit::CNCtlColor>(CN_CTLCOLORSTATIC),
        OnMessage<&TCustomEdit::CMFontChanged>(CM_FONTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

namespace {

// What callers read and write by name: the border, and whether the height follows the font.
void PublishCustomEdit()
{
    // The lambda runs once per process, however many edits are built, and the constructor calls it
    // each time. PublishControlProperties is called before the edit's own two properties are
    // added.
    static const bool Done = [] {
        PublishControlProperties();
        // The declared defaults, true and bsSingle, are the same values the fields FAutoSize and
        // FBorderStyle start with in the class.
        TPublished<TCustomEdit>()
            .Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize)
            .Default(true)
            .Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
            .Default(bsSingle);
        return true;
    }();
    (void)Done;
}

} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWrappedControl(AOwner, nullptr)
{
    PublishCustomEdit();
    SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
    // A default size of 121 x 25. With AutoSize on, CreateWnd replaces the height with the one
    // AdjustHeight computes from the font.
    SetBounds(0, 0, 121, 25);
    SetTabStop(true);
    // ParentColor is turned off so that clWindow, not the parent's colour, is the Color() that
    // CNCtlColor paints the background with.
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

// Starts from the base window parameters, then turns each property into a creation style. The
// setters for CharCase, HideSelection and BorderStyle call RecreateWnd, so their bits take effect
// only through this method. ReadOnly also changes live through EM_SETREADONLY.
void TCustomEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // The class must be registered before CreateSubClass, because GetClassInfo reads the procedure
    // from the registered class.
    RegisterEditClass();
    CreateSubClass(Params, EditClassName);
    Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FCharCase == ecUpperCase)
        Params.Style |= ES_UPPERCASE;
    else if (FCharCase == ecLowerCase)
        Params.Style |= ES_LOWERCASE;
    if (!FHideSelection)
        Params.Style |= ES_NOHIDESEL;
    if (FReadOnly)
        Params.Style |= ES_READONLY;
    // The sunken border is the window's non-client edge, not drawn in the client area.
    if (FBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// FDefWndProc takes the class's procedure, and DefaultHandler calls it for every message this
// control leaves unhandled. The class style and cursor are copied too, so the window keeps the
// double clicks and cursor the class was registered with.
void TCustomEdit::CreateSubClass(TCreateParams& Params, const std::string& ClassName)
{
    TWndClass Class;
    GetClassInfo(ClassName, Class);
    FDefWndProc = Class.WndProc;
    Params.WindowClass.Style = Class.Style;
    Params.WindowClass.Cursor = Class.Cursor;
}

// FCreating is true for all of window creation, and the TDone destructor clears it on every way
// out, an exception included. CNCommand ignores EN_CHANGE while the flag is set, so creating the
// window never fires OnChange.
void TCustomEdit::CreateWnd()
{
    FCreating = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } Done{FCreating};
    TWinControl::CreateWnd();
    const HWND Wnd = WindowHandle();
    // The properties stored while there was no window are pushed into the new one: the text limit,
    // the font, the password character and the modified flag kept by DestroyWnd.
    SendMessage(Wnd, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    SendMessage(Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 0);
    if (FPasswordChar != 0)
        SendMessage(Wnd, EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
    SendMessage(Wnd, EM_SETMODIFY, FModified ? 1 : 0, 0);
    if (FAutoSize)
        AdjustHeight();
}

void TCustomEdit::DestroyWnd()
{
    const HWND Wnd = WindowHandle();
    // The modified flag and text are read before the base destroys the window, and the text is
    // stored only afterwards. After RecreateWnd, CreateWnd restores the flag, and until a window
    // exists again GetText returns the stored copy.
    if (Wnd != 0) {
        // The text and modified flag outlive the window (RecreateWnd).
        FModified = SendMessage(Wnd, EM_GETMODIFY, 0, 0) != 0;
        const std::string Kept = GetWindowText(Wnd);
        TWinControl::DestroyWnd();
        TControl::SetTextBuf(Kept);
        return;
    }
    TWinControl::DestroyWnd();
}

// While the window exists, unhandled messages go to the class procedure saved by CreateSubClass.
// Before creation, or without that procedure, they go to the base handler.
void TCustomEdit::DefaultHandler(TMessage& Message)
{
    const HWND Wnd = WindowHandle();
    if (Wnd != 0 && FDefWndProc) {
        Message.Result =
            CallWindowProc(FDefWndProc, Wnd, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    TWinControl::DefaultHandler(Message);
}

std::string TCustomEdit::GetText() const
{
    const HWND Wnd = WindowHandle();
    // The window owns the text while it exists; otherwise the copy kept by TControl is returned.
    return Wnd != 0 ? GetWindowText(Wnd) : TControl::GetText();
}

LRESULT TCustomEdit::SendToEdit(UINT Msg, WPARAM WParam, LPARAM LParam) const
{
    return SendMessage(const_cast<TCustomEdit*>(this)->Handle(), Msg, WParam, LParam);
}

// ---- properties

void TCustomEdit::SetAutoSize(bool Value)
{
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    // Turning AutoSize off leaves the current height as it is.
    if (Value)
        AdjustHeight();
}

// The height the font needs, with room for the border.
void TCustomEdit::AdjustHeight()
{
    // A canvas holding the edit's font supplies tmHeight, and the border style adds 8 pixels
    // (bsSingle) or 2. For example, a tmHeight of 16 gives a height of 24 with bsSingle and 18
    // without.
    TCanvas Measure;
    Measure.SetFont(Font());
    TTextMetric Metrics{};
    Measure.GetTextMetrics(Metrics);
    const int Extra = FBorderStyle == bsSingle ? 8 : 2;
    SetHeight(static_cast<int>(Metrics.tmHeight) + Extra);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The border is the WS_EX_CLIENTEDGE creation style, so the window has to be rebuilt.
    // DestroyWnd carries the text and modified flag across.
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
    if (Value == FCharCase)
        return;
    FCharCase = Value;
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value)
{
    if (Value == FHideSelection)
        return;
    FHideSelection = Value;
    RecreateWnd();
}

void TCustomEdit::SetMaxLength(int Value)
{
    // Negative values become 0. The window takes 0 as EditMaxLimit, the largest limit it allows
    // (see TEditEngine::EMLimitText).
    FMaxLength = std::max(0, Value);
    if (WindowHandle() != 0)
        SendMessage(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

bool TCustomEdit::Modified() const
{
    const HWND Wnd = WindowHandle();
    // The live flag is read while the window exists, and the stored one otherwise.
    return Wnd != 0 ? SendMessage(Wnd, EM_GETMODIFY, 0, 0) != 0 : FModified;
}

void TCustomEdit::SetModified(bool Value)
{
    // Stored as well, so the value holds without a window and is restored by CreateWnd.
    FModified = Value;
    if (WindowHandle() != 0)
        SendMessage(WindowHandle(), EM_SETMODIFY, Value ? 1 : 0, 0);
}

void TCustomEdit::SetPasswordChar(char Value)
{
    if (Value == FPasswordChar)
        return;
    FPasswordChar = Value;
    if (WindowHandle() != 0)
        SendMessage(WindowHandle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(Value), 0);
}

void TCustomEdit::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    if (WindowHandle() != 0)
        SendMessage(WindowHandle(), EM_SETREADONLY, Value ? 1 : 0, 0);
}

// ---- selection

int TCustomEdit::SelStart() const
{
    DWORD Start = 0;
    // Only the start is asked for; LParam 0 is skipped by EMGetSel. It is the lower end of the
    // selection, whichever way the selection was made.
    SendToEdit(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), 0);
    return static_cast<int>(Start);
}

void TCustomEdit::SetSelStart(int Value)
{
    // Start and end are equal, so the selection becomes empty with the caret at Value.
    SendToEdit(EM_SETSEL, static_cast<WPARAM>(Value), Value);
}

int TCustomEdit::SelLength() const
{
    DWORD Start = 0;
    DWORD End = 0;
    SendToEdit(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    // The engine writes SelMin and SelMax, so End is never below Start.
    return static_cast<int>(End - Start);
}

void TCustomEdit::SetSelLength(int Value)
{
    DWORD Start = 0;
    SendToEdit(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), 0);
    // Keeps the lower end and moves the other to Start + Value. For example, start 4 and Value 3
    // selects bytes 4 to 7 with the caret at 7. EM_SCROLLCARET then brings the caret into view.
    SendToEdit(EM_SETSEL, Start, static_cast<LPARAM>(Start) + Value);
    SendToEdit(EM_SCROLLCARET, 0, 0);
}

std::string TCustomEdit::SelText() const
{
    DWORD Start = 0;
    DWORD End = 0;
    SendToEdit(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return GetText().substr(Start, End - Start);
}

void TCustomEdit::SetSelText(const std::string& Value)
{
    SendToEdit(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

int TCustomEdit::GetSelTextBuf(char* Buffer, int BufSize) const
{
    // A null buffer or a size of 0 or less copies nothing and returns 0. Otherwise, with BufSize 4
    // and a selection of "hello", "hel" and a NUL are written and 3 is returned.
    if (Buffer == nullptr || BufSize <= 0)
        return 0;
    const std::string Sel = SelText();
    const std::size_t Count =
        std::min<std::size_t>(Sel.size(), static_cast<std::size_t>(BufSize) - 1);
    std::copy_n(Sel.data(), Count, Buffer);
    Buffer[Count] = '\0';
    return static_cast<int>(Count);
}

void TCustomEdit::SelectAll()
{
    // An end of -1 stands for the end of the text in EMSetSel.
    SendToEdit(EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection()
{
    SendToEdit(WM_CLEAR, 0, 0);
}

void TCustomEdit::CopyToClipboard()
{
    SendToEdit(WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard()
{
    SendToEdit(WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard()
{
    SendToEdit(WM_PASTE, 0, 0);
}

void TCustomEdit::Undo()
{
    SendToEdit(WM_UNDO, 0, 0);
}

bool TCustomEdit::CanUndo() const
{
    return SendToEdit(EM_CANUNDO, 0, 0) != 0;
}

void TCustomEdit::ClearUndo()
{
    SendToEdit(EM_EMPTYUNDOBUFFER, 0, 0);
}

void TCustomEdit::Clear()
{
    SetText(std::string());
}

int TCustomEdit::WidthForText(int TextWidth) const
{
    int Margins = 2 * EditDefaultMargin;
    if (HandleAllocated()) {
        const auto Both = static_cast<std::uintptr_t>(SendToEdit(EM_GETMARGINS, 0, 0));
        Margins = static_cast<int>(LoWord(Both)) + static_cast<int>(HiWord(Both));
    }
    // A single border is the window's client edge.
    const int Frame = FBorderStyle == bsSingle ? 2 * GetSystemMetrics(SM_CXEDGE) : 0;
    // For example, a 100-pixel line with margins of 3 and 3 and an edge of 2 needs 100 + 6 + 4 =
    // 110 pixels.
    return TextWidth + Margins + Frame;
}

// ---- events and messages

void TCustomEdit::Change()
{
    // Changed() runs before the OnChange event is called, and OnChange is skipped when unset.
    Changed();
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::DoEnter()
{
    // Entering by the keyboard selects the whole text of a single-line edit.
    if (FAutoSelect && !ControlState().Contains(csLButtonDown) && WindowHandle() != 0 &&
        !(GetWindowLong(WindowHandle(), GWL_STYLE) & ES_MULTILINE))
        SelectAll();
    TWinControl::DoEnter();
}

// The edit's window fills its own background when asked.
void TCustomEdit::WMEraseBkgnd(TMessage& Message)
{
    // Passed straight to the window procedure, whose engine erases the background, rather than to
    // any inherited handling.
    DefaultHandler(Message);
}

void TCustomEdit::CNCommand(TMessage& Message)
{
    // Only EN_CHANGE is acted on, and only after creation. Other notification codes arriving here
    // are ignored.
    if (HiWord(Message.WParam) == EN_CHANGE && !FCreating)
        Change();
}

void TCustomEdit::CNCtlColor(TMessage& Message)
{
    // WParam carries the canvas the sender prepared. A null canvas leaves Result untouched;
    // otherwise the brush takes Color(), the text takes the font colour, and Result 1 reports the
    // colours as set.
    auto* Canvas = reinterpret_cast<TCanvas*>(Message.WParam);
    if (Canvas == nullptr)
        return;
    Canvas->Brush()->SetColor(Color());
    Canvas->SetTextColor(Font()->Color());
    Message.Result = 1;
}

void TCustomEdit::CMFontChanged(TMessage& Message)
{
    // The base handler runs first so Font() is up to date. LParam 1 makes the engine repaint, and
    // AdjustHeight keeps the height in step with the new font.
    Inherited(Message);
    if (WindowHandle() != 0)
        SendMessage(WindowHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 1);
    if (FAutoSize)
        AdjustHeight();
}

// OnContextPopup and the PopupMenu come first; when neither takes the message, the window shows
// its own menu instead of passing it to the parent.
void TCustomEdit::WMContextMenu(TMessage& Message)
{
    // A nonzero Result means an earlier handler has already taken the message.
    if (Message.Result != 0)
        return;
    const TPoint At{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
    bool Handled = false;
    // (-1, -1) marks a menu asked for from the keyboard. It is no screen point, so it is passed on
    // unconverted.
    DoContextPopup(At == TPoint{-1, -1} ? At : ScreenToClient(At), Handled);
    if (Handled || ShowControlPopupMenu(this, At)) {
        Message.Result = 1;
        return;
    }
    // Reaches the window procedure, where TEditEngine::WMContextMenu answers.
    DefaultHandler(Message);
}
