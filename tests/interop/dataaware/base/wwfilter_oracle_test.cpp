// The wwFilter lines of a TwwTable on the generated customers table against Python's sqlite3:
// each filter selects the rows that the SQL written beside it selects in Python.
#include "dataaware/base/wwtable.h"

#include "platform/db/field.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/dialogservice.h"
#include "tests/interop/db/oracle/oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class FilterExpressionOracle : public TestSupport::TempFolderTest {
protected:
    FilterExpressionOracle() : FSaved(FormatSettings)
    {
        FormatSettings = TFormatSettings::EnglishUS();
        DBOracle::MakeCustomersFile(FileName, 5000);
        Table = std::make_unique<TwwTable>(&Owner);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("customers");
        Table->SetCacheSize(200);
    }
    ~FilterExpressionOracle() override { FormatSettings = FSaved; }

    std::vector<std::int64_t> Walk()
    {
        std::vector<std::int64_t> Ids;
        for (Table->First(); !Table->Eof(); Table->Next())
            Ids.push_back(Table->FieldByName("Id")->AsInteger());
        return Ids;
    }

    void SetFilter(const std::vector<std::string>& Lines)
    {
        TStringList List;
        for (const std::string& Line : Lines)
            List.Add(Line);
        Table->SetwwFilter(&List);
    }

    const std::string FileName = Folder + "customers.sqlite";
    TComponent Owner{nullptr};
    std::unique_ptr<TwwTable> Table;
    // No box is expected: one would raise for want of an answer.
    TScriptedDialogs Dialogs;

private:
    TFormatSettings FSaved;
};

TEST_F(FilterExpressionOracle, FiltersSelectWhatTheirSQLSelects)
{
    const struct {
        std::vector<std::string> Lines;
        const char* Where;
    } Cases[] = {
        {{"City = \"Köln\""}, "City = 'Köln'"},
        {{"city = \"São Paulo\" and Qty < 500"}, "City = 'São Paulo' AND Qty < 500"},
        // AND and OR of one precedence, to the left.
        {{"Qty < 10 OR Qty > 990 AND Active = true"}, "(Qty < 10 OR Qty > 990) AND Active = 1"},
        {{"Active = \"T\" and (Qty < 10 or Qty > 990)"}, "Active = 1 AND (Qty < 10 OR Qty > 990)"},
        // Anything but a text starting with T is false.
        {{"Active = \"yes\" AND Qty >= 995"}, "Active = 0 AND Qty >= 995"},
        // An unquoted value runs on over AND, which takes the rest with it.
        {{"Active = yes AND Qty >= 995"}, "Active = 0"},
        {{"Born >= \"1/1/1980\" AND Born < \"3/1/1980\""},
         "Born >= '1980-01-01' AND Born < '1980-03-01'"},
        {{"Amount > 9000.5 OR Amount <= -499.5"}, "Amount > 9000.5 OR Amount <= -499.5"},
        {{"City <> \"Oslo\" AND Qty < 30"}, "City <> 'Oslo' AND Qty < 30"},
        {{"Amount < (Qty)*(10) AND Qty < 100"}, "Amount < Qty * 10 AND Qty < 100"},
        {{"Name = \"ÄRNI\" OR Name = \"o'brien\""}, "Name = 'ÄRNI' OR Name = 'o''brien'"},
        // Lines joined: each after the first in parentheses.
        {{"City = \"Oslo\"", "", "Qty < 100 OR Qty > 900  \t"},
         "City = 'Oslo' AND (Qty < 100 OR Qty > 900)"},
        {{"Qty = 7"}, "Qty = 7"},
    };
    std::vector<std::string> Queries;
    for (const auto& Case : Cases)
        Queries.push_back(std::string("SELECT Id FROM customers WHERE ") + Case.Where +
                          " ORDER BY Id");
    const auto Expected = DBOracle::Python(Folder, FileName, Queries);
    // The first filter is installed as the table opens, the others at once.
    SetFilter(Cases[0].Lines);
    Table->Open();
    for (std::size_t I = 0; I < std::size(Cases); ++I) {
        SCOPED_TRACE(Cases[I].Where);
        SetFilter(Cases[I].Lines);
        const auto Ids = DBOracle::Ids(Expected[I]);
        EXPECT_FALSE(Ids.empty()) << "a case that selects nothing proves little";
        EXPECT_EQ(Walk(), Ids);
    }
    EXPECT_TRUE(Dialogs.Calls().empty());
}

} // namespace
