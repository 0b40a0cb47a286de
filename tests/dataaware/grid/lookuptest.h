// tests/dataaware/grid/lookuptest.h: a shown form over a generated table of 10,000 cities (a few
// named ones first, then numbered towns) with indexes on the name and on country and code, a
// table of addresses that refer to them, and a lookup combo on the form.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/query.h"
#include "platform/loop/virtualtime.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

class LookupComboTest : public EditTest {
protected:
    static constexpr int Cities = 10000;

    void SetUp() override
    {
        EditTest::SetUp();
        CreateDefaultIntl(); // a test before may have freed the default with its application
        MakeDatabase();
        Source = new TDataSource(Form);
    }
    void TearDown() override
    {
        // The datasets close before their folder goes.
        delete Form;
        Form = nullptr;
        EditTest::TearDown();
    }

    std::string DBName() const { return Temp.Path() + "cities.sqlite"; }

    void MakeDatabase()
    {
        TDBFile File;
        File.Open(DBName());
        TTableDesc CityDesc;
        CityDesc.Name = "cities";
        CityDesc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                           {"Name", {ftString, 30, 0}, false},
                           {"Country", {ftString, 2, 0}, false},
                           {"Code", {ftString, 4, 0}, false},
                           {"Pop", {ftInteger, 0, 0}, false}};
        CityDesc.Indexes = {
            DBTest::IndexOf("", {DBTest::Key("Id")}, TIndexOptions{ixPrimary, ixUnique}),
            DBTest::IndexOf("ByName", {DBTest::Key("Name", false, true)}),
            DBTest::IndexOf("ByCountryCode", {DBTest::Key("Country"), DBTest::Key("Code")})};
        File.CreateTable(CityDesc);
        File.Execute("INSERT INTO cities VALUES (1, 'Abel', 'NO', 'ABL', 100), "
                     "(2, 'Abbot', 'GB', 'ABB', 200), (3, 'Bern', 'CH', 'BRN', 300), "
                     "(4, 'Berlin', 'DE', 'BER', 400), (5, 'Bergen', 'NO', 'BGO', 500), "
                     "(6, 'Zürich', 'CH', 'Zür', 600), (7, 'Oslo', 'NO', 'OSL', 700)");
        File.Execute("WITH RECURSIVE n(i) AS (SELECT 8 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     std::to_string(Cities) +
                     ") INSERT INTO cities SELECT i, printf('Town %05d', i), 'XX', "
                     "printf('%04d', i % 10000), i FROM n");
        TTableDesc AddressDesc;
        AddressDesc.Name = "addresses";
        AddressDesc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                              {"CityId", {ftInteger, 0, 0}, false},
                              {"CityName", {ftString, 30, 0}, false},
                              {"Country", {ftString, 2, 0}, false},
                              {"CityCode", {ftString, 4, 0}, false}};
        AddressDesc.Indexes = {
            DBTest::IndexOf("", {DBTest::Key("Id")}, TIndexOptions{ixPrimary, ixUnique})};
        File.CreateTable(AddressDesc);
        File.Execute("INSERT INTO addresses VALUES (1, 3, 'Bern', 'CH', 'BRN'), "
                     "(2, 7, 'Oslo', 'NO', 'OSL')");
    }

    // The cities as an indexed library table (by name unless told otherwise).
    TwwTable* CityTable(const std::string& IndexName = "")
    {
        auto* Table = new TwwTable(Form);
        Table->SetDatabaseName(DBName());
        Table->SetTableName("cities.db");
        Table->SetIndexName(IndexName);
        Table->Open();
        return Table;
    }
    // The cities through a plain query: searched sequentially, in the table's order.
    TQuery* CityQuery()
    {
        auto* Query = new TQuery(Form);
        Query->SetDatabaseName(DBName());
        Query->SQL()->Add("SELECT * FROM cities ORDER BY Id");
        Query->Open();
        return Query;
    }
    TTable* Addresses()
    {
        auto* Table = new TTable(Form);
        Table->SetDatabaseName(DBName());
        Table->SetTableName("addresses.db");
        Source->SetDataSet(Table);
        Table->Open();
        return Table;
    }

    // The addresses' city name picked from the cities' names: the value field is the display
    // field.
    TwwDBCustomLookupCombo* CityNameCombo()
    {
        auto* Combo = MakeCombo(CityTable(), "Name");
        Combo->SetDataSource(Source);
        Combo->SetDataField("CityName");
        return Combo;
    }
    // The first column of the first row the file answers SQL with, read on a connection of its
    // own.
    std::string StoredText(const std::string& SQL)
    {
        TDBFile File;
        File.Open(DBName());
        TDBStatement Read(File, SQL);
        EXPECT_TRUE(Read.Step()) << SQL;
        return Read.ColumnText(0);
    }

    TwwDBCustomLookupCombo* MakeCombo(TDataSet* Lookup, const std::string& LookupField)
    {
        auto* Combo = new TwwDBCustomLookupCombo(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 200, 25);
        Combo->SetLookupTable(Lookup);
        Combo->SetLookupField(LookupField);
        return Combo;
    }

    static std::string NameAt(TDataSet* Table) { return Table->FieldByName("Name")->AsString(); }

    // Lets Ms milliseconds of virtual time pass in steps of 10.
    void Spend(int Ms)
    {
        for (int T = 0; T < Ms; T += 10) {
            Clock.Advance(10);
            PumpEdits();
        }
    }

    TVirtualTime Clock;
    TestSupport::TTempFolder Temp;
    TDataSource* Source = nullptr;
};
