// The main window's list commands against a mailbox listed from the private Dovecot: verdicts
// changed by hand, Auto mark and Reset, and the rules made from selected messages, read back
// from the rule files the commands save.
#include "app/markdel.h"
#include "tests/app/listcmdstest.h"

#include "platform/stdctrls/checkbox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::Cell;
using TestSupport::ColCount;
using TestSupport::MessageWith;
using TestSupport::RowCount;
using TestSupport::SetCell;
using TestSupport::SetRuleRow;

// The text of the dialog a re-judging shows when it marks no message for deletion; later tests
// compare the recorded dialog texts against it.
const char* const NoneMatched = "None of the messages matched any of the spam criteria.";

// The fixture adds nothing of its own; List, Verdicts, Select, Row, Status, SavedRows, OnWindow,
// Options, Main and Dialogs all come from TListFixture, and this class only gives the suite its
// name.
class ListCommandsTest : public TestSupport::TListFixture {};

// Builds the From header line that MessageWith puts into a listed message.
std::string From(const std::string& Address)
{
    return "From: " + Address;
}

// Verdicts here are state indices: 1 is a question, 0 is delete and -1 is none. Marking moves 1 to
// 0, then 0 to -1, and never back to 1.
TEST_F(ListCommandsTest, MarkTurnsAQuestionIntoDeleteAndBackToNoneByButtonDoubleClickAndKey)
{
    // The rule's last argument false makes a match a question rather than a delete, so row 0 comes
    // out as 1 and row 1, matching nothing, as -1.
    List({MessageWith({From("a@one.example"), "Subject: maybe offer"}),
          MessageWith({From("b@two.example"), "Subject: plain"})},
         [this] { SubjectRule(1, "Contains", "offer", false); });
    ASSERT_EQ(Verdicts(), (std::vector<int>{1, -1}));
    // The three ways the Mark command can be reached; each is run through the same round of two
    // marks below.
    const std::vector<std::pair<const char*, std::function<void()>>> Ways = {
        {"button", [this] { Main->btMark->Click(); }},
        {"double click", [this] { Main->ListView1->OnDblClick(Main->ListView1); }},
        {"key M", [this] {
             Word Key = 'M';
             Main->FormKeyUp(Main, Key, TShiftState{});
         }}};
    for (const auto& [Name, Mark] : Ways) {
        // Reset before each way, so that every way starts from all -1 rather than from what the
        // way before it left behind.
        Main->ResetButtonClick(Main);
        // Reset has cleared row 0, so its question is put back by hand before it is selected and
        // marked.
        Row(0)->SetStateIndex(1);
        Select({0});
        Mark();
        EXPECT_EQ(Verdicts(), (std::vector<int>{0, -1})) << Name;
        EXPECT_EQ(Status(), "Message Total: 2 Number Marked: 1") << Name;
        // A second Mark on a delete clears it to none; it does not go back to the question the row
        // started with.
        Mark();
        EXPECT_EQ(Verdicts(), (std::vector<int>{-1, -1})) << Name;
        EXPECT_EQ(Status(), "Message Total: 2 Number Marked: 0") << Name;
    }
    // No step in any of the three ways may show a dialog.
    EXPECT_TRUE(DialogTexts().empty());
}

// Every command that works on selected messages shows one dialog when there is nothing to work on.
// The text depends on whether the list has rows at all.
TEST_F(ListCommandsTest, CommandsOnASelectionWithoutOneSayWhatToDo)
{
    const std::string NoSelection =
        "No messages were selected.  To select one message click on a subject.  To select "
        "multiple messages drag the mouse over the list of desired subjects.";
    const std::string NoRows = "Either there are no e-mail messages waiting on the mail server "
                               "or you have not yet clicked on the \"Check E-Mail\" button.";
    List({MessageWith({From("a@one.example"), "Subject: one"})});
    const std::vector<std::pair<const char*, std::function<void()>>> Commands = {
        {"Mark", [this] { Main->btMarkClick(Main); }},
        {"white list", [this] { Main->AddtoExceptions1Click(Main); }},
        {"domain", [this] { Main->Addselectedsendersdomaintospamlist1Click(Main); }},
        {"country", [this] { Main->Addcountrytospamlist1Click(Main); }},
        {"spam list", [this] { Main->AddtoSPAMlist1Click(Main); }},
        {"reasons", [this] { Main->Why1Click(Main); }},
        {"headers", [this] { Main->ViewHeader1Click(Main); }},
        {"body", [this] { Main->ViewMessages1Click(Main); }}};
    // First pass: one row that is not selected. Second pass: the rows are cleared, which switches
    // every command to the no-rows text.
    for (const bool Empty : {false, true}) {
        if (Empty)
            Main->ListView1->Items()->Clear();
        for (const auto& [Name, Command] : Commands) {
            // Each command shows exactly one dialog, so one scripted answer is queued before each
            // command runs.
            Dialogs.Answer(mrOk);
            const std::size_t Before = Dialogs.Calls().size();
            Command();
            ASSERT_EQ(Dialogs.Calls().size(), Before + 1) << Name;
            EXPECT_EQ(Dialogs.Calls().back().Text, Empty ? NoRows : NoSelection) << Name;
        }
    }
    // Two rows is the fresh grid's count, so none of the commands added a rule to the sender or
    // white-list grids.
    EXPECT_EQ(RowCount(Options->gridFrom), 2);
    EXPECT_EQ(RowCount(Options->gridExcept), 2);
}

TEST_F(ListCommandsTest, ResetClearsEveryVerdictAndAutoMarkJudgesThemAgain)
{
    List({MessageWith({From("a@one.example"), "Subject: buy now"}),
          MessageWith({From("b@two.example"), "Subject: hello"}),
          MessageWith({From("c@three.example"), "Subject: maybe"})},
         [this] {
             SubjectRule(1, "Contains", "buy", true);
             SubjectRule(2, "Contains", "maybe", false);
         });
    // The true rule gives row 0 a delete and the false rule gives row 2 a question; row 1 matches
    // neither rule.
    ASSERT_EQ(Verdicts(), (std::vector<int>{0, -1, 1}));
    // A verdict set by hand on row 1 shows that Reset clears hand-made verdicts as well as those
    // the rules gave.
    Row(1)->SetStateIndex(0);
    Word Key = 'R';
    Main->FormKeyUp(Main, Key, TShiftState{});
    EXPECT_EQ(Verdicts(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Status(), "Message Total: 3 Number Marked: 0");
    // Auto mark judges every row again from the rules, so row 1's earlier hand-made delete does
    // not come back.
    Key = 'A';
    Main->FormKeyUp(Main, Key, TShiftState{});
    EXPECT_EQ(Verdicts(), (std::vector<int>{0, -1, 1}));
    // Only row 0 counts as marked; row 2's question is not counted.
    EXPECT_EQ(Status(), "Message Total: 3 Number Marked: 1");
    EXPECT_TRUE(DialogTexts().empty());

    // Nothing the rules mark for deletion: a question is no match worth deleting.
    SetRuleRow(Options->gridSubject, 1, {"Contains", "no such subject", "No", "Yes", "0"});
    // The changed rule no longer matches, so the re-judging will show the NoneMatched dialog; this
    // queues the answer for it.
    Dialogs.Answer(mrOk);
    Main->btRemarkClick(Main);
    // Row 0 loses its delete and row 2 keeps its question; a question alone still brings the
    // NoneMatched text.
    EXPECT_EQ(Verdicts(), (std::vector<int>{-1, -1, 1}));
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{NoneMatched});
}

TEST_F(ListCommandsTest, CountryAndDomainRowsAppendOnePerSelectedSenderAndCountNoHits)
{
    List({MessageWith({From("Ann <ann@mail.example.de>"), "Subject: one"}),
          MessageWith({From("bob@x.example.com"), "Subject: two"}),
          MessageWith({From("cy@example.org"), "Subject: three"})});
    Select({0, 1});
    Main->Addcountrytospamlist1Click(Main);
    // Only the two-letter ending is a country; the fresh grid's empty row takes it.
    const std::vector<std::vector<std::string>> Country = {
        {"Domain name", "Ends with", ".de", "Yes", "0"}};
    EXPECT_EQ(SavedRows("from.lst", 1, 5), Country);
    // The new rule took effect at once on the listed messages.
    EXPECT_EQ(Verdicts(), (std::vector<int>{0, -1, -1}));
    // The grid counts row 0's hit at once. The file saved just before still holds 0, and the count
    // reaches the file with the next save, read back below as "1".
    EXPECT_EQ(Cell(Options->gridFrom, 5, 1), "1");

    // One Equals row is added per selected sender, holding the last two labels of its domain:
    // mail.example.de gives example.de and x.example.com gives example.com.
    Main->Addselectedsendersdomaintospamlist1Click(Main);
    std::vector<std::vector<std::string>> Expected = {
        {"Domain name", "Ends with", ".de", "Yes", "1"},
        {"Domain name", "Equals", "example.de", "Yes", "0"},
        {"Domain name", "Equals", "example.com", "Yes", "0"}};
    EXPECT_EQ(SavedRows("from.lst", 1, 5), Expected);
    // Row 1 is now caught by its domain; row 0 was already a delete from the country rule.
    EXPECT_EQ(Verdicts(), (std::vector<int>{0, 0, -1}));
    EXPECT_TRUE(DialogTexts().empty());
}

TEST_F(ListCommandsTest, TwoMessagesOfOneSenderGiveTwoWhiteListRows)
{
    List({MessageWith({From("friend@pals.example"), "Subject: buy one"}),
          MessageWith({From("friend@pals.example"), "Subject: buy two"})},
         [this] { SubjectRule(1, "Contains", "buy", true); });
    // The subject rule marks both messages for deletion before the white-list command runs.
    ASSERT_EQ(Verdicts(), (std::vector<int>{0, 0}));
    Select({0, 1});
    // The answer for the NoneMatched dialog that follows the white-listing.
    Dialogs.Answer(mrOk);
    Main->AddtoExceptions1Click(Main);
    // One row per selected message, even when two messages share the sender, so the file holds the
    // same row twice.
    const std::vector<std::string> Rule = {
        "E-mail address", "Equals", "friend@pals.example", "No", "0", "", "3"};
    EXPECT_EQ(SavedRows("except.lst", 0, 6), (std::vector<std::vector<std::string>>{Rule, Rule}));
    // White-listed messages take state 3. With nothing left to delete, the NoneMatched dialog
    // comes.
    EXPECT_EQ(Verdicts(), (std::vector<int>{3, 3}));
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{NoneMatched});
}

TEST_F(ListCommandsTest, TheDialogStripsReplyPrefixesAndItsRulesCountOneHit)
{
    // The subject carries three mixed-case reply prefixes ahead of the text the dialog should
    // offer.
    List({MessageWith({From("Pill Shop <shop@pills.example>"), "Subject: re: Fwd: RE:Cheap pills"}),
          MessageWith({From("other@mail.example"), "Subject: keep me"})});
    Select({0});
    // The callback runs while the dialog is open, reads the rows it was filled with, and closes it
    // with OK.
    OnWindow<TfrmMarkForDeletion>([](TfrmMarkForDeletion* Dialog) {
        // The grid keeps its 250 rows even when it is given only one message.
        EXPECT_EQ(RowCount(Dialog->grid), 250);
        // Row 1 holds the first message: column 0 the stripped subject, column 1 the bare address,
        // column 2 the real name.
        EXPECT_EQ(Cell(Dialog->grid, 0, 1), "Cheap pills");
        EXPECT_EQ(Cell(Dialog->grid, 1, 1), "shop@pills.example");
        EXPECT_EQ(Cell(Dialog->grid, 2, 1), "Pill Shop");
        // Only one message was selected, so row 2 stays empty.
        EXPECT_TRUE(Cell(Dialog->grid, 0, 2).empty());
        Dialog->btOK->Click();
    });
    Main->AddtoSPAMlist1Click(Main);
    // The new subject rule's hit count is 1 because the listed message was judged against it
    // before the save.
    EXPECT_EQ(SavedRows("subj.lst", 1, 5), (std::vector<std::vector<std::string>>{
                                               {"Contains", "Cheap pills", "Yes", "Yes", "1"}}));
    // The real name above the address, no empty row left from the fresh grid.
    EXPECT_EQ(SavedRows("from.lst", 1, 5),
              (std::vector<std::vector<std::string>>{
                  {"Real name", "Equals", "Pill Shop", "Yes", "1"},
                  {"E-mail address", "Equals", "shop@pills.example", "Yes", "1"}}));
    // The unselected second message matches none of the new rules and keeps -1.
    EXPECT_EQ(Verdicts(), (std::vector<int>{0, -1}));
}

TEST_F(ListCommandsTest, TheDialogSkipsUncheckedPartsRowsWithoutSubjectAndEverythingOnCancel)
{
    List({MessageWith({From("Ann <ann@one.example>"), "Subject: first"}),
          MessageWith({From("Bob <bob@two.example>"), "Subject: second"})});
    Select({0, 1});
    // Cancel closes the dialog without adding any rule.
    OnWindow<TfrmMarkForDeletion>([](TfrmMarkForDeletion* Dialog) { Dialog->btCancel->Click(); });
    // The answer for the NoneMatched dialog shown by the re-judging that still follows a cancel.
    Dialogs.Answer(mrOk);
    Main->AddtoSPAMlist1Click(Main);
    // Cancel adds nothing, but the list is judged again all the same.
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{NoneMatched});
    EXPECT_EQ(RowCount(Options->gridSubject), 2);
    EXPECT_TRUE(Cell(Options->gridSubject, 1, 1).empty());

    OnWindow<TfrmMarkForDeletion>([](TfrmMarkForDeletion* Dialog) {
        // With Subject unchecked, no subject rule is added for any row.
        Dialog->cbSubject->SetChecked(false);
        // Clearing Bob's subject cell makes the dialog skip his row entirely, so neither his
        // address nor his name becomes a rule.
        SetCell(Dialog->grid, 0, 2, "");
        Dialog->btOK->Click();
    });
    Main->AddtoSPAMlist1Click(Main);
    EXPECT_EQ(SavedRows("from.lst", 1, 5),
              (std::vector<std::vector<std::string>>{
                  {"Real name", "Equals", "Ann", "Yes", "1"},
                  {"E-mail address", "Equals", "ann@one.example", "Yes", "1"}}));
    // The subject grid is still the fresh one: the unchecked part added nothing.
    EXPECT_EQ(RowCount(Options->gridSubject), 2);
    EXPECT_TRUE(Cell(Options->gridSubject, 1, 1).empty());
    // Ann's message is caught by her name or address; Bob's is not, because his row was skipped.
    EXPECT_EQ(Verdicts(), (std::vector<int>{0, -1}));
}

// Built directly, outside any command, to check its layout and how it grows.
TEST_F(ListCommandsTest, TheDialogHasAtLeast250RowsAndMoreForMoreMessages)
{
    TfrmMarkForDeletion Dialog(App.get());
    EXPECT_EQ(Dialog.Caption(), "Mark e-mail for deletion");
    EXPECT_EQ(RowCount(Dialog.grid), 250);
    EXPECT_EQ(ColCount(Dialog.grid), 3);
    EXPECT_EQ(Cell(Dialog.grid, 0, 0), "Subject");
    EXPECT_EQ(Cell(Dialog.grid, 1, 0), "From");
    EXPECT_EQ(Cell(Dialog.grid, 2, 0), "Real name");
    for (TCheckBox* Box : {Dialog.cbSubject, Dialog.cbFrom, Dialog.cbNames})
        EXPECT_TRUE(Box->Checked());
    // Messages numbered 1 to 300 fill rows 1 to 300, which grows the grid past 250 to 301 rows
    // counting the heading row.
    for (int K = 1; K <= 300; ++K)
        Dialog.SetMessage(K, "subject " + std::to_string(K), "a@b.example", "");
    EXPECT_EQ(RowCount(Dialog.grid), 301);
    EXPECT_EQ(Cell(Dialog.grid, 0, 300), "subject 300");
}

// Matching ignores case and the prefixes may mix, but one has to lead the subject. FW is not a
// prefix, and a prefix in the middle stays.
TEST(ReplyPrefixes, AreStrippedInAnyCaseAndMixAsLongAsOneLeads)
{
    const struct {
        const char* Subject;
        const char* Stripped;
    } Cases[] = {{"RE: FWD: RE:Offer", "Offer"},
                 {"re: fwd: Re:Offer", "Offer"},
                 {"Fwd:RE: Fwd: re: Offer", " Offer"},
                 {"Offer RE: this", "Offer RE: this"},
                 {"FW: Offer", "FW: Offer"},
                 {"RE: ", ""},
                 {"", ""}};
    for (const auto& C : Cases)
        EXPECT_EQ(TfrmMain::StripReplyPrefixes(C.Subject), C.Stripped) << C.Subject;
}

// Only a dot followed by at most two characters counts: .com gives nothing, .c and a bare dot
// count, and a text with no dot gives nothing.
TEST(CountryDomain, IsADotAndAtMostTwoCharactersAtTheEnd)
{
    const struct {
        const char* Address;
        const char* Country;
    } Cases[] = {{"ann@mail.example.de", ".de"},
                 {"ann@example.com", ""},
                 {"ann@x.y.c", ".c"},
                 {"ann@example.", "."},
                 {"de", ""},
                 {"", ""}};
    for (const auto& C : Cases)
        EXPECT_EQ(TfrmMain::ExtractCountryDomain(C.Address), C.Country) << C.Address;
}

} // namespace
