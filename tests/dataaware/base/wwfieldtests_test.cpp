// Field tests: which types are numbers or searchable, which texts fit a type, empty texts for
// the types that need a value, the engine's reach over calculated fields and other datasets.
#include "dataaware/base/wwfieldtests.h"

#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/table.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace wwcommon;

namespace {

// Each row gives the expected answers for one field type, and the type is streamed into the
// failure message so a failing row can be found. ftBCD is searchable but not numeric, and ftBytes,
// ftVarBytes, ftBlob and ftGraphic are neither.
TEST(FieldTypes, NumbersAndSearchableTypes)
{
    struct TCase {
        TFieldType Type;
        bool Numeric;
        bool Searchable;
    };
    const std::vector<TCase> Cases = {
        {ftString, false, true},    {ftSmallint, true, true}, {ftInteger, true, true},
        {ftWord, true, true},       {ftBoolean, false, true}, {ftFloat, true, true},
        {ftCurrency, true, true},   {ftBCD, false, true},     {ftDate, false, true},
        {ftAutoInc, true, true},    {ftMemo, false, true},    {ftBytes, false, false},
        {ftVarBytes, false, false}, {ftBlob, false, false},   {ftGraphic, false, false},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(IsNumericFieldType(Case.Type), Case.Numeric) << Case.Type;
        EXPECT_EQ(IsSearchableFieldType(Case.Type), Case.Searchable) << Case.Type;
    }
}

// An empty text is expected to pass for ftInteger, ftCurrency and ftMemo, so this check alone does
// not demand a value. ftBoolean is expected to accept "maybe", and ftDateTime takes a date with or
// without a time.
TEST(FieldTypes, TextsFitTheirTypes)
{
    struct TCase {
        TFieldType Type;
        const char* Text;
        bool Valid;
    };
    const std::vector<TCase> Cases = {
        {ftInteger, "-12", true},
        {ftInteger, "", true},
        {ftInteger, "-", false},
        {ftSmallint, "1.5", false},
        {ftAutoInc, "7", true},
        {ftWord, "x", false},
        {ftFloat, "1.5", true},
        {ftCurrency, "", true},
        {ftBCD, "1e3", true},
        {ftFloat, "1.5.", false},
        {ftDate, "12/31/1999", true},
        {ftDate, "13/45/1999", false},
        {ftTime, "10:30", true},
        {ftTime, "25:99", false},
        {ftDateTime, "12/31/1999", true},
        {ftDateTime, "12/31/1999 10:30", true},
        {ftDateTime, "noon", false},
        {ftString, "anything", true},
        {ftMemo, "", true},
        {ftBoolean, "maybe", true},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(IsValidTextForFieldType(Case.Type, Case.Text), Case.Valid)
            << Case.Type << " " << Case.Text;
}

// Each test gets a fresh people database in its own temp folder, and the table over it is opened
// before the test body runs. The table has no owner and lives as long as the fixture.
class FieldsOfPeople : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        SearchTest::MakePeople(Folder + "people.sqlite");
        Table.SetDatabaseName(Folder + "people.sqlite");
        Table.SetTableName("people");
        Table.Open();
    }
    TTable Table{nullptr};
};

// Id, Amount, Born and Stamp reject an empty text, while Name and Active accept one. The last line
// shows that the plain check accepts an empty text for Amount, so the two routines differ only in
// the empty case. A null field gives false and does not throw.
TEST_F(FieldsOfPeople, AnEmptyTextNeedsAFieldThatTakesOne)
{
    EXPECT_FALSE(IsNonEmptyValidTextForField(Table.FieldByName("Id"), ""));
    EXPECT_FALSE(IsNonEmptyValidTextForField(Table.FieldByName("Amount"), ""));
    EXPECT_FALSE(IsNonEmptyValidTextForField(Table.FieldByName("Born"), ""));
    EXPECT_FALSE(IsNonEmptyValidTextForField(Table.FieldByName("Stamp"), ""));
    EXPECT_TRUE(IsNonEmptyValidTextForField(Table.FieldByName("Name"), ""));
    EXPECT_TRUE(IsNonEmptyValidTextForField(Table.FieldByName("Active"), ""));
    EXPECT_TRUE(IsNonEmptyValidTextForField(Table.FieldByName("Id"), "12"));
    EXPECT_FALSE(IsNonEmptyValidTextForField(Table.FieldByName("Id"), "twelve"));
    EXPECT_FALSE(IsNonEmptyValidTextForField(nullptr, "12"));
    EXPECT_TRUE(IsValidTextForField(Table.FieldByName("Amount"), ""));
}

// "NAME" finds the Name field, so the lookup ignores case. A null pointer, or a component that is
// no dataset, gives false instead of raising.
TEST_F(FieldsOfPeople, FieldsByNameWithoutCase)
{
    EXPECT_TRUE(DataSetHasField(&Table, "NAME"));
    EXPECT_FALSE(DataSetHasField(&Table, "Nope"));
    EXPECT_FALSE(DataSetHasField(nullptr, "Name"));
    TComponent NotADataSet(nullptr);
    EXPECT_FALSE(DataSetHasField(&NotADataSet, "Name"));
}

TEST_F(FieldsOfPeople, TheEnginesKeysReachPlainFieldsOfItsDatasetsOnly)
{
    TField* Name = Table.FieldByName("Name");
    EXPECT_FALSE(IsCalculatedOrLookupField(Name));
    EXPECT_FALSE(IsCalcLookupOrNonBDEField(Name));
    EXPECT_FALSE(IsCalcLookupOrNonBDEField(nullptr));

    // Both fields below take Other as their owner and are never deleted here.
    Table.Close();
    TTable Other(nullptr);
    auto* Calculated = new TStringField(&Other);
    Calculated->SetFieldName("Shown");
    // Marked calculated and attached to Other, this field is reported by both checks.
    Calculated->SetCalculated(true);
    Calculated->SetDataSet(&Other);
    EXPECT_TRUE(IsCalculatedOrLookupField(Calculated));
    EXPECT_TRUE(IsCalcLookupOrNonBDEField(Calculated));

    // A plain field without dataset is no field the engine cannot reach.
    auto* Loose = new TStringField(&Other);
    Loose->SetFieldName("Loose");
    EXPECT_FALSE(IsCalcLookupOrNonBDEField(Loose));
}

// The comparison follows the dataset's order: -1 when the first bookmark comes before the second,
// 1 when reversed, 0 for the same one. Each GetBookmark is paired with a FreeBookmark.
TEST_F(FieldsOfPeople, BookmarksInTheDatasetsOrder)
{
    Table.First();
    TBookmark First = Table.GetBookmark();
    Table.Next();
    TBookmark Second = Table.GetBookmark();
    EXPECT_EQ(CompareDataSetBookmarks(&Table, First, Second), -1);
    EXPECT_EQ(CompareDataSetBookmarks(&Table, Second, First), 1);
    EXPECT_EQ(CompareDataSetBookmarks(&Table, First, First), 0);
    Table.FreeBookmark(First);
    Table.FreeBookmark(Second);
}

} // namespace
