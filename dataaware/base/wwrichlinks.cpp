/*
 * Opens links clicked in a rich edit. A left press on the link arms it, and the next left release
 * opens it. The open event may clear UseDefault to take over; otherwise the shell opens the link
 * while the cursor shows an hourglass. LinkText reads the link's characters from the control.
 */
#include "dataaware/base/wwrichlinks.h"

#include "platform/forms/wincontrol.h"
#include "platform/richtext/richurls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <vector>

TwwRichLinkClicks::TwwRichLinkClicks(TWinControl* Control, TOpenEvent DoURLOpen)
    : FControl(Control), FDoURLOpen(std::move(DoURLOpen))
{
}

std::string TwwRichLinkClicks::LinkText(const CHARRANGE& Range) const
{
    const LONG Length = Range.cpMax - Range.cpMin;
    if (Length <= 0)
        return std::string();
    // The buffer has one extra byte for the terminating null.
    std::vector<char> Buffer(static_cast<std::size_t>(Length) + 1, '\0');
    TEXTRANGE Request;
    Request.chrg = Range;
    Request.lpstrText = Buffer.data();
    const LRESULT Got =
        SendMessage(FControl->Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&Request));
    // The returned count is held between 0 and Length, so the string never reaches past the
    // buffer.
    return std::string(Buffer.data(),
                       static_cast<std::size_t>(std::clamp<LRESULT>(Got, 0, Length)));
}

void TwwRichLinkClicks::Notify(const ENLINK& Link)
{
    const std::string Text = LinkText(Link.chrg);
    if (Link.msg == WM_LBUTTONDOWN && (Link.wParam & MK_LBUTTON) != 0) {
        // Where the press is, not where the pointer has gone since.
        TPoint At{GetXLParam(Link.lParam), GetYLParam(Link.lParam)};
        const auto Char = static_cast<LONG>(
            SendMessage(FControl->Handle(), EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&At)));
        // The press arms the link only when it lands inside the link's range, cpMax included; any
        // other press disarms it.
        FArmed = Char >= Link.chrg.cpMin && Char <= Link.chrg.cpMax;
    } else if (Link.msg == WM_LBUTTONUP && FArmed) {
        FArmed = false;
        bool UseDefault = true;
        if (FDoURLOpen)
            FDoURLOpen(Text, UseDefault);
        if (UseDefault) {
            if (Screen != nullptr)
                Screen->SetCursor(crHourGlass);
            OpenRichLink(FControl->Handle(), Text);
            if (Screen != nullptr)
                Screen->SetCursor(crDefault);
        }
    }
}

bool OpenRichLink(HWND Owner, const std::string& URLLink)
{
    // Returns false without opening when the link cannot be opened, and true once the shell has
    // been asked.
    if (!IsOpenableURL(URLLink))
        return false;
    // The shell's answer is not the link's business.
    ShellExecute(Owner, "OPEN", URLToOpen(URLLink), "", "", SW_SHOWNORMAL);
    return true;
}
