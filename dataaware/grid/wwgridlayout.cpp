// dataaware/grid/wwgridlayout.cpp: the grid's layout and scrolling.
#include "dataaware/grid/wwgridlayout.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridsizes.h"
#include "dataaware/grid/wwgridvertbar.h"
#include "dataaware/grid/wwibutton.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <string>

namespace {

int TextHeightOf(const TFont* Font, const std::string& Text)
{
    // A temporary canvas set to the font measures text without the grid's own window.
    TCanvas Measure;
    Measure.SetFont(Font);
    return Measure.TextHeight(Text);
}

int TextWidthOf(const TFont* Font, const std::string& Text)
{
    TCanvas Measure;
    Measure.SetFont(Font);
    return Measure.TextWidth(Text);
}

bool Designing(const TComponent& C)
{
    // Design time, read from the component state.
    return C.ComponentState().Contains(csDesigning);
}

bool Loading(const TComponent& C)
{
    return C.ComponentState().Contains(csLoading);
}

} // namespace

TwwGridLayout::TwwGridLayout(TwwCustomDBGrid& Grid) : FGrid(Grid)
{
    // The vertical bar is the grid's own: it shows the dataset's position, not the rows.
    FGrid.SetScrollBars(ssHorizontal);
}

TwwGridLayout::~TwwGridLayout() = default;

// --- properties ---

void TwwGridLayout::SetTitleLines(int Value)
{
    // Fewer than one title line is ignored, and an unchanged value causes no relayout.
    if (Value < 1 || Value == FTitleLines)
        return;
    FTitleLines = Value;
    FGrid.LayoutChanged();
}

void TwwGridLayout::SetRowHeightPercent(int Value)
{
    // Zero or less sets the current percent to 100 without a relayout and leaves the base percent
    // unchanged.
    if (Value <= 0) {
        FRowHeightPercent = 100;
        return;
    }
    // The base keeps the last positive value, which RestoreRowHeightPercent returns to.
    FBaseRowHeightPercent = Value;
    if (Value == FRowHeightPercent)
        return;
    FRowHeightPercent = Value;
    FGrid.LayoutChanged();
}

void TwwGridLayout::RestoreRowHeightPercent()
{
    if (FRowHeightPercent == FBaseRowHeightPercent)
        return;
    FRowHeightPercent = FBaseRowHeightPercent;
    FGrid.LayoutChanged();
}

void TwwGridLayout::SetShowHorzScrollBar(bool Value)
{
    FShowHorzScrollBar = Value;
    // Proportional columns are fitted to the client width, so the horizontal bar is turned off for
    // them whatever Value says.
    const TScrollStyle Style = Value && !FGrid.UsesProportionalColumns() ? ssHorizontal : ssNone;
    if (FGrid.ScrollBars() != Style)
        FGrid.SetScrollBars(Style);
}

void TwwGridLayout::SetShowVertScrollBar(bool Value)
{
    FShowVertScrollBar = Value;
    // Hiding takes effect at once when the window exists. UpdateScrollBar does nothing while the
    // bar is off, and it fills the bar in when it is on.
    if (!Value && FGrid.HandleAllocated())
        ShowScrollBar(FGrid.Handle(), SB_VERT, false);
    UpdateScrollBar();
    FGrid.Invalidate();
}

void TwwGridLayout::SetFooterHeight(int Value)
{
    // A negative height is stored as 0.
    Value = std::max(Value, 0);
    if (Value == FFooterHeight)
        return;
    FFooterHeight = Value;
    FGrid.LayoutChanged();
}

void TwwGridLayout::SetSizing(int Column, int Width)
{
    FSizingColumn = Column;
    FSizingWidth = Width;
}

// --- the redraw lock ---

void TwwGridLayout::LockRedraw()
{
    // The lock is counted: only the first lock stops painting, and only the last unlock starts it
    // again.
    if (FRedrawLockCount++ == 0 && FGrid.HandleAllocated() && FGrid.Showing())
        SendMessage(FGrid.Handle(), WM_SETREDRAW, 0, 0);
}

void TwwGridLayout::UnlockRedraw(bool Invalidate)
{
    // An unlock without a matching lock is ignored.
    if (FRedrawLockCount == 0)
        return;
    if (--FRedrawLockCount > 0)
        return;
    if (!FGrid.HandleAllocated())
        return;
    SendMessage(FGrid.Handle(), WM_SETREDRAW, 1, 0);
    // Painting is turned back on first, and then one full repaint is asked for when Invalidate is
    // set.
    if (Invalidate)
        FGrid.Invalidate();
}

// --- measures ---

int TwwGridLayout::TextHeightW() const
{
    // The height of "W" in the grid's font serves as the line height for data rows.
    return TextHeightOf(FGrid.Font(), "W");
}

int TwwGridLayout::TitleTextHeightW() const
{
    return TextHeightOf(FGrid.TitleFont(), "W");
}

int TwwGridLayout::CharWidth() const
{
    // The width of "0" is the width of one character for every conversion between characters and
    // pixels. It is at least 1, so it can safely divide.
    return std::max(TextWidthOf(FGrid.Font(), "0"), 1);
}

int TwwGridLayout::LinePixel() const
{
    const TwwDBGridOptions O = FGrid.Options();
    // A row line takes 1 pixel unless row lines are off and dgRowLinesDisableFixed is set.
    return O.Contains(dgRowLines) || !O.Contains(dgRowLinesDisableFixed) ? 1 : 0;
}

// --- the layout ---

bool TwwGridLayout::FitHeightApplies() const
{
    const TAlign A = FGrid.Align();
    // The height is fitted only while designing, not while loading, with dgPerfectRowFit, and when
    // the alignment does not fix the height.
    return Designing(FGrid) && !Loading(FGrid) && FGrid.Options().Contains(dgPerfectRowFit) &&
           A != alTop && A != alBottom && A != alClient;
}

void TwwGridLayout::LayoutChanged()
{
    // Nothing is laid out during loading, without a window, or while a layout is already running.
    if (Loading(FGrid) || !FGrid.HandleAllocated() || LayoutBusy())
        return;
    BeginLayout();
    try {
        FClientWidthAtLayout = FGrid.ClientWidth();
        // While this counter is raised, ColWidthsChanged does not copy widths set here back into
        // the fields or the Selected lines. Both the normal and the throwing path lower it again.
        ++FWidthTrackingOff;
        try {
            // Setting the horizontal bar again drops it when the columns are proportional.
            if (FShowHorzScrollBar && FGrid.UsesProportionalColumns() &&
                (FGrid.ScrollBars() == ssHorizontal || FGrid.ScrollBars() == ssBoth))
                SetShowHorzScrollBar(FShowHorzScrollBar);
            FGrid.CalcRowHeights();
            TwwGridDataLink* Link = FGrid.DataLink();
            // The field map is rebuilt only for an active link.
            Link->ClearMapping();
            if (Link->Active())
                FGrid.DefineFieldMap();
            const int Offset = FGrid.IndicatorOffset();
            // Columns come from the mapped fields, or from the Selected lines when there are none.
            // There is always at least one data column, plus the indicator.
            const int Columns = FGrid.UseTFields() || FGrid.FieldCount() > 0
                                    ? FGrid.FieldCount()
                                    : FGrid.Selected()->Count();
            FGrid.SetColCount(std::max(Columns, 1) + Offset);
            // The base grid's fixed columns are set back to the indicator's count.
            if (FGrid.FixedCols() != Offset)
                FGrid.SetFixedCols(Offset);
            if (Offset > 0) {
                FGrid.SetColWidths(0, FIndicatorWidth);
                // The indicator column is never selectable, so a selection on it moves to the
                // first data column.
                if (FGrid.Col() == 0)
                    FGrid.SetCol(1);
            }
            FGrid.HideCellControl();
            FGrid.Records()->UpdateRowCount();
            const int Visible = FGrid.VisibleRowCount();
            FGrid.SetColumnAttributes();
            // The rows are counted again only if setting the columns changed how many fit.
            if (FGrid.VisibleRowCount() != Visible)
                FGrid.Records()->UpdateRowCount();
            FGrid.CheckFooterUpdate();
        } catch (...) {
            --FWidthTrackingOff;
            throw;
        }
        --FWidthTrackingOff;
    } catch (...) {
        EndLayout();
        throw;
    }
    EndLayout();
    // These run after EndLayout: updating the active record, fitting the height and repainting.
    FGrid.Records()->UpdateActive();
    if (FitHeightApplies())
        FitHeightToRows();
    FGrid.Invalidate();
}

void TwwGridLayout::CalcRowHeights()
{
    const int H = TextHeightW();
    const int Line = LinePixel();
    // The data row height comes from the text height, the row line and the percent, and is set to
    // at least 1.
    const int Default = wwgridsizes::DataRowHeight(H, Line, FRowHeightPercent);
    if (Default != FGrid.DefaultRowHeight())
        FGrid.SetDefaultRowHeight(std::max(Default, 1));
    if (!FGrid.Options().Contains(dgTitles)) {
        // Row 0 is a data row now: the title's height must not stay on it.
        if (FGrid.RowHeights(0) != FGrid.DefaultRowHeight())
            FGrid.SetRowHeights(0, FGrid.DefaultRowHeight());
        // The indicator button's top is used when there are no titles.
        FIndicatorButtonTop = 2;
        return;
    }
    const bool Nested = dynamic_cast<TCustomGrid*>(FGrid.Parent()) != nullptr;
    int Title = wwgridsizes::TitleRowHeight(TitleTextHeightW(), H, FTitleLines, Nested, Line == 1);
    TwwIButton* Button = FGrid.IndicatorButton();
    if (FGrid.Options().Contains(dgIndicator) && Button != nullptr) {
        // The title row grows to fit the indicator button, which is centred in it. Example: title
        // 20 and button 24 give a top of 2 / 2 + 2 = 4 and a row of 23 with row lines, or 25
        // without.
        const int Tallest = std::max(Title, Button->Height());
        FIndicatorButtonTop = (Tallest - Title) / 2 + 2;
        Title = Line == 1 ? Tallest - 1 : Tallest + 1;
    } else {
        FIndicatorButtonTop = 2;
    }
    FGrid.SetRowHeights(0, std::max(Title, 1));
}

void TwwGridLayout::ApplyWidth(int GridCol, int DataCol, int Width)
{
    // The width is clamped to fit the 16-bit store of original widths.
    Width = std::clamp(Width, 0, 0xFFFF);
    // During the first proportional pass, widths go only into FOriginalWidths and the grid's
    // columns are left as they are.
    if (FFillOriginal) {
        if (DataCol + FGrid.IndicatorOffset() < static_cast<int>(FOriginalWidths.size()))
            FOriginalWidths[static_cast<std::size_t>(GridCol)] = static_cast<std::uint16_t>(Width);
        return;
    }
    if (GridCol < FGrid.ColCount())
        FGrid.SetColWidths(GridCol, Width);
}

void TwwGridLayout::SetColumnAttributes()
{
    TDataSource* Source = FGrid.DataSource();
    if (Source == nullptr || Source->DataSet() == nullptr)
        return;
    TDataSet* DataSet = Source->DataSet();
    const bool UseTFields = FGrid.UseTFields();
    const int N = UseTFields ? FGrid.FieldCount() : FGrid.Selected()->Count();
    const int Offset = FGrid.IndicatorOffset();
    const bool Proportional = FGrid.UsesProportionalColumns();
    FFillOriginal = false;
    if (Proportional) {
        // On later passes, the originals are refilled from the grid's current widths. On the first
        // pass, ApplyWidth fills them from the field or line widths.
        const bool Existed = !FOriginalWidths.empty();
        FOriginalWidths.assign(static_cast<std::size_t>(FGrid.ColCount()), 0);
        if (Existed) {
            for (int C = 0; C < FGrid.ColCount(); ++C)
                FOriginalWidths[static_cast<std::size_t>(C)] =
                    static_cast<std::uint16_t>(std::clamp(FGrid.ColWidths(C), 0, 0xFFFF));
        } else {
            FFillOriginal = true;
        }
    }
    const int CharW = CharWidth();
    const bool Titles = FGrid.Options().Contains(dgTitles);
    const bool NoLimit = FGrid.Options().Contains(dgNoLimitColSize);
    const bool EditCalculated = FGrid.EditCalculated();
    TCanvas TitleMeasure;
    TitleMeasure.SetFont(FGrid.TitleFont());
    for (int I = 0; I < N; ++I) {
        const int Col = Offset + I;
        if (Col >= FGrid.ColCount())
            break;
        std::vector<std::string> Parts;
        TField* F = nullptr;
        int W = 0;
        if (UseTFields) {
            F = FGrid.Field(I);
            // A field's display width in characters becomes pixels; a missing field gets 64
            // pixels.
            W = F != nullptr ? wwgridsizes::CharsToPixels(F->DisplayWidth(), CharW) : 64;
        } else {
            // A Selected line's part 0 names the field, part 1 gives its width in characters (0
            // when missing) and part 2 gives its title.
            Parts = SelectedLineParts(FGrid.Selected()->Strings(I));
            if (!Parts.empty())
                F = DataSet->FindField(Parts[0]);
            W = wwgridsizes::CharsToPixels(Parts.size() > 1 ? std::atoi(Parts[1].c_str()) : 0,
                                           CharW);
        }
        // Outside proportional mode, with titles and dgNoLimitColSize off, a column widens to its
        // widest title line plus 4 pixels.
        if (!Proportional && Titles && !NoLimit) {
            std::string Title;
            if (!UseTFields && Parts.size() > 2)
                Title = Parts[2];
            else if (F != nullptr)
                Title = F->DisplayLabel();
            int Widest = 0;
            for (const std::string& Line : wwgridsizes::TitleLinesOf(Title))
                Widest = std::max(Widest, TitleMeasure.TextWidth(Line));
            W = std::max(W, Widest + 4);
        }
        ApplyWidth(Col, I, W);
        if (F != nullptr) {
            // A column is a tab stop when its field is writable and its Selected line does not
            // mark it read-only. A calculated field is not a stop unless EditCalculated is set.
            bool Stop = !F->ReadOnly();
            const std::string Name = F->FieldName();
            if (GetSelectedPart(FGrid.Selected(), Name, spReadOnly) == "T" &&
                FindSelectedLine(FGrid.Selected(), Name) >= 0)
                Stop = false;
            if (Stop && !EditCalculated)
                Stop = !F->Calculated();
            FGrid.SetTabStops(Col, Stop);
        }
    }
    // Clearing the flag makes the proportional pass below set the grid's own widths.
    FFillOriginal = false;
    if (Proportional && N > 0)
        FGrid.ApplyProportionalColWidths();
    FGrid.BuildColumnInfoCache();
    FClientWidthAtLayout = FGrid.ClientWidth();
}

void TwwGridLayout::ApplyProportionalColWidths()
{
    const int ColCount = FGrid.ColCount();
    // Fitting needs originals that cover the columns, Selected-line mode and at least one line.
    if (FOriginalWidths.empty() || static_cast<int>(FOriginalWidths.size()) < ColCount - 1 ||
        FGrid.UseTFields() || FGrid.Selected()->Count() == 0)
        return;
    const int Offset = FGrid.IndicatorOffset();
    const int L = FGrid.Options().Contains(dgColLines) ? 1 : 0;
    const int CharW = CharWidth();
    auto Original = [this](int C) {
        return C < static_cast<int>(FOriginalWidths.size())
                   ? static_cast<int>(FOriginalWidths[static_cast<std::size_t>(C)])
                   : 0;
    };
    int Start = Offset;
    // While the user sizes a column, the columns up to it keep their widths, and only the ones
    // after it share the remaining room.
    const bool Sizing = FSizingColumn >= 0 && FSizingColumn < ColCount;
    ++FWidthTrackingOff;
    if (Sizing) {
        const int NewWidth = FGrid.ColWidths(FSizingColumn);
        const int DataCol = FSizingColumn - Offset;
        TwwColumn* Column = FGrid.ColumnAt(DataCol);
        const std::string Group = Column->GroupName();
        // When the sized column is the last of a named group and its width changed, the whole
        // group is rescaled from its original widths.
        if (!Group.empty() && NewWidth != FSizingWidth) {
            int First = FSizingColumn;
            // Walks left to the first column of the same group.
            while (First - 1 >= Offset && FGrid.ColumnAt(First - 1 - Offset)->GroupName() == Group)
                --First;
            const bool LastOfGroup =
                FSizingColumn + 1 >= ColCount ||
                FGrid.ColumnAt(FSizingColumn + 1 - Offset)->GroupName() != Group;
            if (LastOfGroup) {
                std::vector<int> Widths;
                for (int C = First; C <= FSizingColumn; ++C)
                    Widths.push_back(Original(C));
                const std::vector<int> New =
                    wwgridsizes::RescaledGroupWidths(Widths, FSizingWidth, NewWidth, CharW, L);
                for (int C = First; C <= FSizingColumn; ++C)
                    FGrid.SetColWidths(C, New[static_cast<std::size_t>(C - First)]);
            }
        }
        Start = FSizingColumn + 1;
    }
    std::vector<int> Widths;
    for (int C = Start; C < ColCount; ++C)
        Widths.push_back(Original(C));
    // Total is the widths plus their lines, less one. Example: {40, 60} with L 1 gives -1 + 41 +
    // 61 = 101. Nothing is fitted when it is 0 or less.
    long long Total = -1;
    for (int W : Widths)
        Total += W + L;
    if (Total > 0) {
        int Avail;
        const bool RightToLeft = FGrid.BiDiMode() != bdLeftToRight;
        if (Sizing) {
            const TRect R = FGrid.CellRect(FSizingColumn, 0);
            // The room is what lies beyond the sized column: to its right, or to its left in
            // right-to-left mode. When its cell rectangle is empty, the room is worked out from
            // the summed widths instead.
            Avail = RightToLeft ? R.Left : FGrid.ClientWidth() - R.Right - L;
            if (R.Right <= R.Left) {
                int Used = 0;
                for (int C = 0; C <= FSizingColumn; ++C)
                    Used += FGrid.ColWidths(C) + L;
                Avail = FGrid.ClientWidth() - Used;
            }
            // Two pixels are kept free on every path.
            Avail -= 2;
        } else if (Offset > 0) {
            Avail = FGrid.ClientWidth() - (FGrid.ColWidths(0) + L) - 2;
        } else {
            Avail = FGrid.ClientWidth() - 2;
        }
        // When the grid's frame is no more than 9 pixels wider than its client area, the vertical
        // bar's width is also taken from the room.
        if (FShowVertScrollBar && FGrid.Width() - FGrid.ClientWidth() <= 9)
            Avail -= GetSystemMetrics(SM_CXHTHUMB) + 1;
        const std::vector<int> New = wwgridsizes::ProportionalWidths(Widths, Avail, CharW, L);
        for (std::size_t I = 0; I < New.size(); ++I) {
            const int C = Start + static_cast<int>(I);
            FGrid.SetColWidths(C, New[I]);
            const int DataCol = C - Offset;
            // Each fitted width is written back to its Selected line in characters, after the
            // 4-pixel margin is taken off.
            if (DataCol >= 0 && DataCol < FGrid.Selected()->Count())
                SetSelectedPart(FGrid.Selected(), "",
                                std::to_string(std::max(0, (New[I] - 4) / CharW)), DataCol,
                                spWidth);
        }
    }
    --FWidthTrackingOff;
}

void TwwGridLayout::ColWidthsChanged()
{
    // Widths are copied back only with tracking on and not suppressed, with an active link and a
    // window.
    if (WidthTrackingOff() || !FWidthTracking || !FGrid.DataLink()->Active() ||
        !FGrid.HandleAllocated())
        return;
    BeginLayout();
    const int CharW = CharWidth();
    const int Offset = FGrid.IndicatorOffset();
    auto Chars = [CharW](int W) { return wwgridsizes::PixelsToChars(W, CharW); };
    // Fields get new display widths. Each Selected line is rebuilt with the new character width,
    // keeping its name, title and parts 3 and 4.
    if (FGrid.UseTFields()) {
        for (int I = 0; I < FGrid.FieldCount() && I + Offset < FGrid.ColCount(); ++I)
            if (TField* F = FGrid.Field(I))
                F->SetDisplayWidth(Chars(FGrid.ColWidths(I + Offset)));
    } else {
        TStrings* Lines = FGrid.Selected();
        for (int I = 0; I < Lines->Count() && I + Offset < FGrid.ColCount(); ++I) {
            const std::vector<std::string> Old = SelectedLineParts(Lines->Strings(I));
            std::string Line = (Old.empty() ? std::string() : Old[0]) + "\t" +
                               std::to_string(Chars(FGrid.ColWidths(I + Offset))) + "\t" +
                               (Old.size() > 2 ? Old[2] : std::string());
            if (Old.size() > 3)
                Line += "\t" + Old[3];
            if (Old.size() > 4)
                Line += "\t" + Old[4];
            Lines->SetStrings(I, Line);
        }
    }
    EndLayout();
    // A relayout follows, so the columns are measured again from what was just written.
    FGrid.LayoutChanged();
}

// --- footer and heights ---

int TwwGridLayout::FooterStripHeight() const
{
    // Without dgShowFooter the footer takes no height.
    if (!FGrid.Options().Contains(dgShowFooter))
        return 0;
    return wwgridsizes::FooterStripHeight(FFooterHeight, TextHeightW(),
                                          FGrid.Options().Contains(dgFooter3DCells));
}

TRect TwwGridLayout::FooterRect() const
{
    // ClientRect is the grid's version without the footer, so its bottom is where the footer
    // starts.
    const TRect Client = FGrid.ClientRect();
    return TRect{0, Client.Bottom, Client.Width(), Client.Bottom + FooterStripHeight()};
}

bool TwwGridLayout::FitHeightToRows()
{
    if (FGrid.RowCount() < 1)
        return false;
    wwgridsizes::TFitInput In;
    const TRect Last = FGrid.CellRect(0, FGrid.RowCount() - 1);
    // Bottom is the lowest row's bottom plus one pixel.
    In.Bottom = Last.Top + FGrid.DefaultRowHeight() + 1;
    In.Height = FGrid.Height();
    In.DefaultRowHeight = FGrid.DefaultRowHeight();
    In.Ctl3D = FGrid.Ctl3D();
    In.HScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int Line = FGrid.Options().Contains(dgColLines) ? FGrid.GridLineWidth() : 0;
    // Sum is the width the columns, their lines and the vertical bar need; a grid narrower than
    // this shows the horizontal bar, which is counted in the height.
    long long Sum = 1;
    for (int C = 0; C < FGrid.ColCount(); ++C)
        Sum += FGrid.ColWidths(C) + Line;
    if (FShowVertScrollBar)
        Sum += GetSystemMetrics(SM_CXHTHUMB) + 1;
    In.HasHorzBar =
        (FGrid.ScrollBars() == ssHorizontal || FGrid.ScrollBars() == ssBoth) && FGrid.Width() < Sum;
    const int H = wwgridsizes::FittedHeight(In);
    // The height is set only when it changes, and the return value says whether it did.
    if (H == FGrid.Height())
        return false;
    FGrid.SetHeight(H);
    return true;
}

int FooterHeightOf(TwwCustomDBGrid& Grid)
{
    const TwwDBGridOptions O = Grid.Options();
    return wwgridsizes::FooterHeightOf(O.Contains(dgShowFooter), Grid.Layout()->FooterHeight(),
                                       Grid.Layout()->TextHeightW(), O.Contains(dgFooter3DCells));
}

bool ShrinkGridHeightToRows(TwwCustomDBGrid& Grid)
{
    if (Grid.RowCount() < 1)
        return false;
    // Room for every row, 2 pixels, the horizontal bar when shown and the footer; the grid only
    // ever shrinks here.
    int H = Grid.CellRect(0, Grid.RowCount() - 1).Top + Grid.DefaultRowHeight() + 2;
    if (Grid.ScrollBars() == ssHorizontal || Grid.ScrollBars() == ssBoth)
        H += GetSystemMetrics(SM_CYHSCROLL);
    H += FooterHeightOf(Grid);
    if (H >= Grid.Height())
        return false;
    Grid.SetHeight(H);
    return true;
}

// --- the vertical bar ---

void TwwGridLayout::UpdateScrollBar()
{
    TwwGridDataLink* Link = FGrid.DataLink();
    TDataSet* DataSet = Link->DataSet();
    // The bar is updated only while it is shown, with active data and a window.
    if (!FShowVertScrollBar || !Link->Active() || DataSet == nullptr || !DataSet->Active() ||
        !FGrid.HandleAllocated())
        return;
    const HWND Wnd = FGrid.Handle();
    TScrollInfo Old;
    Old.fMask = SIF_ALL;
    // A failed read leaves Old zeroed.
    if (!GetScrollInfo(Wnd, SB_VERT, Old))
        Old = TScrollInfo();
    wwgridvertbar::TBarValues V;
    if (DataSet->IsSequenced()) {
        // RecNo puts the cursor on the current record first.
        const bool PosKnown = DataSet->State() < dsInsert;
        V = wwgridvertbar::SequencedBar(DataSet->RecordCount(), FGrid.VisibleRowCount(),
                                        PosKnown ? DataSet->RecNo() : 0, PosKnown, Old.nPos);
    } else {
        // Without record numbers, the bar has five positions, derived from Bof and Eof.
        V = wwgridvertbar::FivePositionBar(DataSet->Bof(), DataSet->Eof());
    }
    V = wwgridvertbar::WithFullThumb(V);
    // Unchanged values skip the SetScrollInfo call.
    if (V.Min == Old.nMin && V.Max == Old.nMax && V.Page == static_cast<int>(Old.nPage) &&
        V.Pos == Old.nPos)
        return;
    TScrollInfo Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMin = V.Min;
    Info.nMax = V.Max;
    Info.nPage = static_cast<UINT>(V.Page);
    Info.nPos = V.Pos;
    SetScrollInfo(Wnd, SB_VERT, Info, true);
}

void TwwGridLayout::NextRecord()
{
    TDataSet* DataSet = FGrid.DataLink()->DataSet();
    if (DataSet == nullptr)
        return;
    // Unlike the grid's NextRecord, this never appends. An untouched insert is cancelled unless it
    // is at the end.
    if (DataSet->State() == dsInsert && !DataSet->Modified() && !FGrid.DataLink()->Editing()) {
        if (!DataSet->Eof())
            DataSet->Cancel();
        return;
    }
    DataSet->Next();
}

void TwwGridLayout::PriorRecord()
{
    TDataSet* DataSet = FGrid.DataLink()->DataSet();
    if (DataSet == nullptr)
        return;
    // An untouched insert at the end is cancelled instead of moving back.
    if (DataSet->State() == dsInsert && !DataSet->Modified() && DataSet->Eof()) {
        DataSet->Cancel();
        return;
    }
    DataSet->Prior();
}

void TwwGridLayout::VertScroll(unsigned Code, int Pos16)
{
    TwwGridDataLink* Link = FGrid.DataLink();
    // Scrolling needs the focus and an active link.
    if (!FGrid.EnsureFocus() || !Link->Active())
        return;
    TDataSet* DataSet = Link->DataSet();
    if (DataSet == nullptr)
        return;
    int Pos = Pos16;
    // The message carries only 16 bits of position, so the full track position is read and
    // combined through ThumbPosition.
    if (Code == SB_THUMBPOSITION && FGrid.HandleAllocated()) {
        TScrollInfo Info;
        Info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(FGrid.Handle(), SB_VERT, Info))
            Pos = wwgridvertbar::ThumbPosition(Pos16, Info.nTrackPos);
    }
    const bool Sequenced = DataSet->IsSequenced();
    const wwgridvertbar::TBarAction Action = wwgridvertbar::ActionOf(
        Code, Pos, Sequenced, Code == SB_THUMBPOSITION && Sequenced ? DataSet->RecordCount() : 0);
    const int Page = FGrid.VisibleRowCount();
    switch (Action.Move) {
    case wwgridvertbar::TBarMove::None:
        return;
    case wwgridvertbar::TBarMove::LineUp:
        PriorRecord();
        return;
    case wwgridvertbar::TBarMove::LineDown:
        NextRecord();
        return;
    case wwgridvertbar::TBarMove::PageUp:
        Link->MoveBy(-Page);
        return;
    case wwgridvertbar::TBarMove::PageDown:
        Link->MoveBy(Page);
        return;
    case wwgridvertbar::TBarMove::First:
    case wwgridvertbar::TBarMove::Last:
    case wwgridvertbar::TBarMove::ToRecNo:
        break;
    }
    // Without a released thumb on a numbered dataset, First goes to the first record and any other
    // move to the last.
    if (Code != SB_THUMBPOSITION || !Sequenced) {
        if (Action.Move == wwgridvertbar::TBarMove::First)
            DataSet->First();
        else
            DataSet->Last();
        return;
    }
    // The dataset is put back in browse mode before its record number is read.
    DataSet->CheckBrowseMode();
    const int OldRecNo = DataSet->RecNo();
    // First, Last and a move to another number read the records shown afresh (and tell the
    // links once); only a thumb let go on the current record leaves them to a resync.
    if (Action.Move == wwgridvertbar::TBarMove::First)
        DataSet->First();
    else if (Action.Move == wwgridvertbar::TBarMove::Last)
        DataSet->Last();
    else if (Action.RecNo != OldRecNo)
        DataSet->SetRecNo(Action.RecNo);
    else
        DataSet->Resync(TResyncMode{});
    // The top row is reported changed when the old record number differs from the thumb position.
    if (OldRecNo != Pos)
        FGrid.TopRowChanged();
}

bool TwwGridLayout::HorzScrollNeedsRepaint(unsigned Code) const
{
    // Only right-to-left scrolls need the locked repaint, and the end-of-scroll notice never does.
    return Code != SB_ENDSCROLL && FGrid.BiDiMode() != bdLeftToRight;
}

void TwwGridLayout::Resized()
{
    const int Offset = FGrid.IndicatorOffset();
    if (FGrid.UsesProportionalColumns() && FGrid.ColCount() > Offset) {
        // With dgFixedProportionalResize and at least two fixed columns, the resize is treated as
        // sizing the last fixed column. Only the columns after it are refitted, and the sizing
        // state is restored afterwards.
        if (FGrid.Options().Contains(dgFixedProportionalResize) && FGrid.FixedCols() >= 2) {
            const int Column = FSizingColumn;
            const int Width = FSizingWidth;
            FSizingColumn = FGrid.FixedCols() - 1;
            FSizingWidth = FGrid.ColWidths(FSizingColumn);
            FGrid.ApplyProportionalColWidths();
            FSizingColumn = Column;
            FSizingWidth = Width;
        } else {
            FGrid.ApplyProportionalColWidths();
        }
    }
}

void TwwGridLayout::TopLeftChanged()
{
    if (!FGrid.HandleAllocated())
        return;
    const HWND Wnd = FGrid.Handle();
    const TRect Client = FGrid.ClientRect();
    // The title strip is row 0's height, or empty without titles.
    const TRect Titles{0, 0, Client.Width(), FGrid.TitleOffset() > 0 ? FGrid.RowHeights(0) : 0};
    if (!IsRectEmpty(Titles))
        InvalidateRect(Wnd, &Titles, false);
    if (FGrid.Options().Contains(dgShowFooter)) {
        const TRect Footer = FooterRect();
        InvalidateRect(Wnd, &Footer, false);
    }
    TGridDrawInfo Info;
    FGrid.CalcDrawInfo(Info);
    const int X = Info.Horz.GridBoundary;
    // A 2-pixel strip at the grid's right boundary is repainted after scrolling.
    const TRect Edge{X - 1, 0, X + 1, Client.Bottom};
    InvalidateRect(Wnd, &Edge, false);
}

void TwwGridLayout::TimedScrollVert(bool Up)
{
    TwwGridDataLink* Link = FGrid.DataLink();
    if (!Link->Active())
        return;
    // Each tick moves one record past the visible ones. Example: active 3 of 10 moves -4 up, or +7
    // down.
    if (Up)
        Link->MoveBy(-(Link->ActiveRecord() + 1));
    else
        Link->MoveBy(Link->RecordCount() - Link->ActiveRecord());
}

void TwwGridLayout::ColumnMoved(int FromIndex, int ToIndex)
{
    // Indices are data columns, so a move involving the indicator gives a negative index and is
    // ignored.
    if (FromIndex < 0 || ToIndex < 0)
        return;
    if (!FGrid.UseTFields()) {
        TStrings* Lines = FGrid.Selected();
        if (FromIndex < Lines->Count() && ToIndex < Lines->Count()) {
            // In Selected-line mode the line moves and the grid is laid out again. In field mode
            // the field takes the target field's index.
            Lines->Move(FromIndex, ToIndex);
            FGrid.LayoutChanged();
        }
        return;
    }
    TField* From = FGrid.Field(FromIndex);
    TField* To = FGrid.Field(ToIndex);
    if (From != nullptr && To != nullptr)
        From->SetIndex(To->Index());
}

void TwwGridLayout::ScrollToColumn(int Col)
{
    // Only scrolling columns can be scrolled to.
    if (Col < FGrid.FixedCols() || Col >= FGrid.ColCount())
        return;
    TGridDrawInfo Info;
    FGrid.CalcDrawInfo(Info);
    const int Last = Info.Horz.LastFullVisibleCell;
    // A column already wholly in view needs no scroll.
    if (Col >= FGrid.LeftCol() && Col <= Last)
        return;
    // The leftmost column from which Col is still wholly in view.
    const int Room = Info.Horz.GridExtent - Info.Horz.FixedBoundary;
    const int Line = Info.Horz.EffectiveLineWidth;
    int Left = Col;
    int Used = FGrid.ColWidths(Col) + Line;
    while (Col < FGrid.LeftCol()
               ? false
               : Left - 1 >= FGrid.FixedCols() && Used + FGrid.ColWidths(Left - 1) + Line <= Room) {
        --Left;
        Used += FGrid.ColWidths(Left) + Line;
    }
    // Redraw is locked around the LeftCol change, and then the grid is repainted once.
    LockRedraw();
    FGrid.SetLeftCol(Left);
    UnlockRedraw();
    FGrid.Invalidate();
}

// --- the grid's operations of this part ---

bool TwwCustomDBGrid::UsesProportionalColumns()
{
    // Proportional widths apply only when columns come from the Selected lines.
    return !UseTFields() && Options().Contains(dgProportionalColResize);
}

void TwwCustomDBGrid::LayoutChanged()
{
    FLayout->LayoutChanged();
}

void TwwCustomDBGrid::ApplyProportionalColWidths()
{
    FLayout->ApplyProportionalColWidths();
}

void TwwCustomDBGrid::SetColumnAttributes()
{
    FLayout->SetColumnAttributes();
}

TRect TwwCustomDBGrid::GetFooterRect()
{
    return FLayout->FooterRect();
}

void TwwCustomDBGrid::CalcRowHeights()
{
    FLayout->CalcRowHeights();
}

bool TwwCustomDBGrid::FitHeightToRows()
{
    return FLayout->FitHeightToRows();
}

TRect TwwCustomDBGrid::ClientRect() const
{
    TRect R = TCustomGrid::ClientRect();
    // The footer strip is removed from the bottom of the client area, and the height never goes
    // below zero.
    R.Bottom = std::max(R.Top, R.Bottom - FLayout->FooterStripHeight());
    return R;
}

void TwwCustomDBGrid::CreateWnd()
{
    TCustomGrid::CreateWnd();
    // LayoutChanged returns at once without a window, so the layout is run again once the window
    // exists.
    LayoutChanged();
    FLayout->UpdateScrollBar();
    CheckRowChanged();
}

void TwwCustomDBGrid::ColWidthsChanged()
{
    TCustomGrid::ColWidthsChanged();
    FLayout->ColWidthsChanged();
}

void TwwCustomDBGrid::TopLeftChanged()
{
    // An open cell hint is hidden before the view scrolls.
    HideCellHint();
    TCustomGrid::TopLeftChanged();
    if (OnLeftColChanged)
        OnLeftColChanged(this, LeftCol());
    FLayout->TopLeftChanged();
}

void TwwCustomDBGrid::TimedScroll(TGridScrollDirection Direction)
{
    using D = TGridScrollDirectionItem;
    // Vertical timed scrolling moves by records. Only the sideways part is passed on to the base
    // grid.
    if (DataLink()->Active() && Direction.Contains(D::sdUp))
        FLayout->TimedScrollVert(true);
    else if (DataLink()->Active() && Direction.Contains(D::sdDown))
        FLayout->TimedScrollVert(false);
    TGridScrollDirection Sideways = Direction * TGridScrollDirection{D::sdLeft, D::sdRight};
    if (!Sideways.Empty())
        TCustomGrid::TimedScroll(Sideways);
}

void TwwCustomDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TCustomGrid::ColumnMoved(FromIndex, ToIndex);
    // Both indices are turned into data columns for the layout and the event.
    FLayout->ColumnMoved(FromIndex - IndicatorOffset(), ToIndex - IndicatorOffset());
    InvalidateFooter();
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex - IndicatorOffset(), ToIndex - IndicatorOffset());
}

bool TwwCustomDBGrid::DoMouseWheelDown(TShiftState /*Shift*/, TPoint /*MousePos*/)
{
    // Each wheel notch moves one record, and true reports the wheel as handled even without data.
    if (DataLink()->Active() && DataLink()->DataSet() != nullptr)
        DataLink()->DataSet()->Next();
    return true;
}

bool TwwCustomDBGrid::DoMouseWheelUp(TShiftState /*Shift*/, TPoint /*MousePos*/)
{
    if (DataLink()->Active() && DataLink()->DataSet() != nullptr)
        DataLink()->DataSet()->Prior();
    return true;
}

void TwwCustomDBGrid::WMVScroll(TMessage& Message)
{
    // The low word is the scroll code and the high word the 16-bit position.
    FLayout->VertScroll(LoWord(Message.WParam), HiWord(Message.WParam));
}

void TwwCustomDBGrid::WMHScroll(TMessage& Message)
{
    // Left-to-right scrolls, and the end notice, go straight to the base grid. Right-to-left
    // scrolls hide the cell control, need the focus and run with redraw locked, and are followed
    // by one full repaint.
    if (!FLayout->HorzScrollNeedsRepaint(LoWord(Message.WParam))) {
        TCustomGrid::WMHScroll(Message);
        return;
    }
    HideCellControl();
    if (!EnsureFocus())
        return;
    FLayout->LockRedraw();
    TCustomGrid::WMHScroll(Message);
    FLayout->UnlockRedraw();
    Invalidate();
}

void TwwCustomDBGrid::WMSize(TMessage& Message)
{
    // Proportional widths are refitted first; the rest is skipped while a layout is running.
    FLayout->Resized();
    Inherited(Message);
    if (FLayout->LayoutBusy())
        return;
    HideCellControl();
    HideEditor();
    FRecords->UpdateRowCount();
    if (FLayout->FitHeightApplies())
        FLayout->FitHeightToRows();
    TDataSet* Set = DataLink()->DataSet();
    // An active but empty dataset is repainted in full.
    if (Set != nullptr && Set->Active() && Set->Bof() && Set->Eof())
        Invalidate();
}

void TwwCustomDBGrid::WMEraseBkgnd(TMessage& Message)
{
    // A result of 1 reports the background as erased, so none is drawn before painting.
    Message.Result = 1;
}

void TwwCustomDBGrid::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // Row heights and character widths come from the font, so a font change causes a relayout.
    LayoutChanged();
}

void TwwCustomDBGrid::CreateParams(TCreateParams& Params)
{
    TCustomGrid::CreateParams(Params);
}

void TwwCustomDBGrid::CMParentFontChanged(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMShowingChanged(TMessage& Message)
{
    Inherited(Message);
}
