/*
 * Shows a chart's series as owner-drawn list rows, where each row's object is its series, and
 * keeps an optional outside string list (FOtherItems) in the same order as the rows. FillSeries
 * rebuilds the rows from the chart, and the chart's series events, received through
 * ReceiveChartEvent, refill, remove, retitle or repaint rows. The editing commands (swap, add,
 * delete, rename, clone, retype) act on the series and then choose rows again. The mouse and key
 * handlers classify a press by the row section under the pointer through helper functions and call
 * those commands; Refreshed raises OnRefresh after most changes.
 */
#include "chart/tools/teelisb.h"

#include "chart/core/chartserieslist.h"
#include "chart/core/seriesfactory.h"
#include "chart/core/teecolordialog.h"
#include "chart/tools/listboxrowdraw.h"
#include "chart/tools/teeeditroutines.h"
#include "chart/tools/teegally.h"
#include "platform/forms/drag.h"
#include "platform/forms/form.h"
#include "platform/forms/messagemap.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"

#include <iterator>
#include <list>
#include <vector>

TChartListBox::TChartListBox(TComponent* AOwner) : TCustomListBox(AOwner)
{
    // Rows are fixed-height and painted by DrawItem; multi-select is on by default, and SelectRow,
    // DeleteSeries and ChangeTypeSeries handle both modes.
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(24);
    SetSorted(false);
    SetMultiSelect(true);
}

TChartListBox::~TChartListBox()
{
    // Marking the component as destroying first makes SetChart(nullptr) leave the rows and the
    // outside list untouched.
    Destroying();
    SetChart(nullptr);
}

void TChartListBox::SetChart(TCustomChart* Value)
{
    // Setting the chart already shown does nothing, so no refill happens.
    if (FChart.Get() == Value)
        return;
    FChart.Set(Value);
    if (Value == nullptr) {
        if (!ComponentState().Contains(csDestroying)) {
            Items()->Clear();
            if (FOtherItems != nullptr)
                FOtherItems->Clear();
        }
        return;
    }
    // A new chart fills the rows and selects the first one.
    FillSeries(nullptr);
}

void TChartListBox::SetSectionVisible(TListBoxSection Section, bool Value)
{
    FSections.Visible[static_cast<std::size_t>(Section)] = Value;
    Invalidate();
}

TChartSeries* TChartListBox::Series(int Index)
{
    // An index of -1 (no current row) or one past the end gives nil, and so does a row object that
    // is not a series.
    if (Index < 0 || Index >= Items()->Count())
        return nullptr;
    return dynamic_cast<TChartSeries*>(Items()->Objects(Index));
}

TChartSeries* TChartListBox::SelectedSeries()
{
    return Series(ItemIndex());
}

void TChartListBox::SelectRow(int Index)
{
    // In multi-select mode the row is marked selected as well as made the current row.
    if (MultiSelect())
        SetSelected(Index, true);
    SetItemIndex(Index);
}

void TChartListBox::Refreshed()
{
    if (OnRefresh)
        OnRefresh(this);
}

void TChartListBox::FillSeries(TChartSeries* Keep)
{
    Items()->Clear();
    if (FOtherItems != nullptr)
        FOtherItems->Clear();
    if (TCustomChart* C = Chart())
        C->FillSeriesTitles(Items());
    // The outside list is copied from the rows after they are filled, so both have the same order.
    if (FOtherItems != nullptr)
        FOtherItems->Assign(Items());
    // The row of Keep is selected when present, otherwise the first row; with no rows nothing is
    // selected. Both events are raised on every fill, even with no chart.
    const int KeepRow = Keep != nullptr ? Items()->IndexOfObject(Keep) : -1;
    if (KeepRow >= 0)
        SelectRow(KeepRow);
    else if (Items()->Count() > 0)
        SelectRow(0);
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
    Refreshed();
}

void TChartListBox::MoveUp()
{
    // The first row cannot move up and the last cannot move down; with no current row neither
    // moves.
    if (ItemIndex() > 0)
        SwapSeriesRows(ItemIndex(), ItemIndex() - 1);
}

void TChartListBox::MoveDown()
{
    const int Index = ItemIndex();
    if (Index >= 0 && Index < Items()->Count() - 1)
        SwapSeriesRows(Index, Index + 1);
}

void TChartListBox::SwapSeriesRows(int A, int B)
{
    TChartSeries* SeriesA = Series(A);
    TChartSeries* SeriesB = Series(B);
    if (SeriesA == nullptr || SeriesB == nullptr)
        return;
    Items()->Exchange(A, B);
    // The outside list is swapped only when it holds both indices.
    if (FOtherItems != nullptr && A < FOtherItems->Count() && B < FOtherItems->Count())
        FOtherItems->Exchange(A, B);
    // The rows leave out the chart's internal series: swap by the series' own places.
    if (TCustomChart* C = Chart())
        C->SwapSeries(C->SeriesList()->IndexOf(SeriesA), C->SeriesList()->IndexOf(SeriesB));
    if (TCustomForm* Form = GetParentForm(this); Form != nullptr && CanFocus())
        Form->SetActiveControl(this);
    // The multi-selection is cleared so that only row B is selected afterwards, following the
    // moved series; MoveDown on row 2 leaves row 3 selected.
    if (MultiSelect())
        for (int I = 0; I < Items()->Count(); ++I)
            SetSelected(I, false);
    SelectRow(B);
    Refreshed();
}

TChartSeries* TChartListBox::AddSeries()
{
    TCustomChart* C = Chart();
    if (C == nullptr)
        return nullptr;
    int SubStyle = 0;
    TChartSeries* Made =
        AddSeriesFromGallery(C->Owner(), SelectedSeries(), C, SubStyle, false, true);
    if (Made == nullptr)
        return nullptr;
    if (MultiSelect())
        for (int I = 0; I < Items()->Count(); ++I)
            SetSelected(I, false);
    // The new series' row is looked up; when none is present the selection stays cleared.
    const int Row = Items()->IndexOfObject(Made);
    if (Row >= 0)
        SelectRow(Row);
    Refreshed();
    return Made;
}

void TChartListBox::DeleteSeries()
{
    TChartSeries* Current = SelectedSeries();
    if (Current == nullptr)
        return;
    if (FAskDelete) {
        // With several rows selected the prompt names no series; with one, it uses the chart's
        // display name, or the series' Name when there is no chart.
        std::string Which = "(Selected Series)";
        if (!MultiSelect() || SelCount() == 1)
            Which = Chart() != nullptr ? Chart()->SeriesDisplayName(Current) : Current->Name();
        if (!AskYesNo("Delete " + Which + " ?"))
            return;
    }
    if (MultiSelect()) {
        int Row = 0;
        // With rows A (selected), B and C (selected): deleting A drops the count from 3 to 2, so
        // Row stays 0 on B; B is not selected, so Row becomes 1 on C; deleting C drops the count
        // to 1 and the loop ends.
        while (Row < Items()->Count()) {
            const int Before = Items()->Count();
            if (Selected(Row))
                delete Series(Row); // the chart's event takes its row away
            // A row that stayed (a series outside any chart) is passed over.
            if (Items()->Count() == Before)
                ++Row;
        }
    } else {
        delete Current;
    }
    // After any deletion the first remaining row is selected.
    if (Items()->Count() > 0)
        SelectRow(0);
    Refreshed();
}

void TChartListBox::RenameSeries()
{
    TChartSeries* Current = SelectedSeries();
    if (Current == nullptr)
        return;
    // The row is remembered and selected again after the dialog, whether or not the title changed.
    const int Row = ItemIndex();
    std::string Text = Chart() != nullptr ? Chart()->SeriesDisplayName(Current) : Current->Title();
    // Cancelling or entering an empty text leaves the title alone; a text equal to the series'
    // Name is stored as an empty title.
    if (InputQuery("Change Series Title", "New Series Title:", Text) && !Text.empty())
        Current->SetTitle(Text == Current->Name() ? std::string() : Text);
    SelectRow(Row);
}

void TChartListBox::CloneSeries()
{
    if (TChartSeries* Current = SelectedSeries())
        DuplicateSeries(Current);
}

void TChartListBox::ChangeTypeSeries()
{
    TCustomChart* C = Chart();
    if (C == nullptr || SelectedSeries() == nullptr)
        return;
    std::list<TComponentRef<TChartSeries>> Chosen;
    std::vector<TChartSeries*> Picked;
    if (MultiSelect()) {
        for (int I = 0; I < Items()->Count(); ++I)
            if (Selected(I))
                Picked.push_back(Series(I));
    }
    // Outside multi-select, or when no row is marked, only the current series is retyped.
    if (Picked.empty())
        Picked.push_back(SelectedSeries());
    // Held by reference: retyping one frees it, and the chart's events refill the rows.
    for (TChartSeries* S : Picked) {
        // Each reference is made with this list box as owner and then pointed at its series;
        // std::list keeps each reference at a fixed address while more are added.
        Chosen.emplace_back(this);
        Chosen.back() = S;
    }
    // Only the first series goes through the gallery; every other picked series that still exists
    // is switched to First's class afterwards, without a dialog.
    TChartSeries* First = Chosen.front().Get();
    ChangeSeriesTypeFromGallery(C->Owner(), First);
    std::vector<TChartSeries*> Results{First};
    for (auto It = std::next(Chosen.begin()); It != Chosen.end(); ++It) {
        TChartSeries* S = It->Get();
        // A reference reads nil once its series has been freed.
        if (S == nullptr)
            continue;
        if (First != nullptr)
            SwitchSeriesClass(S, First->ClassType());
        Results.push_back(S);
    }
    // A retyped series takes its old place without a swap event: the rows are read again.
    FillSeries(First);
    if (MultiSelect())
        for (int I = 0; I < Items()->Count(); ++I)
            SetSelected(I, false);
    // Each resulting row is selected in turn, so the last one found becomes the current row.
    for (TChartSeries* S : Results) {
        const int Row = Items()->IndexOfObject(S);
        if (Row >= 0)
            SelectRow(Row);
    }
    Refreshed();
}

void TChartListBox::ReceiveChartEvent(TTeeEvent* Event)
{
    // Events that arrive while the list box is being destroyed are ignored.
    if (ComponentState().Contains(csDestroying))
        return;
    auto* SeriesEvent = dynamic_cast<TTeeSeriesEvent*>(Event);
    if (SeriesEvent == nullptr)
        return;
    auto* S = dynamic_cast<TChartSeries*>(SeriesEvent->Series);
    switch (ListBoxChartEventAction(SeriesEvent->Event)) {
    case TListBoxChartEvent::Refill:
        // A refill keeps the current series selected when it is still in the chart.
        FillSeries(SelectedSeries());
        break;
    case TListBoxChartEvent::DeleteRow:
        // The series' row and the same index in the outside list are removed, and the selection is
        // left as it is.
        if (const int Row = Items()->IndexOfObject(S); Row >= 0) {
            Items()->Delete(Row);
            if (FOtherItems != nullptr && Row < FOtherItems->Count())
                FOtherItems->Delete(Row);
        }
        break;
    case TListBoxChartEvent::Retitle:
        // A retitle needs the chart for the display name; without a chart the row text stays.
        if (const int Row = Items()->IndexOfObject(S); Row >= 0 && Chart() != nullptr)
            Items()->SetStrings(Row, Chart()->SeriesDisplayName(S));
        break;
    case TListBoxChartEvent::Repaint:
        Invalidate();
        break;
    case TListBoxChartEvent::None:
        break;
    }
}

void TChartListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // The row look takes the list's colour, font colour and item height, and the row's series (nil
    // for a non-series row) is drawn with its text.
    TListBoxRowLook Look;
    Look.Back = Color();
    Look.Text = Font()->Color();
    Look.ItemHeight = ItemHeight();
    DrawSeriesRow(Canvas(), Series(Index), Items()->Strings(Index), Rect,
                  State.Contains(odSelected), FSections, Look);
}

int TChartListBox::RowUnderCursor(TListBoxSection& Section)
{
    const TPoint P = ScreenToClient(GetCursorPos());
    const int Row = ItemAtPos(P, true);
    // The section is worked out only when the pointer is over an existing row; elsewhere the row
    // is -1 and the section lsNone.
    Section = Row >= 0 ? FSections.At(P.X) : lsNone;
    return Row;
}

void TChartListBox::ToggleActive(int Row)
{
    TChartSeries* S = Series(Row);
    if (S == nullptr)
        return;
    S->SetActive(!S->Active());
    // A series without a parent chart raises no chart event to repaint the row, so the list box
    // invalidates itself.
    if (S->ParentChart() == nullptr)
        Invalidate();
}

void TChartListBox::WMLButtonDown(TMessage& Message)
{
    // A press on a check box switches its series and leaves the selection alone.
    TListBoxSection Section = lsNone;
    const int Row = RowUnderCursor(Section);
    // A press on the check box of a row, while some row is current, toggles that series and
    // returns without the inherited handler, so the press does not change the selection.
    if (Row >= 0 && Section == lsCheck && ItemIndex() >= 0) {
        ToggleActive(Row);
        FAfterDoubleClick = false;
        if (OnOtherItemsChange)
            OnOtherItemsChange(this);
        Message.Result = 0;
        return;
    }
    Inherited(Message);
}

void TChartListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base handler runs first so ItemIndex already reflects the press; with no current row
    // nothing more happens.
    TCustomListBox::MouseDown(Button, Shift, X, Y);
    if (ItemIndex() < 0)
        return;
    TListBoxSection Section = lsNone;
    const int Row = RowUnderCursor(Section);
    // A left press without Shift or Ctrl is passed apart from extend-selection presses, so the
    // helper can tell them apart.
    const bool LeftOnly =
        Shift.Contains(ssLeft) && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl);
    switch (ListBoxPressAction(Row >= 0 ? Section : lsNone, FEnableDragSeries, FAfterDoubleClick,
                               LeftOnly)) {
    case TListBoxPress::ToggleActive:
        ToggleActive(Row);
        break;
    case TListBoxPress::StartDrag:
        BeginDrag(false);
        break;
    case TListBoxPress::None:
        break;
    }
    // The flag set by DblClick is cleared after every press, so only the press right after a
    // double click sees it.
    FAfterDoubleClick = false;
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
}

void TChartListBox::DblClick()
{
    // Set before the base handler runs, and read by the next MouseDown.
    FAfterDoubleClick = true;
    TCustomListBox::DblClick();
    TListBoxSection Section = lsNone;
    const int Row = RowUnderCursor(Section);
    // Only a double click on a selected row under the pointer acts.
    if (Row < 0 || !Selected(Row))
        return;
    TChartSeries* S = Series(Row);
    switch (ListBoxDoubleClickAction(Section, FEnableChangeType, FEnableChangeColor,
                                     S != nullptr && S->HasSeriesColor())) {
    case TListBoxDoubleClick::ChangeType:
        ChangeTypeSeries();
        break;
    case TListBoxDoubleClick::ChangeColor:
        S->SetSeriesColor(PickColorInDialog(this, S->SeriesColor()));
        S->SetColorEachPoint(false);
        break;
    case TListBoxDoubleClick::TitleEvent:
        if (OnDblClickSeries)
            OnDblClickSeries(this, Row);
        break;
    case TListBoxDoubleClick::None:
        break;
    }
}

void TChartListBox::Click()
{
    TCustomListBox::Click();
    Refreshed();
}

void TChartListBox::KeyUp(Word& Key, TShiftState Shift)
{
    TCustomListBox::KeyUp(Key, Shift);
    // Keys act on release: Insert adds a series through the gallery, and Delete deletes, asking
    // first when AskDelete is set.
    if (Key == VK_INSERT && FAllowAddSeries)
        AddSeries();
    else if (Key == VK_DELETE && FAllowDeleteSeries)
        DeleteSeries();
}

void TChartListBox::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    TCustomListBox::DragOver(Source, X, Y, State, Accept);
    // Only drags from this list box are accepted, and only while series dragging is enabled.
    Accept = FEnableDragSeries && Source == this;
}

void TChartListBox::DragDrop(TObject* Source, int X, int Y)
{
    TCustomListBox::DragDrop(Source, X, Y);
    const int Selection = ItemIndex();
    const int Target = ItemAtPos(Point(X, Y), true);
    // Dropping swaps the current row with the target row rather than inserting, so dragging row 0
    // onto row 3 exchanges rows 0 and 3; a drop on empty space or on the same row does nothing.
    if (Selection >= 0 && Target >= 0 && Target != Selection)
        SwapSeriesRows(Selection, Target);
}

void TChartListBox::WMSetCursor(TMessage& Message)
{
    // At design time or with no rows the inherited cursor handling runs.
    if (!ComponentState().Contains(csDesigning) && Items()->Count() > 0) {
        TListBoxSection Section = lsNone;
        const TPoint P = ScreenToClient(GetCursorPos());
        if (PtInRect(ClientRect(), P) && RowUnderCursor(Section) >= 0 &&
            ListBoxHandCursor(Section, FEnableChangeType, FEnableChangeColor)) {
            ::SetCursor(crHandPoint);
            // A result of 1 reports that the cursor has been set, so the default cursor is not
            // restored.
            Message.Result = 1;
            return;
        }
    }
    Inherited(Message);
}

const TMessageMap& TChartListBox::ClassMessageMap()
{
    // Messages without a handler here go on to the base list box's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TChartListBox::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TChartListBox::WMSetCursor>(WM_SETCURSOR),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomListBox::ClassMessageMap};
    return Map;
}
