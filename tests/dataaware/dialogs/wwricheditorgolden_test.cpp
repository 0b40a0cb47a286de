// The editor window as the launcher opens it (menus, bars, ruler with an indented first line,
// text in bold and colour) and its owner-drawn colour menu open with one item under the
// keyboard, against their golden pictures.
#include "tests/dataaware/dialogs/wwrichformtest.h"

#include "dataaware/base/wwrichedhook.h"
#include "dataaware/dialogs/wwricheditor.h"
#include "platform/forms/menudraw.h"
#include "platform/forms/menus.h"
#include "platform/stdctrls/speedbutton.h"
#include "tests/platform/forms/menutest.h"
#include "tests/support/goldensheet.h"

namespace WwRichFormTest {

TEST_F(RichFormTest, TheWindowAndItsColourMenuMatchTheirPictures)
{
    InstallRichEditorWindow();
    Edited->SetEditorOptions(DefaultRichEditorOptions);
    LoadRtf(Edited, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                    "\\pard\\fi720\\tx1440\\f0\\fs20\\b Bold words\\b0  \\cf1 red\\cf0\\tab "
                    "note\\par}");
    TwwRichEditForm* Shown = nullptr;
    HWND MenuWnd = 0;
    TRect MenuRect;
    TPoint Under;
    TGoldenSheet WindowSheet;
    TGoldenSheet MenuSheet;
    {
        TSteps Script;
        Script.Then([&] {
            Shown = dynamic_cast<TwwRichEditForm*>(Edited->EditorForm());
            ASSERT_NE(Shown, nullptr);
            Shown->RichEdit1()->SetSelStart(0);
        });
        Script.Then([&] {
            WindowSheet.AddCell(Shown->Handle(), TRect{0, 0, Shown->Width(), Shown->Height()});
            // The menu's loop turns timer messages only: its steps come from a timer.
            TMenuScript Menu(
                {Key(VK_DOWN), Key(VK_DOWN),
                 [&] {
                     const std::vector<HWND> Open = MenuWindows();
                     ASSERT_EQ(Open.size(), 1u);
                     MenuWnd = Open.front();
                     GetWindowRect(MenuWnd, MenuRect);
                     MenuSheet.AddCell(MenuWnd, TRect{0, 0, MenuRect.Width(), MenuRect.Height()});
                 },
                 Key(VK_ESCAPE)});
            Under = Shown->ColorButton->ClientToScreen(TPoint{-1, Shown->ColorButton->Height()});
            Shown->ColorButtonClick(nullptr);
            EXPECT_TRUE(Menu.Finished());
        });
        Script.Then([&] { Shown->Close(); });
        EXPECT_FALSE(Edited->ExecuteEditor());
    }
    ASSERT_NE(MenuWnd, 0u);
    // Under the colour button, one pixel left of its edge.
    EXPECT_EQ(MenuRect.Left, Under.X);
    EXPECT_EQ(MenuRect.Top, Under.Y);
    WindowSheet.ExpectMatches("dataaware/wwricheditor_window.png");
    MenuSheet.ExpectMatches("dataaware/wwricheditor_colormenu.png");
    InstallRichEditorHook({});
}

} // namespace WwRichFormTest
