/*
 * Writes a series' points as a flag byte, a 32-bit point count and one record per point, whose
 * optional fields are chosen by the flags; every integer and double goes out low byte first.
 * Records are gathered in a TRecordBuffer and handed to the stream in blocks of at least 64 KiB,
 * plus the remainder at the end, instead of one write per field.
 */
#include "chart/tools/nativeseriesdata.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/tools/exportescape.h"
#include "chart/tools/seriesdataflags.h"
#include "platform/rtl/stream.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Collects one record (or a run of records) before one write to the stream.
class TRecordBuffer {
public:
    void Byte(std::uint8_t V) { FBytes += static_cast<char>(V); }
    // Writes the two's-complement bits low byte first, so -1 becomes FF FF FF FF and 258 becomes
    // 02 01 00 00 on any host.
    void Int32(std::int32_t V)
    {
        const auto U = static_cast<std::uint32_t>(V);
        for (int I = 0; I < 4; ++I)
            Byte(static_cast<std::uint8_t>(U >> (8 * I)));
    }
    // Copies the double's bits into a 64-bit integer and writes them low byte first, like Int32.
    void Double(double V)
    {
        std::uint64_t U = 0;
        std::memcpy(&U, &V, sizeof U);
        for (int I = 0; I < 8; ++I)
            Byte(static_cast<std::uint8_t>(U >> (8 * I)));
    }
    void Text(const std::string& S) { FBytes += S; }
    void Zeros(int Count) { FBytes.append(std::size_t(Count), '\0'); }
    // Writes everything gathered in one WriteBuffer call and empties the buffer; an empty buffer
    // writes nothing.
    void FlushTo(TStream* Stream)
    {
        if (!FBytes.empty())
            Stream->WriteBuffer(FBytes.data(), static_cast<int64_t>(FBytes.size()));
        FBytes.clear();
    }
    std::size_t Size() const { return FBytes.size(); }

private:
    std::string FBytes;
};

// A mark position takes 34 bytes: eight 32-bit integers and two flag bytes, in this order. A point
// without a position gets 34 zero bytes, so every record of the series keeps the same layout.
void PutMarkPosition(TRecordBuffer& Out, const TSeriesMarkPosition* P)
{
    if (P == nullptr) {
        Out.Zeros(NativeMarkPositionSize);
        return;
    }
    Out.Int32(P->ArrowFrom.X);
    Out.Int32(P->ArrowFrom.Y);
    Out.Byte(P->ArrowFix ? 1 : 0);
    Out.Int32(P->ArrowTo.X);
    Out.Int32(P->ArrowTo.Y);
    Out.Byte(P->Custom ? 1 : 0);
    Out.Int32(P->Height);
    Out.Int32(P->LeftTop.X);
    Out.Int32(P->LeftTop.Y);
    Out.Int32(P->Width);
}

} // namespace

// Flags chooses the optional fields: positions, colours, labels and mark positions appear only
// when their flag is set, while the main value and every value list from the third on are always
// written. A series with no points writes only the flag byte and the count.
void WriteNativeSeriesData(const TChartSeries* Series, TStream* Stream)
{
    const std::uint8_t Flags = SeriesDataFlags(Series);
    const int N = Series->Count();
    TRecordBuffer Out;
    Out.Byte(Flags);
    Out.Int32(N);
    auto* Lists = const_cast<TChartSeries*>(Series)->ValueLists();
    const TChartValueList* Position = Series->PositionValues();
    const TChartValueList* Main = Series->MainValues();
    const std::vector<TColor>* Colors = Series->PointColors();
    const std::vector<std::string>& Labels = Series->PointLabels();
    const TSeriesMarksPositions* Marks =
        Series->Marks() != nullptr ? Series->Marks()->Positions() : nullptr;
    for (int I = 0; I < N; ++I) {
        if (Flags & sdfPositions)
            Out.Double(Position->Value(I));
        Out.Double(Main->Value(I));
        if (Flags & sdfColors) {
            // A point past the end of the colour list, or any point of a series with no colour
            // list, is written as clTeeSeriesColor.
            const bool Stored = Colors != nullptr && std::size_t(I) < Colors->size();
            Out.Int32(
                static_cast<std::int32_t>(Stored ? (*Colors)[std::size_t(I)] : clTeeSeriesColor));
        }
        if (Flags & sdfLabels) {
            // Labels are cut to NativeLabelLimit bytes so their length fits the one length byte
            // before them; a point without a label is written as a single zero byte.
            const std::string Label =
                std::size_t(I) < Labels.size()
                    ? ExportEscape::CutToBytes(Labels[std::size_t(I)], NativeLabelLimit)
                    : std::string();
            Out.Byte(static_cast<std::uint8_t>(Label.size()));
            Out.Text(Label);
        }
        for (int L = 2; L < Lists->Count(); ++L)
            Out.Double(Lists->GetValueList(L)->Value(I));
        if (Flags & sdfMarkPositions)
            PutMarkPosition(Out, Marks != nullptr ? Marks->Get(I) : nullptr);
        // Flushing whenever the buffer reaches 64 KiB bounds its memory for long series; the final
        // flush writes the rest.
        if (Out.Size() >= 64 * 1024)
            Out.FlushTo(Stream);
    }
    Out.FlushTo(Stream);
}
