// Find and replace from the rich edit's dialogs: the search goes down from the selection, wraps
// to the start once and then says "No more matches found"; Replace All ends there too, even when
// the replacement holds what is searched for.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichfind.h"
#include "platform/dialogs/finddialogs.h"
#include "platform/ui/dialogservice.h"

#include <vector>

namespace WwRichTest {

class RichFindTest : public RichEditTest {
protected:
    // A button of the dialog that is up, with its text and options.
    void Press(const std::string& FindText, TFindOptions Options, const std::string& With = {})
    {
        TDialogAnswer Answer;
        Answer.Result = mrOk;
        Answer.Value = FindText;
        Answer.ReplaceText = With;
        Answer.Options = static_cast<unsigned>(Options.Bits());
        Dialogs.Notify(Answer);
    }
    int Messages() const
    {
        int Count = 0;
        for (const TDialogRequest& Call : Dialogs.Calls())
            if (Call.Kind == TDialogKind::MessageDlg && Call.Text == "No more matches found")
                ++Count;
        return Count;
    }

    TScriptedDialogs Dialogs;
};

// The one routine behind both dialogs: only a replacement repeats for Replace All, although the
// find dialog carries that option as well.
TEST_F(RichFindTest, FindOrReplaceRepeatsOnlyAReplaceAll)
{
    TwwDBRichEdit* Rich = MakeRich("x1 x2 x3");
    TwwRichFinder Finder(Rich);
    Finder.CreateDialogs();
    Finder.FindDialog()->SetFindText("x");
    Finder.FindDialog()->SetOptions({frReplaceAll});
    Rich->SetSelStart(1);
    Finder.FindOrReplace(Finder.FindDialog(), false, {});
    EXPECT_EQ(Rich->SelStart(), 3);
    EXPECT_EQ(Rich->SelLength(), 1);
    EXPECT_EQ(Messages(), 0);

    Finder.ReplaceDialog()->SetFindText("x");
    Finder.ReplaceDialog()->SetOptions({frReplaceAll});
    Rich->SetSelStart(0);
    Rich->SetSelLength(1);
    Dialogs.Answer(mrOk);
    Finder.FindOrReplace(Finder.ReplaceDialog(), true, "yy");
    EXPECT_EQ(Rich->Text(), "yy1 yy2 yy3");
    EXPECT_EQ(Messages(), 1);
}

TEST_F(RichFindTest, FindNextWrapsOnceAndStopsWhereItStarted)
{
    TwwDBRichEdit* Rich = MakeRich("cat one cat two cat");
    Rich->SetSelStart(12);
    Rich->SetSelLength(0);
    Rich->ShowFindDialog();
    ASSERT_EQ(Dialogs.Calls().back().Kind, TDialogKind::Find);
    EXPECT_FALSE(Rich->HideSelection());

    std::vector<int> Found;
    for (int I = 0; I < 4; ++I) {
        if (I == 3)
            Dialogs.Answer(mrOk);
        Press("cat", {frFindNext});
        Found.push_back(Rich->SelStart());
    }
    EXPECT_EQ(Found, (std::vector<int>{16, 0, 8, 8}));
    EXPECT_EQ(Messages(), 1);
    EXPECT_TRUE(Rich->HasSearchText());
    // The next round starts again from there.
    Press("cat", {frFindNext});
    EXPECT_EQ(Rich->SelStart(), 16);

    Dialogs.Notify(TDialogAnswer{});
    EXPECT_TRUE(Rich->HideSelection());
}

TEST_F(RichFindTest, ReplaceAllEndsWhenTheReplacementHoldsTheSearchedText)
{
    TwwDBRichEdit* Rich = MakeRich("a b a b a");
    Rich->SetSelStart(3);
    Rich->ShowReplaceDialog();
    ASSERT_EQ(Dialogs.Calls().back().Kind, TDialogKind::Replace);
    Dialogs.Answer(mrOk);
    Press("a", {frReplaceAll}, "aa");
    EXPECT_EQ(Rich->Text(), "aa b aa b aa");
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
}

TEST_F(RichFindTest, ReplaceAllTakesMatchesThatFollowOneAnother)
{
    TwwDBRichEdit* Rich = MakeRich("xxxx");
    Rich->SetSelStart(0);
    Rich->ShowReplaceDialog();
    Dialogs.Answer(mrOk);
    Press("x", {frReplaceAll, frMatchCase}, "y");
    EXPECT_EQ(Rich->Text(), "yyyy");
    EXPECT_EQ(Messages(), 1);
}

TEST_F(RichFindTest, ReplaceChangesTheSelectedMatchAndSelectsTheNext)
{
    TwwDBRichEdit* Rich = MakeRich("one two one two");
    Rich->SetSelStart(4);
    Rich->SetSelLength(3);
    Rich->ShowReplaceDialog();
    EXPECT_EQ(Rich->ReplaceDialog()->FindText(), "two");
    Press("two", {frReplace}, "2");
    EXPECT_EQ(Rich->Text(), "one 2 one two");
    EXPECT_EQ(Rich->SelStart(), 10);
    EXPECT_EQ(Rich->SelLength(), 3);
}

TEST_F(RichFindTest, TheControlsOwnSearchGoesDownWithItsOptions)
{
    TwwDBRichEdit* Rich = MakeRich("Cat cat category cat");
    EXPECT_EQ(Rich->FindTextFrom("cat", 1, {}, 100), 4);
    EXPECT_EQ(Rich->FindTextFrom("Cat", 1, {rsoMatchCase}, 100), -1);
    EXPECT_EQ(Rich->FindTextFrom("cat", 5, {rsoWholeWord}, 100), 17);
    EXPECT_EQ(Rich->FindTextFrom("cat", 5, {}, 3), -1);

    Rich->SetSelStart(5);
    EXPECT_TRUE(Rich->ReplaceText("cat", "dog", {rsoWholeWord}));
    EXPECT_EQ(Rich->Text(), "Cat cat category dog");
    EXPECT_FALSE(Rich->ReplaceText("cow", "dog", {}));
}

} // namespace WwRichTest
