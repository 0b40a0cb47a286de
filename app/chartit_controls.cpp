// app/chartit_controls.cpp: the statistics window's title, mailbox choice and button row, the
// depth bars and series boxes of the two line charts, the hidden lists and the hints panel.
#include "app/chartit.h"
#include "app/ruledialog.h"

#include "chart/core/chart.h"
#include "controls/decor/eslabel.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbar.h"

#include <algorithm>
#include <array>

namespace {

// Pixel spacing used throughout: between neighbouring controls, from the button row's edges, and
// between a chart's depth bar and its boxes.
constexpr int Gap = 5;
// The room above a window's title.
constexpr int TitleTop = 4;

// Creates a T with the form as owner and gives it a name only when Name is not null. It then sets
// the parent and the bounds, in that order.
template <class T>
T* Put(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height)
{
    auto* Control = new T(Form);
    if (Name != nullptr)
        Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

// Every row button is 75 by 25 and sits 6 pixels down in the row. The three right-hand buttons are
// passed Left 0 because ArrangeButtons sets their Left.
TButton* RowButton(TForm* Form, TPanel* Row, const char* Name, const char* Caption, int Left)
{
    auto* Button = Put<TButton>(Form, Row, Name, Left, 6, 75, 25);
    Button->SetCaption(Caption);
    return Button;
}

} // namespace

void TfrmChart::BuildTitleAndButtons()
{
    // The title keeps the room above it that the other windows' titles have: an empty band
    // aligned before it, as the title itself fills the width.
    auto* TitleMargin = Put<TBevel>(this, this, "bvTitleTop", 0, 0, ClientWidth(), TitleTop);
    // The spacer shape draws nothing, so the band is empty room only.
    TitleMargin->SetShape(bsSpacer);
    TitleMargin->SetAlign(alTop);
    lblTitle = Put<TEsLabel>(this, this, "lblTitle", 0, TitleTop, ClientWidth(), 30);
    lblTitle->SetAlign(alTop);
    lblTitle->SetAlignment(taCenter);
    ruledialog::FitTitleHeight(lblTitle);

    // The row starts 38 pixels high at the bottom, and alBottom keeps it there as the window
    // resizes.
    Panel1 = Put<TPanel>(this, this, "Panel1", 0, ClientHeight() - 38, ClientWidth(), 38);
    Panel1->SetAlign(alBottom);
    Panel1->SetCaption("");
    cbMailbox = Put<TComboBox>(this, Panel1, "cbMailbox", Gap, 7, 180, 24);
    cbMailbox->SetStyle(csDropDownList);
    // Item 0 is the unfiltered choice: CurrentFilter sets a mailbox only for an index above 0.
    // readInLogFile restores this same first item before adding the log's mailboxes.
    cbMailbox->Items()->Add("All mailboxes");
    cbMailbox->SetItemIndex(0);
    btPlot = RowButton(this, Panel1, "btPlot", "Redraw", 190);
    btDateRange = RowButton(this, Panel1, "btDateRange", "Date Range", 270);
    btHint = RowButton(this, Panel1, "btHint", "Hints", 0);
    btPrint = RowButton(this, Panel1, "btPrint", "Print", 0);
    btClose = RowButton(this, Panel1, "btClose", "Close", 0);
    // Escape presses Close.
    btClose->SetCancel(true);
    // Beside the choices that filter the records: how many of them have a date that cannot be
    // read (shown only when some have).
    lblUnreadDates = Put<TLabel>(this, Panel1, "lblUnreadDates", 0, 12, 0, 17);
    // With AutoSize off, the label keeps the width ArrangeButtons gives it.
    lblUnreadDates->SetAutoSize(false);
    // fillInGrids shows it only when the count of unread dates is above zero.
    lblUnreadDates->SetVisible(false);
    btPlot->OnClick = [this](TObject* Sender) { btPlotClick(Sender); };
    btDateRange->OnClick = [this](TObject* Sender) { btDateRangeClick(Sender); };
    btHint->OnClick = [this](TObject* Sender) { btHintClick(Sender); };
    btPrint->OnClick = [this](TObject* Sender) { btPrintClick(Sender); };
    btClose->OnClick = [this](TObject* Sender) { btCloseClick(Sender); };
    // Every resize of the row lays the buttons and the label out again.
    Panel1->OnResize = [this](TObject*) { ArrangeButtons(); };
    // The first layout is done here rather than waiting for a resize.
    ArrangeButtons();
}

// Places Close, Print and Hints from the right edge leftwards, Gap apart, then stretches the label
// between Date Range and Hints. For example, a client width of 600 puts Close at 520, Print at 440
// and Hints at 360, leaving Right at 355. The label then starts at 270+75+5 = 350 and is 5 wide. A
// narrow row clamps that width to 0.
void TfrmChart::ArrangeButtons()
{
    int Right = Panel1->ClientWidth() - Gap;
    for (TButton* Button : {btClose, btPrint, btHint}) {
        Right -= Button->Width();
        Button->SetLeft(Right);
        Right -= Gap;
    }
    const int Left = btDateRange->Left() + btDateRange->Width() + Gap;
    lblUnreadDates->SetBounds(Left, lblUnreadDates->Top(), std::max(0, Right - Left),
                              lblUnreadDates->Height());
}

// Under "Day by day" and "Hour of day": the depth bar and the three series boxes, kept at the
// chart's bottom edge.
void TfrmChart::BuildDepthControls()
{
    // Builds one chart's bar and three boxes. The references fill the form's own fields. The bar
    // runs from 5 to 70 and starts at 5.
    auto Controls = [this](TChart* Chart, const char* BarName, TScrollBar*& Bar,
                           const char* FoundName, TCheckBox*& Found, const char* DeletedName,
                           TCheckBox*& Deleted, const char* CheckedName, TCheckBox*& Checked) {
        Bar = Put<TScrollBar>(this, Chart, BarName, Gap, 0, 120, 17);
        Bar->SetMin(5);
        Bar->SetMax(70);
        Bar->SetPosition(5);
        const struct {
            const char* Name;
            const char* Caption;
            TCheckBox** Box;
        } Boxes[] = {{FoundName, "Found", &Found},
                     {DeletedName, "Deleted", &Deleted},
                     {CheckedName, "Checked", &Checked}};
        // The boxes start at 0,0 and are all checked, so every series shows. ChartResize moves
        // them beside the bar, and all six boxes share cbSeriesClick.
        for (const auto& B : Boxes) {
            *B.Box = Put<TCheckBox>(this, Chart, B.Name, 0, 0, 70, 17);
            (*B.Box)->SetCaption(B.Caption);
            (*B.Box)->SetChecked(true);
            (*B.Box)->OnClick = [this](TObject* Sender) { cbSeriesClick(Sender); };
        }
        // Keeps the bar and the boxes at the chart's bottom edge whenever the chart resizes.
        Chart->OnResize = [this](TObject* Sender) { ChartResize(Sender); };
    };
    Controls(Chart2, "sbDay", sbDay, "cbDayFound", cbDayFound, "cbDayDeleted", cbDayDeleted,
             "cbDayChecked", cbDayChecked);
    Controls(Chart4, "sbHour", sbHour, "cbHourFound", cbHourFound, "cbHourDeleted", cbHourDeleted,
             "cbHourChecked", cbHourChecked);
    sbDay->OnChange = [this](TObject* Sender) { sbDayChange(Sender); };
    sbHour->OnChange = [this](TObject* Sender) { sbHourChange(Sender); };
    // Places both rows now, since the controls were created at 0,0.
    ChartResize(Chart2);
    ChartResize(Chart4);
}

// Any sender other than Chart2 is treated as Chart4.
void TfrmChart::ChartResize(TObject* Sender)
{
    const bool Day = Sender == Chart2;
    TChart* Chart = Day ? Chart2 : Chart4;
    TScrollBar* Bar = Day ? sbDay : sbHour;
    // Returns if the bar has not been created yet.
    if (Bar == nullptr)
        return;
    // The bar's top sits 4 pixels above the chart's bottom edge. The boxes share this top.
    const int Top = Chart->Height() - Bar->Height() - 4;
    Bar->SetBounds(Gap, Top, Bar->Width(), Bar->Height());
    // The axis labels end above the bar and the boxes (2 pixels clear), whatever the height.
    if (Chart->Height() > 0) {
        // The margin is a percentage of the chart's height, rounded up and at least 4. For
        // example, a height of 400 and a bar of 17 give Top 379 and Room 23. That makes
        // (2300+399)/400 = 6.
        const int Room = Chart->Height() - Top + 2;
        Chart->SetMarginBottom(std::max(4, (Room * 100 + Chart->Height() - 1) / Chart->Height()));
    }
    // The boxes follow the bar left to right, each Gap after the one before, keeping their own
    // sizes.
    int Left = Bar->Left() + Bar->Width() + Gap;
    const std::array<TCheckBox*, 3> Boxes =
        Day ? std::array<TCheckBox*, 3>{cbDayFound, cbDayDeleted, cbDayChecked}
            : std::array<TCheckBox*, 3>{cbHourFound, cbHourDeleted, cbHourChecked};
    for (TCheckBox* Box : Boxes) {
        Box->SetBounds(Left, Top, Box->Width(), Box->Height());
        Left += Box->Width() + Gap;
    }
}

// Five invisible list boxes are created here. readInLogFile fills ListBox1 with the checks and
// ListBox2 with the deletions, one tab-joined line per record.
void TfrmChart::BuildHiddenLists()
{
    const struct {
        const char* Name;
        TListBox** List;
    } Lists[] = {{"ListBox1", &ListBox1},
                 {"ListBox2", &ListBox2},
                 {"lbEmail", &lbEmail},
                 {"lbDomain", &lbDomain},
                 {"lbExtra", &lbExtra}};
    for (const auto& L : Lists) {
        *L.List = Put<TListBox>(this, this, L.Name, 0, 0, 10, 10);
        (*L.List)->SetVisible(false);
    }
}

void TfrmChart::BuildHints()
{
    pnHints = Put<TPanel>(this, this, "pnHints", 0, 0, 420, 150);
    pnHints->SetCaption("");
    pnHints->SetVisible(false);
    const char* Lines[] = {"Graph Zoom/Navigation Hints",
                           "Left click and drag mouse from upper left to lower right to zoom",
                           "Left click and drag mouse from lower right to upper left to reset",
                           "Right click and drag mouse to move graph"};
    int Top = 10;
    for (const char* Line : Lines) {
        auto* Label = Put<TLabel>(this, pnHints, nullptr, 10, Top, 400, 18);
        Label->SetCaption(Line);
        // The heading line is followed by 26 pixels and the others by 20, so the labels stand at
        // 10, 36, 56 and 76.
        Top += Line == Lines[0] ? 26 : 20;
    }
    // OK sits below the last label, which ends at 94, and is centred in the 420-wide panel.
    btHintOK = Put<TButton>(this, pnHints, "btHintOK", 172, 112, 75, 25);
    btHintOK->SetCaption("OK");
    // OK only hides the panel again.
    btHintOK->OnClick = [this](TObject*) { pnHints->SetVisible(false); };
}
