// dataaware/dialogs/wwricheditor.h: installs the editor window, its ruler and the paragraph and
// tab dialogs as the rich edit's editor hook, as the program does at start-up.
#pragma once

class TControl;
class TForm;
class TwwCustomRichEdit;

void InstallRichEditorWindow();
// The ruler with its three markers (owned by Control) under the editor window's format bar, as
// wide as the printed line when Control uses the printer's width, else as the window.
TControl* AddRichEditorRuler(TForm* Form, TwwCustomRichEdit* Control);
