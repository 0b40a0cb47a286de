/*
 * Builds and runs the General page of a series editor, which edits one series' legend flag,
 * cursor, depth, value and percent formats, axes, date-time flags and sort order. The constructor
 * lays out the controls, widens the left column so every value format fits, and wires each control
 * to its handler. Load copies the series returned by Edited into the controls. Each handler writes
 * one control's value back through Target, which returns null while Load runs or while Guarded
 * answers true, so values set by Load are not written back.
 */
#include "chart/tools/seriesgeneralpage.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/teecursor.h"
#include "chart/core/teenumberformat.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/teeeditroutines.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/ui/cursors.h"

#include <utility>

namespace {

const char* const CustomAxisText = "Custom ";
// The first three items of each axis list match the axis enum values 0 to 2, which Load and the
// change handlers cast directly; every item after them is a custom axis with its TChartAxis
// attached as the item's object.
const int StandardAxisItems = 3;
const int FirstCustomAxis = 5; // the chart's own five axes come first

// Removes a leading "cr" from a cursor identifier, so "crCross" is listed as "Cross"; an
// identifier without that prefix is returned unchanged. CBCursorChange adds the prefix back before
// the lookup.
std::string WithoutCr(const std::string& Ident)
{
    return Ident.rfind("cr", 0) == 0 ? Ident.substr(2) : Ident;
}

} // namespace

TSeriesGeneralPage::TSeriesGeneralPage(TComponent* Owner, TTabSheet* Sheet,
                                       std::function<TChartSeries*()> AEdited,
                                       std::function<bool()> AGuarded)
    : Edited(std::move(AEdited)), Guarded(std::move(AGuarded))
{
    auto* GB5 = NewControl<TGroupBox>(Owner, Sheet, "GB5", 4, 2, 190, 112, "General:");
    CBShowInLegend =
        NewControl<TCheckBox>(Owner, GB5, "CBShowInLegend", 8, 16, 170, 17, "&Show In Legend");
    CBCursor = NewControl<TComboBox>(Owner, GB5, "CBCursor", 64, 36, 116, 21);
    CBCursor->SetStyle(csDropDownList);
    LabelCursor = NewLabelFor(Owner, GB5, "LabelCursor", 8, 40, "&Cursor:", CBCursor);
    EDepth = NewControl<TEdit>(Owner, GB5, "EDepth", 64, 64, 40, 21, "0");
    UDDepth = NewUpDownFor(Owner, "UDDepth", EDepth, 0, 1200);
    LabelDepth = NewLabelFor(Owner, GB5, "LabelDepth", 8, 68, "&Depth:", EDepth);
    CBDepth = NewControl<TCheckBox>(Owner, GB5, "CBDepth", 124, 66, 56, 17, "Auto");
    auto* GB2 = NewControl<TGroupBox>(Owner, Sheet, "GB2", 4, 118, 190, 70, "Formats:");
    CBFormat = NewControl<TComboBox>(Owner, GB2, "CBFormat", 64, 16, 116, 21);
    NewLabelFor(Owner, GB2, "LabelFormat", 8, 20, "&Values:", CBFormat);
    EPercentFormat = NewControl<TEdit>(Owner, GB2, "EPercentFormat", 64, 42, 116, 21);
    NewLabelFor(Owner, GB2, "LabelPercent", 8, 46, "&Percents:", EPercentFormat);
    LineUpColumns({CBCursor, CBFormat});
    GBHorizAxis =
        NewControl<TGroupBox>(Owner, Sheet, "GBHorizAxis", 200, 2, 190, 64, "Horizontal Axis:");
    CBHorizAxis = NewControl<TComboBox>(Owner, GBHorizAxis, "CBHorizAxis", 8, 16, 110, 21);
    CBHorizAxis->SetStyle(csDropDownList);
    for (const char* Item : {"Top", "Bottom", "Top and Bottom"})
        CBHorizAxis->Items()->Add(Item);
    CBXDateTime =
        NewControl<TCheckBox>(Owner, GBHorizAxis, "CBXDateTime", 8, 42, 100, 17, "Dat&eTime");
    GBVertAxis =
        NewControl<TGroupBox>(Owner, Sheet, "GBVertAxis", 200, 70, 190, 64, "Vertical Axis:");
    CBVertAxis = NewControl<TComboBox>(Owner, GBVertAxis, "CBVertAxis", 8, 16, 110, 21);
    CBVertAxis->SetStyle(csDropDownList);
    for (const char* Item : {"Left", "Right", "Left and Right"})
        CBVertAxis->Items()->Add(Item);
    CBYDateTime =
        NewControl<TCheckBox>(Owner, GBVertAxis, "CBYDateTime", 8, 42, 100, 17, "D&ateTime");
    CBSort = NewControl<TComboBox>(Owner, Sheet, "CBSort", 248, 144, 100, 21);
    CBSort->SetStyle(csDropDownList);
    for (const char* Item : {"Ascending", "Descending", "None"})
        CBSort->Items()->Add(Item);
    LabelSort = NewLabelFor(Owner, Sheet, "LabelSort", 208, 148, "S&ort:", CBSort);
    // Every value format offered shows whole in its list: the left column's groups and fields
    // widen, the axis groups on the right give up that much of their spare width and move along.
    AddValueFormats(CBFormat->Items());
    // The extra width that CBFormat needs to show its longest format. With a Grow of 20, GB5 and
    // GB2 widen from 190 to 210, the axis groups move from x 200 to 220 and narrow to 170 so their
    // right edge stays put, and the sort list and its label shift 20 to the right.
    if (const int Grow = ComboWidthWanting(CBFormat); Grow > 0) {
        for (TControl* C : {static_cast<TControl*>(GB5), static_cast<TControl*>(GB2),
                            static_cast<TControl*>(CBCursor), static_cast<TControl*>(CBFormat),
                            static_cast<TControl*>(EPercentFormat)})
            C->SetWidth(C->Width() + Grow);
        for (TControl* C :
             {static_cast<TControl*>(GBHorizAxis), static_cast<TControl*>(GBVertAxis)})
            C->SetBounds(C->Left() + Grow, C->Top(), C->Width() - Grow, C->Height());
        for (TControl* C : {static_cast<TControl*>(CBSort), static_cast<TControl*>(LabelSort)})
            C->SetLeft(C->Left() + Grow);
    }

    // The handlers capture this, so the page must stay alive as long as these controls can raise
    // events.
    CBShowInLegend->OnClick = [this](TObject* S) { CBShowInLegendClick(S); };
    EDepth->OnChange = [this](TObject* S) { EDepthChange(S); };
    CBDepth->OnClick = [this](TObject* S) { CBDepthClick(S); };
    CBFormat->OnChange = [this](TObject* S) { CBFormatChange(S); };
    EPercentFormat->OnChange = [this](TObject* S) { EPercentFormatChange(S); };
    CBHorizAxis->OnChange = [this](TObject* S) { CBHorizAxisChange(S); };
    CBVertAxis->OnChange = [this](TObject* S) { CBVertAxisChange(S); };
    CBXDateTime->OnClick = [this](TObject* S) { CBXDateTimeClick(S); };
    CBYDateTime->OnClick = [this](TObject* S) { CBYDateTimeClick(S); };
    CBSort->OnChange = [this](TObject* S) { CBSortChange(S); };
    CBCursor->OnChange = [this](TObject* S) { CBCursorChange(S); };
}

TChartSeries* TSeriesGeneralPage::Target() const
{
    // Load sets Loading around its own updates, and the owner can block writes through Guarded; in
    // either case every handler finds no series and writes nothing.
    return Loading || Guarded() ? nullptr : Edited();
}

void TSeriesGeneralPage::Load()
{
    TChartSeries* Series = Edited();
    if (Series == nullptr)
        return;
    // Any OnClick or OnChange that the setters below raise reaches Target, finds null and writes
    // nothing back.
    Loading = true;
    CBShowInLegend->SetChecked(Series->ShowInLegend());
    // A depth of -1 means automatic: the Auto box is ticked and the up-down shows 0, because its
    // range starts at 0.
    CBDepth->SetChecked(Series->Depth() == -1);
    UDDepth->SetPosition(Series->Depth() == -1 ? 0 : Series->Depth());

    CBFormat->Items()->Clear();
    AddValueFormats(CBFormat->Items());
    const std::string Format = LocalizeNumberFormat(Series->ValueFormat());
    // A format that is not one of the standard entries, such as a custom mask, is added as an
    // extra item so the list can show it. The list is refilled first, so extras from an earlier
    // series do not pile up.
    if (CBFormat->Items()->IndexOf(Format) < 0)
        CBFormat->Items()->Add(Format);
    CBFormat->SetText(Format);
    EPercentFormat->SetText(LocalizeNumberFormat(Series->PercentFormat()));

    FillAxisList(CBHorizAxis, true);
    FillAxisList(CBVertAxis, false);
    // A custom axis is found by the axis object stored with its item. Standard axes use the enum
    // value directly as the item index.
    if (Series->HorizAxis() == aCustomHorizAxis)
        CBHorizAxis->SetItemIndex(CBHorizAxis->Items()->IndexOfObject(Series->CustomHorizAxis()));
    else
        CBHorizAxis->SetItemIndex(static_cast<int>(Series->HorizAxis()));
    if (Series->VertAxis() == aCustomVertAxis)
        CBVertAxis->SetItemIndex(CBVertAxis->Items()->IndexOfObject(Series->CustomVertAxis()));
    else
        CBVertAxis->SetItemIndex(static_cast<int>(Series->VertAxis()));

    CBXDateTime->SetChecked(Series->XValues()->DateTime());
    CBYDateTime->SetChecked(Series->YValues()->DateTime());

    switch (Series->MainValues()->Order()) {
    case loAscending:
        CBSort->SetItemIndex(0);
        break;
    case loDescending:
        CBSort->SetItemIndex(1);
        break;
    default:
        CBSort->SetItemIndex(2);
        break;
    }
    // A series with two value lists, such as X and Y, shows the sort and depth controls; a series
    // with three or more lists hides all six of them.
    const bool FewLists = Series->ValueLists()->Count() < 3;
    for (TControl* Control :
         std::initializer_list<TControl*>{LabelSort, CBSort, LabelDepth, EDepth, UDDepth, CBDepth})
        Control->SetVisible(FewLists);

    FillCursors();
    std::string Ident;
    // A cursor with no identifier leaves the list with no selection. Otherwise the identifier is
    // matched without its "cr" prefix, the same form FillCursors lists.
    CBCursor->SetItemIndex(ChartCursorToIdent(Series->Cursor(), Ident)
                               ? CBCursor->Items()->IndexOf(WithoutCr(Ident))
                               : -1);
    Loading = false;
}

void TSeriesGeneralPage::FillAxisList(TComboBox* List, bool Horizontal)
{
    // Drops the custom axes from an earlier fill and keeps the three standard items, so repeated
    // loads do not duplicate entries.
    while (List->Items()->Count() > StandardAxisItems)
        List->Items()->Delete(List->Items()->Count() - 1);
    // Edited is called without a null check; Load, the only caller shown, calls this only after it
    // has found a series.
    TCustomAxisPanel* Chart = Edited()->ParentChart();
    if (Chart == nullptr)
        return;
    TChartAxes* Axes = Chart->Axes();
    for (int I = FirstCustomAxis; I < Axes->Count(); ++I) {
        TChartAxis* Axis = Axes->Items(I);
        if (Axis->Horizontal() == Horizontal)
            List->Items()->AddObject(
                std::string(CustomAxisText) + " " + IntToStr(I - FirstCustomAxis), Axis);
    }
}

void TSeriesGeneralPage::FillCursors()
{
    CBCursor->Items()->Clear();
    GetCursorValues([this](const std::string& Ident) { CBCursor->Items()->Add(WithoutCr(Ident)); });
    // Adds the chart's own hand cursor after the standard ones, stripped of its prefix like the
    // rest.
    CBCursor->Items()->Add(WithoutCr("crTeeHand"));
}

void TSeriesGeneralPage::CBShowInLegendClick(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->SetShowInLegend(CBShowInLegend->Checked());
}

void TSeriesGeneralPage::EDepthChange(TObject*)
{
    if (TChartSeries* Series = Target()) {
        Series->SetDepth(UDDepth->Position());
        // Typing a depth switches off automatic depth. Loading is set around the untick so
        // CBDepthClick does not write the depth a second time.
        Loading = true;
        CBDepth->SetChecked(false);
        Loading = false;
    }
}

void TSeriesGeneralPage::CBDepthClick(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->SetDepth(CBDepth->Checked() ? -1 : UDDepth->Position());
}

void TSeriesGeneralPage::CBFormatChange(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->SetValueFormat(DelocalizeNumberFormat(CBFormat->Text()));
}

void TSeriesGeneralPage::EPercentFormatChange(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->SetPercentFormat(DelocalizeNumberFormat(EPercentFormat->Text()));
}

void TSeriesGeneralPage::CBHorizAxisChange(TObject*)
{
    TChartSeries* Series = Target();
    const int Index = CBHorizAxis->ItemIndex();
    if (Series == nullptr || Index < 0)
        return;
    // Item indices 0 to 2 are standard axes. For a custom axis, the axis object is stored first
    // and the axis kind is switched to custom afterwards.
    if (Index < StandardAxisItems) {
        Series->SetHorizAxis(static_cast<THorizAxis>(Index));
        return;
    }
    Series->SetCustomHorizAxis(static_cast<TChartAxis*>(CBHorizAxis->Items()->Objects(Index)));
    Series->SetHorizAxis(aCustomHorizAxis);
}

void TSeriesGeneralPage::CBVertAxisChange(TObject*)
{
    TChartSeries* Series = Target();
    const int Index = CBVertAxis->ItemIndex();
    if (Series == nullptr || Index < 0)
        return;
    if (Index < StandardAxisItems) {
        Series->SetVertAxis(static_cast<TVertAxis>(Index));
        return;
    }
    Series->SetCustomVertAxis(static_cast<TChartAxis*>(CBVertAxis->Items()->Objects(Index)));
    Series->SetVertAxis(aCustomVertAxis);
}

void TSeriesGeneralPage::CBXDateTimeClick(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->XValues()->SetDateTime(CBXDateTime->Checked());
}

void TSeriesGeneralPage::CBYDateTimeClick(TObject*)
{
    if (TChartSeries* Series = Target())
        Series->YValues()->SetDateTime(CBYDateTime->Checked());
}

void TSeriesGeneralPage::CBSortChange(TObject*)
{
    TChartSeries* Series = Target();
    if (Series == nullptr)
        return;
    // The position values lose any ordering first, so only the main values decide the sort.
    Series->PositionValues()->SetOrder(loNone);
    switch (CBSort->ItemIndex()) {
    case 0:
        Series->MainValues()->SetOrder(loAscending);
        break;
    case 1:
        Series->MainValues()->SetOrder(loDescending);
        break;
    // "None" clears the order and returns without resorting, so the points keep their current
    // sequence.
    default:
        Series->MainValues()->SetOrder(loNone);
        return;
    }
    Series->SortByOrderedList();
}

void TSeriesGeneralPage::CBCursorChange(TObject*)
{
    TChartSeries* Series = Target();
    TCursor Cursor = 0;
    // The list shows identifiers without their "cr" prefix, so the prefix is added back before the
    // lookup; an unknown name leaves the cursor unchanged.
    if (Series != nullptr && ChartIdentToCursor("cr" + CBCursor->Text(), Cursor))
        Series->SetCursor(Cursor);
}
