// The start-up window: borderless, on top, centred, the title over the first picture with the
// second one ready to be swapped in.
#include "app/splash.h"

#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include "controls/decor/eslabel.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/panel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// SetUp points TARNWICK_HOME and TARNWICK_REGISTRY at the test's temporary folder and TearDown
// unsets both, so any setting the window reads or writes stays inside that folder; App is the
// application every splash here is owned by.
class SplashTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }
    TTestApplication App;
};

TEST_F(SplashTest, IsABorderlessTopWindowWithTheTitleAndTheFirstPicture)
{
    // The splash is created with App as its owner but deleted by hand at the end of each test.
    auto* Splash = new TfrmSplash(&App);
    EXPECT_EQ(Splash->BorderStyle(), bsNone);
    EXPECT_EQ(Splash->FormStyle(), fsStayOnTop);
    EXPECT_EQ(Splash->lblTitle->Caption(), "Tarnwick");
    EXPECT_TRUE(Splash->pnlPicture1->Visible());
    EXPECT_FALSE(Splash->pnlPicture2->Visible());
    for (TImage* Picture : {Splash->imPicture1, Splash->imPicture2}) {
        EXPECT_EQ(Picture->Picture()->Bitmap()->Width(), 300);
        EXPECT_EQ(Picture->Picture()->Bitmap()->Height(), 120);
    }
    // One pixel, at (150, 40), inside both 300 by 120 bitmaps, must differ, so the two pictures
    // are not the same image.
    EXPECT_NE(Splash->imPicture1->Picture()->Bitmap()->Canvas()->Pixels(150, 40),
              Splash->imPicture2->Picture()->Bitmap()->Canvas()->Pixels(150, 40));
    delete Splash;
}

TEST_F(SplashTest, ShowsInTheMiddleOfTheScreenAndSwapsItsPictures)
{
    auto* Splash = new TfrmSplash(&App);
    Splash->Show();
    // Pump lets pending messages run before the window's position is read.
    Pump();
    const int MiddleX = Splash->Left() + Splash->Width() / 2;
    const int MiddleY = Splash->Top() + Splash->Height() / 2;
    // A tolerance of 1 allows for halving odd sizes: a width of 301 puts the middle at 150.
    EXPECT_NEAR(MiddleX, Screen->Width() / 2, 1);
    EXPECT_NEAR(MiddleY, Screen->Height() / 2, 1);
    // What the main window asks for once it is made.
    Splash->ShowSecondPicture();
    // Showing is checked rather than Visible because the window has been shown, so the panels'
    // actual on-screen state can be asked.
    EXPECT_FALSE(Splash->pnlPicture1->Showing());
    EXPECT_TRUE(Splash->pnlPicture2->Showing());
    delete Splash;
}

} // namespace
