/*
 * Tests recording and playback of metafiles. A shared scene is drawn once straight onto a raster
 * device and once through a metafile canvas. The played-back pixels are then compared exactly at
 * the recorded size, or by mean channel difference when scaled. Helpers shrink rasters by block
 * averaging, play a metafile into a fresh raster through StretchDraw, and serialize it with
 * SaveOwnForm. Further tests cover the record list, the saved byte layout and its refusal of
 * damaged input, pixel and hundredth-of-a-millimetre sizes, the frame taken from a reference
 * device or screen, and Assign.
 */
#include "platform/gfx/metafile.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/printerdevice.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/referencescreen.h"
#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The scene's size in pixels. RecordScene gives the metafile this size, and every direct drawing
// uses a raster of the same size, so both paths share one coordinate space.
constexpr int SceneW = 240;
constexpr int SceneH = 180;

// A small picture to copy from: four coloured quarters.
struct TSource {
    TRasterDevice Raster{16, 16};
    // Declared after Raster so that the raster already exists when the canvas is built on it.
    TCanvas Canvas{&Raster};
    TSource()
    {
        const TColor Colors[4] = {clRed, clLime, clBlue, clFuchsia};
        for (int I = 0; I < 4; ++I) {
            Canvas.Brush()->SetColor(Colors[I]);
            Canvas.FillRect(TRect{I % 2 * 8, I / 2 * 8, I % 2 * 8 + 8, I / 2 * 8 + 8});
        }
    }
};

// Lines, shapes, hatches, text, a clip region, mix modes and copies: what a chart draws.
// Hatches keep their 8-pixel pattern on any device, so comparisons across scales go without.
void DrawScene(TCanvas& C, bool Hatched = true)
{
    // Only the three hatched fills go through this lambda. The Pie, Chord, Arc and Polygon set
    // bsSolid themselves, so they look the same in both variants.
    auto Hatch = [&](TBrushStyle Style) { C.Brush()->SetStyle(Hatched ? Style : bsSolid); };
    // A new source per call, so that BitBlt and StretchBlt copy the same quarters in the direct
    // drawing and in the recording.
    TSource Source;
    C.Pen()->SetColor(clNavy);
    C.Pen()->SetStyle(psDash);
    C.MoveTo(5, 5);
    C.LineTo(230, 170);
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(3);
    C.Brush()->SetColor(clYellow);
    C.Rectangle(10, 10, 60, 50);
    Hatch(bsDiagCross);
    C.Brush()->SetColor(clGreen);
    C.Ellipse(70, 10, 150, 60);
    C.Pen()->SetWidth(1);
    Hatch(bsHorizontal);
    C.RoundRect(160, 10, 230, 60, 20, 16);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clSilver);
    C.Pie(10, 60, 70, 120, 70, 60, 10, 90);
    C.Chord(80, 60, 140, 110, 140, 100, 80, 60);
    C.Arc(150, 60, 200, 110, 200, 85, 150, 85);
    // The five points form a self-crossing star. Under WINDING its centre is filled as well as its
    // points.
    C.SetPolyFillMode(WINDING);
    C.Brush()->SetColor(clTeal);
    C.Polygon({{200, 120}, {230, 170}, {180, 135}, {225, 135}, {190, 170}});

    C.Font()->SetName("Arial");
    C.Font()->SetHeight(-14);
    C.Font()->SetColor(clMaroon);
    C.Brush()->SetColor(clAqua);
    C.TextOut(10, 125, "Hello");
    // From here on, text draws no background box. Only "Hello" is drawn under the earlier mode
    // with the aqua brush behind it.
    C.SetBkMode(TRANSPARENT);
    C.TextOut(70, 125, "metafile");
    // The text starts at 12,150 and runs past the rectangle's right edge at 60, so only its start
    // is visible.
    C.TextRect(TRect{10, 150, 60, 165}, 12, 150, "Clipped text runs long");

    TRegion Round = TRegion::Ellipse(TRect{120, 110, 180, 175});
    // The rectangle and the thick line below are cut to this ellipse.
    // RecordsKeepTheCallsWithTheirState finds the first clipped record by its bsCross brush.
    C.SelectClipRgn(&Round);
    Hatch(bsCross);
    C.Brush()->SetColor(clRed);
    C.Rectangle(110, 100, 190, 178);
    C.Pen()->SetWidth(5);
    C.MoveTo(110, 100);
    C.LineTo(190, 178);
    // Removes the clip, so the XOR line and the copies after it are drawn unclipped.
    C.SelectClipRgn(nullptr);

    C.Pen()->SetWidth(1);
    // The XOR line crosses the yellow rectangle at y = 30, so its pixels depend on what lies under
    // it, and playback must keep the drawing order.
    C.Pen()->SetMode(pmXor);
    C.Pen()->SetColor(clWhite);
    C.MoveTo(10, 30);
    C.LineTo(150, 30);
    C.Pen()->SetMode(pmCopy);
    C.BitBlt(200, 140, 16, 16, &Source.Canvas, 0, 0, SRCCOPY);
    // The negative destination height makes StretchBlt mirror the source vertically while doubling
    // its width.
    C.StretchBlt(160, 120, 32, -16, &Source.Canvas, 0, 0, 16, 16, SRCCOPY);
    // DSTINVERT inverts the destination in this rectangle and reads no source.
    C.PatBlt(60, 50, 30, 20, DSTINVERT);
    C.SetPixels(3, 170, clRed);
    C.SetPixels(4, 171, clBlue);
}

void RecordScene(TMetafile& M, bool Hatched = true)
{
    // The size is set before the canvas opens. As
    // AMetafileCanvasTakesItsFrameFromTheReferenceDevice shows, a size set beforehand fixes the
    // recorded frame.
    M.SetWidth(SceneW);
    M.SetHeight(SceneH);
    {
        // The inner scope ends the canvas, which finishes the recording before the caller reads M.
        // The null reference makes the reference screen supply the resolution.
        TMetafileCanvas C(&M, nullptr);
        DrawScene(C, Hatched);
    }
}

bool SamePixels(const TRasterDevice& A, const TRasterDevice& B)
{
    // The sizes are compared first, so memcmp never runs over a mismatched buffer. It compares
    // Width * Height 32-bit words read from Bits().
    return A.Width() == B.Width() && A.Height() == B.Height() &&
           std::memcmp(A.Bits(), B.Bits(), sizeof(std::uint32_t) * A.Width() * A.Height()) == 0;
}

// Each Factor x Factor block averaged.
TRasterDevice ShrinkRaster(const TRasterDevice& D, int Factor)
{
    // The output size truncates. For example, a width of 241 shrunk by 2 gives 120, and the last
    // column is dropped.
    TRasterDevice Out(D.Width() / Factor, D.Height() / Factor);
    for (int Y = 0; Y < Out.Height(); ++Y)
        for (int X = 0; X < Out.Width(); ++X) {
            unsigned Sum[3] = {0, 0, 0};
            for (int DY = 0; DY < Factor; ++DY)
                for (int DX = 0; DX < Factor; ++DX)
                    for (int C = 0; C < 3; ++C)
                        Sum[C] += D.ScanLine(Y * Factor + DY)[X * Factor + DX] >> (8 * C) & 0xFF;
            const unsigned N = static_cast<unsigned>(Factor * Factor);
            // Integer division floors. For example, a block of 255, 0, 0, 0 under Factor 2 gives
            // 255 / 4 = 63.
            Out.ScanLine(Y)[X] = (Sum[2] / N) << 16 | (Sum[1] / N) << 8 | Sum[0] / N;
        }
    return Out;
}

// The mean difference per sample of two pictures of the same size.
double MeanDifference(const TRasterDevice& A, const TRasterDevice& B)
{
    EXPECT_EQ(A.Width(), B.Width());
    EXPECT_EQ(A.Height(), B.Height());
    double Sum = 0;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            for (int Shift = 0; Shift < 24; Shift += 8)
                Sum += std::abs(static_cast<int>(A.ScanLine(Y)[X] >> Shift & 0xFF) -
                                static_cast<int>(B.ScanLine(Y)[X] >> Shift & 0xFF));
    // The mean per channel sample, in 0 to 255. One pixel off by 255 in all three channels of a
    // 240 x 180 picture gives 765 / 129600, about 0.006.
    return Sum / (3.0 * A.Width() * A.Height());
}

TRasterDevice Played(TMetafile& M, int Width, int Height, const TRect& Rect)
{
    // A fresh raster. PlayingKeepsWithinTheCanvasClipAndMapping relies on untouched pixels reading
    // clWhite.
    TRasterDevice Raster(Width, Height);
    TCanvas C(&Raster);
    // StretchDraw maps the metafile's frame onto Rect, which sets both offset and scale.
    C.StretchDraw(Rect, &M);
    return Raster;
}

std::string Saved(TMetafile& M)
{
    TStringStream S;
    // SaveOwnForm writes the format whose header begins "TWMF", as
    // ASavedMetafileLoadsToTheSamePicture checks.
    M.SaveOwnForm(&S);
    return S.DataString();
}

class Metafile : public ::testing::Test {
protected:
    // Text is measured the same way on every run while a test runs. TearDown switches this back
    // off so other suites see normal metrics.
    void SetUp() override { SetDeterministicFontMetrics(true); }
    void TearDown() override { SetDeterministicFontMetrics(false); }
};

} // namespace

TEST_F(Metafile, PlayedAtItsOwnSizeItGivesThePixelsOfTheDrawingItself)
{
    TRasterDevice Direct(SceneW, SceneH);
    TCanvas C(&Direct);
    DrawScene(C);

    TMetafile M;
    RecordScene(M);
    EXPECT_FALSE(M.Empty());
    EXPECT_EQ(M.Frame(), (TRect{0, 0, SceneW, SceneH}));
    // Played at 1:1, the pixels must match the direct drawing exactly, not approximately.
    EXPECT_TRUE(SamePixels(Played(M, SceneW, SceneH, TRect{0, 0, SceneW, SceneH}), Direct));

    // Moved by an offset, the picture moves with it.
    TRasterDevice Larger =
        Played(M, SceneW + 30, SceneH + 20, TRect{30, 20, SceneW + 30, SceneH + 20});
    // The window at offset 30,20 of the larger raster is cut out and compared with the direct
    // drawing.
    TRasterDevice Window(SceneW, SceneH);
    for (int Y = 0; Y < SceneH; ++Y)
        std::memcpy(Window.ScanLine(Y), Larger.ScanLine(Y + 20) + 30,
                    sizeof(std::uint32_t) * SceneW);
    EXPECT_TRUE(SamePixels(Window, Direct));
}

TEST_F(Metafile, ScaledPlayingStaysCloseToTheDrawing)
{
    TRasterDevice Direct(SceneW, SceneH);
    TCanvas C(&Direct);
    // Unhatched, because a hatch keeps its 8-pixel pattern at any scale and would not average back
    // to the drawing.
    DrawScene(C, false);
    TMetafile M;
    RecordScene(M, false);

    // Larger: shrunk back to the drawing's size; smaller: against the drawing shrunk. Pens and
    // text cells land within about half a pixel; a picture two pixels off is much further.
    for (int F : {2, 3, 4}) {
        // For F = 2, a 480 x 360 playback is averaged back down to 240 x 180.
        TRasterDevice Big = Played(M, SceneW * F, SceneH * F, TRect{0, 0, SceneW * F, SceneH * F});
        EXPECT_LT(MeanDifference(ShrinkRaster(Big, F), Direct), 7) << F;
    }
    TRasterDevice Small = Played(M, SceneW / 2, SceneH / 2, TRect{0, 0, SceneW / 2, SceneH / 2});
    EXPECT_LT(MeanDifference(Small, ShrinkRaster(Direct, 2)), 10);
    TRasterDevice Shifted = Played(M, SceneW, SceneH, TRect{2, 2, SceneW + 2, SceneH + 2});
    // Shifting by two pixels must exceed 15, well above the bounds of 7 and 10, so the test
    // separates a close copy from a misplaced one.
    EXPECT_GT(MeanDifference(Shifted, Direct), 15);
}

// A cosmetic pen (width 0) is one pixel of the device that plays the picture, however much the
// picture is enlarged, also after a round trip through the file; a pen of width 1 grows with it.
TEST_F(Metafile, ACosmeticPenStaysOnePixelWhenThePictureIsEnlarged)
{
    // A 40 x 20 picture played at 160 x 80 is enlarged fourfold. The width-0 line at y = 5 lands
    // near y = 20, and the width-1 line at y = 15 near y = 60, four pixels thick.
    TMetafile Recorded;
    Recorded.SetWidth(40);
    Recorded.SetHeight(20);
    {
        TMetafileCanvas C(&Recorded, nullptr);
        C.Pen()->SetColor(clBlack);
        C.Pen()->SetWidth(0);
        C.MoveTo(0, 5);
        C.LineTo(40, 5);
        C.Pen()->SetWidth(1);
        C.MoveTo(0, 15);
        C.LineTo(40, 15);
    }
    TMetafile Loaded;
    // Each line of the cosmetic pen must keep its width-0 marking through SaveOwnForm and
    // LoadFromStream.
    TStringStream Stream(Saved(Recorded));
    Loaded.LoadFromStream(&Stream);
    for (TMetafile* M : {&Recorded, &Loaded}) {
        const TRasterDevice Big = Played(*M, 160, 80, TRect{0, 0, 160, 80});
        // The rows a line covers in the middle column.
        auto Rows = [&Big](int From, int To) {
            int Inked = 0;
            for (int Y = From; Y < To; ++Y)
                Inked += (Big.ScanLine(Y)[80] & 0xFFFFFF) == 0 ? 1 : 0;
            return Inked;
        };
        EXPECT_EQ(Rows(0, 40), 1) << (M == &Recorded ? "recorded" : "loaded");
        EXPECT_EQ(Rows(40, 80), 4) << (M == &Recorded ? "recorded" : "loaded");
    }
}

// Played at four tenths and a third, as a page preview shows a chart: a framed box keeps the
// colour inside it, and a shadow four pixels beside a box stays in sight right of it and below.
TEST_F(Metafile, AShrunkPictureKeepsASmallBoxsInsideAndAShadowBesideItsBox)
{
    // Played into 161 x 103, this 400 x 300 picture scales by about 0.40 in x and 0.34 in y.
    TMetafile M;
    M.SetWidth(400);
    M.SetHeight(300);
    {
        TMetafileCanvas C(&M, nullptr);
        C.Pen()->SetStyle(psClear);
        C.Brush()->SetColor(clBlack);
        // The shadow is the white box moved by 4,4 and drawn first with no outline, so the box
        // covers all but its right and bottom strips.
        C.Rectangle(326, 34, 387, 73);
        C.Pen()->SetStyle(psSolid);
        C.Pen()->SetColor(clBlack);
        C.Brush()->SetColor(clWhite);
        C.Rectangle(322, 30, 383, 69);
        C.Brush()->SetColor(clRed);
        // About 4 x 2.4 pixels once shrunk. It must not vanish under the scaled outline.
        C.Rectangle(328, 35, 338, 42);
    }
    TRasterDevice Small(161, 103);
    TCanvas C(&Small);
    C.Brush()->SetColor(clSilver);
    // A silver background, so the scans below stop at the background rather than at white.
    C.FillRect(TRect{0, 0, 161, 103});
    C.StretchDraw(TRect{0, 0, 161, 103}, &M);
    auto At = [&Small](int X, int Y) { return Small.Pixel(X, Y); };
    int Red = 0;
    for (int Y = 0; Y < 103; ++Y)
        for (int X = 0; X < 161; ++X)
            Red += At(X, Y) == clRed ? 1 : 0;
    EXPECT_GT(Red, 0) << "the small box is all outline";
    // Through the middle of the box: white inside, then the outline and the shadow, then the
    // background.
    auto Dark = [&](int X, int Y) { return At(X, Y) == clBlack; };
    // The box spans y 30 to 69, about 10.3 to 23.7 after scaling, so row 17 crosses its middle.
    // Likewise x = 145 lies inside the box's scaled range, about 129.6 to 154.2.
    const int MidY = 17;
    int X = 145;
    while (X < 161 && !Dark(X, MidY))
        ++X;
    // From inside the box, the first dark column must be followed by exactly one more: the outline
    // and the shadow beyond it, about 154.2 to 155.8, then background.
    EXPECT_TRUE(Dark(X, MidY) && Dark(X + 1, MidY) && !Dark(X + 2, MidY)) << X;
    const int MidX = 145;
    int Y = 17;
    while (Y < 103 && !Dark(MidX, Y))
        ++Y;
    // The same check downwards: the box bottom, about 23.7, plus the shadow to about 25.1 give two
    // dark rows.
    EXPECT_TRUE(Dark(MidX, Y) && Dark(MidX, Y + 1) && !Dark(MidX, Y + 2)) << Y;
}

TEST_F(Metafile, PlayingKeepsWithinTheCanvasClipAndMapping)
{
    TMetafile M;
    RecordScene(M);
    TRasterDevice Raster(SceneW, SceneH);
    TCanvas C(&Raster);
    // Only the left half may be painted. The right half must stay as the fresh raster left it.
    C.IntersectClipRect(0, 0, SceneW / 2, SceneH);
    C.StretchDraw(TRect{0, 0, SceneW, SceneH}, &M);
    for (int Y = 0; Y < SceneH; ++Y)
        for (int X = SceneW / 2; X < SceneW; ++X)
            ASSERT_EQ(Raster.Pixel(X, Y), clWhite) << X << "," << Y;
    // Shows the left half did receive drawing, so the white right half is not just an empty
    // playback.
    EXPECT_FALSE(SamePixels(Raster, TRasterDevice(SceneW, SceneH)));

    // Under a mapping mode the rectangle is in logical units: 0.1 mm at 96 pixels per inch.
    TRasterDevice Mapped(SceneW, SceneH);
    TCanvas MC(&Mapped);
    // MM_LOMETRIC has y growing upward in 0.1 mm units. For example, 240 * 254 / 96 = 635 wide and
    // -476 high cover the same 240 x 180 pixels.
    MC.SetMapMode(MM_LOMETRIC);
    MC.StretchDraw(TRect{0, 0, SceneW * 254 / 96, -SceneH * 254 / 96}, &M);
    EXPECT_LT(MeanDifference(Mapped, Played(M, SceneW, SceneH, TRect{0, 0, SceneW, SceneH})), 1);
}

TEST_F(Metafile, RecordsKeepTheCallsWithTheirState)
{
    TMetafile M;
    RecordScene(M);
    const auto& Records = M.Records();
    ASSERT_GT(Records.size(), 15u);
    // The first record is the dashed diagonal. MoveTo and LineTo are stored as one Polyline with
    // the pen state of that moment.
    EXPECT_EQ(Records[0].Name, "Polyline");
    EXPECT_EQ(Records[0].State.Pen.Style, psDash);
    const auto Text = std::find_if(Records.begin(), Records.end(),
                                   [](const auto& R) { return R.Name == "TextOut"; });
    ASSERT_NE(Text, Records.end());
    EXPECT_EQ(Text->DeviceText.Text, "Hello");
    EXPECT_EQ(Text->State.Font.Height, -14);
    // One advance per character of "Hello".
    EXPECT_EQ(Text->DeviceText.Advances.size(), 5u);
    const auto Clipped =
        std::find_if(Records.begin(), Records.end(), [](const auto& R) { return R.Clipped; });
    ASSERT_NE(Clipped, Records.end());
    // The first clipped record is the rectangle drawn under the ellipse clip, while the brush was
    // set to bsCross.
    EXPECT_EQ(Clipped->State.Brush.Style, bsCross);
}

TEST_F(Metafile, ASavedMetafileLoadsToTheSamePicture)
{
    TMetafile M;
    RecordScene(M);
    M.SetEnhanced(false);
    const std::string Bytes = Saved(M);
    EXPECT_EQ(Bytes.substr(0, 4), "TWMF");

    TMetafile Loaded;
    TStringStream In(Bytes);
    Loaded.LoadFromStream(&In);
    EXPECT_EQ(Loaded.Records().size(), M.Records().size());
    EXPECT_EQ(Loaded.MMWidth(), M.MMWidth());
    EXPECT_EQ(Loaded.MMHeight(), M.MMHeight());
    EXPECT_EQ(Loaded.Frame(), M.Frame());
    EXPECT_FALSE(Loaded.Enhanced());
    EXPECT_TRUE(SamePixels(Played(Loaded, SceneW, SceneH, TRect{0, 0, SceneW, SceneH}),
                           Played(M, SceneW, SceneH, TRect{0, 0, SceneW, SceneH})));
    // Twice as wide, so that scaling behaves the same after a load, not only 1:1 playback.
    EXPECT_TRUE(SamePixels(Played(Loaded, SceneW * 2, SceneH, TRect{0, 0, SceneW * 2, SceneH}),
                           Played(M, SceneW * 2, SceneH, TRect{0, 0, SceneW * 2, SceneH})));
    // Saving the loaded copy must reproduce the bytes exactly.
    EXPECT_EQ(Saved(Loaded), Bytes);

    // An empty metafile comes back empty.
    TMetafile Empty;
    const std::string EmptyBytes = Saved(Empty);
    TStringStream EmptyIn(EmptyBytes);
    // Loading the empty file into Loaded replaces its earlier records and restores the default
    // Enhanced of true.
    Loaded.LoadFromStream(&EmptyIn);
    EXPECT_TRUE(Loaded.Empty());
    EXPECT_TRUE(Loaded.Enhanced());
}

TEST_F(Metafile, DamagedFilesAreRefusedAndLeaveTheMetafileAsItWas)
{
    TMetafile Small;
    Small.SetWidth(20);
    Small.SetHeight(10);
    {
        TMetafileCanvas C(&Small, nullptr);
        C.Brush()->SetColor(clRed);
        C.TextOut(1, 1, "ab");
        C.MoveTo(0, 0);
        C.LineTo(5, 5);
    }
    const std::string Good = Saved(Small);
    // Offsets: header 32 bytes; the first record's length at 32, its kind at 36, the pen
    // colour at 37, the pen width at 41 and the pen style at 45.
    auto With = [&](std::size_t At, const std::string& Bytes) {
        std::string S = Good;
        S.replace(At, Bytes.size(), Bytes);
        return S;
    };
    struct TCase {
        std::string Name;
        std::string Bytes;
    };
    // Each case names one damaged field. The offsets are those listed in the comment above, plus
    // the header fields at 4, 6, 20 and 28.
    const std::vector<TCase> Cases = {
        {"empty", ""},
        {"magic", With(0, "XWMF")},
        {"version", With(4, std::string("\x02\x00", 2))},
        {"flags", With(6, std::string("\x13\x00", 2))},
        {"short header", Good.substr(0, 20)},
        {"record count", With(28, std::string("\x09\x00\x00\x00", 4))},
        {"huge record count", With(28, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"record length past the end", With(32, std::string("\xFF\xFF\x00\x00", 4))},
        {"record length over the limit", With(32, std::string("\xFF\xFF\xFF\xFF", 4))},
        {"record kind", With(36, std::string("\x09", 1))},
        {"pen width", With(41, std::string("\xFF\xFF\xFF\xFF", 4))}, // 0 is the cosmetic pen
        {"pen style", With(45, std::string("\x07", 1))},
        {"truncated record", Good.substr(0, Good.size() - 3)},
        {"frame", With(20, std::string("\x00\x00\x00\x00", 4))},
    };
    for (const TCase& C : Cases) {
        TMetafile M;
        // Each case loads into a metafile already holding the scene, so a refusal can be seen
        // leaving its records and width unchanged.
        RecordScene(M);
        const std::size_t Before = M.Records().size();
        TStringStream In(C.Bytes);
        EXPECT_THROW(M.LoadFromStream(&In), EInvalidGraphic) << C.Name;
        EXPECT_EQ(M.Records().size(), Before) << C.Name;
        EXPECT_EQ(M.Width(), SceneW) << C.Name;
    }
    try {
        TMetafile M;
        // The version field alone is changed, and the message must name the rejected version.
        TStringStream In(With(4, std::string("\x02\x00", 2)));
        M.LoadFromStream(&In);
    } catch (const EInvalidGraphic& E) {
        EXPECT_EQ(E.Message(), "Metafile is not valid: version 2 is not supported");
    }
    // The untouched bytes load.
    TMetafile M;
    TStringStream In(Good);
    M.LoadFromStream(&In);
    // The two records are the TextOut and the MoveTo/LineTo line.
    EXPECT_EQ(M.Records().size(), 2u);
}

TEST_F(Metafile, SizesInPixelsAndHundredthsOfAMillimetre)
{
    TMetafile M;
    EXPECT_TRUE(M.Empty());
    EXPECT_TRUE(M.Enhanced());
    EXPECT_EQ(M.Width(), 0);
    struct TCase {
        int Width;
        int MMWidth;
    };
    // MMWidth is pixels * 2540 / 96 rounded to nearest. For example, 100 gives 2645.8, so 2646,
    // and 239 gives 6323.5, so 6324.
    for (const TCase& C : std::vector<TCase>{{96, 2540}, {100, 2646}, {1, 26}, {239, 6324}}) {
        M.SetWidth(C.Width);
        M.SetHeight(C.Width);
        EXPECT_EQ(M.MMWidth(), C.MMWidth);
        EXPECT_EQ(M.MMHeight(), C.MMWidth);
        EXPECT_EQ(M.Width(), C.Width);
        EXPECT_EQ(M.Height(), C.Width);
    }
    M.SetMMWidth(21000);
    // The reverse conversion: 21000 * 96 / 2540 = 793.7, so 794.
    EXPECT_EQ(M.Width(), 794);
    int Changes = 0;
    M.OnChange = [&](TObject*) { ++Changes; };
    M.SetEnhanced(false);
    M.SetMMHeight(100);
    // SetEnhanced and SetMMHeight each raise OnChange once.
    EXPECT_EQ(Changes, 2);
}

TEST_F(Metafile, AMetafileCanvasTakesItsFrameFromTheReferenceDevice)
{
    // Without a size, a 300-per-inch reference gives its page; with one, the size at 300.
    TPrintJob Printer;
    Printer.SetPaper(ppA4);
    TMetafile Page;
    {
        TMetafileCanvas C(&Page, Printer.Canvas());
    }
    // A4 at 300 pixels per inch is 2480 x 3508 pixels. 2480 * 2540 / 300 = 20997.3 gives MMWidth
    // 20997.
    EXPECT_EQ(Page.Frame(), (TRect{0, 0, 2480, 3508}));
    EXPECT_EQ(Page.PixelsPerInch(), 300);
    EXPECT_EQ(Page.MMWidth(), 20997);
    EXPECT_FALSE(Page.Empty());
    // Having a frame alone makes the metafile non-empty, even though nothing was recorded.
    EXPECT_TRUE(Page.Records().empty());

    TMetafile Sized;
    Sized.SetWidth(96);
    Sized.SetHeight(48);
    {
        TMetafileCanvas C(&Sized, Printer.Canvas());
    }
    // 96 x 48 pixels at 96 per inch is one inch by half an inch, which is 300 x 150 at the
    // printer's 300. Width stays in the set pixels.
    EXPECT_EQ(Sized.Frame(), (TRect{0, 0, 300, 150}));
    EXPECT_EQ(Sized.Width(), 96);

    // A new recording replaces the old one.
    TMetafile M;
    RecordScene(M);
    {
        TMetafileCanvas C(&M, nullptr);
        C.MoveTo(0, 0);
        C.LineTo(10, 10);
    }
    // The second canvas discards the scene's records and keeps only its own line.
    EXPECT_EQ(M.Records().size(), 1u);
}

TEST_F(Metafile, WithoutAReferenceDeviceTheReferenceScreenGivesTheFrame)
{
    // The screen the display layer reports, or 1024 x 768 at 96 while none does.
    struct TCase {
        std::optional<TReferenceScreen> Screen;
        TRect Frame;
        int PixelsPerInch;
        int MMWidth;
        int MMHeight;
    };
    const std::vector<TCase> Cases{
        {std::nullopt, TRect{0, 0, 1024, 768}, 96, 27093, 20320},
        {TReferenceScreen{800, 600, 96}, TRect{0, 0, 800, 600}, 96, 21167, 15875},
        {TReferenceScreen{1920, 1200, 144}, TRect{0, 0, 1920, 1200}, 144, 33867, 21167}};
    for (const TCase& C : Cases) {
        // Each case installs its own source, or clears it to fall back to 1024 x 768 at 96.
        if (C.Screen)
            SetReferenceScreenSource([Screen = *C.Screen] { return Screen; });
        else
            SetReferenceScreenSource(nullptr);
        TMetafile M;
        {
            TMetafileCanvas Canvas(&M, nullptr);
            EXPECT_EQ(GetDeviceCaps(Canvas.Handle(), LOGPIXELSY), C.PixelsPerInch);
        }
        EXPECT_EQ(M.Frame(), C.Frame);
        EXPECT_EQ(M.PixelsPerInch(), C.PixelsPerInch);
        EXPECT_EQ(M.MMWidth(), C.MMWidth);
        EXPECT_EQ(M.MMHeight(), C.MMHeight);
        // A size of its own stays, at the screen's resolution.
        TMetafile Sized;
        Sized.SetWidth(96);
        Sized.SetHeight(48);
        {
            TMetafileCanvas Canvas(&Sized, nullptr);
        }
        // One inch by half an inch at the screen's resolution. For example, at 144 per inch this
        // is 144 x 72.
        EXPECT_EQ(Sized.Frame(), (TRect{0, 0, C.PixelsPerInch, C.PixelsPerInch / 2}));
    }
    // Reset so that later tests see no reference screen source.
    SetReferenceScreenSource(nullptr);
}

TEST_F(Metafile, AssignSharesThePictureAndNilEmpties)
{
    TMetafile M;
    RecordScene(M);
    TMetafile Copy;
    Copy.Assign(&M);
    EXPECT_EQ(Copy.Records().size(), M.Records().size());
    EXPECT_EQ(Copy.Width(), SceneW);
    EXPECT_EQ(Saved(Copy), Saved(M));
    // Recording on the original leaves the copy alone.
    {
        TMetafileCanvas C(&M, nullptr);
    }
    // An empty recording on the original clears its records, and the copy keeps its own.
    EXPECT_TRUE(M.Records().empty());
    EXPECT_FALSE(Copy.Records().empty());
    // Assigning null empties the copy and zeroes its size, just as Clear does after a fresh
    // Assign.
    Copy.Assign(nullptr);
    EXPECT_TRUE(Copy.Empty());
    EXPECT_EQ(Copy.Width(), 0);
    Copy.Assign(&M);
    Copy.Clear();
    EXPECT_TRUE(Copy.Empty());
    EXPECT_EQ(Copy.MMHeight(), 0);
}
