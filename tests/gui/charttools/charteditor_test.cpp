// tests/gui/charttools/charteditor_test.cpp: the chart editor form beside its chart on the
// suite's X server, used through XTEST: a series' colour swatch double-clicked and a colour
// picked in the colour dialog, a series renamed in the input box, "3D %" raised with its up-down
// and the zoom bar moved a line. After each step the chart's picture (ImageMagick's import,
// compared with compare) equals that of a chart given the same values in code.
#include "tests/gui/charttools/chartpicturetest.h"

#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/tools/teeeditcha.h"
#include "chart/tools/teelisb.h"
#include "chart/tools/view3dpage.h"
#include "platform/dialogs/colorform.h"
#include "platform/dialogs/formdialogs.h"
#include "platform/dialogs/messageform.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/trackbarwindow.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/screen.h"

#include <string>

namespace ChartEditorGuiTest {

using guitest::PumpUntil;
using guitest::RunTool;

// A chart of a bar and a line series at the top left of Form.
TChart* MakeChart(TForm* Form)
{
    auto* Chart = new TChart(Form);
    Chart->SetName("Chart1");
    Chart->SetParent(Form);
    Chart->SetBounds(0, 0, 320, 240);
    const struct {
        const char* Name;
        bool Bar;
        TColor Color;
    } Made[] = {{"Spam", true, clRed}, {"Ham", false, clGreen}};
    for (const auto& M : Made) {
        TChartSeries* S = M.Bar ? static_cast<TChartSeries*>(new TBarSeries(Form))
                                : static_cast<TChartSeries*>(new TLineSeries(Form));
        S->SetName(M.Name);
        S->SetSeriesColor(M.Color);
        S->SetParentChart(Chart);
        for (double V : {4.0, 7.0, 3.0, 9.0, 5.0})
            S->AddY(V);
    }
    return Chart;
}

class THostForm : public TForm {
public:
    explicit THostForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetPosition(poDesigned);
        SetBounds(0, 0, 330, 260);
        SetCaption("Chart");
        Chart = MakeChart(this);
    }
    TChart* Chart;
};

class ChartEditorX11 : public guitest::ChartPictureTest<THostForm> {
protected:
    ChartEditorX11() : ChartPictureTest("charttools_editor_") {}
    THostForm* MakeForm() override { return new THostForm(App.get()); }

    void SetUp() override
    {
        guitest::ChartPictureTest<THostForm>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The colour dialog and the input box as forms on the server, driven like the rest.
        Previous = &DialogService();
        ASSERT_TRUE(InstallFormDialogs());
        Reference = new THostForm(App.get());
        Reference->SetBounds(0, 400, 330, 260);
        Reference->SetCaption("Reference");
        Reference->Show();
        RefId = std::to_string(DisplayDriver().NativeId(Reference->Handle()));
        Editor = new TChartEditForm(App.get());
        Editor->SetPosition(poDesigned);
        Editor->SetLeft(400);
        Editor->SetTop(0);
        Editor->SetEditedChart(Form->Chart);
        Editor->Show();
        EditorId = std::to_string(DisplayDriver().NativeId(Editor->Handle()));
        ASSERT_TRUE(PumpUntil([&] { return !GetUpdateRect(Editor->Handle(), nullptr); }));
    }
    void TearDown() override
    {
        App->OnIdle = nullptr;
        if (Previous != nullptr)
            SetDialogService(Previous);
        guitest::ChartPictureTest<THostForm>::TearDown();
    }

    // The edited chart against the reference chart, pixel for pixel.
    void ExpectChartsAlike(const std::string& Step)
    {
        ASSERT_TRUE(PumpUntil([&] {
            return Painted() && !GetUpdateRect(Reference->Handle(), nullptr) &&
                   !GetUpdateRect(Reference->Chart->Handle(), nullptr);
        }));
        ExpectPicturesAlike(Step, Id, Form->Chart, RefId, Reference->Chart);
    }

    void KeysTo(const std::string& Window, std::vector<std::string> Names)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "windowfocus", "--sync", Window}).Status, 0);
        Names.insert(Names.begin(), {"xdotool", "key", "--window", Window});
        ASSERT_EQ(RunTool(Display, Names).Status, 0);
    }
    static std::string IdOf(TCustomForm* Dialog)
    {
        return std::to_string(DisplayDriver().NativeId(Dialog->Handle()));
    }

    IDialogService* Previous = nullptr;
    THostForm* Reference = nullptr;
    std::string RefId;
    TChartEditForm* Editor = nullptr;
    std::string EditorId;
};

TEST_F(ChartEditorX11, SwatchRenameAndThreeDEachDrawTheChartAsCodeWould)
{
    ExpectChartsAlike("start");

    // The swatch of the first row double-clicked: the colour dialog comes, a basic colour is
    // clicked there and OK pressed.
    const int Pick = 10;
    const TColor Picked = TColorForm::BasicColors()[Pick];
    bool Clicked = false;
    App->OnIdle = [&](TObject*, bool& Done) {
        Done = false;
        auto* Dialog = dynamic_cast<TColorForm*>(Screen->ActiveForm());
        if (Clicked || Dialog == nullptr || !Dialog->Showing())
            return;
        Clicked = true;
        guitest::Settle();
        TColorGrid* Grid = Dialog->BasicGrid();
        const TRect Cell = Grid->CellRect(Pick);
        ClickAt(Grid, TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
        PumpUntil([&] { return Grid->Selected() == Pick; });
        ClickAt(Dialog->OkButton(), Middle(Dialog->OkButton()));
        PumpUntil([&] { return Dialog->ModalResult() != mrNone; });
        if (Dialog->ModalResult() == mrNone)
            Dialog->SetModalResult(mrCancel); // never left waiting
    };
    TChartListBox* List = Editor->LBSeries;
    const TRect Row = List->ItemRect(0);
    MoveTo(List, TPoint{List->Sections().Left(lsColor) + 8, (Row.Top + Row.Bottom) / 2});
    ASSERT_EQ(RunTool(Display, {"xdotool", "click", "--repeat", "2", "--delay", "80", "1"}).Status,
              0);
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->Series(0)->SeriesColor() == Picked; }));
    App->OnIdle = nullptr;
    Reference->Chart->Series(0)->SetSeriesColor(Picked);
    ExpectChartsAlike("recoloured");

    // "Title...": the input box takes the new title.
    bool Typed = false;
    App->OnIdle = [&](TObject*, bool& Done) {
        Done = false;
        auto* Box = dynamic_cast<TMessageForm*>(Screen->ActiveForm());
        if (Typed || Box == nullptr || Box->Edit() == nullptr || !Box->Showing())
            return;
        Typed = true;
        guitest::Settle();
        KeysTo(IdOf(Box), {"ctrl+a", "J", "u", "n", "k", "Return"});
        PumpUntil([&] { return Box->ModalResult() != mrNone; });
        if (Box->ModalResult() == mrNone)
            Box->SetModalResult(mrCancel);
    };
    List->SetItemIndex(1);
    ClickAt(Editor->BRenameSeries, Middle(Editor->BRenameSeries));
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->Series(1)->Title() == "Junk"; }));
    App->OnIdle = nullptr;
    Reference->Chart->Series(1)->SetTitle("Junk");
    ExpectChartsAlike("renamed");

    // "3D": the up-down's upper arrow raises "3D %" by its step, the zoom bar moves a line.
    Editor->SubPage->SetActivePage(Editor->Tab3D);
    Editor->SubPageChange(Editor->SubPage);
    auto* Page = dynamic_cast<TFormTee3D*>(Editor->SubPageForm(8));
    ASSERT_NE(Page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Page->UD3D->Showing(); }));
    ASSERT_TRUE(guitest::Settle());
    const int Percent = Form->Chart->Chart3DPercent();
    ClickAt(Page->UD3D, TPoint{Page->UD3D->Width() / 2, Page->UD3D->Height() / 4});
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->Chart3DPercent() == Percent + 5; }));
    Reference->Chart->SetChart3DPercent(Percent + 5);
    ExpectChartsAlike("depth");

    const int Zoom = Form->Chart->View3DOptions()->Zoom();
    TRect Thumb;
    SendMessage(Page->SBZoom->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&Thumb));
    ClickAt(Page->SBZoom, TPoint{(Thumb.Left + Thumb.Right) / 2, (Thumb.Top + Thumb.Bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return Page->SBZoom->Focused(); }));
    KeysTo(EditorId, {"Right"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->View3DOptions()->Zoom() == Zoom + 5; }));
    Reference->Chart->View3DOptions()->SetZoom(Zoom + 5);
    ExpectChartsAlike("zoomed");
}

} // namespace ChartEditorGuiTest
