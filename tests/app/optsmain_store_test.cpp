// The spam settings on disk: a first start, the rule files' column repair, pictures across a
// restart, the INI keys, Cancel, and rule files that cannot be read or written.
#include "tests/app/optsmaintest.h"
#include "tests/support/golden.h"

#include "controls/decor/rzlabel.h"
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
    for (TAdvStringGrid* Grid : {Form->gridSubject, Form->gridHeader, Form->gridFrom})
        EXPECT_EQ(Image(Grid, 0, 1), 1) << Grid->Name();
    EXPECT_EQ(Image(Form->gridExcept, 5, 1), 3);
    EXPECT_EQ(Form->lblSubjectCount->Caption(), "1");
    EXPECT_EQ(Form->lblExceptCount->Caption(), "1");

    Form->btOKClick(Form->btOK);
    EXPECT_TRUE(Dialogs.Calls().empty());
    for (const char* Name : {"subj.lst", "header.lst", "from.lst", "except.lst", "tarnWick.ini"}) {
        if (UpdatingGoldens())
            WriteAll(std::string(TARNWICK_FIXTURES) + "/app/spam/first_" + Name,
                     ReadAll(Folder + Name));
        EXPECT_EQ(ReadAll(Folder + Name), Fixture(std::string("first_") + Name)) << Name;
    }
}
