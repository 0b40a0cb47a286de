// chart/core/chartelement.h: TCustomChartElement, what series and the components a chart draws
// have in common: a brush, a pen, an active flag, and the chart that draws and repaints them.
#pragma once

#include "chart/core/chartbrush.h"
#include "chart/core/chartpen.h"
#include "platform/gfx/color.h"
#include "platform/rtl/component.h"

#include <memory>
#include <string>

class TBitmap;
class TCustomTeePanel;
class TMetaClass;

// The bitmap resource named after Class, else after its parent class. False, with Bitmap
// untouched, when neither is there.
bool LoadClassBitmap(const TMetaClass* Class, TBitmap* Bitmap);

// The chart panel an element is drawn by. Streamed elements are written inside it and attached
// to it again when read.
using TChartElementParent = TCustomTeePanel;

class TCustomChartElement : public TComponent {
public:
    explicit TCustomChartElement(TComponent* AOwner);
    ~TCustomChartElement() override;

    // From another element: Active, the brush, the pen and Tag.
    void Assign(const TPersistent* Source) override;

    bool Active() const { return FActive; }
    virtual void SetActive(bool Value);
    TChartBrush* Brush() const { return FBrush.get(); }
    TChartPen* Pen() const { return FPen.get(); }
    // Copies Value into the element's own pen.
    virtual void SetPen(TChartPen* Value);
    TChartElementParent* ParentChart() const { return FParentChart; }
    virtual void SetParentChart(TChartElementParent* Value);

    // Repaints the parent chart, when there is one; the brush's and the pen's change callback.
    void InvalidateChart();
    virtual void RepaintChart();
    // The class name of the editor form for this kind of element; empty here.
    virtual std::string GetEditorClassName() const { return {}; }
    // The picture of the element's class: the bitmap resource named after the class, else after
    // its parent class. False, with Bitmap untouched, when neither is there.
    bool LoadClassBitmap(TBitmap* Bitmap) const;

    // Streaming: written inside the parent chart, and attached to the chart it is read in.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

protected:
    // Store Value into Field and repaint the parent chart, only when it differs (doubles
    // compared exactly).
    template <class T>
    void ChangeField(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        InvalidateChart();
    }
    void ChangeBooleanField(bool& Field, bool Value) { ChangeField(Field, Value); }
    void ChangeIntegerField(int& Field, int Value) { ChangeField(Field, Value); }
    void ChangeColorField(TColor& Field, TColor Value) { ChangeField(Field, Value); }
    void ChangeDoubleField(double& Field, double Value) { ChangeField(Field, Value); }
    void ChangeStringField(std::string& Field, const std::string& Value)
    {
        ChangeField(Field, Value);
    }

    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Called whenever ParentChart changes, however it does.
    virtual void ParentChartChanged() {}

private:
    bool FActive = true;
    std::unique_ptr<TChartBrush> FBrush;
    TChartElementParent* FParentChart = nullptr;
    std::unique_ptr<TChartPen> FPen;
};
