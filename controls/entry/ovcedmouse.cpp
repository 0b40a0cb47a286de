// controls/entry/ovcedmouse.cpp: the editor and the mouse: the margin cursor, a point as a text
// position, clicks and drags that move the caret or select (whole paragraphs from the margin)
// with scrolling while the mouse is outside, and double clicks that select a word or paragraph.
#include "controls/entry/ovcedcols.h"
#include "controls/entry/ovcedit.h"
#include "controls/entry/ovcedres.h"
#include "controls/entry/ovcmisc.h"
#include "platform/loop/wait.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cstdint>

namespace {

// The shortest pause between two scrolling steps while the mouse is outside.
constexpr int MinTrackPause = 10;

bool PrimaryButtonHeld()
{
    // The high bit of GetAsyncKeyState's result is set while the key is down at the moment of the
    // call.
    return (GetAsyncKeyState(PrimaryButtonKey()) & 0x8000) != 0;
}

TPoint MessagePoint(const TMessage& Message)
{
    const auto L = static_cast<std::uintptr_t>(Message.LParam);
    // The words are taken as signed shorts, so points left of or above the client area come out
    // negative.
    return TPoint{static_cast<short>(LoWord(L)), static_cast<short>(HiWord(L))};
}

} // namespace

bool TOvcCustomEditor::OverMargin(TPoint P) const
{
    // The margin includes the column x == FLeftMargin itself, and the point must be inside the
    // client area.
    return P.X >= 0 && P.X <= FLeftMargin && P.Y >= 0 && P.Y < ClientHeight() &&
           P.X < ClientWidth();
}

void TOvcCustomEditor::PointToLinePos(TPoint P, int& Line, int& Pos)
{
    // Points above or below the client area map to the line just outside the view, so dragging
    // there moves one line per step. The result is then clamped to the text.
    if (P.Y < 0) {
        Line = FTopLine - 1;
    } else if (P.Y >= ClientHeight()) {
        Line = FTopLine + FVisibleLines;
    } else {
        const int Row = P.Y / FLineHeight;
        // The partial row at the bottom belongs to the last whole one.
        Line = FTopLine + std::min(Row, FVisibleLines - 1);
    }
    Line = std::clamp(Line, 1, LineCount());
    // Drawn lines are hit-tested at the pixel x, with the horizontal scroll added.
    if (const TDrawnLine Drawn = DrawnLine(Line); !Drawn.Starts.empty()) {
        Pos = static_cast<int>(Drawn.Hit(P.X - FLeftMargin + FLeftCol * FCharWidth)) + 1;
        return;
    }
    // Adding half a character width picks the nearer boundary. With width 8 and margin 20, x = 33
    // is in the right half of the second character, so Col is 3.
    int Col = (P.X + FCharWidth / 2 - FLeftMargin) / FCharWidth + FLeftCol + 1;
    if (P.X >= FLeftMargin + FVisibleCols * FCharWidth)
        Col = FLeftCol + FVisibleCols;
    Col = std::max(1, Col);
    const std::string_view Text = FParas->LineText(Line);
    const bool Utf8 = ParaIsUtf8(LineStart(Line).Para);
    Pos = OffsetOfColumn(Text, Col - 1, TabSize(), Utf8) + 1;
    // Without scrolling past the end, the position never goes past the line's end.
    if (!FScrollPastEnd)
        Pos = std::min(Pos, static_cast<int>(Text.size()) + 1);
}

void TOvcCustomEditor::SelectParagraphs(int FromPara, int ToPara)
{
    const int Last = ParaCount();
    FromPara = std::clamp(FromPara, 1, Last);
    ToPara = std::clamp(ToPara, 1, Last);
    // After is the start of the next paragraph, or, for the last one, after its final byte, so the
    // paragraph break is included when there is one.
    const auto After = [this, Last](int Para) {
        return Para < Last ? TParaPos{Para + 1, 1} : TParaPos{Para, FParas->ParaLength(Para) + 1};
    };
    TParaPos Caret;
    // A backward selection anchors after FromPara and puts the caret at ToPara's start.
    if (ToPara >= FromPara) {
        FAnchor = TParaPos{FromPara, 1};
        Caret = After(ToPara);
    } else {
        FAnchor = After(FromPara);
        Caret = TParaPos{ToPara, 1};
    }
    SetCaretFromPara(Caret);
    CaretMoved(false, 0);
    Invalidate();
}

void TOvcCustomEditor::MouseMovedTo(TPoint P, bool Extend, bool Margin)
{
    int Line = 1, Pos = 1;
    PointToLinePos(P, Line, Pos);
    // Margin drags grow the paragraph selection from FMarginAnchor instead of moving by
    // characters.
    if (Margin)
        SelectParagraphs(FMarginAnchor, LineStart(Line).Para);
    else
        MoveCaretTo(Line, Pos, Extend, false);
}

void TOvcCustomEditor::WMLButtonDown(TMessage& Message)
{
    Inherited(Message);
    if (!FFocused && CanFocus())
        SetFocus();
    // In an empty text a click only takes focus.
    if (ParaCount() == 1 && FParas->ParaLength(1) == 0)
        return;
    const TPoint P = MessagePoint(Message);
    const bool Shift = (Message.WParam & MK_SHIFT) != 0;
    const bool Margin = OverMargin(P);
    // Capture keeps moves outside the window coming. TrackMouse loops until the button is
    // released, and the capture is released afterwards.
    SetCapture(Handle());
    if (Margin) {
        int Line = 1, Pos = 1;
        PointToLinePos(P, Line, Pos);
        const int Para = LineStart(Line).Para;
        // Shift with a selection keeps the anchor's paragraph, so the paragraph selection grows
        // from there.
        FMarginAnchor = Shift && HasSelection() ? FAnchor.Para : Para;
        SelectParagraphs(FMarginAnchor, Para);
    } else {
        MouseMovedTo(P, Shift, false);
    }
    TrackMouse(Margin);
    if (HandleAllocated() && GetCapture() == Handle())
        ReleaseCapture();
}

void TOvcCustomEditor::TrackMouse(bool Margin)
{
    TPoint Last = ScreenToClient(GetCursorPos());
    std::uint32_t LastStep = GetTickCount();
    // The pause between steps shrinks the farther the mouse is outside. With a Pace of 51, being
    // 30 px out gives 21 ms, and 41 px or more gives 10 ms.
    const int Pace = 3 * GetSystemMetrics(SM_CYHSCROLL);
    while (PrimaryButtonHeld() && !Application->Terminated() && HandleAllocated()) {
        Application->ProcessMessages();
        // The button state and handle are checked again because processing messages may have
        // released the button or destroyed the window.
        if (!PrimaryButtonHeld() || !HandleAllocated())
            break;
        const TPoint P = ScreenToClient(GetCursorPos());
        const int H = ClientHeight();
        const int Outside = P.Y < 0 ? -P.Y : P.Y >= H ? P.Y - H + 1 : 0;
        int Timeout = -1;
        if (Outside > 0) {
            // The farther outside, the faster the text scrolls.
            const int Pause = std::max(MinTrackPause, Pace - Outside);
            // The difference is read as signed 32-bit, so it stays small when the tick count
            // wraps.
            const auto Elapsed = static_cast<std::int32_t>(GetTickCount() - LastStep);
            if (Elapsed >= Pause) {
                MouseMovedTo(P, true, Margin);
                LastStep = GetTickCount();
                Last = P;
                Timeout = Pause;
            } else {
                Timeout = Pause - Elapsed;
            }
        } else if (P != Last) {
            MouseMovedTo(P, true, Margin);
            Last = P;
        }
        // Sleeps until input comes or the next step is due.
        WaitMessage(Timeout);
    }
}

void TOvcCustomEditor::WMLButtonDblClk(TMessage& Message)
{
    Inherited(Message);
    if (ParaCount() == 1 && FParas->ParaLength(1) == 0)
        return;
    const TPoint P = MessagePoint(Message);
    const bool Extend = (Message.WParam & MK_SHIFT) != 0 && HasSelection();
    int Line = 1, Pos = 1;
    PointToLinePos(P, Line, Pos);
    const TParaPos Start = LineStart(Line);
    const int Para = Start.Para;
    if (OverMargin(P)) {
        FMarginAnchor = Extend ? FAnchor.Para : Para;
        SelectParagraphs(FMarginAnchor, Para);
        return;
    }
    const std::string_view Text = FParas->ParaText(Para);
    const int Size = static_cast<int>(Text.size());
    // Start.Pos + Pos - 2 turns the 1-based line position into a 0-based paragraph offset, clamped
    // to the paragraph size.
    const int At = std::min(Start.Pos + Pos - 2, Size);
    int From = At;
    while (From > 0 && !IsEditorDelimiter(Text[static_cast<std::size_t>(From - 1)]))
        --From;
    int To = At;
    while (To < Size && !IsEditorDelimiter(Text[static_cast<std::size_t>(To)]))
        ++To;
    while (To < Size && IsSpaceOrTab(Text[static_cast<std::size_t>(To)]))
        ++To;
    const TParaPos WordStart{Para, From + 1};
    const TParaPos WordEnd{Para, To + 1};
    TParaPos Caret = WordEnd;
    // Extend keeps the anchor, and the caret takes whichever word end lies away from it.
    if (!Extend)
        FAnchor = WordStart;
    else if (WordStart.Para < FAnchor.Para ||
             (WordStart.Para == FAnchor.Para && WordStart.Pos < FAnchor.Pos))
        Caret = WordStart;
    SetCaretFromPara(Caret);
    CaretMoved(false, 0);
    Invalidate();
}

void TOvcCustomEditor::WMSetCursor(TMessage& Message)
{
    // This applies only to this window's own client area while the pointer is over the margin. The
    // margin cursor is loaded once, and the arrow is used if it can't be loaded.
    if (!Designing() && HandleAllocated() && reinterpret_cast<HWND>(Message.WParam) == Handle() &&
        LoWord(static_cast<std::uintptr_t>(Message.LParam)) == HTCLIENT &&
        OverMargin(ScreenToClient(GetCursorPos()))) {
        if (Screen->Cursors(crOvcMargin) == nullptr) {
            if (HCURSOR Cursor = LoadLibraryCursor(OvcMarginCursorName))
                Screen->SetCursors(crOvcMargin, Cursor);
        }
        ::SetCursor(Screen->Cursors(crOvcMargin) != nullptr ? crOvcMargin : crArrow);
        // Setting the result to 1 tells the system the cursor is set, so the inherited handler is
        // skipped.
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}
