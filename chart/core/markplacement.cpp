#include "chart/core/markplacement.h"

#include "platform/gfx/textlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The layout's ellipsis rule over the caller's measure of a box's width.
class TBoxMeasure : public TTextMeasure {
public:
    explicit TBoxMeasure(const TBoxWidth& Width) : FWidth(Width) {}
    int LineHeight() const override { return 1; }
    int ExternalLeading() const override { return 0; }
    int AveCharWidth() const override { return 1; }
    int TextWidth(const std::string& Text) const override { return FWidth(Text); }

private:
    const TBoxWidth& FWidth;
};

bool Meet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The byte length of the first character of a UTF-8 text (1 for any other byte).
std::size_t FirstCharacter(const std::string& Text)
{
    if (Text.empty())
        return 0;
    const auto Lead = static_cast<unsigned char>(Text[0]);
    std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
    Length = std::min(Length, Text.size());
    for (std::size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80)
            return 1;
    return Length;
}

std::string FittedLine(const std::string& Line, int Width, const TBoxWidth& BoxWidth)
{
    if (Line.empty() || BoxWidth(Line) <= Width)
        return Line;
    const TBoxMeasure Measure(BoxWidth);
    std::string Result =
        LayoutDrawText(Measure, Line, TRect{0, 0, std::max(Width, 0), 1},
                       DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX)
            .ModifiedText;
    // A head of nothing names nothing: the first character stays.
    const std::string Least = Line.substr(0, FirstCharacter(Line)) + "...";
    if (Result.empty() || Result.rfind("...", 0) == 0)
        Result = Least;
    return Result.size() < Line.size() ? Result : Line;
}

// Candidate moves along one direction: none, and those that put Box just past each taken box it
// overlaps across that direction; nearest first, towards the smaller coordinate on a tie.
std::vector<int> Candidates(const TRect& Box, const std::vector<TRect>& Taken, bool Vertical)
{
    std::vector<int> Moves{0};
    for (const TRect& T : Taken) {
        const bool Across = Vertical ? (Box.Left < T.Right && T.Left < Box.Right)
                                     : (Box.Top < T.Bottom && T.Top < Box.Bottom);
        if (!Across)
            continue;
        if (Vertical) {
            Moves.push_back(T.Top - Box.Bottom);
            Moves.push_back(T.Bottom - Box.Top);
        } else {
            Moves.push_back(T.Left - Box.Right);
            Moves.push_back(T.Right - Box.Left);
        }
    }
    std::sort(Moves.begin(), Moves.end(), [](int A, int B) {
        return std::abs(A) != std::abs(B) ? std::abs(A) < std::abs(B) : A < B;
    });
    Moves.erase(std::unique(Moves.begin(), Moves.end()), Moves.end());
    return Moves;
}

} // namespace

int PlotEdgeClearance(double ShownScale)
{
    if (ShownScale >= 1.0 || ShownScale <= 0.0)
        return 2;
    return static_cast<int>(std::ceil(2 / ShownScale));
}

std::string FittedMarkText(const std::string& Text, int Width, const TBoxWidth& BoxWidth)
{
    if (BoxWidth(Text) <= Width)
        return Text;
    std::string Result;
    std::size_t From = 0;
    for (;;) {
        const std::size_t Break = Text.find('\r', From);
        Result += FittedLine(Text.substr(From, Break - From), Width, BoxWidth);
        if (Break == std::string::npos)
            break;
        Result += '\r';
        From = Break + 1;
    }
    return Result;
}

TPoint MoveInside(const TRect& Box, const TRect& Area)
{
    const auto Along = [](int Low, int High, int Min, int Max) {
        if (Low < Min || High - Low > Max - Min)
            return Min - Low;
        if (High > Max)
            return Max - High;
        return 0;
    };
    return TPoint{Along(Box.Left, Box.Right, Area.Left, Area.Right),
                  Along(Box.Top, Box.Bottom, Area.Top, Area.Bottom)};
}

bool MoveClear(const TRect& Box, const TRect& Area, const std::vector<TRect>& Taken, TPoint& Move)
{
    const auto Free = [&](const TRect& B) {
        if (B.Left < Area.Left || B.Top < Area.Top || B.Right > Area.Right ||
            B.Bottom > Area.Bottom)
            return false;
        return std::none_of(Taken.begin(), Taken.end(),
                            [&B](const TRect& T) { return Meet(B, T); });
    };
    for (const bool Vertical : {true, false})
        for (const int D : Candidates(Box, Taken, Vertical)) {
            TRect B = Box;
            if (Vertical)
                OffsetRect(B, 0, D);
            else
                OffsetRect(B, D, 0);
            if (Free(B)) {
                Move = Vertical ? TPoint{0, D} : TPoint{D, 0};
                return true;
            }
        }
    return false;
}
