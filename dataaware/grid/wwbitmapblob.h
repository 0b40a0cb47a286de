// dataaware/grid/wwbitmapblob.h: the picture of a bitmap cell: a graphic field's bytes, with or
// without the 8-byte header some writers put before the bitmap file (16-bit 1, 16-bit 256, then
// the length of the rest as 32 bits, little-endian).
#pragma once

#include "platform/gfx/bitmap.h"

#include <string>
#include <string_view>

// The bitmap file inside Blob: past the header when Blob is longer than 7 bytes and starts with
// one whose length is that of the rest; otherwise Blob itself.
std::string_view wwBitmapBlobData(std::string_view Blob);
// Loads the picture of Blob into Bitmap. False, with Bitmap emptied, when the bytes are not a
// picture or hold an empty one (the cell then shows its colours only).
bool wwLoadBitmapBlob(std::string_view Blob, TBitmap& Bitmap);
