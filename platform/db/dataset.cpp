// platform/db/dataset.cpp: the dataset facade: opening and closing, moving through the window of
// buffers, editing, and the events, each step where the class library takes it so that a
// dataset overriding the protected chain sees its calls in the same order.
#include "platform/db/dataset.h"

#include "platform/db/bookmarks.h"
#include "platform/db/bufferwindow.h"
#include "platform/db/datasetstate.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/filtertext.h"
#include "platform/db/linkfanout.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

// Calls the handler only when one is assigned, so each DoXxx method below does nothing while its
// event is unset.
void Fire(const TDataSetNotifyEvent& Event, TDataSet* DataSet)
{
    if (Event)
        Event(DataSet);
}

// Fills the publication table for TDataSet's properties and event fields. The function-local
// static runs its initializer only on the first call, and the language makes that first run
// thread-safe, so every constructor can call this and the table is built once.
void PublishDataSet()
{
    static const bool Done = [] {
        using D = TDataSet;
        // The state and filter-option enumerations are registered ahead of the property table,
        // which includes the FilterOptions set property.
        RegisterDataSetStates();
        RegisterEnumeration<TFilterOption>({"foCaseInsensitive", "foNoPartialCompare"});
        // Each Default in the chain belongs to the property just before it: Active and Filtered
        // default to false, AutoCalcFields to true, and FilterOptions to the empty set.
        TPublished<D>()
            .Property("Active", &D::Active, &D::SetActive)
            .Default(false)
            .Property("AutoCalcFields", &D::AutoCalcFields, &D::SetAutoCalcFields)
            .Default(true)
            .Field("BeforeOpen", &D::BeforeOpen, "TDataSetNotifyEvent")
            .Field("AfterOpen", &D::AfterOpen, "TDataSetNotifyEvent")
            .Field("BeforeClose", &D::BeforeClose, "TDataSetNotifyEvent")
            .Field("AfterClose", &D::AfterClose, "TDataSetNotifyEvent")
            .Field("BeforeInsert", &D::BeforeInsert, "TDataSetNotifyEvent")
            .Field("AfterInsert", &D::AfterInsert, "TDataSetNotifyEvent")
            .Field("BeforeEdit", &D::BeforeEdit, "TDataSetNotifyEvent")
            .Field("AfterEdit", &D::AfterEdit, "TDataSetNotifyEvent")
            .Field("BeforePost", &D::BeforePost, "TDataSetNotifyEvent")
            .Field("AfterPost", &D::AfterPost, "TDataSetNotifyEvent")
            .Field("BeforeCancel", &D::BeforeCancel, "TDataSetNotifyEvent")
            .Field("AfterCancel", &D::AfterCancel, "TDataSetNotifyEvent")
            .Field("BeforeDelete", &D::BeforeDelete, "TDataSetNotifyEvent")
            .Field("AfterDelete", &D::AfterDelete, "TDataSetNotifyEvent")
            .Field("BeforeScroll", &D::BeforeScroll, "TDataSetNotifyEvent")
            .Field("AfterScroll", &D::AfterScroll, "TDataSetNotifyEvent")
            .Field("OnCalcFields", &D::OnCalcFields, "TDataSetNotifyEvent")
            .Field("OnDeleteError", &D::OnDeleteError, "TDataSetErrorEvent")
            .Field("OnEditError", &D::OnEditError, "TDataSetErrorEvent")
            .Field("OnNewRecord", &D::OnNewRecord, "TDataSetNotifyEvent")
            .Field("OnPostError", &D::OnPostError, "TDataSetErrorEvent")
            .Property("Filter", &D::Filter, &D::SetFilter)
            .Property("Filtered", &D::Filtered, &D::SetFiltered)
            .Default(false)
            .Property("FilterOptions", &D::FilterOptions, &D::SetFilterOptions)
            .Default(TFilterOptions{});
        return true;
    }();
    (void)Done;
}

} // namespace

// Every helper is created here and held by unique_ptr, so FState, FWindow, FLinks, FFields,
// FFieldDefs and FFilter are never null while the dataset lives. The publication table is filled
// on the first construction.
TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), FState(std::make_unique<TDataSetStateKeeper>()),
      FWindow(std::make_unique<TBufferWindow>()), FLinks(std::make_unique<TLinkFanOut>()),
      FFields(std::make_unique<TFields>(this)), FFieldDefs(std::make_unique<TFieldDefs>(this)),
      FCalcBuffer(std::make_unique<TRecordBuffer>()),
      FBookmarks(std::make_unique<TBookmarkKeeper>()), FFilter(std::make_unique<TDataSetFilter>())
{
    PublishDataSet();
}

TDataSet::~TDataSet()
{
    // Entering the destroying state first lets the csDestroying checks in SetActive, RemoveField
    // and RemoveDataSource skip their events and buffer resizing while the links and fields are
    // taken down below.
    Destroying();
    // A concrete dataset closes in its own destructor; the chain is gone by now.
    FState->Set(dsInactive);
    // Detaches the sources from the last one down. The loop relies on SetDataSet(nullptr) taking
    // the source out of FLinks, so that Count falls on each pass.
    while (FLinks->Count() > 0)
        FLinks->Source(FLinks->Count() - 1)->SetDataSet(nullptr);
    // Fields are deleted only after every source that could show them has been detached.
    DestroyFields();
}

// Opening and closing -----------------------------------------------------------------------

bool TDataSet::Active() const
{
    return FState->State() != dsInactive;
}

TDataSetState TDataSet::State() const
{
    return FState->State();
}

// While the component is being read from a stream, the value is only remembered, and Loaded
// applies it. A dataset streamed with Active = true therefore opens after all its other properties
// are set.
void TDataSet::SetActive(bool Value)
{
    if (ComponentState().Contains(csReading)) {
        FStreamedActive = Value;
        return;
    }
    if (Active() == Value)
        return;
    // Opening runs BeforeOpen, the cursor, the browse state and AfterOpen, in that order.
    // AfterScroll follows only when the first fetch found a record. If OpenCursor raises, the
    // state is forced back to inactive and whatever the cursor had opened is closed before
    // rethrowing, so the dataset is not left half-open.
    if (Value) {
        DoBeforeOpen();
        try {
            OpenCursor(false);
        } catch (...) {
            FState->Set(dsInactive);
            CloseCursor();
            throw;
        }
        SetState(dsBrowse);
        DoAfterOpen();
        if (!IsEmpty())
            DoAfterScroll();
    } else {
        // During destruction BeforeClose and AfterClose are not fired. The state still goes
        // inactive before CloseCursor, so the links get deUpdateState while the buffers still
        // exist.
        bool Destroying = ComponentState().Contains(csDestroying);
        if (!Destroying)
            DoBeforeClose();
        SetState(dsInactive);
        CloseCursor();
        if (!Destroying)
            DoAfterClose();
    }
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    // The flag is cleared before SetActive(true), so it does not stay set if opening raises.
    if (FStreamedActive) {
        FStreamedActive = false;
        SetActive(true);
    }
}

// With InfoQuery only the field definitions are read, with no buffers and no state change;
// InitFieldDefs uses this path.
void TDataSet::OpenCursor(bool InfoQuery)
{
    if (InfoQuery) {
        InternalInitFieldDefs();
        return;
    }
    // FDefaultFields records whether the open began with no field objects at all.
    FDefaultFields = FieldCount() == 0;
    InternalOpen();
    // Setting the count to 0 first means UpdateBufferCount sees a change for any nonzero size, so
    // the window is refilled from the new cursor.
    FWindow->SetBufferCount(0);
    FWindow->Clear();
    FCalcTarget = nullptr;
    UpdateBufferCount();
    // The cursor starts at the first record, so BOF is set.
    FBOF = true;
}

// Returns at once when no cursor is open, so it can follow a failed open or be called twice. Both
// end flags are set, which makes IsEmpty true until the next open.
void TDataSet::CloseCursor()
{
    if (!IsCursorOpen())
        return;
    FWindow->Clear();
    FBOF = FEOF = true;
    FWindow->SetBufferCount(0);
    InternalClose();
    FDefaultFields = false;
}

// An open cursor reads its definitions directly. Otherwise a cursor is opened in info mode only
// for this and closed again, including when reading fails.
void TDataSet::InitFieldDefs()
{
    if (IsCursorOpen()) {
        InternalInitFieldDefs();
        return;
    }
    try {
        OpenCursor(true);
    } catch (...) {
        CloseCursor();
        throw;
    }
    CloseCursor();
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(DBConsts::SDataSetClosed, this);
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DatabaseError(DBConsts::SDataSetOpen, this);
}

// ClearBuffers sets both flags and ActivateBuffers clears both when the first record arrives.
// First then sets BOF again and Last sets EOF again, so both are true together only when a fetch
// found no record.
bool TDataSet::IsEmpty()
{
    return FBOF && FEOF;
}

// Fields ------------------------------------------------------------------------------------

int TDataSet::FieldCount() const
{
    return FFields->Count();
}

// Raises for an unknown name, whereas FindField below returns nullptr.
TField* TDataSet::FieldByName(const std::string& FieldName) const
{
    TField* Field = FFields->FindField(FieldName);
    if (Field == nullptr)
        DatabaseError(Format(DBConsts::SFieldNotFound, FieldName), this);
    return Field;
}

TField* TDataSet::FindField(const std::string& FieldName) const
{
    return FFields->FindField(FieldName);
}

TField* TDataSet::FieldByNumber(int FieldNo) const
{
    return FFields->FieldByNumber(FieldNo);
}

// Existing field objects take precedence. Only when there are none are the definitions refreshed
// and their names listed.
void TDataSet::GetFieldNames(TStrings* List)
{
    List->Clear();
    if (FFields->Count() > 0) {
        for (int I = 0; I < FFields->Count(); ++I)
            List->Add(FFields->Fields(I)->FieldName());
        return;
    }
    FFieldDefs->Update();
    for (int I = 0; I < FFieldDefs->Count(); ++I)
        List->Add(FFieldDefs->Items(I)->Name());
}

// A name without ';' gives one field's value, and FieldByName raises if that field is unknown. A
// list such as "Id;Name" gives a variant array of the values in list order.
Variant TDataSet::FieldValues(const std::string& FieldName)
{
    if (FieldName.find(';') == std::string::npos)
        return FieldByName(FieldName)->Value();
    std::vector<TField*> List;
    FFields->GetFieldList(List, FieldName);
    std::vector<Variant> Values;
    for (TField* Field : List)
        Values.push_back(Field->Value());
    return VarArrayOf(std::move(Values));
}

// For a list, Value is indexed by position in the list: with "Id;Name", Value[0] goes to Id and
// Value[1] to Name.
void TDataSet::SetFieldValues(const std::string& FieldName, const Variant& Value)
{
    if (FieldName.find(';') == std::string::npos) {
        FieldByName(FieldName)->SetValue(Value);
        return;
    }
    std::vector<TField*> List;
    FFields->GetFieldList(List, FieldName);
    for (std::size_t I = 0; I < List.size(); ++I)
        List[I]->SetValue(Value[static_cast<int>(I)]);
}

// Adds a field for each definition whose name has no field yet, with this dataset passed as both
// arguments. Existing fields are kept and only the missing ones are created.
void TDataSet::CreateFields()
{
    for (int I = 0; I < FFieldDefs->Count(); ++I) {
        TFieldDef* Def = FFieldDefs->Items(I);
        if (FindField(Def->Name()) == nullptr)
            Def->CreateField(this, this);
    }
}

// Works from the end and takes each field out of the list before deleting it, so the list never
// holds a freed pointer.
void TDataSet::DestroyFields()
{
    while (FFields->Count() > 0) {
        TField* Field = FFields->Fields(FFields->Count() - 1);
        FFields->Remove(Field);
        delete Field;
    }
}

// Unbinding zeroes every field's number and offset. Binding gives each data field its definition's
// FieldNo, and raises when the definition is missing or the types differ. Every other field gets a
// negative number and the next Calc slot: the first two calculated fields get (-1, 0) and (-2, 1).
// GetFieldData and SetFieldData read FieldNo > 0 as a Data slot at FieldNo - 1.
void TDataSet::BindFields(bool Binding)
{
    int CalcIndex = 0;
    for (int I = 0; I < FFields->Count(); ++I) {
        TField* Field = FFields->Fields(I);
        if (!Binding) {
            Field->Bind(0, 0);
            continue;
        }
        if (Field->FieldKind() == fkData) {
            TFieldDef* Def = FFieldDefs->Find(Field->FieldName());
            if (Def == nullptr)
                DatabaseError(Format(DBConsts::SFieldNotFound, Field->DisplayName()), this);
            // A field typed ftUnknown skips the type check and binds to any column type.
            if (Def->DataType() != Field->DataType() && Field->DataType() != ftUnknown &&
                // A 32-bit field made for an INTEGER column binds to it though the column reads
                // as the 64-bit integer SQLite keeps there.
                !((Def->DataType() == ftAutoInc || Def->DataType() == ftLargeint) &&
                  Field->DataType() == ftInteger))
                DatabaseError(Format(DBConsts::SFieldTypeMismatch, Field->DisplayName(),
                                     FieldTypeName(Field->DataType()),
                                     FieldTypeName(Def->DataType())),
                              this);
            Field->Bind(Def->FieldNo(), 0);
        } else {
            // A lookup field must name its key fields, lookup dataset, lookup keys and result
            // field; otherwise binding fails before CalcLookupValue can ever run for it.
            if (Field->Lookup() &&
                (Field->KeyFields().empty() || Field->LookupDataSet() == nullptr ||
                 Field->LookupKeyFields().empty() || Field->LookupResultField().empty()))
                DatabaseError(Format(DBConsts::SLookupInfoError, Field->DisplayName()), this);
            Field->Bind(-(CalcIndex + 1), CalcIndex);
            ++CalcIndex;
        }
    }
}

// Data holds one slot per field definition rather than per field object, so a column with no field
// object still has a slot.
int TDataSet::DataFieldCount() const
{
    return FFieldDefs->Count();
}

// The Calc array of every buffer is sized by this count.
int TDataSet::CalcFieldCount() const
{
    int Count = 0;
    for (int I = 0; I < FFields->Count(); ++I)
        if (FFields->Fields(I)->IsCalcField())
            ++Count;
    return Count;
}

// Resets a buffer to the current shape. Data gets one null per definition, Changed gets a matching
// false per definition, and Calc gets one null per calculated field. The bookmark is cleared and
// the flag is set to current.
void TDataSet::InitBuffer(TRecordBuffer& Buffer) const
{
    Buffer.Data.assign(static_cast<std::size_t>(DataFieldCount()), Variant::Null());
    Buffer.Calc.assign(static_cast<std::size_t>(CalcFieldCount()), Variant::Null());
    Buffer.Changed.assign(static_cast<std::size_t>(DataFieldCount()), false);
    Buffer.Bookmark.clear();
    Buffer.BookmarkFlag = bfCurrent;
}

void TDataSet::AddField(TField* Field)
{
    FFields->Add(Field);
    // While open, the links are told that the field list changed.
    if (Active())
        DataEvent(deFieldListChange, 0);
}

void TDataSet::RemoveField(TField* Field)
{
    FFields->Remove(Field);
    // No event is sent during destruction, when DestroyFields removes every field.
    if (Active() && !ComponentState().Contains(csDestroying))
        DataEvent(deFieldListChange, 0);
}

void TDataSet::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    for (int I = 0; I < FFields->Count(); ++I) {
        TField* Field = FFields->Fields(I);
        // Only fields owned by Root are passed to Proc.
        if (Field->Owner() == Root)
            Proc(Field);
    }
}

TRecordBuffer* TDataSet::ActiveBuffer() const
{
    // While calculating or filtering, the record under work in FCalcTarget stands in for the
    // active one, so field reads in OnCalcFields and OnFilterRecord see that record. With no
    // buffers the result is nullptr.
    if ((State() == dsCalcFields || State() == dsFilter) && FCalcTarget != nullptr)
        return FCalcTarget;
    if (FWindow->BufferCount() == 0)
        return nullptr;
    return &FWindow->Active();
}

// Picks the buffer by state. Browse reads the active record unless the dataset is empty, edit and
// insert always read the active record, and calc and filter read the target; any other state reads
// nothing. An index past the buffer's arrays reads as null. The result is true only for a value
// that is neither null nor empty, so false means no data rather than failure.
bool TDataSet::GetFieldData(TField* Field, Variant& Value)
{
    TRecordBuffer* Buffer = nullptr;
    switch (State()) {
    case dsBrowse:
        if (!IsEmpty())
            Buffer = &FWindow->Active();
        break;
    case dsEdit:
    case dsInsert:
        Buffer = &FWindow->Active();
        break;
    case dsCalcFields:
    case dsFilter:
        Buffer = FCalcTarget;
        break;
    default:
        break;
    }
    if (Buffer == nullptr) {
        Value = Variant::Null();
        return false;
    }
    if (Field->FieldNo() > 0) {
        std::size_t Index = static_cast<std::size_t>(Field->FieldNo() - 1);
        Value = Index < Buffer->Data.size() ? Buffer->Data[Index] : Variant::Null();
    } else if (Field->IsCalcField()) {
        std::size_t Index = static_cast<std::size_t>(Field->Offset());
        Value = Index < Buffer->Calc.size() ? Buffer->Calc[Index] : Variant::Null();
    } else {
        Value = Variant::Null();
    }
    return !Value.IsNull() && !Value.IsEmpty();
}

// Writes need a write state. In dsCalcFields the target buffer takes calculated values only, and a
// data field raises. Read-only data fields can still be written in dsSetKey and dsFilter. Validate
// runs before the store, so a rejected value leaves the buffer as it was. The arrays grow when a
// slot lies past their end, and Changed marks the written column.
void TDataSet::SetFieldData(TField* Field, const Variant& Value)
{
    TDataSetState Current = State();
    if (!IsWriteState(Current))
        DatabaseError(DBConsts::SNotEditing, this);
    TRecordBuffer* Buffer = Current == dsCalcFields ? FCalcTarget : &FWindow->Active();
    if (Buffer == nullptr)
        DatabaseError(DBConsts::SNotEditing, this);
    if (Field->FieldNo() > 0) {
        if (Current == dsCalcFields)
            DatabaseError(DBConsts::SNotEditing, this);
        if (Field->ReadOnly() && Current != dsSetKey && Current != dsFilter)
            DatabaseError(Format(DBConsts::SFieldReadOnly, Field->DisplayName()), this);
        Field->Validate(Value);
        std::size_t Index = static_cast<std::size_t>(Field->FieldNo() - 1);
        if (Index >= Buffer->Data.size())
            Buffer->Data.resize(Index + 1, Variant::Null());
        if (Index >= Buffer->Changed.size())
            Buffer->Changed.resize(Index + 1, false);
        Buffer->Data[Index] = Value;
        Buffer->Changed[Index] = true;
    } else if (Field->IsCalcField()) {
        std::size_t Index = static_cast<std::size_t>(Field->Offset());
        if (Index >= Buffer->Calc.size())
            Buffer->Calc.resize(Index + 1, Variant::Null());
        Buffer->Calc[Index] = Value;
    }
    // No deFieldChange is sent while calculating, filtering or in dsNewValue. Without this, a
    // calculated value written from OnCalcFields would re-enter CalculateFields through DataEvent
    // and would also set FModified.
    if (Current != dsCalcFields && Current != dsFilter && Current != dsNewValue)
        DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(Field));
}

// This base returns nullptr for every field and mode.
TStream* TDataSet::CreateBlobStream(TField* Field, TBlobStreamMode Mode)
{
    (void)Field;
    (void)Mode;
    return nullptr;
}

// Calculated and lookup fields --------------------------------------------------------------

void TDataSet::ClearCalcFields(TRecordBuffer& Buffer)
{
    // Every calculated slot goes back to null, so any value not set again in this pass reads as
    // null.
    Buffer.Calc.assign(static_cast<std::size_t>(CalcFieldCount()), Variant::Null());
}

void TDataSet::GetCalcFields(TRecordBuffer& Buffer)
{
    if (CalcFieldCount() > 0)
        CalculateFields(Buffer);
}

// Points FCalcTarget at the buffer and enters dsCalcFields for the duration, so that field reads
// and writes from lookups and OnCalcFields go to that buffer. The previous target and state come
// back on both the normal and the exception path, which lets this nest inside a filter pass.
void TDataSet::CalculateFields(TRecordBuffer& Buffer)
{
    TRecordBuffer* SavedTarget = FCalcTarget;
    FCalcTarget = &Buffer;
    TDataSetState Saved = SetTempState(dsCalcFields);
    try {
        ClearCalcFields(Buffer);
        for (int I = 0; I < FFields->Count(); ++I) {
            TField* Field = FFields->Fields(I);
            if (Field->Lookup())
                CalcLookupValue(Field);
        }
        DoOnCalcFields();
    } catch (...) {
        RestoreState(Saved);
        FCalcTarget = SavedTarget;
        throw;
    }
    RestoreState(Saved);
    FCalcTarget = SavedTarget;
}

// Nothing happens when the lookup dataset is missing or closed, and the slot keeps the null set by
// ClearCalcFields. A single key field passes its value as is, while several pass a variant array
// in KeyFields order, which is the shape Lookup indexes.
void TDataSet::CalcLookupValue(TField* Field)
{
    TDataSet* Source = Field->LookupDataSet();
    if (Source == nullptr || !Source->Active())
        return;
    std::vector<TField*> Keys;
    FFields->GetFieldList(Keys, Field->KeyFields());
    Variant KeyValues;
    if (Keys.size() == 1) {
        KeyValues = Keys[0]->Value();
    } else {
        std::vector<Variant> Values;
        for (TField* Key : Keys)
            Values.push_back(Key->Value());
        KeyValues = VarArrayOf(std::move(Values));
    }
    Variant Result =
        Source->Lookup(Field->LookupKeyFields(), KeyValues, Field->LookupResultField());
    Field->SetData(Result);
}

// Walks from the first record, comparing each key field with its key value, and returns the result
// fields of the first match, or null. Because First and Next fire the scroll events, handlers see
// the walk. Controls stay disabled throughout. The position is restored from the bookmark taken
// beforehand, including when the walk raises, but not when that bookmark was empty.
Variant TDataSet::Lookup(const std::string& KeyFields, const Variant& KeyValues,
                         const std::string& ResultFields)
{
    // A dataset without a reader of its own walks its records and comes back.
    CheckBrowseMode();
    std::vector<TField*> Keys;
    FFields->GetFieldList(Keys, KeyFields);
    Variant Result = Variant::Null();
    TBookmarkStr Saved = Bookmark();
    DisableControls();
    try {
        for (First(); !Eof(); Next()) {
            bool Match = true;
            for (std::size_t I = 0; I < Keys.size() && Match; ++I) {
                const Variant& Want = Keys.size() == 1 ? KeyValues : KeyValues[static_cast<int>(I)];
                Match = VarCompareValue(Keys[I]->Value(), Want) == vrEqual;
            }
            if (Match) {
                Result = FieldValues(ResultFields);
                break;
            }
        }
    } catch (...) {
        if (!Saved.empty())
            SetBookmark(Saved);
        EnableControls();
        throw;
    }
    if (!Saved.empty())
        SetBookmark(Saved);
    EnableControls();
    return Result;
}

// Filters and Locate -----------------------------------------------------------------------

const std::string& TDataSet::Filter() const
{
    return FFilter->Settings().Text;
}

bool TDataSet::Filtered() const
{
    return FFilter->Settings().Filtered;
}

TFilterOptions TDataSet::FilterOptions() const
{
    return FFilter->Settings().Options;
}

const TFilterRecordEvent& TDataSet::OnFilterRecord() const
{
    return FFilter->Settings().OnFilterRecord;
}

// Each filter setter copies the current settings, changes one member and passes the copy to
// ChangeFilter, so every property goes through the same checks.
void TDataSet::SetFilter(const std::string& Value)
{
    TFilterSettings Next = FFilter->Settings();
    Next.Text = Value;
    ChangeFilter(std::move(Next));
}

void TDataSet::SetFiltered(bool Value)
{
    TFilterSettings Next = FFilter->Settings();
    Next.Filtered = Value;
    ChangeFilter(std::move(Next));
}

void TDataSet::SetFilterOptions(TFilterOptions Value)
{
    TFilterSettings Next = FFilter->Settings();
    Next.Options = Value;
    ChangeFilter(std::move(Next));
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent Value)
{
    TFilterSettings Next = FFilter->Settings();
    Next.OnFilterRecord = std::move(Value);
    ChangeFilter(std::move(Next));
}

// On an open dataset, pending edits are first posted or cancelled and the new text is parsed
// before anything is stored, so text that does not parse raises and leaves the old settings in
// place. The dataset moves to First only when the filter is on now or was on before: changing Text
// while Filtered stays false stores the text without a refetch.
void TDataSet::ChangeFilter(TFilterSettings Next)
{
    const bool Open = Active() && State() != dsInactive;
    if (Open) {
        CheckBrowseMode();
        FilterChanging(Next);
    }
    const bool Refilter = Open && (Next.Filtered || FFilter->Settings().Filtered);
    FFilter->Assign(std::move(Next));
    if (Refilter)
        First();
}

void TDataSet::FilterChanging(const TFilterSettings& Next)
{
    // Only a filter that is on and has non-blank text is parsed.
    if (!Next.Filtered || Trim(Next.Text).empty())
        return;
    // Only data fields (FieldNo > 0) are offered to the parser, with their name, type and size.
    // Nothing from the parse is stored here.
    TFilterFields Known;
    for (int I = 0; I < FFields->Count(); ++I) {
        const TField* Field = FFields->Fields(I);
        if (Field->FieldNo() > 0)
            Known.push_back({Field->FieldName(), Field->DataType(), Field->Size()});
    }
    ParseFilterText(Next.Text, Known, Next.Options);
}

// With no handler every record is accepted. Otherwise the handler runs in dsFilter with the
// candidate buffer as the target, so its field reads see that record, and Accept starts as true.
// The target and state are restored on both paths.
bool TDataSet::FilterRecordAccepted(TRecordBuffer& Buffer)
{
    const TFilterRecordEvent& Event = FFilter->Settings().OnFilterRecord;
    if (!Event)
        return true;
    TRecordBuffer* SavedTarget = FCalcTarget;
    FCalcTarget = &Buffer;
    TDataSetState Saved = SetTempState(dsFilter);
    bool Accept = true;
    try {
        Event(this, Accept);
    } catch (...) {
        RestoreState(Saved);
        FCalcTarget = SavedTarget;
        throw;
    }
    RestoreState(Saved);
    FCalcTarget = SavedTarget;
    return Accept;
}

bool TDataSet::Locate(const std::string& KeyFields, const Variant& KeyValues,
                      TLocateOptions Options)
{
    // The search itself is done by TDataSetLocate::Walk, on an open dataset only.
    CheckActive();
    return TDataSetLocate::Walk(*this, KeyFields, KeyValues, Options);
}

// The base dataset reports no detail datasets and leaves List unchanged.
void TDataSet::GetDetailDataSets(std::vector<TDataSet*>& List)
{
    (void)List;
}

// States ------------------------------------------------------------------------------------

void TDataSet::SetState(TDataSetState Value)
{
    // Only a change that Set reports clears FModified and tells the links, so setting the same
    // state twice sends nothing.
    if (FState->Set(Value)) {
        FModified = false;
        DataEvent(deUpdateState, 0);
    }
}

// Returns the previous state for RestoreState. Unlike SetState it sends no event and leaves
// FModified alone, so temporary calc and filter passes are not seen by controls.
TDataSetState TDataSet::SetTempState(TDataSetState Value)
{
    return FState->EnterTemp(Value);
}

void TDataSet::RestoreState(TDataSetState Value)
{
    FState->Restore(Value);
}

// Unlike CheckBrowseMode, this raises in any edit state instead of posting or cancelling.
void TDataSet::CheckBrowseModeOnly() const
{
    CheckActive();
    if (State() != dsBrowse)
        DatabaseError(DBConsts::SNotEditing, this);
}

// The base always allows changes. CheckCanModify raises the read-only error whenever CanModify
// says no.
bool TDataSet::GetCanModify()
{
    return true;
}

bool TDataSet::CanModify()
{
    return GetCanModify();
}

void TDataSet::CheckCanModify()
{
    if (!CanModify())
        DatabaseError(DBConsts::SDataSetReadOnly, this);
}

// The window ----------------------------------------------------------------------------------

int TDataSet::BufferRecordCount() const
{
    return FWindow->RecordCount();
}

int TDataSet::ActiveRecord() const
{
    return FWindow->ActiveRecord();
}

int TDataSet::BufferCount() const
{
    return FWindow->BufferCount();
}

void TDataSet::SetActiveRecordIndex(int Value)
{
    // Indexes outside the window are ignored. With no buffers, index 0 is still accepted.
    if (Value >= 0 && Value < std::max(1, FWindow->BufferCount()))
        FWindow->SetActiveRecord(Value);
}

void TDataSet::UpdateBufferCount()
{
    // The window is sized to MaxBufferCount of the linked sources. Nothing happens while the
    // cursor is closed.
    if (IsCursorOpen())
        SetBufferCountValue(FLinks->MaxBufferCount());
}

// Shrinking keeps the active record inside the window. With 10 records, active record 8 and a new
// count of 5, Drop = 8 - 4 = 4: four buffers leave the front and every link's first record shifts
// by -4. Records past the new count are then cut, and the cursor position is forgotten if it
// pointed past them. Afterwards the window fills forward and, if the end was reached first,
// backward, and the links shift by the number of records fetched in front.
void TDataSet::SetBufferCountValue(int Value)
{
    auto AdjustFirstRecord = [this](int Delta) {
        if (Delta == 0)
            return;
        for (int I = 0; I < FLinks->Count(); ++I) {
            TDataSource* Source = FLinks->Source(I);
            for (int J = 0; J < Source->DataLinkCount(); ++J)
                Source->DataLinks(J)->ShiftFirstRecord(Delta);
        }
    };
    if (FWindow->BufferCount() == Value)
        return;
    if (FWindow->BufferCount() > Value && FWindow->RecordCount() > 0) {
        int Drop = FWindow->ActiveRecord() - (Value - 1);
        if (Drop > 0) {
            FWindow->DropFront(Drop);
            AdjustFirstRecord(-Drop);
        }
        if (FWindow->RecordCount() > Value)
            FWindow->SetRecordCount(Value);
        if (FWindow->CurrentRecord() >= FWindow->RecordCount())
            CursorPosChanged();
    }
    FWindow->SetBufferCount(Value);
    for (int I = 0; I <= Value; ++I)
        if (FWindow->Buffer(I).Data.empty() && DataFieldCount() > 0 && I >= FWindow->RecordCount())
            InitBuffer(FWindow->Buffer(I));
    GetNextRecords();
    if (FWindow->RecordCount() < FWindow->BufferCount() && FWindow->RecordCount() > 0)
        AdjustFirstRecord(GetPriorRecords());
}

void TDataSet::ClearBuffers()
{
    FWindow->Clear();
    FBOF = true;
    FEOF = true;
}

// The first fetched record clears both end flags at once, so IsEmpty turns false.
void TDataSet::ActivateBuffers()
{
    FWindow->Activate();
    FBOF = false;
    FEOF = false;
}

// Moves the underlying cursor only when it is not already on that buffer. A fetched or inserted
// record is found through its buffer, a BOF marker (an insert into an empty set) by going to the
// first record, and an EOF marker (an Append) by going to the last.
void TDataSet::SetCurrentRecord(int Index)
{
    if (FWindow->CurrentRecord() == Index)
        return;
    TRecordBuffer& Buffer = FWindow->Buffer(Index);
    switch (Buffer.BookmarkFlag) {
    case bfCurrent:
    case bfInserted:
        InternalSetToRecord(Buffer);
        break;
    case bfBOF:
        InternalFirst();
        break;
    case bfEOF:
        InternalLast();
        break;
    }
    FWindow->SetCurrentRecord(Index);
}

// Puts the cursor under the active record before an operation that works at the cursor. An empty
// window leaves the cursor where it is.
void TDataSet::UpdateCursorPos()
{
    if (FWindow->RecordCount() > 0)
        SetCurrentRecord(FWindow->ActiveRecord());
}

void TDataSet::CursorPosChanged()
{
    // -1 matches no buffer, so the next SetCurrentRecord always repositions the cursor.
    FWindow->SetCurrentRecord(-1);
}

// Puts the cursor on the last buffered record and fetches into the spare buffer. The new record
// starts the window when it was empty, is appended while there is room, and otherwise takes the
// last slot while the window keeps its size. When the fetch fails, the cursor position is marked
// unknown.
bool TDataSet::GetNextRecord()
{
    TGetMode Mode = gmNext;
    int Count = FWindow->RecordCount();
    if (Count > 0) {
        SetCurrentRecord(Count - 1);
        if (State() == dsInsert && FWindow->CurrentRecord() == FWindow->ActiveRecord() &&
            FWindow->Active().BookmarkFlag == bfCurrent)
            Mode = gmCurrent;
    }
    bool Result = GetRecord(FWindow->Spare(), Mode, true) == grOK;
    if (Result) {
        if (Count == 0)
            ActivateBuffers();
        else if (Count < FWindow->BufferCount())
            FWindow->SetRecordCount(Count + 1);
        else
            FWindow->MoveBuffer(0, Count);
        FWindow->SetCurrentRecord(FWindow->RecordCount() - 1);
    } else {
        CursorPosChanged();
    }
    return Result;
}

// Mirror of GetNextRecord at the front. When the window grows, every record moves up one slot, so
// the active index is bumped to keep pointing at the same record. When the window is full, the
// record count stays the same and the active index is unchanged.
bool TDataSet::GetPriorRecord()
{
    int Count = FWindow->RecordCount();
    if (Count > 0)
        SetCurrentRecord(0);
    bool Result = GetRecord(FWindow->Spare(), gmPrior, true) == grOK;
    if (Result) {
        if (Count == 0) {
            ActivateBuffers();
        } else {
            FWindow->MoveBuffer(Count, 0);
            if (Count < FWindow->BufferCount()) {
                FWindow->SetRecordCount(Count + 1);
                FWindow->SetActiveRecord(FWindow->ActiveRecord() + 1);
            }
        }
        FWindow->SetCurrentRecord(0);
    } else {
        CursorPosChanged();
    }
    return Result;
}

// Both fillers stop when the window is full or a fetch fails, and return how many records were
// added; SetBufferCountValue uses the backward count to shift the links.
int TDataSet::GetNextRecords()
{
    int Result = 0;
    while (FWindow->RecordCount() < FWindow->BufferCount() && GetNextRecord())
        ++Result;
    return Result;
}

int TDataSet::GetPriorRecords()
{
    int Result = 0;
    while (FWindow->RecordCount() < FWindow->BufferCount() && GetPriorRecord())
        ++Result;
    return Result;
}

// Refills the window around the cursor. With rmExact the current record must be found, or this
// raises. Without it the current record is used, else the next, else the prior, and when there is
// none the window is emptied. The found record goes to slot 0, then earlier records are fetched to
// put it back at its old row, or at the middle with rmCenter (with 9 buffers that is (9 - 1) / 2 =
// 4 rows above). The links get deDataSetChange even when refilling raises.
void TDataSet::Resync(TResyncMode Mode)
{
    if (Mode.Contains(rmExact)) {
        CursorPosChanged();
        if (GetRecord(FWindow->Spare(), gmCurrent, true) != grOK)
            DatabaseError(DBConsts::SRecordNotFound, this);
    } else if (GetRecord(FWindow->Spare(), gmCurrent, false) != grOK &&
               GetRecord(FWindow->Spare(), gmNext, false) != grOK &&
               GetRecord(FWindow->Spare(), gmPrior, false) != grOK) {
        ClearBuffers();
        DataEvent(deDataSetChange, 0);
        return;
    }
    int Count =
        Mode.Contains(rmCenter) ? (FWindow->BufferCount() - 1) / 2 : FWindow->ActiveRecord();
    FWindow->MoveBuffer(FWindow->RecordCount(), 0);
    ActivateBuffers();
    try {
        while (Count > 0 && GetPriorRecord())
            --Count;
        GetNextRecords();
        GetPriorRecords();
    } catch (...) {
        DataEvent(deDataSetChange, 0);
        throw;
    }
    DataEvent(deDataSetChange, 0);
}

// Reads the cursor's record into the caller's buffer in browse state only. The window is not
// changed.
bool TDataSet::GetCurrentRecord(TRecordBuffer& Buffer)
{
    if (State() != dsBrowse || IsEmpty())
        return false;
    UpdateCursorPos();
    return GetRecord(Buffer, gmCurrent, false) == grOK;
}

// Navigation --------------------------------------------------------------------------------

void TDataSet::First()
{
    // The window is emptied and refilled from the start. BOF is set again after ActivateBuffers
    // cleared it, also when filling raises, so a Prior straight after First does not move. EOF
    // stays true only when no record was found.
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    try {
        InternalFirst();
        GetNextRecord();
        GetNextRecords();
    } catch (...) {
        FBOF = true;
        DataEvent(deDataSetChange, 0);
        throw;
    }
    FBOF = true;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::Last()
{
    // Mirror of First: the window fills backward from the end, and EOF is set again afterwards.
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    try {
        InternalLast();
        GetPriorRecord();
        GetPriorRecords();
    } catch (...) {
        FEOF = true;
        DataEvent(deDataSetChange, 0);
        throw;
    }
    FEOF = true;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int Distance)
{
    // Moves the active row by Distance and returns the distance actually moved. With three records
    // after the active one, MoveBy(5) returns 3 and sets EOF. BeforeScroll fires even when already
    // at that end, where the early return skips the scroll event and AfterScroll.
    CheckBrowseMode();
    int Result = 0;
    DoBeforeScroll();
    if (!((Distance > 0 && !FEOF) || (Distance < 0 && !FBOF)))
        return Result;
    FBOF = false;
    FEOF = false;
    // Counts the rows the window scrolled, negative going forward. It is sent with deDataSetScroll
    // so that links can shift their rows.
    int ScrollCount = 0;
    auto Finish = [&] {
        DataEvent(deDataSetScroll, ScrollCount);
        DoAfterScroll();
    };
    try {
        while (Distance > 0) {
            if (FWindow->ActiveRecord() < FWindow->RecordCount() - 1) {
                FWindow->SetActiveRecord(FWindow->ActiveRecord() + 1);
            } else {
                // A fetch scrolls the window only when the window was already full.
                int Shift = FWindow->RecordCount() < FWindow->BufferCount() ? 0 : 1;
                if (GetNextRecord()) {
                    ScrollCount -= Shift;
                    // After a fetch into a window that had room, the new record lies past the
                    // active one, so the active index steps to it. After a scroll, the active slot
                    // already holds the new record.
                    if (FWindow->ActiveRecord() < FWindow->RecordCount() - 1)
                        FWindow->SetActiveRecord(FWindow->ActiveRecord() + 1);
                } else {
                    FEOF = true;
                    break;
                }
            }
            --Distance;
            ++Result;
        }
        while (Distance < 0) {
            if (FWindow->ActiveRecord() > 0) {
                FWindow->SetActiveRecord(FWindow->ActiveRecord() - 1);
            } else {
                int Shift = FWindow->RecordCount() < FWindow->BufferCount() ? 0 : 1;
                if (GetPriorRecord()) {
                    ScrollCount += Shift;
                    if (FWindow->ActiveRecord() > 0)
                        FWindow->SetActiveRecord(FWindow->ActiveRecord() - 1);
                } else {
                    FBOF = true;
                    break;
                }
            }
            ++Distance;
            --Result;
        }
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
    return Result;
}

// The base GetRecNo returns -1.
int TDataSet::RecNo()
{
    CheckActive();
    return GetRecNo();
}

void TDataSet::SetRecNo(int Value)
{
    CheckBrowseMode();
    // Nothing happens when the record number is unchanged. The base SetRecNoValue ignores the
    // value, and Resync then centres the window on the cursor.
    if (Value == RecNo())
        return;
    DoBeforeScroll();
    SetRecNoValue(Value);
    Resync(TResyncMode{rmCenter});
    DoAfterScroll();
}

int TDataSet::GetRecNo()
{
    return -1;
}

void TDataSet::SetRecNoValue(int Value)
{
    (void)Value;
}

// The base GetRecordCount reports -1.
int TDataSet::RecordCount()
{
    CheckActive();
    return GetRecordCount();
}

int TDataSet::GetRecordCount()
{
    return -1;
}

bool TDataSet::IsSequenced()
{
    return true;
}

// Bookmarks ---------------------------------------------------------------------------------

TBookmarkStr TDataSet::Bookmark()
{
    // The bookmark is empty when the dataset is closed or empty, has no buffers, or when the
    // active buffer is an insert placeholder or a BOF or EOF marker rather than a fetched record.
    // Callers such as Lookup test for empty before restoring a position.
    if (!Active() || IsEmpty() || FWindow->BufferCount() == 0)
        return {};
    const TRecordBuffer& Buffer = FWindow->Active();
    if (Buffer.BookmarkFlag != bfCurrent)
        return {};
    return Buffer.Bookmark;
}

void TDataSet::SetBookmark(const TBookmarkStr& Value)
{
    // The record lives only for the call, so GotoBookmark must not keep the pointer.
    TBookmarkRec Rec{Value};
    GotoBookmark(&Rec);
}

TBookmark TDataSet::GetBookmark()
{
    // The bookmark is made by the keeper and handed back through FreeBookmark.
    return FBookmarks->Make(Bookmark());
}

void TDataSet::GotoBookmark(TBookmark Bookmark)
{
    // A null bookmark is ignored. Otherwise the cursor is positioned and the window re-centred
    // with rmExact, which raises when the record is gone.
    if (Bookmark == nullptr)
        return;
    CheckBrowseMode();
    DoBeforeScroll();
    InternalGotoBookmark(Bookmark->Data);
    Resync(TResyncMode{rmExact, rmCenter});
    DoAfterScroll();
}

void TDataSet::FreeBookmark(TBookmark Bookmark)
{
    FBookmarks->Free(Bookmark);
}

bool TDataSet::BookmarkValid(TBookmark Bookmark)
{
    // Valid means non-null, an open dataset, and data that BookmarkDataValid accepts; the base
    // accepts any non-empty data.
    return Bookmark != nullptr && Active() && BookmarkDataValid(Bookmark->Data);
}

int TDataSet::CompareBookmarks(TBookmark A, TBookmark B)
{
    // Uses the dataset's own order when CompareBookmarkData handles the pair, and otherwise a
    // plain string comparison, giving -1, 0 or 1. The base CompareBookmarkData never handles a
    // pair.
    return TBookmarkKeeper::Compare(A, B, [this](const TBookmarkStr& X, const TBookmarkStr& Y) {
        int Result = 0;
        if (!CompareBookmarkData(X, Y, Result))
            Result = X < Y ? -1 : X > Y ? 1 : 0;
        return Result;
    });
}

bool TDataSet::CompareBookmarkData(const TBookmarkStr& A, const TBookmarkStr& B, int& Result)
{
    (void)A;
    (void)B;
    (void)Result;
    return false;
}

bool TDataSet::BookmarkDataValid(const TBookmarkStr& Data)
{
    return !Data.empty();
}

// Editing -----------------------------------------------------------------------------------

void TDataSet::CheckOperation(const std::function<void()>& Operation,
                              const TDataSetErrorEvent& ErrorEvent)
{
    // Retries Operation until it succeeds, putting the cursor back under the active record before
    // each attempt. On an EDatabaseError the handler may change Action: daFail rethrows, daAbort
    // calls Abort, and any other action runs the operation again. Other exception types pass
    // straight out.
    for (;;) {
        try {
            UpdateCursorPos();
            Operation();
            return;
        } catch (EDatabaseError& E) {
            TDataAction Action = daFail;
            if (ErrorEvent)
                ErrorEvent(this, E, Action);
            if (Action == daFail)
                throw;
            if (Action == daAbort)
                Abort();
        }
    }
}

void TDataSet::InternalInitRecord(TRecordBuffer& Buffer)
{
    InitBuffer(Buffer);
}

// A new record gets its start values from InternalInitRecord and empty calculated slots, and is
// flagged inserted, so SetCurrentRecord positions the cursor through the buffer.
void TDataSet::InitRecord(TRecordBuffer& Buffer)
{
    InternalInitRecord(Buffer);
    ClearCalcFields(Buffer);
    Buffer.BookmarkFlag = bfInserted;
}

// The base Internal hooks do nothing.
void TDataSet::InternalEdit() {}

void TDataSet::InternalInsert() {}

void TDataSet::InternalCancel() {}

void TDataSet::InternalHandleException() {}

// The first data field that is required, writable and null takes focus and raises. Calculated and
// read-only fields are not checked.
void TDataSet::CheckRequiredFields()
{
    for (int I = 0; I < FFields->Count(); ++I) {
        TField* Field = FFields->Fields(I);
        if (Field->Required() && !Field->ReadOnly() && Field->FieldKind() == fkData &&
            Field->IsNull()) {
            Field->FocusControl();
            DatabaseError(Format(DBConsts::SFieldRequired, Field->DisplayName()));
        }
    }
}

void TDataSet::Edit()
{
    // Nothing happens when already editing or inserting. An empty window turns Edit into Insert.
    if (IsEditState(State()))
        return;
    if (FWindow->RecordCount() == 0) {
        Insert();
        return;
    }
    // If InternalEdit still fails after the handler, the state stays browse and AfterEdit does not
    // fire.
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeEdit();
    CheckOperation([this] { InternalEdit(); }, OnEditError);
    GetCalcFields(FWindow->Active());
    SetState(dsEdit);
    DataEvent(deRecordChange, 0);
    DoAfterEdit();
}

// Shared by Insert and Append: pending edits are settled first, and BeforeScroll fires because the
// active row is about to change.
void TDataSet::BeginInsertAppend()
{
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeInsert();
    DoBeforeScroll();
}

// dsInsert is entered before OnNewRecord so the handler can set fields. FModified is cleared
// afterwards, so values set only by OnNewRecord do not count as changes, and CheckBrowseMode
// cancels such a record instead of posting it. If the handler raises, the insert is undone by
// going back to browse and refilling.
void TDataSet::EndInsertAppend()
{
    SetState(dsInsert);
    try {
        DoOnNewRecord();
    } catch (...) {
        UpdateCursorPos();
        SetState(dsBrowse);
        Resync({});
        throw;
    }
    FModified = false;
    DataEvent(deDataSetChange, 0);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Insert()
{
    BeginInsertAppend();
    TBookmarkStr OldCurrent = Bookmark();
    // Brings the buffer past the last record to the active slot, where it becomes the new record.
    FWindow->MoveBuffer(FWindow->RecordCount(), FWindow->ActiveRecord());
    TRecordBuffer& Buffer = FWindow->Active();
    InitRecord(Buffer);
    // The new buffer keeps the bookmark of the record it was inserted before, or a BOF flag in an
    // empty window; SetCurrentRecord positions by these later.
    if (FWindow->RecordCount() == 0)
        Buffer.BookmarkFlag = bfBOF;
    else
        Buffer.Bookmark = OldCurrent;
    if (FWindow->RecordCount() < FWindow->BufferCount())
        FWindow->SetRecordCount(FWindow->RecordCount() + 1);
    InternalInsert();
    EndInsertAppend();
}

// The new record is flagged EOF in slot 0, and prior records are fetched in front of it, so the
// window shows the end of the dataset with the new row last. BOF is cleared so the window does not
// read as empty.
void TDataSet::Append()
{
    BeginInsertAppend();
    ClearBuffers();
    TRecordBuffer& Buffer = FWindow->Buffer(0);
    InitRecord(Buffer);
    Buffer.BookmarkFlag = bfEOF;
    FWindow->SetRecordCount(1);
    FBOF = false;
    GetPriorRecords();
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Post()
{
    // UpdateRecord raises unless the state can be written, and has controls write their pending
    // edits.
    UpdateRecord();
    // Only edit states go on to post. If InternalPost still fails after OnPostError, the dataset
    // stays in its edit state.
    if (!IsEditState(State()))
        return;
    DataEvent(deCheckBrowseMode, 0);
    DoBeforePost();
    CheckOperation([this] { InternalPost(); }, OnPostError);
    SetState(dsBrowse);
    Resync({});
    DoAfterPost();
}

void TDataSet::Cancel()
{
    if (!IsEditState(State()))
        return;
    DataEvent(deCheckBrowseMode, 0);
    DoBeforeCancel();
    UpdateCursorPos();
    // InternalCancel runs only for dsEdit. An insert is dropped by returning to browse and
    // refilling the window from the cursor.
    if (State() == dsEdit)
        InternalCancel();
    SetState(dsBrowse);
    Resync({});
    DoAfterCancel();
}

void TDataSet::Delete()
{
    CheckActive();
    // In insert or set-key state, Delete means Cancel. An empty window raises.
    if (State() == dsInsert || State() == dsSetKey) {
        Cancel();
        return;
    }
    if (FWindow->RecordCount() == 0)
        DatabaseError(DBConsts::SDataSetEmpty, this);
    DataEvent(deCheckBrowseMode, 0);
    DoBeforeDelete();
    DoBeforeScroll();
    CheckOperation([this] { InternalDelete(); }, OnDeleteError);
    SetState(dsBrowse);
    // The refill uses the cursor's record, else the next, else the prior, so the window lands next
    // to the deleted row.
    Resync({});
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    UpdateCursorPos();
    InternalRefresh();
    Resync({});
}

// Settles any edit before a move. Controls flush through deCheckBrowseMode and UpdateRecord, then
// a modified record is posted and an untouched one cancelled. Set-key mode is posted.
void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode, 0);
    switch (State()) {
    case dsEdit:
    case dsInsert:
        UpdateRecord();
        if (FModified)
            Post();
        else
            Cancel();
        break;
    case dsSetKey:
        Post();
        break;
    default:
        break;
    }
}

void TDataSet::UpdateRecord()
{
    if (!IsWriteState(State()))
        DatabaseError(DBConsts::SNotEditing, this);
    DataEvent(deUpdateRecord, 0);
}

// Values map to fields by position, values past the field count are ignored, and Empty variants
// skip their field: {1, Empty, 'x'} sets the first and third fields.
void TDataSet::SetFields(const std::vector<Variant>& Values)
{
    for (std::size_t I = 0; I < Values.size() && static_cast<int>(I) < FFields->Count(); ++I) {
        const Variant& Value = Values[I];
        if (!Value.IsEmpty())
            FFields->Fields(static_cast<int>(I))->AssignValue(Value);
    }
}

// Only allowed while editing. The active buffer is reset through InternalInitRecord, and
// calculated fields are recomputed except in dsSetKey.
void TDataSet::ClearFields()
{
    if (!IsEditState(State()))
        DatabaseError(DBConsts::SNotEditing, this);
    DataEvent(deCheckBrowseMode, 0);
    InternalInitRecord(FWindow->Active());
    if (State() != dsSetKey)
        GetCalcFields(FWindow->Active());
    DataEvent(deRecordChange, 0);
}

void TDataSet::InsertRecord(const std::vector<Variant>& Values)
{
    // If Post raises, the dataset stays in insert state with the values set.
    Insert();
    SetFields(Values);
    Post();
}

void TDataSet::AppendRecord(const std::vector<Variant>& Values)
{
    Append();
    SetFields(Values);
    Post();
}

// Controls and events -----------------------------------------------------------------------

void TDataSet::DisableControls()
{
    // The fan-out is given the state on both calls and returns the events to replay on
    // re-enabling, each sent with Info 0.
    FLinks->Disable(State());
}

void TDataSet::EnableControls()
{
    for (TDataEvent Event : FLinks->Enable(State()))
        DataEvent(Event, 0);
}

bool TDataSet::ControlsDisabled() const
{
    return FLinks->Disabled();
}

void TDataSet::AddDataSource(TDataSource* Source)
{
    // A new source can ask for more buffers, so the window is resized. On removal this is skipped
    // during destruction.
    FLinks->Add(Source);
    UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* Source)
{
    FLinks->Remove(Source);
    if (!ComponentState().Contains(csDestroying))
        UpdateBufferCount();
}

int TDataSet::DataSourceCount() const
{
    return FLinks->Count();
}

TDataSource* TDataSet::DataSources(int Index) const
{
    return FLinks->Source(Index);
}

// A field change marks the record modified only for data and internal-calc fields. It also
// recomputes calculated fields on the active buffer when AutoCalcFields is on, the state is not
// dsSetKey and buffers exist. A property change marks the definitions stale. Every event then goes
// to the links with the current state, and only after that does the field's OnChange run.
void TDataSet::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    switch (Event) {
    case deFieldChange: {
        auto* Field = reinterpret_cast<TField*>(Info);
        if (Field->FieldKind() == fkData || Field->FieldKind() == fkInternalCalc)
            FModified = true;
        if (State() != dsSetKey && FAutoCalcFields && CalcFieldCount() > 0 &&
            FWindow->BufferCount() > 0)
            CalculateFields(FWindow->Active());
        break;
    }
    case dePropertyChange:
        FFieldDefs->SetUpdated(false);
        break;
    default:
        break;
    }
    FLinks->Send(Event, Info, State());
    if (Event == deFieldChange) {
        auto* Field = reinterpret_cast<TField*>(Info);
        if (Field->OnChange)
            Field->OnChange(Field);
    }
}

// Each DoXxx method only fires its matching event through Fire.
void TDataSet::DoBeforeOpen()
{
    Fire(BeforeOpen, this);
}
void TDataSet::DoAfterOpen()
{
    Fire(AfterOpen, this);
}
void TDataSet::DoBeforeClose()
{
    Fire(BeforeClose, this);
}
void TDataSet::DoAfterClose()
{
    Fire(AfterClose, this);
}
void TDataSet::DoBeforeInsert()
{
    Fire(BeforeInsert, this);
}
void TDataSet::DoAfterInsert()
{
    Fire(AfterInsert, this);
}
void TDataSet::DoBeforeEdit()
{
    Fire(BeforeEdit, this);
}
void TDataSet::DoAfterEdit()
{
    Fire(AfterEdit, this);
}
void TDataSet::DoBeforePost()
{
    Fire(BeforePost, this);
}
void TDataSet::DoAfterPost()
{
    Fire(AfterPost, this);
}
void TDataSet::DoBeforeCancel()
{
    Fire(BeforeCancel, this);
}
void TDataSet::DoAfterCancel()
{
    Fire(AfterCancel, this);
}
void TDataSet::DoBeforeDelete()
{
    Fire(BeforeDelete, this);
}
void TDataSet::DoAfterDelete()
{
    Fire(AfterDelete, this);
}
void TDataSet::DoBeforeScroll()
{
    Fire(BeforeScroll, this);
}
void TDataSet::DoAfterScroll()
{
    Fire(AfterScroll, this);
}
void TDataSet::DoOnCalcFields()
{
    Fire(OnCalcFields, this);
}
void TDataSet::DoOnNewRecord()
{
    Fire(OnNewRecord, this);
}
