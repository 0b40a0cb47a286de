// chart/tools/view3dpage.h: TFormTee3D, the "3D" page of the chart editor: the 3-D switch and
// depth, orthogonal view and angle, zoom, rotation, elevation, offsets and perspective.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TCheckBox;
class TCustomTeePanel;
class TEdit;
class TGroupBox;
class TLabel;
class TTrackBar;
class TUpDown;

class TFormTee3D : public TForm {
public:
    TFormTee3D(TComponent* AOwner, TCustomTeePanel* AChart);

    TCustomTeePanel* Chart() const { return FChart; }

    // Whether the chart may turn: its canvas rotates fully, or its first active series is not a
    // pie. The editor sets it whenever the page becomes active.
    bool AllowRotation = true;

    TGroupBox* GB3D;
    TCheckBox* CBView3d;
    TEdit* SE3d;
    TUpDown* UD3D;
    TCheckBox* CBOrthogonal;
    TEdit* EOrthoAngle;
    TUpDown* UDOrthoAngle;
    TTrackBar* SBZoom;
    TLabel* LZoom;
    TTrackBar* SBRotation;
    TLabel* LRotation;
    TTrackBar* SBElevation;
    TLabel* LElevation;
    TTrackBar* SBHOffset;
    TLabel* LHOffset;
    TTrackBar* SBVOffset;
    TLabel* LVOffset;
    TTrackBar* SBPerspec;
    TLabel* LPerspec;
    TCheckBox* CBZoomText;

    TPageBindings Bindings;

    void FormShow(TObject* Sender);
    // Enables the orthogonal box, the rotation and elevation bars and the angle from View3D,
    // Orthogonal and AllowRotation.
    void UpdateRotationControls();
    void CBView3dClick(TObject* Sender);
    void CBOrthogonalClick(TObject* Sender);

private:
    void MakeControls();
    void BindProperties();
    void ShowValueLabels();

    TComponentRef<TCustomTeePanel> FChart{this};
};
