// The navigator's looks against their golden picture: flat, three-dimensional with a bevel, and
// a vertical one in two columns with its dialog buttons, each over the table at its first
// record (the moving-back buttons disabled).
#include "tests/dataaware/dialogs/wwnavtest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

namespace WwNavigatorGoldenTest {

class WwNavigatorGolden : public WwNavTest::NavigatorTest {};

TEST_F(WwNavigatorGolden, TheNavigatorStylesMatchTheirPicture)
{
    auto* Raised = new TwwDBNavigator(Form);
    Raised->SetParent(Form);
    Raised->SetBounds(10, 45, 1, 1);
    Raised->SetFlat(false);
    Raised->SetBevelOuter(bvRaised);
    Raised->SetDataSource(Source);
    auto* Columns = new TwwDBNavigator(Form);
    Columns->SetParent(Form);
    Columns->SetBounds(10, 80, 1, 1);
    Columns->SetLayout(nlVertical);
    Columns->SetDataSource(Source);
    for (TwwNavButtonStyle Style : {nbsFirst, nbsPrior, nbsNext, nbsLast})
        Columns->Buttons()->Add(Style);
    Columns->Buttons()->AddDialogButtons();
    Columns->Buttons()->Items(4)->SetLineBreak(true);
    Pump();
    TGoldenSheet Sheet(TGoldenSheet::Down);
    for (TwwDBNavigator* Each : {Nav, Raised, Columns}) {
        const TRect Around{Each->Left() - 4, Each->Top() - 4, Each->Left() + Each->Width() + 4,
                           Each->Top() + Each->Height() + 4};
        Sheet.AddCell(Form->Handle(), Around);
    }
    Sheet.ExpectMatches("dataaware/wwnavigator.png");
}

} // namespace WwNavigatorGoldenTest
