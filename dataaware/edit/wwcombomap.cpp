/*
 * Treats each item line as "display" TAB "value". It splits lines into their two halves and looks
 * up lines by value or by typed text. It also converts between stored values and display text.
 */
#include "dataaware/edit/wwcombomap.h"

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

namespace wwcombomap {

std::string FirstToken(const std::string& Line)
{
    // Without a TAB, find gives npos and substr returns the whole line. Example: "Red\tR" gives
    // "Red", and SecondToken gives "R".
    return Line.substr(0, Line.find('\t'));
}

std::string SecondToken(const std::string& Line)
{
    const std::size_t Tab = Line.find('\t');
    return Tab == std::string::npos ? std::string() : Line.substr(Tab + 1);
}

std::string ListEntry(const std::string& Line, bool MapList)
{
    if (MapList)
        return FirstToken(Line);
    const std::size_t Tab = Line.find('\t');
    // Without MapList, "Red\tR" lists as "R", and "Plain" as "Plain".
    return Tab == std::string::npos ? Line : Line.substr(Tab + 1);
}

int LineOfValue(const TStrings& Items, const std::string& Value)
{
    for (int I = 0; I < Items.Count(); ++I)
        if (SecondToken(Items.Get(I)) == Value)
            return I;
    return -1;
}

int LineOfText(const TStrings& Items, const std::string& Text)
{
    for (int I = 0; I < Items.Count(); ++I)
        if (AnsiSameText(FirstToken(Items.Get(I)), Text))
            return I;
    // The value half is tried exactly before ignoring case, so an exact match wins over a
    // case-insensitive match on an earlier line.
    if (const int Line = LineOfValue(Items, Text); Line >= 0)
        return Line;
    for (int I = 0; I < Items.Count(); ++I)
        if (AnsiSameText(SecondToken(Items.Get(I)), Text))
            return I;
    return -1;
}

std::string ValueToDisplay(const TStrings& Items, const std::string& Value, bool MapList,
                           bool TwoColumnDisplay)
{
    if (!MapList && !TwoColumnDisplay)
        return Value;
    const int Line = LineOfValue(Items, Value);
    return Line < 0 ? std::string() : FirstToken(Items.Get(Line));
}

std::string DisplayToValue(const TStrings& Items, const std::string& Display, bool MapList,
                           bool TwoColumnDisplay)
{
    if (!MapList && !TwoColumnDisplay)
        return Display;
    for (int I = 0; I < Items.Count(); ++I) {
        const std::string Line = Items.Get(I);
        if (AnsiSameText(FirstToken(Line), Display))
            return SecondToken(Line);
    }
    // In a map list, unmatched text has no value and stores empty. With two columns, the text is
    // stored as typed.
    return MapList && !TwoColumnDisplay ? std::string() : Display;
}

} // namespace wwcombomap
