// chart/core/chartwalls.h: the four walls of a chart: boxes with an optional thickness whose
// sides can be shaded, each remembering its default colour so that the stream leaves it out.
#pragma once

#include "chart/core/chartpen.h"
#include "chart/core/teeshape.h"

#include <memory>
#include <vector>

class TTeeBlend;

class TCustomChartWall : public TTeeCustomShape {
public:
    explicit TCustomChartWall(TCustomTeePanel* AParent);
    // Dark3D and Size, then the shape's.
    void Assign(const TPersistent* Source) override;

    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { Change(FDark3D, Value); }
    // Thickness in pixels; 0 draws a plane.
    int Size() const { return FSize; }
    void SetSize(int Value) { Change(FSize, Value); }
    // The pen of the wall's frame.
    TChartPen* Pen() const { return Frame(); }
    void SetPen(TChartPen* Value) { SetFrame(Value); }
    TColor DefaultColor() const { return FDefaultColor; }
    // Sets the colour and the default together (the constructors of the chart's walls).
    void SetColorAndDefault(TColor Value);
    bool IsColorStored() const { return Color() != FDefaultColor; }
    // Sides are shaded only with Dark3D and a brush that is neither clear nor a picture.
    bool ShadeSides() const;

private:
    bool FDark3D = true;
    int FSize = 0;
    TColor FDefaultColor = clTeeColor;
};

class TChartWall : public TCustomChartWall {
public:
    explicit TChartWall(TCustomTeePanel* AParent = nullptr);
};

// Silver and transparent unless set; publishes its gradient and transparency.
class TChartBackWall : public TChartWall {
public:
    explicit TChartBackWall(TCustomTeePanel* AParent = nullptr);
    ~TChartBackWall() override;

    // A blended frame cannot be drawn again over the grid: the sides of the frame as the wall
    // left them, kept while the axes draw and then put back.
    std::vector<std::unique_ptr<TTeeBlend>>& KeptFrame() { return FKeptFrame; }

private:
    std::vector<std::unique_ptr<TTeeBlend>> FKeptFrame;
};

// Silver and hidden unless set.
class TChartRightWall : public TChartWall {
public:
    explicit TChartRightWall(TCustomTeePanel* AParent = nullptr);
};
