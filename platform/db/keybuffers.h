// platform/db/keybuffers.h: a table's key buffers. Each is a record of values (one per field of
// the table, as a record buffer) with its own flags: Modified (something was set), Exclusive (a
// range bound that leaves its own key out) and FieldCount (how many leading key fields count;
// 0 all of them). kiLookup holds the key of SetKey/EditKey and the Find... calls, kiRangeStart
// and kiRangeEnd the range being set up, kiCurRangeStart and kiCurRangeEnd the range the cursor
// has now; kiSave keeps the buffer under edit as it was, so that a cancelled edit puts it back.
// The key of a buffer is read through the current index's key layout: the record's key fields,
// or, for an expression index, the expression evaluated over the record by the engine.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/enginecursor.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/variant.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum TKeyIndex { kiLookup, kiRangeStart, kiRangeEnd, kiCurRangeStart, kiCurRangeEnd, kiSave };

struct TKeyBuffer {
    std::vector<Variant> Values;
    bool Modified = false;
    bool Exclusive = false;
    int FieldCount = 0;
};
bool operator==(const TKeyBuffer& A, const TKeyBuffer& B);

// The key terms of an index over a table's records.
class TKeyLayout {
public:
    TKeyLayout() = default;
    // Raises EDatabaseError "Field '%s' not found" for a key field the table lacks.
    TKeyLayout(const TTableDesc& Table, const TIndexDesc* Index);

    bool HasKey() const { return !FFieldNos.empty() || FExpression; }
    bool IsExpression() const { return FExpression; }
    // The positions in the table of the key fields, in key order: for an expression index the
    // fields it names, in the table's order.
    const std::vector<int>& FieldNos() const { return FFieldNos; }
    int FieldCount() const { return static_cast<int>(FFieldNos.size()); }
    bool IsKeyField(int FieldNo) const;
    bool CaseInsensitive() const { return FCaseInsensitive; }

    // The key of Buffer's record for the engine cursor: its first FieldCount key fields (all of
    // them for 0, and at most the index's), or the expression's value, which File computes.
    std::vector<Variant> KeyOf(const TKeyBuffer& Buffer, TDBFile& File) const;

private:
    const TTableDesc* FTable = nullptr;
    std::vector<int> FFieldNos;
    bool FExpression = false;
    bool FCaseInsensitive = false;
    std::string FExpressionText;
};

// A range as the engine cursor takes it: no values on a side means no bound there.
struct TKeyRange {
    std::vector<Variant> Low, High;
    bool LowExclusive = false, HighExclusive = false;
};

class TKeyBuffers {
public:
    // Clears every buffer to a record of RecordSize null values, ending an edit.
    void Reset(std::size_t RecordSize);
    std::size_t RecordSize() const { return FRecordSize; }

    const TKeyBuffer& Buffer(TKeyIndex Index) const { return FBuffers[Index]; }
    TKeyBuffer& Buffer(TKeyIndex Index) { return FBuffers[Index]; }
    // Clears one buffer to null values and no flags.
    void InitBuffer(TKeyIndex Index);

    // Starts editing a buffer (SetKey: kiLookup cleared; EditKey: kept; likewise the range
    // buffers), keeping a copy in kiSave. Editing another buffer first posts the one under edit.
    void Edit(TKeyIndex Index, bool Clear);
    bool Editing() const { return FEditing.has_value(); }
    // The buffer under edit; raises EDatabaseError when none is.
    TKeyIndex EditingIndex() const;
    TKeyBuffer& Current();
    // Sets a value of the buffer under edit and marks it modified.
    void SetValue(int FieldNo, const Variant& Value);
    const Variant& Value(int FieldNo) const;
    // Ends the edit: Commit keeps what was set, else the buffer is as it was before Edit.
    void Post(bool Commit);

    // Fills a buffer at once (FindKey, SetRange, a master link): cleared, the first key fields
    // of Layout take Values, FieldCount is their number, Modified set.
    void SetKeyFields(TKeyIndex Index, const TKeyLayout& Layout,
                      const std::vector<Variant>& Values);

    // The range set up differs from the cursor's.
    bool RangeChanged() const;
    // The range set up, for the cursor; nullopt when neither bound was set.
    std::optional<TKeyRange> PendingRange(const TKeyLayout& Layout, TDBFile& File) const;
    // The range set up becomes the current one.
    void CommitRange();
    // The cursor has a range.
    bool RangeInUse() const;
    // Forgets the current range (the buffers being set up stay); false when there was none.
    bool ResetRange();

private:
    std::array<TKeyBuffer, kiSave + 1> FBuffers;
    std::size_t FRecordSize = 0;
    std::optional<TKeyIndex> FEditing;
};

// The key buffers' operations on an engine cursor, whose index Layout describes.
// GotoKey: to the first record whose key is kiLookup's; false (staying put) when none.
bool GotoKeyOn(TEngineCursor& Cursor, TDBFile& File, const TKeyBuffers& Buffers,
               const TKeyLayout& Layout);
// GotoNearest: to the first record at or after kiLookup's key, else the last.
void GotoNearestOn(TEngineCursor& Cursor, TDBFile& File, const TKeyBuffers& Buffers,
                   const TKeyLayout& Layout);
// ApplyRange: when the range set up differs from the current one, the cursor takes it (or
// loses its range when no bound is set), goes to its first record, and true comes back.
bool ApplyRangeOn(TEngineCursor& Cursor, TDBFile& File, TKeyBuffers& Buffers,
                  const TKeyLayout& Layout);
// CancelRange: the cursor loses its range, keeping its record; false when it had none.
bool CancelRangeOn(TEngineCursor& Cursor, TKeyBuffers& Buffers);
