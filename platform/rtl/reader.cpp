/*
 * Rebuilds a tree of components from a tagged binary stream. ReadRootComponent checks the
 * signature, then reads an optional flag prefix, a class name and a name; each component's body is
 * a property list followed by a child list, both ended by a vaNull tag, and ReadComponent recurses
 * for the children. Every value starts with a one-byte TValueType tag, which the typed readers
 * check before decoding the little-endian bytes that follow. Component references are not set
 * during reading: they are queued as fixups, each holding the component and the path of steps to
 * the property, and ResolveFixups applies them once the whole tree is in. A private watch
 * component receives free notifications for every component the reader points to, so freed ones
 * leave every list, and on failure Cleanup frees what this read created before rethrowing.
 */
#include "platform/rtl/reader.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

// Components, collections and lists nested deeper than this are refused.
constexpr int MaxReadDepth = 64;

// Assembles a little-endian value by walking from the last byte down. For example, bytes {0x34,
// 0x12} with Count 2 give 0x12 first, then 0x1234. A Count of 0 gives 0.
std::uint64_t FromLE(const std::uint8_t* Bytes, int Count)
{
    std::uint64_t Value = 0;
    for (int I = Count - 1; I >= 0; --I)
        Value = Value << 8 | Bytes[I];
    return Value;
}

// Marked noreturn so that the switch defaults that call it need no return statement of their own.
[[noreturn]] void InvalidValue()
{
    throw EReadError("Invalid property value");
}

// Splits at every dot and keeps empty parts. "Font.Style" gives {"Font", "Style"}, "A..B" gives
// {"A", "", "B"}, and "" gives {""}. The result is never empty, so callers may take back().
std::vector<std::string> SplitPath(const std::string& Name)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (;;) {
        std::size_t Dot = Name.find('.', Start);
        // On the last part Dot is npos, so Dot - Start wraps to a huge count and substr takes the
        // rest of the string.
        Parts.push_back(Name.substr(Start, Dot - Start));
        if (Dot == std::string::npos)
            return Parts;
        Start = Dot + 1;
    }
}

// The persistent (not a component) a published class property holds, or nil.
TPersistent* NestedPersistent(TPersistent* Instance, const TPropInfo* Info)
{
    if (Info == nullptr || Info->Kind != tkClass)
        return nullptr;
    TObject* Value = Info->GetObject(Instance);
    // A component value yields nil, so a dotted property path never walks into another component.
    if (dynamic_cast<TComponent*>(Value) != nullptr)
        return nullptr;
    return dynamic_cast<TPersistent*>(Value);
}

} // namespace

// Hears of every component the reader keeps a pointer to, so a component freed meanwhile
// (by a setter, a Loaded or the clean-up) is dropped from its lists.
class TReader::TWatch : public TComponent {
public:
    // The watch has no owner; the reader alone holds it through a unique_ptr.
    explicit TWatch(TReader* AReader) : TComponent(nullptr), FReader(AReader) {}

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // Only removals matter, and the watch's own removal is ignored, so Forget runs only for
        // components being freed.
        if (Operation == opRemove && AComponent != nullptr && AComponent != this)
            FReader->Forget(AComponent);
    }

private:
    TReader* FReader;
};

// By default a component's body is read by the reader's ReadData: its properties, then its
// children.
void TComponent::ReadState(TReader* Reader)
{
    Reader->ReadData(this);
}

// The watch exists before any Track call, since Track registers components with it.
TReader::TReader(TStream* AStream) : TFiler(AStream), FWatch(std::make_unique<TWatch>(this)) {}

// Unlinking first spares every tracked component hearing of the watch's end.
TReader::~TReader()
{
    // From the back, where the watch's list has each of them last.
    for (auto It = FTracked.rbegin(); It != FTracked.rend(); ++It)
        FWatch->RemoveFreeNotification(*It);
}

// Clamped at 0, so a position beyond the end reads as nothing left rather than wrapping to a huge
// unsigned count.
std::uint64_t TReader::Remaining()
{
    const int64_t Left = FStream->Size() - FStream->Position();
    return Left > 0 ? static_cast<std::uint64_t>(Left) : 0;
}

// Checked before any byte is consumed, so a truncated stream raises EReadError instead of reading
// part of a value.
void TReader::Read(void* Buffer, std::uint64_t Count)
{
    if (Count > Remaining())
        throw EReadError("Stream read error: the stream ends inside a value");
    FStream->ReadBuffer(Buffer, static_cast<int64_t>(Count));
}

// The length comes from the stream, so it is checked against what is left before the string is
// allocated; a bogus four-byte length cannot make a huge allocation.
std::string TReader::ReadBytes(std::uint64_t Count)
{
    if (Count > Remaining())
        throw EReadError("Stream read error: a length runs past the end of the stream");
    std::string Result(static_cast<std::size_t>(Count), '\0');
    FStream->ReadBuffer(Result.data(), static_cast<int64_t>(Count));
    return Result;
}

// Exactly sizeof FilerSignature bytes are compared; any difference rejects the stream before
// anything else is read.
void TReader::ReadSignature()
{
    char Signature[sizeof FilerSignature];
    Read(Signature, sizeof Signature);
    if (!std::equal(Signature, Signature + sizeof Signature, FilerSignature))
        throw EReadError("Invalid stream format");
}

// Any byte becomes a TValueType with no range check; callers' switches and CheckValue reject tags
// they do not expect.
TValueType TReader::ReadValue()
{
    std::uint8_t Tag = 0;
    Read(&Tag, 1);
    return static_cast<TValueType>(Tag);
}

// Peeks by reading the tag and seeking back one byte. At the end of the stream the read throws, so
// a peek there also fails.
TValueType TReader::NextValue()
{
    TValueType Value = ReadValue();
    FStream->Seek(-1, soCurrent);
    return Value;
}

// The vaNull terminator is only peeked at here; ReadListEnd consumes it.
bool TReader::EndOfList()
{
    return NextValue() == vaNull;
}

void TReader::CheckValue(TValueType Value)
{
    TValueType Found = ReadValue();
    if (Found != Value)
        throw EReadError("Invalid property value: " + ValueTypeName(Found) + " where " +
                         ValueTypeName(Value) + " belongs");
}

void TReader::ReadListBegin()
{
    CheckValue(vaList);
}

void TReader::ReadListEnd()
{
    CheckValue(vaNull);
}

// Each width is sign-extended through the signed type of that width. For example, vaInt16 with
// bytes FF FF gives 0xFFFF, which becomes int16 -1 and then Int64 -1.
Int64 TReader::ReadInt64()
{
    std::uint8_t Bytes[8];
    switch (ReadValue()) {
    case vaInt8:
        Read(Bytes, 1);
        return static_cast<std::int8_t>(Bytes[0]);
    case vaInt16:
        Read(Bytes, 2);
        return static_cast<std::int16_t>(FromLE(Bytes, 2));
    case vaInt32:
        Read(Bytes, 4);
        return static_cast<std::int32_t>(FromLE(Bytes, 4));
    case vaInt64:
        Read(Bytes, 8);
        return static_cast<Int64>(FromLE(Bytes, 8));
    default:
        InvalidValue();
    }
}

int TReader::ReadInteger()
{
    // A 64-bit tag is refused before anything is consumed, so no value is narrowed to int. Other
    // non-integer tags fail inside ReadInt64.
    if (NextValue() == vaInt64)
        InvalidValue();
    return static_cast<int>(ReadInt64());
}

bool TReader::ReadBoolean()
{
    switch (ReadValue()) {
    case vaTrue:
        return true;
    case vaFalse:
        return false;
    default:
        InvalidValue();
    }
}

// Any string tag is accepted, but the result must be exactly one byte; after conversion from a
// wide string this is one byte of the converted text.
char TReader::ReadChar()
{
    std::string S = ReadString();
    if (S.size() != 1)
        InvalidValue();
    return S[0];
}

// The tag is peeked, so each branch consumes it itself. vaSingle goes to ReadSingle, which checks
// the tag, and any other tag is read as an integer, where non-integer tags fail.
double TReader::ReadFloat()
{
    std::uint8_t Bytes[10];
    switch (NextValue()) {
    case vaExtended: {
        ReadValue();
        Read(Bytes, 10);
        double Value = 0;
        if (!ExtendedToDouble(Bytes, Value))
            throw EReadError("Floating-point value out of range");
        return Value;
    }
    case vaDouble:
        ReadValue();
        Read(Bytes, 8);
        // The eight bytes are taken as the raw bit pattern of a double.
        return std::bit_cast<double>(FromLE(Bytes, 8));
    case vaSingle:
        return ReadSingle();
    default:
        return static_cast<double>(ReadInt64());
    }
}

float TReader::ReadSingle()
{
    CheckValue(vaSingle);
    std::uint8_t Bytes[4];
    Read(Bytes, 4);
    return std::bit_cast<float>(static_cast<std::uint32_t>(FromLE(Bytes, 4)));
}

double TReader::ReadCurrency()
{
    CheckValue(vaCurrency);
    std::uint8_t Bytes[8];
    Read(Bytes, 8);
    // Currency is stored as an integer scaled by 10000, so a stored 12345 reads as 1.2345.
    return static_cast<double>(static_cast<Int64>(FromLE(Bytes, 8))) / 10000.0;
}

double TReader::ReadDate()
{
    CheckValue(vaDate);
    std::uint8_t Bytes[8];
    Read(Bytes, 8);
    // A date is stored as the raw bits of a double, like vaDouble.
    return std::bit_cast<double>(FromLE(Bytes, 8));
}

// vaString has a one-byte length, so at most 255 bytes. vaLString and vaUTF8String have a
// four-byte byte count. vaWString has a four-byte count of 16-bit units.
std::string TReader::ReadString()
{
    std::uint8_t Bytes[4];
    switch (ReadValue()) {
    case vaString:
        Read(Bytes, 1);
        return ReadBytes(Bytes[0]);
    case vaLString:
    case vaUTF8String:
        Read(Bytes, 4);
        return ReadBytes(FromLE(Bytes, 4));
    case vaWString:
        Read(Bytes, 4);
        // The count is in 16-bit units, so a count of 3 reads 6 bytes before conversion; the
        // product cannot overflow 64 bits.
        return Utf16LEToUtf8(ReadBytes(FromLE(Bytes, 4) * 2));
    default:
        InvalidValue();
    }
}

// False, True, nil and Null have tags of their own instead of vaIdent, so they are spelled back
// out here.
std::string TReader::ReadIdent()
{
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return "False";
    case vaTrue:
        return "True";
    case vaNil:
        return "nil";
    case vaNull:
        return "Null";
    default:
        InvalidValue();
    }
}

std::string TReader::ReadBinary()
{
    CheckValue(vaBinary);
    std::uint8_t Bytes[4];
    Read(Bytes, 4);
    return ReadBytes(FromLE(Bytes, 4));
}

// An untagged short string with a one-byte length. Class names, component names, property names
// and set elements use it.
std::string TReader::ReadStr()
{
    std::uint8_t Length = 0;
    Read(&Length, 1);
    return ReadBytes(Length);
}

// The prefix byte is optional, so Flags 0 and ChildPos -1 stand when it is absent.
void TReader::ReadPrefix(int& Flags, int& ChildPos)
{
    Flags = 0;
    ChildPos = -1;
    std::uint8_t Tag = 0;
    Read(&Tag, 1);
    // Without the mark in the high nibble, the byte is the length of the class name, so it is put
    // back for ReadStr.
    if ((Tag & 0xF0) != FilerFlagsMark) {
        FStream->Seek(-1, soCurrent);
        return;
    }
    // The low nibble holds the flags. ChildPos follows only when ffChildPos is set.
    Flags = Tag & 0x0F;
    if ((Flags & ffChildPos) != 0)
        ChildPos = ReadInteger();
}

// Consumes one value of any tag without interpreting it. Lists and collections recurse under the
// same depth limit as reading, and unknown tags throw.
void TReader::SkipValue()
{
    std::uint8_t Bytes[4];
    switch (const TValueType Value = ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList:
        Enter();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return Leave();
    case vaInt8:
        return (void)ReadBytes(1);
    case vaInt16:
        return (void)ReadBytes(2);
    case vaInt32:
    case vaSingle:
        return (void)ReadBytes(4);
    case vaInt64:
    case vaCurrency:
    case vaDate:
    case vaDouble:
        return (void)ReadBytes(8);
    case vaExtended:
        return (void)ReadBytes(10);
    case vaString:
    case vaIdent:
        return (void)ReadStr();
    case vaLString:
    case vaUTF8String:
    case vaBinary:
        Read(Bytes, 4);
        return (void)ReadBytes(FromLE(Bytes, 4));
    case vaWString:
        Read(Bytes, 4);
        return (void)ReadBytes(FromLE(Bytes, 4) * 2);
    // A set is a run of element names ended by an empty name.
    case vaSet:
        while (!ReadStr().empty()) {
        }
        return;
    // Each item may start with an integer ordinal, then holds a list of name-and-value pairs, as
    // ReadCollection reads them.
    case vaCollection:
        Enter();
        while (!EndOfList()) {
            if (NextValue() >= vaInt8 && NextValue() <= vaInt32)
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return Leave();
    default:
        throw EReadError("Invalid value tag " + ValueTypeName(Value));
    }
}

// MaxReadDepth is 64, so the 65th nested Enter throws. The counter is put back first, so it does
// not stay raised by the refused level.
void TReader::Enter()
{
    if (++FDepth > MaxReadDepth) {
        --FDepth;
        throw EReadError("Stream nested too deep");
    }
}

// The set makes Track idempotent: each component registers the watch once. FTracked keeps the
// order for the destructor.
void TReader::Track(TComponent* Component)
{
    if (Component == nullptr || !FTrackedSet.insert(Component).second)
        return;
    Component->FreeNotification(FWatch.get());
    FTracked.push_back(Component);
}

// Called through the watch when a tracked component is freed, and removes the component from every
// list the reader keeps.
void TReader::Forget(TComponent* Component)
{
    auto Drop = [Component](std::vector<TComponent*>& List) {
        List.erase(std::remove(List.begin(), List.end(), Component), List.end());
    };
    Drop(FCreated);
    Drop(FLoaded);
    Drop(FTracked);
    FLoadedSet.erase(Component);
    FTrackedSet.erase(Component);
    // Matching fixups are nulled in place, not erased, so fixup indices stored in FCollectionsRead
    // and the index loop in ResolveFixups stay valid.
    for (TFixup& F : FFixups)
        if (F.Component == Component)
            F.Component = nullptr;
    // Cleared so that later children are not given a freed component as their parent.
    if (FParent == Component)
        FParent = nullptr;
}

TComponent* TReader::ReadRootComponent(TComponent* Root)
{
    ReadSignature();
    int Flags = 0;
    int ChildPos = 0;
    ReadPrefix(Flags, ChildPos);
    const std::string ClassName = ReadStr();
    const std::string Name = ReadStr();
    // Only a root the reader creates goes into FCreated, so only that root is freed on failure; a
    // root the caller supplies survives.
    const bool Created = Root == nullptr;
    if (Created) {
        const TMetaClass* Class = FindClass(ClassName);
        if (!Class->InheritsFrom(TMetaClass::Of<TComponent>()) || !Class->CanCreate())
            throw EReadError("Class " + ClassName + " is not a component class");
        Root = Class->Create(nullptr);
        Track(Root);
        FCreated.push_back(Root);
    }
    SetRoot(Root);
    Track(Root);
    if (FLoadedSet.insert(Root).second)
        FLoaded.push_back(Root);
    // csLoading and csReading stay set through the body and the fixups; csReading is removed only
    // afterwards, and csLoading is not removed here.
    Root->FComponentState += {csLoading, csReading};
    try {
        if (!Name.empty())
            Root->SetName(Name);
        FParent = nullptr;
        // The root's body counts as one level of nesting.
        Enter();
        Root->ReadState(this);
        Leave();
        ResolveFixups();
        // A copy is walked because a setter or Loaded may free components, and Forget then edits
        // FLoaded; the set check skips any that are gone.
        const std::vector<TComponent*> Loaded = FLoaded;
        for (TComponent* Component : Loaded)
            if (FLoadedSet.count(Component) != 0)
                Component->FComponentState.Exclude(csReading);
        // A separate pass, so every loaded component has csReading cleared before any Loaded runs.
        for (TComponent* Component : Loaded)
            if (FLoadedSet.count(Component) != 0)
                Component->Loaded();
    } catch (...) {
        Cleanup(Root, Created);
        throw;
    }
    // Clearing FCreated on success means nothing created here is freed by the reader.
    FCreated.clear();
    FLoaded.clear();
    FLoadedSet.clear();
    return Root;
}

// Runs only on failure. Pending fixups and collection marks are dropped, and the state flags come
// off only the loaded components that are still alive.
void TReader::Cleanup(TComponent* Root, bool RootCreated)
{
    FFixups.clear();
    FCollectionsRead.clear();
    for (TComponent* Component : std::vector<TComponent*>(FLoaded))
        if (FLoadedSet.count(Component) != 0)
            Component->FComponentState -= {csLoading, csReading};
    FLoaded.clear();
    FLoadedSet.clear();
    // Children were read after their parents: free them first.
    while (!FCreated.empty()) {
        // Popped before delete: deleting notifies the watch, and Forget then edits FCreated, which
        // must no longer hold the component.
        TComponent* Component = FCreated.back();
        FCreated.pop_back();
        delete Component;
    }
    // A root the caller supplied is never deleted; only its loading flags are removed.
    if (!RootCreated && Root != nullptr)
        Root->FComponentState -= {csLoading, csReading};
}

// Reads one child component. It is always owned by the root, and its parent is the component whose
// child list is being read.
TComponent* TReader::ReadComponent()
{
    Enter();
    int Flags = 0;
    int ChildPos = 0;
    ReadPrefix(Flags, ChildPos);
    const std::string ClassName = ReadStr();
    const std::string Name = ReadStr();
    TComponent* Owner = FRoot;
    TComponent* Component = nullptr;
    // An inherited component must already exist under the root with the same name; it is reused,
    // is not put in FCreated, and so is never freed by Cleanup.
    if ((Flags & ffInherited) != 0) {
        Component = Owner != nullptr ? Owner->FindComponent(Name) : nullptr;
        if (Component == nullptr)
            throw EReadError("A component named " + Name + " does not exist");
        Track(Component);
    } else {
        const TMetaClass* Class = FindClass(ClassName);
        if (!Class->InheritsFrom(TMetaClass::Of<TComponent>()) || !Class->CanCreate())
            throw EReadError("Class " + ClassName + " is not a component class");
        Component = Class->Create(Owner);
        Track(Component);
        FCreated.push_back(Component);
    }
    // An inherited component named twice is still loaded once.
    if (FLoadedSet.insert(Component).second)
        FLoaded.push_back(Component);
    Component->FComponentState += {csLoading, csReading};
    // An inherited component keeps its existing name.
    if ((Flags & ffInherited) == 0)
        Component->SetName(Name);
    if (FParent != nullptr)
        Component->SetParentComponent(FParent);
    Component->ReadState(this);
    Leave();
    return Component;
}

// The body is two vaNull-ended lists: properties, then child components.
void TReader::ReadData(TComponent* Instance)
{
    TComponent* SavedCurrent = FCurrent;
    FCurrent = Instance;
    // Properties start at the component itself, so any path left from an enclosing component is
    // dropped.
    FPath.clear();
    while (!EndOfList())
        ReadProperty(Instance);
    ReadListEnd();
    FCurrent = SavedCurrent;
    // Children read here get this component as their parent; the previous parent comes back once
    // the list ends.
    TComponent* SavedParent = FParent;
    FParent = Instance;
    while (!EndOfList())
        ReadComponent();
    ReadListEnd();
    FParent = SavedParent;
}

// Always throws, naming the current component when there is one.
void TReader::PropertyError(const std::string& What) const
{
    throw EReadError("Error reading " + (FCurrent != nullptr ? FCurrent->Name() + "." : "") + What);
}

// Reads one name and its value. A dotted name walks nested persistents and records each step in
// FPath; for example, "Font.Style" reads Style on the persistent held by Font, with FPath holding
// {Font}.
void TReader::ReadProperty(TPersistent* Instance)
{
    const std::string Name = ReadStr();
    const std::vector<std::string> Parts = SplitPath(Name);
    const std::size_t Depth = FPath.size();
    TPersistent* Target = Instance;
    try {
        for (std::size_t I = 0; I + 1 < Parts.size(); ++I) {
            TPersistent* Next = NestedPersistent(Target, GetPropInfo(Target, Parts[I]));
            if (Next == nullptr)
                PropertyError(Name + ": property " + Parts[I] + " does not exist");
            Target = Next;
            FPath.push_back(TStep{Parts[I]});
        }
        if (const TPropInfo* Info = GetPropInfo(Target, Parts.back())) {
            ReadPropValue(Target, Info);
        } else {
            // No published property matched, so the name is offered to DefineProperties.
            // DefineProperty or DefineBinaryProperty clears FPropName when it consumes the value.
            FPropName = Parts.back();
            Target->DefineProperties(this);
            // FPropName still set means no definition claimed the name, and its value is still
            // unread.
            if (!FPropName.empty()) {
                FPropName.clear();
                PropertyError(Name + ": property " + Parts.back() + " does not exist");
            }
        }
    } catch (...) {
        // FPath is trimmed back on both paths, including exceptions, because item reads in
        // ReadCollection extend FPath before calling back here.
        FPath.resize(Depth);
        throw;
    }
    FPath.resize(Depth);
}

// Decodes one value according to the property's kind and stores it through the matching setter.
// Require refuses properties that have no setter for that kind.
void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Info)
{
    auto Require = [&](bool Writable) {
        if (!Writable)
            PropertyError(Info->Name + ": the property is read-only");
    };
    switch (Info->Kind) {
    case tkInteger:
    case tkInt64: {
        Require(static_cast<bool>(Info->SetOrd));
        Int64 Value = 0;
        // An identifier is mapped through the function registered for the property's type name; it
        // fails if there is none or if the name is unknown.
        if (NextValue() == vaIdent) {
            const std::string Ident = ReadIdent();
            int Number = 0;
            TIdentToInt IdentToInt = FindIdentToInt(Info->TypeName);
            if (!IdentToInt || !IdentToInt(Ident, Number))
                PropertyError(Info->Name + ": invalid property value " + Ident);
            Value = Number;
        } else {
            Value = ReadInt64();
        }
        return Info->SetOrd(Instance, Value);
    }
    case tkChar: {
        Require(static_cast<bool>(Info->SetOrd));
        const TValueType Next = NextValue();
        Int64 Value = 0;
        // A character may be stored as an integer from 0 to 255 or as a one-character string.
        if (Next >= vaInt8 && Next <= vaInt32) {
            Value = ReadInteger();
            if (Value < 0 || Value > 255)
                InvalidValue();
        } else {
            Value = static_cast<unsigned char>(ReadChar());
        }
        return Info->SetOrd(Instance, Value);
    }
    case tkEnumeration: {
        Require(static_cast<bool>(Info->SetOrd));
        const TValueType Next = NextValue();
        if (Next >= vaInt8 && Next <= vaInt32) {
            const int Value = ReadInteger();
            // The ordinal must belong to the enumeration; a name is looked up instead, and a
            // negative result means it is unknown.
            if (!IsEnumOrdinal(Info->TypeName, Value))
                InvalidValue();
            return Info->SetOrd(Instance, Value);
        }
        const std::string Ident = ReadIdent();
        const int Value = GetEnumValue(Info->TypeName, Ident);
        if (Value < 0)
            PropertyError(Info->Name + ": invalid property value " + Ident);
        return Info->SetOrd(Instance, Value);
    }
    case tkSet: {
        Require(static_cast<bool>(Info->SetOrd));
        CheckValue(vaSet);
        std::uint64_t Bits = 0;
        for (std::string Ident = ReadStr(); !Ident.empty(); Ident = ReadStr()) {
            const int Ordinal = GetEnumValue(Info->ElementTypeName, Ident);
            // Elements become bits of a 64-bit mask, so only ordinals 0 to 63 fit. For example,
            // elements with ordinals 0 and 2 give 0b101, which is 5.
            if (Ordinal < 0 || Ordinal > 63)
                PropertyError(Info->Name + ": invalid set element " + Ident);
            Bits |= std::uint64_t{1} << Ordinal;
        }
        return Info->SetOrd(Instance, static_cast<Int64>(Bits));
    }
    case tkFloat:
        Require(static_cast<bool>(Info->SetFloat));
        return Info->SetFloat(Instance, ReadFloat());
    case tkString:
        Require(static_cast<bool>(Info->SetStr));
        return Info->SetStr(Instance, ReadString());
    case tkClass: {
        const TValueType Next = NextValue();
        if (Next == vaCollection) {
            // A collection is filled in place through the getter, so it needs no setter.
            auto Collection = dynamic_cast<TCollection*>(Info->GetObject(Instance));
            if (Collection == nullptr)
                PropertyError(Info->Name + ": the property holds no collection");
            ReadValue();
            FPath.push_back(TStep{Info->Name});
            ReadCollection(Collection);
            FPath.pop_back();
            return;
        }
        // Anything other than a collection must be a reference to a component.
        const bool Reference = Info->PropClass != nullptr &&
                               Info->PropClass->InheritsFrom(TMetaClass::Of<TComponent>());
        if (!Reference)
            PropertyError(Info->Name + ": invalid property value");
        Require(static_cast<bool>(Info->SetObject));
        // nil is set at once, since there is nothing to look up.
        if (Next == vaNil) {
            ReadValue();
            return Info->SetObject(Instance, nullptr);
        }
        if (Next != vaIdent)
            PropertyError(Info->Name + ": invalid property value");
        const std::string Target = ReadIdent();
        if (FCurrent == nullptr)
            PropertyError(Info->Name + ": a reference outside a component");
        // The reference is queued with a copy of the current path, because its target may not have
        // been read yet; ResolveFixups applies it.
        FFixups.push_back(TFixup{FCurrent, FPath, Info->Name, Target});
        return;
    }
    // Event handlers are always refused here.
    case tkMethod:
        PropertyError(Info->Name + ": event handlers are bound in code, not read");
    default:
        PropertyError(Info->Name + ": invalid property value");
    }
}

void TReader::ReadCollection(TCollection* Collection)
{
    // Replaces the collection's items with those in the stream, reading each item's properties
    // under a path step that holds its index.
    Enter();
    // Items read before under this path go: their references go with them.
    FCollectionsRead[PathKey(FCurrent, FPath, FPath.size())] = FFixups.size();
    // Fixups recorded before this point under this key become stale, since Clear discards the
    // items they point into. EndUpdate is paired with BeginUpdate even when reading throws.
    Collection->BeginUpdate();
    try {
        Collection->Clear();
        while (!EndOfList()) {
            const TValueType Next = NextValue();
            if (Next >= vaInt8 && Next <= vaInt32)
                ReadInteger(); // the order an older writer kept; the list order is the order
            ReadListBegin();
            TCollectionItem* Item = Collection->Add();
            FPath.push_back(TStep{"", Item->Index()});
            while (!EndOfList())
                ReadProperty(Item);
            FPath.pop_back();
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        Collection->EndUpdate();
        throw;
    }
    Collection->EndUpdate();
    Leave();
}

// Only a definition whose name matches FPropName case-insensitively and that has a reader consumes
// the value. Clearing FPropName first makes later definitions in the same call skip it.
void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool)
{
    if (FPropName.empty() || !ReadData || !SameText(Name, FPropName))
        return;
    FPropName.clear();
    ReadData(this);
}

// The value must be tagged vaBinary. Its bytes are copied into a memory stream, which is rewound
// to 0 before the proc reads it.
void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool)
{
    if (FPropName.empty() || !ReadData || !SameText(Name, FPropName))
        return;
    FPropName.clear();
    TMemoryStream Data;
    const std::string Bytes = ReadBinary();
    Data.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    Data.SetPosition(0);
    ReadData(&Data);
}

// Accepts "Name" or "First.Second"; a name with more than one dot yields nil.
TComponent* TReader::FindReference(const std::string& Name) const
{
    if (FRoot == nullptr)
        return nullptr;
    // "Owner" is the root, as the writer names it, even when a component takes that name.
    auto Lookup = [this](const std::string& Part) -> TComponent* {
        if (SameText(Part, "Owner"))
            return FRoot;
        if (TComponent* Found = FRoot->FindComponent(Part))
            return Found;
        return SameText(Part, FRoot->Name()) ? FRoot : nullptr;
    };
    // For example, "Form1.Button1" looks up Form1, which can be the root by its own name when no
    // owned component takes that name, and then finds Button1 among Form1's components.
    const std::size_t Dot = Name.find('.');
    if (Dot == std::string::npos)
        return Lookup(Name);
    TComponent* Owner = Lookup(Name.substr(0, Dot));
    if (Owner == nullptr || Name.find('.', Dot + 1) != std::string::npos)
        return nullptr;
    return Owner->FindComponent(Name.substr(Dot + 1));
}

// Builds a key from the component pointer's own bytes plus the first Length steps of the path. A
// property step is written as a dot and the upper-cased name, an item step as a hash and the
// index.
std::string TReader::PathKey(const TComponent* Component, const std::vector<TStep>& Path,
                             std::size_t Length)
{
    std::string Key(reinterpret_cast<const char*>(&Component), sizeof Component);
    for (std::size_t I = 0; I < Length; ++I) {
        const TStep& Step = Path[I];
        // Each step by its length first, so that no two paths make one key.
        const std::string Part =
            Step.Item >= 0 ? "#" + std::to_string(Step.Item) : "." + UpperCase(Step.Prop);
        // Each part is prefixed with its length. For example, the steps Items and item 2 give
        // "6.ITEMS2#2".
        Key += std::to_string(Part.size()) + Part;
    }
    return Key;
}

// A fixup is stale when a collection at a proper prefix of its path was read again after the fixup
// was queued, that is, when the fixup count stored there exceeds this fixup's index.
bool TReader::Stale(std::size_t Index) const
{
    if (FCollectionsRead.empty())
        return false;
    const TFixup& Fixup = FFixups[Index];
    // For example, fixup 3 with path [Items, #0] checks the keys for [] and [Items]; if [Items]
    // stores 5, the collection was cleared after fixup 3 was queued.
    for (std::size_t Length = 0; Length < Fixup.Path.size(); ++Length) {
        const auto Read = FCollectionsRead.find(PathKey(Fixup.Component, Fixup.Path, Length));
        if (Read != FCollectionsRead.end() && Read->second > Index)
            return true;
    }
    return false;
}

void TReader::ResolveFixups()
{
    // In read order, each once. A setter may free a component, which drops its fixups in place.
    for (std::size_t Index = 0; Index < FFixups.size(); ++Index) {
        if (FFixups[Index].Component == nullptr || Stale(Index))
            continue;
        // Taken by value, so a setter that frees components and nulls entries does not change the
        // fixup being applied.
        const TFixup Fixup = FFixups[Index];
        TComponent* Target = FindReference(Fixup.Target);
        if (Target == nullptr)
            throw EReadError("Unresolved reference to '" + Fixup.Target + "' in " +
                             Fixup.Component->Name() + "." + Fixup.PropName);
        // Walk again to the object that holds the property: it is found by path, so an item
        // or persistent replaced since is never touched through a stale pointer.
        TPersistent* Holder = Fixup.Component;
        for (const TStep& Step : Fixup.Path) {
            if (Holder == nullptr)
                break;
            if (Step.Item >= 0) {
                auto Collection = dynamic_cast<TCollection*>(Holder);
                // An item index beyond the current count ends the walk with no holder.
                Holder = Collection != nullptr && Step.Item < Collection->Count()
                             ? Collection->Items(Step.Item)
                             : nullptr;
            } else {
                const TPropInfo* Info = GetPropInfo(Holder, Step.Prop);
                Holder = Info != nullptr && Info->Kind == tkClass
                             ? dynamic_cast<TPersistent*>(Info->GetObject(Holder))
                             : nullptr;
            }
        }
        // A holder the published path does not reach (a collection a defined property read by
        // itself) would lose the reference without a word: the read fails instead.
        const TPropInfo* Info = Holder != nullptr ? GetPropInfo(Holder, Fixup.PropName) : nullptr;
        if (Info == nullptr || !Info->SetObject)
            throw EReadError("Cannot set the reference to '" + Fixup.Target + "' in " +
                             Fixup.Component->Name() + "." + Fixup.PropName);
        Info->SetObject(Holder, Target);
    }
    // Cleared only after every fixup has been applied; on a throw, Cleanup clears them instead.
    FFixups.clear();
    FCollectionsRead.clear();
}
