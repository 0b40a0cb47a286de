/*
 * Registers TwwController by class name when the program loads, and publishes its Frame,
 * ButtonEffects and ControlList properties the first time an instance is built. Each controller
 * owns its own frame, button effects and control list. LinkToController moves a control from one
 * controller's list to another's. It also asks the new controller for free notification, so that
 * Notification can drop a control from the list when the control is removed.
 * ReadControlListProperty reaches that list by its published name instead of through the type.
 */
#include "dataaware/base/wwcontroller.h"

#include "platform/forms/control.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

namespace {

void PublishController()
{
    // The lambda initialises a function-local static, so it runs once for the whole program, on
    // the first construction, and not once per instance.
    static const bool Done = [] {
        TPublished<TwwController>()
            .Property("Frame", &TwwController::Frame, &TwwController::SetFrame)
            .Property("ButtonEffects", &TwwController::ButtonEffects,
                      &TwwController::SetButtonEffects)
            .Property("ControlList", &TwwController::ControlList);
        return true;
    }();
    (void)Done;
}

} // namespace

void RegisterWwController()
{
    if (GetClass("TwwController") == nullptr)
        RegisterClass<TwwController>();
}

namespace {

// Runs during static initialisation of this unit, so GetClass can find the class by name before
// any controller is built.
const bool ControllerClassRegistered = [] {
    RegisterWwController();
    return true;
}();

} // namespace

TwwController::TwwController(TComponent* AOwner)
    : TComponent(AOwner), FFrame(std::make_unique<TwwEditFrame>(this)),
      FButtonEffects(std::make_unique<TwwButtonEffects>(nullptr, nullptr)),
      FControlList(std::make_unique<TList>())
{
    PublishController();
}

TwwController::~TwwController() = default;

void TwwController::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only removals matter; while the controller itself is being destroyed, its list goes with it,
    // so no scan is needed.
    if (Operation != opRemove || ComponentState().Contains(csDestroying))
        return;
    // Removes one matching entry; LinkToController adds a control once per link.
    for (int I = FControlList->Count() - 1; I >= 0; --I)
        if (FControlList->Items(I) == static_cast<void*>(AComponent)) {
            FControlList->Delete(I);
            return;
        }
}

void LinkToController(TwwController*& Field, TwwController* NewController, TControl* Control)
{
    // Asked even when the controller is unchanged, so the controller still receives opRemove for
    // this control.
    if (NewController != nullptr)
        NewController->FreeNotification(Control);
    // Linking to the current controller again returns here, so the control is never listed twice.
    if (NewController == Field)
        return;
    if (Field != nullptr)
        Field->ControlList()->Remove(Control);
    Field = NewController;
    if (NewController != nullptr)
        NewController->ControlList()->Add(Control);
}

TList* ReadControlListProperty(TComponent* Controller)
{
    if (Controller == nullptr)
        return nullptr;
    // Goes through the published-property table, so any component publishing a class-typed
    // ControlList works; dynamic_cast gives nil when the object is not a TList.
    const TPropInfo* Info = GetPropInfo(Controller, "ControlList");
    if (Info == nullptr || Info->Kind != tkClass)
        return nullptr;
    return dynamic_cast<TList*>(Info->GetObject(Controller));
}
