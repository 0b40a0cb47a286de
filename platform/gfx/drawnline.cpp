#include "platform/gfx/drawnline.h"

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

TDrawnLine MakeDrawnLine(const std::string& Text, std::vector<TCaretStop> Stops,
                         const std::vector<int>& ByteWidths)
{
    TDrawnLine Line;
    Line.Length = Text.size();
    Line.Stops = std::move(Stops);
    for (std::size_t B = 0; B < Text.size(); ++B) {
        const int W = B < ByteWidths.size() ? ByteWidths[B] : 0;
        if (B == 0 || !IsUtf8Continuation(Text[B])) {
            Line.Starts.push_back(B);
            Line.Widths.push_back(W);
        } else
            Line.Widths.back() += W;
    }
    return Line;
}

bool TDrawnLine::RightToLeft() const
{
    return std::any_of(Stops.begin(), Stops.end(), [](TCaretStop S) { return S.RightToLeft; });
}

int TDrawnLine::LeftOf(std::size_t Char) const
{
    const TCaretStop Stop = Stops[Starts[Char]];
    return Stop.RightToLeft ? Stop.X - Widths[Char] : Stop.X;
}

std::size_t TDrawnLine::Step(std::size_t Pos, bool Right) const
{
    const int From = Stops[std::min(Pos, Length)].X;
    const auto Apart = [Pos](std::size_t At) { return At > Pos ? At - Pos : Pos - At; };
    std::size_t Best = std::string::npos;
    int BestX = 0;
    const auto Consider = [&](std::size_t At) {
        const int X = Stops[At].X;
        if (At != Pos && (Right ? X > From : X < From) &&
            (Best == std::string::npos || (Right ? X < BestX : X > BestX) ||
             (X == BestX && Apart(At) < Apart(Best)))) {
            Best = At;
            BestX = X;
        }
    };
    for (std::size_t At : Starts)
        Consider(At);
    if (EndTakesCaret)
        Consider(Length);
    return Best;
}

std::size_t TDrawnLine::Hit(int X) const
{
    std::size_t Nearest = Length;
    int Distance = -1;
    const auto Near = [&](std::size_t At) {
        if (Distance < 0 || std::abs(Stops[At].X - X) < Distance) {
            Nearest = At;
            Distance = std::abs(Stops[At].X - X);
        }
    };
    for (std::size_t C = 0; C < Starts.size(); ++C) {
        const std::size_t At = Starts[C];
        Near(At);
        const int W = Widths[C];
        const int Left = LeftOf(C);
        if (X >= Left && X < Left + W) {
            const bool Before = Stops[At].RightToLeft ? X >= Left + W - W / 2 : X < Left + W / 2;
            const std::size_t After = C + 1 < Starts.size() ? Starts[C + 1] : Length;
            return Before || (After == Length && !EndTakesCaret) ? At : After;
        }
    }
    if (EndTakesCaret || Starts.empty())
        Near(Length);
    return Nearest;
}

std::size_t TDrawnLine::CharAt(int X) const
{
    for (std::size_t C = 0; C < Starts.size(); ++C) {
        const int Left = LeftOf(C);
        if (X >= Left && X < Left + Widths[C])
            return Starts[C];
    }
    return std::string::npos;
}

std::vector<std::pair<int, int>> TDrawnLine::Marks(std::size_t From, std::size_t To) const
{
    std::vector<std::pair<int, int>> Spans;
    for (std::size_t C = 0; C < Starts.size(); ++C)
        if (Starts[C] >= From && Starts[C] < To && Widths[C] > 0)
            Spans.emplace_back(LeftOf(C), LeftOf(C) + Widths[C]);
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
