// chart/tools/teeeditroutines.h: small routines every chart editor dialog shares: showing or
// hiding groups of controls, the yes/no question, the number formats offered for values, the
// move-arrow glyphs and moving items between two list boxes.
#pragma once

#include <initializer_list>
#include <string>

class TBitmap;
class TControl;
class TCustomListBox;
class TStrings;

// Sets Visible of every control given that is not nil.
void SetControlsVisible(bool Visible, std::initializer_list<TControl*> Controls);

// Asks Message with Yes and No (the default cursor meanwhile): true for Yes.
bool AskYesNo(const std::string& Message);

// The number formats the editors offer, in their order.
void AddValueFormats(TStrings* Strings);

// "TEEARROWUP" and "TEEARROWDOWN"; a bitmap stays empty when its picture is found nowhere.
void LoadMoveArrowGlyphs(TBitmap* UpBitmap, TBitmap* DownBitmap);

// Appends the selected items of Source (text and object, in list order) to Target and deletes
// them from Source.
void MoveSelectedItems(TCustomListBox* Source, TCustomListBox* Target);
// Appends every item of Source with its object to Target, then clears Source.
void MoveAllItems(TCustomListBox* Source, TCustomListBox* Target);
