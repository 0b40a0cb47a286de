// dataaware/base/wwrichreobject.h: what the object-properties dialog's information objects share:
// a copy of an object's place record holding its own references (object, storage, site), and
// the control they report to, held weakly.
#pragma once

#include "platform/richtext/richeditole.h"
#include "platform/rtl/component.h"
#include "platform/ui/oleobject.h"

class TwwCustomRichEdit;

class TwwHeldReObject {
public:
    explicit TwwHeldReObject(const REOBJECT& Source);
    ~TwwHeldReObject();
    TwwHeldReObject(const TwwHeldReObject&) = delete;
    TwwHeldReObject& operator=(const TwwHeldReObject&) = delete;

    REOBJECT& Get() { return FObject; }
    const REOBJECT& Get() const { return FObject; }
    IOleObject* Object() const { return FObject.poleobj; }

private:
    REOBJECT FObject;
};

// The control, cleared when it goes.
class TwwRichControlHold {
public:
    explicit TwwRichControlHold(TwwCustomRichEdit* Control);
    TwwCustomRichEdit* Get() const { return FControl.Get(); }

private:
    TComponent FHolder{nullptr};
    TComponentRef<TwwCustomRichEdit> FControl{&FHolder};
};

// The user type name of Object in Form ("" when it gives none).
std::string OleUserType(IOleObject* Object, DWORD Form);
