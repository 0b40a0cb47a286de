// tests/dataaware/dialogs/wwdialogtest.h: a shown form with a rich edit whose paragraph the
// paragraph and tab dialogs work on, headless with deterministic fonts.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

namespace WwDialogTest {

class RichDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        Form = ShownForm(&App, 400, 300);
        Rich = new TwwDBRichEdit(Form);
        Rich->SetParent(Form);
        Rich->SetBounds(10, 10, 300, 200);
        Rich->SetText("A paragraph of text");
        Pump();
    }
    void TearDown() override { delete Form; }

    // Sets the selection's paragraph as given (all of its parts).
    void SetParagraph(const TwwParagraphChange& Change) { WriteRichParagraph(Rich, Change); }
    PARAFORMAT2 Paragraph() const { return ReadRichParagraph(Rich); }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TwwDBRichEdit* Rich = nullptr;
};

} // namespace WwDialogTest
