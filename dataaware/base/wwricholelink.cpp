#include "dataaware/base/wwricholelink.h"

#include "dataaware/base/wwrichole.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

TwwRichOleLink::TwwRichOleLink(TwwCustomRichEdit* Owner)
    : FCallback(new TRichEditOleCallback(Owner))
{
    FCallback->AddRef();
}

TwwRichOleLink::~TwwRichOleLink()
{
    Detach();
    FCallback->Release();
}

void TwwRichOleLink::Attach(HWND Wnd)
{
    Detach();
    if (SendMessage(Wnd, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&FOle)) == 0) {
        FOle = nullptr;
        throw Exception("Unable to get interface");
    }
    if (SendMessage(Wnd, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(FCallback)) == 0)
        throw Exception("Unable to set callback");
}

void TwwRichOleLink::Detach()
{
    if (FOle != nullptr)
        FOle->Release();
    FOle = nullptr;
}
