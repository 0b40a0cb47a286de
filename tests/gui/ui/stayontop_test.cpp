// tests/gui/ui/stayontop_test.cpp: stay-on-top forms on a private X server without a window
// manager: normal forms shown, brought forward or activated after them never cover them, and
// one hidden and shown again comes back on top.
#include "tests/gui/xserver.h"

#include "platform/forms/form.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

class StayOnTopX11 : public guitest::XServerAppTest {
protected:
    TForm* MakeForm(const std::string& Caption, int Left, int Top)
    {
        auto* Form = new TForm(App.get());
        Form->SetCaption(Caption);
        Form->SetBounds(Left, Top, 300, 200);
        return Form;
    }

    TForm* MakeOnTop(TFormBorderStyle Border)
    {
        TForm* Form = MakeForm("On top", 200, 150);
        Form->SetBorderStyle(Border);
        Form->SetFormStyle(fsStayOnTop);
        return Form;
    }

    static std::string IdOf(TForm* Form)
    {
        return std::to_string(DisplayDriver().NativeId(Form->Handle()));
    }

    // The root's mapped children, bottom first. xwininfo lists them top first, each line
    // starting with the id in hex.
    std::vector<std::string> Stacking()
    {
        std::vector<std::string> Ids;
        std::istringstream Lines(RunTool(Display, {"xwininfo", "-root", "-children"}).Output);
        std::string Line;
        while (std::getline(Lines, Line)) {
            std::istringstream Words(Line);
            std::string Word;
            Words >> Word;
            if (Word.rfind("0x", 0) == 0)
                Ids.push_back(std::to_string(std::stoull(Word, nullptr, 16)));
        }
        std::reverse(Ids.begin(), Ids.end());
        return Ids;
    }

    // Whether Upper is stacked over every one of Lower.
    ::testing::AssertionResult Above(TForm* Upper, std::initializer_list<TForm*> Lower)
    {
        const std::vector<std::string> Order = Stacking();
        const auto Place = [&](TForm* Form) {
            return std::find(Order.begin(), Order.end(), IdOf(Form)) - Order.begin();
        };
        const auto Top = Place(Upper);
        for (TForm* Form : Lower)
            if (Place(Form) >= static_cast<long>(Order.size()) || Top <= Place(Form))
                return ::testing::AssertionFailure()
                       << Upper->Caption() << " is not over " << Form->Caption();
        return ::testing::AssertionSuccess();
    }

    bool Viewable(TForm* Form)
    {
        return RunTool(Display, {"xwininfo", "-id", IdOf(Form)}).Output.find("IsViewable") !=
               std::string::npos;
    }

    void ShowAndWait(TForm* Form)
    {
        Form->Show();
        ASSERT_TRUE(PumpUntil([&] { return Viewable(Form); })) << Form->Caption();
    }
};

} // namespace

// The splash's kind (borderless, a pop-up to X) and a captioned stay-on-top form alike.
TEST_F(StayOnTopX11, NormalFormsShownOrActivatedLaterStayBelow)
{
    for (TFormBorderStyle Border : {bsNone, bsSingle}) {
        SCOPED_TRACE(Border == bsNone ? "borderless" : "captioned");
        TForm* OnTop = MakeOnTop(Border);
        ShowAndWait(OnTop);
        TForm* Main = MakeForm("Main", 100, 100);
        ShowAndWait(Main);
        EXPECT_TRUE(Above(OnTop, {Main}));

        TForm* Second = MakeForm("Second", 150, 120);
        ShowAndWait(Second);
        EXPECT_TRUE(Above(OnTop, {Main, Second}));
        EXPECT_TRUE(Above(Second, {Main}));

        // Activating the first normal form brings it over the second only.
        Main->BringToFront();
        ASSERT_TRUE(SetForegroundWindow(Main->Handle()));
        EXPECT_TRUE(PumpUntil([&] { return Above(Main, {Second}); }));
        EXPECT_TRUE(Above(OnTop, {Main, Second}));

        delete Second;
        delete Main;
        delete OnTop;
    }
}

TEST_F(StayOnTopX11, HiddenAndShownAgainItComesBackOnTop)
{
    TForm* OnTop = MakeOnTop(bsSingle);
    ShowAndWait(OnTop);
    TForm* Main = MakeForm("Main", 100, 100);
    ShowAndWait(Main);
    OnTop->Hide();
    ASSERT_TRUE(PumpUntil([&] { return !Viewable(OnTop); }));
    Main->BringToFront();
    ASSERT_TRUE(guitest::Settle());
    ShowAndWait(OnTop);
    EXPECT_TRUE(Above(OnTop, {Main}));
    // Shown again, it is still one: a later normal form goes below it.
    TForm* Second = MakeForm("Second", 150, 120);
    ShowAndWait(Second);
    EXPECT_TRUE(Above(OnTop, {Main, Second}));
    delete Second;
    delete Main;
    delete OnTop;
}

// Two stay-on-top forms keep their order among themselves when a normal one comes up.
TEST_F(StayOnTopX11, StayOnTopFormsKeepTheirOwnOrder)
{
    TForm* Lower = MakeOnTop(bsSingle);
    Lower->SetCaption("Lower");
    ShowAndWait(Lower);
    TForm* Upper = MakeOnTop(bsSingle);
    Upper->SetCaption("Upper");
    ShowAndWait(Upper);
    TForm* Main = MakeForm("Main", 100, 100);
    ShowAndWait(Main);
    EXPECT_TRUE(Above(Upper, {Lower, Main}));
    EXPECT_TRUE(Above(Lower, {Main}));
    delete Main;
    delete Upper;
    delete Lower;
}
