// tests/gui/dataaware_base/wwriched_test.cpp: the library's rich edit on the suite's X server:
// a document abiword wrote shows as its golden picture, and a click on a link tells OnURLOpen
// once, while a press beside the link released on it tells nothing.
#include "tests/gui/formfixture.h"

#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/ui/shellopen.h"
#include "tests/support/sharedxvfb.h"

#include <string>
#include <vector>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;

class TRichNoteForm : public TForm {
public:
    explicit TRichNoteForm(TComponent* AOwner)
        : TForm(AOwner), Note(new TwwDBRichEdit(this)), Links(new TwwDBRichEdit(this))
    {
        SetCaption("Release note");
        SetClientWidth(520);
        SetClientHeight(400);
        Note->SetParent(this);
        Note->SetBounds(10, 10, 500, 300);
        Note->SetScrollBars(ssVertical);
        Note->SetReadOnly(true);
        // The note takes the focus first: its text is shown, not selected.
        Note->SetAutoSelect(false);
        Note->Lines()->LoadFromFile(std::string(TARNWICK_FIXTURES) + "/richtext/abiword.rtf");
        Links->SetParent(this);
        Links->SetBounds(10, 320, 500, 70);
        Links->SetAutoURLDetect(true);
        Links->SetText("visit www.example.org today");
    }
    TwwDBRichEdit* Note;
    TwwDBRichEdit* Links;
};

class WwRichEditX11 : public guitest::FormScreenTest<TRichNoteForm> {
protected:
    WwRichEditX11() { SharedServer = "xvfb"; }
    // The tests share the server and run side by side: each form shows in its own corner.
    TRichNoteForm* MakeForm() override
    {
        auto* Made = new TRichNoteForm(App.get());
        const std::string Name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const bool Picture = Name.find("Picture") != std::string::npos;
        Made->SetLeft(Picture ? 0 : 700);
        Made->SetTop(Picture ? 0 : 560);
        return Made;
    }
    TwwDBRichEdit* Links() { return Form->Links; }
    // Inside the character at Pos.
    TPoint PointOf(int Pos)
    {
        TPoint P;
        SendMessage(Links()->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&P), Pos);
        return TPoint{P.X + 2, P.Y + 4};
    }
};

TEST_F(WwRichEditX11, AnAbiwordDocumentLooksLikeItsPicture)
{
    ExpectScreenShowsBackBuffer();
    ExpectLooksLike("wwdbrichedit_abiword");
}

TEST_F(WwRichEditX11, AClickOnALinkOpensItOnceAndAPressBesideItNothing)
{
    TLaunchRecorder Launches;
    std::vector<std::string> Opened;
    Links()->OnURLOpen = [&](TwwCustomRichEdit*, const std::string& Link, bool& UseDefault) {
        Opened.push_back(Link);
        UseDefault = false;
    };
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    ClickAt(Links(), PointOf(10));
    ASSERT_TRUE(PumpUntil([&] { return !Opened.empty(); }));
    guitest::Settle();
    EXPECT_EQ(Opened, std::vector<std::string>{"www.example.org"});

    // Pressed beside the link and released on it.
    Opened.clear();
    MoveTo(Links(), PointOf(1));
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mousedown", "1"}).Status, 0);
    MoveTo(Links(), PointOf(10));
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mouseup", "1"}).Status, 0);
    guitest::Settle();
    EXPECT_TRUE(Opened.empty());
    EXPECT_FALSE(Links()->LinkArmed());
    EXPECT_TRUE(Launches.Launches().empty());
}

// The frame is drawn on the window, and so reaches the screen: every side, each style.
TEST_F(WwRichEditX11, AFramedRichEditShowsItsFrameOnTheScreen)
{
    const TwwEditFrameEnabledSet All{efLeftBorder, efTopBorder, efRightBorder, efBottomBorder};
    for (const TwwEditFocusStyle Style : {efsFrameBox, efsFrameSunken}) {
        SCOPED_TRACE(Style);
        TwwDBRichEdit* Edit = Links();
        Edit->SetColor(clYellow);
        Edit->Frame()->SetFocusBorders(All);
        Edit->Frame()->SetNonFocusBorders(All);
        Edit->Frame()->SetFocusStyle(Style);
        Edit->Frame()->SetNonFocusStyle(Style);
        Edit->Frame()->SetEnabled(true);
        Edit->Invalidate();
        const TDibImage Shot = ExpectScreenShowsBackBuffer();
        const TPoint O{Edit->ClientOrigin().X - Form->ClientOrigin().X,
                       Edit->ClientOrigin().Y - Form->ClientOrigin().Y};
        const int W = Edit->ClientWidth();
        const int H = Edit->ClientHeight();
        const TColor Yellow = ColorToRGB(clYellow) & 0xFFFFFF;
        auto At = [&](int X, int Y) { return Shot.Pixel(O.X + X, O.Y + Y) & 0xFFFFFF; };
        ASSERT_EQ(At(W / 2, H / 2 + 15), Yellow);
        EXPECT_NE(At(0, H / 2), Yellow) << "left";
        EXPECT_NE(At(W / 2, 0), Yellow) << "top";
        EXPECT_NE(At(W - 1, H / 2), Yellow) << "right";
        EXPECT_NE(At(W / 2, H - 1), Yellow) << "bottom";
    }
}

} // namespace
