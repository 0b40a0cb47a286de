// dataaware/base/wwfieldlists.cpp: the ControlType lines and the column lists.
#include "dataaware/base/wwfieldlists.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwstr.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <memory>

namespace wwcommon {

namespace {

// Checks only the byte structure: each lead byte must announce a 1- to 4-byte sequence, and every
// following byte of it must have the form 10xxxxxx. For example "\xC3\xA9" passes, while a lone
// 0x80 or a byte of 0xF8 or above gives Length 0 and fails.
bool IsValidUTF8(const std::string& Text)
{
    std::size_t I = 0;
    while (I < Text.size()) {
        const auto C = static_cast<unsigned char>(Text[I]);
        const std::size_t Length = C < 0x80             ? 1
                                   : (C & 0xE0) == 0xC0 ? 2
                                   : (C & 0xF0) == 0xE0 ? 3
                                   : (C & 0xF8) == 0xF0 ? 4
                                                        : 0;
        // A sequence cut off by the end of the text also makes the text count as not UTF-8.
        if (Length == 0 || I + Length > Text.size())
            return false;
        for (std::size_t K = 1; K < Length; ++K)
            if ((static_cast<unsigned char>(Text[I + K]) & 0xC0) != 0x80)
                return false;
        I += Length;
    }
    return true;
}

// Labels may use "~" where a blank shows, so both sides of a label comparison go through this.
std::string WithBlanksForTildes(const std::string& Text)
{
    return wwstr::ReplaceCharacter(Text, '~', ' ');
}

} // namespace

std::vector<std::string> SplitFieldLine(const std::string& Line, char Separator)
{
    TStringList Parts;
    wwstr::SplitToStringList(Line, Separator, &Parts);
    std::vector<std::string> Result;
    for (int I = 0; I < Parts.Count(); ++I)
        Result.push_back(Parts.Get(I));
    return Result;
}

// Cuts by characters only when the text is valid UTF-8, so a multi-byte character is never split.
// For "héllo" (6 bytes) and Count 2, End steps to 1 after "h", then to 2 and over the continuation
// byte of "é" to 3, giving "hé".
std::string CutToCharacters(const std::string& Text, std::size_t Count)
{
    // A text of at most Count bytes has at most Count characters, so it comes back whole; text
    // that is not UTF-8 is cut by bytes.
    if (Text.size() <= Count || !IsValidUTF8(Text))
        return Text.substr(0, Count);
    std::size_t End = 0;
    for (std::size_t Seen = 0; End < Text.size() && Seen < Count; ++Seen) {
        ++End;
        while (End < Text.size() && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80)
            ++End;
    }
    return Text.substr(0, End);
}

// ControlType ------------------------------------------------------------------------------------

void FindControlTypeEntry(TComponent* Owner, const std::string& FieldName, std::string& Kind,
                          std::string& Parameters)
{
    FindControlTypeEntryInLines(wwcommon::ReadControlTypeProperty(Owner), FieldName, Kind,
                                Parameters);
}

// The field name is the text before the first ";" and is compared with case. Every matching line
// overwrites the result, so the last one wins. For "Notes;RichEdit;A;B", Kind is "RichEdit" and
// Parameters is "A;B".
void FindControlTypeEntryInLines(const TStrings* Lines, const std::string& FieldName,
                                 std::string& Kind, std::string& Parameters)
{
    // Cleared first, so an absent list or a field with no line leaves both outputs empty.
    Kind.clear();
    Parameters.clear();
    if (Lines == nullptr)
        return;
    for (int I = 0; I < Lines->Count(); ++I) {
        const std::string Line = Lines->Get(I);
        const std::size_t First = Line.find(';');
        if (Line.substr(0, First) != FieldName)
            continue;
        const std::size_t Second =
            First == std::string::npos ? std::string::npos : Line.find(';', First + 1);
        Kind =
            First == std::string::npos ? std::string() : Line.substr(First + 1, Second - First - 1);
        Parameters =
            CutToCharacters(Second == std::string::npos ? Line : Line.substr(Second + 1), 255);
    }
}

bool IsEmbeddableControlType(const std::string& Kind)
{
    for (const char* Name : {"CustomEdit", "LookupCombo", "Combo", "RichEdit"})
        if (SameText(Kind, Name))
            return true;
    return false;
}

// Reads the dataset's ControlType lines when the dialog's ControlInfoInDataSet property says so
// and the field has a dataset, and the dialog's own lines otherwise or when the dataset has none.
// The first line whose name matches without case and whose kind can be embedded decides the
// result. Its third part is a component name looked up on Owner.
bool FindFieldEditControl(TComponent* Dialog, TComponent* Owner, TField* Field,
                          TWinControl*& Control)
{
    Control = nullptr;
    if (Dialog == nullptr || Owner == nullptr || Field == nullptr)
        return false;
    TStrings* Lines = nullptr;
    if (wwcommon::ReadControlInfoInDataSetProperty(Dialog) && Field->DataSet() != nullptr)
        Lines = wwcommon::ReadControlTypeProperty(Field->DataSet());
    if (Lines == nullptr)
        Lines = wwcommon::ReadControlTypeProperty(Dialog);
    if (Lines == nullptr)
        return false;
    for (int I = 0; I < Lines->Count(); ++I) {
        std::vector<std::string> Parts = SplitFieldLine(Lines->Get(I), ';');
        if (Parts.size() < 2 || !AnsiSameText(Parts[0], Field->FieldName()) ||
            !IsEmbeddableControlType(Parts[1]))
            continue;
        // A matching line without a component name ends the search with false; later lines are not
        // tried.
        if (Parts.size() < 3)
            return false;
        Control = dynamic_cast<TWinControl*>(Owner->FindComponent(Parts[2]));
        // A name that is not found, or that names a component which is not windowed, also gives
        // false and a null Control.
        return Control != nullptr;
    }
    return false;
}

bool IsRichTextField(TField* Field, bool LookAtData)
{
    if (Field == nullptr || !Field->IsBlob() || Field->DataSet() == nullptr)
        return false;
    // rfind at position 0 is a prefix test, with case, for a line that begins "Field;RichEdit".
    if (TStrings* Lines = wwcommon::ReadControlTypeProperty(Field->DataSet()))
        for (int I = 0; I < Lines->Count(); ++I)
            if (Lines->Get(I).rfind(Field->FieldName() + ";RichEdit", 0) == 0)
                return true;
    if (!LookAtData)
        return false;
    // The unique_ptr frees the blob stream on every way out.
    std::unique_ptr<TStream> Stream(Field->DataSet()->CreateBlobStream(Field, bmRead));
    // Head starts as five blanks, so a missing stream or a value shorter than five bytes cannot
    // equal the rich-text mark.
    std::string Head(5, ' ');
    if (Stream != nullptr)
        Stream->Read(Head.data(), 5);
    return Head == "{\\rtf";
}

// Column lists -----------------------------------------------------------------------------------

void BuildSelectedFieldsList(TDataSet* DataSet, TStrings* Lines)
{
    // Each line reads like "Name\t20\tCustomer Name": the field name, the display width and the
    // display label.
    Lines->Clear();
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        if (Field->Visible())
            Lines->Add(Field->FieldName() + "\t" + std::to_string(Field->DisplayWidth()) + "\t" +
                       Field->DisplayLabel());
    }
}

// The controls are disabled around the loop so that bound controls do not repaint after each field
// change. Every field is hidden first, so a field that no line names stays hidden.
void ApplySelectedFieldsToDataSet(TDataSet* DataSet, TStrings* Lines)
{
    DataSet->DisableControls();
    try {
        for (int I = 0; I < DataSet->FieldCount(); ++I)
            DataSet->Fields()->Fields(I)->SetVisible(false);
        for (int N = 0; N < Lines->Count(); ++N) {
            std::vector<std::string> Parts = SplitFieldLine(Lines->Get(N), '\t');
            // Padding to three parts lets a line that holds only a name be read; its empty width
            // then goes to StrToInt.
            Parts.resize(std::max<std::size_t>(Parts.size(), 3));
            TField* Field = DataSet->FindField(Parts[0]);
            if (Field == nullptr)
                continue;
            Field->SetDisplayWidth(StrToInt(Parts[1]));
            Field->SetDisplayLabel(Parts[2]);
            // N counts lines, so a line naming an unknown field still uses up a position.
            Field->SetIndex(N);
            Field->SetVisible(true);
        }
    } catch (...) {
        // A width that is no number: the controls come back all the same.
        DataSet->EnableControls();
        // Rethrown after the controls are enabled again, so the caller still sees the conversion
        // error.
        throw;
    }
    DataSet->EnableControls();
}

bool FindColumnLine(TStrings* Lines, const std::string& FieldName, int& Index)
{
    if (Lines == nullptr)
        return false;
    for (int I = 0; I < Lines->Count(); ++I) {
        const std::string Line = Lines->Get(I);
        // The name is the text before the first tab; a line without a tab is compared whole. Index
        // is written only on success.
        if (AnsiSameText(Line.substr(0, Line.find('\t')), FieldName)) {
            Index = I;
            return true;
        }
    }
    return false;
}

std::string FindFieldByDisplayLabel(TDataSet* DataSet, const std::string& Label)
{
    const std::string Wanted = WithBlanksForTildes(Label);
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        // The first field in field order whose label matches wins; "" means no field matched.
        if (AnsiSameText(WithBlanksForTildes(Field->DisplayLabel()), Wanted))
            return Field->FieldName();
    }
    return "";
}

int IndexOfTextIgnoringCase(TStrings* Lines, const std::string& Text)
{
    if (Lines == nullptr)
        return -1;
    for (int I = 0; I < Lines->Count(); ++I)
        if (AnsiSameText(Lines->Get(I), Text))
            return I;
    return -1;
}

} // namespace wwcommon
