// platform/rtl/reader.h: TReader, which reads the binary component stream: creates the
// components it names, sets their properties and resolves references once the root is read.
#pragma once

#include "platform/rtl/filer.h"
#include "platform/rtl/streamvalues.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TCollection;
struct TPropInfo;

// The stream is outside input: every length is checked against what it still holds before
// anything is allocated, nesting is bounded, and a stream that ends early raises EReadError.
// A failed read frees every component it created and leaves the root out of csLoading and
// csReading; the exception goes on unchanged: EReadError for the format, an unknown property,
// identifier or name, EClassNotFound for an unregistered class, a setter's own exception.
class TReader : public TFiler {
public:
    explicit TReader(TStream* AStream);
    ~TReader() override;

    // Reads a whole stream into Root, or into a new component of the stream's class when Root
    // is nil (freed again when the read fails), and returns it.
    TComponent* ReadRootComponent(TComponent* Root);
    void ReadSignature();
    // Reads one child component written inside Parent().
    TComponent* ReadComponent();
    // The properties and then the children of Instance.
    void ReadData(TComponent* Instance);
    // One (name, value) pair of Instance.
    void ReadProperty(TPersistent* Instance);
    void ReadCollection(TCollection* Collection);

    // The component children being read are given as their parent.
    TComponent* Parent() const { return FParent; }
    void SetParent(TComponent* Value) { FParent = Value; }

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    // Values. A value of another kind than asked raises EReadError.
    TValueType ReadValue();
    TValueType NextValue();
    // The next value is vaNull, the end of a list.
    bool EndOfList();
    void CheckValue(TValueType Value);
    void ReadListBegin();
    void ReadListEnd();
    // 8, 16 or 32 bits.
    int ReadInteger();
    // Any integer size.
    Int64 ReadInt64();
    bool ReadBoolean();
    char ReadChar();
    // Extended, double or single, or an integer.
    double ReadFloat();
    float ReadSingle();
    double ReadCurrency();
    double ReadDate();
    // Short, long, UTF-8 and wide strings (wide ones as UTF-8).
    std::string ReadString();
    // An identifier; vaFalse, vaTrue, vaNil and vaNull as "False", "True", "nil", "Null".
    std::string ReadIdent();
    std::string ReadBinary();
    // A name without a tag: a length byte and the bytes.
    std::string ReadStr();
    // Exactly Count bytes, checked against what the stream holds first.
    std::string ReadBytes(std::uint64_t Count);
    void Read(void* Buffer, std::uint64_t Count);
    // The flags byte before a component's class, when there is one.
    void ReadPrefix(int& Flags, int& ChildPos);
    // Moves past the next value of any kind.
    void SkipValue();

private:
    struct TStep {
        std::string Prop; // a published persistent, or
        int Item = -1;    // an item of the collection reached so far
    };
    struct TFixup {
        TComponent* Component;
        std::vector<TStep> Path;
        std::string PropName;
        std::string Target;
    };
    class TWatch;

    void ReadPropValue(TPersistent* Instance, const TPropInfo* Info);
    [[noreturn]] void PropertyError(const std::string& What) const;
    void Enter();
    void Leave() { --FDepth; }
    void Track(TComponent* Component);
    void Forget(TComponent* Component);
    void ResolveFixups();
    // A collection read again drops the references read into its earlier items: fixup Index
    // is stale when a collection on a proper prefix of its path was read after it.
    bool Stale(std::size_t Index) const;
    static std::string PathKey(const TComponent* Component, const std::vector<TStep>& Path,
                               std::size_t Length);
    TComponent* FindReference(const std::string& Name) const;
    void Cleanup(TComponent* Root, bool RootCreated);
    std::uint64_t Remaining();

    TComponent* FParent = nullptr;
    TComponent* FCurrent = nullptr; // the component whose properties are being read
    std::vector<TStep> FPath;
    std::string FPropName; // a defined property looked for, empty once found
    // In read order; a dropped one keeps its place, without a component.
    std::vector<TFixup> FFixups;
    // Per collection (its component and path), the count of fixups when it was last read.
    std::unordered_map<std::string, std::size_t> FCollectionsRead;
    std::vector<TComponent*> FLoaded;  // in read order, root first
    std::vector<TComponent*> FCreated; // freed again when the read fails
    std::vector<TComponent*> FTracked; // on the watch's free-notification list
    // The members of FLoaded and FTracked, looked up in constant time.
    std::unordered_set<const TComponent*> FLoadedSet;
    std::unordered_set<const TComponent*> FTrackedSet;
    std::unique_ptr<TWatch> FWatch;
    int FDepth = 0;
};
