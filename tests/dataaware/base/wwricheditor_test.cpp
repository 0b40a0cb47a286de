// The editor launch through the installed hook: nothing without it; a confirmed, changed editor
// writes back (rich text into the control or a blob field, plain text into any other field);
// a cancelled one leaves text, margins and paper as they were.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichedhook.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/textattributes.h"
#include "tests/support/tempfolder.h"

#include <functional>
#include <string>
#include <vector>

namespace WwRichTest {

// A stand-in for the editor window: a plain form whose showing copies the text in (as the real
// window does), runs the script on its rich edit and closes with Result.
class TEditorStandIn {
public:
    // Installs a hook whose three callbacks add "create", "ruler" and "attach" to Events in the
    // order the control calls them. The destructor installs an empty hook, so tests outside this
    // fixture take the path with no editor.
    TEditorStandIn()
    {
        TwwRichEditorHook Hook;
        // The form is owned by Application and gets a fixed size, so the edit's position checked
        // in the first test does not depend on a default size.
        Hook.CreateEditorForm = [this](TwwCustomRichEdit*) {
            auto* Form = new TForm(Application);
            Form->SetBounds(0, 0, 610, 455);
            Events.push_back("create");
            return Form;
        };
        // The ruler is owned by the control but parented to the form; its height of 25 is the
        // first part of the edit's expected Top.
        Hook.AddRuler = [this](TForm* Form, TwwCustomRichEdit* Control) {
            auto* Ruler = new TPanel(Control);
            Ruler->SetParent(Form);
            Ruler->SetHeight(25);
            Events.push_back("ruler");
            return Ruler;
        };
        // The attach step only sets OnShow, so the scripted work runs once the control shows the
        // form modally. By then the control must already report this form and edit as its editor,
        // which the two checks confirm.
        Hook.AttachRichEdit = [this](TForm* Form, TwwCustomRichEdit* Edit,
                                     TwwCustomRichEdit* Control) {
            Events.push_back("attach");
            Form->OnShow = [this, Form, Edit, Control](TObject*) {
                EXPECT_EQ(Control->EditorForm(), Form);
                EXPECT_EQ(Control->EditorRichEdit(), Edit);
                // Copying the text in and then clearing Modified means that only what Script does
                // counts as a change to the editor's text.
                TwwCustomRichEdit::CopyRichText(Control, Edit);
                Edit->SetModified(false);
                if (Script)
                    Script(Edit);
                // Setting ModalResult inside OnShow ends the modal loop at once, so ExecuteEditor
                // returns with Result and needs no user input.
                Form->SetModalResult(Result);
            };
        };
        InstallRichEditorHook(Hook);
    }
    ~TEditorStandIn() { InstallRichEditorHook({}); }
    // Copying is deleted because the installed lambdas hold this; a copy would leave the hook
    // pointing at the original.
    TEditorStandIn(const TEditorStandIn&) = delete;
    TEditorStandIn& operator=(const TEditorStandIn&) = delete;

    // Script may be empty; the editor is then shown and closed with Result and nothing changed.
    std::function<void(TwwCustomRichEdit* Edit)> Script;
    // The default of mrOk makes a launch a confirmed one unless a test sets mrCancel.
    TModalResult Result = mrOk;
    std::vector<std::string> Events;
};

class RichEditorTest : public RichEditTest {
protected:
    TEditorStandIn Editor;
};

TEST_F(RichEditorTest, AConfirmedChangeComesBackWithTheWindowsPrintSettings)
{
    TwwDBRichEdit* Rich = MakeRich();
    LoadRtf(Rich, "{\\rtf1 old text}");
    Rich->SetEditorCaption("Notes");
    Rich->SetPopupOptions({rpoPopupCopy});
    std::vector<std::string> Dialogs;
    Rich->OnCreateDialog = [&](TForm* Window) { Dialogs.push_back("create " + Window->Caption()); };
    Rich->OnCloseDialog = [&](TForm*) { Dialogs.push_back("close"); };
    TwwCustomRichEdit* Seen = nullptr;
    Editor.Script = [&](TwwCustomRichEdit* Edit) {
        Seen = Edit;
        EXPECT_EQ(Edit->Name(), "RichEdit1");
        // The edit sits below the 25-pixel ruler plus a further 62.
        EXPECT_EQ(Edit->Top(), 25 + 62);
        EXPECT_EQ(Edit->PopupOptions().Bits(), 910u);
        EXPECT_TRUE(Edit->WantTabs());
        EXPECT_FALSE(Edit->HideSelection());
        EXPECT_EQ(Edit->Text(), "old text");
        Edit->SelectAll();
        Edit->SetSelText("new text");
        Edit->SetSelStart(0);
        Edit->SetSelLength(3);
        // Bolding the first three characters is what puts the \b checked below into the control's
        // saved RTF.
        Edit->ToggleSelectionEffect(rekBold, true);
        Edit->PrintMargins()->SetLeft(2.0);
        // Marking the edit as changed is what makes the confirmed editor write back.
        Edit->SetModified(true);
    };
    EXPECT_TRUE(Rich->ExecuteEditor());
    EXPECT_NE(Seen, nullptr);
    // Each hook callback runs once per launch, in this order.
    EXPECT_EQ(Editor.Events, (std::vector<std::string>{"create", "ruler", "attach"}));
    // The control's dialog events fire once each, and the created window already carries the
    // editor caption.
    EXPECT_EQ(Dialogs, (std::vector<std::string>{"create Notes", "close"}));
    EXPECT_EQ(Rich->Text(), "new text");
    EXPECT_NE(SaveRtf(Rich).find("\\b"), std::string::npos);
    EXPECT_TRUE(Rich->Modified());
    // The print margin set inside the editor is carried back with the text.
    EXPECT_DOUBLE_EQ(Rich->PrintMargins()->Left(), 2.0);
    // Once the editor closes, the control no longer refers to its form or edit.
    EXPECT_EQ(Rich->EditorForm(), nullptr);
    EXPECT_EQ(Rich->EditorRichEdit(), nullptr);
}

TEST_F(RichEditorTest, ACancelledEditorLeavesTextMarginsAndPaper)
{
    TwwDBRichEdit* Rich = MakeRich("kept");
    // Modified is cleared first, so the check below shows that cancelling does not mark the
    // control as changed.
    Rich->SetModified(false);
    Editor.Result = mrCancel;
    Editor.Script = [](TwwCustomRichEdit* Edit) {
        Edit->SetText("thrown away");
        Edit->SetModified(true);
        Edit->PrintMargins()->SetTop(3.0);
        // Margins, page size and text are all changed in the editor, so the checks below show that
        // each is discarded on cancel.
        Edit->SetPrintPageSize(9);
    };
    EXPECT_FALSE(Rich->ExecuteEditor());
    EXPECT_EQ(Rich->Text(), "kept");
    EXPECT_FALSE(Rich->Modified());
    // 1.0 and 1 are the values the control held before the editor opened.
    EXPECT_DOUBLE_EQ(Rich->PrintMargins()->Top(), 1.0);
    EXPECT_EQ(Rich->PrintPageSize(), 1);
}

TEST_F(RichEditorTest, AReadOnlyControlOpensAReadOnlyEditor)
{
    TwwDBRichEdit* Rich = MakeRich("look only");
    Rich->SetReadOnly(true);
    bool ReadOnly = false;
    // Read-only is read while the editor is up, because the edit exists only between show and
    // close.
    Editor.Script = [&](TwwCustomRichEdit* Edit) { ReadOnly = Edit->GetReadOnly(); };
    EXPECT_TRUE(Rich->ExecuteEditor());
    EXPECT_TRUE(ReadOnly);
}

class RichEditorFieldTest : public RichEditorTest {
protected:
    // The database file is built before each test body. Folder is declared before FileName, so the
    // folder's path exists when FileName is initialised.
    RichEditorFieldTest()
    {
        TDBFile File;
        File.Open(FileName);
        // Title is a VARCHAR and Body a MEMO, which gives one plain field and one blob field.
        File.Execute("CREATE TABLE notes (Id INTEGER PRIMARY KEY, Title VARCHAR(40), Body MEMO)");
        File.Execute("INSERT INTO notes VALUES (1, 'first', '{\\rtf1 body}')");
    }
    TestSupport::TTempFolder Folder;
    std::string FileName = Folder.Path() + "notes.sqlite";
};

TEST_F(RichEditorFieldTest, ABoundFieldTakesRichTextWhenABlobAndPlainTextOtherwise)
{
    TwwTable Notes(nullptr);
    Notes.SetDatabaseName(FileName);
    Notes.SetTableName("notes");
    Notes.Open();
    TDataSource Source(nullptr);
    Source.SetDataSet(&Notes);
    struct TCase {
        const char* Field;
        bool Rich;
    };
    // Title expects the plain text back and Body the RTF with its bold mark.
    for (const TCase& Case : {TCase{"Title", false}, TCase{"Body", true}}) {
        // Each case makes its own control and deletes it at the end, so only one control is bound
        // to the source at a time.
        TwwDBRichEdit* Rich = MakeRich();
        Rich->SetDataSource(&Source);
        Rich->SetDataField(Case.Field);
        Editor.Script = [](TwwCustomRichEdit* Edit) {
            Edit->SetText("edited");
            Edit->SelectAll();
            Edit->ToggleSelectionEffect(rekBold, true);
            Edit->SetModified(true);
        };
        // The dataset is put into edit before the launch, so the write-back lands in a record that
        // is being edited.
        Notes.Edit();
        EXPECT_TRUE(Rich->ExecuteEditor()) << Case.Field;
        // The value is read from the dataset, not from the control, to show what reached the
        // field.
        const std::string Value = Notes.FieldByName(Case.Field)->AsString();
        if (Case.Rich) {
            EXPECT_NE(Value.find("{\\rtf1"), std::string::npos) << Value;
            EXPECT_NE(Value.find("\\b"), std::string::npos) << Value;
        } else {
            EXPECT_EQ(Value, "edited");
        }
        EXPECT_TRUE(Rich->Modified()) << Case.Field;
        // Posting stores the edit before the next case calls Edit again on the same record.
        Notes.Post();
        delete Rich;
    }
}

} // namespace WwRichTest
