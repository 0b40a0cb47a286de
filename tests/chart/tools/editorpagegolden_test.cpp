// The axis, legend and wall pages as they are drawn beside a chart with a bar, a line and a pie
// series, against golden pictures.
#include "chart/core/chartwalls.h"
#include "chart/tools/axispage.h"
#include "chart/tools/legendpage.h"
#include "chart/tools/wallpage.h"
#include "platform/gfx/canvas.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/messages.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace EditorPageGoldenTest {

// Every case builds its page on a new host, so edits or layout left by one page never reach the
// next page's picture.
TEST(EditorPageGolden, AxisLegendAndWallPages)
{
    // Each case pairs a golden file with a factory that creates the page on the host window,
    // handing it the chart's left axis, legend or back wall.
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
        // Repaint queues the paint, and Pump lets it be handled before the back buffer is read.
        Host.Window.Repaint();
        Pump();
        TBackBuffer* Buffer = WindowBackBuffer(Host.Window.Handle());
        // ASSERT ends the test here when the window has no back buffer, since Raster() below would
        // use the null pointer.
        ASSERT_NE(Buffer, nullptr);
        // Only the window's own area inside the back buffer is compared with the golden PNG.
        ExpectMatchesGoldenPng(Buffer->Raster(), WindowAreaInBackBuffer(Host.Window.Handle()),
                               Case.Golden);
    }
}

// A number field shows the largest value its up-down steps to, inside the edit's margins.
TEST(EditorPageGolden, NumberFieldsHoldTheirLargestValue)
{
    // Make builds the page, and Field picks from it the edit and the up-down that steps that edit.
    const struct {
        const char* Name;
        std::function<TForm*(TEditorPageHost&)> Make;
        std::function<std::pair<TEdit*, TUpDown*>(TForm*)> Field;
    } Cases[] = {
        {"log base",
         [](TEditorPageHost& H) -> TForm* {
             return new TFormTeeAxis(&H.Window, H.Chart->LeftAxis());
         },
         [](TForm* F) {
             // The cast relies on Make having built a TFormTeeAxis, so the two lambdas of a case
             // must agree on the page type.
             auto* Page = static_cast<TFormTeeAxis*>(F);
             return std::pair{Page->ELogBase, Page->UDLogBase};
         }},
        {"wall size",
         [](TEditorPageHost& H) -> TForm* {
             return new TFormTeeWall(&H.Window, H.Chart->BackWall());
         },
         [](TForm* F) {
             auto* Page = static_cast<TFormTeeWall*>(F);
             return std::pair{Page->SEWallSize, Page->UDWallSize};
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEditorPageHost Host;
        TForm* Page = Case.Make(Host);
        Host.Embed(Page);
        Pump();
        const auto [Edit, UpDown] = Case.Field(Page);
        TCanvas Canvas;
        Canvas.SetFont(Edit->Font());
        // EM_GETMARGINS packs the left margin in the low word and the right in the high word; Room
        // is the client width less both, e.g. width 40 with margins 2 and 3 leaves 35.
        const auto Margins = static_cast<std::uintptr_t>(Edit->Perform(EM_GETMARGINS, 0, 0));
        const int Room = Edit->ClientWidth() - static_cast<int>(LoWord(Margins)) -
                         static_cast<int>(HiWord(Margins));
        // The widest text the field must hold is the up-down's Max, measured in the edit's own
        // font.
        EXPECT_LE(Canvas.TextWidth(std::to_string(UpDown->Max())), Room);
    }
}

} // namespace EditorPageGoldenTest
