#include "chart/tools/teeshapeeditor.h"

#include "chart/core/teebutton.h"
#include "chart/core/teeshape.h"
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

template <class T>
T* Place(T* Control, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
         int Height)
{
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

TTabSheet* AddSheet(TFormTeeShape* Form, TPageControl* Pages, const char* Name, const char* Caption)
{
    auto* Sheet = new TTabSheet(Form);
    Sheet->SetName(Name);
    Sheet->SetPageControl(Pages);
    Sheet->SetCaption(Caption);
    return Sheet;
}

TUpDown* SizeUpDown(TComponent* Owner, TEdit* Edit, const char* Name, int Min, int Max,
                    int Position)
{
    Edit->SetText(std::to_string(Position));
    auto* UpDown = new TUpDown(Owner);
    UpDown->SetName(Name);
    UpDown->SetParent(Edit->Parent());
    UpDown->SetMin(Min);
    UpDown->SetMax(Max);
    UpDown->SetPosition(Position);
    UpDown->SetAssociate(Edit);
    return UpDown;
}

} // namespace

TFormTeeShape::TFormTeeShape(TComponent* AOwner) : TForm(AOwner)
{
    SetName("FormTeeShape");
    SetClientWidth(260);
    SetClientHeight(170);

    PC1 = new TPageControl(this);
    PC1->SetName("PC1");
    PC1->SetParent(this);
    PC1->SetHotTrack(true);
    PC1->SetAlign(alClient);

    TabFormat = AddSheet(this, PC1, "TabFormat", "Format");
    BBackColor = Place(new TButtonColor(this), TabFormat, "BBackColor", 8, 8, 75, 25);
    BBackColor->SetCaption("&Color...");
    Button4 = Place(new TButtonPen(this), TabFormat, "Button4", 8, 40, 75, 25);
    Button4->SetCaption("&Frame...");
    Button6 = Place(new TButton(this), TabFormat, "Button6", 8, 72, 75, 25);
    Button6->SetCaption("&Pattern...");
    LBevel = Place(new TLabel(this), TabFormat, "LBevel", 96, 12, 34, 13);
    LBevel->SetCaption("&Bevel:");
    CBBevel = Place(new TComboBox(this), TabFormat, "CBBevel", 136, 8, 81, 21);
    CBBevel->SetStyle(csDropDownList);
    for (const char* Name : {"None", "Lowered", "Raised"})
        CBBevel->Items()->Add(Name);
    LBevel->SetFocusControl(CBBevel);
    LBevWidth = Place(new TLabel(this), TabFormat, "LBevWidth", 96, 44, 34, 13);
    LBevWidth->SetCaption("Siz&e:");
    EBevWidth = Place(new TEdit(this), TabFormat, "EBevWidth", 136, 40, 33, 21);
    LBevWidth->SetFocusControl(EBevWidth);
    UDBevW = SizeUpDown(this, EBevWidth, "UDBevW", 1, 100, 1);
    CBRound = Place(new TCheckBox(this), TabFormat, "CBRound", 96, 76, 121, 17);
    CBRound->SetCaption("&Round Frame");
    CBTransparent = Place(new TCheckBox(this), TabFormat, "CBTransparent", 96, 100, 121, 17);
    CBTransparent->SetCaption("&Transparent");

    TabText = AddSheet(this, PC1, "TabText", "Text");
    TabGradient = AddSheet(this, PC1, "TabGradient", "Gradient");

    TabShadow = AddSheet(this, PC1, "TabShadow", "Shadow");
    BShadowColor = Place(new TButtonColor(this), TabShadow, "BShadowColor", 8, 8, 75, 25);
    BShadowColor->SetCaption("C&olor...");
    LShadowSize = Place(new TLabel(this), TabShadow, "LShadowSize", 8, 44, 30, 13);
    LShadowSize->SetCaption("Siz&e:");
    Edit1 = Place(new TEdit(this), TabShadow, "Edit1", 44, 40, 41, 21);
    LShadowSize->SetFocusControl(Edit1);
    UDShadowSize = SizeUpDown(this, Edit1, "UDShadowSize", -100, 100, 0);

    GradientEditor = new TTeeGradientEditor(this);
    GradientEditor->BOk->SetVisible(false);
    GradientEditor->BCancel->SetVisible(false);
    GradientEditor->SetHeight(GradientEditor->Height() - GradientEditor->BOk->Height());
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
        BBackColor->LinkProperty(Shape, "Color");
        BShadowColor->LinkProperty(Shape, "ShadowColor");
    }
    FLoading = false;
}

void TFormTeeShape::FormShow(TObject*)
{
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
    if (FShape != nullptr)
        ShowBrushDialog(this, FShape->Brush());
}

TFormTeeShape* EmbedShapeEditor(TPageControl* PageControl, TTeeCustomShape* Shape)
{
    auto* Editor = new TFormTeeShape(PageControl->Owner());
    Editor->SetShape(Shape);
    Editor->SetBorderStyle(bsNone);
    Editor->SetAlign(alClient);
    while (Editor->PC1->PageCount() > 0)
        Editor->PC1->Pages(0)->SetPageControl(PageControl);
    return Editor;
}
