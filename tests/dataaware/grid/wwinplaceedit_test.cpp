// The grid's in-place editor: a cell's picture mask applied key by key, the check reported
// through OnCheckValue, a text failing its mask refused when the edit is written, and the keys a
// number cell takes, as the data-aware edit takes them.
#include "dataaware/grid/wwinplaceedit.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/ui/sound.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyCase {
    const char* Name;
    std::string Text;
    int SelStart;
    int SelLength;
    char Key;
    int MaxLength;
    TwwMaskKeyAction Action;
    std::string Result;
    int Caret;
    bool Incomplete;
};

TEST(WwPictureKeyTest, EachKeyAsTheMaskDecides)
{
    const std::string Mask = "###-####";
    const std::vector<KeyCase> Cases = {
        {"first digit", "", 0, 0, '5', 0, TwwMaskKeyAction::Take, "5", 1, true},
        {"third digit fills the literal", "55", 2, 0, '5', 0, TwwMaskKeyAction::Take, "555-", 4,
         true},
        {"last digit completes", "555-123", 7, 0, '4', 0, TwwMaskKeyAction::Take, "555-1234", 8,
         false},
        {"letter at the end is dropped", "555", 3, 0, 'x', 0, TwwMaskKeyAction::Drop, "555", 0,
         false},
        {"letter inside the text goes through", "555-1234", 1, 0, 'x', 0, TwwMaskKeyAction::Pass,
         "555-1234", 0, true},
        {"whole text replaced", "555-1234", 0, 8, '9', 0, TwwMaskKeyAction::Take, "9", 1, true},
        {"past the length limit", "555", 3, 0, '1', 3, TwwMaskKeyAction::Untouched, "5551", 0,
         false},
    };
    for (const KeyCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TwwMaskKeyOutcome Out =
            ApplyPictureKey(C.Text, C.SelStart, C.SelLength, C.Key, Mask, true, C.MaxLength);
        EXPECT_EQ(Out.Action, C.Action);
        EXPECT_EQ(Out.Text, C.Result);
        if (C.Action == TwwMaskKeyAction::Take) {
            EXPECT_EQ(Out.Caret, C.Caret);
        }
        EXPECT_EQ(Out.Incomplete, C.Incomplete);
    }
}

TEST(WwPictureKeyTest, ThePublishedGridRetriesARefusedKeyAfterABlank)
{
    const std::string Phone = "(###)###-####";
    // The first digit: the blank stands for the parenthesis the mask expects before it.
    TwwMaskKeyOutcome Out = ApplyPictureKey("", 0, 0, '5', Phone, true, 0, true);
    EXPECT_EQ(Out.Action, TwwMaskKeyAction::Take);
    EXPECT_EQ(Out.Text, "(5");
    EXPECT_EQ(Out.Caret, 2);
    // Without the retry, or without AutoFill, the key is refused at the end of the text.
    EXPECT_EQ(ApplyPictureKey("", 0, 0, '5', Phone, true, 0, false).Action, TwwMaskKeyAction::Drop);
    EXPECT_EQ(ApplyPictureKey("", 0, 0, '5', Phone, false, 0, true).Action, TwwMaskKeyAction::Drop);
}

TEST(WwPictureKeyTest, SelectionOutOfRangeIsClamped)
{
    const TwwMaskKeyOutcome Out = ApplyPictureKey("55", 9, 9, '5', "###", true, 0);
    EXPECT_EQ(Out.Action, TwwMaskKeyAction::Take);
    EXPECT_EQ(Out.Text, "555");
    EXPECT_EQ(Out.Caret, 3);
}

class WwInplaceEditTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // The instance goes with the application of an earlier test.
        SavedIntlHandler = CreateDefaultIntl()->OnValidationErrorUsingMask;
    }
    void TearDown() override
    {
        CreateDefaultIntl()->OnValidationErrorUsingMask = SavedIntlHandler;
        if (Table != nullptr && Table->State() != dsBrowse)
            Table->Cancel();
        GridTest::TearDown();
    }

    // The grid editing Name under the mask line, its editor shown and focused.
    TwwInplaceEdit* EditName(TTestDBGrid* Grid, const std::string& MaskLine)
    {
        Grid->Editing()->PictureMasks()->Add(MaskLine);
        return EditField(Grid, "Name");
    }
    // The grid editing the field, its editor shown and focused, its text selected.
    TwwInplaceEdit* EditField(TTestDBGrid* Grid, const std::string& FieldName)
    {
        Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgEditing});
        Grid->SetSelectedField(Table->FieldByName(FieldName));
        Focus(Grid);
        Grid->ShowEditor();
        PumpEdits();
        auto* Editor = dynamic_cast<TwwInplaceEdit*>(Grid->InplaceEditor());
        EXPECT_NE(Editor, nullptr);
        if (Editor == nullptr)
            return nullptr;
        Editor->SetFocus();
        PumpEdits();
        Editor->SelectAll();
        return Editor;
    }

    TwwPictureValidationError SavedIntlHandler;
    // Outlives the grid's handler: the grid goes with the form after the test.
    std::vector<bool> Checks;
    std::vector<TField*> Failed;
};

TEST_F(WwInplaceEditTest, TypedDigitsGetTheLiteralAndReportEachState)
{
    TTestDBGrid* Grid = MakeGrid();
    Grid->Editing()->OnCheckValue = [&](TObject*, bool Passes) { Checks.push_back(Passes); };
    TwwInplaceEdit* Editor = EditName(Grid, "Name\t###-####\tT\tT");
    ASSERT_NE(Editor, nullptr);
    ASSERT_TRUE(Editor->HasPictureMask());
    // At entry the field's text ("Person 1") is reported as failing.
    ASSERT_FALSE(Checks.empty());
    EXPECT_FALSE(Checks.back());
    Checks.clear();

    TypeText("5551234");
    EXPECT_EQ(Editor->Text(), "555-1234");
    EXPECT_EQ(Editor->SelStart(), 8);
    EXPECT_EQ(Grid->EditText(), "555-1234");
    EXPECT_EQ(Checks, (std::vector<bool>{false, false, false, false, false, false, true}));

    // Typing on at the end of a full mask is refused without a report.
    Checks.clear();
    TypeText("9");
    EXPECT_EQ(Editor->Text(), "555-1234");
    EXPECT_TRUE(Checks.empty());
}

TEST_F(WwInplaceEditTest, AMaskLineThatIsNotUsedLeavesTypingFree)
{
    TTestDBGrid* Grid = MakeGrid();
    TwwInplaceEdit* Editor = EditName(Grid, "Name\t###-####\tT\tF");
    ASSERT_NE(Editor, nullptr);
    EXPECT_FALSE(Editor->HasPictureMask());
    TypeText("abc");
    EXPECT_EQ(Editor->Text(), "abc");
}

TEST_F(WwInplaceEditTest, AnIncompleteTextIsReportedAndNotWritten)
{
    TTestDBGrid* Grid = MakeGrid();
    TwwInplaceEdit* Editor = EditName(Grid, "Name\t###-####\tT\tT");
    ASSERT_NE(Editor, nullptr);
    TypeText("555");
    ASSERT_EQ(Editor->Text(), "555-");
    ASSERT_TRUE(Grid->DataLink()->Modified());

    int Reports = 0;
    DefaultIntl()->OnValidationErrorUsingMask = [&](TObject* Sender, TField* Field, std::string&,
                                                    bool& DoDefault) {
        ++Reports;
        EXPECT_EQ(Sender, Grid);
        EXPECT_EQ(Field, Table->FieldByName("Name"));
        DoDefault = false;
    };
    Grid->DataLink()->UpdateRecord();
    EXPECT_EQ(Reports, 1);
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Person 1");
    // Refused, the edit stays pending rather than passing for written.
    EXPECT_TRUE(Grid->DataLink()->Modified());

    // The default handler raises.
    DefaultIntl()->OnValidationErrorUsingMask = nullptr;
    EXPECT_ANY_THROW(Grid->DataLink()->UpdateRecord());
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Person 1");

    // Completed, it is written.
    TypeText("1234");
    ASSERT_EQ(Editor->Text(), "555-1234");
    Grid->DataLink()->UpdateRecord();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "555-1234");
}

TEST_F(WwInplaceEditTest, LeavingWritesThePendingEditOrKeepsTheFocus)
{
    TTestDBGrid* Grid = MakeGrid();
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 250, 100, 21);
    TwwInplaceEdit* Editor = EditName(Grid, "Name\t###-####\tT\tT");
    ASSERT_NE(Editor, nullptr);
    TypeText("55");
    // The default report raises: the focus stays in the grid.
    CreateDefaultIntl()->OnValidationErrorUsingMask = nullptr;
    Other->SetFocus();
    PumpEdits();
    EXPECT_FALSE(Other->Focused());
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Person 1");

    Editor->SetFocus();
    PumpEdits();
    Editor->SelectAll();
    TypeText("5551234");
    Other->SetFocus();
    PumpEdits();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "555-1234");
}

TEST_F(WwInplaceEditTest, TheDatasetsInvalidValueHandlerHearsOfTheFailure)
{
    auto* Own = new TwwTable(Form);
    Own->SetDatabaseName(DBName());
    Own->SetTableName("people.db");
    Own->PictureMasks()->Add("Name\t###-####\tT\tT");
    Source->SetDataSet(Own);
    Own->Open();
    TTestDBGrid* Grid = MakeGrid();
    Own->OnInvalidValue = [this, Own](TDataSet* Set, TField* F) {
        EXPECT_EQ(Set, Own);
        Failed.push_back(F);
    };
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgEditing});
    Grid->SetSelectedField(Own->FieldByName("Name"));
    Focus(Grid);
    Grid->ShowEditor();
    PumpEdits();
    auto* Editor = dynamic_cast<TwwInplaceEdit*>(Grid->InplaceEditor());
    ASSERT_NE(Editor, nullptr);
    Editor->SetFocus();
    PumpEdits();
    ASSERT_TRUE(Editor->HasPictureMask());
    Editor->SelectAll();
    TypeText("12");
    ASSERT_EQ(Editor->Text(), "12");
    Grid->DataLink()->UpdateRecord();
    EXPECT_EQ(Failed, (std::vector<TField*>{Own->FieldByName("Name")}));
    EXPECT_EQ(Own->FieldByName("Name")->AsString(), "Person 1");
    Own->Cancel();
}

// A number cell takes the keys a data-aware edit on the field takes: signs, points and exponents
// only where a number can have them, judged on the whole text and the caret.
TEST_F(WwInplaceEditTest, ANumberCellTakesTheKeysTheEditTakes)
{
    struct TCase {
        std::string Field;
        std::string Format;
        std::string Typed;
        int Caret; // where More is typed after Typed; -1: nothing more
        std::string More;
        std::string Shown;
        int Beeps;
    };
    const std::vector<TCase> Cases = {
        {"Price", "#,##0.00", "1e3.5", -1, "", "1e35", 1},
        {"Price", "#,##0.00", "1e5e5", -1, "", "1e55", 1},
        {"Price", "", "1-2", -1, "", "12", 1},
        {"Price", "", "-1.5e-3", -1, "", "-1.5e-3", 0},
        {"Price", "#,##0.00", "5-", -1, "", "5", 1},
        {"Price", "0.00;0.00-", "5-", -1, "", "5-", 0},
        {"Price", "", "1..5", -1, "", "1.5", 1},
        {"Price", "", "15", 1, "e", "1e5", 0},
        {"Price", "", "1e5", 2, ".e", "1e5", 2},
        {"Price", "", "2.5", 0, "-", "-2.5", 0},
        {"Price", "", "2.5", 3, "-", "2.5", 1},
        {"Cost", "$#,##0.00", "-.5e+1", -1, "", "-.5e+1", 0},
        {"Cost", "$#,##0.00", "1$", -1, "", "1", 1},
        {"Qty", "#,##0", "-12", -1, "", "-12", 0},
        {"Qty", "", "1-2", -1, "", "12", 1},
        {"Qty", "#,##0", "1.5e", -1, "", "15", 2},
        {"Qty", "", "12", 0, "-", "-12", 0},
        {"Qty", "", "12", 1, "+", "12", 1},
        {"Big", "", "+-1a", -1, "", "+1", 2},
    };
    TSoundRecorder Sounds;
    TTestDBGrid* Grid = MakeGrid();
    // The text shown and the beeps heard after the case's keys, in the control that has them.
    const auto Type = [&](TCustomEdit* Control, const TCase& Case) {
        Control->SelectAll();
        Sounds.Clear();
        TypeText(Case.Typed);
        if (Case.Caret >= 0) {
            Control->SetSelStart(Case.Caret);
            Control->SetSelLength(0);
            TypeText(Case.More);
        }
        return std::make_pair(Control->Text(), static_cast<int>(Sounds.Entries().size()));
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Field + " typed \"" + Case.Typed + "\" then \"" + Case.More +
                     "\" format \"" + Case.Format + "\"");
        static_cast<TNumericField*>(Table->FieldByName(Case.Field))->SetDisplayFormat(Case.Format);
        auto* Edit = Make<TwwDBEdit>(0, 250, 200, 21);
        Edit->SetDataSource(Source);
        Edit->SetDataField(Case.Field);
        Focus(Edit);
        const auto InEdit = Type(Edit, Case);
        Table->Cancel();
        delete Edit;

        TwwInplaceEdit* Editor = EditField(Grid, Case.Field);
        ASSERT_NE(Editor, nullptr);
        const auto InCell = Type(Editor, Case);
        Table->Cancel();
        Grid->HideEditor();

        EXPECT_EQ(InEdit, std::make_pair(Case.Shown, Case.Beeps));
        EXPECT_EQ(InCell, InEdit);
    }
}

} // namespace
