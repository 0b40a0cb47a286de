// chart/tools/editorpagecontrols.h: the series editor's pages put up in code on top of the
// editor pages' making of controls (pagecontrols.h): a label that focuses a control, and an
// edit's up-down with its step and wrapping.
#pragma once

#include "chart/tools/editorcontrols.h"
#include "chart/tools/pagecontrols.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/updown.h"

#include <string>

inline TLabel* NewLabelFor(TComponent* Owner, TWinControl* Parent, const std::string& Name,
                           int Left, int Top, const std::string& Caption, TWinControl* Focus)
{
    TLabel* Label = NewControl<TLabel>(Owner, Parent, Name, Left, Top, 60, 13, Caption);
    Label->SetFocusControl(Focus);
    if (Focus != nullptr && Focus->Parent() == Parent)
        KeepBesideLabel(Label, Focus);
    return Label;
}

// An up-down attached to Edit, within Min..Max by Step, at Position.
inline TUpDown* NewUpDownFor(TComponent* Owner, const std::string& Name, TEdit* Edit, int Min,
                             int Max, int Step = 1, bool Wrap = false, int Position = 0)
{
    TUpDown* UpDown = AttachUpDown(Owner, Edit, Name.c_str(), Min, Max, Position);
    UpDown->SetIncrement(Step);
    UpDown->SetWrap(Wrap);
    return UpDown;
}
