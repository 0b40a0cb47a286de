// The record view's two layouts over the same record, against their golden picture: the
// vertical one (labels right-aligned left of the controls) and the horizontal one (rows that
// wrap, labels above), each with its navigator, check box, memo and OK/Cancel.
#include "tests/dataaware/dialogs/wwrecordviewtest.h"

#include "dataaware/base/wwtypes.h"
#include "tests/support/goldensheet.h"

namespace WwRecordViewGoldenTest {

using WwRecordViewTest::RecordViewTest;
using RecordViewGolden = RecordViewTest;

TEST_F(RecordViewGolden, BothLayoutsMatchTheirPicture)
{
    Dialog->ControlType()->Add("Active;CheckBox;True;False");
    Select({"Name\t10\tName", "City\t20\tCity", "Amount\t8\tAmount", "Active\t5\tActive",
            "Born\t10\tBorn", "Notes\t30\tNotes"});
    TwwRecordViewOptions Options = wwDefaultRecordViewOptions;
    Options.Exclude(rvoModalForm);
    Options.Exclude(rvoUseDateTimePicker);
    Dialog->SetOptions(Options);
    Dialog->FormPosition()->SetLeft(1);
    Dialog->FormPosition()->SetTop(1);
    TGoldenSheet Sheet(TGoldenSheet::Across);
    for (const TwwRecordViewStyle Style : {rvsVertical, rvsHorizontal}) {
        Dialog->SetStyle(Style);
        ASSERT_TRUE(Dialog->Execute());
        TwwRecordViewForm* Form = Dialog->Form();
        Pump();
        Sheet.AddCell(Form->Handle(), TRect{0, 0, Form->Width(), Form->Height()});
        Form->Close();
        Pump();
    }
    Sheet.ExpectMatches("dataaware/wwrecordview.png");
}

} // namespace WwRecordViewGoldenTest
