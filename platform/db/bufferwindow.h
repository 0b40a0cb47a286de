// platform/db/bufferwindow.h: a dataset's window of record buffers: BufferCount buffers for the
// records around the current one and one spare that the next read goes into. RecordCount of
// them hold records; ActiveRecord is the one the fields show; CurrentRecord the one the cursor
// stands on (-1 when it moved elsewhere).
#pragma once

#include "platform/db/dataset.h"

#include <memory>
#include <vector>

class TBufferWindow {
public:
    TBufferWindow();

    int BufferCount() const { return FBufferCount; }
    // Keeps BufferCount + 1 buffers; records beyond the new count are dropped.
    void SetBufferCount(int Value);
    int RecordCount() const { return FRecordCount; }
    void SetRecordCount(int Value) { FRecordCount = Value; }
    int ActiveRecord() const { return FActiveRecord; }
    void SetActiveRecord(int Value) { FActiveRecord = Value; }
    int CurrentRecord() const { return FCurrentRecord; }
    void SetCurrentRecord(int Value) { FCurrentRecord = Value; }

    TRecordBuffer& Buffer(int Index) const;
    TRecordBuffer& Active() const { return Buffer(FActiveRecord); }
    // The buffer after the records: where the next read goes.
    TRecordBuffer& Spare() const { return Buffer(FRecordCount); }

    // Takes the buffer at From out and puts it back at To, the ones between shifting over.
    void MoveBuffer(int From, int To);
    // No records.
    void Clear();
    // One record, the first, active and current.
    void Activate();
    // Drops Count records from the front (the active and current ones move with theirs).
    void DropFront(int Count);

private:
    std::vector<std::unique_ptr<TRecordBuffer>> FBuffers;
    int FBufferCount = 0;
    int FRecordCount = 0;
    int FActiveRecord = 0;
    int FCurrentRecord = -1;
};
