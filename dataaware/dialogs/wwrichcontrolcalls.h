// dataaware/dialogs/wwrichcontrolcalls.h: the rich edit's editing commands as the editor window
// calls them. The control's own commands are used where the control has them; until then each
// falls back on the class library's attributes.
#pragma once

#include "platform/gfx/color.h"

class TForm;
class TwwCustomRichEdit;

namespace wwrichcalls {

void CopyRichText(TwwCustomRichEdit* Source, TwwCustomRichEdit* Target);
void DoInitDialog(TwwCustomRichEdit* Rich, TForm* Form);
// Kind 0 bold, 1 italic, 2 underline: set for SetIt, cleared otherwise.
void ToggleSelectionEffect(TwwCustomRichEdit* Rich, int Kind, bool SetIt);
void SetBullets(TwwCustomRichEdit* Rich, bool On);
void SetSelectionHighlight(TwwCustomRichEdit* Rich, TColor Color);
void RemoveSelectionHighlight(TwwCustomRichEdit* Rich);
TColor GetSelectionBackColor(TwwCustomRichEdit* Rich);
bool HasSearchText(TwwCustomRichEdit* Rich);
void ShowFindDialog(TwwCustomRichEdit* Rich);
void FindNext(TwwCustomRichEdit* Rich);
void ShowReplaceDialog(TwwCustomRichEdit* Rich);
void ExecuteFontDialog(TwwCustomRichEdit* Rich);
bool ExecuteParagraphDialog(TwwCustomRichEdit* Rich);
bool ExecuteTabDialog(TwwCustomRichEdit* Rich);
void SpellCheck(TwwCustomRichEdit* Rich);
void InsertObject(TwwCustomRichEdit* Rich);

} // namespace wwrichcalls
