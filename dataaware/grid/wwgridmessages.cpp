// dataaware/grid/wwgridmessages.cpp: the grid's message map; each handler is one call into the
// part it belongs to.
#include "dataaware/grid/wwcustomdbgrid.h"

#include "platform/forms/messagemap.h"
#include "platform/ui/messages.h"

const TMessageMap& TwwCustomDBGrid::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomDBGrid::WMSize>(WM_SIZE),
        OnMessage<&TwwCustomDBGrid::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwCustomDBGrid::WMHScroll>(WM_HSCROLL),
        OnMessage<&TwwCustomDBGrid::WMVScroll>(WM_VSCROLL),
        OnMessage<&TwwCustomDBGrid::CMFontChanged>(CM_FONTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomGrid::ClassMessageMap};
    return Map;
}
