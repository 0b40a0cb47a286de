/*
 * Builds the 3D page's controls in code and ties each one to a property of the chart or its
 * View3DOptions through Bindings. Bindings reads the values into the controls on show and writes
 * user changes back. MakeControls lays out the check boxes, the number fields and six track bars.
 * BindProperties registers a getter, a setter and a guard for each control. FormShow sets the
 * rotation ranges that depend on the canvas, fills the controls and value labels, and enables what
 * 3D and orthogonal mode allow. The two check boxes go through Bindings.Change first and then
 * re-enable the controls that depend on them.
 */
#include "chart/tools/view3dpage.h"

#include "chart/core/teecanvas3d.h"
#include "chart/core/teepanel.h"
#include "chart/core/view3doptions.h"
#include "chart/tools/pagecontrols.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/updown.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Holds the range of a track bar: its limits, the step for arrow keys (Line), and the tick
// spacing.
struct TBarRange {
    int Min;
    int Max;
    int Line;
    int Ticks;
};

} // namespace

TFormTee3D::TFormTee3D(TComponent* AOwner, TCustomTeePanel* AChart) : TForm(AOwner)
{
    SetName("FormTee3D");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(400);
    SetClientHeight(218);
    // FChart is set before MakeControls and BindProperties, whose getters and guards read it.
    FChart = AChart;
    MakeControls();
    BindProperties();
    // These two write through the table and then enable what depends on them.
    CBView3d->OnClick = [this](TObject* Sender) { CBView3dClick(Sender); };
    CBOrthogonal->OnClick = [this](TObject* Sender) { CBOrthogonalClick(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTee3D::MakeControls()
{
    GB3D = NewControl<TGroupBox>(this, this, "GB3D", 4, 2, 392, 212);
    CBView3d = NewCheck(this, GB3D, "CBView3d", "&3 Dimensions", 8, 16, 100);
    NewLabel(this, GB3D, "L3D", "3&D %:", 8, 44);
    const TNumberField Depth = NewNumber(this, GB3D, "SE3d", "UD3D", 56, 40, 36);
    SE3d = Depth.Edit;
    UD3D = Depth.UpDown;
    CBOrthogonal = NewCheck(this, GB3D, "CBOrthogonal", "&Orthogonal", 8, 72, 100);
    NewLabel(this, GB3D, "LOrthoAngle", "&Angle:", 8, 100);
    const TNumberField Angle = NewNumber(this, GB3D, "EOrthoAngle", "UDOrthoAngle", 56, 96, 36);
    EOrthoAngle = Angle.Edit;
    UDOrthoAngle = Angle.UpDown;
    CBZoomText = NewCheck(this, GB3D, "CBZoomText", "Zoom &Text", 8, 128, 100);

    // Each bar with its caption on the left and its value on the right.
    std::vector<const TLabel*> Captions;
    // Bar makes a caption, a bar and a value label on one row at Top. It returns the bar and
    // passes the label back through Value.
    const auto Bar = [this, &Captions](const char* Name, const char* Caption, const char* ValueName,
                                       TBarRange Range, int Top, TLabel*& Value) {
        Captions.push_back(
            NewLabel(this, GB3D, (std::string("Cap") + Name).c_str(), Caption, 124, Top + 6));
        auto* Track = NewControl<TTrackBar>(this, GB3D, Name, 204, Top, 140, 28);
        Track->SetMin(Range.Min);
        Track->SetMax(Range.Max);
        Track->SetLineSize(Range.Line);
        Track->SetFrequency(Range.Ticks);
        Value = NewLabel(this, GB3D, ValueName, "", 348, Top + 6);
        return Track;
    };
    // Zoom runs from 1 to 500 percent in steps of 5, with a tick every 20.
    SBZoom = Bar("SBZoom", "&Zoom:", "LZoom", {1, 500, 5, 20}, 12, LZoom);
    // Rotation and elevation start at a minimum of 270; FormShow lowers it to 1 on a canvas that
    // turns fully.
    SBRotation = Bar("SBRotation", "&Rotation:", "LRotation", {270, 360, 1, 10}, 44, LRotation);
    SBElevation =
        Bar("SBElevation", "E&levation:", "LElevation", {270, 360, 1, 10}, 76, LElevation);
    SBHOffset =
        Bar("SBHOffset", "&Horiz. Offset:", "LHOffset", {-1500, 1500, 10, 250}, 108, LHOffset);
    SBVOffset =
        Bar("SBVOffset", "&Vert. Offset:", "LVOffset", {-1500, 1500, 10, 250}, 140, LVOffset);
    SBPerspec = Bar("SBPerspec", "&Perspective:", "LPerspec", {0, 100, 1, 5}, 172, LPerspec);

    // The bars give up width on their left, all alike, to captions that need more room.
    int Left = 204;
    // Example: a caption ending at x 210 moves Left to 214, so every bar spans 214 to 344 and is
    // 130 wide. The right edge stays at 344, before the value labels at 348.
    for (const TLabel* Caption : Captions)
        Left = std::max(Left, Caption->Left() + Caption->Width() + 4);
    for (TTrackBar* Track : {SBZoom, SBRotation, SBElevation, SBHOffset, SBVOffset, SBPerspec})
        Track->SetBounds(Left, Track->Top(), 344 - Left, Track->Height());
}

void TFormTee3D::BindProperties()
{
    TPageBindings& B = Bindings;
    // Both guards are true when there is no chart. Hidden, used by the two number fields, is also
    // true while the page is not showing.
    const TPageGuard NoChart = [this] { return !FChart; };
    const TPageGuard Hidden = [this] { return !Showing() || !FChart; };
    // Options fetches View3DOptions on each call, so the bindings use whatever options object the
    // chart holds at that moment.
    const auto Options = [this] { return FChart->View3DOptions(); };
    B.Check(
        CBView3d, [this] { return FChart->View3D(); }, [this](bool V) { FChart->SetView3D(V); },
        NoChart);
    B.Number(
        SE3d, UD3D, {1, 100, 5}, [this] { return FChart->Chart3DPercent(); },
        [this](int V) { FChart->SetChart3DPercent(V); }, Hidden);
    B.Check(
        CBOrthogonal, [Options] { return Options()->Orthogonal(); },
        [Options](bool V) { Options()->SetOrthogonal(V); }, NoChart);
    B.Number(
        EOrthoAngle, UDOrthoAngle, {0, 90, 5}, [Options] { return Options()->OrthoAngle(); },
        [Options](int V) { Options()->SetOrthoAngle(V); }, Hidden);
    B.Check(
        CBZoomText, [Options] { return Options()->ZoomText(); },
        [Options](bool V) { Options()->SetZoomText(V); }, NoChart);

    // Track binds a bar to one integer getter and setter of View3DOptions, given as member
    // pointers. Its setter also rewrites the value label with Unit, as in "120%" for zoom.
    const auto Track = [&B, this](TTrackBar* Bar, TLabel* Value, int (TView3DOptions::*Get)() const,
                                  void (TView3DOptions::*Set)(int), const char* Unit) {
        B.Position(
            Bar, [this, Get] { return (FChart->View3DOptions()->*Get)(); },
            [this, Bar, Value, Set, Unit](int V) {
                (FChart->View3DOptions()->*Set)(V);
                Value->SetCaption(IntToStr(Bar->Position()) + Unit);
            },
            [this] { return !FChart || FChart->View3DOptions() == nullptr; });
    };
    Track(SBZoom, LZoom, &TView3DOptions::Zoom, &TView3DOptions::SetZoom, "%");
    Track(SBRotation, LRotation, &TView3DOptions::Rotation, &TView3DOptions::SetRotation, "");
    Track(SBElevation, LElevation, &TView3DOptions::Elevation, &TView3DOptions::SetElevation, "");
    Track(SBHOffset, LHOffset, &TView3DOptions::HorizOffset, &TView3DOptions::SetHorizOffset, "");
    Track(SBVOffset, LVOffset, &TView3DOptions::VertOffset, &TView3DOptions::SetVertOffset, "");
    Track(SBPerspec, LPerspec, &TView3DOptions::Perspective, &TView3DOptions::SetPerspective, "");
}

void TFormTee3D::FormShow(TObject*)
{
    if (!FChart)
        return;
    const bool View3D = FChart->View3D();
    SE3d->SetEnabled(View3D);
    UD3D->SetEnabled(View3D);
    // A canvas that turns all the way round takes any angle.
    const int Lowest = FChart->ChartCanvas()->HasFullRotation() ? 1 : 270;
    // The minimums are set before Bindings.Show, so a stored angle below 270 is not held to the
    // old lower limit.
    SBRotation->SetMin(Lowest);
    SBElevation->SetMin(Lowest);
    Bindings.Show();
    // The labels are read straight from the options, so they match the bars before any setter has
    // run.
    ShowValueLabels();
    // The orthogonal box needs 3D and AllowRotation. The rotation bar also needs a view that is
    // not orthogonal, and the angle fields follow the box.
    CBOrthogonal->SetEnabled(View3D && AllowRotation);
    SBRotation->SetEnabled(CBOrthogonal->Enabled() && !FChart->View3DOptions()->Orthogonal());
    EOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    UDOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
}

void TFormTee3D::ShowValueLabels()
{
    // Dereferences the chart and its options without checks; within this file only FormShow calls
    // it, after its chart test.
    const TView3DOptions* O = FChart->View3DOptions();
    LZoom->SetCaption(IntToStr(O->Zoom()) + "%");
    LRotation->SetCaption(IntToStr(O->Rotation()));
    LElevation->SetCaption(IntToStr(O->Elevation()));
    LHOffset->SetCaption(IntToStr(O->HorizOffset()));
    LVOffset->SetCaption(IntToStr(O->VertOffset()));
    LPerspec->SetCaption(IntToStr(O->Perspective()));
}

void TFormTee3D::UpdateRotationControls()
{
    if (!FChart)
        return;
    CBOrthogonal->SetEnabled(FChart->View3D() && AllowRotation);
    // Turns is true only for a 3D view that may rotate and is not orthogonal; elevation follows
    // the same rule as rotation here.
    const bool Turns = CBOrthogonal->Enabled() && !FChart->View3DOptions()->Orthogonal();
    SBRotation->SetEnabled(Turns);
    SBElevation->SetEnabled(Turns);
    EOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    UDOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
}

void TFormTee3D::CBView3dClick(TObject* Sender)
{
    // Nothing is re-enabled when Change returns false; otherwise the chart's new state is read
    // below.
    if (!Bindings.Change(Sender))
        return;
    const bool View3D = FChart->View3D();
    SE3d->SetEnabled(View3D);
    UD3D->SetEnabled(View3D);
    CBOrthogonal->SetEnabled(View3D && AllowRotation);
    // Flat is true for a 3D view that is not orthogonal. Example: with View3D on, Orthogonal off
    // and AllowRotation false, elevation and perspective are enabled but rotation is not.
    const bool Flat = View3D && !FChart->View3DOptions()->Orthogonal();
    SBRotation->SetEnabled(Flat && AllowRotation);
    SBElevation->SetEnabled(Flat);
    SBPerspec->SetEnabled(Flat);
    // Offsets, zoom and zoom text depend on View3D alone.
    for (TControl* C : std::initializer_list<TControl*>{SBHOffset, SBVOffset, SBZoom, CBZoomText})
        C->SetEnabled(View3D);
    EOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    UDOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
}

void TFormTee3D::CBOrthogonalClick(TObject* Sender)
{
    if (!Bindings.Change(Sender))
        return;
    // Free rotation and the orthogonal angle exclude each other: whichever set the new state
    // allows is enabled, and the other is disabled.
    const bool Orthogonal = FChart->View3DOptions()->Orthogonal();
    SBRotation->SetEnabled(!Orthogonal && AllowRotation);
    SBElevation->SetEnabled(!Orthogonal);
    SBPerspec->SetEnabled(!Orthogonal);
    EOrthoAngle->SetEnabled(Orthogonal);
    UDOrthoAngle->SetEnabled(Orthogonal);
}
