// The format records of the rich-edit messages and the engine's formats: each mask bit to its
// member and back, the bits a mixed range does not share left clear, and the second version's
// members only in the second version's records.
#include "platform/richtext/richeditformats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(RichEditFormats, EachCharacterMaskBitCarriesItsMember)
{
    // Mask is the record bit, Effects the effect bit set alongside it (0 for value members),
    // Engine the engine bits RecordToCharFormat must report, and Two marks a second-version
    // member.
    struct TCase {
        DWORD Mask;
        DWORD Effects;
        std::uint32_t Engine;
        bool Two;
    };
    // A face in the record yields the pitch as well, so CFM_FACE maps to rcmFace | rcmPitch.
    const std::vector<TCase> Cases = {
        {CFM_BOLD, CFE_BOLD, rcmBold, false},
        {CFM_ITALIC, CFE_ITALIC, rcmItalic, false},
        {CFM_UNDERLINE, CFE_UNDERLINE, rcmUnderline, false},
        {CFM_STRIKEOUT, CFE_STRIKEOUT, rcmStrikeOut, false},
        {CFM_PROTECTED, CFE_PROTECTED, rcmProtected, false},
        {CFM_SIZE, 0, rcmSize, false},
        {CFM_COLOR, 0, rcmColor, false},
        {CFM_FACE, 0, rcmFace | rcmPitch, false},
        {CFM_CHARSET, 0, rcmCharset, false},
        {CFM_LINK, CFE_LINK, rcmLink, true},
        {CFM_BACKCOLOR, 0, rcmBackColor, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Mask);
        CHARFORMAT2 Record;
        // First-version cases shrink cbSize to CHARFORMAT, while second-version cases leave the
        // record as constructed.
        if (!Case.Two)
            Record.cbSize = sizeof(CHARFORMAT);
        Record.dwMask = Case.Mask;
        Record.dwEffects = Case.Effects;
        // Every member is filled in, so only the mask decides what is read.
        Record.yHeight = 280;
        Record.crTextColor = 0x0000FF;
        Record.crBackColor = 0x00FF00;
        Record.bCharSet = 2;
        Record.bPitchAndFamily = 1;
        std::strcpy(Record.szFaceName, "Courier New");
        TRichCharFormat Format;
        // The return value is the engine mask of the members taken from the record.
        EXPECT_EQ(RecordToCharFormat(Record, Format), Case.Engine);

        CHARFORMAT2 Back;
        if (!Case.Two)
            Back.cbSize = sizeof(CHARFORMAT);
        // With every engine bit given, the record's mask bit and effect bit must come back.
        CharFormatToRecord(Format, rcmAll, Back);
        EXPECT_TRUE(Back.dwMask & Case.Mask);
        EXPECT_EQ(Back.dwEffects & Case.Effects, Case.Effects);
        // Unshared, the bit is clear.
        CHARFORMAT2 Mixed;
        if (!Case.Two)
            Mixed.cbSize = sizeof(CHARFORMAT);
        // Leaving out just this case's engine bits stands for a range whose characters differ in
        // that member.
        CharFormatToRecord(Format, rcmAll & ~Case.Engine, Mixed);
        EXPECT_FALSE(Mixed.dwMask & Case.Mask);
    }
}

TEST(RichEditFormats, TheFirstVersionsRecordCarriesNoSecondVersionMembers)
{
    CHARFORMAT2 Record;
    Record.cbSize = sizeof(CHARFORMAT);
    // Link and background are second-version bits in a first-version record, so only rcmBold comes
    // back and Link stays false.
    Record.dwMask = CFM_LINK | CFM_BACKCOLOR | CFM_BOLD;
    Record.dwEffects = CFE_LINK | CFE_BOLD;
    TRichCharFormat Format;
    EXPECT_EQ(RecordToCharFormat(Record, Format), std::uint32_t(rcmBold));
    EXPECT_FALSE(Format.Link);
    // The second argument allows second-version sizes: CHARFORMAT2 passes only when it is true,
    // and PARAFORMAT2 fails without it.
    EXPECT_TRUE(ValidCharFormatSize(sizeof(CHARFORMAT), false));
    EXPECT_FALSE(ValidCharFormatSize(sizeof(CHARFORMAT2), false));
    EXPECT_TRUE(ValidCharFormatSize(sizeof(CHARFORMAT2), true));
    EXPECT_FALSE(ValidParaFormatSize(sizeof(PARAFORMAT2), false));
}

TEST(RichEditFormats, ColoursAndWeightsAsTheRecordsGiveThem)
{
    TRichCharFormat Format;
    Format.AutoColor = false;
    Format.Color = 0x123456;
    Format.Effects = reBold;
    CHARFORMAT2 Record;
    CharFormatToRecord(Format, rcmAll, Record);
    EXPECT_EQ(Record.crTextColor, 0x123456u);
    EXPECT_FALSE(Record.dwEffects & CFE_AUTOCOLOR);
    // Bold is written as a weight of 700.
    EXPECT_EQ(Record.wWeight, 700);

    CHARFORMAT2 Weight;
    Weight.dwMask = CFM_WEIGHT;
    Weight.wWeight = 400;
    // A weight of 400 on its own reads as bold cleared, and rcmBold is still reported as set.
    EXPECT_EQ(RecordToCharFormat(Weight, Format), std::uint32_t(rcmBold));
    EXPECT_FALSE(Format.Has(reBold));
}

TEST(RichEditFormats, ParagraphsByMaskWithTabsOrderedAndBounded)
{
    PARAFORMAT2 Record;
    Record.dwMask = PFM_TABSTOPS | PFM_ALIGNMENT | PFM_LINESPACING | PFM_NUMBERING;
    // The tabs are filled in descending order, so the asserted front value of 100 shows they come
    // out sorted, and the count above MAX_TAB_STOPS shows they are capped.
    Record.cTabCount = 40; // more than a record holds
    for (int I = 0; I < MAX_TAB_STOPS; ++I)
        Record.rgxTabs[I] = (MAX_TAB_STOPS - I) * 100;
    Record.wAlignment = PFA_JUSTIFY;
    // Rule 4 is asserted to read as rlsExactly, and PFN_BULLET as the Bullet flag.
    Record.bLineSpacingRule = 4;
    Record.dyLineSpacing = 300;
    Record.wNumbering = PFN_BULLET;
    TRichParaFormat Format;
    EXPECT_EQ(RecordToParaFormat(Record, Format),
              std::uint32_t(rpmTabs | rpmAlignment | rpmLineSpacing | rpmBullet));
    ASSERT_EQ(Format.Tabs.size(), std::size_t(MAX_TAB_STOPS));
    EXPECT_EQ(Format.Tabs.front(), 100);
    EXPECT_EQ(Format.Alignment, raJustify);
    EXPECT_EQ(Format.LineSpacingRule, rlsExactly);
    EXPECT_TRUE(Format.Bullet);

    // An alignment or a rule the engine does not know is left alone.
    PARAFORMAT2 Odd;
    Odd.dwMask = PFM_ALIGNMENT | PFM_LINESPACING;
    Odd.wAlignment = 9;
    Odd.bLineSpacingRule = 9;
    // Nothing is reported, so Format keeps the justify alignment and the exact rule read before.
    EXPECT_EQ(RecordToParaFormat(Odd, Format), 0u);

    PARAFORMAT2 Back;
    ParaFormatToRecord(Format, rpmAll & ~rpmAlignment, Back);
    EXPECT_FALSE(Back.dwMask & PFM_ALIGNMENT);
    EXPECT_TRUE(Back.dwMask & PFM_LINESPACING);
    // The written tab count is the capped MAX_TAB_STOPS, not the 40 given.
    EXPECT_EQ(Back.cTabCount, MAX_TAB_STOPS);
}

} // namespace
