// dataaware/dialogs/wwrichbuild.cpp: the editor window's areas, one function each: the main
// menu, the tool bar, the format bar, the ruler's bevel, the status bar, the dialogs and the
// colour menu.
#include "dataaware/dialogs/wwrich.h"

#include "dataaware/dialogs/wwrichcolormenu.h"
#include "dataaware/dialogs/wwrichglyphs.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <functional>

namespace {

using THandler = void (TwwRichEditForm::*)(TObject*);

// Creates a menu item owned by the form and appends it to Parent. Image is a position in the
// form's picture strip, and -1 means no picture. Calls without a Handler, such as the "-"
// separators and the top-level menus, leave OnClick unset. The item is returned so that the caller
// can keep it in the form's field of the same name.
TMenuItem* AddItem(TwwRichEditForm* Form, TMenuItem* Parent, const char* Name,
                   const std::string& Caption, TShortCut Key = scNone, int Image = -1,
                   THandler Handler = nullptr)
{
    auto* Item = new TMenuItem(Form);
    Item->SetName(Name);
    Item->SetCaption(Caption);
    Item->SetShortCut(Key);
    Item->SetImageIndex(Image);
    if (Handler != nullptr)
        Item->OnClick = [Form, Handler](TObject* Sender) { (Form->*Handler)(Sender); };
    Parent->Add(Item);
    return Item;
}

// Creates a button on Bar at x = Left, y = 1, height 22 and width Size. The width is 23 by
// default; the Load and Save As buttons pass 22. Each button starts flat.
TSpeedButton* AddButton(TwwRichEditForm* Form, TWinControl* Bar, const char* Name, int Left,
                        THandler Handler, int Size = 23)
{
    auto* Button = new TSpeedButton(Form);
    Button->SetName(Name);
    Button->SetParent(Bar);
    // For example, NewButton at Left 7 covers x 7 to 30, so PrintButton at Left 30 starts exactly
    // where it ends.
    Button->SetBounds(Left, 1, Size, 22);
    Button->SetFlat(true);
    if (Handler != nullptr)
        Button->OnClick = [Form, Handler](TObject* Sender) { (Form->*Handler)(Sender); };
    return Button;
}

// Creates a 2-pixel vertical separator with the same top and height as the buttons, drawn as a
// line on its left side.
TBevel* AddBevel(TwwRichEditForm* Form, TWinControl* Bar, const char* Name, int Left)
{
    auto* Bevel = new TBevel(Form);
    Bevel->SetName(Name);
    Bevel->SetParent(Bar);
    Bevel->SetShape(bsLeftLine);
    Bevel->SetBounds(Left, 1, 2, 22);
    return Bevel;
}

// Top-aligned controls stack in their Top order: a new one starts below those already there,
// so that the bars come in the order they are built (the tool bar above the format bar).
void StackBelowTopBars(TwwRichEditForm* Form, TControl* Control)
{
    // Bottom starts at 0, so the first top-aligned control gets Top 0. For example, if the tool
    // bar area is built first, ToolBarBevel gets Top 0 with height 2 and Toolbar gets Top 2.
    // Toolbar has height 24, so FormatBarBevel gets Top 26, FormatBar gets Top 28 and RulerBevel
    // gets Top 54.
    int Bottom = 0;
    for (int I = 0; I < Form->ControlCount(); ++I) {
        const TControl* Other = Form->Controls(I);
        // The control being placed is skipped, so its own current position never pushes it further
        // down.
        if (Other != Control && Other->Align() == alTop)
            Bottom = std::max(Bottom, Other->Top() + Other->Height());
    }
    Control->SetTop(Bottom);
    Control->SetAlign(alTop);
}

// Creates a horizontal separator across the whole form. Its height of 2 is set after it is
// stacked, and this matters only for the controls stacked after it, because they read it through
// Top + Height.
TBevel* AddLine(TwwRichEditForm* Form, const char* Name)
{
    auto* Bevel = new TBevel(Form);
    Bevel->SetName(Name);
    Bevel->SetParent(Form);
    Bevel->SetShape(bsTopLine);
    StackBelowTopBars(Form, Bevel);
    Bevel->SetHeight(2);
    return Bevel;
}

// Unlike AddLine, the height is set before stacking. The panel has no outer bevel and an empty
// caption, so it shows no frame or text behind its buttons.
TPanel* AddBar(TwwRichEditForm* Form, const char* Name, int Height)
{
    auto* Bar = new TPanel(Form);
    Bar->SetName(Name);
    Bar->SetParent(Form);
    Bar->SetHeight(Height);
    StackBelowTopBars(Form, Bar);
    Bar->SetBevelOuter(bvNone);
    Bar->SetCaption("");
    return Bar;
}

// The program's picture of that name on the button; a missing picture leaves it bare.
void SetGlyph(TSpeedButton* Button, const char* Name)
{
    TBitmap Glyph;
    // Only a load failure that raises Exception is caught. In that case the button gets no glyph
    // at all.
    try {
        Glyph.LoadFromResourceName(Name);
    } catch (const Exception&) {
        return;
    }
    Button->SetGlyph(&Glyph);
}

} // namespace

// Builds the whole menu tree into the form's fields and then the picture list. SetMenu comes last,
// so the menu is attached only once every item exists.
void TwwRichEditForm::BuildMenus()
{
    using F = TwwRichEditForm;
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem* Root = MainMenu1->Items();
    // A shortcut is the Ctrl flag combined with the key's character code, for example Ctrl | 'S'
    // for Save and Exit.
    const TShortCut Ctrl = scCtrl;

    File1 = AddItem(this, Root, "File1", "&File");
    Load1 = AddItem(this, File1, "Load1", "&Load", scNone, 1, &F::Load1Click);
    SaveAs1 = AddItem(this, File1, "SaveAs1", "Save &As", scNone, 2, &F::SaveAs1Click);
    SaveExit1 =
        AddItem(this, File1, "SaveExit1", "&Save and Exit", Ctrl | 'S', -1, &F::SaveExit1Click);
    FileSep1 = AddItem(this, File1, "FileSep1", "-");
    Print1 = AddItem(this, File1, "Print1", "&Print", Ctrl | 'P', 3, &F::Print1Click);
    PageSetup1 = AddItem(this, File1, "PageSetup1", "Page Set&up", scNone, -1, &F::PageSetup1Click);
    FileSep2 = AddItem(this, File1, "FileSep2", "-");
    Exit1 = AddItem(this, File1, "Exit1", "E&xit", scNone, -1, &F::Exit1Click);

    // Edit1 is the only top-level item given a click handler and a shortcut. File1, View1,
    // Insert1, Format1, Help1 and Tools1 get neither.
    Edit1 = AddItem(this, Root, "Edit1", "&Edit", Ctrl | 'Z', -1, &F::Edit1Click);
    Undo1 = AddItem(this, Edit1, "Undo1", "&Undo", Ctrl | 'Z', 4, &F::Undo1Click);
    Redo1 = AddItem(this, Edit1, "Redo1", "&Redo", Ctrl | 'Y', 5, &F::Redo1Click);
    EditSep1 = AddItem(this, Edit1, "EditSep1", "-");
    Cut1 = AddItem(this, Edit1, "Cut1", "Cu&t", Ctrl | 'X', 7, &F::Cut1Click);
    Copy1 = AddItem(this, Edit1, "Copy1", "&Copy", Ctrl | 'C', 8, &F::Copy1Click);
    Paste1 = AddItem(this, Edit1, "Paste1", "&Paste", Ctrl | 'V', 6, &F::Paste1Click);
    Clear1 = AddItem(this, Edit1, "Clear1", "Cle&ar", scNone, -1, &F::Clear1Click);
    SelectAll1 =
        AddItem(this, Edit1, "SelectAll1", "Select A&ll", Ctrl | 'A', -1, &F::SelectAll1Click);
    EditSep2 = AddItem(this, Edit1, "EditSep2", "-");
    Find1 = AddItem(this, Edit1, "Find1", "&Find", Ctrl | 'F', 9, &F::Find1Click);
    // Find Next uses the plain F3 key, with no modifier.
    FindNext1 = AddItem(this, Edit1, "FindNext1", "Find &Next", VK_F3, -1, &F::FindNext1Click);
    Replace1 = AddItem(this, Edit1, "Replace1", "R&eplace", Ctrl | 'H', -1, &F::Replace1Click);

    View1 = AddItem(this, Root, "View1", "&View");
    Toolbar1 = AddItem(this, View1, "Toolbar1", "&Toolbar", scNone, -1, &F::Toolbar1Click);
    FormatBar1 = AddItem(this, View1, "FormatBar1", "&Format Bar", scNone, -1, &F::FormatBar1Click);
    StatusBar1 = AddItem(this, View1, "StatusBar1", "&Status Bar", scNone, -1, &F::StatusBar1Click);
    Ruler1 = AddItem(this, View1, "Ruler1", "&Ruler", scNone, -1, &F::Ruler1Click);
    // The four View toggles all start checked.
    for (TMenuItem* Item : {Toolbar1, FormatBar1, StatusBar1, Ruler1})
        Item->SetChecked(true);
    OptionsSep = AddItem(this, View1, "OptionsSep", "-");
    Options1 = AddItem(this, View1, "Options1", "&Options");
    // The Options entry and its separator are built but hidden, and Options1 has no click handler.
    // DateandTime1 and Help1 below are handled the same way.
    OptionsSep->SetVisible(false);
    Options1->SetVisible(false);

    Insert1 = AddItem(this, Root, "Insert1", "&Insert");
    DateandTime1 = AddItem(this, Insert1, "DateandTime1", "Date and Time");
    DateandTime1->SetVisible(false);
    InsertObject1 =
        AddItem(this, Insert1, "InsertObject1", "&Object...", scNone, -1, &F::InsertObject1Click);

    Format1 = AddItem(this, Root, "Format1", "F&ormat");
    Font1 = AddItem(this, Format1, "Font1", "&Font", scNone, 11, &F::Font1Click);
    BulletStyle1 =
        AddItem(this, Format1, "BulletStyle1", "&Bullet Style", scNone, 10, &F::BulletStyle1Click);
    Paragraph1 =
        AddItem(this, Format1, "Paragraph1", "&Paragraph", scNone, 12, &F::Paragraph1Click);
    Tabs1 = AddItem(this, Format1, "Tabs1", "&Tabs", scNone, -1, &F::Tabs1Click);

    Help1 = AddItem(this, Root, "Help1", "Help");
    Help1->SetVisible(false);
    Tools1 = AddItem(this, Root, "Tools1", "&Tools");
    Spelling1 = AddItem(this, Tools1, "Spelling1", "&Spelling", scNone, 0, &F::Spelling1Click);

    // The list's pictures are GlyphSize pixels square, cut from one resource strip. If the strip
    // fails to load, the list stays empty and the build carries on.
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetWidth(wwrichglyphs::GlyphSize);
    ImageList1->SetHeight(wwrichglyphs::GlyphSize);
    TBitmap Strip;
    try {
        Strip.LoadFromResourceName(wwrichglyphs::MenuImages);
        ImageList1->AddMasked(&Strip, clDefault);
    } catch (const Exception&) {
        // Without its pictures the menu shows captions only.
    }
    SetMenu(MainMenu1);
}

// The line is added before the bar, so it stacks above it. Every button is placed at a fixed x, so
// the order in which buttons and bevels are created does not change the layout. Several buttons
// reuse the menu commands' handlers, for example PrintButton runs Print1Click.
void TwwRichEditForm::BuildToolBar()
{
    using F = TwwRichEditForm;
    ToolBarBevel = AddLine(this, "ToolBarBevel");
    Toolbar = AddBar(this, "Toolbar", 24);
    NewButton = AddButton(this, Toolbar, "NewButton", 7, &F::NewButtonClick);
    PrintButton = AddButton(this, Toolbar, "PrintButton", 30, &F::Print1Click);
    FindButton = AddButton(this, Toolbar, "FindButton", 61, &F::Find1Click);
    SpellButton = AddButton(this, Toolbar, "SpellButton", 84, &F::Spelling1Click);
    CutButton = AddButton(this, Toolbar, "CutButton", 115, &F::Cut1Click);
    CopyButton = AddButton(this, Toolbar, "CopyButton", 138, &F::Copy1Click);
    PasteButton = AddButton(this, Toolbar, "PasteButton", 161, &F::Paste1Click);
    UndoButton = AddButton(this, Toolbar, "UndoButton", 192, &F::Undo1Click);
    RedoButton = AddButton(this, Toolbar, "RedoButton", 215, &F::Redo1Click);
    // The separators fall in the gaps between button groups. For example, Bevel1 at x 56 sits
    // between PrintButton, which ends at 53, and FindButton, which starts at 61.
    Bevel1 = AddBevel(this, Toolbar, "Bevel1", 56);
    ToolbarBevel1 = AddBevel(this, Toolbar, "ToolbarBevel1", 110);
    Bevel2 = AddBevel(this, Toolbar, "Bevel2", 187);
    UserButtonBevel = AddBevel(this, Toolbar, "UserButtonBevel", 241);
    // UserButtonBevel, LoadButton1 and SaveAsButton are built hidden. The two file buttons are
    // also set back to non-flat.
    UserButtonBevel->SetVisible(false);
    LoadButton1 = AddButton(this, Toolbar, "LoadButton1", 415, &F::Load1Click, 22);
    SaveAsButton = AddButton(this, Toolbar, "SaveAsButton", 437, &F::SaveAs1Click, 22);
    for (TSpeedButton* Button : {LoadButton1, SaveAsButton}) {
        Button->SetFlat(false);
        Button->SetVisible(false);
    }
    namespace G = wwrichglyphs;
    // Each entry pairs a button with its resource name. A picture that fails to load leaves only
    // that button bare, and the loop moves on to the next entry.
    const std::pair<TSpeedButton*, const char*> Glyphs[] = {
        {NewButton, G::New},     {PrintButton, G::Print},  {FindButton, G::Find},
        {SpellButton, G::Spell}, {CutButton, G::Cut},      {CopyButton, G::Copy},
        {PasteButton, G::Paste}, {UndoButton, G::Undo},    {RedoButton, G::Redo},
        {LoadButton1, G::Load},  {SaveAsButton, G::SaveAs}};
    for (const auto& [Button, Name] : Glyphs)
        SetGlyph(Button, Name);
}

void TwwRichEditForm::BuildFormatBar()
{
    using F = TwwRichEditForm;
    FormatBarBevel = AddLine(this, "FormatBarBevel");
    FormatBar = AddBar(this, "FormatBar", 26);

    FontNameCombo = new TwwDBComboBox(this);
    FontNameCombo->SetName("FontNameCombo");
    FontNameCombo->SetParent(FormatBar);
    // The name combo spans x 6 to 247 and the size combo spans x 255 to 305. BoldButton starts at
    // 313.
    FontNameCombo->SetBounds(6, 2, 241, 21);
    FontNameCombo->SetStyle(csDropDown);
    // The font name list gets no items here. Its drop-down calls FontNameComboDropDown.
    FontNameCombo->SetSorted(true);
    FontNameCombo->SetDropDownCount(20);
    FontNameCombo->OnDropDown = [this](TObject* Sender) { FontNameComboDropDown(Sender); };
    FontNameCombo->OnCloseUp = [this](TwwDBComboBox* Sender, bool Select) {
        FontNameComboCloseUp(Sender, Select);
    };

    FontSizeCombo = new TwwDBComboBox(this);
    FontSizeCombo->SetName("FontSizeCombo");
    FontSizeCombo->SetParent(FormatBar);
    FontSizeCombo->SetBounds(255, 2, 50, 21);
    FontSizeCombo->SetStyle(csDropDown);
    FontSizeCombo->SetDropDownCount(8);
    // Sixteen point sizes are added as text in ascending order. SetSorted is not called for this
    // combo. Sorting these entries as text would put "10" before "8".
    for (const char* Size : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                             "28", "36", "48", "72"})
        FontSizeCombo->Items()->Add(Size);
    FontSizeCombo->OnCloseUp = [this](TwwDBComboBox* Sender, bool Select) {
        FontSizeComboCloseUp(Sender, Select);
    };

    BoldButton = AddButton(this, FormatBar, "BoldButton", 313, &F::BoldButtonClick);
    ItalicButton = AddButton(this, FormatBar, "ItalicButton", 336, &F::ItalicButtonClick);
    UnderlineButton = AddButton(this, FormatBar, "UnderlineButton", 359, &F::UnderlineButtonClick);
    ColorButton = AddButton(this, FormatBar, "ColorButton", 382, &F::ColorButtonClick);
    LeftButton = AddButton(this, FormatBar, "LeftButton", 413, &F::LeftButtonClick);
    CenterButton = AddButton(this, FormatBar, "CenterButton", 436, &F::CenterButtonClick);
    RightButton = AddButton(this, FormatBar, "RightButton", 459, &F::RightButtonClick);
    JustifyButton = AddButton(this, FormatBar, "JustifyButton", 482, &F::JustifyButtonClick);
    BulletButton = AddButton(this, FormatBar, "BulletButton", 512, &F::BulletButtonClick);
    HighlightButton = AddButton(this, FormatBar, "HighlightButton", 536, &F::HighlightButtonClick);
    Bevel3 = AddBevel(this, FormatBar, "Bevel3", 408);
    Bevel4 = AddBevel(this, FormatBar, "Bevel4", 508);

    // Bold, underline and italic each have a group of their own and AllowAllUp, so each toggles on
    // its own. The four alignment buttons share group 4 without AllowAllUp, so pressing one
    // releases the others. Bullet and highlight share group 5 with AllowAllUp, so at most one of
    // them is down and both may be up.
    BoldButton->SetGroupIndex(1);
    ItalicButton->SetGroupIndex(3);
    UnderlineButton->SetGroupIndex(2);
    for (TSpeedButton* Button : {BoldButton, ItalicButton, UnderlineButton})
        Button->SetAllowAllUp(true);
    for (TSpeedButton* Button : {LeftButton, CenterButton, RightButton, JustifyButton})
        Button->SetGroupIndex(4);
    for (TSpeedButton* Button : {BulletButton, HighlightButton}) {
        Button->SetGroupIndex(5);
        Button->SetAllowAllUp(true);
    }
    namespace G = wwrichglyphs;
    const std::pair<TSpeedButton*, const char*> Glyphs[] = {
        {BoldButton, G::Bold},           {ItalicButton, G::Italic},
        {UnderlineButton, G::Underline}, {ColorButton, G::Color},
        {LeftButton, G::Left},           {CenterButton, G::Center},
        {RightButton, G::Right},         {JustifyButton, G::Justify},
        {BulletButton, G::Bullet},       {HighlightButton, G::Highlight}};
    for (const auto& [Button, Name] : Glyphs)
        SetGlyph(Button, Name);
    // Bold, underline, italic and bullet all send their mouse-down to BoldButtonMouseDown, which
    // tells them apart by Sender.
    for (TSpeedButton* Button : {BoldButton, UnderlineButton, ItalicButton, BulletButton})
        Button->OnMouseDown = [this](TObject* Sender, TMouseButton B, TShiftState S, int X, int Y) {
            BoldButtonMouseDown(Sender, B, S, X, Y);
        };
}

// Only the separator line is built here. The ruler control itself arrives through SetRuler.
void TwwRichEditForm::BuildRulerArea()
{
    RulerBevel = AddLine(this, "RulerBevel");
}

void TwwRichEditForm::BuildStatusBar()
{
    // With alNone, the status bar is not docked by alignment and is not part of the top stack. Its
    // position is not set here, only its height of 19.
    StatusBar = new TStatusBar(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetParent(this);
    StatusBar->SetAlign(alNone);
    StatusBar->SetHeight(19);
    struct TPanelSpec {
        int Width;
        bool Bevel;
    };
    // Four panels are created, from left to right: 300 pixels without a bevel, two of 32 pixels
    // with bevels, and 18 pixels without a bevel.
    for (const TPanelSpec& Spec : {TPanelSpec{300, false}, TPanelSpec{32, true},
                                   TPanelSpec{32, true}, TPanelSpec{18, false}}) {
        TStatusPanel* Panel = StatusBar->Panels()->Add();
        Panel->SetWidth(Spec.Width);
        if (!Spec.Bevel)
            Panel->SetBevel(pbNone);
    }
}

void TwwRichEditForm::BuildDialogs()
{
    // The filter holds description|pattern pairs, so the dialogs offer Rich Text first and then
    // plain text. On save, "rtf" is used as the default extension.
    const std::string Filter = "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetFilter(Filter);
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetFilter(Filter);
    SaveDialog1->SetDefaultExt("rtf");
}

// Adds one item per entry of RichColorEntries and stores the entry's colour in the item's tag. No
// item gets a click handler here. Automatic1 is added last and gets no colour tag.
void TwwRichEditForm::BuildColorMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    TMenuItem* Root = PopupMenu1->Items();
    for (const TwwRichColorEntry& Entry : RichColorEntries) {
        TMenuItem* Item = AddItem(this, Root, Entry.Name, Entry.Caption);
        Item->SetTag(static_cast<std::intptr_t>(Entry.Color));
    }
    Automatic1 = AddItem(this, Root, "Automatic1", "Automatic");
}
