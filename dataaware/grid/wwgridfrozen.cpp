// dataaware/grid/wwgridfrozen.cpp: the frozen data columns.
#include "dataaware/grid/wwgridfrozen.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>

// Walks the fixed columns from the left, keeping Running at each column's right edge, and returns
// the first column whose edge band holds X. Example: Widths {10, 50}, LineWidth 1, Indicator true
// gives Back 3 and Band 7. Column 0 is skipped (edge 10). Column 1's edge is 10 + 1 + 50 = 61, so
// any X from 58 to 65 returns {1, 61}. When nothing matches, the default {-1, 0} comes back.
TwwFrozenBorder wwFrozenBorderAt(const std::vector<int>& Widths, int LineWidth, bool Indicator,
                                 int X)
{
    // A line narrower than 7 pixels gets a 7-pixel grab band, centred on the edge by starting it
    // Back pixels to the left. A line of 7 or more is its own band and starts at the edge.
    const int Back = LineWidth > 6 ? 0 : (7 - LineWidth) / 2;
    const int Band = std::max(LineWidth, 7);
    int Running = 0;
    for (int I = 0; I < static_cast<int>(Widths.size()); ++I) {
        Running += Widths[I];
        // The test runs before the line width is added, so Position is the column's edge and not
        // the far side of its line. Index 0 is skipped when the indicator shows, so the indicator
        // is never offered for sizing.
        if (!(Indicator && I == 0) && X >= Running - Back && X <= Running + Band - Back)
            return {I, Running};
        // Each column's grid line comes before the next column starts.
        Running += LineWidth;
    }
    return {};
}

TwwGridFrozenColumns::TwwGridFrozenColumns(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

void TwwGridFrozenColumns::SetFixedCols(int Value)
{
    TDataSet* Set = FGrid.DataLink()->DataSet();
    // The count is checked only at design time with an active dataset. Example: with the indicator
    // and five data columns (ColCount 6), 5 is refused because 1 + 5 >= 6, while 4 is accepted. At
    // run time any value is stored, and Apply skips values it cannot use.
    if (FGrid.ComponentState().Contains(csDesigning) && Set != nullptr && Set->Active() &&
        (FGrid.IndicatorOffset() + Value >= FGrid.ColCount() || Value < 0)) {
        MessageDlg("Invalid value for FixedCols", mtWarning, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    FFixedCols = Value;
    // The layout pass sets the base grid's fixed columns back to the indicator's count, so the
    // stored number takes effect only through Apply.
    FGrid.LayoutChanged();
}

void TwwGridFrozenColumns::Apply()
{
    // The base grid's count: the indicator column, when it shows, plus the frozen data columns.
    const int Fixed = FGrid.IndicatorOffset() + FFixedCols;
    TDataSet* Set = FGrid.DataLink()->DataSet();
    // Apply does nothing when the count is already applied, when there is no active data, when
    // every column would be frozen, or when the stored count is negative.
    if (Fixed == FGrid.FixedCols() || Set == nullptr || !Set->Active() ||
        Fixed >= FGrid.ColCount() || FFixedCols < 0)
        return;
    FGrid.SetFixedCols(Fixed);
    // When fixed columns are editable and the view starts at the first scrolling column, the
    // selection moves to data column 0, which is now a frozen one.
    if (FGrid.Options().Contains(dgFixedEditable) && FGrid.LeftCol() == Fixed)
        FGrid.SetSelectedIndex(0);
    // One column more than the frozen ones: the column pass that follows sets the data
    // columns' stops again.
    for (int I = 0; I <= Fixed && I < FGrid.ColCount(); ++I)
        FGrid.SetTabStops(I, false);
}

TColor TwwGridFrozenColumns::ColumnColor(int ACol) const
{
    // ACol counts the indicator. Example: with the indicator at 0 and two frozen columns, grid
    // columns 0 to 2 get the title colour and the rest get the grid's colour.
    return ACol <= FFixedCols ? FGrid.TitleColor() : FGrid.Color();
}

bool TwwGridFrozenColumns::SizingBorder(int X, int Y, int& Index, int& SizingPos, int& SizingOfs,
                                        bool& Refused) const
{
    // Refused is cleared first, so it is true only on the below-titles return.
    Refused = false;
    const TwwDBGridOptions Options = FGrid.Options();
    // Column resizing and resizable fixed columns must both be on.
    if (!Options.Contains(dgColumnResize) || !Options.Contains(dgFixedResizable))
        return false;
    TGridDrawInfo Info;
    FGrid.CalcDrawInfo(Info);
    const bool RightToLeft = FGrid.BiDiMode() == bdRightToLeft;
    // In right-to-left mode the fixed area lies at the right. X is mirrored into a left-to-right
    // distance for the search, and the found position is mirrored back below.
    const int At = RightToLeft ? FGrid.ClientWidth() - X : X;
    // Points more than 3 pixels past the fixed area are left to the base grid's own hit test.
    if (At > Info.Horz.FixedBoundary + 3)
        return false;
    if (Y >= Info.Vert.FixedBoundary) {
        Refused = !Options.Contains(dgRowResize);
        return false;
    }
    std::vector<int> Widths;
    // Every base fixed column goes in, the indicator included and first, as wwFrozenBorderAt
    // expects.
    for (int I = 0; I < FGrid.FixedCols(); ++I)
        Widths.push_back(FGrid.ColWidths(I));
    const TwwFrozenBorder Border =
        wwFrozenBorderAt(Widths, Info.Horz.EffectiveLineWidth, FGrid.IndicatorOffset() > 0, At);
    if (Border.Column < 0)
        return false;
    Index = Border.Column;
    SizingPos = RightToLeft ? FGrid.ClientWidth() - Border.Position : Border.Position;
    // SizingOfs is the gap between the pointer and the border. The drag keeps this gap, so the
    // line does not jump to the pointer.
    SizingOfs = SizingPos - X;
    return true;
}
