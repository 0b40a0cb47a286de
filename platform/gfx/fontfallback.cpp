/*
 * Finds, for a font, the faces that supply characters and emoji sequences its own face lacks.
 * SortFaces asks fontconfig once for each family, weight, slant and rounded pixel size, keeps a
 * copy of each entry's character set, and caches the list in a static map shared by every
 * TFontFallback. SlotFor and ColourSlotFor walk that list in fontconfig's order, test each entry's
 * character set before opening it, and confirm with FreeType after OpenSlot has opened it. Faces
 * are opened at most once and numbered by the order they are opened; answers are cached per
 * character and per sequence.
 */
#include "platform/gfx/fontfallback.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

// One entry of fontconfig's list: enough to open it and to test characters without opening it.
// Chars is a reference of its own, released by TSortedFaces.
struct TSortedFace {
    std::string File;
    int Index = 0;
    std::string Family;
    int Weight = FC_WEIGHT_REGULAR;
    int Slant = FC_SLANT_ROMAN;
    bool Colour = false; // its glyphs are colour pictures (an emoji face)
    FcCharSet* Chars = nullptr;
};

// Owns every entry's Chars; copying is deleted so that each reference is destroyed exactly once.
struct TSortedFaces {
    std::vector<TSortedFace> Faces;
    TSortedFaces() = default;
    TSortedFaces(const TSortedFaces&) = delete;
    TSortedFaces& operator=(const TSortedFaces&) = delete;
    ~TSortedFaces()
    {
        for (TSortedFace& F : Faces)
            if (F.Chars)
                FcCharSetDestroy(F.Chars);
    }
};

namespace {

// fontconfig's faces for the request, best first, trimmed to those that add characters.
std::shared_ptr<const TSortedFaces> SortFaces(const std::string& Family, int Weight, bool Italic,
                                              double EmPixels)
{
    using TKey = std::tuple<std::string, int, bool, long>;
    // Entries are never evicted. The size is rounded in the key, so 11.6 and 12.4 pixels share one
    // list, sorted for whichever size asked first.
    static std::map<TKey, std::shared_ptr<const TSortedFaces>> Known;
    const TKey Key{Family, Weight, Italic, std::lround(EmPixels)};
    auto It = Known.find(Key);
    if (It != Known.end())
        return It->second;
    // If the pattern cannot be made, an empty list is cached for the key, and every later lookup
    // on it finds no face.
    auto Sorted = std::make_shared<TSortedFaces>();
    FcPattern* Pattern = FcPatternCreate();
    if (Pattern) {
        FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
        // Weight comes on the OpenType scale and is converted to fontconfig's own.
        FcPatternAddInteger(Pattern, FC_WEIGHT, FcWeightFromOpenType(Weight));
        FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddDouble(Pattern, FC_PIXEL_SIZE, EmPixels);
        FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
        // The configuration's rules and the defaults are applied before sorting, as fontconfig
        // expects of a pattern it matches.
        FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
        FcDefaultSubstitute(Pattern);
        FcResult Result = FcResultNoMatch;
        FcFontSet* Set = FcFontSort(nullptr, Pattern, FcTrue, nullptr, &Result);
        FcPatternDestroy(Pattern);
        // FcFontSort may return null; the loop guard then adds nothing.
        for (int I = 0; Set && I < Set->nfont; ++I) {
            const FcPattern* P = Set->fonts[I];
            FcChar8* Value = nullptr;
            FcCharSet* Chars = nullptr;
            // Defaults to true, so an entry without FC_SCALABLE is kept; only one marked not
            // scalable is dropped.
            FcBool Scalable = FcTrue;
            FcPatternGetBool(P, FC_SCALABLE, 0, &Scalable);
            if (!Scalable || FcPatternGetString(P, FC_FILE, 0, &Value) != FcResultMatch || !Value ||
                FcPatternGetCharSet(P, FC_CHARSET, 0, &Chars) != FcResultMatch || !Chars)
                continue;
            TSortedFace Face;
            Face.File = reinterpret_cast<const char*>(Value);
            if (FcPatternGetString(P, FC_FAMILY, 0, &Value) == FcResultMatch && Value)
                Face.Family = reinterpret_cast<const char*>(Value);
            // An entry lacking index, weight or slant keeps the defaults: 0, regular, roman.
            FcPatternGetInteger(P, FC_INDEX, 0, &Face.Index);
            FcPatternGetInteger(P, FC_WEIGHT, 0, &Face.Weight);
            FcPatternGetInteger(P, FC_SLANT, 0, &Face.Slant);
            FcBool Colour = FcFalse;
            Face.Colour = FcPatternGetBool(P, FC_COLOR, 0, &Colour) == FcResultMatch && Colour;
            // The character set belongs to the font set destroyed below, so a reference of its own
            // is taken.
            Face.Chars = FcCharSetCopy(Chars);
            Sorted->Faces.push_back(std::move(Face));
        }
        if (Set)
            FcFontSetDestroy(Set);
    }
    Known.emplace(Key, Sorted);
    return Sorted;
}

} // namespace

TFontFallback::TFontFallback(TFontFace* Primary, std::string Family, int Weight, bool Italic,
                             double EmPixels)
    : FPrimary(Primary), FFamily(std::move(Family)), FWeight(Weight), FItalic(Italic),
      FEmPixels(EmPixels)
{
}

// Closes only the faces it opened; the primary face is borrowed.
TFontFallback::~TFontFallback()
{
    for (auto& Face : FOpened)
        if (Face)
            CloseFontFace(*Face);
}

int TFontFallback::SlotFor(char32_t Code)
{
    // The primary face is checked on every call and is never cached.
    if (FT_Get_Char_Index(FPrimary->Face, Code) != 0)
        return 0;
    // A cached 0 also covers characters found nowhere, so a miss is searched only once.
    auto Known = FSlots.find(Code);
    if (Known != FSlots.end())
        return Known->second;
    if (!FSorted)
        FSorted = SortFaces(FFamily, FWeight, FItalic, FEmPixels);
    int Slot = 0;
    // Example: primary lacks U+4E00, and the list is [primary, A without it, B with it]. The
    // primary is skipped by file and index, A by its character set, and B is opened; if B is the
    // first face opened, the result is slot 1.
    for (std::size_t E = 0; E < FSorted->Faces.size() && Slot == 0; ++E) {
        const TSortedFace& Entry = FSorted->Faces[E];
        if ((Entry.File == FPrimary->File && Entry.Index == FPrimary->Index) ||
            !FcCharSetHasChar(Entry.Chars, Code))
            continue;
        // The character set can claim a character the face's Unicode map lacks, so the glyph index
        // decides.
        TFontFace* Face = OpenSlot(E);
        if (Face && FT_Get_Char_Index(Face->Face, Code) != 0)
            Slot = FSlotOfEntry[E];
    }
    FSlots.emplace(Code, Slot);
    return Slot;
}

int TFontFallback::ColourSlotFor(const std::u32string& Sequence)
{
    auto Known = FColourSlots.find(Sequence);
    if (Known != FColourSlots.end())
        return Known->second;
    if (!FSorted)
        FSorted = SortFaces(FFamily, FWeight, FItalic, FEmPixels);
    // Variation selectors ask for a presentation; a face need not map them.
    const auto Needed = [](char32_t Code) { return Code < 0xFE00 || Code > 0xFE0F; };
    int Slot = -1;
    for (std::size_t E = 0; E < FSorted->Faces.size() && Slot < 0; ++E) {
        const TSortedFace& Entry = FSorted->Faces[E];
        if (!Entry.Colour || !std::all_of(Sequence.begin(), Sequence.end(), [&](char32_t C) {
                return !Needed(C) || FcCharSetHasChar(Entry.Chars, C);
            }))
            continue;
        TFontFace* Face = OpenSlot(E);
        if (Face && std::all_of(Sequence.begin(), Sequence.end(), [&](char32_t C) {
                return !Needed(C) || FT_Get_Char_Index(Face->Face, C) != 0;
            }))
            Slot = FSlotOfEntry[E];
    }
    FColourSlots.emplace(Sequence, Slot);
    return Slot;
}

bool TFontFallback::Has(int Slot, char32_t Code) const
{
    // An unknown slot falls back to the primary face through Face().
    const TFontFace* F = Face(Slot);
    return F && F->Face && FT_Get_Char_Index(F->Face, Code) != 0;
}

TFontFace* TFontFallback::Face(int Slot) const
{
    // 0, -1 from ColourSlotFor, and slots past the opened faces all give the primary face. Slot n
    // is FOpened[n - 1].
    if (Slot <= 0 || static_cast<std::size_t>(Slot) > FOpened.size())
        return FPrimary;
    return FOpened[static_cast<std::size_t>(Slot) - 1].get();
}

// Opens an entry of the list once; nil when its file does not open as a scalable face.
TFontFace* TFontFallback::OpenSlot(std::size_t Entry)
{
    // -1 marks an entry that failed, so a bad file is tried only once.
    auto Known = FSlotOfEntry.find(Entry);
    if (Known != FSlotOfEntry.end())
        return Known->second > 0 ? Face(Known->second) : nullptr;
    const TSortedFace& E = FSorted->Faces[Entry];
    FT_Face F = nullptr;
    if (!FontEngineLibrary() ||
        FT_New_Face(FontEngineLibrary(), E.File.c_str(), E.Index, &F) != 0) {
        FSlotOfEntry.emplace(Entry, -1);
        return nullptr;
    }
    // A bitmap face has no em units: its strikes' sizes stand for them.
    if (FT_IS_SCALABLE(F) ? F->units_per_EM == 0 : !IsColourBitmapFace(F)) {
        FT_Done_Face(F);
        FSlotOfEntry.emplace(Entry, -1);
        return nullptr;
    }
    // Lets FT_Get_Char_Index take Unicode code points. A face without a Unicode map keeps
    // FreeType's default map.
    FT_Select_Charmap(F, FT_ENCODING_UNICODE);
    auto Face = std::make_unique<TFontFace>();
    Face->Face = F;
    Face->File = E.File;
    Face->Index = E.Index;
    Face->Family = E.Family;
    // Pictures are drawn as they are, neither made bold nor slanted.
    const bool Pictures = IsColourBitmapFace(F);
    // Example: weight 700 asked of a regular face is emboldened. A face already demibold or
    // heavier is left as it is.
    Face->Embolden = !Pictures && FWeight >= 600 && E.Weight < FC_WEIGHT_DEMIBOLD;
    // Only a roman face is slanted; an italic or oblique one already is.
    Face->Oblique = !Pictures && FItalic && E.Slant == FC_SLANT_ROMAN;
    SizeFontFace(*Face, FEmPixels);
    FOpened.push_back(std::move(Face));
    // Slots follow opening order, not list order: the first face opened is slot 1.
    const int Slot = static_cast<int>(FOpened.size());
    FSlotOfEntry.emplace(Entry, Slot);
    return FOpened.back().get();
}
