// Filter expressions on the generated customers table against Python's sqlite3: each expression
// installed on the table selects the rows that the SQL written beside it selects in Python.
#include "dataaware/base/wwfilter.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/formatsettings.h"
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
        Table = std::make_unique<TTable>(&Owner);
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

    const std::string FileName = Folder + "customers.sqlite";
    TComponent Owner{nullptr};
    std::unique_ptr<TTable> Table;

private:
    TFormatSettings FSaved;
};

TEST_F(FilterExpressionOracle, ExpressionsSelectWhatTheirSQLSelects)
{
    const struct {
        const char* Text;
        const char* Where;
    } Cases[] = {
        {"City = \"Köln\"", "City = 'Köln'"},
        {"city = \"São Paulo\" and Qty < 500", "City = 'São Paulo' AND Qty < 500"},
        // AND and OR of one precedence, to the left.
        {"Qty < 10 OR Qty > 990 AND Active = true", "(Qty < 10 OR Qty > 990) AND Active = 1"},
        {"Active = \"T\" and (Qty < 10 or Qty > 990)", "Active = 1 AND (Qty < 10 OR Qty > 990)"},
        // Anything but a text starting with T is false.
        {"Active = \"yes\" AND Qty >= 995", "Active = 0 AND Qty >= 995"},
        // An unquoted value runs on over AND, which takes the rest with it.
        {"Active = yes AND Qty >= 995", "Active = 0"},
        {"Born >= \"1/1/1980\" AND Born < \"3/1/1980\"",
         "Born >= '1980-01-01' AND Born < '1980-03-01'"},
        {"Amount > 9000.5 OR Amount <= -499.5", "Amount > 9000.5 OR Amount <= -499.5"},
        {"City <> \"Oslo\" AND Qty < 30", "City <> 'Oslo' AND Qty < 30"},
        {"Amount < (Qty)*(10) AND Qty < 100", "Amount < Qty * 10 AND Qty < 100"},
        {"Name = \"ÄRNI\" OR Name = \"o'brien\"", "Name = 'ÄRNI' OR Name = 'o''brien'"},
        {"Qty = 7", "Qty = 7"},
    };
    std::vector<std::string> Queries;
    for (const auto& Case : Cases)
        Queries.push_back(std::string("SELECT Id FROM customers WHERE ") + Case.Where +
                          " ORDER BY Id");
    const auto Expected = DBOracle::Python(Folder, FileName, Queries);
    Table->Open();
    TFilterHandle Handle = 0;
    for (std::size_t I = 0; I < std::size(Cases); ++I) {
        SCOPED_TRACE(Cases[I].Text);
        ASSERT_TRUE(InstallFilterExpression(Cases[I].Text, *Table, Handle, false));
        const auto Ids = DBOracle::Ids(Expected[I]);
        EXPECT_FALSE(Ids.empty()) << "a case that selects nothing proves little";
        EXPECT_EQ(Walk(), Ids);
    }
}

} // namespace
