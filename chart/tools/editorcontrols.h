// chart/tools/editorcontrols.h: how the editor dialogs put their controls up in code: a control
// named and placed on its parent, a size edit with its up-down, as wide as its range needs, and
// a field kept clear of the label before it.
#pragma once

#include "platform/forms/wincontrol.h"

#include <initializer_list>

class TControl;
class TCustomComboBox;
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

// Widens the edit UpDown is associated with until the texts of the up-down's Min and Max show
// whole in its font; the up-down and what stands right of them on their row move along. A
// field wide enough is left as it is. The number fields laid out at one left edge and one width
// in a parent, made before or after, are a column and end in line: each is given the width the
// widest of them needs, its row moving along.
void FitNumberField(TUpDown* UpDown);

// How much wider the drop-down Box must be for its longest item to show whole in its font, in
// the field before its button (an owner-drawn item's text Beside pixels after what it draws
// first); 0 or less when it is wide enough.
int ComboWidthWanting(const TCustomComboBox* Box, int Beside = 0);

// Makes room for the text of Label, a label before Field on its row, when it would reach Field:
// a font wider than the one the page was laid out in pushes a number field along with its
// up-down, and a field of its own (an edit, a list) gives up width on its left and keeps its
// right edge (or, with KeepWidth, moves along too), instead of the text running under the field.
// The fields of its column (the edits, lists and combo boxes of the parent, and the controls of
// Field's class, made at the same left edge, before or after) move by the largest shift any of
// their labels asks for, so that the column stays in line.
void KeepBesideLabel(const TControl* Label, TControl* Field, bool KeepWidth = false);

// Moves the field columns of Fields, each in a group of its own on one page, to the one standing
// furthest right, so that the groups' columns stay in line (the fields of each column along).
void LineUpColumns(std::initializer_list<TControl*> Fields);
