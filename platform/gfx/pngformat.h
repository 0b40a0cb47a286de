// platform/gfx/pngformat.h: PNG read into and written from TDibImage, and TPngImage, the bitmap
// that saves itself as PNG (the class behind ".png" in the picture registry).
#pragma once

#include "platform/gfx/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

bool IsPng(const std::uint8_t* Data, std::size_t Size);
// The most pixels a picture is read whole at (8192 x 4096): a few hundred kilobytes of PNG can
// declare far more. Larger pictures are read only shrunk.
constexpr std::int64_t MaxPngPixels = std::int64_t(1) << 25;
// Palette and gray images of up to 8 bits stay indexed (2 bits become 4); images with alpha or a
// transparent colour become 32-bit with alpha; others 24-bit. The picture is held once, in the
// image. EInvalidGraphic on bad data, and for a picture of more than MaxPngPixels (naming its
// size) before anything is decoded.
TDibImage ReadPng(const std::uint8_t* Data, std::size_t Size);
// The size the header gives, without reading the pixels.
TSize ReadPngSize(const std::uint8_t* Data, std::size_t Size);
// The image shrunk to fit MaxWidth x MaxHeight on each side (24-bit, or 32-bit with alpha), each
// pixel the mean of those it covers, read a row at a time (an interlaced image pass by pass) so
// the memory follows the shrunk size; an image that fits reads as ReadPng reads it.
TDibImage ReadPngShrunk(const std::uint8_t* Data, std::size_t Size, int MaxWidth, int MaxHeight);
// Indexed images keep their depth and table; 32-bit images are written with alpha unless every
// alpha byte is 0 (pixels drawn on a canvas); others as 8-bit RGB.
std::string WritePng(const TDibImage& Image);

class TPngImage : public TBitmap {
public:
    TPngImage() = default;
    void SaveToStream(TStream* Stream) override;
};
