// The record view dialog keeps its values through a write and a read, each declared default is
// the constructor's value (a navigator flat by default included), and the dialog's margin and
// spacing objects take their values through Assign.
#include "dataaware/dialogs/wweditspacing.h"
#include "dataaware/dialogs/wwmargin.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "platform/rtl/classregistry.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwRecordViewStreamingTest {

// A dialog is built and destroyed first, so any registration its construction performs has
// happened before GetClass is asked for the name.
TEST(WwRecordViewStreaming, TheDialogKeepsItsValues)
{
    {
        TwwRecordViewDialog Registers(nullptr);
    }
    const TMetaClass* Class = TMetaClass::Of<TwwRecordViewDialog>();
    EXPECT_EQ(GetClass("TwwRecordViewDialog"), Class);
    // Made through the metaclass with no owner, so nothing else frees it; the unique_ptr deletes
    // it at the end of the test.
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

TEST(WwRecordViewStreaming, ANavigatorThatIsNotFlatIsWrittenAndReadBack)
{
    // Both values are tried. Only the non-flat one differs from the default, so only it is
    // expected in the written stream. For Flat=true, find gives npos, the comparison is false, and
    // that equals !true.
    for (const bool Flat : {true, false}) {
        SCOPED_TRACE(Flat);
        TwwRecordViewDialog Dialog(nullptr);
        EXPECT_TRUE(Dialog.NavigatorFlat()) << "flat when made";
        Dialog.SetNavigatorFlat(Flat);
        // Non-default margin and spacing values give the round trip nested object values to carry
        // besides the flag.
        Dialog.Margin()->SetLeftOffset(9);
        Dialog.EditSpacing()->HorizontalView()->SetLabelIndent(3);
        const std::string Written = TestSupport::ComponentStream(&Dialog);
        EXPECT_EQ(Written.find("NavigatorFlat") != std::string::npos, !Flat);
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&Dialog));
    }
}

// The four offsets are all different, so a copy that swapped any two of them would fail the vector
// comparison.
TEST(WwRecordViewStreaming, MarginAndSpacingCopyEveryValue)
{
    TwwMargin Margin;
    Margin.SetBottomOffset(1);
    Margin.SetTopOffset(2);
    Margin.SetLeftOffset(3);
    Margin.SetRightOffset(4);
    TwwMargin MarginCopy;
    MarginCopy.Assign(&Margin);
    EXPECT_EQ((std::vector<int>{MarginCopy.BottomOffset(), MarginCopy.TopOffset(),
                                MarginCopy.LeftOffset(), MarginCopy.RightOffset()}),
              (std::vector<int>{1, 2, 3, 4}));
    TwwEditSpacing Spacing;
    // A fresh spacing object's defaults: 5, 1, 2, 1 in the horizontal view and 5, 2 in the
    // vertical one.
    EXPECT_EQ((std::vector<int>{Spacing.HorizontalView()->BetweenEditsInRow(),
                                Spacing.HorizontalView()->BetweenLabelEdit(),
                                Spacing.HorizontalView()->BetweenRow(),
                                Spacing.HorizontalView()->LabelIndent(),
                                Spacing.VerticalView()->BetweenLabelEdit(),
                                Spacing.VerticalView()->BetweenRow()}),
              (std::vector<int>{5, 1, 2, 1, 5, 2}));
    // One value is changed in each view, so Assign has to copy both nested views for both checks
    // to pass.
    Spacing.HorizontalView()->SetBetweenRow(7);
    Spacing.VerticalView()->SetBetweenLabelEdit(8);
    TwwEditSpacing SpacingCopy;
    SpacingCopy.Assign(&Spacing);
    EXPECT_EQ(SpacingCopy.HorizontalView()->BetweenRow(), 7);
    EXPECT_EQ(SpacingCopy.VerticalView()->BetweenLabelEdit(), 8);
}

} // namespace WwRecordViewStreamingTest
