// The status bar: panels become the window's parts and texts, a panel's new text repaints that
// panel only, the simple text, owner-drawn panels, index errors, bottom alignment and the size
// grip.
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/stdctrls/statusbarwindow.h"
#include "platform/ui/paint.h"
#include "tests/support/fontmode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// The low word of SB_GETTEXTLENGTH sizes a buffer one longer for the terminator. SB_GETTEXT
// returns the length in its low word and the drawing flags in its high word, and the resize drops
// the terminator. For a centred "12 new" the window text is "\t12 new", length 7, so the buffer
// holds 8.
std::string PartText(TStatusBar* Bar, UINT Part, UINT* Flags = nullptr)
{
    const LRESULT Length = Bar->Perform(SB_GETTEXTLENGTH, Part, 0);
    std::string Text(static_cast<std::size_t>(LoWord(static_cast<WPARAM>(Length))) + 1, '\0');
    const LRESULT Got = Bar->Perform(SB_GETTEXT, Part, reinterpret_cast<LPARAM>(Text.data()));
    if (Flags != nullptr)
        *Flags = HiWord(static_cast<WPARAM>(Got));
    Text.resize(LoWord(static_cast<WPARAM>(Got)));
    return Text;
}

// The part's rectangle as SB_GETRECT fills it; the tests compare it with update rectangles and
// with the origins of drawn text in the bar.
TRect PartRect(TStatusBar* Bar, UINT Part)
{
    TRect R;
    Bar->Perform(SB_GETRECT, Part, reinterpret_cast<LPARAM>(&R));
    return R;
}

// The bar is created with the form as its constructor argument and as its parent, with two panels:
// the first 300 wide with a long text, the second 50 wide and empty for the tests to change. Tests
// free it by deleting the form.
TStatusBar* MainWindowBar(TForm* Form)
{
    auto* Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    TStatusPanel* First = Bar->Panels()->Add();
    First->SetWidth(300);
    First->SetText("Right click for more options, double click to mark");
    Bar->Panels()->Add()->SetWidth(50);
    return Bar;
}

} // namespace

TEST(StatusBars, PanelsBecomeThePartsTextsAndLookOfTheWindow)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    TStatusBar* Bar = MainWindowBar(Form);
    struct TCase {
        const char* Text;
        TAlignment Alignment;
        TStatusPanelBevel Bevel;
        std::string WindowText;
        UINT Flags;
    };
    // Alignment becomes leading tabs in the window text, one for centre and two for right, and the
    // bevel becomes the flags: lowered gives 0, pbNone SBT_NOBORDERS, raised SBT_POPOUT.
    const std::vector<TCase> Cases = {
        {"Ready", taLeftJustify, pbLowered, "Ready", 0},
        {"12 new", taCenter, pbLowered, "\t12 new", 0},
        {"3 of 9", taRightJustify, pbNone, "\t\t3 of 9", SBT_NOBORDERS},
        {"", taLeftJustify, pbRaised, "", SBT_POPOUT},
    };
    for (const TCase& Case : Cases) {
        TStatusPanel* Panel = Bar->Panels()->Items(1);
        Panel->SetText(Case.Text);
        Panel->SetAlignment(Case.Alignment);
        Panel->SetBevel(Case.Bevel);
        UINT Flags = 0;
        EXPECT_EQ(PartText(Bar, 1, &Flags), Case.WindowText) << Case.Text;
        EXPECT_EQ(Flags, Case.Flags) << Case.Text;
    }
    EXPECT_EQ(PartText(Bar, 0), "Right click for more options, double click to mark");
    std::array<int, 4> Edges{};
    // SB_GETPARTS returns the part count, 2, and fills the right edges into the array.
    ASSERT_EQ(Bar->Perform(SB_GETPARTS, Edges.size(), reinterpret_cast<LPARAM>(Edges.data())), 2);
    EXPECT_EQ(Edges[0], 300);
    EXPECT_EQ(Edges[1], -1) << "the last panel reaches the end";
    // The second part starts two pixels past the first panel's right edge: 300 gives 302, and 250
    // below gives 252.
    EXPECT_EQ(PartRect(Bar, 1).Left, 302);

    // A wider first panel moves the second.
    Bar->Panels()->Items(0)->SetWidth(250);
    EXPECT_EQ(PartRect(Bar, 1).Left, 252);
    delete Form;
}

TEST(StatusBars, ANewPanelTextRepaintsThatPanelOnly)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    TStatusBar* Bar = MainWindowBar(Form);
    Pump();
    // Pump has painted everything, so any update region seen next comes from SetText alone.
    ASSERT_FALSE(GetUpdateRect(Bar->Handle(), nullptr));
    Bar->Panels()->Items(1)->SetText("Checking mail 3 of 12");
    TRect Update;
    ASSERT_TRUE(GetUpdateRect(Bar->Handle(), &Update));
    EXPECT_EQ(Update, PartRect(Bar, 1));
    Pump();
    Bar->Panels()->Items(1)->SetText("Checking mail 3 of 12");
    EXPECT_FALSE(GetUpdateRect(Bar->Handle(), nullptr)) << "the same text again changes nothing";
    delete Form;
}

// At the window: a part set to what it holds asks for no repaint; a new text or new flags do.
TEST(StatusBars, APartSetToWhatItHoldsRepaintsNothing)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    TStatusBar* Bar = MainWindowBar(Form);
    // Part 1 starts as "3 of 12" with no flags, and the Pump clears its repaint.
    Bar->Perform(SB_SETTEXT, 1, reinterpret_cast<LPARAM>("3 of 12"));
    Pump();
    struct TCase {
        WPARAM Flags;
        const char* Text;
        bool Repaints;
    };
    // Each case is judged against the one before it: "4 of 12" with SBT_POPOUT repaints once for
    // the new flags alone, and a null text after "" reads back as empty with no repaint.
    const std::vector<TCase> Cases = {
        {0, "3 of 12", false},
        {0, "4 of 12", true},
        {0, "4 of 12", false},
        {SBT_POPOUT, "4 of 12", true},
        {SBT_POPOUT, "4 of 12", false},
        {0, "4 of 12", true},
        {0, "", true},
        {0, nullptr, false},
    };
    for (const TCase& Case : Cases) {
        // The part index goes in the low bits of wParam and the drawing flags are ORed above it.
        Bar->Perform(SB_SETTEXT, Case.Flags | 1, reinterpret_cast<LPARAM>(Case.Text));
        EXPECT_EQ(GetUpdateRect(Bar->Handle(), nullptr), Case.Repaints)
            << Case.Flags << " " << (Case.Text ? Case.Text : "(null)");
        UINT Flags = 0;
        EXPECT_EQ(PartText(Bar, 1, &Flags), Case.Text ? Case.Text : "");
        EXPECT_EQ(Flags, Case.Flags);
        // Clears this case's repaint so the next case sees only its own.
        Pump();
    }
    delete Form;
}

TEST(StatusBars, SimpleTextShowsAcrossTheBarInsteadOfThePanels)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    TStatusBar* Bar = MainWindowBar(Form);
    // Set while the panels show, the simple text is kept, but SB_ISSIMPLE still reports 0.
    Bar->SetSimpleText("Connecting");
    EXPECT_EQ(Bar->Perform(SB_ISSIMPLE, 0, 0), 0);
    Bar->SetSimplePanel(true);
    EXPECT_EQ(Bar->Perform(SB_ISSIMPLE, 0, 0), 1);
    EXPECT_EQ(PartText(Bar, SB_SIMPLEID), "Connecting");
    EXPECT_EQ(PartRect(Bar, 0).Left, 0);
    EXPECT_EQ(PartRect(Bar, 0).Right, Bar->ClientWidth() - 12) << "up to the size grip";
    Bar->SetSimplePanel(false);
    EXPECT_EQ(PartText(Bar, 0), "Right click for more options, double click to mark")
        << "the panels come back as they were";
    delete Form;
}

TEST(StatusBars, APanelIndexOutOfRangeRaisesTheListError)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    TStatusBar* Bar = MainWindowBar(Form);
    // -1, the count 2 and a far index each raise EListError with the index in its message;
    // ADD_FAILURE catches an index that returns instead.
    for (int Index : {-1, 2, 100}) {
        try {
            Bar->Panels()->Items(Index);
            ADD_FAILURE() << Index;
        } catch (const EListError& E) {
            EXPECT_EQ(E.Message(), "List index out of bounds (" + std::to_string(Index) + ")");
        }
    }
    delete Form;
}

TEST(StatusBars, OwnerDrawnPanelsAreDrawnByOnDrawPanel)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    TStatusBar* Bar = MainWindowBar(Form);
    // A third panel, index 2, is owner-drawn; only it reaches OnDrawPanel, once for this paint.
    TStatusPanel* Drawn = Bar->Panels()->Add();
    Drawn->SetStyle(psOwnerDraw);
    Bar->Panels()->Items(1)->SetWidth(60);
    std::vector<std::pair<TStatusPanel*, TRect>> Calls;
    Bar->OnDrawPanel = [&](TStatusBar* Sender, TStatusPanel* Panel, const TRect& Rect) {
        EXPECT_EQ(Sender, Bar);
        Calls.emplace_back(Panel, Rect);
        Sender->Canvas()->Brush()->SetColor(clRed);
        Sender->Canvas()->FillRect(Rect);
    };
    Bar->Invalidate();
    Pump();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].first, Drawn);
    TRect Inside = PartRect(Bar, 2);
    InflateRect(Inside, -1, -1);
    EXPECT_EQ(Calls[0].second, Inside) << "inside the panel's bevel";
    delete Form;
}

TEST(StatusBars, TheBarKeepsToTheBottomAndItsGripSizesTheForm)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 400, 300);
    TStatusBar* Bar = MainWindowBar(Form);
    Pump();
    // MainWindowBar sets no alignment, so bottom alignment is the bar's own default.
    EXPECT_EQ(Bar->Align(), alBottom);
    EXPECT_EQ(Bar->Top() + Bar->Height(), Form->ClientHeight());
    EXPECT_EQ(Bar->Width(), Form->ClientWidth());

    const int Width = Form->Width();
    const int Height = Form->Height();
    // The grip point is four pixels in from the bar's bottom-right corner; the drag by 30, 20
    // grows the form by the same amounts.
    const TPoint Grip{Bar->ClientWidth() - 4, Bar->ClientHeight() - 4};
    InjectMouseMove(Bar->Handle(), Grip.X, Grip.Y);
    InjectMouseButton(Bar->Handle(), 0, true, Grip.X, Grip.Y);
    InjectMouseMove(Bar->Handle(), Grip.X + 30, Grip.Y + 20);
    Pump();
    InjectMouseButton(Bar->Handle(), 0, false, Grip.X + 30, Grip.Y + 20);
    Pump();
    EXPECT_EQ(Form->Width(), Width + 30);
    EXPECT_EQ(Form->Height(), Height + 20);
    EXPECT_EQ(Bar->Top() + Bar->Height(), Form->ClientHeight()) << "still at the bottom";

    // With the grip off, a drag from near the right edge leaves the form as it was.
    Bar->SetSizeGrip(false);
    InjectMouseButton(Bar->Handle(), 0, true, Bar->ClientWidth() - 4, 10);
    InjectMouseMove(Bar->Handle(), Bar->ClientWidth() + 20, 30);
    InjectMouseButton(Bar->Handle(), 0, false, Bar->ClientWidth() + 20, 30);
    Pump();
    EXPECT_EQ(Form->Width(), Width + 30) << "no grip, no sizing";
    delete Form;
}

TEST(StatusBars, AMinimumHeightGrowsTheBarUpwards)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 400, 300);
    auto* Bar = Place<TStatusBar>(Form, 0, 200, 400, 19);
    // The bar would otherwise keep to the bottom, so alignment is turned off and the bounds set
    // again, with the bottom at 200 + 19 = 219.
    Bar->SetAlign(alNone);
    Bar->SetBounds(0, 200, 400, 19);
    // Asking for 30 gives a height of 34 with the bottom still at 219, so the top moves up to 185.
    Bar->Perform(SB_SETMINHEIGHT, 30, 0);
    EXPECT_EQ(Bar->Height(), 34);
    EXPECT_EQ(Bar->Top() + Bar->Height(), 219);
    delete Form;
}

// A panel as wide as PanelWidthFor says shows its text whole, one pixel narrower it ends in an
// ellipsis: the first panel and one after it, with and without the bevel's edge, in the
// server's fonts and the block fonts.
TEST(StatusBars, PanelWidthForHoldsTheTextAsItIsDrawn)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 900, 200);
    // Every font mode in turn; Fonts holds the mode for this pass of the loop.
    for (const auto& [Mode, Blocks] : TestSupport::FontModes) {
        TestSupport::TFontMode Fonts(Blocks);
        for (const char* Text : {"Right click for more options, double click to mark",
                                 "Opening connection for alice@example.com on pop.example.com",
                                 "Wide WWW, narrow ilj."})
            for (const int Index : {0, 1})
                for (const TStatusPanelBevel Bevel : {pbLowered, pbNone}) {
                    auto* Bar = new TStatusBar(Form);
                    Bar->SetParent(Form);
                    // Three panels, so index 1 is neither the first panel nor the last one, which
                    // lies under the grip.
                    for (int I = 0; I < 3; ++I)
                        Bar->Panels()->Add()->SetWidth(40);
                    TStatusPanel* Panel = Bar->Panels()->Items(Index);
                    Panel->SetBevel(Bevel);
                    Panel->SetText(Text);
                    const std::string Where = Mode + std::string(Text) + ", panel " +
                                              std::to_string(Index) +
                                              (Bevel == pbNone ? ", no bevel" : "");
                    // Less 0 sets the width PanelWidthFor gives; Less 1 is one pixel narrower.
                    for (const int Less : {0, 1}) {
                        Panel->SetWidth(Bar->PanelWidthFor(Index, Text) - Less);
                        Pump();
                        TRecordingDevice Device(Bar->Width(), Bar->Height());
                        TCanvas Canvas(&Device);
                        Bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&Canvas), 0);
                        std::string Drawn;
                        // Only TextOut calls whose origin lies in this panel count, and their
                        // pieces are joined. A text split over several calls still compares whole,
                        // and an ellipsis shows as a difference.
                        for (const auto& Call : Device.Calls())
                            if (Call.Name == "TextOut" &&
                                PtInRect(PartRect(Bar, Index), Call.DeviceText.Origin))
                                Drawn += Call.DeviceText.Text;
                        if (Less == 0)
                            EXPECT_EQ(Drawn, Text) << Where;
                        else
                            EXPECT_NE(Drawn, Text) << Where << ", a pixel narrower";
                    }
                    // Each combination builds its own bar, so widths set for one never carry into
                    // the next.
                    delete Bar;
                }
    }
}

// The last panel lies under the size grip: as wide as PanelWidthFor says, its text is whole and
// ends left of the grip's corner; without the grip it needs that much less.
TEST(StatusBars, TheLastPanelsTextKeepsClearOfTheGrip)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 500, 200);
    const std::string Text = "Opening connection for alice@example.com";
    for (const auto& [Mode, Blocks] : TestSupport::FontModes) {
        TestSupport::TFontMode Fonts(Blocks);
        auto* Bar = new TStatusBar(Form);
        Bar->SetParent(Form);
        Bar->Panels()->Add();
        TStatusPanel* Last = Bar->Panels()->Add();
        Last->SetText(Text);
        Pump();
        // Needs is the width the last panel must have; the first panel takes the rest of the
        // client width, leaving the last exactly Needs.
        const int Needs = Bar->PanelWidthFor(1, Text);
        Bar->Panels()->Items(0)->SetWidth(Bar->ClientWidth() - Needs);
        Pump();
        TRecordingDevice Device(Bar->Width(), Bar->Height());
        TCanvas Canvas(&Device);
        Bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&Canvas), 0);
        // Measures the text in the bar's font to find where the drawn text ends.
        TCanvas Measure;
        Measure.SetFont(Bar->Font());
        int Found = 0;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut" && Call.DeviceText.Text == Text) {
                ++Found;
                EXPECT_LE(Call.DeviceText.Origin.X + Measure.TextWidth(Text),
                          Bar->ClientWidth() - 12)
                    << Mode;
            }
        // Exactly one TextOut draws the text whole, so it was neither cut nor split.
        EXPECT_EQ(Found, 1) << Mode;
        Bar->SetSizeGrip(false);
        Pump();
        // Without the grip the panel needs 12 pixels less, the same 12 the text had to keep clear
        // of.
        EXPECT_EQ(Bar->PanelWidthFor(1, Text), Needs - 12) << Mode;
        delete Bar;
    }
}
