/*
 * Implements TRzLabel's state: its property setters, the control messages it answers, and the
 * automatic sizing that fits the control around its text and frames. Each label joins the shared
 * blinking list on construction and leaves it on destruction. The list's timer reaches the label
 * through the message map as CM_BLINKQUERY and CM_BLINKSTATE, which set FCurrentColor, the colour
 * the painting uses for the text. Setters store a changed value and invalidate, but the switch to
 * a TrueType face waits while the component loads and is made once in Loaded. Mouse enter and
 * leave swap the font colour for the fly-by colour and back.
 */
#include "controls/decor/rzlabel.h"

#include "platform/rtl/strings.h"

#include <cmath>
#include <numbers>

using namespace rzcommon;

namespace {

// The width a frame of Style takes on each side it is drawn on.
int FrameWidth(TFrameStyle Style, int BevelWidth)
{
    // Must agree with how DrawFrame draws each style: fsStatus and fsPopup as BevelWidth rings,
    // fsFlat as one line, and the etched and two-ring styles as two.
    switch (Style) {
    case fsNone:
        return 0;
    case fsFlat:
        return 1;
    case fsStatus:
    case fsPopup:
        return BevelWidth;
    default:
        return 2;
    }
}

} // namespace

const TMessageMap& TRzLabel::ClassMessageMap()
{
    // Handlers for the listed messages; any other message goes on to the TCustomLabel map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TRzLabel::CMBlinkQuery>(CM_BLINKQUERY),
        OnMessage<&TRzLabel::CMBlinkState>(CM_BLINKSTATE),
        OnMessage<&TRzLabel::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TRzLabel::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TRzLabel::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TRzLabel::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomLabel::ClassMessageMap};
    return Map;
}

TRzLabel::TRzLabel(TComponent* AOwner) : TLabel(AOwner)
{
    // The normal colour starts as the font's colour. Joining also creates the shared blink list
    // when this is the first label, and the interval accessors below depend on that list existing.
    FNormalColor = Font()->Color();
    FCurrentColor = FNormalColor;
    JoinBlinkingControls(this);
}

TRzLabel::~TRzLabel()
{
    LeaveBlinkingControls(this);
}

bool TRzLabel::Loading() const
{
    return ComponentState().Contains(csLoading);
}

bool TRzLabel::IsTrueTypeFont() const
{
    // A fresh canvas is built for each check, so every call costs a font selection and a metrics
    // query.
    TCanvas Measure;
    Measure.SetFont(Font());
    TTextMetric Metrics;
    Measure.GetTextMetrics(Metrics);
    return (Metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

void TRzLabel::UseArialUnlessTrueType()
{
    if (!IsTrueTypeFont())
        Font()->SetName("Arial");
}

// ---- Properties

void TRzLabel::SetAngle(int Value)
{
    // Folds any value into 0..359, negatives included: -90 gives 270, and 450 gives 90.
    const int Normal = ((Value % 360) + 360) % 360;
    if (Normal == FAngle)
        return;
    FAngle = Normal;
    // While loading, the face change is left to Loaded, which makes it when the rotation is not
    // roNone.
    if (!Loading() && FAngle != 0)
        UseArialUnlessTrueType();
    // Also while loading: a stored roFlat that follows must find the rotation already set, or
    // it would take the angle back to 0.
    if (FAngle != 0 && FRotation == roNone)
        FRotation = roFlat;
    Invalidate();
}

void TRzLabel::SetRotation(TRotation Value)
{
    if (Value == FRotation)
        return;
    if (!Loading() && Value != roNone)
        UseArialUnlessTrueType();
    FRotation = Value;
    // roNone and roFlat both start from angle 0, and roFlat also from the centre point; roCurve
    // keeps the angle, which is where the arc's text starts.
    if (Value == roNone)
        FAngle = 0;
    else if (Value == roFlat) {
        FAngle = 0;
        FCenterPoint = cpCenter;
    }
    Invalidate();
}

void TRzLabel::SetBlinking(bool Value)
{
    if (Value == FBlinking)
        return;
    FBlinking = Value;
    // Switching off restores the normal colour at once; switching on changes nothing until the
    // next tick sends the on phase.
    if (!Value) {
        FCurrentColor = FNormalColor;
        Repaint();
    }
    // The timer starts or stops according to whether any member now blinks.
    if (TRzBlinkingControlsList* List = BlinkingControls())
        List->BlinkingChanged();
}

void TRzLabel::SetBlinkColor(TColor Value)
{
    if (Value == FBlinkColor)
        return;
    FBlinkColor = Value;
    Invalidate();
}

Word TRzLabel::BlinkIntervalOff() const
{
    // The list exists while this label is a member, which it is from construction on; the value is
    // shared, so every blinking label follows a change.
    return BlinkingControls()->BlinkIntervalOff;
}

void TRzLabel::SetBlinkIntervalOff(Word Value)
{
    BlinkingControls()->BlinkIntervalOff = Value;
}

Word TRzLabel::BlinkIntervalOn() const
{
    return BlinkingControls()->BlinkIntervalOn;
}

void TRzLabel::SetBlinkIntervalOn(Word Value)
{
    BlinkingControls()->BlinkIntervalOn = Value;
}

// The plain setters: store and repaint when changed.
#define TW_RZ_SETTER(Name, Type)                                                                   \
    void TRzLabel::Set##Name(Type Value)                                                           \
    {                                                                                              \
        if (Value == F##Name)                                                                      \
            return;                                                                                \
        F##Name = Value;                                                                           \
        Invalidate();                                                                              \
    }

// Each setter skips equal values, so assigning the current value causes no repaint.
TW_RZ_SETTER(BevelWidth, int)
TW_RZ_SETTER(BorderColor, TColor)
TW_RZ_SETTER(BorderInner, TFrameStyle)
TW_RZ_SETTER(BorderOuter, TFrameStyle)
TW_RZ_SETTER(BorderSides, TSides)
TW_RZ_SETTER(BorderHighlight, TColor)
TW_RZ_SETTER(BorderShadow, TColor)
TW_RZ_SETTER(BorderWidth, int)
TW_RZ_SETTER(FlatColor, TColor)
TW_RZ_SETTER(FrameSides, TSides)
TW_RZ_SETTER(CenterPoint, TCenterPoint)
TW_RZ_SETTER(FlyByColor, TColor)
TW_RZ_SETTER(LightTextStyle, bool)
TW_RZ_SETTER(TextStyle, TTextStyle)
TW_RZ_SETTER(HighlightColor, TColor)
TW_RZ_SETTER(ShadowColor, TColor)
TW_RZ_SETTER(ShadowDepth, int)

#undef TW_RZ_SETTER

void TRzLabel::SetFlyByEnabled(bool Value)
{
    if (Value == FFlyByEnabled)
        return;
    FFlyByEnabled = Value;
    // Only a fly-by colour on show is taken back; the font's own colour is kept otherwise.
    if (!Value && FFlyByShown) {
        FFlyByShown = false;
        Font()->SetColor(FSavedFontColor);
    }
    Invalidate();
}

// ---- Blinking

void TRzLabel::SetBlinkState(bool On)
{
    // Repaint rather than Invalidate, so the colour change shows on this tick and the blinking
    // labels stay in step.
    FCurrentColor = On ? FBlinkColor : FNormalColor;
    Repaint();
}

void TRzLabel::CMBlinkQuery(TMessage& Message)
{
    Inherited(Message);
    // Answers 1 while blinking; the list uses this both to decide whether the timer runs and which
    // controls to tell.
    Message.Result = FBlinking ? 1 : 0;
}

void TRzLabel::CMBlinkState(TMessage& Message)
{
    Inherited(Message);
    // A state message reaching a label that has stopped blinking is ignored, so the label keeps
    // its normal colour.
    if (FBlinking)
        SetBlinkState(Message.WParam != 0);
}

// ---- Notifications

void TRzLabel::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // While loading, Loaded takes up the colour instead.
    if (Loading())
        return;
    // While blinking, the stored normal colour is left as it was, and the new font colour is not
    // taken up here.
    if (!FBlinking) {
        FNormalColor = Font()->Color();
        FCurrentColor = FNormalColor;
    }
    // A turned angle is kept only with a TrueType font; otherwise the angle drops to 0 while
    // Rotation stays as set.
    if (FAngle != 0 && !IsTrueTypeFont())
        FAngle = 0;
}

void TRzLabel::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Repaint();
}

void TRzLabel::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    // The font's colour is saved only on the first enter, so a repeated enter cannot save
    // FlyByColor as the colour to restore.
    if (FFlyByEnabled && !FFlyByShown) {
        FSavedFontColor = Font()->Color();
        FFlyByShown = true;
        Font()->SetColor(FFlyByColor);
    }
    MouseEnter();
}

void TRzLabel::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // The saved colour is put back only while the fly-by colour is on show.
    if (FFlyByEnabled && FFlyByShown) {
        FFlyByShown = false;
        Font()->SetColor(FSavedFontColor);
    }
    MouseLeave();
}

void TRzLabel::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TRzLabel::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TRzLabel::Loaded()
{
    TLabel::Loaded();
    // Applies the same rules as SetAngle and SetRotation, once, now that all stored properties are
    // in.
    if (FAngle != 0 && FRotation == roNone)
        FRotation = roFlat;
    if (FRotation != roNone)
        UseArialUnlessTrueType();
    // Takes up the font colour as loaded, since CMFontChanged ignored it during loading.
    FNormalColor = Font()->Color();
    FCurrentColor = FNormalColor;
    if (ComponentState().Contains(csDesigning))
        Invalidate();
}

std::string TRzLabel::GetLabelText() const
{
    return Caption();
}

std::string TRzLabel::DrawnText() const
{
    std::string Text = GetLabelText();
    // Captions of up to 255 bytes are drawn whole.
    if (Text.size() <= 255)
        return Text;
    const bool Utf8 = IsValidUtf8(Text);
    // Cut indexes the first byte that is dropped. With 254 ASCII bytes followed by a two-byte
    // character, byte 255 is a continuation byte, so Cut moves back to 254 and the whole character
    // is dropped. Text that is not UTF-8 is cut at exactly 255 bytes.
    std::size_t Cut = 255;
    // Back to the start of the character that would be split.
    while (Utf8 && Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
        --Cut;
    Text.resize(Cut);
    return Text;
}

// ---- Frames and size

void TRzLabel::ShrinkByFrames(TRect& R) const
{
    // Example: frame lines on all sides, BorderWidth 1, and BorderOuter fsRaised with BorderInner
    // fsNone on all sides take 1 + 1 + 2 = 4 pixels off each side.
    if (FFrameSides.Contains(sdLeft))
        ++R.Left;
    if (FFrameSides.Contains(sdTop))
        ++R.Top;
    if (FFrameSides.Contains(sdRight))
        --R.Right;
    if (FFrameSides.Contains(sdBottom))
        --R.Bottom;
    InflateRect(R, -FBorderWidth, -FBorderWidth);
    const int W = FrameWidth(FBorderOuter, FBevelWidth) + FrameWidth(FBorderInner, FBevelWidth);
    if (FBorderSides.Contains(sdLeft))
        R.Left += W;
    if (FBorderSides.Contains(sdTop))
        R.Top += W;
    if (FBorderSides.Contains(sdRight))
        R.Right -= W;
    if (FBorderSides.Contains(sdBottom))
        R.Bottom -= W;
}

void TRzLabel::GrowByFrames(TRect& R) const
{
    // The counterpart of ShrinkByFrames: the amounts for both sides of each axis are added to
    // Right and Bottom, because R starts at the origin. The example there gives 8 across and 8
    // down.
    int Across = 0, Down = 0;
    Across += (FFrameSides.Contains(sdLeft) ? 1 : 0) + (FFrameSides.Contains(sdRight) ? 1 : 0);
    Down += (FFrameSides.Contains(sdTop) ? 1 : 0) + (FFrameSides.Contains(sdBottom) ? 1 : 0);
    const int W = FrameWidth(FBorderOuter, FBevelWidth) + FrameWidth(FBorderInner, FBevelWidth);
    Across += (FBorderSides.Contains(sdLeft) ? W : 0) + (FBorderSides.Contains(sdRight) ? W : 0);
    Down += (FBorderSides.Contains(sdTop) ? W : 0) + (FBorderSides.Contains(sdBottom) ? W : 0);
    Across += 2 * FBorderWidth;
    Down += 2 * FBorderWidth;
    R.Right += Across;
    R.Bottom += Down;
}

void TRzLabel::AdjustBounds()
{
    // Sizing waits until loading is done, when every property that affects it is known.
    if (!AutoSize() || ComponentState().Contains(csReading) || Loading())
        return;
    TCanvas Measure;
    Measure.SetFont(Font());
    std::string Text = DrawnText();
    // An empty caption still measures one line high.
    if (Text.empty() || (ShowAccelChar() && Text == "&"))
        Text += ' ';
    // A lone & with ShowAccelChar is a prefix that draws nothing, so it is padded like an empty
    // caption. Measuring starts from the client rectangle, whose width is where word wrap breaks,
    // and DT_CALCRECT measures into R without drawing.
    TRect R = ClientRect();
    unsigned Flags = DT_EXPANDTABS | DT_CALCRECT | (WordWrap() ? DT_WORDBREAK : 0u);
    if (!ShowAccelChar())
        Flags |= DT_NOPREFIX;
    Measure.DrawText(Text, R, Flags);
    R = TRect{0, 0, R.Width(), R.Height()};
    GrowByFrames(R);
    int W = R.Right, H = R.Bottom;
    // For unturned text, the shadow adds its depth to both width and height.
    if (FRotation == roNone && FTextStyle == tsShadow) {
        W += FShadowDepth;
        H += FShadowDepth;
    } else if (FRotation == roFlat && FAngle != 0 && FAngle != 180) {
        if (FTextStyle == tsShadow) {
            W += FShadowDepth / 2;
            H += FShadowDepth / 2;
        }
        // Only the angle within its quadrant is used, and 90 and 270 take a full quarter turn, so
        // width and height swap. Example: W 100 and H 20 at 30 degrees give 100*0.866 + 20*0.5 =
        // 96.6, so 97, and 100*0.5 + 20*0.866 = 67.3, so 67.
        double Phi = (FAngle % 90) * std::numbers::pi / 180.0;
        if (FAngle == 90 || FAngle == 270)
            Phi += std::numbers::pi / 2;
        const double C = std::cos(Phi), S = std::sin(Phi);
        const int NewW = Rnd(W * C + H * S);
        const int NewH = Rnd(W * S + H * C);
        W = NewW;
        H = NewH;
    }
    // Right-justified labels keep their right edge: the left edge moves by the change in width.
    int X = Left();
    if (Alignment() == taRightJustify)
        X += Width() - W;
    SetBounds(X, Top(), W, H);
}
