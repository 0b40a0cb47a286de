// chart/tools/teenavigator.h: TCustomChartNavigator, a bar of nine flat picture buttons (First,
// Prior, Next, Last, Insert, Delete, Edit, Post, Cancel) laid out to share its width, with
// hints, glyphs, auto-repeat and a keyboard focus mark; descendants decide what the buttons do
// and when they are enabled. TChartPageNavigator pages a chart with the first four.
#pragma once

#include "chart/core/chart.h"
#include "chart/core/teeevents.h"
#include "chart/tools/chartlistenerref.h"
#include "chart/tools/chartnavbutton.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/panel.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

enum TChartNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel
};
inline constexpr int ChartNavButtonCount = 9;

using TNotifyButtonClickedEvent = std::function<void(TChartNavigateBtn Index)>;

// The default hint of each button, and the name part of its glyph resource ("TeeNav_%s").
const std::string& ChartNavHint(int Index);
const std::string& ChartNavGlyphName(int Index);

class TCustomChartNavigator : public TCustomPanel {
public:
    explicit TCustomChartNavigator(TComponent* AOwner) : TCustomChartNavigator(AOwner, 9) {}
    ~TCustomChartNavigator() override;

    TChartNavButton* Buttons(int Index) const { return FButtons[Index]; }
    // Hint texts by button index; an empty line keeps the default hint.
    TStringList* Hints() const { return FHints.get(); }
    void SetHints(const TStrings* Value);
    int ButtonWidth() const { return FButtonWidth; }
    int FocusedButton() const { return FFocusedButton; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;
    // Runs the button's action (descendants act first), then EnableButtons and OnButtonClicked.
    virtual void BtnClick(int Index);
    virtual void EnableButtons() {}

    TNotifyButtonClickedEvent OnButtonClicked;

protected:
    // Buttons from Shown on are hidden before the first layout.
    TCustomChartNavigator(TComponent* AOwner, int Shown);
    void Loaded() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // Lays the buttons out again after their visibility changed.
    void Relayout();

    void WMGetDlgCode(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void CreateButtons(int Shown);
    void ApplyHints();
    void ButtonMouseDown(TChartNavButton* Button);
    void MoveFocus(int NewIndex);

    std::unique_ptr<TStringList> FHints;
    std::array<TChartNavButton*, ChartNavButtonCount> FButtons{};
    int FButtonWidth = 0;
    int FFocusedButton = 0;
};

// Pages its chart: First and Prior while above page 1, Next and Last while below the last.
class TChartPageNavigator : public TCustomChartNavigator, public IChartEventSink {
public:
    explicit TChartPageNavigator(TComponent* AOwner);
    ~TChartPageNavigator() override;

    TCustomChart* Chart() const { return FChart; }
    void SetChart(TCustomChart* Value);

    void BtnClick(int Index) override;
    void EnableButtons() override;
    void ReceiveChartEvent(TTeeEvent* Event) override;

private:
    TChartListenerRef<TCustomChart> FChart{this, this, [this] { SetChart(nullptr); }};
};
