// The navigator at design time: buttons named after the navigator and their style, hidden ones
// still counted, and a button dropped on another taking its place.
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/dialogs/wwnavbuttons.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WwNavDesignTest {

// A form being designed: what it owns is designed with it.
class TDesignedForm : public TForm {
public:
    explicit TDesignedForm(TComponent* AOwner) : TForm(AOwner) { SetDesigning(true); }
};

class WwNavDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TDesignedForm(&App);
        Nav = new TwwDBNavigator(Form);
        Nav->SetParent(Form);
        Nav->SetName("Nav");
    }
    void TearDown() override { delete Form; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> Result;
        for (int I = 0; I < Nav->Buttons()->Count(); ++I)
            Result.push_back(Nav->Buttons()->Items(I)->Name());
        return Result;
    }

    TTestApplication App;
    TDesignedForm* Form = nullptr;
    TwwDBNavigator* Nav = nullptr;
};

TEST_F(WwNavDesign, ButtonsAreNamedAfterTheNavigatorAndTheirStyle)
{
    Nav->Buttons()->Add(nbsFirst);
    Nav->Buttons()->Add(nbsCustom);
    Nav->Buttons()->Add(nbsFirst);
    Nav->Buttons()->Add(nbsCustom);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"NavFirst", "NavButton", "NavFirst1", "NavButton1"}));
    // Hidden buttons still count while designing.
    Nav->Buttons()->HideButton(nbsFirst);
    EXPECT_EQ(Nav->Buttons()->VisibleCount(), 4);
}

TEST_F(WwNavDesign, AButtonDroppedOnAnotherTakesItsPlace)
{
    for (TwwNavButtonStyle Style : {nbsFirst, nbsPrior, nbsNext, nbsLast})
        Nav->Buttons()->Add(Style);
    TwwNavButton* First = Nav->Buttons()->Items(0);
    First->SetBounds(55, 3, 25, 30); // onto Next, and taller
    EXPECT_EQ(Names(), (std::vector<std::string>{"NavPrior", "NavNext", "NavFirst", "NavLast"}));
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(Nav->Buttons()->Items(I)->BoundsRect(), Bounds(25 * I, 0, 25, 30)) << I;
    // Past the end: the last place.
    First->SetBounds(300, 0, 25, 30);
    EXPECT_EQ(Names().back(), "NavFirst");
}

} // namespace WwNavDesignTest
