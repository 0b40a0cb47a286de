/*
 * Builds the editor for one chart series: a header panel and a page control whose "Format" page
 * holds an editor form created from the class name the series reports, while General, Marks and
 * Data Source are delegated to page objects. Those pages read the edited series and the guard
 * state through lambdas. Choosing a series in CBSeries runs ShowSeries, which refreshes the
 * header, decides which tabs are visible, rebuilds the type editor and reopens the page the user
 * had, matched by its caption without '&'. FLoading and FPageLoading keep handlers from writing
 * while loading, and the Data Source page can refuse leaving a page or closing the form.
 */
#include "chart/tools/teeediseri.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriessymbol.h"
#include "chart/core/teecolordialog.h"
#include "chart/core/teecursor.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/serieseditorforms.h"
#include "chart/tools/seriesgeneralpage.h"
#include "chart/tools/seriesmarkspage.h"
#include "chart/tools/seriessourcepage.h"
#include "chart/tools/seriestypeeditors.h"
#include "chart/tools/teefunceditor.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/paintbox.h"
#include "platform/stdctrls/panel.h"

#include <memory>

// A nullptr sheet gives an empty key; example: "Data &Source" becomes "Data Source".
std::string PageCaptionKey(const TTabSheet* Sheet)
{
    std::string Key;
    if (Sheet != nullptr)
        for (char C : Sheet->Caption())
            if (C != '&')
                Key += C;
    return Key;
}

TFormTeeSeries::TFormTeeSeries(TComponent* AOwner)
    : TForm(AOwner), FEditorForms(std::make_unique<TSeriesEditorForms>(this))
{
    RegisterSeriesTypeEditors();
    SetName("FormTeeSeries");
    SetBorderIcons(TBorderIcons{});
    SetWidth(406);
    SetHeight(284);

    PanelTop = NewControl<TPanel>(this, this, "PanelTop", 0, 0, 398, 25);
    PanelTop->SetAlign(alTop);
    PanelTop->SetBevelOuter(bvNone);
    PanelTop->SetCaption(" ");
    CBSeries = NewControl<TComboBox>(this, PanelTop, "CBSeries", 2, 2, 140, 21);
    CBSeries->SetStyle(csDropDownList);
    CBSeries->SetDropDownCount(16);
    ImageSeries = NewControl<TImage>(this, PanelTop, "ImageSeries", 148, 0, 24, 24);
    ImageSeries->SetTransparent(true);
    LabelSeriesClass = NewControl<TLabel>(this, PanelTop, "LabelSeriesClass", 178, 6, 180, 13);
    PaintBox1 = NewControl<TPaintBox>(this, PanelTop, "PaintBox1", 368, 0, 30, 25);
    PaintBox1->SetAlign(alRight);
    PaintBox1->SetCursor(crTeeHand);
    // Hidden until ShowSeries decides whether the shown series may offer it.
    CBPersistent =
        NewControl<TCheckBox>(this, PanelTop, "CBPersistent", 300, 4, 70, 17, "Persistent");
    CBPersistent->SetVisible(false);

    PageSeries = NewControl<TPageControl>(this, this, "PageSeries", 0, 25, 398, 230);
    PageSeries->SetAlign(alClient);
    PageSeries->SetHotTrack(true);
    TheTabSheet = NewSheet(this, PageSeries, "TheTabSheet", "Format");
    TabGeneral = NewSheet(this, PageSeries, "TabGeneral", "General");
    TabMarks = NewSheet(this, PageSeries, "TabMarks", "Marks");
    TabDataSource = NewSheet(this, PageSeries, "TabDataSource", "Data Source");

    // The pages get lambdas, so each call reads the series and guard state current at that moment.
    auto Edited = [this] { return EditedSeries(); };
    auto IsGuarded = [this] { return Guarded(); };
    FGeneral = std::make_unique<TSeriesGeneralPage>(this, TabGeneral, Edited, IsGuarded);
    FMarks = std::make_unique<TSeriesMarksPage>(this, TabMarks, Edited, IsGuarded);
    FSource = std::make_unique<TSeriesSourcePage>(this, TabDataSource, Edited);
    PageSeries->SetActivePage(TheTabSheet);

    OnShow = [this](TObject* S) { FormShow(S); };
    OnCloseQuery = [this](TObject* S, bool& CanClose) { FormCloseQuery(S, CanClose); };
    CBSeries->OnChange = [this](TObject* S) { CBSeriesChange(S); };
    PageSeries->OnChanging = [this](TObject* S, bool& Allow) { PageSeriesChanging(S, Allow); };
    PageSeries->OnChange = [this](TObject* S) { PageSeriesChange(S); };
    CBPersistent->OnClick = [this](TObject* S) { CBPersistentClick(S); };
    PaintBox1->OnPaint = [this](TObject* S) { PaintBox1Paint(S); };
    PaintBox1->OnClick = [this](TObject* S) { PaintBox1Click(S); };
}

TFormTeeSeries::~TFormTeeSeries()
{
    // The editors go with the form's components; only the bookkeeping is dropped here.
    FEditorForms->FreeAll(TheTabSheet, false);
}

void TFormTeeSeries::FormShow(TObject*)
{
    // FLoading starts true and is only cleared here, so input handlers ignore changes until the
    // form first shows.
    FLoading = false;
    FSource->SetStyleEditorClass(TSeriesSourcePage::dsFunction, TMetaClass::Of<TTeeFuncEditor>());
}

void TFormTeeSeries::FormCloseQuery(TObject*, bool& CanClose)
{
    // The form cannot close while the Data Source page refuses to be left.
    CanClose = FSource->CanLeave();
}

void TFormTeeSeries::SelectSeriesInList()
{
    if (EditedSeries() == nullptr) {
        PageSeries->SetVisible(false);
        return;
    }
    // A series missing from the list gives index -1; CBSeriesChange then finds no series and hides
    // the pages.
    CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(EditedSeries()));
    CBSeriesChange(CBSeries);
}

int TFormTeeSeries::EditorFormCount() const
{
    return FEditorForms->Count();
}

TCustomForm* TFormTeeSeries::EditorForms(int Index) const
{
    return FEditorForms->Forms(Index);
}

void TFormTeeSeries::FreeEditorPages()
{
    // While the page control itself is being destroyed, FreeAll is told not to free the pages.
    const bool Destroying = PageSeries->ComponentState().Contains(csDestroying);
    FEditorForms->FreeAll(TheTabSheet, !Destroying);
}

TCustomForm* TFormTeeSeries::AddEditorToSheet(const TMetaClass* EditorClass, TTabSheet* Sheet,
                                              TObject* Tag)
{
    // A class that does not create a TCustomForm yields nullptr and nothing is recorded or
    // embedded.
    auto* Form = dynamic_cast<TCustomForm*>(EditorClass->Create(this));
    if (Form == nullptr)
        return nullptr;
    // Recorded before embedding so FreeEditorPages finds the form later.
    FEditorForms->Add(Form, Sheet);
    EmbedEditorForm(Form, Sheet, Tag);
    return Form;
}

TCustomForm* TFormTeeSeries::AddEditorPage(const TMetaClass* EditorClass, int PageIndex,
                                           TObject* Tag, const std::string& Caption)
{
    auto* Sheet = new TTabSheet(this);
    Sheet->SetPageControl(PageSeries);
    Sheet->SetPageIndex(PageIndex);
    Sheet->SetCaption(Caption);
    return AddEditorToSheet(EditorClass, Sheet, Tag);
}

void TFormTeeSeries::CBSeriesChange(TObject*)
{
    // FLoading stays set for the whole show, so the loads ShowSeries triggers do not write back
    // into the series.
    FLoading = true;
    // Taken before ShowSeries frees and rebuilds editor pages, so the user returns to the same
    // page by caption.
    const std::string Remembered = PageCaptionKey(PageSeries->ActivePage());
    const int Index = CBSeries->ItemIndex();
    auto* Series =
        Index < 0 ? nullptr : dynamic_cast<TChartSeries*>(CBSeries->Items()->Objects(Index));
    if (Series == nullptr) {
        ImageSeries->SetVisible(false);
        LabelSeriesClass->SetCaption("");
        PageSeries->SetVisible(false);
        // Both exits clear FLoading; leaving it set would keep every guarded handler silent.
        FLoading = false;
        return;
    }
    // Choosing the series already shown leaves the pages as they are.
    if (Series != FShownSeries.Get())
        ShowSeries(Series, Remembered);
    FLoading = false;
}

void TFormTeeSeries::ShowSeries(TChartSeries* Series, std::string ActiveCaption)
{
    // Set first because the page objects read the series through EditedSeries.
    FEditedSeries = Series;
    auto Picture = std::make_unique<TBitmap>();
    Series->LoadClassBitmap(Picture.get());
    ImageSeries->Picture()->Assign(Picture.get());
    PaintBox1->SetVisible(Series->HasSeriesColor());
    // The swatch shows the colour of the series shown, which has just changed.
    PaintBox1->Invalidate();
    const TCustomAxisPanel* Chart = Series->ParentChart();
    LabelSeriesClass->SetCaption(
        SeriesTypeDescription(Series) + ": " +
        (Chart != nullptr ? Chart->SeriesDisplayName(Series) : Series->Name()));
    ImageSeries->SetVisible(true);
    PageSeries->SetVisible(true);

    const TChartSeriesStyle Style = Series->Style();
    TabGeneral->SetTabVisible(ShowGeneral);
    TabMarks->SetTabVisible(ShowMarks);
    // Data Source shows only when the host allows it and the series is neither a template nor
    // marked to hide it.
    TabDataSource->SetTabVisible(ShowDataSource && !Style.Contains(tssIsTemplate) &&
                                 !Style.Contains(tssHideDataSource));
    // Example: the user was on Data Source and picks a template series; that tab is now hidden, so
    // the Format page is reopened instead. An empty caption also falls back to Format.
    if ((ActiveCaption == PageCaptionKey(TabDataSource) && !TabDataSource->TabVisible()) ||
        ActiveCaption.empty())
        ActiveCaption = PageCaptionKey(TheTabSheet);

    FGeneral->GBHorizAxis->SetVisible(Series->NeedsAxes());
    FGeneral->GBVertAxis->SetVisible(Series->NeedsAxes());
    CBPersistent->SetVisible(ShowPersistent && !Style.Contains(tssIsTemplate));
    if (CBPersistent->Visible())
        CBPersistent->SetChecked(Style.Contains(tssIsPersistent));

    // The previous type editor is freed before the new one is built, so only one sits on the
    // Format page.
    FreeEditorPages();
    ShowTypeEditor(Series);
    // Run after ShowTypeEditor, since that decides whether the Format tab is visible.
    ActivatePage(ActiveCaption);

    FSource->CBDataSourcestyle->SetItemIndex(-1);
    // Loads the now active page directly; FLoading, still set by the caller, keeps handlers from
    // writing.
    PageSeriesChange(PageSeries);
    // Recorded last, once the series is fully shown; CBSeriesChange compares against it.
    FShownSeries = Series;
}

void TFormTeeSeries::ShowTypeEditor(TChartSeries* Series)
{
    // An unregistered editor class name gives nullptr and the Format tab is hidden.
    const TMetaClass* EditorClass = GetClass(Series->GetEditorClassName());
    if (EditorClass != nullptr) {
        TheTabSheet->SetTabVisible(true);
        AddEditorToSheet(EditorClass, TheTabSheet, Series);
    } else
        TheTabSheet->SetTabVisible(false);
}

void TFormTeeSeries::ActivatePage(const std::string& Caption)
{
    // Format is the default; an empty caption never matches, and a hidden chosen page falls back
    // to General.
    TTabSheet* Page = TheTabSheet;
    for (int I = 0; I < PageSeries->PageCount(); ++I)
        if (!Caption.empty() && PageCaptionKey(PageSeries->Pages(I)) == Caption) {
            Page = PageSeries->Pages(I);
            break;
        }
    if (!Page->TabVisible())
        Page = TabGeneral;
    PageSeries->SetActivePage(Page);
}

void TFormTeeSeries::PageSeriesChanging(TObject*, bool& AllowChange)
{
    AllowChange = FSource->CanLeave();
    // FPageLoading is set only when the change is allowed and is cleared at the end of
    // PageSeriesChange.
    FPageLoading = AllowChange;
}

void TFormTeeSeries::PageSeriesChange(TObject*)
{
    TTabSheet* Page = PageSeries->ActivePage();
    if (Page == TabGeneral)
        FGeneral->Load();
    else if (Page == TabMarks)
        FMarks->Load();
    else if (Page == TabDataSource)
        FSource->Load();
    FPageLoading = false;
}

void TFormTeeSeries::CBDataSourcestyleChange(TObject*)
{
    FSource->StyleChange();
}

void TFormTeeSeries::CBPersistentClick(TObject*)
{
    TChartSeries* Series = EditedSeries();
    // ShowSeries sets the box while FLoading is true; the guard keeps that from being written back
    // as a user choice.
    if (Series == nullptr || FLoading)
        return;
    // The style set is copied, changed in one flag and set back whole.
    TChartSeriesStyle Style = Series->Style();
    if (CBPersistent->Checked())
        Style.Include(tssIsPersistent);
    else
        Style.Exclude(tssIsPersistent);
    Series->SetStyle(Style);
}

void TFormTeeSeries::PaintBox1Paint(TObject*)
{
    TCanvas* Canvas = PaintBox1->Canvas();
    const TRect R = PaintBox1->ClientRect();
    // The swatch keeps a margin of the header's colour from the header's corner.
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(PanelTop->Color());
    Canvas->FillRect(R);
    // Example: a 30 by 25 box gives a symbol rectangle from (3,3) to (27,22), 24 by 19.
    constexpr int Margin = 3;
    if (TChartSeries* Series = EditedSeries())
        PaintSeriesSymbolOnCanvas(
            Series, Canvas,
            TRect{R.Left + Margin, R.Top + Margin, R.Right - Margin, R.Bottom - Margin});
}

void TFormTeeSeries::PaintBox1Click(TObject*)
{
    TChartSeries* Series = EditedSeries();
    if (Series == nullptr)
        return;
    // The colour the dialog returns is set on the series, and the swatch is repainted at once to
    // show it.
    Series->SetSeriesColor(PickColorInDialog(this, Series->SeriesColor()));
    PaintBox1->Repaint();
}
