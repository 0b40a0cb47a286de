// chart/core/charttools.h: the tools of a chart. A tool is any component with an Active flag
// and one operation the chart calls with its event number (1 before the series are drawn, 0
// after); no tool type of its own exists here.
#pragma once

#include "chart/core/teeevents.h"
#include "platform/forms/controltypes.h"
#include "platform/rtl/component.h"
#include "platform/rtl/list.h"

#include <string>

class TBitmap;
class TCustomAxisPanel;

class TTeeCustomTool : public TComponent {
public:
    explicit TTeeCustomTool(TComponent* AOwner) : TComponent(AOwner) {}

    bool Active() const { return FActive; }
    virtual void SetActive(bool Value) { FActive = Value; }
    // The chart's drawing event: 1 before the series are drawn, 0 after.
    virtual void ChartEvent(int Event) = 0;
    // A mouse event over the chart; a tool that takes it sets the chart's cancel flag.
    virtual void ChartMouseEvent(TTeeMouseEventKind Kind, TMouseButton Button, TShiftState Shift,
                                 int X, int Y)
    {
        (void)Kind, (void)Button, (void)Shift, (void)X, (void)Y;
    }

    TCustomAxisPanel* ParentChart() const { return FParentChart; }
    void SetParentChart(TCustomAxisPanel* Value) { FParentChart = Value; }

    // The name the editors list the tool's class by; the class name here.
    virtual std::string Description() const { return ClassName(); }
    // The class name of the tool's editor form; empty here (no editor).
    virtual std::string GetEditorClassName() const { return {}; }
    // The picture of the tool's class, as a chart element finds its own.
    bool LoadClassBitmap(TBitmap* Bitmap) const;

private:
    bool FActive = true;
    TCustomAxisPanel* FParentChart = nullptr;
};

// Owns its tools: Clear (and the destructor) frees them from the front.
class TChartTools : public TList {
public:
    TChartTools() = default;
    ~TChartTools() override;

    // Raises the list error outside 0 .. Count() - 1.
    TTeeCustomTool* Tool(int Index) const { return static_cast<TTeeCustomTool*>(Get(Index)); }
    TTeeCustomTool* operator[](int Index) const { return Tool(Index); }
    int Add(TTeeCustomTool* Tool) { return TList::Add(Tool); }
    void Clear() override;
    // Every active tool receives Event, in list order.
    void Notify(int Event) const;
};
