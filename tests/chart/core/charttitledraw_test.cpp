// Title lines drawn inside their box: whatever frame, bevel or corners the box has, the text's
// cells stay clear of them.
#include "chart/core/chart.h"
#include "platform/gfx/shapes.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/drawntexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ChartTitleDrawTest {

struct TTitleCase {
    const char* Name;
    std::function<TChartTitle*(TChart&)> Setup;
    int Margin; // pixels the box keeps clear inside its edge (frame, bevel, corner)
};

TEST(ChartTitleDraw, LinesStayClearOfTheBoxEdges)
{
    TChartFonts Fonts;
    const TTitleCase Cases[] = {
        {"raised bevel and frame",
         [](TChart& C) {
             TChartTitle* T = C.Title();
             T->Text()->Add("Raised bevel");
             T->SetTransparent(false);
             T->SetBevel(bvRaised);
             T->SetBevelWidth(3);
             return T;
         },
         1 + 3},
        {"left-justified bevel",
         [](TChart& C) {
             TChartTitle* T = C.Foot();
             T->Text()->Add("Lowered");
             T->SetAlignment(taLeftJustify);
             T->SetTransparent(false);
             T->SetBevel(bvLowered);
             T->SetBevelWidth(4);
             return T;
         },
         1 + 4},
        {"foot at a fixed place",
         [](TChart& C) {
             TChartTitle* T = C.Foot();
             T->Text()->Add("Fixed");
             T->SetCustomPosition(true);
             T->SetLeft(150);
             T->SetTop(100);
             T->SetTransparent(false);
             return T;
         },
         1},
        {"round corners",
         [](TChart& C) {
             TChartTitle* T = C.Title();
             T->Text()->Add("Gradient");
             T->SetTransparent(false);
             T->SetShapeStyle(fosRoundRectangle);
             return T;
         },
         1},
        {"round corners, right-justified",
         [](TChart& C) {
             TChartTitle* T = C.Foot();
             T->Text()->Add("Right");
             T->SetAlignment(taRightJustify);
             T->SetTransparent(false);
             T->SetShapeStyle(fosRoundRectangle);
             return T;
         },
         1},
    };
    for (const TTitleCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        TChart Chart;
        PlainChart(Chart, 260, 180);
        Chart.Legend()->SetVisible(false);
        TChartTitle* Title = K.Setup(Chart);
        TRecordingDevice Device(Chart.Width(), Chart.Height());
        TCanvas Canvas(&Device);
        Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart.Width(), Chart.Height()});
        TRect Room = Title->ShapeBounds();
        InflateRect(Room, -K.Margin, -K.Margin);
        bool Found = false;
        for (const TDrawnText& Text : DrawnTexts(Device)) {
            if (Text.Text != Title->Text()->Strings(0))
                continue;
            Found = true;
            EXPECT_TRUE(Inside(Text.Box, Room)) << Text << " in " << Room.Left << ',' << Room.Top
                                                << '-' << Room.Right << ',' << Room.Bottom;
            if (Title->ShapeStyle() == fosRoundRectangle) {
                // The corner pixels of the text lie inside the rounded outline's pen.
                const TBoxShape Round{TBoxShape::skRoundRect, Title->ShapeBounds(), 16, 16};
                for (const int X : {Text.Box.Left, Text.Box.Right - 1})
                    for (const int Y : {Text.Box.Top, Text.Box.Bottom - 1})
                        EXPECT_TRUE(Round.Inside(X, Y, -K.Margin))
                            << Text << " corner " << X << ',' << Y << " in " << Room.Left - 1 << ','
                            << Room.Top - 1 << '-' << Room.Right + 1 << ',' << Room.Bottom + 1;
            }
        }
        EXPECT_TRUE(Found);
    }
}

// A line wider than the chart keeps its head and loses its end to an ellipsis, drawn whole
// inside the panel, whatever the alignment; a line that fits is drawn as it is.
TEST(ChartTitleDraw, ALineWiderThanTheChartLosesItsEnd)
{
    TChartFonts Fonts;
    const std::string Long = "Spam by sender over the whole of the last year";
    struct TCase {
        const char* Name;
        bool Foot;
        TAlignment Alignment;
        std::string Line;
        bool Shortened;
    };
    const TCase Cases[] = {
        {"title, centred", false, taCenter, Long, true},
        {"title, left", false, taLeftJustify, Long, true},
        {"foot, right", true, taRightJustify, Long, true},
        {"short title", false, taCenter, "Spam", false},
    };
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        TChart Chart;
        PlainChart(Chart, 120, 180);
        Chart.Legend()->SetVisible(false);
        TChartTitle* Title = K.Foot ? Chart.Foot() : Chart.Title();
        Title->Text()->Add(K.Line);
        Title->SetAlignment(K.Alignment);
        TRecordingDevice Device(Chart.Width(), Chart.Height());
        TCanvas Canvas(&Device);
        Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart.Width(), Chart.Height()});
        const TRect Panel{0, 0, Chart.Width(), Chart.Height()};
        const TRect Box = Title->ShapeBounds();
        EXPECT_TRUE(Inside(Box, Panel))
            << Box.Left << ',' << Box.Top << '-' << Box.Right << ',' << Box.Bottom;
        bool Found = false;
        for (const TDrawnText& Text : DrawnTexts(Device)) {
            const bool Head = Text.Text.rfind(K.Line.substr(0, 1), 0) == 0;
            if (!Head || Text.Text.size() < 4)
                continue;
            Found = true;
            EXPECT_TRUE(Inside(Text.Box, Panel)) << Text;
            if (K.Shortened) {
                EXPECT_EQ(Text.Text.substr(Text.Text.size() - 3), "...");
                EXPECT_EQ(Text.Text.substr(0, Text.Text.size() - 3),
                          K.Line.substr(0, Text.Text.size() - 3));
            } else {
                EXPECT_EQ(Text.Text, K.Line);
            }
        }
        EXPECT_TRUE(Found);
    }
}

} // namespace ChartTitleDrawTest
