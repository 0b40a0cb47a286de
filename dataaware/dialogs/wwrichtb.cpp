/*
 * Builds the tab-stop dialog in code and works it against a rich edit. FillFromParagraph lists the
 * paragraph's tab stops in the edit's measurement units, and WriteToParagraph parses every entry
 * back to twips and sends them as the paragraph's only change. Set parses the edit box and inserts
 * the value in ascending order with no duplicate text; Clear removes the selected entries and
 * Clear All empties the list. FillFromParagraph, WriteToParagraph and SetButtonClick use FRichEdit
 * without a null check, so it must be set first. The Enter key and the OK button both add a value
 * still typed in the edit box.
 */
#include "dataaware/dialogs/wwrichtb.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwnumbertext.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichmeasure.h"
#include "dataaware/dialogs/wwrchdlg.h"
#include "dataaware/dialogs/wwrchdlgtable.h"
#include "dataaware/dialogs/wwrichdialog.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/listbox.h"

namespace {

TButton* PlaceButton(TWinControl* Parent, TComponent* Owner, const char* Name, const char* Caption,
                     int Left, int Top)
{
    // Every button starts at 75 by 25; Set and Clear are narrowed to 68 afterwards.
    auto* Button = PlaceControl<TButton>(Parent, Owner, Name, Left, Top, 75, 25);
    Button->SetCaption(Caption);
    return Button;
}

// The number a list entry or the edit holds, its unit cut off.
bool TabNumber(const std::string& Text, double& Value)
{
    const std::string Trimmed = MeasurementNumberText(Text);
    // Emptiness is tested apart because IsFloatTextOrEmpty accepts an empty text. Text that is
    // only a unit therefore fails.
    return !Trimmed.empty() && wwnumbertext::IsFloatTextOrEmpty(Trimmed) &&
           TryStrToFloat(Trimmed, Value);
}

} // namespace

TwwRichTabDialog::TwwRichTabDialog(TComponent* AOwner) : TForm(AOwner)
{
    SetUpRichDialogForm(this, "wwRichTabDialog", "Tabs", 257, 192);

    GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 8, 8, 157, 176);
    GroupBox1->SetCaption("&Tab Stop Position");
    Edit1 = PlaceControl<TEdit>(GroupBox1, this, "Edit1", 8, 20, 141, 21);
    ListBox1 = PlaceControl<TListBox>(GroupBox1, this, "ListBox1", 8, 44, 141, 93);
    // Multi-select lets Clear remove several stops at once.
    ListBox1->SetMultiSelect(true);
    Button1 = PlaceButton(GroupBox1, this, "Button1", "&Set", 8, 143);
    Button1->SetWidth(68);
    Button2 = PlaceButton(GroupBox1, this, "Button2", "Cl&ear", 81, 143);
    Button2->SetWidth(68);

    OKButton = PlaceButton(this, this, "OKButton", "&OK", 174, 12);
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    Button3 = PlaceButton(this, this, "Button3", "Cancel", 174, 42);
    Button3->SetCancel(true);
    Button3->SetModalResult(mrCancel);
    Button4 = PlaceButton(this, this, "Button4", "Clear A&ll", 174, 72);

    SetActiveControl(Edit1);
    // Cancel has no handler; its modal result alone closes the form.
    OKButton->OnClick = [this](TObject* Sender) { OKButtonClick(Sender); };
    Button1->OnClick = [this](TObject* Sender) { SetButtonClick(Sender); };
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
    Button4->OnClick = [this](TObject* Sender) { Button4Click(Sender); };
    Edit1->OnEnter = [this](TObject* Sender) { Edit1Enter(Sender); };
    Edit1->OnExit = [this](TObject* Sender) { Edit1Exit(Sender); };
    Edit1->OnKeyPress = [this](TObject* Sender, char& Key) { Edit1KeyPress(Sender, Key); };
}

void TwwRichTabDialog::SetRichEdit(TwwCustomRichEdit* Value)
{
    FRichEdit = Value;
}

void TwwRichTabDialog::ApplyIntlTexts()
{
    TwwIntl* Intl = CreateDefaultIntl();
    const TwwRichEditTabDlg* T = Intl->RichEdit()->TabDialog();
    SetHelpContext(T->HelpContext());
    SetCaption(T->TabDlgCaption());
    GroupBox1->SetCaption(T->TabGroupBoxCaption());
    Button1->SetCaption(T->SetTabButtonCaption());
    Button2->SetCaption(T->ClearTabButtonCaption());
    Button4->SetCaption(T->ClearAllButtonCaption());
    OKButton->SetCaption(Intl->BtnOKCaption());
    Button3->SetCaption(Intl->BtnCancelCaption());
    // Hints are set only when a rich edit is attached and its options include reoShowHints.
    if (FRichEdit != nullptr && FRichEdit->EditorOptions().Contains(reoShowHints)) {
        const std::pair<TControl*, const std::string*> Hints[] = {
            {Edit1, &T->TabPositionEditHint()},
            {ListBox1, &T->ListBoxHint()},
            {Button1, &T->SetButtonHint()},
            {Button2, &T->ClearButtonHint()},
            {Button4, &T->ClearAllButtonHint()}};
        for (const auto& [Control, Hint] : Hints) {
            Control->SetHint(*Hint);
            Control->SetShowHint(true);
        }
    }
}

void TwwRichTabDialog::FillFromParagraph()
{
    const PARAFORMAT2 Format = ReadRichParagraph(FRichEdit);
    const TwwMeasurementUnits Units = FRichEdit->MeasurementUnits();
    ListBox1->Items()->Clear();
    // Reads at most MAX_TAB_STOPS entries, even if cTabCount reports more. Each stop is converted
    // from twips to the edit's units and formatted.
    for (int I = 0; I < Format.cTabCount && I < MAX_TAB_STOPS; ++I)
        ListBox1->Items()->Add(wwrichmeasure::FormatMeasurement(
            wwrichmeasure::TwipsToUnits(Format.rgxTabs[I], Units), Units));
}

void TwwRichTabDialog::WriteToParagraph()
{
    const TwwMeasurementUnits Units = FRichEdit->MeasurementUnits();
    TwwParagraphChange Change;
    // Only the tab-stop part is marked, so the paragraph's other attributes are untouched. An
    // empty list sends no stops.
    Change.Parts = {ppTabStops};
    for (int I = 0; I < ListBox1->Items()->Count(); ++I)
        Change.Tabs.push_back(
            wwrichmeasure::ParseMeasurement(ListBox1->Items()->Strings(I), Units));
    WriteRichParagraph(FRichEdit, Change);
}

void TwwRichTabDialog::SetButtonClick(TObject*)
{
    const TwwMeasurementUnits Units = FRichEdit->MeasurementUnits();
    double Value = 0;
    // Text that isn't a number leaves both the list and the edit box unchanged.
    if (!TabNumber(Edit1->Text(), Value))
        return;
    const int Twips = wwrichmeasure::ParseMeasurement(Edit1->Text(), Units);
    // A position outside 0 to 31680 twips is ignored, and the edit keeps its text.
    if (Twips < 0 || Twips > 31680)
        return;
    // The entry is the value formatted anew, so duplicates are found by comparing formatted text.
    const std::string Text = wwrichmeasure::FormatMeasurement(Value, Units);
    TStrings* Items = ListBox1->Items();
    if (Items->IndexOf(Text) < 0) {
        // Kept in ascending order.
        int At = Items->Count();
        // Inserts before the first entry with a greater value; entries that don't parse are passed
        // over. For example, adding 2 to the list 1, 3 gives At = 1. With no greater entry the new
        // one goes at the end.
        for (int I = 0; I < Items->Count(); ++I) {
            double Other = 0;
            if (TabNumber(Items->Strings(I), Other) && Other > Value) {
                At = I;
                break;
            }
        }
        Items->Insert(At, Text);
    }
    // The edit box is cleared even when the value was already listed.
    Edit1->SetText("");
}

void TwwRichTabDialog::Button2Click(TObject*)
{
    // Runs backwards so that each deletion shifts only entries already visited.
    for (int I = ListBox1->Items()->Count() - 1; I >= 0; --I)
        if (ListBox1->Selected(I))
            ListBox1->Items()->Delete(I);
}

void TwwRichTabDialog::Button4Click(TObject*)
{
    ListBox1->Items()->Clear();
}

void TwwRichTabDialog::Edit1Enter(TObject*)
{
    // While the edit box has focus, OK is not the default button, so Enter reaches Edit1KeyPress
    // instead of closing the form.
    OKButton->SetDefault(false);
}

void TwwRichTabDialog::Edit1Exit(TObject*)
{
    OKButton->SetDefault(true);
}

void TwwRichTabDialog::Edit1KeyPress(TObject* Sender, char& Key)
{
    if (Key != '\r')
        return;
    // Zeroing Key keeps the control from handling Enter any further.
    Key = 0;
    // Enter with text adds the stop and keeps the dialog open; Enter on an empty box closes it
    // with mrOk.
    if (!Edit1->Text().empty())
        SetButtonClick(Sender);
    else
        SetModalResult(mrOk);
}

void TwwRichTabDialog::OKButtonClick(TObject* Sender)
{
    // With an empty edit box, the button's own mrOk closes the form.
    if (Edit1->Text().empty())
        return;
    // A valid value is added, then the form closes with the button's result. An invalid value puts
    // focus back in the edit box, and mrNone keeps the form open.
    if (IsValidMeasurement(Edit1->Text(), FRichEdit)) {
        SetButtonClick(Sender);
        return;
    }
    SetActiveControl(Edit1);
    SetModalResult(mrNone);
}

bool ExecuteRichTabDialog(TwwCustomRichEdit* Rich)
{
    return ExecuteRichDialog<TwwRichTabDialog>(Rich);
}
