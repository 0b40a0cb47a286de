// chart/tools/editorcontrols.h: how the editor dialogs put their controls up in code: a control
// named and placed on its parent, and a size edit with its up-down.
#pragma once

#include "platform/forms/wincontrol.h"

class TEdit;
class TUpDown;

template <class T>
T* PlaceControl(T* Control, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                int Height)
{
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

// An up-down owned by Owner beside Edit, Min to Max, at Position, which Edit shows.
TUpDown* AttachUpDown(TComponent* Owner, TEdit* Edit, const char* Name, int Min, int Max,
                      int Position);
