// tests/dataaware/base/wwdbfixture.h: a database file in the test's own folder with the stock
// table of the engine's tests and a small cities table, and the library's datasets on it.
#pragma once

#include "dataaware/base/wwtable.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/tempfolder.h"

#include <memory>
#include <string>
#include <vector>

namespace wwTest {

class DataSetTest : public TestSupport::TempFolderTest {
protected:
    DataSetTest()
    {
        TDBFile File;
        File.Open(FileName);
        DBTest::MakeStockTable(File);
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY, Country VARCHAR(20), "
                     "Zip VARCHAR(10))");
        File.Execute("INSERT INTO cities VALUES ('Alta', 'NO', '9510'), ('Bergen', 'NO', "
                     "'5003'), ('Oslo', 'NO', '0150'), ('Umea', 'SE', '90325')");
    }

    std::unique_ptr<TwwTable> NewTable(const std::string& TableName = "stock.db",
                                       const std::string& IndexName = "")
    {
        auto Table = std::make_unique<TwwTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName(TableName);
        Table->SetIndexName(IndexName);
        return Table;
    }

    static std::vector<int> Ids(TDataSet& DataSet)
    {
        std::vector<int> Result;
        for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
            Result.push_back(DataSet.FieldByName("Id")->AsInteger());
        return Result;
    }

    std::string FileName = Folder + "stock.sqlite";
};

// Lines from texts.
inline void SetLines(TStrings* Lines, const std::vector<std::string>& Texts)
{
    Lines->Clear();
    for (const std::string& Text : Texts)
        Lines->Add(Text);
}

} // namespace wwTest
