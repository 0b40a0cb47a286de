/*
 * Builds a tabbed editor for a framed chart shape in code, with format, text, gradient and shadow
 * pages. BindShape copies the shape's values into the controls, and the change handlers write them
 * back. FLoading starts true, so nothing is written until the first BindShape completes.
 * EmbedShapeEditor moves the pages into a host's page control and keeps the shape for a later
 * BindShape. The text and gradient pages are filled by embedded font and gradient editors.
 */
#include "chart/tools/teeshapeeditor.h"

#include "chart/core/teebutton.h"
#include "chart/core/teeshape.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedifont.h"
#include "chart/tools/teeedigrad.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/updown.h"

namespace {

TTabSheet* AddSheet(TFormTeeShape* Form, TPageControl* Pages, const char* Name, const char* Caption)
{
    // The sheet is owned by the form, so it is freed with the form, not with whichever page
    // control it ends up in.
    auto* Sheet = new TTabSheet(Form);
    Sheet->SetName(Name);
    Sheet->SetPageControl(Pages);
    Sheet->SetCaption(Caption);
    return Sheet;
}

} // namespace

TFormTeeShape::TFormTeeShape(TComponent* AOwner) : TForm(AOwner)
{
    SetName("FormTeeShape");
    SetClientWidth(268); // the embedded gradient editor and its 4 pixels from the left
    SetClientHeight(170);

    PC1 = new TPageControl(this);
    PC1->SetName("PC1");
    PC1->SetParent(this);
    PC1->SetHotTrack(true);
    PC1->SetAlign(alClient);

    TabFormat = AddSheet(this, PC1, "TabFormat", "Format");
    BBackColor = PlaceControl(new TButtonColor(this), TabFormat, "BBackColor", 8, 8, 77, 25);
    BBackColor->SetCaption("&Color...");
    Button4 = PlaceControl(new TButtonPen(this), TabFormat, "Button4", 8, 40, 75, 25);
    Button4->SetCaption("&Frame...");
    Button6 = PlaceControl(new TButton(this), TabFormat, "Button6", 8, 72, 75, 25);
    Button6->SetCaption("&Pattern...");
    LBevel = PlaceControl(new TLabel(this), TabFormat, "LBevel", 96, 12, 34, 13);
    LBevel->SetCaption("&Bevel:");
    CBBevel = PlaceControl(new TComboBox(this), TabFormat, "CBBevel", 136, 8, 81, 21);
    CBBevel->SetStyle(csDropDownList);
    // The item index is cast to TBevelCut and back (CBBevelChange, BindShape), so these items must
    // stay in the enumeration's order.
    for (const char* Name : {"None", "Lowered", "Raised"})
        CBBevel->Items()->Add(Name);
    LBevel->SetFocusControl(CBBevel);
    LBevWidth = PlaceControl(new TLabel(this), TabFormat, "LBevWidth", 96, 44, 34, 13);
    LBevWidth->SetCaption("Siz&e:");
    EBevWidth = PlaceControl(new TEdit(this), TabFormat, "EBevWidth", 136, 40, 41, 21);
    LBevWidth->SetFocusControl(EBevWidth);
    UDBevW = AttachUpDown(this, EBevWidth, "UDBevW", 1, 100, 1);
    CBRound = PlaceControl(new TCheckBox(this), TabFormat, "CBRound", 96, 76, 121, 17);
    CBRound->SetCaption("&Round Frame");
    CBTransparent = PlaceControl(new TCheckBox(this), TabFormat, "CBTransparent", 96, 100, 121, 17);
    CBTransparent->SetCaption("&Transparent");

    TabText = AddSheet(this, PC1, "TabText", "Text");
    TabGradient = AddSheet(this, PC1, "TabGradient", "Gradient");

    TabShadow = AddSheet(this, PC1, "TabShadow", "Shadow");
    BShadowColor = PlaceControl(new TButtonColor(this), TabShadow, "BShadowColor", 8, 8, 77, 25);
    BShadowColor->SetCaption("C&olor...");
    LShadowSize = PlaceControl(new TLabel(this), TabShadow, "LShadowSize", 8, 44, 30, 13);
    LShadowSize->SetCaption("Siz&e:");
    Edit1 = PlaceControl(new TEdit(this), TabShadow, "Edit1", 44, 40, 41, 21);
    LShadowSize->SetFocusControl(Edit1);
    UDShadowSize = AttachUpDown(this, Edit1, "UDShadowSize", -100, 100, 0);

    GradientEditor = new TTeeGradientEditor(this);
    GradientEditor->HideButtons();
    EmbedEditorForm(GradientEditor, TabGradient, nullptr);
    FontEditor = EmbedFontEditor(TabText);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    Edit1->OnChange = [this](TObject* Sender) { Edit1Change(Sender); };
    EBevWidth->OnChange = [this](TObject* Sender) { EBevWidthChange(Sender); };
    CBRound->OnClick = [this](TObject* Sender) { CBRoundClick(Sender); };
    CBTransparent->OnClick = [this](TObject* Sender) { CBTransparentClick(Sender); };
    CBBevel->OnChange = [this](TObject* Sender) { CBBevelChange(Sender); };
    Button6->OnClick = [this](TObject* Sender) { Button6Click(Sender); };
}

void TFormTeeShape::BindShape(TTeeCustomShape* Shape)
{
    // Setting the controls below fires their OnChange and OnClick handlers. FLoading keeps those
    // handlers from writing the shown values back. With a null Shape, the controls keep their old
    // values and every handler does nothing.
    FLoading = true;
    FShape = Shape;
    if (Shape != nullptr) {
        UDShadowSize->SetPosition(Shape->ShadowSize());
        CBRound->SetChecked(Shape->ShapeStyle() == fosRoundRectangle);
        CBTransparent->SetChecked(Shape->Transparent());
        CBBevel->SetItemIndex(Shape->Bevel());
        UDBevW->SetPosition(Shape->BevelWidth());
        GradientEditor->BindGradient(Shape->Gradient());
        FontEditor->BindFont(Shape->Font());
        Button4->LinkPen(Shape->Frame());
        // The color buttons are linked to the shape's properties by name and write through that
        // link, not through a handler here.
        BBackColor->LinkProperty(Shape, "Color");
        BShadowColor->LinkProperty(Shape, "ShadowColor");
    }
    FLoading = false;
}

void TFormTeeShape::FormShow(TObject*)
{
    // After EmbedShapeEditor the sheet belongs to the host's page control, and this test leaves
    // the host's active page alone.
    if (TabFormat->PageControl() == PC1)
        PC1->SetActivePage(TabFormat);
    if (FShape != nullptr)
        BindShape(FShape);
}

void TFormTeeShape::Edit1Change(TObject*)
{
    if (!FLoading && FShape != nullptr)
        FShape->SetShadowSize(UDShadowSize->Position());
}

void TFormTeeShape::EBevWidthChange(TObject*)
{
    if (!FLoading && FShape != nullptr)
        FShape->SetBevelWidth(UDBevW->Position());
}

void TFormTeeShape::CBRoundClick(TObject*)
{
    if (!FLoading && FShape != nullptr)
        FShape->SetShapeStyle(CBRound->Checked() ? fosRoundRectangle : fosRectangle);
}

void TFormTeeShape::CBTransparentClick(TObject*)
{
    if (!FLoading && FShape != nullptr)
        FShape->SetTransparent(CBTransparent->Checked());
}

void TFormTeeShape::CBBevelChange(TObject*)
{
    if (!FLoading && FShape != nullptr)
        FShape->SetBevel(static_cast<TBevelCut>(CBBevel->ItemIndex()));
}

void TFormTeeShape::Button6Click(TObject*)
{
    // FLoading is not checked here: the brush dialog only opens on a click and edits the shape's
    // brush directly.
    if (FShape != nullptr)
        ShowBrushDialog(this, FShape->Brush());
}

TFormTeeShape* EmbedShapeEditor(TPageControl* PageControl, TTeeCustomShape* Shape)
{
    // It is owned by the host's owner, so it is freed with the host rather than with the page
    // control.
    auto* Editor = new TFormTeeShape(PageControl->Owner());
    Editor->SetShape(Shape);
    Editor->SetBorderStyle(bsNone);
    Editor->SetAlign(alClient);
    // Each move takes sheet 0 out of PC1, so the loop ends when PC1 is empty and the four sheets
    // arrive in their own order.
    while (Editor->PC1->PageCount() > 0)
        Editor->PC1->Pages(0)->SetPageControl(PageControl);
    return Editor;
}
