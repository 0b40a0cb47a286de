// chart/tools/shellopendocument.h: ShellOpenDocument, opening a web or mail address with the
// desktop's handler.
#pragma once

#include "platform/ui/wintypes.h"

#include <string>

// Opens Text ("open", shown normally) when it is an http, https or mailto address, cut to 255
// bytes at a character boundary; anything else is refused without starting a thing. Returns
// ShellExecute's result: above 32 when started.
int ShellOpenDocument(HWND Wnd, const std::string& Text);
