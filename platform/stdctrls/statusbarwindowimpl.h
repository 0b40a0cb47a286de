// platform/stdctrls/statusbarwindowimpl.h: the state of one "msctls_statusbar32" window, shared
// by its procedure (statusbarwindow.cpp) and its painting (statusbarwindowpaint.cpp).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/statusbarwindow.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <memory>
#include <string>
#include <vector>

namespace statusbar {

constexpr int BorderX = 0;    // left of the first part
constexpr int BorderY = 2;    // above and below the parts
constexpr int PartGap = 2;    // between two parts
constexpr int TextMargin = 2; // inside a part's edge
constexpr int GripSize = 12;

// Whether the bar Wnd draws its size grip in its bottom right corner, over its last part.
inline bool ShowsGrip(HWND Wnd)
{
    if (!(GetWindowLong(Wnd, GWL_STYLE) & SBARS_SIZEGRIP))
        return false;
    const HWND Top = GetTopLevelWindow(Wnd);
    return Top != Wnd && !IsZoomed(Top);
}

struct TPart {
    int Right = -1;
    std::string Text;
    LPARAM Data = 0; // an owner-drawn part's value
    UINT Flags = 0;
};

class TStatusBarWindow {
    friend struct ::TFrameMessages; // answers the messages of the frame (controlwindow.h)

public:
    explicit TStatusBarWindow(HWND AWnd) : Font(std::make_unique<TFont>()), Wnd(AWnd)
    {
        Parts.resize(1);
    }

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);

private:
    bool HasGrip() const { return ShowsGrip(Wnd); }
    TRect Client() const
    {
        TRect R;
        GetClientRect(Wnd, R);
        return R;
    }
    TRect GripRect() const
    {
        const TRect C = Client();
        return Rect(C.Right - GripSize, C.Bottom - GripSize, C.Right, C.Bottom);
    }
    TPart& PartOf(UINT Index) { return Index == SB_SIMPLEID ? SimplePart : Parts[Index]; }
    bool Valid(UINT Index) const { return Index == SB_SIMPLEID || Index < Parts.size(); }
    TRect PartRect(UINT Index) const;
    void InvalidatePart(UINT Index)
    {
        const TRect R = PartRect(Index);
        InvalidateRect(Wnd, &R, false);
    }
    UINT CtlID() const
    {
        const LONG_PTR Id = GetWindowLong(Wnd, GWL_ID);
        return static_cast<UINT>(Id != 0 ? static_cast<HWND>(Id) : Wnd);
    }
    void Paint(HDC DC);
    void PaintPart(HDC DC, UINT Index, const TPart& Part);
    void PaintGrip(HDC DC);
    LRESULT TextResult(const TPart& Part) const
    {
        return MakeLParam(static_cast<int>(Part.Text.size()),
                          static_cast<int>(Part.Flags & 0xFF00));
    }
    void GripDrag(TPoint Screen);

    // The messages, each answered by one handler.
    LRESULT WMSize(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMSetFont(WPARAM Given, LPARAM Redraw);
    LRESULT WMCaptureChanged();
    LRESULT WMSetText(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMLButtonDown(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMGripMouse(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMSetCursor(UINT Msg, WPARAM WParam, LPARAM LParam) const;
    LRESULT SBSetText(WPARAM WParam, LPARAM LParam);
    LRESULT SBGetText(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT SBSetParts(WPARAM Count, LPARAM Edges);
    LRESULT SBGetParts(WPARAM Room, LPARAM Edges) const;
    LRESULT SBGetBorders(LPARAM Out) const;
    LRESULT SBSetMinHeight(WPARAM Height);
    LRESULT SBSimple(WPARAM On);
    LRESULT SBGetRect(WPARAM Part, LPARAM Out) const;

    std::unique_ptr<TFont> Font;
    HWND Wnd;
    std::vector<TPart> Parts;
    TPart SimplePart;
    bool Simple = false;
    int MinHeight = 0;
    // The size grip's drag: where it began and the form's size then.
    bool Gripping = false;
    TPoint GripFrom;
    TSize GripSizeFrom;
};

} // namespace statusbar
