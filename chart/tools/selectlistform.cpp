/*
 * Builds the chooser in code: two multi-select lists, four buttons that move items between them
 * and two speed buttons that reorder the selected list. Every move and reorder ends in Changed,
 * which first refreshes which buttons are enabled and then raises OnChange, so a host sees each
 * change with the buttons already matching the lists. A click on either list also refreshes the
 * buttons, because the reorder buttons follow ToList's current item.
 */
#include "chart/tools/selectlistform.h"

#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/teeeditroutines.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/speedbutton.h"

#include <memory>

TSelectListForm::TSelectListForm(TComponent* AOwner) : TForm(AOwner)
{
    // An empty set leaves the form with no border icons.
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(340);
    SetClientHeight(150);
    NewControl<TLabel>(this, this, "Label1", 8, 2, 80, 13, "A&vailable:");
    NewControl<TLabel>(this, this, "Label2", 200, 2, 80, 13, "&Selected: ");
    FromList = NewControl<TListBox>(this, this, "FromList", 8, 18, 130, 124);
    FromList->SetMultiSelect(true);
    ToList = NewControl<TListBox>(this, this, "ToList", 200, 18, 112, 124);
    ToList->SetMultiSelect(true);
    // The lists take the height a host gives the form.
    for (TListBox* List : {FromList, ToList})
        List->SetAnchors(TAnchors{akLeft, akTop, akBottom});
    BRightOne = NewControl<TButton>(this, this, "BRightOne", 148, 20, 42, 25, ">");
    BRightAll = NewControl<TButton>(this, this, "BRightAll", 148, 50, 42, 25, ">>");
    BLeftOne = NewControl<TButton>(this, this, "BLeftOne", 148, 76, 42, 25, "<");
    BLeftAll = NewControl<TButton>(this, this, "BLeftAll", 148, 104, 42, 25, "<<");
    BMoveUP = NewControl<TSpeedButton>(this, this, "BMoveUP", 316, 40, 22, 22);
    BMoveDown = NewControl<TSpeedButton>(this, this, "BMoveDown", 316, 68, 22, 22);
    // Two glyphs as the buttons are made; the arrows loaded then tell their own count (one
    // image each): split in two, each button showed half an arrow.
    BMoveUP->SetNumGlyphs(2);
    BMoveDown->SetNumGlyphs(2);
    auto Up = std::make_unique<TBitmap>();
    auto Down = std::make_unique<TBitmap>();
    LoadMoveArrowGlyphs(Up.get(), Down.get());
    BMoveUP->SetGlyph(Up.get());
    BMoveDown->SetGlyph(Down.get());

    OnShow = [this](TObject* S) { FormShow(S); };
    BRightOne->OnClick = [this](TObject* S) { BRightOneClick(S); };
    BRightAll->OnClick = [this](TObject* S) { BRightAllClick(S); };
    BLeftOne->OnClick = [this](TObject* S) { BLeftOneClick(S); };
    BLeftAll->OnClick = [this](TObject* S) { BLeftAllClick(S); };
    BMoveUP->OnClick = [this](TObject* S) { BMoveUPClick(S); };
    BMoveDown->OnClick = [this](TObject* S) { BMoveDownClick(S); };
    // A double-click on a list moves its selected items to the other list, just as the single-move
    // button does.
    FromList->OnDblClick = [this](TObject* S) { BRightOneClick(S); };
    ToList->OnDblClick = [this](TObject* S) { BLeftOneClick(S); };
    FromList->OnClick = [this](TObject*) { EnableButtons(); };
    ToList->OnClick = [this](TObject*) { EnableButtons(); };
}

void TSelectListForm::EnableButtons()
{
    BRightOne->SetEnabled(FromList->Items()->Count() > 0);
    // The move-all buttons follow the move-one buttons, and both are enabled whenever the source
    // list has any item, selected or not.
    BRightAll->SetEnabled(BRightOne->Enabled());
    BLeftOne->SetEnabled(ToList->Items()->Count() > 0);
    BLeftAll->SetEnabled(BLeftOne->Enabled());
    const int Index = ToList->ItemIndex();
    // Up needs an item above the current one and down needs one below it: with three items and
    // index 2, down is off, and with no current item (-1) both are off.
    BMoveUP->SetEnabled(Index > 0);
    BMoveDown->SetEnabled(Index >= 0 && Index < ToList->Items()->Count() - 1);
}

void TSelectListForm::FormShow(TObject*)
{
    EnableButtons();
    // Focus starts on the available list unless that list is empty.
    TListBox* Focus = FromList->Items()->Count() > 0 ? FromList : ToList;
    if (Focus->CanFocus())
        Focus->SetFocus();
}

void TSelectListForm::Changed()
{
    EnableButtons();
    if (OnChange)
        OnChange(this);
}

void TSelectListForm::BRightOneClick(TObject*)
{
    MoveSelectedItems(FromList, ToList);
    Changed();
    // Once the available list is empty, focus moves to the selected list so it does not stay on an
    // empty one.
    if (FromList->Items()->Count() == 0 && ToList->CanFocus())
        ToList->SetFocus();
}

void TSelectListForm::BRightAllClick(TObject*)
{
    MoveAllItems(FromList, ToList);
    Changed();
}

void TSelectListForm::BLeftOneClick(TObject*)
{
    MoveSelectedItems(ToList, FromList);
    Changed();
}

void TSelectListForm::BLeftAllClick(TObject*)
{
    MoveAllItems(ToList, FromList);
    Changed();
}

void TSelectListForm::MoveSelected(int Delta)
{
    const int Index = ToList->ItemIndex();
    const int Other = Index + Delta;
    // Without a current item, or when the step would leave the list, nothing changes and no
    // OnChange is raised: index 0 with Delta -1 gives -1 and returns.
    if (Index < 0 || Other < 0 || Other >= ToList->Items()->Count())
        return;
    ToList->Items()->Exchange(Index, Other);
    // The moved item stays current and selected, so a second click moves it one step further.
    ToList->SetItemIndex(Other);
    ToList->SetSelected(Other, true);
    if (ToList->CanFocus())
        ToList->SetFocus();
    Changed();
}

void TSelectListForm::BMoveUPClick(TObject*)
{
    MoveSelected(-1);
}

void TSelectListForm::BMoveDownClick(TObject*)
{
    MoveSelected(1);
}
