// chart/tools/teelisb.h: TChartListBox, the series of a chart as owner-drawn rows (type picture,
// active check box, colour swatch, title) that are dragged to reorder the series, ticked to
// switch them, double-clicked to recolour or retype them; it adds, deletes, renames and clones
// series and follows the chart's series events. A facade over the row sections and what the
// mouse does in them (listboxsections) and the drawing of a row (listboxrowdraw).
#pragma once

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/teeevents.h"
#include "chart/tools/chartlistenerref.h"
#include "chart/tools/listboxsections.h"
#include "platform/stdctrls/listbox.h"

#include <functional>

class TChartListBox;

using TDblClickSeriesEvent = std::function<void(TChartListBox* Sender, int Index)>;

class TChartListBox : public TCustomListBox, public IChartEventSink {
public:
    explicit TChartListBox(TComponent* AOwner);
    ~TChartListBox() override;

    bool AllowAddSeries() const { return FAllowAddSeries; }
    void SetAllowAddSeries(bool Value) { FAllowAddSeries = Value; }
    bool AllowDeleteSeries() const { return FAllowDeleteSeries; }
    void SetAllowDeleteSeries(bool Value) { FAllowDeleteSeries = Value; }
    bool AskDelete() const { return FAskDelete; }
    void SetAskDelete(bool Value) { FAskDelete = Value; }
    TCustomChart* Chart() const { return FChart.Get(); }
    void SetChart(TCustomChart* Value);
    bool EnableChangeColor() const { return FEnableChangeColor; }
    void SetEnableChangeColor(bool Value) { FEnableChangeColor = Value; }
    bool EnableDragSeries() const { return FEnableDragSeries; }
    void SetEnableDragSeries(bool Value) { FEnableDragSeries = Value; }
    bool EnableChangeType() const { return FEnableChangeType; }
    void SetEnableChangeType(bool Value) { FEnableChangeType = Value; }
    bool ShowSeriesIcon() const { return FSections.Visible[lsIcon]; }
    void SetShowSeriesIcon(bool Value) { SetSectionVisible(lsIcon, Value); }
    bool ShowActiveCheck() const { return FSections.Visible[lsCheck]; }
    void SetShowActiveCheck(bool Value) { SetSectionVisible(lsCheck, Value); }
    bool ShowSeriesColor() const { return FSections.Visible[lsColor]; }
    void SetShowSeriesColor(bool Value) { SetSectionVisible(lsColor, Value); }
    bool ShowSeriesTitle() const { return FSections.Visible[lsTitle]; }
    void SetShowSeriesTitle(bool Value) { SetSectionVisible(lsTitle, Value); }
    const TListBoxSections& Sections() const { return FSections; }

    // The owner's list kept equal to the items (not owned).
    TStrings* OtherItems() const { return FOtherItems; }
    void SetOtherItems(TStrings* Value) { FOtherItems = Value; }

    TNotifyEvent OnOtherItemsChange;
    TDblClickSeriesEvent OnDblClickSeries;
    TNotifyEvent OnRefresh;

    // The series of row Index; nil outside the rows.
    TChartSeries* Series(int Index);
    TChartSeries* SelectedSeries();

    void FillSeries(TChartSeries* Keep);
    void MoveUp();
    void MoveDown();
    void SwapSeriesRows(int A, int B);
    TChartSeries* AddSeries();
    void DeleteSeries();
    void RenameSeries();
    void CloneSeries();
    void ChangeTypeSeries();

    void ReceiveChartEvent(TTeeEvent* Event) override;

protected:
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void Click() override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;

    void WMLButtonDown(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void SetSectionVisible(TListBoxSection Section, bool Value);
    void SelectRow(int Index);
    // The row and section under the mouse pointer now; -1 and lsNone when there is none.
    int RowUnderCursor(TListBoxSection& Section);
    void ToggleActive(int Row);
    void Refreshed();

    TChartListenerRef<TCustomChart> FChart{this, this, [this] { SetChart(nullptr); }};
    TStrings* FOtherItems = nullptr;
    TListBoxSections FSections;
    bool FAllowAddSeries = true;
    bool FAllowDeleteSeries = true;
    bool FAskDelete = true;
    bool FEnableChangeColor = true;
    bool FEnableDragSeries = true;
    bool FEnableChangeType = true;
    bool FAfterDoubleClick = false;
};
