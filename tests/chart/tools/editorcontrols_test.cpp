// A field kept clear of its label's text: the fields of its column move with it, those made
// after the column moved as well, by the largest shift any of their labels asks for; the editor
// pages' columns stay in line in the goldens' block fonts. A number field widened to the ends of
// its range.
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/seriesedittest.h"

#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/tools/axispage.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/legendpage.h"
#include "chart/tools/panelpage.h"
#include "platform/gfx/canvas.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/updown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace EditorControlsTest {

// A label of a fixed width, whatever the font.
TLabel* FixedLabel(TWinControl* Parent, int Left, int Top, int Width)
{
    auto* Label = new TLabel(Parent);
    Label->SetParent(Parent);
    Label->SetAutoSize(false);
    Label->SetBounds(Left, Top, Width, 13);
    return Label;
}

template <class T>
T* Field(TWinControl* Parent, int Left, int Top, int Width)
{
    auto* Control = new T(Parent);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, 21);
    return Control;
}

TEST(KeepBesideLabel, AColumnMovesByItsLargestShiftWhenEverItsFieldsWereMade)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 300, 200);
    // A number field whose label reaches 6 px past where it was laid out (gap included).
    auto* Number = Field<TEdit>(Form, 60, 10, 40);
    auto* UpDown = Field<TUpDown>(Form, 100, 10, 15);
    UpDown->SetAssociate(Number);
    const int NumberWidth = Number->Width();
    KeepBesideLabel(FixedLabel(Form, 8, 14, 54), Number);
    EXPECT_EQ(Number->Left(), 66);
    // A list made later in the same column, under a short label, lines up with it and keeps its
    // right edge.
    auto* List = Field<TComboBox>(Form, 60, 40, 100);
    KeepBesideLabel(FixedLabel(Form, 8, 44, 30), List);
    EXPECT_EQ(List->Left(), 66);
    EXPECT_EQ(List->Left() + List->Width(), 160);
    // An edit made later under a wider label takes the whole column further.
    auto* Text = Field<TEdit>(Form, 60, 70, 80);
    KeepBesideLabel(FixedLabel(Form, 8, 74, 60), Text);
    for (const TControl* C : {static_cast<TControl*>(Number), static_cast<TControl*>(List),
                              static_cast<TControl*>(Text)})
        EXPECT_EQ(C->Left(), 72) << C->ClassName();
    EXPECT_EQ(Number->Width(), NumberWidth);
    EXPECT_EQ(UpDown->Left(), Number->Left() + Number->Width());
    EXPECT_EQ(List->Left() + List->Width(), 160);
    // A field of another column stays.
    auto* Other = Field<TEdit>(Form, 200, 10, 40);
    KeepBesideLabel(FixedLabel(Form, 150, 14, 20), Other);
    EXPECT_EQ(Other->Left(), 200);
    delete Form;
}

// The columns' memory is kept where no walk over a parent's components meets it, and a parent
// freed takes its columns along: a new parent starts with none.
// A number field widened to its range's widest text, whether its up-down took its room from the
// edit already (the form shown) or takes it when its window is made (the form shown after):
// what stands right of it on its row keeps its distance, a row below stays, and a field wide
// enough is left as it is.
TEST(FitNumberField, TheEditHoldsTheEndsOfItsRangeAndItsRowMovesAlong)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    for (const bool ShownFirst : {true, false}) {
        SCOPED_TRACE(ShownFirst ? "on a shown form" : "shown after");
        TForm* Form = ShownFirst ? ShownForm(&App, 300, 200) : new TForm(&App);
        Form->SetBounds(0, 0, 300, 200);
        // The up-down takes its room from the edit: the field ends at 50, 20 px before Beside.
        auto* Edit = Field<TEdit>(Form, 10, 10, 40);
        auto* UpDown = Field<TUpDown>(Form, 50, 10, 15);
        UpDown->SetAssociate(Edit);
        auto* Beside = Field<TEdit>(Form, 70, 10, 60);
        auto* Below = Field<TEdit>(Form, 50, 40, 60);
        // A group beside it reaching over several rows stands in a column of its own.
        auto* Column = Field<TGroupBox>(Form, 150, 5, 100);
        Column->SetHeight(120);
        UpDown->SetMin(-10000);
        FitNumberField(UpDown);
        if (!ShownFirst) {
            Form->Show();
            Pump();
        }
        TCanvas Canvas;
        Canvas.SetFont(Edit->Font());
        const auto Margins = static_cast<std::uintptr_t>(Edit->Perform(EM_GETMARGINS, 0, 0));
        EXPECT_EQ(Edit->ClientWidth() - LoWord(Margins) - HiWord(Margins),
                  Canvas.TextWidth("-10,000"));
        EXPECT_EQ(UpDown->Left(), Edit->Left() + Edit->Width());
        EXPECT_EQ(Beside->Left() - (UpDown->Left() + UpDown->Width()), 20);
        EXPECT_EQ(Below->Left(), 50);
        EXPECT_EQ(Column->Left(), 150);
        // Fitted again, or to a range it holds, it stays.
        const TRect Was = Edit->BoundsRect();
        FitNumberField(UpDown);
        UpDown->SetMin(0);
        FitNumberField(UpDown);
        EXPECT_EQ(Edit->BoundsRect(), Was);
        EXPECT_EQ(Beside->Left() - (UpDown->Left() + UpDown->Width()), 20);
        delete Form;
    }
}

// Number fields laid out in one column (one left edge, one width, one parent) end in line when
// one of them widens, whichever was made first, whether the form was shown first and whether the
// column moved beside its labels in between. Each is as wide as the widest needs, what stands on
// their rows moves along, and a field of another width at that edge stays as it was.
TEST(FitNumberField, AColumnOfNumberFieldsEndsInLine)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    for (const bool ShownFirst : {true, false})
        for (const bool WideAbove : {true, false}) {
            SCOPED_TRACE(std::string(ShownFirst ? "on a shown form" : "shown after") +
                         (WideAbove ? ", the wide range above" : ", the wide range below"));
            TForm* Form = ShownFirst ? ShownForm(&App, 300, 200) : new TForm(&App);
            Form->SetBounds(0, 0, 300, 200);
            struct TRow {
                TEdit* Edit;
                TUpDown* UpDown;
                TButton* Beside;
            };
            // As the pages make them: the field, its range, then its label, which moves the
            // column 6 px along; a button stands 20 px after the field, 14 once it moved.
            const auto Number = [Form](int Top, int Width, int Min) {
                auto* Edit = Field<TEdit>(Form, 60, Top, Width);
                auto* UpDown = Field<TUpDown>(Form, 60 + Width, Top, 15);
                auto* Beside = Field<TButton>(Form, 80 + Width, Top, 40);
                UpDown->SetAssociate(Edit);
                UpDown->SetMin(Min);
                FitNumberField(UpDown);
                KeepBesideLabel(FixedLabel(Form, 8, Top + 4, 54), Edit);
                return TRow{Edit, UpDown, Beside};
            };
            const TRow Upper = Number(10, 40, WideAbove ? -10000 : 0);
            const TRow Lower = Number(40, 40, WideAbove ? 0 : -10000);
            const TRow Other = Number(70, 50, 0);
            if (!ShownFirst) {
                Form->Show();
                Pump();
            }
            TCanvas Canvas;
            Canvas.SetFont(Upper.Edit->Font());
            TEdit* Wide = WideAbove ? Upper.Edit : Lower.Edit;
            const auto Margins = static_cast<std::uintptr_t>(Wide->Perform(EM_GETMARGINS, 0, 0));
            EXPECT_EQ(Wide->ClientWidth() - LoWord(Margins) - HiWord(Margins),
                      Canvas.TextWidth("-10,000"));
            EXPECT_EQ(Upper.Edit->BoundsRect().Left, Lower.Edit->BoundsRect().Left);
            EXPECT_EQ(Upper.Edit->Width(), Lower.Edit->Width());
            for (const TRow& Row : {Upper, Lower, Other}) {
                EXPECT_EQ(Row.UpDown->Left(), Row.Edit->Left() + Row.Edit->Width());
                EXPECT_EQ(Row.Beside->Left() - (Row.UpDown->Left() + Row.UpDown->Width()), 14);
            }
            EXPECT_EQ(Other.UpDown->Left() + Other.UpDown->Width() - Other.Edit->Left(), 50);
            delete Form;
        }
}

TEST(KeepBesideLabel, KeepsNothingAmongTheParentsComponents)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 300, 200);
    for (int Round = 0; Round < 2; ++Round) {
        auto* Panel = Field<TPanel>(Form, 0, 0, 300);
        Panel->SetHeight(200);
        auto* Edit = Field<TEdit>(Panel, 60, 10, 40);
        const int Owned = Panel->ComponentCount();
        const int FormOwned = Form->ComponentCount();
        KeepBesideLabel(FixedLabel(Panel, 8, 14, 54), Edit);
        EXPECT_EQ(Edit->Left(), 66);
        EXPECT_EQ(Panel->ComponentCount(), Owned + 1); // the label alone
        EXPECT_EQ(Form->ComponentCount(), FormOwned);
        delete Panel;
    }
    delete Form;
}

// The named control among what Root owns, at any depth.
TControl* Named(const TComponent* Root, const std::string& Name)
{
    for (int I = 0; I < Root->ComponentCount(); ++I) {
        TComponent* C = Root->Components(I);
        if (C->Name() == Name)
            return dynamic_cast<TControl*>(C);
        if (TControl* Found = Named(C, Name))
            return Found;
    }
    return nullptr;
}

void ExpectInLine(const TComponent* Root, const char* Above, const char* Below)
{
    const TControl* A = Named(Root, Above);
    const TControl* B = Named(Root, Below);
    ASSERT_NE(A, nullptr) << Above;
    ASSERT_NE(B, nullptr) << Below;
    EXPECT_EQ(A->Parent(), B->Parent()) << Above << " " << Below;
    EXPECT_EQ(A->Left(), B->Left()) << Above << " " << Below;
}

// Fields in groups of their own, one under the other, stand at the same left on the page.
void ExpectInLineAcrossGroups(const TComponent* Root, const char* Above, const char* Below)
{
    const TControl* A = Named(Root, Above);
    const TControl* B = Named(Root, Below);
    ASSERT_NE(A, nullptr) << Above;
    ASSERT_NE(B, nullptr) << Below;
    ASSERT_EQ(A->Parent()->Parent(), B->Parent()->Parent()) << Above << " " << Below;
    EXPECT_EQ(A->Parent()->Left() + A->Left(), B->Parent()->Left() + B->Left())
        << Above << " " << Below;
}

// Every label under Root with a control after it on its row ends LabelGap clear of it.
void ExpectLabelsClearOfTheirFields(const TWinControl* Root, const std::string& Where)
{
    for (int I = 0; I < Root->ControlCount(); ++I) {
        TControl* C = Root->Controls(I);
        if (auto* Inner = dynamic_cast<TWinControl*>(C))
            ExpectLabelsClearOfTheirFields(Inner, Where);
        auto* Label = dynamic_cast<TLabel*>(C);
        if (Label == nullptr || !Label->Visible() || Label->Caption().empty())
            continue;
        const TControl* Next = nullptr;
        for (int J = 0; J < Root->ControlCount(); ++J) {
            const TControl* O = Root->Controls(J);
            const bool SameRow =
                O->Top() < Label->Top() + Label->Height() && Label->Top() < O->Top() + O->Height();
            if (O != Label && O->Visible() && SameRow && O->Left() > Label->Left() &&
                (Next == nullptr || O->Left() < Next->Left()))
                Next = O;
        }
        if (Next != nullptr) {
            EXPECT_GE(Next->Left() - (Label->Left() + Label->Width()), 4)
                << Where << ": " << Label->Name() << " before " << Next->Name();
        }
    }
}

// The page Make puts on a page host, embedded, and Check run on it: in the server's fonts, then
// in the goldens' block fonts.
void InEitherFont(const std::function<TCustomForm*(TEditorPageHost&)>& Make,
                  const std::function<void(TCustomForm*, const std::string&)>& Check)
{
    for (const bool Blocks : {false, true}) {
        std::optional<TDeterministicFonts> Fonts;
        if (Blocks)
            Fonts.emplace();
        TEditorPageHost Host;
        TCustomForm* Page = Make(Host);
        Host.Embed(Page);
        Check(Page, Blocks ? "block fonts" : "server fonts");
    }
}

// The legend page's style lists stand clear of their labels, in the server's fonts and in the
// goldens' block fonts.
TEST(KeepBesideLabel, TheLegendPagesLabelsStandClearOfTheirFields)
{
    InEitherFont(
        [](TEditorPageHost& Host) -> TCustomForm* {
            return new TFormTeeLegend(&Host.Window, Host.Chart->Legend());
        },
        [](TCustomForm* Page, const std::string& Where) {
            ExpectLabelsClearOfTheirFields(Page, Where);
        });
}

// The axis page's limits and increment show their values in one column, clear of the widest
// label, in either font.
TEST(KeepBesideLabel, TheAxisPagesValuesStandInOneColumn)
{
    InEitherFont(
        [](TEditorPageHost& Host) -> TCustomForm* {
            return new TFormTeeAxis(&Host.Window, Host.Chart->LeftAxis());
        },
        [](TCustomForm* Page, const std::string& Where) {
            ExpectInLine(Page, "LAxisMax", "LAxisIncre");
            ExpectInLine(Page, "LAxisMin", "LAxisIncre");
            ExpectLabelsClearOfTheirFields(Page, Where);
        });
}

// Every control inside a group box under Root keeps two clear pixels before the group's frame,
// itself two pixels wide, on the right and below (a radio group places its own buttons).
void ExpectClearOfGroupFrames(const TWinControl* Root, const std::string& Where)
{
    for (int I = 0; I < Root->ControlCount(); ++I) {
        auto* Inner = dynamic_cast<TWinControl*>(Root->Controls(I));
        if (Inner == nullptr)
            continue;
        ExpectClearOfGroupFrames(Inner, Where);
        if (dynamic_cast<TGroupBox*>(Inner) == nullptr)
            continue;
        for (int J = 0; J < Inner->ControlCount(); ++J) {
            const TControl* C = Inner->Controls(J);
            if (!C->Visible())
                continue;
            EXPECT_LE(C->Left() + C->Width(), Inner->Width() - 4)
                << Where << ": " << C->Name() << " in " << Inner->Name();
            EXPECT_LE(C->Top() + C->Height(), Inner->Height() - 4)
                << Where << ": " << C->Name() << " in " << Inner->Name();
        }
    }
}

// The panel page's image group holds its check boxes clear of its frame.
TEST(KeepBesideLabel, ThePanelPagesGroupsHoldTheirControlsClearOfTheFrame)
{
    InEitherFont(
        [](TEditorPageHost& Host) -> TCustomForm* {
            return new TFormTeePanel(&Host.Window, Host.Chart);
        },
        [](TCustomForm* Page, const std::string& Where) { ExpectClearOfGroupFrames(Page, Where); });
}

// The general page's two groups keep their fields in one column.
TEST(KeepBesideLabel, TheSeriesGeneralPagesGroupsStayInLine)
{
    TDeterministicFonts Fonts;
    TSeriesEditFixture F;
    F.Show(F.Add<TBarSeries>(4));
    ExpectInLineAcrossGroups(F.Editor, "CBCursor", "CBFormat");
    ExpectInLineAcrossGroups(F.Editor, "EDepth", "EPercentFormat");
}

TEST(KeepBesideLabel, TheSeriesEditorsColumnsStayInLine)
{
    TDeterministicFonts Fonts;
    TSeriesEditFixture F;
    auto* Bar = F.Add<TBarSeries>(4);
    auto* Line = F.Add<TLineSeries>(4);
    auto* Pie = F.Add<TPieSeries>(4);
    // Form is the type editor form holding the fields, -1 for the editor's own pages.
    const struct {
        TChartSeries* Series;
        int Form;
        const char* Above;
        const char* Below;
    } Cases[] = {
        {Bar, -1, "CBCursor", "EDepth"},    {Bar, -1, "CBFormat", "EPercentFormat"},
        {Line, 0, "CBStack", "EHeight"},    {Pie, 0, "SEExpBig", "Edit1"},
        {Pie, 0, "CBOther", "EOtherValue"}, {Pie, 0, "CBOther", "EOtherLabel"},
        {Pie, 1, "Edit2", "Edit3"},
    };
    for (const auto& Case : Cases) {
        F.Show(Case.Series);
        const TComponent* Root =
            Case.Form < 0 ? static_cast<TComponent*>(F.Editor) : F.Editor->EditorForms(Case.Form);
        ASSERT_NE(Root, nullptr);
        ExpectInLine(Root, Case.Above, Case.Below);
    }
}

// Up-downs of the type editors' number fields, made again as the editor embeds their form,
// stay as tall as their fields.
TEST(KeepBesideLabel, TheSeriesEditorsUpDownsAreAsTallAsTheirFields)
{
    TDeterministicFonts Fonts;
    TSeriesEditFixture F;
    int Seen = 0;
    for (TChartSeries* Series : std::initializer_list<TChartSeries*>{
             F.Add<TBarSeries>(4), F.Add<TLineSeries>(4), F.Add<TPieSeries>(4)}) {
        F.Show(Series);
        for (int I = 0; TCustomForm* Form = F.Editor->EditorForms(I); ++I)
            for (int C = 0; C < Form->ComponentCount(); ++C)
                if (auto* UpDown = dynamic_cast<TUpDown*>(Form->Components(C));
                    UpDown != nullptr && UpDown->Associate() != nullptr) {
                    ++Seen;
                    EXPECT_EQ(UpDown->Top(), UpDown->Associate()->Top()) << UpDown->Name();
                    EXPECT_EQ(UpDown->Height(), UpDown->Associate()->Height()) << UpDown->Name();
                }
    }
    EXPECT_GT(Seen, 5);
}

TEST(KeepBesideLabel, TheLegendPositionColumnStaysInLine)
{
    TDeterministicFonts Fonts;
    TEditorPageHost Host;
    auto* Page = new TFormTeeLegend(&Host.Window, Host.Chart->Legend());
    Host.Embed(Page);
    ExpectInLine(Page, "SETopPos", "SEMargin");
}

} // namespace EditorControlsTest
