// platform/db/dataset.h: TDataSet, the base of every dataset: a cursor over records seen through
// a window of record buffers around the current one, its fields, its state, its bookmarks and
// the data sources and links that follow it. It is a thin facade: the state, the buffer window,
// the bookmarks and the fan-out to the links are part classes of their own (datasetstate.h,
// bufferwindow.h, bookmarks.h, linkfanout.h). What a concrete dataset supplies is the protected
// virtual chain below (the Internal... hooks, GetRecord, the bookmark data, the field data).
// Filters and Locate are parts too (datasetfilter.h, datasetlocate.h).
#pragma once

#include "platform/db/datasetfilter.h"
#include "platform/db/datasetlocate.h"
#include "platform/db/dberrors.h"
#include "platform/db/fieldtypes.h"
#include "platform/rtl/component.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBookmarkKeeper;
class TBufferWindow;
class TDataSetFilter;
class TDataSetStateKeeper;
class TDataSource;
class TField;
class TFieldDefs;
class TFields;
class TLinkFanOut;
class TStream;
class TStrings;

// In the class library's order: a state compares above the ones before it.
enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc
};

// What a dataset tells its sources and links; Info carries a TField*, a distance or a flag.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl,
    deParentScroll
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TResyncModeItem { rmExact, rmCenter };
using TResyncMode = TSet<TResyncModeItem>;
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TDataAction { daFail, daAbort, daRetry };
enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

// A bookmark as bytes: the dataset's own data for a record (the engine's row id for the
// engine's datasets). Empty for none.
using TBookmarkStr = std::string;
// A bookmark handed out by GetBookmark, to be given back to FreeBookmark.
struct TBookmarkRec {
    TBookmarkStr Data;
};
using TBookmark = TBookmarkRec*;

// One record as a dataset holds it: the values of its data fields (by FieldNo - 1), of its
// calculated and lookup fields (by their place among those), and its bookmark.
struct TRecordBuffer {
    std::vector<Variant> Data;
    std::vector<Variant> Calc;
    TBookmarkStr Bookmark;
    TBookmarkFlag BookmarkFlag = bfCurrent;
    // Whether a data field was written since the record was read (by FieldNo - 1).
    std::vector<bool> Changed;
};

class TDataSet;
using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TDataSetErrorEvent =
    std::function<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    // Opening and closing.
    bool Active() const;
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const;
    // The state a field reads and writes in: the temporary one while fields are calculated.
    bool IsEmpty();

    // Navigation.
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves Distance records (negative backward); the number actually moved.
    int MoveBy(int Distance);
    bool Bof() const { return FBOF; }
    bool Eof() const { return FEOF; }
    // Position from 1 in the current order (0 when unknown); setting it moves there.
    int RecNo();
    void SetRecNo(int Value);
    int RecordCount();
    // True when RecNo and RecordCount are exact (the record numbers are those of the order).
    virtual bool IsSequenced();

    // Editing.
    void Edit();
    void Insert();
    void Append();
    // Virtual so that a table posts or cancels its key buffer in dsSetKey.
    virtual void Post();
    virtual void Cancel();
    void Delete();
    void Refresh();
    // Posts a pending edit (the sources' and links' data first); nothing in browse mode.
    void CheckBrowseMode();
    // Asks the links to write their pending control data into the fields.
    void UpdateRecord();
    bool CanModify();
    bool Modified() const { return FModified; }
    void InsertRecord(const std::vector<Variant>& Values);
    void AppendRecord(const std::vector<Variant>& Values);
    void SetFields(const std::vector<Variant>& Values);
    void ClearFields();

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    // The engine cursor and the buffers.
    void UpdateCursorPos();
    void CursorPosChanged();
    void Resync(TResyncMode Mode);
    // The current record into Buffer; false when there is none.
    virtual bool GetCurrentRecord(TRecordBuffer& Buffer);

    // Bookmarks, valid in the current order and kept across Refresh.
    TBookmarkStr Bookmark();
    void SetBookmark(const TBookmarkStr& Value);
    TBookmark GetBookmark();
    void GotoBookmark(TBookmark Bookmark);
    void FreeBookmark(TBookmark Bookmark);
    virtual bool BookmarkValid(TBookmark Bookmark);
    // -1, 0 or 1 in the current order; a nil bookmark comes before any other.
    virtual int CompareBookmarks(TBookmark A, TBookmark B);

    // Fields.
    TFields* Fields() const { return FFields.get(); }
    TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
    int FieldCount() const;
    TField* FieldByName(const std::string& FieldName) const;
    TField* FindField(const std::string& FieldName) const;
    TField* FieldByNumber(int FieldNo) const;
    // True while the fields were made from the field definitions on opening (none existed).
    bool DefaultFields() const { return FDefaultFields; }
    void GetFieldNames(TStrings* List);
    // The value of a field by name, of several as an array for "A;B".
    Variant FieldValues(const std::string& FieldName);
    void SetFieldValues(const std::string& FieldName, const Variant& Value);
    // The values of ResultFields of the first record whose KeyFields equal KeyValues, without
    // moving; Null when there is none. Several fields ("A;B") take and give arrays.
    virtual Variant Lookup(const std::string& KeyFields, const Variant& KeyValues,
                           const std::string& ResultFields);
    void GetDetailDataSets(std::vector<TDataSet*>& List);

    // Filters. With the dataset open a change applies at once and goes to the first record; a
    // Filter text that does not read raises EDatabaseError naming the place, and the filters
    // stay as they were. OnFilterRecord reads the record in dsFilter and clears Accept to
    // leave it out.
    const std::string& Filter() const;
    void SetFilter(const std::string& Value);
    bool Filtered() const;
    void SetFiltered(bool Value);
    TFilterOptions FilterOptions() const;
    void SetFilterOptions(TFilterOptions Value);
    const TFilterRecordEvent& OnFilterRecord() const;
    void SetOnFilterRecord(TFilterRecordEvent Value);
    // The first record in the current order (under the range, the master and the filters)
    // whose KeyFields ("A;B") match KeyValues (an array for several): it becomes current and
    // the answer is true; false, not moving, when there is none.
    virtual bool Locate(const std::string& KeyFields, const Variant& KeyValues,
                        TLocateOptions Options);
    // The source this dataset follows (a table's MasterSource); nil when none.
    virtual TDataSource* GetDataSource() const { return nullptr; }
    // The buffer the fields read in the current state.
    TRecordBuffer* ActiveBuffer() const;
    // A blob field's stream on the active record.
    virtual TStream* CreateBlobStream(TField* Field, TBlobStreamMode Mode);

    // The field data of the active buffer (or the state's): false when the value is null.
    virtual bool GetFieldData(TField* Field, Variant& Value);
    virtual void SetFieldData(TField* Field, const Variant& Value);

    // The sources that follow this dataset, with their links.
    int DataSourceCount() const;
    TDataSource* DataSources(int Index) const;

    // Whether fields are being calculated (OnCalcFields may write them).
    bool AutoCalcFields() const { return FAutoCalcFields; }
    void SetAutoCalcFields(bool Value) { FAutoCalcFields = Value; }

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnEditError, OnPostError, OnDeleteError;

    // For TDataSource and TField, which register themselves.
    void AddDataSource(TDataSource* Source);
    void RemoveDataSource(TDataSource* Source);
    void AddField(TField* Field);
    void RemoveField(TField* Field);
    // For TFieldDefs::Update: reads the definitions (InitFieldDefs).
    void NotifyInitFieldDefs() { InitFieldDefs(); }
    // Sent by fields and links: runs DataEvent.
    void NotifyEvent(TDataEvent Event, std::intptr_t Info) { DataEvent(Event, Info); }
    // The links' record count and active record, through the buffer window.
    int BufferRecordCount() const;
    int ActiveRecord() const;
    int BufferCount() const;
    // Grows or shrinks the window to what the largest link asks for.
    void UpdateBufferCount();
    // Sets the window's active record (a link drawing another row), no events.
    void SetActiveRecordIndex(int Value);
    // The state a field reads in; changed while fields are calculated or keys edited.
    TDataSetState SetTempState(TDataSetState Value);
    void RestoreState(TDataSetState Value);
    // Raises "Cannot perform this operation on a closed dataset" when inactive.
    void CheckActive() const;
    void CheckInactive() const;

protected:
    // The chain a concrete dataset overrides, run where the class library runs it.
    virtual void OpenCursor(bool InfoQuery = false);
    virtual void CloseCursor();
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual bool IsCursorOpen() const = 0;
    virtual void InitFieldDefs();
    virtual void InternalInitFieldDefs() = 0;
    virtual void CreateFields();
    // Checks that every required data field has a value (raises "Field '%s' must have a value").
    void CheckRequiredFields();
    virtual void DestroyFields();
    virtual void BindFields(bool Binding);
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    virtual TGetResult GetRecord(TRecordBuffer& Buffer, TGetMode GetMode, bool DoCheck) = 0;
    virtual void InternalSetToRecord(TRecordBuffer& Buffer) = 0;
    virtual void InternalGotoBookmark(const TBookmarkStr& Bookmark) = 0;
    virtual void InternalInitRecord(TRecordBuffer& Buffer);
    virtual void InternalAddRecord(const TRecordBuffer& Buffer, bool Append) = 0;
    virtual void InternalPost() = 0;
    virtual void InternalDelete() = 0;
    virtual void InternalEdit();
    virtual void InternalInsert();
    virtual void InternalCancel();
    virtual void InternalRefresh() = 0;
    virtual void InternalHandleException();
    virtual int GetRecordCount();
    virtual int GetRecNo();
    virtual void SetRecNoValue(int Value);
    virtual bool GetCanModify();
    virtual bool CompareBookmarkData(const TBookmarkStr& A, const TBookmarkStr& B, int& Result);
    virtual bool BookmarkDataValid(const TBookmarkStr& Data);

    // The window's refills and moves.
    virtual int GetNextRecords();
    virtual bool GetNextRecord();
    virtual bool GetPriorRecord();
    virtual int GetPriorRecords();
    void ClearBuffers();
    void ActivateBuffers();
    void SetCurrentRecord(int Index);

    // Events and calculated fields.
    virtual void DataEvent(TDataEvent Event, std::intptr_t Info);
    virtual void CalculateFields(TRecordBuffer& Buffer);
    virtual void ClearCalcFields(TRecordBuffer& Buffer);
    // Calculates Buffer's calculated and lookup fields when there are any.
    void GetCalcFields(TRecordBuffer& Buffer);
    // Empties Buffer for a new record (InternalInitRecord) and marks it inserted.
    void InitRecord(TRecordBuffer& Buffer);
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void DoBeforeInsert();
    virtual void DoAfterInsert();
    virtual void DoBeforeEdit();
    virtual void DoAfterEdit();
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    virtual void DoBeforeCancel();
    virtual void DoAfterCancel();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoBeforeScroll();
    virtual void DoAfterScroll();
    virtual void DoOnCalcFields();
    virtual void DoOnNewRecord();
    void SetState(TDataSetState Value);
    void SetModified(bool Value) { FModified = Value; }
    void CheckBrowseModeOnly() const;
    void CheckCanModify();

    // The buffers of the window, for a concrete dataset's hooks.
    TBufferWindow& Window() const { return *FWindow; }
    TRecordBuffer& CalcBuffer() { return *FCalcBuffer; }
    // The number of data and of calculated/lookup fields a record buffer holds.
    int DataFieldCount() const;
    int CalcFieldCount() const;
    // An empty buffer sized for the fields.
    void InitBuffer(TRecordBuffer& Buffer) const;

    // The filters are about to become Next while the dataset is open: a dataset that filters
    // installs them, raising to leave everything as it was. This one only reads the text.
    virtual void FilterChanging(const TFilterSettings& Next);
    TDataSetFilter& FilterPart() const { return *FFilter; }
    // Runs OnFilterRecord on Buffer (read in dsFilter): whether the record is kept.
    bool FilterRecordAccepted(TRecordBuffer& Buffer);

    void Loaded() override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    void SetBufferCountValue(int Value);
    void BeginInsertAppend();
    void EndInsertAppend();
    // Runs Operation with the cursor on the active record, asking ErrorEvent what to do when
    // it raises EDatabaseError: fail (raise), abort (EAbort) or retry.
    void CheckOperation(const std::function<void()>& Operation,
                        const TDataSetErrorEvent& ErrorEvent);
    void CalcLookupValue(TField* Field);
    void ChangeFilter(TFilterSettings Next);

    std::unique_ptr<TDataSetStateKeeper> FState;
    std::unique_ptr<TBufferWindow> FWindow;
    std::unique_ptr<TLinkFanOut> FLinks;
    std::unique_ptr<TFields> FFields;
    std::unique_ptr<TFieldDefs> FFieldDefs;
    std::unique_ptr<TRecordBuffer> FCalcBuffer;
    std::unique_ptr<TBookmarkKeeper> FBookmarks;
    std::unique_ptr<TDataSetFilter> FFilter;
    // The buffer fields are calculated in while the state is dsCalcFields, and read in while it
    // is dsFilter.
    TRecordBuffer* FCalcTarget = nullptr;
    bool FBOF = true;
    bool FEOF = true;
    bool FModified = false;
    bool FDefaultFields = false;
    bool FAutoCalcFields = true;
    bool FStreamedActive = false;
};
