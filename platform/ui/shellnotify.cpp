// platform/ui/shellnotify.cpp: Shell_NotifyIconA over the replaceable service, the display
// driver's tray as the default service, and the recorder for tests.
#include "platform/ui/shellnotify.h"

#include "platform/ui/displaydriver.h"

#include <algorithm>
#include <cstring>

namespace {

// The tray of the display driver in use.
class TDriverNotifyArea : public INotifyAreaService {
public:
    // The driver's tray is used as the default service whenever nothing else is installed; both
    // calls simply forward to the display driver in use.
    bool NotifyIcon(DWORD Message, const TNotifyIcon& Icon) override
    {
        return DisplayDriver().NotifyIcon(Message, Icon);
    }
    bool IconDocked(HWND Wnd, UINT ID) override
    {
        return DisplayDriver().NotifyIconDocked(Wnd, ID);
    }
};

// The fallback service object; InstalledNotifyArea stays null until SetNotifyAreaService installs
// a replacement.
TDriverNotifyArea DriverNotifyArea;
INotifyAreaService* InstalledNotifyArea = nullptr;

// The longest prefix of Text within Limit bytes that ends at a whole UTF-8 character.
std::string CutAtCharacter(const std::string& Text, std::size_t Limit)
{
    // Text that already fits is returned whole, so Text[Limit] below is always a valid index.
    if (Text.size() <= Limit)
        return Text;
    std::size_t End = Limit;
    // Text[End] is the first byte dropped; a continuation byte (10xxxxxx) there means a character
    // is split, so End moves back to its lead byte. Example: Limit 63 with a two-byte character at
    // bytes 62 and 63 gives End 62 and keeps 62 bytes.
    while (End > 0 && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80)
        --End;
    return Text.substr(0, End);
}

} // namespace

INotifyAreaService& NotifyAreaService()
{
    // A null installed service falls back to the driver's tray, so callers always get a usable
    // reference.
    return InstalledNotifyArea != nullptr ? *InstalledNotifyArea : DriverNotifyArea;
}

INotifyAreaService* SetNotifyAreaService(INotifyAreaService* Service)
{
    // The previous service is returned so an installer can put it back; TNotifyAreaRecorder does
    // this in its destructor.
    INotifyAreaService* Previous = InstalledNotifyArea;
    InstalledNotifyArea = Service;
    return Previous;
}

TNotifyTipHooks& NotifyTipHooks()
{
    // Function-local static, built on first use; whoever shows tips assigns Enter and Leave on it.
    static TNotifyTipHooks Hooks;
    return Hooks;
}

void SetNotifyTip(NOTIFYICONDATAA& Data, const std::string& Text)
{
    // The limit is one byte short of the buffer, which leaves room for the terminating zero.
    const std::string Tip = CutAtCharacter(Text, sizeof Data.szTip - 1);
    // The whole buffer is cleared first, so the tip ends in zero and no bytes from an earlier tip
    // stay behind it.
    std::memset(Data.szTip, 0, sizeof Data.szTip);
    std::memcpy(Data.szTip, Tip.data(), Tip.size());
}

bool Shell_NotifyIconA(DWORD Message, const NOTIFYICONDATAA* Data)
{
    // Messages are unsigned, so comparing against NIM_DELETE (2) admits exactly NIM_ADD,
    // NIM_MODIFY and NIM_DELETE.
    if (Data == nullptr || Data->cbSize < 88 || Message > NIM_DELETE)
        return false;
    TNotifyIcon Icon;
    Icon.Wnd = Data->Wnd;
    Icon.ID = Data->uID;
    Icon.Flags = Data->uFlags;
    Icon.Callback = Data->uCallbackMessage;
    // The picture is copied only when NIF_ICON is set and the handle passes IsIconHandle;
    // otherwise HasImage stays false.
    if ((Data->uFlags & NIF_ICON) && IsIconHandle(Data->hIcon)) {
        Icon.HasImage = true;
        Icon.Image = Data->hIcon->Image;
    }
    if (Data->uFlags & NIF_TIP) {
        // The caller's tip may lack a zero, so the search is bounded to the buffer; with no zero
        // found, all 64 bytes are taken and then cut to 63.
        const char* End = static_cast<const char*>(std::memchr(Data->szTip, 0, sizeof Data->szTip));
        const std::size_t Length =
            End != nullptr ? static_cast<std::size_t>(End - Data->szTip) : sizeof Data->szTip;
        Icon.Tip = CutAtCharacter(std::string(Data->szTip, Length), sizeof Data->szTip - 1);
    }
    // The record goes to whichever service is installed at the time of the call.
    return NotifyAreaService().NotifyIcon(Message, Icon);
}

// Installs itself as the service on construction; the destructor reinstalls the service it
// replaced.
TNotifyAreaRecorder::TNotifyAreaRecorder() : FPrevious(SetNotifyAreaService(this)) {}

TNotifyAreaRecorder::~TNotifyAreaRecorder()
{
    SetNotifyAreaService(FPrevious);
}

bool TNotifyAreaRecorder::NotifyIcon(DWORD Message, const TNotifyIcon& Icon)
{
    // Icons are identified by their window and identifier together.
    auto Found = std::find_if(FIcons.begin(), FIcons.end(), [&](const TNotifyIcon& Shown) {
        return Shown.Wnd == Icon.Wnd && Shown.ID == Icon.ID;
    });
    bool Result = false;
    // Adding fails when there is no tray or when an icon with the same window and identifier is
    // already shown.
    if (Message == NIM_ADD && TrayPresent && Found == FIcons.end()) {
        FIcons.push_back(Icon);
        Result = true;
    } else if (Message == NIM_MODIFY && Found != FIcons.end()) {
        // A modification copies only the parts its own Flags name; the stored icon keeps its other
        // fields.
        if (Icon.Flags & NIF_MESSAGE)
            Found->Callback = Icon.Callback;
        if (Icon.Flags & NIF_ICON) {
            Found->HasImage = Icon.HasImage;
            Found->Image = Icon.Image;
        }
        if (Icon.Flags & NIF_TIP)
            Found->Tip = Icon.Tip;
        Result = true;
    } else if (Message == NIM_DELETE && Found != FIcons.end()) {
        FIcons.erase(Found);
        Result = true;
    }
    // Every call is logged with its answer, including failed ones.
    FEntries.push_back(TEntry{Message, Icon, Result});
    return Result;
}

bool TNotifyAreaRecorder::IconDocked(HWND Wnd, UINT ID)
{
    // An icon counts as docked exactly while it is in FIcons, so with TrayPresent off nothing is
    // ever docked.
    return std::any_of(FIcons.begin(), FIcons.end(), [&](const TNotifyIcon& Shown) {
        return Shown.Wnd == Wnd && Shown.ID == ID;
    });
}
