/*
 * Ties rich-edit window classes to TRichEditWindow objects. Each HWND gets one object in a
 * process-wide map, made at its first message after WM_NCCREATE and erased at WM_NCDESTROY. Every
 * message goes through Handle, which records it as the current one and dispatches it in Answer to
 * a handler for each message. The two window procedures differ only in the Version2 flag they give
 * the object, and the class name decides which one is registered. RichEditDocument lets other code
 * read a window's document through the same map.
 */
#include "platform/richtext/richeditwindow.h"

#include "platform/gfx/graphicsobjects.h"
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/rtl/modules.h"
#include "platform/rtl/strings.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

std::unordered_map<HWND, std::unique_ptr<richedit::TRichEditWindow>>& Windows()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::unordered_map<HWND, std::unique_ptr<richedit::TRichEditWindow>>& States =
        *new std::unordered_map<HWND, std::unique_ptr<richedit::TRichEditWindow>>;
    return States;
}

// The window's state, made at its first message. The version comes with the procedure: a
// control that subclasses a class under a name of its own keeps the procedure, not the name.
LRESULT Answer(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, bool Version2)
{
    auto& States = Windows();
    // No state is made here, so a window's object only comes into being at a later message.
    if (Msg == WM_NCCREATE)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY) {
        // Erasing destroys the window object first, and the default procedure then finishes the
        // destruction.
        States.erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    // operator[] makes an empty slot for a window not yet seen; it is filled on the next line.
    auto& Slot = States[Wnd];
    if (!Slot)
        Slot = std::make_unique<richedit::TRichEditWindow>(Wnd, Version2);
    return Slot->Handle(Msg, WParam, LParam);
}

LRESULT RichEdit10WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return Answer(Wnd, Msg, WParam, LParam, false);
}

void RegisterRichEditClass(const char* Name)
{
    TWndClass Class;
    Class.ClassName = Name;
    Class.Style = CS_DBLCLKS;
    // Only the RichEdit10ClassName class gets the procedure that passes Version2 false; any other
    // name gets RichEditWndProc.
    Class.WndProc = std::string(Name) == RichEdit10ClassName ? RichEdit10WndProc : RichEditWndProc;
    Class.Cursor = crIBeam;
    RegisterClass(Class); // false when already registered
}

} // namespace

void EnsureRichEditLibraries()
{
    // call_once makes repeated or concurrent calls publish the three library names once; the 2.0
    // and 4.1 names both register the same class.
    static std::once_flag Once;
    std::call_once(Once, [] {
        PublishModule(RichEdit20LibraryName, [] { RegisterRichEditClass(RichEditClassName); });
        PublishModule(RichEdit41LibraryName, [] { RegisterRichEditClass(RichEditClassName); });
        PublishModule(RichEdit10LibraryName, [] { RegisterRichEditClass(RichEdit10ClassName); });
    });
}

void RegisterRichEdit10Class()
{
    RegisterRichEditClass(RichEdit10ClassName);
}

LRESULT RichEditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return Answer(Wnd, Msg, WParam, LParam, true);
}

const TRichDocument* RichEditDocument(HWND Wnd)
{
    auto Found = Windows().find(Wnd);
    // Null for a window that has had no message yet or was already erased; the pointer lasts until
    // WM_NCDESTROY erases the entry.
    return Found != Windows().end() ? &Found->second->Document() : nullptr;
}

namespace richedit {

TRichEditWindow::TRichEditWindow(HWND AWnd, bool AVersion2) : Wnd(AWnd), Version2(AVersion2)
{
    // The layout measures text on the window's own MeasureCanvas, and the text is limited to
    // 32,767 bytes until a limit message changes it.
    Layout().SetCanvas(&MeasureCanvas);
    Editor.SetMaxLength(32767);
    BindEditor();
}

TRichEditWindow::~TRichEditWindow()
{
    // The editor's events are cleared before anything else is torn down, so nothing later in the
    // destructor reaches the window's handlers through them.
    Editor.OnChange = nullptr;
    Editor.OnSelChange = nullptr;
    Editor.OnProtected = nullptr;
    Editor.OnRequestResize = nullptr;
    DetachOle();
    // The callback reference is released once, and only when one was set.
    if (Callback != nullptr)
        Callback->Release();
}

LRESULT TRichEditWindow::WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // HideSel follows ES_NOHIDESEL, and WMStyleChanged copies ES_READONLY into the editor.
    HideSel = !Has(ES_NOHIDESEL);
    WMStyleChanged();
    // The window's name is its first text.
    if (const auto* Create = reinterpret_cast<const TCreateStruct*>(LParam);
        Create != nullptr && !Create->WindowName.empty()) {
        // Quiet is a counter raised and lowered in pairs, so quiet sections can nest.
        ++Quiet;
        WMSetText(reinterpret_cast<LPARAM>(Create->WindowName.c_str()));
        --Quiet;
    }
    // The layout is redone after the first text is set and before the window is registered as a
    // drop target.
    Relayout();
    RegisterDrop();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TRichEditWindow::WMStyleChanged()
{
    Editor.SetReadOnly(Has(ES_READONLY));
    return 0;
}

LRESULT TRichEditWindow::WMSetFont(WPARAM Font)
{
    // WParam carries a TFont pointer; a null one changes nothing and answers 0.
    const auto* F = reinterpret_cast<const TFont*>(Font);
    if (F == nullptr)
        return 0;
    TRichCharFormat Format = Editor.Document().DefaultFormat();
    Format.FaceName = F->Name();
    // The height is kept in twentieths of a point: a 10-point font gives 200.
    Format.Height = F->Size() * 20;
    Format.Effects = 0;
    const TFontStyles Styles = F->Style();
    if (Styles.Contains(fsBold))
        Format.Effects |= reBold;
    if (Styles.Contains(fsItalic))
        Format.Effects |= reItalic;
    if (Styles.Contains(fsUnderline))
        Format.Effects |= reUnderline;
    if (Styles.Contains(fsStrikeOut))
        Format.Effects |= reStrikeOut;
    // The window-text color becomes automatic color with Color 0; any other color goes through
    // ColorToRGB.
    Format.AutoColor = F->Color() == clWindowText;
    Format.Color = Format.AutoColor ? 0 : ColorToRGB(F->Color());
    Format.Charset = static_cast<std::uint8_t>(F->Charset());
    // A fixed pitch gives 1, a variable one 2, and any other 0.
    Format.PitchAndFamily = F->Pitch() == fpFixed ? 1 : F->Pitch() == fpVariable ? 2 : 0;
    Editor.SetDefaultFormat(Format);
    // An empty text takes the font at once.
    if (Length() == 0) {
        ++Quiet;
        // The mask leaves out link, protection and field, so setting the font on an empty text
        // touches none of them.
        Editor.SetAllCharFormat(Format, rcmAll & ~(rcmLink | rcmProtected | rcmField));
        --Quiet;
    }
    Relayout();
    return 0;
}

DWORD TRichEditWindow::Style() const
{
    return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE));
}

LRESULT TRichEditWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Notifications carry the message that caused them.
    const TCurrentMessage Outer = Current;
    // Outer is restored afterwards, so a message sent while another is being handled leaves
    // Current as the outer message once it returns.
    Current = {Msg, WParam, LParam};
    const LRESULT Result = Answer(Msg, WParam, LParam);
    Current = Outer;
    return Result;
}

LRESULT TRichEditWindow::Answer(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The style may have been set from outside since the last message.
    WMStyleChanged();
    // WM_CHAR brings one byte per message: a WParam of 0x00E9 gives 0xE9.
    const auto Byte = static_cast<unsigned char>(WParam & 0xFF);
    switch (Msg) {
    case WM_CREATE:
        return WMCreate(Msg, WParam, LParam);
    case WM_SIZE:
        return WMSize();
    case WM_PAINT:
        return WMPaint(WParam);
    case WM_ERASEBKGND:
        // Answering 1 tells the system the background is done; the drawing itself is left to
        // WMPaint.
        return 1;
    case WM_SETFOCUS:
        return WMFocus(true);
    case WM_KILLFOCUS:
        return WMFocus(false);
    case WM_SETFONT:
        return WMSetFont(WParam);
    case WM_GETDLGCODE:
        // DLGC_WANTALLKEYS only with ES_WANTRETURN, so without it the dialog keeps keys such as
        // Enter.
        return DLGC_WANTARROWS | DLGC_WANTCHARS |
               (Has(ES_WANTRETURN) ? UINT(DLGC_WANTALLKEYS) : 0u);
    case WM_SETTEXT:
        return WMSetText(LParam);
    case WM_GETTEXT:
        return WMGetText(WParam, LParam);
    case WM_GETTEXTLENGTH:
        return WMGetTextLength();
    case WM_KEYDOWN:
        return KeyDown(WParam);
    case WM_CHAR:
        return Char(Byte);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        return ButtonDown(Msg, WParam, LParam);
    case WM_MOUSEMOVE:
        return MouseMove(WParam, LParam);
    case WM_LBUTTONUP:
        return ButtonUp(Msg, WParam, LParam);
    case WM_RBUTTONUP:
        return WMRButtonUp(WParam, LParam);
    case WM_CAPTURECHANGED:
        return WMCaptureChanged();
    case WM_SETCURSOR:
        return WMSetCursor(WParam, LParam);
    case WM_VSCROLL:
        return WMVScroll(WParam);
    case WM_HSCROLL:
        return WMHScroll(WParam);
    case WM_MOUSEWHEEL:
        return WMMouseWheel(WParam);
    case WM_COPY:
        return Copy();
    case WM_DESTROY:
        return WMDestroy();
    case WM_CUT:
        return Cut();
    case WM_PASTE:
        return Paste();
    case WM_CLEAR:
        return Clear();
    case WM_UNDO:
    case EM_UNDO:
        return Undo();

    case EM_GETSEL:
        return EMGetSel(WParam, LParam);
    case EM_SETSEL:
        return EMSetSel(WParam, LParam);
    case EM_EXGETSEL:
        return EMExGetSel(LParam);
    case EM_EXSETSEL:
        return EMExSetSel(LParam);
    case EM_GETTEXTRANGE:
        return EMGetTextRange(LParam);
    case EM_GETSELTEXT:
        return EMGetSelText(LParam);
    case EM_REPLACESEL:
        return EMReplaceSel(WParam, LParam);
    case EM_SELECTIONTYPE:
        return EMSelectionType();
    case EM_GETLINECOUNT:
        return EMGetLineCount();
    case EM_LINEINDEX:
        return EMLineIndex(WParam);
    case EM_LINELENGTH:
        return EMLineLength(WParam);
    case EM_GETLINE:
        return EMGetLine(WParam, LParam);
    case EM_LINEFROMCHAR:
        // EM_LINEFROMCHAR carries the position in WParam and EM_EXLINEFROMCHAR in LParam; both
        // reach the same handler.
        return EMLineFromChar(static_cast<LPARAM>(WParam));
    case EM_EXLINEFROMCHAR:
        return EMLineFromChar(LParam);
    case EM_CHARFROMPOS:
        return EMCharFromPos(LParam);
    case EM_POSFROMCHAR:
        return EMPosFromChar(WParam, LParam);
    case EM_FINDTEXT:
        return EMFindText(WParam, LParam, false);
    case EM_FINDTEXTEX:
        return EMFindText(WParam, LParam, true);
    case EM_LIMITTEXT:
        // EM_LIMITTEXT carries the limit in WParam and EM_EXLIMITTEXT in LParam, so both share one
        // handler.
        return EMExLimitText(static_cast<LPARAM>(WParam));
    case EM_EXLIMITTEXT:
        return EMExLimitText(LParam);
    case EM_GETLIMITTEXT:
        return Editor.MaxLength();
    case EM_GETMODIFY:
        return Modified ? 1 : 0;
    case EM_SETMODIFY:
        return EMSetModify(WParam);
    case EM_SETREADONLY:
        return EMSetReadOnly(WParam);
    case EM_CANUNDO:
        return Editor.CanUndo() ? 1 : 0;
    case EM_CANREDO:
        return Editor.CanRedo() ? 1 : 0;
    case EM_REDO:
        return Redo();
    case EM_EMPTYUNDOBUFFER:
        return EmptyUndo();
    case EM_CANPASTE:
        return CanPaste(WParam);

    case EM_GETCHARFORMAT:
        return EMGetCharFormat(WParam, LParam);
    case EM_SETCHARFORMAT:
        return EMSetCharFormat(WParam, LParam);
    case EM_GETPARAFORMAT:
        return EMGetParaFormat(LParam);
    case EM_SETPARAFORMAT:
        return EMSetParaFormat(LParam);
    case EM_STREAMIN:
        return EMStreamIn(WParam, LParam);
    case EM_STREAMOUT:
        return EMStreamOut(WParam, LParam);
    case EM_AUTOURLDETECT:
        return EMAutoUrlDetect(WParam);

    case EM_GETEVENTMASK:
        return EventMask;
    case EM_SETEVENTMASK:
        return EMSetEventMask(LParam);
    case EM_REQUESTRESIZE:
        return EMRequestResize();
    case EM_SETOLECALLBACK:
        return EMSetOleCallback(LParam);
    case EM_GETOLEINTERFACE:
        return EMGetOleInterface(LParam);

    case EM_GETRECT:
        return EMGetRect(LParam);
    case EM_SETRECT:
    case EM_SETRECTNP:
        return EMSetRect(LParam);
    case EM_LINESCROLL:
        return EMLineScroll(LParam);
    case EM_SCROLLCARET:
        return EMScrollCaret();
    case EM_GETFIRSTVISIBLELINE:
        return EMGetFirstVisibleLine();
    case EM_SETBKGNDCOLOR:
        return EMSetBkgndColor(WParam, LParam);
    case EM_HIDESELECTION:
        return EMHideSelection(WParam);
    case EM_FORMATRANGE:
        return EMFormatRange(WParam, LParam);
    case EM_SETTYPOGRAPHYOPTIONS:
        return EMSetTypographyOptions(WParam, LParam);
    case EM_SETTARGETDEVICE:
        // Answered with 1 and nothing else done.
        return 1;
    default:
        // Any message not handled above goes to the default window procedure.
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace richedit
