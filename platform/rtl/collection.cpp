/*
 * Keeps collection items as raw pointers in a vector, in order, and the collection owns them.
 * Items join and leave through LinkItem and UnlinkItem, which the item's constructor, destructor
 * and SetCollection call. Every change reaches Update only while the update count is zero. Clear
 * and Assign run inside BeginUpdate and EndUpdate, so a batch of changes ends in one
 * Update(nullptr).
 */
#include "platform/rtl/collection.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/moveitem.h"

#include <algorithm>

// TCollectionItem

TCollectionItem::TCollectionItem(TCollection* Collection)
{
    if (Collection != nullptr)
        Collection->LinkItem(this);
}

TCollectionItem::~TCollectionItem()
{
    if (FCollection != nullptr) {
        // Kept aside because UnlinkItem sets FCollection to nullptr.
        TCollection* Old = FCollection;
        Old->UnlinkItem(this);
        Old->Changed();
    }
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    // Moving an item to the collection it is already in changes nothing and announces nothing.
    if (Value == FCollection)
        return;
    if (FCollection != nullptr) {
        TCollection* Old = FCollection;
        Old->UnlinkItem(this);
        Old->Changed();
    }
    if (Value != nullptr) {
        Value->LinkItem(this);
        Value->Changed();
    }
}

int TCollectionItem::Index() const
{
    if (FCollection == nullptr)
        return -1;
    // From the back: the item asked for is most often the one just added (a stream read).
    const auto& Items = FCollection->FItems;
    const auto Found = std::find(Items.rbegin(), Items.rend(), this);
    // Turns the reverse position into a forward index: with 3 items and a match at the last, rend
    // - rbegin is 3, giving index 2.
    return Found == Items.rend() ? -1 : static_cast<int>(Items.rend() - Found) - 1;
}

void TCollectionItem::SetIndex(int Value)
{
    int CurIndex = Index();
    if (CurIndex < 0 || CurIndex == Value)
        return;
    FCollection->CheckIndex(Value);
    MoveItem(FCollection->FItems, CurIndex, Value);
    // The other items' positions shift as well, so the whole collection is reported.
    Changed(true);
}

void TCollectionItem::SetDisplayName(const std::string& /*Value*/)
{
    Changed(false);
}

void TCollectionItem::Changed(bool AllItems)
{
    // Inside BeginUpdate/EndUpdate the report is dropped; the final EndUpdate sends
    // Update(nullptr) in its place.
    if (FCollection != nullptr && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

std::string TCollectionItem::GetDisplayName() const
{
    return ClassName();
}

// TCollection

TCollection::TCollection(TCollectionItemFactory ItemFactory) : FItemFactory(std::move(ItemFactory))
{
}

TCollection::~TCollection()
{
    // The count is left at 1 after Clear's own EndUpdate, so deleting the items never calls Update
    // from the destructor.
    FUpdateCount = 1;
    Clear();
}

void TCollection::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TCollection::LinkItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    // FNextID only grows, so an ID stays unique even after its item is freed.
    Item->FID = FNextID++;
}

void TCollection::UnlinkItem(TCollectionItem* Item)
{
    // From the back, where Clear takes its items.
    const auto Found = std::find(FItems.rbegin(), FItems.rend(), Item);
    if (Found != FItems.rend())
        FItems.erase(std::next(Found).base());
    Item->FCollection = nullptr;
}

TCollectionItem* TCollection::Items(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItems(int Index, const TCollectionItem* Value)
{
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* Item = FItemFactory(this);
    // A factory item that did not join this collection is moved in by SetCollection, which
    // announces it; one that joined through its constructor joined silently, so Changed is called
    // here.
    if (Item == nullptr)
        throw EInvalidOperation("The collection's item factory made no item");
    if (Item->Collection() != this)
        Item->SetCollection(this);
    else
        Changed();
    return Item;
}

TCollectionItem* TCollection::Insert(int Index)
{
    // Checked before adding, so that a bad index leaves no stray item behind.
    if (Index < 0 || Index > Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    TCollectionItem* Item = Add();
    // Add appended the item at Count() - 1; moving it to Index == Count() - 1 then returns early
    // in SetIndex.
    Item->SetIndex(Index);
    return Item;
}

void TCollection::Delete(int Index)
{
    CheckIndex(Index);
    // The item's destructor takes it out of FItems and calls Changed.
    delete FItems[static_cast<std::size_t>(Index)];
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    // Each delete removes the last pointer, so the loop ends when all are freed.
    while (!FItems.empty())
        delete FItems.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    for (TCollectionItem* Item : FItems)
        if (Item->ID() == ID)
            return Item;
    return nullptr;
}

void TCollection::Assign(const TPersistent* Source)
{
    // Assigning a collection to itself would otherwise clear its own source.
    if (Source == this)
        return;
    auto Collection = dynamic_cast<const TCollection*>(Source);
    if (Collection == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* Item : Collection->FItems)
            Add()->Assign(Item);
    } catch (...) {
        // Brings the count back down before rethrowing, so the collection does not stay in update
        // mode.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (FUpdateCount == 0)
        return;
    --FUpdateCount;
    Changed();
}

// Does nothing in the base class.
void TCollection::Update(TCollectionItem* /*Item*/) {}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

// TOwnedCollection

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, TCollectionItemFactory ItemFactory)
    : TCollection(std::move(ItemFactory)), FOwner(AOwner)
{
}
