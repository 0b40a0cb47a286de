// platform/db/datasource.cpp: data sources and data links.
#include "platform/db/datasource.h"

#include "platform/db/datasetstate.h"
#include "platform/db/field.h"
#include "platform/rtl/action.h"
#include "platform/rtl/properties.h"

#include <algorithm>

namespace {

void PublishDataSource()
{
    // Publishes the source's properties and events once, whatever the number of sources made; the
    // Default(true) values agree with the initial FAutoEdit and FEnabled.
    static const bool Done = [] {
        using S = TDataSource;
        TPublished<S>()
            .Property("AutoEdit", &S::AutoEdit, &S::SetAutoEdit)
            .Default(true)
            .Property("DataSet", &S::DataSet, &S::SetDataSet)
            .Property("Enabled", &S::Enabled, &S::SetEnabled)
            .Default(true)
            .Field("OnDataChange", &S::OnDataChange, "TDataChangeEvent")
            .Field("OnStateChange", &S::OnStateChange, "TNotifyEvent")
            .Field("OnUpdateData", &S::OnUpdateData, "TNotifyEvent");
        RegisterClass<S>();
        return true;
    }();
    (void)Done;
}

} // namespace

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner)
{
    PublishDataSource();
}

TDataSource::~TDataSource()
{
    // Marking the component as destroying makes SetState tell the links of the change but fire no
    // OnStateChange or OnDataChange.
    Destroying();
    // Each SetDataSource(nullptr) reaches RemoveDataLink, which erases the link from FDataLinks,
    // so the loop ends; clearing FDataSourceFixed first keeps a fixed link from raising
    // SDataSourceChange.
    while (!FDataLinks.empty()) {
        TDataLink* Link = FDataLinks.back();
        Link->FDataSourceFixed = false;
        Link->SetDataSource(nullptr);
    }
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value)
{
    if (Value == FDataSet.Get())
        return;
    // Refuses a dataset whose chain of masters leads back to this source, such as a detail dataset
    // whose master is this source, which would make the events circle.
    if (IsLinkedTo(Value))
        DatabaseError(DBConsts::SCircularDataLink, this);
    if (FDataSet != nullptr)
        FDataSet->RemoveDataSource(this);
    FDataSet = Value;
    if (Value != nullptr)
        Value->AddDataSource(this);
    UpdateState();
}

bool TDataSource::IsLinkedTo(TDataSet* DataSet) const
{
    // Follows dataset, then its master source, then that source's dataset; Guard stops the walk
    // after 64 steps, so a longer chain or a loop not through this source gives false.
    for (int Guard = 0; DataSet != nullptr && Guard < 64; ++Guard) {
        TDataSource* Source = DataSet->GetDataSource();
        if (Source == nullptr)
            return false;
        if (Source == this)
            return true;
        DataSet = Source->DataSet();
    }
    return false;
}

void TDataSource::SetEnabled(bool Value)
{
    FEnabled = Value;
    UpdateState();
}

void TDataSource::UpdateState()
{
    if (FEnabled && FDataSet != nullptr)
        SetState(FDataSet->State());
    else
        SetState(dsInactive);
}

void TDataSource::SetState(TDataSetState Value)
{
    if (FState == Value)
        return;
    TDataSetState Prior = FState;
    FState = Value;
    // The links hear of the change even while destroying; only the source's own events are
    // skipped.
    NotifyLinks(deUpdateState, 0);
    if (ComponentState().Contains(csDestroying))
        return;
    if (OnStateChange)
        OnStateChange(this);
    // On leaving dsInactive, as when the dataset opens, OnDataChange also fires with no field, so
    // a handler sees the first data.
    if (Prior == dsInactive && OnDataChange)
        OnDataChange(this, nullptr);
}

void TDataSource::Edit()
{
    if (FAutoEdit && FState == dsBrowse && FDataSet != nullptr)
        FDataSet->Edit();
}

void TDataSource::NotifyLinks(TDataEvent Event, std::intptr_t Info)
{
    // Single-record links (the edit controls) hear first, then the multi-record ones (grids),
    // each group from the last attached; a link may leave while it hears.
    std::vector<TDataLink*> Links = FDataLinks;
    for (int Pass = 0; Pass < 2; ++Pass)
        for (auto It = Links.rbegin(); It != Links.rend(); ++It) {
            TDataLink* Link = *It;
            if (std::find(FDataLinks.begin(), FDataLinks.end(), Link) == FDataLinks.end())
                continue;
            if ((Pass == 0) == (Link->BufferCount() == 1))
                Link->DataEvent(Event, Info);
        }
}

void TDataSource::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    // deUpdateState is taken even while inactive, since it is what makes the source active; every
    // other event is dropped while inactive.
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    if (FState == dsInactive)
        return;
    NotifyLinks(Event, Info);
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, Event == deFieldChange ? reinterpret_cast<TField*>(Info) : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
}

int TDataSource::MaxBufferCount() const
{
    int Result = 1;
    for (TDataLink* Link : FDataLinks)
        Result = std::max(Result, Link->BufferCount());
    return Result;
}

void TDataSource::AddDataLink(TDataLink* Link)
{
    // The link is listed and pointed at this source before the dataset recounts its buffers, so
    // its BufferCount is counted.
    FDataLinks.push_back(Link);
    Link->FDataSource = this;
    if (FDataSet != nullptr)
        FDataSet->UpdateBufferCount();
    Link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* Link)
{
    Link->FDataSource = nullptr;
    FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), Link), FDataLinks.end());
    Link->UpdateState();
    // A dataset being destroyed is not asked to resize its buffers.
    if (FDataSet != nullptr && !FDataSet->ComponentState().Contains(csDestroying))
        FDataSet->UpdateBufferCount();
}

// Links -------------------------------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    FDataSourceFixed = false;
    if (FDataSource != nullptr)
        FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value)
{
    if (Value == FDataSource)
        return;
    // A fixed link refuses any other source.
    if (FDataSourceFixed)
        DatabaseError(DBConsts::SDataSourceChange, Value);
    if (FDataSource != nullptr)
        FDataSource->RemoveDataLink(this);
    if (Value != nullptr)
        Value->AddDataLink(this);
}

TDataSet* TDataLink::DataSet() const
{
    return FDataSource != nullptr ? FDataSource->DataSet() : nullptr;
}

void TDataLink::UpdateState()
{
    // A link is active while its source is not dsInactive, and editing in dsEdit, dsInsert or
    // dsSetKey unless it is ReadOnly.
    SetActive(FDataSource != nullptr && FDataSource->State() != dsInactive);
    TDataSetState State = FDataSource != nullptr ? FDataSource->State() : dsInactive;
    SetEditing((State == dsEdit || State == dsInsert || State == dsSetKey) && !FReadOnly);
}

void TDataLink::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    // On activation the window is clamped around the dataset's active record; on deactivation it
    // starts from 0 again.
    if (Value)
        UpdateRange();
    else
        FFirstRecord = 0;
    ActiveChanged();
}

void TDataLink::SetEditing(bool Value)
{
    if (FEditing == Value)
        return;
    FEditing = Value;
    EditingChanged();
}

void TDataLink::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    UpdateState();
}

void TDataLink::UpdateRange()
{
    TDataSet* Set = DataSet();
    if (Set == nullptr)
        return;
    // Moves FFirstRecord just enough that the window holds the active record and ends within the
    // dataset's buffers. For example, active record 7, FBufferCount 5 and dataset BufferCount 10
    // give Min 3 and Max 5, so a FFirstRecord of 0 becomes 3 and one of 6 becomes 5.
    int Active = Set->ActiveRecord();
    int Min = std::max(0, Active - FBufferCount + 1);
    int Max = std::min(std::max(0, Set->BufferCount() - FBufferCount), Active);
    if (FFirstRecord < Min)
        FFirstRecord = Min;
    if (FFirstRecord > Max)
        FFirstRecord = Max;
}

void TDataLink::ShiftFirstRecord(int Delta)
{
    if (FActive)
        FFirstRecord += Delta;
}

int TDataLink::ActiveRecord() const
{
    if (FDataSource == nullptr || DataSet() == nullptr)
        return 0;
    // In dsSetKey the link sees the one key record, so its row is 0 and SetActiveRecord does
    // nothing.
    if (FDataSource->State() == dsSetKey)
        return 0;
    return DataSet()->ActiveRecord() - FFirstRecord;
}

void TDataLink::SetActiveRecord(int Value)
{
    if (FDataSource == nullptr || DataSet() == nullptr || FDataSource->State() == dsSetKey)
        return;
    DataSet()->SetActiveRecordIndex(Value + FFirstRecord);
}

void TDataLink::SetBufferCount(int Value)
{
    // A count below 1 becomes 1.
    if (Value < 1)
        Value = 1;
    if (FBufferCount == Value)
        return;
    FBufferCount = Value;
    if (FActive) {
        // The range is clamped before the dataset resizes its buffers and again after, since the
        // resize can move the active record and change the upper bound.
        UpdateRange();
        DataSet()->UpdateBufferCount();
        UpdateRange();
    } else if (DataSet() != nullptr) {
        DataSet()->UpdateBufferCount();
    }
}

int TDataLink::RecordCount() const
{
    if (FDataSource == nullptr || DataSet() == nullptr || FDataSource->State() == dsInactive)
        return 0;
    // In dsSetKey the window holds only the key record.
    if (FDataSource->State() == dsSetKey)
        return 1;
    return std::min(DataSet()->BufferRecordCount(), FBufferCount);
}

bool TDataLink::Edit()
{
    if (!FReadOnly && FDataSource != nullptr)
        FDataSource->Edit();
    return FEditing;
}

void TDataLink::UpdateRecord()
{
    // While the control writes its own value, the deFieldChange or deRecordChange that the write
    // raises does not call RecordChanged, which would redraw the control over its input; the flag
    // is cleared on an exception too.
    FUpdating = true;
    try {
        UpdateData();
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

int TDataLink::MoveBy(int Distance)
{
    return DataSet() != nullptr ? DataSet()->MoveBy(Distance) : 0;
}

bool TDataLink::ExecuteAction(TBasicAction* Action)
{
    return FDataSource != nullptr && FDataSource->ExecuteAction(Action);
}

bool TDataLink::UpdateAction(TBasicAction* Action)
{
    return FDataSource != nullptr && FDataSource->UpdateAction(Action);
}

void TDataLink::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!FActive)
        return;
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
        if (!FUpdating)
            RecordChanged(reinterpret_cast<TField*>(Info));
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
        int Count = 0;
        if (FDataSource->State() != dsSetKey) {
            int Active = DataSet()->ActiveRecord();
            // Info shifts the window by the records the dataset's buffer gained or lost before it;
            // Count is how far it must then move to hold the active record. For example,
            // FFirstRecord 0, FBufferCount 5, Info 0 and active record 7 give Last 4, Count 3,
            // FFirstRecord 3 and DataSetScrolled(3); an active record 2 with First 3 gives Count
            // -1.
            int First = FFirstRecord + static_cast<int>(Info);
            int Last = First + FBufferCount - 1;
            if (Active > Last)
                Count = Active - Last;
            else if (Active < First)
                Count = Active - First;
            FFirstRecord = First + Count;
        }
        if (Event == deDataSetChange)
            DataSetChanged();
        else if (Event == deDataSetScroll)
            DataSetScrolled(Count);
        else
            LayoutChanged();
        break;
    }
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        // Info is the address of a TField pointer, so a link that takes the focus can set it to
        // nil for the links after it.
        FocusControl(*reinterpret_cast<TField**>(Info));
        break;
    default:
        break;
    }
}
