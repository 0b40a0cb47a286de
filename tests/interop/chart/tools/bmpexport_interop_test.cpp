// The bitmap export read by ImageMagick: each colour depth of the options and monochrome give
// a file of that depth that it reads, and the 24-bit picture's pixels are the panel's own.
#include "chart/tools/bmpexportformat.h"
#include "chart/tools/teebmpoptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "tests/chart/tools/exporttesthost.h"
#include "tests/interop/chart/tools/exportpeers.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace BmpExportInteropTest {

using ExportPeers::RunTool;
using TestSupport::ReadAll;

// Each test gets a 120 by 80 chart parented to a host form and set as the export's panel, so every
// saved file and the options' controls act on that chart.
class BmpExport : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        Chart = new TChart(&Host);
        Chart->SetParent(&Host);
        Chart->SetBounds(0, 0, 120, 80);
        AddTestSeries(*Chart, "Spam", 5);
        Format.Panel = Chart;
    }

    TTestApplication App;
    TForm Host{nullptr};
    TChart* Chart = nullptr;
    TBMPExportFormat Format;
};

TEST_F(BmpExport, EachDepthReadsBackAsThatDepth)
{
    const struct {
        int Index;
        bool Mono;
        const char* Depth; // as identify's %z reports it: bits per channel
        int Bits;          // per pixel, in the file's header
    } Cases[] = {{1, false, "1", 1},  {2, false, "4", 4},  {3, false, "8", 8},  {4, false, "8", 16},
                 {5, false, "8", 16}, {6, false, "8", 24}, {7, false, "8", 32}, {6, true, "1", 1}};
    for (const auto& Case : Cases) {
        // Mono is set before the depth index; the last case keeps index 6 but, with mono checked,
        // must come out at 1 bit.
        Format.Options()->CBMono->SetChecked(Case.Mono);
        Format.Options()->CBColors->SetItemIndex(Case.Index);
        // Both index-6 cases share one file name, and the mono run overwrites the earlier one only
        // after that one has been checked.
        const std::string File = Folder + "chart" + std::to_string(Case.Index) + ".bmp";
        Format.SaveToFile(File);
        ASSERT_EQ(RunTool({"/usr/bin/identify", "-format", "%w %h %z", File}, Folder + "out"), 0)
            << Case.Index;
        EXPECT_EQ(ReadAll(Folder + "out"), std::string("120 80 ") + Case.Depth)
            << Case.Index << " mono " << Case.Mono;
        const std::string Bytes = ReadAll(File);
        // At least 30 bytes are needed so that bytes 28 and 29 exist.
        ASSERT_GT(Bytes.size(), 30u);
        // Bytes 28 and 29 hold the BMP info header's bits-per-pixel as a little-endian 16-bit
        // value, so bytes 0x18, 0x00 read as 24.
        EXPECT_EQ(static_cast<unsigned char>(Bytes[28]) | static_cast<unsigned char>(Bytes[29])
                                                              << 8,
                  Case.Bits)
            << Case.Index;
    }
}

TEST_F(BmpExport, TheTrueColourPictureHoldsThePanelsPixels)
{
    Format.Options()->CBColors->SetItemIndex(6);
    Format.SaveToFile(Folder + "chart.bmp");
    ASSERT_EQ(RunTool({"/usr/bin/convert", Folder + "chart.bmp", "ppm:-"}, Folder + "chart.ppm"),
              0);
    const std::string Ppm = ReadAll(Folder + "chart.ppm");
    // The header is 14 bytes long; after it, rows run from top to bottom with three bytes, red
    // then green then blue, for each pixel.
    const std::string Header = "P6\n120 80\n255\n";
    ASSERT_EQ(Ppm.substr(0, Header.size()), Header);
    const std::unique_ptr<TBitmap> Own = Format.Bitmap();
    // Mismatching pixels are counted rather than asserted one by one, so a bad picture gives one
    // failure instead of up to 9600.
    int Off = 0;
    for (int Y = 0; Y < 80; ++Y)
        for (int X = 0; X < 120; ++X) {
            const TColor C = Own->Canvas()->Pixels(X, Y);
            // For example, X 2 and Y 1 gives 14 + (120 + 2) * 3 = 380.
            const std::size_t At = Header.size() + std::size_t(Y * 120 + X) * 3;
            if (static_cast<unsigned char>(Ppm[At]) != GetRValue(C) ||
                static_cast<unsigned char>(Ppm[At + 1]) != GetGValue(C) ||
                static_cast<unsigned char>(Ppm[At + 2]) != GetBValue(C))
                ++Off;
        }
    EXPECT_EQ(Off, 0);
}

} // namespace BmpExportInteropTest
