// tests/gui/charttools/copy_test.cpp: a chart's copies as another program reads them with xclip:
// the bitmap as image/png with the export's pixels, the metafile as image/x-emf (an enhanced
// metafile), and the data as text. Each test has an X server of its own: the CLIPBOARD is one per
// server, and the tests run side by side.
#include "tests/gui/xserver.h"

#include "chart/tools/bmpexportformat.h"
#include "chart/tools/emfexportformat.h"
#include "chart/tools/seriesdatatext.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/pngformat.h"
#include "platform/ui/clipboard.h"
#include "tests/chart/tools/exporttesthost.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using guitest::RunTool;

std::uint32_t Dword(const std::string& Bytes, std::size_t At)
{
    std::uint32_t Value = 0;
    std::memcpy(&Value, Bytes.data() + At, sizeof Value);
    return Value;
}

class ChartCopyX11 : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        XServerAppTest::SetUp();
        // A skipped or failed base setup leaves Host null, so TearDown knows there is no chart and
        // no clipboard content to clear.
        if (IsSkipped() || HasFatalFailure())
            return;
        Host = std::make_unique<TForm>(nullptr);
        // Chart is created with Host as its owner and kept only as a raw pointer; Host is the one
        // the fixture frees.
        Chart = new TChart(Host.get());
        Chart->SetParent(Host.get());
        Chart->SetBounds(0, 0, 160, 100);
        Chart->Title()->Text()->SetText("Spam by day");
        AddTestSeries(*Chart, "Spam", 5);
        AddTestSeries(*Chart, "Ham", 3, 4);
    }

    // Clears the clipboard and frees the host while this test's X server is still up, before the
    // base TearDown runs last.
    void TearDown() override
    {
        if (Host) {
            Clipboard()->Clear();
            Host.reset();
        }
        XServerAppTest::TearDown();
    }

    // Runs xclip on this test's own display, asking the clipboard owner to convert to Target and
    // print it; Status is xclip's exit status and Output holds the raw bytes.
    guitest::TRunResult Read(const char* Target)
    {
        return RunTool(Display, {"xclip", "-selection", "clipboard", "-t", Target, "-o"});
    }

    std::unique_ptr<TForm> Host;
    TChart* Chart = nullptr;
};

TEST_F(ChartCopyX11, TheBitmapCopyIsReadAsAPngOfTheExportsPixels)
{
    TBMPExportFormat Format;
    Format.Panel = Chart;
    Format.CopyToClipboard();
    const auto Png = Read("image/png");
    ASSERT_EQ(Png.Status, 0);
    const TDibImage Got =
        ReadPng(reinterpret_cast<const std::uint8_t*>(Png.Output.data()), Png.Output.size());
    const std::unique_ptr<TBitmap> Expected = Format.Bitmap();
    ASSERT_EQ(Got.Width, Expected->Width());
    ASSERT_EQ(Got.Height, Expected->Height());
    // Counts the mismatched pixels rather than stopping at the first, so a failure reports how
    // many differ.
    int Different = 0;
    for (int Y = 0; Y < Got.Height; ++Y)
        for (int X = 0; X < Got.Width; ++X)
            Different += Got.Pixel(X, Y) != Expected->Image()->Pixel(X, Y);
    EXPECT_EQ(Different, 0);
}

TEST_F(ChartCopyX11, TheMetafileCopyIsReadAsAnEnhancedMetafile)
{
    TEMFExportFormat Format;
    Format.Panel = Chart;
    Format.CopyToClipboard();
    // TARGETS lists the formats the owner offers, one per line, so the newline makes the match end
    // with the whole name.
    const auto Targets = Read("TARGETS");
    ASSERT_EQ(Targets.Status, 0);
    EXPECT_NE(Targets.Output.find("image/x-emf\n"), std::string::npos) << Targets.Output;
    const auto Emf = Read("image/x-emf");
    ASSERT_EQ(Emf.Status, 0);
    // Keeps every read below inside the data: offsets 0, 40 and 48, and the last 20 bytes.
    ASSERT_GT(Emf.Output.size(), 108u);
    EXPECT_EQ(Dword(Emf.Output, 0), 1u) << "the header record first";
    EXPECT_EQ(Dword(Emf.Output, 40), 0x464D4520u) << "the \" EMF\" signature";
    EXPECT_EQ(Dword(Emf.Output, 48), Emf.Output.size()) << "the header's byte count";
    // With no palette entries the end-of-file record is 20 bytes, so its type sits 20 bytes before
    // the end.
    EXPECT_EQ(Dword(Emf.Output, Emf.Output.size() - 20), 14u) << "the end-of-file record last";
}

TEST_F(ChartCopyX11, TheDataCopyIsReadAsTheExportsText)
{
    TSeriesDataText Data(Chart, nullptr);
    Data.CopyToClipboard();
    // UTF8_STRING asks for the text as UTF-8, and the test compares it with what BuildText
    // produces for the same chart.
    const auto Text = Read("UTF8_STRING");
    ASSERT_EQ(Text.Status, 0);
    EXPECT_EQ(Text.Output, Data.BuildText());
}

} // namespace
