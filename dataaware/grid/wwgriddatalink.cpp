// dataaware/grid/wwgriddatalink.cpp: the grid's data link and field map, and the grid's data
// operations: its source, its fields by column, and the base grid's editor contract.
#include "dataaware/grid/wwgriddatalink.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwnumbertext.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/dialogservice.h"

TwwGridDataLink::TwwGridDataLink(TwwCustomDBGrid* AGrid) : FGrid(AGrid)
{
    // The link is marked as feeding a visual control.
    SetVisualControl(true);
}

TwwGridDataLink::~TwwGridDataLink()
{
    ClearMapping();
}

bool TwwGridDataLink::AddMapping(const std::string& FieldName)
{
    // The 256-column limit is checked before the field is looked up, so the limit throws even for
    // an unknown name.
    if (FieldCount() >= MaxMappedFields)
        throw EInvalidGridOperation("Grid requested to display more than 256 columns");
    TDataSet* Set = DataSet();
    TField* Field = Set != nullptr ? Set->FindField(FieldName) : nullptr;
    if (Field == nullptr)
        return false;
    // Capacity starts at 8 and then doubles, capped at MaxMappedFields: 8, 16, 32 and so on. The
    // Size < size() check also caps the value if doubling overflows.
    if (FFieldMap.capacity() == 0) {
        FFieldMap.reserve(8);
    } else if (FFieldMap.size() == FFieldMap.capacity()) {
        std::size_t Size = 2 * FFieldMap.capacity();
        if (Size > std::size_t(MaxMappedFields) || Size < FFieldMap.size())
            Size = MaxMappedFields;
        std::vector<int> Grown;
        Grown.reserve(Size);
        Grown.assign(FFieldMap.begin(), FFieldMap.end());
        FFieldMap.swap(Grown);
    }
    // The field's index in the dataset is stored, not the field; Fields() looks the field up again
    // on each call.
    FFieldMap.push_back(Field->Index());
    return true;
}

void TwwGridDataLink::ClearMapping()
{
    // Swapping with an empty vector also frees the capacity, so the next AddMapping reserves 8
    // again.
    std::vector<int>().swap(FFieldMap);
}

TField* TwwGridDataLink::Fields(int I) const
{
    TDataSet* Set = DataSet();
    if (Set == nullptr || I < 0 || I >= FieldCount())
        return nullptr;
    const int Index = FFieldMap[std::size_t(I)];
    // An index that no longer exists in the dataset gives nullptr instead of reading past its
    // fields.
    return Index < Set->FieldCount() ? Set->Fields()->Fields(Index) : nullptr;
}

bool TwwGridDataLink::DefaultFields() const
{
    TDataSet* Set = DataSet();
    // Without a dataset the link reports default fields.
    return Set == nullptr || Set->DefaultFields();
}

void TwwGridDataLink::Reset()
{
    // A pending grid edit is thrown away by refreshing the grid's record from the data. A dataset
    // in edit or insert is cancelled, but when it holds changes the user is asked first, and "No"
    // keeps them.
    if (FModified) {
        RecordChanged(nullptr);
        return;
    }
    TDataSet* Set = DataSet();
    if (Set == nullptr)
        return;
    const TDataSetState State = Set->State();
    if (State != dsEdit && State != dsInsert)
        return;
    if (Set->Modified() && MessageDlg(CreateDefaultIntl()->UserMessages()->wwDBGridDiscardChanges(),
                                      mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    Set->Cancel();
}

void TwwGridDataLink::ActiveChanged()
{
    FGrid->LinkActive(Active());
}

void TwwGridDataLink::DataSetChanged()
{
    FGrid->DataChanged();
    // FModified is cleared after the grid has rebuilt from the new data.
    FModified = false;
}

void TwwGridDataLink::DataSetScrolled(int Distance)
{
    FGrid->Scroll(Distance);
}

void TwwGridDataLink::LayoutChanged()
{
    FGrid->LayoutChanged();
}

void TwwGridDataLink::EditingChanged()
{
    FGrid->InvalidateIndicator();
    TDataSource* Source = DataSource();
    // Entering edit or insert asks the grid to update its footers.
    if (Source != nullptr && (Source->State() == dsEdit || Source->State() == dsInsert))
        FGrid->Records()->SetNeedFooterUpdate(true);
}

void TwwGridDataLink::FocusControl(TField*& Field)
{
    if (Field == nullptr)
        return;
    FGrid->SetSelectedField(Field);
    // Field is set to nullptr only when the grid selected that field and took focus; a non-null
    // result tells the caller it still needs handling.
    if (FGrid->SelectedField() == Field && FGrid->EnsureFocus())
        Field = nullptr;
}

void TwwGridDataLink::RecordChanged(TField* Field)
{
    // While UpdateData is writing, a change to one field neither refreshes the grid's record nor
    // clears FModified. The field-changed notification still fires in edit or insert.
    if (Field == nullptr || !FInUpdateData) {
        FGrid->Records()->RecordChanged(Field);
        FModified = false;
    }
    TDataSet* Set = DataSet();
    if (Field != nullptr && Set != nullptr && (Set->State() == dsEdit || Set->State() == dsInsert))
        FGrid->DoFieldChanged(Field);
}

void TwwGridDataLink::UpdateData()
{
    // FInUpdateData is cleared on every path: refusal, exception and success.
    FInUpdateData = true;
    try {
        // A refused text stays pending rather than being dropped as if written.
        if (FModified && !FGrid->Records()->WriteEdit()) {
            FInUpdateData = false;
            return;
        }
    } catch (...) {
        FInUpdateData = false;
        throw;
    }
    FModified = false;
    FInUpdateData = false;
}

// The grid's data operations.

TDataSource* TwwCustomDBGrid::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwCustomDBGrid::SetDataSource(TDataSource* Value)
{
    // Setting the current source again does nothing; otherwise the grid follows the link's new
    // active state.
    if (Value == DataSource())
        return;
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
    LinkActive(FDataLink->Active());
}

void TwwCustomDBGrid::SetUseTFields(bool Value)
{
    if (Value == FUseTFields)
        return;
    FUseTFields = Value;
    // The original widths are dropped because they came from the other width source.
    FLayout->DropOriginalWidths();
    LayoutChanged();
}

void TwwCustomDBGrid::SetSelected(const TStrings* Value)
{
    FSelected->Assign(Value);
    LayoutChanged();
}

int TwwCustomDBGrid::FieldCount() const
{
    return FDataLink->FieldCount();
}

TField* TwwCustomDBGrid::Field(int I) const
{
    return FDataLink->Fields(I);
}

TField* TwwCustomDBGrid::ColField(int DataCol) const
{
    // Without an active link no field is given, even when a mapping exists.
    if (DataCol < 0 || !FDataLink->Active() || DataCol >= FDataLink->FieldCount())
        return nullptr;
    return FDataLink->Fields(DataCol);
}

std::string TwwCustomDBGrid::ColumnFieldName(int ACol) const
{
    const int DataCol = ACol - IndicatorOffset();
    if (FDataLink->Active()) {
        TField* F = ColField(DataCol);
        return F != nullptr ? F->FieldName() : std::string();
    }
    if (DataCol < 0 || DataCol >= FSelected->Count())
        return {};
    return SelectedLineParts(FSelected->Get(DataCol))[spFieldName];
}

int TwwCustomDBGrid::SelectedIndex() const
{
    // On the indicator column this is -1.
    return Col() - IndicatorOffset();
}

void TwwCustomDBGrid::SetSelectedIndex(int Value)
{
    const int GridCol = Value + IndicatorOffset();
    // A negative index, one past the last column, or the current column changes nothing.
    if (Value < 0 || GridCol >= ColCount() || GridCol == Col())
        return;
    // A fixed data column is entered without asking SelectCell. The record is posted and the cell
    // control hidden first.
    if (GridCol < FixedCols()) {
        if (FDataLink->Active())
            FDataLink->UpdateRecord();
        HideCellControl();
        MoveCurrent(GridCol, Row(), true, false);
        InvalidateEditor();
        ColEnter();
        return;
    }
    // SelectCell may veto the move; ColExit runs only once the move is allowed.
    if (!SelectCell(GridCol, Row()))
        return;
    ColExit();
    MoveCurrent(GridCol, Row(), true, true);
    InvalidateEditor();
    ColEnter();
}

TField* TwwCustomDBGrid::SelectedField() const
{
    const int I = SelectedIndex();
    return I >= 0 && I < FieldCount() ? Field(I) : nullptr;
}

void TwwCustomDBGrid::SetSelectedField(TField* Value)
{
    if (Value == nullptr)
        return;
    // A field that is not mapped selects nothing.
    for (int I = 0; I < FieldCount(); ++I)
        if (Field(I) == Value)
            SetSelectedIndex(I);
}

bool TwwCustomDBGrid::HasActiveData() const
{
    TDataSet* Set = FDataLink->DataSet();
    return FDataLink->Active() && Set != nullptr && Set->Active();
}

void TwwCustomDBGrid::DefineFieldMap()
{
    TDataSet* Set = FDataLink->DataSet();
    // Without a dataset, the mapping and the column objects stay as they are.
    if (Set == nullptr)
        return;
    std::vector<std::string> Names;
    if (FUseTFields) {
        for (int I = 0; I < Set->FieldCount(); ++I) {
            TField* F = Set->Fields()->Fields(I);
            // Only visible fields are mapped, in the dataset's order.
            if (F->Visible() && FDataLink->AddMapping(F->FieldName()))
                Names.push_back(F->FieldName());
        }
    } else {
        for (int I = 0; I < FSelected->Count();) {
            const std::string Name = SelectedLineParts(FSelected->Get(I))[spFieldName];
            if (FDataLink->Active() && Set->FindField(Name) == nullptr) {
                FSelected->Delete(I);
                continue;
            }
            if (FDataLink->AddMapping(Name))
                Names.push_back(Name);
            ++I;
        }
    }
    // The columns are rebuilt from the names actually mapped, keeping their footer values.
    FColumns->Rebuild(Names);
}

// The base grid's editor contract.

std::string TwwCustomDBGrid::GetEditMask(int ACol, int /*ARow*/)
{
    TField* F = FDataLink->Active() ? ColField(ACol - IndicatorOffset()) : nullptr;
    return F != nullptr ? F->EditMask() : std::string();
}

std::string TwwCustomDBGrid::GetEditText(int ACol, int /*ARow*/)
{
    TField* F = FDataLink->Active() ? ColField(ACol - IndicatorOffset()) : nullptr;
    // The text is cached in FEditText.
    FEditText = F != nullptr ? F->EditText() : std::string();
    return FEditText;
}

void TwwCustomDBGrid::SetEditText(int /*ACol*/, int /*ARow*/, const std::string& Value)
{
    // Only the cached text changes here; nothing is written to the field.
    FEditText = Value;
}

int TwwCustomDBGrid::GetEditLimit()
{
    TField* F = SelectedField();
    // Only string fields give their size as the limit; all other fields give 0.
    return dynamic_cast<TStringField*>(F) != nullptr ? F->Size() : 0;
}

// A cell takes the keys the data-aware edit takes, judged on the editor's whole text and
// selection: the display format the text is read with decides as it does there.
bool TwwCustomDBGrid::CanEditAcceptKey(char Key)
{
    TField* F = SelectedField();
    if (!FDataLink->Active() || F == nullptr)
        return false;
    const TInplaceEdit* Editor = InplaceEditor();
    // Without an in-place editor, the field's own character check decides. Otherwise only numeric
    // fields pass a display format; other fields pass "".
    if (Editor == nullptr)
        return F->IsValidChar(Key);
    const auto* Numeric = dynamic_cast<const TNumericField*>(F);
    return wwnumbertext::KeyFitsField(F, Numeric != nullptr ? Numeric->DisplayFormat() : "",
                                      Editor->Text(), Editor->SelStart(), Editor->SelLength(), Key);
}

bool TwwCustomDBGrid::CanEditModify()
{
    TDataSet* Set = FDataLink->DataSet();
    TDataSource* Source = DataSource();
    // An empty dataset (Bof and Eof) in browse mode cannot be edited when the key options do not
    // allow insert.
    if (Set != nullptr && Source != nullptr && !FInput->KeyOptions().Contains(dgAllowInsert) &&
        Set->Bof() && Set->Eof() && Source->State() == dsBrowse)
        return false;
    if (FReadOnly || !FDataLink->Active() || FDataLink->ReadOnly() || FieldCount() == 0)
        return false;
    TField* F = SelectedField();
    if (F == nullptr)
        return false;
    // A calculated field that is not read-only is also editable when FEditCalculated is on.
    if (!F->CanModify() && !(FEditCalculated && F->Calculated() && !F->ReadOnly()))
        return false;
    if (ColumnOfDataCol(SelectedIndex())->IsReadOnly())
        return false;
    FDataLink->Edit();
    // If the dataset refused to enter edit, the cell stays read-only.
    if (!FDataLink->Editing())
        return false;
    // The link is marked modified so UpdateData writes the editor's text back.
    FDataLink->SetModified();
    return true;
}
