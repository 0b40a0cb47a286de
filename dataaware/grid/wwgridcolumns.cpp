// dataaware/grid/wwgridcolumns.cpp: column objects, Selected lines and the column cache.
#include "dataaware/grid/wwgridcolumns.h"

#include "dataaware/base/wwfieldlists.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/field.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>

std::vector<std::string> SelectedLineParts(const std::string& Line)
{
    // An empty line still gives one empty part, so reading [spFieldName] is always in range.
    std::vector<std::string> Parts = wwcommon::SplitFieldLine(Line, '\t');
    if (Parts.empty())
        Parts.emplace_back();
    return Parts;
}

int FindSelectedLine(const TStrings* List, const std::string& FieldName)
{
    int Index = -1;
    // Index is read only when the lookup reports a match.
    return wwcommon::FindColumnLine(const_cast<TStrings*>(List), FieldName, Index) ? Index : -1;
}

std::string GetSelectedPart(const TStrings* List, const std::string& FieldName,
                            TwwSelectedPart Part)
{
    const int Line = FindSelectedLine(List, FieldName);
    // A missing line, or a line too short for the part, reads as "" (as "F" for the read-only
    // flag). For example, "Qty\t8" gives "8" for spWidth, "" for spTitle and "F" for spReadOnly.
    if (Line < 0)
        return Part == spReadOnly ? "F" : "";
    const std::vector<std::string> Parts = SelectedLineParts(List->Get(Line));
    if (std::size_t(Part) < Parts.size())
        return Parts[std::size_t(Part)];
    return Part == spReadOnly ? "F" : "";
}

void SetSelectedPart(TStrings* List, const std::string& FieldName, const std::string& Value,
                     int LineIndex, TwwSelectedPart Part)
{
    const int Line = LineIndex >= 0 ? LineIndex : FindSelectedLine(List, FieldName);
    // The field name part is never rewritten; an index outside the list changes nothing.
    if (Line < 0 || Line >= List->Count() || Part == spFieldName)
        return;
    std::vector<std::string> Parts = SelectedLineParts(List->Get(Line));
    // Short lines are padded to five parts; any parts beyond the group are dropped.
    Parts.resize(5);
    if (Parts[spReadOnly].empty())
        Parts[spReadOnly].assign(1, 'F');
    Parts[std::size_t(Part)] = Value;
    // An empty group is left off the end. For example, setting the title of "Qty\t8" to "Amount"
    // writes "Qty\t8\tAmount\tF".
    if (Parts[spGroup].empty())
        Parts.pop_back();
    std::string Text;
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        if (I > 0)
            Text.push_back('\t');
        Text.append(Parts[I]);
    }
    List->Put(Line, Text);
}

// TwwColumn

TwwColumn::TwwColumn(TwwCustomDBGrid* AGrid, const std::string& AFieldName)
    : FFieldName(AFieldName), FGrid(AGrid)
{
}

void TwwColumn::SetFooterValue(const std::string& Value)
{
    // The placeholder ignores the value. An unchanged value causes no footer repaint.
    if (FGrid == nullptr || Value == FFooterValue)
        return;
    FFooterValue = Value;
    FGrid->InvalidateFooter();
}

namespace {

TField* FieldOfColumn(const TwwCustomDBGrid* Grid, const std::string& Name)
{
    TDataSet* Set = Grid->DataLink()->DataSet();
    return Set != nullptr ? Set->FindField(Name) : nullptr;
}

} // namespace

int TwwColumn::DisplayWidth() const
{
    if (FGrid == nullptr)
        return 0;
    // A field the dataset does not have falls back to the Selected line, whose width reads as 0
    // when it is not a number.
    if (FGrid->UseTFields())
        if (TField* F = FieldOfColumn(FGrid, FFieldName))
            return F->DisplayWidth();
    return StrToIntDef(GetSelectedPart(FGrid->Selected(), FFieldName, spWidth), 0);
}

void TwwColumn::SetDisplayWidth(int Chars)
{
    if (FGrid == nullptr)
        return;
    // BeginLayout and EndLayout stay paired even when a write throws. SetColumnAttributes runs
    // only after a successful write.
    FGrid->Layout()->BeginLayout();
    try {
        // The Selected line is always updated, so the width survives switching UseTFields off.
        SetSelectedPart(FGrid->Selected(), FFieldName, IntToStr(Chars), -1, spWidth);
        if (FGrid->UseTFields())
            if (TField* F = FieldOfColumn(FGrid, FFieldName))
                F->SetDisplayWidth(Chars);
    } catch (...) {
        FGrid->Layout()->EndLayout();
        throw;
    }
    FGrid->Layout()->EndLayout();
    FGrid->SetColumnAttributes();
}

std::string TwwColumn::Title() const
{
    if (FGrid == nullptr)
        return {};
    if (FGrid->UseTFields())
        if (TField* F = FieldOfColumn(FGrid, FFieldName))
            return F->DisplayLabel();
    return GetSelectedPart(FGrid->Selected(), FFieldName, spTitle);
}

bool TwwColumn::IsReadOnly() const
{
    // Only "T" makes a column read-only; any other text, or no line at all, reads as writable.
    return FGrid != nullptr && GetSelectedPart(FGrid->Selected(), FFieldName, spReadOnly) == "T";
}

std::string TwwColumn::GroupName() const
{
    return FGrid != nullptr ? GetSelectedPart(FGrid->Selected(), FFieldName, spGroup) : "";
}

std::uint8_t* TwwColumn::RowFlags(int Rows)
{
    if (FGrid == nullptr)
        return nullptr;
    // The flags grow but never shrink, and new bytes start at 0. Rows of 0 or less returns the
    // current buffer, which may be null when it is empty.
    if (Rows > 0 && std::size_t(Rows) > FRowFlags.size())
        FRowFlags.resize(std::size_t(Rows), 0);
    return FRowFlags.data();
}

std::uint8_t TwwColumn::RowFlag(int Row) const
{
    return Row >= 0 && std::size_t(Row) < FRowFlags.size() ? FRowFlags[std::size_t(Row)] : 0;
}

void TwwColumn::SetRowFlag(int Row, std::uint8_t Value)
{
    if (FGrid == nullptr || Row < 0)
        return;
    // Writing past the end grows the flags to Row + 1 with zeros in between.
    if (std::size_t(Row) >= FRowFlags.size())
        FRowFlags.resize(std::size_t(Row) + 1, 0);
    FRowFlags[std::size_t(Row)] = Value;
}

// TwwGridColumns

TwwGridColumns::TwwGridColumns(TwwCustomDBGrid& Grid)
    : FGrid(Grid), FPlaceholder(std::make_unique<TwwColumn>(nullptr, ""))
{
}

TwwGridColumns::~TwwGridColumns() = default;

TwwColumn* TwwGridColumns::ColumnByName(const std::string& FieldName) const
{
    // The search is case-insensitive and returns the first match. It never returns nullptr, so
    // callers may call members on the result without checking.
    for (const auto& Column : FColumns)
        if (SameText(Column->FieldName(), FieldName))
            return Column.get();
    return FPlaceholder.get();
}

TwwColumn* TwwGridColumns::ColumnOfDataCol(int Index) const
{
    if (FGrid.FieldCount() > 0) {
        TField* F = FGrid.Field(Index);
        // When fields are mapped, Index follows the field map, not the Selected lines.
        return F != nullptr ? ColumnByName(F->FieldName()) : FPlaceholder.get();
    }
    if (Index < 0 || Index >= FGrid.Selected()->Count())
        return FPlaceholder.get();
    return ColumnByName(SelectedLineParts(FGrid.Selected()->Get(Index))[spFieldName]);
}

TwwColumn* TwwGridColumns::ColumnAt(int Index) const
{
    const int Limit = FGrid.FieldCount() > 0 ? FGrid.FieldCount() : FGrid.Selected()->Count();
    // Index must be below both the field (or Selected) count and the number of column objects.
    if (Index < 0 || Index >= Limit || Index >= Count())
        return FPlaceholder.get();
    return FColumns[std::size_t(Index)].get();
}

void TwwGridColumns::Rebuild(const std::vector<std::string>& FieldNames)
{
    std::vector<std::unique_ptr<TwwColumn>> Fresh;
    Fresh.reserve(FieldNames.size());
    for (const std::string& Name : FieldNames) {
        auto Column = std::make_unique<TwwColumn>(&FGrid, Name);
        // The footer values are copied from the old columns before the swap. The old column
        // objects are destroyed when Fresh leaves scope, so TwwColumn pointers obtained before a
        // rebuild must not be kept.
        Column->KeepFooterValue(ColumnByName(Name)->FooterValue());
        Fresh.push_back(std::move(Column));
    }
    FColumns.swap(Fresh);
}

TwwCacheColInfoItem* TwwGridColumns::CacheItem(int GridCol)
{
    return GridCol >= 0 && std::size_t(GridCol) < FCache.size() ? &FCache[std::size_t(GridCol)]
                                                                : nullptr;
}

const TwwCacheColInfoItem* TwwGridColumns::CacheItem(int GridCol) const
{
    return GridCol >= 0 && std::size_t(GridCol) < FCache.size() ? &FCache[std::size_t(GridCol)]
                                                                : nullptr;
}

void TwwGridColumns::BuildCache()
{
    // Every item is reset to its defaults first. Columns with no field, such as the indicator,
    // keep the default item.
    FCache.assign(std::size_t(std::max(FGrid.ColCount(), 0)), TwwCacheColInfoItem{});
    for (int GridCol = 0; GridCol < FGrid.ColCount(); ++GridCol) {
        TField* F = FGrid.ColField(GridCol - FGrid.IndicatorOffset());
        if (F == nullptr)
            continue;
        TwwCacheColInfoItem& Item = FCache[std::size_t(GridCol)];
        FGrid.ControlTypeOfField(F->FieldName(), Item.ControlType, Item.Params);
        if (!wwcommon::IsEmbeddableControlType(Item.ControlType))
            continue;
        const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Item.Params, ';');
        // The second ";" part of the parameters turns on painting in every cell. For example,
        // "X;T" does, and "X" or "X;F" does not.
        Item.AlwaysPaint = Parts.size() > 1 && Parts[1] == "T";
        if (!FGrid.Editing()->IsDateTimePicker(GridCol))
            Item.Control = FGrid.Editing()->FindControlForCell(GridCol);
        // A column whose embedded control is not found, including every date-time picker column,
        // loses its control type and AlwaysPaint; its parameters stay.
        if (Item.Control == nullptr) {
            Item.AlwaysPaint = false;
            Item.ControlType.clear();
        }
    }
}

// The grid's column operations.

TwwColumn* TwwCustomDBGrid::ColumnByName(const std::string& FieldName) const
{
    return FColumns->ColumnByName(FieldName);
}

TwwColumn* TwwCustomDBGrid::ColumnOfDataCol(int Index) const
{
    return FColumns->ColumnOfDataCol(Index);
}

TwwColumn* TwwCustomDBGrid::ColumnAt(int Index) const
{
    return FColumns->ColumnAt(Index);
}

void TwwCustomDBGrid::BuildColumnInfoCache()
{
    FColumns->BuildCache();
}
