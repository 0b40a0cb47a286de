/*
 * Builds the chart editor dialog: a main page control (Chart, Series, Data, Tools, Export, Print)
 * whose Chart tab holds a sub page control of nine sheets, a series list with its buttons, and a
 * bottom panel with Help and Close. Page contents are built when shown: the sub sheets by
 * TEditFormSubPages, the main tabs by TEditFormMainPages, and the Series tab by a TFormTeeSeries
 * embedded on first use. Both page controls stay disabled until SetEditedChart gives a chart;
 * FormShow then applies HiddenPages, picks StartPage and opens a series, a tool or the first list
 * row. The series list box drives the button states and keeps the embedded editor's series list in
 * step.
 */
#include "chart/tools/teeeditcha.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/teefunction.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/editformmainpages.h"
#include "chart/tools/editformsubpages.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/seriessourcepage.h"
#include "chart/tools/shellopendocument.h"
#include "chart/tools/teeediseri.h"
#include "chart/tools/teeeditroutines.h"
#include "chart/tools/teelisb.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/application.h"
#include "platform/ui/helpservice.h"

namespace {

// Help context shared by the form and the sub page control, and sent by the Help button.
constexpr int EditorHelpContext = 726;

// Runs during static initialisation and registers the form class by name; the constructor touches
// the flag so it counts as used.
const bool charteditformRegistered = (RegisterClass<TChartEditForm>(), true);

} // namespace

TChartEditForm::TChartEditForm(TComponent* AOwner)
    : TForm(AOwner), FSubPages(std::make_unique<TEditFormSubPages>(this)),
      FMainPages(std::make_unique<TEditFormMainPages>(this))
{
    (void)charteditformRegistered;
    SetCaption("");
    SetPosition(poScreenCenter);
    SetHelpContext(EditorHelpContext);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetClientWidth(414);
    SetClientHeight(320);
    // Every page is laid out for this room and keeps its controls where they were put: a smaller
    // form would cut them, so it grows but never shrinks below it.
    Constraints()->SetMinWidth(Width());
    Constraints()->SetMinHeight(Height());

    MakeBottom();
    MainPage = NewControl<TPageControl>(this, this, "MainPage", 0, 0, 414, 286);
    MainPage->SetAlign(alClient);
    MainPage->SetHotTrack(true);
    // The bottom panel was made first, but the pages come first in the tab order: the form
    // opens on them, and Close, not a focused Help, is the button drawn as default.
    MainPage->SetTabOrder(0);
    TabChart = NewSheet(this, MainPage, "TabChart", "Chart");
    SubPage = NewControl<TPageControl>(this, TabChart, "SubPage", 0, 0, 406, 258);
    SubPage->SetAlign(alClient);
    SubPage->SetHelpContext(EditorHelpContext);
    TabSeriesList = NewSheet(this, SubPage, "TabSeriesList", "Series");
    TabGeneral = NewSheet(this, SubPage, "TabGeneral", "General");
    TabAxis = NewSheet(this, SubPage, "TabAxis", "Axis");
    TabTitle = NewSheet(this, SubPage, "TabTitle", "Titles");
    TabLegend = NewSheet(this, SubPage, "TabLegend", "Legend");
    TabPanel = NewSheet(this, SubPage, "TabPanel", "Panel");
    TabPaging = NewSheet(this, SubPage, "TabPaging", "Paging");
    TabWalls = NewSheet(this, SubPage, "TabWalls", "Walls");
    Tab3D = NewSheet(this, SubPage, "Tab3D", "3D");
    TabSeries = NewSheet(this, MainPage, "TabSeries", "Series");
    TabData = NewSheet(this, MainPage, "TabData", "Data");
    TabTools = NewSheet(this, MainPage, "TabTools", "Tools");
    TabExport = NewSheet(this, MainPage, "TabExport", "Export");
    TabPrint = NewSheet(this, MainPage, "TabPrint", "Print");
    // Needs TabSeriesList to exist, as the list and its buttons are placed on it.
    MakeSeriesList();
    MainPage->SetActivePage(TabChart);
    SubPage->SetActivePage(TabSeriesList);
    // Both stay disabled until SetEditedChart gives a non-null chart.
    MainPage->SetEnabled(false);
    SubPage->SetEnabled(false);

    OnShow = [this](TObject* S) { FormShow(S); };
    OnCloseQuery = [this](TObject* S, bool& CanClose) { FormCloseQuery(S, CanClose); };
    MainPage->OnChanging = [this](TObject* S, bool& Allow) { MainPageChanging(S, Allow); };
    MainPage->OnChange = [this](TObject* S) { MainPageChange(S); };
    SubPage->OnChange = [this](TObject* S) { SubPageChange(S); };
}

TChartEditForm::~TChartEditForm()
{
    // The list box outlives the buttons it would update while the components go.
    Destroying();
    LBSeries->OnRefresh = nullptr;
    LBSeries->OnOtherItemsChange = nullptr;
    LBSeries->OnDblClickSeries = nullptr;
}

void TChartEditForm::MakeSeriesList()
{
    PanRight = NewControl<TPanel>(this, TabSeriesList, "PanRight", 317, 0, 89, 230);
    PanRight->SetAlign(alRight);
    PanRight->SetBevelOuter(bvNone);
    BMoveUP = NewControl<TSpeedButton>(this, PanRight, "BMoveUP", 8, 6, 23, 22);
    BMoveUP->SetFlat(true);
    // Two glyphs per button; the bitmaps are only loaded in FormShow.
    BMoveUP->SetNumGlyphs(2);
    BMoveDown = NewControl<TSpeedButton>(this, PanRight, "BMoveDown", 36, 6, 23, 22);
    BMoveDown->SetFlat(true);
    BMoveDown->SetNumGlyphs(2);
    BAddSeries = NewControl<TButton>(this, PanRight, "BAddSeries", 8, 36, 75, 25, "&Add...");
    BDeleteSeries = NewControl<TButton>(this, PanRight, "BDeleteSeries", 8, 66, 75, 25, "&Delete");
    BRenameSeries =
        NewControl<TButton>(this, PanRight, "BRenameSeries", 8, 96, 75, 25, "&Title...");
    BCloneSeries = NewControl<TButton>(this, PanRight, "BCloneSeries", 8, 126, 75, 25, "C&lone");
    BChangeTypeSeries =
        NewControl<TButton>(this, PanRight, "BChangeTypeSeries", 8, 156, 75, 25, "&Change...");
    LBSeries = NewControl<TChartListBox>(this, TabSeriesList, "LBSeries", 0, 0, 317, 230);
    LBSeries->SetAlign(alClient);

    LBSeries->OnOtherItemsChange = [this](TObject* S) { LBSeriesOtherItemsChange(S); };
    LBSeries->OnDblClickSeries = [this](TChartListBox* S, int I) { LBSeriesDblClickSeries(S, I); };
    // Each refresh of the list recomputes which series buttons are enabled.
    LBSeries->OnRefresh = [this](TObject*) { UpdateSeriesButtons(); };
    BMoveUP->OnClick = [this](TObject* S) { BMoveUPClick(S); };
    BMoveDown->OnClick = [this](TObject* S) { BMoveDownClick(S); };
    BAddSeries->OnClick = [this](TObject* S) { BAddSeriesClick(S); };
    BDeleteSeries->OnClick = [this](TObject* S) { BDeleteSeriesClick(S); };
    BRenameSeries->OnClick = [this](TObject* S) { BRenameSeriesClick(S); };
    BCloneSeries->OnClick = [this](TObject* S) { BCloneSeriesClick(S); };
    BChangeTypeSeries->OnClick = [this](TObject* S) { BChangeTypeSeriesClick(S); };
}

void TChartEditForm::MakeBottom()
{
    PanBottom = NewControl<TPanel>(this, this, "PanBottom", 0, 286, 414, 34);
    PanBottom->SetAlign(alBottom);
    PanBottom->SetBevelOuter(bvNone);
    // The library's address has no text of its own here, and the label stays hidden.
    LabelWWW = NewControl<TLabel>(this, PanBottom, "LabelWWW", 8, 10, 200, 13);
    LabelWWW->Font()->SetColor(clBlue);
    LabelWWW->Font()->SetStyle(TFontStyles{fsUnderline});
    LabelWWW->SetVisible(false);
    ButtonHelp = NewControl<TButton>(this, PanBottom, "ButtonHelp", 250, 5, 75, 25, "&Help...");
    BClose = NewControl<TButton>(this, PanBottom, "BClose", 332, 5, 75, 25, "Close");
    BClose->SetDefault(true);
    BClose->SetCancel(true);
    // Close is both default and cancel with mrCancel, so Enter and Escape both close the dialog.
    BClose->SetModalResult(mrCancel);
    ButtonHelp->OnClick = [this](TObject* S) { ButtonHelpClick(S); };
    LabelWWW->OnClick = [this](TObject* S) { LabelWWWClick(S); };
}

void TChartEditForm::SetEditedChart(TCustomChart* Value)
{
    FChart = Value;
    LBSeries->SetChart(Value);
    MainPage->SetEnabled(Value != nullptr);
    SubPage->SetEnabled(Value != nullptr);
}

// Clears the axis, title and wall targets handed to the sub pages; the list and page controls are
// touched only while the form is not being destroyed.
void TChartEditForm::ForgetChart()
{
    FAxis = nullptr;
    FTitle = nullptr;
    FWall = nullptr;
    if (LBSeries != nullptr && !ComponentState().Contains(csDestroying)) {
        LBSeries->SetChart(nullptr);
        MainPage->SetEnabled(false);
        SubPage->SetEnabled(false);
    }
}

TCustomForm* TChartEditForm::SubPageForm(int Index) const
{
    return FSubPages->Page(Index);
}

void TChartEditForm::FormShow(TObject*)
{
    auto Up = std::make_unique<TBitmap>();
    auto Down = std::make_unique<TBitmap>();
    LoadMoveArrowGlyphs(Up.get(), Down.get());
    BMoveUP->SetGlyph(Up.get());
    BMoveDown->SetGlyph(Down.get());
    LabelWWW->SetVisible(false);
    // The Tools tab shows only when some tool type is registered.
    TabTools->SetTabVisible(TeeToolTypes().Count() > 0);

    LBSeries->SetChart(EditedChart());
    // A caption set by the host is kept; otherwise it becomes, say, "Editing Chart1".
    if (Caption().empty() && EditedChart() != nullptr)
        SetCaption(Format("Editing %s", EditedChart()->Name()));
    // Hidden pages are applied first so ActivateStartPage sees which sheets are visible.
    ApplyHiddenPages();
    ActivateStartPage();
    // Hiding the active sheet may have made another one active.
    ShowSubPage();

    // OpenSeries wins over SelectedTool, which wins over the first row; an OpenSeries missing from
    // the list leaves everything else undone.
    if (OpenSeries() != nullptr) {
        const int Row = LBSeries->Items()->IndexOfObject(OpenSeries());
        if (Row >= 0) {
            LBSeries->SetItemIndex(Row);
            LBSeriesDblClickSeries(LBSeries, Row);
        }
    } else if (SelectedTool() != nullptr && TabTools->TabVisible()) {
        MainPage->SetActivePage(TabTools);
        MainPageChange(MainPage);
    } else if (LBSeries->Items()->Count() > 0) {
        LBSeries->SetItemIndex(0);
        // With multi-select the item index alone does not select the row.
        if (LBSeries->MultiSelect())
            LBSeries->SetSelected(0, true);
        UpdateSeriesButtons();
    } else
        UpdateSeriesButtons();
}

void TChartEditForm::ApplyHiddenPages()
{
    TTabSheet* const Sheets[] = {TabSeriesList, TabGeneral, TabAxis,  TabTitle, TabLegend,
                                 TabPanel,      TabPaging,  TabWalls, Tab3D};
    for (int I = 0; I < ChartSubPageCount; ++I)
        if (HiddenPages.Contains(static_cast<TChartEditorHiddenPage>(I)))
            Sheets[I]->SetTabVisible(false);
    const struct {
        TChartEditorHiddenPage Bit;
        TTabSheet* Sheet;
    } Main[] = {
        {cetData, TabData}, {cetExport, TabExport}, {cetTools, TabTools}, {cetPrint, TabPrint}};
    for (const auto& M : Main)
        if (HiddenPages.Contains(M.Bit))
            M.Sheet->SetTabVisible(false);
    // The parent check makes this run once; the sub pages then sit directly on the form and the
    // main tabs are hidden.
    if (HiddenPages.Contains(cetChartPagesOnly) && SubPage->Parent() != this) {
        SubPage->SetParent(this);
        SubPage->SetTabOrder(0);
        MainPage->SetVisible(false);
        // The main tabs' row and border are gone, and the least size with them.
        Constraints()->SetMinHeight(Constraints()->MinHeight() - 26);
        Constraints()->SetMinWidth(Constraints()->MinWidth() - 10);
        SetHeight(Height() - 26);
        SetWidth(Width() - 10);
    }
}

void TChartEditForm::ActivateStartPage()
{
    // An out-of-range StartPage is ignored and the series list sheet stays active.
    if (StartPage < 0 || StartPage >= ChartSubPageCount)
        return;
    TSubPagesVisible Visible{};
    for (int I = 0; I < ChartSubPageCount; ++I)
        Visible[static_cast<std::size_t>(I)] = SubPage->Pages(I)->TabVisible();
    // ChooseStartPage picks from the visible sheets; a negative result leaves the active sheet
    // unchanged, otherwise StartPage is overwritten with the chosen index.
    StartPage = ChooseStartPage(StartPage, Visible);
    if (StartPage < 0)
        return;
    SubPage->SetActivePage(SubPage->Pages(StartPage));
}

void TChartEditForm::SubPageChange(TObject*)
{
    ShowSubPage();
}

void TChartEditForm::ShowSubPage()
{
    TTabSheet* Sheet = SubPage->ActivePage();
    if (Sheet == nullptr)
        return;
    const int Index = Sheet->PageIndex();
    // The axis, title and wall targets are passed as they stand and may be nullptr.
    FSubPages->Build(Index, Sheet, TSubPageTargets{EditedChart(), FAxis, FTitle, FWall});
    if (Sheet == Tab3D)
        FSubPages->Update3D(EditedChart());
}

void TChartEditForm::MainPageChanging(TObject*, bool& AllowChange)
{
    // Leaving a main tab is refused while the embedded series editor's Data Source page cannot be
    // left.
    AllowChange = FSeriesEditor == nullptr || FSeriesEditor->Source()->CanLeave();
}

void TChartEditForm::MainPageChange(TObject*)
{
    TTabSheet* Page = MainPage->ActivePage();
    if (Page == TabSeries)
        ShowSeriesPage();
    else if (Page == TabData)
        FMainPages->ShowData(TabData, EditedChart());
    else if (Page == TabTools) {
        FMainPages->ShowTools(TabTools, EditedChart(), SelectedTool());
        FTool = nullptr;
    } else if (Page == TabExport)
        FMainPages->ShowExport(TabExport, EditedChart());
    else if (Page == TabPrint)
        FMainPages->ShowPrint(TabPrint, EditedChart());
    else if (Page == TabChart)
        ShowSubPage();
}

void TChartEditForm::ShowSeriesPage()
{
    // Later visits only change the edited series; the first one builds and embeds the series
    // editor.
    if (FSeriesEditor != nullptr) {
        FSeriesEditor->SetEditedSeries(LBSeries->SelectedSeries());
    } else {
        FSeriesEditor = new TFormTeeSeries(this);
        // The list box fills the editor's series combo, so both lists share one order;
        // LBSeriesOtherItemsChange relies on that when it copies the index.
        LBSeries->SetOtherItems(FSeriesEditor->CBSeries->Items());
        FSeriesEditor->SetBorderIcons(TBorderIcons{});
        FSeriesEditor->SetBorderStyle(bsNone);
        FSeriesEditor->SetPosition(poDesigned);
        FSeriesEditor->SetParent(TabSeries);
        FSeriesEditor->SetAlign(alClient);
        // The show flags are set before the form shows, as ShowSeries reads them when deciding tab
        // visibility.
        FSeriesEditor->ShowDataSource = SeriesButtons.Contains(cebDataSource);
        FSeriesEditor->ShowGeneral = !HiddenPages.Contains(cetSeriesGeneral);
        FSeriesEditor->ShowMarks = !HiddenPages.Contains(cetSeriesMarks);
        FSeriesEditor->ShowPersistent = ShowPersistent;
        FSeriesEditor->SetEditedSeries(LBSeries->SelectedSeries());
        LBSeries->FillSeries(LBSeries->SelectedSeries());
        FSeriesEditor->Show();
    }
    // Runs on every visit; without a selected series the editor hides its pages.
    FSeriesEditor->SelectSeriesInList();
}

void TChartEditForm::UpdateSeriesButtons()
{
    TSeriesButtonInput In;
    In.Allowed = SeriesButtons;
    // With no chart or an empty chart no series is taken and In keeps its defaults, HasSeries
    // false.
    TChartSeries* S = EditedChart() != nullptr && EditedChart()->SeriesCount() > 0
                          ? LBSeries->SelectedSeries()
                          : nullptr;
    if (S != nullptr) {
        In.HasSeries = true;
        In.Inherited = S->ComponentState().Contains(csAncestor);
        In.Style = S->Style();
        // Without multi-select the count is 1.
        In.SelectedCount = LBSeries->MultiSelect() ? LBSeries->SelCount() : 1;
        In.Index = LBSeries->ItemIndex();
        In.Count = LBSeries->Items()->Count();
    }
    const TSeriesButtonStates States = SeriesButtonStates(In);
    BAddSeries->SetEnabled(States.Add);
    BDeleteSeries->SetEnabled(States.Delete);
    BRenameSeries->SetEnabled(States.Title);
    BChangeTypeSeries->SetEnabled(States.Change);
    BCloneSeries->SetEnabled(States.Clone);
    BMoveUP->SetEnabled(States.Up);
    BMoveDown->SetEnabled(States.Down);
}

void TChartEditForm::BAddSeriesClick(TObject*)
{
    TChartSeries* Made = LBSeries->AddSeries();
    // Only a series with a function type jumps to its Data Source page; a nullptr result (nothing
    // added) stops here.
    if (Made == nullptr || Made->FunctionType() == nullptr)
        return;
    MainPage->SetActivePage(TabSeries);
    ShowSeriesPage();
    FSeriesEditor->PageSeries->SetActivePage(FSeriesEditor->TabDataSource);
    // Called directly so the Data Source page loads at once.
    FSeriesEditor->PageSeriesChange(FSeriesEditor->PageSeries);
}

void TChartEditForm::EditorTakesSelection()
{
    if (FSeriesEditor == nullptr)
        return;
    // The edited series is cleared before the editor pages are freed, so nothing reads the deleted
    // or retyped series, then the editor takes the list's new selection.
    FSeriesEditor->SetEditedSeries(nullptr);
    FSeriesEditor->FreeEditorPages();
    FSeriesEditor->SetEditedSeries(LBSeries->SelectedSeries());
}

void TChartEditForm::BDeleteSeriesClick(TObject*)
{
    LBSeries->DeleteSeries();
    EditorTakesSelection();
}

void TChartEditForm::BRenameSeriesClick(TObject*)
{
    LBSeries->RenameSeries();
    // Focus returns to the list only when the editor is a top-level form.
    if (Parent() == nullptr)
        SetActiveControl(LBSeries);
}

void TChartEditForm::BCloneSeriesClick(TObject*)
{
    LBSeries->CloneSeries();
}

void TChartEditForm::BChangeTypeSeriesClick(TObject*)
{
    LBSeries->ChangeTypeSeries();
    EditorTakesSelection();
}

void TChartEditForm::BMoveUPClick(TObject*)
{
    LBSeries->MoveUp();
}

void TChartEditForm::BMoveDownClick(TObject*)
{
    LBSeries->MoveDown();
}

void TChartEditForm::LBSeriesDblClickSeries(TChartListBox*, int)
{
    MainPage->SetActivePage(TabSeries);
    ShowSeriesPage();
}

void TChartEditForm::LBSeriesOtherItemsChange(TObject*)
{
    // Keeps the embedded editor's combo on the same row as the list.
    if (FSeriesEditor != nullptr)
        FSeriesEditor->CBSeries->SetItemIndex(LBSeries->ItemIndex());
}

void TChartEditForm::FormCloseQuery(TObject*, bool& CanClose)
{
    // The embedded series editor can refuse the close, as its Data Source page decides.
    if (FSeriesEditor != nullptr)
        FSeriesEditor->FormCloseQuery(FSeriesEditor, CanClose);
}

void TChartEditForm::ButtonHelpClick(TObject*)
{
    if (Application != nullptr)
        Application->HelpCommand(HELP_CONTEXT, HelpContext());
}

void TChartEditForm::LabelWWWClick(TObject*) {}
