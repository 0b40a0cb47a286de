// A rich edit's two object dialogs with scripted answers: a file inserted embedded, linked and as
// its icon at the selection; nothing inserted on cancel, for a missing file or with objects off;
// the properties of the selected object: its view to the icon and back, and for a link Update
// Now, Change Source, Open Source through the desktop's program, the updating made manual, and
// Break Link refused.
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwricholelink.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/dialogs/oledialogs.h"
#include "platform/richtext/richedit.h"
#include "platform/richtext/richeditole.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/queue.h"
#include "platform/ui/shellopen.h"
#include "tests/dataaware/base/wwrichbindingtest.h"
#include "tests/dataaware/base/wwrichtest.h"
#include "tests/support/objectanswer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace WwRichObjDialogsTest {

using TestSupport::WriteAll;

// The fixture gives each test a source file in a temporary folder, a rich edit holding "before "
// and scripted dialogs.
class RichObjectDialogs : public WwRichTest::RichEditTest {
protected:
    void SetUp() override
    {
        RichEditTest::SetUp();
        // Objects opened through the OLE layer go to this folder; TearDown resets it so later
        // tests do not inherit it.
        std::filesystem::create_directory(Folder + "open");
        SetOleOpenFolder(Folder + "open");
        Source = Folder + "plan.txt";
        WriteAll(Source, "the plan");
        Rich = MakeRich("before ");
        // The handle is created so the control's OLE interface exists before any object is
        // inserted.
        Rich->HandleNeeded();
        // 7 is the length of "before ", so insertions go at the end of the text.
        Rich->SetSelStart(7);
    }
    void TearDown() override
    {
        SetOleOpenFolder("");
        RichEditTest::TearDown();
    }

    // Queues the answer for the next insert-object dialog: the file, and whether to link it and
    // show it as its icon.
    void Choose(const std::string& Path, bool Link, bool AsIcon)
    {
        Dialogs.Answer(TestSupport::ObjectChosen(Path, Link, AsIcon));
    }

    // The object at Index: its record without interfaces, and its content.
    REOBJECT Record(LONG Index, TOleObjectContent* Content = nullptr)
    {
        REOBJECT Out;
        // The record is fetched with its object interface so the content can be read. The
        // interface is released and cleared below, so callers get a record that holds no
        // interface.
        EXPECT_EQ(Rich->RichEditOle()->GetObject(Index, &Out, REO_GETOBJ_POLEOBJ), S_OK);
        if (Content != nullptr) {
            EXPECT_EQ(OleGetContent(Out.poleobj, Content), S_OK);
        }
        Out.poleobj->Release();
        Out.poleobj = nullptr;
        return Out;
    }

    // An object takes one character position, so selecting one character at its cp selects the
    // object alone.
    void SelectObject(LONG Index)
    {
        const REOBJECT Held = Record(Index);
        Rich->SetSelStart(static_cast<int>(Held.cp));
        Rich->SetSelLength(1);
    }

    TestSupport::TTempFolder Temp;
    const std::string Folder = Temp.Path();
    std::string Source;
    TScriptedDialogs Dialogs;
    TwwDBRichEdit* Rich = nullptr;
};

TEST_F(RichObjectDialogs, AFileGoesInEmbeddedLinkedOrAsItsIconAtTheSelection)
{
    struct TCase {
        bool Link;
        bool AsIcon;
        TOleObjectKind Kind;
        DWORD Aspect;
    };
    const std::vector<TCase> Cases = {
        {false, false, TOleObjectKind::EmbeddedFile, DVASPECT_CONTENT},
        {true, false, TOleObjectKind::LinkedFile, DVASPECT_CONTENT},
        {false, true, TOleObjectKind::EmbeddedFile, DVASPECT_ICON},
    };
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const TCase& Case = Cases[I];
        SCOPED_TRACE(I);
        // The answer is queued before InsertObject, because the dialog is answered from the queue.
        Choose(Source, Case.Link, Case.AsIcon);
        const int At = Rich->SelStart();
        ASSERT_TRUE(Rich->InsertObject());
        ASSERT_EQ(Rich->RichEditOle()->GetObjectCount(), static_cast<LONG>(I + 1));
        TOleObjectContent Content;
        const REOBJECT Held = Record(static_cast<LONG>(I), &Content);
        // The object lands at the caret position taken just before the insert.
        EXPECT_EQ(Held.cp, At);
        EXPECT_EQ(Content.Kind, Case.Kind);
        EXPECT_EQ(Content.FileName, "plan.txt");
        EXPECT_EQ(Held.dvaspect, Case.Aspect);
        EXPECT_EQ((Held.dwFlags & REO_LINK) != 0, Case.Link);
        // The object is selected.
        EXPECT_EQ(Rich->SelStart(), At);
        EXPECT_EQ(Rich->SelLength(), 1);
        EXPECT_EQ(SendMessage(Rich->Handle(), EM_SELECTIONTYPE, 0, 0), SEL_OBJECT);
        Rich->SetSelStart(At + 1);
    }
    // Only the first request is checked: it is an insert-object dialog with the options shown, and
    // it offers no preset path.
    const TDialogRequest& Asked = Dialogs.Calls().at(0);
    EXPECT_EQ(Asked.Kind, TDialogKind::InsertObject);
    EXPECT_EQ(Asked.Options, 738u);
    EXPECT_TRUE(Asked.Object.Path.empty());
}

TEST_F(RichObjectDialogs, NothingGoesInOnCancelForAMissingFileOrWithObjectsOff)
{
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(Rich->InsertObject());
    // The dialog is answered with a file that does not exist, and nothing is inserted.
    Choose(Folder + "missing.txt", false, true);
    EXPECT_FALSE(Rich->InsertObject());
    EXPECT_EQ(Rich->RichEditOle()->GetObjectCount(), 0);
    EXPECT_EQ(Rich->Text(), "before ");

    TwwDBRichEdit* Plain = MakeRich("text");
    // reoDisableOLE turns objects off for Plain, so neither dialog may be shown.
    Plain->SetOleOptions(TwwRichEditOleOptions{reoAdjustPopupMenu, reoDisableOLE});
    Plain->HandleNeeded();
    EXPECT_FALSE(Plain->InsertObject());
    EXPECT_FALSE(Plain->ShowObjectProperties());
    // The two requests are the cancelled one and the missing-file one; Plain asked for none.
    EXPECT_EQ(Dialogs.Calls().size(), 2u);
}

TEST_F(RichObjectDialogs, TheSelectionsTypeSaysWhetherItHoldsTextOrAnObject)
{
    Choose(Source, false, false);
    ASSERT_TRUE(Rich->InsertObject());
    Rich->SetSelStart(0);
    Rich->SetSelLength(0);
    // No selection gives an empty set; one character is text; three characters are text plus
    // multi-character; the object alone is rstObject. A control with no window gives an empty set.
    EXPECT_EQ(Rich->SelectionTypeOf(), TwwRichSelectionTypes{});
    Rich->SetSelLength(1);
    EXPECT_EQ(Rich->SelectionTypeOf(), TwwRichSelectionTypes{rstText});
    Rich->SetSelLength(3);
    EXPECT_EQ(Rich->SelectionTypeOf(), (TwwRichSelectionTypes{rstText, rstMultiChar}));
    SelectObject(0);
    EXPECT_EQ(Rich->SelectionTypeOf(), TwwRichSelectionTypes{rstObject});
    TwwDBRichEdit Loose(nullptr);
    EXPECT_EQ(Loose.SelectionTypeOf(), TwwRichSelectionTypes{});
}

TEST_F(RichObjectDialogs, TheWindowsObjectInterfaceAndTheCallbackGoThroughItsMessages)
{
    // The sentinel shows that the call writes the out value: the interface on success, null on
    // failure.
    IRichEditOle* Ole = reinterpret_cast<IRichEditOle*>(1); // cleared first
    ASSERT_TRUE(GetRichEditOleInterface(Rich->Handle(), Ole));
    ASSERT_NE(Ole, nullptr);
    EXPECT_EQ(Ole, Rich->RichEditOle());
    // The interface returned here carries its own reference, which is released at once.
    Ole->Release();
    EXPECT_TRUE(SetRichEditOleCallback(Rich->Handle(), Rich->OleCallback()));
    // A window of another class answers neither.
    Ole = reinterpret_cast<IRichEditOle*>(1);
    // The form's window is not a rich edit, so both calls fail and the out value is cleared.
    EXPECT_FALSE(GetRichEditOleInterface(Form->Handle(), Ole));
    EXPECT_EQ(Ole, nullptr);
    EXPECT_FALSE(SetRichEditOleCallback(Form->Handle(), Rich->OleCallback()));
}

TEST_F(RichObjectDialogs, ThePropertiesOfTheSelectedObjectSwitchItsViewToTheIconAndBack)
{
    Choose(Source, false, false);
    ASSERT_TRUE(Rich->InsertObject());
    // Text selected, not the object: no dialog.
    Rich->SetSelStart(0);
    Rich->SetSelLength(3);
    EXPECT_FALSE(Rich->ShowObjectProperties());
    // The only request so far is the insert itself; a text selection asks for nothing.
    EXPECT_EQ(Dialogs.Calls().size(), 1u);

    // The application title is expected as the object's Location in the request.
    App.SetTitle("Tarnwick");
    SelectObject(0);
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    // The answer asks for the icon view; the request reports the current view, so it shows false
    // while the object switches to DVASPECT_ICON.
    Answer.Object.AsIcon = true;
    Dialogs.Answer(Answer);
    ASSERT_TRUE(Rich->ShowObjectProperties());
    const TDialogRequest& Asked = Dialogs.Calls().back();
    EXPECT_EQ(Asked.Kind, TDialogKind::ObjectProperties);
    EXPECT_EQ(Asked.Caption, "File Properties");
    EXPECT_EQ(Asked.Object.Type, "File");
    EXPECT_EQ(Asked.Object.Size, "Unknown");
    EXPECT_EQ(Asked.Object.Location, "Tarnwick");
    EXPECT_FALSE(Asked.Object.Link);
    EXPECT_FALSE(Asked.Object.AsIcon);
    EXPECT_EQ(Record(0).dvaspect, static_cast<DWORD>(DVASPECT_ICON));

    SelectObject(0);
    Answer.Object.AsIcon = false;
    Dialogs.Answer(Answer);
    ASSERT_TRUE(Rich->ShowObjectProperties());
    // On the second call the request reports the icon view set by the first, and the answer turns
    // it back to content.
    EXPECT_TRUE(Dialogs.Calls().back().Object.AsIcon);
    EXPECT_EQ(Record(0).dvaspect, static_cast<DWORD>(DVASPECT_CONTENT));

    // Cancel changes nothing.
    SelectObject(0);
    Answer.Result = mrCancel;
    Answer.Object.AsIcon = true;
    Dialogs.Answer(Answer);
    // A cancelled dialog returns false and leaves the view as it was.
    EXPECT_FALSE(Rich->ShowObjectProperties());
    EXPECT_EQ(Record(0).dvaspect, static_cast<DWORD>(DVASPECT_CONTENT));
}

TEST_F(RichObjectDialogs, TheLinkPageUpdatesChangesAndOpensTheSourceButDoesNotBreakTheLink)
{
    std::vector<std::string> Reported;
    // Exceptions raised during the dialog are collected through the application handler instead of
    // being shown.
    App.OnException = [&](TObject*, const Exception& E) { Reported.push_back(E.Message()); };
    Choose(Source, true, false);
    ASSERT_TRUE(Rich->InsertObject());
    const std::string Other = Folder + "other.txt";
    WriteAll(Other, "the other plan");

    SelectObject(0);
    // Modified is cleared so the check below shows that the dialog marked the control.
    Rich->SetModified(false);
    // The recorder captures program launches, so Open Source can be checked without starting
    // anything.
    TLaunchRecorder Recorder;
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    // The answer makes updating manual; the request shows Automatic true, the object's state
    // before the dialog.
    Answer.Object.Automatic = false;
    // The buttons are pressed in this order, so Open Source already sees the new source set by
    // Change Source.
    Answer.ObjectSteps = {{TObjectDialogButton::UpdateNow, ""},
                          {TObjectDialogButton::ChangeSource, Other},
                          {TObjectDialogButton::OpenSource, ""},
                          {TObjectDialogButton::BreakLink, ""}};
    Dialogs.Answer(Answer);
    ASSERT_TRUE(Rich->ShowObjectProperties());
    const TDialogRequest& Asked = Dialogs.Calls().back();
    EXPECT_TRUE(Asked.Object.Link);
    EXPECT_EQ(std::filesystem::path(Asked.Object.Path), std::filesystem::path(Source));
    EXPECT_TRUE(Asked.Object.Automatic);
    // Break Link is refused by the control: its button is disabled, no box comes.
    EXPECT_EQ(Asked.Options & ELF_DISABLECANCELLINK, static_cast<unsigned>(ELF_DISABLECANCELLINK));
    // All queued answers were used, so Break Link did not bring up a further box.
    EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
    EXPECT_TRUE(Reported.empty());

    // Open Source handed the new source to the desktop's program.
    ASSERT_EQ(Recorder.Launches().size(), 1u);
    // The program is launched with the new source as its last argument.
    EXPECT_EQ(Recorder.Launches()[0].Argv.back(), Other);
    TOleObjectContent Content;
    const REOBJECT Held = Record(0, &Content);
    EXPECT_EQ(Content.Kind, TOleObjectKind::LinkedFile);
    EXPECT_EQ(Content.SourcePath, Other);
    EXPECT_EQ(Content.FileName, "other.txt");
    EXPECT_NE(Held.dwFlags & REO_LINK, 0u);
    EXPECT_TRUE(Rich->Modified()); // the updating made manual

    // The source gone: Update Now reports the failure through the application.
    std::filesystem::remove(Other);
    SelectObject(0);
    Answer.Object.Automatic = false;
    Answer.ObjectSteps = {{TObjectDialogButton::UpdateNow, ""}};
    Dialogs.Answer(Answer);
    EXPECT_TRUE(Rich->ShowObjectProperties());
    // The request now shows manual updating, as set by the previous dialog.
    EXPECT_FALSE(Dialogs.Calls().back().Object.Automatic);
    EXPECT_EQ(Reported, std::vector<std::string>{"Not able to bind to the source"});
    // The handler is cleared because it captures the local Reported vector.
    App.OnException = nullptr;
}

class RichObjectDialogsBound : public WwRichTest::RichBindingTest {};

// An inserted object is an edit of the field, kept by Post, whether the field held text or not.
TEST_F(RichObjectDialogsBound, AnInsertedObjectPutsTheFieldIntoEditAndPostKeepsIt)
{
    const std::string File = Folder.Path() + "plan.txt";
    WriteAll(File, "the plan");
    TwwDBRichEdit* Rich = MakeBound();
    Rich->HandleNeeded();
    TScriptedDialogs Dialogs;
    // Record 1 holds text and record 3 an empty body, as the check below confirms.
    for (int Record : {1, 3}) {
        SCOPED_TRACE(Record);
        Notes->Locate("Id", Record, {});
        // Pump lets the control show the located record before the dataset state is checked.
        Pump();
        ASSERT_EQ(Notes->State(), dsBrowse);
        EXPECT_EQ(Rich->Text().empty(), Record == 3);
        TDialogAnswer Answer;
        Answer.Result = mrOk;
        // Only a path is given, so the file goes in embedded and shown as its content.
        Answer.Object.Path = File;
        Dialogs.Answer(Answer);
        ASSERT_TRUE(Rich->InsertObject());
        // Inserting an object alone puts the dataset into edit and marks the data link as
        // modified.
        EXPECT_EQ(Notes->State(), dsEdit);
        EXPECT_TRUE(Rich->DataLink()->IsModified());
        Notes->Post();
        Pump();
        ASSERT_EQ(Notes->State(), dsBrowse);
        // The posted body is loaded into a fresh control to show that the object itself was stored
        // in the field.
        TwwDBRichEdit* Copy = MakeRich();
        Copy->HandleNeeded();
        LoadRtf(Copy, Body()->AsString());
        ASSERT_EQ(Copy->RichEditOle()->GetObjectCount(), 1);
        // The copy is deleted in each round, so only the bound control is left for the next
        // record.
        delete Copy;
    }
}

} // namespace WwRichObjDialogsTest
