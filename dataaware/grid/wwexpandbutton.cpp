// dataaware/grid/wwexpandbutton.cpp: the expand button: its pictures, toggling, and the detail
// opened under the master's current record and closed again.
#include "dataaware/grid/wwexpandbutton.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexpandplace.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <algorithm>

namespace {

// Describes the published properties of the indents and of the button, with their defaults,
// through the chained TPublished builders. The function-local static is initialised by the lambda
// only on the first call, so the constructor can call this for every button and the registration
// still happens once.
void PublishExpandButton()
{
    static const bool Done = [] {
        PublishWinButtonIndents();
        TPublished<TwwExpandGridIndents>()
            .Property("X", &TwwExpandGridIndents::X, &TwwExpandGridIndents::SetX)
            .Default(0)
            .Property("Y", &TwwExpandGridIndents::Y, &TwwExpandGridIndents::SetY)
            .Default(0);
        using B = TwwExpandButton;
        TPublished<B>()
            .Property("DisableThemes", &B::DisableThemes, &B::SetDisableThemes)
            .Default(false)
            .Property("Grid", &B::Grid, &B::SetGrid)
            .Property("AutoShrink", &B::AutoShrink, &B::SetAutoShrink)
            .Default(true)
            .Property("TextAlignment", &B::TextAlignment, &B::SetTextAlignment, "TAlignment")
            .Default(taLeftJustify)
            .Property("AutoHideExpand", &B::AutoHideExpand, &B::SetAutoHideExpand)
            .Default(false)
            .Property("ShowFocusRect", &B::ShowFocusRect, &B::SetShowFocusRect)
            .Default(true)
            .Property("GridIndents", &B::GridIndents, &B::SetGridIndents)
            .Property("ButtonAlignment", &B::ButtonAlignment, &B::SetButtonAlignment, "TAlignment")
            .Default(taLeftJustify)
            .Property("ShowAsButton", &B::ShowAsButton, &B::SetShowAsButton)
            .Default(false)
            .Property("ShowText", &B::ShowText, &B::SetShowText)
            .Default(false)
            .Property("Caption", &B::Caption, &B::SetCaption, "TCaption")
            .Property("DataField", &B::DataField, &B::SetDataField)
            .Property("DataSource", &B::DataSource, &B::SetDataSource)
            .Property("Images", &B::Images, &B::SetImages)
            .Property("Indents", &B::Indents, &B::SetIndents)
            .Property("ReadOnly", &B::ReadOnly, &B::SetReadOnly)
            .Default(false)
            .Property("ParentColor", &B::ParentColor, &B::SetParentColor)
            .Default(false)
            .Field("OnBeforeExpand", &B::OnBeforeExpand, "TNotifyEvent")
            .Field("OnBeforeCollapse", &B::OnBeforeCollapse, "TNotifyEvent")
            .Field("OnAfterExpand", &B::OnAfterExpand, "TNotifyEvent")
            .Field("OnAfterCollapse", &B::OnAfterCollapse, "TNotifyEvent")
            .Field("OnCheckVisibleButton", &B::OnCheckVisibleButton, "TwwCheckVisibleButtonEvent")
            .Field("OnClick", &B::OnClick, "TNotifyEvent")
            .Field("OnMouseEnter", &B::OnMouseEnter, "TNotifyEvent")
            .Field("OnMouseLeave", &B::OnMouseLeave, "TNotifyEvent");
        // The value only serves to initialise the static; the registration is the side effect.
        return true;
    }();
    (void)Done;
}

// Sets a flag for a scope, restoring what it was, also when the scope ends by an exception.
class TBusyScope {
public:
    // The old value is saved before the flag is raised, so the destructor restores what was there.
    // When scopes nest, the outer scope's true survives the inner one.
    explicit TBusyScope(bool& Flag) : FFlag(Flag), FWas(Flag) { FFlag = true; }
    ~TBusyScope() { FFlag = FWas; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    // Held by reference, so the flag must outlive the scope.
    bool& FFlag;
    bool FWas;
};

// The first expand button among Control's children, at any depth.
TwwExpandButton* FindExpandButton(TWinControl* Control)
{
    // The search is depth-first in child order: each direct child is tested before the search
    // descends into it. A button inside an earlier windowed child is therefore found before a
    // button among later siblings.
    for (int I = 0; I < Control->ControlCount(); ++I) {
        if (auto* Button = dynamic_cast<TwwExpandButton*>(Control->Controls(I)))
            return Button;
        if (auto* Win = dynamic_cast<TWinControl*>(Control->Controls(I)))
            if (TwwExpandButton* Inner = FindExpandButton(Win))
                return Inner;
    }
    return nullptr;
}

} // namespace

unsigned ExpandButtonDropDownMessage()
{
    // The id is registered on first use and then cached. The system returns the same id for the
    // same name, so the sender and this button agree on it.
    static const unsigned Message = RegisterWindowMessage("EMBERLINEEXPANDBUTTONDROPDOWN");
    return Message;
}

void RegisterWwExpandButton()
{
    // The properties are published before the class is registered. The GetClass check makes
    // repeated calls register the class only once.
    PublishExpandButton();
    if (GetClass("TwwExpandButton") == nullptr)
        RegisterClass<TwwExpandButton>();
}

void TwwExpandGridIndents::Assign(const TPersistent* Source)
{
    // Only another indents object is copied field by field; any other source goes to the base
    // Assign.
    if (const auto* From = dynamic_cast<const TwwExpandGridIndents*>(Source)) {
        FX = From->FX;
        FY = From->FY;
        return;
    }
    TPersistent::Assign(Source);
}

// The built-in image list holds 9×9 pictures and is owned through a unique_ptr, as are the grid
// indents.
TwwExpandButton::TwwExpandButton(TComponent* AOwner)
    : TwwDBCustomCheckBox(AOwner), FExpandImages(std::make_unique<TImageList>(9, 9)),
      FGridIndents(std::make_unique<TwwExpandGridIndents>())
{
    // Registering here makes the class and the drop-down message known as soon as any button
    // exists.
    RegisterWwExpandButton();
    (void)ExpandButtonDropDownMessage();
    // The pictures are added in this order, so the expand picture gets index 0 and the collapse
    // picture index 1. AddMasked with clWhite makes white pixels transparent.
    for (const char* Name : {"WWEXPAND", "WWCOLLAPSE"}) {
        TBitmap Picture;
        Picture.LoadFromResourceName(Name);
        FExpandImages->AddMasked(&Picture, clWhite);
    }
    // The text starts hidden, which matches the published ShowText default of false.
    SetShowText(false);
}

TwwExpandButton::~TwwExpandButton() = default;

// Assigning a detail hides it at once; only Expand shows it again. A null value just clears the
// reference and leaves the old control as it was. A detail that is a data grid also loses its 3D
// border.
void TwwExpandButton::SetGrid(TWinControl* Value)
{
    FGrid = Value;
    if (Value == nullptr)
        return;
    Value->SetVisible(false);
    if (auto* Detail = dynamic_cast<TwwCustomDBGrid*>(Value))
        Detail->SetCtl3D(false);
}

void TwwExpandButton::SetTextAlignment(TAlignment Value)
{
    FTextAlignment = Value;
    Invalidate();
}

void TwwExpandButton::SetAutoHideExpand(bool Value)
{
    FAutoHideExpand = Value;
    Invalidate();
}

void TwwExpandButton::SetButtonAlignment(TAlignment Value)
{
    FButtonAlignment = Value;
    Invalidate();
}

// Maps the alignment to the base's placement: left and right map directly, while taCenter, and any
// other value, fall through to the centre.
wwcheckbox::TButtonPlacement TwwExpandButton::ButtonPlacement()
{
    switch (FButtonAlignment) {
    case taLeftJustify:
        return wwcheckbox::bpLeft;
    case taRightJustify:
        return wwcheckbox::bpRight;
    case taCenter:
        break;
    }
    return wwcheckbox::bpCentre;
}

TCustomImageList* TwwExpandButton::GetImages()
{
    // Images set by the user take precedence; otherwise the two built-in pictures are used.
    return Images() != nullptr ? Images() : FExpandImages.get();
}

void TwwExpandButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwDBCustomCheckBox::Notification(AComponent, Operation);
}

void TwwExpandButton::WndProc(TMessage& Message)
{
    // The registered message expands the button rather than toggling it, so a button that is
    // already expanded stays open (SetExpanded does nothing then). Result 1 reports the message as
    // handled, and the base WndProc never sees it.
    if (Message.Msg == ExpandButtonDropDownMessage()) {
        SetExpanded(true);
        Message.Result = 1;
        return;
    }
    TwwDBCustomCheckBox::WndProc(Message);
}

TCheckBoxState TwwExpandButton::GetFieldState()
{
    // Other rows' copies show the button closed.
    return PaintedAsCopy() ? cbUnchecked : State();
}

bool TwwExpandButton::IsButtonHidden()
{
    // Auto-hide applies only at run time. A record counts as having a detail when its field is not
    // null and its text is not "0". Without a detail, the button hides only on copies or when no
    // detail is shown. For example, with the field at "0" and the detail grid visible because it
    // is open, the button stays so the user can close it.
    bool Hidden = false;
    if (FAutoHideExpand && !ComponentState().Contains(csDesigning)) {
        TField* F = Field();
        const bool HasDetail = F != nullptr && !F->IsNull() && F->Text() != "0";
        if (!HasDetail)
            Hidden = PaintedAsCopy() || FGrid == nullptr || !FGrid->Visible();
    }
    // The handler gets the final say. It receives the visibility worked out so far and may flip
    // it, but it is called only while the data link has a dataset.
    if (OnCheckVisibleButton && FieldDataSet() != nullptr) {
        bool Show = !Hidden;
        OnCheckVisibleButton(this, FieldDataSet(), Show);
        Hidden = !Show;
    }
    return Hidden;
}

TDataSet* TwwExpandButton::FieldDataSet() const
{
    return DataLink()->DataSet();
}

bool TwwExpandButton::MayToggleByMouse()
{
    // Inside a grid, an expanded button must have focus before a mouse click may collapse it.
    // Unchecked buttons, and buttons outside a grid, always toggle.
    return Master() == nullptr || Focused() || State() != cbChecked;
}

void TwwExpandButton::DataChange()
{
    // A new record closes the detail.
    TDataSet* DataSet = FieldDataSet();
    // Collapsing happens only while browsing, or when there is no dataset, so editing or inserting
    // a record keeps the detail open.
    const bool Browsing = DataSet == nullptr || DataSet->State() == dsBrowse;
    // FClicking suppresses this while a click is being handled: Expand moves the dataset with
    // MoveBy, and the resulting data change must not close the detail it is opening.
    if (Browsing && !FClicking && State() == cbChecked)
        SetExpanded(false);
}

void TwwExpandButton::SetExpanded(bool Value)
{
    // Asking for the current state does nothing, so Toggle and its events run only on a real
    // change.
    if (Value == (State() == cbChecked))
        return;
    // Before expanding, the grid is asked to place its cell control so the button stands in the
    // current cell when Toggle runs.
    if (auto* Grid = dynamic_cast<TwwDBGrid*>(Master()); Value && Grid != nullptr)
        Grid->PlaceCellControl();
    Toggle();
}

void TwwExpandButton::DoBeforeExpand()
{
    if (OnBeforeExpand)
        OnBeforeExpand(this);
}

void TwwExpandButton::DoBeforeCollapse()
{
    if (OnBeforeCollapse)
        OnBeforeCollapse(this);
}

void TwwExpandButton::DoAfterExpand()
{
    if (OnAfterExpand)
        OnAfterExpand(this);
}

void TwwExpandButton::DoAfterCollapse()
{
    if (OnAfterCollapse)
        OnAfterCollapse(this);
}

void TwwExpandButton::Toggle()
{
    // Guards against re-entry: the before-handlers or SetState may lead back into Toggle, and a
    // nested call returns at once.
    if (FToggling)
        return;
    TBusyScope Guard(FToggling);
    TwwCustomDBGrid* M = Master();
    bool WasBusy = false;
    // The master's records are marked busy for the whole toggle. TRestore puts back the earlier
    // value, not false, even if a handler throws, so a nested toggle leaves an outer busy mark in
    // place.
    if (M != nullptr) {
        WasBusy = M->Records()->EmbeddedControlBusy();
        M->Records()->SetEmbeddedControlBusy(true);
    }
    struct TRestore {
        TwwCustomDBGrid* Grid;
        bool Was;
        ~TRestore()
        {
            if (Grid != nullptr)
                Grid->Records()->SetEmbeddedControlBusy(Was);
        }
    } Restore{M, WasBusy};

    // The before-handlers may change the state themselves. The cycle below runs only if the state
    // is still the one seen before them.
    const TCheckBoxState Before = State();
    if (Before == cbChecked)
        DoBeforeCollapse();
    else
        DoBeforeExpand();
    if (State() == Before) {
        // The cycle goes unchecked → grayed when AllowGrayed, otherwise unchecked → checked;
        // checked → unchecked; grayed → checked.
        switch (Before) {
        case cbUnchecked:
            if (AllowGrayed())
                SetState(cbGrayed);
            else {
                // Before opening, a master whose row-height percent has drifted from its base is
                // put back and repainted, so the row arithmetic in Expand starts from the base
                // height.
                if (M != nullptr &&
                    M->Layout()->RowHeightPercent() != M->Layout()->BaseRowHeightPercent()) {
                    M->Layout()->RestoreRowHeightPercent();
                    M->Invalidate();
                }
                SetState(cbChecked);
            }
            break;
        case cbChecked:
            SetState(cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbChecked);
            break;
        }
    }
    // The after-event is chosen from the state before the toggle, so it always matches the
    // before-event fired earlier, even if a handler set the state.
    if (Before == cbChecked)
        DoAfterCollapse();
    else
        DoAfterExpand();
}

void TwwExpandButton::Click()
{
    // Without a detail or a host grid, or when called again during its own click, this behaves as
    // a plain check box click.
    if (FClicking || FGrid == nullptr || Master() == nullptr) {
        TwwDBCustomCheckBox::Click();
        return;
    }
    // FClicking stays true for the whole click, even if an exception is thrown, which keeps
    // DataChange from collapsing the detail mid-expand.
    TBusyScope Guard(FClicking);
    // FDesiredRow returns to -1 after every click, on any exit, so a row worked out by one Expand
    // never steers the next.
    struct TResetDesired {
        int& Row;
        ~TResetDesired() { Row = -1; }
    } Reset{FDesiredRow};
    TwwDBCustomCheckBox::Click();
    // The state left by the base click decides whether to open or close the detail.
    if (State() == cbChecked)
        Expand();
    else
        Collapse();
}

void TwwExpandButton::Expand()
{
    TwwCustomDBGrid* M = Master();
    TWinControl* Detail = FGrid;
    // The master's default row height is captured once here and used for every row step below.
    FMasterRowHeight = M->DefaultRowHeight();
    // A leaf detail holds no expand button of its own anywhere inside it.
    const bool Leaf = FindExpandButton(Detail) == nullptr;
    const bool RowLines = M->Options().Contains(dgRowLines);

    // 2. The detail into the master, shrunk to its rows.
    if (FDetailHeight < 0)
        FDetailHeight = Detail->Height();
    // FDetailHeight is set just above only while still -1, so it keeps the detail's first height.
    // Later shrinking therefore cannot ratchet the height smaller on each expand.
    Detail->SetParent(M);
    // With AutoShrink, a data-grid detail drops its horizontal scroll bar. It is reset to the
    // remembered full height, has its row count refreshed, and is then shrunk to fit its rows.
    if (auto* DetailGrid = dynamic_cast<TwwCustomDBGrid*>(Detail); DetailGrid && FAutoShrink) {
        if (DetailGrid->ScrollBars() == ssHorizontal)
            DetailGrid->SetScrollBars(ssNone);
        else if (DetailGrid->ScrollBars() == ssBoth)
            DetailGrid->SetScrollBars(ssVertical);
        DetailGrid->SetHeight(FDetailHeight);
        DetailGrid->Records()->UpdateRowCount();
        ShrinkGridHeightToRows(*DetailGrid);
    }

    // 3. Rows the master moves up so that the detail fits under the record.
    const TRect Cell = M->CellRect(M->Col(), M->Row());
    // A leaf needs only its shrunk height. A detail with buttons of its own needs its full
    // remembered height, because its own details may open inside it.
    const int Needed = Leaf ? Detail->Height() : FDetailHeight;
    // Example: a needed height of 120, a cell bottom of 200 and a client height of 250 give an
    // overflow of 69. With 18-pixel rows plus row lines, each row is 19 pixels, so the master
    // moves 69 / 19 + 1 = 4 rows.
    int Shift = wwexpand::RowsToScroll(wwexpand::Overflow(Needed, Cell.Bottom, M->ClientHeight()),
                                       FMasterRowHeight, RowLines);

    // 4. A detail with buttons of its own opens high enough for theirs.
    if (M->Options().Contains(dgTitles) && FAutoShrink && !Leaf) {
        // Example: with a client height of 400, a detail of 200, a button of 17, a title row of 20
        // and rows of 18, the limit is (400 − 200 − 17 − 20 − 3) / 18 + 1 = 9. The desired row is
        // the lower of 9 and the current row minus Shift.
        const int TitleHeight = M->RowHeights(0);
        FDesiredRow = std::min(wwexpand::DesiredRowLimit(M->ClientHeight(), FDetailHeight, Height(),
                                                         TitleHeight, FMasterRowHeight),
                               M->Row() - Shift);
    }

    TDataLink* Link = M->DataLink();
    // A negative FDesiredRow means no target row was set: the detail is a leaf, there are no
    // titles, or AutoShrink is off.
    if (FDesiredRow < 0) {
        // 5. Never more rows than stand above the record.
        Shift = std::max(0, std::min(Shift, M->Row() - M->TitleOffset()));
        // 6. The button follows its row up.
        const int Step = FMasterRowHeight + (RowLines ? 1 : 0);
        // Example: a Shift of 2 with 18-pixel rows and row lines moves the button up by 2 × 19 =
        // 38 pixels.
        SetTop(Top() - Shift * Step);
    } else {
        // 5. The dataset moved so that the record lands on the desired row.
        const int OrigDesired = FDesiredRow;
        const int OrigActive = Link->ActiveRecord();
        // Distance is how far the record's grid row lies below the desired row. For example,
        // active record 10, title offset 1 and desired row 5 give 6.
        const int Distance = OrigActive + M->TitleOffset() - FDesiredRow;
        int Moved = 0;
        Shift = 0;
        if (Distance != 0 && Link->DataSet() != nullptr) {
            // Moving forward and then back by the amount actually moved returns to the same
            // record. MoveBy reports fewer rows near the dataset's end, so Moved can be smaller
            // than Distance. The buffer's active index can change along the way, and that is why
            // Shift is recomputed from it.
            Moved = Link->DataSet()->MoveBy(Distance);
            Link->DataSet()->MoveBy(-Moved);
            Shift = Link->ActiveRecord() + M->TitleOffset() - FDesiredRow;
        }
        // A negative Shift means the record still sits above the desired row. The error text
        // carries every number involved.
        if (Shift < 0)
            throw EwwExpandError(
                wwexpand::ExpandErrorText(Shift, Moved, OrigActive, FDesiredRow, OrigDesired));
        // The leftmost scrolled column is kept at or right of the fixed columns before the cell
        // rectangle is read.
        if (M->LeftCol() < M->FixedCols())
            M->SetLeftCol(M->FixedCols());
        const TRect Now = M->CellRect(M->Col(), Link->ActiveRecord() + M->TitleOffset());
        // The button moves to the top of the record's new row and is shown.
        SetTop(Now.Top);
        SetVisible(true);
    }

    // 7. The detail under the button.
    if (auto* DetailGrid = dynamic_cast<TwwCustomDBGrid*>(Detail))
        DetailGrid->SetCtl3D(false);
    // The detail is placed relative to the button: offset right from its left edge and below its
    // bottom, adjusted by the grid indents.
    Detail->SetBounds(Left() + 11 + FGridIndents->X(), Top() + Height() + FGridIndents->Y(),
                      Detail->Width(), Detail->Height());
    Detail->SetVisible(true);
    // Focus is moved only when the detail can take it, since setting focus on a control that
    // cannot take it raises an exception.
    if (Detail->CanFocus())
        Detail->SetFocus();

    // 8. A master that is itself a detail grows its outer row.
    if (auto* Outer = dynamic_cast<TwwCustomDBGrid*>(M->Parent())) {
        // The outer grid's active editing control is the button that opened this master.
        auto* OuterButton = dynamic_cast<TwwExpandButton*>(Outer->Editing()->ActiveControl());
        // The master's height and the outer row's height are saved for Collapse. The master then
        // grows by the detail's height, but never past the outer button's remembered detail
        // height. The outer row is sized to the master plus one default row, less one pixel.
        if (OuterButton != nullptr && OuterButton->AutoShrink()) {
            FMasterHeight = M->Height();
            FOuterRowHeight = Outer->RowHeights(Outer->Row());
            M->SetHeight(std::min(OuterButton->FDetailHeight, M->Height() + Detail->Height()));
            Outer->SetRowHeights(Outer->Row(), M->Height() + Outer->DefaultRowHeight() - 1);
        }
    }

    // 9. The first Shift buffered records scroll out above; the record's row holds the detail.
    M->SetRowParityBase(-Shift);
    // The expanded row is either the desired row or the record's grid row less the rows moved.
    // That row grows by the detail's height less one; for example, an 18-pixel row with a
    // 150-pixel detail becomes 167.
    FExpandedRow = FDesiredRow >= 0 ? FDesiredRow : Link->ActiveRecord() + M->TitleOffset() - Shift;
    M->SetRowHeights(FExpandedRow, M->RowHeights(FExpandedRow) + Detail->Height() - 1);
    M->Records()->UpdateActive();
    M->Invalidate();
}

void TwwExpandButton::Collapse()
{
    TwwCustomDBGrid* M = Master();
    TWinControl* Detail = FGrid;
    // Buttons opened inside the detail close first.
    if (TwwExpandButton* Inner = FindExpandButton(Detail); Inner != nullptr && Inner->Expanded()) {
        try {
            Inner->SetExpanded(false);
        } catch (const std::exception&) {
            // The inner detail stays as it is; this one closes all the same.
        }
    }
    Detail->SetVisible(false);
    // Focus returns to the master unless the master is being destroyed or cannot take focus.
    if (!M->ComponentState().Contains(csDestroying) && M->CanFocus())
        M->SetFocus();
    // The expanded row goes back to the default height, not to the height it had before, and -1
    // marks the button as collapsed.
    if (FExpandedRow >= 0)
        M->SetRowHeights(FExpandedRow, M->DefaultRowHeight());
    FExpandedRow = -1;
    M->SetRowParityBase(0);
    // Records are refreshed only while the master's data link is active.
    if (M->DataLink()->Active())
        M->Records()->UpdateActive();
    // For a nested master, the saved master height and outer row height are restored only if they
    // were saved (≥ 0). Both are then reset to -1, so a later collapse without an expand restores
    // nothing.
    if (auto* Outer = dynamic_cast<TwwCustomDBGrid*>(M->Parent())) {
        M->Invalidate();
        if (FMasterHeight >= 0)
            M->SetHeight(FMasterHeight);
        if (FOuterRowHeight >= 0)
            Outer->SetRowHeights(Outer->Row(), FOuterRowHeight);
    }
    FMasterHeight = -1;
    FOuterRowHeight = -1;
    M->Invalidate();
}
