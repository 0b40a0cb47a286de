/*
 * Converts a typed period to a number and formats it as the increment texts do; an empty text
 * gives empty.
 */
#include "chart/tools/periodtext.h"

#include "chart/tools/incrementtext.h"
#include "platform/rtl/convert.h"

double ReadPeriodText(const std::string& Text)
{
    return StrToFloat(Text);
}

std::string PeriodLabelText(const std::string& Text, bool IsDateTime)
{
    if (Text.empty())
        return {};
    return IncrementText(IsDateTime, true, {}, ReadPeriodText(Text));
}
