// The layout audit of the gui tests (tests/support/layoutaudit.h) on a form shown on an
// X server: each kind of fault it must find, in each kind of control that can have it, and a
// sound form of the same controls where it finds nothing.
#include "tests/gui/xserver.h"
#include "tests/support/layoutaudit.h"
#include "tests/support/layoutprobes_decor.h"
#include "tests/support/layoutprobes_grid.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "controls/grid/advgrid.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listitems.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/stdctrls/updown.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A named namespace: the binary's test units are compiled together in batches.
namespace layoutaudittest {

using TestSupport::TLayoutFaultKind;
using TFound = std::set<std::pair<TLayoutFaultKind, std::string>>;

// Creates a control owned by and placed on Parent under Name, the name the audit reports it by and
// the name each case's expected faults use; the caption is set only when one is given.
template <class T>
T* Put(TWinControl* Parent, const std::string& Name, TRect Bounds, const std::string& Caption = {})
{
    auto* Control = new T(Parent);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBoundsRect(Bounds);
    if (!Caption.empty())
        Control->SetCaption(Caption);
    return Control;
}

// AutoSize is turned off before the bounds and caption are set, so the label keeps the given size
// even when its text does not fit, which is what the cut-text cases need.
TLabel* FixedLabel(TWinControl* Parent, const std::string& Name, TRect Bounds,
                   const std::string& Caption, bool WordWrap = false)
{
    auto* Label = new TLabel(Parent);
    Label->SetName(Name);
    Label->SetParent(Parent);
    Label->SetAutoSize(false);
    Label->SetWordWrap(WordWrap);
    Label->SetBoundsRect(Bounds);
    Label->SetCaption(Caption);
    return Label;
}

// The list is 300 by 100 with one report column headed "Subject line"; a width of 40 cuts the
// heading, and 340 runs past the list's right edge.
TListView* ReportList(TWinControl* Parent, const std::string& Name, int ColumnWidth)
{
    auto* List = Put<TListView>(Parent, Name, Rect(0, 0, 300, 100));
    List->SetViewStyle(vsReport);
    TListColumn* Column = List->Columns()->Add();
    Column->SetCaption("Subject line");
    Column->SetWidth(ColumnWidth);
    return List;
}

// Two columns with no fixed column, so the heading in cell (0,0) is an ordinary cell of the width
// given; it serves both TStringGrid and TAdvStringGrid.
template <class TGrid>
TGrid* HeadedGrid(TWinControl* Parent, const std::string& Name, const std::string& Heading,
                  int ColumnWidth)
{
    auto* Grid = Put<TGrid>(Parent, Name, Rect(0, 0, 300, 100));
    Grid->SetColCount(2);
    Grid->SetFixedCols(0);
    Grid->SetColWidths(0, ColumnWidth);
    Grid->SetCells(0, 0, Heading);
    return Grid;
}

// The bar sits at the host's bottom; only its first panel holds text, so only PanelWidth decides
// whether that text is cut.
TStatusBar* Status(TWinControl* Parent, int PanelWidth)
{
    auto* Bar = Put<TStatusBar>(Parent, "Status", Rect(0, 0, 300, 20));
    Bar->SetAlign(alBottom);
    TStatusPanel* Panel = Bar->Panels()->Add();
    Panel->SetWidth(PanelWidth);
    Panel->SetText("Checking the mailbox");
    Bar->Panels()->Add()->SetWidth(50);
    return Bar;
}

// Three sheets whose tab captions together need more than 90 pixels but fit in 400.
TPageControl* Pages(TWinControl* Parent, int Width)
{
    auto* Control = Put<TPageControl>(Parent, "Pages", Rect(0, 0, Width, 120));
    for (const char* Caption : {"General", "Accounts", "Rules and lists"}) {
        auto* Sheet = new TTabSheet(Control);
        Sheet->SetPageControl(Control);
        Sheet->SetCaption(Caption);
    }
    return Control;
}

// A title whose label is as high as its plain text: the raised layers fall below it.
TEsLabel* EffectTitle(TWinControl* Parent, int Height)
{
    auto* Title = new TEsLabel(Parent);
    Title->SetName("Title");
    Title->SetParent(Parent);
    Title->SetAutoSize(false);
    // The 14-point raised title draws layers beyond its plain text, so a height that only fits the
    // plain text cuts them.
    Title->SetAppearance(eslabel::apRaised);
    Title->Font()->SetSize(14);
    Title->SetBounds(0, 0, 300, Height);
    Title->SetCaption("Spam Settings");
    return Title;
}

// Measures Text in the control's font with a bare canvas, which has no effect layers, giving the
// plain height the effect-label case sets its title to.
int PlainHeight(TControl* Control, const std::string& Text)
{
    TCanvas Canvas;
    Canvas.SetFont(Control->Font());
    return Canvas.TextHeight(Text);
}

// Two radio items in a row, the first's caption ending Gap pixels before the second's mark;
// with LeftText, the marks stand right of the captions and the second item comes first.
void RadioRow(TWinControl* Parent, int Gap, bool LeftText = false)
{
    auto* First = Put<TRadioButton>(Parent, "Center", Rect(10, 10, 10, 27), "Center");
    TCanvas Canvas;
    Canvas.SetFont(First->Font());
    // Reach is the distance from the first radio's left edge to the second's; if "Center" measured
    // 36 pixels and Gap were 2, Reach would be 55, the first radio 53 wide and the second at 65 to
    // 125.
    const int Reach = 13 + 4 + Canvas.TextWidth("Center") + Gap;
    // Mirrored, the first radio's right edge is at 200 and the second ends Gap pixels left of it;
    // with Reach 55 and Gap 2, the first spans 147 to 200 and "Right" spans 85 to 145.
    if (LeftText) {
        First->SetAlignment(taLeftJustify);
        First->SetBounds(200 - Reach + Gap, 10, Reach - Gap, 17);
        Put<TRadioButton>(Parent, "Right",
                          Rect(First->Left() - Gap - 60, 10, First->Left() - Gap, 27), "Right");
        return;
    }
    First->SetWidth(Reach - Gap);
    Put<TRadioButton>(Parent, "Right", Rect(10 + Reach, 10, 10 + Reach + 60, 27), "Right");
}

// An owner-drawn list of Box's kind whose items are a sample 28 pixels long and their text from
// 34 pixels in, as the chart editors draw pen styles.
template <class TBox>
TBox* SampledList(TWinControl* Parent, const std::string& Name, TRect Bounds)
{
    auto* Box = Put<TBox>(Parent, Name, Bounds);
    // The two box types take different style enumerations, so the style is chosen at compile time.
    if constexpr (std::is_same_v<TBox, TComboBox>)
        Box->SetStyle(csOwnerDrawFixed);
    else
        Box->SetStyle(lbOwnerDrawFixed);
    Box->SetItemHeight(16);
    for (const char* Item : {"Solid", "Dash Dot Dot", "Dot"})
        Box->Items()->Add(Item);
    // The line runs from Left + 2 to Left + 30 and the text starts at Left + 34 over a clear
    // brush; an item's drawn width is therefore its text width plus 34, which the audit must take
    // into account.
    Box->OnDrawItem = [Box](TWinControl*, int Index, TRect R, TOwnerDrawState) {
        TCanvas* Canvas = Box->Canvas();
        Canvas->FillRect(R);
        Canvas->Pen()->SetColor(clBlack);
        Canvas->MoveTo(R.Left + 2, R.Top + 8);
        Canvas->LineTo(R.Left + 30, R.Top + 8);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(R.Left + 34, R.Top + 2, Box->Items()->Strings(Index));
    };
    // Only the drop-down gets a selected item; a list box shows its items without one.
    if constexpr (std::is_same_v<TBox, TComboBox>)
        Box->SetItemIndex(0);
    return Box;
}

// Build fills the host; Want is the exact set of fault kinds and control names the audit must
// report, and an empty set means it must report nothing.
struct TCase {
    const char* Name;
    std::function<void(TWinControl* Host)> Build;
    TFound Want;
};

const std::vector<TCase>& Cases()
{
    using K = TLayoutFaultKind;
    // Built once on first call and shared by every run of the test.
    static const std::vector<TCase> All = {
        {"an edit two pixels wide",
         [](TWinControl* H) { Put<TEdit>(H, "Thin", Rect(10, 10, 12, 31)); },
         {{K::TooSmall, "Thin"}}},
        {"an edit narrower than two characters",
         [](TWinControl* H) { Put<TEdit>(H, "Narrow", Rect(10, 10, 18, 31)); },
         {{K::TooSmall, "Narrow"}}},
        {"an edit lower than its font",
         [](TWinControl* H) { Put<TEdit>(H, "Low", Rect(10, 10, 110, 18)); },
         {{K::TooSmall, "Low"}}},
        {"a bevel line two pixels high",
         [](TWinControl* H) { Put<TBevel>(H, "Line", Rect(0, 10, 300, 12))->SetShape(bsTopLine); },
         {}},
        {"a fixed label narrower than its text",
         [](TWinControl* H) { FixedLabel(H, "Cut", Rect(10, 10, 40, 30), "Subject line"); },
         {{K::TextCut, "Cut"}}},
        {"a fixed label lower than its line",
         [](TWinControl* H) { FixedLabel(H, "Short", Rect(10, 10, 200, 18), "Spam"); },
         {{K::DescendersCut, "Short"}}},
        {"a wrapped label lower than its lines",
         [](TWinControl* H) {
             FixedLabel(H, "Wrapped", Rect(10, 10, 70, 40),
                        "The messages of every mailbox are checked in turn", true);
         },
         {{K::TextCut, "Wrapped"}}},
        {"a button narrower than its caption",
         [](TWinControl* H) { Put<TButton>(H, "Slim", Rect(10, 10, 50, 35), "Cancel the check"); },
         {{K::TextCut, "Slim"}}},
        {"a button lower than its caption's line",
         [](TWinControl* H) { Put<TButton>(H, "Flat", Rect(10, 10, 110, 24), "Spam"); },
         {{K::DescendersCut, "Flat"}}},
        {"a check box narrower than its caption",
         [](TWinControl* H) { Put<TCheckBox>(H, "Case", Rect(10, 10, 60, 27), "Case sensitive"); },
         {{K::TextCut, "Case"}}},
        {"a radio button narrower than its caption",
         [](TWinControl* H) {
             Put<TRadioButton>(H, "Whole", Rect(10, 10, 60, 27), "Whole words only");
         },
         {{K::TextCut, "Whole"}}},
        {"a group box narrower than its caption",
         [](TWinControl* H) {
             Put<TGroupBox>(H, "Group", Rect(10, 10, 60, 60), "Messages to delete");
         },
         {{K::TextCut, "Group"}}},
        {"a panel narrower than its caption",
         [](TWinControl* H) { Put<TPanel>(H, "Waiting", Rect(10, 10, 40, 40), "Waiting..."); },
         {{K::TextCut, "Waiting"}}},
        {"a list view heading wider than its column",
         [](TWinControl* H) { ReportList(H, "Messages", 40); },
         {{K::TextCut, "Messages"}}},
        {"a list view row whose text is wider than its column",
         [](TWinControl* H) {
             auto* List = ReportList(H, "Rows", 120);
             List->Columns()->Add()->SetWidth(60);
             TListItem* Row = List->Items()->Add();
             Row->SetCaption("Spam");
             Row->SubItems()->Add("01/01/2022 10:02 AM");
         },
         {{K::TextCut, "Rows"}}},
        {"a list view column past the list's edge",
         [](TWinControl* H) { ReportList(H, "Long", 340); },
         {{K::TextCut, "Long"}}},
        {"a string grid heading wider than its column",
         [](TWinControl* H) { HeadedGrid<TStringGrid>(H, "Grid", "Domain", 24); },
         {{K::TextCut, "Grid"}}},
        {"a grid column past the grid's edge",
         [](TWinControl* H) {
             // Two 200-pixel columns need 400 pixels in a grid only 300 wide.
             auto* Grid = HeadedGrid<TStringGrid>(H, "Wide", "Sender", 200);
             Grid->SetColWidths(1, 200);
             Grid->SetCells(1, 0, "Domain");
         },
         {{K::TextCut, "Wide"}}},
        {"an advanced grid heading wider than its column",
         [](TWinControl* H) { HeadedGrid<TAdvStringGrid>(H, "Rules", "Case", 26); },
         {{K::TextCut, "Rules"}}},
        {"a status bar panel narrower than its text",
         [](TWinControl* H) { Status(H, 60); },
         {{K::TextCut, "Status"}}},
        {"tabs wider than their page control",
         [](TWinControl* H) { Pages(H, 90); },
         {{K::TextCut, "Pages"}}},
        {"a tab under the arrows of a row that scrolls",
         [](TWinControl* H) {
             TPageControl* Control = Pages(H, 400);
             // Shortening the last caption lets the width below be taken from the tab's own
             // rectangle.
             Control->Pages(2)->SetCaption("Log");
             // The row a few pixels wider than the control, its last tab's caption inside it.
             Control->SetWidth(Control->TabRect(2).Right - 12);
         },
         {{K::TextCut, "Pages"}}},
        {"an effect label as high as its plain text",
         [](TWinControl* H) {
             // The height is replaced right away by the title's plain text height, so only the
             // raised layers are cut.
             auto* Title = EffectTitle(H, 10);
             Title->SetHeight(PlainHeight(Title, "Spam Settings"));
         },
         {{K::DescendersCut, "Title"}}},
        {"an explorer button narrower than its caption",
         [](TWinControl* H) {
             Put<TExplorerButton>(H, "Launch", Rect(10, 10, 50, 60), "Launch e-mail program");
         },
         {{K::TextCut, "Launch"}}},
        {"a button reaching past its parent's edge",
         [](TWinControl* H) { Put<TButton>(H, "Past", Rect(350, 10, 450, 35), "OK"); },
         {{K::OutsideParent, "Past"}}},
        {"a button in a scroll box past its edge",
         [](TWinControl* H) {
             // A button lying past a scroll box's edge is expected to raise no fault, unlike the
             // one past a panel's edge in the case before.
             auto* Box = Put<TScrollBox>(H, "Box", Rect(0, 0, 200, 100));
             Put<TButton>(Box, "Far", Rect(300, 10, 400, 35), "OK");
         },
         {}},
        {"two buttons over each other",
         [](TWinControl* H) {
             // The buttons share the area from 60 to 110 across and 20 to 35 down, and the fault
             // is expected once, under First.
             Put<TButton>(H, "First", Rect(10, 10, 110, 35), "OK");
             Put<TButton>(H, "Second", Rect(60, 20, 160, 45), "Cancel");
         },
         {{K::Overlap, "First"}}},
        {"an up-down over its buddy",
         [](TWinControl* H) {
             auto* Edit = Put<TEdit>(H, "Count", Rect(10, 10, 60, 31));
             // An up-down placed over its associated edit is expected to raise no fault.
             Put<TUpDown>(H, "Spin", Rect(44, 10, 60, 31))->SetAssociate(Edit);
         },
         {}},
        {"an up-down moved over its buddy's digits",
         [](TWinControl* H) {
             auto* Edit = Put<TEdit>(H, "Count", Rect(10, 10, 80, 31));
             auto* Spin = Put<TUpDown>(H, "Spin", Rect(64, 10, 80, 31));
             Spin->SetAssociate(Edit);
             // Moving it after association puts it at x 30 to 46, over the edit's text area, so
             // the fault is reported under the edit.
             Spin->SetBounds(30, 10, 16, 21);
         },
         {{K::Overlap, "Count"}}},
        {"an up-down over its buddy's border only",
         [](TWinControl* H) {
             auto* Edit = Put<TEdit>(H, "Count", Rect(10, 10, 80, 31));
             auto* Spin = Put<TUpDown>(H, "Spin", Rect(64, 10, 80, 31));
             Spin->SetAssociate(Edit);
             // The edit ends at 80, so the up-down starts 2 pixels inside it, over the border
             // only, which must raise nothing.
             Spin->SetBounds(Edit->Left() + Edit->Width() - 2, 10, 16, 21);
         },
         {}},
        {"a drop-down narrower than its longest item",
         [](TWinControl* H) {
             auto* Box = Put<TComboBox>(H, "Direction", Rect(10, 10, 90, 31));
             Box->SetStyle(csDropDownList);
             for (const char* Item : {"Top Bottom", "From Bottom Left"})
                 Box->Items()->Add(Item);
             // The shown item fits, yet a fault is expected, because "From Bottom Left" does not
             // fit in 80 pixels; the audit is expected to measure the longest item, not just the
             // shown one.
             Box->SetItemIndex(0);
         },
         {{K::TextCut, "Direction"}}},
        {"a drop-down as wide as its longest item needs",
         [](TWinControl* H) {
             auto* Box = Put<TComboBox>(H, "Direction", Rect(10, 10, 200, 31));
             Box->SetStyle(csDropDownList);
             for (const char* Item : {"Top Bottom", "From Bottom Left"})
                 Box->Items()->Add(Item);
         },
         {}},
        {"an owner-drawn drop-down too narrow for its widest item as drawn",
         [](TWinControl* H) { SampledList<TComboBox>(H, "Style", Rect(10, 10, 90, 32)); },
         {{K::TextCut, "Style"}}},
        {"an owner-drawn drop-down as wide as its widest item as drawn needs",
         [](TWinControl* H) { SampledList<TComboBox>(H, "Style", Rect(10, 10, 200, 32)); },
         {}},
        {"an owner-drawn list box too narrow for its widest item as drawn",
         [](TWinControl* H) { SampledList<TListBox>(H, "Styles", Rect(10, 10, 60, 80)); },
         {{K::TextCut, "Styles"}}},
        {"an owner-drawn list box as wide as its widest item as drawn needs",
         [](TWinControl* H) { SampledList<TListBox>(H, "Styles", Rect(10, 10, 200, 80)); },
         {}},
        {"a number field too narrow for its up-down's largest value",
         [](TWinControl* H) {
             // A 40-pixel edit cannot hold the range's low end, "-10,000" as the up-down writes
             // it.
             auto* Edit = Put<TEdit>(H, "Count", Rect(10, 10, 50, 31));
             auto* Spin = Put<TUpDown>(H, "Spin", Rect(34, 10, 50, 31));
             Spin->SetAssociate(Edit);
             Spin->SetMin(-10000);
         },
         {{K::TextCut, "Count"}}},
        {"a number field in a panel, its up-down on the panel's parent",
         [](TWinControl* H) {
             auto* Box = Put<TPanel>(H, "Box", Rect(10, 40, 210, 80));
             auto* Edit = Put<TEdit>(Box, "Count", Rect(4, 4, 44, 25));
             auto* Spin = Put<TUpDown>(H, "Spin", Rect(0, 0, 16, 21));
             Spin->SetAssociate(Edit);
             Spin->SetMin(-10000);
             // The up-down sits on the host while its edit sits in the panel, and the fault on the
             // edit is still expected, so the association is followed across parents.
             Spin->SetBounds(220, 44, 16, 21);
         },
         {{K::TextCut, "Count"}}},
        {"a radio caption ending 2 px before the next radio's mark",
         [](TWinControl* H) { RadioRow(H, 2); },
         {{K::Overlap, "Center"}}},
        {"a radio caption, its mark on its right, 2 px after the radio before it",
         [](TWinControl* H) { RadioRow(H, 2, true); },
         {{K::Overlap, "Center"}}},
        {"a radio caption ending 4 px before the next radio's mark",
         [](TWinControl* H) { RadioRow(H, 4); },
         {}},
        {"a label inside a bevel's box",
         [](TWinControl* H) {
             Put<TBevel>(H, "Box", Rect(0, 0, 300, 100));
             FixedLabel(H, "Inside", Rect(10, 10, 200, 30), "Messages");
         },
         {}},
        {"a fixed label whose text would run under the number field beside it",
         [](TWinControl* H) {
             // The 30-pixel label cuts its text, and that text would reach under the edit at 50,
             // so both kinds are expected under the label.
             FixedLabel(H, "Spacing", Rect(10, 10, 40, 23), "Vert. Spacing:");
             auto* Edit = Put<TEdit>(H, "Count", Rect(50, 6, 90, 27));
             Put<TUpDown>(H, "Spin", Rect(90, 6, 105, 27))->SetAssociate(Edit);
         },
         {{K::TextCut, "Spacing"}, {K::Overlap, "Spacing"}}},
        {"a right-aligned label whose text runs under the edit on its left",
         [](TWinControl* H) {
             // Right aligned in 60 to 100, the text grows to the left past 60, under the edit that
             // ends at 40.
             auto* Label = FixedLabel(H, "Value", Rect(60, 10, 100, 23), "Increment: 1000 days");
             Label->SetAlignment(taRightJustify);
             Label->SetTransparent(true);
             Put<TEdit>(H, "Left", Rect(10, 6, 40, 27));
         },
         {{K::TextCut, "Value"}, {K::Overlap, "Value"}}},
        {"a label whose text touches the list after it",
         [](TWinControl* H) {
             // A zero-size rectangle with the label's default sizing; the combo box starts at the
             // label's right edge as read after the caption is set, so the text touches it.
             auto* Label = Put<TLabel>(H, "Printer", Rect(8, 12, 8, 12), "Printer:");
             Put<TComboBox>(H, "Printers", Rect(Label->Left() + Label->Width(), 8, 200, 29));
         },
         {{K::Overlap, "Printer"}}},
        {"a transparent label whose bounds reach under an edit its text stops short of",
         [](TWinControl* H) {
             // The bounds overlap the edit from 120 to 160, but the short text stops well before
             // 120, and no fault is expected.
             FixedLabel(H, "Short", Rect(10, 10, 200, 23), "Spam")->SetTransparent(true);
             Put<TEdit>(H, "After", Rect(120, 6, 160, 27));
         },
         {}},
        {"a label crossed by a bevel's line",
         [](TWinControl* H) {
             // The bevel's line at y 20 to 22 crosses the label's 10 to 30, and the fault is
             // reported under the bevel.
             Put<TBevel>(H, "Rule", Rect(0, 20, 300, 22))->SetShape(bsTopLine);
             FixedLabel(H, "Crossed", Rect(10, 10, 200, 30), "Messages");
         },
         {{K::Overlap, "Rule"}}},
    };
    return All;
}

class LayoutAuditX11 : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        // When the base fixture has skipped or failed, no form is made, and each test body then
        // runs without one.
        if (IsSkipped() || HasFatalFailure())
            return;
        Form = new TForm(App.get());
        Form->SetBounds(0, 0, 440, 360);
        Form->Show();
        // Adds the probes of the decor and grid controls, such as the explorer button, the effect
        // label and the advanced grid.
        TestSupport::AddDecorProbes(Auditor);
        TestSupport::AddGridProbes(Auditor);
    }

    // A host of 400 x 300 on the shown form, built by Build and audited.
    std::vector<TestSupport::TLayoutFault> AuditHost(const std::function<void(TWinControl*)>& Build)
    {
        // Each call builds a fresh borderless panel and deletes it after the audit, so each case
        // starts from an empty form; the faults are returned by value before the deletion.
        auto* Host = new TPanel(Form);
        Host->SetName("Host");
        Host->SetBevelOuter(bvNone);
        Host->SetParent(Form);
        Host->SetBounds(0, 0, 400, 300);
        Build(Host);
        // The controls must finish laying out before they are measured.
        EXPECT_TRUE(guitest::Settle());
        auto Faults = Auditor.Audit(Host);
        delete Host;
        return Faults;
    }

    // Keeps only kind and control name in a set, so order, duplicates, Path and Other do not
    // affect the comparison.
    static TFound Found(const std::vector<TestSupport::TLayoutFault>& Faults)
    {
        TFound Kinds;
        for (const auto& Fault : Faults)
            Kinds.insert({Fault.Kind, Fault.Control});
        return Kinds;
    }

    TForm* Form = nullptr;
    TestSupport::TLayoutAudit Auditor;
};

TEST_F(LayoutAuditX11, FindsEachKindOfFaultInEachKindOfControl)
{
    for (const TCase& Case : Cases()) {
        const auto Faults = AuditHost(Case.Build);
        // The message names the failing case and describes every fault found.
        EXPECT_EQ(Found(Faults), Case.Want) << Case.Name << ":\n" << TestSupport::Describe(Faults);
    }
}

// The controls of the faulty forms, each given the room it needs.
TEST_F(LayoutAuditX11, FindsNothingOnASoundForm)
{
    const auto Faults = AuditHost([](TWinControl* H) {
        // A zero-size rectangle here, unlike FixedLabel, so the label is expected to size itself
        // to its text.
        Put<TLabel>(H, "Caption", Rect(10, 10, 10, 10), "Subject line");
        FixedLabel(H, "Wrapped", Rect(10, 30, 390, 70),
                   "The messages of every mailbox are checked in turn", true);
        Put<TButton>(H, "Ok", Rect(10, 75, 110, 100), "Cancel the check");
        Put<TExplorerButton>(H, "Launch", Rect(300, 5, 390, 28), "Launch it");
        Put<TCheckBox>(H, "Case", Rect(120, 75, 260, 92), "Case sensitive");
        Put<TRadioButton>(H, "Whole", Rect(260, 75, 390, 92), "Whole words only");
        auto* Group = Put<TGroupBox>(H, "Group", Rect(10, 105, 200, 160), "Messages to delete");
        auto* Count = Put<TEdit>(Group, "Count", Rect(10, 20, 100, 41));
        auto* Spin = Put<TUpDown>(Group, "Spin", Rect(100, 20, 116, 41));
        Spin->SetAssociate(Count);
        Spin->SetMin(-1000);
        Put<TPanel>(H, "Waiting", Rect(210, 105, 390, 160), "Waiting...");
        auto* Title = EffectTitle(H, 10);
        // The title's height comes from EffectExtent, so the raised layers fit, where the faulty
        // case used the plain text height.
        Title->SetBounds(10, 165, 380, Title->EffectExtent().cy);
        auto* Grid = HeadedGrid<TAdvStringGrid>(H, "Rules", "Case", 60);
        Grid->SetBounds(10, 200, 180, 60);
        auto* List = ReportList(H, "Messages", 120);
        List->SetBounds(200, 200, 190, 60);
        List->Items()->Add()->SetCaption("Cheap watches");
        Status(H, 200);
    });
    EXPECT_EQ(Faults.size(), 0u) << TestSupport::Describe(Faults);
}

// A number field must hold the ends of its up-down's range as the up-down writes them.
TEST_F(LayoutAuditX11, MeasuresANumberFieldWithTheTextsItsUpDownWritesAtTheEnds)
{
    // Placed straight on the form rather than on a host, since only the texts measured for Count
    // are checked.
    auto* Count = Put<TEdit>(Form, "Count", Rect(10, 10, 100, 31));
    auto* Spin = Put<TUpDown>(Form, "Spin", Rect(100, 10, 116, 31));
    Spin->SetAssociate(Count);
    Spin->SetMin(-1000);
    Spin->SetMax(32000);
    ASSERT_TRUE(guitest::Settle());
    auto Texts = [&] {
        std::vector<std::string> Found;
        for (const TestSupport::TTextRoom& Text : Auditor.LayoutOf(Count).Texts)
            Found.push_back(Text.Text);
        return Found;
    };
    // The two texts are the range's ends with thousands separators; Texts re-reads LayoutOf on
    // each call, so the change below is seen.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"-1,000", "32,000"}));
    Spin->SetThousands(false);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"-1000", "32000"}));
}

TEST_F(LayoutAuditX11, LeavesOutWhatItIsAllowedAndTellsWhichAllowancesWentUnused)
{
    // The first allowance covers the overlap of the two buttons; the second names a control that
    // is never built, so it is the one reported unused.
    Auditor.Allow(TLayoutFaultKind::Overlap, "First", "Second", "the second button is a test's")
        .Allow(TLayoutFaultKind::TextCut, "Nowhere", "", "no such control");
    const auto Faults = AuditHost([](TWinControl* H) {
        Put<TButton>(H, "First", Rect(10, 10, 110, 35), "OK");
        Put<TButton>(H, "Second", Rect(60, 20, 160, 45), "Cancel");
    });
    EXPECT_EQ(Faults.size(), 0u) << TestSupport::Describe(Faults);
    EXPECT_EQ(Auditor.UnusedAllowances(), std::vector<std::string>{"TextCut Nowhere"});
}

// An unnamed control is allowed by the end of its path, and only there.
TEST_F(LayoutAuditX11, AllowsAnUnnamedControlByTheEndOfItsPath)
{
    // Each panel holds an unnamed 40-pixel edit whose up-down reaches -10000, so both edits are
    // cut; the allowance matches "Host.Narrow.(TEdit)" by its end, and only the edit in Other
    // remains.
    Auditor.Allow(TLayoutFaultKind::TextCut, "Narrow.(TEdit)", "", "a test's");
    const auto Faults = AuditHost([](TWinControl* H) {
        for (const auto& [Name, Top] : {std::pair{"Narrow", 10}, std::pair{"Other", 60}}) {
            auto* Box = Put<TPanel>(H, Name, Rect(10, Top, 200, Top + 40));
            auto* Edit = Put<TEdit>(Box, "", Rect(4, 4, 44, 25));
            auto* Spin = Put<TUpDown>(Box, "", Rect(44, 4, 60, 25));
            Spin->SetAssociate(Edit);
            Spin->SetMin(-10000);
        }
    });
    ASSERT_EQ(Faults.size(), 1u) << TestSupport::Describe(Faults);
    EXPECT_EQ(Faults[0].Path, "Host.Other.(TEdit)");
}

// A radio group's items have no names: a report tells them apart by their captions, while an
// allowance still names them by their path.
TEST_F(LayoutAuditX11, NamesAnUnnamedItemInAReportByItsCaption)
{
    auto Build = [](TWinControl* H) {
        // Three columns in a 140-pixel group leave each item little room, and exactly one overlap
        // is expected, "Center" over "Right".
        auto* Group = Put<TRadioGroup>(H, "Align", Rect(10, 10, 150, 50), "Alignment");
        Group->SetColumns(3);
        for (const char* Item : {"Left", "Center", "Right"})
            Group->Items()->Add(Item);
    };
    std::vector<std::string> Overlaps;
    for (const auto& Fault : AuditHost(Build))
        if (Fault.Kind == TLayoutFaultKind::Overlap) {
            EXPECT_EQ(Fault.Path, "Host.Align.(TGroupButton)");
            EXPECT_EQ(Fault.Other, "(TGroupButton)");
            Overlaps.push_back(TestSupport::Describe(Fault));
        }
    EXPECT_EQ(Overlaps, std::vector<std::string>{
                            "Overlap: Host.Align.(TGroupButton) \"Center\" (TGroupButton) "
                            "(TGroupButton): lies over (TGroupButton) \"Right\" (TGroupButton)"});

    // The allowance names the item by its path's end and the other control by its type, and the
    // second audit shows that it both matches and counts as used.
    Auditor.Allow(TLayoutFaultKind::Overlap, "Align.(TGroupButton)", "(TGroupButton)", "a test's");
    for (const auto& Fault : AuditHost(Build))
        EXPECT_NE(Fault.Kind, TLayoutFaultKind::Overlap) << TestSupport::Describe(Fault);
    EXPECT_TRUE(Auditor.UnusedAllowances().empty());
}

} // namespace layoutaudittest
