// platform/gfx/lineplaces.h: where the characters of a long line lie when it is drawn whole, and
// the lines last laid out so, kept: a long line of shaped text placed by its width (centred or
// at the right) or drawn again (a cell painted again) is not shaped again.
#pragma once

#include "platform/gfx/textlayout.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A line drawn whole from its origin, upright and without a context: each character's pen step
// (as Decode counts the characters), and its runs left to right as drawn, each of characters
// [First, End) read in one direction.
struct TLinePlaces {
    struct TRun {
        std::size_t First = 0;
        std::size_t End = 0;
        bool RightToLeft = false;
    };
    std::vector<int> Steps;
    std::vector<TRun> Runs;
    long long Width = 0;
    bool StepsBack = false; // a step below zero: the line does not read in one sweep
};

// Each character's left edge along the base line, as TFontInstance::DrawnChars places it.
std::vector<long long> LeftEdges(const TLinePlaces& Places);

// The places of the lines of one font last laid out, by text, inter-character extra and coding.
// Safe to use from several threads.
class TLinePlacesCache {
public:
    // A line this long in bytes or longer is worth keeping; a shorter one is laid out again.
    static constexpr std::size_t KeptLine = 1024;

    std::shared_ptr<const TLinePlaces> Find(const std::string& Text, int CharExtra,
                                            TTextCoding Coding);
    void Keep(const std::string& Text, int CharExtra, TTextCoding Coding,
              std::shared_ptr<const TLinePlaces> Places);

private:
    struct TEntry {
        std::size_t Hash = 0;
        std::string Text;
        int CharExtra = 0;
        TTextCoding Coding = tcAuto;
        std::shared_ptr<const TLinePlaces> Places;
        bool Holds(std::size_t AHash, const std::string& AText, int ACharExtra,
                   TTextCoding ACoding) const
        {
            return Hash == AHash && CharExtra == ACharExtra && Coding == ACoding && Text == AText;
        }
    };
    static std::size_t BytesOf(const TEntry& Entry);

    std::mutex Lock;
    std::list<TEntry> Entries; // the last used first
    std::size_t Bytes = 0;
};
