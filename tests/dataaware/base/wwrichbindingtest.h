// tests/dataaware/base/wwrichbindingtest.h: a rich edit bound to the memo of a SQLite table
// through the library's table, on a shown headless form, with typing through injected keys.
#pragma once

#include "dataaware/base/wwtable.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/ui/input.h"
#include "tests/dataaware/base/wwrichtest.h"
#include "tests/support/tempfolder.h"

#include <memory>
#include <string>

namespace WwRichTest {

// Rich text of one paragraph with Bold in bold before Rest.
inline std::string BoldRtf(const std::string& Bold, const std::string& Rest)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b " + Bold + "} " + Rest + "\\par}";
}

class RichBindingTest : public RichEditTest {
protected:
    void SetUp() override
    {
        RichEditTest::SetUp();
        {
            TDBFile File;
            File.Open(FileName);
            File.Execute("CREATE TABLE notes (Id INTEGER PRIMARY KEY, Body MEMO, Title "
                         "VARCHAR(20), Price FLOAT)");
            File.Execute("INSERT INTO notes VALUES (1, '" + BoldRtf("First", "note") +
                         "', 'one', 3.5), (2, '" + BoldRtf("Second", "note") +
                         "', 'two', 4), (3, NULL, 'three', 5)");
        }
        Notes = std::make_unique<TwwTable>(nullptr);
        Notes->SetDatabaseName(FileName);
        Notes->SetTableName("notes");
        Notes->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Notes.get());
    }
    void TearDown() override
    {
        delete Form;
        Form = nullptr;
        Source.reset();
        Notes.reset();
    }
    // A control on Body (or Field), AutoDisplay as given.
    TwwDBRichEdit* MakeBound(bool AutoDisplay = true, const std::string& Field = "Body")
    {
        TwwDBRichEdit* Rich = MakeRich();
        Rich->SetAutoDisplay(AutoDisplay);
        Rich->SetDataField(Field);
        Rich->SetDataSource(Source.get());
        return Rich;
    }
    static void Pump() { Application->ProcessMessages(); }
    static void Type(const std::string& Text)
    {
        for (char C : Text)
            InjectKeyPress('A', std::string(1, C));
        Pump();
    }
    static void Press(int Key)
    {
        InjectKeyPress(Key);
        Pump();
    }
    TField* Body() { return Notes->FieldByName("Body"); }

    TestSupport::TTempFolder Folder;
    std::string FileName = Folder.Path() + "notes.sqlite";
    std::unique_ptr<TwwTable> Notes;
    std::unique_ptr<TDataSource> Source;
};

} // namespace WwRichTest
