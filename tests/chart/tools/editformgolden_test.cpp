// Golden pictures of the chart editor form on each of its pages for a chart with a bar, a line
// and a pie series: the nine sub-pages of "Chart", then "Series", "Data", "Export" and "Print".
#include "tests/chart/tools/charteditformtest.h"

#include "chart/tools/teeediseri.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/pagecontrol.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace EditFormGoldenTest {

std::string Slug(const TTabSheet* Sheet)
{
    std::string Key = PageCaptionKey(Sheet);
    for (char& C : Key)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Key;
}

void ExpectPicture(TChartEditForm* Editor, const std::string& Name)
{
    Editor->Repaint();
    Pump();
    TRasterDevice Device(Editor->Width(), Editor->Height());
    CopyWindowPicture(Editor->Handle(), Device, 0, 0);
    ExpectMatchesGoldenPng(Device, "charttools/charteditor_" + Name + ".png");
}

TEST(ChartEditorGolden, EveryPageOfTheFormOnABarALineAndAPieChart)
{
    TChartEditFixture F;
    F.Show();
    TChartEditForm* E = F.Editor;
    for (int I = 0; I < E->SubPage->PageCount(); ++I) {
        F.Sub(E->SubPage->Pages(I));
        ExpectPicture(E, "chart_" + Slug(E->SubPage->Pages(I)));
    }
    for (TTabSheet* Sheet : {E->TabSeries, E->TabData, E->TabExport, E->TabPrint}) {
        F.Main(Sheet);
        ExpectPicture(E, Slug(Sheet));
    }
}

} // namespace EditFormGoldenTest
