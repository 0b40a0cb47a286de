/*
 * Wraps a rich edit window in the memo control. CreateParams loads the library and names the
 * window class, and CreateWnd sets the text limit, the event mask and the background. DestroyWnd
 * saves the formatted text into FKept, so the next CreateWnd can reload it. Lines are a
 * TRichEditStrings, and its plain-text switch decides whether loading and saving read formats.
 * Window notifications arrive as CN_NOTIFY and become the selection, resize, protection and
 * clipboard events, each through a virtual method a descendant can override.
 */
#include "platform/stdctrls/customrichedit.h"

#include "platform/gfx/color.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/modules.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/sysinfo.h"
#include "platform/stdctrls/richeditstrings.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <vector>

// Handlers are sorted for lookup, and any message not listed here falls to TCustomMemo's map.
const TMessageMap& TCustomRichEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomRichEdit::CNNotify>(CN_NOTIFY),
        OnMessage<&TCustomRichEdit::CMColorChanged>(CM_COLORCHANGED),
        OnMessage<&TCustomRichEdit::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TCustomRichEdit::WMRButtonUp>(WM_RBUTTONUP),
        OnMessage<&TCustomRichEdit::WMMouseWheel>(WM_MOUSEWHEEL),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomMemo::ClassMessageMap};
    return Map;
}

namespace {

// The class library's own rich-edit library, loaded with the first control for the program's
// life. Without it the class stays registered by hand, so controls still get a window.
void LoadOwnRichEditLibrary()
{
    // A static local, so the load and the fallback registration run once, on the first
    // CreateParams; later calls only read it.
    static const HMODULE Module = [] {
        EnsureRichEditLibraries();
        const HMODULE Loaded = LoadLibrary(RichEdit10LibraryName);
        if (Loaded < HINSTANCE_ERROR)
            RegisterRichEdit10Class();
        return Loaded;
    }();
    (void)Module;
}

} // namespace

// Each attribute object is tied to this control and told which text it stands for: the default
// text or the selection.
TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TCustomMemo(AOwner), FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FParagraph(std::make_unique<TParaAttributes>(this))
{
    // RichLines casts Lines back to TRichEditStrings, and that cast holds because the lines object
    // is set here.
    SetLinesObject(std::make_unique<TRichEditStrings>(this));
}

// Defined here rather than in the header, where TMemoryStream is only declared, since destroying
// FKept's unique_ptr needs the complete type.
TCustomRichEdit::~TCustomRichEdit() = default;

TRichEditStrings* TCustomRichEdit::RichLines() const
{
    return static_cast<TRichEditStrings*>(Lines());
}

void TCustomRichEdit::CreateParams(TCreateParams& Params)
{
    // Runs before the class name is used, so the class exists when the window is made.
    LoadOwnRichEditLibrary();
    TCustomMemo::CreateParams(Params);
    CreateSubClass(Params, RichEdit10ClassName);
    // When scroll bars are not to hide, they stay shown, disabled, while the text needs none.
    if (!FHideScrollBars)
        Params.Style |= ES_DISABLENOSCROLL;
    if (!HideSelection())
        Params.Style |= ES_NOHIDESEL;
    // Without these class styles, a change of width or height does not invalidate the whole client
    // area.
    Params.WindowClass.Style &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TCustomRichEdit::CreateWnd()
{
    // Kept so the reloads below leave the modified state as it was, whatever they do to the
    // window's own flag.
    const bool WasModified = Modified();
    TCustomMemo::CreateWnd();
    const HWND Wnd = WindowHandle();
    // The text a new window is made with went in before the control's font: set again, it
    // takes that font, as every later text does. No change is reported yet (no event mask).
    if (!FKept && GetWindowTextLength(Wnd) > 0)
        SetWindowText(Wnd, GetWindowText(Wnd));
    // A MaxLength of zero or less sends the large fixed limit instead of zero.
    SendMessage(Wnd, EM_EXLIMITTEXT, 0, MaxLength() > 0 ? MaxLength() : 0x7FFFFFF0);
    // Only these notifications are requested; CNNotify turns the selection, resize and protection
    // ones into events.
    SendMessage(Wnd, EM_SETEVENTMASK, 0,
                ENM_CHANGE | ENM_SELCHANGE | ENM_REQUESTRESIZE | ENM_PROTECTED);
    // ColorToRGB turns a system colour into the RGB value the window takes.
    SendMessage(Wnd, EM_SETBKGNDCOLOR, 0, ColorToRGB(Color()));
    // Loaded with PlainText off because DestroyWnd saved it as rich text. The setting is put back
    // afterwards, and the stream is freed so a later CreateWnd takes the SetWindowText step
    // instead.
    if (FKept) {
        FKept->SetPosition(0);
        const bool Plain = PlainText();
        SetPlainText(false);
        Lines()->LoadFromStream(FKept.get());
        SetPlainText(Plain);
        FKept.reset();
    }
    SetModified(WasModified);
}

void TCustomRichEdit::DestroyWnd()
{
    // Saved only when a window exists and the control itself is not going, as in a RecreateWnd; on
    // final destruction the text is dropped.
    if (WindowHandle() != 0 && !ComponentState().Contains(csDestroying)) {
        // The text keeps its formats across a new window.
        FKept = std::make_unique<TMemoryStream>();
        // Saved with PlainText off so the formats go into the stream; the user's setting is
        // restored right after.
        const bool Plain = PlainText();
        SetPlainText(false);
        Lines()->SaveToStream(FKept.get());
        SetPlainText(Plain);
    }
    TCustomMemo::DestroyWnd();
}

void TCustomRichEdit::SetHideScrollBars(bool Value)
{
    if (Value == FHideScrollBars)
        return;
    FHideScrollBars = Value;
    // The scroll-bar style is read only in CreateParams, so the window is remade, and DestroyWnd
    // keeps the text.
    RecreateWnd();
}

bool TCustomRichEdit::PlainText() const
{
    return RichLines()->PlainText();
}

void TCustomRichEdit::SetPlainText(bool Value)
{
    RichLines()->SetPlainText(Value);
}

std::string TCustomRichEdit::SelText() const
{
    // With no window there is no selection to read, so the result is empty.
    if (!HandleAllocated())
        return std::string();
    CHARRANGE Range;
    SendToEdit(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    // The buffer is one byte longer than the selection, for the terminator: a selection from 3 to
    // 8 gets six bytes for up to five characters. The count EM_GETSELTEXT returns sets the
    // string's length, and a negative count gives an empty string.
    std::vector<char> Buffer(static_cast<std::size_t>(Range.cpMax - Range.cpMin) + 1, '\0');
    const LRESULT Got = SendToEdit(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(Buffer.data()));
    return std::string(Buffer.data(), static_cast<std::size_t>(std::max<LRESULT>(0, Got)));
}

int TCustomRichEdit::FindText(const std::string& SearchStr, int StartPos, int Length,
                              TSearchTypes Options) const
{
    FINDTEXT Find;
    Find.chrg.cpMin = StartPos;
    // The range ends at StartPos plus Length, so StartPos 10 and Length 5 search positions 10 to
    // 14.
    Find.chrg.cpMax = StartPos + Length;
    Find.lpstrText = SearchStr.c_str();
    WPARAM Flags = 0;
    if (Options.Contains(stWholeWord))
        Flags |= FR_WHOLEWORD;
    if (Options.Contains(stMatchCase))
        Flags |= FR_MATCHCASE;
    return static_cast<int>(SendToEdit(EM_FINDTEXT, Flags, reinterpret_cast<LPARAM>(&Find)));
}

void TCustomRichEdit::SelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TCustomRichEdit::RequestSize(const TRect& Rect)
{
    if (OnResizeRequest)
        OnResizeRequest(this, Rect);
}

bool TCustomRichEdit::ProtectChange(int StartPos, int EndPos)
{
    // Protected text stays unchanged unless an OnProtectChange handler sets Allow.
    bool Allow = false;
    if (OnProtectChange)
        OnProtectChange(this, StartPos, EndPos, Allow);
    return Allow;
}

bool TCustomRichEdit::SaveClipboard(int NumObjects, int NumChars)
{
    // Without a handler, the copy stays on the clipboard.
    bool Save = true;
    if (OnSaveClipboard)
        OnSaveClipboard(this, NumObjects, NumChars, Save);
    return Save;
}

void TCustomRichEdit::CNNotify(TMessage& Message)
{
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    // A message without a header is ignored.
    if (Header == nullptr)
        return;
    switch (Header->code) {
    case EN_SELCHANGE:
        SelectionChange();
        break;
    case EN_REQUESTRESIZE:
        // The REQRESIZE record starts with the header, so the cast reaches the requested
        // rectangle.
        RequestSize(reinterpret_cast<const REQRESIZE*>(Header)->rc);
        break;
    case EN_PROTECTED: {
        const CHARRANGE& Range = reinterpret_cast<const ENPROTECTED*>(Header)->chrg;
        // Zero lets the window make the change; one stops it.
        Message.Result = ProtectChange(Range.cpMin, Range.cpMax) ? 0 : 1;
        break;
    }
    case EN_SAVECLIPBOARD: {
        const auto* Record = reinterpret_cast<const ENSAVECLIPBOARD*>(Header);
        // Zero keeps the clipboard's copy; one drops it.
        Message.Result = SaveClipboard(Record->cObjectCount, Record->cch) ? 0 : 1;
        break;
    }
    default:
        break;
    }
}

void TCustomRichEdit::CMColorChanged(TMessage& Message)
{
    // The inherited handling runs first, then the window's background follows the new Color.
    Inherited(Message);
    if (HandleAllocated())
        SendMessage(WindowHandle(), EM_SETBKGNDCOLOR, 0, ColorToRGB(Color()));
}

void TCustomRichEdit::CMFontChanged(TMessage&)
{
    // The default text attributes take the new font, and the message goes no further.
    FDefAttributes->Assign(Font());
}

// Systems before version 5 send no context-menu message for a right click on the window.
void TCustomRichEdit::WMRButtonUp(TMessage& Message)
{
    if (Win32MajorVersion < 5 && HandleAllocated()) {
        // The click's point comes in client coordinates, while WM_CONTEXTMENU carries screen
        // coordinates with the window's handle in WParam.
        TPoint At{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
        At = ClientToScreen(At);
        Perform(WM_CONTEXTMENU, static_cast<WPARAM>(WindowHandle()), MakeLParam(At.X, At.Y));
    }
    // Inherited runs in every case, after any context-menu message.
    Inherited(Message);
}

// The wheel goes to the control's events first; what they leave scrolls the window's text.
void TCustomRichEdit::WMMouseWheel(TMessage& Message)
{
    TShiftState Shift;
    // The low word holds the keys pressed and the high word the signed wheel distance, so 0xFF88
    // reads as -120.
    const unsigned Keys = LoWord(Message.WParam);
    if (Keys & MK_SHIFT)
        Shift.Include(ssShift);
    if (Keys & MK_CONTROL)
        Shift.Include(ssCtrl);
    const int Delta = static_cast<std::int16_t>(HiWord(Message.WParam));
    const TPoint At{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
    // A handled wheel answers 1, and the window never sees it.
    if (DoMouseWheel(Shift, Delta, At)) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}
