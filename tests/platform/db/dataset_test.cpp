/*
 * Drives a TTable over the fixture's people table of 40 rows through the dataset life cycle:
 * opening with default fields, navigation and record numbers, editing, posting and deleting,
 * bookmarks, resynchronisation, error reporting and streaming. Most tests attach a TRecordingLink
 * to the fixture's Source and check what the link hears on each move or state change, and which
 * buffer row is active, alongside the current Id. The link's buffer count sets how many rows the
 * dataset keeps in its window. That decides whether a move is heard as a scroll inside the window
 * or as a shift of it. Event handlers are lambdas that log names, later compared with the expected
 * order.
 */
#include "platform/db/dataset.h"

#include "platform/db/database.h"
#include "platform/db/datasetstate.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stream.h"
#include "tests/platform/db/datasettesting.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using DBTest::DataSetTest;
using DBTest::TRecordingLink;

namespace {

// Inclusive run of ids that counts down when From is greater than To. Range(40, 1) gives 40 down
// to 1, matching a backward walk from the last record, and Range(3, 3) gives just {3}.
std::vector<int> Range(int From, int To)
{
    std::vector<int> Result;
    for (int I = From; From <= To ? I <= To : I >= To; From <= To ? ++I : --I)
        Result.push_back(I);
    return Result;
}

} // namespace

TEST(DataSetStates, FollowTheClassLibraryOrderAndNames)
{
    // Each state's numeric value must equal its position in this list, and its name must equal its
    // identifier. The checks that follow pin dsSetKey as a write state but not an edit state, and
    // dsInsert as an edit state.
    const std::vector<std::pair<TDataSetState, const char*>> States = {
        {dsInactive, "dsInactive"}, {dsBrowse, "dsBrowse"}, {dsEdit, "dsEdit"},
        {dsInsert, "dsInsert"},     {dsSetKey, "dsSetKey"}, {dsCalcFields, "dsCalcFields"},
        {dsFilter, "dsFilter"}};
    for (std::size_t I = 0; I < States.size(); ++I) {
        EXPECT_EQ(static_cast<int>(States[I].first), static_cast<int>(I));
        EXPECT_EQ(DataSetStateName(States[I].first), States[I].second);
    }
    EXPECT_TRUE(IsWriteState(dsSetKey));
    EXPECT_FALSE(IsWriteState(dsBrowse));
    EXPECT_TRUE(IsEditState(dsInsert));
    EXPECT_FALSE(IsEditState(dsSetKey));
}

class DataSets : public DataSetTest {};

TEST_F(DataSets, OpenReadsTheTableInPrimaryOrderWithDefaultFields)
{
    std::vector<std::string> Events;
    // Opening fires BeforeOpen, AfterOpen and then one AfterScroll for landing on the first
    // record.
    Table->BeforeOpen = [&](TDataSet*) { Events.push_back("BeforeOpen"); };
    Table->AfterOpen = [&](TDataSet*) { Events.push_back("AfterOpen"); };
    Table->AfterScroll = [&](TDataSet*) { Events.push_back("AfterScroll"); };
    Table->Open();
    EXPECT_EQ(Events, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "AfterScroll"}));
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_TRUE(Table->DefaultFields());
    ASSERT_EQ(Table->FieldCount(), 4);
    EXPECT_TRUE(dynamic_cast<TLargeintField*>(Table->Fields()->Fields(0)));
    // Field names are matched without regard to case, so "name" finds the Name field.
    EXPECT_TRUE(dynamic_cast<TStringField*>(Table->FieldByName("name")));
    EXPECT_TRUE(dynamic_cast<TDateField*>(Table->FieldByName("Born")));
    EXPECT_EQ(Table->FieldByName("Name")->Size(), 30);
    EXPECT_EQ(Table->RecordCount(), 40);
    EXPECT_TRUE(Table->IsSequenced());
    EXPECT_TRUE(Table->Bof());
    // A forward walk from Bof ends at Eof after all 40 ids, and the backward walk from there
    // returns them in reverse.
    EXPECT_EQ(Walk(true), Range(1, 40));
    EXPECT_TRUE(Table->Eof());
    EXPECT_EQ(Walk(false), Range(40, 1));
    Table->Close();
    // Default fields exist only while the table is open, so closing leaves none.
    EXPECT_EQ(Table->FieldCount(), 0);
    EXPECT_EQ(Table->State(), dsInactive);
}

TEST_F(DataSets, NavigatesAcrossBufferWindowsWithRecordNumbers)
{
    TRecordingLink Link;
    // The link asks for 7 buffers while the cache size is 4, and the dataset's BufferCount follows
    // the link's larger demand.
    Link.SetBufferCount(7);
    Link.SetDataSource(Source);
    Table->SetCacheSize(4);
    Table->Open();
    EXPECT_EQ(Table->BufferCount(), 7);
    EXPECT_EQ(Link.RecordCount(), 7);
    Table->Last();
    EXPECT_EQ(Id(), 40);
    EXPECT_EQ(Table->RecNo(), 40);
    // Last puts the final record at the bottom of the 7-row window, which is row 6.
    EXPECT_EQ(Link.ActiveRecord(), 6);
    EXPECT_EQ(Table->MoveBy(-15), -15);
    EXPECT_EQ(Id(), 25);
    EXPECT_EQ(Table->RecNo(), 25);
    Table->SetRecNo(3);
    EXPECT_EQ(Id(), 3);
    Table->SetRecNo(33);
    EXPECT_EQ(Id(), 33);
    // MoveBy returns the distance actually moved. From 33 only 7 rows remain before 40, so asking
    // for 100 moves 7 and sets Eof.
    EXPECT_EQ(Table->MoveBy(100), 7);
    EXPECT_TRUE(Table->Eof());
    EXPECT_EQ(Id(), 40);
    Table->First();
    // At the first record a backward move goes nowhere, returns 0 and sets Bof.
    EXPECT_EQ(Table->MoveBy(-1), 0);
    EXPECT_TRUE(Table->Bof());
    EXPECT_EQ(Walk(true), Range(1, 40));
}

TEST_F(DataSets, LinksHearScrollsWithTheirDistance)
{
    TRecordingLink Link;
    Link.SetBufferCount(5);
    Link.SetDataSource(Source);
    Table->Open();
    // Opening is heard once as the link becoming active.
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"active 1"}));
    struct TCase {
        int Move;
        std::string Heard;
        int ActiveRecord;
        int Id;
    };
    // Traced with a 5-row window starting at Id 1. Moves that stay inside the window report
    // scrolled 0 and only shift the active row. At the bottom row, moving 1 shifts the window by 1
    // and moving 3 shifts it by 3, to Id 9. Then -6 aims at Id 3, above the window of 5 to 9, so
    // the window's top moves back 2 and the active row becomes 0.
    const TCase Cases[] = {
        {1, "scrolled 0", 1, 2}, {3, "scrolled 0", 4, 5},   {1, "scrolled 1", 4, 6},
        {3, "scrolled 3", 4, 9}, {-6, "scrolled -2", 0, 3}, {-1, "scrolled -1", 0, 2},
        {2, "scrolled 0", 2, 4},
    };
    for (const TCase& Case : Cases) {
        Link.Heard.clear();
        Table->MoveBy(Case.Move);
        EXPECT_EQ(Link.Heard, (std::vector<std::string>{Case.Heard})) << Case.Move;
        EXPECT_EQ(Link.ActiveRecord(), Case.ActiveRecord) << Case.Move;
        EXPECT_EQ(Id(), Case.Id) << Case.Move;
    }
    Link.Heard.clear();
    Table->Last();
    // Jumping to the last record is heard as a change of the whole window, not as a scroll.
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(Link.ActiveRecord(), 4);
    Link.Heard.clear();
    Table->Close();
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"active 0"}));
}

TEST_F(DataSets, ALinkDrawsOtherRowsThroughItsActiveRecord)
{
    TRecordingLink Link;
    Link.SetBufferCount(4);
    Link.SetDataSource(Source);
    Table->Open();
    // The window holds Ids 1 to 4 with Id 3 active at row 2. Each SetActiveRecord makes the fields
    // read that row's buffer.
    Table->MoveBy(2);
    std::vector<int> Rows;
    int Saved = Link.ActiveRecord();
    for (int Row = 0; Row < Link.RecordCount(); ++Row) {
        Link.SetActiveRecord(Row);
        Rows.push_back(Id());
    }
    // Restoring the saved row makes the fields read the dataset's current record, Id 3, again.
    Link.SetActiveRecord(Saved);
    EXPECT_EQ(Rows, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Id(), 3);
}

TEST_F(DataSets, EditPostCancelInsertAppendAndDelete)
{
    TRecordingLink Link;
    Link.SetDataSource(Source);
    Table->Open();
    Table->MoveBy(4);
    Link.Heard.clear();
    Table->Edit();
    EXPECT_EQ(Table->State(), dsEdit);
    // Edit is heard as the editing state turning on, then as a record change with no field named.
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"editing 1", "record -"}));
    EXPECT_FALSE(Table->Modified());
    Table->FieldByName("Name")->SetAsString("Renamed");
    // Modified becomes true only once a field value is set, not on entering edit.
    EXPECT_TRUE(Table->Modified());
    Table->Post();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Id(), 5);
    // Refresh rereads from the file, so the name shows it was written and not only held in the
    // buffer.
    Table->Refresh();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Renamed");

    Table->Edit();
    Table->FieldByName("Name")->SetAsString("Dropped");
    // Cancel drops the unposted name and brings back the posted one.
    Table->Cancel();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Renamed");

    Table->Insert();
    EXPECT_EQ(Table->State(), dsInsert);
    EXPECT_TRUE(Table->FieldByName("Id")->IsNull());
    Table->FieldByName("Id")->SetAsInteger(100);
    Table->FieldByName("Name")->SetAsString("New");
    Table->Post();
    EXPECT_EQ(Id(), 100);
    // The count goes from 40 to 41 because Id 100 is a new row.
    EXPECT_EQ(Table->RecordCount(), 41);

    Table->Append();
    Table->FieldByName("Id")->SetAsInteger(0);
    Table->Post();
    EXPECT_EQ(Id(), 0);
    Table->First();
    // Id 0 is read first because the table follows primary order.
    EXPECT_EQ(Id(), 0);

    Table->Insert();
    Table->Cancel();
    EXPECT_EQ(Id(), 0);

    Table->SetRecNo(10);
    // With Id 0 now first, record number 10 holds Id 9.
    EXPECT_EQ(Id(), 9);
    Table->Delete();
    // After a delete the following record becomes current. The count stays 41 because 42 rows less
    // one remain.
    EXPECT_EQ(Id(), 10);
    EXPECT_EQ(Table->RecordCount(), 41);
    Table->Last();
    Table->Delete();
    // Deleting the last record, Id 100, leaves the new last record, Id 40, current.
    EXPECT_EQ(Id(), 40);
    EXPECT_TRUE(Table->Eof() || !Table->Bof());
}

TEST_F(DataSets, AConstraintFailureOnPostRaisesAndKeepsTheRecordInEdit)
{
    Table->Open();
    Table->Insert();
    Table->FieldByName("Id")->SetAsInteger(7);
    std::vector<std::string> Errors;
    // Id 7 already exists, so the post fails in the engine. The handler is asked once, and daFail
    // lets the engine error propagate.
    Table->OnPostError = [&](TDataSet*, EDatabaseError& E, TDataAction& Action) {
        Errors.push_back(E.Message());
        Action = daFail;
    };
    EXPECT_THROW(Table->Post(), EDBEngineError);
    EXPECT_EQ(Errors.size(), 1u);
    // A failed post leaves the record in insert with its values kept, so changing the key and
    // posting again succeeds.
    EXPECT_EQ(Table->State(), dsInsert);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 7);
    Table->FieldByName("Id")->SetAsInteger(77);
    Table->Post();
    EXPECT_EQ(Id(), 77);

    // A required field is checked before the engine is reached, with a message naming the field,
    // and the record stays in insert.
    Table->FieldByName("Id")->SetRequired(true);
    Table->Insert();
    try {
        Table->Post();
        FAIL() << "posted";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Field 'Id' must have a value");
    }
    EXPECT_EQ(Table->State(), dsInsert);
    Table->Cancel();
}

TEST_F(DataSets, BookmarksStayValidAcrossRefreshAndDelete)
{
    TRecordingLink Link;
    Link.SetBufferCount(3);
    Link.SetDataSource(Source);
    // A small cache and a 3-row window mean the bookmarked records are no longer buffered when
    // they are revisited.
    Table->SetCacheSize(4);
    Table->Open();
    Table->MoveBy(20);
    TBookmark At21 = Table->GetBookmark();
    Table->Prior();
    TBookmark At20 = Table->GetBookmark();
    Table->Last();
    TBookmark AtLast = Table->GetBookmark();
    // Bookmarks compare by record order. A null bookmark sorts before any other, and two nulls are
    // equal.
    EXPECT_EQ(Table->CompareBookmarks(At20, At21), -1);
    EXPECT_EQ(Table->CompareBookmarks(At21, At20), 1);
    EXPECT_EQ(Table->CompareBookmarks(At21, At21), 0);
    EXPECT_EQ(Table->CompareBookmarks(nullptr, At21), -1);
    EXPECT_EQ(Table->CompareBookmarks(nullptr, nullptr), 0);
    Table->Refresh();
    ASSERT_TRUE(Table->BookmarkValid(At21));
    Table->GotoBookmark(At21);
    EXPECT_EQ(Id(), 21);
    Table->GotoBookmark(At20);
    Table->Delete();
    // Deleting a record invalidates only its own bookmark, and going to it raises.
    EXPECT_FALSE(Table->BookmarkValid(At20));
    EXPECT_TRUE(Table->BookmarkValid(At21));
    EXPECT_THROW(Table->GotoBookmark(At20), EDatabaseError);
    Table->GotoBookmark(AtLast);
    EXPECT_EQ(Id(), 40);
    Table->GotoBookmark(At21);
    EXPECT_EQ(Id(), 21);
    // Bookmark() returns data equal to what GetBookmark stored for the current record.
    EXPECT_EQ(Table->Bookmark(), At21->Data);
    Table->FreeBookmark(At20);
    Table->FreeBookmark(At21);
    Table->FreeBookmark(AtLast);
}

TEST_F(DataSets, ResyncCentresAndGetCurrentRecordReadsWithoutMoving)
{
    TRecordingLink Link;
    Link.SetBufferCount(5);
    Link.SetDataSource(Source);
    Table->Open();
    Table->MoveBy(20);
    // UpdateCursorPos puts the cursor on Id 21. The exact and centred resync then rebuilds the
    // 5-row window around it, so it sits at row 2, the middle.
    Table->UpdateCursorPos();
    Table->Resync(TResyncMode{rmExact, rmCenter});
    EXPECT_EQ(Id(), 21);
    EXPECT_EQ(Link.ActiveRecord(), 2);
    TRecordBuffer Buffer;
    // GetCurrentRecord copies the current record without moving. The first value in the buffer is
    // the Id.
    ASSERT_TRUE(Table->GetCurrentRecord(Buffer));
    EXPECT_EQ(Buffer.Data[0].AsInteger(), 21);
    // A resync with no mode options still keeps Id 21 current.
    Table->Resync({});
    EXPECT_EQ(Id(), 21);
}

TEST_F(DataSets, DisabledControlsHearOneChangeWhenEnabled)
{
    TRecordingLink Link;
    Link.SetDataSource(Source);
    Table->Open();
    Link.Heard.clear();
    // Disabling is counted, so two disables need two enables. Moves made meanwhile reach the link
    // as one change, heard only when the count returns to zero.
    Table->DisableControls();
    Table->DisableControls();
    Table->Next();
    Table->Last();
    Table->EnableControls();
    EXPECT_TRUE(Link.Heard.empty());
    Table->EnableControls();
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"changed"}));
    Link.Heard.clear();
    Table->DisableControls();
    // When the dataset was closed while disabled, enabling reports the link going inactive instead
    // of a change.
    Table->Close();
    Table->EnableControls();
    EXPECT_EQ(Link.Heard, (std::vector<std::string>{"active 0"}));
}

TEST_F(DataSets, CheckBrowseModePostsAModifiedRecordAndCancelsAnother)
{
    TRecordingLink Link;
    Link.SetDataSource(Source);
    Table->Open();
    Table->Edit();
    Link.Heard.clear();
    Link.HearBrowseMode = true;
    // An edit with no modified field is cancelled back to browse, and the link hears browse mode
    // first.
    Table->CheckBrowseMode();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Link.Heard.front(), "browse");
    Table->Edit();
    Table->FieldByName("City")->SetAsString("Bodo");
    // With a modified field, CheckBrowseMode posts it, which Refresh then shows from the file.
    Table->CheckBrowseMode();
    Table->Refresh();
    EXPECT_EQ(Table->FieldByName("City")->AsString(), "Bodo");
    // UpdateRecord raises outside an editing state.
    EXPECT_THROW(Table->UpdateRecord(), EDatabaseError);
}

TEST_F(DataSets, ErrorsNameTheDataSet)
{
    try {
        Table->RecordCount();
        FAIL();
    } catch (const EDatabaseError& E) {
        // Errors raised by the dataset carry its Name, People, in front of the message.
        EXPECT_EQ(E.Message(), "People: Cannot perform this operation on a closed dataset");
    }
    Table->Open();
    try {
        Table->FieldByName("Nobody");
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "People: Field 'Nobody' not found");
    }
    // The table name cannot change while the table is open.
    EXPECT_THROW(Table->SetTableName("other"), EDatabaseError);
    Table->Close();
    Table->SetReadOnly(true);
    Table->Open();
    // A read-only table refuses edits.
    EXPECT_FALSE(Table->CanModify());
    EXPECT_THROW(Table->Edit(), EDatabaseError);
}

TEST_F(DataSets, AFileThatIsNoDatabaseRaisesNamingItAndATableOfAnotherTypeOpensChangingNothing)
{
    const std::string Junk = Folder + "junk.sqlite";
    // 4096 bytes of one repeated character, which SQLite does not read as a database file.
    const std::string Bytes(4096, 'x');
    TestSupport::WriteAll(Junk, Bytes);
    Table->SetDatabaseName(Junk);
    try {
        Table->Open();
        FAIL() << "opened a file that is no database";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_NOTADATABASE);
        EXPECT_NE(E.Message().find(Junk), std::string::npos) << E.Message();
    }
    // The failed open leaves the table inactive and the file byte for byte as it was.
    EXPECT_EQ(Table->State(), dsInactive);
    EXPECT_EQ(TestSupport::ReadAll(Junk), Bytes);

    {
        TDBFile File;
        File.Open(Folder + "people.sqlite");
        File.Execute("CREATE TABLE odd (A INTEGER, B POLYGON)");
        File.Execute("INSERT INTO odd VALUES (1, 2.5), (2, 'square')");
    }
    const std::string Before = TestSupport::ReadAll(Folder + "people.sqlite");
    Table->SetDatabaseName(Folder + "people.sqlite");
    Table->SetTableName("odd");
    // A declared type outside the engine's words is typed as SQLite gives it affinity: numeric,
    // a float; a text stored there shows as it is.
    Table->Open();
    TField* B = Table->FieldByName("B");
    EXPECT_EQ(B->DataType(), ftFloat);
    EXPECT_DOUBLE_EQ(B->AsFloat(), 2.5);
    Table->Next();
    EXPECT_EQ(B->DisplayText(), "square");
    Table->Close();
    // Opening and closing the odd table must not write to the file, checked by comparing its bytes
    // before and after.
    EXPECT_EQ(TestSupport::ReadAll(Folder + "people.sqlite"), Before);
    Table->SetTableName("people");
    Table->Open();
    EXPECT_EQ(Table->RecordCount(), 40);
}

TEST(DataSetBinary, LoadsNoDisplayLibrary)
{
    // What the dynamic loader mapped into this test program.
    const std::string Maps = TestSupport::ReadAll("/proc/self/maps");
    ASSERT_FALSE(Maps.empty());
    // None of these display, font or sound libraries may appear among the mapped files.
    for (const char* Library : {"libX11", "libxcb", "libXft", "libasound", "libfreetype"})
        EXPECT_EQ(Maps.find(Library), std::string::npos) << Library;
}

TEST_F(DataSets, EventsComeInTheClassLibrarysOrder)
{
    std::vector<std::string> Events;
    // Returns a handler that logs the given name. Events is captured by reference and Name, a
    // pointer to a literal, by value.
    auto Note = [&](const char* Name) {
        return [&Events, Name](TDataSet*) { Events.push_back(Name); };
    };
    Table->BeforeInsert = Note("BeforeInsert");
    Table->AfterInsert = Note("AfterInsert");
    Table->BeforeEdit = Note("BeforeEdit");
    Table->AfterEdit = Note("AfterEdit");
    Table->BeforePost = Note("BeforePost");
    Table->AfterPost = Note("AfterPost");
    Table->BeforeCancel = Note("BeforeCancel");
    Table->AfterCancel = Note("AfterCancel");
    Table->BeforeDelete = Note("BeforeDelete");
    Table->AfterDelete = Note("AfterDelete");
    Table->BeforeScroll = Note("BeforeScroll");
    Table->AfterScroll = Note("AfterScroll");
    Table->BeforeClose = Note("BeforeClose");
    Table->AfterClose = Note("AfterClose");
    Table->OnNewRecord = [&](TDataSet* DataSet) {
        Events.push_back("OnNewRecord");
        DataSet->FieldByName("Id")->SetAsInteger(500);
        DataSet->FieldByName("City")->SetAsString("Vik");
    };
    Table->Open();
    Events.clear();
    Table->Insert();
    // Values set in OnNewRecord do not count as modifications, and a record being inserted has
    // record number -1.
    EXPECT_FALSE(Table->Modified());
    EXPECT_EQ(Table->RecNo(), -1);
    EXPECT_EQ(Table->FieldByName("City")->AsString(), "Vik");
    Table->Post();
    Table->Edit();
    Table->Cancel();
    Table->Delete();
    Table->Close();
    // Insert and Delete each fire BeforeScroll and AfterScroll around their own events. Edit,
    // Cancel and Close fire no scroll events.
    EXPECT_EQ(Events, (std::vector<std::string>{
                          "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                          "AfterScroll", "BeforePost", "AfterPost", "BeforeEdit", "AfterEdit",
                          "BeforeCancel", "AfterCancel", "BeforeDelete", "BeforeScroll",
                          "AfterDelete", "AfterScroll", "BeforeClose", "AfterClose"}));
}

TEST_F(DataSets, InsertInAFullWindowAndCancelRestoreTheRows)
{
    TRecordingLink Link;
    Link.SetBufferCount(4);
    Link.SetDataSource(Source);
    Table->Open();
    Table->MoveBy(5);
    // Ids of every row in the link's window, with 0 for a row whose Id is null. The active row is
    // restored afterwards, so reading does not move the current record.
    auto Rows = [&] {
        std::vector<int> Ids;
        int Saved = Link.ActiveRecord();
        for (int Row = 0; Row < Link.RecordCount(); ++Row) {
            Link.SetActiveRecord(Row);
            Ids.push_back(Table->FieldByName("Id")->IsNull() ? 0 : Id());
        }
        Link.SetActiveRecord(Saved);
        return Ids;
    };
    // After MoveBy(5) the window holds Ids 3 to 6, with Id 6 at the bottom row.
    EXPECT_EQ(Rows(), (std::vector<int>{3, 4, 5, 6}));
    Table->Insert();
    EXPECT_EQ(Link.ActiveRecord(), 3);
    // In a full window the blank new row takes the active bottom row and Id 6 drops out of view.
    EXPECT_EQ(Rows(), (std::vector<int>{3, 4, 5, 0}));
    Table->Cancel();
    EXPECT_EQ(Id(), 6);
    EXPECT_EQ(Rows(), (std::vector<int>{3, 4, 5, 6}));
    Table->Insert();
    Table->FieldByName("Id")->SetAsInteger(1000);
    Table->Post();
    EXPECT_EQ(Id(), 1000);
    Table->Prior();
    // Id 1000 is posted into primary order after 40, so the record before it is 40.
    EXPECT_EQ(Id(), 40);
}

TEST_F(DataSets, FieldsMoveAndCopy)
{
    Table->Open();
    TField* City = Table->FieldByName("City");
    // SetIndex only reorders the field list. FieldNo keeps the field's column number.
    City->SetIndex(0);
    EXPECT_EQ(Table->Fields()->Fields(0), City);
    EXPECT_EQ(City->Index(), 0);
    EXPECT_EQ(City->FieldNo(), 3);
    Table->Edit();
    Table->FieldByName("Name")->Assign(City);
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), City->AsString());
    // Assigning from nullptr clears the field to null.
    Table->FieldByName("Name")->Assign(nullptr);
    EXPECT_TRUE(Table->FieldByName("Name")->IsNull());
    Table->SetFieldValues("Name;City", VarArrayOf({"N", "C"}));
    // FieldValues returns values in the order the names are listed, so index 1 of "City;Name" is
    // the Name set to "N".
    EXPECT_EQ(Table->FieldValues("City;Name")[1].AsString(), "N");
    Table->Cancel();
}

TEST_F(DataSets, ADatabaseFreedUnderAnOpenTableClosesItFirst)
{
    auto* Database = new TDatabase(&Owner);
    Database->SetDatabaseName("PeopleBase");
    // The table names this database, so opening attaches the table to it and gives it a handle.
    Database->Params()->Add("PATH=" + Folder + "people.sqlite");
    Table->SetDatabaseName("PeopleBase");
    bool Closed = false;
    Table->AfterClose = [&](TDataSet*) { Closed = true; };
    Table->Open();
    EXPECT_EQ(Table->Database(), Database);
    EXPECT_NE(Table->DBHandle(), nullptr);
    // Freeing the database closes the table first, firing AfterClose, then detaches it.
    delete Database;
    EXPECT_TRUE(Closed);
    EXPECT_FALSE(Table->Active());
    EXPECT_EQ(Table->Database(), nullptr);
}

namespace {

// An empty component class used as the root whose children are written to and read from a stream.
class TDataSetForm : public TComponent {
public:
    using TComponent::TComponent;
};

} // namespace

TEST_F(DataSets, AnActiveTableReadFromAStreamOpensOnceLoaded)
{
    // The class is registered before the stream is written and read back.
    RegisterClass<TDataSetForm>();
    TDataSetForm Form(nullptr);
    auto* Written = new TTable(&Form);
    Written->SetName("Active");
    Written->SetDatabaseName(Folder + "people.sqlite");
    Written->SetTableName("people");
    Written->Open();
    TStringStream Stream("");
    // The table is written while open, so the stream records it as active.
    Stream.WriteComponent(&Form);
    Written->Close();

    TDataSetForm Read(nullptr);
    TStringStream Input(Stream.DataString());
    // The loaded table is opened once reading ends, and sees all 40 rows.
    Input.ReadComponent(&Read);
    auto* Loaded = dynamic_cast<TTable*>(Read.FindComponent("Active"));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_TRUE(Loaded->Active());
    EXPECT_EQ(Loaded->RecordCount(), 40);
}

TEST_F(DataSets, AnExactResyncOfARecordGoneRaises)
{
    Table->Open();
    // Moves to Id 4, which is then deleted through a second connection to the same file.
    Table->MoveBy(3);
    {
        TDBFile File;
        File.Open(Folder + "people.sqlite");
        File.Execute("DELETE FROM people WHERE Id = 4");
    }
    Table->UpdateCursorPos();
    // These calls make the dataset seek its current record again, so an exact resync finds it gone
    // and raises.
    Table->CursorPosChanged();
    try {
        Table->Resync(TResyncMode{rmExact});
        FAIL() << "resynchronised on a record that is gone";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "People: Record not found");
    }
    Table->Refresh();
    // Refresh does not raise and lands on the next record, Id 5.
    EXPECT_EQ(Id(), 5);
}

TEST_F(DataSets, ErrorEventsFailAbortOrRetry)
{
    Table->Open();
    Table->Insert();
    // Id 3 already exists, so the post fails and the handler is asked.
    Table->FieldByName("Id")->SetAsInteger(3);
    int Asked = 0;
    Table->OnPostError = [&](TDataSet* DataSet, EDatabaseError&, TDataAction& Action) {
        ++Asked;
        Action = daAbort;
        if (Asked == 2) {
            DataSet->FieldByName("Id")->SetAsInteger(300);
            Action = daRetry;
        }
    };
    // On the first ask daAbort turns the failure into a silent EAbort and the record stays in
    // insert. On the second the handler changes the key and returns daRetry, so the post is tried
    // again and succeeds.
    EXPECT_THROW(Table->Post(), EAbort);
    EXPECT_EQ(Table->State(), dsInsert);
    Table->Post();
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Id(), 300);
}
