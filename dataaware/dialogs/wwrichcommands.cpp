// dataaware/dialogs/wwrichcommands.cpp: the editor window's commands, one named function each;
// the menu items and buttons call them.
#include "dataaware/dialogs/wwrich.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwrichcommands.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "dataaware/dialogs/wwpagesetup.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"

// Lets the edited control's handler veto the default action by clearing DoDefault. With no handler
// or no edited control, the default runs. The handler is passed the window's own FRichEdit1, not
// the edited control.
bool TwwRichEditForm::RunMenuEvent(const TwwRTFNotifyEvent& Event)
{
    bool DoDefault = true;
    if (Event && FEditedRichEdit != nullptr)
        Event(this, FRichEdit1, DoDefault);
    return DoDefault;
}

void TwwRichEditForm::Load1Click(TObject*)
{
    // The edited control's load handler runs first; the open dialog appears only if the handler
    // leaves the default on.
    if (!RunMenuEvent(FEditedRichEdit != nullptr ? FEditedRichEdit->OnMenuLoadClick
                                                 : TwwRTFNotifyEvent{}))
        return;
    if (!OpenDialog1->Execute())
        return;
    // The chosen file replaces the whole content of the window's edit, not the edited control.
    FRichEdit1->Lines()->LoadFromFile(OpenDialog1->FileName());
    FocusRichEdit();
}

void TwwRichEditForm::SaveAs1Click(TObject*)
{
    if (!RunMenuEvent(FEditedRichEdit != nullptr ? FEditedRichEdit->OnMenuSaveAsClick
                                                 : TwwRTFNotifyEvent{}))
        return;
    if (!SaveDialog1->Execute())
        return;
    const std::string FileName = SaveDialog1->FileName();
    // An existing file is overwritten only on an explicit Yes; No and Cancel both abort the save.
    if (FileExists(FileName) && MessageDlg(Format("OK to overwrite %s", FileName), mtConfirmation,
                                           mbYesNoCancel, 0) != mrYes)
        return;
    // Filter index 2 saves plain text. Plain-text mode is on only for the save and is switched
    // back off even when SaveToFile throws, so the editor keeps its formatting either way.
    if (SaveDialog1->FilterIndex() == 2) {
        FRichEdit1->SetPlainText(true);
        try {
            FRichEdit1->Lines()->SaveToFile(FileName);
        } catch (...) {
            FRichEdit1->SetPlainText(false);
            throw;
        }
        FRichEdit1->SetPlainText(false);
    } else {
        FRichEdit1->Lines()->SaveToFile(FileName);
    }
}

void TwwRichEditForm::SaveExit1Click(TObject*)
{
    if (!RunMenuEvent(FEditedRichEdit != nullptr ? FEditedRichEdit->OnMenuSaveAndExitClick
                                                 : TwwRTFNotifyEvent{}))
        return;
    // Closing with mrOK is how this window ends with its edits kept, as against Exit1Click's
    // mrCancel.
    SetModalResult(mrOK);
}

void TwwRichEditForm::Print1Click(TObject*)
{
    if (!RunMenuEvent(FEditedRichEdit != nullptr ? FEditedRichEdit->OnMenuPrintClick
                                                 : TwwRTFNotifyEvent{}))
        return;
    PrintDialog1->SetCollate(true);
    if (!PrintDialog1->Execute())
        return;
    // The job name comes from the edited control when one is attached, otherwise from the window's
    // own edit.
    FRichEdit1->Print(FEditedRichEdit != nullptr ? FEditedRichEdit->PrintJobName()
                                                 : FRichEdit1->PrintJobName());
}

void TwwRichEditForm::PageSetup1Click(TObject*)
{
    TwwPageSetupDialog Dialog(nullptr, FRichEdit1);
    if (!Dialog.Execute())
        return;
    // After page setup, a printer-width control gets its ruler rebuilt from the printer; otherwise
    // only the format rectangle is recalculated.
    if (FRichEdit1->UsesPrinterWidth())
        RulerFromPrinter();
    else
        FRichEdit1->UpdateFormatRect();
}

void TwwRichEditForm::Exit1Click(TObject*)
{
    SetModalResult(mrCancel);
}

void TwwRichEditForm::Edit1Click(TObject*)
{
    UpdateFormatState();
}

void TwwRichEditForm::Undo1Click(TObject*)
{
    // UpdateFormatState follows each editing command so that the bars and menu checks reflect the
    // new selection.
    FRichEdit1->Perform(EM_UNDO, 0, 0);
    UpdateFormatState();
}

void TwwRichEditForm::Redo1Click(TObject*)
{
    FRichEdit1->Perform(EM_REDO, 0, 0);
    UpdateFormatState();
}

void TwwRichEditForm::Cut1Click(TObject*)
{
    FRichEdit1->CutToClipboard();
    UpdateFormatState();
}

void TwwRichEditForm::Copy1Click(TObject*)
{
    FRichEdit1->CopyToClipboard();
    UpdateFormatState();
}

void TwwRichEditForm::Paste1Click(TObject*)
{
    FRichEdit1->PasteFromClipboard();
    UpdateFormatState();
}

void TwwRichEditForm::Clear1Click(TObject*)
{
    FRichEdit1->ClearSelection();
    UpdateFormatState();
}

void TwwRichEditForm::SelectAll1Click(TObject*)
{
    FRichEdit1->SelectAll();
    UpdateFormatState();
}

void TwwRichEditForm::Find1Click(TObject*)
{
    FRichEdit1->ShowFindDialog();
}

void TwwRichEditForm::FindNext1Click(TObject*)
{
    FRichEdit1->FindNext();
}

void TwwRichEditForm::Replace1Click(TObject*)
{
    FRichEdit1->ShowReplaceDialog();
}

void TwwRichEditForm::Toolbar1Click(TObject*)
{
    // Toggles one bar and keeps the other as it is; FormResize then lays the window out again.
    SetBarsVisible(!Toolbar->Visible(), FormatBar->Visible());
    FormResize(this);
}

void TwwRichEditForm::FormatBar1Click(TObject*)
{
    SetBarsVisible(Toolbar->Visible(), !FormatBar->Visible());
    FormResize(this);
}

void TwwRichEditForm::StatusBar1Click(TObject*)
{
    StatusBar->SetVisible(!StatusBar->Visible());
    StatusBar1->SetChecked(StatusBar->Visible());
    FormResize(this);
}

void TwwRichEditForm::Ruler1Click(TObject*)
{
    // The ruler may not exist; the layout is redone either way.
    if (Ruler() != nullptr) {
        Ruler()->SetVisible(!Ruler()->Visible());
        Ruler1->SetChecked(Ruler()->Visible());
        RulerBevel->SetVisible(Ruler()->Visible());
    }
    FormResize(this);
}

void TwwRichEditForm::InsertObject1Click(TObject*)
{
    FRichEdit1->InsertObject();
    UpdateFormatState();
}

void TwwRichEditForm::Font1Click(TObject*)
{
    FRichEdit1->ExecuteFontDialog();
    UpdateFormatState();
}

void TwwRichEditForm::Paragraph1Click(TObject*)
{
    if (FRichEdit1->ExecuteParagraphDialog() && Ruler() != nullptr)
        Ruler()->Invalidate();
    UpdateFormatState();
}

void TwwRichEditForm::Tabs1Click(TObject*)
{
    FRichEdit1->ExecuteTabDialog();
    UpdateFormatState();
}

void TwwRichEditForm::Spelling1Click(TObject*)
{
    FRichEdit1->SpellCheck();
}

void TwwRichEditForm::NewButtonClick(TObject*)
{
    if (MessageDlg(DefaultIntl()->UserMessages()->RichEditClearWarning(), mtConfirmation,
                   mbOKCancel, 0) != mrOk)
        return;
    // Modified is set after the clear so that the emptied text still counts as a change.
    FRichEdit1->Clear();
    FRichEdit1->SetModified(true);
    UpdateFormatState();
}

void TwwRichEditForm::BoldButtonMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    // Records whether the button was down before this press. The click handlers apply the
    // opposite: pressing a down Bold button clears bold.
    if (auto* Button = dynamic_cast<TSpeedButton*>(Sender))
        FStyleWasSet = Button->Down();
}

void TwwRichEditForm::BoldButtonClick(TObject*)
{
    // Italic, underline and bullets read the same FStyleWasSet, so they depend on it having been
    // set before the click.
    FRichEdit1->ToggleSelectionEffect(rekBold, !FStyleWasSet);
    UpdateFormatState();
}

void TwwRichEditForm::ItalicButtonClick(TObject*)
{
    FRichEdit1->ToggleSelectionEffect(rekItalic, !FStyleWasSet);
    UpdateFormatState();
}

void TwwRichEditForm::UnderlineButtonClick(TObject*)
{
    FRichEdit1->ToggleSelectionEffect(rekUnderline, !FStyleWasSet);
    UpdateFormatState();
}

void TwwRichEditForm::ColorButtonClick(TObject*)
{
    // The colour menu opens at the button's bottom-left corner, one pixel to the left, in screen
    // coordinates.
    const TPoint At = ColorButton->ClientToScreen(TPoint{-1, ColorButton->Height()});
    PopupMenu1->Popup(At.X, At.Y);
}

void TwwRichEditForm::LeftButtonClick(TObject*)
{
    FRichEdit1->Paragraph()->SetAlignment(taLeftJustify);
    UpdateFormatState();
}

void TwwRichEditForm::CenterButtonClick(TObject*)
{
    FRichEdit1->Paragraph()->SetAlignment(taCenter);
    UpdateFormatState();
}

void TwwRichEditForm::RightButtonClick(TObject*)
{
    FRichEdit1->Paragraph()->SetAlignment(taRightJustify);
    UpdateFormatState();
}

void TwwRichEditForm::JustifyButtonClick(TObject*)
{
    // Justify uses SetParagraphFormat with only pmAlignment in the mask. The justify value comes
    // from the intl paragraph dialog settings rather than from Paragraph()->SetAlignment.
    FRichEdit1->SetParagraphFormat(TwwParagraphMask{pmAlignment},
                                   DefaultIntl()->RichEdit()->ParagraphDialog()->AlignJustify(),
                                   false, 0, 0, 0, 0, nullptr, 0, 0, 0, 0);
    UpdateFormatState();
}

void TwwRichEditForm::BulletButtonClick(TObject*)
{
    FRichEdit1->SetBullets(!FStyleWasSet);
    UpdateFormatState();
}

void TwwRichEditForm::BulletStyle1Click(TObject*)
{
    // The bullet state is read from the paragraph (PFN_BULLET numbering), so the menu item toggles
    // bullets just as the button does: bulleted paragraphs lose them and others gain them.
    FStyleWasSet = ReadRichParagraph(FRichEdit1).wNumbering == PFN_BULLET;
    BulletButtonClick(this);
}

void TwwRichEditForm::HighlightButtonClick(TObject*)
{
    // A down button applies the edit's highlight colour; an up button passes -1.
    if (HighlightButton->Down())
        FRichEdit1->SetSelectionHighlight(FRichEdit1->HighlightColor());
    else
        FRichEdit1->SetSelectionHighlight(-1); // removes it
    UpdateFormatState();
}

void TwwRichEditForm::FontNameComboDropDown(TObject*)
{
    FontNameCombo->Font()->SetColor(clBlack);
}

void TwwRichEditForm::FontNameComboCloseUp(TwwDBComboBox*, bool Select)
{
    if (!Select)
        return;
    // The face name is cut to 31 characters. Name and charset are written only when the face
    // actually changes.
    const std::string Face = FontNameCombo->Text().substr(0, 31);
    if (FRichEdit1->SelAttributes()->Name() != Face) {
        FRichEdit1->SelAttributes()->SetName(Face);
        FRichEdit1->SelAttributes()->SetCharset(FRichEdit1->CharsetForFace(Face));
    }
    FocusRichEdit();
    UpdateFormatState();
}

void TwwRichEditForm::FontSizeComboCloseUp(TwwDBComboBox*, bool Select)
{
    // A closed-up list with no selection, or an empty size text, leaves the selection's size
    // alone.
    if (!Select || FontSizeCombo->Text().empty())
        return;
    FRichEdit1->SelAttributes()->SetSize(StrToInt(FontSizeCombo->Text()));
    FocusRichEdit();
    UpdateFormatState();
}
