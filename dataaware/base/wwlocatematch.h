// dataaware/base/wwlocatematch.h: how the locate search compares one value with the searched
// text: the text a stored value reads as, the three string matches and the numeric one.
#pragma once

#include "dataaware/base/wwlocate.h"
#include "platform/db/fieldtypes.h"
#include "platform/rtl/variant.h"

#include <string>

// A value read from the engine as the search compares it: blank is empty; numbers, Booleans
// ("True"/"False"), dates and times as the locale writes them; a date-time by its date; the
// types without a text (blobs, bytes) empty.
std::string EngineValueText(const Variant& Value, TFieldType Type);

// Whether a field type is compared as a number in an exact search.
bool IsNumericMatchType(TFieldType Type);

// One search: the text, folded once unless case-sensitive, and how values are matched.
class TwwLocateMatch {
public:
    TwwLocateMatch(const std::string& Text, TwwLocateMatchType MatchType, bool CaseSensitive,
                   TFieldType FieldType);

    // The searched text as the values are compared with it.
    const std::string& Target() const { return FTarget; }
    // Value (as text) matches: compared as a number for an exact search of a number field
    // with a text, never matching when the text is no number; else as text.
    bool Matches(const std::string& Value) const;
    // The string match alone.
    bool TextMatches(const std::string& Value) const;
    // Whether the value already folds as it would be compared.
    std::string Fold(const std::string& Value) const;

private:
    std::string FTarget;
    TwwLocateMatchType FMatchType;
    bool FCaseSensitive;
    bool FNumeric = false; // an exact search of a number field with a text
    bool FTargetIsNumber = false;
    double FNumber = 0;
};
