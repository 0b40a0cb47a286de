// chart/tools/chartpreviewform.cpp: TChartPreview, the print-preview dialog.
#include "chart/tools/chartpreviewform.h"

#include "chart/tools/editorcontrols.h"
#include "chart/tools/screencursor.h"
#include "platform/rtl/convert.h"
#include "platform/ui/printers.h"
#include "platform/ui/screen.h"

#include <algorithm>

namespace {

// Any entry in the printer list counts as a printer. With none, FormShow disables printing, set-up
// and orientation, and the orientation and proportional paths leave the printer alone.
bool PrinterInstalled()
{
    return Printer()->Printers()->Count() > 0;
}

} // namespace

TChartPreview::TChartPreview(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Plotvane Print Preview");
    SetClientWidth(543);
    SetClientHeight(379);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    BuildControls();
    // FormCreate: the printer dialogs and the page navigator.
    FMarginsGuard = true;
    FPropGuard = false;
    PrinterSetupDialog = new TPrinterSetupDialog(this);
    PrintDialog = new TPrintDialog(this);
    // Page numbers are offered because BPrintClick fills this dialog with a page range for charts
    // of more than one page.
    PrintDialog->SetOptions(TPrintDialogOptions{poPageNums});
    PrintDialog->SetPrintRange(prPageNums);
    PageNavigator = new TChartPageNavigator(this);
    PageNavigator->SetParent(Panel2);
    PageNavigator->SetAlign(alBottom);
    PageNavigator->SetHelpContext(1488);
    // Stepping to another page only needs the preview repainted; FormShow binds the navigator to
    // its chart.
    PageNavigator->OnButtonClicked = [this](TChartNavigateBtn) { TeePreviewPanel1->Invalidate(); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

TChartPreview::~TChartPreview() = default;

void TChartPreview::BuildControls()
{
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(38);
    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetAlign(alLeft);
    Panel2->SetWidth(112);

    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetBounds(8, 12, 40, 13);
    Label1->SetCaption("P&rinter:");
    CBPrinters = new TComboBox(this);
    CBPrinters->SetParent(Panel1);
    CBPrinters->SetStyle(csDropDownList);
    CBPrinters->SetBounds(52, 8, 200, 21);
    CBPrinters->OnChange = [this](TObject* S) { CBPrintersChange(S); };
    Label1->SetFocusControl(CBPrinters);
    KeepBesideLabel(Label1, CBPrinters);
    BSetupPrinter = new TButton(this);
    BSetupPrinter->SetParent(Panel1);
    BSetupPrinter->SetBounds(260, 7, 75, 25);
    BSetupPrinter->SetCaption("&Setup...");
    BSetupPrinter->OnClick = [this](TObject* S) { BSetupPrinterClick(S); };
    BPrint = new TButton(this);
    BPrint->SetParent(Panel1);
    BPrint->SetBounds(343, 7, 75, 25);
    BPrint->SetCaption("&Print");
    BPrint->SetHelpContext(395);
    BPrint->OnClick = [this](TObject* S) { BPrintClick(S); };
    BClose = new TButton(this);
    BClose->SetParent(Panel1);
    BClose->SetBounds(426, 7, 75, 25);
    BClose->SetCaption("Close");
    BClose->SetDefault(true);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrOk);

    Orientation = new TRadioGroup(this);
    Orientation->SetParent(Panel2);
    Orientation->SetBounds(4, 2, 104, 56);
    Orientation->SetCaption("Orien&tation:");
    Orientation->Items()->Add("P&ortrait");
    Orientation->Items()->Add("&Landscape");
    Orientation->SetHelpContext(398);
    Orientation->OnClick = [this](TObject* S) { OrientationClick(S); };

    GBMargins = new TGroupBox(this);
    GBMargins->SetParent(Panel2);
    GBMargins->SetBounds(4, 60, 104, 96);
    GBMargins->SetCaption("Margins (%)");
    struct TField {
        TEdit*& Edit;
        TUpDown*& UpDown;
        int Left, Top;
    };
    // The fields hold references to the member pointers, so the loop fills SETopMa, UDTopMa and
    // the others in place.
    TField Fields[] = {{SETopMa, UDTopMa, 29, 16},
                       {SELeftMa, UDLeftMa, 4, 40},
                       {SERightMa, UDRightMa, 54, 40},
                       {SEBotMa, UDBotMa, 29, 64}};
    for (TField& F : Fields) {
        F.Edit = new TEdit(this);
        F.Edit->SetParent(GBMargins);
        F.Edit->SetBounds(F.Left, F.Top, 46, 21);
        F.Edit->SetText("0");
        F.Edit->SetHelpContext(397);
        F.UpDown = new TUpDown(this);
        F.UpDown->SetParent(GBMargins);
        // Margins are percentages of the page, hence 0 to 100; MarginFieldChange refuses typed
        // values outside this range.
        F.UpDown->SetMin(0);
        F.UpDown->SetMax(100);
        F.UpDown->SetAssociate(F.Edit);
        TEdit* Edit = F.Edit;
        // Edit is captured by value so that each handler knows which of the four fields it serves;
        // UpDownOf and MarginOf map it back to its margin.
        Edit->OnChange = [this, Edit](TObject*) { MarginFieldChange(Edit); };
        Edit->OnExit = [this, Edit](TObject*) { MarginFieldExit(Edit); };
    }
    PanelMargins = new TPanel(this);
    PanelMargins->SetParent(Panel2);
    PanelMargins->SetBounds(4, 158, 104, 30);
    PanelMargins->SetBevelOuter(bvNone);
    BReset = new TButton(this);
    BReset->SetParent(PanelMargins);
    BReset->SetBounds(0, 2, 104, 25);
    BReset->SetCaption("Reset &Margins");
    BReset->SetEnabled(false);
    BReset->OnClick = [this](TObject* S) { BResetClick(S); };
    ShowMargins = new TCheckBox(this);
    ShowMargins->SetParent(Panel2);
    ShowMargins->SetBounds(6, 190, 100, 17);
    ShowMargins->SetCaption("&View Margins");
    ShowMargins->SetChecked(true);
    ShowMargins->SetHelpContext(1331);
    ShowMargins->OnClick = [this](TObject* S) { ShowMarginsClick(S); };

    ChangeDetailGroup = new TGroupBox(this);
    ChangeDetailGroup->SetParent(Panel2);
    ChangeDetailGroup->SetBounds(4, 210, 104, 70);
    ChangeDetailGroup->SetCaption("Detail:");
    Label2 = new TLabel(this);
    Label2->SetParent(ChangeDetailGroup);
    Label2->SetBounds(6, 16, 30, 13);
    Label2->SetCaption("More");
    Label3 = new TLabel(this);
    Label3->SetParent(ChangeDetailGroup);
    Label3->SetBounds(62, 16, 36, 13);
    Label3->SetCaption("Normal");
    Resolution = new TTrackBar(this);
    Resolution->SetParent(ChangeDetailGroup);
    Resolution->SetBounds(4, 30, 96, 36);
    Resolution->SetMin(0);
    Resolution->SetMax(100);
    // The panel's resolution is Position minus 100, so 100 (the "Normal" end) gives 0 and 0
    // ("More") gives -100.
    Resolution->SetPosition(100);
    Resolution->SetLineSize(2);
    Resolution->SetFrequency(10);
    Resolution->OnChange = [this](TObject* S) { TrackBar1Change(S); };

    Panel4 = new TPanel(this);
    Panel4->SetParent(Panel2);
    Panel4->SetBounds(4, 282, 104, 24);
    Panel4->SetBevelOuter(bvNone);
    CBProp = new TCheckBox(this);
    CBProp->SetParent(Panel4);
    CBProp->SetBounds(2, 4, 100, 17);
    CBProp->SetCaption("Proport&ional");
    CBProp->SetHelpContext(889);
    CBProp->SetChecked(true);
    CBProp->OnClick = [this](TObject* S) { CBPropClick(S); };

    TeePreviewPanel1 = new TTeePreviewPanel(this);
    TeePreviewPanel1->SetParent(this);
    TeePreviewPanel1->SetAlign(alClient);
    TeePreviewPanel1->Gradient()->SetDirection(gdFromTopLeft);
    TeePreviewPanel1->Gradient()->SetEndColor(clGray);
    TeePreviewPanel1->Gradient()->SetVisible(true);
    TeePreviewPanel1->OnChangeMargins = [this](TObject*, bool Disable, const TRect& M) {
        ChangeMargins(Disable, M);
    };
    Panel1->OnResize = [this](TObject*) { ArrangeTopBar(); };
}

// The buttons follow the printer list; on a bar too narrow for them all (the form embedded in a
// page), the list gives up width first.
void TChartPreview::ArrangeTopBar()
{
    const int Gap = 8;
    int Buttons = 0;
    for (TButton* B : {BSetupPrinter, BPrint, BClose})
        if (B->Visible())
            Buttons += Gap + B->Width();
    // With the starting layout, 543 - 52 - 3*(8+75) - 4 = 238, clamped to 200. A bar of 400 gives
    // the list 95, and below 385 the list stays at 80 while the buttons run past the edge.
    const int Room = Panel1->ClientWidth() - CBPrinters->Left() - Buttons - 4;
    CBPrinters->SetWidth(std::clamp(Room, 80, 200));
    int X = CBPrinters->Left() + CBPrinters->Width();
    // The buttons are placed left to right after the list at its new width; at full width they
    // land at 260, 343 and 426, the positions set in BuildControls.
    for (TButton* B : {BSetupPrinter, BPrint, BClose})
        if (B->Visible()) {
            B->SetLeft(X + Gap);
            X += Gap + B->Width();
        }
}

// The groups of the left column stand one under the other with what is shown, so that hiding
// the margins leaves no hole and the lower groups stay within reach.
void TChartPreview::StackLeftColumn()
{
    const struct {
        TControl* Control;
        int Gap; // above it
    } Column[] = {{Orientation, 2}, {GBMargins, 2},         {PanelMargins, 2},
                  {ShowMargins, 2}, {ChangeDetailGroup, 3}, {Panel4, 2}};
    int Y = 0;
    // With everything visible, the tops come out as 2, 60, 158, 190, 210 and 282, and Y ends at
    // 306. Hiding GBMargins lifts PanelMargins to 60.
    for (const auto& Item : Column)
        if (Item.Control->Visible()) {
            Item.Control->SetTop(Y + Item.Gap);
            Y = Item.Control->Top() + Item.Control->Height();
        }
    KeepLeastSize(Y);
}

// The dialog is never made smaller than what shows every control whole: the top bar's list at
// its narrowest with the buttons after it, the left column above the page navigator, and a page
// beside the column. ColumnHeight is where the column's last group ends.
void TChartPreview::KeepLeastSize(int ColumnHeight)
{
    // Embedded in a page, the form takes the page's size.
    if (Parent() != nullptr)
        return;
    constexpr int LeastPage = 120;
    constexpr int LeastList = 80;
    // The bar's least width is the list at 80 plus each visible button and its 8-pixel gap; with
    // all three buttons that is 52 + 80 + 4 + 249 = 385.
    int Bar = CBPrinters->Left() + LeastList + 4;
    for (TButton* B : {BSetupPrinter, BPrint, BClose})
        if (B->Visible())
            Bar += 8 + B->Width();
    const int Navigator =
        PageNavigator != nullptr && PageNavigator->Visible() ? PageNavigator->Height() + 2 : 0;
    const int Width = std::max(Bar, Panel2->Width() + LeastPage);
    // The full column with no navigator needs 38 + 308 = 346 pixels.
    const int Height = Panel1->Height() + std::max(ColumnHeight + 2 + Navigator, LeastPage);
    // The constraints apply to the whole window, so the frame (window size minus client size) is
    // added to the client sizes worked out above.
    Constraints()->SetMinWidth(Width + this->Width() - ClientWidth());
    Constraints()->SetMinHeight(Height + this->Height() - ClientHeight());
}

void TChartPreview::FillPrinters()
{
    // The list mirrors the printer's own list, so a list index is a printer index, as
    // CBPrintersChange uses it.
    CBPrinters->Items()->Assign(Printer()->Printers());
    // With no printer, no item is selected.
    if (PrinterInstalled())
        CBPrinters->SetItemIndex(Printer()->PrinterIndex());
}

void TChartPreview::ShowPrinterOrientation()
{
    // Any orientation other than portrait shows as the second item.
    Orientation->SetItemIndex(Printer()->Orientation() == poPortrait ? 0 : 1);
}

void TChartPreview::FormShow(TObject*)
{
    ArrangeTopBar();
    StackLeftColumn();
    SetScreenCursor(crDefault);
    // A nonzero Tag carries a pointer to the panel to preview; with Tag 0, the preview keeps
    // whatever panel it already had.
    if (Tag() != 0)
        TeePreviewPanel1->SetPanel(reinterpret_cast<TCustomTeePanel*>(Tag()));
    // The orientation shown comes from the printer: no click handling while it is set.
    const TNotifyEvent OrientationHandler = std::move(Orientation->OnClick);
    Orientation->OnClick = nullptr;
    FillPrinters();
    if (!PrinterInstalled()) {
        BPrint->SetEnabled(false);
        BSetupPrinter->SetEnabled(false);
        Orientation->SetEnabled(false);
    } else {
        // Each showing puts the printer into landscape first, and the radio group is then set from
        // the printer.
        Printer()->SetOrientation(poLandscape);
        ShowPrinterOrientation();
    }
    Orientation->OnClick = OrientationHandler;
    TCustomTeePanel* Panel = TeePreviewPanel1->Panel();
    if (Panel != nullptr) {
        // Raised so that matching CBProp to the panel does not run CBPropClick, which would write
        // the value back and refresh.
        FPropGuard = true;
        CBProp->SetChecked(Panel->PrintProportional());
        FPropGuard = false;
        // This is the inverse of TrackBar1Change: a resolution of -30 puts the bar at 70.
        Resolution->SetPosition(Panel->PrintResolution() + 100);
        // Taken before ProportionalRefresh, which replaces it with the proportional margins when
        // the panel prints proportionally and a printer is installed.
        FSavedMargins = Panel->PrintMargins();
        ProportionalRefresh();
        // Only a chart has pages to step through, so other panels hide the navigator.
        if (auto* Chart = dynamic_cast<TCustomChart*>(Panel))
            PageNavigator->SetChart(Chart);
        else
            PageNavigator->SetVisible(false);
    } else {
        CBProp->SetEnabled(false);
        Resolution->SetEnabled(false);
        GBMargins->SetEnabled(false);
        BPrint->SetEnabled(false);
    }
    // Set last, so that MarginFieldChange ignores every field change before it, including those
    // caused by the loading above.
    FShown = true;
}

void TChartPreview::ProportionalRefresh()
{
    TCustomTeePanel* Panel = TeePreviewPanel1->Panel();
    if (Panel == nullptr)
        return;
    // Proportional margins are taken only with a printer installed. They become FSavedMargins, so
    // BReset afterwards returns to them.
    if (Panel->PrintProportional() && PrinterInstalled()) {
        FSavedMargins = Panel->ProportionalPrintMargins();
        Panel->SetPrintMargins(FSavedMargins);
    }
    // In both cases the fields are rewritten from the margins in force, and CBProp is left as it
    // is.
    ChangeMargins(false, Panel->PrintMargins());
    TeePreviewPanel1->Invalidate();
}

void TChartPreview::ChangeMargins(bool DisableProportional, const TRect& Margins)
{
    // While the guard is raised, the MarginFieldChange calls set off by the SetText calls below
    // neither repaint nor change BReset or CBProp. The guard object lowers it again on every way
    // out of this method.
    FMarginsGuard = true;
    struct TGuardOff {
        bool& Guard;
        ~TGuardOff() { Guard = false; }
    } Off{FMarginsGuard};
    UDLeftMa->SetPosition(Margins.Left);
    SELeftMa->SetText(IntToStr(Margins.Left));
    UDRightMa->SetPosition(Margins.Right);
    SERightMa->SetText(IntToStr(Margins.Right));
    UDTopMa->SetPosition(Margins.Top);
    SETopMa->SetText(IntToStr(Margins.Top));
    UDBotMa->SetPosition(Margins.Bottom);
    SEBotMa->SetText(IntToStr(Margins.Bottom));
    // Proportional sizing is switched off on the panel directly, and FPropGuard keeps CBPropClick
    // from refreshing on the uncheck.
    if (DisableProportional) {
        if (TCustomTeePanel* Panel = TeePreviewPanel1->Panel())
            Panel->SetPrintProportional(false);
        FPropGuard = true;
        struct TPropOff {
            bool& Guard;
            ~TPropOff() { Guard = false; }
        } PropOff{FPropGuard};
        CBProp->SetChecked(false);
    }
}

TUpDown* TChartPreview::UpDownOf(TEdit* Field) const
{
    // Any field other than top, left and bottom maps to the right margin; MarginOf uses the same
    // order.
    if (Field == SETopMa)
        return UDTopMa;
    if (Field == SELeftMa)
        return UDLeftMa;
    if (Field == SEBotMa)
        return UDBotMa;
    return UDRightMa;
}

// Returns a reference into M, so the caller reads or writes that one margin of its copy.
int& TChartPreview::MarginOf(TEdit* Field, TRect& M) const
{
    if (Field == SETopMa)
        return M.Top;
    if (Field == SELeftMa)
        return M.Left;
    if (Field == SEBotMa)
        return M.Bottom;
    return M.Right;
}

void TChartPreview::MarginFieldExit(TEdit* Field)
{
    TCustomTeePanel* Panel = TeePreviewPanel1->Panel();
    if (Panel == nullptr)
        return;
    TRect M = Panel->PrintMargins();
    // The field is compared with the margin in force as text; a field showing "15" for a margin of
    // 15 is left alone.
    const std::string InForce = IntToStr(MarginOf(Field, M));
    if (Field->Text() == InForce)
        return;
    // The margin stays as it is: the field's change finds its value taken already.
    UpDownOf(Field)->SetPosition(MarginOf(Field, M));
    Field->SetText(InForce);
}

void TChartPreview::MarginFieldChange(TEdit* Field)
{
    if (!FShown)
        return;
    TCustomTeePanel* Panel = TeePreviewPanel1->Panel();
    if (Panel == nullptr)
        return;
    TRect M = Panel->PrintMargins();
    int* Own = &MarginOf(Field, M);
    // The opposite margin bounds the new one: top against bottom, left against right.
    const int Opposite = Field == SETopMa    ? M.Bottom
                         : Field == SEBotMa  ? M.Top
                         : Field == SELeftMa ? M.Right
                                             : M.Left;
    // Text that is not a number falls back to the current margin and is dropped by the equality
    // check; MarginFieldExit later puts the margin back in the field.
    const int Value = StrToIntDef(Field->Text(), *Own);
    if (Value == *Own)
        return;
    TUpDown* Arrows = UpDownOf(Field);
    // With top and bottom both at 15, typing 84 in the top field passes (84 + 15 = 99), but 85 is
    // refused (100), as are 120 and -1.
    if (Value < Arrows->Min() || Value > Arrows->Max() || Value + Opposite >= 100) {
        // Back to the stored margin: a typed value outside the arrows' range, or one that would
        // meet or cross the opposite margin.
        Arrows->SetPosition(*Own);
        Field->SetText(IntToStr(*Own));
        return;
    }
    *Own = Value;
    // The panel takes the new margins even while the guard is raised; only the repaint and the
    // steps after it wait for the guard to be lowered.
    Panel->SetPrintMargins(M);
    if (FMarginsGuard)
        return;
    TeePreviewPanel1->Invalidate();
    // Reset is offered while the margins differ from the saved ones, and withdrawn when typing
    // brings them back.
    BReset->SetEnabled(Panel->PrintMargins() != FSavedMargins);
    // A margin typed by hand ends proportional sizing. No FPropGuard is raised here, so
    // CBPropClick may carry the uncheck through to the panel.
    CBProp->SetChecked(false);
}

void TChartPreview::BResetClick(TObject*)
{
    if (TCustomTeePanel* Panel = TeePreviewPanel1->Panel()) {
        // The panel is set first and ChangeMargins only rewrites the fields, so the fields' change
        // handlers find the margins already equal.
        Panel->SetPrintMargins(FSavedMargins);
        ChangeMargins(false, FSavedMargins);
    }
    TeePreviewPanel1->Invalidate();
    BReset->SetEnabled(false);
}

void TChartPreview::CBPropClick(TObject*)
{
    if (FPropGuard)
        return;
    if (TCustomTeePanel* Panel = TeePreviewPanel1->Panel())
        Panel->SetPrintProportional(CBProp->Checked());
    // Checking recomputes and applies proportional margins; unchecking keeps the margins in force
    // and only rewrites the fields.
    ProportionalRefresh();
}

void TChartPreview::OrientationClick(TObject*)
{
    // An item index of -1 (nothing chosen) leaves the printer alone, but the refresh below still
    // runs.
    if (PrinterInstalled() && Orientation->ItemIndex() >= 0)
        Printer()->SetOrientation(Orientation->ItemIndex() == 0 ? poPortrait : poLandscape);
    ProportionalRefresh();
    TeePreviewPanel1->Invalidate();
}

void TChartPreview::CBPrintersChange(TObject*)
{
    Printer()->SetPrinterIndex(CBPrinters->ItemIndex());
    ShowPrinterOrientation();
    // Called directly so that the newly chosen printer takes the orientation shown and the margins
    // are refreshed.
    OrientationClick(Orientation);
}

void TChartPreview::BSetupPrinterClick(TObject*)
{
    // The dialog's result is not checked: the list and the orientation are read back from the
    // printer whether the dialog was confirmed or cancelled.
    PrinterSetupDialog->Execute();
    FillPrinters();
    ShowPrinterOrientation();
    TeePreviewPanel1->Invalidate();
}

void TChartPreview::ShowMarginsClick(TObject*)
{
    // This changes only how the preview draws the margins, not the margins themselves.
    TeePreviewPanel1->Margins()->SetVisible(ShowMargins->Checked());
}

void TChartPreview::TrackBar1Change(TObject*)
{
    if (TCustomTeePanel* Panel = TeePreviewPanel1->Panel())
        Panel->SetPrintResolution(Resolution->Position() - 100);
    TeePreviewPanel1->Invalidate();
}

void TChartPreview::BPrintClick(TObject*)
{
    auto* Chart = dynamic_cast<TCustomChart*>(TeePreviewPanel1->Panel());
    // Charts of more than one page go through the print dialog, preset to every page, for example
    // 1 to 3 for three pages; cancelling prints nothing.
    if (Chart != nullptr && Chart->NumPages() > 1) {
        const int Pages = Chart->NumPages();
        PrintDialog->SetFromPage(1);
        PrintDialog->SetMinPage(1);
        PrintDialog->SetToPage(Pages);
        PrintDialog->SetMaxPage(Pages);
        if (PrintDialog->Execute())
            Chart->PrintPageRange(PrintDialog->FromPage(), PrintDialog->ToPage());
        return;
    }
    // Other panels print at once, under an hourglass cursor that the scope object restores on
    // return.
    TScreenCursorScope HourGlass(crHourGlass);
    TeePreviewPanel1->Print();
}
