/*
 * Sets up a recording device sized from the metafile's picture size and a reference device, then
 * on destruction hands the recorded calls to the metafile as its new picture. The reference screen
 * supplies pixels per inch and device size unless ReferenceDevice has a device of its own. A
 * metafile without a positive size in hundredths of a millimetre takes that device's size. Drawing
 * is kept only until the canvas is destroyed, which is when the metafile receives it.
 */
#include "platform/gfx/metafilecanvas.h"

#include "platform/gfx/metafile.h"
#include "platform/gfx/metafileformat.h"
#include "platform/gfx/referencescreen.h"
#include "platform/rtl/convert.h"

#include <algorithm>
#include <utility>

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice) : FMetafile(AMetafile)
{
    if (!FMetafile)
        throw EInvalidGraphicOperation("No metafile to draw on");
    const TReferenceScreen Screen = ReferenceScreen();
    FPixelsPerInch = std::max(1, Screen.PixelsPerInch);
    int DeviceWidth = Screen.Width;
    int DeviceHeight = Screen.Height;
    if (ReferenceDevice && ReferenceDevice->Device()) {
        const TCanvasDevice* Reference = ReferenceDevice->Device();
        FPixelsPerInch = std::max(1, Reference->PixelsPerInchY());
        DeviceWidth = Reference->Width();
        DeviceHeight = Reference->Height();
    }
    if (FMetafile->MMWidth() <= 0 || FMetafile->MMHeight() <= 0) {
        // For example, 1920 pixels at 96 per inch give 1920*2540/96 = 50800 hundredths of a
        // millimetre, that is 508 mm.
        FMetafile->SetMMWidth(MulDiv(DeviceWidth, 2540, FPixelsPerInch));
        FMetafile->SetMMHeight(MulDiv(DeviceHeight, 2540, FPixelsPerInch));
    }
    // This converts back to pixels, at least one each way, so the recorder is never zero-sized:
    // 50800 at 96 per inch gives 1920 again.
    const int Width = std::max(1, MulDiv(FMetafile->MMWidth(), FPixelsPerInch, 2540));
    const int Height = std::max(1, MulDiv(FMetafile->MMHeight(), FPixelsPerInch, 2540));
    FRecorder = std::make_unique<TRecordingDevice>(Width, Height, FPixelsPerInch);
    SetDevice(FRecorder.get());
}

TMetafileCanvas::~TMetafileCanvas()
{
    // The recorder is detached from the canvas before its calls are copied into the new image.
    SetDevice(nullptr);
    auto Image = std::make_shared<TMetafileImage>();
    Image->Records = FRecorder->Calls();
    Image->Frame = TRect{0, 0, FRecorder->Width(), FRecorder->Height()};
    Image->PixelsPerInch = FPixelsPerInch;
    FMetafile->SetImage(std::move(Image));
}
