// The data-bound edit through injected keys and messages: the window's read-only state follows
// the link, picture typing and the exit check, space-bar dates, the numeric filter, text to
// field by type (the strict time check included), pasting one line, and keys for a grid parent.
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/table.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/sound.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Grid that counts the key-downs it receives, so a test can see that a key left the edit and
// reached the grid.
class TTestGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;
    int KeysDown = 0;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        ++KeysDown;
        TCustomGrid::KeyDown(Key, Shift);
    }
};

// Fixture with a one-record table holding a column of each kind the edit converts text to, opened
// through a data source on the form.
class WwDBEditTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // FormatSettings is global, so it is kept here and restored in TearDown.
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        // The clock is fixed at 5 March 2026 14:07:09, so the date parts filled from now are the
        // same on every run.
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0); });
        TDBFile File;
        File.Open(DBName());
        TTableDesc Desc;
        Desc.Name = "things";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},   {"Name", {ftString, 10, 0}, false},
                       {"Qty", {ftInteger, 0, 0}, false}, {"Price", {ftFloat, 0, 0}, false},
                       {"Born", {ftDate, 0, 0}, false},   {"Stamp", {ftDateTime, 0, 0}, false},
                       {"Notes", {ftMemo, 0, 0}, false}};
        File.CreateTable(Desc);
        // The one record is Id 1, Name Ann, Qty 3, Price 2.5, Born 12 March 2001, Stamp 12 March
        // 2001 10:30 and Notes first; tests that refuse a write check these values afterwards.
        File.Execute("INSERT INTO things VALUES (1, 'Ann', 3, 2.5, '2001-03-12', "
                     "'2001-03-12 10:30:00', 'first')");
        Table = new TTable(Form);
        Table->SetDatabaseName(DBName());
        Table->SetTableName("things.db");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Table->Open();
    }
    void TearDown() override
    {
        // Undoes the two global changes SetUp made before the base class tears the form down.
        FormatSettings = SavedSettings;
        SetNowSource(nullptr);
        EditTest::TearDown();
    }
    std::string DBName() const { return Temp.Path() + "things.sqlite"; }

    // The edit is focused so that the injected keys go to it; every bound edit sits at 10,10.
    TwwDBEdit* MakeBound(const std::string& FieldName)
    {
        auto* Edit = Make<TwwDBEdit>(10, 10, 200, 21);
        Edit->SetDataSource(Source);
        Edit->SetDataField(FieldName);
        Focus(Edit);
        return Edit;
    }
    // Unbound edit at 10,40 with no data source; the default empty mask leaves the picture without
    // a mask.
    TwwDBEdit* MakeUnbound(const std::string& Mask = {})
    {
        auto* Edit = Make<TwwDBEdit>(10, 40, 200, 21);
        Edit->Picture()->SetPictureMask(Mask);
        Focus(Edit);
        return Edit;
    }
    // The qualified call reads TCustomEdit's read-only state, which is the window's own, rather
    // than anything TwwDBEdit's ReadOnly reports.
    static bool WindowReadOnly(TwwDBEdit* Edit) { return Edit->TCustomEdit::ReadOnly(); }
    static void End(TwwDBEdit* Edit)
    {
        // The caret goes after the last byte with nothing selected, so typed keys append.
        Edit->SetSelStart(static_cast<int>(Edit->Text().size()));
        Edit->SetSelLength(0);
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
    TTable* Table = nullptr;
    TDataSource* Source = nullptr;
};

TEST_F(WwDBEditTest, WindowReadOnlyFollowsTheLink)
{
    auto* Unbound = new TwwDBEdit(Form);
    EXPECT_TRUE(WindowReadOnly(Unbound)); // made read-only, opened by loading or typing
    TwwDBEdit* Edit = MakeBound("Name");
    EXPECT_EQ(Edit->Text(), "Ann");
    EXPECT_TRUE(WindowReadOnly(Edit));
    // A typed key puts the dataset into dsEdit through the link, and that opens the window; Cancel
    // closes both and brings back the field's text.
    TypeText("x");
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_FALSE(WindowReadOnly(Edit));
    Table->Cancel();
    EXPECT_TRUE(WindowReadOnly(Edit));
    EXPECT_EQ(Edit->Text(), "Ann");
}

TEST_F(WwDBEditTest, PictureTypingAndTheExitCheck)
{
    TwwDBEdit* Edit = MakeUnbound("(###)###-####");
    int Checks = 0;
    bool LastPassed = true;
    // Counts every check, and LastPassed keeps only the most recent result.
    Edit->OnCheckValue = [&](TObject*, bool Passed) {
        ++Checks;
        LastPassed = Passed;
    };
    // The literals ')' and '-' are filled in as the typing reaches them, giving "(555)123-".
    TypeText("(555123");
    EXPECT_EQ(Edit->Text(), "(555)123-");
    EXPECT_GT(Checks, 0);
    // Four digits are still missing, so the latest check fails.
    EXPECT_FALSE(LastPassed);
    // Leaving with an unfinished text is refused...
    auto* Other = Make<TEdit>(10, 80, 100, 21);
    // The focus change is acted on only after the messages are pumped.
    Other->SetFocus();
    PumpEdits();
    EXPECT_TRUE(Edit->Focused());
    // ...unless invalid exits are allowed.
    Edit->Picture()->SetAllowInvalidExit(true);
    Other->SetFocus();
    PumpEdits();
    EXPECT_TRUE(Other->Focused());
}

TEST_F(WwDBEditTest, FullTextRefusesMore)
{
    TwwDBEdit* Edit = MakeUnbound("##-##");
    // The blank typed at the '-' position stands for that literal.
    TypeText("12 34");
    EXPECT_EQ(Edit->Text(), "12-34");
    // All four digit places are taken, so the 5 is refused.
    TypeText("5");
    EXPECT_EQ(Edit->Text(), "12-34");
}

TEST_F(WwDBEditTest, SpaceBarCompletesADate)
{
    TwwDBEdit* Edit = MakeBound("Born");
    // With the field's text selected, each space fills the next part from the fixed now together
    // with its separator: month 3, then day 5, then year 2026.
    Edit->SelectAll();
    TypeText(" ");
    EXPECT_EQ(Edit->Text(), "3/");
    TypeText(" ");
    EXPECT_EQ(Edit->Text(), "3/5/");
    TypeText(" ");
    EXPECT_EQ(Edit->Text(), "3/5/2026");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Born")->AsDateTime(), EncodeDate(2026, 3, 5));
}

// A time typed with its marker after a blank, in a field whose format writes no seconds: the
// blanks complete the date and the minutes, and the text is stored as typed.
TEST_F(WwDBEditTest, ATimeWithABlankBeforeItsMarkerIsTypedAsItReads)
{
    auto* Stamp = static_cast<TDateTimeField*>(Table->FieldByName("Stamp"));
    Stamp->SetDisplayFormat("mm/dd/yyyy hh:nn AMPM");
    // 2024 is a leap year, so 2/29 is valid; 12:00 AM is midnight (time 0), 12:30 PM is 12:30 and
    // 9:05 PM is 21:05.
    for (const auto& [Typed, Stored] : std::vector<std::pair<std::string, TDateTime>>{
             {"2/29/2024 12:00 AM", EncodeDate(2024, 2, 29)},
             {"2/29/2024 12:30 PM", EncodeDate(2024, 2, 29) + EncodeTime(12, 30, 0, 0)},
             {"3/1/2024 9:05 PM", EncodeDate(2024, 3, 1) + EncodeTime(21, 5, 0, 0)}}) {
        SCOPED_TRACE(Typed);
        TwwDBEdit* Edit = MakeBound("Stamp");
        Edit->SelectAll();
        TypeText(Typed);
        EXPECT_EQ(Edit->Text(), Typed);
        Table->Post();
        EXPECT_DOUBLE_EQ(Stamp->AsDateTime(), Stored);
        // Deleted each round, so the next edit is the only one bound to Stamp.
        delete Edit;
    }
}

TEST_F(WwDBEditTest, NumericFilterWithADisplayFormat)
{
    static_cast<TNumericField*>(Table->FieldByName("Qty"))->SetDisplayFormat("#,##0");
    static_cast<TNumericField*>(Table->FieldByName("Price"))->SetDisplayFormat("#,##0.00");
    TwwDBEdit* Qty = MakeBound("Qty");
    End(Qty);
    // The integer field keeps out '.' and 'a'; only the 7 joins its text "3".
    TypeText(".a7");
    EXPECT_EQ(Qty->Text(), "37");
    TwwDBEdit* Price = MakeBound("Price");
    End(Price);
    // A float takes an exponent mark after its digits, so "2.50" becomes "2.50e".
    TypeText("e");
    EXPECT_EQ(Price->Text(), "2.50e");
}

TEST_F(WwDBEditTest, TextToFieldByType)
{
    static_cast<TNumericField*>(Table->FieldByName("Price"))->SetDisplayFormat("#,##0.00");
    TwwDBEdit* Price = MakeBound("Price");
    Price->SelectAll();
    TypeText("1234.5");
    TwwDBEdit* Stamp = MakeBound("Stamp");
    Stamp->SetAutoFillDate(false); // blanks typed as they are
    Stamp->SelectAll();
    // With filling off, the two-digit year 03 is read as 2003.
    TypeText("3/4/03 1:15 PM");
    TwwDBEdit* Notes = MakeBound("Notes");
    Notes->SelectAll();
    TypeText("second");
    // One Post writes the texts of all three edits, each converted by its field's type.
    Table->Post();
    EXPECT_DOUBLE_EQ(Table->FieldByName("Price")->AsFloat(), 1234.5);
    EXPECT_DOUBLE_EQ(Table->FieldByName("Stamp")->AsDateTime(),
                     EncodeDate(2003, 3, 4) + EncodeTime(13, 15, 0, 0));
    EXPECT_EQ(Table->FieldByName("Notes")->AsString(), "second");
}

TEST_F(WwDBEditTest, ADateTheStrictConversionRejectsLeavesTheFieldAlone)
{
    const TDateTime Before = Table->FieldByName("Stamp")->AsDateTime();
    TwwDBEdit* Stamp = MakeBound("Stamp");
    Stamp->SelectAll();
    // A month written as a name fails the strict conversion, so Post throws and Stamp keeps its
    // value.
    TypeText("12/Mar/2001");
    EXPECT_THROW(Table->Post(), EConvertError);
    EXPECT_DOUBLE_EQ(Table->FieldByName("Stamp")->AsDateTime(), Before);
}

TEST_F(WwDBEditTest, PastingKeepsTheFirstLineAndTheClipboard)
{
    TwwDBEdit* Edit = MakeUnbound();
    // Without a border, the edit keeps only the part before the first line break.
    Edit->SetBorderStyle(bsNone);
    Clipboard()->SetAsText("one\r\ntwo");
    Send(Edit, WM_PASTE);
    EXPECT_EQ(Edit->Text(), "one");
    EXPECT_EQ(Clipboard()->AsText(), "one\r\ntwo");
}

TEST_F(WwDBEditTest, LeftAtTheStartGoesToTheGrid)
{
    auto* Grid = new TTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 100, 300, 150);
    TGridOptions Options = Grid->Options();
    Options.Include(goAlwaysShowEditor);
    Grid->SetOptions(Options);
    // The grid owns the edit and is its parent, so the edit's keys can go to the grid.
    auto* Edit = new TwwDBEdit(Grid);
    Edit->SetParent(Grid);
    Edit->SetBounds(2, 2, 80, 18);
    // Nothing is linked to this edit to open its window, so it is opened directly.
    Edit->TCustomEdit::SetReadOnly(false);
    Edit->SetText("abc");
    Focus(Edit);
    Edit->SetSelStart(1);
    Edit->SetSelLength(0);
    // The first Left moves the caret from 1 to 0, and the edit keeps the focus; the second, at 0,
    // hands focus to the grid, which gets exactly one KeyDown.
    PressKey(VK_LEFT);
    EXPECT_TRUE(Edit->Focused()); // in the middle: stays
    PressKey(VK_LEFT);
    EXPECT_TRUE(Grid->Focused()); // at the start: the grid's
    EXPECT_EQ(Grid->KeysDown, 1);
}

TEST_F(WwDBEditTest, AnswersItsLinkAndTakesTheFieldsEditMaskWithoutAPicture)
{
    Table->FieldByName("Name")->SetEditMask(">LLL;1;_");
    TwwDBEdit* Edit = MakeBound("Name");
    // GetDataLink answers the edit's own link.
    EXPECT_EQ(GetDataLink(Edit), Edit->DataLink());
    TwwDBPicture Masked(nullptr);
    Masked.SetPictureMask("&&&");
    // A picture with a mask takes the place of the field's edit mask, so EditMask is empty; a
    // picture without one lets the field's mask through.
    Edit->SetPicture(&Masked);
    EXPECT_EQ(Edit->EditMask(), "");
    TwwDBPicture Plain(nullptr);
    Edit->SetPicture(&Plain);
    EXPECT_EQ(Edit->EditMask(), ">LLL;1;_");
}

TEST_F(WwDBEditTest, AMaskFromTheDataSetNeverAllowsAnInvalidExit)
{
    auto* Library = new TwwTable(Form);
    Library->SetDatabaseName(DBName());
    Library->SetTableName("things.db");
    // This entry gives the Name field the mask "&&&", which the edit then reports as coming from
    // the dataset.
    Library->PictureMasks()->Add("Name\t&&&\tT\tF");
    auto* LibrarySource = new TDataSource(Form);
    LibrarySource->SetDataSet(Library);
    Library->Open();
    auto* Edit = Make<TwwDBEdit>(10, 10, 200, 21);
    Edit->SetDataSource(LibrarySource);
    Edit->SetDataField("Name");
    EXPECT_TRUE(Edit->Picture()->IsFromDataSet());
    EXPECT_EQ(Edit->Picture()->PictureMask(), "&&&");
    Edit->Picture()->SetAllowInvalidExit(true);
    // Setting AllowInvalidExit on a mask taken from the dataset has no effect, so leaving with two
    // of the three characters is refused.
    EXPECT_FALSE(Edit->Picture()->AllowInvalidExit());
    Focus(Edit);
    Edit->SelectAll();
    TypeText("ab");
    EXPECT_EQ(Edit->Text(), "AB");
    auto* Other = Make<TEdit>(10, 80, 100, 21);
    Other->SetFocus();
    PumpEdits();
    EXPECT_TRUE(Edit->Focused());
    // Cancel takes the dataset out of edit mode before teardown.
    Library->Cancel();
}

TEST_F(WwDBEditTest, ATwoDigitYearTakesTheDefaultPivot)
{
    TwwDBEdit* Stamp = MakeBound("Stamp");
    Stamp->SetAutoFillDate(false);
    Stamp->SelectAll();
    TypeText("3/4/03");
    Table->Post();
    EXPECT_DOUBLE_EQ(Table->FieldByName("Stamp")->AsDateTime(), EncodeDate(2003, 3, 4));
}

TEST_F(WwDBEditTest, AMalformedMaskRefusesLeavingAModifiedText)
{
    // The bracket is never closed; once the text is modified, leaving is refused just as after a
    // failed check.
    TwwDBEdit* Edit = MakeUnbound("[##");
    TypeText("12");
    auto* Other = Make<TEdit>(10, 80, 100, 21);
    Other->SetFocus();
    PumpEdits();
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(WwDBEditTest, EscapeGoesBackToTheFieldsText)
{
    TwwDBEdit* Edit = MakeBound("Name");
    End(Edit);
    TypeText("xy");
    EXPECT_EQ(Edit->Text(), "Annxy");
    // Escape brings back the field's text "Ann" and clears Modified.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Edit->Text(), "Ann");
    EXPECT_FALSE(Edit->Modified());
}

TEST_F(WwDBEditTest, PastingToTheLengthLimitKeepsCharactersWhole)
{
    TwwDBEdit* Edit = MakeUnbound();
    Edit->SetMaxLength(2); // characters
    // Three repetitions of the escaped sequence; a limit of 2 keeps two whole repetitions (four
    // bytes), not the first two bytes.
    Clipboard()->SetAsText("\xC3\xA9\xC3\xA9\xC3\xA9");
    Send(Edit, WM_PASTE);
    EXPECT_EQ(Edit->Text(), "\xC3\xA9\xC3\xA9");
}

// The field's size counts characters: ten of them fit a size of 10 however many bytes each
// takes, typed or pasted, and the eleventh is refused.
TEST_F(WwDBEditTest, AFieldsSizeCountsCharactersTypedOrPasted)
{
    // Ten holds ten characters made of five E and Euro pairs; the extra E typed, or the x pasted,
    // is the eleventh and must be refused.
    const std::string E = "\xC3\xA9", Euro = "\xE2\x82\xAC";
    std::string Ten;
    for (int I = 0; I < 5; ++I)
        Ten += E + Euro;
    for (const bool Paste : {false, true}) {
        SCOPED_TRACE(Paste ? "pasted" : "typed");
        TwwDBEdit* Edit = MakeBound("Name");
        // MaxLength comes from the Name field's size of 10, declared in SetUp.
        EXPECT_EQ(Edit->MaxLength(), 10);
        Edit->SelectAll();
        if (Paste) {
            Clipboard()->SetAsText(Ten + "x");
            Send(Edit, WM_PASTE);
        } else {
            TypeText(Ten + E);
        }
        EXPECT_EQ(Edit->Text(), Ten);
        Table->Post();
        EXPECT_EQ(Table->FieldByName("Name")->AsString(), Ten);
    }
}

TEST_F(WwDBEditTest, AnIntegerBeyondItsRangeIsRefusedWithOrWithoutADisplayFormat)
{
    for (const std::string Format : {"", "#,##0"}) {
        SCOPED_TRACE("format \"" + Format + "\"");
        static_cast<TNumericField*>(Table->FieldByName("Qty"))->SetDisplayFormat(Format);
        // Each value is outside the signed 32-bit range, whose top is 2147483647; Post throws, and
        // Cancel leaves Qty at 3.
        for (const std::string Typed : {"9999999999", "3000000000", "-3000000000"}) {
            TwwDBEdit* Qty = MakeBound("Qty");
            Qty->SelectAll();
            TypeText(Typed);
            EXPECT_THROW(Table->Post(), EDatabaseError) << Typed;
            Table->Cancel();
            EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 3) << Typed;
        }
        TwwDBEdit* Qty = MakeBound("Qty");
        Qty->SelectAll();
        TypeText("2147483647");
        Table->Post();
        EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 2147483647);
        // The limit itself is stored, and Qty is then set back to 3 so the next format starts from
        // the same record.
        Table->Edit();
        Table->FieldByName("Qty")->SetAsInteger(3);
        Table->Post();
    }
}

TEST_F(WwDBEditTest, AFloatWithAnExponentStoresItsValue)
{
    static_cast<TNumericField*>(Table->FieldByName("Price"))->SetDisplayFormat("#,##0.00");
    TwwDBEdit* Price = MakeBound("Price");
    Price->SelectAll();
    TypeText("2.5E2");
    Table->Post();
    EXPECT_DOUBLE_EQ(Table->FieldByName("Price")->AsFloat(), 250);
    Price->SelectAll();
    // 1e400 is beyond the range of a double, so Post throws and Price stays 250.
    TypeText("1e400");
    EXPECT_THROW(Table->Post(), EDatabaseError);
    Table->Cancel();
    EXPECT_DOUBLE_EQ(Table->FieldByName("Price")->AsFloat(), 250);
}

// What a pasted typo gives with a display format is what it gives without one: the words of the
// field's own conversion, and the field as it was.
TEST_F(WwDBEditTest, APastedTypoIsRefusedAsWithoutADisplayFormat)
{
    struct TCase {
        std::string Field;
        std::string Format;
        std::string Text;
    };
    const std::vector<TCase> Cases = {
        {"Price", "#,##0.00", "1e3.5"},  {"Price", "#,##0.00", "1e5e5"},
        {"Price", "#,##0.00", "1-2"},    {"Price", "#,##0.00", "1e"},
        {"Price", "#,##0.00", "5-"},     {"Price", "#,##0.00", "12abc"},
        {"Price", "#,##0.00", "1e-400"}, {"Price", "#,##0.00", "1,2,3"},
        {"Qty", "#,##0", "12abc"},       {"Qty", "#,##0", "1.5"},
        {"Qty", "#,##0", "2.5"},         {"Qty", "#,##0", "1-2"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Field + " \"" + Case.Text + "\" format \"" + Case.Format + "\"");
        const std::string Before = Table->FieldByName(Case.Field)->AsString();
        // Words[0] holds the message without a format and Words[1] the one with it; a Post that
        // does not throw leaves its entry empty, which the checks after the loop catch.
        std::string Words[2];
        for (int Formatted = 0; Formatted < 2; ++Formatted) {
            static_cast<TNumericField*>(Table->FieldByName(Case.Field))
                ->SetDisplayFormat(Formatted ? Case.Format : "");
            TwwDBEdit* Edit = MakeBound(Case.Field);
            Edit->SelectAll();
            // Pasted, so the whole text reaches Post as written; typing would keep some of these
            // marks out, as the typed-marks test shows.
            Clipboard()->SetAsText(Case.Text);
            Send(Edit, WM_PASTE);
            try {
                Table->Post();
            } catch (const EDatabaseError& E) {
                Words[Formatted] = E.Message();
            }
            // Each attempt is cancelled, and the field must be back to Before.
            Table->Cancel();
            EXPECT_EQ(Table->FieldByName(Case.Field)->AsString(), Before);
            delete Edit;
        }
        EXPECT_NE(Words[0], "");
        EXPECT_EQ(Words[1], Words[0]);
    }
}

// Zero written without whole digits, as the format's decimals or with a sign, is zero in an
// integer field: stored, not taken for an emptied field (NULL) nor refused.
TEST_F(WwDBEditTest, ZeroWithoutWholeDigitsIsStoredAsZero)
{
    static_cast<TNumericField*>(Table->FieldByName("Qty"))->SetDisplayFormat("#,##0");
    struct TCase {
        std::string Text;
        bool Zero; // else refused, the field as it was
    };
    const std::vector<TCase> Cases = {
        {".0", true}, {".00", true}, {"-.0", true}, {"-.000", true}, {"0.0", true},
        {"-0", true}, {".", false},  {"-.", false}, {".5", false},   {"-.05", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TwwDBEdit* Edit = MakeBound("Qty");
        Edit->SelectAll();
        Clipboard()->SetAsText(Case.Text);
        Send(Edit, WM_PASTE);
        // MessageOfThrown answers "no exception" when Post does not throw, as the comparison below
        // relies on.
        const std::string Words = TestSupport::MessageOfThrown<Exception>([&] { Table->Post(); });
        Table->Cancel();
        EXPECT_EQ(Words == "no exception", Case.Zero) << Words;
        // In neither outcome does the field become NULL.
        EXPECT_FALSE(Table->FieldByName("Qty")->IsNull());
        EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), Case.Zero ? 0 : 3);
        if (Case.Zero) {
            // A stored zero is set back to 3 so that each case starts from the same record.
            Table->Edit();
            Table->FieldByName("Qty")->SetAsInteger(3);
            Table->Post();
        }
        delete Edit;
    }
}

// A sign, a decimal separator or an exponent typed where no number can have it beeps and stays
// out; typed where one can, it goes in.
TEST_F(WwDBEditTest, TypedMarksGoInOnlyWhereANumberCanHaveThem)
{
    // Beeps are recorded and cleared for each case, so the count covers only that case's typing.
    TSoundRecorder Sounds;
    struct TCase {
        std::string Field;
        std::string Format;
        std::string Typed;
        std::string Shown;
        int Beeps;
    };
    // A '.' or 'e' after the exponent, a minus inside the digits, a trailing minus the format
    // lacks and a second '.' each beep once and stay out; a leading sign and the exponent's own
    // sign go in.
    const std::vector<TCase> Cases = {
        {"Price", "#,##0.00", "1e3.5", "1e35", 1},
        {"Price", "#,##0.00", "1e5e5", "1e55", 1},
        {"Price", "", "1-2", "12", 1},
        {"Price", "", "-1.5e-3", "-1.5e-3", 0},
        {"Price", "#,##0.00", "5-", "5", 1},
        {"Price", "", "1..5", "1.5", 1},
        {"Qty", "#,##0", "-12", "-12", 0},
        {"Qty", "", "1-2", "12", 1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Field + " typed \"" + Case.Typed + "\" format \"" + Case.Format + "\"");
        static_cast<TNumericField*>(Table->FieldByName(Case.Field))->SetDisplayFormat(Case.Format);
        TwwDBEdit* Edit = MakeBound(Case.Field);
        Edit->SelectAll();
        Sounds.Clear();
        TypeText(Case.Typed);
        EXPECT_EQ(Edit->Text(), Case.Shown);
        EXPECT_EQ(static_cast<int>(Sounds.Entries().size()), Case.Beeps);
        // Cancel drops the typed text from the record.
        Table->Cancel();
        delete Edit;
    }
    // A format writing its negatives with a trailing minus takes one typed there.
    static_cast<TNumericField*>(Table->FieldByName("Price"))->SetDisplayFormat("0.00;0.00-");
    TwwDBEdit* Edit = MakeBound("Price");
    Edit->SelectAll();
    TypeText("5-");
    Table->Post();
    EXPECT_DOUBLE_EQ(Table->FieldByName("Price")->AsFloat(), -5);
}

TEST_F(WwDBEditTest, AFailedExitKeepsTheTypedText)
{
    TwwDBEdit* Born = MakeBound("Born");
    Born->SelectAll();
    TypeText("2/30/2026");
    Make<TEdit>(10, 80, 100, 21);
    PressKey(VK_TAB);
    EXPECT_TRUE(Born->Focused());
    EXPECT_EQ(Born->Text(), "2/30/2026");
    EXPECT_TRUE(Born->Modified());
    // Nor does a later write store the old value as if it were the typed one.
    EXPECT_ANY_THROW(Table->Post());
    Table->Cancel();
    EXPECT_DOUBLE_EQ(Table->FieldByName("Born")->AsDateTime(), EncodeDate(2001, 3, 12));
}

TEST_F(WwDBEditTest, APictureCheckFailsWithItsErrorWithoutTheLibrarysTexts)
{
    TwwDBEdit* Edit = MakeBound("Name");
    delete DefaultIntl();
    ASSERT_EQ(DefaultIntl(), nullptr);
    EXPECT_THROW(Edit->PictureCheckFailed(Table->FieldByName("Name")), EInvalidOperation);
    CreateDefaultIntl();
}

TEST_F(WwDBEditTest, TwoLinesPastedIntoABorderedEditStoreTheFirstLine)
{
    TwwDBEdit* Edit = MakeBound("Name");
    ASSERT_EQ(Edit->BorderStyle(), bsSingle);
    Edit->SelectAll();
    Clipboard()->SetAsText("Bea\r\nCal");
    Send(Edit, WM_PASTE);
    EXPECT_EQ(Edit->Text(), "Bea");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Bea");
}

} // namespace

// One first date for the edit and the picker: 31 December 1899. The day before is the date-time
// 0, which the picker and the calendar read as no date at all.
TEST_F(WwDBEditTest, DatesBeforeTheFirstOneThePickerTakesAreRefused)
{
    for (const std::string Field : {"Born", "Stamp"}) {
        for (const std::string Typed :
             {"12/30/1899", "12/29/1899", "1/1/1800", "12/30/1899 10:00"}) {
            SCOPED_TRACE(Field + " <- " + Typed);
            const TDateTime Before = Table->FieldByName(Field)->AsDateTime();
            TwwDBEdit* Edit = MakeBound(Field);
            Edit->SetAutoFillDate(false);
            Edit->SelectAll();
            TypeText(Typed);
            // A date-only and a date-time field give the same message for every date before the
            // first one, with or without a time.
            EXPECT_EQ(TestSupport::MessageOfThrown<Exception>([&] { Table->Post(); }),
                      "Date is less than minimum of 12/31/1899");
            Table->Cancel();
            EXPECT_EQ(Table->FieldByName(Field)->AsDateTime(), Before);
            delete Edit;
        }
    }
    // a fifth year digit makes no date: said so, not taken for the year 1000
    for (const std::string Field : {"Born", "Stamp"}) {
        SCOPED_TRACE(Field + " <- 1/1/10000");
        const TDateTime Before = Table->FieldByName(Field)->AsDateTime();
        TwwDBEdit* Edit = MakeBound(Field);
        Edit->SetAutoFillDate(false);
        Edit->SelectAll();
        TypeText("1/1/10000");
        EXPECT_EQ(TestSupport::MessageOfThrown<Exception>([&] { Table->Post(); }),
                  "Invalid value for field '" + Field + "': '1/1/10000'");
        Table->Cancel();
        EXPECT_EQ(Table->FieldByName(Field)->AsDateTime(), Before);
        delete Edit;
    }
    // The first accepted day is stored as 1.0.
    TwwDBEdit* Born = MakeBound("Born");
    Born->SelectAll();
    TypeText("12/31/1899");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Born")->AsDateTime(), 1.0);
}
