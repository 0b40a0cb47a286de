// The editor window's Insert Object command: the file chosen in the dialog goes into the edited
// copy as an object at the caret; a cancelled dialog leaves the text as it was.
#include "tests/dataaware/dialogs/wwrichformtest.h"

#include "platform/richtext/richeditole.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/oleobjects.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace WwRichFormTest {

TEST_F(RichFormTest, InsertObjectPutsTheChosenFileIntoTheEditedText)
{
    TestSupport::TTempFolder Temp;
    const std::string File = Temp.Path() + "plan.txt";
    TestSupport::WriteAll(File, "the plan");
    Edited->SetText("before");
    MakeWindow(DefaultRichEditorOptions);
    Window->Show();
    ASSERT_NE(Edit->RichEditOle(), nullptr);
    Edit->SetSelStart(6);

    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrCancel);
    Window->InsertObject1Click(nullptr);
    EXPECT_EQ(Edit->RichEditOle()->GetObjectCount(), 0);

    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Object.Path = File;
    Dialogs.Answer(Answer);
    Window->InsertObject1Click(nullptr);
    ASSERT_EQ(Edit->RichEditOle()->GetObjectCount(), 1);
    REOBJECT Record;
    ASSERT_EQ(Edit->RichEditOle()->GetObject(0, &Record, REO_GETOBJ_POLEOBJ), S_OK);
    TOleObjectContent Content;
    EXPECT_EQ(OleGetContent(Record.poleobj, &Content), S_OK);
    Record.poleobj->Release();
    EXPECT_EQ(Record.cp, 6);
    EXPECT_EQ(Content.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Content.Data, "the plan");
    EXPECT_EQ(Dialogs.Calls().at(1).Kind, TDialogKind::InsertObject);
}

} // namespace WwRichFormTest
