// dataaware/dialogs/wwrichlayout.h: what the editor window shows for a set of editor options,
// and where the tool and format bars' buttons go once some of them are hidden.
#pragma once

#include "dataaware/base/wwrichedtypes.h"

// The parts the editor window shows.
struct TwwRichEditorParts {
    bool Load = false;         // Load1, LoadButton1
    bool SaveAs = false;       // SaveAs1, SaveAsButton
    bool SaveExit = false;     // SaveExit1
    bool Print = false;        // Print1, PrintButton
    bool PageSetup = false;    // PageSetup1
    bool FileSep1 = false;     // between the file items and the print items
    bool FileSep2 = false;     // before Exit1
    bool SpellCheck = false;   // Tools1, Spelling1, SpellButton
    bool Justify = false;      // JustifyButton
    bool InsertObject = false; // Insert1, InsertObject1
    bool ToolBar = false;
    bool FormatBar = false;
    bool StatusBar = false;
    bool Ruler = false;
    bool Editing = false; // Format1, View1, NewButton: a writable control
};

// The options of an editing control that may be read-only, that may not check spelling here,
// and whose objects may be switched off: what a read-only control or the class cannot do taken
// away.
// A length of the window's design (at 96 pixels per inch) at PixelsPerInch.
int RichScaled(int Value, int PixelsPerInch);

TwwRichEditOptions RichEditorOptions(TwwRichEditOptions Options, bool ReadOnly, bool CanSpellCheck);
// The parts shown for the options RichEditorOptions gave.
TwwRichEditorParts RichEditorParts(TwwRichEditOptions Options, bool ReadOnly, bool OleDisabled);

// The left edges on the tool and format bars (bevels 2 wide, buttons ButtonWidth wide).
struct TwwRichToolbarPlaces {
    int Bevel1 = 56;
    int FindButton = 61;
    int SpellButton = 84;
    int ToolbarBevel1 = 110;
    int CutButton = 115;
    int CopyButton = 138;
    int PasteButton = 161;
    int Bevel2 = 187;
    int UndoButton = 192;
    int RedoButton = 215;
    int UserButtonBevel = 241;
    int Bevel4 = 508;
    int BulletButton = 512;
    int HighlightButton = 536;
};

struct TwwRichToolbarShown {
    bool Print = true;
    bool SpellCheck = true;
    bool Justify = true;
    bool Undo = true;
    bool Redo = true;
};

// The places for the buttons shown, on a screen of PixelsPerInch.
TwwRichToolbarPlaces RichToolbarPlaces(const TwwRichToolbarShown& Shown, int PixelsPerInch);

constexpr int RichToolButtonWidth = 23;
