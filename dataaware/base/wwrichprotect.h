// dataaware/base/wwrichprotect.h: TRichProtectClass, whose handler lets every change of
// protected text through, installed as a rich edit's OnProtectChange while a field's text
// replaces the window's.
#pragma once

#include "platform/rtl/object.h"
#include "platform/stdctrls/customrichedit.h"

#include <memory>

class TRichProtectClass : public TObject {
public:
    void ProtectChange(TObject* Sender, int StartPos, int EndPos, bool& AllowChange);
};

// For its scope the control's OnProtectChange allows everything; the previous handler comes
// back afterwards, also when the load fails.
class TRichProtectAllowed {
public:
    explicit TRichProtectAllowed(TCustomRichEdit* Control);
    ~TRichProtectAllowed();
    TRichProtectAllowed(const TRichProtectAllowed&) = delete;
    TRichProtectAllowed& operator=(const TRichProtectAllowed&) = delete;

private:
    TCustomRichEdit* FControl;
    TRichEditProtectChange FSaved;
    std::unique_ptr<TRichProtectClass> FHandler;
};
