// platform/db/keybuffers.cpp: the key buffers, their edits and the ranges they make.
#include "platform/db/keybuffers.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cctype>

namespace {

// Two values match only when their variant types agree, and an empty or null pair of the same type
// counts as equal without comparing contents, so two unset key fields never differ.
bool SameVariant(const Variant& A, const Variant& B)
{
    return A.VarType() == B.VarType() && (A.IsEmpty() || A.IsNull() || A == B);
}

// A letter or underscore starts an identifier and IsIdentChar lets digits follow, so "A1+B" yields
// A1 and B.
bool IsIdentStart(char C)
{
    return std::isalpha(static_cast<unsigned char>(C)) != 0 || C == '_';
}

bool IsIdentChar(char C)
{
    return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '_';
}

// The identifiers of an expression, quoted ones without their quotes; string literals skipped.
std::vector<std::string> ExpressionNames(const std::string& Expression)
{
    std::vector<std::string> Names;
    std::size_t I = 0;
    while (I < Expression.size()) {
        char C = Expression[I];
        // Inside quotes a doubled quote character stands for one, so "a""b" gives a"b. Only
        // double-quoted text is kept as a name; single-quoted text is a literal and is dropped.
        if (C == '\'' || C == '"') {
            std::string Text;
            std::size_t J = I + 1;
            for (; J < Expression.size(); ++J) {
                if (Expression[J] == C) {
                    if (J + 1 < Expression.size() && Expression[J + 1] == C) {
                        Text += C;
                        ++J;
                        continue;
                    }
                    break;
                }
                Text += Expression[J];
            }
            if (C == '"')
                Names.push_back(Text);
            I = J + 1;
        } else if (IsIdentStart(C)) {
            std::size_t J = I;
            while (J < Expression.size() && IsIdentChar(Expression[J]))
                ++J;
            Names.push_back(Expression.substr(I, J - I));
            I = J;
        } else {
            ++I;
        }
    }
    return Names;
}

// Text and blob columns both come back as byte values, and any other raw kind gives Null.
Variant VariantOfRaw(const TRawValue& Raw)
{
    switch (Raw.Kind) {
    case TRawValue::rkInteger:
        return Variant(static_cast<long long>(Raw.Integer));
    case TRawValue::rkReal:
        return Variant(Raw.Real);
    case TRawValue::rkText:
    case TRawValue::rkBlob:
        return Variant(Raw.Bytes);
    default:
        return Null();
    }
}

} // namespace

// RangeChanged uses this to compare the range being set up with the one the cursor has, so flags
// and field count matter as much as the values.
bool operator==(const TKeyBuffer& A, const TKeyBuffer& B)
{
    if (A.Modified != B.Modified || A.Exclusive != B.Exclusive || A.FieldCount != B.FieldCount ||
        A.Values.size() != B.Values.size())
        return false;
    for (std::size_t I = 0; I < A.Values.size(); ++I)
        if (!SameVariant(A.Values[I], B.Values[I]))
            return false;
    return true;
}

// TKeyLayout

TKeyLayout::TKeyLayout(const TTableDesc& Table, const TIndexDesc* Index) : FTable(&Table)
{
    // Without an index no key fields are recorded and HasKey is false, so KeyOf and SetKeyFields
    // raise for this layout.
    if (Index == nullptr)
        return;
    FCaseInsensitive = Index->Options.Contains(ixCaseInsensitive);
    if (Index->Options.Contains(ixExpression)) {
        FExpression = true;
        FExpressionText = Index->Expression;
        // IsKeyField keeps a name used twice in the expression to one entry, and the sort gives
        // the table's order.
        for (const std::string& Name : ExpressionNames(Index->Expression)) {
            int FieldNo = Table.FieldIndex(Name);
            if (FieldNo >= 0 && !IsKeyField(FieldNo))
                FFieldNos.push_back(FieldNo);
        }
        std::sort(FFieldNos.begin(), FFieldNos.end());
        return;
    }
    for (const TIndexField& Field : Index->Fields) {
        int FieldNo = Table.FieldIndex(Field.Name);
        // A plain index field missing from the table raises, whereas an expression index just
        // ignores names it cannot resolve.
        if (FieldNo < 0)
            DatabaseErrorFmt(DBConsts::SFieldNotFound, Field.Name);
        FFieldNos.push_back(FieldNo);
    }
}

bool TKeyLayout::IsKeyField(int FieldNo) const
{
    return std::find(FFieldNos.begin(), FFieldNos.end(), FieldNo) != FFieldNos.end();
}

std::vector<Variant> TKeyLayout::KeyOf(const TKeyBuffer& Buffer, TDBFile& File) const
{
    if (!HasKey())
        DatabaseError(DBConsts::SNoFieldIndexes);
    // Field numbers beyond the buffer's values read as Null, so a short buffer still yields a full
    // key.
    auto ValueAt = [&Buffer](int FieldNo) {
        auto At = static_cast<std::size_t>(FieldNo);
        return At < Buffer.Values.size() ? Buffer.Values[At] : Null();
    };
    if (FExpression) {
        // The engine computes the expression over the key record, as it does for the rows.
        std::string Columns;
        // Builds a one-row subquery that names every table field after a numbered parameter;
        // fields Id and Name give ?1 AS Id, ?2 AS Name (quoted), so the expression sees the
        // buffer's values under the field names.
        for (std::size_t I = 0; I < FTable->Fields.size(); ++I)
            Columns += std::string(I == 0 ? "" : ", ") + "?" + IntToStr(static_cast<int>(I + 1)) +
                       " AS " + QuoteIdentifier(FTable->Fields[I].Name);
        TDBStatement Statement(File,
                               "SELECT (" + FExpressionText + ") FROM (SELECT " + Columns + ")");
        for (std::size_t I = 0; I < FTable->Fields.size(); ++I)
            Statement.Bind(static_cast<int>(I + 1), ValueAt(static_cast<int>(I)),
                           FTable->Fields[I].Type.FieldType);
        Statement.Step();
        return {VariantOfRaw(Statement.ColumnRaw(0))};
    }
    // A FieldCount of 0 means all key fields, otherwise the count is capped at the index's. On an
    // index (A,B), FieldCount 1 gives the key [A], and FieldCount 5 gives [A,B].
    int Count = Buffer.FieldCount <= 0 ? FieldCount() : std::min(Buffer.FieldCount, FieldCount());
    std::vector<Variant> Key;
    for (int I = 0; I < Count; ++I)
        Key.push_back(ValueAt(FFieldNos[static_cast<std::size_t>(I)]));
    return Key;
}

// TKeyBuffers

void TKeyBuffers::Reset(std::size_t RecordSize)
{
    // The size is stored before the buffers are cleared because InitBuffer sizes every record from
    // FRecordSize. Since kiSave is the last enumerator, the loop covers all six buffers.
    FRecordSize = RecordSize;
    FEditing.reset();
    for (int I = 0; I <= kiSave; ++I)
        InitBuffer(static_cast<TKeyIndex>(I));
}

void TKeyBuffers::InitBuffer(TKeyIndex Index)
{
    TKeyBuffer& Buffer = FBuffers[Index];
    // A fresh buffer also clears Modified, Exclusive and FieldCount.
    Buffer = TKeyBuffer{};
    Buffer.Values.assign(FRecordSize, Null());
}

void TKeyBuffers::Edit(TKeyIndex Index, bool Clear)
{
    // The earlier buffer's edits are kept, not cancelled, when editing moves to another buffer.
    if (FEditing)
        Post(true);
    // The copy is taken before any clearing, so Post(false) restores the buffer as it was before
    // Edit, even after SetKey cleared it.
    FBuffers[kiSave] = FBuffers[Index];
    if (Clear)
        InitBuffer(Index);
    FEditing = Index;
}

TKeyIndex TKeyBuffers::EditingIndex() const
{
    if (!FEditing)
        DatabaseError(DBConsts::SNotEditing);
    return *FEditing;
}

TKeyBuffer& TKeyBuffers::Current()
{
    return FBuffers[EditingIndex()];
}

void TKeyBuffers::SetValue(int FieldNo, const Variant& Value)
{
    TKeyBuffer& Buffer = Current();
    // FieldNo is a position in the record, not in the key.
    if (FieldNo < 0 || static_cast<std::size_t>(FieldNo) >= Buffer.Values.size())
        DatabaseError(DBConsts::SFieldIndexError);
    Buffer.Values[static_cast<std::size_t>(FieldNo)] = Value;
    // Even setting Null marks the buffer, and PendingRange and RangeInUse look only at this flag.
    Buffer.Modified = true;
}

const Variant& TKeyBuffers::Value(int FieldNo) const
{
    const TKeyBuffer& Buffer = FBuffers[EditingIndex()];
    if (FieldNo < 0 || static_cast<std::size_t>(FieldNo) >= Buffer.Values.size())
        DatabaseError(DBConsts::SFieldIndexError);
    return Buffer.Values[static_cast<std::size_t>(FieldNo)];
}

void TKeyBuffers::Post(bool Commit)
{
    TKeyIndex Index = EditingIndex();
    // A cancel copies kiSave back, while a commit leaves the buffer as edited; both end the edit.
    if (!Commit)
        FBuffers[Index] = FBuffers[kiSave];
    FEditing.reset();
}

void TKeyBuffers::SetKeyFields(TKeyIndex Index, const TKeyLayout& Layout,
                               const std::vector<Variant>& Values)
{
    if (!Layout.HasKey())
        DatabaseError(DBConsts::SNoFieldIndexes);
    // Fewer values than key fields are allowed and make a partial key; two values on a three-field
    // index give FieldCount 2.
    if (static_cast<int>(Values.size()) > Layout.FieldCount())
        DatabaseError(DBConsts::SFieldIndexError);
    // Clearing first drops values and the Exclusive flag left by an earlier fill.
    InitBuffer(Index);
    TKeyBuffer& Buffer = FBuffers[Index];
    for (std::size_t I = 0; I < Values.size(); ++I)
        Buffer.Values[static_cast<std::size_t>(Layout.FieldNos()[I])] = Values[I];
    Buffer.FieldCount = static_cast<int>(Values.size());
    Buffer.Modified = true;
}

bool TKeyBuffers::RangeChanged() const
{
    return !(FBuffers[kiRangeStart] == FBuffers[kiCurRangeStart]) ||
           !(FBuffers[kiRangeEnd] == FBuffers[kiCurRangeEnd]);
}

std::optional<TKeyRange> TKeyBuffers::PendingRange(const TKeyLayout& Layout, TDBFile& File) const
{
    const TKeyBuffer& Start = FBuffers[kiRangeStart];
    const TKeyBuffer& End = FBuffers[kiRangeEnd];
    if (!Start.Modified && !End.Modified)
        return std::nullopt;
    TKeyRange Range;
    // A side whose buffer was not set leaves its vector empty, which the cursor takes as no bound
    // there.
    if (Start.Modified) {
        Range.Low = Layout.KeyOf(Start, File);
        Range.LowExclusive = Start.Exclusive;
    }
    if (End.Modified) {
        Range.High = Layout.KeyOf(End, File);
        Range.HighExclusive = End.Exclusive;
    }
    return Range;
}

void TKeyBuffers::CommitRange()
{
    // These are copies, so later edits of the setup buffers show up again in RangeChanged.
    FBuffers[kiCurRangeStart] = FBuffers[kiRangeStart];
    FBuffers[kiCurRangeEnd] = FBuffers[kiRangeEnd];
}

bool TKeyBuffers::RangeInUse() const
{
    return FBuffers[kiCurRangeStart].Modified || FBuffers[kiCurRangeEnd].Modified;
}

bool TKeyBuffers::ResetRange()
{
    if (!RangeInUse())
        return false;
    // Only the current buffers are cleared. The setup buffers stay modified, so a later
    // ApplyRangeOn sees a difference and applies the range again.
    InitBuffer(kiCurRangeStart);
    InitBuffer(kiCurRangeEnd);
    return true;
}

bool GotoKeyOn(TEngineCursor& Cursor, TDBFile& File, const TKeyBuffers& Buffers,
               const TKeyLayout& Layout)
{
    return Cursor.FindKey(Layout.KeyOf(Buffers.Buffer(kiLookup), File));
}

void GotoNearestOn(TEngineCursor& Cursor, TDBFile& File, const TKeyBuffers& Buffers,
                   const TKeyLayout& Layout)
{
    Cursor.FindNearest(Layout.KeyOf(Buffers.Buffer(kiLookup), File));
}

bool ApplyRangeOn(TEngineCursor& Cursor, TDBFile& File, TKeyBuffers& Buffers,
                  const TKeyLayout& Layout)
{
    // An unchanged range leaves the cursor untouched and returns false.
    if (!Buffers.RangeChanged())
        return false;
    if (std::optional<TKeyRange> Range = Buffers.PendingRange(Layout, File)) {
        Cursor.SetRange(Range->Low, Range->High, Range->LowExclusive, Range->HighExclusive);
    } else {
        // Neither bound set: the cursor drops its range and moves to its first record.
        Cursor.CancelRange();
        Cursor.First();
    }
    // The range is committed only after the cursor took it, so if KeyOf or SetRange raises,
    // RangeChanged stays true.
    Buffers.CommitRange();
    return true;
}

bool CancelRangeOn(TEngineCursor& Cursor, TKeyBuffers& Buffers)
{
    // Without a current range the cursor is not touched.
    if (!Buffers.ResetRange())
        return false;
    Cursor.CancelRange();
    return true;
}
