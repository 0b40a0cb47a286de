/*
 * Builds the Gantt series "Format" page and keeps it in step with the series it is shown for. The
 * constructor lays out the controls and connects their handlers. FormShow takes the series from
 * the embedding form's tag and loads the controls with FLoading set, so their handlers write
 * nothing back; it also adds the pointer page beside this page. After that, the height field and
 * the "Color Each" box write straight to the series.
 */
#include "chart/tools/ganttserieseditor.h"

#include "chart/core/ganttseries.h"
#include "chart/core/seriespointer.h"
#include "chart/core/teebutton.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/seriespointereditor.h"
#include "chart/tools/teebuttonpen.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/checkbox.h"

namespace {

// Registers the editor class during static initialisation, before any editor is created.
const bool ganttserieseditorRegistered = (RegisterGanttSeriesEditor(), true);

} // namespace

void RegisterGanttSeriesEditor()
{
    RegisterClass<TGanttSeriesEditor>();
}

TGanttSeriesEditor::TGanttSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)ganttserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(152);
    SetHeight(160);
    SEPointVertSize = NewControl<TEdit>(this, this, "SEPointVertSize", 64, 6, 40, 21);
    UDPointVertSize = NewUpDownFor(this, "UDPointVertSize", SEPointVertSize, 1, 1000, 1, false, 1);
    NewLabelFor(this, this, "LabelHeight", 8, 10, "&Height:", SEPointVertSize);
    BConnLines =
        NewControl<TButtonPen>(this, this, "BConnLines", 8, 36, 141, 25, "Co&nnecting Lines...");
    BColor = NewControl<TButtonColor>(this, this, "BColor", 8, 66, 90, 25, "&Color...");
    CBColorEach = NewControl<TCheckBox>(this, this, "CBColorEach", 8, 98, 100, 17, "Color &Each");

    OnShow = [this](TObject* S) { FormShow(S); };
    SEPointVertSize->OnChange = [this](TObject*) {
        // Edits made while no series is loaded, while FormShow is filling the controls, or while
        // the page is hidden are not written.
        if (FSeries != nullptr && !FLoading && Showing())
            FSeries->Pointer()->SetVertSize(UDPointVertSize->Position());
    };
    CBColorEach->OnClick = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetColorEachPoint(CBColorEach->Checked());
        // The series colour button is enabled exactly when the points are not coloured one by one.
        BColor->SetEnabled(!FSeries->ColorEachPoint());
    };
}

void TGanttSeriesEditor::FormShow(TObject*)
{
    FSeries = dynamic_cast<TGanttSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    UDPointVertSize->SetPosition(FSeries->Pointer()->VertSize());
    CBColorEach->SetChecked(FSeries->ColorEachPoint());
    BConnLines->LinkPen(FSeries->ConnectingPen());
    BColor->LinkProperty(FSeries, "SeriesColor");
    BColor->SetEnabled(!FSeries->ColorEachPoint());
    // Done once, and only when the page is embedded in a parent, so showing the page again does
    // not add a second "Gantt" page.
    if (Parent() != nullptr && !FPageAdded) {
        FPageAdded = true;
        AddPointerPage(Parent(), FSeries->Pointer(), "Gantt");
    }
    FLoading = false;
}
