// Golden pictures of the series editor: every page it shows for a bar, a line and a pie series,
// and the items of the pointer-style list.
#include "tests/chart/tools/seriesedittest.h"

#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriespointer.h"
#include "chart/tools/seriespointereditor.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace SeriesEditorGoldenTest {

// The nine items of the pointer-style list, one under the other.
class TStyleItems : public TCustomControl {
public:
    // Pointer has to be set before the control paints, because Paint passes it for every item.
    explicit TStyleItems(TComponent* AOwner) : TCustomControl(AOwner) {}
    TSeriesPointer* Pointer = nullptr;

protected:
    void Paint() override
    {
        const char* const Names[] = {"Square",        "Circle",  "Triangle",
                                     "Down Triangle", "Cross",   "Diagonal Cross",
                                     "Star",          "Diamond", "Small Dot"};
        Canvas()->Brush()->SetColor(clWindow);
        for (int I = 0; I < 9; ++I)
            DrawPointerStyleItem(Canvas(), Pointer, I, Names[I],
                                 Rect(0, I * 16, Width(), I * 16 + 16));
    }
};

// Turns a caption into part of a file name: spaces become underscores and letters go to lower
// case, so "Ab Cd" becomes "ab_cd".
std::string Slug(std::string Caption)
{
    for (char& C : Caption)
        C = C == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Caption;
}

TEST(SeriesEditorGolden, PointerStyleItems)
{
    TSeriesEditFixture F;
    auto* Line = F.Add<TLineSeries>(2);
    Line->SetSeriesColor(clRed);
    // The control is 9 × 16 = 144 high, one band per item. Repaint and Pump make sure the items
    // are drawn before the window picture is copied.
    auto* Items = Place<TStyleItems>(F.Host, 430, 290, 120, 9 * 16);
    Items->Pointer = Line->Pointer();
    Items->Repaint();
    Pump();
    TRasterDevice Device(Items->Width(), Items->Height());
    CopyWindowPicture(Items->Handle(), Device, 0, 0);
    ExpectMatchesGoldenPng(Device, "charttools/pointer_styles.png");
}

TEST(SeriesEditorGolden, EveryPageOfABarALineAndAPieSeries)
{
    TSeriesEditFixture F;
    auto* Bar = F.Add<TBarSeries>(4);
    Bar->SetSeriesColor(clRed);
    auto* Line = F.Add<TLineSeries>(4);
    Line->SetSeriesColor(clGreen);
    auto* Pie = F.Add<TPieSeries>(4);
    const struct {
        const char* Name;
        TChartSeries* Series;
    } Cases[] = {{"bar", Bar}, {"line", Line}, {"pie", Pie}};
    // Each series is shown in turn and only its visible tabs are captured. Each golden file is
    // named from the series name and the slugged caption of the page, for example
    // serieseditor_bar_<caption>.png.
    for (const auto& Case : Cases) {
        F.Show(Case.Series);
        for (int I = 0; I < F.Editor->PageSeries->PageCount(); ++I) {
            TTabSheet* Page = F.Editor->PageSeries->Pages(I);
            if (!Page->TabVisible())
                continue;
            // Activate first asks PageSeriesChanging and only then switches the page and runs
            // PageSeriesChange, the order a tab click goes through.
            F.Activate(Page);
            F.Editor->Repaint();
            Pump();
            TRasterDevice Device(F.Editor->Width(), F.Editor->Height());
            CopyWindowPicture(F.Editor->Handle(), Device, 0, 0);
            ExpectMatchesGoldenPng(Device, std::string("charttools/serieseditor_") + Case.Name +
                                               "_" + Slug(PageCaptionKey(Page)) + ".png");
        }
    }
}

} // namespace SeriesEditorGoldenTest
