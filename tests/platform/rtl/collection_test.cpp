/*
 * Exercises TCollection and TCollectionItem: item ownership and freeing, indexes and IDs, moving
 * items, bad-index errors, update notifications, Assign, and collections that have an owner.
 * TNamedItem counts its live instances in the global LiveItems. The fixture zeroes that count in
 * SetUp and requires zero again in TearDown, so every fixture test also proves all its items were
 * freed. TRecordingCollection records each Update call, letting tests see when the collection
 * reports a change and whether it names one item or the whole collection.
 */
#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Raised by every TNamedItem constructor and lowered by its destructor. Only the fixture resets
// it.
int LiveItems = 0;

class TNamedItem : public TCollectionItem {
public:
    // Passing a null Collection makes an item that belongs to no collection, as Loose does in
    // AssignCopiesItemByItem.
    explicit TNamedItem(TCollection* Collection) : TCollectionItem(Collection) { ++LiveItems; }
    ~TNamedItem() override { --LiveItems; }

    std::string Name;

    // Copies only Name, and only from another TNamedItem. Any other source is handed to the base
    // Assign.
    void Assign(const TPersistent* Source) override
    {
        if (auto Item = dynamic_cast<const TNamedItem*>(Source)) {
            Name = Item->Name;
            return;
        }
        TCollectionItem::Assign(Source);
    }

    // Changed(false) reports this single item rather than the whole collection, which is why the
    // update log shows "a2" after a rename instead of "*".
    void Rename(const std::string& Value)
    {
        Name = Value;
        Changed(false);
    }

protected:
    // An empty Name falls back to the base display name; DisplayNameDefaultsToTheClassName expects
    // that to be "TNamedItem".
    std::string GetDisplayName() const override
    {
        return Name.empty() ? TCollectionItem::GetDisplayName() : Name;
    }
};

// Records every Update call: the item's name, or "*" for the whole collection.
class TRecordingCollection : public TCollection {
public:
    // CollectionItemClass<TNamedItem>() makes the base Add and Insert create TNamedItem objects,
    // which the static_casts in this class and in the tests rely on.
    TRecordingCollection() : TCollection(CollectionItemClass<TNamedItem>()) {}

    // The name is set only after the base Add has already reported its update, so Add always logs
    // "*" and never the new name.
    TNamedItem* Add(const std::string& Name)
    {
        auto Item = static_cast<TNamedItem*>(TCollection::Add());
        Item->Name = Name;
        return Item;
    }
    TNamedItem* Item(int Index) const { return static_cast<TNamedItem*>(Items(Index)); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> Result;
        for (int I = 0; I < Count(); ++I)
            Result.push_back(Item(I)->Name);
        return Result;
    }

    std::vector<std::string> Updates;

protected:
    // A null Item means the change concerns the whole collection.
    void Update(TCollectionItem* Item) override
    {
        Updates.push_back(Item == nullptr ? "*" : static_cast<TNamedItem*>(Item)->Name);
    }
};

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override { LiveItems = 0; }
    void TearDown() override { EXPECT_EQ(LiveItems, 0); }
};

} // namespace

// IDs follow creation order, not position: C is inserted at index 0 but, as the third item
// created, gets ID 2.
TEST_F(CollectionTest, ItemsKnowTheirCollectionIndexAndID)
{
    TRecordingCollection Collection;
    TNamedItem* A = Collection.Add("a");
    TNamedItem* B = Collection.Add("b");
    auto C = static_cast<TNamedItem*>(Collection.Insert(0));
    C->Name = "c";
    EXPECT_EQ(Collection.Names(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(A->Collection(), &Collection);
    EXPECT_EQ(C->Index(), 0);
    EXPECT_EQ(B->Index(), 2);
    EXPECT_EQ(A->ID(), 0);
    EXPECT_EQ(B->ID(), 1);
    EXPECT_EQ(C->ID(), 2);
    EXPECT_EQ(Collection.FindItemID(1), B);
    EXPECT_EQ(Collection.FindItemID(7), nullptr);

    // IDs are never reused.
    Collection.Delete(2);
    // The Delete(2) above removed B, which sat at index 2 once C was put in front. The next item
    // gets ID 3 rather than reusing 1, and ID 1 is no longer found.
    EXPECT_EQ(Collection.Add("d")->ID(), 3);
    EXPECT_EQ(Collection.FindItemID(1), nullptr);
}

TEST_F(CollectionTest, TheCollectionFreesItsItems)
{
    {
        TRecordingCollection Collection;
        Collection.Add("a");
        Collection.Add("b");
        Collection.Add("c");
        EXPECT_EQ(LiveItems, 3);
        Collection.Delete(1);
        EXPECT_EQ(LiveItems, 2);
        EXPECT_EQ(Collection.Names(), (std::vector<std::string>{"a", "c"}));
        Collection.Clear();
        EXPECT_EQ(LiveItems, 0);
        Collection.Add("d");
        Collection.Add("e");
    }
    // Leaving the scope destroys the collection, which must free d and e as well.
    EXPECT_EQ(LiveItems, 0);
}

TEST_F(CollectionTest, FreeingAnItemTakesItOutOfItsCollection)
{
    TRecordingCollection Collection;
    Collection.Add("a");
    TNamedItem* B = Collection.Add("b");
    Collection.Add("c");
    // Freeing an item directly has to remove it from its collection, so the collection no longer
    // lists or holds it.
    delete B;
    EXPECT_EQ(Collection.Names(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(CollectionTest, SetCollectionHandsTheItemOver)
{
    TRecordingCollection From;
    TRecordingCollection To;
    TNamedItem* A = From.Add("a");
    A->SetCollection(&To);
    EXPECT_EQ(From.Count(), 0);
    EXPECT_EQ(To.Names(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(A->Collection(), &To);

    A->SetCollection(nullptr); // now ours to free
    EXPECT_EQ(To.Count(), 0);
    // A detached item reports index -1.
    EXPECT_EQ(A->Index(), -1);
    delete A;
}

TEST_F(CollectionTest, SettingIndexMovesTheItem)
{
    struct Case {
        int From, To;
        std::vector<std::string> Expected;
    };
    // Moving forward shifts the items in between down by one, and moving back shifts them up. For
    // example {0, 3}: a leaves index 0, b, c and d move left, and a lands at index 3. From == To
    // must change nothing and report no update.
    std::vector<Case> Cases = {
        {0, 3, {"b", "c", "d", "a"}}, {3, 0, {"d", "a", "b", "c"}}, {1, 2, {"a", "c", "b", "d"}},
        {2, 1, {"a", "c", "b", "d"}}, {1, 1, {"a", "b", "c", "d"}},
    };
    for (const Case& C : Cases) {
        TRecordingCollection Collection;
        for (const char* Name : {"a", "b", "c", "d"})
            Collection.Add(Name);
        TNamedItem* Moved = Collection.Item(C.From);
        // Cleared so that only the updates caused by SetIndex are counted.
        Collection.Updates.clear();
        Moved->SetIndex(C.To);
        EXPECT_EQ(Collection.Names(), C.Expected) << C.From << " -> " << C.To;
        EXPECT_EQ(Moved->Index(), C.To);
        EXPECT_EQ(Collection.Updates.size(), C.From == C.To ? 0u : 1u);
    }
}

TEST_F(CollectionTest, BadIndexRaisesAndChangesNothing)
{
    TRecordingCollection Collection;
    Collection.Add("a");
    Collection.Add("b");
    // Each bad call must throw EListError with the offending index in its message. It must also
    // leave both items in place and alive, so a failed call neither changes nor frees anything.
    auto Expect = [&](auto Action, const std::string& Message) {
        try {
            Action();
            ADD_FAILURE() << "no exception for " << Message;
        } catch (const EListError& E) {
            EXPECT_EQ(E.Message(), Message);
        }
        EXPECT_EQ(Collection.Names(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(LiveItems, 2);
    };
    Expect([&] { Collection.Items(2); }, "List index out of bounds (2)");
    Expect([&] { Collection.Delete(-1); }, "List index out of bounds (-1)");
    Expect([&] { Collection.Insert(3); }, "List index out of bounds (3)");
    // With two items, SetIndex(2) is out of range, and so is Insert(3) above.
    Expect([&] { Collection.Item(0)->SetIndex(2); }, "List index out of bounds (2)");
}

TEST_F(CollectionTest, UpdateTellsOfEachChangeOrOnceAfterEndUpdate)
{
    TRecordingCollection Collection;
    TNamedItem* A = Collection.Add("a");
    Collection.Add("b");
    A->Rename("a2");
    Collection.Delete(1);
    // Each Add and the Delete report "*" for the whole collection, while the rename reports only
    // the renamed item.
    EXPECT_EQ(Collection.Updates, (std::vector<std::string>{"*", "*", "a2", "*"}));

    Collection.Updates.clear();
    // Updates nest: the inner EndUpdate reports nothing, and only the outer one reports a single
    // "*" for all three changes made in between.
    Collection.BeginUpdate();
    Collection.BeginUpdate();
    Collection.Add("c");
    A->Rename("a3");
    A->SetIndex(1);
    Collection.EndUpdate();
    EXPECT_TRUE(Collection.Updates.empty());
    Collection.EndUpdate();
    EXPECT_EQ(Collection.Updates, (std::vector<std::string>{"*"}));

    Collection.Updates.clear();
    Collection.Clear();
    // Clear reports once, not once per item.
    EXPECT_EQ(Collection.Updates, (std::vector<std::string>{"*"}));
}

TEST_F(CollectionTest, AssignCopiesItemByItem)
{
    TRecordingCollection Source;
    Source.Add("x");
    Source.Add("y");
    TRecordingCollection Target;
    Target.Add("old");
    Target.Updates.clear();
    // The old item is replaced by new copies (different objects from the source's), and the whole
    // replacement is reported as one update.
    Target.Assign(&Source);
    EXPECT_EQ(Target.Names(), (std::vector<std::string>{"x", "y"}));
    EXPECT_NE(Target.Item(0), Source.Item(0));
    EXPECT_EQ(Target.Updates, (std::vector<std::string>{"*"}));

    Target.Assign(&Target); // itself: unchanged, not emptied
    EXPECT_EQ(Target.Names(), (std::vector<std::string>{"x", "y"}));

    TNamedItem Loose(nullptr);
    // An item is not a collection, so a collection refuses to be assigned from it.
    EXPECT_THROW(Target.Assign(&Loose), EConvertError);
}

TEST_F(CollectionTest, DisplayNameDefaultsToTheClassName)
{
    TRecordingCollection Collection;
    TNamedItem* A = Collection.Add("");
    EXPECT_EQ(A->DisplayName(), "TNamedItem");
    A->Name = "first";
    EXPECT_EQ(A->DisplayName(), "first");
}

TEST_F(CollectionTest, AFactoryThatRaisesLeavesNoItem)
{
    // The constructor throws after the base constructor has run. The test requires that no
    // half-made item is left in the collection.
    struct TFailingItem : TCollectionItem {
        explicit TFailingItem(TCollection* Collection) : TCollectionItem(Collection)
        {
            throw EInvalidOperation("cannot make it");
        }
    };
    TCollection Collection(CollectionItemClass<TFailingItem>());
    EXPECT_THROW(Collection.Add(), EInvalidOperation);
    EXPECT_EQ(Collection.Count(), 0);
}

TEST_F(CollectionTest, AnOwnedCollectionTellsItsOwnerToItsItems)
{
    TPersistent Owner;
    // A TOwnedCollection keeps the owner it was built with, and its items can reach that owner
    // through their collection.
    TOwnedCollection Collection(&Owner, CollectionItemClass<TNamedItem>());
    EXPECT_EQ(Collection.Owner(), &Owner);
    auto Item = static_cast<TNamedItem*>(Collection.Add());
    auto Owned = dynamic_cast<TOwnedCollection*>(Item->Collection());
    ASSERT_NE(Owned, nullptr);
    EXPECT_EQ(Owned->Owner(), &Owner);

    // Assign copies the items, never the owner.
    TPersistent OtherOwner;
    TOwnedCollection Copy(&OtherOwner, CollectionItemClass<TNamedItem>());
    Item->Name = "a";
    Copy.Assign(&Collection);
    EXPECT_EQ(Copy.Owner(), &OtherOwner);
    ASSERT_EQ(Copy.Count(), 1);
    EXPECT_EQ(static_cast<TNamedItem*>(Copy.Items(0))->Name, "a");
    // Two live items: the original and its copy in Copy.
    EXPECT_EQ(LiveItems, 2);
}

TEST_F(CollectionTest, AnOwnedCollectionWithoutOwnerIsAPlainCollection)
{
    TOwnedCollection Collection(nullptr, CollectionItemClass<TNamedItem>());
    EXPECT_EQ(Collection.Owner(), nullptr);
    Collection.Add();
    // With one item, index 1 is out of bounds exactly as in a plain collection.
    EXPECT_THROW(Collection.Items(1), EListError);
}
