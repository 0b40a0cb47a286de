// chart/tools/teeedifont.h: TTeeFontEditor, the page that edits a chart font (the font through
// the font dialog, colour, outline, spacing and shadow), EmbedFontEditor and EditFontInDialog.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TEdit;
class TFont;
class TGroupBox;
class TLabel;
class TShape;
class TTabSheet;
class TTeeFont;
class TUpDown;

class TTeeFontEditor : public TForm {
public:
    explicit TTeeFontEditor(TComponent* AOwner);

    TButton* Button3;
    TShape* SHText;
    TButtonPen* BOutline;
    TLabel* LInter;
    TEdit* Edit2;
    TUpDown* UDInter;
    TGroupBox* GroupBox2;
    TButtonColor* BFontShadowColor;
    TLabel* LHoriz;
    TEdit* Edit3;
    TUpDown* UDFontShadowHoriz;
    TLabel* LVert;
    TEdit* Edit4;
    TUpDown* UDFontShadowVert;

    // Edits Font (not owned) from now on and shows its values.
    void BindFont(TTeeFont* Font);
    TTeeFont* Font() const { return FFont; }

    void FormShow(TObject* Sender);
    void Button3Click(TObject* Sender);
    void SHTextMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Edit2Change(TObject* Sender);
    void Edit3Change(TObject* Sender);
    void Edit4Change(TObject* Sender);

private:
    TTeeFont* FFont = nullptr;
};

// The font dialog on Font; OK gives Font the chosen one.
void EditFontInDialog(TComponent* Owner, TFont* Font);

// A font editor owned by TabSheet's owner, embedded in TabSheet.
TTeeFontEditor* EmbedFontEditor(TTabSheet* TabSheet);
