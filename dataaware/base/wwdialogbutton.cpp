/*
 * Creates one dialog button of the given kind. It picks a glyph button or a plain button from the
 * international settings, sizes it to the screen's pixels per inch, and sets its caption and modal
 * result by kind.
 */
#include "dataaware/base/wwdialogbutton.h"

#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwintl.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

TButton* CreateDialogButton(TCustomForm* Form, int Kind)
{
    TwwIntl* Intl = DefaultIntl();
    // With no international settings object, glyph buttons are the default.
    const bool Bitmapped = Intl == nullptr || Intl->OKCancelBitmapped();
    // 96 pixels per inch is the base the sizes below are given at; it is used when no screen
    // object exists.
    const int PixelsPerInch = Screen != nullptr ? Screen->PixelsPerInch() : 96;
    TButton* Button = Bitmapped ? new TBitBtn(Form) : new TButton(Form);
    Button->SetVisible(false);
    Button->SetParent(Form);
    Button->SetWidth(wwcommon::ScaleByPixelsPerInch(77, PixelsPerInch));
    Button->SetHeight(wwcommon::ScaleByPixelsPerInch(24, PixelsPerInch));
    // Only glyph buttons get the fixed font, the glyph layout and a taller height of 27 scaled
    // pixels, which replaces the 24 set above.
    if (auto* Glyph = dynamic_cast<TBitBtn*>(Button)) {
        Glyph->SetMargin(2);
        // Any Kind other than 1 or 2 gets the Help glyph, including an unknown kind.
        Glyph->SetKind(Kind == 1 ? bkOK : Kind == 2 ? bkCancel : bkHelp);
        Glyph->SetLayout(blGlyphLeft);
        Glyph->SetNumGlyphs(2);
        Glyph->SetSpacing(-1);
        Glyph->SetHeight(wwcommon::ScaleByPixelsPerInch(27, PixelsPerInch));
        Glyph->Font()->SetColor(clWindowText);
        Glyph->Font()->SetHeight(-11);
        Glyph->Font()->SetName("MS Sans Serif");
        Glyph->Font()->SetStyle(Intl != nullptr ? Intl->DialogFontStyle() : TFontStyles{});
    }
    switch (Kind) {
    case 1:
        Button->SetCaption(Intl != nullptr ? Intl->BtnOKCaption() : "&OK");
        Button->SetModalResult(mrOk);
        break;
    case 2:
        Button->SetCaption(Intl != nullptr ? Intl->BtnCancelCaption() : "Cancel");
        Button->SetModalResult(mrCancel);
        // Marking it the cancel button lets the Escape key press it.
        Button->SetCancel(true);
        break;
    case 3:
        Button->SetCaption("Help");
        break;
    // An unknown kind keeps its default caption and modal result.
    default:
        break;
    }
    return Button;
}
