// tests/support/picturecompare.h: comparing a drawn page with what a viewer shows of it. Pictures
// are reduced to 24-bit pixels, shrunk by block averages until smoothing and fine patterns
// average out, and compared by their mean difference and the share of pixels far apart.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TRasterDevice;

namespace TestSupport {

// The pixels of a picture as 0x00RRGGBB words, rows top down.
struct TPicture24 {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t At(int X, int Y) const
    {
        return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(X)];
    }
};

// A PNG file's pixels; a failure is reported to the running test and gives an empty picture.
TPicture24 ReadPicture24(const std::string& FileName);

// Each Factor x Factor block averaged (what does not fill a block at the right and bottom is
// left out).
TPicture24 ShrinkPicture(int Width, int Height, const std::function<std::uint32_t(int, int)>& At,
                         int Factor);
TPicture24 ShrinkPicture(const TRasterDevice& Page, int Factor);
TPicture24 ShrinkPicture(const TPicture24& Picture, int Factor);

// The pages of a PDF file rendered by pdftoppm to Width x Height pixels each (the PNG files are
// left beside the PDF).
std::vector<TPicture24> RenderPdf(const std::string& FileName, int Width, int Height);

// How far two pictures of the same size are apart: the mean difference per sample and the share
// of pixels with a sample more than 96 apart. Sizes that differ fail the running test.
struct TDifference {
    double Mean = 0;
    double FarShare = 0;
};

TDifference Compare(const TPicture24& A, const TPicture24& B);

// The Width x Height part of a picture from (Left, Top); what lies outside the picture is white.
TPicture24 CropPicture(const TPicture24& Picture, int Left, int Top, int Width, int Height);

// A named part of a picture, right and bottom excluded.
struct TPicturePart {
    std::string Name;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The smallest rectangle holding every pixel of Part that is not near white (a channel below
// 208): where a picture's ink lies. Empty (all zero) when there is none.
TPicturePart InkBounds(const TPicture24& Picture, const TPicturePart& Part);

} // namespace TestSupport
