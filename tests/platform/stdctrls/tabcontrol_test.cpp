// The tab control: tabs chosen by clicks and arrow keys, OnChanging refusing, the tabs' place
// and rows, the scroll arrows of an overflowing row, index errors, and the look against golden
// pictures.
#include "tests/platform/stdctrls/listboxtest.h"

#include "platform/gfx/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/stdctrls/tabcontrolwindow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

class TabControlTest : public ListTest {
protected:
    TTabControl* MakeTabs(std::vector<std::string> Names, int W = 300, int H = 120)
    {
        auto* T = Place<TTabControl>(10, 10, W, H);
        for (const auto& N : Names)
            T->Tabs()->Add(N);
        T->SetTabIndex(0);
        T->OnChange = [this](TObject*) { ++Changes; };
        Pump();
        return T;
    }
    static void ClickTab(TTabControl* T, int Index)
    {
        const TRect R = T->TabRect(Index);
        Click(T, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    int Changes = 0;
};

// Records the notifications that come back to the control.
class TRecordingTabs : public TTabControl {
public:
    using TTabControl::TTabControl;
    std::vector<UINT> Codes;
    Word LastKey = 0;

protected:
    void CNNotify(TMessage& Message)
    {
        const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
        Codes.push_back(Header->code);
        if (Header->code == TCN_KEYDOWN)
            LastKey = reinterpret_cast<const NMTCKEYDOWN*>(Message.LParam)->wVKey;
        Inherited(Message);
    }
    TW_MESSAGE_MAP();
};

const TMessageMap& TRecordingTabs::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TRecordingTabs::CNNotify>(CN_NOTIFY),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomTabControl::ClassMessageMap};
    return Map;
}

// A tab control with window styles of the class beyond what the properties give.
class TStyledTabs : public TTabControl {
public:
    TStyledTabs(TComponent* AOwner, DWORD AStyle) : TTabControl(AOwner), Extra(AStyle) {}

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TTabControl::CreateParams(Params);
        Params.Style |= Extra;
    }

private:
    DWORD Extra;
};

} // namespace

TEST_F(TabControlTest, StylesOfTheWindowClass)
{
    struct TCase {
        const char* Name;
        DWORD Style;
        bool TakesFocus;
        bool Frame; // the page frame's white top edge under the tabs
    };
    const std::vector<TCase> Cases = {
        {"tabs", 0, true, true},
        {"never focused", TCS_FOCUSNEVER, false, true},
        {"buttons", TCS_BUTTONS, true, false},
    };
    for (const TCase& C : Cases) {
        Form->SetFocus();
        auto* T = new TStyledTabs(Form, C.Style);
        T->SetParent(Form);
        T->SetBounds(10, 10, 200, 80);
        T->Tabs()->Add("One");
        T->Tabs()->Add("Two");
        Pump();
        const TRect Tab = T->TabRect(1);
        Click(T, Tab.Left + 4, Tab.Top + 4);
        EXPECT_EQ(T->TabIndex(), 1) << C.Name;
        EXPECT_EQ(T->Focused(), C.TakesFocus) << C.Name;
        TRasterDevice Device(T->Width(), T->Height());
        CopyWindowPicture(T->Handle(), Device, 0, 0);
        const int FrameTop = T->TabRect(0).Bottom;
        bool White = false;
        for (int Y = FrameTop - 1; Y <= FrameTop + 1; ++Y)
            White = White || Device.Pixel(T->Width() - 10, Y) == ColorToRGB(clBtnHighlight);
        EXPECT_EQ(White, C.Frame) << C.Name;
        delete T;
    }
}

// A label placed on the tab control is drawn over the page, whether the window paints itself or
// is painted into a given canvas.
TEST_F(TabControlTest, AGraphicControlOnItIsDrawn)
{
    auto* T = MakeTabs({"Left", "Right"});
    auto* Label = new TLabel(T);
    Label->SetParent(T);
    Label->SetBounds(12, 60, 60, 13);
    Label->Font()->SetColor(clRed);
    Label->SetCaption("Size:");
    auto Drawn = [&](const std::function<TColor(int, int)>& Pixel) {
        for (int Y = Label->Top(); Y < Label->Top() + Label->Height(); ++Y)
            for (int X = Label->Left(); X < Label->Left() + Label->Width(); ++X)
                if (Pixel(X, Y) == ColorToRGB(clRed))
                    return true;
        return false;
    };
    T->Invalidate();
    Pump();
    TRasterDevice Shown(T->Width(), T->Height());
    CopyWindowPicture(T->Handle(), Shown, 0, 0);
    EXPECT_TRUE(Drawn([&](int X, int Y) { return Shown.Pixel(X, Y); })) << "on the window";
    TBitmap Given;
    Given.SetSize(T->Width(), T->Height());
    T->PaintTo(Given.Canvas(), 0, 0);
    EXPECT_TRUE(Drawn([&](int X, int Y) { return Given.Canvas()->Pixels(X, Y); }))
        << "painted into a canvas";
}

TEST_F(TabControlTest, HotTrackingColoursTheTabUnderThePointer)
{
    auto* T = MakeTabs({"One", "Two"});
    T->SetHotTrack(true);
    const TRect Tab = T->TabRect(1);
    const TPoint Middle{(Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2 + 1};
    auto LabelColour = [&] {
        Pump();
        TRasterDevice Device(T->Width(), T->Height());
        CopyWindowPicture(T->Handle(), Device, 0, 0);
        return Device.Pixel(Middle.X, Middle.Y);
    };
    EXPECT_EQ(LabelColour(), ColorToRGB(clBtnText));
    InjectMouseMove(T->Handle(), Middle.X, Middle.Y);
    EXPECT_EQ(LabelColour(), ColorToRGB(clHotLight));
    InjectMouseMove(T->Handle(), 5, T->Height() - 5); // on the page: no tab
    EXPECT_EQ(LabelColour(), ColorToRGB(clBtnText));
}

TEST_F(TabControlTest, ChildrenFillThePageInsideTheFrame)
{
    auto* T = MakeTabs({"&All", "&Searched"});
    T->SetTabPosition(tpBottom);
    auto* Child = new TTabControl(Form); // any control will do
    Child->SetParent(T);
    Child->SetAlign(alClient);
    Pump();
    EXPECT_EQ(Child->BoundsRect(), T->DisplayRect());
    EXPECT_LT(T->DisplayRect().Bottom, T->TabRect(0).Top);
}

TEST_F(TabControlTest, TheParentHearsKeysThenTheChangeAskedThenDone)
{
    auto* T = Place<TRecordingTabs>(10, 10, 300, 100);
    T->Tabs()->Add("One");
    T->Tabs()->Add("Two");
    T->SetTabIndex(0);
    T->SetFocus();
    Pump();
    Key(VK_RIGHT);
    EXPECT_EQ(T->Codes, (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(T->LastKey, VK_RIGHT);
    T->Codes.clear();
    Key(VK_RIGHT); // already at the end: only the key
    Key(VK_HOME);
    EXPECT_EQ(T->Codes, (std::vector<UINT>{TCN_KEYDOWN, TCN_KEYDOWN}));
    EXPECT_EQ(T->LastKey, VK_HOME);
}

TEST_F(TabControlTest, ClicksAndArrowsChooseTabs)
{
    struct TStep {
        const char* Name;
        int ClickOn; // -1: press Key instead
        int Key;
        int Want;
        int WantChanges; // OnChange calls so far
    };
    const std::vector<TStep> Steps = {
        {"click the third tab", 2, 0, 2, 1},
        {"click the chosen tab again", 2, 0, 2, 1},
        {"left arrow", -1, VK_LEFT, 1, 2},
        {"up arrow", -1, VK_UP, 0, 3},
        {"left arrow at the first tab", -1, VK_LEFT, 0, 3},
        {"right arrow", -1, VK_RIGHT, 1, 4},
        {"down arrow", -1, VK_DOWN, 2, 5},
        {"right arrow at the last tab", -1, VK_RIGHT, 2, 5},
        {"click the first tab", 0, 0, 0, 6},
    };
    auto* T = MakeTabs({"One", "Two", "Three"});
    for (const TStep& S : Steps) {
        if (S.ClickOn >= 0)
            ClickTab(T, S.ClickOn);
        else
            Key(S.Key);
        EXPECT_EQ(T->TabIndex(), S.Want) << S.Name;
        EXPECT_EQ(Changes, S.WantChanges) << S.Name;
        EXPECT_TRUE(T->Focused()) << S.Name;
    }
}

TEST_F(TabControlTest, OnChangingRefusingKeepsTheTab)
{
    auto* T = MakeTabs({"One", "Two", "Three"});
    int Asked = 0;
    bool Allow = false;
    T->OnChanging = [&](TObject* Sender, bool& AllowChange) {
        EXPECT_EQ(Sender, T);
        EXPECT_EQ(T->TabIndex(), 0); // still the old tab while asked
        ++Asked;
        AllowChange = Allow;
    };
    ClickTab(T, 1);
    Key(VK_RIGHT);
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(T->TabIndex(), 0);
    EXPECT_EQ(Changes, 0);
    Allow = true;
    ClickTab(T, 2);
    EXPECT_EQ(T->TabIndex(), 2);
    EXPECT_EQ(Changes, 1);
}

TEST_F(TabControlTest, SettingTabIndexSendsNoEvents)
{
    auto* T = MakeTabs({"One", "Two"});
    bool Asked = false;
    T->OnChanging = [&](TObject*, bool&) { Asked = true; };
    T->SetTabIndex(1);
    T->SetTabIndex(-1);
    EXPECT_EQ(T->TabIndex(), -1);
    EXPECT_FALSE(Asked);
    EXPECT_EQ(Changes, 0);
}

TEST_F(TabControlTest, TabIndexOutOfRangeRaisesTheListError)
{
    auto* T = MakeTabs({"One", "Two"});
    for (int Bad : {2, -2, 100}) {
        try {
            T->SetTabIndex(Bad);
            ADD_FAILURE() << Bad << " was taken";
        } catch (const EListError& E) {
            EXPECT_EQ(E.Message(), "List index out of bounds (" + std::to_string(Bad) + ")");
        }
        EXPECT_EQ(T->TabIndex(), 0);
    }
}

TEST_F(TabControlTest, DeletingTheChosenTabLeavesNoneChosen)
{
    auto* T = MakeTabs({"One", "Two", "Three"});
    T->SetTabIndex(2);
    T->Tabs()->Delete(2);
    EXPECT_EQ(T->TabIndex(), -1);
    EXPECT_EQ(T->Perform(TCM_GETITEMCOUNT, 0, 0), 2);
    T->Tabs()->Add("Four");
    T->SetTabIndex(2);
    TCITEM Item;
    char Text[8] = {};
    Item.mask = TCIF_TEXT;
    Item.pszText = Text;
    Item.cchTextMax = sizeof Text;
    ASSERT_EQ(T->Perform(TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&Item)), 1);
    EXPECT_STREQ(Text, "Four");
}

TEST_F(TabControlTest, TabsSitAboveOrBelowThePage)
{
    auto* T = MakeTabs({"One", "Two"});
    for (TTabPosition Position : {tpTop, tpBottom, tpTop}) {
        T->SetTabPosition(Position);
        Pump();
        const TRect Tab = T->TabRect(1);
        const TRect Page = T->DisplayRect();
        if (Position == tpTop) {
            EXPECT_LE(Tab.Bottom, Page.Top);
            EXPECT_GT(Tab.Top, 0);
        } else {
            EXPECT_GE(Tab.Top, Page.Bottom);
            EXPECT_LE(Tab.Bottom, T->ClientHeight());
        }
        EXPECT_EQ(T->IndexOfTabAt(Tab.Left + 4, Tab.Top + 6), 1);
        EXPECT_EQ(T->IndexOfTabAt(Page.Left + 4, Page.Top + 4), -1);
        ClickTab(T, 1);
        EXPECT_EQ(T->TabIndex(), 1);
        T->SetTabIndex(0);
    }
}

TEST_F(TabControlTest, MultiLineTabsBringTheChosenRowToThePage)
{
    auto* T = MakeTabs({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}, 160, 140);
    EXPECT_EQ(T->RowCount(), 1); // one row that scrolls
    T->SetMultiLine(true);
    Pump();
    const int Rows = T->RowCount();
    ASSERT_GE(Rows, 2);
    const int PageTop = T->DisplayRect().Top;
    // The chosen tab's row touches the page frame; every row fills the width.
    EXPECT_GE(T->TabRect(0).Bottom, PageTop - 6);
    const int Last = T->Tabs()->Count() - 1;
    EXPECT_LT(T->TabRect(Last).Bottom, PageTop - 6);
    ClickTab(T, Last);
    EXPECT_EQ(T->TabIndex(), Last);
    EXPECT_GE(T->TabRect(Last).Bottom, PageTop - 6);
    EXPECT_LT(T->TabRect(0).Bottom, PageTop - 6);
    EXPECT_EQ(T->TabRect(Last).Right, T->ClientWidth() - 2);
}

TEST_F(TabControlTest, AnOverflowingRowScrollsByItsArrows)
{
    auto* T = MakeTabs({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}, 160, 100);
    const TRect First = T->TabRect(0);
    const int ArrowY = First.Top + 6;
    Click(T, T->ClientWidth() - 8, ArrowY); // the right arrow
    EXPECT_EQ(T->TabIndex(), 0);            // scrolling chooses nothing
    EXPECT_TRUE(IsRectEmpty(T->TabRect(0)));
    EXPECT_EQ(T->TabRect(1).Left, First.Left);
    Click(T, T->ClientWidth() - 24, ArrowY); // the left arrow
    EXPECT_EQ(T->TabRect(0), First);
    // Choosing the last tab by keys brings it into sight, left of the arrows.
    T->SetFocus();
    for (int I = 0; I < 5; ++I)
        Key(VK_RIGHT);
    EXPECT_EQ(T->TabIndex(), 5);
    EXPECT_FALSE(IsRectEmpty(T->TabRect(5)));
    EXPECT_LE(T->TabRect(5).Right, T->ClientWidth() - 32);
}

namespace {

// The chosen tab as drawn: it stands two lines out of its row, toward the outside.
TRect ChosenTabDrawn(TTabControl* T)
{
    TRect Tab = T->TabRect(T->TabIndex());
    if (T->TabPosition() == tpBottom)
        Tab.Bottom += 2;
    else
        Tab.Top -= 2;
    return Tab;
}

// Pixels of the tab's face from Start on, one step of Step at a time, up to Limit steps.
int FaceRun(const TRasterDevice& Device, TPoint Start, TPoint Step, int Limit)
{
    int Run = 0;
    for (TPoint P = Start;
         Run < Limit && P.X >= 0 && P.Y >= 0 && P.X < Device.Width() && P.Y < Device.Height() &&
         ColorToRGB(Device.Pixel(P.X, P.Y)) == ColorToRGB(clBtnFace);
         P.X += Step.X, P.Y += Step.Y)
        ++Run;
    return Run;
}

// The smallest rectangle holding every pixel where two pictures differ within Within.
TRect Differing(const TRasterDevice& A, const TRasterDevice& B, const TRect& Within)
{
    TRect R{Within.Right, Within.Bottom, Within.Left, Within.Top};
    for (int Y = std::max(0, Within.Top); Y < std::min(A.Height(), Within.Bottom); ++Y)
        for (int X = std::max(0, Within.Left); X < std::min(A.Width(), Within.Right); ++X)
            if (A.Pixel(X, Y) != B.Pixel(X, Y)) {
                R.Left = std::min<int>(R.Left, X);
                R.Top = std::min<int>(R.Top, Y);
                R.Right = std::max<int>(R.Right, X + 1);
                R.Bottom = std::max<int>(R.Bottom, Y + 1);
            }
    return R;
}

std::unique_ptr<TRasterDevice> PictureOf(TTabControl* T)
{
    auto Device = std::make_unique<TRasterDevice>(T->Width(), T->Height());
    CopyWindowPicture(T->Handle(), *Device, 0, 0);
    return Device;
}

} // namespace

// A row a few pixels too wide for its control narrows its tabs' margins to fit rather than
// scroll; one that does not fit even so scrolls with its tabs whole.
TEST_F(TabControlTest, ARowJustTooWideNarrowsItsMarginsBeforeItScrolls)
{
    const std::vector<std::string> Names = {"Alpha", "Bravo", "Charlie", "Delta"};
    auto* Wide = MakeTabs(Names, 400, 90);
    const int Natural = Wide->TabRect(3).Right - Wide->TabRect(0).Left;
    const int FullWidth = Wide->TabRect(2).Width();
    delete Wide;
    struct TCase {
        const char* Name;
        int Short; // how far the row is too wide for the control
        bool Scrolls;
        int TabNarrower; // pixels a tab gives up
    };
    const std::vector<TCase> Cases = {
        {"one pixel too wide", 1, false, 1},
        {"a pixel a tab too wide", 4, false, 1},
        {"three pixels a tab too wide", 12, false, 3},
        {"more than the margins give", 13, true, 0},
    };
    for (const TCase& Case : Cases) {
        // The row's room: the control less the margin on each side of it.
        auto* T = MakeTabs(Names, Natural + 4 - Case.Short, 90);
        const int Last = static_cast<int>(Names.size()) - 1;
        EXPECT_EQ(T->TabRect(2).Width(), FullWidth - Case.TabNarrower) << Case.Name;
        if (Case.Scrolls) {
            Click(T, T->ClientWidth() - 8, T->TabRect(0).Top + 6); // the right arrow
            EXPECT_TRUE(IsRectEmpty(T->TabRect(0))) << Case.Name;
        } else {
            EXPECT_LE(T->TabRect(Last).Right, T->ClientWidth() - 2) << Case.Name;
            const TRect End = T->TabRect(Last);
            EXPECT_EQ(T->IndexOfTabAt(End.Right - 3, End.Top + 6), Last)
                << Case.Name << ": no arrows over the last tab";
        }
        delete T;
    }
}

// The focus frame of the chosen tab lies around its caption with at least one line of the tab
// between the dotted line and the letters, in block fonts whose letters fill their cell too, and
// a line of the tab between it and the tab's edges.
TEST_F(TabControlTest, TheFocusFrameKeepsClearOfTheCaptionAndTheEdges)
{
    for (const bool Blocks : {true, false})
        for (const TTabPosition Position : {tpTop, tpBottom}) {
            SetDeterministicFontMetrics(Blocks);
            auto* T = MakeTabs({"Chart", "Series", "Data"}, 220, 90);
            T->SetTabPosition(Position);
            auto Picture = [&](bool Focus) {
                if (Focus)
                    T->SetFocus();
                Pump();
                return PictureOf(T);
            };
            ASSERT_FALSE(T->Focused());
            const auto Plain = Picture(false);
            const auto Focused = Picture(true);
            ASSERT_TRUE(T->Focused());
            const std::string Case = std::string(Blocks ? "block font" : "real font") +
                                     (Position == tpTop ? ", tabs on top" : ", tabs below");
            // Inside the tab's edges: one light line left and on top, two dark ones right and
            // below a tab under the page.
            const TRect Drawn = ChosenTabDrawn(T);
            const TRect Tab =
                Position == tpTop
                    ? Rect(Drawn.Left + 1, Drawn.Top + 1, Drawn.Right - 2, Drawn.Bottom)
                    : Rect(Drawn.Left + 1, Drawn.Top, Drawn.Right - 2, Drawn.Bottom - 2);
            TRect Text{Tab.Right, Tab.Bottom, Tab.Left, Tab.Top};
            for (int Y = Tab.Top; Y < Tab.Bottom; ++Y)
                for (int X = Tab.Left; X < Tab.Right; ++X)
                    if (ColorToRGB(Plain->Pixel(X, Y)) != ColorToRGB(clBtnFace)) {
                        Text.Left = std::min<int>(Text.Left, X);
                        Text.Top = std::min<int>(Text.Top, Y);
                        Text.Right = std::max<int>(Text.Right, X + 1);
                        Text.Bottom = std::max<int>(Text.Bottom, Y + 1);
                    }
            const TRect Frame = Differing(*Plain, *Focused, Tab);
            ASSERT_LT(Text.Left, Text.Right) << Case << ": the caption is drawn";
            ASSERT_LT(Frame.Left, Frame.Right) << Case << ": the focus frame is drawn";
            EXPECT_GE(Text.Top - Frame.Top, 2)
                << Case << ": a line between frame and caption above";
            EXPECT_GE(Frame.Bottom - Text.Bottom, 2) << Case << ": and below";
            EXPECT_GE(Text.Left - Frame.Left, 2) << Case << ": and on the left";
            EXPECT_GE(Frame.Right - Text.Right, 2) << Case << ": and on the right";
            // Beyond the dotted line, a line of the tab's face before its edge.
            const int Middle = (Frame.Left + Frame.Right) / 2;
            const int Row = (Frame.Top + Frame.Bottom) / 2;
            EXPECT_GE(FaceRun(*Focused, TPoint{Middle, Frame.Top - 1}, TPoint{0, -1}, 1), 1)
                << Case << ": a line of the tab above the frame";
            EXPECT_GE(FaceRun(*Focused, TPoint{Middle, Frame.Bottom}, TPoint{0, 1}, 1), 1)
                << Case << ": and below it";
            EXPECT_GE(FaceRun(*Focused, TPoint{Frame.Left - 1, Row}, TPoint{-1, 0}, 1), 1)
                << Case << ": and left of it";
            EXPECT_GE(FaceRun(*Focused, TPoint{Frame.Right, Row}, TPoint{1, 0}, 1), 1)
                << Case << ": and right of it";
            delete T;
        }
}

// A caption stands in the middle of its tab, as on the desktop: six pixels of the tab's face
// beside it on either side, and at least a line above and below it; the chosen tab, which runs
// on into the page, has as many lines above its caption's cell as below (within one). The caption
// is found as what the hot tracking colours.
TEST_F(TabControlTest, TheCaptionStandsInTheMiddleOfItsTab)
{
    for (const bool Blocks : {true, false})
        for (const TTabPosition Position : {tpTop, tpBottom}) {
            SetDeterministicFontMetrics(Blocks);
            auto* T = MakeTabs({"Chart", "Series", "Data", "Log"}, 260, 90);
            T->SetHotTrack(true);
            T->SetTabPosition(Position);
            Pump();
            const TRect Page = T->DisplayRect();
            InjectMouseMove(T->Handle(), (Page.Left + Page.Right) / 2,
                            (Page.Top + Page.Bottom) / 2);
            Pump();
            const auto Plain = PictureOf(T);
            // The chosen tab, and one whose neighbours are both left unchosen.
            for (const int Index : {0, 2}) {
                const std::string Case = std::string(Blocks ? "block font" : "real font") +
                                         (Position == tpTop ? ", tabs on top" : ", tabs below") +
                                         (Index == 0 ? ", the chosen tab" : ", another tab");
                const TRect Tab = T->TabRect(Index);
                InjectMouseMove(T->Handle(), (Tab.Left + Tab.Right) / 2,
                                (Tab.Top + Tab.Bottom) / 2);
                Pump();
                const auto Hot = PictureOf(T);
                const TRect Ink = Differing(*Plain, *Hot, Rect(0, 0, T->Width(), T->Height()));
                ASSERT_LT(Ink.Left, Ink.Right) << Case << ": the caption is drawn";
                // The chosen tab's face runs on into the page: it ends at the page's edge.
                const int Up = Position == tpBottom ? Ink.Top - Tab.Top : T->Height();
                const int Down = Position == tpTop ? Tab.Bottom - Ink.Bottom : T->Height();
                int Left = T->Width(), Right = T->Width(), Above = Up, Below = Down;
                for (int Y = Ink.Top; Y < Ink.Bottom; ++Y) {
                    Left = std::min(
                        Left, FaceRun(*Plain, TPoint{Ink.Left - 1, Y}, TPoint{-1, 0}, T->Width()));
                    Right = std::min(
                        Right, FaceRun(*Plain, TPoint{Ink.Right, Y}, TPoint{1, 0}, T->Width()));
                }
                for (int X = Ink.Left; X < Ink.Right; ++X) {
                    Above =
                        std::min(Above, FaceRun(*Plain, TPoint{X, Ink.Top - 1}, TPoint{0, -1}, Up));
                    Below =
                        std::min(Below, FaceRun(*Plain, TPoint{X, Ink.Bottom}, TPoint{0, 1}, Down));
                }
                EXPECT_GE(Left, 6) << Case << ": room left of the caption";
                EXPECT_GE(Right, 6) << Case << ": room right of the caption";
                EXPECT_GE(Above, 1) << Case << ": a line above the caption";
                EXPECT_GE(Below, 1) << Case << ": a line below the caption";
                // Block letters fill their cell: there the letters show where the cell lies.
                if (Index == 0 && Blocks) {
                    EXPECT_LE(std::abs(Above - Below), 1)
                        << Case << ": " << Above << " lines above, " << Below << " below";
                }
            }
            delete T;
        }
}

TEST_F(TabControlTest, LooksAsTheClassicTabs)
{
    struct TCase {
        const char* File;
        TTabPosition Position;
        bool MultiLine;
        bool Focus;
        int Width;
    };
    const std::vector<TCase> Cases = {
        {"tabcontrol_top.png", tpTop, false, false, 220},
        {"tabcontrol_bottom.png", tpBottom, false, false, 220},
        {"tabcontrol_focused.png", tpTop, false, true, 220},
        {"tabcontrol_multiline.png", tpTop, true, false, 150},
        {"tabcontrol_scrolling.png", tpTop, false, false, 150},
    };
    for (const TCase& Case : Cases) {
        auto* T = MakeTabs({"General", "Mail", "Filters", "Log"}, Case.Width, 90);
        T->SetTabPosition(Case.Position);
        T->SetMultiLine(Case.MultiLine);
        T->SetTabIndex(1);
        if (Case.Focus)
            T->SetFocus();
        Pump();
        TRasterDevice Device(T->Width(), T->Height());
        CopyWindowPicture(T->Handle(), Device, 0, 0);
        ExpectMatchesGolden(Device, Case.File);
        delete T;
    }
}

namespace {

// The box of a tab's caption as drawn: what hot tracking colours when the pointer comes over it.
// Plain, when given, receives the picture with no tab hot.
TRect CaptionInk(TTabControl* T, int Index, std::unique_ptr<TRasterDevice>* Plain = nullptr)
{
    const TRect Page = T->DisplayRect();
    InjectMouseMove(T->Handle(), (Page.Left + Page.Right) / 2, (Page.Top + Page.Bottom) / 2);
    Application->ProcessMessages();
    auto Before = PictureOf(T);
    const TRect Tab = T->TabRect(Index);
    InjectMouseMove(T->Handle(), (Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2);
    Application->ProcessMessages();
    const auto Hot = PictureOf(T);
    const TRect Ink = Differing(*Before, *Hot, Rect(0, 0, T->Width(), T->Height()));
    if (Plain != nullptr)
        *Plain = std::move(Before);
    return Ink;
}

} // namespace

// A chosen tab shows its whole caption, underlined letter and all, as it does when not chosen,
// wherever the tabs stand.
TEST_F(TabControlTest, TheChosenTabShowsItsWholeCaption)
{
    for (const bool Blocks : {true, false})
        for (const TTabPosition Position : {tpTop, tpBottom}) {
            SetDeterministicFontMetrics(Blocks);
            auto* T = MakeTabs({"&All", "&Searched"}, 200, 90);
            T->SetHotTrack(true);
            T->SetTabPosition(Position);
            const std::string Case = std::string(Blocks ? "block font" : "real font") +
                                     (Position == tpTop ? ", tabs on top" : ", tabs below");
            T->SetTabIndex(0);
            const TRect Plain = CaptionInk(T, 1);
            T->SetTabIndex(1);
            const TRect Chosen = CaptionInk(T, 1);
            ASSERT_LT(Plain.Left, Plain.Right) << Case << ": the caption is drawn";
            EXPECT_EQ(Chosen.Height(), Plain.Height()) << Case;
            EXPECT_EQ(Chosen.Width(), Plain.Width()) << Case;
            delete T;
        }
}

// Tabs in several rows: the chosen tab rises into the row beyond its own, and still every other
// tab keeps a line of its face above and below its caption, clear of the chosen tab's edge.
TEST_F(TabControlTest, CaptionsOfOtherRowsKeepClearOfTheChosenTab)
{
    for (const bool Blocks : {true, false})
        for (const TTabPosition Position : {tpTop, tpBottom}) {
            SetDeterministicFontMetrics(Blocks);
            auto* T = MakeTabs({"General", "Mail", "Filters", "Log"}, 150, 90);
            T->SetHotTrack(true);
            T->SetTabPosition(Position);
            T->SetMultiLine(true);
            T->SetTabIndex(1);
            Application->ProcessMessages();
            ASSERT_GE(T->RowCount(), 2);
            for (int Index = 0; Index < T->Tabs()->Count(); ++Index) {
                if (Index == 1)
                    continue;
                const std::string Case =
                    std::string(Blocks ? "block font" : "real font") +
                    (Position == tpTop ? ", tabs on top, " : ", tabs below, ") +
                    T->Tabs()->Strings(Index);
                std::unique_ptr<TRasterDevice> Plain;
                const TRect Ink = CaptionInk(T, Index, &Plain);
                ASSERT_LT(Ink.Left, Ink.Right) << Case << ": the caption is drawn";
                int Above = 1, Below = 1;
                for (int X = Ink.Left; X < Ink.Right; ++X) {
                    Above =
                        std::min(Above, FaceRun(*Plain, TPoint{X, Ink.Top - 1}, TPoint{0, -1}, 1));
                    Below =
                        std::min(Below, FaceRun(*Plain, TPoint{X, Ink.Bottom}, TPoint{0, 1}, 1));
                }
                EXPECT_EQ(Above, 1) << Case << ": a line above the caption";
                EXPECT_EQ(Below, 1) << Case << ": a line below the caption";
                if (T->TabRect(Index).Top == T->TabRect(1).Top)
                    continue;
                // In a row behind the chosen tab's the caption stands midway between its tab's
                // far edge and the chosen tab's edge, beside that tab as well as over it.
                const int Toward = Position == tpTop ? 1 : -1;
                const int NearY = Position == tpTop ? Ink.Bottom : Ink.Top - 1;
                const int FarY = Position == tpTop ? Ink.Top - 1 : Ink.Bottom;
                const TRect Chosen = T->TabRect(1);
                int Far = 99;
                int Near = FaceRun(*Plain, TPoint{(Chosen.Left + Chosen.Right) / 2, NearY},
                                   TPoint{0, Toward}, 99);
                for (int X = Ink.Left; X < Ink.Right; ++X) {
                    Far = std::min(Far, FaceRun(*Plain, TPoint{X, FarY}, TPoint{0, -Toward}, 99));
                    Near = std::min(Near, FaceRun(*Plain, TPoint{X, NearY}, TPoint{0, Toward}, 99));
                }
                EXPECT_LE(std::abs(Far - Near), 1)
                    << Case << ": " << Far << " lines on the far side, " << Near << " near";
            }
            delete T;
        }
}

// Tabs in several rows: where a tab stands on the one in the row behind it, their outlines join,
// with no gap of face between the rows, nor a notch of face where the side behind meets the
// nearer tab's edge.
TEST_F(TabControlTest, TheOutlinesOfStackedRowsJoin)
{
    for (const TTabPosition Position : {tpTop, tpBottom}) {
        SCOPED_TRACE(Position == tpTop ? "tabs on top" : "tabs below");
        auto* T = MakeTabs({"General", "Mail", "Filters", "Log"}, 150, 90);
        T->SetTabPosition(Position);
        T->SetMultiLine(true);
        T->SetTabIndex(1);
        Application->ProcessMessages();
        ASSERT_GE(T->RowCount(), 2);
        const TRect Back = T->TabRect(0);
        int Front = -1;
        for (int Index = 2; Index < T->Tabs()->Count(); ++Index)
            if (T->TabRect(Index).Left == Back.Left && T->TabRect(Index).Top != Back.Top)
                Front = Index;
        ASSERT_GE(Front, 0) << "a tab stands on the first one";
        const TRect Near = T->TabRect(Front);
        const auto Picture = PictureOf(T);
        const int From = std::min(Back.Top + Back.Bottom, Near.Top + Near.Bottom) / 2;
        const int To = std::max(Back.Top + Back.Bottom, Near.Top + Near.Bottom) / 2;
        int Gap = 0;
        for (int Y = From; Y <= To; ++Y)
            Gap += FaceRun(*Picture, TPoint{Back.Left, Y}, TPoint{0, 1}, 1);
        EXPECT_EQ(Gap, 0) << "face between the rows at x " << Back.Left;
        // The edge line of the tab nearer the page: two rows inside its box, away from the page.
        const bool NearIsNearer = (Near.Top > Back.Top) == (Position == tpTop);
        const TRect Nearer = NearIsNearer ? Near : Back;
        const int Edge = Position == tpTop ? Nearer.Top + 2 : Nearer.Bottom - 3;
        EXPECT_EQ(FaceRun(*Picture, TPoint{Back.Left + 1, Edge}, TPoint{1, 0}, 1), 0)
            << "a notch at " << Back.Left + 1 << "," << Edge;
        delete T;
    }
}
