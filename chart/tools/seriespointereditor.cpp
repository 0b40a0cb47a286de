/*
 * Provides the embeddable form for editing a series pointer: its visibility, 3D and dark-3D flags,
 * margin inflation, size, style, border, fill and per-point colouring. AddPointerPage asks a
 * series editor form to embed this form with a tag. On show, FormShow resolves the tag to a
 * pointer, and to a series if there is one, then copies their state into the controls under
 * FLoading. The handlers write straight to FPointer, and SetPointerVisible and Update3DControls
 * keep the dependent controls enabled or disabled to match. DrawPointerStyleItem draws each style
 * entry as a sample mark followed by its name.
 */
#include "chart/tools/seriespointereditor.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/customseries.h"
#include "chart/core/seriespointer.h"
#include "chart/core/teecanvas3d.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeediseri.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"

#include <initializer_list>

namespace {

// The style list's item index is cast to TSeriesPointerStyle both when drawing and when writing,
// so this order must match the enum.
const char* const PointerStyles[] = {"Square",        "Circle",  "Triangle",
                                     "Down Triangle", "Cross",   "Diagonal Cross",
                                     "Star",          "Diamond", "Small Dot"};

// Registers the editor class during static initialisation of this file; the constructor reads the
// flag only by casting it to void.
const bool seriespointereditorRegistered = (RegisterSeriesPointerEditor(), true);

} // namespace

void RegisterSeriesPointerEditor()
{
    RegisterClass<TSeriesPointerEditor>();
}

void AddPointerPage(TWinControl* Host, TObject* PointerOrSeries, const std::string& Caption)
{
    if (Host == nullptr)
        return;
    // Nothing happens unless Host is owned by a series editor form; the object passed in becomes
    // the embedded page's tag, which FormShow reads.
    if (auto* SeriesForm = dynamic_cast<TFormTeeSeries*>(Host->Owner()))
        SeriesForm->AddEditorPage(TMetaClass::Of<TSeriesPointerEditor>(), 1, PointerOrSeries,
                                  Caption);
}

TSeriesPointerEditor::TSeriesPointerEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)seriespointereditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(309);
    SetHeight(174);
    GPPoint = NewControl<TGroupBox>(this, this, "GPPoint", 4, 2, 296, 164);
    CBDrawPoint = NewControl<TCheckBox>(this, GPPoint, "CBDrawPoint", 8, 12, 90, 17, "&Visible");
    CB3dPoint = NewControl<TCheckBox>(this, GPPoint, "CB3dPoint", 8, 32, 90, 17, "&3D");
    CBPoDark = NewControl<TCheckBox>(this, GPPoint, "CBPoDark", 8, 52, 90, 17, "Dar&k 3D");
    CBInflate =
        NewControl<TCheckBox>(this, GPPoint, "CBInflate", 8, 72, 120, 17, "Inflate &Margins");
    SEPointHorizSize = NewControl<TEdit>(this, GPPoint, "SEPointHorizSize", 60, 94, 40, 21);
    UDPointHorizSize =
        NewUpDownFor(this, "UDPointHorizSize", SEPointHorizSize, 1, 1000, 1, false, 1);
    LabelWidth = NewLabelFor(this, GPPoint, "LabelWidth", 8, 98, "&Width:", SEPointHorizSize);
    SEPointVertSize = NewControl<TEdit>(this, GPPoint, "SEPointVertSize", 60, 120, 40, 21);
    UDPointVertSize = NewUpDownFor(this, "UDPointVertSize", SEPointVertSize, 1, 1000, 1, false, 1);
    LabelHeight = NewLabelFor(this, GPPoint, "LabelHeight", 8, 124, "&Height:", SEPointVertSize);
    CBStyle = NewControl<TComboBox>(this, GPPoint, "CBStyle", 180, 10, 108, 22);
    CBStyle->SetStyle(csOwnerDrawFixed);
    CBStyle->SetItemHeight(16);
    CBStyle->SetDropDownCount(12);
    for (const char* Style : PointerStyles)
        CBStyle->Items()->Add(Style);
    TLabel* LabelStyle = NewLabelFor(this, GPPoint, "LabelStyle", 140, 14, "&Style:", CBStyle);
    BPoinPenCol =
        NewControl<TButtonPen>(this, GPPoint, "BPoinPenCol", 180, 40, 81, 25, "B&order...");
    BPointFillColor =
        NewControl<TButton>(this, GPPoint, "BPointFillColor", 180, 70, 81, 25, "&Pattern...");
    CBDefBrushColor =
        NewControl<TCheckBox>(this, GPPoint, "CBDefBrushColor", 180, 100, 90, 17, "&Default");
    CBColorEach =
        NewControl<TCheckBox>(this, GPPoint, "CBColorEach", 180, 122, 100, 17, "&Color Each ");
    // Every style shows whole after its mark ("Diagonal Cross"): the list grows on its left, after
    // the check boxes, and the column below it and its label move along, so that they stay lined
    // up.
    if (const int Grow = ComboWidthWanting(CBStyle, PointerStyleTextLeft); Grow > 0) {
        // The list grows leftward so its right edge stays at 288. With a Grow of 12, it becomes
        // 120 wide, and it and the five controls in its column move from x 180 to 168, with the
        // label moving from 140 to 128.
        CBStyle->SetWidth(CBStyle->Width() + Grow);
        for (TControl* Control : std::initializer_list<TControl*>{
                 CBStyle, LabelStyle, BPoinPenCol, BPointFillColor, CBDefBrushColor, CBColorEach})
            Control->SetLeft(Control->Left() - Grow);
    }

    OnShow = [this](TObject* S) { FormShow(S); };
    CBDrawPoint->OnClick = [this](TObject* S) { CBDrawPointClick(S); };
    CB3dPoint->OnClick = [this](TObject* S) { CB3dPointClick(S); };
    CBPoDark->OnClick = [this](TObject* S) { CBPoDarkClick(S); };
    CBInflate->OnClick = [this](TObject* S) { CBInflateClick(S); };
    SEPointHorizSize->OnChange = [this](TObject* S) { SEPointHorizSizeChange(S); };
    SEPointVertSize->OnChange = [this](TObject* S) { SEPointVertSizeChange(S); };
    CBStyle->OnChange = [this](TObject* S) { CBStyleChange(S); };
    // Items are owner-drawn, so each entry shows a sample of the pointer in that style beside its
    // name.
    CBStyle->OnDrawItem = [this](TWinControl* C, int I, TRect R, TOwnerDrawState St) {
        CBStyleDrawItem(C, I, R, St);
    };
    CBDefBrushColor->OnClick = [this](TObject* S) { CBDefBrushColorClick(S); };
    BPointFillColor->OnClick = [this](TObject* S) { BPointFillColorClick(S); };
    BPoinPenCol->OnClick = [this](TObject* S) { BPoinPenColClick(S); };
    CBColorEach->OnClick = [this](TObject* S) { CBColorEachClick(S); };
}

TChartSeries* TSeriesPointerEditor::PointerSeries() const
{
    // Null until FormShow finds a pointer; a pointer without a series also gives null.
    return FPointer != nullptr ? FPointer->Series() : nullptr;
}

void TSeriesPointerEditor::FormShow(TObject*)
{
    TObject* Tag = EmbeddedTag(this);
    // The tag is either a series, whose pointer is edited, or a pointer given directly. Only a
    // series offers the Color Each option, which is hidden otherwise.
    auto* Series = dynamic_cast<TCustomSeries*>(Tag);
    FPointer = Series != nullptr ? Series->Pointer() : dynamic_cast<TSeriesPointer*>(Tag);
    CBColorEach->SetVisible(Series != nullptr);
    if (FPointer == nullptr)
        return;
    FLoading = true;
    if (Series != nullptr)
        CBColorEach->SetChecked(Series->ColorEachPoint());
    // Writes the pointer's own visibility back unchanged; the point is to enable or disable the
    // dependent controls before the values are shown.
    SetPointerVisible(FPointer->Visible());
    CBDrawPoint->SetChecked(FPointer->Visible());
    CB3dPoint->SetChecked(FPointer->Draw3D());
    CBPoDark->SetChecked(FPointer->Dark3D());
    CBInflate->SetChecked(FPointer->InflateMargins());
    UDPointHorizSize->SetPosition(FPointer->HorizSize());
    UDPointVertSize->SetPosition(FPointer->VertSize());
    CBStyle->SetItemIndex(static_cast<int>(FPointer->Style()));
    // The Default box is ticked when the brush still uses the automatic colour, which the style
    // previews replace with the series colour.
    CBDefBrushColor->SetChecked(FPointer->Brush()->Color() == clTeeColor);
    BPoinPenCol->LinkPen(FPointer->Pen());
    // Some pointers do not allow their size to be edited; their width and height controls, with
    // labels and up-downs, are hidden.
    const bool Sizes = FPointer->SizeEditable();
    for (TControl* Control :
         std::initializer_list<TControl*>{LabelWidth, SEPointHorizSize, UDPointHorizSize,
                                          LabelHeight, SEPointVertSize, UDPointVertSize})
        Control->SetVisible(Sizes);
    FLoading = false;
}

void TSeriesPointerEditor::SetPointerVisible(bool Visible)
{
    FPointer->SetVisible(Visible);
    // A visible pointer enables the 3D options only when Update3DControls allows them; a hidden
    // one disables both, along with the other dependent controls.
    if (Visible)
        Update3DControls();
    else {
        CB3dPoint->SetEnabled(false);
        CBPoDark->SetEnabled(false);
    }
    for (TControl* Control : std::initializer_list<TControl*>{
             CBInflate, SEPointHorizSize, UDPointHorizSize, SEPointVertSize, UDPointVertSize,
             BPointFillColor, CBStyle, BPoinPenCol, CBDefBrushColor})
        Control->SetEnabled(Visible);
}

void TSeriesPointerEditor::Update3DControls()
{
    TChartSeries* Series = PointerSeries();
    TCustomAxisPanel* Chart = Series != nullptr ? Series->ParentChart() : nullptr;
    bool Enable = false;
    // The 3D options are enabled only when the chart is in 3D view and the style is square or
    // either triangle, or a circle on a canvas with full rotation. Without a series or chart, they
    // stay disabled.
    if (Chart != nullptr && Chart->View3D()) {
        switch (FPointer->Style()) {
        case psRectangle:
        case psTriangle:
        case psDownTriangle:
            Enable = true;
            break;
        case psCircle:
            Enable = Chart->ChartCanvas()->HasFullRotation();
            break;
        default:
            break;
        }
    }
    CB3dPoint->SetEnabled(Enable);
    CBPoDark->SetEnabled(Enable);
}

void TSeriesPointerEditor::CBDrawPointClick(TObject*)
{
    if (FPointer != nullptr && !FLoading)
        SetPointerVisible(CBDrawPoint->Checked());
}

void TSeriesPointerEditor::CB3dPointClick(TObject*)
{
    if (FPointer != nullptr && !FLoading)
        FPointer->SetDraw3D(CB3dPoint->Checked());
}

void TSeriesPointerEditor::CBPoDarkClick(TObject*)
{
    if (FPointer != nullptr && !FLoading)
        FPointer->SetDark3D(CBPoDark->Checked());
}

void TSeriesPointerEditor::CBInflateClick(TObject*)
{
    if (FPointer != nullptr && !FLoading)
        FPointer->SetInflateMargins(CBInflate->Checked());
}

void TSeriesPointerEditor::SEPointHorizSizeChange(TObject*)
{
    // Size changes are also dropped while the form is not showing, so edits to the text before
    // FormShow do not reach the pointer.
    if (FPointer != nullptr && !FLoading && Showing())
        FPointer->SetHorizSize(UDPointHorizSize->Position());
}

void TSeriesPointerEditor::SEPointVertSizeChange(TObject*)
{
    if (FPointer != nullptr && !FLoading && Showing())
        FPointer->SetVertSize(UDPointVertSize->Position());
}

void TSeriesPointerEditor::CBStyleChange(TObject*)
{
    if (FPointer == nullptr || FLoading)
        return;
    FPointer->SetStyle(static_cast<TSeriesPointerStyle>(CBStyle->ItemIndex()));
    Update3DControls();
}

void TSeriesPointerEditor::CBDefBrushColorClick(TObject*)
{
    // Ticking Default resets the brush to the automatic colour; unticking it changes nothing until
    // the pattern dialog picks a colour.
    if (FPointer != nullptr && !FLoading && CBDefBrushColor->Checked())
        FPointer->Brush()->SetColor(clTeeColor);
}

void TSeriesPointerEditor::BPointFillColorClick(TObject*)
{
    if (FPointer == nullptr)
        return;
    ShowBrushDialog(this, FPointer->Brush());
    // The dialog may have changed the colour, so the tick is re-synced without firing its handler,
    // and the style list is repainted so its previews use the new brush.
    FLoading = true;
    CBDefBrushColor->SetChecked(FPointer->Brush()->Color() == clTeeColor);
    FLoading = false;
    CBStyle->Repaint();
}

void TSeriesPointerEditor::BPoinPenColClick(TObject*)
{
    // Repaints the style list so the sample marks show the pointer's current pen.
    CBStyle->Repaint();
}

void TSeriesPointerEditor::CBColorEachClick(TObject*)
{
    if (TChartSeries* Series = PointerSeries(); Series != nullptr && !FLoading)
        Series->SetColorEachPoint(CBColorEach->Checked());
}

void TSeriesPointerEditor::CBStyleDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    // FPointer can still be null if the list paints before FormShow; DrawPointerStyleItem then
    // draws the name alone.
    DrawPointerStyleItem(CBStyle->Canvas(), FPointer, Index, CBStyle->Items()->Strings(Index),
                         Rect);
}

void DrawPointerStyleItem(TCanvas* Canvas, TSeriesPointer* Pointer, int Style,
                          const std::string& Text, const TRect& Rect)
{
    // Fills the background first so an earlier sample does not show through.
    Canvas->FillRect(Rect);
    if (Pointer != nullptr) {
        TTeeCanvas3D Mark(Canvas);
        TColor Color = Pointer->Brush()->Color();
        // An automatic brush colour is drawn as the series' own colour, so the sample matches the
        // plotted points.
        if (Color == clTeeColor && Pointer->Series() != nullptr)
            Color = Pointer->Series()->SeriesColor();
        Pointer->ApplyPenAndBrush(&Mark, Color);
        // Draws a 4 by 4 sample centred 6 pixels in from the left and 8 down from the top, in 2D
        // regardless of the pointer's 3D setting.
        Pointer->DrawMarkShape(&Mark, false, static_cast<TSeriesPointerStyle>(Style), Color, 4, 4,
                               Rect.Left + 6, Rect.Top + 8, 0, 0);
    }
    // A clear brush keeps the text from painting a background box over the sample mark beside it.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(Rect.Left + PointerStyleTextLeft, Rect.Top + 2, Text);
}
