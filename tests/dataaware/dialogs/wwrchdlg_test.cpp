// The paragraph dialog: filled from the paragraph in inches and centimetres, read back through
// the same table, empty edits as 0, a hanging first line held at the left indent, the spacing
// switched off below version 2, "Exactly" as 0.16'', the OK tests, and the run as a whole.
#include "dataaware/dialogs/wwrchdlg.h"

#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/dialogs/wwrchdlgtable.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/dataaware/dialogs/wwdialogtest.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwRchDlgTest {

using WwDialogTest::RichDialogTest;

// Tests the paragraph dialog against the rich edit's current paragraph. Each test sets the
// paragraph through SetParagraph and Full, opens a dialog with Open, and checks either its edits
// or the PARAFORMAT2 that WriteToParagraph leaves behind, read back with Paragraph(). Indents and
// spacings are in twips, where 1440 is one inch, and pass through the row table shared with
// ParagraphRowTwips. Library texts and measurement units are changed on the shared fixture, and
// the library texts are set back before the test ends.
class WwRichParagraphDialog : public RichDialogTest {
protected:
    // Builds a dialog the way a run does: the rich edit is attached first, then the texts are
    // applied, then the edits are filled from its paragraph.
    std::unique_ptr<TwwRichParagraphDialog> Open()
    {
        auto Dialog = std::make_unique<TwwRichParagraphDialog>(nullptr);
        Dialog->SetRichEdit(Rich);
        Dialog->ApplyIntlTexts();
        Dialog->FillFromParagraph();
        return Dialog;
    }
    // Makes a change that touches all seven parts, so every field given here is applied and none
    // is left from an earlier paragraph.
    static TwwParagraphChange Full(int Start, int Offset, int Right, int Before, int After,
                                   int Spacing, int Kind, const std::string& Alignment = "Left")
    {
        TwwParagraphChange C;
        C.Parts = {ppAlignment,   ppOffset,     ppRightIndent, ppStartIndent,
                   ppSpaceBefore, ppSpaceAfter, ppLineSpacing};
        C.Alignment = Alignment;
        C.StartIndent = Start;
        C.Offset = Offset;
        C.RightIndent = Right;
        C.SpaceBefore = Before;
        C.SpaceAfter = After;
        C.LineSpacing = Spacing;
        C.LineSpacingKind = Kind;
        return C;
    }
};

TEST_F(WwRichParagraphDialog, FillsFromTheParagraphInTheControlsUnits)
{
    SetParagraph(Full(1440, -720, 360, 240, 120, 240, lsExactly, "Right"));
    {
        auto D = Open();
        EXPECT_EQ(D->LeftEdit->Text(), "0.5''");
        EXPECT_EQ(D->FirstLineEdit->Text(), "0.5''");
        EXPECT_EQ(D->RightEdit->Text(), "0.25''");
        EXPECT_EQ(D->BeforeParagraphEdit->Text(), "0.17''");
        EXPECT_EQ(D->AfterParagraphEdit->Text(), "0.08''");
        EXPECT_EQ(D->LineSpacingComboBox->ItemIndex(), lsExactly);
        EXPECT_EQ(D->WithinParagraphEdit->Text(), "0.17''");
        EXPECT_EQ(D->AlignmentCombo->Text(), "Right");
        EXPECT_TRUE(D->BeforeParagraphEdit->Enabled());
    }
    // With centimetres, 1440 twips goes through the table and shows as "2.55 cm". A multiple
    // spacing of 30 is in twentieths of a line, so it shows as "1.5".
    Rich->SetMeasurementUnits(muCentimeters);
    SetParagraph(Full(1440, 0, 0, 0, 0, 30, lsMultiple));
    auto D = Open();
    EXPECT_EQ(D->LeftEdit->Text(), "2.55 cm");
    EXPECT_EQ(D->FirstLineEdit->Text(), "0 cm");
    EXPECT_EQ(D->WithinParagraphEdit->Text(), "1.5");
}

TEST_F(WwRichParagraphDialog, ReadsBackThroughTheSameTable)
{
    auto D = Open();
    D->LeftEdit->SetText("1''");
    // A number typed with no unit is read in the rich edit's units, here inches, so 0.5 is 720
    // twips.
    D->FirstLineEdit->SetText("0.5");
    D->RightEdit->SetText("0.25''");
    D->BeforeParagraphEdit->SetText("0.1");
    // An empty edit is written as 0.
    D->AfterParagraphEdit->SetText("");
    D->LineSpacingComboBox->SetItemIndex(lsAtLeast);
    D->WithinParagraphEdit->SetText("0.2''");
    D->AlignmentCombo->SetItemIndex(1);
    D->WriteToParagraph();
    const PARAFORMAT2 P = Paragraph();
    // Start is left plus first line: 1440 + 720. The offset is the first line negated.
    EXPECT_EQ(P.dxStartIndent, 720 + 1440);
    EXPECT_EQ(P.dxOffset, -720);
    EXPECT_EQ(P.dxRightIndent, 360);
    // 0.1 inch is 144 twips, and 0.2'' at least is 288.
    EXPECT_EQ(P.dySpaceBefore, 144);
    EXPECT_EQ(P.dySpaceAfter, 0);
    EXPECT_EQ(P.bLineSpacingRule, lsAtLeast);
    EXPECT_EQ(P.dyLineSpacing, 288);
    // Item 1 of the alignment combo maps to centre.
    EXPECT_EQ(P.wAlignment, PFA_CENTER);
    // And shown again as it was typed.
    auto Again = Open();
    EXPECT_EQ(Again->LeftEdit->Text(), "1''");
    // Shows the value in the current unit, with the unit mark added to what was typed bare.
    EXPECT_EQ(Again->FirstLineEdit->Text(), "0.5''");
}

TEST_F(WwRichParagraphDialog, EmptyEditsCountAsZero)
{
    SetParagraph(Full(720, 0, 720, 240, 240, 0, lsSingle));
    auto D = Open();
    // Blanks every edit listed in the row table, using its member pointer into the dialog.
    for (const TwwParagraphEditRow& Row : ParagraphEditRows())
        ((*D).*Row.Edit)->SetText("");
    D->SetModalResult(mrOk);
    // OKClick accepts all-empty edits, so the modal result stays mrOk.
    D->OKClick(D->OKBtn);
    EXPECT_EQ(D->ModalResult(), mrOk);
    D->WriteToParagraph();
    const PARAFORMAT2 P = Paragraph();
    EXPECT_EQ(P.dxStartIndent, 0);
    EXPECT_EQ(P.dxOffset, 0);
    EXPECT_EQ(P.dxRightIndent, 0);
    EXPECT_EQ(P.dySpaceBefore, 0);
}

TEST_F(WwRichParagraphDialog, AHangingFirstLineIsHeldAtTheLeftIndent)
{
    auto D = Open();
    D->LeftEdit->SetText("0.5''");
    // The first line would hang 1'' left of a 0.5'' left indent, so past the margin.
    D->FirstLineEdit->SetText("-1''");
    D->WriteToParagraph();
    // The hang is cut to the left indent: the offset is 720 and the start is 720 - 720 = 0.
    EXPECT_EQ(Paragraph().dxOffset, 720);
    // Within the left indent the offset is as typed.
    D->FirstLineEdit->SetText("-0.25''");
    D->WriteToParagraph();
    EXPECT_EQ(Paragraph().dxOffset, 360);
    // -0.25'' is within 0.5'', so the offset is 360 and the start is 720 - 360 = 360.
    EXPECT_EQ(Paragraph().dxStartIndent, 360);
}

TEST_F(WwRichParagraphDialog, VersionOneDisablesTheSpacingAndWritesItAsZero)
{
    SetParagraph(Full(0, 0, 0, 240, 240, 240, lsExactly));
    // Below version 2 the spacing parts do not apply. The before, after and line-spacing controls
    // are shown as zero or empty and disabled, whatever the paragraph holds.
    Rich->SetRichEditVersion(1);
    Rich->SetText("A paragraph of text");
    auto D = Open();
    EXPECT_EQ(D->BeforeParagraphEdit->Text(), "0");
    EXPECT_EQ(D->AfterParagraphEdit->Text(), "0");
    EXPECT_FALSE(D->BeforeParagraphEdit->Enabled());
    EXPECT_FALSE(D->AfterParagraphEdit->Enabled());
    EXPECT_EQ(D->WithinParagraphEdit->Text(), "");
    EXPECT_FALSE(D->WithinParagraphEdit->Enabled());
    // The line-spacing combo falls back to its first item.
    EXPECT_EQ(D->LineSpacingComboBox->ItemIndex(), 0);
    EXPECT_FALSE(D->LineSpacingComboBox->Enabled());
    D->WriteToParagraph();
    const PARAFORMAT2 P = Paragraph();
    EXPECT_EQ(P.dySpaceBefore, 0);
    EXPECT_EQ(P.dySpaceAfter, 0);
}

TEST_F(WwRichParagraphDialog, ExactlyShowsTwelvePointsCutToHundredths)
{
    // Twelve points is 240 twips, which is 0.1667'' or 0.4233 cm. Both are cut, not rounded, to
    // 0.16'' and 0.42 cm, unlike the rounded 0.17'' the fill shows for 240.
    for (auto [Units, Text] : {std::pair{muInches, "0.16''"}, {muCentimeters, "0.42 cm"}}) {
        Rich->SetMeasurementUnits(Units);
        auto D = Open();
        for (int Rule : {lsAtLeast, lsExactly}) {
            D->LineSpacingComboBox->SetItemIndex(Rule);
            D->LineSpacingComboBoxChange(D->LineSpacingComboBox);
            EXPECT_EQ(D->WithinParagraphEdit->Text(), Text);
        }
        D->LineSpacingComboBox->SetItemIndex(lsMultiple);
        D->LineSpacingComboBoxChange(D->LineSpacingComboBox);
        // Switching to multiple puts one line in the edit.
        EXPECT_EQ(D->WithinParagraphEdit->Text(), "1");
        D->LineSpacingComboBox->SetItemIndex(lsDouble);
        D->LineSpacingComboBoxChange(D->LineSpacingComboBox);
        // Double needs no value, so the edit is cleared.
        EXPECT_EQ(D->WithinParagraphEdit->Text(), "");
    }
}

TEST_F(WwRichParagraphDialog, MultipleLinesReadInTwentieths)
{
    const TwwParagraphEditRow& Within = ParagraphEditRows().back();
    EXPECT_EQ(ParagraphRowTwips(Within, "1.5", lsMultiple, muInches), 30);
    // Text that cannot be read as a multiple gives 20, one line. An empty exact spacing gives 0.
    EXPECT_EQ(ParagraphRowTwips(Within, "x", lsMultiple, muInches), 20);
    EXPECT_EQ(ParagraphRowTwips(Within, "", lsExactly, muInches), 0);
    EXPECT_EQ(ParagraphRowTwips(Within, "0.5''", lsExactly, muInches), 720);
}

TEST_F(WwRichParagraphDialog, TypingAValueTurnsSingleSpacingIntoMultiple)
{
    auto D = Open();
    D->LineSpacingComboBox->SetItemIndex(lsOneAndHalf);
    char Key = '2';
    // A key typed into the spacing edit while a fixed rule such as one and a half is chosen moves
    // the combo to multiple, so the value has a rule that reads it.
    D->WithinParagraphEditKeyPress(D->WithinParagraphEdit, Key);
    EXPECT_EQ(D->LineSpacingComboBox->ItemIndex(), lsMultiple);
    D->LineSpacingComboBox->SetItemIndex(lsExactly);
    // A rule that already takes a value is left as it is.
    D->WithinParagraphEditKeyPress(D->WithinParagraphEdit, Key);
    EXPECT_EQ(D->LineSpacingComboBox->ItemIndex(), lsExactly);
}

TEST_F(WwRichParagraphDialog, MeasurementsAreNumbersWithin22Inches)
{
    struct TCase {
        const char* Text;
        bool Valid;
    };
    // The limit is plus or minus 22, with or without the unit mark. An empty text passes, as it is
    // written as 0, and spaces around the number or unit are allowed.
    for (const TCase& Case : {TCase{"", true},
                              {"22''", true},
                              {"-22", true},
                              {"22.01", false},
                              {"abc", false},
                              {"1..5", false},
                              {" 1.5 ''", true}})
        EXPECT_EQ(IsValidMeasurement(Case.Text, Rich), Case.Valid) << Case.Text;
}

TEST_F(WwRichParagraphDialog, OKKeepsTheDialogOpenOnTheFirstBadEdit)
{
    auto D = Open();
    // Two edits are bad. The right edit comes first, so it is the one that gets focus.
    D->RightEdit->SetText("23''");
    D->AfterParagraphEdit->SetText("x");
    D->SetModalResult(mrOk);
    D->OKClick(D->OKBtn);
    EXPECT_EQ(D->ModalResult(), mrNone);
    // OK resets the modal result to mrNone and focuses the first failing edit in row order.
    EXPECT_EQ(D->ActiveControl(), D->RightEdit);
}

TEST_F(WwRichParagraphDialog, TextsComeFromTheLibrary)
{
    TwwRichEditParagraphDlg* T = DefaultIntl()->RichEdit()->ParagraphDialog();
    T->SetAlignJustify("Block");
    T->SetSpacingExactly("Fixed");
    // The justify item is offered only with this option on, which gives four alignments.
    Rich->SetEditorOptions(Rich->EditorOptions() + TwwRichEditOptions{reoShowJustifyButton});
    // The change's alignment text is matched against the library texts, so "Block" selects
    // justify.
    SetParagraph(Full(0, 0, 0, 0, 0, 0, lsSingle, "Block"));
    EXPECT_EQ(Paragraph().wAlignment, PFA_JUSTIFY);
    auto D = Open();
    EXPECT_EQ(D->AlignmentCombo->Items()->Count(), 4);
    EXPECT_EQ(D->AlignmentCombo->Text(), "Block");
    EXPECT_EQ(D->LineSpacingComboBox->Items()->Strings(0), "Single");
    EXPECT_EQ(D->LineSpacingComboBox->Items()->Strings(4), "Fixed");
    EXPECT_EQ(D->Caption(), "Paragraph");
    EXPECT_EQ(D->Label4->Caption(), "Alignment");
    D->AlignmentCombo->SetItemIndex(0);
    D->WriteToParagraph();
    EXPECT_EQ(Paragraph().wAlignment, PFA_LEFT);
    D->AlignmentCombo->SetItemIndex(3);
    D->WriteToParagraph();
    EXPECT_EQ(Paragraph().wAlignment, PFA_JUSTIFY);
    // The library texts are shared across tests, so they are set back before the test ends.
    T->SetAlignJustify("Justify");
    T->SetSpacingExactly("");
}

// Each edit's label stands on the edit's row, to its left, its letters clear of the edit.
TEST_F(WwRichParagraphDialog, EachEditsLabelStandsBesideItClearOfIt)
{
    auto D = Open();
    TCanvas Probe;
    for (TLabel* Label : {D->Label1, D->Label2, D->Label3, D->BeforeParagraphLabel,
                          D->AfterParagraphLabel, D->WithinParagraphAt}) {
        TControl* Edit = Label->FocusControl();
        ASSERT_NE(Edit, nullptr) << Label->Name();
        Probe.SetFont(Label->Font());
        std::string Shown = Label->Caption();
        // Measures the caption without the '&' mark, since the mark is not drawn.
        std::erase(Shown, '&'); // the accelerator's mark is not drawn
        // Checks the vertical middle of the drawn text, not the label's own height, against the
        // edit's row.
        const int Middle = Label->Top() + Probe.TextHeight(Shown) / 2;
        EXPECT_TRUE(Middle >= Edit->Top() && Middle < Edit->Top() + Edit->Height())
            << Label->Name() << " is on its edit's row";
        // Two pixels must stay between the end of the drawn text and the edit's left edge.
        EXPECT_LE(Label->Left() + Probe.TextWidth(Shown) + 2, Edit->Left())
            << Label->Name() << " \"" << Shown << "\" keeps clear of its edit";
    }
}

TEST_F(WwRichParagraphDialog, ARunWritesOnlyWhenConfirmed)
{
    SetParagraph(Full(0, 0, 0, 0, 0, 0, lsSingle));
    {
        // TWhenModal runs the lambda once the dialog goes modal. This run never presses OK, so
        // nothing is written.
        PageTestInput::TWhenModal<TwwRichParagraphDialog> When(
            App, [](TwwRichParagraphDialog& D) { D.LeftEdit->SetText("1"); });
        EXPECT_FALSE(ExecuteRichParagraphDialog(Rich));
        EXPECT_EQ(When.Seen, 1);
    }
    EXPECT_EQ(Paragraph().dxStartIndent, 0);
    // This run clicks OK, so the bare "1", read as inches, is written as 1440 twips.
    PageTestInput::TWhenModal<TwwRichParagraphDialog> When(App, [](TwwRichParagraphDialog& D) {
        D.LeftEdit->SetText("1");
        D.OKBtn->Click();
    });
    EXPECT_TRUE(ExecuteRichParagraphDialog(Rich));
    EXPECT_EQ(Paragraph().dxStartIndent, 1440);
}

} // namespace WwRchDlgTest
