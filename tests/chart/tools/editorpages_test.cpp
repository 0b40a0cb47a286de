// The legend, panel, title and wall pages on a chart with a bar, a line and a pie series: the
// title chooser and its alignments, the legend's custom position and margin, the panel's back
// image and widths, the wall's size and gradient, and the guards that keep loading from writing.
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/core/chartwalls.h"
#include "chart/tools/legendpage.h"
#include "chart/tools/panelpage.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeshapeeditor.h"
#include "chart/tools/titlepage.h"
#include "chart/tools/wallpage.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

namespace EditorPagesTest {

using namespace PageTestInput;

// Each test gets a fresh host, and Open must run before Page is used.
class TitlePage : public ::testing::Test {
public:
    void Open(TChartTitle* Title)
    {
        Page = new TFormTeeTitle(&Host.Window, Title, Host.Chart);
        Host.Embed(Page);
    }
    TEditorPageHost Host;
    TFormTeeTitle* Page = nullptr;
};

TEST_F(TitlePage, TheChooserSwitchesTheEditedTitle)
{
    Host.Chart->Foot()->Text()->SetText("Foot text");
    Host.Chart->SubFoot()->Text()->SetText("Sub foot");
    Open(Host.Chart->Foot());
    // Opening on the foot selects item 3 of the chooser.
    EXPECT_EQ(Page->CBTitles->ItemIndex(), 3);
    EXPECT_EQ(Page->MText->Lines()->Text(), "Foot text\r\n");
    const struct {
        int Item;
        TChartTitle* Title;
        const char* Text;
    } Cases[] = {{2, Host.Chart->SubFoot(), "Sub foot\r\n"},
                 {3, Host.Chart->Foot(), "Foot text\r\n"}};
    for (const auto& Case : Cases) {
        Page->CBTitles->SetFocus();
        // The index is first set to the neighbouring item so that one key lands on Case.Item: item
        // 2 is reached by VK_UP from 3, and item 3 by VK_DOWN from 2.
        Page->CBTitles->SetItemIndex(Case.Item == 2 ? 3 : 2);
        // The key goes through the combo's own keyboard handling, so the switch runs as a user's
        // would.
        InjectKeyPress(Case.Item == 2 ? VK_UP : VK_DOWN);
        Pump();
        ASSERT_EQ(Page->CBTitles->ItemIndex(), Case.Item);
        EXPECT_EQ(Page->Title(), Case.Title);
        EXPECT_EQ(Page->MText->Lines()->Text(), Case.Text);
        // The shape editor must follow the chooser to the same title.
        EXPECT_EQ(Page->ShapeEditor->Shape(), Case.Title);
    }
    // After switching away and back, the foot still holds its text, so loading the memo wrote
    // nothing into the title.
    EXPECT_EQ(Host.Chart->Foot()->Text()->Text(), "Foot text\r\n") << "loading wrote nothing";
}

TEST_F(TitlePage, CentreIsTheSecondItemAndRightTheThird)
{
    Open(Host.Chart->Title());
    const struct {
        int Item;
        TAlignment Alignment;
    } Cases[] = {{1, taCenter}, {2, taRightJustify}, {0, taLeftJustify}};
    for (const auto& Case : Cases) {
        // Setting the radio group's index writes the title's alignment at once, with no Pump.
        Page->RGAlign->SetItemIndex(Case.Item);
        EXPECT_EQ(Host.Chart->Title()->Alignment(), Case.Alignment) << Case.Item;
    }
    Host.Chart->SubTitle()->SetAlignment(taRightJustify);
    Page->CBTitles->SetItemIndex(1);
    // SetItemIndex is followed by a direct call of the change handler, which loads the subtitle;
    // its right alignment must show as item 2.
    Page->CBTitlesChange(Page->CBTitles);
    EXPECT_EQ(Page->RGAlign->ItemIndex(), 2);
}

TEST_F(TitlePage, TheMemoWritesTheTextAndTheCustomBoxTheEdits)
{
    Open(Host.Chart->Title());
    // Typing into the memo writes the title's text, which ends in CRLF.
    TypeInto(Page->MText, "Spam");
    EXPECT_EQ(Host.Chart->Title()->Text()->Text(), "Spam\r\n");
    // The custom left edit stays disabled until the custom position box is checked.
    EXPECT_FALSE(Page->ECustLeft->Enabled());
    // The position sheet is shown and pumped before the click, so that the checkbox is on a
    // visible sheet.
    Page->PageControlTitle->SetActivePage(Page->TabPosition);
    Pump();
    Click(Page->CBCustPos);
    EXPECT_TRUE(Host.Chart->Title()->CustomPosition());
    EXPECT_TRUE(Page->ECustLeft->Enabled());
    // SetText alone, without a Pump, writes the title's left position.
    Page->ECustLeft->SetText("35");
    EXPECT_EQ(Host.Chart->Title()->Left(), 35);
}

// The tabs stand clear below the chooser's raised panel, so their outlines do not merge with
// its bottom line, and still fill the rest of the page however large the editor makes it.
TEST_F(TitlePage, TheTabsStandClearOfTheChooserPanel)
{
    Open(Host.Chart->Title());
    // One client size is smaller than the host's 430 by 300 holder, and the other equals it.
    for (const TSize Client : {TSize{387, 233}, TSize{430, 300}}) {
        Page->SetClientWidth(Client.cx);
        Page->SetClientHeight(Client.cy);
        Pump();
        const TRect PanelBox = Page->Panel1->BoundsRect();
        const TRect Tabs = Page->PageControlTitle->BoundsRect();
        // The gap between the panel's bottom and the tabs' top is at least 4 px.
        EXPECT_GE(Tabs.Top - PanelBox.Bottom, 4);
        EXPECT_EQ(Tabs.Left, PanelBox.Left);
        EXPECT_EQ(Tabs.Right, Client.cx);
        EXPECT_EQ(Tabs.Bottom, Client.cy);
    }
}

class LegendPage : public ::testing::Test {
public:
    void Open()
    {
        Page = new TFormTeeLegend(&Host.Window, Host.Chart->Legend());
        Host.Embed(Page);
    }
    TChartLegend* Legend() { return Host.Chart->Legend(); }
    TEditorPageHost Host;
    TFormTeeLegend* Page = nullptr;
};

// The dividing lines button's caption keeps 4 px clear of the button's 2-px bevel and of the
// pen line it draws at its right, even in the goldens' block fonts, wider than real ones.
TEST_F(LegendPage, TheDividingLinesCaptionKeepsClearOfTheBevelAndThePenLine)
{
    // Blocks lives for the whole test, so the button paints in the deterministic block fonts.
    const TDeterministicFonts Blocks;
    Open();
    TButtonPen* Button = Page->BDivLines;
    ASSERT_TRUE(Button->HasSymbol());
    // The button paints into a recording device of its own size, with the canvas passed in WPARAM,
    // so that every TextOut it makes can be read back.
    TRecordingDevice Device(Button->Width(), Button->Height());
    TCanvas Canvas(&Device);
    Button->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&Canvas), 0);
    // TextLeft starts at the button's width and TextRight at -1, so when no TextOut is recorded,
    // left exceeds right and the assertion below fails.
    int TextLeft = Button->Width();
    int TextRight = -1;
    for (const auto& Call : Device.Calls()) {
        if (Call.Name != "TextOut")
            continue;
        // A call's right end is its origin plus all of its advances, e.g. origin 10 with advances
        // 6, 6, 6 ends at 28; the extremes are taken over all calls.
        int X = Call.DeviceText.Origin.X;
        TextLeft = std::min(TextLeft, X);
        for (const int Advance : Call.DeviceText.Advances)
            X += Advance;
        TextRight = std::max(TextRight, X);
    }
    ASSERT_LE(TextLeft, TextRight) << "no caption painted";
    // 2 px of bevel plus a 4 px gap means the caption starts at 6 or later.
    EXPECT_GE(TextLeft, 2 + 4);
    EXPECT_LE(TextRight, Button->SymbolLeft() - 4);
}

TEST_F(LegendPage, ItsTabsComeBeforeTheShapeTabs)
{
    Open();
    // The legend's own five tabs come first, followed by the shape's Gradient and Shadow tabs.
    const char* Tabs[] = {"Style", "Position", "Symbols", "Format", "Text", "Gradient", "Shadow"};
    ASSERT_EQ(Page->PageControl1->PageCount(), 7);
    for (int I = 0; I < 7; ++I)
        EXPECT_EQ(Page->PageControl1->Pages(I)->Caption(), Tabs[I]);
    EXPECT_EQ(Page->PageControl1->ActivePage(), Page->TabStyle);
    EXPECT_EQ(Page->CBLegendStyle->ItemIndex(), 0);
    EXPECT_EQ(Page->CBLegendStyle->Text(), "Automatic");
}

TEST_F(LegendPage, ACustomPositionSwapsTheEnabledControls)
{
    // The custom position is set before Open, so the page loads it.
    Legend()->SetLeft(120);
    Legend()->SetTop(30);
    Legend()->SetCustomPosition(true);
    Open();
    Page->PageControl1->SetActivePage(Page->TabPosition);
    Pump();
    // The custom edits and up-downs must be enabled exactly when the resize, margin and
    // top-position controls are not.
    const auto Expect = [&](bool Custom) {
        for (TControl* C : std::initializer_list<TControl*>{Page->ECustLeft, Page->ECustTop,
                                                            Page->UDLeft, Page->UDTop})
            EXPECT_EQ(C->Enabled(), Custom) << C->Name();
        for (TControl* C :
             std::initializer_list<TControl*>{Page->CBResizeChart, Page->SEMargin, Page->UDMargin,
                                              Page->SETopPos, Page->UDTopPos})
            EXPECT_EQ(C->Enabled(), !Custom) << C->Name();
    };
    Expect(true);
    EXPECT_EQ(Page->UDLeft->Position(), 120);
    EXPECT_EQ(Page->UDTop->Position(), 30);
    // Clicking the box clears the legend's custom position and swaps which controls are enabled.
    Click(Page->CBCustPos);
    EXPECT_FALSE(Legend()->CustomPosition());
    Expect(false);
}

TEST_F(LegendPage, CustomFieldsWriteNothingWithoutACustomPosition)
{
    Open();
    const int Left = Legend()->Left();
    // Without a custom position, text in the custom edits leaves Left unchanged and does not turn
    // custom positioning on.
    Page->ECustLeft->SetText("200");
    Page->ECustTop->SetText("100");
    EXPECT_EQ(Legend()->Left(), Left);
    EXPECT_FALSE(Legend()->CustomPosition());
}

TEST_F(LegendPage, TheMarginFollowsTheAlignmentAtTheEdit)
{
    const struct {
        TLegendAlignment Alignment;
        bool Horizontal;
    } Cases[] = {{laTop, false}, {laBottom, false}, {laLeft, true}, {laRight, true}};
    Open();
    Page->PageControl1->SetActivePage(Page->TabPosition);
    Pump();
    for (const auto& Case : Cases) {
        // Both margins are reset each round, so a value written in the previous case cannot pass
        // for this one.
        Legend()->SetHorizMargin(0);
        Legend()->SetVertMargin(0);
        // The item index is the enum's integer value, so the radio items must follow the
        // TLegendAlignment order.
        Page->RGPosition->SetItemIndex(int(Case.Alignment));
        EXPECT_EQ(Legend()->Alignment(), Case.Alignment);
        TypeInto(Page->SEMargin, "12");
        EXPECT_EQ(Legend()->HorizMargin(), Case.Horizontal ? 12 : 0) << int(Case.Alignment);
        EXPECT_EQ(Legend()->VertMargin(), Case.Horizontal ? 0 : 12) << int(Case.Alignment);
    }
}

TEST_F(LegendPage, ShowingWritesNothing)
{
    Legend()->SetVertSpacing(-50); // outside the up-down's range
    Legend()->SetTopPos(300);
    Legend()->Symbol()->SetWidth(7);
    Open();
    // Opening the page leaves the legend's values as they were, even the spacing that lies outside
    // the up-down's range.
    EXPECT_EQ(Legend()->VertSpacing(), -50);
    EXPECT_EQ(Legend()->TopPos(), 300);
    // A symbol width of 7 loads into its up-down.
    EXPECT_EQ(Page->UDColWi->Position(), 7);
    Page->PageControl1->SetActivePage(Page->TabSymbols);
    Pump();
    TypeInto(Page->SEColWi, "40");
    EXPECT_EQ(Legend()->Symbol()->Width(), 40);
    Page->CBColWUnits->SetFocus();
    // One VK_DOWN in the units combo switches the symbol width units to lcsPixels.
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(Legend()->Symbol()->WidthUnits(), lcsPixels);
}

class PanelPage : public ::testing::Test {
public:
    void Open()
    {
        Page = new TFormTeePanel(&Host.Window, Host.Chart);
        Host.Embed(Page);
    }
    TEditorPageHost Host;
    TFormTeePanel* Page = nullptr;
};

TEST_F(PanelPage, TheBackImageButtonBrowsesThenClears)
{
    Open();
    // With no back image, the bitmap options are disabled and the button offers Browse.
    EXPECT_FALSE(Page->RGBitmap->Enabled());
    EXPECT_FALSE(Page->CBImageInside->Enabled());
    EXPECT_EQ(Page->BBrowseImage->Caption(), "B&rowse...");
    TBitmap Picture;
    Picture.SetSize(4, 4);
    Host.Chart->BackImage()->SetGraphic(&Picture);
    // FormShow is called by hand so that the page reloads after the image is set behind its back.
    Page->FormShow(Page);
    EXPECT_TRUE(Page->RGBitmap->Enabled());
    EXPECT_TRUE(Page->CBImageInside->Enabled());
    EXPECT_EQ(Page->BBrowseImage->Caption(), "Clea&r");
    Page->BBrowseImage->SetFocus();
    // Space on the focused button presses it; with an image present, the press clears the image
    // instead of browsing.
    InjectKeyPress(VK_SPACE, " ");
    Pump();
    EXPECT_EQ(Host.Chart->BackImage()->Graphic(), nullptr);
    EXPECT_EQ(Page->BBrowseImage->Caption(), "B&rowse...");
    EXPECT_FALSE(Page->RGBitmap->Enabled());
}

// The button sits in a group box on a sheet of the page, itself a child form of its host: the
// mouse reaches it through all of them.
TEST_F(PanelPage, AClickOnTheButtonInsideTheGroupBrowsesThenClears)
{
    Open();
    // The scripted Cancel answers the open-file dialog, so that Browse returns without loading a
    // file.
    Host.Dialogs.Answer(mrCancel);
    ClickCentre(Page->BBrowseImage);
    // Exactly one dialog call shows that the mouse click reached the button.
    ASSERT_EQ(Host.Dialogs.Calls().size(), 1u) << "the click reached Browse";
    EXPECT_EQ(Host.Dialogs.Calls()[0].Kind, TDialogKind::OpenFile);
    TBitmap Picture;
    Picture.SetSize(4, 4);
    Host.Chart->BackImage()->SetGraphic(&Picture);
    Page->FormShow(Page);
    ClickCentre(Page->BBrowseImage);
    EXPECT_EQ(Host.Chart->BackImage()->Graphic(), nullptr);
    EXPECT_EQ(Page->BBrowseImage->Caption(), "B&rowse...");
}

TEST_F(PanelPage, WidthsWriteOnlyWhileThePageShows)
{
    // The page is created but not embedded, so the text set here must not reach the chart, which
    // keeps its bevel of 1 and border of 0.
    Page = new TFormTeePanel(&Host.Window, Host.Chart);
    Page->SEPanelWi->SetText("7");
    Page->SEPanelBor->SetText("3");
    EXPECT_EQ(Host.Chart->BevelWidth(), 1);
    EXPECT_EQ(Host.Chart->BorderWidth(), 0);
    Host.Embed(Page);
    Page->PageControl1->SetActivePage(Page->TabBorders);
    Pump();
    // Once the page is embedded and the borders sheet shows, typing the same "7" writes it.
    TypeInto(Page->SEPanelWi, "7");
    EXPECT_EQ(Host.Chart->BevelWidth(), 7);
}

TEST_F(PanelPage, BevelsAndBorder)
{
    Host.Chart->SetBevelOuter(bvSpace);
    Open();
    EXPECT_EQ(Page->RGBevelOut->ItemIndex(), -1) << "bvSpace has no item";
    // Item 2 of the inner bevel group maps to bvRaised.
    Page->RGBevelIn->SetItemIndex(2);
    EXPECT_EQ(Host.Chart->BevelInner(), bvRaised);
    Page->CBPanelBorder->SetChecked(true);
    EXPECT_EQ(Host.Chart->BorderStyle(), bsSingle);
    // Turning the border on leaves the outer bevel untouched.
    EXPECT_EQ(Host.Chart->BevelOuter(), bvSpace);
}

class WallPage : public ::testing::Test {
public:
    void Open(TChartWall* Wall)
    {
        Page = new TFormTeeWall(&Host.Window, Wall);
        Host.Embed(Page);
    }
    TEditorPageHost Host;
    TFormTeeWall* Page = nullptr;
};

TEST_F(WallPage, SizeZeroDisablesDark3D)
{
    // The wall's size is set to 0 before the page opens, so the page loads it with Dark 3D
    // disabled.
    Host.Chart->LeftWall()->SetSize(0);
    Open(Host.Chart->LeftWall());
    EXPECT_EQ(Page->TabSubWalls->TabIndex(), 0);
    EXPECT_FALSE(Page->CBDark3D->Enabled());
    // Typing a size of 1 writes it and enables Dark 3D.
    TypeInto(Page->SEWallSize, "1");
    EXPECT_EQ(Host.Chart->LeftWall()->Size(), 1);
    EXPECT_TRUE(Page->CBDark3D->Enabled());
}

TEST_F(WallPage, TheGradientButtonShowsOnTheBackTabOnly)
{
    Open(Host.Chart->LeftWall());
    const struct {
        int Tab;
        TChartWall* Wall;
        bool Gradient;
    } Cases[] = {{1, Host.Chart->RightWall(), false},
                 {2, Host.Chart->BottomWall(), false},
                 {3, Host.Chart->BackWall(), true},
                 {0, Host.Chart->LeftWall(), false}};
    for (const auto& Case : Cases) {
        Page->TabSubWalls->SetTabIndex(Case.Tab);
        // SetTabIndex is followed by a direct call of the change handler, which moves the page to
        // the chosen wall.
        Page->TabSubWallsChange(Page->TabSubWalls);
        EXPECT_EQ(Page->Wall(), Case.Wall) << Case.Tab;
        EXPECT_EQ(Page->BGradient->Visible(), Case.Gradient) << Case.Tab;
    }
}

TEST_F(WallPage, TheSizeWritesOnlyWhileThePageShows)
{
    Page = new TFormTeeWall(&Host.Window, Host.Chart->BottomWall());
    const int Size = Host.Chart->BottomWall()->Size();
    // Before embedding, text in the size edit does not change the wall.
    Page->SEWallSize->SetText("9");
    EXPECT_EQ(Host.Chart->BottomWall()->Size(), Size);
    Host.Embed(Page);
    // Embedding loads the wall's own size into the up-down, not the 9 set earlier.
    EXPECT_EQ(Page->UDWallSize->Position(), Size);
    Click(Page->CBTransp);
    EXPECT_TRUE(Host.Chart->BottomWall()->Transparent());
    // The 3D walls box writes to the chart, not to the edited wall, and clicking it turns the
    // walls off.
    Click(Page->CBView3dWalls);
    EXPECT_FALSE(Host.Chart->View3DWalls());
}

} // namespace EditorPagesTest
