// dataaware/grid/wwcustomdbgrid.cpp: the grid's construction and owned objects, its options
// and their mapping onto the base grid's, and the operations of no single part.
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/stdctrls/inplaceedit.h"

#include "dataaware/grid/wwibutton.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"

TGridOptions MapGridOptions(TwwDBGridOptions Options)
{
    TGridOptions Result;
    // Row select turns editing off in the base grid even when dgEditing is set.
    if (Options.Contains(dgEditing) && !Options.Contains(dgRowSelect))
        Result.Include(goEditing);
    if (Options.Contains(dgAlwaysShowEditor))
        Result.Include(goAlwaysShowEditor);
    // Column resizing also grants column moving.
    if (Options.Contains(dgColumnResize)) {
        Result.Include(goColSizing);
        Result.Include(goColMoving);
    }
    if (Options.Contains(dgColLines)) {
        Result.Include(goFixedVertLine);
        Result.Include(goVertLine);
    }
    if (Options.Contains(dgRowLines))
        Result.Include(goHorzLine);
    if (Options.Contains(dgTabs))
        Result.Include(goTabs);
    if (Options.Contains(dgRowSelect))
        Result.Include(goRowSelect);
    if (Options.Contains(dgRowResize))
        Result.Include(goRowSizing);
    // This option is inverted: fixed horizontal lines are drawn unless dgRowLinesDisableFixed is
    // set.
    if (!Options.Contains(dgRowLinesDisableFixed))
        Result.Include(goFixedHorzLine);
    return Result;
}

namespace {

void PublishCustomDBGrid()
{
    // A function-local static is initialised once, so the class is registered only on the first
    // construction.
    static const bool Done = [] {
        RegisterClass<TwwCustomDBGrid>();
        return true;
    }();
    (void)Done;
}

} // namespace

TwwCustomDBGrid::TwwCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner), FTitleColor(clBtnFace), FFooterColor(clBtnFace),
      FFooterCellColor(clBtnFace)
{
    FColumns = std::make_unique<TwwGridColumns>(*this);
    FLayout = std::make_unique<TwwGridLayout>(*this);
    FRecords = std::make_unique<TwwGridRecords>(*this, this);
    FDataLink = std::make_unique<TwwGridDataLink>(this);
    FTitleFont = std::make_unique<TFont>();
    // A title-font change made outside streaming stops the grid from following its parent's font.
    // The layout is redone only when titles are shown.
    FTitleFont->OnChange = [this](TObject*) {
        if (!ComponentState().Contains(csLoading))
            SetParentFont(false);
        if (FOptions.Contains(dgTitles))
            LayoutChanged();
    };
    FSelected = std::make_unique<TStringList>();
    FEditing = std::make_unique<TwwGridEditing>(*this);
    FPaintBitmap = std::make_unique<TBitmap>();
    FPaintOptions = std::make_unique<TwwGridPaintOptions>(this, FPaintBitmap.get());
    FPainter = std::make_unique<TwwGridPainter>(*this);
    FInput = std::make_unique<TwwGridInput>(*this);
    FMouse = std::make_unique<TwwGridMouse>(*this);
    FSelection = std::make_unique<TwwGridSelection>(*this, this);
    PublishCustomDBGrid();
    // Options are set last because a change can call LayoutChanged and DropOriginalWidths, which
    // use the objects created above.
    SetOptions(wwDefaultGridOptions);
}

TwwCustomDBGrid::~TwwCustomDBGrid()
{
    // Bookmarks and the selection are released, and the data source detached, in the body, before
    // the owned members are destroyed.
    Destroying();
    FRecords->FreeBookmarks();
    FSelection->Clear();
    FDataLink->SetDataSource(nullptr);
}

void TwwCustomDBGrid::SetOptions(TwwDBGridOptions Value)
{
    // Setting the same options again does nothing.
    if (Value == FOptions)
        return;
    const TwwDBGridOptions Old = FOptions;
    // The base grid gets the mapped options before FOptions takes the new set.
    TCustomGrid::SetOptions(MapGridOptions(Value));
    FOptions = Value;
    // The symmetric difference: Old {dgTitles, dgTabs} and new {dgTabs, dgWordWrap} give
    // {dgTitles, dgWordWrap}, so the grid is repainted and laid out again.
    const TwwDBGridOptions Changed = (Old - Value) + (Value - Old);
    if (Changed.Contains(dgWordWrap))
        Invalidate();
    // Adding or removing the indicator column drops the stored original column widths.
    if (Changed.Contains(dgIndicator))
        FLayout->DropOriginalWidths();
    static const TwwDBGridOptions Relayout{dgEditing,
                                           dgAlwaysShowEditor,
                                           dgTitles,
                                           dgIndicator,
                                           dgColLines,
                                           dgRowLines,
                                           dgRowSelect,
                                           dgAlwaysShowSelection,
                                           dgPerfectRowFit,
                                           dgShowFooter,
                                           dgProportionalColResize};
    // Any number of changed layout options cause only one relayout.
    if (!(Changed * Relayout).Empty())
        LayoutChanged();
}

void TwwCustomDBGrid::SetTitleFont(const TFont* Value)
{
    FTitleFont->Assign(Value);
}

void TwwCustomDBGrid::SetIndicatorButton(TwwIButton* Value)
{
    FIndicatorButton = Value;
}

void TwwCustomDBGrid::Loaded()
{
    TCustomGrid::Loaded();
    LayoutChanged();
}

void TwwCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomGrid::Notification(AComponent, Operation);
}

bool TwwCustomDBGrid::CanEditGrid()
{
    // Editing needs both the option and a grid that is not read-only.
    return FOptions.Contains(dgEditing) && !FReadOnly;
}

// The base grid keeps its editor out of fixed columns; with dgFixedEditable the frozen data
// columns take it under the base grid's other terms.
bool TwwCustomDBGrid::CanEditShow()
{
    if (TCustomGrid::CanEditShow())
        return true;
    // Only the frozen data columns qualify: with the indicator on and FixedCols 3, columns 1 and
    // 2.
    if (!FOptions.Contains(dgFixedEditable) || Col() < IndicatorOffset() || Col() >= FixedCols())
        return false;
    const TGridOptions Base = TCustomGrid::Options();
    const bool EditFocus = Focused() || (InplaceEditor() != nullptr && InplaceEditor()->Focused());
    return Base.Contains(goEditing) && !Base.Contains(goRowSelect) && EditorMode() &&
           !ComponentState().Contains(csDesigning) && HandleAllocated() && Row() >= FixedRows() &&
           (Base.Contains(goAlwaysShowEditor) || EditFocus);
}

void TwwCustomDBGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo)
{
    TCustomGrid::CalcDrawInfo(DrawInfo);
}

TRect TwwCustomDBGrid::AdjustedCellRect(int ACol, int ARow)
{
    TRect R = CellRect(ACol, ARow);
    // A cell that is not visible gives an empty rect, which is returned unchanged.
    if (R.Right <= R.Left && R.Bottom <= R.Top)
        return R;
    // The width comes from ColWidths, and data rows take DefaultRowHeight. Title rows keep the
    // height CellRect gave.
    R.Right = R.Left + ColWidths(ACol);
    if (ARow >= TitleOffset())
        R.Bottom = R.Top + DefaultRowHeight();
    return R;
}

void TwwCustomDBGrid::InvalidateIndicator()
{
    if (FOptions.Contains(dgIndicator) && HandleAllocated())
        InvalidateCell(0, Row());
}

bool TwwCustomDBGrid::EnsureFocus()
{
    // A grid that does not take the focus counts as focused.
    if (!FTakesFocus)
        return true;
    if (Focused() || (InplaceEditor() != nullptr && InplaceEditor()->Focused()))
        return true;
    // A grid on a hidden or disabled form cannot take the focus: the form would refuse it.
    const TCustomForm* Form = GetParentForm(this);
    if (!CanFocus() || (Form != nullptr && !Form->CanFocus()))
        return false;
    SetFocus();
    // SetFocus can fail to move the focus, so the result is checked again.
    return Focused();
}

void TwwCustomDBGrid::FieldChanged(TField* AField)
{
    if (OnFieldChanged)
        OnFieldChanged(this, AField);
}

void TwwCustomDBGrid::InvalidateFooter()
{
    if (!HandleAllocated() || !FOptions.Contains(dgShowFooter))
        return;
    const TRect R = GetFooterRect();
    ::InvalidateRect(Handle(), &R, false);
}

void TwwCustomDBGrid::ScrollDataRows(int Distance)
{
    if (!HandleAllocated())
        return;
    const int First = TitleOffset();
    TRect Data = ClientRect();
    if (First > 0) {
        const TRect Title = CellRect(0, 0);
        // The data area starts below the title row when that row has a visible height.
        Data.Top = Title.Bottom > Title.Top ? Title.Bottom : Data.Top;
    }
    if (Distance != 0 && FPaintOptions->FastRecordScrolling()) {
        // The rows already painted move; only what comes into view is painted again.
        TGridDrawInfo Info;
        TCustomGrid::CalcDrawInfo(Info);
        // Each row scrolls by its height plus the grid line: height 18 and line width 1 with
        // Distance 2 move the pixels up 38. A negative distance moves them down.
        const int Pitch = DefaultRowHeight() + Info.Vert.EffectiveLineWidth;
        ScrollWindow(Handle(), 0, -Distance * Pitch, &Data, &Data);
        // The indicator cell of the current row is invalidated as well as the uncovered rows.
        InvalidateIndicator();
        return;
    }
    ::InvalidateRect(Handle(), &Data, false);
}

bool TwwCustomDBGrid::ParentIsLookupCombo() const
{
    // The parent's class ancestry is walked and names are compared ignoring case, so subclasses of
    // that class also match.
    for (const TMetaClass* Class = Parent() != nullptr ? Parent()->ClassType() : nullptr;
         Class != nullptr; Class = Class->ClassParent())
        if (SameText(Class->ClassName(), "TwwDBCustomLookupcombo"))
            return true;
    return false;
}

// The indicator button streams as the grid's child whoever owns it.
void TwwCustomDBGrid::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TCustomGrid::GetChildren(Proc, Root);
    TwwIButton* Button = FIndicatorButton;
    // The grid streams the button itself only when the grid owns and parents it and is not the
    // root being written.
    if (Button != nullptr && Button->Owner() != Root && Button->Owner() == this &&
        Button->Parent() == this)
        Proc(Button);
}

bool TwwCustomDBGrid::ExecuteAction(TBasicAction* Action)
{
    // The base grid handles the action first; the data link is asked only when the base grid
    // declines it.
    return TCustomGrid::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TwwCustomDBGrid::UpdateAction(TBasicAction* Action)
{
    return TCustomGrid::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}
