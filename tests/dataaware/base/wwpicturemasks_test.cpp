// The PictureMasks lines of a component, the table's own masks winning over them, the text
// check, and the key filter of a masked plain edit.
#include "dataaware/base/wwpicturemasks.h"

#include "platform/db/catalogue.h"
#include "platform/ui/sound.h"
#include "tests/dataaware/base/wwdbfixture.h"
#include "tests/platform/stdctrls/edittest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wwcommon;
using wwTest::SetLines;

namespace {

struct TLookup {
    std::string Mask;
    bool AutoFill;
    bool SecondFlag;
};

TLookup Lookup(TComponent* Owner, const std::string& FieldName, bool UseTableMask = true)
{
    TLookup Result{"?", false, false};
    LookupPictureMask(Owner, FieldName, UseTableMask, Result.AutoFill, Result.SecondFlag,
                      Result.Mask);
    return Result;
}

class wwPictureMasks : public wwTest::DataSetTest {};

} // namespace

TEST_F(wwPictureMasks, EntriesAreFoundWithoutCaseAndAbsentOnesGiveNoMask)
{
    TwwTable Owner(nullptr); // no table name: no masks of its own
    SetLines(Owner.PictureMasks(), {"Zip\t#####\tT\tF", "City\t*&\tF\tT", "Qty\t#\tx"});
    struct TCase {
        std::string Field;
        std::string Mask;
        bool AutoFill;
        bool SecondFlag;
    };
    const std::vector<TCase> Cases = {{"zip", "#####", true, false},
                                      {"City", "*&", false, true},
                                      {"Qty", "#", false, false},
                                      {"Name", "", true, true}};
    for (const TCase& Case : Cases) {
        TLookup Got = Lookup(&Owner, Case.Field);
        EXPECT_EQ(Got.Mask, Case.Mask) << Case.Field;
        EXPECT_EQ(Got.AutoFill, Case.AutoFill) << Case.Field;
        EXPECT_EQ(Got.SecondFlag, Case.SecondFlag) << Case.Field;
    }
    TComponent Plain(nullptr);
    EXPECT_EQ(Lookup(&Plain, "Zip").Mask, "");
}

TEST_F(wwPictureMasks, WritingUpdatesKeepsAppendsAndDeletesEntries)
{
    TwwTable Owner(nullptr);
    struct TCase {
        std::string Field, Mask;
        bool SetSecond, SetAutoFill, SetMask, Second, AutoFill;
        std::string Lines;
    };
    const std::vector<TCase> Cases = {
        // Every part set.
        {"zip", "###", true, true, true, true, true, "zip\t###\tT\tT\r\nCity\t*&\tF\tT\r\n"},
        // Parts not set keep the line's values.
        {"ZIP", "", false, true, false, false, false, "ZIP\t#####\tF\tF\r\nCity\t*&\tF\tT\r\n"},
        // A new field appended.
        {"Qty", "#", false, false, true, true, false,
         "Zip\t#####\tT\tF\r\nCity\t*&\tF\tT\r\nQty\t#\tF\tT\r\n"},
        // An empty mask deletes the entry; for a field without one, nothing changes.
        {"city", "", true, true, true, false, false, "Zip\t#####\tT\tF\r\n"},
        {"Name", "", true, true, true, false, false, "Zip\t#####\tT\tF\r\nCity\t*&\tF\tT\r\n"},
    };
    for (const TCase& Case : Cases) {
        SetLines(Owner.PictureMasks(), {"Zip\t#####\tT\tF", "City\t*&\tF\tT"});
        WritePictureMaskEntry(&Owner, Case.Field, Case.Mask, Case.SetSecond, Case.SetAutoFill,
                              Case.SetMask, Case.Second, Case.AutoFill);
        EXPECT_EQ(Owner.PictureMasks()->Text(), Case.Lines) << Case.Field;
    }
    TComponent Plain(nullptr);
    WritePictureMaskEntry(&Plain, "Zip", "#", true, true, true, true, true);
}

TEST_F(wwPictureMasks, TheTablesOwnMaskWinsAndRewritesTheEntry)
{
    {
        TDBFile File;
        File.Open(FileName);
        WriteValidityChecks(File, "stock", {{0, "City", "*&"}});
    }
    auto Table = NewTable();
    SetLines(Table->PictureMasks(), {"City\t###\tF\tT", "Name\t&*?\tT\tT"});
    EXPECT_EQ(GetTableStoredPictureMask(Table.get(), "City"), "*&");
    EXPECT_EQ(GetTableStoredPictureMask(Table.get(), "Colour"), "");

    TLookup Got = Lookup(Table.get(), "City");
    EXPECT_EQ(Got.Mask, "*&");
    EXPECT_FALSE(Got.AutoFill);
    EXPECT_TRUE(Got.SecondFlag);
    EXPECT_EQ(Table->PictureMasks()->Get(0), "City\t*&\tF\tT");
    // The table keeps its masks under the names as written; the list's line is found
    // without case, and now holds the table's mask.
    EXPECT_EQ(GetTableStoredPictureMask(Table.get(), "city"), "");
    EXPECT_EQ(Lookup(Table.get(), "city").Mask, "*&");
    // Without the switch, the list's own.
    SetLines(Table->PictureMasks(), {"City\t###\tF\tT"});
    EXPECT_EQ(Lookup(Table.get(), "City", false).Mask, "###");
    // A write cannot replace the table's mask.
    WritePictureMaskEntry(Table.get(), "City", "###", true, true, true, true, true);
    EXPECT_EQ(Table->PictureMasks()->Get(0), "City\t*&\tT\tT");
    // Only the table has one: it is returned, the list left alone.
    SetLines(Table->PictureMasks(), {});
    EXPECT_EQ(Lookup(Table.get(), "City").Mask, "*&");
    EXPECT_EQ(Table->PictureMasks()->Count(), 0);
}

TEST(wwPictureText, OnlyACompleteMatchPasses)
{
    struct TCase {
        std::string Mask, Text;
        bool Matches;
    };
    const std::vector<TCase> Cases = {
        {"", "anything", true}, {"", "", true},     {"###", "123", true},
        {"###", "12", false},   {"###", "", false}, {"###", "12a", false},
        {"*&", "Oslo", true},   {"[", "x", false}, // a mask that breaks the rules
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(TextMatchesPictureMask(Case.Mask, Case.Text), Case.Matches)
            << Case.Mask << " " << Case.Text;
}

namespace {

class wwMaskedEdit : public EditTest {
protected:
    // The key through the filter: whether handled, and the edit's text and selection after.
    bool Type(TEdit* Edit, char Key, const std::string& Mask, bool AutoFill = true)
    {
        char Typed = Key;
        bool Handled = HandlePictureMaskKey(Edit, Mask, AutoFill, Typed);
        if (Handled)
            EXPECT_EQ(Typed, 0);
        else
            EXPECT_EQ(Typed, Key);
        return Handled;
    }
};

} // namespace

TEST_F(wwMaskedEdit, KeysAtTheEndGoThroughTheMask)
{
    TEdit* Edit = MakeEdit("55");
    Edit->SetSelStart(2);
    EXPECT_TRUE(Type(Edit, '5', "###-####"));
    EXPECT_EQ(Edit->Text(), "555-"); // completed by auto-fill
    EXPECT_EQ(Edit->SelStart(), 4);

    EXPECT_TRUE(Type(Edit, '1', "###-####"));
    EXPECT_EQ(Edit->Text(), "555-1");
    EXPECT_EQ(Edit->SelStart(), 5);

    // A key the mask refuses beeps and changes nothing.
    TSoundRecorder Sounds;
    EXPECT_TRUE(Type(Edit, 'x', "###-####"));
    EXPECT_EQ(Edit->Text(), "555-1");
    EXPECT_EQ(Sounds.Entries().size(), 1u);

    // The whole text selected: replaced, the caret at the end.
    Edit->SetText("123");
    Edit->SetSelStart(0);
    Edit->SetSelLength(3);
    EXPECT_TRUE(Type(Edit, '9', "###"));
    EXPECT_EQ(Edit->Text(), "9");
    EXPECT_EQ(Edit->SelStart(), 1);
}

TEST_F(wwMaskedEdit, ControlKeysAndKeysInsideTheTextAreTheEdits)
{
    TEdit* Edit = MakeEdit("123");
    Edit->SetSelStart(1);
    EXPECT_FALSE(Type(Edit, '4', "####"));
    Edit->SetSelStart(3);
    EXPECT_FALSE(Type(Edit, '\b', "####"));
    EXPECT_FALSE(Type(Edit, '\xFF', "####"));
    EXPECT_EQ(Edit->Text(), "123");
}
