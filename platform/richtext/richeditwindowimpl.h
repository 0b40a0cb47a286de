// platform/richtext/richeditwindowimpl.h: the state of one rich-edit window over its editing
// engine (TRichEditor), shared by the files of its procedure: richeditwindow.cpp (the procedure
// and the classes), richeditwindowtext.cpp (text, selection, lines, find),
// richeditwindowformat.cpp (formats and streams), richeditwindownotify.cpp (notifications, the
// object interface, the context menu), richeditwindowinput.cpp (keys, mouse, clipboard, undo),
// richeditwindowpaint.cpp (drawing, scrolling, pages).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/richtext/richedit.h"
#include "platform/richtext/richeditole.h"
#include "platform/richtext/richeditor.h"
#include "platform/richtext/richobject.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/wintypes.h"

#include <memory>
#include <string>

namespace richedit {

// The message being answered, for the notifications that carry it (EN_PROTECTED).
struct TCurrentMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};

class TOle;
class TSite;
class TDropTarget;

class TRichEditWindow {
public:
    // Version 2 and later, or the first version with its narrower records.
    TRichEditWindow(HWND AWnd, bool AVersion2);
    ~TRichEditWindow();
    TRichEditWindow(const TRichEditWindow&) = delete;
    TRichEditWindow& operator=(const TRichEditWindow&) = delete;

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);
    const TRichDocument& Document() const { return Editor.Document(); }

private:
    HWND Wnd;
    bool Version2;
    TRasterDevice MeasureDevice{1, 1};
    TCanvas MeasureCanvas{&MeasureDevice};
    TRichEditor Editor;

    DWORD EventMask = 0;
    bool Modified = false;
    bool Focused = false;
    bool HideSel = true;
    bool AdvancedTypography = false;
    TColor Back = clWindow;
    bool OwnRect = false;
    TRect FormatRect;
    int ScrollX = 0;
    int ScrollY = 0;
    int Quiet = 0; // changes made by the window itself tell no EN_CHANGE
    int Notifying = 0;
    CHARRANGE LastSel{0, 0};
    TCurrentMessage Current;

    IRichEditOleCallback* Callback = nullptr;
    // The object interface, the site and the sink of the window's objects (richeditwindowole.cpp)
    // and its drop target (richeditwindowdrop.cpp); each is told when the window goes.
    TOle* Ole = nullptr;
    TSite* Site = nullptr;
    TDropTarget* Drop = nullptr;
    DWORD DropKeys = 0;
    bool DropAccepted = false;

    // Pages of EM_FORMATRANGE: the layout on the target device, dropped by a request without a
    // range.
    std::unique_ptr<TRichLayout> PageLayout;
    HDC PageDC = nullptr;
    int PageWidth = 0;

    TRichLayout& Layout() { return Editor.Layout(); }
    int Length() const { return Editor.TextLength(); }

    // ---- richeditwindow.cpp
    LRESULT Answer(UINT Msg, WPARAM WParam, LPARAM LParam);
    DWORD Style() const;
    bool Has(DWORD Bits) const { return (Style() & Bits) != 0; }
    LRESULT WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMSetFont(WPARAM Font);
    LRESULT WMStyleChanged();

    // ---- richeditwindowtext.cpp
    CHARRANGE Range(CHARRANGE R) const; // cpMax -1 the end, clamped and ordered
    LRESULT WMSetText(LPARAM Text);
    LRESULT WMGetText(WPARAM Size, LPARAM Buffer);
    LRESULT WMGetTextLength();
    LRESULT EMGetSel(WPARAM Start, LPARAM End);
    LRESULT EMSetSel(WPARAM Start, LPARAM End);
    LRESULT EMExGetSel(LPARAM Range);
    LRESULT EMExSetSel(LPARAM Range);
    LRESULT EMGetTextRange(LPARAM Range);
    LRESULT EMGetSelText(LPARAM Buffer);
    LRESULT EMReplaceSel(WPARAM CanUndo, LPARAM Text);
    LRESULT EMSelectionType();
    LRESULT EMGetLineCount();
    LRESULT EMLineIndex(WPARAM Line);
    LRESULT EMLineLength(WPARAM Pos);
    LRESULT EMGetLine(WPARAM Line, LPARAM Buffer);
    LRESULT EMLineFromChar(LPARAM Pos);
    LRESULT EMFindText(WPARAM Flags, LPARAM Find, bool Ex);
    LRESULT EMExLimitText(LPARAM Value);
    LRESULT EMSetModify(WPARAM Value);
    LRESULT EMSetReadOnly(WPARAM Value);
    LRESULT EMCharFromPos(LPARAM Point);
    LRESULT EMPosFromChar(WPARAM Point, LPARAM Pos);
    std::string LineText(int Line);

    // ---- richeditwindowformat.cpp
    LRESULT EMGetCharFormat(WPARAM Which, LPARAM Record);
    LRESULT EMSetCharFormat(WPARAM Which, LPARAM Record);
    LRESULT EMGetParaFormat(LPARAM Record);
    LRESULT EMSetParaFormat(LPARAM Record);
    LRESULT EMStreamIn(WPARAM Format, LPARAM Stream);
    LRESULT EMStreamOut(WPARAM Format, LPARAM Stream);
    LRESULT EMAutoUrlDetect(WPARAM On);

    // ---- richeditwindownotify.cpp
    void BindEditor();
    void Changed();
    void SelChanged();
    bool AllowProtected(int Start, int End);
    void RequestResize(int Height);
    // EN_LINK for a mouse message over a link: the parent's answer (non-zero: it handled it).
    LRESULT NotifyLink(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT EMSetEventMask(LPARAM Mask);
    LRESULT EMRequestResize();
    LRESULT EMSetOleCallback(LPARAM Callback);
    LRESULT EMGetOleInterface(LPARAM Result);
    LRESULT WMRButtonUp(WPARAM Keys, LPARAM Point);

    // ---- richeditwindowole.cpp
public:
    // The object interface's requests (Index: an object's number, or REO_IOB_SELECTION or
    // REO_IOB_USE_CP with Cp).
    LONG ObjectCount(bool LinksOnly) const;
    HRESULT GetObject(LONG Index, REOBJECT* Object, DWORD Flags);
    HRESULT InsertObject(REOBJECT* Object);
    HRESULT SetDvaspect(LONG Index, DWORD Aspect);
    HRESULT GetClientSite(IOleClientSite** Site);
    HRESULT ImportDataObject(IDataObject* Data, CLIPFORMAT Format);
    // An object's view or data changed (its private copy was saved): drawn and laid out again.
    void ObjectChanged();

private:
    void CreateOle();
    void DetachOle();
    int ObjectPos(LONG Index, LONG Cp) const;
    // The live object of the object at Pos, made with storage from the callback when needed.
    IOleObject* Bind(TRichObject& Object);
    // A new object at the selection: the callback's QueryInsertObject first.
    bool InsertNew(std::shared_ptr<TRichObject> Object);
    void ObjectDeleted(TRichObject& Object);
    // Objects' bytes taken from their live objects, before the text is written.
    void SyncObjects();
    IOleObject* SelectedLiveObject();
    void OpenObjectAtCaret();
    // Rich text, files (each an object), a picture (an object) or text, in place of the
    // selection.
    bool Import(IDataObject* Data, CLIPFORMAT Only, DWORD Reco);
    bool InsertPictureObject(const TOlePicture& Picture);

    // ---- richeditwindowdrop.cpp
public:
    HRESULT DragEnter(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect);
    HRESULT DragOver(DWORD KeyState, TPoint Point, DWORD* Effect);
    HRESULT DragLeave();
    HRESULT DropData(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect);

private:
    void RegisterDrop();
    void RevokeDrop();
    DWORD DropEffect(DWORD KeyState, DWORD Allowed);

    // ---- richeditwindowinput.cpp
    LRESULT KeyDown(WPARAM Key);
    LRESULT Char(unsigned char Byte);
    LRESULT ButtonDown(UINT Msg, WPARAM Keys, LPARAM Point);
    LRESULT MouseMove(WPARAM Keys, LPARAM Point);
    LRESULT ButtonUp(UINT Msg, WPARAM Keys, LPARAM Point);
    LRESULT WMCaptureChanged();
    LRESULT WMSetCursor(WPARAM WParam, LPARAM LParam);
    LRESULT Undo();
    LRESULT Redo();
    LRESULT EmptyUndo();
    LRESULT Copy();
    LRESULT Cut();
    // The window goes: its owner is asked whether its copy stays on the clipboard.
    LRESULT WMDestroy();
    LRESULT Paste();
    LRESULT Clear();
    LRESULT CanPaste(WPARAM Format) const;

    // ---- richeditwindowpaint.cpp
    TRect TextRect() const; // the formatting rectangle
    void Relayout();
    void UpdateScrollBars();
    void ScrollCaretIntoView();
    void Invalidate();
    void ShowCaret();
    TPoint ToClient(TPoint Layout) const;
    TPoint ToLayout(TPoint Client) const;
    void Paint(HDC DC);
    LRESULT WMPaint(WPARAM DC);
    LRESULT WMSize();
    LRESULT WMFocus(bool Gained);
    LRESULT WMVScroll(WPARAM Request);
    LRESULT WMHScroll(WPARAM Request);
    LRESULT WMMouseWheel(WPARAM WParam);
    LRESULT EMGetRect(LPARAM Rect);
    LRESULT EMSetRect(LPARAM Rect);
    LRESULT EMLineScroll(LPARAM Lines);
    LRESULT EMGetFirstVisibleLine();
    LRESULT EMSetBkgndColor(WPARAM System, LPARAM Color);
    LRESULT EMFormatRange(WPARAM Draw, LPARAM Range);
    LRESULT EMHideSelection(WPARAM Hide);
    LRESULT EMScrollCaret();
    LRESULT EMSetTypographyOptions(WPARAM Options, LPARAM Mask);
    void ScrollTo(int X, int Y);
};

} // namespace richedit
