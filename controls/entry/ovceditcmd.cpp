// controls/entry/ovceditcmd.cpp: what the editor's commands do: the command table, caret
// movement with selection and scrolling, typing, Tab, new line and the deletions.
#include "controls/entry/ovccmd.h"
#include "controls/entry/ovcedcols.h"
#include "controls/entry/ovcedit.h"
#include "platform/gfx/linebreaks.h"
#include "platform/rtl/chars.h"
#include "platform/ui/queue.h"

#include <algorithm>

namespace {

// The start of the character before Offset and after it, characters as a person counts them
// (a letter with its marks, an emoji sequence); by bytes in text that is no valid UTF-8, and
// by one beyond the text's end.
int ClusterBefore(std::string_view Text, int Offset, bool Utf8)
{
    // The boundary search is only handed offsets inside valid UTF-8 text. Non-UTF-8 text, and
    // offsets past the end (a caret standing beyond the line), take the plain byte step instead.
    if (!Utf8 || Offset > static_cast<int>(Text.size()))
        return PrevCharOffset(Text, Offset, Utf8);
    return static_cast<int>(PreviousCharacterBoundary(Text, static_cast<std::size_t>(Offset)));
}

// This mirrors ClusterBefore. From the last byte's end onward (Offset == size), or in non-UTF-8
// text, it falls back to NextCharOffset. This is how CaretRight steps into the space past a line
// when scrolling past the end is on.
int ClusterAfter(std::string_view Text, int Offset, bool Utf8)
{
    if (!Utf8 || Offset >= static_cast<int>(Text.size()))
        return NextCharOffset(Text, Offset, Utf8);
    return static_cast<int>(NextCharacterBoundary(Text, static_cast<std::size_t>(Offset)));
}

} // namespace

// The answer depends on the command alone, not on whether text really changed. So ProcessCommand
// raises DoOnChange for these even when a read-only editor skipped the edit. ccNewLine is absent
// because DoNewLine reports its own change.
bool TOvcCustomEditor::IsCommandChangingText(Word Cmd) const
{
    switch (Cmd) {
    case ccBack:
    case ccCut:
    case ccDel:
    case ccDelBol:
    case ccDelEol:
    case ccDelLine:
    case ccDelWord:
    case ccPaste:
    case ccRedo:
    case ccTab:
    case ccUndo:
    case ccChar:
        return true;
    default:
        return false;
    }
}

// Returns false only for commands outside the table and the two marker ranges, so the caller can
// pass such keys on. User commands at or above ccUser go to DoOnUserCommand and raise no change
// event.
bool TOvcCustomEditor::ProcessCommand(Word Cmd, char Ch)
{
    if (Cmd >= ccUser) {
        DoOnUserCommand(Cmd);
        return true;
    }
    // Read-only gates only the deletions, Tab and typing here. Backspace and New line check
    // ReadOnly themselves. The clipboard, undo and redo commands are dispatched without this
    // check.
    const bool Edit = !ReadOnly();
    bool Changed = false;
    switch (Cmd) {
    case ccBack:
        DoBackspace();
        break;
    case ccDel:
        if (Edit)
            DoDelete();
        break;
    case ccDelBol:
        if (Edit)
            DoDelBol();
        break;
    case ccDelEol:
        if (Edit)
            DoDelEol();
        break;
    case ccDelLine:
        if (Edit)
            DoDelLine();
        break;
    case ccDelWord:
        if (Edit)
            DoDelWord();
        break;
    case ccLeft:
    case ccExtendLeft:
        // In a line with right-to-left text, across the line as drawn.
        if (!DrawnCaretStep(false, Cmd == ccExtendLeft))
            CaretLeft(Cmd == ccExtendLeft);
        break;
    case ccRight:
    case ccExtendRight:
        if (!DrawnCaretStep(true, Cmd == ccExtendRight))
            CaretRight(Cmd == ccExtendRight);
        break;
    case ccUp:
    case ccExtendUp:
        // Up and Down keep the column where the caret shows rather than its byte offset; MoveCaret
        // maps that column onto the other line.
        MoveCaret(-1, 0, Cmd == ccExtendUp, false);
        break;
    case ccDown:
    case ccExtendDown:
        MoveCaret(1, 0, Cmd == ccExtendDown, false);
        break;
    case ccHome:
    case ccExtendHome:
        // Positions are 1-based within the displayed line: 1 is before its first character and
        // LineLen + 1 is after its last.
        MoveCaretTo(FCaretLine, 1, Cmd == ccExtendHome, false);
        break;
    case ccEnd:
    case ccExtendEnd:
        MoveCaretTo(FCaretLine, LineLen(FCaretLine) + 1, Cmd == ccExtendEnd, false);
        break;
    case ccWordLeft:
    case ccExtWordLeft:
        CaretWordLeft(Cmd == ccExtWordLeft);
        break;
    case ccWordRight:
    case ccExtWordRight:
        CaretWordRight(Cmd == ccExtWordRight);
        break;
    case ccPrevPage:
    case ccExtendPgUp:
        CaretPage(-1, Cmd == ccExtendPgUp);
        break;
    case ccNextPage:
    case ccExtendPgDn:
        CaretPage(1, Cmd == ccExtendPgDn);
        break;
    case ccFirstPage:
    case ccExtFirstPage:
        MoveCaretTo(1, 1, Cmd == ccExtFirstPage, false);
        break;
    case ccLastPage:
    case ccExtLastPage:
        // The very end of the text: after the last character of the last line.
        MoveCaretTo(LineCount(), LineLen(LineCount()) + 1, Cmd == ccExtLastPage, false);
        break;
    case ccTopOfPage:
    case ccExtTopOfPage:
        CaretTopOrBottomOfPage(false, Cmd == ccExtTopOfPage);
        break;
    case ccBotOfPage:
    case ccExtBotOfPage:
        CaretTopOrBottomOfPage(true, Cmd == ccExtBotOfPage);
        break;
    case ccCopy:
        CopyToClipboard();
        break;
    case ccCut:
        CutToClipboard();
        break;
    case ccPaste:
        PasteFromClipboard();
        break;
    case ccUndo:
        Undo();
        break;
    case ccRedo:
        Redo();
        break;
    case ccIns:
        // The mode decides between inserting and overwriting in TypeChar and InsertSpaces, and
        // whether DoNewLine splits the paragraph at all.
        SetInsertMode(!FInsertMode);
        break;
    case ccNewLine:
        // Only ccNewLine reports a change through Changed, since IsCommandChangingText leaves it
        // out.
        Changed = DoNewLine();
        break;
    case ccTab:
        if (Edit)
            DoTab();
        break;
    case ccScrollDown:
        // FWheelDelta is the number of lines per scroll command; its sign is flipped for scrolling
        // up.
        ScrollLines(FWheelDelta);
        break;
    case ccScrollUp:
        ScrollLines(-FWheelDelta);
        break;
    // Control characters are swallowed but still count as handled, so the caller does not pass
    // them on.
    case ccCtrlChar:
        break;
    case ccChar:
        if (Edit)
            TypeChar(Ch);
        break;
    default:
        // The markers are ten consecutive codes, so subtracting the first gives the index:
        // ccSetMarker0 + 3 sets marker 3.
        if (Cmd >= ccSetMarker0 && Cmd <= ccSetMarker9) {
            SetMarker(Cmd - ccSetMarker0);
            break;
        }
        if (Cmd >= ccGotoMarker0 && Cmd <= ccGotoMarker9) {
            GotoMarker(Cmd - ccGotoMarker0);
            break;
        }
        return false;
    }
    // The change event fires once, after the whole command has run.
    if (Changed || IsCommandChangingText(Cmd))
        DoOnChange();
    return true;
}

// Caret movement ---------------------------------------------------------------------------------

void TOvcCustomEditor::MoveCaret(int LineDelta, int PosDelta, bool Extend, bool KeepRow)
{
    // The column where the caret shows, and the place there on the other line: in a line
    // holding right-to-left text, as drawn.
    const int Column = ShownCaretColumn() - 1;
    // The target line is clamped, so paging or stepping past either end stops on the first or last
    // line.
    const int Line = std::clamp(FCaretLine + LineDelta, 1, LineCount());
    const TParaPos Start = LineStart(Line);
    const TDrawnLine To = DrawnLine(Line);
    // Lines with drawn glyph starts map the pixel x (Column * FCharWidth) back to an offset. Other
    // lines convert the column through tab expansion. Either way the 0-based offset becomes a
    // 1-based position.
    const int Pos =
        !To.Starts.empty()
            ? static_cast<int>(To.Hit(Column * FCharWidth)) + 1
            : OffsetOfColumn(FParas->LineText(Line), Column, TabSize(), ParaIsUtf8(Start.Para)) + 1;
    // PosDelta is applied after the column has been mapped, in position units on the target line.
    MoveCaretTo(Line, Pos + PosDelta, Extend, KeepRow);
}

void TOvcCustomEditor::MoveCaretTo(int Line, int Pos, bool Extend, bool KeepRow)
{
    // This is the caret's row inside the window before the move. CaretMoved uses it to keep that
    // row when paging.
    const int OldRow = FCaretLine - FTopLine;
    Line = std::clamp(Line, 1, LineCount());
    const std::string_view Text = FParas->LineText(Line);
    // Normally the caret may stop one past the line's last byte. With FScrollPastEnd it may go out
    // to the column ParaLengthLimit, capped by the offset that column maps to in this line.
    int Max = static_cast<int>(Text.size()) + 1;
    if (FScrollPastEnd) {
        Max = ParaLengthLimit() + 1;
        const bool Utf8 = ParaIsUtf8(LineStart(Line).Para);
        Max = std::min(Max, OffsetOfColumn(Text, ParaLengthLimit(), TabSize(), Utf8) + 1);
    }
    // std::max keeps the clamp range valid even if Max came out below 1.
    Pos = std::clamp(Pos, 1, std::max(1, Max));
    const TParaPos Start = LineStart(Line);
    // Start.Pos is the paragraph position where the displayed line begins. For example, a line
    // starting at paragraph position 41 with Pos 5 gives paragraph position 45.
    FCaret = TParaPos{Start.Para, Start.Pos + Pos - 1};
    FCaretLine = Line;
    // Without Extend the selection collapses: the anchor follows the caret.
    if (!Extend)
        FAnchor = ClippedCaret();
    CaretMoved(KeepRow, OldRow);
    Invalidate();
}

void TOvcCustomEditor::CaretMoved(bool KeepRow, int OldRow)
{
    if (KeepRow)
        SetTopLineInternal(std::max(1, FCaretLine - OldRow));
    else if (FCaretLine < FTopLine)
        SetTopLineInternal(FCaretLine);
    else if (FCaretLine >= FTopLine + FVisibleLines)
        SetTopLineInternal(FCaretLine - FVisibleLines + 1);
    // Scrolled to where the caret shows; the status tells its column in the text.
    const int Shown = ShownCaretColumn();
    // Shown is 1-based. At or left of the left edge, the view scrolls so the caret is the first
    // visible column: Shown 5 with FLeftCol 8 gives FLeftCol 4. Columns 1 and 2 reset to 0. Past
    // the right edge, Shown 90 with 80 visible columns gives FLeftCol 10.
    if (Shown <= FLeftCol) {
        FLeftCol = Shown <= 2 ? 0 : Shown - 1;
        Invalidate();
    } else if (Shown > FLeftCol + FVisibleCols) {
        FLeftCol = Shown - FVisibleCols;
        Invalidate();
    }
    const int Col = CaretColumn();
    if (FFocused)
        PlaceCaret();
    // The status is posted rather than sent, carrying the column in WPARAM and the line in LPARAM.
    // It needs a window handle.
    if (HandleAllocated())
        PostMessage(Handle(), OM_SHOWSTATUS, static_cast<WPARAM>(Col),
                    static_cast<LPARAM>(FCaretLine));
}

void TOvcCustomEditor::CaretLeft(bool Extend)
{
    // CaretLinePos is the caret's 1-based position in its displayed line, while FCaret.Pos counts
    // within the whole paragraph.
    const int Pos = CaretLinePos();
    // At a paragraph's start, the caret wraps to the end of the previous line only with
    // FWrapAtLeft. Otherwise it is placed again at 1, which still collapses the selection when not
    // extending.
    if (FCaret.Pos <= 1) {
        if (FWrapAtLeft && FCaretLine > 1)
            MoveCaretTo(FCaretLine - 1, LineLen(FCaretLine - 1) + 1, Extend, false);
        else
            MoveCaretTo(FCaretLine, 1, Extend, false);
        return;
    }
    const bool Utf8 = ParaIsUtf8(FCaret.Para);
    if (Pos <= 1) {
        // The start of a wrapped line: the last character of the line before.
        const std::string_view Prev = FParas->LineText(FCaretLine - 1);
        // The caret goes before that line's last character. The place after it would be the same
        // paragraph offset as this line's start.
        const int P = ClusterBefore(Prev, static_cast<int>(Prev.size()), Utf8);
        MoveCaretTo(FCaretLine - 1, P + 1, Extend, false);
        return;
    }
    // Pos - 1 is the 0-based offset, and the cluster start comes back 0-based. For example, with a
    // 2-byte character at offsets 3–4 and the caret at Pos 6, the caret moves to Pos 4.
    MoveCaretTo(FCaretLine, ClusterBefore(FParas->LineText(FCaretLine), Pos - 1, Utf8) + 1, Extend,
                false);
}

void TOvcCustomEditor::CaretRight(bool Extend)
{
    const int Pos = CaretLinePos();
    const std::string_view Text = FParas->LineText(FCaretLine);
    const int Len = static_cast<int>(Text.size());
    // Inside the line, or anywhere when scrolling past the end is on, the caret steps one
    // character. So with FScrollPastEnd it never wraps to the next line. On the last line's end
    // nothing happens.
    if (Pos <= Len || FScrollPastEnd) {
        const bool Utf8 = ParaIsUtf8(FCaret.Para);
        MoveCaretTo(FCaretLine, ClusterAfter(Text, Pos - 1, Utf8) + 1, Extend, false);
    } else if (FCaretLine < LineCount())
        MoveCaretTo(FCaretLine + 1, 1, Extend, false);
}

void TOvcCustomEditor::CaretWordLeft(bool Extend)
{
    // Words are found in the whole paragraph text, not the displayed line, and from the clipped
    // caret.
    TParaPos P = ClippedCaret();
    // At a paragraph's start, the caret goes to the end of the previous line. In the first
    // paragraph it stays put.
    if (P.Pos <= 1) {
        if (P.Para > 1)
            MoveCaretTo(FCaretLine - 1, LineLen(FCaretLine - 1) + 1, Extend, false);
        return;
    }
    const std::string_view T = FParas->ParaText(P.Para);
    int I = P.Pos - 1;
    // First the loop skips delimiters backward, then the word before them, landing on that word's
    // first character.
    while (I > 0 && IsEditorDelimiter(T[static_cast<std::size_t>(I - 1)]))
        --I;
    while (I > 0 && !IsEditorDelimiter(T[static_cast<std::size_t>(I - 1)]))
        --I;
    // SetCaretFromPara settles which line the paragraph position falls on. MoveCaretTo, given that
    // line and CaretLinePos, then handles the anchor, scrolling and status.
    SetCaretFromPara(TParaPos{P.Para, I + 1});
    MoveCaretTo(FCaretLine, CaretLinePos(), Extend, false);
}

void TOvcCustomEditor::CaretWordRight(bool Extend)
{
    TParaPos P = ClippedCaret();
    const std::string_view T = FParas->ParaText(P.Para);
    const int Len = static_cast<int>(T.size());
    int I = P.Pos - 1;
    // At or past the paragraph's end, the caret moves to the next paragraph's start. In the last
    // paragraph nothing happens.
    if (I >= Len) {
        if (P.Para < ParaCount()) {
            SetCaretFromPara(TParaPos{P.Para + 1, 1});
            MoveCaretTo(FCaretLine, 1, Extend, false);
        }
        return;
    }
    // The loop skips the rest of the current word, then the delimiters after it. The caret lands
    // on the next word's start, or on the paragraph's end.
    while (I < Len && !IsEditorDelimiter(T[static_cast<std::size_t>(I)]))
        ++I;
    while (I < Len && IsEditorDelimiter(T[static_cast<std::size_t>(I)]))
        ++I;
    SetCaretFromPara(TParaPos{P.Para, I + 1});
    MoveCaretTo(FCaretLine, CaretLinePos(), Extend, false);
}

void TOvcCustomEditor::CaretPage(int Direction, bool Extend)
{
    // A page is one line less than the window, so one line stays in view: 25 visible lines page by
    // 24. At least 1 is used for tiny windows, and KeepRow keeps the caret's row.
    MoveCaret(Direction * std::max(1, FVisibleLines - 1), 0, Extend, true);
}

void TOvcCustomEditor::CaretTopOrBottomOfPage(bool Bottom, bool Extend)
{
    // If the caret is off screen, the view scrolls so the caret's line becomes the top or bottom
    // row instead. With Extend nothing happens.
    const bool Visible = FCaretLine >= FTopLine && FCaretLine < FTopLine + FVisibleLines;
    if (!Visible) {
        if (!Extend)
            SetTopLineInternal(Bottom ? FCaretLine - FVisibleLines + 1 : FCaretLine);
        return;
    }
    // The bottom target clamps to the last line when the page reaches past the text.
    const int Target = Bottom ? std::min(LineCount(), FTopLine + FVisibleLines - 1) : FTopLine;
    MoveCaret(Target - FCaretLine, 0, Extend, false);
}

// Edits ------------------------------------------------------------------------------------------

bool TOvcCustomEditor::DeleteSelection()
{
    // The return value tells callers whether a selection was consumed, so they skip their own
    // single-character edit.
    if (!HasSelection())
        return false;
    const TParaPos S = SelStart();
    const TParaPos E = SelEnd();
    Word Error = 0;
    // Within one paragraph the byte count is E.Pos - S.Pos. Spanning paragraphs goes through
    // DeleteRange.
    if (S.Para == E.Para)
        Error = FParas->DeleteText(this, S.Para, S.Pos, E.Pos - S.Pos);
    else
        Error = FParas->DeleteRange(this, S, E);
    // The caret and anchor move to S even when the deletion reported an error, and true is still
    // returned.
    SetCaretFromPara(S);
    FAnchor = ClippedCaret();
    DoOnError(Error);
    return true;
}

void TOvcCustomEditor::TypeChar(char Ch)
{
    // The old line count lets TextChanged see how the line count changed.
    const int OldLines = LineCount();
    const int OldLine = FCaretLine;
    Word Error = 0;
    TParaPos At = FCaret;
    if (HasSelection()) {
        // Deleting the selection and inserting the character share one group, so they undo
        // together.
        const bool Group = FParas->BeginGroup();
        DeleteSelection();
        At = ClippedCaret();
        Error = FParas->InsertText(this, At.Para, At.Pos, std::string_view(&Ch, 1));
        FParas->EndGroup(Group);
    } else if (FInsertMode || At.Pos > FParas->ParaLength(At.Para) ||
               (static_cast<unsigned char>(Ch) & 0xC0) == 0x80) {
        // The byte is inserted in insert mode, past the paragraph's end, or when it is a UTF-8
        // continuation byte (0xA9 & 0xC0 == 0x80). That way the later bytes of a character typed
        // byte by byte join the first one instead of replacing text.
        Error = FParas->InsertText(this, At.Para, At.Pos, std::string_view(&Ch, 1));
    } else {
        const std::string_view T = FParas->ParaText(At.Para);
        // Overwriting replaces every byte of the character at the caret. With a 2-byte character
        // at Pos 4, Next is 5, so 5 - 3 = 2 bytes go.
        const int Next = NextCharOffset(T, At.Pos - 1, IsValidUtf8(T));
        Error = FParas->ReplaceText(this, At.Para, At.Pos, Next - (At.Pos - 1),
                                    std::string_view(&Ch, 1));
    }
    // On error the caret is only re-synced and the error reported. No scrolling and no TextChanged
    // follow.
    if (Error != 0) {
        SetCaretFromPara(FCaret);
        DoOnError(Error);
        return;
    }
    // The caret goes after the inserted byte, counted from At, which is where the character went
    // after any selection was removed.
    SetCaretFromPara(TParaPos{At.Para, At.Pos + 1});
    FAnchor = ClippedCaret();
    // When the new character pushed the caret onto a later line, the horizontal scroll resets to
    // the left.
    if (FCaretLine > OldLine)
        FLeftCol = 0;
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::InsertSpaces(int Count)
{
    const int OldLines = LineCount();
    const bool Group = FParas->BeginGroup();
    DeleteSelection();
    TParaPos At = FCaret;
    // Overwrite mode first removes up to Count bytes ahead, never past the paragraph's end: length
    // 10, Pos 8, Count 4 deletes 3.
    if (!FInsertMode) {
        const int Len = FParas->ParaLength(At.Para);
        if (At.Pos <= Len)
            FParas->DeleteText(this, At.Para, At.Pos, std::min(Count, Len - At.Pos + 1));
    }
    // The limits are checked for no new paragraphs and Count more bytes before inserting.
    Word Error = FParas->CheckLimits(At.Para, 0, Count);
    if (Error == 0)
        Error = FParas->InsertText(this, At.Para, At.Pos, std::string(Count, ' '));
    FParas->EndGroup(Group);
    if (Error != 0) {
        SetCaretFromPara(FCaret);
        DoOnError(Error);
        return;
    }
    SetCaretFromPara(TParaPos{At.Para, At.Pos + Count});
    FAnchor = ClippedCaret();
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::DoTab()
{
    // Real tabs are simply typed as a character.
    if (FTabType == ttReal) {
        TypeChar('\t');
        return;
    }
    const bool Group = FParas->BeginGroup();
    DeleteSelection();
    const int T = TabSize();
    const int C = CaretLinePos();
    // This is the distance to the next tab stop by position. With tab size 4 and C = 6, it gives 4
    // * 2 - 6 + 1 = 3 spaces, so the caret reaches 9. At C = 5 a full 4 are inserted.
    int Count = T * ((C - 1) / T + 1) - C + 1;
    // Smart tabs look at the nearest non-empty line, above first and then below. They are used
    // only when the caret is not in the first paragraph.
    if (FTabType == ttSmart && FCaret.Para > 1) {
        const int Column = CaretColumn() - 1;
        int Found = -1;
        for (int Line : {FCaretLine - 1, FCaretLine + 1}) {
            if (Line < 1 || Line > LineCount() || (Line > FCaretLine && FCaretLine == LineCount()))
                continue;
            const std::string Text = Lines(Line);
            const int Len = static_cast<int>(Text.size());
            if (Len == 0)
                continue;
            // From the caret's column in that line, the loop skips the rest of any word there,
            // then the spaces. For "int  x" and column 0, Found is 5, giving 5 spaces.
            int I = Column;
            if (I < Len && Text[static_cast<std::size_t>(I)] != ' ')
                while (I < Len && Text[static_cast<std::size_t>(I)] != ' ')
                    ++I;
            while (I < Len && Text[static_cast<std::size_t>(I)] == ' ')
                ++I;
            if (I < Len)
                Found = I;
            // The first non-empty line decides, even if no word start was found in it.
            break;
        }
        // An aligned position is used only when it lies right of the caret; otherwise the tab-stop
        // count stands.
        if (Found > Column)
            Count = Found - Column;
    }
    // The spaces join the outer group with the selection deletion, so one undo removes both.
    InsertSpaces(Count);
    FParas->EndGroup(Group);
}

bool TOvcCustomEditor::DoNewLine()
{
    const int OldLines = LineCount();
    const bool Group = FParas->BeginGroup();
    bool Changed = false;
    // A read-only editor deletes nothing; further down it only moves the caret.
    if (!ReadOnly())
        Changed = DeleteSelection();
    TParaPos At = FCaret;
    Word Error = 0;
    if (FInsertMode && !ReadOnly()) {
        // A caret standing past the paragraph's end (scrolling past the end) splits at the end.
        At.Pos = std::min(At.Pos, FParas->ParaLength(At.Para) + 1);
        int Indent = 0;
        int IndentBytes = 0;
        if (FAutoIndent) {
            const std::string_view Text = FParas->LineText(FCaretLine);
            // The indent is the run of spaces and tabs at the start of the displayed line, up to
            // the caret, measured in columns.
            const int Upto = std::min(CaretLinePos() - 1, static_cast<int>(Text.size()));
            int K = 0;
            while (K < Upto && IsSpaceOrTab(Text[static_cast<std::size_t>(K)]))
                ++K;
            Indent = ColumnOfOffset(Text, K, TabSize(), false);
            // These are the bytes the new indent takes. With real tabs there is one tab per full
            // tab width plus spaces for the rest: 10 columns with tab size 4 is 2 + 2 = 4 bytes.
            // Otherwise there is one space per column.
            IndentBytes = FTabType == ttReal ? Indent / TabSize() + Indent % TabSize() : Indent;
        }
        Error = FParas->CheckLimits(At.Para, 1, IndentBytes + 2);
        if (Error == 0)
            Error = FParas->SplitPara(this, At.Para, At.Pos, Indent,
                                      FTabType == ttReal ? TabSize() : 0);
        if (Error == 0) {
            Changed = true;
            // Splitting at the paragraph's start puts the caret at the new paragraph's start.
            // Otherwise it goes after the indent.
            At = At.Pos <= 1 ? TParaPos{At.Para + 1, 1} : TParaPos{At.Para + 1, IndentBytes + 1};
        }
    } else if (At.Para < ParaCount())
        At = TParaPos{At.Para + 1, 1};
    else
        At = TParaPos{At.Para, FParas->ParaLength(At.Para) + 1};
    FParas->EndGroup(Group);
    // Changed may already be true here from deleting the selection, and that is what is returned.
    if (Error != 0) {
        SetCaretFromPara(FCaret);
        DoOnError(Error);
        return Changed;
    }
    SetCaretFromPara(At);
    FAnchor = ClippedCaret();
    // The view returns to the line's start before CaretMoved scrolls to the caret.
    FLeftCol = 0;
    CaretMoved(false, 0);
    TextChanged(OldLines);
    return Changed;
}

void TOvcCustomEditor::DoBackspace()
{
    // In a read-only editor, Backspace acts like Left.
    if (ReadOnly()) {
        CaretLeft(false);
        return;
    }
    const int OldLines = LineCount();
    // Deleting a selection is the whole action.
    if (DeleteSelection()) {
        CaretMoved(false, 0);
        TextChanged(OldLines);
        return;
    }
    const TParaPos P = FCaret;
    const std::string_view T = FParas->ParaText(P.Para);
    const int Len = static_cast<int>(T.size());
    Word Error = 0;
    // A caret past the paragraph's end (scrolling past the end) only moves left and deletes
    // nothing.
    if (P.Pos > Len + 1) {
        CaretLeft(false);
        return;
    }
    TParaPos At = P;
    if (P.Pos > 1) {
        // The whole character before the caret goes. With "ab" followed by a 2-byte character and
        // Pos 5, Prev is 2, so 2 bytes at Pos 3 are deleted.
        const int Prev = ClusterBefore(T, P.Pos - 1, IsValidUtf8(T));
        Error = FParas->DeleteText(this, P.Para, Prev + 1, P.Pos - 1 - Prev);
        At = TParaPos{P.Para, Prev + 1};
    } else if (P.Para > 1) {
        const int PrevLen = FParas->ParaLength(P.Para - 1);
        Error = FParas->JoinParas(this, P.Para - 1, PrevLen + 1);
        At = TParaPos{P.Para - 1, PrevLen + 1};
    } else
        return;
    if (Error != 0) {
        SetCaretFromPara(FCaret);
        DoOnError(Error);
        return;
    }
    SetCaretFromPara(At);
    FAnchor = ClippedCaret();
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::DoDelete()
{
    const int OldLines = LineCount();
    if (!DeleteSelection()) {
        const TParaPos P = FCaret;
        const std::string_view T = FParas->ParaText(P.Para);
        const int Len = static_cast<int>(T.size());
        Word Error = 0;
        // Inside the paragraph the whole character at the caret is deleted. At or past its end the
        // next paragraph is joined on. At the end of the last paragraph nothing happens and the
        // error stays 0.
        if (P.Pos <= Len) {
            const int Next = ClusterAfter(T, P.Pos - 1, IsValidUtf8(T));
            Error = FParas->DeleteText(this, P.Para, P.Pos, Next - (P.Pos - 1));
        } else if (P.Para < ParaCount())
            Error = FParas->JoinParas(this, P.Para, P.Pos);
        // The caret stays at P and is re-synced to its line, since the edit may rewrap lines.
        SetCaretFromPara(P);
        FAnchor = ClippedCaret();
        DoOnError(Error);
    }
    // Scrolling and TextChanged run both after deleting a selection and after a single deletion.
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::DoDelBol()
{
    const int OldLines = LineCount();
    const TParaPos Start = LineStart(FCaretLine);
    const TParaPos P = ClippedCaret();
    // The deletion runs from the start of the displayed line, not the paragraph: with the line
    // starting at 41 and the caret at 45, 4 bytes go.
    if (P.Pos > Start.Pos)
        DoOnError(FParas->DeleteText(this, P.Para, Start.Pos, P.Pos - Start.Pos));
    SetCaretFromPara(Start);
    FAnchor = ClippedCaret();
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::DoDelEol()
{
    const int OldLines = LineCount();
    const TParaPos Start = LineStart(FCaretLine);
    const TParaPos P = FCaret;
    // End is the paragraph position just after the displayed line's last byte. With a start of 41
    // and LineLen 20, End is 61, so a caret at 45 deletes 16 bytes. A caret at or past End deletes
    // nothing.
    const int End = Start.Pos + LineLen(FCaretLine);
    if (End > P.Pos)
        DoOnError(FParas->DeleteText(this, P.Para, P.Pos, End - P.Pos));
    SetCaretFromPara(P);
    FAnchor = ClippedCaret();
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::DoDelLine()
{
    const int OldLines = LineCount();
    const TParaPos Start = LineStart(FCaretLine);
    TParaNode* Node = FParas->ParaNode(Start.Para);
    Word Error = 0;
    // A single-line paragraph that is not the last goes together with its paragraph break. A
    // wrapped line, or the last paragraph, only loses this line's text.
    if (Node->LineCount() == 1 && Start.Para < ParaCount())
        Error = FParas->DeleteRange(this, TParaPos{Start.Para, 1}, TParaPos{Start.Para + 1, 1});
    else if (LineLen(FCaretLine) > 0)
        Error = FParas->DeleteText(this, Start.Para, Start.Pos, LineLen(FCaretLine));
    SetCaretFromPara(Start);
    FAnchor = ClippedCaret();
    DoOnError(Error);
    CaretMoved(false, 0);
    TextChanged(OldLines);
}

void TOvcCustomEditor::DoDelWord()
{
    const int OldLines = LineCount();
    if (!DeleteSelection()) {
        const TParaPos P = FCaret;
        const std::string_view T = FParas->ParaText(P.Para);
        const int Len = static_cast<int>(T.size());
        // At or past the end, DoDelete takes over and joins the next paragraph. The method returns
        // because DoDelete does its own scrolling and TextChanged.
        if (P.Pos > Len) {
            DoDelete();
            return;
        }
        int I = P.Pos - 1;
        const char C = T[static_cast<std::size_t>(I)];
        // There are three cases: a run of blanks, a single other delimiter, or a word with the
        // blanks after it. In "foo  bar" with the caret on f, "foo  " is deleted.
        if (IsSpaceOrTab(C)) {
            while (I < Len && IsSpaceOrTab(T[static_cast<std::size_t>(I)]))
                ++I;
        } else if (IsEditorDelimiter(C))
            ++I;
        else {
            while (I < Len && !IsEditorDelimiter(T[static_cast<std::size_t>(I)]))
                ++I;
            while (I < Len && IsSpaceOrTab(T[static_cast<std::size_t>(I)]))
                ++I;
        }
        DoOnError(FParas->DeleteText(this, P.Para, P.Pos, I - (P.Pos - 1)));
        SetCaretFromPara(P);
        FAnchor = ClippedCaret();
    }
    CaretMoved(false, 0);
    TextChanged(OldLines);
}
