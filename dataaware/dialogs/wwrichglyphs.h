// dataaware/dialogs/wwrichglyphs.h: the names of the editor window's pictures among the
// program's bitmaps (drawn by scripts/make-rich-editor-pictures): a 16 x 16 glyph for each speed
// button and the strip of the main menu's images, each 16 x 16, in the menu's image order
// (0 spelling, 1 load, 2 save as, 3 print, 4 undo, 5 redo, 6 paste, 7 cut, 8 copy, 9 find,
// 10 bullet style, 11 font, 12 paragraph). Their bottom-left pixel is the ground.
#pragma once

namespace wwrichglyphs {

inline constexpr const char* New = "wwRichNew";
inline constexpr const char* Load = "wwRichLoad";
inline constexpr const char* SaveAs = "wwRichSaveAs";
inline constexpr const char* Print = "wwRichPrint";
inline constexpr const char* Find = "wwRichFind";
inline constexpr const char* Spell = "wwRichSpell";
inline constexpr const char* Cut = "wwRichCut";
inline constexpr const char* Copy = "wwRichCopy";
inline constexpr const char* Paste = "wwRichPaste";
inline constexpr const char* Undo = "wwRichUndo";
inline constexpr const char* Redo = "wwRichRedo";
inline constexpr const char* Bold = "wwRichBold";
inline constexpr const char* Italic = "wwRichItalic";
inline constexpr const char* Underline = "wwRichUnderline";
inline constexpr const char* Color = "wwRichColor";
inline constexpr const char* Left = "wwRichLeft";
inline constexpr const char* Center = "wwRichCenter";
inline constexpr const char* Right = "wwRichRight";
inline constexpr const char* Justify = "wwRichJustify";
inline constexpr const char* Bullet = "wwRichBullet";
inline constexpr const char* Highlight = "wwRichHighlight";

inline constexpr const char* MenuImages = "wwRichMenuImages";
inline constexpr int MenuImageCount = 13;
inline constexpr int GlyphSize = 16;

} // namespace wwrichglyphs
