// platform/stdctrls/speedbuttonprops.h: the face and group properties every speed-button-like
// class publishes the same way, whatever it derives from.
#pragma once

#include "platform/rtl/properties.h"
#include "platform/stdctrls/buttonglyph.h"

// Publishes AllowAllUp, GroupIndex, Down, Flat, Glyph, Layout, Margin, NumGlyphs and Spacing
// with their defaults on P; the caller goes on with the properties of its own class.
template <class B>
TPublished<B>& PublishSpeedButtonFace(TPublished<B>& P)
{
    RegisterEnumeration<TButtonLayout>(
        {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
    return P.Property("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp)
        .Default(false)
        .Property("GroupIndex", &B::GroupIndex, &B::SetGroupIndex)
        .Default(0)
        .Property("Down", &B::Down, &B::SetDown)
        .Default(false)
        .Property("Flat", &B::Flat, &B::SetFlat)
        .Default(false)
        .Property("Glyph", &B::Glyph, &B::SetGlyph)
        .Property("Layout", &B::Layout, &B::SetLayout)
        .Default(blGlyphLeft)
        .Property("Margin", &B::Margin, &B::SetMargin)
        .Default(-1)
        .Property("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs)
        .Default(1)
        .Property("Spacing", &B::Spacing, &B::SetSpacing)
        .Default(4);
}
