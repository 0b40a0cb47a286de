// The tab dialog: filled from the paragraph's stops, Set keeping one entry per position in
// ascending order and refusing what lies beyond 22 inches or before 0, Clear and Clear All,
// Enter in the edit, OK with a position still typed, and the run as a whole.
#include "dataaware/dialogs/wwrichtb.h"

#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/dataaware/dialogs/wwdialogtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WwRichTbTest {

using WwDialogTest::RichDialogTest;

// Opens the tab dialog on the fixture's rich edit Rich and reads its list back as text or twips.
class WwRichTabDialog : public RichDialogTest {
protected:
    // Each call builds a new dialog with no owner, applies its texts, then fills the list from the
    // paragraph's stops as they are at that moment. So a unit change made between two calls shows
    // in the second.
    std::unique_ptr<TwwRichTabDialog> Open()
    {
        auto Dialog = std::make_unique<TwwRichTabDialog>(nullptr);
        Dialog->SetRichEdit(Rich);
        Dialog->ApplyIntlTexts();
        Dialog->FillFromParagraph();
        return Dialog;
    }
    // Changes only the paragraph's tab stops, given in twips; 720 shows as 0.5'' in inches.
    void SetTabs(std::vector<int> Tabs)
    {
        TwwParagraphChange Change;
        Change.Parts = {ppTabStops};
        Change.Tabs = std::move(Tabs);
        SetParagraph(Change);
    }
    static std::vector<std::string> Entries(TwwRichTabDialog& D)
    {
        std::vector<std::string> Result;
        for (int I = 0; I < D.ListBox1->Items()->Count(); ++I)
            Result.push_back(D.ListBox1->Items()->Strings(I));
        return Result;
    }
    // Types Text into the position edit and clicks Button1 through SetButtonClick, as the user's
    // Set does.
    static void Set(TwwRichTabDialog& D, const std::string& Text)
    {
        D.Edit1->SetText(Text);
        D.SetButtonClick(D.Button1);
    }
    // Only the first cTabCount entries of rgxTabs are stops.
    std::vector<int> Tabs() const
    {
        const PARAFORMAT2 P = Paragraph();
        return std::vector<int>(P.rgxTabs, P.rgxTabs + P.cTabCount);
    }
};

using TList = std::vector<std::string>;

TEST_F(WwRichTabDialog, ListsTheStopsInTheControlsUnits)
{
    SetTabs({720, 1440});
    EXPECT_EQ(Entries(*Open()), (TList{"0.5''", "1''"}));
    Rich->SetMeasurementUnits(muCentimeters);
    EXPECT_EQ(Entries(*Open()), (TList{"1.27 cm", "2.54 cm"}));
}

// "1.0", "2''" and "1" show that a bare number is read in inches and an inch mark is accepted. "1"
// lands on the 1'' already listed, so nothing is added, and "0.5" goes in front. An accepted Set
// empties the edit.
TEST_F(WwRichTabDialog, SetKeepsOneEntryPerPositionInAscendingOrder)
{
    auto D = Open();
    Set(*D, "1.0");
    Set(*D, "2''");
    Set(*D, "0.5");
    Set(*D, "1");
    EXPECT_EQ(Entries(*D), (TList{"0.5''", "1''", "2''"}));
    EXPECT_EQ(D->Edit1->Text(), "");
}

// 22'' itself is accepted. 22.01, 23'', a negative, letters, an empty text and a lone inch mark
// are each refused, so the list keeps one entry.
TEST_F(WwRichTabDialog, SetRefusesPositionsBeyond22InchesOrBeforeZero)
{
    auto D = Open();
    Set(*D, "22''");
    for (const char* Text : {"22.01", "23''", "-1", "abc", "", "''"})
        Set(*D, Text);
    EXPECT_EQ(Entries(*D), (TList{"22''"}));
    // A refused text stays for the user to mend.
    EXPECT_EQ(D->Edit1->Text(), "''");
}

TEST_F(WwRichTabDialog, ClearRemovesTheSelectedAndClearAllEverything)
{
    SetTabs({720, 1440, 2160});
    auto D = Open();
    // The list box needs its handle before SetSelected, so that both selections take.
    D->ListBox1->HandleNeeded();
    D->ListBox1->SetSelected(0, true);
    D->ListBox1->SetSelected(2, true);
    D->Button2Click(D->Button2);
    // Clearing rows 0 and 2 leaves the middle stop.
    EXPECT_EQ(Entries(*D), (TList{"1''"}));
    D->Button4Click(D->Button4);
    EXPECT_TRUE(Entries(*D).empty());
    // Writing back after Clear All removes every stop from the paragraph.
    D->WriteToParagraph();
    EXPECT_TRUE(Tabs().empty());
}

TEST_F(WwRichTabDialog, EnterSetsATypedPositionAndConfirmsAnEmptyEdit)
{
    auto D = Open();
    D->Edit1->SetText("1.5");
    char Key = '\r';
    D->Edit1KeyPress(D->Edit1, Key);
    // Enter is set to 0, so it goes no further.
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Entries(*D), (TList{"1.5''"}));
    // With a position typed, Enter sets it and the dialog stays open; with the edit empty, Enter
    // closes it with mrOk.
    EXPECT_EQ(D->ModalResult(), mrNone);
    Key = '\r';
    D->Edit1KeyPress(D->Edit1, Key);
    EXPECT_EQ(D->ModalResult(), mrOk);
    // The edit with the focus takes Enter from the default button.
    D->Edit1Enter(D->Edit1);
    EXPECT_FALSE(D->OKButton->Default());
    D->Edit1Exit(D->Edit1);
    EXPECT_TRUE(D->OKButton->Default());
}

// OK with "3" typed adds 3'' and keeps mrOk. With "-2" the list is unchanged and mrOk remains.
// With "x" the result drops to mrNone and the focus goes back to the edit.
TEST_F(WwRichTabDialog, OKSetsAPositionStillTypedOrStaysOpenOnABadOne)
{
    auto D = Open();
    D->Edit1->SetText("3");
    D->SetModalResult(mrOk);
    D->OKButtonClick(D->OKButton);
    EXPECT_EQ(D->ModalResult(), mrOk);
    EXPECT_EQ(Entries(*D), (TList{"3''"}));
    D->Edit1->SetText("-2");
    D->OKButtonClick(D->OKButton);
    EXPECT_EQ(D->ModalResult(), mrOk);
    EXPECT_EQ(Entries(*D), (TList{"3''"}));
    D->Edit1->SetText("x");
    D->OKButtonClick(D->OKButton);
    EXPECT_EQ(D->ModalResult(), mrNone);
    EXPECT_EQ(D->ActiveControl(), D->Edit1);
}

// The paragraph starts with a single stop at 720 twips.
TEST_F(WwRichTabDialog, ARunWritesTheListOnlyWhenConfirmed)
{
    SetTabs({720});
    {
        // TWhenModal plays the lambda once the dialog runs modally. The block ends it before the
        // second run starts.
        PageTestInput::TWhenModal<TwwRichTabDialog> When(App,
                                                         [](TwwRichTabDialog& D) { Set(D, "2"); });
        // Set without OK leaves the run unconfirmed, so it returns false and the paragraph keeps
        // 720.
        EXPECT_FALSE(ExecuteRichTabDialog(Rich));
        EXPECT_EQ(When.Seen, 1);
    }
    EXPECT_EQ(Tabs(), (std::vector<int>{720}));
    PageTestInput::TWhenModal<TwwRichTabDialog> When(App, [](TwwRichTabDialog& D) {
        Set(D, "2");
        Set(D, "0.25");
        D.OKButton->Click();
    });
    EXPECT_TRUE(ExecuteRichTabDialog(Rich));
    // 2 and 0.25 inches become 2880 and 360 twips, written in ascending order with the kept 720.
    EXPECT_EQ(Tabs(), (std::vector<int>{360, 720, 2880}));
}

} // namespace WwRichTbTest
