/*
 * Builds and drives an embedded page for a circled series: the circled and 3D boxes, rotation,
 * horizontal and vertical radius each with an Auto box, and the background colour. FormShow takes
 * the series from EmbeddedTag and loads the controls while FLoading is raised, and the handlers
 * then write each change to the series. The code treats a radius of 0 as automatic: an Auto box is
 * ticked exactly when its radius is 0, and ticking one sets its up-down to 0.
 */
#include "chart/tools/circledserieseditor.h"

#include "chart/core/axispanel.h"
#include "chart/core/circledseries.h"
#include "chart/core/teebutton.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/groupbox.h"

namespace {

const bool circledserieseditorRegistered = (RegisterCircledSeriesEditor(), true);

} // namespace

void RegisterCircledSeriesEditor()
{
    RegisterClass<TCircledSeriesEditor>();
}

TCircledSeriesEditor::TCircledSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)circledserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(207);
    SetHeight(152);
    CBCircled = NewControl<TCheckBox>(this, this, "CBCircled", 8, 6, 90, 17, "&Circled");
    CB3D = NewControl<TCheckBox>(this, this, "CB3D", 100, 6, 100, 17, "&3 Dimensions");
    Edit1 = NewControl<TEdit>(this, this, "Edit1", 70, 28, 40, 21, "0");
    // Rotation runs from 0 to 360 in steps of 5; each radius below runs from 0 to 2000.
    UDRot = NewUpDownFor(this, "UDRot", Edit1, 0, 360, 5, true);
    NewLabelFor(this, this, "LabelRotation", 8, 32, "&Rotation:", Edit1);
    auto* GBRadius = NewControl<TGroupBox>(this, this, "GBRadius", 4, 54, 196, 66, "Radius:");
    Edit2 = NewControl<TEdit>(this, GBRadius, "Edit2", 76, 14, 44, 21, "0");
    UDX = NewUpDownFor(this, "UDX", Edit2, 0, 2000, 5);
    NewLabelFor(this, GBRadius, "LabelX", 8, 18, "&Horizontal:", Edit2);
    CBAutoXR = NewControl<TCheckBox>(this, GBRadius, "CBAutoXR", 140, 16, 50, 17, "&Auto");
    Edit3 = NewControl<TEdit>(this, GBRadius, "Edit3", 76, 40, 44, 21, "0");
    UDY = NewUpDownFor(this, "UDY", Edit3, 0, 2000, 5);
    NewLabelFor(this, GBRadius, "LabelY", 8, 44, "&Vertical:", Edit3);
    CBAutoYR = NewControl<TCheckBox>(this, GBRadius, "CBAutoYR", 140, 42, 50, 17, "A&uto");
    BBack = NewControl<TButtonColor>(this, this, "BBack", 8, 124, 80, 25, "C&olor...");

    OnShow = [this](TObject* S) { FormShow(S); };
    CBCircled->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetCircled(CBCircled->Checked());
    };
    CB3D->OnClick = [this](TObject*) {
        // This box changes the parent chart's view rather than the series, and does nothing for a
        // series without a chart.
        if (FSeries != nullptr && !FLoading && FSeries->ParentChart() != nullptr)
            FSeries->ParentChart()->SetView3D(CB3D->Checked());
    };
    Edit1->OnChange = [this](TObject*) {
        // The angle is read from UDRot rather than parsed from the text.
        if (FSeries != nullptr && !FLoading)
            FSeries->SetRotationAngle(UDRot->Position());
    };
    Edit2->OnChange = [this](TObject*) { RadiusChanged(UDX, CBAutoXR, true); };
    Edit3->OnChange = [this](TObject*) { RadiusChanged(UDY, CBAutoYR, false); };
    // Unticking changes nothing: the radius stays until another is typed.
    CBAutoXR->OnClick = [this](TObject*) {
        // Ticking sets the up-down to 0, the value treated as an automatic radius.
        if (CBAutoXR->Checked() && !FLoading)
            UDX->SetPosition(0);
    };
    CBAutoYR->OnClick = [this](TObject*) {
        if (CBAutoYR->Checked() && !FLoading)
            UDY->SetPosition(0);
    };
}

void TCircledSeriesEditor::RadiusChanged(TUpDown* UpDown, TCheckBox* Auto, bool Horizontal)
{
    if (FSeries == nullptr || FLoading)
        return;
    const int Radius = UpDown->Position();
    if (Horizontal)
        FSeries->SetCustomXRadius(Radius);
    else
        FSeries->SetCustomYRadius(Radius);
    // FLoading is raised around the tick so that the Auto box's own click handler does not reset
    // the radius. A typed radius of 0 ticks Auto, and 40 unticks it.
    FLoading = true;
    Auto->SetChecked(Radius == 0);
    FLoading = false;
}

void TCircledSeriesEditor::FormShow(TObject*)
{
    // With no circled series in the tag, FormShow leaves the controls as they are.
    FSeries = dynamic_cast<TCircledSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    CBCircled->SetChecked(FSeries->Circled());
    CB3D->SetChecked(FSeries->ParentChart() != nullptr && FSeries->ParentChart()->View3D());
    UDRot->SetPosition(FSeries->RotationAngle());
    UDX->SetPosition(FSeries->CustomXRadius());
    CBAutoXR->SetChecked(FSeries->CustomXRadius() == 0);
    UDY->SetPosition(FSeries->CustomYRadius());
    CBAutoYR->SetChecked(FSeries->CustomYRadius() == 0);
    BBack->LinkProperty(FSeries, "CircleBackColor");
    FLoading = false;
}
