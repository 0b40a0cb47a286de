/*
 * Helpers shared by the two export writers: the drawing state a record really uses, its text as
 * code points or Windows-1252 bytes, 24-bit DIB header and rows, turning reversed copy rectangles
 * forward, and lowest-free slot numbering for the object table. Every function except TObjectSlots
 * keeps no state; TObjectSlots keeps its used flags between Take and Free calls.
 */
#include "platform/gfx/metafileexport.h"

#include "platform/rtl/byteorder.h"
#include "platform/rtl/strings.h"

namespace metafileexport {

TDeviceState DrawingState(const TRecord& Call)
{
    // The returned copy has no clip. PolyPolygon clears its pen or brush according to its own
    // Stroke and Fill flags, and FillRect always draws without a pen.
    TDeviceState State = Call.State;
    State.Clip = nullptr;
    if (Call.Name == "PolyPolygon") {
        if (!Call.Stroke)
            State.Pen.Style = psClear;
        if (!Call.Fill)
            State.Brush.Style = bsClear;
    } else if (Call.Name == "FillRect") {
        State.Pen.Style = psClear;
    }
    return State;
}

namespace {

// A text read as Windows-1252 whatever its bytes, as UTF-8.
std::string AnsiAsUtf8(const std::string& Bytes)
{
    std::string Text;
    for (char C : Bytes)
        Text += static_cast<unsigned char>(C) < 0x80 ? std::string(1, C)
                                                     : TextAsUtf8(std::string(1, C));
    return Text;
}

bool ReadsAsUtf8(const TDeviceText& Text)
{
    // tcAuto counts as UTF-8 only when the bytes are valid UTF-8; otherwise they are taken as
    // Windows-1252.
    return Text.Coding == tcUtf8 || (Text.Coding == tcAuto && IsValidUtf8(Text.Text));
}

} // namespace

std::u32string TextCodePoints(const TDeviceText& Text)
{
    const std::string Utf8 = ReadsAsUtf8(Text) ? Text.Text : AnsiAsUtf8(Text.Text);
    std::u32string Codes;
    std::size_t I = 0;
    while (I < Utf8.size()) {
        char32_t Code = 0;
        // A byte that does not start a valid sequence becomes U+FFFD, and decoding resumes at the
        // next byte, so the loop always moves on.
        if (!DecodeUtf8At(Utf8, I, Code)) {
            Code = 0xFFFD;
            ++I;
        }
        Codes += Code;
    }
    return Codes;
}

std::string TextAnsi(const TDeviceText& Text)
{
    // Text that is not read as UTF-8 is already single-byte and is returned as it is.
    if (!ReadsAsUtf8(Text))
        return Text.Text;
    return TextAsWindows1252(Text.Text);
}

std::string DibHeader(int Width, int Height)
{
    std::string H;
    AppendLE32(H, 40);
    AppendLE32(H, static_cast<std::uint32_t>(Width));
    // A positive height marks the rows as bottom-up, which is the order DibBits writes.
    AppendLE32(H, static_cast<std::uint32_t>(Height));
    AppendLE16(H, 1);
    AppendLE16(H, 24);
    AppendLE32(H, 0); // BI_RGB
    // Image size is the padded stride times the rows: a row 5 pixels wide takes 15 bytes padded to
    // 16, so 5 by 3 gives 48.
    AppendLE32(H, static_cast<std::uint32_t>(((Width * 3 + 3) & ~3) * Height));
    AppendLE32(H, 3780); // 96 dpi
    AppendLE32(H, 3780);
    AppendLE32(H, 0);
    AppendLE32(H, 0);
    return H;
}

std::string DibBits(int Width, int Height, const std::vector<TColor>& Pixels)
{
    const int Stride = (Width * 3 + 3) & ~3;
    std::string Bits(static_cast<std::size_t>(Stride) * Height, '\0');
    for (int Y = 0; Y < Height; ++Y) {
        // Rows are stored bottom-up, so pixel row 0 lands in the last stored row.
        char* Row = Bits.data() + static_cast<std::size_t>(Height - 1 - Y) * Stride;
        for (int X = 0; X < Width; ++X) {
            const std::size_t I = static_cast<std::size_t>(Y) * Width + X;
            // If Pixels holds fewer than Width*Height entries, the rest is padded with white.
            const TColor C = I < Pixels.size() ? Pixels[I] : clWhite;
            // Bytes go out blue, green, red: blue comes from bits 16 to 23 of the TColor, red from
            // the low byte.
            Row[X * 3] = static_cast<char>((C >> 16) & 0xFF);
            Row[X * 3 + 1] = static_cast<char>((C >> 8) & 0xFF);
            Row[X * 3 + 2] = static_cast<char>(C & 0xFF);
        }
    }
    return Bits;
}

TRect FlipBox(const TRect& Dest, const TRect& Src, bool& MirrorX, bool& MirrorY)
{
    TRect D = Dest;
    // A copy must be mirrored only when exactly one of the destination and the source is reversed
    // on that axis.
    MirrorX = (Dest.Right < Dest.Left) != (Src.Right < Src.Left);
    MirrorY = (Dest.Bottom < Dest.Top) != (Src.Bottom < Src.Top);
    // Both edges of a reversed span shift by one: Left 10, Right 4 becomes Left 5, Right 11, the
    // same pixels 5 to 10 in forward order.
    if (D.Right < D.Left) {
        D.Left = Dest.Right + 1;
        D.Right = Dest.Left + 1;
    }
    if (D.Bottom < D.Top) {
        D.Top = Dest.Bottom + 1;
        D.Bottom = Dest.Top + 1;
    }
    return D;
}

std::vector<TColor> Mirrored(const std::vector<TColor>& Pixels, int Width, int Height, bool MirrorX,
                             bool MirrorY)
{
    std::vector<TColor> Out(Pixels.size());
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const int SX = MirrorX ? Width - 1 - X : X;
            const int SY = MirrorY ? Height - 1 - Y : Y;
            // Out has the size of Pixels, so Pixels must hold at least Width*Height entries.
            Out[static_cast<std::size_t>(Y) * Width + X] =
                Pixels[static_cast<std::size_t>(SY) * Width + SX];
        }
    return Out;
}

int TObjectSlots::Take()
{
    // The search finds the lowest freed slot; the table grows only when no slot is free.
    for (std::size_t I = 0; I < FUsed.size(); ++I)
        if (!FUsed[I]) {
            FUsed[I] = true;
            return static_cast<int>(I);
        }
    FUsed.push_back(true);
    return static_cast<int>(FUsed.size() - 1);
}

void TObjectSlots::Free(int Slot)
{
    // A slot out of range is ignored.
    if (Slot >= 0 && static_cast<std::size_t>(Slot) < FUsed.size())
        FUsed[static_cast<std::size_t>(Slot)] = false;
}

} // namespace metafileexport
