// A rich edit inside a grid: Tab and Return go to the grid, the Tab character is dropped, and the
// keys elsewhere stay the edit's; a focused multi-line edit keeps its caret.
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include "tests/dataaware/base/wwrichtest.h"

#include <vector>

namespace WwRichTest {
namespace {

// Records the keys its own key handling gets.
class TKeyGrid : public TDrawGrid {
public:
    using TDrawGrid::TDrawGrid;
    // Keys collects each key that reaches the grid's own KeyDown, in arrival order.
    std::vector<Word> Keys;

protected:
    // The key is recorded before the grid's own handling, so the grid still moves as usual.
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        Keys.push_back(Key);
        TDrawGrid::KeyDown(Key, Shift);
    }
};

class RichGridTest : public RichEditTest {
protected:
    // Before and After are rich edits outside the grid, above and below it, so the focus has
    // neighbours to move to. Rich is a child of the grid.
    void SetUp() override
    {
        RichEditTest::SetUp();
        Before = MakeRich("before");
        Before->SetBounds(0, 0, 50, 20);
        Grid = new TKeyGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 30, 300, 200);
        After = MakeRich("after");
        After->SetBounds(0, 240, 50, 20);
        // Rich is owned by the form but parented to the grid; being inside a grid is what changes
        // its key handling.
        Rich = new TwwDBRichEdit(Form);
        Rich->SetParent(Grid);
        Rich->SetBounds(10, 10, 100, 40);
        Rich->SetText("cell");
        Rich->SetFocus();
        // Keys is cleared so that setting the focus leaves nothing behind in it.
        Grid->Keys.clear();
    }
    static void Press(int Key)
    {
        // Tab and Return are injected with their characters, so both the key-down path and the
        // character path are exercised. ProcessMessages delivers them before the checks.
        InjectKeyPress(Key, Key == VK_TAB ? "\t" : Key == VK_RETURN ? "\r" : "");
        Application->ProcessMessages();
    }

    TwwDBRichEdit* Before = nullptr;
    TKeyGrid* Grid = nullptr;
    TwwDBRichEdit* After = nullptr;
    TwwDBRichEdit* Rich = nullptr;
};

TEST_F(RichGridTest, TabAndReturnAreHandedToTheGrid)
{
    struct Case {
        const char* Name;
        int Key;
        bool GoTabs;
        bool WantReturns;
        bool ToGrid;
    };
    // Tab goes to the grid only when the grid has goTabs; Return goes to the grid only when the
    // edit does not want returns.
    const Case Cases[] = {
        {"Tab with goTabs", VK_TAB, true, false, true},
        {"Tab without goTabs", VK_TAB, false, false, false},
        {"Return not wanted", VK_RETURN, false, false, true},
        {"Return wanted", VK_RETURN, false, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TGridOptions Options = Grid->Options();
        if (C.GoTabs)
            Options.Include(goTabs);
        else
            Options.Exclude(goTabs);
        Grid->SetOptions(Options);
        Rich->SetWantReturns(C.WantReturns);
        // Text and focus are reset each round, because an earlier case may have moved the focus or
        // added a line.
        Rich->SetText("cell");
        Rich->SetFocus();
        ASSERT_TRUE(Rich->Focused());
        Grid->Keys.clear();
        Press(C.Key);
        if (C.ToGrid) {
            EXPECT_TRUE(Grid->Focused());
            EXPECT_EQ(Grid->Keys, std::vector<Word>{static_cast<Word>(C.Key)});
            EXPECT_EQ(Rich->Text(), "cell");
        } else if (C.Key == VK_RETURN) {
            EXPECT_TRUE(Rich->Focused());
            EXPECT_TRUE(Grid->Keys.empty());
            // A wanted Return stays in the edit and splits "cell" into two lines.
            EXPECT_EQ(Rich->Lines()->Count(), 2);
        } else {
            // The grid neither moves nor takes the focus; the text keeps no Tab.
            EXPECT_FALSE(Grid->Focused());
            EXPECT_TRUE(Grid->Keys.empty());
            EXPECT_EQ(Rich->Text(), "cell");
        }
    }
}

TEST_F(RichGridTest, TheTabCharacterIsDroppedInsideAGrid)
{
    Rich->SetWantTabs(true);
    Rich->SetSelStart(0);
    // WM_CHAR is sent directly, with no key-down first, so the drop happens in the edit's
    // character handling.
    SendMessage(Rich->Handle(), WM_CHAR, '\t', 0);
    EXPECT_EQ(Rich->Text(), "cell");
    // Outside a grid the edit takes it.
    After->SetWantTabs(true);
    After->SetSelStart(0);
    SendMessage(After->Handle(), WM_CHAR, '\t', 0);
    EXPECT_EQ(After->Text(), "\tafter");
}

TEST_F(RichEditTest, AMultiLineEditKeepsItsCaretWhenFocused)
{
    TwwDBRichEdit* Other = MakeRich("other");
    TwwDBRichEdit* Rich = MakeRich("first line\r\nsecond line");
    Other->SetFocus();
    Rich->SetAutoSelect(true);
    Rich->SetSelStart(3);
    Rich->SetSelLength(0);
    // With AutoSelect on, the caret at 3 and the empty selection set before the focus arrives must
    // both survive it.
    Rich->SetFocus();
    ASSERT_TRUE(Rich->HasFocus());
    EXPECT_EQ(Rich->SelStart(), 3);
    EXPECT_EQ(Rich->SelLength(), 0);
}

} // namespace
} // namespace WwRichTest
