/*
 * Edits the data source of a function series. The constructor lists "Copy" plus each function
 * type, sorted by description, and keeps a parallel FClasses vector holding each combo item's
 * class. On show it embeds a select-list form on the Source tab, fills the available and chosen
 * series, and selects the series' current function. The Options tab's period form is made only
 * when that tab is opened while a function exists. BApplyClick rewires sources and dependents,
 * then keeps, replaces or drops the function.
 */
#include "chart/tools/teefunceditor.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesfactory.h"
#include "chart/core/teefunction.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/formperiod.h"
#include "chart/tools/selectlistform.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"

#include <algorithm>
#include <map>

namespace {

const char* const CopyText = "Copy";

} // namespace

TTeeFuncEditor::TTeeFuncEditor(TComponent* AOwner) : TBaseSourceEditor(AOwner)
{
    LLabel->SetCaption("&Functions:");
    PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 34, 360, 166);
    PageControl1->SetAlign(alClient);
    TabSource = new TTabSheet(this);
    TabSource->SetName("TabSource");
    TabSource->SetPageControl(PageControl1);
    TabSource->SetCaption("Source Series");
    TabOptions = new TTabSheet(this);
    TabOptions->SetName("TabOptions");
    TabOptions->SetPageControl(PageControl1);
    TabOptions->SetCaption("Options");

    // "Copy" first, then the function types sorted by description, each class once.
    std::map<std::string, const TMetaClass*> Functions;
    const TTeeSeriesTypes& Types = TeeSeriesTypes();
    for (int I = 0; I < Types.Count(); ++I) {
        const TTeeSeriesType* Type = Types.Items(I);
        // Only pure function entries are listed: a type with its own series class, or with no
        // function, is skipped.
        if (Type->FunctionClass == nullptr || Type->SeriesClass != nullptr)
            continue;
        // The map is keyed by description, so the class check is a linear scan: a later
        // description for an already listed class is dropped, and emplace also keeps the first
        // class for a repeated description.
        const bool Known = std::any_of(Functions.begin(), Functions.end(), [&](const auto& F) {
            return F.second == Type->FunctionClass;
        });
        if (!Known)
            Functions.emplace(Type->Description, Type->FunctionClass);
    }
    CBSources->Items()->Add(CopyText);
    // The nullptr at index 0 pairs with "Copy", so FClasses indices match CBSources items.
    FClasses.push_back(nullptr);
    for (const auto& [Description, Class] : Functions) {
        CBSources->Items()->Add(Description);
        FClasses.push_back(Class);
    }

    OnShow = [this](TObject* S) { FuncEditorShow(S); };
    PageControl1->OnChange = [this](TObject* S) { PageControl1Change(S); };
}

const TMetaClass* TTeeFuncEditor::SelectedFunctionClass()
{
    const int Index = CBSources->ItemIndex();
    // No selection (-1) or an out-of-range index gives nullptr, the same as "Copy".
    return Index >= 0 && Index < static_cast<int>(FClasses.size()) ? FClasses[Index] : nullptr;
}

void TTeeFuncEditor::FuncEditorShow(TObject* Sender)
{
    FormShow(Sender);
    PageControl1->SetActivePage(TabSource);
    if (FChooser == nullptr) {
        FChooser = new TSelectListForm(this);
        FChooser->FromList->SetTop(FChooser->FromList->Top() + 5);
        FChooser->ToList->SetTop(FChooser->ToList->Top() + 5);
        FChooser->SetHeight(FChooser->Height() + 8);
        FChooser->SetAlign(alClient);
        // This qualified call reaches the base handler and not this class's override, so moving
        // series between lists does not touch the Options tab's visibility.
        FChooser->OnChange = [this](TObject* S) { TBaseSourceEditor::CBSourcesChange(S); };
        EmbedEditorForm(FChooser, TabSource, TheSeries());
    }
    FillSourceLists();
    const TTeeFunction* Function = TheSeries() != nullptr ? TheSeries()->FunctionType() : nullptr;
    int Index = 0;
    if (Function != nullptr) {
        // Index stays 0 ("Copy") when the series has no function or its class is not among the
        // listed pure function types.
        const auto Found =
            std::find(FClasses.begin(), FClasses.end(), TMetaClass::ForType(typeid(*Function)));
        if (Found != FClasses.end())
            Index = static_cast<int>(Found - FClasses.begin());
    }
    CBSources->SetItemIndex(Index);
    SetOptionsVisible();
    FChooser->EnableButtons();
    BApply->SetEnabled(false);
}

void TTeeFuncEditor::FillSourceLists()
{
    TChartSeries* Series = TheSeries();
    FChooser->FromList->Items()->Clear();
    FChooser->ToList->Items()->Clear();
    if (Series == nullptr)
        return;
    const std::vector<TComponent*> Sources = Series->DataSources();
    TCustomAxisPanel* Chart = Series->ParentChart();
    // Candidates are series components of the series' owner that are not already sources and that
    // the chart accepts through IsValidDataSource; without an owner or a chart the From list stays
    // empty.
    if (TComponent* Owner = Series->Owner(); Owner != nullptr && Chart != nullptr)
        for (int I = 0; I < Owner->ComponentCount(); ++I) {
            auto* Candidate = dynamic_cast<TChartSeries*>(Owner->Components(I));
            if (Candidate == nullptr ||
                std::find(Sources.begin(), Sources.end(), Candidate) != Sources.end() ||
                !Chart->IsValidDataSource(Series, Candidate))
                continue;
            FChooser->FromList->Items()->AddObject(Chart->SeriesDisplayName(Candidate), Candidate);
        }
    // Only sources that are series go in the To list; without a chart, their component Name is
    // shown.
    for (TComponent* Source : Sources)
        if (auto* SourceSeries = dynamic_cast<TChartSeries*>(Source))
            FChooser->ToList->Items()->AddObject(
                Chart != nullptr ? Chart->SeriesDisplayName(SourceSeries) : SourceSeries->Name(),
                SourceSeries);
}

void TTeeFuncEditor::SetOptionsVisible()
{
    TabOptions->SetTabVisible(SelectedFunctionClass() != nullptr);
}

void TTeeFuncEditor::CBSourcesChange(TObject* Sender)
{
    TBaseSourceEditor::CBSourcesChange(Sender);
    SetOptionsVisible();
}

void TTeeFuncEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() != TabOptions)
        return;
    // Pending choices are applied first, so the period form below is built for the function the
    // series has now.
    if (BApply->Enabled())
        BApply->Click();
    // Made once. If the series has no function yet, the tab stays empty until a later visit after
    // one has been applied.
    if (FPeriod == nullptr && TheSeries() != nullptr && TheSeries()->FunctionType() != nullptr) {
        FPeriod = new TFormPeriod(this);
        FPeriod->SetCaption(CBSources->Text());
        FPeriod->ApplyButton = BApply;
        EmbedEditorForm(FPeriod, TabOptions, TheSeries()->FunctionType());
    }
    BApply->SetEnabled(false);
}

void TTeeFuncEditor::BApplyClick(TObject*)
{
    TChartSeries* Series = TheSeries();
    if (Series == nullptr)
        return;
    if (FPeriod != nullptr)
        FPeriod->ApplyPeriod();
    TStrings* Selected = FChooser != nullptr ? FChooser->ToList->Items() : nullptr;
    const int Count = Selected != nullptr ? Selected->Count() : 0;
    // An empty To list just clears the data source.
    if (Count > 0) {
        // Every choice is checked before anything changes.
        for (int I = 0; I < Count; ++I)
            CheckCircularSource(Series, static_cast<TChartSeries*>(Selected->Objects(I)));
        // Old links are undone before the data source is cleared, so each former source drops this
        // series from its dependents.
        for (TComponent* Old : Series->DataSources())
            if (auto* OldSeries = dynamic_cast<TChartSeries*>(Old))
                OldSeries->RemoveDependentSeries(Series);
        Series->SetDataSource(nullptr);
        for (int I = 0; I < Count; ++I) {
            auto* Source = static_cast<TChartSeries*>(Selected->Objects(I));
            Series->AddSource(Source);
            Source->AddDependentSeries(Series);
        }
    } else
        Series->SetDataSource(nullptr);

    const TMetaClass* FunctionClass = SelectedFunctionClass();
    TTeeFunction* Function = Series->FunctionType();
    // Three cases: "Copy" drops any function and refreshes only when sources remain; the same
    // class as the current function keeps that function and refreshes; any other class makes a new
    // function for the series.
    if (FunctionClass == nullptr) {
        Series->SetFunction(nullptr);
        if (Count > 0)
            Series->RefreshFromSource();
    } else if (Function != nullptr && TMetaClass::ForType(typeid(*Function)) == FunctionClass)
        Series->RefreshFromSource();
    else
        MakeFunctionForSeries(Series, FunctionClass);
    BApply->SetEnabled(false);
}
