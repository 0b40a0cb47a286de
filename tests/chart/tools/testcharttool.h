// tests/chart/tools/testcharttool.h: chart tool classes of the tests' own (the program
// registers none), one with an editor form, registered while a TTestToolTypes lives.
#pragma once

#include "chart/core/charttools.h"
#include "chart/core/teeseriestypes.h"
#include "platform/forms/form.h"
#include "platform/rtl/classregistry.h"

#include <string>

namespace TestChartTools {

// Counts the chart's drawing events it receives.
class TTestChartTool : public TTeeCustomTool {
public:
    explicit TTestChartTool(TComponent* AOwner) : TTeeCustomTool(AOwner) {}
    void ChartEvent(int Event) override { ++(Event == 1 ? Before : After); }
    std::string Description() const override { return "Test Tool"; }
    std::string GetEditorClassName() const override { return "TTestToolEditor"; }
    int Before = 0;
    int After = 0;
};

// A tool without an editor form.
class TPlainTestTool : public TTeeCustomTool {
public:
    explicit TPlainTestTool(TComponent* AOwner) : TTeeCustomTool(AOwner) {}
    void ChartEvent(int) override {}
    std::string Description() const override { return "Another Tool"; }
};

class TTestToolEditor : public TForm {
public:
    explicit TTestToolEditor(TComponent* AOwner) : TForm(AOwner)
    {
        SetClientWidth(120);
        SetClientHeight(60);
    }
};

class TTestToolTypes {
public:
    TTestToolTypes()
    {
        RegisterClass<TTestToolEditor>();
        TeeToolTypes().Add(TMetaClass::Of<TTestChartTool>());
        TeeToolTypes().Add(TMetaClass::Of<TPlainTestTool>());
    }
    ~TTestToolTypes()
    {
        TeeToolTypes().Clear();
        UnRegisterClass<TTestToolEditor>();
    }
    TTestToolTypes(const TTestToolTypes&) = delete;
    TTestToolTypes& operator=(const TTestToolTypes&) = delete;
};

} // namespace TestChartTools
