// MDI forms: a child form's window stands in the main form's client window, which must belong to
// an fsMDIForm main form; without one, making the child's window, or turning a form that has one
// into a child, raises and leaves the form as it was. The focus moves between children like
// between forms.
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MDIForms : public ::testing::Test {
protected:
    void TearDown() override
    {
        Owned.clear();
        App.SetMainForm(nullptr);
        delete Main;
    }
    // The main form, shown, of the style given (none for fsStayOnTop: no main form at all).
    void MakeMain(TFormStyle Style)
    {
        if (Style == fsStayOnTop)
            return;
        Main = new TForm(&App);
        Main->SetFormStyle(Style);
        Main->SetBounds(0, 0, 500, 400);
        Main->Show();
        App.SetMainForm(Main);
        Pump();
    }
    TForm* MakeChild()
    {
        auto* Child = new TForm(&App);
        Owned.push_back(std::unique_ptr<TForm>(Child));
        Child->SetFormStyle(fsMDIChild);
        Child->SetBounds(10, 10, 200, 150);
        return Child;
    }

    TTestApplication App;
    TForm* Main = nullptr;
    std::vector<std::unique_ptr<TForm>> Owned;
};

const std::string NoMDIForm = "Cannot create form. No MDI forms are currently active";

TEST_F(MDIForms, AChildNeedsAnMDIMainForm)
{
    struct Case {
        const char* Name;
        TFormStyle MainStyle;
        bool Made;
    };
    for (const Case& C :
         {Case{"no main form", fsStayOnTop, false}, Case{"a plain main form", fsNormal, false},
          Case{"an MDI main form", fsMDIForm, true}}) {
        SCOPED_TRACE(C.Name);
        MakeMain(C.MainStyle);
        TForm* Child = MakeChild();
        if (!C.Made) {
            try {
                Child->Show();
                ADD_FAILURE() << "no error";
            } catch (const EInvalidOperation& E) {
                EXPECT_EQ(E.Message(), NoMDIForm);
            }
            EXPECT_FALSE(Child->HandleAllocated());
        } else {
            Child->Show();
            Pump();
            ASSERT_TRUE(Child->HandleAllocated());
            EXPECT_EQ(GetParent(Child->Handle()), Main->ClientHandle());
            EXPECT_EQ(Child->Parent(), nullptr);
            EXPECT_TRUE(Child->Showing());
            EXPECT_EQ(GetTopLevelWindow(Child->Handle()), Main->Handle());
        }
        Owned.clear();
        App.SetMainForm(nullptr);
        delete Main;
        Main = nullptr;
    }
}

// A form whose window exists becomes a child only where an MDI form takes it; the refusal
// leaves the form a top-level one, and it goes back to one when the style goes.
TEST_F(MDIForms, AShownFormTurnsIntoAChildAndBack)
{
    auto* Form = new TForm(&App);
    Owned.push_back(std::unique_ptr<TForm>(Form));
    Form->Show();
    Pump();
    try {
        Form->SetFormStyle(fsMDIChild);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), NoMDIForm);
    }
    EXPECT_EQ(Form->FormStyle(), fsNormal);
    EXPECT_EQ(GetParent(Form->Handle()), HWND(0));

    MakeMain(fsMDIForm);
    Form->SetFormStyle(fsMDIChild);
    Pump();
    EXPECT_EQ(GetParent(Form->Handle()), Main->ClientHandle());
    EXPECT_TRUE(Form->Showing());
    Form->SetFormStyle(fsNormal);
    Pump();
    EXPECT_EQ(GetParent(Form->Handle()), HWND(0));
    EXPECT_TRUE(Form->Showing());
    EXPECT_EQ(Main->ClientHandle(), Main->Handle());
    EXPECT_EQ(Form->ClientHandle(), HWND(0));
}

// A control of each child takes the focus in turn; the screen follows the child and control.
TEST_F(MDIForms, TheFocusMovesBetweenChildren)
{
    MakeMain(fsMDIForm);
    TForm* One = MakeChild();
    TForm* Two = MakeChild();
    auto* First = Place<TTestButton>(One, 5, 5, 75, 25);
    auto* Second = Place<TTestButton>(Two, 5, 5, 75, 25);
    One->Show();
    Two->Show();
    Pump();
    for (TTestButton* Button : {First, Second, First}) {
        Button->SetFocus();
        Pump();
        EXPECT_TRUE(Button->Focused());
        EXPECT_EQ(Screen->ActiveControl(), Button);
        EXPECT_EQ(Screen->ActiveForm(), GetParentForm(Button));
        EXPECT_EQ(GetActiveWindow(), Main->Handle());
    }
    // A hidden child's control cannot take it.
    Two->Hide();
    EXPECT_FALSE(Two->CanFocus());
    EXPECT_THROW(Second->SetFocus(), EInvalidOperation);
    EXPECT_TRUE(First->Focused());
}

} // namespace
