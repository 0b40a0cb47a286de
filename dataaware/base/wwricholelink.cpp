/*
 * Connects a rich edit control to its window's OLE side. The callback is made once and kept
 * referenced for this object's life. Attach fetches the window's object interface and registers
 * the callback for each new window. Detach releases that interface.
 */
#include "dataaware/base/wwricholelink.h"

#include "dataaware/base/wwrichole.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

TwwRichOleLink::TwwRichOleLink(TwwCustomRichEdit* Owner)
    : FCallback(new TRichEditOleCallback(Owner))
{
    // Held until the destructor releases it, after Detach.
    FCallback->AddRef();
}

TwwRichOleLink::~TwwRichOleLink()
{
    Detach();
    FCallback->Release();
}

bool GetRichEditOleInterface(HWND Window, IRichEditOle*& Ole)
{
    Ole = nullptr;
    if (SendMessage(Window, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole)) != 0)
        return true;
    Ole = nullptr;
    return false;
}

bool SetRichEditOleCallback(HWND Window, IRichEditOleCallback* Callback)
{
    return SendMessage(Window, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(Callback)) != 0;
}

void TwwRichOleLink::Attach(HWND Wnd)
{
    // Detach first, so attaching to a new window releases the previous window's interface.
    Detach();
    if (!GetRichEditOleInterface(Wnd, FOle))
        throw Exception("Unable to get interface");
    if (!SetRichEditOleCallback(Wnd, FCallback))
        throw Exception("Unable to set callback");
}

void TwwRichOleLink::Detach()
{
    if (FOle != nullptr)
        FOle->Release();
    FOle = nullptr;
}
