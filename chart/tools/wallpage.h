// chart/tools/wallpage.h: TFormTeeWall, the "Walls" page of the chart editor: one of the
// chart's four walls, chosen by tab, with its colour, border, pattern, size and looks.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TChartWall;
class TCheckBox;
class TCustomChart;
class TEdit;
class TTabControl;
class TUpDown;

class TFormTeeWall : public TForm {
public:
    TFormTeeWall(TComponent* AOwner, TChartWall* AWall);

    TChartWall* Wall() const { return FWall; }

    TCheckBox* CBView3dWalls;
    TTabControl* TabSubWalls;
    TButtonColor* BWallColor;
    TButtonPen* BWallPen;
    TButton* BWallBrush;
    TEdit* SEWallSize;
    TUpDown* UDWallSize;
    TCheckBox* CBTransp;
    TCheckBox* CBDark3D;
    TCheckBox* CBVisible;
    TButton* BGradient;

    TPageBindings Bindings;

    void FormShow(TObject* Sender);
    void TabSubWallsChange(TObject* Sender);
    void BWallBrushClick(TObject* Sender);
    void BGradientClick(TObject* Sender);

private:
    void BindProperties();
    void RefreshWall();

    TComponentRef<TCustomChart> FChart{this, [this] { FWall = nullptr; }};
    TChartWall* FWall;
};
