// dataaware/edit/wwtransparentgroupbox.h: TwwCustomTransparentGroupBox, a group box that can
// let its parent show through: a transparent window style, repaints when it moves, and a
// painting of its own frame and bevels while transparent.
#pragma once

#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/panel.h"

class TwwCustomTransparentGroupBox : public TCustomGroupBox {
public:
    explicit TwwCustomTransparentGroupBox(TComponent* AOwner);

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    // Transparent, not designing, and not a grid's cell.
    virtual bool IsTransparent() const;

    // The bevels and the flat frame drawn while transparent.
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value) { FBevelOuter = Value; }
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value) { FBevelInner = Value; }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value) { FBevelWidth = Value; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value) { FBorderWidth = Value; }

    // While transparent, what is pending in the box is repainted in its parent first.
    void Invalidate() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Paint() override;
    // The group box's frame and caption, as the box paints them when opaque.
    void PaintGroupBox() { TCustomGroupBox::Paint(); }

    void WMMove(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool FTransparent = false;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
};
