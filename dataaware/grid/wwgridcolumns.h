// dataaware/grid/wwgridcolumns.h: the grid's column objects (one per mapped field, with its
// footer value and the row flags the line painter keeps), the column-information cache the
// drawing, hit testing and editor read, and the reading and editing of Selected lines.
#pragma once

#include "platform/rtl/stringlist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TwwCustomDBGrid;
class TWinControl;

// Row flags of a column: one byte per data row shown.
enum : std::uint8_t {
    wwRowFlagBottomLine = 1, // draw the row's bottom line
    wwRowFlagTopLine = 2,    // draw the row's top line
};

// One grid column's own values. A column made without a grid (the placeholder) answers every
// query with an empty value or false and ignores changes.
class TwwColumn {
public:
    TwwColumn(TwwCustomDBGrid* AGrid, const std::string& AFieldName);

    const std::string& FieldName() const { return FFieldName; }
    TwwCustomDBGrid* Grid() const { return FGrid; }
    bool IsPlaceholder() const { return FGrid == nullptr; }

    const std::string& FooterValue() const { return FFooterValue; }
    // On change, stores the text and invalidates the footer strip.
    void SetFooterValue(const std::string& Value);
    // Without invalidating (a rebuild handing the value on).
    void KeepFooterValue(const std::string& Value) { FFooterValue = Value; }

    // From the field with UseTFields, else from the column's Selected line.
    int DisplayWidth() const;
    void SetDisplayWidth(int Chars);
    std::string Title() const;
    bool IsReadOnly() const;
    std::string GroupName() const;

    // The row flags, sized to Rows (at least) on each call and kept; never written past their
    // size, however many rows the grid shows.
    std::uint8_t* RowFlags(int Rows);
    std::uint8_t RowFlag(int Row) const;
    void SetRowFlag(int Row, std::uint8_t Value);
    int RowFlagCount() const { return static_cast<int>(FRowFlags.size()); }

private:
    std::string FFieldName;
    TwwCustomDBGrid* FGrid;
    std::string FFooterValue;
    std::vector<std::uint8_t> FRowFlags;
};

// What a grid column (the indicator included) shows, read by the painting, the hit testing and
// the editor; rebuilt at the end of every column layout.
struct TwwCacheColInfoItem {
    TWinControl* Control = nullptr;
    std::string ControlType;
    std::string Params;
    bool AlwaysPaint = false;
    // Written by the line painter with the cell background state.
    bool WhiteBackground = true;
};

// Parts of a Selected line: field name, width, title, read-only flag, group.
enum TwwSelectedPart {
    spFieldName = 0,
    spWidth = 1,
    spTitle = 2,
    spReadOnly = 3,
    spGroup = 4,
};

// Part Part of the line for FieldName (ignoring case); read-only "F" when missing.
std::string GetSelectedPart(const TStrings* List, const std::string& FieldName,
                            TwwSelectedPart Part);
// Replaces Part (width, title, read-only or group) of line LineIndex, or of the line for
// FieldName when LineIndex is -1, and rewrites the line: name, width, title and read-only flag
// joined by TAB, then TAB and the group when it is not empty.
void SetSelectedPart(TStrings* List, const std::string& FieldName, const std::string& Value,
                     int LineIndex, TwwSelectedPart Part);
// The index of the line whose field name equals FieldName ignoring case; -1 when none.
int FindSelectedLine(const TStrings* List, const std::string& FieldName);
// The TAB-separated parts of a line.
std::vector<std::string> SelectedLineParts(const std::string& Line);

// The grid's column objects and cache.
class TwwGridColumns {
public:
    explicit TwwGridColumns(TwwCustomDBGrid& Grid);
    ~TwwGridColumns();

    int Count() const { return static_cast<int>(FColumns.size()); }
    // The column of FieldName ignoring case, else the placeholder.
    TwwColumn* ColumnByName(const std::string& FieldName) const;
    // With mapped fields the column of the mapped field's name, without fields the column named
    // by Selected line Index; the placeholder beyond the end.
    TwwColumn* ColumnOfDataCol(int Index) const;
    // The Index-th column while Index is below the field count (the Selected count without
    // fields), else the placeholder.
    TwwColumn* ColumnAt(int Index) const;
    TwwColumn* Placeholder() const { return FPlaceholder.get(); }

    // One column per name, each keeping the footer value of the old column of its name.
    void Rebuild(const std::vector<std::string>& FieldNames);

    // The cache: one item per grid column, the indicator included.
    void BuildCache();
    int CacheCount() const { return static_cast<int>(FCache.size()); }
    // Nil beyond the cache.
    TwwCacheColInfoItem* CacheItem(int GridCol);
    const TwwCacheColInfoItem* CacheItem(int GridCol) const;

private:
    TwwCustomDBGrid& FGrid;
    std::vector<std::unique_ptr<TwwColumn>> FColumns;
    std::unique_ptr<TwwColumn> FPlaceholder;
    std::vector<TwwCacheColInfoItem> FCache;
};
