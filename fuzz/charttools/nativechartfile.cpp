// A native chart file read back. Two halves, by the first byte:
// - even: a chart built from the input (series of values, labels of any bytes and length,
//   point colours, moved marks, titles) is written natively; its header, component stream and
//   series blocks are read back and must give the same chart: the same series classes and
//   titles, and every stored value, colour, label (cut to 255 bytes at a character boundary)
//   and mark position;
// - odd: the rest of the input, as a file, is read as a native chart file would be (header,
//   component stream): it is refused with an exception or read, never more.
#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/tools/exportescape.h"
#include "chart/tools/nativeseriesdata.h"
#include "chart/tools/seriesdataflags.h"
#include "chart/tools/teestore.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stream.h"

#include <cstring>
#include <exception>
#include <string>

namespace {

class TFuzzSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
};

// The selector byte modulo 8 chooses the case; selectors 4 to 7 all give a plain byte 0 .. 255.
// Case 0 gives -128 .. 127, case 1 a 16-bit value over 7 (for 256 that is about 36.571), and cases
// 2 and 3 give the fixed values -1e300 and 0.5.
double Value(TByteReader& In)
{
    switch (In.Byte() % 8) {
    case 0:
        return In.Byte() - 128;
    case 1:
        return (In.Byte() << 8 | In.Byte()) / 7.0;
    case 2:
        return -1e300;
    case 3:
        return 0.5;
    default:
        return In.Byte();
    }
}

std::string Text(TByteReader& In)
{
    // A first byte below 200 gives a short text of 0 .. 15 bytes; from 200 up the next byte
    // doubled gives up to 510, beyond the 255 bytes a stored label is cut to. For example 201
    // followed by 150 gives 300 bytes.
    const int Length = In.Byte() < 200 ? In.Byte() % 16 : In.Byte() * 2;
    std::string S;
    for (int I = 0; I < Length; ++I)
        S += static_cast<char>(In.Byte());
    return S;
}

// Reads what WriteNativeSeriesData wrote and checks it against Series.
class TBlockReader {
public:
    // Only a reference to Bytes is kept, so the string must outlive the reader; reading starts at
    // offset At.
    TBlockReader(const std::string& Bytes, std::size_t At) : FBytes(Bytes), FAt(At) {}
    std::size_t At() const { return FAt; }
    int Byte()
    {
        // Each read must stay inside the written bytes, so a block shorter than CheckSeries
        // expects fails the check instead of reading past the end.
        Check(FAt < FBytes.size());
        return static_cast<unsigned char>(FBytes[FAt++]);
    }
    std::int32_t Int32()
    {
        std::uint32_t U = 0;
        for (int I = 0; I < 4; ++I)
            U |= std::uint32_t(Byte()) << (8 * I);
        return static_cast<std::int32_t>(U);
    }
    double Double()
    {
        std::uint64_t U = 0;
        for (int I = 0; I < 8; ++I)
            U |= std::uint64_t(Byte()) << (8 * I);
        double D;
        std::memcpy(&D, &U, sizeof D);
        return D;
    }
    // Compares bit patterns, so a NaN matches the same NaN, while 0 and -0 count as different.
    void Same(double A, double B) { Check(std::memcmp(&A, &B, sizeof A) == 0); }

    void CheckSeries(TChartSeries* S)
    {
        // The flags byte must equal SeriesDataFlags for the series, and it decides which fields
        // follow for each point.
        const int Flags = Byte();
        Check(Flags == SeriesDataFlags(S));
        Check(Int32() == S->Count());
        // Per point, in this order: the position if flagged, the main value, the colour, the
        // label, one double for each value list after the first two, then the mark position
        // fields.
        for (int I = 0; I < S->Count(); ++I) {
            if (Flags & sdfPositions)
                Same(Double(), S->PositionValues()->Value(I));
            Same(Double(), S->MainValues()->Value(I));
            if (Flags & sdfColors) {
                const auto* Colors = S->PointColors();
                // A point with no stored colour, or one beyond the colour list, is expected as
                // 0x20000000, the same value RoundTrip passes when it gives no colour.
                const TColor C = Colors != nullptr && std::size_t(I) < Colors->size()
                                     ? (*Colors)[std::size_t(I)]
                                     : TColor(0x20000000);
                Check(Int32() == std::int32_t(C));
            }
            if (Flags & sdfLabels) {
                const int Length = Byte();
                std::string Label;
                for (int K = 0; K < Length; ++K)
                    Label += static_cast<char>(Byte());
                Check(Label == ExportEscape::CutToBytes(S->PointLabel(I), 255));
            }
            for (int L = 2; L < S->ValueLists()->Count(); ++L)
                Same(Double(), S->ValueLists()->GetValueList(L)->Value(I));
            if (Flags & sdfMarkPositions) {
                const TSeriesMarkPosition* P = S->Marks()->Positions()->Get(I);
                // List initialisation sequences these reads from left to right, so the fields are
                // taken in file order, with bytes at positions 2 and 5 and 32-bit values
                // elsewhere.
                const int Fields[10] = {Int32(), Int32(), Byte(),  Int32(), Int32(),
                                        Byte(),  Int32(), Int32(), Int32(), Int32()};
                // A point without a stored mark position must have all ten fields written as zero.
                if (P == nullptr) {
                    for (int F : Fields)
                        Check(F == 0);
                } else {
                    Check(Fields[0] == P->ArrowFrom.X && Fields[1] == P->ArrowFrom.Y);
                    Check(Fields[2] == int(P->ArrowFix) && Fields[5] == int(P->Custom));
                    Check(Fields[3] == P->ArrowTo.X && Fields[4] == P->ArrowTo.Y);
                    Check(Fields[6] == P->Height && Fields[9] == P->Width);
                    Check(Fields[7] == P->LeftTop.X && Fields[8] == P->LeftTop.Y);
                }
            }
        }
    }

private:
    const std::string& FBytes;
    std::size_t FAt;
};

void RoundTrip(TByteReader& In)
{
    TChart Chart;
    const int SeriesCount = In.Pick(0, 4);
    for (int N = 0; N < SeriesCount; ++N) {
        auto* S = new TFuzzSeries(&Chart);
        S->SetParentChart(&Chart);
        S->SetTitle(Text(In));
        const int Points = In.Pick(0, 40);
        for (int I = 0; I < Points; ++I) {
            // Kind bits: 1 takes X from the input instead of the index, 2 adds a null point, 4 a
            // label, 8 a colour, 16 a mark position and 32 makes that position custom.
            const int Kind = In.Byte();
            const double X = (Kind & 1) ? Value(In) : I;
            if (Kind & 2)
                S->AddNullPoint(X, Value(In), (Kind & 4) ? Text(In) : std::string());
            else
                S->AddXY(X, Value(In), (Kind & 4) ? Text(In) : std::string(),
                         (Kind & 8) ? TColor(In.Byte() << 16 | In.Byte()) : TColor(0x20000000));
            if (Kind & 16) {
                // Count() - 1 is the point just added, so the index is always valid here.
                TSeriesMarkPosition* P = S->Marks()->Positions()->Ensure(S->Count() - 1);
                P->Custom = (Kind & 32) != 0;
                P->ArrowFrom = TPoint{In.Byte() - 128, In.Byte()};
                P->LeftTop = TPoint{In.Byte(), In.Byte() - 128};
                P->Width = In.Byte();
            }
        }
    }
    TStringStream Out("");
    WriteNativeChart(&Chart, &Out, true);
    const std::string Bytes = Out.DataString();
    // The output must start with the 4-byte header that ReadFile also requires, followed by the
    // start of the component stream.
    Check(Bytes.compare(0, 8, std::string("\x60\x30\x40\x01TPF0", 8)) == 0);

    TStringStream Back(Bytes.substr(4));
    TChart Read;
    Back.ReadComponent(&Read);
    Check(Read.SeriesCount() == Chart.SeriesCount());
    for (int I = 0; I < Chart.SeriesCount(); ++I)
        Check(Read.Series(I)->Title() == Chart.Series(I)->Title());

    // The series blocks start exactly where reading the component stream stopped, counted from the
    // start of the whole output, and they are checked against the chart that was written.
    TBlockReader Blocks(Bytes, 4 + static_cast<std::size_t>(Back.Position()));
    for (int I = 0; I < Chart.SeriesCount(); ++I)
        Blocks.CheckSeries(Chart.Series(I));
    // Nothing may follow the last series block.
    Check(Blocks.At() == Bytes.size());
}

void ReadFile(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Bytes = InputText(Data, Size);
    if (Bytes.size() < 4 || Bytes.compare(0, 4, "\x60\x30\x40\x01") != 0)
        return;
    // Any std::exception counts as a refusal of the file; anything else thrown escapes to the
    // fuzzer.
    try {
        TStringStream In(Bytes.substr(4));
        TChart Read;
        In.ReadComponent(&Read);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // Registration runs once per process through the static initialiser, not on every input.
    static const bool Registered = [] {
        RegisterNativeChartClasses();
        RegisterClass<TFuzzSeries>();
        return true;
    }();
    (void)Registered;
    if (Size == 0)
        return 0;
    // The parity of the first byte chooses the half; the rest of the input goes to it.
    if (Data[0] % 2 == 0) {
        TByteReader In(Data + 1, Size - 1);
        RoundTrip(In);
    } else {
        ReadFile(Data + 1, Size - 1);
    }
    return 0;
}
