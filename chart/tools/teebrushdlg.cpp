/*
 * Modal editor of a TChartBrush: a list of the eight styles followed by the twelve patterns, a
 * colour button bound to the brush's Color, and an image group whose button either browses for an
 * image or clears it. Edits are written to the brush at once. FormShow copies the brush into
 * FBackup, Cancel assigns that copy back, and FormClose drops it. TheBrush must be set before
 * showing; the show, list, image and cancel handlers return early without it.
 */
#include "chart/tools/teebrushdlg.h"

#include "chart/core/chartbrush.h"
#include "chart/core/teebutton.h"
#include "chart/tools/teebrushpattern.h"
#include "chart/tools/teepicturefile.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/listbox.h"

namespace {

// Button1's caption follows its Tag: 1 means the button clears the image, 0 means it browses for
// one.
const char* const ClearImageCaption = "Clea&r";
const char* const BrowseImageCaption = "B&rowse...";

} // namespace

TBrushDialog::TBrushDialog(TComponent* AOwner) : TForm(AOwner)
{
    SetName("BrushDialog");
    SetCaption("Pattern Color Editor");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(330);
    SetClientHeight(164);

    LStyle = new TListBox(this);
    LStyle->SetName("LStyle");
    LStyle->SetParent(this);
    LStyle->SetBounds(8, 8, 145, 148);
    LStyle->SetStyle(lbOwnerDrawFixed);
    LStyle->SetItemHeight(16);
    for (const char* Name : BrushItemNames)
        LStyle->Items()->Add(Name);

    BColor = new TButtonColor(this);
    BColor->SetName("BColor");
    BColor->SetParent(this);
    BColor->SetBounds(164, 8, 77, 25);
    BColor->SetCaption("&Color...");

    GroupBox2 = new TGroupBox(this);
    GroupBox2->SetName("GroupBox2");
    GroupBox2->SetParent(this);
    GroupBox2->SetBounds(164, 72, 158, 84);
    GroupBox2->SetCaption("Image:");

    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(GroupBox2);
    Button1->SetBounds(8, 20, 75, 25);
    Button1->SetCaption("&Image...");

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(GroupBox2);
    Image1->SetBounds(86, 20, 64, 48);
    Image1->SetStretch(true);

    Button2 = new TButton(this);
    Button2->SetName("Button2");
    Button2->SetParent(this);
    Button2->SetBounds(247, 8, 75, 25);
    Button2->SetCaption("OK");
    Button2->SetDefault(true);
    // OK only closes with mrOk, so the edits already made to the brush stay.
    Button2->SetModalResult(mrOk);

    Button3 = new TButton(this);
    Button3->SetName("Button3");
    Button3->SetParent(this);
    Button3->SetBounds(247, 40, 75, 25);
    Button3->SetCaption("Cancel");
    Button3->SetCancel(true);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    LStyle->OnClick = [this](TObject* Sender) { LStyleClick(Sender); };
    LStyle->OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect,
                                TOwnerDrawState State) {
        LStyleDrawItem(Control, Index, Rect, State);
    };
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
}

TBrushDialog::~TBrushDialog() = default;

void TBrushDialog::FormShow(TObject*)
{
    if (TheBrush == nullptr)
        return;
    // A new backup is made on each show, holding the brush as it was when shown.
    FBackup = std::make_unique<TChartBrush>();
    FBackup->Assign(TheBrush);
    // The list selects the item whose index is the brush style, one of the first eight.
    LStyle->SetItemIndex(TheBrush->Style());
    BColor->LinkProperty(TheBrush, "Color");
    RefreshImage();
    EnableColor();
}

void TBrushDialog::FormClose(TObject*, TCloseAction&)
{
    FBackup.reset();
}

void TBrushDialog::EnableColor()
{
    // The colour button is greyed for bsClear, the "None" item.
    BColor->SetEnabled(TheBrush->Style() != bsClear);
}

void TBrushDialog::RefreshImage()
{
    if (TheBrush->HasImage()) {
        Button1->SetTag(1);
        Button1->SetCaption(ClearImageCaption);
        Image1->Picture()->Assign(TheBrush->Image());
    } else {
        Button1->SetTag(0);
        Button1->SetCaption(BrowseImageCaption);
        Image1->Picture()->SetGraphic(nullptr);
    }
}

void TBrushDialog::LStyleClick(TObject*)
{
    if (TheBrush == nullptr)
        return;
    const int Index = LStyle->ItemIndex();
    if (Index < 0)
        return;
    // Every pick clears the image first. A style leaves no image; a pattern is then loaded into
    // the image's bitmap. Example: item 10 ("Fill 40%") loads pattern 2, from resource TeeBrush3.
    TheBrush->Image()->SetGraphic(nullptr);
    if (Index < BrushStyleItemCount)
        TheBrush->SetStyle(static_cast<TBrushStyle>(Index));
    else
        LoadBrushPattern(Index - BrushStyleItemCount, TheBrush->Image()->Bitmap());
    RefreshImage();
    EnableColor();
}

void TBrushDialog::Button1Click(TObject*)
{
    if (TheBrush == nullptr)
        return;
    // If a pattern is selected, the list returns to the brush's style item, because the image
    // button replaces the pattern.
    if (LStyle->ItemIndex() >= BrushStyleItemCount)
        LStyle->SetItemIndex(TheBrush->Style());
    if (Button1->Tag() == 1) {
        TheBrush->Image()->SetGraphic(nullptr);
    } else {
        // An empty file name leaves the image unchanged.
        const std::string FileName = AskPictureFileName(this);
        if (!FileName.empty())
            TheBrush->Image()->LoadFromFile(FileName);
    }
    RefreshImage();
}

void TBrushDialog::Button3Click(TObject*)
{
    if (TheBrush != nullptr && FBackup != nullptr)
        TheBrush->Assign(FBackup.get());
    // Setting the modal result ends ShowModal.
    SetModalResult(mrCancel);
}

void TBrushDialog::LStyleDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    DrawBrushItem(LStyle->Canvas(), Index, LStyle->Items()->Strings(Index), Rect);
}

void ShowBrushDialog(TComponent* OwnerForm, TChartBrush* Brush)
{
    // The dialog is freed when this function returns, after ShowModal ends.
    const std::unique_ptr<TBrushDialog> Dialog = std::make_unique<TBrushDialog>(OwnerForm);
    Dialog->TheBrush = Brush;
    Dialog->ShowModal();
}
