/*
 * Lists and edits the tools of the chart this page is embedded for. FormShow takes the chart from
 * the embedding tag and fills LBTools with one row per tool, using the tool itself as the row's
 * object. It then selects the first row. ShowSelectedTool follows every change of selection: it
 * syncs CBActive, replaces the editor form in Panel1 with one made for the tool's class, and
 * refreshes the move buttons. Add, delete and move change the chart's tool list first, then
 * rebuild or reorder the rows so both lists keep the same order. FChart and FToolEditor are
 * component references, so a chart freed while the page is up empties the list through
 * ForgetTools.
 */
#include "chart/tools/toolspage.h"

#include "chart/core/axispanel.h"
#include "chart/core/charttools.h"
#include "chart/core/seriesfactory.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teeeditroutines.h"
#include "chart/tools/toolitemdraw.h"
#include "chart/tools/toolsgallery.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/format.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/splitter.h"

#include <memory>

namespace {

// Makes a borderless panel docked by Align; its width of 300 lasts only until the alignment
// resizes it.
TPanel* NewPanel(TComponent* Owner, TWinControl* Parent, const char* Name, TAlign Align, int Height)
{
    auto* Panel = NewControl<TPanel>(Owner, Parent, Name, 0, 0, 300, Height);
    Panel->SetAlign(Align);
    Panel->SetBevelOuter(bvNone);
    return Panel;
}

} // namespace

TFormTeeTools::TFormTeeTools(TComponent* AOwner) : TForm(AOwner)
{
    SetName("FormTeeTools");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(400);
    SetClientHeight(260);
    PTop = NewPanel(this, this, "PTop", alTop, 33);
    BAdd = NewControl<TButton>(this, PTop, "BAdd", 4, 4, 75, 25, "&Add...");
    BDelete = NewControl<TButton>(this, PTop, "BDelete", 84, 4, 75, 25, "&Delete");
    CBActive = NewCheck(this, PTop, "CBActive", "A&ctive", 168, 8, 70);
    BMoveUp = NewControl<TSpeedButton>(this, PTop, "BMoveUp", 244, 5, 23, 22);
    BMoveDown = NewControl<TSpeedButton>(this, PTop, "BMoveDown", 270, 5, 23, 22);
    PBottom = NewPanel(this, this, "PBottom", alBottom, 22);
    PBottom->SetVisible(false);
    LBTools = NewControl<TListBox>(this, this, "LBTools", 0, 33, 150, 200);
    LBTools->SetAlign(alLeft);
    LBTools->SetStyle(lbOwnerDrawFixed);
    LBTools->SetItemHeight(18);
    Splitter1 = NewControl<TSplitter>(this, this, "Splitter1", 150, 33, 3, 200);
    Splitter1->SetAlign(alLeft);
    Panel1 = NewPanel(this, this, "Panel1", alClient, 200);
    LoadMoveArrowGlyphs(BMoveUp->Glyph(), BMoveDown->Glyph());

    LBTools->OnClick = [this](TObject* Sender) { LBToolsClick(Sender); };
    // The row's object is the live tool, so the picture comes from it directly, with no temporary
    // tool as in the gallery.
    LBTools->OnDrawItem = [this](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
        DrawToolItem(LBTools, Rect, State.Contains(odSelected),
                     dynamic_cast<TTeeCustomTool*>(LBTools->Items()->Objects(Index)),
                     LBTools->Items()->Strings(Index));
    };
    CBActive->OnClick = [this](TObject* Sender) { CBActiveClick(Sender); };
    BAdd->OnClick = [this](TObject* Sender) { BAddClick(Sender); };
    BDelete->OnClick = [this](TObject* Sender) { BDeleteClick(Sender); };
    BMoveUp->OnClick = [this](TObject* Sender) { BMoveUpClick(Sender); };
    BMoveDown->OnClick = [this](TObject* Sender) { BMoveDownClick(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeeTools::FormShow(TObject*)
{
    FChart = dynamic_cast<TCustomAxisPanel*>(EmbeddedTag(this));
    // PBottom, which shows the selected tool's name, appears only while the chart is in design
    // state.
    PBottom->SetVisible(FChart && FChart->ComponentState().Contains(csDesigning));
    FillTools();
    // With no rows, ShowSelectedTool is not called, so the move buttons must be switched off here.
    if (LBTools->Items()->Count() > 0) {
        LBTools->SetItemIndex(0);
        ShowSelectedTool();
    } else
        UpdateMoveButtons();
}

void TFormTeeTools::FillTools()
{
    LBTools->Items()->Clear();
    // With no chart the list stays empty, and the buttons that act on a tool are disabled.
    const int Count = FChart ? FChart->Tools()->Count() : 0;
    for (int i = 0; i < Count; ++i) {
        TTeeCustomTool* Tool = FChart->Tools()->Tool(i);
        LBTools->Items()->AddObject(Tool->Description(), Tool);
    }
    CBActive->SetEnabled(Count > 0);
    BDelete->SetEnabled(Count > 0);
}

TTeeCustomTool* TFormTeeTools::SelectedTool() const
{
    const int Index = LBTools->ItemIndex();
    if (Index < 0)
        return nullptr;
    return dynamic_cast<TTeeCustomTool*>(LBTools->Items()->Objects(Index));
}

bool TFormTeeTools::SelectTool(TTeeCustomTool* Tool)
{
    // The lookup runs first; a null tool is still rejected, even if some row had a null object.
    const int Index = LBTools->Items()->IndexOfObject(Tool);
    if (Tool == nullptr || Index < 0)
        return false;
    LBTools->SetItemIndex(Index);
    ShowSelectedTool();
    return true;
}

void TFormTeeTools::LBToolsClick(TObject*)
{
    ShowSelectedTool();
}

void TFormTeeTools::FreeToolEditor()
{
    // The field is cleared before the delete, so the reference never points at a form being
    // destroyed.
    TCustomForm* Editor = FToolEditor;
    FToolEditor = nullptr;
    delete Editor;
}

void TFormTeeTools::ForgetTools()
{
    FreeToolEditor();
    LBTools->Items()->Clear();
    for (TControl* C : {static_cast<TControl*>(CBActive), static_cast<TControl*>(BDelete),
                        static_cast<TControl*>(BMoveUp), static_cast<TControl*>(BMoveDown)})
        C->SetEnabled(false);
}

void TFormTeeTools::ShowSelectedTool()
{
    TTeeCustomTool* Tool = SelectedTool();
    if (Tool == nullptr) {
        UpdateMoveButtons();
        return;
    }
    // FShowing makes CBActiveClick ignore the click that SetChecked may fire, so showing a tool
    // never writes Active back to it.
    FShowing = true;
    CBActive->SetChecked(Tool->Active());
    FShowing = false;
    // The previous editor goes before the new one is made, so Panel1 holds at most one editor.
    FreeToolEditor();
    // The editor class is looked up by the name the tool gives; an unknown or uncreatable class
    // leaves Panel1 empty.
    const TMetaClass* EditorClass = GetClass(Tool->GetEditorClassName());
    if (EditorClass != nullptr && EditorClass->CanCreate()) {
        // The page owns the editor, and Made frees anything that is not a form.
        std::unique_ptr<TComponent> Made(EditorClass->Create(this));
        if (auto* Editor = dynamic_cast<TCustomForm*>(Made.get())) {
            Made.release();
            FToolEditor = Editor;
            // The editor is embedded with the tool as its tag, the same way this page receives its
            // chart.
            EmbedEditorForm(Editor, Panel1, Tool);
        }
    }
    UpdateMoveButtons();
    if (PBottom->Visible())
        PBottom->SetCaption(Tool->Name());
}

// Up needs a row above and down needs a row below; with no selection (index -1) both are off.
// Example: with 3 rows, index 2 enables up only.
void TFormTeeTools::UpdateMoveButtons()
{
    const int Index = LBTools->ItemIndex();
    BMoveUp->SetEnabled(Index > 0);
    BMoveDown->SetEnabled(Index >= 0 && Index < LBTools->Items()->Count() - 1);
}

void TFormTeeTools::CBActiveClick(TObject*)
{
    if (TTeeCustomTool* Tool = SelectedTool(); Tool && !FShowing)
        Tool->SetActive(CBActive->Checked());
}

void TFormTeeTools::BAddClick(TObject*)
{
    if (!FChart)
        return;
    // The gallery has no owner and lives only for this call.
    TTeeToolsGallery Gallery(nullptr);
    if (Gallery.ShowModal() != mrOk || Gallery.SelectedTool() == nullptr)
        return;
    // A new tool goes with the others: owned by the chart when one of them is.
    TComponent* Owner = FChart->Owner();
    // Example: if any existing tool is owned by the chart, the new one is too; otherwise it takes
    // the chart's owner.
    for (int i = 0; i < FChart->Tools()->Count(); ++i)
        if (FChart->Tools()->Tool(i)->Owner() == FChart)
            Owner = FChart;
    // Made frees the new object if it is not a tool.
    std::unique_ptr<TComponent> Made(Gallery.SelectedTool()->Create(Owner));
    auto* Tool = dynamic_cast<TTeeCustomTool*>(Made.get());
    if (Tool == nullptr)
        return;
    Made.release();
    FChart->Tools()->Add(Tool);
    Tool->SetParentChart(FChart);
    // The chart drops a tool freed elsewhere from its list.
    Tool->FreeNotification(FChart);
    // The name is made unique among the components of Owner, which is the tool's owner.
    Tool->SetName(MakeUniqueComponentName(Owner, "ChartTool"));
    FillTools();
    // The new tool is last in the chart's list and FillTools keeps that order, so the last row is
    // the new tool.
    LBTools->SetItemIndex(LBTools->Items()->Count() - 1);
    if (LBTools->CanFocus())
        LBTools->SetFocus();
    ShowSelectedTool();
    FChart->Invalidate();
}

void TFormTeeTools::BDeleteClick(TObject*)
{
    TTeeCustomTool* Tool = SelectedTool();
    if (Tool == nullptr || !FChart)
        return;
    if (!AskYesNo(Format("Delete %s ?", Tool->Description())))
        return;
    // The index is read before FillTools clears the list.
    const int Index = LBTools->ItemIndex();
    // The editor is freed before the tool it edits is deleted.
    FreeToolEditor();
    FChart->Tools()->Remove(Tool);
    delete Tool;
    FillTools();
    const int Count = LBTools->Items()->Count();
    // The selection moves to the row above the deleted one, but deleting either of the first two
    // rows selects the last row. Example: with 5 rows, deleting index 3 leaves 4 rows with index 2
    // selected, and deleting index 1 selects index 3.
    if (Count > 0)
        LBTools->SetItemIndex(Index < 2 ? Count - 1 : Index - 1);
    BDelete->SetEnabled(LBTools->ItemIndex() >= 0);
    ShowSelectedTool();
    FChart->Invalidate();
}

void TFormTeeTools::MoveTool(int Delta)
{
    // Delta is -1 or +1. A move past either end, or one made with no chart or no selection, does
    // nothing.
    const int Index = LBTools->ItemIndex();
    const int Other = Index + Delta;
    if (!FChart || Index < 0 || Other < 0 || Other >= LBTools->Items()->Count())
        return;
    TTeeCustomTool* Tool = SelectedTool();
    auto* OtherTool = dynamic_cast<TTeeCustomTool*>(LBTools->Items()->Objects(Other));
    // The rows swap first. The chart's list then swaps by its own indexes, found by tool, so it is
    // right even where the two orders differ.
    LBTools->Items()->Exchange(Index, Other);
    TChartTools* Tools = FChart->Tools();
    const int A = Tools->IndexOf(Tool);
    const int B = Tools->IndexOf(OtherTool);
    if (A >= 0 && B >= 0)
        Tools->Exchange(A, B);
    // The stream writes tools in their owner's order: it follows the list's.
    if (Tool && OtherTool && Tool->Owner() && Tool->Owner() == OtherTool->Owner()) {
        // Swapping component indexes is done only between two tools with the same owner.
        const int IndexA = Tool->ComponentIndex();
        const int IndexB = OtherTool->ComponentIndex();
        Tool->SetComponentIndex(IndexB);
        OtherTool->SetComponentIndex(IndexA);
    }
    // The selection follows the moved tool.
    LBTools->SetItemIndex(Other);
    FChart->Repaint();
    UpdateMoveButtons();
}

void TFormTeeTools::BMoveUpClick(TObject*)
{
    MoveTool(-1);
}

void TFormTeeTools::BMoveDownClick(TObject*)
{
    MoveTool(1);
}
