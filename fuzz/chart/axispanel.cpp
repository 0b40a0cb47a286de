// Draws an axis panel set up from the input on a small raster surface: axis settings (limits,
// logarithmic, inverted, angles, increment, label options), the axes' value and date-time
// format texts, series values among them NaN, infinities and huge numbers, dates along X, and
// the page settings. Promises checked: a drawing never raises for any value, and it ends.
// A setter's own error (an axis limit refused, a logarithmic base below 2) is an answer, not a
// fault; so is a format text the formatter rejects.
//
// Input: 1 byte of panel flags, then for the bottom and the left axis: 2 bytes of flags, the
// angle, base, increment, minimum and maximum, then the two format texts (a length byte and
// its bytes); then the page settings, then series: a byte of their count, each with its flags,
// its point count and its values.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"
#include "fuzz/fuzzinput.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

class TFuzzPanel : public TCustomAxisPanel {
public:
    using TCustomAxisPanel::TCustomAxisPanel;
    bool IsFreeSeriesColor(TColor, bool) override { return true; }

protected:
    void CalcWallsRect() override { CalcSize3D(); }
    int GetAxisWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool) override {}
    void DrawWalls() override {}
};

class TFuzzSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawValue(int Index) override
    {
        const int X = CalcXPos(Index);
        const int Y = CalcYPos(Index);
        // As the series types do: a point far off the surface is not drawn.
        if (X < -32766 || X > 32766 || Y < -32766 || Y > 32766)
            return;
        ParentChart()->ChartCanvas()->Rectangle3D(TRect{X - 2, Y - 2, X + 3, Y + 3}, StartZ());
    }
};

// Mostly values a chart meets, now and then the ones it must survive.
double Value(TByteReader& In)
{
    const int Kind = In.Byte();
    switch (Kind) {
    case 250:
        return std::numeric_limits<double>::quiet_NaN();
    case 251:
        return std::numeric_limits<double>::infinity();
    case 252:
        return -std::numeric_limits<double>::infinity();
    case 253:
        return std::numeric_limits<double>::max();
    case 254:
        return std::numeric_limits<double>::denorm_min();
    case 255: {
        std::uint64_t Bits = 0;
        for (int I = 0; I < 8; ++I)
            Bits |= static_cast<std::uint64_t>(In.Byte()) << (8 * I);
        double D;
        std::memcpy(&D, &Bits, sizeof D);
        return D;
    }
    default:
        return (Kind - 100) * (Kind % 7 == 0 ? 1e6 : 1.0);
    }
}

std::string Text(TByteReader& In)
{
    const int Length = In.Byte() % 24;
    std::string S;
    for (int I = 0; I < Length; ++I)
        S += static_cast<char>(In.Byte());
    return S;
}

template <class F>
void Setting(F&& Set)
{
    try {
        Set();
    } catch (const Exception&) {
    }
}

void SetUpAxis(TChartAxis* Axis, TByteReader& In)
{
    const int Flags = In.Byte() | In.Byte() << 8;
    Setting([&] { Axis->SetInverted(Flags & 1); });
    Setting([&] { Axis->SetAutomatic(Flags & 2); });
    Setting([&] { Axis->SetLabelsExponent(Flags & 4); });
    Setting([&] { Axis->SetLabelsMultiLine(Flags & 8); });
    Setting([&] { Axis->SetGridCentered(Flags & 16); });
    Setting([&] { Axis->SetExactDateTime(Flags & 32); });
    Setting([&] { Axis->SetLabels(!(Flags & 64)); });
    Setting([&] { Axis->SetTickOnLabelsOnly(Flags & 128); });
    Setting([&] { Axis->MinorGrid()->SetVisible(Flags & 256); });
    Setting([&] { Axis->SetRoundFirstLabel(Flags & 512); });
    Setting([&] { Axis->SetLabelsAngle(90 * In.Pick(0, 3)); });
    Setting([&] { Axis->SetLogarithmicBase(In.Pick(0, 20)); });
    Setting([&] { Axis->SetIncrement(Value(In)); });
    const double Min = Value(In), Max = Value(In);
    Setting([&] { Axis->SetMinimum(Min); });
    Setting([&] { Axis->SetMaximum(Max); });
    if (Flags & 1024)
        Setting([&] { Axis->SetScaleLimits(Min, Max); });
    Setting([&] { Axis->SetAxisValuesFormat(Text(In)); });
    Setting([&] { Axis->SetDateTimeFormat(Text(In)); });
    // Logarithmic last: it checks the limits it is given.
    Setting([&] { Axis->SetLogarithmic(Flags & 2048); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    SetDeterministicFontMetrics(true);
    TByteReader In(Data, Size);
    TFuzzPanel Panel(nullptr);
    Panel.SetBounds(0, 0, 160, 120);
    const int Flags = In.Byte();
    Panel.SetView3D(Flags & 1);
    Panel.SetAxisVisible(!(Flags & 2));
    Panel.SetAxisBehind(Flags & 4);
    Panel.SetClipPoints(Flags & 8);
    Panel.View3DOptions()->SetOrthogonal(Flags & 16);
    Panel.DepthAxis()->SetVisible(Flags & 32);
    SetUpAxis(Panel.BottomAxis(), In);
    SetUpAxis(Panel.LeftAxis(), In);
    const int PerPage = In.Pick(0, 12);
    const bool ScaleLastPage = In.Byte() & 1;
    const int Page = In.Pick(0, 6);

    const int SeriesCount = In.Pick(0, 3);
    for (int S = 0; S < SeriesCount; ++S) {
        auto* Series = new TFuzzSeries(&Panel);
        Series->SetParentChart(&Panel);
        const int SeriesFlags = In.Byte();
        Series->XValues()->SetDateTime(SeriesFlags & 1);
        Series->Marks()->SetVisible(SeriesFlags & 2);
        Series->SetActive(!(SeriesFlags & 4));
        if (SeriesFlags & 8)
            Series->SetHorizAxis(aTopAxis);
        if (SeriesFlags & 16)
            Series->SetVertAxis(aRightAxis);
        const int Points = In.Pick(0, 40);
        for (int P = 0; P < Points && In.More(); ++P) {
            const double X = Value(In), Y = Value(In);
            Series->AddXY(X, Y, (SeriesFlags & 32) ? "a\rb" : "");
        }
    }
    Panel.SetMaxPointsPerPage(PerPage);
    Panel.SetScaleLastPage(ScaleLastPage);
    Panel.SetPage(Page);

    TRasterDevice Raster(160, 120, clWhite);
    TCanvas Screen(&Raster);
    try {
        Panel.Draw(&Screen, TRect{0, 0, 160, 120});
    } catch (const EConvertError&) {
        // A format text the formatter refuses.
    }
    Check(Panel.Page() >= 1);
    return 0;
}
