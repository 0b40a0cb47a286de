// platform/db/table.cpp: the table dataset: its order, keys, ranges, master link and file side,
// each the work of a part class; this file wires them to the engine dataset's chain.
#include "platform/db/table.h"

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/tableschema.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

namespace {

void PublishTable()
{
    // The index options and the TTableType names are registered first, ahead of the properties;
    // the static makes each later TTable reuse this one setup.
    static const bool Done = [] {
        RegisterIndexOptions();
        RegisterEnumeration<TTableType>(
            {"ttDefault", "ttParadox", "ttDBase", "ttFoxPro", "ttASCII"});
        using T = TTable;
        TPublished<T>()
            .Property("Exclusive", &T::Exclusive, &T::SetExclusive)
            .Default(false)
            .Property("IndexDefs", &T::IndexDefs, &T::SetIndexDefs)
            .Stored(&T::StoreDefs)
            .Property("IndexFieldNames", &T::IndexFieldNames, &T::SetIndexFieldNames)
            .Property("IndexName", &T::IndexName, &T::SetIndexName)
            .Property("MasterFields", &T::MasterFields, &T::SetMasterFields)
            .Property("MasterSource", &T::MasterSource, &T::SetMasterSource)
            .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
            .Default(false)
            .Property("StoreDefs", &T::StoreDefs, &T::SetStoreDefs)
            .Default(false)
            .Property("TableName", &T::TableName, &T::SetTableName)
            .Property("TableType", &T::TableType, &T::SetTableType)
            .Default(ttDefault);
        RegisterClass<T>();
        return true;
    }();
    (void)Done;
}

} // namespace

// The detail's link to its master source: the master's opening, closing and moves reach the
// table as a new range, or as no range.
class TTableMasterLink : public TDataLink {
public:
    // The table owns this link through FMasterDataLink, so FTable stays valid for as long as the
    // link exists.
    explicit TTableMasterLink(TTable* Table) : FTable(Table) {}

protected:
    void ActiveChanged() override
    {
        // A closed or dying table is left alone; PrepareCursor applies the master's range when the
        // table opens.
        if (!FTable->Active() || FTable->ComponentState().Contains(csDestroying))
            return;
        // An active master with link fields sets the range from its current values; a closed
        // master or empty MasterFields drops the range.
        if (Active() && FTable->FMasterLink.HasFields())
            FTable->MasterChanged();
        else
            FTable->MasterDisabled();
    }
    void CheckBrowseMode() override
    {
        if (FTable->Active())
            FTable->CheckBrowseMode();
    }
    void RecordChanged(TField* Field) override
    {
        // While the master is in dsSetKey its fields hold a key being edited, not a record, so
        // they give no range.
        if (!FTable->Active() || !Active() || !FTable->FMasterLink.HasFields() ||
            DataSource()->State() == dsSetKey)
            return;
        // A null Field counts as a change of the whole record; a single field only re-ranges the
        // table when MasterFields names it, ignoring case, so "custno" matches "CustNo;Region".
        if (Field != nullptr) {
            bool Linked = false;
            for (const std::string& Name : FTable->FMasterLink.FieldNames())
                Linked = Linked || SameText(Name, Field->FieldName());
            if (!Linked)
                return;
        }
        FTable->MasterChanged();
    }

private:
    TTable* FTable;
};

TTable::TTable(TComponent* AOwner)
    : TDBDataSet(AOwner),
      FIndexDefs(std::make_unique<TIndexDefs>([this](TIndexDefs& Defs) { ReadIndexDefs(Defs); })),
      FMasterDataLink(std::make_unique<TTableMasterLink>(this)),
      FMasterSource(this, [this] { FMasterDataLink->SetDataSource(nullptr); })
{
    PublishTable();
    // Definitions set by hand are the component's own, so they are streamed with it.
    FIndexDefs->OnChanged = [this] { FStoreDefs = true; };
}

TTable::~TTable()
{
    Destroying();
    try {
        Close();
    } catch (...) {
        // As in TBDEDataSet's destructor.
    }
    // Detached after Close, so the master source no longer reaches this table while it is
    // destroyed.
    FMasterDataLink->SetDataSource(nullptr);
}

// Settings ------------------------------------------------------------------------------------

void TTable::SetTableName(const std::string& Value)
{
    // The same name returns before CheckInactive, so an open table accepts its own name.
    if (Value == FTableName)
        return;
    CheckInactive();
    FTableName = Value;
    // The definitions describe the old table; marking them not updated makes the next Update read
    // the new one.
    FIndexDefs->SetUpdated(false);
    NotifyEvent(dePropertyChange, 0);
}

void TTable::SetTableType(TTableType Value)
{
    CheckInactive();
    FTableType = Value;
}

void TTable::SetReadOnly(bool Value)
{
    CheckInactive();
    FReadOnly = Value;
}

void TTable::SetExclusive(bool Value)
{
    CheckInactive();
    FExclusive = Value;
}

void TTable::WithFile(const std::function<void(TDBFile& File)>& Action)
{
    // A table holding the database runs the action on it directly, with no extra open or close.
    if (TDBFile* File = DBHandle()) {
        Action(*File);
        return;
    }
    // Counted as one more user of the database: a temporary one that open datasets share
    // stays open for them.
    SetDBFlag(true);
    try {
        Action(*DBHandle());
    } catch (...) {
        // The flag is released before rethrowing, so a failed action does not leave the database
        // counted as used.
        SetDBFlag(false);
        throw;
    }
    SetDBFlag(false);
}

bool TTable::Exists()
{
    // An open table exists by definition, and a blank name is answered without opening the
    // database.
    if (Active())
        return true;
    if (FTableName.empty())
        return false;
    bool Found = false;
    WithFile([&](TDBFile& File) { Found = TableExistsIn(File, FTableName); });
    return Found;
}

// Index definitions and the order -------------------------------------------------------------

void TTable::SetIndexDefs(TIndexDefs* Value)
{
    // Assigning the table's own collection does nothing; any other has its items copied into the
    // collection the table keeps owning.
    if (Value != FIndexDefs.get())
        FIndexDefs->TCollection::Assign(Value);
}

void TTable::ReadIndexDefs(TIndexDefs& Defs)
{
    if (FTableName.empty())
        DatabaseError(DBConsts::SNoTableName, this);
    // An open cursor already holds the table's description, so it is copied from there without
    // reading the file.
    if (TEngineCursor* Cursor = Handle()) {
        Defs.Assign(Cursor->Table());
        return;
    }
    WithFile([&](TDBFile& File) { Defs.Assign(File.ReadTable(EngineTableName(FTableName))); });
}

void TTable::GetIndexNames(TStrings* List)
{
    FIndexDefs->Update();
    FIndexDefs->GetItemNames(List);
}

void TTable::SetIndexName(const std::string& Value)
{
    SetIndex(Value, false);
}

void TTable::SetIndexFieldNames(const std::string& Value)
{
    SetIndex(Value, !Value.empty());
}

void TTable::SetIndex(const std::string& Value, bool FieldsIndex)
{
    // Any edit in progress, a key edit included, ends before the order changes.
    if (Active())
        CheckBrowseMode();
    // IndexFieldNames "" gives FieldsIndex false, so after IndexName "" it changes nothing; after
    // IndexFieldNames "A", IndexName "A" still switches since the flag differs.
    if (FIndexName == Value && FFieldsIndex == FieldsIndex)
        return;
    // The old settings are kept so that a failed switch leaves both the settings and the cursor on
    // the old order.
    std::string OldName = FIndexName;
    bool OldFieldsIndex = FFieldsIndex;
    FIndexName = Value;
    FFieldsIndex = FieldsIndex;
    // A closed table only records the setting; PrepareCursor switches to it on open.
    if (!Active())
        return;
    try {
        SwitchToIndex(ResolvedIndexName());
    } catch (...) {
        FIndexName = OldName;
        FFieldsIndex = OldFieldsIndex;
        throw;
    }
    // SwitchToIndex dropped the range, so the master's range is set again on the new index before
    // the buffers follow the cursor.
    CheckMasterRange();
    CursorMoved({});
}

std::string TTable::ResolvedIndexName()
{
    if (!FFieldsIndex)
        return FIndexName;
    // For IndexFieldNames the definitions are brought up to date first, then the index over those
    // fields gives the engine name.
    FIndexDefs->Update();
    return FIndexDefs->FindIndexForFields(FIndexName)->Name();
}

void TTable::SwitchToIndex(const std::string& EngineIndexName)
{
    TEngineCursor* Cursor = Handle();
    // The position is saved first so the cursor keeps the current record in the new order.
    UpdateCursorPos();
    Cursor->SetIndexName(EngineIndexName);
    // The range's keys were laid out for the old index, so it is dropped.
    FKeyBuffers.ResetRange();
    // The layout of the new index is what IndexFields, the key checks and the key buffers use from
    // now on.
    FKeyLayout = TKeyLayout(Cursor->Table(), Cursor->Index());
}

int TTable::IndexFieldCount() const
{
    return FKeyLayout.FieldCount();
}

TField* TTable::IndexFields(int Index) const
{
    if (Index < 0 || Index >= FKeyLayout.FieldCount())
        DatabaseError(DBConsts::SFieldIndexError, this);
    // Layout field numbers count from 0 and FieldByNumber from 1: a key field stored as 2 is field
    // number 3.
    return FieldByNumber(FKeyLayout.FieldNos()[static_cast<std::size_t>(Index)] + 1);
}

bool TTable::MapsToIndex(const std::string& Fields, bool CaseInsensitive)
{
    // An open table asks its cursor's index; a closed one looks up the definition its settings
    // select, and no such definition gives false.
    if (TEngineCursor* Cursor = Handle())
        return Cursor->Index() != nullptr &&
               IndexMapsToFields(*Cursor->Index(), Fields, CaseInsensitive);
    FIndexDefs->Update();
    TIndexDef* Def = FFieldsIndex ? FIndexDefs->GetIndexForFields(FIndexName, false)
                                  : FIndexDefs->FindIndex(FIndexName);
    return Def != nullptr && IndexMapsToFields(Def->ToIndexDesc(), Fields, CaseInsensitive);
}

// The cursor -----------------------------------------------------------------------------------

std::unique_ptr<TEngineCursor> TTable::CreateHandle()
{
    if (FTableName.empty())
        DatabaseError(DBConsts::SNoTableName, this);
    // The cache holds at least two records: a CacheSize of 0 or 1 gives 2.
    return std::make_unique<TEngineCursor>(*DBHandle(), EngineTableName(FTableName),
                                           static_cast<std::size_t>(std::max(CacheSize(), 2)));
}

void TTable::PrepareCursor()
{
    TEngineCursor* Cursor = Handle();
    // The open table's descriptions replace the definitions, which are marked updated as they now
    // match the table.
    FIndexDefs->Assign(Cursor->Table());
    FIndexDefs->SetUpdated(true);
    // One buffer slot per table field, addressed by field number minus 1, as GetFieldData and
    // SetFieldData do.
    FKeyBuffers.Reset(Cursor->Table().Fields.size());
    // The index comes before the master range, since the range's keys need the index's layout.
    SwitchToIndex(ResolvedIndexName());
    CheckMasterRange();
}

void TTable::CloseCursor()
{
    TDBDataSet::CloseCursor();
    // Nothing of the closed cursor's index or keys is kept for the next open.
    FKeyLayout = TKeyLayout();
    FKeyBuffers.Reset(0);
}

void TTable::CursorMoved(TResyncMode Mode, bool JustRead)
{
    CursorPosChanged();
    // The dataset is on a record when the cursor has one, else at EOF.
    SetCrack(Handle()->Current() != nullptr ? ckOnRecord : ckEOF);
    // Taken back on every way out, so that no later read skips the check.
    struct TForget {
        TTable* Table;
        ~TForget() { Table->SetCurrentJustRead(false); }
    } const Forget{this};
    // Set only when there is a record; GotoKey passes true after its search landed on one.
    SetCurrentJustRead(JustRead && Handle()->Current() != nullptr);
    Resync(Mode);
}

// Keys -------------------------------------------------------------------------------------------

void TTable::CheckIndexFields() const
{
    if (!FKeyLayout.HasKey())
        DatabaseError(DBConsts::SNoFieldIndexes, this);
}

void TTable::CheckSetKeyMode() const
{
    if (State() != dsSetKey)
        DatabaseError(DBConsts::SNotEditing, this);
}

void TTable::SetKeyBuffer(TKeyIndex Index, bool Clear)
{
    CheckBrowseMode();
    // A key can only be edited when the current index has key fields.
    CheckIndexFields();
    FKeyBuffers.Edit(Index, Clear);
    SetState(dsSetKey);
    // The dataset's Modified mirrors the buffer's own flag, which PostKeyBuffer stores on commit.
    SetModified(FKeyBuffers.Current().Modified);
    DataEvent(deDataSetChange, 0);
}

void TTable::PostKeyBuffer(bool Commit)
{
    // Linked controls are told to finish their edits first, so their values reach the buffer
    // before it is kept or restored.
    DataEvent(deCheckBrowseMode, 0);
    if (Commit)
        FKeyBuffers.Current().Modified = Modified();
    FKeyBuffers.Post(Commit);
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
}

void TTable::Post()
{
    if (State() == dsSetKey) {
        // UpdateRecord pushes pending edits into the fields, which SetFieldData stores in the key
        // buffer.
        UpdateRecord();
        PostKeyBuffer(true);
        return;
    }
    TDBDataSet::Post();
}

void TTable::Cancel()
{
    if (State() == dsSetKey) {
        PostKeyBuffer(false);
        return;
    }
    TDBDataSet::Cancel();
}

bool TTable::GetFieldData(TField* Field, Variant& Value)
{
    // Fields without a column number (FieldNo of 0 or less) read as usual even in dsSetKey.
    if (State() != dsSetKey || Field->FieldNo() <= 0)
        return TDBDataSet::GetFieldData(Field, Value);
    Value = FKeyBuffers.Value(Field->FieldNo() - 1);
    // A null or empty key value reports no data.
    return !Value.IsNull() && !Value.IsEmpty();
}

void TTable::SetFieldData(TField* Field, const Variant& Value)
{
    if (State() != dsSetKey)
        return TDBDataSet::SetFieldData(Field, Value);
    // Only the current index's key fields take a value: on an index over fields 2 and 5, setting
    // field 3 raises SNotIndexField.
    if (Field->FieldNo() <= 0 || !FKeyLayout.IsKeyField(Field->FieldNo() - 1))
        DatabaseError(Format(DBConsts::SNotIndexField, Field->DisplayName()), this);
    FKeyBuffers.SetValue(Field->FieldNo() - 1, Value);
    SetModified(true);
    DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(Field));
}

void TTable::SetKey()
{
    SetKeyBuffer(kiLookup, true);
}

void TTable::EditKey()
{
    SetKeyBuffer(kiLookup, false);
}

bool TTable::GotoKey()
{
    CheckBrowseMode();
    CheckIndexFields();
    DoBeforeScroll();
    UpdateCursorPos();
    // The cursor starts from the dataset's record; on a miss the call returns false with no resync
    // and no AfterScroll, though BeforeScroll has run.
    if (!GotoKeyOn(*Handle(), *DBHandle(), FKeyBuffers, FKeyLayout))
        return false;
    CursorMoved({rmExact, rmCenter}, true);
    DoAfterScroll();
    return true;
}

void TTable::GotoNearest()
{
    CheckBrowseMode();
    CheckIndexFields();
    DoBeforeScroll();
    GotoNearestOn(*Handle(), *DBHandle(), FKeyBuffers, FKeyLayout);
    // GotoNearest always moves, and without rmExact, as the record it finds need not match the
    // key.
    CursorMoved({rmCenter});
    DoAfterScroll();
}

bool TTable::FindKey(const std::vector<Variant>& KeyValues)
{
    CheckBrowseMode();
    // The values fill the lookup key in key order: FindKey({10, "B"}) on an index over CustNo and
    // Name sets CustNo to 10 and Name to "B".
    FKeyBuffers.SetKeyFields(kiLookup, FKeyLayout, KeyValues);
    return GotoKey();
}

void TTable::FindNearest(const std::vector<Variant>& KeyValues)
{
    CheckBrowseMode();
    FKeyBuffers.SetKeyFields(kiLookup, FKeyLayout, KeyValues);
    GotoNearest();
}

int TTable::KeyFieldCount()
{
    CheckSetKeyMode();
    return FKeyBuffers.Current().FieldCount;
}

void TTable::SetKeyFieldCount(int Value)
{
    CheckSetKeyMode();
    FKeyBuffers.Current().FieldCount = Value;
}

bool TTable::KeyExclusive()
{
    CheckSetKeyMode();
    return FKeyBuffers.Current().Exclusive;
}

void TTable::SetKeyExclusive(bool Value)
{
    CheckSetKeyMode();
    FKeyBuffers.Current().Exclusive = Value;
}

// Ranges -----------------------------------------------------------------------------------------

void TTable::SetRange(const std::vector<Variant>& StartValues,
                      const std::vector<Variant>& EndValues)
{
    CheckBrowseMode();
    FKeyBuffers.SetKeyFields(kiRangeStart, FKeyLayout, StartValues);
    FKeyBuffers.SetKeyFields(kiRangeEnd, FKeyLayout, EndValues);
    ApplyRange();
}

void TTable::SetRangeStart()
{
    SetKeyBuffer(kiRangeStart, true);
}

void TTable::SetRangeEnd()
{
    SetKeyBuffer(kiRangeEnd, true);
}

void TTable::EditRangeStart()
{
    SetKeyBuffer(kiRangeStart, false);
}

void TTable::EditRangeEnd()
{
    SetKeyBuffer(kiRangeEnd, false);
}

void TTable::ApplyRange()
{
    CheckBrowseMode();
    // The dataset goes to the range's first row only when ApplyRangeOn returns true.
    if (ApplyRangeOn(*Handle(), *DBHandle(), FKeyBuffers, FKeyLayout))
        First();
}

void TTable::CancelRange()
{
    CheckBrowseMode();
    UpdateCursorPos();
    // The buffers follow the cursor only when CancelRangeOn returns true.
    if (CancelRangeOn(*Handle(), FKeyBuffers))
        CursorMoved({});
}

void TTable::GotoCurrent(TTable* Table)
{
    CheckBrowseMode();
    Table->CheckBrowseMode();
    // Both tables must share database and engine table name, ignoring case and extension:
    // "Orders.db" and "ORDERS" match.
    if (!SameText(DatabaseName(), Table->DatabaseName()) ||
        !SameText(EngineTableName(FTableName), EngineTableName(Table->TableName())))
        DatabaseError(DBConsts::STableMismatch, this);
    Table->UpdateCursorPos();
    const TCursorRecord* Record = Table->Handle()->Current();
    // The other table's record is found by its row id; with no record there, or a bookmark this
    // cursor cannot reach, this table stays put with no scroll events.
    if (Record == nullptr || !Handle()->GotoBookmark(Record->RowId))
        return;
    DoBeforeScroll();
    CursorMoved({rmExact, rmCenter});
    DoAfterScroll();
}

// Master and detail ------------------------------------------------------------------------------

void TTable::SetMasterSource(TDataSource* Value)
{
    // The source must not lead back here through its dataset's own masters.
    TDataSource* Source = Value;
    // Walks source, dataset, that dataset's own source and so on, at most 64 steps. With A's
    // master source on B, giving B a source over A reaches B again and raises.
    for (int Guard = 0; Source != nullptr && Guard < 64; ++Guard) {
        TDataSet* Master = Source->DataSet();
        if (Master == this)
            DatabaseError(DBConsts::SCircularDataLink, this);
        Source = Master != nullptr ? Master->GetDataSource() : nullptr;
    }
    FMasterSource = Value;
    FMasterDataLink->SetDataSource(Value);
}

void TTable::SetMasterFields(const std::string& Value)
{
    FMasterLink.SetMasterFields(Value);
    // While loading, nothing is ranged; a closed table gets its range from PrepareCursor on open.
    if (Active() && !ComponentState().Contains(csLoading)) {
        if (FMasterDataLink->Active() && FMasterLink.HasFields())
            MasterChanged();
        else
            MasterDisabled();
    }
}

std::vector<Variant> TTable::MasterValues() const
{
    TDataSet* Master = FMasterDataLink->DataSet();
    return FMasterLink.MasterValues(
        [Master](const std::string& Name) { return Master->FieldByName(Name)->Value(); });
}

void TTable::CheckMasterRange()
{
    if (!FMasterDataLink->Active() || !FMasterLink.HasFields())
        return;
    FMasterLink.SetLinkRanges(FKeyBuffers, FKeyLayout, MasterValues());
    // The range is applied to the cursor directly, without First, for callers such as
    // PrepareCursor and SetIndex that move the dataset themselves.
    ApplyRangeOn(*Handle(), *DBHandle(), FKeyBuffers, FKeyLayout);
}

void TTable::MasterChanged()
{
    CheckBrowseMode();
    // Unlike CheckMasterRange, this ends any edit and, through ApplyRange, may go to the range's
    // first row.
    FMasterLink.SetLinkRanges(FKeyBuffers, FKeyLayout, MasterValues());
    ApplyRange();
}

void TTable::MasterDisabled()
{
    CancelRange();
}

void TTable::DoOnNewRecord()
{
    // The master's values go to the leading key fields in order: MasterFields "CustNo" on an index
    // over CustNo and OrderNo sets the new record's CustNo.
    if (FMasterDataLink->Active() && FMasterLink.HasFields()) {
        std::vector<Variant> Values = MasterValues();
        for (std::size_t I = 0; I < Values.size(); ++I)
            if (TField* Field = IndexFields(static_cast<int>(I)))
                Field->SetValue(Values[I]);
    }
    TDBDataSet::DoOnNewRecord();
}

// The table in its database ----------------------------------------------------------------------

void TTable::CreateTable()
{
    CheckInactive();
    std::vector<TFieldDesc> Fields;
    // FieldDefs win; only when there are none are the data fields (fkData) used, with precision 0.
    if (FieldDefs()->Count() > 0) {
        for (int I = 0; I < FieldDefs()->Count(); ++I) {
            const TFieldDef* Def = FieldDefs()->Items(I);
            Fields.push_back(
                {Def->Name(), {Def->DataType(), Def->Size(), Def->Precision()}, Def->Required()});
        }
    } else {
        for (int I = 0; I < this->Fields()->Count(); ++I) {
            TField* Field = this->Fields()->Fields(I);
            if (Field->FieldKind() == fkData)
                Fields.push_back(
                    {Field->FieldName(), {Field->DataType(), Field->Size(), 0}, Field->Required()});
        }
    }
    // Run through WithFile, so the table is created even when the database is not yet open.
    WithFile([&](TDBFile& File) { CreateTableIn(File, FTableName, Fields, *FIndexDefs); });
}

void TTable::DeleteTable()
{
    CheckInactive();
    WithFile([&](TDBFile& File) { DeleteTableIn(File, FTableName); });
}

void TTable::EmptyTable()
{
    if (Active()) {
        CheckBrowseMode();
        EmptyTableIn(*DBHandle(), FTableName);
        // After an open table is emptied the cursor reloads and the dataset's buffers follow it.
        Handle()->Refresh();
        CursorMoved({});
        return;
    }
    WithFile([&](TDBFile& File) { EmptyTableIn(File, FTableName); });
}
