// The spam settings on disk: a first start, the rule files' column repair, pictures across a
// restart, the INI keys, Cancel, and rule files that cannot be read or written.
#include "tests/app/modaldriver.h"
#include "tests/app/optsmaintest.h"
#include "tests/support/golden.h"
#include "tests/support/growth.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"

using TestSupport::ReadAll;
using TestSupport::WriteAll;

TEST_F(SpamSettingsTest, FirstStartShowsHeadingsAndOneQuestionRowAndOkWritesTheFourFiles)
{
    Make();
    Form->FormShow(Form);
    EXPECT_EQ(Column(Form->gridSubject, 1), (std::vector<std::string>{"What", ""}));
    EXPECT_EQ(Form->gridSubject->Cells(5, 0), "Hits");
    EXPECT_EQ(Form->gridFrom->Cells(2, 0), "Condition");
    EXPECT_EQ(Form->gridExcept->Cells(0, 0), "What");
    EXPECT_EQ(Form->gridExcept->Cells(3, 0), "Case?");
    // The first three grids show picture 1 in column 0 of their empty row. The exception grid
    // shows picture 3 in its column 5.
    for (TAdvStringGrid* Grid : {Form->gridSubject, Form->gridHeader, Form->gridFrom})
        EXPECT_EQ(Image(Grid, 0, 1), 1) << Grid->Name();
    EXPECT_EQ(Image(Form->gridExcept, 5, 1), 3);
    EXPECT_EQ(Form->lblSubjectCount->Caption(), "1");
    EXPECT_EQ(Form->lblExceptCount->Caption(), "1");

    Form->btOKClick(Form->btOK);
    // OK on a first start raises no dialog.
    EXPECT_TRUE(Dialogs.Calls().empty());
    for (const char* Name : {"subj.lst", "header.lst", "from.lst", "except.lst", "tarnWick.ini"}) {
        // When goldens are being updated, each written file is copied over its fixture before the
        // comparison, so that run passes by construction.
        if (UpdatingGoldens())
            WriteAll(std::string(TARNWICK_FIXTURES) + "/app/spam/first_" + Name,
                     ReadAll(Folder + Name));
        // Each file, the INI included, is compared byte for byte with its fixture.
        EXPECT_EQ(ReadAll(Folder + Name), Fixture(std::string("first_") + Name)) << Name;
    }
}

TEST_F(SpamSettingsTest, OldWhiteListsGainThePictureColumnsAndExtraColumnsGo)
{
    // Installs a fixture under the file name the form reads.
    Install("except_5cols.lst", "except.lst");
    Install("subj_8cols.lst", "subj.lst");
    Make();
    TAdvStringGrid* Except = Form->gridExcept;
    ASSERT_EQ(Except->RowCount(), 3);
    EXPECT_EQ(Except->ColCount(), 6) << "column 6 is hidden";
    EXPECT_FALSE(Except->IsColumnVisible(6));
    EXPECT_EQ(Except->Cells(4, 2), "12");
    // A five-column exception list gains empty picture columns. Column 6 is still read although it
    // is hidden, and each row shows picture 3.
    for (int Row = 1; Row <= 2; ++Row) {
        EXPECT_EQ(Except->Cells(5, Row), "");
        EXPECT_EQ(Except->Cells(6, Row), "");
        EXPECT_EQ(Image(Except, 5, Row), 3) << Row;
    }

    TAdvStringGrid* Subject = Form->gridSubject;
    EXPECT_EQ(Subject->ColCount(), 6);
    // An eight-column subject list keeps its first six columns, and column 6 reads empty in every
    // row.
    EXPECT_EQ(Column(Subject, 2), (std::vector<std::string>{"", "free money", ""}));
    EXPECT_EQ(Column(Subject, 6), (std::vector<std::string>{"", "", ""}));
    // Row 1's rule deletes and shows picture 0. Row 2's rule shows picture 1.
    EXPECT_EQ(Image(Subject, 0, 1), 0) << "a deleting rule";
    EXPECT_EQ(Image(Subject, 0, 2), 1);

    // In a nine-column exception list, column 6's value 9 is kept and chooses the picture, while
    // column 7 is dropped.
    Install("except_9cols.lst", "except.lst");
    Make();
    Except = Form->gridExcept;
    EXPECT_EQ(Except->ColCount(), 6);
    EXPECT_EQ(Except->Cells(6, 1), "9");
    EXPECT_EQ(Except->Cells(7, 1), "");
    EXPECT_EQ(Image(Except, 5, 1), 9);
}

TEST_F(SpamSettingsTest, AWhiteListPictureSurvivesARestart)
{
    Make();
    TAdvStringGrid* Except = Form->gridExcept;
    // Row 1 has seven cells, with picture index "7" in column 6. Row 2 has five, leaving its
    // picture cell empty.
    Except->SetRowCount(3);
    const std::vector<std::string> Row1 = {
        "E-mail address", "Equals", "pal@example.com", "No", "0", "", "7"};
    const std::vector<std::string> Row2 = {"Domain name", "Equals", "example.org", "No", "0"};
    for (std::size_t C = 0; C < Row1.size(); ++C)
        Except->SetCells(static_cast<int>(C), 1, Row1[C]);
    for (std::size_t C = 0; C < Row2.size(); ++C)
        Except->SetCells(static_cast<int>(C), 2, Row2[C]);
    // Savesettings returns the failures it met, so an empty result means every file was written.
    EXPECT_TRUE(Form->Savesettings().empty());
    // except.lst starts with seven columns and three rows: the heading and two rules.
    EXPECT_EQ(ReadAll(Folder + "except.lst").substr(0, 4), "7,3\r");

    Make();
    Except = Form->gridExcept;
    EXPECT_EQ(Except->Cells(6, 1), "7");
    EXPECT_EQ(Image(Except, 5, 1), 7);
    EXPECT_EQ(Image(Except, 5, 2), 3) << "an empty index shows the first picture";
    EXPECT_FALSE(Except->IsColumnVisible(6));
}

TEST_F(SpamSettingsTest, MissingIniReadsAsDefaultsAndKnownQuestionIsTheCheckMark)
{
    Make();
    EXPECT_FALSE(Form->cbSmaller->Checked());
    EXPECT_TRUE(Form->rbSmallerCheck->Checked());
    EXPECT_FALSE(Form->rbSmallerQuestion->Checked());
    EXPECT_TRUE(Form->rbLargerCheck->Checked());
    EXPECT_TRUE(Form->cbKnownSpammers->Checked());
    EXPECT_FALSE(Form->cbValid->Checked());
    // Under the Known section, the question choice is the default when the INI is missing.
    EXPECT_FALSE(Form->rbCheck->Checked());
    EXPECT_TRUE(Form->rbQuestion->Checked());
    EXPECT_TRUE(Form->cbAscii->Checked());
    EXPECT_TRUE(Form->rbAsciiQuestion->Checked());
    EXPECT_FALSE(Form->rbAsciiCheck->Checked());
    EXPECT_EQ(Form->edUnknown->Caption(), "0");
    EXPECT_EQ(Form->AsciiRange, 0);
    EXPECT_FALSE(FileExists(Folder + "tarnWick.ini")) << "reading creates nothing";

    // Only some keys are present, and the rest fall back to defaults. Question=1 under Known
    // checks rbCheck, while Question=0 under Ascii checks rbAsciiCheck, so the two sections read
    // the key oppositely.
    WriteAll(Folder + "tarnWick.ini", "[Known]\r\nQuestion=1\r\nValid=1\r\nNum=12\r\n[Ascii]\r\n"
                                      "Question=0\r\nRange=2\r\n[Smaller]\r\nNum=555\r\n");
    Make();
    EXPECT_TRUE(Form->rbCheck->Checked());
    EXPECT_FALSE(Form->rbQuestion->Checked());
    EXPECT_TRUE(Form->cbValid->Checked());
    EXPECT_EQ(Form->edUnknown->Caption(), "12");
    EXPECT_TRUE(Form->rbAsciiCheck->Checked());
    EXPECT_EQ(Form->AsciiRange, 2);
    // Each bump adds one. The unknown count goes from 12 to 13. The non-English count has no Num,
    // so it starts from 0 and becomes 1.
    Form->bumpUnknown();
    Form->bumpNonAscii();
    EXPECT_EQ(Form->edUnknown->Caption(), "13");
    EXPECT_EQ(Form->edAscii->Caption(), "1");
}

// Every option away from its default, in a file that holds a section of its own: the file is
// written to the byte, and reading it into a new window and saving again writes the same bytes.
TEST_F(SpamSettingsTest, AFullSetOfOptionsIsStoredToTheByteAndReadBackUnchanged)
{
    // The INI starts with an unrelated section and a known count of 12. The golden shows what
    // becomes of both once every option is saved.
    WriteAll(Folder + "tarnWick.ini", "[Other]\r\nKeep=yes\r\n[Known]\r\nNum=12\r\n");
    Make();
    Form->cbSmaller->SetChecked(true);
    Form->nSmaller->SetIntegerValue(250);
    Form->rbSmallerQuestion->SetChecked(true);
    Form->cbLarger->SetChecked(true);
    Form->nLarger->SetIntegerValue(31000);
    Form->rbLargerQuestion->SetChecked(true);
    Form->cbKnownSpammers->SetChecked(false);
    Form->cbValid->SetChecked(true);
    Form->rbCheck->SetChecked(true);
    // One bump takes the known count from 12 to 13. The two non-English bumps take that count from
    // 0 to 2.
    Form->bumpUnknown();
    Form->cbAscii->SetChecked(false);
    Form->rbAsciiCheck->SetChecked(true);
    Form->bumpNonAscii();
    Form->bumpNonAscii();
    Form->AsciiRange = 2;
    Form->cbWhite->SetChecked(true);
    ASSERT_TRUE(Form->Savesettings().empty());
    const std::string Written = ReadAll(Folder + "tarnWick.ini");
    const std::string Golden = std::string(TARNWICK_FIXTURES) + "/app/spam/full_tarnWick.ini";
    // Updating goldens copies this run's bytes into the fixture before the comparison.
    if (UpdatingGoldens())
        WriteAll(Golden, Written);
    EXPECT_EQ(Written, ReadAll(Golden));

    // A new window reads the file, and saving must reproduce every byte, so each option reads back
    // as it was written.
    Make();
    ASSERT_TRUE(Form->Savesettings().empty());
    EXPECT_EQ(ReadAll(Folder + "tarnWick.ini"), Written);
}

TEST_F(SpamSettingsTest, CancelShowsTheStoredRulesAndOptionsAgain)
{
    Install("subj_8cols.lst", "subj.lst");
    Make();
    Form->gridSubject->SetRowCount(5);
    Form->gridSubject->SetCells(2, 4, "added");
    Form->cbWhite->SetChecked(true);
    // Cancel sets mrCancel and rereads the stored rules and options, dropping the added rows and
    // the checked box.
    Form->btCancelClick(Form->btCancel);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    EXPECT_EQ(Column(Form->gridSubject, 2), (std::vector<std::string>{"", "free money", ""}));
    EXPECT_FALSE(Form->cbWhite->Checked());
}

TEST_F(SpamSettingsTest, EscapeCancelsAsTheCancelButtonDoes)
{
    Install("subj_8cols.lst", "subj.lst");
    Make();
    // Escape from where the window puts the focus and from a rule grid, as a user presses it.
    for (TWinControl* Focus :
         {static_cast<TWinControl*>(nullptr), static_cast<TWinControl*>(Form->gridSubject)}) {
        // ShowModalWith runs the form modally and performs the step once the form waits. With
        // Focus null, the key goes to the control the window focused itself.
        SCOPED_TRACE(Focus == nullptr ? "as shown" : Focus->Name());
        // The unsaved changes are made again in each pass, because the previous pass's Cancel
        // restored the stored ones.
        Form->gridSubject->SetRowCount(5);
        Form->cbWhite->SetChecked(true);
        EXPECT_EQ(ShowModalWith(Form,
                                [Focus] {
                                    if (Focus != nullptr)
                                        Focus->SetFocus();
                                    InjectKeyPress(VK_ESCAPE);
                                }),
                  mrCancel);
        EXPECT_EQ(Column(Form->gridSubject, 2), (std::vector<std::string>{"", "free money", ""}));
        EXPECT_FALSE(Form->cbWhite->Checked());
    }
}

TEST_F(SpamSettingsTest, ARuleFileThatDoesNotLoadIsReportedSetAsideAndTheGridStartsEmpty)
{
    // A count line beyond any grid the loader takes.
    const std::string Broken = "99999999999999999999,3\r\n1,1,Contains\r\n";
    WriteAll(Folder + "header.lst", Broken);
    Install("subj_8cols.lst", "subj.lst");
    // One answer is queued for the single load error the header list raises.
    Dialogs.Answer(mrOk);
    Make();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtError);
    EXPECT_NE(Dialogs.Calls()[0].Text.find(Folder + "header.lst"), std::string::npos)
        << Dialogs.Calls()[0].Text;
    // The failed list leaves its grid with a heading and one empty row showing picture 1.
    EXPECT_EQ(Form->gridHeader->RowCount(), 2);
    EXPECT_EQ(Form->gridHeader->Cells(1, 1), "");
    EXPECT_EQ(Image(Form->gridHeader, 0, 1), 1);
    EXPECT_EQ(Form->gridSubject->RowCount(), 3) << "the other lists load";
    // The unreadable file is renamed to header.lst.bad with its bytes unchanged, so header.lst no
    // longer exists.
    EXPECT_FALSE(FileExists(Folder + "header.lst"));
    EXPECT_EQ(ReadAll(Folder + "header.lst.bad"), Broken);

    // Saving writes a new header.lst but must not touch the .bad copy.
    Form->Savesettings();
    EXPECT_EQ(ReadAll(Folder + "header.lst.bad"), Broken) << "the next save leaves it";

    // A second unreadable header.lst found on a reread goes to header.lst.bad1, because
    // header.lst.bad is already taken.
    WriteAll(Folder + "header.lst", Broken + "again");
    Dialogs.Answer(mrOk);
    Form->readSettings();
    EXPECT_EQ(ReadAll(Folder + "header.lst.bad"), Broken) << "an older copy is kept";
    EXPECT_EQ(ReadAll(Folder + "header.lst.bad1"), Broken + "again");
}

namespace {

// Files may not grow beyond Bytes while it lives; a write past that fails with EFBIG.
class TFileSizeLimit {
public:
    // Saves the current limit and signal action, then ignores SIGXFSZ so an oversized write fails
    // with EFBIG instead of ending the process. Finally it lowers the soft limit to Bytes and
    // keeps the hard limit.
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit{Bytes, FOld.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &Limit);
    }
    // Puts back the old limit and handler, so writes after this object's scope are not cut short.
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        ::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST_F(SpamSettingsTest, AFailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    Install("subj_8cols.lst", "subj.lst");
    Make();
    const std::string OldSubjects = ReadAll(Folder + "subj.lst");
    TAdvStringGrid* Subject = Form->gridSubject;
    // 57 more rules of long text make subj.lst larger than 1000 bytes, so its write fails under
    // the limit.
    Subject->SetRowCount(60);
    for (int Row = 3; Row < 60; ++Row) {
        Subject->SetCells(1, Row, "Contains");
        Subject->SetCells(2, Row, "offer number " + std::to_string(Row));
    }
    // Something else holds the name of the sender list.
    ASSERT_EQ(::mkdir((Folder + "from.lst").c_str(), 0700), 0);
    Dialogs.Answer(mrOk);
    {
        // The limit holds only for the OK click. The scope ends before any file is read back.
        TFileSizeLimit Limit(1000);
        Form->btOKClick(Form->btOK);
    }
    // OK still closes with mrOk even though two writes failed.
    EXPECT_EQ(Form->ModalResult(), mrOk);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    const std::string Text = Dialogs.Calls()[0].Text;
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtError);
    EXPECT_NE(Text.find(Folder + "subj.lst: "), std::string::npos) << Text;
    EXPECT_NE(Text.find("File too large"), std::string::npos) << Text;
    EXPECT_NE(Text.find(Folder + "from.lst: "), std::string::npos) << Text;
    // Two failures: the subject list for its size and the sender list for the directory.
    EXPECT_EQ(Form->SaveFailures().size(), 2u);

    // The failed write leaves subj.lst as it was before, not truncated.
    EXPECT_EQ(ReadAll(Folder + "subj.lst"), OldSubjects);
    EXPECT_TRUE(FileExists(Folder + "header.lst")) << "every file is attempted";
    EXPECT_TRUE(FileExists(Folder + "except.lst"));
    EXPECT_TRUE(FileExists(Folder + "tarnWick.ini"));

    // With the directory gone and the limit lifted, saving succeeds and empties SaveFailures.
    ASSERT_EQ(::rmdir((Folder + "from.lst").c_str()), 0);
    EXPECT_TRUE(Form->Savesettings().empty());
    EXPECT_TRUE(Form->SaveFailures().empty());
    EXPECT_NE(ReadAll(Folder + "subj.lst").find("offer number 59"), std::string::npos);
}

// A rule list's count line and row numbers may reach far beyond the rules it holds: the rows
// without text go, the rules keep their order, and a count far beyond the rules costs no more
// than the file.
TEST_F(SpamSettingsTest, RowsFarBeyondTheRulesGoAndCostNothing)
{
    // Ten rules on rows Step apart, under a count line of Rows rows.
    const auto List = [](int Rows, int Step) {
        // Writes the count line "6,Rows", then two cell lines per rule on row 1+N*Step: column 1
        // "Contains" and column 2 "rule N". For example, Step 61728 puts rule 9 on row 555553,
        // just inside a count of 555555.
        std::string Text = "6," + std::to_string(Rows) + "\r\n";
        for (int N = 0; N < 10; ++N) {
            const std::string Row = std::to_string(1 + N * Step);
            Text += "1," + Row + ",Contains\r\n2," + Row + ",rule " + std::to_string(N) + "\r\n";
        }
        return Text;
    };
    const auto Install = [&](const std::string& Text) {
        for (const char* Name : {"subj.lst", "header.lst", "from.lst", "except.lst"})
            TestSupport::WriteAll(Folder + Name, Text);
    };
    // Three cases: ten rules packed at the top under a huge count, ten spread across that count,
    // and a count of 12. Each case must load as the heading plus the ten rules.
    for (const std::string& Text : {List(555555, 1), List(555555, 61728), List(12, 1)}) {
        SCOPED_TRACE(Text.substr(0, Text.find('\r')));
        Install(Text);
        Make();
        for (TAdvStringGrid* Grid :
             {Form->gridSubject, Form->gridHeader, Form->gridFrom, Form->gridExcept}) {
            EXPECT_EQ(Grid->RowCount(), 11) << Grid->Name();
            for (int N = 0; N < 10; ++N)
                EXPECT_EQ(Grid->Cells(2, 1 + N), "rule " + std::to_string(N)) << Grid->Name();
        }
        // Row 10 holds rule 9. Its picture is 1 in the subject grid's column 0 and 3 in the
        // exception grid's column 5.
        EXPECT_EQ(Image(Form->gridSubject, 0, 10), 1);
        EXPECT_EQ(Image(Form->gridExcept, 5, 10), 3);
        EXPECT_TRUE(Form->Savesettings().empty());
        // After saving, the count line reads eleven rows: the heading and the ten rules.
        EXPECT_EQ(ReadAll(Folder + "subj.lst").substr(0, 6), "6,11\r\n");
    }
    // Lists as the program writes them are read as they stand: an empty one keeps its row.
    Install(List(11, 1));
    // A count of 11 is exactly what the program writes. The sender list's single heading cell
    // leaves one empty row showing picture 1.
    TestSupport::WriteAll(Folder + "from.lst", "6,2\r\n1,0,What\r\n");
    Make();
    EXPECT_EQ(Form->gridSubject->RowCount(), 11);
    EXPECT_EQ(Form->gridFrom->RowCount(), 2);
    EXPECT_EQ(Image(Form->gridFrom, 0, 1), 1);

    // Builds a step that writes subj.lst with the given text and rereads the settings into the
    // same form.
    const auto Load = [this](const std::string& Text) {
        return [this, Text] {
            TestSupport::WriteAll(Folder + "subj.lst", Text);
            Form->readSettings();
        };
    };
    // The same ten rules are read once under a count of 1000 and once under a count of 1000000.
    // The check compares the two loads with GrowsLessThan and 3, tying the cost to the file and
    // not to the count.
    EXPECT_TRUE(TestSupport::GrowsLessThan(3, Load(List(1000, 1)), Load(List(1000000, 1))));
}
