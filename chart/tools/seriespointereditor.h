// chart/tools/seriespointereditor.h: TSeriesPointerEditor, the page of a series' point marks
// (visibility, 3-D, size, style, border and fill), and AddPointerPage, which gives a series
// editor that page for a series or its pointer.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TButton;
class TCanvas;
class TButtonPen;
class TChartSeries;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TSeriesPointer;
class TUpDown;
class TWinControl;

class TSeriesPointerEditor : public TForm {
public:
    explicit TSeriesPointerEditor(TComponent* AOwner);

    TGroupBox* GPPoint;
    TCheckBox* CBDrawPoint;
    TCheckBox* CB3dPoint;
    TCheckBox* CBPoDark;
    TCheckBox* CBInflate;
    TLabel* LabelWidth;
    TEdit* SEPointHorizSize;
    TUpDown* UDPointHorizSize;
    TLabel* LabelHeight;
    TEdit* SEPointVertSize;
    TUpDown* UDPointVertSize;
    TComboBox* CBStyle;
    TButtonPen* BPoinPenCol;
    TButton* BPointFillColor;
    TCheckBox* CBDefBrushColor;
    TCheckBox* CBColorEach;

    TSeriesPointer* ThePointer() const { return FPointer; }

    void SetPointerVisible(bool Visible);
    void Update3DControls();

    void FormShow(TObject* Sender);
    void CBDrawPointClick(TObject* Sender);
    void CB3dPointClick(TObject* Sender);
    void CBPoDarkClick(TObject* Sender);
    void CBInflateClick(TObject* Sender);
    void SEPointHorizSizeChange(TObject* Sender);
    void SEPointVertSizeChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBDefBrushColorClick(TObject* Sender);
    void BPointFillColorClick(TObject* Sender);
    void BPoinPenColClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBStyleDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);

private:
    TChartSeries* PointerSeries() const;

    TSeriesPointer* FPointer = nullptr; // lives with its series, which the series editor holds
    bool FLoading = false;
};

void RegisterSeriesPointerEditor();

// Where a style item's text starts, from the item's left edge: after its mark.
constexpr int PointerStyleTextLeft = 14;

// One item of the pointer-style list: the mark of Style in the pointer's pen and brush (the
// series colour for a default brush) at the left of Rect, the text after it.
void DrawPointerStyleItem(TCanvas* Canvas, TSeriesPointer* Pointer, int Style,
                          const std::string& Text, const TRect& Rect);

// Host is an embedded type editor form: its series editor gets a pointer page at index 1.
void AddPointerPage(TWinControl* Host, TObject* PointerOrSeries, const std::string& Caption);
