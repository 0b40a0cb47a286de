// dataaware/grid/wwlookupplace.h: where a lookup combo's drop-down grid opens and how high it is,
// as plain arithmetic over the combo's screen position, the grid's rows and the screen.
#pragma once

#include "platform/rtl/geometry.h"

// Rows shown with their title rows (Titles: one row per title line), rows of RowHeight plus
// the line (RowLines), three pixels per title row and the border.
int LookupListHeight(int Rows, int RowHeight, bool Titles, int TitleLines, bool RowLines);

struct TwwLookupPlaceInput {
    TPoint ClientOrigin; // the combo's client origin on the screen
    int ComboWidth = 0;
    int ComboHeight = 0;
    bool BorderNone = false;
    int ListHeight = 0;
    int WorkAreaHeight = 0;
    int DesktopWidth = 0;
    // The columns' widths (with the thumb's), all columns and all but the last.
    int RequiredWidthAll = 0;
    int RequiredWidthButLast = 0;
    int ColCount = 0;
    int GridLineWidth = 0;
    int ButtonWidth = 0;
    int Rows = 0;
    int RowHeight = 0;
    bool Titles = false;
    bool RowLines = false;
    int HScrollHeight = 0;
};

// The list's screen rectangle: under the combo, above it when the work area has no room below
// (below again when above would leave the screen), at least as wide as the combo less 4 and
// no wider than the desktop; a list too narrow for its columns grows a horizontal bar's
// height. An empty rectangle for a combo 20 pixels wide or less.
TRect LookupListPlace(const TwwLookupPlaceInput& In);
