/*
 * Keeps a lookup combo's lookup data source, the names of up to three value fields and of the
 * display field, and cached texts: V1 to V3 for the value fields and D for the display.
 * UpdateLookupFields derives the names from LookupField, or for a linked lookup from the bound
 * field's lookup links, and from the first Selected column. ResetLookup reruns it and clears the
 * cache when the table or lookup field changes. SetValue and SearchDisplay derive display from
 * value or value from display by moving the table through FindCurrent, FindLinked and
 * LocateCurrent, which call back into the combo's search and ordering.
 */
#include "dataaware/grid/wwlookupvalues.h"

#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "dataaware/grid/wwlookupsearch.h"
#include "platform/db/datasetlocate.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace {

// The pairs of a LookupLinks line: master and lookup field names, ';' between all.
std::vector<std::pair<std::string, std::string>> LookupLinkPairs(const std::string& Line)
{
    // Names are taken two at a time and an unpaired last name is dropped: "A;X;B;Y;C" gives (A,X)
    // and (B,Y).
    const std::vector<std::string> Names = SplitFieldNames(Line);
    std::vector<std::pair<std::string, std::string>> Pairs;
    for (std::size_t I = 0; I + 1 < Names.size(); I += 2)
        Pairs.emplace_back(Names[I], Names[I + 1]);
    return Pairs;
}

} // namespace

const char* const wwDuplicateSourceText = "Unable to use duplicate DataSource and LookupSource";

std::string LookupFieldText(TField* Field)
{
    return Field != nullptr ? Field->AsString() : std::string();
}

// Editing the column list recomputes the field names without raising, so a missing lookup field
// never throws from there.
TwwLookupValues::TwwLookupValues(TwwDBCustomLookupCombo& Combo)
    : FCombo(Combo), FSource(std::make_unique<TDataSource>(nullptr)),
      FSelected(std::make_unique<TStringList>())
{
    // The display field is the first column's.
    FSelected->OnChange = [this](TObject*) { UpdateLookupFields(false); };
}

TwwLookupValues::~TwwLookupValues() = default;

TDataSet* TwwLookupValues::LookupTable() const
{
    return FSource->DataSet();
}

bool TwwLookupValues::LookupActive() const
{
    return LookupTable() != nullptr && LookupTable()->Active();
}

void TwwLookupValues::SetLookupTable(TDataSet* Value)
{
    if (Value != nullptr && Value == FCombo.BoundDataSet())
        throw EInvalidOperation(wwDuplicateSourceText);
    FSource->SetDataSet(Value);
    ResetLookup();
}

void TwwLookupValues::SetLookupField(const std::string& Value)
{
    if (Value == FLookupField)
        return;
    FLookupField = Value;
    ResetLookup();
}

void TwwLookupValues::ResetLookup()
{
    // Names are recomputed first, so a missing first lookup field throws before the cache is
    // touched, and DataChange then runs with the new names.
    UpdateLookupFields(true);
    V1.clear();
    V2.clear();
    V3.clear();
    FCombo.FWriter->DataChange();
}

TField* TwwLookupValues::ValueField(int Index) const
{
    if (!LookupActive() || FValueNames[Index].empty())
        return nullptr;
    return LookupTable()->FindField(FValueNames[Index]);
}

TField* TwwLookupValues::DisplayField() const
{
    if (!LookupActive() || FDisplayName.empty())
        return nullptr;
    return LookupTable()->FindField(FDisplayName);
}

bool TwwLookupValues::ValueIsDisplay() const
{
    return !FValueNames[0].empty() && SameText(FValueNames[0], FDisplayName);
}

void TwwLookupValues::UpdateLookupFields(bool Raise)
{
    for (std::string& Name : FValueNames)
        Name.clear();
    FDisplayName.clear();
    FCount = 0;
    if (!LookupActive() || FLookupField.empty())
        return;
    TDataSet* Table = LookupTable();
    TField* Bound = FCombo.BoundField();
    // For a linked lookup on a calculated field, the value fields are the lookup side of the bound
    // field's link pairs, and the lookup result field is the display field when no columns are
    // chosen.
    if (FCombo.IsLinkedLookup() && Bound != nullptr && Bound->Calculated()) {
        TDataSet* BoundSet = FCombo.BoundDataSet();
        const auto Pairs =
            LookupLinkPairs(wwcommon::GetLookupLinkForField(BoundSet, Bound->FieldName()));
        if (FSelected->Count() == 0) {
            const std::string Result =
                wwcommon::GetLookupResultFieldName(BoundSet, Bound->FieldName());
            if (Table->FindField(Result) != nullptr)
                FDisplayName = Result;
        }
        for (std::size_t I = 0; I < Pairs.size() && I < 3; ++I)
            if (Table->FindField(Pairs[I].second) != nullptr) {
                FValueNames[I] = Pairs[I].second;
                // FCount is one past the highest slot filled, so slots may have gaps: with slots 0
                // and 2 filled it is 3.
                FCount = static_cast<int>(I) + 1;
            }
    } else {
        const std::vector<std::string> Parts = SplitFieldNames(FLookupField);
        for (std::size_t I = 0; I < Parts.size() && I < 3; ++I)
            if (TField* F = Table->FindField(Parts[I])) {
                FValueNames[I] = F->FieldName();
                FCount = static_cast<int>(I) + 1;
            }
        // Only the plain path throws, and only with Raise; on either path an empty slot 0 ends
        // with no display field.
        if (FValueNames[0].empty() && Raise)
            throw EInvalidOperation("Field '" + FLookupField + "' not found");
    }
    if (FValueNames[0].empty())
        return;
    // A chosen first column that exists in the table wins as display field; otherwise the linked
    // result field is used, and failing that the first value field.
    if (FSelected->Count() > 0) {
        const std::string Line = FSelected->Strings(0);
        const std::string Name = Line.substr(0, Line.find('\t'));
        if (Table->FindField(Name) != nullptr) {
            FDisplayName = Name;
            return;
        }
    }
    if (FDisplayName.empty())
        FDisplayName = FValueNames[0];
}

void TwwLookupValues::ReadValueFields()
{
    // V1 is always overwritten, and is empty without a field; V2 and V3 keep their previous text
    // when their fields are absent.
    V1 = LookupFieldText(ValueField(0));
    if (ValueField(1) != nullptr)
        V2 = LookupFieldText(ValueField(1));
    if (ValueField(2) != nullptr)
        V3 = LookupFieldText(ValueField(2));
}

void TwwLookupValues::SetValue(const std::string& Text)
{
    if (LookupActive() && FCombo.DataLink()->Active() && FCombo.BoundDataSet() == LookupTable())
        throw EInvalidOperation(wwDuplicateSourceText);
    if (!LookupActive() || ValueField(0) == nullptr)
        return;
    V1 = Text;
    SelectedRow = -1;
    // The display text comes from the bound field for a linked lookup while ShowingBound is
    // positive, from the value when both share a field, and otherwise from the record FindCurrent
    // reaches; it is empty when no record is found.
    if (ShowingBound > 0 && FCombo.IsLinkedLookup() && FCombo.BoundField() != nullptr)
        D = FCombo.BoundField()->AsString();
    else if (ValueIsDisplay())
        D = V1;
    else if (FindCurrent(false))
        D = LookupFieldText(DisplayField());
    else
        D.clear();
}

bool TwwLookupValues::SearchLastPair(const std::string& KeyField, const std::string& LookupKey)
{
    TDataSet* Table = LookupTable();
    // The key value is read from the bound dataset's master-side field and searched for on the
    // lookup side.
    TField* Key = FCombo.BoundDataSet()->FindField(KeyField);
    const std::string Value = LookupFieldText(Key);
    auto* WwTable = dynamic_cast<TwwTable*>(Table);
    if (WwTable != nullptr && WwTable->MasterSource() != nullptr)
        return FCombo.FindLookupValue(Value, LookupKey, false);
    if (WwTable != nullptr) {
        FCombo.SetLookupOrder(false);
        return FCombo.FindLookupValue(Value, LookupKey, false);
    }
    return FCombo.LocateLookupValue(Value, LookupKey, false, false, false);
}

bool TwwLookupValues::FindLinked(bool& Handled)
{
    Handled = false;
    TField* Bound = FCombo.BoundField();
    if (!FCombo.IsLinkedLookup() || Bound == nullptr)
        return false;
    // Handled is set before any search, so even a linked lookup with empty key lists keeps
    // FindCurrent from running its own search.
    Handled = true;
    TDataSet* Table = LookupTable();
    bool Result = false;
    if (Bound->Lookup()) {
        const std::vector<std::string> Keys = SplitFieldNames(Bound->KeyFields());
        const std::vector<std::string> LookKeys = SplitFieldNames(Bound->LookupKeyFields());
        if (Keys.empty() || LookKeys.empty())
            return false;
        auto* WwTable = dynamic_cast<TwwTable*>(Table);
        // Several key fields on both sides are located at once with an array of the bound record's
        // key values, except on a detail table; a single key or a detail table searches the last
        // pair only.
        if (Keys.size() > 1 && LookKeys.size() > 1 &&
            (WwTable == nullptr || WwTable->MasterSource() == nullptr)) {
            if (WwTable != nullptr)
                FCombo.SetLookupOrder(false);
            std::vector<Variant> Values;
            for (const std::string& Key : Keys)
                Values.push_back(Variant(LookupFieldText(FCombo.BoundDataSet()->FindField(Key))));
            Result = Table->Locate(Bound->LookupKeyFields(), Variant::ArrayOf(Values), {});
        } else {
            Result = SearchLastPair(Keys.back(), LookKeys.back());
        }
    } else {
        const auto Pairs = LookupLinkPairs(
            wwcommon::GetLookupLinkForField(FCombo.BoundDataSet(), Bound->FieldName()));
        if (!Pairs.empty())
            Result = SearchLastPair(Pairs.back().first, Pairs.back().second);
    }
    return Result;
}

bool TwwLookupValues::FindCurrent(bool WithDisplayOrder)
{
    FListFound = false;
    if (!LookupActive())
        return false;
    auto* WwTable = dynamic_cast<TwwTable*>(LookupTable());
    TwwSearchScope Scope(WwTable);
    bool Handled = false;
    const bool LinkedFound = FindLinked(Handled);
    if (Handled) {
        FListFound = LinkedFound;
        // The linked search runs in lookup order, and display order is applied afterwards when
        // asked for; a miss leaves the table on its first record with the value cache empty.
        if (WithDisplayOrder)
            FCombo.SetLookupOrder(true);
        if (FListFound) {
            ReadValueFields();
        } else {
            LookupTable()->First();
            V1.clear();
            V2.clear();
            V3.clear();
        }
        return FListFound;
    }
    if (!FLookupField.empty())
        FCombo.SetLookupOrder(false);
    if (LookupTable()->State() == dsSetKey)
        return false;
    // With no bound dataset and value and display sharing a field, the edit text is the value to
    // find.
    if (FCombo.BoundDataSet() == nullptr && ValueIsDisplay()) {
        V1 = FCombo.Text();
        D = V1;
    }
    FListFound = LocateCurrent();
    if (WithDisplayOrder) {
        FCombo.FState.Found = FListFound || FCombo.Text().empty();
        FCombo.FState.TextAtLastSearch = FCombo.Text();
        FCombo.SetLookupOrder(true);
        if (!FListFound)
            LookupTable()->First();
    }
    return FListFound;
}

bool TwwLookupValues::LocateCurrent()
{
    if (FLookupField.empty())
        return false;
    TField* Bound = FCombo.BoundField();
    const std::string Value = Bound != nullptr ? Bound->AsString() : V1;
    // A null bound field finds nothing, while an empty value that is not null is still searched.
    if (Value.empty() && Bound != nullptr && Bound->IsNull())
        return false;
    const bool CaseSensitive = FCombo.SeqSearchOptions().Contains(ssoCaseSensitive);
    if (FCombo.FSearch->UsesSequentialPath())
        return FCombo.LocateLookupValue(Value, FValueNames[0], false, CaseSensitive, true);
    auto* WwTable = dynamic_cast<TwwTable*>(LookupTable());
    if (WwTable == nullptr)
        return false;
    // With more value fields, the index key is the value plus, for each extra field, the bound
    // dataset's field of the same name or else the cached V2/V3; for example "CustNo;Branch" gives
    // {bound value, Branch}.
    if (ValueField(1) != nullptr) {
        std::vector<std::string> Keys{Value};
        TDataSet* BoundSet = FCombo.BoundDataSet();
        for (int I = 1; I < 3; ++I)
            if (ValueField(I) != nullptr) {
                TField* Same = BoundSet != nullptr ? BoundSet->FindField(FValueNames[I]) : nullptr;
                Keys.push_back(Same != nullptr ? Same->AsString() : (I == 1 ? V2 : V3));
            }
        return FindKeyTexts(WwTable, Keys);
    }
    if (WwTable->MasterSource() != nullptr)
        return FCombo.FindLookupValue(Value, FValueNames[0], false);
    return FindKeyTexts(WwTable, {Value});
}

void TwwLookupValues::SearchDisplay(const std::string& Text)
{
    // An unchanged display text leaves value and position as they are.
    if (D == Text)
        return;
    FListFound = false;
    SelectedRow = -1;
    bool Found = false;
    // The search is for the value cached in V1, not for the new text: sequentially, within a
    // detail table, or by index key.
    if (LookupActive() && !V1.empty()) {
        const bool CaseSensitive = FCombo.SeqSearchOptions().Contains(ssoCaseSensitive);
        auto* WwTable = dynamic_cast<TwwTable*>(LookupTable());
        if (FCombo.FSearch->UsesSequentialPath() || WwTable == nullptr)
            Found = FCombo.LocateLookupValue(V1, FValueNames[0], false, CaseSensitive, false);
        else if (WwTable->MasterSource() != nullptr)
            Found = FCombo.FindLookupValue(V1, FValueNames[0], false);
        else
            Found = FindKeyTexts(WwTable, {V1});
    }
    FListFound = Found;
    FCombo.FState.Found = Found || FCombo.Text().empty();
    FCombo.FState.TextAtLastSearch = FCombo.Text();
    D = Text;
    // Afterwards the value follows the new text when both share a field and comes from the found
    // record otherwise; on a miss both are cleared.
    if (ValueIsDisplay())
        V1 = D;
    else if (Found)
        V1 = LookupFieldText(ValueField(0));
    else {
        D.clear();
        V1.clear();
    }
}
