// platform/db/fieldtypes.cpp: the value names of TFieldType.
#include "platform/db/fieldtypes.h"

#include "platform/rtl/properties.h"

// The static's initializer runs once, even with several calling threads, so registration happens
// on first use only. Names follow the enum's order, so each name's position is its ordinal, and
// the list must change with the enum.
void RegisterFieldTypes()
{
    static const bool Done = [] {
        RegisterEnumeration<TFieldType>(
            {"ftUnknown",  "ftString",      "ftSmallint", "ftInteger",   "ftWord",
             "ftBoolean",  "ftFloat",       "ftCurrency", "ftBCD",       "ftDate",
             "ftTime",     "ftDateTime",    "ftBytes",    "ftVarBytes",  "ftAutoInc",
             "ftBlob",     "ftMemo",        "ftGraphic",  "ftFmtMemo",   "ftParadoxOle",
             "ftDBaseOle", "ftTypedBinary", "ftCursor",   "ftFixedChar", "ftWideString",
             "ftLargeint", "ftADT",         "ftArray",    "ftReference", "ftDataSet",
             "ftOraBlob",  "ftOraClob",     "ftVariant",  "ftInterface", "ftIDispatch",
             "ftGuid"});
        return true;
    }();
    (void)Done;
}

std::string FieldTypeName(TFieldType Type)
{
    RegisterFieldTypes();
    return GetEnumName("TFieldType", Type);
}

bool FieldTypeByName(const std::string& Name, TFieldType& Type)
{
    RegisterFieldTypes();
    // A negative answer means there is no such name; Type is then left untouched.
    int Value = GetEnumValue("TFieldType", Name);
    if (Value < 0)
        return false;
    Type = static_cast<TFieldType>(Value);
    return true;
}

bool IsBlobType(TFieldType Type)
{
    // Only these nine kinds count as blobs. ftCursor, ftADT, ftArray and the other types answer
    // false.
    switch (Type) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
        return true;
    default:
        return false;
    }
}
