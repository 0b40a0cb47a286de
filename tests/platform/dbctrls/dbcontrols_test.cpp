// The check box, memo and image bound to fields of a table: what they show for a record (null
// included), a change made through them put into edit and posted, Escape taking it back, and a
// read-only control changing nothing.
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/dbctrls/dbcheckbox.h"
#include "platform/dbctrls/dbimage.h"
#include "platform/dbctrls/dbmemo.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/stream.h"
#include "platform/ui/input.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DBControlsTest {

// A bitmap of Width by Height in one colour, as a graphic field stores it.
std::string BitmapBytes(int Width, int Height, TColor Color)
{
    TBitmap Bitmap;
    Bitmap.SetSize(Width, Height);
    Bitmap.Canvas()->Brush()->SetColor(Color);
    Bitmap.Canvas()->FillRect(TRect{0, 0, Width, Height});
    TStringStream Stream;
    // The saved stream's bytes are what record 1's Photo stores and what the image test reads back
    // as 6 by 4.
    Bitmap.SaveToStream(&Stream);
    return Stream.DataString();
}

// Things: Id, Done (Boolean), Answer (text), Notes (memo), Photo (graphic). Record 1 has every
// field set, record 2 only its Id, record 3 an answer that is neither value and bytes that are
// no picture.
class DBControls : public TestSupport::TempFolderTest {
protected:
    // The constructor builds the table file, opens a TTable on it through a data source, appends
    // the three records, returns to the first and shows the form. Every test therefore starts
    // browsing record 1.
    DBControls()
    {
        TTableDesc Desc;
        Desc.Name = "things";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                       {"Done", {ftBoolean, 0, 0}, false},
                       {"Answer", {ftString, 5, 0}, false},
                       {"Notes", {ftMemo, 0, 0}, false},
                       {"Photo", {ftGraphic, 0, 0}, false}};
        TIndexDesc Primary;
        Primary.Fields = {TIndexField{"Id", false, false}};
        Primary.Options = TIndexOptions{ixPrimary, ixUnique};
        Desc.Indexes = {Primary};
        {
            TDBFile File;
            File.Open(Folder + "things.sqlite");
            File.CreateTable(Desc);
        }
        Table = new TTable(&Owner);
        Table->SetDatabaseName(Folder + "things.sqlite");
        Table->SetTableName("things");
        Source = new TDataSource(&Owner);
        Source->SetDataSet(Table);
        Table->Open();
        // "Y" is in the checked list the check-box tests set, so record 1 shows as checked.
        Append(1, [&] {
            Table->FieldByName("Done")->SetAsBoolean(true);
            Table->FieldByName("Answer")->SetAsString("Y");
            Table->FieldByName("Notes")->SetAsString("First line\r\nSecond line");
            Table->FieldByName("Photo")->SetAsString(BitmapBytes(6, 4, clRed));
        });
        // Only Id is set, so Done, Answer, Notes and Photo stay null.
        Append(2, [] {});
        // "maybe" fills Answer's size of 5 exactly and matches neither value list.
        Append(3, [&] {
            Table->FieldByName("Answer")->SetAsString("maybe");
            Table->FieldByName("Photo")->SetAsString("not a picture");
        });
        Table->First();
        Form = ShownForm(&App, 400, 300);
    }
    ~DBControls() override { delete Form; }

    // Id is the unique primary key, so each call needs its own Id; Fill sets the other fields
    // between Append and Post.
    void Append(int Id, const std::function<void()>& Fill)
    {
        Table->Append();
        Table->FieldByName("Id")->SetAsInteger(Id);
        Fill();
        Table->Post();
    }
    template <class T>
    T* Bound(const std::string& FieldName, int Top)
    {
        auto* Control = new T(Form);
        Control->SetParent(Form);
        Control->SetBounds(10, Top, 200, 60);
        // Pump lets the new control show the current record before the test reads it.
        Control->SetDataSource(Source);
        Control->SetDataField(FieldName);
        Pump();
        return Control;
    }
    TField* FieldOf(const char* Name) { return Table->FieldByName(Name); }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TComponent Owner{nullptr};
    TTable* Table;
    TDataSource* Source;
    TForm* Form;
};

TEST_F(DBControls, TheCheckBoxShowsEachRecordsValue)
{
    auto* Done = Bound<TDBCheckBox>("Done", 10);
    auto* Answer = Bound<TDBCheckBox>("Answer", 80);
    // Each value property is a semicolon-separated list, and any entry matches.
    Answer->SetValueChecked("Yes;Y");
    Answer->SetValueUnchecked("No;N");
    struct TCase {
        int Id;
        TCheckBoxState Done;
        TCheckBoxState Answer;
    };
    // Record 2's nulls and record 3's unmatched "maybe" both show as grayed.
    for (const TCase& Case : std::vector<TCase>{
             {1, cbChecked, cbChecked}, {2, cbGrayed, cbGrayed}, {3, cbGrayed, cbGrayed}}) {
        SCOPED_TRACE(Case.Id);
        ASSERT_TRUE(Table->Locate("Id", Case.Id, {}));
        EXPECT_EQ(Done->State(), Case.Done);
        EXPECT_EQ(Answer->State(), Case.Answer);
    }
    Table->Edit();
    // Setting the field during an edit updates the control before any post.
    FieldOf("Answer")->SetAsString("n");
    EXPECT_EQ(Answer->State(), cbUnchecked) << "the values compare without case";
    Table->Cancel();
}

TEST_F(DBControls, AClickEditsAndThePostWritesTheFirstValue)
{
    auto* Done = Bound<TDBCheckBox>("Done", 10);
    auto* Answer = Bound<TDBCheckBox>("Answer", 80);
    Answer->SetValueChecked("Yes;Y");
    Answer->SetValueUnchecked("No;N");
    ClickCentre(Done);
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Done->State(), cbUnchecked);
    // Clicking while the table already edits adds no step, and posting writes the first entry of
    // the matching list, "No", not "N".
    ClickCentre(Answer);
    EXPECT_EQ(Answer->State(), cbUnchecked);
    Table->Post();
    EXPECT_FALSE(FieldOf("Done")->AsBoolean());
    EXPECT_EQ(FieldOf("Answer")->AsString(), "No");

    // Grayed (a null field) clicks to checked.
    Table->Next();
    // Record 2's Done is null, so its box starts grayed.
    ClickCentre(Done);
    Table->Post();
    EXPECT_TRUE(FieldOf("Done")->AsBoolean());
}

TEST_F(DBControls, AReadOnlyCheckBoxChangesNothing)
{
    auto* Done = Bound<TDBCheckBox>("Done", 10);
    Done->SetReadOnly(true);
    // A read-only box leaves the dataset browsing and its state unchanged.
    ClickCentre(Done);
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Done->State(), cbChecked);
    EXPECT_TRUE(FieldOf("Done")->AsBoolean());
}

TEST_F(DBControls, TheMemoShowsEditsAndPostsItsText)
{
    auto* Notes = Bound<TDBMemo>("Notes", 10);
    EXPECT_EQ(Notes->Text(), "First line\r\nSecond line");
    EXPECT_EQ(Table->State(), dsBrowse);
    Notes->SetFocus();
    // Putting the caret at 0 makes the typed key go before the text.
    Notes->SetSelStart(0);
    InjectKeyPress('A', "A");
    Pump();
    EXPECT_EQ(Table->State(), dsEdit) << "typing puts the dataset into edit";
    EXPECT_EQ(Notes->Text(), "AFirst line\r\nSecond line");
    Table->Post();
    EXPECT_EQ(FieldOf("Notes")->AsString(), "AFirst line\r\nSecond line");

    // Record 2's Notes is null.
    Table->Next();
    EXPECT_EQ(Notes->Text(), "") << "a null memo shows no text";
}

// A memo stored with line feeds alone shows its lines one under the other, and keeps its line
// feeds when it is written back.
TEST_F(DBControls, ALoneLineFeedIsALineBreakInTheMemo)
{
    // The field is changed before the memo is bound, so the memo first shows the stored LF form.
    Table->Edit();
    FieldOf("Notes")->SetAsString("note 77\nsecond line");
    Table->Post();
    auto* Notes = Bound<TDBMemo>("Notes", 10);
    EXPECT_EQ(Notes->Text(), "note 77\r\nsecond line");
    EXPECT_EQ(Notes->Lines()->Count(), 2);
    Notes->SetFocus();
    // Text counts the CR LF pair, so its size puts the caret after "line" and "!" is appended
    // there.
    Notes->SetSelStart(static_cast<int>(Notes->Text().size()));
    InjectKeyPress('X', "!");
    Pump();
    Table->Post();
    EXPECT_EQ(FieldOf("Notes")->AsString(), "note 77\nsecond line!");
}

TEST_F(DBControls, EscapeInTheMemoBringsTheFieldsTextBack)
{
    auto* Notes = Bound<TDBMemo>("Notes", 10);
    Notes->SetFocus();
    Notes->SetSelStart(0);
    InjectKeyPress('Z', "Z");
    Pump();
    ASSERT_EQ(Notes->Text(), "ZFirst line\r\nSecond line");
    InjectKeyPress(VK_ESCAPE, "\x1b");
    Pump();
    EXPECT_EQ(Notes->Text(), "First line\r\nSecond line");
    // The post writes the original text, so Escape left no pending change.
    Table->Post();
    EXPECT_EQ(FieldOf("Notes")->AsString(), "First line\r\nSecond line");
}

TEST_F(DBControls, AReadOnlyMemoTakesNoKeys)
{
    auto* Notes = Bound<TDBMemo>("Notes", 10);
    Notes->SetReadOnly(true);
    Notes->SetFocus();
    InjectKeyPress('A', "A");
    Pump();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Notes->Text(), "First line\r\nSecond line");
}

// Record 2 has a null Photo, and record 3 holds bytes that are not a bitmap; both give a 0 by 0
// picture.
TEST_F(DBControls, TheImageShowsTheFieldsBitmapAndNothingForNullOrOtherBytes)
{
    auto* Photo = Bound<TDBImage>("Photo", 10);
    struct TCase {
        int Id;
        int Width;
        int Height;
    };
    for (const TCase& Case : std::vector<TCase>{{1, 6, 4}, {2, 0, 0}, {3, 0, 0}}) {
        SCOPED_TRACE(Case.Id);
        ASSERT_TRUE(Table->Locate("Id", Case.Id, {}));
        // Pump runs pending messages after the move, before the picture size is checked.
        Pump();
        EXPECT_EQ(Photo->Picture()->Width(), Case.Width);
        EXPECT_EQ(Photo->Picture()->Height(), Case.Height);
    }
}

TEST_F(DBControls, APictureGivenWhileEditingIsPostedAndDeleteClearsIt)
{
    auto* Photo = Bound<TDBImage>("Photo", 10);
    // The dataset is put into edit before the picture is set, so the change reaches the field when
    // it posts.
    Table->Edit();
    TBitmap Bitmap;
    Bitmap.SetSize(3, 5);
    Photo->Picture()->SetGraphic(&Bitmap);
    Table->Post();
    {
        TStringStream Stream(FieldOf("Photo")->AsString());
        TBitmap Stored;
        Stored.LoadFromStream(&Stream);
        EXPECT_EQ(Stored.Width(), 3);
        EXPECT_EQ(Stored.Height(), 5);
    }
    Photo->SetFocus();
    // Delete clears the picture and puts the dataset into edit, and posting stores null.
    InjectKeyDown(VK_DELETE);
    InjectKeyUp(VK_DELETE);
    Pump();
    EXPECT_EQ(Table->State(), dsEdit);
    Table->Post();
    EXPECT_TRUE(FieldOf("Photo")->IsNull());
}

TEST_F(DBControls, AReadOnlyImageKeepsItsPicture)
{
    auto* Photo = Bound<TDBImage>("Photo", 10);
    Photo->SetReadOnly(true);
    Photo->SetFocus();
    InjectKeyDown(VK_DELETE);
    InjectKeyUp(VK_DELETE);
    Pump();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Photo->Picture()->Width(), 6);
    // A picture given while the dataset edits is not written through a read-only image.
    Table->Edit();
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    // The table edits, but the 2 by 2 picture is not written, so the field keeps record 1's
    // 6-pixel-wide bitmap.
    Photo->Picture()->SetGraphic(&Bitmap);
    Table->Post();
    TStringStream Stream(FieldOf("Photo")->AsString());
    TBitmap Stored;
    Stored.LoadFromStream(&Stream);
    EXPECT_EQ(Stored.Width(), 6);
}

} // namespace DBControlsTest
