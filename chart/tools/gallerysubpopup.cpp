/*
 * Runs the pop-up sub-gallery for the main gallery panel's selected sample. RunSubGallery builds a
 * TSubGalleryForm, registers the form and its panel on the main panel, and fills the panel with
 * one sample per sub-style of the selected series class. It then shows the form modally and frees
 * it afterwards. While the form is registered, ApplyChosenSubStyle can write the chosen sub-style
 * into the main sample and close the form with OK; Escape closes it with Cancel instead.
 */
#include "chart/tools/gallerysubpopup.h"

#include "chart/core/seriesfactory.h"
#include "chart/tools/gallerylooks.h"
#include "chart/tools/teegallerypanel.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/paintbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/input.h"

#include <memory>

TSubGalleryForm::TSubGalleryForm(TChartGalleryPanel* Main) : TForm(Main)
{
    SetBorderStyle(bsNone);
    // Key preview lets the form see Escape before the sub-panel does; every other key is passed on
    // to the sub-panel.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject* S, Word& Key, TShiftState Shift) { FormKeyDown(S, Key, Shift); };

    MarkerPanel = new TPanel(this);
    MarkerPanel->SetParent(this);
    MarkerPanel->SetAlign(alTop);
    MarkerPanel->SetHeight(12);
    MarkerPanel->SetCaption("");
    MarkerPanel->OnClick = [this](TObject* S) { MarkerClick(S); };
    Marker = new TPaintBox(this);
    Marker->SetParent(MarkerPanel);
    // An 8 x 8 paint box inside the 12-pixel strip; a click on the box or on the strip closes the
    // pop-up with OK.
    Marker->SetBounds(4, 2, 8, 8);
    Marker->OnClick = [this](TObject* S) { MarkerClick(S); };
    Marker->OnPaint = [this](TObject* S) { MarkerPaint(S); };

    SubPanel = new TChartGalleryPanel(this);
    SubPanel->SetParent(this);
    SubPanel->SetAlign(alClient);
    SubPanel->SetView3D(Main->View3D());
    // The pop-up's samples get no marker, so no sub-gallery can be opened from inside one.
    SubPanel->SetDisplaySub(false);
    SubPanel->SetMainPanel(Main);
    SubPanel->OnSelectedChart = [Main](TObject* S) { Main->SubChartChosen(S); };
}

void TSubGalleryForm::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE)
        SetModalResult(mrCancel);
    else
        SubPanel->KeyDown(Key, Shift);
}

void TSubGalleryForm::MarkerClick(TObject*)
{
    SetModalResult(mrOk);
}

void TSubGalleryForm::MarkerPaint(TObject*)
{
    TCanvas* C = Marker->Canvas();
    C->Brush()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetStyle(psClear);
    C->Polygon({Point(0, 8), Point(4, 0), Point(9, 8)});
    C->Pen()->SetStyle(psSolid);
}

void RunSubGallery(TChartGalleryPanel* Main)
{
    // One pop-up at a time: an open one is in its modal loop further up the stack, where
    // freeing it would pull the form from under that loop.
    if (Main->SubGalleryForm() != nullptr)
        return;
    TGalleryChart* Selected = Main->SelectedChart();
    if (Selected == nullptr || Selected->SeriesCount() == 0)
        return;
    // The selected sample loses its highlight while the pop-up covers it; HighlightSelected puts
    // the highlight back once the pop-up is gone.
    SetPlainLook(Selected, Main->View3D());
    // The pop-up's top left corner sits at the sample's bottom left corner, in screen coordinates.
    const TPoint At =
        Main->ClientToScreen(Point(Selected->Left(), Selected->Top() + Selected->Height()));
    auto* Form = new TSubGalleryForm(Main);
    // Registered before the modal loop starts, so SubGalleryForm is set for the whole time the
    // loop runs.
    Main->SetSubGallery(Form, Form->SubPanel);
    Form->SetLeft(At.X);
    Form->SetTop(At.Y);
    FillSubGalleryPanel(Form->SubPanel, Selected->Series(0)->ClassType());
    Form->SubPanel->HighlightSelected();
    // Freed in any case: the modal loop may end by an exception.
    std::unique_ptr<TSubGalleryForm> Owned(Form);
    const bool Chosen = Form->ShowModal() == mrOk;
    Owned.reset();
    // Cleared after the form is freed, so no pointer to the freed form stays on Main.
    Main->SetSubGallery(nullptr, nullptr);
    if (Chosen && Main->OnSubSelected)
        Main->OnSubSelected(Main);
    Main->HighlightSelected();
}

void FillSubGalleryPanel(TChartGalleryPanel* Sub, TChartSeriesClass SeriesClass)
{
    TTeeSeriesType Entry;
    Entry.SeriesClass = SeriesClass;
    Entry.NumGallerySeries = 1;
    // A temporary series of the class, made only to list its sub-styles; it is freed before the
    // layout is computed.
    std::unique_ptr<TComponent> Made(SeriesClass->Create(nullptr));
    auto* Series = dynamic_cast<TChartSeries*>(Made.get());
    Sub->ClearCharts();
    if (Series != nullptr)
        Series->ListGalleryStyles([&](const std::string& Name) {
            Entry.Description = Name;
            // The count taken before CreateGalleryChart is the new sample's own index, and that
            // index is also the sub-style the sample gets.
            const int N = Sub->Charts().Count();
            TGalleryChart* Chart = Sub->CreateGalleryChart(Entry);
            for (int I = 0; I < Chart->SeriesCount(); ++I)
                Chart->Series(I)->ApplyGalleryStyle(N);
        });
    Made.reset();
    Sub->CalcCellSize();
    const int Rows = GallerySubRows(Sub->Charts().Count(), Sub->NumCols());
    if (TCustomForm* Form = Sub->ParentForm())
        Form->SetHeight(Rows * Sub->CellHeight() + 8);
    Sub->SetNumRows(Rows);
}

void ApplyChosenSubStyle(TChartGalleryPanel* Main, TChartGalleryPanel* Sub)
{
    TGalleryChart* Target = Main->SelectedChart();
    if (Sub == nullptr || Target == nullptr || Target->SeriesCount() == 0)
        return;
    // The chosen sample's position on Sub is the sub-style number, which is stored in Tag.
    const int N = Sub->Charts().IndexOf(Sub->SelectedChart());
    Target->SetTag(N);
    if (N != 0) {
        for (int I = 0; I < Target->SeriesCount(); ++I)
            Target->Series(I)->ApplyGalleryStyle(N);
    } else {
        // Sub-style 0 is the plain one: instead of a style being applied, the series are rebuilt
        // as the same number of fresh series of the same class.
        const int Count = Target->SeriesCount();
        const TMetaClass* SeriesClass = Target->Series(0)->ClassType();
        Target->FreeAllSeries();
        for (int I = 0; I < Count; ++I)
            MakeSeriesOfClass(nullptr, Target, SeriesClass, nullptr);
        Target->Series(0)->SetChartView3D(Main->View3D());
        for (int I = 0; I < Target->SeriesCount(); ++I)
            Target->Series(I)->PrepareForGallery(true);
    }
    // Ends the modal loop with OK whenever a pop-up is open.
    if (TCustomForm* Form = Main->SubGalleryForm())
        Form->SetModalResult(mrOk);
}
