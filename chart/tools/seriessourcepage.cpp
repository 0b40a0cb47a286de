/*
 * The series editor's data-source page: a style list (Manual, Random, Function) at the top and,
 * below it, a panel that hosts a data-source editor created from the class registered for the
 * chosen style. Load works out the style the series implies and rebuilds the editor only when that
 * differs from the list. StyleChange first applies the chosen style to the series, then rebuilds.
 * ShowSourceEditor frees the old editor only when its close query allows and creates a new one
 * only once none is held; CanLeave asks the same query.
 */
#include "chart/tools/seriessourcepage.h"

#include "chart/core/chartseries.h"
#include "chart/tools/basesourceeditor.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"

#include <utility>

TSeriesSourcePage::TSeriesSourcePage(TComponent* Owner, TTabSheet* Sheet,
                                     std::function<TChartSeries*()> AEdited)
    : FOwner(Owner), Edited(std::move(AEdited)), FEditor(Owner)
{
    PanelTop = NewControl<TPanel>(Owner, Sheet, "PanelDataSource", 0, 0, 390, 30);
    PanelTop->SetAlign(alTop);
    PanelTop->SetBevelOuter(bvNone);
    PanelTop->SetCaption(" ");
    CBDataSourcestyle = NewControl<TComboBox>(Owner, PanelTop, "CBDataSourcestyle", 6, 4, 140, 21);
    CBDataSourcestyle->SetStyle(csDropDownList);
    for (const char* Item : {"Manual", "Random", "Function"})
        CBDataSourcestyle->Items()->Add(Item);
    Panel2 = NewControl<TPanel>(Owner, Sheet, "Panel2", 0, 30, 390, 190);
    Panel2->SetAlign(alClient);
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetCaption(" ");
    CBDataSourcestyle->OnChange = [this](TObject*) { StyleChange(); };
}

const TMetaClass* TSeriesSourcePage::StyleEditorClass(int Index) const
{
    // Any index out of 0..2, including -1 when nothing is selected, gives no class, so no editor
    // is created.
    return Index >= 0 && Index < 3 ? FEditorClasses[Index] : nullptr;
}

void TSeriesSourcePage::SetStyleEditorClass(int Index, const TMetaClass* EditorClass)
{
    if (Index >= 0 && Index < 3)
        FEditorClasses[Index] = EditorClass;
}

void TSeriesSourcePage::Load()
{
    TChartSeries* Series = Edited();
    if (Series == nullptr)
        return;
    // Example: a series with a function, or whose data source is another series, is Function; one
    // with no source but with points is Random; anything else is Manual, including an empty series
    // or one with a non-series source and no function.
    int Style = dsManual;
    if (Series->FunctionType() != nullptr || dynamic_cast<TChartSeries*>(Series->DataSource()))
        Style = dsFunction;
    else if (Series->DataSource() == nullptr && Series->Count() > 0)
        Style = dsRandom;
    // Comparing with the list keeps a matching editor alive across repeated loads.
    if (Style != CBDataSourcestyle->ItemIndex()) {
        CBDataSourcestyle->SetItemIndex(Style);
        ShowSourceEditor();
    }
}

void TSeriesSourcePage::StyleChange()
{
    TChartSeries* Series = Edited();
    if (Series == nullptr)
        return;
    // The editor being replaced asks nothing.
    if (FEditor.Get() != nullptr)
        FEditor->BApply->SetEnabled(false);
    switch (CBDataSourcestyle->ItemIndex()) {
    case dsManual:
        Series->SetDataSource(nullptr);
        Series->Clear();
        break;
    case dsRandom:
        Series->SetDataSource(nullptr);
        Series->SetFunction(nullptr);
        Series->FillSampleValues(Series->NumSampleValues());
        break;
    // Function leaves the series untouched here; the embedded editor sets its source.
    default:
        break;
    }
    ShowSourceEditor();
}

bool TSeriesSourcePage::CanLeave()
{
    return FEditor.Get() == nullptr || FEditor->CloseQuery();
}

void TSeriesSourcePage::ShowSourceEditor()
{
    // When the close query refuses, the old editor stays, and the early return below keeps it even
    // if the style changed.
    if (FEditor.Get() != nullptr && FEditor->CloseQuery())
        delete FEditor.Get();
    const TMetaClass* EditorClass = StyleEditorClass(CBDataSourcestyle->ItemIndex());
    // Nothing new is made while an editor is still held or the style has no editor class.
    if (FEditor.Get() != nullptr || EditorClass == nullptr)
        return;
    auto* Editor = dynamic_cast<TBaseSourceEditor*>(EditorClass->Create(FOwner));
    if (Editor == nullptr)
        return;
    FEditor = Editor;
    Editor->SetAlign(alClient);
    // The editor is placed in Panel2 and given the edited series.
    EmbedEditorForm(Editor, Panel2, Edited());
}
