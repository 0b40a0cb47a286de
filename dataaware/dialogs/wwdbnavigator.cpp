/*
 * Provides a data-aware navigator panel whose child controls must all be TwwNavButton;
 * TwwNavButtons holds them and handles their layout and enabled states. DataSetChanged,
 * EditingChanged and ActiveChanged each ask the buttons to refresh, giving a matching reason.
 * Settings such as Flat, ImageList, MoveBy, ShowHint and Enabled are kept on the navigator and
 * pushed to each button. Per-dataset bookmarks live in FBookmarks, and a dataset given a bookmark
 * is registered for free notification so that its entry is forgotten when it is freed. Default
 * buttons are created on first paint, or in SetVisibleButtons when none exist.
 */
#include "dataaware/dialogs/wwdbnavigator.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwlocatedialog.h"
#include "dataaware/dialogs/wwlookupdialog.h"
#include "dataaware/dialogs/wwnavarrange.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/dialogs/wwnavbuttons.h"
#include "dataaware/dialogs/wwnavdatalink.h"
#include "dataaware/dialogs/wwnavhints.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "platform/db/datasource.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/properties.h"

#include <vector>

const TMessageMap& TwwDBNavigator::ClassMessageMap()
{
    // Only dialog characters and control-list changes are handled here; any other message falls
    // through to the panel's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBNavigator::CMDialogChar>(CM_DIALOGCHAR),
        OnMessage<&TwwDBNavigator::CMControlListChange>(CM_CONTROLLISTCHANGE),
    });
    static constexpr TMessageMap Map{Handlers, &TwwCustomTransparentPanel::ClassMessageMap};
    return Map;
}

void PublishWwDBNavigator()
{
    // Runs once per process through a function-local static. The enumerations are registered
    // before the properties that use them, and the dialog classes that the buttons can run are
    // registered along with the navigator.
    static const bool Done = [] {
        RegisterEnumeration<TwwNavAutoSizeStyle>({"asSizeNavigator", "asSizeNavButtons", "asNone"});
        RegisterEnumeration<TwwNavLayout>({"nlHorizontal", "nlVertical"});
        RegisterEnumeration<TwwNavOption>({"noConfirmDelete", "noUseInternationalText"});
        using N = TwwDBNavigator;
        TPublished<N>()
            .Property("DataSource", &N::DataSource, &N::SetDataSource)
            // The buttons are stored as components of their own.
            .Property("Buttons", &N::Buttons)
            .Stored(false)
            .Property("AutosizeStyle", &N::AutosizeStyle, &N::SetAutosizeStyle)
            .Default(asSizeNavigator)
            .Property("Layout", &N::Layout, &N::SetLayout)
            .Default(nlHorizontal)
            .Property("Flat", &N::Flat, &N::SetFlat)
            .Default(true)
            .Property("ImageList", &N::ImageList, &N::SetImageList)
            .Property("MoveBy", &N::MoveBy, &N::SetMoveBy)
            .Default(10)
            .Property("Options", &N::Options, &N::SetOptions)
            .Default(TwwNavOptions{noConfirmDelete})
            .Property("ShowHint", &N::ShowHint, &N::SetShowHint)
            .Stored([](const N& Navigator) { return !Navigator.ParentShowHint(); })
            .Property("RepeatInterval", &N::RepeatInterval, &N::SetRepeatInterval)
            .Property("TransparentClearsBackground", &N::TransparentClearsBackground,
                      &N::SetTransparentClearsBackground)
            .Default(false)
            .Property("DisableThemes", &N::DisableThemes, &N::SetDisableThemes)
            .Default(false)
            .Property("Transparent", &N::Transparent, &N::SetTransparent)
            .Default(false)
            // The navigator's own bevel is none.
            .Property("BevelOuter", &N::BevelOuter, &N::SetBevelOuter)
            .Default(bvNone)
            .Field("OnResize", &N::OnResize);
        RegisterClass<TwwDBNavigator>();
        // A dialog button without a Dialog finds its dialog's class by name.
        RegisterFilterDialog();
        PublishLocateDialog();
        PublishLookupDialogs();
        PublishRecordViewDialog();
        return true;
    }();
    (void)Done;
}

TwwDBNavigator::TwwDBNavigator(TComponent* AOwner)
    : TwwCustomTransparentPanel(AOwner), FButtons(std::make_unique<TwwNavButtons>(this)),
      FDataLink(std::make_unique<TwwNavDataLink>(this)),
      FRepeatInterval(std::make_unique<TwwNavRepeatInterval>())
{
    // Publishing is ensured here, so the first navigator created registers everything. The
    // navigator takes no dropped controls and no caption. A width of 1 is what Paint checks to
    // size the navigator to its default buttons.
    PublishWwDBNavigator();
    PublishWwNavButton();
    TControlStyle Style = ControlStyle();
    Style.Exclude(csAcceptsControls);
    Style.Exclude(csSetCaption);
    SetControlStyle(Style);
    SetWidth(1);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
}

TwwDBNavigator::~TwwDBNavigator()
{
    // Buttons are deleted from the last one down while FButtons still exists, so each deletion
    // reaches Removed; the data link is detached last.
    Destroying();
    // The buttons go while their list is still there.
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
    FDataLink->SetDataSource(nullptr);
}

// ---- the data source

TDataSource* TwwDBNavigator::DataSource() const
{
    return FDataSource;
}

void TwwDBNavigator::SetDataSource(TDataSource* Value)
{
    FDataSource = Value;
    FDataLink->SetDataSource(Value);
    // While loading, the refresh is left to Loaded.
    if (!ComponentState().Contains(csLoading))
        FButtons->UpdateStates(ucOther);
}

// Raise chooses between throwing and returning nil, both when no data source is set and when the
// source has no dataset.
TDataSet* TwwDBNavigator::GetDataSet(bool Raise) const
{
    if (FDataSource.Get() == nullptr) {
        if (Raise)
            throw EInvalidOperation("Error, DataSource not assigned");
        return nullptr;
    }
    TDataSet* Result = FDataSource->DataSet();
    if (Result == nullptr && Raise)
        throw EInvalidOperation("Field '%s' has no dataset");
    return Result;
}

void TwwDBNavigator::LinkToComponent(TComponent* Component, bool Force)
{
    TDataSource* Source = wwcommon::ReadDataSourceProperty(Component);
    // The component's DataSource property is copied; Force lets a nil source clear the navigator's
    // one.
    if (Source != nullptr || Force)
        SetDataSource(Source);
}

void TwwDBNavigator::DataSetChanged()
{
    FButtons->UpdateStates(ucDataSetChanged);
}

void TwwDBNavigator::EditingChanged()
{
    FButtons->UpdateStates(ucEditingChanged);
}

void TwwDBNavigator::ActiveChanged()
{
    TDataSet* D = GetDataSet(false);
    // An inactive dataset's bookmark is dropped before the buttons refresh, so they see no saved
    // bookmark.
    if (D != nullptr && !D->Active())
        FBookmarks.Drop(D);
    FButtons->UpdateStates(ucActiveChanged);
}

void TwwDBNavigator::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwCustomTransparentPanel::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // A dataset being freed is a dataset no more: it is known by its address.
    if (FBookmarks.Holds(AComponent))
        FBookmarks.Forget(AComponent);
}

// ---- bookmarks

void TwwDBNavigator::SaveBookmark(TDataSet* DataSet)
{
    // Find with true stores the bookmark; free notification is asked only the first time a dataset
    // is seen, and the buttons refresh only when Find reports a change.
    const bool Known = FBookmarks.Holds(DataSet);
    bool Changed = false;
    FBookmarks.Find(DataSet, true, Changed);
    if (!Known)
        DataSet->FreeNotification(this);
    if (Changed)
        FButtons->UpdateStates(ucOther);
}

void TwwDBNavigator::RestoreBookmark(TDataSet* DataSet)
{
    bool Changed = false;
    TwwNavBookmark* Entry = FBookmarks.Find(DataSet, false, Changed);
    // A missing entry, or a GotoBookmark that raises an Exception, drops the entry and refreshes
    // the buttons instead of letting the error out.
    bool Failed = Entry == nullptr;
    if (!Failed) {
        try {
            DataSet->GotoBookmark(Entry->Bookmark());
        } catch (const Exception&) {
            Failed = true;
        }
    }
    if (Failed) {
        FBookmarks.Drop(DataSet);
        FButtons->UpdateStates(ucOther);
    }
}

bool TwwDBNavigator::HasSavedBookmark(TDataSet* DataSet)
{
    return FBookmarks.HasValid(DataSet);
}

// ---- the buttons

void TwwDBNavigator::CMControlListChange(TMessage& Message)
{
    // WParam carries the control and a non-zero LParam means it is being inserted.
    ControlListChanged(reinterpret_cast<TControl*>(Message.WParam), Message.LParam != 0);
}

void TwwDBNavigator::ControlListChanged(TControl* Control, bool Inserting)
{
    if (!Inserting) {
        FButtons->Removed(Control);
        return;
    }
    auto* Button = dynamic_cast<TwwNavButton*>(Control);
    // Any other control inserted raises, so FButtons only ever holds TwwNavButton instances;
    // removals are passed on whatever their type.
    if (Button == nullptr)
        throw EInvalidOperation("TwwDBNavigator only accepts controls derived from TwwNavButton");
    FButtons->Inserted(Button);
}

void TwwDBNavigator::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // When streaming the navigator itself as root, the panel's own children are listed.
    if (Root == this) {
        TwwCustomTransparentPanel::GetChildren(Proc, Root);
        return;
    }
    // In the buttons' order, so that each reads back at its index.
    for (int I = 0; I < FButtons->Count(); ++I)
        if (FButtons->Items(I)->Owner() == Root)
            Proc(FButtons->Items(I));
}

TwwNavButtonNavStylesEx TwwDBNavigator::GetVisibleButtons() const
{
    // Only buttons with a data style count towards the visible set.
    TwwNavButtonNavStylesEx Result;
    for (int I = 0; I < FButtons->Count(); ++I)
        if (wwnav::IsDataStyle(FButtons->Items(I)->Style()))
            Result.Include(FButtons->Items(I)->Style());
    return Result;
}

void TwwDBNavigator::SetVisibleButtons(TwwNavButtonNavStylesEx Value)
{
    // Ignored while loading. With no buttons, the defaults are added first so there is something
    // to show or hide; every style is then set one by one and laid out once.
    if (ComponentState().Contains(csLoading))
        return;
    if (FButtons->Count() == 0)
        FButtons->AddDefaultButtons();
    for (int S = 0; S < wwnav::StyleCount; ++S) {
        const auto Style = static_cast<TwwNavButtonStyle>(S);
        if (Value.Contains(Style))
            FButtons->ShowButton(Style);
        else
            FButtons->HideButton(Style);
    }
    FButtons->Layout();
}

int TwwDBNavigator::BorderWidth() const
{
    // One pixel for each bevel that is not bvNone, so 0, 1 or 2.
    return (BevelInner() != bvNone ? 1 : 0) + (BevelOuter() != bvNone ? 1 : 0);
}

int TwwDBNavigator::TotalButtonWidth() const
{
    // Hidden buttons are left out of the sum.
    int Total = 0;
    for (int I = 0; I < FButtons->Count(); ++I)
        if (!FButtons->IsHidden(FButtons->Items(I)))
            Total += FButtons->Items(I)->Width();
    return Total;
}

void TwwDBNavigator::Autosize()
{
    if (FButtons->VisibleCount() == 0)
        return;
    const int Border = BorderWidth();
    switch (FAutosizeStyle) {
    // The navigator grows to the rightmost button's right edge and the lowest button's bottom,
    // plus the border: with no bevels, a rightmost button at Left 200 and Width 25 gives a width
    // of 225.
    case asSizeNavigator: {
        const TwwNavButton* Right = FButtons->RightmostButton();
        const TwwNavButton* Low = FButtons->LowestButton();
        SetBounds(Left(), Top(), Border + Right->Left() + Right->Width(),
                  Border + Low->Top() + Low->Height());
        break;
    }
    case asSizeNavButtons: {
        std::vector<TwwNavButton*> Shown;
        std::vector<TwwNavSlot> Slots;
        for (int I = 0; I < FButtons->VisibleCount(); ++I) {
            TwwNavButton* Button = FButtons->VisibleItems(I);
            Shown.push_back(Button);
            Slots.push_back(TwwNavSlot{Button->Width(), Button->Height(), Button->LineBreak()});
        }
        const std::vector<TSize> Sizes = SizeNavButtons(Slots, FLayout, Width(), Height(), Border);
        // Positions are kept and only sizes change; BeginUpdate makes AlignControls skip Layout
        // for each SetBounds until EndUpdate.
        FButtons->BeginUpdate();
        for (std::size_t I = 0; I < Shown.size(); ++I)
            Shown[I]->SetBounds(Shown[I]->Left(), Shown[I]->Top(), Sizes[I].cx, Sizes[I].cy);
        FButtons->EndUpdate();
        break;
    }
    case asNone:
        break;
    }
}

void TwwDBNavigator::AlignControls(TControl* AControl, TRect& Rect)
{
    TwwCustomTransparentPanel::AlignControls(AControl, Rect);
    // Layout is skipped while loading or while the buttons are in an update, as during Autosize.
    if (!ComponentState().Contains(csLoading) && !FButtons->Updating())
        FButtons->Layout();
}

void TwwDBNavigator::CreateWnd()
{
    TwwCustomTransparentPanel::CreateWnd();
    // The data link is reattached when the window is created, then the buttons are arranged before
    // the navigator autosizes to them.
    FDataLink->SetDataSource(FDataSource);
    FButtons->Arrange();
    Autosize();
}

void TwwDBNavigator::Loaded()
{
    TwwCustomTransparentPanel::Loaded();
    // After loading, Flat and the image list are pushed to the buttons, the latter only to those
    // without shared glyphs and with an image index.
    for (int I = 0; I < FButtons->Count(); ++I) {
        TwwNavButton* Button = FButtons->Items(I);
        Button->SetFlat(FFlat);
        if (!Button->UsesSharedGlyphs() && Button->ImageIndex() != -1)
            Button->SetImages(FImageList);
    }
    FButtons->Layout();
    FButtons->UpdateStates(ucOther);
}

void TwwDBNavigator::Paint()
{
    // Only the first paint does this. When there are no buttons outside loading, the defaults are
    // added, and a navigator still at width 1 is sized to the total button width and the first
    // button's height, with the parent repainted.
    if (!FPainted) {
        FPainted = true;
        if (FButtons->Count() == 0 && !ComponentState().Contains(csLoading)) {
            FButtons->AddDefaultButtons();
            if (Width() == 1) {
                SetBounds(Left(), Top(), TotalButtonWidth(), FButtons->Items(0)->Height());
                if (Parent() != nullptr)
                    Parent()->Repaint();
            }
        }
        FButtons->Layout();
    }
    TwwCustomTransparentPanel::Paint();
}

// ---- settings passed to the buttons

void TwwDBNavigator::SetAutosizeStyle(TwwNavAutoSizeStyle Value)
{
    // An unchanged value returns early and causes no relayout.
    if (Value == FAutosizeStyle)
        return;
    FAutosizeStyle = Value;
    if (!ComponentState().Contains(csLoading))
        FButtons->Layout();
}

void TwwDBNavigator::SetLayout(TwwNavLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    if (!ComponentState().Contains(csLoading))
        FButtons->Layout();
}

void TwwDBNavigator::SetFlat(bool Value)
{
    FFlat = Value;
    for (int I = 0; I < FButtons->Count(); ++I)
        FButtons->Items(I)->SetFlat(Value);
}

void TwwDBNavigator::SetImageList(TImageList* Value)
{
    FImageList = Value;
    for (int I = 0; I < FButtons->Count(); ++I) {
        TwwNavButton* Button = FButtons->Items(I);
        if (!Button->UsesSharedGlyphs() && Button->ImageIndex() != -1)
            Button->SetImages(Value);
    }
}

void TwwDBNavigator::SetMoveBy(int Value)
{
    // Old is kept to recognise hints generated from the previous number: going from 10 to 20, a
    // hint equal to IntlHint for 10 becomes IntlHint for 20, and any other hint is passed to
    // FormatPageHint with 20.
    const int Old = FMoveBy;
    FMoveBy = Value;
    for (int I = 0; I < FButtons->Count(); ++I) {
        TwwNavButton* Button = FButtons->Items(I);
        if (Button->Style() != nbsPriorPage && Button->Style() != nbsNextPage)
            continue;
        // The texts of TwwIntl follow the new number; a hint set by hand only fills a placeholder.
        if (Button->Hint() == wwnav::IntlHint(Button->Style(), Old))
            Button->SetHint(wwnav::IntlHint(Button->Style(), Value));
        else
            Button->SetHint(wwnav::FormatPageHint(Button->Hint(), Value));
    }
}

void TwwDBNavigator::SetOptions(TwwNavOptions Value)
{
    // Hints are reset only when noUseInternationalText is newly switched on outside loading;
    // switching it off leaves the hints as they are.
    const bool Intl =
        Value.Contains(noUseInternationalText) && !FOptions.Contains(noUseInternationalText);
    FOptions = Value;
    if (Intl && !ComponentState().Contains(csLoading))
        for (int I = 0; I < FButtons->Count(); ++I)
            FButtons->Items(I)->SetHint(FButtons->Items(I)->GetHint());
}

void TwwDBNavigator::SetShowHint(bool Value)
{
    TwwCustomTransparentPanel::SetShowHint(Value);
    for (int I = 0; I < FButtons->Count(); ++I)
        FButtons->Items(I)->SetShowHint(Value);
}

void TwwDBNavigator::SetRepeatInterval(const TwwNavRepeatInterval* Value)
{
    FRepeatInterval->Assign(Value);
}

void TwwDBNavigator::SetEnabled(bool Value)
{
    TwwCustomTransparentPanel::SetEnabled(Value);
    for (int I = 0; I < FButtons->Count(); ++I)
        FButtons->Items(I)->SetEnabled(Value);
    // Enabling switches every button on, so the states are re-evaluated against the dataset
    // afterwards.
    if (Value)
        FButtons->UpdateStates(ucOther);
}

void TwwDBNavigator::SetName(const std::string& NewName)
{
    const std::string Old = Name();
    TwwCustomTransparentPanel::SetName(NewName);
    // Buttons whose names start with the old navigator name get the new prefix: renaming Nav1 to
    // Nav2 turns Nav1Next into Nav2Next. Nothing is renamed when the old name was empty or is
    // unchanged.
    if (Old.empty() || Old == NewName)
        return;
    for (int I = 0; I < FButtons->Count(); ++I) {
        TwwNavButton* Button = FButtons->Items(I);
        if (Button->Name().size() >= Old.size() && Button->Name().compare(0, Old.size(), Old) == 0)
            Button->SetName(NewName + Button->Name().substr(Old.size()));
    }
}

void TwwDBNavigator::CMDialogChar(TMessage& Message)
{
    // Accelerators are ignored unless the parent is showing; the first enabled, visible button
    // whose caption matches is clicked, and Result 1 marks the character as handled.
    if (Parent() == nullptr || !Parent()->Showing())
        return;
    for (int I = 0; I < FButtons->Count(); ++I) {
        TwwNavButton* Button = FButtons->Items(I);
        if (IsAccel(static_cast<unsigned>(Message.WParam), Button->Caption()) &&
            Button->Enabled() && Button->Visible()) {
            Button->Click();
            Message.Result = 1;
            return;
        }
    }
}
