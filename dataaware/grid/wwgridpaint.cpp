// dataaware/grid/wwgridpaint.cpp: the grid's painting: the cell loop over the four areas, the
// title, indicator and data cells, row grouping, lines, pad area, focus and footer.
#include "dataaware/grid/wwgridpaint.h"

#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridcelldraw.h"
#include "dataaware/grid/wwgridcontrolcopy.h"
#include "dataaware/grid/wwgridhint.h"
#include "dataaware/grid/wwgridpaintoptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/textlayout.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/gridspans.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>

namespace {

// Sets the brush solid before filling, because DrawCellText leaves it clear. HLine and VLine draw
// through here as one-pixel rectangles, so every grid line takes its colour from the brush, not
// the pen.
void Fill(TCanvas* C, const TRect& R, TColor Color)
{
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
}

// X2 is exclusive. HLine(C, 10, 20, 5, Color) fills x 10 to 19 on row 5. VLine treats Y2 the same
// way.
void HLine(TCanvas* C, int X1, int X2, int Y, TColor Color)
{
    Fill(C, TRect{X1, Y, X2, Y + 1}, Color);
}

void VLine(TCanvas* C, int X, int Y1, int Y2, TColor Color)
{
    Fill(C, TRect{X, Y1, X + 1, Y2}, Color);
}

// A function-local weak pointer, so every painter alive shares one set of images. When the last
// painter goes, the images are freed, and the next painter's constructor loads them again.
std::weak_ptr<TwwGridSharedImages>& SharedImagesSlot()
{
    static std::weak_ptr<TwwGridSharedImages> Slot;
    return Slot;
}

// Moves the link's active record for a cell and puts it back, also when drawing raises.
class TActiveRecordScope {
public:
    // Saves the link's active record before moving it, so the destructor can put it back.
    TActiveRecordScope(TDataLink* Link, int Record) : FLink(Link), FSaved(Link->ActiveRecord())
    {
        FLink->SetActiveRecord(Record);
    }
    // Scopes restore in reverse order of creation, so a nested scope returns the record its outer
    // scope had set.
    ~TActiveRecordScope() { FLink->SetActiveRecord(FSaved); }
    // Not copyable, so the saved record is restored exactly once.
    TActiveRecordScope(const TActiveRecordScope&) = delete;
    TActiveRecordScope& operator=(const TActiveRecordScope&) = delete;

private:
    TDataLink* FLink;
    int FSaved;
};

} // namespace

TwwGridSharedImages::TwwGridSharedImages()
    : Indicators(std::make_unique<TImageList>(12, 12)),
      DragArrows(std::make_unique<TImageList>(16, 11))
{
    // DrawIndicatorCell indexes IndicatorPictures by the wwIndicator* glyph constants. This load
    // order must therefore match those constants' values.
    for (const char* Name :
         {"WWDBGARROW", "WWDBEDIT", "WWDBINSERT", "WWDBMULTISELECT", "WWDBMULTIARROW"}) {
        auto Picture = std::make_unique<TBitmap>();
        Picture->LoadFromResourceName(Name);
        // White is the transparent mask colour in the image list.
        Indicators->AddMasked(Picture.get(), clWhite);
        // The bitmaps are kept as well as added to the list, because DrawIndicatorCell reads their
        // pixels one by one and recolours them.
        IndicatorPictures.push_back(std::move(Picture));
    }
    // The drag arrows live only in the image list, so the local bitmap below can go out of scope
    // after AddMasked.
    DragArrows->SetBkColor(clWhite);
    for (const char* Name : {"WWRIGHT", "WWLEFT"}) {
        TBitmap Picture;
        Picture.LoadFromResourceName(Name);
        DragArrows->AddMasked(&Picture, clWhite);
    }
}

TwwGridSharedImages::~TwwGridSharedImages() = default;

TwwGridPainter::TwwGridPainter(TwwCustomDBGrid& Grid)
    : FGrid(Grid), FLineColors(std::make_unique<TwwGridLineColors>()),
      FCellInfo(std::make_unique<TwwCustomDrawGridCellInfo>()),
      FPaintBitmap(std::make_unique<TBitmap>())
{
    // Reuses the images another painter already loaded. Only when none is alive are they created
    // and published in the slot.
    FShared = SharedImagesSlot().lock();
    if (!FShared) {
        FShared = std::make_shared<TwwGridSharedImages>();
        SharedImagesSlot() = FShared;
    }
    // The paint options get the off-screen bitmap that Paint draws into when it is not painting
    // directly.
    FPaintOptions = std::make_unique<TwwGridPaintOptions>(&Grid, FPaintBitmap.get());
}

TwwGridPainter::~TwwGridPainter()
{
    // Deletes any hint window this painter still owns.
    HideCellHint();
}

void TwwGridPainter::SetHotURLCell(int ACol, int ARow)
{
    // An unchanged cell returns at once, so repeated mouse moves over one link cause no repaint.
    if (ACol == FHotURLCol && ARow == FHotURLRow)
        return;
    // The old hot cell is invalidated so it goes back to blue, and the new one so DrawDataCell
    // paints it red. A negative column means no hot cell. Invalidating needs a window handle,
    // hence the HandleAllocated checks.
    if (FHotURLCol >= 0 && FGrid.HandleAllocated())
        FGrid.InvalidateCell(FHotURLCol, FHotURLRow);
    FHotURLCol = ACol;
    FHotURLRow = ARow;
    if (FHotURLCol >= 0 && FGrid.HandleAllocated())
        FGrid.InvalidateCell(FHotURLCol, FHotURLRow);
}

TCanvas* TwwGridPainter::PaintCanvas() const
{
    // FCanvas is set only while Paint runs. Outside a paint pass, drawing goes to the grid's own
    // canvas.
    return FCanvas != nullptr ? FCanvas : FGrid.Canvas();
}

int TwwGridPainter::DataRowOf(int ARow) const
{
    // Example: TitleOffset 1, RowOffset 0, ARow 3 gives data row 2. Title rows come out negative.
    return ARow - FGrid.TitleOffset() - FGrid.Records()->RowOffset();
}

TField* TwwGridPainter::GroupField() const
{
    // Null when no group field is named or there is no active data. It is also null when FindField
    // does not find the name.
    if (FGrid.GroupFieldName().empty() || !FGrid.HasActiveData())
        return nullptr;
    return FGrid.DataLink()->DataSet()->FindField(FGrid.GroupFieldName());
}

bool TwwGridPainter::IsAlternatingRow(int DataRow) const
{
    // FRowParity flips which rows alternate. With parity false, data row 1 is alternating and row
    // 2 is not; with parity true it is the other way round. An AlternatingRowColor of clNone turns
    // alternation off for every row.
    return FPaintOptions->AlternatingRowColor() != clNone && ((DataRow % 2 != 0) != FRowParity);
}

void TwwGridPainter::Paint(TCanvas* Target)
{
    // In direct mode everything is drawn onto Target. Otherwise it is drawn into FPaintBitmap, and
    // only the clipped part is copied to Target at the end.
    const bool Direct = FGrid.UseDirectPaint();
    TRect Clip = Target->ClipRect();
    TCanvas* C = Target;
    if (!Direct) {
        TRect Whole = FGrid.ClientRect();
        // The footer strip lies below the client rectangle, so the bitmap is made tall enough to
        // hold it.
        if (FGrid.Options().Contains(dgShowFooter))
            Whole.Bottom += FGrid.Layout()->FooterStripHeight();
        // The bitmap is kept between paints and resized only when the client or footer size
        // changes.
        if (FPaintBitmap->Width() != Whole.Width() || FPaintBitmap->Height() != Whole.Height())
            FPaintBitmap->SetSize(Whole.Width(), Whole.Height());
        C = FPaintBitmap->Canvas();
    }
    FCanvas = C;
    // TDone's destructor clears FCanvas when Paint leaves, also when drawing raises. After that,
    // PaintCanvas falls back to the grid's canvas.
    struct TDone {
        TCanvas*& Canvas;
        ~TDone() { Canvas = nullptr; }
    } Done{FCanvas};

    // The background is rebuilt only when the options ask for it and a background graphic is
    // assigned.
    if (FPaintOptions->NeedsRebuild() && FPaintOptions->BackgroundBitmap()->Graphic() != nullptr)
        FPaintOptions->PrepareBackground(false);
    // The whole clip is filled in the grid colour first. Areas no cell covers, such as rows past
    // the data, therefore show plain background.
    Fill(C, Clip, FGrid.Color());
    // With no active data the cells draw nothing but titles, so the title band is filled here. It
    // is row 0's height plus one for its line, clamped to the client bottom.
    if (!FGrid.HasActiveData() && FGrid.TitleOffset() > 0) {
        const TRect Client = FGrid.ClientRect();
        const int TitleBottom = FGrid.RowHeights(0) + 1;
        Fill(C, TRect{0, 0, Client.Right, std::min(TitleBottom, Client.Bottom)},
             FGrid.TitleColor());
    }
    if (OnBeforePaint)
        OnBeforePaint(&FGrid);
    // The order matters. Cells first, while DrawCell collects their lines into FLines. Then the
    // pad area. Then DrawGridLines draws the collected lines over the cell backgrounds. Focus and
    // footer come last.
    PaintCells(Clip);
    FCurrentDrawRow = FGrid.Row() - FGrid.TitleOffset();
    FCurrentDrawCol = FGrid.Col() - FGrid.IndicatorOffset();
    PaintPadArea(C);
    FGrid.DrawGridLines();
    // The focus rectangle is drawn only when no editor is open or always shown and row select is
    // off, because those modes mark the current cell themselves.
    if (FGrid.Focused() && !FGrid.Options().Contains(dgAlwaysShowEditor) &&
        !FGrid.Options().Contains(dgRowSelect) && !FGrid.EditorMode()) {
        const TRect Cur = FGrid.CellRect(FGrid.Col(), FGrid.Row());
        if (!IsRectEmpty(Cur)) {
            C->Brush()->SetStyle(bsSolid);
            C->DrawFocusRect(Cur);
        }
    }
    if (FGrid.Options().Contains(dgShowFooter))
        PaintFooter(C);
    // Only the part of the clip that lies in the client and footer area is copied back. An empty
    // intersection copies nothing.
    if (!Direct) {
        TRect Client = FGrid.ClientRect();
        if (FGrid.Options().Contains(dgShowFooter))
            Client.Bottom += FGrid.Layout()->FooterStripHeight();
        TRect Copy;
        if (IntersectRect(Copy, Clip, Client))
            Target->CopyRect(Copy, C, Copy);
    }
}

void TwwGridPainter::PaintCells(const TRect& Clip)
{
    TGridDrawInfo D;
    FGrid.CalcDrawInfo(D);
    const std::vector<TGridSpan> Cols =
        VisibleGridSpans(D.Horz, [this](int I) { return FGrid.ColWidths(I); });
    const std::vector<TGridSpan> Rows =
        VisibleGridSpans(D.Vert, [this](int I) { return FGrid.RowHeights(I); });
    const bool HasFocus = FGrid.Focused();
    TInplaceEdit* Editor = FGrid.InplaceEditor();
    const bool EditorShown = FGrid.EditorMode() && FGrid.Options().Contains(dgEditing) &&
                             Editor != nullptr && Editor->Visible();
    const TGridRect Sel = FGrid.TCustomGrid::Selection();
    // DrawCell appends one entry per painted cell through NoteCellLines, so the list starts empty
    // each pass. FIndicatorRow stays -1 unless DrawIndicatorCell paints the active record.
    FLines.clear();
    FIndicatorRow = -1;
    for (const TGridSpan& RowSpan : Rows)
        for (const TGridSpan& ColSpan : Cols) {
            const TRect Where{ColSpan.Start, RowSpan.Start, ColSpan.End, RowSpan.End};
            // Lines lie right of and below the cell.
            const TRect WithLines{Where.Left, Where.Top, Where.Right + 1, Where.Bottom + 1};
            // The one-pixel widening means a clip that covers only a cell's right or bottom line
            // still repaints that cell and re-notes its lines.
            if (!RectsMeet(WithLines, Clip))
                continue;
            const int ACol = ColSpan.Index;
            const int ARow = RowSpan.Index;
            TGridDrawState State;
            // Fixed cells only ever get gdFixed; they are never marked focused or selected.
            if (ACol < FGrid.FixedCols() || ARow < FGrid.FixedRows())
                State.Include(gdFixed);
            else {
                if (HasFocus && ACol == FGrid.Col() && ARow == FGrid.Row())
                    State.Include(gdFocused);
                if (ACol >= Sel.Left && ACol <= Sel.Right && ARow >= Sel.Top && ARow <= Sel.Bottom)
                    State.Include(gdSelected);
            }
            // The in-place editor covers the focused cell while it is shown, so that cell is not
            // painted underneath it.
            if (State.Contains(gdFocused) && EditorShown)
                continue;
            // Through the grid: the published grid stands a control over its current cell.
            FGrid.PaintCell(ACol, ARow, Where, State);
        }
}

void TwwGridPainter::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    TCanvas* C = PaintCanvas();
    const int DataCol = ACol - FGrid.IndicatorOffset();
    const int DataRow = DataRowOf(ARow);
    const bool Fixed = AState.Contains(gdFixed);
    const bool TitleRow = ARow < FGrid.TitleOffset();
    TwwGridDataLink* Link = FGrid.DataLink();
    const bool Data = FGrid.HasActiveData();
    // Past the end of the data only the background remains.
    if (!TitleRow && (!Data || DataRow < 0 || DataRow >= Link->RecordCount()))
        return;

    // One info object is reused for every cell. Each flag is reset to true here, before
    // MarkGroupRows and OnBeforeDrawCell may clear them.
    TwwCustomDrawGridCellInfo& Info = *FCellInfo;
    Info.Rect = ARect;
    Info.State = AState;
    Info.DataCol = DataCol;
    Info.DataRow = TitleRow ? -1 : DataRow;
    Info.Field = FGrid.ColField(DataCol);
    Info.DefaultDrawing = true;
    Info.DrawTopLine = true;
    Info.DrawBottomLine = true;
    Info.DrawContent = true;
    C->SetFont(Fixed ? FGrid.TitleFont() : FGrid.Font());

    // The active record is moved only when the group logic or the handler needs to read the row's
    // fields. MarkGroupRows runs first, so the handler sees its line and content flags and can
    // override them.
    if (!TitleRow && Data && (GroupField() != nullptr || OnBeforeDrawCell)) {
        TActiveRecordScope Scope(Link, DataRow);
        MarkGroupRows(DataCol, DataRow);
        if (OnBeforeDrawCell)
            OnBeforeDrawCell(&FGrid, &Info);
    }
    if (DataCol >= 0 && !TitleRow) {
        // The line flags stored here are read back by NoteCellLines through RowFlag. A null
        // pointer leaves nothing recorded for the row.
        std::uint8_t* Flags = FGrid.ColumnOfDataCol(DataCol)->RowFlags(DataRow + 1);
        if (Flags != nullptr)
            Flags[DataRow] = std::uint8_t((Info.DrawBottomLine ? wwRowFlagBottomLine : 0) |
                                          (Info.DrawTopLine ? wwRowFlagTopLine : 0));
    }
    C->Brush()->SetColor(Fixed ? FGrid.TitleColor() : FGrid.Color());

    // White is true only for data cells that end with a white brush and no background copy. In the
    // dynamic line style such cells get single lines.
    bool White = false;
    if (TitleRow && DataCol >= 0)
        DrawTitleCell(C, ACol, ARect, AState);
    else if (TitleRow)
        PaintFixedBackground(ARect, -1, FGrid.TitleColor());
    else if (DataCol < 0)
        DrawIndicatorCell(C, ARow, ARect);
    else {
        DrawDataCell(C, ACol, ARow, ARect, AState);
        White = ColorToRGB(C->Brush()->Color()) == clWhite &&
                FPaintOptions->BackgroundCopy() == nullptr;
        // The column's cache item keeps White from the last row painted in it.
        if (TwwCacheColInfoItem* Item = FGrid.Columns()->CacheItem(ACol))
            Item->WhiteBackground = White;
    }
    // EndsGroup is asked after drawing. For every column of the row, a true result makes
    // DrawLinesOf draw a black bottom line.
    bool GroupEnd = false;
    if (!TitleRow && Data && (GroupField() != nullptr || OnAfterDrawCell)) {
        TActiveRecordScope Scope(Link, DataRow);
        GroupEnd = EndsGroup(DataRow);
        if (OnAfterDrawCell)
            OnAfterDrawCell(&FGrid, &Info);
    }
    // Rows past the data returned earlier, so they note no lines and get none drawn.
    NoteCellLines(ACol, ARow, ARect, Fixed, White, GroupEnd);
}

// Only the group field's own column is changed. Example: group values A, A, B in rows 0, 1, 2. Row
// 0 loses its bottom line. Row 1 loses its top line and its content, so only the first row of a
// run shows the value. Row 1 keeps its bottom line because B differs.
void TwwGridPainter::MarkGroupRows(int DataCol, int DataRow)
{
    TField* Group = GroupField();
    if (Group == nullptr || FGrid.ColField(DataCol) != Group)
        return;
    TDataLink* Link = FGrid.DataLink();
    const std::string Value = Group->AsString();
    if (DataRow + 1 < Link->RecordCount()) {
        Link->SetActiveRecord(DataRow + 1);
        if (Group->AsString() == Value)
            FCellInfo->DrawBottomLine = false;
    }
    if (DataRow > 0) {
        Link->SetActiveRecord(DataRow - 1);
        if (Group->AsString() == Value) {
            FCellInfo->DrawTopLine = false;
            FCellInfo->DrawContent = false;
        }
    }
    // Returns to DataRow, because OnBeforeDrawCell runs next and expects the cell's own record to
    // be active.
    Link->SetActiveRecord(DataRow);
}

// True when the next record's group value differs. With values A, A, B, data row 1 ends a group.
// The last record and a grid with no group field give false.
bool TwwGridPainter::EndsGroup(int DataRow)
{
    TField* Group = GroupField();
    TDataLink* Link = FGrid.DataLink();
    if (Group == nullptr || DataRow + 1 >= Link->RecordCount())
        return false;
    const std::string Value = Group->AsString();
    Link->SetActiveRecord(DataRow + 1);
    const bool Differs = Group->AsString() != Value;
    Link->SetActiveRecord(DataRow);
    return Differs;
}

// Returns an empty rectangle when the column has no group name or the grid has no title row. First
// and Last grow outward over neighbouring columns with the same group name. The union of their
// visible row-0 cells gives the group's part.
TRect TwwGridPainter::GroupHeaderRect(int ACol, bool WithinVisible, int& Last, int& First) const
{
    Last = First = ACol;
    const int Offset = FGrid.IndicatorOffset();
    const TwwColumn* Column = ACol >= Offset ? FGrid.ColumnOfDataCol(ACol - Offset) : nullptr;
    if (Column == nullptr || Column->GroupName().empty() || FGrid.TitleOffset() == 0)
        return TRect{};
    const std::string Group = Column->GroupName();
    // A column that is missing counts as outside the group, so the search stops there.
    auto InGroup = [&](int C) {
        const TwwColumn* Other = FGrid.ColumnOfDataCol(C - Offset);
        return Other != nullptr && Other->GroupName() == Group;
    };
    while (First - 1 >= Offset && InGroup(First - 1))
        --First;
    while (Last + 1 < FGrid.ColCount() && InGroup(Last + 1))
        ++Last;
    TRect R{};
    for (int C = First; C <= Last; ++C) {
        const TRect Cell = FGrid.CellRect(C, 0);
        if (IsRectEmpty(Cell))
            continue;
        R = IsRectEmpty(R) ? Cell
                           : TRect{std::min(R.Left, Cell.Left), Cell.Top,
                                   std::max(R.Right, Cell.Right), Cell.Bottom};
    }
    // Without WithinVisible the part reaches over columns scrolled out of view as well.
    if (!WithinVisible && !IsRectEmpty(R)) {
        // Example: First 2, LeftCol 4, FixedCols 1, and columns 2 and 3 each 64 wide. Left moves
        // 130 pixels left, each column adding one pixel for its line.
        for (int C = First; C < FGrid.LeftCol() && C <= Last; ++C)
            if (C >= FGrid.FixedCols())
                R.Left -= FGrid.ColWidths(C) + 1;
    }
    // The group's part is the upper half of the title row. A title 40 pixels high gives a 20-pixel
    // group part.
    R.Bottom = R.Top + R.Height() / 2;
    return R;
}

TRect TwwGridPainter::TitleFieldRect(int ACol) const
{
    // The field's part of a grouped title starts where the group's part ends. An ungrouped title
    // keeps the whole cell.
    TRect R = FGrid.CellRect(ACol, 0);
    int Last = 0;
    int First = 0;
    const TRect Group = GroupHeaderRect(ACol, true, Last, First);
    if (!IsRectEmpty(Group))
        R.Top = Group.Bottom;
    return R;
}

void TwwGridPainter::DrawGroupHeader(TCanvas* C, int ACol, const std::string& Group)
{
    int Last = 0;
    int First = 0;
    // The rectangle comes through the grid's GetGroupHeaderRect with the visible part only, so
    // drawing is not asked to reach past the left edge.
    const TRect R = FGrid.GetGroupHeaderRect(ACol, 0, true, Last, First);
    if (IsRectEmpty(R))
        return;
    C->SetFont(FGrid.TitleFont());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FGrid.TitleColor());
    const TColor Before = C->Brush()->Color();
    TAlignment Alignment = taCenter;
    FGrid.DoCalcTitleAttributes(Group, C->Font(), C->Brush(), Alignment);
    // A handler that changed the brush gets a plain fill in its colour. Otherwise the usual fixed
    // background is used. Its row of -1 means no alternating colour.
    if (C->Brush()->Color() != Before)
        C->FillRect(R);
    else
        PaintFixedBackground(R, -1, FGrid.TitleColor());
    bool DefaultDrawing = true;
    FGrid.DoDrawGroupHeaderCell(C, Group, R, DefaultDrawing);
    // The group looks pressed when the pressed group column lies anywhere from First to Last. The
    // text then shifts one pixel down and right, and the frame is sunken without a bottom line.
    const bool Pressed = FPressedGroupCol >= First && FPressedGroupCol <= Last;
    if (DefaultDrawing) {
        TRect Text = R;
        if (Pressed)
            OffsetRect(Text, 1, 1);
        DrawCellText(C, Text, Group, taCenter, true);
    }
    if (Pressed)
        DrawSunken(C, R, false);
}

void TwwGridPainter::DrawTitleCell(TCanvas* C, int ACol, const TRect& Cell, TGridDrawState)
{
    const int DataCol = ACol - FGrid.IndicatorOffset();
    // A grouped title: the group's part above, the field's below.
    const std::string Group = FGrid.ColumnOfDataCol(DataCol)->GroupName();
    TRect R = Cell;
    if (!Group.empty()) {
        DrawGroupHeader(C, ACol, Group);
        // With a group, the title and image are laid out only in the field's lower part.
        R = FGrid.GetTitleCellRect(ACol, 0);
    }
    TField* Field = FGrid.ColField(DataCol);
    std::string Title = FGrid.ColumnOfDataCol(DataCol)->Title();
    // With UseTFields the field's display label replaces the column's title. Name, not Title, is
    // what the attribute handler receives.
    if (FGrid.UseTFields() && Field != nullptr)
        Title = Field->DisplayLabel();
    const std::string Name = Field != nullptr ? Field->FieldName() : FGrid.ColumnFieldName(ACol);
    const bool Pressed = ACol == FPressedTitleCol;

    C->SetFont(FGrid.TitleFont());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FGrid.TitleColor());
    const TColor Before = C->Brush()->Color();
    TAlignment Alignment = FGrid.TitleAlignment();
    FGrid.DoCalcTitleAttributes(Name, C->Font(), C->Brush(), Alignment);
    if (C->Brush()->Color() != Before)
        C->FillRect(R);
    else
        PaintFixedBackground(R, -1, FGrid.TitleColor());
    // When a handler has cleared DrawContent, only the background is drawn.
    if (!FCellInfo->DrawContent)
        return;

    TRect TextRect = R;
    TwwTitleImageAttributes Image;
    FGrid.DoCalcTitleImage(Field, Image);
    TCustomImageList* Images = FGrid.TitleImageList();
    const int Shift = Pressed ? 1 : 0;
    // Image placement: Alignment 0 puts the image Margin pixels from the left and starts the text
    // after it. Alignment 1 puts it at the right and ends the text there. Any other value centres
    // it. Example: R.Left 100, image 16 wide, Margin 2, Alignment 0 gives X 102 and text from 118.
    if (Image.ImageIndex >= 0 && Images != nullptr) {
        const int Y = R.Top + (R.Height() - Images->Height()) / 2 + Shift;
        int X = R.Left + (R.Width() - Images->Width()) / 2;
        if (Image.Alignment == 0) {
            X = R.Left + Image.Margin;
            TextRect.Left = X + Images->Width();
        } else if (Image.Alignment == 1) {
            X = R.Right - Images->Width() - Image.Margin;
            TextRect.Right = X;
        }
        Images->Draw(C, X + Shift, Y, Image.ImageIndex);
    }
    bool DefaultDrawing = true;
    // The handler runs after the image and before the default text. Alignment 2 draws no text.
    FGrid.DoDrawTitleCell(C, Field, R, DefaultDrawing);
    if (DefaultDrawing && Image.Alignment != 2) {
        OffsetRect(TextRect, Shift, Shift);
        DrawCellText(C, TextRect, Title, Alignment, true);
    }
    if (Pressed)
        FGrid.DrawPressedTitleButton();
}

void TwwGridPainter::DrawPressedTitleButton()
{
    if (FPressedTitleCol < 0)
        return;
    // Uses the grid's title rectangle, so in a grouped title the sunken frame covers only the
    // field's part, and here it includes the bottom line.
    const TRect R = FGrid.GetTitleCellRect(FPressedTitleCol, 0);
    if (!IsRectEmpty(R))
        DrawSunken(PaintCanvas(), R, true);
}

void TwwGridPainter::DrawSunken(TCanvas* C, const TRect& R, bool Bottom)
{
    // Black outer edges at top and left, grey inner edges one pixel inside, and an optional grey
    // bottom edge at R.Bottom - 1.
    HLine(C, R.Left, R.Right, R.Top, clBlack);
    VLine(C, R.Left, R.Top, R.Bottom, clBlack);
    const TColor Gray = RGB(128, 128, 128);
    HLine(C, R.Left + 1, R.Right, R.Top + 1, Gray);
    VLine(C, R.Left + 1, R.Top + 1, R.Bottom, Gray);
    if (Bottom)
        HLine(C, R.Left + 1, R.Right, R.Bottom - 1, Gray);
}

void TwwGridPainter::DrawIndicatorCell(TCanvas* C, int ARow, const TRect& R)
{
    const int DataRow = DataRowOf(ARow);
    // The indicator background follows the alternating-row colour when that covers fixed columns.
    PaintFixedBackground(R, DataRow, FGrid.TitleColor());
    if (!FGrid.HasActiveData())
        return;
    TwwGridDataLink* Link = FGrid.DataLink();
    const bool Active = DataRow == Link->ActiveRecord();
    const bool Multi = FGrid.Options().Contains(dgMultiSelect);
    // The selection counts rows of the data, as the dataset's buffer does.
    const bool Selected = Multi && FGrid.IsRowSelected(DataRow);
    const TDataSetState State = Link->DataSet()->State();
    int Glyph = -1;
    // The active record's glyph follows the dataset state: edit, insert, else the arrow, or the
    // multi arrow when the row is also selected. Only a selected row that is not active shows the
    // multi-select mark.
    if (Active) {
        FIndicatorRow = ARow;
        if (State == dsEdit)
            Glyph = wwIndicatorEdit;
        else if (State == dsInsert)
            Glyph = wwIndicatorInsert;
        else
            Glyph = Selected ? wwIndicatorMultiArrow : wwIndicatorArrow;
    } else if (Selected)
        Glyph = wwIndicatorMultiSelect;
    if (Glyph < 0)
        return;
    TBitmap& Picture = *FShared->IndicatorPictures[Glyph];
    const int W = Picture.Width();
    const int H = Picture.Height();
    // The icon is centred within at most the default row height, so in taller rows it stays near
    // the top.
    const int RowHeight = std::min(R.Height(), FGrid.DefaultRowHeight());
    const int X0 = R.Left + (R.Width() - W) / 2 + 1;
    const int Y0 = R.Top + (RowHeight - H) / 2;
    // Black draws in the icon colour; white is the mask.
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const TColor P = Picture.Canvas()->Pixels(X, Y);
            if (P == clWhite || X0 + X >= R.Right || Y0 + Y >= R.Bottom)
                continue;
            C->SetPixels(X0 + X, Y0 + Y, P == clBlack ? FIndicatorIconColor : P);
        }
}

bool TwwGridPainter::ShowsActiveRecordColored() const
{
    const TwwDBGridOptions O = FGrid.Options();
    // NoteCellLines uses this to leave out the current row's top line. That holds when the grid is
    // focused or always shows its editor, and rows are selected or have an active record colour.
    return (FGrid.Focused() || O.Contains(dgAlwaysShowEditor)) &&
           (O.Contains(dgRowSelect) || FPaintOptions->ActiveRecordColor() != clNone);
}

bool TwwGridPainter::IsHighlightedCell(int ACol, int ARow, TGridDrawState State)
{
    const TwwDBGridOptions O = FGrid.Options();
    // In multi-select, data cells are highlighted by row selection alone, whatever the cell state.
    if (O.Contains(dgMultiSelect) && !State.Contains(gdFixed))
        return FGrid.IsRowSelected(DataRowOf(ARow));
    (void)ACol;
    // Otherwise a selected cell, or any cell of the current row when an active record colour is
    // set, is highlighted. Without focus that holds only under dgAlwaysShowSelection.
    bool Result = State.Contains(gdSelected) ||
                  (ARow == FGrid.Row() && FPaintOptions->ActiveRecordColor() != clNone);
    if (Result && !O.Contains(dgAlwaysShowSelection) && !FGrid.Focused())
        Result = false;
    return Result;
}

bool TwwGridPainter::CalcCellColors(TField* AField, TGridDrawState State, TBrush* ABrush,
                                    TFont* AFont, bool Highlight)
{
    // True only when the handler changed the brush colour. A handler that changes only the font is
    // not detected.
    const TColor Before = ABrush->Color();
    FGrid.DoCalcCellColors(AField, State, Highlight, AFont, ABrush);
    return ABrush->Color() != Before;
}

void TwwGridPainter::DrawDataCell(TCanvas* C, int ACol, int ARow, const TRect& R,
                                  TGridDrawState State)
{
    const int DataCol = ACol - FGrid.IndicatorOffset();
    const int DataRow = DataRowOf(ARow);
    // The record stays active for the whole cell, including the text, colour, control and draw
    // handlers.
    TActiveRecordScope Scope(FGrid.DataLink(), DataRow);
    TField* Field = FGrid.ColField(DataCol);
    const std::string Text = FGrid.GetCellText(DataCol);
    const bool Highlight = FGrid.IsHighlightedCell(ACol, ARow, State, Text);
    const TwwCacheColInfoItem* Item = FGrid.Columns()->CacheItem(ACol);
    const bool URL = Item != nullptr && SameText(Item->ControlType, "URL-Link");
    C->SetFont(FGrid.Font());
    if (URL) {
        C->Font()->SetStyle(TFontStyles{fsUnderline});
        // Link cells are underlined: red while hot under the mouse, blue otherwise.
        C->Font()->SetColor(ACol == FHotURLCol && ARow == FHotURLRow ? RGB(255, 0, 0)
                                                                     : RGB(0, 0, 255));
    }
    // Compares data columns. Example: FixedCols 2 with an indicator column gives fixed data column
    // 0 only.
    const bool FixedCol = DataCol < FGrid.FixedCols() - FGrid.IndicatorOffset();
    // Colour precedence: grid colour, then the fixed-column or alternating colour, then the
    // highlight over either, then the colour handler over all.
    TColor Back = FGrid.Color();
    if (FixedCol)
        Back = FGrid.FixedColumnColor(ACol);
    else if (IsAlternatingRow(DataRow) &&
             FPaintOptions->AlternatingRowRegions().Contains(arrDataColumns))
        Back = FPaintOptions->AlternatingRowColor();
    if (Highlight) {
        const TColor Active = FPaintOptions->ActiveRecordColor();
        Back = Active == clNone ? clHighlight : Active;
        // Without row select the current cell stands out in clHighlight even inside an
        // active-record-coloured row.
        if (ACol == FGrid.Col() && ARow == FGrid.Row() && !FGrid.Options().Contains(dgRowSelect))
            Back = clHighlight;
        C->Font()->SetColor(clHighlightText);
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Back);
    const bool Recoloured = FGrid.CalcCellColors(Field, State, C->Brush(), C->Font(), Highlight);
    // Control cells finish here. The text and the data cell handler below are skipped for them.
    if (DrawControlCell(C, ACol, DataRow, R, Highlight))
        return;
    // Unchanged fixed columns keep their alternating colour and unchanged data cells may copy the
    // background bitmap. Highlighted or handler-coloured cells get a plain fill in the brush
    // colour.
    if (FCellInfo->DefaultDrawing) {
        if (FixedCol && !Recoloured)
            PaintFixedBackground(R, DataRow, C->Brush()->Color());
        else if (!Highlight && !Recoloured)
            PaintDataBackground(R, DataRow, C->Brush()->Color());
        else
            C->FillRect(R);
    }
    if (FCellInfo->DefaultDrawing && FCellInfo->DrawContent) {
        // A field's text may be megabytes: drawn as it is, not copied.
        std::string Link;
        if (URL) {
            std::string Address;
            // For link cells only the link part of the text is shown.
            FGrid.SplitURLLink(Text, Link, Address);
        }
        DrawCellText(C, R, URL ? Link : Text, Field != nullptr ? Field->Alignment() : taLeftJustify,
                     false);
    }
    try {
        // The handler draws over the default content, so it can add to or replace what was
        // painted.
        FGrid.DoDrawDataCell(R, Field, State);
    } catch (...) {
        // A handler's failure leaves the cell as drawn.
    }
}

bool TwwGridPainter::DrawControlCell(TCanvas* C, int ACol, int DataRow, const TRect& R,
                                     bool Highlight)
{
    // Returns false when the column has no control type to paint, and DrawDataCell then draws
    // text. True means the cell is finished.
    const TwwCacheColInfoItem* Item = FGrid.Columns()->CacheItem(ACol);
    TField* Field = FGrid.ColField(ACol - FGrid.IndicatorOffset());
    if (Item == nullptr || Field == nullptr)
        return false;
    const bool Check = SameText(Item->ControlType, "CheckBox");
    const bool Picture = SameText(Item->ControlType, "Bitmap");
    const bool Image = SameText(Item->ControlType, "ImageIndex") && FGrid.ImageList() != nullptr;
    // Embeddable controls are painted in a cell only when IsPaintedInEveryCell agrees for the
    // control and its always-paint setting.
    const bool Copy = wwcommon::IsEmbeddableControlType(Item->ControlType) &&
                      IsPaintedInEveryCell(Item->Control, Item->AlwaysPaint);
    if (!Check && !Picture && !Image && !Copy)
        return false;
    // The live control stands over its own cell.
    if (Copy && !Check && !Picture && !Image && Item->Control->Visible() &&
        Item->Control->Parent() == &FGrid && ACol == FGrid.Col() &&
        DataRow + FGrid.TitleOffset() + FGrid.Records()->RowOffset() == FGrid.Row())
        return true;
    // ACol is compared with FixedCols here, including the indicator column, unlike DrawDataCell's
    // data-column test.
    const bool FixedCol = ACol < FGrid.FixedCols();
    if (FixedCol)
        PaintFixedBackground(R, DataRow, C->Brush()->Color());
    else
        PaintDataBackground(R, DataRow, C->Brush()->Color());
    // Falls back to the painted rectangle when the adjusted one is empty.
    const TRect Cell = FGrid.AdjustedCellRect(ACol, DataRow + FGrid.TitleOffset());
    const TRect Where = IsRectEmpty(Cell) ? R : Cell;
    const TColor Back = C->Brush()->Color();
    if (Check) {
        // The box is on when the cell text matches the first parameter, ignoring case. A
        // calculated field named selected instead mirrors multi-selection of the row.
        const std::vector<std::string> Values = SplitCellParams(Item->Params);
        bool On = !Values.empty() &&
                  SameText(FGrid.GetCellText(ACol - FGrid.IndicatorOffset()), Values[0]);
        if (Field->Calculated() && SameText(Field->FieldName(), "selected"))
            On = FGrid.IsRowSelected(DataRow);
        const TRect Box = CheckBoxRect(Where);
        FGrid.DrawCheckBox(Box, ACol, On, DataRow + FGrid.TitleOffset());
    } else if (Picture) {
        // The row being inserted has no stored blob yet, so no picture is drawn for it.
        const bool Inserting = FGrid.DataLink()->DataSet()->State() == dsInsert &&
                               DataRow == FGrid.DataLink()->ActiveRecord();
        if (!Inserting && Field->IsBlob())
            DrawBitmapCell(C, Where, Field->AsString(), Item->Params);
        // A highlighted picture cell gets a highlight-coloured frame instead of a fill, so the
        // picture stays visible.
        if (Highlight) {
            C->Brush()->SetColor(clHighlight);
            C->FrameRect(Where);
        }
    } else if (Copy && !Image) {
        try {
            FGrid.DoDrawDataCell(Where, Field, TGridDrawState{});
            // The draw handler runs first, and then a painted copy of the control is drawn over
            // it. If either raises, the cell keeps only its background.
            PaintControlCopy(C, Item->Control, Where);
        } catch (...) {
            // A handler's failure leaves the cell without the copy.
        }
    } else {
        if (!Field->IsNull()) {
            const double Value = Field->AsFloat();
            // Rounds half up and turns any negative value into -1. Example: 2.5 becomes 3, 2.4
            // becomes 2, -0.3 becomes -1. A null field draws nothing.
            DrawImageIndexCell(C, Where, *FGrid.ImageList(),
                               static_cast<int>(Value < 0 ? -1 : Value + 0.5), Back,
                               SameText(Item->Params, "Shrink To Fit"));
        }
    }
    return true;
}

void TwwGridPainter::PaintDataBackground(const TRect& R, int DataRow, TColor AColor)
{
    TCanvas* C = PaintCanvas();
    TBitmap* Copy = FPaintOptions->BackgroundCopy();
    // Rows of -1, as the pad area passes, are always filled in the given colour. Only data rows
    // copy the matching rectangle from the background bitmap when that is enabled.
    if (Copy != nullptr && FPaintOptions->FillDataCellsFromBackground() && DataRow >= 0) {
        C->CopyRect(R, Copy->Canvas(), R);
        return;
    }
    Fill(C, R, AColor);
}

void TwwGridPainter::PaintFixedBackground(const TRect& R, int DataRow, TColor AColor)
{
    TCanvas* C = PaintCanvas();
    // A negative row, as titles pass, never takes the alternating colour.
    if (DataRow >= 0 && IsAlternatingRow(DataRow) &&
        FPaintOptions->AlternatingRowRegions().Contains(arrFixedColumns))
        AColor = FPaintOptions->AlternatingRowColor();
    Fill(C, R, AColor);
}

void TwwGridPainter::DrawCellText(TCanvas* C, const TRect& R, const std::string& Text,
                                  TAlignment Alignment, bool Title)
{
    std::string TitleLines;
    TRect Area = R;
    unsigned Format = DT_NOPREFIX | DT_EXPANDTABS;
    // Right-aligned text keeps 2 pixels from the right edge and left-aligned text 2 from the left.
    // Centred text has no margin.
    if (Alignment == taRightJustify) {
        Format |= DT_RIGHT;
        Area.Right -= 2;
    } else if (Alignment == taCenter)
        Format |= DT_CENTER;
    else
        Area.Left += 2;
    const int LineHeight = C->TextHeight("Wg");
    // In titles a tilde breaks the line, and the block is centred vertically. Example: height 40
    // and two 16-pixel lines move the top down 4.
    if (Title) {
        TitleLines = Text;
        std::replace(TitleLines.begin(), TitleLines.end(), '~', '\n');
        const int Lines =
            1 + static_cast<int>(std::count(TitleLines.begin(), TitleLines.end(), '\n'));
        Area.Top += std::max(0, (R.Height() - Lines * LineHeight) / 2);
    } else {
        Area.Top += 1;
        // Data text wraps only when word wrap is on and the cell holds at least two lines.
        // Otherwise it stays on one line.
        const bool OneLine = R.Height() < 2 * LineHeight;
        if (FGrid.Options().Contains(dgWordWrap) && !OneLine)
            Format |= DT_WORDBREAK;
        else
            Format |= DT_SINGLELINE;
        if (FGrid.Options().Contains(dgTrailingEllipsis))
            Format |= DT_END_ELLIPSIS;
    }
    // A line the cell runs on shows its breaks as blanks, never dropped.
    std::string OneLine;
    const bool Breaks =
        !Title && (Format & DT_SINGLELINE) != 0 && Text.find_first_of("\r\n") != std::string::npos;
    // A CR LF pair becomes one space, then each lone CR or LF becomes one. "a\r\nb" shows as "a
    // b".
    if (Breaks) {
        OneLine = StringReplace(Text, "\r\n", " ", rfReplaceAll);
        std::replace(OneLine.begin(), OneLine.end(), '\r', ' ');
        std::replace(OneLine.begin(), OneLine.end(), '\n', ' ');
    }
    // Transparent, so the background already painted shows through. The brush goes back to solid
    // for callers that fill with it afterwards.
    C->SetBkMode(TRANSPARENT);
    C->Brush()->SetStyle(bsClear);
    C->DrawText(Title ? TitleLines : Breaks ? OneLine : Text, Area, Format);
    C->Brush()->SetStyle(bsSolid);
}

void TwwGridPainter::NoteCellLines(int ACol, int ARow, const TRect& R, bool Fixed, bool White,
                                   bool GroupEnd)
{
    const TwwDBGridOptions O = FGrid.Options();
    const bool FixedRow = ARow < FGrid.TitleOffset();
    const bool FixedCol = ACol < FGrid.FixedCols();
    // Lines are only recorded here. DrawGridLines draws them after every cell is painted, so no
    // neighbour's fill covers them.
    TCellLines L{R, Fixed || FixedRow || FixedCol, false, false, false, White, GroupEnd};
    // Bottom needs row lines, is dropped for title rows under dgRowLinesDisableFixed, and needs
    // the cell's DrawBottomLine. Right needs column lines, with the same rule for fixed columns.
    L.Bottom = O.Contains(dgRowLines) && !(FixedRow && O.Contains(dgRowLinesDisableFixed)) &&
               FCellInfo->DrawBottomLine;
    L.Right = O.Contains(dgColLines) && !(FixedCol && O.Contains(dgColLinesDisableFixed));
    // Top lines are never drawn in title rows, and not in the current row while it is coloured as
    // the active record.
    L.Top =
        FCellInfo->DrawTopLine && !FixedRow && !(ARow == FGrid.Row() && ShowsActiveRecordColored());
    // Title cells inside a column group record where the group's part ends and whether they are
    // the group's first or last column. DrawLinesOf uses this to leave out column lines within the
    // group's part.
    if (FixedRow && ACol >= FGrid.IndicatorOffset()) {
        int Last = ACol;
        int First = ACol;
        const TRect Group = GroupHeaderRect(ACol, false, Last, First);
        if (!IsRectEmpty(Group)) {
            L.GroupSplit = Group.Bottom;
            L.GroupFirst = ACol == First;
            L.GroupLast = ACol == Last;
        }
    }
    if (!FixedRow && ACol >= FGrid.IndicatorOffset()) {
        // A merged cell keeps the flags of its column's row.
        const TwwColumn* Column = FGrid.ColumnOfDataCol(ACol - FGrid.IndicatorOffset());
        const int DataRow = DataRowOf(ARow);
        if (DataRow >= 0 && DataRow < Column->RowFlagCount()) {
            const std::uint8_t Flags = Column->RowFlag(DataRow);
            // The flags DrawCell stored for this row can only remove lines, never add them.
            L.Bottom = L.Bottom && (Flags & wwRowFlagBottomLine) != 0;
            L.Top = L.Top && (Flags & wwRowFlagTopLine) != 0;
        }
    }
    FLines.push_back(L);
}

void TwwGridPainter::DrawGridLines()
{
    // FHideAllLines suppresses every collected line, though the pad and footer draw some of their
    // own.
    if (FHideAllLines)
        return;
    TCanvas* C = PaintCanvas();
    for (const TCellLines& L : FLines)
        DrawLinesOf(C, L);
}

void TwwGridPainter::DrawLinesOf(TCanvas* C, const TCellLines& L)
{
    const TRect& R = L.Rect;
    // The last row of a group ends in black, whatever the style.
    if (L.GroupEnd) {
        if (L.Right)
            VLine(C, R.Right, R.Top, R.Bottom, FLineColors->DataColor());
        HLine(C, R.Left, R.Right + 1, R.Bottom, clBlack);
        return;
    }
    // Dynamic style falls back to single lines on white cells and over a background bitmap.
    const bool Single =
        FLineStyle == glsSingle ||
        (FLineStyle == glsDynamic && (L.White || FPaintOptions->BackgroundCopy() != nullptr));
    if (L.Fixed) {
        // Fixed cells look raised in every style; inside a group's part there are no column
        // lines, and a line divides it from the fields' part.
        const int Split = L.GroupSplit;
        // In a group's part only the group's last column draws its right line from the top. Other
        // columns start it at the split, so the group reads as one cell above.
        const int RightTop = Split >= 0 && !L.GroupLast ? Split : R.Top;
        const int LeftTop = Split >= 0 && !L.GroupFirst ? Split : R.Top;
        if (L.Right)
            VLine(C, R.Right, RightTop, R.Bottom + 1, FLineColors->FixedColor());
        if (L.Bottom)
            HLine(C, R.Left, R.Right + 1, R.Bottom, FLineColors->FixedColor());
        if (Split >= 0)
            HLine(C, R.Left, R.Right + 1, Split - 1, FLineColors->FixedColor());
        // Raised look: highlight on top and left. Non-first group columns extend the top highlight
        // one pixel left to join the previous column's.
        if (FLineStyle != glsSingle) {
            if (Split < 0 || L.GroupFirst)
                HLine(C, R.Left, R.Right, R.Top, FLineColors->HighlightColor());
            else
                HLine(C, R.Left - 1, R.Right, R.Top, FLineColors->HighlightColor());
            VLine(C, R.Left, LeftTop, R.Bottom, FLineColors->HighlightColor());
            if (Split >= 0)
                HLine(C, R.Left, R.Right, Split, FLineColors->HighlightColor());
        }
        return;
    }
    if (Single) {
        if (L.Right)
            VLine(C, R.Right, R.Top, R.Bottom + 1, FLineColors->DataColor());
        if (L.Bottom)
            HLine(C, R.Left, R.Right + 1, R.Bottom, FLineColors->DataColor());
        return;
    }
    // Three-dimensional data cells: shadow right and bottom, highlight top and left. The left
    // highlight follows the right-line option, as there is no left flag.
    if (L.Right)
        VLine(C, R.Right, R.Top, R.Bottom + 1, FLineColors->ShadowColor());
    if (L.Bottom)
        HLine(C, R.Left, R.Right + 1, R.Bottom, FLineColors->ShadowColor());
    if (L.Top)
        HLine(C, R.Left, R.Right, R.Top, FLineColors->HighlightColor());
    if (L.Right)
        VLine(C, R.Left, R.Top, R.Bottom, FLineColors->HighlightColor());
}

void TwwGridPainter::PaintPadArea(TCanvas* C)
{
    TGridDrawInfo D;
    FGrid.CalcDrawInfo(D);
    // The pad is painted only when the last column is fully visible, and then only right of the
    // grid boundary.
    if (D.Horz.LastFullVisibleCell < FGrid.ColCount() - 1)
        return;
    const TRect Client = FGrid.ClientRect();
    const int X = D.Horz.GridBoundary;
    if (X >= Client.Right)
        return;
    // Over a background bitmap the pad reaches the client bottom; otherwise it stops at the last
    // row.
    const int Bottom =
        FPaintOptions->BackgroundCopy() != nullptr ? Client.Bottom : D.Vert.GridBoundary;
    // The title band's height, including its line, or 0 without titles.
    const int TitleBottom = FGrid.TitleOffset() > 0 ? FGrid.RowHeights(0) + 1 : 0;
    switch (FPadColumnStyle) {
    case pcsPadHeaderAndData:
        // Title colour from top to bottom, with a highlight edge where the columns end.
        Fill(C, TRect{X, 0, Client.Right, Bottom}, FGrid.TitleColor());
        if (!FHideAllLines)
            VLine(C, X, 0, Bottom, FLineColors->HighlightColor());
        break;
    case pcsPadHeader:
        // Title colour over the title band only. Below it the data background, always filled since
        // the row passed is -1.
        Fill(C, TRect{X, 0, Client.Right, TitleBottom}, FGrid.TitleColor());
        PaintDataBackground(TRect{X, TitleBottom, Client.Right, Bottom}, -1, FGrid.Color());
        if (FGrid.Options().Contains(dgColLines) && !FHideAllLines)
            VLine(C, X, 0, TitleBottom, FLineColors->HighlightColor());
        if (TitleBottom > 0 && !FHideAllLines)
            HLine(C, X, Client.Right, TitleBottom - 1, FLineColors->FixedColor());
        break;
    case pcsPlain:
        Fill(C, TRect{X, 0, Client.Right, Bottom}, FGrid.Color());
        break;
    }
}

void TwwGridPainter::PaintFooter(TCanvas* C)
{
    const TRect Client = FGrid.ClientRect();
    const int Height = FGrid.Layout()->FooterStripHeight();
    if (Height <= 0)
        return;
    TGridDrawInfo D;
    FGrid.CalcDrawInfo(D);
    // The non-plain pad styles stretch the strip to the client's right edge; the plain style ends
    // it at the grid boundary.
    const int Right = FPadColumnStyle != pcsPlain ? Client.Right : D.Horz.GridBoundary;
    const TRect Strip{0, Client.Bottom, Right, Client.Bottom + Height};
    Fill(C, Strip, FGrid.FooterColor());
    VLine(C, Strip.Left, Strip.Top, Strip.Bottom, FLineColors->HighlightColor());
    // The grid has no border of its own: only the plain pad style frames the strip.
    if (FPadColumnStyle == pcsPlain) {
        HLine(C, Strip.Left, Strip.Right, Strip.Top, FLineColors->HighlightColor());
        VLine(C, Strip.Right - 1, Strip.Top, Strip.Bottom, clBlack);
    }
    // A black bottom edge is always drawn under the strip.
    HLine(C, Strip.Left, Strip.Right, Strip.Bottom - 1, clBlack);
    if (!FGrid.HasActiveData())
        return;
    // Footer cells are drawn for fixed columns and from LeftCol to one column past the last fully
    // visible, which covers a partly visible column.
    for (int ACol = FGrid.IndicatorOffset(); ACol < FGrid.ColCount(); ++ACol) {
        const bool Visible = ACol < FGrid.FixedCols() ||
                             (ACol >= FGrid.LeftCol() && ACol <= D.Horz.LastFullVisibleCell + 1);
        if (Visible)
            DrawFooterCell(C, ACol, Strip);
    }
}

void TwwGridPainter::DrawFooterCell(TCanvas* C, int ACol, const TRect& Strip)
{
    // Row 0, or the top row without titles, only supplies the column's left and right edges.
    const TRect Cell = FGrid.CellRect(ACol, FGrid.TitleOffset() > 0 ? 0 : FGrid.TopRow());
    if (IsRectEmpty(Cell))
        return;
    const int DataCol = ACol - FGrid.IndicatorOffset();
    TField* Field = FGrid.ColField(DataCol);
    const std::string Text = FGrid.ColumnOfDataCol(DataCol)->FooterValue();
    // The cell is inset 2 pixels from the strip's top and bottom.
    TRect R{Cell.Left, Strip.Top + 2, Cell.Right, Strip.Bottom - 2};
    // When the pad is painted, the last column's footer cell stretches to the strip's right edge,
    // less one pixel.
    if (ACol == FGrid.ColCount() - 1 && FPadColumnStyle != pcsPlain)
        R.Right = Strip.Right - 1;
    C->SetFont(FGrid.Font());
    C->Brush()->SetColor(FGrid.FooterCellColor());
    bool DefaultDrawing = true;
    if (OnDrawFooterCell)
        OnDrawFooterCell(&FGrid, C, R, Field, Text, DefaultDrawing);
    // A handler that turns off default drawing, or an empty footer value, leaves the cell as the
    // strip's plain colour.
    if (!DefaultDrawing || Text.empty())
        return;
    const TColor Face = C->Brush()->Color();
    Fill(C, R, Face);
    HLine(C, R.Left, R.Right, R.Top, FLineColors->ShadowColor());
    VLine(C, R.Left, R.Top, R.Bottom, FLineColors->ShadowColor());
    // The 3D style adds a black inner top-left, a highlight bottom-right and a button-face fill
    // inside them.
    if (FGrid.Options().Contains(dgFooter3DCells)) {
        HLine(C, R.Left + 1, R.Right - 1, R.Top + 1, clBlack);
        VLine(C, R.Left + 1, R.Top + 1, R.Bottom - 1, clBlack);
        HLine(C, R.Left, R.Right, R.Bottom - 1, FLineColors->HighlightColor());
        VLine(C, R.Right - 1, R.Top, R.Bottom, FLineColors->HighlightColor());
        Fill(C, TRect{R.Left + 2, R.Top + 2, R.Right - 1, R.Bottom - 1}, clBtnFace);
    }
    // Text is kept 5 pixels from the left and 7 from the right, centred vertically, and may wrap.
    TRect TextRect{R.Left + 5, R.Top, R.Right - 7, R.Bottom};
    const int H = C->TextHeight("Wg");
    TextRect.Top += std::max(0, (R.Height() - H) / 2);
    unsigned Format = DT_NOPREFIX | DT_WORDBREAK;
    const TAlignment Alignment = Field != nullptr ? Field->Alignment() : taLeftJustify;
    if (Alignment == taRightJustify)
        Format |= DT_RIGHT;
    else if (Alignment == taCenter)
        Format |= DT_CENTER;
    C->SetBkMode(TRANSPARENT);
    C->Brush()->SetStyle(bsClear);
    C->DrawText(Text, TextRect, Format);
    C->Brush()->SetStyle(bsSolid);
}

TwwGridHintWindow* TwwGridPainter::MakeHintWindow()
{
    // The caller owns the window. ShowCellHint keeps it in FHint until HideCellHint deletes it.
    auto* Hint = new TwwGridHintWindow(nullptr);
    Hint->Font()->Assign(FGrid.Font());
    Hint->Font()->SetColor(clInfoText);
    Hint->SetColor(clInfoBk);
    return Hint;
}

void TwwGridPainter::HideCellHint()
{
    // FHint may be null here, and deleting null does nothing.
    delete FHint;
    FHint = nullptr;
}

bool TwwGridPainter::ShowCellHint(int ACol, int ARow)
{
    // Any earlier hint is removed first, so at most one hint exists at a time.
    HideCellHint();
    const int DataCol = ACol - FGrid.IndicatorOffset();
    const int DataRow = DataRowOf(ARow);
    // No hint for titles, the indicator column, rows past the data or grids without data.
    if (!FGrid.HasActiveData() || DataCol < 0 || ARow < FGrid.TitleOffset() || DataRow < 0 ||
        DataRow >= FGrid.DataLink()->RecordCount())
        return false;
    TField* Field = FGrid.ColField(DataCol);
    if (Field == nullptr)
        return false;
    // Blob fields get no hint, except memo and the Oracle blob and clob types.
    if (Field->IsBlob() && Field->DataType() != ftMemo && Field->DataType() != ftOraBlob &&
        Field->DataType() != ftOraClob)
        return false;
    std::string Text;
    {
        // The text is read with the hovered row active, and the previous record is restored
        // straight after.
        TActiveRecordScope Scope(FGrid.DataLink(), DataRow);
        Text = FGrid.GetCellText(DataCol);
    }
    const TRect Cell = FGrid.CellRect(ACol, ARow);
    if (IsRectEmpty(Cell))
        return false;
    const bool Wrap = FGrid.Options().Contains(dgWordWrap);
    TCanvas* C = FGrid.Canvas();
    C->SetFont(FGrid.Font());
    // The hint is shown only when the text overflows the cell.
    if (!CellTextOverflows(C, Text, Cell.Width(), Cell.Height(), Wrap))
        return false;
    // Through the grid, which may return null to suppress the hint.
    TwwGridHintWindow* Hint = FGrid.CreateHintWindow(Field);
    if (Hint == nullptr)
        return false;
    FHint = Hint;
    bool WordWrap = Wrap;
    int MaxWidth = GetSystemMetrics(SM_CXSCREEN);
    // The handler may change wrapping, the size limits, or cancel. A cancel deletes the window and
    // gives false.
    int MaxHeight = Cell.Height() - 2;
    bool DoDefault = true;
    if (OnCreateHintWindow)
        OnCreateHintWindow(&FGrid, Hint, Field, Cell, WordWrap, MaxWidth, MaxHeight, DoDefault);
    if (!DoDefault) {
        HideCellHint();
        return false;
    }
    Hint->SetWordWrap(WordWrap);
    Hint->SetAlignment(Field->Alignment());
    Hint->SetHintText(Text);
    // The hint is never measured shorter than the cell.
    const TRect Size = Hint->MeasureHint(Text, MaxWidth, std::max(MaxHeight, Cell.Height()));
    TPoint At = FGrid.ClientToScreen(TPoint{Cell.Left, Cell.Top});
    // A right-aligned field keeps its right edge.
    if (Field->Alignment() == taRightJustify)
        At.X += Cell.Width() - Size.Width();
    Hint->ActivateHint(TRect{At.X, At.Y, At.X + Size.Width(), At.Y + Size.Height()}, Text);
    return true;
}

// The grid's operations of the painting part.

bool TwwCustomDBGrid::UseDirectPaint()
{
    // Paints directly when no international settings exist, or when they choose the dynamic
    // device-context style. Otherwise Paint uses the off-screen bitmap.
    return DefaultIntl() == nullptr || DefaultIntl()->GridPaintStyle() == gpsDynamicDeviceContext;
}

int TwwCustomDBGrid::GetLastVisibleRowBottom(const TGridDrawInfo& DrawInfo)
{
    // The bottom edge one pixel below the full-visible boundary, which includes the last row's
    // line.
    return DrawInfo.Vert.FullVisBoundary + 1;
}

void TwwCustomDBGrid::DoCreateHintWindow() {}

void TwwCustomDBGrid::PaintAlternatingRowBackground(const TRect& R)
{
    // Row 1 is passed so the background bitmap is copied when it fills data cells. Otherwise R is
    // filled in the alternating colour.
    FPainter->PaintDataBackground(R, 1, FPainter->PaintOptions()->AlternatingRowColor());
}

bool TwwCustomDBGrid::IsHighlightedCell(int ACol, int ARow, TGridDrawState State,
                                        const std::string& /*Text*/)
{
    // The text is not used; the decision rests on the painter's rules alone.
    return FPainter->IsHighlightedCell(ACol, ARow, State);
}

void TwwCustomDBGrid::DoDrawTitleCell(TCanvas* ACanvas, TField* AField, const TRect& R,
                                      bool& DefaultDrawing)
{
    if (FPainter->OnDrawTitleCell)
        FPainter->OnDrawTitleCell(this, ACanvas, AField, R, DefaultDrawing);
}

void TwwCustomDBGrid::DoDrawGroupHeaderCell(TCanvas* ACanvas, const std::string& Name,
                                            const TRect& R, bool& DefaultDrawing)
{
    if (FPainter->OnDrawGroupHeaderCell)
        FPainter->OnDrawGroupHeaderCell(this, ACanvas, Name, R, DefaultDrawing);
}

void TwwCustomDBGrid::DoCalcTitleImage(TField* AField, TwwTitleImageAttributes& Attributes)
{
    if (FPainter->OnCalcTitleImage)
        FPainter->OnCalcTitleImage(this, AField, Attributes);
}

TColor TwwCustomDBGrid::FixedColumnColor(int /*ACol*/)
{
    return Color();
}

void TwwCustomDBGrid::DrawCheckBox(const TRect& R, int ACol, bool IsOn, int /*ARow*/)
{
    const bool ReadOnlyColumn =
        ColumnOfDataCol(ACol - IndicatorOffset())->IsReadOnly() || ReadOnly();
    DrawGridCheckBox(FPainter->PaintCanvas(), R, IsOn, ReadOnlyColumn,
                     DefaultIntl() != nullptr ? DefaultIntl()->CheckBoxInGridStyle() : cbStyleAuto);
}

void TwwCustomDBGrid::HideCellHint()
{
    FPainter->HideCellHint();
}

TwwGridHintWindow* TwwCustomDBGrid::CreateHintWindow(TField* /*AField*/)
{
    return FPainter->MakeHintWindow();
}

void TwwCustomDBGrid::DrawGridLines()
{
    FPainter->DrawGridLines();
}

void TwwCustomDBGrid::DrawPressedTitleButton()
{
    FPainter->DrawPressedTitleButton();
}

void TwwCustomDBGrid::PaintDataBackground(const TRect& R, int ARow, TColor AColor)
{
    FPainter->PaintDataBackground(R, ARow, AColor);
}

void TwwCustomDBGrid::PaintFixedBackground(const TRect& R, int ARow, TColor AColor)
{
    FPainter->PaintFixedBackground(R, ARow, AColor);
}

TRect TwwCustomDBGrid::GetTitleCellRect(int ACol, int ARow)
{
    // Only the title row of a grid with titles gets the field's part below any group. All other
    // rows get the plain cell rectangle.
    return ARow == 0 && TitleOffset() > 0 ? FPainter->TitleFieldRect(ACol) : CellRect(ACol, ARow);
}

TRect TwwCustomDBGrid::GetGroupHeaderRect(int ACol, int /*ARow*/, bool WithinVisible, int& Last,
                                          int& First)
{
    // The row is not used: group parts exist only in the title row.
    return FPainter->GroupHeaderRect(ACol, WithinVisible, Last, First);
}

TRect TwwCustomDBGrid::GetTitleTextRect(int ACol, int /*Y*/)
{
    return CellRect(ACol, 0);
}

void TwwCustomDBGrid::DoCalcTitleAttributes(const std::string& AFieldName, TFont* AFont,
                                            TBrush* ABrush, TAlignment& Alignment)
{
    if (FPainter->OnCalcTitleAttributes)
        FPainter->OnCalcTitleAttributes(this, AFieldName, AFont, ABrush, Alignment);
}

void TwwCustomDBGrid::DoCalcCellColors(TField* AField, TGridDrawState State, bool Highlight,
                                       TFont* AFont, TBrush* ABrush)
{
    if (FPainter->OnCalcCellColors)
        FPainter->OnCalcCellColors(this, AField, State, Highlight, AFont, ABrush);
}

bool TwwCustomDBGrid::CalcCellColors(TField* AField, TGridDrawState State, TBrush* ABrush,
                                     TFont* AFont, bool Highlight)
{
    return FPainter->CalcCellColors(AField, State, ABrush, AFont, Highlight);
}

std::string TwwCustomDBGrid::GetCellText(int DataCol)
{
    TField* F = ColField(DataCol);
    // Columns without a field show empty text.
    return F != nullptr ? F->DisplayText() : std::string();
}

void TwwCustomDBGrid::DoDrawDataCell(const TRect& R, TField* AField, TGridDrawState State)
{
    if (FPainter->OnDrawDataCell)
        FPainter->OnDrawDataCell(this, R, AField, State);
}

void TwwCustomDBGrid::Paint()
{
    // Drawing is done by the painter, which may draw off-screen and copy the result to this
    // canvas.
    FPainter->Paint(Canvas());
}

void TwwCustomDBGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    // PaintCells reaches this through the grid, so the painter's DrawCell runs for each visible
    // cell.
    FPainter->DrawCell(ACol, ARow, ARect, AState);
}

void TwwCustomDBGrid::WMPaint(TMessage& Message)
{
    Inherited(Message);
}
