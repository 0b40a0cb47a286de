/*
 * Tests for the dataset field layer, run against a SQLite file. The Fields fixture creates a
 * fifteen-column "things" table holding one row in which only Id is set. It points a closed TTable
 * at that table, and each test opens, edits, posts or cancels it as it needs. The tests check
 * which field class each declared type opens as, how text is parsed, formatted and refused, and
 * how events fire. They also cover blob streams, memo lines, file saves that are killed midway,
 * and calculated and lookup fields. The calculated and lookup test uses the base fixture's Table
 * and its "people" table.
 */
#include "platform/db/field.h"

#include "platform/db/fieldkinds.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/stringlist.h"
#include "tests/platform/db/datasettesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using DBTest::DataSetTest;

namespace {

// Things: a field of each kind.
TTableDesc ThingsTable()
{
    // Each entry gives a name, a kind with two numbers, and a required flag. The test below reads
    // the two numbers back as Size and Precision: Exact comes back as 2 and 10, Raw as 4 and Label
    // as 8. Only Id is required.
    TTableDesc Table;
    Table.Name = "things";
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},       {"Price", {ftFloat, 0, 0}, false},
                    {"Amount", {ftCurrency, 0, 0}, false}, {"Exact", {ftBCD, 2, 10}, false},
                    {"Flag", {ftBoolean, 0, 0}, false},    {"Stamp", {ftDateTime, 0, 0}, false},
                    {"At", {ftTime, 0, 0}, false},         {"Small", {ftSmallint, 0, 0}, false},
                    {"W", {ftWord, 0, 0}, false},          {"Big", {ftLargeint, 0, 0}, false},
                    {"Notes", {ftMemo, 0, 0}, false},      {"Data", {ftBlob, 0, 0}, false},
                    {"Pic", {ftGraphic, 0, 0}, false},     {"Raw", {ftBytes, 4, 0}, false},
                    {"Label", {ftString, 8, 0}, false}};
    // A single index with an empty name, both primary and unique, on Id.
    Table.Indexes = {DBTest::IndexOf("", {DBTest::Key("Id")}, TIndexOptions{ixPrimary, ixUnique})};
    return Table;
}

// gtest builds this fixture afresh for each test. Every test therefore starts from a new table
// whose one row has only Id set.
class Fields : public DataSetTest {
protected:
    Fields()
    {
        // The file is local and is used only to create the table and its row. Things then opens
        // the same file by name.
        TDBFile File;
        File.Open(Folder + "people.sqlite");
        File.CreateTable(ThingsTable());
        // Only Id is given, so every other column starts null. Later checks depend on this, such
        // as Label showing as "<>" after a Cancel.
        TDBStatement Insert(File, "INSERT INTO things (Id) VALUES (1)");
        Insert.Execute();
        // Things is parented to Owner and left closed. The field defs test relies on it still
        // being inactive.
        Things = new TTable(&Owner);
        Things->SetName("Things");
        Things->SetDatabaseName(Folder + "people.sqlite");
        Things->SetTableName("things");
    }

    TTable* Things;
};

} // namespace

TEST_F(Fields, EachDeclaredTypeOpensAsItsFieldClass)
{
    Things->Open();
    const std::vector<std::pair<const char*, const char*>> Classes = {
        {"Id", "TLargeintField"},  {"Price", "TFloatField"},    {"Amount", "TCurrencyField"},
        {"Exact", "TBCDField"},    {"Flag", "TBooleanField"},   {"Stamp", "TDateTimeField"},
        {"At", "TTimeField"},      {"Small", "TSmallintField"}, {"W", "TWordField"},
        {"Big", "TLargeintField"}, {"Notes", "TMemoField"},     {"Data", "TBlobField"},
        {"Pic", "TGraphicField"},  {"Raw", "TBytesField"},      {"Label", "TStringField"}};
    for (const auto& [Name, Class] : Classes) {
        TField* Field = Things->FieldByName(Name);
        EXPECT_EQ(Field->ClassName(), Class) << Name;
        // FieldNo is one-based and here follows each field's position. Calculated fields break
        // this rule, as a later test shows.
        EXPECT_EQ(Field->FieldNo(), Field->Index() + 1) << Name;
    }
    EXPECT_EQ(Things->FieldByName("Exact")->Size(), 2);
    EXPECT_EQ(static_cast<TBCDField*>(Things->FieldByName("Exact"))->Precision(), 10);
    EXPECT_TRUE(Things->FieldByName("Id")->Required());
    EXPECT_TRUE(Things->FieldByName("Notes")->IsBlob());
    // Numeric fields are right-justified and string fields left-justified. A string field's
    // display width comes from its declared size.
    EXPECT_EQ(Things->FieldByName("Price")->Alignment(), taRightJustify);
    EXPECT_EQ(Things->FieldByName("Label")->Alignment(), taLeftJustify);
    EXPECT_EQ(Things->FieldByName("Label")->DisplayWidth(), 8);
}

TEST_F(Fields, TextsAndConversions)
{
    Things->Open();
    // The display format is applied to DisplayText and the edit format to EditText. For 1234.5
    // they give "1,234.50" and "1234.5".
    static_cast<TFloatField*>(Things->FieldByName("Price"))->SetDisplayFormat("#,##0.00");
    static_cast<TFloatField*>(Things->FieldByName("Price"))->SetEditFormat("0.##");
    // The true text comes first and the false text second. SetText then accepts "y" and "NO" as
    // well as these words.
    static_cast<TBooleanField*>(Things->FieldByName("Flag"))->SetDisplayValues("Yes;No");
    static_cast<TDateTimeField*>(Things->FieldByName("Stamp"))
        ->SetDisplayFormat("yyyy-mm-dd hh:nn");
    struct TCase {
        const char* Field;
        const char* Text;
        const char* DisplayText;
        const char* EditText;
    };
    // After each SetText, Text must equal EditText. Label cuts "abcdefghij" to its size of 8. An
    // empty text on Id leaves it null.
    const TCase Cases[] = {
        {"Price", "1234.5", "1,234.50", "1234.5"},
        {"Amount", "12.5", "$12.50", "12.50"},
        {"Exact", "12.345", "12.345", "12.345"},
        {"Flag", "y", "Yes", "Yes"},
        {"Flag", "NO", "No", "No"},
        {"Stamp", "2/3/2001 4:05:06 AM", "2001-02-03 04:05", "2/3/2001 4:05:06 AM"},
        {"Small", "-32768", "-32768", "-32768"},
        {"W", "65535", "65535", "65535"},
        {"Big", "9000000000", "9000000000", "9000000000"},
        {"Label", "abcdefghij", "abcdefgh", "abcdefgh"},
        {"Id", "", "", ""},
    };
    // Writing needs edit mode; the browse-mode case at the end shows the refusal.
    Things->Edit();
    for (const TCase& Case : Cases) {
        TField* Field = Things->FieldByName(Case.Field);
        Field->SetText(Case.Text);
        EXPECT_EQ(Field->DisplayText(), Case.DisplayText) << Case.Field << " " << Case.Text;
        EXPECT_EQ(Field->EditText(), Case.EditText) << Case.Field << " " << Case.Text;
        EXPECT_EQ(Field->Text(), Case.EditText) << Case.Field;
    }
    EXPECT_DOUBLE_EQ(Things->FieldByName("Price")->AsFloat(), 1234.5);
    // AsInteger rounds rather than truncating, so 1234.5 reads as 1235.
    EXPECT_EQ(Things->FieldByName("Price")->AsInteger(), 1235);
    // Currency keeps four decimals as a scaled integer, so 12.345 is 123450.
    EXPECT_EQ(Things->FieldByName("Exact")->AsCurrency(), Currency::FromScaled(123450));
    // The last Flag text was "NO", so the value is false.
    EXPECT_FALSE(Things->FieldByName("Flag")->AsBoolean());
    EXPECT_TRUE(Things->FieldByName("Id")->IsNull());
    EXPECT_EQ(static_cast<TLargeintField*>(Things->FieldByName("Big"))->AsLargeInt(), 9000000000LL);

    struct TError {
        const char* Field;
        const char* Text;
        const char* Message;
    };
    // Integer texts take no "$" or "0x" prefix. Smallint and word range errors quote their bounds.
    const TError Errors[] = {
        {"Id", "abc", "'abc' is not a valid integer value for field 'Id'"},
        {"Id", "$10", "'$10' is not a valid integer value for field 'Id'"}, // no hexadecimal
        {"Big", "0x10", "'0x10' is not a valid integer value for field 'Big'"},
        {"Small", "40000",
         "40000 is not a valid value for field 'Small'. The allowed range is -32768 to 32767"},
        {"W", "-1", "-1 is not a valid value for field 'W'. The allowed range is 0 to 65535"},
        {"Price", "1x", "'1x' is not a valid floating point value for field 'Price'"},
        {"Flag", "maybe", "'maybe' is not a valid boolean value for field 'Flag'"},
    };
    // ADD_FAILURE records a text that was taken without throwing and carries on to the next case.
    for (const TError& Case : Errors) {
        try {
            Things->FieldByName(Case.Field)->SetText(Case.Text);
            ADD_FAILURE() << Case.Field << " took " << Case.Text;
        } catch (const EDatabaseError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
    try {
        Things->FieldByName("Flag")->AsDateTime();
        ADD_FAILURE() << "a Boolean read as a date";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Cannot access field 'Flag' as type DateTime");
    }
    // A read-only field refuses a write even in edit mode. The message is prefixed with the
    // dataset's name.
    Things->FieldByName("Label")->SetReadOnly(true);
    try {
        Things->FieldByName("Label")->SetAsString("x");
        ADD_FAILURE() << "a read-only field took a value";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Things: Field 'Label' cannot be modified");
    }
    EXPECT_FALSE(Things->FieldByName("Label")->CanModify());
    EXPECT_TRUE(Things->FieldByName("Price")->CanModify());
    // Cancel returns the dataset to browse mode, so any later write must throw.
    Things->Cancel();
    try {
        Things->FieldByName("Price")->SetAsFloat(1);
        ADD_FAILURE() << "written in browse mode";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Things: Dataset not in edit or insert mode");
    }
}

// Money texts are read to four decimals from their digits; an amount past the range, or one the
// file's double would keep as another, is refused with words, never stored with its sign turned
// or its cents rounded away. A float text too small for a double is refused as one too large is.
TEST_F(Fields, MoneyAndFloatTextsAreStoredAsWrittenOrRefused)
{
    struct TCase {
        const char* Field;
        const char* Text;
        // A null Message marks a case that must store Stored. Any other case must fail with
        // exactly this text and leave the stored value unchanged.
        const char* Message; // nullptr: stored
        double Stored;
    };
    // The currency range is a 64-bit count of ten-thousandths, -922337203685477.5808 to .5807.
    // Values inside it but with more digits than a double holds are refused, while .5808 is past
    // the range. A fifth decimal is rounded to four, so -12.34565 is stored as -12.3457. 1e-400
    // underflows a double and is refused. 4.9e-324, the smallest subnormal, is kept, and 0e-400 is
    // plain zero.
    const TCase Cases[] = {
        {"Amount", "922337203685477.5807",
         "922337203685477.5807 has more digits than field 'Amount' can keep", 0},
        {"Amount", "922337203685477.58",
         "922337203685477.58 has more digits than field 'Amount' can keep", 0},
        {"Amount", "-922337203685477.5808",
         "-922337203685477.5808 has more digits than field 'Amount' can keep", 0},
        {"Amount", "922337203685477.5808",
         "922337203685477.5808 is not a valid value for field 'Amount'. The allowed range is "
         "-922337203685477.5808 to 922337203685477.5807",
         0},
        {"Amount", "900000000000000.99",
         "900000000000000.99 has more digits than field 'Amount' can keep", 0},
        {"Amount", "900719925474.0991", nullptr, 900719925474.0991},
        {"Amount", "-12.34565", nullptr, -12.3457},
        {"Amount", "1e3.5", "'1e3.5' is not a valid floating point value for field 'Amount'", 0},
        {"Exact", "922337203685477.5807",
         "922337203685477.5807 has more digits than field 'Exact' can keep", 0},
        {"Exact", "900000000000000.99",
         "900000000000000.99 has more digits than field 'Exact' can keep", 0},
        {"Exact", "12.3456", nullptr, 12.3456},
        // no double reads back as this amount: its neighbour would be stored
        {"Exact", "-826769655541.721",
         "-826769655541.721 has more digits than field 'Exact' can keep", 0},
        {"Exact", "-826769655541.7209", nullptr, -826769655541.7209},
        {"Price", "1e-400", "'1e-400' is not a valid floating point value for field 'Price'", 0},
        {"Price", "-1e-400", "'-1e-400' is not a valid floating point value for field 'Price'", 0},
        {"Price", "4.9e-324", nullptr, 4.9e-324},
        {"Price", "0e-400", nullptr, 0},
    };
    Things->Open();
    // Each case closes and reopens the table, so the value checked is the one read back from the
    // file, not the edit buffer.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Field) + " " + Case.Text);
        Things->Edit();
        TField* Field = Things->FieldByName(Case.Field);
        // Taken before the write so that a refused case can be shown to have left the old value in
        // place.
        const std::string Before = Field->AsString();
        std::string Message;
        try {
            Field->SetText(Case.Text);
            Things->Post();
        } catch (const EDatabaseError& E) {
            Message = E.Message();
            // On a refusal the edit is cancelled, so the Close that follows discards nothing.
            Things->Cancel();
        }
        Things->Close();
        Things->Open();
        Field = Things->FieldByName(Case.Field);
        if (Case.Message != nullptr) {
            EXPECT_EQ(Message, Case.Message);
            EXPECT_EQ(Field->AsString(), Before);
        } else {
            EXPECT_EQ(Message, "");
            // This is an exact double comparison: the stored value must be exactly what the
            // literal reads as.
            EXPECT_EQ(Field->AsFloat(), Case.Stored);
        }
    }
}

// The text setters clear a field given an empty text, a string field as any other: what the user
// emptied holds no value. The string setter stores the empty string it is given.
TEST_F(Fields, AnEmptyTextClearsEveryKindOfField)
{
    Things->Open();
    const std::pair<const char*, const char*> Values[] = {
        {"Label", "x"},   {"Price", "1"},        {"Amount", "1"}, {"Exact", "1"},
        {"Flag", "True"}, {"Stamp", "1/2/2001"}, {"Small", "1"},  {"Big", "1"},
    };
    // Each field is cleared twice, once through SetText and once through SetEditText. Cancel keeps
    // the shared row unchanged for the next field.
    for (const auto& [Name, Text] : Values) {
        SCOPED_TRACE(Name);
        Things->Edit();
        TField* Field = Things->FieldByName(Name);
        Field->SetText(Text);
        ASSERT_FALSE(Field->IsNull());
        Field->SetText("");
        EXPECT_TRUE(Field->IsNull());
        Field->SetText(Text);
        Field->SetEditText("");
        EXPECT_TRUE(Field->IsNull());
        Things->Cancel();
    }
    Things->Edit();
    // Unlike the text setters, SetAsString keeps an empty string as a value rather than a null.
    Things->FieldByName("Label")->SetAsString("");
    EXPECT_FALSE(Things->FieldByName("Label")->IsNull());
    Things->Cancel();
}

TEST_F(Fields, AStringFieldsSizeCountsCharacters)
{
    Things->Open();
    Things->Edit();
    TField* Label = Things->FieldByName("Label"); // size 8
    // Eight characters in a multi-byte encoding, so the text is longer in bytes than the field's
    // size of 8. It is still kept whole.
    const std::string Eight = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xC3\xA9\xC3\xA9\xC3\xA9";
    Label->SetAsString(Eight);
    EXPECT_EQ(Label->AsString(), Eight);
    // Two more characters are appended and dropped, and the cut never falls inside a multi-byte
    // character.
    Label->SetAsString(Eight + "\xC3\xA9x"); // cut after the eighth, never inside one
    EXPECT_EQ(Label->AsString(), Eight);
    Things->Cancel();
}

TEST_F(Fields, ValidCharactersMasksAndEvents)
{
    Things->Open();
    struct TCase {
        const char* Field;
        char Ch;
        bool Valid;
    };
    // Integer fields take digits and a minus sign but no letter or dot. Float fields take a dot
    // and an exponent 'e'. Strings take any character, and BCD takes a dot.
    const TCase Cases[] = {{"Id", '5', true},     {"Id", '-', true},    {"Id", 'a', false},
                           {"Id", '.', false},    {"Price", '.', true}, {"Price", 'e', true},
                           {"Price", 'x', false}, {"Label", 'x', true}, {"Exact", '.', true}};
    for (const TCase& Case : Cases)
        EXPECT_EQ(Things->FieldByName(Case.Field)->IsValidChar(Case.Ch), Case.Valid)
            << Case.Field << " " << Case.Ch;

    TField* Label = Things->FieldByName("Label");
    Label->SetEditMask(">LL;0;_");
    EXPECT_EQ(Label->EditMask(), ">LL;0;_");
    std::vector<std::string> Heard;
    // OnSetText replaces the normal parse; here it doubles the text. Its SetAsString then fires
    // OnValidate, which already sees the new value, and OnChange after it.
    Label->OnValidate = [&](TField* F) { Heard.push_back("validate " + F->AsString()); };
    Label->OnChange = [&](TField* F) { Heard.push_back("change " + F->FieldName()); };
    // The Display flag tells the display request apart from the edit request, so the two texts
    // differ.
    Label->OnGetText = [&](TField* F, std::string& Text, bool Display) {
        Text = (Display ? "<" : "[") + F->AsString() + (Display ? ">" : "]");
    };
    Label->OnSetText = [&](TField* F, const std::string& Text) { F->SetAsString(Text + Text); };
    Things->Edit();
    Label->SetText("ab");
    EXPECT_EQ(Heard, (std::vector<std::string>{"validate abab", "change Label"}));
    EXPECT_EQ(Label->DisplayText(), "<abab>");
    EXPECT_EQ(Label->EditText(), "[abab]");
    // A throwing OnValidate rejects the value, and the field keeps "abab".
    Label->OnValidate = [](TField*) { throw EDatabaseError("refused"); };
    EXPECT_THROW(Label->SetAsString("zz"), EDatabaseError);
    EXPECT_EQ(Label->AsString(), "abab");
    Things->Cancel();
    // The row's Label is null again after Cancel, so the handler wraps an empty string.
    EXPECT_EQ(Label->DisplayText(), "<>");
    // DisplayLabel defaults to the field name, and DisplayName follows the label once one is set.
    EXPECT_EQ(Label->DisplayLabel(), "Label");
    Label->SetDisplayLabel("Tag");
    EXPECT_EQ(Label->DisplayName(), "Tag");
}

TEST_F(Fields, BlobsThroughTheirStreams)
{
    Things->Open();
    auto* Data = static_cast<TBlobField*>(Things->FieldByName("Data"));
    auto* Notes = static_cast<TMemoField*>(Things->FieldByName("Notes"));
    // A null blob or memo shows its kind in lower case; once it holds data, the same text is in
    // upper case.
    EXPECT_EQ(Data->DisplayText(), "(blob)");
    EXPECT_EQ(Notes->DisplayText(), "(memo)");
    // The explicit length of 12 keeps the embedded NUL bytes in the string.
    const std::string Bytes("\x00\x01\xFFwith nul", 12);
    Things->Edit();
    {
        // The bytes are written in two pieces, and the stream is destroyed at the end of the
        // block, before Post.
        std::unique_ptr<TStream> Stream(Things->CreateBlobStream(Data, bmWrite));
        Stream->WriteBuffer(Bytes.data(), 6);
        Stream->WriteBuffer(Bytes.data() + 6, 6);
    }
    Notes->SetAsString("line one\nline two");
    Things->Post();
    Things->Refresh();
    EXPECT_EQ(Data->DisplayText(), "(BLOB)");
    EXPECT_EQ(Notes->DisplayText(), "(MEMO)");
    EXPECT_EQ(Notes->EditText(), "line one\nline two");
    EXPECT_EQ(Data->BlobSize(), 12);
    {
        std::unique_ptr<TStream> Stream(Things->CreateBlobStream(Data, bmRead));
        std::string Read(static_cast<std::size_t>(Stream->Size()), '\0');
        Stream->ReadBuffer(Read.data(), Stream->Size());
        EXPECT_EQ(Read, Bytes);
        // A stream opened for reading refuses writes with a stream error, not a database error.
        EXPECT_THROW(Stream->WriteBuffer("x", 1), EStreamError);
    }
    TStringStream Saved("");
    Data->SaveToStream(&Saved);
    EXPECT_EQ(Saved.DataString(), Bytes);
    Things->Edit();
    {
        // Read-write mode starts from the stored bytes. Byte 3 is overwritten with 'W' and
        // SetSize(4) drops the rest, giving 00 01 FF 'W'.
        std::unique_ptr<TStream> Stream(Things->CreateBlobStream(Data, bmReadWrite));
        Stream->Seek(3, soBeginning);
        Stream->WriteBuffer("W", 1);
        Stream->SetSize(4);
    }
    Things->Post();
    EXPECT_EQ(Data->AsString(), std::string("\x00\x01\xFFW", 4));
    // Asking for a blob stream on a non-blob field throws.
    EXPECT_THROW(Things->CreateBlobStream(Things->FieldByName("Id"), bmRead), EDatabaseError);
}

// A save killed at any moment leaves the file that was there or the whole new one: a child
// process saves a blob of 8 MiB over an old file and is killed after a random delay.
TEST_F(Fields, ABlobSaveKilledMidwayLeavesTheOldFileOrTheNewOneWhole)
{
    Things->Open();
    auto* Data = static_cast<TBlobField*>(Things->FieldByName("Data"));
    // 8 << 20 is 8,388,608 bytes, large enough that a save takes measurable time.
    const std::string New(8 << 20, 'n');
    Things->Edit();
    Data->SetAsString(New);
    Things->Post();
    const std::string Old = "the old picture";
    const std::string Name = Folder + "saved.bin";
    // The fixed seed makes the sequence of kill delays the same on every run.
    std::mt19937 Random(20261214);
    int Cut = 0;
    for (int Round = 0; Round < 30; ++Round) {
        {
            // Every round starts from the short old file, so a partial write would show up as
            // neither content.
            std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
            Out << Old;
        }
        // The pipe makes the parent wait until the child is running before the delay starts.
        int Ready[2];
        ASSERT_EQ(::pipe(Ready), 0);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::close(Ready[0]);
            // If the child cannot signal, it exits with 3, and the parent's one-byte read fails
            // its assertion.
            if (::write(Ready[1], "R", 1) != 1)
                ::_exit(3);
            // _exit skips the child's atexit handlers and stdio flushing, so only the save itself
            // touches shared state.
            Data->SaveToFile(Name);
            ::_exit(0);
        }
        ::close(Ready[1]);
        char C = 0;
        ASSERT_EQ(::read(Ready[0], &C, 1), 1);
        ::close(Ready[0]);
        // A delay of 0 to 20000 microseconds, so kills land at different points of the save.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(Random)));
        ::kill(Child, SIGKILL);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        std::ifstream In(Name, std::ios::binary);
        const std::string Read((std::istreambuf_iterator<char>(In)),
                               std::istreambuf_iterator<char>());
        // Any content other than Old or New counts as a cut file, and so does an empty one.
        if (Read != Old && Read != New)
            ++Cut;
    }
    EXPECT_EQ(Cut, 0) << "saves left a cut or empty file";
}

TEST_F(Fields, AMemoTakesAndGivesLines)
{
    Things->Open();
    auto* Notes = static_cast<TMemoField*>(Things->FieldByName("Notes"));
    TStringList Lines;
    Lines.Add("line one");
    Lines.Add("line two");
    Things->Edit();
    // Assigning a string list stores its lines. AsString then matches the list's own stream
    // output, line separators included.
    Notes->Assign(&Lines);
    Things->Post();
    TStringStream Expected("");
    Lines.SaveToStream(&Expected);
    EXPECT_EQ(Notes->AsString(), Expected.DataString());
    TStringList Back;
    // Assign from the field reads the memo back into lines.
    Back.Assign(Notes);
    EXPECT_TRUE(Back.Equals(&Lines));
}

TEST_F(Fields, CalculatedAndLookupFields)
{
    // Persistent fields made before opening: the data fields and two more.
    for (const char* Name : {"Id", "Name", "City"}) {
        // Id becomes an integer field only while Table's field defs are still empty; every other
        // name becomes a string field of size 30. Fields attached before Open are persistent, so
        // DefaultFields is false afterwards.
        TField* Field = Table->FieldDefs()->Count() == 0 && std::string(Name) == "Id"
                            ? static_cast<TField*>(new TIntegerField(&Owner))
                            : static_cast<TField*>(new TStringField(&Owner));
        if (std::string(Name) != "Id")
            Field->SetSize(30);
        Field->SetFieldName(Name);
        Field->SetDataSet(Table);
    }
    // A calculated field has no column. Its FieldNo is negative and OnCalcFields fills it in.
    auto* Shout = new TStringField(&Owner);
    Shout->SetFieldName("Shout");
    Shout->SetCalculated(true);
    Shout->SetDataSet(Table);
    // For the current row's City, the lookup takes Id from the first Cities row with the same
    // City.
    auto* Ranked = new TIntegerField(&Owner);
    Ranked->SetFieldName("Ranked");
    Ranked->SetLookup(true);
    Ranked->SetKeyFields("City");
    Ranked->SetLookupKeyFields("City");
    Ranked->SetLookupResultField("Id");
    Ranked->SetDataSet(Table);
    auto* Cities = new TTable(&Owner);
    Cities->SetDatabaseName(Folder + "people.sqlite");
    Cities->SetTableName("people");
    Ranked->SetLookupDataSet(Cities);
    Cities->Open();
    // Moving 5 from the first record puts Cities on Id 6. Later checks show that neither lookups
    // nor Lookup calls move it.
    Cities->MoveBy(5);

    int Calculated = 0;
    // Calls are counted to show that OnCalcFields runs once the table opens.
    Table->OnCalcFields = [&](TDataSet* DataSet) {
        ++Calculated;
        DataSet->FieldByName("Shout")->SetAsString(DataSet->FieldByName("Name")->AsString() + "!");
    };
    Table->Open();
    EXPECT_FALSE(Table->DefaultFields());
    EXPECT_EQ(Table->FieldCount(), 5);
    EXPECT_LT(Table->FieldByName("Shout")->FieldNo(), 0);
    EXPECT_GT(Calculated, 0);
    // Three moves from the first record reach the fourth person, whose name gives "P4!".
    Table->MoveBy(3);
    EXPECT_EQ(Shout->AsString(), "P4!");
    // The first person of each city: 3 in Oslo (Id % 3 == 0), 1 in Bergen, 2 in Alta.
    EXPECT_EQ(Table->FieldByName("City")->AsString(), "Bergen");
    EXPECT_EQ(Ranked->AsInteger(), 1);
    Table->Next();
    EXPECT_EQ(Ranked->AsInteger(), 2);
    EXPECT_EQ(Cities->FieldByName("Id")->AsInteger(), 6);
    Table->Edit();
    // A change to Name during edit re-runs the calculation straight away.
    Table->FieldByName("Name")->SetAsString("Zed");
    EXPECT_EQ(Shout->AsString(), "Zed!");
    // Changing City re-resolves the lookup: the first Oslo person is Id 3.
    Table->FieldByName("City")->SetAsString("Oslo");
    EXPECT_EQ(Ranked->AsInteger(), 3);
    Table->Cancel();
    // Cancel restores the fifth record's values, so the calculation shows "P5!" again.
    EXPECT_EQ(Shout->AsString(), "P5!");
    // A lookup field cannot use its own dataset as its lookup dataset.
    EXPECT_THROW(Ranked->SetLookupDataSet(Table), EDatabaseError);

    // With several result fields, Lookup returns an array; element 0 is Name.
    EXPECT_EQ(Cities->Lookup("City", Variant("Alta"), "Name;Id")[0].AsString(), "P2");
    EXPECT_TRUE(Cities->Lookup("City", Variant("Nowhere"), "Name").IsNull());
    // Several key fields are joined with ';' and matched against a VarArrayOf of values.
    EXPECT_EQ(Cities->Lookup("Id;City", VarArrayOf({7, "Bergen"}), "Name").AsString(), "P7");
    EXPECT_EQ(Cities->FieldByName("Id")->AsInteger(), 6);
}

TEST_F(Fields, FieldDefsUpdateReadsTheTableWithoutOpening)
{
    // Update reads the column descriptions from the file without opening the table.
    Things->FieldDefs()->Update();
    EXPECT_FALSE(Things->Active());
    ASSERT_EQ(Things->FieldDefs()->Count(), 15);
    // Items is zero-based, so index 3 is the fourth column, Exact.
    EXPECT_EQ(Things->FieldDefs()->Items(3)->Name(), "Exact");
    EXPECT_EQ(Things->FieldDefs()->Items(3)->DataType(), ftBCD);
    // Find ignores case, so "label" finds Label.
    EXPECT_EQ(Things->FieldDefs()->Find("label")->Size(), 8);
    // FieldNo is one-based, so Raw, the fourteenth column, is 14.
    EXPECT_EQ(Things->FieldDefs()->Find("Raw")->FieldNo(), 14);
    auto Names = std::make_unique<TStringList>();
    Things->GetFieldNames(Names.get());
    EXPECT_EQ(Names->Count(), 15);
}
