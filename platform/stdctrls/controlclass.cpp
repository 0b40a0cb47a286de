/*
 * Helpers the standard controls share: registering a class once, replacing the class-specific low
 * word of a window style, copying text into a caller's buffer, and font heights measured on a 1x1
 * raster canvas.
 */
#include "platform/stdctrls/controlclass.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"

#include <algorithm>
#include <cstring>

void RegisterControlClass(const char* ClassName, UINT Style, const TWndProc& WndProc,
                          TCursor Cursor)
{
    TWndClass Class;
    // A class that already exists keeps its first registration; later calls change nothing.
    if (GetClassInfo(ClassName, Class))
        return;
    Class.ClassName = ClassName;
    Class.Style = Style;
    Class.WndProc = WndProc;
    Class.Cursor = Cursor;
    RegisterClass(Class);
}

void SetControlStyleBits(HWND Wnd, DWORD Bits)
{
    const LONG_PTR Old = GetWindowLong(Wnd, GWL_STYLE);
    // Only the low 16 bits are replaced; the high word keeps the general window style bits.
    SetWindowLong(Wnd, GWL_STYLE,
                  (Old & ~static_cast<LONG_PTR>(0xFFFF)) | static_cast<LONG_PTR>(Bits & 0xFFFF));
}

LRESULT CopyWindowText(const std::string& Text, WPARAM Size, LPARAM Buffer)
{
    if (Size == 0 || Buffer == 0)
        return 0;
    // Size includes the NUL: a 5-byte buffer receives the first 4 bytes of the text.
    const std::size_t N = std::min<std::size_t>(Text.size(), Size - 1);
    std::memcpy(reinterpret_cast<char*>(Buffer), Text.data(), N);
    reinterpret_cast<char*>(Buffer)[N] = '\0';
    return static_cast<LRESULT>(N);
}

namespace {

TTextMetric MetricsOf(const TFont* Font)
{
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font);
    TTextMetric Metrics{};
    Canvas.GetTextMetrics(Metrics);
    return Metrics;
}

} // namespace

int LineHeight(const TFont* Font)
{
    return std::max(1, MetricsOf(Font).tmHeight);
}

int RowHeight(const TFont* Font)
{
    const TTextMetric Metrics = MetricsOf(Font);
    const int Height = std::max(1, Metrics.tmHeight);
    // A 16-pixel font with no internal leading gets (16+3)/6 = 3 more, giving 19; an 8-pixel one
    // gets the minimum 2, giving 10.
    return Metrics.tmInternalLeading > 0 ? Height : Height + std::max(2, (Height + 3) / 6);
}
