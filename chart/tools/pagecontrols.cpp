/*
 * Builds editor-page controls in one call each, every helper placing the new control through
 * NewControl with a fixed height: 17 for checks, 13 for labels and 21 for edits. NewNumber pairs
 * an edit with an up-down placed just right of it. It then searches the parent's existing controls
 * for the label on the same row, so that label must be created before the field for the field to
 * be kept beside it.
 */
#include "chart/tools/pagecontrols.h"

#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/updown.h"

TTabSheet* NewSheet(TComponent* Owner, TPageControl* Pages, const char* Name,
                    const std::string& Caption)
{
    auto* Sheet = new TTabSheet(Owner);
    Sheet->SetName(Name);
    Sheet->SetPageControl(Pages);
    Sheet->SetCaption(Caption);
    return Sheet;
}

TCheckBox* NewCheck(TComponent* Owner, TWinControl* Parent, const char* Name,
                    const std::string& Caption, int Left, int Top, int Width, int Help)
{
    auto* Box = NewControl<TCheckBox>(Owner, Parent, Name, Left, Top, Width, 17);
    Box->SetCaption(Caption);
    Box->SetHelpContext(Help);
    return Box;
}

TLabel* NewLabel(TComponent* Owner, TWinControl* Parent, const char* Name,
                 const std::string& Caption, int Left, int Top)
{
    auto* Label = NewControl<TLabel>(Owner, Parent, Name, Left, Top, 60, 13);
    Label->SetCaption(Caption);
    return Label;
}

TNumberField NewNumber(TComponent* Owner, TWinControl* Parent, const char* EditName,
                       const char* UpDownName, int Left, int Top, int Width, int Help)
{
    auto* Edit = NewControl<TEdit>(Owner, Parent, EditName, Left, Top, Width, 21);
    Edit->SetHelpContext(Help);
    auto* UpDown = NewControl<TUpDown>(Owner, Parent, UpDownName, Left + Width, Top, 15, 21);
    UpDown->SetAssociate(Edit);
    FitNumberField(UpDown);
    // The field's label is the one nearest before it on its row.
    const TControl* Label = nullptr;
    // A label qualifies when it starts left of Left and its vertical span overlaps the edit's; of
    // several, the rightmost wins. Example: labels at Left 8 and 60 on the row of an edit at 104
    // give the one at 60.
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        const TControl* C = Parent->Controls(I);
        if (dynamic_cast<const TLabel*>(C) != nullptr && C->Left() < Left &&
            C->Top() < Top + Edit->Height() && Top < C->Top() + C->Height() &&
            (Label == nullptr || C->Left() > Label->Left()))
            Label = C;
    }
    if (Label != nullptr)
        KeepBesideLabel(Label, Edit);
    return {Edit, UpDown};
}
