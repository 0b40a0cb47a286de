/*
 * Reads PNG files and PDF pages rendered by pdftoppm into packed 0xRRGGBB pictures, then shrinks,
 * crops, bounds and compares them for tests. Every picture-producing path ends in a TPicture24
 * whose pixel vector runs row by row, so Compare can walk two pictures index by index once their
 * sizes match. Both ShrinkPicture overloads adapt their source to a pixel callback and hand it to
 * the shared block-averaging routine. Failures are reported to the running gtest test through
 * ADD_FAILURE or EXPECT_EQ rather than thrown, and the functions return empty or worst-case
 * results.
 */
#include "tests/support/picturecompare.h"

#include "platform/gfx/rasterdevice.h"
#include "tests/support/pdftools.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace TestSupport {

TPicture24 ReadPicture24(const std::string& FileName)
{
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    TPicture24 Out;
    if (!png_image_begin_read_from_file(&Image, FileName.c_str())) {
        ADD_FAILURE() << "cannot read " << FileName;
        return Out;
    }
    // Asking libpng for PNG_FORMAT_RGB converts any source format to three bytes per pixel, so the
    // buffer can be packed in triples below.
    Image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> Bytes(PNG_IMAGE_SIZE(Image));
    // A row stride of 0 tells libpng the rows are packed with no padding.
    if (!png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr)) {
        ADD_FAILURE() << "cannot decode " << FileName;
        return Out;
    }
    Out.Width = static_cast<int>(Image.width);
    Out.Height = static_cast<int>(Image.height);
    Out.Pixels.reserve(Bytes.size() / 3);
    for (std::size_t I = 0; I + 2 < Bytes.size(); I += 3)
        Out.Pixels.push_back(static_cast<std::uint32_t>(Bytes[I]) << 16 |
                             static_cast<std::uint32_t>(Bytes[I + 1]) << 8 | Bytes[I + 2]);
    return Out;
}

// Columns and rows that do not fill a whole block are dropped, because the output size is rounded
// down. For example, Width 10 with Factor 3 gives 3 output columns from source columns 0 to 8, and
// column 9 is ignored.
TPicture24 ShrinkPicture(int Width, int Height, const std::function<std::uint32_t(int, int)>& At,
                         int Factor)
{
    TPicture24 Out;
    Out.Width = Width / Factor;
    Out.Height = Height / Factor;
    for (int Y = 0; Y < Out.Height; ++Y)
        for (int X = 0; X < Out.Width; ++X) {
            unsigned Sum[3] = {0, 0, 0};
            for (int DY = 0; DY < Factor; ++DY)
                for (int DX = 0; DX < Factor; ++DX) {
                    const std::uint32_t P = At(X * Factor + DX, Y * Factor + DY);
                    for (int C = 0; C < 3; ++C)
                        Sum[C] += P >> (16 - 8 * C) & 0xFF;
                }
            const unsigned N = static_cast<unsigned>(Factor * Factor);
            Out.Pixels.push_back((Sum[0] / N) << 16 | (Sum[1] / N) << 8 | Sum[2] / N);
        }
    return Out;
}

TPicture24 ShrinkPicture(const TRasterDevice& Page, int Factor)
{
    // The mask drops the device's top byte so only the RGB channels are averaged.
    return ShrinkPicture(
        Page.Width(), Page.Height(), [&](int X, int Y) { return Page.ScanLine(Y)[X] & 0xFFFFFF; },
        Factor);
}

TPicture24 ShrinkPicture(const TPicture24& Picture, int Factor)
{
    return ShrinkPicture(
        Picture.Width, Picture.Height, [&](int X, int Y) { return Picture.At(X, Y); }, Factor);
}

std::vector<TPicture24> RenderPdf(const std::string& FileName, int Width, int Height)
{
    const std::string Prefix = FileName + ".page";
    int Exit = -1;
    ProgramOutput({"/usr/bin/pdftoppm", "-png", "-scale-to-x", std::to_string(Width), "-scale-to-y",
                   std::to_string(Height), FileName, Prefix},
                  &Exit);
    EXPECT_EQ(Exit, 0) << "pdftoppm " << FileName;
    std::vector<TPicture24> Pages;
    // pdftoppm pads the page number to the width of the page count.
    for (int N = 1;; ++N) {
        std::string Page;
        // The loop tries no padding, then one zero, then two zeros, so page 3 is looked up as
        // "-3", "-03" and "-003". The last name that exists is kept, and the page loop ends at the
        // first number with no file.
        for (const std::string Digits : {"", "0", "00"}) {
            const std::string Name = Prefix + "-" + Digits + std::to_string(N) + ".png";
            if (std::filesystem::exists(Name))
                Page = Name;
        }
        if (Page.empty())
            break;
        Pages.push_back(ReadPicture24(Page));
    }
    return Pages;
}

TDifference Compare(const TPicture24& A, const TPicture24& B)
{
    TDifference D;
    // Pictures of different sizes cannot be matched pixel by pixel, so the result is set to the
    // worst possible values.
    if (A.Width != B.Width || A.Height != B.Height) {
        ADD_FAILURE() << A.Width << "x" << A.Height << " against " << B.Width << "x" << B.Height;
        D.Mean = 255;
        D.FarShare = 1;
        return D;
    }
    if (A.Pixels.empty())
        return D;
    double Sum = 0;
    std::size_t Far = 0;
    for (std::size_t I = 0; I < A.Pixels.size(); ++I) {
        int Most = 0;
        for (int Shift = 0; Shift < 24; Shift += 8) {
            const int Diff = std::abs(static_cast<int>(A.Pixels[I] >> Shift & 0xFF) -
                                      static_cast<int>(B.Pixels[I] >> Shift & 0xFF));
            Sum += Diff;
            Most = std::max(Most, Diff);
        }
        // A pixel counts as far when its largest channel difference exceeds 96. For example,
        // 0xFF0000 against 0x000000 gives differences of 255, 0 and 0, so that pixel is far and
        // contributes 255/3 = 85 to the mean.
        Far += Most > 96;
    }
    D.Mean = Sum / (3.0 * static_cast<double>(A.Pixels.size()));
    D.FarShare = static_cast<double>(Far) / static_cast<double>(A.Pixels.size());
    return D;
}

TPicture24 CropPicture(const TPicture24& Picture, int Left, int Top, int Width, int Height)
{
    TPicture24 Out;
    Out.Width = std::max(0, Width);
    Out.Height = std::max(0, Height);
    Out.Pixels.reserve(static_cast<std::size_t>(Out.Width) * static_cast<std::size_t>(Out.Height));
    for (int Y = Top; Y < Top + Out.Height; ++Y)
        for (int X = Left; X < Left + Out.Width; ++X)
            Out.Pixels.push_back(X >= 0 && Y >= 0 && X < Picture.Width && Y < Picture.Height
                                     ? Picture.At(X, Y)
                                     : 0xFFFFFFu);
    return Out;
}

TPicturePart InkBounds(const TPicture24& Picture, const TPicturePart& Part)
{
    // The bounds start inverted, with Left at Part.Right and Top at Part.Bottom, so the first ink
    // pixel sets all four edges. If no ink is found they stay inverted, and the check below
    // returns a part that holds only the name.
    TPicturePart Ink{Part.Name, Part.Right, Part.Bottom, Part.Left, Part.Top};
    // The scan is clipped to the picture, so a Part reaching past its edges stays in range.
    for (int Y = std::max(0, Part.Top); Y < std::min(Picture.Height, Part.Bottom); ++Y)
        for (int X = std::max(0, Part.Left); X < std::min(Picture.Width, Part.Right); ++X) {
            const std::uint32_t P = Picture.At(X, Y);
            if ((P >> 16 & 0xFF) >= 208 && (P >> 8 & 0xFF) >= 208 && (P & 0xFF) >= 208)
                continue;
            Ink.Left = std::min(Ink.Left, X);
            Ink.Top = std::min(Ink.Top, Y);
            Ink.Right = std::max(Ink.Right, X + 1);
            Ink.Bottom = std::max(Ink.Bottom, Y + 1);
        }
    if (Ink.Right <= Ink.Left || Ink.Bottom <= Ink.Top)
        return TPicturePart{Part.Name};
    return Ink;
}

} // namespace TestSupport
