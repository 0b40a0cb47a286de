// imaging/gif/giflzw.cpp: the LZW decoder and encoder of the image data and the sub-block writer.
#include "imaging/gif/giflzw.h"

#include "imaging/gif/gifimage.h"
#include "imaging/gif/gifitems.h"
#include "imaging/gif/gifrle.h"

#include <algorithm>
#include <cstring>

namespace {

// Codes are at most 12 bits wide, so the string table never holds more than 4096 entries.
constexpr int MaxCodes = 4096;
// Bytes that the decoder may write past the last pixel and read past the last code byte.
constexpr std::size_t Slack = 8;

// memcpy reads eight bytes from any alignment; the decoder calls this at each code's byte offset,
// which is why the code bytes carry Slack readable bytes after them.
inline std::uint64_t Load64(const std::uint8_t* P)
{
    std::uint64_t V;
    std::memcpy(&V, P, 8);
    return V;
}

// Moves eight bytes as one word; callers rely on Slack spare bytes after the destination, since
// the bytes past the wanted length are written too.
inline void Copy8(std::uint8_t* Dst, const std::uint8_t* Src)
{
    std::uint64_t V;
    std::memcpy(&V, Src, 8);
    std::memcpy(Dst, &V, 8);
}

// Gathers the data sub-blocks up to their terminator into Data, followed by Slack zero bytes.
void ReadSubBlocks(TGIFSubImage* Frame, TStream* Stream, std::vector<std::uint8_t>& Data)
{
    // Data is a thread_local buffer reused from frame to frame, so what the last frame left must
    // go first.
    Data.clear();
    std::uint8_t Length;
    while (ReadByte(Stream, Length) && Length != 0) {
        const std::size_t Old = Data.size();
        Data.resize(Old + Length);
        const int64_t Got = Stream->Read(Data.data() + Old, Length);
        // A short read keeps the bytes that did arrive and stops, so the frame decodes as far as
        // its data goes.
        if (Got < Length) {
            Frame->ReportWarning(1, "Premature end of data");
            Data.resize(Old + static_cast<std::size_t>(std::max<int64_t>(Got, 0)));
            break;
        }
    }
    // The zero bytes let Load64 read eight bytes at the last code's offset without leaving the
    // buffer.
    Data.resize(Data.size() + Slack, 0);
}

} // namespace

std::vector<int> InterlacedRowOrder(int Height, bool Interlaced)
{
    std::vector<int> Rows;
    Rows.reserve(static_cast<std::size_t>(std::max(Height, 0)));
    if (!Interlaced) {
        for (int Y = 0; Y < Height; ++Y)
            Rows.push_back(Y);
        return Rows;
    }
    // Four passes, e.g. Height 10 gives rows 0, 8 (pass 1), 4 (pass 2), 2, 6 (pass 3), 1, 3, 5, 7,
    // 9 (pass 4).
    static const int Start[4] = {0, 4, 2, 1};
    static const int Step[4] = {8, 8, 4, 2};
    for (int Pass = 0; Pass < 4; ++Pass)
        for (int Y = Start[Pass]; Y < Height; Y += Step[Pass])
            Rows.push_back(Y);
    return Rows;
}

// Every code's string lies earlier in the output (a code's string is the previous string plus
// one byte, and strings follow one another), so a code is expanded by copying its offset and
// length instead of walking a prefix chain.
std::size_t DecodeLZW(const std::uint8_t* Data, std::size_t Size, int CodeSize, std::uint8_t* Out,
                      std::size_t Count, bool& Underrun)
{
    // Each entry is a copy source in Out plus a length; 4096 × 6 bytes stay on the stack.
    std::uint32_t Offsets[MaxCodes];
    std::uint16_t Lengths[MaxCodes];

    Underrun = false;
    // E.g. CodeSize 8: clear 256, end 257, first free entry 258, codes start 9 bits wide with mask
    // 511.
    const std::uint64_t TotalBits = static_cast<std::uint64_t>(Size) * 8;
    const std::uint32_t Clear = 1u << CodeSize;
    const std::uint32_t EndCode = Clear + 1;
    std::uint64_t BitPos = 0;
    std::uint32_t Width = static_cast<std::uint32_t>(CodeSize) + 1;
    std::uint32_t Mask = (1u << Width) - 1;
    std::uint32_t Next = Clear + 2;
    std::size_t Pos = 0;
    std::size_t PrevOffset = 0;
    std::uint32_t PrevLength = 0; // 0: no string since the last clear code

    while (Pos < Count) {
        // Leftover bits too few for a code only end the loop; Underrun is set just when every bit
        // was used up without an end code.
        if (BitPos + Width > TotalBits) {
            Underrun = BitPos >= TotalBits;
            break;
        }
        // Codes are packed from the low bit up; a shift below 8 plus a width of at most 12 stays
        // inside the 64 loaded bits.
        const std::uint32_t Code =
            static_cast<std::uint32_t>(Load64(Data + (BitPos >> 3)) >> (BitPos & 7)) & Mask;
        BitPos += Width;

        if (Code < Clear) {
            // The new entry is the previous string plus this byte: it starts at PrevOffset and,
            // strings being consecutive, its extra byte is the one written at Pos.
            if (PrevLength != 0 && Next < MaxCodes) {
                Offsets[Next] = static_cast<std::uint32_t>(PrevOffset);
                Lengths[Next] = static_cast<std::uint16_t>(PrevLength + 1);
                // The width grows once Next passes the mask, e.g. Next 512 with mask 511 gives
                // 10-bit codes, and stops at 12.
                if (++Next > Mask && Width < 12) {
                    ++Width;
                    Mask = (1u << Width) - 1;
                }
            }
            Out[Pos] = static_cast<std::uint8_t>(Code);
            PrevOffset = Pos++;
            PrevLength = 1;
            continue;
        }
        if (Code == Clear) {
            // A clear code empties the table and the width, and PrevLength 0 keeps the next code
            // from adding an entry.
            Width = static_cast<std::uint32_t>(CodeSize) + 1;
            Mask = (1u << Width) - 1;
            Next = Clear + 2;
            PrevLength = 0;
            continue;
        }
        if (Code == EndCode)
            break;
        if (PrevLength == 0) {
            // A table code with an empty table: taken as the pixel it names.
            Out[Pos] = static_cast<std::uint8_t>(Code);
            PrevOffset = Pos++;
            PrevLength = 1;
            continue;
        }

        std::size_t Offset;
        std::uint32_t Length;
        // A code at or above Next takes the previous string plus one byte; copied forward, that
        // byte is read back from the first byte this very copy wrote.
        if (Code < Next) {
            Offset = Offsets[Code];
            Length = Lengths[Code];
        } else {
            // Not in the table yet: the previous string plus its own first byte.
            Offset = PrevOffset;
            Length = PrevLength + 1;
        }
        // The entry is added before the copy, as in the literal case; once Next reaches 4096 no
        // entries are added until a clear code.
        if (Next < MaxCodes) {
            Offsets[Next] = static_cast<std::uint32_t>(PrevOffset);
            Lengths[Next] = static_cast<std::uint16_t>(PrevLength + 1);
            if (++Next > Mask && Width < 12) {
                ++Width;
                Mask = (1u << Width) - 1;
            }
        }

        std::uint8_t* Dst = Out + Pos;
        const std::uint8_t* Src = Out + Offset;
        // A string running past Count is cut at Count byte by byte, so nothing is written beyond
        // the pixels.
        if (Pos + Length > Count) {
            for (std::size_t I = 0; I < Count - Pos; ++I)
                Dst[I] = Src[I];
            Pos = Count;
            break;
        }
        const std::size_t Distance = Pos - Offset;
        // One eight-byte copy for short strings whose source ends before Dst; bytes past Length
        // land in later positions or the slack and are overwritten later.
        if (Length <= 8 && Distance >= Length) {
            Copy8(Dst, Src);
        } else if (Distance >= 8) {
            for (std::uint32_t I = 0; I < Length; I += 8)
                Copy8(Dst + I, Src + I);
        } else {
            for (std::uint32_t I = 0; I < Length; ++I)
                Dst[I] = Src[I];
        }
        // The string just written becomes the prefix of the next table entry.
        PrevOffset = Pos;
        PrevLength = Length;
        Pos += Length;
    }
    return Pos;
}

void DecodeImageData(TGIFSubImage* Frame, TStream* Stream)
{
    const std::size_t Width = static_cast<std::size_t>(Frame->Width());
    const std::size_t Height = static_cast<std::size_t>(Frame->Height());
    const std::size_t Count = Width * Height;
    // Pixels the data never reaches keep the transparent index of a transparent frame, else 0.
    const std::uint8_t Fill =
        Frame->Transparent() ? static_cast<std::uint8_t>(Frame->TransparentIndex()) : 0;
    std::vector<std::uint8_t>& Pixels = Frame->FData;
    // Slack bytes give the decoder's eight-byte copies room past the last pixel; the buffer is cut
    // back to Count at the end.
    Pixels.assign(Count + Slack, Fill);

    std::uint8_t CodeSize;
    // A missing code size byte leaves the frame all Fill, without an exception.
    if (!ReadByte(Stream, CodeSize)) {
        Pixels.resize(Count);
        return;
    }
    // CodeSize 12 would start with 13-bit codes, past the 12-bit table; the buffer is trimmed
    // first so the frame keeps its proper size.
    if (CodeSize < 1 || CodeSize > 11) {
        Pixels.resize(Count);
        throw GIFException("Invalid LZW code size");
    }

    thread_local std::vector<std::uint8_t> Data;
    ReadSubBlocks(Frame, Stream, Data);

    // A single-row frame has the same row order either way, so it decodes in place.
    const bool Interlaced = Frame->IsInterlaced() && Height > 1;
    std::vector<std::uint8_t> Linear;
    if (Interlaced)
        Linear.assign(Count + Slack, Fill);
    std::uint8_t* Out = Interlaced ? Linear.data() : Pixels.data();

    bool Underrun = false;
    const std::size_t Produced =
        DecodeLZW(Data.data(), Data.size() - Slack, CodeSize, Out, Count, Underrun);
    // The fill also covers the slack bytes that copies may have touched past Produced.
    if (Produced < Count)
        std::fill(Out + Produced, Out + Count + Slack, Fill);
    if (Underrun)
        Frame->ReportWarning(1, "Decoder bit buffer under-run");
    // A buffer grown past 16 MiB by one large frame is released rather than kept for the thread's
    // lifetime.
    if (Data.capacity() > (1u << 24))
        std::vector<std::uint8_t>().swap(Data);

    // Rows[I] is the row that the I-th decoded row belongs to, e.g. the second decoded row of a
    // 10-row frame goes to row 8.
    if (Interlaced) {
        const std::vector<int> Rows = InterlacedRowOrder(static_cast<int>(Height), true);
        for (std::size_t I = 0; I < Rows.size(); ++I)
            std::memcpy(Pixels.data() + static_cast<std::size_t>(Rows[I]) * Width,
                        Linear.data() + I * Width, Width);
    }
    Pixels.resize(Count);
}

void EncodeImageData(TGIFSubImage* Frame, TStream* Stream, int LargestIndexBits)
{
    TGIFImage* Image = Frame->Image();
    int Bits;
    int Colors;
    // A local table with entries sets both the bits and the count; otherwise LargestIndexBits 5
    // gives 32 colours.
    if (Frame->ColorMap()->Count() > 0) {
        Bits = Frame->ColorMap()->IndexBits();
        Colors = Frame->ColorMap()->Count();
    } else {
        Bits = LargestIndexBits;
        Colors = 1 << Bits;
    }
    std::unique_ptr<TGIFEncoder> Encoder;
    // RLE only when the picture asks for it; without an image the encoder is always LZW and its
    // warnings go nowhere.
    if (Image && Image->Encoding() == geRLE)
        Encoder = std::make_unique<TRLEEncoder>();
    else
        Encoder = std::make_unique<TLZWEncoder>();
    if (Image)
        Encoder->Warning = [Image](TObject* Sender, int Severity, const std::string& Message) {
            Image->ReportWarning(Sender, Severity, Message);
        };
    Encoder->EncodeImage(Stream, Bits, Colors, Frame->Data(), Frame->IsInterlaced(),
                         Frame->Height(), Frame->Width());
}

int64_t TGIFStream::Read(void*, int64_t)
{
    throw Exception("Invalid stream operation");
}

int64_t TGIFStream::Write(const void*, int64_t)
{
    throw Exception("Invalid stream operation");
}

int64_t TGIFStream::Seek(int64_t, TSeekOrigin)
{
    throw Exception("Invalid stream operation");
}

TGIFWriter::~TGIFWriter()
{
    // Destruction cannot report a failing target; Flush is called on the normal path.
    try {
        Flush();
    } catch (...) {
    }
}

int64_t TGIFWriter::Write(const void* Buffer, int64_t Count)
{
    const auto* P = static_cast<const std::uint8_t*>(Buffer);
    // Byte by byte, so each sub-block boundary is handled by WriteByte.
    for (int64_t I = 0; I < Count; ++I)
        WriteByte(P[I]);
    return Count;
}

void TGIFWriter::FlushBlock()
{
    // Byte 0 is kept for the length: FFilled 256 means 255 data bytes and a length byte of 255.
    FBuffer[0] = static_cast<std::uint8_t>(FFilled - 1);
    const int Filled = FFilled;
    // The state is reset before the write, so a throwing target leaves nothing for the destructor
    // to write again.
    FFilled = 1;
    FDirty = false;
    FStream->WriteBuffer(FBuffer, Filled);
}

void TGIFWriter::Flush()
{
    // An empty block would be a zero length byte, which reads as the terminator, so none is
    // written.
    if (FDirty && FFilled > 1)
        FlushBlock();
    FDirty = false;
}

void TGIFEncoder::EncodeImage(TStream* Stream, int BitsPerPixel, int NumColors,
                              const std::uint8_t* Data, bool Interlaced, int Height, int Width)
{
    FStream = Stream;
    // A 1-bit frame still uses code size 2: clear 4, end 5, first entry 6, and 3-bit codes.
    FBitsPerPixel = std::max(BitsPerPixel, 2);
    FNumColors = NumColors;
    FData = Data;
    FInterlaced = Interlaced;
    FHeight = Height;
    FWidth = Width;

    FInitialWidth = FBitsPerPixel + 1;
    WriteByte(Stream, static_cast<std::uint8_t>(FBitsPerPixel));
    FCodeWidth = FInitialWidth;
    FMaxCode = (1 << FCodeWidth) - 1;
    FClearCode = 1 << FBitsPerPixel;
    FEOFCode = FClearCode + 1;
    FBaseCode = FClearCode + 2;
    FAccumulator = 0;
    FBits = 0;
    FPixel = Data;
    // Interlaced data is walked a row at a time, so the count covers one row; otherwise it covers
    // the whole image.
    FPixelsLeft = Interlaced ? Width : Width * Height;
    FRow = 0;
    FPass = 0;

    FWriter = std::make_unique<TGIFWriter>(Stream);
    // For no pixels only the end code goes out, with no clear code before it.
    if (Data && Height > 0 && Width > 0)
        EncodePixels();
    // The end code flushes its partial byte, the writer writes the last sub-block, and only then
    // does the terminator byte go straight to Stream.
    PutCode(FEOFCode);
    FWriter->Flush();
    FWriter.reset();
    WriteByte(Stream, 0);
}

void TGIFEncoder::PutCode(int Code)
{
    // Only the FBits pending bits are kept, and the code goes above them; e.g. 3 pending plus a
    // 9-bit code make 12 bits, one byte written and 4 kept.
    if (FBits > 0)
        FAccumulator =
            (FAccumulator & ((1u << FBits) - 1)) | (static_cast<std::uint32_t>(Code) << FBits);
    else
        FAccumulator = static_cast<std::uint32_t>(Code);
    FBits += FCodeWidth;
    while (FBits >= 8) {
        FWriter->WriteByte(static_cast<std::uint8_t>(FAccumulator));
        FAccumulator >>= 8;
        FBits -= 8;
    }
    // The end code also writes out its last partial byte, zero-padded above.
    if (Code == FEOFCode)
        while (FBits > 0) {
            FWriter->WriteByte(static_cast<std::uint8_t>(FAccumulator));
            FAccumulator >>= 8;
            FBits -= 8;
        }
}

void TGIFEncoder::EmitClear()
{
    // The flag makes the LZW PutCode go back to the initial width once the clear code is written.
    FClearFlag = true;
    PutCode(FClearCode);
}

bool TGIFEncoder::NextPixel()
{
    // At a row's end in interlaced mode the step moves down the pass; e.g. Height 3 walks rows 0,
    // then 2 (pass 3), then 1 (pass 4), as InterlacedRowOrder does.
    if (--FPixelsLeft >= 1) {
        ++FPixel;
        return true;
    }
    if (!FInterlaced)
        return false;
    FPixelsLeft = FWidth;
    static const int Step[4] = {8, 8, 4, 2};
    static const int Start[4] = {0, 4, 2, 1};
    FRow += Step[FPass];
    while (FRow >= FHeight && FPass < 3) {
        ++FPass;
        FRow = Start[FPass];
    }
    if (FRow >= FHeight)
        return false;
    FPixel = FData + static_cast<std::size_t>(FRow) * static_cast<std::size_t>(FWidth);
    return true;
}

void THashTable::Clear()
{
    // All-ones slots carry 0xFFFFF in their key bits, the value Find treats as free.
    std::memset(FTable, 0xFF, sizeof(FTable));
}

void THashTable::Insert(std::uint32_t Key, int Code)
{
    std::uint32_t Slot;
    // An existing key keeps its code, and a full table stores nothing.
    if (Find(Key, Slot) < 0 && Slot < HashSize)
        Store(Slot, Key, Code);
}

void TLZWEncoder::PutCode(int Code)
{
    TGIFEncoder::PutCode(Code);
    // The change applies to the next code: after a clear the initial width, else one bit wider
    // once the next entry passes the mask.
    if (FNextCode > FMaxCode || FClearFlag) {
        if (FClearFlag) {
            FCodeWidth = FInitialWidth;
            FClearFlag = false;
        } else
            ++FCodeWidth;
        FMaxCode = FCodeWidth >= 12 ? MaxCodes : (1 << FCodeWidth) - 1;
    }
}

void TLZWEncoder::EmitClear()
{
    TGIFEncoder::EmitClear();
    // The table and Next start again with the clear code the decoder also sees.
    FHashTable->Clear();
    FNextCode = FBaseCode;
}

namespace {

// For alphabets of at most 16 symbols the string table is a plain array indexed by prefix and
// pixel: no hashing, and small enough to clear at every clear code.
class TDirectTable {
public:
    // One uint16 per prefix and pixel: 4 bits gives 4096 × 16 = 65536 entries.
    explicit TDirectTable(int Bits) : FBits(Bits), FCodes(std::size_t{MaxCodes} << Bits, 0) {}
    void Clear() { std::fill(FCodes.begin(), FCodes.end(), 0); }
    int Find(std::uint32_t Prefix, std::uint32_t Pixel, std::uint32_t& Slot) const
    {
        Slot = (Prefix << FBits) | Pixel;
        const int Code = FCodes[Slot];
        // Stored codes start at the base code, 6 or more, so 0 can mark an empty slot.
        return Code != 0 ? Code : -1;
    }
    void Store(std::uint32_t Slot, std::uint32_t, int Code)
    {
        FCodes[Slot] = static_cast<std::uint16_t>(Code);
    }

private:
    int FBits;
    std::vector<std::uint16_t> FCodes;
};

class THashedTable {
public:
    explicit THashedTable(THashTable& ATable) : FTable(ATable) {}
    void Clear() { FTable.Clear(); }
    int Find(std::uint32_t Prefix, std::uint32_t Pixel, std::uint32_t& Slot) const
    {
        // Prefix fits in 12 bits and the pixel in 8, so the key fits the 20 key bits of a slot.
        return FTable.Find((Prefix << 8) | Pixel, Slot);
    }
    void Store(std::uint32_t Slot, std::uint32_t Key, int Code)
    {
        // Find gives HashSize when no slot is free; then the string is simply not stored.
        if (Slot < static_cast<std::uint32_t>(THashTable::HashSize))
            FTable.Store(Slot, Key, Code);
    }

private:
    THashTable& FTable;
};

} // namespace

void TLZWEncoder::EncodePixels()
{
    FHashTable = std::make_unique<THashTable>();
    FNextCode = FBaseCode;
    EmitClear();
    // Up to 4 bits per pixel the direct array is used, otherwise the hash table.
    if (FBitsPerPixel <= 4) {
        TDirectTable Table(FBitsPerPixel);
        EncodeWith(Table);
    } else {
        THashedTable Table(*FHashTable);
        EncodeWith(Table);
    }
}

// The loop keeps the bit accumulator, the code width and the table state in locals and writes
// them back at the end, so that the per-pixel path makes no virtual call.
template <class TTable>
void TLZWEncoder::EncodeWith(TTable& Table)
{
    TGIFWriter& Writer = *FWriter;
    // The pending bits of the clear code written by EmitClear carry over into the local
    // accumulator.
    std::uint64_t Acc = FBits > 0 ? (FAccumulator & ((1u << FBits) - 1)) : 0;
    int Bits = FBits;
    int Width = FCodeWidth;
    int MaxCode = FMaxCode;
    int Next = FNextCode;
    const auto NumColors = static_cast<std::uint32_t>(FNumColors);

    auto Emit = [&](std::uint32_t Code) {
        Acc |= static_cast<std::uint64_t>(Code) << Bits;
        Bits += Width;
        while (Bits >= 8) {
            Writer.WriteByte(static_cast<std::uint8_t>(Acc));
            Acc >>= 8;
            Bits -= 8;
        }
    };

    const std::vector<int> Rows = InterlacedRowOrder(FHeight, FInterlaced);
    const auto RowWidth = static_cast<std::size_t>(FWidth);
    std::uint32_t Prefix = 0;
    bool First = true;
    for (const int Row : Rows) {
        const std::uint8_t* P = FData + static_cast<std::size_t>(Row) * RowWidth;
        // A colour index beyond the table throws; with 256 colours no byte can be out of range, so
        // the scan is skipped.
        if (NumColors < 256 && *std::max_element(P, P + RowWidth) >= NumColors)
            throw GIFException("Color not in color table");
        std::size_t X = 0;
        // The image's first pixel starts the first string; later rows continue the string across
        // row ends.
        if (First) {
            Prefix = P[0];
            X = 1;
            First = false;
        }
        for (; X < RowWidth; ++X) {
            const std::uint32_t Pixel = P[X];
            std::uint32_t Slot;
            // A known prefix-plus-pixel extends the string without output.
            const int Code = Table.Find(Prefix, Pixel, Slot);
            if (Code >= 0) {
                Prefix = static_cast<std::uint32_t>(Code);
                continue;
            }
            Emit(Prefix);
            // The decoder adds each entry one code later than here, so it widens only after the
            // code that follows the one that made entry 511; hence the check after Emit and the
            // 9-bit code before the width becomes 10.
            if (Next > MaxCode) {
                ++Width;
                MaxCode = Width >= 12 ? MaxCodes : (1 << Width) - 1;
            }
            const std::uint32_t Key = (Prefix << 8) | Pixel;
            Prefix = Pixel;
            // When Next reaches 4095 the pixel is not stored; it begins the first string after the
            // clear code.
            if (Next > MaxCodes - 2) {
                // The clear code goes out in the width in force, then the table starts again.
                Emit(static_cast<std::uint32_t>(FClearCode));
                Width = FInitialWidth;
                MaxCode = (1 << Width) - 1;
                Table.Clear();
                Next = FBaseCode;
            } else
                Table.Store(Slot, Key, Next++);
        }
    }
    Emit(Prefix);
    if (Next > MaxCode) {
        ++Width;
        MaxCode = Width >= 12 ? MaxCodes : (1 << Width) - 1;
    }

    // The leftover bits are fewer than 8, and the state goes back to the members so the end code
    // is written in the width in force.
    FAccumulator = static_cast<std::uint32_t>(Acc);
    FBits = Bits;
    FCodeWidth = Width;
    FMaxCode = MaxCode;
    FNextCode = Next;
    FClearFlag = false;
}
