// platform/db/field.cpp: the field base, the field list and the field definitions.
#include "platform/db/field.h"

#include "platform/db/datasetstate.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

void PublishField()
{
    // The static initialiser runs the registration only on the first construction of any field;
    // every later call just reads Done.
    static const bool Done = [] {
        using F = TField;
        RegisterFieldTypes();
        RegisterEnumeration<TFieldKind>({"fkData", "fkCalculated", "fkLookup", "fkInternalCalc"});
        RegisterEnumeration<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
        // Calculated and Lookup only read and write FieldKind, and Index is the position in the
        // dataset's list, so all three are marked not stored; FieldKind itself is stored with
        // fkData as its default.
        TPublished<F>()
            .Property("Alignment", &F::Alignment, &F::SetAlignment)
            .Default(taLeftJustify)
            .Property("Calculated", &F::Calculated, &F::SetCalculated)
            .Stored(false)
            .Property("DisplayLabel", &F::DisplayLabel, &F::SetDisplayLabel)
            .Stored(&F::IsDisplayLabelStored)
            .Property("DisplayWidth", &F::DisplayWidth, &F::SetDisplayWidth)
            .Stored(&F::IsDisplayWidthStored)
            .Property("EditMask", &F::EditMask, &F::SetEditMask)
            .Property("FieldKind", &F::FieldKind, &F::SetFieldKind)
            .Default(fkData)
            .Property("FieldName", &F::FieldName, &F::SetFieldName)
            .Property("Index", &F::Index, &F::SetIndex)
            .Stored(false)
            .Property("KeyFields", &F::KeyFields, &F::SetKeyFields)
            .Property("Lookup", &F::Lookup, &F::SetLookup)
            .Stored(false)
            .Property("LookupDataSet", &F::LookupDataSet, &F::SetLookupDataSet)
            .Property("LookupKeyFields", &F::LookupKeyFields, &F::SetLookupKeyFields)
            .Property("LookupResultField", &F::LookupResultField, &F::SetLookupResultField)
            .Property("Origin", &F::Origin, &F::SetOrigin)
            .Property("ReadOnly", &F::ReadOnly, &F::SetReadOnly)
            .Default(false)
            .Property("Required", &F::Required, &F::SetRequired)
            .Default(false)
            .Property("Transliterate", &F::Transliterate, &F::SetTransliterate)
            .Default(true)
            .Property("Visible", &F::Visible, &F::SetVisible)
            .Default(true)
            .Field("OnChange", &F::OnChange, "TFieldNotifyEvent")
            .Field("OnGetText", &F::OnGetText, "TFieldGetTextEvent")
            .Field("OnSetText", &F::OnSetText, "TFieldSetTextEvent")
            .Field("OnValidate", &F::OnValidate, "TFieldNotifyEvent");
        return true;
    }();
    (void)Done;
}

} // namespace

// The public constructor gives the base type ftUnknown; the field kinds pass their own type
// through the protected constructor, and both paths run PublishField.
TField::TField(TComponent* AOwner) : TField(AOwner, ftUnknown) {}

TField::TField(TComponent* AOwner, TFieldType Type) : TComponent(AOwner), FDataType(Type)
{
    PublishField();
}

TField::~TField()
{
    // The field leaves its dataset's list while it is destroyed, so the list never keeps a pointer
    // to a deleted field.
    Destroying();
    if (FDataSet != nullptr)
        FDataSet->RemoveField(this);
}

void TField::SetDataSet(TDataSet* Value)
{
    // Assigning the current dataset again returns at once, so it raises no CheckInactive on an
    // active dataset.
    if (Value == FDataSet.Get())
        return;
    if (FDataSet != nullptr) {
        // The old dataset must be inactive unless it is being destroyed, so a dataset that is
        // tearing down can shed its fields while still active.
        if (!FDataSet->ComponentState().Contains(csDestroying))
            FDataSet->CheckInactive();
        FDataSet->RemoveField(this);
    }
    if (Value != nullptr) {
        // The new dataset must be inactive and must not already have a field of this name; both
        // checks raise before FDataSet is assigned or the field is added to the new list.
        Value->CheckInactive();
        if (!FFieldName.empty() && Value->FindField(FFieldName) != nullptr)
            DatabaseError(Format(DBConsts::SDuplicateFieldName, FFieldName), Value);
    }
    // FDataSet is set before AddField, so the dataset sees the field already pointing at it.
    FDataSet = Value;
    if (Value != nullptr)
        Value->AddField(this);
}

TComponent* TField::GetParentComponent() const
{
    return FDataSet.Get();
}

void TField::SetParentComponent(TComponent* Value)
{
    // While loading, only a dataset parent is taken and any other parent is ignored; outside
    // loading, a parent that is no dataset casts to nil and detaches the field.
    if (!ComponentState().Contains(csLoading) || dynamic_cast<TDataSet*>(Value) != nullptr)
        SetDataSet(dynamic_cast<TDataSet*>(Value));
}

void TField::SetFieldName(const std::string& Value)
{
    // The duplicate check is skipped when the new name differs only in case, since the one match
    // would be this field; Other != this covers the same case when the dataset's search finds this
    // field.
    if (FDataSet != nullptr && !AnsiSameText(Value, FFieldName)) {
        TField* Other = FDataSet->FindField(Value);
        if (Other != nullptr && Other != this)
            DatabaseError(Format(DBConsts::SDuplicateFieldName, Value), FDataSet.Get());
    }
    FFieldName = Value;
    PropertyChanged(true);
}

int TField::Index() const
{
    // A field on no dataset has no position and answers -1.
    return FDataSet != nullptr ? FDataSet->Fields()->IndexOf(this) : -1;
}

void TField::SetIndex(int Value)
{
    if (FDataSet != nullptr)
        FDataSet->Fields()->SetFieldIndex(this, Value);
}

// The size can change only while the dataset is inactive; the virtual CheckTypeSize lets each kind
// decide which sizes it takes.
void TField::SetSize(int Value)
{
    if (FDataSet != nullptr)
        FDataSet->CheckInactive();
    CheckTypeSize(Value);
    FSize = Value;
}

// The base field has no size: any value but 0 raises SInvalidFieldSize.
void TField::CheckTypeSize(int Value)
{
    if (Value != 0)
        DatabaseError(DBConsts::SInvalidFieldSize);
}

void TField::SetFieldKind(TFieldKind Value)
{
    // An unchanged kind returns before CheckInactive, so setting the same kind on an active
    // dataset does not raise.
    if (FFieldKind == Value)
        return;
    if (FDataSet != nullptr)
        FDataSet->CheckInactive();
    FFieldKind = Value;
}

void TField::SetCalculated(bool Value)
{
    // Turning Calculated off reverts only a calculated field to fkData; a lookup field with
    // SetCalculated(false) stays fkLookup.
    if (Value)
        SetFieldKind(fkCalculated);
    else if (FFieldKind == fkCalculated)
        SetFieldKind(fkData);
}

void TField::SetLookup(bool Value)
{
    if (Value)
        SetFieldKind(fkLookup);
    else if (FFieldKind == fkLookup)
        SetFieldKind(fkData);
}

void TField::SetKeyFields(const std::string& Value)
{
    FKeyFields = Value;
}

void TField::SetLookupDataSet(TDataSet* Value)
{
    // A field cannot look up in its own dataset (SCircularDataLink); nil is accepted and clears
    // the lookup dataset.
    if (Value != nullptr && Value == FDataSet.Get())
        DatabaseError(DBConsts::SCircularDataLink, this);
    FLookupDataSet = Value;
}

void TField::SetLookupKeyFields(const std::string& Value)
{
    FLookupKeyFields = Value;
}

void TField::SetLookupResultField(const std::string& Value)
{
    FLookupResultField = Value;
}

void TField::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    PropertyChanged(true);
}

void TField::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    PropertyChanged(true);
}

int TField::DisplayWidth() const
{
    // A width of 0 or less means unset and falls back to the kind's DefaultDisplayWidth (10 here),
    // matching IsDisplayWidthStored.
    return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth();
}

void TField::SetDisplayWidth(int Value)
{
    FDisplayWidth = Value;
    PropertyChanged(true);
}

std::string TField::DisplayLabel() const
{
    return FDisplayLabel.empty() ? FFieldName : FDisplayLabel;
}

void TField::SetDisplayLabel(const std::string& Value)
{
    // A label equal to the field name (compared case-sensitively) is kept empty, so it follows
    // later renames: label "Name" on field "Name", then renaming to "FullName", shows "FullName".
    FDisplayLabel = Value == FFieldName ? std::string() : Value;
    PropertyChanged(true);
}

std::string TField::DisplayName() const
{
    // DisplayName falls back from the label to the field name and then to the component name, so
    // error messages name something even for an unnamed field.
    if (!FDisplayLabel.empty())
        return FDisplayLabel;
    if (!FFieldName.empty())
        return FFieldName;
    return Name();
}

void TField::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    // Alignment and EditMask report deDataSetChange rather than a layout change.
    PropertyChanged(false);
}

void TField::SetEditMask(const std::string& Value)
{
    FEditMask = Value;
    PropertyChanged(false);
}

void TField::PropertyChanged(bool LayoutAffected)
{
    // Notification happens only while the dataset is active; changes on a closed dataset are
    // silent.
    if (FDataSet != nullptr && FDataSet->Active())
        FDataSet->NotifyEvent(LayoutAffected ? deLayoutChange : deDataSetChange, 0);
}

void TField::Bind(int FieldNo, int Offset)
{
    FFieldNo = FieldNo;
    FOffset = Offset;
}

bool TField::GetData(Variant& Value)
{
    // While Validate runs, reads answer the candidate value instead of the record, so OnValidate
    // sees what is about to be written; a null or empty candidate reads as blank.
    if (FValidating) {
        Value = FValidateValue;
        return !Value.IsNull() && !Value.IsEmpty();
    }
    if (FDataSet == nullptr)
        DatabaseError(Format(DBConsts::SDataSetMissing, DisplayName()));
    return FDataSet->GetFieldData(this, Value);
}

bool TField::GetTypedData(Variant& Data)
{
    if (!GetData(Data))
        return false;
    // A value the type holds is returned as it is; otherwise every branch raises with a message
    // chosen by type group, naming the text and the field, and no branch returns.
    if (!HeldAsStored(Data))
        return true;
    const std::string Text = VarToStr(Data);
    switch (FDataType) {
    case ftBoolean:
        DatabaseError(Format(DBConsts::SInvalidBoolValue, Text, DisplayName()));
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        DatabaseError(Format(DBConsts::SInvalidFloatValue, Text, DisplayName()));
    case ftDate:
    case ftTime:
    case ftDateTime:
        DatabaseError(Format(DBConsts::SFieldValueError, DisplayName()) + ": '" + Text + "'");
    default:
        DatabaseError(Format(DBConsts::SInvalidIntegerValue, Text, DisplayName()));
    }
}

void TField::SetData(const Variant& Value)
{
    if (FDataSet == nullptr)
        DatabaseError(Format(DBConsts::SDataSetMissing, DisplayName()));
    FDataSet->SetFieldData(this, Value);
}

void TField::Validate(const Variant& Value)
{
    // No handler means no check; FValidating also stops a handler that writes the field from
    // validating again.
    if (!OnValidate || FValidating)
        return;
    FValidating = true;
    FValidateValue = Value;
    try {
        OnValidate(this);
    } catch (...) {
        // The flag is cleared before rethrowing, so a refused value does not leave later reads
        // answering FValidateValue.
        FValidating = false;
        throw;
    }
    FValidating = false;
}

// Values and texts --------------------------------------------------------------------------

Variant TField::Value()
{
    Variant Data;
    if (!GetData(Data))
        return Variant::Null();
    return Data;
}

void TField::SetValue(const Variant& Value)
{
    // Null and empty both clear the field; any other value passes through ConvertValue, which is
    // the identity here and is overridden by the kinds.
    if (Value.IsNull() || Value.IsEmpty()) {
        Clear();
        return;
    }
    SetData(ConvertValue(Value));
}

Variant TField::ConvertValue(const Variant& Value)
{
    return Value;
}

bool TField::IsNull()
{
    Variant Data;
    return !GetData(Data);
}

void TField::Clear()
{
    SetData(Variant::Null());
}

// Every typed accessor of the base raises SFieldAccessError naming the field and the type asked
// for; the kinds override only the accessors they support.
[[noreturn]] void TField::AccessError(const std::string& TypeName) const
{
    DatabaseError(Format(DBConsts::SFieldAccessError, DisplayName(), TypeName));
}

std::string TField::AsString()
{
    Variant Data;
    return GetData(Data) ? VarToStr(Data) : std::string();
}

void TField::SetAsString(const std::string& Value)
{
    (void)Value;
    AccessError("String");
}

int TField::AsInteger()
{
    AccessError("Integer");
}

void TField::SetAsInteger(int Value)
{
    (void)Value;
    AccessError("Integer");
}

double TField::AsFloat()
{
    AccessError("Float");
}

void TField::SetAsFloat(double Value)
{
    (void)Value;
    AccessError("Float");
}

Currency TField::AsCurrency()
{
    // Currency goes through AsFloat, so a kind that supports floats gets AsCurrency without
    // overriding it, and one that does not raises the "Float" access error.
    return Currency::FromDouble(AsFloat());
}

void TField::SetAsCurrency(Currency Value)
{
    SetAsFloat(Value.ToDouble());
}

bool TField::AsBoolean()
{
    AccessError("Boolean");
}

void TField::SetAsBoolean(bool Value)
{
    (void)Value;
    AccessError("Boolean");
}

TDateTime TField::AsDateTime()
{
    AccessError("DateTime");
}

void TField::SetAsDateTime(TDateTime Value)
{
    (void)Value;
    AccessError("DateTime");
}

void TField::GetText(std::string& Text, bool DisplayText)
{
    (void)DisplayText;
    // The base text is the same for display and editing, and is empty for null.
    Text = AsString();
}

void TField::SetTextValue(const std::string& Value)
{
    // An empty text clears the field, whatever its type: a string field emptied by the user
    // holds no value, as a number field emptied does.
    if (Value.empty())
        Clear();
    else
        SetAsString(Value);
}

std::string TField::DisplayText()
{
    std::string Result;
    // An OnGetText handler replaces GetText entirely and is told true for the display text.
    if (OnGetText)
        OnGetText(this, Result, true);
    else
        GetText(Result, true);
    return Result;
}

std::string TField::EditText()
{
    std::string Result;
    // The same handler is told false here, for the text being edited.
    if (OnGetText)
        OnGetText(this, Result, false);
    else
        GetText(Result, false);
    return Result;
}

void TField::SetEditText(const std::string& Value)
{
    SetText(Value);
}

std::string TField::Text()
{
    // Edit states get the edit text; all other states, and a field on no dataset, get the display
    // text.
    if (FDataSet != nullptr && IsEditState(FDataSet->State()))
        return EditText();
    return DisplayText();
}

void TField::SetText(const std::string& Value)
{
    // An OnSetText handler replaces SetTextValue, so the rule that an empty text clears the field
    // does not apply when a handler is set.
    if (OnSetText)
        OnSetText(this, Value);
    else
        SetTextValue(Value);
}

bool TField::IsValidChar(char Ch)
{
    (void)Ch;
    return true;
}

void TField::Assign(const TPersistent* Source)
{
    // Assigning nil clears the value; another field copies its value (const_cast because Value is
    // not const); anything else goes to the component's Assign.
    if (Source == nullptr) {
        Clear();
        return;
    }
    if (auto* Field = dynamic_cast<const TField*>(Source)) {
        SetValue(const_cast<TField*>(Field)->Value());
        return;
    }
    TComponent::Assign(Source);
}

void TField::AssignValue(const Variant& Value)
{
    SetValue(Value);
}

bool TField::CanModify()
{
    // Calculated, lookup and internal-calc fields can be written only in dsSetKey; data fields
    // follow the dataset.
    if (FReadOnly || FDataSet == nullptr)
        return false;
    if (FFieldKind != fkData)
        return FDataSet->State() == dsSetKey;
    return FDataSet->CanModify();
}

void TField::FocusControl()
{
    if (FDataSet != nullptr && FDataSet->Active()) {
        TField* Field = this;
        // The event gets the address of a local pointer, valid only for the duration of
        // NotifyEvent.
        FDataSet->NotifyEvent(deFocusControl, reinterpret_cast<std::intptr_t>(&Field));
    }
}

// The list ----------------------------------------------------------------------------------

TField* TFields::Fields(int Index) const
{
    // An index outside 0..Count()-1 raises SFieldIndexError instead of reading past the list.
    if (Index < 0 || Index >= Count())
        DatabaseError(DBConsts::SFieldIndexError, FDataSet);
    return FList[static_cast<std::size_t>(Index)];
}

void TFields::Add(TField* Field)
{
    // Adding a field already in the list is ignored, so it appears only once.
    if (IndexOf(Field) < 0)
        FList.push_back(Field);
}

void TFields::Remove(TField* Field)
{
    // Removing a field not in the list does nothing.
    FList.erase(std::remove(FList.begin(), FList.end(), Field), FList.end());
}

void TFields::Clear()
{
    FList.clear();
}

int TFields::IndexOf(const TField* Field) const
{
    auto It = std::find(FList.begin(), FList.end(), Field);
    return It == FList.end() ? -1 : static_cast<int>(It - FList.begin());
}

void TFields::SetFieldIndex(TField* Field, int Value)
{
    int Current = IndexOf(Field);
    if (Current < 0)
        return;
    // The target is clamped: with 5 fields, index 9 becomes 4 and -2 becomes 0; an unknown field
    // is ignored.
    Value = std::clamp(Value, 0, Count() - 1);
    if (Value == Current)
        return;
    // After the erase, inserting at the clamped index still fits, because an index of Count()-1
    // now appends at the end.
    FList.erase(FList.begin() + Current);
    FList.insert(FList.begin() + Value, Field);
    if (FDataSet != nullptr && FDataSet->Active())
        FDataSet->NotifyEvent(deLayoutChange, 0);
}

TField* TFields::FindField(const std::string& FieldName) const
{
    // The first field whose name matches, ignoring case, wins.
    for (TField* Field : FList)
        if (AnsiSameText(Field->FieldName(), FieldName))
            return Field;
    return nullptr;
}

TField* TFields::FieldByName(const std::string& FieldName) const
{
    TField* Field = FindField(FieldName);
    if (Field == nullptr)
        DatabaseError(Format(DBConsts::SFieldNotFound, FieldName), FDataSet);
    return Field;
}

// Unlike FieldByName, an unknown number answers nil instead of raising.
TField* TFields::FieldByNumber(int FieldNo) const
{
    for (TField* Field : FList)
        if (Field->FieldNo() == FieldNo)
            return Field;
    return nullptr;
}

void TFields::GetFieldList(std::vector<TField*>& List, const std::string& FieldNames) const
{
    // List is appended to, not cleared; an unknown name raises with the earlier fields already
    // added.
    for (const std::string& Name : SplitFieldNames(FieldNames))
        List.push_back(FieldByName(Name));
}

// Definitions -------------------------------------------------------------------------------

TFieldDef::TFieldDef(TCollection* ACollection) : TCollectionItem(ACollection) {}

TField* TFieldDef::CreateField(TComponent* Owner, TDataSet* DataSet) const
{
    TFieldFactory Factory = FieldFactoryOf(FDataType);
    // A type with no factory raises SUnknownColumnType naming the dataset (empty when nil), the
    // field and the type.
    if (Factory == nullptr)
        DatabaseError(Format(DBConsts::SUnknownColumnType,
                             DataSet != nullptr ? DataSet->Name() : std::string(), FName,
                             FieldTypeName(FDataType)));
    TField* Field = Factory(Owner);
    try {
        // The size is set when nonzero or for the sized types, so a zero size on those still goes
        // through the kind's CheckTypeSize.
        if (FSize != 0 || FDataType == ftString || FDataType == ftWideString ||
            FDataType == ftBytes || FDataType == ftVarBytes || FDataType == ftBCD)
            Field->SetSize(FSize);
        if (auto* BCD = dynamic_cast<TBCDField*>(Field))
            BCD->SetPrecision(FPrecision);
        // The name is set before the dataset, so SetDataSet's duplicate check sees it.
        Field->SetFieldName(FName);
        Field->SetRequired(FRequired);
        Field->SetDataSet(DataSet);
    } catch (...) {
        // Any failure deletes the new field before rethrowing, so the caller never receives a
        // half-made field.
        delete Field;
        throw;
    }
    return Field;
}

TFieldDefs::TFieldDefs(TDataSet* ADataSet)
    : TCollection(CollectionItemClass<TFieldDef>()), FDataSet(ADataSet)
{
}

TFieldDef* TFieldDefs::Items(int Index) const
{
    return static_cast<TFieldDef*>(TCollection::Items(Index));
}

TFieldDef* TFieldDefs::AddFieldDef()
{
    return static_cast<TFieldDef*>(TCollection::Add());
}

void TFieldDefs::Add(const std::string& Name, TFieldType DataType, int Size, bool Required)
{
    // An empty or duplicate name (ignoring case) raises before any definition is added.
    if (Name.empty())
        DatabaseError(DBConsts::SFieldNameMissing, FDataSet);
    if (IndexOf(Name) >= 0)
        DatabaseError(Format(DBConsts::SDuplicateFieldName, Name), FDataSet);
    TFieldDef* Def = AddFieldDef();
    Def->SetName(Name);
    Def->SetDataType(DataType);
    Def->SetSize(Size);
    Def->SetRequired(Required);
}

int TFieldDefs::IndexOf(const std::string& Name) const
{
    for (int I = 0; I < Count(); ++I)
        if (AnsiSameText(Items(I)->Name(), Name))
            return I;
    return -1;
}

TFieldDef* TFieldDefs::Find(const std::string& Name) const
{
    int I = IndexOf(Name);
    return I < 0 ? nullptr : Items(I);
}

void TFieldDefs::Update()
{
    // Nothing is read once the definitions are marked Updated or when there is no dataset; this
    // method does not set FUpdated itself.
    if (FUpdated || FDataSet == nullptr)
        return;
    FDataSet->NotifyInitFieldDefs();
}
