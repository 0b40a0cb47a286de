#include "platform/db/datetext.h"

#include "platform/db/dberrors.h"

bool TryDateTextToDateTime(const std::string&, TFieldType, TDateTime& Value, const TFormatSettings&)
{
    Value = 0;
    return false;
}

TDateTime DateTextToDateTime(const std::string& Text, TFieldType Type,
                             const TFormatSettings& Settings)
{
    TDateTime Value;
    if (!TryDateTextToDateTime(Text, Type, Value, Settings))
        throw EDBEngineError(DBIERR_INVALIDPARAM, "'" + Text + "' is not a valid date");
    return Value;
}
