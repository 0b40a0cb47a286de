// platform/db/params.cpp: parameters with typed values, streamed with their collection.
#include "platform/db/params.h"

#include "platform/db/field.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

#include <memory>

namespace {

void PublishParams()
{
    // The static initializer runs once however many constructors call this, and C++ makes that
    // first run thread-safe.
    static const bool Done = [] {
        RegisterEnumeration<TParamType>(
            {"ptUnknown", "ptInput", "ptOutput", "ptInputOutput", "ptResult"});
        using P = TParam;
        // Value is not among these properties; it is streamed through DefineProperties.
        TPublished<P>()
            .Property("DataType", &P::DataType, &P::SetDataType, "TFieldType")
            .Default(ftUnknown)
            .Property("Name", &P::Name, &P::SetName)
            .Property("ParamType", &P::ParamType, &P::SetParamType)
            .Default(ptUnknown);
        RegisterClass<TParams>();
        return true;
    }();
    (void)Done;
}

// The value as a parameter of Type holds it.
Variant Converted(const Variant& Value, TFieldType Type)
{
    // Null and empty values stay as they are whatever the type.
    if (Value.IsNull() || Value.IsEmpty())
        return Value;
    // For example, the string "12" for ftInteger becomes the integer 12 through AsInteger.
    switch (Type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
        return Variant(Value.AsString());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return Variant(Value.AsInteger());
    case ftLargeint:
        return Variant(static_cast<long long>(Value.AsInt64()));
    case ftBoolean:
        return Variant(Value.AsBoolean());
    case ftFloat:
    case ftBCD:
        return Variant(Value.AsDouble());
    case ftCurrency:
        return Variant(Value.AsCurrency());
    case ftDate:
    case ftTime:
    case ftDateTime:
        return VarFromDateTime(VarToDateTime(Value));
    // Other types keep the value unchanged.
    default:
        return Value;
    }
}

// The field type of a Variant's own kind.
TFieldType TypeOfValue(const Variant& Value)
{
    // The mask drops the variant flag bits. Unsigned 32-bit and 64-bit kinds map to ftLargeint,
    // since they may not fit an int.
    switch (Value.VarType() & varTypeMask) {
    case varSmallint:
    case varByte:
    case varWord:
    case varInteger:
        return ftInteger;
    case varLongWord:
    case varInt64:
        return ftLargeint;
    case varSingle:
    case varDouble:
        return ftFloat;
    case varCurrency:
        return ftCurrency;
    case varBoolean:
        return ftBoolean;
    case varDate:
        return ftDateTime;
    case varString:
        return ftString;
    // Null, Empty and other kinds give ftUnknown, so an untyped parameter stays untyped and keeps
    // the value unconverted.
    default:
        return ftUnknown;
    }
}

} // namespace

// TParam ----------------------------------------------------------------------------------------

TParam::TParam(TCollection* ACollection) : TCollectionItem(ACollection)
{
    PublishParams();
}

TParam::TParam(TCollection* ACollection, TParamType AParamType, const std::string& AName)
    : TParam(ACollection)
{
    // These fields are set directly, without the setters, so no Changed notification goes out.
    FParamType = AParamType;
    FName = AName;
}

void TParam::SetName(const std::string& Value)
{
    FName = Value;
    // Only the name setter notifies the collection, while SetDataType and SetValue do not.
    Changed(false);
}

void TParam::SetDataType(TFieldType Value)
{
    // Setting the same type leaves the value as it is.
    if (Value == FDataType)
        return;
    FDataType = Value;
    // A value the new type cannot hold is dropped to Empty instead of raising, and the type change
    // still stands.
    try {
        FValue = Converted(FValue, Value);
    } catch (const Exception&) {
        FValue = Variant();
    }
}

void TParam::SetValue(const Variant& Value)
{
    // The first value of an untyped parameter fixes its type: SetValue(3) makes it ftInteger, and
    // a later SetValue("7") stores 7.
    if (FDataType == ftUnknown)
        FDataType = TypeOfValue(Value);
    FValue = Converted(Value, FDataType);
    // The parameter counts as bound even when the value is Null.
    FBound = true;
}

void TParam::Clear()
{
    // Clear leaves the type and the bound flag as they were.
    FValue = Variant::Null();
}

std::string TParam::AsString() const
{
    // A Null value reads as the empty string, and the other getters give 0, false or an empty
    // currency.
    return IsNull() ? std::string() : FValue.AsString();
}

void TParam::SetAsString(const std::string& Value)
{
    // Each typed setter forces its type before SetValue converts, so SetAsInteger on a string
    // parameter makes it an integer parameter.
    FDataType = ftString;
    SetValue(Variant(Value));
}

int TParam::AsInteger() const
{
    return IsNull() ? 0 : FValue.AsInteger();
}

void TParam::SetAsInteger(int Value)
{
    FDataType = ftInteger;
    SetValue(Variant(Value));
}

Int64 TParam::AsLargeInt() const
{
    return IsNull() ? 0 : FValue.AsInt64();
}

void TParam::SetAsLargeInt(Int64 Value)
{
    FDataType = ftLargeint;
    SetValue(Variant(static_cast<long long>(Value)));
}

double TParam::AsFloat() const
{
    return IsNull() ? 0 : FValue.AsDouble();
}

void TParam::SetAsFloat(double Value)
{
    FDataType = ftFloat;
    SetValue(Variant(Value));
}

Currency TParam::AsCurrency() const
{
    return IsNull() ? Currency() : FValue.AsCurrency();
}

void TParam::SetAsCurrency(Currency Value)
{
    FDataType = ftCurrency;
    SetValue(Variant(Value));
}

bool TParam::AsBoolean() const
{
    return IsNull() ? false : FValue.AsBoolean();
}

void TParam::SetAsBoolean(bool Value)
{
    FDataType = ftBoolean;
    SetValue(Variant(Value));
}

TDateTime TParam::AsDateTime() const
{
    return IsNull() ? 0 : VarToDateTime(FValue);
}

void TParam::SetAsDateTime(TDateTime Value)
{
    FDataType = ftDateTime;
    SetValue(VarFromDateTime(Value));
}

// Date and time keep distinct types but are stored the same way, and Converted passes them through
// TDateTime.
void TParam::SetAsDate(TDateTime Value)
{
    FDataType = ftDate;
    SetValue(VarFromDateTime(Value));
}

void TParam::SetAsTime(TDateTime Value)
{
    FDataType = ftTime;
    SetValue(VarFromDateTime(Value));
}

void TParam::SetText(const std::string& Value)
{
    // The text is read as the parameter's type when it has one.
    SetValue(Variant(Value));
}

void TParam::AssignField(TField* Field)
{
    if (Field == nullptr)
        return;
    // The field's value, or Null for a null field.
    AssignFieldValue(Field, Field->IsNull() ? Variant::Null() : Field->Value());
    // The field's name is taken only when the parameter has none.
    if (FName.empty())
        FName = Field->FieldName();
}

void TParam::AssignFieldValue(TField* Field, const Variant& Value)
{
    if (Field == nullptr)
        return;
    TFieldType Type = Field->DataType();
    // An autoincrement field is taken as a plain integer parameter.
    FDataType = Type == ftAutoInc ? ftInteger : Type;
    // A null or empty value is stored as Null and counts as bound without conversion.
    if (Value.IsNull() || Value.IsEmpty()) {
        FValue = Variant::Null();
        FBound = true;
    } else {
        SetValue(Value);
    }
}

void TParam::Assign(const TPersistent* Source)
{
    auto* Other = dynamic_cast<const TParam*>(Source);
    // Any source other than a parameter goes to the base class.
    if (Other == nullptr)
        return TCollectionItem::Assign(Source);
    FName = Other->FName;
    FDataType = Other->FDataType;
    FParamType = Other->FParamType;
    FValue = Other->FValue;
    FBound = Other->FBound;
}

std::string TParam::GetDisplayName() const
{
    // An unnamed parameter shows the base class's display name.
    return FName.empty() ? TCollectionItem::GetDisplayName() : FName;
}

void TParam::DefineProperties(TFiler* Filer)
{
    TCollectionItem::DefineProperties(Filer);
    // The value goes as its own kind of stream value; a Null or unassigned one is left out.
    auto Read = [this](TReader* Reader) {
        Variant Value;
        // The kind of the next stream value decides how it is read; any kind not listed is read as
        // a string.
        switch (Reader->NextValue()) {
        case vaFalse:
        case vaTrue:
            Value = Variant(Reader->ReadBoolean());
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            Value = Variant(static_cast<long long>(Reader->ReadInt64()));
            break;
        case vaExtended:
        case vaSingle:
            Value = Variant(Reader->ReadFloat());
            break;
        case vaCurrency:
            Value = Variant(Currency::FromDouble(Reader->ReadCurrency()));
            break;
        case vaDate:
            Value = VarFromDateTime(Reader->ReadDate());
            break;
        default:
            Value = Variant(Reader->ReadString());
            break;
        }
        // Converted to the declared type, or to the value's own kind when untyped; an integer 5
        // read for an ftSmallint parameter is stored as an integer.
        FValue = Converted(Value, FDataType == ftUnknown ? TypeOfValue(Value) : FDataType);
        FBound = true;
    };
    auto Write = [this](TWriter* Writer) {
        // Every integer kind goes out through WriteInteger as a 64-bit value, and any kind not
        // listed goes out as its string.
        switch (FValue.VarType() & varTypeMask) {
        case varBoolean:
            Writer->WriteBoolean(FValue.AsBoolean());
            break;
        case varSmallint:
        case varByte:
        case varWord:
        case varInteger:
        case varLongWord:
        case varInt64:
            Writer->WriteInteger(FValue.AsInt64());
            break;
        case varSingle:
        case varDouble:
            Writer->WriteFloat(FValue.AsDouble());
            break;
        case varCurrency:
            // Currency is written as a double and read back through Currency::FromDouble.
            Writer->WriteCurrency(FValue.AsDouble());
            break;
        case varDate:
            Writer->WriteDate(VarToDateTime(FValue));
            break;
        default:
            Writer->WriteString(FValue.AsString());
            break;
        }
    };
    Filer->DefineProperty("Value", Read, Write, !IsNull());
}

// TParams ---------------------------------------------------------------------------------------

TParams::TParams() : TCollection(CollectionItemClass<TParam>())
{
    PublishParams();
}

TParam* TParams::Items(int Index) const
{
    return static_cast<TParam*>(TCollection::Items(Index));
}

TParam* TParams::AddParam(TParam* Value)
{
    // An existing parameter is moved into this collection and the same pointer comes back.
    Value->SetCollection(this);
    return Value;
}

TParam* TParams::CreateParam(TFieldType FldType, const std::string& ParamName, TParamType ParamType)
{
    // The type is set before any value exists, so there is nothing to convert.
    auto* Param = static_cast<TParam*>(Add());
    Param->SetName(ParamName);
    Param->SetDataType(FldType);
    Param->SetParamType(ParamType);
    return Param;
}

TParam* TParams::FindParam(const std::string& Value) const
{
    // The first match ignoring case wins, so a later duplicate name cannot be reached by name.
    for (int I = 0; I < Count(); ++I)
        if (SameText(Items(I)->Name(), Value))
            return Items(I);
    return nullptr;
}

TParam* TParams::ParamByName(const std::string& Value) const
{
    TParam* Found = FindParam(Value);
    if (Found == nullptr)
        DatabaseErrorFmt(DBConsts::SParameterNotFound, Value);
    return Found;
}

namespace {

std::vector<std::string> SplitParamNames(const std::string& Names)
{
    std::vector<std::string> Result;
    std::size_t Start = 0;
    // The loop runs to Start == size so the part after the last ';' is read. "A; ;B;" gives A and
    // B, with blanks trimmed and dropped, and an empty string gives none.
    while (Start <= Names.size()) {
        std::size_t End = Names.find(';', Start);
        if (End == std::string::npos)
            End = Names.size();
        std::string Name = Trim(Names.substr(Start, End - Start));
        if (!Name.empty())
            Result.push_back(Name);
        Start = End + 1;
    }
    return Result;
}

} // namespace

Variant TParams::ParamValues(const std::string& ParamNames) const
{
    std::vector<std::string> Names = SplitParamNames(ParamNames);
    // One name returns the plain value, several an array in the order given, and no names an empty
    // array.
    if (Names.size() == 1)
        return ParamByName(Names[0])->Value();
    std::vector<Variant> Values;
    for (const std::string& Name : Names)
        Values.push_back(ParamByName(Name)->Value());
    return VarArrayOf(std::move(Values));
}

void TParams::SetParamValues(const std::string& ParamNames, const Variant& Value)
{
    std::vector<std::string> Names = SplitParamNames(ParamNames);
    // With several names Value is indexed by position, so "A;B" with [1,2] sets A to 1 and B to 2.
    // An unknown name raises through ParamByName.
    if (Names.size() == 1)
        return ParamByName(Names[0])->SetValue(Value);
    for (std::size_t I = 0; I < Names.size(); ++I)
        ParamByName(Names[I])->SetValue(Value[static_cast<int>(I)]);
}

void TParams::AssignValues(const TParams& Value)
{
    for (int I = 0; I < Value.Count(); ++I) {
        TParam* Source = Value.Items(I);
        // An unnamed source is matched by position and a named one by name, ignoring case. A
        // source with no match is skipped.
        TParam* Target =
            Source->Name().empty() ? (I < Count() ? Items(I) : nullptr) : FindParam(Source->Name());
        if (Target == nullptr)
            continue;
        // Assign copies the source's name, which may differ in case, so the target's own name is
        // put back.
        const std::string Name = Target->Name();
        Target->Assign(Source);
        Target->SetName(Name);
    }
}

bool TParams::IsEqual(const TParams& Value) const
{
    if (Count() != Value.Count())
        return false;
    for (int I = 0; I < Count(); ++I) {
        const TParam* A = Items(I);
        const TParam* B = Value.Items(I);
        // Names are compared with case here, unlike FindParam, and values only when neither side
        // is Null.
        if (A->Name() != B->Name() || A->DataType() != B->DataType() ||
            A->ParamType() != B->ParamType() || A->IsNull() != B->IsNull() ||
            (!A->IsNull() && !(A->Value() == B->Value())))
            return false;
    }
    return true;
}

void TParams::Rebuild(const std::vector<std::string>& Names)
{
    std::vector<std::unique_ptr<TParam>> Old;
    // Each detached parameter leaves the collection so Count drops, and the unique_ptr deletes it
    // when Rebuild returns, after its settings were copied.
    while (Count() > 0) {
        TParam* Param = Items(0);
        Param->SetCollection(nullptr);
        Old.emplace_back(Param);
    }
    BeginUpdate();
    for (const std::string& Name : Names) {
        // A name given twice, ignoring case, makes one parameter.
        if (FindParam(Name) != nullptr)
            continue;
        auto* Param = static_cast<TParam*>(Add());
        // A new parameter takes the settings of the old one with the same name, so its value and
        // type survive the rebuild.
        for (const auto& Previous : Old)
            if (SameText(Previous->Name(), Name)) {
                Param->Assign(Previous.get());
                break;
            }
        // The name is set after Assign, so the spelling in Names wins.
        Param->SetName(Name);
        // New parameters, and old ones without a type, become input parameters.
        if (Param->ParamType() == ptUnknown)
            Param->SetParamType(ptInput);
    }
    EndUpdate();
}
