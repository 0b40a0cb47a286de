// platform/db/field.h: TField, a column of a dataset as the program sees it (its value in the
// active record, its texts, its validation), TFields, a dataset's list of them, and TFieldDefs,
// the fields the engine's table describes. The kinds of field (strings, numbers, dates, blobs)
// are in fieldkinds.h.
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/fieldtypes.h"
#include "platform/db/typemap.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <functional>
#include <string>
#include <vector>

class TFieldDefs;

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

class TField;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, std::string& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const std::string& Text)>;

class TField : public TComponent {
public:
    explicit TField(TComponent* AOwner);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& Value);
    // The engine's number of a data field from 1; 0 (set when bound) for the others, and
    // negative for calculated and lookup fields.
    int FieldNo() const { return FFieldNo; }
    // Position in the dataset's Fields; setting it moves the field.
    int Index() const;
    void SetIndex(int Value);
    TFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }
    void SetSize(int Value);
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind Value);
    bool Calculated() const { return FFieldKind == fkCalculated; }
    void SetCalculated(bool Value);
    bool Lookup() const { return FFieldKind == fkLookup; }
    void SetLookup(bool Value);
    const std::string& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const std::string& Value);
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* Value);
    const std::string& LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const std::string& Value);
    const std::string& LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const std::string& Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Required() const { return FRequired; }
    void SetRequired(bool Value) { FRequired = Value; }
    int DisplayWidth() const;
    void SetDisplayWidth(int Value);
    bool IsDisplayWidthStored() const { return FDisplayWidth > 0; }
    // DisplayLabel is the FieldName until set.
    std::string DisplayLabel() const;
    void SetDisplayLabel(const std::string& Value);
    bool IsDisplayLabelStored() const { return !FDisplayLabel.empty(); }
    std::string DisplayName() const;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& Value);
    // Where a query's field comes from: "table.column"; empty for a computed one.
    const std::string& Origin() const { return FOrigin; }
    void SetOrigin(const std::string& Value) { FOrigin = Value; }
    bool Transliterate() const { return FTransliterate; }
    void SetTransliterate(bool Value) { FTransliterate = Value; }
    virtual bool IsBlob() const { return false; }
    // Whether a calculated or lookup field's value is kept in the record's calculation part.
    bool IsCalcField() const { return FFieldKind != fkData; }
    int Offset() const { return FOffset; }

    // Texts: DisplayText as shown, EditText as edited, Text as the state says. Setting an empty
    // text clears the field (null), whatever its type; SetAsString("") stores the empty string.
    std::string DisplayText();
    std::string EditText();
    void SetEditText(const std::string& Value);
    std::string Text();
    void SetText(const std::string& Value);

    // The value in the active record.
    virtual Variant Value();
    virtual void SetValue(const Variant& Value);
    bool IsNull();
    void Clear();
    virtual std::string AsString();
    virtual void SetAsString(const std::string& Value);
    virtual int AsInteger();
    virtual void SetAsInteger(int Value);
    virtual double AsFloat();
    virtual void SetAsFloat(double Value);
    virtual Currency AsCurrency();
    virtual void SetAsCurrency(Currency Value);
    virtual bool AsBoolean();
    virtual void SetAsBoolean(bool Value);
    virtual TDateTime AsDateTime();
    virtual void SetAsDateTime(TDateTime Value);
    virtual Variant AsVariant() { return Value(); }
    void SetAsVariant(const Variant& Value) { SetValue(Value); }
    // The characters the field takes; all for a string field, digits and signs for numbers.
    virtual bool IsValidChar(char Ch);
    // Copies the value of another field (or Clear for nil).
    void Assign(const TPersistent* Source) override;
    void AssignValue(const Variant& Value);
    // Whether the field can be written now: the dataset can modify and the field is not read-only.
    bool CanModify();
    // Moves the focus to the field's control (deFocusControl to the links).
    void FocusControl();
    // Checks the value about to be written (OnValidate, which reads it as the field's value)
    // and raises when it is refused.
    void Validate(const Variant& Value);

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;

    // Set by the dataset when it binds its fields.
    void Bind(int FieldNo, int Offset);
    void SetDataTypeValue(TFieldType Value) { FDataType = Value; }
    // The raw value as the record holds it; false for null.
    bool GetData(Variant& Value);
    void SetData(const Variant& Value);

protected:
    explicit TField(TComponent* AOwner, TFieldType Type);
    virtual void GetText(std::string& Text, bool DisplayText);
    virtual void SetTextValue(const std::string& Value);
    virtual void CheckTypeSize(int Value);
    virtual int DefaultDisplayWidth() const { return 10; }
    virtual Variant ConvertValue(const Variant& Value);
    [[noreturn]] void AccessError(const std::string& TypeName) const;
    // Whether the record holds a value the field's type cannot (text that another program kept
    // in an integer column): the kinds show it as it is stored, give it so (Value), and never
    // change it; their typed accessors refuse it, as they refuse such a text written to them.
    bool HeldAsStored(const Variant& Data) const { return !FieldTypeHolds(FDataType, Data); }
    // GetData for a typed accessor: false for null; raises for a value held as stored, naming it
    // and the field.
    bool GetTypedData(Variant& Data);
    void SetParentComponent(TComponent* Value) override;
    void PropertyChanged(bool LayoutAffected);

private:
    TComponentRef<TDataSet> FDataSet{this, [this] { SetDataSet(nullptr); }};
    TComponentRef<TDataSet> FLookupDataSet{this};
    std::string FFieldName;
    int FFieldNo = 0;
    int FOffset = 0;
    TFieldType FDataType = ftUnknown;
    int FSize = 0;
    TFieldKind FFieldKind = fkData;
    std::string FKeyFields, FLookupKeyFields, FLookupResultField;
    bool FVisible = true;
    bool FReadOnly = false;
    bool FRequired = false;
    int FDisplayWidth = 0;
    std::string FDisplayLabel;
    TAlignment FAlignment = taLeftJustify;
    std::string FEditMask;
    std::string FOrigin;
    bool FTransliterate = true;
    bool FValidating = false;
    Variant FValidateValue;
};

// A dataset's fields in their order; it does not own them (their owner does).
class TFields : public TObject {
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
    int Count() const { return static_cast<int>(FList.size()); }
    TField* Fields(int Index) const;
    TField* operator[](int Index) const { return Fields(Index); }
    TDataSet* DataSet() const { return FDataSet; }
    void Add(TField* Field);
    void Remove(TField* Field);
    void Clear();
    int IndexOf(const TField* Field) const;
    void SetFieldIndex(TField* Field, int Value);
    // Ignoring case; nil when there is none.
    TField* FindField(const std::string& FieldName) const;
    // Raises "Field '%s' not found".
    TField* FieldByName(const std::string& FieldName) const;
    TField* FieldByNumber(int FieldNo) const;
    // Fills List with the fields named "A;B"; raises for an unknown one.
    void GetFieldList(std::vector<TField*>& List, const std::string& FieldNames) const;

private:
    TDataSet* FDataSet;
    std::vector<TField*> FList;
};

// One field of the table as the engine describes it.
class TFieldDef : public TCollectionItem {
public:
    explicit TFieldDef(TCollection* ACollection);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value) { FPrecision = Value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool Value) { FRequired = Value; }
    // From 1, the field's place in the table.
    int FieldNo() const { return Index() + 1; }
    // A field of the kind that holds this type, owned by Owner, on DataSet.
    TField* CreateField(TComponent* Owner, TDataSet* DataSet) const;

protected:
    std::string GetDisplayName() const override { return FName; }

private:
    std::string FName;
    TFieldType FDataType = ftUnknown;
    int FSize = 0;
    int FPrecision = 0;
    bool FRequired = false;
};

class TFieldDefs : public TCollection {
public:
    explicit TFieldDefs(TDataSet* ADataSet);
    TFieldDef* Items(int Index) const;
    TFieldDef* AddFieldDef();
    void Add(const std::string& Name, TFieldType DataType, int Size = 0, bool Required = false);
    int IndexOf(const std::string& Name) const;
    TFieldDef* Find(const std::string& Name) const;
    // Reads the definitions from the dataset (its InitFieldDefs) when they are not read yet.
    void Update();
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool Value) { FUpdated = Value; }
    TDataSet* DataSet() const { return FDataSet; }

protected:
    using TCollection::Update;

private:
    TDataSet* FDataSet;
    bool FUpdated = false;
};

// The field class that holds a field type; nil for one no field kind holds.
using TFieldFactory = TField* (*)(TComponent* Owner);
TFieldFactory FieldFactoryOf(TFieldType Type);
