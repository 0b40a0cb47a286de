// dataaware/grid/wwgridembedded.cpp: finding and placing the controls that edit cells.
#include "dataaware/grid/wwgridembedded.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace wwgridembedded {

// The dataset's lines win only when ControlInfoInDataset is set and the dataset's property reads
// non-nil; otherwise the grid's own list is used.
TStrings* ControlTypeLines(TwwCustomDBGrid& Grid)
{
    TDataSet* Set = Grid.DataLink()->DataSet();
    if (Set != nullptr && Grid.Editing()->ControlInfoInDataset())
        if (TStrings* Lines = wwcommon::ReadControlTypeProperty(Set))
            return Lines;
    return Grid.Editing()->ControlType();
}

TComponent* SearchRoot(TwwCustomDBGrid& Grid)
{
    // The owner is used only when ecoSearchOwnerForm is set and the owner is a form; else the
    // parent form, which may be nil and then finds nothing.
    if (Grid.Editing()->EditControlOptions().Contains(ecoSearchOwnerForm))
        if (auto* Form = dynamic_cast<TCustomForm*>(Grid.Owner()))
            return Form;
    return GetParentForm(&Grid);
}

TWinControl* FindControlByName(TComponent* Root, TComponent* DataOwner, const std::string& Name)
{
    if (Root == nullptr || Name.empty())
        return nullptr;
    // Only the first dot splits. Example: "Frame1.Edit1" finds Edit1 inside Root's Frame1; when
    // Frame1 is not a frame on Root, Edit1 is looked up on DataOwner instead. A component that is
    // not windowed yields nil.
    const std::size_t Dot = Name.find('.');
    if (Dot == std::string::npos)
        return dynamic_cast<TWinControl*>(Root->FindComponent(Name));
    const std::string Inner = Name.substr(Dot + 1);
    if (auto* Frame = dynamic_cast<TCustomFrame*>(Root->FindComponent(Name.substr(0, Dot))))
        return dynamic_cast<TWinControl*>(Frame->FindComponent(Inner));
    return DataOwner != nullptr ? dynamic_cast<TWinControl*>(DataOwner->FindComponent(Inner))
                                : nullptr;
}

TWinControl* FindControlForCell(TwwCustomDBGrid& Grid, int ACol)
{
    if (Grid.Editing()->EditControlOptions().Contains(ecoDisableCustomControls))
        return nullptr;
    // ACol is a grid column and is shifted by IndicatorOffset to the data column.
    TField* F = Grid.ColField(ACol - Grid.IndicatorOffset());
    if (F == nullptr)
        return nullptr;
    TStrings* Lines = ControlTypeLines(Grid);
    if (Lines == nullptr)
        return nullptr;
    for (int I = 0; I < Lines->Count(); ++I) {
        const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Lines->Get(I), ';');
        // Each line is split on ';' into field name, control type and control name; lines for
        // other fields or non-embeddable types are skipped.
        if (Parts.size() < 2 || Parts[0] != F->FieldName() ||
            !wwcommon::IsEmbeddableControlType(Parts[1]))
            continue;
        // The first matching line decides alone: when its control is missing or unnamed, later
        // lines for the field are not tried.
        TDataSet* Set = Grid.DataLink()->DataSet();
        TWinControl* Control =
            FindControlByName(SearchRoot(Grid), Set != nullptr ? Set->Owner() : nullptr,
                              Parts.size() > 2 ? Parts[2] : std::string());
        // A control on a record-view form is refused.
        if (Control != nullptr &&
            wwcommon::InheritsFromClassName(GetParentForm(Control), "TwwRecordViewForm"))
            Control = nullptr;
        return Control;
    }
    return nullptr;
}

bool CanUseEmbeddedControl(TwwCustomDBGrid& Grid, int ACol)
{
    if (Grid.Editing()->EditControlOptions().Contains(ecoDisableCustomControls) ||
        Grid.ComponentState().Contains(csDesigning) || Grid.Options().Contains(dgRowSelect))
        return false;
    // An editable, writable grid always uses controls; otherwise only columns whose cached info
    // says their control is painted in every cell.
    if (Grid.Options().Contains(dgEditing) && !Grid.ReadOnly())
        return true;
    const TwwCacheColInfoItem* Item = Grid.Columns()->CacheItem(ACol);
    return Item != nullptr && Item->AlwaysPaint;
}

TRect PlaceRect(TwwCustomDBGrid& Grid, int ACol, int ARow)
{
    TRect R = Grid.CellRect(ACol, ARow);
    // Right to left the rectangle is mirrored across the client width. Example: width 500, cell
    // 10..110 becomes 390..490.
    if (Grid.BiDiMode() != bdLeftToRight && !IsRectEmpty(R)) {
        const int Width = Grid.ClientWidth();
        R = TRect{Width - R.Right, R.Top, Width - R.Left, R.Bottom};
    }
    return R;
}

TRect FitToControl(TwwCustomDBGrid& Grid, TWinControl* Control, TRect Cell)
{
    auto* Picker = dynamic_cast<TwwDBCustomDateTimePicker*>(Control);
    // Only the grid's own date-time picker is widened; other controls take the cell as it is.
    if (Picker == nullptr || Picker != Grid.Editing()->DateTimePicker() || IsRectEmpty(Cell))
        return Cell;
    const int Client = Grid.ClientWidth();
    // The picker's wanted width is capped at the client width, so it always fits inside the grid.
    const int Width = std::min(Picker->WidthForWholeValue(), Client);
    if (Width <= Cell.Width())
        return Cell;
    // Right to left the rectangle grows leftward from the cell's right edge, clamped at 0: cell
    // 20..70 with width 120 becomes 0..120. Left to right it grows rightward, clamped at the
    // client edge: client 400, cell 300..350 becomes 280..400.
    if (Grid.BiDiMode() != bdLeftToRight) {
        Cell.Left = std::max(0, Cell.Right - Width);
        Cell.Right = Cell.Left + Width;
    } else {
        Cell.Right = std::min(Client, Cell.Left + Width);
        Cell.Left = Cell.Right - Width;
    }
    return Cell;
}

TDataSource* DataSourceOf(TWinControl* Control)
{
    // The lookup combo is read through its own accessors; any other control goes through its
    // published property.
    if (auto* Combo = dynamic_cast<TwwDBCustomLookupCombo*>(Control))
        return Combo->DataSource();
    return wwcommon::ReadDataSourceProperty(Control);
}

std::string DataFieldOf(TWinControl* Control)
{
    if (auto* Combo = dynamic_cast<TwwDBCustomLookupCombo*>(Control))
        return Combo->DataField();
    return wwcommon::ReadDataFieldProperty(Control);
}

bool SetDataSourceOf(TWinControl* Control, TDataSource* Source)
{
    // For a non-combo control the answer is whether the property writer found and set the
    // property.
    auto* Combo = dynamic_cast<TwwDBCustomLookupCombo*>(Control);
    if (Combo == nullptr)
        return wwcommon::WriteDataSourceProperty(Control, Source);
    Combo->SetDataSource(Source);
    return true;
}

bool SetDataFieldOf(TWinControl* Control, const std::string& FieldName)
{
    auto* Combo = dynamic_cast<TwwDBCustomLookupCombo*>(Control);
    if (Combo == nullptr)
        return wwcommon::WriteDataFieldProperty(Control, FieldName);
    Combo->SetDataField(FieldName);
    return true;
}

} // namespace wwgridembedded

// The same search as a cell's control: the search root, then the dataset owner for a
// frame-qualified name.
TWinControl* TwwGridEditing::FindEmbeddedControl(const std::string& Name)
{
    TDataSet* Set = FGrid.DataLink()->DataSet();
    return wwgridembedded::FindControlByName(wwgridembedded::SearchRoot(FGrid),
                                             Set != nullptr ? Set->Owner() : nullptr, Name);
}

TWinControl* TwwGridEditing::FindControlForCell(int GridCol)
{
    // The named control from the column's ControlType line is tried first.
    TWinControl* Control = wwgridembedded::FindControlForCell(FGrid, GridCol);
    // Without a named control a date-time column is edited by the published grid's picker.
    if (Control == nullptr && FDateTimePicker != nullptr &&
        !FEditControlOptions.Contains(ecoDisableDateTimePicker) &&
        dynamic_cast<TDateTimeField*>(FGrid.ColField(GridCol - FGrid.IndicatorOffset())) != nullptr)
        Control = FDateTimePicker;
    return Control;
}

void TwwGridEditing::PlaceEmbeddedControl()
{
    const int Col = FGrid.Col();
    TWinControl* Control = FindControlForCell(Col);
    if (Control == nullptr)
        return;
    // An expand button is used even where embedded controls are otherwise not allowed.
    if (!wwgridembedded::CanUseEmbeddedControl(FGrid, Col) &&
        !wwcommon::InheritsFromClassName(Control, "TwwExpandButton"))
        return;
    // The control becomes active before the design-time and parent checks, so a control sitting
    // outside the grid is active but never moved.
    FActiveControl = Control;
    if (FGrid.ComponentState().Contains(csDesigning) || Control->Parent() != &FGrid)
        return;
    const TRect R = wwgridembedded::FitToControl(
        FGrid, Control, wwgridembedded::PlaceRect(FGrid, Col, FGrid.Row()));
    // Nothing is moved for an empty rectangle or when the top, left and right edges already match;
    // height is not compared.
    if (IsRectEmpty(R) || (Control->Top() == R.Top && Control->Left() == R.Left &&
                           Control->Left() + Control->Width() == R.Right))
        return;
    Control->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

TwwExpandButton* TwwCustomDBGrid::GetActiveExpandButton() const
{
    // Nil when no control is active or the active control is not an expand button.
    return dynamic_cast<TwwExpandButton*>(Editing()->ActiveControl());
}

bool TwwCustomDBGrid::IsExpandButtonExpanded() const
{
    TwwExpandButton* Button = GetActiveExpandButton();
    return Button != nullptr && Button->Expanded();
}

bool TwwCustomDBGrid::ExpandButtonHasFocus() const
{
    TwwExpandButton* Button = GetActiveExpandButton();
    // Only an expanded button with a detail grid that has a window handle can hold focus.
    if (Button == nullptr || !Button->Expanded() || Button->Grid() == nullptr ||
        !Button->Grid()->HandleAllocated())
        return false;
    // A grid as the detail counts with its editor, which is its child.
    const HWND Detail = Button->Grid()->Handle();
    const HWND Focus = GetFocus();
    return Focus != 0 && (Focus == Detail || IsChild(Detail, Focus));
}

void TwwCustomDBGrid::CollapseButton(TwwExpandButton* Button)
{
    // Any exception raised while collapsing is swallowed, so callers go on.
    try {
        Button->SetExpanded(false);
    } catch (...) {
    }
}

void TwwCustomDBGrid::CollapseExpandButtons(TWinControl* Control)
{
    if (Control == nullptr)
        return;
    // Only direct child controls are searched, and only the first expanded button is collapsed.
    for (int I = 0; I < Control->ControlCount(); ++I) {
        auto* Button = dynamic_cast<TwwExpandButton*>(Control->Controls(I));
        if (Button == nullptr || !Button->Expanded())
            continue;
        CollapseButton(Button);
        return;
    }
}

void TwwCustomDBGrid::SetRowParityBase(int Value)
{
    // The painter's parity flips when the offset moves by an odd amount: from 3 to 6 the
    // difference 3 flips it, from 2 to 6 it stays.
    if ((Value - Records()->RowOffset()) % 2 != 0)
        Painter()->FlipRowParity();
    Records()->SetRowOffset(Value);
}
