// dataaware/base/wwfieldlists.h: the ControlType lines ("Field;Kind;Parameters") that say how a
// field is edited, and the column lists ("Field<TAB>Width<TAB>Title") that say which fields show
// with what width and title.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TComponent;
class TDataSet;
class TField;
class TStrings;
class TWinControl;

namespace wwcommon {

// Kind and parameters (at most 255 characters) of the last line for the field (name with
// case); both empty when none.
void FindControlTypeEntry(TComponent* Owner, const std::string& FieldName, std::string& Kind,
                          std::string& Parameters);
// The same in a list of ControlType lines.
void FindControlTypeEntryInLines(const TStrings* Lines, const std::string& FieldName,
                                 std::string& Kind, std::string& Parameters);
// "CustomEdit", "LookupCombo", "Combo" or "RichEdit", without case.
bool IsEmbeddableControlType(const std::string& Kind);
// The windowed control a ControlType line names for the field, found on Owner.
bool FindFieldEditControl(TComponent* Dialog, TComponent* Owner, TField* Field,
                          TWinControl*& Control);
// A blob field marked RichEdit, or (LookAtData) whose value begins with the rich-text mark.
bool IsRichTextField(TField* Field, bool LookAtData);

// One line per visible field, in field order.
void BuildSelectedFieldsList(TDataSet* DataSet, TStrings* Lines);
// Hides every field, then shows those the lines name with their width, title and place.
void ApplySelectedFieldsToDataSet(TDataSet* DataSet, TStrings* Lines);
bool FindColumnLine(TStrings* Lines, const std::string& FieldName, int& Index);
// The field whose label equals the text without case, "~" read as a blank on both sides.
std::string FindFieldByDisplayLabel(TDataSet* DataSet, const std::string& Label);
int IndexOfTextIgnoringCase(TStrings* Lines, const std::string& Text);

// The parts of a line between separators (an empty part stays an empty item).
std::vector<std::string> SplitFieldLine(const std::string& Line, char Separator);
// At most Count characters of Text: characters of valid UTF-8, bytes otherwise.
std::string CutToCharacters(const std::string& Text, std::size_t Count);

} // namespace wwcommon
