// platform/gfx/fontfallback.h: the faces a font falls back on for characters its own face
// lacks: fontconfig's ordered list for the font's family, weight, slant and size, each face's
// character set kept, the faces opened and sized as they are first needed. Used by the font
// engine under its lock.
#pragma once

#include "platform/gfx/fontface.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct TSortedFaces; // fontconfig's list for one request, shared by the fonts that ask it

class TFontFallback {
public:
    // Primary is the font's own face (slot 0); Weight is the requested weight (100..900).
    TFontFallback(TFontFace* Primary, std::string Family, int Weight, bool Italic, double EmPixels);
    ~TFontFallback();
    TFontFallback(const TFontFallback&) = delete;
    TFontFallback& operator=(const TFontFallback&) = delete;

    // The slot of the first face that has Code: 0 for the font's own face, and also when no
    // face on the machine has it (the own face's missing glyph then stands for it).
    int SlotFor(char32_t Code);
    bool Has(int Slot, char32_t Code) const;
    // The slot of the first colour face (an emoji face) that has every character of an emoji
    // sequence, so that it is drawn as one picture; -1 when none has.
    int ColourSlotFor(const std::u32string& Sequence);
    // The face of a slot SlotFor gave.
    TFontFace* Face(int Slot) const;

private:
    TFontFace* OpenSlot(std::size_t Entry);

    TFontFace* FPrimary;
    std::string FFamily;
    int FWeight;
    bool FItalic;
    double FEmPixels;
    std::shared_ptr<const TSortedFaces> FSorted;     // asked on the first character the font lacks
    std::vector<std::unique_ptr<TFontFace>> FOpened; // by slot - 1
    std::unordered_map<std::size_t, int> FSlotOfEntry;    // entry -> slot, once opened
    std::unordered_map<char32_t, int> FSlots;             // code -> slot, as found
    std::unordered_map<std::u32string, int> FColourSlots; // emoji sequence -> slot or -1
};
