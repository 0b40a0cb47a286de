/*
 * Keeps the navigator's buttons as an ordered vector of raw pointers that changes only through
 * Inserted, Removed and Move, so Add and Clear create or delete buttons and expect those calls to
 * update the vector. Shown filters out hidden buttons and serves the visible counts, the lookups
 * by place and Arrange. Arrange hands the shown buttons' sizes to ArrangeNavButtons and applies
 * the returned positions. An update counter opened by BeginUpdate makes Arrange return at once, so
 * a batch of changes is laid out by one Arrange or Layout afterwards.
 */
#include "dataaware/dialogs/wwnavbuttons.h"

#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wwnavarrange.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "platform/forms/control.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>

TwwNavButtons::TwwNavButtons(TwwDBNavigator* ANavigator) : FNavigator(ANavigator) {}

TwwNavButtons::~TwwNavButtons() = default;

void TwwNavButtons::BeginUpdate()
{
    ++FUpdateCount;
}

void TwwNavButtons::EndUpdate()
{
    // Unmatched calls are ignored, so the counter never goes below zero.
    if (FUpdateCount > 0)
        --FUpdateCount;
}

int TwwNavButtons::Count() const
{
    return static_cast<int>(FItems.size());
}

TwwNavButton* TwwNavButtons::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EInvalidOperation("Index of Buttons[] out of range");
    return FItems[static_cast<std::size_t>(Index)];
}

int TwwNavButtons::IndexOf(const TwwNavButton* Button) const
{
    // -1 when the button is not in the list.
    auto It = std::find(FItems.begin(), FItems.end(), Button);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

bool TwwNavButtons::IsHidden(const TwwNavButton* Button) const
{
    // At design time an invisible button still counts as shown, so it can be picked and placed
    // like the others.
    return !Button->Visible() && !Button->ComponentState().Contains(csDesigning);
}

std::vector<TwwNavButton*> TwwNavButtons::Shown() const
{
    std::vector<TwwNavButton*> Result;
    for (TwwNavButton* Button : FItems)
        if (!IsHidden(Button))
            Result.push_back(Button);
    return Result;
}

int TwwNavButtons::VisibleCount() const
{
    return static_cast<int>(Shown().size());
}

TwwNavButton* TwwNavButtons::VisibleItems(int Index) const
{
    const std::vector<TwwNavButton*> List = Shown();
    if (Index < 0 || Index >= static_cast<int>(List.size()))
        throw EInvalidOperation("Index of VisibleButtons[] out of range");
    return List[static_cast<std::size_t>(Index)];
}

TwwNavButton* TwwNavButtons::LowestButton() const
{
    // The strict comparison keeps the first of equals: with bottoms 40, 60, 60 the second button
    // wins.
    TwwNavButton* Result = nullptr;
    for (TwwNavButton* Button : Shown())
        if (Result == nullptr ||
            Button->Top() + Button->Height() > Result->Top() + Result->Height())
            Result = Button;
    return Result;
}

TwwNavButton* TwwNavButtons::RightmostButton() const
{
    TwwNavButton* Result = nullptr;
    for (TwwNavButton* Button : Shown())
        if (Result == nullptr ||
            Button->Left() + Button->Width() > Result->Left() + Result->Width())
            Result = Button;
    return Result;
}

TwwNavButton* TwwNavButtons::ButtonAt(TwwNavButton* Button, int X, int Y) const
{
    // Clamping lets a button dragged past the top or left edge still land on the button there.
    const TPoint P{std::max(X, 0), std::max(Y, 0)};
    for (TwwNavButton* Other : Shown())
        if (Other != Button && PtInRect(Other->BoundsRect(), P))
            return Other;
    if (FItems.empty())
        return Button;
    // The past-the-end test uses the last button in the list, shown or not. For a last button at
    // Left 200 with Width 25, X = 225 returns nil, so DesignMoved puts the dragged button last.
    const TwwNavButton* Last = FItems.back();
    if (P.X >= Last->Left() + Last->Width() || P.Y >= Last->Top() + Last->Height())
        return nullptr;
    return Button;
}

void TwwNavButtons::ShowButton(TwwNavButtonStyle Style)
{
    // Only the first button of the style is shown. With none, a new one goes to the style's
    // ordinal, capped at the last index: nbsNext (2) among 5 buttons goes to index 2,
    // nbsSearchDialog (17) to index 4.
    for (TwwNavButton* Button : FItems)
        if (Button->Style() == Style) {
            Button->SetVisible(true);
            return;
        }
    TwwNavButton* Made = Add(Style, nullptr);
    Made->SetIndex(std::min(static_cast<int>(Style), Count() - 1));
}

void TwwNavButtons::HideButton(TwwNavButtonStyle Style)
{
    // Unlike ShowButton, this hides every button of the style.
    for (TwwNavButton* Button : FItems)
        if (Button->Style() == Style)
            Button->SetVisible(false);
}

TwwNavButton* TwwNavButtons::Add(TwwNavButtonStyle Style, TwwCustomDialog* Dialog)
{
    TwwNavButton* Button = nullptr;
    // The open update keeps Arrange from running while the button is half set up. On any exception
    // the update is closed, the partly made button is deleted and the exception rethrown.
    BeginUpdate();
    try {
        Button = new TwwNavButton(FNavigator->Owner());
        Button->FMadeBy = this;
        Button->SetParent(FNavigator);
        Button->SetStyleOnly(Style);
        if (Style == nbsCustom) {
            Button->ClearGlyph();
            Button->SetNumGlyphs(1);
        } else {
            Button->UseDefaultGlyph();
        }
        Button->SetFlat(FNavigator->Flat());
        // A dialog is attached only to the dialog styles; it is ignored for any other style.
        if (wwnav::IsDialogStyle(Style) && Dialog != nullptr)
            Button->SetDialog(Dialog);
        Button->SetHint(Button->GetHint());
        if (FNavigator->ComponentState().Contains(csDesigning))
            Button->AutoName();
        Button->UpdateState(ucOther);
    } catch (...) {
        EndUpdate();
        delete Button;
        throw;
    }
    EndUpdate();
    // Arrange runs only after EndUpdate, since it returns at once while the counter is open.
    Arrange();
    // If the arrangement leaves the new button outside the navigator, a sizing navigator first
    // grows by one button along its layout and is arranged again; Autosize then fits it.
    if (!Button->IsInsideNavigator()) {
        if (FNavigator->AutosizeStyle() == asSizeNavigator) {
            // Room for the new button at the end of its line, then the navigator fits them.
            if (FNavigator->Layout() == nlHorizontal)
                FNavigator->SetWidth(FNavigator->Width() + Button->Width());
            else
                FNavigator->SetHeight(FNavigator->Height() + Button->Height());
            Arrange();
        }
        FNavigator->Autosize();
    }
    return Button;
}

void TwwNavButtons::AddDefaultButtons()
{
    for (TwwNavButtonStyle Style : wwnav::DefaultButtons)
        Add(Style, nullptr);
}

void TwwNavButtons::AddDialogButtons()
{
    for (TwwNavButtonStyle Style : wwnav::DialogButtons)
        Add(Style, nullptr);
    // Unlike AddDefaultButtons, this ends with a full Layout.
    Layout();
}

void TwwNavButtons::Clear()
{
    // The loop ends only because each deleted button reaches Removed, which erases its pointer.
    while (!FItems.empty())
        delete FItems.back();
}

void TwwNavButtons::Layout()
{
    // When the buttons are sized to the navigator, the sizing has to come before placing them;
    // otherwise the navigator is sized to the placed buttons.
    if (FNavigator->AutosizeStyle() == asSizeNavButtons) {
        FNavigator->Autosize();
        Arrange();
    } else {
        Arrange();
        FNavigator->Autosize();
    }
}

void TwwNavButtons::Arrange()
{
    // Skipped while updating or while the navigator is being destroyed.
    if (Updating() || FNavigator->ComponentState().Contains(csDestroying))
        return;
    const std::vector<TwwNavButton*> List = Shown();
    std::vector<TwwNavSlot> Slots;
    for (TwwNavButton* Button : List)
        Slots.push_back(TwwNavSlot{Button->Width(), Button->Height(), Button->LineBreak()});
    const TwwNavLayout Direction = FNavigator->Layout();
    const int Extent = Direction == nlHorizontal ? FNavigator->Width() : FNavigator->Height();
    const std::vector<TPoint> At =
        ArrangeNavButtons(Slots, Direction, Extent, FNavigator->BorderWidth());
    // While the counter is open, any Arrange reached through these SetBounds calls returns at
    // once.
    BeginUpdate();
    for (std::size_t I = 0; I < List.size(); ++I)
        List[I]->SetBounds(At[I].X, At[I].Y, List[I]->Width(), List[I]->Height());
    EndUpdate();
}

void TwwNavButtons::UpdateStates(TwwUpdateCause Cause)
{
    // Iterates over a copy, so changes to the list during an UpdateState do not disturb the loop.
    for (TwwNavButton* Button : std::vector<TwwNavButton*>(FItems))
        Button->UpdateState(Cause);
}

void TwwNavButtons::Move(TwwNavButton* Button, int NewIndex)
{
    const int Old = IndexOf(Button);
    if (Old < 0)
        return;
    // Clamped, then erase before insert: in A B C D E, moving B to 3 gives A C D B E.
    NewIndex = std::clamp(NewIndex, 0, Count() - 1);
    FItems.erase(FItems.begin() + Old);
    FItems.insert(FItems.begin() + NewIndex, Button);
}

void TwwNavButtons::DesignMoved(TwwNavButton* Button)
{
    BeginUpdate();
    for (TwwNavButton* Other : FItems) {
        if (Other == Button)
            continue;
        // Rows share one height and columns one width.
        if (FNavigator->Layout() == nlHorizontal)
            Other->SetHeight(Button->Height());
        else
            Other->SetWidth(Button->Width());
    }
    EndUpdate();
    // If the target is the button itself, the move keeps its index.
    TwwNavButton* Target = ButtonAt(Button, Button->Left(), Button->Top());
    Move(Button, Target == nullptr ? Count() - 1 : IndexOf(Target));
    Layout();
}

void TwwNavButtons::Inserted(TwwNavButton* Button)
{
    // A button already in the list is not added twice, but the hook is still told.
    if (IndexOf(Button) < 0)
        FItems.push_back(Button);
    ButtonInserted(Button);
}

void TwwNavButtons::Removed(const TControl* Control)
{
    // By address alone: a control being freed may be a button no more.
    auto It = std::find_if(FItems.begin(), FItems.end(), [Control](TwwNavButton* Button) {
        return static_cast<const TControl*>(Button) == Control;
    });
    if (It == FItems.end())
        return;
    TwwNavButton* Button = *It;
    FItems.erase(It);
    // A button leaves while still whole (its destructor takes it off the navigator first).
    if (Button->FMadeBy == this)
        Button->FMadeBy = nullptr;
    ButtonRemoved(Button);
}

IwwNavButtonItem* TwwNavButtons::Item(int Index)
{
    return Items(Index);
}

IwwNavButtonItem* TwwNavButtons::AddCustomButton()
{
    return Add(nbsCustom, nullptr);
}

void TwwNavButtons::SetEditor(TObject* Editor)
{
    // The list owns the editor; setting a new one deletes the previous one.
    FEditor.reset(Editor);
}
