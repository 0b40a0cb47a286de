// dataaware/grid/wwgridwriteback.h: a cell's edited text into its field by the field's type:
// dates read leniently, numbers through the field's display format, the rest as text.
#pragma once

#include <string>

class TField;

enum class TwwWriteBackResult {
    Written,
    // A date text the lenient reader rejects at its start: the field keeps its value.
    NotADate,
};

TwwWriteBackResult WriteCellText(TField* Field, const std::string& Text);
