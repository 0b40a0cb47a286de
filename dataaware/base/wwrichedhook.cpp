// dataaware/base/wwrichedhook.cpp: the one installed editor hook.
#include "dataaware/base/wwrichedhook.h"

#include <utility>

namespace {

TwwRichEditorHook& InstalledHook()
{
    // A function-local static made on first use; InstallRichEditorHook assigns into it and
    // RichEditorHook hands out a reference to it.
    static TwwRichEditorHook Hook;
    return Hook;
}

} // namespace

void InstallRichEditorHook(TwwRichEditorHook Hook)
{
    InstalledHook() = std::move(Hook);
}

const TwwRichEditorHook& RichEditorHook()
{
    return InstalledHook();
}
