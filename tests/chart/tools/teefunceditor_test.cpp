// The data-source editors inside the series editor: the function editor's lists, Apply with its
// "Apply Changes ?" question on leaving, a circular source refused, the period page, and the
// two-list chooser of source series.
#include "tests/chart/tools/seriesedittest.h"

#include "chart/core/arithmeticfunctions.h"
#include "chart/core/functiontypes.h"
#include "chart/core/lineseries.h"
#include "chart/core/movingaverages.h"
#include "chart/core/seriesfactory.h"
#include "chart/core/teefunction.h"
#include "chart/tools/formperiod.h"
#include "chart/tools/selectlistform.h"
#include "chart/tools/seriessourcepage.h"
#include "chart/tools/teeeditroutines.h"
#include "chart/tools/teefunceditor.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/paint.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <utility>

namespace FuncEditorTest {

// Registers the arithmetic and statistical functions the editor lists. Exceptions that reach the
// application are collected into Errors by message, so tests can check them instead of seeing a
// dialog.
struct TSourceFixture : TSeriesEditFixture {
    TSourceFixture()
    {
        RegisterArithmeticFunctions();
        RegisterStatisticalFunctions();
        App.OnException = [this](TObject*, const Exception& E) { Errors.push_back(E.Message()); };
    }
    // The registry is the process's: the gallery's tests in this program count its pages.
    ~TSourceFixture()
    {
        UnregisterStatisticalFunctions();
        // Only these seven classes are unregistered here, along with the statistical ones above.
        UnregisterChartFunctionClasses(
            {TMetaClass::Of<TAddTeeFunction>(), TMetaClass::Of<TSubtractTeeFunction>(),
             TMetaClass::Of<TMultiplyTeeFunction>(), TMetaClass::Of<TDivideTeeFunction>(),
             TMetaClass::Of<THighTeeFunction>(), TMetaClass::Of<TLowTeeFunction>(),
             TMetaClass::Of<TAverageTeeFunction>()});
    }
    // Shows Series on "Data Source" with the "Function" style and its editor.
    TTeeFuncEditor* FunctionPage(TChartSeries* Series)
    {
        Show(Series);
        Activate(Editor->TabDataSource);
        TSeriesSourcePage* Page = Editor->Source();
        // The data source style is changed only when it is not already Function. The change
        // handler is called by hand, and Pump lets the function editor be built.
        if (Page->CBDataSourcestyle->ItemIndex() != TSeriesSourcePage::dsFunction) {
            Page->CBDataSourcestyle->SetItemIndex(TSeriesSourcePage::dsFunction);
            Editor->CBDataSourcestyleChange(Page->CBDataSourcestyle);
            Pump();
        }
        // Returns null when the source editor is not a function editor, which the tests assert
        // against.
        return dynamic_cast<TTeeFuncEditor*>(Page->SourceEditor());
    }
    static void Choose(TTeeFuncEditor* Editor, const std::string& Item)
    {
        // IndexOf gives -1 for an item that is missing. The change handler is called directly, as
        // a user's pick would trigger it.
        Editor->CBSources->SetItemIndex(Editor->CBSources->Items()->IndexOf(Item));
        Editor->CBSourcesChange(Editor->CBSources);
    }
    static void Select(TListBox* List, const std::string& Item)
    {
        // Selects the matching item and clears the selection of every other item.
        for (int I = 0; I < List->Items()->Count(); ++I)
            List->SetSelected(I, List->Items()->Strings(I) == Item);
    }
    // The messages of exceptions caught by App.OnException, in the order they were raised.
    std::vector<std::string> Errors;
};

TEST(FuncEditor, ListsFunctionsAndTheSeriesThatCanFeedOne)
{
    TSourceFixture F;
    auto* Source = F.Add<TLineSeries>(4);
    auto* Other = F.Add<TLineSeries>(4);
    auto* Target = F.Add<TLineSeries>();
    // Target already reads from Source, so the chooser shows Source as chosen. Other is the only
    // one on offer, and Target itself is listed on neither side.
    Target->SetDataSource(Source);
    TTeeFuncEditor* Editor = F.FunctionPage(Target);
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor->LLabel->Caption(), "&Functions:");
    // "Copy" is the first entry and is shown while the series has no function.
    EXPECT_EQ(Editor->CBSources->Items()->Strings(0), "Copy");
    EXPECT_EQ(Editor->CBSources->Text(), "Copy");
    EXPECT_GE(Editor->CBSources->Items()->IndexOf("Add"), 1);
    // Options stay hidden and Apply disabled until a real function such as "Add" is chosen.
    EXPECT_FALSE(Editor->TabOptions->TabVisible());
    EXPECT_FALSE(Editor->BApply->Enabled());
    TSelectListForm* Chooser = Editor->SourceChooser();
    ASSERT_EQ(Chooser->ToList->Items()->Count(), 1);
    EXPECT_EQ(Chooser->ToList->Items()->Objects(0), Source);
    ASSERT_EQ(Chooser->FromList->Items()->Count(), 1);
    EXPECT_EQ(Chooser->FromList->Items()->Objects(0), Other);
    TSourceFixture::Choose(Editor, "Add");
    EXPECT_TRUE(Editor->TabOptions->TabVisible());
    EXPECT_TRUE(Editor->BApply->Enabled());
}

TEST(FuncEditor, ApplyGivesTheChosenSourcesAndFunction)
{
    TSourceFixture F;
    auto* First = F.Add<TLineSeries>(3);
    auto* Second = F.Add<TLineSeries>(3);
    auto* Target = F.Add<TLineSeries>();
    TTeeFuncEditor* Editor = F.FunctionPage(Target);
    TSelectListForm* Chooser = Editor->SourceChooser();
    // Moving both series to the chosen list is already a pending change, so Apply turns on.
    ClickCentre(Chooser->BRightAll);
    EXPECT_EQ(Chooser->FromList->Items()->Count(), 0);
    EXPECT_TRUE(Editor->BApply->Enabled());
    TSourceFixture::Choose(Editor, "Add");
    ClickCentre(Editor->BApply);
    EXPECT_TRUE(F.Errors.empty());
    EXPECT_FALSE(Editor->BApply->Enabled());
    // The sources keep the chosen order, First then Second. Each of the 3 points is their sum, for
    // example the first y equals First's plus Second's.
    EXPECT_EQ(Target->DataSources(), (std::vector<TComponent*>{First, Second}));
    ASSERT_NE(Target->FunctionType(), nullptr);
    EXPECT_NE(dynamic_cast<TAddTeeFunction*>(Target->FunctionType()), nullptr);
    EXPECT_EQ(Target->Count(), 3);
    EXPECT_DOUBLE_EQ(Target->YValue(0), First->YValue(0) + Second->YValue(0));
}

TEST(FuncEditor, CircularSourceIsRefusedAndApplyStaysEnabled)
{
    TSourceFixture F;
    auto* Base = F.Add<TLineSeries>(3);
    auto* Copy = F.Add<TLineSeries>();
    // Copy reads from Base. Offering Copy to Base as a source would make a loop.
    Copy->SetDataSource(Base);
    TTeeFuncEditor* Editor = F.FunctionPage(Base);
    TSelectListForm* Chooser = Editor->SourceChooser();
    ASSERT_EQ(Chooser->FromList->Items()->IndexOfObject(Copy), 0);
    TSourceFixture::Select(Chooser->FromList, Chooser->FromList->Items()->Strings(0));
    ClickCentre(Chooser->BRightOne);
    // Apply fails, and the message reaches OnException. Apply stays enabled, Base keeps its 3
    // points and no sources, and Copy still reads from Base.
    ClickCentre(Editor->BApply);
    ASSERT_EQ(F.Errors.size(), 1u);
    EXPECT_EQ(F.Errors[0], "Circular Series dependences are not allowed");
    EXPECT_TRUE(Editor->BApply->Enabled());
    EXPECT_TRUE(Base->DataSources().empty());
    EXPECT_EQ(Base->Count(), 3);
    EXPECT_EQ(Copy->DataSources(), (std::vector<TComponent*>{Base}));
}

TEST(FuncEditor, LeavingWithAPendingChangeAsksApplyChanges)
{
    const struct {
        const char* Answer;
        int Result;
        bool Leaves;
        bool HasFunction;
    } Cases[] = {
        {"Cancel", mrCancel, false, false}, {"No", mrNo, true, false}, {"Yes", mrYes, true, true}};
    for (const auto& Case : Cases) {
        // Each case builds a new fixture, so no pending change or function carries over from the
        // previous case.
        TSourceFixture F;
        auto* Source = F.Add<TLineSeries>(3);
        auto* Target = F.Add<TLineSeries>();
        Target->SetDataSource(Source);
        TTeeFuncEditor* Editor = F.FunctionPage(Target);
        TSourceFixture::Choose(Editor, "Add");
        TScriptedDialogs Dialogs;
        Dialogs.Answer(Case.Result);
        // Leaving for the General tab with "Add" chosen but not applied raises the single question
        // recorded here.
        F.Activate(F.Editor->TabGeneral);
        ASSERT_EQ(Dialogs.Calls().size(), 1u) << Case.Answer;
        EXPECT_EQ(Dialogs.Calls()[0].Text, "Apply Changes ?");
        // The buttons are Yes, No and Cancel, in that order.
        EXPECT_EQ(DialogButtons(Dialogs.Calls()[0]), (std::vector<int>{mrYes, mrNo, mrCancel}));
        EXPECT_EQ(F.ActiveTab(), Case.Leaves ? "General" : "Data Source") << Case.Answer;
        EXPECT_EQ(Editor->BApply->Enabled(), !Case.Leaves) << Case.Answer;
        EXPECT_EQ(Target->FunctionType() != nullptr, Case.HasFunction) << Case.Answer;
    }
}

TEST(FuncEditor, ClosingTheSeriesEditorAsksTooAndNothingWhenApplied)
{
    TSourceFixture F;
    auto* Source = F.Add<TLineSeries>(3);
    auto* Target = F.Add<TLineSeries>();
    Target->SetDataSource(Source);
    TTeeFuncEditor* Editor = F.FunctionPage(Target);
    TScriptedDialogs Dialogs;
    // With nothing pending, CloseQuery allows closing without asking, which the single recorded
    // call below confirms.
    EXPECT_TRUE(F.Editor->CloseQuery());
    TSourceFixture::Choose(Editor, "Add");
    Dialogs.Answer(mrCancel);
    // After choosing "Add", a cancelled question keeps the editor open.
    EXPECT_FALSE(F.Editor->CloseQuery());
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

TEST(FuncEditor, ChoosingManualOrRandomDropsTheEditorWithoutAsking)
{
    TSourceFixture F;
    auto* Source = F.Add<TLineSeries>(3);
    auto* Target = F.Add<TLineSeries>();
    Target->SetDataSource(Source);
    TTeeFuncEditor* Editor = F.FunctionPage(Target);
    TSourceFixture::Choose(Editor, "Add");
    TScriptedDialogs Dialogs;
    TSeriesSourcePage* Page = F.Editor->Source();
    Page->CBDataSourcestyle->SetItemIndex(TSeriesSourcePage::dsRandom);
    // The style change is handled with a null sender. Random drops the function editor and the
    // sources without asking and fills the series with its sample count of points.
    F.Editor->CBDataSourcestyleChange(nullptr);
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(Page->SourceEditor(), nullptr);
    EXPECT_TRUE(Target->DataSources().empty());
    EXPECT_EQ(Target->Count(), Target->NumSampleValues());
    Page->CBDataSourcestyle->SetItemIndex(TSeriesSourcePage::dsManual);
    // Manual then leaves the series empty.
    F.Editor->CBDataSourcestyleChange(nullptr);
    EXPECT_EQ(Target->Count(), 0);
}

struct TPeriodFixture : TSourceFixture {
    explicit TPeriodFixture(const TMetaClass* FunctionClass, double Period)
    {
        // Source has 10 points. The function and its period are set before the editor opens, so
        // the period page shows them.
        Source = Add<TLineSeries>(10);
        Target = Add<TLineSeries>();
        Target->SetDataSource(Source);
        MakeFunctionForSeries(Target, FunctionClass)->SetPeriod(Period);
        Editor = FunctionPage(Target);
        // The Options tab is switched to by hand, with its change handler, and Pump lets the
        // period page be created before PeriodPage is read.
        Editor->PageControl1->SetActivePage(Editor->TabOptions);
        Editor->PageControl1Change(Editor->PageControl1);
        Pump();
        Page = Editor->PeriodPage();
    }
    TLineSeries* Source;
    TLineSeries* Target;
    TTeeFuncEditor* Editor;
    TFormPeriod* Page = nullptr;
};

TEST(FormPeriod, AMovingFunctionCountsPointsOnly)
{
    // A moving average with period 3 counts only points. Range mode and BChange are off, both ENum
    // and BLabel show "3", and "all points" is clear.
    TPeriodFixture F(TMetaClass::Of<TMovingAverageFunction>(), 3);
    ASSERT_NE(F.Page, nullptr);
    EXPECT_TRUE(F.Page->RBNum->Checked());
    EXPECT_FALSE(F.Page->RBRange->Enabled());
    EXPECT_FALSE(F.Page->BChange->Enabled());
    EXPECT_EQ(F.Page->ENum->Text(), "3");
    EXPECT_EQ(F.Page->BLabel->Caption(), "3");
    EXPECT_FALSE(F.Page->CBAll->Checked());
    EXPECT_EQ(F.Page->LCalc->Caption(), "Calculate " + F.Page->Caption() + " every:");
}

TEST(FormPeriod, PeriodZeroTicksAndDisablesAllPoints)
{
    TPeriodFixture F(TMetaClass::Of<TAddTeeFunction>(), 2);
    ASSERT_NE(F.Page, nullptr);
    EXPECT_TRUE(F.Page->RBRange->Enabled());
    // Typing 0 ticks "all points" and locks it, and it makes a pending change that Apply stores as
    // period 0.
    TSeriesEditFixture::TypeInto(F.Page->ENum, "0");
    EXPECT_TRUE(F.Page->CBAll->Checked());
    EXPECT_FALSE(F.Page->CBAll->Enabled());
    EXPECT_TRUE(F.Editor->BApply->Enabled());
    ClickCentre(F.Editor->BApply);
    EXPECT_DOUBLE_EQ(F.Target->FunctionType()->Period(), 0);
    // Typing 4 clears and unlocks "all points". Clicking it then writes 0 back into ENum.
    TSeriesEditFixture::TypeInto(F.Page->ENum, "4");
    EXPECT_FALSE(F.Page->CBAll->Checked());
    EXPECT_TRUE(F.Page->CBAll->Enabled());
    ClickCentre(F.Page->CBAll);
    EXPECT_EQ(F.Page->ENum->Text(), "0");
}

TEST(FormPeriod, ATextThatIsNoNumberShowsTheErrorAndKeepsThePeriod)
{
    TPeriodFixture F(TMetaClass::Of<TAddTeeFunction>(), 2);
    ASSERT_NE(F.Page, nullptr);
    // "x" raises the conversion error as soon as it is typed. Apply raises it again, keeps period
    // 2 and stays enabled.
    TSeriesEditFixture::TypeInto(F.Page->ENum, "x");
    ASSERT_FALSE(F.Errors.empty());
    EXPECT_EQ(F.Errors.back(), "'x' is not a valid floating point value");
    F.Errors.clear();
    ClickCentre(F.Editor->BApply);
    ASSERT_EQ(F.Errors.size(), 1u);
    EXPECT_EQ(F.Errors[0], "'x' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(F.Target->FunctionType()->Period(), 2);
    EXPECT_TRUE(F.Editor->BApply->Enabled());
}

TEST(FormPeriod, RangeModeTakesTheUnroundedPeriodAndItsAlignment)
{
    TPeriodFixture F(TMetaClass::Of<TAddTeeFunction>(), 2);
    ASSERT_NE(F.Page, nullptr);
    // Range mode disables the point count and enables BChange.
    ClickCentre(F.Page->RBRange);
    EXPECT_TRUE(F.Page->RBRange->Checked());
    EXPECT_FALSE(F.Page->ENum->Enabled());
    EXPECT_TRUE(F.Page->BChange->Enabled());
    // The text is set directly rather than typed. Apply stores 2.5 without rounding, and align
    // item 2 is paLast.
    F.Page->ENum->SetText("2.5");
    F.Page->RGAlign->SetItemIndex(2);
    ClickCentre(F.Editor->BApply);
    TTeeFunction* Function = F.Target->FunctionType();
    EXPECT_EQ(Function->PeriodStyle(), psRange);
    EXPECT_DOUBLE_EQ(Function->Period(), 2.5);
    EXPECT_EQ(Function->PeriodAlign(), TFunctionPeriodAlign::paLast);
}

TEST(SelectList, ButtonsFollowTheListsAndMovesNotify)
{
    TTestApplication App;
    TForm* Host = ShownForm(&App, 400, 200);
    auto* Chooser = new TSelectListForm(Host);
    // Host owns the chooser, and deleting Host at the end frees both.
    EmbedEditorForm(Chooser, Host, nullptr);
    int Changes = 0;
    Chooser->OnChange = [&](TObject*) { ++Changes; };
    for (const char* Item : {"A", "B", "C"})
        Chooser->FromList->Items()->Add(Item);
    // EnableButtons is called by hand after the lists are filled. With items only on the left,
    // RightAll is on and LeftAll is off.
    Chooser->EnableButtons();
    EXPECT_TRUE(Chooser->BRightAll->Enabled());
    EXPECT_FALSE(Chooser->BLeftAll->Enabled());
    ClickCentre(Chooser->BRightAll);
    EXPECT_EQ(Chooser->ToList->Items()->Count(), 3);
    // The left list is now empty, so moving one item right is off.
    EXPECT_FALSE(Chooser->BRightOne->Enabled());
    Chooser->ToList->SetItemIndex(2);
    Chooser->ToList->SetSelected(2, true);
    // Selecting the last of three items, index 2, allows moving it up but not down.
    Chooser->EnableButtons();
    EXPECT_TRUE(Chooser->BMoveUP->Enabled());
    EXPECT_FALSE(Chooser->BMoveDown->Enabled());
    ClickCentre(Chooser->BMoveUP);
    // Moving up puts C at index 1, the item index follows it, and moving down becomes possible
    // again.
    EXPECT_EQ(Chooser->ToList->Items()->Strings(1), "C");
    EXPECT_EQ(Chooser->ToList->ItemIndex(), 1);
    EXPECT_TRUE(Chooser->BMoveDown->Enabled());
    ClickCentre(Chooser->BLeftAll);
    EXPECT_EQ(Chooser->FromList->Items()->Count(), 3);
    // RightAll, MoveUP and LeftAll each notify once, three in all.
    EXPECT_EQ(Changes, 3);
    delete Host;
}

// The move buttons show their arrows whole: a glyph of one image is one glyph, each button's
// darkest pixels (inside its frame) as many as its arrow's (split in two glyphs, half an arrow).
TEST(SelectList, TheMoveButtonsShowTheirArrowsWhole)
{
    TTestApplication App;
    TForm* Host = ShownForm(&App, 400, 200);
    auto* Chooser = new TSelectListForm(Host);
    EmbedEditorForm(Chooser, Host, nullptr);
    for (const char* Item : {"A", "B", "C"})
        Chooser->ToList->Items()->Add(Item);
    Chooser->ToList->SetItemIndex(1);
    Chooser->EnableButtons();
    Pump();
    TBitmap Up, Down;
    LoadMoveArrowGlyphs(&Up, &Down);
    // The chooser's bounds are measured inside its own window, so Form gives that window's offset
    // within the host's back buffer.
    const TRasterDevice& Shown = WindowBackBuffer(Host->Handle())->Raster();
    const TRect Form = WindowAreaInBackBuffer(Chooser->Handle());
    for (const auto& [Button, Glyph] :
         {std::pair{Chooser->BMoveUP, &Up}, std::pair{Chooser->BMoveDown, &Down}}) {
        ASSERT_FALSE(Glyph->Empty());
        ASSERT_TRUE(Button->Enabled());
        // The glyph strip is NumGlyphs square frames side by side. With 2 frames of height h, the
        // width must be 2h.
        EXPECT_EQ(Button->NumGlyphs() * Glyph->Height(), Glyph->Width()) << Button->Name();
        // The arrow's ink: its darkest colour.
        auto Darkness = [](TColor C) {
            C = ColorToRGB(C);
            // Darkness measures distance from white: black scores 765 and white 0.
            return 3 * 255 - (GetRValue(C) + GetGValue(C) + GetBValue(C));
        };
        // Starting from white, Ink ends as the darkest colour found in the glyph.
        TColor Ink = clWhite;
        for (int Y = 0; Y < Glyph->Height(); ++Y)
            for (int X = 0; X < Glyph->Width(); ++X)
                if (Darkness(Glyph->Canvas()->Pixels(X, Y)) > Darkness(Ink))
                    Ink = ColorToRGB(Glyph->Canvas()->Pixels(X, Y));
        int InGlyph = 0, Drawn = 0;
        for (int Y = 0; Y < Glyph->Height(); ++Y)
            for (int X = 0; X < Glyph->Width(); ++X)
                InGlyph += ColorToRGB(Glyph->Canvas()->Pixels(X, Y)) == Ink;
        const TRect B = Button->BoundsRect();
        // The button's bounds are shrunk by 2 pixels on each side so its frame is not counted,
        // then shifted by Form into back-buffer coordinates.
        for (int Y = B.Top + 2; Y < B.Bottom - 2; ++Y)
            for (int X = B.Left + 2; X < B.Right - 2; ++X)
                Drawn += Shown.Pixel(Form.Left + X, Form.Top + Y) == Ink;
        EXPECT_EQ(Drawn, InGlyph) << Button->Name();
    }
    delete Host;
}

} // namespace FuncEditorTest
