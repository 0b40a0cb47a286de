/*
 * Builds the shared glyph list once, on the first call to NavGlyphs. For each style before
 * nbsCustom it loads the enabled bitmap and then the disabled one by resource name, so the pairs
 * follow style order.
 */
#include "dataaware/dialogs/wwnavglyphs.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/strings.h"

#include <memory>

namespace wwnav {

std::string GlyphName(TwwNavButtonStyle Style, bool Enabled)
{
    return "WW_DBN_" + UpperCase(StyleName(Style)) + (Enabled ? "_ENABLED" : "_DISABLED");
}

TImageList* NavGlyphs()
{
    static const std::unique_ptr<TImageList> List = [] {
        auto Made = std::make_unique<TImageList>(GlyphSize, GlyphSize);
        // Custom has no bitmaps; the loop stops before it.
        for (int S = 0; S < nbsCustom; ++S)
            for (bool Enabled : {true, false}) {
                TBitmap Glyph;
                Glyph.LoadFromResourceName(GlyphName(static_cast<TwwNavButtonStyle>(S), Enabled));
                Made->AddMasked(&Glyph, clDefault);
            }
        return Made;
    }();
    return List.get();
}

} // namespace wwnav
