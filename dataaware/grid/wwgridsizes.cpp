/*
 * Pure integer layout arithmetic: callers measure text and pass pixel values and flags in, and
 * each function returns a size. Character and pixel widths convert through a fixed 4-pixel margin.
 * The two width-sharing functions keep whole-character widths above a two-character floor and
 * leave the remainder to the last column.
 */
#include "dataaware/grid/wwgridsizes.h"

#include <algorithm>
#include <cstddef>

namespace wwgridsizes {

int DataRowHeight(int TextHeight, int LinePixel, int Percent)
{
    // Truncates after scaling: a base of 16 at Percent 133 gives 2128/100 = 21.
    return (TextHeight + 2 + LinePixel) * Percent / 100;
}

int TitleRowHeight(int TitleTextHeight, int DataTextHeight, int TitleLines, bool Nested,
                   bool HasRowLines)
{
    const int LinePixel = HasRowLines ? 1 : 0;
    int Height = Nested ? TitleLines * (DataTextHeight + 3 + LinePixel) - 1
                        : TitleTextHeight * TitleLines + 4;
    if (!HasRowLines)
        ++Height;
    return Height;
}

int CharsToPixels(int Chars, int CharWidth)
{
    return CharWidth * Chars + 4;
}

int PixelsToChars(int Pixels, int CharWidth)
{
    if (CharWidth <= 0)
        return 0;
    // CharWidth 8 adds 1 pixel of slack: 84 pixels give (84+1-4)/8 = 10, undoing CharsToPixels(10,
    // 8), and 91 pixels give 11.
    return (Pixels + std::max(0, CharWidth / 2 - 3) - 4) / CharWidth;
}

std::vector<std::string> TitleLinesOf(const std::string& Title)
{
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t Tilde = Title.find('~', Start);
        // npos as the length takes the rest, so "A~~B" gives "A", "" and "B".
        Lines.push_back(Title.substr(Start, Tilde == std::string::npos ? Tilde : Tilde - Start));
        if (Tilde == std::string::npos)
            return Lines;
        Start = Tilde + 1;
    }
}

std::vector<int> ProportionalWidths(const std::vector<int>& Original, int Avail, int CharWidth,
                                    int LineWidth)
{
    std::vector<int> Widths(Original.begin(), Original.end());
    if (CharWidth <= 0)
        return Widths;
    // Total is the stored widths plus one line each, minus one. When that is 0 the loop below is
    // skipped and the stored widths stand.
    long long Total = -1;
    for (int W : Original)
        Total += W + LineWidth;
    const int MinW = MinProportionalWidth(CharWidth);
    for (std::size_t I = 0; I < Original.size() && Total != 0; ++I) {
        // With {100, 50}, Avail 300, CharWidth 8 and LineWidth 1, Total is 151 and the share is
        // 101*300/151 = 200, cut to 196. Avail then drops to 103, which the last column takes.
        const long long Share = (static_cast<long long>(Original[I]) + 1) * Avail / Total;
        const int M = std::max<long long>(MinW, ((Share - 4) / CharWidth) * CharWidth + 4);
        Widths[I] = I + 1 == Original.size() ? std::max(Avail, 0) : M;
        Avail -= M + LineWidth;
        Total -= Original[I] + LineWidth;
    }
    return Widths;
}

std::vector<int> RescaledGroupWidths(const std::vector<int>& Original, int SizingWidth,
                                     int NewWidth, int CharWidth, int LineWidth)
{
    std::vector<int> Widths(Original.begin(), Original.end());
    if (Original.empty())
        return Widths;
    const int MinW = MinProportionalWidth(CharWidth);
    long long Delta = NewWidth - SizingWidth;
    long long Sum = 0;
    for (std::size_t I = 0; I + 1 < Original.size(); ++I)
        Sum += Original[I] + LineWidth;
    Sum += SizingWidth + LineWidth;
    // With {100, last}, SizingWidth 60 grown to 120 and LineWidth 1, Delta is 60 and Sum 162. The
    // first column becomes 100*222/162 = 137, Delta falls to 23 and the sized one gets 83, so 137
    // + 83 = 220 = 160 + 60.
    for (std::size_t I = 0; I < Original.size(); ++I) {
        const bool Sized = I + 1 == Original.size();
        if (Sized)
            Widths[I] = static_cast<int>(std::max<long long>(MinW, SizingWidth + Delta));
        else
            Widths[I] = static_cast<int>(std::max<long long>(
                MinW, Sum > 0 ? Original[I] * (Sum + Delta) / Sum : Original[I]));
        const int Was = Sized ? SizingWidth : Original[I];
        Delta += Was - Widths[I];
        Sum -= Was;
    }
    return Widths;
}

int FooterStripHeight(int FooterHeight, int TextHeight, bool Footer3DCells)
{
    return (FooterHeight == 0 ? TextHeight + 6 : FooterHeight) + (Footer3DCells ? 2 : 0);
}

int FooterHeightOf(bool ShowFooter, int FooterHeight, int TextHeight, bool Footer3DCells)
{
    if (!ShowFooter)
        return 0;
    const int Cells3D = Footer3DCells ? 1 : 0;
    return FooterHeight == 0 ? TextHeight + 2 * Cells3D + 8 : FooterHeight + 2 * Cells3D + 1;
}

int FittedHeight(const TFitInput& In)
{
    // With Ctl3D on and no bar, Height 285, Bottom 270 and a row of 18 fall under 292, so the
    // height becomes 274. The min never makes it grow.
    const int Border = 5 - (In.HasHorzBar ? 0 : 1) - (In.Ctl3D ? 0 : 3);
    if (In.HasHorzBar) {
        if (In.Height < In.HScrollHeight + In.Bottom + In.DefaultRowHeight + Border - 1)
            return std::min(In.Height, In.HScrollHeight + In.Bottom + Border - 1);
        return In.Height;
    }
    if (In.Height < In.DefaultRowHeight + In.Bottom + Border)
        return std::min(In.Height, In.Bottom + Border);
    return In.Height;
}

} // namespace wwgridsizes
