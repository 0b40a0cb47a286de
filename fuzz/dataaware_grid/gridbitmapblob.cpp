// Reads arbitrary bytes as a bitmap cell's picture, with or without its 8-byte header: bytes
// that are no picture load nothing, and a picture that loads goes whole into the grid bitmap and
// draws stretched, smooth and through its mask.
#include "dataaware/grid/wwbitmap.h"
#include "dataaware/grid/wwbitmapblob.h"

#include "fuzz/fuzzinput.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string Blob = InputText(Data, Size);
    const std::string_view Inner = wwBitmapBlobData(Blob);
    Check(Inner.size() == Blob.size() || Inner.size() + 8 == Blob.size());
    TBitmap Bitmap;
    if (!wwLoadBitmapBlob(Blob, Bitmap)) {
        Check(Bitmap.Empty());
        return 0;
    }
    Check(Bitmap.Width() > 0 && Bitmap.Height() > 0);
    if (static_cast<std::int64_t>(Bitmap.Width()) * Bitmap.Height() > 1 << 20)
        return 0; // large pictures are read whole; drawing them teaches nothing more
    TwwBitmap Image;
    Image.LoadFromBitmap(&Bitmap);
    Check(Image.Width() == Bitmap.Width() && Image.Height() == Bitmap.Height());
    TBitmap Target;
    Target.SetSize(7, 5);
    Image.Draw(Target.Canvas(), Rect(0, 0, 7, 5));
    Image.SetSmooth(true);
    Image.SetTransparent(true);
    Image.Draw(Target.Canvas(), Rect(1, 1, 6, 4));
    return 0;
}
