/*
 * Converts between the engine's character and paragraph formats and the records of the format
 * messages, in both directions. The record's cbSize decides whether the version 2 members are read
 * or written. Going out, a Same mask (the members the whole range shares) sets the record's mask
 * bits, and those are then cut down to the bits the caller asked for. Coming in, only the members
 * whose mask bit is set change the format, and the answer gives the engine bits that were applied.
 * The Valid*Size functions let a window refuse a record size its version does not take.
 */
#include "platform/richtext/richeditformats.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsVersion2(UINT Size, UINT Size1, UINT Size2)
{
    // cbSize alone picks the version; the second test guards against both record sizes being
    // equal.
    return Size == Size2 && Size1 != Size2;
}

struct TEffectBit {
    DWORD RecordMask;
    DWORD RecordEffect;
    std::uint32_t EngineMask;
};

// The four effects: one record bit each, the same in mask and effects.
constexpr TEffectBit EffectBits[] = {
    {CFM_BOLD, CFE_BOLD, rcmBold},
    {CFM_ITALIC, CFE_ITALIC, rcmItalic},
    {CFM_UNDERLINE, CFE_UNDERLINE, rcmUnderline},
    {CFM_STRIKEOUT, CFE_STRIKEOUT, rcmStrikeOut},
};

// Any mask other than the first three gives strikeout, so it is called only with the table's
// masks.
std::uint8_t EngineEffect(std::uint32_t EngineMask)
{
    switch (EngineMask) {
    case rcmBold:
        return reBold;
    case rcmItalic:
        return reItalic;
    case rcmUnderline:
        return reUnderline;
    default:
        return reStrikeOut;
    }
}

} // namespace

bool ValidCharFormatSize(UINT Size, bool Version2)
{
    // Without version 2, only the plain record size is accepted.
    return Size == sizeof(CHARFORMAT) || (Version2 && Size == sizeof(CHARFORMAT2));
}

bool ValidParaFormatSize(UINT Size, bool Version2)
{
    return Size == sizeof(PARAFORMAT) || (Version2 && Size == sizeof(PARAFORMAT2));
}

void CharFormatToRecord(const TRichCharFormat& Format, std::uint32_t Same, CHARFORMAT& Record)
{
    const bool Two = IsVersion2(Record.cbSize, sizeof(CHARFORMAT), sizeof(CHARFORMAT2));
    DWORD Mask = CFM_OFFSET; // no offsets here: every range shares 0
    DWORD Effects = 0;
    for (const TEffectBit& Bit : EffectBits) {
        if (Same & Bit.EngineMask)
            Mask |= Bit.RecordMask;
        if (Format.Has(static_cast<TRichEffect>(EngineEffect(Bit.EngineMask))))
            Effects |= Bit.RecordEffect;
    }
    if (Same & rcmProtected)
        Mask |= CFM_PROTECTED;
    if (Format.Protected)
        Effects |= CFE_PROTECTED;
    if (Same & rcmSize)
        Mask |= CFM_SIZE;
    if (Same & rcmColor)
        Mask |= CFM_COLOR;
    if (Format.AutoColor)
        Effects |= CFE_AUTOCOLOR;
    // The face bit covers both the name and the pitch, so it is set only when the range shares
    // both.
    if ((Same & (rcmFace | rcmPitch)) == (rcmFace | rcmPitch))
        Mask |= CFM_FACE;
    if (Same & rcmCharset)
        Mask |= CFM_CHARSET;
    Record.yHeight = Format.Height;
    Record.yOffset = 0;
    // With automatic colour the record carries 0, and CFE_AUTOCOLOR says so.
    Record.crTextColor = Format.AutoColor ? 0 : ColorRefOf(Format.Color);
    Record.bCharSet = Format.Charset;
    Record.bPitchAndFamily = Format.PitchAndFamily;
    std::memset(Record.szFaceName, 0, sizeof Record.szFaceName);
    // At most 31 bytes are copied into a zeroed buffer, so the face name always ends in a zero.
    std::memcpy(Record.szFaceName, Format.FaceName.data(),
                std::min<std::size_t>(Format.FaceName.size(), LF_FACESIZE - 1));
    if (Two) {
        auto& Record2 = static_cast<CHARFORMAT2&>(Record);
        if (Same & rcmLink)
            Mask |= CFM_LINK;
        if (Format.Link)
            Effects |= CFE_LINK;
        if (Same & rcmBackColor)
            Mask |= CFM_BACKCOLOR;
        if (Format.AutoBackColor)
            Effects |= CFE_AUTOBACKCOLOR;
        // The weight follows bold alone: 700 when bold, else 400.
        if (Same & rcmBold)
            Mask |= CFM_WEIGHT;
        Record2.crBackColor = Format.AutoBackColor ? 0 : ColorRefOf(Format.BackColor);
        Record2.wWeight = Format.Has(reBold) ? 700 : 400;
    }
    // What the caller asked for, of what the range shares.
    Record.dwMask = (Record.dwMask == 0 ? DWORD(Two ? CFM_ALL2 : CFM_ALL) : Record.dwMask) & Mask;
    Record.dwEffects = Effects;
}

std::uint32_t RecordToCharFormat(const CHARFORMAT& Record, TRichCharFormat& Format)
{
    const bool Two = IsVersion2(Record.cbSize, sizeof(CHARFORMAT), sizeof(CHARFORMAT2));
    const DWORD Mask = Record.dwMask;
    std::uint32_t Set = 0;
    for (const TEffectBit& Bit : EffectBits) {
        if ((Mask & Bit.RecordMask) == 0)
            continue;
        const std::uint8_t Effect = EngineEffect(Bit.EngineMask);
        Format.Effects = (Record.dwEffects & Bit.RecordEffect) ? Format.Effects | Effect
                                                               : Format.Effects & ~Effect;
        Set |= Bit.EngineMask;
    }
    if (Mask & CFM_PROTECTED) {
        Format.Protected = (Record.dwEffects & CFE_PROTECTED) != 0;
        Set |= rcmProtected;
    }
    // A height of zero or less is ignored and not reported as set.
    if ((Mask & CFM_SIZE) && Record.yHeight > 0) {
        Format.Height = Record.yHeight;
        Set |= rcmSize;
    }
    if (Mask & CFM_COLOR) {
        Format.AutoColor = (Record.dwEffects & CFE_AUTOCOLOR) != 0;
        Format.Color = static_cast<TColor>(Record.crTextColor & 0x00FFFFFFu);
        Set |= rcmColor;
    }
    if (Mask & CFM_FACE) {
        const char* Face = Record.szFaceName;
        // strnlen stops at LF_FACESIZE, so a name without a zero is still read within the buffer.
        Format.FaceName.assign(Face, strnlen(Face, LF_FACESIZE));
        Format.PitchAndFamily = Record.bPitchAndFamily;
        Set |= rcmFace | rcmPitch;
    }
    if (Mask & CFM_CHARSET) {
        Format.Charset = Record.bCharSet;
        Set |= rcmCharset;
    }
    if (Two) {
        const auto& Record2 = static_cast<const CHARFORMAT2&>(Record);
        if (Mask & CFM_LINK) {
            Format.Link = (Record.dwEffects & CFE_LINK) != 0;
            Set |= rcmLink;
        }
        if (Mask & CFM_BACKCOLOR) {
            Format.AutoBackColor = (Record.dwEffects & CFE_AUTOBACKCOLOR) != 0;
            Format.BackColor = static_cast<TColor>(Record2.crBackColor & 0x00FFFFFFu);
            Set |= rcmBackColor;
        }
        // The bold bit wins over the weight. A weight counts only without CFM_BOLD and when it is
        // non-zero: 600 and more is bold (650 bold, 500 not).
        if ((Mask & CFM_WEIGHT) && (Mask & CFM_BOLD) == 0 && Record2.wWeight != 0) {
            Format.Effects =
                Record2.wWeight >= 600 ? Format.Effects | reBold : Format.Effects & ~reBold;
            Set |= rcmBold;
        }
    }
    return Set;
}

void ParaFormatToRecord(const TRichParaFormat& Format, std::uint32_t Same, PARAFORMAT& Record)
{
    const bool Two = IsVersion2(Record.cbSize, sizeof(PARAFORMAT), sizeof(PARAFORMAT2));
    DWORD Mask = 0;
    if (Same & rpmStartIndent)
        Mask |= PFM_STARTINDENT;
    if (Same & rpmRightIndent)
        Mask |= PFM_RIGHTINDENT;
    if (Same & rpmOffset)
        Mask |= PFM_OFFSET;
    if (Same & rpmAlignment)
        Mask |= PFM_ALIGNMENT;
    if (Same & rpmTabs)
        Mask |= PFM_TABSTOPS;
    if (Same & rpmBullet)
        Mask |= PFM_NUMBERING;
    Record.wNumbering = Format.Bullet ? PFN_BULLET : 0;
    Record.dxStartIndent = Format.StartIndent;
    Record.dxRightIndent = Format.RightIndent;
    Record.dxOffset = Format.Offset;
    static constexpr WORD Alignments[] = {PFA_LEFT, PFA_RIGHT, PFA_CENTER, PFA_JUSTIFY};
    // Engine alignments in the order left, right, center, justify map to the PFA numbers.
    Record.wAlignment = Alignments[Format.Alignment];
    const int Tabs = std::min<int>(static_cast<int>(Format.Tabs.size()), MAX_TAB_STOPS);
    Record.cTabCount = static_cast<SHORT>(Tabs);
    // The unused tab slots are zeroed, so no stale values are left past cTabCount.
    std::fill(std::begin(Record.rgxTabs), std::end(Record.rgxTabs), 0);
    std::copy_n(Format.Tabs.begin(), Tabs, Record.rgxTabs);
    if (Two) {
        auto& Record2 = static_cast<PARAFORMAT2&>(Record);
        if (Same & rpmSpaceBefore)
            Mask |= PFM_SPACEBEFORE;
        if (Same & rpmSpaceAfter)
            Mask |= PFM_SPACEAFTER;
        if (Same & rpmLineSpacing)
            Mask |= PFM_LINESPACING;
        Record2.dySpaceBefore = Format.SpaceBefore;
        Record2.dySpaceAfter = Format.SpaceAfter;
        Record2.dyLineSpacing = Format.LineSpacing;
        Record2.bLineSpacingRule = Format.LineSpacingRule;
    }
    // The caller's mask is cut down as for the character record, with 0 asking for all.
    Record.dwMask = (Record.dwMask == 0 ? DWORD(Two ? PFM_ALL2 : PFM_ALL) : Record.dwMask) & Mask;
}

std::uint32_t RecordToParaFormat(const PARAFORMAT& Record, TRichParaFormat& Format)
{
    const bool Two = IsVersion2(Record.cbSize, sizeof(PARAFORMAT), sizeof(PARAFORMAT2));
    const DWORD Mask = Record.dwMask;
    std::uint32_t Set = 0;
    if (Mask & PFM_STARTINDENT) {
        // Negative indents become 0.
        Format.StartIndent = std::max<LONG>(0, Record.dxStartIndent);
        Set |= rpmStartIndent;
    } else if (Mask & PFM_OFFSETINDENT) {
        // PFM_OFFSETINDENT moves the current indent only when no absolute indent is given. For
        // example, 720 moved by -1000 gives 0.
        Format.StartIndent = std::max<LONG>(0, Format.StartIndent + Record.dxStartIndent);
        Set |= rpmStartIndent;
    }
    if (Mask & PFM_RIGHTINDENT) {
        Format.RightIndent = std::max<LONG>(0, Record.dxRightIndent);
        Set |= rpmRightIndent;
    }
    if (Mask & PFM_OFFSET) {
        Format.Offset = Record.dxOffset;
        Set |= rpmOffset;
    }
    // An alignment outside PFA_LEFT to PFA_JUSTIFY is ignored and not reported.
    if ((Mask & PFM_ALIGNMENT) && Record.wAlignment >= PFA_LEFT &&
        Record.wAlignment <= PFA_JUSTIFY) {
        static constexpr TRichAlignment Alignments[] = {raLeft, raRight, raCenter, raJustify};
        Format.Alignment = Alignments[Record.wAlignment - 1];
        Set |= rpmAlignment;
    }
    if (Mask & PFM_TABSTOPS) {
        // The count is clamped to the array, then the tabs are sorted and duplicates removed:
        // {720, 360, 720} gives {360, 720}.
        const int Count = std::clamp<int>(Record.cTabCount, 0, MAX_TAB_STOPS);
        std::vector<int> Tabs(Record.rgxTabs, Record.rgxTabs + Count);
        std::sort(Tabs.begin(), Tabs.end());
        Tabs.erase(std::unique(Tabs.begin(), Tabs.end()), Tabs.end());
        Format.Tabs = std::move(Tabs);
        Set |= rpmTabs;
    }
    if (Mask & PFM_NUMBERING) {
        // Any non-zero numbering is taken as a bullet.
        Format.Bullet = Record.wNumbering != 0;
        Set |= rpmBullet;
    }
    if (Two) {
        const auto& Record2 = static_cast<const PARAFORMAT2&>(Record);
        if (Mask & PFM_SPACEBEFORE) {
            Format.SpaceBefore = std::max<LONG>(0, Record2.dySpaceBefore);
            Set |= rpmSpaceBefore;
        }
        if (Mask & PFM_SPACEAFTER) {
            Format.SpaceAfter = std::max<LONG>(0, Record2.dySpaceAfter);
            Set |= rpmSpaceAfter;
        }
        // A rule past rlsMultiple leaves both the rule and the spacing unchanged.
        if ((Mask & PFM_LINESPACING) && Record2.bLineSpacingRule <= rlsMultiple) {
            Format.LineSpacingRule = static_cast<TRichLineSpacingRule>(Record2.bLineSpacingRule);
            Format.LineSpacing = Record2.dyLineSpacing;
            Set |= rpmLineSpacing;
        }
    }
    // Set tells the caller which members changed, in engine mask bits.
    return Set;
}
