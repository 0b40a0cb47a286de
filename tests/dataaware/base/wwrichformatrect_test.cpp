// Where a rich edit lays out its text: the printed width at the screen's resolution (less the
// margins, and the thumb of a vertical scroll bar), or the window less its gutter.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichformatrect.h"
#include "platform/richtext/richedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

namespace WwRichTest {

TEST(WwRichFormatRect, ThePrintedWidthLessTheMarginsAtTheScreensResolution)
{
    TwwPrintPage Page;
    Page.Width = 2550;  // 8.5 inches at 300
    Page.Height = 6600; // 11 inches at 600
    Page.DpiX = 300;
    Page.DpiY = 600;
    const TRect Rect = PrinterWidthFormatRect(Page, 2.0, 96, 3, 0);
    EXPECT_EQ(Rect.Left, 13);
    EXPECT_EQ(Rect.Top, 0);
    EXPECT_EQ(Rect.Right, 624 + 3 + 4);
    EXPECT_EQ(Rect.Bottom, 11 * 96);
    // A vertical scroll bar's thumb and 5 more come off the right.
    EXPECT_EQ(PrinterWidthFormatRect(Page, 2.0, 96, 3, 17).Right, 624 + 3 + 4 - 22);
}

TEST_F(RichEditTest, TheWindowsRectangleLeavesTheGutter)
{
    TwwDBRichEdit* Rich = MakeRich("text");
    TRect Rect;
    SendMessage(Rich->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Rect));
    EXPECT_EQ(Rect.Left, Rich->GutterWidth() - 2);
    EXPECT_EQ(Rect.Top, 2);
    EXPECT_EQ(Rect.Right, Rich->ClientWidth() - 2);
    Rich->SetGutterWidth(20);
    SendMessage(Rich->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Rect));
    EXPECT_EQ(Rect.Left, 18);
}

TEST_F(RichEditTest, AFramedWindowsTextIsNarrowerByTheFramesMargins)
{
    struct Case {
        const char* Name;
        TwwEditFocusStyle Style;
        int Left;
        int Top;
        int Right;
    };
    const Case Cases[] = {
        {"box", efsFrameBox, 2, 2, 297},
        {"sunken", efsFrameSunken, 3, 3, 296},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TwwDBRichEdit* Rich = MakeRich("text");
        Rich->Frame()->SetFocusStyle(C.Style);
        Rich->Frame()->SetEnabled(true);
        Rich->SetClientWidth(300);
        ASSERT_EQ(Rich->ClientWidth(), 300);
        TRect Rect;
        SendMessage(Rich->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Rect));
        EXPECT_EQ(Rect.Left, C.Left + Rich->GutterWidth() - 2);
        EXPECT_EQ(Rect.Top, C.Top);
        EXPECT_EQ(Rect.Right, C.Right);
        delete Rich;
    }
}

} // namespace WwRichTest
