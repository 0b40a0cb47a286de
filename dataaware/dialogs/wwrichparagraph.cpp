/*
 * Reads the paragraph format of a rich edit's selection as a PARAFORMAT2, and writes a
 * TwwParagraphChange back through the control's SetParagraphFormat, turning the change's set of
 * parts into the control's mask.
 */
#include "dataaware/dialogs/wwrichparagraph.h"

#include "dataaware/base/wwrichcommands.h"
#include "dataaware/base/wwriched.h"

namespace {

// The parts in the control's own mask, bit for bit in the same order.
TwwParagraphMask MaskOf(TwwParagraphParts Parts)
{
    TwwParagraphMask Mask;
    // Walks every part from ppAlignment to ppLineSpacing and casts each index straight to the mask
    // item, so an empty set gives an empty mask.
    for (int Part = ppAlignment; Part <= ppLineSpacing; ++Part)
        if (Parts.Contains(static_cast<TwwParagraphPart>(Part)))
            Mask.Include(static_cast<TwwParagraphMaskItem>(Part));
    return Mask;
}

} // namespace

PARAFORMAT2 ReadRichParagraph(TwwCustomRichEdit* Rich)
{
    PARAFORMAT2 Format;
    Rich->GetParagraphFormat(Format);
    return Format;
}

void WriteRichParagraph(TwwCustomRichEdit* Rich, const TwwParagraphChange& Change)
{
    // Tab stops are passed as a count plus a pointer into the vector; an empty list sends a count
    // of 0.
    Rich->SetParagraphFormat(
        MaskOf(Change.Parts), Change.Alignment, Change.Bullet, Change.Offset, Change.RightIndent,
        Change.StartIndent, static_cast<int>(Change.Tabs.size()), Change.Tabs.data(),
        Change.SpaceBefore, Change.SpaceAfter, Change.LineSpacing, Change.LineSpacingKind);
}
