/*
 * Writes a component tree to a stream in a tagged binary form: the signature, then for each
 * component its class name and name, its properties, a vaNull ending, its children and another
 * vaNull. Properties come from the type information, skipping read-only ones and those at their
 * default, followed by whatever DefineProperties adds. Each value is a one-byte tag followed by
 * its data, mostly little-endian. FDepth limits nesting through components, nested persistents and
 * collections. FPropPath prefixes the properties of a nested persistent with its property name and
 * is restored when it ends, even on an exception. WriteRootComponent is the entry point; it sets
 * FRoot, which component references are resolved against.
 */
#include "platform/rtl/writer.h"

#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Nested persistents deeper than this are a loop in the object graph.
constexpr int MaxWriteDepth = 64;

// Low byte first: 0x1234 in 2 bytes gives 34 12.
void AppendLE(std::string& Out, std::uint64_t Value, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        Out += static_cast<char>(Value >> (8 * I) & 0xFF);
}

bool IsOrdinal(TTypeKind Kind)
{
    return Kind == tkInteger || Kind == tkInt64 || Kind == tkChar || Kind == tkEnumeration ||
           Kind == tkSet;
}

} // namespace

void TComponent::WriteState(TWriter* Writer)
{
    Writer->WriteData(this);
}

void TWriter::Write(const void* Buffer, std::size_t Count)
{
    FStream->WriteBuffer(Buffer, static_cast<int64_t>(Count));
}

void TWriter::WriteSignature()
{
    Write(FilerSignature, sizeof FilerSignature);
}

void TWriter::WriteRootComponent(TComponent* Component)
{
    // The root is set before writing, so ReferenceName and GetChildren see it.
    WriteSignature();
    SetRoot(Component);
    WriteComponent(Component);
}

void TWriter::WriteComponent(TComponent* Component)
{
    // csWriting is cleared only when this call set it, so a component that was already being
    // written keeps the flag, on both the normal and the exception path.
    const bool WasWriting = Component->FComponentState.Contains(csWriting);
    Component->FComponentState.Include(csWriting);
    try {
        Component->WriteState(this);
    } catch (...) {
        if (!WasWriting)
            Component->FComponentState.Exclude(csWriting);
        throw;
    }
    if (!WasWriting)
        Component->FComponentState.Exclude(csWriting);
}

void TWriter::WriteData(TComponent* Component)
{
    // Counts nested WriteData calls; the 65th level raises.
    if (++FDepth > MaxWriteDepth)
        throw EWriteError("Components nested too deep to write");
    // Class name and name are bare short strings with no value tag.
    WriteStr(Component->ClassName());
    WriteStr(Component->Name());
    WriteProperties(Component);
    WriteListEnd();
    // Each child goes through WriteComponent, so it too is marked csWriting while it is written.
    Component->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
    WriteListEnd();
    --FDepth;
}

void TWriter::WriteProperties(const TPersistent* Instance)
{
    for (const TPropInfo* Info : GetPropList(Instance))
        if (IsStoredProp(Instance, Info))
            WriteProperty(Instance, Info);
    const_cast<TPersistent*>(Instance)->DefineProperties(this);
}

void TWriter::WriteProperty(const TPersistent* Instance, const TPropInfo* Info)
{
    if (IsOrdinal(Info->Kind)) {
        // Ordinals with no setter are never written, and those equal to their default are skipped;
        // with no default the value is always written.
        if (!Info->SetOrd)
            return;
        const Int64 Value = Info->GetOrd(Instance);
        if (Info->HasDefault && Value == Info->DefaultOrd)
            return;
        WritePropName(Info->Name);
        switch (Info->Kind) {
        case tkChar:
            return WriteChar(static_cast<char>(Value));
        case tkEnumeration: {
            std::string Ident = GetEnumName(Info->TypeName, Value);
            // The name is written only when it reads back to the same value; otherwise, as for a
            // value outside the enumeration, the integer is written.
            if (GetEnumValue(Info->TypeName, Ident) == Value)
                return WriteIdent(Ident);
            return WriteInteger(Value);
        }
        case tkSet:
            WriteValue(vaSet);
            // Set: the vaSet tag, one name for each set bit from 0 to 63, then an empty string as
            // the end.
            for (int Ordinal = 0; Ordinal < 64; ++Ordinal)
                if ((static_cast<std::uint64_t>(Value) >> Ordinal & 1) != 0)
                    WriteStr(GetEnumName(Info->ElementTypeName, Ordinal));
            return WriteStr("");
        default: {
            std::string Ident;
            TIntToIdent IntToIdent = FindIntToIdent(Info->TypeName);
            // An identifier is written only when a converter is registered for the type, the value
            // fits in int and the converter names it; otherwise the number is written.
            if (IntToIdent && Value >= std::numeric_limits<int>::min() &&
                Value <= std::numeric_limits<int>::max() &&
                IntToIdent(static_cast<int>(Value), Ident))
                return WriteIdent(Ident);
            return WriteInteger(Value);
        }
        }
    }
    switch (Info->Kind) {
    case tkFloat: {
        if (!Info->SetFloat)
            return;
        const double Value = Info->GetFloat(Instance);
        // With no default, 0.0 counts as the default and is not written.
        if (Value == (Info->HasDefault ? Info->DefaultFloat : 0.0))
            return;
        WritePropName(Info->Name);
        return WriteFloat(Value);
    }
    case tkString: {
        if (!Info->SetStr)
            return;
        const std::string Value = Info->GetStr(Instance);
        // With no default, the empty string counts as the default.
        if (Info->HasDefault ? Value == Info->DefaultStr : Value.empty())
            return;
        WritePropName(Info->Name);
        return WriteString(Value);
    }
    case tkClass: {
        TObject* Value = Info->GetObject(Instance);
        if (Value == nullptr)
            return;
        // A component becomes a reference by name and needs a setter; a collection is written
        // inline; any other persistent has its properties inlined with a "Name." prefix and no tag
        // of its own. A null object writes nothing.
        if (auto Component = dynamic_cast<TComponent*>(Value)) {
            if (!Info->SetObject)
                return;
            WritePropName(Info->Name);
            return WriteIdent(ReferenceName(Component));
        }
        if (auto Collection = dynamic_cast<TCollection*>(Value)) {
            WritePropName(Info->Name);
            return WriteCollection(Collection);
        }
        if (auto Persistent = dynamic_cast<TPersistent*>(Value)) {
            if (++FDepth > MaxWriteDepth)
                throw EWriteError("Properties nested too deep to write: " + Info->Name);
            const std::string Saved = FPropPath;
            FPropPath += Info->Name + ".";
            try {
                WriteProperties(Persistent);
            } catch (...) {
                FPropPath = Saved;
                --FDepth;
                throw;
            }
            FPropPath = Saved;
            --FDepth;
        }
        return;
    }
    default:
        return; // event handlers are bound in code
    }
}

// The root is "Owner", a named component owned by the root is its name, and a named component
// owned by such a component is "Owner.Name" (C in Frame1 gives "Frame1.C"); any other component
// raises.
std::string TWriter::ReferenceName(const TComponent* Component) const
{
    if (Component == FRoot)
        return "Owner";
    if (FRoot != nullptr && Component->Owner() == FRoot && !Component->Name().empty())
        return Component->Name();
    const TComponent* Owner = Component->Owner();
    if (FRoot != nullptr && Owner != nullptr && Owner->Owner() == FRoot && !Owner->Name().empty() &&
        !Component->Name().empty())
        return Owner->Name() + "." + Component->Name();
    throw EWriteError(
        "Cannot write a reference to " +
        (Component->Name().empty() ? "an unnamed " + Component->ClassName() : Component->Name()) +
        ": it is not named within the root");
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData)
{
    // The reader procedure is ignored here; nothing is written unless HasData is set and a writer
    // is given.
    if (!HasData || !WriteData)
        return;
    WritePropName(Name);
    WriteData(this);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData)
{
    if (!HasData || !WriteData)
        return;
    // Written into memory first so its length is known for the vaBinary header.
    TMemoryStream Data;
    WriteData(&Data);
    WritePropName(Name);
    WriteBinary(std::string(static_cast<const char*>(Data.Memory()),
                            static_cast<std::size_t>(Data.Size())));
}

void TWriter::WriteValue(TValueType Value)
{
    const auto Tag = static_cast<std::uint8_t>(Value);
    Write(&Tag, 1);
}

void TWriter::WriteInteger(Int64 Value)
{
    // IntegerValueType picks the tag, and the byte count follows from it: vaInt8 1, vaInt16 2,
    // vaInt32 4, anything else 8.
    const TValueType Type = IntegerValueType(Value);
    std::string Bytes(1, static_cast<char>(Type));
    AppendLE(Bytes, static_cast<std::uint64_t>(Value),
             Type == vaInt8    ? 1
             : Type == vaInt16 ? 2
             : Type == vaInt32 ? 4
                               : 8);
    Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteBoolean(bool Value)
{
    WriteValue(Value ? vaTrue : vaFalse);
}

void TWriter::WriteChar(char Value)
{
    WriteString(std::string(1, Value));
}

void TWriter::WriteFloat(double Value)
{
    // The tag plus the 10-byte extended form filled by DoubleToExtended.
    std::uint8_t Bytes[11];
    Bytes[0] = vaExtended;
    DoubleToExtended(Value, Bytes + 1);
    Write(Bytes, sizeof Bytes);
}

void TWriter::WriteSingle(float Value)
{
    std::string Bytes(1, static_cast<char>(vaSingle));
    AppendLE(Bytes, std::bit_cast<std::uint32_t>(Value), 4);
    Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteDouble(double Value)
{
    std::string Bytes(1, static_cast<char>(vaDouble));
    AppendLE(Bytes, std::bit_cast<std::uint64_t>(Value), 8);
    Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteCurrency(double Value)
{
    // Scaled to ten-thousandths and rounded by nearbyint: 1.5 gives 15000; NaN fails the negated
    // range test and raises.
    const double Scaled = std::nearbyint(Value * 10000.0);
    if (!(Scaled >= -9.2e18 && Scaled <= 9.2e18))
        throw EWriteError("Currency value out of range");
    std::string Bytes(1, static_cast<char>(vaCurrency));
    AppendLE(Bytes, static_cast<std::uint64_t>(static_cast<Int64>(Scaled)), 8);
    Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteDate(double Value)
{
    std::string Bytes(1, static_cast<char>(vaDate));
    // A date is the raw bit pattern of the double.
    AppendLE(Bytes, std::bit_cast<std::uint64_t>(Value), 8);
    Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteString(const std::string& Value)
{
    std::string Bytes;
    // Up to 255 bytes: vaString and a 1-byte length; longer: vaLString and a 4-byte length, so 300
    // bytes gives 2C 01 00 00.
    if (Value.size() <= 255) {
        Bytes += static_cast<char>(vaString);
        Bytes += static_cast<char>(Value.size());
    } else {
        if (Value.size() > std::numeric_limits<std::uint32_t>::max())
            throw EWriteError("String too long to write");
        Bytes += static_cast<char>(vaLString);
        AppendLE(Bytes, Value.size(), 4);
    }
    Write(Bytes.data(), Bytes.size());
    Write(Value.data(), Value.size());
}

void TWriter::WriteIdent(const std::string& Value)
{
    // These four names, in any case, become their own tags rather than identifiers.
    if (SameText(Value, "False"))
        return WriteValue(vaFalse);
    if (SameText(Value, "True"))
        return WriteValue(vaTrue);
    if (SameText(Value, "nil"))
        return WriteValue(vaNil);
    if (SameText(Value, "Null"))
        return WriteValue(vaNull);
    WriteValue(vaIdent);
    WriteStr(Value);
}

void TWriter::WriteBinary(const std::string& Bytes)
{
    if (Bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw EWriteError("Binary value too long to write");
    std::string Head(1, static_cast<char>(vaBinary));
    AppendLE(Head, Bytes.size(), 4);
    Write(Head.data(), Head.size());
    Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteListBegin()
{
    WriteValue(vaList);
}

void TWriter::WriteListEnd()
{
    // vaNull is the ending for property lists, child lists, collection items and collections
    // alike.
    WriteValue(vaNull);
}

void TWriter::WriteCollection(const TCollection* Value)
{
    // A null collection is written as an empty one: vaCollection followed directly by vaNull.
    WriteValue(vaCollection);
    if (Value != nullptr) {
        if (++FDepth > MaxWriteDepth)
            throw EWriteError("Collections nested too deep to write");
        const std::string Saved = FPropPath;
        // Cleared so item property names are not prefixed by the enclosing path; restored
        // afterwards.
        FPropPath.clear();
        try {
            for (int I = 0; I < Value->Count(); ++I) {
                WriteListBegin();
                WriteProperties(Value->Items(I));
                WriteListEnd();
            }
        } catch (...) {
            FPropPath = Saved;
            --FDepth;
            throw;
        }
        FPropPath = Saved;
        --FDepth;
    }
    WriteListEnd();
}

void TWriter::WriteStr(const std::string& Value)
{
    // One length byte with no tag; longer names raise, quoting their first 32 characters.
    if (Value.size() > 255)
        throw EWriteError("Name too long to write: " + Value.substr(0, 32) + "...");
    const auto Length = static_cast<std::uint8_t>(Value.size());
    Write(&Length, 1);
    Write(Value.data(), Value.size());
}

void TWriter::WritePropName(const std::string& Name)
{
    // Inside a nested persistent, "Font." + "Size" gives "Font.Size".
    WriteStr(FPropPath + Name);
}
