// platform/richtext/richformat.cpp: copying and comparing formats member by member.
#include "platform/richtext/richformat.h"

#include <algorithm>

namespace {

// Pairs a mask bit with the effect bit it governs. The four effects share the one Effects byte, so
// both copying and comparing go through this table bit by bit.
struct TEffectBit {
    std::uint32_t Mask;
    TRichEffect Effect;
};

constexpr TEffectBit EffectBits[] = {
    {rcmBold, reBold},
    {rcmItalic, reItalic},
    {rcmUnderline, reUnderline},
    {rcmStrikeOut, reStrikeOut},
};

} // namespace

void ApplyCharFormat(TRichCharFormat& Target, const TRichCharFormat& Source, std::uint32_t Mask)
{
    // Direction has no mask bit and is not copied here, whatever the mask.
    if (Mask & rcmFace)
        Target.FaceName = Source.FaceName;
    if (Mask & rcmSize)
        Target.Height = Source.Height;
    // Only each named effect's bit changes in Target. With Mask rcmBold, Target Effects 0x06 and
    // Source 0x01, the result is 0x07: italic and underline are kept.
    for (const TEffectBit& B : EffectBits)
        if (Mask & B.Mask)
            Target.Effects = static_cast<std::uint8_t>((Target.Effects & ~B.Effect) |
                                                       (Source.Effects & B.Effect));
    if (Mask & rcmColor) {
        Target.AutoColor = Source.AutoColor;
        Target.Color = Source.Color;
    }
    if (Mask & rcmBackColor) {
        Target.AutoBackColor = Source.AutoBackColor;
        Target.BackColor = Source.BackColor;
    }
    if (Mask & rcmCharset)
        Target.Charset = Source.Charset;
    if (Mask & rcmPitch)
        Target.PitchAndFamily = Source.PitchAndFamily;
    if (Mask & rcmLink)
        Target.Link = Source.Link;
    if (Mask & rcmProtected)
        Target.Protected = Source.Protected;
    if (Mask & rcmField)
        Target.Field = Source.Field;
}

std::uint32_t SameCharMembers(const TRichCharFormat& A, const TRichCharFormat& B)
{
    // Starts with no bits and adds one per agreeing member. Direction has no bit, so runs that
    // differ only in direction report full agreement.
    std::uint32_t Mask = 0;
    if (A.FaceName == B.FaceName)
        Mask |= rcmFace;
    if (A.Height == B.Height)
        Mask |= rcmSize;
    for (const TEffectBit& E : EffectBits)
        if ((A.Effects & E.Effect) == (B.Effects & E.Effect))
            Mask |= E.Mask;
    // Two automatic colours agree whatever Color holds, since Color is then ignored: both
    // AutoColor with Colors 0 and 0xFF still set rcmColor.
    if (A.AutoColor == B.AutoColor && (A.AutoColor || A.Color == B.Color))
        Mask |= rcmColor;
    if (A.AutoBackColor == B.AutoBackColor && (A.AutoBackColor || A.BackColor == B.BackColor))
        Mask |= rcmBackColor;
    if (A.Charset == B.Charset)
        Mask |= rcmCharset;
    if (A.PitchAndFamily == B.PitchAndFamily)
        Mask |= rcmPitch;
    if (A.Link == B.Link)
        Mask |= rcmLink;
    if (A.Protected == B.Protected)
        Mask |= rcmProtected;
    if (A.Field == B.Field)
        Mask |= rcmField;
    return Mask;
}

void ApplyParaFormat(TRichParaFormat& Target, const TRichParaFormat& Source, std::uint32_t Mask)
{
    // RightToLeft, Table and List are not copied, whatever the mask.
    if (Mask & rpmAlignment)
        Target.Alignment = Source.Alignment;
    if (Mask & rpmStartIndent)
        Target.StartIndent = Source.StartIndent;
    if (Mask & rpmRightIndent)
        Target.RightIndent = Source.RightIndent;
    if (Mask & rpmOffset)
        Target.Offset = Source.Offset;
    if (Mask & rpmTabs) {
        Target.Tabs = Source.Tabs;
        // The copied stops are sorted, duplicates removed, then cut to MaxRichTabs, keeping the
        // lowest positions: {720, 360, 720} becomes {360, 720}.
        std::sort(Target.Tabs.begin(), Target.Tabs.end());
        Target.Tabs.erase(std::unique(Target.Tabs.begin(), Target.Tabs.end()), Target.Tabs.end());
        if (Target.Tabs.size() > MaxRichTabs)
            Target.Tabs.resize(MaxRichTabs);
    }
    if (Mask & rpmSpaceBefore)
        Target.SpaceBefore = Source.SpaceBefore;
    if (Mask & rpmSpaceAfter)
        Target.SpaceAfter = Source.SpaceAfter;
    if (Mask & rpmLineSpacing) {
        Target.LineSpacingRule = Source.LineSpacingRule;
        Target.LineSpacing = Source.LineSpacing;
    }
    if (Mask & rpmBullet)
        Target.Bullet = Source.Bullet;
}

std::uint32_t SameParaMembers(const TRichParaFormat& A, const TRichParaFormat& B)
{
    std::uint32_t Mask = 0;
    if (A.Alignment == B.Alignment)
        Mask |= rpmAlignment;
    if (A.StartIndent == B.StartIndent)
        Mask |= rpmStartIndent;
    if (A.RightIndent == B.RightIndent)
        Mask |= rpmRightIndent;
    if (A.Offset == B.Offset)
        Mask |= rpmOffset;
    if (A.Tabs == B.Tabs)
        Mask |= rpmTabs;
    if (A.SpaceBefore == B.SpaceBefore)
        Mask |= rpmSpaceBefore;
    if (A.SpaceAfter == B.SpaceAfter)
        Mask |= rpmSpaceAfter;
    // Rule and value are compared together, the same way rpmLineSpacing copies them together.
    if (A.LineSpacingRule == B.LineSpacingRule && A.LineSpacing == B.LineSpacing)
        Mask |= rpmLineSpacing;
    if (A.Bullet == B.Bullet)
        Mask |= rpmBullet;
    return Mask;
}

int TRichTableRow::CellLeft(int Index) const
{
    // A cell's left is the Right of the cell before it. Index 0, a negative index or an empty row
    // gives 0, and an index past the end gives the last cell's Right: with Rights {1000, 2500},
    // CellLeft(1) is 1000 and CellLeft(5) is 2500.
    return Index <= 0 || Cells.empty()
               ? 0
               : Cells[static_cast<std::size_t>(
                           std::min<int>(Index, static_cast<int>(Cells.size())) - 1)]
                     .Right;
}
