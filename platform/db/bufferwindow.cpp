// platform/db/bufferwindow.cpp: the record buffers of a dataset's window.
#include "platform/db/bufferwindow.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>

TBufferWindow::TBufferWindow()
{
    // Even with a count of 0 there is one buffer, the spare, so Spare() and Buffer(0) work before
    // SetBufferCount.
    FBuffers.push_back(std::make_unique<TRecordBuffer>());
}

void TBufferWindow::SetBufferCount(int Value)
{
    if (Value < 0)
        Value = 0;
    // There is one slot more than the count, for the spare; shrinking destroys the buffers past
    // the end, and growing leaves empty slots that the loop fills. For example, Value 3 with
    // RecordCount 5, ActiveRecord 4 and CurrentRecord 4 gives RecordCount 3, ActiveRecord 2 and
    // CurrentRecord -1.
    FBuffers.resize(static_cast<std::size_t>(Value) + 1);
    for (auto& Buffer : FBuffers)
        if (!Buffer)
            Buffer = std::make_unique<TRecordBuffer>();
    FBufferCount = Value;
    FRecordCount = std::min(FRecordCount, Value);
    if (FActiveRecord >= Value)
        FActiveRecord = std::max(0, Value - 1);
    if (FCurrentRecord >= FRecordCount)
        FCurrentRecord = -1;
}

TRecordBuffer& TBufferWindow::Buffer(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FBuffers.size()))
        throw EListError("Record buffer index out of range (" + std::to_string(Index) + ")");
    return *FBuffers[static_cast<std::size_t>(Index)];
}

void TBufferWindow::MoveBuffer(int From, int To)
{
    if (From == To)
        return;
    Buffer(From);
    Buffer(To);
    auto Moved = std::move(FBuffers[static_cast<std::size_t>(From)]);
    FBuffers.erase(FBuffers.begin() + From);
    FBuffers.insert(FBuffers.begin() + To, std::move(Moved));
}

void TBufferWindow::Clear()
{
    FRecordCount = 0;
    FActiveRecord = 0;
    FCurrentRecord = -1;
}

void TBufferWindow::Activate()
{
    FRecordCount = 1;
    FActiveRecord = 0;
    FCurrentRecord = 0;
}

void TBufferWindow::DropFront(int Count)
{
    Count = std::min(Count, FRecordCount);
    if (Count <= 0)
        return;
    for (int I = 0; I < Count; ++I)
        MoveBuffer(0, FBufferCount);
    FRecordCount -= Count;
    FActiveRecord = std::max(0, FActiveRecord - Count);
    // With Count 2, a current record of 3 becomes 1, and one of 1 becomes -1 because its record
    // was dropped.
    FCurrentRecord = FCurrentRecord >= Count ? FCurrentRecord - Count : -1;
}
