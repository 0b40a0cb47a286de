// The locate form as the user first sees it, and with the case box below the match types and a
// Close button, against its golden picture; beside them a framed search box and a key combo.
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycombo.h"
#include "dataaware/dialogs/wwlocatedialog.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwLocateDlgGoldenTest {

// Two locate forms with different options, then a host form holding a framed incremental search
// box and a key combo, are captured side by side into one sheet. The sheet is compared with the
// stored picture.
TEST(WwLocateDlgGolden, TheFormAndTheSearchControlsMatchTheirPicture)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    CreateDefaultIntl();
    TestSupport::TTempFolder Temp;
    SearchTest::MakePeople(Temp.Path() + "people.sqlite");
    TTable Table(nullptr);
    Table.SetDatabaseName(Temp.Path() + "people.sqlite");
    Table.SetTableName("people");
    // The ByName index is set before opening, so the key combo below shows the table in that
    // order.
    Table.SetIndexName("ByName");
    Table.Open();
    TDataSource Source(nullptr);
    Source.SetDataSet(&Table);

    TGoldenSheet Sheet(TGoldenSheet::Across);
    // The first option set closes on a match. The second puts the case box below the match types
    // and, without close on match, captions Cancel as Close.
    for (const TwwLocateDlgOptions Options :
         {TwwLocateDlgOptions{ldoCloseOnMatch}, TwwLocateDlgOptions{ldoCaseSensitiveBelow}}) {
        TwwLocateDialog Dialog(nullptr);
        Dialog.SetOptions(Options);
        // The form is built by hand rather than through Execute, so it can be shown without a
        // modal loop and captured. The combo is filled from the same label list the dialog uses.
        auto Form = std::make_unique<TwwLocateDlg>(nullptr);
        Form->DlgComponent = &Dialog;
        Form->DataSet = &Table;
        for (const std::string& Label : LocateFieldLabels(&Table, false))
            Form->FieldNameComboBox->Items()->Add(Label);
        Form->FieldNameComboBox->SetItemIndex(Form->FieldNameComboBox->Items()->IndexOf("Name"));
        Form->SearchValue->SetText("Smith");
        Form->Show();
        // The caret after the value, as after a click into it.
        Form->SearchValue->SetSelStart(5);
        // Pumping lets the form paint before its window is captured.
        Pump();
        Sheet.AddCell(Form->Handle(), TRect{0, 0, Form->Width(), Form->Height()});
        Form->Hide();
    }

    TForm* Host = ShownForm(&App, 180, 80);
    auto* Box = new TwwIncrementalSearch(Host);
    Box->SetParent(Host);
    Box->SetBounds(8, 8, 160, 21);
    // With the frame enabled, the search box is drawn framed in the picture.
    Box->Frame()->SetEnabled(true);
    Box->SetText("Salter");
    auto* Combo = new TwwKeyCombo(Host);
    Combo->SetParent(Host);
    Combo->SetBounds(8, 40, 160, 21);
    Combo->SetDataSource(&Source);
    Pump();
    Sheet.AddCell(Host->Handle(), TRect{0, 0, Host->ClientWidth(), Host->ClientHeight()});
    Sheet.ExpectMatches("dataaware/wwlocatedlg.png");
    // The search box and key combo are owned by Host, so deleting Host frees them too.
    delete Host;
}

} // namespace WwLocateDlgGoldenTest
