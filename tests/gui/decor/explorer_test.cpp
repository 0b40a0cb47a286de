// tests/gui/decor/explorer_test.cpp: the main window's command bar of explorer buttons, with a
// title, a counter, the file-name label and a date edit beside it, on a private X server, driven
// by xdotool: the hot picture under the pointer, the popup of the options button mapped under it
// (xwininfo), closed by moving onto the next button or by a click outside, no CPU time used while
// it is open, and import captures against reference pictures.
#include "tests/gui/formfixture.h"

#include "controls/decor/esedcal.h"
#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "controls/decor/rzlabel.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/datetime.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

// A 16 x 16 picture on a fuchsia background: a square of Fill with a dark outline.
std::unique_ptr<TBitmap> Picture(TColor Fill)
{
    auto P = std::make_unique<TBitmap>();
    P->SetSize(16, 16);
    TCanvas* C = P->Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(Rect(0, 0, 16, 16));
    C->Brush()->SetColor(Fill);
    C->Pen()->SetColor(clNavy);
    C->Rectangle(2, 2, 14, 14);
    return P;
}

class TCommandBarForm : public TForm {
public:
    explicit TCommandBarForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetCaption("Command bar");
        SetColor(clBtnFace);
        SetClientWidth(8 * 58 + 16);
        SetClientHeight(150);
        const char* Captions[] = {"&List",   "&Options", "E&xit",      "&Mark",
                                  "&Delete", "&Remark",  "Reset &all", "La&unch"};
        const TColor Fills[] = {clRed,  clBlue,   clGreen, clYellow,
                                clAqua, clMaroon, clOlive, clTeal};
        for (int I = 0; I < 8; ++I)
            Bar.push_back(Button(this, Captions[I], Fills[I], 8 + I * 58, 8));
        Popup = new TExplorerPopup(this);
        Popup->SetParent(this);
        Popup->SetUndockable(false);
        Popup->SetRedockable(false);
        Popup->SetBounds(0, 60, 4 * 58 + 8, 52);
        const char* Inner[] = {"&Settings", "S&tatistics", "&Help", "A&bout"};
        for (int I = 0; I < 4; ++I) {
            TExplorerButton* B = Button(this, Inner[I], Fills[I + 4], 4 + I * 58, 4);
            B->SetParent(Popup);
            PopupButtons.push_back(B);
        }
        Bar[1]->SetExplorerPopup(Popup);
        AddTitleAndFields();
    }

    std::vector<TExplorerButton*> Bar;
    std::vector<TExplorerButton*> PopupButtons;
    TExplorerPopup* Popup = nullptr;
    TRzLabel* FileName = nullptr;
    TEsDateEdit* DateEdit = nullptr;

private:
    // What the main window shows under its bar: the title (navy over an olive extrude of depth
    // 4), a raised counter, the file-name label with its hand cursor and lime fly-by colour, and
    // a date edit.
    void AddTitleAndFields()
    {
        auto* Title = new TEsLabel(this);
        Title->SetParent(this);
        Title->SetBounds(8, 60, 200, 35);
        Title->SetCaption("Tarnwick");
        Title->Font()->SetColor(clNavy);
        TEsCustomSettings& S = *Title->CustomSettings();
        S.SetHighlightDepth(0);
        S.SetHighlightDirection(eslabel::sdNone);
        S.SetShadowColor(clOlive);
        S.SetShadowStyle(eslabel::ssExtrude);
        S.SetShadowDepth(4);
        S.SetShadowDirection(eslabel::sdDownRight);
        auto* Counter = new TRzLabel(this);
        Counter->SetParent(this);
        Counter->SetAutoSize(false);
        Counter->SetBounds(230, 66, 60, 20);
        Counter->SetAlignment(taRightJustify);
        Counter->SetTextStyle(tsRaised);
        Counter->SetBevelWidth(0);
        Counter->SetCaption("12");
        FileName = new TRzLabel(this);
        FileName->SetParent(this);
        FileName->SetBounds(8, 110, 100, 16);
        FileName->SetTextStyle(tsRaised);
        FileName->SetCursor(crHandPoint);
        FileName->SetFlyByEnabled(true);
        FileName->SetFlyByColor(clLime);
        FileName->SetCaption("inbox.txt");
        DateEdit = new TEsDateEdit(this);
        DateEdit->SetParent(this);
        DateEdit->SetBounds(230, 106, 100, 21);
        DateEdit->SetDate(EncodeDate(2000, 3, 15));
    }

    static TExplorerButton* Button(TForm* Form, const std::string& Caption, TColor Fill, int X,
                                   int Y)
    {
        auto* B = new TExplorerButton(Form);
        B->SetParent(Form);
        B->SetBounds(X, Y, 56, 44);
        B->SetOptions(TExplorerButtonOptions{boMonoDisplay, boPopupMark, boShowBevel,
                                             boShowDownPattern, boWordWrap});
        B->SetShadingType(stDark);
        auto Colour = Picture(Fill);
        auto Grey = Picture(clGray);
        B->SetBitmap(Colour.get());
        B->SetNoFocusBitmap(Grey.get());
        B->SetCaption(Caption);
        return B;
    }
};

// The process's CPU time (user and system) in milliseconds.
long CpuMilliseconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return (Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1000L +
           (Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1000L;
}

class ExplorerBarX11 : public guitest::FormScreenTest<TCommandBarForm> {
protected:
    TCommandBarForm* MakeForm() override { return new TCommandBarForm(App.get()); }

    // A tool run without turning the loop: for steps inside the popup's own loop, which must
    // take the events itself. The tools used here need nothing from this process.
    guitest::TRunResult RunBlocking(std::vector<std::string> Args)
    {
        guitest::TRunResult Result;
        int Out[2];
        if (pipe2(Out, O_CLOEXEC) != 0)
            return Result;
        TSpawnOptions Options = guitest::ToolOptions(Display, std::move(Args));
        Options.OutputFd = Out[1];
        const pid_t Pid = SpawnProcess(Options).Pid;
        close(Out[1]);
        char Buffer[4096];
        ssize_t Got = 0;
        while (Pid != 0 && (Got = read(Out[0], Buffer, sizeof Buffer)) > 0)
            Result.Output.append(Buffer, static_cast<std::size_t>(Got));
        close(Out[0]);
        int Status = 0;
        if (Pid != 0 && waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status))
            Result.Status = WEXITSTATUS(Status);
        return Result;
    }

    void MoveBlocking(TPoint S)
    {
        EXPECT_EQ(RunBlocking(
                      {"xdotool", "mousemove", "--sync", std::to_string(S.X), std::to_string(S.Y)})
                      .Status,
                  0);
    }

    bool Mapped(HWND Wnd)
    {
        const std::string WndId = std::to_string(DisplayDriver().NativeId(Wnd));
        const auto Info = RunBlocking({"xwininfo", "-id", WndId});
        return Info.Output.find("IsViewable") != std::string::npos;
    }

    // The popup's loop goes idle between the user's moves: each step runs once the loop is idle
    // and its condition holds; a step may wait (real time) for the loop to sleep meanwhile.
    struct TStep {
        std::function<bool()> Ready; // null: at once
        std::function<void()> Run;
    };
    void RunWhileDropped(std::vector<TStep> Steps)
    {
        std::size_t Next = 0;
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Wakes the loop now and then, so that conditions on time are seen.
        TTimer Tick(nullptr);
        Tick.SetInterval(100);
        Tick.OnTimer = [](TObject*) {};
        Tick.SetEnabled(true);
        App->OnIdle = [&](TObject*, bool& Done) {
            Done = true;
            if (std::chrono::steady_clock::now() > Deadline) {
                ADD_FAILURE() << "the popup's loop did not go on; step " << Next;
                if (TExplorerPopup* Popup = explbtn::DroppedPopup())
                    Popup->CloseUp();
                return;
            }
            if (Next < Steps.size() && (!Steps[Next].Ready || Steps[Next].Ready())) {
                ++Next;
                Steps[Next - 1].Run();
            }
        };
        ClickAt(Form->Bar[1], Middle(Form->Bar[1]));
        EXPECT_TRUE(PumpUntil([&] { return Next == Steps.size() && !Form->Popup->Visible(); }));
        App->OnIdle = nullptr;
    }

    // The capture of a window under ImageMagick's compare against tests/fixtures/decor/<Name>:
    // a few differing pixels let through (the font rasteriser).
    void ExpectCaptureMatches(HWND Wnd, const std::string& Name, bool Blocking = false)
    {
        const std::string WndId = std::to_string(DisplayDriver().NativeId(Wnd));
        const std::string Reference = std::string(TARNWICK_FIXTURES) + "/decor/" + Name;
        const std::string Shot = ::testing::TempDir() + "explorer_" + Name;
        const std::vector<std::string> Import = {"import", "-window", WndId, "png24:" + Shot};
        // Taken with the date edit's caret hidden, whatever its blink's phase.
        const bool CaretHidden = !Blocking && HideCaret(0);
        if (CaretHidden)
            guitest::Turn();
        const int Status =
            (Blocking ? RunBlocking(Import) : guitest::RunTool(Display, Import)).Status;
        if (CaretHidden)
            ShowCaret(0);
        ASSERT_EQ(Status, 0);
        if (Regenerating()) {
            ASSERT_EQ(RunBlocking({"cp", Shot, Reference}).Status, 0);
            return;
        }
        const auto Compared = RunBlocking(
            {"sh", "-c",
             "compare -metric AE -fuzz 10% '" + Shot + "' '" + Reference + "' null: 2>&1"});
        long Differing = -1;
        std::sscanf(Compared.Output.c_str(), "%ld", &Differing);
        EXPECT_GE(Differing, 0) << Compared.Output;
        EXPECT_LE(Differing, 20) << Name << ": " << Compared.Output
                                 << "; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
    }

    // The first of the given colours down a column of Control's client area on the screen.
    TColor FirstOnScreen(TControl* Control, int X, const std::vector<TColor>& Colours)
    {
        const TDibImage Shot = Screenshot();
        TRect Window;
        GetWindowRect(Form->Handle(), Window);
        for (int Y = 0; Y < Control->Height(); ++Y) {
            const TPoint S = OnScreen(Control, TPoint{X, Y});
            const TColor C = Shot.Pixel(S.X - Window.Left, S.Y - Window.Top);
            for (TColor Want : Colours)
                if (C == Want)
                    return C;
        }
        return clNone;
    }
};

TEST_F(ExplorerBarX11, HoverShowsTheHotPictureAndPressSinks)
{
    TExplorerButton* List = Form->Bar[0];
    // Down the picture's middle: grey while the pointer is elsewhere, red under it.
    MoveToScreen(TPoint{600, 400});
    ASSERT_TRUE(guitest::Settle());
    ExpectCaptureMatches(Form->Handle(), "explorer_idle.png");
    auto PictureColour = [&] { return FirstOnScreen(List, List->Width() / 2, {clRed, clGray}); };
    EXPECT_EQ(PictureColour(), clGray);
    MoveTo(List, TPoint{5, 5});
    ASSERT_TRUE(PumpUntil([&] { return List->Hot() && Painted(); }));
    EXPECT_EQ(PictureColour(), clRed);
    ExpectCaptureMatches(Form->Handle(), "explorer_hot.png");
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mousedown", "1"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return List->Pressed() && Painted(); }));
    ExpectCaptureMatches(Form->Handle(), "explorer_pressed.png");
    int Clicks = 0;
    List->OnClick = [&](TObject*) { ++Clicks; };
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mouseup", "1"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return Clicks == 1; }));
}

TEST_F(ExplorerBarX11, PopupMapsUnderItsButtonAndClosesOnTheNextButton)
{
    TExplorerButton* Options = Form->Bar[1];
    TExplorerButton* Exit = Form->Bar[2];
    HWND PopupWindow = 0;
    long CpuUsed = -1;
    long CpuStart = 0;
    std::chrono::steady_clock::time_point Since;
    RunWhileDropped({
        {nullptr,
         [&] {
             ASSERT_NE(Form->Popup->ParentForm(), Form);
             PopupWindow = Form->Popup->ParentForm()->Handle();
             EXPECT_TRUE(Mapped(PopupWindow));
             TRect R;
             GetWindowRect(PopupWindow, R);
             const TPoint Under = OnScreen(Options, TPoint{0, Options->Height()});
             EXPECT_EQ(R.TopLeft(), Under);
             ExpectCaptureMatches(PopupWindow, "explorer_dropped.png", true);
             // Now nothing happens for a second: the loop sleeps.
             CpuStart = CpuMilliseconds();
             Since = std::chrono::steady_clock::now();
         }},
        {[&] { return std::chrono::steady_clock::now() - Since > std::chrono::seconds(1); },
         [&] {
             CpuUsed = CpuMilliseconds() - CpuStart;
             MoveBlocking(OnScreen(Exit, TPoint{10, 10}));
         }},
    });
    EXPECT_FALSE(Form->Popup->Visible());
    EXPECT_FALSE(Options->PopupOpen());
    EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
    ASSERT_NE(PopupWindow, 0);
    EXPECT_FALSE(IsWindow(PopupWindow) && Mapped(PopupWindow));
    EXPECT_GE(CpuUsed, 0);
    EXPECT_LT(CpuUsed, 100) << "milliseconds of CPU time over a second with the popup open";
}

TEST_F(ExplorerBarX11, ClickOutsideClosesThePopupAndAClickInsideDoesNot)
{
    int SettingsClicks = 0;
    Form->PopupButtons[0]->OnClick = [&](TObject*) { ++SettingsClicks; };
    RunWhileDropped({
        {nullptr,
         [&] {
             const TPoint In = OnScreen(Form->PopupButtons[0], TPoint{10, 10});
             MoveBlocking(In);
             EXPECT_EQ(RunBlocking({"xdotool", "click", "1"}).Status, 0);
         }},
        {[&] { return SettingsClicks == 1; },
         [&] {
             EXPECT_TRUE(Form->Popup->Visible());
             // Below the bar, where the form shows nothing.
             MoveBlocking(
                 OnScreen(Form, TPoint{Form->ClientWidth() - 10, Form->ClientHeight() - 10}));
             EXPECT_EQ(RunBlocking({"xdotool", "click", "1"}).Status, 0);
         }},
    });
    EXPECT_EQ(SettingsClicks, 1);
    EXPECT_FALSE(Form->Popup->Visible());
}

} // namespace
