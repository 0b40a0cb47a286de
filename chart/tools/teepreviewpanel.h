// chart/tools/teepreviewpanel.h: TTeePreviewPanel, the page-shaped preview control: the paper
// in the printer page's shape with its shadow, the pictures of one or more chart panels in their
// print rectangles, the margin lines, the mouse moving and resizing the first panel's print
// rectangle, and the printing of every panel on one page. The arithmetic is previewgeometry's.
#pragma once

#include "chart/core/chartpen.h"
#include "chart/core/teepanel.h"
#include "chart/tools/previewgeometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The margin lines' pen: dotted with small dots unless told otherwise.
class TPreviewChartPen : public TChartPen {
public:
    explicit TPreviewChartPen(TNotifyEvent ChangedEvent = nullptr);
};

// The chart panels drawn on the page, not owned; the first is the preview's Panel.
class TTeePanelsList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomTeePanel* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    int IndexOf(const TCustomTeePanel* Panel) const;
    void Add(TCustomTeePanel* Panel) { FItems.push_back(Panel); }
    void Delete(int Index) { FItems.erase(FItems.begin() + Index); }

private:
    std::vector<TCustomTeePanel*> FItems;
};

enum TTeePreviewPanelOrientation { ppoDefault, ppoPortrait, ppoLandscape };

using TOnChangeMarginsEvent =
    std::function<void(TObject* Sender, bool DisableProportional, const TRect& NewMargins)>;

class TTeePreviewPanel : public TCustomTeePanelExtended {
public:
    explicit TTeePreviewPanel(TComponent* AOwner);
    ~TTeePreviewPanel() override;

    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool Value) { FAllowResize = Value; }
    bool AllowMove() const { return FAllowMove; }
    void SetAllowMove(bool Value) { FAllowMove = Value; }
    bool AsBitmap() const { return FAsBitmap; }
    void SetAsBitmap(bool Value);
    bool DragImage() const { return FDragImage; }
    void SetDragImage(bool Value) { FDragImage = Value; }
    TPreviewChartPen* Margins() const { return FMargins.get(); }
    void SetMargins(const TChartPen* Value) { FMargins->Assign(Value); }
    TTeePreviewPanelOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTeePreviewPanelOrientation Value);
    // The first panel of the list; nil when it is empty.
    TCustomTeePanel* Panel() const;
    // Nil removes the first panel; another is appended unless already listed.
    void SetPanel(TCustomTeePanel* Value);
    TTeePanelsList* Panels() { return &FPanels; }
    TColor PaperColor() const { return FPaperColor; }
    void SetPaperColor(TColor Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    int ShadowSize() const { return FShadowSize; }
    void SetShadowSize(int Value);
    bool ShowImage() const { return FShowImage; }
    void SetShowImage(bool Value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }

    // The paper and the first panel's print rectangle of the last paint (or computed now).
    TRect PaperRect();
    TRect PrintRect();
    // The drag in progress (phNone when none).
    TPreviewHit DragCode() const { return FDrag.Hit; }

    // Every panel of the list on one printer page, in its own print rectangle.
    void Print();

    TOnChangeMarginsEvent OnChangeMargins;

    // Exposed for headless use: the mouse as the control receives it.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    void InternalDraw(const TRect& UserRectangle) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ApplyOrientation();
    void ComputePaper();
    TRect PanelPrintRect(TCustomTeePanel* APanel);
    // The panel's picture in R: as it prints, made smaller.
    void DrawPanelPicture(TCustomTeePanel* APanel, const TRect& R);
    // The printed picture the preview shrinks is at most this many pixels either way.
    static constexpr int MaxPrintedPicture = 8000;
    void DrawMarginLines(TCanvas* Canvas);
    std::unique_ptr<TBitmap> PanelBitmap(TCustomTeePanel* APanel);

    TTeePanelsList FPanels;
    std::unique_ptr<TPreviewChartPen> FMargins;
    TPreviewDrag FDrag;
    TRect FR;
    TRect FP;
    bool FAllowResize = true;
    bool FAllowMove = true;
    bool FAsBitmap = false;
    bool FDragImage = false;
    bool FShowImage = true;
    TTeePreviewPanelOrientation FOrientation = ppoDefault;
    TColor FPaperColor = clWhite;
    TColor FShadowColor = clGray;
    int FShadowSize = 4;
    std::string FTitle;
};
