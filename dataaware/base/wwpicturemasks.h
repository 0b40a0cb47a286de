// dataaware/base/wwpicturemasks.h: the picture masks of a component's PictureMasks lines
// ("Field<TAB>Mask<TAB>AutoFill<TAB>Flag", flags "T" or "F"), the check of a record's fields
// against them before posting, and the key filter of a masked plain edit. A TwwTable's own
// validity-check mask always wins over the list.
#pragma once

#include "dataaware/base/wwtypes.h"

#include <string>

class TComponent;
class TCustomEdit;
class TDataSet;
class TStrings;
class TTable;

namespace wwcommon {

// The field's entry (name without case): its mask, AutoFill and second flag; without one the
// mask is empty and both flags true. With UseTableMask, a mask the TwwTable owner keeps for the
// field wins, and the list line is rewritten with it.
void LookupPictureMask(TComponent* Owner, const std::string& FieldName, bool UseTableMask,
                       bool& AutoFill, bool& SecondFlag, std::string& Mask);
// The same over a list of such lines (nil: no entry).
void LookupPictureMaskInLines(TStrings* Lines, const std::string& FieldName, bool& AutoFill,
                              bool& SecondFlag, std::string& Mask);
// Updates, appends or (for an empty mask) deletes the field's entry; a part whose Set... switch
// is off keeps the entry's old value. Nothing without a PictureMasks list.
void WritePictureMaskEntry(TComponent* Owner, const std::string& FieldName, const std::string& Mask,
                           bool SetSecondFlag, bool SetAutoFill, bool SetMask, bool SecondFlag,
                           bool AutoFill);
// The mask a TwwTable keeps for one of its fields; empty otherwise.
std::string GetTableStoredPictureMask(TTable* Table, const std::string& FieldName);
// True for an empty mask; else whether the text is a complete match of it.
bool TextMatchesPictureMask(const std::string& Mask, const std::string& Text);
// The first field whose text does not match its mask (and that is not read-only) gets the
// focus, the handler hears of it, and the picture-validation error is raised.
void ValidateFieldsAgainstPictureMasks(TDataSet* DataSet, const TwwInvalidValueEvent& Handler);
// A printable key typed at the end of the edit's text, applied through the mask; true (and Key
// #0) when handled.
bool HandlePictureMaskKey(TCustomEdit* Edit, const std::string& Mask, bool AutoFill, char& Key);

} // namespace wwcommon
