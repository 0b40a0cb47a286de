// controls/decor/explbtn.cpp: the explorer button's construction, properties and setters, the
// grey picture, and the state its unit shares.
#include "controls/decor/explbtn.h"

#include "controls/decor/explbtnunit.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/queue.h"

#include <array>

namespace {

// The popup now dropped down and the button that dropped it; at most one pair is recorded at a
// time, and explbtn::SetDropped replaces both together.
TExplorerPopup* GDroppedPopup = nullptr;
TExplorerButton* GDroppedButton = nullptr;
// One 8 by 8 pattern serves every button: it is made on first request and dropped by each button's
// destructor, so the next request builds it again.
std::unique_ptr<TBitmap> GDownPattern;

struct TThresholds {
    int First, Second, Third;
};

// Indexed by the shading type's value (stLight 0, stMedium 1, stDark 2), so the rows must keep the
// enum's order. Each row holds three falling limits for a pixel's red plus green plus blue.
constexpr std::array<TThresholds, 3> ShadingThresholds{{
    {205, 127, 68},  // stLight
    {553, 231, 57},  // stMedium
    {335, 274, 175}, // stDark
}};

// The other explorer buttons of Button's parent in Button's group.
template <class F>
void ForGroup(TExplorerButton* Button, F Each)
{
    TWinControl* Parent = Button->Parent();
    // Group index 0 means the button is in no group, so it has no partners.
    if (Parent == nullptr || Button->GroupIndex() == 0)
        return;
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        auto* Other = dynamic_cast<TExplorerButton*>(Parent->Controls(I));
        if (Other != nullptr && Other != Button && Other->GroupIndex() == Button->GroupIndex())
            Each(Other);
    }
}

} // namespace

namespace explbtn {

TExplorerPopup* DroppedPopup()
{
    return GDroppedPopup;
}
TExplorerButton* DroppedButton()
{
    return GDroppedButton;
}
bool Ellipsis()
{
    return true;
}

void SetDropped(TExplorerPopup* Popup, TExplorerButton* Button)
{
    GDroppedPopup = Popup;
    GDroppedButton = Button;
}

TBitmap* DownPattern()
{
    // Lazy build: a checkerboard where pixels whose X and Y have the same parity take the
    // highlight colour and the rest the face colour, e.g. (0,0) and (1,1) light, (1,0) face. The
    // colours are read once, when the pattern is built.
    if (GDownPattern == nullptr) {
        GDownPattern = std::make_unique<TBitmap>();
        GDownPattern->SetSize(8, 8);
        const TColor Face = ColorToRGB(clBtnFace);
        const TColor Light = ColorToRGB(clBtnHighlight);
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X)
                GDownPattern->Canvas()->SetPixels(X, Y, (X % 2) == (Y % 2) ? Light : Face);
    }
    return GDownPattern.get();
}

void FreeDownPattern()
{
    GDownPattern.reset();
}

std::string StripAccelChars(const std::string& Caption)
{
    std::string S = Caption;
    std::size_t I = 0;
    // The last character is never examined, which is why a trailing "&" stays. Traces: "&File"
    // loses the mark at 0 and gives "File"; "A&&B" erases the first "&" at 1, then the step passes
    // the second, giving "A&B".
    while (I + 1 < S.size()) {
        if (S[I] == '&')
            S.erase(I, 1); // "&&" keeps the second, which the step then passes
        ++I;
    }
    return S;
}

std::string DrawnCaption(const std::string& Caption)
{
    constexpr std::size_t Limit = 255;
    if (Caption.size() <= Limit)
        return Caption;
    // For valid UTF-8 the cut steps back over continuation bytes (10xxxxxx) to a lead byte, which
    // is then left out. Example: a three-byte character in bytes 254 to 256 makes byte 255 a
    // continuation, so Cut becomes 254 and 254 bytes are kept. Other text is cut at 255 bytes as
    // it stands.
    std::size_t Cut = Limit;
    // A UTF-8 caption is cut before the character that would be split.
    if (IsValidUtf8(Caption))
        while (Cut > 0 && (static_cast<unsigned char>(Caption[Cut]) & 0xC0) == 0x80)
            --Cut;
    return Caption.substr(0, Cut);
}

void MakeGreyPicture(const TBitmap* Source, TExplorerButtonShadingType Shading, TBitmap* Into)
{
    Into->Assign(Source);
    if (Into->Empty())
        return;
    // Working on a 24-bit copy lets every pixel be read and written as a plain RGB colour.
    Into->SetPixelFormat(pf24bit);
    TCanvas* C = Into->Canvas();
    // The copy's top-left pixel fixes the transparent colour: every pixel equal to it is left
    // untouched below.
    const TColor Transparent = ColorToRGB(C->Pixels(0, 0));
    const TThresholds& T = ShadingThresholds[static_cast<std::size_t>(Shading)];
    const TColor White = 0xFFFFFF;
    const TColor Light = ColorToRGB(clBtnHighlight);
    const TColor Shadow = ColorToRGB(clBtnShadow);
    for (int Y = 0; Y < Into->Height(); ++Y)
        for (int X = 0; X < Into->Width(); ++X) {
            const TColor P = ColorToRGB(C->Pixels(X, Y));
            if (P == Transparent)
                continue;
            // The sum picks one of four colours. With stMedium (553, 231, 57), a pixel
            // (100,100,100) sums to 300, above 231 but not 553, so it becomes the highlight
            // colour; (10,10,10) sums to 30 and becomes black.
            const int S = GetRValue(P) + GetGValue(P) + GetBValue(P);
            C->SetPixels(X, Y,
                         S > T.First    ? White
                         : S > T.Second ? Light
                         : S > T.Third  ? Shadow
                                        : TColor(0));
        }
}

} // namespace explbtn

// ---- TExplorerButton

TExplorerButton::TExplorerButton(TComponent* AOwner)
    : TCustomControl(AOwner), FBitmap(std::make_unique<TBitmap>()),
      FNoFocusBitmap(std::make_unique<TBitmap>()), FDisabledBitmap(std::make_unique<TBitmap>()),
      FGreyBitmap(std::make_unique<TBitmap>()), FBackground(std::make_unique<TBitmap>())
{
    // The button takes the capture and makes its clicks itself (explbtnmouse.cpp).
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    // The default size class is bsCustom, whose pair is 50 by 40, so the control starts at that
    // size.
    SetBounds(Left(), Top(), 50, 40);
    // Picture and no-focus picture changes both go to PictureChanged, which keeps the grey picture
    // in step; disabled-picture changes go to DisabledChanged.
    FBitmap->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
    FNoFocusBitmap->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
    FDisabledBitmap->OnChange = [this](TObject* Sender) { DisabledChanged(Sender); };
}

// FAlive is cleared first, so handlers further up the stack that hold a copy see the button is
// gone and stop before touching it.
TExplorerButton::~TExplorerButton()
{
    *FAlive = false;
    // The record is cleared before CloseUp, so nothing CloseUp reaches finds this dying button as
    // the owner.
    if (explbtn::DroppedButton() == this) {
        TExplorerPopup* Popup = explbtn::DroppedPopup();
        explbtn::SetDropped(nullptr, nullptr);
        // The popup's OnClose runs here: what it raises must not take the destructor down.
        try {
            if (Popup != nullptr)
                Popup->CloseUp();
        } catch (...) {
            if (Application != nullptr)
                Application->HandleException(this);
        }
    }
    // The OnChange lambdas capture this; they are unhooked before the bitmap members are destroyed
    // after this body.
    FBitmap->OnChange = nullptr;
    FNoFocusBitmap->OnChange = nullptr;
    FDisabledBitmap->OnChange = nullptr;
    explbtn::FreeDownPattern();
}

void TExplorerButton::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TExplorerButton::SetAllowAllUp(bool Value)
{
    FAllowAllUp = Value;
    ForGroup(this, [Value](TExplorerButton* Other) { Other->FAllowAllUp = Value; });
}

void TExplorerButton::SetBevelStyle(TBevelStyle Value)
{
    FBevelStyle = Value;
    Invalidate();
}

void TExplorerButton::SetBitmap(const TBitmap* Value)
{
    FBitmap->Assign(Value);
}

void TExplorerButton::SetNoFocusBitmap(const TBitmap* Value)
{
    FNoFocusBitmap->Assign(Value);
}

void TExplorerButton::SetDisabledBitmap(const TBitmap* Value)
{
    FDisabledBitmap->Assign(Value);
}

// Forms are built in code here, so the grey picture the designer would have stored is made
// whenever a picture arrives without a no-focus one.
void TExplorerButton::PictureChanged(TObject*)
{
    // The grey picture exists only for a picture without a no-focus picture; a no-focus picture
    // empties it, and that empty state also keeps "IBitmap" from being written.
    if (!FBitmap->Empty() && FNoFocusBitmap->Empty())
        MakeGreyPicture();
    if (!FNoFocusBitmap->Empty())
        FGreyBitmap->Assign(nullptr);
    FBitmap->Dormant();
    FNoFocusBitmap->Dormant();
    Invalidate();
}

void TExplorerButton::DisabledChanged(TObject*)
{
    // A new disabled picture causes a repaint only while the button is disabled.
    if (!FEnabled)
        Invalidate();
}

void TExplorerButton::DefineProperties(TFiler* Filer)
{
    TCustomControl::DefineProperties(Filer);
    // The last argument makes "IBitmap" be written only when a grey picture exists; reading loads
    // it straight into the grey bitmap.
    Filer->DefineBinaryProperty(
        "IBitmap", [this](TStream* Stream) { FGreyBitmap->LoadFromStream(Stream); },
        [this](TStream* Stream) { FGreyBitmap->SaveToStream(Stream); }, !FGreyBitmap->Empty());
}

void TExplorerButton::MakeGreyPicture()
{
    explbtn::MakeGreyPicture(FBitmap.get(), FShadingType, FGreyBitmap.get());
}

void TExplorerButton::SetCaption(const TCaption& Value)
{
    TControl::SetCaption(Value);
    // An icon-only button shows its caption as a hint, with accelerator marks removed, instead of
    // repainting.
    if (FOptions.Contains(boIconOnly))
        SetHint(explbtn::StripAccelChars(Value));
    else
        Invalidate();
}

// An icon-only button draws no caption, so a new text does not repaint it.
void TExplorerButton::CMTextChanged(TMessage& Message)
{
    if (!FOptions.Contains(boIconOnly))
        Inherited(Message);
}

void TExplorerButton::SetGroupIndex(int Value)
{
    if (FGroupIndex == Value)
        return;
    FGroupIndex = Value;
    // Leaving every group (index 0) also releases the button, since an ungrouped button can never
    // be down: SetDown ignores it and ResetState clears it.
    if (Value == 0 && FDown) {
        FDown = false;
        Invalidate();
    }
}

void TExplorerButton::UngroupOthers()
{
    ForGroup(this, [](TExplorerButton* Other) {
        if (Other->FDown) {
            Other->FDown = false;
            Other->Invalidate();
        }
    });
}

void TExplorerButton::SetDown(bool Value)
{
    // An ungrouped button ignores SetDown. Setting it down releases the other buttons of its
    // group, so at most one of them stays down.
    if (FDown == Value || FGroupIndex == 0)
        return;
    FDown = Value;
    Invalidate();
    if (Value)
        UngroupOthers();
}

void TExplorerButton::SetDropDownMenu(TPopupMenu* Value)
{
    FDropDownMenu = Value;
    // A menu and an explorer popup are exclusive. Each setter clears the other with a null value,
    // and a null value clears nothing more, so the two calls end after one step.
    if (Value != nullptr) {
        SetExplorerPopup(nullptr);
    }
    if (FOptions.Contains(boPopupMark))
        Invalidate();
}

void TExplorerButton::SetExplorerPopup(TExplorerPopup* Value)
{
    if (FExplorerPopup == Value)
        return;
    FExplorerPopup = Value;
    if (Value != nullptr) {
        SetDropDownMenu(nullptr);
    }
}

void TExplorerButton::ResetState()
{
    // Only an ungrouped button loses Down here; a grouped one keeps it while the press and hot
    // states are cleared.
    if (FGroupIndex == 0)
        FDown = false;
    FPressed = false;
    FHot = false;
    Invalidate();
}

void TExplorerButton::SetDropDownStyle(TExplorerButtonDropDownStyle Value)
{
    if (FDropDownStyle == Value)
        return;
    FDropDownStyle = Value;
    ResetState();
}

void TExplorerButton::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    ResetState();
}

void TExplorerButton::SetLayout(TExplorerButtonLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TExplorerButton::SetUnselectedFontColor(TColor Value)
{
    if (FUnselectedFontColor == Value)
        return;
    FUnselectedFontColor = Value;
    Invalidate();
}

void TExplorerButton::SetOptions(TExplorerButtonOptions Value)
{
    const bool WasTransparent = FOptions.Contains(boTransparent);
    FOptions = Value;
    const std::string Stripped = explbtn::StripAccelChars(Caption());
    // Turning icon-only on fills an empty hint from the caption and shows hints. Turning it off
    // removes the hint only when it still equals the stripped caption, so a hint set by hand
    // survives.
    if (Value.Contains(boIconOnly) && Hint().empty()) {
        SetHint(Stripped);
        SetShowHint(true);
    } else if (!Value.Contains(boIconOnly) && !Hint().empty() && Hint() == Stripped) {
        SetHint("");
        SetShowHint(false);
    }
    // The transparent flag is read only by CreateParams, so a change at run time recreates the
    // window, drops the captured background and repaints the parent behind it.
    if (WasTransparent != Value.Contains(boTransparent) &&
        !ComponentState().Contains(csDesigning)) {
        FBackgroundCaptured = false;
        if (HandleAllocated())
            RecreateWnd();
        if (Parent() != nullptr)
            Parent()->Invalidate();
    } else {
        Invalidate();
    }
}

void TExplorerButton::SetShadingType(TExplorerButtonShadingType Value)
{
    if (FShadingType == Value)
        return;
    FShadingType = Value;
    // Regreying needs a picture in use without a no-focus picture; it is skipped while the
    // component is loading.
    if (!FBitmap->Empty() && FNoFocusBitmap->Empty() && !ComponentState().Contains(csLoading)) {
        MakeGreyPicture();
        Invalidate();
    }
}

void TExplorerButton::SetSmallWidth(int Value)
{
    if (FSmallWidth == Value)
        return;
    FSmallWidth = Value;
    // FSizeUpdate is set by StoreSize while it copies the current size into the pair, so the
    // setter then only stores the value and does not resize again.
    if (FButtonSize == bsSmall && !FSizeUpdate)
        SetWidth(Value);
}

void TExplorerButton::SetSmallHeight(int Value)
{
    if (FSmallHeight == Value)
        return;
    FSmallHeight = Value;
    if (FButtonSize == bsSmall && !FSizeUpdate)
        SetHeight(Value);
}

void TExplorerButton::SetLargeWidth(int Value)
{
    if (FLargeWidth == Value)
        return;
    FLargeWidth = Value;
    if (FButtonSize == bsLarge && !FSizeUpdate)
        SetWidth(Value);
}

void TExplorerButton::SetLargeHeight(int Value)
{
    if (FLargeHeight == Value)
        return;
    FLargeHeight = Value;
    if (FButtonSize == bsLarge && !FSizeUpdate)
        SetHeight(Value);
}

void TExplorerButton::SetCustomWidth(int Value)
{
    if (FCustomWidth == Value)
        return;
    FCustomWidth = Value;
    if (FButtonSize == bsCustom && !FSizeUpdate)
        SetWidth(Value);
}

void TExplorerButton::SetCustomHeight(int Value)
{
    if (FCustomHeight == Value)
        return;
    FCustomHeight = Value;
    if (FButtonSize == bsCustom && !FSizeUpdate)
        SetHeight(Value);
}

void TExplorerButton::SetButtonSize(TExplorerButtonButtonSize Value)
{
    if (FButtonSize == Value)
        return;
    // The new size class applies its stored pair. Example: switching to bsSmall with defaults
    // makes the button 23 by 22.
    FButtonSize = Value;
    switch (Value) {
    case bsSmall:
        SetBounds(Left(), Top(), FSmallWidth, FSmallHeight);
        break;
    case bsLarge:
        SetBounds(Left(), Top(), FLargeWidth, FLargeHeight);
        break;
    case bsCustom:
        SetBounds(Left(), Top(), FCustomWidth, FCustomHeight);
        break;
    }
}

// The size the button has now goes into the pair of its size class, without resizing back.
void TExplorerButton::StoreSize()
{
    // Resize calls this, so without the flag each setter's SetWidth or SetHeight would resize from
    // inside the resize. Example: a bsLarge button dragged to 60 by 45 stores 60 and 45 as its
    // large pair and keeps that size.
    FSizeUpdate = true;
    switch (FButtonSize) {
    case bsSmall:
        SetSmallWidth(Width());
        SetSmallHeight(Height());
        break;
    case bsLarge:
        SetLargeWidth(Width());
        SetLargeHeight(Height());
        break;
    case bsCustom:
        SetCustomWidth(Width());
        SetCustomHeight(Height());
        break;
    }
    FSizeUpdate = false;
}

void TExplorerButton::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // At design time the window is never made transparent.
    if (FOptions.Contains(boTransparent) && !ComponentState().Contains(csDesigning))
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TExplorerButton::Resize()
{
    TCustomControl::Resize();
    // Once painted, a transparent button's captured background no longer matches after a resize.
    // The window is recreated through a posted message, so it happens after the current message is
    // done, not inside it.
    if (FOptions.Contains(boTransparent) && FPaintedOnce &&
        !ComponentState().Contains(csDesigning)) {
        FBackgroundCaptured = false;
        if (HandleAllocated())
            PostMessage(Handle(), CM_RECREATEWND, 0, 0);
    }
    StoreSize();
}

void TExplorerButton::WMMove(TMessage& Message)
{
    Inherited(Message);
    if (FOptions.Contains(boTransparent) && FPaintedOnce &&
        !ComponentState().Contains(csDesigning)) {
        FBackgroundCaptured = false;
        if (HandleAllocated())
            PostMessage(Handle(), CM_RECREATEWND, 0, 0);
    }
}

const TMessageMap& TExplorerButton::ClassMessageMap()
{
    // The handlers are sorted at compile time; messages not listed fall through to
    // TCustomControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TExplorerButton::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TExplorerButton::WMMove>(WM_MOVE),
        OnMessage<&TExplorerButton::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TExplorerButton::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TExplorerButton::CMDialogChar>(CM_DIALOGCHAR),
        OnMessage<&TExplorerButton::CMSysColorChange>(CM_SYSCOLORCHANGE),
        OnMessage<&TExplorerButton::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TExplorerButton::WMExplorerDropDown>(WM_EXPLORERDROPDOWN),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}
