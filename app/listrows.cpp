// app/listrows.cpp: a listed message's header lines and size as the cells of its row.
#include "app/listrows.h"

#include "mail/mspars.h"
#include "platform/rtl/datetime.h"
#include "platform/stdctrls/listitems.h"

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

void FillMessageRow(TListItem* Row, const TMessageRowTexts& Texts)
{
    Row->SetCaption(Texts.Subject);
    // One change of the sub-items, not five: each change sets every cell of the row again.
    Row->SubItems()->ReplaceLines({Texts.Address, Texts.RealName, Texts.Size, Texts.Date});
}
