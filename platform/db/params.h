// platform/db/params.h: the parameters of a query or a stored procedure. A TParam is a name, a
// direction (ParamType), a field type (DataType) and a typed value held as a Variant; TParams is
// their collection, streamed with its owner as a collection whose items carry their values.
#pragma once

#include "platform/db/dberrors.h"
#include "platform/db/fieldtypes.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <string>
#include <vector>

class TField;
class TFiler;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

namespace DBConsts {
inline constexpr const char* SParameterNotFound = "Parameter '%s' not found";
inline constexpr const char* SNoParameterValue = "No value for parameter '%s'";
inline constexpr const char* SNoSQLStatement = "No SQL statement available";
inline constexpr const char* SNoStoredProcName = "Stored procedure name missing";
inline constexpr const char* SStoredProcNotFound = "Stored procedure not found: %s";
inline constexpr const char* SNotASelect = "%s is not a SELECT statement";
} // namespace DBConsts

class TParam : public TCollectionItem {
public:
    explicit TParam(TCollection* ACollection);
    TParam(TCollection* ACollection, TParamType AParamType, const std::string& AName);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    TFieldType DataType() const { return FDataType; }
    // Converts a value already set to the new type.
    void SetDataType(TFieldType Value);
    TParamType ParamType() const { return FParamType; }
    void SetParamType(TParamType Value) { FParamType = Value; }
    // Whether a value was given (setting one binds the parameter; Clear keeps it bound).
    bool Bound() const { return FBound; }
    void SetBound(bool Value) { FBound = Value; }

    // The value as a Variant; Null when cleared, unassigned when never set.
    const Variant& Value() const { return FValue; }
    // Takes the value; a parameter without a DataType takes the value's own.
    void SetValue(const Variant& Value);
    bool IsNull() const { return FValue.IsNull() || FValue.IsEmpty(); }
    void Clear();

    // Typed setters also set DataType, as the class library's do.
    std::string AsString() const;
    void SetAsString(const std::string& Value);
    int AsInteger() const;
    void SetAsInteger(int Value);
    Int64 AsLargeInt() const;
    void SetAsLargeInt(Int64 Value);
    double AsFloat() const;
    void SetAsFloat(double Value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency Value);
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime Value);
    void SetAsDate(TDateTime Value);
    void SetAsTime(TDateTime Value);
    std::string Text() const { return AsString(); }
    void SetText(const std::string& Value);

    // The field's type and value (Null for a null field).
    void AssignField(TField* Field);
    void AssignFieldValue(TField* Field, const Variant& Value);
    // Name, types and value of another TParam.
    void Assign(const TPersistent* Source) override;

protected:
    std::string GetDisplayName() const override;
    void DefineProperties(TFiler* Filer) override;

private:
    std::string FName;
    TFieldType FDataType = ftUnknown;
    TParamType FParamType = ptUnknown;
    Variant FValue;
    bool FBound = false;
};

class TParams : public TCollection {
public:
    TParams();

    TParam* Items(int Index) const;
    TParam* operator[](int Index) const { return Items(Index); }
    TParam* AddParam(TParam* Value);
    TParam* CreateParam(TFieldType FldType, const std::string& ParamName, TParamType ParamType);
    // Ignoring case; nil when there is none.
    TParam* FindParam(const std::string& Value) const;
    // Raises EDatabaseError "Parameter '%s' not found".
    TParam* ParamByName(const std::string& Value) const;
    // The values of the parameters named "A;B" (an array for several).
    Variant ParamValues(const std::string& ParamNames) const;
    void SetParamValues(const std::string& ParamNames, const Variant& Value);
    // The values of Source's parameters of the same names (by position when unnamed).
    void AssignValues(const TParams& Value);
    // Same count, and each parameter equal in name, types and value.
    bool IsEqual(const TParams& Value) const;
    // Remakes the list for Names (in order, one per distinct name ignoring case), keeping what a
    // parameter of the same name held.
    void Rebuild(const std::vector<std::string>& Names);
};
