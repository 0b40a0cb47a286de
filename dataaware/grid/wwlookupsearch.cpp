/*
 * Searches a lookup combo's lookup table and sets its order. PerformSearch stops the combo's
 * search timer, then uses SearchByIndex for an active library table with index fields (or a dBase
 * one with a key field) and SearchSequentially otherwise. The sequential path goes through
 * LocateLookupValue: the library's FindValue, field matching, Locate or the combo's custom search
 * handler. Afterwards PerformSearch reads the found record into the list and completes the edit
 * text. SetLookupOrder switches the index between the lookup fields and the first display column
 * and sets FKeyField, which KeyFieldPosition and FindLookupValue use. Results and searched texts
 * live in the combo's FState, which its other parts share.
 */
#include "dataaware/grid/wwlookupsearch.h"

#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwlocate.h"
#include "dataaware/base/wwquery.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasetlocate.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/db/tabledesc.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

#include <algorithm>

namespace {

// The hourglass for a sequential search, the previous cursor back afterwards.
class THourGlass {
public:
    THourGlass()
    {
        if (Screen != nullptr) {
            FCursor = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~THourGlass()
    {
        if (Screen != nullptr)
            Screen->SetCursor(FCursor);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TCursor FCursor = crDefault;
};

TLocateOptions LocateOptions(bool Partial, bool CaseSensitive)
{
    TLocateOptions Options;
    if (!CaseSensitive)
        Options.Include(loCaseInsensitive);
    if (Partial)
        Options.Include(loPartialKey);
    return Options;
}

TwwLocateMatchType MatchType(bool Partial)
{
    return Partial ? mtPartialMatchStart : mtExactMatch;
}

} // namespace

// Example: a 6-byte text whose bytes 1 and 2 form one two-byte character, cut to 2: byte 2 is a
// continuation byte, so End backs up to 1 and only the first byte is kept.
std::string CutUtf8ToBytes(const std::string& Value, std::size_t Size)
{
    if (Value.size() <= Size)
        return Value;
    std::size_t End = Size;
    // Back to the start of the character the cut would split.
    while (End > 0 && IsUtf8Continuation(Value[End]))
        --End;
    return Value.substr(0, End);
}

std::string CutToFieldSize(const std::string& Value, TField* Field)
{
    if (Field == nullptr || Field->DataType() != ftString || Field->Size() <= 0)
        return Value;
    return CutUtf8ToBytes(Value, static_cast<std::size_t>(Field->Size()));
}

bool TwwLookupSearch::UsesSequentialPath() const
{
    if (FCombo.OnPerformCustomSearch)
        return true;
    auto* Table = dynamic_cast<TwwTable*>(FCombo.LookupTable());
    if (Table == nullptr || !Table->Active())
        return true;
    // A dBase table takes the index path once a key field is set, whatever its index definitions
    // report.
    if (Table->IsDBaseTable() && !FKeyField.empty())
        return false;
    return Table->IndexDefs()->Count() == 0 || Table->IndexFieldCount() == 0;
}

int TwwLookupSearch::KeyFieldPosition() const
{
    auto* Table = dynamic_cast<TwwTable*>(FCombo.LookupTable());
    if (Table == nullptr || !Table->Active() || Table->IndexFieldCount() == 0)
        return -1;
    if (FKeyField.empty())
        return 0;
    for (int I = 0; I < Table->IndexFieldCount(); ++I)
        if (SameText(Table->IndexFields(I)->FieldName(), FKeyField))
            return I;
    return -1;
}

void TwwLookupSearch::SetLookupOrder(bool ForDisplay)
{
    // Only an active TTable has an order to switch, and a library table driven by query text keeps
    // its order too.
    auto* Table = dynamic_cast<TTable*>(FCombo.LookupTable());
    if (Table == nullptr || !Table->Active())
        return;
    auto* WwTable = dynamic_cast<TwwTable*>(Table);
    if (WwTable != nullptr && wwcommon::TableUsesQueryText(WwTable))
        return;
    const std::string& LookupField = FCombo.LookupField();
    if (!ForDisplay) {
        if (LookupField.empty())
            return;
        if (Table->MasterSource() != nullptr) {
            const std::vector<std::string> Parts = SplitFieldNames(LookupField);
            if (Parts.empty())
                return;
            FKeyField = Parts.back();
            // The key's current value is read before the index switch and searched again after it,
            // to return to the record that was current.
            const std::string Value = LookupFieldText(Table->FindField(FKeyField));
            if (WwTable != nullptr)
                WwTable->SelectIndexForFields(LookupField);
            FindLookupValue(Value, FKeyField, false);
        } else if (WwTable != nullptr) {
            WwTable->SelectIndexForFields(LookupField);
        } else {
            Table->SetIndexFieldNames(LookupField);
        }
        return;
    }
    if (!FCombo.OrderByDisplay())
        return;
    TStringList* Selected = FCombo.Selected();
    std::string Remembered;
    // With no columns chosen, the first lookup field (the list's display field for a linked
    // lookup) becomes the one column, as name, width and label separated by tabs.
    if (Selected->Count() == 0) {
        const std::vector<std::string> Parts = SplitFieldNames(LookupField);
        std::string Name = Parts.empty() ? std::string() : Parts.front();
        if (FCombo.IsLinkedLookup())
            Name = FCombo.List()->DisplayFieldName();
        if (TField* F = Table->FindField(Name))
            Selected->Add(F->FieldName() + "\t" + std::to_string(F->DisplayWidth()) + "\t" +
                          F->DisplayLabel());
    } else {
        const std::string Line = Selected->Strings(0);
        Remembered = LookupFieldText(Table->FindField(Line.substr(0, Line.find('\t'))));
    }
    if (Selected->Count() == 0)
        return;
    const std::string First = Selected->Strings(0).substr(0, Selected->Strings(0).find('\t'));
    if (WwTable != nullptr)
        WwTable->SelectIndexForFirstField(Selected);
    else
        wwcommon::UseIndexForFields(Table, First);
    // For a detail table the first column becomes the key field, and the value remembered from it
    // before the switch is searched again; that value is empty when the column was just added.
    if (Table->MasterSource() != nullptr) {
        FKeyField = First;
        FindLookupValue(Remembered, FKeyField, false);
    }
}

bool TwwLookupSearch::SearchSequentially(const std::string& Text, bool& Stop)
{
    TwwPopupGrid* List = FCombo.List();
    const bool CaseSensitive = FCombo.SeqSearchOptions().Contains(ssoCaseSensitive);
    const std::string& Display = List->DisplayFieldName();
    // Matching is partial while the list is open, while typing opened it, or when an editable
    // combo shows the match text; otherwise the whole display value must match.
    const bool Partial = FCombo.ListVisible() || FCombo.FState.TypingDropDown ||
                         (FCombo.CanEditValue() && FCombo.ShowMatchText());
    bool Found = LocateLookupValue(Text, Display, Partial, CaseSensitive, false);
    // A partial miss where value and display share a field clears the value and sets Stop, so
    // PerformSearch returns before storing Found or LastSearched.
    if (Partial && !Found && List->ValueIsDisplay()) {
        List->SetValueText(0, "");
        Stop = true;
        return false;
    }
    FCombo.FState.TextAtLastSearch = FCombo.Text();
    List->SetDisplayText(LookupFieldText(List->DisplayField()));
    // Example: typed "abcd" while the record shows "abc": that record cannot be the match, so
    // Found is false.
    if (FCombo.Text().size() > List->DisplayValue().size())
        Found = false;
    return Found;
}

bool TwwLookupSearch::SearchByIndex(const std::string& Text, bool Partial)
{
    // PerformSearch calls this only when UsesSequentialPath is false, which requires an active
    // TwwTable, so the static cast holds.
    auto* Table = static_cast<TwwTable*>(FCombo.LookupTable());
    TwwPopupGrid* List = FCombo.List();
    SetLookupOrder(true);
    const std::string& Display = List->DisplayFieldName();
    const int Pos = KeyFieldPosition();
    const bool FirstIsDisplay =
        Table->IndexFieldCount() > 0 && SameText(Table->IndexFields(0)->FieldName(), Display);
    // The key heads the index but the display field does not, so the display field is searched by
    // value, and only when sequential search is enabled; a key field absent from the index is also
    // searched by value.
    if (Pos == 0 && !FirstIsDisplay) {
        if (!FCombo.SeqSearchOptions().Contains(ssoEnabled))
            return false;
        return FindLookupValue(Text, Display, Partial);
    }
    if (Pos < 0)
        return FindLookupValue(Text, FKeyField, Partial);
    if (Partial)
        return Table->FindNearestText(Text, Pos);
    // An exact search fills the index fields before the key with the current record's values, at
    // most the first two, then the text; for example Pos 1 gives {first index field's value,
    // Text}.
    std::vector<std::string> Keys;
    for (int I = 0; I < Pos && I < 2; ++I)
        Keys.push_back(Table->IndexFields(I)->AsString());
    Keys.push_back(Text);
    const bool Found = FindKeyTexts(Table, Keys);
    FCombo.FState.TextAtLastSearch = FCombo.Text();
    List->SetDisplayText(Table->IndexFields(Pos)->EditText());
    return Found;
}

void TwwLookupSearch::PerformSearch()
{
    TwwDBCustomLookupCombo& C = FCombo;
    C.SearchTimer()->SetEnabled(false);
    TDataSet* Table = C.LookupTable();
    const std::string Text = C.Text();
    // Nothing to do when the text is the one last searched, when there is no table, or when the
    // table is closed with no custom handler to search it.
    if (Text == C.FState.LastSearched || Table == nullptr ||
        (!Table->Active() && !C.OnPerformCustomSearch))
        return;
    bool DropAtEnd = false;
    const bool Hidden = !C.ListVisible();
    // With the list closed, display order is set for match-text completion in a csDropDown combo,
    // or for auto drop-down, which also opens the list at the end.
    if (Hidden && !C.AutoDropDown() && C.ShowMatchText() && C.Style() == csDropDown &&
        !Text.empty()) {
        SetLookupOrder(true);
    } else if (Hidden && C.AutoDropDown() && !Text.empty()) {
        SetLookupOrder(true);
        DropAtEnd = true;
    }
    TwwPopupGrid* List = C.List();
    bool Found = false;
    if (UsesSequentialPath()) {
        if ((!C.SeqSearchOptions().Contains(ssoEnabled) && !C.OnPerformCustomSearch) ||
            List->DisplayFieldName().empty())
            return;
        bool Stop = false;
        // When the text is not editable, the list's current value is searched instead.
        Found = SearchSequentially(C.TextEditable() ? Text : List->Value(), Stop);
        if (Stop)
            return;
    } else {
        Found = SearchByIndex(Text, C.ListVisible() || C.FState.TypingDropDown);
    }
    C.FState.Found = Found;
    if (Table->Active()) {
        List->ReadValueFields();
        // The record the list now shows is the one Enter takes.
        if (Found && List->DisplayField() != nullptr)
            List->SetDisplayText(List->DisplayField()->AsString());
    }
    if (!C.ListVisible())
        List->SetSelectedRow(-1);
    // Completion is skipped for one search while LastSearched holds the no-completion mark; the
    // assignment after this block replaces the mark.
    if (C.ShowMatchText() && Found && C.FState.LastSearched != wwNoCompletionMark) {
        const int Caret = C.SelStart();
        // Example: typed "Smi" with the caret at 3, record shows "Smith": the text becomes "Smith"
        // with start 3 and length 2, so "th" is selected for the next key to overwrite. A caret at
        // 0 takes the whole text as typed.
        const std::string Typed = Caret == 0 ? Text : Text.substr(0, std::size_t(Caret));
        const std::string Shown = LookupFieldText(List->DisplayField());
        if (!Shown.empty()) {
            C.SetText(Shown);
            C.TCustomEdit::SetModified(true);
            C.SetSelStart(static_cast<int>(Typed.size()));
            C.SetSelLength(static_cast<int>(Shown.size()) - static_cast<int>(Typed.size()));
        }
        if (!C.ListVisible())
            List->SetSelectedRow(0);
    }
    C.FState.LastSearched = C.Text();
    // The list opens only after the search has positioned the table, and clearing TypingDropDown
    // keeps later searches from opening it again.
    if (DropAtEnd && C.FState.TypingDropDown) {
        C.DropDown();
        C.FState.TypingDropDown = false;
    }
}

bool TwwLookupSearch::FindLookupValue(const std::string& Value, const std::string& FieldName,
                                      bool Partial)
{
    TDataSet* Table = FCombo.LookupTable();
    if (Table == nullptr || !Table->Active())
        return false;
    const bool CaseSensitive = FCombo.SeqSearchOptions().Contains(ssoCaseSensitive);
    auto* WwTable = dynamic_cast<TwwTable*>(Table);
    // A detail table is scanned unless the index field right after its master fields is FieldName;
    // for example master fields "A;B" need FieldName at index position 2.
    bool DetailScan = false;
    int MasterCount = 0;
    if (WwTable != nullptr && WwTable->MasterSource() != nullptr) {
        MasterCount = static_cast<int>(SplitFieldNames(WwTable->MasterFields()).size());
        DetailScan = WwTable->IndexFieldCount() <= MasterCount ||
                     !SameText(WwTable->IndexFields(MasterCount)->FieldName(), FieldName);
    }
    TField* Field = Table->FindField(FieldName);
    // An exact search for the value the current record already holds, ignoring case, succeeds
    // without moving.
    if (!Partial && Field != nullptr && AnsiSameText(Field->AsString(), Value))
        return true;
    if (DetailScan)
        return WwTable->FindValue(Table, Value, FieldName, MatchType(Partial), CaseSensitive);
    if (WwTable != nullptr && WwTable->MasterSource() != nullptr)
        return WwTable->FindNearestText(Value, MasterCount);
    const int Pos = KeyFieldPosition();
    // A nearest-key search runs at the key field's index position when it is in the index and
    // either a key field is set or FieldName heads the index; anything else falls back to
    // LocateLookupValue.
    if (WwTable != nullptr && Pos >= 0 &&
        (!FKeyField.empty() || SameText(WwTable->IndexFields(0)->FieldName(), FieldName)))
        return WwTable->FindNearestText(Value, Pos);
    return LocateLookupValue(Value, FieldName, Partial, CaseSensitive, false);
}

bool TwwLookupSearch::LocateLookupValue(const std::string& Value, const std::string& FieldName,
                                        bool Partial, bool CaseSensitive, bool PerformLookup)
{
    TwwDBCustomLookupCombo& C = FCombo;
    // A search started from within the custom handler returns false at once instead of recursing.
    if (C.FState.CustomSearchRunning)
        return false;
    TDataSet* Table = C.LookupTable();
    if (Table == nullptr)
        return false;
    bool Result = false;
    auto* WwTable = dynamic_cast<TwwTable*>(Table);
    if (WwTable != nullptr && !C.OnPerformCustomSearch) {
        if (!Table->Active())
            return false;
        Result = WwTable->FindValue(Table, Value, FieldName, MatchType(Partial), CaseSensitive);
    } else {
        TField* Field = Table->Active() ? Table->FindField(FieldName) : nullptr;
        if (FieldName.find(';') == std::string::npos && Field != nullptr &&
            Field->AsString() == Value) {
            Result = true;
        } else {
            // A string field holds no more than its size.
            const std::string Searched = CutToFieldSize(Value, Field);
            if (C.OnPerformCustomSearch) {
                // The handler is called only with a non-empty text that the field accepts, and it
                // reports success through Result.
                if ((Field != nullptr && !wwcommon::IsNonEmptyValidTextForField(Field, Searched)) ||
                    Searched.empty())
                    return false;
                TFlagScope Update(C.FState.InternalUpdate);
                TFlagScope Running(C.FState.CustomSearchRunning);
                C.DoPerformCustomSearch(FieldName, Searched, PerformLookup, Result);
            } else if (!Searched.empty() && Field != nullptr &&
                       wwcommon::IsValidTextForField(Field, Searched)) {
                const bool CalcOrLookup = Field->IsCalcField();
                // Without the library's settings object its default: Locate.
                const TwwIntl* Intl = DefaultIntl();
                // When the settings turn off Locate, the search goes through
                // MatchOrLocateFieldValue; a calculated field goes there too, always ignoring
                // case, and only the remaining fields use Locate.
                if (Intl != nullptr && !Intl->UseLocateMethodForSearch()) {
                    Result = MatchOrLocateFieldValue(Table, Searched, FieldName, MatchType(Partial),
                                                     CaseSensitive);
                } else if (CalcOrLookup) {
                    Result = MatchOrLocateFieldValue(Table, Searched, FieldName, MatchType(Partial),
                                                     false);
                } else {
                    // The hourglass shows for the Locate alone and is restored when Busy leaves
                    // scope, even on an exception.
                    THourGlass Busy;
                    Result = Table->Locate(FieldName, Variant(Searched),
                                           LocateOptions(Partial, CaseSensitive));
                }
            } else {
                return false;
            }
        }
    }
    // Example: a partial search for "smi" that lands on "Smith" stays found; a record whose field
    // does not contain the searched text anywhere, ignoring case, turns it into a miss; with no
    // field the result stands.
    if (Result) {
        TField* Field = Table->Active() ? Table->FindField(FieldName) : nullptr;
        // Confirmed only when the record's field holds the value.
        std::string Searched = CutToFieldSize(Value, Field);
        if (Field != nullptr &&
            AnsiUpperCase(Field->AsString()).find(AnsiUpperCase(Searched)) == std::string::npos)
            Result = false;
    }
    return Result;
}
