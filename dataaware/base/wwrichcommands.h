// dataaware/base/wwrichcommands.h: what the editing commands of the library's rich edit take:
// search options, the paragraph mask and the effect kinds. The commands that change the
// selection's characters and paragraphs are wwrichcommands.cpp.
#pragma once

#include "platform/richtext/richedit.h"
#include "platform/rtl/sets.h"

enum TwwRichSearchOption { rsoWholeWord, rsoMatchCase };
using TwwRichSearchOptions = TSet<TwwRichSearchOption>;

// Which members of SetParagraphFormat count, in the order of their bits.
enum TwwParagraphMaskItem {
    pmAlignment,
    pmNumbering,
    pmOffset,
    pmRightIndent,
    pmStartIndent,
    pmTabStops,
    pmSpaceBefore,
    pmSpaceAfter,
    pmLineSpacing
};
using TwwParagraphMask = TSet<TwwParagraphMaskItem>;

// ToggleSelectionEffect's kinds.
enum : unsigned char { rekBold, rekItalic, rekUnderline, rekStrikeOut };

// The line-spacing kinds of the paragraph dialog, in its order.
enum : int { rlsSingle, rlsOneAndAHalf, rlsDouble, rlsAtLeast, rlsExactly, rlsMultiple };

// The PFM_ bits of a mask.
DWORD ParagraphMaskBits(TwwParagraphMask Mask);
// The CFE_ bit of an effect kind; 0 for other kinds.
DWORD EffectBitOf(unsigned Kind);
// Effects with Bit set or cleared; no other bit moves.
DWORD WithEffect(DWORD Effects, DWORD Bit, bool SetIt);
