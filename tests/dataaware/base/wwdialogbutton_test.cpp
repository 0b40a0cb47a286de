// The OK, Cancel and Help buttons of the library's dialogs, glyph or plain as DefaultIntl says.
#include "dataaware/base/wwdialogbutton.h"

#include "dataaware/base/wwintl.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

namespace WwDialogButtonTest {

// The expected size at the current screen resolution, based on 96 dpi, which is also used when
// there is no screen: 77 at 144 dpi gives 115.
int Scaled(int Value)
{
    const int PixelsPerInch = Screen != nullptr ? Screen->PixelsPerInch() : 96;
    return Value * PixelsPerInch / 96;
}

class WwDialogButton : public ::testing::Test {
protected:
    // Replaces the global DefaultIntl with a fresh one, so captions and flags set by one test do
    // not reach the next.
    void SetUp() override
    {
        delete DefaultIntl();
        CreateDefaultIntl();
    }
    void TearDown() override
    {
        delete DefaultIntl();
        CreateDefaultIntl();
    }
    // Owns and parents every button the tests create, and frees them with the fixture.
    TForm Form{nullptr};
};

TEST_F(WwDialogButton, GlyphButtonsTakeTheirCaptionsFromDefaultIntl)
{
    DefaultIntl()->SetBtnOKCaption("&Ja");
    DefaultIntl()->SetDialogFontStyle({fsBold});
    struct TCase {
        int Kind;
        TBitBtnKind GlyphKind;
        const char* Caption;
        TModalResult Result;
        bool Cancel;
    };
    // Kinds 1, 2 and 3 give OK, Cancel and Help. Only Cancel sets the Cancel flag, and Help closes
    // with no modal result.
    const TCase Cases[] = {
        {1, bkOK, "&Ja", mrOk, false},
        {2, bkCancel, "Cancel", mrCancel, true},
        {3, bkHelp, "Help", mrNone, false},
    };
    for (const TCase& Case : Cases) {
        auto* Button = dynamic_cast<TBitBtn*>(CreateDialogButton(&Form, Case.Kind));
        ASSERT_NE(Button, nullptr) << Case.Kind;
        EXPECT_EQ(Button->Owner(), &Form);
        EXPECT_EQ(Button->Parent(), &Form);
        EXPECT_FALSE(Button->Visible());
        EXPECT_EQ(Button->Kind(), Case.GlyphKind);
        EXPECT_EQ(Button->Caption(), Case.Caption);
        EXPECT_EQ(Button->ModalResult(), Case.Result);
        EXPECT_EQ(Button->Cancel(), Case.Cancel);
        EXPECT_EQ(Button->Width(), Scaled(77));
        EXPECT_EQ(Button->Height(), Scaled(27));
        EXPECT_EQ(Button->Margin(), 2);
        EXPECT_EQ(Button->Spacing(), -1);
        EXPECT_EQ(Button->NumGlyphs(), 2);
        EXPECT_EQ(Button->Layout(), blGlyphLeft);
        // The font's height and name are fixed, and only the style comes from DefaultIntl's dialog
        // font style.
        EXPECT_EQ(Button->Font()->Height(), -11);
        EXPECT_EQ(Button->Font()->Name(), "MS Sans Serif");
        EXPECT_EQ(Button->Font()->Style(), TFontStyles{fsBold});
    }
}

TEST_F(WwDialogButton, PlainButtonsWhenNotBitmapped)
{
    DefaultIntl()->SetOKCancelBitmapped(false);
    DefaultIntl()->SetBtnCancelCaption("&Abbrechen");
    TButton* Cancel = CreateDialogButton(&Form, 2);
    EXPECT_EQ(dynamic_cast<TBitBtn*>(Cancel), nullptr);
    EXPECT_EQ(Cancel->Caption(), "&Abbrechen");
    EXPECT_TRUE(Cancel->Cancel());
    EXPECT_EQ(Cancel->ModalResult(), mrCancel);
    EXPECT_EQ(Cancel->Width(), Scaled(77));
    // A plain button is 24 high against 27 for a glyph button, with the same width.
    EXPECT_EQ(Cancel->Height(), Scaled(24));
    // A fresh DefaultIntl gives the OK caption "&OK".
    EXPECT_EQ(CreateDialogButton(&Form, 1)->Caption(), "&OK");
}

} // namespace WwDialogButtonTest
