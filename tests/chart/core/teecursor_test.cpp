// The chart's hand cursor: its number and name beside the stock cursors, its picture in the
// screen's cursor table, and streamed Cursor values that name it.
#include "chart/core/teecursor.h"
#include "platform/gfx/cursorimage.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace TeeCursorTest {

// Identifier look-up ignores case, so "CRTEEHAND" gives 2020 just as "crTeeHand" does. Stock names
// resolve too, while a near miss or an empty string fails.
TEST(TeeCursor, IdentifiersKnowTheHandBesideTheStockCursors)
{
    const struct {
        const char* Ident;
        bool Known;
        TCursor Cursor;
    } Idents[] = {
        {"crTeeHand", true, 2020},          {"CRTEEHAND", true, 2020},
        {"crHandPoint", true, crHandPoint}, {"crDefault", true, crDefault},
        {"crTeeHands", false, 0},           {"", false, 0},
    };
    for (const auto& Case : Idents) {
        // 12345 is only a starting value; on a failed look-up the cursor is not checked.
        TCursor Cursor = 12345;
        EXPECT_EQ(ChartIdentToCursor(Case.Ident, Cursor), Case.Known) << Case.Ident;
        if (Case.Known) {
            EXPECT_EQ(Cursor, Case.Cursor) << Case.Ident;
        }
    }
    const struct {
        TCursor Cursor;
        bool Known;
        const char* Ident;
    } Cursors[] = {
        {2020, true, "crTeeHand"},
        {crHandPoint, true, "crHandPoint"},
        {crArrow, true, "crArrow"},
        {2021, false, ""},
    };
    for (const auto& Case : Cursors) {
        // "unchanged" is only a starting value; 2021, one past the hand's number, has no name, and
        // the text is checked only on success.
        std::string Ident = "unchanged";
        EXPECT_EQ(ChartCursorToIdent(Case.Cursor, Ident), Case.Known) << Case.Cursor;
        if (Case.Known) {
            EXPECT_EQ(Ident, Case.Ident) << Case.Cursor;
        }
    }
}

TEST(TeeCursor, RegisteringPutsThePictureInTheScreensTableAndNamesItInPropertyTexts)
{
    TApplication App(nullptr);
    TButton Button(nullptr);
    // Before registering, the screen's cursor table has no picture for crTeeHand.
    EXPECT_EQ(Screen->Cursors(crTeeHand), nullptr);

    RegisterTeeHandCursor();
    HCURSOR Picture = Screen->Cursors(crTeeHand);
    ASSERT_NE(Picture, nullptr);
    // The tip of the raised finger is the mouse position.
    EXPECT_EQ(CursorHotSpot(Picture), (TPoint{11, 1}));
    // A second registration keeps the same picture handle instead of loading another.
    RegisterTeeHandCursor();
    EXPECT_EQ(Screen->Cursors(crTeeHand), Picture);

    // While the cursor is registered, the Cursor property reads and writes it by the name
    // "crTeeHand".
    SetPropValue(&Button, "Cursor", "crTeeHand");
    EXPECT_EQ(Button.Cursor(), crTeeHand);
    EXPECT_EQ(GetPropValue(&Button, "Cursor"), "crTeeHand");
    SetPropValue(&Button, "Cursor", "crHandPoint");
    EXPECT_EQ(Button.Cursor(), crHandPoint);

    // After unregistering, the property streams the hand as the plain number 2020, the same text
    // CursorToString gives.
    UnregisterTeeHandCursor();
    EXPECT_EQ(Screen->Cursors(crTeeHand), nullptr);
    Button.SetCursor(crTeeHand);
    EXPECT_EQ(GetPropValue(&Button, "Cursor"), "2020");
    EXPECT_EQ(GetPropValue(&Button, "Cursor"), CursorToString(crTeeHand));
}

} // namespace TeeCursorTest
