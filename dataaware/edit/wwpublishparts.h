// dataaware/edit/wwpublishparts.h: runs of published properties the library's edit controls
// and combos publish alike, each run in the order every such class publishes it (a stored form
// writes properties in publishing order).
#pragma once

#include "platform/rtl/properties.h"

namespace wwpublishparts {

// "Controller", then "DisableThemes" (default false).
template <class C>
void ThemeProperties(TPublished<C>& Published)
{
    Published.Property("Controller", &C::Controller, &C::SetController)
        .Property("DisableThemes", &C::DisableThemes, &C::SetDisableThemes)
        .Default(false);
}

// The combo's button: "ButtonEffects", "Frame", "ButtonWidth" (default 0) and "ButtonGlyph",
// stored only when the glyph is the control's own.
template <class C>
void ComboButtonProperties(TPublished<C>& Published)
{
    Published.Property("ButtonEffects", &C::ButtonEffects, &C::SetButtonEffects)
        .Property("Frame", &C::Frame, &C::SetFrame)
        .Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
        .Default(0)
        .Property("ButtonGlyph", &C::ButtonGlyph, &C::SetButtonGlyph)
        .Stored([](const C& Combo) { return Combo.IsButtonGlyphStored(); });
}

// The focus and key events, last of every such class: "OnEnter", "OnExit", "OnKeyDown",
// "OnKeyPress", "OnKeyUp".
template <class C>
void FocusAndKeyEvents(TPublished<C>& Published)
{
    Published.Field("OnEnter", &C::OnEnter)
        .Field("OnExit", &C::OnExit)
        .Field("OnKeyDown", &C::OnKeyDown)
        .Field("OnKeyPress", &C::OnKeyPress)
        .Field("OnKeyUp", &C::OnKeyUp);
}

} // namespace wwpublishparts
