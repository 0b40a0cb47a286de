// tests/chart/core/chartstylehost.h: a component that owns one of each chart styling object,
// so that they travel through the component stream as a chart's elements carry them.
#pragma once

#include "chart/core/chartbrush.h"
#include "chart/core/chartpens.h"
#include "chart/core/teefont.h"
#include "chart/core/teegradient.h"
#include "chart/core/teeshadow.h"
#include "chart/core/view3doptions.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/component.h"
#include "platform/rtl/properties.h"

#include <functional>

class TChartStyleHost : public TComponent {
public:
    // Constructing the first host runs the lambda, which publishes the eight properties and
    // registers the class. The static Done keeps it from running again for later hosts. The
    // streamed name "View3DOptions" is bound to the View3D and SetView3D accessors.
    explicit TChartStyleHost(TComponent* Owner = nullptr) : TComponent(Owner)
    {
        static const bool Done = [] {
            using H = TChartStyleHost;
            TPublished<H>()
                .Property("Pen", &H::Pen, &H::SetPen)
                .Property("HiddenPen", &H::HiddenPen, &H::SetHiddenPen)
                .Property("GridPen", &H::GridPen, &H::SetGridPen)
                .Property("Brush", &H::Brush, &H::SetBrush)
                .Property("Font", &H::Font, &H::SetFont)
                .Property("Shadow", &H::Shadow, &H::SetShadow)
                .Property("Gradient", &H::Gradient, &H::SetGradient)
                .Property("View3DOptions", &H::View3D, &H::SetView3D);
            RegisterClass<TChartStyleHost>();
            return true;
        }();
        (void)Done;
    }

    TChartPen* Pen() const { return &FPen; }
    // The setter copies Value's state into the owned member through Assign and keeps no pointer to
    // Value, so the host's object stays the one the getters hand out.
    void SetPen(TChartPen* Value) { FPen.Assign(Value); }
    TChartHiddenPen* HiddenPen() const { return &FHiddenPen; }
    void SetHiddenPen(TChartHiddenPen* Value) { FHiddenPen.Assign(Value); }
    TDottedGrayPen* GridPen() const { return &FGridPen; }
    void SetGridPen(TDottedGrayPen* Value) { FGridPen.Assign(Value); }
    TChartBrush* Brush() const { return &FBrush; }
    void SetBrush(TChartBrush* Value) { FBrush.Assign(Value); }
    TTeeFont* Font() const { return &FFont; }
    void SetFont(TTeeFont* Value) { FFont.Assign(Value); }
    TTeeShadow* Shadow() const { return &FShadow; }
    void SetShadow(TTeeShadow* Value) { FShadow.Assign(Value); }
    TCustomTeeGradient* Gradient() const { return &FGradient; }
    void SetGradient(TCustomTeeGradient* Value) { FGradient.Assign(Value); }
    TView3DOptions* View3D() const { return &FView3D; }
    void SetView3D(TView3DOptions* Value) { FView3D.Assign(Value); }

    // Every change of every object, counted.
    int Changes = 0;

private:
    // Hands each styling member a change handler that bumps Changes. A change to any of the
    // objects therefore shows up in the one counter. Changes is declared above these members, so
    // it is already zero when they are built.
    TNotifyEvent Count()
    {
        return [this](TObject*) { ++Changes; };
    }

    // The members are mutable so that the const getters above can return non-const pointers into
    // them.
    mutable TChartPen FPen{Count()};
    mutable TChartHiddenPen FHiddenPen{Count()};
    mutable TDottedGrayPen FGridPen{Count()};
    mutable TChartBrush FBrush{Count()};
    mutable TTeeFont FFont{Count()};
    mutable TTeeShadow FShadow{Count()};
    mutable TCustomTeeGradient FGradient{Count()};
    // The view options take a handler with no sender argument, so they get their own lambda rather
    // than the TNotifyEvent from Count.
    mutable TView3DOptions FView3D{[this] { ++Changes; }};
};
