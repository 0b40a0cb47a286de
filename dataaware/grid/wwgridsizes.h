// dataaware/grid/wwgridsizes.h: the arithmetic of the data-aware grid's layout, apart from any
// window so that it is tested alone: row and title heights from the font, column widths in
// characters and pixels, titles split into lines at "~", the proportional sharing of the client
// width, the footer strip and the height that shows whole rows.
#pragma once

#include <string>
#include <vector>

namespace wwgridsizes {

// A data row: the text height of "W" plus two and the row line, scaled by Percent.
int DataRowHeight(int TextHeight, int LinePixel, int Percent);
// The title row: TitleLines lines of the title font plus 4, one more without row lines. A grid
// nested in another grid sizes its titles from the data font instead.
int TitleRowHeight(int TitleTextHeight, int DataTextHeight, int TitleLines, bool Nested,
                   bool HasRowLines);

// A column of Chars characters: CharWidth each and 4 pixels of margin.
int CharsToPixels(int Chars, int CharWidth);
// Back from pixels to characters, rounding up from a little under half a character.
int PixelsToChars(int Pixels, int CharWidth);
// The lines of a title: "~" breaks it.
std::vector<std::string> TitleLinesOf(const std::string& Title);
// The narrowest proportional column: two characters and the margin.
inline int MinProportionalWidth(int CharWidth)
{
    return 2 * CharWidth + 4;
}

// Shares Avail pixels among columns whose stored widths are Original, each getting a share in
// proportion to its stored width plus one, rounded down to whole characters (never below
// MinProportionalWidth); the last column takes whatever is left (never negative). LineWidth is
// the pixel of a column line between columns (0 or 1).
std::vector<int> ProportionalWidths(const std::vector<int>& Original, int Avail, int CharWidth,
                                    int LineWidth);
// A sized column at the end of its group takes the group with it: the group's stored widths
// Original, the sized one (the last) having been SizingWidth wide and now NewWidth. The new
// widths of the group's columns, none below MinProportionalWidth.
std::vector<int> RescaledGroupWidths(const std::vector<int>& Original, int SizingWidth,
                                     int NewWidth, int CharWidth, int LineWidth);

// The footer strip's height: FooterHeight, or the text height plus 6 when it is 0; 3-D cells
// add 2.
int FooterStripHeight(int FooterHeight, int TextHeight, bool Footer3DCells);
// The footer height a detail grid is sized with (0 without a footer).
int FooterHeightOf(bool ShowFooter, int FooterHeight, int TextHeight, bool Footer3DCells);

// What FitHeightToRows looks at: Bottom is the bottom of the last row's cell, HasHorzBar whether
// the horizontal bar takes space, Ctl3D the frame, HScrollHeight the bar's height.
struct TFitInput {
    int Height = 0;
    int Bottom = 0;
    int DefaultRowHeight = 0;
    bool HasHorzBar = false;
    bool Ctl3D = true;
    int HScrollHeight = 0;
};
// The height that cuts a partly shown last row away, or Height when it stays.
int FittedHeight(const TFitInput& In);

} // namespace wwgridsizes
