// dataaware/base/wwricholelink.h: a rich edit's side of its window's objects: the callback made
// with the control and held for its life, and the window's object interface from each window's
// creation to its end. Kept apart from the control's header, as the object interfaces name their
// menus differently from the forms'.
#pragma once

#include "platform/ui/wintypes.h"

class IRichEditOle;
class IRichEditOleCallback;
class TwwCustomRichEdit;

// EM_GETOLEINTERFACE: Ole (nil first) becomes the window's object interface, held for the
// caller; true when the window answered.
bool GetRichEditOleInterface(HWND Window, IRichEditOle*& Ole);
// EM_SETOLECALLBACK with Callback; true when the window took it.
bool SetRichEditOleCallback(HWND Window, IRichEditOleCallback* Callback);

class TwwRichOleLink {
public:
    explicit TwwRichOleLink(TwwCustomRichEdit* Owner);
    ~TwwRichOleLink();
    TwwRichOleLink(const TwwRichOleLink&) = delete;
    TwwRichOleLink& operator=(const TwwRichOleLink&) = delete;

    // The window's interface fetched and the callback set; Exception "Unable to get interface"
    // or "Unable to set callback" when the window refuses.
    void Attach(HWND Wnd);
    // The window's interface let go (the window ends).
    void Detach();

    IRichEditOleCallback* Callback() const { return FCallback; }
    IRichEditOle* Ole() const { return FOle; }

private:
    IRichEditOleCallback* FCallback = nullptr;
    IRichEditOle* FOle = nullptr;
};
