#include "platform/gfx/drawnline.h"

#include "platform/gfx/linebreaks.h"
#include "platform/gfx/textbidi.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdlib>

bool TextMayReorder(const std::string& Text)
{
    if (std::none_of(Text.begin(), Text.end(), [](char C) { return C & 0x80; }))
        return false;
    for (std::size_t I = 0; I < Text.size();) {
        char32_t Code = 0;
        if (!DecodeUtf8At(Text, I, Code))
            ++I;
        else if (MayReorder(Code))
            return true;
    }
    return false;
}

namespace {

// The line's left and right ends as drawn.
std::pair<int, int> Extent(const TDrawnLine& Line)
{
    int Left = 0, Right = 0;
    for (std::size_t C = 0; C < Line.Starts.size(); ++C) {
        Left = C == 0 ? Line.Lefts[C] : std::min(Left, Line.Lefts[C]);
        Right = C == 0 ? Line.Lefts[C] + Line.Widths[C]
                       : std::max(Right, Line.Lefts[C] + Line.Widths[C]);
    }
    return {Left, Right};
}

// Of the positions that take a caret, the one Distance puts nearest (a negative distance leaves
// a position out); of those as near, the one nearest Prefer in the text. npos when none is left.
template <class TDistance>
std::size_t Nearest(const TDrawnLine& Line, std::size_t Prefer, TDistance Distance)
{
    std::size_t Best = std::string::npos;
    int BestDistance = 0;
    const auto Apart = [Prefer](std::size_t At) { return At > Prefer ? At - Prefer : Prefer - At; };
    const auto Consider = [&](std::size_t At) {
        const int D = Distance(At);
        if (D >= 0 && (Best == std::string::npos || D < BestDistance ||
                       (D == BestDistance && Apart(At) < Apart(Best)))) {
            Best = At;
            BestDistance = D;
        }
    };
    for (std::size_t At : Line.Starts)
        Consider(At);
    if (Line.EndTakesCaret)
        Consider(Line.Length);
    return Best;
}

} // namespace

TDrawnLine MakeDrawnLine(const std::string& Text, const std::vector<TCaretStop>& Stops,
                         const std::vector<int>& ByteWidths, bool RightToLeft)
{
    TDrawnLine Line;
    Line.Length = Text.size();
    Line.RightToLeftParagraph = RightToLeft;
    for (std::size_t B = 0; B < Text.size(); ++B) {
        const int W = B < ByteWidths.size() ? ByteWidths[B] : 0;
        if (B == 0 || !IsUtf8Continuation(Text[B])) {
            Line.Starts.push_back(B);
            Line.Widths.push_back(W);
        } else
            Line.Widths.back() += W;
    }
    const std::size_t Count = Line.Starts.size();
    std::vector<bool> Rtl(Count, false);
    // Whether a character reads the paragraph's way at the paragraph's own level: a number
    // inside a right-to-left run of a left-to-right line reads left to right, yet what is
    // typed after it goes where the run ends, not beside the number.
    std::vector<bool> Own(Count, false);
    const int ParagraphLevel = RightToLeft ? 1 : 0;
    for (std::size_t C = 0; C < Count; ++C) {
        const TCaretStop Lead =
            Line.Starts[C] < Stops.size() ? Stops[Line.Starts[C]] : TCaretStop{};
        Rtl[C] = Lead.RightToLeft;
        Own[C] = Rtl[C] == RightToLeft && Lead.Level <= ParagraphLevel;
        Line.Lefts.push_back(Lead.RightToLeft ? Lead.X - Line.Widths[C] : Lead.X);
    }
    const auto [Left, Right] = Extent(Line);
    const int Empty = Stops.empty() ? 0 : Stops.front().X;
    const int Near = Count == 0 ? Empty : RightToLeft ? Right : Left;
    const int Far = Count == 0 ? Empty : RightToLeft ? Left : Right;
    const auto Leading = [&](std::size_t C) {
        return Rtl[C] ? Line.Lefts[C] + Line.Widths[C] : Line.Lefts[C];
    };
    const auto Trailing = [&](std::size_t C) {
        return Rtl[C] ? Line.Lefts[C] : Line.Lefts[C] + Line.Widths[C];
    };
    // The caret of a position: beside the character before it when that reads the paragraph's
    // way at its level, else beside the character after it.
    const auto Caret = [&](std::size_t C) {
        const bool Before = C == 0 || Own[C - 1];
        if (Before)
            return C == 0 ? Near : Trailing(C - 1);
        return C == Count ? Far : Leading(C);
    };
    Line.Stops.assign(Text.size() + 1, TCaretStop{Near, RightToLeft});
    for (std::size_t C = 0; C < Count; ++C) {
        const std::size_t End = C + 1 < Count ? Line.Starts[C + 1] : Text.size();
        for (std::size_t B = Line.Starts[C]; B < End; ++B)
            Line.Stops[B] = TCaretStop{Caret(C), Rtl[C]};
    }
    Line.Stops.back() = TCaretStop{Caret(Count), Count == 0 ? RightToLeft : Rtl[Count - 1]};
    // Carets stand, steps and clicks go, between characters as a person counts them: a letter
    // with its marks, an emoji sequence is one, as wide as its code points together.
    std::vector<bool> Begins(Text.size() + 1, false);
    for (std::size_t B : TextBoundaries(Text, tbCharacter))
        Begins[B] = true;
    std::size_t Kept = 0;
    for (std::size_t C = 0; C < Count; ++C) {
        if (C > 0 && !Begins[Line.Starts[C]]) {
            const int L = std::min(Line.Lefts[Kept - 1], Line.Lefts[C]);
            const int R = std::max(Line.Lefts[Kept - 1] + Line.Widths[Kept - 1],
                                   Line.Lefts[C] + Line.Widths[C]);
            Line.Lefts[Kept - 1] = L;
            Line.Widths[Kept - 1] = R - L;
            continue;
        }
        Line.Starts[Kept] = Line.Starts[C];
        Line.Lefts[Kept] = Line.Lefts[C];
        Line.Widths[Kept] = Line.Widths[C];
        ++Kept;
    }
    Line.Starts.resize(Kept);
    Line.Lefts.resize(Kept);
    Line.Widths.resize(Kept);
    return Line;
}

bool TDrawnLine::RightToLeft() const
{
    return std::any_of(Stops.begin(), Stops.end(), [](TCaretStop S) { return S.RightToLeft; });
}

std::size_t TDrawnLine::Step(std::size_t Pos, bool Right) const
{
    const int From = Stops[std::min(Pos, Length)].X;
    return Nearest(*this, Pos, [&](std::size_t At) {
        const int Beyond = Right ? Stops[At].X - From : From - Stops[At].X;
        return At != Pos && Beyond > 0 ? Beyond : -1;
    });
}

std::size_t TDrawnLine::Hit(int X) const
{
    if (Starts.empty())
        return Length;
    // The position whose caret stands nearest Edge; of those in one place, Prefer or the one
    // nearest it in the text.
    const auto NearestTo = [&](int Edge, std::size_t Prefer) {
        return Nearest(*this, Prefer, [&](std::size_t At) { return std::abs(Stops[At].X - Edge); });
    };
    const auto [Left, Right] = Extent(*this);
    if (X < Left || X >= Right) {
        const bool Far = RightToLeftParagraph ? X < Left : X >= Right;
        if (!Far)
            return 0;
        if (EndTakesCaret)
            return Length;
        return NearestTo(RightToLeftParagraph ? Left : Right, Starts.back());
    }
    for (std::size_t C = 0; C < Starts.size(); ++C) {
        const int L = Lefts[C];
        const int W = Widths[C];
        if (X < L || X >= L + W)
            continue;
        const bool Rtl = Stops[Starts[C]].RightToLeft;
        const bool LeftSide = Rtl ? X < L + (W - W / 2) : X < L + W / 2;
        const std::size_t After = C + 1 < Starts.size() ? Starts[C + 1] : Length;
        std::size_t Side = LeftSide != Rtl ? Starts[C] : After;
        if (Side == Length && !EndTakesCaret)
            Side = Starts[C];
        return NearestTo(LeftSide ? L : L + W, Side);
    }
    return NearestTo(X, 0);
}

std::size_t TDrawnLine::CharAt(int X) const
{
    for (std::size_t C = 0; C < Starts.size(); ++C) {
        if (X >= Lefts[C] && X < Lefts[C] + Widths[C])
            return Starts[C];
    }
    return std::string::npos;
}

std::vector<std::pair<int, int>> TDrawnLine::Marks(std::size_t From, std::size_t To) const
{
    std::vector<std::pair<int, int>> Spans;
    for (std::size_t C = 0; C < Starts.size(); ++C)
        if (Starts[C] >= From && Starts[C] < To && Widths[C] > 0)
            Spans.emplace_back(Lefts[C], Lefts[C] + Widths[C]);
    std::sort(Spans.begin(), Spans.end());
    std::vector<std::pair<int, int>> Result;
    for (const auto& S : Spans) {
        if (!Result.empty() && Result.back().second >= S.first)
            Result.back().second = std::max(Result.back().second, S.second);
        else
            Result.push_back(S);
    }
    return Result;
}
