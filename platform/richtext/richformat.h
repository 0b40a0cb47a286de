// platform/richtext/richformat.h: the character format of a run and the paragraph format of a
// paragraph, with the masks that say which of their members an operation reads or sets.
#pragma once

#include "platform/gfx/color.h"
#include "platform/richtext/richtable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The four effects of a run.
enum TRichEffect : std::uint8_t {
    reBold = 0x01,
    reItalic = 0x02,
    reUnderline = 0x04,
    reStrikeOut = 0x08,
};

// Members of TRichCharFormat, for masks.
enum TRichCharMask : std::uint32_t {
    rcmFace = 0x0001,
    rcmSize = 0x0002,
    rcmBold = 0x0004,
    rcmItalic = 0x0008,
    rcmUnderline = 0x0010,
    rcmStrikeOut = 0x0020,
    rcmColor = 0x0040,     // Color and AutoColor together
    rcmBackColor = 0x0080, // BackColor and AutoBackColor together
    rcmCharset = 0x0100,
    rcmPitch = 0x0200,
    rcmLink = 0x0400,
    rcmProtected = 0x0800,
    rcmField = 0x1000,
    rcmEffects = rcmBold | rcmItalic | rcmUnderline | rcmStrikeOut,
    rcmAll = 0x1FFF,
};

// A field's instruction as its runs carry it. Every run of a field's result holds it, so the
// runs share one copy: a document takes memory for its text, not for the instruction once per
// run, and needs no budget that would make what is kept depend on the input's length.
class TRichFieldText {
public:
    TRichFieldText() = default;
    TRichFieldText(const std::string& Text) { *this = Text; }
    TRichFieldText(const char* Text) { *this = std::string(Text); }
    TRichFieldText& operator=(const std::string& Text)
    {
        FText = Text.empty() ? nullptr : std::make_shared<const std::string>(Text);
        return *this;
    }
    TRichFieldText& operator=(const char* Text) { return *this = std::string(Text); }
    const std::string& str() const
    {
        static const std::string None;
        return FText ? *FText : None;
    }
    operator const std::string&() const { return str(); }
    bool empty() const { return !FText; }
    std::size_t size() const { return str().size(); }
    void clear() { FText.reset(); }
    // The shared copy, or nil: what tells the runs of one field from copies of its text.
    const std::string* Shared() const { return FText.get(); }

    friend bool operator==(const TRichFieldText& A, const TRichFieldText& B)
    {
        return A.FText == B.FText || A.str() == B.str();
    }
    friend bool operator==(const TRichFieldText& A, const std::string& B) { return A.str() == B; }
    friend bool operator==(const TRichFieldText& A, const char* B) { return A.str() == B; }

private:
    std::shared_ptr<const std::string> FText;
};

// A run's own reading direction (\rtlch, \ltrch), or none: a run that reads the other way than
// its paragraph is an embedding of that direction there.
enum TRichRunDirection : std::uint8_t { rrdNone, rrdLeftToRight, rrdRightToLeft };

struct TRichCharFormat {
    std::string FaceName = "Arial";
    int Height = 200;          // twips (a point is 20)
    std::uint8_t Effects = 0;  // TRichEffect bits
    bool AutoColor = true;     // the window text colour; Color is ignored
    TColor Color = 0;          // 0x00BBGGRR
    bool AutoBackColor = true; // the window's background; BackColor is ignored
    TColor BackColor = 0xFFFFFF;
    std::uint8_t Charset = 0; // ANSI_CHARSET and the others of fontengine.h
    std::uint8_t PitchAndFamily = 0;
    bool Link = false; // a detected URL
    bool Protected = false;
    // The instruction of the field whose result this run is part of ("HYPERLINK \"...\"",
    // "PAGE"), kept only to be written again: a field's result is no link. Empty outside fields.
    TRichFieldText Field;
    TRichRunDirection Direction = rrdNone;

    bool Has(TRichEffect E) const { return (Effects & E) != 0; }
    friend bool operator==(const TRichCharFormat&, const TRichCharFormat&) = default;
};

// Copies the members Mask names from Source into Target.
void ApplyCharFormat(TRichCharFormat& Target, const TRichCharFormat& Source, std::uint32_t Mask);
// The members (as mask bits) in which A and B agree.
std::uint32_t SameCharMembers(const TRichCharFormat& A, const TRichCharFormat& B);

enum TRichAlignment : std::uint8_t { raLeft, raRight, raCenter, raJustify };

// The six line-spacing rules: Single, one and a half, double; at least and exactly LineSpacing
// twips; LineSpacing / 20 lines.
enum TRichLineSpacingRule : std::uint8_t {
    rlsSingle = 0,
    rlsOneAndHalf = 1,
    rlsDouble = 2,
    rlsAtLeast = 3,
    rlsExactly = 4,
    rlsMultiple = 5,
};

constexpr int MaxRichTabs = 32;

// Members of TRichParaFormat, for masks.
enum TRichParaMask : std::uint32_t {
    rpmAlignment = 0x0001,
    rpmStartIndent = 0x0002,
    rpmRightIndent = 0x0004,
    rpmOffset = 0x0008,
    rpmTabs = 0x0010,
    rpmSpaceBefore = 0x0020,
    rpmSpaceAfter = 0x0040,
    rpmLineSpacing = 0x0080, // the rule and the value together
    rpmBullet = 0x0100,
    rpmAll = 0x01FF,
};

// How a numbered list item counts.
enum TRichNumbering : std::uint8_t {
    rnNone,
    rnDecimal,
    rnLowerLetter,
    rnUpperLetter,
    rnLowerRoman,
    rnUpperRoman
};

constexpr int MaxRichListLevel = 8; // levels count from 0

// A numbered paragraph's place in a list: how it counts, its level (0 the outermost), which list
// of the text it is an item of (1 the first one met), the number its level starts at and the
// level's text around the number. The number it shows is no part of its text: it is worked out
// from the items of its list before it (richlists.h), so that it follows every edit.
struct TRichListPlace {
    TRichNumbering Numbering = rnNone;
    int Level = 0;
    int List = 0;
    int Start = 1;
    // The characters shown, a byte 0 to MaxRichListLevel standing for that level's number
    // ("\x00.\x01)" shows "2.a)"); empty: the number and a point. A bullet (rnNone) keeps
    // its level here and, when it is not the plain bullet, its character ("\u25e6").
    std::string Text;
    bool InList() const { return Numbering != rnNone; }
    friend bool operator==(const TRichListPlace&, const TRichListPlace&) = default;
};

// Indents and spaces in twips. The first line starts StartIndent from the left edge, the
// others StartIndent + Offset; RightIndent is kept from the right edge.
struct TRichParaFormat {
    TRichAlignment Alignment = raLeft;
    int StartIndent = 0;
    int RightIndent = 0;
    int Offset = 0;
    std::vector<int> Tabs; // ascending positions, at most MaxRichTabs
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    TRichLineSpacingRule LineSpacingRule = rlsSingle;
    int LineSpacing = 0;
    bool Bullet = false;
    // The paragraph reads right to left (whatever the control's direction); its Alignment is
    // then by its reading: raLeft stands at its start, the right.
    bool RightToLeft = false;
    // Kept with the paragraph through every edit; no mask sets them.
    TRichTablePlace Table;
    TRichListPlace List;

    friend bool operator==(const TRichParaFormat&, const TRichParaFormat&) = default;
};

void ApplyParaFormat(TRichParaFormat& Target, const TRichParaFormat& Source, std::uint32_t Mask);
std::uint32_t SameParaMembers(const TRichParaFormat& A, const TRichParaFormat& B);
