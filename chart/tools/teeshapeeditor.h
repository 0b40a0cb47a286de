// chart/tools/teeshapeeditor.h: TFormTeeShape, the pages that edit a framed chart box (format,
// text, gradient, shadow), lent to a host's page control by EmbedShapeEditor.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
class TTeeCustomShape;
class TTeeFontEditor;
class TTeeGradientEditor;
class TUpDown;

class TFormTeeShape : public TForm {
public:
    explicit TFormTeeShape(TComponent* AOwner);

    TPageControl* PC1;
    TTabSheet* TabFormat;
    TButtonColor* BBackColor;
    TButtonPen* Button4;
    TButton* Button6;
    TLabel* LBevel;
    TComboBox* CBBevel;
    TLabel* LBevWidth;
    TEdit* EBevWidth;
    TUpDown* UDBevW;
    TCheckBox* CBRound;
    TCheckBox* CBTransparent;
    TTabSheet* TabText;
    TTabSheet* TabGradient;
    TTabSheet* TabShadow;
    TButtonColor* BShadowColor;
    TLabel* LShadowSize;
    TEdit* Edit1;
    TUpDown* UDShadowSize;

    TTeeGradientEditor* GradientEditor;
    TTeeFontEditor* FontEditor;

    // Edits Shape (not owned) from now on and shows its values.
    void BindShape(TTeeCustomShape* Shape);
    TTeeCustomShape* Shape() const { return FShape; }
    // Kept before the pages are bound (EmbedShapeEditor).
    void SetShape(TTeeCustomShape* Shape) { FShape = Shape; }

    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void EBevWidthChange(TObject* Sender);
    void CBRoundClick(TObject* Sender);
    void CBTransparentClick(TObject* Sender);
    void CBBevelChange(TObject* Sender);
    void Button6Click(TObject* Sender);

private:
    TTeeCustomShape* FShape = nullptr;
    bool FLoading = true;
};

// A shape editor owned by PageControl's owner keeping Shape, whose four pages move to the end
// of PageControl; bind the shape with BindShape when the host loads its controls.
TFormTeeShape* EmbedShapeEditor(TPageControl* PageControl, TTeeCustomShape* Shape);
