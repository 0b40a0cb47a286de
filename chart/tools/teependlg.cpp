/*
 * Builds the pen editor form in code, then edits the pen live: each control's handler writes
 * straight into ThePen, so the chart shows every change at once. FormShow copies the pen into
 * FBackup and loads the controls from it, BCancelClick assigns that copy back, and FormClose drops
 * it. For a TChartPen the dialog also edits visibility and, where SmallDotsOffered holds, adds a
 * last list entry for small dots that disables the width controls. ThePen must be set before the
 * form shows; ShowPenDialog does this and frees the dialog after the modal loop.
 */
#include "chart/tools/teependlg.h"

#include "chart/core/chartpen.h"
#include "chart/core/teebutton.h"
#include "chart/core/teecontrolutils.h"
#include "chart/core/teemath.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/penstyleitem.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/updown.h"

TPenDialog::TPenDialog(TComponent* AOwner) : TForm(AOwner)
{
    SetName("PenDialog");
    SetCaption("Border Editor");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(247);
    SetClientHeight(104);

    CBVisible = new TCheckBox(this);
    CBVisible->SetName("CBVisible");
    CBVisible->SetParent(this);
    CBVisible->SetBounds(8, 8, 97, 17);
    CBVisible->SetCaption("&Visible");

    LStyle = new TLabel(this);
    LStyle->SetName("LStyle");
    LStyle->SetParent(this);
    LStyle->SetBounds(8, 36, 30, 13);
    LStyle->SetCaption("&Style:");

    CBStyle = new TComboBox(this);
    CBStyle->SetName("CBStyle");
    CBStyle->SetParent(this);
    CBStyle->SetStyle(csOwnerDrawFixed);
    CBStyle->SetItemHeight(16);
    CBStyle->SetBounds(44, 32, 113, 22);
    // List indexes are used as TPenStyle values: FormShow selects Pen->Style() and CBStyleChange
    // casts ItemIndex back, so the names must stay in style order, with the small-dots entry only
    // ever after them.
    for (const char* Name : PenStyleNames)
        CBStyle->Items()->Add(Name);
    LStyle->SetFocusControl(CBStyle);
    // The list keeps the width its longest style needs: there is room for it before OK.
    KeepBesideLabel(LStyle, CBStyle, true);

    LWidth = new TLabel(this);
    LWidth->SetName("LWidth");
    LWidth->SetParent(this);
    LWidth->SetBounds(8, 72, 32, 13);
    LWidth->SetCaption("&Width:");

    SEWidth = new TEdit(this);
    SEWidth->SetName("SEWidth");
    SEWidth->SetParent(this);
    SEWidth->SetBounds(44, 68, 41, 21);
    LWidth->SetFocusControl(SEWidth);
    // The pen width is read from UDWidth's Position in SEWidthChange, not from the edit's text.
    UDWidth = AttachUpDown(this, SEWidth, "UDWidth", 1, 100, 1);
    KeepBesideLabel(LWidth, SEWidth);

    BColor = new TButtonColor(this);
    BColor->SetName("BColor");
    BColor->SetParent(this);
    BColor->SetBounds(92, 64, 77, 25);
    BColor->SetCaption("&Color...");

    BOk = new TButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->SetBounds(172, 8, 69, 25);
    BOk->SetCaption("OK");
    BOk->SetDefault(true);
    BOk->SetModalResult(mrOk);

    BCancel = new TButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(this);
    BCancel->SetBounds(172, 40, 69, 25);
    BCancel->SetCaption("Cancel");
    BCancel->SetCancel(true);
    // Every style shows whole after its sample ("Dash Dot Dot" the longest): the list widens, the
    // buttons beside it and the dialog move along.
    if (const int Grow = ComboWidthWanting(CBStyle, PenStyleTextLeft); Grow > 0) {
        // End is the list's right edge (44 + 113 = 157); only controls starting at or past it, OK
        // and Cancel at 172, shift right. With Grow 20 they move to 192, the list becomes 133 wide
        // and the client 267, while BColor at 92 stays.
        const int End = CBStyle->Left() + CBStyle->Width();
        for (int I = 0; I < ControlCount(); ++I)
            if (TControl* C = Controls(I); C->Left() >= End)
                C->SetLeft(C->Left() + Grow);
        CBStyle->SetWidth(CBStyle->Width() + Grow);
        SetClientWidth(ClientWidth() + Grow);
    }

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    SEWidth->OnChange = [this](TObject* Sender) { SEWidthChange(Sender); };
    CBVisible->OnClick = [this](TObject* Sender) { CBVisibleClick(Sender); };
    CBStyle->OnChange = [this](TObject* Sender) { CBStyleChange(Sender); };
    CBStyle->OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect,
                                 TOwnerDrawState State) {
        CBStyleDrawItem(Control, Index, Rect, State);
    };
    BColor->OnClick = [this](TObject* Sender) { BColorClick(Sender); };
    BCancel->OnClick = [this](TObject* Sender) { BCancelClick(Sender); };
}

TPenDialog::~TPenDialog() = default;

TChartPen* TPenDialog::ChartPen() const
{
    return dynamic_cast<TChartPen*>(ThePen);
}

bool TPenDialog::SmallDotsOffered() const
{
    // The same test decides in CBStyleChange and CBStyleDrawItem whether the last list entry means
    // small dots, so a plain TPen never gets that entry.
    return ChartPen() != nullptr && IsWindowsNT();
}

void TPenDialog::EnableWidth(bool Enabled)
{
    SetControlsEnabled(Enabled, {UDWidth, SEWidth});
}

void TPenDialog::ApplyWidthRule()
{
    // On NT the style list is always enabled; elsewhere only while the width is 1, so width 3
    // greys the list until the width goes back to 1.
    CBStyle->SetEnabled(IsWindowsNT() || ThePen->Width() == 1);
}

void TPenDialog::FormShow(TObject*)
{
    if (ThePen == nullptr)
        return;
    // The backup is a TChartPen even for a plain TPen, so it can hold visibility; Visible is also
    // copied on its own, and BCancelClick sets it back on its own.
    FBackup = std::make_unique<TChartPen>();
    FBackup->Assign(ThePen);
    if (TChartPen* Pen = ChartPen()) {
        CBVisible->SetChecked(Pen->Visible());
        FBackup->SetVisible(Pen->Visible());
        if (SmallDotsOffered()) {
            // Appended after the style names, the small-dots entry has index Count() - 1, which is
            // how it is selected here and recognised in CBStyleChange.
            CBStyle->Items()->Add(SmallDotsName);
            if (Pen->SmallDots()) {
                CBStyle->SetItemIndex(CBStyle->Items()->Count() - 1);
                EnableWidth(false);
            } else {
                CBStyle->SetItemIndex(Pen->Style());
            }
        } else {
            CBStyle->SetItemIndex(Pen->Style());
        }
    } else {
        // A plain TPen has no visibility to edit, so the check box is hidden.
        CBVisible->SetVisible(false);
        CBStyle->SetItemIndex(ThePen->Style());
    }
    UDWidth->SetPosition(ThePen->Width());
    ApplyWidthRule();
    // The colour button writes the pen's Color itself; BColorClick only repaints the samples.
    BColor->LinkProperty(ThePen, "Color");
}

void TPenDialog::FormClose(TObject*, TCloseAction&)
{
    FBackup.reset();
}

void TPenDialog::SEWidthChange(TObject*)
{
    // Width changes made while the form is not showing leave the pen untouched.
    if (!Showing() || ThePen == nullptr)
        return;
    ThePen->SetWidth(UDWidth->Position());
    ApplyWidthRule();
}

void TPenDialog::CBVisibleClick(TObject*)
{
    if (!Showing())
        return;
    if (TChartPen* Pen = ChartPen())
        Pen->SetVisible(CBVisible->Checked());
}

void TPenDialog::CBStyleChange(TObject*)
{
    if (ThePen == nullptr)
        return;
    TChartPen* Pen = ChartPen();
    // Pen is not null here because SmallDotsOffered requires a chart pen; small dots keep the
    // pen's Style as it was.
    if (SmallDotsOffered() && CBStyle->ItemIndex() == CBStyle->Items()->Count() - 1) {
        Pen->SetSmallDots(true);
        EnableWidth(false);
        return;
    }
    // Any other entry sets the style by index, turns small dots off and enables the width again.
    ThePen->SetStyle(static_cast<TPenStyle>(CBStyle->ItemIndex()));
    if (Pen != nullptr)
        Pen->SetSmallDots(false);
    EnableWidth(true);
}

void TPenDialog::BColorClick(TObject*)
{
    // The samples are drawn in the pen's colour.
    CBStyle->Invalidate();
}

void TPenDialog::BCancelClick(TObject*)
{
    if (ThePen != nullptr && FBackup != nullptr) {
        // The pen takes back every saved setting before the dialog closes, so Cancel undoes all
        // the live edits.
        ThePen->Assign(FBackup.get());
        if (TChartPen* Pen = ChartPen()) {
            Pen->SetVisible(FBackup->Visible());
            // The chart repaints even when nothing differs from the backup any more.
            if (Pen->OnChange)
                Pen->OnChange(Pen);
        }
    }
    // OK has only its ModalResult, so it closes with the pen as edited.
    SetModalResult(mrCancel);
}

void TPenDialog::CBStyleDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    if (ThePen == nullptr)
        return;
    // The small-dots sample is drawn for index PenStyleItemCount, and every sample is drawn in the
    // pen's colour.
    const bool SmallDots = SmallDotsOffered() && Index == PenStyleItemCount;
    DrawPenStyleItem(CBStyle->Canvas(), Index, SmallDots, CBStyle->Items()->Strings(Index), Rect,
                     ThePen->Color());
}

void ShowPenDialog(TComponent* Owner, TPen* Pen)
{
    // The unique_ptr frees the dialog when ShowModal returns, and also when it throws.
    const std::unique_ptr<TPenDialog> Dialog = std::make_unique<TPenDialog>(Owner);
    Dialog->ThePen = Pen;
    Dialog->ShowModal();
}
