/*
 * Writes a chart in the native format: a four-byte header, the chart as a component stream, then
 * optionally each series' values. It can write to any stream, or to a file that is committed only
 * after a full write.
 */
#include "chart/tools/teestore.h"

#include "chart/tools/nativeseriesdata.h"
#include "chart/tools/teeexporttexts.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/files.h"
#include "platform/rtl/writer.h"

void RegisterNativeChartClasses()
{
    // A function-local static runs its initializer once, even when several threads make the first
    // call together.
    static const bool Done = [] {
        RegisterChartClasses();
        RegisterClasses<TChartChart, TODBCChart>();
        return true;
    }();
    (void)Done;
}

namespace {

// Empties the chart's Name for the write and gives it back however the write ends.
class TNameHidden {
public:
    explicit TNameHidden(TCustomChart* Chart) : FChart(Chart), FName(Chart->Name())
    {
        // The name is blanked only outside the designer and only when there is one. The destructor
        // restores it, so an exception during the write still gives it back.
        FHidden = !Chart->ComponentState().Contains(csDesigning) && !FName.empty();
        if (FHidden)
            FChart->SetName("");
    }
    ~TNameHidden()
    {
        if (FHidden)
            FChart->SetName(FName);
    }
    TNameHidden(const TNameHidden&) = delete;
    TNameHidden& operator=(const TNameHidden&) = delete;

private:
    TCustomChart* FChart;
    std::string FName;
    bool FHidden = false;
};

} // namespace

void WriteNativeChart(TCustomChart* Chart, TStream* Stream, bool IncludeData)
{
    // Each 16-bit value is split low byte first.
    const unsigned char Header[4] = {NativeChartMagic & 0xFF, NativeChartMagic >> 8,
                                     NativeChartVersion & 0xFF, NativeChartVersion >> 8};
    Stream->WriteBuffer(Header, sizeof Header);
    {
        TNameHidden Hidden(Chart);
        TWriter Writer(Stream);
        Writer.SetRoot(Chart->Owner() != nullptr ? Chart->Owner() : Chart);
        Writer.WriteSignature();
        Writer.WriteComponent(Chart);
    }
    if (IncludeData)
        for (int I = 0; I < Chart->SeriesCount(); ++I)
            WriteNativeSeriesData(Chart->Series(I), Stream);
}

std::string NativeChartFileName(const std::string& FileName)
{
    // "chart" becomes "chart." followed by TeeExtension, while "a.b" is kept as it is.
    if (ExtractFileExt(FileName).empty())
        return FileName + "." + TeeExportTexts::TeeExtension;
    return FileName;
}

void WriteNativeChartFile(TCustomChart* Chart, const std::string& FileName, bool IncludeData)
{
    TAtomicFileStream File(NativeChartFileName(FileName));
    WriteNativeChart(Chart, &File, IncludeData);
    // Reached only when the write returns without raising.
    File.Commit();
}
