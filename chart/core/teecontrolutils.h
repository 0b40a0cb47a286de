// chart/core/teecontrolutils.h: small helpers the chart's controls and editors share.
#pragma once

#include "platform/rtl/geometry.h"

#include <initializer_list>
#include <string>

class TBitmap;
class TControl;

// Sets Enabled of every control given that is not nil.
void SetControlsEnabled(bool Enabled, std::initializer_list<TControl*> Controls);
// The mouse position in Control's client coordinates.
TPoint GetCursorClientPos(const TControl* Control);
// Loads the program's bitmap resource Name into Bitmap and answers true; false, with Bitmap
// untouched, when there is no such resource.
bool LoadBitmapResourceIfPresent(const std::string& Name, TBitmap* Bitmap);
