/*
 * Tests a master-detail link part that turns master field values into a range on a detail cursor.
 * The fixture builds the stock table as the detail and a four-row cities table as the master.
 * SetMasterFields parses the field list, MasterValues reads those fields through a supplied
 * getter, and SetLinkRanges writes the values into the key buffers. ApplyRangeOn then narrows the
 * detail to the matching rows.
 */
#include "platform/db/masterlink.h"

#include "platform/db/dberrors.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

class MasterLink : public TempFolderTest {
protected:
    MasterLink()
    {
        File.Open(Folder + "stock.sqlite");
        DBTest::MakeStockTable(File);
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY, Country VARCHAR(20))");
        File.Execute("INSERT INTO cities VALUES ('Alta', 'NO'), ('Bergen', 'NO'), "
                     "('Oslo', 'NO'), ('Umea', 'SE')");
        Detail = std::make_unique<TEngineCursor>(File, "stock", 2);
        Buffers.Reset(Detail->Table().Fields.size());
    }

    void UseIndex(const std::string& Name)
    {
        Detail->SetIndexName(Name);
        Layout = TKeyLayout(Detail->Table(), Detail->Index());
    }

    // The detail's rows for the master's values, in the detail's order.
    std::vector<int> DetailIds(const std::vector<Variant>& MasterValues)
    {
        // The result of ApplyRangeOn is not checked; the rows are read back instead.
        Link.SetLinkRanges(Buffers, Layout, MasterValues);
        ApplyRangeOn(*Detail, File, Buffers, Layout);
        std::vector<int> Ids;
        for (bool More = Detail->First(); More; More = Detail->Next())
            Ids.push_back(Detail->Current()->Values[0].AsInteger());
        return Ids;
    }

    TDBFile File;
    std::unique_ptr<TEngineCursor> Detail;
    TKeyBuffers Buffers;
    TKeyLayout Layout;
    TMasterLinkPart Link;
};

} // namespace

TEST_F(MasterLink, MasterFieldsParseIntoNames)
{
    const struct {
        const char* Text;
        std::vector<std::string> Names;
    } Cases[] = {{"", {}},
                 {"City", {"City"}},
                 {"City;Name", {"City", "Name"}},
                 {" City ; Name ;", {"City", "Name"}}};
    for (const auto& Case : Cases) {
        // Blanks around names and a trailing ';' are dropped, while MasterFields returns the text
        // exactly as it was set.
        Link.SetMasterFields(Case.Text);
        EXPECT_EQ(Link.FieldNames(), Case.Names) << Case.Text;
        EXPECT_EQ(Link.HasFields(), !Case.Names.empty());
        EXPECT_EQ(Link.MasterFields(), Case.Text);
    }
    Link.SetMasterFields("Name;Country");
    std::map<std::string, Variant> Master{{"Name", "Oslo"}, {"Country", "NO"}};
    // Values come back one per name, in the order of the master field list.
    std::vector<Variant> Values =
        Link.MasterValues([&Master](const std::string& Name) { return Master.at(Name); });
    ASSERT_EQ(Values.size(), 2u);
    EXPECT_EQ(Values[0].AsString(), "Oslo");
    EXPECT_EQ(Values[1].AsString(), "NO");
}

TEST_F(MasterLink, TheDetailFollowsEachMasterRecord)
{
    // ByCityName leads with City, so one master value, the city's name, selects that city's stock
    // rows in the index's order.
    UseIndex("ByCityName");
    Link.SetMasterFields("Name");
    const std::map<std::string, std::vector<int>> Expected = {
        {"Alta", {4, 7}}, {"Bergen", {9, 2, 5}}, {"Oslo", {6, 1, 8, 3}}, {"Umea", {}}};
    TEngineCursor Master(File, "cities", 2);
    int Seen = 0;
    for (bool More = Master.First(); More; More = Master.Next(), ++Seen) {
        std::string City = Master.Current()->Values[0].AsString();
        SCOPED_TRACE(City);
        // Umea has no stock rows, so its range is empty and RecordCount is 0.
        EXPECT_EQ(DetailIds({Master.Current()->Values[0]}), Expected.at(City));
        EXPECT_EQ(Detail->RecordCount(), static_cast<Int64>(Expected.at(City).size()));
    }
    EXPECT_EQ(Seen, 4);
    // Walking back gives the same details: each master record replaces the range.
    ASSERT_TRUE(Master.Last());
    // One step back from the last city gives Oslo, and its details replace the previous range.
    Master.Prior();
    EXPECT_EQ(DetailIds({Master.Current()->Values[0]}), Expected.at("Oslo"));
}

TEST_F(MasterLink, TwoMasterFieldsNarrowOnTwoKeyFields)
{
    UseIndex("ByCityName");
    // The second value narrows on Name, which ByCityName compares with case, so 'Banana' matches
    // nothing.
    EXPECT_EQ(DetailIds({"Oslo", "banana"}), (std::vector<int>{8}));
    EXPECT_EQ(DetailIds({"Oslo", "Banana"}), (std::vector<int>{}));
    EXPECT_EQ(DetailIds({"Bergen", Null()}), (std::vector<int>{9}));
    // A master with no record gives null values: no detail row has a null city.
    EXPECT_EQ(DetailIds({Null()}), (std::vector<int>{}));
    UseIndex("ByName");
    EXPECT_EQ(DetailIds({"BANANA"}), (std::vector<int>{2, 8}));
    try {
        // Two values against ByName's single key field throw.
        Link.SetLinkRanges(Buffers, Layout, {"Oslo", "apple"});
        FAIL() << "more master fields than key fields";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Field index out of range");
    }
}
