// dataaware/grid/wwlookupvalues.h: TwwLookupValues, the lookup side of a lookup combo: the
// lookup table (held by a data source of its own), the value fields (up to three, from
// LookupField) and the display field, the texts of the chosen record (V1 to V3 and D), the
// selected row, and the lookup table put on the record of the bound values.
#pragma once

#include "platform/rtl/stringlist.h"

#include <memory>
#include <string>

class TDataSet;
class TDataSource;
class TField;
class TwwDBCustomLookupCombo;

// The text a combo refuses a data source or lookup table with that would feed the other.
extern const char* const wwDuplicateSourceText;
// A field's text; empty without a field.
std::string LookupFieldText(TField* Field);

class TwwLookupValues {
public:
    explicit TwwLookupValues(TwwDBCustomLookupCombo& Combo);
    ~TwwLookupValues();
    TwwLookupValues(const TwwLookupValues&) = delete;
    TwwLookupValues& operator=(const TwwLookupValues&) = delete;

    TDataSource* LookupSource() const { return FSource.get(); }
    TDataSet* LookupTable() const;
    // Refused ("Unable to use duplicate DataSource and LookupSource") when the table is the
    // dataset the combo is bound to.
    void SetLookupTable(TDataSet* Value);
    const std::string& LookupField() const { return FLookupField; }
    void SetLookupField(const std::string& Value);
    TStringList* Selected() const { return FSelected.get(); }
    bool LookupActive() const;

    // The fields resolved on the open lookup table; nil when absent. Index 0 to 2.
    TField* ValueField(int Index) const;
    TField* DisplayField() const;
    const std::string& DisplayFieldName() const { return FDisplayName; }
    // The value field is the display field.
    bool ValueIsDisplay() const;
    int LookupFieldCount() const { return FCount; }
    // Re-resolves the fields; Raise: "Field '%s' not found" when the value field is missing.
    void UpdateLookupFields(bool Raise);
    // Clears the texts and shows the bound value again.
    void ResetLookup();

    // Stores V1, finds the matching record and computes D.
    void SetValue(const std::string& Text);
    // Relocates the record of V1 and makes D the text.
    void SearchDisplay(const std::string& Text);
    // Puts the lookup table on the record of the bound values; the found flag.
    bool FindCurrent(bool WithDisplayOrder);
    bool ListFound() const { return FListFound; }
    // The value fields' texts into V1 to V3.
    void ReadValueFields();

    std::string V1, V2, V3, D;
    int SelectedRow = -1;
    // Raised while the combo shows its bound value.
    int ShowingBound = 0;

private:
    bool LocateCurrent();
    bool FindLinked(bool& Handled);
    bool SearchLastPair(const std::string& KeyField, const std::string& LookupKey);

    TwwDBCustomLookupCombo& FCombo;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TStringList> FSelected;
    std::string FLookupField;
    std::string FValueNames[3];
    std::string FDisplayName;
    int FCount = 0;
    bool FListFound = false;
};
