// platform/db/fieldkinds.h: the kinds of field: strings, integers, floating point, money, BCD,
// Booleans, dates and times, bytes and blobs. Each converts its value to and from the types of
// the As... accessors and writes its texts: DisplayText by DisplayFormat, EditText by
// EditFormat (else the display format), with the class library's error texts.
#pragma once

#include "platform/db/field.h"
#include "platform/rtl/stream.h"

#include <string>

// The kind of data a blob field holds: ftBlob, ftMemo, ftGraphic and the like.
using TBlobType = TFieldType;

class TStringField : public TField {
public:
    explicit TStringField(TComponent* AOwner);
    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    int AsInteger() override;
    void SetAsInteger(int Value) override;
    double AsFloat() override;
    void SetAsFloat(double Value) override;
    bool AsBoolean() override;
    void SetAsBoolean(bool Value) override;
    TDateTime AsDateTime() override;
    void SetAsDateTime(TDateTime Value) override;
    // Trailing blanks are cut when read (fixed-width strings).
    bool FixedChar() const { return FFixedChar; }
    void SetFixedChar(bool Value) { FFixedChar = Value; }

protected:
    explicit TStringField(TComponent* AOwner, TFieldType Type);
    void CheckTypeSize(int Value) override;
    // A string of any length (size 0: another program's TEXT) shows as wide as the default size.
    int DefaultDisplayWidth() const override { return Size() > 0 ? Size() : 20; }
    Variant ConvertValue(const Variant& Value) override;

private:
    bool FFixedChar = false;
};

class TWideStringField : public TStringField {
public:
    explicit TWideStringField(TComponent* AOwner);
};

// The base of the numbers: right-aligned, with display and edit formats.
class TNumericField : public TField {
public:
    const std::string& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const std::string& Value);
    const std::string& EditFormat() const { return FEditFormat; }
    void SetEditFormat(const std::string& Value);
    bool IsValidChar(char Ch) override;

protected:
    TNumericField(TComponent* AOwner, TFieldType Type);
    // The format the text of DisplayText (or EditText) uses; "" for none.
    std::string TextFormat(bool DisplayText) const;

private:
    std::string FDisplayFormat;
    std::string FEditFormat;
};

class TIntegerField : public TNumericField {
public:
    explicit TIntegerField(TComponent* AOwner);
    // The range a value must lie in; both 0 for the type's own range.
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }

    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    int AsInteger() override;
    void SetAsInteger(int Value) override;
    double AsFloat() override;
    void SetAsFloat(double Value) override;
    Variant Value() override;

protected:
    TIntegerField(TComponent* AOwner, TFieldType Type, Int64 Low, Int64 High);
    void GetText(std::string& Text, bool DisplayText) override;
    Variant ConvertValue(const Variant& Value) override;
    void CheckRange(Int64 Value);

private:
    int FMinValue = 0;
    int FMaxValue = 0;
    Int64 FLow, FHigh;
};

class TSmallintField : public TIntegerField {
public:
    explicit TSmallintField(TComponent* AOwner);
};

class TWordField : public TIntegerField {
public:
    explicit TWordField(TComponent* AOwner);
};

class TAutoIncField : public TIntegerField {
public:
    explicit TAutoIncField(TComponent* AOwner);
};

class TLargeintField : public TNumericField {
public:
    explicit TLargeintField(TComponent* AOwner);
    Int64 AsLargeInt();
    void SetAsLargeInt(Int64 Value);
    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    int AsInteger() override;
    void SetAsInteger(int Value) override;
    double AsFloat() override;
    void SetAsFloat(double Value) override;
    Variant Value() override;

protected:
    void GetText(std::string& Text, bool DisplayText) override;
    Variant ConvertValue(const Variant& Value) override;
    int DefaultDisplayWidth() const override { return 15; }
};

class TFloatField : public TNumericField {
public:
    explicit TFloatField(TComponent* AOwner);
    // Texts in money format (ffCurrency when displayed, ffFixed when edited).
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double Value) { FMinValue = Value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value) { FMaxValue = Value; }

    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    int AsInteger() override;
    void SetAsInteger(int Value) override;
    double AsFloat() override;
    void SetAsFloat(double Value) override;
    Variant Value() override;
    bool IsValidChar(char Ch) override;

protected:
    TFloatField(TComponent* AOwner, TFieldType Type);
    void GetText(std::string& Text, bool DisplayText) override;
    Variant ConvertValue(const Variant& Value) override;
    int DefaultDisplayWidth() const override { return 10; }

private:
    bool FCurrency = false;
    int FPrecision = 15;
    double FMinValue = 0;
    double FMaxValue = 0;
};

class TCurrencyField : public TFloatField {
public:
    explicit TCurrencyField(TComponent* AOwner);
};

class TBCDField : public TNumericField {
public:
    explicit TBCDField(TComponent* AOwner);
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool Value) { FCurrency = Value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value) { FPrecision = Value; }

    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    int AsInteger() override;
    void SetAsInteger(int Value) override;
    double AsFloat() override;
    void SetAsFloat(double Value) override;
    ::Currency AsCurrency() override;
    void SetAsCurrency(::Currency Value) override;
    Variant Value() override;
    bool IsValidChar(char Ch) override;

protected:
    void CheckTypeSize(int Value) override;
    void GetText(std::string& Text, bool DisplayText) override;
    Variant ConvertValue(const Variant& Value) override;

private:
    bool FCurrency = false;
    int FPrecision = 0;
};

class TBooleanField : public TField {
public:
    explicit TBooleanField(TComponent* AOwner);
    // "True;False": the texts of the two values.
    const std::string& DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const std::string& Value);

    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    bool AsBoolean() override;
    void SetAsBoolean(bool Value) override;
    int AsInteger() override;
    void SetAsInteger(int Value) override;
    Variant Value() override;

protected:
    Variant ConvertValue(const Variant& Value) override;
    int DefaultDisplayWidth() const override;

private:
    std::string FDisplayValues = "True;False";
    std::string FTrueText = "True";
    std::string FFalseText = "False";
};

class TDateTimeField : public TField {
public:
    explicit TDateTimeField(TComponent* AOwner);
    const std::string& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const std::string& Value);

    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    double AsFloat() override;
    void SetAsFloat(double Value) override;
    TDateTime AsDateTime() override;
    void SetAsDateTime(TDateTime Value) override;
    Variant Value() override;
    bool IsValidChar(char Ch) override;

protected:
    TDateTimeField(TComponent* AOwner, TFieldType Type);
    void GetText(std::string& Text, bool DisplayText) override;
    Variant ConvertValue(const Variant& Value) override;
    int DefaultDisplayWidth() const override { return 18; }

private:
    std::string FDisplayFormat;
};

class TDateField : public TDateTimeField {
public:
    explicit TDateField(TComponent* AOwner);

protected:
    int DefaultDisplayWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField {
public:
    explicit TTimeField(TComponent* AOwner);

protected:
    int DefaultDisplayWidth() const override { return 10; }
};

// Bytes kept as a string of that many bytes (TBytesField) or at most that many.
class TBinaryField : public TField {
public:
    std::string AsString() override;
    void SetAsString(const std::string& Value) override;

protected:
    TBinaryField(TComponent* AOwner, TFieldType Type);
    void CheckTypeSize(int Value) override;
    void GetText(std::string& Text, bool DisplayText) override;
};

class TBytesField : public TBinaryField {
public:
    explicit TBytesField(TComponent* AOwner);
};

class TVarBytesField : public TBinaryField {
public:
    explicit TVarBytesField(TComponent* AOwner);
};

class TBlobField : public TField {
public:
    explicit TBlobField(TComponent* AOwner);
    bool IsBlob() const override { return true; }
    int BlobSize();
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    void LoadFromStream(TStream* Stream);
    void SaveToStream(TStream* Stream);
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);
    std::string AsString() override;
    void SetAsString(const std::string& Value) override;
    TBlobType BlobType() const { return DataType(); }
    void SetBlobType(TBlobType Value);
    // Lines are stored as the bytes they save (a rich edit's lines: its rich text).
    void Assign(const TPersistent* Source) override;

protected:
    TBlobField(TComponent* AOwner, TFieldType Type);
    // Lines load the content as they load a stream.
    void AssignTo(TPersistent* Dest) const override;
    void CheckTypeSize(int Value) override;
    void GetText(std::string& Text, bool DisplayText) override;
    // The text shown for a blob: "(BLOB)", or "(blob)" when empty.
    virtual std::string BlobText() const { return "(BLOB)"; }

private:
    bool FModified = false;
};

class TMemoField : public TBlobField {
public:
    explicit TMemoField(TComponent* AOwner);

protected:
    void GetText(std::string& Text, bool DisplayText) override;
    std::string BlobText() const override { return "(MEMO)"; }
};

class TGraphicField : public TBlobField {
public:
    explicit TGraphicField(TComponent* AOwner);

protected:
    std::string BlobText() const override { return "(GRAPHIC)"; }
};

// A stream over a blob field of the active record: reading gives its bytes, writing replaces
// them (bmWrite starts empty) and marks the field changed.
class TBlobStream : public TStream {
public:
    TBlobStream(TBlobField* Field, TBlobStreamMode Mode);
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t NewSize) override;
    void Truncate() { SetSize(FPosition); }

private:
    void Store();

    TBlobField* FField;
    TBlobStreamMode FMode;
    std::string FData;
    int64_t FPosition = 0;
};

// Registers the field classes (and their published properties) once.
void RegisterFieldClasses();
