// platform/ui/oleobjectcontent.cpp: an object's content written to bytes and read back.
#include "platform/ui/oleobjectcontent.h"

#include <cstdint>
#include <cstring>

namespace {

// The eight bytes every saved content starts with; LoadObjectContent refuses anything that does
// not begin with them, so bytes of another form are turned away before any field is read.
constexpr char ContentMark[8] = {'T', 'W', 'O', 'B', 'J', '1', '\r', '\n'};

// Writes Value as four bytes, lowest first: 0x01020304 goes out as 04 03 02 01, the order Number
// reads back.
void PutContentNumber(std::string& Out, std::uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.push_back(static_cast<char>((Value >> Shift) & 0xFF));
}

// A four-byte length, then the bytes as they are, so text may hold any byte, zero included: "ab"
// becomes 02 00 00 00 'a' 'b'.
void PutContentText(std::string& Out, const std::string& Text)
{
    PutContentNumber(Out, static_cast<std::uint32_t>(Text.size()));
    Out += Text;
}

// Reads fields from the front of In, with FAt as the place of the next unread byte; a read with
// too few bytes left returns false. FIn is a reference, so the string must outlive the reader.
class TContentReader {
public:
    explicit TContentReader(const std::string& In) : FIn(In) {}
    bool Number(std::uint32_t& Value)
    {
        if (FIn.size() - FAt < 4)
            return false;
        Value = 0;
        for (int Shift = 0; Shift < 32; Shift += 8)
            Value |= std::uint32_t(static_cast<unsigned char>(FIn[FAt++])) << Shift;
        return true;
    }
    // The four bytes taken as LONG, so a value saved from -1 (0xFFFFFFFF) comes back as -1.
    bool Signed(LONG& Value)
    {
        std::uint32_t Raw = 0;
        if (!Number(Raw))
            return false;
        Value = static_cast<LONG>(Raw);
        return true;
    }
    bool Text(std::string& Value)
    {
        std::uint32_t Length = 0;
        // The length is checked against what remains, so a length larger than the rest fails
        // instead of reading past the end.
        if (!Number(Length) || FIn.size() - FAt < Length)
            return false;
        Value.assign(FIn, FAt, Length);
        FAt += Length;
        return true;
    }
    // Lets the loader refuse bytes that carry anything after the last field.
    bool AtEnd() const { return FAt == FIn.size(); }
    void Skip(std::size_t Count) { FAt += Count; }

private:
    const std::string& FIn;
    std::size_t FAt = 0;
};

} // namespace

// The order of fields here must match LoadObjectContent exactly: kind, class name, picture kind,
// other kind, picture bytes, width, height, file name, source path, data, extent cx, extent cy.
std::string SaveObjectContent(const TOleObjectContent& Content)
{
    std::string Out(ContentMark, sizeof ContentMark);
    PutContentNumber(Out, static_cast<std::uint32_t>(Content.Kind));
    PutContentText(Out, Content.ClassName);
    PutContentNumber(Out, static_cast<std::uint32_t>(Content.Picture.Kind));
    PutContentText(Out, Content.Picture.OtherKind);
    PutContentText(Out, Content.Picture.Bytes);
    PutContentNumber(Out, static_cast<std::uint32_t>(Content.Picture.Width));
    PutContentNumber(Out, static_cast<std::uint32_t>(Content.Picture.Height));
    PutContentText(Out, Content.FileName);
    PutContentText(Out, Content.SourcePath);
    PutContentText(Out, Content.Data);
    PutContentNumber(Out, static_cast<std::uint32_t>(Content.Extent.cx));
    PutContentNumber(Out, static_cast<std::uint32_t>(Content.Extent.cy));
    return Out;
}

bool LoadObjectContent(const std::string& Bytes, TOleObjectContent& Content)
{
    if (Bytes.size() < sizeof ContentMark ||
        std::memcmp(Bytes.data(), ContentMark, sizeof ContentMark) != 0)
        return false;
    TContentReader In(Bytes);
    In.Skip(sizeof ContentMark);
    // Fields go into Read and are moved into Content only when every one reads, so any failure
    // leaves Content as it was.
    TOleObjectContent Read;
    std::uint32_t Kind = 0;
    std::uint32_t PictureKind = 0;
    LONG Width = 0;
    LONG Height = 0;
    // Kind values above Foreign and picture kinds above Other are refused, so the casts below only
    // ever make a named enumerator.
    if (!In.Number(Kind) || Kind > static_cast<std::uint32_t>(TOleObjectKind::Foreign) ||
        !In.Text(Read.ClassName) || !In.Number(PictureKind) ||
        PictureKind > static_cast<std::uint32_t>(TOlePictureKind::Other) ||
        !In.Text(Read.Picture.OtherKind) || !In.Text(Read.Picture.Bytes) || !In.Signed(Width) ||
        !In.Signed(Height) || !In.Text(Read.FileName) || !In.Text(Read.SourcePath) ||
        !In.Text(Read.Data) || !In.Signed(Read.Extent.cx) || !In.Signed(Read.Extent.cy) ||
        !In.AtEnd())
        return false;
    Read.Kind = static_cast<TOleObjectKind>(Kind);
    Read.Picture.Kind = static_cast<TOlePictureKind>(PictureKind);
    Read.Picture.Width = Width;
    Read.Picture.Height = Height;
    Content = std::move(Read);
    return true;
}
