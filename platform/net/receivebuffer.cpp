#include "platform/net/receivebuffer.h"

#include <algorithm>
#include <cstring>

namespace {

const char DataEnd[] = "\r\n.\r\n";
// For each matched length, the longest proper prefix of DataEnd that is also a suffix of it.
const int Fallback[] = {0, 0, 0, 0, 1, 2};

} // namespace

void TDataEndScanner::Step(char C)
{
    while (FState > 0 && C != DataEnd[FState])
        FState = Fallback[FState];
    if (C == DataEnd[FState])
        ++FState;
}

std::size_t TDataEndScanner::Scan(const char* Data, std::size_t Count)
{
    if (Found())
        return 0;
    std::size_t I = 0;
    // A match begun before these bytes (or the start of the data) goes on byte by byte.
    while (I < Count && FState > 0) {
        Step(Data[I++]);
        if (Found())
            return I;
    }
    // Nothing matched: the end line starts at a CR, so each CR is looked at once, whole, and the
    // bytes up to the next are skipped without a step each.
    constexpr std::size_t EndLength = sizeof DataEnd - 1;
    while (I < Count) {
        const auto* Cr = static_cast<const char*>(std::memchr(Data + I, '\r', Count - I));
        if (Cr == nullptr)
            return Count;
        I = static_cast<std::size_t>(Cr - Data);
        if (Count - I < EndLength) {
            // The bytes end inside what may be the end line: the match is carried over.
            while (I < Count) {
                Step(Data[I++]);
                if (Found())
                    return I;
            }
            return Count;
        }
        if (std::memcmp(Cr, DataEnd, EndLength) == 0) {
            FState = static_cast<int>(EndLength);
            return I + EndLength;
        }
        ++I;
    }
    return Count;
}

void TReceiveBuffer::Append(const char* Data, std::size_t Count)
{
    std::memcpy(Room(Count), Data, Count);
    Commit(Count);
}

char* TReceiveBuffer::Room(std::size_t Count)
{
    // Drop what was taken before growing, so the buffer never holds more than one read ahead.
    if (FStart > 0 && (FStart >= FEnd / 2 || FData.size() - FEnd < Count)) {
        std::memmove(FData.data(), FData.data() + FStart, FEnd - FStart);
        FEnd -= FStart;
        FStart = 0;
    }
    if (FData.size() - FEnd < Count)
        FData.resize(std::max(FEnd + Count, 2 * FData.size()));
    return FData.data() + FEnd;
}

void TReceiveBuffer::Commit(std::size_t Count)
{
    FEnd += std::min(Count, FData.size() - FEnd);
}

void TReceiveBuffer::Consume(std::size_t Count)
{
    FStart += Count < Size() ? Count : Size();
    if (FStart == FEnd)
        Clear();
}

void TReceiveBuffer::Clear()
{
    FStart = 0;
    FEnd = 0;
}

TReceiveBuffer::TLineResult TReceiveBuffer::TakeLine(std::string& Line, std::size_t MaxLength)
{
    // The limit counts the text of the line; its CR LF may follow.
    const std::size_t Window = MaxLength + 2;
    const std::size_t Limit = Size() < Window ? Size() : Window;
    const void* Lf = std::memchr(Data(), '\n', Limit);
    if (!Lf)
        return Size() > MaxLength + 1 ? lrTooLong : lrIncomplete;
    const std::size_t Length = static_cast<const char*>(Lf) - Data();
    std::size_t End = Length;
    while (End > 0 && (Data()[End - 1] == '\r' || Data()[End - 1] == '\n'))
        --End;
    if (End > MaxLength)
        return lrTooLong;
    Line.assign(Data(), End);
    Consume(Length + 1);
    return lrComplete;
}
