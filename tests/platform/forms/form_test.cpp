// Forms: start-up through CreateForm and Run, closing with its events, the modal loop, the
// minimum tracking size, freeing on close.
#include "tests/platform/forms/formstest.h"

#include "platform/ui/dialogservice.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> FormEvents;

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetCaption("Main");
        OnCreate = [](TObject*) {
            FormEvents.push_back(std::string("create main, main form set: ") +
                                 (Application->MainForm() != nullptr ? "yes" : "no"));
        };
        OnShow = [](TObject*) { FormEvents.push_back("show main"); };
    }
};

class TOtherForm : public TForm {
public:
    explicit TOtherForm(TComponent* AOwner) : TForm(AOwner)
    {
        OnCreate = [](TObject*) { FormEvents.push_back("create other"); };
    }
};

class TModalForm : public TForm {
public:
    explicit TModalForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetBorderStyle(bsDialog);
        Ok = Place<TTestButton>(this, 10, 10, 75, 25);
        Ok->Default = true;
        Ok->ModalResult = mrOk;
    }
    TTestButton* Ok;
};

// A box made for a window it names as its owner, as the dialog service makes one for the
// active form.
class TOwnedModalForm : public TModalForm {
public:
    TOwnedModalForm(TComponent* AOwner, HWND OwnerWindow) : TModalForm(AOwner), FOwner(OwnerWindow)
    {
    }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TModalForm::CreateParams(Params);
        Params.WndParent = FOwner;
    }

private:
    HWND FOwner;
};

// Frees itself on close and tells when it is gone.
class TFreeingForm : public TForm {
public:
    TFreeingForm(TComponent* AOwner, bool& Gone) : TForm(AOwner), FGone(Gone)
    {
        OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
    }
    ~TFreeingForm() override { FGone = true; }

private:
    bool& FGone;
};

// Keeps its tracking width at 300 or more, after the default handling.
class TMinSizeForm : public TForm {
public:
    using TForm::TForm;

protected:
    void WMGetMinMaxInfo(TMessage& Message)
    {
        Inherited(Message);
        reinterpret_cast<TMinMaxInfo*>(Message.LParam)->ptMinTrackSize.X = 300;
    }
    TW_MESSAGE_MAP();
};

const TMessageMap& TMinSizeForm::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TMinSizeForm::WMGetMinMaxInfo>(WM_GETMINMAXINFO),
    });
    static constexpr TMessageMap Map{Handlers, &TForm::ClassMessageMap};
    return Map;
}

} // namespace

TEST(Forms, CreateFormMakesTheFirstFormMainAndRunShowsItUntilItCloses)
{
    FormEvents.clear();
    TTestApplication App;
    TMainForm* Main = nullptr;
    TOtherForm* Other = nullptr;
    CreateForm(&App, Main);
    CreateForm(&App, Other);
    EXPECT_EQ(App.MainForm(), Main);
    EXPECT_FALSE(Main->Visible());
    EXPECT_EQ(Screen->FormCount(), 2);
    PostMessage(Main->Handle(), WM_CLOSE, 0, 0);
    App.Run();
    EXPECT_TRUE(App.Terminated());
    const std::vector<std::string> Expected = {"create main, main form set: no", "create other",
                                               "show main"};
    EXPECT_EQ(FormEvents, Expected);
}

TEST(Forms, WithoutShowMainFormRunLeavesTheMainFormHidden)
{
    FormEvents.clear();
    TTestApplication App;
    TMainForm* Main = nullptr;
    CreateForm(&App, Main);
    App.SetShowMainForm(false);
    App.Terminate();
    App.Run();
    EXPECT_FALSE(Main->Visible());
    EXPECT_EQ(FormEvents, std::vector<std::string>{"create main, main form set: no"});
}

TEST(Forms, OnCloseQueryCanVetoAndOnCloseChoosesTheAction)
{
    TTestApplication App;
    TForm* Main = nullptr;
    CreateForm(&App, Main);
    TForm* Form = new TForm(&App);
    bool Allow = false;
    TCloseAction Choice = caHide;
    int Closes = 0;
    Form->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = Allow; };
    Form->OnClose = [&](TObject*, TCloseAction& Action) {
        ++Closes;
        EXPECT_EQ(Action, caHide);
        Action = Choice;
    };
    Form->Show();
    Form->Close();
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Closes, 0);
    Allow = true;
    Choice = caNone;
    Form->Close();
    EXPECT_TRUE(Form->Visible());
    Choice = caMinimize;
    Form->Close();
    EXPECT_EQ(Form->WindowState(), wsMinimized);
    Choice = caHide;
    Form->Close();
    EXPECT_FALSE(Form->Visible());
    EXPECT_EQ(Closes, 3);
    EXPECT_FALSE(App.Terminated());
}

TEST(Forms, CaFreeFreesTheFormAfterTheCurrentMessage)
{
    TTestApplication App;
    bool Gone = false;
    auto* Form = new TFreeingForm(&App, Gone);
    TTestBox* Box = Place<TTestBox>(Form, 0, 0, 10, 10);
    Form->Show();
    Box->SetFocus();
    const int Before = Screen->FormCount();
    PostMessage(Form->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(Gone);
    EXPECT_EQ(Screen->FormCount(), Before - 1);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), 0u);
}

TEST(Forms, ShowModalDisablesTheOtherWindowsAndGivesTheModalResult)
{
    TTestApplication App;
    TForm* Main = nullptr;
    CreateForm(&App, Main);
    Main->Show();
    TModalForm* Dialog = new TModalForm(&App);
    bool MainEnabledDuring = true;
    Dialog->OnActivate = [&](TObject*) {
        MainEnabledDuring = IsWindowEnabled(Main->Handle());
        InjectKeyPress(VK_RETURN); // the default button ends the loop
    };
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_FALSE(MainEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_EQ(Dialog->Ok->Clicks, 1);
    EXPECT_EQ(GetActiveWindow(), Main->Handle());

    // Closing the dialog (the window's close box) gives mrCancel.
    Dialog->OnActivate = [&](TObject*) { PostMessage(Dialog->Handle(), WM_CLOSE, 0, 0); };
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    // A visible form cannot become modal.
    Dialog->Show();
    EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
}

// A box raised over a window that cannot own it (a splash, a window hidden meanwhile) keeps its
// window when that one goes during the box, and answers; the main form, shown, owns it then.
TEST(Forms, AModalFormOutlivesAnOwnerThatCannotOwnIt)
{
    for (const bool MainShown : {false, true}) {
        SCOPED_TRACE(MainShown ? "main form shown" : "no window shown");
        TTestApplication App;
        TForm* Main = nullptr;
        CreateForm(&App, Main);
        if (MainShown)
            Main->Show();
        for (const bool SplashShown : {true, false}) {
            SCOPED_TRACE(SplashShown ? "splash shown" : "splash hidden");
            auto* Splash = new TForm(&App);
            Splash->SetBorderStyle(bsNone);
            Splash->SetBounds(100, 100, 200, 100);
            Splash->Show();
            const HWND SplashWnd = Splash->Handle();
            if (!SplashShown)
                Splash->Hide();
            auto* Box = new TOwnedModalForm(&App, SplashWnd);
            Box->HandleNeeded();
            ASSERT_EQ(GetWindow(Box->Handle(), GW_OWNER), SplashWnd);
            HWND BoxWnd = 0;
            bool ShownAfter = false;
            HWND OwnerDuring = 0;
            Box->OnActivate = [&](TObject*) {
                if (Splash == nullptr)
                    return;
                BoxWnd = Box->Handle();
                OwnerDuring = GetWindow(BoxWnd, GW_OWNER);
                delete Splash; // the splash's time is up while the box waits
                Splash = nullptr;
                ShownAfter = IsWindow(BoxWnd) && IsWindowVisible(BoxWnd);
                // A box that lost its window would wait for ever: it is ended to tell so.
                if (ShownAfter)
                    InjectKeyPress(VK_RETURN);
                else
                    Box->SetModalResult(mrCancel);
            };
            EXPECT_EQ(Box->ShowModal(), mrOk);
            EXPECT_TRUE(ShownAfter);
            EXPECT_EQ(Box->Ok->Clicks, 1);
            EXPECT_EQ(OwnerDuring, MainShown ? Main->Handle() : HWND{0});
            EXPECT_TRUE(IsWindow(BoxWnd));
            delete Box;
        }
    }
}

TEST(Forms, AnExceptionLeavingShowModalEnablesTheOtherWindowsAgain)
{
    TTestApplication App;
    TForm* Main = nullptr;
    CreateForm(&App, Main);
    Main->Show();
    TModalForm* Dialog = new TModalForm(&App);
    Dialog->OnShow = [](TObject*) { throw EConvertError("bad settings"); };
    EXPECT_THROW(Dialog->ShowModal(), EConvertError);
    EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
    EXPECT_FALSE(Dialog->Modal());
    EXPECT_FALSE(Dialog->Visible());
    // It can be shown modally again.
    Dialog->OnShow = nullptr;
    Dialog->OnActivate = [&](TObject*) { Dialog->SetModalResult(mrNo); };
    EXPECT_EQ(Dialog->ShowModal(), mrNo);
}

TEST(Forms, AModalFormWhoseCloseFailsStaysUpAndSaysWhy)
{
    TTestApplication App;
    TScriptedDialogs Dialogs;
    TModalForm* Dialog = new TModalForm(&App);
    int Closes = 0;
    Dialog->OnClose = [&](TObject*, TCloseAction&) {
        if (++Closes == 1)
            throw EConvertError("'x' is not a valid integer value");
    };
    bool UpAfterTheFailure = false;
    Dialogs.Answer(mrOk);
    App.OnIdle = [&](TObject*, bool& Done) {
        // OK, then, once the failed close has been reported, Cancel.
        if (Closes == 0 && Dialog->Visible()) {
            Dialog->SetModalResult(mrOk);
        } else if (Closes == 1 && Dialogs.PendingAnswers() == 0) {
            UpAfterTheFailure = Dialog->Visible() && Dialog->Modal();
            Dialog->SetModalResult(mrCancel);
        }
        Done = false;
    };
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    App.OnIdle = nullptr;
    EXPECT_EQ(Closes, 2);
    EXPECT_TRUE(UpAfterTheFailure);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "'x' is not a valid integer value");
    EXPECT_FALSE(Dialog->Visible());
}

// A result set while the form shows ends the loop through the close events, as one set later
// does: a close query that says no keeps the form up, and the close sees the result.
TEST(Forms, AModalResultSetWhileShowingClosesThroughTheCloseEvents)
{
    TTestApplication App;
    TModalForm* Dialog = new TModalForm(&App);
    const std::vector<std::pair<const char*, TNotifyEvent TCustomForm::*>> Events = {
        {"OnShow", &TCustomForm::OnShow}, {"OnActivate", &TCustomForm::OnActivate}};
    for (const auto& [Name, Event] : Events) {
        SCOPED_TRACE(Name);
        std::vector<std::string> Seen;
        int Queries = 0;
        Dialog->*Event = [&](TObject*) {
            if (Queries == 0)
                Dialog->SetModalResult(mrOk);
        };
        Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) {
            Seen.push_back("query " + std::to_string(Dialog->ModalResult()));
            // The first is refused; the form stays up until the user closes it again.
            CanClose = ++Queries > 1;
            if (!CanClose)
                PostMessage(Dialog->Handle(), WM_CLOSE, 0, 0);
        };
        Dialog->OnClose = [&](TObject*, TCloseAction&) {
            Seen.push_back("close " + std::to_string(Dialog->ModalResult()));
        };
        EXPECT_EQ(Dialog->ShowModal(), mrCancel);
        EXPECT_EQ(Seen, (std::vector<std::string>{"query 1", "query 2", "close 2"}));
        EXPECT_FALSE(Dialog->Visible());
        Dialog->*Event = nullptr;
    }
}

TEST(Forms, MinMaxInfoAndConstraintsLimitTheSize)
{
    TTestApplication App;
    auto* Form = new TMinSizeForm(&App);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
    Form->Constraints()->SetMaxHeight(350);
    struct TCase {
        int Width, Height;
        TSize Expected;
    };
    const std::vector<TCase> Cases = {
        {200, 100, TSize{300, 100}}, {500, 500, TSize{500, 350}}, {320, 200, TSize{320, 200}}};
    for (const TCase& Case : Cases) {
        Form->SetBounds(0, 0, Case.Width, Case.Height);
        EXPECT_EQ(Form->Width(), Case.Expected.cx);
        EXPECT_EQ(Form->Height(), Case.Expected.cy);
        TRect R;
        GetWindowRect(Form->Handle(), R);
        EXPECT_EQ(R.Width(), Case.Expected.cx);
    }
    // A resize from outside (the window manager) is held to the same limits.
    SetWindowPos(Form->Handle(), 0, 0, 0, 100, 100, SWP_NOZORDER);
    EXPECT_EQ(Form->Width(), 300);
}
