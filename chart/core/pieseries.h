// chart/core/pieseries.h: TPieSeries, one slice per point sized by its absolute value:
// exploded slices, small slices gathered into an other slice, patterns, a shadow, the 3-D
// drawing order and the marks around the circle. The arithmetic is in piegeometry.
#pragma once

#include "chart/core/circledseries.h"
#include "chart/core/pieslices.h"
#include "chart/core/teeshadow.h"

#include <memory>
#include <vector>

// The X value that marks the other slice.
constexpr double PieOtherSliceX = 2147483647.0;

class TPieSeries : public TCircledSeries {
public:
    explicit TPieSeries(TComponent* AOwner = nullptr);
    ~TPieSeries() override;

    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TPieSeriesEditor"; }

    // A slice through AddValue; its index.
    int AddSlice(double Value, const std::string& Label = {}, TColor Color = clTeeSeriesColor)
    {
        return AddValue(Value, Label, Color);
    }

    int AngleSize() const { return FAngleSize; }
    void SetAngleSize(int Value) { ChangeIntegerField(FAngleSize, Value); }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { ChangeBooleanField(FDark3D, Value); }
    bool UsePatterns() const { return FUsePatterns; }
    void SetUsePatterns(bool Value) { ChangeBooleanField(FUsePatterns, Value); }
    int ExplodeBiggest() const { return FExplodeBiggest; }
    // Also explodes the slice of the largest value; touches no slice without points.
    void SetExplodeBiggest(int Value);
    int RingPercent() const { return FRingPercent; }
    TExplodedSlices* ExplodedSlices() const { return FExplodedSlices.get(); }
    TPieOtherSlice* OtherSlice() const { return FOtherSlice.get(); }
    void SetOtherSlice(TPieOtherSlice* Value) { FOtherSlice->Assign(Value); }
    TTeeShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* Value) { FShadow->Assign(Value); }
    TChartPen* PiePen() const { return Pen(); }
    void SetPiePen(TChartPen* Value) { SetPen(Value); }
    TChartValueList* PieValues() const { return YValues(); }
    void SetPieValues(TChartValueList* Value) { SetYValues(Value); }

    const TPieAngles& Angles() const { return FAngles; }
    bool IsGrouped(int ValueIndex) const;
    // The slice's move out of the circle (dx right, dy up) in the current drawing.
    TPoint SliceOffset(int ValueIndex) const;
    // The depth of the face a 3-D pie shows in the current drawing, and of the other side of
    // its thickness.
    int FaceZ() const;
    int RearZ() const { return FaceZ() == StartZ() ? EndZ() : StartZ(); }

    int PointScreenX(int ValueIndex) override;
    double HighestX() const override;
    double LowestX() const override;
    double HighestY() const override;
    double LowestY() const override;
    void DiscardPoints() override;
    void ExchangePoints(int Index1, int Index2) override;
    int GetPointCount() const override;
    int LegendItemToPoint(int Line) const override;
    TColor GetLegendItemColor(int Line) const override;
    void GetLegendItemText(int Line, TLegendTextStyle Style, std::string& Text) override;
    void AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style) override;
    int HitTestPoint(int X, int Y) override;
    int NumSampleValues() const override { return 8; }
    void AddSampleValues(int NumValues) override;
    void PrepareForGallery(bool Enabled) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;
    void PrepareForDraw() override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position) override;

protected:
    virtual void PaintSlice(int ValueIndex);

private:
    void CalcAngles();
    void NoteSlices();
    std::vector<double> PieValueVector() const;
    std::vector<bool> GroupedVector() const;
    void ExplodeBiggestSlice();
    double ExplodeAngle(int ValueIndex) const;
    void MakeRoomForShadowAndExplode(int Most);
    bool HasShadow() const;
    TPoint KeptInsidePlot(TPoint To, TPoint Own, int Width, int Height, int Z);
    double MarkAngle(int ValueIndex) const;
    int MarksDepth() const;
    TPoint PastTheSide(int RX, int RY, double Angle) const;

    int FAngleSize = 360;
    bool FDark3D = true;
    int FRingPercent = 0;
    std::unique_ptr<TExplodedSlices> FExplodedSlices;
    int FExplodeBiggest = 0;
    std::unique_ptr<TPieOtherSlice> FOtherSlice;
    std::unique_ptr<TTeeShadow> FShadow;
    bool FUsePatterns = false;
    TPieAngles FAngles;
    TPoint FOldEdge{};
    bool FAnyExploded = false;
};

void PublishPieSeries();
