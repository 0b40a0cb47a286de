// tests/gui/charttools/axispage_test.cpp: the axis page beside its chart on the suite's X
// server, used through XTEST: xdotool unticks "Automatic", opens the maximum's dialog, types
// "abc" (the message box is confirmed) and then a number; the chart's capture then equals that
// of a chart given the same axis values in code.
#include "tests/gui/formfixture.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/tools/axismaxmin.h"
#include "chart/tools/axispage.h"
#include "chart/tools/embededitorform.h"
#include "platform/dialogs/messageform.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/ui/screen.h"

#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

// A window with a chart of a bar, a line and a pie series and, when Editing, the axis page.
class TAxisHostForm : public TForm {
public:
    TAxisHostForm(TComponent* AOwner, bool Editing) : TForm(AOwner)
    {
        SetPosition(poDesigned);
        SetBounds(0, 0, 900, 330);
        SetCaption("Axis");
        Chart = new TChart(this);
        Chart->SetParent(this);
        Chart->SetBounds(440, 0, 440, 300);
        AddSeries<TBarSeries>("Spam");
        AddSeries<TLineSeries>("Ham");
        AddSeries<TPieSeries>("Share");
        if (!Editing)
            return;
        auto* Holder = new TForm(this);
        Holder->SetParent(this);
        Holder->SetBorderStyle(bsNone);
        Holder->SetBounds(0, 0, 430, 300);
        Holder->SetVisible(true);
        Page = new TFormTeeAxis(this, Chart->LeftAxis());
        EmbedEditorForm(Page, Holder, nullptr);
    }
    TChart* Chart;
    TFormTeeAxis* Page = nullptr;

private:
    template <class T>
    void AddSeries(const char* Title)
    {
        auto* Series = new T(this);
        Series->SetTitle(Title);
        Series->SetParentChart(Chart);
        for (double V : {4.0, 7.0, 3.0, 9.0})
            Series->Add(V);
    }
};

class AxisPageX11 : public guitest::FormScreenTest<TAxisHostForm> {
protected:
    TAxisHostForm* MakeForm() override { return new TAxisHostForm(App.get(), true); }

    void KeysTo(HWND Wnd, std::vector<std::string> Names)
    {
        const std::string Window = std::to_string(DisplayDriver().NativeId(Wnd));
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "windowfocus", "--sync", Window}).Status,
                  0);
        Names.insert(Names.begin(), {"xdotool", "key", "--window", Window});
        ASSERT_EQ(guitest::RunTool(Display, Names).Status, 0);
    }

    // The chart's part of a form's capture, row by row.
    static std::vector<TColor> ChartPart(const TDibImage& Shot, const TRect& Area)
    {
        std::vector<TColor> Part;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Part.push_back(Shot.Pixel(X, Y));
        return Part;
    }
};

TEST_F(AxisPageX11, UntickingAutomaticAndTypingALimitDrawsTheChartAsCodeWould)
{
    TChartAxis* Axis = Form->Chart->LeftAxis();
    ClickAt(Form->Page->CBAutomatic, TPoint{8, Form->Page->CBAutomatic->Height() / 2});
    ASSERT_TRUE(PumpUntil([&] { return !Axis->Automatic(); }));
    ASSERT_TRUE(PumpUntil([&] { return Form->Page->BAxisMax->Enabled() && Painted(); }));

    // Inside the dialog's modal loop: "abc" and Enter; the message box (answered by the suite's
    // dialog service, or by Enter when it shows); then "42" and Enter.
    int Step = 0;
    int OkClicks = 0;
    App->OnIdle = [&](TObject*, bool& Done) {
        Done = false;
        TCustomForm* Active = Screen->ActiveForm();
        auto* Dialog = dynamic_cast<TAxisMaxMin*>(Active);
        if (Step == 0 && Dialog != nullptr) {
            Step = 1;
            const TNotifyEvent Ok = Dialog->BitBtn1->OnClick;
            Dialog->BitBtn1->OnClick = [&OkClicks, Ok](TObject* Sender) {
                Ok(Sender);
                ++OkClicks;
            };
            KeysTo(Active->Handle(), {"a", "b", "c", "Return"});
        } else if (Step == 1 && dynamic_cast<TMessageForm*>(Active) != nullptr) {
            KeysTo(Active->Handle(), {"Return"});
        } else if (Step == 1 && Dialog != nullptr && OkClicks == 1) {
            Step = 2;
            EXPECT_EQ(Dialog->ModalResult(), mrNone) << "the dialog stays after abc";
            KeysTo(Active->Handle(),
                   {"End", "BackSpace", "BackSpace", "BackSpace", "4", "2", "Return"});
        } else if (Step == 2 && Dialog != nullptr && OkClicks > 1) {
            Dialog->SetModalResult(mrCancel); // the number was refused: no hang
        }
    };
    ClickAt(Form->Page->BAxisMax, Middle(Form->Page->BAxisMax));
    const bool Reached = PumpUntil([&] { return Axis->Maximum() == 42 && Step == 2; });
    App->OnIdle = nullptr;
    ASSERT_TRUE(Reached) << "step " << Step;
    ASSERT_TRUE(PumpUntil([&] { return Screen->ActiveForm() == Form && Painted(); }));
    const TRect Area = Form->Chart->BoundsRect();
    const std::vector<TColor> Edited = ChartPart(ExpectScreenShowsBackBuffer(), Area);

    // The same values given in code, on a window of its own at the same place.
    const double Minimum = Axis->Minimum();
    Form->Hide();
    auto* Reference = new TAxisHostForm(App.get(), false);
    TChartAxis* Same = Reference->Chart->LeftAxis();
    Same->SetAutomatic(false);
    Same->SetAutomaticMaximum(false);
    Same->SetAutomaticMinimum(false);
    Same->SetMaximum(42);
    Same->SetMinimum(Minimum);
    Reference->Show();
    Form = Reference;
    Id = std::to_string(DisplayDriver().NativeId(Reference->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    const std::vector<TColor> Coded = ChartPart(ExpectScreenShowsBackBuffer(), Area);
    ASSERT_EQ(Edited.size(), Coded.size());
    int Differing = 0;
    for (std::size_t I = 0; I < Coded.size(); ++I)
        Differing += Edited[I] != Coded[I];
    EXPECT_EQ(Differing, 0);
}

} // namespace
