#include "dataaware/dialogs/wwrichparagraph.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwriched.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <algorithm>

namespace {

WORD AlignmentOf(const std::string& Text)
{
    const TwwRichEditParagraphDlg* Texts = CreateDefaultIntl()->RichEdit()->ParagraphDialog();
    if (Text == Texts->AlignLeft())
        return PFA_LEFT;
    if (Text == Texts->AlignRight())
        return PFA_RIGHT;
    if (Text == Texts->AlignJustify())
        return PFA_JUSTIFY;
    return PFA_CENTER;
}

DWORD MaskOf(TwwParagraphParts Parts)
{
    static const DWORD Bits[] = {PFM_ALIGNMENT,   PFM_NUMBERING,   PFM_OFFSET,
                                 PFM_RIGHTINDENT, PFM_STARTINDENT, PFM_TABSTOPS,
                                 PFM_SPACEBEFORE, PFM_SPACEAFTER,  PFM_LINESPACING};
    DWORD Mask = 0;
    for (int Part = ppAlignment; Part <= ppLineSpacing; ++Part)
        if (Parts.Contains(static_cast<TwwParagraphPart>(Part)))
            Mask |= Bits[Part];
    return Mask;
}

} // namespace

PARAFORMAT2 ReadRichParagraph(TwwCustomRichEdit* Rich)
{
    PARAFORMAT2 Format;
    if (!Rich->HandleAllocated())
        return Format;
    if (Rich->RichEditVersion() < 2) {
        PARAFORMAT Plain;
        SendMessage(Rich->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Plain));
        static_cast<PARAFORMAT&>(Format) = Plain;
        Format.cbSize = sizeof(PARAFORMAT2);
        return Format;
    }
    SendMessage(Rich->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
    return Format;
}

void WriteRichParagraph(TwwCustomRichEdit* Rich, const TwwParagraphChange& Change)
{
    Rich->BeginFieldEdit();
    PARAFORMAT2 Format;
    Format.dwMask = MaskOf(Change.Parts);
    Format.wNumbering = Change.Bullet ? PFN_BULLET : 0;
    Format.dxStartIndent = Change.StartIndent;
    Format.dxRightIndent = Change.RightIndent;
    Format.dxOffset = Change.Offset;
    Format.dySpaceBefore = Change.SpaceBefore;
    Format.dySpaceAfter = Change.SpaceAfter;
    Format.wAlignment = AlignmentOf(Change.Alignment);
    // One and a half and double lines are counted in twentieths of a line.
    if (Change.LineSpacingKind == lsOneAndHalf || Change.LineSpacingKind == lsDouble) {
        Format.bLineSpacingRule = lsMultiple;
        Format.dyLineSpacing = Change.LineSpacingKind == lsOneAndHalf ? 30 : 40;
    } else {
        Format.bLineSpacingRule = static_cast<BYTE>(Change.LineSpacingKind);
        Format.dyLineSpacing = Change.LineSpacing;
    }
    if (Change.Parts.Contains(ppTabStops)) {
        const int Count = std::min<int>(static_cast<int>(Change.Tabs.size()), MAX_TAB_STOPS);
        Format.cTabCount = static_cast<SHORT>(Count);
        std::copy_n(Change.Tabs.begin(), Count, Format.rgxTabs);
    }
    if (!Rich->HandleAllocated())
        return;
    if (Rich->RichEditVersion() < 2) {
        PARAFORMAT Plain = Format;
        Plain.cbSize = sizeof(PARAFORMAT);
        Plain.dwMask &= PFM_ALL;
        SendMessage(Rich->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Plain));
        return;
    }
    SendMessage(Rich->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}
