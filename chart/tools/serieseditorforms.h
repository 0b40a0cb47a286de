// chart/tools/serieseditorforms.h: the series-type editor forms a series editor holds and the
// pages they added; any number of them, each freed with its page when another series is shown.
#pragma once

#include "platform/rtl/component.h"

#include <memory>
#include <vector>

class TCustomForm;
class TTabSheet;

class TSeriesEditorForms {
public:
    explicit TSeriesEditorForms(TComponent* AHolder) : FHolder(AHolder) {}

    // Form sits on Sheet; the sheet goes with the form unless it is KeptSheet at FreeAll.
    void Add(TCustomForm* Form, TTabSheet* Sheet);
    // The forms still alive, in the order added.
    int Count() const;
    TCustomForm* Forms(int Index) const;
    // Frees every form, and with FreeSheets every sheet that held one other than KeptSheet.
    void FreeAll(const TTabSheet* KeptSheet, bool FreeSheets);

private:
    struct TEntry {
        explicit TEntry(TComponent* Holder) : Form(Holder), Sheet(Holder) {}
        TComponentRef<TCustomForm> Form;
        TComponentRef<TTabSheet> Sheet;
    };
    TComponent* FHolder;
    std::vector<std::unique_ptr<TEntry>> FEntries;
};
