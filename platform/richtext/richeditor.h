// platform/richtext/richeditor.h: TRichEditor, the editing engine behind a rich-edit window:
// the document, its layout, the selection and caret, typing and keys, the mouse, editing
// operations with undo and redo, protected text, formats of the selection, find, links and the
// clipboard. It draws nothing by itself and knows no window: the window gives it a canvas, a
// width and the visible height, and hears what changed through its events.
#pragma once

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richfind.h"
#include "platform/richtext/richlayout.h"
#include "platform/richtext/richundo.h"
#include "platform/richtext/richurls.h"
#include "platform/rtl/utf8gather.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Modifier keys of a key or mouse event.
enum TRichShift : unsigned { rsNone = 0, rsShift = 1, rsCtrl = 2, rsAlt = 4 };

class TRichEditor {
public:
    TRichEditor();
    ~TRichEditor();
    TRichEditor(const TRichEditor&) = delete;
    TRichEditor& operator=(const TRichEditor&) = delete;

    const TRichDocument& Document() const { return FDoc; }
    TRichLayout& Layout() { return *FLayout; }

    // ---- Content (none of these is undoable; each empties the undo history) ----
    void SetText(const std::string& Text); // "\r\n", "\r", "\n" end paragraphs
    // Paragraph ends as Separator.
    std::string Text(const std::string& Separator = "\r\n") const;
    std::string TextRange(int Start, int End, const std::string& Separator = "\r") const;
    // Rich text replacing everything; false (nothing changed) when Data is not rich text.
    bool LoadRtf(const std::string& Data);
    void SetDocument(TRichDocument Doc);
    // The whole text or the selection as rich text (with its terminating zero byte).
    std::string Rtf(bool SelectionOnly = false) const;
    int TextLength() const { return FDoc.TextLength(); }
    // The format new text takes in an empty document, and the font the writer names first.
    void SetDefaultFormat(const TRichCharFormat& Format);

    // ---- Options ----
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool AutoURLDetect() const { return FAutoURLDetect; }
    // On: the links of the whole text are found at once and kept up to date with every edit;
    // off: no text is a link.
    void SetAutoURLDetect(bool Value);
    // Bytes the user may make the text grow to (0: no limit); SetText and loading ignore it.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value; }
    void SetUndoLimit(int Value) { FUndo.SetLimit(Value); }
    // The height a page key moves, in layout pixels.
    void SetPageHeight(int Value) { FPageHeight = Value; }

    // ---- Selection. Positions are snapped to character starts. ----
    int SelStart() const { return std::min(FAnchor, FCaret); }
    int SelEnd() const { return std::max(FAnchor, FCaret); }
    int Anchor() const { return FAnchor; }
    int Caret() const { return FCaret; }
    // Start -1 removes the selection, the caret staying where it is; End -1 means the end of
    // the text. The caret goes to End, the anchor to Start.
    void SetSel(int Start, int End);
    void SelectAll() { SetSel(0, -1); }
    std::string SelText(const std::string& Separator = "\r") const;
    // Where the caret is drawn, in layout pixels.
    TRect CaretRect();

    // ---- Editing: each one undoable step; false when refused (protected text, the length
    // limit). The user's own edits (keys, cut, paste) are refused on a read-only editor too.
    bool ReplaceSel(const std::string& Text, bool CanUndo = true);
    bool ReplaceSelWith(const TRichDocument& Content, TRichUndoKind Kind = ukPaste);
    bool DeleteSel(TRichUndoKind Kind = ukDelete);
    // Replaces a range, whatever the selection; the caret goes after the new text.
    bool Replace(int Start, int End, const std::string& Text, TRichUndoKind Kind = ukUnknown);

    // ---- Objects ----
    // An object in place of the selection, one undoable step; false when refused.
    bool InsertObject(std::shared_ptr<TRichObject> Object);
    // The object the selection is exactly, or null.
    TRichObject* SelectedObject() const;

    // ---- Formats of the selection (the typing format for an empty one) ----
    // The members every selected byte shares, as mask bits, and the first one's format.
    std::uint32_t SelCharFormat(TRichCharFormat& Format) const;
    bool SetSelCharFormat(const TRichCharFormat& Format, std::uint32_t Mask);
    bool SetCharFormat(int Start, int End, const TRichCharFormat& Format, std::uint32_t Mask);
    // Everything: not undoable, protection ignored (the window's default format).
    void SetAllCharFormat(const TRichCharFormat& Format, std::uint32_t Mask);
    std::uint32_t SelParaFormat(TRichParaFormat& Format) const;
    bool SetSelParaFormat(const TRichParaFormat& Format, std::uint32_t Mask);

    // ---- Undo ----
    bool CanUndo() const { return FUndo.CanUndo(); }
    bool CanRedo() const { return FUndo.CanRedo(); }
    TRichUndoKind UndoKind() const { return FUndo.UndoKind(); }
    TRichUndoKind RedoKind() const { return FUndo.RedoKind(); }
    bool Undo();
    bool Redo();
    void EmptyUndoBuffer() { FUndo.Clear(); }
    // Typing after this starts a new undo step.
    void StopUndoTyping() { FUndo.StopJoining(); }

    // ---- Keyboard and mouse. Each returns whether it handled the input. ----
    // A character byte as WM_CHAR brings it (bytes of one UTF-8 character come one by one).
    bool KeyChar(unsigned char Value);
    // VK_ codes of platform/ui/input.h: caret keys (with Shift to select, Ctrl by words and to
    // the ends), Backspace, Delete, and Ctrl+A, C, X, V, Z, Y, B, I, U, L, E, R.
    bool KeyDown(int Key, unsigned Shift);
    // Layout coordinates. Clicks counts 1, 2 (a word) or 3 (a line).
    void MouseDown(TPoint P, unsigned Shift, int Clicks = 1);
    void MouseMove(TPoint P); // extends the selection while the button is down
    void MouseUp(TPoint P);
    bool Dragging() const { return FDragging; }

    // ---- Find and links ----
    long Find(const std::string& What, long Start, long Limit, unsigned Options) const;
    // The link holding Pos, or an empty span.
    TRichSpan LinkAt(int Pos) const;
    // The link under a point, or an empty span.
    TRichSpan LinkAtPoint(TPoint P);

    // ---- Clipboard: text (CR LF) and "Rich Text Format" ----
    bool CanPaste() const;
    bool CopyToClipboard() const;
    bool CutToClipboard();
    // Rich text when the clipboard has it, else its text.
    bool PasteFromClipboard();
    // Whether the clipboard still holds this editor's last copy, with its objects and characters.
    bool ClipboardHoldsLastCopy(int& Objects, int& Characters) const;
    // The last copy taken off the clipboard, when it is still there.
    void EmptyClipboardOfLastCopy();

    // ---- Events ----
    std::function<void()> OnChange;    // the text or its formats changed
    std::function<void()> OnSelChange; // the selection or caret moved
    // An edit touches protected text in [Start, End): true allows it. None: allowed.
    std::function<bool(int Start, int End)> OnProtected;
    // The text's height may have changed (for a window that sizes itself to its text).
    std::function<void(int Height)> OnRequestResize;
    // An edit is about to remove an object from the text (undo may bring it back).
    std::function<void(TRichObject& Object)> OnDeleteObject;

private:
    void Changed(const TRichChange& Change);
    void AfterEdit(int Start, int End);
    void NotifyHeight();
    void DetectLinks(int FirstParagraph, int LastParagraph);
    bool Allowed(int Start, int End);
    bool Record(TRichUndoKind Kind, int Start, int End, const std::function<int()>& Edit,
                int SelStartAfter, int SelEndAfter, bool Join);
    void Apply(const TRichUndoStep& Step, bool Forwards);
    void MoveCaret(int Pos, bool Extend);
    void SetSelInner(int Anchor, int Caret);
    int NextChar(int Pos) const;
    int PrevChar(int Pos) const;
    int NextWord(int Pos) const;
    int PrevWord(int Pos) const;
    int LineHome(int Pos);
    int LineEnd(int Pos);
    int LineVertical(int Pos, int Lines);
    bool DeleteKey(bool Backwards, bool ByWord);
    bool ToggleEffect(std::uint8_t Effect, std::uint32_t Mask);
    bool Align(TRichAlignment Alignment);
    void SelectWordAt(int Pos);
    void WordBounds(int Pos, int& Start, int& End) const;
    TRichCharFormat TypingFormat() const;
    int SnapPos(int Pos) const;

    TRichDocument FDoc;
    std::unique_ptr<TRichLayout> FLayout;
    TRichUndoHistory FUndo;
    TUtf8Gatherer FGather;
    int FAnchor = 0;
    int FCaret = 0;
    int FGoalX = -1; // the x up and down keep, -1 none
    bool FReadOnly = false;
    bool FAutoURLDetect = false;
    bool FDetecting = false;
    int FMaxLength = 0;
    int FPageHeight = 0;
    bool FDragging = false;
    int FDragWordStart = -1, FDragWordEnd = -1; // a double click drags by words
    int FLastHeight = -1;
    // The format typing takes after a format was set on an empty selection, until the caret
    // moves.
    std::optional<TRichCharFormat> FTypingFormat;
    // The rich text of the last copy to the clipboard, and what it held.
    mutable std::string FLastCopy;
    mutable int FLastCopyObjects = 0;
    mutable int FLastCopyCharacters = 0;
};
