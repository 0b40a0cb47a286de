/*
 * Tests on fields and field types used before searching or filtering. It checks whether a dataset
 * has a named field and whether a field is calculated, lookup or outside the engine datasets. It
 * also checks which types are numeric or searchable, and whether a typed text reads as a value of
 * a type. Text parsing is passed to wwnumbertext and wwdatetext. IsValidTextForFieldType is the
 * shared core: the field-based checks wrap it, IsKeyTextOfFieldType adds integer ranges on top,
 * and IsNonEmptyValidTextForField rejects empty text for value types first.
 */
#include "dataaware/base/wwfieldtests.h"

#include "dataaware/base/wwdatetext.h"
#include "dataaware/base/wwnumbertext.h"

#include "platform/db/dbdataset.h"
#include "platform/db/field.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <limits>

namespace wwcommon {

bool DataSetHasField(TObject* Object, const std::string& Name)
{
    auto* DataSet = dynamic_cast<TDataSet*>(Object);
    // Any object that is not a dataset, including null, has no fields.
    if (DataSet == nullptr)
        return false;
    for (int I = 0; I < DataSet->FieldCount(); ++I)
        if (AnsiSameText(DataSet->Fields()->Fields(I)->FieldName(), Name))
            return true;
    return false;
}

bool IsCalculatedOrLookupField(TField* Field)
{
    return Field != nullptr && (Field->Calculated() || Field->Lookup());
}

bool IsCalcLookupOrNonBDEField(TField* Field)
{
    if (Field == nullptr)
        return false;
    if (IsCalculatedOrLookupField(Field))
        return true;
    // A field with no dataset is not counted as non-engine, so it gives false here.
    return Field->DataSet() != nullptr && dynamic_cast<TBDEDataSet*>(Field->DataSet()) == nullptr;
}

bool IsNumericFieldType(TFieldType Type)
{
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftAutoInc:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

bool IsSearchableFieldType(TFieldType Type)
{
    // Every type not listed passes, memo included.
    return Type != ftBytes && Type != ftVarBytes && Type != ftBlob && Type != ftGraphic;
}

bool IsValidTextForFieldType(TFieldType Type, const std::string& Text)
{
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return wwnumbertext::IsIntegerText(Text);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        // Float, currency and BCD use the number check that also accepts an empty text.
        return wwnumbertext::IsFloatTextOrEmpty(Text);
    case ftDate:
        return wwdatetext::IsDateText(Text);
    case ftTime:
        return wwdatetext::IsTimeText(Text);
    case ftDateTime:
        // A date with no time part is also accepted for a date-time field.
        return wwdatetext::IsDateTimeText(Text) || wwdatetext::IsDateText(Text);
    default:
        return true;
    }
}

bool IsKeyTextOfFieldType(TFieldType Type, const std::string& Text)
{
    if (!IsValidTextForFieldType(Type, Text))
        return false;
    // Low and High hold the allowed range of each integer type; ftWord keeps Low at 0.
    Int64 Low = 0, High = 0;
    switch (Type) {
    case ftSmallint:
        Low = -32768;
        High = 32767;
        break;
    case ftWord:
        High = 65535;
        break;
    case ftInteger:
    case ftAutoInc:
        Low = -2147483648LL;
        High = 2147483647LL;
        break;
    case ftLargeint:
        Low = std::numeric_limits<Int64>::min();
        High = std::numeric_limits<Int64>::max();
        break;
    default:
        // Types that are not integers need nothing beyond the text check above.
        return true;
    }
    Int64 Number = 0;
    // An empty text skips the range test. Otherwise the number must parse into 64 bits and fall
    // within the range. For ftSmallint, "40000" parses but is above 32767, so it gives false.
    return Text.empty() || (wwnumbertext::IsIntegerText(Text) && TryStrToInt64(Text, Number) &&
                            Number >= Low && Number <= High);
}

bool IsValidTextForField(TField* Field, const std::string& Text)
{
    return Field != nullptr && IsValidTextForFieldType(Field->DataType(), Text);
}

bool IsNonEmptyValidTextForField(TField* Field, const std::string& Text)
{
    if (Field == nullptr)
        return false;
    // For value types an empty text is refused before the text check, because the float check
    // above would accept it. For other types an empty text goes on to IsValidTextForField.
    if (Text.empty()) {
        switch (Field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftAutoInc:
        case ftLargeint:
            return false;
        default:
            break;
        }
    }
    return IsValidTextForField(Field, Text);
}

int CompareDataSetBookmarks(TDataSet* DataSet, TBookmark Bookmark1, TBookmark Bookmark2)
{
    return DataSet->CompareBookmarks(Bookmark1, Bookmark2);
}

} // namespace wwcommon
