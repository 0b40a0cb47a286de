/*
 * Keeps each editor form with the page it was added on, both held through references tied to the
 * holder. Count and Forms see only entries whose form reference is still set, so a form freed
 * elsewhere drops out of the numbering: with entries A, a freed form and B, Forms(1) gives B.
 */
#include "chart/tools/serieseditorforms.h"

#include "platform/forms/form.h"
#include "platform/stdctrls/pagecontrol.h"

#include <algorithm>

void TSeriesEditorForms::Add(TCustomForm* Form, TTabSheet* Sheet)
{
    auto Entry = std::make_unique<TEntry>(FHolder);
    Entry->Form = Form;
    Entry->Sheet = Sheet;
    FEntries.push_back(std::move(Entry));
}

int TSeriesEditorForms::Count() const
{
    return static_cast<int>(std::count_if(FEntries.begin(), FEntries.end(),
                                          [](const auto& E) { return E->Form.Get() != nullptr; }));
}

TCustomForm* TSeriesEditorForms::Forms(int Index) const
{
    for (const auto& Entry : FEntries)
        if (Entry->Form.Get() != nullptr && Index-- == 0)
            return Entry->Form.Get();
    return nullptr;
}

void TSeriesEditorForms::FreeAll(const TTabSheet* KeptSheet, bool FreeSheets)
{
    // Taken out first: freeing one form may free the page of another.
    std::vector<std::unique_ptr<TEntry>> Entries;
    Entries.swap(FEntries);
    for (auto& Entry : Entries) {
        delete Entry->Form.Get();
        TTabSheet* Sheet = Entry->Sheet.Get();
        if (FreeSheets && Sheet != nullptr && Sheet != KeptSheet)
            delete Sheet;
    }
}
