// chart/tools/teeprevi.cpp: TChartPreviewer and ShowChartPreview.
#include "chart/tools/teeprevi.h"

#include "chart/tools/printpanelswitch.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <memory>

namespace {

void PublishChartPreviewer()
{
    // The static's initialiser runs once, on the first previewer constructed, so the option names,
    // the editor's Chart and events, and Options, PaperColor and Title with their defaults are
    // published only once.
    static const bool Done = [] {
        RegisterEnumeration<TChartPreviewOption>(
            {"cpoChangePrinter", "cpoSetupPrinter", "cpoResizeChart", "cpoMoveChart",
             "cpoChangeDetail", "cpoChangePaperOrientation", "cpoChangeMargins", "cpoProportional",
             "cpoDragChart", "cpoPrintPanel", "cpoAsBitmap"});
        using E = TCustomChartEditor;
        TPublished<E>()
            .Property("Chart", &E::Chart, &E::SetChart)
            .Field("OnClose", &E::OnClose)
            .Field("OnShow", &E::OnShow);
        using P = TChartPreviewer;
        TPublished<P>()
            .Property("Options", &P::Options, &P::SetOptions)
            .Default(DefaultChartPreviewOptions())
            .Property("PaperColor", &P::PaperColor, &P::SetPaperColor, "TColor")
            .Default(clWhite)
            .Property("Title", &P::Title, &P::SetTitle);
        RegisterClass<TChartPreviewer>();
        return true;
    }();
    (void)Done;
}

} // namespace

TChartPreviewOptions DefaultChartPreviewOptions()
{
    return TChartPreviewOptions{cpoChangePrinter, cpoSetupPrinter, cpoResizeChart,
                                cpoMoveChart,     cpoChangeDetail, cpoChangePaperOrientation,
                                cpoChangeMargins, cpoProportional};
}

TChartPreviewer::TChartPreviewer(TComponent* AOwner)
    : TCustomChartEditor(AOwner), FOptions(DefaultChartPreviewOptions())
{
    PublishChartPreviewer();
}

void TChartPreviewer::ApplyOptions(TChartPreview* Dialog)
{
    TTeePreviewPanel* Preview = Dialog->TeePreviewPanel1;
    // A missing option disables its controls but never enables them, whereas resizing, moving and
    // dragging are set according to whether their option is present or absent.
    if (!FOptions.Contains(cpoChangePrinter))
        Dialog->CBPrinters->SetEnabled(false);
    if (!FOptions.Contains(cpoSetupPrinter))
        Dialog->BSetupPrinter->SetEnabled(false);
    Preview->SetAllowResize(FOptions.Contains(cpoResizeChart));
    Preview->SetAllowMove(FOptions.Contains(cpoMoveChart));
    if (!FOptions.Contains(cpoChangeDetail))
        Dialog->ChangeDetailGroup->SetEnabled(false);
    if (!FOptions.Contains(cpoChangePaperOrientation))
        Dialog->Orientation->SetEnabled(false);
    if (!FOptions.Contains(cpoChangeMargins)) {
        Dialog->GBMargins->SetEnabled(false);
        Dialog->BReset->SetEnabled(false);
    }
    // Never set True here: the option only keeps what the chart has.
    if (FChart->PrintProportional())
        FChart->SetPrintProportional(FOptions.Contains(cpoProportional));
    Preview->SetPaperColor(FPaperColor);
    Preview->SetDragImage(FOptions.Contains(cpoDragChart));
}

void TChartPreviewer::Execute()
{
    TCustomChart* Chart = FChart;
    if (Chart == nullptr)
        return;
    auto Dialog = std::make_unique<TChartPreview>(nullptr);
    // The guard's destructor runs on a normal return and when an exception leaves the block:
    // OnClose sees the dialog, then it is freed, then the chart repaints. FChart is read again, so
    // a chart that was cleared in the meantime is not touched.
    struct TClosing {
        TChartPreviewer* Self;
        std::unique_ptr<TChartPreview>& Dialog;
        ~TClosing()
        {
            if (Self->OnClose)
                Self->OnClose(Dialog.get());
            Dialog.reset();
            if (TCustomChart* C = Self->FChart)
                C->Invalidate();
        }
    };
    {
        TClosing Closing{this, Dialog};
        if (!FTitle.empty())
            Dialog->SetCaption(FTitle);
        Dialog->TeePreviewPanel1->SetPanel(Chart);
        Dialog->SetWindowState(FWindowState);
        ApplyOptions(Dialog.get());
        {
            // The scope gives back the print-panel switch when the modal loop ends, before the
            // guard frees the dialog.
            TPrintPanelScope PrintPanel(FOptions.Contains(cpoPrintPanel));
            Dialog->TeePreviewPanel1->SetAsBitmap(FOptions.Contains(cpoAsBitmap));
            if (OnShow)
                OnShow(Dialog.get());
            Dialog->ShowModal();
        }
    }
    // Reached only when no exception left the dialog.
    if (TCustomChart* C = FChart)
        C->SetCancelMouse(true);
}

void ShowChartPreview(TComponent* AOwner, TCustomTeePanel* APanel)
{
    // The guard deletes the dialog before repainting APanel, on a normal return and when ShowModal
    // throws; a null APanel is only skipped.
    auto* Dialog = new TChartPreview(AOwner);
    struct TClosing {
        TChartPreview* Dialog;
        TCustomTeePanel* Panel;
        ~TClosing()
        {
            delete Dialog;
            if (Panel != nullptr)
                Panel->Invalidate();
        }
    } Closing{Dialog, APanel};
    Dialog->TeePreviewPanel1->SetPanel(APanel);
    Dialog->ShowModal();
}
