// The axis, legend and wall pages as they are drawn beside a chart with a bar, a line and a pie
// series, against golden pictures.
#include "chart/core/chartwalls.h"
#include "chart/tools/axispage.h"
#include "chart/tools/legendpage.h"
#include "chart/tools/wallpage.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace EditorPageGoldenTest {

TEST(EditorPageGolden, AxisLegendAndWallPages)
{
    const struct {
        const char* Golden;
        std::function<TForm*(TEditorPageHost&)> Make;
    } Cases[] = {
        {"charttools/axis_page.png",
         [](TEditorPageHost& H) -> TForm* {
             return new TFormTeeAxis(&H.Window, H.Chart->LeftAxis());
         }},
        {"charttools/legend_page.png",
         [](TEditorPageHost& H) -> TForm* {
             return new TFormTeeLegend(&H.Window, H.Chart->Legend());
         }},
        {"charttools/wall_page.png",
         [](TEditorPageHost& H) -> TForm* {
             return new TFormTeeWall(&H.Window, H.Chart->BackWall());
         }},
    };
    for (const auto& Case : Cases) {
        TEditorPageHost Host;
        Host.Embed(Case.Make(Host));
        Host.Window.Repaint();
        Pump();
        TBackBuffer* Buffer = WindowBackBuffer(Host.Window.Handle());
        ASSERT_NE(Buffer, nullptr);
        ExpectMatchesGoldenPng(Buffer->Raster(), WindowAreaInBackBuffer(Host.Window.Handle()),
                               Case.Golden);
    }
}

} // namespace EditorPageGoldenTest
