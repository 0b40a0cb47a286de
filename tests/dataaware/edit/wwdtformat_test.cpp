// The picker's display formats: expansion, tokens, parts and their texts, shown parts.
#include "dataaware/edit/wwdtformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wwdtformat;

// Built once and passed into every call explicitly, so these tests never read or change the global
// FormatSettings.
const TFormatSettings USFormat = TFormatSettings::EnglishUS();

// 5 March 2024 (a Tuesday) 14:07:09.
TDateTime Sample()
{
    // An afternoon hour makes the 12-hour text differ from the 24-hour value: 14:07:09 shows as
    // "2:07:09 PM".
    return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
}

// Walks the parts from 1 upward until GetPartInfo reports one not Found. An empty filter keeps
// every part.
std::vector<std::string> Tokens(const std::string& Expanded, TwwDTPartFilter Filter = {})
{
    std::vector<std::string> Result;
    for (int No = 1;; ++No) {
        const TwwDTPartInfo Info = GetPartInfo(Expanded, No, Sample(), Filter, USFormat);
        if (!Info.Found)
            break;
        Result.push_back(Info.Token);
    }
    return Result;
}

TEST(WwDTFormat, ExpandsTheLocaleFormats)
{
    // "c" expands to the short date plus the long time, with AMPM as its marker. Letters that name
    // no locale format, as in "d/m/y", pass through unchanged.
    EXPECT_EQ(ExpandDisplayFormat("c", USFormat), "M/d/yyyy h:mm:ss AMPM");
    EXPECT_EQ(ExpandDisplayFormat("ddddd t", USFormat), "M/d/yyyy h:mm AMPM");
    EXPECT_EQ(ExpandDisplayFormat("dddddd", USFormat), "dddd, MMMM dd, yyyy");
    EXPECT_EQ(ExpandDisplayFormat("tt", USFormat), "h:mm:ss AMPM");
    EXPECT_EQ(ExpandDisplayFormat("d/m/y", USFormat), "d/m/y");
}

TEST(WwDTFormat, FormatsToTokens)
{
    struct TCase {
        std::string Format;
        TwwDTPartFilter Filter;
        std::vector<std::string> Tokens;
    };
    // Filter {true, false} keeps only the date parts and {false, true} only the time parts. Tokens
    // come back in one spelling: the locale's "M" and "mm" after an hour are read as month "m" and
    // minute "nn", and "HH:MM" is read as "hh", "nn".
    const std::vector<TCase> Cases = {
        {"c", {}, {"m", "d", "yyyy", "h", "nn", "ss", "AMPM"}},
        {"c", {true, false}, {"m", "d", "yyyy"}},
        {"c", {false, true}, {"h", "nn", "ss", "AMPM"}},
        {"d/m/y", {}, {"d", "m", "y"}},
        {"h:m", {}, {"h", "n"}},
        {"hh:nn am/pm", {}, {"hh", "nn", "am/pm"}},
        {"HH:MM A/P", {}, {"hh", "nn", "A/P"}},
        {"mmmm", {}, {"mmmm"}},
        {"dddd", {}, {"dddd"}},
        {"yy", {}, {"yy"}},
        {"dddddd", {}, {"dddd", "mmmm", "dd", "yyyy"}},
        // quoted text writes itself, its letters are no parts
        {"d 'de' mmmm", {}, {"d", "mmmm"}},
        // a lone a writes itself
        {"d a m", {}, {"d", "m"}},
    };
    for (const TCase& Case : Cases) {
        const std::string Expanded = ExpandDisplayFormat(Case.Format, USFormat);
        EXPECT_EQ(Tokens(Expanded, Case.Filter), Case.Tokens) << Case.Format;
        // CountParts must agree with the number of parts the walk found.
        EXPECT_EQ(CountParts(Expanded, Case.Filter, USFormat), static_cast<int>(Case.Tokens.size()))
            << Case.Format;
    }
}

TEST(WwDTFormat, AMinuteRunNeedsAnHourBeforeItsSeparator)
{
    struct TCase {
        std::string Format;
        int Position;
        std::string Token;
        int After;
    };
    // Position is 1-based and ends on the token's last character. In "h:mm" the run at 3 is
    // minutes "nn" ending at 4, while "Hm" and "d/mm" stay months because no hour comes right
    // before a separator. "yyyy" from 2 reads "yyy". An "a" that starts no marker, or an empty
    // format, gives "" and leaves Position as it was.
    const std::vector<TCase> Cases = {
        {"h:mm", 3, "nn", 4},     {"hh:m", 4, "n", 4},      {"mm:ss", 1, "mm", 2},
        {"m", 1, "m", 1},         {"Hm", 2, "m", 2},        {"d/mm", 3, "mm", 4},
        {"AM/PM", 1, "AM/PM", 5}, {"ampm h", 1, "ampm", 4}, {"a/P", 1, "a/P", 3},
        {"ax", 1, "", 1},         {"", 1, "", 1},           {"yyyy", 2, "yyy", 4},
    };
    for (const TCase& Case : Cases) {
        int Position = Case.Position;
        EXPECT_EQ(ReadFormatToken(Case.Format, Position, USFormat), Case.Token) << Case.Format;
        EXPECT_EQ(Position, Case.After) << Case.Format;
    }
}

TEST(WwDTFormat, PartsLieWhereTheFormattedTextHasThem)
{
    struct TCase {
        std::string Format;
        TDateTime Value;
        std::string Text;
        std::vector<std::pair<int, int>> Parts; // offset, length
    };
    const TDateTime Midnight = EncodeDate(2024, 3, 5) + EncodeTime(0, 5, 0, 0);
    // Offsets are 0-based into the formatted text. In "3/5/2024 2:07:09 PM" the marker sits at 17
    // with length 2. The 00:05 cases show the 12-hour "12" beside the 24-hour "0", and the quoted
    // "de" pushes the month to offset 5.
    const std::vector<TCase> Cases = {
        {"c",
         Sample(),
         "3/5/2024 2:07:09 PM",
         {{0, 1}, {2, 1}, {4, 4}, {9, 1}, {11, 2}, {14, 2}, {17, 2}}},
        {"d/m/y", Sample(), "5/3/24", {{0, 1}, {2, 1}, {4, 2}}},
        {"dd/mm/yyyy", Sample(), "05/03/2024", {{0, 2}, {3, 2}, {6, 4}}},
        {"hh:nn am/pm", Midnight, "12:05 am", {{0, 2}, {3, 2}, {6, 2}}},
        {"h:nn A/P", Sample(), "2:07 P", {{0, 1}, {2, 2}, {5, 1}}},
        {"h:nn", Midnight, "0:05", {{0, 1}, {2, 2}}},
        {"mmmm d", Sample(), "March 5", {{0, 5}, {6, 1}}},
        {"dddd", Sample(), "Tuesday", {{0, 7}}},
        {"ddd yy", Sample(), "Tue 24", {{0, 3}, {4, 2}}},
        {"d 'de' mmmm", Sample(), "5 de March", {{0, 1}, {5, 5}}},
    };
    for (const TCase& Case : Cases) {
        const std::string Expanded = ExpandDisplayFormat(Case.Format, USFormat);
        ASSERT_EQ(FormatDateTime(Expanded, Case.Value, USFormat), Case.Text) << Case.Format;
        for (std::size_t I = 0; I < Case.Parts.size(); ++I) {
            const TwwDTPartInfo Info =
                GetPartInfo(Expanded, static_cast<int>(I) + 1, Case.Value, {}, USFormat);
            ASSERT_TRUE(Info.Found) << Case.Format << " part " << I + 1;
            EXPECT_EQ(Info.Offset, Case.Parts[I].first) << Case.Format << " part " << I + 1;
            EXPECT_EQ(Info.Length, Case.Parts[I].second) << Case.Format << " part " << I + 1;
        }
        // Part numbers run from 1 to the part count, so part 0 and the one past the last are never
        // found.
        EXPECT_FALSE(
            GetPartInfo(Expanded, static_cast<int>(Case.Parts.size()) + 1, Case.Value, {}, USFormat)
                .Found);
        EXPECT_FALSE(GetPartInfo(Expanded, 0, Case.Value, {}, USFormat).Found);
    }
}

TEST(WwDTFormat, TheDefaultFormatShowsOnlyTheDateOfAValueWithoutTime)
{
    const std::string Expanded = ExpandDisplayFormat("c", USFormat);
    const TDateTime Day = EncodeDate(2024, 3, 5);
    // Formatting "c" for a value with no time drops the time, which leaves "3/5/2024", 8
    // characters long.
    const int DateOnly = static_cast<int>(FormatDateTime("c", Day, USFormat).size());
    EXPECT_EQ(DateOnly, 8);
    // Checked against that 8-character text, only the 3 date parts of the expanded "c" count as
    // shown. With the full 19-character text all 7 parts count.
    EXPECT_EQ(CountShownParts(Expanded, {}, Day, true, DateOnly, USFormat), 3);
    EXPECT_FALSE(AllPartsShown(Expanded, {}, Day, true, DateOnly, USFormat));
    const int Full = static_cast<int>(FormatDateTime("c", Sample(), USFormat).size());
    EXPECT_EQ(CountShownParts(Expanded, {}, Sample(), true, Full, USFormat), 7);
    EXPECT_TRUE(AllPartsShown(Expanded, {}, Sample(), true, Full, USFormat));
    // other formats show every part whatever the text
    EXPECT_EQ(CountShownParts("d/m/y", {}, Day, false, 0, USFormat), 3);
    EXPECT_TRUE(AllPartsShown("d/m/y", {}, Day, false, 0, USFormat));
}

TEST(WwDTFormat, WhatAFormatHolds)
{
    // AMPM counts as a marker but a lone "a" does not. TokenPosition gives the 1-based part
    // number, or 0 when the format lacks the token. FormatNamesTime takes the unexpanded format,
    // and it counts both "c" and an upper-case "HH".
    EXPECT_TRUE(FormatHasDatePart("d/m/y", USFormat));
    EXPECT_FALSE(FormatHasDatePart("hh:nn", USFormat));
    EXPECT_TRUE(FormatHasAMarker("h:nn AMPM", USFormat));
    EXPECT_FALSE(FormatHasAMarker("h:nn a", USFormat));
    EXPECT_EQ(TokenPosition("d/m/y", tkMonth, USFormat), 2);
    EXPECT_EQ(TokenPosition("m/d/yyyy", tkDay, USFormat), 2);
    EXPECT_EQ(TokenPosition("m/d/yyyy", tkHour, USFormat), 0);
    EXPECT_TRUE(FormatNamesTime("c"));
    EXPECT_TRUE(FormatNamesTime("dd HH"));
    EXPECT_FALSE(FormatNamesTime("dd/mm/yyyy"));
}

TEST(WwDTFormat, TwoDigitYearsByTheEpoch)
{
    // The year falls in the hundred years that start at the epoch. With epoch 1950, 50 gives 1950
    // and 49 gives 2049. With epoch 2020, 10 gives 2110, since 2010 would lie before 2020.
    EXPECT_EQ(ExpandTwoDigitYear(49, 1950), 2049);
    EXPECT_EQ(ExpandTwoDigitYear(50, 1950), 1950);
    EXPECT_EQ(ExpandTwoDigitYear(0, 1950), 2000);
    EXPECT_EQ(ExpandTwoDigitYear(99, 1950), 1999);
    EXPECT_EQ(ExpandTwoDigitYear(10, 2020), 2110);
}

} // namespace
