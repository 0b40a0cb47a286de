// controls/decor/rzlabel.h: TRzLabel, a label whose text is raised, recessed or shadowed, turned
// to an angle or bent along an arc, framed, blinking in step with the other blinking labels and
// recoloured while the mouse is over it (fly-by).
#pragma once

#include "controls/decor/rzcommon.h"
#include "platform/stdctrls/label.h"

#include <functional>
#include <string>

enum TRotation { roNone, roFlat, roCurve };
enum TCenterPoint {
    cpUpperLeft,
    cpUpperCenter,
    cpUpperRight,
    cpLeftCenter,
    cpCenter,
    cpRightCenter,
    cpLowerLeft,
    cpLowerCenter,
    cpLowerRight
};

class TRzLabel : public TLabel {
public:
    explicit TRzLabel(TComponent* AOwner);
    ~TRzLabel() override;

    // Degrees, kept in 0..359.
    int Angle() const { return FAngle; }
    virtual void SetAngle(int Value);
    bool Blinking() const { return FBlinking; }
    virtual void SetBlinking(bool Value);
    TColor BlinkColor() const { return FBlinkColor; }
    virtual void SetBlinkColor(TColor Value);
    // Shared by every blinking label (kept in the blink list).
    virtual Word BlinkIntervalOff() const;
    virtual void SetBlinkIntervalOff(Word Value);
    virtual Word BlinkIntervalOn() const;
    virtual void SetBlinkIntervalOn(Word Value);
    // Line count of fsStatus and fsPopup borders.
    int BevelWidth() const { return FBevelWidth; }
    virtual void SetBevelWidth(int Value);
    TColor BorderColor() const { return FBorderColor; }
    virtual void SetBorderColor(TColor Value);
    TFrameStyle BorderInner() const { return FBorderInner; }
    virtual void SetBorderInner(TFrameStyle Value);
    TFrameStyle BorderOuter() const { return FBorderOuter; }
    virtual void SetBorderOuter(TFrameStyle Value);
    rzcommon::TSides BorderSides() const { return FBorderSides; }
    virtual void SetBorderSides(rzcommon::TSides Value);
    TColor BorderHighlight() const { return FBorderHighlight; }
    virtual void SetBorderHighlight(TColor Value);
    TColor BorderShadow() const { return FBorderShadow; }
    virtual void SetBorderShadow(TColor Value);
    // Width of the band in BorderColor between the outer and the inner frame.
    int BorderWidth() const { return FBorderWidth; }
    virtual void SetBorderWidth(int Value);
    TColor FlatColor() const { return FFlatColor; }
    virtual void SetFlatColor(TColor Value);
    // Black one-pixel lines on these sides.
    rzcommon::TSides FrameSides() const { return FFrameSides; }
    virtual void SetFrameSides(rzcommon::TSides Value);
    TCenterPoint CenterPoint() const { return FCenterPoint; }
    virtual void SetCenterPoint(TCenterPoint Value);
    TColor FlyByColor() const { return FFlyByColor; }
    virtual void SetFlyByColor(TColor Value);
    bool FlyByEnabled() const { return FFlyByEnabled; }
    virtual void SetFlyByEnabled(bool Value);
    bool LightTextStyle() const { return FLightTextStyle; }
    virtual void SetLightTextStyle(bool Value);
    TRotation Rotation() const { return FRotation; }
    virtual void SetRotation(TRotation Value);
    TTextStyle TextStyle() const { return FTextStyle; }
    virtual void SetTextStyle(TTextStyle Value);
    TColor HighlightColor() const { return FHighlightColor; }
    virtual void SetHighlightColor(TColor Value);
    TColor ShadowColor() const { return FShadowColor; }
    virtual void SetShadowColor(TColor Value);
    int ShadowDepth() const { return FShadowDepth; }
    virtual void SetShadowDepth(int Value);

    // The colour the text is drawn in now: the normal colour, or BlinkColor in the on phase.
    TColor DrawingColor() const { return FCurrentColor; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // On: the text takes BlinkColor; off: the normal colour. Repaints at once.
    virtual void SetBlinkState(bool On);
    // Grows R (the text's size) by the frames, for auto-size.
    virtual void GrowByFrames(TRect& R) const;
    // Shrinks R (the client rectangle) by the frames to the text area.
    virtual void ShrinkByFrames(TRect& R) const;
    virtual void MouseEnter();
    virtual void MouseLeave();

    std::string GetLabelText() const override;
    void Paint() override;
    void AdjustBounds() override;
    void Loaded() override;

    void CMBlinkQuery(TMessage& Message);
    void CMBlinkState(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool Loading() const;
    // Whether the label's font is a TrueType face by its text metrics.
    bool IsTrueTypeFont() const;
    void UseArialUnlessTrueType();
    // The caption as drawn: at most 255 bytes, cut between characters of UTF-8 text.
    std::string DrawnText() const;
    // Draws the raised, recessed or shadow copies under the text through Copy (offset, colour);
    // the shadow copy lies ShadowOffset pixels right and down.
    void DrawStyleCopies(const std::function<void(int DX, int DY, TColor Color)>& Copy,
                         int ShadowOffset) const;
    // Draws the copies and the text of a label that is not curved into R (the text area).
    void DrawFlatText(TCanvas* C, const TRect& R, const std::string& Text);
    void DrawRotatedText(TCanvas* C, const TRect& R, const std::string& Text);
    void DrawCurvedText(TCanvas* C, const std::string& Text);
    // Draws a frame of Style on BorderSides; the rectangle inside it.
    TRect DrawFrame(TCanvas* C, const TRect& R, TFrameStyle Style);

    int FAngle = 0;
    bool FBlinking = false;
    TColor FBlinkColor = clHighlight;
    int FBevelWidth = 1;
    TFrameStyle FBorderInner = fsNone;
    TFrameStyle FBorderOuter = fsNone;
    rzcommon::TSides FBorderSides = rzcommon::AllSides;
    TColor FBorderColor = clBtnFace;
    TColor FBorderHighlight = clBtnHighlight;
    TColor FBorderShadow = clBtnShadow;
    int FBorderWidth = 0;
    TColor FFlatColor = clBlack;
    rzcommon::TSides FFrameSides;
    TCenterPoint FCenterPoint = cpCenter;
    TColor FFlyByColor = clHighlight;
    bool FFlyByEnabled = false;
    bool FLightTextStyle = false;
    TRotation FRotation = roNone;
    TColor FHighlightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    int FShadowDepth = 2;
    TTextStyle FTextStyle = tsRecessed;

    TColor FNormalColor = clWindowText;
    TColor FCurrentColor = clWindowText;
    TColor FSavedFontColor = clWindowText;
    bool FFlyByShown = false; // the font carries FlyByColor, FSavedFontColor its own colour
};
