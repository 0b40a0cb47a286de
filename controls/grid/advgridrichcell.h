// controls/grid/advgridrichcell.h: TGridRichCells, the one way a string grid reaches the rich
// text of its cells: its two rich edits (the hidden one that converts, draws and measures, and
// the one laid over a cell to edit it), a cell's text into an edit and back, plain text,
// drawing on the screen or a printer, and the size the text asks for.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/ui/wintypes.h"

#include <string>

class TAdvRichEdit;
class TAdvStringGrid;
class TFont;

class TGridRichCells {
public:
    explicit TGridRichCells(TAdvStringGrid* Grid);
    ~TGridRichCells();
    TGridRichCells(const TGridRichCells&) = delete;
    TGridRichCells& operator=(const TGridRichCells&) = delete;

    TAdvRichEdit* Renderer() const { return FRenderer; }
    TAdvRichEdit* Editor() const { return FEditor; }

    // Text becomes Edit's content, read as rich text (plain text when it is none); an empty
    // text clears it.
    static void Load(TAdvRichEdit* Edit, const std::string& Text);
    // Edit's content as rich text, without the zero byte that ends the stream: that byte would
    // otherwise reach the grid's files and the clipboard.
    static std::string Save(TAdvRichEdit* Edit);

    // The hidden edit's window: parented to the grid, hidden, without size or border. False
    // while the grid has no parent to give it one.
    bool PrepareRenderer();
    // Rich text loaded into the hidden edit; false when it has no window.
    bool LoadRenderer(const std::string& Text);
    // The plain text of a rich text, paragraphs joined by CR LF.
    std::string PlainText(const std::string& Text);
    // Font takes the name, size and style of the loaded text's selection.
    void SelectionFont(TFont* Font) const;
    // The size the loaded text asks for when laid out Width pixels wide without word wrap.
    TPoint RequestedSize(int Width);
    // The loaded text drawn into Cell less 2 pixels (at 96 per inch) on each side, clipped to
    // it; with SelectedColor other than clNone all of it in that colour first.
    void Draw(TCanvas* Canvas, const TRect& Cell, TColor SelectedColor);
    // The loaded text drawn on a printer canvas into Area, given in its logical units.
    void Print(TCanvas* Canvas, const TRect& Area);
    // The height the loaded text's lines take on a printer canvas when printed Width wide, both
    // in its logical units.
    int PrintHeight(TCanvas* Canvas, int Width);

private:
    // The loaded text drawn at the canvas's device resolution into Area, in device pixels.
    void Render(TCanvas* Canvas, const TRect& Area);

    TAdvStringGrid* FGrid;
    TAdvRichEdit* FRenderer;
    TAdvRichEdit* FEditor;
};
