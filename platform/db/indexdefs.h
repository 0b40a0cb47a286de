// platform/db/indexdefs.h: a table's index definitions as the dataset publishes them:
// TIndexDef (Name, Fields, Expression, Options, and which fields are descending or without case)
// and TIndexDefs, the collection that a table fills from the engine's description (Update) or
// that a program fills itself before CreateTable. The primary index has no name.
#pragma once

#include "platform/db/tabledesc.h"
#include "platform/rtl/collection.h"

#include <functional>
#include <string>
#include <vector>

class TStrings;
class TIndexDefs;

// Registers the enumeration "TIndexOption" once; the classes below call it.
void RegisterIndexOptions();

// Whether the leading key fields of Index are Fields ("A;B", in that order, ignoring case), and,
// with CaseInsensitive, whether the index is without case. An expression index maps no fields.
bool IndexMapsToFields(const TIndexDesc& Index, const std::string& Fields, bool CaseInsensitive);

class TIndexDef : public TCollectionItem {
public:
    explicit TIndexDef(TCollection* Collection);

    const std::string& Name() const { return FName; }
    // Another definition of the collection with that name (ignoring case) raises EDatabaseError.
    void SetName(const std::string& Value);
    const std::string& Fields() const { return FFields; }
    void SetFields(const std::string& Value);
    const std::string& Expression() const { return FExpression; }
    void SetExpression(const std::string& Value);
    TIndexOptions Options() const { return FOptions; }
    void SetOptions(TIndexOptions Value);
    // Of a descending (case-insensitive) index the fields that are so; empty: all of them.
    const std::string& DescFields() const { return FDescFields; }
    void SetDescFields(const std::string& Value);
    const std::string& CaseInsFields() const { return FCaseInsFields; }
    void SetCaseInsFields(const std::string& Value);

    // The expression of an expression index, else the fields.
    std::string FieldExpression() const;

    // The engine's description of the index, and the definition from one.
    TIndexDesc ToIndexDesc() const;
    void AssignDesc(const TIndexDesc& Desc);

    void Assign(const TPersistent* Source) override;

protected:
    std::string GetDisplayName() const override;

private:
    std::string FName;
    std::string FFields;
    std::string FExpression;
    TIndexOptions FOptions;
    std::string FDescFields;
    std::string FCaseInsFields;
};

class TIndexDefs : public TCollection {
public:
    // Update asks Updater to fill the collection (a table reads its file); without one Update
    // only marks the definitions current.
    using TUpdater = std::function<void(TIndexDefs& Defs)>;
    explicit TIndexDefs(TUpdater Updater = {});

    TIndexDef* Items(int Index) const { return static_cast<TIndexDef*>(TCollection::Items(Index)); }
    TIndexDef* operator[](int Index) const { return Items(Index); }
    TIndexDef* AddIndexDef() { return static_cast<TIndexDef*>(TCollection::Add()); }
    // A new definition with these settings.
    TIndexDef* Add(const std::string& Name, const std::string& Fields, TIndexOptions Options);
    void SetUpdater(TUpdater Updater) { FUpdater = std::move(Updater); }

    // True once filled from the engine (or by hand through Update) and unchanged since.
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool Value) { FUpdated = Value; }
    void Update();
    // Replaces the definitions by the indexes of Table, in its order (the primary first).
    void Assign(const TTableDesc& Table);
    using TCollection::Assign;

    // Position of the definition of that name (ignoring case), -1 when there is none.
    int IndexOf(const std::string& Name) const;
    // nil when there is none.
    TIndexDef* FindIndex(const std::string& Name) const;
    // Raises EDatabaseError "Index '%s' not found".
    TIndexDef* Find(const std::string& Name) const;
    // The first ascending field index whose fields are Fields (ignoring case), else the first
    // that starts with them; with CaseInsensitive only indexes without case. nil when none.
    TIndexDef* GetIndexForFields(const std::string& Fields, bool CaseInsensitive) const;
    // GetIndexForFields with case, then without; raises EDatabaseError "No index for fields".
    TIndexDef* FindIndexForFields(const std::string& Fields) const;
    // Called when a definition is changed by hand (not while Update or Assign fills them).
    std::function<void()> OnChanged;

    // The names of the named definitions (the primary index has none), in order.
    void GetItemNames(TStrings* List) const;
    std::vector<std::string> Names() const;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TUpdater FUpdater;
    bool FUpdated = false;
    bool FUpdating = false;
};
