// chart/tools/teenavigator.cpp: TCustomChartNavigator and TChartPageNavigator.
#include "chart/tools/teenavigator.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/tools/navigatorlayout.h"
#include "platform/ui/input.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>

namespace {

// Default hints and glyph resource names, one per button index; at() throws std::out_of_range for
// an index outside the tables.
const std::array<std::string, ChartNavButtonCount> Hints = {
    "First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post", "Cancel"};
const std::array<std::string, ChartNavButtonCount> GlyphNames = {
    "FIRST", "PRIOR", "NEXT", "LAST", "INSERT", "DELETE", "EDIT", "POST", "CANCEL"};

void PublishChartPageNavigator()
{
    // The function-local static runs its initialiser once, so publishing and registering happen
    // only for the first TChartPageNavigator made.
    static const bool Done = [] {
        using N = TChartPageNavigator;
        TPublished<N>().Property("Chart", &N::Chart, &N::SetChart);
        RegisterClass<TChartPageNavigator>();
        return true;
    }();
    (void)Done;
}

} // namespace

const std::string& ChartNavHint(int Index)
{
    return Hints.at(static_cast<std::size_t>(Index));
}

const std::string& ChartNavGlyphName(int Index)
{
    return GlyphNames.at(static_cast<std::size_t>(Index));
}

const TMessageMap& TCustomChartNavigator::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomChartNavigator::WMGetDlgCode>(WM_GETDLGCODE),
        OnMessage<&TCustomChartNavigator::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TCustomChartNavigator::WMKillFocus>(WM_KILLFOCUS),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomPanel::ClassMessageMap};
    return Map;
}

TCustomChartNavigator::TCustomChartNavigator(TComponent* AOwner, int Shown)
    : TCustomPanel(AOwner), FHints(std::make_unique<TStringList>())
{
    TControlStyle Style = ControlStyle();
    // The panel accepts no child controls from the designer and takes no caption.
    Style.Exclude(csAcceptsControls).Exclude(csSetCaption).Include(csOpaque);
    SetControlStyle(Style);
    // Any change to the hint list reapplies all hints; the destructor clears this handler.
    FHints->OnChange = [this](TObject*) { ApplyHints(); };
    CreateButtons(Shown);
    ApplyHints();
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    // Because the buttons exist by now, this SetBounds lays them out through the override below.
    SetBounds(Left(), Top(), 241, 25);
    SetFullRepaint(false);
}

TCustomChartNavigator::~TCustomChartNavigator()
{
    FHints->OnChange = nullptr;
}

void TCustomChartNavigator::CreateButtons(int Shown)
{
    for (int i = 0; i < ChartNavButtonCount; ++i) {
        auto* Button = new TChartNavButton(this);
        Button->SetIndex(i);
        Button->SetFlat(true);
        // Buttons at index Shown and above start hidden, and every button starts disabled until
        // EnableButtons runs; each glyph resource is named "TeeNav_" plus the button's glyph name.
        Button->SetVisible(i < Shown);
        Button->SetEnabled(false);
        Button->SetBounds(i * NavMinButtonWidth, 0, NavMinButtonWidth, NavMinButtonHeight);
        TBitmap Glyph;
        Glyph.LoadFromResourceName("TeeNav_" + ChartNavGlyphName(i));
        Button->SetGlyph(&Glyph);
        Button->SetNumGlyphs(2);
        // The index is captured by value, so each button calls BtnClick with its own position.
        Button->OnClick = [this, i](TObject*) { BtnClick(i); };
        // A mouse press moves the keyboard focus index to the pressed button.
        Button->OnMouseDown = [this, Button](TObject*, TMouseButton, TShiftState, int, int) {
            ButtonMouseDown(Button);
        };
        Button->SetParent(this);
        FButtons[i] = Button;
    }
}

void TCustomChartNavigator::SetHints(const TStrings* Value)
{
    FHints->Assign(Value);
}

void TCustomChartNavigator::ApplyHints()
{
    // Defaults go first, then each non-empty hint overrides by position, and entries beyond the
    // button count are ignored; hints {"", "Back"} change only the second button's hint.
    for (int i = 0; i < ChartNavButtonCount; ++i)
        FButtons[i]->SetHint(ChartNavHint(i));
    const int Count = std::min(FHints->Count(), ChartNavButtonCount);
    for (int i = 0; i < Count; ++i)
        if (!FHints->Strings(i).empty())
            FButtons[i]->SetHint(FHints->Strings(i));
}

void TCustomChartNavigator::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Before the first button exists, or while loading, only the panel's bounds are set; Loaded
    // lays the buttons out again.
    if (FButtons[0] == nullptr || ComponentState().Contains(csLoading)) {
        TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    TNavigatorLayoutInput In;
    In.Width = AWidth;
    In.Height = AHeight;
    for (const TChartNavButton* Button : FButtons)
        In.Visible.push_back(Button->Visible());
    In.Aligned = Align() != alNone;
    In.SingleBorder = BorderStyle() == bsSingle;
    In.ControlWidth = Width();
    In.ControlHeight = Height();
    // The layout can replace the requested size: the panel takes Layout.Width and Layout.Height,
    // not AWidth and AHeight.
    const TNavigatorLayout Layout = LayoutNavigatorButtons(In);
    FButtonWidth = Layout.ButtonWidth;
    for (int i = 0; i < ChartNavButtonCount; ++i)
        FButtons[i]->SetBoundsRect(Layout.Buttons[static_cast<std::size_t>(i)]);
    TCustomPanel::SetBounds(ALeft, ATop, Layout.Width, Layout.Height);
}

void TCustomChartNavigator::Relayout()
{
    // Reapplying the current bounds recomputes the button layout.
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomChartNavigator::Loaded()
{
    TCustomPanel::Loaded();
    Relayout();
    ApplyHints();
    EnableButtons();
}

void TCustomChartNavigator::SetEnabled(bool Value)
{
    // The change is measured before the base call, and the buttons are updated only on a real
    // change outside loading; Loaded updates them after loading.
    const bool Changed = Value != Enabled();
    TCustomPanel::SetEnabled(Value);
    if (Changed && !ComponentState().Contains(csLoading))
        EnableButtons();
}

void TCustomChartNavigator::BtnClick(int Index)
{
    // Buttons are brought up to date before OnButtonClicked is raised.
    EnableButtons();
    if (OnButtonClicked)
        OnButtonClicked(static_cast<TChartNavigateBtn>(Index));
}

void TCustomChartNavigator::ButtonMouseDown(TChartNavButton* Button)
{
    const int Old = FFocusedButton;
    FFocusedButton = Button->Index();
    // The focus index follows the press even without TabStop; with TabStop an unfocused panel
    // takes focus (WMSetFocus then repaints), and a focused one repaints the old and new buttons.
    if (!TabStop())
        return;
    if (!Focused()) {
        if (CanFocus())
            SetFocus();
    } else if (Old != FFocusedButton) {
        FButtons[Old]->Invalidate();
        FButtons[FFocusedButton]->Invalidate();
    }
}

void TCustomChartNavigator::MoveFocus(int NewIndex)
{
    if (NewIndex == FFocusedButton)
        return;
    const int Old = FFocusedButton;
    FFocusedButton = NewIndex;
    FButtons[Old]->Invalidate();
    FButtons[NewIndex]->Invalidate();
}

void TCustomChartNavigator::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomPanel::KeyDown(Key, Shift);
    switch (Key) {
    case VK_SPACE:
        if (FButtons[FFocusedButton]->Enabled())
            FButtons[FFocusedButton]->Click();
        break;
    case VK_LEFT: {
        // Left moves to the nearest visible button on the left and stays put when there is none:
        // from 4 with 2 and 3 hidden it goes to 1.
        int i = FFocusedButton;
        do
            --i;
        while (i >= 0 && !FButtons[i]->Visible());
        if (i >= 0)
            MoveFocus(i);
        break;
    }
    case VK_RIGHT: {
        // Stops at the last button even when it is hidden.
        int i = FFocusedButton;
        // From 2 with buttons 3 to 7 hidden and ChartNavButtonCount 9, the loop ends on index 8.
        if (i < ChartNavButtonCount - 1) {
            do
                ++i;
            while (i < ChartNavButtonCount - 1 && !FButtons[i]->Visible());
            MoveFocus(i);
        }
        break;
    }
    default:
        break;
    }
}

void TCustomChartNavigator::WMGetDlgCode(TMessage& Message)
{
    // Asking for the arrow keys lets Left and Right reach KeyDown instead of moving between dialog
    // controls.
    Message.Result = DLGC_WANTARROWS;
}

void TCustomChartNavigator::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // The focused button is repainted whenever the panel gains or loses focus, here and in
    // WMKillFocus.
    FButtons[FFocusedButton]->Invalidate();
}

void TCustomChartNavigator::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    FButtons[FFocusedButton]->Invalidate();
}

// TChartPageNavigator

TChartPageNavigator::TChartPageNavigator(TComponent* AOwner)
    : TCustomChartNavigator(AOwner, nbInsert)
{
    // The base constructor received nbInsert as Shown, so only buttons with a lower index are
    // visible.
    PublishChartPageNavigator();
}

TChartPageNavigator::~TChartPageNavigator()
{
    SetChart(nullptr);
}

void TChartPageNavigator::SetChart(TCustomChart* Value)
{
    // There is no same-value check, so the buttons are updated on every call.
    FChart.Set(Value);
    EnableButtons();
}

void TChartPageNavigator::EnableButtons()
{
    TCustomChart* C = FChart;
    // Without a chart the page and page count are both 1 and all four buttons are disabled; on
    // page 2 of 3 all are enabled, and on page 3 of 3 Next and Last are disabled.
    const int Page = C != nullptr ? C->Page() : 1;
    const int Pages = C != nullptr ? C->NumPages() : 1;
    Buttons(nbFirst)->SetEnabled(C != nullptr && Page > 1);
    Buttons(nbPrior)->SetEnabled(C != nullptr && Page > 1);
    Buttons(nbNext)->SetEnabled(C != nullptr && Page < Pages);
    Buttons(nbLast)->SetEnabled(C != nullptr && Page < Pages);
}

void TChartPageNavigator::BtnClick(int Index)
{
    // The page only changes within 1 to NumPages, and other button indices are ignored; the base
    // BtnClick then raises OnButtonClicked even without a chart.
    if (TCustomChart* C = FChart) {
        const int Pages = C->NumPages();
        switch (Index) {
        case nbFirst:
            if (C->Page() > 1)
                C->SetPage(1);
            break;
        case nbPrior:
            if (C->Page() > 1)
                C->SetPage(C->Page() - 1);
            break;
        case nbNext:
            if (C->Page() < Pages)
                C->SetPage(C->Page() + 1);
            break;
        case nbLast:
            if (C->Page() < Pages)
                C->SetPage(Pages);
            break;
        default:
            break;
        }
        EnableButtons();
    }
    TCustomChartNavigator::BtnClick(Index);
}

void TChartPageNavigator::ReceiveChartEvent(TTeeEvent* Event)
{
    // A page change or a data change updates the buttons, reading the page count again; every
    // other event is ignored.
    if (dynamic_cast<TChartChangePage*>(Event) != nullptr) {
        EnableButtons();
        return;
    }
    if (auto* SeriesEvent = dynamic_cast<TTeeSeriesEvent*>(Event))
        if (SeriesEvent->Event == TTeeSeriesEvent::seDataChanged)
            EnableButtons();
}
