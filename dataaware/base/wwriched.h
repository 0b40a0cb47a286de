// dataaware/base/wwriched.h: TwwCustomRichEdit, the library's rich edit on a window of the best
// rich-edit library at hand, and TwwDBRichEdit, which publishes it with a field link. The class
// is a facade: the lines object is wwrichstrings.h, chunked stream-in and the form's "Data"
// wwrichstreaming.h, the links' clicks wwrichlinks.h, printing wwrichprint.h, the formatting
// rectangle wwrichformatrect.h, the window's object callback wwricholelink.h, the frame's strip
// beside the text wwrichframestrip.h; the editing commands wwrichcommands.h, find and replace
// wwrichfind.h, the measurements wwrichmeasure.h, the editor window wwricheditor.h (reached
// through wwrichedhook.h), the context menu wwrichpopup.h with its object items
// wwrichobjectitems.h.
#pragma once

#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwrichcommands.h"
#include "dataaware/base/wwrichedtypes.h"
#include "dataaware/base/wwrichprintsettings.h"
#include "dataaware/base/wwtypes.h"
#include "platform/rtl/modules.h"
#include "platform/stdctrls/customrichedit.h"

#include <memory>
#include <string>

class TBasicAction;
class TBlobField;
class TDataSource;
class TField;
class TFindDialog;
class TFontDialog;
class TForm;
class TPopupMenu;
class TReplaceDialog;
class TFieldDataLink;
class IRichEditOle;
class IRichEditOleCallback;
struct ENLINK;
class TSpeedButton;
class TwwRichEditStrings;
class TwwRichLinkClicks;
class TwwRichMemoryStream;
class TwwRichOleLink;
class TwwRichFocusColor;
class TwwRichFrameStrip;
class TwwRichFinder;
class TwwRichPopup;
class TwwRichObjectItems;
class TwwRichPaintCopy;

class TwwCustomRichEdit : public TCustomRichEdit {
public:
    explicit TwwCustomRichEdit(TComponent* AOwner);
    ~TwwCustomRichEdit() override;

    TwwRichEditStrings* Lines() const { return FLines.get(); }
    // Into the class library's own lines object.
    void SetLines(const TStrings* Value);
    TStrings* GetInheritedLines() const { return TCustomRichEdit::Lines(); }

    // Versions below 2 use the class library's own rich-edit window.
    int RichEditVersion() const { return FRichEditVersion; }
    // A new value on a live window makes the window anew.
    void SetRichEditVersion(int Value);
    // 4 and up try the newest library first.
    int MSVersion() const { return FMSVersion; }
    void SetMSVersion(int Value) { FMSVersion = Value; }
    // The library loaded for the current window (0: none, the "RICHEDIT" class).
    HMODULE RichEditLibrary() const { return FLibrary; }

    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    bool AutoURLDetect() const { return FAutoURLDetect; }
    void SetAutoURLDetect(bool Value);
    bool AutoDisplay() const { return FAutoDisplay; }
    // Switched on with a field bound: the field's text is loaded.
    void SetAutoDisplay(bool Value);
    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(const TwwEditFrame* Value) { FFrame->Assign(Value); }
    int GutterWidth() const { return FGutterWidth; }
    void SetGutterWidth(int Value);
    TwwRichEditOleOptions OleOptions() const { return FOleOptions; }
    // A change makes the window anew.
    void SetOleOptions(TwwRichEditOleOptions Value);
    int PrintPageSize() const { return FPrintPageSize; }
    void SetPrintPageSize(int Value);
    TSpeedButton* UserSpeedButton1() const { return FUserSpeedButton1; }
    void SetUserSpeedButton1(TSpeedButton* Value);
    TSpeedButton* UserSpeedButton2() const { return FUserSpeedButton2; }
    void SetUserSpeedButton2(TSpeedButton* Value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    const std::string& PrintJobName() const { return FPrintJobName; }
    void SetPrintJobName(const std::string& Value) { FPrintJobName = Value; }
    bool ReadOnly() const { return GetReadOnly(); }
    virtual void SetReadOnly(bool Value) { TCustomRichEdit::SetReadOnly(Value); }
    bool WantNavigationKeys() const { return FWantNavigationKeys; }
    void SetWantNavigationKeys(bool Value) { FWantNavigationKeys = Value; }
    TwwRichEditPopupOptions PopupOptions() const { return FPopupOptions; }
    void SetPopupOptions(TwwRichEditPopupOptions Value) { FPopupOptions = Value; }
    TwwRichEditOptions EditorOptions() const { return FEditorOptions; }
    void SetEditorOptions(TwwRichEditOptions Value) { FEditorOptions = Value; }
    const std::string& EditorCaption() const { return FEditorCaption; }
    void SetEditorCaption(const std::string& Value) { FEditorCaption = Value; }
    TwwFormPosition* EditorPosition() const { return FEditorPosition.get(); }
    void SetEditorPosition(const TwwFormPosition* Value) { FEditorPosition->Assign(Value); }
    TwwMeasurementUnits MeasurementUnits() const { return FMeasurementUnits; }
    void SetMeasurementUnits(TwwMeasurementUnits Value) { FMeasurementUnits = Value; }
    TwwPrintMargins* PrintMargins() const { return FPrintMargins.get(); }
    void SetPrintMargins(const TwwPrintMargins* Value) { FPrintMargins->Assign(Value); }
    TwwRichEditWidth EditWidth() const { return FEditWidth; }
    void SetEditWidth(TwwRichEditWidth Value);
    TwwRTFHeaderFooter* PrintHeader() const { return FPrintHeader.get(); }
    void SetPrintHeader(const TwwRTFHeaderFooter* Value) { FPrintHeader->Assign(Value); }
    TwwRTFHeaderFooter* PrintFooter() const { return FPrintFooter.get(); }
    void SetPrintFooter(const TwwRTFHeaderFooter* Value) { FPrintFooter->Assign(Value); }

    // The object callback the window is given, held for the control's life.
    IRichEditOleCallback* OleCallback() const;
    // The window's object interface while it lives (none with reoDisableOLE).
    IRichEditOle* RichEditOle() const;
    // A left press inside a link waits for its release.
    bool LinkArmed() const;
    // One link notification of the window (CN_NOTIFY with EN_LINK): a left press inside the link
    // arms it, the release while armed opens it.
    void HandleLinkNotify(const ENLINK& Link);
    // What the selection holds; empty without a window.
    TwwRichSelectionTypes SelectionTypeOf() const;
    // Between CM_ENTER and CM_EXIT.
    bool HasFocus() const;
    // The screen's vertical pixels per inch, read at construction.
    int ScreenPixelsPerInch() const { return FScreenPixelsPerInch; }
    // Set while the editor window lays itself out: painting does nothing.
    bool PaintSuppressed() const { return FPaintSuppressed; }
    void SetPaintSuppressed(bool Value) { FPaintSuppressed = Value; }

    // The formatting rectangle anew: the printer page's width or the window's.
    void UpdateFormatRect();
    // EditWidth is rewPrinterSize and a printer is there.
    bool UsesPrinterWidth() const;
    // The character set of the screen's family of that name; the control font's without one.
    TFontCharset CharsetForFace(const std::string& FaceName) const;
    // The body of a printed page in twips, from the margins.
    TRect GetPrintArea() const;
    // PrintPageSize into the printer's settings.
    void ApplyPrintPageSize();
    // The whole text with margins, header and footer.
    void Print(const std::string& Caption) override;
    // EM_STREAMIN in chunks (all of them for a ChunkLimit of 0).
    virtual void StreamInRichText(TStream* Stream, bool SelectionOnly, int ChunkLimit);

    // Slots, in order.
    virtual bool GetReadOnly() const { return TCustomRichEdit::ReadOnly(); }
    virtual void BeginFieldEdit() {}
    virtual void WriteFieldData() {}
    virtual bool IsMemoLoaded() const { return true; }
    virtual TField* GetBoundField() const { return nullptr; }
    virtual void DoURLOpen(const std::string& URLLink, bool& UseDefault);
    virtual bool IsTransparentFrameActive() const;
    virtual void LoadMemo() {}
    virtual void DoPrintHeader(const TRect& DrawRect, int PageNumber, std::string& LeftText,
                               std::string& CenterText, std::string& RightText, bool& DoDefault);
    virtual void DoPrintFooter(const TRect& DrawRect, int PageNumber, std::string& LeftText,
                               std::string& CenterText, std::string& RightText, bool& DoDefault);
    // No word processor can be driven here: the message RichEditMSWordNotFound, and False.
    virtual bool PrintThroughWord(const std::string& FileName);

    TwwURLOpenEvent OnURLOpen;
    TwwOnRichEditDlgEvent OnInitDialog;
    TwwOnRichEditDlgEvent OnCloseDialog;
    TwwOnRichEditDlgEvent OnCreateDialog;
    TwwRTFNotifyEvent OnMenuLoadClick;
    TwwRTFNotifyEvent OnMenuPrintClick;
    TwwRTFNotifyEvent OnMenuSaveAsClick;
    TwwRTFNotifyEvent OnMenuSaveAndExitClick;
    TwwRTFDrawHeaderFooter OnPrintHeader;
    TwwRTFDrawHeaderFooter OnPrintFooter;

    // ---- editing commands
    // Slots, in order (after LoadMemo).
    virtual void RemoveSelectionHighlight();
    virtual void CreatePopupMenu();
    virtual void CreateDialogs();
    // The match's position, or -1; always downwards.
    virtual int FindTextFrom(const std::string& Text, int StartPos, TwwRichSearchOptions Options,
                             int Length);
    // A file chosen in the insert-object dialog goes in at the selection as an object; True
    // when one was inserted (False with reoDisableOLE).
    virtual bool InsertObject();
    // The properties dialog of the one object selected; True when it was confirmed.
    virtual bool ShowObjectProperties();
    // The editor window on a copy of the text; True when confirmed. False without the hook.
    virtual bool ExecuteEditor();
    virtual void ShowFindDialog();
    virtual void ShowReplaceDialog();
    virtual void ExecuteFontDialog();
    // False without the hook.
    virtual bool ExecuteParagraphDialog();
    virtual bool ExecuteTabDialog();
    virtual void FindNext();
    virtual void ReplaceFromDialog();
    virtual bool ReplaceText(const std::string& FindText, const std::string& ReplaceWith,
                             TwwRichSearchOptions Options);
    virtual void DoInitDialog(TForm* Form);
    virtual void DoCloseDialog(TForm* Form);
    virtual void DoCreateDialog(TForm* Form);
    // For descendants that can check spelling.
    virtual bool SpellCheck() { return true; }

    void SetSelectionFont(const std::string& FaceName, int Size, TColor Color, TFontStyles Style);
    // Kind 0 bold, 1 italic, 2 underline, 3 strike-out: set for SetIt, else cleared.
    void ToggleSelectionEffect(Byte Kind, bool SetIt);
    void SetBullets(bool On);
    // Tabs: TabCount positions in twips (at most 32 are taken).
    void SetParagraphFormat(TwwParagraphMask Mask, const std::string& Alignment, bool Bullet,
                            int Offset, int RightIndent, int StartIndent, int TabCount,
                            const int* Tabs, int SpaceBefore, int SpaceAfter, int LineSpacing,
                            int LineSpacingKind);
    // A PARAFORMAT's size below version 2, else a PARAFORMAT2's; zero without a window.
    void GetParagraphFormat(PARAFORMAT2& Format) const;
    void GetParagraphIndents(int& Offset, int& RightIndent, int& StartIndent) const;
    // -1 removes the highlight; the selection collapses.
    void SetSelectionHighlight(TColor Color);
    TColor GetSelectionBackColor() const;
    bool CanRedo() const;
    bool HasSearchText() const;
    // Twips from a text in the user's units, and back.
    int ParseMeasurement(const std::string& Text) const;
    double TwipsToUnits(int Twips) const;
    std::string FormatMeasurement(double Value) const;
    std::string FormatMeasurementRounded(int Step, double Value) const;
    static void CopyRichText(TwwCustomRichEdit* Source, TwwCustomRichEdit* Target);

    // The context menu.
    bool CanPaste() const;
    bool HasSelection() const;
    TPopupMenu* DefaultPopupMenu() const;
    // The menu's OnPopup: what is shown, enabled and marked.
    void UpdatePopupItems();
    // The assigned menu, with the selected object's items appended.
    TPopupMenu* GetPopupMenu();
    TFindDialog* FindDialog() const;
    TReplaceDialog* ReplaceDialog() const;
    TFontDialog* FontDialog() const;

    // While the editor window is open.
    TForm* EditorForm() const { return FEditorForm; }
    TwwCustomRichEdit* EditorRichEdit() const { return FEditorRichEdit; }
    bool MouseDownSeen() const { return FMouseDown; }
    // The message time of the data-aware grid's last click on this control.
    DWORD GridClickTime() const { return FGridClickTime; }
    void SetGridClickTime(DWORD Value) { FGridClickTime = Value; }
    void SetMouseDownSeen(bool Value) { FMouseDown = Value; }

protected:
    // A field name is set (the field link's side).
    virtual bool HasDataField() const { return false; }
    bool Loading() const { return FLoading; }
    // Set while text is loaded: a change then starts no field edit.
    void SetLoading(bool Value) { FLoading = Value; }

    // Set by a bound control's paint around the inherited one: the background stays.
    void SetPainting(bool Value) { FPainting = Value; }
    bool Painting() const { return FPainting; }

    void DefineProperties(TFiler* Filer) override;
    void ReadState(TReader* Reader) override;
    void Loaded() override;
    void SelectionChange() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;
    void DblClick() override;

    void CNNotify(TMessage& Message);
    void WMNCDestroy(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMRButtonUp(TMessage& Message);
    void EMFindText(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void WMLButtonDown(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void WMChar(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    // Whether a window can be made now (a parent, or a parent window).
    bool CanHaveWindow() const;
    void LoadLibraryForWindow();
    // Painted as an image (in a grid, or over a transparent frame) or inside its own paint: the
    // background is not erased.
    bool KeepsBackground() const;
    // Inside an aligned parent that has no room yet: the parent is asked to align again.
    void RealignInEmptyParent();
    // A left press and release at X, Y that follows no link.
    void ClickWithoutLinks(int X, int Y);
    void ReadRichEditVersion(TReader* Reader);
    void ReadData(TStream* Stream);
    void WriteData(TStream* Stream);

    std::unique_ptr<TwwRichEditStrings> FLines;
    std::unique_ptr<TwwRichLinkClicks> FLinks;
    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwPrintMargins> FPrintMargins;
    std::unique_ptr<TwwRTFHeaderFooter> FPrintHeader;
    std::unique_ptr<TwwRTFHeaderFooter> FPrintFooter;
    std::unique_ptr<TwwFormPosition> FEditorPosition;
    // What "Data" held while no window could take it; loaded when the window comes.
    std::unique_ptr<TwwRichMemoryStream> FPending;
    std::unique_ptr<TwwRichOleLink> FOleLink;
    std::unique_ptr<TwwRichFocusColor> FFocusColor;
    std::unique_ptr<TwwRichFrameStrip> FFrameStrip;
    std::unique_ptr<TwwRichFinder> FFinder;
    std::unique_ptr<TwwRichPopup> FPopup;
    std::unique_ptr<TwwRichObjectItems> FObjectItems;
    HMODULE FLibrary = 0;
    std::unique_ptr<TFontDialog> FFontDialog;
    TForm* FEditorForm = nullptr;
    TwwCustomRichEdit* FEditorRichEdit = nullptr;
    bool FPaintSuppressed = false;

    TwwController* FController = nullptr;
    TComponentRef<TwwController> FControllerRef{this, [this] { FController = nullptr; }};
    TComponentRef<TSpeedButton> FUserSpeedButton1{this};
    TComponentRef<TSpeedButton> FUserSpeedButton2{this};

    int FRichEditVersion = 2;
    int FMSVersion = 3;
    int FScreenPixelsPerInch = 96;
    bool FAutoURLDetect = false;
    bool FAutoDisplay = true;
    int FGutterWidth = 3;
    TwwRichEditOleOptions FOleOptions{reoAdjustPopupMenu};
    int FPrintPageSize = 1;
    TColor FHighlightColor = 65535;
    std::string FTitle;
    std::string FPrintJobName;
    bool FWantNavigationKeys = false;
    TwwRichEditPopupOptions FPopupOptions = DefaultRichPopupOptions;
    TwwRichEditOptions FEditorOptions = DefaultRichEditorOptions;
    std::string FEditorCaption = "Edit Rich Text";
    TwwMeasurementUnits FMeasurementUnits = muInches;
    TwwRichEditWidth FEditWidth = rewWindowSize;
    bool FFormContentRead = false;
    bool FLoading = false;
    bool FMouseDown = false;
    bool FOwnSearch = false;
    bool FPainting = false;
    DWORD FGridClickTime = 0;
};

class TwwDBRichEdit : public TwwCustomRichEdit {
public:
    explicit TwwDBRichEdit(TComponent* AOwner);
    ~TwwDBRichEdit() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    // A new name makes the window read-only until the link edits.
    void SetDataField(const std::string& Value);
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    // Without a field, the window's state; always the link's flag.
    void SetReadOnly(bool Value) override;
    // The beginning of Field's rich text (ChunkLimit chunks of the window's requests; 0: all
    // of it), as the grid shows a long memo. The memo counts as not loaded afterwards.
    void LoadPartialFromField(TField* Field, int ChunkLimit);
    // All of a blob's content as rich text.
    void LoadFromBlobField(TBlobField* Field);
    // A field that is not a blob shows its edit text while focused, its display text otherwise.
    void SetFocusedState(bool Value);
    // How it paints as an image; made on its first paint.
    TwwRichPaintCopy* PaintCopy() const { return FPaintCopy.get(); }

    // Without a field and a field name its own flag; else the link's and the field's.
    bool GetReadOnly() const override;
    TField* GetBoundField() const override;
    bool IsMemoLoaded() const override { return FMemoLoaded; }
    void LoadMemo() override;
    void BeginFieldEdit() override;
    void WriteFieldData() override;
    void SetParent(TWinControl* AParent) override;
    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;

protected:
    bool HasDataField() const override { return FDataFieldAssigned; }
    void Change() override;
    void KeyPress(char& Key) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

    void WMCut(TMessage& Message);
    void WMPaste(TMessage& Message);
    void WMLButtonDblClk(TMessage& Message);
    void WMPaint(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void BindDataLink();
    void UnbindDataLink();
    void DataChange();
    void EditingChange();
    void SetWindowReadOnly(bool Value) { TCustomRichEdit::SetReadOnly(Value); }
    // Handed to a grid parent: the grid takes the focus and the key.
    bool HandKeyToGrid(Word& Key, TShiftState Shift);
    // Inside a focused data-aware grid: the client rectangle outlined in the highlight.
    void OutlineInFocusedGrid();

    std::unique_ptr<TFieldDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    std::unique_ptr<TwwRichPaintCopy> FPaintCopy;
    // The blob field's content while the dataset is being put into edit by this control.
    std::string FEditStartText;
    bool FMemoLoaded = false;
    bool FDataFieldAssigned = false;
    bool FFocused = false;
    bool FReparenting = false;
};

// What TwwDBRichEdit publishes, with its defaults; the class registered. Idempotent.
void PublishDBRichEdit();
