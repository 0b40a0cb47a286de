// dataaware/grid/wwlookupsearch.h: TwwLookupSearch, how a lookup combo searches its lookup
// table: by the table's index when it is a library table with index fields, else sequentially
// (Locate, or the combo's custom search handler); the table's order for value lookups or for
// display; the incremental search of the edit text with its completion.
#pragma once

#include <string>

class TField;
class TwwDBCustomLookupCombo;

// Value cut to the field's size in bytes, never inside a UTF-8 character; as it is for a
// field without a size or a value that fits.
std::string CutToFieldSize(const std::string& Value, TField* Field);
std::string CutUtf8ToBytes(const std::string& Value, std::size_t Size);

class TwwLookupSearch {
public:
    explicit TwwLookupSearch(TwwDBCustomLookupCombo& Combo) : FCombo(Combo) {}

    // Not a library table, no index definitions or fields, or a custom handler.
    bool UsesSequentialPath() const;
    // The field a detail lookup table is searched on (set by SetLookupOrder).
    const std::string& KeyFieldName() const { return FKeyField; }
    void SetLookupOrder(bool ForDisplay);
    void PerformSearch();
    bool FindLookupValue(const std::string& Value, const std::string& FieldName, bool Partial);
    bool LocateLookupValue(const std::string& Value, const std::string& FieldName, bool Partial,
                           bool CaseSensitive, bool PerformLookup);

private:
    // The key field's position among the current index fields: 0 for an empty name, -1 when
    // absent or without index fields.
    int KeyFieldPosition() const;
    bool SearchByIndex(const std::string& Text, bool Partial);
    bool SearchSequentially(const std::string& Text, bool& Stop);

    TwwDBCustomLookupCombo& FCombo;
    std::string FKeyField;
};
