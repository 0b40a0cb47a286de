// dataaware/base/wwricheditor.h: what ExecuteEditor needs beside the window the hook makes: the
// window's rich edit set up from the edited control, the bounds the window takes, and the text
// written back when the window is confirmed.
#pragma once

#include "platform/rtl/geometry.h"

class TForm;
class TwwCustomRichEdit;

namespace wwricheditor {

// A control of Control's own class, owned by Form, named "RichEdit1", set up from Control as
// the editor's editing area placed under a ruler RulerHeight high.
TwwCustomRichEdit* MakeEditorRichEdit(TwwCustomRichEdit* Control, TForm* Form, int RulerHeight);
// The window's bounds from Control's EditorPosition: its own size where a side is not positive,
// centred in the desktop's work area unless a corner of 1 or more is given.
TRect EditorBounds(const TwwCustomRichEdit* Control, const TForm* Form);
// The confirmed editor's text into Control: a blob field takes the rich text, another field the
// plain text, and a control without a field the rich text itself.
void WriteBack(TwwCustomRichEdit* Edit, TwwCustomRichEdit* Control);

} // namespace wwricheditor
