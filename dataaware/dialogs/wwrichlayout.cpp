// dataaware/dialogs/wwrichlayout.cpp
#include "dataaware/dialogs/wwrichlayout.h"

// Integer arithmetic that truncates toward zero. For example, 485 at 120 ppi gives 58200 / 96 =
// 606, and 24 at 144 ppi gives 36.
int RichScaled(int Value, int PixelsPerInch)
{
    return Value * PixelsPerInch / 96;
}

TwwRichEditOptions RichEditorOptions(TwwRichEditOptions Options, bool ReadOnly, bool CanSpellCheck)
{
    // Options is a copy. A read-only control loses the file, bar, ruler and spell-check options,
    // but print, page setup and any other options stay as given.
    if (ReadOnly)
        Options -= TwwRichEditOptions{reoShowLoad,      reoShowSaveAs,    reoShowSaveExit,
                                      reoShowFormatBar, reoShowToolBar,   reoShowStatusBar,
                                      reoShowRuler,     reoShowSpellCheck};
    // Spell checking is dropped when it isn't available, even for a writable control.
    if (!CanSpellCheck)
        Options.Exclude(reoShowSpellCheck);
    return Options;
}

TwwRichEditorParts RichEditorParts(TwwRichEditOptions Options, bool ReadOnly, bool OleDisabled)
{
    TwwRichEditorParts Parts;
    Parts.Load = Options.Contains(reoShowLoad);
    Parts.SaveAs = Options.Contains(reoShowSaveAs);
    Parts.SaveExit = Options.Contains(reoShowSaveExit);
    Parts.Print = Options.Contains(reoShowPrint);
    Parts.PageSetup = Options.Contains(reoShowPageSetup);
    // The first separator shows when Load or SaveExit is shown; SaveAs alone does not turn it on.
    Parts.FileSep1 = Parts.Load || Parts.SaveExit;
    Parts.FileSep2 = Parts.Print || Parts.PageSetup;
    // ReadOnly is checked again here, so these items stay hidden for a read-only control even if
    // the options passed in still hold them. Insert-object also needs OLE to be enabled.
    Parts.SpellCheck = Options.Contains(reoShowSpellCheck) && !ReadOnly;
    Parts.Justify = Options.Contains(reoShowJustifyButton) && !ReadOnly;
    Parts.InsertObject = Options.Contains(reoShowInsertObject) && !OleDisabled && !ReadOnly;
    Parts.ToolBar = Options.Contains(reoShowToolBar);
    Parts.FormatBar = Options.Contains(reoShowFormatBar);
    Parts.StatusBar = Options.Contains(reoShowStatusBar);
    Parts.Ruler = Options.Contains(reoShowRuler);
    Parts.Editing = !ReadOnly;
    return Parts;
}

TwwRichToolbarPlaces RichToolbarPlaces(const TwwRichToolbarShown& Shown, int PixelsPerInch)
{
    // W is 23, the width of one tool button.
    constexpr int W = RichToolButtonWidth;
    TwwRichToolbarPlaces P;
    // Without the print button the bevel takes its place after the new button.
    if (!Shown.Print)
        P.Bevel1 -= W;
    // Each button's left edge chains off the one before it. With the default Bevel1 of 56 this
    // gives Find 61 and Spell 84; without Print, Bevel1 is 33, Find 38 and Spell 61.
    P.FindButton = P.Bevel1 + 5;
    P.SpellButton = P.FindButton + W;
    // The bevel follows the spell button when it is shown, otherwise the find button. With the
    // defaults this gives 84 + 23 + 3 = 110; without spell check it gives 61 + 23 + 3 = 87.
    P.ToolbarBevel1 = (Shown.SpellCheck ? P.SpellButton : P.FindButton) + W + 3;
    // Only this case scales Bevel4, to 485 design pixels (485 at 96 ppi). When Justify is shown,
    // Bevel4 keeps its default of 508 as is.
    if (!Shown.Justify)
        P.Bevel4 = RichScaled(485, PixelsPerInch);
    P.BulletButton = P.Bevel4 + 5;
    P.HighlightButton = P.BulletButton + RichScaled(24, PixelsPerInch);
    // Cut, copy, paste and undo/redo always chain from ToolbarBevel1, so they shift with it.
    P.CutButton = P.ToolbarBevel1 + 5;
    P.CopyButton = P.CutButton + W;
    P.PasteButton = P.CopyButton + W;
    P.Bevel2 = P.PasteButton + W + 3;
    P.UndoButton = P.Bevel2 + 5;
    P.RedoButton = P.UndoButton + W;
    // With neither Undo nor Redo shown, UserButtonBevel keeps its default of 241, which matches
    // 215 + 23 + 3 with everything shown.
    if (Shown.Redo)
        P.UserButtonBevel = P.RedoButton + W + 3;
    else if (Shown.Undo)
        P.UserButtonBevel = P.UndoButton + W + 3;
    return P;
}
