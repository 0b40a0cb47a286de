// mail/msmime.cpp: base64, quoted-printable and the ISO-2022-JP encoded word.
#include "mail/msmime.h"

#include "mail/msutils.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/stringlist.h"

namespace {

// The 64 base64 characters in the order of their 6-bit values: index 0 is 'A', index 63 is '/'.
const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char HexDigits[] = "0123456789ABCDEF";

// The inverse of Base64Alphabet: the 6-bit value of C, or -1 for any byte outside the alphabet.
// Base64Decode rejects that byte, after it has already handled padding and whitespace itself.
int Base64Value(unsigned char C)
{
    if (C >= 'A' && C <= 'Z')
        return C - 'A';
    if (C >= 'a' && C <= 'z')
        return C - 'a' + 26;
    if (C >= '0' && C <= '9')
        return C - '0' + 52;
    if (C == '+')
        return 62;
    if (C == '/')
        return 63;
    return -1;
}

// Decodes one quoted-printable line onto Out; true when it ends with a soft break (a final
// "=", possibly followed by blanks a transport added). "=3D" at the end is data.
bool DecodeQPLine(const std::string& Line, std::string& Out)
{
    const std::size_t Length = Line.size();
    std::size_t I = 0;
    while (I < Length) {
        const char C = Line[I];
        if (C != '=') {
            Out += C;
            ++I;
            continue;
        }
        // An "=" followed by nothing but blanks is a soft break: the line's own line end is not
        // data, so the caller joins this line to the next. Example: "ab= " leaves "ab" on Out and
        // returns true.
        if (Line.find_first_not_of(" \t", I + 1) == std::string::npos)
            return true;
        // Two hex digits after "=" form one byte, so "=3D" adds "=" and "=41" adds "A". With fewer
        // than two characters left, or a pair that is not hex, the "=" is kept as data and
        // scanning goes on at the next character.
        if (I + 2 < Length) {
            const int High = HexDigitValue(Line[I + 1]);
            const int Low = HexDigitValue(Line[I + 2]);
            if (High >= 0 && Low >= 0) {
                Out += static_cast<char>(High * 16 + Low);
                I += 3;
                continue;
            }
        }
        Out += C;
        ++I;
    }
    return false;
}

bool NeedsEscape(unsigned char C)
{
    // Bytes that must be written as "=XX": control bytes (CR, LF and tab among them), "=" itself,
    // and every byte from 127 up. Spaces pass through, except a space that ends a paragraph, which
    // EncodeParagraph escapes.
    return C < 32 || C == '=' || C >= 127;
}

void AppendEscaped(std::string& Out, unsigned char C)
{
    Out += '=';
    // High nibble, then low nibble, in upper-case hex: byte 0xE9 becomes "=E9". An escape is
    // always three characters, which is the width EncodeParagraph counts for it.
    Out += HexDigits[C >> 4];
    Out += HexDigits[C & 15];
}

// Splits one paragraph into encoded lines. A line holds at most 65 encoded characters before
// its soft break, or 66 when it ends before a space, so that no line exceeds 76 characters
// whatever the bytes; a space at a cut begins the next line.
void EncodeParagraph(const std::string& Paragraph, TStrings* Lines)
{
    constexpr std::size_t MaxPiece = 65;
    const std::size_t Length = Paragraph.size();
    // The encoded width of one byte: 3 for an escape, 1 otherwise. Pieces are measured in these
    // units, so a cut never splits an escape.
    auto Width = [&](std::size_t I) {
        return NeedsEscape(static_cast<unsigned char>(Paragraph[I])) ? 3u : 1u;
    };
    std::size_t Start = 0;
    for (;;) {
        // The last piece: what remains fits (a final space counts as escaped).
        std::size_t Rest = 0;
        std::size_t I = Start;
        // Stops as soon as the count passes MaxPiece, so a long paragraph is not scanned to its
        // end here.
        while (I < Length && Rest <= MaxPiece)
            Rest += Width(I++);
        // A space that ends the paragraph is written as "=20", two characters more than counted,
        // so the line does not end in a bare space.
        if (I == Length && Length > Start && Paragraph[Length - 1] == ' ')
            Rest += 2;
        // Example: a paragraph of 70 letters counts 66 at its 66th byte, so it is not the last
        // piece. After one cut of 65, the remaining 5 fit here and the loop ends. An empty
        // paragraph also ends here, as one empty line.
        if (I == Length && Rest <= MaxPiece) {
            std::string Line;
            for (std::size_t J = Start; J < Length; ++J) {
                const auto C = static_cast<unsigned char>(Paragraph[J]);
                if (NeedsEscape(C) || (C == ' ' && J + 1 == Length))
                    AppendEscaped(Line, C);
                else
                    Line += static_cast<char>(C);
            }
            Lines->Add(Line);
            return;
        }
        // The longest stretch of at most MaxPiece + 1 encoded characters, cut before its last
        // space (not its first character), else at MaxPiece encoded characters.
        std::size_t End = Start;
        std::size_t Used = 0;
        // Counts up to MaxPiece + 1 encoded characters, so a space sitting just after 65
        // characters is still inside the stretch and can serve as the cut.
        while (End < Length && Used + Width(End) <= MaxPiece + 1)
            Used += Width(End++);
        std::size_t Cut = 0;
        // Searches backward from End - 1 down to Start + 1. A space at Start itself is never
        // taken, so every piece holds at least one byte and Start always advances.
        for (std::size_t J = End; J-- > Start + 1;)
            if (Paragraph[J] == ' ') {
                Cut = J;
                break;
            }
        // Cut stays 0 only when no space was found, since any found J is at least Start + 1. The
        // piece then takes whole characters up to 65 encoded ones: 70 letters with no spaces give
        // a 65-letter line and a 5-letter last line.
        if (Cut == 0) {
            Cut = Start;
            Used = 0;
            while (Cut < Length && Used + Width(Cut) <= MaxPiece)
                Used += Width(Cut++);
        }
        std::string Line;
        for (std::size_t J = Start; J < Cut; ++J) {
            const auto C = static_cast<unsigned char>(Paragraph[J]);
            if (NeedsEscape(C))
                AppendEscaped(Line, C);
            else
                Line += static_cast<char>(C);
        }
        // The soft break: decoding joins this line to the next with no line end between them.
        Line += '=';
        Lines->Add(Line);
        // The space at the cut, if any, is not written on this line but begins the next piece.
        Start = Cut;
    }
}

} // namespace

std::string Base64Decode(const std::string& Text)
{
    std::string Result;
    Result.reserve(Text.size() / 4 * 3 + 3);
    unsigned Bits = 0;
    int BitCount = 0;
    for (const char C : Text) {
        // Whitespace and line breaks between characters are skipped, so base64 joined from several
        // lines decodes as one.
        if (IsSpaceTabOrLineBreak(C))
            continue;
        if (C == '=') {
            // Padding ends the group: the bits still held are only filling.
            Bits = 0;
            BitCount = 0;
            continue;
        }
        const int Value = Base64Value(static_cast<unsigned char>(C));
        // Any other byte outside the alphabet aborts with EMessageParserError, which the message
        // decoder turns into an error report.
        if (Value < 0)
            throw EMessageParserError("Invalid Character");
        // Bits collects 6 bits per character and gives out a byte whenever 8 are held. Example:
        // "TWE=" gives 19, 22 and 4; after "W" the top 8 of 12 bits give 0x4D ("M"), after "E" the
        // next 8 give 0x61 ("a"), and the 2 leftover bits are dropped at "=".
        Bits = (Bits << 6) | static_cast<unsigned>(Value);
        BitCount += 6;
        if (BitCount >= 8) {
            BitCount -= 8;
            Result += static_cast<char>((Bits >> BitCount) & 0xFF);
        }
        // Keeps Bits from growing without limit: at most 6 pending bits survive into the next
        // shift, and 8 kept bits cover them.
        Bits &= 0xFF;
    }
    return Result;
}

std::string Base64Encode(const std::string& Data)
{
    std::string Result;
    Result.reserve((Data.size() + 2) / 3 * 4);
    std::size_t I = 0;
    // Each full group of 3 bytes becomes 4 characters of 6 bits each, high bits first.
    for (; I + 3 <= Data.size(); I += 3) {
        const unsigned Group = static_cast<unsigned char>(Data[I]) << 16 |
                               static_cast<unsigned char>(Data[I + 1]) << 8 |
                               static_cast<unsigned char>(Data[I + 2]);
        Result += Base64Alphabet[Group >> 18];
        Result += Base64Alphabet[(Group >> 12) & 63];
        Result += Base64Alphabet[(Group >> 6) & 63];
        Result += Base64Alphabet[Group & 63];
    }
    // A tail of 1 or 2 bytes is padded with zero bits and "=". "Ma" gives Group 0x4D6100 and so
    // "TWE=", and a single "M" gives "TQ==".
    const std::size_t Left = Data.size() - I;
    if (Left > 0) {
        unsigned Group = static_cast<unsigned char>(Data[I]) << 16;
        if (Left == 2)
            Group |= static_cast<unsigned char>(Data[I + 1]) << 8;
        Result += Base64Alphabet[Group >> 18];
        Result += Base64Alphabet[(Group >> 12) & 63];
        Result += Left == 2 ? Base64Alphabet[(Group >> 6) & 63] : '=';
        Result += '=';
    }
    return Result;
}

// Decodes one word as a single quoted-printable line. The soft-break result is not used, and the
// decoded text is cut at its first CR or LF, so "a=0Db" gives "a".
std::string QPDecodeWord(const std::string& Text)
{
    std::string Result;
    DecodeQPLine(Text, Result);
    const std::size_t LineEnd = Result.find_first_of("\r\n");
    if (LineEnd != std::string::npos)
        Result.resize(LineEnd);
    return Result;
}

std::string EncodeISO2022JPWord(const std::string& Text)
{
    // Only text that begins with byte 0x1B is wrapped, as a base64 encoded word with the
    // ISO-2022-JP charset. Empty text and any other text come back unchanged.
    if (Text.empty() || Text[0] != '\x1B')
        return Text;
    return "=?ISO-2022-JP?B?" + Base64Encode(Text) + "?=";
}

TQuotedPrintable::TQuotedPrintable(TStream* AStream, TStrings* ALines)
    : Stream(AStream), Lines(ALines)
{
}

void TQuotedPrintable::Encode()
{
    // Encodes the whole stream from position 0, whatever its position was, and appends the lines
    // to Lines without clearing them.
    Stream->SetPosition(0);
    std::string Paragraph;
    char Buffer[65536];
    bool PendingCR = false; // a CR was the last byte read: an LF after it belongs to it
    bool Stopped = false;
    // BeginUpdate is paired with EndUpdate on both the normal path and the exception path below.
    Lines->BeginUpdate();
    try {
        // After each paragraph, messages are pumped and StopRequested is sampled. Once it is set,
        // no further bytes of the stream are encoded.
        auto EndParagraph = [&] {
            EncodeParagraph(Paragraph, Lines);
            Paragraph.clear();
            PumpMessages();
            Stopped = StopRequested;
        };
        for (;;) {
            const int64_t Count = Stream->Read(Buffer, sizeof(Buffer));
            if (Count <= 0)
                break;
            for (int64_t I = 0; I < Count && !Stopped; ++I) {
                const char C = Buffer[I];
                // CR, LF and CR LF each end exactly one paragraph. PendingCR survives across
                // buffer reads, so a CR LF split between two reads still counts once.
                if (PendingCR) {
                    PendingCR = false;
                    if (C == '\n')
                        continue;
                }
                if (C == '\r') {
                    PendingCR = true;
                    EndParagraph();
                } else if (C == '\n')
                    EndParagraph();
                else
                    Paragraph += C;
            }
            if (Stopped)
                break;
        }
        // Text after the last line end becomes a final line. A stream that ends with a line end
        // adds no extra empty line, so "ab\r\n" encodes to the single line "ab".
        if (!Stopped && !Paragraph.empty())
            EndParagraph();
    } catch (...) {
        Lines->EndUpdate();
        throw;
    }
    Lines->EndUpdate();
}

// Writes at the stream's current position. Each hard line ends with CR LF unless its raw text ends
// in byte 0x1A. Example: the lines "ab=" and "c" write "abc\r\n".
void TQuotedPrintable::Decode()
{
    std::string Paragraph;
    const int Count = Lines->Count();
    for (int I = 0; I < Count; ++I) {
        const std::string Line = Lines->Get(I);
        // A soft break keeps collecting into Paragraph, so one logical line is written in one
        // WriteBuffer call.
        if (DecodeQPLine(Line, Paragraph))
            continue;
        if (Line.empty() || Line.back() != '\x1A')
            Paragraph += "\r\n";
        Stream->WriteBuffer(Paragraph.data(), static_cast<int64_t>(Paragraph.size()));
        Paragraph.clear();
        PumpMessages();
        // Checked once per written line; stopping leaves in the stream what was already written.
        if (StopRequested)
            return;
    }
    // A soft break on the last line: what it carried is still data.
    if (!Paragraph.empty())
        Stream->WriteBuffer(Paragraph.data(), static_cast<int64_t>(Paragraph.size()));
}
