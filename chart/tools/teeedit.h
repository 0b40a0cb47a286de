// chart/tools/teeedit.h: TCustomChartEditor, the common base of the components that open a
// dialog on a chart (the print previewer, the export dialog's launcher, the chart editor).
#pragma once

#include "chart/core/chart.h"
#include "platform/rtl/component.h"
#include "platform/rtl/events.h"

#include <string>

class TCustomChartEditor : public TComponent {
public:
    explicit TCustomChartEditor(TComponent* AOwner);

    TCustomChart* Chart() const { return FChart; }
    // Stores the chart; the reference follows it and becomes nil when the chart is freed.
    virtual void SetChart(TCustomChart* Value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }

    // Opens the dialog on Chart.
    virtual void Execute() = 0;

    // After the dialog closed, before it is freed; Sender is the dialog.
    TNotifyEvent OnClose;
    // Just before the dialog is shown modally; Sender is the dialog.
    TNotifyEvent OnShow;

protected:
    TComponentRef<TCustomChart> FChart{this, [this] { SetChart(nullptr); }};
    std::string FTitle;
};
