// dataaware/grid/wwgridpaintoptions.cpp: the grid's paint options and background images.
#include "dataaware/grid/wwgridpaintoptions.h"

#include "platform/rtl/properties.h"

// Calls PublishGridPaintOptions, so the first paint options built also register the property names
// and defaults below.
TwwGridPaintOptions::TwwGridPaintOptions(TCustomGrid* Grid, TBitmap* PaintBitmap)
    : FGrid(Grid), FPaintBitmap(PaintBitmap), FBackgroundBitmap(std::make_unique<TPicture>())
{
    PublishGridPaintOptions();
    // The picture's own change handler does nothing, so editing the picture in place triggers no
    // repaint. SetBackgroundBitmap is what asks for the rebuild.
    FBackgroundBitmap->OnChange = [](TObject*) {};
}

TwwGridPaintOptions::~TwwGridPaintOptions() = default;

// Only sets the flag. The backgrounds are rebuilt on the next PrepareBackground, which the
// invalidated paint can reach.
void TwwGridPaintOptions::Rebuild()
{
    FRebuild = true;
    if (FGrid)
        FGrid->Invalidate();
}

// The regions only choose which cells show the alternating colour, so a repaint is enough and
// nothing is rebuilt.
void TwwGridPaintOptions::SetAlternatingRowRegions(TwwAlternatingRowRegions Value)
{
    if (Value == FAlternatingRowRegions)
        return;
    FAlternatingRowRegions = Value;
    if (FGrid)
        FGrid->Invalidate();
}

void TwwGridPaintOptions::SetAlternatingRowColor(TColor Value)
{
    if (Value == FAlternatingRowColor)
        return;
    FAlternatingRowColor = Value;
    Rebuild();
}

void TwwGridPaintOptions::SetActiveRecordColor(TColor Value)
{
    if (Value == FActiveRecordColor)
        return;
    FActiveRecordColor = Value;
    Rebuild();
}

// Without a grid, FRebuild is not set here. PrepareBackground then returns early in any case,
// since it needs a grid.
void TwwGridPaintOptions::SetBackgroundOptions(TwwBackgroundOptions Value)
{
    if (Value == FBackgroundOptions)
        return;
    FBackgroundOptions = Value;
    if (FGrid)
        Rebuild();
}

void TwwGridPaintOptions::SetBackgroundDrawStyle(TwwBackgroundDrawStyle Value)
{
    if (Value == FBackgroundDrawStyle)
        return;
    FBackgroundDrawStyle = Value;
    Rebuild();
}

void TwwGridPaintOptions::SetBackgroundBitmap(TPicture* Value)
{
    FBackgroundBitmap->Assign(Value);
    if (FGrid)
        Rebuild();
}

TCanvas* TwwGridPaintOptions::PaintCanvas()
{
    return FPaintBitmap ? FPaintBitmap->Canvas() : nullptr;
}

// The copy exists only after PrepareBackground found a picture on a screen deeper than 8 bits per
// pixel.
bool TwwGridPaintOptions::FillDataCellsFromBackground()
{
    return FBackgroundCopy != nullptr && FBackgroundOptions.Contains(coFillDataCells);
}

// Callers must ensure the picture's width is positive, because the tile loop divides by PW.
// PrepareBackground only calls this when it is.
void TwwGridPaintOptions::DrawBackground(int W, int H)
{
    TGraphic* Picture = FBackgroundBitmap->Graphic();
    TCanvas* C = FPaintBitmap->Canvas();
    const int PW = FBackgroundBitmap->Width(), PH = FBackgroundBitmap->Height();
    switch (FBackgroundDrawStyle) {
    case bdsTile:
        if (PH <= 0)
            break;
        for (int I = 0; I <= W / PW; ++I)
            for (int J = 0; J <= H / PH; ++J)
                C->Draw(I * PW, J * PH, Picture);
        break;
    case bdsStretch:
        C->StretchDraw(Rect(0, 0, W, H), Picture);
        break;
    case bdsTopLeft:
        C->Draw(0, 0, Picture);
        break;
    case bdsCenter:
        // For W=300 and PW=128 the picture starts at x=86. A picture larger than the grid gets a
        // negative offset and is cropped evenly.
        C->Draw((W - PW) / 2, (H - PH) / 2, Picture);
        break;
    }
}

// Copies the top Height rows of the freshly drawn background at the bitmap's full width, then
// tints the copy. With clNone the copy is left untinted. An empty image is returned as is.
std::unique_ptr<TwwBitmap> TwwGridPaintOptions::TintedCopy(int Height, TColor Color) const
{
    auto Copy = std::make_unique<TwwBitmap>();
    Copy->NewImage(FPaintBitmap->Width(), Height);
    if (Copy->Empty())
        return Copy;
    Copy->Canvas()->BitBlt(0, 0, Copy->Width(), Copy->Height(), FPaintBitmap->Canvas(), 0, 0,
                           SRCCOPY);
    if (Color != clNone) {
        const TColor RGBColor = ColorToRGB(Color);
        Copy->Tint(GetRValue(RGBColor), GetGValue(RGBColor), GetBValue(RGBColor));
    }
    return Copy;
}

void TwwGridPaintOptions::PrepareBackground(bool Force)
{
    if (!Force && !FRebuild)
        return;
    // The guard clears FRebuild on every exit, including the early returns below, so a failed
    // rebuild is not retried until the next change or a forced call.
    struct TClearFlag {
        bool& Flag;
        ~TClearFlag() { Flag = false; }
    } Clear{FRebuild};
    if (!FGrid || !FPaintBitmap)
        return;
    // The bitmap always matches the control's current size, is filled white, and then gets the
    // picture on top.
    const int W = FGrid->Width(), H = FGrid->Height();
    FPaintBitmap->SetSize(W, H);
    TCanvas* C = FPaintBitmap->Canvas();
    C->Brush()->SetColor(clWhite);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(Rect(0, 0, W, H));
    const bool HasBackground = FBackgroundBitmap->Graphic() && FBackgroundBitmap->Width() > 0;
    if (HasBackground)
        DrawBackground(W, H);
    // On screens of 8 bits or fewer per pixel, only the plain background is drawn. The copy and
    // the tinted variants are not touched.
    if (wwScreenColorBits() <= 8)
        return;
    if (HasBackground) {
        FBackgroundCopy = std::make_unique<TBitmap>();
        FBackgroundCopy->Assign(FPaintBitmap);
    } else {
        FBackgroundCopy.reset();
    }
    const TwwBackgroundOptions O = FBackgroundOptions;
    if (FActiveRecordColor != clNone && HasBackground && O.Contains(coBlendActiveRecord))
        FActiveRecordBitmap = TintedCopy(H, FActiveRecordColor);
    else
        FActiveRecordBitmap.reset();
    if (FAlternatingRowColor != clNone && !FAlternatingRowRegions.Empty() && HasBackground &&
        O.Contains(coBlendAlternatingRow))
        FAlternatingRowBitmap = TintedCopy(H, FAlternatingRowColor);
    else
        FAlternatingRowBitmap.reset();
    if (HasBackground && O.Contains(coBlendFixedRow))
        FTitleRowBitmap = TintedCopy(FGrid->RowHeights(0), FTitleRowTintColor);
    else
        FTitleRowBitmap.reset();
    if (HasBackground && O.Contains(coBlendFixedColumn))
        FFixedColumnBitmap =
            TintedCopy(H, FGrid->FixedColor() != clNone ? FFixedColumnTintColor : clNone);
    else
        FFixedColumnBitmap.reset();
}

// Each setter ignores values that are unchanged, so assigning equal options causes no extra
// rebuild or repaint.
void TwwGridPaintOptions::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwGridPaintOptions*>(Source)) {
        SetBackgroundBitmap(Other->BackgroundBitmap());
        SetBackgroundDrawStyle(Other->BackgroundDrawStyle());
        SetAlternatingRowRegions(Other->AlternatingRowRegions());
        SetFastRecordScrolling(Other->FastRecordScrolling());
        SetAlternatingRowColor(Other->AlternatingRowColor());
        SetActiveRecordColor(Other->ActiveRecordColor());
        SetBackgroundOptions(Other->BackgroundOptions());
        return;
    }
    TPersistent::Assign(Source);
}

void PublishGridPaintOptions()
{
    // Runs once per process, since a function-local static is initialised on the first call only,
    // even when several options objects are built.
    static const bool Done = [] {
        RegisterEnumeration<TwwBackgroundDrawStyle>(
            {"bdsTile", "bdsStretch", "bdsTopLeft", "bdsCenter"});
        RegisterEnumeration<TwwAlternatingRowRegion>(
            {"arrFixedColumns", "arrDataColumns", "arrActiveDataColumn"});
        RegisterEnumeration<TwwBackgroundOption>({"coFillDataCells", "coBlendFixedRow",
                                                  "coBlendFixedColumn", "coBlendActiveRecord",
                                                  "coBlendAlternatingRow"});
        using P = TwwGridPaintOptions;
        // The defaults listed here must match the members' initial values for streaming to leave
        // unchanged properties out.
        TPublished<P>()
            .Property("BackgroundBitmap", &P::BackgroundBitmap, &P::SetBackgroundBitmap)
            .Property("BackgroundDrawStyle", &P::BackgroundDrawStyle, &P::SetBackgroundDrawStyle)
            .Default(bdsTile)
            .Property("AlternatingRowRegions", &P::AlternatingRowRegions,
                      &P::SetAlternatingRowRegions)
            .Default(TwwAlternatingRowRegions{arrFixedColumns, arrDataColumns, arrActiveDataColumn})
            .Property("FastRecordScrolling", &P::FastRecordScrolling, &P::SetFastRecordScrolling)
            .Default(true)
            .Property("AlternatingRowColor", &P::AlternatingRowColor, &P::SetAlternatingRowColor,
                      "TColor")
            .Default(clNone)
            .Property("ActiveRecordColor", &P::ActiveRecordColor, &P::SetActiveRecordColor,
                      "TColor")
            .Default(clNone)
            .Property("BackgroundOptions", &P::BackgroundOptions, &P::SetBackgroundOptions)
            .Default(TwwBackgroundOptions{});
        return true;
    }();
    (void)Done;
}
