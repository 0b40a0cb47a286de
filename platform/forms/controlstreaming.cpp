// platform/forms/controlstreaming.cpp: what a control publishes for the component stream, with
// the defaults the class library declares, and its place inside its parent there.
#include "platform/forms/control.h"
#include "platform/forms/drag.h"
#include "platform/forms/form.h"
#include "platform/forms/sizeconstraints.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"

// Lets the component stream treat a control's parent as its parent component, and lets reading
// place a control only inside a windowed control, raising EReadError for anything else.
// TWinControl::GetChildren adds the child controls that Root owns after the children the base
// class reports. PublishControlProperties registers the enumeration names, the size constraints
// and the published properties of TControl and TWinControl, with their defaults and store
// conditions. The registration runs once per process, through a function-local static set by a
// lambda, so every later call does nothing.
TComponent* TControl::GetParentComponent() const
{
    return FParent;
}

void TControl::SetParentComponent(TComponent* Value)
{
    // The cast gives null both for a null Value and for a component that is not a windowed
    // control; the check below tells the two apart.
    auto* WinControl = dynamic_cast<TWinControl*>(Value);
    // A null Value is not an error: it reaches SetParent(nullptr) and takes the control out of its
    // parent.
    if (Value != nullptr && WinControl == nullptr)
        throw EReadError("Control " + Name() + " cannot be placed in " + Value->ClassName());
    SetParent(WinControl);
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // The base class reports its children first. Child controls follow, but only those owned by
    // Root; a child with another owner is skipped here.
    TControl::GetChildren(Proc, Root);
    for (int I = 0; I < ControlCount(); ++I)
        if (Controls(I)->Owner() == Root)
            Proc(Controls(I));
}

void PublishControlProperties()
{
    // Colour and font are written only when not taken from the parent, and the hint flag only
    // when not the parent's.
    static const bool Done = [] {
        // The static's initialiser is the lambda, so this block runs only on the first call. The
        // identifier sets are registered before the properties below that name the "TCursor" and
        // "TColor" types.
        RegisterColorIdents();
        RegisterCursorIdents();
        PublishGraphicsObjects();
        RegisterEnumeration<TAlign>(
            {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
        RegisterEnumeration<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
        RegisterEnumeration<TBiDiMode>(
            {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
        RegisterEnumeration<TDragKind>({"dkDrag", "dkDock"});
        // What a control class may publish besides the common properties below.
        RegisterEnumeration<TDragMode>({"dmManual", "dmAutomatic"});
        RegisterEnumeration<TAnchorKind>({"akLeft", "akTop", "akRight", "akBottom"});
        // All four limits default to 0, so a limit left at 0 is not written. WMGetMinMaxInfo in
        // form.cpp also treats 0 as no limit.
        TPublished<TSizeConstraints>()
            .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
            .Default(0)
            .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
            .Default(0)
            .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
            .Default(0)
            .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
            .Default(0);
        RegisterEnumeration<TImeMode>({"imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha",
                                       "imAlpha", "imHira", "imSKata", "imKata", "imChinese",
                                       "imSHanguel", "imHanguel"});
        RegisterEnumeration<TFormBorderStyle>(
            {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
        // Left, Top, Width and Height declare no default. For example, a control with ParentColor
        // true writes neither Color nor ParentColor, because ParentColor equals its default and
        // the Stored test fails for Color. After reading, such a control still follows its
        // parent's colour.
        TPublished<TControl>()
            .Property("Left", &TControl::Left, &TControl::SetLeft)
            .Property("Top", &TControl::Top, &TControl::SetTop)
            .Property("Width", &TControl::Width, &TControl::SetWidth)
            .Property("Height", &TControl::Height, &TControl::SetHeight)
            .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, "TCursor")
            .Default(crDefault)
            .Property("Hint", &TControl::Hint, &TControl::SetHint)
            .Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
            .Default(0)
            .Property("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Default(clWindow)
            .Stored([](const TControl& Control) { return !Control.ParentColor(); })
            .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Default(true)
            .Property("Font", &TControl::Font, &TControl::SetFont)
            .Stored([](const TControl& Control) { return !Control.ParentFont(); })
            .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
            .Default(true)
            .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Default(true)
            .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
            .Default(true)
            .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .Stored([](const TControl& Control) { return !Control.ParentShowHint(); })
            .Property("Visible", &TControl::Visible, &TControl::SetVisible)
            .Default(true)
            .Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
            .Default(bdLeftToRight)
            .Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
            .Default(true)
            .Property("DragKind", &TControl::DragKind, &TControl::SetDragKind)
            .Default(dkDrag)
            .Field("OnStartDock", &TControl::OnStartDock)
            .Field("OnEndDock", &TControl::OnEndDock);
        // ImeMode is written only when it differs from imDontCare. ImeName declares no default.
        TPublished<TWinControl>()
            .Property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode)
            .Default(imDontCare)
            .Property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
        // The value only gives the static something to hold. The (void) cast below marks it as
        // used.
        return true;
    }();
    (void)Done;
}
