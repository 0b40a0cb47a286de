// platform/db/resultdataset.cpp: records from a query cursor, writes back by row id.
#include "platform/db/resultdataset.h"

#include "platform/db/field.h"
#include "platform/db/filtersql.h"
#include "platform/db/filtertext.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

#include <memory>

// The dataset owns its Params from construction, so Params() and ParamCount() never see a null
// list.
TResultDataSet::TResultDataSet(TComponent* AOwner)
    : TDBDataSet(AOwner), FParams(std::make_unique<TParams>())
{
}

TResultDataSet::~TResultDataSet()
{
    // Marks the dataset as being destroyed before Close, so closing runs with that state set.
    Destroying();
    try {
        Close();
    } catch (...) {
        // A destructor does not raise; the cursor goes below regardless.
    }
    // Released here too, since a Close that raised may have left the cursor in place.
    FCursor.reset();
}

void TResultDataSet::OpenCursor(bool InfoQuery)
{
    // Takes the database before the cursor is made; CloseCursor gives it back unless the dataset
    // is prepared.
    SetDBFlag(true);
    if (FCursor == nullptr)
        FCursor = CreateCursor(*DBHandle());
    if (FCursor == nullptr)
        DatabaseError(DBConsts::SNoResultSet, this);
    // The filter is set before any row is read, so the first rows are already decided against the
    // current Filter and OnFilterRecord.
    FCursor->SetFilter(RowFilter(FilterPart().Settings()));
    SetCrack(ckBOF);
    // Skips the engine datasets' own: this dataset has no engine cursor.
    TDataSet::OpenCursor(InfoQuery);
}

void TResultDataSet::SetCrack(TCrack Value)
{
    // Every crack change goes through here so that the cursor's own position, which the engine
    // operations read from, never lags behind the dataset.
    TBDEDataSet::SetCrack(Value);
    if (FCursor != nullptr)
        FCursor->SetPosition(Value == ckOnRecord ? TQueryCursor::qpOnRow
                             : Value == ckEOF    ? TQueryCursor::qpEOF
                                                 : TQueryCursor::qpBOF);
}

void TResultDataSet::CloseCursor()
{
    TDataSet::CloseCursor();
    FCursor.reset();
    SetCrack(ckBOF);
    // A prepared dataset keeps the database after closing; only UnPrepare lets it go then.
    if (!FPrepared)
        SetDBFlag(false);
}

void TResultDataSet::InternalInitFieldDefs()
{
    TFieldDefs* Defs = FieldDefs();
    Defs->Clear();
    if (FCursor != nullptr)
        for (const TQueryColumn& Column : FCursor->Columns()) {
            // Two result columns of one name (a join's keys) are told apart as "ID", "ID_1".
            std::string Name = Column.Name;
            // Each try is built from the column's own name, not the last candidate: a third "ID"
            // tries "ID_1" (taken) and then gets "ID_2". The same scheme is used in RowFilter, so
            // filter text names match the field names.
            for (int Suffix = 1; Defs->IndexOf(Name) >= 0; ++Suffix)
                Name = Column.Name + "_" + std::to_string(Suffix);
            TFieldDef* Def = Defs->AddFieldDef();
            Def->SetName(Name);
            Def->SetDataType(Column.Type.FieldType);
            Def->SetSize(Column.Type.Size);
            Def->SetPrecision(Column.Type.Precision);
        }
    Defs->SetUpdated(true);
}

void TResultDataSet::InternalOpen()
{
    FieldDefs()->SetUpdated(false);
    FieldDefs()->Update();
    if (DefaultFields())
        CreateFields();
    BindFields(true);
    const auto& Columns = FCursor->Columns();
    for (int I = 0; I < FieldCount(); ++I) {
        TField* Field = Fields()->Fields(I);
        // FieldNo is 1-based into the cursor's columns. Fields with no column, such as FieldNo 0,
        // or with an origin already set keep what they have.
        if (Field->FieldNo() > 0 && static_cast<std::size_t>(Field->FieldNo()) <= Columns.size() &&
            Field->Origin().empty())
            Field->SetOrigin(Columns[static_cast<std::size_t>(Field->FieldNo() - 1)].Origin());
    }
    // The dataset opens positioned before the first row; no row is read until the first gmNext.
    InternalFirst();
}

void TResultDataSet::InternalClose()
{
    BindFields(false);
    if (DefaultFields())
        DestroyFields();
    SetCrack(ckBOF);
}

void TResultDataSet::InternalFirst()
{
    SetCrack(ckBOF);
}

void TResultDataSet::InternalLast()
{
    SetCrack(ckEOF);
}

void TResultDataSet::ReadRow(TRecordBuffer& Buffer)
{
    // Callers have already checked that the row at this place exists.
    const TQueryRow* Row = FCursor->Row(CursorPlace());
    Buffer.Data = Row->Values;
    // Pads the row with Nulls up to DataFieldCount, or cuts it to that count, and clears Changed
    // so a later edit marks only the fields it writes.
    Buffer.Data.resize(static_cast<std::size_t>(DataFieldCount()), Variant::Null());
    Buffer.Changed.assign(Buffer.Data.size(), false);
    Buffer.Bookmark = RowIdBookmark(Row->RowId);
    Buffer.BookmarkFlag = bfCurrent;
    ClearCalcFields(Buffer);
    GetCalcFields(Buffer);
}

TGetResult TResultDataSet::GetRecord(TRecordBuffer& Buffer, TGetMode GetMode, bool DoCheck)
{
    (void)DoCheck;
    switch (GetMode) {
    case gmCurrent:
        if (Crack() != ckOnRecord || FCursor->Row(CursorPlace()) == nullptr)
            return grError;
        break;
    case gmNext: {
        // Place counts shown rows. From BOF the next one is place 0; otherwise it is one past the
        // current. Row reads ahead from the statement only as far as needed.
        std::size_t Next = Crack() == ckBOF ? 0 : CursorPlace() + 1;
        if (Crack() == ckEOF || FCursor->Row(Next) == nullptr) {
            SetCrack(ckEOF);
            return grEOF;
        }
        CursorPlace() = Next;
        break;
    }
    case gmPrior: {
        if (Crack() == ckBOF || (Crack() == ckOnRecord && CursorPlace() == 0)) {
            SetCrack(ckBOF);
            return grBOF;
        }
        if (Crack() == ckEOF) {
            // From EOF the prior row is the last shown one, which needs every row read. With 3
            // rows shown, Count is 3 and the place becomes 2.
            std::size_t Count = FCursor->RowCount();
            if (Count == 0) {
                SetCrack(ckBOF);
                return grBOF;
            }
            CursorPlace() = Count - 1;
        } else {
            --CursorPlace();
        }
        break;
    }
    }
    SetCrack(ckOnRecord);
    ReadRow(Buffer);
    return grOK;
}

std::size_t TResultDataSet::PlaceOf(const TBookmarkStr& Bookmark)
{
    long Place = FCursor->IndexOfKey(BookmarkRowId(Bookmark));
    if (Place < 0)
        DatabaseError(DBConsts::SRecordNotFound, this);
    return static_cast<std::size_t>(Place);
}

void TResultDataSet::InternalSetToRecord(TRecordBuffer& Buffer)
{
    // A bookmark whose row is gone leaves the position as it was, without raising.
    long Place = FCursor->IndexOfKey(BookmarkRowId(Buffer.Bookmark));
    if (Place >= 0) {
        CursorPlace() = static_cast<std::size_t>(Place);
        SetCrack(ckOnRecord);
    }
}

void TResultDataSet::InternalGotoBookmark(const TBookmarkStr& Bookmark)
{
    CursorPlace() = PlaceOf(Bookmark);
    SetCrack(ckOnRecord);
}

std::vector<Variant> TResultDataSet::RowValues(const TRecordBuffer& Buffer) const
{
    std::vector<Variant> Values = Buffer.Data;
    // The buffer may carry calculated fields past the result's columns; they are cut off, and
    // missing columns become Null.
    Values.resize(FCursor->Columns().size(), Variant::Null());
    return Values;
}

void TResultDataSet::InternalAddRecord(const TRecordBuffer& Buffer, bool Append)
{
    (void)Append;
    CursorPlace() = FCursor->Insert(RowValues(Buffer));
    SetCrack(ckOnRecord);
}

void TResultDataSet::InternalPost()
{
    CheckRequiredFields();
    TRecordBuffer* Buffer = ActiveBuffer();
    if (State() == dsEdit) {
        // The row is found again by its bookmark, since inserts, deletes or filter changes may
        // have moved its place. Changed limits the update to the fields the edit wrote.
        CursorPlace() = PlaceOf(Buffer->Bookmark);
        FCursor->Update(CursorPlace(), RowValues(*Buffer), Buffer->Changed);
    } else {
        // An insert is always appended after the rows read, whatever the Append flag or the insert
        // position in the dataset.
        CursorPlace() = FCursor->Insert(RowValues(*Buffer));
    }
    SetCrack(ckOnRecord);
}

void TResultDataSet::InternalDelete()
{
    std::size_t Place = PlaceOf(ActiveBuffer()->Bookmark);
    FCursor->Delete(Place);
    // After the delete, the same place holds the row that followed. When none follows, the dataset
    // stands at EOF.
    CursorPlace() = Place;
    SetCrack(FCursor->Row(Place) != nullptr ? ckOnRecord : ckEOF);
}

void TResultDataSet::InternalRefresh()
{
    // A live result's rows are read again from their table; which rows the statement selects
    // is decided by running it again (closing and opening).
    std::size_t Place = Crack() == ckOnRecord ? CursorPlace() : 0;
    // A refresh from BOF or EOF starts at place 0 and keeps the crack. On a row, false means that
    // row and all after it are gone.
    if (!FCursor->Refresh(Place) && Crack() == ckOnRecord)
        SetCrack(ckEOF);
    else if (Crack() == ckOnRecord)
        CursorPlace() = Place;
}

int TResultDataSet::GetRecordCount()
{
    return static_cast<int>(FCursor->RowCount());
}

int TResultDataSet::GetRecNo()
{
    if (State() == dsInsert)
        return -1;
    if (IsEmpty())
        return 0;
    UpdateCursorPos();
    // Positions are 0-based in the cursor and 1-based for RecNo, so place 0 is record 1.
    return Crack() == ckOnRecord ? static_cast<int>(CursorPlace()) + 1 : 0;
}

void TResultDataSet::SetRecNoValue(int Value)
{
    // An out-of-range value is ignored. Row reads up to the asked place, so RecNo 50 reads at
    // least 50 shown rows.
    if (Value < 1 || FCursor->Row(static_cast<std::size_t>(Value - 1)) == nullptr)
        return;
    CursorPlace() = static_cast<std::size_t>(Value - 1);
    SetCrack(ckOnRecord);
    CursorPosChanged();
}

bool TResultDataSet::GetCanModify()
{
    // Writing needs both a live cursor and a subclass that asked for a live result.
    return FCursor != nullptr && FCursor->Live() && WantsLive();
}

bool TResultDataSet::CompareBookmarkData(const TBookmarkStr& A, const TBookmarkStr& B, int& Result)
{
    if (FCursor == nullptr)
        return false;
    // A bookmark whose row is gone gets -1, so it compares before every present row.
    long PlaceA = FCursor->IndexOfKey(BookmarkRowId(A));
    long PlaceB = FCursor->IndexOfKey(BookmarkRowId(B));
    Result = PlaceA < PlaceB ? -1 : PlaceA > PlaceB ? 1 : 0;
    return true;
}

bool TResultDataSet::BookmarkDataValid(const TBookmarkStr& Data)
{
    // A bookmark is exactly the 8 bytes of an Int64 row id; anything else is invalid before any
    // lookup.
    return FCursor != nullptr && Data.size() == sizeof(Int64) &&
           FCursor->IndexOfKey(BookmarkRowId(Data)) >= 0;
}

Variant TResultDataSet::Lookup(const std::string& KeyFields, const Variant& KeyValues,
                               const std::string& ResultFields)
{
    return TDataSet::Lookup(KeyFields, KeyValues, ResultFields);
}

bool TResultDataSet::Locate(const std::string& KeyFields, const Variant& KeyValues,
                            TLocateOptions Options)
{
    return TDataSet::Locate(KeyFields, KeyValues, Options);
}

void TResultDataSet::FilterChanging(const TFilterSettings& Next)
{
    // Runs before the dataset takes on the Next settings, so a filter text that does not parse
    // raises here and leaves the old filter in place.
    FCursor->SetFilter(RowFilter(Next));
}

TQueryRowFilter TResultDataSet::RowFilter(const TFilterSettings& Settings)
{
    if (!Settings.Filtered)
        return {};
    // The text is read against the result's columns, under the names its fields have.
    struct TText {
        TTableDesc Columns;
        TFilterExpr Tree;
        std::unique_ptr<TFilterEvaluator> Evaluator;
    };
    std::shared_ptr<TText> Text;
    // A blank text adds no condition; only OnFilterRecord then decides.
    if (!Trim(Settings.Text).empty()) {
        // Tree and Columns live in the same shared struct as the Evaluator built from them, so
        // they last as long as any copy of the returned filter.
        Text = std::make_shared<TText>();
        Text->Columns.Name = Name();
        const auto& Columns = FCursor->Columns();
        for (std::size_t I = 0; I < Columns.size(); ++I) {
            std::string Name = Columns[I].Name;
            for (int Suffix = 1; Text->Columns.FieldIndex(Name) >= 0; ++Suffix)
                Name = Columns[I].Name + "_" + std::to_string(Suffix);
            Text->Columns.Fields.push_back({Name, Columns[I].Type, false});
        }
        Text->Tree = ParseFilterText(Settings.Text, Text->Columns, Settings.Options);
        Text->Evaluator =
            std::make_unique<TFilterEvaluator>(*Text->Tree, Text->Columns, Settings.Options);
    }
    const bool Callback = static_cast<bool>(Settings.OnFilterRecord);
    if (Text == nullptr && !Callback)
        return {};
    // The filter captures the dataset itself, because OnFilterRecord is asked on a record buffer
    // with calculated fields filled in, just as ReadRow builds it.
    return [this, Text, Callback](const TQueryRow& Row) {
        if (Text != nullptr && !Text->Evaluator->Matches(Row.Values))
            return false;
        if (!Callback)
            return true;
        TRecordBuffer Buffer;
        Buffer.Data = Row.Values;
        Buffer.Data.resize(static_cast<std::size_t>(DataFieldCount()), Variant::Null());
        Buffer.Changed.assign(Buffer.Data.size(), false);
        Buffer.Bookmark = RowIdBookmark(Row.RowId);
        ClearCalcFields(Buffer);
        GetCalcFields(Buffer);
        return FilterRecordAccepted(Buffer);
    };
}

void TResultDataSet::SetParams(TParams* Value)
{
    // Params are copied into the dataset's own list. A null value or the list itself changes
    // nothing.
    if (Value != nullptr && Value != FParams.get())
        FParams->Assign(Value);
}

void TResultDataSet::SetPrepared(bool Value)
{
    if (Value == FPrepared)
        return;
    if (!Value) {
        FPrepared = false;
        // An open dataset still holds the database, so only a closed one gives it back on
        // unprepare.
        if (!Active())
            SetDBFlag(false);
        return;
    }
    // Checked before the database is taken, so a dataset that cannot be prepared never takes it.
    CheckPreparable();
    SetDBFlag(true);
    try {
        PrepareStatement();
    } catch (...) {
        // A failed prepare gives the database back unless the open dataset still needs it, then
        // raises the same error again.
        if (!Active())
            SetDBFlag(false);
        throw;
    }
    FPrepared = true;
}

void TResultDataSet::DefineProperties(TFiler* Filer)
{
    TDBDataSet::DefineProperties(Filer);
    // After the published ones, so that the parameters a query's text makes take the
    // streamed ones' values.
    Filer->DefineProperty(
        "ParamData",
        [this](TReader* Reader) {
            Reader->ReadValue();
            // Streamed parameters are read into the existing list. They are written only when
            // there is at least one.
            Reader->ReadCollection(FParams.get());
        },
        [this](TWriter* Writer) { Writer->WriteCollection(FParams.get()); }, FParams->Count() > 0);
}
