// dataaware/base/wwrichaspect.h: an object shown as its icon or as its content: the cache of
// the new aspect made (with the icon picture for the icon), the old aspect's entries dropped,
// and the object updated when it shows its content.
#pragma once

#include "platform/ui/oleobject.h"

// Aspect: in, the aspect shown; out, the new one. IconPicture: the picture to show (0: the
// icon of the object's class, made and freed here). The last object call's result.
HRESULT SwitchDisplayAspect(IOleObject* Object, bool AsIcon, HGLOBAL IconPicture, DWORD& Aspect);
