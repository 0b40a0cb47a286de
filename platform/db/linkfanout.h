// platform/db/linkfanout.h: how a dataset's events reach its data sources (and through them
// their links): every event while controls are enabled; while they are disabled, none, and on
// enabling one change event (a layout change when the dataset closed or its layout changed
// meanwhile), with the state change first when the state moved.
#pragma once

#include "platform/db/dataset.h"

#include <cstdint>
#include <vector>

class TLinkFanOut {
public:
    void Add(TDataSource* Source);
    void Remove(TDataSource* Source);
    int Count() const { return static_cast<int>(FSources.size()); }
    TDataSource* Source(int Index) const { return FSources.at(static_cast<std::size_t>(Index)); }
    // The largest BufferCount any link of any source asks for; 1 without links.
    int MaxBufferCount() const;

    void Disable(TDataSetState State);
    // The events to send now that controls are enabled again (none while still disabled).
    std::vector<TDataEvent> Enable(TDataSetState State);
    bool Disabled() const { return FDisableCount > 0; }

    // Passes Event to every source, or notes what enabling must send.
    void Send(TDataEvent Event, std::intptr_t Info, TDataSetState State);

private:
    std::vector<TDataSource*> FSources;
    int FDisableCount = 0;
    TDataSetState FDisableState = dsInactive;
    TDataEvent FEnableEvent = deDataSetChange;
};
