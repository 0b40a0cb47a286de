/*
 * Gives series colours in turn from a fixed table, wrapping the index by modulo. Callers must pass
 * an Index of 0 or above.
 */
#include "chart/core/teepalette.h"

const TColor DefaultPalette[DefaultPaletteSize] = {
    0x000000FF, 0x00008000, 0x0000FFFF, 0x00FF0000, 0x00FFFFFF, 0x00808080, 0x00FF00FF,
    0x00808000, 0x00800000, 0x00000080, 0x0000FF00, 0x00008080, 0x00800080, 0x00C0C0C0,
    0x00FFFF00, 0x00000000, 0x00C0DCC0, 0x00F0CAA6, 0x00F0FBFF, 0x00A4A0A0};

TColor DefaultPaletteColor(int Index)
{
    return DefaultPalette[Index % DefaultPaletteSize];
}
