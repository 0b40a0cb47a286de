// dataaware/grid/wwgridditto.h: TwwDittoAttributes, the ditto keys of the grid: copying a
// field, or every field of the record, from the record above or below.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/types.h"

#include <functional>
#include <string>

class TDataSet;
class TField;

enum TwwDittoDirection { wwDittoPrior, wwDittoNext, wwDittoPriorOrNext };

enum TwwDittoOption { wwdoSkipBlobFields, wwdoSkipReadOnlyFields, wwdoSkipHiddenFields };
using TwwDittoOptions = TSet<TwwDittoOption>;

using TwwDittoEvent = std::function<void(TObject* Sender, TDataSet* DataSet, TField* Field,
                                         std::string& DittoValue, bool& AllowDitto)>;

class TwwDittoAttributes : public TPersistent {
public:
    void Assign(const TPersistent* Source) override;

    TwwDittoDirection DittoDirection() const { return FDittoDirection; }
    void SetDittoDirection(TwwDittoDirection Value) { FDittoDirection = Value; }
    // Shortcuts as key code and shift bits (0: none).
    Word ShortCutDittoField() const { return FShortCutDittoField; }
    void SetShortCutDittoField(Word Value) { FShortCutDittoField = Value; }
    Word ShortCutDittoRecord() const { return FShortCutDittoRecord; }
    void SetShortCutDittoRecord(Word Value) { FShortCutDittoRecord = Value; }
    TwwDittoOptions Options() const { return FOptions; }
    void SetOptions(TwwDittoOptions Value) { FOptions = Value; }

private:
    TwwDittoDirection FDittoDirection = wwDittoPrior;
    Word FShortCutDittoField = 0;
    Word FShortCutDittoRecord = 0;
    TwwDittoOptions FOptions;
};
