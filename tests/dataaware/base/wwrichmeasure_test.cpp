// Measurements of the rich edit: texts in inches and centimetres read as twips (2.537 cm to the
// inch), twips as units, and values written rounded to the control's steps.
#include "dataaware/base/wwrichmeasure.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace WwRichMeasureTest {

// Inches are 1440 twips each, so 1.5'' gives 2160 and 22'' gives 31680. A space before the unit
// and the case of the unit do not matter, and a bare number is read in the given Units.
TEST(WwRichMeasure, TextsReadAsTwips)
{
    struct TCase {
        const char* Text;
        TwwMeasurementUnits Units;
        int Twips;
    };
    const TCase Cases[] = {
        {"2.537 cm", muCentimeters, 1440}, {"1.5''", muInches, 2160},
        {"1.5 ''", muInches, 2160},        {"0.5", muInches, 720},
        {"-1''", muInches, -1440},         {"2.537CM", muCentimeters, 1440},
        {"22''", muInches, 31680},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(wwrichmeasure::ParseMeasurement(Case.Text, Case.Units), Case.Twips) << Case.Text;
}

TEST(WwRichMeasure, AnEmptyTextIsZeroAndOtherTextsRaise)
{
    // An empty text and a unit with no number both read as zero.
    EXPECT_EQ(wwrichmeasure::ParseMeasurement("", muInches), 0);
    EXPECT_EQ(wwrichmeasure::ParseMeasurement("''", muInches), 0);
    // Text that is not a number raises EConvertError instead of giving zero.
    EXPECT_THROW(wwrichmeasure::ParseMeasurement("one inch", muInches), EConvertError);
}

TEST(WwRichMeasure, TwipsAsUnitsRoundedToHundredths)
{
    EXPECT_DOUBLE_EQ(wwrichmeasure::TwipsToUnits(1440, muInches), 1);
    // 1440 twips come out as 2.54 cm, although 2.537 cm is read as 1440, so reading and writing
    // use different factors.
    EXPECT_DOUBLE_EQ(wwrichmeasure::TwipsToUnits(1440, muCentimeters), 2.54);
    // 240 twips are 0.1666 inch, and rounding to hundredths gives 0.17.
    EXPECT_DOUBLE_EQ(wwrichmeasure::TwipsToUnits(240, muInches), 0.17);
    EXPECT_DOUBLE_EQ(wwrichmeasure::TwipsToUnits(-720, muInches), -0.5);
}

TEST(WwRichMeasure, ValuesWrittenWithTheirUnitRoundedToASteps)
{
    // Inches are written with '' and no space; centimetres with a space and "cm".
    EXPECT_EQ(wwrichmeasure::FormatMeasurement(1.5, muInches), "1.5''");
    EXPECT_EQ(wwrichmeasure::FormatMeasurement(0.42, muCentimeters), "0.42 cm");
    // With 0 as the first argument, 1.2 inches is written as 1.25 and 2.31 cm as 2.3, while with
    // 100 the value 0.17 is kept as it is.
    EXPECT_EQ(wwrichmeasure::FormatMeasurementRounded(0, 1.2, muInches), "1.25''");
    EXPECT_EQ(wwrichmeasure::FormatMeasurementRounded(0, 2.31, muCentimeters), "2.3 cm");
    EXPECT_EQ(wwrichmeasure::FormatMeasurementRounded(0, -0.5, muInches), "-0.5''");
    EXPECT_EQ(wwrichmeasure::FormatMeasurementRounded(100, 0.17, muInches), "0.17''");
    EXPECT_EQ(wwrichmeasure::FormatMeasurementRounded(0, 0, muInches), "0''");
}

} // namespace WwRichMeasureTest
