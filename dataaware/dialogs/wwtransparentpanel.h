// dataaware/dialogs/wwtransparentpanel.h: TwwCustomTransparentPanel, a panel that, transparent,
// paints only its bevels and border and lets its parent show through (its window's transparent
// style has the parent paint under it in place of the erase). It publishes nothing itself; a
// descendant publishes Transparent.
#pragma once

#include "platform/stdctrls/panel.h"

class TwwCustomTransparentPanel : public TCustomPanel {
public:
    explicit TwwCustomTransparentPanel(TComponent* AOwner);

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    // Transparent and not being designed.
    virtual bool IsTransparent() const;

    void Invalidate() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Paint() override;

    void WMMove(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool FTransparent = false;
};
