// platform/db/datasource.h: TDataSource, what data-aware controls point at to reach a dataset,
// and TDataLink, a control's (or a detail dataset's) link to a source: the dataset's events come
// through it as ActiveChanged, DataSetChanged, DataSetScrolled(Distance) and the others, and it
// keeps its own active record within a window of BufferCount records.
#pragma once

#include "platform/db/dataset.h"
#include "platform/rtl/component.h"

#include <cstdint>
#include <functional>
#include <vector>

class TBasicAction;
class TDataLink;
class TField;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    // The dataset's state while Enabled and attached, else dsInactive.
    TDataSetState State() const { return FState; }
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool Value) { FAutoEdit = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Puts the dataset into edit when AutoEdit and it is browsing.
    void Edit();
    // Whether DataSet is this source's dataset or a dataset whose master is this source.
    bool IsLinkedTo(TDataSet* DataSet) const;

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    // The links attached, in their order.
    int DataLinkCount() const { return static_cast<int>(FDataLinks.size()); }
    TDataLink* DataLinks(int Index) const { return FDataLinks.at(static_cast<std::size_t>(Index)); }
    // From the dataset: passes Event on to the links, and fires the source's events.
    void DataEvent(TDataEvent Event, std::intptr_t Info);
    // The largest BufferCount a link asks for (1 without links).
    int MaxBufferCount() const;

private:
    friend class TDataLink;
    void AddDataLink(TDataLink* Link);
    void RemoveDataLink(TDataLink* Link);
    void SetState(TDataSetState Value);
    void UpdateState();
    void NotifyLinks(TDataEvent Event, std::intptr_t Info);

    TComponentRef<TDataSet> FDataSet{this, [this] { SetDataSet(nullptr); }};
    TDataSetState FState = dsInactive;
    bool FAutoEdit = true;
    bool FEnabled = true;
    std::vector<TDataLink*> FDataLinks;
};

class TDataLink : public TPersistent {
public:
    TDataLink();
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TDataSet* DataSet() const;
    // Attached to an enabled source whose dataset is open.
    bool Active() const { return FActive; }
    // The link's current record within its window, from 0; setting it moves the dataset's
    // active record there (a control drawing another row).
    int ActiveRecord() const;
    void SetActiveRecord(int Value);
    int BufferCount() const { return FBufferCount; }
    void SetBufferCount(int Value);
    // The records in the link's window, at most BufferCount.
    int RecordCount() const;
    bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    // Whether the link belongs to a control that shows data (a detail dataset's does not).
    bool VisualControl() const { return FVisualControl; }
    void SetVisualControl(bool Value) { FVisualControl = Value; }
    // Puts the dataset into edit through the source; true when it is editing afterwards.
    bool Edit();
    // Runs UpdateData (the control writes its pending text into the field).
    void UpdateRecord();
    // Moves the dataset; the number of records moved.
    int MoveBy(int Distance);

    virtual bool ExecuteAction(TBasicAction* Action);
    virtual bool UpdateAction(TBasicAction* Action);

    // From the source.
    void DataEvent(TDataEvent Event, std::intptr_t Info);
    // From the dataset: its window lost or gained records before this link's first one.
    void ShiftFirstRecord(int Delta);

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int Distance)
    {
        (void)Distance;
        DataSetChanged();
    }
    virtual void EditingChanged() {}
    // A field asks for the focus; a link that gives it sets Field to nil.
    virtual void FocusControl(TField*& Field) { (void)Field; }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* Field) { (void)Field; }
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void SetActive(bool Value);
    void SetEditing(bool Value);
    void UpdateState();
    void UpdateRange();

    TDataSource* FDataSource = nullptr;
    int FFirstRecord = 0;
    int FBufferCount = 1;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
    bool FVisualControl = false;
    bool FDataSourceFixed = false;
};
