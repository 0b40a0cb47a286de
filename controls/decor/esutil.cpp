#include "controls/decor/esutil.h"

#include "platform/rtl/datetime.h"

TEsStringResource& EsLibraryStrings()
{
    // The reader's own table first: the library table's failures are worded through it.
    static TEsStringResource& Own = EsSrMgrStrings();
    static TEsStringResource Strings(HInstance(), "ESSENTIALS_STRINGS_ENGLISH");
    (void)Own;
    return Strings;
}

namespace {

// Both tables exist from start-up, as the library's controls take their texts at any time.
const bool TablesOpened = (EsLibraryStrings(), true);

} // namespace

namespace esutil {

int DaysInMonth(int Year, int Month)
{
    if (Year < 100)
        throw EEssentialsError(EsLibraryStrings().GetString(35) + " \"" + std::to_string(Year) +
                               "\"");
    switch (Month) {
    case 2:
        return IsLeapYear(Year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
    }
}

bool IsLeapYear(int Year)
{
    if (Year % 4 != 0 || Year % 4000 == 0)
        return false;
    if (Year % 100 != 0)
        return true;
    return Year % 400 == 0;
}

int CurrentCentury()
{
    Word Year = 0;
    Word Month = 0;
    Word Day = 0;
    DecodeDate(Date(), Year, Month, Day);
    return Year - Year % 100;
}

void SplitRGB(TColor Color, Byte& Red, Byte& Green, Byte& Blue)
{
    Red = static_cast<Byte>(GetRValue(Color));
    Green = static_cast<Byte>(GetGValue(Color));
    Blue = static_cast<Byte>(GetBValue(Color));
}

int MaxInteger(int A, int B)
{
    return A > B ? A : B;
}

int MinInteger(int A, int B)
{
    return A < B ? A : B;
}

} // namespace esutil
