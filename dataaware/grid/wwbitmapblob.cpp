// dataaware/grid/wwbitmapblob.cpp: reading a bitmap cell's bytes.
#include "dataaware/grid/wwbitmapblob.h"

#include "platform/rtl/stream.h"

#include <cstdint>

namespace {

constexpr std::size_t HeaderSize = 8;

// Reads Count bytes starting at At, least significant byte first. For example, the bytes 00 01
// give 256.
std::uint32_t Little(std::string_view S, std::size_t At, std::size_t Count)
{
    std::uint32_t V = 0;
    for (std::size_t I = Count; I-- > 0;)
        V = V << 8 | static_cast<std::uint8_t>(S[At + I]);
    return V;
}

} // namespace

// The header is used only when its length field equals the bytes after the 8 header bytes. For
// example, a 1000-byte blob needs 992 in that field.
std::string_view wwBitmapBlobData(std::string_view Blob)
{
    if (Blob.size() > 7 && Little(Blob, 0, 2) == 1 && Little(Blob, 2, 2) == 256 &&
        Little(Blob, 4, 4) == Blob.size() - HeaderSize)
        return Blob.substr(HeaderSize);
    return Blob;
}

// A load that throws empties Bitmap and returns false, and a picture that loads but is empty also
// returns false.
bool wwLoadBitmapBlob(std::string_view Blob, TBitmap& Bitmap)
{
    TStringStream Stream{std::string(wwBitmapBlobData(Blob))};
    try {
        Bitmap.LoadFromStream(&Stream);
    } catch (const Exception&) {
        Bitmap.Assign(nullptr);
        return false;
    }
    return !Bitmap.Empty();
}
