// The picker's frame and window: a borderless frame sizes its height, a transparent frame is
// transparent only without the focus (its window made anew when the focus goes), and inside the
// data-aware grid the grid's colour hook colours the unfocused picker's cell; a new text clears an
// unfocused transparent picker's background.
#include "dataaware/edit/wwcalccellcolors.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/forms/controls.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowstyles.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/golden.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace wwdtframetest {

// Named as the library's grid, whose colour hook it publishes.
class TwwCustomDBGrid : public TCustomGrid {
public:
    // The static initialiser registers the published OnCalcCellColors field on the first
    // construction only. The cast to void keeps the otherwise unread flag from drawing a warning.
    explicit TwwCustomDBGrid(TComponent* AOwner) : TCustomGrid(AOwner)
    {
        static const bool Published = [] {
            TPublished<TwwCustomDBGrid>().Field("OnCalcCellColors",
                                                &TwwCustomDBGrid::OnCalcCellColors);
            return true;
        }();
        (void)Published;
    }
    // Set by the colour test to a lambda that records its arguments and recolours the brush and
    // font.
    TCalcCellColorsEvent OnCalcCellColors;
};

// Pins the formats and the clock as the other picker suites do. Temp holds the database file for
// the grid colour test.
class WwDTFrameTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0); });
    }
    void TearDown() override
    {
        FormatSettings = Saved;
        SetNowSource(nullptr);
        EditTest::TearDown();
    }
    // Sets every frame property, the borderless style and a requested height of 50 before giving
    // the picker a parent. PumpEdits then runs the pending messages, so sizing and window styles
    // have taken effect by the time it returns. The form owns the picker.
    TwwDBDateTimePicker* Framed(bool Transparent)
    {
        auto* Picker = new TwwDBDateTimePicker(Form);
        Picker->Frame()->SetEnabled(true);
        Picker->Frame()->SetTransparent(Transparent);
        Picker->SetBorderStyle(bsNone);
        Picker->SetBounds(10, 10, 150, 50);
        Picker->SetDisplayFormat("dd/mm/yyyy");
        Picker->SetDateTime(EncodeDate(2024, 3, 5));
        Picker->SetParent(Form);
        PumpEdits();
        return Picker;
    }
    // Reads WS_EX_TRANSPARENT from the live window's extended style rather than from any property.
    static bool Transparent(TWinControl* Control)
    {
        return (GetWindowLong(Control->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
    }

    TFormatSettings Saved;
    TestSupport::TTempFolder Temp;
};

TEST_F(WwDTFrameTest, ABorderlessFrameSizesItsHeightToTheFont)
{
    TwwDBDateTimePicker* Picker = Framed(false);
    TCanvas Measure;
    Measure.SetFont(Picker->Font());
    TTextMetric Metric{};
    Measure.GetTextMetrics(Metric);
    // AutoSize ignores the requested 50: the height is the font's tmHeight plus 6 plus the frame's
    // adjustment.
    EXPECT_EQ(Picker->Height(), Metric.tmHeight + 6 + Picker->Frame()->AutoSizeHeightAdjust());
    // and again after a new font
    Picker->Font()->SetSize(14);
    Measure.SetFont(Picker->Font());
    Measure.GetTextMetrics(Metric);
    EXPECT_EQ(Picker->Height(), Metric.tmHeight + 6 + Picker->Frame()->AutoSizeHeightAdjust());
    // with a border, or without AutoSize, the height is the one set
    auto* Bordered = Make<TwwDBDateTimePicker>(10, 80, 150, 50);
    Bordered->HandleNeeded();
    EXPECT_EQ(Bordered->Height(), 50);
    auto* Fixed = new TwwDBDateTimePicker(Form);
    Fixed->SetBorderStyle(bsNone);
    Fixed->SetAutoSize(false);
    Fixed->SetBounds(10, 140, 150, 50);
    Fixed->SetParent(Form);
    Fixed->HandleNeeded();
    EXPECT_EQ(Fixed->Height(), 50);
}

// The parent here is a plain TCustomGrid, not the named grid above.
TEST_F(WwDTFrameTest, InsideAGridTheFrameLeavesTheHeightToTheEdit)
{
    auto* Grid = new TCustomGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 80, 300, 150);
    auto* Picker = new TwwDBDateTimePicker(Grid);
    Picker->Frame()->SetEnabled(true);
    Picker->SetBorderStyle(bsNone);
    Picker->SetBounds(2, 2, 150, 40);
    Picker->SetParent(Grid);
    Picker->HandleNeeded();
    TCanvas Measure;
    Measure.SetFont(Picker->Font());
    TTextMetric Metric{};
    Measure.GetTextMetrics(Metric);
    // the borderless edit's own: the font and two pixels
    EXPECT_EQ(Picker->Height(), Metric.tmHeight + 2);
}

TEST_F(WwDTFrameTest, ATransparentFrameIsTransparentOnlyWithoutTheFocus)
{
    // WS_CLIPCHILDREN is set first so that its removal by the transparent picker can be seen.
    SetWindowLong(Form->Handle(), GWL_STYLE,
                  GetWindowLong(Form->Handle(), GWL_STYLE) | WS_CLIPCHILDREN);
    TwwDBDateTimePicker* Picker = Framed(true);
    EXPECT_TRUE(Transparent(Picker));
    // the form paints under it
    EXPECT_EQ(GetWindowLong(Form->Handle(), GWL_STYLE) & WS_CLIPCHILDREN, 0);
    Focus(Picker);
    EXPECT_FALSE(Transparent(Picker));
    const HWND Before = Picker->Handle();
    auto* Other = Make<TEdit>(10, 100, 100, 21);
    Focus(Other);
    // Losing the focus makes a new window, so the handle changes, yet the text survives the
    // recreation.
    EXPECT_NE(Picker->Handle(), Before);
    EXPECT_TRUE(Transparent(Picker));
    EXPECT_EQ(Picker->Text(), "05/03/2024");
    // the calendar's message reached the new window
    Focus(Picker);
    PressKey(VK_F4);
    ASSERT_NE(Picker->Calendar(), nullptr);
    Focus(Other);
    PumpEdits();
    // After the focus leaves, the open calendar is gone once the messages are pumped, which needs
    // the message to reach the recreated window.
    EXPECT_EQ(Picker->Calendar(), nullptr);
}

TEST_F(WwDTFrameTest, ANewTextClearsATransparentPickersBackground)
{
    TwwDBDateTimePicker* Picker = Framed(true);
    // a graphic control at its corner: the form itself paints under the picker
    auto* Mark = new TGraphicControl(Form);
    // The mark spans 5 to 15 on both axes and so overlaps the picker's corner at 10,10.
    Mark->SetBounds(5, 5, 10, 10);
    Mark->SetParent(Form);
    PumpEdits();
    TRect Update{};
    // Pumping first leaves no update region, so the one checked next comes only from the new date.
    ASSERT_FALSE(GetUpdateRect(Form->Handle(), &Update));
    Picker->SetDateTime(EncodeDate(2024, 3, 6));
    ASSERT_TRUE(GetUpdateRect(Form->Handle(), &Update));
    EXPECT_LE(Update.Left, Picker->Left());
    // The form's update region covers the picker's whole width, from its left edge to its left
    // edge plus its width.
    EXPECT_GE(Update.Right, Picker->Left() + Picker->Width());
    // focused, the edit paints its own background
    Focus(Picker);
    PumpEdits();
    ASSERT_FALSE(GetUpdateRect(Form->Handle(), &Update));
    Picker->SetDateTime(EncodeDate(2024, 3, 7));
    EXPECT_FALSE(GetUpdateRect(Form->Handle(), &Update));
}

// Builds a one-row SQLite file and a data source on it, then binds a picker placed inside the
// named grid to the date field.
TEST_F(WwDTFrameTest, TheGridsColourHookColoursTheCell)
{
    TDBFile File;
    File.Open(Temp.Path() + "days.sqlite");
    TTableDesc Desc;
    Desc.Name = "days";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Born", {ftDate, 0, 0}, false}};
    File.CreateTable(Desc);
    File.Execute("INSERT INTO days VALUES (1, '2001-03-12')");
    auto* Table = new TTable(Form);
    Table->SetDatabaseName(Temp.Path() + "days.sqlite");
    Table->SetTableName("days.db");
    auto* Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Table->Open();

    auto* Grid = new TwwCustomDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 80, 300, 150);
    int Calls = 0;
    bool Highlighted = false;
    TField* Coloured = nullptr;
    TObject* Sender = nullptr;
    Grid->OnCalcCellColors = [&](TObject* S, TField* F, TGridDrawState, bool Highlight,
                                 TFont* AFont, TBrush* ABrush) {
        ++Calls;
        Sender = S;
        Coloured = F;
        Highlighted = Highlight;
        ABrush->SetColor(clYellow);
        AFont->SetColor(clRed);
    };
    auto* Picker = new TwwDBDateTimePicker(Form);
    Picker->SetParent(Grid);
    Picker->SetBounds(2, 2, 200, 20);
    Picker->SetDataSource(Source);
    Picker->SetDataField("Born");
    // The grid holds the focus, so the picker is painted unfocused and the hook is asked for its
    // colours.
    Focus(Grid);
    Picker->Invalidate();
    PumpEdits();
    EXPECT_GT(Calls, 0);
    EXPECT_EQ(Sender, Grid);
    EXPECT_EQ(Coloured, Table->FieldByName("Born"));
    EXPECT_TRUE(Highlighted);
    TBackBuffer* Buffer = WindowBackBuffer(GetTopLevelWindow(Picker->Handle()));
    ASSERT_NE(Buffer, nullptr);
    const TRect Area = WindowAreaInBackBuffer(Picker->Handle());
    // The pixel read sits 150 pixels in from the picker's left, at mid-height within its 200-pixel
    // width. It shows the hook's yellow brush.
    EXPECT_EQ(Buffer->Raster().Pixel(Area.Left + 150, Area.Top + Area.Height() / 2), clYellow);
}

} // namespace wwdtframetest
