/*
 * Lets streamed Cursor texts and the screen's cursor table know the hand cursor crTeeHand. The two
 * converters test "crTeeHand" first and pass every other value to the stock converters.
 * Registration installs the converters together with the cursor's picture.
 */
#include "chart/core/teecursor.h"

#include "platform/gfx/cursorimage.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/screen.h"

namespace {

constexpr const char* TeeHandIdent = "crTeeHand";

} // namespace

bool ChartIdentToCursor(const std::string& Ident, TCursor& Cursor)
{
    if (SameText(Ident, TeeHandIdent)) {
        Cursor = crTeeHand;
        return true;
    }
    return IdentToCursor(Ident, Cursor);
}

bool ChartCursorToIdent(TCursor Cursor, std::string& Ident)
{
    if (Cursor == crTeeHand) {
        Ident = TeeHandIdent;
        return true;
    }
    return CursorToIdent(Cursor, Ident);
}

void RegisterTeeHandCursor()
{
    // Streamed Cursor values name the hand cursor as the stock ones are named.
    RegisterIntegerConsts("TCursor", ChartIdentToCursor, ChartCursorToIdent);
    // A picture already in the slot is left alone, and a missing resource leaves the slot empty.
    if (Screen != nullptr && Screen->Cursors(crTeeHand) == nullptr)
        if (HCURSOR Picture = LoadCursor(TeeHandCursorResource))
            Screen->SetCursors(crTeeHand, Picture);
}

void UnregisterTeeHandCursor()
{
    if (Screen != nullptr)
        Screen->SetCursors(crTeeHand, nullptr);
    RegisterCursorIdents();
}
