/*
 * Gives controls an attached caption label. TEsBase routes its label messages to its label side,
 * FLabelSide. TEsLabelSide creates, adopts and places a TEsAttachedLabel, and the label reports
 * its loads and moves back through its attachment. The properties of the label info, the attached
 * label and the base are published on the first construction of either control class. The
 * attached-label class is registered by name at start-up, so stored forms can recreate it. Moving
 * a TEsBase posts ES_POSITIONLABEL instead of placing the label at once.
 */
#include "controls/decor/esbase.h"

#include "platform/forms/form.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/ui/queue.h"

using namespace esbase;

namespace {

void PublishBase()
{
    // The static's initialiser runs the publishing once, however many controls are built; the
    // language makes that first run safe across threads.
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
    // The class is registered only when no class of that name is known yet.
    if (GetClass("TEsAttachedLabel") == nullptr)
        RegisterClass<TEsAttachedLabel>();
    return true;
}();

} // namespace

// TEsLabelInfo

void TEsLabelInfo::VisibleChanged()
{
    if (OnVisibleChange)
        OnVisibleChange(Visible());
}

// TEsAttachedLabel

TEsAttachedLabel::TEsAttachedLabel(TComponent* AOwner)
    : TEsCustomLabel(AOwner), FAttachment(this, ES_ASSIGNLABEL, ES_RECORDLABELPOSITION)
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

void TEsAttachedLabel::Loaded()
{
    TEsCustomLabel::Loaded();
    // Report goes through the attachment built with ES_ASSIGNLABEL and ES_RECORDLABELPOSITION, the
    // messages TEsBase passes to its label side.
    FAttachment.Report();
}

void TEsAttachedLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TEsCustomLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Each move or resize of the label is reported the same way, so the control can record the new
    // position.
    FAttachment.Report();
}

// TEsLabelSide

TEsLabelSide::TEsLabelSide(TWinControl* Control) : TAttachedLabelSide(Control)
{
    Info()->OnPositionChange = [this] {
        // Nothing is placed while loading; the label is positioned only afterwards.
        if (!Loading())
            PositionLabel();
    };
    Info()->OnVisibleChange = [this](bool Visible) { VisibleChange(Visible); };
}

TEsLabelSide::~TEsLabelSide()
{
    // Hiding the info may free the label through VisibleChange, so this runs before the handlers
    // are cleared.
    Info()->SetVisible(false);
    Info()->OnPositionChange = nullptr;
    Info()->OnVisibleChange = nullptr;
}

void TEsLabelSide::VisibleChange(bool Visible)
{
    TCustomForm* Form = GetParentForm(Control());
    // Without a form there is no owner for a new label.
    if (Loading() || Form == nullptr)
        return;
    // Any old label is freed even when showing, so each show builds a fresh label.
    FreeLabel();
    if (!Visible)
        return;
    auto* Label = new TEsAttachedLabel(Form, Control());
    Adopt(Label);
    Label->SetParent(Control()->Parent());
    // Example: a control named Edit1 gets the caption Edit1Label.
    Label->SetCaption(Control()->Name() + "Label");
    // Offsets are reset to 0 so that PositionLabel puts the new label in its default place.
    Info()->SetOffsets(0, 0);
    PositionLabel();
    Label->BringToFront();
    // AutoSize goes off after placing, which keeps the size the label had when shown.
    Label->SetAutoSize(false);
}

void TEsLabelSide::ESRecordLabelPosition()
{
    if (Label() == nullptr || Label()->Parent() == nullptr)
        return;
    // The label is marked visible before its position is recorded.
    Info()->StoreVisible(true);
    RecordPosition();
}

void TEsLabelSide::ESAssignLabel(TEsAttachedLabel* Label)
{
    // A label that is already adopted is left as it is.
    if (Label != this->Label())
        Adopt(Label);
}

// TEsBase

const TMessageMap& TEsBase::ClassMessageMap()
{
    // The handlers are sorted at compile time; any message not in this map goes on to
    // TCustomControl's map.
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
    // Without a handle there is no window to post to. With one, the label moves later from the
    // message queue, after the bounds change has finished.
    if (HandleAllocated())
        PostMessage(Handle(), ES_POSITIONLABEL, 0, 0);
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
    // LParam carries the label pointer that the attachment sent.
    FLabelSide.ESAssignLabel(reinterpret_cast<TEsAttachedLabel*>(Message.LParam));
}
