// The frame of a rich edit drawn on its window: each style, all four sides, focused or not.
#include "dataaware/base/wwframe.h"
#include "platform/gfx/color.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/paint.h"

#include "tests/dataaware/base/wwrichtest.h"

namespace WwRichTest {
namespace {

// The fixture reads pixels from the form's back buffer to check the frame as it was actually
// painted.
class RichFrameTest : public RichEditTest {
protected:
    // The colour at a point of the control's client area, as the form shows it.
    int PixelAt(TwwDBRichEdit* Rich, int X, int Y) const
    {
        // The control's client point is turned into a back-buffer point by subtracting the form's
        // client origin. The top byte is masked off, so only the RGB value is compared.
        const TPoint Origin = Rich->ClientOrigin();
        const TPoint FormOrigin = Form->ClientOrigin();
        const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
        return static_cast<int>(
            Raster.Pixel(Origin.X - FormOrigin.X + X, Origin.Y - FormOrigin.Y + Y) & 0xFFFFFF);
    }
};

TEST_F(RichFrameTest, EachStyleDrawsAllFourSidesFocusedOrNot)
{
    // All four borders are enabled for both focus states, so every side must show a line.
    const TwwEditFrameEnabledSet All{efLeftBorder, efTopBorder, efRightBorder, efBottomBorder};
    struct Case {
        const char* Name;
        TwwEditFocusStyle Style;
        bool Focused;
    };
    const Case Cases[] = {
        {"box, unfocused", efsFrameBox, false},
        {"box, focused", efsFrameBox, true},
        {"sunken, unfocused", efsFrameSunken, false},
        {"sunken, focused", efsFrameSunken, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A second control is there so the focus can be moved off Rich in the unfocused cases.
        TwwDBRichEdit* Other = MakeRich("other");
        Other->SetBounds(320, 10, 60, 40);
        TwwDBRichEdit* Rich = MakeRich("framed text");
        Rich->SetColor(clYellow);
        Rich->Frame()->SetEnabled(true);
        Rich->Frame()->SetFocusStyle(C.Style);
        // Focus and non-focus get the same style, so within a style the cases differ only in
        // focus.
        Rich->Frame()->SetNonFocusStyle(C.Style);
        Rich->Frame()->SetFocusBorders(All);
        Rich->Frame()->SetNonFocusBorders(All);
        (C.Focused ? Rich : Other)->SetFocus();
        ASSERT_EQ(Rich->HasFocus(), C.Focused);
        // Invalidate, Update and ProcessMessages together make the back buffer hold the latest
        // paint before it is read.
        Rich->Invalidate();
        Form->Update();
        Application->ProcessMessages();
        // The centre pixel must be the yellow background; the edge checks are all made against it.
        const int Background = PixelAt(Rich, Rich->ClientWidth() / 2, Rich->ClientHeight() / 2);
        ASSERT_EQ(Background, static_cast<int>(ColorToRGB(clYellow) & 0xFFFFFF));
        const int W = Rich->ClientWidth();
        const int H = Rich->ClientHeight();
        // A pixel on each outer edge of the client area that differs from the background shows a
        // frame line was drawn on that side.
        EXPECT_NE(PixelAt(Rich, 0, H / 2), Background) << "left";
        EXPECT_NE(PixelAt(Rich, W / 2, 0), Background) << "top";
        EXPECT_NE(PixelAt(Rich, W - 1, H / 2), Background) << "right";
        EXPECT_NE(PixelAt(Rich, W / 2, H - 1), Background) << "bottom";
        delete Rich;
        delete Other;
    }
}

} // namespace
} // namespace WwRichTest
