/*
 * Edits a gradient in place through a dialog with a visibility box, a direction list, start,
 * middle and end colour buttons tied to the gradient's colour properties, Swap and "No Middle".
 * The gradient pointer travels in the form's Tag: ShowGradientEditor (or a host) stores it,
 * FormShow reads it back and BindGradient keeps a backup copy and loads the controls. Each handler
 * writes its change straight onto the gradient, then EnableColors or EnableMiddle decides which
 * controls stay usable. Cancel copies the backup back onto the gradient and calls its OnChange,
 * and FixedMode keeps every colour control enabled.
 */
#include "chart/tools/teeedigrad.h"

#include "chart/core/teebutton.h"
#include "chart/core/teecontrolutils.h"
#include "chart/core/teegradient.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/teeeditroutines.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"

#include <algorithm>
#include <cstdint>

namespace {

// The code treats the Nth name as the Nth TGradientDirection value: BindGradient uses Direction()
// as the item index and CBDirectionChange casts the index back, so this order decides the mapping.
const char* const GradientDirectionNames[] = {"Top Bottom",      "Bottom Top",  "Left Right",
                                              "Right Left",      "From Center", "From Top Left",
                                              "From Bottom Left"};

// The three radial directions are the ones for which EnableMiddle turns the middle colour controls
// off.
bool IsRadial(TGradientDirection Direction)
{
    return Direction == gdFromCenter || Direction == gdFromTopLeft || Direction == gdFromBottomLeft;
}

} // namespace

TTeeGradientEditor::TTeeGradientEditor(TComponent* AOwner) : TForm(AOwner)
{
    SetName("TeeGradientEditor");
    SetCaption("Gradient Editor");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(252);
    SetClientHeight(161);

    GB4 = PlaceControl(new TGroupBox(this), this, "GB4", 8, 4, 157, 60);
    GB4->SetCaption("Gradient");
    CBVisible = PlaceControl(new TCheckBox(this), GB4, "CBVisible", 8, 16, 97, 17);
    CBVisible->SetCaption("&Visible");
    LDirection = PlaceControl(new TLabel(this), GB4, "LDirection", 8, 38, 45, 13);
    LDirection->SetCaption("&Direction:");
    CBDirection = PlaceControl(new TComboBox(this), GB4, "CBDirection", 56, 34, 93, 21);
    CBDirection->SetStyle(csDropDownList);
    for (const char* Name : GradientDirectionNames)
        CBDirection->Items()->Add(Name);
    LDirection->SetFocusControl(CBDirection);
    KeepBesideLabel(LDirection, CBDirection);

    // Three colour buttons and their symbols do not fit on one row: the start and end colours
    // stand with Swap, the middle one with the check box that turns it off.
    GroupBox1 = PlaceControl(new TGroupBox(this), this, "GroupBox1", 8, 66, 237, 70);
    GroupBox1->SetCaption("Colors");
    BStart = PlaceControl(new TButtonColor(this), GroupBox1, "BStart", 8, 14, 78, 25);
    BStart->SetCaption("&Start...");
    BEnd = PlaceControl(new TButtonColor(this), GroupBox1, "BEnd", 89, 14, 66, 25);
    BEnd->SetCaption("&End...");
    BSwap = PlaceControl(new TButton(this), GroupBox1, "BSwap", 158, 14, 69, 25);
    BSwap->SetCaption("S&wap");
    BMid = PlaceControl(new TButtonColor(this), GroupBox1, "BMid", 8, 41, 83, 25);
    BMid->SetCaption("&Middle...");
    CBMid = PlaceControl(new TCheckBox(this), GroupBox1, "CBMid", 94, 45, 89, 17);
    CBMid->SetCaption("&No Middle");

    BOk = PlaceControl(new TButton(this), this, "BOk", 172, 8, 75, 25);
    BOk->SetCaption("Ok");
    BOk->SetDefault(true);
    BOk->SetModalResult(mrOk);
    BCancel = PlaceControl(new TButton(this), this, "BCancel", 172, 40, 75, 25);
    BCancel->SetCaption("Cancel");
    BCancel->SetCancel(true);
    // Every direction shows whole ("From Bottom Left" the longest): the list and its group
    // widen, the buttons beside the group and the dialog move along.
    if (const int Grow = ComboWidthWanting(CBDirection); Grow > 0) {
        CBDirection->SetWidth(CBDirection->Width() + Grow);
        GB4->SetWidth(GB4->Width() + Grow);
        for (TControl* Button : {static_cast<TControl*>(BOk), static_cast<TControl*>(BCancel)})
            Button->SetLeft(Button->Left() + Grow);
        SetClientWidth(ClientWidth() + Grow);
    }

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    CBVisible->OnClick = [this](TObject* Sender) { CBVisibleClick(Sender); };
    CBDirection->OnChange = [this](TObject* Sender) { CBDirectionChange(Sender); };
    BSwap->OnClick = [this](TObject* Sender) { BSwapClick(Sender); };
    CBMid->OnClick = [this](TObject* Sender) { CBMidClick(Sender); };
    BMid->OnClick = [this](TObject* Sender) { BMidClick(Sender); };
    BCancel->OnClick = [this](TObject* Sender) { BCancelClick(Sender); };
}

TTeeGradientEditor::~TTeeGradientEditor() = default;

void TTeeGradientEditor::BindGradient(TCustomTeeGradient* Gradient)
{
    // The pointer also goes into Tag because FormShow binds again from Tag, replacing the backup
    // with the gradient's state at show time; a nullptr here clears the tag, so a later show binds
    // nothing.
    SetTag(reinterpret_cast<std::intptr_t>(Gradient));
    FGradient = Gradient;
    if (Gradient == nullptr)
        return;
    // The backup is taken before any edit and replaces any earlier one, so Cancel restores the
    // state at the latest bind.
    FBackup = std::make_unique<TCustomTeeGradient>();
    FBackup->Assign(Gradient);
    CBVisible->SetChecked(Gradient->Visible());
    CBDirection->SetItemIndex(Gradient->Direction());
    CBMid->SetChecked(Gradient->MidColor() == clNone);
    BStart->LinkProperty(Gradient, "StartColor");
    BMid->LinkProperty(Gradient, "MidColor");
    BEnd->LinkProperty(Gradient, "EndColor");
    // EnableMiddle must run after EnableColors: both set CBMid and BMid, and for a visible radial
    // gradient only this order leaves the middle controls off.
    EnableColors();
    EnableMiddle();
}

void TTeeGradientEditor::EnableColors()
{
    // In fixed mode the controls are enabled even when no gradient is bound.
    const bool Enabled = FixedMode || (FGradient != nullptr && FGradient->Visible());
    SetControlsEnabled(Enabled, {CBDirection, BStart, CBMid, BMid, BEnd, BSwap});
}

void TTeeGradientEditor::EnableMiddle()
{
    // Example: a visible gradient going gdFromCenter gives false, so "No Middle" and the middle
    // button are disabled.
    const bool Enabled = FixedMode || (FGradient != nullptr && FGradient->Visible() &&
                                       !IsRadial(FGradient->Direction()));
    SetControlsEnabled(Enabled, {CBMid, BMid});
}

void TTeeGradientEditor::FormShow(TObject*)
{
    BindGradient(reinterpret_cast<TCustomTeeGradient*>(Tag()));
}

void TTeeGradientEditor::CBVisibleClick(TObject*)
{
    if (FGradient == nullptr)
        return;
    FGradient->SetVisible(CBVisible->Checked());
    EnableColors();
}

void TTeeGradientEditor::CBDirectionChange(TObject*)
{
    if (FGradient == nullptr)
        return;
    FGradient->SetDirection(static_cast<TGradientDirection>(CBDirection->ItemIndex()));
    // Only the middle controls depend on the direction, so EnableColors is not needed here.
    EnableMiddle();
}

void TTeeGradientEditor::BSwapClick(TObject*)
{
    if (FGradient == nullptr)
        return;
    // The start colour is kept before it is overwritten; the invalidates make both buttons repaint
    // with the swapped colours.
    const TColor Start = FGradient->StartColor();
    FGradient->SetStartColor(FGradient->EndColor());
    FGradient->SetEndColor(Start);
    BStart->Invalidate();
    BEnd->Invalidate();
}

void TTeeGradientEditor::CBMidClick(TObject*)
{
    // Unchecking changes nothing: the middle colour stays clNone until one is picked with BMid.
    if (FGradient == nullptr || !CBMid->Checked())
        return;
    FGradient->SetMidColor(clNone);
    BMid->Invalidate();
}

void TTeeGradientEditor::BMidClick(TObject*)
{
    // Brings the check box in line with whatever MidColor now holds.
    if (FGradient != nullptr)
        CBMid->SetChecked(FGradient->MidColor() == clNone);
}

void TTeeGradientEditor::HideButtons()
{
    BOk->SetVisible(false);
    BCancel->SetVisible(false);
    // Example: GB4 ends at 8+157=165 and GroupBox1 at 8+237=245, so the client width becomes 245
    // plus a right margin of 8, that is 253.
    SetHeight(Height() - BOk->Height());
    SetClientWidth(std::max(GB4->Left() + GB4->Width(), GroupBox1->Left() + GroupBox1->Width()) +
                   GB4->Left());
}

void TTeeGradientEditor::BCancelClick(TObject*)
{
    if (FGradient != nullptr && FBackup != nullptr) {
        // After restoring, the gradient's OnChange is called directly with the editor as sender,
        // if set, so listeners see the restored values before the dialog closes with mrCancel.
        FGradient->Assign(FBackup.get());
        if (FGradient->OnChange)
            FGradient->OnChange(this);
    }
    SetModalResult(mrCancel);
}

void ShowGradientEditor(TComponent* OwnerForm, TCustomTeeGradient* Gradient, bool FixedMode)
{
    // The unique_ptr frees the editor when the function returns, after ShowModal.
    const std::unique_ptr<TTeeGradientEditor> Editor =
        std::make_unique<TTeeGradientEditor>(OwnerForm);
    // The gradient goes only into Tag; FormShow binds it when the dialog opens, so the backup
    // matches the gradient as shown.
    Editor->SetTag(reinterpret_cast<std::intptr_t>(Gradient));
    Editor->FixedMode = FixedMode;
    // In fixed mode the visibility box, end colour and Swap are hidden; the remaining colour
    // controls stay enabled through FixedMode.
    if (FixedMode)
        SetControlsVisible(false, {Editor->CBVisible, Editor->BEnd, Editor->BSwap});
    Editor->ShowModal();
}
