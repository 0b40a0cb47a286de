// dataaware/dialogs/wwrich.h: TwwRichEditForm, the modal editor window a rich edit opens on a
// copy of its text: main menu, tool bar, format bar, ruler, status bar and the editing control
// "RichEdit1". The window is built area by area (wwrichbuild.cpp), laid out from the editor
// options by wwrichlayout.h, its commands are named functions (wwrichcommands.cpp), and its
// owner-drawn colour menu is wwrichcolormenu.h.
#pragma once

#include "dataaware/base/wwrichedtypes.h"
#include "dataaware/dialogs/wwrulerhost.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"

#include <string>

class TBevel;
class TImageList;
class TOpenDialog;
class TPanel;
class TPrintDialog;
class TSaveDialog;
class TSpeedButton;
class TStatusBar;
class TwwCustomRichEdit;
class TwwDBComboBox;

class TwwRichEditForm : public TForm, public TwwRulerHost {
public:
    explicit TwwRichEditForm(TComponent* AOwner);
    ~TwwRichEditForm() override;

    // Main menu.
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem *File1 = nullptr, *Load1 = nullptr, *SaveAs1 = nullptr, *SaveExit1 = nullptr,
              *FileSep1 = nullptr, *Print1 = nullptr, *PageSetup1 = nullptr, *FileSep2 = nullptr,
              *Exit1 = nullptr;
    TMenuItem *Edit1 = nullptr, *Undo1 = nullptr, *Redo1 = nullptr, *EditSep1 = nullptr,
              *Cut1 = nullptr, *Copy1 = nullptr, *Paste1 = nullptr, *Clear1 = nullptr,
              *SelectAll1 = nullptr, *EditSep2 = nullptr, *Find1 = nullptr, *FindNext1 = nullptr,
              *Replace1 = nullptr;
    TMenuItem *View1 = nullptr, *Toolbar1 = nullptr, *FormatBar1 = nullptr, *StatusBar1 = nullptr,
              *Ruler1 = nullptr, *OptionsSep = nullptr, *Options1 = nullptr;
    TMenuItem *Insert1 = nullptr, *DateandTime1 = nullptr, *InsertObject1 = nullptr;
    TMenuItem *Format1 = nullptr, *Font1 = nullptr, *BulletStyle1 = nullptr, *Paragraph1 = nullptr,
              *Tabs1 = nullptr;
    TMenuItem *Help1 = nullptr, *Tools1 = nullptr, *Spelling1 = nullptr;
    TImageList* ImageList1 = nullptr;

    // Tool bar.
    TPanel* Toolbar = nullptr;
    TSpeedButton *NewButton = nullptr, *PrintButton = nullptr, *FindButton = nullptr,
                 *SpellButton = nullptr, *CutButton = nullptr, *CopyButton = nullptr,
                 *PasteButton = nullptr, *UndoButton = nullptr, *RedoButton = nullptr,
                 *LoadButton1 = nullptr, *SaveAsButton = nullptr;
    TBevel *Bevel1 = nullptr, *ToolbarBevel1 = nullptr, *Bevel2 = nullptr,
           *UserButtonBevel = nullptr;

    // Format bar.
    TPanel* FormatBar = nullptr;
    TwwDBComboBox *FontNameCombo = nullptr, *FontSizeCombo = nullptr;
    TSpeedButton *BoldButton = nullptr, *ItalicButton = nullptr, *UnderlineButton = nullptr,
                 *ColorButton = nullptr, *LeftButton = nullptr, *CenterButton = nullptr,
                 *RightButton = nullptr, *JustifyButton = nullptr, *BulletButton = nullptr,
                 *HighlightButton = nullptr;
    TBevel *Bevel3 = nullptr, *Bevel4 = nullptr;

    TBevel *ToolBarBevel = nullptr, *FormatBarBevel = nullptr, *RulerBevel = nullptr;
    TStatusBar* StatusBar = nullptr;

    TPrintDialog* PrintDialog1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    // The colour menu; its items' tags are colour values.
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Automatic1 = nullptr;

    // Set by the launcher before the window shows.
    TwwCustomRichEdit* EditedRichEdit() const { return FEditedRichEdit; }
    void SetEditedRichEdit(TwwCustomRichEdit* Value) { FEditedRichEdit = Value; }
    TwwCustomRichEdit* RichEdit1() const { return FRichEdit1; }
    TwwCustomRichEdit* RulerRichEdit() const override { return FRichEdit1; }
    // The editing control: its selection changes reach UpdateFormatState.
    void SetRichEdit1(TwwCustomRichEdit* Value);
    // The ruler the launcher put under the format bar (a TwwRulerPanel), or null.
    TControl* Ruler() const { return FRuler; }
    void SetRuler(TControl* Value) { FRuler = Value; }

    void UpdateFormatState();
    void UpdateLockIndicators();
    void ShowHintInStatusBar(TObject* Sender);
    void ApplyIntlTexts();
    void SetBarsVisible(bool ToolbarVisible, bool FormatBarVisible);
    void PrepareColorMenu();
    void ApplyColorItem(TMenuItem* Item);

    // The commands.
    void Load1Click(TObject* Sender);
    void SaveAs1Click(TObject* Sender);
    void SaveExit1Click(TObject* Sender);
    void Print1Click(TObject* Sender);
    void PageSetup1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void Edit1Click(TObject* Sender);
    void Undo1Click(TObject* Sender);
    void Redo1Click(TObject* Sender);
    void Cut1Click(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void Paste1Click(TObject* Sender);
    void Clear1Click(TObject* Sender);
    void SelectAll1Click(TObject* Sender);
    void Find1Click(TObject* Sender);
    void FindNext1Click(TObject* Sender);
    void Replace1Click(TObject* Sender);
    void Toolbar1Click(TObject* Sender);
    void FormatBar1Click(TObject* Sender);
    void StatusBar1Click(TObject* Sender);
    void Ruler1Click(TObject* Sender);
    void InsertObject1Click(TObject* Sender);
    void Font1Click(TObject* Sender);
    void BulletStyle1Click(TObject* Sender);
    void Paragraph1Click(TObject* Sender);
    void Tabs1Click(TObject* Sender);
    void Spelling1Click(TObject* Sender);
    void NewButtonClick(TObject* Sender);
    void BoldButtonClick(TObject* Sender);
    void ItalicButtonClick(TObject* Sender);
    void UnderlineButtonClick(TObject* Sender);
    void BoldButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColorButtonClick(TObject* Sender);
    void LeftButtonClick(TObject* Sender);
    void CenterButtonClick(TObject* Sender);
    void RightButtonClick(TObject* Sender);
    void JustifyButtonClick(TObject* Sender);
    void BulletButtonClick(TObject* Sender);
    void HighlightButtonClick(TObject* Sender);
    void FontNameComboDropDown(TObject* Sender);
    void FontNameComboCloseUp(TwwDBComboBox* Sender, bool Select);
    void FontSizeComboCloseUp(TwwDBComboBox* Sender, bool Select);
    void RichEdit1SelectionChange(TObject* Sender);

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, char& Key);
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    // Ctrl+B, Ctrl+I and Ctrl+U are the window's (FormKeyPress): the editing control does not
    // toggle them itself first.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    bool StyleWasSet() const { return FStyleWasSet; }
    void SetStyleWasSet(bool Value) { FStyleWasSet = Value; }
    // The colour "Automatic" stands for (the editing control's font colour at the show).
    TColor AutomaticColor() const { return FAutomaticColor; }

private:
    // One function per area (wwrichbuild.cpp).
    void BuildMenus();
    void BuildToolBar();
    void BuildFormatBar();
    void BuildRulerArea();
    void BuildStatusBar();
    void BuildDialogs();
    void BuildColorMenu();

    // The options of the editing control, with what a read-only control or this class cannot do
    // taken away (FormShow step 5).
    void ApplyOptions();
    // The least size the window can be made: the shown bars' buttons whole and a few lines of
    // text between the bars and the status bar.
    void KeepBarsWhole();
    bool ReadOnlyEdit() const;
    TwwRichEditOptions Options() const;
    // The file commands' event of the edited control; false when it cleared DoDefault.
    bool RunMenuEvent(const TwwRTFNotifyEvent& Event);
    void FocusRichEdit();
    // The ruler's own calls (wwrichrulerlink.cpp): markers from the paragraph, the width of the
    // printer's page, the right-indent marker at the right edge after a resize, the drawing area.
    void RulerFromParagraph();
    void RulerFromPrinter();
    void RulerToWindow(int Width);
    void RulerRightMarkerDragged();

    TwwCustomRichEdit* FEditedRichEdit = nullptr;
    TwwCustomRichEdit* FRichEdit1 = nullptr;
    TControl* FRuler = nullptr;
    bool FStyleWasSet = false;
    TNotifyEvent FSavedOnHint;
    bool FHintReplaced = false;
    TWinControl* FSavedUserButton1Parent = nullptr;
    TWinControl* FSavedUserButton2Parent = nullptr;
    TColor FAutomaticColor = 0;
};
