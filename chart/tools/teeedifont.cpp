/*
 * Editor of a TTeeFont: a font-dialog button, a colour swatch, an outline pen button,
 * inter-character spacing, and the shadow's colour and offsets. BindFont stores the font and
 * copies its values into the controls; FormShow binds again so the controls show the current font.
 * Edits go to the font immediately. The spacing and shadow handlers write only while the form is
 * showing, so up-down positions set while it is hidden write nothing. EmbedFontEditor places an
 * editor in a tab sheet.
 */
#include "chart/tools/teeedifont.h"

#include "chart/core/teebutton.h"
#include "chart/core/teecolordialog.h"
#include "chart/core/teefont.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teebuttonpen.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/shape.h"
#include "platform/stdctrls/updown.h"

#include <memory>

TTeeFontEditor::TTeeFontEditor(TComponent* AOwner) : TForm(AOwner)
{
    SetName("TeeFontEditor");
    SetCaption("TeeFont Editor");
    SetClientWidth(232);
    SetClientHeight(137);

    Button3 = PlaceControl(new TButton(this), this, "Button3", 8, 8, 75, 25);
    Button3->SetCaption("&Font...");
    SHText = PlaceControl(new TShape(this), this, "SHText", 92, 9, 23, 23);
    SHText->SetCursor(crHandPoint);
    BOutline = PlaceControl(new TButtonPen(this), this, "BOutline", 124, 8, 89, 25);
    BOutline->SetCaption("&Outline...");
    LInter = PlaceControl(new TLabel(this), this, "LInter", 8, 44, 100, 13);
    LInter->SetCaption("&Inter-char spacing:");
    Edit2 = PlaceControl(new TEdit(this), this, "Edit2", 124, 40, 41, 21);
    LInter->SetFocusControl(Edit2);
    // Spacing ranges from -100 to 100 and starts at 0; the shadow offsets below use the same
    // range.
    UDInter = AttachUpDown(this, Edit2, "UDInter", -100, 100, 0);
    KeepBesideLabel(LInter, Edit2);

    GroupBox2 = PlaceControl(new TGroupBox(this), this, "GroupBox2", 8, 68, 217, 65);
    GroupBox2->SetCaption("Shadow:");
    BFontShadowColor =
        PlaceControl(new TButtonColor(this), GroupBox2, "BFontShadowColor", 8, 18, 77, 25);
    BFontShadowColor->SetCaption("&Color...");
    LHoriz = PlaceControl(new TLabel(this), GroupBox2, "LHoriz", 92, 16, 60, 13);
    LHoriz->SetCaption("&Horiz. Size:");
    Edit3 = PlaceControl(new TEdit(this), GroupBox2, "Edit3", 156, 12, 41, 21);
    LHoriz->SetFocusControl(Edit3);
    UDFontShadowHoriz = AttachUpDown(this, Edit3, "UDFontShadowHoriz", -100, 100, 0);
    KeepBesideLabel(LHoriz, Edit3);
    LVert = PlaceControl(new TLabel(this), GroupBox2, "LVert", 92, 42, 60, 13);
    LVert->SetCaption("&Vert. Size:");
    Edit4 = PlaceControl(new TEdit(this), GroupBox2, "Edit4", 156, 38, 41, 21);
    LVert->SetFocusControl(Edit4);
    UDFontShadowVert = AttachUpDown(this, Edit4, "UDFontShadowVert", -100, 100, 0);
    KeepBesideLabel(LVert, Edit4);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
    SHText->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y) { SHTextMouseUp(Sender, Button, Shift, X, Y); };
    Edit2->OnChange = [this](TObject* Sender) { Edit2Change(Sender); };
    Edit3->OnChange = [this](TObject* Sender) { Edit3Change(Sender); };
    Edit4->OnChange = [this](TObject* Sender) { Edit4Change(Sender); };
}

void TTeeFontEditor::BindFont(TTeeFont* Font)
{
    FFont = Font;
    // A null font is stored as null and the controls keep their values; every handler then does
    // nothing.
    if (Font == nullptr)
        return;
    SHText->Brush()->SetColor(Font->Color());
    UDInter->SetPosition(Font->InterCharSize());
    UDFontShadowHoriz->SetPosition(Font->Shadow()->HorizSize());
    UDFontShadowVert->SetPosition(Font->Shadow()->VertSize());
    // The outline and shadow-colour buttons are bound to the font's own objects, so they edit
    // those objects in place.
    BOutline->LinkPen(Font->OutLine());
    BFontShadowColor->LinkProperty(Font->Shadow(), "Color");
}

void TTeeFontEditor::FormShow(TObject*)
{
    if (FFont != nullptr)
        BindFont(FFont);
}

void TTeeFontEditor::Button3Click(TObject*)
{
    if (FFont != nullptr)
        EditFontInDialog(this, FFont);
}

void TTeeFontEditor::SHTextMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    if (FFont == nullptr)
        return;
    FFont->SetColor(PickColorInDialog(this, FFont->Color()));
    // The swatch repaints with whatever colour the font now holds.
    SHText->Brush()->SetColor(FFont->Color());
}

void TTeeFontEditor::Edit2Change(TObject*)
{
    if (Showing() && FFont != nullptr)
        FFont->SetInterCharSize(UDInter->Position());
}

void TTeeFontEditor::Edit3Change(TObject*)
{
    if (Showing() && FFont != nullptr)
        FFont->Shadow()->SetHorizSize(UDFontShadowHoriz->Position());
}

void TTeeFontEditor::Edit4Change(TObject*)
{
    if (Showing() && FFont != nullptr)
        FFont->Shadow()->SetVertSize(UDFontShadowVert->Position());
}

void EditFontInDialog(TComponent* Owner, TFont* Font)
{
    const std::unique_ptr<TFontDialog> Dialog = std::make_unique<TFontDialog>(Owner);
    Dialog->SetFont(Font);
    // The font changes only when the dialog is confirmed, by copying the dialog's font.
    if (Dialog->Execute())
        Font->Assign(Dialog->Font());
}

TTeeFontEditor* EmbedFontEditor(TTabSheet* TabSheet)
{
    // The editor is owned by the sheet's owner and embedded with no series; the caller must bind a
    // font.
    auto* Editor = new TTeeFontEditor(TabSheet->Owner());
    EmbedEditorForm(Editor, TabSheet, nullptr);
    return Editor;
}
