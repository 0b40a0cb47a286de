// dataaware/base/wwrichlinks.h: the clicks on a rich edit's links: a left press inside a link
// arms it, the release while armed opens it (the control's event first, then the shell), any
// other release disarms. Only web and mail addresses reach the shell.
#pragma once

#include "platform/richtext/richedit.h"

#include <functional>
#include <string>

class TWinControl;

class TwwRichLinkClicks {
public:
    // The control's DoURLOpen: UseDefault false keeps the link from the shell.
    using TOpenEvent = std::function<void(const std::string& URLLink, bool& UseDefault)>;

    TwwRichLinkClicks(TWinControl* Control, TOpenEvent DoURLOpen);

    // One EN_LINK notification of the control's window.
    void Notify(const ENLINK& Link);
    void Disarm() { FArmed = false; }
    bool Armed() const { return FArmed; }

private:
    std::string LinkText(const CHARRANGE& Range) const;

    TWinControl* FControl;
    TOpenEvent FDoURLOpen;
    bool FArmed = false;
};

// Hands a clicked link to the desktop: http, https and mailto addresses ("www." as http); any
// other text (file: and ftp: links, paths, programs, blanks, control characters) is refused.
// True when the shell was asked.
bool OpenRichLink(HWND Owner, const std::string& URLLink);
