/*
 * Options panel for bitmap export: a colour-depth list and a Monochrome check box, which greys the
 * list while it is checked. Callers read the choice through PixelFormatIndex and Monochrome.
 */
#include "chart/tools/teebmpoptions.h"

#include "chart/tools/editorcontrols.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"

TBMPOptions::TBMPOptions(TComponent* AOwner) : TForm(AOwner)
{
    SetName("BMPOptions");
    SetBorderStyle(bsNone);
    SetClientWidth(160);
    SetClientHeight(72);
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(8, 10, 40, 16);
    Label1->SetCaption("&Colors:");
    CBColors = new TComboBox(this);
    CBColors->SetName("CBColors");
    CBColors->SetParent(this);
    CBColors->SetBounds(52, 6, 104, 21);
    CBColors->SetStyle(csDropDownList);
    for (const char* Item : {"Default", "2 (1 bit)", "16 (4 bit)", "256 (8 bit)", "32768 (15 bit)",
                             "65536 (16 bit)", "16M (24 bit)", "16M (32 bit)"})
        CBColors->Items()->Add(Item);
    Label1->SetFocusControl(CBColors);
    // Every colour depth shows whole: the list and the form widen.
    if (const int Grow = ComboWidthWanting(CBColors); Grow > 0) {
        CBColors->SetWidth(CBColors->Width() + Grow);
        SetClientWidth(ClientWidth() + Grow);
    }
    CBMono = new TCheckBox(this);
    CBMono->SetName("CBMono");
    CBMono->SetParent(this);
    CBMono->SetBounds(8, 40, 140, 17);
    CBMono->SetCaption("&Monochrome");
    CBMono->OnClick = [this](TObject* Sender) { CBMonoClick(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    // The default depth is selected at creation and again on each show, so an earlier choice does
    // not carry over to the next showing.
    CBColors->SetItemIndex(0);
}

int TBMPOptions::PixelFormatIndex()
{
    // No selection (-1) reads as 0, the default item.
    return CBColors->ItemIndex() < 0 ? 0 : CBColors->ItemIndex();
}

bool TBMPOptions::Monochrome() const
{
    return CBMono->Checked();
}

void TBMPOptions::FormShow(TObject*)
{
    CBColors->SetItemIndex(0);
}

void TBMPOptions::CBMonoClick(TObject*)
{
    // The list's index is kept while it is greyed and is still returned by PixelFormatIndex.
    CBColors->SetEnabled(!CBMono->Checked());
}
