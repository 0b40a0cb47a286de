// The combo box's look in each style, closed and dropped down, against golden pictures.
#include "tests/platform/stdctrls/listboxtest.h"

#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/comboboxwindow.h"
#include "platform/ui/queue.h"
#include "tests/support/golden.h"

namespace {

using ComboBoxDrawing = ListTest;

} // namespace

TEST_F(ComboBoxDrawing, LooksLikeItsGoldenPictures)
{
    SetDeterministicFontMetrics(false); // the pictures show real letters
    struct TCase {
        const char* File;
        TComboBoxStyle Style;
        bool Focus;
        bool Enabled;
        bool Drop;
    };
    const std::vector<TCase> Cases = {
        {"combobox_dropdown.png", csDropDown, true, true, false},
        {"combobox_simple.png", csSimple, false, true, false},
        {"combobox_dropdownlist.png", csDropDownList, true, true, false},
        {"combobox_dropdownlist_disabled.png", csDropDownList, false, false, false},
        {"combobox_ownerdrawfixed.png", csOwnerDrawFixed, false, true, false},
        {"combobox_ownerdrawvariable.png", csOwnerDrawVariable, true, true, false},
        {"combobox_dropped.png", csDropDownList, true, true, true},
    };
    for (const TCase& Case : Cases) {
        auto* C = new TComboBox(Form);
        C->SetParent(Form);
        C->SetStyle(Case.Style);
        C->SetBounds(20, 20, 150, 100); // the height counts for the simple style alone
        C->SetItemHeight(18);
        for (const char* S : {"Inbox", "Spam", "Friends", "\xC3\x84rger", "Archive"})
            C->Items()->Add(S);
        C->OnDrawItem = [C](TWinControl*, int Index, TRect R, TOwnerDrawState State) {
            TCanvas* Canvas = C->Canvas();
            Canvas->FillRect(R);
            Canvas->Brush()->SetColor(Index % 2 ? clRed : clGreen);
            Canvas->Ellipse(R.Left + 3, R.Top + 3, R.Left + R.Height() - 3, R.Bottom - 3);
            Canvas->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : clWindow);
            Canvas->TextOut(R.Left + R.Height() + 2, R.Top + 1, C->Items()->Get(Index));
        };
        C->SetItemIndex(2);
        C->SetEnabled(Case.Enabled);
        if (Case.Focus)
            C->SetFocus();
        Pump();
        if (Case.Drop) {
            C->SetDroppedDown(true);
            TRect Item; // the mouse over item 3
            SendMessage(ComboBoxListWindow(C->Handle()), LB_GETITEMRECT, 3,
                        reinterpret_cast<LPARAM>(&Item));
            SendMessage(ComboBoxListWindow(C->Handle()), WM_MOUSEMOVE, 0,
                        MakeLParam(10, Item.Top + 2));
        }
        Pump();
        // The whole windows, frames included: the box, and under it the dropped list.
        const HWND List = ComboBoxListWindow(C->Handle());
        TRect ListRect;
        GetWindowRect(List, ListRect);
        const int Height = C->Height() + (Case.Drop ? ListRect.Height() : 0);
        TRasterDevice Device(C->Width(), Height, clBtnFace);
        CopyWindowPicture(C->Handle(), Device, 0, 0);
        if (Case.Drop)
            CopyWindowPicture(List, Device, 0, C->Height());
        ExpectMatchesGolden(Device, Case.File);
        delete C;
    }
}

// A focused list-style combo box shows its text highlighted inside a dotted focus frame, with the
// frame on rows and columns of its own and a clear row and column between it and the letters, in
// block fonts whose letters fill their cell and in real ones.
TEST_F(ComboBoxDrawing, TheFocusFrameKeepsClearOfTheText)
{
    // A straight first letter, and a round one whose left edge is only smoothed ink in a text
    // wider than the box.
    const char* const Texts[] = {"Friends", "Only the senders in my address book"};
    for (const bool Blocks : {true, false})
        for (int Item = 0; Item < 2; ++Item) {
            SCOPED_TRACE(std::string(Blocks ? "block font, " : "real font, ") + Texts[Item]);
            SetDeterministicFontMetrics(Blocks);
            auto* C = new TComboBox(Form);
            C->SetParent(Form);
            C->SetStyle(csDropDownList);
            C->SetBounds(20, 20, 150, 100);
            for (const char* S : Texts)
                C->Items()->Add(S);
            C->SetItemIndex(Item);
            C->SetFocus();
            Pump();
            ASSERT_TRUE(C->Focused());
            TRasterDevice Device(C->Width(), C->Height(), clBtnFace);
            CopyWindowPicture(C->Handle(), Device, 0, 0);
            const TColor Highlight = ColorToRGB(clHighlight);
            // The dotted frame inverts the highlight it lies on.
            const TColor Dot = TColor(Highlight ^ 0xFFFFFF);
            auto Around = [&](auto Matches, const TRect& Within) {
                TRect R{Within.Right, Within.Bottom, Within.Left, Within.Top};
                for (int Y = Within.Top; Y < Within.Bottom; ++Y)
                    for (int X = Within.Left; X < Within.Right; ++X)
                        if (Matches(Device.Pixel(X, Y))) {
                            R.Left = std::min(R.Left, X);
                            R.Top = std::min(R.Top, Y);
                            R.Right = std::max(R.Right, X + 1);
                            R.Bottom = std::max(R.Bottom, Y + 1);
                        }
                return R;
            };
            const TRect Box = Around([&](TColor P) { return P == Highlight || P == Dot; },
                                     Rect(0, 0, C->Width(), C->Height()));
            // The letters: anything else on the highlight, smoothed or inverted by a dot.
            const TRect Text = Around([&](TColor P) { return P != Highlight && P != Dot; }, Box);
            const TRect Frame = Around([&](TColor P) { return P == Dot; }, Box);
            ASSERT_LT(Text.Left, Text.Right) << "the text is drawn";
            ASSERT_LT(Frame.Left, Frame.Right) << "the focus frame is drawn";
            // A clear row of highlight between the frame and the letters, also in a box of the
            // least height.
            EXPECT_GE(Text.Top - Frame.Top, 2) << "a clear row between the frame and the text";
            EXPECT_GE(Frame.Bottom - Text.Bottom, 2) << "and below it";
            // A clear column of highlight between the frame and the letters' smoothed edges.
            EXPECT_GE(Text.Left - Frame.Left, 2) << "a clear column between the frame and the text";
            EXPECT_GE(Frame.Right - Text.Right, 2) << "and right of it";
            // A white margin column beside the highlight only where white margin rows stand
            // above and below it too (the sunken edge is 2 px wide).
            EXPECT_EQ(Box.Left > 2, Box.Top > 2 && Box.Bottom < C->Height() - 2)
                << "the highlight's margin is alike on every side";
            delete C;
        }
}
