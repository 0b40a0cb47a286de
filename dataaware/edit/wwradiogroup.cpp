// dataaware/edit/wwradiogroup.cpp: the custom radio group: its settings, its buttons made from
// Items, their arrangement in columns, and choosing an item.
#include "dataaware/edit/wwradiogroup.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwradiogeometry.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"

#include <algorithm>

// ---- TwwRGEditFrame, TwwRGWinButtonIndents

namespace {

void PublishRGEditFrame()
{
    // The static local's initialiser runs once per process, so however many frames are built, the
    // two border properties are registered only once.
    static const bool Done = [] {
        // Only the borders' defaults differ from the edit frame's.
        TPublished<TwwRGEditFrame>()
            .Property("FocusBorders", &TwwEditFrame::FocusBorders, &TwwEditFrame::SetFocusBorders,
                      "TwwEditFrameEnabledSet")
            .Default(TwwEditFrameEnabledSet{})
            .Property("NonFocusBorders", &TwwEditFrame::NonFocusBorders,
                      &TwwEditFrame::SetNonFocusBorders, "TwwEditFrameEnabledSet")
            .Default(TwwEditFrameEnabledSet{});
        return true;
    }();
    (void)Done;
}

} // namespace

TwwRGEditFrame::TwwRGEditFrame(TComponent* AOwner) : TwwEditFrame(AOwner)
{
    PublishRGEditFrame();
    // Both border sets start empty, which matches the defaults registered above.
    SetFocusBorders({});
    SetNonFocusBorders({});
}

TwwRGWinButtonIndents::TwwRGWinButtonIndents(TwwCustomRadioGroup* AGroup)
    : TwwWinButtonIndents(AGroup), FGroup(AGroup)
{
}

void TwwRGWinButtonIndents::Changed(TWinControl*)
{
    // UpdateButtons ends in ArrangeButtons, and that copies these indents onto every button. In a
    // grid the group is painted as the parent's cell, so the parent must repaint too.
    FGroup->UpdateButtons();
    if (wwcommon::ParentIsGrid(FGroup))
        FGroup->Parent()->Invalidate();
}

// ---- TwwCustomRadioGroup

const TMessageMap& TwwCustomRadioGroup::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomRadioGroup::WMPaint>(WM_PAINT),
        OnMessage<&TwwCustomRadioGroup::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwCustomRadioGroup::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwCustomRadioGroup::CMEnter>(CM_ENTER),
        OnMessage<&TwwCustomRadioGroup::CMExit>(CM_EXIT),
        OnMessage<&TwwCustomRadioGroup::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TwwCustomRadioGroup::CMFontChanged>(CM_FONTCHANGED),
    });
    // The handler table is chained to the group box base's map.
    static constexpr TMessageMap Map{Handlers, &TwwCustomTransparentGroupBox::ClassMessageMap};
    return Map;
}

TwwCustomRadioGroup::TwwCustomRadioGroup(TComponent* AOwner)
    : TwwCustomTransparentGroupBox(AOwner), FFrame(std::make_unique<TwwEditFrame>(this)),
      FButtonFrame(std::make_unique<TwwRGEditFrame>(nullptr)),
      FIndents(std::make_unique<TwwRGWinButtonIndents>(this)),
      FItems(std::make_unique<TStringList>())
{
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetParentColor(true);
    // Any edit to Items rebuilds the buttons through ItemsChanged.
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TwwCustomRadioGroup::~TwwCustomRadioGroup()
{
    // The callback is cleared first so that nothing calls back into the group while it is being
    // torn down.
    FItems->OnChange = nullptr;
    // This loop ends only because each button's destructor takes it off FButtons.
    while (!FButtons.empty())
        delete FButtons.back(); // each takes itself off the list
}

TGroupButton* TwwCustomRadioGroup::Buttons(int Index) const
{
    // at() throws on a bad index; a negative Index becomes a huge size_t and throws as well.
    return FButtons.at(static_cast<std::size_t>(Index));
}

int TwwCustomRadioGroup::IndexOfButton(const TGroupButton* Button) const
{
    const auto At = std::find(FButtons.begin(), FButtons.end(), Button);
    // Linear search that returns -1 for a button that does not belong to this group.
    return At == FButtons.end() ? -1 : static_cast<int>(At - FButtons.begin());
}

void TwwCustomRadioGroup::SetItemsLines(const TStrings* Value)
{
    FItems->Assign(Value);
}

void TwwCustomRadioGroup::SetItemIndex(int Value)
{
    // While streaming, the raw value is kept unclamped and the buttons are left alone.
    // UpdateButtons after ReadState then checks the button at that index.
    if (FReading) {
        FItemIndex = Value;
        return;
    }
    // With 3 buttons, 7 becomes 2 and -5 becomes -1. With no buttons, every value becomes -1.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (Value == FItemIndex)
        return;
    if (FItemIndex >= 0 && FItemIndex < ButtonCount())
        FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(false);
    FItemIndex = Value;
    if (FItemIndex >= 0)
        FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
}

void TwwCustomRadioGroup::SetColumns(int Value)
{
    Value = std::clamp(Value, 1, 16);
    if (Value != FColumns) {
        FColumns = Value;
        ArrangeButtons();
        Invalidate();
    }
}

void TwwCustomRadioGroup::SetButtonFrame(const TwwRGEditFrame* Value)
{
    FButtonFrame->Assign(Value);
    UpdateButtons();
}

void TwwCustomRadioGroup::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    UpdateButtons();
}

void TwwCustomRadioGroup::SetGlyphImages(TCustomImageList* Value)
{
    FGlyphImages = Value;
    UpdateButtons();
}

// The shared setter does nothing for an unchanged value. Otherwise it rebuilds and re-lays the
// buttons, because ApplyButtonLook and ButtonBounds both read these flags.
void TwwCustomRadioGroup::SetFlag(bool& Field, bool Value)
{
    if (Field == Value)
        return;
    Field = Value;
    UpdateButtons();
    Invalidate();
}

void TwwCustomRadioGroup::SetShowBorder(bool Value)
{
    SetFlag(FShowBorder, Value);
}

void TwwCustomRadioGroup::SetShowGroupCaption(bool Value)
{
    SetFlag(FShowGroupCaption, Value);
}

void TwwCustomRadioGroup::SetShowFocusRect(bool Value)
{
    SetFlag(FShowFocusRect, Value);
}

void TwwCustomRadioGroup::SetShowText(bool Value)
{
    SetFlag(FShowText, Value);
}

void TwwCustomRadioGroup::SetNoSpacing(bool Value)
{
    SetFlag(FNoSpacing, Value);
}

void TwwCustomRadioGroup::SetWordWrap(bool Value)
{
    SetFlag(FWordWrap, Value);
}

void TwwCustomRadioGroup::SetTransparentActiveItem(bool Value)
{
    SetFlag(FTransparentActiveItem, Value);
}

void TwwCustomRadioGroup::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    UpdateButtons();
}

bool TwwCustomRadioGroup::IsTransparent() const
{
    // Transparency therefore changes with focus, and CMEnter and CMExit adjust the window style to
    // match.
    return TwwCustomTransparentGroupBox::IsTransparent() ||
           (FFrame->Enabled() && FFrame->Transparent() && !FFocused);
}

void TwwCustomRadioGroup::SetTransparent(bool Value)
{
    TwwCustomTransparentGroupBox::SetTransparent(Value);
    // While reading, ReadState calls UpdateButtons once when it finishes.
    if (!FReading)
        UpdateButtons();
}

void TwwCustomRadioGroup::DoCreateRadioButton(TwwRadioButton* Button)
{
    if (OnCreateRadioButton)
        OnCreateRadioButton(this, Button);
}

bool TwwCustomRadioGroup::ShowsBorder() const
{
    return FShowBorder && !wwcommon::ParentIsGrid(this);
}

void TwwCustomRadioGroup::ItemsChanged()
{
    // Shrinking Items pulls the choice back to the last line: at index 4, removing 2 of 5 lines
    // gives 2, and clearing Items gives -1.
    if (!FReading && FItemIndex >= FItems->Count())
        FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TwwCustomRadioGroup::UpdateButtons()
{
    if (FReading)
        return;
    const auto Count = static_cast<std::size_t>(FItems->Count());
    // Button construction and deletion add to and remove from FButtons themselves, so these loops
    // only compare sizes.
    while (FButtons.size() > Count)
        delete FButtons.back();
    while (FButtons.size() < Count)
        new TGroupButton(this); // adds itself
    // FUpdating makes ButtonClick ignore clicks that SetChecked may cause here. The catch below
    // resets it if a caption or check throws.
    FUpdating = true;
    try {
        for (std::size_t I = 0; I < Count; ++I) {
            TGroupButton* Button = FButtons[I];
            Button->SetCaption(FItems->Strings(static_cast<int>(I)));
            Button->SetChecked(static_cast<int>(I) == FItemIndex);
        }
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    ArrangeButtons();
    Invalidate();
}

void TwwCustomRadioGroup::ApplyButtonLook(TGroupButton* Button)
{
    Button->Frame()->CopyFrom(FButtonFrame.get(), true);
    Button->SetWordWrap(FWordWrap);
    Button->SetAlignment(FAlignment);
    // Inside a grid, or when transparent, the copied frame is forced on; it is also made
    // transparent only when the group is transparent.
    if (wwcommon::ParentIsGrid(this) || IsTransparent()) {
        Button->Frame()->SetEnabled(true);
        if (IsTransparent())
            Button->Frame()->SetTransparent(true);
    }
    // This uses the stored Transparent flag, not IsTransparent, so focus and grid parents do not
    // affect it.
    Button->SetAlwaysTransparent(FTransparentActiveItem && Transparent());
    Button->SetImages(FImages);
    Button->SetShowFocusRect(FShowFocusRect);
    Button->SetGlyphImages(FGlyphImages);
    Button->Indents()->Assign(FIndents.get());
}

void TwwCustomRadioGroup::ArrangeButtons()
{
    if (FButtons.empty() || FReading)
        return;
    TCanvas Measure;
    // A scratch canvas measures the group font's height, which ButtonBounds uses for the caption
    // row.
    Measure.SetFont(Font());
    TTextMetric Metrics{};
    Measure.GetTextMetrics(Metrics);
    wwradiogeometry::TGroupPlace Place;
    Place.Count = ButtonCount();
    Place.Columns = FColumns;
    Place.Width = Width();
    Place.Height = Height();
    Place.TextHeight = Metrics.tmHeight;
    Place.ShowsBorder = ShowsBorder();
    Place.ShowGroupCaption = FShowGroupCaption;
    Place.FrameEnabled = FFrame->Enabled();
    Place.ButtonFrameEnabled = FButtonFrame->Enabled();
    Place.NoSpacing = FNoSpacing;
    // Each frame's state is read before ApplyButtonLook below may enable it.
    for (TGroupButton* Button : FButtons)
        Place.ButtonFramesEnabled.push_back(Button->Frame()->Enabled());
    const std::vector<TRect> Places = wwradiogeometry::ButtonBounds(Place);
    for (std::size_t I = 0; I < FButtons.size(); ++I) {
        TGroupButton* Button = FButtons[I];
        Button->SetBiDiMode(BiDiMode());
        TRect At = Places[I];
        if (BiDiMode() == bdRightToLeft)
            At = Bounds(ClientWidth() - At.Left - At.Width(), At.Top, At.Width(), At.Height());
        ApplyButtonLook(Button);
        // The handler runs for every button on every arrangement, not only when a button is made,
        // and it runs before the bounds are set.
        DoCreateRadioButton(Button);
        Button->SetBoundsRect(At);
        Button->SetVisible(true);
    }
}

void TwwCustomRadioGroup::ButtonClick(TGroupButton* Button)
{
    if (FUpdating)
        return;
    // FItemIndex is set directly, without going through SetItemIndex.
    FItemIndex = IndexOfButton(Button);
    Changed();
    Click();
    if (IsTransparent())
        Invalidate();
}

void TwwCustomRadioGroup::ReadState(TReader* Reader)
{
    FReading = true;
    try {
        // FReading stays set across the base read so that the setters defer their work. It is
        // reset if reading throws, and a single UpdateButtons then builds the buttons.
        TwwCustomTransparentGroupBox::ReadState(Reader);
    } catch (...) {
        FReading = false;
        throw;
    }
    FReading = false;
    UpdateButtons();
}

void TwwCustomRadioGroup::Loaded()
{
    TwwCustomTransparentGroupBox::Loaded();
    ArrangeButtons();
}

void TwwCustomRadioGroup::Resize()
{
    ArrangeButtons();
    TwwCustomTransparentGroupBox::Resize();
}

void TwwCustomRadioGroup::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // The group's own buttons are never streamed; what the form put inside is, in order.
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Child = Controls(I);
        // Streaming stops at the first radio button, so this relies on the group's own buttons
        // coming after the children the form placed inside it.
        if (dynamic_cast<TwwRadioButton*>(Child) != nullptr)
            break;
        if (Child->Owner() == Root)
            Proc(Child);
    }
}

void TwwCustomRadioGroup::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    for (TGroupButton* Button : FButtons)
        Button->SetEnabled(Enabled());
}

void TwwCustomRadioGroup::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // The font's height feeds the caption row in ButtonBounds.
    ArrangeButtons();
}
