// platform/db/table.h: TTable, a dataset over one table of a database, read in the order of an
// index (IndexName, or the index that IndexFieldNames selects; the primary one without either).
// TableName may carry an extension (".db", ".dbf"): the engine's table is what comes before its
// first ".", and TableType is kept as it was set. On top of the engine dataset it adds keys and
// ranges, which are its key buffers (keybuffers.h) edited in the dsSetKey state, a master link
// (masterlink.h) that keeps it on the master record's rows, and the table's index definitions
// (indexdefs.h) with CreateTable, EmptyTable and DeleteTable (tableschema.h).
#pragma once

#include "platform/db/dbdataset.h"
#include "platform/db/indexdefs.h"
#include "platform/db/keybuffers.h"
#include "platform/db/masterlink.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataSource;
class TStrings;
class TTableMasterLink;

enum TTableType { ttDefault, ttParadox, ttDBase, ttFoxPro, ttASCII };

class TTable : public TDBDataSet {
public:
    explicit TTable(TComponent* AOwner);
    ~TTable() override;

    const std::string& TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    TTableType TableType() const { return FTableType; }
    void SetTableType(TTableType Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool Value);
    // Whether the table is in its database (the database is opened to look).
    bool Exists();

    // The index definitions; read from the table (Update) when first asked for. StoreDefs:
    // whether they are streamed with the component (set once they are changed by hand).
    TIndexDefs* IndexDefs() const { return FIndexDefs.get(); }
    void SetIndexDefs(TIndexDefs* Value);
    bool StoreDefs() const { return FStoreDefs; }
    void SetStoreDefs(bool Value) { FStoreDefs = Value; }
    // The names of the named indexes (the primary one has none).
    void GetIndexNames(TStrings* List);

    // The order. Setting one clears the other; an open table moves to the new order keeping
    // its record, and loses its range.
    std::string IndexName() const { return FFieldsIndex ? std::string() : FIndexName; }
    void SetIndexName(const std::string& Value);
    std::string IndexFieldNames() const { return FFieldsIndex ? FIndexName : std::string(); }
    void SetIndexFieldNames(const std::string& Value);
    // The key fields of the current index (of an open table); IndexFields raises
    // "Field index out of range" past them.
    int IndexFieldCount() const;
    TField* IndexFields(int Index) const;
    // Whether the current index's leading key fields are Fields ("A;B"), without case when
    // CaseInsensitive asks.
    bool MapsToIndex(const std::string& Fields, bool CaseInsensitive);

    // Keys: SetKey clears the lookup key and enters dsSetKey, EditKey keeps it; the index
    // fields then take the key, and Post (or any move) keeps it, Cancel restores it.
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    bool FindKey(const std::vector<Variant>& KeyValues);
    void FindNearest(const std::vector<Variant>& KeyValues);
    // In dsSetKey: how many leading key fields count (0: all), and whether a range bound
    // leaves its own key out.
    int KeyFieldCount();
    void SetKeyFieldCount(int Value);
    bool KeyExclusive();
    void SetKeyExclusive(bool Value);

    // Ranges: the start and end are edited in dsSetKey as keys are; ApplyRange makes them the
    // cursor's, CancelRange drops it (keeping what was set up).
    void SetRange(const std::vector<Variant>& StartValues, const std::vector<Variant>& EndValues);
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();

    // Moves to the record another table on the same table stands on.
    void GotoCurrent(TTable* Table);

    // Master and detail: the master source's fields named by MasterFields ("A;B") keep this
    // table on the rows whose leading key fields hold their values.
    TDataSource* MasterSource() const { return FMasterSource; }
    void SetMasterSource(TDataSource* Value);
    TDataSource* GetDataSource() const override { return FMasterSource; }
    const std::string& MasterFields() const { return FMasterLink.MasterFields(); }
    void SetMasterFields(const std::string& Value);

    // The table in its database, from FieldDefs (or the fields) and IndexDefs; the table must
    // be closed, except for EmptyTable.
    void CreateTable();
    void DeleteTable();
    void EmptyTable();

    // Post and Cancel end a key edit (dsSetKey), keeping or restoring the key buffer; so does
    // CheckBrowseMode, through Post.
    void Post() override;
    void Cancel() override;
    void PostKeyBuffer(bool Commit);

    // In dsSetKey the fields read and write the key buffer under edit.
    bool GetFieldData(TField* Field, Variant& Value) override;
    void SetFieldData(TField* Field, const Variant& Value) override;

protected:
    std::unique_ptr<TEngineCursor> CreateHandle() override;
    // Switches the new cursor to the index and applies the master's range.
    void PrepareCursor() override;
    void CloseCursor() override;
    bool HandleCanModify() override { return !FReadOnly; }
    // A new detail record takes the master's values in its leading key fields.
    void DoOnNewRecord() override;

private:
    friend class TTableMasterLink;
    void SetIndex(const std::string& Value, bool FieldsIndex);
    // The engine name of the index that the settings select.
    std::string ResolvedIndexName();
    void SwitchToIndex(const std::string& EngineIndexName);
    void SetKeyBuffer(TKeyIndex Index, bool Clear);
    void CheckSetKeyMode() const;
    void CheckIndexFields() const;
    // After the cursor moved by itself: the dataset's buffers follow it.
    void CursorMoved(TResyncMode Mode, bool JustRead = false);
    void CheckMasterRange();
    void MasterChanged();
    void MasterDisabled();
    std::vector<Variant> MasterValues() const;
    // The database file, the table's own while open, else the database opened for the call.
    void WithFile(const std::function<void(TDBFile& File)>& Action);
    void ReadIndexDefs(TIndexDefs& Defs);

    std::string FTableName;
    TTableType FTableType = ttDefault;
    bool FReadOnly = false;
    bool FExclusive = false;
    std::unique_ptr<TIndexDefs> FIndexDefs;
    bool FStoreDefs = false;
    std::string FIndexName;
    bool FFieldsIndex = false;
    TKeyBuffers FKeyBuffers;
    TKeyLayout FKeyLayout;
    TMasterLinkPart FMasterLink;
    std::unique_ptr<TTableMasterLink> FMasterDataLink;
    TComponentRef<TDataSource> FMasterSource;
};
