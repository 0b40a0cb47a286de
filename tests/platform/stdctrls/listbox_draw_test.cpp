// Drawing the list box: owner-drawn items given their rectangles and states, variable heights
// from OnMeasureItem, tab stops in dialog units, and the default look against golden pictures.
#include "tests/platform/stdctrls/listboxtest.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/listbox.h"

#include <algorithm>
#include <utility>

namespace {

using ListBoxDrawing = ListTest;

// One OnDrawItem call: the index, rectangle and three states; the defaulted == lets whole logs be
// compared.
struct TDrawnItem {
    int Index;
    TRect Rect;
    bool Selected;
    bool Focused;
    bool Disabled;
    bool operator==(const TDrawnItem&) const = default;
};

// Prints an item like "1 (0,20,96,40) sel focus", so a failing comparison shows which item and
// state differ.
std::ostream& operator<<(std::ostream& Out, const TDrawnItem& D)
{
    return Out << D.Index << " (" << D.Rect.Left << "," << D.Rect.Top << "," << D.Rect.Right << ","
               << D.Rect.Bottom << ")" << (D.Selected ? " sel" : "") << (D.Focused ? " focus" : "")
               << (D.Disabled ? " disabled" : "");
}

// The handler keeps a reference to Log, so Log must outlive every paint of L.
void Record(TCustomListBox* L, std::vector<TDrawnItem>& Log)
{
    L->OnDrawItem = [&Log](TWinControl*, int Index, TRect R, TOwnerDrawState State) {
        Log.push_back(TDrawnItem{Index, R, State.Contains(odSelected), State.Contains(odFocused),
                                 State.Contains(odDisabled)});
    };
}

// Paints the list's client area onto a device of its size.
void PaintOn(TWinControl* C, TCanvasDevice& Device)
{
    // The canvas's handle goes in WPARAM, so the list paints onto this device rather than its
    // window.
    TCanvas Canvas(&Device);
    C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
}

} // namespace

TEST_F(ListBoxDrawing, OwnerDrawnFixedItemsGetTheirRectanglesAndStates)
{
    auto* L = Place<TListBox>(10, 10, 100, 84);
    // 80 / 20 gives four whole items: "e" is never drawn while the top index is 0 or 1.
    L->SetClientHeight(80); // four whole items
    L->SetStyle(lbOwnerDrawFixed);
    L->SetItemHeight(20);
    for (const char* S : {"a", "b", "c", "d", "e"})
        L->Items()->Add(S);
    std::vector<TDrawnItem> Log;
    Record(L, Log);
    // Every item's rectangle spans the whole client width.
    const int W = L->ClientWidth();
    struct TCase {
        const char* Name;
        int ItemIndex;
        bool Focus;
        bool Enabled;
        int Top;
        std::vector<TDrawnItem> Drawn;
    };
    // Scrolled to top index 1, items 1..4 sit at y 0..80; item 3 is selected but not focused
    // because the focus is on the form. Disabled, every item carries odDisabled.
    const std::vector<TCase> Cases = {
        {"selected and focused",
         1,
         true,
         true,
         0,
         {{0, Rect(0, 0, W, 20), false, false, false},
          {1, Rect(0, 20, W, 40), true, true, false},
          {2, Rect(0, 40, W, 60), false, false, false},
          {3, Rect(0, 60, W, 80), false, false, false}}},
        {"scrolled, without the focus",
         3,
         false,
         true,
         1,
         {{1, Rect(0, 0, W, 20), false, false, false},
          {2, Rect(0, 20, W, 40), false, false, false},
          {3, Rect(0, 40, W, 60), true, false, false},
          {4, Rect(0, 60, W, 80), false, false, false}}},
        {"disabled",
         0,
         false,
         false,
         0,
         {{0, Rect(0, 0, W, 20), true, false, true},
          {1, Rect(0, 20, W, 40), false, false, true},
          {2, Rect(0, 40, W, 60), false, false, true},
          {3, Rect(0, 60, W, 80), false, false, true}}},
    };
    for (const TCase& Case : Cases) {
        L->SetEnabled(Case.Enabled);
        // Without the focus the list draws no item with odFocused; Pump lets the focus change land
        // before painting.
        if (Case.Focus)
            L->SetFocus();
        else
            SetFocus(Form->Handle());
        Pump();
        L->SetItemIndex(Case.ItemIndex);
        L->SetTopIndex(Case.Top);
        // Only the paint below may fill the log; setting the index and top index can paint too.
        Log.clear();
        TRecordingDevice Device(L->ClientWidth(), L->ClientHeight());
        PaintOn(L, Device);
        EXPECT_EQ(Log, Case.Drawn) << Case.Name;
    }
}

TEST_F(ListBoxDrawing, VariableHeightsComeFromOnMeasureItem)
{
    auto* L = Place<TListBox>(10, 10, 100, 200);
    L->SetStyle(lbOwnerDrawVariable);
    std::vector<int> Measured;
    // Heights come out 10, 15, 20, 25, so the tops are the running sums 0, 10, 25, 45 and the last
    // item ends at 70.
    L->OnMeasureItem = [&](TWinControl*, int Index, int& Height) {
        Measured.push_back(Index);
        Height = 10 + 5 * Index;
    };
    for (const char* S : {"a", "b", "c", "d"})
        L->Items()->Add(S);
    // Each item is measured once as it is added, in index order.
    EXPECT_EQ(Measured, (std::vector<int>{0, 1, 2, 3}));
    const int W = L->ClientWidth();
    std::vector<TDrawnItem> Log;
    Record(L, Log);
    TRecordingDevice Device(L->ClientWidth(), L->ClientHeight());
    PaintOn(L, Device);
    EXPECT_EQ(Log, (std::vector<TDrawnItem>{{0, Rect(0, 0, W, 10), false, false, false},
                                            {1, Rect(0, 10, W, 25), false, false, false},
                                            {2, Rect(0, 25, W, 45), false, false, false},
                                            {3, Rect(0, 45, W, 70), false, false, false}}));
    // y 30 falls in item 2's 25..45.
    EXPECT_EQ(L->ItemAtPos(TPoint{5, 30}, true), 2);
    EXPECT_EQ(L->ItemRect(3), Rect(0, 45, W, 70));
}

TEST_F(ListBoxDrawing, TabsAlignToStopsInDialogUnits)
{
    auto* L = Place<TListBox>(10, 10, 300, 60);
    L->Items()->Add("a\tbb\tc");
    L->Items()->Add("long first\tx");
    TRecordingDevice Device(L->ClientWidth(), L->ClientHeight());
    TCanvas Probe(&Device);
    Probe.SetFont(L->Font());
    TTextMetric Metrics{};
    Probe.GetTextMetrics(Metrics);
    // With four dialog units per average character width, a tab width of 16 puts stops 4 * Unit
    // pixels apart.
    const int Unit = Metrics.tmAveCharWidth; // four dialog units
    struct TCase {
        int TabWidth;
        std::vector<std::pair<std::string, int>> Pieces; // text and x
    };
    // Texts start 2 pixels in; "long first" is wider than the first two stops, so its "x" goes to
    // the third, at 2 + 12 * Unit.
    const std::vector<TCase> Cases = {
        // Without tab stops the tabs are not expanded: each line is one piece.
        {0, {{"a\tbb\tc", 2}, {"long first\tx", 2}}},
        {16,
         {{"a", 2},
          {"bb", 2 + 4 * Unit},
          {"c", 2 + 8 * Unit},
          {"long first", 2},
          {"x", 2 + 12 * Unit}}},
    };
    for (const TCase& Case : Cases) {
        L->SetTabWidth(Case.TabWidth);
        // Clearing keeps the previous case's calls out; TextOut calls with no text are skipped.
        Device.Clear();
        PaintOn(L, Device);
        std::vector<std::pair<std::string, int>> Pieces;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut" && !Call.Text.empty())
                Pieces.emplace_back(Call.Text, Call.Points.at(0).X);
        EXPECT_EQ(Pieces, Case.Pieces) << "tab width " << Case.TabWidth;
    }
}

// A list that draws its own texts keeps its rows apart in a font whose letters fill their cell
// (the block fonts): each row's text whole, with a line of the background between two rows'
// texts. A font with room above its letters keeps rows of the font's cell, as the desktop's do.
TEST_F(ListBoxDrawing, RowsOfTextNeverTouchAndAreNeverCut)
{
    for (const bool Blocks : {true, false}) {
        SetDeterministicFontMetrics(Blocks);
        auto* L = Place<TListBox>(10, 10, 120, 100);
        for (const char* S : {"MMMM", "MMMM", "MMMM", "MMMM"})
            L->Items()->Add(S);
        Pump();
        TCanvas Probe;
        Probe.SetFont(L->Font());
        TTextMetric Metrics{};
        Probe.GetTextMetrics(Metrics);
        // A font with internal leading keeps rows exactly one font cell high.
        if (!Blocks) {
            ASSERT_GT(Metrics.tmInternalLeading, 0);
            EXPECT_EQ(L->ItemHeight(), Metrics.tmHeight);
            delete L;
            continue;
        }
        // Block letters fill their cell, so the row must be taller than the cell to leave a
        // background line between rows.
        EXPECT_GT(L->ItemHeight(), Metrics.tmHeight);
        TRasterDevice Device(L->ClientWidth(), L->ClientHeight());
        PaintOn(L, Device);
        // The lines of the client area where a row's letters lie, in the letters' colour.
        std::vector<int> TextLines;
        // The sampled column, half an average character in from the 2-pixel text start, lands
        // inside the first M; each line there in the text colour is a line of letters.
        for (int Y = 0; Y < Device.Height(); ++Y)
            if (ColorToRGB(Device.Pixel(2 + Metrics.tmAveCharWidth / 2, Y)) ==
                ColorToRGB(clWindowText))
                TextLines.push_back(Y);
        for (int I = 0; I < L->Items()->Count(); ++I) {
            const TRect R = L->ItemRect(I);
            // A row drawn whole has exactly tmHeight lines of letters inside its own rectangle.
            const auto Lines = std::count_if(TextLines.begin(), TextLines.end(),
                                             [&](int Y) { return Y >= R.Top && Y < R.Bottom; });
            EXPECT_EQ(Lines, Metrics.tmHeight) << "row " << I << " is drawn whole";
            // Two rows touch when letters fill both the last line of one row and the first line of
            // the next.
            const bool Touches =
                std::find(TextLines.begin(), TextLines.end(), R.Bottom - 1) != TextLines.end() &&
                std::find(TextLines.begin(), TextLines.end(), R.Bottom) != TextLines.end();
            EXPECT_FALSE(Touches) << "rows " << I << " and " << I + 1 << " touch";
        }
        delete L;
    }
}

TEST_F(ListBoxDrawing, LooksLikeItsGoldenPictures)
{
    SetDeterministicFontMetrics(false); // the pictures show real letters
    struct TCase {
        const char* File;
        TListBoxStyle Style;
        bool Focus;
        bool Enabled;
        bool Multi;
    };
    const std::vector<TCase> Cases = {
        {"listbox_selected_focused.png", lbStandard, true, true, false},
        {"listbox_multiselect.png", lbStandard, false, true, true},
        {"listbox_disabled.png", lbStandard, false, false, false},
        {"listbox_ownerdrawn.png", lbOwnerDrawFixed, true, true, false},
    };
    for (const TCase& Case : Cases) {
        auto* L = Place<TListBox>(10, 10, 140, 100);
        L->SetStyle(Case.Style);
        L->SetMultiSelect(Case.Multi);
        // The item height and tab width are fixed so the pictures do not depend on the font's own
        // height.
        L->SetItemHeight(18);
        L->SetTabWidth(28);
        for (const char* S : {"Inbox\t12", "Spam\t3", "Friends\t0", "Newsletters\t41",
                              "\xC3\x84rger\t1", "Archive\t7", "Trash\t99"})
            L->Items()->Add(S);
        // Each item gets a filled background, a circle inset 3 pixels, green for even and red for
        // odd indexes, and its text right of the circle.
        L->OnDrawItem = [L](TWinControl*, int Index, TRect R, TOwnerDrawState State) {
            TCanvas* C = L->Canvas();
            C->FillRect(R);
            C->Brush()->SetColor(Index % 2 ? clRed : clGreen);
            C->Ellipse(R.Left + 3, R.Top + 3, R.Left + R.Height() - 3, R.Bottom - 3);
            C->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : clWindow);
            C->TextOut(R.Left + R.Height() + 2, R.Top + 2, L->Items()->Get(Index));
        };
        // Three scattered selections show the multi-select look; otherwise item 2 alone is
        // current.
        if (Case.Multi) {
            L->SetSelected(1, true);
            L->SetSelected(2, true);
            L->SetSelected(5, true);
        } else {
            L->SetItemIndex(2);
        }
        L->SetEnabled(Case.Enabled);
        if (Case.Focus)
            L->SetFocus();
        Pump();
        TRasterDevice Device(L->Width(), L->Height());
        CopyWindowPicture(L->Handle(), Device, 0, 0); // the client edge and scroll bar too
        ExpectMatchesGolden(Device, Case.File);
        // Each case places a new list, so nothing carries over into the next picture.
        delete L;
    }
}
