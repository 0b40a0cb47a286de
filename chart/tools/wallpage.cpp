/*
 * Edits one of the chart's four walls at a time, starting with the wall passed in and switched by
 * the tabs. FWall names the current wall. The bindings read and write through it, so changing
 * FWall and calling RefreshWall is all it takes to show another wall. FChart is the wall's parent
 * chart as a TCustomChart, or nil. If that chart is freed, the reference clears FWall, and
 * FormShow and the tab and dialog handlers check for this before acting.
 */
#include "chart/tools/wallpage.h"

#include "chart/core/chart.h"
#include "chart/core/chartwalls.h"
#include "chart/core/teebutton.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedigrad.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/stdctrls/updown.h"

TFormTeeWall::TFormTeeWall(TComponent* AOwner, TChartWall* AWall) : TForm(AOwner), FWall(AWall)
{
    SetName("FormTeeWall");
    SetBorderIcons(TBorderIcons{});
    SetWidth(370);
    SetHeight(234);
    // A parent that is not a TCustomChart leaves FChart nil, and FormShow then shows nothing.
    FChart = AWall ? dynamic_cast<TCustomChart*>(AWall->ParentChart()) : nullptr;

    CBView3dWalls = NewCheck(this, this, "CBView3dWalls", "&Visible Walls", 8, 4, 120, 676);
    TabSubWalls = NewControl<TTabControl>(this, this, "TabSubWalls", 4, 24, 356, 190);
    TabSubWalls->SetHotTrack(true);
    for (const char* Tab : {"Left", "Right", "Bottom", "Back"})
        TabSubWalls->Tabs()->Add(Tab);
    TabSubWalls->OnChange = [this](TObject* Sender) { TabSubWallsChange(Sender); };

    BWallColor = NewControl<TButtonColor>(this, TabSubWalls, "BWallColor", 12, 32, 90, 25);
    BWallColor->SetCaption("&Color...");
    BWallColor->SetHelpContext(162);
    BWallPen = NewControl<TButtonPen>(this, TabSubWalls, "BWallPen", 12, 62, 90, 25);
    BWallPen->SetCaption("B&order...");
    BWallPen->SetHelpContext(377);
    BWallBrush = NewControl<TButton>(this, TabSubWalls, "BWallBrush", 12, 92, 90, 25);
    BWallBrush->SetCaption("&Pattern...");
    BWallBrush->SetHelpContext(116);
    BWallBrush->OnClick = [this](TObject* Sender) { BWallBrushClick(Sender); };
    NewLabel(this, TabSubWalls, "LWallSize", "Siz&e:", 12, 128);
    const TNumberField Size =
        NewNumber(this, TabSubWalls, "SEWallSize", "UDWallSize", 50, 124, 44, 115);
    SEWallSize = Size.Edit;
    UDWallSize = Size.UpDown;
    CBTransp = NewCheck(this, TabSubWalls, "CBTransp", "&Transparent", 130, 36, 100, 779);
    CBDark3D = NewCheck(this, TabSubWalls, "CBDark3D", "&Dark 3D", 130, 58, 100, 176);
    CBVisible = NewCheck(this, TabSubWalls, "CBVisible", "V&isible", 130, 80, 100, 1469);
    BGradient = NewControl<TButton>(this, TabSubWalls, "BGradient", 130, 110, 90, 25);
    BGradient->SetCaption("&Gradient...");
    BGradient->SetHelpContext(508);
    // The button is hidden until RefreshWall finds the back wall, the only wall that offers it.
    BGradient->SetVisible(false);
    BGradient->OnClick = [this](TObject* Sender) { BGradientClick(Sender); };
    BindProperties();
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeeWall::BindProperties()
{
    TPageBindings& B = Bindings;
    // W names FWall itself, so each getter and setter acts on the wall that is current when it
    // runs, following tab changes.
    TChartWall*& W = FWall;
    B.Check(
        CBView3dWalls, [this] { return FChart->View3DWalls(); },
        [this](bool V) { FChart->SetView3DWalls(V); });
    B.Number(
        SEWallSize, UDWallSize, {0, 100, 1}, [&W] { return W->Size(); },
        [this](int V) {
            FWall->SetSize(V);
            // Dark 3D is enabled only for a size above 0, both here and in RefreshWall.
            CBDark3D->SetEnabled(FWall->Size() > 0);
        },
        [this] { return !Showing(); });
    B.Check(
        CBTransp, [&W] { return W->Transparent(); }, [&W](bool V) { W->SetTransparent(V); });
    B.Check(
        CBDark3D, [&W] { return W->Dark3D(); }, [&W](bool V) { W->SetDark3D(V); });
    B.Check(
        CBVisible, [&W] { return W->Visible(); }, [&W](bool V) { W->SetVisible(V); });
}

void TFormTeeWall::FormShow(TObject*)
{
    if (!FWall || !FChart)
        return;
    // A wall that is none of left, right or bottom opens on the Back tab.
    int Tab = 3;
    if (FWall == FChart->LeftWall())
        Tab = 0;
    else if (FWall == FChart->RightWall())
        Tab = 1;
    else if (FWall == FChart->BottomWall())
        Tab = 2;
    TabSubWalls->SetTabIndex(Tab);
    RefreshWall();
}

void TFormTeeWall::RefreshWall()
{
    Bindings.Show();
    CBDark3D->SetEnabled(FWall->Size() > 0);
    // The pen and colour buttons link to the wall directly rather than through Bindings, so they
    // are relinked on every switch.
    BWallPen->LinkPen(FWall->Pen());
    BWallColor->LinkProperty(FWall, "Color");
    BWallColor->Repaint();
    // Only the back wall shows the gradient button.
    BGradient->SetVisible(FWall == FChart->BackWall());
}

void TFormTeeWall::TabSubWallsChange(TObject*)
{
    if (!FChart)
        return;
    // The array's order matches the tabs added in the constructor: Left, Right, Bottom, Back.
    TChartWall* const Walls[] = {FChart->LeftWall(), FChart->RightWall(), FChart->BottomWall(),
                                 FChart->BackWall()};
    const int Tab = TabSubWalls->TabIndex();
    // No selected tab (-1), or any index past 3, keeps the current wall.
    if (Tab < 0 || Tab > 3)
        return;
    FWall = Walls[Tab];
    RefreshWall();
}

void TFormTeeWall::BWallBrushClick(TObject*)
{
    if (FWall)
        ShowBrushDialog(this, FWall->Brush());
}

void TFormTeeWall::BGradientClick(TObject*)
{
    if (FWall)
        ShowGradientEditor(this, FWall->Gradient(), false);
}
