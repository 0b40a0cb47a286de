// dataaware/grid/wwcheckbox.cpp: the check box's settings, window, messages and its data-aware
// forms; the painting is in wwcheckboxpaint.cpp.
#include "dataaware/grid/wwcheckbox.h"

#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwcontroller.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/rtl/action.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {

// Registers the TCheckBoxState names and the published properties of TwwCheckBox. Each Default or
// Stored call applies to the Property just before it.
void PublishCheckBox()
{
    // A function-local static is initialised once, even when several threads call this at once, so
    // later calls skip the registration.
    static const bool Done = [] {
        PublishWinButtonIndents();
        RegisterEnumeration<TCheckBoxState>({"cbUnchecked", "cbChecked", "cbGrayed"});
        using B = TwwCheckBox;
        TPublished<B>()
            .Property("Controller", &B::Controller, &B::SetController)
            .Property("DisableThemes", &B::DisableThemes, &B::SetDisableThemes)
            .Default(false)
            .Property("AlwaysTransparent", &B::AlwaysTransparent, &B::SetAlwaysTransparent)
            .Default(false)
            .Property("Frame", &B::Frame, &B::SetFrame)
            .Property("DynamicCaption", &B::DynamicCaption, &B::SetDynamicCaption)
            .Default(false)
            .Property("ValueChecked", &B::ValueChecked, &B::SetValueChecked)
            .Default("True")
            .Property("ValueUnchecked", &B::ValueUnchecked, &B::SetValueUnchecked)
            .Default("False")
            .Property("DisplayValueChecked", &B::DisplayValueChecked, &B::SetDisplayValueChecked)
            .Stored([](const B& Box) { return Box.IsDisplayValueCheckedStored(); })
            .Property("DisplayValueUnchecked", &B::DisplayValueUnchecked,
                      &B::SetDisplayValueUnchecked)
            .Stored([](const B& Box) { return Box.IsDisplayValueUncheckedStored(); })
            .Property("ShowFocusRect", &B::ShowFocusRect, &B::SetShowFocusRect)
            .Default(true)
            .Property("NullAndBlankState", &B::NullAndBlankState, &B::SetNullAndBlankState)
            .Default(cbUnchecked)
            .Property("Indents", &B::Indents, &B::SetIndents)
            .Property("Images", &B::Images, &B::SetImages)
            .Property("CenterTextVertically", &B::CenterTextVertically, &B::SetCenterTextVertically)
            .Default(true)
            .Property("DataField", &B::DataField, &B::SetDataField)
            .Property("DataSource", &B::DataSource, &B::SetDataSource)
            .Property("ShowText", &B::ShowText, &B::SetShowText)
            .Default(true)
            .Property("ReadOnly", &B::ReadOnly, &B::SetReadOnly)
            .Default(false)
            .Property("Alignment", &B::Alignment, &B::SetAlignment, "TAlignment")
            .Default(taRightJustify)
            .Property("AllowGrayed", &B::AllowGrayed, &B::SetAllowGrayed)
            .Default(false)
            .Property("Caption", &B::Caption, &B::SetCaption, "TCaption")
            .Property("State", &B::State, &B::SetState)
            .Default(cbUnchecked)
            .Property("Action", &B::Action, &B::SetAction)
            .Property("ParentColor", &B::ParentColor, &B::SetParentColor)
            .Default(false)
            .Field("OnClick", &B::OnClick, "TNotifyEvent")
            .Field("OnMouseEnter", &B::OnMouseEnter, "TNotifyEvent")
            .Field("OnMouseLeave", &B::OnMouseLeave, "TNotifyEvent");
        return true;
    }();
    (void)Done;
}

} // namespace

void RegisterWwCheckBox()
{
    PublishCheckBox();
    // The class is registered only when its name is not yet found, so the call from every
    // constructor registers it a single time.
    if (GetClass("TwwCheckBox") == nullptr)
        RegisterClass<TwwCheckBox>();
}

// ---- TwwCustomCheckBox

const TMessageMap& TwwCustomCheckBox::ClassMessageMap()
{
    // The handlers are sorted at compile time; the map also links to TCustomCheckBox's map, for
    // the messages not listed here.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomCheckBox::CNDrawItem>(CN_DRAWITEM),
        OnMessage<&TwwCustomCheckBox::CNCommand>(CN_COMMAND),
        OnMessage<&TwwCustomCheckBox::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TwwCustomCheckBox::WMPaint>(WM_PAINT),
        OnMessage<&TwwCustomCheckBox::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwCustomCheckBox::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwCustomCheckBox::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TwwCustomCheckBox::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwCustomCheckBox::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TwwCustomCheckBox::BMSetCheck>(BM_SETCHECK),
        OnMessage<&TwwCustomCheckBox::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TwwCustomCheckBox::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwCustomCheckBox::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TwwCustomCheckBox::EMGetModify>(EM_GETMODIFY),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomCheckBox::ClassMessageMap};
    return Map;
}

// The edit frame and the indents are owned through unique_ptr and are given this control.
TwwCustomCheckBox::TwwCustomCheckBox(TComponent* AOwner)
    : TCustomCheckBox(AOwner), FFrame(std::make_unique<TwwEditFrame>(this)),
      FIndents(std::make_unique<TwwWinButtonIndents>(this))
{
}

TwwCustomCheckBox::~TwwCustomCheckBox()
{
    // The window goes first: its last messages may still paint.
    DestroyHandle();
    // Passing nullptr as the new controller unlinks this box from the controller it still holds.
    if (FController != nullptr)
        LinkToController(FController, nullptr, this);
}

// Only the pointer is kept; this setter asks for no removal notice from the list.
void TwwCustomCheckBox::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    Invalidate();
}

// The matching text has changed, so DataChange re-reads the field's state.
void TwwCustomCheckBox::SetValueChecked(const std::string& Value)
{
    FValueChecked = Value;
    DataChange();
}

void TwwCustomCheckBox::SetValueUnchecked(const std::string& Value)
{
    FValueUnchecked = Value;
    DataChange();
}

std::string TwwCustomCheckBox::DisplayValueChecked() const
{
    // An empty display value falls back to the stored value text, so the caption shows "True"
    // unless told otherwise.
    return FDisplayValueChecked.empty() ? FValueChecked : FDisplayValueChecked;
}

void TwwCustomCheckBox::SetDisplayValueChecked(const std::string& Value)
{
    FDisplayValueChecked = Value;
    Invalidate();
}

std::string TwwCustomCheckBox::DisplayValueUnchecked() const
{
    return FDisplayValueUnchecked.empty() ? FValueUnchecked : FDisplayValueUnchecked;
}

void TwwCustomCheckBox::SetDisplayValueUnchecked(const std::string& Value)
{
    FDisplayValueUnchecked = Value;
    Invalidate();
}

void TwwCustomCheckBox::SetDynamicCaption(bool Value)
{
    FDynamicCaption = Value;
    // Only turning it on rewrites the caption at once; turning it off leaves the last caption in
    // place.
    if (Value)
        StateChanged();
}

void TwwCustomCheckBox::SetShowFocusRect(bool Value)
{
    FShowFocusRect = Value;
    Invalidate();
}

void TwwCustomCheckBox::SetCenterTextVertically(bool Value)
{
    FCenterTextVertically = Value;
    Invalidate();
}

void TwwCustomCheckBox::SetShowText(bool Value)
{
    FShowText = Value;
    Invalidate();
}

void TwwCustomCheckBox::SetNullAndBlankState(TCheckBoxState Value)
{
    FNullAndBlankState = Value;
    DataChange();
}

void TwwCustomCheckBox::SetAlwaysTransparent(bool Value)
{
    FAlwaysTransparent = Value;
    Invalidate();
}

void TwwCustomCheckBox::SetShowAsButton(bool Value)
{
    FShowAsButton = Value;
    Invalidate();
}

void TwwCustomCheckBox::SetController(TwwController* Value)
{
    // After linking, a set controller passes its frame settings to this box, and an existing
    // window is recreated so they take effect.
    LinkToController(FController, Value, this);
    if (FController != nullptr) {
        FFrame->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

void TwwCustomCheckBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomCheckBox::Notification(AComponent, Operation);
    // Drops the controller pointer when that component is removed, so it is never used after it
    // goes.
    if (Operation == opRemove && AComponent == FController)
        FController = nullptr;
}

void TwwCustomCheckBox::Toggle()
{
    TCustomCheckBox::Toggle();
}

void TwwCustomCheckBox::StateChanged()
{
    // With DynamicCaption the caption follows the state, using the display texts.
    if (FDynamicCaption)
        SetCaption(
            wwcheckbox::CaptionOfState(State(), DisplayValueChecked(), DisplayValueUnchecked()));
    Invalidate();
}

TwwCustomDBGrid* TwwCustomCheckBox::HostGrid() const
{
    // The result is non-null only when the direct parent is a TwwCustomDBGrid.
    return dynamic_cast<TwwCustomDBGrid*>(Parent());
}

bool TwwCustomCheckBox::PaintedAsCopy() const
{
    // True only while the box paints a copy of itself (csPaintCopy) for a host grid.
    return ControlState().Contains(csPaintCopy) && HostGrid() != nullptr;
}

std::string TwwCustomCheckBox::GetCaptionText()
{
    // A copy painted in a grid shows the field's state rather than its own Caption.
    if (FDynamicCaption && PaintedAsCopy())
        return wwcheckbox::CaptionOfState(GetFieldState(), DisplayValueChecked(),
                                          DisplayValueUnchecked());
    return Caption();
}

bool TwwCustomCheckBox::IsMouseOverButton(bool NearButton)
{
    if (!HandleAllocated())
        return false;
    const TPoint At = ScreenToClient(GetCursorPos());
    TRect Box = GetButtonRect();
    // NearButton widens the button rectangle by 3 pixels on every side.
    if (NearButton)
        InflateRect(Box, 3, 3);
    return PtInRect(Box, At);
}

TCanvas* TwwCustomCheckBox::DrawingCanvas()
{
    return FOwnerDraw.Canvas();
}

wwcheckbox::TButtonPlacement TwwCustomCheckBox::ButtonPlacement()
{
    return wwcheckbox::PlacementOfAlignment(Alignment());
}

TRect TwwCustomCheckBox::GetButtonRect()
{
    wwcheckbox::TButtonPlace Place;
    // The image list's size replaces the default button size only when the list has at least one
    // image.
    if (TCustomImageList* List = GetImages(); List != nullptr && List->Count() > 0) {
        Place.Width = List->Width();
        Place.Height = List->Height();
    }
    Place.ExtraIndent = ExtraButtonIndent();
    Place.ButtonX = FIndents->ButtonX();
    Place.ButtonY = FIndents->ButtonY();
    Place.InGrid = HostGrid() != nullptr;
    Place.LeftFrameBorder = FFrame->Enabled() && FFrame->FocusBorders().Contains(efLeftBorder);
    Place.Placement = ButtonPlacement();
    Place.ClientWidth = ClientWidth();
    Place.ControlHeight = Height();
    return wwcheckbox::ButtonRect(Place);
}

void TwwCustomCheckBox::DoMouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
    // Repaints only when the edit frame is in effect, the box has no focus and entering with the
    // mouse is set to look like focus.
    if (FFrame->IsEditFrameInEffect() && !Focused() && FFrame->MouseEnterSameAsFocus())
        Invalidate();
}

void TwwCustomCheckBox::DoMouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    if (FFrame->IsEditFrameInEffect() && FFrame->MouseEnterSameAsFocus() && !Focused())
        Invalidate();
}

void TwwCustomCheckBox::CreateParams(TCreateParams& Params)
{
    TCustomCheckBox::CreateParams(Params);
    FOwnerDraw.AdjustParams(Params);
}

void TwwCustomCheckBox::CreateWnd()
{
    TCustomCheckBox::CreateWnd();
    FOwnerDraw.WindowCreated();
}

void TwwCustomCheckBox::KeyUp(Word& Key, TShiftState Shift)
{
    // Toggles on release only if CNKeyDown saw the press; focus changes clear the flag, so a space
    // pressed before focus arrived does not toggle.
    if (Key == VK_SPACE && FSpacePressed) {
        FSpacePressed = false;
        Toggle();
    }
    TCustomCheckBox::KeyUp(Key, Shift);
}

// ---- messages

void TwwCustomCheckBox::CNDrawItem(TMessage& Message)
{
    // LParam carries the draw item structure, and Result 1 marks the message as handled.
    DrawItem(*reinterpret_cast<const TDrawItemStruct*>(Message.LParam));
    Message.Result = 1;
}

void TwwCustomCheckBox::DrawItem(const TDrawItemStruct& Item)
{
    FOwnerDraw.DrawItem(
        Item, [this] { Paint(); }, FAlwaysTransparent);
}

// The state changes on button up and key up, not on the button's own click.
void TwwCustomCheckBox::CNCommand(TMessage&) {}

void TwwCustomCheckBox::CNKeyDown(TMessage& Message)
{
    // The press is only remembered outside design time, so Space does not toggle in the designer.
    if (Message.WParam == VK_SPACE && !ComponentState().Contains(csDesigning))
        FSpacePressed = true;
    // Escape with no pending change hands focus back to the grid and sends the key there. Result 1
    // is set and the base handler is not called.
    if (Message.WParam == VK_ESCAPE && HostGrid() != nullptr && !FModified) {
        // Back to the grid, which takes the key.
        TwwCustomDBGrid* Grid = HostGrid();
        if (Grid->CanFocus())
            Grid->SetFocus();
        Grid->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

// A copy in a grid's cell is painted without the frame.
void TwwCustomCheckBox::WMPaint(TMessage& Message)
{
    // The base handler paints only when PaintCopy does not take the message.
    if (!FOwnerDraw.PaintCopy(
            Message, [this] { Paint(); }, false, FAlwaysTransparent))
        Inherited(Message);
}

void TwwCustomCheckBox::WMEraseBkgnd(TMessage& Message)
{
    // The parent shows through when the box is transparent and unfocused, or when
    // AlwaysTransparent is set.
    const bool ShowsParent = (FOwnerDraw.TransparentInEffect() && !Focused()) || FAlwaysTransparent;
    if (!FOwnerDraw.LeaveUnerased(Message, PaintedAsCopy(), ShowsParent))
        Inherited(Message);
}

void TwwCustomCheckBox::WMLButtonDown(TMessage& Message)
{
    FMouseDown = true;
    // Focus is taken before the base handler runs, so the box is focused by the time the press is
    // processed.
    if (CanFocus() && !Focused())
        SetFocus();
    Inherited(Message);
    Invalidate();
}

void TwwCustomCheckBox::WMLButtonUp(TMessage& Message)
{
    FMouseDown = false;
    Inherited(Message);
    const TPoint At{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
    bool Hit = PtInRect(ClientRect(), At);
    // In a grid the hit area is the button inflated by 3 pixels rather than the whole client area.
    if (HostGrid() != nullptr) {
        TRect Near = GetButtonRect();
        InflateRect(Near, 3, 3);
        Hit = PtInRect(Near, At);
    }
    // A toggle needs a hit outside design time and MayToggleByMouse's consent.
    if (Hit && !ComponentState().Contains(csDesigning) && MayToggleByMouse())
        Toggle();
    Invalidate();
}

void TwwCustomCheckBox::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // Clears the pending space so a press from before focus cannot toggle.
    FSpacePressed = false;
    Invalidate();
}

void TwwCustomCheckBox::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    FSpacePressed = false;
    // Both pending flags are cleared so a release after focus is lost does nothing.
    FMouseDown = false;
    Invalidate();
}

void TwwCustomCheckBox::BMSetCheck(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TwwCustomCheckBox::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TwwCustomCheckBox::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    DoMouseEnter();
}

void TwwCustomCheckBox::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    DoMouseLeave();
}

void TwwCustomCheckBox::EMGetModify(TMessage& Message)
{
    // Reports 1 while there is an unsaved change and 0 otherwise.
    Message.Result = FModified ? 1 : 0;
}

// ---- TwwDBCustomCheckBox

const TMessageMap& TwwDBCustomCheckBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomCheckBox::CMExit>(CM_EXIT),
        OnMessage<&TwwDBCustomCheckBox::CMGetDataLink>(CM_GETDATALINK),
        OnMessage<&TwwDBCustomCheckBox::WMSetFocus>(WM_SETFOCUS),
    });
    // Messages not listed here go on to TwwCustomCheckBox's map.
    static constexpr TMessageMap Map{Handlers, &TwwCustomCheckBox::ClassMessageMap};
    return Map;
}

TwwDBCustomCheckBox::TwwDBCustomCheckBox(TComponent* AOwner)
    : TwwCustomCheckBox(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    // The data link calls back into DataChange when the record changes and into UpdateData when
    // the field must be written.
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject*) { DataChange(); };
    FDataLink->OnUpdateData = [this](TObject*) { UpdateData(); };
}

TwwDBCustomCheckBox::~TwwDBCustomCheckBox()
{
    // The callbacks are cleared first, so detaching from the data source cannot call back into a
    // box being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TwwDBCustomCheckBox::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwDBCustomCheckBox::SetDataSource(TDataSource* Value)
{
    FDataLink->SetDataSource(Value);
    // FreeNotification makes Notification hear of the source's removal, and DataChange then shows
    // the new source's value.
    if (Value != nullptr)
        Value->FreeNotification(this);
    DataChange();
}

const std::string& TwwDBCustomCheckBox::DataField() const
{
    return FDataLink->FieldName();
}

void TwwDBCustomCheckBox::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
    DataChange();
}

bool TwwDBCustomCheckBox::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TwwDBCustomCheckBox::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
}

TField* TwwDBCustomCheckBox::Field() const
{
    return FDataLink->Field();
}

bool TwwDBCustomCheckBox::IsBound() const
{
    // Bound means that a data source and a field name are both set, whether or not the field is
    // found.
    return DataSource() != nullptr && !DataField().empty();
}

void TwwDBCustomCheckBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwCustomCheckBox::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == DataSource())
        FDataLink->SetDataSource(nullptr);
}

TCheckBoxState TwwDBCustomCheckBox::GetFieldState()
{
    TField* F = Field();
    // Bound with no field yet found shows NullAndBlankState, while an unbound box keeps its own
    // state. A null field also shows NullAndBlankState. Boolean fields map directly, and other
    // fields match their text against ValueChecked and ValueUnchecked.
    if (F == nullptr)
        return IsBound() ? NullAndBlankState() : State();
    if (F->IsNull())
        return NullAndBlankState();
    if (F->DataType() == ftBoolean)
        return F->AsBoolean() ? cbChecked : cbUnchecked;
    return wwcheckbox::StateOfText(F->EditText(), ValueChecked(), ValueUnchecked(),
                                   NullAndBlankState());
}

void TwwDBCustomCheckBox::DataChange()
{
    // Clicks are disabled while the state is set from the field, so the change fires no click. The
    // old setting comes back on both the normal path and the exception path.
    const bool Was = ClicksDisabled();
    SetClicksDisabled(true);
    try {
        SetState(GetFieldState());
    } catch (...) {
        SetClicksDisabled(Was);
        throw;
    }
    SetClicksDisabled(Was);
    TDataSet* DataSet = FDataLink->DataSet();
    // The modified flag clears only when there is no dataset or it is browsing, not while a record
    // is being edited.
    if (DataSet == nullptr || DataSet->State() == dsBrowse)
        SetModified(false);
}

void TwwDBCustomCheckBox::UpdateData()
{
    TField* F = Field();
    if (F == nullptr)
        return;
    // Grayed writes a null value. Boolean fields take true or false, and other fields take the
    // text from wwcheckbox::FirstValue of ValueChecked or ValueUnchecked.
    if (State() == cbGrayed)
        F->Clear();
    else if (F->DataType() == ftBoolean)
        F->SetAsBoolean(State() == cbChecked);
    else
        F->SetEditText(
            wwcheckbox::FirstValue(State() == cbChecked ? ValueChecked() : ValueUnchecked()));
}

void TwwDBCustomCheckBox::Toggle()
{
    if (IsBound()) {
        // A bound box toggles only once its dataset has entered edit mode; it then tells the link
        // the field is modified and marks the box as modified.
        if (!FDataLink->Edit())
            return;
        TwwCustomCheckBox::Toggle();
        FDataLink->Modified();
        SetModified(true);
        return;
    }
    // An unbound box toggles unless the data link's ReadOnly is set.
    if (!ReadOnly())
        TwwCustomCheckBox::Toggle();
}

void TwwDBCustomCheckBox::KeyPress(char& Key)
{
    TwwCustomCheckBox::KeyPress(Key);
    // Backspace or Space puts the dataset into edit; Escape resets the link to the field's value
    // and clears the modified flag.
    if (Key == 8 || Key == ' ')
        FDataLink->Edit();
    else if (Key == 27) {
        FDataLink->Reset();
        SetModified(false);
    }
}

void TwwDBCustomCheckBox::CMExit(TMessage& Message)
{
    try {
        // Pending changes are written on exit. If that fails, focus returns to the box, the
        // exception goes on and the base exit handler does not run.
        FDataLink->UpdateRecord();
    } catch (...) {
        if (CanFocus())
            SetFocus();
        throw;
    }
    Inherited(Message);
}

void TwwDBCustomCheckBox::CMGetDataLink(TMessage& Message)
{
    // Answers with this box's field data link.
    AnswerDataLink(Message, FDataLink.get());
}

void TwwDBCustomCheckBox::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // Gaining focus with a field present starts with no pending change.
    if (Field() != nullptr)
        SetModified(false);
}

bool TwwDBCustomCheckBox::ExecuteAction(TBasicAction* Action)
{
    // The data link is asked only when the base does not handle the action.
    return TwwCustomCheckBox::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TwwDBCustomCheckBox::UpdateAction(TBasicAction* Action)
{
    return TwwCustomCheckBox::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}

// ---- TwwCheckBox

TwwCheckBox::TwwCheckBox(TComponent* AOwner) : TwwDBCustomCheckBox(AOwner)
{
    // Registration runs from each constructor but takes effect once, through the checks in
    // RegisterWwCheckBox.
    RegisterWwCheckBox();
}
