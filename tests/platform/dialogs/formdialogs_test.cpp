// The boxes shown as forms through the dialog service: per kind, which buttons in which order
// with which captions, the default button answering Enter, Escape and the close box, the
// caption, the input boxes' text, ShowException, and the service staying built-in headless.
#include "tests/platform/dialogs/dialogstest.h"

#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/displaydriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a MessageBox request from the given MB_ flags. The text is fixed and the caption defaults
// to "Box", so the table's MessageBox rows differ only in their flags.
TDialogRequest Box(unsigned Flags, const std::string& Caption = "Box")
{
    TDialogRequest R;
    R.Kind = TDialogKind::MessageBox;
    R.Caption = Caption;
    R.Text = "Go on?";
    R.Flags = Flags;
    return R;
}

// Builds a MessageDlg request with no caption, so only the dialog type and the button set vary
// between rows.
TDialogRequest Dlg(TMsgDlgType Type, TMsgDlgButtons Buttons)
{
    TDialogRequest R;
    R.Kind = TDialogKind::MessageDlg;
    R.Text = "Go on?";
    R.DlgType = Type;
    R.Buttons = Buttons;
    return R;
}

// Builds a ShowMessage, InputBox or InputQuery request with a prompt and the starting value
// "start".
TDialogRequest Simple(TDialogKind Kind)
{
    TDialogRequest R;
    R.Kind = Kind;
    R.Text = "Name:";
    R.Value = "start";
    return R;
}

// One row of the button table: the request, the captions expected from left to right, the answer
// Enter gives, and the answer Escape and the close box give.
struct TButtonsCase {
    const char* Name;
    TDialogRequest Request;
    std::vector<std::string> Captions;
    int Default;
    int Escape; // mrNone: Escape and the close box leave the box up
};

// MessageBox rows answer with ID codes and all other rows with mr results. The default follows
// MB_DEFBUTTON when given, else the first button. For MessageDlg, OK wins when present, so Yes and
// OK give mrOk although Yes comes first. Abort/Retry/Ignore and plain MB_YESNO have no Escape
// answer.
std::vector<TButtonsCase> ButtonsCases()
{
    return {
        {"MB_OK", Box(MB_OK), {"OK"}, IDOK, IDOK},
        {"MB_OKCANCEL second",
         Box(MB_OKCANCEL | MB_DEFBUTTON2),
         {"OK", "Cancel"},
         IDCANCEL,
         IDCANCEL},
        {"MB_ABORTRETRYIGNORE third",
         Box(MB_ABORTRETRYIGNORE | MB_DEFBUTTON3),
         {"&Abort", "&Retry", "&Ignore"},
         IDIGNORE,
         mrNone},
        {"MB_YESNOCANCEL second",
         Box(MB_YESNOCANCEL | MB_DEFBUTTON2),
         {"&Yes", "&No", "Cancel"},
         IDNO,
         IDCANCEL},
        {"MB_YESNO", Box(MB_YESNO | MB_ICONQUESTION), {"&Yes", "&No"}, IDYES, mrNone},
        {"MB_RETRYCANCEL", Box(MB_RETRYCANCEL), {"&Retry", "Cancel"}, IDRETRY, IDCANCEL},
        {"MessageDlg Yes/No/Cancel",
         Dlg(mtWarning, mbYesNoCancel),
         {"&Yes", "&No", "Cancel"},
         mrYes,
         mrCancel},
        {"MessageDlg Yes/No", Dlg(mtConfirmation, {mbYes, mbNo}), {"&Yes", "&No"}, mrYes, mrNo},
        {"MessageDlg OK prefers OK", Dlg(mtError, {mbYes, mbOK}), {"&Yes", "OK"}, mrOk, mrOk},
        {"MessageDlg Abort/Retry/Ignore",
         Dlg(mtInformation, mbAbortRetryIgnore),
         {"&Abort", "&Retry", "&Ignore"},
         mrRetry,
         mrNone},
        {"MessageDlg the all buttons and Help",
         Dlg(mtCustom, {mbYes, mbNo, mbAll, mbNoToAll, mbYesToAll, mbHelp}),
         {"&Yes", "&No", "&All", "N&o to All", "Yes to &All", "&Help"},
         mrYes,
         mrNo},
        {"ShowMessage", Simple(TDialogKind::ShowMessage), {"OK"}, mrOk, mrOk},
        {"InputBox", Simple(TDialogKind::InputBox), {"OK", "Cancel"}, mrOk, mrCancel},
        {"InputQuery", Simple(TDialogKind::InputQuery), {"OK", "Cancel"}, mrOk, mrCancel},
    };
}

// Each test gets a fresh test application with the form dialogs installed for as long as the
// fixture lives.
class FormDialogs : public ::testing::Test {
protected:
    TTestApplication App;
    TInstalledFormDialogs Dialogs;
};

} // namespace

TEST_F(FormDialogs, EachBoxShowsItsButtonsInOrderAndEnterAnswersTheDefault)
{
    // Each row runs its own script, so the captured captions and the focus flag start empty for
    // every case.
    for (const TButtonsCase& Case : ButtonsCases()) {
        SCOPED_TRACE(Case.Name);
        std::vector<std::string> Captions;
        bool DefaultFocused = false;
        // The first step reads the buttons as the box shows them, and the second presses Enter,
        // which ends the box.
        TBoxScript Script(App, {[&](TMessageForm* Box) {
                                    for (TButton* Button : Box->Buttons())
                                        Captions.push_back(Button->Caption());
                                    TButton* Default = Box->ButtonOf(Case.Default);
                                    DefaultFocused = Default != nullptr && Default->Default() &&
                                                     Default->Focused();
                                },
                                BoxKey(VK_RETURN)});
        // Enter must return the row's default, the same button the first step found marked default
        // and focused.
        EXPECT_EQ(DialogService().Show(Case.Request).Result, Case.Default);
        EXPECT_EQ(Captions, Case.Captions);
        // The focus check is waived for the input kinds, where typed keys go to the edit instead.
        EXPECT_TRUE(DefaultFocused || Case.Request.Kind == TDialogKind::InputBox ||
                    Case.Request.Kind == TDialogKind::InputQuery);
        // Once Show returns, no box may be left on screen.
        EXPECT_EQ(BoxUp(), nullptr);
    }
}

TEST_F(FormDialogs, EscapeAndTheCloseBoxAnswerAsTheClassicBoxesOrLeaveTheBoxUp)
{
    // One way of trying to close a box: a key, or a posted message.
    struct TWay {
        const char* Name;
        TBoxScript::TStep Step;
    };
    const std::vector<TWay> Ways = {
        {"Escape", BoxKey(VK_ESCAPE)},
        {"WM_CLOSE", Post(WM_CLOSE)},
        {"SC_CLOSE", Post(WM_SYSCOMMAND, SC_CLOSE)},
    };
    // Every row is tried with every way: 14 rows by 3 ways gives 42 runs.
    for (const TButtonsCase& Case : ButtonsCases())
        for (const TWay& Way : Ways) {
            SCOPED_TRACE(std::string(Case.Name) + ", " + Way.Name);
            bool CloseBox = false;
            // Where nothing answers, the box stays up and Enter then answers the default.
            TBoxScript Script(App, {[&](TMessageForm* Box) {
                                        // The close box is read from the window style before the
                                        // step acts. It must be present exactly when the row has
                                        // an Escape answer.
                                        CloseBox = (GetWindowLong(Box->Handle(), GWL_STYLE) &
                                                    WS_SYSMENU) != 0;
                                        Way.Step(Box);
                                    },
                                    BoxKey(VK_RETURN)});
            const int Answer = DialogService().Show(Case.Request).Result;
            // Example: MB_YESNO has no Escape answer, so Escape leaves the box up. The second step
            // then presses Enter, and the answer is IDYES after two steps. MB_OKCANCEL answers
            // IDCANCEL after one step.
            EXPECT_EQ(Answer, Case.Escape != mrNone ? Case.Escape : Case.Default);
            EXPECT_EQ(Script.Ran(), Case.Escape != mrNone ? 1u : 2u);
            EXPECT_EQ(CloseBox, Case.Escape != mrNone);
        }
}

TEST_F(FormDialogs, AnAcceleratorLetterAnswersItsButton)
{
    struct TCase {
        TDialogRequest Request;
        int Key;
        int Result;
    };
    const std::vector<TCase> Cases = {
        {Box(MB_YESNO), 'N', IDNO},
        {Box(MB_ABORTRETRYIGNORE), 'I', IDIGNORE},
        {Dlg(mtConfirmation, {mbYes, mbNo, mbNoToAll}), 'O', mrNoToAll},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Key);
        TBoxScript Script(App,
                          {BoxKey(Case.Key, std::string(1, static_cast<char>(Case.Key + 32)))});
        EXPECT_EQ(DialogService().Show(Case.Request).Result, Case.Result);
    }
}

TEST_F(FormDialogs, TheCaptionIsTheOneAskedForElseTheApplicationsTitle)
{
    // This title is the fallback caption the cases below expect.
    App.SetTitle("Tarnwick test");
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        const char* Caption;
    };
    // MessageBox with an empty caption, MessageDlg of type mtCustom and ShowMessage all fall back
    // to the title. A MessageDlg warning takes its type's caption, and InputBox takes the caption
    // it was given.
    const std::vector<TCase> Cases = {
        {"MessageBox with a caption", [] { MessageBox("Text", "Mail", MB_OK); }, "Mail"},
        {"MessageBox without", [] { MessageBox("Text", "", MB_OK); }, "Tarnwick test"},
        {"MessageDlg warning", [] { MessageDlg("Text", mtWarning, {mbOK}, 0); }, "Warning"},
        {"MessageDlg custom", [] { MessageDlg("Text", mtCustom, {mbOK}, 0); }, "Tarnwick test"},
        {"ShowMessage", [] { ShowMessage("Text"); }, "Tarnwick test"},
        {"InputBox", [] { InputBox("Rename", "Name:", "x"); }, "Rename"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::string Caption, Text;
        TBoxScript Script(App, {[&](TMessageForm* Box) {
                                    Caption = Box->Caption();
                                    Text = Box->Message()->Caption();
                                    // The form's caption and the window's own text must agree.
                                    EXPECT_EQ(GetWindowText(Box->Handle()), Caption);
                                },
                                BoxKey(VK_RETURN)});
        Case.Call();
        EXPECT_EQ(Caption, Case.Caption);
        // InputBox shows its prompt, and every other case shows "Text".
        EXPECT_TRUE(Text == "Text" || Text == "Name:") << Text;
    }
}

TEST_F(FormDialogs, InputBoxGivesTheEditedTextOnOkAndTheDefaultOnCancel)
{
    struct TCase {
        const char* Name;
        std::vector<TBoxScript::TStep> Steps;
        std::string Result;
    };
    // InputBox opens with "draft" selected whole, so typed keys replace it: x then y give "xy".
    // Escape and the close box give back the default even after typing. An emptied edit gives an
    // empty string, not the default.
    const std::vector<TCase> Cases = {
        {"typed over the selected text, OK",
         {BoxKey('X', "x"), BoxKey('Y', "y"), BoxKey(VK_RETURN)},
         "xy"},
        {"unchanged, OK", {BoxKey(VK_RETURN)}, "draft"},
        {"typed, then Escape", {BoxKey('X', "x"), BoxKey(VK_ESCAPE)}, "draft"},
        {"typed, then the close box", {BoxKey('X', "x"), Post(WM_CLOSE)}, "draft"},
        {"emptied, OK",
         {[](TMessageForm* Box) { Box->Edit()->SetText(""); }, BoxKey(VK_RETURN)},
         ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TBoxScript Script(App, Case.Steps);
        EXPECT_EQ(InputBox("Rename", "Name:", "draft"), Case.Result);
    }
}

TEST_F(FormDialogs, InputQueryChangesValueOnlyOnOk)
{
    std::string Value = "old";
    {
        // Typing and then pressing Escape must leave the caller's value untouched.
        TBoxScript Script(App, {BoxKey('N', "n"), BoxKey(VK_ESCAPE)});
        EXPECT_FALSE(InputQuery("Rename", "Name:", Value));
    }
    EXPECT_EQ(Value, "old");
    {
        // End moves past "old" before s is typed, so the letter is appended, giving "olds".
        TBoxScript Script(App, {BoxKey(VK_END), BoxKey('S', "s"), BoxKey(VK_RETURN)});
        EXPECT_TRUE(InputQuery("Rename", "Name:", Value));
    }
    EXPECT_EQ(Value, "olds");
}

TEST_F(FormDialogs, ShowExceptionShowsTheMessageWithTheStopPictureAndTheTitle)
{
    App.SetTitle("Tarnwick");
    std::string Caption, Text;
    TBoxIcon Icon = TBoxIcon::None;
    TBoxScript Script(App, {[&](TMessageForm* Box) {
                                Caption = Box->Caption();
                                Text = Box->Message()->Caption();
                                Icon = Box->BoxIcon();
                            },
                            BoxKey(VK_ESCAPE)});
    // HandleException is called inside the catch, and the box shows that exception's message with
    // the title and the stop picture.
    try {
        throw EConvertError("'abc' is not a valid integer value");
    } catch (...) {
        App.HandleException(nullptr);
    }
    EXPECT_EQ(Caption, "Tarnwick");
    EXPECT_EQ(Text, "'abc' is not a valid integer value");
    EXPECT_EQ(Icon, TBoxIcon::Stop);
}

TEST_F(FormDialogs, TheBoxIsTransientForTheActiveFormAndDisablesIt)
{
    // The main form is shown and made active first, so it is the form that owns the box.
    TForm* Main = ShownForm(&App);
    Main->SetFocus();
    Pump();
    HWND Owner = 0;
    bool MainEnabled = true;
    // Owner and enabled state are read while the box is up. Afterwards the main form must be
    // enabled and active again.
    TBoxScript Script(App, {[&](TMessageForm* Box) {
                                Owner = GetWindow(Box->Handle(), GW_OWNER);
                                MainEnabled = IsWindowEnabled(Main->Handle());
                            },
                            BoxKey(VK_RETURN)});
    MessageBox("Text", "", MB_OK);
    EXPECT_EQ(Owner, Main->Handle());
    EXPECT_FALSE(MainEnabled);
    EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
    EXPECT_EQ(GetActiveWindow(), Main->Handle());
}

TEST(FormDialogsInstall, HeadlessKeepsTheBuiltInService)
{
    // This test holds only without a display: the install reports false and the service object
    // stays the same.
    ASSERT_FALSE(DisplayDriver().CanShowWindows());
    IDialogService* Before = &DialogService();
    EXPECT_FALSE(InstallFormDialogs());
    EXPECT_EQ(&DialogService(), Before);
}
