// platform/ui/olemoniker.cpp: the names of link sources: a file, or a composite of names.
#include "platform/ui/oleobject.h"

#include <string>
#include <vector>

namespace {

// Names a single file path. It has no parts, so Enum hands out no enumerator.
class TFileMoniker : public TInterfacedObject<IMoniker> {
public:
    explicit TFileMoniker(std::string Path) : FPath(std::move(Path)) {}
    HRESULT GetDisplayName(char** Name) override
    {
        if (Name == nullptr)
            return E_POINTER;
        *Name = CoTaskMemStrDup(FPath);
        return *Name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT IsSystemMoniker(DWORD* Kind) override
    {
        if (Kind == nullptr)
            return E_POINTER;
        *Kind = MKSYS_FILEMONIKER;
        return S_OK;
    }
    // A null enumerator with S_OK means there is nothing to walk, not a failure.
    HRESULT Enum(BOOL, IEnumMoniker** Enum) override
    {
        if (Enum == nullptr)
            return E_POINTER;
        *Enum = nullptr;
        return S_OK;
    }

private:
    std::string FPath;
};

using TMonikers = std::vector<TComPtr<IMoniker>>;

class TMonikerEnum : public TInterfacedObject<IEnumMoniker> {
public:
    explicit TMonikerEnum(TMonikers Items) : FItems(std::move(Items)) {}
    HRESULT Next(ULONG Count, IMoniker** Items, ULONG* Fetched) override
    {
        if (Items == nullptr)
            return E_POINTER;
        ULONG Done = 0;
        // Each moniker handed out is AddRef'd for the caller to release. When fewer than Count are
        // left, the call gives S_FALSE, with Fetched telling how many.
        for (; Done < Count && FAt < FItems.size(); ++Done, ++FAt) {
            Items[Done] = FItems[FAt].Get();
            Items[Done]->AddRef();
        }
        if (Fetched != nullptr)
            *Fetched = Done;
        return Done == Count ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        FAt = 0;
        return S_OK;
    }

private:
    TMonikers FItems;
    std::size_t FAt = 0;
};

class TCompositeMoniker : public TInterfacedObject<IMoniker> {
public:
    explicit TCompositeMoniker(TMonikers Items) : FItems(std::move(Items)) {}
    // The parts' names are joined with no separator, and a part that fails or gives null adds
    // nothing. For example, parts "/a" and "!b" give "/a!b".
    HRESULT GetDisplayName(char** Name) override
    {
        if (Name == nullptr)
            return E_POINTER;
        std::string All;
        for (const auto& Item : FItems) {
            char* Part = nullptr;
            if (SUCCEEDED(Item->GetDisplayName(&Part)) && Part != nullptr)
                All += Part;
            CoTaskMemFree(Part);
        }
        *Name = CoTaskMemStrDup(All);
        return *Name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT IsSystemMoniker(DWORD* Kind) override
    {
        if (Kind == nullptr)
            return E_POINTER;
        *Kind = MKSYS_GENERICCOMPOSITE;
        return S_OK;
    }
    HRESULT Enum(BOOL Forward, IEnumMoniker** Enum) override
    {
        if (Enum == nullptr)
            return E_POINTER;
        // The enumerator gets its own list, reversed when Forward is false.
        TMonikers Items = FItems;
        if (!Forward)
            Items.assign(FItems.rbegin(), FItems.rend());
        *Enum = new TMonikerEnum(std::move(Items));
        (*Enum)->AddRef();
        return S_OK;
    }
    // CreateGenericComposite reads this to flatten a composite into its parts.
    const TMonikers& Items() const { return FItems; }

private:
    TMonikers FItems;
};

} // namespace

HRESULT CreateFileMoniker(const char* Path, IMoniker** Moniker)
{
    if (Moniker == nullptr)
        return E_POINTER;
    *Moniker = nullptr;
    // A null or empty path is refused, with Moniker already set to null.
    if (Path == nullptr || *Path == '\0')
        return E_INVALIDARG;
    *Moniker = new TFileMoniker(Path);
    (*Moniker)->AddRef();
    return S_OK;
}

// Either part may be null and is then skipped. A part that is itself a composite made here adds
// its parts, so composites never nest; for example, composite (A, B) with C gives (A, B, C).
HRESULT CreateGenericComposite(IMoniker* First, IMoniker* Rest, IMoniker** Composite)
{
    if (Composite == nullptr)
        return E_POINTER;
    *Composite = nullptr;
    TMonikers Items;
    for (IMoniker* Part : {First, Rest}) {
        if (Part == nullptr)
            continue;
        if (auto* Inner = dynamic_cast<TCompositeMoniker*>(Part))
            Items.insert(Items.end(), Inner->Items().begin(), Inner->Items().end());
        else
            Items.emplace_back(Part);
    }
    // Both parts null gives E_INVALIDARG.
    if (Items.empty())
        return E_INVALIDARG;
    // A single part is handed back itself with an AddRef, not wrapped in a composite.
    if (Items.size() == 1) {
        *Composite = Items.front().Get();
        (*Composite)->AddRef();
        return S_OK;
    }
    *Composite = new TCompositeMoniker(std::move(Items));
    (*Composite)->AddRef();
    return S_OK;
}
