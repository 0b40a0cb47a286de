// chart/core/basicseriestypes.h: the eight standard series types on the gallery's "Standard"
// page. The gallery registers them when it starts.
#pragma once

void RegisterBasicSeriesTypes();
