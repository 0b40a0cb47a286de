// dataaware/base/wwtypes.h: the types the data-aware library shares (the datasets' events and
// filter options, the alignment of editing) and TwwFormPosition, a dialog's stored position.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"

#include <functional>
#include <string>

class TDataSet;
class TField;

// The datasets' OnInvalidValue.
using TwwInvalidValueEvent = std::function<void(TDataSet* DataSet, TField* Field)>;

using TwwPerformSearchEvent =
    std::function<void(TObject* Sender, TDataSet* LookupTable, const std::string& SearchField,
                       const std::string& SearchValue, bool PerformLookup, bool& Found)>;

enum TwwEditAlignment { eaLeftAlignEditing, eaRightAlignEditing };

enum TwwOnFilterOption { ofoEnabled, ofoShowHourGlass, ofoCancelOnEscape };
using TwwOnFilterOptions = TSet<TwwOnFilterOption>;

// Left, Top, Width and Height of a dialog the library shows; all 0 until set.
class TwwFormPosition : public TPersistent {
public:
    TwwFormPosition();

    void Assign(const TPersistent* Source) override;

    int Left() const { return FLeft; }
    void SetLeft(int Value) { FLeft = Value; }
    int Top() const { return FTop; }
    void SetTop(int Value) { FTop = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
};

// The bytes of a memo field that local filtering reads: DefaultIntl's FilterMemoSize.
int GetFilterMemoSize();

// The enumerations above by name, for the property registry; idempotent.
void RegisterWwTypes();
