#include "dataaware/base/wwlocate.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/base/wwlocatematch.h"
#include "dataaware/base/wwrtfplaintext.h"
#include "platform/db/datasetlocate.h"
#include "platform/db/dbdataset.h"
#include "platform/db/dbfile.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/forms/form.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

#include <cctype>
#include <functional>
#include <vector>

namespace {

bool IsStringType(TFieldType Type)
{
    return Type == ftString || Type == ftFixedChar || Type == ftWideString;
}

bool IsMemoType(TFieldType Type)
{
    return Type == ftMemo || Type == ftFmtMemo;
}

// What the scan keeps in order, undone on every way out: the hourglass, disabled controls and
// the starting record (returned to when nothing was found).
class TScanGuard {
public:
    explicit TScanGuard(TDataSet* DataSet) : FDataSet(DataSet), FBookmark(DataSet->GetBookmark())
    {
        if (Screen != nullptr) {
            FCursor = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~TScanGuard()
    {
        if (FDisabled)
            FDataSet->EnableControls();
        if (!Found) {
            try {
                FDataSet->GotoBookmark(FBookmark);
            } catch (...) {
                // The starting record went away meanwhile: the dataset stays where it is.
            }
        }
        FDataSet->FreeBookmark(FBookmark);
        if (Screen != nullptr)
            Screen->SetCursor(FCursor);
    }
    TScanGuard(const TScanGuard&) = delete;
    TScanGuard& operator=(const TScanGuard&) = delete;

    void DisableControls()
    {
        if (!FDisabled) {
            FDataSet->DisableControls();
            FDisabled = true;
        }
    }
    bool Found = false;

private:
    TDataSet* FDataSet;
    TBookmark FBookmark;
    TCursor FCursor = crDefault;
    bool FDisabled = false;
};

// A memo's text as the search compares it: rich text as the plain text it shows, through the
// one hidden rich edit of the active form (of the application without one), made on first use
// and freed with its owner.
class TMemoReader {
public:
    explicit TMemoReader(TField* Field)
        : FField(Field), FRichField(wwcommon::IsRichTextField(Field, false))
    {
    }
    // Without a window system nobody owns it.
    ~TMemoReader()
    {
        if (FOwner == nullptr)
            delete FRichEdit;
    }
    TMemoReader(const TMemoReader&) = delete;
    TMemoReader& operator=(const TMemoReader&) = delete;

    // Whether every value is read as rich text, not only those that are.
    bool RichField() const { return FRichField; }
    static bool IsRichText(const std::string& Value) { return Value.rfind(RtfStart, 0) == 0; }

    std::string Text()
    {
        std::string Value = FField->AsString();
        if (!FRichField && !IsRichText(Value))
            return Value;
        if (FRichEdit == nullptr) {
            FOwner = Screen != nullptr && Screen->ActiveForm() != nullptr
                         ? static_cast<TComponent*>(Screen->ActiveForm())
                         : Application;
            if (FOwner != nullptr)
                FRichEdit = dynamic_cast<TRichEdit*>(FOwner->FindComponent(RichEditName));
        }
        const bool Made = FRichEdit == nullptr;
        std::string Plain = RtfBufferToPlainText(FOwner, Value, FStream, FRichEdit);
        if (Made && FOwner != nullptr)
            FRichEdit->SetName(RichEditName);
        return Plain;
    }

    static constexpr const char* RtfStart = "{\\rtf";

private:
    static constexpr const char* RichEditName = "wwLocateRichText";

    TField* FField;
    bool FRichField; // the control types name a rich edit for it
    TComponent* FOwner = nullptr;
    std::unique_ptr<TMemoryStream> FStream;
    TRichEdit* FRichEdit = nullptr;
};

// A condition every record that matches a text field meets, so that the engine passes over
// most others without handing them out: the folded compare of Locate for exact and start
// matches, a GLOB for anywhere (the only one for a memo). None for other fields, and for texts
// a GLOB cannot stand for.
TCursorCondition TextPrefilter(const TTableDesc& Table, int FieldNo, TFieldType Type,
                               TwwLocateMatchType MatchType, bool CaseSensitive,
                               const std::string& Text)
{
    if (!(IsStringType(Type) || (IsMemoType(Type) && MatchType == mtPartialMatchAny)) ||
        Text.empty())
        return TCursorCondition();
    const std::string& Column = Table.Fields.at(static_cast<std::size_t>(FieldNo - 1)).Name;
    if (MatchType != mtPartialMatchAny) {
        TLocateOptions Options;
        if (!CaseSensitive)
            Options.Include(loCaseInsensitive);
        if (MatchType == mtPartialMatchStart)
            Options.Include(loPartialKey);
        return TDataSetLocate::Condition(Table, Column, Variant(Text), Options);
    }
    const auto Literal = [](char C) {
        return C == '*' || C == '?' || C == '[' ? std::string("[") + C + "]" : std::string(1, C);
    };
    // Each text the first character may stand as; one pattern per text. SQLite runs "*x..."
    // as a search for x, but "*[xX]..." as a full compare at every position, several times
    // slower: so a first letter without case becomes one pattern per case (and per other
    // character folding to it) rather than one set.
    std::vector<std::string> Firsts;
    std::string Rest;
    if (CaseSensitive) {
        Firsts.push_back(Literal(Text[0]));
        for (std::size_t I = 1; I < Text.size(); ++I)
            Rest += Literal(Text[I]);
    } else {
        const std::string Glob = FoldedKeyGlob(Text, false);
        if (Glob.empty())
            return TCursorCondition();
        Rest = FoldedKeyGlob(Text.substr(1), false);
        const char Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[0])));
        if (Upper >= 'A' && Upper <= 'Z') {
            Firsts = {std::string(1, Upper), std::string(1, static_cast<char>(Upper + 32))};
            // The other folds are characters beyond ASCII, each lead byte starting one.
            const std::string Folds = AnsiLetterFoldsOf(Upper);
            for (const char Byte : Folds) {
                if ((static_cast<unsigned char>(Byte) & 0xC0) != 0x80)
                    Firsts.emplace_back();
                Firsts.back() += Byte;
            }
        } else {
            Firsts.push_back(Literal(Text[0]));
        }
    }
    std::string Where;
    std::vector<TRawValue> Patterns;
    for (const std::string& First : Firsts) {
        TRawValue Pattern;
        Pattern.Kind = TRawValue::rkText;
        Pattern.Bytes = "*" + First + Rest + "*";
        Patterns.push_back(std::move(Pattern));
        Where += (Where.empty() ? "(" : " OR ") + QuoteIdentifier(Column) + " GLOB ?" +
                 std::to_string(Patterns.size());
    }
    return TCursorCondition(Where + ")", std::move(Patterns));
}

// A memo's prefilter lets its rich-text values through as well: they match by the plain text
// they show, which no GLOB on the stored text can tell. They are the texts from "{\rtf" up to
// (not including) "{\rtg": two compares, cheaper than one more GLOB on every record.
TCursorCondition MemoPrefilter(const TTableDesc& Table, int FieldNo, TCursorCondition Prefilter)
{
    if (Prefilter.Where.empty())
        return Prefilter;
    const std::string Column =
        QuoteIdentifier(Table.Fields.at(static_cast<std::size_t>(FieldNo - 1)).Name);
    std::string Bound = TMemoReader::RtfStart;
    for (int End = 0; End < 2; ++End) {
        TRawValue Value;
        Value.Kind = TRawValue::rkText;
        Value.Bytes = Bound;
        Prefilter.Params.push_back(std::move(Value));
        ++Bound.back();
    }
    const std::size_t Low = Prefilter.Params.size() - 1;
    Prefilter.Where = "(" + Prefilter.Where + " OR (" + Column + " >= ?" + std::to_string(Low) +
                      " AND " + Column + " < ?" + std::to_string(Low + 1) + "))";
    return Prefilter;
}

// The engine's records after the current one, read without moving the dataset: Test says
// for each whether the scan ends there (true) and the answer is whether the cursor ended on a
// record. A table's cursor seeks the first such record in one read, passing over those that
// fail Prefilter; other cursors are read record by record.
bool ScanEngineCursor(TBDEDataSet* DataSet, int FieldNo, TFieldType Type,
                      const TCursorCondition& Prefilter,
                      const std::function<bool(const std::string& Value)>& Test)
{
    const std::size_t Column = static_cast<std::size_t>(FieldNo - 1);
    const auto Ends = [&](const TCursorRecord& Record) {
        return Column < Record.Values.size() && Test(EngineValueText(Record.Values[Column], Type));
    };
    if (TEngineCursor* Cursor = DataSet->Handle())
        return Cursor->FindFirst(Prefilter, true, Ends);
    TCursorHandle* Cursor = DataSet->CursorHandle();
    TCursorRecord Record;
    DBIResult Code;
    while ((Code = dbGetNextRecord(Cursor, Record)) == DBIERR_NONE)
        if (Ends(Record))
            return true;
    if (Code != DBIERR_EOF)
        throw EDBEngineError(Code, "Cannot read the next record");
    return false;
}

// Whether the current index is without case (its first key field).
bool IndexWithoutCase(TTable* Table)
{
    return wwcommon::CurrentIndexCaseInsensitive(Table);
}

} // namespace

bool LocateFieldValue(bool FromFirst, TDataSet* DataSet, const std::string& FieldName,
                      bool UseLocate, bool CaseSensitive, TwwLocateMatchType MatchType,
                      const std::string& Text)
{
    DataSet->CheckBrowseMode();
    TField* Field = DataSet->FindField(FieldName);
    if (Field == nullptr) {
        MessageDlg("Field " + FieldName + " not found.", mtWarning, {mbOK}, 0);
        return false;
    }
    DataSet->UpdateCursorPos();
    const TFieldType Type = Field->DataType();
    // A text that cannot be a value of the field's type equals none of its values.
    if (MatchType == mtExactMatch && !wwcommon::IsKeyTextOfFieldType(Type, Text))
        return false;
    const TwwLocateMatch Match(Text, MatchType, CaseSensitive, Type);
    const std::string& T = Match.Target();
    bool Ordered = false;

    // The index answers for certain when the searched field leads it.
    auto* Table = dynamic_cast<TTable*>(DataSet);
    if (Table != nullptr && !wwcommon::TableUsesQueryText(Table) && !IsMemoType(Type)) {
        Table->IndexDefs()->Update();
        TField* Key = Table->IndexFieldCount() > 0 ? Table->IndexFields(0) : nullptr;
        if (Key != nullptr && SameText(Key->FieldName(), Field->FieldName())) {
            const std::string Current = Match.Fold(Field->AsString());
            const bool SameCase = IndexWithoutCase(Table) != CaseSensitive;
            if (MatchType == mtExactMatch && (Current != T || FromFirst) && Type != ftBoolean &&
                (!IsStringType(Type) || SameCase))
                return Table->FindKey({Variant(T)});
            if (MatchType == mtPartialMatchStart && IsStringType(Type) && SameCase) {
                Ordered = true;
                const bool Starts = Current.compare(0, T.size(), T) == 0;
                if (FromFirst || !Starts) {
                    if (!FromFirst && CompareStr(T, Current) < 0)
                        return false;
                    Table->FindNearest({Variant(T)});
                    return Match.Fold(Key->AsString()).compare(0, T.size(), T) == 0;
                }
            }
        }
    }

    TScanGuard Guard(DataSet);
    std::unique_ptr<TMemoReader> Memo;
    if (IsMemoType(Type))
        Memo = std::make_unique<TMemoReader>(Field);
    if (FromFirst) {
        DataSet->First();
        DataSet->UpdateCursorPos();
        if (!DataSet->IsEmpty() &&
            (Memo ? Match.TextMatches(Memo->Text()) : Match.Matches(Field->AsString()))) {
            Guard.Found = true;
            return true;
        }
    }
    if (DataSet->IsEmpty())
        return false;

    auto* Engine = dynamic_cast<TBDEDataSet*>(DataSet);
    if (Memo && !Memo->RichField() && Engine != nullptr && Field->FieldNo() > 0 &&
        !wwcommon::IsCalcLookupOrNonBDEField(Field)) {
        // The engine passes over the records the prefilter leaves out; a rich-text value ends
        // the scan, to be read as the plain text it shows where the dataset stands on it.
        const TCursorCondition Prefilter =
            MemoPrefilter(Engine->CursorHandle()->Table(), Field->FieldNo(),
                          TextPrefilter(Engine->CursorHandle()->Table(), Field->FieldNo(), Type,
                                        MatchType, CaseSensitive, Text));
        bool Rich = false;
        const auto Ends = [&](const std::string& Value) {
            Rich = TMemoReader::IsRichText(Value);
            return Rich || Match.TextMatches(Value);
        };
        while (ScanEngineCursor(Engine, Field->FieldNo(), Type, Prefilter, Ends)) {
            if (Rich)
                Guard.DisableControls();
            DataSet->Resync(TResyncMode{rmExact, rmCenter});
            if (!Rich || Match.TextMatches(Memo->Text())) {
                Guard.Found = true;
                return true;
            }
        }
        return false;
    }
    if (Memo) {
        Guard.DisableControls();
        for (DataSet->Next(); !DataSet->Eof(); DataSet->Next())
            if (Match.TextMatches(Memo->Text())) {
                Guard.Found = true;
                return true;
            }
        return false;
    }

    const bool Slow = wwcommon::IsCalcLookupOrNonBDEField(Field);
    if (Slow)
        Guard.DisableControls();
    if (FromFirst && (MatchType == mtExactMatch || MatchType == mtPartialMatchStart) &&
        (UseLocate || (FindingValueUsesLocate() &&
                       wwcommon::InheritsFromClassName(DataSet, "TCustomADODataSet"))) &&
        !wwcommon::IsCalculatedOrLookupField(Field)) {
        TLocateOptions Options;
        if (!CaseSensitive)
            Options.Include(loCaseInsensitive);
        if (MatchType == mtPartialMatchStart)
            Options.Include(loPartialKey);
        Guard.Found = DataSet->Locate(FieldName, Variant(Text), Options);
        return Guard.Found;
    }

    bool Stopped = false;
    const auto Ends = [&](const std::string& Value) {
        if (Match.Matches(Value))
            return true;
        // In index order nothing further can match once a record does not.
        Stopped = Ordered;
        return Stopped;
    };
    if (!Slow && Engine != nullptr && Field->FieldNo() > 0) {
        // An ordered scan must see the record that ends it, so it reads them all.
        const TCursorCondition Prefilter =
            Ordered ? TCursorCondition()
                    : TextPrefilter(Engine->CursorHandle()->Table(), Field->FieldNo(), Type,
                                    MatchType, CaseSensitive, Text);
        if (ScanEngineCursor(Engine, Field->FieldNo(), Type, Prefilter, Ends) && !Stopped) {
            DataSet->Resync(TResyncMode{rmExact, rmCenter});
            Guard.Found = true;
        }
        return Guard.Found;
    }
    for (DataSet->Next(); !DataSet->Eof(); DataSet->Next())
        if (Ends(Field->AsString())) {
            Guard.Found = !Stopped;
            return Guard.Found;
        }
    return false;
}

bool MatchOrLocateFieldValue(TDataSet* DataSet, const std::string& Text,
                             const std::string& FieldName, TwwLocateMatchType MatchType,
                             bool CaseSensitive)
{
    if (TField* Field = DataSet->FindField(FieldName)) {
        const std::string Value = Field->AsString();
        if (CaseSensitive ? Value == Text : AnsiLowerCase(Value) == AnsiLowerCase(Text))
            return true;
    }
    return LocateFieldValue(true, DataSet, FieldName, false, CaseSensitive, MatchType, Text);
}
