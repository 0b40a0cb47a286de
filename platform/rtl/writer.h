// platform/rtl/writer.h: TWriter, which writes components and their properties as the binary
// component stream.
#pragma once

#include "platform/rtl/filer.h"
#include "platform/rtl/streamvalues.h"
#include "platform/rtl/types.h"

#include <string>

class TCollection;
struct TPropInfo;

// A property is left out when its stored-when rule says so or it holds its declared default;
// without a declared default an ordinal or set is always written, and a float of 0, an empty
// string and a nil reference are left out. Event handlers are bound in code and never written.
// Errors raise EWriteError.
class TWriter : public TFiler {
public:
    explicit TWriter(TStream* AStream) : TFiler(AStream) {}

    void WriteSignature();
    // The signature and Component as the root.
    void WriteRootComponent(TComponent* Component);
    // Component and its children, named relative to Root (which may be another component).
    void WriteComponent(TComponent* Component);
    // Class, name, properties, then the children Component hands out.
    void WriteData(TComponent* Component);
    // The published properties of Instance, then its defined ones.
    void WriteProperties(const TPersistent* Instance);

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    // Values, each with its tag.
    void WriteValue(TValueType Value);
    // In the smallest of 8, 16, 32 and 64 bits that holds it.
    void WriteInteger(Int64 Value);
    void WriteBoolean(bool Value);
    void WriteChar(char Value);
    void WriteFloat(double Value); // extended
    void WriteSingle(float Value);
    void WriteDouble(double Value);
    void WriteCurrency(double Value); // scaled by 10000
    void WriteDate(double Value);
    // A short string up to 255 bytes, a long one beyond.
    void WriteString(const std::string& Value);
    // "False", "True", "nil" and "Null" as their own tags; any other as an identifier.
    void WriteIdent(const std::string& Value);
    void WriteBinary(const std::string& Bytes);
    void WriteListBegin();
    void WriteListEnd();
    void WriteCollection(const TCollection* Value);
    // A name or identifier without a tag: a length byte and the bytes.
    void WriteStr(const std::string& Value);
    // The property name (with the path of the persistent being written) before its value.
    void WritePropName(const std::string& Name);
    void Write(const void* Buffer, std::size_t Count);

private:
    void WriteProperty(const TPersistent* Instance, const TPropInfo* Info);
    std::string ReferenceName(const TComponent* Component) const;

    std::string FPropPath;
    int FDepth = 0;
};
