// chart/core/chartaxistitle.h: TChartAxisTitle, the caption beside an axis: a shape with an
// angle that is stored only when it differs from the angle its axis starts with.
#pragma once

#include "chart/core/teeshape.h"

#include <string>

class TChartAxisTitle : public TTeeCustomShape {
public:
    explicit TChartAxisTitle(TCustomTeePanel* AParent = nullptr);
    // Angle and Caption, then the shape.
    void Assign(const TPersistent* Source) override;

    int Angle() const { return FAngle; }
    // Stored modulo 360.
    void SetAngle(int Value);
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { Change(FCaption, Value); }
    // 0 for the bottom, top, depth and custom axes, 90 for the left, 270 for the right.
    int DefaultAngle() const { return FDefaultAngle; }
    void SetDefaultAngle(int Value) { FDefaultAngle = Value; }
    bool IsAngleStored() const { return FAngle != FDefaultAngle; }

private:
    int FAngle = 0;
    int FDefaultAngle = 0;
    std::string FCaption;
};

// Angle modulo 360 in 0..359.
int NormalizeAngle(int Value);
