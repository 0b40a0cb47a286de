// chart/core/teecursor.h: the chart's own hand cursor, number 2020, and the cursor identifiers
// that know its name "crTeeHand" beside the stock ones.
#pragma once

#include "platform/ui/cursors.h"

#include <string>

constexpr TCursor crTeeHand = 2020;
// The cursor resource drawn by scripts/make-chart-cursors.
inline constexpr const char* TeeHandCursorResource = "TEE_CURSOR_HAND";

// "crTeeHand" is 2020; any other name as the stock identifiers read it.
bool ChartIdentToCursor(const std::string& Ident, TCursor& Cursor);
bool ChartCursorToIdent(TCursor Cursor, std::string& Ident);

// Puts the hand cursor's picture into Screen->Cursors (when the screen exists and the slot is
// empty) and lets property texts name it; the chart panel calls it when one is made.
void RegisterTeeHandCursor();
// Takes the picture out of Screen->Cursors again.
void UnregisterTeeHandCursor();
