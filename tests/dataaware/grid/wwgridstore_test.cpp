// The stored column layout: the INI file as its golden file, the registry, parts holding the
// delimiter or '%' coming back whole, files of the old form read as before, the warnings of an
// unusable place or value, a failed rewrite warned about, and CheckNewFields.
#include "dataaware/grid/wwgridstore.h"

#include "platform/rtl/inifile.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

// Reads the bytes unchanged, so the \r\n line ends count when compared against the golden file.
std::string ReadAll(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

void WriteAll(const std::string& Path, const std::string& Text)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before any load reads it.
    std::ofstream(Path, std::ios::binary) << Text;
}

// Copies the list into a vector so gtest can compare and print it.
std::vector<std::string> Lines(const TStrings* List)
{
    std::vector<std::string> Result;
    for (int I = 0; I < List->Count(); ++I)
        Result.push_back(List->Strings(I));
    return Result;
}

class WwGridStoreTest : public GridTest {
protected:
    // Points registry storage at a file in the temporary folder through an environment variable.
    // It then gives the attributes an INI file in that folder and the section Customers.
    void SetUp() override
    {
        GridTest::SetUp();
        ::setenv("TARNWICK_REGISTRY", (Temp.Path() + "registry").c_str(), 1);
        Grid = MakeGrid(10);
        // Columns come from the Selected lines rather than the dataset's fields; one test turns
        // this back on.
        Grid->SetUseTFields(false);
        Attributes = std::make_unique<TwwIniAttributes>(Grid);
        Attributes->SetFileName(Temp.Path() + "layout.ini");
        Attributes->SetSectionName("Customers");
    }
    void TearDown() override
    {
        // The attributes are released first, the reverse of SetUp, since they were made on the
        // grid.
        Attributes.reset();
        ::unsetenv("TARNWICK_REGISTRY");
        GridTest::TearDown();
    }
    void SetLayout(const std::vector<std::string>& Layout)
    {
        TStringList List;
        for (const std::string& Line : Layout)
            List.Add(Line);
        // Each line is tab-separated: field, width, title, a T or F read-only flag, and an
        // optional group.
        Grid->SetSelected(&List);
    }

    TTestDBGrid* Grid = nullptr;
    std::unique_ptr<TwwIniAttributes> Attributes;
};

// The parts hold the default delimiter ';;', a '%' and a tilde, and the last line stops after its
// title.
const std::vector<std::string> Layout = {
    "Name\t20\tFull name\tF",
    "Qty\t6\tHow;;many\tT\tAmounts",
    "Price\t8\t50% off;\tF\tAmounts",
    "Born\t10\tBorn~on",
};

TEST_F(WwGridStoreTest, TheIniFileIsTheGoldenFileAndReadsBack)
{
    TScriptedDialogs Dialogs;
    std::vector<std::string> WithBlank = Layout;
    // A blank line goes in between the first two; the list read back holds only the four column
    // lines.
    WithBlank.insert(WithBlank.begin() + 1, "");
    SetLayout(WithBlank);
    Attributes->SaveLayout();
    EXPECT_EQ(ReadAll(Temp.Path() + "layout.ini"),
              ReadAll(TARNWICK_FIXTURES "/dataaware_grid/layout.ini"));

    // Another layout is set first, so the lines checked below can only come from the file. The
    // three-part Born line returns with F added.
    SetLayout({"Id\t4\tId\tF"});
    Attributes->LoadLayout();
    EXPECT_EQ(Lines(Grid->Selected()),
              (std::vector<std::string>{"Name\t20\tFull name\tF", "Qty\t6\tHow;;many\tT\tAmounts",
                                        "Price\t8\t50% off;\tF\tAmounts", "Born\t10\tBorn~on\tF"}));
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(WwGridStoreTest, TheRegistryKeepsTheSameLayoutAndLosesOldColumns)
{
    TScriptedDialogs Dialogs;
    Attributes->SetSaveToRegistry(true);
    Attributes->SetFileName("Software\\Tarnwick\\Grids");
    // Id and Flag are saved first, then Layout is saved to the same key. The load finds only
    // Layout's columns.
    SetLayout({"Id\t4\tId\tF", "Flag\t2\tOn\tF"});
    Attributes->SaveLayout();
    SetLayout(Layout);
    Attributes->SaveLayout();
    SetLayout({});
    Attributes->LoadLayout();
    EXPECT_EQ(Lines(Grid->Selected()),
              (std::vector<std::string>{"Name\t20\tFull name\tF", "Qty\t6\tHow;;many\tT\tAmounts",
                                        "Price\t8\t50% off;\tF\tAmounts", "Born\t10\tBorn~on\tF"}));
    EXPECT_TRUE(Dialogs.Calls().empty());
}

// Values written before parts were escaped: the delimiter splits them as it always did, and a
// '%' that is no escape stays.
TEST_F(WwGridStoreTest, OldFilesReadAsBefore)
{
    // These values are unescaped. Title 'a;;b' splits into two parts at the delimiter, while
    // '100%' and '%41%zz%' come back as written.
    WriteAll(Temp.Path() + "layout.ini", "[Customers]\r\n"
                                         "Name=20;;Name;;T;;Grp\r\n"
                                         "Qty=6;;a;;b;;F\r\n"
                                         "Price=8;;100%;;F\r\n"
                                         "Cost=8;;%41%zz%;;F\r\n");
    Attributes->LoadLayout();
    EXPECT_EQ(Lines(Grid->Selected()),
              (std::vector<std::string>{"Name\t20\tName\tT\tGrp", "Qty\t6\ta\tb\tF",
                                        "Price\t8\t100%\tF", "Cost\t8\t%41%zz%\tF"}));
}

TEST_F(WwGridStoreTest, PartsEscapeOnlyWhatTheyMust)
{
    struct Case {
        std::string Part;
        std::string Delimiter;
        std::string Stored;
    };
    // Only the delimiter's characters, '%' and the line break are encoded, as '%' plus two hex
    // digits. With '|' as the delimiter a lone ';' stays, and tildes and spaces never change.
    for (const Case& C : std::vector<Case>{{"a;;b", ";;", "a%3B%3Bb"},
                                           {"50%", ";;", "50%25"},
                                           {"a;b|c", "|", "a;b%7Cc"},
                                           {"line\nbreak", ";;", "line%0Abreak"},
                                           {"~ plain ~", ";;", "~ plain ~"}}) {
        SCOPED_TRACE(C.Part);
        EXPECT_EQ(wwEscapeLayoutPart(C.Part, C.Delimiter), C.Stored);
        EXPECT_EQ(wwUnescapeLayoutPart(C.Stored, C.Delimiter), C.Part);
    }
    std::string Line;
    // A value built from five parts splits back into the tab-separated line, key first.
    EXPECT_TRUE(wwLayoutLine("K", wwLayoutValue({"K", "1", "x;;y", "T", "G"}, ";;"), ";;", Line));
    EXPECT_EQ(Line, "K\t1\tx;;y\tT\tG");
    // A line of three parts is stored read-write; a sixth part is not stored.
    EXPECT_EQ(wwLayoutValue({"K", "1", "t"}, ";;"), "1;;t;;F");
    EXPECT_EQ(wwLayoutValue({"K", "1", "t", "T", "G", "X"}, ";;"), "1;;t;;T");
}

// Delimiters made of the escape's own characters ('%', hex digits) still split only where they
// were written: every part reads back whole.
TEST_F(WwGridStoreTest, AnyDelimiterReadsBack)
{
    // The parts hold '%', '4', 'A', 'B', ';' and an escape-like '%41', so every delimiter below
    // shares a character with them or with the escapes.
    const std::vector<std::string> Parts = {"K", "12", "50% of A;B 4", "T", "x%41y"};
    for (const std::string Delimiter :
         {"%", "4", "A", "%4", "1;", "%;", "AB", "0F", "%&#!~^$@", "g", ";;"}) {
        SCOPED_TRACE(Delimiter);
        const std::string Value = wwLayoutValue(Parts, Delimiter);
        std::string Line;
        ASSERT_TRUE(wwLayoutLine("K", Value, Delimiter, Line)) << Value;
        EXPECT_EQ(Line, "K\t12\t50% of A;B 4\tT\tx%41y") << Value;
    }
}

TEST_F(WwGridStoreTest, UnusablePlacesAndValuesWarn)
{
    struct Case {
        const char* Name;
        bool Registry;
        std::string FileName;
        std::string Delimiter;
        std::string Warning;
    };
    // Each case breaks one precondition: a registry save with an empty key, a file in a folder
    // that does not exist, or an empty delimiter.
    const std::vector<Case> Cases = {
        {"registry without a key", true, "", ";;", "FileName required when saving to registry"},
        {"missing folder", false, Temp.Path() + "none/layout.ini", ";;",
         "Directory does not exist"},
        {"no delimiter", false, Temp.Path() + "layout.ini", "", "Key delimiter required"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Attributes->SetSaveToRegistry(C.Registry);
        Attributes->SetFileName(C.FileName);
        Attributes->SetDelimiter(C.Delimiter);
        SetLayout(Layout);
        TScriptedDialogs Dialogs;
        // Two OK answers are queued: one for the save's warning and one for the load's.
        Dialogs.Answer(mrOk);
        Dialogs.Answer(mrOk);
        Attributes->SaveLayout();
        Attributes->LoadLayout();
        ASSERT_EQ(Dialogs.Calls().size(), 2u);
        for (const TDialogRequest& Call : Dialogs.Calls()) {
            EXPECT_EQ(Call.Text, C.Warning);
            EXPECT_EQ(Call.DlgType, mtWarning);
            EXPECT_EQ(Call.Buttons, TMsgDlgButtons{mbOK});
        }
        // After both warnings the grid keeps the layout it had.
        EXPECT_EQ(Lines(Grid->Selected()).size(), Layout.size());
    }
}

TEST_F(WwGridStoreTest, AValueWithoutTheDelimiterRestoresTheLayout)
{
    // The first value splits, but 'Qty=6' has no delimiter. The load warns once and puts back the
    // layout it found, dropping the Name line it had already read.
    WriteAll(Temp.Path() + "layout.ini", "[Customers]\r\nName=20;;Name;;F\r\nQty=6\r\n");
    SetLayout({"Id\t4\tId\tF"});
    {
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        Attributes->LoadLayout();
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text, "Key Delimiter Not Found");
    }
    EXPECT_EQ(Lines(Grid->Selected()), (std::vector<std::string>{"Id\t4\tId\tF"}));
}

TEST_F(WwGridStoreTest, CheckNewFieldsAddsTheColumnsTheStoreLacks)
{
    // The store keys 'qty' in lower case ahead of Name, while the grid has Name, Qty and Price.
    WriteAll(Temp.Path() + "layout.ini", "[Customers]\r\nqty=6;;Q;;F\r\nName=20;;N;;F\r\n");
    for (bool Check : {false, true}) {
        SCOPED_TRACE(Check);
        SetLayout({"Name\t20\tName\tF", "Qty\t6\tQty\tF", "Price\t8\tPrice\tF"});
        Attributes->SetCheckNewFields(Check);
        Attributes->LoadLayout();
        // The stored order and key spelling win. With CheckNewFields on, only Price is appended,
        // so 'qty' counts as Qty whatever the case.
        std::vector<std::string> Want = {"qty\t6\tQ\tF", "Name\t20\tN\tF"};
        if (Check)
            Want.push_back("Price\t8\tPrice\tF");
        EXPECT_EQ(Lines(Grid->Selected()), Want);
    }
}

// The fields lead with UseTFields: their widths and labels are stored, read-only from the field
// or from its line.
TEST_F(WwGridStoreTest, WithTFieldsTheFieldsAreStored)
{
    Grid->SetUseTFields(true);
    SetLayout({"Name\t12\tWho\tT", "Qty\t5\tHow many\tF"});
    ASSERT_GT(Grid->FieldCount(), 0);
    Attributes->SaveLayout();
    TIniFile Ini(Temp.Path() + "layout.ini");
    TField* Name = Table->FieldByName("Name");
    // The stored width and title are the field's DisplayWidth and DisplayLabel, not the line's 12
    // and 'Who'. The T and F still come from the lines.
    EXPECT_EQ(Ini.ReadString("Customers", "Name", ""),
              std::to_string(Name->DisplayWidth()) + ";;" + Name->DisplayLabel() + ";;T");
    TField* Qty = Table->FieldByName("Qty");
    EXPECT_EQ(Ini.ReadString("Customers", "Qty", ""),
              std::to_string(Qty->DisplayWidth()) + ";;" + Qty->DisplayLabel() + ";;F");
}

// A rewrite that fails (a file size limit stands in for a full disk, since root writes into any
// folder) leaves the old file and says so instead of dropping the save.
TEST_F(WwGridStoreTest, AFailedRewriteWarns)
{
    // The old file is over 8000 bytes, so no rewrite fits under the 4096-byte limit set below.
    const std::string Old =
        "[Other]\r\nbig=" + std::string(8000, 'v') + "\r\n[Customers]\r\nName=20;;N;;F\r\n";
    WriteAll(Temp.Path() + "layout.ini", Old);
    SetLayout(Layout);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    // The current limits are saved so that only the soft limit is lowered, and both can be put
    // back afterwards.
    rlimit Saved{};
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    rlimit Limit{4096, Saved.rlim_max};
    // SIGXFSZ is ignored so that passing the limit makes the write fail with EFBIG instead of
    // ending the process.
    auto OldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    Attributes->SaveLayout();
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    ::signal(SIGXFSZ, OldHandler);
    // The limit and handler are already restored, so a failing assertion here leaves the process
    // as it was.
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text,
              "Unable to write to " + Temp.Path() + "layout.ini: File too large");
    // The original content survives byte for byte, so the failed rewrite left the file as it was.
    EXPECT_EQ(ReadAll(Temp.Path() + "layout.ini"), Old);
}

} // namespace
