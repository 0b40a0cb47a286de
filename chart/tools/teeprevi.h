// chart/tools/teeprevi.h: TChartPreviewer, the component that opens the print-preview dialog
// for its chart with the features its Options allow, and ShowChartPreview, the same dialog for
// any chart panel without a launcher.
#pragma once

#include "chart/tools/chartpreviewform.h"
#include "chart/tools/teeedit.h"
#include "platform/rtl/sets.h"

enum TChartPreviewOption {
    cpoChangePrinter,
    cpoSetupPrinter,
    cpoResizeChart,
    cpoMoveChart,
    cpoChangeDetail,
    cpoChangePaperOrientation,
    cpoChangeMargins,
    cpoProportional,
    cpoDragChart,
    cpoPrintPanel,
    cpoAsBitmap
};
using TChartPreviewOptions = TSet<TChartPreviewOption>;

// The first eight options: what a previewer allows unless told otherwise.
TChartPreviewOptions DefaultChartPreviewOptions();

class TChartPreviewer : public TCustomChartEditor {
public:
    explicit TChartPreviewer(TComponent* AOwner);

    TChartPreviewOptions Options() const { return FOptions; }
    void SetOptions(TChartPreviewOptions Value) { FOptions = Value; }
    TColor PaperColor() const { return FPaperColor; }
    void SetPaperColor(TColor Value) { FPaperColor = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value) { FWindowState = Value; }

    // Shows the dialog modally for Chart; nothing without a chart. The dialog is freed, the
    // chart repainted and the print-panel switch given back also when an exception leaves it.
    void Execute() override;

private:
    void ApplyOptions(TChartPreview* Dialog);

    TChartPreviewOptions FOptions;
    TColor FPaperColor = clWhite;
    TWindowState FWindowState = wsNormal;
};

// The dialog owned by AOwner for APanel, shown modally and freed; APanel repaints afterwards,
// also when an exception leaves the dialog.
void ShowChartPreview(TComponent* AOwner, TCustomTeePanel* APanel);
