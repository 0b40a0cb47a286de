// chart/tools/gallerysubpopup.h: the gallery's pop-up sub-gallery: a borderless modal form under
// the selected sample with a marker strip that confirms and a panel of one sample per sub-style
// of the selected type; the chosen sub-style goes back to the main panel's sample.
#pragma once

#include "chart/core/teeseriestypes.h"
#include "platform/forms/form.h"

class TChartGalleryPanel;
class TPanel;
class TPaintBox;

class TSubGalleryForm : public TForm {
public:
    TSubGalleryForm(TChartGalleryPanel* Main);

    TPanel* MarkerPanel = nullptr;
    TPaintBox* Marker = nullptr;
    TChartGalleryPanel* SubPanel = nullptr;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void MarkerClick(TObject* Sender);
    void MarkerPaint(TObject* Sender);
};

// Shows the sub-gallery of Main's selected sample modally; OnSubSelected fires on OK.
void RunSubGallery(TChartGalleryPanel* Main);
// One sample per sub-style of SeriesClass on Sub, whose form gets the height of its rows.
void FillSubGalleryPanel(TChartGalleryPanel* Sub, TChartSeriesClass SeriesClass);
// The sample chosen on Sub gives Main's selected sample its Tag and style; the pop-up closes.
void ApplyChosenSubStyle(TChartGalleryPanel* Main, TChartGalleryPanel* Sub);
