/*
 * Builds and drives an embedded format page for a shape series, with one tab for style and text,
 * one for position and one for the font. FormShow takes the series from EmbeddedTag into FSeries
 * and loads every control while FLoading is raised. The handlers then write each control's value
 * straight to that series. FLoading starts raised, so no handler touches a series until a FormShow
 * has found a shape series and finished loading. The class registers itself by name when the
 * module's statics are initialised.
 */
#include "chart/tools/chartshapeeditor.h"

#include "chart/core/axispanel.h"
#include "chart/core/shapeseries.h"
#include "chart/core/teebutton.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedifont.h"
#include "chart/tools/teeedigrad.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"

namespace {

// The order follows TChartShapeStyle: CBStyle's item index is cast to that type, and FormShow
// casts the style back to an index.
const char* const ShapeStyles[] = {
    "Rectangle",        "Circle", "Vertical Line", "Horiz. Line",    "Triangle",
    "Invert. Triangle", "Line",   "Diamond",       "Cube",           "Cross",
    "Diagonal Cross",   "Star",   "Pyramid",       "Invert. Pyramid"};

// Indexed by RGAlign's item index, in the order of its items Left, Center, Right.
const TAlignment Alignments[] = {taLeftJustify, taCenter, taRightJustify};

// Registration runs during static initialisation, so no other code has to call it; the
// constructor's (void) use keeps this variable referenced.
const bool chartshapeeditorRegistered = (RegisterChartShapeEditor(), true);

} // namespace

void RegisterChartShapeEditor()
{
    RegisterClass<TChartShapeEditor>();
}

TChartShapeEditor::TChartShapeEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)chartshapeeditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(341);
    SetHeight(195);
    PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 0, 333, 188);
    PageControl1->SetAlign(alClient);
    TabSheet1 = NewSheet(this, PageControl1, "TabSheet1", "Style");
    TabSheet2 = NewSheet(this, PageControl1, "TabSheet2", "Position");
    TabFont = NewSheet(this, PageControl1, "TabFont", "Text");

    CBStyle = NewControl<TComboBox>(this, TabSheet1, "CBStyle", 48, 4, 110, 21);
    CBStyle->SetStyle(csDropDownList);
    for (const char* Style : ShapeStyles)
        CBStyle->Items()->Add(Style);
    NewLabelFor(this, TabSheet1, "LabelStyle", 4, 8, "&Style:", CBStyle);
    BShapeColor =
        NewControl<TButtonColor>(this, TabSheet1, "BShapeColor", 162, 2, 77, 25, "&Color...");
    BShapePen = NewControl<TButtonPen>(this, TabSheet1, "BShapePen", 242, 2, 81, 25, "Bor&der...");
    BShapeBrush =
        NewControl<TButton>(this, TabSheet1, "BShapeBrush", 162, 30, 77, 25, "&Pattern...");
    Button1 = NewControl<TButton>(this, TabSheet1, "Button1", 242, 30, 81, 25, "&Gradient...");
    CBTrans = NewControl<TCheckBox>(this, TabSheet1, "CBTrans", 4, 30, 100, 17, "Tra&nsparent");
    CBRound = NewControl<TCheckBox>(this, TabSheet1, "CBRound", 4, 48, 130, 17, "&Round Rectangle");
    MemoText = NewControl<TMemo>(this, TabSheet1, "MemoText", 48, 70, 88, 60);
    NewLabelFor(this, TabSheet1, "LabelText", 4, 72, "Te&xt:", MemoText);
    // 58 px an item, so that "Center" ends clear of the "Right" item's mark in the wider fonts.
    RGAlign =
        NewControl<TRadioGroup>(this, TabSheet1, "RGAlign", 140, 60, 184, 36, "&Horiz. Alignment");
    RGAlign->SetColumns(3);
    for (const char* Item : {"Left", "Center", "Right"})
        RGAlign->Items()->Add(Item);
    RGVertAlign =
        NewControl<TRadioGroup>(this, TabSheet1, "RGVertAlign", 140, 98, 184, 60, "&Alignment");
    // Every style shows whole ("Invert. Triangle"): the buttons after the list and the page move
    // along.
    if (const int Grow = ComboWidthWanting(CBStyle); Grow > 0) {
        // With the list ending at 48 + 110 = 158, only the four buttons at 162 and 242 move by
        // Grow; the memo and both radio groups start further left and stay put.
        const int End = CBStyle->Left() + CBStyle->Width();
        for (int I = 0; I < TabSheet1->ControlCount(); ++I)
            if (TControl* C = TabSheet1->Controls(I); C->Left() >= End)
                C->SetLeft(C->Left() + Grow);
        CBStyle->SetWidth(CBStyle->Width() + Grow);
        // The form widens by the same amount so that the moved buttons stay inside it.
        SetWidth(Width() + Grow);
    }
    for (const char* Item : {"Top", "Center", "Bottom"})
        RGVertAlign->Items()->Add(Item);

    SEX0 = NewControl<TEdit>(this, TabSheet2, "SEX0", 60, 8, 60, 21);
    NewLabelFor(this, TabSheet2, "LabelX0", 8, 12, "&Left:", SEX0);
    SEX1 = NewControl<TEdit>(this, TabSheet2, "SEX1", 180, 8, 60, 21);
    NewLabelFor(this, TabSheet2, "LabelX1", 128, 12, ":&Right", SEX1);
    SEY0 = NewControl<TEdit>(this, TabSheet2, "SEY0", 60, 36, 60, 21);
    NewLabelFor(this, TabSheet2, "LabelY0", 8, 40, "&Top:", SEY0);
    SEY1 = NewControl<TEdit>(this, TabSheet2, "SEY1", 180, 36, 60, 21);
    NewLabelFor(this, TabSheet2, "LabelY1", 128, 40, "&Bottom:", SEY1);
    CBUnits = NewControl<TComboBox>(this, TabSheet2, "CBUnits", 60, 70, 100, 21);
    CBUnits->SetStyle(csDropDownList);
    for (const char* Item : {"Pixels", "Axis", "Axis Origin"})
        CBUnits->Items()->Add(Item);
    NewLabelFor(this, TabSheet2, "LabelUnits", 8, 74, "&Units:", CBUnits);
    FFontEditor = EmbedFontEditor(TabFont);

    OnShow = [this](TObject* S) { FormShow(S); };
    CBStyle->OnChange = [this](TObject* S) { CBStyleChange(S); };
    // Each handler below writes to the series only when one is bound and loading is over, so the
    // control values set in FormShow do not echo back into it.
    CBTrans->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetTransparent(CBTrans->Checked());
    };
    CBRound->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetRoundRectangle(CBRound->Checked());
    };
    MemoText->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetText(MemoText->Lines());
    };
    RGAlign->OnClick = [this](TObject*) {
        // An item index of -1 would fall outside Alignments, so having no choice means no change.
        if (FSeries != nullptr && !FLoading && RGAlign->ItemIndex() >= 0)
            FSeries->SetAlignment(Alignments[RGAlign->ItemIndex()]);
    };
    RGVertAlign->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading && RGVertAlign->ItemIndex() >= 0)
            FSeries->SetVertAlign(static_cast<TTeeVertAlign>(RGVertAlign->ItemIndex()));
    };
    // Like the style, vertical alignment and units take the item index directly as the enum value.
    CBUnits->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetXYStyle(static_cast<TChartShapeXYStyle>(CBUnits->ItemIndex()));
    };
    BShapeBrush->OnClick = [this](TObject*) {
        if (FSeries == nullptr)
            return;
        // The brush dialog edits the series' brush in place; the colour button is repainted
        // afterwards.
        ShowBrushDialog(this, FSeries->Brush());
        BShapeColor->Repaint();
    };
    Button1->OnClick = [this](TObject*) {
        if (FSeries != nullptr)
            ShowGradientEditor(this, FSeries->Gradient(), false);
    };
    // Each field passes its setter as a member pointer, so one method serves all four coordinates.
    SEX0->OnChange = [this](TObject*) { PositionChanged(SEX0, &TChartShape::SetX0); };
    SEX1->OnChange = [this](TObject*) { PositionChanged(SEX1, &TChartShape::SetX1); };
    SEY0->OnChange = [this](TObject*) { PositionChanged(SEY0, &TChartShape::SetY0); };
    SEY1->OnChange = [this](TObject*) { PositionChanged(SEY1, &TChartShape::SetY1); };
}

void TChartShapeEditor::RoundedCornerRule()
{
    const TCustomAxisPanel* Chart = FSeries->ParentChart();
    // Rounded corners are offered only for the rectangle style and only when the chart is not in
    // 3D; a series with no parent chart counts as 2D.
    CBRound->SetEnabled(FSeries->Style() == chasRectangle &&
                        !(Chart != nullptr && Chart->View3D()));
}

void TChartShapeEditor::CBStyleChange(TObject*)
{
    if (FSeries == nullptr || FLoading)
        return;
    // The item index is the style value, in the order of ShapeStyles.
    FSeries->SetStyle(static_cast<TChartShapeStyle>(CBStyle->ItemIndex()));
    RoundedCornerRule();
    CBRound->SetEnabled(FSeries->Style() == chasRectangle);
}

void TChartShapeEditor::PositionChanged(TEdit* Edit, void (TChartShape::*Setter)(double))
{
    double Value = 0;
    // Empty or unconvertible text, such as a lone "-" while typing, leaves the coordinate
    // unchanged, and so does any change made while the form is hidden or loading.
    if (FSeries == nullptr || FLoading || !Showing() || Edit->Text().empty() ||
        !TryStrToFloat(Edit->Text(), Value))
        return;
    (FSeries.Get()->*Setter)(Value);
}

void TChartShapeEditor::FormShow(TObject*)
{
    // When the tag holds no shape series, the method returns with FLoading as it was, so the
    // handlers stay inert.
    FSeries = dynamic_cast<TChartShape*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    CBStyle->SetItemIndex(static_cast<int>(FSeries->Style()));
    CBTrans->SetChecked(FSeries->Transparent());
    // The position fields are filled only for a series of exactly two points; otherwise they keep
    // their text.
    if (FSeries->Count() == 2) {
        SEX0->SetText(FloatToStr(FSeries->X0()));
        SEY0->SetText(FloatToStr(FSeries->Y0()));
        SEX1->SetText(FloatToStr(FSeries->X1()));
        SEY1->SetText(FloatToStr(FSeries->Y1()));
    }
    MemoText->SetFont(FSeries->Font());
    MemoText->Lines()->Assign(FSeries->Text());
    switch (FSeries->Alignment()) {
    case taLeftJustify:
        RGAlign->SetItemIndex(0);
        break;
    case taCenter:
        RGAlign->SetItemIndex(1);
        break;
    // Any alignment other than left or centre shows as Right.
    default:
        RGAlign->SetItemIndex(2);
        break;
    }
    RGVertAlign->SetItemIndex(static_cast<int>(FSeries->VertAlign()));
    CBRound->SetChecked(FSeries->RoundRectangle());
    RoundedCornerRule();
    CBUnits->SetItemIndex(static_cast<int>(FSeries->XYStyle()));
    BShapePen->LinkPen(FSeries->Pen());
    FFontEditor->BindFont(FSeries->Font());
    BShapeColor->LinkProperty(FSeries, "SeriesColor");
    // Lowered only after every control is loaded, including the pen, font and colour bindings.
    FLoading = false;
}
