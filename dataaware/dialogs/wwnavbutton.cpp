/*
 * A speed button that lives on a navigator. A click runs Act, which does what the Style says to
 * the navigator's dataset: it moves, edits, saves or restores a bookmark, or runs a dialog that
 * DialogFor finds or makes and then keeps. UpdateState gathers the dataset's state and lets
 * NavButtonEnabled decide the enabled state, after the user's handler has had its say. A moving
 * style repeats while held through a timer, which starts at the initial delay and then runs at the
 * repeat interval. Glyphs come in pairs from the shared list at index 2 × style until an explicit
 * index switches the button to the navigator's ImageList.
 */
#include "dataaware/dialogs/wwnavbutton.h"

#include "dataaware/base/wwframedraw.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wwnavbuttons.h"
#include "dataaware/dialogs/wwnavdatalink.h"
#include "dataaware/dialogs/wwnavenabling.h"
#include "dataaware/dialogs/wwnavglyphs.h"
#include "dataaware/dialogs/wwnavhints.h"
#include "platform/db/datasource.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <cstdlib>

// Adds CM_MOUSELEAVE. Other messages fall through to TwwSpeedButton's map.
const TMessageMap& TwwNavButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwNavButton::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TwwSpeedButton::ClassMessageMap};
    return Map;
}

void PublishWwNavButton()
{
    // The initialiser of a function-local static runs once, so publishing happens once however
    // many buttons are made.
    static const bool Done = [] {
        RegisterEnumeration<TwwNavButtonStyle>(
            {"nbsFirst", "nbsPrior", "nbsNext", "nbsLast", "nbsInsert", "nbsDelete", "nbsEdit",
             "nbsPost", "nbsCancel", "nbsRefresh", "nbsPriorPage", "nbsNextPage", "nbsSaveBookmark",
             "nbsRestoreBookmark", "nbsFilterDialog", "nbsRecordViewDialog", "nbsLocateDialog",
             "nbsSearchDialog", "nbsCustom"});
        TPublished<TwwNavButton>()
            .Property("Style", &TwwNavButton::Style, &TwwNavButton::SetStyle)
            .Default(nbsFirst)
            .Property("Dialog", &TwwNavButton::Dialog, &TwwNavButton::SetDialog)
            // Only a button on a navigator has a place among buttons.
            .Property("Index", &TwwNavButton::GetIndex, &TwwNavButton::SetIndex)
            .Stored([](const TwwNavButton& Button) { return Button.Navigator() != nullptr; })
            .Property("LineBreak", &TwwNavButton::LineBreak, &TwwNavButton::SetLineBreak)
            .Default(false)
            // A new button shows its style's two shared glyphs.
            .Property("NumGlyphs", &TwwNavButton::NumGlyphs, &TwwNavButton::SetNumGlyphs)
            .Default(2)
            .Field("OnAfterCreateDialog", &TwwNavButton::OnAfterCreateDialog)
            .Field("OnRowChanged", &TwwNavButton::OnRowChanged)
            .Field("OnUpdateState", &TwwNavButton::OnUpdateState);
        RegisterClass<TwwNavButton>();
        return true;
    }();
    (void)Done;
}

TwwNavButton::TwwNavButton(TComponent* AOwner) : TwwSpeedButton(AOwner)
{
    PublishWwNavButton();
    UseDefaultGlyph();
}

TwwNavButton::~TwwNavButton()
{
    // Destroying marks the button as going away, so RepaintTransparent does nothing during
    // teardown. Stopping the timer keeps it from ticking into a dying button.
    Destroying();
    StopRepeat();
    // Leaves the navigator while still a button, so that its list forgets it.
    if (Parent() != nullptr)
        Parent()->RemoveControl(this);
}

// ---- where the button is

TwwDBNavigator* TwwNavButton::Navigator() const
{
    return dynamic_cast<TwwDBNavigator*>(Parent());
}

TwwDBNavigator* TwwNavButton::GetNavigator() const
{
    if (TwwDBNavigator* Result = Navigator())
        return Result;
    // The error goes through the application's handler, and then Abort ends the call, so callers
    // such as Act never receive nil.
    try {
        throw EInvalidPointer("Parent propety of TwwNavButton not defined");
    } catch (const Exception&) {
        if (Application != nullptr)
            Application->HandleException(const_cast<TwwNavButton*>(this));
    }
    Abort();
}

TwwNavButtons* TwwNavButton::GetButtons() const
{
    // A list that made the button comes before its parent's.
    if (FMadeBy != nullptr)
        return FMadeBy;
    TwwDBNavigator* Nav = Navigator();
    return Nav != nullptr ? Nav->Buttons() : nullptr;
}

void TwwNavButton::SetParent(TWinControl* AParent)
{
    // A nil parent (removal) is let through. Any other parent that is not a navigator shows an
    // error and aborts before the parent changes.
    if (AParent != nullptr && dynamic_cast<TwwDBNavigator*>(AParent) == nullptr) {
        MessageDlg("Parent of TwwNavButton must be TwwDBNavigator", mtError, {mbOK}, 0);
        Abort();
    }
    TwwSpeedButton::SetParent(AParent);
}

int TwwNavButton::GetIndex() const
{
    TwwDBNavigator* Nav = Navigator();
    if (Nav == nullptr)
        return -1;
    const int Index = Nav->Buttons()->IndexOf(this);
    // A navigator that does not hold its own child in its list is an error, not -1.
    if (Index < 0)
        throw EInvalidOperation("Button parameter of RetrieveIndex not in Buttons list");
    return Index;
}

void TwwNavButton::SetIndex(int Value)
{
    TwwDBNavigator* Nav = Navigator();
    // The same index returns without a relayout.
    if (Nav == nullptr || Value == GetIndex())
        return;
    Nav->Buttons()->Move(this, Value);
    Nav->Buttons()->Layout();
}

void TwwNavButton::SetLineBreak(bool Value)
{
    if (Value == FLineBreak)
        return;
    FLineBreak = Value;
    if (TwwDBNavigator* Nav = Navigator())
        Nav->Buttons()->Layout();
}

void TwwNavButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Measured before the base call changes Left and Top.
    const bool Moved = ALeft != Left() || ATop != Top();
    TwwSpeedButton::SetBounds(ALeft, ATop, AWidth, AHeight);
    TwwDBNavigator* Nav = Navigator();
    // Only a designer's move counts. Moves while loading, or while the list reports Updating, do
    // not reach DesignMoved, so the list's own layout does not feed back into it.
    if (!Moved || Nav == nullptr || !ComponentState().Contains(csDesigning) ||
        ComponentState().Contains(csLoading) || Nav->Buttons()->Updating())
        return;
    Nav->Buttons()->DesignMoved(this);
}

bool TwwNavButton::IsInsideNavigator() const
{
    TwwDBNavigator* Nav = Navigator();
    if (Nav == nullptr)
        return false;
    // Lies entirely within the navigator, from 0,0 to its Width and Height.
    return Left() >= 0 && Top() >= 0 && Left() + Width() <= Nav->Width() &&
           Top() + Height() <= Nav->Height();
}

// ---- style, dialog, glyph and hint

void TwwNavButton::SetStyle(TwwNavButtonStyle Value)
{
    if (Value == FStyle)
        return;
    const TwwNavButtonStyle Old = FStyle;
    FStyle = Value;
    // While loading only the style is stored. Loaded restores the glyph, and the hint is left as
    // streamed.
    if (ComponentState().Contains(csLoading))
        return;
    UseDefaultGlyph();
    // A hint that was the old style's own text follows the style; one set by hand stays.
    TwwDBNavigator* Nav = Navigator();
    const int MoveBy = Nav != nullptr ? Nav->MoveBy() : 10;
    // An empty hint, or one equal to the old style's own text, takes the new style's text. Any
    // other hint goes through GetHint with the navigator's international-text option.
    if (Hint().empty() || Hint() == wwnav::IntlHint(Old, MoveBy))
        SetHint(wwnav::IntlHint(Value, MoveBy));
    else
        SetHint(GetHint());
    UpdateState(ucOther);
}

void TwwNavButton::SetDialog(TwwCustomDialog* Value)
{
    if (Value == FDialog.Get())
        return;
    // A dialog this button owns is deleted when replaced, and one owned elsewhere is only dropped.
    // The reference is cleared before the delete, so the deletion never sees it still pointing at
    // the dialog.
    if (FDialog.Get() != nullptr && FDialog->Owner() == this) {
        TwwCustomDialog* Owned = FDialog;
        FDialog = nullptr;
        delete Owned;
    }
    FDialog = Value;
    if (Value != nullptr) {
        const std::string ClassName = Value->ClassName();
        TwwNavButtonStyle Named;
        // A dialog class named "Tww" plus a dialog style's name switches the button to that style.
        if (ClassName.size() > 3 && SameText(ClassName.substr(0, 3), "Tww") &&
            wwnav::StyleFromName(ClassName.substr(3), Named) && wwnav::IsDialogStyle(Named))
            SetStyle(Named);
    }
    UpdateState(ucOther);
}

std::string TwwNavButton::GetHint() const
{
    TwwDBNavigator* Nav = Navigator();
    const bool UseIntl = Nav != nullptr && Nav->Options().Contains(noUseInternationalText);
    return wwnav::ButtonHint(Hint(), UseIntl, FStyle, Nav != nullptr ? Nav->MoveBy() : 10);
}

void TwwNavButton::UseDefaultGlyph()
{
    // A custom button keeps its own face, and while loading Loaded takes care of the glyph.
    if (FStyle == nbsCustom || ComponentState().Contains(csLoading))
        return;
    FSharedGlyphs = true;
    SetImages(wwnav::NavGlyphs());
    // Each style has two images. Example: a style of ordinal 3 starts at image 6.
    TwwSpeedButton::SetImageIndex(2 * static_cast<int>(FStyle));
    SetNumGlyphs(2);
}

int TwwNavButton::ImageIndex() const
{
    // Shared glyphs read as -1, so their index into the shared list is never taken as an index
    // into the navigator's ImageList.
    return FSharedGlyphs ? -1 : TwwSpeedButton::ImageIndex();
}

void TwwNavButton::SetImageIndex(int Value)
{
    // -1 on a non-custom button outside loading goes back to the shared glyphs. While loading, or
    // on a custom button, it clears the image.
    if (Value == -1) {
        if (!ComponentState().Contains(csLoading) && FStyle != nbsCustom) {
            UseDefaultGlyph();
            return;
        }
        FSharedGlyphs = false;
        TwwSpeedButton::SetImageIndex(-1);
        return;
    }
    FSharedGlyphs = false;
    TwwDBNavigator* Nav = Navigator();
    SetImages(Nav != nullptr ? Nav->ImageList() : nullptr);
    TwwSpeedButton::SetImageIndex(Value);
}

void TwwNavButton::ClearGlyph()
{
    FSharedGlyphs = false;
    SetImages(nullptr);
    TwwSpeedButton::SetImageIndex(-1);
}

void TwwNavButton::Loaded()
{
    TwwSpeedButton::Loaded();
    // The shared glyph again for the style read; the number of images stays as read.
    if (FSharedGlyphs && FStyle == nbsCustom) {
        ClearGlyph();
    } else if (FSharedGlyphs) {
        SetImages(wwnav::NavGlyphs());
        TwwSpeedButton::SetImageIndex(2 * static_cast<int>(FStyle));
    }
    TwwDBNavigator* Nav = Navigator();
    if (Nav != nullptr && Nav->Options().Contains(noUseInternationalText))
        SetHint(GetHint());
}

void TwwNavButton::AutoName()
{
    TwwDBNavigator* Nav = Navigator();
    // Only an unnamed button on a named navigator that has an owner gets a name.
    if (!Name().empty() || Nav == nullptr || Nav->Name().empty() || Owner() == nullptr)
        return;
    const std::string Base =
        Nav->Name() + (FStyle == nbsCustom ? "Button" : wwnav::StyleName(FStyle));
    // Tries the base name, then the base with 1, 2, … up to 999, skipping names that are taken or
    // that SetName refuses. If all of them fail, the button stays unnamed.
    for (int N = 0; N < 1000; ++N) {
        const std::string Candidate = N == 0 ? Base : Base + std::to_string(N);
        if (Owner()->FindComponent(Candidate) != nullptr)
            continue;
        try {
            SetName(Candidate);
            return;
        } catch (const EComponentError&) {
        }
    }
}

void TwwNavButton::SetName(const std::string& NewName)
{
    TwwSpeedButton::SetName(NewName);
    // The editor hears of the name only after it has been set.
    if (FNameChanged)
        FNameChanged(this);
}

// ---- enabling

void TwwNavButton::UpdateState(TwwUpdateCause Cause)
{
    TwwDBNavigator* Nav = Navigator();
    const bool Was = Enabled();
    // The handler runs first. If it throws, the update stops with the enabled state as it was.
    if (OnUpdateState) {
        try {
            OnUpdateState(Nav, this, Cause);
        } catch (const Exception&) {
            return;
        }
    }
    if (Cause == ucDataSetChanged && OnRowChanged)
        OnRowChanged(this);
    // A handler that changed Enabled keeps its choice. Custom buttons and buttons off a navigator
    // are left to the handler alone.
    if (Enabled() != Was || FStyle == nbsCustom || Nav == nullptr)
        return;
    TwwNavDataState S;
    TDataSet* D = Nav->GetDataSet(false);
    S.HasDataSet = D != nullptr;
    // Inactive when there is no dataset, the link is inactive or the navigator is disabled. The
    // other fields then keep TwwNavDataState's defaults.
    S.Active = S.HasDataSet && Nav->DataLink()->Active() && Nav->Enabled();
    if (S.Active) {
        S.Bof = D->Bof();
        S.Eof = D->Eof();
        S.CanModify = D->CanModify();
        S.Editing = Nav->DataLink()->Editing();
        // A button with no dialog assigned counts as usable.
        S.DialogUsable = FDialog.Get() == nullptr || FDialog->GetPrimaryDataSet() != nullptr;
        if (FStyle == nbsRestoreBookmark)
            S.BookmarkSaved = Nav->HasSavedBookmark(D);
    }
    // The current state goes in too, so NavButtonEnabled can keep it for causes it does not
    // decide.
    SetEnabled(NavButtonEnabled(FStyle, Cause, S, Enabled()));
}

void TwwNavButton::SetEnabled(bool Value)
{
    if (Value == Enabled())
        return;
    TwwSpeedButton::SetEnabled(Value);
    // The transparent background is repainted because the face changed.
    RepaintTransparent();
}

void TwwNavButton::RepaintTransparent()
{
    TwwDBNavigator* Nav = Navigator();
    if (Nav != nullptr && Nav->Transparent() && !ComponentState().Contains(csDestroying))
        InvalidateUnderTransparentParents(this, Nav->TransparentClearsBackground());
}

// ---- what a click does

void TwwNavButton::Click()
{
    TwwSpeedButton::Click();
    try {
        // An error ends any repetition, so the timer does not keep clicking into it, and the error
        // still goes on to the caller.
        Act();
    } catch (...) {
        StopRepeat();
        throw;
    }
}

void TwwNavButton::Act()
{
    // A custom button acts only through the base Click.
    if (FStyle == nbsCustom)
        return;
    TwwDBNavigator* Nav = GetNavigator();
    TDataSet* D = Nav->GetDataSet(true);
    switch (FStyle) {
    case nbsFirst:
        D->First();
        break;
    case nbsPrior:
        D->Prior();
        break;
    case nbsNext:
        D->Next();
        break;
    case nbsLast:
        D->Last();
        break;
    case nbsInsert:
        D->Insert();
        break;
    case nbsDelete:
        // With the noConfirmDelete option a message comes first, and any answer but OK leaves the
        // record alone.
        if (Nav->Options().Contains(noConfirmDelete) &&
            MessageDlg(CreateDefaultIntl()->Navigator()->ConfirmDeleteMessage(), mtConfirmation,
                       {mbOK, mbCancel}, 0) != mrOk)
            return;
        D->Delete();
        break;
    case nbsEdit:
        D->Edit();
        break;
    case nbsPost:
        D->Post();
        break;
    case nbsCancel:
        D->Cancel();
        break;
    case nbsRefresh:
        D->Refresh();
        break;
    case nbsPriorPage:
        // The absolute value makes Prior Page always go back, whatever the sign of MoveBy.
        // Example: MoveBy 10 or -10 gives -10.
        D->MoveBy(-std::abs(Nav->MoveBy()));
        break;
    case nbsNextPage:
        D->MoveBy(std::abs(Nav->MoveBy()));
        break;
    case nbsSaveBookmark:
        Nav->SaveBookmark(D);
        break;
    case nbsRestoreBookmark:
        Nav->RestoreBookmark(D);
        break;
    default:
        // Dialog styles end up here.
        if (TwwCustomDialog* Dlg = DialogFor(D))
            Dlg->Execute();
        break;
    }
}

TwwCustomDialog* TwwNavButton::DialogFor(TDataSet* DataSet)
{
    // An assigned or cached dialog comes first. At design time none is looked for or made.
    if (FDialog.Get() != nullptr)
        return FDialog;
    if (!wwnav::IsDialogStyle(FStyle) || ComponentState().Contains(csDesigning))
        return nullptr;
    TwwDBNavigator* Nav = GetNavigator();
    // A filter dialog is looked for and made among the dataset's components. Other dialogs are
    // looked for and made among the navigator's.
    TComponent* SearchOwner = FStyle == nbsFilterDialog ? static_cast<TComponent*>(DataSet)
                                                        : static_cast<TComponent*>(Nav);
    const TMetaClass* Class = GetClass("Tww" + wwnav::StyleName(FStyle));
    if (Class == nullptr || SearchOwner == nullptr)
        return nullptr;
    for (int I = 0; I < SearchOwner->ComponentCount(); ++I) {
        auto* Candidate = dynamic_cast<TwwCustomDialog*>(SearchOwner->Components(I));
        if (Candidate != nullptr && Class->IsInstance(Candidate) &&
            Candidate->GetPrimaryDataSet() == DataSet) {
            FDialog = Candidate;
            return Candidate;
        }
    }
    if (!Class->CanCreate())
        return nullptr;
    auto* Made = dynamic_cast<TwwCustomDialog*>(Class->Create(SearchOwner));
    if (Made == nullptr)
        return nullptr;
    // A search dialog's SearchTable gets the dataset, and any other dialog's DataSource gets the
    // navigator's data source. Each is set only when the property is a writable class property.
    const char* Link = FStyle == nbsSearchDialog ? "SearchTable" : "DataSource";
    const TPropInfo* Info = GetPropInfo(Made, Link);
    if (Info != nullptr && Info->Kind == tkClass && Info->SetObject) {
        if (FStyle == nbsSearchDialog)
            SetObjectProp(Made, Info, DataSet);
        else
            SetObjectProp(Made, Info, Nav->DataSource());
    }
    // Cached for later clicks. OnAfterCreateDialog fires only for a dialog made here.
    FDialog = Made;
    if (OnAfterCreateDialog)
        OnAfterCreateDialog(Made);
    return Made;
}

// ---- repeating while held

bool TwwNavButton::Repeating() const
{
    return FRepeatTimer && FRepeatTimer->Enabled();
}

void TwwNavButton::StartRepeat()
{
    TwwDBNavigator* Nav = Navigator();
    // Only moving styles on a navigator repeat.
    if (Nav == nullptr || !wwnav::IsMovingStyle(FStyle))
        return;
    if (!FRepeatTimer) {
        FRepeatTimer = std::make_unique<TTimer>(nullptr);
        FRepeatTimer->OnTimer = [this](TObject*) { RepeatTick(); };
    }
    // Disabling and enabling again restarts the countdown at the initial delay.
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(static_cast<Cardinal>(Nav->RepeatInterval()->InitialDelay()));
    FRepeatTimer->SetEnabled(true);
}

void TwwNavButton::StopRepeat()
{
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
}

void TwwNavButton::RepeatTick()
{
    TwwDBNavigator* Nav = Navigator();
    // Stops when the button is released, the pointer has left, or the button became disabled, for
    // example at the end of the data.
    if (Nav == nullptr || !MouseHeld() || !MouseInside() || !Enabled()) {
        StopRepeat();
        return;
    }
    // After the first tick the pace switches from the initial delay to the steady interval.
    FRepeatTimer->SetInterval(static_cast<Cardinal>(Nav->RepeatInterval()->Interval()));
    Click();
}

void TwwNavButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TwwSpeedButton::MouseDown(Button, Shift, X, Y);
    // Repeats only when the left button is still held after the base handling.
    if (Button == mbLeft && MouseHeld())
        StartRepeat();
    RepaintTransparent();
}

void TwwNavButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft)
        StopRepeat();
    TwwSpeedButton::MouseUp(Button, Shift, X, Y);
    RepaintTransparent();
}

void TwwNavButton::HeldMouseCrossed(bool Inside)
{
    // A held pointer that comes back in restarts at the initial delay.
    if (Inside)
        StartRepeat();
    else
        StopRepeat();
}

void TwwNavButton::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (Enabled())
        RepaintTransparent();
}

// ---- the design-time item

IwwNavButtonList* TwwNavButton::List()
{
    return GetButtons();
}

void TwwNavButton::SetNameChangeEvent(TwwNavNameChangeEvent Event)
{
    FNameChanged = std::move(Event);
}

void TwwNavButton::SetEditorEvents(std::function<void()> First, std::function<void()> Second)
{
    FEditorFirst = std::move(First);
    FEditorSecond = std::move(Second);
}
