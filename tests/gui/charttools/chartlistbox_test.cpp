// tests/gui/charttools/chartlistbox_test.cpp: the series list and the gallery on the suite's X
// server, used through XTEST: a line series added by double-clicking its gallery sample, its row
// dragged above the first one, a series switched off by its check box. After each step the
// chart's picture (ImageMagick's import, compared with compare) equals that of a chart given the
// same series in code.
#include "tests/gui/charttools/chartpicturetest.h"

#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/tools/teegally.h"
#include "chart/tools/teelisb.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/screen.h"

#include <memory>
#include <string>

namespace ChartListBoxGuiTest {

using guitest::PumpUntil;
using guitest::RunTool;

TChartSeries* AddBar(TChart* Chart, const std::string& Name, double Base)
{
    auto* Series = new TBarSeries(Chart->Owner());
    Series->SetName(Name);
    Series->SetParentChart(Chart);
    for (int I = 0; I < 5; ++I)
        Series->AddY(Base + (I * 3) % 7);
    return Series;
}

// A chart at the top left of a form, with two bar series.
TChart* MakeChart(TForm* Form)
{
    auto* Chart = new TChart(Form);
    Chart->SetParent(Form);
    Chart->SetBounds(0, 0, 320, 240);
    Chart->Title()->Text()->SetText("Spam by day");
    AddBar(Chart, "Spam", 4);
    AddBar(Chart, "Ham", 2);
    return Chart;
}

class THostForm : public TForm {
public:
    explicit THostForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetPosition(poDesigned);
        SetBounds(0, 0, 620, 300);
        SetCaption("Series");
        Chart = MakeChart(this);
        List = new TChartListBox(this);
        List->SetParent(this);
        List->SetBounds(330, 0, 280, 240);
        List->SetChart(Chart);
    }
    TChart* Chart;
    TChartListBox* List;
};

class ChartListBoxX11 : public guitest::ChartPictureTest<THostForm> {
protected:
    ChartListBoxX11() : ChartPictureTest("charttools_listbox_") {}
    THostForm* MakeForm() override { return new THostForm(App.get()); }

    void SetUp() override
    {
        guitest::ChartPictureTest<THostForm>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Reference = new TForm(App.get());
        Reference->SetPosition(poDesigned);
        Reference->SetBounds(0, 320, 620, 300);
        Reference->SetCaption("Reference");
        RefChart = MakeChart(Reference);
        Reference->Show();
        RefId = std::to_string(DisplayDriver().NativeId(Reference->Handle()));
    }

    // The host's chart against the reference chart, pixel for pixel.
    void ExpectChartsAlike(const std::string& Step)
    {
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
        ExpectPicturesAlike(Step, Id, Form->Chart, RefId, RefChart);
    }

    // The middle of the title of row Row of the list.
    TPoint RowTitle(int Row)
    {
        const TRect R = Form->List->ItemRect(Row);
        return TPoint{Form->List->Sections().Left(lsTitle) + 30, (R.Top + R.Bottom) / 2};
    }

    TForm* Reference = nullptr;
    TChart* RefChart = nullptr;
    std::string RefId;
};

TEST_F(ChartListBoxX11, AddDragAndUntickEachDrawTheChartAsCodeWould)
{
    ExpectChartsAlike("start");

    // Insert opens the gallery; the line sample is double-clicked there.
    bool Clicked = false;
    App->OnIdle = [&](TObject*, bool& Done) {
        Done = false;
        auto* Gallery = dynamic_cast<TTeeGallery*>(::Screen->ActiveForm());
        if (Clicked || Gallery == nullptr || !Gallery->Modal() || !Gallery->Showing())
            return;
        TChartGalleryPanel* Panel = Gallery->ChartGalleryPanel1;
        if (Panel->Charts().Count() == 0)
            return;
        Clicked = true;
        guitest::Settle();
        TGalleryChart* Line = Panel->Charts().Items(0);
        MoveTo(Line, Middle(Line));
        RunTool(Display, {"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
        // Never left waiting: a gallery still up after the double-click is cancelled.
        PumpUntil([&] { return Gallery->ModalResult() != mrNone; });
        if (Gallery->ModalResult() == mrNone)
            Gallery->SetModalResult(mrCancel);
    };
    ClickAt(Form->List, RowTitle(0));
    Keys({"Insert"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->SeriesCount() == 3; }));
    App->OnIdle = nullptr;
    TChartSeries* Added = Form->Chart->Series(2);
    EXPECT_EQ(Added->ClassName(), "TLineSeries");
    EXPECT_EQ(Added->Name(), "Series1");
    auto* RefLine = new TLineSeries(Reference);
    RefLine->SetName("Series1");
    RefLine->SetParentChart(RefChart);
    ExpectChartsAlike("added");

    // The new row dragged above the first one: the two series change places.
    ASSERT_TRUE(PumpUntil([&] { return Form->List->Items()->Count() == 3; }));
    const TPoint From = OnScreen(Form->List, RowTitle(2));
    const TPoint To = OnScreen(Form->List, RowTitle(0));
    ASSERT_EQ(RunTool(Display, guitest::DragGesture(From, To)).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->Series(0) == Added; }));
    RefChart->SwapSeries(0, 2);
    ExpectChartsAlike("dragged");

    // Ham's check box: the series is switched off.
    TChartSeries* Ham = Form->Chart->Series(1);
    ASSERT_EQ(Ham->Name(), "Ham");
    const TRect R = Form->List->ItemRect(1);
    ClickAt(Form->List, TPoint{Form->List->Sections().Left(lsCheck) + 7, R.Top + 12});
    ASSERT_TRUE(PumpUntil([&] { return !Ham->Active(); }));
    RefChart->Series(1)->SetActive(false);
    ExpectChartsAlike("unticked");
}

} // namespace ChartListBoxGuiTest
