// dataaware/base/wwricholeobjinfo.h: TwwOleUIObjInfo, what the object-properties dialog learns
// of a rich edit's selected object: its names and place, its class, and its view (icon or
// content), which it may change.
#pragma once

#include "dataaware/base/wwrichreobject.h"
#include "platform/ui/oleuiinfo.h"

class TwwOleUIObjInfo : public TInterfacedObject<IOleUIObjInfo> {
public:
    // Takes its own references to the record's interfaces.
    TwwOleUIObjInfo(TwwCustomRichEdit* Control, const REOBJECT& Object);

    // Size unknown; label and type the full user type, the short type, and the place:
    // "<Title> - <application title>", or the application title without a title.
    HRESULT GetObjectInfo(DWORD Object, DWORD* Size, char** Label, char** Type, char** ShortType,
                          char** Location) override;
    HRESULT GetConvertInfo(DWORD Object, CLSID* Clsid, WORD* Format, CLSID* ConvertDefault,
                           CLSID** ExcludeList, UINT* ExcludeCount) override;
    HRESULT ConvertObject(DWORD Object, const CLSID& NewClsid) override;
    // The icon cached for the icon aspect, else the class's; the aspect held; scale 0.
    HRESULT GetViewInfo(DWORD Object, HGLOBAL* Icon, DWORD* Aspect, int* CurrentScale) override;
    // Shows the object as its icon or its content; the window's selection takes the aspect.
    HRESULT SetViewInfo(DWORD Object, HGLOBAL Icon, DWORD Aspect, int CurrentScale,
                        BOOL RelativeToOrig) override;

    DWORD Aspect() const { return FObject.Get().dvaspect; }

private:
    TwwRichControlHold FControl;
    TwwHeldReObject FObject;
};
