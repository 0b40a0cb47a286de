// platform/ui/oleenums.cpp: enumerators over copies of verb and connection lists.
#include "platform/ui/oleenums.h"

namespace {

// Next, Skip, Reset and Clone over a copy of Items; Give copies one item out.
template <class Interface, class Item, class Record, void (*Give)(const Item&, Record&),
          void (*Keep)(const Item&), void (*Drop)(const Item&)>
class TListEnum : public TInterfacedObject<Interface> {
public:
    // Keep runs once for each item when the enumerator is built, and Drop runs once for each item
    // in the destructor. Every enumerator, each clone included, therefore holds its own reference
    // for every item for its whole life. At lets a clone start where its source stood.
    explicit TListEnum(std::vector<Item> Items, std::size_t At = 0)
        : FItems(std::move(Items)), FAt(At)
    {
        for (const Item& One : FItems)
            Keep(One);
    }
    ~TListEnum() override
    {
        for (const Item& One : FItems)
            Drop(One);
    }
    HRESULT Next(ULONG Count, Record* Records, ULONG* Fetched) override
    {
        if (Records == nullptr)
            return E_POINTER;
        ULONG Done = 0;
        // The loop stops at Count or at the end of the list, and Done counts the records filled.
        // For example, asking for 5 with 2 left fills 2, sets Fetched to 2 and returns S_FALSE.
        for (; Done < Count && FAt < FItems.size(); ++Done, ++FAt)
            Give(FItems[FAt], Records[Done]);
        if (Fetched != nullptr)
            *Fetched = Done;
        return Done == Count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG Count) override
    {
        // FAt never passes FItems.size(), so Left cannot wrap. Asking to skip more than is left
        // moves to the end and gives S_FALSE.
        const std::size_t Left = FItems.size() - FAt;
        FAt += std::min<std::size_t>(Count, Left);
        return Count <= Left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        FAt = 0;
        return S_OK;
    }
    // The clone gets its own copy of the list and the current position, so moving one does not
    // move the other.
    HRESULT Clone(Interface** Enum) override
    {
        if (Enum == nullptr)
            return E_POINTER;
        *Enum = new TListEnum(FItems, FAt);
        (*Enum)->AddRef();
        return S_OK;
    }

private:
    std::vector<Item> FItems;
    std::size_t FAt;
};

void GiveVerb(const TOleVerb& Verb, OLEVERB& Record)
{
    Record.lVerb = Verb.Verb;
    // The name goes through CoTaskMemStrDup, so each record has its own name buffer for the
    // receiver to free.
    Record.lpszVerbName = CoTaskMemStrDup(Verb.Name);
    Record.fuFlags = Verb.MenuFlags;
    Record.grfAttribs = Verb.Attributes;
}
// Verbs hold no references, so both Keep and Drop do nothing for them.
void NoVerbRef(const TOleVerb&) {}

void GiveStat(const STATDATA& Item, STATDATA& Record)
{
    // The record is a plain copy, so its sink gets an extra reference for the receiver to release.
    // The enumerator keeps the reference KeepStat took.
    Record = Item;
    if (Record.pAdvSink != nullptr)
        Record.pAdvSink->AddRef();
}
void KeepStat(const STATDATA& Item)
{
    if (Item.pAdvSink != nullptr)
        Item.pAdvSink->AddRef();
}
void DropStat(const STATDATA& Item)
{
    if (Item.pAdvSink != nullptr)
        Item.pAdvSink->Release();
}

using TVerbEnum = TListEnum<IEnumOLEVERB, TOleVerb, OLEVERB, GiveVerb, NoVerbRef, NoVerbRef>;
using TStatEnum = TListEnum<IEnumSTATDATA, STATDATA, STATDATA, GiveStat, KeepStat, DropStat>;

} // namespace

// The list is taken by value, so the enumerator walks a snapshot that later changes to the
// caller's vector do not reach. The AddRef gives the caller its reference.
HRESULT CreateVerbEnum(std::vector<TOleVerb> Verbs, IEnumOLEVERB** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = new TVerbEnum(std::move(Verbs));
    (*Enum)->AddRef();
    return S_OK;
}

HRESULT CreateStatDataEnum(std::vector<STATDATA> Items, IEnumSTATDATA** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = new TStatEnum(std::move(Items));
    (*Enum)->AddRef();
    return S_OK;
}
