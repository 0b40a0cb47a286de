// dataaware/grid/wwcustomdbgrid.h: TwwCustomDBGrid, the data-aware grid core: a dataset's
// records as rows and chosen fields as columns, over the base grid. The class is a facade over
// its parts, each with its own state: the data link and field map (wwgriddatalink.h), following
// the dataset and writing edits back (wwgridrecords.h, wwgridwriteback.h), the columns and their
// cache (wwgridcolumns.h), layout and scrolling (wwgridlayout.h), painting (wwgridpaint.h),
// editing and embedded controls (wwgridediting.h), keys (wwgridinput.h), mouse (wwgridmouse.h) and
// the record selection (wwgridselection.h). The facade's virtual operations stand in slot order;
// each is defined in the source file of the part it belongs to and calls into that part. The stored
// layout and the published grid build on this class.
#pragma once

#include "dataaware/grid/wwgridcolumns.h"
#include "dataaware/grid/wwgriddatalink.h"
#include "dataaware/grid/wwgridediting.h"
#include "dataaware/grid/wwgridinput.h"
#include "dataaware/grid/wwgridlayout.h"
#include "dataaware/grid/wwgridmouse.h"
#include "dataaware/grid/wwgridpaint.h"
#include "dataaware/grid/wwgridpaintoptions.h"
#include "dataaware/grid/wwgridrecords.h"
#include "dataaware/grid/wwgridselection.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/grids.h"

#include <functional>
#include <memory>
#include <string>

class TBrush;
class TCanvas;
class TCustomImageList;
class TDataSource;
class TField;
class TFont;
class TwwExpandButton;
class TwwGridHintWindow;
class TwwIButton;

enum TwwDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgWordWrap,
    dgPerfectRowFit,
    dgMultiSelect,
    dgShowFooter,
    dgFooter3DCells,
    dgNoLimitColSize,
    dgTrailingEllipsis,
    dgShowCellHint,
    dgTabExitsOnLastCol,
    dgFixedResizable,
    dgFixedEditable,
    dgProportionalColResize,
    dgRowResize,
    dgRowLinesDisableFixed,
    dgColLinesDisableFixed,
    dgFixedProportionalResize,
    dgHideBottomDataLine,
    dgDblClickColSizing,
};
using TwwDBGridOptions = TSet<TwwDBGridOption>;

// The grid's options the constructor sets.
inline const TwwDBGridOptions wwDefaultGridOptions{
    dgEditing,  dgTitles, dgIndicator,     dgColumnResize, dgColLines,
    dgRowLines, dgTabs,   dgConfirmDelete, dgCancelOnExit, dgWordWrap};

// The base grid's options that stand for Options.
TGridOptions MapGridOptions(TwwDBGridOptions Options);

using TwwFieldChangedEvent = std::function<void(TObject* Sender, TField* Field)>;
using TwwLeftColChangedEvent = std::function<void(TObject* Sender, int NewLeftCol)>;

class TwwCustomDBGrid : public TCustomGrid {
public:
    explicit TwwCustomDBGrid(TComponent* AOwner);
    ~TwwCustomDBGrid() override;

    // The parts. Columns and cache items are rebuilt by every layout: keep no reference to
    // them across LayoutChanged.
    TwwGridDataLink* DataLink() const { return FDataLink.get(); }
    TwwGridRecords* Records() const { return FRecords.get(); }
    TwwGridColumns* Columns() const { return FColumns.get(); }
    TwwGridLayout* Layout() const { return FLayout.get(); }
    TwwGridPainter* Painter() const { return FPainter.get(); }
    TwwGridEditing* Editing() const { return FEditing.get(); }
    TwwGridInput* Input() const { return FInput.get(); }
    TwwGridMouse* Mouse() const { return FMouse.get(); }
    TwwGridSelection* Selection() const { return FSelection.get(); }
    // The painting's options and the off-screen bitmap they prepare.
    TwwGridPaintOptions* PaintOptions() const { return FPaintOptions.get(); }
    void SetPaintOptions(const TwwGridPaintOptions* Value) { FPaintOptions->Assign(Value); }
    TBitmap* PaintBitmap() const { return FPaintBitmap.get(); }

    // Data (wwgriddatalink.cpp).
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    bool UseTFields() const { return FUseTFields; }
    void SetUseTFields(bool Value);
    // Column lines: field name, width, title, read-only flag, group; TAB between them.
    TStringList* Selected() const { return FSelected.get(); }
    void SetSelected(const TStrings* Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool EditCalculated() const { return FEditCalculated; }
    void SetEditCalculated(bool Value) { FEditCalculated = Value; }
    int FieldCount() const;
    TField* Field(int I) const;
    // Nil for a column before the data, without data or beyond the map.
    TField* ColField(int DataCol) const;
    std::string ColumnFieldName(int ACol) const;
    int SelectedIndex() const;
    void SetSelectedIndex(int Value);
    TField* SelectedField() const;
    void SetSelectedField(TField* Value);
    bool HasActiveData() const;
    // What the editor last got from the grid or gave back.
    const std::string& EditText() const { return FEditText; }
    void SetEditTextValue(const std::string& Value) { FEditText = Value; }

    // Keys (wwgridinput.cpp).
    void NextRecord();
    void PriorRecord();
    void TabToColumn(bool Forward);
    void MoveToColumn(int Index);
    void DeleteRecordByKey();
    // Runs the ditto shortcut Key and Shift make, if it is one (wwgridditto.cpp).
    bool DittoKey(Word Key, TShiftState Shift);
    // Opens the link cell's address (web and mail links only); true when started (wwgridurl.cpp).
    bool OpenURLLink(TField* AField);

    // Options and their mapping (wwcustomdbgrid.cpp).
    TwwDBGridOptions Options() const { return FOptions; }
    void SetOptions(TwwDBGridOptions Value);
    // 1 while the title row (the indicator column) is shown.
    int TitleOffset() const { return FOptions.Contains(dgTitles) ? 1 : 0; }
    int IndicatorOffset() const { return FOptions.Contains(dgIndicator) ? 1 : 0; }

    // Looks.
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(const TFont* Value);
    TAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(TAlignment Value) { FTitleAlignment = Value; }
    TColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(TColor Value) { FTitleColor = Value; }
    TColor FooterColor() const { return FFooterColor; }
    void SetFooterColor(TColor Value) { FFooterColor = Value; }
    TColor FooterCellColor() const { return FFooterCellColor; }
    void SetFooterCellColor(TColor Value) { FFooterCellColor = Value; }
    const std::string& GroupFieldName() const { return FGroupFieldName; }
    void SetGroupFieldName(const std::string& Value) { FGroupFieldName = Value; }
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value) { FImageList = Value; }
    TCustomImageList* TitleImageList() const { return FTitleImageList; }
    void SetTitleImageList(TCustomImageList* Value) { FTitleImageList = Value; }

    // The button over the indicator column, when one sits on the grid.
    TwwIButton* IndicatorButton() const { return FIndicatorButton; }
    void SetIndicatorButton(TwwIButton* Value);

    // Column lookup (wwgridcolumns.cpp).
    TwwColumn* ColumnByName(const std::string& FieldName) const;
    TwwColumn* ColumnOfDataCol(int Index) const;
    TwwColumn* ColumnAt(int Index) const;

    // The cell under the client point: the base grid's, except right to left with frozen
    // columns, where the column is the one whose cell holds X (wwgridmouse.cpp).
    TGridCoord MouseCoord(int X, int Y) const;
    // Whether a press at (X, Y) would take a divider, by the grid's own sizing test
    // (wwgridmouse.cpp).
    bool IsSizingPoint(int X, int Y);

    // Base grid operations the parts call.
    using TCustomGrid::BoxRect;
    using TCustomGrid::FocusCell;
    using TCustomGrid::HideEditor;
    using TCustomGrid::InplaceEditor;
    using TCustomGrid::InvalidateCell;
    using TCustomGrid::InvalidateCol;
    using TCustomGrid::InvalidateEditor;
    using TCustomGrid::InvalidateGrid;
    using TCustomGrid::InvalidateRect;
    using TCustomGrid::InvalidateRow;
    using TCustomGrid::MoveColumn;
    using TCustomGrid::MoveCurrent;
    using TCustomGrid::MoveTopLeft;
    using TCustomGrid::ShowEditor;
    using TCustomGrid::UpdateEdit;
    using TCustomGrid::UpdateText;

    // The grid's virtual operations, in slot order.
    virtual bool UseDirectPaint();                                               // 1 wwgridpaint
    virtual int GetLastVisibleRowBottom(const TGridDrawInfo& DrawInfo);          // 2 wwgridpaint
    virtual void ShowEditorIfAllowed();                                          // 3 wwgridrecords
    virtual void DoCreateHintWindow();                                           // 4 wwgridpaint
    virtual bool UsesProportionalColumns();                                      // 5 wwgridlayout
    virtual void DoURLOpen(std::string& Link, TField* AField, bool& UseDefault); // 6 url
    virtual void PaintAlternatingRowBackground(const TRect& R);                  // 7 wwgridpaint
    virtual void LayoutChanged();                                                // 8 wwgridlayout
    virtual void Scroll(int Distance);                                           // 9 wwgridrecords
    virtual bool IsHighlightedCell(int ACol, int ARow, TGridDrawState State,
                                   const std::string& Text);        // 10 wwgridpaint
    virtual void DefineFieldMap();                                  // 11 wwgriddatalink
    virtual void ApplyProportionalColWidths();                      // 12 wwgridlayout
    virtual void SetColumnAttributes();                             // 13 wwgridlayout
    virtual void LinkActive(bool Active);                           // 14 wwgridrecords
    virtual bool IsControlCell(int ACol, int ARow);                 // 15 wwgridediting
    virtual void InvalidateTitles();                                // 16 wwgridinput
    virtual void DoTitleButtonClick(const std::string& AFieldName); // 17 wwgridinput
    virtual void DoDrawTitleCell(TCanvas* ACanvas, TField* AField, const TRect& R,
                                 bool& DefaultDrawing); // 18 wwgridpaint
    virtual void DoDrawGroupHeaderCell(TCanvas* ACanvas, const std::string& Name, const TRect& R,
                                       bool& DefaultDrawing); // 19 wwgridpaint
    virtual void DoCalcTitleImage(TField* AField,
                                  TwwTitleImageAttributes& Attributes);       // 20 wwgridpaint
    virtual TColor FixedColumnColor(int ACol);                                // 21 wwgridpaint
    virtual void DrawCheckBox(const TRect& R, int ACol, bool IsOn, int ARow); // 22 wwgridpaint
    virtual void UpdateRowSelectionFlags() {}                                 // 23 selection
    virtual void HideCellControl() {}                                         // 24 cell controls
    virtual void UnselectAll() {}                                             // 25 selection
    virtual void DataChanged();                                               // 26 wwgridrecords
    virtual void TopRowChanged();                                             // 27 wwgridrecords
    virtual void RowChanged();                                                // 28 wwgridrecords
    virtual void CellChanged();                                               // 29 wwgridrecords
    virtual void CheckRowChanged();                                           // 30 wwgridrecords
    virtual void ControlTypeOfField(const std::string& FieldName, std::string& Type,
                                    std::string& Params);                       // 31 wwgridediting
    virtual void DoFieldChanged(TField* AField);                                // 32 wwgridrecords
    virtual void UpdateFooter();                                                // 33 wwgridrecords
    virtual TRect GetFooterRect();                                              // 34 wwgridlayout
    virtual void CheckFooterUpdate();                                           // 35 wwgridrecords
    virtual void HideCellHint();                                                // 36 wwgridpaint
    virtual TwwGridHintWindow* CreateHintWindow(TField* AField);                // 37 wwgridpaint
    virtual void ReportPictureError(TField* AField);                            // 38 wwgridediting
    virtual void DrawGridLines();                                               // 39 wwgridpaint
    virtual void DrawPressedTitleButton();                                      // 40 wwgridpaint
    virtual void BuildColumnInfoCache();                                        // 41 wwgridcolumns
    virtual void PaintDataBackground(const TRect& R, int ARow, TColor AColor);  // 42 paint
    virtual void PaintFixedBackground(const TRect& R, int ARow, TColor AColor); // 43 paint
    virtual bool CanEditGrid();                                                 // 44 here
    virtual void CalcDrawInfo(TGridDrawInfo& DrawInfo);                         // 45 here
    virtual void SplitURLLink(const std::string& Text, std::string& Display,
                              std::string& Address);    // 46 wwgridurl
    virtual void UpdateData();                          // 47 wwgridrecords
    virtual TRect GetTitleCellRect(int ACol, int ARow); // 48 wwgridpaint
    virtual TRect GetGroupHeaderRect(int ACol, int ARow, bool WithinVisible, int& Last,
                                     int& First);                         // 49 wwgridpaint
    virtual TRect GetTitleTextRect(int ACol, int Y);                      // 50 wwgridpaint
    virtual TRect AdjustedCellRect(int ACol, int ARow);                   // 51 here
    virtual void ApplySelected() {}                                       // 52 published grid
    virtual bool IsMemoCell(int ACol, int ARow);                          // 53 wwgridediting
    virtual void SelectRecord() {}                                        // 54 selection
    virtual void UnselectRecord() {}                                      // 55 selection
    virtual bool DittoField(TField* AField, TwwDittoDirection Direction); // 56 wwgridditto
    virtual void DoCalcTitleAttributes(const std::string& AFieldName, TFont* AFont, TBrush* ABrush,
                                       TAlignment& Alignment); // 57 paint
    virtual void DoCalcCellColors(TField* AField, TGridDrawState State, bool Highlight,
                                  TFont* AFont, TBrush* ABrush); // 58 wwgridpaint
    virtual bool CalcCellColors(TField* AField, TGridDrawState State, TBrush* ABrush, TFont* AFont,
                                bool Highlight); // 59 wwgridpaint

    // The dynamic operations, in their order.
    virtual void CalcRowHeights();                        // wwgridlayout
    virtual bool CanCancelInsertOnExit() { return true; } // wwgridinput
    virtual void ColEnter();                              // wwgridrecords
    virtual void ColExit();                               // wwgridrecords
    virtual std::string GetCellText(int DataCol);         // wwgridpaint
    virtual void DoDrawDataCell(const TRect& R, TField* AField, TGridDrawState State); // paint
    virtual bool IsRowSelected(int ARow)                                               // selection
    {
        (void)ARow;
        return false;
    }
    virtual bool IsActiveRowSelected() { return false; } // selection

    // The current cell's field changed through the editor's write.
    void FieldChanged(TField* AField);
    // The footer strip repainted.
    void InvalidateFooter();
    // The data rows moved by Distance records: scrolled or repainted.
    void ScrollDataRows(int Distance);
    // The grid sits in a lookup combo (its parent is one, by class name), which keeps its own
    // editor text.
    bool ParentIsLookupCombo() const;
    // The indicator cell of the current row repainted.
    void InvalidateIndicator();
    // Takes the focus when it can; true when the grid holds it, or at once when the grid does
    // not take the focus (a drop-down).
    bool EnsureFocus();
    // One cell of the paint loop, through the grid's DrawCell (wwgridpaint.cpp).
    void PaintCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
    {
        DrawCell(ACol, ARow, ARect, AState);
    }
    // The embedded control named for the current cell made active and moved over it
    // (wwgridediting.cpp).
    void PlaceEmbeddedControl() { FEditing->PlaceEmbeddedControl(); }
    // The active embedded control when it is an expand button; whether that button is expanded;
    // whether its expanded detail holds the focus (wwgridembedded.cpp).
    TwwExpandButton* GetActiveExpandButton() const;
    bool IsExpandButtonExpanded() const;
    bool ExpandButtonHasFocus() const;
    // Collapses the first expanded expand button among Control's children; what collapsing
    // raises is swallowed.
    static void CollapseExpandButtons(TWinControl* Control);
    static void CollapseButton(TwwExpandButton* Button);
    // Sets the rows before the first buffered record; the alternating colours keep to the
    // records when its oddness changes (wwgridembedded.cpp).
    void SetRowParityBase(int Value);
    // Sizes grid column ACol to its widest visible text (wwgridmouse.cpp).
    void AutoSizeColumn(int ACol) { FMouse->AutoSizeColumn(ACol); }

    // The base grid's mouse handling and state, for the mouse part (wwgridmouse.cpp).
    void InheritedMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void InheritedMouseMove(TShiftState Shift, int X, int Y);
    void InheritedMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void InheritedCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                  int& SizingOfs, TGridDrawInfo& FixedInfo);
    void InheritedDblClick();
    TGridState GridState() const { return FGridState; }
    int SizingIndex() const { return FSizingIndex; }
    // False for a drop-down grid, which leaves the focus where it is.
    bool TakesFocus() const { return FTakesFocus; }
    void SetTakesFocus(bool Value) { FTakesFocus = Value; }

    // Layout (wwgridlayout.cpp): the height cut to whole rows; the client area without the
    // footer strip.
    bool FitHeightToRows();
    TRect ClientRect() const override;

    // Data events.
    TNotifyEvent OnRowChanged;
    TNotifyEvent OnCellChanged;
    TNotifyEvent OnTopRowChanged;
    TwwFieldChangedEvent OnFieldChanged;
    TNotifyEvent OnUpdateFooter;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;
    TwwLeftColChangedEvent OnLeftColChanged;
    TMovedEvent OnColumnMoved;

    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;

protected:
    // The base classes' operations the grid overrides, each defined in its part's file.
    void Loaded() override;                                                         // here
    void Notification(TComponent* AComponent, TOperation Operation) override;       // here
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;         // here
    void CreateParams(TCreateParams& Params) override;                              // wwgridlayout
    void CreateWnd() override;                                                      // wwgridlayout
    void Paint() override;                                                          // wwgridpaint
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override; // paint
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                         int& SizingOfs, TGridDrawInfo& FixedInfo) override;       // wwgridmouse
    TInplaceEdit* CreateEditor() override;                                         // wwgridediting
    bool CanEditShow() override;                                                   // here
    bool SelectCell(int ACol, int ARow) override;                                  // wwgridinput
    void KeyDown(Word& Key, TShiftState Shift) override;                           // wwgridinput
    void KeyPress(char& Key) override;                                             // wwgridinput
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override; // mouse
    void MouseMove(TShiftState Shift, int X, int Y) override;                      // wwgridmouse
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;   // mouse
    void DblClick() override;                                                      // mouse
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;            // wwgridlayout
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;              // wwgridlayout
    void TimedScroll(TGridScrollDirection Direction) override;                     // wwgridlayout
    void ColumnMoved(int FromIndex, int ToIndex) override;                         // wwgridlayout
    void ColWidthsChanged() override;                                              // wwgridlayout
    void TopLeftChanged() override;                                                // wwgridlayout

    // The base grid's editor contract (wwgriddatalink.cpp).
    std::string GetEditMask(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    int GetEditLimit() override;
    bool CanEditAcceptKey(char Key) override;
    bool CanEditModify() override;

    // Messages: each handler is one call into its part; the table is in wwgridmessages.cpp.
    void WMEraseBkgnd(TMessage& Message);        // wwgridlayout
    void WMPaint(TMessage& Message);             // wwgridpaint
    void WMSize(TMessage& Message);              // wwgridlayout
    void WMVScroll(TMessage& Message);           // wwgridlayout
    void WMHScroll(TMessage& Message);           // wwgridlayout
    void CMFontChanged(TMessage& Message);       // wwgridlayout
    void CMParentFontChanged(TMessage& Message); // wwgridlayout
    void CMShowingChanged(TMessage& Message);    // wwgridlayout
    void WMSetCursor(TMessage& Message);         // wwgridinput
    void WMLButtonDown(TMessage& Message);       // wwgridinput
    void WMRButtonDown(TMessage& Message);       // wwgridinput
    void WMKillFocus(TMessage& Message);         // wwgridinput
    void CMEnter(TMessage& Message);             // wwgridinput
    void CMExit(TMessage& Message);              // wwgridinput
    void CMDesignHitTest(TMessage& Message);     // wwgridinput
    void CMMouseLeave(TMessage& Message);        // wwgridmouse
    void CMCancelMode(TMessage& Message);        // wwgridinput
    TW_MESSAGE_MAP();

private:
    std::unique_ptr<TwwGridDataLink> FDataLink;
    std::unique_ptr<TwwGridRecords> FRecords;
    std::unique_ptr<TwwGridColumns> FColumns;
    std::unique_ptr<TwwGridLayout> FLayout;
    std::unique_ptr<TwwGridPainter> FPainter;
    std::unique_ptr<TwwGridEditing> FEditing;
    std::unique_ptr<TwwGridInput> FInput;
    std::unique_ptr<TwwGridMouse> FMouse;
    std::unique_ptr<TwwGridSelection> FSelection;
    std::unique_ptr<TBitmap> FPaintBitmap;
    std::unique_ptr<TwwGridPaintOptions> FPaintOptions;
    std::unique_ptr<TFont> FTitleFont;
    std::unique_ptr<TStringList> FSelected;

    TwwDBGridOptions FOptions;
    bool FUseTFields = true;
    bool FTakesFocus = true;
    bool FReadOnly = false;
    bool FEditCalculated = false;
    std::string FEditText;
    TAlignment FTitleAlignment = taLeftJustify;
    TColor FTitleColor;
    TColor FFooterColor;
    TColor FFooterCellColor;
    std::string FGroupFieldName;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    TComponentRef<TCustomImageList> FImageList{this};
    TComponentRef<TCustomImageList> FTitleImageList{this};
    TComponentRef<TwwIButton> FIndicatorButton{this};
};
