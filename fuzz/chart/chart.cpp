// Builds a chart from the input and draws it on a small raster surface: up to four series of
// the standard types with values among them NaN, infinities and huge numbers, published
// settings of the chart, its legend, walls, titles, axes and series set to values from the
// input, then mouse presses, moves and releases (zoom, undo, scroll, clicks on the legend and
// the series) with a drawing before and after. Promises checked: neither drawing nor the mouse
// ever raises for any setting, and it ends. A setter's own refusal is an answer, not a fault;
// so is a format text the formatter rejects.
//
// Input: a byte of chart flags, settings of the chart, legend, walls and titles, then series: a
// byte of their count, each with its type, its settings, its point count and its values; then
// mouse events (kind, button, X, Y) to the end.
#include "chart/core/chart.h"
#include "chart/core/basicseriestypes.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartlegend.h"
#include "chart/core/chartseries.h"
#include "chart/core/charttitle.h"
#include "chart/core/chartwalls.h"
#include "fuzz/fuzzinput.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int Width = 180;
constexpr int Height = 120;

class TFuzzChart : public TChart {
public:
    using TChart::MouseDown;
    using TChart::MouseMove;
    using TChart::MouseUp;
    using TChart::TChart;
};

const char* const SeriesClasses[] = {"TLineSeries",     "TBarSeries",      "THorizBarSeries",
                                     "TAreaSeries",     "TPointSeries",    "TPieSeries",
                                     "TFastLineSeries", "THorizLineSeries"};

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
        return -std::numeric_limits<double>::max();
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

const char* const Texts[] = {"", "x", "#,##0.###", "0.0 %", "dd/mm", "A\rB", "\x06", "%s of %s"};

// One published property of Instance (or of a persistent it publishes) set from the input.
void SetOne(TPersistent* Instance, TByteReader& In, int Depth = 0)
{
    std::vector<const TPropInfo*> Props;
    for (const TPropInfo* Info : GetPropList(Instance))
        if (Info->Kind != tkMethod && Info->Name != "Name")
            Props.push_back(Info);
    if (Props.empty())
        return;
    const TPropInfo* Info = Props[static_cast<std::size_t>(In.Byte()) % Props.size()];
    try {
        switch (Info->Kind) {
        case tkClass: {
            auto* Nested = dynamic_cast<TPersistent*>(Info->GetObject(Instance));
            if (Nested != nullptr && dynamic_cast<TComponent*>(Nested) == nullptr && Depth < 3)
                SetOne(Nested, In, Depth + 1);
            break;
        }
        case tkEnumeration:
            if (Info->IsWritable()) {
                const int Ordinal = In.Pick(0, 15);
                if (IsEnumOrdinal(Info->TypeName, Ordinal))
                    SetPropValue(Instance, Info, GetEnumName(Info->TypeName, Ordinal));
            }
            break;
        case tkInteger:
        case tkInt64:
        case tkChar:
            if (Info->IsWritable()) {
                const int Byte = In.Byte();
                Int64 V = Byte - 100;
                if (Info->TypeName == "TColor")
                    V = Byte < 8
                            ? std::vector<Int64>{0x1FFFFFFF, 0x20000000, 0,      0xFFFFFF,
                                                 0x80000005, 0xFF,       0xFF00, 0x123456}[Byte]
                            : Byte * 0x10101;
                else if (Byte > 240)
                    V = (Byte - 240) * 1000;
                Info->SetOrd(Instance, V);
            }
            break;
        case tkSet:
            if (Info->IsWritable())
                Info->SetOrd(Instance, In.Byte() & 0x3F);
            break;
        case tkFloat:
            if (Info->IsWritable())
                Info->SetFloat(Instance, Value(In));
            break;
        case tkString:
            if (Info->IsWritable())
                Info->SetStr(Instance, Texts[In.Byte() % 8]);
            break;
        default:
            break;
        }
    } catch (const Exception&) {
        // Refused: the old value stays.
    }
}

void SetSome(TPersistent* Instance, TByteReader& In)
{
    const int Count = In.Pick(0, 6);
    for (int I = 0; I < Count; ++I)
        SetOne(Instance, In);
}

void Draw(TFuzzChart& Chart)
{
    TRasterDevice Raster(Width, Height, clWhite);
    TCanvas Screen(&Raster);
    try {
        Chart.Draw(&Screen, TRect{0, 0, Width, Height});
    } catch (const EConvertError&) {
        // A format text the formatter refuses.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    SetDeterministicFontMetrics(true);
    RegisterBasicSeriesTypes();
    TByteReader In(Data, Size);
    TFuzzChart Chart(nullptr);
    Chart.SetBounds(0, 0, Width, Height);
    const int Flags = In.Byte();
    Chart.SetView3D(Flags & 1);
    Chart.Legend()->SetCheckBoxes(Flags & 2);
    Chart.Legend()->SetVisible(!(Flags & 4));
    SetSome(&Chart, In);
    SetSome(Chart.Legend(), In);
    SetSome(Chart.BackWall(), In);
    SetSome(Chart.LeftWall(), In);
    SetSome(Chart.Title(), In);
    SetSome(Chart.Foot(), In);
    SetSome(Chart.BottomAxis(), In);
    SetSome(Chart.LeftAxis(), In);

    const int SeriesCount = In.Pick(0, 4);
    for (int S = 0; S < SeriesCount; ++S) {
        const TMetaClass* Class = FindClass(SeriesClasses[In.Byte() % 8]);
        auto* Series = dynamic_cast<TChartSeries*>(Class->Create(&Chart));
        Check(Series != nullptr);
        Series->SetParentChart(&Chart);
        SetSome(Series, In);
        const int SeriesFlags = In.Byte();
        const int Points = In.Pick(0, 40);
        for (int P = 0; P < Points && In.More(); ++P) {
            const double X = Value(In), Y = Value(In);
            if (SeriesFlags & 1)
                Series->AddY(Y, (SeriesFlags & 2) ? "a\rb" : "");
            else
                Series->AddXY(X, Y, (SeriesFlags & 2) ? "a\rb" : "");
            if ((SeriesFlags & 4) && P % 5 == 4)
                Series->AddNull();
        }
    }

    Draw(Chart);
    while (In.More()) {
        const int Kind = In.Byte() % 3;
        const TMouseButton Button = static_cast<TMouseButton>(In.Byte() % 3);
        const int Keys = In.Byte();
        TShiftState Shift;
        for (TShiftStateItem Item : {ssShift, ssCtrl, ssLeft, ssRight, ssMiddle})
            if (Keys & (1 << Item))
                Shift.Include(Item);
        const int X = In.Pick(-10, Width + 10);
        const int Y = In.Pick(-10, Height + 10);
        if (Kind == 0)
            Chart.MouseDown(Button, Shift, X, Y);
        else if (Kind == 1)
            Chart.MouseMove(Shift, X, Y);
        else
            Chart.MouseUp(Button, Shift, X, Y);
    }
    Draw(Chart);
    return 0;
}
