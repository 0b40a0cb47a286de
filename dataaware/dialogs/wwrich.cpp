// dataaware/dialogs/wwrich.cpp: the editor window's showing (options, layout, texts), its
// format state, resizing, keys and closing.
#include "dataaware/dialogs/wwrich.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "dataaware/dialogs/wwrichcolormenu.h"
#include "dataaware/dialogs/wwrichlayout.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/screen.h"

#include <algorithm>

// Builds every part before attaching the event handlers. KeyPreview lets FormKeyPress, FormKeyDown
// and FormKeyUp see keys before the focused rich edit does.
TwwRichEditForm::TwwRichEditForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Edit Rich Text");
    SetBounds(0, 0, 610, 455);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetKeyPreview(true);
    BuildMenus();
    BuildToolBar();
    BuildFormatBar();
    BuildRulerArea();
    BuildStatusBar();
    BuildDialogs();
    BuildColorMenu();
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnResize = [this](TObject* Sender) { FormResize(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
    // The text has the focus when the window opens.
    OnActivate = [this](TObject*) {
        // Runs only when nothing has focus yet, so a control the user chose keeps focus when the
        // window is activated again.
        if (ActiveControl() == nullptr && FRichEdit1 != nullptr && FRichEdit1->CanFocus())
            SetActiveControl(FRichEdit1);
    };
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyUp(Sender, Key, Shift);
    };
}

TwwRichEditForm::~TwwRichEditForm()
{
    // If FormClose did not already put back the application's hint handler, it is restored here,
    // so the application does not keep a handler bound to this destroyed form.
    if (FHintReplaced && Application != nullptr)
        Application->OnHint = FSavedOnHint;
}

void TwwRichEditForm::SetRichEdit1(TwwCustomRichEdit* Value)
{
    // Each selection change in the edit refreshes the format controls through
    // RichEdit1SelectionChange.
    FRichEdit1 = Value;
    if (Value != nullptr)
        Value->OnSelectionChange = [this](TObject* Sender) { RichEdit1SelectionChange(Sender); };
}

bool TwwRichEditForm::ReadOnlyEdit() const
{
    return FRichEdit1 != nullptr && FRichEdit1->ReadOnly();
}

TwwRichEditOptions TwwRichEditForm::Options() const
{
    // Without an edit the options are empty, so every option check in the window reads false.
    return FRichEdit1 != nullptr ? FRichEdit1->EditorOptions() : TwwRichEditOptions{};
}

void TwwRichEditForm::FocusRichEdit()
{
    if (FRichEdit1 != nullptr && FRichEdit1->CanFocus())
        FRichEdit1->SetFocus();
}

void TwwRichEditForm::FormShow(TObject*)
{
    // Order on show: the color menu and the hint handler are set first, and the old handler is
    // saved. Then the text is copied in, fonts are listed, and the format state is read. After
    // that the options and texts are applied, the init hook runs, and the minimum size and layout
    // are computed.
    PrepareColorMenu();
    if (Application != nullptr) {
        FSavedOnHint = Application->OnHint;
        FHintReplaced = true;
        Application->OnHint = [this](TObject* Sender) { ShowHintInStatusBar(Sender); };
    }
    if (FEditedRichEdit != nullptr && FRichEdit1 != nullptr) {
        // The copy must not change the source control's modified flag, so that flag is saved first
        // and restored afterwards.
        const bool WasModified = FEditedRichEdit->Modified();
        TwwCustomRichEdit::CopyRichText(FEditedRichEdit, FRichEdit1);
        FEditedRichEdit->SetModified(WasModified);
    }
    Screen->SetCursor(crDefault);
    if (FRichEdit1 != nullptr)
        FRichEdit1->SetGutterWidth(6);

    FontNameCombo->Items()->Clear();
    // When the editor lays text out by printer width, only screen fonts the printer also has are
    // offered.
    const bool PrinterFonts = FRichEdit1 != nullptr && FRichEdit1->UsesPrinterWidth();
    TStrings* Fonts = Screen->Fonts();
    for (int I = 0; I < Fonts->Count(); ++I)
        if (!PrinterFonts || Printer()->Fonts()->IndexOf(Fonts->Strings(I)) >= 0)
            FontNameCombo->Items()->Add(Fonts->Strings(I));

    UpdateLockIndicators();
    UpdateFormatState();
    // The copied text counts as unchanged, so FormCloseQuery asks only about the user's own edits.
    if (FRichEdit1 != nullptr)
        FRichEdit1->SetModified(false);

    ApplyOptions();
    ApplyIntlTexts();
    if (FRichEdit1 != nullptr)
        FRichEdit1->DoInitDialog(this);
    KeepBarsWhole();
    // Runs after ApplyOptions has set the visibility of the bars, ruler and status bar, which the
    // layout depends on.
    FormResize(this);
    if (Options().Contains(reoShowMainMenuIcons))
        MainMenu1->SetImages(ImageList1);
}

// Sets the window's minimum size. Width: the rightmost visible button edge on either bar, plus 8,
// plus the frame (Width - ClientWidth). Height: each visible bar and the ruler plus 2, the status
// bar, three text lines and the window frame. Example: buttons reaching x=500 with an 8-pixel
// frame give a minimum width of 516.
void TwwRichEditForm::KeepBarsWhole()
{
    // The text lies Width() - 8 wide from the left edge (FormResize), the bars' buttons from
    // their bar's left edge.
    int Right = 0;
    int Top = 0;
    for (TWinControl* Bar : {Toolbar, FormatBar}) {
        if (!Bar->Visible())
            continue;
        for (int I = 0; I < Bar->ControlCount(); ++I)
            if (TControl* Control = Bar->Controls(I); Control->Visible())
                Right = std::max(Right, Control->Left() + Control->Width());
        Top += Bar->Height() + 2;
    }
    if (FRuler != nullptr && FRuler->Visible())
        Top += FRuler->Height() + 2;
    if (StatusBar->Visible())
        Top += StatusBar->Height();
    int Lines = 0;
    if (FRichEdit1 != nullptr) {
        TCanvas Measure;
        Measure.SetFont(FRichEdit1->Font());
        // Three lines are measured as three times the height of "Ag" in the edit's font, plus the
        // edit's non-client height (Height - ClientHeight).
        Lines = 3 * Measure.TextHeight("Ag") + FRichEdit1->Height() - FRichEdit1->ClientHeight();
    }
    Constraints()->SetMinWidth(Right + 8 + Width() - ClientWidth());
    Constraints()->SetMinHeight(Top + Lines + Height() - ClientHeight());
}

void TwwRichEditForm::ApplyOptions()
{
    const bool ReadOnly = ReadOnlyEdit();
    // Only a class that drives a word processor checks spelling: none does here.
    const TwwRichEditOptions Opts = RichEditorOptions(Options(), ReadOnly, false);
    if (FRichEdit1 != nullptr)
        FRichEdit1->SetEditorOptions(Opts);
    const bool OleDisabled =
        FRichEdit1 != nullptr && FRichEdit1->OleOptions().Contains(reoDisableOLE);
    const TwwRichEditorParts Parts = RichEditorParts(Opts, ReadOnly, OleDisabled);

    Load1->SetVisible(Parts.Load);
    LoadButton1->SetVisible(Parts.Load);
    SaveAs1->SetVisible(Parts.SaveAs);
    SaveAsButton->SetVisible(Parts.SaveAs);
    Print1->SetVisible(Parts.Print);
    PrintButton->SetVisible(Parts.Print);
    Tools1->SetVisible(Parts.SpellCheck);
    Spelling1->SetVisible(Parts.SpellCheck);
    SpellButton->SetVisible(Parts.SpellCheck);
    JustifyButton->SetVisible(Parts.Justify);
    InsertObject1->SetVisible(Parts.InsertObject);
    Insert1->SetVisible(Parts.InsertObject);
    FileSep2->SetVisible(Parts.FileSep2);
    PageSetup1->SetVisible(Parts.PageSetup);
    SaveExit1->SetVisible(Parts.SaveExit);
    FileSep1->SetVisible(Parts.FileSep1);

    const int Ppi = Screen->PixelsPerInch();
    TwwRichToolbarShown Shown;
    Shown.Print = Parts.Print;
    Shown.SpellCheck = Parts.SpellCheck;
    Shown.Justify = Parts.Justify;
    // Undo and Redo visibility is taken from the buttons as they already are, not from Parts.
    Shown.Undo = UndoButton->Visible();
    Shown.Redo = RedoButton->Visible();
    // RichToolbarPlaces gives the left positions of the tool bar buttons and bevels for the parts
    // that are shown, at the screen's PPI.
    const TwwRichToolbarPlaces P = RichToolbarPlaces(Shown, Ppi);
    Bevel1->SetLeft(P.Bevel1);
    FindButton->SetLeft(P.FindButton);
    SpellButton->SetLeft(P.SpellButton);
    ToolbarBevel1->SetLeft(P.ToolbarBevel1);
    Bevel4->SetLeft(P.Bevel4);
    BulletButton->SetLeft(P.BulletButton);
    HighlightButton->SetLeft(P.HighlightButton);
    CutButton->SetLeft(P.CutButton);
    CopyButton->SetLeft(P.CopyButton);
    PasteButton->SetLeft(P.PasteButton);
    Bevel2->SetLeft(P.Bevel2);
    UndoButton->SetLeft(P.UndoButton);
    RedoButton->SetLeft(P.RedoButton);
    UserButtonBevel->SetLeft(P.UserButtonBevel);

    StatusBar->SetVisible(Parts.StatusBar);
    SetBarsVisible(Parts.ToolBar, Parts.FormatBar);
    if (FRuler != nullptr)
        FRuler->SetVisible(Parts.Ruler);
    RulerBevel->SetVisible(Parts.Ruler);
    Format1->SetVisible(Parts.Editing);
    View1->SetVisible(Parts.Editing);
    NewButton->SetVisible(Parts.Editing);
    StatusBar1->SetChecked(Parts.StatusBar);
    Ruler1->SetChecked(Parts.Ruler);

    // The edited control's own buttons join the tool bar for the window's life.
    const bool Flat = Opts.Contains(reoFlatButtons);
    // User buttons start 32 pixels right of the Undo button's right edge and sit side by side at
    // its top and height. Index advances even for a missing button, so the second button always
    // saves its parent into the second slot. FormClose uses these saved parents to give the
    // buttons back.
    int UserLeft = UndoButton->Left() + UndoButton->Width() + 32;
    int Index = 0;
    for (TSpeedButton* User :
         {FEditedRichEdit != nullptr ? FEditedRichEdit->UserSpeedButton1() : nullptr,
          FEditedRichEdit != nullptr ? FEditedRichEdit->UserSpeedButton2() : nullptr}) {
        if (User == nullptr) {
            ++Index;
            continue;
        }
        (Index++ == 0 ? FSavedUserButton1Parent : FSavedUserButton2Parent) = User->Parent();
        User->SetParent(Toolbar);
        User->SetVisible(true);
        User->SetFlat(Flat);
        User->SetBounds(UserLeft, UndoButton->Top(), User->Width(), UndoButton->Height());
        UserLeft += User->Width();
        UserButtonBevel->SetVisible(true);
    }

    // Raised (non-flat) buttons: the tool bar grows by 4 and the format bar by 2. Their speed
    // buttons move down by 2 and 1 and lose one pixel of margin, and bevels are hidden.
    if (!Flat) {
        Toolbar->SetHeight(Toolbar->Height() + 4);
        FormatBar->SetHeight(FormatBar->Height() + 2);
        for (TPanel* Bar : {Toolbar, FormatBar}) {
            const int Down = Bar == Toolbar ? 2 : 1;
            for (int I = 0; I < Bar->ControlCount(); ++I) {
                TControl* Control = Bar->Controls(I);
                if (auto* Button = dynamic_cast<TSpeedButton*>(Control)) {
                    Button->SetTop(Button->Top() + Down);
                    Button->SetMargin(Button->Margin() - 1);
                    Button->SetFlat(false);
                } else if (dynamic_cast<TBevel*>(Control) != nullptr) {
                    Control->SetVisible(false);
                }
            }
        }
    }

    // The form and status panels 1-3 are scaled for the screen's PPI; panel 0 is sized in
    // FormResize.
    SetWidth(RichScaled(Width(), Ppi));
    SetHeight(RichScaled(Height(), Ppi));
    for (int I = 1; I <= 3; ++I) {
        TStatusPanel* Panel = StatusBar->Panels()->Items(I);
        Panel->SetWidth(RichScaled(Panel->Width(), Ppi));
    }
}

void TwwRichEditForm::ApplyIntlTexts()
{
    const TwwDBRichEditIntl* T = DefaultIntl()->RichEdit();
    const TwwRichEditMenuLabels* M = T->MenuLabels();
    const bool Hints = Options().Contains(reoShowHints);
    // Hints are set only under reoShowHints. Otherwise the application's hint handler is cleared;
    // FHintReplaced stays true, so closing the window still restores the saved handler.
    if (Hints) {
        // An empty Redo hint falls back to built-in text; the Insert, Ruler and Redo captions
        // below fall back the same way.
        const std::string Redo = T->RedoButtonHint().empty()
                                     ? "Redo | Reverses the last undo action"
                                     : T->RedoButtonHint();
        const std::pair<TControl*, std::string> ControlHints[] = {
            {FontNameCombo, T->FontNameComboHint()},
            {FontSizeCombo, T->FontSizeComboHint()},
            {NewButton, T->NewButtonHint()},
            {LoadButton1, T->LoadButtonHint()},
            {SaveAsButton, T->SaveAsButtonHint()},
            {PrintButton, T->PrintButtonHint()},
            {FindButton, T->FindButtonHint()},
            {CutButton, T->CutButtonHint()},
            {CopyButton, T->CopyButtonHint()},
            {UndoButton, T->UndoButtonHint()},
            {SpellButton, T->SpellCheckHint()},
            {RedoButton, Redo},
            {PasteButton, T->PasteButtonHint()},
            {BoldButton, T->BoldButtonHint()},
            {ColorButton, T->ColorButtonHint()},
            {UnderlineButton, T->UnderlineButtonHint()},
            {ItalicButton, T->ItalicButtonHint()},
            {LeftButton, T->LeftButtonHint()},
            {CenterButton, T->CenterButtonHint()},
            {JustifyButton, T->JustifyButtonHint()},
            {RightButton, T->RightButtonHint()},
            {BulletButton, T->BulletButtonHint()},
            {HighlightButton, T->HighlightButtonHint()},
        };
        for (const auto& [Control, Hint] : ControlHints) {
            Control->SetHint(Hint);
            Control->SetShowHint(true);
        }
        // Several menu items copy the hint of the matching button, which the loop above has just
        // set, so this list must come after ControlHints.
        const std::pair<TMenuItem*, std::string> ItemHints[] = {
            {Load1, LoadButton1->Hint()},
            {SaveAs1, SaveAsButton->Hint()},
            {Print1, PrintButton->Hint()},
            {Undo1, UndoButton->Hint()},
            {Cut1, CutButton->Hint()},
            {Copy1, CopyButton->Hint()},
            {Paste1, PasteButton->Hint()},
            {Find1, FindButton->Hint()},
            {BulletStyle1, BulletButton->Hint()},
            {SaveExit1, T->SaveExitHint()},
            {PageSetup1, T->PageSetupHint()},
            {Exit1, T->ExitHint()},
            {Clear1, T->ClearHint()},
            {SelectAll1, T->SelectAllHint()},
            {FindNext1, T->FindNextHint()},
            {Replace1, T->ReplaceHint()},
            {InsertObject1, T->InsertObjectHint()},
            {Spelling1, T->SpellCheckHint()},
            {Toolbar1, T->ToolbarHint()},
            {FormatBar1, T->FormatBarHint()},
            {StatusBar1, T->ViewStatusBarHint()},
            {Options1, T->OptionsHint()},
            {Font1, T->FontHint()},
            {Paragraph1, T->ParagraphHint()},
            {Tabs1, T->TabsHint()},
        };
        for (const auto& [Item, Hint] : ItemHints)
            Item->SetHint(Hint);
    } else if (Application != nullptr) {
        Application->OnHint = nullptr;
    }

    // Menu captions come from the menu labels whether or not hints are shown.
    const std::pair<TMenuItem*, std::string> Captions[] = {
        {File1, M->FileCaption()},
        {Load1, M->LoadCaption()},
        {SaveAs1, M->SaveAsCaption()},
        {SaveExit1, M->SaveExitCaption()},
        {Print1, M->PrintCaption()},
        {PageSetup1, M->PageSetupCaption()},
        {Exit1, M->ExitCaption()},
        {Edit1, M->EditCaption()},
        {Undo1, M->UndoCaption()},
        {Cut1, M->CutCaption()},
        {Copy1, M->CopyCaption()},
        {Paste1, M->PasteCaption()},
        {Clear1, M->ClearCaption()},
        {SelectAll1, M->SelectallCaption()},
        {Find1, M->FindCaption()},
        {FindNext1, M->FindNextCaption()},
        {Replace1, M->ReplaceCaption()},
        {InsertObject1, M->InsertObjectCaption()},
        {Insert1, M->InsertCaption().empty() ? "&Insert" : M->InsertCaption()},
        {Ruler1, M->RulerCaption().empty() ? "&Ruler" : M->RulerCaption()},
        {Redo1, M->RedoCaption().empty() ? "&Redo" : M->RedoCaption()},
        {View1, M->ViewCaption()},
        {Tools1, M->ToolCaption()},
        {Spelling1, M->SpellCheckCaption()},
        {Toolbar1, M->ToolbarCaption()},
        {FormatBar1, M->FormatBarCaption()},
        {StatusBar1, M->ViewStatusBarCaption()},
        {Options1, M->OptionsCaption()},
        {Format1, M->FormatCaption()},
        {Font1, M->FontCaption()},
        {BulletStyle1, M->BulletStyleCaption()},
        {Paragraph1, M->ParagraphCaption()},
        {Tabs1, M->TabsCaption()},
        {Help1, M->HelpCaption()},
    };
    for (const auto& [Item, Caption] : Captions)
        Item->SetCaption(Caption);
}

// Keeps each bar, its bevel and its check mark in the View menu in step.
void TwwRichEditForm::SetBarsVisible(bool ToolbarVisible, bool FormatBarVisible)
{
    Toolbar->SetVisible(ToolbarVisible);
    ToolBarBevel->SetVisible(ToolbarVisible);
    FormatBar->SetVisible(FormatBarVisible);
    FormatBarBevel->SetVisible(FormatBarVisible);
    Toolbar1->SetChecked(ToolbarVisible);
    FormatBar1->SetChecked(FormatBarVisible);
}

void TwwRichEditForm::UpdateLockIndicators()
{
    const TwwDBRichEditIntl* T = DefaultIntl()->RichEdit();
    // GetKeyState sets the high bit while the key is down and the low bit while it is toggled on;
    // either bit counts as on.
    auto On = [](int Key) { return (GetKeyState(Key) & 0x8001) != 0; };
    StatusBar->Panels()->Items(1)->SetText(On(VK_CAPITAL) ? T->CAPLockCaption() : "");
    StatusBar->Panels()->Items(2)->SetText(On(VK_NUMLOCK) ? T->NUMLockCaption() : "");
}

void TwwRichEditForm::ShowHintInStatusBar(TObject*)
{
    // Panel 0 shows the application's current hint.
    if (Application != nullptr)
        StatusBar->Panels()->Items(0)->SetText(Application->Hint());
}

void TwwRichEditForm::RichEdit1SelectionChange(TObject*)
{
    // Hidden edits are skipped, so selection changes in an edit that is not shown do not touch the
    // controls.
    if (FRichEdit1 != nullptr && FRichEdit1->Visible())
        UpdateFormatState();
}

void TwwRichEditForm::UpdateFormatState()
{
    TwwCustomRichEdit* R = FRichEdit1;
    if (R == nullptr)
        return;
    // Bold, underline and italic buttons mirror the selection's font style.
    const TFontStyles Style = R->SelAttributes()->Style();
    BoldButton->SetDown(Style.Contains(fsBold));
    UnderlineButton->SetDown(Style.Contains(fsUnderline));
    ItalicButton->SetDown(Style.Contains(fsItalic));

    const std::string Face = R->SelAttributes()->Name();
    const int Found = FontNameCombo->Items()->IndexOf(Face);
    // A face not in the list leaves no item selected, shows the name as text and colors it red; a
    // listed face is shown in the window text color.
    if (Found >= 0) {
        FontNameCombo->SetItemIndex(Found);
        FontNameCombo->Font()->SetColor(clWindowText);
    } else {
        FontNameCombo->SetItemIndex(-1);
        FontNameCombo->SetText(Face);
        FontNameCombo->Font()->SetColor(clRed);
    }
    const std::string Size = std::to_string(R->SelAttributes()->Size());
    const int SizeIndex = FontSizeCombo->Items()->IndexOf(Size);
    // A size not in the list is shown as typed text with no item selected.
    if (SizeIndex >= 0) {
        FontSizeCombo->SetItemIndex(SizeIndex);
    } else {
        FontSizeCombo->SetItemIndex(-1);
        FontSizeCombo->SetText(Size);
    }

    const PARAFORMAT2 Para = ReadRichParagraph(R);
    const bool Bulleted = Para.wNumbering == PFN_BULLET;
    BulletButton->SetDown(Bulleted);
    BulletStyle1->SetChecked(Bulleted);
    // The highlight button is down when the selection's back color equals the edit's
    // HighlightColor.
    HighlightButton->SetDown(R->GetSelectionBackColor() == R->HighlightColor());
    // Any alignment other than right, center or justify shows as left.
    switch (Para.wAlignment) {
    case PFA_RIGHT:
        RightButton->SetDown(true);
        break;
    case PFA_CENTER:
        CenterButton->SetDown(true);
        break;
    case PFA_JUSTIFY:
        JustifyButton->SetDown(true);
        break;
    default:
        LeftButton->SetDown(true);
        break;
    }

    const bool ReadOnly = R->ReadOnly();
    const bool Selected = R->HasSelection();
    // HasText is false for no lines or a single empty line, and true for two lines even if both
    // are empty.
    const bool HasText =
        R->Lines()->Count() > 1 || (R->Lines()->Count() == 1 && !R->Lines()->Strings(0).empty());
    Paste1->SetEnabled(R->CanPaste() && !ReadOnly);
    PasteButton->SetEnabled(Paste1->Enabled());
    Undo1->SetEnabled(R->CanUndo());
    UndoButton->SetEnabled(Undo1->Enabled());
    Redo1->SetEnabled(R->CanRedo());
    RedoButton->SetEnabled(Redo1->Enabled());
    Cut1->SetEnabled(Selected && !ReadOnly);
    CutButton->SetEnabled(Cut1->Enabled());
    // Clear is enabled exactly when Cut is: a selection in a writable edit.
    Clear1->SetEnabled(Cut1->Enabled());
    Copy1->SetEnabled(Selected);
    CopyButton->SetEnabled(Selected);
    SelectAll1->SetEnabled(HasText);
    Find1->SetEnabled(HasText);
    FindButton->SetEnabled(HasText);
    FindNext1->SetEnabled(R->HasSearchText());
    Replace1->SetEnabled(HasText && !ReadOnly);
    // Finally the ruler is brought in line with the current paragraph.
    RulerFromParagraph();
}

void TwwRichEditForm::FormResize(TObject*)
{
    TwwCustomRichEdit* R = FRichEdit1;
    if (R == nullptr)
        return;
    // Painting is suppressed during the layout and turned back on in both the normal and the
    // exception path. An exception becomes an error message instead of propagating.
    R->SetPaintSuppressed(true);
    try {
        // Outside printer-width mode, the ruler follows the window width, Width() - 8, which is
        // also the edit's width below.
        if (!R->UsesPrinterWidth())
            RulerToWindow(Width() - 8);
        const int Ppi = Screen->PixelsPerInch();
        // Panel 0 takes the window width less 90 pixels scaled for the screen's PPI.
        StatusBar->Panels()->Items(0)->SetWidth(Width() - RichScaled(90, Ppi));
        // Top adds the format bar, tool bar and ruler, each plus 2 when visible. The edit fills
        // the rest down to the status bar, with its height never below 0.
        int Top = 0;
        if (FormatBar->Visible())
            Top += FormatBar->Height() + 2;
        if (Toolbar->Visible())
            Top += Toolbar->Height() + 2;
        const bool RulerShown = FRuler != nullptr && FRuler->Visible();
        if (RulerShown) {
            RulerBevel->SetTop(Top);
            FRuler->SetTop(Top + 2);
            Top += FRuler->Height() + 2;
        }
        int Height = ClientHeight() - Top;
        if (StatusBar->Visible())
            Height -= StatusBar->Height();
        R->SetBounds(R->Left(), Top, Width() - 8, std::max(Height, 0));
        if (RulerShown)
            RulerRightMarkerDragged();
        if (StatusBar->Visible())
            StatusBar->SetBounds(R->Left(), Top + std::max(Height, 0), R->Width(),
                                 StatusBar->Height());
        R->UpdateFormatRect();
        // In printer-width mode the edit's width is changed up by one pixel and back again after
        // its format rect is updated.
        if (R->UsesPrinterWidth()) {
            R->SetWidth(R->Width() + 1);
            R->SetWidth(R->Width() - 1);
        }
        R->SetPaintSuppressed(false);
        R->Invalidate();
    } catch (const Exception&) {
        R->SetPaintSuppressed(false);
        MessageDlg("Error in resize", mtError, TMsgDlgButtons{mbOK}, 0);
    }
}

// ModalResult decides the outcome. mrOK closes without asking. reoNoConfirmation on the edited
// control closes as OK. A modified, writable edit asks: Yes means OK, No means Cancel, and Cancel
// keeps the window open. Any other case closes with mrCancel.
void TwwRichEditForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (ModalResult() == mrOK)
        return;
    if (FEditedRichEdit != nullptr &&
        FEditedRichEdit->EditorOptions().Contains(reoNoConfirmation)) {
        SetModalResult(mrOK);
        return;
    }
    if (FRichEdit1 != nullptr && FRichEdit1->Modified() && !FRichEdit1->ReadOnly()) {
        const TModalResult Answer = MessageDlg(DefaultIntl()->UserMessages()->RichEditExitWarning(),
                                               mtConfirmation, mbYesNoCancel, 0);
        if (Answer == mrYes)
            SetModalResult(mrOK);
        else if (Answer == mrNo)
            SetModalResult(mrCancel);
        else
            CanClose = false;
        return;
    }
    SetModalResult(mrCancel);
}

void TwwRichEditForm::FormClose(TObject*, TCloseAction&)
{
    // Restores the hint handler saved in FormShow only once, clearing the flag so the destructor
    // does not restore it again.
    if (FHintReplaced && Application != nullptr) {
        Application->OnHint = FSavedOnHint;
        FHintReplaced = false;
    }
    if (FEditedRichEdit == nullptr)
        return;
    const std::pair<TSpeedButton*, TWinControl*> Borrowed[] = {
        {FEditedRichEdit->UserSpeedButton1(), FSavedUserButton1Parent},
        {FEditedRichEdit->UserSpeedButton2(), FSavedUserButton2Parent}};
    // Only a button still parented on this tool bar goes back to its saved parent and is hidden; a
    // button moved elsewhere meanwhile is left alone.
    for (const auto& [Button, Parent] : Borrowed)
        if (Button != nullptr && Button->Parent() == Toolbar) {
            Button->SetParent(Parent);
            Button->SetVisible(false);
        }
}

void TwwRichEditForm::FormKeyPress(TObject*, char& Key)
{
    // Key 27 closes the window when the edit is read-only or reoCloseOnEscape is set, and calls
    // Undo1Click otherwise. The key is consumed either way.
    if (Key == 27) {
        if (ReadOnlyEdit() || Options().Contains(reoCloseOnEscape))
            Close();
        else
            Undo1Click(this);
        Key = 0;
        return;
    }
    // The style keys below act only while Ctrl is held (the high bit of GetKeyState).
    if (FRichEdit1 == nullptr || (GetKeyState(VK_CONTROL) & 0x8000) == 0)
        return;
    const TFontStyles Style = FRichEdit1->SelAttributes()->Style();
    // Each case records in FStyleWasSet whether the selection already had the style before that
    // style's button click, then consumes the key; any other key passes through untouched.
    switch (Key) {
    case 2:
        FStyleWasSet = Style.Contains(fsBold);
        BoldButtonClick(this);
        break;
    case 21:
        FStyleWasSet = Style.Contains(fsUnderline);
        UnderlineButtonClick(this);
        break;
    case 9:
        FStyleWasSet = Style.Contains(fsItalic);
        ItalicButtonClick(this);
        break;
    default:
        return;
    }
    Key = 0;
}

void TwwRichEditForm::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) &&
        (Key == 'B' || Key == 'I' || Key == 'U'))
        Key = 0;
}

void TwwRichEditForm::FormKeyUp(TObject*, Word& Key, TShiftState Shift)
{
    // Key 90 with Ctrl calls Undo1Click on release. The lock indicators are refreshed after every
    // key release, so a Caps or Num Lock change shows at once.
    if (Key == 90 && Shift.Contains(ssCtrl))
        Undo1Click(this);
    UpdateLockIndicators();
}

void TwwRichEditForm::PrepareColorMenu()
{
    TMenuItem* Root = PopupMenu1->Items();
    // The "automatic" color is the edit's font color, stored in Automatic1's Tag like the other
    // items' colors.
    if (FRichEdit1 != nullptr)
        FAutomaticColor = FRichEdit1->Font()->Color();
    Automatic1->SetTag(static_cast<std::intptr_t>(FAutomaticColor));
    // Each popup item gets click, measure and draw handlers that read its Tag as the color. They
    // are assigned again on every show, replacing the earlier ones.
    for (int I = 0; I < Root->Count(); ++I) {
        TMenuItem* Item = Root->Items(I);
        Item->OnClick = [this, Item](TObject*) { ApplyColorItem(Item); };
        Item->OnMeasureItem = [Item](TObject*, TCanvas* Canvas, int& Width, int& Height) {
            MeasureRichColorItem(Canvas, Item->Caption(), Width, Height);
        };
        Item->OnAdvancedDrawItem = [Item](TObject*, TCanvas* Canvas, const TRect& Rect,
                                          TOwnerDrawState State) {
            DrawRichColorItem(Canvas, Rect, Item->Caption(), static_cast<TColor>(Item->Tag()),
                              State.Contains(odSelected));
        };
    }
}

void TwwRichEditForm::ApplyColorItem(TMenuItem* Item)
{
    if (FRichEdit1 == nullptr)
        return;
    // The selection takes the item's Tag as its color, and the format state is refreshed to match.
    FRichEdit1->SelAttributes()->SetColor(static_cast<TColor>(Item->Tag()));
    UpdateFormatState();
}
