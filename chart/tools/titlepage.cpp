/*
 * Builds the chart editor's title page: a chooser for one of the chart's four titles, a Style and
 * a Position tab, and the shape editor's pages after them. TPageBindings links each control to a
 * getter and a setter of the current title, and RefreshTitle reloads every control whenever the
 * title changes. FMemoLoading and FPositionLoading are raised while the controls are being loaded.
 * FPositionLoading also stays set from construction until the first show completes.
 */
#include "chart/tools/titlepage.h"

#include "chart/core/chart.h"
#include "chart/core/charttitle.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teeshapeeditor.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"

#include <initializer_list>

namespace {

// The alignment of each item: taCenter comes last in TAlignment but second in the group.
const TAlignment Alignments[] = {taLeftJustify, taCenter, taRightJustify};

int AlignmentItem(TAlignment Value)
{
    // Any value other than left or center maps to 2, so left→0→taLeftJustify and center→1→taCenter
    // round-trip through Alignments.
    return Value == taLeftJustify ? 0 : Value == taCenter ? 1 : 2;
}

} // namespace

TFormTeeTitle::TFormTeeTitle(TComponent* AOwner, TChartTitle* ATitle, TCustomChart* AChart)
    : TForm(AOwner), FTitle(ATitle)
{
    SetName("FormTeeTitle");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(387);
    SetClientHeight(233);
    // The TComponentRef is given its callback at declaration. It clears FTitle, which the handlers
    // test for null.
    FChart = AChart;
    Panel1 = NewControl<TPanel>(this, this, "Panel1", 0, 0, 387, 33);
    Panel1->SetAlign(alTop);
    CBTitles = NewControl<TComboBox>(this, Panel1, "CBTitles", 8, 6, 120, 21);
    CBTitles->SetStyle(csDropDownList);
    CBTitles->SetHelpContext(649);
    for (const char* Item : {"Title", "SubTitle", "SubFoot", "Foot"})
        CBTitles->Items()->Add(Item);
    CBTitles->OnChange = [this](TObject* Sender) { CBTitlesChange(Sender); };
    // A few pixels below the chooser's raised panel, so the tabs' outlines stay apart from its
    // bottom line; anchored on every side, the tabs fill the rest of the page at any size.
    PageControlTitle = NewControl<TPageControl>(this, this, "PageControlTitle", 0, 37, 387, 196);
    PageControlTitle->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    TabStyle = NewSheet(this, PageControlTitle, "TabStyle", "Style");
    TabPosition = NewSheet(this, PageControlTitle, "TabPosition", "Position");
    // The controls must exist before BindProperties links them. EmbedShapeEditor then appends its
    // pages after Style and Position, so the active page is set only once every page is in place.
    MakeStyle();
    MakePosition();
    BindProperties();
    ShapeEditor = EmbedShapeEditor(PageControlTitle, FTitle);
    PageControlTitle->SetActivePage(TabStyle);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeeTitle::MakeStyle()
{
    TTabSheet* S = TabStyle;
    NewLabel(this, S, "LText", "&Text:", 8, 4);
    MText = NewControl<TMemo>(this, S, "MText", 8, 20, 170, 140);
    MText->SetScrollBars(ssBoth);
    MText->SetWantTabs(true);
    MText->SetWordWrap(false);
    MText->SetHelpContext(640);
    MText->OnChange = [this](TObject* Sender) { MTextChange(Sender); };
    CBVisible = NewCheck(this, S, "CBVisible", "&Visible", 186, 20, 100, 681);
    CBAdjust = NewCheck(this, S, "CBAdjust", "&Adjust Frame", 186, 42, 100, 37);
    // Wide enough that "Center" ends clear of the "Right" item's mark in the wider fonts.
    RGAlign = NewControl<TRadioGroup>(this, S, "RGAlign", 186, 70, 185, 60);
    RGAlign->SetCaption("Alignment:");
    RGAlign->SetColumns(3);
    RGAlign->SetHelpContext(42);
    for (const char* Item : {"&Left", "&Center", "&Right"})
        RGAlign->Items()->Add(Item);
}

void TFormTeeTitle::MakePosition()
{
    GroupBox1 = NewControl<TGroupBox>(this, TabPosition, "GroupBox1", 8, 8, 250, 80);
    CBCustPos = NewCheck(this, GroupBox1, "CBCustPos", "&Custom:", 8, 0, 70, 1442);
    NewLabel(this, GroupBox1, "LCustLeft", "L&eft:", 8, 28);
    const TNumberField Left = NewNumber(this, GroupBox1, "ECustLeft", "UDLeft", 48, 24, 40, 1461);
    ECustLeft = Left.Edit;
    UDLeft = Left.UpDown;
    NewLabel(this, GroupBox1, "LCustTop", "T&op:", 110, 28);
    const TNumberField Top = NewNumber(this, GroupBox1, "ECustTop", "UDTop", 150, 24, 40, 1462);
    ECustTop = Top.Edit;
    UDTop = Top.UpDown;
    for (TControl* Control : std::initializer_list<TControl*>{ECustLeft, ECustTop, UDLeft, UDTop})
        Control->SetEnabled(false);
}

void TFormTeeTitle::BindProperties()
{
    TPageBindings& B = Bindings;
    // The lambdas capture a reference to the member rather than the pointer. That way they follow
    // FTitle when CBTitlesChange switches titles, instead of staying on the constructor's title.
    TChartTitle*& T = FTitle;
    B.Check(
        CBVisible, [&T] { return T->Visible(); }, [&T](bool V) { T->SetVisible(V); });
    B.Check(
        CBAdjust, [&T] { return T->AdjustFrame(); }, [&T](bool V) { T->SetAdjustFrame(V); });
    B.Index(
        RGAlign, [&T] { return AlignmentItem(T->Alignment()); },
        [&T](int V) {
            // A radio group with no item selected gives -1, which is ignored.
            if (V >= 0 && V < 3)
                T->SetAlignment(Alignments[V]);
        });
    B.Check(
        CBCustPos, [&T] { return T->CustomPosition(); },
        [this](bool V) {
            FTitle->SetCustomPosition(V);
            // This enables or disables the position fields to match the new setting.
            RefreshCustom();
        });
    // Setting Left or Top switches the custom position on: only a real move writes.
    B.Number(
        ECustLeft, UDLeft, {-1000, 1000, 5}, [&T] { return T->Left(); },
        [&T](int V) {
            if (V != T->Left())
                T->SetLeft(V);
        },
        WhileSet(FPositionLoading));
    B.Number(
        ECustTop, UDTop, {-1000, 1000, 5}, [&T] { return T->Top(); },
        [&T](int V) {
            if (V != T->Top())
                T->SetTop(V);
        },
        WhileSet(FPositionLoading));
}

void TFormTeeTitle::FormShow(TObject*)
{
    if (!FTitle || !FChart)
        return;
    // Any title that is not Title, SubTitle or SubFoot, including Foot, selects the last item.
    int Item = 3;
    if (FTitle == FChart->Title())
        Item = 0;
    else if (FTitle == FChart->SubTitle())
        Item = 1;
    else if (FTitle == FChart->SubFoot())
        Item = 2;
    CBTitles->SetItemIndex(Item);
    RefreshTitle();
    // On an early return above this stays set.
    FPositionLoading = false;
}

void TFormTeeTitle::RefreshTitle()
{
    // The caller's flag is restored rather than cleared, so RefreshCustom nested in here keeps it
    // set.
    const bool Was = FPositionLoading;
    FPositionLoading = true;
    Bindings.Show();
    FPositionLoading = Was;
    RefreshCustom();
    FMemoLoading = true;
    MText->Lines()->Assign(FTitle->Text());
    FMemoLoading = false;
    // The shape pages are first bound here. The constructor only kept the title through SetShape.
    ShapeEditor->BindShape(FTitle);
}

void TFormTeeTitle::RefreshCustom()
{
    const bool Was = FPositionLoading;
    FPositionLoading = true;
    const bool Custom = FTitle->CustomPosition();
    for (TControl* Control : std::initializer_list<TControl*>{ECustLeft, ECustTop, UDLeft, UDTop})
        Control->SetEnabled(Custom);
    // The fields are reloaded only for a custom position. Otherwise they keep their old values,
    // disabled.
    if (Custom) {
        Bindings.ShowControl(ECustLeft);
        Bindings.ShowControl(ECustTop);
    }
    FPositionLoading = Was;
}

void TFormTeeTitle::CBTitlesChange(TObject*)
{
    if (!FChart)
        return;
    // The order must match CBTitles' items.
    TChartTitle* const Titles[] = {FChart->Title(), FChart->SubTitle(), FChart->SubFoot(),
                                   FChart->Foot()};
    const int Item = CBTitles->ItemIndex();
    if (Item < 0 || Item > 3)
        return;
    FTitle = Titles[Item];
    RefreshTitle();
}

void TFormTeeTitle::MTextChange(TObject*)
{
    // Writing is also skipped when the lines already equal the title's text.
    if (FMemoLoading || !FTitle || MText->Lines()->Equals(FTitle->Text()))
        return;
    FTitle->SetText(MText->Lines());
}
