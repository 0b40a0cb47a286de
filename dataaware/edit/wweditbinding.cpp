// dataaware/edit/wweditbinding.cpp: field text and text to field.
#include "dataaware/edit/wweditbinding.h"

#include "dataaware/base/wwdatetext.h"
#include "dataaware/base/wwnumbertext.h"
#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/datetimeerror.h"
#include "platform/stdctrls/editmask.h"

#include <cmath>

namespace wweditbinding {

bool IsMemoField(const TField* Field)
{
    // Only BLOB fields of the three memo-like types qualify; a null field is not a memo.
    if (Field == nullptr || !Field->IsBlob())
        return false;
    const TFieldType Type = Field->DataType();
    return Type == ftMemo || Type == ftOraBlob || Type == ftOraClob;
}

std::string FieldText(TField* Field, bool Editing)
{
    if (Field == nullptr)
        return {};
    if (IsMemoField(Field))
        return AdjustLineBreaks(Field->AsString()); // a lone LF or CR breaks the line too
    // The edit text is used while editing; otherwise the display text is used.
    return Editing ? Field->EditText() : Field->DisplayText();
}

std::string FieldDisplayFormat(const TField* Field)
{
    // Only numeric fields carry a display format here; any other field, or null, gives empty.
    if (const auto* Numeric = dynamic_cast<const TNumericField*>(Field))
        return Numeric->DisplayFormat();
    return {};
}

bool IsEditMaskTextEmpty(const std::string& EditMaskText, const std::string& EditText)
{
    const EditMask::TParsedMask Mask = EditMask::ParseMask(EditMaskText);
    const std::vector<std::string> Chars = EditMask::SplitChars(EditText);
    // Positions that are literals in the mask are skipped; every other character must be a space
    // or the mask's blank character. Text longer than the mask is checked in full, and empty text
    // counts as empty.
    for (std::size_t I = 0; I < Chars.size(); ++I) {
        if (I < Mask.Positions.size() && Mask.Positions[I].Literal)
            continue;
        const std::string& C = Chars[I];
        if (C != " " && !(C.size() == 1 && C[0] == Mask.Blank))
            return false;
    }
    return true;
}

void RefuseBeforeFirstDate(const TField* Field, TDateTime Value)
{
    // Time fields are exempt, and the value is truncated first, so 0.5 (day 0 at noon) is refused.
    if (dynamic_cast<const TDateTimeField*>(Field) != nullptr && Field->DataType() != ftTime &&
        std::trunc(Value) < FirstDate)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FirstDate));
}

void RefuseBeforeFirstDate(const TField* Field, const std::string& Text)
{
    if (dynamic_cast<const TDateTimeField*>(Field) == nullptr || Field->DataType() == ftTime)
        return;
    // A part of five digits or more is no part of a date: the strict conversion reads its first
    // four and takes the rest for an hour, so 1/1/10000 would be the year 1000.
    std::size_t Run = 0;
    // The digit run resets at each non-digit, so 1/1/10000 reaches 5 and is refused, while
    // 12/31/2024 never goes past 4.
    for (const char C : Text) {
        Run = C >= '0' && C <= '9' ? Run + 1 : 0;
        if (Run > 4)
            DatabaseError(Format(DBConsts::SFieldValueError, Field->DisplayName()) + ": '" + Text +
                          "'");
    }
    TDateTime Value = 0;
    // Text that the strict conversion cannot read is not refused here.
    if (!Text.empty() && TryStrToDateTime(Text, Value))
        RefuseBeforeFirstDate(Field, Value);
}

std::string NumberTextForField(const TField* Field, const std::string& Text,
                               const std::string& DisplayFormat)
{
    // Integer and large-integer fields read the format's text without decimals.
    const bool Integer = dynamic_cast<const TIntegerField*>(Field) != nullptr ||
                         dynamic_cast<const TLargeintField*>(Field) != nullptr;
    std::string Plain;
    // If the text is not the format's way of writing a number, it is passed through unchanged for
    // the field to accept or refuse.
    return wwnumbertext::PlainNumberText(Text, DisplayFormat, Plain, Integer) ? Plain : Text;
}

void StoreText(TField* Field, const std::string& Value, int CenturyPivot,
               const std::string& DisplayFormat, bool EditMaskTextEmpty)
{
    if (Value.empty()) {
        Field->SetEditText("");
        return;
    }
    // A date text in a date-time field takes its date from the pivot scan and only its time from
    // the strict conversion. That conversion throws before the field is written.
    if (dynamic_cast<TDateTimeField*>(Field) != nullptr && wwdatetext::IsDateText(Value)) {
        TDateTime Date = 0;
        wwdatetext::ScanDateWithPivot(
            Value, Date, CenturyPivot == 0 ? wwdatetext::DefaultPivotYear : CenturyPivot);
        // The time comes from the strict conversion; a text it rejects is an error, not
        // midnight.
        const TDateTime Strict = StrToDateTime(Value);
        const double Time = std::fabs(Strict - std::trunc(Strict));
        RefuseBeforeFirstDate(Field, Date);
        Field->SetAsDateTime(Date + Time);
        return;
    }
    // The empty edit-mask check comes after the date path, so a readable date text is still
    // stored.
    if (EditMaskTextEmpty) {
        Field->SetEditText("");
        return;
    }
    if (dynamic_cast<TNumericField*>(Field) != nullptr && !DisplayFormat.empty()) {
        Field->SetEditText(NumberTextForField(Field, Value, DisplayFormat));
        return;
    }
    // Other text is still checked, so a date field given text that is not a plain date but reads
    // as one before the first date is refused.
    RefuseBeforeFirstDate(Field, Value);
    Field->SetEditText(Value);
}

} // namespace wweditbinding
