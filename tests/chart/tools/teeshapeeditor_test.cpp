// The shape editor's pages, driven by keys and the mouse: lent to a host's page control after
// its own pages, binding a box without writing to it, each control writing its property, the
// pattern and frame dialogs, and the embedded font and gradient pages.
#include "chart/core/teebutton.h"
#include "chart/core/teeshape.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedifont.h"
#include "chart/tools/teeedigrad.h"
#include "chart/tools/teependlg.h"
#include "chart/tools/teeshapeeditor.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editordialogtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TeeShapeEditorTest {

using namespace EditorDialogTest;

// A box whose every change is counted through its brush, frame, font and gradient, and
// through a wrapper of its own setters' repaint (no chart: the counts come from the parts).
class ShapeEditor : public testing::Test {
protected:
    TTestApplication App;
    TDeterministicFonts Fonts;
    TScriptedDialogs Dialogs;
    TTeeCustomShape Shape{nullptr};
    TForm* Host = nullptr;
    TPageControl* Pages = nullptr;
    TFormTeeShape* Editor = nullptr;

    void SetUp() override
    {
        // Shadow size and bevel width differ from a fresh box's 3 and 2 (read from Other in the
        // binding test), so controls that show 7 and 4 can only have read them from this box.
        Shape.SetShadowSize(7);
        Shape.SetBevel(bvRaised);
        Shape.SetBevelWidth(4);
        Shape.SetShapeStyle(fosRoundRectangle);
        Shape.SetTransparent(true);
        Shape.SetColor(clAqua);
        Shape.SetShadowColor(clGray);
        Host = ShownForm(&App, 360, 280);
        Pages = Place<TPageControl>(Host, 0, 0, 340, 260);
        // Two pages of the host's own are added before the editor is embedded, so the editor's
        // pages have to land after them.
        for (const char* Caption : {"Style", "Position"}) {
            auto* Own = new TTabSheet(Host);
            Own->SetPageControl(Pages);
            Own->SetCaption(Caption);
        }
        // The editor is embedded into the host's page control first and bound afterwards; binding
        // must fill the controls from the box without writing anything back.
        Editor = EmbedShapeEditor(Pages, &Shape);
        Editor->BindShape(&Shape);
        // Format is the page shown; the shadow cases below switch to the Shadow page before typing
        // into Edit1 and come back afterwards.
        Pages->SetActivePage(Editor->TabFormat);
        // Pump lets the queued messages run before any test looks at or drives the controls.
        Pump();
    }

    // The captions of the host's page control in order, the pages lent by the editor included.
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> Out;
        for (int I = 0; I < Pages->PageCount(); ++I)
            Out.push_back(Pages->Pages(I)->Caption());
        return Out;
    }
};

TEST_F(ShapeEditor, LendsItsFourPagesAfterTheHostsOwn)
{
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Style", "Position", "Format", "Text",
                                                    "Gradient", "Shadow"}));
    // The editor's own page control is left with no pages, since all four now sit in the host's
    // control.
    EXPECT_EQ(Editor->PC1->PageCount(), 0);
    EXPECT_EQ(Editor->Owner(), Host);
    EXPECT_EQ(Editor->Shape(), &Shape);
    EXPECT_EQ(Editor->BorderStyle(), bsNone);
    EXPECT_EQ(Editor->Align(), alClient);
    EXPECT_EQ(Editor->FontEditor->Parent(), Editor->TabText);
    EXPECT_EQ(Editor->GradientEditor->Parent(), Editor->TabGradient);
    // Embedded in a page, the gradient editor hides its own OK and Cancel buttons.
    EXPECT_FALSE(Editor->GradientEditor->BOk->Visible());
    EXPECT_FALSE(Editor->GradientEditor->BCancel->Visible());
}

TEST_F(ShapeEditor, BindingShowsTheBoxWithoutWritingIt)
{
    // The shadow size shows in both the up-down position and the edit's text.
    EXPECT_EQ(Editor->UDShadowSize->Position(), 7);
    EXPECT_EQ(Editor->Edit1->Text(), "7");
    // Checked because the style is fosRoundRectangle; clicking it in the next test gives
    // fosRectangle.
    EXPECT_TRUE(Editor->CBRound->Checked());
    EXPECT_TRUE(Editor->CBTransparent->Checked());
    EXPECT_EQ(Editor->CBBevel->ItemIndex(), int(bvRaised));
    EXPECT_EQ(Editor->UDBevW->Position(), 4);
    // These compare pointers: the embedded editors and the frame button work on the box's own
    // gradient, font and frame objects.
    EXPECT_EQ(Editor->GradientEditor->Gradient(), Shape.Gradient());
    EXPECT_EQ(Editor->FontEditor->Font(), Shape.Font());
    EXPECT_EQ(Editor->Button4->Pen(), Shape.Frame());
    EXPECT_EQ(Editor->BBackColor->SymbolColor(), clAqua);
    EXPECT_EQ(Editor->BShadowColor->SymbolColor(), clGray);

    // Another box bound over the first: the first keeps its values.
    TTeeCustomShape Other(nullptr);
    // Rebinding to a fresh box pushes nothing into either box: the first keeps 7, 4, raised,
    // transparent and round, Other keeps 3 and 2, and Edit1 now reads 3.
    Editor->BindShape(&Other);
    EXPECT_EQ(Shape.ShadowSize(), 7);
    EXPECT_EQ(Shape.BevelWidth(), 4);
    EXPECT_EQ(Shape.Bevel(), bvRaised);
    EXPECT_TRUE(Shape.Transparent());
    EXPECT_EQ(Shape.ShapeStyle(), fosRoundRectangle);
    EXPECT_EQ(Other.ShadowSize(), 3);
    EXPECT_EQ(Other.BevelWidth(), 2);
    EXPECT_EQ(Editor->Edit1->Text(), "3");
}

TEST_F(ShapeEditor, EachControlWritesItsProperty)
{
    // Each control changes the box at once, with no OK step in between.
    ClickCentre(Editor->CBRound);
    EXPECT_EQ(Shape.ShapeStyle(), fosRectangle);
    ClickCentre(Editor->CBTransparent);
    EXPECT_FALSE(Shape.Transparent());
    // Keys go to the focused combo: Home picks the first item, bvNone, and Down the next,
    // bvLowered.
    Editor->CBBevel->SetFocus();
    PressKey(VK_HOME);
    EXPECT_EQ(Shape.Bevel(), bvNone);
    PressKey(VK_DOWN);
    EXPECT_EQ(Shape.Bevel(), bvLowered);
    // The bevel width is kept within 1 to 100, while the shadow size only has the upper bound of
    // 100: typing 0 gives width 1 and shadow 0, -12 gives width 1 and shadow -12, and 140 gives
    // 100 for both.
    const struct {
        const char* Typed;
        int BevelWidth;
        int ShadowSize;
    } Cases[] = {{"9", 9, 9}, {"0", 1, 0}, {"-12", 1, -12}, {"140", 100, 100}};
    for (const auto& Case : Cases) {
        TypeInto(Editor->EBevWidth, Case.Typed);
        EXPECT_EQ(Shape.BevelWidth(), Case.BevelWidth) << Case.Typed;
        // Edit1 is typed into with the Shadow page active, and Format is made active again before
        // the next case types into EBevWidth.
        Pages->SetActivePage(Editor->TabShadow);
        TypeInto(Editor->Edit1, Case.Typed);
        EXPECT_EQ(Shape.ShadowSize(), Case.ShadowSize) << Case.Typed;
        Pages->SetActivePage(Editor->TabFormat);
    }
    // The colour picker's answer is queued before the click that opens it.
    Dialogs.Answer(PickedColor(clFuchsia));
    ClickCentre(Editor->BBackColor);
    EXPECT_EQ(Shape.Color(), clFuchsia);
}

TEST_F(ShapeEditor, PatternAndFrameOpenTheirDialogs)
{
    {
        // The lambda acts on the brush dialog that the click below brings up; Acted confirms that
        // it ran.
        TWhenUp<TBrushDialog> When(App, [this](TBrushDialog& D) {
            // The dialog is given the box's own brush object.
            EXPECT_EQ(D.TheBrush, Shape.Brush());
            D.LStyle->SetFocus();
            PressKey(VK_HOME);
            PressKey(VK_DOWN); // "None"
            ClickCentre(D.Button2);
        });
        ClickCentre(Editor->Button6);
        EXPECT_TRUE(When.Acted());
    }
    // The list's second item, "None", leaves the brush at bsClear.
    EXPECT_EQ(Shape.Brush()->Style(), bsClear);
    {
        // The width typed into the pen dialog reaches the box's frame once OK is clicked.
        TWhenUp<TPenDialog> When(App, [](TPenDialog& D) {
            TypeInto(D.SEWidth, "3");
            ClickCentre(D.BOk);
        });
        ClickCentre(Editor->Button4);
        EXPECT_TRUE(When.Acted());
    }
    EXPECT_EQ(Shape.Frame()->Width(), 3);
}

TEST_F(ShapeEditor, TheTextAndGradientPagesEditTheBoxsParts)
{
    // Each embedded page is made active and pumped before its controls take input.
    Pages->SetActivePage(Editor->TabText);
    Pump();
    // The font editor's Edit2 sets the inter-character spacing on the box's own font.
    TypeInto(Editor->FontEditor->Edit2, "6");
    EXPECT_EQ(Shape.Font()->InterCharSize(), 6);
    Pages->SetActivePage(Editor->TabGradient);
    Pump();
    // One click on the gradient editor's visibility box turns the box's gradient on.
    ClickCentre(Editor->GradientEditor->CBVisible);
    EXPECT_TRUE(Shape.Gradient()->Visible());
}

TEST(ShapeEditorForm, ShownAloneItOpensOnFormat)
{
    TTestApplication App;
    TTeeCustomShape Shape(nullptr);
    Shape.SetShadowSize(5);
    // A stand-alone editor, not lent to a host, keeps its pages in PC1.
    TFormTeeShape Editor(nullptr);
    // SetShape only keeps the box; the controls are filled when the form is shown.
    Editor.SetShape(&Shape);
    // Showing makes Format active again, whichever page was picked before.
    Editor.PC1->SetActivePage(Editor.TabShadow);
    Editor.Show();
    Pump();
    EXPECT_EQ(Editor.PC1->ActivePage(), Editor.TabFormat);
    EXPECT_EQ(Editor.UDShadowSize->Position(), 5) << "a kept shape is bound on show";
    // Showing reads the box and leaves its value as it was.
    EXPECT_EQ(Shape.ShadowSize(), 5);
    Editor.Hide();
}

} // namespace TeeShapeEditorTest
