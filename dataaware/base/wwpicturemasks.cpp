// dataaware/base/wwpicturemasks.cpp: the PictureMasks lines, the check before posting and the
// key filter of a masked plain edit.
#include "dataaware/base/wwpicturemasks.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/base/wwpicturevalidator.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/sound.h"

namespace wwcommon {

namespace {

struct TMaskEntry {
    std::string Mask;
    bool AutoFill = true;
    bool SecondFlag = true;
};

// Splits the line at tabs and pads it to four parts, so a short line reads its missing parts as
// empty; a flag is true only when its part is exactly "T". For example, "Price\t#.##" gives the
// mask "#.##" with both flags false, unlike a field with no line at all, which keeps both flags
// true.
TMaskEntry ReadEntry(const std::string& Line)
{
    std::vector<std::string> Parts = SplitFieldLine(Line, '\t');
    Parts.resize(std::max<std::size_t>(Parts.size(), 4));
    return {Parts[1], Parts[2] == "T", Parts[3] == "T"};
}

// The name is the text before the first tab, or the whole line when there is none, compared
// without case; the first matching line wins when a field appears twice.
int FindEntry(TStrings* Lines, const std::string& FieldName)
{
    for (int I = 0; I < Lines->Count(); ++I) {
        const std::string Line = Lines->Get(I);
        if (AnsiSameText(Line.substr(0, Line.find('\t')), FieldName))
            return I;
    }
    return -1;
}

std::string Flag(bool Value)
{
    return Value ? "T" : "F";
}

} // namespace

void LookupPictureMaskInLines(TStrings* Lines, const std::string& FieldName, bool& AutoFill,
                              bool& SecondFlag, std::string& Mask)
{
    TMaskEntry Entry;
    Entry.Mask.clear();
    if (Lines != nullptr) {
        int Index = FindEntry(Lines, FieldName);
        if (Index >= 0)
            Entry = ReadEntry(Lines->Get(Index));
    }
    // Without an entry, the mask stays empty and both flags stay true.
    Mask = Entry.Mask;
    AutoFill = Entry.AutoFill;
    SecondFlag = Entry.SecondFlag;
}

void LookupPictureMask(TComponent* Owner, const std::string& FieldName, bool UseTableMask,
                       bool& AutoFill, bool& SecondFlag, std::string& Mask)
{
    TMaskEntry Entry;
    // The list is read first, so the flags come from the list even when the table's mask replaces
    // the list's mask.
    LookupPictureMaskInLines(wwcommon::ReadPictureMasksProperty(Owner), FieldName, Entry.AutoFill,
                             Entry.SecondFlag, Entry.Mask);
    auto Table = dynamic_cast<TwwTable*>(Owner);
    if (UseTableMask && Table != nullptr) {
        std::string Stored = GetTableStoredPictureMask(Table, FieldName);
        if (!Stored.empty()) {
            // The table's own mask wins; the list line follows it.
            if (!Entry.Mask.empty())
                WritePictureMaskEntry(Owner, FieldName, Stored, false, true, true, Entry.SecondFlag,
                                      Entry.AutoFill);
            Entry.Mask = Stored;
        }
    }
    Mask = Entry.Mask;
    AutoFill = Entry.AutoFill;
    SecondFlag = Entry.SecondFlag;
}

void WritePictureMaskEntry(TComponent* Owner, const std::string& FieldName, const std::string& Mask,
                           bool SetSecondFlag, bool SetAutoFill, bool SetMask, bool SecondFlag,
                           bool AutoFill)
{
    TStrings* Lines = wwcommon::ReadPictureMasksProperty(Owner);
    if (Lines == nullptr)
        return;
    std::string NewMask = Mask;
    // A mask the table keeps replaces the Mask argument before the old entry is consulted; with
    // SetMask off, the old line's mask is used instead.
    if (auto Table = dynamic_cast<TwwTable*>(Owner)) {
        std::string Stored = GetTableStoredPictureMask(Table, FieldName);
        if (!Stored.empty())
            NewMask = Stored;
    }
    const int Index = FindEntry(Lines, FieldName);
    if (Index >= 0) {
        TMaskEntry Old = ReadEntry(Lines->Get(Index));
        if (!SetMask)
            NewMask = Old.Mask;
        if (!SetAutoFill)
            AutoFill = Old.AutoFill;
        if (!SetSecondFlag)
            SecondFlag = Old.SecondFlag;
    }
    const std::string Line =
        FieldName + "\t" + NewMask + "\t" + Flag(AutoFill) + "\t" + Flag(SecondFlag);
    // An empty mask deletes an existing line; for a field without a line, an empty mask adds
    // nothing.
    if (Index >= 0 && NewMask.empty())
        Lines->Delete(Index);
    else if (Index >= 0)
        Lines->Put(Index, Line);
    else if (!NewMask.empty())
        Lines->Add(Line);
}

std::string GetTableStoredPictureMask(TTable* Table, const std::string& FieldName)
{
    auto wwTable = dynamic_cast<TwwTable*>(Table);
    if (wwTable == nullptr)
        return "";
    // A closed table knows its fields from their definitions.
    if (!wwTable->Active() && !wwTable->FieldDefs()->Updated() && !wwTable->TableName().empty())
        wwTable->FieldDefs()->Update();
    if (wwTable->FindField(FieldName) == nullptr && wwTable->FieldDefs()->IndexOf(FieldName) < 0)
        return "";
    return wwTable->GetValidityCheckMask(FieldName);
}

bool TextMatchesPictureMask(const std::string& Mask, const std::string& Text)
{
    if (Mask.empty())
        return true;
    // The validator runs without AutoFill on a copy, so the check never completes or changes the
    // text. Only pmComplete counts as a match, which means an empty text fails a non-empty mask.
    TwwPictureValidator Validator(Mask, false);
    std::string Checked = Text;
    return Validator.ApplyPicture(Checked, false) == pmComplete;
}

void ValidateFieldsAgainstPictureMasks(TDataSet* DataSet, const TwwInvalidValueEvent& Handler)
{
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        bool AutoFill = true;
        bool SecondFlag = true;
        std::string Mask;
        LookupPictureMask(DataSet, Field->FieldName(), true, AutoFill, SecondFlag, Mask);
        // Fields without a mask and read-only fields are not checked.
        if (Mask.empty() || Field->ReadOnly() || TextMatchesPictureMask(Mask, Field->Text()))
            continue;
        Field->FocusControl();
        if (Handler)
            Handler(DataSet, Field);
        const TwwIntl* Intl = DefaultIntl();
        const std::string Message = Intl != nullptr ? Intl->UserMessages()->PictureValidateError()
                                                    : TwwUserMessagesIntl().PictureValidateError();
        // The error is raised at the first failing field, so any fields after it are not checked.
        DatabaseError(Message + Field->DisplayName());
    }
}

bool HandlePictureMaskKey(TCustomEdit* Edit, const std::string& Mask, bool AutoFill, char& Key)
{
    // The key is cast to unsigned char so that bytes of 128 and above are not read as negative.
    const auto Code = static_cast<unsigned char>(Key);
    // Control keys, and the bytes of a character beyond ASCII (which arrive one by one), are
    // the edit's.
    if (Code < 32 || Code >= 127)
        return false;
    const std::string Text = Edit->Text();
    const int Length = static_cast<int>(Text.size());
    const int SelStart = Edit->SelStart();
    const int SelLength = Edit->SelLength();
    // Only typing at the end is filtered: the selection must reach the end of the text. For text
    // "12-3" with SelStart 1 and SelLength 1, 1 < 3, so the edit handles the key itself.
    if (SelStart < Length - SelLength)
        return false;

    TwwPictureValidator Validator(Mask, AutoFill);
    std::string Candidate = Text.substr(0, SelStart) + Key + Text.substr(SelStart + SelLength);
    const bool AllSelected = SelLength > 0 && SelLength == Length;
    const TwwPictureResult Result = Validator.ApplyPicture(Candidate, AutoFill);
    // Growth includes what AutoFill appends. With mask "##-##", text "1" and key '2', the
    // candidate "12" is filled to "12-". That gives a Growth of 2 and an incomplete result, so the
    // caret goes to 1 + 2 = 3, at the end.
    const int Growth = static_cast<int>(Candidate.size()) - Length;
    switch (Result) {
    case pmComplete:
        Edit->SetText(Candidate);
        Edit->SetSelStart(AllSelected  ? static_cast<int>(Candidate.size())
                          : Growth > 0 ? SelStart + Growth
                                       : SelStart + 1);
        Edit->SetSelLength(0);
        break;
    case pmIncomplete:
        Edit->SetText(Candidate);
        Edit->SetSelStart(AllSelected      ? static_cast<int>(Candidate.size())
                          : SelLength == 0 ? SelStart + Growth
                                           : SelStart + 1);
        break;
    // On an error the text stays as it was.
    case pmError:
        if (SelStart + SelLength >= Length)
            MessageBeep(0);
        break;
    default:
        break;
    }
    // Key is cleared on every path that reaches this point, including an error, so the edit never
    // inserts the key itself.
    Key = 0;
    return true;
}

} // namespace wwcommon
