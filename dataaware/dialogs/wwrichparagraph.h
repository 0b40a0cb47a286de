// dataaware/dialogs/wwrichparagraph.h: the paragraph format of a rich edit's selection as the
// ruler and the paragraph and tab dialogs read and change it.
#pragma once

#include "platform/richtext/richedit.h"
#include "platform/rtl/sets.h"

#include <string>
#include <vector>

class TwwCustomRichEdit;

// What a change sets, in the control's order.
enum TwwParagraphPart {
    ppAlignment,
    ppNumbering,
    ppOffset,
    ppRightIndent,
    ppStartIndent,
    ppTabStops,
    ppSpaceBefore,
    ppSpaceAfter,
    ppLineSpacing
};
using TwwParagraphParts = TSet<TwwParagraphPart>;

// Line-spacing kinds as the paragraph dialog lists them.
enum TwwLineSpacingKind { lsSingle, lsOneAndHalf, lsDouble, lsAtLeast, lsExactly, lsMultiple };

// A change of the selection's paragraphs; twips throughout, Alignment named by the library's
// alignment texts (any other text is centred).
struct TwwParagraphChange {
    TwwParagraphParts Parts;
    std::string Alignment;
    bool Bullet = false;
    int Offset = 0;
    int RightIndent = 0;
    int StartIndent = 0;
    std::vector<int> Tabs;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 0;
    int LineSpacingKind = lsSingle;
};

// The selection's paragraph format (what is beyond the first version stays 0 below version 2,
// and all of it without a window).
PARAFORMAT2 ReadRichParagraph(TwwCustomRichEdit* Rich);
// Applies Change to the selection, the field being put into edit first.
void WriteRichParagraph(TwwCustomRichEdit* Rich, const TwwParagraphChange& Change);
