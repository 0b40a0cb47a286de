// platform/gfx/metafileexport.h: what the enhanced and the Windows metafile writers
// (emfwriter.h, wmfwriter.h) share: the state a record really draws with, its text as the files
// want it, device-independent bitmap bits, and the handle slots of drawing objects.
#pragma once

#include "platform/gfx/metafileformat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace metafileexport {

using TRecord = TRecordingDevice::TCall;

// The record's state with the pen cleared where it draws no outline and the brush cleared where
// it fills nothing.
TDeviceState DrawingState(const TRecord& Call);

// The text of a text record as code points, read as the canvas read it.
std::u32string TextCodePoints(const TDeviceText& Text);
// The same text as Windows-1252 bytes, "?" for a character the code page lacks; one byte per
// character.
std::string TextAnsi(const TDeviceText& Text);

// A 24-bit bottom-up BITMAPINFOHEADER (40 bytes) and the rows of Pixels (first pixel the top
// left), each padded to four bytes.
std::string DibHeader(int Width, int Height);
std::string DibBits(int Width, int Height, const std::vector<TColor>& Pixels);

// A copy's destination as a normal rectangle (a reversed one starting at its first pixel), and
// whether the source pixels must be mirrored to read in its order.
TRect FlipBox(const TRect& Dest, const TRect& Src, bool& MirrorX, bool& MirrorY);
std::vector<TColor> Mirrored(const std::vector<TColor>& Pixels, int Width, int Height, bool MirrorX,
                             bool MirrorY);

// Slots of a metafile's object table: each new object takes the lowest free one.
class TObjectSlots {
public:
    int Take();
    void Free(int Slot);
    // The most slots in use at once.
    int Peak() const { return static_cast<int>(FUsed.size()); }

private:
    std::vector<bool> FUsed;
};

} // namespace metafileexport
