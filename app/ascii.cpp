// app/ascii.cpp: the non-English sensitivity dialog.
#include "app/ascii.h"
#include "app/hourglass.h"

#include "app/rmmain.h"
#include "app/ruledialog.h"
#include "controls/decor/eslabel.h"
#include "platform/rtl/inifile.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"

namespace {

using namespace ruledialog;

// A choice's position in this list is what is stored as Ascii/Range. So 0 is the single-character
// rule and 3 the two-thirds rule, and reordering these entries would change what saved settings
// mean.
const char* const Ranges[] = {"Only one character is Non-English (most restrictive)",
                              "One third (33%) or more of the characters are Non-English",
                              "One half (50%) or more of the characters are Non-English",
                              "Two thirds (67%) or more of the characters are Non-English"};

// The ini path comes from the main form. Both reading and writing go through this function.
std::string IniName()
{
    return frmMain != nullptr ? frmMain->IniFileName : std::string();
}

} // namespace

TfrmAscii::TfrmAscii(TComponent* AOwner) : TForm(AOwner)
{
    SetUpDialog(this, "frmAscii", "Non-English Language Sensitivity", 440, 220);

    lblTitle = PlaceTitle(this, 416, "Non-English Language Sensitivity");
    lblText = PlaceText(
        this, 42, 416, 90,
        "Standard printable ASCII values for the English language character set are from "
        "decimal 32 to 128.  If you receive legitimate messages that contain accented "
        "characters adjust the selection below to avoid marking good e-mail messages as spam.");
    cbRange = PlaceChoice(this, this, "cbRange", 12, 140, 416, Ranges);

    PlaceOkCancel(this, this, 252, 348, 182);
    WidenForTexts(this, {lblTitle});

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmAscii::FormShow(TObject*)
{
    THourGlass Wait;
    TIniFile Ini(IniName());
    // The stored choice is reread on every showing, with 0 (the most restrictive) when the key is
    // absent. An edit is therefore lost unless btOKClick writes it.
    cbRange->SetItemIndex(Ini.ReadInteger("Ascii", "Range", 0));
}

void TfrmAscii::btOKClick(TObject*)
{
    THourGlass Wait;
    TIniFile Ini(IniName());
    // The list position, 0 to 3, is written to tarnWick.ini.
    Ini.WriteInteger("Ascii", "Range", cbRange->ItemIndex());
}
