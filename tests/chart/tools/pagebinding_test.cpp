// The binding table of the editor pages: showing loads every control and writes nothing, a
// control's change writes its own property only, a guard keeps it from writing.
#include "chart/tools/pagebinding.h"

#include "chart/tools/pagecontrols.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <string>

namespace PageBindingTest {

// The values the bindings edit. Writes counts setter calls, so a load can be told from a write.
struct TEdited {
    bool Flag = true;
    int Choice = 2;
    int Group = 1;
    int Number = 40;
    std::string Text = "abc";
    int Writes = 0;
};

class PageBinding : public ::testing::Test {
public:
    // Builds five controls and binds each one to a getter and a setter. The check box and the
    // number field also get WhileSet(Guard), so they stay silent while Guard is true. The number's
    // range is {-10, 50, 5}: minimum, maximum and increment.
    PageBinding()
    {
        Form.SetBounds(0, 0, 300, 200);
        Box = NewCheck(&Form, &Form, "Box", "Box", 8, 8, 80);
        List = NewControl<TComboBox>(&Form, &Form, "List", 8, 30, 80, 21);
        List->SetStyle(csDropDownList);
        for (const char* Item : {"a", "b", "c"})
            List->Items()->Add(Item);
        Radio = NewControl<TRadioGroup>(&Form, &Form, "Radio", 100, 8, 100, 80);
        for (const char* Item : {"x", "y", "z"})
            Radio->Items()->Add(Item);
        Field = NewNumber(&Form, &Form, "Field", "FieldUD", 8, 60, 40);
        Text = NewControl<TEdit>(&Form, &Form, "Text", 8, 90, 80, 21);
        // Each setter assigns and counts in a single comma expression.
        B.Check(
            Box, [this] { return E.Flag; }, [this](bool V) { E.Flag = V, ++E.Writes; },
            WhileSet(Guard));
        B.Index(
            List, [this] { return E.Choice; }, [this](int V) { E.Choice = V, ++E.Writes; });
        B.Index(
            Radio, [this] { return E.Group; }, [this](int V) { E.Group = V, ++E.Writes; });
        B.Number(
            Field.Edit, Field.UpDown, {-10, 50, 5}, [this] { return E.Number; },
            [this](int V) { E.Number = V, ++E.Writes; }, WhileSet(Guard));
        B.Text(
            Text, [this] { return E.Text; },
            [this](const std::string& V) { E.Text = V, ++E.Writes; });
        Form.Show();
        Pump();
    }

    TTestApplication App;
    TForm Form{nullptr};
    TCheckBox* Box;
    TComboBox* List;
    TRadioGroup* Radio;
    TNumberField Field;
    TEdit* Text;
    TEdited E;
    bool Guard = false;
    // B is declared last, so it is built after E and Guard and destroyed before them and before
    // the controls its lambdas reach.
    TPageBindings B;
};

TEST_F(PageBinding, ShowingLoadsEveryControlAndWritesNothing)
{
    B.Show();
    // All five bindings load from E: Choice 2 sets item 2, and Number 40 sets both the position
    // and the text "40". The up-down takes its range from the binding, no setter runs, and Loading
    // is off again once Show returns.
    EXPECT_EQ(B.Count(), 5);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(Radio->ItemIndex(), 1);
    EXPECT_EQ(Field.UpDown->Position(), 40);
    EXPECT_EQ(Field.Edit->Text(), "40");
    EXPECT_EQ(Text->Text(), "abc");
    EXPECT_EQ(Field.UpDown->Min(), -10);
    EXPECT_EQ(Field.UpDown->Max(), 50);
    EXPECT_EQ(Field.UpDown->Increment(), 5);
    EXPECT_EQ(E.Writes, 0);
    EXPECT_FALSE(B.Loading());
}

TEST_F(PageBinding, EachControlWritesItsOwnProperty)
{
    B.Show();
    // Each change must bring exactly one write, to its own field. The list is driven by a key
    // press in its own test.
    const struct {
        const char* Name;
        std::function<void(PageBinding&)> Act;
        std::function<bool(const TEdited&)> Wrote;
    } Cases[] = {
        {"box", [](PageBinding& T) { T.Box->SetChecked(false); },
         [](const TEdited& Now) { return !Now.Flag; }},
        {"radio", [](PageBinding& T) { T.Radio->SetItemIndex(2); },
         [](const TEdited& Now) { return Now.Group == 2; }},
        {"number", [](PageBinding& T) { T.Field.Edit->SetText("25"); },
         [](const TEdited& Now) { return Now.Number == 25; }},
        {"text", [](PageBinding& T) { T.Text->SetText("new"); },
         [](const TEdited& Now) { return Now.Text == "new"; }},
    };
    for (const auto& Case : Cases) {
        const int Before = E.Writes;
        Case.Act(*this);
        EXPECT_TRUE(Case.Wrote(E)) << Case.Name;
        EXPECT_EQ(E.Writes, Before + 1) << Case.Name;
    }
}

TEST_F(PageBinding, AChoiceInTheListWrites)
{
    B.Show();
    List->SetFocus();
    Pump();
    // The list starts at Choice 2, so Up selects item 1, which is written back.
    InjectKeyPress(VK_UP);
    Pump();
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(E.Choice, 1);
}

TEST_F(PageBinding, AGuardKeepsItsControlsFromWriting)
{
    B.Show();
    Guard = true;
    // While Guard is set, the guarded box and number field leave E alone, but the unguarded text
    // still writes. Once Guard is cleared, the field writes again.
    Box->SetChecked(false);
    Field.Edit->SetText("10");
    EXPECT_TRUE(E.Flag);
    EXPECT_EQ(E.Number, 40);
    Text->SetText("unguarded");
    EXPECT_EQ(E.Text, "unguarded");
    Guard = false;
    Field.Edit->SetText("15");
    EXPECT_EQ(E.Number, 15);
}

TEST_F(PageBinding, AnUnboundSenderWritesNothing)
{
    TEdit Other(nullptr);
    // Change returns false for a control that has no binding.
    EXPECT_FALSE(B.Change(&Other));
    EXPECT_EQ(E.Writes, 0);
}

TEST_F(PageBinding, ShowingOneControlLoadsOnlyIt)
{
    E.Flag = false;
    E.Text = "other";
    // Show is never called here, so only the box is loaded. The text edit stays empty even though
    // E.Text is "other".
    B.ShowControl(Box);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Text->Text(), "");
    EXPECT_EQ(E.Writes, 0);
}

} // namespace PageBindingTest
