#include "chart/tools/editorcontrols.h"

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The room between a label's text and the field after it.
constexpr int LabelGap = 4;

// The field columns of one parent: each column by the left edge its fields were made at, with
// the shift its labels asked for, and every field seen there with the shift it has been given. A
// field made after its column moved joins it when the next field of the parent is kept beside
// its label.
class TFieldColumns {
public:
    // Watcher hears of the end of every field that joins a column.
    TFieldColumns(TWinControl* Parent, TComponent* Watcher) : FParent(Parent), FWatcher(Watcher) {}

    // Takes in Field and every field of the parent not yet seen, each in the column of where it
    // stands now, and gives it its column's shift.
    void Gather(TControl* Field, bool KeepWidth)
    {
        Join(Field, KeepWidth);
        for (int I = 0; I < FParent->ControlCount(); ++I)
            if (TControl* C = FParent->Controls(I); IsField(C, Field))
                Join(C, false);
    }

    int MadeAt(const TControl* Field) const { return Find(Field)->MadeAt; }
    // Where Field was made, before its column moved; where it stands if it is in none yet.
    int LeftMadeAt(const TControl* Field) const
    {
        const TMember* M = Find(Field);
        return M == nullptr ? Field->Left() : M->MadeAt;
    }
    // The shift the column made at Left has been given.
    int ShiftOf(int Left) const
    {
        auto Column = FShifts.find(Left);
        return Column == FShifts.end() ? 0 : Column->second;
    }

    // The column made at Left moves by at least Shift, every field of it along.
    void Widen(int Left, int Shift)
    {
        int& Column = FShifts[Left];
        if (Shift <= Column)
            return;
        Column = Shift;
        for (TMember& M : FMembers)
            if (M.MadeAt == Left)
                Follow(M);
    }

    void Forget(const TComponent* Field)
    {
        std::erase_if(FMembers, [Field](const TMember& M) { return M.Field == Field; });
        std::erase_if(FNumbers, [Field](const TNumber& N) { return N.UpDown == Field; });
    }

    // The width a number field was given beyond the one it was laid out with; it joins the
    // parent's number fields, with none given, when first asked for.
    int& GivenWidth(TUpDown* UpDown)
    {
        for (TNumber& N : FNumbers)
            if (N.UpDown == UpDown)
                return N.Given;
        UpDown->FreeNotification(FWatcher);
        return FNumbers.emplace_back(TNumber{UpDown, 0}).Given;
    }

    // The up-downs of the parent's number fields, as they joined.
    std::vector<TUpDown*> NumberFields() const
    {
        std::vector<TUpDown*> UpDowns;
        for (const TNumber& N : FNumbers)
            UpDowns.push_back(N.UpDown);
        return UpDowns;
    }

private:
    struct TMember {
        TControl* Field;
        int MadeAt;
        int Given;
        bool KeepWidth;
    };

    // An edit, a list or a combo box, or a control of the same class as the field kept beside
    // its label.
    static bool IsField(const TControl* C, const TControl* Field)
    {
        return dynamic_cast<const TCustomEdit*>(C) != nullptr ||
               dynamic_cast<const TCustomComboBox*>(C) != nullptr ||
               dynamic_cast<const TCustomListBox*>(C) != nullptr || typeid(*C) == typeid(*Field);
    }

    const TMember* Find(const TControl* Field) const
    {
        auto Found = std::find_if(FMembers.begin(), FMembers.end(),
                                  [Field](const TMember& M) { return M.Field == Field; });
        return Found == FMembers.end() ? nullptr : &*Found;
    }

    void Join(TControl* Field, bool KeepWidth)
    {
        if (Find(Field) != nullptr)
            return;
        Field->FreeNotification(FWatcher);
        FMembers.push_back({Field, Field->Left(), 0, KeepWidth});
        Follow(FMembers.back());
    }

    // Moves the field by what its column's shift adds to the shift it has: a number field with
    // its up-down, a field of its own giving up width on its left unless it keeps its width.
    void Follow(TMember& M)
    {
        auto Column = FShifts.find(M.MadeAt);
        const int Delta = (Column == FShifts.end() ? 0 : Column->second) - M.Given;
        if (Delta == 0)
            return;
        M.Given += Delta;
        TControl* C = M.Field;
        std::vector<TControl*> UpDowns;
        for (int I = 0; I < FParent->ControlCount(); ++I)
            if (auto* UpDown = dynamic_cast<TUpDown*>(FParent->Controls(I));
                UpDown != nullptr && UpDown->Associate() == C)
                UpDowns.push_back(UpDown);
        if (UpDowns.empty() && !M.KeepWidth) {
            C->SetBounds(C->Left() + Delta, C->Top(), C->Width() - Delta, C->Height());
            return;
        }
        C->SetLeft(C->Left() + Delta);
        for (TControl* UpDown : UpDowns)
            UpDown->SetLeft(UpDown->Left() + Delta);
    }

    struct TNumber {
        TUpDown* UpDown;
        int Given;
    };

    TWinControl* FParent;
    TComponent* FWatcher;
    std::map<int, int> FShifts;
    std::vector<TMember> FMembers;
    std::vector<TNumber> FNumbers;
};

// The columns of every parent a field was kept beside its label on. It belongs to no one and
// hears of the parents' and the fields' ends by free notification, so that nothing walking a
// parent's components meets it.
class TFieldColumnsRegistry : public TComponent {
public:
    TFieldColumnsRegistry() : TComponent(nullptr) { HearOnlyOfPartners(); }

    static TFieldColumnsRegistry& Instance()
    {
        static TFieldColumnsRegistry Registry;
        return Registry;
    }

    TFieldColumns& Of(TWinControl* Parent)
    {
        auto [It, Made] = FColumns.try_emplace(Parent, Parent, this);
        if (Made)
            Parent->FreeNotification(this);
        return It->second;
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove)
            return;
        // A component being freed is no longer of its own class: it is looked for as it is.
        FColumns.erase(AComponent);
        for (auto& [Parent, Columns] : FColumns)
            Columns.Forget(AComponent);
    }

private:
    std::map<const TComponent*, TFieldColumns> FColumns;
};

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
    FitNumberField(UpDown);
    return UpDown;
}

namespace {

// How much wider the edit of UpDown must be for the texts of the up-down's Min and Max to show
// whole in its font, counting the up-down's width an associate gives up only when its window is
// made; 0 or less when it is wide enough.
int WidthWanting(const TUpDown* UpDown, const TCustomEdit* Edit)
{
    TCanvas Canvas;
    Canvas.SetFont(Edit->Font());
    int Widest = 0;
    for (const int End : {UpDown->Min(), UpDown->Max()})
        Widest = std::max(Widest, Canvas.TextWidth(UpDown->TextOf(End)));
    const int ToGiveUp = UpDown->AssociateGaveRoom() ? 0 : UpDown->Width();
    return Edit->WidthForText(Widest) + ToGiveUp - Edit->Width();
}

bool UpDownAfter(const TUpDown* UpDown, const TCustomEdit* Edit)
{
    return UpDown->Parent() == Edit->Parent() && UpDown->Left() >= Edit->Left();
}

// Where the field ends: past the up-down beside the edit, or at the edit's end, which the
// up-down yet to be placed takes part of.
int FieldEnd(const TUpDown* UpDown, const TCustomEdit* Edit)
{
    return UpDownAfter(UpDown, Edit) && UpDown->AssociateGaveRoom()
               ? UpDown->Left() + UpDown->Width()
               : Edit->Left() + Edit->Width();
}

// Widens Edit by Grow, the up-down beside it and what stands right of them on their row along.
void Widen(TUpDown* UpDown, TCustomEdit* Edit, int Grow)
{
    TWinControl* Parent = Edit->Parent();
    const bool After = UpDownAfter(UpDown, Edit);
    const int End = FieldEnd(UpDown, Edit);
    // On its row: a control whose middle lies beside the edit (a group reaching over several rows
    // stands in a column of its own).
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        const int Middle = C->Top() + C->Height() / 2;
        const bool OnRow = Edit->Top() <= Middle && Middle < Edit->Top() + Edit->Height();
        if (C != Edit && C != UpDown && OnRow && C->Left() >= End)
            C->SetLeft(C->Left() + Grow);
    }
    Edit->SetWidth(Edit->Width() + Grow);
    if (After)
        UpDown->SetLeft(UpDown->Left() + Grow);
}

} // namespace

void FitNumberField(TUpDown* UpDown)
{
    auto* Edit = dynamic_cast<TCustomEdit*>(UpDown->Associate());
    if (Edit == nullptr || Edit->Parent() == nullptr)
        return;
    // The number fields laid out at one left edge and one width in the parent are a column, and
    // end in line: each is given the width the widest of them needs, made before or after it.
    TFieldColumns& Columns = TFieldColumnsRegistry::Instance().Of(Edit->Parent());
    Columns.GivenWidth(UpDown);
    const auto MadeAs = [&Columns](TUpDown* U, const TCustomEdit* E) {
        return std::pair(Columns.LeftMadeAt(E), FieldEnd(U, E) - E->Left() - Columns.GivenWidth(U));
    };
    const auto Mine = MadeAs(UpDown, Edit);
    std::vector<std::pair<TUpDown*, TCustomEdit*>> Column;
    int Given = 0;
    for (TUpDown* U : Columns.NumberFields()) {
        auto* E = dynamic_cast<TCustomEdit*>(U->Associate());
        if (E == nullptr || E->Parent() != Edit->Parent() || MadeAs(U, E) != Mine)
            continue;
        Column.emplace_back(U, E);
        Given = std::max(Given, Columns.GivenWidth(U) + std::max(0, WidthWanting(U, E)));
    }
    for (auto [U, E] : Column) {
        int& Had = Columns.GivenWidth(U);
        if (Given > Had) {
            Widen(U, E, Given - Had);
            Had = Given;
        }
    }
}

int ComboWidthWanting(const TCustomComboBox* Box, int Beside)
{
    // The combo draws its choice 3 pixels in from either side of the field before its button,
    // inside its sunken edge.
    constexpr int TextInset = 3;
    TCanvas Canvas;
    Canvas.SetFont(Box->Font());
    int Widest = 0;
    for (int I = 0; I < Box->Items()->Count(); ++I)
        Widest = std::max(Widest, Canvas.TextWidth(Box->Items()->Strings(I)));
    const int Need = Widest + Beside + 2 * TextInset + GetSystemMetrics(SM_CXVSCROLL) +
                     2 * GetSystemMetrics(SM_CXEDGE);
    return Need - Box->Width();
}

void KeepBesideLabel(const TControl* Label, TControl* Field, bool KeepWidth)
{
    TWinControl* Parent = Field->Parent();
    const bool SameRow = Label->Top() < Field->Top() + Field->Height() &&
                         Field->Top() < Label->Top() + Label->Height();
    if (!SameRow || Parent == nullptr || Field->Left() <= Label->Left())
        return;
    // Every field sharing the column's left edge, whenever it was made, moves by the largest
    // shift any label of the column asks for.
    TFieldColumns& Columns = TFieldColumnsRegistry::Instance().Of(Parent);
    Columns.Gather(Field, KeepWidth);
    const int MadeAt = Columns.MadeAt(Field);
    Columns.Widen(MadeAt, Label->Left() + Label->Width() + LabelGap - MadeAt);
}

void LineUpColumns(std::initializer_list<TControl*> Fields)
{
    // Where each field stands in its parent's parent, which the groups share.
    auto Across = [](const TControl* Field) { return Field->Parent()->Left() + Field->Left(); };
    int Target = 0;
    for (const TControl* Field : Fields)
        Target = std::max(Target, Across(Field));
    for (TControl* Field : Fields) {
        const int Delta = Target - Across(Field);
        if (Delta == 0)
            continue;
        TFieldColumns& Columns = TFieldColumnsRegistry::Instance().Of(Field->Parent());
        Columns.Gather(Field, false);
        const int MadeAt = Columns.MadeAt(Field);
        Columns.Widen(MadeAt, Columns.ShiftOf(MadeAt) + Delta);
    }
}
