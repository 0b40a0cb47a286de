// dataaware/base/wwintlrichedit.h: the texts of the rich-text edit and its editor window, the
// RichEdit object of TwwIntl: toolbar and menu hints, the lock captions, and the captions of
// the main menu, the popup menu, the paragraph dialog and the tab dialog.
#pragma once

#include "dataaware/base/wwintltexts.h"

#include <memory>

// X-macro list of the editor's hints and lock captions, one X(Name, Default) row each. It is
// expanded with TW_WW_TEXT_ENTRY into the RichEditTexts table and with TW_WW_TEXT_MEMBERS inside
// TwwDBRichEditIntl, so a row's position is its index in both: FontNameComboHint is row 0 and
// NUMLockCaption is row 39 of 40. Most hints hold a short and a long text split by " | ", while
// rows such as ExitHint or TabsHint have one part only.
#define TW_WW_RICHEDIT_TEXTS(X)                                                                    \
    X(FontNameComboHint, "Font | Changes the font of the selection")                               \
    X(FontSizeComboHint, "Font Size | Changes the font size of the selection")                     \
    X(NewButtonHint, "New | Creates a new document")                                               \
    X(LoadButtonHint, "Load | Load from file")                                                     \
    X(SaveAsButtonHint, "Save As | Save to file")                                                  \
    X(PrintButtonHint, "Print | Prints the active document")                                       \
    X(FindButtonHint, "Find | Finds the specified text")                                           \
    X(CutButtonHint, "Cut | Cuts the selection and puts it on the Clipboard")                      \
    X(CopyButtonHint, "Copy | Copies the selection and puts it on the Clipboard")                  \
    X(UndoButtonHint, "Undo | Reverses the last action")                                           \
    X(RedoButtonHint, "Redo | Reverses the last undo action")                                      \
    X(PasteButtonHint, "Paste | Inserts Clipboard contents")                                       \
    X(BoldButtonHint, "Bold | Makes the selection bold (toggle)")                                  \
    X(ColorButtonHint, "Color | Formats the selection with a color")                               \
    X(UnderlineButtonHint,                                                                         \
      "Underline | Formats the selection with a continuous underline (toggle)")                    \
    X(ItalicButtonHint, "Italic | Makes the selection italic (toggle)")                            \
    X(LeftButtonHint, "Align Left | Left-justifies paragraph (toggle)")                            \
    X(CenterButtonHint, "Center | Center-justifies paragraph (toggle)")                            \
    X(RightButtonHint, "Align Right | Right-justifies paragraph (toggle)")                         \
    X(JustifyButtonHint, "Justify | Full Justification for paragraph (toggle)")                    \
    X(BulletButtonHint, "Bullets | Inserts a bullet on this line (toggle)")                        \
    X(HighlightButtonHint, "Highlight Text | Makes the selection highlighted")                     \
    X(SaveExitHint, "Save And Exit | Saves changes and exits editor")                              \
    X(PageSetupHint, "Page Setup | Changes page layout settings")                                  \
    X(ExitHint, "Exit")                                                                            \
    X(ClearHint, "Erases the Selection")                                                           \
    X(SelectAllHint, "Selects all of the text")                                                    \
    X(FindNextHint, "Repeats the last find")                                                       \
    X(ReplaceHint, "Replaces specific text with different text")                                   \
    X(InsertObjectHint, "Inserts new embedded object")                                             \
    X(SpellCheckHint, "Check spelling")                                                            \
    X(ToolbarHint, "Shows or hides the toolbar")                                                   \
    X(FormatBarHint, "Shows or hides the format bar")                                              \
    X(ViewStatusBarHint, "Shows or hides the status bar")                                          \
    X(OptionsHint, "Sets options")                                                                 \
    X(FontHint, "Selects font for current selection")                                              \
    X(ParagraphHint, "Formats current or selected paragraph(s)")                                   \
    X(TabsHint, "Sets tabs")                                                                       \
    X(CAPLockCaption, "CAP")                                                                       \
    X(NUMLockCaption, "NUM")

// Main-menu captions of the editor window, 34 rows from FileCaption (row 0) to HelpCaption (row
// 33), expanded into RichEditMenuTexts and TwwRichEditMenuLabels. The & before a letter stays in
// the text as the access-key marker, as in "Save &As". RedoCaption defaults to an empty string.
#define TW_WW_RICHEDITMENU_TEXTS(X)                                                                \
    X(FileCaption, "&File")                                                                        \
    X(LoadCaption, "&Load")                                                                        \
    X(SaveAsCaption, "Save &As")                                                                   \
    X(SaveExitCaption, "&Save and Exit")                                                           \
    X(PrintCaption, "&Print")                                                                      \
    X(PageSetupCaption, "Page Set&up")                                                             \
    X(ExitCaption, "E&xit")                                                                        \
    X(EditCaption, "&Edit")                                                                        \
    X(UndoCaption, "&Undo")                                                                        \
    X(CutCaption, "Cu&t")                                                                          \
    X(CopyCaption, "&Copy")                                                                        \
    X(PasteCaption, "&Paste")                                                                      \
    X(ClearCaption, "Cle&ar")                                                                      \
    X(SelectallCaption, "Select A&ll")                                                             \
    X(FindCaption, "&Find")                                                                        \
    X(FindNextCaption, "Find &Next")                                                               \
    X(ReplaceCaption, "R&eplace")                                                                  \
    X(InsertObjectCaption, "&Object...")                                                           \
    X(SpellCheckCaption, "Check &Spelling")                                                        \
    X(InsertCaption, "&Insert")                                                                    \
    X(RulerCaption, "&Ruler")                                                                      \
    X(RedoCaption, "")                                                                             \
    X(ViewCaption, "&View")                                                                        \
    X(ToolbarCaption, "&Toolbar")                                                                  \
    X(FormatBarCaption, "&Format Bar")                                                             \
    X(ViewStatusBarCaption, "&Status Bar")                                                         \
    X(OptionsCaption, "&Options")                                                                  \
    X(FormatCaption, "F&ormat")                                                                    \
    X(ToolCaption, "&Tools")                                                                       \
    X(FontCaption, "&Font")                                                                        \
    X(BulletStyleCaption, "&Bullet Style")                                                         \
    X(ParagraphCaption, "&Paragraph")                                                              \
    X(TabsCaption, "&Tabs")                                                                        \
    X(HelpCaption, "Help")

// Popup-menu captions, 17 rows from EditCaption to SpellCheckCaption. Many names match the
// main-menu list, but the defaults can differ: ParagraphCaption is "P&aragraph" here and
// "&Paragraph" there, and FindCaption is "Fin&d" here and "&Find" there. Each list feeds its own
// table, and CopyToDefault copies the two objects separately.
#define TW_WW_RICHEDITPOPUP_TEXTS(X)                                                               \
    X(EditCaption, "&Edit")                                                                        \
    X(ViewCaption, "&View")                                                                        \
    X(CutCaption, "Cu&t")                                                                          \
    X(CopyCaption, "&Copy")                                                                        \
    X(PasteCaption, "&Paste")                                                                      \
    X(FontCaption, "&Font")                                                                        \
    X(BulletStyleCaption, "&Bullet Style")                                                         \
    X(BoldCaption, "B&old")                                                                        \
    X(ItalicCaption, "&Italic")                                                                    \
    X(UnderlineCaption, "&Underline")                                                              \
    X(ParagraphCaption, "P&aragraph")                                                              \
    X(TabsCaption, "&Tabs")                                                                        \
    X(FindCaption, "Fin&d")                                                                        \
    X(ReplaceCaption, "&Replace")                                                                  \
    X(InsertObjectCaption, "Insert &Object...")                                                    \
    X(ObjectPropertiesCaption, "Object P&roperties")                                               \
    X(SpellCheckCaption, "Check &Spelling")

// Paragraph dialog texts, 25 rows. The last six, SpacingSingle to SpacingMultiple, default to
// empty strings. PublishRichEditTexts publishes all 25 rows through PublishTable before it adds
// the dialog's HelpContext.
#define TW_WW_PARAGRAPHDLG_TEXTS(X)                                                                \
    X(ParagraphDlgCaption, "Paragraph")                                                            \
    X(IndentationGroupBoxCaption, "Indentation")                                                   \
    X(LeftEditHint, "Left Indentation")                                                            \
    X(RightEditHint, "Right Indentation")                                                          \
    X(FirstLineEditHint, "First Line of Paragraph Indentation")                                    \
    X(AlignmentHint, "Changes Alignment of Paragraph")                                             \
    X(LeftEditCaption, "Left:")                                                                    \
    X(RightEditCaption, "Right:")                                                                  \
    X(FirstLineEditCaption, "First line:")                                                         \
    X(SpacingGroupCaption, "Spacing")                                                              \
    X(BeforeParagraphCaption, "&Before")                                                           \
    X(AfterParagraphCaption, "Aft&er")                                                             \
    X(WithinParagraphCaption, "Li&ne Spacing")                                                     \
    X(WithinParagraphAtCaption, "&At")                                                             \
    X(AlignmentCaption, "Alignment")                                                               \
    X(AlignLeft, "Left")                                                                           \
    X(AlignRight, "Right")                                                                         \
    X(AlignCenter, "Center")                                                                       \
    X(AlignJustify, "Justify")                                                                     \
    X(SpacingSingle, "")                                                                           \
    X(Spacing1_5, "")                                                                              \
    X(SpacingDouble, "")                                                                           \
    X(SpacingAtLeast, "")                                                                          \
    X(SpacingExactly, "")                                                                          \
    X(SpacingMultiple, "")

// Tab dialog texts, 10 rows. The tab dialog's HelpContext is published between row 0
// (TabDlgCaption) and rows 1 to 9, so moving a row to the front of this list changes which text is
// published before HelpContext.
#define TW_WW_TABDLG_TEXTS(X)                                                                      \
    X(TabDlgCaption, "Tab")                                                                        \
    X(TabGroupBoxCaption, "&Tab Stop Position")                                                    \
    X(SetTabButtonCaption, "Set")                                                                  \
    X(ClearTabButtonCaption, "Clear")                                                              \
    X(ClearAllButtonCaption, "Clear All")                                                          \
    X(TabPositionEditHint, "Tab Position Edit Box")                                                \
    X(ListBoxHint, "List of tabs and their positions")                                             \
    X(SetButtonHint, "Set a new tab position")                                                     \
    X(ClearButtonHint, "Clear the selected tab position")                                          \
    X(ClearAllButtonHint, "Clear all the tabs")

// Main-menu labels. The constructor hands TwwIntlTexts the 34-row table, and the members come from
// the same list, which keeps names and indexes aligned.
class TwwRichEditMenuLabels : public TwwIntlTexts {
public:
    TwwRichEditMenuLabels();
    // Expands the menu list in this class, so a row added to the list reaches both the class and
    // the table.
    TW_WW_TEXT_MEMBERS(TW_WW_RICHEDITMENU_TEXTS)
};

// Popup-menu labels, backed by RichEditPopupTexts with 17 rows.
class TwwRichEditPopupMenuLabels : public TwwIntlTexts {
public:
    TwwRichEditPopupMenuLabels();
    TW_WW_TEXT_MEMBERS(TW_WW_RICHEDITPOPUP_TEXTS)
};

// Paragraph dialog texts plus a help context number that is not part of the text table.
// CopyToDefault copies the texts with CopyTextsTo and then the help context with SetHelpContext.
class TwwRichEditParagraphDlg : public TwwIntlTexts {
public:
    TwwRichEditParagraphDlg();
    // The 25 paragraph dialog members, in the order of the table rows.
    TW_WW_TEXT_MEMBERS(TW_WW_PARAGRAPHDLG_TEXTS)

    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

private:
    // Starts at 0, the same value PublishRichEditTexts gives as the HelpContext default.
    int FHelpContext = 0;
};

// Tab dialog texts with its own help context, published between the caption and the remaining nine
// rows. Like the paragraph dialog's, it is copied to DefaultIntl separately from the texts.
class TwwRichEditTabDlg : public TwwIntlTexts {
public:
    TwwRichEditTabDlg();
    // The 10 tab dialog members, in the order of the table rows.
    TW_WW_TEXT_MEMBERS(TW_WW_TABDLG_TEXTS)

    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

private:
    // 0 until set, the same as its published default.
    int FHelpContext = 0;
};

// The hints and lock captions, and the four owned text objects.
class TwwDBRichEditIntl : public TwwIntlTexts {
public:
    // Makes the four nested text objects along with its own 40-row table, so MenuLabels,
    // PopupMenuLabels, ParagraphDialog and TabDialog return non-null pointers.
    TwwDBRichEditIntl();
    // Defaulted in wwintlrichedit.cpp. It frees the four nested objects through their unique_ptr
    // members.
    ~TwwDBRichEditIntl() override;
    // The 40 hint and lock-caption members from TW_WW_RICHEDIT_TEXTS.
    TW_WW_TEXT_MEMBERS(TW_WW_RICHEDIT_TEXTS)

    TwwRichEditMenuLabels* MenuLabels() const { return FMenuLabels.get(); }
    // These getters hand out raw pointers to objects this one keeps owning, so callers must not
    // delete them or keep them past this object's lifetime. TwwIntl::CopyToDefault uses them to
    // reach the matching nested object on both sides.
    TwwRichEditPopupMenuLabels* PopupMenuLabels() const { return FPopupMenuLabels.get(); }
    TwwRichEditParagraphDlg* ParagraphDialog() const { return FParagraphDialog.get(); }
    TwwRichEditTabDlg* TabDialog() const { return FTabDialog.get(); }

private:
    // Owned nested objects. The unique_ptr members make the class non-copyable, so texts move
    // between instances through CopyTextsTo on each nested object.
    std::unique_ptr<TwwRichEditMenuLabels> FMenuLabels;
    std::unique_ptr<TwwRichEditPopupMenuLabels> FPopupMenuLabels;
    std::unique_ptr<TwwRichEditParagraphDlg> FParagraphDialog;
    std::unique_ptr<TwwRichEditTabDlg> FTabDialog;
};
