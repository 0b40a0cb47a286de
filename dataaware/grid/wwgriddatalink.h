// dataaware/grid/wwgriddatalink.h: the grid's data link: the field map turning data columns
// into the dataset's fields, and the link's events handed to the grid.
#pragma once

#include "platform/db/datasource.h"

#include <string>
#include <vector>

class TwwCustomDBGrid;
class TField;

class TwwGridDataLink : public TDataLink {
public:
    // The most columns a grid maps.
    static constexpr int MaxMappedFields = 16380;

    explicit TwwGridDataLink(TwwCustomDBGrid* AGrid);
    ~TwwGridDataLink() override;

    TwwCustomDBGrid* Grid() const { return FGrid; }

    // Appends the field named FieldName; false (the map unchanged) when the dataset lacks it.
    // Raises EInvalidGridOperation past MaxMappedFields.
    bool AddMapping(const std::string& FieldName);
    void ClearMapping();
    int FieldMapSize() const { return static_cast<int>(FFieldMap.capacity()); }
    int FieldCount() const { return static_cast<int>(FFieldMap.size()); }
    // The dataset's field shown by data column I; nil outside the map.
    TField* Fields(int I) const;
    // The dataset's DefaultFields; true without a dataset.
    bool DefaultFields() const;

    bool Modified() const { return FModified; }
    void SetModified() { FModified = true; }
    bool InUpdateData() const { return FInUpdateData; }
    // Escape: shows the field again when the cell was changed, else cancels the record (asking
    // first when it was modified).
    void Reset();

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void LayoutChanged() override;
    void EditingChanged() override;
    void FocusControl(TField*& Field) override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

private:
    TwwCustomDBGrid* FGrid;
    // Entry i: the dataset index of the field of data column i. Grows 8, 16, ... to the
    // limit by hand so the capacity is what the map promises.
    std::vector<int> FFieldMap;
    bool FModified = false;
    bool FInUpdateData = false;
};
