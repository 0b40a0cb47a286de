// dataaware/grid/wwgridwriteback.cpp: a cell's edited text into its field by the field's type.
#include "dataaware/grid/wwgridwriteback.h"

#include "dataaware/base/wwdatetext.h"
#include "dataaware/edit/wweditbinding.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/datetime.h"

#include <cmath>

TwwWriteBackResult WriteCellText(TField* Field, const std::string& Text)
{
    if (dynamic_cast<TDateTimeField*>(Field) != nullptr && wwdatetext::IsDateText(Text)) {
        TDateTime Date = 0;
        if (!wwdatetext::ScanDateFromStart(Text, Date))
            return TwwWriteBackResult::NotADate;
        // The time of day comes from the locale's conversion; a text only the lenient reader
        // takes ("3/4", a two-digit year) is that date at midnight.
        TDateTime Strict = 0;
        double Time = 0;
        if (TryStrToDateTime(Text, Strict))
            Time = std::fabs(Strict - std::trunc(Strict));
        wweditbinding::RefuseBeforeFirstDate(Field, Date);
        Field->SetAsDateTime(Date + Time);
        return TwwWriteBackResult::Written;
    }
    // A number is the field's to read whole, its display format's marks taken off.
    if (const auto* Numeric = dynamic_cast<TNumericField*>(Field)) {
        Field->SetText(wweditbinding::NumberTextForField(Field, Text, Numeric->DisplayFormat()));
        return TwwWriteBackResult::Written;
    }
    wweditbinding::RefuseBeforeFirstDate(Field, Text);
    Field->SetText(Text);
    return TwwWriteBackResult::Written;
}
