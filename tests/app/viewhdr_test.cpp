// Tests of the text viewer: the title of each mode, the text as the caller put it, and the
// button that closes it by Enter and Esc alike.
#include "app/viewhdr.h"

#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/input.h"
#include "tests/app/modaldriver.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

namespace {

// The flags are set after construction, so the title read inside the modal loop has to follow them
// when the viewer is shown.
TEST(TextViewer, TitlesWhatItShows)
{
    TTestApplication App;
    struct TCase {
        bool Headers;
        bool Reasons;
        const char* Title;
    };
    const TCase Cases[] = {
        {true, false, "Contents of selected e-mail headers"},
        {true, true, "Contents of selected e-mail headers"},
        {false, true, "Reasons that e-mail is marked or not marked"},
        {false, false, "Contents of e-mail"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        auto* Viewer = new TfrmViewHeader(&App);
        EXPECT_EQ(Viewer->Caption(), "View Selected Headers");
        Viewer->ShowHeaders = Case.Headers;
        Viewer->ShowReasons = Case.Reasons;
        Viewer->Memo1->Lines()->Add("Subject: first");
        Viewer->Memo1->Lines()->Add("From: a@example.com");
        // ShowModalWith runs the lambda inside the modal loop, and the loop returns the button's
        // result.
        const TModalResult Result = ShowModalWith(Viewer, [Viewer, &Case] {
            EXPECT_EQ(Viewer->lblTitle->Caption(), Case.Title);
            EXPECT_EQ(Viewer->Memo1->Lines()->Count(), 2);
            EXPECT_EQ(Viewer->Memo1->Lines()->Strings(1), "From: a@example.com");
            Viewer->btOK->Click();
        });
        EXPECT_EQ(Result, mrOk);
        delete Viewer;
    }
}

TEST(TextViewer, StartsInNeitherModeAndClosesByEnterOrEsc)
{
    TTestApplication App;
    // Enter and Escape both end the viewer with mrOk.
    for (int Key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(Key);
        auto* Viewer = new TfrmViewHeader(&App);
        EXPECT_FALSE(Viewer->ShowHeaders);
        EXPECT_FALSE(Viewer->ShowReasons);
        EXPECT_EQ(Viewer->Memo1->ScrollBars(), ssVertical);
        EXPECT_EQ(ShowModalWith(Viewer, [Key] { InjectKeyPress(Key); }), mrOk);
        delete Viewer;
    }
}

} // namespace
