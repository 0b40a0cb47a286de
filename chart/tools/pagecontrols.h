// chart/tools/pagecontrols.h: making the controls of an editor page in one line each, as a form
// resource would: owner, parent, name, bounds and caption.
#pragma once

#include "chart/tools/editorcontrols.h"

#include <string>

class TCheckBox;
class TComponent;
class TControl;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
class TUpDown;
class TWinControl;

// A new control of class T owned by Owner, placed on Parent, with its caption when one is given.
template <class T>
T* NewControl(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
              int Width, int Height, const std::string& Caption = {})
{
    T* Control = PlaceControl(new T(Owner), Parent, Name.c_str(), Left, Top, Width, Height);
    if (!Caption.empty())
        Control->SetCaption(Caption);
    return Control;
}

TTabSheet* NewSheet(TComponent* Owner, TPageControl* Pages, const char* Name,
                    const std::string& Caption);
TCheckBox* NewCheck(TComponent* Owner, TWinControl* Parent, const char* Name,
                    const std::string& Caption, int Left, int Top, int Width, int Help = 0);
TLabel* NewLabel(TComponent* Owner, TWinControl* Parent, const char* Name,
                 const std::string& Caption, int Left, int Top);

// An edit with its up-down beside it, the up-down associated with the edit; both move right
// when the text of the label before them on their row would reach the edit.
struct TNumberField {
    TEdit* Edit;
    TUpDown* UpDown;
};
TNumberField NewNumber(TComponent* Owner, TWinControl* Parent, const char* EditName,
                       const char* UpDownName, int Left, int Top, int Width, int Help = 0);
