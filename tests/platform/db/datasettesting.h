// tests/platform/db/datasettesting.h: a database file with a table of people for the dataset
// tests, a table component on it, and a data link that records what it hears.
#pragma once

#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <memory>
#include <string>
#include <vector>

namespace DBTest {

// People 1..Count: Name "P<id>", City by Id % 3 ("Oslo", "Bergen", "Alta").
inline void FillPeople(const std::string& FileName, int Count)
{
    TDBFile File;
    File.Open(FileName);
    File.CreateTable(PeopleTable());
    static const char* const Cities[] = {"Oslo", "Bergen", "Alta"};
    TDBStatement Insert(File, "INSERT INTO people (Id, Name, City) VALUES (?, ?, ?)");
    File.StartTransaction();
    for (int Id = 1; Id <= Count; ++Id) {
        Insert.Reset();
        Insert.BindInt64(1, Id);
        Insert.BindText(2, "P" + std::to_string(Id));
        Insert.BindText(3, Cities[Id % 3]);
        Insert.Execute();
    }
    File.Commit();
}

// What a link heard, one line per call: "scrolled 1", "changed", "record Name", "active 1".
class TRecordingLink : public TDataLink {
public:
    std::vector<std::string> Heard;
    // Every move asks the links to leave edit mode first; heard only when asked for.
    bool HearBrowseMode = false;

protected:
    void ActiveChanged() override { Heard.push_back("active " + std::to_string(Active())); }
    void DataSetChanged() override { Heard.push_back("changed"); }
    void DataSetScrolled(int Distance) override
    {
        Heard.push_back("scrolled " + std::to_string(Distance));
    }
    void EditingChanged() override { Heard.push_back("editing " + std::to_string(Editing())); }
    void LayoutChanged() override { Heard.push_back("layout"); }
    void RecordChanged(TField* Field) override
    {
        Heard.push_back("record " + (Field != nullptr ? Field->FieldName() : std::string("-")));
    }
    void CheckBrowseMode() override
    {
        if (HearBrowseMode)
            Heard.push_back("browse");
    }
    void UpdateData() override { Heard.push_back("update"); }
    void FocusControl(TField*& Field) override
    {
        Heard.push_back("focus " + Field->FieldName());
        Field = nullptr;
    }
};

class DataSetTest : public TestSupport::TempFolderTest {
protected:
    explicit DataSetTest(int Count = 40)
    {
        FillPeople(Folder + "people.sqlite", Count);
        Table = new TTable(&Owner);
        Table->SetName("People");
        Table->SetDatabaseName(Folder + "people.sqlite");
        Table->SetTableName("people.db");
        Source = new TDataSource(&Owner);
        Source->SetDataSet(Table);
    }

    int Id() { return Table->FieldByName("Id")->AsInteger(); }
    // The Ids from here to the end (or the start, backward).
    std::vector<int> Walk(bool Forward)
    {
        std::vector<int> Ids;
        while (!(Forward ? Table->Eof() : Table->Bof())) {
            Ids.push_back(Id());
            if (Forward)
                Table->Next();
            else
                Table->Prior();
        }
        return Ids;
    }

    TComponent Owner{nullptr};
    TTable* Table;
    TDataSource* Source;
};

} // namespace DBTest
