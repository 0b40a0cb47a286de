// The axis title: its angle kept modulo 360 and stored against its default, its caption, and
// Assign.
#include "chart/core/chartaxistitle.h"
#include "platform/rtl/properties.h"
#include "tests/chart/core/teepanelhost.h"

#include <gtest/gtest.h>

namespace ChartAxisTitleTest {

// The angle wraps into 0 to 359, and the Angle property is stored only while it differs from the
// title's default angle.
TEST(ChartAxisTitle, AngleModulo360StoredOnlyAgainstItsDefault)
{
    TTestTeePanel Panel;
    TChartAxisTitle Title(&Panel);
    const TPropInfo* Angle = GetPropInfo(&Title, "Angle");
    ASSERT_NE(Angle, nullptr);
    EXPECT_FALSE(IsStoredProp(&Title, Angle));
    // Each pair is a set value and the value kept: 450 wraps to 90, -90 to 270, and 360 and -720
    // to 0.
    const std::pair<int, int> Cases[] = {{90, 90}, {450, 90}, {-90, 270}, {360, 0}, {-720, 0}};
    for (const auto& [Set, Kept] : Cases) {
        Title.SetAngle(Set);
        EXPECT_EQ(Title.Angle(), Kept) << Set;
    }
    // The last case left the angle at 0, so a default of 90 makes the two differ and the property
    // is stored.
    Title.SetDefaultAngle(90);
    EXPECT_TRUE(IsStoredProp(&Title, Angle));
    Title.SetAngle(90);
    EXPECT_FALSE(IsStoredProp(&Title, Angle));
}

TEST(ChartAxisTitle, ChangesRepaintTheChartOnce)
{
    TTestTeePanel Panel;
    TChartAxisTitle Title(&Panel);
    // Reset after construction, so only the setters below are counted.
    Panel.Invalidations = 0;
    Title.SetCaption("Days");
    Title.SetCaption("Days");
    Title.SetAngle(90);
    // An equal caption and an angle that wraps to the current one (450 is 90) repaint nothing, so
    // these four setters give two invalidations.
    Title.SetAngle(450);
    EXPECT_EQ(Panel.Invalidations, 2);
}

TEST(ChartAxisTitle, AssignCopiesAngleCaptionAndTheShape)
{
    TChartAxisTitle Source;
    Source.SetAngle(270);
    Source.SetCaption("Messages");
    Source.SetVisible(false);
    Source.Font()->SetColor(clRed);
    // Set on the source after its angle, yet Assign must leave the target's default at 0 while
    // copying the angle itself.
    Source.SetDefaultAngle(270);
    TChartAxisTitle Target;
    Target.Assign(&Source);
    EXPECT_EQ(Target.Angle(), 270);
    EXPECT_EQ(Target.Caption(), "Messages");
    EXPECT_FALSE(Target.Visible());
    EXPECT_EQ(Target.Font()->Color(), clRed);
    EXPECT_EQ(Target.DefaultAngle(), 0); // the default belongs to the axis
}

} // namespace ChartAxisTitleTest
