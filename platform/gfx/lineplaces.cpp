/*
 * Keeps the places of recently laid-out lines of one font in a list ordered by last use, under one
 * mutex that guards the list and its byte total. Find moves a hit to the front; Keep adds at the
 * front and evicts from the back.
 */
#include "platform/gfx/lineplaces.h"

#include <functional>
#include <string_view>
#include <utility>

namespace {

// Enough for the cells of a window full of long lines (a line of 65,536 characters of two
// bytes each keeps about 400 KB), and a bound on what a font holds whatever it draws.
constexpr std::size_t MostEntries = 64;
// 32 MiB, which is both the cap on the whole cache and on one entry: Keep refuses a larger entry
// before it takes the lock.
constexpr std::size_t MostBytes = std::size_t(32) << 20;

std::size_t HashOf(const std::string& Text, int CharExtra, TTextCoding Coding)
{
    // Equal hashes only narrow the search: Holds still compares text, extra and coding, so a
    // collision never returns the wrong line.
    return std::hash<std::string_view>{}(Text) ^
           (static_cast<std::size_t>(CharExtra) * 0x9E3779B97F4A7C15ULL) ^
           static_cast<std::size_t>(Coding);
}

} // namespace

std::vector<long long> LeftEdges(const TLinePlaces& Places)
{
    std::vector<long long> Left(Places.Steps.size(), 0);
    long long Pen = 0;
    for (const TLinePlaces::TRun& Run : Places.Runs)
        for (std::size_t K = 0; K < Run.End - Run.First; ++K) {
            // Runs are walked in drawn order, and a right-to-left run is entered from End - 1, so
            // the pen passes its characters in reverse. E.g. a run [2, 5) read right to left with
            // steps of 10, pen at 0: Left[4] = 0, Left[3] = 10, Left[2] = 20.
            const std::size_t C = Run.RightToLeft ? Run.End - 1 - K : Run.First + K;
            if (C >= Left.size())
                continue;
            Left[C] = Pen;
            Pen += Places.Steps[C];
        }
    return Left;
}

std::size_t TLinePlacesCache::BytesOf(const TEntry& Entry)
{
    const TLinePlaces& P = *Entry.Places;
    return Entry.Text.size() + P.Steps.size() * sizeof(int) +
           P.Runs.size() * sizeof(TLinePlaces::TRun) + sizeof(TEntry) + sizeof(TLinePlaces);
}

std::shared_ptr<const TLinePlaces> TLinePlacesCache::Find(const std::string& Text, int CharExtra,
                                                          TTextCoding Coding)
{
    const std::size_t Hash = HashOf(Text, CharExtra, Coding);
    std::lock_guard<std::mutex> Guard(Lock);
    for (auto It = Entries.begin(); It != Entries.end(); ++It)
        if (It->Holds(Hash, Text, CharExtra, Coding)) {
            // splice relinks the node to the front without copying it, so It still points at the
            // hit.
            Entries.splice(Entries.begin(), Entries, It);
            return It->Places;
        }
    return nullptr;
}

void TLinePlacesCache::Keep(const std::string& Text, int CharExtra, TTextCoding Coding,
                            std::shared_ptr<const TLinePlaces> Places)
{
    TEntry Entry{HashOf(Text, CharExtra, Coding), Text, CharExtra, Coding, std::move(Places)};
    const std::size_t Size = BytesOf(Entry);
    if (Size > MostBytes)
        return;
    std::lock_guard<std::mutex> Guard(Lock);
    for (const TEntry& Kept : Entries)
        if (Kept.Holds(Entry.Hash, Text, CharExtra, Coding))
            return; // another thread laid it out meanwhile
    Entries.push_front(std::move(Entry));
    Bytes += Size;
    // The new entry is at most MostBytes, so the eviction stops before it reaches it.
    while (Entries.size() > MostEntries || Bytes > MostBytes) {
        Bytes -= BytesOf(Entries.back());
        Entries.pop_back();
    }
}
