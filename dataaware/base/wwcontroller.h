// dataaware/base/wwcontroller.h: TwwController, one frame and button look shared by a group of
// controls, and LinkToController, the routine behind every control's Controller property.
#pragma once

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/base/wwframe.h"
#include "platform/rtl/component.h"
#include "platform/rtl/list.h"

#include <memory>

class TControl;

class TwwController : public TComponent {
public:
    explicit TwwController(TComponent* AOwner);
    ~TwwController() override;

    // Framing no control of its own.
    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(TwwEditFrame* Value) { FFrame->Assign(Value); }
    // Styling no button.
    TwwButtonEffects* ButtonEffects() const { return FButtonEffects.get(); }
    void SetButtonEffects(TwwButtonEffects* Value) { FButtonEffects->Assign(Value); }
    // The controls whose Controller is this one.
    TList* ControlList() const { return FControlList.get(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwButtonEffects> FButtonEffects;
    std::unique_ptr<TList> FControlList;
};

// Moves Control from the controller in Field to NewController (either may be nil).
void LinkToController(TwwController*& Field, TwwController* NewController, TControl* Control);
// A controller's published "ControlList" read by name; nil for nil or a class without it.
TList* ReadControlListProperty(TComponent* Controller);

// Makes TwwController findable by its class name; idempotent.
void RegisterWwController();
