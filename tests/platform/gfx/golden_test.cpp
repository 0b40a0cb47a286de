// Scenes rendered on the raster device and compared with PNG pictures in
// tests/fixtures/gfx/. Set TARNWICK_UPDATE_GOLDEN=1 to write the pictures anew (then look at
// them before keeping them).
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/support/updategoldens.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Fixture pictures live in the gfx folder under the TARNWICK_FIXTURES root, and Name is joined
// unchanged, so it carries its own .png extension.
std::string GoldenPath(const std::string& Name)
{
    return std::string(TARNWICK_FIXTURES) + "/gfx/" + Name;
}

// Packs the device's pixels into 8-bit RGB triplets, row 0 first, and hands them to libpng. A row
// stride of 0 tells libpng that the rows follow each other with no padding.
void WritePng(const std::string& Path, const TRasterDevice& D)
{
    std::vector<png_byte> Rgb;
    for (int Y = 0; Y < D.Height(); ++Y)
        for (int X = 0; X < D.Width(); ++X) {
            const TColor C = D.Pixel(X, Y);
            Rgb.push_back(static_cast<png_byte>(GetRValue(C)));
            Rgb.push_back(static_cast<png_byte>(GetGValue(C)));
            Rgb.push_back(static_cast<png_byte>(GetBValue(C)));
        }
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(D.Width());
    Image.height = static_cast<png_uint_32>(D.Height());
    Image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&Image, Path.c_str(), 0, Rgb.data(), 0, nullptr))
        << Image.message;
}

// False when the file cannot be read as a PNG.
bool ReadPngFile(const std::string& Path, int& Width, int& Height, std::vector<png_byte>& Rgb)
{
    // Zeroed so that libpng starts from a clean control block, and the version must be set before
    // any read call.
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path.c_str()))
        return false;
    // Set after the header is read, so libpng converts whatever colour type and depth the file has
    // into 8-bit RGB. That is the layout WritePng stores and the compare loop indexes.
    Image.format = PNG_FORMAT_RGB;
    Rgb.assign(PNG_IMAGE_SIZE(Image), 0);
    if (!png_image_finish_read(&Image, nullptr, Rgb.data(), 0, nullptr)) {
        // A failed finish is cleaned up here, and Width and Height keep whatever the caller passed
        // in.
        png_image_free(&Image);
        return false;
    }
    Width = static_cast<int>(Image.width);
    Height = static_cast<int>(Image.height);
    return true;
}

// Compares with the golden picture: a channel may differ by up to Tolerance, and at most
// MaxOff pixels may differ by more (font rasterisers move an edge pixel now and then).
void ExpectMatchesGolden(const TRasterDevice& D, const std::string& Name, int Tolerance, int MaxOff)
{
    const std::string Path = GoldenPath(Name);
    // In update mode the picture is overwritten and nothing is compared, so the test passes
    // whatever it drew.
    if (UpdatingGoldens()) {
        WritePng(Path, D);
        return;
    }
    int W = 0;
    int H = 0;
    std::vector<png_byte> Rgb;
    // ASSERT ends this helper early, so the size checks run before any indexing into Rgb. A golden
    // of the wrong size never reaches the loop, which could otherwise read past the buffer.
    ASSERT_TRUE(ReadPngFile(Path, W, H, Rgb)) << "missing golden " << Path;
    ASSERT_EQ(W, D.Width());
    ASSERT_EQ(H, D.Height());
    int Off = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const TColor C = D.Pixel(X, Y);
            // Three bytes per pixel, with rows packed. At (1, 2) of a 160-wide picture the triplet
            // starts at (2 * 160 + 1) * 3 = 963. The size_t cast keeps the product out of int
            // arithmetic.
            const png_byte* G = &Rgb[(static_cast<std::size_t>(Y) * W + X) * 3];
            // A pixel counts once, however many of its channels are beyond Tolerance. With
            // Tolerance 0, any channel difference counts.
            if (std::abs(GetRValue(C) - G[0]) > Tolerance ||
                std::abs(GetGValue(C) - G[1]) > Tolerance ||
                std::abs(GetBValue(C) - G[2]) > Tolerance)
                ++Off;
        }
    EXPECT_LE(Off, MaxOff) << Name << " differs; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
}

// Pen and brush settings carry over from one call to the next, so reordering the calls changes the
// picture. The diagonal-cross brush style set for the rectangle is not set again until the rounded
// rectangle, so the polygon and the pie only get new brush colours.
void DrawShapes(TCanvas& C)
{
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(Rect(0, 0, 160, 120));
    TRect Edge = Rect(4, 4, 76, 56);
    C.DrawEdge(Edge, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    C.Pen()->SetColor(clNavy);
    C.Brush()->SetColor(clYellow);
    C.Ellipse(10, 10, 70, 50);
    C.Brush()->SetColor(clRed);
    C.Brush()->SetStyle(bsDiagCross);
    C.Pen()->SetWidth(3);
    C.Rectangle(84, 6, 154, 54);
    // Width goes back to 1 before the polygon, so the later outlines are thin.
    C.Pen()->SetWidth(1);
    C.Brush()->SetColor(clLime);
    // Five points whose edges cross into a star. It is drawn under the canvas' starting fill mode,
    // because WINDING is set only after it.
    C.Polygon({{10, 112}, {40, 64}, {70, 112}, {10, 80}, {70, 80}});
    C.SetPolyFillMode(WINDING);
    C.Brush()->SetColor(clAqua);
    // The box from 84,62 to 124,112 has its centre at (104, 87). The radial points are therefore
    // the box's right midpoint and its top midpoint.
    C.Pie(84, 62, 124, 112, 124, 87, 104, 62);
    C.Pen()->SetStyle(psDash);
    C.Brush()->SetStyle(bsClear);
    // The cleared brush makes the dashed rounded rectangle an outline only. The pen returns to
    // solid before the checkbox is drawn.
    C.RoundRect(128, 62, 156, 114, 12, 12);
    C.Pen()->SetStyle(psSolid);
    C.DrawFrameControl(Rect(88, 94, 101, 107), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    // The dotted focus frame is drawn last and encloses the pie, the rounded rectangle and the
    // checkbox.
    C.DrawFocusRect(Rect(82, 60, 158, 116));
}

} // namespace

TEST(Golden, ShapesSceneMatchesItsPicture)
{
    TRasterDevice D(160, 120);
    TCanvas Canvas(&D);
    DrawShapes(Canvas);
    // Tolerance and MaxOff are both 0, so every pixel must equal the picture exactly.
    ExpectMatchesGolden(D, "shapes.png", 0, 0);
}

TEST(Golden, TextSceneMatchesItsPicture)
{
    // Skipped rather than failed when either of the checked font families is missing.
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("Liberation Serif"))
        GTEST_SKIP() << "the Liberation fonts are not installed";
    // The third argument fills the device with clWindow before anything is drawn.
    TRasterDevice D(200, 100, clWindow);
    TCanvas Canvas(&D);
    Canvas.Font()->SetName("Arial");
    Canvas.Font()->SetSize(10);
    Canvas.Font()->SetColor(clWindowText);
    // A clear brush leaves the background behind each string untouched.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(4, 4, "Tarnwick text");
    Canvas.Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
    Canvas.Font()->SetColor(clNavy);
    Canvas.TextOut(4, 22, "Bold underlined");
    Canvas.Font()->SetName("Times New Roman");
    Canvas.Font()->SetStyle(TFontStyles{fsItalic});
    Canvas.Font()->SetSize(12);
    // Setting a brush colour turns the clear brush solid, so this string sits on a clInfoBk box.
    // The style change after it clears the brush again.
    Canvas.Brush()->SetColor(clInfoBk);
    Canvas.Font()->SetColor(clMaroon);
    Canvas.TextOut(4, 42, "Opaque italic");
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetStyle(TFontStyles{});
    // Escapement is given in tenths of a degree, so 900 turns the text by 90 degrees. It starts at
    // (170, 95), near the bottom edge.
    Canvas.Font()->SetEscapement(900);
    Canvas.Font()->SetColor(clGreen);
    Canvas.TextOut(170, 95, "Rotated");
    Canvas.Font()->SetEscapement(0);
    Canvas.Font()->SetName("Arial");
    Canvas.Font()->SetSize(8);
    Canvas.Font()->SetColor(clBlack);
    TRect R = Rect(4, 66, 150, 96);
    Canvas.Pen()->SetColor(clGray);
    // The frame is drawn with the clear brush, so only its gray outline shows the rectangle that
    // DrawText fits into.
    Canvas.Rectangle(R);
    Canvas.DrawText("A longer line that wraps and ends in an ellipsis when it cannot fit", R,
                    DT_WORDBREAK | DT_END_ELLIPSIS | DT_CENTER);
    // Glyph edges vary between rasterisers, so each channel may be off by 24, and up to 40 pixels
    // may be off by more.
    ExpectMatchesGolden(D, "text.png", 24, 40);
}

// Wide dashed lines: the cosmetic pen (left) steps its pixel pattern with round stamps, the
// geometric pen scales the pattern by the width and closes each dash with its cap (flat,
// square, round); dashed frames of a rectangle, an ellipse and a pie; a monochrome bitmap
// brush in the canvas' text and background colours.
TEST(Golden, GeometricPensSceneMatchesItsPicture)
{
    TRasterDevice D(200, 150);
    TCanvas C(&D);
    C.Pen()->SetColor(clNavy);
    C.Pen()->SetWidth(4);
    C.Pen()->SetStyle(psDash);
    // This first line uses SetWidth and SetStyle rather than ExtCreatePen.
    C.MoveTo(6, 8);
    C.LineTo(90, 8);
    // Each cap gets its own line, 12 pixels below the previous one, at y = 22, 34 and 46.
    const std::uint32_t Caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
    for (int I = 0; I < 3; ++I) {
        // ExtCreatePen is given the canvas' own pen, so the shapes that follow keep drawing with
        // C.Pen().
        ExtCreatePen(C.Pen(), PS_GEOMETRIC | PS_DASHDOT | Caps[I], 4, clNavy);
        C.MoveTo(6, 22 + I * 12);
        C.LineTo(90, 22 + I * 12);
    }
    ExtCreatePen(C.Pen(), PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 3, clMaroon);
    C.Polyline({{100, 6}, {190, 30}, {110, 56}});
    ExtCreatePen(C.Pen(), PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, 2, clGreen);
    C.Brush()->SetColor(clYellow);
    C.Rectangle(6, 66, 66, 106);
    ExtCreatePen(C.Pen(), PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 3, clPurple);
    C.Brush()->SetColor(clAqua);
    C.Ellipse(74, 64, 134, 110);
    C.Pie(140, 64, 194, 118, 194, 91, 167, 64);
    // PS_ALTERNATE sets every other pixel along the line.
    ExtCreatePen(C.Pen(), PS_COSMETIC | PS_ALTERNATE, 1, clBlack);
    C.MoveTo(6, 114);
    C.LineTo(130, 114);

    TBitmap Mono;
    Mono.SetMonochrome(true);
    Mono.SetSize(8, 8);
    // The bitmap is black where (X + Y) % 4 == 0, for example at (0,0), (3,1) and (1,3), which
    // gives diagonals every 4 pixels.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            Mono.Canvas()->SetPixels(X, Y, (X + Y) % 4 == 0 ? clBlack : clWhite);
    C.Brush()->SetBitmap(&Mono);
    C.SetTextColor(clRed);
    C.SetBkColor(clWhite);
    // The brush now holds the bitmap, so this fill repeats the 8 x 8 pattern across a band 124
    // wide and 24 high.
    C.FillRect(Rect(6, 122, 130, 146));
    ExpectMatchesGolden(D, "geometricpens.png", 0, 0);
}
