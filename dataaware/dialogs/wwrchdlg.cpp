/*
 * Builds the paragraph dialog's controls in code, then moves values between them and the
 * selection's paragraph in the control's measurement units. FillFromParagraph reads the paragraph
 * and fills each edit through the row table. OKClick checks every edit in that table's order and
 * keeps the dialog open on the first bad one. WriteToParagraph turns the edits back into twips and
 * hands one change record to the control. The line-spacing list's item index is used directly as
 * the spacing rule, and the two list events and the key handler keep the "At" edit in step with
 * it. FRichEdit is read without a null check in all three transfer methods, so it must be set
 * before they run.
 */
#include "dataaware/dialogs/wwrchdlg.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwnumbertext.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichmeasure.h"
#include "dataaware/dialogs/wwrchdlgtable.h"
#include "dataaware/dialogs/wwrichdialog.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"

namespace {

// Every label gets the same 60 by 13 size. With Focus set, the label's accelerator (the letter
// after '&') moves focus to that control.
TLabel* PlaceLabel(TWinControl* Parent, TComponent* Owner, const char* Name, const char* Caption,
                   int Left, int Top, TWinControl* Focus = nullptr)
{
    auto* Label = PlaceControl<TLabel>(Parent, Owner, Name, Left, Top, 60, 13);
    Label->SetCaption(Caption);
    if (Focus != nullptr)
        Label->SetFocusControl(Focus);
    return Label;
}

// Returns a reference to one of its arguments. When Otherwise is built from a char pointer it is a
// temporary, so the result is only usable inside the calling expression, as in ApplyIntlTexts.
const std::string& Or(const std::string& Text, const std::string& Otherwise)
{
    return Text.empty() ? Otherwise : Text;
}

// Fallback spacing names, in rule order from lsSingle to lsMultiple. The list's item index is read
// and set as the rule itself, so this order must match the rules.
const char* const SpacingNames[] = {"Single",   "1.5 Lines", "Double",
                                    "At least", "Exactly",   "Multiple"};

} // namespace

// Only builds and places the controls and wires the events. The English captions and the
// three-item alignment list are replaced by ApplyIntlTexts.
TwwRichParagraphDialog::TwwRichParagraphDialog(TComponent* AOwner) : TForm(AOwner)
{
    SetUpRichDialogForm(this, "wwRichParagraphDialog", "Paragraph", 331, 229);

    Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 8, 8, 233, 213);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");

    AlignmentCombo = PlaceControl<TwwDBComboBox>(Panel1, this, "AlignmentCombo", 80, 12, 137, 21);
    AlignmentCombo->SetStyle(csDropDownList);
    for (const char* Item : {"Left", "Center", "Right"})
        AlignmentCombo->Items()->Add(Item);
    Label4 = PlaceLabel(Panel1, this, "Label4", "Ali&gnment", 12, 16, AlignmentCombo);

    Bevel1 = PlaceControl<TBevel>(Panel1, this, "Bevel1", 12, 42, 205, 2);
    // GroupBox1 and SpacingGroup are plain labels acting as section headings, with no focus
    // control.
    GroupBox1 = PlaceLabel(Panel1, this, "GroupBox1", "Indentation", 12, 48);
    LeftEdit = PlaceControl<TEdit>(Panel1, this, "LeftEdit", 92, 64, 61, 21);
    Label1 = PlaceLabel(Panel1, this, "Label1", "&Left:", 20, 68, LeftEdit);
    RightEdit = PlaceControl<TEdit>(Panel1, this, "RightEdit", 92, 88, 61, 21);
    Label2 = PlaceLabel(Panel1, this, "Label2", "&Right:", 20, 92, RightEdit);
    FirstLineEdit = PlaceControl<TEdit>(Panel1, this, "FirstLineEdit", 92, 112, 61, 21);
    Label3 = PlaceLabel(Panel1, this, "Label3", "First line:", 20, 116, FirstLineEdit);

    Bevel2 = PlaceControl<TBevel>(Panel1, this, "Bevel2", 12, 140, 205, 2);
    SpacingGroup = PlaceLabel(Panel1, this, "SpacingGroup", "Spacing", 12, 146);
    BeforeParagraphEdit = PlaceControl<TEdit>(Panel1, this, "BeforeParagraphEdit", 60, 162, 45, 21);
    BeforeParagraphLabel =
        PlaceLabel(Panel1, this, "BeforeParagraphLabel", "&Before:", 20, 166, BeforeParagraphEdit);
    AfterParagraphEdit = PlaceControl<TEdit>(Panel1, this, "AfterParagraphEdit", 60, 186, 45, 21);
    AfterParagraphLabel =
        PlaceLabel(Panel1, this, "AfterParagraphLabel", "Aft&er:", 20, 190, AfterParagraphEdit);
    LineSpacingComboBox =
        PlaceControl<TComboBox>(Panel1, this, "LineSpacingComboBox", 112, 162, 73, 21);
    LineSpacingComboBox->SetStyle(csDropDownList);
    for (const char* Item : SpacingNames)
        LineSpacingComboBox->Items()->Add(Item);
    WithinParagraphLabel = PlaceLabel(Panel1, this, "WithinParagraphLabel", "Li&ne spacing:", 112,
                                      148, LineSpacingComboBox);
    WithinParagraphEdit =
        PlaceControl<TEdit>(Panel1, this, "WithinParagraphEdit", 136, 186, 49, 21);
    WithinParagraphAt =
        PlaceLabel(Panel1, this, "WithinParagraphAt", "&At", 112, 190, WithinParagraphEdit);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 248, 8, 75, 25);
    OKBtn->SetCaption("&OK");
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 248, 38, 75, 25);
    CancelBtn->SetCaption("Cancel");
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);

    SetActiveControl(AlignmentCombo);
    OKBtn->OnClick = [this](TObject* Sender) { OKClick(Sender); };
    LineSpacingComboBox->OnClick = [this](TObject* Sender) { LineSpacingComboBoxClick(Sender); };
    LineSpacingComboBox->OnChange = [this](TObject* Sender) { LineSpacingComboBoxChange(Sender); };
    WithinParagraphEdit->OnKeyPress = [this](TObject* Sender, char& Key) {
        WithinParagraphEditKeyPress(Sender, Key);
    };
}

void TwwRichParagraphDialog::SetRichEdit(TwwCustomRichEdit* Value)
{
    FRichEdit = Value;
}

// Rebuilds both lists from scratch, which drops any selection, so it has to run before
// FillFromParagraph. Without a rich edit, hints stay off and the justify item is left out.
void TwwRichParagraphDialog::ApplyIntlTexts()
{
    TwwIntl* Intl = CreateDefaultIntl();
    const TwwRichEditParagraphDlg* T = Intl->RichEdit()->ParagraphDialog();
    SetHelpContext(T->HelpContext());
    SetCaption(T->ParagraphDlgCaption());
    OKBtn->SetCaption(Intl->BtnOKCaption());
    CancelBtn->SetCaption(Intl->BtnCancelCaption());
    GroupBox1->SetCaption(T->IndentationGroupBoxCaption());
    Label1->SetCaption(T->LeftEditCaption());
    Label2->SetCaption(T->RightEditCaption());
    Label3->SetCaption(T->FirstLineEditCaption());
    Label4->SetCaption(T->AlignmentCaption());
    SpacingGroup->SetCaption(T->SpacingGroupCaption());
    BeforeParagraphLabel->SetCaption(T->BeforeParagraphCaption());
    AfterParagraphLabel->SetCaption(T->AfterParagraphCaption());
    WithinParagraphLabel->SetCaption(T->WithinParagraphCaption());
    WithinParagraphAt->SetCaption(T->WithinParagraphAtCaption());
    if (FRichEdit != nullptr && FRichEdit->EditorOptions().Contains(reoShowHints)) {
        LeftEdit->SetHint(T->LeftEditHint());
        RightEdit->SetHint(T->RightEditHint());
        FirstLineEdit->SetHint(T->FirstLineEditHint());
        AlignmentCombo->SetHint(T->AlignmentHint());
        for (TControl* C :
             {static_cast<TControl*>(LeftEdit), static_cast<TControl*>(RightEdit),
              static_cast<TControl*>(FirstLineEdit), static_cast<TControl*>(AlignmentCombo)})
            C->SetShowHint(true);
    }
    // The alignment items are left, center, right and, only with the justify option, justify.
    // FillFromParagraph finds the paragraph's alignment by this text.
    TStrings* Align = AlignmentCombo->Items();
    Align->Clear();
    Align->Add(T->AlignLeft());
    Align->Add(T->AlignCenter());
    Align->Add(T->AlignRight());
    if (FRichEdit != nullptr && FRichEdit->EditorOptions().Contains(reoShowJustifyButton))
        Align->Add(T->AlignJustify());
    TStrings* Spacing = LineSpacingComboBox->Items();
    Spacing->Clear();
    const std::string* Texts[] = {&T->SpacingSingle(),  &T->Spacing1_5(),
                                  &T->SpacingDouble(),  &T->SpacingAtLeast(),
                                  &T->SpacingExactly(), &T->SpacingMultiple()};
    // An empty translated name falls back to the English name at the same index, so the list
    // always has six items in rule order.
    for (int I = 0; I < 6; ++I)
        Spacing->Add(Or(*Texts[I], SpacingNames[I]));
}

// Reads the paragraph once and fills each edit by its table row. On a rich edit older than version
// 2, the three spacing rows are shown disabled: line spacing blank and the others "0", both of
// which OKClick accepts.
void TwwRichParagraphDialog::FillFromParagraph()
{
    const PARAFORMAT2 Format = ReadRichParagraph(FRichEdit);
    const TwwMeasurementUnits Units = FRichEdit->MeasurementUnits();
    const bool Version2 = FRichEdit->RichEditVersion() >= 2;
    for (const TwwParagraphEditRow& Row : ParagraphEditRows()) {
        TEdit* Edit = this->*Row.Edit;
        if (Row.Version2 && !Version2) {
            Edit->SetText(Row.Field == TwwParagraphField::LineSpacing ? "" : "0");
            Edit->SetEnabled(false);
            continue;
        }
        Edit->SetText(ParagraphRowText(Row, Format, Units));
    }
    // A stored rule above lsMultiple is shown as the first item.
    if (Version2) {
        const int Rule = Format.bLineSpacingRule;
        LineSpacingComboBox->SetItemIndex(Rule <= static_cast<int>(lsMultiple) ? Rule : 0);
    } else {
        LineSpacingComboBox->SetItemIndex(lsSingle);
        LineSpacingComboBox->SetEnabled(false);
    }
    // The alignment is turned into the same translated text ApplyIntlTexts put in the list. A
    // justified paragraph whose list lacks the justify item isn't found, so its text is set
    // directly instead.
    const TwwRichEditParagraphDlg* T = CreateDefaultIntl()->RichEdit()->ParagraphDialog();
    const std::string& Alignment = Format.wAlignment == PFA_JUSTIFY  ? T->AlignJustify()
                                   : Format.wAlignment == PFA_RIGHT  ? T->AlignRight()
                                   : Format.wAlignment == PFA_CENTER ? T->AlignCenter()
                                                                     : T->AlignLeft();
    const int Index = AlignmentCombo->Items()->IndexOf(Alignment);
    if (Index >= 0)
        AlignmentCombo->SetItemIndex(Index);
    else
        AlignmentCombo->SetText(Alignment);
}

// Converts every edit through the table into twips, indexed by field, then sends all seven parts
// in one change. An unselected spacing list (index -1) is written as rule 0.
void TwwRichParagraphDialog::WriteToParagraph()
{
    const TwwMeasurementUnits Units = FRichEdit->MeasurementUnits();
    const int Rule = std::max(0, LineSpacingComboBox->ItemIndex());
    int Twips[6] = {};
    const auto Rows = ParagraphEditRows();
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Twips[static_cast<int>(Rows[I].Field)] =
            ParagraphRowTwips(Rows[I], (this->*Rows[I].Edit)->Text(), Rule, Units);
    const int Left = Twips[static_cast<int>(TwwParagraphField::LeftIndent)];
    const int First = Twips[static_cast<int>(TwwParagraphField::FirstLine)];

    TwwParagraphChange Change;
    Change.Parts = {ppAlignment,   ppOffset,     ppRightIndent, ppStartIndent,
                    ppSpaceBefore, ppSpaceAfter, ppLineSpacing};
    // The alignment is passed as its display text, not as a PFA_ value.
    Change.Alignment = AlignmentCombo->Text();
    // A first line hanging deeper than the left indent is held at the margin.
    Change.Offset = std::min(-First, Left);
    // This is the inverse of ParagraphFieldTwips: Left 720 and First 360 give Offset -360 and
    // StartIndent 1080, which read back as 720 and 360. The min only acts when -First exceeds
    // Left: Left 360 and First -720 give Offset 360 and StartIndent -360.
    Change.StartIndent = First + Left;
    Change.RightIndent = Twips[static_cast<int>(TwwParagraphField::RightIndent)];
    Change.SpaceBefore = Twips[static_cast<int>(TwwParagraphField::SpaceBefore)];
    Change.SpaceAfter = Twips[static_cast<int>(TwwParagraphField::SpaceAfter)];
    Change.LineSpacing = Twips[static_cast<int>(TwwParagraphField::LineSpacing)];
    // The spacing value depends on this rule: it is twentieths of a line for Multiple and twips
    // otherwise.
    Change.LineSpacingKind = Rule;
    WriteRichParagraph(FRichEdit, Change);
}

// Only validates. A blank line-spacing edit is allowed because single, 1.5 and double spacing show
// it blank. On the first invalid edit in table order, clearing the modal result keeps the dialog
// open, with that edit focused.
void TwwRichParagraphDialog::OKClick(TObject*)
{
    for (const TwwParagraphEditRow& Row : ParagraphEditRows()) {
        TEdit* Edit = this->*Row.Edit;
        if (Row.Field == TwwParagraphField::LineSpacing && Edit->Text().empty())
            continue;
        if (!IsValidMeasurement(Edit->Text(), FRichEdit)) {
            // Focused in the shown dialog, else the control it opens with.
            SetActiveControl(Edit);
            SetModalResult(mrNone);
            return;
        }
    }
}

// Clears the "At" value whenever the list is clicked, even if the rule stays the same.
void TwwRichParagraphDialog::LineSpacingComboBoxClick(TObject*)
{
    WithinParagraphEdit->SetText("");
}

// Gives the "At" edit a starting value for the new rule: twelve points for At least and Exactly,
// one line for Multiple, and blank for the fixed rules, which take no value.
void TwwRichParagraphDialog::LineSpacingComboBoxChange(TObject*)
{
    const int Rule = LineSpacingComboBox->ItemIndex();
    if (Rule == lsAtLeast || Rule == lsExactly)
        WithinParagraphEdit->SetText(TwelvePointsText(FRichEdit->MeasurementUnits()));
    else if (Rule == lsMultiple)
        WithinParagraphEdit->SetText("1");
    else
        WithinParagraphEdit->SetText("");
}

// Typing while Single, 1.5 or Double is chosen switches the rule to Multiple, so the number is
// read as lines. The key itself is left unchanged. This relies on those three rules lying from
// lsSingle to lsDouble.
void TwwRichParagraphDialog::WithinParagraphEditKeyPress(TObject*, char&)
{
    if (LineSpacingComboBox->ItemIndex() >= lsSingle &&
        LineSpacingComboBox->ItemIndex() <= lsDouble)
        LineSpacingComboBox->SetItemIndex(lsMultiple);
}

// Strips the unit, checks the number's syntax, then parses it in the control's units and bounds
// the twips. Blank text passes, and a parse error counts as invalid. At 1440 twips to the inch, 23
// inches (33120 twips) fails.
bool IsValidMeasurement(const std::string& Text, TwwCustomRichEdit* Rich)
{
    const std::string Trimmed = MeasurementNumberText(Text);
    if (Trimmed.empty())
        return true;
    if (!wwnumbertext::IsFloatTextOrEmpty(Trimmed))
        return false;
    try {
        const int Twips = wwrichmeasure::ParseMeasurement(Trimmed, Rich->MeasurementUnits());
        return Twips >= -31680 && Twips <= 31680;
    } catch (const EConvertError&) {
        return false;
    }
}

bool ExecuteRichParagraphDialog(TwwCustomRichEdit* Rich)
{
    return ExecuteRichDialog<TwwRichParagraphDialog>(Rich);
}
