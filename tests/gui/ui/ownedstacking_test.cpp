// tests/gui/ui/ownedstacking_test.cpp: on a private X server, a modal form opens over the form
// it was opened from, also when that one stays on top, and stays over it when the owner is
// raised, without a window manager and with one (when one is installed); a panel dropped under
// a button (a captionless form that is not stay-on-top) does not cover the windows opened after
// it; a modal form freed at once gives the keys back to its owner.
#include "tests/gui/windowmanager.h"
#include "tests/gui/xserver.h"

#include "platform/forms/form.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

class OwnedStackingX11 : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FRunner = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg != WM_USER) {
                Message.Result =
                    DefWindowProc(FRunner, Message.Msg, Message.WParam, Message.LParam);
                return;
            }
            // A copy: a step may queue the next one.
            const std::function<void()> Step = FSteps[static_cast<std::size_t>(Message.WParam)];
            Step();
        });
    }

    void TearDown() override
    {
        if (FRunner != 0)
            DeallocateHWnd(FRunner);
        StopWindowManager();
        XServerAppTest::TearDown();
    }

    // Runs Step from the message loop that turns next: inside a modal form's loop once that
    // form's ShowModal has been called.
    void Later(std::function<void()> Step)
    {
        FSteps.push_back(std::move(Step));
        PostMessage(FRunner, WM_USER, FSteps.size() - 1, 0);
    }

    TForm* MakeForm(const std::string& Caption, int Left, int Top, TFormBorderStyle Border)
    {
        auto* Form = new TForm(App.get());
        Form->SetCaption(Caption);
        Form->SetBorderStyle(Border);
        Form->SetBounds(Left, Top, 300, 200);
        return Form;
    }

    static std::string XId(TForm* Form)
    {
        return std::to_string(DisplayDriver().NativeId(Form->Handle()));
    }

    // A value of xwininfo's report, such as "Parent window id: 0x2a (the root window)".
    static std::string Field(const std::string& Report, const std::string& Name)
    {
        const std::size_t At = Report.find(Name);
        if (At == std::string::npos)
            return {};
        std::istringstream Words(Report.substr(At + Name.size()));
        std::string Word;
        Words >> Word;
        return Word.rfind("0x", 0) == 0 ? std::to_string(std::stoull(Word, nullptr, 16)) : Word;
    }

    // The root's children, bottom first (xwininfo lists them top first, ids in hex).
    std::vector<std::string> RootOrder()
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

    // The root's child that holds Form's window: the window itself, or the frame a window
    // manager put it in.
    std::string TopLevelOf(TForm* Form)
    {
        std::string Id = XId(Form);
        for (int Depth = 0; Depth < 8; ++Depth) {
            const std::string Report =
                RunTool(Display, {"xwininfo", "-children", "-id", Id}).Output;
            const std::string Parent = Field(Report, "Parent window id:");
            if (Parent.empty() || Parent == Field(Report, "Root window id:"))
                return Id;
            Id = Parent;
        }
        return Id;
    }

    ::testing::AssertionResult StackedOver(TForm* Upper, std::initializer_list<TForm*> Lower)
    {
        const std::vector<std::string> Order = RootOrder();
        const auto Place = [&](TForm* Form) {
            return std::find(Order.begin(), Order.end(), TopLevelOf(Form)) - Order.begin();
        };
        for (TForm* Form : Lower)
            if (Place(Form) >= static_cast<long>(Order.size()) || Place(Upper) <= Place(Form))
                return ::testing::AssertionFailure()
                       << Upper->Caption() << " is not over " << Form->Caption();
        return ::testing::AssertionSuccess();
    }

    bool Mapped(TForm* Form)
    {
        return RunTool(Display, {"xwininfo", "-id", XId(Form)}).Output.find("IsViewable") !=
               std::string::npos;
    }

    void ShowNormal(TForm* Form)
    {
        Form->Show();
        ASSERT_TRUE(PumpUntil([&] { return Mapped(Form); })) << Form->Caption();
    }

    // Starts openbox on the display and waits until it is ready; false when none is installed.
    bool StartWindowManager() { return FWindowManager.Start(Display); }

    void StopWindowManager() { FWindowManager.Stop(); }

    // The general settings stay on top; the mail-program search opened from them, and the file
    // search opened from that, each open over the one before, and stay there when the general
    // settings are brought forward.
    void OpenChainFromAStayOnTopForm()
    {
        TForm* Main = MakeForm("Main", 100, 100, bsSingle);
        TForm* General = MakeForm("General", 150, 120, bsDialog);
        General->SetFormStyle(fsStayOnTop);
        TForm* Search = MakeForm("Search", 200, 140, bsDialog);
        TForm* Files = MakeForm("Files", 250, 160, bsSizeable);
        ShowNormal(Main);

        int Reached = 0;
        Later([&] {
            ASSERT_TRUE(PumpUntil([&] { return Mapped(General); }));
            EXPECT_TRUE(PumpUntil([&] { return StackedOver(General, {Main}); }));
            Later([&] {
                ASSERT_TRUE(PumpUntil([&] { return Mapped(Search); }));
                EXPECT_TRUE(PumpUntil([&] { return StackedOver(Search, {General, Main}); }));
                Later([&] {
                    ASSERT_TRUE(PumpUntil([&] { return Mapped(Files); }));
                    EXPECT_TRUE(PumpUntil([&] {
                        return StackedOver(Files, {Search, General, Main});
                    }));
                    General->BringToFront();
                    ASSERT_TRUE(guitest::Settle());
                    EXPECT_TRUE(StackedOver(Search, {General, Main}));
                    EXPECT_TRUE(StackedOver(Files, {Search, General, Main}));
                    ++Reached;
                    Files->SetModalResult(mrOk);
                });
                Files->ShowModal();
                ++Reached;
                Search->SetModalResult(mrOk);
            });
            Search->ShowModal();
            ++Reached;
            General->SetModalResult(mrOk);
        });
        EXPECT_EQ(General->ShowModal(), mrOk);
        EXPECT_EQ(Reached, 3);
        // Closed, each is its own window again: the owner it had before it ran.
        EXPECT_EQ(GetWindow(Search->Handle(), GW_OWNER), App->Handle());
        EXPECT_EQ(GetWindow(Files->Handle(), GW_OWNER), App->Handle());
        delete Files;
        delete Search;
        delete General;
        delete Main;
    }

private:
    HWND FRunner = 0;
    guitest::TWindowManager FWindowManager;
    std::deque<std::function<void()>> FSteps;
};

} // namespace

TEST_F(OwnedStackingX11, ModalFormsOpenOverTheStayOnTopFormTheyWereOpenedFrom)
{
    {
        SCOPED_TRACE("no window manager");
        OpenChainFromAStayOnTopForm();
    }
    if (!StartWindowManager()) {
        std::cout << "no window manager installed: the stacking under one is not tried\n";
        return;
    }
    SCOPED_TRACE("window manager");
    OpenChainFromAStayOnTopForm();
}

// A panel dropped under a button is a borderless form of the program; a window one of its
// buttons opens, and a later message box, open over it and do not hide under it.
TEST_F(OwnedStackingX11, AWindowOpenedFromADroppedPanelOpensOverIt)
{
    TForm* Main = MakeForm("Main", 100, 100, bsSingle);
    TForm* Panel = MakeForm("Panel", 186, 190, bsNone);
    Panel->SetBounds(186, 190, 112, 148);
    TForm* Settings = MakeForm("Settings", 150, 150, bsDialog);
    TForm* Box = MakeForm("Box", 220, 200, bsDialog);
    ShowNormal(Main);
    ShowNormal(Panel);
    ASSERT_TRUE(StackedOver(Panel, {Main}));

    int Reached = 0;
    Later([&] {
        ASSERT_TRUE(PumpUntil([&] { return Mapped(Settings); }));
        EXPECT_TRUE(StackedOver(Settings, {Panel, Main}));
        Later([&] {
            ASSERT_TRUE(PumpUntil([&] { return Mapped(Box); }));
            EXPECT_TRUE(StackedOver(Box, {Settings, Panel, Main}));
            ++Reached;
            Box->SetModalResult(mrOk);
        });
        Box->ShowModal();
        ++Reached;
        Settings->SetModalResult(mrOk);
    });
    Settings->ShowModal();
    EXPECT_EQ(Reached, 2);
    delete Box;
    delete Settings;
    delete Panel;
    delete Main;
}

// A dialog freed as soon as its ShowModal returns (as the rich edit's tab dialog is): the keys
// go back to the form it was opened from, not to the root window.
TEST_F(OwnedStackingX11, AModalFormFreedAtOnceGivesTheKeysBackToItsOwner)
{
    TForm* Main = MakeForm("Main", 100, 100, bsSingle);
    TForm* Dialog = MakeForm("Dialog", 150, 150, bsDialog);
    ShowNormal(Main);
    auto HasKeys = [&](TForm* Form) {
        return RunTool(Display, {"xdotool", "getwindowfocus"}).Output == XId(Form) + "\n";
    };
    ASSERT_TRUE(PumpUntil([&] { return HasKeys(Main); }));
    Later([&] {
        ASSERT_TRUE(PumpUntil([&] { return HasKeys(Dialog); }));
        ASSERT_TRUE(guitest::Settle());
        Dialog->SetModalResult(mrOk);
    });
    Dialog->ShowModal();
    delete Dialog;
    EXPECT_TRUE(PumpUntil([&] { return HasKeys(Main); }));
    delete Main;
}
