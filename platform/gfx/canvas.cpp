// The canvas itself: its device, pen, brush and font, the drawing state a device gets with every
// call, the SaveDC stack and the lock. The drawing calls are in the other canvas*.cpp files.
#include "platform/gfx/canvas.h"

#include "platform/gfx/recordingdevice.h"

#include <algorithm>
#include <utility>

TColor TCanvas::Plain(TColor Color)
{
    return ColorToRGB(Color) & 0xFFFFFF;
}

struct TCanvas::TSaved {
    std::unique_ptr<TPen> Pen = std::make_unique<TPen>();
    std::unique_ptr<TBrush> Brush = std::make_unique<TBrush>();
    std::unique_ptr<TFont> Font = std::make_unique<TFont>();
    TSettings Settings;
};

TCanvas::TCanvas(TCanvasDevice* Device)
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>())
{
    auto Handler = [this](TObject* Sender) { ObjectChanged(Sender); };
    FPen->OnChange = Handler;
    FBrush->OnChange = Handler;
    FFont->OnChange = Handler;
    FSettings.TextColor = FFont->Color();
    SetDevice(Device);
}

TCanvas::~TCanvas() = default;

void TCanvas::SetDevice(TCanvasDevice* Value)
{
    FDevice = Value;
    FSettings.Clip.reset();
    if (FDevice)
        FFont->SetPixelsPerInch(FDevice->PixelsPerInchY());
    if (FSettings.MapMode != MM_TEXT && FSettings.MapMode < MM_ISOTROPIC)
        SetMapMode(FSettings.MapMode);
}

void TCanvas::ObjectChanged(TObject* Sender)
{
    if (Sender == FBrush.get()) {
        // A solid brush (a bitmap one too) also gives the text background; any other brush
        // makes text and hatches transparent.
        if (FBrush->Style() == bsSolid && (!FBrush->Pattern() || FBrush->Bitmap())) {
            FSettings.BkColor = FBrush->Color();
            FSettings.BkMode = OPAQUE;
        } else {
            FSettings.BkColor =
                static_cast<TColor>(~static_cast<std::uint32_t>(Plain(FBrush->Color())) & 0xFFFFFF);
            FSettings.BkMode = TRANSPARENT;
        }
    } else if (Sender == FFont.get()) {
        FSettings.TextColor = FFont->Color();
    }
}

void TCanvas::Changing()
{
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

TFontRequest TCanvas::FontRequest() const
{
    TFontRequest R;
    R.FaceName = FFont->Name();
    const int H = FFont->Height();
    int Device = DeviceLength(H, true);
    // A layout made at the logical size leaves each text the room of its logical width: on a
    // page scaled less across than down, a font of the page's height would come out wider than
    // that room and run into what stands beside it. The font takes the smaller scale.
    if (FLogicalTextMetrics && FSettings.MapMode != MM_TEXT)
        Device = std::min(Device, DeviceLength(H, false));
    R.Height = H < 0 ? -Device : Device;
    R.Weight = FFont->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    R.Italic = FFont->Style().Contains(fsItalic);
    R.Underline = FFont->Style().Contains(fsUnderline);
    R.StrikeOut = FFont->Style().Contains(fsStrikeOut);
    R.CharSet = FFont->Charset();
    R.PitchAndFamily = FFont->Pitch() == fpFixed      ? FIXED_PITCH
                       : FFont->Pitch() == fpVariable ? VARIABLE_PITCH
                                                      : DEFAULT_PITCH;
    R.Escapement = FFont->Escapement();
    R.Orientation = FFont->Orientation();
    return R;
}

int TCanvas::TextLength(int Logical) const
{
    // A text laid out at the logical size is placed at its font's scale: at the page's scale
    // across, its words would stand apart by the difference of the scales on top of their spaces.
    const int H = FFont->Height();
    const bool Down = FLogicalTextMetrics && FSettings.MapMode != MM_TEXT &&
                      DeviceLength(H, true) < DeviceLength(H, false);
    return DeviceLength(Logical, Down);
}

std::shared_ptr<TFontInstance> TCanvas::FontInstance() const
{
    return TFontInstance::Get(FontRequest());
}

std::shared_ptr<TFontInstance> TCanvas::LogicalFontInstance() const
{
    if (!FLogicalTextMetrics || FSettings.MapMode == MM_TEXT)
        return nullptr;
    TFontRequest R = FontRequest();
    R.Height = FFont->Height();
    return TFontInstance::Get(R);
}

TFontInstance::TDrawnCell TCanvas::DrawnCell(const std::string& Text) const
{
    if (const auto Logical = LogicalFontInstance())
        return Logical->DrawnCell(Text);
    TFontInstance::TDrawnCell Cell = FontInstance()->DrawnCell(Text);
    if (FSettings.MapMode != MM_TEXT) {
        Cell.Ascent = LogicalLength(Cell.Ascent, true);
        Cell.Descent = LogicalLength(Cell.Descent, true);
    }
    return Cell;
}

TDeviceState TCanvas::State() const
{
    TDeviceState S;
    S.Pen.Color = Plain(FPen->Color());
    // Width 0 is the cosmetic pen: one pixel of whatever device draws it, also when a picture
    // recorded with it is played back larger.
    S.Pen.Width = FPen->Width() == 0 ? 0 : std::max(1, DeviceLength(FPen->Width(), false));
    S.Pen.Style = FPen->Style();
    S.Pen.Alternate = FPen->Alternate();
    S.Pen.Geometric = FPen->Geometric() && !FPen->Alternate();
    S.Pen.EndCap = FPen->EndCap();
    S.Brush.Color = Plain(FBrush->Color());
    S.Brush.Style = FBrush->Style();
    S.Brush.Pattern = FBrush->Pattern();
    S.Font = FontRequest();
    S.TextColor = Plain(FSettings.TextColor);
    S.Rop2 = PenModeToRop2(FPen->Mode());
    S.BkMode = FSettings.BkMode;
    S.BkColor = Plain(FSettings.BkColor);
    S.BrushOrigin = FSettings.BrushOrigin;
    S.Clip = FSettings.Clip ? &*FSettings.Clip : nullptr;
    return S;
}

int TCanvas::SaveDC()
{
    TSaved S;
    S.Pen->Assign(FPen.get());
    S.Brush->Assign(FBrush.get());
    S.Font->SetPixelsPerInch(FFont->PixelsPerInch());
    S.Font->Assign(FFont.get());
    S.Settings = FSettings;
    FSaved.push_back(std::move(S));
    return static_cast<int>(FSaved.size());
}

bool TCanvas::RestoreDC(int Level)
{
    const int Count = static_cast<int>(FSaved.size());
    const int Target = Level < 0 ? Count + Level + 1 : Level;
    if (Target < 1 || Target > Count)
        return false;
    TSaved S = std::move(FSaved[static_cast<std::size_t>(Target - 1)]);
    FSaved.resize(static_cast<std::size_t>(Target - 1));
    FPen->Assign(S.Pen.get());
    FBrush->Assign(S.Brush.get());
    FFont->Assign(S.Font.get());
    // Last: assigning the brush and font has set the text colours and background from them.
    FSettings = std::move(S.Settings);
    return true;
}

void TCanvas::Lock()
{
    FLock.Enter();
    ++FLockCount;
}

void TCanvas::Unlock()
{
    --FLockCount;
    FLock.Leave();
}

bool TCanvas::TryLock()
{
    if (!FLock.TryEnter())
        return false;
    ++FLockCount;
    return true;
}

int GetDeviceCaps(HDC DC, int Index)
{
    if (DC && DC->Device())
        return DC->Device()->DeviceCaps(Index);
    static const TRecordingDevice NoDevice(0, 0);
    return NoDevice.DeviceCaps(Index);
}
