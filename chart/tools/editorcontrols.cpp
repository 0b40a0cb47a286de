#include "chart/tools/editorcontrols.h"

#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/updown.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The room between a label's text and the field after it.
constexpr int LabelGap = 4;

} // namespace

TUpDown* AttachUpDown(TComponent* Owner, TEdit* Edit, const char* Name, int Min, int Max,
                      int Position)
{
    Edit->SetText(std::to_string(Position));
    auto* UpDown = new TUpDown(Owner);
    UpDown->SetName(Name);
    UpDown->SetParent(Edit->Parent());
    UpDown->SetMin(Min);
    UpDown->SetMax(Max);
    UpDown->SetPosition(Position);
    UpDown->SetAssociate(Edit);
    return UpDown;
}

void KeepBesideLabel(const TControl* Label, TControl* Field, bool KeepWidth)
{
    const int Shift = Label->Left() + Label->Width() + LabelGap - Field->Left();
    const bool SameRow = Label->Top() < Field->Top() + Field->Height() &&
                         Field->Top() < Label->Top() + Label->Height();
    TWinControl* Parent = Field->Parent();
    if (Shift <= 0 || !SameRow || Parent == nullptr || Field->Left() <= Label->Left())
        return;
    // The fields of its column (of its kind, as far left and as wide) keep in line with it.
    std::vector<TControl*> Column;
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        if (C->Left() == Field->Left() && C->Width() == Field->Width() &&
            typeid(*C) == typeid(*Field))
            Column.push_back(C);
    }
    for (TControl* C : Column) {
        std::vector<TControl*> UpDowns;
        for (int I = 0; I < Parent->ControlCount(); ++I)
            if (auto* UpDown = dynamic_cast<TUpDown*>(Parent->Controls(I));
                UpDown != nullptr && UpDown->Associate() == C)
                UpDowns.push_back(UpDown);
        if (UpDowns.empty() && !KeepWidth) {
            C->SetBounds(C->Left() + Shift, C->Top(), C->Width() - Shift, C->Height());
            continue;
        }
        C->SetLeft(C->Left() + Shift);
        for (TControl* UpDown : UpDowns)
            UpDown->SetLeft(UpDown->Left() + Shift);
    }
}
