// controls/entry/ovcedbidi.cpp: the editor's lines that hold right-to-left text, drawn in their
// reading order a column per character, with the caret, clicks, Left and Right and the
// selection where the characters stand. The text stays in stored order; lines without such
// text keep the column display.
#include "controls/entry/ovcedcols.h"
#include "controls/entry/ovcedit.h"

#include <algorithm>

namespace {

// What a line shows: tabs as blanks to the next tab stop, each character a column (its step
// on its first byte), with where each byte of the line stands in it and each character's
// width on its first byte.
struct TShownLine {
    std::string Text;
    std::vector<int> Dx;
    std::vector<std::size_t> At;
    std::vector<int> Widths;
};

TShownLine Shown(std::string_view Line, int TabSize, int CharWidth)
{
    TShownLine S;
    S.At.resize(Line.size() + 1);
    S.Widths.resize(Line.size());
    int Col = 0;
    const int Size = static_cast<int>(Line.size());
    for (int I = 0; I < Size;) {
        const int Next = NextCharOffset(Line, I, true);
        const auto B = static_cast<std::size_t>(I);
        S.At[B] = S.Text.size();
        if (Line[B] == '\t') {
            const int Stop = (Col / std::max(1, TabSize) + 1) * std::max(1, TabSize);
            S.Text.append(static_cast<std::size_t>(Stop - Col), ' ');
            S.Dx.insert(S.Dx.end(), static_cast<std::size_t>(Stop - Col), CharWidth);
            S.Widths[B] = (Stop - Col) * CharWidth;
            Col = Stop;
        } else {
            for (int K = I; K < Next; ++K) {
                S.At[static_cast<std::size_t>(K)] = S.Text.size();
                S.Text += Line[static_cast<std::size_t>(K)];
                S.Dx.push_back(K == I ? CharWidth : 0);
            }
            S.Widths[B] = CharWidth;
            ++Col;
        }
        I = Next;
    }
    S.At.back() = S.Text.size();
    return S;
}

} // namespace

TDrawnLine TOvcCustomEditor::DrawnLine(int Line)
{
    if (Line < 1 || Line > LineCount())
        return {};
    const std::string_view View = FParas->LineText(Line);
    if (std::none_of(View.begin(), View.end(), [](char C) { return C & 0x80; }) ||
        !ParaIsUtf8(LineStart(Line).Para))
        return {};
    const std::string Text(View);
    if (!TextMayReorder(Text))
        return {};
    const TShownLine S = Shown(Text, TabSize(), FCharWidth);
    TCanvas* C = Canvas();
    C->Font()->Assign(FFixedFont->Font());
    const std::vector<TCaretStop> ShownStops = C->DrawnCaretStops(S.Text, S.Dx.data());
    std::vector<TCaretStop> Stops(Text.size() + 1);
    for (std::size_t B = 0; B <= Text.size(); ++B)
        Stops[B] = ShownStops[S.At[B]];
    TDrawnLine Drawn = MakeDrawnLine(Text, std::move(Stops), S.Widths);
    // The end of a wrapped line is the next line's start.
    Drawn.EndTakesCaret = Line == LineCount() || LineStart(Line + 1).Pos == 1;
    if (!Drawn.RightToLeft())
        return {};
    return Drawn;
}

int TOvcCustomEditor::ShownCaretColumn()
{
    const TDrawnLine Drawn = DrawnLine(FCaretLine);
    const int At = CaretLinePos() - 1;
    if (Drawn.Starts.empty() || At > static_cast<int>(Drawn.Length))
        return CaretColumn();
    return (Drawn.Stops[static_cast<std::size_t>(At)].X + FCharWidth / 2) / FCharWidth + 1;
}

bool TOvcCustomEditor::DrawnCaretStep(bool Right, bool Extend)
{
    const TDrawnLine Drawn = DrawnLine(FCaretLine);
    const int Pos = CaretLinePos() - 1;
    if (Drawn.Starts.empty() || Pos > static_cast<int>(Drawn.Length))
        return false;
    const std::size_t At = Drawn.Step(static_cast<std::size_t>(Pos), Right);
    if (At != std::string::npos) {
        MoveCaretTo(FCaretLine, static_cast<int>(At) + 1, Extend, false);
        return true;
    }
    // Past the line's edge: on to the next line where the line reads on (the right in
    // left-to-right text), else back to the line before.
    int Width = 0;
    for (int W : Drawn.Widths)
        Width += W;
    const bool LeftToRight = Drawn.Stops.front().X <= Width / 2;
    if (Right == LeftToRight) {
        if (FCaretLine < LineCount())
            MoveCaretTo(FCaretLine + 1, 1, Extend, false);
    } else if (FCaretLine > 1) {
        const std::string_view Prev = FParas->LineText(FCaretLine - 1);
        // A wrapped line before ends before its last character.
        MoveCaretTo(FCaretLine - 1,
                    LineStart(FCaretLine).Pos == 1
                        ? static_cast<int>(Prev.size()) + 1
                        : PrevCharOffset(Prev, static_cast<int>(Prev.size()),
                                         ParaIsUtf8(LineStart(FCaretLine - 1).Para)) +
                              1,
                    Extend, false);
    }
    return true;
}

void TOvcCustomEditor::PaintDrawnRow(TCanvas* C, const TDrawnLine& Drawn, int Line, const TRect& R,
                                     int SelFrom, int SelTo, TColor Fore)
{
    const TShownLine S = Shown(FParas->LineText(Line), TabSize(), FCharWidth);
    const int Origin = FLeftMargin - FLeftCol * FCharWidth;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    std::vector<TRect> Marks;
    for (const auto& [Left, Right] : Drawn.Marks(static_cast<std::size_t>(std::max(0, SelFrom)),
                                                 static_cast<std::size_t>(std::max(0, SelTo)))) {
        const TRect M{std::max(R.Left, Origin + Left), R.Top, std::min(R.Right, Origin + Right),
                      R.Bottom};
        if (M.Right > M.Left)
            Marks.push_back(M);
    }
    C->Brush()->SetColor(FHighlightColors->BackColor());
    for (const TRect& M : Marks)
        C->FillRect(M);
    // The text over the fills, once in its colour beside the marks, again in the selection's
    // colour over them.
    C->Brush()->SetStyle(bsClear);
    const int OldMode = C->SetBkMode(TRANSPARENT);
    int Saved = C->SaveDC();
    for (const TRect& M : Marks)
        C->ExcludeClipRect(M.Left, M.Top, M.Right, M.Bottom);
    C->Font()->SetColor(Fore);
    C->ExtTextOut(Origin, R.Top + 1, ETO_CLIPPED, &R, S.Text, S.Dx.data());
    C->RestoreDC(Saved);
    C->Font()->SetColor(FHighlightColors->TextColor());
    for (const TRect& M : Marks) {
        Saved = C->SaveDC();
        C->IntersectClipRect(M.Left, M.Top, M.Right, M.Bottom);
        C->ExtTextOut(Origin, R.Top + 1, ETO_CLIPPED, &R, S.Text, S.Dx.data());
        C->RestoreDC(Saved);
    }
    C->SetBkMode(OldMode);
    C->Brush()->SetStyle(bsSolid);
}
