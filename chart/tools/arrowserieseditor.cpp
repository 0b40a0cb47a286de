/*
 * Builds the Format page of an arrow series and keeps its controls in step with the series it
 * edits. FormShow finds the series through EmbeddedTag, then loads the check box, both up-downs
 * and the pen and colour buttons with FLoading raised, so the change handlers that fire while
 * values are set write nothing back. After that, each edit or click passes its value straight to
 * the series, and every handler first checks that a series was found. The colour button is enabled
 * only while the series does not colour each point.
 */
#include "chart/tools/arrowserieseditor.h"

#include "chart/core/arrowseries.h"
#include "chart/core/seriespointer.h"
#include "chart/core/teebutton.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"

namespace {

// Runs the registration during static initialization; the constructor reads this flag so that it
// is referenced.
const bool arrowserieseditorRegistered = (RegisterArrowSeriesEditor(), true);

} // namespace

void RegisterArrowSeriesEditor()
{
    RegisterClass<TArrowSeriesEditor>();
}

TArrowSeriesEditor::TArrowSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)arrowserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(239);
    SetHeight(105);
    BPen = NewControl<TButtonPen>(this, this, "BPen", 8, 6, 81, 25, "&Border...");
    BBrush = NewControl<TButton>(this, this, "BBrush", 8, 36, 81, 25, "&Pattern...");
    SEArrowWidth = NewControl<TEdit>(this, this, "SEArrowWidth", 160, 6, 40, 21);
    UDArrowWidth = NewUpDownFor(this, "UDArrowWidth", SEArrowWidth, 1, 100, 1, false, 1);
    NewLabelFor(this, this, "LabelArrowWidth", 100, 10, "&Width:", SEArrowWidth);
    SEArrowHeight = NewControl<TEdit>(this, this, "SEArrowHeight", 160, 34, 40, 21);
    UDArrowHeight = NewUpDownFor(this, "UDArrowHeight", SEArrowHeight, 1, 100, 1, false, 1);
    NewLabelFor(this, this, "LabelArrowHeight", 100, 38, "&Height:", SEArrowHeight);
    CBColorEach = NewControl<TCheckBox>(this, this, "CBColorEach", 8, 70, 90, 17, "Color &Each");
    BArrowColor = NewControl<TButtonColor>(this, this, "BArrowColor", 120, 66, 80, 25, "&Color...");

    OnShow = [this](TObject* S) { FormShow(S); };
    BBrush->OnClick = [this](TObject*) {
        // The pattern button edits the brush of the series' pointer, not a brush of the series
        // itself.
        if (FSeries != nullptr)
            ShowBrushDialog(this, FSeries->Pointer()->Brush());
    };
    SEArrowWidth->OnChange = [this](TObject*) {
        // Reads the up-down's Position rather than parsing the edit's text; Showing() keeps
        // changes made while the page is hidden from reaching the series.
        if (FSeries != nullptr && !FLoading && Showing())
            FSeries->SetArrowWidth(UDArrowWidth->Position());
    };
    SEArrowHeight->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading && Showing())
            FSeries->SetArrowHeight(UDArrowHeight->Position());
    };
    CBColorEach->OnClick = [this](TObject* S) { CBColorEachClick(S); };
}

void TArrowSeriesEditor::FormShow(TObject*)
{
    // The series comes from the tag of the embedding form, so it is looked up again on each show;
    // any other kind of series leaves FSeries nil and the page unloaded.
    FSeries = dynamic_cast<TArrowSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    // Raised so that the OnChange and OnClick handlers ignore the values set below.
    FLoading = true;
    CBColorEach->SetChecked(FSeries->ColorEachPoint());
    UDArrowWidth->SetPosition(FSeries->ArrowWidth());
    UDArrowHeight->SetPosition(FSeries->ArrowHeight());
    BPen->LinkPen(FSeries->Pointer()->Pen());
    BArrowColor->LinkProperty(FSeries, "SeriesColor");
    // A single series colour only applies while points are not coloured one by one.
    BArrowColor->SetEnabled(!FSeries->ColorEachPoint());
    FLoading = false;
}

void TArrowSeriesEditor::CBColorEachClick(TObject*)
{
    // Clicks caused by FormShow setting the check are ignored here.
    if (FSeries == nullptr || FLoading)
        return;
    FSeries->SetColorEachPoint(CBColorEach->Checked());
    BArrowColor->SetEnabled(!FSeries->ColorEachPoint());
    // Turning per-point colour on also sets the pointer brush to clTeeColor; turning it off leaves
    // the brush as it is.
    if (FSeries->ColorEachPoint())
        FSeries->Pointer()->Brush()->SetColor(clTeeColor);
}
