// dataaware/dialogs/wwfilterrecordtest.h: one criterion tested against one record's value, as
// local filtering runs it record by record. Texts compare ordinally, both sides upper-cased
// without case-sensitivity; float ranges allow Epsilon; a date-time maximum without a time
// takes the whole day. A null value matches the null word and fails every range bound.
#pragma once

#include "dataaware/dialogs/wwfilterinfo.h"

#include <string>

// A field's value in the record under test, at its own size: the text as the field shows it
// (dates by DateToStr, TimeToStr, DateTimeToStr; rich text as plain text).
struct TwwRecordValue {
    TFieldType DataType = ftString;
    int Size = 0;
    bool IsNull = false;
    std::string Text;
};

struct TwwRecordTestSettings {
    TwwValueWords Words;
    double Epsilon = 0.0001;
    unsigned PadChar = 'z';
};

// Whether the record passes the criterion, before a non-matching criterion is inverted.
// A value that does not read for the field's type matches nothing.
bool CriterionMatchesValue(const TwwFieldInfo& Criterion, const TwwRecordValue& Value,
                           const TwwRecordTestSettings& Settings);
// The same with a non-matching criterion inverted: the record's fate under this criterion.
bool RecordPassesCriterion(const TwwFieldInfo& Criterion, const TwwRecordValue& Value,
                           const TwwRecordTestSettings& Settings);
