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

// A title line far wider than a narrow chart.
const std::string Long = "Spam by sender over the whole of the last year";

// A line wider than the chart keeps its head and loses its end to an ellipsis, drawn whole
// inside the panel, whatever the alignment; a line that fits is drawn as it is.
TEST(ChartTitleDraw, ALineWiderThanTheChartLosesItsEnd)
{
    TChartFonts Fonts;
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

// A line is shortened only when what shows of the title would not fit the chart's width: the
// lines alone when the title is transparent, its box (kept within the chart grown by its frame)
// otherwise. Every head of a long line is drawn in a narrow chart and, for its full width, in a
// wide one: a line drawn whole shows inside the chart; a shortened one, drawn whole as its
// alignment places it, would not. The chart's width steps through a character's width.
TEST(ChartTitleDraw, ALineIsShortenedOnlyWhenItDoesNotFit)
{
    TChartFonts Fonts;
    struct TCase {
        const char* Name;
        TAlignment Alignment;
        bool Transparent;
        TChartObjectShapeStyle Style;
    };
    const TCase Cases[] = {
        {"transparent, centred", taCenter, true, fosRectangle},
        {"transparent, left", taLeftJustify, true, fosRectangle},
        {"transparent, right", taRightJustify, true, fosRectangle},
        {"box, centred", taCenter, false, fosRectangle},
        {"box, left", taLeftJustify, false, fosRectangle},
        {"round box, right", taRightJustify, false, fosRoundRectangle},
    };
    // What a drawing of Line shows: its text, the title's box and the chart before the title.
    struct TShown {
        TDrawnText Text;
        TRect Box;
        TRect Chart;
        int Frame = 0;
    };
    const auto Draw = [](const TCase& K, const std::string& Line, int Width) {
        TChart Chart;
        PlainChart(Chart, Width, 180);
        Chart.Legend()->SetVisible(false);
        TChartTitle* Title = Chart.Title();
        Title->Text()->Add(Line);
        Title->SetAlignment(K.Alignment);
        Title->SetTransparent(K.Transparent);
        Title->SetShapeStyle(K.Style);
        TShown Shown;
        Chart.OnBeforeDrawChart = [&Chart, &Shown](TObject*) { Shown.Chart = Chart.ChartRect(); };
        TRecordingDevice Device(Chart.Width(), Chart.Height());
        TCanvas Canvas(&Device);
        Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart.Width(), Chart.Height()});
        for (const TDrawnText& Text : DrawnTexts(Device))
            if (Text.Text.rfind(Line.substr(0, 1), 0) == 0)
                Shown.Text = Text;
        Shown.Box = Title->ShapeBounds();
        Shown.Frame = Title->FrameSize();
        return Shown;
    };
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        int Shortened = 0;
        for (std::size_t N = 1; N <= Long.size(); ++N) {
            const std::string Line = Long.substr(0, N);
            if (Line.back() == ' ')
                continue;
            SCOPED_TRACE(Line);
            const int Whole = Draw(K, Line, 2000).Text.Box.Width();
            // Every width the line may have against the chart's, past a few characters.
            for (int Width = 148; Width <= 171; ++Width) {
                SCOPED_TRACE(Width);
                const TShown S = Draw(K, Line, Width);
                ASSERT_FALSE(S.Text.Text.empty());
                TRect Allowed = S.Chart;
                TRect Shows = S.Text.Box;
                if (!K.Transparent) {
                    InflateRect(Allowed, S.Frame, 0);
                    Shows = S.Box;
                }
                EXPECT_TRUE(Shows.Left >= Allowed.Left && Shows.Right <= Allowed.Right)
                    << S.Text << " shows " << Shows.Left << '-' << Shows.Right << " in "
                    << Allowed.Left << '-' << Allowed.Right;
                if (S.Text.Text == Line)
                    continue;
                ++Shortened;
                const int More = Whole - S.Text.Box.Width();
                ASSERT_GT(More, 0) << S.Text;
                TRect Grown = Shows;
                if (K.Alignment == taLeftJustify)
                    Grown.Right += More;
                else if (K.Alignment == taRightJustify)
                    Grown.Left -= More;
                else if (K.Transparent)
                    Grown = TRect{Allowed.Left, 0, Allowed.Left + Whole, 0};
                else
                    Grown = TRect{Shows.Left - More / 2, 0, Shows.Right + More / 2, 0};
                EXPECT_TRUE(Grown.Left < Allowed.Left || Grown.Right > Allowed.Right)
                    << "shortened to " << S.Text << " though " << Whole
                    << " pixels whole would show " << Grown.Left << '-' << Grown.Right << " in "
                    << Allowed.Left << '-' << Allowed.Right;
            }
        }
        EXPECT_GT(Shortened, 0); // the line grows past the chart
    }
}

} // namespace ChartTitleDrawTest
