// dataaware/grid/wwgridpaintoptions.h: TwwGridPaintOptions, the grid's PaintOptions: the colours
// of the active record and of alternating rows, a background picture with its drawing style,
// and the off-screen images the grid paints its background from (the grid-sized background and
// tinted copies of it for the active record, alternating rows, the title row and the fixed
// columns).
#pragma once

#include "dataaware/grid/wwbitmap.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"
#include "platform/rtl/sets.h"
#include "platform/stdctrls/grids.h"

#include <memory>

enum TwwBackgroundDrawStyle { bdsTile, bdsStretch, bdsTopLeft, bdsCenter };
enum TwwAlternatingRowRegion { arrFixedColumns, arrDataColumns, arrActiveDataColumn };
using TwwAlternatingRowRegions = TSet<TwwAlternatingRowRegion>;
enum TwwBackgroundOption {
    coFillDataCells,
    coBlendFixedRow,
    coBlendFixedColumn,
    coBlendActiveRecord,
    coBlendAlternatingRow
};
using TwwBackgroundOptions = TSet<TwwBackgroundOption>;

class TwwGridPaintOptions : public TPersistent {
public:
    // Grid and PaintBitmap (the grid's, which it owns) may be nil for a free-standing object.
    TwwGridPaintOptions(TCustomGrid* Grid, TBitmap* PaintBitmap);
    ~TwwGridPaintOptions() override;

    TPicture* BackgroundBitmap() const { return FBackgroundBitmap.get(); }
    TwwBackgroundDrawStyle BackgroundDrawStyle() const { return FBackgroundDrawStyle; }
    TwwAlternatingRowRegions AlternatingRowRegions() const { return FAlternatingRowRegions; }
    bool FastRecordScrolling() const { return FFastRecordScrolling; }
    void SetFastRecordScrolling(bool Value) { FFastRecordScrolling = Value; }
    // clNone: off.
    TColor AlternatingRowColor() const { return FAlternatingRowColor; }
    TColor ActiveRecordColor() const { return FActiveRecordColor; }
    TwwBackgroundOptions BackgroundOptions() const { return FBackgroundOptions; }

    virtual void SetAlternatingRowRegions(TwwAlternatingRowRegions Value);
    virtual void SetAlternatingRowColor(TColor Value);
    virtual void SetActiveRecordColor(TColor Value);
    virtual void SetBackgroundOptions(TwwBackgroundOptions Value);
    virtual void SetBackgroundDrawStyle(TwwBackgroundDrawStyle Value);
    // A copy of Value's picture.
    virtual void SetBackgroundBitmap(TPicture* Value);
    // The canvas of the grid's paint bitmap (nil without one).
    virtual TCanvas* PaintCanvas();
    // A background copy exists and coFillDataCells is set.
    virtual bool FillDataCellsFromBackground();

    // Draws the background into the paint bitmap and makes the copies the options ask for, when
    // Force or the rebuild flag is set (the flag is cleared in every case). With no picture the
    // paint bitmap is white and no copy exists.
    void PrepareBackground(bool Force);
    // The grid sets it when it is resized; the setters set it too.
    bool NeedsRebuild() const { return FRebuild; }
    void SetNeedsRebuild(bool Value) { FRebuild = Value; }
    // The tints of the title row and fixed columns (the grid's title colour, set at layout).
    TColor TitleRowTintColor() const { return FTitleRowTintColor; }
    void SetTitleRowTintColor(TColor Value) { FTitleRowTintColor = Value; }
    TColor FixedColumnTintColor() const { return FFixedColumnTintColor; }
    void SetFixedColumnTintColor(TColor Value) { FFixedColumnTintColor = Value; }

    // The prepared images; nil while the options do not ask for them.
    TBitmap* BackgroundCopy() const { return FBackgroundCopy.get(); }
    TwwBitmap* ActiveRecordBitmap() const { return FActiveRecordBitmap.get(); }
    TwwBitmap* AlternatingRowBitmap() const { return FAlternatingRowBitmap.get(); }
    TwwBitmap* TitleRowBitmap() const { return FTitleRowBitmap.get(); }
    TwwBitmap* FixedColumnBitmap() const { return FFixedColumnBitmap.get(); }

    void Assign(const TPersistent* Source) override;

private:
    void Rebuild();
    void DrawBackground(int W, int H);
    // A copy of the paint bitmap's top Height rows tinted with Color (clNone: untinted).
    std::unique_ptr<TwwBitmap> TintedCopy(int Height, TColor Color) const;

    TCustomGrid* FGrid;
    TBitmap* FPaintBitmap;
    std::unique_ptr<TPicture> FBackgroundBitmap;
    TwwBackgroundDrawStyle FBackgroundDrawStyle = bdsTile;
    TwwAlternatingRowRegions FAlternatingRowRegions{arrFixedColumns, arrDataColumns,
                                                    arrActiveDataColumn};
    bool FFastRecordScrolling = true;
    TColor FAlternatingRowColor = clNone;
    TColor FActiveRecordColor = clNone;
    TwwBackgroundOptions FBackgroundOptions;
    bool FRebuild = false;
    TColor FTitleRowTintColor = clBtnFace;
    TColor FFixedColumnTintColor = clBtnFace;
    std::unique_ptr<TBitmap> FBackgroundCopy;
    std::unique_ptr<TwwBitmap> FActiveRecordBitmap;
    std::unique_ptr<TwwBitmap> FAlternatingRowBitmap;
    std::unique_ptr<TwwBitmap> FTitleRowBitmap;
    std::unique_ptr<TwwBitmap> FFixedColumnBitmap;
};

// Registers the published properties (once).
void PublishGridPaintOptions();
