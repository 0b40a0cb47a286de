// The paragraph and tab dialogs as the user first sees them, against their golden pictures.
#include "dataaware/dialogs/wwrchdlg.h"
#include "dataaware/dialogs/wwrichtb.h"
#include "tests/dataaware/dialogs/wwdialogtest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwRichDialogsGoldenTest {

// Gives this test its own suite name on the shared rich dialog fixture.
class WwRichDialogsGolden : public WwDialogTest::RichDialogTest {};

TEST_F(WwRichDialogsGolden, BothDialogsMatchTheirPictures)
{
    TwwParagraphChange Change;
    // Only the listed parts are applied. Two indents, a space and two tab stops give both dialogs
    // filled fields to draw.
    Change.Parts = {ppStartIndent, ppRightIndent, ppTabStops, ppSpaceBefore};
    Change.StartIndent = 720;
    Change.RightIndent = 360;
    Change.SpaceBefore = 120;
    Change.Tabs = {720, 2160};
    SetParagraph(Change);
    TGoldenSheet Sheet(TGoldenSheet::Across);
    // Each dialog is shown and the messages are pumped before its whole window is captured. It is
    // hidden again after capture.
    auto Add = [&](TForm* Dialog) {
        Dialog->Show();
        Pump();
        Sheet.AddCell(Dialog->Handle(), TRect{0, 0, Dialog->Width(), Dialog->Height()});
        Dialog->Hide();
    };
    // No owner, so the unique_ptr frees each dialog. Texts and fields are filled before Show, so
    // the picture shows them.
    auto Paragraph = std::make_unique<TwwRichParagraphDialog>(nullptr);
    Paragraph->SetRichEdit(Rich);
    Paragraph->ApplyIntlTexts();
    Paragraph->FillFromParagraph();
    Add(Paragraph.get());
    auto Tabs = std::make_unique<TwwRichTabDialog>(nullptr);
    Tabs->SetRichEdit(Rich);
    Tabs->ApplyIntlTexts();
    Tabs->FillFromParagraph();
    Add(Tabs.get());
    Sheet.ExpectMatches("dataaware/wwrichdialogs.png");
}

} // namespace WwRichDialogsGoldenTest
