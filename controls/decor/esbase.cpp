#include "controls/decor/esbase.h"

#include "platform/forms/form.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/ui/queue.h"

using namespace esbase;

namespace {

void PublishBase()
{
    static const bool Done = [] {
        TPublished<TEsLabelInfo>()
            .Property("OffsetX", &TEsLabelInfo::OffsetX, &TEsLabelInfo::SetOffsetX)
            .Property("OffsetY", &TEsLabelInfo::OffsetY, &TEsLabelInfo::SetOffsetY)
            .Property("Visible", &TEsLabelInfo::Visible, &TEsLabelInfo::SetVisible);
        TPublished<TEsAttachedLabel>().Property("EsControl", &TEsAttachedLabel::EsControl,
                                                &TEsAttachedLabel::SetEsControl);
        TPublished<TEsBase>()
            .Property("EsLabelInfo", &TEsBase::EsLabelInfo)
            .Field("OnMouseWheel", &TEsBase::OnMouseWheel, "TMouseWheelEvent");
        return true;
    }();
    (void)Done;
}

// Forms can store attached labels: the class is known by name from the start.
const bool LabelClassRegistered = [] {
    if (GetClass("TEsAttachedLabel") == nullptr)
        RegisterClass<TEsAttachedLabel>();
    return true;
}();

} // namespace

// TEsLabelInfo

void TEsLabelInfo::SetOffsetX(int Value)
{
    if (Value == FOffsetX)
        return;
    FOffsetX = Value;
    if (OnPositionChange)
        OnPositionChange();
}

void TEsLabelInfo::SetOffsetY(int Value)
{
    if (Value == FOffsetY)
        return;
    FOffsetY = Value;
    if (OnPositionChange)
        OnPositionChange();
}

void TEsLabelInfo::SetOffsets(int X, int Y)
{
    if (X == FOffsetX && Y == FOffsetY)
        return;
    FOffsetX = X;
    FOffsetY = Y;
    if (OnPositionChange)
        OnPositionChange();
}

void TEsLabelInfo::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    if (OnVisibleChange)
        OnVisibleChange(Value);
}

// TEsAttachedLabel

TEsAttachedLabel::TEsAttachedLabel(TComponent* AOwner) : TEsCustomLabel(AOwner)
{
    PublishBase();
    SetAutoSize(true);
    // The colours and layers of csText and apNone, kept as those presets.
    SetColorScheme(eslabel::csText);
    SetAppearance(eslabel::apNone);
    StorePresets(eslabel::apNone, eslabel::csText);
    SetParentFont(true);
    SetTransparent(false);
}

TEsAttachedLabel::TEsAttachedLabel(TComponent* AOwner, TWinControl* Control)
    : TEsAttachedLabel(AOwner)
{
    SetEsControl(Control);
}

void TEsAttachedLabel::SetEsControl(TWinControl* Value)
{
    if (Value == FEsControl)
        return;
    if (FEsControl != nullptr)
        FEsControl->RemoveFreeNotification(this);
    FEsControl = Value;
    if (FEsControl != nullptr)
        FEsControl->FreeNotification(this);
}

void TEsAttachedLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TEsCustomLabel::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FEsControl)
        FEsControl = nullptr;
}

void TEsAttachedLabel::Loaded()
{
    TEsCustomLabel::Loaded();
    ReportToControl();
}

void TEsAttachedLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TEsCustomLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
    ReportToControl();
}

void TEsAttachedLabel::ReportToControl()
{
    if (FEsControl == nullptr || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying))
        return;
    TComponent* Form = GetParentForm(this);
    if (Form == nullptr)
        Form = Owner();
    if (Form == nullptr)
        return;
    bool Found = false;
    for (int I = 0; I < Form->ComponentCount() && !Found; ++I)
        Found = Form->Components(I) == FEsControl;
    if (!Found)
        return;
    FEsControl->Perform(ES_ASSIGNLABEL, 0, reinterpret_cast<LPARAM>(this));
    PostMessage(FEsControl->Handle(), ES_RECORDLABELPOSITION, 0, 0);
}

// TEsLabelSide

TEsLabelSide::TEsLabelSide(TWinControl* Control)
    : FControl(Control), FInfo(std::make_unique<TEsLabelInfo>())
{
    FInfo->OnPositionChange = [this] {
        if (!Loading())
            PositionLabel();
    };
    FInfo->OnVisibleChange = [this](bool Visible) { VisibleChange(Visible); };
}

TEsLabelSide::~TEsLabelSide()
{
    FInfo->SetVisible(false);
    FInfo->OnPositionChange = nullptr;
    FInfo->OnVisibleChange = nullptr;
    if (FInfo->ALabel != nullptr)
        FInfo->ALabel->RemoveFreeNotification(FControl);
}

void TEsLabelSide::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation != opRemove || AComponent == nullptr || AComponent != FInfo->ALabel)
        return;
    // The label is gone either way: never keep a reference to it.
    FInfo->ALabel = nullptr;
    const TCustomForm* Form = GetParentForm(FControl);
    if (Form == nullptr || !Form->ComponentState().Contains(csDestroying))
        FInfo->StoreVisible(false);
}

void TEsLabelSide::PositionLabel()
{
    TEsAttachedLabel* Label = FInfo->ALabel;
    if (!FInfo->Visible() || Label == nullptr || Label->Parent() == nullptr || Loading())
        return;
    Label->SetBounds(FControl->Left() + FInfo->OffsetX(),
                     FControl->Top() + FInfo->OffsetY() - Label->Height(), Label->Width(),
                     Label->Height());
}

void TEsLabelSide::VisibleChange(bool Visible)
{
    TCustomForm* Form = GetParentForm(FControl);
    if (Loading() || Form == nullptr)
        return;
    RemoveLabel();
    if (!Visible)
        return;
    auto* Label = new TEsAttachedLabel(Form, FControl);
    FInfo->ALabel = Label;
    Label->FreeNotification(FControl);
    Label->SetParent(FControl->Parent());
    Label->SetCaption(FControl->Name() + "Label");
    FInfo->SetOffsets(0, 0);
    PositionLabel();
    Label->BringToFront();
    Label->SetAutoSize(false);
}

void TEsLabelSide::RemoveLabel()
{
    TEsAttachedLabel* Label = FInfo->ALabel;
    FInfo->ALabel = nullptr;
    if (Label != nullptr) {
        Label->RemoveFreeNotification(FControl);
        delete Label;
    }
}

void TEsLabelSide::ESPositionLabel()
{
    TEsAttachedLabel* Label = FInfo->ALabel;
    if (!FInfo->Visible() || Label == nullptr || Label->Parent() == nullptr || Loading())
        return;
    const int DX = Label->Left() - FControl->Left();
    const int DY = Label->Top() + Label->Height() - FControl->Top();
    if (DX != FInfo->OffsetX() || DY != FInfo->OffsetY())
        PositionLabel();
}

void TEsLabelSide::ESRecordLabelPosition()
{
    TEsAttachedLabel* Label = FInfo->ALabel;
    if (Label == nullptr || Label->Parent() == nullptr)
        return;
    FInfo->StoreVisible(true);
    FInfo->SetOffsets(Label->Left() - FControl->Left(),
                      Label->Top() + Label->Height() - FControl->Top());
}

void TEsLabelSide::ESAssignLabel(TEsAttachedLabel* Label)
{
    if (Label == FInfo->ALabel)
        return;
    if (FInfo->ALabel != nullptr)
        FInfo->ALabel->RemoveFreeNotification(FControl);
    FInfo->ALabel = Label;
    if (Label != nullptr)
        Label->FreeNotification(FControl);
}

// TEsBase

const TMessageMap& TEsBase::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TEsBase::WMMouseWheel>(WM_MOUSEWHEEL),
        OnMessage<&TEsBase::ESPositionLabel>(ES_POSITIONLABEL),
        OnMessage<&TEsBase::ESRecordLabelPosition>(ES_RECORDLABELPOSITION),
        OnMessage<&TEsBase::ESAssignLabel>(ES_ASSIGNLABEL),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}

TEsBase::TEsBase(TComponent* AOwner) : TCustomControl(AOwner)
{
    PublishBase();
    SetBounds(Left(), Top(), 75, 25);
}

TEsBase::~TEsBase() = default;

void TEsBase::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (HandleAllocated())
        PostMessage(Handle(), ES_POSITIONLABEL, 0, 0);
}

void TEsBase::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    FLabelSide.Notification(AComponent, Operation);
}

void TEsBase::WMMouseWheel(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseWheel)
        OnMouseWheel(this, KeysToShiftState(LoWord(Message.WParam)),
                     static_cast<Word>(HiWord(Message.WParam)),
                     static_cast<Word>(LoWord(static_cast<std::uintptr_t>(Message.LParam))),
                     static_cast<Word>(HiWord(static_cast<std::uintptr_t>(Message.LParam))));
}

void TEsBase::ESPositionLabel(TMessage&)
{
    FLabelSide.ESPositionLabel();
}

void TEsBase::ESRecordLabelPosition(TMessage&)
{
    FLabelSide.ESRecordLabelPosition();
}

void TEsBase::ESAssignLabel(TMessage& Message)
{
    FLabelSide.ESAssignLabel(reinterpret_cast<TEsAttachedLabel*>(Message.LParam));
}
