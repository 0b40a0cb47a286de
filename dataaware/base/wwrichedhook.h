// dataaware/base/wwrichedhook.h: how a rich edit reaches its editor window, the ruler with its
// three markers and the paragraph and tab dialogs. Those live in a later folder that stands on
// this one, so the program installs them at start-up; until then ExecuteEditor,
// ExecuteParagraphDialog and ExecuteTabDialog answer False and show nothing.
#pragma once

#include <functional>

class TControl;
class TForm;
class TwwCustomRichEdit;

struct TwwRichEditorHook {
    // A new editor window for Control, owned by the application, not shown yet. The control
    // frees it when the editing ends.
    std::function<TForm*(TwwCustomRichEdit* Control)> CreateEditorForm;
    // The ruler (owned by Control) put on Form under the format bar, its width from the printer
    // page when Control uses the printer's width, else from the window, with its three markers
    // (owned by Control) bound to it. The editing area is placed under what it returns.
    std::function<TControl*(TForm* Form, TwwCustomRichEdit* Control)> AddRuler;
    // Edit ("RichEdit1", made and set up by the control) becomes Form's rich edit and active
    // control, its selection changes reach the window, and Form remembers Control as the
    // control it edits for.
    std::function<void(TForm* Form, TwwCustomRichEdit* Edit, TwwCustomRichEdit* Control)>
        AttachRichEdit;
    // The paragraph and tab dialogs on Control's selection; True when confirmed.
    std::function<bool(TwwCustomRichEdit* Control)> ExecuteParagraphDialog;
    std::function<bool(TwwCustomRichEdit* Control)> ExecuteTabDialog;
};

// Replaces the installed hook (an empty one uninstalls it).
void InstallRichEditorHook(TwwRichEditorHook Hook);
// The installed hook; its members are empty while nothing is installed.
const TwwRichEditorHook& RichEditorHook();
