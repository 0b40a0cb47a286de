// chart/tools/seriestypeeditors.h: makes every series-type editor form findable by its class
// name, as each unit does at its start; the series editor calls it so that the units are linked.
#pragma once

void RegisterSeriesTypeEditors();
