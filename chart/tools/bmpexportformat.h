// chart/tools/bmpexportformat.h: TBMPExportFormat, the panel as a bitmap in any pixel format or
// monochrome.
#pragma once

#include "chart/tools/teeexportformat.h"

#include <memory>

class TBitmap;
class TBMPOptions;

class TBMPExportFormat : public TTeeExportFormat {
public:
    TBMPExportFormat();
    ~TBMPExportFormat() override;

    std::string Description() override { return "as &Bitmap"; }
    std::string FileExtension() override { return "bmp"; }
    std::string FileFilter() override { return "Bitmaps (*.bmp)|*.bmp"; }
    TCustomForm* OptionsForm() override;
    TBMPOptions* Options();

    // The picture as the options ask for it, Width x Height.
    std::unique_ptr<TBitmap> Bitmap();

protected:
    void DoCopyToClipboard() override;
    void DoSaveToStream(TStream* Stream) override;

private:
    std::unique_ptr<TBMPOptions> FOptions;
};

// The format joins the registry once; the last unregistering takes it out.
void RegisterBMPExportFormat();
void UnregisterBMPExportFormat();
