// chart/core/areaseries.h: TAreaSeries, the area under the line filled, from the axis' end or
// from YOrigin.
#pragma once

#include "chart/core/customseries.h"

// maStacked and maStacked100 stand for cssStack and cssStack100. TAreaSeries keeps no field of its
// own for them and reads and writes them through Stacked().
enum TMultiArea { maNone, maStacked, maStacked100 };

class TAreaSeries : public TCustomSeries {
public:
    explicit TAreaSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TAreaSeriesEditor"; }

    // The brush style has no field of its own; it is the style of AreaChartBrush.
    TBrushStyle AreaBrush() const { return AreaChartBrush()->Style(); }
    void SetAreaBrush(TBrushStyle Value) { AreaChartBrush()->SetStyle(Value); }
    TMultiArea MultiArea() const;
    void SetMultiArea(TMultiArea Value);
    bool UseYOrigin() const { return FUseYOrigin; }
    void SetUseYOrigin(bool Value) { ChangeBooleanField(FUseYOrigin, Value); }
    double YOrigin() const { return FYOrigin; }
    void SetYOrigin(double Value) { ChangeDoubleField(FYOrigin, Value); }

    double HighestY() const override;
    double LowestY() const override;
    int BaseLinePos(int ValueIndex) override;
    void AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;

private:
    // When true, FYOrigin is drawn into the Y extremes and becomes the fill's base line for every
    // point.
    bool FUseYOrigin = false;
    double FYOrigin = 0;
};

void PublishAreaSeries();
