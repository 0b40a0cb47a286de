// platform/db/indexdefs.cpp: index definitions, their published properties, and their
// translation to and from the engine's description of a table.
#include "platform/db/indexdefs.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

namespace {

// The static local runs the registration once per process. The option enumeration is registered
// first, because the Options property is published with that type.
void PublishIndexDef()
{
    static const bool Done = [] {
        RegisterIndexOptions();
        using D = TIndexDef;
        TPublished<D>()
            .Property("Name", &D::Name, &D::SetName)
            .Property("CaseInsFields", &D::CaseInsFields, &D::SetCaseInsFields)
            .Property("DescFields", &D::DescFields, &D::SetDescFields)
            .Property("Expression", &D::Expression, &D::SetExpression)
            .Property("Fields", &D::Fields, &D::SetFields)
            .Property("Options", &D::Options, &D::SetOptions)
            .Default(TIndexOptions{});
        return true;
    }();
    (void)Done;
}

// Matches names without regard to case.
bool ListHas(const std::vector<std::string>& List, const std::string& Name)
{
    for (const std::string& Item : List)
        if (SameText(Item, Name))
            return true;
    return false;
}

// The fields of Fields that List names, or "" when that is all of them.
std::string SubsetText(const std::vector<std::string>& All, const std::vector<std::string>& Some)
{
    // Only the counts are compared: a Some list as long as All is taken to name every field and is
    // written as "". For example, with All A;B;C, Descending A;C gives "A;C", while all three give
    // "". This matches ToIndexDesc, where an empty list means every field.
    if (Some.size() == All.size())
        return "";
    std::string Result;
    for (const std::string& Name : Some)
        Result += (Result.empty() ? "" : ";") + Name;
    return Result;
}

} // namespace

void RegisterIndexOptions()
{
    static const bool Done = [] {
        RegisterEnumeration<TIndexOption>({"ixPrimary", "ixUnique", "ixDescending",
                                           "ixCaseInsensitive", "ixExpression", "ixNonMaintained"});
        return true;
    }();
    (void)Done;
}

// The requested names must be a leading run of the index's fields, in order and compared without
// regard to case. With index fields A;B;C, "A;B" matches but "B" does not. Expression indexes
// never match, and a case-insensitive request needs ixCaseInsensitive.
bool IndexMapsToFields(const TIndexDesc& Index, const std::string& Fields, bool CaseInsensitive)
{
    std::vector<std::string> Names = SplitFieldNames(Fields);
    if (Names.empty() || Index.Options.Contains(ixExpression) || Names.size() > Index.Fields.size())
        return false;
    if (CaseInsensitive && !Index.Options.Contains(ixCaseInsensitive))
        return false;
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (!SameText(Names[I], Index.Fields[I].Name))
            return false;
    return true;
}

// TIndexDef

TIndexDef::TIndexDef(TCollection* Collection) : TCollectionItem(Collection)
{
    PublishIndexDef();
}

void TIndexDef::SetName(const std::string& Value)
{
    // The equality test is case-sensitive, so a rename from "idx" to "IDX" reaches the duplicate
    // check, finds this same item, and is allowed. Empty names are never checked, because
    // FindIndex("") would match any other unnamed definition.
    if (Value == FName)
        return;
    if (auto* Defs = dynamic_cast<TIndexDefs*>(Collection()); Defs != nullptr && !Value.empty()) {
        TIndexDef* Other = Defs->FindIndex(Value);
        if (Other != nullptr && Other != this)
            DatabaseErrorFmt("Duplicate name '%s' in TIndexDefs", Value);
    }
    FName = Value;
    Changed(false);
}

void TIndexDef::SetFields(const std::string& Value)
{
    FFields = Value;
    Changed(false);
}

void TIndexDef::SetExpression(const std::string& Value)
{
    FExpression = Value;
    Changed(false);
}

void TIndexDef::SetOptions(TIndexOptions Value)
{
    FOptions = Value;
    Changed(false);
}

void TIndexDef::SetDescFields(const std::string& Value)
{
    FDescFields = Value;
    Changed(false);
}

void TIndexDef::SetCaseInsFields(const std::string& Value)
{
    FCaseInsFields = Value;
    Changed(false);
}

std::string TIndexDef::FieldExpression() const
{
    // An expression index reports its expression; any other index reports its field list.
    return FOptions.Contains(ixExpression) ? FExpression : FFields;
}

TIndexDesc TIndexDef::ToIndexDesc() const
{
    TIndexDesc Desc;
    Desc.Name = FName;
    Desc.Options = FOptions;
    // An expression index gets a single unnamed field that carries the descending and case flags
    // of the whole index.
    if (FOptions.Contains(ixExpression)) {
        Desc.Expression = FExpression;
        Desc.Fields.push_back(
            TIndexField{"", FOptions.Contains(ixDescending), FOptions.Contains(ixCaseInsensitive)});
        return Desc;
    }
    std::vector<std::string> Desc_ = SplitFieldNames(FDescFields);
    std::vector<std::string> CaseIns = SplitFieldNames(FCaseInsFields);
    for (const std::string& Name : SplitFieldNames(FFields)) {
        TIndexField Field;
        Field.Name = Name;
        // With ixDescending, an empty DescFields makes every field descend; otherwise only the
        // listed fields do. For example, Fields "A;B" with DescFields "B" gives A ascending and B
        // descending. Without the option, the list is ignored. Case insensitivity follows the same
        // rule.
        Field.Descending =
            FOptions.Contains(ixDescending) && (Desc_.empty() || ListHas(Desc_, Name));
        Field.CaseInsensitive =
            FOptions.Contains(ixCaseInsensitive) && (CaseIns.empty() || ListHas(CaseIns, Name));
        Desc.Fields.push_back(Field);
    }
    return Desc;
}

void TIndexDef::AssignDesc(const TIndexDesc& Desc)
{
    // The fields are set directly, not through the setters, so no duplicate-name check runs and
    // only the one Changed at the end is raised.
    FName = Desc.Name;
    FOptions = Desc.Options;
    FExpression = Desc.Options.Contains(ixExpression) ? Desc.Expression : "";
    FFields = Desc.Options.Contains(ixExpression) ? "" : Desc.FieldsText();
    std::vector<std::string> All, Descending, CaseIns;
    for (const TIndexField& Field : Desc.Fields) {
        All.push_back(Field.Name);
        if (Field.Descending)
            Descending.push_back(Field.Name);
        if (Field.CaseInsensitive)
            CaseIns.push_back(Field.Name);
    }
    bool Expression = Desc.Options.Contains(ixExpression);
    // Each subset list is left empty when no field, or every field, has the flag.
    FDescFields = Expression || Descending.empty() ? "" : SubsetText(All, Descending);
    FCaseInsFields = Expression || CaseIns.empty() ? "" : SubsetText(All, CaseIns);
    Changed(false);
}

void TIndexDef::Assign(const TPersistent* Source)
{
    // A copy from another TIndexDef also bypasses SetName, so a duplicate name can arrive this
    // way. Any other source goes to the base class.
    if (auto* Def = dynamic_cast<const TIndexDef*>(Source)) {
        FName = Def->FName;
        FFields = Def->FFields;
        FExpression = Def->FExpression;
        FOptions = Def->FOptions;
        FDescFields = Def->FDescFields;
        FCaseInsFields = Def->FCaseInsFields;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

std::string TIndexDef::GetDisplayName() const
{
    return FName.empty() ? TCollectionItem::GetDisplayName() : FName;
}

// TIndexDefs

TIndexDefs::TIndexDefs(TUpdater Updater)
    : TCollection(CollectionItemClass<TIndexDef>()), FUpdater(std::move(Updater))
{
    PublishIndexDef();
}

TIndexDef* TIndexDefs::Add(const std::string& Name, const std::string& Fields,
                           TIndexOptions Options)
{
    // The duplicate is rejected before anything is added, so a failing call leaves the collection
    // unchanged.
    if (!Name.empty() && FindIndex(Name) != nullptr)
        DatabaseErrorFmt("Duplicate name '%s' in TIndexDefs", Name);
    BeginUpdate();
    try {
        TIndexDef* Def = AddIndexDef();
        Def->SetName(Name);
        // The Fields argument becomes the expression when ixExpression is among the options.
        if (Options.Contains(ixExpression))
            Def->SetExpression(Fields);
        else
            Def->SetFields(Fields);
        Def->SetOptions(Options);
        EndUpdate();
        return Def;
    } catch (...) {
        // EndUpdate runs before the rethrow, so every BeginUpdate stays paired.
        EndUpdate();
        throw;
    }
}

void TIndexDefs::Update()
{
    // The updater runs at most once until Update(Item) clears FUpdated. If it throws, FUpdated
    // stays false, so the next call tries again.
    if (FUpdated)
        return;
    if (FUpdater) {
        // While FUpdating is set, definitions the updater changes do not mark the list stale or
        // fire OnChanged.
        FUpdating = true;
        try {
            FUpdater(*this);
        } catch (...) {
            FUpdating = false;
            throw;
        }
        FUpdating = false;
    }
    FUpdated = true;
}

void TIndexDefs::Assign(const TTableDesc& Table)
{
    // The previous FUpdating value is restored rather than cleared, so a call from inside the
    // updater leaves it set. This replaces every definition with the table's indexes.
    bool WasUpdating = FUpdating;
    FUpdating = true;
    BeginUpdate();
    try {
        Clear();
        for (const TIndexDesc& Index : Table.Indexes)
            AddIndexDef()->AssignDesc(Index);
    } catch (...) {
        EndUpdate();
        FUpdating = WasUpdating;
        throw;
    }
    EndUpdate();
    FUpdating = WasUpdating;
}

int TIndexDefs::IndexOf(const std::string& Name) const
{
    // A linear search without regard to case that returns -1 when nothing matches. An empty name
    // matches the first unnamed definition.
    for (int I = 0; I < Count(); ++I)
        if (SameText(Items(I)->Name(), Name))
            return I;
    return -1;
}

TIndexDef* TIndexDefs::FindIndex(const std::string& Name) const
{
    int I = IndexOf(Name);
    return I < 0 ? nullptr : Items(I);
}

TIndexDef* TIndexDefs::Find(const std::string& Name) const
{
    TIndexDef* Def = FindIndex(Name);
    if (Def == nullptr)
        DatabaseErrorFmt(DBConsts::SIndexNotFound, Name);
    return Def;
}

TIndexDef* TIndexDefs::GetIndexForFields(const std::string& Fields, bool CaseInsensitive) const
{
    // Two passes. The first looks for an exact list; the second looks for a definition whose list
    // starts with the wanted one at a ";" boundary. Wanted "A;B" matches "A;B;C" but not "A;BC".
    // Descending and expression indexes are skipped. Wanted is trimmed but Have is not, and any
    // spaces around ";" must agree on both sides.
    const std::string Wanted = UpperCase(Trim(Fields));
    for (bool Exact : {true, false}) {
        for (int I = 0; I < Count(); ++I) {
            TIndexDef* Def = Items(I);
            TIndexOptions Options = Def->Options();
            if (Options.Contains(ixDescending) || Options.Contains(ixExpression))
                continue;
            if (CaseInsensitive && !Options.Contains(ixCaseInsensitive))
                continue;
            std::string Have = UpperCase(Def->Fields());
            if (Exact
                    ? Have == Wanted
                    : Have.size() > Wanted.size() && Have.compare(0, Wanted.size(), Wanted) == 0 &&
                          Have[Wanted.size()] == ';')
                return Def;
        }
    }
    return nullptr;
}

TIndexDef* TIndexDefs::FindIndexForFields(const std::string& Fields) const
{
    TIndexDef* Def = GetIndexForFields(Fields, false);
    if (Def == nullptr)
        Def = GetIndexForFields(Fields, true);
    // Raises when neither search finds a definition.
    if (Def == nullptr)
        DatabaseErrorFmt(DBConsts::SNoIndexForFields, Fields);
    return Def;
}

void TIndexDefs::GetItemNames(TStrings* List) const
{
    List->BeginUpdate();
    try {
        List->Clear();
        // Only named definitions are listed. EndUpdate also runs on failure, so the list's update
        // count stays balanced.
        for (const std::string& Name : Names())
            List->Add(Name);
    } catch (...) {
        List->EndUpdate();
        throw;
    }
    List->EndUpdate();
}

std::vector<std::string> TIndexDefs::Names() const
{
    std::vector<std::string> Result;
    for (int I = 0; I < Count(); ++I)
        if (!Items(I)->Name().empty())
            Result.push_back(Items(I)->Name());
    return Result;
}

void TIndexDefs::Update(TCollectionItem* Item)
{
    TCollection::Update(Item);
    // A definition changed by hand no longer describes what the engine has.
    if (!FUpdating) {
        FUpdated = false;
        if (OnChanged)
            OnChanged();
    }
}
