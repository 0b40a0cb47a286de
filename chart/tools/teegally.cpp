/*
 * Builds the modal gallery dialog and the entry points that pick a series or function type in it.
 * The constructor wires the type tabs, the page tabs, the 3D box and the gallery panel to the
 * handlers. Showing the form selects the Series tab, which refills the page tabs from the
 * series-type registry, which in turn loads the panel with the chosen page.
 * PickSeriesTypeInGallery runs the dialog and reads the panel's selection, AddSeriesFromGallery
 * makes a series of the picked classes, and ChangeSeriesTypeFromGallery puts that new series in
 * the old one's place.
 */
#include "chart/tools/teegally.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesfactory.h"

TTeeGallery::TTeeGallery(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Plotvane Gallery");
    SetWidth(425);
    SetHeight(382);
    SetPosition(poScreenCenter);
    // With key preview the form sees keys before the focused control, and FormKeyDown hands every
    // key to the panel, so the arrows move the gallery selection even while a button has focus.
    SetKeyPreview(true);
    OnShow = [this](TObject* S) { FormShow(S); };
    OnKeyDown = [this](TObject* S, Word& Key, TShiftState Shift) { FormKeyDown(S, Key, Shift); };

    P1 = new TPanel(this);
    P1->SetParent(this);
    P1->SetAlign(alBottom);
    P1->SetHeight(46);
    P1->SetCaption("");
    BOk = new TButton(this);
    BOk->SetParent(P1);
    BOk->SetBounds(244, 12, 75, 25);
    BOk->SetCaption("OK");
    // Pressing OK closes the form, and ShowModal then returns mrOk, which PickSeriesTypeInGallery
    // requires.
    BOk->SetModalResult(mrOk);
    BCancel = new TButton(this);
    BCancel->SetParent(P1);
    BCancel->SetBounds(332, 12, 75, 25);
    BCancel->SetCaption("Cancel");
    BCancel->SetCancel(true);
    BCancel->SetModalResult(mrCancel);
    CB3D = new TCheckBox(this);
    CB3D->SetParent(P1);
    CB3D->SetBounds(16, 16, 60, 17);
    CB3D->SetCaption("&3D");
    CB3D->SetChecked(true);
    CB3D->OnClick = [this](TObject* S) { CB3DClick(S); };

    TabTypes = new TTabControl(this);
    TabTypes->SetParent(this);
    TabTypes->SetAlign(alClient);
    TabTypes->SetHotTrack(true);
    // Tab index 0 is Series and index 1 is Functions; TabTypesChange, TabPagesChange and
    // PickSeriesTypeInGallery all test for index 1 to mean functions.
    TabTypes->Tabs()->Add("Series");
    TabTypes->Tabs()->Add("Functions");
    TabTypes->SetTabIndex(0);
    TabTypes->OnChange = [this](TObject* S) { TabTypesChange(S); };
    TabPages = new TTabControl(this);
    TabPages->SetParent(TabTypes);
    TabPages->SetAlign(alClient);
    TabPages->SetHotTrack(true);
    TabPages->OnChange = [this](TObject* S) { TabPagesChange(S); };
    ChartGalleryPanel1 = new TChartGalleryPanel(this);
    ChartGalleryPanel1->SetParent(TabPages);
    ChartGalleryPanel1->SetAlign(alClient);
    ChartGalleryPanel1->SetBevelOuter(bvNone);
    ChartGalleryPanel1->SetTabStop(true);
    // Choosing a sample in the panel closes the dialog as if OK were pressed.
    ChartGalleryPanel1->OnSelectedChart = [this](TObject* S) {
        ChartGalleryPanel1SelectedChart(S);
    };
    SetActiveControl(BOk);
}

void TTeeGallery::FormShow(TObject*)
{
    // The handler is called directly, so the page tabs are rebuilt on every show.
    TabTypes->SetTabIndex(0);
    TabTypesChange(TabTypes);
}

void TTeeGallery::TabTypesChange(TObject*)
{
    const bool Functions = TabTypes->TabIndex() == 1;
    TStrings* Pages = TabPages->Tabs();
    Pages->Clear();
    const TTeeSeriesTypes& Types = TeeSeriesTypes();
    for (int I = 0; I < Types.Count(); ++I) {
        const TTeeSeriesType* Entry = Types.Items(I);
        // An entry is skipped when it has no gallery samples or when its kind does not match the
        // tab (function entries have a FunctionClass); page names are added once each, in registry
        // order, so three entries on one page give one tab.
        if (Entry->NumGallerySeries < 1 || (Entry->FunctionClass != nullptr) != Functions)
            continue;
        if (Pages->IndexOf(Entry->GalleryPage) < 0)
            Pages->Add(Entry->GalleryPage);
    }
    // With no pages the tab index is left alone, and TabPagesChange then clears the panel.
    if (Pages->Count() > 0)
        TabPages->SetTabIndex(0);
    TabPagesChange(TabPages);
}

void TTeeGallery::TabPagesChange(TObject*)
{
    // Mode and 3-D state are set before the page is loaded, so the new samples are built with
    // them.
    ChartGalleryPanel1->FunctionsMode = TabTypes->TabIndex() == 1;
    ChartGalleryPanel1->SetView3D(CB3D->Checked());
    if (TabPages->Tabs()->Count() == 0 || TabPages->TabIndex() < 0)
        ChartGalleryPanel1->ClearCharts();
    else
        ChartGalleryPanel1->LoadPage(TabPages->Tabs()->Strings(TabPages->TabIndex()));
}

void TTeeGallery::CB3DClick(TObject*)
{
    ChartGalleryPanel1->SetView3D(CB3D->Checked());
}

void TTeeGallery::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    ChartGalleryPanel1->KeyDown(Key, Shift);
}

void TTeeGallery::ChartGalleryPanel1SelectedChart(TObject*)
{
    SetModalResult(mrOk);
}

bool PickSeriesTypeInGallery(TComponent* Owner, TChartSeries* ReferenceSeries, bool AllowFunctions,
                             int& SubStyle, bool CheckSeries, TTeeFunctionClass& FunctionClass,
                             bool& View3D, TChartSeriesClass& SeriesClass)
{
    (void)Owner;
    // Owner is unused, and the dialog lives on the stack and is freed when the function returns.
    TTeeGallery Dialog(nullptr);
    Dialog.CB3D->SetChecked(View3D);
    TChartGalleryPanel* Panel = Dialog.ChartGalleryPanel1;
    Panel->SetReferenceSeries(ReferenceSeries);
    Panel->CheckSeries = CheckSeries;
    if (!AllowFunctions) {
        // Without the Functions tab, TabTypes can never report index 1, so TabPagesChange keeps
        // FunctionsMode false.
        Dialog.TabTypes->Tabs()->Delete(1);
        Panel->FunctionsMode = false;
    }
    // On cancel or on OK with no selected sample the function returns false and leaves every
    // output parameter unchanged.
    if (Dialog.ShowModal() != mrOk)
        return false;
    TChartSeriesClass ChosenSeries = nullptr;
    TTeeFunctionClass ChosenFunction = nullptr;
    int ChosenStyle = 0;
    if (!Panel->GetSelectedType(ChosenSeries, ChosenFunction, ChosenStyle))
        return false;
    SeriesClass = ChosenSeries;
    FunctionClass = ChosenFunction;
    SubStyle = ChosenStyle;
    // The 3-D result is read from the selected sample, not from the check box.
    View3D = Panel->SelectedChart()->View3D();
    return true;
}

TChartSeries* AddSeriesFromGallery(TComponent* Owner, TChartSeries* ReferenceSeries,
                                   TCustomAxisPanel* Chart, int& SubStyle, bool CheckSeries,
                                   bool AllowFunctions)
{
    // The chart's own 3-D state seeds the check box; with no chart the box starts checked.
    bool View3D = Chart != nullptr ? Chart->View3D() : true;
    TChartSeriesClass SeriesClass = nullptr;
    TTeeFunctionClass FunctionClass = nullptr;
    if (!PickSeriesTypeInGallery(Owner, ReferenceSeries, AllowFunctions, SubStyle, CheckSeries,
                                 FunctionClass, View3D, SeriesClass))
        return nullptr;
    if (Chart != nullptr)
        Chart->SetView3D(View3D);
    TChartSeries* Series = MakeSeriesOfClass(Owner, Chart, SeriesClass, FunctionClass);
    // A sub-style of -1 means none was chosen, so the series keeps its class defaults.
    if (SubStyle != -1)
        Series->ApplyGalleryStyle(SubStyle);
    return Series;
}

void ChangeSeriesTypeFromGallery(TComponent* Owner, TChartSeries*& Series)
{
    if (Series == nullptr)
        return;
    // CheckSeries is on and functions are off, so samples that cannot take the old series' values
    // are disabled and only series types are offered.
    int SubStyle = 0;
    TChartSeries* Made =
        AddSeriesFromGallery(Owner, Series, Series->ParentChart(), SubStyle, true, false);
    if (Made == nullptr)
        return;
    // Afterwards the caller's pointer refers to the new series.
    PutSeriesInPlaceOf(Series, Made);
    Series = Made;
}
