// dataaware/base/wwtableindex.cpp: a table's indexes as the library's searches use them: the
// index for a list of fields, selecting it without losing the record, a key search that first
// asks whether the record already matches, and ranges from values or from another dataset.
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwtable.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/rtl/strings.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

using namespace wwcommon;

namespace {

enum TMatchKind { mkExact, mkPartial };

// The first definition whose fields begin with Fields (ignoring case), whose case-insensitive
// option is set exactly when CaseInsensitive, and that is exact (same list) or partial (";"
// after the prefix).
std::string FindIndex(TTable* Table, const std::string& Fields, bool CaseInsensitive,
                      TMatchKind Kind)
{
    // Both lists are compared in upper case. The definitions are refreshed only when they are
    // stale and the table has a name.
    const std::string Wanted = AnsiUpperCase(Fields);
    TIndexDefs* Defs = Table->IndexDefs();
    if (!Defs->Updated() && !Table->TableName().empty())
        Defs->Update();
    for (int I = 0; I < Defs->Count(); ++I) {
        TIndexDef* Def = Defs->Items(I);
        const std::string Has = AnsiUpperCase(Def->Fields());
        if (Has.compare(0, Wanted.size(), Wanted) != 0 || Has.size() < Wanted.size())
            continue;
        if (Def->Options().Contains(ixCaseInsensitive) != CaseInsensitive)
            continue;
        // Example: for "CUSTNO", the index fields "CUSTNO" are an exact match and "CUSTNO;ORDERNO"
        // a partial one. "CUSTNOX" is neither, because the character after the prefix is not ';'.
        if (Kind == mkExact ? Has.size() != Wanted.size()
                            : Has.size() == Wanted.size() || Has[Wanted.size()] != ';')
            continue;
        return Def->Name();
    }
    return "?";
}

std::string FirstPart(const std::string& List)
{
    // Example: "A;B" gives "A"; a list without ';' is returned whole.
    return List.substr(0, List.find(';'));
}

int CountParts(const std::string& List)
{
    // An empty list still counts as one part; "A;B;C" counts 3.
    int Count = 1;
    for (char C : List)
        Count += C == ';';
    return Count;
}

// A key value as the text the record's field is compared with.
std::string KeyText(const Variant& Value)
{
    // Null and unassigned values compare as "". Booleans become "True" or "False", and the
    // comparison lower-cases both sides.
    if (Value.IsNull() || Value.IsEmpty())
        return "";
    if (Value.VarType() == varBoolean)
        return Value.AsBoolean() ? "True" : "False";
    return Value.AsString();
}

bool CurrentRecordMatches(TTable* Table, const std::vector<Variant>& Values, int Last)
{
    // Values[0..Last] are compared with IndexFields 0..Last. The caller keeps Last within both
    // counts.
    for (int I = 0; I <= Last; ++I)
        if (AnsiLowerCase(KeyText(Values[I])) != AnsiLowerCase(Table->IndexFields(I)->AsString()))
            return false;
    return true;
}

bool IsSQLBased(TTable* Table)
{
    return Table->Database() != nullptr && Table->Database()->IsSQLBased();
}

} // namespace

std::string FindIndexForFieldsCase(TTable* Table, const std::string& Fields, bool CaseSensitive)
{
    // FindIndex takes the opposite flag, case-insensitive, so CaseSensitive is inverted. Every
    // exact match is tried before any partial one.
    std::string Name = FindIndex(Table, Fields, !CaseSensitive, mkExact);
    if (Name == "?")
        Name = FindIndex(Table, Fields, !CaseSensitive, mkPartial);
    return Name;
}

std::string TwwTable::FindIndexForFields(const std::string& Fields)
{
    // Search order: exact without case, exact with case, partial without case, partial with case.
    for (TMatchKind Kind : {mkExact, mkPartial})
        for (bool CaseInsensitive : {true, false}) {
            std::string Name = FindIndex(this, Fields, CaseInsensitive, Kind);
            if (Name != "?")
                return Name;
        }
    return "?";
}

bool TwwTable::SelectIndexForFields(const std::string& Fields)
{
    // No index is chosen while a Query text is set.
    if (Fields.empty() || !Trim(Query()->Text()).empty())
        return false;
    TIndexDefs* Defs = IndexDefs();
    if (Defs->Count() == 0 || SameText(Defs->Items(0)->Name(), Name() + "Index0"))
        Defs->Update();
    // When the first index field already carries the wanted name, the current index is kept
    // without a search.
    if (MasterSource() == nullptr && Active() && IndexFieldCount() > 0 &&
        AnsiSameText(IndexFields(0)->FieldName(), Fields))
        return true;

    TwwSearchScope Scope(this);
    std::string Found;
    if (MasterSource() == nullptr || LinkIndex) {
        Found = FindIndexForFields(Fields);
    } else {
        std::string List;
        const int Masters = CountParts(MasterFields());
        for (int I = 0; I < Masters && Active() && I < IndexFieldCount(); ++I)
            List += IndexFields(I)->FieldName() + ";";
        Found = FindIndexForFields(List + FirstPart(Fields));
    }
    if (Found == "?")
        return false;

    std::string Current = IndexName();
    // IndexFieldNames, when set, decides the current index through its definition.
    if (!IndexFieldNames().empty()) {
        TIndexDef* Def = Defs->GetIndexForFields(IndexFieldNames(), false);
        Current = Def != nullptr ? Def->Name() : std::string();
    }
    // The index changes only when it differs from the found one, and ChangeIndexKeepingPosition
    // keeps the record.
    if (!AnsiSameText(Current, Found) || (Current.empty() != Found.empty()))
        if (TIndexDef* Def = Defs->FindIndex(Found))
            ChangeIndexKeepingPosition(this, Def);
    return true;
}

bool TableFindKey(TTable* Table, const std::vector<Variant>& Values, int Last)
{
    if (Table->IndexFieldCount() == 0 || Values.empty())
        return false;
    // Example: three values and Last 5 give Last 2. With only two index fields, Last 2 reaches the
    // warning.
    Last = std::min(Last, static_cast<int>(Values.size()) - 1);
    // More values than index fields: the key cannot be searched.
    if (Last >= Table->IndexFieldCount()) {
        MessageDlg("Table " + Table->Name() + ": FindKey has too many lookup values for index " +
                       Table->IndexName(),
                   mtWarning, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    auto wwTable = dynamic_cast<TwwTable*>(Table);
    TwwSearchScope Scope(wwTable);
    const std::vector<Variant> Key(Values.begin(), Values.begin() + Last + 1);

    if (!IsSQLBased(Table) || wwTable == nullptr || !wwTable->SyncSQLByRange()) {
        if (wwTable != nullptr && wwTable->NarrowSearch())
            Table->CancelRange();
        // When the current record already matches, the table does not move.
        if (!Table->IsEmpty() && CurrentRecordMatches(Table, Key, Last))
            return true;
        return Table->FindKey(Key);
    }

    if (!Table->IsEmpty() && CurrentRecordMatches(Table, Key, Last))
        return true;
    // An empty first key cancels the range unless ExactRange is set, and the search answers false.
    if (KeyText(Key[0]).empty()) {
        if (!wwTable->ExactRange)
            Table->CancelRange();
        return false;
    }
    // ExactRange limits the table to records equal to the key. Otherwise the range runs from the
    // key to the end, and the first record must then match.
    if (wwTable->ExactRange)
        Table->SetRange(Key, Key);
    else
        wwTable->ApplyRangeEnd(Key);
    Table->First();
    return !Table->IsEmpty() && CurrentRecordMatches(Table, Key, Last);
}

void ApplyRangeFromDataSet(TTable* Table, TDataSet* Source)
{
    // A table ranged from itself, or from no source, is left alone.
    if (Table == Source || Source == nullptr)
        return;
    if (Screen != nullptr)
        Screen->SetCursor(crHourGlass);
    Table->DisableControls();
    try {
        Table->SetRangeStart();
        for (int I = 0; I < Table->IndexFieldCount(); ++I) {
            TField* Field = Table->IndexFields(I);
            // Index fields that the source lacks keep no start or end value.
            if (TField* From = Source->FindField(Field->FieldName()))
                Field->SetEditText(From->EditText());
        }
        Table->SetRangeEnd();
        Table->ApplyRange();
    } catch (...) {
        // The controls and the cursor are restored before the exception goes on.
        Table->EnableControls();
        if (Screen != nullptr)
            Screen->SetCursor(crDefault);
        throw;
    }
    Table->EnableControls();
    if (Screen != nullptr)
        Screen->SetCursor(crDefault);
}

std::string GetIndexFields(TTable* Table, const std::string& IndexName)
{
    TIndexDefs* Defs = Table->IndexDefs();
    // The definitions are refreshed on every call. Names compare ignoring case, so "" finds the
    // nameless primary index.
    Defs->Update();
    // The primary index is the nameless one here.
    for (int I = 0; I < Defs->Count(); ++I)
        if (AnsiSameText(Defs->Items(I)->Name(), IndexName))
            return Defs->Items(I)->Fields();
    return "";
}

std::string GetFirstIndexFieldName(TTable* Table)
{
    // IndexFieldNames comes before IndexName. An IndexName with no definition gives "".
    if (!Table->IndexFieldNames().empty())
        return FirstPart(Table->IndexFieldNames());
    if (!Table->IndexName().empty())
        if (TIndexDef* Def = Table->IndexDefs()->FindIndex(Table->IndexName()))
            return FirstPart(Def->Fields());
    return "";
}
