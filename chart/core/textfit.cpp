/*
 * Shortens chart text to a pixel width, one line at a time, and leaves the choice of where to cut
 * to the platform text layout, which is fed the caller's width function. FittedText splits on
 * carriage returns, FittedLine cuts a single line with an ending ellipsis, and FirstCharacter
 * keeps one whole UTF-8 character when the layout leaves none.
 */
#include "chart/core/textfit.h"

#include "platform/gfx/textlayout.h"

#include <algorithm>

namespace {

// The layout's ellipsis rule over the caller's widths.
class TWidthMeasure : public TTextMeasure {
public:
    explicit TWidthMeasure(const TTextWidth& Width) : FWidth(Width) {}
    // With a line height of 1 inside a rectangle one unit tall, the rectangle holds exactly one
    // line and only width matters.
    int LineHeight() const override { return 1; }
    int ExternalLeading() const override { return 0; }
    int AveCharWidth() const override { return 1; }
    int TextWidth(const std::string& Text) const override { return FWidth(Text); }

private:
    // This is a reference, so the measure must not outlive the width function; FittedLine uses it
    // only within its own call.
    const TTextWidth& FWidth;
};

// The byte length of the first character of a UTF-8 text (1 for any other byte).
std::size_t FirstCharacter(const std::string& Text)
{
    if (Text.empty())
        return 0;
    const auto Lead = static_cast<unsigned char>(Text[0]);
    // Example: lead byte 0xE2 gives 3, which is then clipped to the text's size. Any following
    // byte not of the form 10xxxxxx makes the answer 1.
    std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
    Length = std::min(Length, Text.size());
    for (std::size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80)
            return 1;
    return Length;
}

std::string FittedLine(const std::string& Line, int Width, const TTextWidth& WidthOf)
{
    // An empty line, or one that already fits, is returned without calling the layout.
    if (Line.empty() || WidthOf(Line) <= Width)
        return Line;
    const TWidthMeasure Measure(WidthOf);
    std::string Result =
        LayoutDrawText(Measure, Line, TRect{0, 0, std::max(Width, 0), 1},
                       DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX)
            .ModifiedText;
    // A head of nothing names nothing: the first character stays.
    if (Result.empty() || Result.rfind("...", 0) == 0)
        Result = Line.substr(0, FirstCharacter(Line)) + "...";
    // Lengths are compared in bytes. A two-byte line would become its first character plus "...",
    // which is 4 bytes, so the line itself is kept instead.
    return Result.size() < Line.size() ? Result : Line;
}

} // namespace

std::string FittedText(const std::string& Text, int Width, const TTextWidth& WidthOf)
{
    // If the whole text fits, it is not split. Otherwise each line is fitted on its own, so a line
    // that fits stays whole even when another line is cut.
    if (WidthOf(Text) <= Width)
        return Text;
    std::string Result;
    std::size_t From = 0;
    for (;;) {
        // Once no '\r' is left, Break is npos, and npos minus From takes the rest of the text as
        // the last line.
        const std::size_t Break = Text.find('\r', From);
        Result += FittedLine(Text.substr(From, Break - From), Width, WidthOf);
        if (Break == std::string::npos)
            break;
        Result += '\r';
        From = Break + 1;
    }
    return Result;
}
