// The native chart file: header, the chart as a component stream with its name left out, and
// the series blocks, byte for byte against golden files; read back into an equal chart; the
// file name rule and a failing write that keeps the old file.
#include "chart/tools/nativeseriesdata.h"
#include "chart/tools/seriesdataflags.h"
#include "chart/tools/teestore.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/writer.h"
#include "tests/chart/tools/goldenbytes.h"
#include "tests/chart/tools/nativechartcases.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace TeeStoreTest {

using TestSupport::ReadAll;
using TestSupport::TempFolderTest;

// The whole native file is written into memory; with IncludeData the series blocks follow the
// chart stream.
std::string NativeBytes(TCustomChart& Chart, bool IncludeData)
{
    TStringStream Stream("");
    WriteNativeChart(&Chart, &Stream, IncludeData);
    return Stream.DataString();
}

TEST(TeeStore, GoldenFiles)
{
    // Called before any chart stream is written or read back.
    RegisterNativeChartClasses();
    for (const TNativeChartCase& Case : NativeChartCases()) {
        TChart Chart;
        // The name is set so the check below can show that writing leaves it in place, even though
        // a chart without a designing owner is written without its name.
        Chart.SetName("Chart1");
        Case.Fill(Chart);
        const std::string Bytes = NativeBytes(Chart, true);
        ExpectMatchesGoldenBytes(Bytes, Case.File);
        EXPECT_EQ(Chart.Name(), "Chart1") << "the name comes back";
        // Four header bytes, then TPF0, the signature the component stream begins with.
        EXPECT_EQ(Bytes.substr(0, 8), std::string("\x60\x30\x40\x01TPF0", 8)) << Case.File;
    }
}

TEST(TeeStore, WithoutDataTheFileEndsWithTheChart)
{
    RegisterNativeChartClasses();
    TChart Chart;
    AddTestSeries(Chart, "Mail", 4);
    // Without data the file must be an exact prefix of the file with data.
    const std::string Without = NativeBytes(Chart, false);
    const std::string With = NativeBytes(Chart, true);
    ASSERT_EQ(With.substr(0, Without.size()), Without);
    // One block: the flag byte, the count and four main values.
    EXPECT_EQ(With.size() - Without.size(), 1u + 4u + 4u * 8u);
}

TEST(TeeStore, TheComponentStreamReadsBackIntoAnEqualChart)
{
    RegisterNativeChartClasses();
    for (const TNativeChartCase& Case : NativeChartCases()) {
        TChart Chart;
        Case.Fill(Chart);
        const std::string Bytes = NativeBytes(Chart, false);
        // Skipping the four header bytes leaves the bare component stream, which ReadComponent
        // reads into a fresh chart.
        TStringStream In(Bytes.substr(4));
        TChart Back;
        In.ReadComponent(&Back);
        ASSERT_EQ(Back.SeriesCount(), Chart.SeriesCount()) << Case.File;
        for (int I = 0; I < Chart.SeriesCount(); ++I) {
            EXPECT_EQ(Back.Series(I)->Title(), Chart.Series(I)->Title()) << Case.File;
            EXPECT_EQ(Back.Series(I)->ClassName(), Chart.Series(I)->ClassName()) << Case.File;
        }
        // The read-back chart is written again and must give the same bytes, so nothing is lost or
        // added in the round trip.
        EXPECT_EQ(NativeBytes(Back, false), Bytes) << Case.File;
    }
}

TEST(TeeStore, ALongLabelIsCutAtACharacterBoundary)
{
    TChart Chart;
    TTestSeries* S = AddTestSeries(Chart, "Days", 1);
    // 254 single-byte characters, then a two-byte UTF-8 character: a cut at 255 bytes would split
    // that character, so the label stops at 254 and the character and the tail are dropped.
    S->SetPointLabel(0, std::string(254, 'a') + "\xC3\xA9" + "tail");
    TStringStream Stream("");
    WriteNativeSeriesData(S, &Stream);
    const std::string Block = Stream.DataString();
    // Flag, count, main value, then the label.
    ASSERT_EQ(Block[0], char(sdfLabels));
    // The flag sits at 0, a four-byte count at 1 to 4 and the eight-byte main value at 5 to 12, so
    // the label's length byte is at 13 and its text starts at 14.
    EXPECT_EQ(static_cast<unsigned char>(Block[13]), 254u);
    EXPECT_EQ(Block.substr(14), std::string(254, 'a'));
}

TEST(TeeStore, APointWithoutAStoredMarkPositionWritesZeros)
{
    TChart Chart;
    TTestSeries* S = AddTestSeries(Chart, "Marks", 2);
    // Only point 0 gets a mark position entry; point 1 has none.
    S->Marks()->Positions()->Ensure(0)->Custom = true;
    TStringStream Stream("");
    WriteNativeSeriesData(S, &Stream);
    const std::string Block = Stream.DataString();
    // Five bytes of flag and count, then each of the two points with its eight-byte value and a
    // mark position record; the last record, for point 1, is all zeros.
    ASSERT_EQ(Block.size(), 5u + 2u * (8u + NativeMarkPositionSize));
    EXPECT_EQ(Block.substr(Block.size() - NativeMarkPositionSize),
              std::string(NativeMarkPositionSize, '\0'));
}

TEST(TeeStore, TheDesignedChartKeepsItsName)
{
    RegisterNativeChartClasses();
    // With a designing owner the chart counts as designed, and only then is its name written into
    // the stream.
    class TDesigner : public TComponent {
    public:
        TDesigner() : TComponent(nullptr) { SetDesigning(true); }
    };
    TDesigner Form;
    auto* Chart = new TChart(&Form);
    Chart->SetName("Chart1");
    EXPECT_NE(NativeBytes(*Chart, false).find("Chart1"), std::string::npos);
    TChart Plain;
    Plain.SetName("Chart1");
    EXPECT_EQ(NativeBytes(Plain, false).find("Chart1"), std::string::npos);
}

using TeeStoreFile = TempFolderTest;

TEST_F(TeeStoreFile, ANameWithoutExtensionGetsTee)
{
    // An extension in any letter case is kept, and only a name without one gets .tee; a dot in a
    // folder name does not count as an extension.
    const struct {
        const char* Given;
        const char* Written;
    } Cases[] = {
        {"chart", "chart.tee"},
        {"chart.dat", "chart.dat"},
        {"chart.TEE", "chart.TEE"},
        {"dir.d/chart", "dir.d/chart.tee"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(NativeChartFileName(Folder + Case.Given), Folder + Case.Written) << Case.Given;
    TChart Chart;
    AddTestSeries(Chart, "Mail", 2);
    // Written under the bare name, the file lands as stats.tee with the same bytes as the
    // in-memory write.
    WriteNativeChartFile(&Chart, Folder + "stats", true);
    EXPECT_EQ(ReadAll(Folder + "stats.tee"), NativeBytes(Chart, true));
}

// A series that cannot be written: its stream raises half-way through the chart.
class TBrokenSeries : public TTestSeries {
public:
    explicit TBrokenSeries(TComponent* AOwner = nullptr) : TTestSeries(AOwner)
    {
        // The static local runs the registration once, on the first series built, however many are
        // built after it.
        static const bool Done = [] {
            RegisterClass<TBrokenSeries>();
            return true;
        }();
        (void)Done;
    }

protected:
    void DefineProperties(TFiler* Filer) override
    {
        // Only a writer throws, so reading is left alone; the throw comes while the chart's
        // component stream is being written.
        if (dynamic_cast<TWriter*>(Filer) != nullptr)
            throw EWriteError("disk full");
        TTestSeries::DefineProperties(Filer);
    }
};

TEST_F(TeeStoreFile, AFailingWriteKeepsTheOldFile)
{
    // The old file's contents must come through the failed write whole.
    TestSupport::WriteAll(Folder + "old.tee", "old contents");
    TChart Chart;
    AddTestSeries<TBrokenSeries>(Chart, "Broken", 2);
    EXPECT_THROW(WriteNativeChartFile(&Chart, Folder + "old.tee", true), EWriteError);
    EXPECT_EQ(ReadAll(Folder + "old.tee"), "old contents");
}

} // namespace TeeStoreTest
