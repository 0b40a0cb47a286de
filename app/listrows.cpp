// app/listrows.cpp: a listed message's header lines and size as the cells of its row.
#include "app/listrows.h"

#include "mail/mspars.h"
#include "platform/rtl/datetime.h"
#include "platform/stdctrls/listitems.h"

#include <algorithm>
#include <exception>
#include <utility>

TMessageRowTexts MessageRowTexts(const ZevHeaders& Headers, int Size)
{
    return MessageRowTexts(Headers, Size, nullptr);
}

TMessageRowTexts MessageRowTexts(const ZevHeaders& Headers, int Size, std::string* From)
{
    TMessageRowTexts Texts;
    Texts.Subject = Headers.GetFieldValue("Subject");
    std::string FromField = Headers.GetFieldValue("From");
    SplitMailAddress(FromField, Texts.Address, Texts.RealName);
    if (From != nullptr)
        *From = std::move(FromField);
    Texts.Size = std::to_string(Size);
    std::string DateField = Headers.GetFieldValue("Date");
    TDateTime When = 0;
    std::string Zone;
    ParseMailDate(DateField, When, Zone);
    if (When != 0) {
        try {
            static const std::string ShortDateAndTime = "ddddd t";
            Texts.Date = FormatDateTime(ShortDateAndTime, When);
            return Texts;
        } catch (const std::exception&) {
            // A date the calendar cannot show keeps the field's text.
        }
    }
    Texts.Date = std::move(DateField);
    return Texts;
}

namespace {

// Whether a date is written alike with A and B: the formats, names and separators a date and
// time format can read.
bool SameDateWriting(const TFormatSettings& A, const TFormatSettings& B)
{
    return A.DateSeparator == B.DateSeparator && A.TimeSeparator == B.TimeSeparator &&
           A.ShortDateFormat == B.ShortDateFormat && A.LongDateFormat == B.LongDateFormat &&
           A.ShortTimeFormat == B.ShortTimeFormat && A.LongTimeFormat == B.LongTimeFormat &&
           A.TimeAMString == B.TimeAMString && A.TimePMString == B.TimePMString &&
           A.ShortMonthNames == B.ShortMonthNames && A.LongMonthNames == B.LongMonthNames &&
           A.ShortDayNames == B.ShortDayNames && A.LongDayNames == B.LongDayNames;
}

} // namespace

void TMessageRowCache::StartListing()
{
    if (SameDateWriting(FSettings, FormatSettings))
        return;
    FRows.clear();
    FSettings = FormatSettings;
}

const TMessageRowCache::TRow& TMessageRowCache::Row(int Num, const ZevHeaders& Headers, int Size)
{
    const auto At = static_cast<std::size_t>(Num);
    if (FRows.size() <= At)
        FRows.resize(At + 1);
    TKept& Kept = FRows[At];
    if (Kept.Stamp != 0 && Kept.Stamp == Headers.LinesStamp() && Kept.Size == Size)
        return Kept.Row;
    // Unkept until made whole.
    Kept.Stamp = 0;
    Kept.Row.Texts = MessageRowTexts(Headers, Size, &Kept.Row.From);
    Kept.Size = Size;
    Kept.Stamp = Headers.LinesStamp();
    return Kept.Row;
}

void TMessageRowCache::EndListing(int Count)
{
    if (FRows.size() > static_cast<std::size_t>(std::max(Count, 0)))
        FRows.resize(static_cast<std::size_t>(std::max(Count, 0)));
}

void FillMessageRow(TListItem* Row, const TMessageRowTexts& Texts)
{
    Row->SetCaption(Texts.Subject);
    // One change of the sub-items, not five: each change sets every cell of the row again.
    Row->SubItems()->ReplaceLines({Texts.Address, Texts.RealName, Texts.Size, Texts.Date});
}
