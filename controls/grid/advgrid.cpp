/*
 * Builds the extended string grid and keeps its row, column and fixed-cell bookkeeping in step
 * with the base grid it wraps. The constructor makes every owned settings object and wires the
 * header lists and fonts to repaint or reapply on change. The destructor undoes that in reverse,
 * saving column widths first. Most setters store a field and repaint only as much as the change
 * touches. The save ranges and IsFixed read FixedFooters and FixedRightCols as extra fixed cells
 * at the bottom and right.
 */
#include "controls/grid/advgrid.h"

#include "controls/grid/advgridpublish.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advinplaceedit.h"
#include "controls/grid/advrichedit.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/timers.h"

#include <algorithm>

TAdvStringGrid::TAdvStringGrid(TComponent* AOwner) : TStringGrid(AOwner)
{
    PublishAdvStringGrid();
    // Every real column starts visible with no remembered width; HideColumn fills these slots
    // later.
    FVisibleCol.fill(true);
    FRememberedWidths.fill(0);

    FPrintSettings = std::make_unique<TPrintSettings>();
    FHTMLSettings = std::make_unique<THTMLSettings>();
    FNavigation = std::make_unique<TNavigation>();
    FColumnSize = std::make_unique<TColumnSize>(this);
    FCellNode = std::make_unique<TCellNode>(this);
    FBands = std::make_unique<TBands>(this);
    FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    FMouseActions = std::make_unique<TMouseActions>();

    FColumnHeaders = std::make_unique<TStringList>();
    // Editing either header list rewrites the grid's fixed cells at once; Loaded applies them
    // again after streaming.
    FColumnHeaders->OnChange = [this](TObject*) { ApplyColumnHeaders(); };
    FRowHeaders = std::make_unique<TStringList>();
    FRowHeaders->OnChange = [this](TObject*) { ApplyRowHeaders(); };
    FFixedFont = std::make_unique<TFont>();
    FFixedFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    FActiveCellFont = std::make_unique<TFont>();
    // The active cell's font starts bold so the current cell stands out even before a design font
    // is assigned.
    FActiveCellFont->SetStyle(TFontStyles{fsBold});
    FActiveCellFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };

    FLookupItems = std::make_unique<TStringList>();
    FSwapRow = std::make_unique<TStringList>();
    FSortIndexes = std::make_unique<TSortIndexList>();
    FSortUpGlyph = std::make_unique<TBitmap>();
    FSortDownGlyph = std::make_unique<TBitmap>();
    FRowIndicator = std::make_unique<TBitmap>();
    FBackGround = std::make_unique<TBackGround>(this);
    FHiddenRowList = std::make_unique<TCollection>(CollectionItemClass<TGridItem>());
    FFilter = std::make_unique<TFilter>(this);

    FSelectionColor = clHighlight;
    FSelectionTextColor = clHighlightText;
    FURLColor = clBlue;
    FHintColor = clInfoBk;
    // The system's vertical bar width is the default ScrollWidth until one is set.
    FScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    SetDefaultRowHeight(21);

    TakeOverOwnerForm();

    FWheelMsg = WM_MOUSEWHEEL;
    UINT Lines = 0;
    // If the query fails, FWheelScrollLines keeps its initial 0.
    if (SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0))
        FWheelScrollLines = static_cast<int>(Lines);

    FRichCells = std::make_unique<TGridRichCells>(this);
    // The hidden rich edit's selection changes reach users as OnRichEditSelectionChange with the
    // grid as sender, not the editor.
    FRichCells->Editor()->OnSelectionChange = [this](TObject*) {
        if (OnRichEditSelectionChange)
            OnRichEditSelectionChange(this);
    };

    SetDoubleBuffered(true);
}

TAdvStringGrid::~TAdvStringGrid()
{
    // The owner form's resize handler goes back first, so no form resize can reach a grid that is
    // partly torn down.
    GiveBackOwnerForm();
    if (FColumnSize->Save()) {
        // A store that cannot be written must not take the destructor down with it.
        try {
            SaveColumnPositions();
        } catch (...) {
            if (Application != nullptr)
                Application->HandleException(this);
        }
    }
    // Cell graphics are freed while the grid still has its cells; FRichCells goes last because the
    // header says it reads nil only while the grid is being destroyed.
    ClearAllCells();
    FListeners.clear();
    // The design cursor is restored through the base setter, so FDesignCursor itself is left as it
    // is.
    TControl::SetCursor(FDesignCursor);
    FRichCells.reset();
}

// ---- counts and fixed cells ----------------------------------------------------------------

void TAdvStringGrid::FreeStoredGraphic(int StoredCol, int StoredRow)
{
    // Only TCellGraphic objects are freed; other cell objects belong to the caller and stay where
    // they are.
    if (auto Graphic = dynamic_cast<TCellGraphic*>(TStringGrid::Objects(StoredCol, StoredRow))) {
        // The slot is emptied before the delete, so the cell never points at a freed graphic.
        TStringGrid::SetObjects(StoredCol, StoredRow, nullptr);
        delete Graphic;
    }
}

int TAdvStringGrid::FixedRows() const
{
    int Value = TStringGrid::FixedRows();
    // A grid with no fixed row reports one while FixedRowAlways is on, even when the base grid has
    // none, for example a one-row grid.
    return Value == 0 && FFixedRowAlways ? 1 : Value;
}

int TAdvStringGrid::FixedCols() const
{
    int Value = TStringGrid::FixedCols();
    return Value == 0 && FFixedColAlways ? 1 : Value;
}

void TAdvStringGrid::SetRowCount(int Value)
{
    // The grid owns its cell graphics: those of the rows that go are freed with them. Only the
    // cells the grid holds can carry one: a grid sized far beyond them shrinks in their time.
    for (int R = std::max(Value, 0); R < std::min(TStringGrid::RowCount(), HeldRowCount()); ++R)
        for (int C = 0; C < std::min(TStringGrid::ColCount(), HeldColCount(R)); ++C)
            FreeStoredGraphic(C, R);
    // Graphics go before the base shrinks the grid: from 10 rows to 7, rows 7 to 9 are freed
    // first, while their objects can still be read.
    TStringGrid::SetRowCount(Value);
    // Raise a missing fixed row only: a grid with more fixed rows keeps them.
    if (RowCount() > 1 && FFixedRowAlways && TStringGrid::FixedRows() == 0)
        TStringGrid::SetFixedRows(1);
}

void TAdvStringGrid::SetColCount(int Value)
{
    // Each row's held column count is checked separately, as rows can hold fewer cells than
    // ColCount.
    for (int C = std::max(Value, 0); C < TStringGrid::ColCount(); ++C)
        for (int R = 0; R < std::min(TStringGrid::RowCount(), HeldRowCount()); ++R)
            if (C < HeldColCount(R))
                FreeStoredGraphic(C, R);
    TStringGrid::SetColCount(Value);
    if (ColCount() > 1 && FFixedColAlways && TStringGrid::FixedCols() == 0)
        TStringGrid::SetFixedCols(1);
}

void TAdvStringGrid::SetFixedRowAlways(bool Value)
{
    FFixedRowAlways = Value;
    if (Value && RowCount() > 1 && TStringGrid::FixedRows() == 0)
        TStringGrid::SetFixedRows(1);
    Invalidate();
}

void TAdvStringGrid::SetFixedColAlways(bool Value)
{
    FFixedColAlways = Value;
    if (Value && ColCount() > 1 && TStringGrid::FixedCols() == 0)
        TStringGrid::SetFixedCols(1);
    Invalidate();
}

void TAdvStringGrid::SetFixedFooters(int Value)
{
    FFixedFooters = Value;
    Invalidate();
}

void TAdvStringGrid::SetFixedRightCols(int Value)
{
    FFixedRightCols = Value;
    Invalidate();
}

void TAdvStringGrid::SetFixedColWidth(int Value)
{
    // Uses the base grid's FixedCols, so the forced column of FixedColAlways gets no width when
    // the base grid has no fixed column.
    for (int I = 0; I < TStringGrid::FixedCols(); ++I)
        SetColWidths(I, Value);
}

void TAdvStringGrid::SetFixedRowHeight(int Value)
{
    for (int I = 0; I < TStringGrid::FixedRows(); ++I)
        SetRowHeights(I, Value);
}

bool TAdvStringGrid::IsFixed(int ACol, int ARow)
{
    // Footers are the last rows: with 10 rows and 2 footers, rows 8 and 9 are fixed.
    if (ARow >= RowCount() - FFixedFooters)
        return true;
    // Counted over all real columns: with 5 visible, 2 hidden and 1 right fixed column, only ACol
    // 6 and up is fixed by this test.
    if (ACol >= ColCount() + FNumHidden - FFixedRightCols)
        return true;
    bool Fixed = false;
    // Everything else is decided by the virtual IsFixedCell, which starts from false.
    IsFixedCell(ACol, ARow, Fixed);
    return Fixed;
}

// ---- setters that repaint --------------------------------------------------------------------

void TAdvStringGrid::SetActiveCellShow(bool Value)
{
    FActiveCellShow = Value;
    Invalidate();
}

void TAdvStringGrid::SetActiveCellFont(const TFont* Value)
{
    FActiveCellFont->Assign(Value);
    Invalidate();
}

void TAdvStringGrid::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    // The 10 extra pixels keep the widest text clear of the cell border.
    if (Value)
        AutoSizeColumns(false, 10);
}

void TAdvStringGrid::SetVAlignment(TVAlignment Value)
{
    FVAlignment = Value;
    // A value outside the three cases leaves the previous flag in place.
    switch (Value) {
    case vtaCenter:
        FVAlignFlag = vfCenter;
        break;
    case vtaTop:
        FVAlignFlag = vfTop;
        break;
    case vtaBottom:
        FVAlignFlag = vfBottom;
        break;
    }
    Invalidate();
}

void TAdvStringGrid::SetMultilinecells(bool Value)
{
    FMultilinecells = Value;
    Invalidate();
}

void TAdvStringGrid::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    // The open editor is repainted too, so its text wraps the same way as the cell's.
    if (InplaceEditor() != nullptr)
        InplaceEditor()->Invalidate();
    Invalidate();
}

void TAdvStringGrid::SetFlat(bool Value)
{
    FFlat = Value;
    // While streaming, properties arrive one by one; the grid is painted once loading ends.
    if (!ComponentState().Contains(csLoading))
        Invalidate();
}

void TAdvStringGrid::SetFixedFont(const TFont* Value)
{
    FFixedFont->Assign(Value);
    Invalidate();
}

void TAdvStringGrid::SetSelectionColor(TColor Value)
{
    FSelectionColor = Value;
    Invalidate();
}

void TAdvStringGrid::SetSelectionTextColor(TColor Value)
{
    FSelectionTextColor = Value;
    Invalidate();
}

void TAdvStringGrid::SetSelectionRectangle(bool Value)
{
    FSelectionRectangle = Value;
    Invalidate();
}

void TAdvStringGrid::SetShowSelection(bool Value)
{
    if (FShowSelection == Value)
        return;
    FShowSelection = Value;
    Invalidate();
}

void TAdvStringGrid::SetURLColor(TColor Value)
{
    FURLColor = Value;
    // The URL colour and full-URL setting are only visible while URLShow is on, so only then is a
    // repaint needed.
    if (FURLShow)
        Invalidate();
}

void TAdvStringGrid::SetURLShow(bool Value)
{
    FURLShow = Value;
    Invalidate();
}

void TAdvStringGrid::SetURLFull(bool Value)
{
    FURLFull = Value;
    if (FURLShow)
        Invalidate();
}

void TAdvStringGrid::SetGridImages(TCustomImageList* Value)
{
    if (FGridImages == Value)
        return;
    FGridImages = Value;
}

void TAdvStringGrid::SetSortUpGlyph(const TBitmap* Value)
{
    FSortUpGlyph->Assign(Value);
}

void TAdvStringGrid::SetSortDownGlyph(const TBitmap* Value)
{
    FSortDownGlyph->Assign(Value);
}

void TAdvStringGrid::SetRowIndicator(const TBitmap* Value)
{
    FRowIndicator->Assign(Value);
    // The indicator is drawn in column 0 of the current row only, so that cell alone is repainted.
    RepaintCell(0, Row());
}

void TAdvStringGrid::SetBackGround(const TBackGround* Value)
{
    FBackGround->Assign(Value);
    Invalidate();
}

void TAdvStringGrid::SetBands(const TBands* Value)
{
    FBands->Assign(Value);
}

void TAdvStringGrid::SetHovering(bool Value)
{
    if (FHovering != Value)
        FHovering = Value;
}

void TAdvStringGrid::SetCursor(TCursor Value)
{
    TControl::SetCursor(Value);
    FDesignCursor = Value;
}

void TAdvStringGrid::SetColumnSize(const TColumnSize* Value)
{
    FColumnSize->Assign(Value);
}

void TAdvStringGrid::SetSortColumn(int Value)
{
    if (FSortColumn == Value)
        return;
    FSortColumn = Value;
    // The sort mark and index show in row 0 only, so a change repaints just that row, and a
    // repeated value repaints nothing.
    RepaintRow(0);
}

void TAdvStringGrid::SetSortShow(bool Value)
{
    if (FSortShow == Value)
        return;
    FSortShow = Value;
    RepaintRow(0);
}

void TAdvStringGrid::SetSortIndexShow(bool Value)
{
    if (FSortIndexShow == Value)
        return;
    FSortIndexShow = Value;
    RepaintRow(0);
}

void TAdvStringGrid::SetNavigation(const TNavigation* Value)
{
    FNavigation->Assign(Value);
}

void TAdvStringGrid::SetMouseActions(const TMouseActions* Value)
{
    FMouseActions->Assign(Value);
}

void TAdvStringGrid::SetSizeWhileTyping(const TSizeWhileTyping* Value)
{
    FSizeWhileTyping->Assign(Value);
}

void TAdvStringGrid::SetMaxEditLength(int Value)
{
    FMaxEditLength = Value;
    // The limit is clamped to 0..32767 to fit the editor's 16-bit length; an editor of any other
    // class is left alone.
    if (auto* Editor = dynamic_cast<TAdvInplaceEdit*>(InplaceEditor()))
        Editor->SetLengthLimit(static_cast<std::int16_t>(std::clamp(Value, 0, 32767)));
}

void TAdvStringGrid::SetLookupItems(const TStrings* Value)
{
    // A null list or filter is ignored rather than clearing the current one.
    if (Value != nullptr)
        FLookupItems->Assign(Value);
}

void TAdvStringGrid::SetCellNode(const TCellNode* Value)
{
    FCellNode->Assign(Value);
}

void TAdvStringGrid::SetPrintSettings(const TPrintSettings* Value)
{
    FPrintSettings->Assign(Value);
}

void TAdvStringGrid::SetHTMLSettings(const THTMLSettings* Value)
{
    FHTMLSettings->Assign(Value);
}

void TAdvStringGrid::SetFilter(const TFilter* Value)
{
    if (Value != nullptr)
        FFilter->Assign(Value);
}

void TAdvStringGrid::FontChanged(TObject*)
{
    Invalidate();
}

// ---- component and window ------------------------------------------------------------------

void TAdvStringGrid::Loaded()
{
    // Headers are applied after the base load, once the streamed header lists and the column and
    // row counts are both in place.
    TStringGrid::Loaded();
    FDesignCursor = Cursor();
    ApplyColumnHeaders();
    ApplyRowHeaders();
}

void TAdvStringGrid::Invalidate()
{
    // Switching goEditing on entering a cell changes nothing that shows.
    if (FSkipRepaint) {
        // The flag is spent on the first repaint it drops, so the next change repaints normally.
        FSkipRepaint = false;
        return;
    }
    TStringGrid::Invalidate();
}

void TAdvStringGrid::CreateHandle()
{
    // No window can be made without a parent; CreateHandle runs again once the grid is placed on
    // one.
    if (Parent() == nullptr)
        return;
    TStringGrid::CreateHandle();
    if (!HandleAllocated())
        return;
    // Saved widths are loaded only once a window exists, since setting them needs the grid's
    // metrics.
    if (FColumnSize->Save())
        LoadColumnPositions();
    // The flat bars belong to the window: a grid switched to them before it had one, or whose
    // window was made anew, gets them now.
    if (FScrollProportional)
        SetScrollProportional(true);
    // The 500 ms timer waits for something to do (StartTimerIfDue).
}

void TAdvStringGrid::DestroyWnd()
{
    StopTimer();
    // Marks the flat bars as not laid over, so the next CreateHandle lays them over the new
    // window.
    FFlatInit = false;
    TStringGrid::DestroyWnd();
}

void TAdvStringGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    if (Parent() == nullptr) {
        TStringGrid::SizeChanged(OldColCount, OldRowCount);
        return;
    }
    // The right column is stretched before the base grid recomputes its layout, so the new width
    // is used at once.
    if (FColumnSize->Stretch())
        StretchRightColumn();
    TStringGrid::SizeChanged(OldColCount, OldRowCount);
    // Footer rows and right fixed columns move when the counts change, so the whole grid is
    // repainted.
    if (FFixedFooters > 0 || FFixedRightCols > 0)
        Invalidate();
    UpdateVScrollBar();
    UpdateHScrollBar();
}

// ---- save ranges -----------------------------------------------------------------------------

int TAdvStringGrid::SaveColStart() const
{
    // Without fixed cells the range starts past the fixed rows and columns and ends before the
    // footers and right fixed columns: with 6 columns, 1 fixed and 1 right fixed, columns 1 to 4
    // are saved, a count of 4. Counts use ColCount, the visible columns only.
    return IncludeFixedCells ? 0 : FixedCols();
}

int TAdvStringGrid::SaveColEnd() const
{
    return IncludeFixedCells ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
}

int TAdvStringGrid::SaveRowStart() const
{
    return IncludeFixedCells ? 0 : FixedRows();
}

int TAdvStringGrid::SaveRowEnd() const
{
    return IncludeFixedCells ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}

int TAdvStringGrid::SaveColCount() const
{
    return IncludeFixedCells ? ColCount() : ColCount() - FixedCols() - FFixedRightCols;
}

int TAdvStringGrid::SaveRowCount() const
{
    return IncludeFixedCells ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}

// ---- listeners -------------------------------------------------------------------------------

void TAdvStringGrid::AddCellsChangedListener(TGridChangeListener* Listener)
{
    // Null and duplicate listeners are ignored, so each listener is in the list at most once.
    if (Listener != nullptr &&
        std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
        FListeners.push_back(Listener);
}

void TAdvStringGrid::RemoveCellsChangedListener(TGridChangeListener* Listener)
{
    // Removing a listener that is not registered changes nothing.
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), Listener), FListeners.end());
}
