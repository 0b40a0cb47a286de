// The chart's picture formats are offered from the program's start: their units register them,
// and the program links those units though none of its windows names them.
#include "chart/tools/teeexportformat.h"

#include <gtest/gtest.h>

TEST(ChartPictureFormats, AreRegisteredFromTheStart)
{
    const auto& Formats = TeeExportFormats();
    ASSERT_EQ(Formats.size(), 2u);
    EXPECT_EQ(Formats[0]()->Description(), "as &Bitmap");
    EXPECT_EQ(Formats[1]()->Description(), "as &Metafile");
}
