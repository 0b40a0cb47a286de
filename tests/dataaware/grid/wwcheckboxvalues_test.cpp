// The check box's value lists: a text against the entries meaning ticked and not ticked, the
// entry written back, the caption of a state; and where its button goes.
#include "dataaware/grid/wwcheckboxvalues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wwcheckbox;

TEST(WwCheckBoxValues, ATextTakesTheStateOfTheFirstListHoldingIt)
{
    struct TCase {
        std::string Text, Checked, Unchecked;
        TCheckBoxState Expected;
    };
    const std::vector<TCase> Cases = {
        {"yes", "Y;Yes;1", "N;No;0", cbChecked}, // any entry, any case
        {"1", "Y;Yes;1", "N;No;0", cbChecked},   // the last entry
        {"no", "Y;Yes;1", "N;No;0", cbUnchecked},
        {"maybe", "Y;Yes;1", "N;No;0", cbGrayed}, // in neither: the null-and-blank state
        {"", "Y;Yes;1", "N;No;0", cbGrayed},      // blank matches no entry
        {"", "Y;", "N", cbChecked},               // unless a list has an empty entry
        {"Ye", "Y;Yes", "N", cbGrayed},           // whole entries only
        {"Y;Yes", "Y;Yes", "N", cbGrayed},        // the separator is no part of an entry
        {"x", "x", "x", cbChecked},               // ticked is asked first
        {"TRUE", "True", "False", cbChecked},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(StateOfText(C.Text, C.Checked, C.Unchecked, cbGrayed), C.Expected)
            << C.Text << " in " << C.Checked << " / " << C.Unchecked;
}

TEST(WwCheckBoxValues, TheFirstEntryIsTheOneWritten)
{
    EXPECT_EQ(FirstValue("Y;Yes;1"), "Y");
    EXPECT_EQ(FirstValue("True"), "True");
    EXPECT_EQ(FirstValue(";Yes"), "");
    EXPECT_EQ(FirstValue(""), "");
}

TEST(WwCheckBoxValues, ADynamicCaptionIsEmptyWhenGrayed)
{
    EXPECT_EQ(CaptionOfState(cbChecked, "On", "Off"), "On");
    EXPECT_EQ(CaptionOfState(cbUnchecked, "On", "Off"), "Off");
    EXPECT_EQ(CaptionOfState(cbGrayed, "On", "Off"), "");
}

TEST(WwCheckBoxValues, TheButtonStandsLeftRightOrCentred)
{
    TButtonPlace Place;
    Place.ClientWidth = 100;
    Place.ControlHeight = 21;
    Place.Placement = PlacementOfAlignment(taRightJustify); // text right: button left
    EXPECT_EQ(ButtonRect(Place), (TRect{1, 4, 14, 17}));
    Place.InGrid = true; // one pixel further in
    EXPECT_EQ(ButtonRect(Place), (TRect{2, 4, 15, 17}));
    Place.InGrid = false;
    Place.LeftFrameBorder = true; // at least 3 from a framed left edge
    EXPECT_EQ(ButtonRect(Place).Left, 3);
    Place.LeftFrameBorder = false;
    Place.Placement = PlacementOfAlignment(taLeftJustify);
    EXPECT_EQ(ButtonRect(Place), (TRect{85, 4, 98, 17}));
    Place.Placement = PlacementOfAlignment(taCenter);
    EXPECT_EQ(ButtonRect(Place), (TRect{41, 4, 54, 17}));
    // The expand button's images, its extra indent and the indents.
    Place.Placement = bpLeft;
    Place.Width = Place.Height = 9;
    Place.ExtraIndent = 2;
    Place.ButtonX = 3;
    Place.ButtonY = -2;
    EXPECT_EQ(ButtonRect(Place), (TRect{6, 4, 15, 13}));
}

} // namespace
