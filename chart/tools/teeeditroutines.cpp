/*
 * Collects small helpers that the chart editor dialogs share. They show or hide a group of
 * controls while skipping nil entries, ask a yes/no question with the default cursor, list fixed
 * number format strings and load the two arrow glyphs without letting a read failure escape. They
 * also move items, with their attached objects, from one list box to another. Each routine stands
 * alone, and none keeps state between calls.
 */
#include "chart/tools/teeeditroutines.h"

#include "chart/core/teecontrolutils.h"
#include "chart/tools/screencursor.h"
#include "platform/forms/control.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/listbox.h"
#include "platform/ui/dialogservice.h"

void SetControlsVisible(bool Visible, std::initializer_list<TControl*> Controls)
{
    for (TControl* Control : Controls)
        if (Control != nullptr)
            Control->SetVisible(Visible);
}

bool AskYesNo(const std::string& Message)
{
    // The default cursor is set first so that a busy cursor left by the caller does not show over
    // the dialog.
    SetScreenCursor(crDefault);
    // Any result other than mrYes gives false.
    return MessageDlg(Message, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

void AddValueFormats(TStrings* Strings)
{
    static const char* const Formats[] = {
        "#,##0.###",       "0",         "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)", "00e-0",
        "#.0 \"x10\" E+0", "#.# x10E-#"};
    for (const char* Format : Formats)
        Strings->Add(Format);
}

namespace {

// A picture that cannot be read counts as not found.
void LoadGlyph(const std::string& Name, TBitmap* Bitmap)
{
    try {
        LoadBitmapResourceIfPresent(Name, Bitmap);
    } catch (const Exception&) {
    }
}

} // namespace

void LoadMoveArrowGlyphs(TBitmap* UpBitmap, TBitmap* DownBitmap)
{
    LoadGlyph("TEEARROWUP", UpBitmap);
    LoadGlyph("TEEARROWDOWN", DownBitmap);
}

void MoveSelectedItems(TCustomListBox* Source, TCustomListBox* Target)
{
    TStrings* From = Source->Items();
    TStrings* To = Target->Items();
    for (int I = 0; I < From->Count(); ++I)
        if (Source->Selected(I))
            To->AddObject(From->Strings(I), From->Objects(I));
    for (int I = From->Count() - 1; I >= 0; --I)
        if (Source->Selected(I))
            From->Delete(I);
}

void MoveAllItems(TCustomListBox* Source, TCustomListBox* Target)
{
    TStrings* From = Source->Items();
    TStrings* To = Target->Items();
    for (int I = 0; I < From->Count(); ++I)
        To->AddObject(From->Strings(I), From->Objects(I));
    From->Clear();
}
