// Embedding an editor form in a page: borderless child at left 4 and a top that keeps it
// centred when the host is barely taller, tagged with the edited component, the host's
// visibility as it was.
#include "chart/tools/embededitorform.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

namespace EmbedEditorFormTest {

TEST(EmbedEditorForm, PlacesTheFormAsABorderlessChild)
{
    const struct {
        int HostTaller;
        int Top;
        bool HostVisible;
    } Cases[] = {{20, 4, true}, {6, 3, false}, {-6, 3, true}, {0, 0, true}};
    for (const auto& Case : Cases) {
        TTestApplication App;
        TForm Window(nullptr);
        Window.SetBounds(0, 0, 400, 300);
        auto* Host = new TForm(&Window);
        Host->SetParent(&Window);
        Host->SetBorderStyle(bsNone);
        Host->SetVisible(Case.HostVisible);
        Host->SetBounds(0, 0, 300, 100 + Case.HostTaller);
        TForm Editor(nullptr);
        Editor.SetBorderStyle(bsDialog);
        Editor.SetClientWidth(200);
        Editor.SetClientHeight(100);
        TComponent Edited(nullptr);
        EmbedEditorForm(&Editor, Host, &Edited);
        EXPECT_EQ(Editor.Parent(), Host);
        EXPECT_EQ(Editor.BorderStyle(), bsNone);
        EXPECT_TRUE(Editor.BorderIcons().Empty());
        EXPECT_EQ(Editor.Position(), poDesigned);
        EXPECT_EQ(Editor.Tag(), reinterpret_cast<std::intptr_t>(&Edited));
        EXPECT_EQ(Editor.Left(), 4);
        EXPECT_EQ(Editor.Top(), Case.Top) << Case.HostTaller;
        EXPECT_TRUE(Editor.Visible());
        EXPECT_EQ(Host->Visible(), Case.HostVisible);
        Editor.SetParent(nullptr);
    }
}

} // namespace EmbedEditorFormTest
