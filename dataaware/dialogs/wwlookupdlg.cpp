/*
 * Builds the lookup form in code and handles its events. The constructor places a label and
 * incremental search box, the grid, a hidden status header, a hidden panel with two user buttons,
 * OK and Cancel, and a hidden order combo, all fed by one data source. It then routes each event
 * to its handler. The first activation focuses the search box and applies the initial text. Enter
 * or a double click closes with OK, the arrow and page keys reach the grid from any control, and
 * changing the order combo reorders, lays out and reports the sort change.
 */
#include "dataaware/dialogs/wwlookupdlg.h"

#include "dataaware/base/wwdatasource.h"
#include "dataaware/base/wwdialogbutton.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwrichdialog.h"
#include "dataaware/dialogs/wwtempkeycombo.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/rtl/flagscope.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/header.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/input.h"

namespace {

// The grid's options as the form's resource has them, before the caller's are applied.
const TwwDBGridOptions LookupFormGridOptions{
    dgEditing,  dgTitles, dgIndicator,           dgColumnResize,  dgColLines,
    dgRowLines, dgTabs,   dgAlwaysShowSelection, dgConfirmDelete, dgPerfectRowFit};

} // namespace

TwwLookupDlg::TwwLookupDlg(TComponent* AOwner) : TForm(AOwner)
{
    SetUpRichDialogForm(this, "wwLookupDlg", "Lookup", 344, 343);
    // The form places itself (Layout), centred or where the init handler left it.
    SetPosition(poDesigned);
    SetKeyPreview(true);
    Font()->SetStyle(TFontStyles{fsBold});
    SetColor(clBtnFace);

    SearchCharacterLabel = PlaceControl<TLabel>(this, this, "SearchCharacterLabel", 8, 8, 105, 13);
    SearchCharacterLabel->SetCaption("&Search Characters");
    SortByLabel = PlaceControl<TLabel>(this, this, "SortByLabel", 8, 48, 55, 13);
    SortByLabel->SetCaption("Search &By");
    SortByLabel->SetVisible(false);

    wwIncrementalSearch1 =
        PlaceControl<TwwIncrementalSearch>(this, this, "wwIncrementalSearch1", 8, 24, 329, 20);
    wwIncrementalSearch1->SetAutoSize(false);
    wwIncrementalSearch1->SetHint("Enter characters for incremental search");
    wwIncrementalSearch1->SetTabOrder(0);
    SearchCharacterLabel->SetFocusControl(wwIncrementalSearch1);

    wwDBGrid1 = PlaceControl<TwwDBGrid>(this, this, "wwDBGrid1", 8, 84, 329, 209);
    wwDBGrid1->IniAttributes()->SetSectionName("wwLookupDlgwwDBGrid1");
    wwDBGrid1->IniAttributes()->SetDelimiter(";;");
    wwDBGrid1->SetTitleColor(clBtnFace);
    wwDBGrid1->SetFixedCols(0);
    wwDBGrid1->Layout()->SetShowHorzScrollBar(true);
    wwDBGrid1->SetTitleAlignment(taLeftJustify);
    wwDBGrid1->Layout()->SetTitleLines(1);
    wwDBGrid1->Input()->SetTitleButtons(false);
    wwDBGrid1->TitleFont()->SetStyle(TFontStyles{fsBold});
    wwDBGrid1->SetOptions(LookupFormGridOptions);
    wwDBGrid1->SetTabOrder(1);

    StatusHeader = PlaceControl<THeader>(this, this, "StatusHeader", 56, 252, 185, 21);
    // Two empty sections are added; the hint names them as the table name and the current record
    // position.
    StatusHeader->Sections()->Add("");
    StatusHeader->Sections()->Add("");
    StatusHeader->SetHint("Table Name and current record position");
    StatusHeader->SetVisible(false);

    UserButtonPanel = PlaceControl<TPanel>(this, this, "UserButtonPanel", 8, 300, 329, 40);
    UserButtonPanel->SetCaption("");
    UserButtonPanel->SetBevelInner(bvRaised);
    UserButtonPanel->SetBevelOuter(bvLowered);
    UserButtonPanel->SetVisible(false);
    UserButton1 = PlaceControl<TButton>(UserButtonPanel, this, "UserButton1", 12, 8, 89, 26);
    UserButton1->SetVisible(false);
    UserButton2 = PlaceControl<TButton>(UserButtonPanel, this, "UserButton2", 124, 8, 89, 26);
    UserButton2->SetVisible(false);

    DataSource1 = new TwwDataSource(this);
    DataSource1->SetName("DataSource1");
    wwIncrementalSearch1->SetDataSource(DataSource1);
    wwDBGrid1->SetDataSource(DataSource1);

    OKBtn = CreateDialogButton(this, 1);
    OKBtn->SetName("OKBtn");
    OKBtn->SetTabOrder(4);
    OKBtn->SetDefault(true);
    OKBtn->SetTop(600);
    OKBtn->SetVisible(true);
    CancelBtn = CreateDialogButton(this, 2);
    CancelBtn->SetName("CancelBtn");
    CancelBtn->SetTabOrder(5);
    CancelBtn->SetTop(600);
    CancelBtn->SetVisible(true);

    // The order combo starts hidden. It shares DataSource1 and is the focus target of
    // SortByLabel's accelerator.
    wwKeyCombo1 = new TwwTempKeyCombo(this);
    wwKeyCombo1->SetName("wwKeyCombo1");
    wwKeyCombo1->SetParent(this);
    wwKeyCombo1->SetVisible(false);
    wwKeyCombo1->SetDataSource(DataSource1);
    wwKeyCombo1->SetShowHint(true);
    SortByLabel->SetFocusControl(wwKeyCombo1);

    // Each event is bound through a lambda capturing this to the member handler of the matching
    // name.
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyUp(Sender, Key, Shift);
    };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    wwDBGrid1->OnDblClick = [this](TObject* Sender) { wwDBGrid1DblClick(Sender); };
    wwDBGrid1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                    int Y) { wwDBGrid1MouseDown(Sender, Button, Shift, X, Y); };
    wwDBGrid1->OnColumnMoved = [this](TObject* Sender, int From, int To) {
        wwDBGrid1ColumnMoved(Sender, From, To);
    };
    UserButton1->OnClick = [this](TObject* Sender) { UserButton1Click(Sender); };
    UserButton2->OnClick = [this](TObject* Sender) { UserButton2Click(Sender); };
    DataSource1->OnDataChange = [this](TObject* Sender, TField* Field) {
        DataSource1DataChange(Sender, Field);
    };
}

TwwLookupDlg::~TwwLookupDlg()
{
    // The dataset outlives the form: nothing of the form may stay linked to it.
    DataSource1->OnDataChange = nullptr;
    DataSource1->SetDataSet(nullptr);
}

bool TwwLookupDlg::GridEditable() const
{
    // Both conditions are needed: dgEditing in the grid's current options, and the grid not
    // read-only. When this is true, a double click does not close the form.
    return wwDBGrid1->Options().Contains(dgEditing) && !wwDBGrid1->ReadOnly();
}

void TwwLookupDlg::FormActivate(TObject* Sender)
{
    (void)Sender;
    // FActivated limits this setup to the first activation. Switching back to the form later
    // neither refocuses the search box nor resets its text.
    if (FActivated)
        return;
    FActivated = true;
    if (wwIncrementalSearch1->Visible() && wwIncrementalSearch1->CanFocus())
        wwIncrementalSearch1->SetFocus();
    UpdateStatus();
    wwIncrementalSearch1->SetText(InitialSearchText);
    if (InitialSearchText.empty())
        return;
    // With ShowMatchText, the initial text is searched at once. Otherwise the caret goes after the
    // text with nothing selected; for example, "abc" gives SelStart 3 and SelLength 0.
    if (wwIncrementalSearch1->ShowMatchText()) {
        wwIncrementalSearch1->PerformSearch();
    } else {
        wwIncrementalSearch1->SetSelStart(static_cast<int>(InitialSearchText.size()));
        wwIncrementalSearch1->SetSelLength(0);
    }
}

void TwwLookupDlg::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    (void)Sender;
    // While the order combo's list is open the form refuses to close. The Enter or Escape that
    // FormKeyUp sees there closes the list and refocuses the search box instead.
    if (wwKeyCombo1->IsDroppedDown()) {
        CanClose = false;
        return;
    }
    // The search box's pending search is flushed before OnCloseDialog runs.
    wwIncrementalSearch1->FlushPendingSearch();
    if (OnCloseDialog)
        OnCloseDialog(this);
}

void TwwLookupDlg::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    (void)Sender;
    (void)Shift;
    // Keys are left alone while the order combo has focus, so its own list keys and Enter work
    // there. They are also left alone while FPassingKey is set, so the key re-sent to the grid is
    // not handled twice.
    if (FPassingKey || ActiveControl() == wwKeyCombo1)
        return;
    if (Key == VK_RETURN) {
        if (OKBtn->CanFocus())
            OKBtn->SetFocus();
        // Enter from any other control closes with OK. Setting Key to 0 stops it from going
        // further.
        SetModalResult(mrOk);
        Key = 0;
    } else if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) {
        // The grid moves through the rows whichever control has the focus.
        TFlagScope Passing(FPassingKey);
        wwDBGrid1->Perform(WM_KEYDOWN, Key, 0);
        Key = 0;
    }
}

void TwwLookupDlg::FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift)
{
    (void)Sender;
    (void)Shift;
    if (ActiveControl() != wwKeyCombo1 || (Key != VK_RETURN && Key != VK_ESCAPE))
        return;
    // Enter or Escape in the order combo closes its list and sends focus back to the search box.
    wwKeyCombo1->SetDroppedDownState(false);
    if (wwIncrementalSearch1->CanFocus())
        wwIncrementalSearch1->SetFocus();
}

void TwwLookupDlg::wwDBGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                      int X, int Y)
{
    (void)Sender;
    (void)Button;
    (void)Shift;
    int Col = 0;
    int Row = 0;
    // A negative column or row means the press was outside the cells, which leaves FMemoClicked
    // false. The flag is then read by the double click that follows.
    wwDBGrid1->MouseToCell(X, Y, Col, Row);
    FMemoClicked = Col >= 0 && Row >= 0 && wwDBGrid1->IsMemoCell(Col, Row);
}

void TwwLookupDlg::wwDBGrid1DblClick(TObject* Sender)
{
    (void)Sender;
    // An editable grid never closes the form on a double click.
    if (GridEditable())
        return;
    // A memo cell's double click opens its memo dialog instead.
    if (FMemoClicked && !wwDBGrid1->MemoAttributes().Contains(mDisableDialog))
        return;
    SetModalResult(mrOk);
}

void TwwLookupDlg::UserButton1Click(TObject* Sender)
{
    (void)Sender;
    // With no handler set, the button does nothing. Otherwise the handler gets the form and its
    // dataset.
    if (OnUserButton1Click)
        OnUserButton1Click(this, DataSet);
}

void TwwLookupDlg::UserButton2Click(TObject* Sender)
{
    (void)Sender;
    if (OnUserButton2Click)
        OnUserButton2Click(this, DataSet);
}

void TwwLookupDlg::DataSource1DataChange(TObject* Sender, TField* Field)
{
    (void)Sender;
    (void)Field;
    // The status line follows record moves only while the form is visible. Changes that arrive
    // during setup, before it shows, are skipped.
    if (Visible())
        UpdateStatus();
}

void TwwLookupDlg::wwKeyCombo1Change(TObject* Sender)
{
    (void)Sender;
    // While DoShow runs, the change comes from setting up the form, and the search box is left as
    // it is. A change made later clears it, so the search starts afresh under the new order.
    if (!FShowing)
        wwIncrementalSearch1->Clear();
    // Order comes first, then layout. ApplyIndexOrder moves the order fields to the left, and
    // Layout(true) then recomputes widths from the reordered columns.
    ApplyIndexOrder();
    Layout(true);
    // While the form shows, focusing would activate it before its layout: the first activation
    // focuses the search box itself.
    if (!FShowing && !wwKeyCombo1->IsDroppedDown() && wwIncrementalSearch1->CanFocus())
        wwIncrementalSearch1->SetFocus();
    // OnSortChange fires on every change, including those made during DoShow.
    if (OnSortChange)
        OnSortChange(this);
}
