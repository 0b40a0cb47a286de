// The editor's keys and mouse: caret movement by characters, words, lines, pages and ends, with
// Shift extending the selection; typing, deleting and the Ctrl shortcuts; clicks, double
// clicks and drags.
#include "platform/richtext/richeditor.h"

#include "platform/gfx/linebreaks.h"
#include "platform/richtext/richfind.h"
#include "platform/rtl/chars.h"
#include "platform/ui/input.h"

#include <algorithm>

namespace {

// Blanks are only space, tab and vertical tab. A paragraph break is not a blank, so word motion
// never runs across one by this test.
bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\v';
}

} // namespace

// Past the end, it stays at TextLength. At a paragraph end, the break counts as one position.
// Otherwise it steps to the next grapheme boundary in the paragraph's bytes: for example, Offset 3
// with the boundary at 5 gives Pos + 2.
int TRichEditor::NextChar(int Pos) const
{
    const int Length = FDoc.TextLength();
    if (Pos >= Length)
        return Length;
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    const std::string Text = FDoc.Paragraph(Place.Paragraph).Text();
    if (Place.Offset >= static_cast<int>(Text.size()))
        return Pos + 1; // over the paragraph end
    // A character as a person counts them: a letter with its marks, an emoji sequence.
    const auto Offset =
        static_cast<int>(NextCharacterBoundary(Text, static_cast<std::size_t>(Place.Offset)));
    return Pos + (Offset - Place.Offset);
}

// Mirrors NextChar. At offset 0 it steps one position back over the previous break. Otherwise it
// steps to the previous grapheme boundary, so a letter with its marks goes in one step.
int TRichEditor::PrevChar(int Pos) const
{
    if (Pos <= 0)
        return 0;
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    if (Place.Offset == 0)
        return Pos - 1; // back over the previous paragraph's end
    const std::string Text = FDoc.Paragraph(Place.Paragraph).Text();
    const auto Offset =
        static_cast<int>(PreviousCharacterBoundary(Text, static_cast<std::size_t>(Place.Offset)));
    return Pos - (Place.Offset - Offset);
}

// The start of the next word: past the rest of this word, then past blanks; a paragraph end
// stops it.
int TRichEditor::NextWord(int Pos) const
{
    const int Length = FDoc.TextLength();
    if (Pos >= Length)
        return Length;
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    const std::string Text = FDoc.Paragraph(Place.Paragraph).Text();
    // At is a byte offset into this paragraph's text. Example: "foo  bar" from offset 1 runs over
    // "oo" to 3, then over the two spaces to 5, giving Pos + 4.
    auto At = static_cast<std::size_t>(Place.Offset);
    if (At >= Text.size())
        return Pos + 1;
    if (IsWordByte(Text, At))
        while (At < Text.size() && IsWordByte(Text, At))
            ++At;
    else if (!IsBlank(Text[At]))
        ++At;
    while (At < Text.size() && IsBlank(Text[At]))
        ++At;
    return Pos + static_cast<int>(At) - Place.Offset;
}

// Skips blanks backwards, then a whole word run, or a single byte when no word precedes. SnapPos
// then pulls the result back to the start of a UTF-8 sequence. At a paragraph start it only
// crosses the break.
int TRichEditor::PrevWord(int Pos) const
{
    if (Pos <= 0)
        return 0;
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    if (Place.Offset == 0)
        return Pos - 1;
    const std::string Text = FDoc.Paragraph(Place.Paragraph).Text();
    auto At = static_cast<std::size_t>(Place.Offset);
    while (At > 0 && IsBlank(Text[At - 1]))
        --At;
    if (At > 0 && IsWordByte(Text, At - 1))
        while (At > 0 && IsWordByte(Text, At - 1))
            --At;
    else if (At > 0)
        --At;
    return SnapPos(Pos - (Place.Offset - static_cast<int>(At)));
}

int TRichEditor::LineHome(int Pos)
{
    // The caret goes to the first position of the laid-out line holding Pos, not the paragraph
    // start.
    return FLayout->LineStart(FLayout->LineFromChar(Pos));
}

// For a paragraph's last line the end is Start + Length. For a wrapped line ending in a blank it
// is one character earlier. Example: a line at 10 of length 6 ending "ab cd " gives 15, not 16,
// since 16 would draw on the next line.
int TRichEditor::LineEnd(int Pos)
{
    const int Index = FLayout->LineFromChar(Pos);
    const TRichLine& L = FLayout->Line(Index);
    const int Start = FLayout->LineStart(Index);
    if (L.LastInParagraph)
        return Start + L.Length;
    // Before the blank or break that ends a wrapped line, so the caret stays on it.
    const int End = Start + L.Length;
    const int Before = PrevChar(End);
    const std::string Last = FDoc.Text(Before, End);
    return Before >= Start && !Last.empty() && IsBlank(Last[0]) ? Before : End;
}

// FGoalX is the column kept across a run of vertical moves; KeyDown clears it on any other key.
// The target line is clamped to the text. When there is no line further that way, Up goes to line
// home and Down to line end.
int TRichEditor::LineVertical(int Pos, int Lines)
{
    const int Index = FLayout->LineFromChar(Pos);
    if (FGoalX < 0)
        FGoalX = FLayout->PosFromChar(Pos).X;
    const int Target = std::clamp(Index + Lines, 0, FLayout->LineCount() - 1);
    if (Target == Index)
        return Lines < 0 ? LineHome(Pos) : LineEnd(Pos);
    return FLayout->CharFromPos(TPoint{FGoalX, FLayout->LineTop(Target)});
}

void TRichEditor::MoveCaret(int Pos, bool Extend)
{
    // The goal column is restored after the selection changes, so repeated Up/Down presses keep
    // aiming at the column first left.
    const int Goal = FGoalX;
    // Without Extend the anchor follows the caret and the selection collapses. With Extend the old
    // anchor stays.
    SetSelInner(Extend ? FAnchor : Pos, Pos);
    FGoalX = Goal;
}

bool TRichEditor::KeyChar(unsigned char Value)
{
    // Returning false leaves these bytes to the caller. Tab and Enter are typed as text.
    if (Value < 0x20 && Value != '\t' && Value != '\r')
        return false; // Backspace and the Ctrl letters go through KeyDown
    if (FReadOnly)
        return true;
    // Bytes are gathered into whole UTF-8 characters. An empty result means a sequence is still
    // incomplete, so nothing is inserted yet.
    const TUtf8Gatherer::TResult R = FGather.Add(Value);
    if (R.Char.empty())
        return true;
    FGoalX = -1;
    // The ukTyping kind lets consecutive characters join one undo step.
    return Replace(SelStart(), SelEnd(), R.Char, ukTyping);
}

// A selection is deleted whole. Otherwise the range runs from the caret by one character or word.
// At the document's start or end From equals To and nothing changes, but the key still counts as
// handled.
bool TRichEditor::DeleteKey(bool Backwards, bool ByWord)
{
    if (FReadOnly)
        return true;
    if (SelStart() != SelEnd())
        return DeleteSel(ukDelete);
    const int From = Backwards ? (ByWord ? PrevWord(FCaret) : PrevChar(FCaret)) : FCaret;
    const int To = Backwards ? FCaret : (ByWord ? NextWord(FCaret) : NextChar(FCaret));
    if (From == To)
        return true;
    Replace(From, To, "", ukDelete);
    return true;
}

bool TRichEditor::ToggleEffect(std::uint8_t Effect, std::uint32_t Mask)
{
    if (FReadOnly)
        return true;
    TRichCharFormat F;
    const std::uint32_t Same = SelCharFormat(F);
    // It is On only when the whole selection shares the member and has the effect. A half-bold
    // selection therefore becomes all bold, and only an all-bold one loses it.
    const bool On = (Same & Mask) && (F.Effects & Effect);
    // Only the Mask member is applied, so setting Effects to the one flag or to 0 leaves the other
    // effects alone.
    F.Effects = On ? 0 : Effect;
    SetSelCharFormat(F, Mask);
    return true;
}

bool TRichEditor::Align(TRichAlignment Alignment)
{
    if (FReadOnly)
        return true;
    TRichParaFormat F;
    F.Alignment = Alignment;
    SetSelParaFormat(F, rpmAlignment);
    return true;
}

bool TRichEditor::KeyDown(int Key, unsigned Shift)
{
    const bool Extend = Shift & rsShift;
    const bool Ctrl = Shift & rsCtrl;
    // Only vertical and page keys keep the goal column; every other key starts a fresh one.
    if (Key != VK_UP && Key != VK_DOWN && Key != VK_PRIOR && Key != VK_NEXT)
        FGoalX = -1;
    // With a selection and no Shift, plain Left/Right collapse to the selection's edge instead of
    // moving.
    const bool Collapse = !Extend && SelStart() != SelEnd();
    // Left and Right step across the characters as drawn: in right-to-left text, against
    // their stored order.
    const auto CharStep = [this](bool Right) {
        // A negative DrawnStep means the layout gives no visual step here, so the logical
        // character step is used.
        const int Drawn = FLayout->DrawnStep(FCaret, Right);
        if (Drawn >= 0)
            return Drawn;
        return Right ? NextChar(FCaret) : PrevChar(FCaret);
    };
    switch (Key) {
    case VK_LEFT:
        MoveCaret(Collapse && !Ctrl ? SelStart()
                  : Ctrl            ? PrevWord(FCaret)
                                    : CharStep(false),
                  Extend);
        return true;
    case VK_RIGHT:
        MoveCaret(Collapse && !Ctrl ? SelEnd() : Ctrl ? NextWord(FCaret) : CharStep(true), Extend);
        return true;
    case VK_UP:
        MoveCaret(LineVertical(FCaret, -1), Extend);
        return true;
    case VK_DOWN:
        MoveCaret(LineVertical(FCaret, 1), Extend);
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        if (FGoalX < 0)
            FGoalX = FLayout->PosFromChar(FCaret).X;
        const TPoint P = FLayout->PosFromChar(FCaret);
        // At least one unit, so a zero page height still aims the target point off the current
        // one.
        const int Page = std::max(1, FPageHeight);
        MoveCaret(FLayout->CharFromPos(TPoint{FGoalX, Key == VK_PRIOR ? P.Y - Page : P.Y + Page}),
                  Extend);
        return true;
    }
    case VK_HOME:
        MoveCaret(Ctrl ? 0 : LineHome(FCaret), Extend);
        return true;
    case VK_END:
        MoveCaret(Ctrl ? FDoc.TextLength() : LineEnd(FCaret), Extend);
        return true;
    case VK_BACK:
        return DeleteKey(true, Ctrl);
    case VK_DELETE:
        // Shift+Delete cuts and Ctrl+Insert copies. The trailing "|| true" reports the key as
        // handled whatever the clipboard call returns.
        if (Extend)
            return CutToClipboard() || true;
        return DeleteKey(false, Ctrl);
    case VK_INSERT:
        if (Ctrl)
            return CopyToClipboard() || true;
        if (Extend)
            return (!FReadOnly && PasteFromClipboard()) || true;
        return false;
    default:
        break;
    }
    // The Ctrl shortcuts below need Ctrl without Alt; other combinations are left to the caller.
    if (!Ctrl || (Shift & rsAlt))
        return false;
    switch (Key) {
    case 'A':
        SelectAll();
        return true;
    case 'C':
        CopyToClipboard();
        return true;
    case 'X':
        CutToClipboard();
        return true;
    case 'V':
        if (!FReadOnly)
            PasteFromClipboard();
        return true;
    case 'Z':
        if (!FReadOnly)
            Undo();
        return true;
    case 'Y':
        if (!FReadOnly)
            Redo();
        return true;
    case 'B':
        return ToggleEffect(reBold, rcmBold);
    case 'I':
        return ToggleEffect(reItalic, rcmItalic);
    case 'U':
        return ToggleEffect(reUnderline, rcmUnderline);
    case 'L':
        return Align(raLeft);
    case 'E':
        return Align(raCenter);
    case 'R':
        return Align(raRight);
    default:
        return false;
    }
}

// A word byte widens both ways to the whole run plus the spaces after it. Example: "ab  cd" at
// offset 0 gives 0..4. Any other character gives just itself. At a paragraph end Start and End
// both equal Pos.
void TRichEditor::WordBounds(int Pos, int& Start, int& End) const
{
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    const std::string Text = FDoc.Paragraph(Place.Paragraph).Text();
    auto S = static_cast<std::size_t>(Place.Offset);
    auto E = S;
    if (S < Text.size() && IsWordByte(Text, S)) {
        while (S > 0 && IsWordByte(Text, S - 1))
            --S;
        while (E < Text.size() && IsWordByte(Text, E))
            ++E;
        // A word takes the blanks after it, as a double click shows.
        while (E < Text.size() && Text[E] == ' ')
            ++E;
    } else if (S < Text.size()) {
        E = static_cast<std::size_t>(NextChar(Pos) - Pos) + S;
    }
    const int Base = Pos - Place.Offset;
    Start = Base + static_cast<int>(S);
    End = Base + static_cast<int>(E);
}

void TRichEditor::SelectWordAt(int Pos)
{
    // The word first clicked is kept so a following drag can extend by whole words from it.
    WordBounds(Pos, FDragWordStart, FDragWordEnd);
    SetSelInner(FDragWordStart, FDragWordEnd);
}

void TRichEditor::MouseDown(TPoint P, unsigned Shift, int Clicks)
{
    FGoalX = -1;
    // Partial UTF-8 bytes typed before the click are dropped.
    FGather.Clear();
    const int Pos = FLayout->CharFromPos(P);
    FDragging = true;
    // -1 marks a plain character drag; SelectWordAt sets these for a double click.
    FDragWordStart = FDragWordEnd = -1;
    // A click on an object selects it whole.
    if ((Shift & rsShift) == 0 && Clicks <= 2) {
        const int Hit = FLayout->CharAtPoint(P);
        if (Hit >= 0 && FDoc.ObjectAt(Hit) != nullptr) {
            FDragging = false; // the pointer moving on does not select past it
            SetSelInner(Hit, Hit + 1);
            return;
        }
    }
    if (Clicks == 2) {
        SelectWordAt(Pos);
        return;
    }
    // Three or more clicks select the laid-out line. The paragraph break is added when it is the
    // paragraph's last line and not the document's end.
    if (Clicks >= 3) {
        const int Line = FLayout->LineFromChar(Pos);
        const TRichLine& L = FLayout->Line(Line);
        const int Start = FLayout->LineStart(Line);
        int End = Start + L.Length;
        if (L.LastInParagraph && End < FDoc.TextLength())
            ++End;
        SetSelInner(Start, End);
        return;
    }
    // A Shift-click extends from the existing anchor; a plain click places the caret.
    SetSelInner((Shift & rsShift) ? FAnchor : Pos, Pos);
}

void TRichEditor::MouseMove(TPoint P)
{
    if (!FDragging)
        return;
    const int Pos = FLayout->CharFromPos(P);
    // Without a word drag the selection just runs from the anchor to the pointer.
    if (FDragWordStart < 0) {
        SetSelInner(FAnchor, Pos);
        return;
    }
    // By words from the word first clicked.
    int Start = 0, End = 0;
    WordBounds(Pos, Start, End);
    // Dragging before the first word anchors at that word's end, so the clicked word stays
    // selected in either direction.
    if (Start < FDragWordStart)
        SetSelInner(FDragWordEnd, Start);
    else
        SetSelInner(FDragWordStart, std::max(End, FDragWordEnd));
}

void TRichEditor::MouseUp(TPoint P)
{
    // The release point is applied as a last move before the drag ends.
    if (FDragging)
        MouseMove(P);
    FDragging = false;
}
