// dataaware/grid/wwgridmessages.cpp: the grid's message map; each handler is one call into the
// part it belongs to.
#include "dataaware/grid/wwcustomdbgrid.h"

#include "platform/forms/messagemap.h"
#include "platform/ui/messages.h"

// Builds the grid's message map once, as a static constant: each entry binds a window or control
// message to the grid method that handles it. The handlers are sorted by SortMessageHandlers when
// the constant is built. The map is linked to TCustomGrid's class map, so messages with no entry
// here go to the base grid's handling. Adding a handler means adding an entry here as well as
// declaring the method on the grid.
const TMessageMap& TwwCustomDBGrid::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomDBGrid::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwCustomDBGrid::WMPaint>(WM_PAINT),
        OnMessage<&TwwCustomDBGrid::WMSize>(WM_SIZE),
        OnMessage<&TwwCustomDBGrid::WMVScroll>(WM_VSCROLL),
        OnMessage<&TwwCustomDBGrid::WMHScroll>(WM_HSCROLL),
        OnMessage<&TwwCustomDBGrid::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TwwCustomDBGrid::CMParentFontChanged>(CM_PARENTFONTCHANGED),
        OnMessage<&TwwCustomDBGrid::CMShowingChanged>(CM_SHOWINGCHANGED),
        OnMessage<&TwwCustomDBGrid::WMSetCursor>(WM_SETCURSOR),
        OnMessage<&TwwCustomDBGrid::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwCustomDBGrid::WMRButtonDown>(WM_RBUTTONDOWN),
        OnMessage<&TwwCustomDBGrid::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TwwCustomDBGrid::CMEnter>(CM_ENTER),
        OnMessage<&TwwCustomDBGrid::CMExit>(CM_EXIT),
        OnMessage<&TwwCustomDBGrid::CMDesignHitTest>(CM_DESIGNHITTEST),
        OnMessage<&TwwCustomDBGrid::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TwwCustomDBGrid::CMCancelMode>(CM_CANCELMODE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomGrid::ClassMessageMap};
    return Map;
}
