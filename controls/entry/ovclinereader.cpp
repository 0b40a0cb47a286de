// controls/entry/ovclinereader.cpp: reading a text file in blocks, line ends and UTF-8 found in
// one pass.
#include "controls/entry/ovclinereader.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The length of the valid UTF-8 sequence led by the byte above 0x7F at P, 0 when it is not one
// (cut short, a bad byte, overlong, a surrogate or past U+10FFFF).
int SequenceLength(const unsigned char* P, const unsigned char* End)
{
    const unsigned C = *P;
    int Extra;
    unsigned Min;
    if ((C & 0xE0) == 0xC0) {
        Extra = 1;
        Min = 0x80;
    } else if ((C & 0xF0) == 0xE0) {
        Extra = 2;
        Min = 0x800;
    } else if ((C & 0xF8) == 0xF0) {
        Extra = 3;
        Min = 0x10000;
    } else
        return 0;
    if (End - P <= Extra)
        return 0;
    unsigned Code = C & (0x3Fu >> Extra);
    for (int K = 1; K <= Extra; ++K) {
        if ((P[K] & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (P[K] & 0x3Fu);
    }
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return Extra + 1;
}

struct TScan {
    const unsigned char* Stop; // the first CR or LF, or End
    bool Utf8;
    bool Ascii;
};

// Scans from P for the line end, judging the bytes before it. ASCII runs go eight bytes at a
// time; once the line is known not to be UTF-8 only line ends are looked for.
TScan ScanLine(const unsigned char* P, const unsigned char* End)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    bool Utf8 = true, Ascii = true;
    for (;;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (End - P >= 8) {
                std::uint64_t W;
                std::memcpy(&W, P, 8);
                const std::uint64_t Lf = W ^ (Ones * '\n');
                const std::uint64_t Cr = W ^ (Ones * '\r');
                // The lowest flagged byte is a true LF or CR (or, while judging, a high byte).
                std::uint64_t Mask = ((Lf - Ones) & ~Lf) | ((Cr - Ones) & ~Cr);
                if (Utf8)
                    Mask |= W;
                Mask &= Highs;
                if (Mask != 0) {
                    P += std::countr_zero(Mask) / 8;
                    break;
                }
                P += 8;
            }
        }
        if (P == End)
            return {End, Utf8, Ascii};
        const unsigned C = *P;
        if (C == '\n' || C == '\r')
            return {P, Utf8, Ascii};
        if (C < 0x80 || !Utf8) {
            ++P;
            continue;
        }
        Ascii = false;
        const int Length = SequenceLength(P, End);
        if (Length == 0) {
            Utf8 = false;
            ++P;
        } else
            P += Length;
    }
}

} // namespace

TOvcLineReader::TOvcLineReader(const std::string& FileName, std::size_t BlockSize)
    : FFileName(FileName), FBlockSize(std::max<std::size_t>(BlockSize, 1))
{
    do {
        FHandle = ::open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0)
        Fail("Cannot open file", errno);
    struct stat Info;
    if (::fstat(FHandle, &Info) == 0 && S_ISDIR(Info.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        Fail("Cannot open file", EISDIR);
    }
}

TOvcLineReader::~TOvcLineReader()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TOvcLineReader::Fill()
{
    if (FEof)
        return false;
    const std::size_t Kept = FEnd - FPos;
    // A line longer than a block doubles the read, so it is scanned again only a few times.
    const std::size_t Want = std::max(FBlockSize, Kept);
    if (Kept + Want > FCapacity) {
        const std::size_t Capacity = std::max({Kept + Want, 2 * FCapacity, 2 * FBlockSize});
        std::unique_ptr<char[]> Bigger(new char[Capacity]);
        if (Kept > 0)
            std::memcpy(Bigger.get(), FBuffer.get() + FPos, Kept);
        FBuffer = std::move(Bigger);
        FCapacity = Capacity;
    } else if (FPos > 0 && Kept > 0)
        std::memmove(FBuffer.get(), FBuffer.get() + FPos, Kept);
    FPos = 0;
    FEnd = Kept;
    ssize_t N;
    do {
        N = ::read(FHandle, FBuffer.get() + FEnd, Want);
    } while (N < 0 && errno == EINTR);
    if (N < 0)
        Fail("Cannot read file", errno);
    if (N == 0) {
        FEof = true;
        return false;
    }
    FEnd += static_cast<std::size_t>(N);
    return true;
}

bool TOvcLineReader::Next(TLine& Line)
{
    for (;;) {
        if (FPos == FEnd && !Fill())
            return false;
        const auto* Base = reinterpret_cast<const unsigned char*>(FBuffer.get());
        const unsigned char* End = Base + FEnd;
        const TScan Scan = ScanLine(Base + FPos, End);
        // A line still open at the end of what was read, or a CR whose LF may follow, waits
        // for more; the line is scanned again from its start then.
        if ((Scan.Stop == End || (*Scan.Stop == '\r' && Scan.Stop + 1 == End)) && !FEof) {
            Fill();
            continue;
        }
        Line.Text = std::string_view(FBuffer.get() + FPos,
                                     static_cast<std::size_t>(Scan.Stop - (Base + FPos)));
        Line.Utf8 = Scan.Utf8;
        Line.Ascii = Scan.Ascii;
        FPos = static_cast<std::size_t>(Scan.Stop - Base);
        if (FPos < FEnd) {
            const char Eol = FBuffer[FPos++];
            if (Eol == '\r' && FPos < FEnd && FBuffer[FPos] == '\n')
                ++FPos;
        }
        return true;
    }
}

void TOvcLineReader::Fail(const char* What, int Code)
{
    throw EInOutError(std::string(What) + " \"" + FFileName + "\". " + std::strerror(Code), Code);
}
