// dataaware/dialogs/wwricheditor.h: installs the editor window, its ruler and the paragraph and
// tab dialogs as the rich edit's editor hook, as the program does at start-up.
#pragma once

void InstallRichEditorWindow();
