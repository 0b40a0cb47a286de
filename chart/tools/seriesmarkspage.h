// chart/tools/seriesmarkspage.h: the "Marks" page of the series editor: the marks' style,
// visibility (of this series or of all), clipping, lines, spacing, angle and arrows, followed
// by the shape pages of the marks' frame, text, gradient and shadow.
#pragma once

#include <functional>

class TButtonPen;
class TChartSeries;
class TCheckBox;
class TComboBox;
class TComponent;
class TEdit;
class TFormTeeShape;
class TObject;
class TPageControl;
class TTabSheet;
class TUpDown;

class TSeriesMarksPage {
public:
    TSeriesMarksPage(TComponent* Owner, TTabSheet* Sheet, std::function<TChartSeries*()> Edited,
                     std::function<bool()> Guarded);

    TPageControl* PageControlMarks;
    TTabSheet* TabSheet1;
    TCheckBox* CBMarksVisible;
    TCheckBox* CBAllVisible;
    TCheckBox* CBMarkClip;
    TCheckBox* CBMultiLine;
    TComboBox* RGMarkStyle;
    TEdit* EMarksEvery;
    TUpDown* UDEvery;
    TEdit* SEMarksAngle;
    TUpDown* UDMarksAngle;
    TButtonPen* BMarkLinCol;
    TEdit* SEArrowLength;
    TUpDown* UDArrowsLength;
    // The shape pages, lent to PageControlMarks at the first load.
    TFormTeeShape* ShapeEditor() const { return FShapeEditor; }

    void Load();

    void RGMarkStyleChange(TObject* Sender);
    void CBMarksVisibleClick(TObject* Sender);
    void CBAllVisibleClick(TObject* Sender);
    void CBMarkClipClick(TObject* Sender);
    void CBMultiLineClick(TObject* Sender);
    void EMarksEveryChange(TObject* Sender);
    void SEMarksAngleChange(TObject* Sender);
    void SEArrowLengthChange(TObject* Sender);

private:
    TChartSeries* Target() const;
    void ApplyMultiLineRule();

    std::function<TChartSeries*()> Edited;
    std::function<bool()> Guarded;
    TFormTeeShape* FShapeEditor = nullptr; // owned by the form
    bool Loading = false;
};
