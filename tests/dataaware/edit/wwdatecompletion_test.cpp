// The space-bar completion: the three date orders with two- and four-digit formats, and the
// time parts with and without AM/PM. Now is pinned to 5 March 2026, 14:07:09.
#include "dataaware/edit/wwdatecompletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TDateTime Pinned()
{
    return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0);
}

TFormatSettings Settings(const std::string& ShortDateFormat, bool AmPm = true)
{
    TFormatSettings S = TFormatSettings::EnglishUS();
    S.ShortDateFormat = ShortDateFormat;
    if (!AmPm) {
        S.TimeAMString.clear();
        S.TimePMString.clear();
    }
    return S;
}

std::string Blank(const std::string& Text, TwwDateCompletionKind Kind, const TFormatSettings& S,
                  bool Whole = false, const std::string& TimeFormat = {})
{
    // The part under the caret is read by the global settings.
    const TFormatSettings Saved = FormatSettings;
    FormatSettings = S;
    std::string Result = CompleteDateText(Text, Whole, Kind, Pinned(), S, TimeFormat);
    FormatSettings = Saved;
    return Result;
}

TEST(WwDateCompletion, DayMonthYearWithTwoDigitParts)
{
    const TFormatSettings S = Settings("dd/MM/yyyy");
    EXPECT_EQ(Blank("13", dckDate, S), "13/"); // after the day: the separator only
    EXPECT_EQ(Blank("13/", dckDate, S), "13/03/");
    EXPECT_EQ(Blank("13/03/", dckDate, S), "13/03/2026");
    EXPECT_EQ(Blank("", dckDate, S, true), "05/");
}

TEST(WwDateCompletion, MonthDayYearWithTwoDigitYear)
{
    const TFormatSettings S = Settings("M/d/yy");
    EXPECT_EQ(Blank("anything", dckDate, S, true), "3/");
    EXPECT_EQ(Blank("3/", dckDate, S), "3/5/");
    EXPECT_EQ(Blank("3/5/", dckDate, S), "3/5/26");
}

TEST(WwDateCompletion, YearFirst)
{
    const TFormatSettings S = Settings("yyyy/MM/dd");
    EXPECT_EQ(Blank("", dckDate, S, true), "2026/");
}

TEST(WwDateCompletion, TimePartsWithAmPm)
{
    const TFormatSettings S = Settings("M/d/yyyy");
    EXPECT_EQ(Blank("3/5/2026", dckDateTime, S), "3/5/2026 ");
    EXPECT_EQ(Blank("3/5/2026 ", dckDateTime, S), "3/5/2026 2:");
    EXPECT_EQ(Blank("3/5/2026 2:", dckDateTime, S), "3/5/2026 2:07:");
    EXPECT_EQ(Blank("3/5/2026 2:07:", dckDateTime, S), "3/5/2026 2:07:09");
    EXPECT_EQ(Blank("3/5/2026 2:07:09", dckDateTime, S), "3/5/2026 2:07:09 PM");
    EXPECT_EQ(Blank("3/5/2026 2:07:09 PM", dckDateTime, S), "3/5/2026 2:07:09 PM");
    // A date field gets no time.
    EXPECT_EQ(Blank("3/5/2026", dckDate, S), "3/5/2026");
}

TEST(WwDateCompletion, TimePartsWithoutAmPm)
{
    const TFormatSettings S = Settings("dd.MM.yyyy", false);
    EXPECT_EQ(Blank("", dckTime, S, true), "14:");
    EXPECT_EQ(Blank("14:", dckTime, S), "14:07:");
    EXPECT_EQ(Blank("14:07:", dckTime, S), "14:07:09");
    EXPECT_EQ(Blank("14:07:09", dckTime, S), "14:07:09");
}

// A blank after digits typed into the hour or the minutes completes the part and puts down the
// next one's separator: the time separator before the minutes or seconds, the blank itself
// before a marker, so that 12:30 PM is typed as it reads.
TEST(WwDateCompletion, ABlankAfterTypedDigitsMovesToTheNextPart)
{
    const TFormatSettings S = Settings("M/d/yyyy");
    const TFormatSettings H24 = Settings("M/d/yyyy", false);
    struct TCase {
        std::string Text;
        TwwDateCompletionKind Kind;
        std::string TimeFormat;
        std::string After;
        bool AmPm = true;
    };
    const std::vector<TCase> Cases = {
        {"12", dckTime, "h:nn AMPM", "12:"},
        {"12:30", dckTime, "h:nn AMPM", "12:30 "},
        {"12:30 ", dckTime, "h:nn AMPM", "12:30 PM"},
        {"12:30 PM", dckTime, "h:nn AMPM", "12:30 PM"},
        {"12:", dckTime, "h:nn AMPM", "12:07 "},
        {"9:05", dckTime, "h:nn a/p", "9:05 "},
        {"12:30", dckTime, "h:nn:ss AMPM", "12:30:"},
        {"12:30", dckTime, "", "12:30:"}, // the locale's long time has seconds
        {"2/29/2024", dckDateTime, "mm/dd/yyyy hh:nn AMPM", "2/29/2024 "},
        {"2/29/2024 12", dckDateTime, "mm/dd/yyyy hh:nn AMPM", "2/29/2024 12:"},
        {"2/29/2024 12:00", dckDateTime, "mm/dd/yyyy hh:nn AMPM", "2/29/2024 12:00 "},
        {"2/29/2024 12:00 ", dckDateTime, "mm/dd/yyyy hh:nn AMPM", "2/29/2024 12:00 PM"},
        // a clock without a marker: nothing follows the minutes of hh:nn
        {"14:30", dckTime, "hh:nn", "14:30", false},
        {"14", dckTime, "hh:nn", "14:", false},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Blank(Case.Text, Case.Kind, Case.AmPm ? S : H24, false, Case.TimeFormat),
                  Case.After)
            << "\"" << Case.Text << "\" in " << Case.TimeFormat;
}

} // namespace
