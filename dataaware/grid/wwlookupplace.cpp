/*
 * Pixel arithmetic only: LookupListHeight sizes the drop-down grid, and LookupListPlace places and
 * sizes it on the screen from values gathered in TwwLookupPlaceInput.
 */
#include "dataaware/grid/wwlookupplace.h"

#include <algorithm>

int LookupListHeight(int Rows, int RowHeight, bool Titles, int TitleLines, bool RowLines)
{
    const int T = Titles ? 1 : 0;
    const int G = RowLines ? 1 : 0;
    // Example: 5 rows of 16 pixels, one title line, row lines: (1 + 5) * 17 + 3 + 2 = 107.
    return (T * TitleLines + Rows) * (RowHeight + G) + 3 * T + 2;
}

TRect LookupListPlace(const TwwLookupPlaceInput& In)
{
    if (In.ComboWidth <= 20)
        return TRect{};
    const int X0 = In.ClientOrigin.X;
    const int Y0 = In.ClientOrigin.Y;
    const int Below = Y0 + In.ComboHeight - (In.BorderNone ? 0 : 1);
    int Y = Below;
    if (Y + In.ListHeight > In.WorkAreaHeight)
        Y = Y0 - In.ListHeight + 1;
    // Opening above would leave the top of the screen, so the list goes back below even past the
    // work area.
    if (Y < 0)
        Y = Below;
    const int Lines = In.ColCount * In.GridLineWidth + In.ButtonWidth;
    const int Wanted = In.RequiredWidthAll + Lines;
    const int Width = std::max(std::min(In.DesktopWidth - X0 - 2, Wanted), In.ComboWidth - 4);
    int Height = In.ListHeight;
    if (Width <= In.RequiredWidthButLast + Lines + 1 && In.Rows > 0) {
        const int T = In.Titles ? 1 : 0;
        const int G = In.RowLines ? 1 : 0;
        Height = In.HScrollHeight + (In.RowHeight + G) * (T + In.Rows) + 5 - 2 * G;
    }
    return TRect{X0, Y, X0 + Width, Y + Height};
}
