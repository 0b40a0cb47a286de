#include "chart/tools/shellopendocument.h"

#include "chart/tools/exportescape.h"
#include "platform/rtl/strings.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/windowstyles.h"

namespace {

const std::size_t MaxDocumentBytes = 255;

// Only web and mail addresses: a label's text must never start a program or open a file.
bool IsWebOrMailAddress(const std::string& Text)
{
    for (const char* Scheme : {"http://", "https://", "mailto:"})
        if (SameText(Text.substr(0, std::string(Scheme).size()), Scheme))
            return true;
    return false;
}

} // namespace

int ShellOpenDocument(HWND Wnd, const std::string& Text)
{
    const std::string Document = ExportEscape::CutToBytes(Text, MaxDocumentBytes);
    if (!IsWebOrMailAddress(Document))
        return SE_ERR_ACCESSDENIED;
    return ShellExecute(Wnd, "open", Document, "", "", SW_SHOWNORMAL);
}
